// Speed buttons painted through their form with our skin: each look against the section painted
// directly, the glyph's state cells, the disabled look, and list images blended by their alpha.
#include <windows.h>

#include <uxtheme.h>
#include <vssym32.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "classlib/ImgList.h"
#include "classlib/Menus.h"
#include "skin/graphics/sAlphaGraph.h"
#include "tests/skin/controls/CaptionReadingOrder.h"
#include "tests/skin/controls/SpeedButtonFixture.h"

namespace skin::test {
namespace {

using classlib::TBitmap;

// Compares the button's place in the rendered form with Expected, pixel by pixel (alpha ignored).
::testing::AssertionResult SameArea(const TBitmap& form, const TRect& place, const TBitmap& expected) {
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x)
      if (Rgb(form, place.Left + x, place.Top + y) != Rgb(expected, x, y))
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << "): " << std::hex << Rgb(form, place.Left + x, place.Top + y)
               << " instead of " << Rgb(expected, x, y);
  return ::testing::AssertionSuccess();
}

// The part R of Bmp.
std::unique_ptr<TBitmap> Crop(TBitmap& bmp, const TRect& r) {
  auto out = NewBitmap32(r.Right - r.Left, r.Bottom - r.Top);
  BitBlt(out->Canvas()->Handle(), 0, 0, out->Width(), out->Height(), bmp.Canvas()->Handle(), r.Left, r.Top, SRCCOPY);
  return out;
}

struct Looks : SpeedButtonForm {
  TsSpeedButton* button = nullptr;
  std::unique_ptr<TBitmap> background;
  void SetUp() override {
    SpeedButtonForm::SetUp();
    FadingForbidden = true;
    button = Add(20, 30, 60, 26);
    button->SetVisible(false);
    background = Render();
    button->SetVisible(true);
  }
  // Section SPEEDBUTTON for State over the form's own pixels under the button.
  std::unique_ptr<TBitmap> Section(int state) {
    auto bmp = NewBitmap32(button->Width(), button->Height());
    const int index = manager->GetSkinIndex("SPEEDBUTTON");
    EXPECT_GE(index, 0);
    PaintItem(index, "SPEEDBUTTON", MakeCacheInfo(background.get()), true, state,
              {0, 0, button->Width(), button->Height()}, {button->Left(), button->Top()}, bmp.get(), manager.get());
    return bmp;
  }
};

TEST_F(Looks, EachStateShowsTheSectionOfThatState) {
  EXPECT_EQ(button->SkinData()->SkinSection(), "SPEEDBUTTON");
  EXPECT_TRUE(SameArea(*Render(), button->BoundsRect(), *Section(0))) << "normal";

  button->Perform(classlib::CM_MOUSEENTER);
  EXPECT_EQ(button->CurrentState(), 1);
  const auto hot = Section(1);
  EXPECT_FALSE(SameArea(*background, button->BoundsRect(), *hot)) << "the hot look must differ from the form";
  EXPECT_TRUE(SameArea(*Render(), button->BoundsRect(), *hot)) << "hot";

  button->Perform(classlib::CM_MOUSELEAVE);
  button->SetGroupIndex(1);
  button->SetDown(true);
  EXPECT_EQ(button->CurrentState(), 2);
  EXPECT_TRUE(SameArea(*Render(), button->BoundsRect(), *Section(2))) << "down";

  button->SetDown(false);
  button->SetEnabled(false);
  auto disabled = Section(0);
  // A plain form offers its colour as the background.
  const TCacheInfo formColour{nullptr, 0, 0, classlib::ColorToRGB(form->Color()), false};
  BmpDisabledKind(disabled->Image32View(), false, true, CacheInfo32(formColour), {button->Left(), button->Top()},
                  form->Color());
  EXPECT_TRUE(SameArea(*Render(), button->BoundsRect(), *disabled)) << "disabled";
}

// A button reading from the right writes its caption so: "A!" shows its narrow mark first.
TEST_F(Looks, CaptionReadsInTheButtonsOrder) {
  ExpectCaptionReadsInItsOrder(
      [&](const std::wstring& text, classlib::TBiDiMode mode) {
        button->SetBiDiMode(mode);
        button->SetCaption(text);
        return Crop(*Render(), button->BoundsRect());
      },
      TRect{0, 0, button->Width(), button->Height()});
}

TEST_F(Looks, ASeparatorIsTheBackgroundAndNeverHot) {
  button->SetButtonStyle(classlib::tbsSeparator);
  button->Perform(classlib::CM_MOUSEENTER);
  EXPECT_FALSE(button->SkinData()->FMouseAbove);
  EXPECT_EQ(button->CurrentState(), 0);
  EXPECT_TRUE(SameArea(*Render(), button->BoundsRect(), *Crop(*background, button->BoundsRect())))
      << "nothing but the form";
}

// A separator and a divider show the same disabled as enabled, greyed and blended or not, and a
// program's OnPaint draws over neither; over a button of the other styles it does.
TEST_F(Looks, SeparatorsAndDividersHaveNoDisabledLookAndNoOnPaint) {
  form->SetColor(0x2060C0);  // a colour that greying and blending would change
  int painted = 0;
  const auto paintRed = [&](classlib::TObject*, TBitmap* bmp) {
    ++painted;
    FillRect32(bmp->Image32View(), {0, 0, bmp->Width(), bmp->Height()}, 0x0000FF);
  };
  for (const auto style : {classlib::tbsSeparator, classlib::tbsDivider}) {
    SCOPED_TRACE(style == classlib::tbsSeparator ? "separator" : "divider");
    button->SetButtonStyle(style);
    button->SetEnabled(true);
    button->OnPaint = nullptr;
    const auto enabled = Crop(*Render(), button->BoundsRect());
    button->SetDisabledKind(TsDisabledKind{TsDisabledKindValue::dkGrayed, TsDisabledKindValue::dkBlended});
    button->SetEnabled(false);
    button->OnPaint = paintRed;
    painted = 0;
    EXPECT_TRUE(SameArea(*Render(), button->BoundsRect(), *enabled));
    EXPECT_EQ(painted, 0);
  }
  button->SetButtonStyle(classlib::tbsButton);
  painted = 0;
  const auto face = Render();
  EXPECT_GT(painted, 0);
  EXPECT_EQ(Rgb(*face, button->Left() + button->Width() / 2, button->Top() + button->Height() / 2), 0xFF0000u)
      << "OnPaint's red over a button";
}

// A divider is the form with DIVIDER's border image down its middle; a button drawn under its
// border has SPEEDBUTTON's background and the section's border image on top; a drop-down button's
// arrow part has the section's background and border over its last 16 pixels and an arrow in the
// section's font colour.
TEST_F(Looks, DividerUnderBorderAndArrowPart) {
  const TRect place = button->BoundsRect();
  const int w = button->Width(), h = button->Height();
  const int speed = manager->GetSkinIndex("SPEEDBUTTON");
  const TsMaskData& border =
      manager->Records().ma[std::size_t(manager->GetMaskIndex(speed, "SPEEDBUTTON", "BORDERSMASK"))];
  // A plain form offers its colour as the background.
  const TCacheInfo behind{nullptr, 0, 0, classlib::ColorToRGB(form->Color()), false};

  button->SetButtonStyle(classlib::tbsDivider);
  auto divider = Crop(*background, place);
  const int dividerIndex = manager->GetSkinIndex("DIVIDER");
  const int dividerMask = manager->GetMaskIndex(dividerIndex, "DIVIDER", "BORDERSMASK");
  ASSERT_TRUE(manager->Records().IsValidImgIndex(dividerMask));
  DrawSkinRect(divider.get(), {w / 2 - 1, 0, w / 2 + 1, h}, true, behind,
               manager->Records().ma[std::size_t(dividerMask)], 0, false);
  EXPECT_TRUE(SameArea(*Render(), place, *divider)) << "divider";
  EXPECT_FALSE(SameArea(*background, place, *divider)) << "the divider shows";

  button->SetButtonStyle(classlib::tbsButton);
  button->SetDrawOverBorder(false);
  auto under = NewBitmap32(w, h);
  PaintItemBG(button->SkinData(), behind, 0, {0, 0, w, h}, {place.Left, place.Top}, under.get());
  DrawSkinRect(under.get(), {0, 0, w, h}, true, behind, border, 0, false);
  EXPECT_TRUE(SameArea(*Render(), place, *under)) << "border over the background";

  button->SetDrawOverBorder(true);
  auto* menu = new classlib::TPopupMenu(form.get());
  button->SetButtonStyle(classlib::tbsDropDown);
  button->SetDropdownMenu(menu);
  const int part = 16;
  ASSERT_EQ(button->Width(), w + part) << "the arrow part widens the button";
  auto arrowPart = NewBitmap32(part, h);
  PaintItemBG(button->SkinData(), behind, 0, {0, 0, part, h}, {place.Left + w, place.Top}, arrowPart.get());
  DrawSkinRect(arrowPart.get(), {0, 0, part, h}, true, behind, border, 0, true);
  const auto shown = Render();
  const std::uint32_t ink = [&] {
    const TsGeneralData& g = manager->Records().gd[std::size_t(speed)];
    const std::uint32_t v = std::uint32_t(classlib::ColorToRGB(g.Props[0].FontColor.Color));
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
  }();
  int arrow = 0, other = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < part; ++x) {
      const std::uint32_t got = Rgb(*shown, place.Left + w + x, place.Top + y);
      if (got == Rgb(*arrowPart, x, y)) continue;
      if (got == ink)
        ++arrow;
      else
        ++other;
    }
  EXPECT_GE(arrow, 5) << "an arrow in the font colour";
  EXPECT_EQ(other, 0);
}

// A 32-bit glyph of three cells, red, green and blue, on a bottom row of fuchsia (the key colour of
// a glyph drawn without alpha).
std::unique_ptr<TBitmap> ThreeCells(std::uint8_t alpha) {
  auto glyph = NewBitmap32(48, 16);
  const std::uint32_t colours[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 48; ++x)
      glyph->Image32View().At(x, y).U = (y == 15 ? 0x00FF00FF : colours[x / 16]) | (std::uint32_t(alpha) << 24);
  return glyph;
}

struct Glyphs : Looks {
  void SetUp() override {
    Looks::SetUp();
    button->SetBounds(20, 30, 40, 30);
  }
};

TEST_F(Glyphs, EachStateDrawsItsCell) {
  button->SetNumGlyphs(3);
  button->SetGlyph(ThreeCells(255).get());
  // 16 x 16 centred in 40 x 30: (12, 7) to (28, 23); pressed one pixel further.
  EXPECT_EQ(button->ImgRect(), (TRect{12, 7, 28, 23}));
  const int x = 20 + 20, y = 30 + 15;
  EXPECT_TRUE(NearColour(Rgb(*Render(), x, y), 0xFF0000u)) << "normal: first cell";
  button->Perform(classlib::CM_MOUSEENTER);
  EXPECT_TRUE(NearColour(Rgb(*Render(), x, y), 0x00FF00u)) << "hot: second cell";
  button->Perform(classlib::CM_MOUSELEAVE);
  button->SetGroupIndex(1);
  button->SetDown(true);
  EXPECT_EQ(button->ImgRect(), (TRect{13, 8, 29, 24}));
  const auto down = Render();
  EXPECT_TRUE(NearColour(Rgb(*down, 20 + 28, 30 + 22), 0x0000FFu)) << "pressed: third cell, moved by (1, 1)";
  EXPECT_FALSE(NearColour(Rgb(*down, 20 + 12, 30 + 7), 0x0000FFu));
}

TEST_F(Glyphs, AGlyphWithoutOpaquePixelsOfADisabledButtonStillShows) {
  button->SetGlyph(ThreeCells(0).get());
  button->SetNumGlyphs(3);
  button->SetEnabled(false);
  const std::uint32_t shown = Rgb(*Render(), 20 + 20, 30 + 15);
  const std::uint32_t form = Rgb(*background, 20 + 20, 30 + 15);
  // Drawn as a 24-bit picture, half blended: its red is clearly there.
  EXPECT_GT(int(shown >> 16 & 0xFF) - int(shown >> 8 & 0xFF), 40) << std::hex << shown << " over " << form;
  EXPECT_EQ(button->Glyph()->PixelFormat(), classlib::pf32bit) << "the button's own bitmap is left as it was";
}

TEST_F(Glyphs, ImagesOfAPlainListBlendByTheirAlpha) {
  Owned<classlib::TImageList> list(new classlib::TImageList(nullptr));
  list->SetSize(16, 16);
  auto image = NewBitmap32(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) image->Image32View().At(x, y).U = (x < 8) ? 0x00FF00FF : 0x80FF0000;
  list->Add(image.get(), nullptr);
  const auto plain = Render();
  button->SetImages(list.get());
  button->SetImageIndex(0);
  const auto shown = Render();
  const TRect img = button->ImgRect();
  const int left = 20 + img.Left, top = 30 + img.Top;
  for (int x = 0; x < 8; ++x)
    EXPECT_EQ(Rgb(*shown, left + x, top + 8), Rgb(*plain, left + x, top + 8))
        << "a transparent pixel leaves no key colour, x " << x;
  // Half-transparent red over the section's pixel.
  const std::uint32_t bg = Rgb(*plain, left + 12, top + 8);
  const std::uint32_t px = Rgb(*shown, left + 12, top + 8);
  const int r = int(px >> 16 & 0xFF), g = int(px >> 8 & 0xFF);
  EXPECT_NEAR(r, (255 * 128 + int(bg >> 16 & 0xFF) * 127) / 255, 3) << std::hex << px;
  EXPECT_NEAR(g, (int(bg >> 8 & 0xFF) * 127) / 255, 3) << std::hex << px;
}

TEST_F(Glyphs, WithoutASkinTheGlyphIsDrawnOnTheFaceAndHalfBlendedWhenDisabled) {
  SetWindowTheme(form->Handle(), L" ", L" ");  // the classic face, in the system's button colour
  button->SkinData()->SetSkinSection("NO SUCH SECTION");
  ASSERT_FALSE(button->SkinData()->Skinned());
  button->SetGlyph(ThreeCells(255).get());
  button->SetNumGlyphs(3);
  const int x = 20 + 20, y = 30 + 15;
  EXPECT_TRUE(NearColour(Rgb(*Render(), x, y), 0xFF0000u)) << "normal: first cell";
  button->SetEnabled(false);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const std::uint32_t px = Rgb(*Render(), x, y);
  // Half of the red over the face the frame painted.
  EXPECT_NEAR(int(px >> 16 & 0xFF), (255 * 127 + int(GetRValue(face)) * 128) / 255, 3) << std::hex << px;
  EXPECT_NEAR(int(px >> 8 & 0xFF), int(GetGValue(face)) * 128 / 255, 3) << std::hex << px;
}

// Unskinned buttons on a form, with the form's visual styles on or off.
struct PlainLooks : SpeedButtonForm {
  TsSpeedButton* button = nullptr;
  void SetUp() override {
    SpeedButtonForm::SetUp();
    FadingForbidden = true;
    button = Add(20, 30, 60, 26);
    button->SkinData()->SetSkinSection("NO SUCH SECTION");
    ASSERT_FALSE(button->SkinData()->Skinned());
  }
  // The form without the button.
  std::unique_ptr<TBitmap> Behind() {
    button->SetVisible(false);
    auto back = Render();
    button->SetVisible(true);
    return back;
  }
};

// Without visual styles a flat button that is neither hot nor pressed is filled with its own
// colour; a flat button held down is checkered from one pixel inside its sunken edge.
TEST_F(PlainLooks, ClassicFlatFaceIsTheButtonsColourAndAHeldFlatButtonIsCheckeredOnePixelIn) {
  SetWindowTheme(form->Handle(), L" ", L" ");
  button->SetFlat(true);
  button->SetTransparent(false);
  button->SetColor(0x2080C0);  // DIB pixel 0xC08020
  auto shown = Render();
  for (TPoint p : {TPoint{0, 0}, TPoint{30, 13}, TPoint{59, 25}})
    EXPECT_EQ(Rgb(*shown, 20 + p.X, 30 + p.Y), 0xC08020u) << p.X << ", " << p.Y;
  button->SetGroupIndex(1);
  button->SetAllowAllUp(true);
  button->SetDown(true);
  ASSERT_EQ(button->State(), classlib::bsExclusive);
  shown = Render();
  const COLORREF hi = GetSysColor(COLOR_BTNHIGHLIGHT), face = GetSysColor(COLOR_BTNFACE);
  const std::uint32_t highlight = (GetRValue(hi) << 16) | (GetGValue(hi) << 8) | GetBValue(hi);
  const std::uint32_t faceRgb = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  ASSERT_NE(highlight, faceRgb);
  int lit = 0, checkered = 0;
  for (int y = 1; y < 25; ++y) {
    const std::uint32_t px = Rgb(*shown, 20 + 1, 30 + y);
    lit += px == highlight;
    checkered += px == highlight || px == faceRgb;
  }
  EXPECT_GT(lit, 8) << "the checkered pattern starts in column 1";
  EXPECT_EQ(checkered, 24);
}

// Without a skin a disabled caption is embossed: the text in the highlight colour one pixel right
// and down, and in the shadow colour over it.
TEST_F(PlainLooks, ADisabledCaptionIsEmbossed) {
  SetWindowTheme(form->Handle(), L" ", L" ");
  button->SetCaption(L"WW");
  button->SetEnabled(false);
  auto shown = Render();
  auto pixel = [](COLORREF c) { return std::uint32_t((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c)); };
  const std::uint32_t light = pixel(GetSysColor(COLOR_BTNHIGHLIGHT)), dark = pixel(GetSysColor(COLOR_BTNSHADOW));
  int shadow = 0, lit = 0, paired = 0;
  for (int y = 2; y < 24; ++y)
    for (int x = 2; x < 58; ++x) {
      const std::uint32_t p = Rgb(*shown, 20 + x, 30 + y);
      shadow += p == dark;
      lit += p == light;
      // The lowest, rightmost ink of a stroke shows the highlight beside it.
      paired += p == dark && Rgb(*shown, 21 + x, 31 + y) == light;
    }
  EXPECT_GT(shadow, 10);
  EXPECT_GT(lit, 5);
  EXPECT_GT(paired, 3);
}

// With visual styles the face is the style's element: the push button for a normal or disabled
// button, the tool-bar button for a flat one (pressed while held down).
TEST_F(PlainLooks, WithVisualStylesTheFaceIsTheStylesElement) {
  ASSERT_TRUE(IsAppThemed()) << "visual styles are on where the tests run";
  struct Case {
    bool flat, enabled, held;
    const wchar_t* cls;
    int part, state;
  };
  const Case cases[] = {
      {false, true, false, L"BUTTON", BP_PUSHBUTTON, PBS_NORMAL},
      {false, false, false, L"BUTTON", BP_PUSHBUTTON, PBS_DISABLED},
      {true, true, true, L"TOOLBAR", TP_BUTTON, TS_PRESSED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.flat ? "flat" : "raised") << (c.enabled ? "" : ", disabled")
                                      << (c.held ? ", held down" : ""));
    button->SetFlat(c.flat);
    button->SetEnabled(c.enabled);
    button->SetGroupIndex(c.held ? 1 : 0);
    button->SetAllowAllUp(true);
    button->SetDown(c.held);
    auto expected = Crop(*Behind(), TRect{20, 30, 80, 56});
    HTHEME theme = OpenThemeData(form->Handle(), c.cls);
    ASSERT_NE(theme, nullptr);
    RECT r{0, 0, 60, 26};
    DrawThemeBackground(theme, expected->Canvas()->Handle(), c.part, c.state, &r, nullptr);
    CloseThemeData(theme);
    GdiFlush();
    auto shown = Render();
    EXPECT_TRUE(SameArea(*shown, TRect{20, 30, 80, 56}, *expected));
  }
}

// A windowless red square.
class TRedSquare : public classlib::TGraphicControl {
 public:
  using classlib::TGraphicControl::TGraphicControl;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(classlib::clRed);
    Canvas()->FillRect(ClientRect());
  }
};

TEST_F(Looks, AWindowlessSiblingOverTheButtonStaysInItsCache) {
  auto* square = new TRedSquare(form.get());
  square->SetBounds(button->Left() + button->Width() - 10, button->Top() + 5, 30, 10);
  square->SetParent(form.get());
  button->Perform(classlib::CM_MOUSEENTER);  // repaints from the cache without invalidating
  TBitmap* cache = button->SkinData()->CacheBmp();
  EXPECT_EQ(Rgb(*cache, button->Width() - 5, 10), 0xFF0000u) << "the square's corner over the button";
  EXPECT_NE(Rgb(*cache, button->Width() - 15, 10), 0xFF0000u);
}

}  // namespace
}  // namespace skin::test
