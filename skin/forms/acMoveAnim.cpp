#include "skin/forms/acMoveAnim.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "classlib/Forms.h"
#include "classlib/ScopeExit.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/acAnimForms.h"
#include "skin/forms/acBorderForm.h"
#include "skin/forms/acDialogWnd.h"
#include "skin/forms/acDwmWin32.h"
#include "skin/forms/sSkinProvider.h"

namespace skin {

namespace {

constexpr WPARAM kCaptionMove = 0xF012;  // SC_MOVE started by the caption
constexpr UINT kNoChange = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE;

void SystemMoveLoop(HWND Wnd) { SendMessageW(Wnd, WM_SYSCOMMAND, kCaptionMove, 0); }

TacMoveLoop g_moveLoop = &SystemMoveLoop;

void SetLayered(HWND Wnd, bool On) {
  const LONG_PTR ex = GetWindowLongPtrW(Wnd, GWL_EXSTYLE);
  const LONG_PTR updated = On ? ex | WS_EX_LAYERED : ex & ~static_cast<LONG_PTR>(WS_EX_LAYERED);
  if (updated != ex) SetWindowLongPtrW(Wnd, GWL_EXSTYLE, updated);
}

// The window layered under a snapshot (the switch would flash), then dragged by the system's move
// loop while the timer fades it. A window layered already (a translucent form) needs no cover.
void BlendedDrag(HWND Wnd, TacMoveTimer& Timer) {
  if ((GetWindowLongPtrW(Wnd, GWL_EXSTYLE) & WS_EX_LAYERED) == 0) {
    TacAnimForm cover = MakeCoverForm(Wnd);
    SetLayered(Wnd, true);
    SetLayeredWindowAttributes(Wnd, 0, 255, LWA_ALPHA);
    RedrawWindow(Wnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
  }
  Timer.SetEnabled(true);
  g_moveLoop(Wnd);
}

// The window opaque again, under a snapshot, and redrawn whole.
void EndBlendedDrag(HWND Wnd, TacMoveTimer* Timer) {
  if (Timer != nullptr) Timer->SetEnabled(false);
  if ((GetWindowLongPtrW(Wnd, GWL_EXSTYLE) & WS_EX_LAYERED) == 0) return;
  TacAnimForm cover = IsWindowVisible(Wnd) ? MakeCoverForm(Wnd) : nullptr;
  SetLayered(Wnd, false);
  UpdateWindow(Wnd);
  RedrawWindow(Wnd, nullptr, nullptr, kRedrawAll);
}

// The border window, showing the whole window, is placed and dragged in the window's stead; the
// window waits behind it with an empty picture. False when there is no border window to drag.
bool DragBorderWindow(TacBorderForm* Border, HWND Wnd, TacMoveTimer& Timer, bool Redraw) {
  Border->UpdateExBordersPos(Redraw, 255);
  Border->ExBorderShowing = true;
  const HWND border = Border->Handle();
  if (border == nullptr) return false;
  Timer.Image = Border->OwnerImage();
  if (Timer.Image == nullptr) return false;
  SetWindowPos(Wnd, border, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE);
  // A window layered through its constant alpha takes no picture of its own until it is made
  // layered anew.
  SetLayered(Wnd, false);
  SetFormBlendValue(Wnd, nullptr, 0);
  Timer.SetEnabled(true);
  g_moveLoop(border);
  return true;
}

// The window follows the border window to where the drag left it, behind it.
void FollowBorderWindow(TacBorderForm* Border, HWND Wnd, TacMoveTimer* Timer, int Alpha) {
  const HWND border = Border->Handle();
  if (Timer != nullptr) Timer->SetEnabled(false);
  if (border != nullptr && Timer != nullptr && Timer->Image != nullptr)
    SetFormBlendValue(border, Timer->Image.get(), Alpha);
  POINT pos{};
  if (Border->OwnerPosAtWindow(pos))
    SetWindowPos(Wnd, border, pos.x, pos.y, 0, 0, SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE);
}

std::unique_ptr<TacMoveTimer, TacTimerFree> NewMoveTimer() {
  std::unique_ptr<TacMoveTimer, TacTimerFree> timer(new TacMoveTimer(nullptr, true));
  timer->SetInterval(acAnimInterval);
  return timer;
}

}  // namespace

std::uint8_t MoveBlendStep(std::uint8_t BlendValue, int Time) {
  const int range = 255 - BlendValue;
  if (Time < 13) return static_cast<std::uint8_t>(range);
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::nearbyint(range / (Time / 12.0))), 0, 255));
}

void SetMoveLoop(TacMoveLoop Loop) { g_moveLoop = Loop != nullptr ? Loop : &SystemMoveLoop; }

TacBorderForm* TacMoveTimer::LiveBorderForm() const {
  if (BorderForm == nullptr) return nullptr;
  // The owner may have dropped its extended borders meanwhile (a new skin).
  const TacBorderForm* now = SP != nullptr ? SP->BorderForm.get() : Dlg != nullptr ? Dlg->BorderForm.get() : nullptr;
  return now == BorderForm ? BorderForm : nullptr;
}

void TacMoveTimer::TimeHandler() {
  if (TacBorderForm* border = LiveBorderForm(); border != nullptr && Image != nullptr) {
    if (const HWND w = border->Handle(); w != nullptr) SetFormBlendValue(w, Image.get(), CurrentBlendValue);
  } else if (FormHandle != nullptr && Image == nullptr) {
    SetLayered(FormHandle, true);
    SetLayeredWindowAttributes(FormHandle, 0, CurrentBlendValue, LWA_ALPHA);
  }
  if (CurrentBlendValue > BlendValue)
    CurrentBlendValue = static_cast<std::uint8_t>(std::max(0, CurrentBlendValue - BlendStep));
}

void StartBlendOnMoving(TsSkinProvider* SP) {
  if (SP == nullptr || SP->Form == nullptr || SP->SkinManager() == nullptr) return;
  const TacBlendOnMoving& settings = SP->SkinManager()->AnimEffects().BlendOnMoving();
  if ((SP->FormState() & kFormBlending) != 0 || !settings.Active()) return;
  SP->SetFormState(kFormBlending, true);
  // However the drag ends, the form is given back at its own opacity.
  const classlib::TScopeExit finish([SP] { FinishBlendOnMoving(SP); });
  classlib::TCustomForm* form = SP->Form;
  const HWND h = form->Handle();
  SP->FormTimer.reset();
  auto timer = NewMoveTimer();
  TacMoveTimer& t = *timer;
  SP->FormTimer.reset(timer.release());
  t.CurrentBlendValue = static_cast<std::uint8_t>(FormAlpha(form));
  t.SP = SP;
  t.BorderForm = SP->BorderForm.get();
  t.FormHandle = h;
  t.BlendValue = SP->AllowBlendOnMoving() ? settings.BlendValue() : 255;
  t.BlendStep = MoveBlendStep(t.BlendValue, settings.Time());
  if (SP->BorderForm != nullptr) {
    // The form vanishes at once; its picture in the border window takes over at the form's opacity.
    if (form->AlphaBlend() && form->AlphaBlendValue() != 255) SetLayeredWindowAttributes(h, 0, 0, LWA_ALPHA);
    if (DragBorderWindow(SP->BorderForm.get(), h, t, false)) return;
    SP->BorderForm->ExBorderShowing = false;
    t.Image.reset();
    t.BorderForm = nullptr;
    RestoreFormOpacity(form);
  }
  BlendedDrag(h, t);
}

void FinishBlendOnMoving(TsSkinProvider* SP) {
  if (SP == nullptr || SP->Form == nullptr || !SP->Form->HandleAllocated()) return;
  classlib::TCustomForm* form = SP->Form;
  const HWND h = form->Handle();
  auto* timer = dynamic_cast<TacMoveTimer*>(SP->FormTimer.get());
  TacBorderForm* border = SP->BorderForm.get();
  if (border != nullptr && timer != nullptr && timer->Image != nullptr && timer->BorderForm == border &&
      border->HasWindow()) {
    FollowBorderWindow(border, h, timer, FormAlpha(form));
    SP->SetFormState(kFormBlending, false);
    // The empty picture goes with the layered style; a translucent form takes its own alpha again.
    SetLayered(h, false);
    if (form->AlphaBlend()) {
      border->ExBorderShowing = false;
      border->UpdateExBordersPos(true, 255);
      RestoreFormOpacity(form);
    }
    SP->SkinData()->BGChanged = true;
    RedrawWindow(h, nullptr, nullptr, kRedrawAll);
    Sleep(20);
    SetWindowPos(h, nullptr, 0, 0, 0, 0, kNoChange);
    // Under desktop composition the menu line of the frame is not repainted with the window.
    if (AeroIsEnabled() && form->Menu() != nullptr) SendMessageW(h, WM_NCPAINT, 1, 0);
  } else {
    if (form->AlphaBlend()) {
      if (timer != nullptr) timer->SetEnabled(false);
      RestoreFormOpacity(form);
    } else {
      EndBlendedDrag(h, timer);
    }
    SP->SetFormState(kFormBlending, false);
  }
  if (border != nullptr) {
    border->ExBorderShowing = false;
    border->UpdateExBordersPos(true, 255);
  }
  if (timer != nullptr) {
    timer->CurrentBlendValue = 255;
    SP->FormTimer.reset();
  }
}

void StartBlendOnMovingDlg(TacDialogWnd* Dlg) {
  if (Dlg == nullptr || Dlg->SkinManager == nullptr || (Dlg->FormState & kFormBlending) != 0) return;
  const TacBlendOnMoving& settings = Dlg->SkinManager->AnimEffects().BlendOnMoving();
  if (!settings.Active()) return;
  const HWND h = Dlg->CtrlHandle;
  Dlg->FormState |= kFormBlending;
  // However the drag ends, the dialog is given back opaque where it was left.
  const classlib::TScopeExit finish([Dlg] { FinishBlendOnMovingDlg(Dlg); });
  Dlg->MoveTimer = NewMoveTimer();
  auto& t = static_cast<TacMoveTimer&>(*Dlg->MoveTimer);
  t.Dlg = Dlg;
  t.BorderForm = Dlg->BorderForm.get();
  t.FormHandle = h;
  t.BlendValue = settings.BlendValue();
  t.BlendStep = static_cast<std::uint8_t>((255 - t.BlendValue) / 30);
  if (Dlg->BorderForm != nullptr) {
    if (DragBorderWindow(Dlg->BorderForm.get(), h, t, true)) return;
    Dlg->BorderForm->ExBorderShowing = false;
    t.Image.reset();
    t.BorderForm = nullptr;
    SetLayered(h, false);
  }
  BlendedDrag(h, t);
}

void FinishBlendOnMovingDlg(TacDialogWnd* Dlg) {
  if (Dlg == nullptr) return;
  const HWND h = Dlg->CtrlHandle;
  auto* timer = static_cast<TacMoveTimer*>(Dlg->MoveTimer.get());
  TacBorderForm* border = Dlg->BorderForm.get();
  const bool alive = IsWindow(h) != FALSE;
  if (alive && border != nullptr && timer != nullptr && timer->Image != nullptr && timer->BorderForm == border &&
      border->HasWindow()) {
    FollowBorderWindow(border, h, timer, 255);
    Dlg->FormState &= ~kFormBlending;
    SetLayered(h, false);
    SetFocus(h);
    RedrawWindow(h, nullptr, nullptr, kRedrawAll);
    Sleep(40);
  } else {
    if (alive) EndBlendedDrag(h, timer);
    Dlg->FormState &= ~kFormBlending;
    if (alive && IsWindowVisible(h)) SetFocus(h);
  }
  Dlg->MoveTimer.reset();
  if (border != nullptr) {
    border->ExBorderShowing = false;
    Dlg->SkinData->BGChanged = true;
    Dlg->UpdateExBorders(true);
  }
}

}  // namespace skin
