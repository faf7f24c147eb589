// The stages the skinned push button and bitmap button share: state, paint hand-over, skin
// commands, look-changing messages, focus, press and release.
#include "skin/controls/sPushButton.h"

#include "classlib/Forms.h"
#include "classlib/ScopeExit.h"
#include "skin/controls/sButtonLayout.h"
#include "skin/controls/sControlCommands.h"
#include "skin/core/acGlow.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"

namespace skin {

using classlib::TMessage;

template <class Base>
TacPushButton<Base>::TacPushButton(classlib::TComponent* AOwner, const TPushButtonKind& Kind)
    : Base(AOwner), kind_(Kind) {
  this->ControlStyle -= classlib::csOpaque;
  FCommonData = std::make_unique<TsCtrlSkinData>(this, true);
  FCommonData->COC = Kind.COC;
  this->FWordWrap = true;
}

// ---- state ----

template <class Base>
int TacPushButton<Base>::LookState(bool DroppedDown) {
  TButtonStateInput in;
  if (this->HandleAllocated()) {
    in.Pushed = (SendMessageW(this->FHandle, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    in.DefaultLook = (GetWindowLongPtrW(this->FHandle, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
  }
  in.GlobalPressed = fGlobalFlag;
  in.MouseAbove = FCommonData->FMouseAbove;
  in.LButtonHeld = this->ControlState.Contains(classlib::csLButtonDown);
  in.Down = FDown;
  in.DroppedDown = DroppedDown;
  in.DefaultLook = in.DefaultLook || IsFocused || (Designing() && this->Default());
  in.Active = ControlIsActive(FCommonData.get());
  return ButtonState(in);
}

template <class Base>
const TsMaskData* TacPushButton<Base>::BorderImage() const {
  TsSkinManager* sm = FCommonData->GetSkinManager();
  if (sm == nullptr || !sm->IsValidImgIndex(FCommonData->BorderIndex)) return nullptr;
  return &sm->Records().ma[static_cast<std::size_t>(FCommonData->BorderIndex)];
}

// ---- painting ----

template <class Base>
void TacPushButton<Base>::OurPaintHandler(HDC DC) {
  detail::TButtonPaint p;
  p.Control = this;
  p.Data = FCommonData.get();
  p.Region = &FRegion;
  p.LastRect = &LastRect;
  p.RegionChanged = RegionChanged;
  p.Fading = FadeTimer != nullptr && FadeTimer->Enabled();
  p.Designing = Designing();
  p.Border = BorderImage();
  p.Prepare = [this] { PrepareCache(); };
  p.State = [this] { return CurrentState(); };
  detail::PaintButtonFromCache(DC, p);
}

// ---- window procedure ----

template <class Base>
void TacPushButton<Base>::WndProc(TMessage& M) {
  if (M.Msg == WM_KILLFOCUS && Destroying()) return;
  if (M.Msg == SM_ALPHACMD && SkinCommand(M)) return;
  if (!ControlIsReady(this) || !Skinned()) {
    if ((M.Msg == classlib::CM_MOUSEENTER || M.Msg == classlib::CM_MOUSELEAVE) && M.LParam == 0 && !Destroying() &&
        !UnskinnedHover(M.Msg == classlib::CM_MOUSEENTER))
      return;
    Base::WndProc(M);
    return;
  }
  if (SkinnedMessage(M)) return;
  if (CommonWndProc(M, FCommonData.get())) return;
  const UINT msg = M.Msg;
  const WPARAM wp = M.WParam;
  const std::shared_ptr<bool> alive = alive_;
  Base::WndProc(M);
  if (*alive && !Destroying()) AfterInherited(TMessage{msg, wp, 0, 0});
}

template <class Base>
bool TacPushButton<Base>::SkinCommand(TMessage& M) {
  const bool own = M.LParam == reinterpret_cast<LPARAM>(FCommonData->GetSkinManager()) && M.LParam != 0;
  switch (CommandOf(M.WParam)) {
    case ACMD_NEWSKIN:
      if (!own) return false;
      RegionChanged = true;
      StopFade();
      CommonWndProc(M, FCommonData.get());
      return true;
    case ACMD_REMOVESKIN:
      if (!own) return false;
      if (!Destroying()) {
        StopFade();
        CommonWndProc(M, FCommonData.get());
        DeleteHeldRegion();
        RemoveWindowRegion();
        RepaintNow();
      }
      return true;
    case ACMD_REFRESH:
      if (!own) return false;
      StopFade();
      RemoveWindowRegion();
      CommonWndProc(M, FCommonData.get());
      RegionChanged = true;
      if (FCommonData->PrintDC == nullptr) RepaintNow();
      return true;
    case ACMD_STOPFADE: StopFade(); return true;
    case ACMD_PREPARECACHE:
      if (ControlIsReady(this) && Skinned()) PrepareCache();
      return false;
    case ACMD_FADEFRAME: DeleteHeldRegion(); return false;
    default: return AnswerControlQuery(M);
  }
}

template <class Base>
bool TacPushButton<Base>::SkinnedMessage(TMessage& M) {
  const bool shown = this->Visible() || Designing();
  switch (M.Msg) {
    case SM_ALPHACMD:
      switch (CommandOf(M.WParam)) {
        case ACMD_PARENTUPDATED:
          if (!FCommonData->Updating()) return false;
          FCommonData->SetUpdating(false);
          RepaintNow();
          return true;
        case ACMD_SETURGENT:
          if (FCommonData->UrgentPainting) PrepareCache();
          CommonWndProc(M, FCommonData.get());
          return true;
        default: return false;
      }
    case WM_MOVE:
      if (const TsGeneralData* g = detail::Section(FCommonData.get());
          g != nullptr && (g->Transparency > 0 || (g->HotTransparency > 0 && ControlIsActive(FCommonData.get())))) {
        FCommonData->BGChanged = true;
        RepaintNow();
      }
      return false;
    case WM_SIZE: RegionChanged = true; return false;
    case WM_SETFOCUS:
    case classlib::CM_ENTER: FocusGained(M); return !Designing() && this->Visible();
    case WM_KILLFOCUS:
    case classlib::CM_EXIT: FocusLost(M); return !Designing() && this->Visible();
    case WM_ENABLE: return true;
    case WM_PAINT:
      if (!this->Visible() && !Designing()) return false;
      if (this->Parent() == nullptr) return true;
      OurPaintHandler(reinterpret_cast<HDC>(M.WParam));
      return !Designing();
    case WM_ERASEBKGND:
      if (!shown) return false;
      if (M.WParam != 0 && FCommonData->CacheBmp() != nullptr && !FCommonData->BGChanged &&
          (FadeTimer == nullptr || !FadeTimer->Enabled())) {
        const TRect whole{0, 0, this->Width(), this->Height()};
        CopyWinControlCache(this, FCommonData.get(), whole, whole, reinterpret_cast<HDC>(M.WParam), false);
      }
      M.Result = 0;
      return true;
    case WM_WINDOWPOSCHANGING: RegionChanged = true; return false;
    case WM_WINDOWPOSCHANGED:
      RegionChanged = true;
      FCommonData->BGChanged = true;
      return false;
    case WM_PRINT:
      RegionChanged = true;
      FCommonData->SetUpdating(false);
      OurPaintHandler(reinterpret_cast<HDC>(M.WParam));
      return true;
    case classlib::CM_FOCUSCHANGED:
      // The class library hears the message once more after the common handling, with redrawing on,
      // and a hidden button hears it too, so that whether it takes Enter stays true while hidden.
      if (this->Visible()) {
        const bool wasDefault = IsFocused;
        if (FocusChanging) {
          Base::WndProc(M);
        } else {
          const detail::TRedrawOff off(this);
          Base::WndProc(M);
        }
        // The default look's change asked for its repaint while redrawing was off, which drops it;
        // the second hearing finds the look unchanged and asks for none.
        if (IsFocused != wasDefault) FCommonData->Invalidate();
      }
      return false;
    case classlib::CM_UIACTIVATE: FCommonData->SetUpdating(false); return false;
    case classlib::CM_DIALOGCHAR:
      // The space bar's character, handed round by the form: the native button pushed itself when
      // the key went down, and the pressed look follows.
      if (M.WParam == L' ' && this->Enabled() && this->Focused()) {
        StopFade();
        RegionChanged = true;
        FCommonData->BGChanged = true;
        HideGlow(FCommonData->GlowID);
        FCommonData->GlowID = -1;
        RepaintNow();
      }
      return false;
    case classlib::CM_MOUSEENTER:
    case classlib::CM_MOUSELEAVE:
      // A handler that freed the button ends the message here.
      return M.LParam == 0 && !MouseHover(M.Msg == classlib::CM_MOUSEENTER);
    default: return false;
  }
}

template <class Base>
bool TacPushButton<Base>::FireHover(bool Entered) {
  const classlib::TNotifyEvent& handler = Entered ? this->OnMouseEnter : this->OnMouseLeave;
  if (!handler) return true;
  const std::shared_ptr<bool> alive = alive_;
  const classlib::TNotifyEvent call = handler;
  call(this);
  return *alive;
}

template <class Base>
bool TacPushButton<Base>::UnskinnedHover(bool Entered) {
  FCommonData->FMouseAbove = Entered;
  // The plain face draws its hot look from FMouseAbove (the themed element's hot state), and the
  // system's button is no help: it marks itself for a repaint only when it hears the pointer itself
  // (with common controls v6, and a hover's delay after the pointer came), not when the class
  // library decides the pointer came or went. Without this repaint the old look stays until
  // something else paints the button.
  RepaintNow();
  return !this->Enabled() || Designing() || FireHover(Entered);
}

template <class Base>
bool TacPushButton<Base>::MouseHover(bool Entered) {
  if (!this->Enabled() || Designing()) return true;
  if (Entered && (FCommonData->FMouseAbove || MouseForbidden)) return true;
  if (!FireHover(Entered)) return false;
  FCommonData->FMouseAbove = Entered;
  FCommonData->BGChanged = false;
  const TacAnimatEvent event = Entered ? TacAnimatEvent::aeMouseEnter : TacAnimatEvent::aeMouseLeave;
  DoChangePaint(FadeTimer, FCommonData.get(), false, EventEnabled(event, FAnimatEvents, FCommonData->GetSkinManager()),
                TFadeDirection::fdUp);
  return true;
}

template <class Base>
void TacPushButton<Base>::FocusGained(TMessage& M) {
  if (Designing() || !this->Visible()) return;
  if (this->Enabled() && !Destroying() && !FocusChanging) {
    {
      // Restored on every exit: a handler of the focus gain (OnEnter) may throw.
      const detail::TRedrawOff off(this, &FocusChanging);
      Base::WndProc(M);
    }
    if (FadeTimer != nullptr)
      FadeTimer->Change();
    else
      FCommonData->Invalidate();
    return;
  }
  Base::WndProc(M);
}

template <class Base>
void TacPushButton<Base>::FocusLost(TMessage& M) {
  if (Designing() || !this->Visible()) return;
  if (this->Enabled() && !Destroying()) {
    StopFade();
    {
      const detail::TRedrawOff off(this);
      Base::WndProc(M);
    }
    if (Skinned()) {
      FCommonData->FFocused = false;
      if (kind_.NewRegionOnFocusLoss) RegionChanged = true;
      FCommonData->Invalidate();
      HideGlow(FCommonData->GlowID);
      FCommonData->GlowID = -1;
    }
    return;
  }
  Base::WndProc(M);
}

template <class Base>
void TacPushButton<Base>::AfterInherited(TMessage M) {
  const bool shown = this->Visible() || Designing();
  switch (M.Msg) {
    case WM_SETFONT:
      if (!shown) return;
      FCommonData->SetUpdating(false);
      FCommonData->Invalidate();
      return;
    case classlib::CM_CANCELMODE:
      HideGlow(FCommonData->GlowID);
      FCommonData->GlowID = -1;
      return;
    case classlib::CM_ENABLEDCHANGED:
      if (!shown) return;
      if (!this->Enabled()) StopFade();
      FCommonData->SetUpdating(false);
      FCommonData->Invalidate();
      return;
    case WM_KEYUP:
      // The native button releases itself on the space bar's release; the look follows at once.
      if (M.WParam != VK_SPACE || !this->Enabled()) return;
      RegionChanged = true;
      FCommonData->BGChanged = true;
      RepaintNow();
      return;
    default: return;
  }
}

// ---- mouse ----

template <class Base>
void TacPushButton<Base>::MouseDown(classlib::TMouseButton Button, classlib::TShiftState Shift, int X, int Y) {
  if (Skinned() && this->Enabled() && !Designing()) {
    FCommonData->SetUpdating(false);
    if (Button == classlib::mbLeft && !ShowHintStored) {
      // Switching hints off hides one that is showing.
      AppShowHint = classlib::Application->ShowHint();
      classlib::Application->SetShowHint(false);
      ShowHintStored = true;
    }
    FMouseClicked = true;
    if (Button == classlib::mbLeft && !FDown) {
      RegionChanged = true;
      // While the parent is busy rendering, the button's paints wait for its word that it is done;
      // a press that fades runs no paint that would ask it.
      FCommonData->SetUpdating(FCommonData->Updating());
      FCommonData->BGChanged = false;
      DoChangePaint(FadeTimer, FCommonData.get(), true,
                    EventEnabled(TacAnimatEvent::aeMouseDown, FAnimatEvents, FCommonData->GetSkinManager()),
                    TFadeDirection::fdUp);
    }
    if (ShowHintStored) {
      classlib::Application->SetShowHint(AppShowHint);
      ShowHintStored = false;
    }
  }
  Base::MouseDown(Button, Shift, X, Y);
}

template <class Base>
void TacPushButton<Base>::MouseUp(classlib::TMouseButton Button, classlib::TShiftState Shift, int X, int Y) {
  if (Destroying()) return;
  if (Skinned() && this->Enabled() && !Designing()) {
    if (Button == classlib::mbLeft && ShowHintStored) {
      classlib::Application->SetShowHint(AppShowHint);
      ShowHintStored = false;
    }
    if (!FMouseClicked) {
      if (!kind_.PassesStrayRelease) return;
      StopFade();
      Base::MouseUp(Button, Shift, X, Y);
      return;
    }
    FMouseClicked = false;
    if (Button == classlib::mbLeft) {
      if (FadeTimer != nullptr && FadeTimer->FadeLevel < FadeTimer->Iterations) {
        // A click quicker than the press fade still shows the pressed look for a moment.
        FadeTimer->SetEnabled(false);
        FCommonData->BGChanged = true;
        fGlobalFlag = true;
        {
          const classlib::TScopeExit cleared([]() noexcept { fGlobalFlag = false; });
          RedrawWindow(this->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        Sleep(30);
      }
      FCommonData->SetUpdating(false);
      RegionChanged = true;
      FCommonData->BGChanged = false;
      DoChangePaint(FadeTimer, FCommonData.get(), true,
                    EventEnabled(TacAnimatEvent::aeMouseUp, FAnimatEvents, FCommonData->GetSkinManager()),
                    TFadeDirection::fdUp);
    }
  }
  Base::MouseUp(Button, Shift, X, Y);
}

template <class Base>
void TacPushButton<Base>::PressCancelled() {
  Base::PressCancelled();
  FMouseClicked = false;
}

template <class Base>
void TacPushButton<Base>::DefaultHandler(TMessage& M) {
  const auto inherited = [&] { Base::DefaultHandler(M); };
  if (this->HandleAllocated() && Skinned() && detail::SystemHotMessage(this->FHandle, M, inherited)) return;
  inherited();
}

template class TacPushButton<classlib::TButton>;
template class TacPushButton<classlib::TBitBtn>;

}  // namespace skin
