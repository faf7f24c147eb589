#pragma once
// Where a focus frame shows on a control: the pixels that differ between a print without the frame
// and one with it, sorted into those on the dotted frame's own points and those anywhere else; and
// the push buttons' cases of when they draw it. Win32 only.
#include <cstddef>
#include <vector>

#include "classlib/Bitmap.h"
#include "skin/core/sMaskData.h"
#include "skin/graphics/sColorUtils.h"
#include "tests/skin/controls/ControlsFixture.h"

namespace skin::test {

struct TFramePixels {
  int OnFrame = 0;    // changed pixels on the frame's points
  int Elsewhere = 0;  // changed pixels off them
  int Perimeter = 0;  // the frame's points inside Width x Height
};

// Bare and Framed compared over Width x Height from their (0, 0); Frame is the dotted rectangle.
inline TFramePixels FocusFramePixels(classlib::TBitmap* Bare, classlib::TBitmap* Framed, const TRect& Frame, int Width,
                                     int Height) {
  TFramePixels r;
  std::vector<bool> edge(std::size_t(Width * Height), false);
  FocusRectPoints(Frame, [&](int x, int y, int) {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return;
    edge[std::size_t(y * Width + x)] = true;
    ++r.Perimeter;
  });
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      if (Rgb(Bare, x, y) != Rgb(Framed, x, y)) (edge[std::size_t(y * Width + x)] ? r.OnFrame : r.Elsewhere)++;
  return r;
}

// When a push button draws its focus frame: with the focus, a caption, ShowFocus, ShowCaption and
// the section asking for it, on the caption rectangle inflated by FocusMargin.
struct TFocusFrameCase {
  const char* What;
  bool ShowFocus, ShowCaption, SectionFlag;
  int Margin;
  bool Frame;
};
inline constexpr TFocusFrameCase kFocusFrameCases[] = {
    {"margin 1", true, true, true, 1, true},          {"margin 2", true, true, true, 2, true},
    {"margin 3", true, true, true, 3, true},          {"ShowFocus off", false, true, true, 1, false},
    {"ShowCaption off", true, false, true, 1, false}, {"section without focus", true, true, false, 1, false},
};

// B, focused and its caption shown as C says, printed with Section asking for no frame and then as C
// sets ShowFocus, FocusMargin and Section: no pixel changes off the frame's points, and a third of
// them at least change where C expects a frame, none otherwise.
template <class TButton>
void ExpectFocusFrame(TButton* B, const TFocusFrameCase& C, TsGeneralData& Section) {
  Section.ShowFocus = false;
  B->SkinData()->Invalidate();
  auto bare = Print(B);
  Section.ShowFocus = C.SectionFlag;
  B->SetShowFocus(C.ShowFocus);
  B->SetFocusMargin(C.Margin);
  B->SkinData()->Invalidate();
  auto framed = Print(B);
  const TRect r = B->CaptionRect();
  const TFramePixels p = FocusFramePixels(
      bare.get(), framed.get(), TRect{r.Left - C.Margin, r.Top - C.Margin, r.Right + C.Margin, r.Bottom + C.Margin},
      B->Width(), B->Height());
  EXPECT_EQ(p.Elsewhere, 0);
  if (C.Frame)
    EXPECT_GT(p.OnFrame, p.Perimeter / 3);
  else
    EXPECT_EQ(p.OnFrame, 0);
}

}  // namespace skin::test
