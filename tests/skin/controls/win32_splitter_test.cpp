// The skinned splitter on a form with our skin: the grip image or the dotted grip centred on the
// section, the vertical or horizontal one by the bar's alignment, a glyph in its place, the hot
// look on hover and focus, and a drag that resizes the control beside it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/ExtCtrls.h"
#include "classlib/FormLoader.h"
#include "classlib/FormReader.h"
#include "skin/controls/sSplitter.h"
#include "tests/skin/controls/ControlsFixture.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

struct Splitter : ControlsFixture {
  TPanel* panel = nullptr;
  TsSplitter* bar = nullptr;
  void SetUp() override {
    ControlsFixture::SetUp();
    form->Show();
    panel = classlib::Create<TPanel>(form.get());
    panel->SetParent(form.get());
    panel->SetAlign(alLeft);
    panel->SetWidth(100);
    bar = classlib::Create<TsSplitter>(form.get());
    bar->SetParent(form.get());
    bar->SetLeft(150);
    bar->SetAlign(alLeft);
  }
  std::unique_ptr<TBitmap> Paint() {
    auto bmp = NewBitmap32(bar->Width(), bar->Height());
    bar->Perform(WM_PAINT, reinterpret_cast<WPARAM>(bmp->Canvas()->Handle()), 0);
    return bmp;
  }
  // The section over the form's background.
  std::unique_ptr<TBitmap> Bare(int state) {
    auto bmp = NewBitmap32(bar->Width(), bar->Height());
    TacBGInfo bg;
    GetBGInfo(bg, form.get(), false);
    PaintItem(Section("SPLITTER"), "SPLITTER", BGInfoToCI(bg), true, state, TRect{0, 0, bar->Width(), bar->Height()},
              {bar->Left(), bar->Top()}, bmp.get(), manager.get());
    return bmp;
  }
  // The section with the grip image's cell centred (the vertical grip's is 4 x 20).
  std::unique_ptr<TBitmap> Expected(int state) {
    auto bmp = Bare(state);
    const TConstantSkinData& c = manager->Records().ConstData;
    const int grip = bar->Align() == alLeft || bar->Align() == alRight ? c.GripVertical : c.GripHorizontal;
    EXPECT_GE(grip, 0);
    const TsMaskData& md = manager->Records().ma[std::size_t(grip)];
    const int cw = WidthOfImage(md), ch = HeightOfImage(md);
    DrawSkinGlyph(bmp.get(), {(bar->Width() - cw) / 2, (bar->Height() - ch) / 2}, state, 1, md,
                  MakeCacheInfo(bmp.get()));
    return bmp;
  }
};

TEST_F(Splitter, SitsBesideThePanelWithItsDefaultWidth) {
  EXPECT_EQ(bar->Width(), 6);
  EXPECT_EQ(bar->Left(), 100);
  EXPECT_EQ(bar->ResizedControl(), panel);
  ASSERT_TRUE(bar->SkinData()->Skinned());
}

TEST_F(Splitter, GripImageIsCentredAndFollowsTheHotLook) {
  bar->SetShowGrip(true);
  EXPECT_EQ(DifferentPixels(Paint().get(), Expected(0).get()), 0);
  EXPECT_GT(DifferentPixels(Expected(0).get(), Bare(0).get()), 0) << "the grip shows";
  bar->Perform(CM_MOUSEENTER);
  EXPECT_EQ(bar->CurrentState(), 1);
  EXPECT_EQ(DifferentPixels(Paint().get(), Expected(1).get()), 0);
  bar->Perform(CM_MOUSELEAVE);
  EXPECT_EQ(bar->CurrentState(), 0);
}

TEST_F(Splitter, WithoutAGripImageTheDottedGripIsDrawn) {
  bar->SetShowGrip(true);
  const int saved = manager->Records().ConstData.GripVertical;
  manager->Records().ConstData.GripVertical = -1;
  auto painted = Paint();
  manager->Records().ConstData.GripVertical = saved;
  // 4 x 21 centred: from ((6 - 4) / 2, (H - 21) / 2), white at even steps, black one down-right.
  const int top = (bar->Height() - 21) / 2;
  for (int y = 0; y < 21; y += 2)
    for (int x = 0; x < 4; x += 2) {
      EXPECT_EQ(Rgb(painted.get(), 1 + x, top + y), 0xFFFFFFu) << x << "," << y;
      EXPECT_EQ(Rgb(painted.get(), 2 + x, top + y + 1), 0u) << x << "," << y;
    }
  // Without ShowGrip only the section shows.
  bar->SetShowGrip(false);
  EXPECT_EQ(DifferentPixels(Paint().get(), Bare(0).get()), 0);
}

// Without a skin the class library's bar is painted and the dotted grip goes over it; a glyph
// takes the grip's place, centred.
TEST_F(Splitter, WithoutASkinTheDottedGripOrTheGlyphGoesOverThePlainBar) {
  bar->SkinData()->SetSkinSection("NO SUCH SECTION");
  ASSERT_FALSE(bar->SkinData()->Skinned());
  bar->SetShowGrip(true);
  auto painted = Paint();
  const int top = (bar->Height() - 21) / 2;
  for (int y = 0; y < 21; y += 2)
    for (int x = 0; x < 4; x += 2) {
      EXPECT_EQ(Rgb(painted.get(), 1 + x, top + y), 0xFFFFFFu) << x << "," << y;
      EXPECT_EQ(Rgb(painted.get(), 2 + x, top + y + 1), 0u) << x << "," << y;
    }
  auto glyph = std::make_unique<TBitmap>();
  glyph->SetPixelFormat(pf24bit);
  glyph->SetSize(4, 8);
  glyph->Canvas()->Brush()->SetColor(0x0000FF);
  glyph->Canvas()->FillRect(TRect{0, 0, 4, 8});
  glyph->Canvas()->SetPixels(0, 7, clFuchsia);  // the bottom-left pixel names the transparent colour
  bar->SetGlyph(glyph.get());
  painted = Paint();
  const int gx = (bar->Width() - 4) / 2, gy = (bar->Height() - 8) / 2;
  EXPECT_EQ(Rgb(painted.get(), gx + 1, gy + 3), 0xFF0000u) << "the glyph, centred";
  EXPECT_NE(Rgb(painted.get(), 1, top), 0xFFFFFFu) << "no grip with a glyph";
}

// A horizontal bar (aligned to the top) takes the horizontal grip image.
TEST_F(Splitter, AHorizontalBarShowsTheHorizontalGrip) {
  bar->SetAlign(alTop);
  bar->SetHeight(6);
  bar->SetShowGrip(true);
  ASSERT_GT(bar->Width(), 100);
  const TConstantSkinData& c = manager->Records().ConstData;
  ASSERT_GE(c.GripHorizontal, 0);
  ASSERT_NE(c.GripHorizontal, c.GripVertical);
  EXPECT_EQ(DifferentPixels(Paint().get(), Expected(0).get()), 0);
  EXPECT_GT(DifferentPixels(Expected(0).get(), Bare(0).get()), 0) << "the grip shows";
}

// Focused, the bar shows its hot look, also after the mouse leaves it, until the focus goes.
TEST_F(Splitter, FocusKeepsTheHotLook) {
  bar->SetShowGrip(true);
  bar->Perform(CM_ENTER);
  EXPECT_EQ(bar->CurrentState(), 1);
  EXPECT_EQ(DifferentPixels(Paint().get(), Expected(1).get()), 0);
  bar->Perform(CM_MOUSEENTER);
  bar->Perform(CM_MOUSELEAVE);
  EXPECT_EQ(bar->CurrentState(), 1);
  bar->Perform(CM_EXIT);
  EXPECT_EQ(bar->CurrentState(), 0);
  EXPECT_EQ(DifferentPixels(Paint().get(), Expected(0).get()), 0);
}

// A description binds the bar's enter and leave events, each fired once: entering before the bar
// turns hot, leaving after it is plain again.
TEST_F(Splitter, ADescriptionsEnterAndLeaveEventsComeAroundTheHotLook) {
  RegisterSplitterClasses();
  std::vector<std::string> seen;
  TsSplitter* read = nullptr;
  const auto note = [&](const char* what) {
    return TNotifyEvent([&seen, &read, what](TObject*) {
      seen.push_back(std::string(what) + (read->CurrentState() == 1 ? " hot" : " plain"));
    });
  };
  TFormBindings bindings(form.get());
  bindings.Handler(L"Enter", note("enter")).Handler(L"Leave", note("leave"));
  ApplyDescription(form.get(),
                   forms::ReadForm("object Root: TForm\n"
                                   "  object Splitter2: TsSplitter\n    Align = alRight\n"
                                   "    OnMouseEnter = Enter\n    OnMouseLeave = Leave\n  end\n"
                                   "end\n"),
                   bindings);
  read = dynamic_cast<TsSplitter*>(form->FindComponent(L"Splitter2"));
  ASSERT_NE(read, nullptr);
  ASSERT_TRUE(read->SkinData()->Skinned());
  read->Perform(CM_MOUSEENTER);
  EXPECT_EQ(read->CurrentState(), 1);
  read->Perform(CM_MOUSELEAVE);
  EXPECT_EQ(seen, (std::vector<std::string>{"enter plain", "leave plain"}));
}

// A glyph is centred over the section: a 32-bit one by its alpha, any other with its bottom-left
// pixel's colour left out; it takes the grip's place.
TEST_F(Splitter, AGlyphIsCentredOverTheSection) {
  bar->SetShowGrip(true);
  for (TPixelFormat format : {pf32bit, pf24bit}) {
    // 4 x 10: red with a see-through top half (alpha 0, or the key colour of the bottom-left pixel
    // for 24 bits, so that pixel is see-through too).
    TBitmap glyph;
    glyph.SetPixelFormat(format);
    glyph.SetSize(4, 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 4; ++x) {
        if (format == pf32bit)
          View32(&glyph).At(x, y).U = y < 5 ? 0x00000000u : 0xFFFF0000u;
        else
          SetPixel(glyph.Canvas()->Handle(), x, y, y < 5 || (x == 0 && y == 9) ? RGB(0, 255, 0) : RGB(255, 0, 0));
      }
    bar->SetGlyph(&glyph);
    auto expected = Bare(0);
    const int left = (bar->Width() - 4) / 2, top = (bar->Height() - 10) / 2;
    for (int y = 5; y < 10; ++y)
      for (int x = 0; x < 4; ++x) {
        if (format == pf24bit && x == 0 && y == 9) continue;
        TsColor_& p = View32(expected.get()).At(left + x, top + y);
        if (format == pf24bit) {
          p.U = 0xFFFF0000u;
        } else {
          // The skin's integer mix at full alpha, d + (c - d) * 255 / 256 rounded down: one below a
          // brighter colour.
          auto mix = [](int d, int c) { return std::uint8_t((d * 256 + (c - d) * 255) / 256); };
          p.R = mix(p.R, 255), p.G = mix(p.G, 0), p.B = mix(p.B, 0);
        }
      }
    EXPECT_EQ(DifferentPixels(Paint().get(), expected.get()), 0) << format;
  }
}

TEST_F(Splitter, DraggingResizesThePanelLiveAndNotBelowMinSize) {
  bar->SetResizeStyle(rsUpdate);
  bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 50));
  EXPECT_TRUE(bar->Sizing());
  EXPECT_EQ(bar->CurrentState(), 2);
  EXPECT_FALSE(Application->ShowHint());
  bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(23, 50));
  EXPECT_EQ(panel->Width(), 120);
  EXPECT_EQ(bar->Left(), 120);
  // The mouse 100 pixels left of where it went down: the panel stops at 30.
  bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(3 - 120), 50));
  bar->Perform(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(3 - 120), 50));
  EXPECT_EQ(panel->Width(), 30);
  EXPECT_FALSE(bar->Sizing());
  EXPECT_TRUE(Application->ShowHint());
}

}  // namespace
}  // namespace skin
