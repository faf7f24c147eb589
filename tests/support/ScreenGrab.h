// The screen's pixels of a rectangle, for tests that read what a window shows (its frame and child
// windows included) and save it as a picture.
#pragma once

#include <windows.h>

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <type_traits>
#include <utility>
#include <vector>

#include "tests/support/DrawnPixels.h"
#include "tests/support/PixelRead.h"

namespace testsupport {

struct ScreenGrab {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // top row first, 0x00RRGGBB

  ScreenGrab() = default;
  // R in screen coordinates.
  explicit ScreenGrab(RECT r) : width(r.right - r.left), height(r.bottom - r.top) {
    if (width <= 0 || height <= 0) return;
    pixels = DrawnPixels(width, height, 0, [&](HDC mem, HDC screen) {
      BitBlt(mem, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    });
  }
  // The whole window as the screen shows it.
  static ScreenGrab Of(HWND wnd) {
    RECT r{};
    GetWindowRect(wnd, &r);
    return ScreenGrab(r);
  }

  bool operator==(const ScreenGrab&) const = default;

  std::uint32_t At(int x, int y) const {
    if (!PixelInside(x, y, width, height)) return kPixelOutside;
    return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
  }

  void SaveBmp(const std::filesystem::path& path) const {
    const DWORD size = DWORD(pixels.size() * 4);
    BITMAPINFOHEADER header{sizeof header, width, -height, 1, 32, BI_RGB, size, 0, 0, 0, 0};
    BITMAPFILEHEADER file{0x4D42, DWORD(sizeof file + sizeof header + size), 0, 0, DWORD(sizeof file + sizeof header)};
    // Written aside and renamed whole: the scripts that turn bitmaps into PNG run beside other
    // tests and must never take up half a picture.
    std::filesystem::path part = path;
    part += L".part";
    {
      std::ofstream out(part, std::ios::binary);
      out.write(reinterpret_cast<const char*>(&file), sizeof file);
      out.write(reinterpret_cast<const char*>(&header), sizeof header);
      out.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(size));
    }
    MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
  }
  // A picture SaveBmp wrote; empty when the file holds none.
  static ScreenGrab LoadBmp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    in.read(reinterpret_cast<char*>(&file), sizeof file);
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    ScreenGrab g;
    if (!in || file.bfType != 0x4D42 || header.biBitCount != 32 || header.biWidth <= 0 || header.biHeight >= 0)
      return g;
    std::vector<std::uint32_t> pixels(std::size_t(header.biWidth) * std::size_t(-header.biHeight));
    in.seekg(file.bfOffBits);
    in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size() * 4));
    if (!in) return g;
    g.width = header.biWidth;
    g.height = -header.biHeight;
    g.pixels = std::move(pixels);
    return g;
  }
};

// The screen shows what a window drew only once Wine has passed it on to the display, which a
// loaded machine may take a while to do. Read is called again, with the thread's messages handled
// in between, until Settled accepts what it returned or Ms milliseconds have passed; the last
// reading is returned for the test to judge.
template <class ReadFn, class SettledFn>
auto SettledScreen(ReadFn Read, SettledFn Settled, DWORD Ms = 2000) {
  auto reading = Read();
  for (const DWORD start = GetTickCount(); !Settled(reading) && GetTickCount() - start < Ms;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(20);
    reading = Read();
  }
  return reading;
}

// For a step whose picture is not known beforehand: the screen is read until it has shown one
// picture that Accept takes for at least 100 ms, over several readings, or Ms milliseconds have
// passed. Two equal readings a moment apart prove little: a display that lags may hold the old
// picture that long.
template <class ReadFn, std::predicate<const std::invoke_result_t<ReadFn&>&> AcceptFn>
auto SteadyScreen(ReadFn Read, AcceptFn Accept, DWORD Ms = 2000) {
  constexpr DWORD kHeldMs = 100;
  constexpr int kReadings = 4;
  std::invoke_result_t<ReadFn&> held{};
  DWORD since = 0;
  int readings = 0;
  return SettledScreen(
      Read,
      [&](const auto& reading) {
        const DWORD now = GetTickCount();
        if (readings == 0 || !(reading == held)) {
          held = reading;
          since = now;
          readings = 0;
        }
        ++readings;
        return readings >= kReadings && now - since >= kHeldMs && Accept(reading);
      },
      Ms);
}

template <class ReadFn>
auto SteadyScreen(ReadFn Read, DWORD Ms = 2000) {
  return SteadyScreen(
      Read, [](const auto&) { return true; }, Ms);
}

}  // namespace testsupport
