#pragma once
// The paint of a handler that renders its whole window into its skin data's cache and copies it
// out, shared by the button, check-box and track-bar handlers. Win32 only; GUI thread only.
#include <windows.h>

#include "classlib/ScopeExit.h"
#include "skin/windows/acMainWnd.h"
#include "skin/windows/acWndRoutines.h"

namespace skin {

// WM_PAINT (Given is nullptr: the window's own DC, between BeginPaint and EndPaint, so a paint that
// is given up still validates the window) or a paint into the Given DC. Ready says whether to paint
// at all; Prepare renders the cache, which is then copied whole onto the DC.
template <class ReadyFn, class PrepareFn>
void PaintWindowFromCache(TacMainWnd& Wnd, HDC Given, ReadyFn&& Ready, PrepareFn&& Prepare) {
  InitCtrlData(Wnd.CtrlHandle, Wnd.ParentWnd, Wnd.WndRect, Wnd.WndPos, Wnd.WndSize, Wnd.ParentRect);
  PAINTSTRUCT ps{};
  const bool painting = Given == nullptr;
  if (painting) BeginPaint(Wnd.CtrlHandle, &ps);
  const classlib::TScopeExit end([&] {
    if (painting) EndPaint(Wnd.CtrlHandle, &ps);
  });
  if (!Ready()) return;
  const TacGivenOrOwnDC dc(Wnd.CtrlHandle, Given);
  if (dc.get() == nullptr) return;
  Prepare();
  // A render stopped because the parent has no picture yet: the parent's word paints it later.
  if (Wnd.SkinData->UpdatingFlag()) return;
  BitBlt(dc.get(), 0, 0, Wnd.WndSize.cx, Wnd.WndSize.cy, Wnd.SkinData->CacheBmp()->Canvas()->Handle(), 0, 0, SRCCOPY);
}

}  // namespace skin
