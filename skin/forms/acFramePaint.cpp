#include "skin/forms/acFramePaint.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "skin/core/sSkinPaintWin32.h"
#include "skin/forms/acFrameMetrics.h"

namespace skin {

int LimitState(int State, int States) { return std::max(0, std::min(State, States - 1)); }

void CopyBlock(classlib::TBitmap* Dst, TPoint DstAt, classlib::TBitmap* Src, TPoint SrcAt, TSize Size) {
  if (Dst == nullptr || Src == nullptr) return;
  const TacCopyArea a = ClipCopyArea({Src->Width(), Src->Height()}, SrcAt, {Dst->Width(), Dst->Height()}, DstAt, Size);
  if (a.Empty()) return;
  const TImage32View from = Src->Image32View();
  const TImage32View to = Dst->Image32View();
  for (int y = 0; y < a.Size.cy; ++y)
    std::memcpy(&to.At(a.Dst.X, a.Dst.Y + y), &from.At(a.Src.X, a.Src.Y + y), static_cast<std::size_t>(a.Size.cx) * 4);
}

void PaintCaptionBacking(int CaptionIndex, const TRect& Text, bool Active, classlib::TBitmap* Cache,
                         TsSkinManager* Manager) {
  const TRect back{Text.Left - 4, Text.Top - 2, Text.Right + 4, Text.Bottom + 2};
  const int state = LimitState(Active ? 1 : 0, Manager->Records().gd[CaptionIndex].States);
  PaintItem(CaptionIndex, "CAPTION", MakeCacheInfo(Cache), true, state, back, TPoint{}, Cache, Manager);
}

void DrawTitleGlow(classlib::TBitmap* Cache, const std::wstring& Text, const TRect& R, UINT Flags,
                   const TsGeneralData& G, bool Active, std::unique_ptr<TDib8>& ActiveMask,
                   std::unique_ptr<TDib8>& InactiveMask) {
  const int size = Active ? G.HotGlowSize : G.GlowSize;
  if (size != 0)
    acDrawGlowForText(Cache, Text, R, Flags, kGlowAllSides, size, Active ? G.HotGlowColor : G.GlowColor,
                      Active ? ActiveMask : InactiveMask);
}

}  // namespace skin
