// The skinned gauge on a form with our skin: bars printed against the sections painted directly,
// the light over the filled part, the plain look, the range rules, the light's timer, and the GDI
// objects that repeated paints leave behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "classlib/Exception.h"
#include "classlib/TypInfo.h"
#include "skin/controls/sGauge.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sMessages.h"
#include "skin/graphics/sBlockCopy.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/skin/controls/GdiCount.h"
#include "tests/skin/controls/InkRuns.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

struct Gauges : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    form->Show();
  }
  TsGauge* Add(int l, int t, int w, int h, TsGaugeKind kind) {
    auto* g = Create<TsGauge>(form.get());
    g->SetParent(form.get());
    g->SetBounds(l, t, w, h);
    g->SetKind(kind);
    g->SetShowText(false);
    return g;
  }
  // The gauge as its parent's paint draws it.
  std::unique_ptr<TBitmap> Render(TsGauge* g) {
    auto all = NewBitmap32(form->ClientWidth(), form->ClientHeight());
    const auto dc = reinterpret_cast<WPARAM>(all->Canvas()->Handle());
    form->Perform(WM_ERASEBKGND, dc, 0);
    form->Perform(WM_PAINT, dc, 0);
    auto mine = NewBitmap32(g->Width(), g->Height());
    BitBlt32(View32(mine.get()), 0, 0, g->Width(), g->Height(), View32(all.get()), g->Left(), g->Top());
    return mine;
  }
  // Section painted over Face at R, from the point At of the face.
  void PaintOver(TBitmap* face, const char* section, const TRect& r) {
    auto part = NewBitmap32(r.Right - r.Left, r.Bottom - r.Top);
    PaintItem(Section(section), section, MakeCacheInfo(face), true, 0, TRect{0, 0, part->Width(), part->Height()},
              TPoint{r.Left, r.Top}, part.get(), manager.get());
    BitBlt32(View32(face), r.Left, r.Top, part->Width(), part->Height(), View32(part.get()), 0, 0);
  }
};

TEST_F(Gauges, HorizontalBarIsTheFaceWithProgressOverItsFilledColumns) {
  TsGauge* g = Add(20, 30, 120, 30, gkHorizontalBar);
  g->SetAnimated(false);
  auto printed = Render(g);
  auto expected = Direct("GAUGE", 0, 120, 30, {20, 30});
  PaintOver(expected.get(), "PROGRESSH", TRect{0, 0, 56, 30});  // 47 % of 120 columns
  EXPECT_EQ(DifferentPixels(printed.get(), expected.get()), 0);
  // The filled part ends where the face begins.
  EXPECT_NE(Rgb(printed.get(), 55, 15), Rgb(printed.get(), 56, 15));
  EXPECT_EQ(Rgb(printed.get(), 56, 15), Rgb(Direct("GAUGE", 0, 120, 30, {20, 30}).get(), 56, 15));
}

TEST_F(Gauges, ProgressSkinNamesTheFilledPartsSection) {
  TsGauge* g = Add(20, 30, 120, 30, gkHorizontalBar);
  g->SetAnimated(false);
  Render(g);  // keeps the filled part of "PROGRESSH" for the next paint
  g->SetProgressSkin(L"selection");
  auto printed = Render(g);
  auto expected = Direct("GAUGE", 0, 120, 30, {20, 30});
  PaintOver(expected.get(), "SELECTION", TRect{0, 0, 56, 30});
  // A section without a border covers the face's rounded corners; the paint gives their key pixels
  // back to the form, so the two left corner squares are left out.
  int differ = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x)
      if (!(x < 4 && (y < 4 || y >= 26))) differ += Rgb(printed.get(), x, y) != Rgb(expected.get(), x, y);
  EXPECT_EQ(differ, 0);
}

// The gauge section's flag paints the face and the filled part as plain section backgrounds, then
// the face's border over both: the filled part's own border is gone.
TEST_F(Gauges, ReservedFlagPaintsBackgroundsUnderTheFacesBorder) {
  manager->Records().gd[std::size_t(Section("GAUGE"))].ReservedBoolean = true;
  TsGauge* g = Add(20, 30, 120, 30, gkHorizontalBar);
  g->SetAnimated(false);
  auto printed = Render(g);
  ASSERT_TRUE(manager->IsValidImgIndex(g->SkinData()->BorderIndex));
  auto expected = NewBitmap32(120, 30);
  TCacheInfo behind;
  behind.FillColor = ColorToRGB(form->Color());
  PaintItemBG(Section("GAUGE"), "GAUGE", behind, 0, TRect{0, 0, 120, 30}, TPoint{20, 30}, expected.get(),
              manager.get(), -1, -1, clFuchsia);
  auto part = NewBitmap32(56, 30);  // 47 % of 120 columns
  PaintItemBG(Section("PROGRESSH"), "PROGRESSH", MakeCacheInfo(expected.get()), 0, TRect{0, 0, 56, 30}, TPoint{0, 0},
              part.get(), manager.get(), -1, -1, clFuchsia);
  BitBlt32(View32(expected.get()), 0, 0, 56, 30, View32(part.get()), 0, 0);
  DrawSkinRect(expected.get(), TRect{0, 0, 120, 30}, true, behind,
               manager->Records().ma[std::size_t(g->SkinData()->BorderIndex)], 0, false);
  // The corner squares go back to the form after the paint; the rest is the picture above.
  auto differ = [&](TBitmap* b) {
    int n = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 120; ++x)
        if (!((x < 4 || x >= 116) && (y < 4 || y >= 26))) n += Rgb(b, x, y) != Rgb(expected.get(), x, y);
    return n;
  };
  EXPECT_EQ(differ(printed.get()), 0);
  manager->Records().gd[std::size_t(Section("GAUGE"))].ReservedBoolean = false;
  // A skin refresh drops the kept filled part, which was painted under the flag.
  g->Perform(SM_ALPHACMD, AlphaCmd(ACMD_REFRESH), reinterpret_cast<LPARAM>(manager.get()));
  auto bordered = Render(g);
  EXPECT_GT(differ(bordered.get()), 0) << "without the flag the filled part keeps its border";
}

// The value text is written in the face's font colour over the face and in the progress section's
// over the filled part; "47%" straddles the end of the fill at column 56.
TEST_F(Gauges, ValueTextTakesTheColoursOfWhatItLiesOn) {
  TsGauge* g = Add(20, 30, 120, 30, gkHorizontalBar);
  g->SetAnimated(false);
  g->Font()->SetSize(14);
  auto plain = Render(g);
  g->SetShowText(true);
  auto texted = Render(g);
  const auto channels = [](std::uint32_t c) { return int(c & 0xFF) + int(c >> 8 & 0xFF) + int(c >> 16 & 0xFF); };
  int lightOnFill = 0, darkOnFace = 0, wrong = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x) {
      const std::uint32_t was = Rgb(plain.get(), x, y), now = Rgb(texted.get(), x, y);
      if (was == now) continue;
      if (x < 56)
        (channels(now) > channels(was) ? lightOnFill : wrong)++;
      else
        (channels(now) < channels(was) ? darkOnFace : wrong)++;
    }
  EXPECT_GT(lightOnFill, 10);
  EXPECT_GT(darkOnFace, 10);
  EXPECT_EQ(wrong, 0);
}

TEST_F(Gauges, VerticalBarFillsFromTheBottom) {
  TsGauge* g = Add(20, 30, 30, 100, gkVerticalBar);
  g->SetAnimated(false);
  auto printed = Render(g);
  auto expected = Direct("GAUGE", 0, 30, 100, {20, 30});
  PaintOver(expected.get(), "PROGRESSV", TRect{0, 53, 30, 100});  // the lowest 47 of 100 rows
  EXPECT_EQ(DifferentPixels(printed.get(), expected.get()), 0);

  // Animated, the filled part is the horizontal section turned upright: the same rows are covered.
  g->SetAnimated(true);
  auto turned = Render(g);
  auto face = Direct("GAUGE", 0, 30, 100, {20, 30});
  for (int y : {10, 52}) EXPECT_EQ(Rgb(turned.get(), 15, y), Rgb(face.get(), 15, y)) << y;
  for (int y : {53, 80, 99}) EXPECT_NE(Rgb(turned.get(), 15, y), Rgb(face.get(), 15, y)) << y;
}

TEST_F(Gauges, LightSweepsOverTheFilledPartOnlyAndTheFilledPartIsReused) {
  TsGauge* g = Add(20, 30, 120, 30, gkHorizontalBar);
  auto unlit = Render(g);
  // The first tick starts a sweep at -300; 15 pixels a tick bring the light onto the bar.
  for (int i = 0; i < 22; ++i) g->TimerAction();
  ASSERT_GT(g->AnimPos(), 0);
  ASSERT_LT(g->AnimPos(), 56);
  auto lit = Render(g);
  int inside = 0, outside = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x)
      if (Rgb(lit.get(), x, y) != Rgb(unlit.get(), x, y)) (x < 56 ? inside : outside)++;
  EXPECT_GT(inside, 30);
  EXPECT_EQ(outside, 0);
  // What is kept for the next frame is the filled part without the light (away from the face's
  // corners, which the paint repairs afterwards).
  const TBitmap32& kept = g->TmpProgressBmp();
  ASSERT_EQ(kept.Width(), 56);
  ASSERT_EQ(kept.Height(), 30);
  int differ = 0;
  for (int y = 4; y < 26; ++y)
    for (int x = 4; x < 52; ++x) differ += (kept.At(x, y).U & 0xFFFFFF) != Rgb(unlit.get(), x, y);
  EXPECT_EQ(differ, 0);
}

TEST_F(Gauges, WithoutAPauseTheLightStillCrossesTheBar) {
  const int saved = AnimLongDelay;
  AnimLongDelay = 0;
  TsGauge* g = Add(20, 30, 120, 30, gkHorizontalBar);
  int furthest = -1000;
  for (int i = 0; i < 10; ++i) {
    g->TimerAction();
    furthest = std::max(furthest, g->AnimPos());
  }
  AnimLongDelay = saved;
  EXPECT_GE(furthest, 120);
}

TEST_F(Gauges, TheLightsTimerEndsWithTheGauge) {
  TsGauge* g = Add(20, 30, 120, 30, gkHorizontalBar);
  g->SetAnimated(false);
  g->SetAnimated(true);
  EXPECT_EQ(g->Timer->Interval(), 22u);
  const UINT_PTR id = g->Timer->TimerId();
  ASSERT_NE(id, 0u);
  delete g;
  EXPECT_FALSE(KillTimer(nullptr, id));
}

// Removing the skin stops the light and drops the kept filled part; refreshing starts it again.
TEST_F(Gauges, SkinCommandsStopAndStartTheLight) {
  TsGauge* g = Add(20, 30, 120, 30, gkHorizontalBar);
  g->SetAnimated(false);
  g->SetAnimated(true);
  for (int i = 0; i < 22; ++i) g->TimerAction();
  Render(g);
  ASSERT_FALSE(g->TmpProgressBmp().Empty());
  const auto own = reinterpret_cast<LPARAM>(manager.get());
  g->Perform(SM_ALPHACMD, AlphaCmd(ACMD_REMOVESKIN), own);
  EXPECT_FALSE(g->Timer->Enabled());
  EXPECT_TRUE(g->TmpProgressBmp().Empty());
  g->Perform(SM_ALPHACMD, AlphaCmd(ACMD_REFRESH), own);
  EXPECT_TRUE(g->Timer->Enabled());
  // A tick without a skin switches the timer off.
  manager->SetActive(false);
  g->Timer->SetEnabled(true);
  g->TimerAction();
  EXPECT_FALSE(g->Timer->Enabled());
}

TEST_F(Gauges, RangeErrorsOutsideLoadingAndProgressClamped) {
  TsGauge* g = Add(20, 30, 120, 30, gkText);
  int changes = 0;
  g->OnChange = [&](TObject*) { ++changes; };
  try {
    g->SetMinValue(200);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), L"Value must be between -2147483647 and 99");
  }
  try {
    g->SetMaxValue(-5);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), L"Value must be between 1 and 2147483647");
  }
  EXPECT_EQ(g->MinValue(), 0);
  EXPECT_EQ(g->MaxValue(), 100);

  g->SetProgress(1000);
  g->SetProgress(1000);
  EXPECT_EQ(g->Progress(), 100);
  EXPECT_EQ(changes, 1);
  // The sum leaves 32 bits; it is still clamped to the upper end.
  g->SetProgress(50);
  g->AddProgress(2147483647);
  EXPECT_EQ(g->Progress(), 100);
  g->AddProgress(-2147483647);
  EXPECT_EQ(g->Progress(), 0);

  g->SetMaxValue(2000000000);
  g->SetProgress(1000000000);
  EXPECT_EQ(g->ValueText(), L"50%");

  g->IncludeState(csLoading);
  g->SetMaxValue(100);
  g->SetMinValue(200);
  g->ExcludeState(csLoading);
  EXPECT_EQ(g->MinValue(), 200);
  EXPECT_EQ(g->Progress(), 200);
}

struct CountedGauge : TsGauge {
  using TsGauge::TsGauge;
  int paints = 0;
  void Paint() override {
    ++paints;
    TsGauge::Paint();
  }
};

// A change of Progress repaints the gauge when what it shows changes: the percentage, or the raw
// value when that is the text; not when the text and the bar stay as they were.
TEST_F(Gauges, ProgressRepaintsWhenTheShownValueChanges) {
  struct Case {
    bool calcPercents;
    std::int32_t from, to;
    bool repainted;
  };
  const Case cases[] = {
      {false, 500, 501, true},   // "500%" becomes "501%" at the same 50 %
      {true, 500, 501, false},   // "50%" either way
      {true, 500, 510, true},    // 50 % becomes 51 %
  };
  for (const Case& c : cases) {
    auto* g = Create<CountedGauge>(form.get());
    g->SetParent(form.get());
    g->SetBounds(20, 30, 120, 30);
    g->SetKind(gkText);
    g->SetAnimated(false);
    g->SetMaxValue(1000);
    g->SetCalcPercents(c.calcPercents);
    g->SetProgress(c.from);
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    const int before = g->paints;
    ASSERT_GT(before, 0);
    g->SetProgress(c.to);
    Pump();
    EXPECT_EQ(g->paints > before, c.repainted) << c.from << " to " << c.to << (c.calcPercents ? " in %" : " raw");
    delete g;
  }
}

TEST_F(Gauges, DescriptionsCreateItByNameWithItsDefaults) {
  RegisterSkinDataClasses();
  RegisterGaugeClasses();
  Owned<TComponent> made(CreateComponent(L"TsGauge", nullptr));
  auto* g = dynamic_cast<TsGauge*>(made.get());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->SkinData()->COC, 161);
  EXPECT_EQ(g->Width(), 120);
  EXPECT_EQ(g->Height(), 30);
  EXPECT_EQ(GetEnumProp(g, L"Kind"), L"gkHorizontalBar");
  EXPECT_EQ(GetPropText(g, L"Suffix"), L"%");
  EXPECT_EQ(GetOrdProp(g, L"Progress"), 47);
  EXPECT_EQ(GetOrdProp(g, L"BackColor"), 0xFFFFFF);
  EXPECT_TRUE(GetPropInfo(g, L"Animated")->IsDefault(g));
  SetEnumProp(g, L"Kind", L"gkNeedle");
  EXPECT_EQ(g->Kind(), gkNeedle);
  EXPECT_EQ(g->ValueText(), L"47%");
}

TEST_F(Gauges, RepeatedPaintsLeaveNoGdiObjectsBehind) {
  const int probe = LiveGdiObjects();
  HBRUSH brush = CreateSolidBrush(0);
  ASSERT_EQ(LiveGdiObjects(), probe + 1) << "the counter must see a new object";
  DeleteObject(brush);

  TsGauge* gauges[] = {Add(10, 10, 120, 30, gkHorizontalBar), Add(140, 10, 30, 100, gkVerticalBar),
                       Add(10, 120, 80, 80, gkPie), Add(100, 120, 80, 40, gkNeedle), Add(200, 120, 60, 20, gkText)};
  for (TsGauge* g : gauges) {
    g->SetShowText(true);
    g->TimerAction();
  }
  Render(gauges[0]);
  const int before = LiveGdiObjects();
  for (int i = 0; i < 200; ++i) {
    for (TsGauge* g : gauges) g->TimerAction();
    Render(gauges[0]);
  }
  EXPECT_EQ(LiveGdiObjects(), before);
  // Without a skin each paint builds its XOR layers anew.
  manager->SetActive(false);
  Render(gauges[0]);
  const int plain = LiveGdiObjects();
  for (int i = 0; i < 200; ++i) Render(gauges[0]);
  EXPECT_EQ(LiveGdiObjects(), plain);
}

// Without a skin: plain colours, the black edge as the frame.
TEST_F(Gauges, UnskinnedVerticalBarLeavesItsTopRowToTheBackground) {
  const std::uint32_t red = 0xFF0000, white = 0xFFFFFF, black = 0;
  struct Case {
    TBorderStyle border;
    int progress;
    int firstFilledRow;  // of 50 rows
    std::uint32_t row0;
  };
  // With a frame the face is rows 1..48 and H' = 49: F = trunc(49 * percent / 100), at most 48.
  // Without one H' = 51 and F at most 50, drawn from row 51 - F: row 0 stays the background.
  const Case cases[] = {{bsSingle, 50, 49 - 24, black}, {bsSingle, 100, 1, black}, {bsNone, 100, 1, white}};
  manager->SetActive(false);
  for (const Case& c : cases) {
    TsGauge* g = Add(20, 30, 20, 50, gkVerticalBar);
    ASSERT_FALSE(g->SkinData()->Skinned());
    g->SetBorderStyle(c.border);
    g->SetForeColor(0x0000FF);  // red
    g->SetProgress(c.progress);
    auto printed = Render(g);
    const int x = 10;
    EXPECT_EQ(Rgb(printed.get(), x, 0), c.row0) << c.progress;
    EXPECT_EQ(Rgb(printed.get(), x, c.firstFilledRow - 1), c.firstFilledRow - 1 == 0 ? c.row0 : white) << c.progress;
    EXPECT_EQ(Rgb(printed.get(), x, c.firstFilledRow), red) << c.progress;
    EXPECT_EQ(Rgb(printed.get(), x, 48), red) << c.progress;
    EXPECT_EQ(Rgb(printed.get(), x, 49), c.border == bsSingle ? black : red) << c.progress;
    if (c.border == bsSingle) {
      EXPECT_EQ(Rgb(printed.get(), 0, 30), black);
    }
    delete g;
  }
}

TEST_F(Gauges, UnskinnedTextIsInvertedOverTheFilledPart) {
  manager->SetActive(false);
  TsGauge* g = Add(20, 30, 120, 30, gkHorizontalBar);
  g->SetProgress(100);
  auto plain = Render(g);
  g->SetShowText(true);
  auto texted = Render(g);
  // Black (the fore colour) under the text turns white (or grey at smoothed edges) inside the frame.
  int whitened = 0, other = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x) {
      const std::uint32_t was = Rgb(plain.get(), x, y), now = Rgb(texted.get(), x, y);
      if (was == now) continue;
      const bool grey = (now & 0xFF) == (now >> 8 & 0xFF) && (now & 0xFF) == (now >> 16);
      const bool inside = x > 0 && y > 0 && x < 119 && y < 29;
      (was == 0 && grey && inside ? whitened : other)++;
    }
  EXPECT_GT(whitened, 20);
  EXPECT_EQ(other, 0);
}

// The text stands at ((face width - text width + 1) div 2, (face height - text height + 1) div 2)
// of the gauge, the face being the client less the one-pixel frame.
TEST_F(Gauges, UnskinnedTextIsCentredByTheFacesSize) {
  manager->SetActive(false);
  const int w = 121, h = 31;
  TsGauge* g = Add(20, 30, w, h, gkText);
  g->SetBorderStyle(bsSingle);
  g->SetProgress(50);
  auto plain = Render(g);
  g->SetShowText(true);
  auto texted = Render(g);
  const std::wstring text = g->ValueText();
  auto reference = NewBitmap32(w, h), blank = NewBitmap32(w, h);
  {
    const HDC dc = reference->Canvas()->Handle();
    PatBlt(dc, 0, 0, w, h, BLACKNESS);
    PatBlt(blank->Canvas()->Handle(), 0, 0, w, h, BLACKNESS);
    const HGDIOBJ old = SelectObject(dc, g->Font()->Handle());
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutW(dc, (w - 2 - extent.cx + 1) / 2, (h - 2 - extent.cy + 1) / 2, text.c_str(), int(text.size()));
    SelectObject(dc, old);
    GdiFlush();
  }
  const TRect expected = InkBox(reference.get(), blank.get(), TRect{0, 0, w, h});
  ASSERT_GT(expected.Right, expected.Left) << "the reference text left ink";
  const TRect ink = InkBox(texted.get(), plain.get(), TRect{0, 0, w, h});
  EXPECT_EQ(ink.Left, expected.Left);
  EXPECT_EQ(ink.Top, expected.Top);
  EXPECT_EQ(ink.Right, expected.Right);
  EXPECT_EQ(ink.Bottom, expected.Bottom);
}

}  // namespace
}  // namespace skin

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

// The pie fills clockwise from twelve o'clock: a quarter is the upper right, a half the right side.
// Skinned, it is a disc in BackColor edged in ForeColor over the section's face, and the corners
// outside the disc keep the face; without a skin the unfilled part is white on the control's colour.
TEST_F(Gauges, PieFillsClockwiseFromTwelve) {
  const std::uint32_t red = 0xFF0000, white = 0xFFFFFF, blue = 0x0000FF;
  // A point in each quarter, clockwise from the upper right.
  const std::pair<int, int> quarters[] = {{58, 22}, {58, 58}, {22, 58}, {22, 22}};
  struct Case {
    int progress;
    int filledQuarters;
  };
  const Case cases[] = {{0, 0}, {25, 1}, {50, 2}, {100, 4}};
  for (const bool skinned : {true, false}) {
    SCOPED_TRACE(skinned ? "skinned" : "plain");
    manager->SetActive(skinned);
    const std::uint32_t unfilled = skinned ? blue : white;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.progress);
      TsGauge* g = Add(20, 30, 80, 80, gkPie);
      ASSERT_EQ(g->SkinData()->Skinned(), skinned);
      g->SetForeColor(0x0000FF);  // red
      if (skinned) {
        g->SetBackColor(0xFF0000);  // blue
      } else {
        g->SetBorderStyle(bsNone);
        g->SetColor(0xFF0000);  // blue
      }
      g->SetProgress(c.progress);
      auto printed = Render(g);
      for (int q = 0; q < 4; ++q)
        EXPECT_EQ(Rgb(printed.get(), quarters[q].first, quarters[q].second), q < c.filledQuarters ? red : unfilled)
            << "quarter " << q;
      if (skinned) {
        auto face = Direct("GAUGE", 0, 80, 80, TPoint{20, 30});
        EXPECT_EQ(Rgb(printed.get(), 1, 1), Rgb(face.get(), 1, 1));
        EXPECT_EQ(Rgb(printed.get(), 40, 0), red) << "the edge";
      } else {
        EXPECT_EQ(Rgb(printed.get(), 2, 2), blue) << "outside the ellipse: the control's colour";
      }
      delete g;
    }
  }
}

// The needle: a half dial edged in ForeColor with its base on the bottom row, and a ForeColor line
// from the middle of the bottom row to the dial's edge at percent·180 degrees from the left: half
// way it stands upright; a quarter leans left at 45 degrees through (26, 25) of an 80 x 40 gauge
// (from (40, 39) towards (12, 11)). Skinned, the dial is open over the section's face; without a
// skin it is filled with BackColor on the control's colour.
TEST_F(Gauges, NeedleStandsAtItsAngleOverItsDial) {
  const std::uint32_t red = 0xFF0000, white = 0xFFFFFF, blue = 0x0000FF;
  for (const bool skinned : {true, false}) {
    SCOPED_TRACE(skinned ? "skinned" : "plain");
    manager->SetActive(skinned);
    for (const int progress : {25, 50}) {
      SCOPED_TRACE(progress);
      TsGauge* g = Add(20, 30, 80, 40, gkNeedle);
      g->SetBorderStyle(bsNone);
      g->SetForeColor(0x0000FF);    // red
      g->SetBackColor(0xFFFFFF);    // white
      g->SetColor(0xFF0000);        // blue
      g->SetProgress(progress);
      auto printed = Render(g);
      // Among the pixel's neighbours that lie in the picture (the dial's top and base are its edges).
      const auto redNear = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= printed->Width() || ny >= printed->Height()) continue;
            if (Rgb(printed.get(), nx, ny) == red) return true;
          }
        return false;
      };
      EXPECT_TRUE(redNear(40, 0)) << "the dial's top";
      EXPECT_TRUE(redNear(40, 39)) << "the base";
      if (progress == 50) {
        for (int y = 4; y < 36; y += 4) EXPECT_EQ(Rgb(printed.get(), 40, y), red) << y;
        EXPECT_NE(Rgb(printed.get(), 26, 25), red);
      } else {
        EXPECT_TRUE(redNear(26, 25));
        EXPECT_TRUE(redNear(19, 18));
        EXPECT_NE(Rgb(printed.get(), 40, 20), red);
      }
      // Inside the dial away from the needle: open over the face, or BackColor without a skin.
      const std::uint32_t inside = Rgb(printed.get(), 62, 30);
      if (skinned) {
        auto face = Direct("GAUGE", 0, 80, 40, TPoint{20, 30});
        EXPECT_EQ(inside, Rgb(face.get(), 62, 30));
      } else {
        EXPECT_EQ(inside, white);
        EXPECT_EQ(Rgb(printed.get(), 1, 1), blue) << "outside the dial: the control's colour";
      }
      delete g;
    }
  }
  manager->SetActive(true);
}

}  // namespace
}  // namespace skin
