// The device-context routines on real DIB sections under Wine: what each writes and what it leaves.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <utility>

#include "skin/graphics/Dib32.h"
#include "skin/graphics/sAlphaGraphWin32.h"
#include "skin/graphics/sGradient.h"
#include "skin/graphics/sGraphUtilsWin32.h"

namespace skin {
namespace {

std::uint32_t Rgb24(const TImage32View& v, int x, int y) { return v.At(x, y).U & 0x00FFFFFFu; }

// The four-corner gradient: five vertices (the corners and the centre) and four triangles; a point
// inside a triangle mixes its three vertices' colours by its barycentric weights.
struct Vertex {
  double x, y;
  std::array<double, 3> rgb;
};

std::array<double, 3> Mixed(const Vertex& a, const Vertex& b, const Vertex& c, double x, double y) {
  const double det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
  const double wa = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (y - c.y)) / det;
  const double wb = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (y - c.y)) / det;
  const double wc = 1 - wa - wb;
  std::array<double, 3> mix{};
  for (int k = 0; k < 3; ++k) mix[k] = wa * a.rgb[k] + wb * b.rgb[k] + wc * c.rgb[k];
  return mix;
}

TEST(GraphicsWin, FourCornerGradientMixesTheVerticesOfEachTriangle) {
  constexpr int kSize = 128;
  // Segment k's first colour goes to vertex k: top left, centre, top right, bottom right, bottom left.
  const TColor colours[5] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x000000};  // 0x00BBGGRR
  const Vertex v[5] = {{0, 0, {255, 0, 0}},
                       {kSize / 2, kSize / 2, {0, 255, 0}},
                       {kSize, 0, {0, 0, 255}},
                       {kSize, kSize, {255, 255, 255}},
                       {0, kSize, {0, 0, 0}}};
  TsGradArray a(5);
  for (int k = 0; k < 5; ++k) a[std::size_t(k)].Color1 = colours[k];
  a[0].Mode1 = 2;
  TBitmap32 b(kSize, kSize);
  PaintGrad(b.View(), {0, 0, kSize, kSize}, a);
  const struct {
    int x, y, t0, t1, t2;
  } points[] = {
      {64, 16, 0, 1, 2},  {40, 8, 0, 1, 2},    {112, 64, 1, 2, 3}, {120, 90, 1, 2, 3},
      {16, 64, 0, 1, 4},  {8, 40, 0, 1, 4},    {64, 112, 4, 1, 3}, {90, 120, 4, 1, 3},
      {1, 1, 0, 1, 2},    {126, 126, 4, 1, 3},
  };
  for (const auto& p : points) {
    const auto mix = Mixed(v[p.t0], v[p.t1], v[p.t2], p.x, p.y);
    const std::uint32_t got = b.At(p.x, p.y).U;
    EXPECT_EQ(got >> 24, 255u) << p.x << "," << p.y;
    const int channels[3] = {int(got >> 16 & 255), int(got >> 8 & 255), int(got & 255)};
    for (int k = 0; k < 3; ++k)
      // A pixel is sampled at its corner or at its centre: half a pixel moves a channel by two.
      EXPECT_LE(std::abs(channels[k] - int(mix[std::size_t(k)] + 0.5)), 3)
          << p.x << "," << p.y << " channel " << k << ": " << channels[k] << " for " << mix[std::size_t(k)];
  }

  // Fewer segments than vertices: the later vertices take the last segment's colour, so with two
  // segments the right and the bottom triangles are that colour throughout.
  TsGradArray two(2);
  two[0].Color1 = 0x0000FF;
  two[0].Mode1 = 2;
  two[1].Color1 = 0x00FF00;
  TBitmap32 c(kSize, kSize);
  PaintGrad(c.View(), {0, 0, kSize, kSize}, two);
  for (const auto& [x, y] : {std::pair{112, 64}, std::pair{126, 10}, std::pair{64, 112}, std::pair{10, 126}})
    EXPECT_EQ(c.At(x, y).U, 0xFF00FF00u) << x << "," << y;
  EXPECT_GE(c.At(0, 0).U >> 16 & 255, 250u) << "the top left corner is the first segment's red";
}

TEST(GraphicsWin, FillDCAndBorderStrips) {
  TDib32 d(6, 5);
  ASSERT_TRUE(d.Valid());
  FillDC(d.DC(), {0, 0, 6, 5}, 0x000000);
  FillDCBorder(d.DC(), {0, 0, 6, 5}, 1, 2, 1, 1, 0x0000FF);
  const TImage32View v = d.View();
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool border = y < 2 || x == 0 || y == 4 || x == 5;
      EXPECT_EQ(Rgb24(v, x, y), border ? 0xFF0000u : 0u) << x << "," << y;
    }
}

TEST(GraphicsWin, BitBltBorderWritesOnlyTheFrame) {
  TDib32 src(20, 20), dst(20, 20);
  FillDC(src.DC(), {0, 0, 20, 20}, 0xFFFFFF);
  FillDC(dst.DC(), {0, 0, 20, 20}, 0x000000);
  BitBltBorder(dst.DC(), 10, 5, 6, 7, src.DC(), 0, 0, 2);
  const TImage32View v = dst.View();
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inArea = x >= 10 && x < 16 && y >= 5 && y < 12;
      const bool inFrame = inArea && (x < 12 || x >= 14 || y < 7 || y >= 10);
      EXPECT_EQ(Rgb24(v, x, y), inFrame ? 0xFFFFFFu : 0u) << x << "," << y;
    }
}

TEST(GraphicsWin, FadeRectExtremes) {
  TDib32 src(4, 4), dst(4, 4);
  FillDC(src.DC(), {0, 0, 4, 4}, 0x00FF00);
  FillDC(dst.DC(), {0, 0, 4, 4}, 0x000000);
  FadeRect(src.DC(), {0, 0, 4, 4}, dst.DC(), {0, 0}, 100, 0x0000FF, 1, false);
  EXPECT_EQ(Rgb24(dst.View(), 3, 3), 0x00FF00u);  // only copied
  FadeRect(src.DC(), {0, 0, 4, 4}, dst.DC(), {0, 0}, 0, 0x0000FF, 1, false);
  EXPECT_EQ(Rgb24(dst.View(), 3, 3), 0xFF0000u);  // only filled
}

TEST(GraphicsWin, FadeBmpTintsTheCentreMostAndTheEdgeLeast) {
  TBitmap32 b(20, 20, 0xFF000000u);
  TsColor white;
  white.I = 0xFFFFFF;
  FadeBmp(b.View(), {0, 0, 20, 20}, 50, white, 4, 0);
  // Centre under the grey of Transparency 50 (127): (255 * 256 - 255 * 127) div 256 = 128; the edge
  // ring is white and keeps the picture.
  EXPECT_EQ(b.At(10, 10).R, 128);
  EXPECT_EQ(b.At(0, 10).R, 0);
  EXPECT_GT(b.At(3, 10).R, 0);
  EXPECT_EQ(b.At(10, 10).A, 255);                        // alpha kept
  FadeBmp(b.View(), {15, 15, 40, 40}, 50, white, 2, 0);  // beyond the image: limited to it, no fault
}

TEST(GraphicsWin, FadeBmpWithoutBlurTintsEveryPixelAlike) {
  // (255 * 256 - 255 * 153) div 256 = 102 for Transparency 60 (grey 153) over black towards white: the last
  // column and row as well as the first.
  TBitmap32 b(7, 5, 0xFF000000u);
  TsColor white;
  white.I = 0xFFFFFF;
  FadeBmp(b.View(), {0, 0, 7, 5}, 60, white, 0, 0);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) ASSERT_EQ(b.At(x, y).G, 102) << x << "," << y;
}

TEST(GraphicsWin, DrawRectangleOnDCRings) {
  TDib32 d(8, 8);
  FillDC(d.DC(), {0, 0, 8, 8}, 0x000000);
  TRect r{1, 1, 7, 7};
  int width = 2;
  DrawRectangleOnDC(d.DC(), r, 0x0000FF, 0xFF0000, width);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(r, (TRect{3, 3, 5, 5}));  // less 1 on the far sides, shrunk twice, then the 1 given back
  const TImage32View v = d.View();
  EXPECT_EQ(Rgb24(v, 1, 1), 0xFF0000u);  // top-left corner: first colour
  EXPECT_EQ(Rgb24(v, 6, 6), 0x0000FFu);  // bottom-right: second colour, used as RGB
  EXPECT_EQ(Rgb24(v, 2, 3), 0xFF0000u);  // second ring
  EXPECT_EQ(Rgb24(v, 3, 3), 0u);         // inside the rings
}

TEST(GraphicsWin, MarksThroughThePixelSetter) {
  TDib32 d(9, 13);
  FillDC(d.DC(), {0, 0, 9, 13}, 0x000000);
  DrawColorArrow(d.DC(), 0x0000FF, {0, 0, 9, 13}, 4);
  EXPECT_EQ(Rgb24(d.View(), 3, 9), 0xFF0000u);
  EXPECT_EQ(Rgb24(d.View(), 6, 6), 0xFF0000u);
  EXPECT_EQ(Rgb24(d.View(), 6, 5), 0u);
}

TEST(GraphicsWin, FontMetricsAndStartUp) {
  const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  EXPECT_GT(GetFontHeight(font), 6);
  const SIZE s = GetStringSize(font, L"Тарвисель");
  EXPECT_GT(s.cx, 0);
  EXPECT_EQ(GetStringSize(font, L"").cx, 0);
  EXPECT_TRUE(acLayered());
  EXPECT_NE(SetLayeredWindowAttributesProc(), nullptr);
  EXPECT_GT(SystemCheckWidth(), 0);
  EXPECT_GT(SystemCheckHeight(), 0);
}

TEST(GraphicsWin, WriteText32LeavesTouchedPixelsOpaque) {
  TBitmap32 b(60, 20, 0x00FFFFFFu);
  const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  TTextColors32 colors;
  colors.Color = 0x0000FF;
  WriteText32(b.View(), L"", font, false, {0, 0, 60, 20}, DT_LEFT | DT_TOP | DT_SINGLELINE, colors);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(b.At(x, y).U, 0x00FFFFFFu);
  WriteText32(b.View(), L"WWW", font, false, {-3, 0, 60, 20}, DT_LEFT | DT_TOP | DT_SINGLELINE, colors);
  int opaque = 0, reddish = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) {
      opaque += b.At(x, y).A == 255;
      reddish += b.At(x, y).A == 255 && b.At(x, y).R == 255 && b.At(x, y).G < 255;
    }
  EXPECT_GT(opaque, 10);
  EXPECT_EQ(opaque, reddish);  // every touched pixel moved toward the text colour only
}

}  // namespace
}  // namespace skin

#include "skin/graphics/sBitmapOverloads.h"

namespace skin {
namespace {

TEST(BitmapOverloads, ViewOnlyOfThirtyTwoBitBitmaps) {
  classlib::TBitmap b(3, 2);
  b.SetPixelFormat(classlib::pf24bit);
  EXPECT_TRUE(View32(&b).Empty());
  EXPECT_TRUE(View32(nullptr).Empty());
  b.SetPixelFormat(classlib::pf32bit);
  const TImage32View v = View32(&b);
  ASSERT_FALSE(v.Empty());
  v.At(2, 1).U = 0x11223344u;
  EXPECT_EQ(b.Canvas()->Pixels(2, 1) & 0xFFFFFF, 0x443322);
}

TEST(BitmapOverloads, StretchKeepsTheFormatAndMayWorkInPlace) {
  classlib::TBitmap b(2, 2);
  b.SetPixelFormat(classlib::pf32bit);
  TImage32View v = View32(&b);
  v.At(0, 0).U = 0x10203040u;
  v.At(1, 0).U = 0x50607080u;
  v.At(0, 1).U = 0x90A0B0C0u;
  v.At(1, 1).U = 0xD0E0F000u;
  Stretch(&b, &b, 4, 4, TFilterType::ftBox);
  ASSERT_EQ(b.Width(), 4);
  v = View32(&b);
  EXPECT_EQ(v.At(1, 1).U, 0x10203040u);  // alpha resampled too
  EXPECT_EQ(v.At(3, 2).U, 0xD0E0F000u);
  classlib::TBitmap c(2, 2), d;
  c.SetPixelFormat(classlib::pf24bit);
  c.Canvas()->SetPixels(1, 1, 0x0000FF);
  Stretch(&c, &d, 4, 4, TFilterType::ftBox);
  EXPECT_EQ(d.PixelFormat(), classlib::pf24bit);
  EXPECT_EQ(d.Canvas()->Pixels(3, 3) & 0xFFFFFF, 0x0000FF);
  classlib::TBitmap thin(1, 5);
  EXPECT_THROW(Stretch(&thin, &d, 3, 3, TFilterType::ftBox), classlib::Exception);
}

}  // namespace
}  // namespace skin

#include "classlib/Jpeg.h"
#include "classlib/Picture.h"

namespace skin {
namespace {

// A file written for one test and deleted after it.
class PictureFile {
 public:
  PictureFile(const wchar_t* name, const classlib::TGraphic& graphic) : path_(name) { graphic.SaveToFile(path_); }
  ~PictureFile() { DeleteFileW(path_.c_str()); }
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
};

// B becomes a 4 x 3 24-bit bitmap of one colour (0x00BBGGRR).
void Fill24(classlib::TBitmap& b, classlib::TColor color) {
  b.SetPixelFormat(classlib::pf24bit);
  b.SetSize(4, 3);
  b.Canvas()->Brush()->SetColor(color);
  b.Canvas()->FillRect({0, 0, 4, 3});
}

TEST(LoadJpegOrBmp, ChoosesTheReaderByTheExtension) {
  classlib::TBitmap colour;
  Fill24(colour, 0x3264C8);  // R 200, G 100, B 50
  PictureFile bmp(L"load-jpeg-or-bmp.Bmp", colour);
  classlib::TJPEGImage jpegOut;
  jpegOut.Assign(&colour);
  PictureFile jpeg(L"load-jpeg-or-bmp.jpeg", jpegOut);
  PictureFile png(L"load-jpeg-or-bmp.png", colour);  // a bitmap under another name: not read

  classlib::TPicture picture;
  EXPECT_FALSE(LoadJpegOrBmp(&picture, bmp.Path(), false));
  ASSERT_NE(dynamic_cast<classlib::TBitmap*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Bitmap()->PixelFormat(), classlib::pf32bit);
  EXPECT_EQ(picture.Bitmap()->Image32View().At(1, 1).U & 0xFFFFFF, 0xC86432u);

  EXPECT_FALSE(LoadJpegOrBmp(&picture, bmp.Path(), true));
  EXPECT_EQ(picture.Bitmap()->PixelFormat(), classlib::pf32bit);
  EXPECT_EQ(picture.Bitmap()->Image32View().At(1, 1).U & 0xFFFFFF, 0x747474u) << "(200 + 100 + 50) div 3 = 116";

  for (bool gray : {false, true}) {
    EXPECT_FALSE(LoadJpegOrBmp(&picture, jpeg.Path(), gray));
    const auto* loaded = dynamic_cast<classlib::TJPEGImage*>(picture.Graphic());
    ASSERT_NE(loaded, nullptr) << gray;
    EXPECT_EQ(loaded->Grayscale(), gray);
    EXPECT_EQ(picture.Width(), 4);
  }

  // Another extension leaves the picture; a missing file empties it.
  const classlib::TGraphic* before = picture.Graphic();
  EXPECT_FALSE(LoadJpegOrBmp(&picture, png.Path(), false));
  EXPECT_EQ(picture.Graphic(), before);
  EXPECT_FALSE(LoadJpegOrBmp(&picture, L"load-jpeg-or-bmp-missing.bmp", false));
  EXPECT_EQ(picture.Graphic(), nullptr);
}

}  // namespace
}  // namespace skin
