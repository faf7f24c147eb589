#include "skin/forms/acTitleButtonImages.h"

namespace skin {

void SetSmallTitleButtonImages(TsSkinManager* Manager, int GlobalInfo, TsCaptionButton& Close, TsCaptionButton& Min,
                               TsCaptionButton& Max, TsCaptionButton& Help) {
  const auto image = [&](const char* name) { return Manager->GetMaskIndex(GlobalInfo, "GLOBALINFO", name); };
  Close.ImageIndex = image("SICONCLOSE");
  Min.ImageIndex = image("SICONMIN");
  Max.ImageIndex = image("SICONMAX");
  Help.ImageIndex = image("SICONHELP");
  if (Help.ImageIndex < 0) Help.ImageIndex = image("BICONHELP");
  Min.HaveAlignment = Max.HaveAlignment = Close.HaveAlignment = Help.HaveAlignment = false;
}

}  // namespace skin
