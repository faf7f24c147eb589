#pragma once
// The percents a section record carries (transparency, image and gradient shares, normal and hot)
// hold whatever integer the skin's text gives; their users take them through these, so that no
// weight leaves 0..100 and no sum or product overflows.
#include <algorithm>
#include <cstdint>

namespace skin {

// A percent as a weight: beyond either end of 0..100 it is that end.
constexpr int PercentWeight(std::int32_t percent) { return std::clamp(percent, 0, 100); }
// The sum of two percents, which two far out-of-range values would carry past int.
constexpr std::int64_t PercentSum(std::int32_t a, std::int32_t b) { return std::int64_t{a} + b; }

}  // namespace skin
