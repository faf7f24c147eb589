#pragma once
// A real pop-up menu whose program handler raises: its OnPopup, or the OnClick of its one item,
// which keys waiting in the queue choose inside the menu's own loop. A control that drops such a
// menu takes its dropped-down state back all the same, and the failure reaches the application.
#include <windows.h>

#include <functional>

#include "classlib/Exception.h"
#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "tests/support/ModalWatchdog.h"

namespace skin::test {

inline constexpr const wchar_t* kMenuFailure = L"menu handler failed";

struct RaisingMenuCase {
  const char* where;
  bool inOnPopup;
};
inline constexpr RaisingMenuCase kRaisingMenuCases[] = {{"OnPopup raises", true},
                                                        {"the chosen item's OnClick raises", false}};

inline classlib::TPopupMenu* MakeRaisingMenu(classlib::TComponent* Owner, const RaisingMenuCase& Case) {
  auto* menu = classlib::Create<classlib::TPopupMenu>(Owner);
  auto* item = classlib::Create<classlib::TMenuItem>(menu);
  item->SetCaption(L"Item");
  menu->Items()->Add(item);
  const auto raise = [](classlib::TObject*) { throw classlib::EInvalidOperation(kMenuFailure); };
  if (Case.inOnPopup)
    menu->OnPopup = raise;
  else
    item->OnClick = raise;
  return menu;
}

// Runs Drop, which drops the menu; for an item's failure the keys that choose the first item wait
// in the queue for the menu's loop.
inline void DropRaisingMenu(const RaisingMenuCase& Case, const std::function<void()>& Drop) {
  if (!Case.inOnPopup) {
    PostMessageW(classlib::Application->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(classlib::Application->Handle(), WM_KEYDOWN, VK_RETURN, 0);
  }
  const testsupport::ModalWatchdog watchdog("the menu was still open: the keys did not choose its item",
                                            [] { EndMenu(); });
  Drop();
}

}  // namespace skin::test
