// What the default manager's hook on the application's window asks of the main form's provider
// while that window holds the taskbar button: the form minimises, restores and hides with the
// application, so the animations start from there.
#include "skin/core/sSkinManager.h"
#include "skin/forms/acAnimForms.h"
#include "skin/forms/acAnimHide.h"
#include "skin/forms/acDwmWin32.h"
#include "skin/forms/acMinAnim.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sSystemMenu.h"

namespace skin {

bool TsSkinProvider::StartMinimizeAnimation() {
  TsSkinManager* sm = SkinManager();
  if (!FDrawNonClientArea || sm == nullptr || !sm->AnimEffects().Minimizing().Active()) return false;
  StartMinimizing(this);
  return true;
}

void TsSkinProvider::ReleaseBorderWindow() {
  if (BorderForm == nullptr || !BorderForm->HasWindow()) return;
  BorderForm->ExBorderShowing = true;
  BorderForm->FreeWindow();
}

bool TsSkinProvider::EndHiding() {
  if ((FormState() & kFormCapturing) == 0) return false;
  SetFormState(kFormCapturing, false);
  // The cache shows the form as it hid; a border window to come paints from a fresh one.
  TsSkinManager* sm = SkinManager();
  if (sm != nullptr && sm->ExtendedBorders() && FAllowExtBorders && BorderForm == nullptr &&
      FCommonData->CacheBmp() != nullptr)
    FCommonData->CacheBmp()->SetSize(0, 0);
  if (BorderForm != nullptr) BorderForm->ExBorderShowing = false;
  return true;
}

bool TsSkinProvider::StartRestoreAnimation() { return FDrawNonClientArea && StartRestoring(this); }

void TsSkinProvider::DropLayering() {
  if (Form == nullptr || !Form->HandleAllocated()) return;
  if ((GetWindowLongPtrW(Form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) == 0) return;
  FCommonData->BGChanged = true;
  RestoreFormOpacity(Form);
}

void TsSkinProvider::DropSystemMenu(int X, int Y) { DropSysMenu(this, X, Y); }

bool TsSkinProvider::MakeThumbnail(HWND Wnd, int MaxWidth, int MaxHeight) {
  return SetThumbIcon(Wnd, this, MaxWidth, MaxHeight);
}

bool TsSkinProvider::MakeLivePreview(HWND Wnd) { return SetPreviewBmp(Wnd, this); }

bool TsSkinProvider::StartHideAnimation() {
  if (!FDrawNonClientArea || SkipAnimation || !FAllowAnimation || Form == nullptr || !Form->HandleAllocated() ||
      acAnimHideForm == nullptr)
    return false;
  SkipAnimation = true;
  SetFormState(kFormCapturing, true);
  // The form is still on the screen: its picture is taken now, and the border window shows it
  // whole while the form itself goes transparent.
  if (HideImage == nullptr && acGetFormImage != nullptr) HideImage = acGetFormImage(this, false);
  if (BorderForm != nullptr && BorderForm->HasWindow() && HideImage != nullptr) {
    BorderForm->ExBorderShowing = true;
    SetFormBlendValue(BorderForm->Handle(), HideImage.get(), FormAlpha(Form));
  }
  if (BorderForm != nullptr) BorderForm->MakeRgn(0, 0);
  DoLayered(Form->Handle(), true);
  UpdateWindow(Form->Handle());
  // The main form's hide takes a timer of its own: another form's hide still playing keeps its
  // timer and its picture to the end instead of having them freed under it.
  acHideTimer = nullptr;
  acAnimHideForm(this);
  return true;
}

}  // namespace skin
