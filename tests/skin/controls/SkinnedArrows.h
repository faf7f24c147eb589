#pragma once
// The look of a tab strip's horizontal scroll arrows skinned by the up-down handler while the
// pointer is elsewhere: two UPDOWNBTN buttons side by side in state 0 (odd widths share the middle
// column) over what lies under them, each with the skin's left or right arrow centred.
#include <windows.h>

#include <memory>

#include "classlib/Bitmap.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/graphics/sBitmapOverloads.h"

namespace skin::test {

inline std::unique_ptr<classlib::TBitmap> SkinnedArrows(TsSkinManager* Manager, classlib::TBitmap* Under) {
  const int w = Under->Width(), h = Under->Height();
  auto bmp = NewBitmap32(w, h);
  BitBlt(bmp->Canvas()->Handle(), 0, 0, w, h, Under->Canvas()->Handle(), 0, 0, SRCCOPY);
  const auto& c = Manager->Records().ConstData;
  const TRect halves[2] = {{0, 0, w / 2 + w % 2, h}, {w / 2, 0, w, h}};
  const int glyphs[2] = {c.MaskArrowLeft, c.MaskArrowRight};
  for (int i = 0; i < 2; ++i) {
    const TRect& r = halves[i];
    PaintItem(Manager->GetSkinIndex("UPDOWNBTN"), "UPDOWNBTN", MakeCacheInfo(Under), true, 0, r, TPoint{r.Left, r.Top},
              bmp.get(), Manager);
    const TsMaskData& md = Manager->Records().ma[std::size_t(glyphs[i])];
    const TPoint at{r.Left + (r.Right - r.Left - WidthOfImage(md)) / 2,
                    r.Top + (r.Bottom - r.Top - HeightOfImage(md)) / 2};
    DrawSkinGlyph(bmp.get(), at, 0, 1, md, MakeCacheInfo(bmp.get()));
  }
  return bmp;
}

}  // namespace skin::test
