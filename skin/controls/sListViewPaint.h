#pragma once
// Drawing steps the skinned list view's units share: solid fills and texts in a colour on a DC.
// Win32 only; internal to sListView*.cpp.
#include <windows.h>

#include <string>

#include "classlib/Graphics.h"
#include "skin/graphics/sTextOutWin32.h"

namespace skin::listview {

// The flags every item caption starts from.
inline constexpr UINT kRowTextFlags = DT_NOPREFIX | DT_NOCLIP | DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER;

inline COLORREF Ref(TColor c) { return COLORREF(classlib::ColorToRGB(c)); }

inline void FillSolid(HDC dc, const TRect& r, TColor c) {
  const RECT rc{r.Left, r.Top, r.Right, r.Bottom};
  const HBRUSH b = CreateSolidBrush(Ref(c));
  FillRect(dc, &rc, b);
  DeleteObject(b);
}

inline void TextIn(HDC dc, const std::wstring& text, TRect r, UINT flags, TColor c) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Ref(c));
  acDrawText(dc, text, r, flags);
}

}  // namespace skin::listview
