// The handler window program started as a user would start it and looked at from outside: every
// control is there, hooked (its window names a handler), and shows skinned scroll bars on the
// screen (the page area below the thumb as our skin paints it); the drop-down list of the
// combo box is hooked, shown and skinned; then the window is closed and the program ends cleanly. The
// screen is saved as screenshots/handlers.bmp in the build tree (made PNG by the test's wrapper).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/graphics/sBitmapOverloads.h"
#include "tests/skin/windows/HandlerWindowRequests.h"
#include "tests/skin/windows/WindowsFixture.h"
#include "tests/support/ScreenGrab.h"
#include "tools/uidriver/UiDriver.h"

namespace skin {
namespace {

using namespace std::chrono_literals;

std::wstring WinePath(const std::string& unixPath) {
  std::wstring path = L"Z:" + std::filesystem::path(unixPath).wstring();
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

std::wstring Lower(std::wstring s) {
  for (wchar_t& c : s) c = wchar_t(towlower(c));
  return s;
}

std::wstring ClassOf(HWND wnd) {
  wchar_t name[128] = {};
  GetClassNameW(wnd, name, 128);
  return Lower(name);
}

using testsupport::ScreenGrab;

// The window's vertical bar, screen coordinates: right of the client area, as high as it, as wide
// as the system's bars.
RECT VerticalBar(HWND wnd) {
  RECT client{};
  GetClientRect(wnd, &client);
  POINT origin{0, 0};
  ClientToScreen(wnd, &origin);
  const int left = origin.x + client.right;
  return {left, origin.y, left + GetSystemMetrics(SM_CXVSCROLL), origin.y + client.bottom};
}

// A row from the middle of the skin's page area below a thumb, Width pixels across: the section
// painted on its own over a tall strip of the window's colour, away from the strip's ends.
std::vector<std::uint32_t> TrackRow(TsSkinManager* manager, int width, TColor windowColour) {
  const TConstantSkinData& cd = manager->Records().ConstData;
  constexpr int kStrip = 200;
  auto ground = NewBitmap32(width, kStrip);
  const RECT all{0, 0, width, kStrip};
  HBRUSH brush = CreateSolidBrush(windowColour);
  FillRect(ground->Canvas()->Handle(), &all, brush);
  DeleteObject(brush);
  auto part = NewBitmap32(width, kStrip);
  PaintItemFast(cd.IndexScrollBar2V, cd.MaskScrollBar2V, cd.BGScrollBar2V, cd.BGHotScrollBar2V,
                MakeCacheInfo(ground.get()), true, 0, TRect{0, 0, width, kStrip}, TPoint{0, 0}, part.get(), manager);
  const TImage32View view = View32(part.get());
  std::vector<std::uint32_t> row;
  for (int x = 0; x < width; ++x) {
    const TsColor_ p = view.At(x, kStrip / 2);
    row.push_back(std::uint32_t(p.R) << 16 | std::uint32_t(p.G) << 8 | p.B);
  }
  return row;
}

// Pixels of the middle rows of the bar that differ from the skin's page area, in a picture of the
// screen taken at Origin (screen coordinates). The thumb stands at the top (every list starts at
// its first row) and covers far less than half the bar, so the middle is page area below it.
// Rows at `depth` (a fraction of the bar's height) must lie in the page area below the thumb.
int OffTrackPixels(HWND wnd, const ScreenGrab& shown, POINT origin, const std::vector<std::uint32_t>& track,
                   double depth) {
  const RECT bar = VerticalBar(wnd);
  const int mid = bar.top + int((bar.bottom - bar.top) * depth);
  const int left = bar.left - origin.x, top = mid - 2 - origin.y;
  if (bar.right - bar.left != int(track.size()) || left < 0 || top < 0 || left + int(track.size()) > shown.width ||
      top + 5 > shown.height)
    return -1;
  int off = 0;
  for (int y = top; y < top + 5; ++y)
    for (int x = 0; x < int(track.size()); ++x) off += shown.At(left + x, y) != track[std::size_t(x)];
  return off;
}

int OffTrackPixels(HWND wnd, const std::vector<std::uint32_t>& track, double depth = 0.5) {
  const RECT bar = VerticalBar(wnd);
  return OffTrackPixels(wnd, ScreenGrab(bar), {bar.left, bar.top}, track, depth);
}

// The drop-down list's client area as the program prints it.
ScreenGrab PrintedList(HWND main) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / L"tarvisel-handler-list.bmp";
  std::filesystem::remove(file);
  const std::wstring path = file.wstring();
  COPYDATASTRUCT copy{kPrintListTag, DWORD(path.size() * sizeof(wchar_t)), const_cast<wchar_t*>(path.data())};
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_ABORTIFHUNG, 10000, &answer) ||
      answer != 1)
    return {};
  return ScreenGrab::LoadBmp(file);
}

// The list's handler lays the combo box's three-pixel frame over the edges of any print of the
// list, its client area's too: a print is compared inside that frame.
constexpr int kPrintFrame = 3;

// Rows of the list's client area that the screen (a picture in which At is the client area's
// origin) shows as the list prints them. The rows between the lines of text tell a list on the
// screen from the window under it; the text itself may differ: the list's first paint comes
// before its handler takes it over.
int RowsAsPrinted(const ScreenGrab& shown, POINT at, const ScreenGrab& printed) {
  if (at.x < 0 || at.y < 0 || at.x + printed.width > shown.width || at.y + printed.height > shown.height) return -1;
  int rows = 0;
  for (int y = kPrintFrame; y < printed.height - kPrintFrame; ++y) {
    bool same = true;
    for (int x = kPrintFrame; x < printed.width - kPrintFrame && same; ++x)
      same = shown.At(at.x + x, at.y + y) == printed.At(x, y);
    rows += same;
  }
  return rows;
}

struct ProcessWindows {
  DWORD pid;
  std::wstring cls;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTop(HWND wnd, LPARAM lp) {
  auto* s = reinterpret_cast<ProcessWindows*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(wnd, &pid);
  if (pid == s->pid && ClassOf(wnd) == s->cls) s->found.push_back(wnd);
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND wnd, LPARAM lp) {
  auto* s = reinterpret_cast<ProcessWindows*>(lp);
  if (ClassOf(wnd) == s->cls) s->found.push_back(wnd);
  return TRUE;
}

std::vector<HWND> ChildrenOfClass(HWND root, const std::wstring& cls) {
  ProcessWindows s{0, cls, {}};
  EnumChildWindows(root, CollectChild, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

TEST(HandlerWindow, EveryControlShowsSkinnedBarsAndTheWindowClosesCleanly) {
  // The page area as our skin paints it, over the colour of the section the windows are skinned with.
  test::Owned<TsSkinManager> manager = test::ManagerWithOurSkin();
  const int edit = manager->GetSkinIndex("EDIT");
  ASSERT_GE(edit, 0);
  ASSERT_GE(manager->Records().ConstData.IndexScrollBar2V, 0);
  const std::vector<std::uint32_t> track =
      TrackRow(manager.get(), GetSystemMetrics(SM_CXVSCROLL), manager->Records().gd[std::size_t(edit)].Props[0].Color);

  SetCursorPos(0, 0);  // no bar is hot
  uidriver::Process program = uidriver::Process::Start(WinePath(TARVISEL_HANDLER_WINDOW));
  HWND main = uidriver::WaitForTopWindow(program.Id(), L"Tarvisel handlers", 30s);
  ASSERT_NE(main, nullptr) << "the handler window did not appear";

  struct Control {
    const char* name;
    std::wstring cls;
    std::size_t count;
  };
  std::vector<std::pair<const char*, HWND>> scrolled;
  for (const Control& c : {Control{"list box", L"listbox", 1}, Control{"edit", L"edit", 1},
                           Control{"combo box", L"combobox", 1}, Control{"list views", L"syslistview32", 2}}) {
    const std::vector<HWND> found = ChildrenOfClass(main, c.cls);
    ASSERT_EQ(found.size(), c.count) << c.name;
    for (HWND w : found) scrolled.emplace_back(c.name, w);
  }
  for (const auto& [name, wnd] : scrolled) {
    SCOPED_TRACE(name);
    EXPECT_NE(GetPropW(wnd, L"ACSBSC"), nullptr) << "the window names its handler";
    if (std::string(name) == "combo box") continue;  // no bar of its own
    EXPECT_TRUE(uidriver::WaitUntil([&] { return OffTrackPixels(wnd, track) == 0; }, 10s))
        << OffTrackPixels(wnd, track) << " pixels of the bar's page area differ from the skin's";
  }

  HWND combo = ChildrenOfClass(main, L"combobox").front();
  // The drop-down closes on any focus change, and the program's window may still be taking the
  // focus: wait for it to hold it, then drop the list as a user does, by clicking the box, which
  // takes the focus first.
  const auto focusOf = [&] {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info) ? info.hwndFocus : nullptr;
  };
  uidriver::WaitUntil([&] { return GetForegroundWindow() == main && focusOf() != nullptr; }, 10s);
  ProcessWindows lists{program.Id(), L"combolbox", {}};
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&lists));
  ASSERT_EQ(lists.found.size(), 1u) << "the combo box's drop-down list";
  HWND list = lists.found.front();
  // Wine at times covers a list it has just shown on the screen with the program's window a moment
  // later (the system's own list too), though the system holds the list shown and topmost: a list
  // whose place shows none of its rows as it prints them is closed and dropped again. A list that
  // shows is judged on the first picture the screen holds of it.
  int drops = 0;
  ScreenGrab seen;
  POINT seenAt{};
  const auto showList = [&]() -> ::testing::AssertionResult {
    for (;;) {
      ++drops;
      uidriver::ClickAt(combo, {20, 10});
      if (!uidriver::WaitUntil([&] { return IsWindowVisible(list) != FALSE; }, 10s))
        return ::testing::AssertionFailure() << "the list did not drop";
      if (!uidriver::WaitUntil([&] { return GetPropW(list, L"ACSBSC") != nullptr; }, 10s))
        return ::testing::AssertionFailure() << "the combo box's handler hooks its list when the list first asks for "
                                                "its colours";
      const ScreenGrab printed = PrintedList(main);
      if (printed.pixels.empty()) return ::testing::AssertionFailure() << "the program printed no list";
      RECT place{};
      GetWindowRect(list, &place);
      POINT client{0, 0};
      ClientToScreen(list, &client);
      seenAt = {place.left, place.top};
      const POINT at{client.x - place.left, client.y - place.top};
      seen = testsupport::SteadyScreen([&] { return ScreenGrab(place); },
                                       [&](const ScreenGrab& shown) { return RowsAsPrinted(shown, at, printed) > 0; },
                                       3000);
      if (!IsWindowVisible(list)) return ::testing::AssertionFailure() << "the list closed by itself";
      if (RowsAsPrinted(seen, at, printed) > 0) return ::testing::AssertionSuccess();
      if (drops == 4) return ::testing::AssertionFailure() << "the list never showed in " << drops << " drops";
      SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    }
  };
  const ::testing::AssertionResult listShown = showList();
  std::printf("[ INFO     ] the drop-down list took %d drop(s)\n", drops);
  EXPECT_TRUE(listShown);
  // Half of its 32 items show, so the thumb reaches down to the bar's middle: look lower.
  const int offTrack = listShown ? OffTrackPixels(list, seen, seenAt, track, 0.75) : -1;
  EXPECT_EQ(offTrack, 0) << "pixels of the dropped list's bar that differ from the skin's";
  const bool listSkinned = offTrack == 0;

  std::filesystem::create_directories(WinePath(TARVISEL_SCREENSHOTS));
  RECT shot{};
  GetWindowRect(main, &shot);
  if (!listSkinned) {  // the picture shows the list's bar as it stood
    const RECT bar = VerticalBar(list);
    UnionRect(&shot, &shot, &bar);
  }
  // The program was started moments ago and the click moved the focus: paints still pending in it
  // are done first, and the picture waits for the screen to hold still.
  for (HWND wnd : {main, list}) RedrawWindow(wnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  testsupport::SteadyScreen([&] { return ScreenGrab(shot).pixels; });
  ScreenGrab(shot).SaveBmp(std::filesystem::path(WinePath(TARVISEL_SCREENSHOTS)) / L"handlers.bmp");

  SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
  PostMessageW(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program.Wait(20s)) << "the program did not end after its window was closed";
  EXPECT_EQ(program.ExitCode(), std::optional<DWORD>(0)) << "1: a handler was left alive";
}

}  // namespace
}  // namespace skin
