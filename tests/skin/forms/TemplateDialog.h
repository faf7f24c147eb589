// A dialog made from a template in memory: no menu, the dialog class, no controls, hidden and
// modeless; position and size in dialog units.
#pragma once

#include <windows.h>

namespace skin::test {

struct TDialogPlace {
  short x = 20, y = 20, cx = 180, cy = 90;
};

// A dialog procedure that handles nothing: the dialog keeps the system's own handling.
inline INT_PTR CALLBACK KeepingDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

inline HWND MakeTemplateDialog(DWORD Style, const wchar_t* Title, DLGPROC Proc, TDialogPlace Place = {}) {
  alignas(4) WORD buffer[128] = {};
  auto* t = reinterpret_cast<DLGTEMPLATE*>(buffer);
  t->style = Style;
  t->x = Place.x;
  t->y = Place.y;
  t->cx = Place.cx;
  t->cy = Place.cy;
  WORD* p = reinterpret_cast<WORD*>(t + 1);
  *p++ = 0;  // no menu
  *p++ = 0;  // the dialog class
  // The title and its end must fit behind the template's header.
  const WORD* last = buffer + sizeof buffer / sizeof buffer[0] - 2;
  for (const wchar_t* c = Title; *c != 0 && p < last; ++c) *p++ = static_cast<WORD>(*c);
  *p++ = 0;
  return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), t, nullptr, Proc, 0);
}

}  // namespace skin::test
