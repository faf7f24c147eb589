#pragma once
// Where a caption's ink lies: the runs of columns, or the box, in which a printed picture differs
// from the same picture printed without the caption.
#include <algorithm>
#include <utility>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Types.h"
#include "tests/skin/controls/ControlsFixture.h"

namespace skin::test {

// The runs [first, last] of columns of R in which With and Without differ, left to right.
inline std::vector<std::pair<int, int>> InkRuns(classlib::TBitmap* With, classlib::TBitmap* Without,
                                                const classlib::TRect& R) {
  std::vector<std::pair<int, int>> runs;
  for (int x = R.Left; x < R.Right; ++x) {
    bool ink = false;
    for (int y = R.Top; y < R.Bottom && !ink; ++y) ink = Rgb(With, x, y) != Rgb(Without, x, y);
    if (!ink) continue;
    if (!runs.empty() && runs.back().second == x - 1)
      runs.back().second = x;
    else
      runs.emplace_back(x, x);
  }
  return runs;
}

// The smallest rectangle holding every pixel of R in which With and Without differ; empty (all 0)
// when none does.
inline classlib::TRect InkBox(classlib::TBitmap* With, classlib::TBitmap* Without, const classlib::TRect& R) {
  classlib::TRect box{R.Right, R.Bottom, R.Left, R.Top};
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x)
      if (Rgb(With, x, y) != Rgb(Without, x, y)) {
        box.Left = std::min(box.Left, x);
        box.Top = std::min(box.Top, y);
        box.Right = std::max(box.Right, x + 1);
        box.Bottom = std::max(box.Bottom, y + 1);
      }
  return box.Right > box.Left ? box : classlib::TRect{};
}

}  // namespace skin::test
