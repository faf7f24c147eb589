// An icon's own picture, as DrawIconEx lays it at a size over black and over white, and where a
// picture of the screen shows it: how tests tell which icon a window's title shows. And an icon of
// one colour for tests to give a window.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "tests/support/DrawnPixels.h"

namespace testsupport {

struct IconPicture {
  int size = 0;
  std::vector<std::uint32_t> onBlack, onWhite;  // top row first, 0x00RRGGBB

  // Pixels that come out the same over black and over white: the icon covers them whatever lies under.
  bool Opaque(int x, int y) const { return onBlack[Index(x, y)] == onWhite[Index(x, y)]; }
  std::uint32_t At(int x, int y) const { return onBlack[Index(x, y)]; }
  int OpaqueCount() const {
    int n = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) n += Opaque(x, y) ? 1 : 0;
    return n;
  }
  bool operator==(const IconPicture&) const = default;
  // How a failing comparison shows a picture: its size, its opaque pixels and a sum of its colours.
  friend void PrintTo(const IconPicture& p, std::ostream* os) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < p.onBlack.size(); ++i) sum = sum * 31 + p.onBlack[i] * 7 + p.onWhite[i];
    *os << p.size << "x" << p.size << " icon picture, " << p.OpaqueCount() << " opaque pixels, sum " << std::hex << sum
        << std::dec;
  }

  static IconPicture Of(HICON icon, int size) {
    IconPicture p;
    p.size = size;
    p.onBlack = Drawn(icon, size, 0x000000);
    p.onWhite = Drawn(icon, size, 0xFFFFFF);
    return p;
  }

  // Whether Pixel(x, y) (0x00RRGGBB) shows every opaque pixel of the icon with its top-left at (left, top).
  template <class PixelFn>
  bool ShownAt(PixelFn Pixel, int left, int top) const {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (Opaque(x, y) && Pixel(left + x, top + y) != At(x, y)) return false;
    return true;
  }

  // The first top-left inside Area (x from Left, y from Top, the icon wholly inside) at which the
  // picture is shown; nothing when there is none.
  template <class PixelFn>
  std::optional<POINT> Find(PixelFn Pixel, RECT Area) const {
    for (int top = Area.top; top + size <= Area.bottom; ++top)
      for (int left = Area.left; left + size <= Area.right; ++left)
        if (ShownAt(Pixel, left, top)) return POINT{left, top};
    return std::nullopt;
  }

 private:
  std::size_t Index(int x, int y) const { return std::size_t(y) * std::size_t(size) + std::size_t(x); }

  static std::vector<std::uint32_t> Drawn(HICON icon, int size, std::uint32_t background) {
    return DrawnPixels(size, size, background,
                       [&](HDC mem, HDC) { DrawIconEx(mem, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL); });
  }
};

// A 16 x 16 icon of one colour, opaque all over; destroyed with the object.
class SolidIcon {
 public:
  explicit SolidIcon(COLORREF colour) {
    const std::vector<BYTE> opaque(16 * 2, 0);
    const std::vector<std::uint32_t> pixels(16 * 16, 0xFF000000u | std::uint32_t(GetRValue(colour)) << 16 |
                                                         std::uint32_t(GetGValue(colour)) << 8 | GetBValue(colour));
    icon_ = CreateIcon(GetModuleHandleW(nullptr), 16, 16, 1, 32, opaque.data(),
                       reinterpret_cast<const BYTE*>(pixels.data()));
  }
  ~SolidIcon() {
    if (icon_) DestroyIcon(icon_);
  }
  SolidIcon(const SolidIcon&) = delete;
  SolidIcon& operator=(const SolidIcon&) = delete;
  HICON get() const { return icon_; }

 private:
  HICON icon_ = nullptr;
};

}  // namespace testsupport
