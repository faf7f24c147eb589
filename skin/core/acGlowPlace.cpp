#include "skin/core/acGlowPlace.h"

#include <cstdint>
#include <limits>

namespace skin {

namespace {

using i64 = std::int64_t;

bool FitsInt(i64 v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

}  // namespace

TacGlowPlace GlowPlace(const TRect& R, const TRect& RealRect, int ML, int MT, int MR, int MB, int Margin) {
  // Margins come from the skin and may be any number: the sums are taken wide, and a place that
  // does not fit the screen's coordinates shows nothing.
  const i64 w = i64{R.Right} - R.Left, h = i64{R.Bottom} - R.Top;
  const i64 realW = i64{RealRect.Right} - RealRect.Left, realH = i64{RealRect.Bottom} - RealRect.Top;
  const i64 width = w + ML + MR - 2 * i64{Margin}, height = h + MT + MB - 2 * i64{Margin};
  i64 cutLeft = 0, cutTop = 0, dr = 0, db = 0;
  if (realW != w || realH != h) {
    cutLeft = RealRect.Left != 0 ? i64{ML} + RealRect.Left - Margin : 0;
    cutTop = RealRect.Top != 0 ? i64{MT} + RealRect.Top - Margin : 0;
    if (RealRect.Right != w) dr = cutLeft != 0 ? width - cutLeft - realW : w + MR - realW - Margin;
    if (RealRect.Bottom != h) db = cutTop != 0 ? height - cutTop - realH : h + MB - realH - Margin;
  }
  const i64 wndWidth = width - cutLeft - dr, wndHeight = height - cutTop - db;
  const i64 x = i64{R.Left} + Margin + cutLeft - ML, y = i64{R.Top} + Margin + cutTop - MT;
  for (i64 v : {width, height, cutLeft, cutTop, wndWidth, wndHeight, x, y})
    if (!FitsInt(v)) return {};
  TacGlowPlace p;
  p.Width = int(width);
  p.Height = int(height);
  p.CutLeft = int(cutLeft);
  p.CutTop = int(cutTop);
  p.WndWidth = int(wndWidth);
  p.WndHeight = int(wndHeight);
  p.Pos = {int(x), int(y)};
  return p;
}

}  // namespace skin
