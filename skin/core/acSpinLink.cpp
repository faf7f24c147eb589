#include "skin/core/acSpinLink.h"

#include <commctrl.h>

namespace skin {

namespace {

TacSpinHandlerMaker g_maker = nullptr;

}  // namespace

void SetSpinHandlerMaker(TacSpinHandlerMaker Maker) { g_maker = Maker; }

std::unique_ptr<IacSpinHandler> MakeSpinHandler(HWND UpDown, TsSkinManager* Manager, const std::string& Section) {
  if (g_maker == nullptr || UpDown == nullptr) return nullptr;
  return g_maker(UpDown, Manager, Section);
}

void FollowStripArrows(HWND Strip, TsSkinManager* Manager, const std::string& Section, bool Wanted,
                       std::unique_ptr<IacSpinHandler>& Handler) {
  const HWND arrows = Wanted && Manager != nullptr && Strip != nullptr
                          ? FindWindowExW(Strip, nullptr, UPDOWN_CLASSW, nullptr)
                          : nullptr;
  if (Handler && (Handler->WindowDestroyed() || Handler->Wnd() != arrows)) Handler.reset();
  if (!Handler && arrows != nullptr) Handler = MakeSpinHandler(arrows, Manager, Section);
}

}  // namespace skin
