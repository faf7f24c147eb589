#pragma once
// What an open pop-up menu window shows: whether its items are owner-drawn and how many of its
// pixels have the skin's menu text colour. Read from a timer while the menu's own loop runs,
// which the reader then ends.
#include <windows.h>

#include "skin/core/sSkinManager.h"

namespace skin::test {

struct TOpenMenuLook {
  bool open = false;
  int items = 0;
  int ownerDrawn = 0;
  int textPixels = 0;
};

// The colour the skin gives the text of a normal menu item.
inline COLORREF MenuTextColour(TsSkinManager* Manager) {
  const int i = Manager->GetSkinIndex("MENUITEM");
  if (!Manager->IsValidSkinIndex(i)) return CLR_INVALID;
  return static_cast<COLORREF>(Manager->Records().gd[static_cast<std::size_t>(i)].Props[0].FontColor.Color) &
         0xFFFFFF;
}

// The visible pop-up menu window of this thread, read and closed.
inline TOpenMenuLook LookAtOpenMenuAndEnd(COLORREF Text) {
  TOpenMenuLook look;
  const HWND wnd = FindWindowW(L"#32768", nullptr);
  look.open = wnd != nullptr && IsWindowVisible(wnd);
  if (look.open) {
    constexpr UINT kGetMenuHandle = 0x01E1;  // MN_GETHMENU
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(wnd, kGetMenuHandle, 0, 0));
    look.items = menu != nullptr ? GetMenuItemCount(menu) : 0;
    for (int i = 0; i < look.items; ++i) {
      MENUITEMINFOW info{sizeof info, MIIM_FTYPE};
      if (GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) && (info.fType & MFT_OWNERDRAW) != 0)
        ++look.ownerDrawn;
    }
    RECT r{};
    GetWindowRect(wnd, &r);
    HDC dc = GetWindowDC(wnd);
    for (int y = 0; y < r.bottom - r.top; ++y)
      for (int x = 0; x < r.right - r.left; ++x) look.textPixels += GetPixel(dc, x, y) == Text;
    ReleaseDC(wnd, dc);
  }
  EndMenu();
  return look;
}

}  // namespace skin::test
