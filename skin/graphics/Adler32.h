#pragma once
// Adler-32, the check of zlib streams, thirty-two bytes a step with SSE2. Header-only: the PNG reader
// and the zlib helpers of the skin core both use it, and neither library links the other.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace skin {

// The check `adler` carried on over `size` more bytes at `p`; 1 starts a new check.
inline std::uint32_t Adler32(std::uint32_t adler, const std::uint8_t* p, std::size_t size) {
  constexpr std::uint32_t kBase = 65521;
  // Sums of at most this many bytes cannot overflow 32 bits before they are reduced.
  constexpr std::size_t kBlock = 5552;
  std::uint32_t s1 = adler & 0xFFFFu, s2 = adler >> 16;
  while (size > 0) {
    std::size_t n = std::min(size, kBlock);
    size -= n;
#if defined(__SSE2__)
    // Thirty-two bytes a step: s1 gains their sum, s2 gains 32 * s1 as it stood before the step
    // plus the bytes weighted 32 down to 1. The running s1 of the steps is summed apart and scaled
    // once at the end of the block.
    if (n >= 32) {
      const std::size_t steps = n / 32;
      const __m128i zero = _mm_setzero_si128();
      const __m128i weights1 = _mm_setr_epi16(32, 31, 30, 29, 28, 27, 26, 25);
      const __m128i weights2 = _mm_setr_epi16(24, 23, 22, 21, 20, 19, 18, 17);
      const __m128i weights3 = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
      const __m128i weights4 = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
      __m128i sum = zero, sumBefore = zero, weighted = zero;
      for (std::size_t k = 0; k < steps; ++k, p += 32) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        sumBefore = _mm_add_epi32(sumBefore, sum);
        sum = _mm_add_epi32(sum, _mm_add_epi32(_mm_sad_epu8(a, zero), _mm_sad_epu8(b, zero)));
        const __m128i wa = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(a, zero), weights1),
                                         _mm_madd_epi16(_mm_unpackhi_epi8(a, zero), weights2));
        const __m128i wb = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(b, zero), weights3),
                                         _mm_madd_epi16(_mm_unpackhi_epi8(b, zero), weights4));
        weighted = _mm_add_epi32(weighted, _mm_add_epi32(wa, wb));
      }
      const auto total = [](__m128i x) {
        std::uint32_t lanes[4];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), x);
        return std::uint64_t{lanes[0]} + lanes[1] + lanes[2] + lanes[3];
      };
      const std::uint64_t s2Wide = s2 + 32 * (std::uint64_t{s1} * steps + total(sumBefore)) + total(weighted);
      s1 = static_cast<std::uint32_t>((s1 + total(sum)) % kBase);
      s2 = static_cast<std::uint32_t>(s2Wide % kBase);
      n -= steps * 32;
    }
#endif
    for (; n > 0; --n) {
      s1 += *p++;
      s2 += s1;
    }
    s1 %= kBase;
    s2 %= kBase;
  }
  return (s2 << 16) | s1;
}

}  // namespace skin
