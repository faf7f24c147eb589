// Another top-level window of the test's thread, shown for the life of the object: the window that
// was active while the code under test ran.
#pragma once

#include <windows.h>

namespace skin::test {

struct OtherWindow {
  HWND h = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                           nullptr);
  OtherWindow() = default;
  OtherWindow(const OtherWindow&) = delete;
  OtherWindow& operator=(const OtherWindow&) = delete;
  ~OtherWindow() {
    if (h != nullptr) DestroyWindow(h);
  }
  // Makes it the active window; false when it could not be.
  bool Activate() const {
    if (h == nullptr) return false;
    SetActiveWindow(h);
    return GetActiveWindow() == h;
  }
};

}  // namespace skin::test
