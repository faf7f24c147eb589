// The confirmation dialog as users would see it, skinned by the main window's manager, and the
// system menus of the program's windows drawn by the skin. The program
// shows it on none of the paths the end-to-end tests can drive, so its picture for the contact
// sheet is printed here, in process, into build/TREE/screenshots.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "app/Attention.h"
#include "app/PassLock.h"
#include "app/TestMain.h"
#include "classlib/FormLoader.h"
#include "classlib/Forms.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/acDialsHook.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sSystemMenu.h"
#include "tests/app/windows/MainWindowDescription.h"
#include "tests/app/windows/PaintPending.h"
#include "tests/skin/forms/OpenMenuLook.h"
#include "tests/support/OpenMenuReader.h"
#include "tests/support/ScreenGrab.h"

using namespace classlib;

namespace {

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Whether the window is shown and neither it nor any of its shown descendants waits for a paint.
bool ShownAndPainted(HWND wnd) { return IsWindowVisible(wnd) && !apptest::PaintPending(wnd); }

// Lets this thread's messages run, 10 ms a turn, until `done` holds; whether it did within five
// seconds.
bool PumpUntil(const std::function<bool()>& done) {
  for (const DWORD start = GetTickCount(); !done(); Sleep(10)) {
    if (GetTickCount() - start > 5000) return false;
    Pump();
  }
  return true;
}

TEST(Screens, TheConfirmationDialogHasItsSkinProviderAndTheSkinsFormColour) {
  Application->Initialize();
  skin::RegisterSkinManagerClasses();
  RegisterMainWindowClasses();
  skin::Ac_InstallDialogHook();
  TForm* main = Create<TForm>(Application);
  ApplyDescription(main, apptest::MainWindowDescription(), TFormBindings(main));
  main->Show();
  ASSERT_TRUE(PumpUntil([main] { return ShownAndPainted(main->Handle()); })) << "the main window did not paint";
  auto* manager = dynamic_cast<skin::TsSkinManager*>(main->FindComponent(L"sSkinManager1"));
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->Active() && manager->Records().SkinData.Active) << "the internal skin did not load";

  Application->CreateForm(Form2);
  auto* provider = dynamic_cast<skin::TsSkinProvider*>(Form2->FindComponent(L"sSkinProvider1"));
  ASSERT_NE(provider, nullptr) << "the dialog's description holds no skin provider";
  Form2->Show();
  SetForegroundWindow(Form2->Handle());
  ASSERT_TRUE(PumpUntil([] { return ShownAndPainted(Form2->Handle()); })) << "the dialog did not paint";
  EXPECT_TRUE(provider->Skinned());

  // The client is the skin's FORM colour, which the system's dialog colour is not.
  const int form = manager->GetSkinIndex("FORM");
  ASSERT_GE(form, 0);
  const TColor formColour = manager->Records().gd[std::size_t(form)].Props[0].Color;
  // The test has its slot's display to itself: no other test's window covers the dialog. The
  // screen is read again until the display has caught up with the dialog's paint.
  POINT inside{8, 8};
  ClientToScreen(Form2->Handle(), &inside);
  RECT window{};
  GetWindowRect(Form2->Handle(), &window);
  const std::uint32_t expected = std::uint32_t(GetRValue(formColour)) << 16 |
                                 std::uint32_t(GetGValue(formColour)) << 8 | GetBValue(formColour);
  const auto clientPixel = [&](const testsupport::ScreenGrab& grab) {
    return grab.At(inside.x - window.left, inside.y - window.top);
  };
  const testsupport::ScreenGrab shot = testsupport::SettledScreen(
      [] { return testsupport::ScreenGrab::Of(Form2->Handle()); },
      [&](const testsupport::ScreenGrab& grab) { return clientPixel(grab) == expected; }, 5000);
  EXPECT_EQ(clientPixel(shot), expected) << "the dialog's client is not the skin's FORM colour";

  // The build tree's folder, seen from Wine's drive of the whole file system.
  const std::filesystem::path folder = std::filesystem::path(std::string("Z:") + TARVISEL_SCREENSHOTS);
  std::filesystem::create_directories(folder);
  shot.SaveBmp(folder / "confirmation-dialog.bmp");

  // Each of the program's windows drops a system menu that the skin draws.
  Application->CreateForm(frmPassLock);
  frmPassLock->Show();
  ASSERT_TRUE(PumpUntil([] { return ShownAndPainted(frmPassLock->Handle()); })) << "the password dialog did not paint";
  const COLORREF menuText = skin::test::MenuTextColour(manager);
  for (TCustomForm* window : {static_cast<TCustomForm*>(main), static_cast<TCustomForm*>(Form2),
                              static_cast<TCustomForm*>(frmPassLock)}) {
    SCOPED_TRACE(window->Name().c_str());
    auto* sp = dynamic_cast<skin::TsSkinProvider*>(window->FindComponent(L"sSkinProvider1"));
    ASSERT_NE(sp, nullptr);
    skin::test::TOpenMenuLook menuLook;
    {
      const testsupport::OpenMenuReader reader(
          [&](HWND menu) { menuLook = skin::test::LookAtOpenMenu(menu, menuText); });
      skin::DropSysMenu(sp, window->Left() + 20, window->Top() + 20);
    }
    ASSERT_TRUE(menuLook.open) << "no menu came up and drew itself";
    EXPECT_GT(menuLook.items, 0);
    EXPECT_EQ(menuLook.ownerDrawn, menuLook.items);
    EXPECT_GT(menuLook.textPixels, 20);
  }
  frmPassLock->Hide();
  Form2->Hide();
  Free(main);
  Pump();
}

}  // namespace
