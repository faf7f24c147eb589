#pragma once
// How the handler of class-library tool bars draws a button's image: the handler lives in
// skin/windows and the skinned painter, which takes the bar's hot images for hot and checked
// buttons, in skin/controls; neither may include the other, so the controls install the painter
// here (Ac_InstallToolBtnGlyphLink in skin/controls/Sthirdparty.h). Without one the handler draws
// the bar's image list itself. Win32 only; GUI thread only.
#include "classlib/Bitmap.h"
#include "classlib/ToolBar.h"

namespace skin {

// Draws a tool button's image into Bmp (the button's bitmap) for the custom-draw State.
using TacToolBtnGlyphPainter = void (*)(classlib::TToolBar* ToolBar, classlib::TToolButton* Button,
                                        classlib::TCustomDrawState State, classlib::TCustomDrawStage Stage,
                                        classlib::TTBCustomDrawFlags Flags, classlib::TBitmap* Bmp);

void SetToolBtnGlyphPainter(TacToolBtnGlyphPainter Painter);
// The installed painter; nullptr when none is.
TacToolBtnGlyphPainter ToolBtnGlyphPainter();

}  // namespace skin
