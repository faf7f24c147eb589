// A form as the skin draws it (frame, client area and every child window) printed into a 32-bit
// picture, and two such pictures compared: how a test sees that a window looks the same as before.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "classlib/Forms.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/sBitmapOverloads.h"

namespace apptest {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, rows from the top
};

inline Picture PrintedWindow(classlib::TForm* form, skin::TsSkinProvider* provider) {
  auto bmp = skin::NewBitmap32(form->Width(), form->Height());
  skin::SkinPaintTo(bmp.get(), form, 0, 0, provider);
  GdiFlush();
  Picture picture{form->Width(), form->Height(), {}};
  picture.pixels.reserve(std::size_t(picture.width) * std::size_t(picture.height));
  const auto view = skin::View32(bmp.get());
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const auto p = view.At(x, y);
      picture.pixels.push_back(std::uint32_t(p.R) << 16 | std::uint32_t(p.G) << 8 | p.B);
    }
  return picture;
}

// "" when the pictures are the same; else how many pixels differ and where the first one lies.
inline std::string PictureDifference(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height)
    return "sizes differ: " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
           std::to_string(b.width) + "x" + std::to_string(b.height);
  int differing = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    if (a.pixels[i] != b.pixels[i] && differing++ == 0) first = i;
  if (differing == 0) return {};
  char at[96];
  std::snprintf(at, sizeof at, " pixels differ, the first at (%d, %d): %06X and %06X", int(first % a.width),
                int(first / a.width), unsigned(a.pixels[first]), unsigned(b.pixels[first]));
  return std::to_string(differing) + at;
}

}  // namespace apptest
