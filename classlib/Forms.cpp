#include "classlib/Forms.h"

#include <commctrl.h>

#include <algorithm>

#include "classlib/FormReader.h"
#include "classlib/GuardCallback.h"
#include "classlib/Menus.h"
#include "classlib/ScopeExit.h"

namespace classlib {

namespace {

BOOL CALLBACK CollectEnabledWindow(HWND w, LPARAM p) {
  return GuardCallback(
      [&] {
        auto* list = reinterpret_cast<std::vector<HWND>*>(p);
        if (IsWindowVisible(w) && IsWindowEnabled(w)) list->push_back(w);
        return TRUE;
      },
      FALSE);
}

}  // namespace

// ---- TCustomForm ----

TCustomForm::TCustomForm(TComponent* AOwner) : TCustomControl(AOwner) {
  FFormState += fsCreating;
  ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FVisible = false;
  FParentFont = false;
  FColor = clBtnFace;
  FBrush.SetColor(FColor);
  FWidth = 320;
  FHeight = 240;
  Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  // Components go while the form is still a form: a component that hooked the window procedure
  // (a skin provider) can give it back, and no child outlives its window.
  DestroyComponents();
  if (TScreen* screen = TScreen::Existing()) screen->RemoveForm(this);
  if (TApplication* app = TApplication::Existing(); app && app->FMainForm == this) app->FMainForm = nullptr;
}

void TSizeConstraints::DeclareProperties(TClassDecl<TSizeConstraints>& d) {
  d.Integer(L"MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, 0);
  d.Integer(L"MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, 0);
  d.Integer(L"MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, 0);
  d.Integer(L"MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, 0);
}

void TCustomForm::DeclareProperties(TClassDecl<TCustomForm>& d) {
  d.Bool(L"Visible", &TCustomForm::Visible, &TCustomForm::SetVisible, false);
  d.Color(L"Color", &TCustomForm::Color, &TCustomForm::SetColor, clBtnFace);
  d.Bool(L"ParentFont", &TCustomForm::ParentFont, &TCustomForm::SetParentFont, false);
  d.Enum(L"BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, bsSizeable);
  d.Set(L"BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons,
        TBorderIcons{biSystemMenu, biMinimize, biMaximize});
  d.Enum(L"Position", &TCustomForm::Position, &TCustomForm::SetPosition, poDesigned);
  d.Bool(L"AutoScroll", &TCustomForm::AutoScroll, &TCustomForm::SetAutoScroll, false);
  d.Bool(L"AlphaBlend", &TCustomForm::AlphaBlend, &TCustomForm::SetAlphaBlend, false);
  d.Integer(L"AlphaBlendValue", &TCustomForm::AlphaBlendValue, &TCustomForm::SetAlphaBlendValue, 255);
  d.Enum(L"FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle, fsNormal);
  d.Enum(L"WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState, wsNormal);
  d.Component<TMainMenu>(L"Menu", &TCustomForm::Menu, &TCustomForm::SetMenu);
  d.Component<TMenuItem>(L"WindowMenu", &TCustomForm::WindowMenu, &TCustomForm::SetWindowMenu);
  d.Integer(L"BorderWidth", &TCustomForm::BorderWidth, &TCustomForm::SetBorderWidth, 0);
  d.Bool(L"KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false);
  d.String(L"HelpFile", &TCustomForm::HelpFile, &TCustomForm::SetHelpFile);
  d.Object(L"Constraints", &TCustomForm::Constraints);
  d.Component<TWinControl>(L"ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
  d.Event(L"OnCreate", &TCustomForm::OnCreate);
  d.Event(L"OnDestroy", &TCustomForm::OnDestroy);
  d.Event(L"OnShow", &TCustomForm::OnShow);
  d.Event(L"OnHide", &TCustomForm::OnHide);
  d.Event(L"OnActivate", &TCustomForm::OnActivate);
  d.Event(L"OnDeactivate", &TCustomForm::OnDeactivate);
  d.Event(L"OnPaint", &TCustomForm::OnPaint);
  d.Event(L"OnClose", &TCustomForm::OnClose);
  d.Event(L"OnCloseQuery", &TCustomForm::OnCloseQuery);
}

void TCustomForm::AfterConstruction() {
  TCustomControl::AfterConstruction();
  FFormState -= fsCreating;
  DoCreate();
}

void TCustomForm::BeforeDestruction() {
  if (!FDestroyCalled) {
    FDestroyCalled = true;
    if (FHandle) ShowWindow(FHandle, SW_HIDE);
    DoDestroy();
  }
  TCustomControl::BeforeDestruction();
}

// A failing OnCreate is shown by the application object, as a failing handler of any other event
// is, and the form stays made: escaping, it would undo CreateForm and end the program at start-up.
void TCustomForm::DoCreate() {
  GuardCallback(
      [this] {
        if (OnCreate) OnCreate(this);
      },
      this);
}
// The form is being freed, often from a destructor (its owner's, the application's at the end of
// the program), where an exception would end the process without a word: a failing OnDestroy is
// shown by the application object and the form is freed all the same.
void TCustomForm::DoDestroy() {
  GuardCallback(
      [this] {
        if (OnDestroy) OnDestroy(this);
      },
      this);
}
void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}
void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}
void TCustomForm::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this, Action);
}

void TCustomForm::Paint() {
  if (OnPaint) OnPaint(this);
}

void TCustomForm::InitDescription(const forms::ObjectNode& Node, const std::wstring& Source) {
  TFormBindings bindings(this);
  DeclareBindings(bindings);
  TDescriptionOptions options;
  options.Source = Source;
  options.FindGlobalComponent = [](std::wstring_view name) -> TComponent* { return Screen->FindForm(name); };
  ApplyDescription(this, Node, bindings, options);
  std::vector<std::wstring> missing = bindings.UnboundFields(this);
  if (!missing.empty())
    throw EFormError(L"description " + Source + L": no component named " + missing.front() + L" for field " +
                     missing.front());
}

void TCustomForm::InitDescription(const std::wstring& ResourceName) {
  std::wstring name = ResourceName.empty() ? UpperCase(ClassName()) : ResourceName;
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) throw EFormError(L"description " + name + L" is not among the program's resources");
  const DWORD size = SizeofResource(module, resource);
  forms::ObjectNode node;
  try {
    node = forms::ReadForm(std::string_view(static_cast<const char*>(data), size));
  } catch (const EFormError& e) {
    throw EFormError(L"description " + name + L", " + e.Message());
  }
  InitDescription(node, name);
}

void TCustomForm::Loaded() {
  TCustomControl::Loaded();
  if (FActiveControl && !FActiveControl->HandleAllocated() && FShowing) SetWindowFocus();
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FMenu && FMenu != nullptr) {
    // A menu going while merged leaves the bar it was merged into.
    if (TCustomForm* target = MergeTarget(); target != nullptr && target->FMenu != nullptr &&
                                             (target->FMenu->Merged() == FMenu || target->FMenu->Merged() == nullptr)) {
      target->FMenu->Unmerge(FMenu);
      target->UpdateMenuBar();
    }
    FMenu = nullptr;
  }
  if (AComponent == FWindowMenu) FWindowMenu = nullptr;
  auto* control = dynamic_cast<TWinControl*>(AComponent);
  if (!control && AComponent) {
    // The object may be half gone; compare addresses only.
    if (static_cast<TComponent*>(FActiveControl) == AComponent) FActiveControl = nullptr;
    if (static_cast<TComponent*>(FFocusedControl) == AComponent) FFocusedControl = nullptr;
    return;
  }
  if (control == FActiveControl) FActiveControl = nullptr;
  if (control == FFocusedControl) FFocusedControl = nullptr;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  if (FClientSizeWanted && !FHandle) SetClientSize(FClientWidthWanted, FClientHeightWanted);
  RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  if (FBorderIcons == Value) return;
  FBorderIcons = Value;
  RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
  if (FFormStyle == Value) return;
  FFormStyle = Value;
  if (FHandle)
    SetWindowPos(FHandle, Value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetAlphaBlend(bool Value) {
  if (FAlphaBlend == Value) return;
  FAlphaBlend = Value;
  if (FHandle == nullptr) return;
  if (Value) {
    ApplyAlphaBlend();
    return;
  }
  // Opaque again: the layered style goes, and the window paints itself as any other.
  const LONG_PTR ex = GetWindowLongPtrW(FHandle, GWL_EXSTYLE);
  if ((ex & WS_EX_LAYERED) == 0) return;
  SetWindowLongPtrW(FHandle, GWL_EXSTYLE, ex & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
  RedrawWindow(FHandle, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TCustomForm::SetAlphaBlendValue(int Value) {
  FAlphaBlendValue = std::clamp(Value, 0, 255);
  ApplyAlphaBlend();
}

void TCustomForm::ApplyAlphaBlend() {
  // Only top-level windows can be layered on every system the program runs on.
  if (!FAlphaBlend || FHandle == nullptr || (GetWindowLongPtrW(FHandle, GWL_STYLE) & WS_CHILD) != 0) return;
  const LONG_PTR ex = GetWindowLongPtrW(FHandle, GWL_EXSTYLE);
  if ((ex & WS_EX_LAYERED) == 0) SetWindowLongPtrW(FHandle, GWL_EXSTYLE, ex | WS_EX_LAYERED);
  SetLayeredWindowAttributes(FHandle, 0, static_cast<BYTE>(FAlphaBlendValue), LWA_ALPHA);
}

TWindowState TCustomForm::WindowState() const {
  if (FHandle) {
    if (IsIconic(FHandle)) return wsMinimized;
    if (IsZoomed(FHandle)) return wsMaximized;
    return wsNormal;
  }
  return FWindowState;
}

void TCustomForm::SetWindowState(TWindowState Value) {
  FWindowState = Value;
  if (FHandle && FShowing)
    ShowWindow(FHandle, Value == wsMinimized ? SW_MINIMIZE : Value == wsMaximized ? SW_MAXIMIZE : SW_RESTORE);
}

void TCustomForm::SetBorderWidth(int Value) {
  Value = std::max(Value, 0);
  if (Value == FBorderWidth) return;
  FBorderWidth = Value;
  if (FHandle)
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TCustomForm::PaintInnerBorder() {
  // The band between the system's frame and the client area, in the form's colour.
  RECT w{}, c{};
  GetWindowRect(FHandle, &w);
  GetClientRect(FHandle, &c);
  MapWindowPoints(FHandle, nullptr, reinterpret_cast<POINT*>(&c), 2);
  OffsetRect(&c, -w.left, -w.top);
  RECT band = c;
  InflateRect(&band, FBorderWidth, FBorderWidth);
  const HDC dc = GetWindowDC(FHandle);
  if (dc == nullptr) return;
  ExcludeClipRect(dc, c.left, c.top, c.right, c.bottom);
  const HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(FColor)));
  FillRect(dc, &band, brush);
  DeleteObject(brush);
  ReleaseDC(FHandle, dc);
}

void TCustomForm::SetWindowMenu(TMenuItem* Value) {
  if (FWindowMenu) FWindowMenu->RemoveFreeNotification(this);
  FWindowMenu = Value;
  if (Value) Value->FreeNotification(this);
}

void TCustomForm::SetMenu(TMainMenu* Value) {
  // The active form's menu is the one merged into another form's bar: the new menu takes the old
  // one's place there.
  TCustomForm* parent = FFormStyle == fsMDIChild && FHandle != nullptr ? MDIParent() : nullptr;
  const bool active = FFormStyle == fsMDIChild ? parent != nullptr && parent->ActiveMDIChild() == this : FActive;
  if (active) MergeMenu(false);
  if (FMenu != nullptr && FHandle != nullptr && FMenu->WindowHandle() == FHandle) FMenu->SetWindowHandle(nullptr);
  FMenu = Value;
  if (Value) Value->FreeNotification(this);
  if (FHandle) {
    UpdateMenuBar();
    if (active) MergeMenu(true);
    if (FClientSizeWanted) SetClientSize(FClientWidthWanted, FClientHeightWanted);
  }
}

TRect TCustomForm::FrameSize() const {
  TCreateParams p;
  const_cast<TCustomForm*>(this)->CreateParams(p);
  RECT r{0, 0, 0, 0};
  AdjustWindowRectEx(&r, p.Style, HasOwnMenuBar(), p.ExStyle);
  return {r.left, r.top, r.right, r.bottom};
}

TRect TCustomForm::ClientRect() const {
  if (FHandle) return TCustomControl::ClientRect();
  if (FClientSizeWanted) return {0, 0, FClientWidthWanted, FClientHeightWanted};
  TRect f = FrameSize();
  return {0, 0, std::max(0, FWidth - (f.Right - f.Left)), std::max(0, FHeight - (f.Bottom - f.Top))};
}

TPoint TCustomForm::ClientOrigin() const {
  if (FHandle) return TCustomControl::ClientOrigin();
  TRect f = FrameSize();
  return {FLeft - f.Left, FTop - f.Top};
}

void TCustomForm::SetClientSize(int AWidth, int AHeight) {
  FClientSizeWanted = true;
  FClientWidthWanted = AWidth;
  FClientHeightWanted = AHeight;
  if (FHandle) {
    RECT r{};
    GetClientRect(FHandle, &r);
    SetBounds(FLeft, FTop, FWidth + AWidth - r.right, FHeight + AHeight - r.bottom);
    return;
  }
  TRect f = FrameSize();
  FWidth = AWidth + (f.Right - f.Left);
  FHeight = AHeight + (f.Bottom - f.Top);
}

void TCustomForm::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  switch (FBorderStyle) {
    case bsNone: Params.Style |= WS_POPUP; break;
    case bsSingle: Params.Style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable: Params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
      Params.Style |= WS_POPUP | WS_CAPTION;
      Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      break;
    case bsToolWindow:
      Params.Style |= WS_CAPTION;
      Params.ExStyle |= WS_EX_TOOLWINDOW;
      break;
    case bsSizeToolWin:
      Params.Style |= WS_CAPTION | WS_THICKFRAME;
      Params.ExStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  if (FBorderStyle != bsNone && FBorderIcons.Contains(biSystemMenu)) {
    Params.Style |= WS_SYSMENU;
    if (FBorderStyle != bsDialog && FBorderStyle != bsToolWindow && FBorderStyle != bsSizeToolWin) {
      if (FBorderIcons.Contains(biMinimize)) Params.Style |= WS_MINIMIZEBOX;
      if (FBorderIcons.Contains(biMaximize)) Params.Style |= WS_MAXIMIZEBOX;
    }
    if (FBorderIcons.Contains(biHelp) && !(Params.Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)))
      Params.ExStyle |= WS_EX_CONTEXTHELP;
  }
  if (!FEnabled) Params.Style |= WS_DISABLED;
  if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
  Params.WndParent = nullptr;
  if (FFormStyle == fsMDIChild) {
    TCustomForm* frame = MDIParent();
    if (frame == nullptr || frame->ClientHandle() == nullptr)
      throw EInvalidOperation(L"Cannot create form. No MDI forms are currently active");
    Params.Style = (Params.Style & ~WS_POPUP) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    Params.ExStyle |= WS_EX_MDICHILD;
    Params.WndParent = frame->ClientHandle();
  } else {
    TApplication* app = TApplication::Existing();
    TCustomForm* main = app ? app->MainForm() : nullptr;
    if (main && main != this && main->HandleAllocated()) Params.WndParent = main->FHandle;
    if (!Params.WndParent) {
      // Without the main form on the taskbar, the application's window holds the button for it.
      if (app && !app->MainFormOnTaskBar())
        Params.WndParent = app->Handle();
      else
        Params.ExStyle |= WS_EX_APPWINDOW;
    }
  }
  Params.WindowClass.style = CS_DBLCLKS;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  Params.WindowClass.hIcon = LoadIconW(instance, L"MAINICON");
  if (!Params.WindowClass.hIcon) Params.WindowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
}

void TCustomForm::CreateWnd() {
  if (FClientSizeWanted) {
    TRect f = FrameSize();
    FWidth = FClientWidthWanted + (f.Right - f.Left);
    FHeight = FClientHeightWanted + (f.Bottom - f.Top);
  }
  TCustomControl::CreateWnd();
  // A layered window shows nothing until it has its opacity: it gets it before it is ever shown.
  ApplyAlphaBlend();
  if (FFormStyle == fsMDIForm) CreateMDIClient();
  if (HasOwnMenuBar()) UpdateMenuBar();
  if (FClientSizeWanted) {
    RECT r{};
    GetClientRect(FHandle, &r);
    if (r.right != FClientWidthWanted || r.bottom != FClientHeightWanted)
      SetWindowPos(FHandle, nullptr, 0, 0, FWidth + FClientWidthWanted - r.right,
                   FHeight + FClientHeightWanted - r.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TCustomForm::PlaceForShow() {
  TRect area = Screen->WorkAreaRect();
  auto centerOver = [&](TRect r) {
    int x = r.Left + (r.Right - r.Left - FWidth) / 2;
    int y = r.Top + (r.Bottom - r.Top - FHeight) / 2;
    x = std::max(area.Left, std::min(x, area.Right - FWidth));
    y = std::max(area.Top, std::min(y, area.Bottom - FHeight));
    SetBounds(x, y, FWidth, FHeight);
  };
  auto windowRect = [](TCustomForm* f) {
    RECT r{};
    GetWindowRect(f->Handle(), &r);
    return TRect{r.left, r.top, r.right, r.bottom};
  };
  switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter: centerOver(area); break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
      TCustomForm* over = FPosition == poOwnerFormCenter ? dynamic_cast<TCustomForm*>(Owner()) : nullptr;
      if (TApplication* app = TApplication::Existing(); !over && app) over = app->MainForm();
      if (over && over != this && over->HandleAllocated() && IsWindowVisible(over->FHandle))
        centerOver(windowRect(over));
      else
        centerOver(area);
      break;
    }
    default: break;
  }
}

void TCustomForm::UpdateWindowShowing() {
  if (!FHandle) return;
  if (FShowing) {
    {
      // The window's first paints, which ShowWindow brings, still belong to the showing.
      FFormState += fsShowing;
      const TScopeExit shown([this]() noexcept { FFormState -= fsShowing; });
      DoShow();
      PlaceForShow();
      int cmd = FWindowState == wsMinimized   ? SW_SHOWMINIMIZED
                : FWindowState == wsMaximized ? SW_SHOWMAXIMIZED
                                              : SW_SHOW;
      ShowWindow(FHandle, cmd);
    }
    FFormState += fsVisible;
    if (FFormStyle == fsMDIChild) {
      // A child is activated inside its client, not on the desktop.
      if (HWND client = GetParent(FHandle)) SendMessageW(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(FHandle), 0);
      return;
    }
    if (FWindowState != wsMinimized) {
      SetForegroundWindow(FHandle);
      SetActiveWindow(FHandle);
      SetWindowFocus();
    }
  } else {
    DoHide();
    const bool wasActive = GetActiveWindow() == FHandle;
    ShowWindow(FHandle, SW_HIDE);
    FFormState -= fsVisible;
    if (wasActive)
      if (HWND owner = GetWindow(FHandle, GW_OWNER); owner && IsWindowVisible(owner)) SetActiveWindow(owner);
  }
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (FActiveControl == Control) return;
  if (Control && (Control == this || GetParentForm(Control) != this))
    throw EInvalidOperation(L"Invalid active control");
  FActiveControl = Control;
  if (Control) Control->FreeNotification(this);
  if (!ComponentState().Contains(csLoading) && FActive && Control && Control->CanFocus()) Control->SetFocus();
}

void TCustomForm::FocusControl(TWinControl* Control) {
  if (!Control) return;
  if (!FShowing || !Control->CanFocus()) {
    FActiveControl = Control;
    return;
  }
  FActiveControl = Control;
  {
    Control->ControlState += csFocusing;
    const TScopeExit focused([Control]() noexcept { Control->ControlState -= csFocusing; });
    ::SetFocus(Control->Handle());
  }
  // Without activation the system refuses the focus; remember the control for activation.
  if (GetFocus() != Control->FHandle && GetActiveWindow() != FHandle) SetForegroundWindow(FHandle);
}

bool TCustomForm::SetFocusedControl(TWinControl* Control) {
  if (ComponentState().Contains(csDestroying)) return false;
  if (Control == FFocusedControl) {
    FActiveControl = Control;
    return true;
  }
  TWinControl* old = FFocusedControl;
  FActiveControl = Control;
  FFocusedControl = Control;
  // CM_EXIT up the old chain to the common parent, CM_ENTER down the new chain from it.
  std::vector<TWinControl*> newChain;
  for (TWinControl* c = Control; c && c != this; c = c->Parent()) newChain.push_back(c);
  for (TWinControl* c = old; c && c != this; c = c->Parent()) {
    if (std::find(newChain.begin(), newChain.end(), c) != newChain.end()) break;
    c->Perform(CM_EXIT);
  }
  std::vector<TWinControl*> oldChain;
  for (TWinControl* c = old; c && c != this; c = c->Parent()) oldChain.push_back(c);
  for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
    if (std::find(oldChain.begin(), oldChain.end(), *it) == oldChain.end()) (*it)->Perform(CM_ENTER);
  Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
  return true;
}

void TCustomForm::SendCancelMode(TControl* Sender) {
  if (FActive && FActiveControl != nullptr && FActiveControl != Sender)
    FActiveControl->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(Sender));
}

namespace {

TMenuItem* FindShortCut(TMenuItem* Parent, TShortCut ShortCut) {
  for (int i = 0; i < Parent->Count(); ++i) {
    TMenuItem* item = Parent->Items(i);
    if (!item->Visible() || !item->Enabled()) continue;
    if (item->Count() > 0) {
      if (TMenuItem* inner = FindShortCut(item, ShortCut)) return inner;
    } else if (item->ShortCut() == ShortCut) {
      return item;
    }
  }
  return nullptr;
}

}  // namespace

bool TCustomForm::IsShortCut(WORD Key, TShiftState Shift) {
  if (!FKeyPreview) return false;
  const TShortCut shortCut = ShortCut(Key, Shift);
  if (shortCut == 0) return false;
  for (int i = 0; i < ComponentCount(); ++i) {
    auto* menu = dynamic_cast<TMenu*>(Components(i));
    if (menu == nullptr) continue;
    if (TMenuItem* item = FindShortCut(menu->Items(), shortCut)) {
      item->Click();
      return true;
    }
  }
  return false;
}

void TCustomForm::DefocusControl(TWinControl* Control) {
  if (!Control) return;
  const bool hadFocus = FFocusedControl && Control->ContainsControl(FFocusedControl) && FFocusedControl->Focused();
  if (FActiveControl && Control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
  if (FFocusedControl && Control->ContainsControl(FFocusedControl)) FFocusedControl = nullptr;
  if (hadFocus && FHandle && !ComponentState().Contains(csDestroying)) ::SetFocus(FHandle);
}

void TCustomForm::SetWindowFocus() {
  if (!FHandle) return;
  TWinControl* target = FActiveControl;
  if (target && !target->CanFocus()) target = nullptr;
  if (!target) target = FindNextControl(nullptr, true, true, false);
  if (target)
    FocusControl(target);
  else
    ::SetFocus(FHandle);
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  if (FFormState.Contains(fsModal)) {
    if (FModalResult == mrNone) FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  if (TApplication* app = TApplication::Existing(); app && app->MainForm() == this) {
    app->Terminate();
    return;
  }
  switch (action) {
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree: Release(); break;
    default: break;
  }
}

void TCustomForm::CloseModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    DoClose(action);
  }
  if (action == caNone) FModalResult = mrNone;
}

void TCustomForm::Release() {
  if (FHandle)
    PostMessageW(FHandle, CM_RELEASE, 0, 0);
  else
    Free(this);
}

int TCustomForm::ShowModal() {
  if (FVisible || !FEnabled || FFormState.Contains(fsModal))
    throw EInvalidOperation(L"Cannot make a visible window modal");
  if (GetCapture()) ReleaseCapture();
  FFormState += fsModal;
  FModalResult = mrNone;
  HWND previous = GetActiveWindow();
  HandleNeeded();
  // Every other window of the thread is disabled while the form is up.
  std::vector<HWND> disabled;
  EnumThreadWindows(GetCurrentThreadId(), &CollectEnabledWindow, reinterpret_cast<LPARAM>(&disabled));
  disabled.erase(std::remove(disabled.begin(), disabled.end(), FHandle), disabled.end());
  for (HWND w : disabled) EnableWindow(w, FALSE);
  const TScopeExit restore([&]() noexcept {
    for (HWND w : disabled)
      if (IsWindow(w)) EnableWindow(w, TRUE);
    if (previous && IsWindow(previous)) SetActiveWindow(previous);
    FFormState -= fsModal;
  });
  try {
    Show();
    TApplication* app = Application;
    while (true) {
      app->HandleMessage();
      if (app->Terminated())
        FModalResult = mrCancel;
      else if (FModalResult != mrNone)
        CloseModal();
      if (FModalResult != mrNone) break;
    }
    Hide();
  } catch (...) {
    // The form goes away before the error is shown; a failure to hide it must not replace the error.
    try {
      Hide();
    } catch (...) {}
    throw;
  }
  return FModalResult;
}

namespace {

void PassToWindowedControls(TWinControl* Parent, const TMessage& M) {
  for (int i = 0; i < Parent->ControlCount(); ++i)
    if (auto* child = dynamic_cast<TWinControl*>(Parent->Controls(i))) {
      child->Perform(M.Msg, M.WParam, M.LParam);
      PassToWindowedControls(child, M);
    }
}

}  // namespace

void TCustomForm::Dispatch(TMessage& M) {
  switch (M.Msg) {
    case WM_NCCALCSIZE:
      TCustomControl::Dispatch(M);
      // Both forms of the request start with the client rectangle being worked out.
      if (FBorderWidth > 0 && M.LParam != 0)
        InflateRect(reinterpret_cast<RECT*>(M.LParam), -FBorderWidth, -FBorderWidth);
      return;
    case WM_NCPAINT:
      TCustomControl::Dispatch(M);
      if (FBorderWidth > 0 && FHandle) PaintInnerBorder();
      return;
    case WM_GETMINMAXINFO: {
      DefaultHandler(M);
      auto* info = reinterpret_cast<MINMAXINFO*>(M.LParam);
      const TSizeConstraints& c = *FConstraints;
      if (c.MaxWidth() > 0) {
        info->ptMaxTrackSize.x = std::min<LONG>(info->ptMaxTrackSize.x, c.MaxWidth());
        info->ptMaxSize.x = std::min<LONG>(info->ptMaxSize.x, c.MaxWidth());
      }
      if (c.MaxHeight() > 0) {
        info->ptMaxTrackSize.y = std::min<LONG>(info->ptMaxTrackSize.y, c.MaxHeight());
        info->ptMaxSize.y = std::min<LONG>(info->ptMaxSize.y, c.MaxHeight());
      }
      if (c.MinWidth() > 0) info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, c.MinWidth());
      if (c.MinHeight() > 0) info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, c.MinHeight());
      M.Result = 0;
      return;
    }
    case WM_CLOSE:
      Close();
      M.Result = 0;
      return;
    case WM_SIZE:
      TCustomControl::Dispatch(M);
      // The client window fills the frame's client area.
      if (FClientHandle) {
        RECT r{};
        GetClientRect(FHandle, &r);
        MoveWindow(FClientHandle, 0, 0, r.right, r.bottom, TRUE);
      }
      return;
    case WM_ACTIVATE:
      DefaultHandler(M);
      if (LOWORD(M.WParam) != WA_INACTIVE) {
        FActive = true;
        Screen->FActiveForm = this;
        SetWindowFocus();
        if (FFormStyle != fsMDIChild) MergeMenu(true);
        Perform(CM_ACTIVATE);
      } else {
        FActive = false;
        if (FFormStyle != fsMDIChild) MergeMenu(false);
        Perform(CM_DEACTIVATE);
      }
      return;
    case WM_ACTIVATEAPP: {
      DefaultHandler(M);
      // Only top-level windows hear of the application's activation: the form tells its
      // controls, whose look may follow it (a caption bar's active and inactive colours).
      const LRESULT result = M.Result;
      PassToWindowedControls(this, M);
      M.Result = result;
      return;
    }
    case WM_DESTROY:
      if (FFormStyle == fsMDIChild) MergeMenu(false);
      TCustomControl::Dispatch(M);
      return;
    case WM_MDIACTIVATE:
      DefaultHandler(M);
      // The child coming in brings its menu into the parent's bar; the one going takes its own out
      // only when no child comes after it.
      if (FHandle == nullptr) return;
      if (M.LParam == reinterpret_cast<LPARAM>(FHandle))
        MergeMenu(true);
      else if (M.WParam == reinterpret_cast<WPARAM>(FHandle) && M.LParam == 0)
        MergeMenu(false);
      return;
    case CM_ACTIVATE:
      if (OnActivate) OnActivate(this);
      return;
    case CM_DEACTIVATE:
      if (OnDeactivate) OnDeactivate(this);
      return;
    case CM_RELEASE: Free(this); return;
    case WM_GETICON:
      TCustomControl::Dispatch(M);
      // A form without an icon of its own stands for the program: its title and task switcher
      // show the program's icon.
      if (M.Result == 0) {
        if (TApplication* app = TApplication::Existing())
          M.Result = reinterpret_cast<LRESULT>(M.WParam == ICON_BIG ? app->Icon() : app->SmallIcon());
      }
      return;
    case WM_QUERYENDSESSION: M.Result = CloseQuery() ? 1 : 0; return;
    case WM_SYSCOMMAND:
      // The application's window holds the taskbar button: it minimises, and the forms it owns go
      // with it.
      if ((M.WParam & 0xFFF0) == SC_MINIMIZE) {
        TApplication* app = TApplication::Existing();
        if (app && !app->MainFormOnTaskBar() && app->MainForm() == this && app->Handle()) {
          M.Result = SendMessageW(app->Handle(), WM_SYSCOMMAND, M.WParam, M.LParam);
          return;
        }
      }
      TCustomControl::Dispatch(M);
      return;
    case CM_DIALOGKEY:
      if (GetKeyState(VK_MENU) >= 0) {
        const WORD key = static_cast<WORD>(M.WParam);
        if (key == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
          SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
          M.Result = 1;
          return;
        }
        if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
          if (FActiveControl && FActiveControl->Parent()) {
            FActiveControl->Parent()->SelectNext(FActiveControl, key == VK_RIGHT || key == VK_DOWN, false);
            M.Result = 1;
          }
          return;
        }
      }
      TCustomControl::Dispatch(M);
      return;
    default: TCustomControl::Dispatch(M); return;
  }
}

}  // namespace classlib
