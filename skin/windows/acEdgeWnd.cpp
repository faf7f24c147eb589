#include "skin/windows/acEdgeWnd.h"

namespace skin {

void TacEdgeWnd::AC_WMPaint(classlib::TMessage& Message) {
  PaintFromCache(reinterpret_cast<HDC>(Message.WParam), true);
}

void TacEdgeWnd::acWndProc(classlib::TMessage& Message) {
  if (SkinData == nullptr || SkinData->GetSkinManager() == nullptr || !SkinData->GetSkinManager()->Active() ||
      Message.Msg == WM_DESTROY || Message.Msg == WM_NCDESTROY) {
    TacStaticWnd::acWndProc(Message);
    return;
  }
  switch (Message.Msg) {
    case WM_PAINT:
      PassOn(Message);
      AC_WMPaint(Message);
      return;
    case WM_ERASEBKGND:
    case WM_NCPAINT: return;
    default: break;
  }
  TacStaticWnd::acWndProc(Message);
}

}  // namespace skin
