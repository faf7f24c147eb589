#pragma once
// Glowing needs desktop composition on 64-bit Windows, and Wine has none: a 64-bit test program
// whose skin start-up has run (as the program's always does) has glowing switched off. Whether the
// start-up runs in a test program depends only on which of the library's objects it links. Tests
// of the glow itself stand on a desktop with composition while one of these lives.
#include "skin/core/sConstOptions.h"

namespace testsupport {

class ComposedDesktop {
 public:
  ComposedDesktop() : saved_(skin::x64woAero) { skin::x64woAero = false; }
  ~ComposedDesktop() { skin::x64woAero = saved_; }
  ComposedDesktop(const ComposedDesktop&) = delete;
  ComposedDesktop& operator=(const ComposedDesktop&) = delete;

 private:
  bool saved_;
};

}  // namespace testsupport
