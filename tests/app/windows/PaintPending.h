// Whether a window's picture is complete: how a test waits for a window and its children to paint
// instead of waiting a fixed time.
#pragma once

#include <windows.h>

namespace apptest {

// Whether the window or any of its visible descendants still waits for a paint.
inline bool PaintPending(HWND wnd) {
  struct Child {
    static BOOL CALLBACK Check(HWND child, LPARAM pending) {
      if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(pending) = true;
        return FALSE;
      }
      return TRUE;
    }
  };
  bool pending = GetUpdateRect(wnd, nullptr, FALSE) != 0;
  if (!pending) EnumChildWindows(wnd, Child::Check, reinterpret_cast<LPARAM>(&pending));
  return pending;
}

}  // namespace apptest
