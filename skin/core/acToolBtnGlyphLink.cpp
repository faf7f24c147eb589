#include "skin/core/acToolBtnGlyphLink.h"

namespace skin {

namespace {

TacToolBtnGlyphPainter g_painter = nullptr;

}  // namespace

void SetToolBtnGlyphPainter(TacToolBtnGlyphPainter Painter) { g_painter = Painter; }

TacToolBtnGlyphPainter ToolBtnGlyphPainter() { return g_painter; }

}  // namespace skin
