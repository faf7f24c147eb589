#pragma once
// What an open pop-up menu window shows: whether its items are owner-drawn and how many of its
// pixels have the skin's menu text colour. Read while the menu's own loop runs, by the shared menu
// reader, which then ends the menu.
#include <windows.h>

#include "skin/core/sSkinManager.h"
#include "tests/support/OpenMenuReader.h"

namespace skin::test {

struct TOpenMenuLook {
  bool open = false;
  int items = 0;
  int ownerDrawn = 0;
  int textPixels = 0;
};

// The colour the skin gives the text of a normal menu item.
inline COLORREF MenuTextColour(TsSkinManager* Manager) {
  const int i = Manager->GetSkinIndex("MENUITEM");
  if (!Manager->IsValidSkinIndex(i)) return CLR_INVALID;
  return static_cast<COLORREF>(Manager->Records().gd[static_cast<std::size_t>(i)].Props[0].FontColor.Color) &
         0xFFFFFF;
}

// What the open pop-up menu window WND shows.
inline TOpenMenuLook LookAtOpenMenu(HWND wnd, COLORREF Text) {
  TOpenMenuLook look;
  look.open = true;
  const HMENU menu = testsupport::MenuOfWindow(wnd);
  look.items = menu != nullptr ? GetMenuItemCount(menu) : 0;
  for (int i = 0; i < look.items; ++i) {
    MENUITEMINFOW info{sizeof info, MIIM_FTYPE};
    if (GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) && (info.fType & MFT_OWNERDRAW) != 0)
      ++look.ownerDrawn;
  }
  RECT r{};
  GetWindowRect(wnd, &r);
  HDC dc = GetWindowDC(wnd);
  for (int y = 0; y < r.bottom - r.top; ++y)
    for (int x = 0; x < r.right - r.left; ++x) look.textPixels += GetPixel(dc, x, y) == Text;
  ReleaseDC(wnd, dc);
  return look;
}

}  // namespace skin::test
