// The probes every leak check of the Windows tests counts with (GdiCount.h): each must see an
// object of every kind the engine makes the moment it is made, and no longer once it is freed. A
// probe that stopped seeing objects would let every "no more objects after than before" pass.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/skin/controls/GdiCount.h"

namespace skin::test {
namespace {

struct Kind {
  const char* name;
  DWORD type;
  std::function<HGDIOBJ()> make;
};

HGDIOBJ MakeDibSection() {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

HGDIOBJ MakePalette() {
  LOGPALETTE palette{0x300, 1, {{1, 2, 3, 0}}};
  return CreatePalette(&palette);
}

TEST(LiveGdiObjects, SeeEachKindOfObjectWhileItLives) {
  const Kind kinds[] = {
      {"brush", OBJ_BRUSH, [] { return CreateSolidBrush(RGB(1, 2, 3)); }},
      {"pen", OBJ_PEN, [] { return CreatePen(PS_SOLID, 1, RGB(1, 2, 3)); }},
      {"font", OBJ_FONT, [] { return CreateFontW(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma"); }},
      {"bitmap", OBJ_BITMAP, [] { return CreateBitmap(4, 4, 1, 32, nullptr); }},
      {"DIB section", OBJ_BITMAP, MakeDibSection},
      {"region", OBJ_REGION, [] { return CreateRectRgn(0, 0, 5, 5); }},
      {"memory DC", OBJ_MEMDC, [] { return CreateCompatibleDC(nullptr); }},
      {"palette", OBJ_PAL, MakePalette},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    // What the first object of a kind sets up once (the first memory DC: objects of Wine's own)
    // stays; the count is taken after it.
    HGDIOBJ first = kind.make();
    kind.type == OBJ_MEMDC ? DeleteDC(static_cast<HDC>(first)) : DeleteObject(first);
    const int before = LiveGdiObjects(), beforeOfType = LiveGdiObjects(kind.type);
    std::vector<HGDIOBJ> made;
    for (int i = 0; i < 3; ++i) made.push_back(kind.make());
    for (HGDIOBJ object : made) ASSERT_NE(object, nullptr);
    EXPECT_EQ(LiveGdiObjects(), before + 3);
    EXPECT_EQ(LiveGdiObjects(kind.type), beforeOfType + 3);
    for (HGDIOBJ object : made)
      kind.type == OBJ_MEMDC ? DeleteDC(static_cast<HDC>(object)) : DeleteObject(object);
    EXPECT_EQ(LiveGdiObjects(), before);
    EXPECT_EQ(LiveGdiObjects(kind.type), beforeOfType);
  }
}

TEST(LiveMenus, SeeEachMenuWhileItLives) {
  const int before = LiveMenus();
  HMENU bar = CreateMenu(), popup = CreatePopupMenu();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(LiveMenus(), before + 2);
  DestroyMenu(popup);
  EXPECT_EQ(LiveMenus(), before + 1);
  DestroyMenu(bar);
  EXPECT_EQ(LiveMenus(), before);
}

}  // namespace
}  // namespace skin::test
