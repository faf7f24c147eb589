#pragma once
// What the form provider and a standard dialog's frame handler paint alike: the state a section
// shows, blocks copied between 32-bit bitmaps, the "CAPTION" backing behind the title text and
// the text's glow. Win32 only.
#include <windows.h>

#include <memory>
#include <string>

#include "classlib/Bitmap.h"
#include "skin/core/sMaskData.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/sTextOutWin32.h"

namespace skin {

// State cut to the states a section of States states has (at least state 0).
int LimitState(int State, int States);

// Size pixels from SrcAt of Src to DstAt of Dst (both 32-bit), cut to what lies inside both;
// nothing when either is missing.
void CopyBlock(classlib::TBitmap* Dst, TPoint DstAt, classlib::TBitmap* Src, TPoint SrcAt, TSize Size);

// The "CAPTION" section (skin index CaptionIndex) into Cache behind a title text that measured
// Text: four pixels wider and two taller on each side, hot while the window is active.
void PaintCaptionBacking(int CaptionIndex, const TRect& Text, bool Active, classlib::TBitmap* Cache,
                         TsSkinManager* Manager);

// The glow of a title text written into R of Cache with Flags, from the section's glow (G): the
// hot glow and ActiveMask while the window is active, else the plain one and InactiveMask; none
// for a glow size of 0. The masks keep the glow's shape between paints.
void DrawTitleGlow(classlib::TBitmap* Cache, const std::wstring& Text, const TRect& R, UINT Flags,
                   const TsGeneralData& G, bool Active, std::unique_ptr<TDib8>& ActiveMask,
                   std::unique_ptr<TDib8>& InactiveMask);

}  // namespace skin
