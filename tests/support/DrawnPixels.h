// The pixels a test draws into a picture of its own: a top-down 32-bit DIB on a memory DC
// compatible with the screen, read back whole.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace testsupport {

// DRAW(memoryDC, screenDC) paints into a width x height picture first filled with FILL; its pixels
// come back top row first, as 0x00RRGGBB.
template <class Draw>
std::vector<std::uint32_t> DrawnPixels(int width, int height, std::uint32_t fill, Draw draw) {
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  auto* p = static_cast<std::uint32_t*>(bits);
  const std::size_t count = std::size_t(width) * std::size_t(height);
  std::fill(p, p + count, fill);
  draw(mem, screen);
  GdiFlush();
  std::vector<std::uint32_t> pixels(p, p + count);
  for (auto& px : pixels) px &= 0x00FFFFFFu;
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return pixels;
}

}  // namespace testsupport
