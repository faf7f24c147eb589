// What the border window asks of its owner, a form's provider or a standard dialog's frame
// handler: the owner's window and metrics, its picture, the hole over its client area, its title
// buttons and hot element, and whether it may be placed now.
#include "classlib/ScopeExit.h"
#include "skin/core/sCommonDataDetail.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acAnimForms.h"
#include "skin/forms/acAnimFrames.h"
#include "skin/forms/acBorderWnd.h"
#include "skin/forms/acDialogWnd.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sSystemMenu.h"
#include "skin/windows/acSBUtils.h"

namespace skin {

HWND TacBorderWnd::OwnerHandle() const {
  if (sp != nullptr) {
    if (sp->Form == nullptr || !sp->Form->HandleAllocated()) return nullptr;
    return sp->Form->Handle();
  }
  if (Dlg != nullptr && !Dlg->Destroyed && IsWindow(Dlg->CtrlHandle)) return Dlg->CtrlHandle;
  return nullptr;
}

int TacBorderWnd::CaptionHeight(bool CheckSkin) const {
  return sp != nullptr ? sp->CaptionHeight(CheckSkin) : Dlg->CaptionHeight(CheckSkin);
}

unsigned TacBorderWnd::FormState() const { return sp != nullptr ? sp->FormState() : Dlg->FormState; }

int TacBorderWnd::OwnerOffsetX() const { return sp != nullptr ? sp->OffsetX() : Dlg->OffsetX(); }

int TacBorderWnd::OwnerOffsetY() const { return sp != nullptr ? sp->OffsetY() : Dlg->OffsetY(); }

void TacBorderWnd::PaintOwner() {
  if (sp != nullptr)
    sp->PaintAll();
  else
    Dlg->PaintAll();
}

void TacBorderWnd::SetOwnerHotHT(int Code) {
  if (sp != nullptr)
    sp->SetHotHT(Code, true);
  else
    Dlg->SetHotHT(Code, true);
}

void TacBorderWnd::EndOwnerPress() {
  if (sp != nullptr) {
    sp->SetHotHT(0, true);
    bPressed = false;
  } else {
    Dlg->SetHotHT(0, true);
    DlgBtnPressed = false;
  }
}

void TacBorderWnd::KillOwnerAnimations() {
  if (sp != nullptr)
    sp->KillAnimations();
  else if (Dlg != nullptr)
    Dlg->KillAnimations();
}

bool TacBorderWnd::OwnerIsModal() const {
  if (sp != nullptr) return sp->Form->FormState().Contains(classlib::fsModal);
  // A standard dialog with an owner disables it: it is modal to it.
  const HWND owner = GetWindow(Dlg->CtrlHandle, GW_OWNER);
  return owner != nullptr && !IsWindowEnabled(owner);
}

bool TacBorderWnd::OwnerBlocksUpdate() {
  const HWND owner = OwnerHandle();
  if (Dlg != nullptr) return !IsWindowVisible(owner);
  // The class library's screen lays out no forms by their alignment, so no such layout is waited
  // for here. A provider or form that is going only stops the update: dropping the extended
  // borders here would free this window inside its own update; the provider's destructor drops
  // them.
  if ((SkinData->CtrlSkinState & 0x800) != 0 || InAnimation(sp) || SkinData->Updating() || !sp->DrawNonClientArea() ||
      detail::HasState(sp, classlib::csDestroying) || detail::HasState(sp->Form, classlib::csDestroying))
    return true;
  const unsigned state = FormState();
  if (!IsWindowVisible(owner) && (state == 0 || state == kFormInNcActivate)) {
    FreeWindow();
    SkinData->BGChanged = true;
    return true;
  }
  return false;
}

HWND TacBorderWnd::ZOrderPartner(HWND Owner) {
  const bool topmost = (GetWindowLongPtrW(Owner, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  if (Dlg != nullptr) {
    // A dialog that is not topmost takes its partner from its state at the update.
    if (!topmost) return nullptr;
    if (GetActiveWindow() == Owner)
      SetWindowPos(Owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return HWND_TOPMOST;
  }
  if (sp->Form->FormStyle() == classlib::fsStayOnTop) {
    if (GetActiveWindow() != Owner) return Owner;
    SetWindowPos(Owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return HWND_TOP;
  }
  if (topmost) {
    SetWindowPos(Owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return HWND_TOPMOST;
  }
  return Owner;
}

std::unique_ptr<classlib::TBitmap> TacBorderWnd::WholeImage() {
  if (sp != nullptr) return acGetFormImage != nullptr ? acGetFormImage(sp, false) : nullptr;
  // The dialog's client area as it shows on screen, put into a copy of its frame.
  const classlib::TBitmap* cache = SkinData->CacheBmp();
  if (cache == nullptr || cache->Empty()) return nullptr;
  auto image = detail::CopyBitmap32(*cache);
  PrindDlgClient(Dlg, image.get(), true);
  return image;
}

TRect TacBorderWnd::Hole(int NewWidth, int NewHeight) const {
  const HWND h = OwnerHandle();
  const unsigned state = FormState();
  TacBorderHoleInput hole;
  hole.Left = OwnerOffsetX();
  hole.Top = OwnerOffsetY();
  hole.ClientWidth = GetClientWidth(h);
  hole.ClientHeight = GetClientHeight(h);
  hole.SizeChange = (state & kFormBorderUpdating) != 0;
  hole.NewWidth = NewWidth;
  hole.NewHeight = NewHeight;
  hole.FormWidth = GetWindowWidth(h);
  hole.FormHeight = GetWindowHeight(h);
  // The size-change rule holds whenever a size change is applied (0x1): it exists for the new
  // outer size that the sizing of a shown form passes in.
  if (Dlg != nullptr) {
    // A dialog's hole ends at its client area's bottom, as a form's does, not at its picture's
    // frame: a picture not yet rendered for a new size would cut the hole at the old one.
    hole.LastClientWidth = Dlg->LastClientRect.Right;
    hole.LastClientHeight = Dlg->LastClientRect.Bottom;
    return BorderHole(hole);
  }
  if (!hole.SizeChange && sp->ListSW) {
    if (sp->ListSW->sBarVert != nullptr && sp->ListSW->sBarVert->fScrollVisible)
      hole.VScrollWidth = GetScrollMetric(sp->ListSW->sBarVert.get(), 1, true);
    if (sp->ListSW->sBarHorz != nullptr && sp->ListSW->sBarHorz->fScrollVisible)
      hole.HScrollHeight = GetScrollMetric(sp->ListSW->sBarHorz.get(), 1, true);
  }
  hole.LastClientWidth = sp->LastClientRect.Right;
  hole.LastClientHeight = sp->LastClientRect.Bottom;
  hole.MinWidth = sp->Form->Constraints()->MinWidth();
  hole.MinHeight = sp->Form->Constraints()->MinHeight();
  if ((state & kFormInNcActivate) == 0) {
    hole.MenuLines = sp->GetLinesCount();
    hole.MenuHeight = sp->MenuHeight();
  }
  return BorderHole(hole);
}

int TacBorderWnd::TitleButtonHit(TPoint P) const {
  const HWND h = OwnerHandle();
  auto inside = [&P](const TRect& r) { return P.X >= r.Left && P.X < r.Right && P.Y >= r.Top && P.Y < r.Bottom; };
  TacTitleHitInput t;
  t.Iconic = IsIconic(h) != 0;
  int c = 0;
  if (Dlg != nullptr) {
    // Counted from the close button leftwards, in the order the dialog lays its buttons out.
    t.SysMenu = Dlg->VisibleClose();
    t.VisibleMax = Dlg->VisibleMax();
    t.EnabledMax = Dlg->EnabledMax();
    t.EnabledRestore = Dlg->EnabledRestore();
    t.VisibleMin = Dlg->VisibleMin();
    t.EnabledMin = Dlg->EnabledMin();
    t.ContextHelp = Dlg->VisibleHelp();
    if (!t.SysMenu) return 0;
    int i = 1;
    if (inside(Dlg->ButtonClose.Rect)) c = 1;
    if (c == 0 && t.VisibleMax && (++i, inside(Dlg->ButtonMax.Rect))) c = i;
    if (c == 0 && t.VisibleMin && (++i, inside(Dlg->ButtonMin.Rect))) c = i;
    if (c == 0 && t.ContextHelp && (++i, inside(Dlg->ButtonHelp.Rect))) c = i;
    return c > 0 ? SysTitleButtonHit(t, c) : 0;
  }
  if (sp->SystemMenu == nullptr) return 0;
  // Counted from the close button leftwards as they stand.
  const TsSystemMenu& menu = *sp->SystemMenu;
  // The help button stands wherever biHelp is set, minimise or maximise buttons beside it or not,
  // while the form's window gets WS_EX_CONTEXTHELP only without them: counted by the icon, as the
  // form's own hit test and its painting do, so that every help button drawn answers.
  const bool help = sp->Form->BorderIcons().Contains(classlib::biHelp);
  if (sp->HaveSysMenu) {
    int i = 1;
    if (inside(sp->ButtonClose.Rect)) c = 1;
    if (c == 0 && menu.VisibleMax() && (++i, inside(sp->ButtonMax.Rect))) c = i;
    if (c == 0 && menu.VisibleMin() && (++i, inside(sp->ButtonMin.Rect))) c = i;
    if (c == 0 && help && (++i, inside(sp->ButtonHelp.Rect))) c = i;
  }
  if (c > 0) {
    t.SysMenu = sp->HaveSysMenu;
    t.CloseHidden = !menu.VisibleClose();
    t.VisibleMax = menu.VisibleMax();
    t.EnabledMax = menu.EnabledMax();
    t.EnabledRestore = menu.EnabledRestore();
    t.VisibleMin = menu.VisibleMin();
    t.EnabledMin = menu.EnabledMin();
    t.ContextHelp = help;
    return SysTitleButtonHit(t, c);
  }
  for (int u = 0; u < sp->TitleButtons()->Count(); ++u) {
    const TsTitleButton* b = sp->TitleButtons()->Items(u);
    if (b->Visible() && inside(b->BtnData.Rect)) return b->Enabled() ? 1000 + u : 0;
  }
  return 0;
}

}  // namespace skin
