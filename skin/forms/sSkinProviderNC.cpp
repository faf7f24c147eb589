// The skinned form's frame on screen: the non-client paint from the provider's cache, the client
// background, printing, activation, hit-testing and the title buttons under the mouse.
#include <windows.h>

#include <algorithm>

#include "classlib/FreeWatch.h"
#include "classlib/GdiObject.h"
#include "classlib/ScopeExit.h"
#include "skin/core/acntMessagesWin32.h"
#include "skin/core/sCommonDataDetail.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acAnimForms.h"
#include "skin/forms/acDwmWin32.h"
#include "skin/forms/acMoveAnim.h"
#include "skin/forms/sMDIForm.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sSystemMenu.h"
#include "skin/windows/acWndRoutines.h"

namespace skin {

using classlib::TBitmap;
using classlib::TMessage;

namespace {

// The signed screen position packed into a mouse message's LParam.

constexpr std::uint16_t kUpdateBlocked = 0x0400;

bool Contains(const TRect& R, TPoint P) { return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom; }

bool IsButtonCode(int HT) {
  return HT == HTMINBUTTON || HT == HTMAXBUTTON || HT == HTCLOSE || HT == HTHELP || (HT >= 101 && HT <= 103);
}

// Form is an MDI child hidden under a maximised sibling: the sibling covers the whole client, so
// whatever the child painted would be lost or show through the sibling.
bool UnderMaximisedSibling(classlib::TCustomForm* Form) {
  if (Form->FormStyle() != classlib::fsMDIChild || !Form->HandleAllocated()) return false;
  const HWND maximised = MaximisedActiveMDIChild(GetParent(Form->Handle()));
  return maximised != nullptr && maximised != Form->Handle();
}

// The active child of an MDI parent form is maximised.
bool ActiveChildMaximised(classlib::TCustomForm* Form) {
  return Form->FormStyle() == classlib::fsMDIForm && MaximisedActiveMDIChild(Form->ClientHandle()) != nullptr;
}

// A form inside another control: some control of its parent chain is being updated.
bool ParentChainUpdating(classlib::TCustomForm* Form) {
  return Form->Parent() != nullptr && GetBoolMsg(Form->Parent(), ACMD_ISBUSY);
}

}  // namespace

// ---- painting ----

void TsSkinProvider::WMNCPaint(TMessage& Message) {
  if (SystemMenu == nullptr) PrepareForm();
  if (FDrawNonClientArea &&
      ((FCommonData->CtrlSkinState & (kInUpdate | kUpdateBlocked)) != 0 || (FFormState & kFormCapturing) != 0))
    return;
  if (RTInit) {
    RTInit = false;
    LoadInit();
  }
  if (!ListSW && FDrawNonClientArea) AttachFormScrollHandler(this);
  if (Form->Parent() != nullptr) {
    // A form inside another control waits while its parent chain is updated: the parent's own
    // paint brings it along.
    FCommonData->SetUpdating(ParentChainUpdating(Form));
    if (FCommonData->UpdatingFlag()) return;
  }
  // A child's frame during its animation is the system's to draw: the animation shows its own picture.
  if (!FDrawNonClientArea || (InAnimationProcess && Form->FormStyle() == classlib::fsMDIChild)) {
    OldWndProc(Message);
    return;
  }
  const HWND h = Form->Handle();
  // The frame is drawn with its menu line: not before the menu bar is on the window. Only the
  // drawing waits for it; the form's start above (its controls' skins, its scroll bars) does not
  // depend on the menu, which a form may attach long after its first frame paint.
  if (MenuLineAllowed() && GetMenu(h) == nullptr) return;
  if (IsIconic(h)) FCommonData->BGChanged = true;
  if (fAnimating || !Form->Showing() || Loading() || Form->ControlState.Contains(classlib::csDestroyingHandle) ||
      SystemMenu == nullptr)
    return;
  AdapterCreate();
  if (FCommonData->CacheBmp() == nullptr || FCommonData->CacheBmp()->Width() == 0)
    InitExBorders(SkinManager()->ExtendedBorders());
  AC_WMNCPaint();
  Message.Result = 0;
}

void TsSkinProvider::AC_WMNCPaint() {
  // A child made over a maximised sibling shows no frame before it is maximised itself.
  if (bMaximizeNewChild || !FDrawNonClientArea) return;
  const HWND h = Form->Handle();
  // A composed desktop shows windows dragged whole; the outline would only flicker over them.
  if (FResizeMode == rmBorder && AeroIsEnabled()) FResizeMode = rmStandard;
  if (UnderMaximisedSibling(Form)) return;
  if (!MenusInitialized) MenusInitialized = UpdateMenu();
  if (!RgnChanging && RgnChanged) {
    if (HaveBorder(this) || IsSizeable(h) || IsIconic(h)) {
      if (IsIconic(h) && (GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0) return;
      if (BorderForm == nullptr) FillArOR(this);
      RgnChanged = false;
      if (Form->FormState().Contains(classlib::fsShowing) && Form->Position() != classlib::poDefault &&
          Form->Position() != classlib::poDefaultPosOnly && !IsZoomed(h)) {
        // Shown for the first time: the region goes in without a second paint.
        UpdateRgn(this, false);
      } else if (UpdateRgn(this, !InAnimationProcess)) {
        // The repaint that the new region brings paints the frame.
        return;
      }
    } else {
      SetWindowRgn(h, nullptr, TRUE);
    }
  }
  FCommonData->SetUpdating(false);
  if (FCommonData->CacheBmp() == nullptr || FCommonData->CacheBmp()->Width() == 0) FCommonData->BGChanged = true;
  const classlib::WindowDC dc(h, true);
  if (dc.get() == nullptr) return;
  const classlib::TScopeExit regionDone([&] { RgnChanging = false; });
  if (BorderForm != nullptr)
    PaintInsideExBorders(dc.get());
  else if (!HaveBorder(this) && IsSizeable(h) && !IsIconic(h))
    PaintFrameStrips(dc.get(), BorderWidth(true) + 3);
  else
    PaintCaption(dc.get());
}

void TsSkinProvider::PaintInsideExBorders(HDC DC) {
  const HWND h = Form->Handle();
  if (FCommonData->BGChanged) PaintAll();
  TBitmap* cache = FCommonData->CacheBmp();
  if (cache == nullptr || cache->Width() == 0) return;
  // The frame, title and shadow are the border window's; the form's own window shows only its
  // menu line (and the inner border) between its system frame and its client area.
  const int w = SysBorderWidth(h, BorderForm.get(), false);
  const int y0 = CaptionHeight(false) + w - (FSysExHeight ? 4 : 0);
  const TRect shadow = ShadowSize();
  const int b = Form->BorderWidth();
  const int lines = MenuLineAllowed() ? MenuHeight() * GetLinesCount() + 1 : 0;
  const HDC src = cache->Canvas()->Handle();
  if (lines + b > 0)
    BitBlt(DC, w, y0, cache->Width() - shadow.Left - shadow.Right, lines + b, src,
           SysBorderWidth(h, BorderForm.get(), true) + shadow.Left, OffsetY() - lines - b, SRCCOPY);
  if (b > 0) {
    const int y1 = y0 + lines + b, ww = GetWindowWidth(h), wh = GetWindowHeight(h);
    const int bw = BorderWidth(true);
    BitBlt(DC, w, y1, b, wh - w, src, OffsetX() - b, OffsetY(), SRCCOPY);
    BitBlt(DC, b + w, wh - b - w, ww - 2 * b - w, b, src, bw + shadow.Left, cache->Height() - bw - shadow.Bottom,
           SRCCOPY);
    BitBlt(DC, ww - b - w, y1, b, cache->Height() - w, src, cache->Width() - bw - shadow.Right, OffsetY(), SRCCOPY);
  }
  if (!IsWindowVisible(BorderForm->Handle())) BorderForm->UpdateExBordersPos(true, 255);
}

void TsSkinProvider::PaintFrameStrips(HDC DC, int M) {
  if (FCommonData->BGChanged) PaintAll();
  TBitmap* cache = FCommonData->CacheBmp();
  if (cache == nullptr || cache->Width() == 0) return;
  const HDC src = cache->Canvas()->Handle();
  const int w = Form->Width(), hgt = Form->Height(), cw = cache->Width(), ch = cache->Height();
  BitBlt(DC, 0, 0, w, M, src, 0, 0, SRCCOPY);
  BitBlt(DC, 0, M, M, ch, src, 0, M, SRCCOPY);
  BitBlt(DC, M, hgt - M, w - M, M, src, M, hgt - M, SRCCOPY);
  BitBlt(DC, cw - M, M, M, ch, src, cw - M, M, SRCCOPY);
}

void TsSkinProvider::WMEraseBkgnd(TMessage& Message) {
  if (!Form->Showing()) {
    OldWndProc(Message);
    return;
  }
  if ((FCommonData->CtrlSkinState & kInUpdate) != 0 || FCommonData->Updating()) {
    Message.Result = 0;
    return;
  }
  const HWND h = Form->Handle();
  const HDC dc = reinterpret_cast<HDC>(Message.WParam);
  Message.Result = 1;
  if (!Form->ControlState.Contains(classlib::csPaintCopy) && Message.WParam != static_cast<WPARAM>(Message.LParam)) {
    // Under a maximised child the parent's picture is not what its client shows.
    if (IsCached(FCommonData.get()) && !ActiveChildMaximised(Form)) {
      TBitmap* cache = FCommonData->CacheBmp();
      if (!FCommonData->Updating() && cache != nullptr && cache->Width() > 0 && !FCommonData->BGChanged &&
          dc != nullptr) {
        const int cw = GetClientWidth(h), ch = GetClientHeight(h);
        CopyWinControlCache(Form, FCommonData.get(), TRect{OffsetX(), OffsetY(), OffsetX() + cw, OffsetY() + ch},
                            TRect{0, 0, cw, ch}, dc, false);
      }
      SetParentUpdated(Form);
      return;
    }
    CutMDIChildCache();
    AC_WMEraseBkGnd(dc);
    ErasedInPaint = true;
    if (bMaximizeNewChild) {
      // A child that opens maximised has its first paint: from now on it is the one the parent shows.
      bMaximizeNewChild = false;
      if (Form->FormStyle() == classlib::fsMDIChild) ActiveChildProvider = this;
    }
    return;
  }
  if (dc == nullptr || FCommonData->BGChanged) return;
  if (IsCached(FCommonData.get())) {
    TBitmap* cache = FCommonData->CacheBmp();
    if (cache != nullptr && cache->Width() > 0)
      BitBlt(dc, 0, 0, Form->Width(), Form->Height(), cache->Canvas()->Handle(), OffsetX(), OffsetY(), SRCCOPY);
  } else {
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetBGColor(FCommonData.get(), FormActive ? 1 : 0, h)));
    const RECT r{0, 0, Form->Width(), Form->Height()};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  }
}

void TsSkinProvider::CutMDIChildCache() {
  TBitmap* cache = FCommonData->CacheBmp();
  if (Form->FormStyle() != classlib::fsMDIChild || cache == nullptr || cache->Width() == 0) return;
  const HWND h = Form->Handle();
  const HWND mdiClient = GetParent(h);
  RECT area{}, client{};
  if (mdiClient == nullptr || !GetClientRect(mdiClient, &area) || !GetClientRect(h, &client)) return;
  MapWindowPoints(h, mdiClient, reinterpret_cast<POINT*>(&client), 2);
  const auto inside = [&](LONG x, LONG y) { return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom; };
  if (!inside(client.left, client.top) || !inside(client.right, client.bottom)) return;
  const int header = SysBorderHeight(h, BorderForm.get(), true) + CaptionHeight(true) + GetLinesCount() * MenuHeight() + 1;
  cache->SetSize(cache->Width(), std::min(cache->Height(), header));
  FCommonData->BGChanged = true;
}

void TsSkinProvider::AC_WMEraseBkGnd(HDC DC) {
  const HWND h = Form->Handle();
  HDC own = nullptr;
  if (InAero && DC != nullptr) {
    // A composed window's erase may come with a DC that reaches nothing on the screen.
    RECT clip{};
    if (GetClipBox(DC, &clip) == NULLREGION || clip.right == clip.left || clip.bottom == clip.top) DC = nullptr;
  }
  if (DC == nullptr || (FCommonData->PrintDC != nullptr && FCommonData->PrintDC != DC)) DC = own = GetDC(h);
  const classlib::TScopeExit release([&] {
    if (own != nullptr) ReleaseDC(h, own);
  });
  FCommonData->SetUpdating(false);
  if (fAnimating || detail::HasState(Form, classlib::csDestroying) || DC == nullptr) return;
  if (UnderMaximisedSibling(Form) && !bMaximizeNewChild) return;
  const int saved = SaveDC(DC);
  const classlib::TScopeExit restore([&] { RestoreDC(DC, saved); });
  PaintForm(DC);
  if (IsGripVisible(this)) {
    OffsetWindowOrgEx(DC, OffsetX(), OffsetY(), nullptr);
    PaintGrip(DC);
  }
}

void TsSkinProvider::WMPaint(TMessage& Message) {
  if (Form->ControlState.Contains(classlib::csPaintCopy)) return;
  const HWND h = Form->Handle();
  // A border window not yet made or hidden meanwhile is put around the form again; a hidden one is
  // shown only with its picture pushed again, a new one takes its first picture anyway.
  if (BorderForm != nullptr && !InAnimation(this)) {
    const HWND border = BorderForm->Handle();
    if (border == nullptr || !IsWindowVisible(border)) BorderForm->UpdateExBordersPos(border != nullptr, 255);
  }
  if (!Form->Showing()) {
    OldWndProc(Message);
    return;
  }
  if (IsCached(FCommonData.get())) {
    OurPaintHandler(Message);
    // A child made over a maximised sibling has painted: it opens maximised now and takes restore
    // commands again (the uncached erase does the same).
    if (bMaximizeNewChild) {
      bMaximizeNewChild = false;
      if (Form->FormStyle() == classlib::fsMDIChild) SendMessageW(h, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    }
    if (Form->FormStyle() == classlib::fsMDIForm) {
      // The MDI client covers the rest of the client area; the windowless controls beside it go
      // to the DC the paint came with.
      const TacGivenOrOwnDC dc(h, reinterpret_cast<HDC>(Message.WParam));
      if (dc.get() != nullptr) PaintControls(dc.get(), Form, true, TPoint{});
    }
  } else {
    if (!detail::HasState(this, classlib::csDestroying) && FCommonData->BGChanged) InvalidateRect(h, nullptr, TRUE);
    PAINTSTRUCT ps;
    ErasedInPaint = false;
    const HDC dc = BeginPaint(h, &ps);
    const classlib::TScopeExit painted([&]() noexcept { EndPaint(h, &ps); });
    // Redraw switched off and on (as activation does) validates the window and drops the erase a
    // show had asked for; what is then invalidated again arrives here without one.
    if (!ErasedInPaint && dc != nullptr && !fAnimating && !InAnimationProcess &&
        !detail::HasState(Form, classlib::csDestroying)) {
      const classlib::SavedDC saved(dc);
      PaintForm(dc);
    }
  }
  Message.Result = 0;
  // The form's own painting goes over the skinned client area, cached or not (the class library's
  // paint, which would raise it, never runs here), into the DC the message brings when it has one.
  if (!fAnimating && !InAnimation(this) && !detail::HasState(Form, classlib::csDestroying) &&
      !UnderMaximisedSibling(Form)) {
    const TacGivenOrOwnDC dc(h, reinterpret_cast<HDC>(Message.WParam));
    RunOnPaint(dc.get());
  }
  ReleaseWaitingMDIParent();
}

void TsSkinProvider::OurPaintHandler(TMessage& Message) {
  const HWND h = Form->Handle();
  PAINTSTRUCT ps{};
  if (fAnimating || (InAnimationProcess && Message.WParam == 0) || detail::HasState(Form, classlib::csDestroying)) {
    BeginPaint(h, &ps);
    EndPaint(h, &ps);
    return;
  }
  const bool ownPaint = !InAnimationProcess;
  HDC dc = ownPaint ? BeginPaint(h, &ps) : reinterpret_cast<HDC>(Message.WParam);
  const classlib::TScopeExit end([&] {
    if (ownPaint) EndPaint(h, &ps);
  });
  if (dc == nullptr) return;
  const int saved = SaveDC(dc);
  const classlib::TScopeExit restore([&] { RestoreDC(dc, saved); });
  FCommonData->SetUpdating(ParentChainUpdating(Form));
  if (UnderMaximisedSibling(Form) && !bMaximizeNewChild) return;
  PaintForm(dc);
}

void TsSkinProvider::WMPrint(TMessage& Message) {
  if (Loading() || Form->FormState().Contains(classlib::fsCreating) || detail::HasState(Form, classlib::csDestroying))
    return;
  const HWND h = Form->Handle();
  const HDC dc = reinterpret_cast<HDC>(Message.WParam);
  if (dc == nullptr) return;
  InitDwm(h, true, false);
  if (UnderMaximisedSibling(Form)) return;
  if (!MenusInitialized) MenusInitialized = UpdateMenu();
  FCommonData->PrintDC = dc;
  FCommonData->SetUpdating(false);
  const int saved = SaveDC(dc);
  const classlib::TScopeExit restore([&] {
    RestoreDC(dc, saved);
    FCommonData->PrintDC = nullptr;
  });
  if (BorderForm != nullptr) {
    // The picture of the border window: the whole cache, frame and shadow, with the client area
    // painted at its place inside it.
    if (FCommonData->BGChanged) PaintAll();
    TBitmap* cache = FCommonData->CacheBmp();
    if (cache != nullptr && cache->Width() > 0)
      BitBlt(dc, 0, 0, cache->Width(), cache->Height(), cache->Canvas()->Handle(), 0, 0, SRCCOPY);
  } else if (FDrawNonClientArea) {
    // The printed strips take the form's inner border along with the frame.
    if (!HaveBorder(this) && IsSizeable(h))
      PaintFrameStrips(dc, Form->BorderWidth() + 3);
    else
      PaintCaption(dc);
  }
  OffsetViewportOrgEx(dc, OffsetX(), OffsetY(), nullptr);
  IntersectClipRect(dc, 0, 0, GetClientWidth(h), GetClientHeight(h));
  PaintForm(dc);
  // The children live in the MDI client, which lies at the client area's origin.
  if (Form->FormStyle() == classlib::fsMDIForm && Form->ClientHandle() != nullptr)
    SendMessageW(Form->ClientHandle(), WM_PRINT, Message.WParam, Message.LParam);
  // A printed form (a thumbnail, an animation's frame) shows the form's own painting too.
  FCommonData->PrintDC = nullptr;
  RunOnPaint(dc);
}

// ---- activation ----

bool TsSkinProvider::MinimisedMainFormOnTaskbar() const {
  classlib::TApplication* app = classlib::TApplication::Existing();
  if (app == nullptr || !app->MainFormOnTaskBar()) return false;
  classlib::TCustomForm* main = app->MainForm();
  return main != nullptr && main != Form && main->HandleAllocated() && IsIconic(main->Handle());
}

void TsSkinProvider::ShowMenuLineInBorderWindow() {
  TBitmap* cache = FCommonData->CacheBmp();
  if (cache == nullptr || cache->Width() == 0) return;
  // The system redraws the menu bar of a composed window as it activates it; the border window's
  // picture, menu line included, goes over it.
  BorderForm->CreateWindowIfMissing();
  const HWND border = BorderForm->Handle();
  if (border == nullptr) return;
  BorderForm->MakeRgn(0, 0);
  SetFormBlendValue(border, cache, FormAlpha(Form));
  BorderForm->ShowInPlace(false);
}

void TsSkinProvider::WMNCActivate(TMessage& Message) {
  if (detail::HasState(this, classlib::csDestroying) || !FDrawNonClientArea || !Form->HandleAllocated()) {
    OldWndProc(Message);
    return;
  }
  if (SystemMenu == nullptr) PrepareForm();
  FFormState |= kFormInNcActivate;
  const classlib::TScopeExit done([this] { FFormState &= ~kFormInNcActivate; });
  const bool wasActive = FormActive;
  if ((FFormState & kFormBlending) == 0) FormActive = Message.WParam != 0;
  if (FormActive || ShowAction != classlib::saMaximize) {
    if (ShowAction == classlib::saMaximize) {
      FCommonData->SetUpdating(BorderForm == nullptr);
    } else {
      FCommonData->BGChanged = true;
      FCommonData->SetUpdating(false);
    }
  } else {
    ShowAction = classlib::saIgnore;
  }
  if (FormShowing()) {
    if (FormActive != wasActive) FCommonData->BGChanged = true;
    const HWND h = Form->Handle();
    // The system would paint its own caption for the new state; it must not reach the screen:
    // drawing is held off, or (without composition, when nothing else is in the way) the title is
    // covered with a picture of itself meanwhile. A composed frame with extended borders is the
    // border window's, which the system does not paint.
    const bool aero = AeroIsEnabled();
    const bool cover =
        !aero && !fAnimating && !RTInit && (BorderForm == nullptr || MenuLineAllowed()) && !Form->OnPaint;
    if (cover) ShowCaptionCover(false);
    // Drawing held off would keep a minimised main form's taskbar button from the system's update.
    const bool composedOff = aero && BorderForm == nullptr && !MinimisedMainFormOnTaskbar();
    // Without composition a frame of the border window's needs neither: the form's own caption is
    // outside its region. A cover that could not be shown falls back on drawing held off.
    const bool borderWindowFrame = BorderForm != nullptr && !MenuLineAllowed();
    const bool redrawOff =
        aero ? composedOff : fAnimating || RTInit || (!borderWindowFrame && (!cover || !CaptForm));
    if (redrawOff) Form->Perform(WM_SETREDRAW, 0, 0);
    if (aero && BorderForm != nullptr && MenuLineAllowed() && GetLinesCount() > 0) ShowMenuLineInBorderWindow();
    if (!aero && BorderForm != nullptr && !fAnimating) UpdateRgn(this, false);
    {
      const classlib::TScopeExit restore([this, redrawOff] {
        if (redrawOff)
          Form->Perform(WM_SETREDRAW, 1, 0);
        else
          HideCaptionCover();
      });
      OldWndProc(Message);
    }
    // Redraw switched off and on validates the window: what was waiting to be painted is asked for again.
    if (composedOff) RedrawWindow(h, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
    if (!aero && RTInit) RedrawWindow(h, nullptr, nullptr, RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
  } else {
    OldWndProc(Message);
  }
  // A child being shown changes the parent's menu line (its icon and buttons).
  if (Form->FormStyle() == classlib::fsMDIChild && Form->FormState().Contains(classlib::fsShowing) &&
      IsWindowVisible(Form->Handle()) && MDISkinProvider != nullptr && MDISkinProvider != this &&
      MDISkinProvider->MDIForm && MDISkinProvider->Form->HandleAllocated()) {
    MDISkinProvider->SkinData()->BGChanged = true;
    MDISkinProvider->FLinesCount = -1;
    // The parent's own frame is painted by the icon item's update (it repaints the menu line).
    MDISkinProvider->MDIForm->UpdateMDIIconItem();
    if (const HWND client = MDISkinProvider->Form->ClientHandle()) SendMessageW(client, WM_NCPAINT, 0, 0);
  }
  // A layered window shows what was last drawn into it: one activated while it is still being made
  // would keep the frame of its former state, so it is repainted before the stop.
  if (FormTimer == nullptr && (GetWindowLongPtrW(Form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0) RepaintNC();
  if (Form->FormState().Contains(classlib::fsCreating)) return;
  if (HaveBorder(this) && (FFormState & kFormBlending) == 0) {
    if (MDIButtonsNeeded()) {
      // The frame stays active while the work goes on in its maximised child.
      const bool active = LOWORD(Message.WParam) != 0 || GetActiveWindow() == Form->Handle();
      FormActive = active;
      if (active) FLinesCount = -1;
    } else if ((Message.WParam != 0) != FormActive) {
      FormActive = Message.WParam != 0;
      FLinesCount = -1;
    }
  }
  FFormState &= ~kFormInNcActivate;
  // A running animation draws the frame itself; a stopped one (a minimise timer kept after the
  // restore) leaves the frame to activation.
  if (FormTimer == nullptr || !FormTimer->Enabled()) {
    RepaintNC();
    // The frame around the form is the border window's picture: it shows the new state only when pushed.
    if (BorderForm != nullptr && FormShowing()) BorderForm->UpdateExBordersPos(true, 255);
  }
  if (!SkinManager()->ComponentState().Contains(classlib::csDesigning)) {
    InitMenuItems(Skinned());
    if (!MenusInitialized) MenusInitialized = UpdateMenu();
    if (Skinned() && FAdapter == nullptr) AdapterCreate();
  }
}

// ---- hit-testing ----

int TsSkinProvider::HTProcess(const TMessage& Message) {
  const HWND h = Form->Handle();
  const TPoint p = CursorToPoint(Message.XPos(), Message.YPos());
  const bool iconic = IsIconic(h) != 0;
  const bool help = Form->BorderIcons().Contains(classlib::biHelp);
  if (SystemMenu == nullptr && BorderForm == nullptr) PrepareForm();
  // The ordinal of the title button under the mouse, counted from the close button leftwards.
  int k = 0;
  if (BorderForm == nullptr && SystemMenu != nullptr) {
    int i = 0;
    if (HaveSysMenu) {
      i = 1;
      if (Contains(ButtonClose.Rect, p)) k = 1;
      if (k == 0 && SystemMenu->VisibleMax() && (++i, Contains(ButtonMax.Rect, p))) k = i;
      if (k == 0 && SystemMenu->VisibleMin() && (++i, Contains(ButtonMin.Rect, p))) k = i;
      if (k == 0 && help && (++i, Contains(ButtonHelp.Rect, p))) k = i;
    }
    for (int u = 0; k == 0 && u < FTitleButtons->Count(); ++u) {
      ++i;
      const TsTitleButton* b = FTitleButtons->Items(u);
      if (b->Visible() && Contains(b->BtnData.Rect, p)) k = i;
    }
  }
  if (k > 0) {
    int result = HTCLIENT;
    int n = 0;
    if (HaveSysMenu)
      n = 1 + (SystemMenu->VisibleMax() ? 1 : 0) + (SystemMenu->VisibleMin() || iconic ? 1 : 0) + (help ? 1 : 0);
    if (k <= n) {
      const bool vMax = SystemMenu->VisibleMax(), vMin = SystemMenu->VisibleMin() || iconic;
      switch (k) {
        case 1: result = HTCLOSE; break;
        case 2:
          if (vMax)
            result = SystemMenu->EnabledMax() || (SystemMenu->EnabledRestore() && !iconic) ? HTMAXBUTTON : HTCAPTION;
          else if (vMin)
            result = SystemMenu->EnabledMin() ? HTMINBUTTON : HTCAPTION;
          else if (help)
            result = HTHELP;
          break;
        case 3:
          if (vMin)
            result = iconic || SystemMenu->EnabledMin() ? HTMINBUTTON : HTCAPTION;
          else if (help)
            result = HTHELP;
          break;
        case 4:
          if (help && vMax) result = HTHELP;
          break;
        default: break;
      }
    } else if (k <= n + FTitleButtons->Count()) {
      const int u = k - n - 1;
      if (FTitleButtons->Items(u)->Enabled()) result = 1000 + u;
    }
    if (result != HTCLIENT) return result;
  }
  const int formW = Form->Width(), formH = Form->Height();
  if (!IsZoomed(h) && (GetWindowLongPtrW(h, GWL_STYLE) & WS_THICKFRAME) != 0 && BorderForm == nullptr) {
    const int w = SysBorderWidth(h, BorderForm.get(), true);
    int result = HTCLIENT;
    if (p.Y < SysBorderHeight(h, BorderForm.get(), false))
      result = HTTOP;
    else if (p.Y > formH - w)
      result = HTBOTTOM;
    if (p.X < w)
      result = result == HTTOP ? HTTOPLEFT : result == HTBOTTOM ? HTBOTTOMLEFT : HTLEFT;
    else if (p.X > formW - w)
      result = result == HTTOP ? HTTOPRIGHT : result == HTBOTTOM ? HTBOTTOMRIGHT : HTRIGHT;
    if (result != HTCLIENT) return result;
  }
  const int sysCapt = SysCaptHeight(Form);
  const int bFalse = SysBorderHeight(h, BorderForm.get(), false);
  const int c = sysCapt + SysBorderHeight(h, BorderForm.get(), true);
  if (p.Y >= 0 && p.Y <= c) {
    // Without a menu line the band's last rows are the caption's; without an icon there is no
    // icon zone to open the system menu from.
    if (MenuHeight() > 0 && GetLinesCount() > 0 && p.Y >= bFalse + sysCapt &&
        p.Y <= bFalse + CaptionHeight(false) + MenuHeight())
      return HTMENU;
    if (IconVisible() && Contains(IconRect(), p)) return HTSYSMENU;
    return HTCAPTION;
  }
  if (p.Y > c + GetLinesCount() * MenuHeight()) {
    if (!IsGripVisible(this) && !InScrollCorner(p)) return HTCLIENT;
    TsSkinManager* m = SkinManager();
    const int grip = m->Records().ConstData.GripRightBottom;
    if (!m->IsValidImgIndex(grip)) return HTCLIENT;
    TPoint g = RBGripPoint(grip);
    if (BorderForm != nullptr) {
      // The grip point is in the frame image, which reaches past the window by the border window's margins.
      const TRect shadow = ShadowSize();
      g = {g.X - DiffBorder(BorderForm.get()) - shadow.Left, g.Y - DiffTitle(BorderForm.get()) - shadow.Top};
    }
    return p.Y > g.Y && p.X > g.X ? HTBOTTOMRIGHT : HTCLIENT;
  }
  if (MDIButtonsNeeded()) {
    // The buttons' rectangles are in the frame image.
    const TRect shadow = ShadowSize();
    const TPoint q{p.X + shadow.Left + DiffBorder(BorderForm.get()), p.Y + shadow.Top + DiffTitle(BorderForm.get())};
    if (Contains(MDIClose.Rect, q)) return 101;
    if (Contains(MDIMax.Rect, q)) return 102;
    if (Contains(MDIMin.Rect, q)) return 103;
  }
  return HTMENU;
}

void TsSkinProvider::WMNCHitTest(TMessage& Message) {
  if (RTInit) {
    RTInit = false;
    LoadInit();
  }
  if (CaptionHeight(true) == 0 || !FDrawNonClientArea) {
    OldWndProc(Message);
    return;
  }
  const int ht = HTProcess(Message);
  Message.Result = ht;
  // The system gives an MDI child its system menu back as it changes state; its own buttons would
  // show through the skin's.
  if ((ht == HTMINBUTTON || ht == HTMAXBUTTON || ht == HTCLOSE) && Form->FormStyle() == classlib::fsMDIChild)
    CheckSysMenu(true);
  if (FResizeMode == rmBorder && OutlineDrag.nDirection == 0 && Form->Enabled() &&
      (ht == HTCAPTION || (ht >= HTLEFT && ht <= HTBOTTOMRIGHT)))
    OutlineDrag.nDirection = ht;
  if (ht != 0 && ht != HTCLIENT && ht != HTCAPTION && ht != HTMENU) return;
  OldWndProc(Message);
  // A maximized frame is not for sizing, whatever the system's own procedure thinks of its edges.
  if (IsZoomed(Form->Handle()) && Message.Result >= HTLEFT && Message.Result <= HTBOTTOMRIGHT) Message.Result = ht;
}

// ---- the mouse on the frame ----

void TsSkinProvider::NCMouseMove(TMessage& Message) {
  SkinManager()->SetActiveControl(Form->Handle());
  const int ht = HTProcess(Message);
  Message.WParam = static_cast<WPARAM>(ht);
  if (IsButtonCode(ht) || (ht >= 1000 && ht <= 1100)) {
    SetHotHT(ht, true);
    // Leaving the window through the frame must take the hot look away too.
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_NONCLIENT, Form->Handle(), 0};
    TrackMouseEvent(&track);
    return;
  }
  SetHotHT(0, true);
  OldWndProc(Message);
}

void TsSkinProvider::NCLButtonDown(TMessage& Message) {
  if (!FDrawNonClientArea) {
    OldWndProc(Message);
    return;
  }
  const int ht = static_cast<int>(Message.WParam);
  const HWND h = Form->Handle();
  if (IsButtonCode(ht)) {
    // The maximised child's buttons press only for what its system menu allows.
    if ((ht == 103 && !ActiveChildRules().EnabledMin) || (ht == 102 && !ActiveChildRules().EnabledRestore)) return;
    SetPressedHT(ht);
    PressedHT = bPressed ? ht : 0;
    return;
  }
  if (ht == HTSYSMENU) {
    Message.Result = 0;
    OldWndProc(Message);
    if (Message.Result != 0) return;
    SetHotHT(0, true);
    bPressed = false;
    if (!SkinManager()->SkinnedPopups) {
      // A second click may follow and close the form instead (a double-click on the icon): its
      // messages are handled while the menu waits. The provider may be gone afterwards, and the
      // hide of a closed form may have ended the skin data's update already.
      const classlib::TFreeWatch alive(this);
      Delay(200);
      if (!alive.Alive() || FCommonData->Updating() || !IsWindowVisible(h)) return;
    }
    if (Form->FormStyle() == classlib::fsMDIChild && MDISkinProvider != nullptr) {
      RECT w{};
      GetWindowRect(h, &w);
      DropSysMenu(this, w.left, w.top + SysCaptHeight(Form) + 4 - (IsIconic(h) ? 16 : 0));
    } else {
      DropSysMenu(this, Form->Left() + SysBorderWidth(h, BorderForm.get(), false),
                  Form->Top() + BorderHeight(true) + IconHeight() + SysBorderHeight(h, BorderForm.get(), false));
    }
    return;
  }
  if (ht == HTMENU) {
    OldWndProc(Message);
    return;
  }
  if (ht >= 1000 && ht < 1000 + FTitleButtons->Count()) {
    SetPressedHT(ht);
    PressedHT = bPressed ? ht : 0;
    FTitleButtons->Items(ht - 1000)->MouseDown(classlib::mbLeft, {}, Message.XPos(), Message.YPos());
    return;
  }
  if (IsIconic(h)) {
    Form->Perform(WM_SYSCOMMAND, 0xF012, 0);
    return;
  }
  SetHotHT(0, true);
  if (IsZoomed(h)) {
    // A maximised form does not move by its title: a click there only brings it forward.
    const TPoint p = CursorToPoint(0, Message.YPos());
    if (p.Y >= 0 && p.Y < SysBorderHeight(h, BorderForm.get(), true) + CaptionHeight(true)) {
      if (GetActiveWindow() != h) Form->SetFocus();
      return;
    }
  }
  BOOL fullDrag = FALSE;
  SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
  if (fullDrag && FResizeMode == rmBorder && Form->Enabled() && ht != HTMENU && !IsZoomed(h)) {
    // The outline stands in for the system's own move or size loop, which must not run as well.
    const bool sizing = ht >= HTLEFT && ht <= HTBOTTOMRIGHT;
    OutlineDrag.bMode = !sizing;
    startingOutline_ = true;
    {
      const classlib::TScopeExit started([this] { startingOutline_ = false; });
      Form->Perform(WM_SYSCOMMAND, sizing ? SC_SIZE + (ht - HTLEFT + WMSZ_LEFT) : SC_MOVE, 0);
    }
    StartMove(Message.XPos(), Message.YPos());
    if (!OutlineDragOf() && GetCapture() == h) ReleaseCapture();
    return;
  }
  if (fullDrag && ht == HTCAPTION && Form->FormStyle() != classlib::fsMDIChild && !IsZoomed(h) &&
      BlendOnMovingWanted()) {
    if (!FormActive) {
      FormActive = true;
      FCommonData->BGChanged = true;
    }
    SetFocus(h);
    StartBlendOnMoving(this);
    return;
  }
  OldWndProc(Message);
}

bool TsSkinProvider::BlendOnMovingWanted() const {
  const TsSkinManager* m = SkinManager();
  if (m == nullptr || !FAllowBlendOnMoving || IsIconic(Form->Handle())) return false;
  const TacBlendOnMoving& blend = m->AnimEffects().BlendOnMoving();
  return blend.Active() && blend.BlendValue() != 255;
}

void TsSkinProvider::NCLButtonUp(TMessage& Message) {
  if (!FDrawNonClientArea) {
    OldWndProc(Message);
    return;
  }
  const HWND h = Form->Handle();
  // A release in the client area carries the keys held, not a hit code (with Ctrl that would read
  // as the minimise button): it acts on no title button and may end an outline drag.
  const int ht = Message.Msg == WM_LBUTTONUP ? HTCLIENT : static_cast<int>(Message.WParam);
  // Only a release over the very button that was pressed acts.
  const bool held = bPressed && PressedHT == ht;
  const bool pressing = bPressed && PressedHT != 0;
  const classlib::TScopeExit clear([] { bPressed = false; });
  PressedHT = 0;
  if (ht == HTMINBUTTON) {
    if (!held) {
      SetHotHT(0, true);
      OldWndProc(Message);
      return;
    }
    // The button's rectangle is in the frame image, which the border window shows when there is one.
    TPoint p = CursorToPoint(Message.XPos(), Message.YPos());
    if (BorderForm != nullptr && BorderForm->Handle() != nullptr) {
      RECT image{};
      GetWindowRect(BorderForm->Handle(), &image);
      p = TPoint{Message.XPos() - image.left, Message.YPos() - image.top};
    }
    if (!Contains(ButtonMin.Rect, p)) {
      OldWndProc(Message);
      return;
    }
    SetHotHT(0, true);
    if (IsIconic(h)) {
      Form->Perform(WM_SYSCOMMAND, SC_RESTORE, 0);
    } else if (classlib::Application != nullptr && classlib::Application->MainForm() == Form) {
      // The main form's minimise plays its animation; only the hide picture is skipped.
      SkipAnimation = true;
      const classlib::TScopeExit minimised([this] { SkipAnimation = false; });
      Form->Perform(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else {
      FFormState |= kFormMinimizing;
      const classlib::TScopeExit minimised([this] { FFormState &= ~kFormMinimizing; });
      Form->Perform(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    }
    FCommonData->BGChanged = true;
    RgnChanged = true;
    return;
  }
  if (ht == HTMAXBUTTON) {
    const bool zoomed = IsZoomed(h) != 0;
    if (SystemMenu == nullptr || !(SystemMenu->EnabledMax() || (zoomed && SystemMenu->EnabledRestore()))) return;
    SetHotHT(0, true);
    if (!held) {
      OldWndProc(Message);
      return;
    }
    // The child's own state changes: the parent's menu line must not keep answering for it meanwhile.
    if (Form->FormStyle() == classlib::fsMDIChild) ActiveChildProvider = nullptr;
    Form->Perform(WM_SYSCOMMAND, zoomed ? SC_RESTORE : SC_MAXIMIZE, 0);
    // The client laid out for the maximised size is drawn at once at the restored one.
    if (zoomed) Form->Repaint();
    SystemMenu->UpdateItems(false);
    return;
  }
  if (ht >= 101 && ht <= 103) {
    MDIChildButtonUp(ht, held);
    return;
  }
  if (ht == HTCLOSE) {
    if (!held) {
      // The button may show hot (the press was left and the pointer came back): it is drawn in
      // its normal look, as the other buttons' releases do, and the next move over it finds it
      // not hot.
      SetHotHT(0, true);
      return;
    }
    ButtonClose.State = 0;
    // The button of a form whose system menu has no Close is drawn faded; the system would still
    // carry out SC_CLOSE, so its release closes nothing.
    const classlib::TFreeWatch alive(this);
    if (SysMenuRules().VisibleClose) Form->Perform(WM_SYSCOMMAND, SC_CLOSE, 0);
    // The program may have refused the close, or the command freed the form and this provider.
    if (!alive.Alive() || detail::HasState(Form, classlib::csDestroying)) return;
    // A form that stays has its button's pressed look taken down: the held glow ignores the
    // mouse leaving.
    KillAnimations();
    if (IsWindowVisible(h)) {
      FCommonData->BGChanged = true;
      SetHotHT(0, true);
    }
    return;
  }
  if (ht == HTHELP) {
    SetHotHT(0, true);
    if (!held) return;
    Form->Perform(WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
    if (SystemMenu != nullptr) SystemMenu->UpdateItems(false);
    Form->Perform(WM_NCPAINT, 1, 0);
    return;
  }
  if (ht >= 1000 && ht < 1000 + FTitleButtons->Count()) {
    TsTitleButton* b = FTitleButtons->Items(ht - 1000);
    bPressed = false;
    SetHotHT(0, true);
    if (held) b->MouseUp(classlib::mbLeft, {}, Message.XPos(), Message.YPos());
    return;
  }
  if (IsIconic(h) && MDISkinProvider != nullptr) {
    // The menu drops where the button went up (the cursor's place on the screen), not at the sum
    // of the form's position and the cursor's.
    const TPoint at = acMousePos();
    DropSystemMenu(at.X, at.Y);
    return;
  }
  // A title button's press released in the client area (the leave from the frame may come only
  // later) ends without its action, and its pressed look goes with it.
  if (Message.Msg == WM_LBUTTONUP && pressing) SetHotHT(0, true);
  if (!IsIconic(h) && EndOutlineDragAt(Message.LParam)) return;
  OldWndProc(Message);
}

void TsSkinProvider::NCLButtonDblClk(TMessage& Message) {
  const HWND h = Form->Handle();
  if (OutlineDragOf()) StopMove(Message.XPos(), Message.YPos());
  OutlineDrag.DoStartMove = false;
  if (Message.WParam == HTCAPTION && SystemMenu != nullptr) {
    const bool iconic = IsIconic(h) != 0, zoomed = IsZoomed(h) != 0;
    if ((HaveSysMenu && (SystemMenu->EnabledMax() || SystemMenu->EnabledRestore())) || (!HaveBorder(this) && iconic)) {
      Form->Perform(WM_SYSCOMMAND, zoomed || iconic ? SC_RESTORE : SC_MAXIMIZE, 0);
      SystemMenu->UpdateItems(false);
    } else if (iconic) {
      Form->Perform(WM_SYSCOMMAND, SC_RESTORE, 0);
      SystemMenu->UpdateItems(false);
    }
    return;
  }
  if (Message.WParam == HTSYSMENU) {
    if (!SkinManager()->SkinnedPopups) {
      FCommonData->SetUpdating(true);
      // A form that stays (its close refused, or a handler raised) must paint again: left updating,
      // its frame and controls would never be drawn anew.
      const auto stayed = [&] {
        if (!IsWindowVisible(h) || detail::HasState(Form, classlib::csDestroying)) return;
        FCommonData->SetUpdating(false);
        RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      };
      try {
        Form->Close();
      } catch (...) {
        stayed();
        throw;
      }
      stayed();
    }
    return;
  }
  OldWndProc(Message);
}

void TsSkinProvider::MDIChildButtonUp(int HT, bool Held) {
  classlib::TCustomForm* child = Form->ActiveMDIChild();
  const HWND target = child != nullptr && child->HandleAllocated() ? child->Handle() : nullptr;
  if (HT == 103) {
    if (Held && target != nullptr) {
      // The parent's frame changes with the child: it is drawn once, when the child is down.
      FCommonData->BeginUpdate();
      const classlib::TScopeExit done([this] { FCommonData->EndUpdate(); });
      SendMessageW(target, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    }
    SetHotHT(0, true);
    RepaintMenu();
    return;
  }
  SetHotHT(0, false);
  if (Held && target != nullptr) SendMessageW(target, WM_SYSCOMMAND, HT == 101 ? SC_CLOSE : SC_RESTORE, 0);
  RepaintMenu();
}

bool TsSkinProvider::InScrollCorner(TPoint P) const {
  if (!ListSW || !ListSW->sBarHorz || !ListSW->sBarVert || !ListSW->sBarHorz->fScrollVisible ||
      !ListSW->sBarVert->fScrollVisible)
    return false;
  const HWND h = Form->Handle();
  TRect horz, vert;
  AC_GetHScrollRect(ListSW.get(), h, horz);
  AC_GetVScrollRect(ListSW.get(), h, vert);
  RECT w{};
  GetWindowRect(h, &w);
  // The square where the two bars meet, in window coordinates.
  const TRect corner{horz.Right - w.left, horz.Top - w.top, vert.Right - w.left, horz.Bottom - w.top};
  return P.X >= corner.Left && P.X < corner.Right && P.Y >= corner.Top && P.Y < corner.Bottom;
}

}  // namespace skin
