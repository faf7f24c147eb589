// The look of a section in a state over its parent's background, checked pixel by pixel against
// values worked out by hand from the blending formulas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "classlib/JpegCodec.h"
#include "skin/core/sSectionPaint.h"
#include "tests/skin/core/paint/PaintFixture.h"

namespace skin {
namespace {

using test::At;
using test::Opaque;

constexpr TColor kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;

TBitmap32 Parent() { return test::CodedParent(10, 10); }

struct LookCase {
  const char* name;
  int transparency, hotTransparency, imagePercent;
  bool ciReady;
  TColor fillColor;
  int state;
  TColor customColor;
  // Expected pixel at item (i, j), given the parent pixel under it.
  std::function<std::uint32_t(std::uint32_t parent)> expected;
};

// Every byte of the blend with background weight A: (parent * A + colour * (255 - A) + 127) >> 8.
std::uint32_t Blend(std::uint32_t parent, std::uint32_t colour, std::uint32_t a) {
  std::uint32_t r = 0;
  for (int s = 0; s < 32; s += 8)
    r |= ((((parent >> s) & 0xFF) * a + ((colour >> s) & 0xFF) * (255 - a) + 127) >> 8) << s;
  return r;
}
// T = 50: background weight 127.
std::uint32_t Half(std::uint32_t parent, std::uint32_t colour) { return Blend(parent, colour, 127); }

TEST(SectionLooks, TransparencyStatesAndCustomColour) {
  const LookCase cases[] = {
      {"opaque", 0, 0, 0, true, clFuchsia, 0, clFuchsia, [](std::uint32_t) { return Opaque(kRed); }},
      {"clear over parent", 100, 0, 0, true, clFuchsia, 0, clFuchsia, [](std::uint32_t p) { return p; }},
      {"clear over colour", 100, 0, 0, false, 0x112233, 0, clFuchsia, [](std::uint32_t) { return 0xFF332211u; }},
      {"half over parent", 50, 0, 0, true, clFuchsia, 0, clFuchsia,
       [](std::uint32_t p) { return Half(p, Opaque(kRed)); }},
      // MixColors(red, blue, 0.3): red 76.5 -> 76, blue 178.5 -> 178 (halves to even).
      {"30 over red", 30, 0, 0, false, kRed, 0, clFuchsia, [](std::uint32_t) { return 0xFF4C00B2u; }},
      {"no parent at all", 50, 0, 0, false, clFuchsia, 0, clFuchsia, [](std::uint32_t) { return Opaque(kRed); }},
      {"custom colour", 50, 0, 0, true, clFuchsia, 0, 0x336699, [](std::uint32_t) { return 0xFF996633u; }},
      {"state above States", 100, 0, 0, true, clFuchsia, 5, clFuchsia, [](std::uint32_t) { return Opaque(kGreen); }},
      {"hot clear over parent", 0, 100, 0, true, clFuchsia, 1, clFuchsia, [](std::uint32_t p) { return p; }},
      {"hot clear over colour", 0, 100, 0, false, 0x445566, 1, clFuchsia, [](std::uint32_t) { return 0xFF665544u; }},
      {"hot clear over nothing", 0, 100, 0, false, clFuchsia, 2, clFuchsia,
       [](std::uint32_t) { return Opaque(kGreen); }},
      {"texture share without texture", 0, 0, 40, true, clFuchsia, 0, clFuchsia,
       [](std::uint32_t) { return Opaque(kRed); }},
      // A transparency a skin text gives beyond 0..100 weighs as the nearest end: the whole
      // background (weight 255), or the whole colour.
      {"far beyond clear over parent", 16777215, 0, 0, true, clFuchsia, 0, clFuchsia,
       [](std::uint32_t p) { return Blend(p, Opaque(kRed), 255); }},
      {"beyond clear over colour", 150, 0, 0, false, 0x112233, 0, clFuchsia, [](std::uint32_t) { return 0xFF332211u; }},
      {"below opaque over colour", -40, 0, 0, false, 0x112233, 0, clFuchsia,
       [](std::uint32_t) { return Opaque(kRed); }},
  };
  TBitmap32 parent = Parent();
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::PaintSkin skin;
    TsGeneralData& g = skin.Section("BUTTON", kBlue);
    g.Color = c.transparency == 30 ? kBlue : kRed;
    g.Transparency = c.transparency;
    g.HotTransparency = c.hotTransparency;
    g.ImagePercent = c.imagePercent;
    g.HotColor = kGreen;
    TCacheInfo32 ci = test::ReadyCI(parent, 2, 1);
    ci.Ready = c.ciReady;
    ci.FillColor = c.fillColor;
    TBitmap32 item(6, 5, 0x01020304);
    const TRect r{1, 1, 5, 4};
    const TPoint pP{1, 2};
    PaintItemBG(0, "BUTTON", ci, c.state, r, pP, item.View(), &skin.sm, -1, -1, c.customColor);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x) {
        const bool inside = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
        const std::uint32_t under = At(parent, ci.X + pP.X + x - r.Left, ci.Y + pP.Y + y - r.Top);
        const std::uint32_t want = !inside ? 0x01020304u : c.expected(under);
        ASSERT_EQ(At(item, x, y), want) << "at " << x << "," << y;
      }
  }
}

TEST(SectionLooks, TextureAndGradientSharesPaintInOnePass) {
  test::PaintSkin skin;
  TsGeneralData& g = skin.Section("PANEL", kRed);
  g.ImagePercent = 60;
  g.GradientPercent = 40;
  g.GradientData = "128;128;100;0;0";
  *g.GradientArray = {{0x80, 0x80, 100, 0, 0}};
  const int tex = skin.Image("PANEL", "PATTERN", {40, 0, 44, 4}, 1, 0);
  skin.Fill({40, 0, 44, 4}, 0xFF404040);
  (void)tex;
  TBitmap32 item(5, 3, 0);
  PaintItemBG(0, "PANEL", TCacheInfo32{}, 0, {0, 0, 5, 3}, {0, 0}, item.View(), &skin.sm, -1, -1, clFuchsia);
  // Texture weight 60 * 255 / 100 = 153 over the gradient colour (128, 0, 0):
  // red (128 * 256 + (64 - 128) * 153) >> 8 = 89, green and blue (64 * 153) >> 8 = 38.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) ASSERT_EQ(At(item, x, y), 0xFF592626u);
}

// A texture share far beyond 100 weighs the texture fully over the gradient and leaves nothing to
// the colour; the lean painter fills such a look with the colour.
TEST(SectionLooks, ATextureShareBeyondAHundredKeepsTheTexture) {
  test::PaintSkin skin;
  TsGeneralData& g = skin.Section("PANEL", kRed);
  g.ImagePercent = 2147483647;
  g.GradientPercent = 50;
  g.GradientData = "128;128;100;0;0";
  *g.GradientArray = {{0x80, 0x80, 100, 0, 0}};
  const int tex = skin.Image("PANEL", "PATTERN", {40, 0, 44, 4}, 1, 0);
  skin.Fill({40, 0, 44, 4}, 0xFF404040);
  TBitmap32 item(5, 3, 0), fast(5, 3, 0);
  PaintItemBG(0, "PANEL", TCacheInfo32{}, 0, {0, 0, 5, 3}, {0, 0}, item.View(), &skin.sm, -1, -1, clFuchsia);
  PaintItemBGFast(0, tex, -1, TCacheInfo32{}, 0, {0, 0, 5, 3}, {0, 0}, fast.View(), &skin.sm);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      // Texture weight 255: every byte (b * 255 + 127) >> 8, 0x40 stays, 0xFF becomes 0xFE.
      ASSERT_EQ(At(item, x, y), 0xFE404040u) << x << "," << y;
      ASSERT_EQ(At(fast, x, y), Opaque(kRed)) << x << "," << y;
    }
}

TEST(SectionLooks, ClearSectionOverItsOwnBitmapLeavesIt) {
  test::PaintSkin skin;
  skin.Section("PANEL").Transparency = 100;
  TBitmap32 item = Parent();
  const TCacheInfo32 ci = test::ReadyCI(item, 0, 0);
  const TBitmap32 before = Parent();
  PaintItemBG(0, "PANEL", ci, 0, {0, 0, 10, 10}, {3, 3}, item.View(), &skin.sm, -1, -1, clFuchsia);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(At(item, x, y), At(before, x, y));
}

TEST(SectionLooks, PaintItemRefusesRectanglesOutsideTheImage) {
  test::PaintSkin skin;
  skin.Section("PANEL");
  TBitmap32 item(4, 4, 0x12345678);
  PaintItem(0, "PANEL", TCacheInfo32{}, 0, {0, 0, 5, 4}, {0, 0}, item.View(), &skin.sm);
  PaintItem(0, "PANEL", TCacheInfo32{}, 0, {0, 0, 4, 4}, {0, 0}, item.View(), nullptr);
  PaintItem(7, "PANEL", TCacheInfo32{}, 0, {0, 0, 4, 4}, {0, 0}, item.View(), &skin.sm);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) ASSERT_EQ(At(item, x, y), 0x12345678u);
}

TEST(SectionLooks, CornerImageLandsAtTheBottomLeftOfR) {
  test::PaintSkin skin;
  TsGeneralData& g = skin.Section("PANEL", kRed);
  g.ImgBL = skin.Image("PANEL", "BL", {0, 0, 2, 2}, 1, 0);
  skin.Fill({0, 0, 2, 2}, 0xFF0000FF);
  skin.Put(0, 0, kKeyPixel);
  TBitmap32 item(8, 8, 0);
  PaintItem(0, "PANEL", TCacheInfo32{}, 0, {3, 2, 7, 6}, {0, 0}, item.View(), &skin.sm);
  EXPECT_EQ(At(item, 3, 5), 0xFF0000FFu);  // bottom-left pixel at (R.Left, R.Bottom - 1)
  EXPECT_EQ(At(item, 4, 4), 0xFF0000FFu);
  EXPECT_EQ(At(item, 3, 4), Opaque(kRed));  // the key pixel shows the section under it
  EXPECT_EQ(At(item, 5, 5), Opaque(kRed));
}

TEST(SectionLooks, ParentCopyReachingPastTheParentTakesOnlyWhatIsThere) {
  test::PaintSkin skin;
  skin.Section("PANEL").Transparency = 100;
  TBitmap32 parent = Parent();
  const TCacheInfo32 ci = test::ReadyCI(parent, 6, 7);
  TBitmap32 item(6, 5, 0x01020304);
  PaintItemBG(0, "PANEL", ci, 0, {0, 0, 6, 5}, {1, 1}, item.View(), &skin.sm, -1, -1, clFuchsia);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool under = 7 + x < 10 && 8 + y < 10;
      ASSERT_EQ(At(item, x, y), under ? At(parent, 7 + x, 8 + y) : 0x01020304u) << x << "," << y;
    }
}

// A 16 x 8 JPEG: its left half dark grey (20), its right half light grey (230); each half fills
// whole 8 x 8 blocks, so it decodes within a step or two of those values.
std::vector<std::uint8_t> TwoBlockJpeg() {
  classlib::jpeg::Image img;
  img.Width = 16;
  img.Height = 8;
  img.Channels = 3;
  img.Pixels.resize(16 * 8 * 3);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      for (int c = 0; c < 3; ++c) img.Pixels[std::size_t((y * 16 + x) * 3 + c)] = x < 8 ? 20 : 230;
  return classlib::jpeg::Encode(img, 95);
}

TEST(SectionLooks, AJpegPatternIsTiledOverTheWholeItem) {
  test::PaintSkin skin;
  TsGeneralData& g = skin.Section("PANEL", kBlue);
  g.ImagePercent = 100;
  TsPatternData pattern;
  pattern.ClassName = "PANEL";
  pattern.PropertyName = "PATTERN";
  pattern.Img = std::make_unique<TacJpegImage>();
  pattern.Img->Data = TwoBlockJpeg();
  pattern.Img->Width = 16;
  pattern.Img->Height = 8;
  skin.sm.pa.push_back(std::move(pattern));
  TBitmap32 item(42, 12, 0x01020304);
  PaintItemBG(0, "PANEL", TCacheInfo32{}, 0, {1, 1, 41, 11}, {0, 0}, item.View(), &skin.sm, -1, -1, clFuchsia);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 42; ++x) {
      const std::uint32_t px = At(item, x, y);
      if (x < 1 || x >= 41 || y < 1 || y >= 11) {
        ASSERT_EQ(px, 0x01020304u) << x << "," << y;
        continue;
      }
      // Tiled from the item's top-left corner, every 16 columns and 8 rows.
      const int want = (x - 1) % 16 < 8 ? 20 : 230;
      for (int shift : {0, 8, 16}) ASSERT_LE(std::abs(int((px >> shift) & 0xFF) - want), 3) << x << "," << y;
      ASSERT_EQ(px >> 24, 0xFFu);
    }
}

// A masked 3 x 2 cell with discontinuous tiling given as the texture: state 0 lays its whole
// tiles over the look and takes the strips beyond them from the parent; a hot state does not.
TEST(SectionLooks, AMaskedDiscontinuousTextureGoesOverTheNormalLook) {
  test::PaintSkin skin;
  skin.Section("PANEL", kRed);
  const int k = skin.Image("PANEL", "PATTERN", {0, 20, 3, 24}, 1, 1);
  skin.Mask(k).DrawMode = 10;
  auto coded = [](int x, int y) { return 0xFF000000u | (std::uint32_t(x) << 8) | std::uint32_t(y); };
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) skin.Put(x, 20 + y, coded(x, y));
  skin.Fill({0, 22, 3, 24}, 0xFF000000u);  // mask: the picture shows
  skin.Put(2, 21, kKeyPixel);
  TBitmap32 parent = test::CodedParent(20, 20);
  const TCacheInfo32 ci = test::ReadyCI(parent, 2, 3);
  const TPoint pP{1, 1};
  const TRect r{0, 0, 7, 5};  // whole tiles end at x 6 and y 4
  for (int state : {0, 1}) {
    SCOPED_TRACE(state);
    TBitmap32 item(9, 7, 0x01020304);
    PaintItemBG(0, "PANEL", ci, state, r, pP, item.View(), &skin.sm, k, -1, clFuchsia);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 9; ++x) {
        std::uint32_t want = 0x01020304u;
        if (x < 7 && y < 5) {
          if (state == 1)
            want = Opaque(kGreen);
          else if (x >= 6 || y >= 4)
            want = At(parent, x + 3, y + 4);  // the strips: the parent under them
          else if (x % 3 == 2 && y % 2 == 1)
            want = At(parent, x + 3, y + 4);  // the key pixel shows the parent too
          else
            want = coded(x % 3, y % 2);
        }
        ASSERT_EQ(At(item, x, y), want) << x << "," << y;
      }
  }
}

// A control's hue offset and saturation recolour the whole bitmap once the section is opaque in
// that state (or a border was drawn); a see-through state is left as painted.
TEST(SectionLooks, AControlsHueAndSaturationRecolourAnOpaqueLook) {
  struct Case {
    const char* name;
    TColor colour;
    int hue, saturation, propsTransparency;
    std::uint32_t expected;
  } cases[] = {
      {"hue 120 turns red green", kRed, 120, 0, 0, 0xFF00FF00u},
      {"hue -120 turns red blue", kRed, -120, 0, 0, 0xFF0000FFu},
      // Saturation 100 on (200, 100, 0): each channel moves its distance from the average 100.
      {"saturation 100", 0x0064C8, 0, 100, 0, 0xFFFF6400u},
      {"see-through state keeps its colour", kRed, 120, 0, 50, 0xFFFF0000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::PaintSkin skin;
    TsGeneralData& g = skin.Section("PANEL", c.colour);
    g.Props[0].Transparency = c.propsTransparency;
    TacItemSkin item;
    item.SkinIndex = 0;
    item.Section = "PANEL";
    item.HUEOffset = c.hue;
    item.Saturation = c.saturation;
    TBitmap32 bmp(6, 4, 0xFF808080u);  // grey stays grey under any change
    PaintItem(item, &skin.sm, TCacheInfo32{}, 0, {1, 1, 5, 3}, {0, 0}, bmp.View(), true);
    EXPECT_EQ(At(bmp, 2, 2), c.expected);
    EXPECT_EQ(At(bmp, 0, 0), 0xFF808080u);
  }
}

// The lean background: the state as given (not limited to the section's states), a clear look
// over no parent in the parent's colour, blends and copies as the full painter.
TEST(SectionLooks, FastBackgroundTakesTheStateAsGiven) {
  TBitmap32 parent = Parent();
  const struct Case {
    const char* name;
    int transparency;
    bool ciReady;
    TColor fillColor;
    int state;
    std::function<std::uint32_t(std::uint32_t parent)> expected;
  } cases[] = {
      {"opaque", 0, true, clFuchsia, 0, [](std::uint32_t) { return Opaque(kRed); }},
      {"clear over parent", 100, true, clFuchsia, 0, [](std::uint32_t p) { return p; }},
      {"clear over no parent", 100, false, 0x112233, 0, [](std::uint32_t) { return 0xFF332211u; }},
      {"half over parent", 50, true, clFuchsia, 0, [](std::uint32_t p) { return Half(p, Opaque(kRed)); }},
      {"half over no parent", 50, false, clFuchsia, 0, [](std::uint32_t) { return Opaque(kRed); }},
      {"far beyond clear over parent", 16777215, true, clFuchsia, 0,
       [](std::uint32_t p) { return Blend(p, Opaque(kRed), 255); }},
      {"state 2 of a one-state section", 0, true, clFuchsia, 2, [](std::uint32_t) { return Opaque(kGreen); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::PaintSkin skin;
    TsGeneralData& g = skin.Section("BUTTON", kRed);
    g.States = 1;
    g.Transparency = c.transparency;
    TCacheInfo32 ci = test::ReadyCI(parent, 2, 1);
    ci.Ready = c.ciReady;
    ci.FillColor = c.fillColor;
    TBitmap32 item(6, 5, 0x01020304);
    const TRect r{1, 1, 5, 4};
    const TPoint pP{1, 2};
    PaintItemBGFast(0, -1, -1, ci, c.state, r, pP, item.View(), &skin.sm);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x) {
        const bool inside = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
        const std::uint32_t under = At(parent, ci.X + pP.X + x - r.Left, ci.Y + pP.Y + y - r.Top);
        ASSERT_EQ(At(item, x, y), inside ? c.expected(under) : 0x01020304u) << x << "," << y;
      }
  }
  // The full painter limits the state: the normal colour for state 2 of a one-state section.
  test::PaintSkin skin;
  skin.Section("BUTTON", kRed).States = 1;
  TBitmap32 item(4, 4, 0);
  PaintItemBG(0, "BUTTON", TCacheInfo32{}, 2, {0, 0, 4, 4}, {0, 0}, item.View(), &skin.sm, -1, -1, clFuchsia);
  EXPECT_EQ(At(item, 1, 1), Opaque(kRed));
}

// A small item: the background, then the section's border image cut into a 3 x 3 grid of 2 x 2
// tiles, corners at the corners and the middle tiles repeated between them. The right edge lays
// whole tiles after the bottom-right corner: with 7 rows its last tile covers that corner's first.
TEST(SectionLooks, SmallItemFramesTheBackgroundWithTheBorderGrid) {
  auto coded = [](int x, int y) { return 0xFF000000u | (std::uint32_t(x) << 8) | std::uint32_t(y) | 0x00400000u; };
  for (const int drawMode : {0, 4}) {
    SCOPED_TRACE(drawMode);
    test::PaintSkin skin;
    skin.Section("PANEL", kBlue);
    const int border = skin.Image("PANEL", "BORDERSMASK", {10, 10, 16, 16}, 1, 0);
    skin.Mask(border).DrawMode = static_cast<std::int16_t>(drawMode);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) skin.Put(10 + x, 10 + y, coded(x, y));
    TBitmap32 item(10, 9, 0x01020304);
    const TRect r{1, 1, 9, 8};  // 8 x 7
    PaintSmallItem(0, "PANEL", TCacheInfo32{}, 0, r, {0, 0}, item.View(), &skin.sm);
    // The grid cell of a destination column (row): corner, repeated middle, corner.
    auto cell = [](int d, int size) { return d < 2 ? d : d >= size - 2 ? 4 + d - (size - 2) : 2 + (d - 2) % 2; };
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 10; ++x) {
        std::uint32_t want = 0x01020304u;
        if (x >= 1 && x < 9 && y >= 1 && y < 8) {
          const int dx = x - 1, dy = y - 1;
          const bool centre = dx >= 2 && dx < 6 && dy >= 2 && dy < 5;
          const bool rightEdge = dx >= 6 && dy >= 2 && dy < 6;
          want = centre && drawMode == 0 ? Opaque(kBlue)
                 : rightEdge             ? coded(cell(dx, 8), 2 + (dy - 2) % 2)
                                         : coded(cell(dx, 8), cell(dy, 7));
        }
        ASSERT_EQ(At(item, x, y), want) << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace skin
