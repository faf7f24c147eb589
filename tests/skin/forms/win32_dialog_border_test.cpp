// Skinned standard dialogs under a manager with extended borders: the border window's styles, its
// place around the dialog (the skin's frame widths and the shadow on every side of the client
// area), the dialog's region cut to its client area, following moves, sizes, hides and shows,
// its hit zones and the title buttons acting through it, its picture, and no window left once
// the dialog is gone; a real message box caught by the hook gets the same. Layered alpha never
// shows on an Xvfb screen: the window's state and the picture pushed are tested.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "classlib/Forms.h"
#include "classlib/ScopeExit.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMaskData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acBorderWnd.h"
#include "skin/forms/acDialogWnd.h"
#include "skin/forms/acDialsHook.h"
#include "skin/forms/acFramePaint.h"
#include "skin/forms/acMoveAnim.h"
#include "skin/forms/acSBAnimation.h"
#include "skin/windows/acMainWnd.h"
#include "tests/skin/forms/FakeComposition.h"
#include "tests/skin/forms/LayeredPushes.h"
#include "tests/skin/forms/MoveLoopSteps.h"
#include "tests/skin/forms/TemplateDialog.h"
#include "tests/skin/windows/WindowsFixture.h"
#include "tests/support/ModalWatchdog.h"
#include "tests/support/MoveCursor.h"
#include "tests/support/OpenMenuReader.h"
#include "tests/support/ComposedDesktop.h"

namespace skin {
namespace {

using classlib::TBitmap;
using test::ManagerWithOurSkin;
using test::Owned;
using test::layered::Pump;

int g_closeCommands = 0;

INT_PTR CALLBACK CountingDlgProc(HWND, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_CLOSE) {
    ++g_closeCommands;
    return TRUE;  // the dialog stays
  }
  return FALSE;
}

HWND MakeDialog(DWORD style, const wchar_t* title) {
  return test::MakeTemplateDialog(style, title, CountingDlgProc, {30, 30, 180, 90});
}

constexpr DWORD kMessageBoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

struct FakeHost : IacDialogHost {
  void RescanControls() override {}
  void PrintControls(HDC) override {}
};

RECT WindowRectOf(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

RECT ClientOnScreen(HWND w) {
  RECT c{};
  GetClientRect(w, &c);
  MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&c), 2);
  return c;
}

LPARAM ScreenPos(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// The region of a window, in its own coordinates.
struct WindowRegion {
  HRGN h = CreateRectRgn(0, 0, 0, 0);
  int type = ERROR;
  explicit WindowRegion(HWND w) { type = GetWindowRgn(w, h); }
  ~WindowRegion() { DeleteObject(h); }
  bool Has(int x, int y) const { return type == ERROR || PtInRegion(h, x, y) != FALSE; }
};

// The frame the skin asks for around a client area: its side widths and title height, with the
// shadow outside them, as the skin's records give them.
struct Frame {
  int left, top, right, bottom;
};
Frame ExpectedFrame(TsSkinManager* m) {
  const TsSkinData& sd = m->Records().SkinData;
  const TRect s = m->Records().FormShadowSize;
  return {s.Left + sd.ExBorderWidth, s.Top + sd.ExTitleHeight, s.Right + sd.ExBorderWidth, s.Bottom + sd.ExBorderWidth};
}

// The border window lies around the client area by the expected frame, its region has a hole
// exactly over the client area, and the dialog's own region is its client area.
void ExpectFrameAround(HWND dialog, HWND border, TsSkinManager* m) {
  ASSERT_NE(border, nullptr);
  EXPECT_TRUE(IsWindowVisible(border));
  const RECT b = WindowRectOf(border), c = ClientOnScreen(dialog);
  const Frame f = ExpectedFrame(m);
  EXPECT_EQ(c.left - b.left, f.left);
  EXPECT_EQ(c.top - b.top, f.top);
  EXPECT_EQ(b.right - c.right, f.right);
  EXPECT_EQ(b.bottom - c.bottom, f.bottom);
  const WindowRegion rgn(border);
  ASSERT_NE(rgn.type, ERROR);
  const int l = c.left - b.left, t = c.top - b.top, r = c.right - b.left, bt = c.bottom - b.top;
  EXPECT_FALSE(rgn.Has(l, t));
  EXPECT_FALSE(rgn.Has(r - 1, bt - 1));
  EXPECT_TRUE(rgn.Has(l - 1, t));
  EXPECT_TRUE(rgn.Has(l, t - 1));
  EXPECT_TRUE(rgn.Has(r, bt - 1));
  EXPECT_TRUE(rgn.Has(r - 1, bt));
  // The dialog's own window keeps its client area only.
  const RECT w = WindowRectOf(dialog);
  const WindowRegion own(dialog);
  ASSERT_NE(own.type, ERROR);
  EXPECT_TRUE(own.Has(c.left - w.left, c.top - w.top));
  EXPECT_TRUE(own.Has(c.right - 1 - w.left, c.bottom - 1 - w.top));
  EXPECT_FALSE(own.Has(c.left - w.left - 1, c.top - w.top));
  EXPECT_FALSE(own.Has(c.left - w.left, c.top - w.top - 1));
}

struct BorderedDialog {
  Owned<TsSkinManager> manager = ManagerWithOurSkin();
  FakeHost host;
  HWND h = nullptr;
  THandler<TacDialogWnd> wnd;
  explicit BorderedDialog(DWORD style = kMessageBoxStyle) {
    manager->SetExtendedBorders(true);
    h = MakeDialog(style, L"Bordered");
    if (h == nullptr) return;
    wnd = TacMainWnd::Create<TacDialogWnd>(h, nullptr, manager.get(), "DIALOG", false, &host);
    wnd->InitParams();
    SendMessageW(h, SM_ALPHACMD, AlphaCmd(ACMD_NEWSKIN), reinterpret_cast<LPARAM>(manager.get()));
    ShowWindow(h, SW_SHOW);
    Pump();
  }
  ~BorderedDialog() {
    wnd.reset();
    if (IsWindow(h)) DestroyWindow(h);
  }
  HWND Border() const { return wnd->BorderForm != nullptr ? wnd->BorderForm->Handle() : nullptr; }
  TacBorderWnd* BorderWnd() const { return dynamic_cast<TacBorderWnd*>(wnd->BorderForm.get()); }
  TRect Shadow() const { return manager->Records().FormShadowSize; }
};

class DialogBorderTest : public ::testing::Test {
 protected:
  testsupport::ComposedDesktop composed;
  void SetUp() override {
    g_closeCommands = 0;
    // A pointer resting on a shadow would cut holes of its own into a region.
    SetCursorPos(0, 0);
  }
};

TEST_F(DialogBorderTest, BorderWindowHasExactStylesAndLiesAroundTheDialog) {
  BorderedDialog d;
  ASSERT_NE(d.h, nullptr);
  ASSERT_TRUE(d.manager->ExtendedBorders());
  const HWND b = d.Border();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(GetWindowLongPtrW(b, GWL_EXSTYLE), LONG_PTR{WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW});
  EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrW(b, GWLP_HWNDPARENT)), d.h);
  classlib::TWinControl* control = classlib::FindControl(b);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->Tag(), -98);
  // Next to the dialog in z-order (the system keeps a window owned by the dialog above it). Under
  // Wine the window manager's word on the stacking may come a little later on a busy machine.
  auto adjacent = [&] { return GetWindow(d.h, GW_HWNDNEXT) == b || GetWindow(b, GW_HWNDNEXT) == d.h; };
  for (int i = 0; i < 100 && !adjacent(); ++i) {
    Pump();
    Sleep(10);
  }
  EXPECT_TRUE(adjacent());
  ExpectFrameAround(d.h, b, d.manager.get());
  // The picture is the cache: as large as the border window.
  const TBitmap* cache = d.wnd->SkinData->CacheBmp();
  ASSERT_NE(cache, nullptr);
  const RECT br = WindowRectOf(b);
  EXPECT_EQ(cache->Width(), br.right - br.left);
  EXPECT_EQ(cache->Height(), br.bottom - br.top);
}

// A minimised dialog is its caption bar: its picture keeps the bar's own width.
TEST_F(DialogBorderTest, AMinimisedDialogsPictureKeepsTheBarsWidth) {
  BorderedDialog d(kMessageBoxStyle | WS_MINIMIZEBOX);
  ASSERT_NE(d.Border(), nullptr);
  ShowWindow(d.h, SW_MINIMIZE);
  Pump();
  ASSERT_TRUE(IsIconic(d.h));
  d.wnd->SkinData->BGChanged = true;
  d.wnd->PaintAll();
  const TBitmap* cache = d.wnd->SkinData->CacheBmp();
  ASSERT_NE(cache, nullptr);
  const RECT w = WindowRectOf(d.h);
  ASSERT_GT(w.right - w.left, 0);
  EXPECT_EQ(cache->Width(), w.right - w.left);
}

TEST_F(DialogBorderTest, FollowsMovesSizesHidesAndShows) {
  BorderedDialog d(kMessageBoxStyle | WS_THICKFRAME);
  ASSERT_NE(d.Border(), nullptr);
  const RECT before = WindowRectOf(d.Border());
  const RECT w = WindowRectOf(d.h);
  SetWindowPos(d.h, nullptr, w.left + 40, w.top + 30, w.right - w.left + 50, w.bottom - w.top + 20,
               SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  const RECT after = WindowRectOf(d.Border());
  EXPECT_EQ(after.left - before.left, 40);
  EXPECT_EQ(after.top - before.top, 30);
  EXPECT_EQ((after.right - after.left) - (before.right - before.left), 50);
  EXPECT_EQ((after.bottom - after.top) - (before.bottom - before.top), 20);
  ExpectFrameAround(d.h, d.Border(), d.manager.get());

  ShowWindow(d.h, SW_HIDE);
  Pump();
  EXPECT_TRUE(d.Border() == nullptr || !IsWindowVisible(d.Border()));
  EXPECT_EQ(test::AnimWindowsAlive(), 0);
  ShowWindow(d.h, SW_SHOW);
  Pump();
  ExpectFrameAround(d.h, d.Border(), d.manager.get());
}

TEST_F(DialogBorderTest, HitZonesAndTitleButtonsActThroughTheBorderWindow) {
  BorderedDialog d(kMessageBoxStyle | WS_THICKFRAME);
  const HWND b = d.Border();
  ASSERT_NE(b, nullptr);
  const TacBorderWnd& w = *d.BorderWnd();
  const RECT br = WindowRectOf(b);
  const TRect s = d.Shadow();
  const int midX = (br.left + br.right) / 2;
  const int titleY = br.top + s.Top + d.manager->Records().SkinData.ExTitleHeight / 2;
  struct Row {
    const char* name;
    int x, y, code;
  };
  const Row rows[] = {
      {"top band", midX, br.top + s.Top + 2, HTTOP},
      {"title", midX - 20, titleY, HTCAPTION},
      {"left side", br.left + s.Left + 1, (br.top + br.bottom) / 2, HTLEFT},
      {"bottom right", br.right - s.Right - 1, br.bottom - s.Bottom - 1, HTBOTTOMRIGHT},
  };
  for (const Row& r : rows) EXPECT_EQ(w.Ex_WMNCHitTest(ScreenPos(r.x, r.y)), r.code) << r.name;
  const TRect close = d.wnd->ButtonClose.Rect;
  ASSERT_GT(close.Right, close.Left);
  const LPARAM closeAt = ScreenPos(br.left + (close.Left + close.Right) / 2, br.top + (close.Top + close.Bottom) / 2);
  EXPECT_EQ(w.Ex_WMNCHitTest(closeAt), HTCLOSE);
  // The window's own hit test: the frame answers HTOBJECT, the shadow does not.
  EXPECT_EQ(SendMessageW(b, WM_NCHITTEST, 0, ScreenPos(midX - 20, titleY)), HTOBJECT);
  EXPECT_NE(SendMessageW(b, WM_NCHITTEST, 0, ScreenPos(midX, br.top + 1)), HTOBJECT);

  // Down and up on the close button close the dialog once; a release over the title does not.
  SendMessageW(b, WM_NCMOUSEMOVE, HTOBJECT, closeAt);
  EXPECT_EQ(d.wnd->ButtonClose.State, 1);
  SendMessageW(b, WM_NCLBUTTONDOWN, HTOBJECT, closeAt);
  SendMessageW(b, WM_NCLBUTTONUP, HTOBJECT, ScreenPos(midX - 20, titleY));
  Pump();
  EXPECT_EQ(g_closeCommands, 0);
  SendMessageW(b, WM_NCMOUSEMOVE, HTOBJECT, closeAt);
  SendMessageW(b, WM_NCLBUTTONDOWN, HTOBJECT, closeAt);
  SendMessageW(b, WM_NCLBUTTONUP, HTOBJECT, closeAt);
  Pump();
  EXPECT_EQ(g_closeCommands, 1);
}

// Through the border window the dialog's close button shows hot under the pointer, and a press on
// it dragged off the frame and let go elsewhere ends at the leave: a release over the button later
// closes nothing. Real pointer input: the system must be asked to tell of the leave.
TEST_F(DialogBorderTest, APressDraggedOffTheBorderWindowEndsWhenThePointerLeaves) {
  BorderedDialog d;
  const HWND b = d.Border();
  ASSERT_NE(b, nullptr);
  SetForegroundWindow(d.h);
  const POINT away{5, 5};
  const auto park = classlib::TScopeExit([&] {
    testsupport::SendMouseInput(away, 0);
    testsupport::MoveCursor(away.x, away.y);
  });
  const RECT br = WindowRectOf(b);
  const TRect r = d.wnd->ButtonClose.Rect;
  const POINT at{br.left + (r.Left + r.Right) / 2, br.top + (r.Top + r.Bottom) / 2};
  ASSERT_EQ(d.BorderWnd()->Ex_WMNCHitTest(ScreenPos(at.x, at.y)), HTCLOSE);
  const TsCaptionButton& close = d.wnd->ButtonClose;
  const auto seen = [&] {
    POINT cursor{};
    GetCursorPos(&cursor);
    return "pointer at (" + std::to_string(cursor.x) + ", " + std::to_string(cursor.y) + "), CurrentHT " +
           std::to_string(d.wnd->CurrentHT) + (DlgBtnPressed ? ", pressed" : ", not pressed") +
           ", the button's state " + std::to_string(close.State);
  };
  using testsupport::InputUntil;
  ASSERT_TRUE(InputUntil(at, 0, [&] { return d.wnd->CurrentHT == HTCLOSE && close.State == 1; })) << seen();
  ASSERT_TRUE(InputUntil(at, MOUSEEVENTF_LEFTDOWN, [&] { return DlgBtnPressed && close.State == 2; })) << seen();
  EXPECT_TRUE(InputUntil(away, 0, [&] { return !DlgBtnPressed && d.wnd->CurrentHT == 0 && close.State == 0; }))
      << "the leave ends the press: " << seen();
  InputUntil(away, MOUSEEVENTF_LEFTUP, [] { return GetAsyncKeyState(VK_LBUTTON) >= 0; });
  SendMessageW(b, WM_NCLBUTTONUP, HTOBJECT, ScreenPos(at.x, at.y));
  Pump();
  EXPECT_EQ(g_closeCommands, 0);
}

// A right click on the title drops the dialog's system menu: its handler acts on the zone the
// border window gives it.
TEST_F(DialogBorderTest, RightClickOnTheTitleDropsTheSystemMenu) {
  BorderedDialog d(kMessageBoxStyle | WS_THICKFRAME);
  const HWND b = d.Border();
  ASSERT_NE(b, nullptr);
  const RECT br = WindowRectOf(b);
  const LPARAM at = ScreenPos((br.left + br.right) / 2 - 20,
                              br.top + d.Shadow().Top + d.manager->Records().SkinData.ExTitleHeight / 2);
  ASSERT_EQ(d.BorderWnd()->Ex_WMNCHitTest(at), HTCAPTION);
  const testsupport::OpenMenuReader reader([](HWND) {});
  SendMessageW(b, WM_NCRBUTTONDOWN, HTOBJECT, at);
  SendMessageW(b, WM_NCRBUTTONUP, HTOBJECT, at);
  EXPECT_TRUE(reader.Read()) << "no system menu showed";
}

TEST_F(DialogBorderTest, PicturePushedHoldsTheFrameOpaqueAndTheShadowMarginsTranslucent) {
  BorderedDialog d;
  ASSERT_NE(d.Border(), nullptr);
  test::PushRecorder recorder;
  SendMessageW(d.h, WM_NCACTIVATE, TRUE, 0);
  Pump();
  const test::Push* last = nullptr;
  for (const test::Push& p : recorder.pushes)
    if (p.wnd == d.Border()) last = &p;
  ASSERT_NE(last, nullptr);
  const RECT br = WindowRectOf(d.Border());
  EXPECT_EQ(last->width, br.right - br.left);
  EXPECT_EQ(last->height, br.bottom - br.top);
  ASSERT_FALSE(last->alpha.empty());
  const TRect s = d.Shadow();
  const int ex = d.manager->Records().SkinData.ExBorderWidth;
  // The side frames, halfway down, are opaque; the outer row of the shadow is not.
  const int midY = last->height / 2;
  EXPECT_EQ(last->AlphaAt(s.Left + ex / 2, midY), 255);
  EXPECT_EQ(last->AlphaAt(last->width - s.Right - 1 - ex / 2, midY), 255);
  EXPECT_LT(last->AlphaAt(0, midY), 255);
  EXPECT_LT(last->AlphaAt(last->width / 2, last->height - 1), 255);
  // The title band (the caption's text included) is opaque between the rounded corners.
  const int title = d.manager->Records().SkinData.ExTitleHeight;
  int clear = 0;
  for (int y = s.Top; y < s.Top + title; ++y)
    for (int x = s.Left + 8; x < last->width - s.Right - 8; ++x) clear += last->AlphaAt(x, y) != 255 ? 1 : 0;
  EXPECT_EQ(clear, 0);

  // The side frame in the cache is the "DIALOG" section painted directly over the frame's rectangle.
  TBitmap* cache = d.wnd->SkinData->CacheBmp();
  auto ref = NewBitmap32(cache->Width(), cache->Height());
  TsSkinManager* m = d.manager.get();
  const TRect frame{s.Left, s.Top, cache->Width() - s.Right, cache->Height() - s.Bottom};
  PaintItem(m->GetSkinIndex("DIALOG"), "DIALOG", EmptyCI, true, 1, frame, TPoint{}, ref.get(), m);
  int differ = 0;
  for (int y = midY - 10; y < midY + 10; ++y)
    for (int x = s.Left; x < s.Left + ex; ++x)
      differ += (cache->Image32View().At(x, y).U & 0xFFFFFF) != (ref->Image32View().At(x, y).U & 0xFFFFFF) ? 1 : 0;
  EXPECT_EQ(differ, 0);
}

TEST_F(DialogBorderTest, NoWindowIsLeftWhenTheDialogGoes) {
  HWND border = nullptr;
  {
    BorderedDialog d;
    border = d.Border();
    ASSERT_NE(border, nullptr);
    ASSERT_EQ(test::AnimWindowsAlive(), 1);
    DestroyWindow(d.h);
    Pump();
    EXPECT_FALSE(IsWindow(border));
    EXPECT_EQ(test::AnimWindowsAlive(), 0);
  }
  // Freed with the skin's extended borders switched off while the dialog stays.
  BorderedDialog d;
  border = d.Border();
  ASSERT_NE(border, nullptr);
  d.manager->SetExtendedBorders(false);
  SendMessageW(d.h, SM_ALPHACMD, AlphaCmd(ACMD_REFRESH), reinterpret_cast<LPARAM>(d.manager.get()));
  Pump();
  EXPECT_EQ(d.wnd->BorderForm, nullptr);
  EXPECT_FALSE(IsWindow(border));
  EXPECT_EQ(test::AnimWindowsAlive(), 0);
  // The dialog's own frame is whole again: its region covers the title.
  const RECT w = WindowRectOf(d.h), c = ClientOnScreen(d.h);
  const WindowRegion own(d.h);
  EXPECT_TRUE(own.Has((c.left + c.right) / 2 - w.left, (c.top - w.top) / 2));
}

// The dialog's title buttons stand in the border window's picture: the glow of the hot close
// button lies over the button there, larger by the skin's glow margin.
TEST_F(DialogBorderTest, TitleButtonGlowStandsOverTheButtonOfTheBorderWindow) {
  BorderedDialog d;
  const HWND b = d.Border();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(d.manager->GetAllowGlowing());
  TacSkinRecords& rec = d.manager->Records();
  ASSERT_TRUE(d.manager->IsValidImgIndex(d.wnd->ButtonClose.ImageIndex));
  // A glow picture for the close button, 40 x 36, out of the master bitmap.
  TsMaskData md;
  md.ClassName = "GLOBALINFO";
  md.PropertyName = rec.ma[std::size_t(d.wnd->ButtonClose.ImageIndex)].PropertyName + "GLOW0";
  md.R = {0, 0, 40, 36};
  md.ImageCount = 1;
  md.MaskType = 0;
  md.ImgType = TacImgType::itisaGlow;
  md.Manager = &rec;
  rec.ma.push_back(std::move(md));
  rec.SkinData.BICloseGlowMargin = 6;
  const RECT br = WindowRectOf(b), w = WindowRectOf(d.h);
  ASSERT_NE(br.left, w.left);
  const TRect r = d.wnd->ButtonClose.Rect;
  ASSERT_GT(r.Right, r.Left);
  ASSERT_TRUE(testsupport::MoveCursor(br.left + (r.Left + r.Right) / 2, br.top + (r.Top + r.Bottom) / 2));
  d.wnd->SetHotHT(HTCLOSE, true);
  TacSBAnimation* t = d.wnd->ButtonClose.Timer;
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->AForm);
  t->SetEnabled(false);
  const RECT g = WindowRectOf(t->AForm->Handle());
  EXPECT_EQ(g.left, br.left + r.Left - 6);
  EXPECT_EQ(g.top, br.top + r.Top - 6);
  EXPECT_EQ(g.right - g.left, 40);
  EXPECT_EQ(g.bottom - g.top, 36);
  d.wnd->KillAnimations();
  EXPECT_EQ(d.wnd->ButtonClose.Timer, nullptr);
  // With the border window in front of the dialog (as while the dialog is being sized) the glow
  // still stands over the border window's title, just as it does with the border window behind.
  for (const bool borderInFront : {false, true}) {
    if (borderInFront) SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    d.wnd->SetHotHT(0, true);
    d.wnd->KillAnimations();
    d.wnd->SetHotHT(HTCLOSE, true);
    ASSERT_NE(d.wnd->ButtonClose.Timer, nullptr);
    ASSERT_TRUE(d.wnd->ButtonClose.Timer->AForm);
    d.wnd->ButtonClose.Timer->SetEnabled(false);
    const HWND glow = d.wnd->ButtonClose.Timer->AForm->Handle();
    bool above = false;
    for (HWND w = GetWindow(glow, GW_HWNDNEXT); w != nullptr && !above; w = GetWindow(w, GW_HWNDNEXT)) above = w == b;
    EXPECT_TRUE(above) << "border window in front of the dialog: " << borderInFront;
    d.wnd->KillAnimations();
  }
  SetCursorPos(0, 0);
}

// The leftmost and rightmost column of the band Top..Bottom where A differs from B; -1 when none.
std::pair<int, int> DifferingColumns(TBitmap& a, TBitmap& b, int top, int bottom) {
  int first = -1, last = -1;
  for (int x = 0; x < a.Width(); ++x)
    for (int y = top; y < bottom; ++y)
      if ((a.Image32View().At(x, y).U & 0xFFFFFFu) != (b.Image32View().At(x, y).U & 0xFFFFFFu)) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// A caption too long for the title ends, ellipsis included, 6 pixels plus the shadow's width
// left of the title buttons' width from the picture's right shadow edge: clear of the buttons.
TEST_F(DialogBorderTest, LongCaptionEndsClearOfTheTitleButtons) {
  BorderedDialog d;
  ASSERT_NE(d.Border(), nullptr);
  const auto render = [&](const wchar_t* title) {
    SetWindowTextW(d.h, title);
    d.wnd->SkinData->BGChanged = true;
    d.wnd->PaintAll();
    TBitmap* cache = d.wnd->SkinData->CacheBmp();
    auto copy = NewBitmap32(cache->Width(), cache->Height());
    CopyBlock(copy.get(), {0, 0}, cache, {0, 0}, {cache->Width(), cache->Height()});
    return copy;
  };
  const auto empty = render(L"");
  const auto full = render(L"Tarvisel Tarvisel Tarvisel Tarvisel Tarvisel Tarvisel Tarvisel Tarvisel Tarvisel");
  const TRect s = d.Shadow();
  const TRect close = d.wnd->ButtonClose.Rect;
  ASSERT_GT(close.Right, close.Left);
  // Only the close button shows: one 24-pixel "SICONCLOSE" cell.
  const int right = empty->Width() - 2 * s.Right - 24 - 6;
  const auto [first, last] =
      DifferingColumns(*full, *empty, s.Top, s.Top + d.manager->Records().SkinData.ExTitleHeight);
  ASSERT_GE(first, 0) << "no caption text drawn";
  EXPECT_LT(last, right);
  EXPECT_GT(last, right - 12) << "the long caption stops short";
  EXPECT_LT(last, close.Left);
}

int g_moved = 0;

LRESULT CALLBACK CountMoved(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  if (msg == SM_ALPHACMD && CommandOf(wp) == ACMD_MOVED) ++g_moved;
  return DefSubclassProc(w, msg, wp, lp);
}

// A size change of a dialog whose background changes along one direction tells the children
// when the client area changed in that direction; a hidden dialog's size change places nothing.
TEST_F(DialogBorderTest, UnderCompositionAHiddenBorderShowsAgainAndTheDialogKeepsTheFocus) {
  BorderedDialog d;
  ASSERT_NE(d.Border(), nullptr);
  test::FakeComposition composition;
  HWND other =
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  SetFocus(other);
  Pump();
  ASSERT_NE(GetFocus(), d.h);
  ShowWindow(d.Border(), SW_HIDE);
  ASSERT_FALSE(IsWindowVisible(d.Border()));
  SendMessageW(d.h, WM_NCPAINT, 1, 0);
  EXPECT_TRUE(IsWindowVisible(d.Border()));
  // The dialog hands the focus on to its first control.
  EXPECT_TRUE(GetFocus() == d.h || IsChild(d.h, GetFocus())) << "the focus stayed away from the dialog";
  ExpectFrameAround(d.h, d.Border(), d.manager.get());
  DestroyWindow(other);
}

TEST_F(DialogBorderTest, SizeChangeAlongTheBackgroundsDirectionTellsTheChildren) {
  BorderedDialog d(kMessageBoxStyle | WS_THICKFRAME);
  ASSERT_NE(d.Border(), nullptr);
  const HWND child =
      CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 4, 4, 30, 12, d.h, nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  ASSERT_TRUE(SetWindowSubclass(child, &CountMoved, 1, 0));
  const auto resize = [&](int dw, int dh) {
    const RECT w = WindowRectOf(d.h);
    g_moved = 0;
    SetWindowPos(d.h, nullptr, 0, 0, w.right - w.left + dw, w.bottom - w.top + dh,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    return g_moved;
  };
  struct Case {
    const char* name;
    std::uint16_t bgType;
    int dw, dh, moved;
  };
  const Case cases[] = {
      {"vertical background, taller", 0x2, 0, 20, 1},  {"vertical background, wider", 0x2, 20, 0, 0},
      {"horizontal background, wider", 0x1, 20, 0, 1}, {"horizontal background, taller", 0x1, 0, 20, 0},
      {"plain background, both", 0x0, 20, 20, 0},
  };
  for (const Case& c : cases) {
    d.wnd->SkinData->BGType = c.bgType;
    EXPECT_EQ(resize(c.dw, c.dh), c.moved) << c.name;
  }
  ExpectFrameAround(d.h, d.Border(), d.manager.get());
  // Hidden: the frame is only marked for a new picture.
  ShowWindow(d.h, SW_HIDE);
  Pump();
  d.wnd->SkinData->BGType = 0x2;
  d.wnd->SkinData->BGChanged = false;
  EXPECT_EQ(resize(0, 20), 0);
  EXPECT_TRUE(d.wnd->SkinData->BGChanged);
  EXPECT_TRUE(d.Border() == nullptr || !IsWindowVisible(d.Border()));
  RemoveWindowSubclass(child, &CountMoved, 1);
}

// A skin with BORDERMODE 1 draws a dialog's frame from its extended border image: the image's
// corners stand pixel for pixel in the picture's corners, and under the image's top edge the
// title band shows the dialog section's background, not the title section.
TEST_F(DialogBorderTest, BorderModeOneDrawsTheFrameFromTheExtendedBorderImage) {
  BorderedDialog d;
  ASSERT_NE(d.Border(), nullptr);
  TacSkinRecords& records = d.manager->Records();
  ASSERT_TRUE(d.manager->IsValidImgIndex(records.ConstData.ExBorder));
  const TsMaskData& image = records.ma[static_cast<std::size_t>(records.ConstData.ExBorder)];
  // As a skin loaded with BORDERMODE 1 has it: the shadow is the image's content offset.
  records.SkinData.ExDrawMode = 1;
  const int offs = records.SkinData.ExContentOffs;
  records.FormShadowSize = {offs, offs, offs, offs};
  SetWindowTextW(d.h, L"");
  d.wnd->SkinData->BGChanged = true;
  d.wnd->PaintAll();
  const TBitmap32& used = d.wnd->FormActive() ? records.ShdaTemplate : records.ShdiTemplate;
  EXPECT_EQ(d.wnd->BorderForm->ShadowTemplate, &used);
  const TImage32View c = d.wnd->SkinData->CacheBmp()->Image32View();
  const int w = c.Width, h = c.Height, tw = used.Width(), th = used.Height();
  int differ = 0;
  for (int y = 0; y < image.WB; ++y)
    for (int x = 0; x < image.WL; ++x) {
      differ += c.At(x, h - 1 - y).U != used.At(x, th - 1 - y).U ? 1 : 0;
      differ += c.At(w - 1 - x, h - 1 - y).U != used.At(tw - 1 - x, th - 1 - y).U ? 1 : 0;
    }
  EXPECT_EQ(differ, 0);
  const int y = offs + d.wnd->CaptionHeight(true) - 3;
  ASSERT_GE(y, image.WT);
  const TRect frame{offs, offs, w - offs, h - offs};
  auto direct = [&](int index, const std::string& section) {
    auto bmp = NewBitmap32(w, h);
    const int state = d.wnd->FormActive() && records.gd[index].States > 1 ? 1 : 0;
    PaintItem(index, section, EmptyCI, true, state, frame, TPoint{}, bmp.get(), d.manager.get());
    GdiFlush();
    return bmp->Image32View().At(w / 2, y).U & 0xFFFFFF;
  };
  const std::uint32_t own = direct(d.wnd->SkinData->SkinIndex, d.wnd->SkinData->SkinSection());
  ASSERT_NE(own, direct(d.wnd->TitleIndex, d.wnd->TitleSection));
  EXPECT_EQ(c.At(w / 2, y).U & 0xFFFFFF, own);
}

// Our skin's extended border image has 14-pixel margins and a content offset (FORMOFFSET) of 2, so
// the shadow is 12 wide and the shadow template's corners reach the offset, 2 pixels, into a
// dialog's frame: the 14-pixel corners of the 40-pixel template cell stand in the picture's
// corners (save the frame's own 2 x 2 pixels inside the shadow's 12), and next to them the shadow's sides begin with
// the template's first edge column or row (14 from the left and top, 25 from the right), stretched over the dialog's
// length.
TEST_F(DialogBorderTest, ShadowCornersReachTheSkinsContentOffsetIntoTheFrame) {
  BorderedDialog d;
  ASSERT_NE(d.Border(), nullptr);
  TacSkinRecords& records = d.manager->Records();
  ASSERT_EQ(records.SkinData.ExContentOffs, 2);
  ASSERT_EQ(records.FormShadowSize, (TRect{12, 12, 12, 12}));
  d.wnd->SkinData->BGChanged = true;
  d.wnd->PaintAll();
  const TBitmap32& used = d.wnd->FormActive() ? records.ShdaTemplate : records.ShdiTemplate;
  ASSERT_EQ(used.Width(), 40);
  ASSERT_EQ(used.Height(), 40);
  const TImage32View c = d.wnd->SkinData->CacheBmp()->Image32View();
  const int w = c.Width, h = c.Height;
  ASSERT_GT(std::min(w, h), 28 + 12 * 4) << "too small for the sides' first columns to be stretched 4 times";
  int corners = 0, sides = 0;
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 14; ++x) {
      if (x >= 12 && y >= 12) continue;
      corners += c.At(x, y).U != used.At(x, y).U ? 1 : 0;
      corners += c.At(w - 1 - x, y).U != used.At(39 - x, y).U ? 1 : 0;
      corners += c.At(x, h - 1 - y).U != used.At(x, 39 - y).U ? 1 : 0;
      corners += c.At(w - 1 - x, h - 1 - y).U != used.At(39 - x, 39 - y).U ? 1 : 0;
    }
  for (int i = 0; i < 12; ++i)
    for (int k = 0; k < 4; ++k) {
      sides += c.At(14 + k, i).U != used.At(14, i).U ? 1 : 0;
      sides += c.At(w - 15 - k, i).U != used.At(25, i).U ? 1 : 0;
      sides += c.At(i, 14 + k).U != used.At(i, 14).U ? 1 : 0;
      sides += c.At(i, h - 15 - k).U != used.At(i, 25).U ? 1 : 0;
    }
  EXPECT_EQ(corners, 0);
  EXPECT_EQ(sides, 0);
}

// A dialog's frame takes its top corners from its title's border image as a form's does: the
// image's top-left pixel made transparent outside its frame line lets the shadow template through
// at that place, 12 pixels of shadow in, while the image's transparent inside stays the title.
TEST_F(DialogBorderTest, TitleImagesOuterCornerPixelTakesTheShadow) {
  BorderedDialog d;
  ASSERT_NE(d.Border(), nullptr);
  TacSkinRecords& records = d.manager->Records();
  ASSERT_EQ(records.FormShadowSize, (TRect{12, 12, 12, 12}));
  const int index = d.manager->GetMaskIndex(d.wnd->TitleIndex, d.wnd->TitleSection, "BORDERSMASK");
  ASSERT_TRUE(d.manager->IsValidImgIndex(index));
  const TsMaskData& md = records.ma[static_cast<std::size_t>(index)];
  const TImage32View cell = md.Source();
  const TsColor_ kept = cell.At(md.R.Left, md.R.Top);
  ASSERT_EQ(cell.At(md.R.Left + 2, md.R.Top + 2).U & 0xFFFFFF, 0xFF00FFu);
  const classlib::TScopeExit back([&] { cell.At(md.R.Left, md.R.Top) = kept; });
  cell.At(md.R.Left, md.R.Top).U = (kept.U & 0xFF000000u) | 0xFF00FFu;
  d.wnd->SkinData->BGChanged = true;
  d.wnd->PaintAll();
  const TBitmap32& used = d.wnd->FormActive() ? records.ShdaTemplate : records.ShdiTemplate;
  const TImage32View c = d.wnd->SkinData->CacheBmp()->Image32View();
  ASSERT_LT(used.At(12, 12).A, 255);
  EXPECT_EQ(c.At(12, 12).U, used.At(12, 12).U);
  EXPECT_EQ(c.At(14, 14).A, 255) << "a shadow speck inside the title's corner";
}

// What a caption drag looks like from inside the move loop: the window dragged, the dialog's
// state, and the fade ticked by hand; the loop then moves what it was given.
struct DragSpy {
  static inline TacDialogWnd* wnd = nullptr;
  static inline HWND dragged = nullptr;
  static inline bool blending = false, dialogLayered = false, borderShowing = false;
  static inline std::vector<int> fade;
  static void Loop(HWND w) {
    dragged = w;
    blending = (wnd->FormState & kFormBlending) != 0;
    dialogLayered = (GetWindowLongPtrW(wnd->CtrlHandle, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    borderShowing = wnd->BorderForm != nullptr && wnd->BorderForm->ExBorderShowing;
    test::FadeThreeStepsAndMove(dynamic_cast<TacMoveTimer*>(wnd->MoveTimer.get()), fade, w);
  }
  explicit DragSpy(TacDialogWnd* w) {
    wnd = w;
    dragged = nullptr;
    blending = dialogLayered = borderShowing = false;
    fade.clear();
    SetMoveLoop(&Loop);
  }
  ~DragSpy() { SetMoveLoop(nullptr); }
};

// A caption drag of a dialog with extended borders drags its border window, which shows the whole
// dialog fading to the blend value while the dialog waits transparent; the dialog follows it.
TEST_F(DialogBorderTest, CaptionDragMovesTheBlendedBorderWindowAndTheDialogFollows) {
  BorderedDialog d;
  const HWND b = d.Border();
  ASSERT_NE(b, nullptr);
  TacBlendOnMoving& blend = d.manager->AnimEffects().BlendOnMoving();
  blend.SetActive(true);
  blend.SetBlendValue(170);
  const RECT before = WindowRectOf(d.h), borderBefore = WindowRectOf(b), client = ClientOnScreen(d.h);
  const TRect s = d.Shadow();
  const LPARAM caption = ScreenPos(borderBefore.left + s.Left + 30,
                                   borderBefore.top + s.Top + d.manager->Records().SkinData.ExTitleHeight / 2);
  ASSERT_EQ(d.BorderWnd()->Ex_WMNCHitTest(caption), HTCAPTION);
  test::PushRecorder recorder;
  {
    DragSpy spy(d.wnd.get());
    SendMessageW(b, WM_NCLBUTTONDOWN, HTOBJECT, caption);
  }
  EXPECT_EQ(DragSpy::dragged, b);
  EXPECT_TRUE(DragSpy::blending);
  EXPECT_TRUE(DragSpy::dialogLayered);
  EXPECT_TRUE(DragSpy::borderShowing);
  // (255 - 170) div 30 = 2 a step.
  EXPECT_EQ(DragSpy::fade, (std::vector<int>{255, 253, 251}));
  // The dialog waited fully transparent; the border window showed the whole dialog at the fade's
  // alphas, its client area opaque.
  std::vector<int> dialogPushes, borderAlphas;
  const test::Push* whole = nullptr;
  for (const test::Push& p : recorder.pushes) {
    if (p.wnd == d.h) dialogPushes.push_back(p.constantAlpha);
    if (p.wnd == b && p.constantAlpha < 255 && whole == nullptr) whole = &p;
    if (p.wnd == b) borderAlphas.push_back(p.constantAlpha);
  }
  EXPECT_EQ(dialogPushes, (std::vector<int>{0}));
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->AlphaAt((client.left + client.right) / 2 - borderBefore.left,
                           (client.top + client.bottom) / 2 - borderBefore.top),
            255);
  ASSERT_FALSE(borderAlphas.empty());
  EXPECT_EQ(borderAlphas.back(), 255);
  // The dialog stands where the border window was left, opaque, its frame around it again.
  const RECT after = WindowRectOf(d.h);
  EXPECT_EQ(after.left - before.left, 40);
  EXPECT_EQ(after.top - before.top, 30);
  EXPECT_EQ(GetWindowLongPtrW(d.h, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  EXPECT_EQ(d.wnd->FormState & kFormBlending, 0u);
  EXPECT_EQ(d.wnd->MoveTimer, nullptr);
  EXPECT_FALSE(d.wnd->BorderForm->ExBorderShowing);
  EXPECT_FALSE(InAnimationProcess);
  ExpectFrameAround(d.h, d.Border(), d.manager.get());
}

// Runs Show, which blocks in a message box's modal loop, and calls Inspect with the box from a
// timer, then closes the box: a fatal failure inside Inspect returns early and must not leave the
// test waiting in the box's loop. A box not visible within 10 s is closed as well, and fails; one
// that the answer did not close is ended by the watchdog, and fails.
void WithMessageBox(const std::function<void()>& Show, const std::function<void(HWND)>& Inspect) {
  static std::function<void(HWND)> inspect;
  static bool seen;
  static ULONGLONG deadline;
  inspect = Inspect;
  seen = false;
  deadline = GetTickCount64() + 10000;
  struct Tick {
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
      HWND box = FindWindowW(L"#32770", L"Boxed");
      if (seen || box == nullptr) return;
      if (!IsWindowVisible(box)) {
        if (GetTickCount64() < deadline) return;
        KillTimer(nullptr, id);
        ADD_FAILURE() << "the box did not become visible within 10 s";
      } else {
        seen = true;
        KillTimer(nullptr, id);
        inspect(box);
      }
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  };
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, &Tick::Fire);
  ASSERT_NE(timer, 0u);
  {
    const testsupport::ModalWatchdog watchdog("the message box was still open");
    Show();
  }
  KillTimer(nullptr, timer);
  EXPECT_TRUE(seen);
}

TEST_F(DialogBorderTest, AMessageBoxCaughtByTheHookGetsTheBorderWindowAndLeavesNoneBehind) {
  Ac_InstallDialogHook();
  Owned<TsSkinManager> manager = ManagerWithOurSkin();
  manager->SetExtendedBorders(true);
  ASSERT_TRUE(manager->ExtendedBorders());
  std::set<HWND> borders;
  WithMessageBox([] { MessageBoxW(nullptr, L"Text of the box", L"Boxed", MB_OK | MB_ICONINFORMATION); },
                 [&](HWND box) {
                   Pump();
                   auto* frame = dynamic_cast<TacDialogWnd*>(Ac_GetHandlerFromHwnd(box));
                   ASSERT_NE(frame, nullptr);
                   ASSERT_NE(frame->BorderForm, nullptr);
                   const HWND b = frame->BorderForm->Handle();
                   borders.insert(b);
                   ExpectFrameAround(box, b, manager.get());
                 });
  ASSERT_EQ(borders.size(), 1u);
  Pump();
  EXPECT_FALSE(IsWindow(*borders.begin()));
  EXPECT_EQ(test::AnimWindowsAlive(), 0);
}

}  // namespace
}  // namespace skin
