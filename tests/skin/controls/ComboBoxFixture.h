#pragma once
// What the combo box tests share: the form shown with the skinned scroll bars installed, a box
// printed at its window's size, and the closed box as the skin's cells give it (frame, button,
// glyph centred in the button) for comparison.
#include <windows.h>

#include <memory>

#include "skin/windows/acSBUtils.h"
#include "tests/skin/controls/ControlsFixture.h"

namespace skin::test {

struct ComboBoxFixture : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    Ac_InstallScrollBarsLink();
    form->Show();
    Pump();
  }

  static SIZE WindowSize(classlib::TWinControl* c) {
    RECT r{};
    GetWindowRect(c->Handle(), &r);
    return {r.right - r.left, r.bottom - r.top};
  }

  static std::unique_ptr<classlib::TBitmap> PrintBox(classlib::TWinControl* c) {
    const SIZE s = WindowSize(c);
    auto bmp = NewBitmap32(s.cx, s.cy);
    SendMessageW(c->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(bmp->Canvas()->Handle()), PRF_CLIENT);
    return bmp;
  }

  // The button's place worked out by hand: ButtonWidth wide, 2 pixels from the edges.
  static TRect HandButtonRect(int w, int h, int ButtonWidth) { return {w - ButtonWidth - 2, 2, w - 2, h - 2}; }

  // The closed box as the skin's cells give it: frame, button cell, glyph cell in the middle.
  std::unique_ptr<classlib::TBitmap> Expected(int frameState, int buttonState, int w, int h, TPoint at,
                                              int ButtonWidth, bool glyph = true) {
    auto bmp = Direct("COMBOBOX", frameState, w, h, at);
    const TConstantSkinData& cd = manager->Records().ConstData;
    const TRect br = HandButtonRect(w, h, ButtonWidth);
    PaintItem(Section("COMBOBTN"), "COMBOBTN", MakeCacheInfo(bmp.get()), true, buttonState, br, TPoint{0, 0}, bmp.get(),
              manager.get(), cd.ComboBtnBG, cd.ComboBtnBGHot);
    if (glyph) {
      const TsMaskData& md = manager->Records().ma[std::size_t(cd.ComboGlyph)];
      const int gw = (md.R.Right - md.R.Left) / int(md.ImageCount);
      const int gh = (md.R.Bottom - md.R.Top) / (md.MaskType + 1);
      DrawSkinGlyph(bmp.get(), TPoint{br.Left + (br.Right - br.Left - gw) / 2, (h - gh) / 2}, buttonState, 1, md,
                    MakeCacheInfo(bmp.get()));
    }
    return bmp;
  }

  // Pixels outside the item's text rectangle (3, 3, button - 1, h - 3) that differ.
  static int DifferencesOutsideText(classlib::TBitmap* a, classlib::TBitmap* b, int ButtonWidth) {
    const TRect text{3, 3, HandButtonRect(a->Width(), a->Height(), ButtonWidth).Left - 1, a->Height() - 3};
    int n = 0;
    for (int y = 0; y < a->Height(); ++y)
      for (int x = 0; x < a->Width(); ++x)
        if (!(x >= text.Left && x < text.Right && y >= text.Top && y < text.Bottom)) n += Rgb(a, x, y) != Rgb(b, x, y);
    return n;
  }
};

}  // namespace skin::test
