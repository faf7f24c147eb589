#pragma once
// What the page-control tests share: a skinned page control with sheets on a shown form, and
// pixel helpers.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "skin/controls/sPageControl.h"
#include "tests/skin/controls/ControlsFixture.h"

namespace skin::test {

struct PageControls : ControlsFixture {
  TsPageControl* pc = nullptr;
  std::vector<TsTabSheet*> sheets;

  void SetUp() override {
    ControlsFixture::SetUp();
    form->Show();
  }

  template <class Control = TsPageControl>
  void MakePages(std::vector<const wchar_t*> captions, classlib::TTabPosition position = classlib::tpTop) {
    pc = Make<Control>(10, 10, 360, 220);
    pc->SetTabPosition(position);
    for (const wchar_t* caption : captions) {
      auto* s = classlib::Create<TsTabSheet>(form.get());
      s->SetPageControl(pc);
      s->SetCaption(caption);
      sheets.push_back(s);
    }
    Pump();
  }

  TPoint TabCentre(int page) const {
    const TRect r = pc->TabRect(sheets[std::size_t(page)]->TabIndex());
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
};

// A COLORREF (red low) as a 32-bit DIB pixel's low 24 bits (blue low).
inline std::uint32_t AsPixel(std::uint32_t colorref) {
  return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}

// Pixels of columns [x0, x0 + n) and rows [y0, y1) equal in both bitmaps (A at an offset).
inline int DifferentColumns(classlib::TBitmap* a, int ax, int ay, classlib::TBitmap* b, int bx, int by, int n, int h) {
  int differ = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < n; ++x) differ += Rgb(a, ax + x, ay + y) != Rgb(b, bx + x, by + y);
  return differ;
}

}  // namespace skin::test
