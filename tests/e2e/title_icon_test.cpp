// The program's own icon in the titles of its windows that show one (the main window and the
// password dialog), read from the screen: drawn by the skin, or by Wine's desktop with skinning off.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/e2e/E2e.h"
#include "tests/support/IconPicture.h"
#include "tests/support/ScreenGrab.h"

namespace {

using namespace std::chrono_literals;
using testsupport::IconPicture;
using testsupport::ScreenGrab;

// The program's icon at the title's size, from the executable's own resource.
IconPicture ProgramsIcon() {
  const int size = GetSystemMetrics(SM_CXSMICON);
  HMODULE exe = LoadLibraryExW(e2e::Env(L"TARVISEL_EXE").c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (exe == nullptr) return {};
  HICON icon = static_cast<HICON>(LoadImageW(exe, L"MAINICON", IMAGE_ICON, size, size, 0));
  IconPicture picture = icon != nullptr ? IconPicture::Of(icon, size) : IconPicture{};
  if (icon != nullptr) DestroyIcon(icon);
  FreeLibrary(exe);
  return picture;
}

// Where in the left part of the window's title band the screen shows the icon, waiting until it
// does for a while; nothing when it never does.
std::optional<POINT> IconInTitle(HWND wnd, const IconPicture& icon) {
  RECT w{};
  GetWindowRect(wnd, &w);
  POINT client{0, 0};
  ClientToScreen(wnd, &client);
  const RECT band{w.left, w.top, w.left + 64, client.y};
  std::optional<POINT> at;
  testsupport::SettledScreen(
      [&] {
        const ScreenGrab grab(band);
        at = icon.Find([&](int x, int y) { return grab.At(x, y); }, RECT{0, 0, grab.width, grab.height});
        return at.has_value();
      },
      [](bool found) { return found; }, 5000);
  return at;
}

TEST(TitleIcon, TheMainWindowAndThePasswordDialogShowTheProgramsIcon) {
  const IconPicture icon = ProgramsIcon();
  ASSERT_GT(icon.size, 0) << "tarvisel.exe carries MAINICON";
  ASSERT_GT(icon.OpaqueCount(), icon.size * icon.size / 4);
  // The system's blank window icon, which a title without the program's icon shows, is another picture.
  const IconPicture blank = IconPicture::Of(LoadIconW(nullptr, IDI_APPLICATION), icon.size);
  ASSERT_FALSE(icon.ShownAt([&](int x, int y) { return blank.At(x, y); }, 0, 0));

  e2e::Tarvisel app;
  ASSERT_NE(app.Main(), nullptr);
  ASSERT_TRUE(uidriver::Answers(app.Main(), 5s));
  EXPECT_TRUE(IconInTitle(app.Main(), icon).has_value()) << "main window";
  e2e::Screenshot(app.Main(), L"title-icon-main");

  uidriver::Click(app.InGroup(e2e::kConfigGroup, L"Button", L"Set"));
  HWND dialog = uidriver::WaitForTopWindow(app.Pid(), L"Ввод пароля", 5s);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(uidriver::Answers(dialog, 5s));
  EXPECT_TRUE(IconInTitle(dialog, icon).has_value()) << "password dialog";
  e2e::Screenshot(dialog, L"title-icon-password");
  uidriver::Click(uidriver::Find(dialog, {L"Button", L"Cansel"}));
  ASSERT_TRUE(uidriver::WaitUntil([&] { return !IsWindowVisible(dialog); }, 5s));
  EXPECT_TRUE(app.Close());
}

}  // namespace
