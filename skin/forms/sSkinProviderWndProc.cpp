// The skinned form's window procedure: the skin commands, the frame painted from the provider's
// cache instead of the system's, activation, and the form's own client background.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>

#include "classlib/ScopeExit.h"
#include "classlib/TypInfo.h"
#include "skin/core/sCommonDataDetail.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sSkinPercent.h"
#include "skin/core/sSkinPreviewWin32.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acAnimForms.h"
#include "skin/forms/acAnimFrames.h"
#include "skin/forms/acAnimHide.h"
#include "skin/forms/acBorderWnd.h"
#include "skin/forms/acCtrlAdapter.h"
#include "skin/forms/acDialsHook.h"
#include "skin/forms/acDwmWin32.h"
#include "skin/forms/acMinAnim.h"
#include "skin/forms/sMDIForm.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sSystemMenu.h"
#include "skin/graphics/sGraphUtilsWin32.h"

namespace skin {

using classlib::TMessage;

namespace {

// The signed screen position packed into a mouse message's LParam.

// The probe by which another painting engine claims a window; the provider answers 0 to it.
constexpr UINT kRegionProbe = 0xBC4D;
constexpr UINT kTaskbarSysMenu = 0x0313;
// A menu change waits in this skin-state bit until the update ends.
constexpr std::uint16_t kMenuChangePending = 0x0400;

// How long the end of the session waits for running animations to let go.
constexpr auto kEndSessionWait = std::chrono::seconds(2);

// Switches a window's drawing off and back on when it goes out of scope, so that the system's
// own caption painting inside the wrapped call never reaches the screen.
class TRedrawOff {
 public:
  explicit TRedrawOff(classlib::TCustomForm* Form) : form_(Form) { form_->Perform(WM_SETREDRAW, 0, 0); }
  ~TRedrawOff() { form_->Perform(WM_SETREDRAW, 1, 0); }
  TRedrawOff(const TRedrawOff&) = delete;
  TRedrawOff& operator=(const TRedrawOff&) = delete;

 private:
  classlib::TCustomForm* form_;
};

}  // namespace

bool TsSkinProvider::FormShowing() const {
  return Form != nullptr && Form->HandleAllocated() && Form->Showing() && IsWindowVisible(Form->Handle());
}

void TsSkinProvider::NewWndProc(TMessage& Message) {
  if (Message.Msg == kRegionProbe) {
    Message.Result = 0;
    return;
  }
  if (Message.Msg == SM_ALPHACMD && AlwaysHandledCommand(Message)) return;
  if (Message.Msg == classlib::CM_MOUSEWHEEL) {
    OldWndProc(Message);
    RouteMouseWheel(Message);
    return;
  }
  // A new MDI child's skin data is ready only after its window is: its creation is seen either way.
  if (Message.Msg == WM_CREATE && Message.LParam != 0 && Form != nullptr && Form->FormStyle() == classlib::fsMDIChild)
    MDIChildCreating(reinterpret_cast<const CREATESTRUCTW*>(Message.LParam)->hwndParent);
  if (Form == nullptr || detail::HasState(Form, classlib::csDestroying) || !Skinned()) {
    UnskinnedWndProc(Message);
    return;
  }
  if (Message.Msg == SM_ALPHACMD) {
    SkinnedCommand(Message);
    return;
  }
  SkinnedMessage(Message);
}

// ---- commands ----

bool TsSkinProvider::AlwaysHandledCommand(TMessage& Message) {
  // The manager the skin comes from: the default one when the provider names none.
  TsSkinManager* manager = FCommonData ? FCommonData->GetSkinManager() : nullptr;
  const bool fromOurManager = reinterpret_cast<TsSkinManager*>(Message.LParam) == manager;
  switch (CommandOf(Message.WParam)) {
    case ACMD_NEWSKIN:
      if (Form != nullptr && !detail::HasState(Form, classlib::csDestroying) && fromOurManager && SystemMenu == nullptr)
        PrepareForm();
      return false;
    case ACMD_REMOVESKIN:
      if (!fromOurManager) {
        // Another manager's skin goes: only the controls that it skinned are told.
        if (Form != nullptr && !detail::HasState(Form, classlib::csDestroying)) AlphaBroadCast(Form, Message);
        return true;
      }
      KillAnimations();
      RemoveSkin();
      return true;
    case ACMD_ISSKINNED: Message.Result = 1; return true;
    case ACMD_ENDUPDATE:
      if ((FCommonData->CtrlSkinState & kMenuChangePending) != 0) {
        FCommonData->CtrlSkinState &= static_cast<std::uint16_t>(~kMenuChangePending);
        if (Form != nullptr && Form->HandleAllocated()) Form->Perform(classlib::CM_MENUCHANGED, 0, 0);
      }
      return false;
    case ACMD_GETBGINFO: {
      if (Message.LParam == 0 || Form == nullptr || !Form->HandleAllocated()) return false;
      auto& info = *reinterpret_cast<TacBGInfo*>(Message.LParam);
      // Asked to draw, the asker names the place in the client area that its R stands for.
      const TPoint asked = info.PleaseDraw ? info.Offset : TPoint{};
      info.Offset = TPoint{};
      // Only a form with a picture of its own needs it current to answer. It holds its painting back
      // while it is busy as it tells its children (command 10); while an animation runs the asker
      // paints into the animation's picture and gets the current background all the same.
      const bool holdsPainting = IsCached(FCommonData.get()) && FCommonData->Updating() && !InAnimationProcess;
      if (FCommonData->BGChanged && IsCached(FCommonData.get()) && !holdsPainting) PaintAll();
      const int ox = OffsetX(), oy = OffsetY();
      // R is where the asker draws, in its own DC; only the place taken from the form's picture,
      // which spans the whole window, moves by the client area's offset.
      if (info.PleaseDraw) info.Offset = TPoint{asked.X + ox, asked.Y + oy};
      const int states = FCommonData->SkinIndex >= 0 && SkinManager() != nullptr &&
                                 SkinManager()->IsValidSkinIndex(FCommonData->SkinIndex)
                             ? SkinManager()->Records().gd[FCommonData->SkinIndex].States
                             : 1;
      InitBGInfo(FCommonData.get(), info, states > 0 ? std::min(FormActive ? 1 : 0, states - 1) : 0, Form->Handle());
      // The picture of a busy form is not current yet: the asker waits for the form's paint, which
      // tells its children (command 6), instead of building on the old one.
      if (info.BgType == TacBGType::btCache && !info.PleaseDraw && holdsPainting && FCommonData->BGChanged) {
        info.BgType = TacBGType::btNotReady;
        return true;
      }
      if (info.BgType == TacBGType::btCache && !info.PleaseDraw && info.Bmp == nullptr) {
        PaintAll();
        info.Bmp = FCommonData->CacheBmp();
      }
      info.Offset = TPoint{info.Offset.X + ox, info.Offset.Y + oy};
      return true;
    }
    case ACMD_SKINSTATE: Message.Result = FCommonData->CtrlSkinState; return true;
    case ACMD_GETAPPLICATION:
      Message.Result = reinterpret_cast<LRESULT>(classlib::TApplication::Existing());
      return true;
    case ACMD_GETOFFSET: Message.Result = MAKELONG(OffsetX(), OffsetY()); return true;
    default: return false;
  }
}

void TsSkinProvider::RemoveSkin() {
  ListSW.reset();
  HookMDI(false);
  if (Form != nullptr && Form->HandleAllocated()) InitDwm(Form->Handle(), false, false);
  TMessage m{SM_ALPHACMD, static_cast<WPARAM>(ACMD_REMOVESKIN) << 16, 0, 0};
  CommonMessage(m, FCommonData.get());
  // The form's controls are not told from here: the command comes only from the manager's
  // broadcast, which passes it on to every control of the form right after the form, and the menu
  // bitmaps go with the manager's own skin change. Told twice, the controls would take their skin
  // off twice.
  AdapterRemove();
  FLinesCount = -1;
  FTitleSkinIndex = -1;
  FCaptionSkinIndex = -1;
  if (Form == nullptr || detail::HasState(Form, classlib::csDestroying)) return;
  InitMenuItems(false);
  CheckSysMenu(false);
  // The system draws the menu bar again: the bar is built anew without owner-drawn items.
  UpdateMenu();
  if (Form->HandleAllocated()) {
    const HWND h = Form->Handle();
    if ((HaveBorder(this) || IsSizeable(h)) && !InMenu) SetWindowRgn(h, nullptr, TRUE);
    if (Form->ClientHandle() != nullptr)
      RedrawWindow(Form->ClientHandle(), nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
    InitExBorders(false);
    // The system's own frame comes back at once.
    SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  // The plain labels the adapter recoloured get the system's text colour back.
  for (int i = 0; i < Form->ControlCount(); ++i) {
    if (auto* label = dynamic_cast<classlib::TLabel*>(Form->Controls(i))) {
      label->Font()->SetColor(classlib::clWindowText);
      if (!label->Transparent()) label->ControlStyle.Include(classlib::csOpaque);
    }
  }
  if (FUseGlobalColor && !FCommonData->CustomColor()) Form->SetColor(classlib::clBtnFace);
  if (FCommonData->CacheBmp() != nullptr) FCommonData->CacheBmp()->SetSize(0, 0);
}

void TsSkinProvider::UnskinnedWndProc(TMessage& Message) {
  if (Message.Msg == SM_ALPHACMD) {
    const unsigned command = CommandOf(Message.WParam);
    if (command == ACMD_NEWSKIN && Form != nullptr && !detail::HasState(Form, classlib::csDestroying) &&
        FCommonData != nullptr) {
      // The manager the skin comes from: the default one when the skin data names none.
      if (reinterpret_cast<TsSkinManager*>(Message.LParam) != FCommonData->GetSkinManager()) return;
      // The manager broadcasts a new skin while its skin is switched off: this is where a skin
      // change reaches every form. Glow pictures of the old skin go.
      KillAnimations();
      FCommonData->UpdateIndexes();
      FTitleSkinIndex = -1;
      TitleSkinIndex();
      if (TsSkinManager* manager = SkinManager()) {
        FCaptionSkinIndex = manager->GetSkinIndex("CAPTION");
        UpdateSysExHeight();
        CheckSysMenu(true);
        UpdateIconsIndexes();
        if (MDIForm) {
          const classlib::TCustomForm* child = Form->ActiveMDIChild();
          const classlib::TScreen* screen = classlib::TScreen::Existing();
          if (child != nullptr && screen != nullptr && child == screen->ActiveForm()) FormActive = true;
        }
        if (!manager->ComponentState().Contains(classlib::csLoading)) {
          if (Form->Menu() != nullptr && Form->Menu()->OwnerDraw() && !FMenuOwnerDraw) MenusInitialized = true;
          InitMenuItems(true);
          if (!MenusInitialized) MenusInitialized = UpdateMenu();
        }
        FCommonData->BGChanged = true;
        FLinesCount = -1;
        if (Form->FormStyle() == classlib::fsMDIForm) HookMDI(true);
        if (FUseGlobalColor && !FCommonData->CustomColor()) Form->SetColor(manager->GetGlobalColor());
        if (Form->HandleAllocated()) {
          InitDwm(Form->Handle(), FDrawNonClientArea, false);
          // The system's frame is still on the screen: a frame change makes the skin's replace it at
          // once (its region, scroll bars and picture come with the WM_NCCALCSIZE and WM_NCPAINT that
          // follow) instead of whenever the system next repaints the frame.
          SetWindowPos(Form->Handle(), nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
      }
      if (FAdapter != nullptr)
        FAdapter->AddAllItems();
      else
        AdapterCreate();
      return;
    }
    if (command == ACMD_GETPROVIDER) {
      Message.Result = reinterpret_cast<LRESULT>(static_cast<IacSkinProvider*>(this));
      return;
    }
  }
  if (Message.Msg == WM_WINDOWPOSCHANGING && Message.LParam != 0 &&
      (reinterpret_cast<const WINDOWPOS*>(Message.LParam)->flags & SWP_HIDEWINDOW) != 0 && UnskinnedHideWanted())
    CaptureUnskinnedImage();
  OldWndProc(Message);
  if (Message.Msg == WM_NCDESTROY && Form != nullptr && Form->FormStyle() == classlib::fsMDIChild) MDIChildGone();
  if (Message.Msg == WM_WINDOWPOSCHANGED && Message.LParam != 0 &&
      (reinterpret_cast<const WINDOWPOS*>(Message.LParam)->flags & SWP_HIDEWINDOW) != 0 && UnskinnedHideWanted())
    UnskinnedHide();
  else if (Message.Msg == WM_WINDOWPOSCHANGED)
    HideImage.reset();
}

bool TsSkinProvider::UnskinnedHideWanted() const {
  TsSkinManager* manager = FCommonData != nullptr ? FCommonData->GetSkinManager() : nullptr;
  if (manager == nullptr || UpdateLayeredWindowProc() == nullptr || Form == nullptr || !Form->HandleAllocated() ||
      detail::HasState(Form, classlib::csDestroying))
    return false;
  if ((classlib::TApplication::Existing() != nullptr && classlib::Application->Terminated()) || !FAllowAnimation ||
      IsIconic(Form->Handle()) || SkipAnimation)
    return false;
  // As for a skinned form, only a window of the desktop plays the hide: the copy of a form inside
  // another window or of an MDI child would fade on the desktop, over whatever covers its place.
  return manager->Active() && FDrawNonClientArea && manager->AnimEffects().FormHide().Active() &&
         Form->Parent() == nullptr && Form->FormStyle() != classlib::fsMDIChild;
}

void TsSkinProvider::CaptureUnskinnedImage() {
  // The system draws this form: its picture is the window as it prints itself.
  const HWND h = Form->Handle();
  RECT r{};
  GetWindowRect(h, &r);
  auto image = NewBitmap32(r.right - r.left, r.bottom - r.top);
  SendMessageW(h, WM_PRINT, reinterpret_cast<WPARAM>(image->Canvas()->Handle()),
               PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
  GdiFlush();
  detail::MakeOpaque(*image);
  HideImage = std::move(image);
}

void TsSkinProvider::UnskinnedHide() {
  if (HideImage == nullptr || acAnimHideForm == nullptr) return;
  acHideTimer = nullptr;
  SkipAnimation = true;
  const classlib::TScopeExit done([this] { SkipAnimation = false; });
  if (!acAnimHideForm(this)) return;  // the application ends
  // Another animation may still hold the flag: the wait is bounded, never for good.
  const auto until = std::chrono::steady_clock::now() + kEndSessionWait;
  while (InAnimationProcess && std::chrono::steady_clock::now() < until) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (InAnimationProcess) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  if (Form->HandleAllocated()) DoLayered(Form->Handle(), false);
  if (OnAfterAnimation) OnAfterAnimation(this, aeHiding);
}

void TsSkinProvider::RouteMouseWheel(TMessage& Message) {
  // A scroll box that forwards the wheel brings it back here: it is routed once.
  static bool inWheel = false;
  if (inWheel || Message.Result != 0 || Form == nullptr) return;
  inWheel = true;
  const classlib::TScopeExit done([] { inWheel = false; });
  const TPoint at{Message.XPos(), Message.YPos()};
  // The windowed control under the mouse, from the form down, up to the first skinned scroll box.
  classlib::TWinControl* parent = Form;
  classlib::TWinControl* box = nullptr;
  while (box == nullptr) {
    auto* win = dynamic_cast<classlib::TWinControl*>(parent->ControlAtPos(parent->ScreenToClient(at), true, true));
    if (win == nullptr) break;
    if (win->ClassName() == L"TsScrollBox" || classlib::InheritsFrom(win, L"TsScrollBox")) box = win;
    parent = win;
  }
  if (box != nullptr && classlib::IsPublishedProp(box, L"AutoMouseWheel") &&
      classlib::GetOrdProp(box, L"AutoMouseWheel") != 0)
    Message.Result = box->Perform(classlib::CM_MOUSEWHEEL, Message.WParam, Message.LParam);
}

void TsSkinProvider::MDIChildCreating(HWND Client) {
  TsSkinManager* manager = FCommonData != nullptr ? FCommonData->GetSkinManager() : nullptr;
  if (manager == nullptr || !manager->Active()) return;
  // The parent of a child skinned before it is: the dialog hook's skinning takes it on.
  if (MDISkinProvider == nullptr && classlib::TApplication::Existing() != nullptr)
    if (classlib::TCustomForm* main = classlib::Application->MainForm(); main != nullptr && main->HandleAllocated())
      AddSupportedForm(main->Handle());
  // The window is not the child's yet: the client it is made in answers for the active sibling.
  bMaximizeNewChild = MaximisedActiveMDIChild(Client) != nullptr;
}

void TsSkinProvider::MDIChildGone() {
  TsSkinProvider* parent = MDISkinProvider;
  if (parent == nullptr || parent == this || !parent->MDIForm || detail::HasState(parent, classlib::csDestroying) ||
      parent->Form == nullptr || detail::HasState(parent->Form, classlib::csDestroying) || !parent->Skinned())
    return;
  // The child's icon and buttons leave the parent's menu line.
  parent->RepaintMenu();
  if (parent->Form->ActiveMDIChild() == nullptr && parent->Form->ClientHandle() != nullptr)
    RedrawWindow(parent->Form->ClientHandle(), nullptr, nullptr,
                 RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INTERNALPAINT | RDW_INVALIDATE);
}

void TsSkinProvider::SkinnedCommand(TMessage& Message) {
  TsSkinManager* manager = SkinManager();
  const bool fromOurManager = reinterpret_cast<TsSkinManager*>(Message.LParam) == manager;
  switch (CommandOf(Message.WParam)) {
    case ACMD_NEWSKIN: {
      if (!fromOurManager) return;
      IacSkinableMenus* menus = manager->SkinableMenus();
      if (menus != nullptr) menus->ClearCache();
      FCommonData->UpdateIndexes();
      FTitleSkinIndex = -1;
      TitleSkinIndex();
      FCaptionSkinIndex = manager->GetSkinIndex("CAPTION");
      UpdateIconsIndexes();
      CheckSysMenu(FDrawNonClientArea);
      if (menus != nullptr) menus->UpdateMenus();
      // The manager's menus hook the application's menus only as the skin goes on or off: a menu
      // this form changed since then is hooked here.
      if (!manager->ComponentState().Contains(classlib::csLoading)) InitMenuItems(true);
      FCommonData->BGChanged = true;
      FLinesCount = -1;
      RepaintNC();
      // An MDI client handler that no longer answers for the client window is made anew.
      if (Form->FormStyle() == classlib::fsMDIForm) HookMDI(true);
      return;
    }
    case ACMD_REFRESH:
      if (!fromOurManager) return;
      if (FAdapter != nullptr)
        FAdapter->AddAllItems();
      else
        AdapterCreate();
      if (FDrawNonClientArea) AttachFormScrollHandler(this);
      if (Form->Parent() != nullptr && Form->FormStyle() != classlib::fsMDIChild)
        FCommonData->CtrlSkinState &= static_cast<std::uint16_t>(~kNoOwnCache);
      FLinesCount = -1;
      if (!manager->ComponentState().Contains(classlib::csLoading)) {
        UpdateMenu();
        InitMenuItems(Skinned());
      }
      if (HaveBorder(this)) RgnChanged = true;
      // Drawing is locked (the window's visible bit taken) while the manager refreshes its forms.
      if (Form->HandleAllocated() && Form->Showing()) {
        FCommonData->BGChanged = true;
        // The manager's extended borders may have been switched since the form showed.
        InitExBorders(manager->ExtendedBorders());
        if (!InAnimationProcess) {
          const HWND maximised =
              Form->FormStyle() == classlib::fsMDIForm ? MaximisedActiveMDIChild(Form->ClientHandle()) : nullptr;
          if (maximised != nullptr) {
            // The maximised child covers the client: the frame and the child are what shows.
            RepaintNC();
            InvalidateRect(maximised, nullptr, TRUE);
          } else {
            const UINT flags = RDW_FRAME | RDW_UPDATENOW | RDW_NOCHILDREN | RDW_ERASE | RDW_INVALIDATE;
            RedrawWindow(Form->Handle(), nullptr, nullptr, flags);
            if (MDIForm && Form->ClientHandle() != nullptr) RedrawWindow(Form->ClientHandle(), nullptr, nullptr, flags);
          }
        }
        if (FUseGlobalColor && !FCommonData->CustomColor()) Form->SetColor(manager->GetGlobalColor());
        if (MDIForm) MDIForm->ConnectToClient();
        FCommonData->SetUpdating(false);
      }
      SendToAdapter(Message);
      if (BorderForm != nullptr) BorderForm->UpdateExBordersPos(true, 255);
      return;
    case ACMD_ADDTOADAPTER:
      if (FAdapter == nullptr || Loading()) return;
      if (auto* control = reinterpret_cast<classlib::TWinControl*>(Message.LParam); control != nullptr) {
        if (FAdapter->IsControlSupported(control)) FAdapter->AddNewItem(control);
        FAdapter->AddAllItems(control);
      } else {
        FAdapter->AddAllItems(Form);
      }
      return;
    case ACMD_GETPROVIDER: Message.Result = reinterpret_cast<LRESULT>(static_cast<IacSkinProvider*>(this)); return;
    case ACMD_PARENTUPDATED:
      if (FCommonData->Updating()) {
        FCommonData->SetUpdating(false);
        RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
      }
      return;
    case ACMD_SETUPDATING:
      FCommonData->SetUpdating(LOWORD(Message.WParam) == 1);
      if (FCommonData->Updating()) FCommonData->BGChanged = true;
      return;
    case ACMD_SETURGENT:
      CommonWndProc(Message, FCommonData.get());
      if (FCommonData->UrgentPainting) PaintAll();
      return;
    case ACMD_ISBUSY:
      Message.Result = !InAnimationProcess && IsCached(FCommonData.get()) && FCommonData->Updating() ? 1 : 0;
      return;
    case ACMD_BGCHANGED: FCommonData->BGChanged = true; return;
    case ACMD_DEPENDSONPARENT: {
      const auto& gd = manager->Records().gd;
      const int i = FCommonData->SkinIndex;
      const bool depends = manager->IsValidSkinIndex(i) && PercentSum(gd[i].GradientPercent, gd[i].ImagePercent) > 0;
      Message.LParam = depends ? 1 : 0;
      Message.Result = depends ? 1 : 0;
      return;
    }
    case ACMD_GETCOLOR:
      Message.Result = static_cast<LRESULT>(GetBGColor(FCommonData.get(), FormActive ? 1 : 0, Form->Handle()));
      return;
    case ACMD_MOUSELEAVE:
      SetHotHT(0, true);
      bPressed = false;
      return;
    case ACMD_SCROLLBEGIN:
      if (FCommonData->RepaintIfMoved()) Form->Perform(WM_SETREDRAW, 0, 0);
      return;
    case ACMD_SCROLLEND:
      if (FCommonData->RepaintIfMoved()) {
        Form->Perform(WM_SETREDRAW, 1, 0);
        RedrawWindow(Form->Handle(), nullptr, nullptr,
                     RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
      }
      // The MDI client's wall and frame come from the parent's picture at the client's place. A child
      // scrolling moves only its own contents: the wall stays as it was, and redrawing the client
      // with all its children would only make them flicker.
      if (MDISkinProvider == this && Form->ClientHandle() != nullptr)
        RedrawWindow(Form->ClientHandle(), nullptr, nullptr,
                     RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
      return;
    default: return;  // a skinned form keeps the skin's commands to itself
  }
}

// ---- window messages ----

void TsSkinProvider::SkinnedMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCCREATE:
    case WM_CREATE:
      OldWndProc(Message);
      if (Form->FormStyle() != classlib::fsMDIChild) PrepareForm();
      return;
    case WM_SETREDRAW:
      if (Message.WParam == 1)
        LockCount = std::max(0, LockCount - 1);
      else
        ++LockCount;
      OldWndProc(Message);
      return;
    case WM_SETTEXT: SetText(Message); return;
    case WM_SETICON:
      if (Loading() || Message.LParam == 0 || InAnimationProcess || !FormShowing()) {
        OldWndProc(Message);
        return;
      }
      if (AeroIsEnabled()) {
        OldWndProc(Message);
      } else {
        // The system paints its own title for a new icon at once; with drawing off it only takes the icon.
        const TRedrawOff off(Form);
        OldWndProc(Message);
      }
      UpdateSkinCaption();
      return;
    case WM_QUERYENDSESSION: {
      FadingForbidden = true;
      // Animations finish on this thread's timers; a count that never falls must not hold the
      // session. An application that is ending already waits for nothing.
      const classlib::TApplication* app = classlib::TApplication::Existing();
      const bool terminating = app != nullptr && app->Terminated();
      const auto until = std::chrono::steady_clock::now() + kEndSessionWait;
      while (!terminating && acAnimCount > 0 && std::chrono::steady_clock::now() < until) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
          TranslateMessage(&msg);
          DispatchMessageW(&msg);
        }
        if (acAnimCount > 0) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      }
      OldWndProc(Message);
      return;
    }
    case WM_COPYDATA:
      OldWndProc(Message);
      if (Message.Result != 0 || acPreviewHandle == nullptr || Form->Handle() != acPreviewHandle ||
          acSkinPreviewUpdating)
        return;
      acSkinPreviewUpdating = true;
      {
        const classlib::TScopeExit done([] { acSkinPreviewUpdating = false; });
        if (Message.LParam != 0) ReceiveData(Message, SkinManager());
      }
      return;
    case WM_INITMENUPOPUP:
      if (!SkinManager()->SkinnedPopups) return;
      AC_WMInitMenuPopup(Message);
      return;
    case WM_SYSCOLORCHANGE:
      OldWndProc(Message);
      UpdateMenu();
      return;
    case WM_CHILDACTIVATE:
      OldWndProc(Message);
      UpdateMenu();
      if (TsSkinProvider* parent = MDISkinProvider; parent != nullptr && parent->Form != nullptr)
        if (classlib::TCustomForm* active = parent->Form->ActiveMDIChild(); active != nullptr && active->HandleAllocated()) {
          if (IsZoomed(active->Handle())) {
            if (parent->MDIForm) parent->MDIForm->UpdateMDIIconItem();
          } else {
            CheckSysMenu(true);
          }
        }
      return;
    case WM_MEASUREITEM: MeasureMenuLineItem(Message); return;
    case WM_NOTIFY:
      OldWndProc(Message);
      // A tab control that changed its page shows controls the adapter has not seen.
      if (Message.LParam != 0 && reinterpret_cast<const NMHDR*>(Message.LParam)->code == TCN_SELCHANGE &&
          FAdapter != nullptr)
        FAdapter->AddAllItems();
      return;
    case WM_CONTEXTMENU:
      if (classlib::TPopupMenu* popup = Form->PopupMenu())
        if (TsSkinableMenus* menus = SkinableMenusOf(SkinManager()))
          menus->HookPopupMenu(popup, SkinManager()->SkinnedPopups);
      OldWndProc(Message);
      return;
    case WM_PARENTNOTIFY: ParentNotify(Message); return;
    case WM_ENTERMENULOOP:
      // Only the MDI parent of a maximised child holds its region still while its menu is
      // tracked: the system draws the child's buttons into the bar meanwhile.
      if (!InMenu && Form->FormStyle() == classlib::fsMDIForm)
        if (classlib::TCustomForm* child = Form->ActiveMDIChild();
            child != nullptr && child->HandleAllocated() && IsZoomed(child->Handle())) {
          InMenu = true;
          ShowMDIIconsForm();
        }
      OldWndProc(Message);
      return;
    case WM_EXITMENULOOP:
      InMenu = false;
      MDIIconsForm.reset();
      OldWndProc(Message);
      return;
    case WM_MDIACTIVATE:
    case WM_MDIDESTROY: MDIChildChanged(Message); return;
    case classlib::CM_CONTROLLISTCHANGE:
      OldWndProc(Message);
      if (auto* control = reinterpret_cast<classlib::TControl*>(Message.WParam); control != nullptr) {
        TMessage state{SM_ALPHACMD, AlphaCmd(ACMD_SKINSTATE), 1, 0};
        if (auto* win = dynamic_cast<classlib::TWinControl*>(control)) {
          if (FAdapter != nullptr && FAdapter->IsControlSupported(win)) FAdapter->AddNewItem(win);
          AlphaBroadCast(win, state);
        }
        control->Perform(SM_ALPHACMD, state.WParam, state.LParam);
      }
      return;
    case classlib::CM_RECREATEWND:
      OldWndProc(Message);
      if (acPreviewHandle != nullptr && !IsWindow(acPreviewHandle) && Form->HandleAllocated()) {
        // The editor knows the window that is gone; it is told the new one.
        acPreviewHandle = nullptr;
        acPreviewNeeded = true;
        SendHandleToEditor(Form->Handle());
      }
      return;
    case classlib::CM_FLOAT:
      OldWndProc(Message);
      ListSW.reset();
      Form->Perform(SM_ALPHACMD, AlphaCmd(ACMD_REFRESH), reinterpret_cast<LPARAM>(SkinManager()));
      return;
    case classlib::CM_MOUSEENTER:
      OldWndProc(Message);
      SkinManager()->SetActiveControl(Form->Handle());
      // A hole the border window cut for a click through its shadow closes again.
      if (auto* border = dynamic_cast<TacBorderWnd*>(BorderForm.get());
          border != nullptr && border->ResetRgn && (FFormState & kFormBorderUpdating) == 0)
        border->UpdateRgn();
      return;
    case classlib::CM_MENUCHANGED:
      if (Form->FormState().Contains(classlib::fsCreating) || !Form->Visible() || InAnimationProcess) {
        OldWndProc(Message);
        return;
      }
      if ((FCommonData->CtrlSkinState & kInUpdate) == 0) {
        FLinesCount = -1;
        MenuChanged = true;
        FCommonData->BGChanged = true;
      }
      OldWndProc(Message);
      return;
    case WM_ENTERIDLE:
    case 0xB04C: Message.Result = 0; return;
    case WM_PRINTCLIENT: return;
    case WM_DWMSENDICONICTHUMBNAIL:
      if (ac_ChangeThumbPreviews && HIWORD(Message.LParam) != 0 && LOWORD(Message.LParam) != 0)
        Message.Result = SetThumbIcon(Form->Handle(), this, HIWORD(Message.LParam), LOWORD(Message.LParam)) ? 1 : 0;
      return;
    case WM_DWMSENDICONICLIVEPREVIEWBITMAP:
      if (ac_ChangeThumbPreviews) Message.Result = SetPreviewBmp(Form->Handle(), this) ? 1 : 0;
      return;
    case kEditorLink: EditorRequest(Message); return;
    case WM_NCPAINT: WMNCPaint(Message); return;
    case WM_ERASEBKGND: WMEraseBkgnd(Message); return;
    case WM_PAINT: WMPaint(Message); return;
    case WM_PRINT: WMPrint(Message); return;
    case WM_ACTIVATE:
      OldWndProc(Message);
      if (!Form->Showing()) return;
      if (!ListSW && FDrawNonClientArea) AttachFormScrollHandler(this);
      if (Form->FormState().Contains(classlib::fsCreating)) return;
      FLinesCount = -1;
      // A form activated by a click is as active as one activated otherwise: its menus and system
      // menu are brought up to date, and a borderless one lets its children paint, either way.
      if (LOWORD(Message.WParam) != WA_INACTIVE) {
        InitMenuItems(Skinned());
        if (SystemMenu != nullptr) SystemMenu->UpdateItems(false);
        // No frame is painted to bring the children along: they may paint now.
        if (Form->BorderStyle() == classlib::bsNone) SetParentUpdated(Form);
      }
      return;
    case WM_NCACTIVATE: WMNCActivate(Message); return;
    case classlib::CM_VISIBLECHANGED:
      if (RTInit && Message.WParam == 1) {
        RTInit = false;
        LoadInit();
        if (TsSkinManager* m = SkinManager()) InitExBorders(m->ExtendedBorders());
      }
      OldWndProc(Message);
      if (Message.WParam != 0) {
        // A form inside another control gets no frame paint that would bring its children along.
        if (Form->Parent() != nullptr) SetParentUpdated(Form);
        return;
      }
      if (!detail::HasState(Form, classlib::csDestroying) && FCommonData->CacheBmp() != nullptr)
        FCommonData->CacheBmp()->SetSize(0, 0);
      KillAnimations();
      return;
    case classlib::CM_ENABLEDCHANGED:
      OldWndProc(Message);
      if (FDrawNonClientArea) {
        FCommonData->BGChanged = true;
        SendMessageW(Form->Handle(), WM_NCPAINT, 1, 0);
      }
      return;
    case classlib::CM_SHOWINGCHANGED: ShowingChanged(Message); return;
    case WM_SHOWWINDOW:
      if (Form->FormStyle() == classlib::fsMDIChild) {
        OldWndProc(Message);
        // A maximised child shows in the parent's menu line.
        if (Message.WParam != 0 && IsZoomed(Form->Handle()) && MDISkinProvider != nullptr && MDISkinProvider != this)
          MDISkinProvider->RepaintMenu();
        return;
      }
      if (Message.WParam != 0) {
        if (BorderForm != nullptr) BorderForm->ExBorderShowing = false;
        FFormState &= kFormRestoring;
        if (AeroIsEnabled() && !InAnimationProcess &&
            (GetWindowLongPtrW(Form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) == 0)
          RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_INVALIDATE);
      }
      if (Message.LParam == SW_PARENTCLOSING && ShowAction != classlib::saIgnore) {
        const HWND h = Form->Handle();
        ShowAction = IsIconic(h) ? classlib::saMinimize : IsZoomed(h) ? classlib::saMaximize : classlib::saRestore;
      } else if (Message.LParam == SW_PARENTOPENING && SkinManager()->AnimEffects().Minimizing().Active() &&
                 IsMainForm(Form)) {
        // The minimise animation brings the main form back itself.
        OldWndProc(Message);
        return;
      }
      OldWndProc(Message);
      if (Message.WParam == 0) return;
      if (Form->FormStyle() == classlib::fsMDIForm)
        // Children made before their parent was skinned are taken on with it.
        for (int i = 0; i < Form->MDIChildCount(); ++i)
          if (classlib::TCustomForm* child = Form->MDIChildren(i);
              child != nullptr && child->HandleAllocated() && !GetBoolMsg(child->Handle(), ACMD_ISSKINNED))
            AddSupportedForm(child->Handle());
      if (Form->Parent() != nullptr) {
        FCommonData->CtrlSkinState &= static_cast<std::uint16_t>(~kNoOwnCache);
        FCommonData->BGChanged = true;
      }
      return;
    case WM_NCHITTEST: WMNCHitTest(Message); return;
    case WM_WINDOWPOSCHANGING: WMWindowPosChanging(Message); return;
    case WM_WINDOWPOSCHANGED: WMWindowPosChanged(Message); return;
    case WM_SIZE: WMSize(Message); return;
    case WM_GETMINMAXINFO: AC_WMGetMinMaxInfo(Message); return;
    case WM_CLOSE: WMClose(Message); return;
    case WM_SYSCOMMAND: WMSysCommand(Message); return;
    case WM_MOVE:
    case WM_SIZING:
    case WM_EXITSIZEMOVE:
    case WM_STYLECHANGED:
    case WM_ACTIVATEAPP:
    case WM_SETTINGCHANGE: SizingMessage(Message); return;
    case WM_MOUSEMOVE: OutlineMouseMove(Message); return;
    case WM_CAPTURECHANGED:
      // Whatever took the mouse away ends the outline drag; the window stays where it was.
      if (reinterpret_cast<HWND>(Message.LParam) != Form->Handle()) CancelOutlineDrag();
      OldWndProc(Message);
      return;
    case WM_DESTROY:
      CancelOutlineDrag();
      OldWndProc(Message);
      return;
    case WM_NCDESTROY:
      OldWndProc(Message);
      if (Form->FormStyle() == classlib::fsMDIChild) MDIChildGone();
      return;
    case WM_NCMOUSEMOVE: NCMouseMove(Message); return;
    case WM_MOUSELEAVE:
    case classlib::CM_MOUSELEAVE:
      // Leaving the client area for the frame keeps a title button's press: the system may tell of
      // that leave only after the press on the button (Wine watches the mouse on a timer).
      if (CursorOnOwnFrame()) {
        OldWndProc(Message);
        return;
      }
      [[fallthrough]];
    case WM_NCMOUSELEAVE:
    // The title buttons take no capture: a press that the system cancels (a window put up over the
    // form while the button is held) ends here, and a later release over the button does nothing.
    case WM_CANCELMODE:
      SetHotHT(0, true);
      bPressed = false;
      OldWndProc(Message);
      return;
    case WM_NCLBUTTONDOWN: NCLButtonDown(Message); return;
    case WM_NCLBUTTONUP:
    case WM_LBUTTONUP: NCLButtonUp(Message); return;
    case WM_NCLBUTTONDBLCLK: NCLButtonDblClk(Message); return;
    case WM_NCRBUTTONDOWN:
      if (Message.WParam == HTCAPTION || Message.WParam == HTSYSMENU) return;
      OldWndProc(Message);
      return;
    case WM_NCRBUTTONUP: {
      if (!HaveBorder(this)) {
        OldWndProc(Message);
        return;
      }
      // The border window leaves the zone to be asked of it: out there the form's own test finds
      // nothing of the frame.
      const auto* border = dynamic_cast<TacBorderWnd*>(BorderForm.get());
      const int ht = border != nullptr && Message.WParam == kAskBorderWindow ? border->Ex_WMNCHitTest(Message.LParam)
                                                                            : HTProcess(Message);
      if (ht == HTCAPTION || ht == HTSYSMENU) {
        SetHotHT(0, true);
        bPressed = false;
        DropSysMenu(this, Message.XPos(), Message.YPos());
      }
      return;
    }
    case kTaskbarSysMenu: {
      POINT p{};
      GetCursorPos(&p);
      DropSysMenu(this, p.x, p.y);
      return;
    }
    default: OldWndProc(Message); return;
  }
}

void TsSkinProvider::SetText(TMessage& Message) {
  if (!FormShowing() || !FDrawNonClientArea || Form->FormState().Contains(classlib::fsCreating)) {
    OldWndProc(Message);
    return;
  }
  FGlow1.reset();
  FGlow2.reset();
  const HWND h = Form->Handle();
  TsSkinProvider* parent = MDISkinProvider;
  if (Form->FormStyle() == classlib::fsMDIChild && IsZoomed(h) && parent != nullptr && parent != this) {
    // A maximised child's caption shows in the parent's title.
    parent->SkinData()->BGChanged = true;
    parent->ShowCaptionCover(false);
    OldWndProc(Message);
    parent->HideCaptionCover();
  } else if (AeroIsEnabled() && BorderForm == nullptr) {
    {
      const TRedrawOff off(Form);
      OldWndProc(Message);
    }
    UpdateSkinCaption();
  } else {
    FCommonData->BGChanged = true;
    ShowCaptionCover(false);
    OldWndProc(Message);
    HideCaptionCover();
    // The title shows again from under the cover: the new caption is painted now, not at some
    // later exposure.
    UpdateSkinCaption();
    if (Form->AlphaBlend()) SendMessageW(h, WM_NCPAINT, 0, 0);
  }
  if (BorderForm != nullptr) BorderForm->UpdateExBordersPos(true, 255);
}

void TsSkinProvider::ShowingChanged(TMessage& Message) {
  const HWND h = Form->Handle();
  // A hide animation under composition takes the layered style off with the form (the form leaves
  // the screen that way). A translucent form takes its own opacity back before its show reads it:
  // else it would be shown, or faded in, opaque and stay so.
  if (Form->Showing() && Form->AlphaBlend() && (GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_LAYERED) == 0)
    RestoreFormOpacity(Form);
  if (!FDrawNonClientArea) {
    const bool composition = AeroIsEnabled();
    if (composition) Form->Perform(WM_SETREDRAW, 1, 0);
    OldWndProc(Message);
    FCommonData->SetUpdating(false);
    if (composition) RedrawWindow(h, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
    return;
  }
  if (!Form->Showing()) {
    KillAnimations();
    // The border window goes with the form, unless the hide animation is to take it over.
    const TacFormAnimation& hide = SkinManager()->AnimEffects().FormHide();
    // Below 12 ms the hide plays no frame and needs no border window.
    if (BorderForm != nullptr && !(FAllowAnimation && hide.Active() && hide.Time() / 12 > 0)) BorderForm->FreeWindow();
    OldWndProc(Message);
    return;
  }
  if (Form->FormStyle() == classlib::fsMDIChild) {
    OldWndProc(Message);
    return;
  }
  if (Form->FormStyle() == classlib::fsMDIForm) HookMDI(true);
  FFormState &= ~kFormCapturing;
  if (BorderForm != nullptr) BorderForm->ExBorderShowing = false;
  // A form shown by the program, not restored from the taskbar: a minimise animation's leftovers go.
  if (dynamic_cast<TacMinTimer*>(FormTimer.get()) != nullptr) FormTimer.reset();
  SendHandleToEditor(h);
  InitMenuItems(Skinned());
  if (FAdapter != nullptr) FAdapter->AddAllItems(Form);
  const TacFormAnimation& show = SkinManager()->AnimEffects().FormShow();
  fAnimating = FAllowAnimation && Form->Parent() == nullptr && show.Active() && h != acPreviewHandle;
  // The fade ends at the form's own opacity; a translucent form stays invisible until it has.
  int alpha = 255;
  bool madeLayered = false;
  bool alphaTaken = false;
  if (fAnimating) {
    FCommonData->SetUpdating(true);
    FInAnimation = true;
    madeLayered = DoLayered(h, true);
    if (madeLayered) {
      UpdateRgn(this, false);
      RgnChanging = false;
    } else if (Form->AlphaBlend()) {
      alpha = Form->AlphaBlendValue();
      Form->SetAlphaBlendValue(0);
      alphaTaken = true;
    }
    SetChildrenRedraw(false);
  } else {
    FCommonData->SetUpdating(false);
  }
  InitExBorders(SkinManager()->ExtendedBorders());
  // The fade prepared above does not come: the form keeps its own opacity and redraws itself.
  const auto dropFade = [&] {
    if (!fAnimating) return;
    fAnimating = false;
    FInAnimation = false;
    SetChildrenRedraw(true);
    if (alphaTaken)
      Form->SetAlphaBlendValue(alpha);
    else
      RestoreFormOpacity(Form);
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    RgnChanging = false;
  };
  try {
    OldWndProc(Message);
  } catch (...) {
    // The show failed (its handler raised): nothing of the fade, nor the update it began, stays.
    dropFade();
    FCommonData->SetUpdating(false);
    throw;
  }
  if (!Skinned()) {
    dropFade();
    return;
  }
  AttachFormScrollHandler(this);
  if (!fAnimating) {
    RedrawWindow(h, nullptr, nullptr, RDW_ALLCHILDREN | RDW_INVALIDATE);
    if (BorderForm != nullptr) BorderForm->UpdateExBordersPos(true, 255);
    return;
  }
  SetChildrenRedraw(true);
  // The form leaves the screen (WS_VISIBLE taken without a paint) while its copy fades in.
  if (madeLayered) DoLayered(h, false);
  fAnimating = false;
  AnimShowForm(this, show.Time(), alpha, show.Mode());
  RgnChanging = false;
  // The frame and shadow come with the form once it stands where its copy faded in.
  if (BorderForm != nullptr) BorderForm->UpdateExBordersPos(true, 255);
}

void TsSkinProvider::SetChildrenRedraw(bool On) {
  for (int i = 0; i < Form->ControlCount(); ++i) {
    auto* child = dynamic_cast<classlib::TWinControl*>(Form->Controls(i));
    if (child != nullptr && child->HandleAllocated() && child->Visible() && child->ClassName() != L"TCoolBar")
      SendMessageW(child->Handle(), WM_SETREDRAW, On ? 1 : 0, 0);
  }
}

void TsSkinProvider::MeasureMenuLineItem(TMessage& Message) {
  const auto* mis = reinterpret_cast<const MEASUREITEMSTRUCT*>(Message.LParam);
  // An item of the menu line measured by the system before it was hooked gets its handlers now.
  if (mis != nullptr && mis->CtlType == ODT_MENU && MenuLineAllowed() && Form->Menu() != nullptr)
    if (classlib::TMenuItem* item = Form->Menu()->FindItem(mis->itemID))
      if (TsSkinableMenus* menus = SkinManager()->IsDefault() ? SkinableMenusOf(SkinManager()) : nullptr)
        menus->InitItem(item, true);
  OldWndProc(Message);
}

void TsSkinProvider::ParentNotify(TMessage& Message) {
  const WORD event = LOWORD(Message.WParam);
  if (Loading() || Form->ComponentState().Contains(classlib::csLoading) || (event != WM_CREATE && event != WM_DESTROY)) {
    OldWndProc(Message);
    return;
  }
  OldWndProc(Message);
  if (event == WM_CREATE && FAdapter != nullptr) FAdapter->AddAllItems();
  TMessage state{SM_ALPHACMD, AlphaCmd(ACMD_SKINSTATE), 1, 0};
  AlphaBroadCast(Form, state);
  if (FDrawNonClientArea && ListSW) UpdateScrolls(ListSW.get(), true);
}

void TsSkinProvider::MDIChildChanged(TMessage& Message) {
  OldWndProc(Message);
  TsSkinProvider* parent = MDISkinProvider;
  if (Form->FormStyle() == classlib::fsMDIChild && parent != nullptr && parent != this &&
      !parent->ComponentState().Contains(classlib::csDestroying) && parent->Form != nullptr &&
      parent->Form->HandleAllocated()) {
    if (IsZoomed(Form->Handle())) {
      parent->SkinData()->BGChanged = true;
      SendMessageW(parent->Form->Handle(), WM_NCPAINT, 0, 0);
      UpdateMainForm(true);
    } else {
      MenusInitialized = false;
      parent->MenuChanged = true;
      parent->SkinData()->BGChanged = true;
      parent->FLinesCount = -1;
      SendMessageW(parent->Form->Handle(), WM_NCPAINT, 0, 0);
    }
  }
  ActiveChildProvider = this;
}

void TsSkinProvider::EditorRequest(TMessage& Message) {
  switch (Message.WParam) {
    case 1:
      // Only the form announced to the editor lets the editor close it.
      if (acPreviewHandle != nullptr && Form->Handle() == acPreviewHandle) Form->Close();
      return;
    case 3: OldWndProc(Message); return;
    case 4: Message.Result = 1; return;
    default: return;
  }
}

void TsSkinProvider::ShowMDIIconsForm() {
  // While the menu is tracked the system draws its own child buttons into the bar: a window of
  // ours over them shows the skin's.
  if (!MDIIconsForm) {
    classlib::TComponent* owner = classlib::TApplication::Existing();
    MDIIconsForm.reset(classlib::Create<classlib::TForm>(owner));
    MDIIconsForm->SetTag(-98);
    MDIIconsForm->SetVisible(false);
    MDIIconsForm->SetName(L"acMDIIcons");
    MDIIconsForm->SetBorderStyle(classlib::bsNone);
    MDIIconsForm->OnPaint = [this](classlib::TObject* Sender) {
      if (auto* cover = dynamic_cast<classlib::TCustomForm*>(Sender)) MdiIcoFormPaint(cover->Canvas()->Handle());
    };
  }
  const TRect r = MDIIconsRect();
  SetWindowPos(MDIIconsForm->Handle(), nullptr, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top,
               SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOREDRAW);
}

TRect TsSkinProvider::MDIIconsRect() const {
  const HWND h = Form->Handle();
  RECT w{};
  GetWindowRect(h, &w);
  const int b = SysBorderWidth(h, BorderForm.get(), true);
  const int left = w.right - b - kMDIIconsWidth, top = w.top + b + SysCaptHeight(Form);
  return {left, top, left + kMDIIconsWidth, top + GetSystemMetrics(SM_CYMENU) + 3};
}

void TsSkinProvider::MdiIcoFormPaint(HDC DC) {
  classlib::TBitmap* cache = FCommonData->CacheBmp();
  if (cache == nullptr || cache->Width() == 0) return;
  // The strip of the frame that lies under the cover, so that the cover shows what the frame shows.
  const TRect shadow = ShadowSize();
  const TRect r = MDIIconsRect();
  RECT w{};
  GetWindowRect(Form->Handle(), &w);
  BitBlt(DC, 0, 0, r.Right - r.Left, r.Bottom - r.Top, cache->Canvas()->Handle(), r.Left - w.left + shadow.Left,
         r.Top - w.top + shadow.Top, SRCCOPY);
}

namespace {

// Window-menu entries the provider made for the MDI children carry this bit in their Tag.
constexpr int kChildEntry = 0x200;

// The popup that Item opens on the window's bar, wherever the bar holds it: a maximised child's
// system menu and a child's merged items go before it. nullptr when the bar does not hold it.
HMENU NativePopupOf(HWND Window, const classlib::TMenuItem* Item) {
  const HMENU bar = GetMenu(Window);
  for (int i = 0, n = bar != nullptr ? GetMenuItemCount(bar) : 0; i < n; ++i) {
    MENUITEMINFOW info{sizeof info, MIIM_DATA | MIIM_SUBMENU};
    if (GetMenuItemInfoW(bar, static_cast<UINT>(i), TRUE, &info) &&
        info.dwItemData == reinterpret_cast<ULONG_PTR>(Item))
      return info.hSubMenu;
  }
  return nullptr;
}

}  // namespace

void TsSkinProvider::AC_WMInitMenuPopup(TMessage& Message) {
  const auto popup = reinterpret_cast<HMENU>(Message.WParam);
  if (HIWORD(Message.LParam) != 0)
    EnableMenuItem(popup, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
  else
    acCanHookMenu = false;
  classlib::TMenuItem* windowMenu = Form->WindowMenu();
  // The old entries leave the Window menu's own popup, whichever popup is opening: rows left there
  // would stand for freed items.
  const HMENU windowPopup =
      windowMenu != nullptr && Form->HandleAllocated() ? NativePopupOf(Form->Handle(), windowMenu) : nullptr;
  if (windowMenu != nullptr)
    for (int i = windowMenu->Count() - 1; i >= 0; --i)
      if (classlib::TMenuItem* item = windowMenu->Items(i); (item->Tag() & kChildEntry) != 0) {
        if (windowPopup != nullptr) DeleteMenu(windowPopup, item->Command(), MF_BYCOMMAND);
        windowMenu->Delete(i);
      }
  const bool ourWindowMenu = windowMenu != nullptr && Form->FormStyle() == classlib::fsMDIForm &&
                             Form->MDIChildCount() > 0 && windowPopup != nullptr && windowPopup == popup;
  if (!ourWindowMenu) {
    OldWndProc(Message);
    return;
  }
  // The items show what their actions say now. An update may change the menu: count afresh.
  for (int i = 0; i < windowMenu->Count(); ++i) windowMenu->Items(i)->InitiateAction();
  // The entries the system lists for the children (texts, plain separators) make way for ours.
  for (int i = GetMenuItemCount(popup) - 1; i >= 0; --i) {
    wchar_t text[256]{};
    MENUITEMINFOW info{sizeof info, MIIM_STATE | MIIM_DATA | MIIM_FTYPE};
    const bool plainSeparator = GetMenuItemInfoW(popup, static_cast<UINT>(i), TRUE, &info) && info.dwItemData == 0 &&
                                (info.fType & MFT_SEPARATOR) != 0;
    if (GetMenuStringW(popup, static_cast<UINT>(i), text, 255, MF_BYPOSITION) > 0 || plainSeparator)
      DeleteMenu(popup, static_cast<UINT>(i), MF_BYPOSITION);
  }
  TsSkinableMenus* menus = SkinableMenusOf(SkinManager());
  const bool ownerDraw = Form->Menu()->OwnerDraw();
  const auto add = [&](classlib::TMenuItem* item) {
    windowMenu->Add(item);
    if (menus != nullptr) menus->InitItem(item, true);
    item->AppendTo(popup, ownerDraw);
  };
  if (windowMenu->Count() == 0 || !windowMenu->Items(windowMenu->Count() - 1)->IsLine()) {
    auto* line = new classlib::TMenuItem(windowMenu);
    line->SetCaption(L"-");
    line->SetTag(kChildEntry);
    add(line);
  }
  const classlib::TCustomForm* active = Form->ActiveMDIChild();
  for (int i = 0; i < Form->MDIChildCount(); ++i) {
    classlib::TCustomForm* child = Form->MDIChildren(i);
    if (child == nullptr || !child->Visible()) continue;
    auto* item = new classlib::TMenuItem(windowMenu);
    item->SetCaption(child->Caption());
    item->SetTag(i | kChildEntry);
    item->SetChecked(child == active);
    item->OnClick = [this](classlib::TObject* Sender) { OnChildMnuClick(Sender); };
    add(item);
  }
  Message.Result = 0;
}

void TsSkinProvider::OnChildMnuClick(classlib::TObject* Sender) {
  auto* item = dynamic_cast<classlib::TMenuItem*>(Sender);
  if (item == nullptr || Form == nullptr) return;
  const int index = item->Tag() & ~kChildEntry;
  if (index < 0 || index >= Form->MDIChildCount()) return;
  classlib::TCustomForm* child = Form->MDIChildren(index);
  if (child == nullptr || !child->HandleAllocated() || Form->ClientHandle() == nullptr) return;
  SendMessageW(Form->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->Handle()), 0);
  child->BringToFront();
}

}  // namespace skin
