// The handler of class-library tool bars: it owns the bar's custom-draw events while the skin is
// on, paints buttons from "TOOLBUTTON" in their states, leaves what covers its children's places
// out of its background and tells its children when its picture is ready, and tracks the hot
// button on bars that are not flat.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

#include "classlib/Forms.h"
#include "classlib/ScopeExit.h"
#include "classlib/ToolBar.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/windows/acToolBarVCLWnd.h"
#include "tests/skin/windows/ParentWithoutPicture.h"
#include "tests/skin/windows/PrintedPixels.h"
#include "tests/skin/windows/WindowsFixture.h"

namespace skin {
namespace {

using namespace classlib;
using test::Differing;

struct ToolBarVCLHandlers : ::testing::Test {
  test::Owned<TsSkinManager> manager = test::ManagerWithOurSkin();
  test::Owned<TForm> form{new TForm(nullptr)};
  TToolBar* bar = nullptr;
  std::vector<TToolButton*> buttons;
  std::unique_ptr<TsCommonData> data;

  void SetUp() override {
    ASSERT_TRUE(manager->Active());
    form->SetBounds(0, 0, 400, 200);
    form->Show();
    bar = new TToolBar(form.get());
    bar->SetParent(form.get());
    bar->SetBounds(0, 0, 300, 30);
    bar->SetFlat(false);
    for (int i = 0; i < 3; ++i) {
      auto* b = new TToolButton(form.get());
      b->SetParent(bar);
      buttons.push_back(b);
    }
    bar->Handle();
    data = std::make_unique<TsCommonData>(bar, true);
    data->SetSkinManager(manager.get());
  }
  THandler<TacToolBarVCLWnd> Hook() {
    return TacMainWnd::Create<TacToolBarVCLWnd>(bar->Handle(), data.get(), manager.get(), "");
  }
  // What the handler paints before the system draws the bar, into a picture of the bar's client
  // area filled with `under` first, so that what it leaves out shows.
  auto PrePainted(THandler<TacToolBarVCLWnd>& handler, COLORREF under = RGB(0, 0, 0)) {
    const int w = bar->ClientWidth(), h = bar->ClientHeight();
    auto got = NewBitmap32(w, h);
    got->Canvas()->Brush()->SetColor(TColor(under));
    got->Canvas()->FillRect(TRect{0, 0, w, h});
    bar->Canvas()->SetHandle(got->Canvas()->Handle());
    bool defaultDraw = true;
    handler->OurAdvancedCustomDraw(bar, TRect{0, 0, w, h}, cdPrePaint, defaultDraw);
    bar->Canvas()->SetHandle(nullptr);
    return got;
  }
  LPARAM Centre(int i) {
    RECT r{};
    SendMessageW(bar->Handle(), TB_GETITEMRECT, i, LPARAM(&r));
    return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
};

TEST_F(ToolBarVCLHandlers, OwnsTheCustomDrawEventsWhileTheSkinIsOn) {
  auto handler = Hook();
  EXPECT_EQ(data->SkinSection(), "TOOLBAR");
  EXPECT_TRUE(bool(bar->OnAdvancedCustomDraw));
  EXPECT_TRUE(bool(bar->OnAdvancedCustomDrawButton));
  bar->Perform(SM_ALPHACMD, AlphaCmd(ACMD_REMOVESKIN), LPARAM(manager.get()));
  EXPECT_FALSE(bool(bar->OnAdvancedCustomDraw));
  EXPECT_FALSE(bool(bar->OnAdvancedCustomDrawButton));
  bar->Perform(SM_ALPHACMD, AlphaCmd(ACMD_NEWSKIN), LPARAM(manager.get()));
  EXPECT_TRUE(bool(bar->OnAdvancedCustomDraw));
  handler.reset();
  EXPECT_FALSE(bool(bar->OnAdvancedCustomDraw)) << "given back with the handler";
}

// On a form without its current picture the bar waits: its skin data updating, its cache still
// changed and nothing drawn; told by the form that it has painted (command 6), it draws again.
TEST_F(ToolBarVCLHandlers, ABarOnAFormWithoutItsPictureWaitsForTheFormsWord) {
  auto handler = Hook();
  const COLORREF under = RGB(1, 2, 3);
  const auto leftAlone = [&](TBitmap* drawn) {
    int n = 0;
    for (int y = 0; y < drawn->Height(); ++y)
      for (int x = 0; x < drawn->Width(); ++x) n += test::Pixel(drawn, x, y) == under ? 1 : 0;
    return n;
  };
  const int all = bar->ClientWidth() * bar->ClientHeight();
  {
    test::ParentWithoutPicture hold(form->Handle());
    data->BGChanged = true;
    auto drawn = PrePainted(handler, under);
    ASSERT_GT(hold.asked, 0);
    EXPECT_TRUE(data->UpdatingFlag());
    EXPECT_TRUE(data->BGChanged) << "its cache is not marked current";
    EXPECT_EQ(leftAlone(drawn.get()), all) << "nothing drawn";
  }
  bar->Perform(SM_ALPHACMD, AlphaCmd(ACMD_PARENTUPDATED), 0);
  EXPECT_FALSE(data->UpdatingFlag());
  auto drawn = PrePainted(handler, under);
  EXPECT_FALSE(data->BGChanged) << "rendered";
  EXPECT_LT(leftAlone(drawn.get()), all) << "drawn";
  data->BGChanged = true;
  EXPECT_EQ(test::Differing(drawn.get(), PrePainted(handler, under).get()), 0) << "as a bar that never waited";
}

TEST_F(ToolBarVCLHandlers, HotButtonFollowsTheMouseOnBarsThatAreNotFlat) {
  auto handler = Hook();
  bar->Perform(WM_MOUSEMOVE, 0, Centre(1));
  EXPECT_EQ(handler->HotButtonIndex, 1);
  bar->Perform(CM_MOUSELEAVE);
  EXPECT_EQ(handler->HotButtonIndex, -1);
  buttons[2]->SetEnabled(false);
  bar->Perform(WM_MOUSEMOVE, 0, Centre(2));
  EXPECT_EQ(handler->HotButtonIndex, -1) << "a disabled button is never hot";

  bar->SetFlat(true);
  bar->Perform(WM_MOUSEMOVE, 0, Centre(0));
  EXPECT_EQ(handler->HotButtonIndex, -1) << "flat bars track it themselves";
}

TEST_F(ToolBarVCLHandlers, DeletingTheHotLastButtonForgetsIt) {
  auto handler = Hook();
  bar->Perform(WM_MOUSEMOVE, 0, Centre(2));
  ASSERT_EQ(handler->HotButtonIndex, 2);
  delete buttons[2];
  buttons.pop_back();
  EXPECT_EQ(handler->HotButtonIndex, -1);
}

TEST_F(ToolBarVCLHandlers, TheOpenDropDownButtonAndTheBarAreForgottenWhenFreed) {
  auto handler = Hook();
  NMTOOLBARW nm{};
  nm.hdr.hwndFrom = bar->Handle();
  nm.hdr.code = UINT(TBN_DROPDOWN);
  nm.iItem = buttons[1]->CommandId();
  bar->Perform(CN_NOTIFY, 0, LPARAM(&nm));
  EXPECT_EQ(handler->DroppedButton, buttons[1]);
  delete buttons[1];
  buttons.erase(buttons.begin() + 1);
  EXPECT_EQ(handler->DroppedButton, nullptr);
  nm.iItem = buttons[0]->CommandId();
  bar->Perform(CN_NOTIFY, 0, LPARAM(&nm));
  ASSERT_EQ(handler->DroppedButton, buttons[0]);
  // The bar goes while the handler lives on.
  delete bar;
  bar = nullptr;
  buttons.clear();
  EXPECT_EQ(handler->ToolBar, nullptr);
  EXPECT_EQ(handler->DroppedButton, nullptr);
}

TEST_F(ToolBarVCLHandlers, ButtonsArePaintedFromTheSectionInTheirState) {
  auto handler = Hook();
  TacBGInfo bg;
  GetBGInfo(bg, form.get(), false);
  auto back = NewBitmap32(bar->Width(), bar->Height());
  ASSERT_GE(PaintSection(back.get(), "TOOLBAR", "", 0, manager.get(), TPoint{0, 0}, bg.Color, nullptr), 0);
  // The bar's edges: raised and lowered along its top, two pixels.
  const TPoint o{0, 2};
  const int section = manager->GetSkinIndex("TOOLBUTTON");
  const TsMaskData& border =
      manager->Records().ma[std::size_t(manager->GetMaskIndex(section, "TOOLBUTTON", "BORDERSMASK"))];
  for (const auto& [state, drawState] : {std::pair{0, TCustomDrawState{}}, std::pair{2, TCustomDrawState{cdsChecked}},
                                         std::pair{1, TCustomDrawState{cdsHot}}}) {
    SCOPED_TRACE(state);
    RECT ir{};
    SendMessageW(bar->Handle(), TB_GETITEMRECT, 0, LPARAM(&ir));
    const int w = ir.right - ir.left, h = ir.bottom - ir.top;
    auto want = NewBitmap32(w, h);
    PaintItemBG(section, "TOOLBUTTON", MakeCacheInfo(back.get(), o.X, o.Y), state, TRect{0, 0, w, h},
                TPoint{ir.left, ir.top}, want.get(), manager.get(), -1, -1, clFuchsia);
    DrawSkinRect(want.get(), TRect{0, 0, w, h}, true, MakeCacheInfo(back.get(), o.X + ir.left, o.Y + ir.top), border,
                 state, true);
    auto got = NewBitmap32(bar->ClientWidth(), bar->ClientHeight());
    bar->Canvas()->SetHandle(got->Canvas()->Handle());
    TTBCustomDrawFlags flags;
    bool defaultDraw = true;
    handler->OurAdvancedCustomDrawButton(bar, buttons[0], drawState, cdPrePaint, flags, defaultDraw);
    bar->Canvas()->SetHandle(nullptr);
    EXPECT_FALSE(defaultDraw);
    EXPECT_TRUE(flags.Contains(tbNoEdges));
    auto cut = NewBitmap32(w, h);
    BitBlt(cut->Canvas()->Handle(), 0, 0, w, h, got->Canvas()->Handle(), ir.left, ir.top, SRCCOPY);
    EXPECT_EQ(Differing(cut.get(), want.get()), 0);
  }
}

// A windowless control that paints itself in one colour.
class TFilledMark : public TGraphicControl {
 public:
  TFilledMark(TComponent* AOwner, TColor Colour) : TGraphicControl(AOwner), colour(Colour) {}

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(colour);
    Canvas()->FillRect(TRect{0, 0, Width(), Height()});
  }

 private:
  TColor colour;
};

TEST_F(ToolBarVCLHandlers, TheBarsBackgroundIsPaintedWithItsWindowlessChildrenOverIt) {
  auto* mark = new TFilledMark(form.get(), clRed);
  mark->SetParent(bar);
  mark->SetBounds(220, 4, 20, 16);
  auto handler = Hook();
  const auto got = PrePainted(handler);
  const TRect m = mark->BoundsRect();
  int red = 0;
  for (int y = m.Top; y < m.Bottom; ++y)
    for (int x = m.Left; x < m.Right; ++x) red += test::Pixel(got.get(), x, y) == RGB(255, 0, 0) ? 1 : 0;
  EXPECT_EQ(red, (m.Right - m.Left) * (m.Bottom - m.Top)) << "the windowless child painted over the bar";
  EXPECT_NE(test::Pixel(got.get(), m.Right + 10, (m.Top + m.Bottom) / 2), RGB(255, 0, 0));
}

// A windowed child that paints nothing and counts the times it heard its parent's picture is ready.
class TProbeChild : public TWinControl {
 public:
  using TWinControl::TWinControl;
  int parentUpdated = 0;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == SM_ALPHACMD && CommandOf(m.WParam) == ACMD_PARENTUPDATED) ++parentUpdated;
    TWinControl::WndProc(m);
  }
};

TEST_F(ToolBarVCLHandlers, WhatCoversAChildsPlaceIsLeftOutOfTheBackground) {
  struct Case {
    const char* name;
    bool windowed, opaque, stdTransparency;
    bool leftOut;
  };
  const Case cases[] = {
      {"opaque window", true, true, false, true},
      {"window that is not opaque", true, false, false, false},
      {"windowless control", false, false, false, true},
      {"windowless control, standard transparency on", false, false, true, false},
      {"opaque windowless control, standard transparency on", false, true, true, true},
  };
  const classlib::TScopeExit restore([saved = StdTransparency] { StdTransparency = saved; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StdTransparency = c.stdTransparency;
    // A windowless child in the transparent key colour: its picture is not put over its place, so
    // what lies there is what the bar's background left.
    TControl* child =
        c.windowed ? static_cast<TControl*>(new TProbeChild(form.get())) : new TFilledMark(form.get(), clFuchsia);
    child->SetParent(bar);
    child->SetBounds(220, 4, 20, 16);
    if (c.opaque)
      child->ControlStyle.Include(csOpaque);
    else
      child->ControlStyle.Exclude(csOpaque);
    auto handler = Hook();
    const int w = bar->ClientWidth(), h = bar->ClientHeight();
    const TRect m = child->BoundsRect();
    ASSERT_TRUE(m.Left >= 0 && m.Top >= 0 && m.Right <= w && m.Bottom <= h) << "the child lies on the bar";
    constexpr COLORREF kMarker = RGB(1, 2, 3);
    const auto got = PrePainted(handler, kMarker);
    int kept = 0;
    for (int y = m.Top; y < m.Bottom; ++y)
      for (int x = m.Left; x < m.Right; ++x) kept += test::Pixel(got.get(), x, y) == kMarker ? 1 : 0;
    EXPECT_EQ(kept, c.leftOut ? (m.Right - m.Left) * (m.Bottom - m.Top) : 0);
    EXPECT_NE(test::Pixel(got.get(), m.Left - 10, (m.Top + m.Bottom) / 2), kMarker) << "the bar's own place";
    handler.reset();
    delete child;
  }
}

TEST_F(ToolBarVCLHandlers, TheChildrenHearThatTheBarsPictureIsReady) {
  auto* child = new TProbeChild(form.get());
  child->SetParent(bar);
  child->SetBounds(220, 4, 20, 16);
  child->Handle();
  auto handler = Hook();
  child->parentUpdated = 0;
  PrePainted(handler);
  EXPECT_EQ(child->parentUpdated, 1);
}

}  // namespace
}  // namespace skin
