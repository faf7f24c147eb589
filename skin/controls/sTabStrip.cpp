#include "skin/controls/sTabStrip.h"

#include <algorithm>

#include "classlib/Graphics.h"
#include "classlib/ScopeExit.h"
#include "skin/graphics/sAlphaGraph.h"
#include "skin/graphics/sBitmapOverloads.h"

namespace skin {

void CopyParentStrip(classlib::TBitmap* Cache, const TCacheInfo& CI, const TRect& Strip, TPoint Pos) {
  if (CI.Ready && CI.Bmp != nullptr) {
    const int x = CI.X + Pos.X + Strip.Left;
    const int y = CI.Y + Pos.Y + Strip.Top;
    const int w = std::min(Strip.Right - Strip.Left, CI.Bmp->Width() - x);
    const int h = std::min(Strip.Bottom - Strip.Top, CI.Bmp->Height() - y);
    if (w > 0 && h > 0)
      BitBlt(Cache->Canvas()->Handle(), Strip.Left, Strip.Top, w, h, CI.Bmp->Canvas()->Handle(), x, y, SRCCOPY);
  } else {
    FillRect32(View32(Cache), Strip, classlib::ColorToRGB(CI.FillColor));
  }
}

void PrintStripArrows(HWND Strip, HWND Arrows, HDC DC) {
  if (Arrows == nullptr || !IsWindowVisible(Arrows)) return;
  RECT r{};
  GetWindowRect(Arrows, &r);
  MapWindowPoints(HWND_DESKTOP, Strip, reinterpret_cast<POINT*>(&r), 2);
  const int saved = SaveDC(DC);
  const classlib::TScopeExit restore([&] { RestoreDC(DC, saved); });
  POINT origin{};
  GetViewportOrgEx(DC, &origin);
  SetViewportOrgEx(DC, origin.x + r.left, origin.y + r.top, nullptr);
  SendMessageW(Arrows, WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
}

}  // namespace skin
