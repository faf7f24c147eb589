#include "skin/graphics/SkinImagePasses.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace skin {

void UpdateTransPixels(const TImage32View& Bmp) {
  if (Bmp.Empty()) return;
  for (int y = 0; y < Bmp.Height; ++y) {
    TsColor_* row = Bmp.Row(y);
    for (int x = 0; x < Bmp.Width; ++x)
      if (row[x].U == 0x00FFFFFFu) row[x].U = 0;
  }
}

void UpdateAlpha(const TImage32View& Bmp) {
  if (Bmp.Empty()) return;
#if defined(__SSE2__)
  // Four pixels at a time, all channels in 16-bit lanes where they lie: c * A for B and R (even
  // bytes), G * A and A * 255 for the odd ones, each divided by 255 exactly as
  // (x * 0x8081) >> 23. Groups of opaque pixels are left as they are.
  const __m128i lowBytes = _mm_set1_epi16(0x00FF);
  const __m128i highBytes = _mm_set1_epi16(static_cast<short>(0xFF00));
  const __m128i keepAlpha = _mm_set1_epi32(0x00FF0000);
  const __m128i divisor = _mm_set1_epi16(static_cast<short>(0x8081));
  const __m128i opaque = _mm_set1_epi32(-1);
#endif
  for (int y = 0; y < Bmp.Height; ++y) {
    TsColor_* row = Bmp.Row(y);
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= Bmp.Width; x += 4) {
      auto* at = reinterpret_cast<__m128i*>(row + x);
      const __m128i v = _mm_loadu_si128(at);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(v, _mm_srli_epi32(opaque, 8)), opaque)) == 0xFFFF) continue;
      const __m128i odd = _mm_srli_epi16(v, 8);
      const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(odd, 0xF5), 0xF5);
      const __m128i even = _mm_mulhi_epu16(_mm_mullo_epi16(_mm_and_si128(v, lowBytes), a), divisor);
      const __m128i oddProducts = _mm_mullo_epi16(odd, _mm_or_si128(a, keepAlpha));
      // (mulhi >> 7) << 8 is (mulhi << 1) with the low byte cleared.
      const __m128i oddBytes = _mm_and_si128(_mm_slli_epi16(_mm_mulhi_epu16(oddProducts, divisor), 1), highBytes);
      _mm_storeu_si128(at, _mm_or_si128(_mm_srli_epi16(even, 7), oddBytes));
    }
#endif
    for (; x < Bmp.Width; ++x) {
      TsColor_& p = row[x];
      const unsigned a = p.A;
      // Opaque pixels keep their colours and clear ones become 0 whatever they held.
      if (a == 255) continue;
      if (a == 0) {
        p.U = 0;
        continue;
      }
      p.R = static_cast<std::uint8_t>(p.R * a / 255);
      p.G = static_cast<std::uint8_t>(p.G * a / 255);
      p.B = static_cast<std::uint8_t>(p.B * a / 255);
    }
  }
}

}  // namespace skin
