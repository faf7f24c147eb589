#pragma once
// Where a window's client area lies inside the window: what its frame (border, scroll bars,
// bevels) takes on each side.
#include <windows.h>

#include "classlib/Types.h"

namespace classlib {

// The client area in window coordinates, (0, 0) being the window's top-left corner; empty when
// the window does not exist.
inline TRect ClientRectInWindow(HWND Window) {
  RECT window{}, client{};
  if (!GetWindowRect(Window, &window) || !GetClientRect(Window, &client)) return {};
  MapWindowPoints(Window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return {client.left - window.left, client.top - window.top, client.right - window.left,
          client.bottom - window.top};
}

}  // namespace classlib
