// Mouse input on the skinned scroll bars becomes the scroll messages native bars send: a press on
// an arrow with its auto-repeat, leaving and re-entering the arrow, the thumb dragged past the
// ends with a minimum that is not zero, 32-bit positions, the press state dropped with its
// window, and the release that image viewers of one vendor must not see. Timers are driven by
// sending WM_TIMER, so that nothing depends on the machine's speed.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <string>
#include <vector>

#include "classlib/Forms.h"
#include "skin/core/sCommonData.h"
#include "skin/windows/acEditWnd.h"
#include "skin/windows/acSBPaint.h"
#include "skin/windows/acSBTrack.h"
#include "skin/windows/acWndUnit.h"
#include "tests/skin/windows/PrintedPixels.h"
#include "tests/skin/windows/TargetWindow.h"
#include "tests/skin/windows/WindowsFixture.h"
#include "tests/support/MoveCursor.h"

namespace skin {
namespace {

using test::g_seen;
using test::NativeWindow;
using test::ScrollMsg;
using test::TargetClass;

struct ScrollTrack : ::testing::Test {
  test::Owned<TsSkinManager> manager = test::ManagerWithOurSkin();
  NativeWindow parent{TargetClass(), WS_POPUP | WS_VISIBLE, 300, 400};
  NativeWindow wnd{TargetClass(), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 150, 250, parent};
  THandler<TacScrollWnd> sw;
  TRect bar;  // the vertical bar, screen coordinates
  const int L = GetScrollMetric(nullptr, 0, false);

  void SetUp() override {
    SetWindowPos(parent, HWND_TOPMOST, 0, 0, 300, 400, SWP_NOACTIVATE);
    SetRange(0, 99, 10, 0);
    sw = TacMainWnd::Create<TacScrollWnd>(wnd, nullptr, manager.get(), "EDIT", true);
    AC_GetVScrollRect(sw.get(), wnd, bar);
    ASSERT_GT(bar.Bottom - bar.Top, 100);
    g_seen[wnd].scrolls.clear();
  }
  void TearDown() override { ScrollState() = {}; }
  void SetRange(int mn, int mx, UINT page, int pos) {
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, mn, mx, page, pos, 0};
    SetScrollInfo(wnd, SB_VERT, &si, FALSE);
  }
  int Arrow() { return GetScrollMetric(sw->sBarVert.get(), 0, false); }
  POINT OnBar(int y) { return {(bar.Left + bar.Right) / 2, bar.Top + y}; }
  LPARAM Client(POINT p) {
    ScreenToClient(wnd, &p);
    return MAKELPARAM(p.x, p.y);
  }
  const std::vector<ScrollMsg>& Got() { return g_seen[wnd].scrolls; }
  // The vertical bar in window coordinates.
  TRect BarInWindow() {
    RECT w{};
    GetWindowRect(wnd, &w);
    return {bar.Left - w.left, bar.Top - w.top, bar.Right - w.left, bar.Bottom - w.top};
  }
  // What the window shows of R (window coordinates).
  std::unique_ptr<classlib::TBitmap> OnScreen(const TRect& r) {
    auto got = NewBitmap32(r.Right - r.Left, r.Bottom - r.Top);
    HDC dc = GetWindowDC(wnd);
    BitBlt(got->Canvas()->Handle(), 0, 0, r.Right - r.Left, r.Bottom - r.Top, dc, r.Left, r.Top, SRCCOPY);
    ReleaseDC(wnd, dc);
    return got;
  }
  static ScrollMsg V(int code, int word = 0, LPARAM lp = 0) { return {WM_VSCROLL, code, word, lp}; }
};

TEST_F(ScrollTrack, ArrowPressSendsOneLineThenRepeatsWhileTheCursorStaysOnIt) {
  const POINT up = OnBar(Arrow() / 2);
  SendMessageW(wnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(up.x, up.y));
  EXPECT_EQ(Got(), std::vector<ScrollMsg>{V(SB_LINEUP)}) << "one line at once";
  EXPECT_EQ(GetCapture(), wnd.handle);
  SendMessageW(wnd, WM_TIMER, kRepeatDelayTimer, 0);
  EXPECT_EQ(Got().size(), 1u) << "nothing when the delay ends";
  ASSERT_TRUE(testsupport::MoveCursor(up.x, up.y));
  SendMessageW(wnd, WM_TIMER, kRepeatTimer, 0);
  SendMessageW(wnd, WM_TIMER, kRepeatTimer, 0);
  EXPECT_EQ(Got().size(), 3u) << "one line per repeat tick";
  const POINT away = OnBar(bar.Bottom - bar.Top - 1 - Arrow() - 5);
  ASSERT_TRUE(testsupport::MoveCursor(away.x, away.y));
  SendMessageW(wnd, WM_TIMER, kRepeatTimer, 0);
  EXPECT_EQ(Got().size(), 3u) << "none while off the arrow";
  ASSERT_TRUE(testsupport::MoveCursor(up.x, up.y));
  SendMessageW(wnd, WM_TIMER, kRepeatTimer, 0);
  EXPECT_EQ(Got().size(), 4u) << "back on the arrow, the repeat goes on";
  SendMessageW(wnd, WM_LBUTTONUP, 0, Client(up));
  const std::vector<ScrollMsg> want{V(SB_LINEUP), V(SB_LINEUP), V(SB_LINEUP), V(SB_LINEUP), V(SB_ENDSCROLL)};
  EXPECT_EQ(Got(), want);
  EXPECT_NE(GetCapture(), wnd.handle);
  EXPECT_EQ(ScrollState().CurPortion, -1);
}

TEST_F(ScrollTrack, HoverStartsWithANonClientMoveAndFollowsTheCursorUntilItLeaves) {
  TacScrollState& s = ScrollState();
  const POINT up = OnBar(Arrow() / 2);
  ASSERT_TRUE(testsupport::MoveCursor(up.x, up.y));
  SendMessageW(wnd, WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(up.x, up.y));
  EXPECT_EQ(s.CurScrollWnd, wnd.handle);
  EXPECT_EQ(s.HoverBar, 1);
  EXPECT_NE(s.HoverTimerId, 0u);
  EXPECT_EQ(s.HoverRect, bar);
  EXPECT_EQ(s.HoverPortion, -1) << "the part is found at the first tick";
  SendMessageW(wnd, WM_TIMER, kHoverTimer, 0);
  EXPECT_EQ(s.HoverPortion, 0) << "the first arrow";
  EXPECT_EQ(s.LastHoverPortion, 0);
  // A move on the same bar keeps the hover as it is.
  SendMessageW(wnd, WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(up.x, up.y));
  EXPECT_EQ(s.HoverPortion, 0);
  const POINT low = OnBar(bar.Bottom - bar.Top - Arrow() - 3);
  ASSERT_TRUE(testsupport::MoveCursor(low.x, low.y));
  SendMessageW(wnd, WM_TIMER, kHoverTimer, 0);
  EXPECT_EQ(s.HoverPortion, 3) << "the page area after the thumb";
  const POINT down = OnBar(bar.Bottom - bar.Top - 1 - Arrow() / 2);
  ASSERT_TRUE(testsupport::MoveCursor(down.x, down.y));
  SendMessageW(wnd, WM_TIMER, kHoverTimer, 0);
  EXPECT_EQ(s.HoverPortion, 1) << "the second arrow";
  // Off the bar, inside the window: the hover ends at the next tick.
  ASSERT_TRUE(testsupport::MoveCursor(bar.Left - 20, (bar.Top + bar.Bottom) / 2));
  SendMessageW(wnd, WM_TIMER, kHoverTimer, 0);
  EXPECT_EQ(s.HoverBar, -1);
  EXPECT_EQ(s.HoverPortion, -1);
  EXPECT_EQ(s.LastHoverPortion, -1);
  EXPECT_EQ(s.HoverTimerId, 0u);
}

TEST_F(ScrollTrack, PageAreaPressSendsPageDown) {
  const POINT low = OnBar(bar.Bottom - bar.Top - Arrow() - 3);
  SendMessageW(wnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(low.x, low.y));
  SendMessageW(wnd, WM_LBUTTONUP, 0, Client(low));
  EXPECT_EQ(Got(), (std::vector<ScrollMsg>{V(SB_PAGEDOWN), V(SB_ENDSCROLL)}));
}

TEST_F(ScrollTrack, ThumbDragCountsFromTheMinimumAndPinsAtTheEnds) {
  SetRange(1000, 1099, 10, 1000);
  // The thumb by hand: page 10 of 100 over the track, at least 10 pixels, at the track's start.
  const int len = bar.Bottom - bar.Top, track = len - 2 * Arrow(), size = std::max(MulDiv(10, track, 100), 10);
  const POINT grab = OnBar(Arrow() + size / 2);
  SendMessageW(wnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(grab.x, grab.y));
  EXPECT_TRUE(Got().empty());
  EXPECT_TRUE(sw->fThumbTracking);
  // Half the free track down: half of the 90 steps.
  const int room = track - size;
  POINT half = grab;
  half.y += room / 2;
  SendMessageW(wnd, WM_MOUSEMOVE, 0, Client(half));
  SendMessageW(wnd, WM_MOUSEMOVE, 0, Client(half));
  POINT past = grab;
  past.y += 3 * len;
  SendMessageW(wnd, WM_MOUSEMOVE, 0, Client(past));
  POINT before = grab;
  before.y -= 3 * len;
  SendMessageW(wnd, WM_MOUSEMOVE, 0, Client(before));
  SendMessageW(wnd, WM_MOUSEMOVE, 0, Client(past));
  SendMessageW(wnd, WM_LBUTTONUP, 0, Client(past));
  const int halfPos = 1000 + MulDiv(room / 2, 90, room);
  const std::vector<ScrollMsg> want{V(SB_THUMBTRACK, halfPos), V(SB_THUMBTRACK, 1090),    V(SB_THUMBTRACK, 1000),
                                    V(SB_THUMBTRACK, 1090),    V(SB_THUMBPOSITION, 1090), V(SB_ENDSCROLL, 1090)};
  EXPECT_EQ(Got(), want) << "a track message only when the position changes";
  EXPECT_FALSE(sw->fThumbTracking);
}

// The thumb dragged to the end of the range: the word parameter carries the position cut to 65535
// at most, as 16 bits; the full position goes only to a window that asks for it.
TEST_F(ScrollTrack, FullPositionsGoToAWindowThatAsksForThem) {
  const POINT grab = OnBar(Arrow() + 5);
  POINT past = grab;
  past.y += 1000;
  struct Case {
    const char* name;
    int min, max;
    UINT page;
    int end;   // max - page + 1
    int word;  // the end as the word parameter carries it
  };
  const Case cases[] = {
      {"positions past 16 bits", 0, 10000000, 100, 10000000 - 99, 0xFFFF},
      {"negative positions", -1000, -901, 10, -910, 0x10000 - 910},
  };
  for (const Case& c : cases)
    for (bool full : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.name << (full ? ", answers 51" : ", does not answer 51"));
      SetRange(c.min, c.max, c.page, c.min);
      g_seen[wnd].takesFullPositions = full;
      g_seen[wnd].scrolls.clear();
      SendMessageW(wnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(grab.x, grab.y));
      EXPECT_TRUE(sw->fThumbTracking);
      SendMessageW(wnd, WM_MOUSEMOVE, 0, Client(past));
      SendMessageW(wnd, WM_LBUTTONUP, 0, Client(past));
      ASSERT_FALSE(Got().empty());
      EXPECT_EQ(Got()[0], V(SB_THUMBTRACK, c.word, full ? LPARAM(c.end) : 0));
    }
}

TEST_F(ScrollTrack, PressStateGoesWithItsWindow) {
  const POINT up = OnBar(Arrow() / 2);
  SendMessageW(wnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(up.x, up.y));
  EXPECT_EQ(ScrollState().CurScrollWnd, wnd.handle);
  DestroyWindow(wnd);
  EXPECT_EQ(ScrollState().CurScrollWnd, nullptr);
  EXPECT_EQ(ScrollState().CurPortion, -1);
}

// A press whose capture is taken away ends as its release would, less the release itself: the
// repeat and the drag stop, the window hears the end of the scroll but no final thumb position.
TEST_F(ScrollTrack, APressCutOffByTheCaptureLossEndsWithoutAFinalPosition) {
  const POINT up = OnBar(Arrow() / 2);
  ASSERT_TRUE(testsupport::MoveCursor(up.x, up.y));
  SendMessageW(wnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(up.x, up.y));
  ReleaseCapture();
  SendMessageW(wnd, WM_TIMER, kRepeatDelayTimer, 0);
  SendMessageW(wnd, WM_TIMER, kRepeatTimer, 0);
  EXPECT_EQ(Got(), (std::vector<ScrollMsg>{V(SB_LINEUP), V(SB_ENDSCROLL)}));
  g_seen[wnd].scrolls.clear();
  const POINT grab = OnBar(Arrow() + 5);
  SendMessageW(wnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(grab.x, grab.y));
  POINT down = grab;
  down.y += 40;
  SendMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, Client(down));
  ASSERT_EQ(Got().size(), 1u);
  const ScrollMsg tracked = Got()[0];
  SetCapture(parent);
  down.y += 40;
  SendMessageW(wnd, WM_MOUSEMOVE, 0, Client(down));
  EXPECT_EQ(Got(), (std::vector<ScrollMsg>{tracked, V(SB_ENDSCROLL, tracked.wordPos)}));
  EXPECT_FALSE(sw->fThumbTracking);
  EXPECT_EQ(ScrollState().CurPortion, -1);
  ReleaseCapture();
}

// On a list box: an arrow held or the thumb grabbed, then the mouse capture gone in each way a
// user meets it. The list's top item stays where the loss left it, whatever the timers and the
// moves without a button do afterwards, and the bar is drawn with nothing pressed.
TEST(ScrollCaptureLoss, AListStopsScrollingOnceThePressLostTheMouse) {
  test::Owned<TsSkinManager> manager = test::ManagerWithOurSkin();
  NativeWindow parent{test::TargetClass(), WS_POPUP | WS_VISIBLE, 300, 400};
  SetWindowPos(parent, HWND_TOPMOST, 0, 0, 300, 400, SWP_NOACTIVATE);
  enum class Loss { Released, TakenByParent, ModesCancelled };
  struct Case {
    const char* name;
    bool thumb;
    Loss loss;
  };
  const Case cases[] = {
      {"arrow, capture released", false, Loss::Released},
      {"arrow, capture to the parent", false, Loss::TakenByParent},
      {"arrow, modes cancelled", false, Loss::ModesCancelled},
      {"thumb, capture released", true, Loss::Released},
      {"thumb, capture to the parent", true, Loss::TakenByParent},
      {"thumb, modes cancelled", true, Loss::ModesCancelled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NativeWindow list{L"LISTBOX", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 150, 250,
                      parent};
    for (int i = 0; i < 100; ++i) SendMessageW(list, LB_ADDSTRING, 0, LPARAM(L"item"));
    auto sw = TacMainWnd::Create<TacEditWnd>(list, nullptr, manager.get(), "EDIT", true);
    ASSERT_TRUE(sw);
    TRect bar;  // screen coordinates
    AC_GetVScrollRect(sw.get(), list, bar);
    ASSERT_GT(bar.Bottom - bar.Top, 100);
    const int arrow = GetScrollMetric(sw->sBarVert.get(), 0, false);
    const int x = (bar.Left + bar.Right) / 2;
    // The pointer rests where the press was: a repeat would go on scrolling there.
    const POINT at{x, c.thumb ? bar.Top + arrow + 3 : bar.Bottom - 1 - arrow / 2};
    ASSERT_TRUE(testsupport::MoveCursor(at.x, at.y));
    const auto client = [&](POINT p) {
      ScreenToClient(list, &p);
      return MAKELPARAM(p.x, p.y);
    };
    SendMessageW(list, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(at.x, at.y));
    ASSERT_EQ(GetCapture(), list.handle);
    if (c.thumb) {
      SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, client({x, at.y + 30}));
      ASSERT_GT(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0) << "the drag scrolled";
    } else {
      ASSERT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 1) << "one line down at the press";
    }
    switch (c.loss) {
      case Loss::Released: ReleaseCapture(); break;
      case Loss::TakenByParent: SetCapture(parent); break;
      case Loss::ModesCancelled: SendMessageW(list, WM_CANCELMODE, 0, 0); break;
    }
    EXPECT_NE(GetCapture(), list.handle);
    const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    // The repeat's ticks, moves without a button, and whatever the queue brings for a while
    // longer than the repeat delay and several repeats.
    SendMessageW(list, WM_TIMER, kRepeatDelayTimer, 0);
    SendMessageW(list, WM_TIMER, kRepeatTimer, 0);
    for (int dy : {60, 90, 120}) SendMessageW(list, WM_MOUSEMOVE, 0, client({x, at.y + dy}));
    const DWORD deadline = GetTickCount() + 700;
    while (GetTickCount() < deadline && SendMessageW(list, LB_GETTOPINDEX, 0, 0) == top) {
      MSG m;
      while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
      Sleep(20);
    }
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), top) << "the top item right after the loss was " << top;
    EXPECT_EQ(ScrollState().CurPortion, -1);
    EXPECT_FALSE(sw->fThumbTracking);
    RECT w{};
    GetWindowRect(list, &w);
    const TRect R{bar.Left - w.left, bar.Top - w.top, bar.Right - w.left, bar.Bottom - w.top};
    auto normal = RenderScrollBar(sw->sBarVert.get(), list, R, -1, -1);
    ASSERT_TRUE(normal);
    auto shown = NewBitmap32(R.Right - R.Left, R.Bottom - R.Top);
    HDC dc = GetWindowDC(list);
    BitBlt(shown->Canvas()->Handle(), 0, 0, R.Right - R.Left, R.Bottom - R.Top, dc, R.Left, R.Top, SRCCOPY);
    ReleaseDC(list, dc);
    EXPECT_EQ(test::Differing(shown.get(), normal.get()), 0) << "the bar is drawn with nothing pressed";
    if (GetCapture() == parent.handle) ReleaseCapture();
    sw.reset();
    ScrollState() = {};
  }
}

// A drag whose release never came ends when the pointer works another skinned bar: the dragged
// window's bars paint again.
TEST_F(ScrollTrack, ADragLeftForAnotherWindowsBarEndsAndItsBarsPaintAgain) {
  NativeWindow other{TargetClass(), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 100, 250, parent};
  SetWindowPos(other, nullptr, 160, 0, 100, 250, SWP_NOZORDER | SWP_NOACTIVATE);
  auto otherSw = TacMainWnd::Create<TacScrollWnd>(other, nullptr, manager.get(), "EDIT", true);
  const POINT grab = OnBar(Arrow() + 5);
  SendMessageW(wnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(grab.x, grab.y));
  ASSERT_TRUE(sw->fThumbTracking);
  const TRect whole{0, 0, bar.Right - bar.Left, bar.Bottom - bar.Top};
  ASSERT_EQ(RenderScrollBar(sw->sBarVert.get(), wnd, whole, -1, -1), nullptr) << "the dragged thumb paints alone";
  TRect otherBar;
  AC_GetVScrollRect(otherSw.get(), other, otherBar);
  SendMessageW(other, WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(otherBar.Left + 2, otherBar.Top + 40));
  EXPECT_EQ(ScrollState().CurScrollWnd, other.handle);
  EXPECT_FALSE(sw->fThumbTracking);
  EXPECT_NE(RenderScrollBar(sw->sBarVert.get(), wnd, whole, -1, -1), nullptr);
}

// The arrow drawn hot goes back to normal as soon as the pointer works another window's bar, not
// at the window's next frame paint.
TEST_F(ScrollTrack, AHotArrowLeftForAnotherWindowsBarIsDrawnNormalAtOnce) {
  NativeWindow other{TargetClass(), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 100, 250, parent};
  SetWindowPos(other, nullptr, 160, 0, 100, 250, SWP_NOZORDER | SWP_NOACTIVATE);
  auto otherSw = TacMainWnd::Create<TacScrollWnd>(other, nullptr, manager.get(), "EDIT", true);
  const TRect R = BarInWindow();
  const POINT up = OnBar(Arrow() / 2);
  ASSERT_TRUE(testsupport::MoveCursor(up.x, up.y));
  SendMessageW(wnd, WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(up.x, up.y));
  SendMessageW(wnd, WM_TIMER, kHoverTimer, 0);
  ASSERT_EQ(ScrollState().HoverPortion, 0);
  auto hot = OnScreen(R);
  TRect otherBar;
  AC_GetVScrollRect(otherSw.get(), other, otherBar);
  const POINT there{otherBar.Left + 2, otherBar.Top + 40};
  ASSERT_TRUE(testsupport::MoveCursor(there.x, there.y));
  SendMessageW(other, WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(there.x, there.y));
  ASSERT_EQ(ScrollState().CurScrollWnd, other.handle);
  auto normal = RenderScrollBar(sw->sBarVert.get(), wnd, R, -1, -1);
  ASSERT_TRUE(normal);
  ASSERT_GT(test::Differing(hot.get(), normal.get()), 0) << "the arrow was drawn hot";
  EXPECT_EQ(test::Differing(OnScreen(R).get(), normal.get()), 0);
}

// A hover tick on the bar whose arrow is held keeps that arrow drawn pressed, not hot.
TEST_F(ScrollTrack, AHoverTickKeepsTheHeldArrowDrawnPressed) {
  const TRect R = BarInWindow();
  const POINT up = OnBar(Arrow() / 2);
  ASSERT_TRUE(testsupport::MoveCursor(up.x, up.y));
  SendMessageW(wnd, WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(up.x, up.y));
  SendMessageW(wnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(up.x, up.y));
  ASSERT_EQ(ScrollState().HitPortion, 0);
  SendMessageW(wnd, WM_TIMER, kHoverTimer, 0);
  ASSERT_EQ(ScrollState().HoverPortion, 0) << "the tick found the arrow under the cursor";
  auto pressed = RenderScrollBar(sw->sBarVert.get(), wnd, R, -1, 0);
  auto hot = RenderScrollBar(sw->sBarVert.get(), wnd, R, -1, -1);
  ASSERT_TRUE(pressed && hot);
  ASSERT_GT(test::Differing(pressed.get(), hot.get()), 0);
  EXPECT_EQ(test::Differing(OnScreen(R).get(), pressed.get()), 0);
  SendMessageW(wnd, WM_LBUTTONUP, 0, Client(up));
}

int g_barAnswer;  // 0: the call fails; 1: the bar is available; 2: unavailable

BOOL WINAPI FakeScrollBarInfo(HWND, LONG, PSCROLLBARINFO info) {
  if (g_barAnswer == 0) return FALSE;
  info->rgstate[0] = DWORD(g_barAnswer == 1 ? 0 : STATE_SYSTEM_UNAVAILABLE);
  return TRUE;
}

// Whether a bar is active comes from the system's answer through the function found at start-up;
// without that function, from the window's style.
TEST_F(ScrollTrack, ABarIsActiveAsTheLookedUpFunctionSaysOrElseAsTheStyleSays) {
  const TGetScrollBarInfo fake = &FakeScrollBarInfo;
  const TGetScrollBarInfo saved = Ac_GetScrollBarInfo;
  const struct Restore {
    TGetScrollBarInfo was;
    ~Restore() { Ac_GetScrollBarInfo = was; }
  } restore{saved};
  struct Case {
    const char* name;
    TGetScrollBarInfo function;
    int answer;
    bool vertical, horizontal;  // the window has WS_VSCROLL and no WS_HSCROLL
  };
  const Case cases[] = {
      {"no function: the style", nullptr, 0, true, false},
      {"the call fails", fake, 0, false, false},
      {"available", fake, 1, true, true},
      {"unavailable", fake, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ac_GetScrollBarInfo = c.function;
    g_barAnswer = c.answer;
    EXPECT_EQ(Ac_IsScrollbarActive(sw->sBarVert.get()), c.vertical);
    EXPECT_EQ(Ac_IsScrollbarActive(sw->sBarHorz.get()), c.horizontal);
  }
}

// A class-library control with a vertical bar under a class name of the test's choosing; counts
// the releases that reach it.
class TNamedScroller : public classlib::TWinControl {
 public:
  TNamedScroller(classlib::TComponent* AOwner, std::wstring Name) : TWinControl(AOwner), name_(std::move(Name)) {}
  std::wstring ClassName() const override { return name_; }
  int releases = 0;

 protected:
  void CreateParams(classlib::TCreateParams& Params) override {
    TWinControl::CreateParams(Params);
    Params.Style |= WS_VSCROLL | WS_BORDER;
  }
  void WndProc(classlib::TMessage& m) override {
    if (m.Msg == WM_LBUTTONUP) ++releases;
    TWinControl::WndProc(m);
  }

 private:
  std::wstring name_;
};

TEST(ScrollRelease, ImageViewersOfOneVendorDoNotSeeTheReleaseOfAPressOnTheBar) {
  struct Case {
    const wchar_t* cls;
    bool pressOnArrow;
    int releases;
  };
  const Case cases[] = {
      {L"TImageEnView", true, 0}, {L"TImageEnVect", true, 0},  {L"TImageEnViewer", true, 1},
      {L"TPictureView", true, 1}, {L"TImageEnView", false, 1},
  };
  test::Owned<TsSkinManager> manager = test::ManagerWithOurSkin();
  test::Owned<classlib::TForm> form{new classlib::TForm(nullptr)};
  form->SetBounds(0, 0, 300, 400);
  form->Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::string(c.cls, c.cls + wcslen(c.cls))
                                      << (c.pressOnArrow ? ", after a press on the arrow" : ", without a press"));
    auto* control = new TNamedScroller(form.get(), c.cls);
    control->SetParent(form.get());
    control->SetBounds(10, 10, 150, 250);
    const HWND wnd = control->Handle();
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(wnd, SB_VERT, &si, FALSE);
    TsCommonData data(control, true);
    data.SetSkinManager(manager.get());
    auto sw = TacMainWnd::Create<TacScrollWnd>(wnd, &data, manager.get(), "EDIT", true);
    TRect bar;  // screen coordinates
    AC_GetVScrollRect(sw.get(), wnd, bar);
    ASSERT_GT(bar.Bottom - bar.Top, 100);
    if (c.pressOnArrow) {
      const POINT up{(bar.Left + bar.Right) / 2, bar.Top + GetScrollMetric(sw->sBarVert.get(), 0, false) / 2};
      SendMessageW(wnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(up.x, up.y));
      ASSERT_NE(ScrollState().CurPortion, -1) << "the arrow is pressed";
    }
    control->releases = 0;
    SendMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    EXPECT_EQ(control->releases, c.releases);
    sw.reset();
    delete control;
    ScrollState() = {};
  }
}

}  // namespace
}  // namespace skin
