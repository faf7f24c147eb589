#pragma once
// What the skin state and the forms registry ask of a form's skin provider. The provider (a form
// unit above this folder) implements it; a form answers command 4 (ACMD_GETPROVIDER) with the
// address of this interface of its provider. Win32 only.
#include <windows.h>

#include "classlib/Messages.h"
#include "classlib/Types.h"

namespace classlib {
class TCustomForm;
}

namespace skin {

class TsSkinManager;

class IacSkinProvider {
 public:
  virtual ~IacSkinProvider() = default;
  virtual classlib::TCustomForm* ProviderForm() const = 0;
  // The provider's own manager (nullptr: the default manager).
  virtual TsSkinManager* ProviderManager() const = 0;
  // The provider draws the form's non-client area from the skin.
  virtual bool DrawsNonClientArea() const { return false; }
  // The provider's form state bits: 0x1000 (a skin change copies the form), 0x10000 (locked).
  virtual unsigned FormState() const = 0;
  virtual void SetFormState(unsigned Bits, bool On) = 0;
  virtual void SetInAnimation(bool Value) = 0;
  // Locking around a skin change: the extended border shows the cover image and gets its region.
  virtual void ShowCoverInBorder() {}
  // Unlocking: the form shown again, animated or at once, its borders and region rebuilt.
  virtual void ShowAfterSkinChange() = 0;
  // The cover image replaced by an image of the whole form (extended borders only).
  virtual void CaptureFormImage() {}
  virtual bool HasExtendedBorder() const { return false; }
  // Where the form's client area lies in the picture the provider prints of it (the window, or
  // with extended borders the border window's frame and shadow around it); false: where it lies in
  // the window.
  virtual bool ClientOrigin(classlib::TPoint& /*Origin*/) { return false; }
  // Where the form's window lies in that picture when the border window surrounds it; false without
  // extended borders (the picture is the window's own).
  virtual bool WindowOrigin(classlib::TPoint& /*Origin*/) { return false; }

  // The window procedure a designer would route skin commands through; the program has no design
  // time, so it takes no action.
  virtual void DesignTimeProc(classlib::TMessage& /*Message*/) {}

  // What the application window's hook asks of the main form's provider while the application's
  // window holds the taskbar button. Each answers false when it did nothing.
  // The minimise animation started.
  virtual bool StartMinimizeAnimation() { return false; }
  // Minimised without animation: the extended-border window stands for the form and lets its
  // window go.
  virtual void ReleaseBorderWindow() {}
  // The form was hiding (the hiding bit set): the bit cleared, a stale cache dropped, the border
  // window no longer standing for the form.
  virtual bool EndHiding() { return false; }
  // The restore animation started.
  virtual bool StartRestoreAnimation() { return false; }
  // The form's cache marked changed and its window made opaque again.
  virtual void DropLayering() {}
  // The skinned system menu at the screen point X, Y.
  virtual void DropSystemMenu(int /*X*/, int /*Y*/) {}
  // The taskbar thumbnail (at most MaxWidth x MaxHeight) and live preview given to Wnd.
  virtual bool MakeThumbnail(HWND /*Wnd*/, int /*MaxWidth*/, int /*MaxHeight*/) { return false; }
  virtual bool MakeLivePreview(HWND /*Wnd*/) { return false; }
  // The form's animated hide as the application ends (the provider draws its frame, has not
  // played it yet and allows animation).
  virtual bool StartHideAnimation() { return false; }
};

}  // namespace skin
