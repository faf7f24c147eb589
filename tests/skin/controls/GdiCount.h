#pragma once
// The number of live GDI objects of the process. Windows reports it through GetGuiResources;
// under Wine, which answers nothing useful there, every 16-bit handle index is probed instead:
// Wine accepts a handle whose high word is 0 for any generation of the entry at that index.
#include <windows.h>

#include <cstdint>

namespace skin::test {

inline bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

inline int LiveGdiObjects() {
  if (!UnderWine()) return int(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
  int live = 0;
  for (std::uintptr_t index = 1; index < 0x10000; ++index) live += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
  return live;
}

// Live GDI objects of one type (OBJ_FONT, OBJ_REGION, ...), by the same slot probe: Wine only.
inline int LiveGdiObjects(DWORD type) {
  int live = 0;
  for (std::uintptr_t index = 1; index < 0x10000; ++index)
    live += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) == type;
  return live;
}

// Live menus of the process (pop-ups, menu bars, system-menu copies): GetGuiResources counts them
// only among all USER objects, so their handle slots are probed as the GDI ones are. Windows
// numbers USER handles by the whole low word; Wine numbers them 0x20 + 2 * slot and maps the odd
// value beside each onto the same slot, which would count every menu twice.
inline int LiveMenus() {
  const bool wine = UnderWine();
  const std::uintptr_t first = wine ? 0x20 : 1, step = wine ? 2 : 1;
  int live = 0;
  for (std::uintptr_t index = first; index < 0x10000; index += step)
    live += IsMenu(reinterpret_cast<HMENU>(index)) != 0;
  return live;
}

inline BOOL CALLBACK CountThreadWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// Top-level windows this thread owns.
inline int ThreadWindowCount() {
  int n = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountThreadWindow, reinterpret_cast<LPARAM>(&n));
  return n;
}

}  // namespace skin::test
