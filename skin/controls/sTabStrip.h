#pragma once
// What the page control and the tab control do alike with their tab strip: the parent's background
// behind it in the cache, and the strip's scroll arrows printed with the control. Win32 only.
#include <windows.h>

#include "classlib/Bitmap.h"
#include "skin/core/sConstTypes.h"

namespace skin {

// The parent's background behind Strip (client coordinates of a control standing at Pos in its
// parent) copied into Cache at the same place, clipped to the parent's bitmap; CI's fill colour
// where the parent has no ready bitmap.
void CopyParentStrip(classlib::TBitmap* Cache, const TCacheInfo& CI, const TRect& Strip, TPoint Pos);

// The strip's scroll arrows (Arrows, a child of Strip) painted onto DC, which shows Strip from its
// origin; nothing while there are no arrows or they are hidden.
void PrintStripArrows(HWND Strip, HWND Arrows, HDC DC);

}  // namespace skin
