#pragma once
// A control's canvas lent to a device context the system hands over (a custom-draw notification's)
// for one scope, with the control's font; given back on every way out.
#include <windows.h>

#include "classlib/Graphics.h"

namespace classlib {

class TCanvasOnDC {
 public:
  TCanvasOnDC(TCanvas* Canvas, HDC DC, const TFont* Font) : canvas_(Canvas) {
    canvas_->SetHandle(DC);
    canvas_->SetFont(Font);
  }
  ~TCanvasOnDC() { canvas_->SetHandle(nullptr); }
  TCanvasOnDC(const TCanvasOnDC&) = delete;
  TCanvasOnDC& operator=(const TCanvasOnDC&) = delete;

 private:
  TCanvas* canvas_;
};

}  // namespace classlib
