// The skinned panel on a form with our skin: its look printed against the section painted
// directly, the fill of a panel without its own cache for each transparency, the section following
// the outer bevel, and the background it offers its children.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "classlib/ScopeExit.h"
#include "classlib/StringList.h"
#include "skin/controls/sPanel.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/core/sVclUtils.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/skin/controls/GdiCount.h"
#include "tests/skin/controls/InkRuns.h"
#include "tests/skin/controls/PartlyHidden.h"
#include "tests/support/ExceptionReports.h"
#include "tests/support/ScreenGrab.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

struct Panels : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    form->Show();
  }
  TsPanel* NewPanel() { return Make<TsPanel>(20, 30, 120, 80); }
};

TEST_F(Panels, PrintsItsSectionOverTheForm) {
  TsPanel* p = NewPanel();
  ASSERT_TRUE(p->SkinData()->Skinned());
  auto printed = Print(p);
  auto expected = Direct("PANEL", 0, p->Width(), p->Height(), {p->Left(), p->Top()});
  EXPECT_EQ(DifferentPixels(printed.get(), expected.get()), 0);
}

TEST_F(Panels, CaptionIsDrawnInsideTheFrame) {
  TsPanel* p = NewPanel();
  auto blank = Print(p);
  p->SetCaption(L"MMMM");
  p->SkinData()->BGChanged = true;
  auto captioned = Print(p);
  // The text lands in the middle and leaves the frame alone.
  int inside = 0, outside = 0;
  for (int y = 0; y < p->Height(); ++y)
    for (int x = 0; x < p->Width(); ++x) {
      if (Rgb(blank.get(), x, y) == Rgb(captioned.get(), x, y)) continue;
      const bool middle = x > 30 && x < 90 && y > 25 && y < 55;
      (middle ? inside : outside)++;
    }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
}

// The caption lies inside the one-pixel bevel at the top, middle or bottom, whether the panel
// renders its cache or paints straight onto the screen; OnPaint draws over it.
TEST_F(Panels, CaptionFollowsVerticalAlignmentAndOnPaintDrawsLast) {
  struct Case {
    TVerticalAlignment align;
    UINT flags;
  };
  const Case cases[] = {{taAlignTop, DT_TOP}, {taVerticalCenter, DT_VCENTER}, {taAlignBottom, DT_BOTTOM}};
  for (bool own : {true, false})
    for (const Case& c : cases) {
      TsPanel* p = NewPanel();
      if (own)
        p->SkinData()->CtrlSkinState &= std::uint16_t(~kNoOwnCache);
      else
        p->SkinData()->CtrlSkinState |= kNoOwnCache;
      ASSERT_EQ(IsCached(p->SkinData()), own);
      p->Font()->SetSize(10);
      p->SetVerticalAlignment(c.align);
      auto blank = Print(p);
      p->SetCaption(L"MMMM");
      p->SkinData()->BGChanged = true;
      auto captioned = Print(p);
      std::pair<int, int> rows{-1, -1};
      for (int y = 0; y < p->Height(); ++y)
        for (int x = 0; x < p->Width(); ++x)
          if (Rgb(blank.get(), x, y) != Rgb(captioned.get(), x, y)) {
            if (rows.first < 0) rows.first = y;
            rows.second = y;
          }
      const auto want = TextInkRows(p->Font(), L"MMMM", 118, 78, DT_CENTER | DT_SINGLELINE | c.flags);
      ASSERT_GE(want.first, 0);
      EXPECT_EQ(rows, std::make_pair(want.first + 1, want.second + 1)) << int(c.align) << (own ? " cached" : " direct");

      p->OnPaint = [](TObject*, TCanvas* canvas) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(0x0000FF);
        canvas->FillRect(TRect{50, 30, 70, 50});
      };
      p->SkinData()->BGChanged = true;
      auto painted = Print(p);
      EXPECT_EQ(Rgb(painted.get(), 60, 40), 0xFF0000u) << int(c.align) << (own ? " cached" : " direct");
      delete p;
    }
}

// The smallest rectangle holding every pixel in which two bitmaps of one size differ, right and
// bottom exclusive; empty ({0, 0, 0, 0}) when none does.
TRect DifferenceBounds(TBitmap* a, TBitmap* b) {
  TRect r{a->Width(), a->Height(), 0, 0};
  for (int y = 0; y < a->Height(); ++y)
    for (int x = 0; x < a->Width(); ++x)
      if (Rgb(a, x, y) != Rgb(b, x, y))
        r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1)};
  return r.Right > 0 ? r : TRect{};
}

// A border of 4 and two bevels of 2 make a frame 8 wide: a caption at the top left starts 8 pixels
// in, where the plain system call puts it in the box inside that frame, whether the panel renders
// its cache or paints straight onto the screen.
TEST_F(Panels, CaptionStartsInsideTheBorderAndBothBevels) {
  for (bool own : {true, false}) {
    SCOPED_TRACE(own ? "cached" : "direct");
    TsPanel* p = NewPanel();
    if (own)
      p->SkinData()->CtrlSkinState &= std::uint16_t(~kNoOwnCache);
    else
      p->SkinData()->CtrlSkinState |= kNoOwnCache;
    p->SetBorderWidth(4);
    p->SetBevelWidth(2);
    p->SetBevelInner(bvLowered);
    ASSERT_EQ(p->BevelOuter(), bvRaised);
    EXPECT_EQ(p->InnerWidth(), 8);
    p->Font()->SetSize(10);
    p->SetAlignment(taLeftJustify);
    p->SetVerticalAlignment(taAlignTop);
    auto blank = Print(p);
    p->SetCaption(L"MMMM");
    p->SkinData()->BGChanged = true;
    auto captioned = Print(p);
    const TRect got = DifferenceBounds(blank.get(), captioned.get());
    // The same text by the system in a white box of the inner size.
    const int w = p->Width() - 16, h = p->Height() - 16;
    auto alone = NewBitmap32(w, h), white = NewBitmap32(w, h);
    RECT all{0, 0, w, h};
    for (TBitmap* b : {alone.get(), white.get()})
      FillRect(b->Canvas()->Handle(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HDC dc = alone->Canvas()->Handle();
    const HGDIOBJ old = SelectObject(dc, p->Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, L"MMMM", 4, &all, DT_LEFT | DT_TOP | DT_SINGLELINE);
    SelectObject(dc, old);
    GdiFlush();
    const TRect ink = DifferenceBounds(alone.get(), white.get());
    ASSERT_GT(ink.Right, ink.Left);
    EXPECT_EQ(got, (TRect{ink.Left + 8, ink.Top + 8, ink.Right + 8, ink.Bottom + 8}));
    delete p;
  }
}

// A fully see-through child without a cache of its own copies its cached parent's picture from
// where it stands. Border and bevels lie inside the parent's client area and move nothing; a single
// border style moves the client area, and with it the children, by the system's edge.
TEST_F(Panels, SeeThroughChildShowsItsCachedParentUnderIt) {
  // Half see-through, the parent keeps its cache and hands it to its children.
  TsGeneralData& parentSection = manager->Records().gd[std::size_t(Section("PANEL"))];
  parentSection.Transparency = parentSection.Props[0].Transparency = 50;
  TsGeneralData& childSection = manager->Records().gd[std::size_t(Section("PANEL_LOW"))];
  childSection.Transparency = childSection.Props[0].Transparency = 100;
  struct Case {
    TBorderStyle style;
    int border, bevel;
    TBevelCut inner;
  };
  const Case cases[] = {{bsNone, 0, 1, bvNone}, {bsNone, 4, 2, bvLowered}, {bsSingle, 4, 2, bvLowered}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.style == bsSingle ? "single" : "no") << " border style, border " << c.border
                                      << ", bevels " << c.bevel);
    TsPanel* parent = Make<TsPanel>(10, 10, 200, 150);
    parent->SetBorderStyle(c.style);
    parent->SetBorderWidth(c.border);
    parent->SetBevelWidth(c.bevel);
    parent->SetBevelInner(c.inner);
    // Something to tell places apart: a red block in the parent's picture.
    parent->OnPaint = [](TObject*, TCanvas* canvas) {
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(0x0000FF);
      canvas->FillRect(TRect{40, 30, 90, 70});
    };
    parent->Handle();
    Print(parent);
    ASSERT_EQ(Rgb(parent->SkinData()->CacheBmp(), 60, 50), 0xFF0000u);
    TsPanel* child = Create<TsPanel>(form.get());
    child->SetParent(parent);
    child->SetBounds(30, 20, 80, 60);
    child->SkinData()->SetSkinSection("PANEL_LOW");
    child->SkinData()->CtrlSkinState |= kNoOwnCache;
    child->Handle();
    Pump();
    // Where the parent's client area starts in its window, and so in its cache.
    RECT window{};
    GetWindowRect(parent->Handle(), &window);
    POINT client{0, 0};
    ClientToScreen(parent->Handle(), &client);
    const int fx = client.x - window.left, fy = client.y - window.top;
    EXPECT_EQ(fx, c.style == bsSingle ? GetSystemMetrics(SM_CXEDGE) : 0);
    auto printed = Print(child);
    TBitmap* cache = parent->SkinData()->CacheBmp();
    // The inside, clear of the child's own border.
    int differ = 0, red = 0;
    for (int y = 6; y < child->Height() - 6; ++y)
      for (int x = 6; x < child->Width() - 6; ++x) {
        const std::uint32_t want = Rgb(cache, child->Left() + fx + x, child->Top() + fy + y);
        differ += Rgb(printed.get(), x, y) != want;
        red += want == 0xFF0000u;
      }
    ASSERT_GT(red, 100) << "the block lies partly under the child";
    EXPECT_EQ(differ, 0);
    delete parent;
  }
}

// A panel without a cache of its own paints in its erase and again in its paint, the paint also
// while it is updating. Letting its parent's background show, it leaves its paint out and only its
// erase paints it; a panel with its own cache paints as ever.
TEST_F(Panels, ParentBackgroundLeavesAnUncachedPanelToItsErase) {
  struct Case {
    bool own, parentBackground, updating, erase;
    int paints;
  };
  const Case cases[] = {
      {false, false, false, false, 1}, {false, false, true, false, 1}, {false, true, false, false, 0},
      {false, true, true, false, 0},   {false, false, false, true, 2}, {false, true, false, true, 1},
      {true, true, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.own ? "own cache" : "no cache")
                                      << (c.parentBackground ? ", parent background" : "")
                                      << (c.updating ? ", updating" : "") << (c.erase ? ", erased" : ""));
    TsPanel* p = NewPanel();
    if (c.own)
      p->SkinData()->CtrlSkinState &= std::uint16_t(~kNoOwnCache);
    else
      p->SkinData()->CtrlSkinState |= kNoOwnCache;
    p->SetParentBackground(c.parentBackground);
    RedrawWindow(p->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW);
    Pump();
    int paints = 0;
    p->OnPaint = [&paints](TObject*, TCanvas*) { ++paints; };
    p->SkinData()->BGChanged = true;  // a cached panel renders (and so calls OnPaint) when it paints
    p->SkinData()->SetUpdating(c.updating);
    RedrawWindow(p->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | (c.erase ? RDW_ERASE : 0));
    EXPECT_EQ(paints, c.paints);
    delete p;
  }
}

// Reading right to left mirrors the caption's alignment: a left-justified caption stands at the
// right, and "A!" shows its narrow mark first.
TEST_F(Panels, CaptionReadsRightToLeft) {
  for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
    SCOPED_TRACE(mode == bdLeftToRight ? "left to right" : "right to left");
    auto* p = Create<TsPanel>(form.get());
    p->SetBiDiMode(mode);
    p->SetParent(form.get());
    p->SetBounds(20, 30, 160, 40);
    p->SetAlignment(taLeftJustify);
    p->Handle();
    p->SetCaption(L"");
    auto without = Print(p);
    p->SetCaption(L"A!");
    auto with = Print(p);
    const auto runs = InkRuns(with.get(), without.get(), TRect{0, 0, p->Width(), p->Height()});
    ASSERT_GE(runs.size(), 2u);
    const int first = runs.front().second - runs.front().first + 1;
    if (mode == bdLeftToRight) {
      EXPECT_LT(runs.back().second, p->Width() / 2);
      EXPECT_GE(first, 4) << "the A first";
    } else {
      EXPECT_GT(runs.front().first, p->Width() / 2);
      EXPECT_LE(first, 3) << "the mark first";
    }
    delete p;
  }
}

// The mouse events are the control's published ones, told whenever the mouse comes to or leaves
// the panel or one of its children: each arrival and departure within the panel.
TEST_F(Panels, MouseEventsAreThePublishedOnesForThePanelAndItsChildren) {
  TsPanel* p = NewPanel();
  auto* child = Make<TsPanel>(0, 0, 10, 10);
  child->SetParent(p);
  std::vector<std::string> events;
  p->OnMouseEnter = [&](TObject*) { events.push_back("enter"); };
  p->OnMouseLeave = [&](TObject*) { events.push_back("leave"); };
  p->Perform(CM_MOUSEENTER, 0, 0);
  p->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(child));
  p->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(child));
  p->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "enter", "leave", "leave"}));
  RegisterPanelClasses();
  const TPropInfo* enter = GetClass(L"TsPanel").FindProperty(L"OnMouseEnter");
  ASSERT_NE(enter, nullptr) << "published";
}

// A panel without its own cache fills itself with its colour, the form's, or both mixed.
TEST_F(Panels, DirectFillFollowsTheSectionsTransparency) {
  const TColor formColour = 0x204060;
  form->SetColor(formColour);
  const int index = Section("PANEL");
  ASSERT_GE(index, 0);
  TsGeneralData& g = manager->Records().gd[std::size_t(index)];
  const TColor sectionColour = 0xC08000;
  g.Color = g.Props[0].Color = sectionColour;
  // The DIB holds 0x00RRGGBB; the colours above are 0x00BBGGRR.
  struct Case {
    int transparency;
    std::uint32_t centre;
  };
  const Case cases[] = {
      {0, 0x0080C0},    // the section
      {100, 0x604020},  // the form
      {50, 0x306070},   // halfway: (0x60 + 0x00) / 2, (0x40 + 0x80) / 2, (0x20 + 0xC0) / 2
  };
  for (const Case& c : cases) {
    g.Transparency = g.Props[0].Transparency = c.transparency;
    TsPanel* p = NewPanel();
    p->SkinData()->CtrlSkinState |= kNoOwnCache;
    auto printed = Print(p);
    const std::uint32_t got = Rgb(printed.get(), p->Width() / 2, p->Height() / 2);
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(int((got >> shift) & 0xFF), int((c.centre >> shift) & 0xFF), 1)
          << "transparency " << c.transparency << " shift " << shift;
    delete p;
  }
}

// A see-through panel painting straight onto the DC over its own colour frames itself with its
// border image; the inside shows that colour, or the image's centre when the image draws one. The
// test's image, 6 by 6 with margins of 2: red corners, green edges, a blue centre.
TEST_F(Panels, SeeThroughDirectPaintShowsTheBordersCentreOnlyWhenItDrawsOne) {
  TacSkinRecords& records = manager->Records();
  const int index = Section("PANEL");
  ASSERT_GE(index, 0);
  TsMaskData md;
  md.ClassName = "PANEL";
  md.PropertyName = "BORDERSMASK";
  md.Bmp = std::make_unique<TBitmap32>(6, 6, 0xFF00FF00u);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool edgeX = x < 2 || x >= 4, edgeY = y < 2 || y >= 4;
      if (edgeX && edgeY) md.Bmp->At(x, y).U = 0xFFFF0000u;
      if (!edgeX && !edgeY) md.Bmp->At(x, y).U = 0xFF0000FFu;
    }
  md.R = {0, 0, 6, 6};
  md.ImageCount = 1;
  md.WL = md.WT = md.WR = md.WB = 2;
  md.Manager = &records;
  records.ma.push_back(std::move(md));
  const int border = int(records.ma.size()) - 1;
  TsGeneralData& g = records.gd[std::size_t(index)];
  g.Transparency = g.Props[0].Transparency = 100;
  g.BorderIndex = border;
  struct Case {
    std::int16_t drawMode;
    std::uint32_t inside;
  };
  const Case cases[] = {{0, 0x604020}, {1, 0x604020}, {4, 0x0000FF}, {5, 0x0000FF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "draw mode " << c.drawMode);
    records.ma[std::size_t(border)].DrawMode = c.drawMode;
    TsPanel* p = NewPanel();
    ASSERT_EQ(p->SkinData()->BorderIndex, border);
    p->SkinData()->SetCustomColor(true);
    p->SetColor(TColor(0x204060));
    auto printed = Print(p);
    const int w = p->Width(), h = p->Height();
    int differ = 0;
    std::string first;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool edgeX = x < 2 || x >= w - 2, edgeY = y < 2 || y >= h - 2;
        const std::uint32_t want = edgeX && edgeY ? 0xFF0000u : edgeX || edgeY ? 0x00FF00u : c.inside;
        const std::uint32_t got = Rgb(printed.get(), x, y);
        if (got != want && differ++ == 0) {
          char text[48];
          std::snprintf(text, sizeof text, "%d,%d: %06X for %06X", x, y, unsigned(got), unsigned(want));
          first = text;
        }
      }
    EXPECT_EQ(differ, 0) << "first at " << first;
    delete p;
  }
}

// A windowless control that is see-through all over: it paints the key colour, so its picture is
// not copied and the DC keeps what lay under it.
struct TSeeThrough : TGraphicControl {
  using TGraphicControl::TGraphicControl;
  void Paint() override {
    Canvas()->Brush()->SetColor(clFuchsia);
    Canvas()->FillRect(TRect{0, 0, Width(), Height()});
  }
};

// A panel painted straight onto a DC leaves the places of its windowless children to them: what
// lay under a see-through child is still there.
TEST_F(Panels, DirectPaintLeavesTheWindowlessChildrenTheirPlaces) {
  TsPanel* p = NewPanel();
  p->SkinData()->CtrlSkinState |= kNoOwnCache;
  auto* child = Create<TSeeThrough>(form.get());
  child->SetParent(p);
  child->SetBounds(10, 10, 30, 20);
  auto bmp = NewBitmap32(p->Width(), p->Height());
  bmp->Canvas()->Brush()->SetColor(TColor(0x00FF00));
  bmp->Canvas()->FillRect(TRect{0, 0, p->Width(), p->Height()});
  SendMessageW(p->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(bmp->Canvas()->Handle()), PRF_CLIENT);
  GdiFlush();
  int under = 0, around = 0;
  for (int y = 0; y < p->Height(); ++y)
    for (int x = 0; x < p->Width(); ++x) {
      const bool kept = Rgb(bmp.get(), x, y) == 0x00FF00;
      if (x >= 10 && x < 40 && y >= 10 && y < 30)
        under += kept;
      else
        around += kept;
    }
  EXPECT_EQ(under, 30 * 20) << "the panel painted under its windowless child";
  EXPECT_EQ(around, 0) << "the panel left some of itself unpainted";
}

// Partly hidden is what the screen shows of the panel, not what one paint covers: a repaint of a
// small piece of a wholly shown panel leaves it false; a panel sticking out of the form's client
// area is partly hidden whatever is repainted. (Disabled, its look depends on where it stands.)
TEST_F(Panels, PartlyHiddenComesFromTheScreenNotFromThePaintedPiece) {
  for (const PartlyHiddenCase& c : kPartlyHiddenCases) {
    SCOPED_TRACE(c.what);
    TsPanel* p = Make<TsPanel>(c.left, 30, 120, 80);
    p->SkinData()->CtrlSkinState &= std::uint16_t(~kNoOwnCache);
    p->SetEnabled(false);
    ASSERT_TRUE(p->SkinData()->RepaintIfMoved());
    RedrawWindow(p->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    for (int i = 0; i < 2; ++i) {
      const RECT piece{50, 30, 60, 40};
      InvalidateRect(p->Handle(), &piece, FALSE);
      UpdateWindow(p->Handle());
      EXPECT_EQ(p->SkinData()->HalfVisible, c.everyPaint) << "repaint " << i;
    }
    Free(p);
  }
}

TEST_F(Panels, SectionFollowsTheOuterBevelUnlessChosen) {
  struct Step {
    TBevelCut bevel;
    const char* section;
  };
  TsPanel* p = NewPanel();
  const Step steps[] = {{bvLowered, "PANEL_LOW"}, {bvNone, "CHECKBOX"}, {bvSpace, "CHECKBOX"}, {bvRaised, "CHECKBOX"}};
  for (const Step& s : steps) {
    p->SetBevelOuter(s.bevel);
    EXPECT_EQ(p->SkinData()->SkinSection(), s.section) << int(s.bevel);
  }
  TsPanel* chosen = NewPanel();
  chosen->SkinData()->SetSkinSection("EDIT");
  chosen->SetBevelOuter(bvLowered);
  EXPECT_EQ(chosen->SkinData()->SkinSection(), "EDIT");
  // bvSpace has no section of its own: the "PANEL" a spaced panel shows is the user's and stays.
  TsPanel* spaced = NewPanel();
  spaced->SetBevelOuter(bvSpace);
  spaced->SkinData()->SetSkinSection("PANEL");
  spaced->SetBevelOuter(bvLowered);
  EXPECT_EQ(spaced->SkinData()->SkinSection(), "PANEL");
}

// During a window animation a panel without a cache of its own renders one and paints from it:
// the animation takes its pictures from the caches.
TEST_F(Panels, DuringAWindowAnimationThePanelPaintsFromACache) {
  TsPanel* p = NewPanel();
  p->SkinData()->CtrlSkinState |= kNoOwnCache;
  ASSERT_FALSE(IsCached(p->SkinData()));
  InAnimationProcess = true;
  auto printed = Print(p);
  InAnimationProcess = false;
  EXPECT_EQ(p->SkinData()->CacheBmp()->Width(), p->Width());
  EXPECT_EQ(p->SkinData()->CacheBmp()->Height(), p->Height());
  auto expected = Direct("PANEL", 0, p->Width(), p->Height(), {p->Left(), p->Top()});
  EXPECT_EQ(DifferentPixels(printed.get(), expected.get()), 0);
}

TEST_F(Panels, ChildrenGetThePanelsCacheAsBackground) {
  TsPanel* p = NewPanel();
  Print(p);
  // Our skin's panel is a plain colour: children are told to fill with it.
  const TColor sectionColour = manager->Records().gd[std::size_t(Section("PANEL"))].Props[0].Color;
  TacBGInfo info;
  SendMessageW(p->Handle(), SM_ALPHACMD, WPARAM(ACMD_GETBGINFO) << 16, reinterpret_cast<LPARAM>(&info));
  ASSERT_EQ(info.BgType, TacBGType::btFill);
  EXPECT_EQ(ColorToRGB(info.Color), ColorToRGB(sectionColour));

  // A child panel shows that colour where its own section lets the background through.
  p->SkinData()->BGChanged = true;
  p->SetColor(0x00FF00);  // unused while skinned: the section's colour rules
  TsPanel* child = Create<TsPanel>(form.get());
  child->SetParent(p);
  child->SetBounds(10, 10, 60, 40);
  child->Handle();
  auto printed = Print(child);
  auto expected = NewBitmap32(60, 40);
  TCacheInfo ci;
  ci.FillColor = ColorToRGB(sectionColour);
  PaintItem(Section("PANEL"), "PANEL", ci, true, 0, TRect{0, 0, 60, 40}, TPoint{10, 10}, expected.get(), manager.get());
  EXPECT_EQ(DifferentPixels(printed.get(), expected.get()), 0);
}

// A windowless child painted in one solid colour.
struct TBlock : TGraphicControl {
  using TGraphicControl::TGraphicControl;
  void Paint() override {
    Canvas()->Brush()->SetColor(0x0000FF);
    Canvas()->FillRect(TRect{0, 0, Width(), Height()});
  }
};

// A single border style puts the client area inside the system's edge. The cache is the whole
// window's picture, frame included: the screen shows the panel as it prints, not shifted by the
// edge with its last rows and columns never shown; a windowless child (red) and the program's
// drawing (blue) stand where the client area puts them, inside the edge.
TEST_F(Panels, FramedPanelShowsOnTheScreenWhatItPrints) {
  for (const char* section : {"TOOLBAR", "BARTITLE"}) {
    SCOPED_TRACE(section);
    TsPanel* p = NewPanel();
    p->SkinData()->SetSkinSection(section);
    p->SkinData()->CtrlSkinState &= std::uint16_t(~kNoOwnCache);
    p->SetBorderStyle(bsSingle);
    ASSERT_EQ(p->SkinData()->SkinIndex, Section(section));
    ASSERT_TRUE(IsCached(p->SkinData()));
    const int f = GetSystemMetrics(SM_CXEDGE);
    ASSERT_EQ(p->Width() - p->ClientWidth(), 2 * f);
    auto* child = Create<TBlock>(form.get());
    child->SetParent(p);
    child->SetBounds(10, 10, 20, 20);
    p->OnPaint = [](TObject*, TCanvas* canvas) {
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(0xFF0000);
      canvas->FillRect(TRect{40, 10, 60, 30});
    };
    auto printed = Print(p);
    const auto differing = [&](const testsupport::ScreenGrab& screen) {
      int n = 0;
      for (int y = 0; y < p->Height(); ++y)
        for (int x = 0; x < p->Width(); ++x) n += screen.At(x, y) != Rgb(printed.get(), x, y);
      return n;
    };
    p->SkinData()->BGChanged = true;
    RedrawWindow(p->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    const auto screen = testsupport::SettledScreen([&] { return testsupport::ScreenGrab::Of(p->Handle()); },
                                                   [&](const auto& s) { return differing(s) == 0; });
    ASSERT_EQ(screen.width, p->Width());
    EXPECT_EQ(differing(screen), 0) << "of " << p->Width() * p->Height();
    // Each colour's pixels inside and outside the square the client area puts it in.
    int red[2] = {}, blue[2] = {};
    for (int y = 0; y < p->Height(); ++y)
      for (int x = 0; x < p->Width(); ++x) {
        const std::uint32_t c = screen.At(x, y);
        const bool row = y >= f + 10 && y < f + 30;
        if (c == 0xFF0000u) ++red[row && x >= f + 10 && x < f + 30 ? 0 : 1];
        if (c == 0x0000FFu) ++blue[row && x >= f + 40 && x < f + 60 ? 0 : 1];
      }
    EXPECT_EQ(red[0], 400) << "the windowless child, 20 by 20 at (10, 10) of the client area";
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(blue[0], 400) << "the program's drawing, 20 by 20 at (40, 10) of the client area";
    EXPECT_EQ(blue[1], 0);
    delete p;
  }
}

// A framed panel without a cache of its own paints the whole window's picture onto the client
// area's DC moved by the frame, as it prints it; the frame is the system's. Its windowless child
// (red) stands inside the edge.
TEST_F(Panels, FramedPanelWithoutItsOwnCacheShowsItsPictureInsideTheFrame) {
  TsPanel* p = NewPanel();
  p->SkinData()->SetSkinSection("EDIT");
  p->SetBorderStyle(bsSingle);
  ASSERT_FALSE(IsCached(p->SkinData()));
  ASSERT_GT(SkinBorderMaxWidth(p->SkinData()), 0) << "a border shows where the picture lies";
  const int f = GetSystemMetrics(SM_CXEDGE);
  ASSERT_EQ(p->Width() - p->ClientWidth(), 2 * f);
  auto* child = Create<TBlock>(form.get());
  child->SetParent(p);
  child->SetBounds(10, 10, 20, 20);
  auto printed = Print(p);
  const auto inside = [&](int x, int y) { return x >= f && y >= f && x < p->Width() - f && y < p->Height() - f; };
  const auto differing = [&](const testsupport::ScreenGrab& screen) {
    int n = 0;
    for (int y = 0; y < p->Height(); ++y)
      for (int x = 0; x < p->Width(); ++x) n += inside(x, y) && screen.At(x, y) != Rgb(printed.get(), x, y);
    return n;
  };
  RedrawWindow(p->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  const auto screen = testsupport::SettledScreen([&] { return testsupport::ScreenGrab::Of(p->Handle()); },
                                                 [&](const auto& s) { return differing(s) == 0; });
  ASSERT_EQ(screen.width, p->Width());
  EXPECT_EQ(differing(screen), 0);
  int red[2] = {};
  for (int y = 0; y < p->Height(); ++y)
    for (int x = 0; x < p->Width(); ++x)
      if (screen.At(x, y) == 0xFF0000u) ++red[x >= f + 10 && x < f + 30 && y >= f + 10 && y < f + 30 ? 0 : 1];
  EXPECT_EQ(red[0], 400) << "the windowless child, 20 by 20 at (10, 10) of the client area";
  EXPECT_EQ(red[1], 0);
}

// The class library asks a parent for the background under a child by an erase with the DC in
// both parameters, in the parent's client coordinates: a framed panel hands over its picture from
// inside its frame.
TEST_F(Panels, TheLibrarysEraseGetsThePictureOfTheClientArea) {
  for (TBorderStyle style : {bsNone, bsSingle}) {
    SCOPED_TRACE(style == bsSingle ? "single border style" : "no border style");
    TsPanel* p = NewPanel();
    p->SkinData()->SetSkinSection("TOOLBAR");
    p->SkinData()->CtrlSkinState &= std::uint16_t(~kNoOwnCache);
    p->SetBorderStyle(style);
    ASSERT_TRUE(IsCached(p->SkinData()));
    const int f = style == bsSingle ? GetSystemMetrics(SM_CXEDGE) : 0;
    ASSERT_EQ(p->Width() - p->ClientWidth(), 2 * f);
    Print(p);
    TBitmap* cache = p->SkinData()->CacheBmp();
    ASSERT_NE(Rgb(cache, 60, 10), Rgb(cache, 60, 40)) << "the picture must change down the panel";
    auto bmp = NewBitmap32(p->ClientWidth(), p->ClientHeight());
    const HDC dc = bmp->Canvas()->Handle();
    SendMessageW(p->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dc));
    GdiFlush();
    int differ = 0;
    for (int y = 0; y < bmp->Height(); ++y)
      for (int x = 0; x < bmp->Width(); ++x) differ += Rgb(bmp.get(), x, y) != Rgb(cache, x + f, y + f);
    EXPECT_EQ(differ, 0) << "of " << bmp->Width() * bmp->Height();
    delete p;
  }
}

// The window DC a paint takes is given back also when the program's OnPaint raises: thirty failed
// paints leave as many live DCs as there were, and no more GDI objects.
TEST_F(Panels, PaintsWhoseOnPaintRaisesGiveTheirDCsBack) {
  testsupport::ExceptionReports reports;
  TsPanel* p = NewPanel();
  p->SkinData()->CtrlSkinState &= std::uint16_t(~kNoOwnCache);
  ASSERT_TRUE(IsCached(p->SkinData()));
  bool fail = false;
  int raised = 0;
  p->OnPaint = [&](TObject*, TCanvas*) {
    if (!fail) return;
    ++raised;
    throw EInvalidOperation(L"panel paint failed");
  };
  const auto paint = [&] {
    p->SkinData()->BGChanged = true;  // a cached panel renders, and so calls OnPaint, when it paints
    RedrawWindow(p->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  };
  paint();
  Pump();
  const int dcs = LiveGdiObjects(OBJ_DC), objects = LiveGdiObjects();
  fail = true;
  for (int i = 0; i < 30; ++i) paint();
  Pump();
  ASSERT_EQ(raised, 30);
  ASSERT_FALSE(reports.texts.empty());
  EXPECT_EQ(LiveGdiObjects(OBJ_DC), dcs);
  EXPECT_LE(LiveGdiObjects(), objects) << "a cache the first paint made may have gone since";
  delete p;
}

// While a panel with its own cache paints, its OnPaint finds the panel painting for itself
// (csCustomPaint) and the panel's canvas locked and on the paint's DC: the DC the paint message
// brings, else a window DC, which starts at the window's corner outside the frame. What the handler
// changes in that DC through the canvas (its mapping mode, its clip) ends with the paint, and the
// canvas is free and on no DC afterwards, also when the handler raises; no DC is lost on the way.
TEST_F(Panels, OnPaintFindsThePanelsCanvasOnThePaintsDC) {
  testsupport::ExceptionReports reports;
  TsPanel* p = NewPanel();
  p->SkinData()->SetSkinSection("TOOLBAR");
  p->SkinData()->CtrlSkinState &= std::uint16_t(~kNoOwnCache);
  p->SetBorderStyle(bsSingle);
  ASSERT_TRUE(IsCached(p->SkinData()));
  ASSERT_NE(p->Width(), p->ClientWidth()) << "the frame tells a window DC from the client area's";
  RECT window{};
  GetWindowRect(p->Handle(), &window);
  struct Seen {
    bool custom = false;
    int locks = 0;
    HDC dc = nullptr;
    HWND window = nullptr;
    POINT origin{};
  };
  Seen seen;
  bool raise = false;
  p->OnPaint = [&](TObject*, TCanvas*) {
    seen.custom = p->ControlState.Contains(csCustomPaint);
    seen.locks = p->Canvas()->LockCount();
    seen.dc = p->Canvas()->Handle();
    seen.window = WindowFromDC(seen.dc);
    GetDCOrgEx(seen.dc, &seen.origin);
    SetMapMode(seen.dc, MM_LOMETRIC);
    IntersectClipRect(seen.dc, 0, 0, 1, 1);
    if (raise) throw EInvalidOperation(L"panel paint failed");
  };
  auto bmp = NewBitmap32(p->Width(), p->Height());
  const HDC given = bmp->Canvas()->Handle();
  int dcs = -1;
  for (int round = 0; round < 2; ++round) {
    for (bool message : {true, false})
      for (bool raising : {false, true}) {
        SCOPED_TRACE(::testing::Message() << (message ? "the message's DC" : "a window DC")
                                          << (raising ? ", OnPaint raises" : "") << ", round " << round);
        raise = raising;
        seen = Seen{};
        p->SkinData()->BGChanged = true;  // a cached panel renders, and so calls OnPaint, when it paints
        const std::size_t reported = reports.texts.size();
        if (message)
          SendMessageW(p->Handle(), WM_PAINT, reinterpret_cast<WPARAM>(given), 0);
        else
          RedrawWindow(p->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ASSERT_NE(seen.dc, nullptr) << "OnPaint ran";
        EXPECT_EQ(reports.texts.size(), reported + (raising ? 1u : 0u));
        EXPECT_TRUE(seen.custom);
        EXPECT_GE(seen.locks, 1);
        if (message) {
          EXPECT_EQ(seen.dc, given);
          EXPECT_EQ(GetMapMode(given), MM_TEXT);
          RECT clip{};
          GetClipBox(given, &clip);
          EXPECT_EQ(clip.right - clip.left, p->Width());
        } else {
          EXPECT_EQ(seen.window, p->Handle());
          EXPECT_EQ(seen.origin.x, window.left);
          EXPECT_EQ(seen.origin.y, window.top);
        }
        EXPECT_FALSE(p->ControlState.Contains(csCustomPaint));
        EXPECT_EQ(p->Canvas()->LockCount(), 0);
        EXPECT_FALSE(p->Canvas()->HandleAllocated());
        // The canvas's next DC of its own is a clean one: the handler's changes did not land there.
        EXPECT_EQ(GetMapMode(p->Canvas()->Handle()), MM_TEXT);
      }
    if (round == 0) dcs = LiveGdiObjects(OBJ_DC);
  }
  EXPECT_EQ(LiveGdiObjects(OBJ_DC), dcs) << "a DC the canvas got for itself was dropped, not given back";
  delete p;
}

// A copy of a panel (csPaintCopy) goes through the class library's paint handler, which hands
// PaintWindow a DC of the client area, as it hands one to the windowless children: a framed panel
// puts there the part of its picture inside the frame, as it prints it.
struct TCopiedPanel : TsPanel {
  using TsPanel::TsPanel;
  void PaintCopy(HDC DC) {
    ControlState += csPaintCopy;
    const TScopeExit back([this]() noexcept { ControlState -= csPaintCopy; });
    TMessage m{WM_PAINT, reinterpret_cast<WPARAM>(DC), 0, 0};
    TPanel::WndProc(m);
  }
};

TEST_F(Panels, FramedPanelsCopyIsItsPictureInsideTheFrame) {
  struct Case {
    const char* section;
    bool own;
  };
  for (const Case& c : {Case{"TOOLBAR", true}, Case{"EDIT", false}}) {
    SCOPED_TRACE(c.section);
    auto* p = Make<TCopiedPanel>(20, 30, 120, 80);
    p->SkinData()->SetSkinSection(c.section);
    if (c.own)
      p->SkinData()->CtrlSkinState &= std::uint16_t(~kNoOwnCache);
    else
      p->SkinData()->CtrlSkinState |= kNoOwnCache;
    p->SetBorderStyle(bsSingle);
    ASSERT_EQ(IsCached(p->SkinData()), c.own);
    const int f = GetSystemMetrics(SM_CXEDGE);
    ASSERT_EQ(p->Width() - p->ClientWidth(), 2 * f);
    auto printed = Print(p);
    auto copy = NewBitmap32(p->ClientWidth(), p->ClientHeight());
    p->PaintCopy(copy->Canvas()->Handle());
    GdiFlush();
    int differ = 0, shifted = 0;
    for (int y = 0; y < copy->Height(); ++y)
      for (int x = 0; x < copy->Width(); ++x) {
        differ += Rgb(copy.get(), x, y) != Rgb(printed.get(), x + f, y + f);
        shifted += Rgb(printed.get(), x, y) != Rgb(printed.get(), x + f, y + f);
      }
    ASSERT_GT(shifted, 100) << "the picture must tell a place from one moved by the frame";
    EXPECT_EQ(differ, 0) << "of " << copy->Width() * copy->Height();
    delete p;
  }
}

// A windowless child that notes the skin commands it is sent.
struct TCommandProbe : TGraphicControl {
  using TGraphicControl::TGraphicControl;
  std::vector<unsigned> commands;
  int Count(unsigned command) const { return int(std::count(commands.begin(), commands.end(), command)); }
  void WndProc(TMessage& M) override {
    if (M.Msg == SM_ALPHACMD) commands.push_back(CommandOf(M.WParam));
    TGraphicControl::WndProc(M);
  }
};

// The panel's own steps for a resize and a hide are followed by the common ones: on a gradient
// section a resize tells the children that their background moved (command 20), on a plain one it
// does not; a hidden panel keeps no pixels (its cache emptied, its children told to empty theirs).
TEST_F(Panels, ResizeAndHideGoOnToTheCommonHandling) {
  ASSERT_TRUE(ac_OptimizeMemory);
  for (const char* section : {"TOOLBAR", "PANEL"}) {
    SCOPED_TRACE(section);
    const bool gradient = manager->Records().gd[std::size_t(Section(section))].GradientPercent > 0;
    ASSERT_EQ(gradient, std::string(section) == "TOOLBAR") << "the skin's sections are not what the case is about";
    TsPanel* p = NewPanel();
    p->SkinData()->SetSkinSection(section);
    p->SkinData()->CtrlSkinState &= std::uint16_t(~kNoOwnCache);
    auto* child = Create<TCommandProbe>(form.get());
    child->SetParent(p);
    child->SetBounds(10, 10, 20, 20);
    Print(p);
    ASSERT_EQ(p->SkinData()->CacheBmp()->Width(), p->Width());
    child->commands.clear();
    p->SetBounds(p->Left(), p->Top(), p->Width() + 30, p->Height() + 10);
    EXPECT_EQ(child->Count(ACMD_MOVED), gradient ? 1 : 0);
    Print(p);
    ASSERT_EQ(p->SkinData()->CacheBmp()->Width(), p->Width());
    p->SetVisible(false);
    EXPECT_EQ(p->SkinData()->CacheBmp()->Width(), 0);
    EXPECT_EQ(child->Count(ACMD_CLEARCACHE), 1);
    delete p;
  }
}

struct ColorsPanels : Panels {
  TsColorsPanel* NewColors(std::initializer_list<const wchar_t*> lines) {
    TsColorsPanel* p = Make<TsColorsPanel>(10, 10, 140, 60);
    TStringList list;
    for (const wchar_t* l : lines) list.Add(l);
    p->SetColors(&list);
    p->OnChange = [this](TObject*) { ++changes; };
    return p;
  }
  int changes = 0;
};

TEST_F(ColorsPanels, CellsArePaintedWithTheirColoursAndTheSelectionFramed) {
  TsColorsPanel* p = NewColors({L"FF0000", L"ZZ"});
  EXPECT_EQ(p->Count(), 10);
  EXPECT_EQ(p->ColorValue(), clWhite);
  p->SetItemIndex(0);
  auto printed = Print(p);
  // Cell 0 is (6, 6)-(27, 27): red inside; a white ring at 5 and a black one at 4.
  EXPECT_EQ(Rgb(printed.get(), 16, 16), 0xFF0000u);
  EXPECT_EQ(Rgb(printed.get(), 5, 16), 0xFFFFFFu);
  EXPECT_EQ(Rgb(printed.get(), 4, 16), 0x000000u);
  EXPECT_EQ(Rgb(printed.get(), 16 + 27, 16), 0x000000u);      // "ZZ" reads as black
  EXPECT_EQ(Rgb(printed.get(), 16 + 2 * 27, 16), 0xFFFFFFu);  // padded with white
}

TEST_F(ColorsPanels, ClicksSelectCellsAndRepeatsChangeNothing) {
  TsColorsPanel* p = NewColors({L"00FF00"});
  SendMessageW(p->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(16, 16));
  SendMessageW(p->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(16, 16));
  EXPECT_EQ(p->ItemIndex(), 0);
  EXPECT_EQ(p->ColorValue(), TColor(0x00FF00));
  EXPECT_EQ(changes, 1);
  p->SetItemIndex(0);
  EXPECT_EQ(changes, 1);
  // Row 1, column 1 ((33, 33)-(54, 54)) is cell 6.
  SendMessageW(p->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 40));
  SendMessageW(p->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(40, 40));
  EXPECT_EQ(p->ItemIndex(), 6);
  EXPECT_EQ(p->OldSelected, 0);
  EXPECT_EQ(changes, 2);
}

// Focus coming and going repaints the selected cell's focus frame at once, however the panel got
// or lost the focus; the frame lies four pixels outside the cell.
TEST_F(ColorsPanels, FocusFrameFollowsTheFocus) {
  TsColorsPanel* p = NewColors({L"00FF00"});
  p->SetItemIndex(0);
  ::SetFocus(form->Handle());
  Pump();
  UpdateWindow(p->Handle());
  // Cell 0 is (6, 6)-(27, 27): the frame's ring runs from 2 to 30.
  auto read = [&] {
    const testsupport::ScreenGrab screen = testsupport::ScreenGrab::Of(p->Handle());
    std::vector<std::uint32_t> r;
    for (int i = 2; i < 31; ++i)
      for (int at : {2, 30}) {
        r.push_back(screen.At(i, at));
        r.push_back(screen.At(at, i));
      }
    return r;
  };
  // The screen catches up with what the window drew once the thread is idle: read until it holds
  // still, or until it shows what the step expects.
  const auto unfocused = testsupport::SteadyScreen(read);
  const auto changedFrom = [&](const std::vector<std::uint32_t>& r) {
    int changed = 0;
    for (std::size_t i = 0; i < r.size(); ++i) changed += r[i] != unfocused[i];
    return changed;
  };
  ::SetFocus(p->Handle());
  ASSERT_EQ(GetFocus(), p->Handle());
  UpdateWindow(p->Handle());
  EXPECT_GT(changedFrom(testsupport::SettledScreen(read, [&](const auto& r) { return changedFrom(r) > 20; })), 20)
      << "the dotted frame shows";
  ::SetFocus(form->Handle());
  UpdateWindow(p->Handle());
  EXPECT_EQ(testsupport::SettledScreen(read, [&](const auto& r) { return r == unfocused; }), unfocused)
      << "and goes again";
}

// More lines than cells: an index among the extra lines names no cell and selects nothing.
TEST_F(ColorsPanels, IndexAmongExtraLinesSelectsNothing) {
  TsColorsPanel* p = NewColors({L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"A", L"B", L"C"});
  ASSERT_EQ(p->Count(), 12);
  p->SetItemIndex(11);
  EXPECT_EQ(p->ItemIndex(), -1);
  EXPECT_EQ(p->ColorValue(), clWhite);
  EXPECT_EQ(changes, 0);
  Print(p);
}

}  // namespace
}  // namespace skin
