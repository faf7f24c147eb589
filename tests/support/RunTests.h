#pragma once
// Runs the tests that InitGoogleTest selected, as every test program's main does. A selection that
// holds no test fails the program: a filter given on its command line (--gtest_filter=Suite.*)
// that no longer matches a name after a rename would otherwise pass having run nothing.
#include <gtest/gtest.h>

#include <cstdio>

namespace tarvisel::test {

inline int RunSelectedTests() {
  const int result = RUN_ALL_TESTS();
  if (GTEST_FLAG_GET(list_tests)) return result;
  if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
    std::fprintf(stderr, "no test was selected (filter \"%s\"): nothing was checked\n",
                 GTEST_FLAG_GET(filter).c_str());
    return 1;
  }
  return result;
}

}  // namespace tarvisel::test
