#pragma once
// What the bitmap, picture and image list tests share: a 32-bit bitmap's pixel by its coordinates,
// to write or to read, and a file name in the system's folder for temporary files.
#include <windows.h>

#include <cstdint>
#include <string>

#include "classlib/Bitmap.h"

namespace bitmap_test {

inline std::uint32_t& Px(classlib::TBitmap& b, int x, int y) {
  return static_cast<std::uint32_t*>(b.ScanLine(y))[x];
}

inline std::wstring TempFile(const wchar_t* name) {
  wchar_t dir[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, dir);
  return std::wstring(dir) + name;
}

}  // namespace bitmap_test
