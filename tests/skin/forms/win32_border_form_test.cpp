// A skinned form with the manager's extended borders: the border window's styles, its place and
// region against the form's own client area, following moves and sizes, going with minimise and
// hide and coming back, its hit zones (user title buttons too) and cursors, the click through the
// shadow, the border double-click, and no region left behind. Layered alpha never shows on an Xvfb
// screen: the window's state is tested.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "classlib/ScopeExit.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMaskData.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acAnimForms.h"
#include "skin/forms/acBorderWnd.h"
#include "skin/forms/acDwmWin32.h"
#include "skin/forms/acMinAnim.h"
#include "skin/forms/acMoveAnim.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/sBitmapOverloads.h"
#include "tests/skin/controls/GdiCount.h"
#include "tests/skin/forms/FakeComposition.h"
#include "tests/skin/forms/MoveLoopSteps.h"
#include "tests/skin/forms/SkinnedForm.h"
#include "tests/skin/windows/PrintedPixels.h"
#include "tests/skin/windows/WindowsFixture.h"
#include "tests/support/ModalWatchdog.h"
#include "tests/support/MoveCursor.h"
#include "tests/support/OpenMenuReader.h"

namespace skin {
namespace {

using namespace classlib;
using test::FakeComposition;
using test::LiveGdiObjects;
using test::ManagerWithOurSkin;
using test::Owned;
using testsupport::InputUntil;

void Pump() {
  MSG msg;
  for (int i = 0; i < 10; ++i)
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
}

RECT WindowRectOf(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

LPARAM ScreenPos(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Puts the mouse pointer at (x, y) and waits (at most a second) until the system reports it there.
bool MoveCursorTo(int x, int y) {
  if (!SetCursorPos(x, y)) return false;
  for (int i = 0; i < 100; ++i) {
    POINT p{};
    GetCursorPos(&p);
    if (p.x == x && p.y == y) return true;
    Sleep(10);
  }
  return false;
}

// The region of a window, in its own coordinates; asks whether it holds a point.
struct WindowRegion {
  HRGN h = CreateRectRgn(0, 0, 0, 0);
  int type = ERROR;
  explicit WindowRegion(HWND w) { type = GetWindowRgn(w, h); }
  ~WindowRegion() { DeleteObject(h); }
  bool Has(int x, int y) const { return type == ERROR || PtInRegion(h, x, y) != FALSE; }
};

class BorderFormTest : public ::testing::Test {
 protected:
  Owned<TsSkinManager> manager = ManagerWithOurSkin();
  Owned<TForm> form;
  TsSkinProvider* provider = nullptr;

  void SetUp() override {
    manager->SetExtendedBorders(true);
    ASSERT_TRUE(manager->ExtendedBorders());
    provider = test::MakeSkinnedForm(form, manager.get(), L"Bordered", TRect{120, 100, 440, 320});
    // A pointer resting on the shadow would cut holes of its own into the region.
    MoveCursorTo(0, 0);
    form->Show();
    Pump();
  }
  void TearDown() override { classlib::Free(provider); }

  HWND H() const { return form->Handle(); }
  // A main menu of two items, "File" and "Help", on the form's menu line.
  void GiveTheFormAMenu() {
    auto* main = classlib::Create<TMainMenu>(form.get());
    for (const wchar_t* caption : {L"&File", L"&Help"}) {
      auto* item = new TMenuItem(nullptr);
      item->SetCaption(caption);
      main->Items()->Add(item);
    }
    form->SetMenu(main);
  }
  TacBorderWnd* Border() const { return dynamic_cast<TacBorderWnd*>(provider->BorderForm.get()); }
  HWND BorderHandle() const { return Border() != nullptr ? Border()->Handle() : nullptr; }
  TRect Shadow() const { return manager->Records().FormShadowSize; }
  // The form's client area in screen coordinates.
  RECT ClientOnScreen() const {
    RECT c{};
    GetClientRect(H(), &c);
    MapWindowPoints(H(), nullptr, reinterpret_cast<POINT*>(&c), 2);
    return c;
  }
  // The border window's region holds the frame around the form's client area and not the area.
  void ExpectHoleOverClientArea() {
    const HWND b = BorderHandle();
    ASSERT_NE(b, nullptr);
    const RECT br = WindowRectOf(b);
    const RECT c = ClientOnScreen();
    const WindowRegion rgn(b);
    ASSERT_NE(rgn.type, ERROR);
    const int l = c.left - br.left, t = c.top - br.top, r = c.right - br.left, bt = c.bottom - br.top;
    EXPECT_FALSE(rgn.Has(l, t));
    EXPECT_FALSE(rgn.Has(r - 1, bt - 1));
    EXPECT_FALSE(rgn.Has((l + r) / 2, (t + bt) / 2));
    EXPECT_TRUE(rgn.Has(l - 1, t));
    EXPECT_TRUE(rgn.Has(l, t - 1));
    EXPECT_TRUE(rgn.Has(r, bt - 1));
    EXPECT_TRUE(rgn.Has(r - 1, bt));
  }
};

TEST_F(BorderFormTest, BorderWindowHasExactStylesAndLiesAroundTheForm) {
  ASSERT_NE(Border(), nullptr);
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(GetWindowLongPtrW(b, GWL_EXSTYLE), LONG_PTR{WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW});
  EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrW(b, GWLP_HWNDPARENT)), H());
  TWinControl* control = FindControl(b);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->Tag(), -98);
  EXPECT_TRUE(IsWindowVisible(b));
  // Larger than the form by the shadow on every side at least.
  const RECT br = WindowRectOf(b), fr = WindowRectOf(H());
  const TRect s = Shadow();
  EXPECT_GT(s.Left, 0);
  EXPECT_LE(br.left + s.Left, fr.left + 1);
  EXPECT_LE(br.top + s.Top, fr.top + 1);
  EXPECT_GE(br.right - s.Right, fr.right - 1);
  EXPECT_GE(br.bottom - s.Bottom, fr.bottom - 1);
  ExpectHoleOverClientArea();
}

TEST_F(BorderFormTest, FollowsMovesAndSizes) {
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  const RECT before = WindowRectOf(b);
  form->SetBounds(160, 130, 360, 260);
  Pump();
  ASSERT_EQ(BorderHandle(), b);
  const RECT after = WindowRectOf(b);
  EXPECT_EQ(after.left - before.left, 40);
  EXPECT_EQ(after.top - before.top, 30);
  EXPECT_EQ((after.right - after.left) - (before.right - before.left), 40);
  EXPECT_EQ((after.bottom - after.top) - (before.bottom - before.top), 40);
  ExpectHoleOverClientArea();
}

// The window a z-order change of the border window asks to go behind. Wine keeps an owned pop-up
// above its owner whatever is asked, so the request is what can be seen.
struct InsertAfterSpy {
  static inline WNDPROC old = nullptr;
  static inline HWND asked = nullptr;
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_WINDOWPOSCHANGING) {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
      if ((pos->flags & SWP_NOZORDER) == 0) asked = pos->hwndInsertAfter;
    }
    return CallWindowProcW(old, w, msg, wp, lp);
  }
};

// An update while the form's size changes redraws the border window right behind the form, even
// from in front of it; never in front of the form.
TEST_F(BorderFormTest, AnUpdateDuringASizeChangeAsksForTheBorderWindowRightBehindTheForm) {
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  InsertAfterSpy::asked = nullptr;
  InsertAfterSpy::old =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(b, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&InsertAfterSpy::Proc)));
  provider->SetFormState(kFormBorderUpdating, true);
  Border()->UpdateExBordersPos(true, 255);
  provider->SetFormState(kFormBorderUpdating, false);
  SetWindowLongPtrW(b, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(InsertAfterSpy::old));
  EXPECT_EQ(InsertAfterSpy::asked, H()) << "the border window " << b;
}

// The form's region as its first size message has been handled.
struct SizeRegionSpy {
  static inline WNDPROC old = nullptr;
  static inline int seen = 0;
  static inline RECT box{};
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    const LRESULT result = CallWindowProcW(old, w, msg, wp, lp);
    if (msg == WM_SIZE && seen++ == 0) {
      HRGN rgn = CreateRectRgn(0, 0, 0, 0);
      if (GetWindowRgn(w, rgn) != ERROR) GetRgnBox(rgn, &box);
      DeleteObject(rgn);
    }
    return result;
  }
};

// A resize cuts the form's region to the new size while the size message is handled, around the
// client area inside the system's border: not only at a later frame paint.
TEST_F(BorderFormTest, AResizeCutsTheFormsRegionWhileItsSizeMessageIsHandled) {
  SizeRegionSpy::seen = 0;
  SizeRegionSpy::box = RECT{};
  SizeRegionSpy::old =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(H(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SizeRegionSpy::Proc)));
  SetWindowPos(H(), nullptr, 0, 0, 380, 260, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowLongPtrW(H(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SizeRegionSpy::old));
  ASSERT_GE(SizeRegionSpy::seen, 1);
  const RECT& b = SizeRegionSpy::box;
  const int side = b.left;
  EXPECT_EQ(b.right, 380 - side) << b.left << "," << b.top << "," << b.right << "," << b.bottom;
  EXPECT_EQ(b.bottom, 260 - side);
  EXPECT_GT(b.top, side);
  Pump();
  ExpectHoleOverClientArea();
}

TEST_F(BorderFormTest, GoesWithMinimiseAndHideAndComesBack) {
  ASSERT_NE(BorderHandle(), nullptr);
  SendMessageW(H(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Pump();
  ASSERT_NE(Border(), nullptr);
  EXPECT_FALSE(Border()->HasWindow());
  SendMessageW(H(), WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
  ASSERT_NE(BorderHandle(), nullptr);
  EXPECT_TRUE(IsWindowVisible(BorderHandle()));
  ExpectHoleOverClientArea();

  form->Hide();
  Pump();
  EXPECT_TRUE(BorderHandle() == nullptr || !IsWindowVisible(BorderHandle()));
  form->Show();
  Pump();
  ASSERT_NE(BorderHandle(), nullptr);
  EXPECT_TRUE(IsWindowVisible(BorderHandle()));
  ExpectHoleOverClientArea();
}

TEST_F(BorderFormTest, HitZonesOfTheFrame) {
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  const RECT br = WindowRectOf(b);
  const TRect s = Shadow();
  const int midX = (br.left + br.right) / 2;
  const TacBorderWnd& w = *Border();
  EXPECT_EQ(w.Ex_WMNCHitTest(ScreenPos(midX, br.top + s.Top + 2)), HTTOP);
  EXPECT_EQ(w.Ex_WMNCHitTest(ScreenPos(midX, br.top + s.Top + 12)), HTCAPTION);
  EXPECT_EQ(w.Ex_WMNCHitTest(ScreenPos(br.left + s.Left + 1, (br.top + br.bottom) / 2)), HTLEFT);
  EXPECT_EQ(w.Ex_WMNCHitTest(ScreenPos(br.right - s.Right - 1, br.bottom - s.Bottom - 1)), HTBOTTOMRIGHT);
  const TRect close = provider->ButtonClose.Rect;
  ASSERT_GT(close.Right, close.Left);
  EXPECT_EQ(
      w.Ex_WMNCHitTest(ScreenPos(br.left + (close.Left + close.Right) / 2, br.top + (close.Top + close.Bottom) / 2)),
      HTCLOSE);
  // The window asks through its own hit test: the frame answers HTOBJECT, the shadow does not.
  EXPECT_EQ(SendMessageW(b, WM_NCHITTEST, 0, ScreenPos(midX, br.top + s.Top + 12)), HTOBJECT);
  EXPECT_NE(SendMessageW(b, WM_NCHITTEST, 0, ScreenPos(midX, br.top + 1)), HTOBJECT);
  // A disabled form answers nothing.
  EnableWindow(H(), FALSE);
  EXPECT_EQ(w.Ex_WMNCHitTest(ScreenPos(midX, br.top + s.Top + 12)), -1);
  EnableWindow(H(), TRUE);
  // The form's own answer comes first where it gives one.
  const LPARAM title = ScreenPos(midX, br.top + s.Top + 12);
  provider->OnExtHitTest = [title](TMessage& m) {
    if (m.Msg == WM_NCHITTEST && m.LParam == title) m.Result = HTHELP;
  };
  EXPECT_EQ(w.Ex_WMNCHitTest(title), HTHELP);
  EXPECT_EQ(w.Ex_WMNCHitTest(ScreenPos(midX, br.top + s.Top + 2)), HTTOP);
  provider->OnExtHitTest = nullptr;
}

// Where the form's two skinned scroll bars meet, the square between them sizes the form as the
// grip does, also without a grip: the point right of and below the grip's place answers
// HTBOTTOMRIGHT while both bars show, and nothing once they are gone.
TEST_F(BorderFormTest, CornerBetweenTheScrollBarsSizesTheForm) {
  ASSERT_EQ(provider->GripMode(), gmNone);
  form->SetAutoScroll(true);
  AttachFormScrollHandler(provider);
  ASSERT_NE(provider->ListSW, nullptr);
  const auto showBars = [&](BOOL show) {
    ShowScrollBar(H(), SB_BOTH, show);
    SetWindowPos(H(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    Pump();
  };
  showBars(TRUE);
  ASSERT_TRUE(provider->ListSW->sBarHorz->fScrollVisible && provider->ListSW->sBarVert->fScrollVisible);
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  const RECT br = WindowRectOf(b);
  const int grip = manager->Records().ConstData.GripRightBottom;
  ASSERT_TRUE(manager->IsValidImgIndex(grip));
  const TPoint g = provider->RBGripPoint(grip);
  // The corner lies below the client area's bottom right, as wide and high as the bars are thick.
  const RECT c = ClientOnScreen();
  const int x = std::max<int>(c.right, br.left + g.X + 1), y = std::max<int>(c.bottom, br.top + g.Y + 1);
  ASSERT_LT(x, c.right + GetSystemMetrics(SM_CXVSCROLL));
  ASSERT_LT(y, c.bottom + GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_EQ(Border()->Ex_WMNCHitTest(ScreenPos(x, y)), HTBOTTOMRIGHT);
  EXPECT_NE(Border()->Ex_WMNCHitTest(ScreenPos(c.right - 2, y)), HTBOTTOMRIGHT)
      << "on the horizontal bar, left of the corner";
  showBars(FALSE);
  ASSERT_FALSE(provider->ListSW->sBarHorz->fScrollVisible);
  EXPECT_NE(Border()->Ex_WMNCHitTest(ScreenPos(x, y)), HTBOTTOMRIGHT);
}

TEST_F(BorderFormTest, TheFormsBarsLieOverTheBorderWindowsPictureAtTheFormsPlace) {
  form->SetAutoScroll(true);
  AttachFormScrollHandler(provider);
  ASSERT_NE(provider->ListSW, nullptr);
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  const RECT br = WindowRectOf(b), fr = WindowRectOf(H());
  // What the form says of its background: the client area at its place in the border window's
  // picture.
  TacBGInfo told;
  GetBGInfo(told, H(), false);
  const RECT c = ClientOnScreen();
  ASSERT_EQ(told.Offset, (TPoint{c.left - br.left, c.top - br.top}));
  // The bars are laid out in window coordinates: their ground starts at the window's place there.
  TacBGInfo ground;
  provider->ListSW->BarGround(ground);
  EXPECT_EQ(ground.BgType, told.BgType);
  EXPECT_EQ(ground.Offset, (TPoint{fr.left - br.left, fr.top - br.top}));
}

TEST_F(BorderFormTest, TitleButtonsActThroughTheBorderWindow) {
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  auto centre = [&](const TRect& r) {
    const RECT br = WindowRectOf(BorderHandle());
    return ScreenPos(br.left + (r.Left + r.Right) / 2, br.top + (r.Top + r.Bottom) / 2);
  };
  auto click = [&](LPARAM at) {
    const HWND w = BorderHandle();
    SendMessageW(w, WM_NCMOUSEMOVE, HTOBJECT, at);
    SendMessageW(w, WM_NCLBUTTONDOWN, HTOBJECT, at);
    SendMessageW(w, WM_NCLBUTTONUP, HTOBJECT, at);
    Pump();
  };
  const LPARAM min = centre(provider->ButtonMin.Rect);
  ASSERT_EQ(Border()->Ex_WMNCHitTest(min), HTMINBUTTON);
  click(min);
  EXPECT_TRUE(IsIconic(H()));
  SendMessageW(H(), WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
  ASSERT_FALSE(IsIconic(H()));
  ASSERT_NE(BorderHandle(), nullptr);
  const LPARAM close = centre(provider->ButtonClose.Rect);
  ASSERT_EQ(Border()->Ex_WMNCHitTest(close), HTCLOSE);
  click(close);
  EXPECT_FALSE(IsWindowVisible(H()));
}

// A press on a title button of the border window, the pointer dragged off onto the desktop and let
// go there: the leave ends the press, as it does on the form's own frame. The button is normal
// again, shows hot when hovered, and a release over it later runs nothing. Real pointer input: the
// system must be asked to tell of the leave.
TEST_F(BorderFormTest, APressDraggedOffTheBorderWindowEndsWhenThePointerLeaves) {
  SetForegroundWindow(H());
  const POINT away{5, 5};
  const auto park = classlib::TScopeExit([&] {
    testsupport::SendMouseInput(away, 0);
    testsupport::MoveCursor(away.x, away.y);
  });
  const struct {
    int code;
    TsCaptionButton* button;
  } buttons[] = {{HTMINBUTTON, &provider->ButtonMin}, {HTCLOSE, &provider->ButtonClose}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.code);
    const RECT br = WindowRectOf(BorderHandle());
    const TRect& r = b.button->Rect;
    const POINT at{br.left + (r.Left + r.Right) / 2, br.top + (r.Top + r.Bottom) / 2};
    ASSERT_EQ(Border()->Ex_WMNCHitTest(ScreenPos(at.x, at.y)), b.code);
    const auto seen = [&] {
      POINT cursor{};
      GetCursorPos(&cursor);
      return "pointer at (" + std::to_string(cursor.x) + ", " + std::to_string(cursor.y) + "), CurrentHT " +
             std::to_string(provider->CurrentHT) + ", PressedHT " + std::to_string(provider->PressedHT) +
             (bPressed ? ", pressed" : ", not pressed") + ", the button's state " + std::to_string(b.button->State);
    };
    ASSERT_TRUE(InputUntil(at, 0, [&] { return provider->CurrentHT == b.code && b.button->State == 1; })) << seen();
    ASSERT_TRUE(InputUntil(at, MOUSEEVENTF_LEFTDOWN, [&] { return bPressed && b.button->State == 2; })) << seen();
    EXPECT_TRUE(InputUntil(away, 0, [&] { return !bPressed && provider->CurrentHT == 0 && b.button->State == 0; }))
        << "the leave ends the press: " << seen();
    InputUntil(away, MOUSEEVENTF_LEFTUP, [] { return GetAsyncKeyState(VK_LBUTTON) >= 0; });
    EXPECT_TRUE(InputUntil(at, 0, [&] { return provider->CurrentHT == b.code && b.button->State == 1; }))
        << "hovered again the button shows hot: " << seen();
    // A release over the button with no press of its own acts on nothing.
    SendMessageW(BorderHandle(), WM_NCLBUTTONUP, HTOBJECT, ScreenPos(at.x, at.y));
    Pump();
    EXPECT_FALSE(IsIconic(H()));
    ASSERT_TRUE(IsWindowVisible(H()));
    InputUntil(away, 0, [&] { return provider->CurrentHT == 0; });
  }
}

// User title buttons stand left of the system's; each answers 1000 + its index among all user
// buttons, hidden ones included, and is hot and clicked through the border window like the others.
TEST_F(BorderFormTest, UserTitleButtonsAnswerTheirOwnCodesThroughTheBorderWindow) {
  auto* first = static_cast<TsTitleButton*>(provider->TitleButtons()->Add());
  auto* hidden = static_cast<TsTitleButton*>(provider->TitleButtons()->Add());
  auto* third = static_cast<TsTitleButton*>(provider->TitleButtons()->Add());
  hidden->SetVisible(false);
  struct Event {
    std::string kind;
    TObject* sender;
    TMouseButton button;
    int x, y;
    bool operator==(const Event&) const = default;
  };
  std::vector<Event> events;
  third->OnMouseDown = [&](TObject* Sender, TMouseButton Button, TShiftState, int X, int Y) {
    events.push_back({"down", Sender, Button, X, Y});
  };
  third->OnMouseUp = [&](TObject* Sender, TMouseButton Button, TShiftState, int X, int Y) {
    events.push_back({"up", Sender, Button, X, Y});
  };
  third->SetHint(L"Third button");
  provider->LoadInit();
  provider->SkinData()->BGChanged = true;
  provider->PaintAll();
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  const RECT br = WindowRectOf(b);
  auto centre = [&](const TRect& r) {
    return ScreenPos(br.left + (r.Left + r.Right) / 2, br.top + (r.Top + r.Bottom) / 2);
  };
  ASSERT_GT(first->BtnData.Rect.Right, first->BtnData.Rect.Left);
  ASSERT_GT(third->BtnData.Rect.Right, third->BtnData.Rect.Left);
  ASSERT_LE(first->BtnData.Rect.Right, provider->ButtonMin.Rect.Left);
  const TacBorderWnd& w = *Border();
  EXPECT_EQ(w.Ex_WMNCHitTest(centre(first->BtnData.Rect)), 1000);
  EXPECT_EQ(w.Ex_WMNCHitTest(centre(third->BtnData.Rect)), 1002);
  // A disabled button is part of the title.
  first->SetEnabled(false);
  EXPECT_EQ(w.Ex_WMNCHitTest(centre(first->BtnData.Rect)), HTCAPTION);
  first->SetEnabled(true);

  // Hot while the mouse is on it, cold once it is on the title.
  const LPARAM on = centre(third->BtnData.Rect);
  // The title left of the buttons, which take the middle of this narrow form.
  const LPARAM title =
      ScreenPos(br.left + std::min(first->BtnData.Rect.Left, third->BtnData.Rect.Left) - 8, br.top + Shadow().Top + 12);
  ASSERT_EQ(w.Ex_WMNCHitTest(title), HTCAPTION);
  EXPECT_EQ(SendMessageW(b, WM_NCMOUSEMOVE, HTOBJECT, on), 1002);
  EXPECT_EQ(third->BtnData.State, 1);
  EXPECT_EQ(first->BtnData.State, 0);
  // A hot user button shows its hint, topmost and not active; the hint goes with the hot state.
  ASSERT_NE(third->HintWnd, nullptr);
  const HWND hint = third->HintWnd->Handle();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(IsWindowVisible(hint));
  EXPECT_NE(GetWindowLongPtrW(hint, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_NE(GetForegroundWindow(), hint);
  EXPECT_EQ(SendMessageW(b, WM_NCMOUSEMOVE, HTOBJECT, title), HTCAPTION);
  EXPECT_EQ(third->BtnData.State, 0);
  EXPECT_EQ(third->HintWnd, nullptr);
  EXPECT_FALSE(IsWindow(hint));
  SendMessageW(b, WM_NCMOUSEMOVE, HTOBJECT, centre(first->BtnData.Rect));
  EXPECT_EQ(first->HintWnd, nullptr) << "a button without a hint shows none";
  // Pressed and released on it: the button's own events, with the button as sender.
  SendMessageW(b, WM_NCMOUSEMOVE, HTOBJECT, on);
  SendMessageW(b, WM_NCLBUTTONDOWN, HTOBJECT, on);
  SendMessageW(b, WM_NCLBUTTONUP, HTOBJECT, on);
  Pump();
  const int x = static_cast<short>(LOWORD(on)), y = static_cast<short>(HIWORD(on));
  const std::vector<Event> expected{{"down", third, mbLeft, x, y}, {"up", third, mbLeft, x, y}};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(third->HintWnd, nullptr) << "a pressed button shows no hint";
  EXPECT_TRUE(IsWindowVisible(H()));
  provider->KillAnimations();
}

// The cursor over the frame follows the zone under the pointer; the shadow, the client area and
// the title buttons leave it to the window below or the system.
TEST_F(BorderFormTest, CursorFollowsTheFrameZoneUnderThePointer) {
  auto* user = static_cast<TsTitleButton*>(provider->TitleButtons()->Add());
  provider->LoadInit();
  provider->SkinData()->BGChanged = true;
  provider->PaintAll();
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  const RECT br = WindowRectOf(b);
  const int w = br.right - br.left, h = br.bottom - br.top;
  const TRect s = Shadow();
  const TRect close = provider->ButtonClose.Rect, mine = user->BtnData.Rect;
  ASSERT_GT(mine.Right, mine.Left);
  struct Case {
    const char* zone;
    int x, y;               // border-window coordinates
    const wchar_t* cursor;  // nullptr: none set
  };
  const Case cases[] = {
      {"title", w / 2, s.Top + 12, IDC_ARROW},
      {"top", w / 2, s.Top + 2, IDC_SIZENS},
      {"bottom", w / 2, h - s.Bottom - 1, IDC_SIZENS},
      {"left", s.Left + 1, h / 2, IDC_SIZEWE},
      {"right", w - s.Right - 1, h / 2, IDC_SIZEWE},
      {"top left", s.Left + 1, s.Top + 1, IDC_SIZENWSE},
      {"bottom right", w - s.Right - 1, h - s.Bottom - 1, IDC_SIZENWSE},
      {"top right", w - s.Right - 1, s.Top + 1, IDC_SIZENESW},
      {"bottom left", s.Left + 1, h - s.Bottom - 1, IDC_SIZENESW},
      {"shadow", 1, h / 2, nullptr},
      {"close button", (close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2, nullptr},
      {"user button", (mine.Left + mine.Right) / 2, (mine.Top + mine.Bottom) / 2, nullptr},
      {"client area", w / 2, h / 2, nullptr},
  };
  // Back in the corner on every way out: a pointer left on the frame would lie over the windows of
  // the tests that follow.
  const auto park = classlib::TScopeExit([] { testsupport::MoveCursor(0, 0); });
  const HCURSOR untouched = LoadCursorW(nullptr, IDC_WAIT);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    ASSERT_TRUE(testsupport::MoveCursorQuietly(br.left + c.x, br.top + c.y));
    SetCursor(untouched);
    EXPECT_EQ(Border()->Ex_WMSetCursor(), c.cursor != nullptr);
    EXPECT_EQ(GetCursor(), c.cursor != nullptr ? LoadCursorW(nullptr, c.cursor) : untouched);
  }
  // The window's own answer: handled over the frame.
  ASSERT_TRUE(testsupport::MoveCursorQuietly(br.left + w / 2, br.top + s.Top + 2));
  EXPECT_EQ(SendMessageW(b, WM_SETCURSOR, WPARAM(b), MAKELPARAM(HTOBJECT, WM_MOUSEMOVE)), TRUE);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZENS));
}

TEST_F(BorderFormTest, DoubleClickOnTheTitleMaximisesToTheInnerRegion) {
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  const RECT br = WindowRectOf(b);
  const TRect s = Shadow();
  const LPARAM title = ScreenPos((br.left + br.right) / 2, br.top + s.Top + 12);
  ASSERT_EQ(Border()->Ex_WMNCHitTest(title), HTCAPTION);
  SendMessageW(b, WM_NCLBUTTONDBLCLK, HTOBJECT, title);
  Pump();
  ASSERT_TRUE(IsZoomed(H()));
  ASSERT_NE(BorderHandle(), nullptr);
  const RECT zr = WindowRectOf(BorderHandle());
  const int w = zr.right - zr.left, h = zr.bottom - zr.top;
  // Shadow, system frame and the skin's wider frame cut off on three sides, 4 pixels below the
  // shadow at the top; the client area is the hole.
  const int side = GetSystemMetrics(SM_CXFRAME) + DiffBorder(provider->BorderForm.get());
  const WindowRegion rgn(BorderHandle());
  ASSERT_NE(rgn.type, ERROR);
  EXPECT_FALSE(rgn.Has(s.Left + side - 1, s.Top + 5));
  EXPECT_TRUE(rgn.Has(s.Left + side, s.Top + 5));
  EXPECT_FALSE(rgn.Has(w / 2, s.Top + 3));
  EXPECT_TRUE(rgn.Has(w / 2, s.Top + 4));
  EXPECT_FALSE(rgn.Has(w - s.Right - side, s.Top + 5));
  EXPECT_TRUE(rgn.Has(w - s.Right - side - 1, s.Top + 5));
  EXPECT_FALSE(rgn.Has(w / 2, h - s.Bottom - side));
  {
    // The client area is the hole; its sides meet the cut-off frame.
    const RECT c = ClientOnScreen();
    EXPECT_FALSE(rgn.Has((c.left + c.right) / 2 - zr.left, (c.top + c.bottom) / 2 - zr.top));
    EXPECT_FALSE(rgn.Has(c.left - zr.left, c.top - zr.top));
    EXPECT_TRUE(rgn.Has(c.left - zr.left, c.top - zr.top - 1));
  }
  // No point of a maximised frame counts as shadow.
  TMessage m{WM_NCHITTEST, 0, ScreenPos(zr.left + 1, zr.top + 1), 0};
  EXPECT_FALSE(Border()->MouseAboveTheShadow(m));
}

TEST_F(BorderFormTest, ClickOnTheShadowPassesThroughOnceAndLeavesNoRegionBehind) {
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  const RECT br = WindowRectOf(b);
  const int y = (br.bottom - br.top) / 2;
  {
    const WindowRegion rgn(b);
    EXPECT_TRUE(rgn.Has(1, y));
  }
  const int regions = LiveGdiObjects(OBJ_REGION);
  for (int i = 0; i < 5; ++i) {
    SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, y));
    const WindowRegion holed(b);
    EXPECT_FALSE(holed.Has(1, y));
    EXPECT_TRUE(holed.Has(2, y));
    EXPECT_TRUE(Border()->ResetRgn);
    // The next mouse test over the window gives the whole region back.
    SendMessageW(b, WM_NCHITTEST, 0, ScreenPos(br.left + 1, br.top + y));
    const WindowRegion back(b);
    EXPECT_TRUE(back.Has(1, y));
    EXPECT_FALSE(Border()->ResetRgn);
  }
  // The mouse entering the form closes the hole too.
  SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, y));
  ASSERT_TRUE(Border()->ResetRgn);
  form->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_FALSE(Border()->ResetRgn);
  EXPECT_TRUE(WindowRegion(b).Has(1, y));
  EXPECT_EQ(LiveGdiObjects(OBJ_REGION), regions);
}

TEST_F(BorderFormTest, DoubleClickOnTheRightBorderStretchesToTheWorkAreaAndBack) {
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int left = form->Left(), width = form->Width();
  const int db = DiffBorder(provider->BorderForm.get());
  const RECT br = WindowRectOf(b);
  const TRect s = Shadow();
  const LPARAM right = ScreenPos(br.right - s.Right - 1, (br.top + br.bottom) / 2);
  ASSERT_EQ(Border()->Ex_WMNCHitTest(right), HTRIGHT);
  SendMessageW(b, WM_NCLBUTTONDBLCLK, HTOBJECT, right);
  Pump();
  EXPECT_EQ(form->Left(), work.left + db);
  EXPECT_EQ(form->Width(), work.right - work.left - 2 * db);
  EXPECT_NE(provider->FormState() & kFormStretchedH, 0u);
  const RECT br2 = WindowRectOf(BorderHandle());
  SendMessageW(BorderHandle(), WM_NCLBUTTONDBLCLK, HTOBJECT,
               ScreenPos(br2.right - s.Right - 1, (br2.top + br2.bottom) / 2));
  Pump();
  EXPECT_EQ(form->Left(), left);
  EXPECT_EQ(form->Width(), width);
  EXPECT_EQ(provider->FormState() & kFormStretchedH, 0u);
}

// Pictures pushed through UpdateLayeredWindow: window, constant alpha and size.
struct PushRecorder {
  struct Push {
    HWND wnd;
    int alpha, width, height;
  };
  static inline std::vector<Push> pushes;
  static BOOL WINAPI Record(HWND wnd, HDC dst, POINT* pos, SIZE* size, HDC src, POINT* srcPos, COLORREF key,
                            BLENDFUNCTION* blend, DWORD flags) {
    pushes.push_back({wnd, blend->SourceConstantAlpha, size->cx, size->cy});
    return UpdateLayeredWindow(wnd, dst, pos, size, src, srcPos, key, blend, flags);
  }
  PushRecorder() {
    pushes.clear();
    SetUpdateLayeredWindow(&Record);
  }
  ~PushRecorder() { SetUpdateLayeredWindow(nullptr); }
};

TEST_F(BorderFormTest, ResizePushesTheRenderedFrameAtItsNewSize) {
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  const RECT before = WindowRectOf(b);
  PushRecorder recorder;
  form->SetBounds(form->Left(), form->Top(), 300, 250);
  Pump();
  ASSERT_FALSE(recorder.pushes.empty());
  const PushRecorder::Push& last = recorder.pushes.back();
  EXPECT_EQ(last.wnd, b);
  EXPECT_EQ(last.alpha, 255);
  // The picture grows and shrinks with the form: 20 narrower, 30 higher.
  EXPECT_EQ(last.width, before.right - before.left - 20);
  EXPECT_EQ(last.height, before.bottom - before.top + 30);
  const classlib::TBitmap* cache = provider->SkinData()->CacheBmp();
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(last.width, cache->Width());
  EXPECT_EQ(last.height, cache->Height());
  const RECT after = WindowRectOf(b);
  EXPECT_EQ(after.right - after.left, last.width);
  EXPECT_EQ(after.bottom - after.top, last.height);
}

TEST_F(BorderFormTest, ActivationAndCaptionChangesPushANewPictureToTheBorderWindow) {
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  const struct {
    const char* name;
    std::function<void()> change;
    bool active;
  } steps[] = {
      {"deactivated", [&] { SendMessageW(H(), WM_NCACTIVATE, FALSE, 0); }, false},
      {"activated", [&] { SendMessageW(H(), WM_NCACTIVATE, TRUE, 0); }, true},
      {"caption", [&] { form->SetCaption(L"Renamed"); }, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    PushRecorder recorder;
    step.change();
    Pump();
    int toBorder = 0;
    for (const PushRecorder::Push& p : recorder.pushes) toBorder += p.wnd == b ? 1 : 0;
    EXPECT_GE(toBorder, 1);
    EXPECT_EQ(provider->FormActive, step.active);
    EXPECT_FALSE(provider->SkinData()->BGChanged) << "the picture pushed is the one rendered for the change";
  }
}

// Composition reported on, with the blur service recording the regions it is given.
struct BlurRecorder {
  static inline std::vector<HRGN> regions;
  static inline int liveWhenGiven = 0;
  struct BlurBehind {
    DWORD flags;
    BOOL enable;
    HRGN region;
    BOOL transition;
  };
  static HRESULT WINAPI Blur(HWND, const BlurBehind* b) {
    if (b->enable && b->region != nullptr) {
      regions.push_back(b->region);
      liveWhenGiven += GetObjectType(b->region) == OBJ_REGION;
    }
    return S_OK;
  }
  static void* Resolve(const char* name) {
    return std::string(name) == "DwmEnableBlurBehindWindow" ? reinterpret_cast<void*>(&Blur) : nullptr;
  }
  BlurRecorder() {
    regions.clear();
    liveWhenGiven = 0;
  }
  FakeComposition composition{&Resolve};
};

// Under composition the system redraws an activated window's menu bar: the border window already
// shows the frame's picture, menu line included, when the system takes the activation.
TEST_F(BorderFormTest, AComposedActivationShowsTheMenuLineInTheBorderWindowBeforeTheSystemActs) {
  GiveTheFormAMenu();
  Pump();
  FakeComposition composition;
  provider->SkinData()->BGChanged = true;
  provider->PaintAll();
  ASSERT_GT(provider->GetLinesCount(), 0);
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  PushRecorder recorder;
  struct AtOld {
    TWndMethod inner;
    HWND border;
    int pushes = -1;
    void Proc(TMessage& m) {
      if (m.Msg == WM_NCACTIVATE && pushes < 0) {
        pushes = 0;
        for (const PushRecorder::Push& p : PushRecorder::pushes) pushes += p.wnd == border ? 1 : 0;
      }
      inner(m);
    }
  } atOld{provider->OldWndProc, b};
  provider->OldWndProc = TWndMethod(&atOld, &AtOld::Proc);
  SendMessageW(H(), WM_NCACTIVATE, TRUE, 0);
  provider->OldWndProc = atOld.inner;
  EXPECT_EQ(atOld.pushes, 1) << "the picture went to the border window before the system's turn";
  EXPECT_TRUE(IsWindowVisible(b));
}

// A border window hidden meanwhile is put back around the form by the form's next paint, and an
// activation without composition gives the form's window its region again.
TEST_F(BorderFormTest, APaintBringsTheBorderWindowBackAndActivationSetsTheRegion) {
  const HWND border = provider->BorderForm->Handle();
  ASSERT_NE(border, nullptr);
  ShowWindow(border, SW_HIDE);
  ASSERT_FALSE(IsWindowVisible(border));
  SendMessageW(H(), WM_PAINT, 0, 0);
  EXPECT_TRUE(IsWindowVisible(provider->BorderForm->Handle()));

  ASSERT_FALSE(AeroIsEnabled());
  SetWindowRgn(H(), nullptr, FALSE);
  ASSERT_EQ(WindowRegion(H()).type, ERROR);
  SendMessageW(H(), WM_NCACTIVATE, TRUE, 0);
  const WindowRegion region(H());
  ASSERT_NE(region.type, ERROR) << "a region was set";
  // The region leaves out the form's system frame, which the border window's picture covers.
  EXPECT_FALSE(region.Has(0, 0));
  EXPECT_TRUE(region.Has(form->Width() / 2, form->Height() / 2));
}

TEST_F(BorderFormTest, BlurRegionGoesOnceTheBlurIsSet) {
  ASSERT_NE(Border(), nullptr);
  manager->Effects().SetAllowAeroBluring(true);
  manager->Records().SkinData.UseAeroBluring = true;
  BlurRecorder blur;
  const int regions = LiveGdiObjects(OBJ_REGION);
  for (int i = 0; i < 3; ++i) Border()->UpdateExBordersPos(true, 255);
  manager->Records().SkinData.UseAeroBluring = false;
  ASSERT_EQ(blur.regions.size(), 3u);
  EXPECT_EQ(blur.liveWhenGiven, 3);
  for (HRGN r : blur.regions) EXPECT_EQ(GetObjectType(r), 0u);
  EXPECT_EQ(LiveGdiObjects(OBJ_REGION), regions);
}

// Clicks the shadow of a modal form from inside its modal loop, then closes the form.
struct ModalProbe {
  static inline TsSkinProvider* provider = nullptr;
  static inline TForm* form = nullptr;
  static inline int regionsBefore = -1, regionsAfter = -1;
  static inline bool holeApplied = true, ran = false;
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    ran = true;
    auto* border = dynamic_cast<TacBorderWnd*>(provider->BorderForm.get());
    const HWND b = border != nullptr ? border->Handle() : nullptr;
    if (b != nullptr) {
      const RECT br = WindowRectOf(b);
      const int y = (br.bottom - br.top) / 2;
      regionsBefore = LiveGdiObjects(OBJ_REGION);
      for (int i = 0; i < 5; ++i) SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, y));
      regionsAfter = LiveGdiObjects(OBJ_REGION);
      const WindowRegion rgn(b);
      holeApplied = !rgn.Has(1, y);
    }
    form->SetModalResult(mrOk);
  }
};

TEST_F(BorderFormTest, ShadowHoleOfAModalFormIsDroppedNotLeaked) {
  form->Hide();
  Pump();
  ModalProbe::provider = provider;
  ModalProbe::form = form.get();
  {
    const testsupport::ModalWatchdog watchdog("the form was still shown modally: the probe did not close it");
    SetTimer(nullptr, 0, 50, &ModalProbe::Tick);
    form->ShowModal();
  }
  ASSERT_TRUE(ModalProbe::ran);
  EXPECT_NE(ModalProbe::regionsBefore, -1);
  EXPECT_FALSE(ModalProbe::holeApplied);
  EXPECT_EQ(ModalProbe::regionsAfter, ModalProbe::regionsBefore);
}

TEST_F(BorderFormTest, ShadowMarginsOfTheFrameComeFromTheShadowTemplate) {
  ASSERT_NE(Border(), nullptr);
  provider->SkinData()->BGChanged = true;
  provider->PaintAll();
  const TBitmap32& active = manager->Records().ShdaTemplate;
  const TBitmap32& inactive = manager->Records().ShdiTemplate;
  ASSERT_FALSE(active.Empty());
  const TBitmap32& used = provider->FormActive ? active : inactive;
  EXPECT_EQ(Border()->ShadowTemplate, &used);
  classlib::TBitmap* cache = provider->SkinData()->CacheBmp();
  const TImage32View c = cache->Image32View();
  const int w = c.Width, h = c.Height, tw = used.Width(), th = used.Height();
  // The outer corners are the template's own, pixel for pixel; the sides' outermost row is the
  // template's stretched edge, the same along the whole side.
  struct Point {
    int cx, cy, tx, ty;
  };
  const Point points[] = {{0, 0, 0, 0},
                          {3, 2, 3, 2},
                          {w - 1, 0, tw - 1, 0},
                          {0, h - 1, 0, th - 1},
                          {w - 1, h - 1, tw - 1, th - 1},
                          {w - 4, h - 3, tw - 4, th - 3}};
  for (const Point& p : points) {
    SCOPED_TRACE(::testing::Message() << p.cx << "," << p.cy);
    EXPECT_EQ(c.At(p.cx, p.cy).U, used.At(p.tx, p.ty).U);
  }
  EXPECT_EQ(c.At(w / 2, 0).U, c.At(w / 2 + 10, 0).U);
  EXPECT_EQ(c.At(0, h / 2).U, c.At(0, h / 2 + 10).U);
  // The title band, the icon and the caption's text included, is opaque between its corners: the
  // border window shows it with per-pixel alpha.
  const TRect s = Shadow();
  int clear = 0;
  for (int y = s.Top; y < s.Top + manager->Records().SkinData.ExTitleHeight; ++y)
    for (int x = s.Left + 8; x < w - s.Right - 8; ++x) clear += c.At(x, y).A != 255 ? 1 : 0;
  EXPECT_EQ(clear, 0);
}

// The title's border image shapes the frame's top corners: a pixel of its corner cell made
// transparent outside its frame line (a rounded corner: the cell's top-left and top-right pixels,
// the line going round them) lets the shadow template through at its place in the title's corner, 12 pixels
// of shadow in; the cell's transparent inside, where the title's own background shows, stays the
// opaque title.
TEST_F(BorderFormTest, TitleImagesOuterCornerPixelsTakeTheShadow) {
  ASSERT_NE(Border(), nullptr);
  TacSkinRecords& records = manager->Records();
  const int index = manager->GetMaskIndex(provider->TitleSkinIndex(), provider->TitleSkinSection(), "BORDERSMASK");
  ASSERT_TRUE(manager->IsValidImgIndex(index));
  const TsMaskData& md = records.ma[static_cast<std::size_t>(index)];
  ASSERT_EQ(md.WL, 4);
  ASSERT_EQ(md.WT, 4);
  ASSERT_EQ(md.WR, 4);
  ASSERT_EQ(WidthOfImage(md), 9);
  ASSERT_EQ(records.FormShadowSize, (TRect{12, 12, 12, 12}));
  const TImage32View cell = md.Source();
  const int x0 = md.R.Left, y0 = md.R.Top;
  constexpr std::uint32_t kKey = 0xFF00FF;
  // The title image draws only its frame line: inside it the cell is transparent.
  ASSERT_EQ(cell.At(x0 + 2, y0 + 2).U & 0xFFFFFF, kKey);
  const TsColor_ kept[] = {cell.At(x0, y0), cell.At(x0 + 8, y0)};
  const classlib::TScopeExit back([&] {
    cell.At(x0, y0) = kept[0];
    cell.At(x0 + 8, y0) = kept[1];
    provider->SkinData()->BGChanged = true;
  });
  for (TsColor_* p : {&cell.At(x0, y0), &cell.At(x0 + 8, y0)}) p->U = (p->U & 0xFF000000u) | kKey;
  provider->SkinData()->BGChanged = true;
  provider->PaintAll();
  const TBitmap32& used = provider->FormActive ? records.ShdaTemplate : records.ShdiTemplate;
  ASSERT_EQ(used.Width(), 40);
  const TImage32View c = provider->SkinData()->CacheBmp()->Image32View();
  const int w = c.Width;
  struct Point {
    const char* name;
    int cx, cy, tx, ty;
  };
  const Point outer[] = {{"top-left", 12, 12, 12, 12}, {"top-right", w - 13, 12, 27, 12}};
  for (const Point& p : outer) {
    SCOPED_TRACE(p.name);
    ASSERT_LT(used.At(p.tx, p.ty).A, 255);
    EXPECT_EQ(c.At(p.cx, p.cy).U, used.At(p.tx, p.ty).U);
  }
  ASSERT_LT(used.At(14, 14).A, 255);
  EXPECT_EQ(c.At(14, 14).A, 255) << "a shadow speck inside the title's corner";
  EXPECT_EQ(c.At(w - 15, 14).A, 255) << "a shadow speck inside the title's right corner";
}

// A skin with BORDERMODE 1 draws the frame from its extended border image: the image's corners
// stand pixel for pixel in the picture's corners, and the title band under the image's top edge
// shows the form's own section, not the title section.
TEST_F(BorderFormTest, BorderModeOneDrawsTheFrameFromTheExtendedBorderImage) {
  ASSERT_NE(Border(), nullptr);
  TacSkinRecords& records = manager->Records();
  ASSERT_TRUE(manager->IsValidImgIndex(records.ConstData.ExBorder));
  const TsMaskData& image = records.ma[static_cast<std::size_t>(records.ConstData.ExBorder)];
  const std::int16_t mode = records.SkinData.ExDrawMode;
  const TRect shadow = records.FormShadowSize;
  const classlib::TScopeExit back([&] {
    records.SkinData.ExDrawMode = mode;
    records.FormShadowSize = shadow;
    provider->SkinData()->BGChanged = true;
  });
  // As a skin loaded with BORDERMODE 1 has it: the shadow is the image's content offset.
  records.SkinData.ExDrawMode = 1;
  const int offs = records.SkinData.ExContentOffs;
  records.FormShadowSize = {offs, offs, offs, offs};
  form->SetCaption(L"");
  provider->SkinData()->BGChanged = true;
  provider->PaintAll();
  const TBitmap32& used = provider->FormActive ? records.ShdaTemplate : records.ShdiTemplate;
  EXPECT_EQ(Border()->ShadowTemplate, &used);
  const TImage32View c = provider->SkinData()->CacheBmp()->Image32View();
  const int w = c.Width, h = c.Height, tw = used.Width(), th = used.Height();
  // Between the corners the image's sides reach only as far in as the frame (its border and the
  // shadow): a corner is whole along the outer edges and that thick elsewhere.
  const int edge = provider->BorderWidth(true) + offs;
  int differ = 0;
  for (int y = 0; y < image.WB; ++y)
    for (int x = 0; x < image.WL; ++x) {
      if (y >= edge && x >= edge) continue;
      differ += c.At(x, h - 1 - y).U != used.At(x, th - 1 - y).U ? 1 : 0;
      differ += c.At(w - 1 - x, h - 1 - y).U != used.At(tw - 1 - x, th - 1 - y).U ? 1 : 0;
    }
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) differ += c.At(x, y).U != used.At(x, y).U ? 1 : 0;
  EXPECT_EQ(differ, 0);

  // The sections painted directly over the frame: the title section would differ there.
  const int caption = provider->CaptionHeight(true);
  const int y = offs + caption - 3;
  ASSERT_GE(y, image.WT);
  const TRect frame{offs, offs, w - offs, h - offs};
  auto direct = [&](int index, const std::string& section) {
    auto bmp = NewBitmap32(w, h);
    const int state = provider->FormActive && records.gd[index].States > 1 ? 1 : 0;
    PaintItem(index, section, EmptyCI, true, state, frame, TPoint{form->Left(), form->Top()}, bmp.get(), manager.get());
    GdiFlush();
    return bmp->Image32View().At(w / 2, y).U & 0xFFFFFF;
  };
  const std::uint32_t own = direct(provider->SkinData()->SkinIndex, provider->SkinData()->SkinSection());
  const std::uint32_t title = direct(provider->TitleSkinIndex(), provider->TitleSkinSection());
  ASSERT_NE(own, title);
  EXPECT_EQ(c.At(w / 2, y).U & 0xFFFFFF, own);
}

// A maximised form under a skin whose maximised title is lower than the system's caption takes a
// caption 4 pixels taller than the system's; once the extended borders are off the plain frame's
// caption is the system's again.
TEST_F(BorderFormTest, TheTallerMaximisedCaptionEndsWithTheExtendedBorders) {
  TacSkinRecords& records = manager->Records();
  const TsSkinData saved = records.SkinData;
  // Switching the extended borders reloads the skin into new records: the ones held here are gone
  // by then, so the values go back into whatever records the manager holds at the end.
  const classlib::TScopeExit back([&] { manager->Records().SkinData = saved; });
  records.SkinData.ExTitleHeight = 14;
  records.SkinData.ExMaxHeight = 14;
  ShowWindow(H(), SW_MAXIMIZE);
  Pump();
  ASSERT_TRUE(IsZoomed(H()));
  const int system = GetSystemMetrics(SM_CYCAPTION);
  ASSERT_GT(system + 4, 14);
  ASSERT_EQ(provider->CaptionHeight(false), system + 4);
  manager->SetExtendedBorders(false);
  Pump();
  ASSERT_EQ(provider->BorderForm, nullptr);
  EXPECT_EQ(provider->CaptionHeight(false), system);
}

// A maximised form's title buttons stay centred in the skin's lower maximised title: with a title
// of 30, a maximised title of 14 and a centre offset of 2 they move by -2 + (30 - 14 - 2) div 2 - 2
// and half the system's frame beside what the caption height itself changes.
TEST_F(BorderFormTest, MaximisedFormsTitleButtonsFollowTheSkinsMaximisedTitle) {
  TacSkinRecords& records = manager->Records();
  const TsSkinData saved = records.SkinData;
  const classlib::TScopeExit back([&] { records.SkinData = saved; });
  records.SkinData.ExTitleHeight = 30;
  records.SkinData.ExMaxHeight = 14;
  records.SkinData.ExCenterOffs = 2;
  records.SkinData.BIVAlign = 0;
  const auto closeTop = [&] {
    provider->SkinData()->BGChanged = true;
    provider->PaintAll();
    return provider->ButtonClose.Rect.Top;
  };
  const int normal = closeTop();
  const int normalCaption = provider->CaptionHeight(true);
  ShowWindow(H(), SW_MAXIMIZE);
  Pump();
  ASSERT_TRUE(IsZoomed(H()));
  const int zoomed = closeTop();
  const int zoomedCaption = provider->CaptionHeight(true);
  const int bh = provider->ButtonHeight();
  EXPECT_EQ(zoomed - normal,
            (zoomedCaption - bh) / 2 - (normalCaption - bh) / 2 - 2 + 5 + GetSystemMetrics(SM_CXFRAME) / 2);
  ShowWindow(H(), SW_RESTORE);
  Pump();
}

// What a caption drag looks like from inside the move loop: the window dragged, the form's state,
// the fade ticked by hand; the loop then moves what it was given.
struct FormDragSpy {
  static inline TsSkinProvider* provider = nullptr;
  static inline HWND dragged = nullptr;
  static inline bool blending = false, formLayered = false;
  static inline std::vector<int> fade;
  static void Loop(HWND w) {
    dragged = w;
    blending = (provider->FormState() & kFormBlending) != 0;
    formLayered = (GetWindowLongPtrW(provider->Form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    test::FadeThreeStepsAndMove(dynamic_cast<TacMoveTimer*>(provider->FormTimer.get()), fade, w);
  }
  explicit FormDragSpy(TsSkinProvider* p) {
    provider = p;
    dragged = nullptr;
    blending = formLayered = false;
    fade.clear();
    SetMoveLoop(&Loop);
  }
  ~FormDragSpy() { SetMoveLoop(nullptr); }
};

// With extended borders a blended caption drag drags the border window, which shows the whole form
// fading from the form's own opacity to the blend value (a step of 255 - 170 at once below 13 ms);
// the form follows it and ends at its own opacity, its frame around it again.
TEST_F(BorderFormTest, BlendedCaptionDragMovesTheBorderWindowAndTheFormFollows) {
  TacBlendOnMoving& blend = manager->AnimEffects().BlendOnMoving();
  blend.SetActive(true);
  blend.SetBlendValue(170);
  blend.SetTime(0);
  struct Case {
    int formAlpha;  // 255: not AlphaBlend
    std::vector<int> fade;
  };
  const Case cases[] = {{255, {255, 170, 170}}, {200, {200, 115, 115}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.formAlpha);
    form->SetAlphaBlend(k.formAlpha != 255);
    form->SetAlphaBlendValue(k.formAlpha);
    Pump();
    const HWND b = BorderHandle();
    ASSERT_NE(b, nullptr);
    const RECT before = WindowRectOf(H()), borderBefore = WindowRectOf(b);
    PushRecorder recorder;
    {
      FormDragSpy spy(provider);
      StartBlendOnMoving(provider);
    }
    EXPECT_EQ(FormDragSpy::dragged, b);
    EXPECT_TRUE(FormDragSpy::blending);
    EXPECT_TRUE(FormDragSpy::formLayered);
    EXPECT_EQ(FormDragSpy::fade, k.fade);
    std::vector<int> toBorder;
    for (const PushRecorder::Push& p : recorder.pushes)
      if (p.wnd == b) toBorder.push_back(p.alpha);
    ASSERT_FALSE(toBorder.empty());
    EXPECT_EQ(toBorder.back(), k.formAlpha);
    const RECT after = WindowRectOf(H()), borderAfter = WindowRectOf(BorderHandle());
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 30);
    EXPECT_EQ(borderAfter.left - borderBefore.left, 40);
    EXPECT_EQ(borderAfter.top - borderBefore.top, 30);
    BYTE alpha = 0;
    DWORD flags = 0;
    const bool layered = (GetWindowLongPtrW(H(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    EXPECT_EQ(layered, k.formAlpha != 255);
    if (layered) {
      ASSERT_TRUE(GetLayeredWindowAttributes(H(), nullptr, &alpha, &flags));
      EXPECT_EQ(alpha, k.formAlpha);
    }
    EXPECT_EQ(provider->FormState() & kFormBlending, 0u);
    EXPECT_EQ(provider->FormTimer.get(), nullptr);
    ExpectHoleOverClientArea();
  }
}

// A caption press on the border window drags the form through its picture when the skin blends
// while moving and the form is neither maximised nor iconic: without composition always (opaque
// for a form that does not allow blending), under it only for a translucent drag the form allows.
// Otherwise the form gets the press (the system's own move, ended by Escape here).
TEST_F(BorderFormTest, CaptionPressOnTheFrameStartsTheBlendedDragUnderItsOwnConditions) {
  TacBlendOnMoving& blend = manager->AnimEffects().BlendOnMoving();
  blend.SetActive(true);
  blend.SetTime(0);
  struct Case {
    const char* name;
    int blendValue;
    bool composition, allowed, maximised, drags;
    std::vector<int> fade;  // of a drag
  };
  const Case cases[] = {
      {"translucent", 170, false, true, false, true, {255, 170, 170}},
      {"opaque, no composition", 255, false, true, false, true, {255, 255, 255}},
      {"opaque under composition", 255, true, true, false, false, {}},
      {"translucent under composition", 170, true, true, false, true, {255, 170, 170}},
      {"not allowed by the form, no composition", 170, false, false, false, true, {255, 255, 255}},
      {"not allowed by the form, under composition", 170, true, false, false, false, {}},
      {"maximised", 170, false, true, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    blend.SetBlendValue(c.blendValue);
    provider->SetAllowBlendOnMoving(c.allowed);
    std::optional<FakeComposition> composition;
    if (c.composition) composition.emplace();
    if (c.maximised) form->SetWindowState(wsMaximized);
    Pump();
    const HWND b = BorderHandle();
    ASSERT_NE(b, nullptr);
    const RECT br = WindowRectOf(b);
    const LPARAM title = ScreenPos((br.left + br.right) / 2, br.top + Shadow().Top + 12);
    ASSERT_EQ(Border()->Ex_WMNCHitTest(title), HTCAPTION);
    {
      FormDragSpy spy(provider);
      // Should the system's own move loop run instead, Escape waiting in the queue ends it.
      PostMessageW(H(), WM_KEYDOWN, VK_ESCAPE, 0);
      SendMessageW(b, WM_NCLBUTTONDOWN, HTOBJECT, title);
      MSG msg;
      while (PeekMessageW(&msg, H(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {}
      EXPECT_EQ(FormDragSpy::dragged != nullptr, c.drags);
      if (c.drags) EXPECT_TRUE(FormDragSpy::blending);
      EXPECT_EQ(FormDragSpy::fade, c.fade);
    }
    EXPECT_EQ(provider->FormState() & kFormBlending, 0u);
    if (c.maximised) form->SetWindowState(wsNormal);
    Pump();
  }
  provider->SetAllowBlendOnMoving(true);
}

// The border window takes a hide over for the hide animation only while the main form keeps the
// taskbar button: otherwise the application's window hides and shows the forms, the border
// window with them.
TEST_F(BorderFormTest, TheBorderWindowTakesAHideOverOnlyWithTheMainFormOnTheTaskbar) {
  manager->AnimEffects().FormHide().SetActive(true);
  manager->AnimEffects().FormHide().SetTime(24);
  const classlib::TScopeExit restore([] { classlib::Application->SetMainFormOnTaskBar(true); });
  for (bool onTaskbar : {false, true}) {
    SCOPED_TRACE(onTaskbar ? "main form on the taskbar" : "the application's window on it");
    classlib::Application->SetMainFormOnTaskBar(onTaskbar);
    const HWND b = BorderHandle();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(IsWindowVisible(b));
    SendMessageW(b, WM_SHOWWINDOW, FALSE, 0);
    EXPECT_EQ(provider->HideImage != nullptr, onTaskbar) << "the picture taken for the hide";
    EXPECT_EQ((provider->FormState() & kFormCapturing) != 0, onTaskbar);
    provider->HideImage.reset();
    provider->SetFormState(kFormCapturing, false);
    Border()->ExBorderShowing = false;
  }
}

// A double click on the frame's icon closes the form, also while the pop-up menus are skinned.
TEST_F(BorderFormTest, DoubleClickOnTheIconClosesTheForm) {
  ASSERT_TRUE(manager->SkinnedPopups);
  bool asked = false;
  form->OnClose = [&asked](TObject*, TCloseAction& action) {
    asked = true;
    action = caNone;
  };
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  const RECT br = WindowRectOf(b);
  ASSERT_TRUE(provider->IconVisible());
  const TRect icon = provider->IconRect();
  const LPARAM at = ScreenPos(br.left + (icon.Left + icon.Right) / 2, br.top + (icon.Top + icon.Bottom) / 2);
  ASSERT_EQ(Border()->Ex_WMNCHitTest(at), HTSYSMENU);
  SendMessageW(b, WM_NCLBUTTONDBLCLK, HTOBJECT, at);
  Pump();
  EXPECT_TRUE(asked) << "the form was not asked to close";
  form->OnClose = nullptr;
}

// A right click on the frame's title, also on its top rows above the form's own window, drops
// the system menu: the zone is the border window's.
TEST_F(BorderFormTest, RightClickOnTheTitleAboveTheFormsWindowDropsTheSystemMenu) {
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  const RECT br = WindowRectOf(b);
  const LPARAM at = ScreenPos((br.left + br.right) / 2, br.top + Shadow().Top + 6);
  ASSERT_EQ(Border()->Ex_WMNCHitTest(at), HTCAPTION);
  ASSERT_LT(br.top + Shadow().Top + 6, WindowRectOf(H()).top) << "the point lies above the form's own window";
  const testsupport::OpenMenuReader reader([](HWND) {});
  SendMessageW(b, WM_NCRBUTTONDOWN, HTOBJECT, at);
  SendMessageW(b, WM_NCRBUTTONUP, HTOBJECT, at);
  EXPECT_TRUE(reader.Read()) << "no system menu showed";
}

// Allowed again on a showing form, the border window stands around it before any paint comes.
TEST_F(BorderFormTest, AllowedAgainTheBorderWindowStandsAroundTheFormAtOnce) {
  provider->SetAllowExtBorders(false);
  Pump();
  ASSERT_EQ(provider->BorderForm, nullptr);
  provider->SetAllowExtBorders(true);
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(IsWindowVisible(b));
  const RECT br = WindowRectOf(b), fr = WindowRectOf(H());
  const TRect s = Shadow();
  EXPECT_LE(br.left + s.Left, fr.left + 1) << "border window at " << br.left << "," << br.top;
  EXPECT_LE(br.top + s.Top, fr.top + 1);
  EXPECT_GE(br.right - s.Right, fr.right - 1) << "border window ends at " << br.right << "," << br.bottom;
  EXPECT_GE(br.bottom - s.Bottom, fr.bottom - 1);
}

// Allowed again where the skin draws no extended borders, or where no skin is on, the form gets no
// border window.
TEST_F(BorderFormTest, AllowedAgainWithoutTheSkinsExtendedBordersNoBorderWindowComes) {
  struct Case {
    const char* name;
    std::function<void(TsSkinManager&, bool)> set;  // false: the case's condition; true: back again
  };
  const Case cases[] = {
      {"the skin without extended borders", [](TsSkinManager& m, bool back) { m.SetExtendedBorders(back); }},
      {"the skin switched off", [](TsSkinManager& m, bool back) { m.SetActive(back); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(*manager, false);
    Pump();
    ASSERT_EQ(provider->BorderForm, nullptr);
    provider->SetAllowExtBorders(false);
    provider->SetAllowExtBorders(true);
    Pump();
    EXPECT_EQ(provider->BorderForm, nullptr) << "a border window came";
    c.set(*manager, true);
    Pump();
  }
}

TEST_F(BorderFormTest, FreedWithTheExtendedBorders) {
  ASSERT_NE(BorderHandle(), nullptr);
  const HWND b = BorderHandle();
  // The manager's refresh takes them away: nothing is asked of the provider by hand.
  manager->SetExtendedBorders(false);
  Pump();
  EXPECT_EQ(provider->BorderForm, nullptr);
  EXPECT_FALSE(IsWindow(b));
}

// With extended borders the frame is also the border window's layered picture: the menu line's
// item captions must be opaque there, where GDI's text would leave holes.
TEST_F(BorderFormTest, MenuLineCaptionsAreOpaqueInTheFramesPicture) {
  GiveTheFormAMenu();
  Pump();
  provider->SkinData()->BGChanged = true;
  provider->PaintAll();
  TBitmap* cache = provider->SkinData()->CacheBmp();
  ASSERT_NE(cache, nullptr);
  ASSERT_GT(provider->MenuHeight(), 0);
  const int line = manager->GetSkinIndex("MENULINE");
  ASSERT_GE(line, 0);
  const TColor font = manager->Records().gd[static_cast<std::size_t>(line)].Props[0].FontColor.Color;
  const std::uint32_t text = (std::uint32_t(font & 0xFF) << 16) | (font & 0xFF00) | ((font >> 16) & 0xFF);
  GdiFlush();
  const TImage32View v = cache->Image32View();
  const int bottom = provider->OffsetY(), top = bottom - provider->MenuHeight();
  int found = 0, seeThrough = 0;
  for (int y = std::max(top, 0); y < bottom && y < v.Height; ++y)
    for (int x = provider->OffsetX(); x < v.Width - Shadow().Right; ++x) {
      const TsColor_ p = v.At(x, y);
      if ((p.U & 0xFFFFFFu) != text) continue;
      ++found;
      seeThrough += p.A != 255 ? 1 : 0;
    }
  EXPECT_GT(found, 5) << "the captions are in the menu line";
  EXPECT_EQ(seeThrough, 0);
}

// A form shown again (by the program, not restored by the minimise animation) ends the border
// window's showing state, and a minimise animation's timer left over from before goes.
TEST_F(BorderFormTest, ShowingAgainEndsTheBorderWindowsShowingStateAndAMinimiseTimersLeftovers) {
  provider->SetAllowAnimation(false);
  ASSERT_NE(provider->BorderForm, nullptr);
  struct Case {
    const char* name;
    UINT msg;
    bool timerGoes;
  };
  const Case cases[] = {{"window shown", WM_SHOWWINDOW, false}, {"form showing", CM_SHOWINGCHANGED, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(form->Showing());
    provider->BorderForm->ExBorderShowing = true;
    provider->FormTimer.reset(new TacMinTimer(provider));
    if (c.msg == WM_SHOWWINDOW)
      SendMessageW(H(), WM_SHOWWINDOW, TRUE, 0);
    else
      form->Perform(c.msg, 0, 0);
    ASSERT_NE(provider->BorderForm, nullptr);
    EXPECT_FALSE(provider->BorderForm->ExBorderShowing);
    EXPECT_EQ(provider->FormTimer == nullptr, c.timerGoes);
    provider->FormTimer.reset();
    Pump();
  }
}

// The picture of a form with extended borders, as the animations push it through layered
// windows: the client area (the form's own painting leaves alpha 0 there) comes out opaque, the
// shadow margins keep the shadow's alpha.
TEST_F(BorderFormTest, ThePictureOfTheFormHasAnOpaqueClientAreaAndKeepsItsShadow) {
  provider->SkinData()->BGChanged = true;
  provider->PaintAll();
  TBitmap* cache = provider->SkinData()->CacheBmp();
  ASSERT_NE(cache, nullptr);
  const TRect shadow = Shadow();
  ASSERT_GT(shadow.Left, 0);
  auto image = NewBitmap32(cache->Width(), cache->Height());
  SkinPaintTo(image.get(), form.get(), 0, 0, provider);
  GdiFlush();
  const TImage32View v = image->Image32View();
  // The client area's place in the picture, from the screen: against the border window.
  const RECT b = WindowRectOf(BorderHandle());
  const RECT c = ClientOnScreen();
  const int l = c.left - b.left, t = c.top - b.top, r = c.right - b.left, bt = c.bottom - b.top;
  int seeThrough = 0;
  for (int y = t; y < bt; ++y)
    for (int x = l; x < r; ++x) seeThrough += v.At(x, y).A != 255 ? 1 : 0;
  EXPECT_EQ(seeThrough, 0);
  EXPECT_LT(v.At(shadow.Left / 2, (t + bt) / 2).A, 255) << "the shadow left of the frame";
  EXPECT_EQ(v.At(shadow.Left / 2, (t + bt) / 2).A, cache->Image32View().At(shadow.Left / 2, (t + bt) / 2).A);
}

// With extended borders the border window shows the frame and the title; the form's own window
// paints what lies between its system frame and its client area: the menu line and the form's own
// border, each as the frame's picture has it around the client area.
TEST_F(BorderFormTest, TheFormsOwnFramePaintShowsItsMenuLineAndOwnBorderFromTheFramesPicture) {
  GiveTheFormAMenu();
  constexpr int b = 3;
  form->SetBorderWidth(b);
  Pump();
  const HWND h = H();
  const RECT w = WindowRectOf(h);
  const int ww = w.right - w.left, wh = w.bottom - w.top;
  POINT c0{0, 0};
  ClientToScreen(h, &c0);
  RECT cr{};
  GetClientRect(h, &cr);
  const int cx = c0.x - w.left, cy = c0.y - w.top;
  const int frame = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
  ASSERT_EQ(cy, frame + caption + GetSystemMetrics(SM_CYMENU) + b) << "one line of menu under the system's caption";
  // The client area's corner in the picture: the shadow, the skin's border (4) and title (30), the
  // menu line and the form's own border.
  const TRect shadow = Shadow();
  const int ox = shadow.Left + 4 + b, oy = shadow.Top + 30 + GetSystemMetrics(SM_CYMENU) + b;
  {
    const HDC dc = GetWindowDC(h);
    const RECT all{0, 0, ww, wh};
    const HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(dc, &all, magenta);
    DeleteObject(magenta);
    ReleaseDC(h, dc);
  }
  provider->SkinData()->BGChanged = true;
  SendMessageW(h, WM_NCPAINT, 1, 0);
  TBitmap* cache = provider->SkinData()->CacheBmp();
  ASSERT_NE(cache, nullptr);
  ASSERT_FALSE(provider->SkinData()->BGChanged);
  const HDC dc = GetWindowDC(h);
  int checked = 0, differing = 0;
  for (int y = frame + caption; y < wh - frame; ++y)
    for (int x = frame; x < ww - frame; ++x) {
      if (x >= cx && x < cx + cr.right && y >= cy && y < cy + cr.bottom) continue;
      ++checked;
      differing += GetPixel(dc, x, y) != test::Pixel(cache, x - cx + ox, y - cy + oy);
    }
  ReleaseDC(h, dc);
  EXPECT_GT(checked, 0);
  EXPECT_EQ(differing, 0);
}

// A close that the program refuses leaves the form open: the border window, which showed the
// form's picture in place for the close, goes on following the form.
TEST_F(BorderFormTest, ARefusedCloseLeavesTheBorderWindowFollowingTheForm) {
  manager->AnimEffects().FormHide().SetActive(true);
  manager->AnimEffects().FormHide().SetTime(24);
  ASSERT_TRUE(provider->AllowAnimation());
  struct Case {
    const char* name;
    std::function<void()> refuse;
  };
  const Case cases[] = {
      {"close query", [&] { form->OnCloseQuery = [](TObject*, bool& CanClose) { CanClose = false; }; }},
      {"close action none", [&] { form->OnClose = [](TObject*, TCloseAction& Action) { Action = caNone; }; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->OnCloseQuery = nullptr;
    form->OnClose = nullptr;
    provider->HideImage.reset();
    c.refuse();
    SendMessageW(H(), WM_CLOSE, 0, 0);
    Pump();
    ASSERT_TRUE(IsWindowVisible(H()));
    ASSERT_NE(provider->HideImage, nullptr) << "the close took the form's picture";
    EXPECT_FALSE(Border()->ExBorderShowing);
    const HWND b = BorderHandle();
    ASSERT_NE(b, nullptr);
    const RECT before = WindowRectOf(b);
    form->SetBounds(form->Left() + 40, form->Top() + 30, form->Width(), form->Height());
    Pump();
    ASSERT_EQ(BorderHandle(), b);
    const RECT after = WindowRectOf(b);
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 30);
  }
}

// Activation pushes the frame's new look to the border window unless an animation runs; a
// minimise timer that has stopped (it stays after the restore) does not hold it back.
TEST_F(BorderFormTest, ActivationPushesTheFrameUnlessAnAnimationRuns) {
  const HWND b = BorderHandle();
  ASSERT_NE(b, nullptr);
  struct Case {
    const char* name;
    bool running;
  };
  bool active = provider->FormActive;
  for (const Case c : {Case{"stopped minimise timer", false}, Case{"running timer", true}}) {
    SCOPED_TRACE(c.name);
    if (c.running) {
      provider->FormTimer.reset(new TacThreadedTimer(nullptr));
      provider->FormTimer->SetInterval(600000);
      ASSERT_TRUE(provider->FormTimer->Enabled());
    } else {
      provider->FormTimer.reset(new TacMinTimer(provider));
      ASSERT_FALSE(provider->FormTimer->Enabled());
    }
    active = !active;
    PushRecorder recorder;
    SendMessageW(H(), WM_NCACTIVATE, active ? TRUE : FALSE, 0);
    int toBorder = 0;
    for (const PushRecorder::Push& p : recorder.pushes) toBorder += p.wnd == b ? 1 : 0;
    EXPECT_EQ(toBorder > 0, !c.running) << toBorder << " pictures pushed";
    provider->FormTimer.reset();
  }
}

// A menu-line item drawn alone (hot, and normal again once the pointer has left it) goes to its
// place in the frame's picture. That picture is the border window's: the form's window lies in it
// past the shadow and the skin's frame and title, which differ from the system's.
TEST_F(BorderFormTest, AMenuLineItemDrawnAloneGoesToItsPlaceInTheFramesPicture) {
  GiveTheFormAMenu();
  Pump();
  provider->SkinData()->BGChanged = true;
  provider->PaintAll();
  TBitmap* cache = provider->SkinData()->CacheBmp();
  ASSERT_NE(cache, nullptr);
  const HWND h = H();
  RECT item{};
  ASSERT_TRUE(GetMenuItemRect(h, GetMenu(h), 1, &item));
  const RECT w = WindowRectOf(h), b = WindowRectOf(BorderHandle());
  const TRect inWindow{item.left - w.left, item.top - w.top, item.right - w.left, item.bottom - w.top};
  const TRect inPicture{item.left - b.left, item.top - b.top, item.right - b.left, item.bottom - b.top};
  ASSERT_NE(inPicture.Top - inWindow.Top, Shadow().Top) << "the skin's title is as high as the system's";
  auto before = NewBitmap32(1, 1);
  before->Assign(cache);
  const auto inside = [&](int x, int y) {
    return x >= inPicture.Left && x < inPicture.Right && y >= inPicture.Top && y < inPicture.Bottom;
  };
  MoveCursorTo(0, 0);
  provider->RepaintMenuItem(form->Menu()->Items()->Items(1), inWindow, ODS_SELECTED);
  EXPECT_GT(test::Differing(cache, before.get(), inside), 0);
  EXPECT_EQ(test::Differing(cache, before.get(), [&](int x, int y) { return !inside(x, y); }), 0);
  EXPECT_EQ(HotItem.R, inWindow);
  // The pointer is elsewhere: the frame draws the item normal again, as the whole rendering has it.
  provider->SetHotHT(0, false);
  EXPECT_EQ(HotItem.Item, nullptr);
  EXPECT_EQ(test::Differing(cache, before.get()), 0);
}

}  // namespace
}  // namespace skin
