#pragma once
// Where a focus frame shows on a control: the pixels that differ between a print without the frame
// and one with it, sorted into those on the dotted frame's own points and those anywhere else.
// Win32 only.
#include <cstddef>
#include <vector>

#include "classlib/Bitmap.h"
#include "skin/graphics/sColorUtils.h"
#include "tests/skin/controls/ControlsFixture.h"

namespace skin::test {

struct TFramePixels {
  int OnFrame = 0;    // changed pixels on the frame's points
  int Elsewhere = 0;  // changed pixels off them
  int Perimeter = 0;  // the frame's points inside Width x Height
};

// Bare and Framed compared over Width x Height from their (0, 0); Frame is the dotted rectangle.
inline TFramePixels FocusFramePixels(classlib::TBitmap* Bare, classlib::TBitmap* Framed, const TRect& Frame, int Width,
                                     int Height) {
  TFramePixels r;
  std::vector<bool> edge(std::size_t(Width * Height), false);
  FocusRectPoints(Frame, [&](int x, int y, int) {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return;
    edge[std::size_t(y * Width + x)] = true;
    ++r.Perimeter;
  });
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      if (Rgb(Bare, x, y) != Rgb(Framed, x, y)) (edge[std::size_t(y * Width + x)] ? r.OnFrame : r.Elsewhere)++;
  return r;
}

}  // namespace skin::test
