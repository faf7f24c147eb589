// The SSE2 row kernels against their plain forms, on random rows of every length up to a few vectors
// and on the extreme weights.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "skin/graphics/PixelKernels.h"

namespace skin::kernels {
namespace {

std::vector<std::uint32_t> RandomRow(std::mt19937& rng, int n) {
  std::vector<std::uint32_t> v(static_cast<std::size_t>(n));
  for (auto& p : v) {
    p = static_cast<std::uint32_t>(rng());
    // Plenty of the alpha extremes and the key pixel.
    switch (rng() % 6) {
      case 0: p &= 0x00FFFFFFu; break;
      case 1: p |= 0xFF000000u; break;
      case 2: p = 0x00FF00FFu; break;
      default: break;
    }
  }
  return v;
}

TEST(Kernels, BlendConstMatchesPlainForEveryWeight) {
  std::mt19937 rng(1);
  for (int a = 0; a <= 255; ++a) {
    const int n = 1 + a % 13;
    auto d = RandomRow(rng, n), s = RandomRow(rng, n), expected = d;
    BlendConstPlain(expected.data(), s.data(), n, a);
    BlendConst(d.data(), s.data(), n, a);
    ASSERT_EQ(d, expected) << "alpha " << a;
  }
}

TEST(Kernels, BlendConstFormula) {
  std::uint32_t d[1] = {0xFF00FF80u}, s[1] = {0xFF00FF80u};
  BlendConst(d, s, 1, 255);
  // (255 * v + 127) >> 8 for v = src = dst: 255 -> 254, 0 -> 0, 128 -> 127.
  EXPECT_EQ(d[0], 0xFE00FE7Fu);
}

TEST(Kernels, MixByAlphaMatchesPlain) {
  std::mt19937 rng(2);
  for (int round = 0; round < 400; ++round) {
    const int n = 1 + round % 17;
    auto d = RandomRow(rng, n), s = RandomRow(rng, n), expected = d;
    MixByAlphaPlain(expected.data(), s.data(), n);
    MixByAlpha(d.data(), s.data(), n);
    ASSERT_EQ(d, expected) << "round " << round;
  }
}

TEST(Kernels, MixByAlphaFormula) {
  // R: mix(0, 255, 255) = 254; G: mix(200, 0, 255) = 0; alpha 100 + (255 * 155) / 255 = 255.
  std::uint32_t d[1] = {0x6400C800u};
  const std::uint32_t s[1] = {0xFFFF0000u};
  MixByAlpha(d, s, 1);
  EXPECT_EQ(d[0], 0xFFFE0000u);
  // Alpha 128 over alpha 100: 100 + (128 * 155) div 255 = 177.
  std::uint32_t d2[1] = {0x64000000u};
  const std::uint32_t s2[1] = {0x80000000u};
  MixByAlpha(d2, s2, 1);
  EXPECT_EQ(d2[0] >> 24, 177u);
}

// The alpha copy worked out per pixel here: colour d + floor((s - d) * a / 256), alpha
// d.A + floor(a * (255 - d.A) / 255), nothing at all where a = 0.
std::uint32_t AlphaCopied(std::uint32_t d, std::uint32_t s) {
  const long long a = s >> 24;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const long long dc = (d >> shift) & 0xFF, sc = (s >> shift) & 0xFF;
    long long v = dc * 256 + (sc - dc) * a;
    v = v >= 0 ? v / 256 : -((-v + 255) / 256);
    out |= static_cast<std::uint32_t>(v) << shift;
  }
  const long long da = d >> 24;
  return out | static_cast<std::uint32_t>(da + a * (255 - da) / 255) << 24;
}

// Rows of every length across the sixteen- and four-pixel groups, at every start within a
// vector, with runs of clear sources long enough to skip whole groups, runs of opaque ones, and
// visible sources whose colour channels are zero.
TEST(Kernels, MixByAlphaOverRunsOfClearAndOpaquePixels) {
  std::mt19937 rng(7);
  for (int n = 1; n <= 40; ++n)
    for (int start = 0; start < 4; ++start)
      for (int pattern = 0; pattern < 4; ++pattern) {
        std::vector<std::uint32_t> d(static_cast<std::size_t>(n + start)), s(d.size());
        for (std::size_t k = 0; k < d.size(); ++k) {
          d[k] = static_cast<std::uint32_t>(rng());
          s[k] = static_cast<std::uint32_t>(rng());
          const std::size_t run = k / 5;  // runs of five: clear, opaque or mixed alphas
          if (pattern == 0 || (pattern == 2 && run % 3 == 0)) s[k] &= 0x00FFFFFFu;
          if (pattern == 2 && run % 3 == 1) s[k] |= 0xFF000000u;
        }
        if (pattern == 1)
          for (std::size_t k = 0; k < d.size(); k += 7) s[k] |= 0x01000000u;  // a rare weak pixel
        if (pattern == 3)
          for (std::uint32_t& p : s) p = (p & 0xFF000000u) == 0 ? 0x80000000u : p & 0xFF000000u;
        std::vector<std::uint32_t> expected = d;
        for (std::size_t k = static_cast<std::size_t>(start); k < d.size(); ++k)
          if (s[k] >> 24) expected[k] = AlphaCopied(d[k], s[k]);
        MixByAlpha(d.data() + start, s.data() + start, n);
        ASSERT_EQ(d, expected) << "length " << n << ", start " << start << ", pattern " << pattern;
      }
  // Every weight over every destination alpha, through the vector path.
  for (std::uint32_t a = 0; a < 256; ++a) {
    std::vector<std::uint32_t> d(256), s(256), expected(256);
    for (std::uint32_t da = 0; da < 256; ++da) {
      d[da] = (da << 24) | (static_cast<std::uint32_t>(rng()) & 0xFFFFFFu);
      s[da] = (a << 24) | (static_cast<std::uint32_t>(rng()) & 0xFFFFFFu);
      expected[da] = a ? AlphaCopied(d[da], s[da]) : d[da];
    }
    MixByAlpha(d.data(), s.data(), 256);
    ASSERT_EQ(d, expected) << "alpha " << a;
  }
}

// Row copies, plain and streamed past the caches, at every start and length around the groups.
TEST(Kernels, CopyIsExactAtEveryAlignment) {
  for (const bool stream : {false, true})
    for (int n = 0; n <= 40; ++n)
      for (int start = 0; start < 4; ++start) {
        std::vector<std::uint32_t> src(static_cast<std::size_t>(n)), dst(static_cast<std::size_t>(n + start + 1), 7u);
        for (int k = 0; k < n; ++k) src[static_cast<std::size_t>(k)] = 0x01020304u * static_cast<std::uint32_t>(k + 1);
        Copy(dst.data() + start, src.data(), n, stream);
        FinishStreaming();
        for (int k = 0; k < start; ++k) ASSERT_EQ(dst[static_cast<std::size_t>(k)], 7u);
        for (int k = 0; k < n; ++k) ASSERT_EQ(dst[static_cast<std::size_t>(start + k)], src[static_cast<std::size_t>(k)]);
        ASSERT_EQ(dst.back(), 7u) << "length " << n << ", start " << start;
      }
}

TEST(Kernels, MixByMaskAndWeightMatchPlain) {
  std::mt19937 rng(3);
  for (int round = 0; round < 300; ++round) {
    const int n = 1 + round % 11;
    auto o = RandomRow(rng, n), b = RandomRow(rng, n), t = RandomRow(rng, n), m = RandomRow(rng, n);
    auto e1 = o, r1 = o;
    MixByMaskPlain(e1.data(), b.data(), t.data(), m.data(), n);
    MixByMask(r1.data(), b.data(), t.data(), m.data(), n);
    ASSERT_EQ(r1, e1);
    const int w = static_cast<int>(rng() % 257);
    auto e2 = o, r2 = o;
    MixByWeightPlain(e2.data(), b.data(), t.data(), w, n);
    MixByWeight(r2.data(), b.data(), t.data(), w, n);
    ASSERT_EQ(r2, e2) << "weight " << w;
  }
  // Weight 256 takes Top entirely, alpha from Out.
  std::uint32_t out[1] = {0x11000000u};
  const std::uint32_t base[1] = {0xFF102030u}, top[1] = {0xFFA0B0C0u};
  MixByWeight(out, base, top, 256, 1);
  EXPECT_EQ(out[0], 0x11A0B0C0u);
}

// Widening 24-bit rows: every length up to a few vectors, the key colour and its near misses.
TEST(Kernels, OpaqueFromBgrMatchesPlainAndKeepsTheKey) {
  std::mt19937 rng(5);
  for (int n = 0; n <= 37; ++n) {
    std::vector<std::uint8_t> src(static_cast<std::size_t>(n) * 3);
    for (std::size_t i = 0; i < src.size(); i += 3) {
      const std::uint32_t r = static_cast<std::uint32_t>(rng());
      const std::uint32_t px = r % 3 == 0 ? 0xFF00FFu : r % 3 == 1 ? 0xFF00FEu : r >> 8;
      src[i] = static_cast<std::uint8_t>(px);
      src[i + 1] = static_cast<std::uint8_t>(px >> 8);
      src[i + 2] = static_cast<std::uint8_t>(px >> 16);
    }
    std::vector<std::uint32_t> got(static_cast<std::size_t>(n)), expected(static_cast<std::size_t>(n));
    OpaqueFromBgr(got.data(), src.data(), n);
    OpaqueFromBgrPlain(expected.data(), src.data(), n);
    EXPECT_EQ(got, expected) << n;
  }
  const std::uint8_t row[] = {0xFF, 0x00, 0xFF, 0x30, 0x20, 0x10, 0xFE, 0x00, 0xFF};
  std::uint32_t out[3];
  OpaqueFromBgrPlain(out, row, 3);
  EXPECT_EQ(out[0], 0x00FF00FFu);
  EXPECT_EQ(out[1], 0xFF102030u);
  EXPECT_EQ(out[2], 0xFFFF00FEu);
}

}  // namespace
}  // namespace skin::kernels
