// The skinned scroll box on a form with our skin: scrolling bracketed by commands 51 and 52 with
// one redraw, the wheel handed to the focused control first, a child brought into view, the
// system's bars back when the skin goes, no guard or held redraw left by a handler that raises,
// and no bitmap left behind by repeated paints.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/StdCtrls.h"
#include "classlib/TypInfo.h"
#include "skin/controls/sPanel.h"
#include "skin/controls/sScrollBox.h"
#include "skin/core/sMessages.h"
#include "skin/windows/acSBUtils.h"
#include "tests/skin/controls/BusyParent.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/skin/controls/GdiCount.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

// Records the scroll commands with what they name (LParam), and the paints that reach the box with
// the rectangle each is asked to cover.
class TProbeBox : public TsScrollBox {
 public:
  using TsScrollBox::TsScrollBox;
  std::vector<unsigned> commands;
  std::vector<LPARAM> named;
  int paints = 0;
  std::vector<TRect> updates;

 protected:
  void WndProc(TMessage& M) override {
    if (M.Msg == SM_ALPHACMD && (CommandOf(M.WParam) == ACMD_SCROLLBEGIN || CommandOf(M.WParam) == ACMD_SCROLLEND)) {
      commands.push_back(CommandOf(M.WParam));
      named.push_back(M.LParam);
    }
    if (M.Msg == WM_PAINT) {
      ++paints;
      RECT r{};
      GetUpdateRect(Handle(), &r, FALSE);
      updates.push_back(TRect{r.left, r.top, r.right, r.bottom});
    }
    TsScrollBox::WndProc(M);
  }
};

// A child that runs a step when it is moved: the scroll that moves it raises, or changes the box.
class TStuckControl : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  std::function<void()> onMove;
  void SetBounds(int l, int t, int w, int h) override {
    if (onMove) onMove();
    TGraphicControl::SetBounds(l, t, w, h);
  }
};

// An edit that uses the wheel itself and says so.
class TWheelTakingEdit : public TEdit {
 public:
  using TEdit::TEdit;
  int wheels = 0;

 protected:
  void WndProc(TMessage& M) override {
    if (M.Msg == WM_MOUSEWHEEL) {
      ++wheels;
      M.Result = 1;
      return;
    }
    TEdit::WndProc(M);
  }
};

// An edit whose wheel handler raises.
class TWheelFailingEdit : public TEdit {
 public:
  using TEdit::TEdit;

 protected:
  void WndProc(TMessage& M) override {
    if (M.Msg == WM_MOUSEWHEEL) throw std::runtime_error("wheel failed");
    TEdit::WndProc(M);
  }
};

struct ScrollBoxes : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    Ac_InstallScrollBarsLink();
    form->Show();
  }
  // A 150 x 100 box with a single border and a child far below: its content is 320 high.
  TProbeBox* NewBox() {
    TProbeBox* box = Make<TProbeBox>(10, 10, 150, 100);
    low = Create<TButton>(form.get());
    low->SetParent(box);
    low->SetBounds(10, 300, 50, 20);
    box->Perform(CM_SHOWINGCHANGED);
    Pump();
    return box;
  }
  void OwnCache(TsScrollBox* box, bool own) {
    if (own)
      box->SkinData()->CtrlSkinState &= std::uint16_t(~kNoOwnCache);
    else
      box->SkinData()->CtrlSkinState |= kNoOwnCache;
  }
  // A fully see-through box without a cache of its own on a half see-through panel, which keeps its
  // cache and hands it to its children; behind is the panel's answer for the box.
  void SeeThroughBoxOnAHalfClearPanel(TsPanel*& panel, TProbeBox*& box, TacBGInfo& behind) {
    TsGeneralData& g = manager->Records().gd[std::size_t(Section("PANEL_LOW"))];
    g.Transparency = g.Props[0].Transparency = 100;
    TsGeneralData& p = manager->Records().gd[std::size_t(Section("PANEL"))];
    p.Transparency = p.Props[0].Transparency = 50;
    panel = Make<TsPanel>(10, 10, 200, 150, L"MMMMMMMM");
    Print(panel);
    box = Create<TProbeBox>(form.get());
    box->SetParent(panel);
    box->SetBounds(20, 20, 150, 100);
    box->Handle();
    Pump();
    OwnCache(box, false);
    ASSERT_TRUE(GetBGInfo(behind, panel, false));
    ASSERT_EQ(behind.BgType, TacBGType::btCache);
  }
  TButton* low = nullptr;
};

// Without children the printed box is its section over the form, frame and inside alike, whether it
// renders a cache or paints straight onto the DC.
TEST_F(ScrollBoxes, PrintsItsSectionWithOrWithoutOwnCache) {
  for (bool own : {true, false}) {
    SCOPED_TRACE(own ? "own cache" : "painted directly");
    TProbeBox* box = Make<TProbeBox>(20, 30, 120, 80);
    Pump();
    ASSERT_EQ(box->SkinData()->SkinIndex, Section("PANEL_LOW"));
    OwnCache(box, own);
    auto printed = Print(box);
    auto expected = Direct("PANEL_LOW", 0, box->Width(), box->Height(), {box->Left(), box->Top()});
    EXPECT_EQ(DifferentPixels(printed.get(), expected.get()), 0);
    delete box;
  }
}

// The box's mouse events hear of every arrival and departure of the mouse within it: its own and
// its children's.
TEST_F(ScrollBoxes, MouseEventsComeForTheBoxAndItsChildren) {
  TProbeBox* box = NewBox();
  std::vector<std::string> events;
  box->OnMouseEnter = [&](TObject*) { events.push_back("enter"); };
  box->OnMouseLeave = [&](TObject*) { events.push_back("leave"); };
  box->Perform(CM_MOUSEENTER, 0, 0);
  low->Perform(CM_MOUSEENTER, 0, 0);
  low->Perform(CM_MOUSELEAVE, 0, 0);
  box->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "enter", "leave", "leave"}));
}

// The erase paints an opaque box, and a see-through one only where its parent keeps no picture
// of its own: over a cached parent the see-through box's erase leaves the DC alone.
TEST_F(ScrollBoxes, EraseLeavesASeeThroughBoxOverACachedParentToItsPaint) {
  TsGeneralData& g = manager->Records().gd[std::size_t(Section("PANEL_LOW"))];
  const int saved = g.Props[0].Transparency;
  struct Case {
    int transparency;
    bool parentCached;
    bool paints;
  };
  for (const Case c : {Case{0, true, true}, Case{100, true, false}, Case{100, false, true}}) {
    SCOPED_TRACE(::testing::Message() << "transparency " << c.transparency
                                      << (c.parentCached ? ", cached parent" : ""));
    g.Transparency = g.Props[0].Transparency = c.transparency;
    auto* parent = Make<TsPanel>(10, 10, 200, 150);
    if (c.parentCached)
      parent->SkinData()->CtrlSkinState &= std::uint16_t(~kNoOwnCache);
    else
      parent->SkinData()->CtrlSkinState |= kNoOwnCache;
    auto* box = Create<TProbeBox>(form.get());
    box->SetParent(parent);
    box->SetBounds(10, 10, 120, 80);
    box->Handle();
    Pump();
    auto dc = NewBitmap32(box->Width(), box->Height());
    dc->Canvas()->Brush()->SetColor(clFuchsia);
    dc->Canvas()->FillRect(TRect{0, 0, box->Width(), box->Height()});
    EXPECT_EQ(SendMessageW(box->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc->Canvas()->Handle()), 0), 1);
    int touched = 0;
    for (int y = 0; y < dc->Height(); ++y)
      for (int x = 0; x < dc->Width(); ++x) touched += Rgb(dc.get(), x, y) != 0xFF00FFu;
    if (c.paints)
      EXPECT_GT(touched, 100);
    else
      EXPECT_EQ(touched, 0);
    delete parent;
  }
  g.Transparency = g.Props[0].Transparency = saved;
}

// A single border is the sunken client edge with Ctl3D and a one-pixel line without; switching
// Ctl3D makes a new window; a BorderWidth ring lies inside the border; the frame the skin paints is
// as wide as the window's, ring included.
TEST_F(ScrollBoxes, Ctl3DAndBorderWidthMakeTheFrameAndTheSkinFollows) {
  TProbeBox* box = Make<TProbeBox>(20, 30, 120, 80);
  Pump();
  for (bool ctl3d : {false, true})
    for (int ring : {0, 5}) {
      SCOPED_TRACE(std::string(ctl3d ? "Ctl3D" : "flat") + ", ring " + std::to_string(ring));
      const HWND before = box->Handle();
      box->SetCtl3D(ctl3d);
      if (!ctl3d && ring == 0) {
        EXPECT_NE(box->Handle(), before) << "a new window";
      }
      box->SetBorderWidth(ring);
      const LONG_PTR style = GetWindowLongPtrW(box->Handle(), GWL_STYLE);
      const LONG_PTR ex = GetWindowLongPtrW(box->Handle(), GWL_EXSTYLE);
      EXPECT_EQ((ex & WS_EX_CLIENTEDGE) != 0, ctl3d);
      EXPECT_EQ((style & WS_BORDER) != 0, !ctl3d);
      RECT w{};
      GetWindowRect(box->Handle(), &w);
      POINT origin{0, 0};
      ClientToScreen(box->Handle(), &origin);
      EXPECT_EQ(box->FrameWidth(), (ctl3d ? 2 : 1) + ring);
      EXPECT_EQ(origin.x - w.left, box->FrameWidth());
      EXPECT_EQ(box->ClientWidth(), 120 - 2 * box->FrameWidth());
      Pump();
      auto printed = Print(box);
      auto expected = Direct("PANEL_LOW", 0, box->Width(), box->Height(), {box->Left(), box->Top()});
      EXPECT_EQ(DifferentPixels(printed.get(), expected.get()), 0);
    }
}

// A see-through box painted straight onto the DC shows its parent's cache where the box stands,
// not two pixels (its frame) beside it.
TEST_F(ScrollBoxes, SeeThroughBoxShowsItsParentUnderIt) {
  const int index = Section("PANEL_LOW");
  ASSERT_GE(index, 0);
  TsPanel* panel = nullptr;
  TProbeBox* box = nullptr;
  TacBGInfo behind;
  SeeThroughBoxOnAHalfClearPanel(panel, box, behind);
  if (HasFatalFailure()) return;
  auto printed = Print(box);
  auto expected = NewBitmap32(box->Width(), box->Height());
  PaintItem(index, "PANEL_LOW", BGInfoToCI(behind), true, 0, TRect{0, 0, box->Width(), box->Height()},
            TPoint{box->Left(), box->Top()}, expected.get(), manager.get());
  // The inside, clear of the frame and border.
  int differ = 0, textPixels = 0;
  const std::uint32_t plain = Rgb(expected.get(), 6, 6);
  for (int y = 6; y < box->Height() - 6; ++y)
    for (int x = 6; x < box->Width() - 6; ++x) {
      differ += Rgb(printed.get(), x, y) != Rgb(expected.get(), x, y);
      textPixels += Rgb(expected.get(), x, y) != plain;
    }
  ASSERT_GT(textPixels, 20) << "the caption lies under the box";
  EXPECT_EQ(differ, 0);
}

// While its parent is still rendering, a see-through box copies nothing of the parent's picture
// and remembers that it waited; the parent's word that it is done repaints it.
TEST_F(ScrollBoxes, SeeThroughBoxWaitsForABusyParentAndPaintsOnItsWord) {
  TsPanel* panel = nullptr;
  TProbeBox* box = nullptr;
  TacBGInfo behind;
  SeeThroughBoxOnAHalfClearPanel(panel, box, behind);
  if (HasFatalFailure()) return;
  const int cx = box->Width() / 2, cy = box->Height() / 2;
  const std::uint32_t under = Rgb(behind.Bmp, behind.Offset.X + box->Left() + cx, behind.Offset.Y + box->Top() + cy);
  ASSERT_NE(under, 0u) << "the parent's picture shows where the box stands";
  {
    BusyParent busy(panel);
    busy.busy = true;
    auto printed = NewBitmap32(box->Width(), box->Height());
    printed->Canvas()->Brush()->SetColor(clFuchsia);
    printed->Canvas()->FillRect(TRect{0, 0, box->Width(), box->Height()});
    SendMessageW(box->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(printed->Canvas()->Handle()), PRF_CLIENT);
    EXPECT_EQ(Rgb(printed.get(), cx, cy), 0xFF00FFu) << "nothing copied while the parent renders";
  }
  ValidateRect(box->Handle(), nullptr);
  SendMessageW(box->Handle(), SM_ALPHACMD, AlphaCmd(ACMD_PARENTUPDATED), 0);
  RECT again{};
  EXPECT_TRUE(GetUpdateRect(box->Handle(), &again, FALSE)) << "repainted on the parent's word";
  EXPECT_EQ(Rgb(Print(box).get(), cx, cy), under);
}

TEST_F(ScrollBoxes, ScrollBySendsBeginThenEndWithOneRedraw) {
  struct Case {
    bool ownCache, tracking;
  } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "own cache " << c.ownCache << ", tracking " << c.tracking);
    TProbeBox* box = NewBox();
    ASSERT_TRUE(box->SkinData()->Skinned());
    OwnCache(box, c.ownCache);
    box->VertScrollBar()->SetTracking(c.tracking);
    box->commands.clear();
    box->paints = 0;
    box->ScrollBy(0, -40);
    EXPECT_EQ(box->commands, (std::vector<unsigned>{ACMD_SCROLLBEGIN, ACMD_SCROLLEND}));
    EXPECT_FALSE(box->RedrawHeld());
    EXPECT_TRUE(IsWindowVisible(box->Handle()));
    if (c.ownCache) {
      EXPECT_EQ(box->paints, 1) << "the box is redrawn before ScrollBy returns";
    }
    Pump();
    EXPECT_EQ(box->paints, 1);
    EXPECT_EQ(low->Top(), 260);
    delete box;
  }
}

TEST_F(ScrollBoxes, OneWheelNotchScrollsOneIncrement) {
  TProbeBox* box = NewBox();
  box->SetAutoMouseWheel(true);
  auto* edit = Create<TEdit>(form.get());
  edit->SetParent(box);
  edit->SetBounds(10, 10, 80, 21);
  form->SetActiveControl(edit);
  ASSERT_EQ(form->ActiveControl(), edit);
  TControlScrollBar* v = box->VertScrollBar();
  v->SetIncrement(20);
  v->SetPosition(100);
  ASSERT_EQ(v->Position(), 100);
  SendMessageW(box->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(50, 50));
  EXPECT_EQ(v->Position(), 80) << "a notch forward scrolls one increment up";
  SendMessageW(box->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-2 * WHEEL_DELTA)), MAKELPARAM(50, 50));
  EXPECT_EQ(v->Position(), 120);
  EXPECT_FALSE(TsScrollBox::WheelBusy());

  // A focused control that takes the wheel (answers non-zero) leaves the box where it is.
  auto* taker = Create<TWheelTakingEdit>(form.get());
  taker->SetParent(box);
  taker->SetBounds(10, 40, 80, 21);
  form->SetActiveControl(taker);
  ASSERT_EQ(form->ActiveControl(), taker);
  int before = 0;
  box->OnBeforeScroll = [&before](TObject*) { ++before; };
  SendMessageW(box->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(50, 50));
  EXPECT_EQ(taker->wheels, 1);
  EXPECT_EQ(v->Position(), 120);
  EXPECT_EQ(before, 0);
  EXPECT_FALSE(TsScrollBox::WheelBusy());
}

// A box without a cache of its own whose bar tracks is repainted before ScrollBy returns, and
// asked to cover only the strip that came into view: at the bottom when the content moves up, at
// the top when it moves down.
TEST_F(ScrollBoxes, UncachedTrackingBoxRepaintsTheUncoveredStrip) {
  TProbeBox* box = NewBox();
  OwnCache(box, false);
  box->VertScrollBar()->SetTracking(true);
  Pump();
  const int w = box->ClientWidth(), h = box->ClientHeight();
  ASSERT_GT(h, 80);
  struct Step {
    int dy;
    TRect strip;
  };
  const Step steps[] = {{-40, {0, h - 40, w, h}}, {40, {0, 0, w, 40}}};
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "ScrollBy(0, " << s.dy << ")");
    box->updates.clear();
    box->ScrollBy(0, s.dy);
    ASSERT_EQ(box->updates.size(), 1u) << "one paint before ScrollBy returns";
    EXPECT_EQ(box->updates[0], s.strip);
    Pump();
    EXPECT_EQ(box->updates.size(), 1u) << "nothing left to paint";
  }
}

// A real drag of the skinned bar's thumb: each scroll message the bar sends is bracketed by
// commands 51 and 52 naming its code and WM_VSCROLL, and the scroll it causes brackets itself inside.
// Each step of the drag repaints the box once: a cached box whole (redrawing held until the end of
// the bar's bracket), a box without a cache of its own asked for the strip that came into view.
TEST_F(ScrollBoxes, ThumbDragOnTheSkinnedBarRepaintsOncePerStep) {
  const LPARAM track = MAKELPARAM(SB_THUMBTRACK, WM_VSCROLL), done = MAKELPARAM(SB_THUMBPOSITION, WM_VSCROLL),
               end = MAKELPARAM(SB_ENDSCROLL, WM_VSCROLL);
  using B = std::vector<unsigned>;
  using N = std::vector<LPARAM>;
  for (bool own : {true, false}) {
    SCOPED_TRACE(own ? "own cache" : "no cache of its own");
    TProbeBox* box = NewBox();
    OwnCache(box, own);
    const HWND h = box->Handle();
    box->VertScrollBar()->SetTracking(true);
    Pump();
    TacScrollWnd* sw = Ac_GetScrollWndFromHwnd(h);
    ASSERT_NE(sw, nullptr);
    ASSERT_NE(sw->sBarVert, nullptr);
    TRect bar;
    AC_GetVScrollRect(sw, h, bar);
    const int arrow = GetScrollMetric(sw->sBarVert.get(), 0, false);
    ASSERT_GT(bar.Bottom - bar.Top, 2 * arrow + 20);
    const int cw = box->ClientWidth(), ch = box->ClientHeight();
    // At position 0 the thumb starts right below the first arrow.
    const POINT grab{(bar.Left + bar.Right) / 2, bar.Top + arrow + 3};
    SendMessageW(h, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(grab.x, grab.y));
    int from = 0;
    bool first = true;
    for (int dy : {6, 12, 9}) {
      SCOPED_TRACE(::testing::Message() << "thumb " << dy << " pixels down");
      box->commands.clear();
      box->named.clear();
      box->paints = 0;
      box->updates.clear();
      POINT to{grab.x, grab.y + dy};
      ScreenToClient(h, &to);
      SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
      const int at = box->VertScrollBar()->Position();
      ASSERT_NE(at, from);
      EXPECT_EQ(low->Top(), 300 - at);
      if (first) {
        EXPECT_EQ(box->commands, (B{ACMD_SCROLLBEGIN, ACMD_SCROLLBEGIN, ACMD_SCROLLEND, ACMD_SCROLLEND}));
        EXPECT_EQ(box->named, (N{track, 0, 0, track}));
      }
      first = false;
      ASSERT_EQ(box->paints, 1);
      // The content moved up by at - from: that many rows came in at the bottom (at the top when
      // it moved down).
      const int d = at - from;
      const TRect strip = d > 0 ? TRect{0, std::max(0, ch - d), cw, ch} : TRect{0, 0, cw, std::min(ch, -d)};
      EXPECT_EQ(box->updates[0], (own ? TRect{0, 0, cw, ch} : strip));
      EXPECT_FALSE(box->RedrawHeld());
      from = at;
    }
    box->commands.clear();
    box->named.clear();
    SendMessageW(h, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(box->commands, (B{ACMD_SCROLLBEGIN, ACMD_SCROLLEND, ACMD_SCROLLBEGIN, ACMD_SCROLLEND}));
    EXPECT_EQ(box->named, (N{done, done, end, end}));
    EXPECT_FALSE(box->RedrawHeld());
    EXPECT_TRUE(IsWindowVisible(h));
    delete box;
  }
}

TEST_F(ScrollBoxes, ScrollInViewBringsAChildIn) {
  TProbeBox* box = NewBox();
  // A single border is the system's client edge on each side.
  ASSERT_EQ(box->ClientHeight(), 100 - 2 * GetSystemMetrics(SM_CYEDGE));
  SkinScrollInView(low, box);
  EXPECT_EQ(low->Top() + low->Height(), box->ClientHeight());
  EXPECT_EQ(box->VertScrollBar()->Position(), 320 - box->ClientHeight());
  RECT r{};
  GetWindowRect(low->Handle(), &r);
  MapWindowPoints(nullptr, box->Handle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.bottom, box->ClientHeight());
}

TEST_F(ScrollBoxes, SkinRemovalGivesTheSystemBarsBack) {
  TProbeBox* box = NewBox();
  const HWND h = box->Handle();
  ASSERT_TRUE(box->ListSW) << "the skinned bars replace the system's while skinned";
  ASSERT_NE(GetPropW(h, L"ACSBSC"), nullptr);
  SendMessageW(h, SM_ALPHACMD, AlphaCmd(ACMD_REMOVESKIN), reinterpret_cast<LPARAM>(manager.get()));
  Pump();
  EXPECT_FALSE(box->ListSW);
  EXPECT_EQ(GetPropW(h, L"ACSBSC"), nullptr);
  EXPECT_FALSE(box->SkinData()->Skinned());
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetScrollBarInfo(h, OBJID_VSCROLL, &info));
  EXPECT_EQ(info.rgstate[0] & STATE_SYSTEM_INVISIBLE, 0u);
  ASSERT_GT(info.rcScrollBar.bottom, info.rcScrollBar.top);
  const POINT middle{(info.rcScrollBar.left + info.rcScrollBar.right) / 2,
                     (info.rcScrollBar.top + info.rcScrollBar.bottom) / 2};
  EXPECT_EQ(SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(middle.x, middle.y)), HTVSCROLL);
  SendMessageW(h, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(box->VertScrollBar()->Position(), 8);
}

TEST_F(ScrollBoxes, RaisingHandlersLeaveNoGuardAndRedrawOn) {
  TProbeBox* box = NewBox();
  OwnCache(box, true);
  box->VertScrollBar()->SetTracking(true);
  auto* stuck = Create<TStuckControl>(form.get());
  stuck->SetParent(box);
  stuck->SetBounds(0, 0, 10, 10);
  stuck->onMove = [] { throw std::runtime_error("cannot move"); };
  EXPECT_THROW(box->ScrollBy(0, -10), std::runtime_error);
  EXPECT_FALSE(box->RedrawHeld());
  EXPECT_TRUE(IsWindowVisible(box->Handle())) << "redrawing was switched back on";

  // The next scroll opens a bracket of its own and holds redrawing again; Tracking switched off
  // while it runs, what was held is still let go.
  bool held = false;
  stuck->onMove = [box, &held] {
    held = box->RedrawHeld();
    box->VertScrollBar()->SetTracking(false);
  };
  box->ScrollBy(0, -10);
  EXPECT_TRUE(held);
  EXPECT_FALSE(box->RedrawHeld());
  EXPECT_TRUE(IsWindowVisible(box->Handle()));
  stuck->onMove = nullptr;

  box->SetAutoMouseWheel(true);
  auto* edit = Create<TWheelFailingEdit>(form.get());
  edit->SetParent(box);
  edit->SetBounds(10, 40, 80, 21);
  form->SetActiveControl(edit);
  ASSERT_EQ(form->ActiveControl(), edit);
  EXPECT_THROW(box->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), MAKELPARAM(50, 50)), std::runtime_error);
  EXPECT_FALSE(TsScrollBox::WheelBusy());
  form->SetActiveControl(nullptr);
  const int before = box->VertScrollBar()->Position();
  box->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), MAKELPARAM(50, 50));
  EXPECT_EQ(box->VertScrollBar()->Position(), before + box->VertScrollBar()->Increment());
}

TEST_F(ScrollBoxes, TwoHundredPaintsLeaveNoGdiObjectsAndOneCacheBitmapAtMost) {
  for (bool own : {true, false}) {
    SCOPED_TRACE(own ? "own cache" : "painted directly");
    TProbeBox* box = NewBox();
    OwnCache(box, own);
    std::set<HBITMAP> seen;
    auto paint = [&] {
      box->SkinData()->BGChanged = true;
      RedrawWindow(box->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
      if (HBITMAP b = box->SkinData()->CacheBmp()->Handle()) seen.insert(b);
      Print(box);
      if (HBITMAP b = box->SkinData()->CacheBmp()->Handle()) seen.insert(b);
    };
    paint();
    Pump();
    const int before = LiveGdiObjects();
    for (int i = 0; i < 200; ++i) paint();
    Pump();
    EXPECT_EQ(LiveGdiObjects(), before);
    int alive = 0;
    for (HBITMAP b : seen) alive += GetObjectType(b) != 0;
    EXPECT_LE(alive, 1);
    delete box;
    for (HBITMAP b : seen) EXPECT_EQ(GetObjectType(b), 0u);
  }
}

TEST_F(ScrollBoxes, RegisteredWithItsPublishedDefaults) {
  RegisterScrollBoxClasses();
  auto* box = dynamic_cast<TsScrollBox*>(CreateComponent(L"TsScrollBox", form.get()));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->AutoMouseWheel());
  EXPECT_TRUE(box->AutoScroll());
  EXPECT_EQ(box->BorderStyle(), bsSingle);
  EXPECT_EQ(box->Color(), clWindow);
  EXPECT_TRUE(box->ParentColor());
  EXPECT_FALSE(box->TabStop());
  EXPECT_EQ(box->Width(), 185);
  EXPECT_EQ(box->Height(), 41);
  EXPECT_EQ(box->SkinData()->COC, 58);
  SetPropText(box, L"SkinData.SkinSection", L"PANEL");
  SetPropText(box, L"AutoMouseWheel", L"True");
  EXPECT_EQ(box->SkinData()->SkinSection(), "PANEL");
  EXPECT_TRUE(box->AutoMouseWheel());
  EXPECT_TRUE(IsPublishedProp(box, L"OnBeforeScroll"));
  EXPECT_TRUE(IsPublishedProp(box, L"OnAfterScroll"));
}

}  // namespace
}  // namespace skin
