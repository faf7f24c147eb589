#pragma once
// The DC a paint routine draws on: the one it was handed or, handed none, the window's own. Win32
// only.
#include <windows.h>

#include <optional>

#include "skin/controls/sControlPaint.h"

namespace skin::detail {

// Holds the window's whole DC (from TWindowDC) only when no DC was handed in; the window is asked
// for only then, so a control's Handle() makes no window for a routine that was handed a DC.
// get() is nullptr when neither DC is there.
class TPaintTargetDC {
 public:
  TPaintTargetDC(HDC Given, HWND Window) : TPaintTargetDC(Given, [Window] { return Window; }) {}
  template <class WindowOf>
  TPaintTargetDC(HDC Given, WindowOf&& Window) : dc_(Given) {
    if (dc_ == nullptr) dc_ = own_.emplace(Window()).get();
  }
  TPaintTargetDC(const TPaintTargetDC&) = delete;
  TPaintTargetDC& operator=(const TPaintTargetDC&) = delete;
  HDC get() const { return dc_; }

 private:
  std::optional<TWindowDC> own_;
  HDC dc_;
};

}  // namespace skin::detail
