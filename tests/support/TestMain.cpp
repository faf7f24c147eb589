// The main of every GoogleTest program of the project.
#include <gtest/gtest.h>

#include "tests/support/RunTests.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return tarvisel::test::RunSelectedTests();
}
