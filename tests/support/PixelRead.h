#pragma once
// A pixel a test reads by its coordinates. One asked for outside the picture fails the test, naming
// the coordinates and the picture's size, instead of reading memory that is not the picture's: a
// test that asks the wrong question, or a control that paints less than it should, is then a
// failure of that test and not a crash of the whole test program.
#if __has_include(<gtest/gtest.h>)
#include <gtest/gtest.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace testsupport {

// What a read outside the picture answers, after the failure is recorded: opaque white with every
// bit set, so that it cannot quietly equal an expected 24-bit colour either.
inline constexpr std::uint32_t kPixelOutside = 0xFFFFFFFFu;

inline bool PixelInside(int x, int y, int width, int height) {
  if (x >= 0 && y >= 0 && x < width && y < height) return true;
#if __has_include(<gtest/gtest.h>)
  ADD_FAILURE() << "pixel (" << x << ", " << y << ") read outside the " << width << " x " << height << " picture";
  return false;
#else
  // A helper program that a test starts (no test framework of its own) ends with the same words.
  std::fprintf(stderr, "pixel (%d, %d) read outside the %d x %d picture\n", x, y, width, height);
  std::abort();
#endif
}

// Picture: anything with At(x, y) returning a pixel with its 32 bits in U, and a size given by
// Width/Height members (an image view) or Width()/Height() (an image).
template <class Picture>
std::uint32_t PixelAt(const Picture& picture, int x, int y) {
  int width, height;
  if constexpr (requires { picture.Width(); }) {
    width = picture.Width();
    height = picture.Height();
  } else {
    width = picture.Width;
    height = picture.Height;
  }
  return PixelInside(x, y, width, height) ? picture.At(x, y).U : kPixelOutside;
}

}  // namespace testsupport
