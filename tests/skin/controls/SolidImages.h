#pragma once
// Alpha-list images of one colour for tests that look for an image's pixels in a printed control.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/skin/graphics/png/PngBuilder.h"

namespace skin::test {

// A 16 by 16 PNG of one opaque colour (0xRRGGBB).
inline std::vector<std::uint8_t> SolidPng(std::uint32_t rgb) {
  png_test::Picture p{16, 16, 8, 6, {}};
  for (int i = 0; i < 16 * 16; ++i)
    for (int k : {16, 8, 0, -1}) p.samples.push_back(static_cast<std::uint16_t>(k < 0 ? 255 : (rgb >> k) & 0xFF));
  return png_test::MakePng(p, false);
}

// Within 2 per channel: an opaque alpha-list pixel is blended at 255/256 of its weight.
inline bool CloseTo(std::uint32_t a, std::uint32_t b) {
  for (int k = 0; k < 24; k += 8)
    if (std::abs(static_cast<int>((a >> k) & 0xFF) - static_cast<int>((b >> k) & 0xFF)) > 2) return false;
  return true;
}

}  // namespace skin::test
