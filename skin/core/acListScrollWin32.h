#pragma once
// Scrolling a list view in list style by whole columns (win32 build only). Shared by the skinned
// list view and the handler of native list views, whose skinned bars both hand a dragged thumb's
// steps over as columns.
#include <windows.h>

#include <cstdint>

namespace skin {

// Moves the list-style list view H by Columns columns (negative: to the left), no further than it
// can go. A list's horizontal scroll asks for pixels, which Windows rounds up to whole columns
// while Wine counts columns: one pixel is one column on both, so the list moves a column at a time.
void ScrollListColumns(HWND H, std::int64_t Columns);

}  // namespace skin
