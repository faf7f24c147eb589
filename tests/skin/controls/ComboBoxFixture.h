#pragma once
// What the combo box tests share: the form shown with the skinned scroll bars installed, a box
// printed at its window's size or read from the screen, and the closed box as the skin's cells
// give it (frame, button, glyph centred in the button) for comparison.
#include <windows.h>

#include <memory>
#include <utility>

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
  std::unique_ptr<classlib::TBitmap> Expected(int frameState, int buttonState, int w, int h, TPoint at, int ButtonWidth,
                                              bool glyph = true) {
    auto bmp = Direct("COMBOBOX", frameState, w, h, at);
    PaintButtonCells(bmp.get(), buttonState, HandButtonRect(w, h, ButtonWidth), glyph);
    return bmp;
  }

  // The button's cell and (with glyph) the glyph's cell centred in it, at br of bmp.
  void PaintButtonCells(classlib::TBitmap* bmp, int buttonState, const TRect& br, bool glyph = true) {
    const TConstantSkinData& cd = manager->Records().ConstData;
    PaintItem(Section("COMBOBTN"), "COMBOBTN", MakeCacheInfo(bmp), true, buttonState, br, TPoint{0, 0}, bmp,
              manager.get(), cd.ComboBtnBG, cd.ComboBtnBGHot);
    if (!glyph) return;
    const TsMaskData& md = manager->Records().ma[std::size_t(cd.ComboGlyph)];
    const int gw = (md.R.Right - md.R.Left) / int(md.ImageCount);
    const int gh = (md.R.Bottom - md.R.Top) / (md.MaskType + 1);
    DrawSkinGlyph(bmp, TPoint{br.Left + (br.Right - br.Left - gw) / 2, (bmp->Height() - gh) / 2}, buttonState, 1, md,
                  MakeCacheInfo(bmp));
  }

  // Pixels outside the item's text rectangle (3, 3, button - 1, h - 3) that differ.
  static int DifferencesOutsideText(classlib::TBitmap* a, classlib::TBitmap* b, int ButtonWidth) {
    return DifferencesOutside(a, b,
                              {3, 3, HandButtonRect(a->Width(), a->Height(), ButtonWidth).Left - 1, a->Height() - 3});
  }

  // Pixels outside Text that differ.
  static int DifferencesOutside(classlib::TBitmap* a, classlib::TBitmap* b, const TRect& Text) {
    int n = 0;
    for (int y = 0; y < a->Height(); ++y)
      for (int x = 0; x < a->Width(); ++x)
        if (!(x >= Text.Left && x < Text.Right && y >= Text.Top && y < Text.Bottom)) n += Rgb(a, x, y) != Rgb(b, x, y);
    return n;
  }

  // The first and last column inside Text where a and b differ; {-1, -1} when none does.
  static std::pair<int, int> InkColumns(classlib::TBitmap* a, classlib::TBitmap* b, const TRect& Text) {
    std::pair<int, int> cols{-1, -1};
    for (int x = Text.Left; x < Text.Right; ++x)
      for (int y = Text.Top; y < Text.Bottom; ++y)
        if (Rgb(a, x, y) != Rgb(b, x, y)) {
          if (cols.first < 0) cols.first = x;
          cols.second = x;
          break;
        }
    return cols;
  }

  // The box's text field in the coordinates of the system's box it lies in.
  static RECT FieldRect(classlib::TCustomComboBox* c) {
    RECT r{};
    GetWindowRect(c->EditHandle(), &r);
    MapWindowPoints(nullptr, c->ComboHandle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  // A right-to-left drop-down box with its skinned button (ButtonWidth wide, 2 pixels in from the
  // left edge): its text field lies between the button and the frame on the right at each width,
  // typed text starts at the field's right, and a click on the button drops the list.
  void ExpectTextFieldRightOfTheButton(classlib::TCustomComboBox* c, int ButtonWidth) {
    const HWND field = c->EditHandle();
    ASSERT_NE(field, nullptr);
    for (const int width : {150, 190, 120}) {
      SCOPED_TRACE(width);
      c->SetBounds(20, 30, width, c->Height());
      Pump();
      const SIZE s = WindowSize(c);
      const RECT r = FieldRect(c);
      EXPECT_GE(r.left, 2 + ButtonWidth) << "field " << r.left << ".." << r.right;
      EXPECT_LE(r.right, s.cx - 2);
      EXPECT_GT(r.right - r.left, s.cx / 2);
    }
    c->SetFocus();
    SetWindowTextW(field, L"ab");
    Pump();
    const RECT r = FieldRect(c);
    const LRESULT first = SendMessageW(field, EM_POSFROMCHAR, 0, 0);
    ASSERT_NE(first, -1);
    EXPECT_GT(short(LOWORD(first)), (r.right - r.left) / 2) << "typed text starts at the field's right";

    // The system's box covers the whole control and takes its clicks.
    const SIZE s = WindowSize(c);
    const LPARAM onButton = MAKELPARAM(2 + ButtonWidth / 2, s.cy / 2);
    SendMessageW(c->ComboHandle(), WM_LBUTTONDOWN, MK_LBUTTON, onButton);
    SendMessageW(c->ComboHandle(), WM_LBUTTONUP, 0, onButton);
    Pump();
    EXPECT_TRUE(c->DroppedDown()) << "a click on the left button drops the list";
    c->SetDroppedDown(false);
    Pump();
  }

  // The field where the system's box lays it out: beside the system's button, not over it; with
  // OverItem over the box's item rectangle (the extended box places its field itself).
  static void ExpectTheSystemsFieldPlace(classlib::TCustomComboBox* c, bool OverItem = true) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(c->ComboHandle(), &info));
    ASSERT_FALSE(IsRectEmpty(&info.rcButton));
    const RECT now = FieldRect(c);
    EXPECT_TRUE(now.right <= info.rcButton.left || now.left >= info.rcButton.right)
        << "field " << now.left << ".." << now.right << ", button " << info.rcButton.left << ".."
        << info.rcButton.right;
    if (!OverItem) return;
    EXPECT_EQ(now.left, info.rcItem.left);
    EXPECT_EQ(now.right, info.rcItem.right);
  }

  // A right-to-left drop-down box across skin changes: without the skin its text field is where
  // the system laid it out, with the skin again right of the skinned button (ButtonWidth wide). A
  // box with its own font and colour is given no new font by the change, so the system lays out
  // nothing anew then.
  template <class Box>
  void ExpectTextFieldFollowsTheSkin(Box* c, int ButtonWidth, bool OverItem = true) {
    for (const bool own : {false, true}) {
      SCOPED_TRACE(own ? "own font and colour" : "the skin's font and colour");
      c->SkinData()->SetCustomFont(own);
      c->SkinData()->SetCustomColor(own);
      manager->SetActive(false);
      Pump();
      {
        SCOPED_TRACE("without the skin");
        ExpectTheSystemsFieldPlace(c, OverItem);
      }
      manager->SetActive(true);
      Pump();
      EXPECT_GE(FieldRect(c).left, 2 + ButtonWidth) << "the skin back, field " << FieldRect(c).left;
    }
  }

  // What the window shows on the screen, through its own DC.
  static std::unique_ptr<classlib::TBitmap> Screen(HWND Window, SIZE Size) {
    RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    auto bmp = NewBitmap32(Size.cx, Size.cy);
    const HDC dc = GetWindowDC(Window);
    BitBlt(bmp->Canvas()->Handle(), 0, 0, Size.cx, Size.cy, dc, 0, 0, SRCCOPY);
    ReleaseDC(Window, dc);
    return bmp;
  }
};

}  // namespace skin::test
