// The address list of the level-control page dropped down and used with the real mouse: a click on
// its scroll bar's down arrow scrolls it a line and leaves it open and holding the mouse, and a
// click outside then closes it, as a system list does. The pointer is moved, so this test has a
// display of its own (with-unit --own-display).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/e2e/E2e.h"
#include "tests/support/MoveCursor.h"

namespace {

using namespace std::chrono_literals;

struct ListSearch {
  DWORD pid;
  HWND found = nullptr;
};

BOOL CALLBACK FindShownList(HWND wnd, LPARAM lp) {
  auto* s = reinterpret_cast<ListSearch*>(lp);
  DWORD owner = 0;
  GetWindowThreadProcessId(wnd, &owner);
  if (owner != s->pid || !IsWindowVisible(wnd) || uidriver::ClassOf(wnd) != L"ComboLBox") return TRUE;
  s->found = wnd;
  return FALSE;
}

// The process's drop-down list now on screen (a top-level window while dropped); nullptr for none.
HWND ShownList(DWORD pid) {
  ListSearch search{pid};
  EnumWindows(FindShownList, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND CaptureOf(HWND wnd) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(wnd, nullptr), &info) ? info.hwndCapture : nullptr;
}

LRESULT HitAt(HWND wnd, POINT screen) {
  return uidriver::SendTimeout(wnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
}

TEST(ComboList, ArrowOfTheDroppedListScrollsItAndAClickOutsideClosesIt) {
  e2e::Tarvisel app;
  ASSERT_NE(app.Main(), nullptr);
  ASSERT_TRUE(app.ShowPage(L"Контроль уровней"));
  SetForegroundWindow(app.Main());
  ASSERT_TRUE(uidriver::WaitUntil([&] { return GetForegroundWindow() == app.Main(); }, 5s));
  HWND combo = app.InGroup(L"Адрес КТ.8", L"ComboBox");
  ASSERT_EQ(uidriver::SendTimeout(combo, CB_GETCOUNT, 0, 0), 32);

  // The drop-down button, clicked as a user does.
  RECT box{};
  GetWindowRect(combo, &box);
  e2e::RealClick(app.Main(), POINT{box.right - 6, (box.top + box.bottom) / 2});
  ASSERT_TRUE(uidriver::WaitUntil([&] { return uidriver::SendTimeout(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }, 3s));
  HWND list = nullptr;
  ASSERT_TRUE(uidriver::WaitUntil([&] { return (list = ShownList(app.Pid())) != nullptr; }, 3s));
  // The combo holds the mouse while the button is down and hands it to the list on its release.
  EXPECT_TRUE(uidriver::WaitUntil([&] { return CaptureOf(list) == list; }, 3s)) << "a dropped list holds the mouse";
  EXPECT_EQ(GetPropW(list, L"ACSBSC") != nullptr, !e2e::Plain()) << "the list's scroll-bar handler";

  // The down arrow: the lowest rows of the vertical bar, the list itself saying where its bar is.
  RECT frame{}, client{};
  GetWindowRect(list, &frame);
  GetClientRect(list, &client);
  POINT clientCorner{client.right, client.bottom};
  ClientToScreen(list, &clientCorner);
  const int border = clientCorner.y < frame.bottom ? int(frame.bottom - clientCorner.y) : 0;
  const POINT arrow{(clientCorner.x + frame.right - border) / 2, clientCorner.y - 4};
  ASSERT_EQ(HitAt(list, arrow), HTVSCROLL) << "no vertical bar at " << arrow.x << "," << arrow.y;
  const LRESULT topBefore = uidriver::SendTimeout(list, LB_GETTOPINDEX, 0, 0);
  e2e::RealClick(list, arrow);
  // A line at once; on a busy machine the release may come after the repeat has begun.
  EXPECT_TRUE(uidriver::WaitUntil(
      [&] { return uidriver::SendTimeout(list, LB_GETTOPINDEX, 0, 0) > topBefore; }, 3s))
      << "top item " << uidriver::SendTimeout(list, LB_GETTOPINDEX, 0, 0) << ", was " << topBefore;
  // The release may still wait in the list's queue once the top item changed. The pointer then
  // moves onto an item below the one selected: a move the list takes in after the release selects
  // the item under the pointer, as a dropped list does; once it has, the release was taken in. (The
  // top item only moves down, so the item in that row is never the one selected before.) One move
  // alone once left the selection where it was for the whole wait: the pointer stirs inside the
  // item, a pixel to and fro every 100 ms, until the list selects it; a list that never follows the
  // mouse still fails.
  const LRESULT itemHeight = uidriver::SendTimeout(list, LB_GETITEMHEIGHT, 0, 0);
  ASSERT_GT(itemHeight, 0);
  const LRESULT selected = uidriver::SendTimeout(list, LB_GETCURSEL, 0, 0);
  const LRESULT row = std::max<LRESULT>(1, selected - uidriver::SendTimeout(list, LB_GETTOPINDEX, 0, 0) + 1);
  POINT onItem{client.right / 2, int(row * itemHeight + itemHeight / 2)};
  ASSERT_LT(onItem.y, client.bottom) << "row " << row << " is not shown";
  ClientToScreen(list, &onItem);
  e2e::RealMove(list, onItem);
  const auto underPointer = [&] { return uidriver::SendTimeout(list, LB_GETTOPINDEX, 0, 0) + row; };
  int polls = 0;
  EXPECT_TRUE(uidriver::WaitUntil(
      [&] {
        if (uidriver::SendTimeout(list, LB_GETCURSEL, 0, 0) == underPointer()) return true;
        if (++polls % 5 == 0) testsupport::SendMouseInput(POINT{onItem.x + polls / 5 % 2, onItem.y}, 0);
        return false;
      },
      3s))
      << "selected item " << uidriver::SendTimeout(list, LB_GETCURSEL, 0, 0) << ", under the pointer " << underPointer()
      << ": the list does not follow the mouse";
  EXPECT_EQ(CaptureOf(list), list) << "the list let the mouse go after the press on its bar";
  EXPECT_NE(uidriver::SendTimeout(combo, CB_GETDROPPEDSTATE, 0, 0), 0)
      << "the press or the release on the bar closed the list";
  EXPECT_GT(uidriver::SendTimeout(list, LB_GETTOPINDEX, 0, 0), topBefore);
  e2e::Screenshot(app.Main(), L"address-list-scrolled");

  // Outside the list, on the main window's title band: without the mouse, the list would never hear
  // of a click there (it takes no focus from the combo), so only a list holding the mouse closes.
  // (A click beside every window of the program reaches none of them: the X server gives it to none.)
  RECT mainFrame{};
  GetWindowRect(app.Main(), &mainFrame);
  POINT clientOrigin{0, 0};
  ClientToScreen(app.Main(), &clientOrigin);
  const POINT outside{(mainFrame.left + mainFrame.right) / 2, (mainFrame.top + clientOrigin.y) / 2};
  ASSERT_EQ(HitAt(app.Main(), outside), HTCAPTION);
  ASSERT_FALSE(PtInRect(&frame, outside));
  e2e::RealClick(app.Main(), outside);
  EXPECT_TRUE(uidriver::WaitUntil([&] { return uidriver::SendTimeout(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }, 3s))
      << "the list stayed dropped";
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_TRUE(app.Close());
}

}  // namespace
