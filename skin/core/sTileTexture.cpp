#include "skin/core/sTileTexture.h"

#include <algorithm>

#include "skin/core/sSkinRect.h"
#include "skin/graphics/sAlphaGraph.h"
#include "skin/graphics/sBlockCopy.h"

namespace skin {

namespace {

using i64 = long long;

// Whole tiles only: the end of the last one that fits before End (Start when none does).
int WholeTilesEnd(int start, int end, int tile) {
  if (tile <= 0 || end - i64(tile) <= start) return start;
  const i64 count = (i64(end) - tile - start + tile - 1) / tile;  // positions p < end - tile
  return int(start + count * tile);
}

}  // namespace

void TileBitmap(const TImage32View& dst, const TRect& r, const TImage32View& graphic) {
  if (graphic.Empty()) return;
  TileBlt32(dst, r, graphic, {0, 0, graphic.Width, graphic.Height});
}

void TileBitmap(const TImage32View& dst, TRect& r, const TImage32View& graphic, const TsMaskData& md,
                TacFillMode fillMode) {
  if (!graphic.Empty()) {
    TileBitmap(dst, r, graphic);
    r = kNothingLeft;
    return;
  }
  const TImage32View src = md.Source();
  const int w = md.R.Right - md.R.Left, h = md.R.Bottom - md.R.Top;
  if (src.Empty() || w <= 0 || h <= 0) return;
  const TRect tile{md.R.Left, md.R.Top, md.R.Right, md.R.Bottom};
  const TRect entry = r;
  switch (fillMode) {
    case TacFillMode::fmStretched:
      StretchBlt32(dst, r, src, tile);
      r = kNothingLeft;
      return;
    case TacFillMode::fmStretchHorz:
      StretchBlt32(dst, {r.Left, r.Top, r.Right, r.Top + h}, src, tile);
      r.Top += h;
      return;
    case TacFillMode::fmStretchVert:
      StretchBlt32(dst, {r.Left, r.Top, r.Left + w, r.Bottom}, src, tile);
      r.Left += w;
      return;
    case TacFillMode::fmDisTiled:
      // Columns to the right edge (the last one cut), rows of whole tiles only; the strip below
      // them keeps what lay there, it is not the section colour's.
      TileBlt32(dst, {r.Left, r.Top, r.Right, WholeTilesEnd(r.Top, r.Bottom, h)}, src, tile);
      r = kNothingLeft;
      return;
    case TacFillMode::fmTiled:
      TileBlt32(dst, r, src, tile);
      r = kNothingLeft;
      return;
    case TacFillMode::fmTiledHorz:
      TileBlt32(dst, {r.Left, r.Top, r.Right, std::min(r.Bottom, r.Top + h)}, src, tile);
      r.Top += h;
      return;
    case TacFillMode::fmTiledVert:
      TileBlt32(dst, {r.Left, r.Top, std::min(r.Right, r.Left + w), r.Bottom}, src, tile);
      r.Left += w;
      return;
    case TacFillMode::fmTileHorBtm:
      // Both edge bands stay inside R: a tile taller (or wider) than R paints R, not what lies
      // above (or left of) it, which is no part of this control's background.
      TileBlt32(dst, {r.Left, std::max(r.Top, r.Bottom - h), r.Right, r.Bottom}, src, tile);
      r = {entry.Left, entry.Top, entry.Right, entry.Bottom - h};
      return;
    case TacFillMode::fmTileVertRight: {
      // Unlike the bottom band, whose rows start at its own top, the right band's columns keep the
      // phase of R's left edge: the tiles are laid from there, and only the band is drawn.
      const int cut = std::clamp(std::max(r.Left, r.Right - w), 0, std::max(dst.Width, 0));
      TImage32View band = dst;
      band.Bits = dst.Empty() ? nullptr : dst.Bits + std::ptrdiff_t(cut) * std::ptrdiff_t(sizeof(TsColor_));
      band.Width = dst.Width - cut;
      TileBlt32(band, {r.Left - cut, r.Top, r.Right - cut, r.Bottom}, src, tile);
      r = {entry.Left, entry.Top, entry.Right - w, entry.Bottom};
      return;
    }
    case TacFillMode::fmStretchHorBtm:
    case TacFillMode::fmStretchVertRight:
    case TacFillMode::fmDiscHorTop:
    case TacFillMode::fmDiscVertLeft:
    case TacFillMode::fmDiscHorBottom:
    case TacFillMode::fmDiscVertRight:
      // The right-band loop: the texture over all of R, the band one tile wide along the right
      // edge handed back for the colour. The band stays inside R: a tile wider than R must not
      // send the colour fill left of it.
      TileBlt32(dst, r, src, tile);
      r.Left = std::max(entry.Left, entry.Right - w);
      return;
    default:
      // A draw mode outside the table: the whole rectangle is the caller's to fill.
      return;
  }
}

void TileMasked(const TImage32View& dst, TRect& r, const TCacheInfo32& ci, const TsMaskData& md, TacFillMode fillMode) {
  if (md.Manager == nullptr || md.ImageCount < 1 || md.MaskType < 0) return;
  if (fillMode != TacFillMode::fmTiled && fillMode != TacFillMode::fmDisTiled) return;
  const int w = (md.R.Right - md.R.Left) / md.ImageCount, h = (md.R.Bottom - md.R.Top) / 2;
  if (w <= 0 || h <= 0 || dst.Empty()) return;
  const TRect clip = dst.Clip(r);
  auto tile = [&](int x, int y, int right, int bottom) {
    CopyMasterRect({x, y, std::min(x + w, right), std::min(y + h, bottom)}, md.R, dst, ci, md);
  };
  // Rows of whole tiles only in both modes; fmTiled runs its columns to R's right edge (the last
  // one cut) and leaves the strip below the rows as it was, fmDisTiled stops its columns at the
  // last whole tile and fills both strips from the parent.
  const bool tiled = fillMode == TacFillMode::fmTiled;
  const int right = tiled ? r.Right : WholeTilesEnd(r.Left, r.Right, w), bottom = WholeTilesEnd(r.Top, r.Bottom, h);
  if (clip.Right > clip.Left)
    for (i64 y = r.Top + (std::max<i64>(clip.Top - i64(r.Top), 0)) / h * h; y < std::min(bottom, clip.Bottom); y += h)
      for (i64 x = r.Left + (std::max<i64>(clip.Left - i64(r.Left), 0)) / w * w; x < std::min(right, clip.Right);
           x += w)
        tile(int(x), int(y), right, bottom);
  if (tiled) {
    r = kNothingLeft;
    return;
  }
  const TRect below{r.Left, bottom, r.Right, r.Bottom}, beside{right, r.Top, r.Right, r.Bottom};
  for (const TRect& strip : {below, beside}) {
    if (strip.Right <= strip.Left || strip.Bottom <= strip.Top) continue;
    if (ci.Ready)
      BitBlt32(dst, strip.Left, strip.Top, strip.Right - strip.Left, strip.Bottom - strip.Top, ci.Bmp,
               strip.Left + ci.X, strip.Top + ci.Y);
    else
      FillRect32(dst, strip, ci.FillColor);
  }
  r = kNothingLeft;
}

}  // namespace skin
