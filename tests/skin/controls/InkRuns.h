#pragma once
// Where a caption's ink lies: the runs of columns in which a printed picture differs from the
// same picture printed without the caption.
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

}  // namespace skin::test
