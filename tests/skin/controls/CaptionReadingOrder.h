#pragma once
// Which way a tab's caption reads: "A!" printed left to right and right to left, its ink runs
// compared with the picture printed without a caption.
#include <gtest/gtest.h>

#include <memory>

#include "classlib/BiDiMode.h"
#include "classlib/Bitmap.h"
#include "classlib/Types.h"
#include "tests/skin/controls/InkRuns.h"

namespace skin::test {

// Print(caption, mode) shows the caption in the reading order of mode and prints the control; the
// caption's ink lies in Area. Right to left, the narrow exclamation mark comes first; left to right
// the wide "A" does.
template <class PrintCaption>
void ExpectCaptionReadsInItsOrder(PrintCaption Print, const classlib::TRect& Area) {
  for (const classlib::TBiDiMode mode : {classlib::bdLeftToRight, classlib::bdRightToLeft}) {
    SCOPED_TRACE(mode == classlib::bdLeftToRight ? "left to right" : "right to left");
    const std::unique_ptr<classlib::TBitmap> with = Print(L"A!", mode);
    const std::unique_ptr<classlib::TBitmap> without = Print(L"", mode);
    const auto runs = InkRuns(with.get(), without.get(), Area);
    ASSERT_GE(runs.size(), 2u);
    const int first = runs.front().second - runs.front().first + 1;
    if (mode == classlib::bdLeftToRight)
      EXPECT_GE(first, 4) << "the A first";
    else
      EXPECT_LE(first, 3) << "the mark first";
  }
}

}  // namespace skin::test
