#pragma once
// What a skinned tab strip (page control, tab control) asks of the up-down handler that skins its
// scroll arrows: the handler lives in skin/windows, which the controls may not include, so it
// installs its maker here (Ac_InstallSpinLink in skin/windows/acSpinWnd.h). Without a maker the
// arrows keep the common control's look. Win32 only; GUI thread only.
#include <windows.h>

#include <memory>
#include <string>

namespace skin {

class TsSkinManager;

// The handler on one up-down window, owned by the control; freeing it gives the window its own
// procedure back.
class IacSpinHandler {
 public:
  virtual ~IacSpinHandler() = default;
  // The up-down window it skins.
  virtual HWND Wnd() const = 0;
  // The window went away under the handler: its handle may already name another window.
  virtual bool WindowDestroyed() const = 0;
};

using TacSpinHandlerMaker = std::unique_ptr<IacSpinHandler> (*)(HWND UpDown, TsSkinManager* Manager,
                                                               const std::string& Section);

void SetSpinHandlerMaker(TacSpinHandlerMaker Maker);
// A handler of UpDown painting it from Manager's Section; nullptr without a maker installed.
std::unique_ptr<IacSpinHandler> MakeSpinHandler(HWND UpDown, TsSkinManager* Manager, const std::string& Section);

// The arrows of a tab strip Strip, once skinned by Handler: the handler follows the child window
// of class "msctls_updown32" that Strip has now (Wanted true), made anew for a new window and
// freed when the window is gone, not wanted, or no manager skins the strip.
void FollowStripArrows(HWND Strip, TsSkinManager* Manager, const std::string& Section, bool Wanted,
                       std::unique_ptr<IacSpinHandler>& Handler);

}  // namespace skin
