// A skinned control that lies partly outside its parent's client area builds its picture again at
// every paint (what shows of the parent behind it may have changed); one wholly inside keeps it.
// The counting control and the two cases the button and edit tests share.
#pragma once

#include <gtest/gtest.h>

namespace skin::test {

// Base with a count of how often it built its picture.
template <class Base>
class TCountingBuilds : public Base {
 public:
  using Base::Base;
  int builds = 0;
  void PrepareCache() override {
    ++builds;
    Base::PrepareCache();
  }
};

struct PartlyHiddenCase {
  const char* what;
  int left;  // in the form's client area
  bool everyPaint;
};
inline constexpr PartlyHiddenCase kPartlyHiddenCases[] = {{"inside", 20, false}, {"partly outside", -30, true}};

// Builds counted over three repaints after the first.
inline void ExpectBuildsOverThreePaints(const PartlyHiddenCase& c, int builds) {
  if (c.everyPaint)
    EXPECT_GE(builds, 3);
  else
    EXPECT_EQ(builds, 0);
}

}  // namespace skin::test
