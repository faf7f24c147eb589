#include "skin/graphics/SkinImagePasses.h"

#include <gtest/gtest.h>

#include <vector>

namespace skin {
namespace {

TEST(SkinImagePasses, TransparentWhiteBecomesTransparentBlack) {
  TBitmap32 bmp(4, 1);
  const std::uint32_t before[4] = {0x00FFFFFFu, 0x01FFFFFFu, 0xFFFFFFFFu, 0x00FFFFFEu};
  for (int x = 0; x < 4; ++x) bmp.At(x, 0).U = before[x];
  UpdateTransPixels(bmp.View());
  EXPECT_EQ(bmp.At(0, 0).U, 0u);
  for (int x = 1; x < 4; ++x) EXPECT_EQ(bmp.At(x, 0).U, before[x]) << x;
}

TEST(SkinImagePasses, PremultipliesColourByAlpha) {
  TBitmap32 bmp(3, 2);
  bmp.At(0, 0).U = 0x80C86432u;  // A 128, R 200, G 100, B 50
  bmp.At(1, 0).U = 0xFF123456u;
  bmp.At(2, 1).U = 0x00FFFFFFu;
  UpdateAlpha(bmp.View());
  EXPECT_EQ(bmp.At(0, 0).U, 0x80643219u);  // 200*128/255 = 100, 100*128/255 = 50, 50*128/255 = 25
  EXPECT_EQ(bmp.At(1, 0).U, 0xFF123456u);
  EXPECT_EQ(bmp.At(2, 1).U, 0u);
  UpdateAlpha(TImage32View{});  // nothing to do, nothing touched
}

// Rows of every width around the four-pixel groups, with opaque, clear and partial pixels in
// runs, each pixel checked against c * A div 255 worked out here.
TEST(SkinImagePasses, PremultipliesEveryWidthAndAlpha) {
  for (int width = 1; width <= 17; ++width) {
    TBitmap32 bmp(width, 256);
    std::vector<std::uint32_t> before;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < width; ++x) {
        const std::uint32_t alpha = (y + x) % 3 == 0 ? static_cast<std::uint32_t>(y) : (y % 2 ? 255u : 0u);
        bmp.At(x, y).U = (alpha << 24) | ((static_cast<std::uint32_t>(x) * 0x3B1F7Du + y * 0x10101u) & 0xFFFFFFu);
        before.push_back(bmp.At(x, y).U);
      }
    UpdateAlpha(bmp.View());
    std::size_t k = 0;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < width; ++x, ++k) {
        const std::uint32_t p = before[k], a = p >> 24;
        std::uint32_t expected = p & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) expected |= (((p >> shift) & 0xFF) * a / 255) << shift;
        ASSERT_EQ(bmp.At(x, y).U, expected) << "width " << width << " at " << x << ", " << y;
      }
  }
}

}  // namespace
}  // namespace skin
