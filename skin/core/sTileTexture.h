#pragma once
// Textures repeated or stretched over a rectangle by a skin image's fill mode. The mode-driven
// routines take R in and out: on return it is the part left for the caller to fill with the
// section colour, or (-1, -1, -1, -1) when nothing is left.
#include "skin/core/sConstTypes.h"
#include "skin/core/sMaskData.h"
#include "skin/graphics/sCacheInfo32.h"

namespace skin {

inline constexpr TRect kNothingLeft{-1, -1, -1, -1};

// A whole picture repeated over R from R's top-left corner (nothing for an empty picture).
void TileBitmap(const TImage32View& dst, const TRect& r, const TImage32View& graphic);
// Graphic when it has pixels (then R is all covered); otherwise the rectangle R of the image's
// bitmap by FillMode. Bands of one tile (the horizontal, vertical, bottom and right modes) leave
// the rest of R to the caller; the discontinuous mode places whole rows of tiles only, leaves the
// strip below them untouched and nothing to the caller. The stretched bands at the bottom and
// right and the discontinuous bands tile all of R and hand back the band one tile wide along its
// right edge.
void TileBitmap(const TImage32View& dst, TRect& r, const TImage32View& graphic, const TsMaskData& md,
                TacFillMode fillMode);
// A masked image's first cell through its mask (key pixels from CI): fmTiled covers R with rows
// of whole tiles, the last column cut at R's right edge, and leaves the strip below the rows
// untouched; fmDisTiled places whole tiles only and fills the strips right
// of and below them from the parent (CI's bitmap when ready, else its fill colour). Other modes
// draw nothing and leave R as it is.
void TileMasked(const TImage32View& dst, TRect& r, const TCacheInfo32& ci, const TsMaskData& md, TacFillMode fillMode);

}  // namespace skin
