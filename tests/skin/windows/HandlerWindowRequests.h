// What the handler-window test asks of the handler window program.
#pragma once

#include <windows.h>

// WM_COPYDATA's tag for "print the drop-down list's client area into the file named".
inline constexpr ULONG_PTR kPrintListTag = 0x4C495354;  // "LIST"
