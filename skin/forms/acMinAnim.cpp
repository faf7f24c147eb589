#include "skin/forms/acMinAnim.h"

#include "classlib/Forms.h"
#include "classlib/GdiObject.h"
#include "classlib/ScopeExit.h"
#include "skin/core/acntSystemWin32.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPreviewWin32.h"
#include "skin/forms/acBorderForm.h"
#include "skin/forms/acDwmWin32.h"
#include "skin/forms/acTaskbarButton.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/sAlphaGraph.h"

namespace skin {

using classlib::TBitmap;

namespace {

void SetExStyle(HWND Wnd, LONG_PTR Bits, bool On) {
  const LONG_PTR ex = GetWindowLongPtrW(Wnd, GWL_EXSTYLE);
  const LONG_PTR updated = On ? ex | Bits : ex & ~Bits;
  if (updated != ex) SetWindowLongPtrW(Wnd, GWL_EXSTYLE, updated);
}

// Layered and fully transparent: the cover shows the form meanwhile.
void HideBehindCover(HWND Wnd) {
  SetExStyle(Wnd, WS_EX_LAYERED, true);
  SetLayeredWindowAttributes(Wnd, 0, 0, LWA_ALPHA);
}

TRect WindowBounds(HWND Wnd) {
  RECT r{};
  GetWindowRect(Wnd, &r);
  return {r.left, r.top, r.right, r.bottom};
}

std::unique_ptr<TBitmap> Bitmap32(int Width, int Height) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetPixelFormat(classlib::pf32bit);
  bmp->SetSize(Width, Height);
  return bmp;
}

void Clear(TBitmap& Bmp) {
  PatBlt(Bmp.Canvas()->Handle(), 0, 0, Bmp.Width(), Bmp.Height(), BLACKNESS);
  GdiFlush();
  FillAlphaRect(Bmp.Image32View(), TRect{0, 0, Bmp.Width(), Bmp.Height()}, 0, false);
}

// The form as it stands on the screen, opaque: for a form not rendered through its cache yet.
std::unique_ptr<TBitmap> WindowSnapshot(HWND Wnd) {
  const TRect r = WindowBounds(Wnd);
  auto image = Bitmap32(r.Right - r.Left, r.Bottom - r.Top);
  {
    const classlib::WindowDC dc(Wnd);
    BitBlt(image->Canvas()->Handle(), 0, 0, image->Width(), image->Height(), dc.get(), 0, 0, SRCCOPY);
  }
  GdiFlush();
  FillAlphaRect(image->Image32View(), TRect{0, 0, image->Width(), image->Height()}, 255, false);
  return image;
}

// The window that holds the program's taskbar entry for Form.
HWND TaskbarWindowOf(classlib::TCustomForm* Form) {
  classlib::TApplication* app = classlib::Application;
  if (app == nullptr || app->MainFormOnTaskBar() || app->MainForm() != Form) return Form->Handle();
  return app->Handle();
}

// The window of the program's one button on the taskbar, whichever form minimises: a secondary
// form has none of its own.
HWND ProgramTaskbarWindow(classlib::TCustomForm* Form) {
  classlib::TApplication* app = classlib::Application;
  if (app == nullptr) return Form->Handle();
  classlib::TCustomForm* main = app->MainForm();
  if (app->MainFormOnTaskBar() && main != nullptr && main->HandleAllocated()) return main->Handle();
  return app->Handle();
}

// Takes the topmost state from Wnd. A window keeps it while it has an owner however it is asked
// (so Wine does): it is asked without its owner for the moment.
void DropTopmost(HWND Wnd) {
  if (Wnd == nullptr || (GetWindowLongPtrW(Wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0) return;
  const LONG_PTR owner = SetWindowLongPtrW(Wnd, GWLP_HWNDPARENT, 0);
  SetWindowPos(Wnd, HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  SetWindowLongPtrW(Wnd, GWLP_HWNDPARENT, owner);
}

int MinimizingTime(const TsSkinProvider* SP) { return SP->SkinManager()->AnimEffects().Minimizing().Time(); }

}  // namespace

TacMinTimer::TacMinTimer(TsSkinProvider* SP) : TacThreadedTimer(nullptr, true), sp(SP) {
  SavedImage = std::make_unique<TBitmap>();
  InitData();
}

TacMinTimer::~TacMinTimer() {
  // The worker stops before the pictures it would draw go.
  KillTimer();
  // Stopped half-way, the form must not stay transparent, nor its border window held.
  if (sp != nullptr && (sp->FormState() & (kFormMinimizing | kFormRestoring)) != 0 && IsWindow(FormHandle)) {
    RestoreFormOpacity(sp->Form);
    sp->SetFormState(kFormMinimizing | kFormRestoring, false);
    sp->fAnimating = false;
    if (TacBorderForm* border = BorderForm(); border != nullptr) {
      border->ExBorderShowing = false;
      DropTopmost(border->Handle());
    }
  }
}

TacBorderForm* TacMinTimer::BorderForm() const { return sp != nullptr ? sp->BorderForm.get() : nullptr; }

HWND TacMinTimer::AnimWnd() const {
  if (UsesBorderWindow) {
    const TacBorderForm* border = BorderForm();
    return border != nullptr ? border->Handle() : nullptr;
  }
  return AnimForm && AnimForm->HandleAllocated() ? AnimForm->Handle() : nullptr;
}

void TacMinTimer::InitData() {
  SetInterval(acMinStepInterval);
  if (sp == nullptr || sp->Form == nullptr || !sp->Form->HandleAllocated()) return;
  const TacBorderForm* border = BorderForm();
  Motion.SetTiming(MinimizingTime(sp), FormAlpha(sp->Form));
  AlphaOrigin = Motion.AlphaFrom;
  if (first_) {
    FormHandle = sp->Form->Handle();
    Motion.CurrentAlpha = Motion.AlphaFrom;
    first_ = false;
  }
  if (Minimized && !IsIconic(FormHandle) && (sp->FormState() & kFormRestoring) == 0) {
    // Restored without this animation (by the program or the system): it starts afresh.
    Minimized = false;
    Motion.CurrentAlpha = Motion.AlphaFrom;
  }
  if (Motion.CurrentAlpha == 0 && Minimized) {
    Motion.SetCurrent(Motion.RectTo);
  } else if (Motion.CurrentAlpha >= Motion.AlphaFrom) {
    // With extended borders the form at rest is all the border window shows: frame, shadow and all.
    Motion.SetFrom(WindowBounds(border != nullptr && border->HasWindow() ? border->Handle() : FormHandle));
    UpdateDstRect();
    Motion.SetCurrent(Motion.RectFrom);
  }
  const int w = Motion.RectFrom.Right - Motion.RectFrom.Left, h = Motion.RectFrom.Bottom - Motion.RectFrom.Top;
  if (!AlphaBmp)
    AlphaBmp = Bitmap32(w, h);
  else
    AlphaBmp->SetSize(w, h);
  AnimForm.reset();
  UsesBorderWindow = border != nullptr && border->HasWindow();
  if (UsesBorderWindow) return;
  AnimForm = MakeCoverForm(FormHandle);
  SetWindowRgn(AnimForm->Handle(), nullptr, FALSE);
}

TRect TacMinTimer::GetRectTo() {
  const HWND tray = ShellTrayWnd();
  if (tray == nullptr) return {};
  if (!AeroIsEnabled() && sp != nullptr) {
    const TRect button = TaskbarButtonRect(tray, ProgramTaskbarWindow(sp->Form));
    if (button.Left != button.Right) return button;
  }
  const TRect bar = WindowBounds(tray);
  TBPosition = TaskbarSide(bar);
  return TaskbarEdgeTarget(bar, Motion.XFrom, Motion.YFrom);
}

void TacMinTimer::UpdateDstRect() { Motion.SetTo(GetRectTo()); }

void TacMinTimer::TimeHandler() {
  if (InHandler) return;
  InHandler = true;
  const classlib::TScopeExit done([this] { InHandler = false; });
  if (sp != nullptr) {
    if ((sp->FormState() & kFormMinimizing) != 0)
      Minimized = false;
    else if ((sp->FormState() & kFormRestoring) != 0)
      Minimized = true;
  }
  if (AnimWnd() == nullptr || sp == nullptr) {
    Abandon();
    return;
  }
  if (TacBorderForm* border = BorderForm(); border != nullptr) border->ExBorderShowing = true;
  if (Minimized) {
    if (Motion.StepRestore()) {
      EndRestore();
      return;
    }
  } else if (Motion.StepMinimise()) {
    EndMinimise();
    return;
  }
  DrawFrame();
}

void TacMinTimer::DrawFrame() {
  if (!AlphaBmp || AlphaBmp->Empty() || SavedImage->Empty()) return;
  Clear(*AlphaBmp);
  const int w = Motion.FrameWidth(), h = Motion.FrameHeight();
  const int bw = AlphaBmp->Width(), bh = AlphaBmp->Height();
  const HDC dst = AlphaBmp->Canvas()->Handle();
  SetStretchBltMode(dst, COLORONCOLOR);
  StretchBlt(dst, (bw - w) / 2, (bh - h) / 2, w, h, SavedImage->Canvas()->Handle(), 0, 0, SavedImage->Width(),
             SavedImage->Height(), SRCCOPY);
  GdiFlush();
  const POINT pos{Motion.FrameCentreX() - bw / 2, Motion.FrameCentreY() - bh / 2};
  const HWND anim = AnimWnd();
  SetFormBlendValue(anim, AlphaBmp.get(), Motion.CurrentAlpha, &pos);
  const HWND tray = ShellTrayWnd();
  // A topmost cover would stay above the taskbar: it goes just behind it.
  if (tray != nullptr) SetWindowPos(anim, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(anim, tray != nullptr ? tray : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
}

void TacMinTimer::EndMinimise() {
  SetEnabled(false);
  sp->SetHotHT(0, true);
  sp->SetFormState(kFormMinimizing, false);
  RestoreFormOpacity(sp->Form);
  TacBorderForm* border = BorderForm();
  // The border window goes until the restore makes a new one; the cover waits hidden.
  if (UsesBorderWindow && border != nullptr) {
    border->FreeWindow();
    // The program's taskbar button belongs to the main form: the main form is the program's active
    // window again once the border window has gone.
    classlib::TApplication* app = classlib::TApplication::Existing();
    if (app != nullptr && app->MainFormOnTaskBar() && app->MainForm() != nullptr && app->MainForm()->HandleAllocated())
      SetActiveWindow(app->MainForm()->Handle());
  }
  if (border != nullptr) border->ExBorderShowing = false;
  if (!UsesBorderWindow) ShowWindow(AnimWnd(), SW_HIDE);
  Minimized = true;
}

void TacMinTimer::EndRestore() {
  SetEnabled(false);
  const HWND anim = AnimWnd();
  TacBorderForm* border = BorderForm();
  if (!SavedImage->Empty()) {
    const POINT pos{Motion.RectFrom.Left, Motion.RectFrom.Top};
    SetFormBlendValue(anim, SavedImage.get(), AlphaOrigin, &pos);
  }
  {
    const bool saved = acGetAnimation();
    if (saved) acSetAnimation(false);
    const classlib::TScopeExit back([saved] {
      if (saved) acSetAnimation(true);
    });
    ShowWindow(FormHandle, IsZoomed(FormHandle) ? SW_SHOWMAXIMIZED : SW_SHOWNOACTIVATE);
  }
  // A border window made topmost for the animation stays so no longer.
  if (UsesBorderWindow) DropTopmost(anim);
  SetWindowPos(anim, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE);
  RestoreFormOpacity(sp->Form);
  sp->fAnimating = false;
  sp->SetFormState(kFormRestoring, false);
  if (border != nullptr) border->ExBorderShowing = false;
  // Under composition the picture at hand may have been rendered while the form was down (for a live
  // preview or an iconic frame): a form with a menu line gets a new one with its menu as it is now.
  if (border == nullptr && sp->Form->Menu() != nullptr && AeroIsEnabled()) sp->SkinData()->BGChanged = true;
  RedrawWindow(FormHandle, nullptr, nullptr,
               RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  Minimized = false;
  // The border window goes back to work behind the form, with its hole; a cover goes.
  if (border != nullptr) border->UpdateExBordersPos(true, 255);
  if (!UsesBorderWindow) {
    SetWindowPos(anim, FormHandle, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE);
    AnimForm.reset();
  }
  if (IsWindowVisible(FormHandle) && IsWindowEnabled(FormHandle)) SetFocus(FormHandle);
  if (classlib::TApplication::Existing() != nullptr && classlib::Application->OnRestore)
    classlib::Application->OnRestore(classlib::Application.operator->());
}

void TacMinTimer::Abandon() {
  SetEnabled(false);
  if (sp == nullptr || FormHandle == nullptr) return;
  if (IsWindow(FormHandle)) RestoreFormOpacity(sp->Form);
  sp->SetFormState(kFormMinimizing | kFormRestoring, false);
  sp->fAnimating = false;
  Minimized = IsIconic(FormHandle) != 0;
  if (TacBorderForm* border = BorderForm(); border != nullptr) {
    border->ExBorderShowing = false;
    DropTopmost(border->Handle());
    // A form shown without the animation gets its frame back.
    if (!Minimized) border->UpdateExBordersPos(true, 255);
  }
  if (IsWindowVisible(FormHandle))
    RedrawWindow(FormHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

void StartMinimizing(TsSkinProvider* SP) {
  if (SP == nullptr || SP->Form == nullptr || !SP->Form->HandleAllocated()) return;
  const HWND h = SP->Form->Handle();
  if (SP->SkinManager() != nullptr && SP->SkinManager()->AnimEffects().Minimizing().Active()) {
    SP->KillAnimations();
    if ((SP->FormState() & kFormMinimizing) == 0) {
      SP->SetFormState(kFormMinimizing, true);
      SP->fAnimating = true;
      TacBorderForm* border = SP->BorderForm.get();
      // The border window stands where the form is and shows its whole picture (an animation
      // holding it already leaves it as it is): the animation starts from there.
      if (border != nullptr) border->UpdateExBordersPos(false, 255);
      auto* timer = dynamic_cast<TacMinTimer*>(SP->FormTimer.get());
      if (timer == nullptr) {
        SP->FormTimer.reset();
        timer = new TacMinTimer(SP);
        SP->FormTimer.reset(timer);
      } else if ((SP->FormState() & kFormRestoring) == 0) {
        timer->InitData();
      }
      SP->SetFormState(kFormRestoring, false);
      if (timer->Motion.CurrentAlpha >= timer->Motion.AlphaFrom) {
        // The form's picture with its controls drawn in, also with extended borders: the cache
        // alone holds frame and background only, and the form would shrink emptied of its
        // controls. The shadow keeps its alpha in it all the same.
        std::unique_ptr<TBitmap> image = GetFormImage(SP, false);
        if (timer->UsesBorderWindow && border != nullptr) {
          const HWND w = border->Handle();
          // No blur stays behind a window that goes (a switch that does nothing without composition).
          DwmEnableBlurBehind(w, false, nullptr);
          timer->SavedImage = image != nullptr ? std::move(image) : std::make_unique<TBitmap>();
          // The window shows the frames now, above everything and whole, no longer the form's frame.
          border->ExBorderShowing = true;
          SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE);
          SetWindowRgn(w, nullptr, TRUE);
        } else {
          // A form not rendered through its cache yet shows as it stands on the screen.
          const TRect& from = timer->Motion.RectFrom;
          const bool fits =
              image != nullptr && image->Width() == from.Right - from.Left && image->Height() == from.Bottom - from.Top;
          timer->SavedImage = fits ? std::move(image) : WindowSnapshot(h);
        }
      }
      HideBehindCover(h);
      timer->SetEnabled(true);
    }
  }
  const HWND taskbarWnd = TaskbarWindowOf(SP->Form);
  UpdatePreview(taskbarWnd, true);
  DwmInvalidateIconicBitmaps(taskbarWnd);
}

bool StartRestoring(TsSkinProvider* SP) {
  if (SP == nullptr || SP->SkinManager() == nullptr) return false;
  auto* timer = dynamic_cast<TacMinTimer*>(SP->FormTimer.get());
  if (timer == nullptr || !SP->SkinManager()->AnimEffects().Minimizing().Active() ||
      (SP->FormState() & kFormRestoring) != 0)
    return false;
  // Without a window to show the frames (or a picture for them) the form restores plainly.
  TacBorderForm* border = timer->UsesBorderWindow ? SP->BorderForm.get() : nullptr;
  if (timer->SavedImage->Empty() || (timer->UsesBorderWindow ? border == nullptr : timer->AnimWnd() == nullptr))
    return false;
  SP->SetFormState(kFormMinimizing, false);
  SP->SetFormState(kFormRestoring, true);
  SP->fAnimating = true;
  if (border != nullptr) {
    border->ExBorderShowing = true;
    // The minimise freed the border window: a new one shows the frames, from nothing visible.
    if (!border->HasWindow()) {
      border->CreateWindowIfMissing();
      if (const HWND w = border->Handle(); w != nullptr && timer->AlphaBmp)
        SetFormBlendValue(w, timer->AlphaBmp.get(), 0);
    }
    if (const HWND w = border->Handle(); w != nullptr)
      SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    HideBehindCover(SP->Form->Handle());
    timer->SetEnabled(true);
    // The frame the border window takes back at the end, painted as the active form's.
    SP->FormActive = true;
    SP->SkinData()->BGChanged = true;
    SP->PaintAll();
    if (const HWND w = border->Handle(); w != nullptr) SetWindowRgn(w, nullptr, TRUE);
  } else {
    if (SP->BorderForm != nullptr) SP->BorderForm->ExBorderShowing = true;
    HideBehindCover(SP->Form->Handle());
    timer->SetEnabled(true);
  }
  UpdatePreview(TaskbarWindowOf(SP->Form), false);
  return true;
}

}  // namespace skin
