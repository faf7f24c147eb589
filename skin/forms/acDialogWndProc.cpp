// The dialog frame handler's window procedure: the skin commands, the window messages it serves
// itself, and what follows every message it passes on.
#include "classlib/Menus.h"
#include "classlib/ScopeExit.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPercent.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acDialogWnd.h"
#include "skin/forms/acDwmWin32.h"
#include "skin/graphics/sGraphUtilsWin32.h"

namespace skin {

using classlib::TBitmap;

namespace {

// The command to every direct child window, in z-order; their answers are dropped.
void SendToChildren(HWND Wnd, const classlib::TMessage& Message) {
  for (HWND child = GetTopWindow(Wnd); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    SendMessageW(child, Message.Msg, Message.WParam, Message.LParam);
}

// Sent by the common item dialogs when their layout changes.
constexpr UINT kDialogLayoutChanged = WM_USER + 302;
constexpr UINT kOwnerDrawnStatic = 5;  // ODT_STATIC

}  // namespace

void TacDialogWnd::acWndProc(classlib::TMessage& Message) {
  if (Message.Msg == WM_DESTROY || Message.Msg == WM_NCDESTROY || Destroyed || !Skinned()) {
    // The border window is owned by the dialog's window: it goes first.
    if (Message.Msg == WM_DESTROY || !Skinned()) BorderForm.reset();
    TacScrollWnd::acWndProc(Message);
    return;
  }
  if (Message.Msg == SM_ALPHACMD) {
    if (AlphaCommand(Message)) return;
  } else if (WindowMessage(Message)) {
    return;
  }
  TacScrollWnd::acWndProc(Message);
  CommonTail(Message);
}

bool TacDialogWnd::AlphaCommand(classlib::TMessage& Message) {
  const bool ownManager = Message.LParam == reinterpret_cast<LPARAM>(SkinManager);
  switch (CommandOf(Message.WParam)) {
    case ACMD_NEWSKIN:
      InitExBorders(SkinManager->ExtendedBorders());
      if (ownManager) {
        SkinData->UpdateIndexes();
        SkinData->BGChanged = true;
        RgnChanged = true;
        UpdateIconsIndexes();
        SendToChildren(CtrlHandle, Message);
      }
      return true;
    case ACMD_REFRESH:
      SkinData->UpdateIndexes();
      UpdateIconsIndexes();
      InitExBorders(SkinManager->ExtendedBorders());
      RgnChanged = true;
      // The skin state has no control of its own to invalidate: the dialog is redrawn here.
      SkinData->BGChanged = true;
      if (IsWindowVisible(CtrlHandle)) {
        RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        UpdateExBorders(true);
      }
      return true;
    case ACMD_REDRAW: UpdateExBorders(false); return false;
    // The flag as set: the recomputed state of a dialog's skin data, which has no owner control and
    // no provider, is never set.
    case ACMD_SETUPDATING:
      SkinData->SetUpdating(LOWORD(Message.WParam) == 1);
      if (SkinData->UpdatingFlag()) SkinData->BGChanged = true;
      return false;
    case ACMD_ISBUSY: Message.Result = SkinData->UpdatingFlag() ? 1 : 0; return true;
    case ACMD_DEPENDSONPARENT: {
      const TsGeneralData& gd = SkinManager->Records().gd[SkinData->SkinIndex];
      Message.Result = PercentSum(gd.GradientPercent, gd.ImagePercent) > 0 ? 1 : 0;
      return true;
    }
    case ACMD_GETCOLOR: Message.Result = static_cast<LRESULT>(GetBGColor(SkinData, 0, CtrlHandle)); return true;
    case ACMD_RESCAN: Rescan(); return false;
    case ACMD_GETBGINFO: {
      auto* info = reinterpret_cast<TacBGInfo*>(Message.LParam);
      if (info == nullptr) return true;
      if (info->PleaseDraw) {
        info->Offset.X += OffsetX();
        info->Offset.Y += OffsetY();
      }
      InitBGInfo(SkinData, *info, 0, CtrlHandle);
      if (info->BgType == TacBGType::btCache && !info->PleaseDraw) {
        if (info->Bmp == nullptr) {
          PaintAll();
          info->Bmp = SkinData->CacheBmp();
        }
        info->Offset = {OffsetX(), OffsetY()};
      }
      return true;
    }
    case ACMD_GETOFFSET: Message.Result = MAKELONG(OffsetX(), OffsetY()); return true;
    default: return false;
  }
}

bool TacDialogWnd::WindowMessage(classlib::TMessage& Message) {
  const bool visible = IsWindowVisible(CtrlHandle) != FALSE;
  switch (Message.Msg) {
    // Not passed on: the inherited handling would run the dialog's own procedure a second time.
    case WM_SIZE: SizeMessage(Message); return true;
    case WM_SETFOCUS:
      PassOn(Message);
      if (const HWND active = GetActiveWindow())
        RedrawWindow(active, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
      return true;
    case WM_ENABLE:
      if (!visible) return false;
      PassOn(Message);
      SkinData->BGChanged = true;
      SendMessageW(CtrlHandle, WM_NCPAINT, 1, 0);
      return true;
    case WM_SETTEXT:
      PassOn(Message);
      Caption = GetWndText(CtrlHandle);
      // A kept glow mask of the same size would be taken for the new text as it stands: the old
      // caption's glow would show under it.
      glowActive_.reset();
      glowInactive_.reset();
      if (visible) {
        SkinData->BGChanged = true;
        if (BorderForm != nullptr)
          UpdateExBorders(true);
        else
          SendMessageW(CtrlHandle, WM_NCPAINT, 1, 0);
      }
      return true;
    case WM_PAINT:
      if (FWMPaintForbidden) {
        PAINTSTRUCT ps{};
        BeginPaint(CtrlHandle, &ps);
        EndPaint(CtrlHandle, &ps);
        Message.Result = 0;
        return true;
      }
      return false;
    case WM_ERASEBKGND: EraseBackground(Message); return true;
    case WM_SHOWWINDOW: {
      // Under composition the unskinned look the dialog's own procedure may paint while it shows
      // stays off screen: a layered window without attributes is not drawn.
      const bool layer = AeroIsEnabled() && (GetWindowLongPtrW(CtrlHandle, GWL_EXSTYLE) & WS_EX_LAYERED) == 0;
      if (layer) SetWindowLongPtrW(CtrlHandle, GWL_EXSTYLE, GetWindowLongPtrW(CtrlHandle, GWL_EXSTYLE) | WS_EX_LAYERED);
      PassOn(Message);
      if (layer && IsWindow(CtrlHandle))
        SetWindowLongPtrW(CtrlHandle, GWL_EXSTYLE,
                          GetWindowLongPtrW(CtrlHandle, GWL_EXSTYLE) & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
      InitDwm(CtrlHandle, true, false);
      const TacFormAnimation& show = SkinManager->AnimEffects().DialogShow();
      if (Message.WParam != 0 && show.Active() && show.Time() != 0) {
        Caption = GetWndText(CtrlHandle);
        Rescan();
        AnimShowDlg(this, show.Time(), 255, show.Mode());
      }
      return true;
    }
    case WM_MEASUREITEM:
      // The items of the skinned system menu, which the dialog owns while it is up, are drawn by
      // the menu items themselves.
      if (const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(Message.LParam);
          item != nullptr && item->CtlType == ODT_MENU)
        return classlib::DispatchMenuMessage(Message);
      return false;
    case WM_DRAWITEM:
      if (auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam); item != nullptr) {
        if (item->CtlType == ODT_MENU) return classlib::DispatchMenuMessage(Message);
        if (item->CtlType == kOwnerDrawnStatic) SetBkMode(item->hDC, TRANSPARENT);
      }
      return false;
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
      const bool hiding = pos != nullptr && (pos->flags & SWP_HIDEWINDOW) != 0;
      if (hiding) RgnChanged = true;
      PassOn(Message);
      if (hiding) {
        if (HideAnimated()) {
          AnimHideDlg(this);
          DoLayered(CtrlHandle, false);
        }
        // A hidden dialog leaves no frame and no title-button glow behind; the window comes back
        // when the dialog shows again.
        KillAnimations();
        if (BorderForm != nullptr) BorderForm->FreeWindow();
      } else if (!InAnimationProcess) {
        // A dialog that has just come on screen gets its frame pushed and its region cut.
        UpdateExBorders(pos != nullptr && (pos->flags & SWP_SHOWWINDOW) != 0);
      }
      return true;
    }
    case WM_COMMAND:
      if ((Message.WParam == IDCANCEL || Message.WParam == IDYES) && HideAnimated()) {
        // The dialog's last look, client included, for the hide that the command may start.
        TBitmap* cache = SkinData->CacheBmp();
        if (cache != nullptr && !cache->Empty()) PrindDlgClient(this, cache, true);
        const HWND border = BorderForm != nullptr ? BorderForm->Handle() : nullptr;
        if (border != nullptr && cache != nullptr && !cache->Empty()) {
          // The border window shows the whole dialog, client area included, for the hide to take.
          SetWindowRgn(border, nullptr, FALSE);
          SetFormBlendValue(border, cache, 255);
          BorderForm->ExBorderShowing = true;
        } else {
          CoverForm = MakeCoverForm(CtrlHandle);
        }
        PassOn(Message);
        // A dialog that stays open keeps no cover over it, and its frame comes back.
        if (IsWindow(CtrlHandle) && IsWindowVisible(CtrlHandle)) {
          CoverForm.reset();
          if (BorderForm != nullptr) {
            BorderForm->ExBorderShowing = false;
            SkinData->BGChanged = true;
            UpdateExBorders(true);
          }
        }
        return true;
      }
      return false;
    case WM_NCHITTEST: {
      // With extended borders the dialog's window is its client area: the border window answers
      // for the frame.
      if (BorderForm != nullptr) return false;
      Message.Result = 0;
      const int code = HTProcess(Message);
      if (code == HTNOWHERE || code == HTCAPTION) {
        PassOn(Message);
        SetHotHT(0);
      } else {
        Message.Result = code;
      }
      return true;
    }
    case WM_NCPAINT:
      if (!visible) return false;
      RefreshGeometry();
      Caption = GetWndText(CtrlHandle);
      if (BorderForm != nullptr && !InAnimationProcess && !IsWindowVisible(BorderForm->Handle())) {
        // Under desktop composition the dialog's own region and look must be current before its
        // border shows again, and the dialog keeps the focus the border window took.
        if (AeroIsEnabled()) UpdateRgn(false);
        UpdateExBorders(true);
        if (AeroIsEnabled()) {
          RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
          SetFocus(CtrlHandle);
        }
      }
      Ac_WMNCPaint();
      Message.Result = 1;
      return true;
    case WM_NCACTIVATE: NCActivate(Message); return true;
    case WM_GETDLGCODE: Message.Result = 0; return true;
    case WM_NCLBUTTONDOWN: NCLButtonDown(Message); return true;
    case WM_NCLBUTTONUP: Ac_WMLButtonUp(Message); return true;
    case WM_LBUTTONUP:
      // Its word parameter holds the keys, not a hit code: a press in the frame ends without acting.
      if (DlgBtnPressed) SetHotHT(0);
      PassOn(Message);
      return true;
    case WM_NCLBUTTONDBLCLK: NCLButtonDblClk(Message); return true;
    case WM_NCRBUTTONDOWN:
      if (Message.WParam == HTCAPTION || Message.WParam == HTSYSMENU) return true;
      return false;
    case WM_NCRBUTTONUP:
      if (Message.WParam == HTCAPTION || Message.WParam == HTSYSMENU) {
        SetHotHT(0);
        POINT p{};
        GetCursorPos(&p);
        DropSysMenu(p.x, p.y);
      }
      // Elsewhere in the frame a right release does nothing.
      Message.Result = 0;
      return true;
    case WM_CTLCOLORDLG: Message.Result = reinterpret_cast<LRESULT>(DialogBrush()); return true;
    case WM_MOUSEMOVE:
      if (IsWindowEnabled(CtrlHandle)) SkinManager->SetActiveControl(nullptr);
      return false;
    case WM_MOUSELEAVE:
    case WM_NCMOUSELEAVE:
    // The title buttons take no capture: a press the system cancels ends without its action.
    case WM_CANCELMODE: SetHotHT(0); return false;
    case DM_SETDEFID:
      TacScrollWnd::acWndProc(Message);
      Rescan();
      return true;
    case kDialogLayoutChanged:
      PassOn(Message);
      Rescan();
      RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      return true;
    default: return false;
  }
}

bool TacDialogWnd::HideAnimated() const {
  const TacFormAnimation& hide = SkinManager->AnimEffects().DialogHide();
  return hide.Active() && hide.Time() != 0 && UpdateLayeredWindowProc() != nullptr;
}

void TacDialogWnd::CommonTail(const classlib::TMessage& Message) {
  if (Destroyed || !IsWindow(CtrlHandle)) return;
  if (Message.Msg == WM_SIZING) UpdateExBorders(false);
  if (Message.Msg != WM_SYSCOMMAND) return;
  const WPARAM command = Message.WParam & 0xFFF0;
  if (Message.WParam == SC_MOVE + 2) {
    UpdateWindow(CtrlHandle);
    UpdateExBorders(false);
  } else if (command == SC_MAXIMIZE || command == SC_RESTORE) {
    if (VisibleMax()) CurrentHT = HTMAXBUTTON;
    SetHotHT(0);
  }
}

void TacDialogWnd::SizeMessage(classlib::TMessage& Message) {
  RECT c{};
  if (BorderForm == nullptr) {
    SkinData->BGChanged = true;
    RgnChanged = true;
    PassOn(Message);
    if (!InAnimationProcess)
      RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  } else if (SkinData->Updating()) {
    PassOn(Message);
  } else {
    SizeWithBorderWindow(Message);
  }
  GetClientRect(CtrlHandle, &c);
  LastClientRect = {c.left, c.top, c.right, c.bottom};
  // The size has settled: the hole takes the whole client area again.
  if (BorderForm != nullptr && BorderForm->HasWindow() && (FormState & kFormBlending) == 0) BorderForm->MakeRgn(0, 0);
}

void TacDialogWnd::SizeWithBorderWindow(classlib::TMessage& Message) {
  const TRect old = LastClientRect;
  RECT c{};
  GetClientRect(CtrlHandle, &c);
  // The skin's right-hand corner pictures stood at the old right and bottom edges.
  if (old.Right <= 0 || old.Bottom <= 0 || c.right < old.Right || c.bottom < old.Bottom) InvalidateCornerImages(old);
  {
    // The dialog lays itself out without painting half-sized frames meanwhile.
    const bool updating = SkinData->Updating();
    SkinData->SetUpdating(true);
    const classlib::TScopeExit back([&] { SkinData->SetUpdating(updating); });
    PassOn(Message);
  }
  if (!IsWindowVisible(CtrlHandle)) {
    SkinData->BGChanged = true;
    return;
  }
  if (InAnimationProcess) return;
  RefreshGeometry();
  const TBitmap* cache = SkinData->CacheBmp();
  const bool sameSize = cache != nullptr && cache->Width() == WndSize.cx && cache->Height() == WndSize.cy;
  if (sameSize || (IsIconic(CtrlHandle) && AeroIsEnabled())) return;
  RgnChanged = true;
  SkinData->BGChanged = true;
  const bool scrollBar =
      (sBarHorz != nullptr && sBarHorz->fScrollVisible) || (sBarVert != nullptr && sBarVert->fScrollVisible);
  {
    // The border window's hole follows the smaller of the old and the new client area while the
    // size changes, so that no uncovered strip shows what lay behind.
    if (!scrollBar) FormState |= kFormBorderUpdating;
    const classlib::TScopeExit done([this] { FormState &= ~kFormBorderUpdating; });
    UpdateExBorders(true);
  }
  SendMessageW(CtrlHandle, WM_NCPAINT, 1, 0);
  // Children that tile the dialog's background along one direction follow a change in it.
  const int bgType = SkinData->BGType;
  if (((bgType & 0x2) != 0 && c.bottom != old.Bottom) || ((bgType & 0x1) != 0 && c.right != old.Right)) {
    classlib::TMessage moved{SM_ALPHACMD, MAKEWPARAM(1, ACMD_MOVED), 0, 0};
    AlphaBroadCast(CtrlHandle, moved);
  }
  if (scrollBar) {
    RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_NOFRAME | RDW_UPDATENOW | RDW_NOERASE | RDW_INVALIDATE);
  } else {
    RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_NOFRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    BorderForm->ShowInPlace(false);
  }
  // A cache wider or higher than the window keeps pictures of parts now cut off: all of it paints.
  if (!AeroIsEnabled() && IsCached(SkinData) && cache != nullptr &&
      (WndSize.cx < cache->Width() || WndSize.cy < cache->Height()))
    InvalidateRect(CtrlHandle, nullptr, FALSE);
}

void TacDialogWnd::InvalidateCornerImages(const TRect& OldClient) {
  if (!SkinManager->IsValidSkinIndex(SkinData->SkinIndex)) return;
  const TacSkinRecords& records = SkinManager->Records();
  const TsGeneralData& gd = records.gd[SkinData->SkinIndex];
  for (const int index : {gd.ImgTR, gd.ImgBR}) {
    if (!SkinManager->IsValidImgIndex(index)) continue;
    const TsMaskData& md = records.ma[static_cast<std::size_t>(index)];
    const int w = WidthOfImage(md), h = HeightOfImage(md);
    const int top = index == gd.ImgTR ? 0 : OldClient.Bottom - h;
    const RECT r{OldClient.Right - w, top, OldClient.Right, top + h};
    InvalidateRect(CtrlHandle, &r, FALSE);
  }
}

void TacDialogWnd::NCActivate(classlib::TMessage& Message) {
  FFormActive = LOWORD(Message.WParam) != 0;
  if (!IsWindowVisible(CtrlHandle)) {
    TacScrollWnd::acWndProc(Message);
    return;
  }
  // Hidden from the system while it handles the message, so that it draws no caption of its own.
  SendMessageW(CtrlHandle, WM_SETREDRAW, FALSE, 0);
  PassOn(Message);
  SendMessageW(CtrlHandle, WM_SETREDRAW, TRUE, 0);
  SkinData->BGChanged = true;
  RedrawWindow(CtrlHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  UpdateExBorders(true);
}

void TacDialogWnd::EraseBackground(classlib::TMessage& Message) {
  RefreshGeometry();
  if (!Initialized) {
    Initialized = true;
    Rescan();
  }
  const HDC dc = reinterpret_cast<HDC>(Message.WParam);
  const classlib::TBitmap* cache = SkinData->CacheBmp();
  if (dc != nullptr && BorderForm == nullptr && (cache == nullptr || cache->Width() != WndSize.cx)) {
    RECT r{};
    GetClientRect(CtrlHandle, &r);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(classlib::ColorToRGB(GetBGColor(SkinData, 0, CtrlHandle))));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  }
  Ac_WMPaint(dc);
  Message.Result = 1;
}

HBRUSH TacDialogWnd::DialogBrush() {
  const TColor color = classlib::ColorToRGB(SkinManager->GetGlobalColor());
  if (brush_ != nullptr && color == brushColor_) return brush_;
  if (brush_ != nullptr) DeleteObject(brush_);
  brush_ = CreateSolidBrush(static_cast<COLORREF>(color));
  brushColor_ = color;
  return brush_;
}

}  // namespace skin
