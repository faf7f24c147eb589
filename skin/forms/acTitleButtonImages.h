#pragma once
// Title-button images the form provider and a standard dialog's frame handler choose alike.
// Win32 only.
#include "skin/core/sSkinManager.h"
#include "skin/forms/sSkinProvider.h"

namespace skin {

// The small images of the skin's "GLOBALINFO" section (skin index GlobalInfo) for the four title
// buttons, the big help image where the skin has no small one; small buttons keep no alignment.
void SetSmallTitleButtonImages(TsSkinManager* Manager, int GlobalInfo, TsCaptionButton& Close, TsCaptionButton& Min,
                               TsCaptionButton& Max, TsCaptionButton& Help);

}  // namespace skin
