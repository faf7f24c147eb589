#include "skin/forms/acDialsHook.h"

#include <algorithm>
#include <utility>

#include "classlib/Controls.h"
#include "classlib/GuardCallback.h"
#include "classlib/SysUtils.h"
#include "skin/core/acDialogHookLink.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sConstTypes.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sStyleSimply.h"
#include "skin/forms/acMnuWnd.h"
#include "skin/windows/acWndRoutines.h"
#include "skin/windows/acWndUnit.h"

namespace skin {

HHOOK HookCallback = nullptr;
std::vector<TacProvider*> acSupportedList;
const std::vector<std::wstring> ThirdPartySkipForms{L"TApplication", L"TfcPopup"};

namespace {

constexpr ATOM kDialogAtom = 0x8002;
constexpr ATOM kMenuAtom = 0x8000;

bool AppDestroying() {
  classlib::TApplication* app = classlib::TApplication::Existing();
  return app != nullptr && app->ComponentState().Contains(classlib::csDestroying);
}

// A child window has a real parent; an owned top-level window (a message box and its owner) has none.
bool HasParent(HWND Wnd) { return (GetWindowLongPtrW(Wnd, GWL_STYLE) & WS_CHILD) != 0; }

bool IsAtom(LPCWSTR Class) { return reinterpret_cast<ULONG_PTR>(Class) < 0x10000; }

// A popup-menu window gets its handler (the default manager's skin active, SkinnedPopups on).
// Without an active skin the handler would have nothing to draw from: none is made.
void CatchPopupMenu(HWND Menu) { AttachMenuWindowHandler(Menu); }

// A window of a registered class: a top-level window of the class library (the main form
// excepted while it is being made) gets its chance at creation.
void CatchNamedWindow(HWND Wnd, const CREATESTRUCTW& Create) {
  if (GetWndClassName(Wnd) == L"TPUtilWindow" || Create.dwExStyle == 0 || Create.style == 0) return;
  if ((Create.style & WS_CHILD) != 0) return;
  if (classlib::TApplication* app = classlib::TApplication::Existing()) {
    if (classlib::TCustomForm* main = app->MainForm()) {
      if (!main->HandleAllocated() || main->Handle() == Wnd) return;
    }
  }
  AddSupportedForm(Wnd, nullptr);
}

void HandleCBT(int Code, WPARAM WParam, LPARAM LParam) {
  if (AppDestroying()) return;
  switch (Code) {
    case HCBT_ACTIVATE: {
      const HWND wnd = reinterpret_cast<HWND>(WParam);
      if (AddSupportedForm(wnd, nullptr)) return;
      // A dialog's controls are made after its window: those made since its creation are
      // attached before it shows.
      if (TacProvider* provider = FindFormInList(wnd); provider != nullptr && !provider->FormProvider())
        provider->Activating();
      return;
    }
    case HCBT_DESTROYWND: CleanArray(); return;
    case HCBT_SETFOCUS:
      if (WParam != 0) {
        const HWND root = GetAncestor(reinterpret_cast<HWND>(WParam), GA_ROOT);
        if (TacProvider* provider = FindFormInList(root); provider != nullptr && !provider->FormProvider())
          provider->FocusEntering();
      }
      return;
    case HCBT_CREATEWND: {
      if (WParam == 0 || LParam == 0) return;
      const HWND wnd = reinterpret_cast<HWND>(WParam);
      const CREATESTRUCTW* create = reinterpret_cast<const CBT_CREATEWNDW*>(LParam)->lpcs;
      if (create == nullptr) return;
      if (IsAtom(create->lpszClass)) {
        const auto atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(create->lpszClass));
        if (atom == kDialogAtom)
          AddSupportedForm(wnd, nullptr);
        else if (atom == kMenuAtom)
          CatchPopupMenu(wnd);
        return;
      }
      CatchNamedWindow(wnd, *create);
      return;
    }
    default: return;
  }
}

// The popup-menu handlers and the dialog providers also go at the window unit's last shutdown.
// At the end of the process the unit may shut down after this file's lists are gone: the step
// then does nothing (the lists freed their contents themselves).
bool g_listsAlive = false;
bool g_shutdownStepRegistered = false;

struct TacListsLife {
  // The menu handlers' list is made first so that it outlives this object.
  TacListsLife() {
    MenuHandlerCount();
    g_listsAlive = true;
  }
  ~TacListsLife() { g_listsAlive = false; }
} g_listsLife;

void FreeListsAtShutdown() {
  g_shutdownStepRegistered = false;
  if (!g_listsAlive) return;
  ClearMnuArray();
  ClearSupportedList();
}

void HookChanged(HHOOK Hook) {
  HookCallback = Hook;
  if (Hook == nullptr) {
    ClearMnuArray();
    ClearSupportedList();
  } else if (!g_shutdownStepRegistered) {
    g_shutdownStepRegistered = true;
    acAddUnitShutdownStep(&FreeListsAtShutdown);
  }
}

void FreeProvider(TacProvider* Provider) { classlib::Free(Provider); }

}  // namespace

void Ac_InstallDialogHook() { SetDialogHookLink({&SkinHookCBT, &HookChanged, &VisibleSkinnedDlgs}); }

LRESULT CALLBACK SkinHookCBT(int Code, WPARAM WParam, LPARAM LParam) {
  const LRESULT result = CallNextHookEx(HookCallback, Code, WParam, LParam);
  // A window whose creation a later hook refused never exists: nothing is attached to it.
  if (Code == HCBT_CREATEWND && result != 0) return result;
  classlib::GuardCallback([&] { HandleCBT(Code, WParam, LParam); });
  return result;
}

bool AddSupportedForm(HWND Handle, const CREATESTRUCTW* CreateStruct) {
  TsSkinManager* manager = DefaultManager();
  if (manager == nullptr || Handle == nullptr || AppDestroying() || GetBoolMsg(Handle, ACMD_ISSKINNED)) return false;
  std::wstring className;
  if (CreateStruct != nullptr && !IsAtom(CreateStruct->lpszClass) && CreateStruct->lpszClass[0] != 0)
    className = CreateStruct->lpszClass;
  else
    className = GetWndClassName(Handle);
  const LONG_PTR style = GetWindowLongPtrW(Handle, GWL_STYLE);
  if ((style & WS_POPUP) != 0 && (style & WS_BORDER) == 0) return false;
  if (FindFormInList(Handle) != nullptr) return false;

  classlib::TCustomForm* form = FindFormOnScreen(Handle);
  if (form == nullptr || form->ComponentState().Contains(classlib::csLoading)) {
    if (className != L"#32770" || HasParent(Handle) ||
        !manager->SkinningRules().Contains(TacSkinningRule::srStdDialogs))
      return false;
    // Past the allowed number of skinned dialogs only one with a tool bar (a file dialog) is skinned.
    if (VisibleDlgCount() >= ac_DialogsLevel && !ControlExists(Handle, L"toolbarwindow32")) return false;
    auto* provider = new TacProvider(nullptr);
    acSupportedList.push_back(provider);
    if (!provider->InitSkin(Handle)) FreeProvider(provider);
    return true;
  }

  if ((form->Tag() & ac_NoSkinTag) == ac_NoSkinTag) return false;
  if (std::binary_search(ThirdPartySkipForms.begin(), ThirdPartySkipForms.end(), className)) return false;
  const TacSkinningRule rule =
      className == L"TMessageForm" ? TacSkinningRule::srStdDialogs : TacSkinningRule::srStdForms;
  if (!manager->SkinningRules().Contains(rule)) return false;
  auto* provider = new TacProvider(form);
  acSupportedList.push_back(provider);
  provider->InitForm(form);
  // An MDI parent's children that nothing skins yet are skinned with it.
  if (form->FormStyle() == classlib::fsMDIForm)
    for (int i = 0; i < form->MDIChildCount(); ++i) {
      classlib::TCustomForm* child = form->MDIChildren(i);
      if (child == nullptr || (child->HandleAllocated() && GetBoolMsg(child->Handle(), ACMD_ISSKINNED))) continue;
      auto* childProvider = new TacProvider(child);
      acSupportedList.push_back(childProvider);
      childProvider->InitForm(child);
    }
  return true;
}

// A dialog provider also goes when its window is gone without its frame handler having seen it (a
// dialog caught while the skin was off has none): its handle could be given to a new window,
// which the list would then take for this dialog.
void CleanArray() {
  // Freeing a provider destroys no window of its own, but the list may grow while it runs (a
  // window made by a handler being freed): it is read by index at every step.
  for (std::size_t i = 0; i < acSupportedList.size(); ++i) {
    TacProvider* provider = acSupportedList[i];
    if (provider == nullptr || provider->FormProvider()) continue;
    // A handler still inside its window procedure (a child destroying another window while it is
    // destroyed itself) keeps its provider until a later call.
    if (!provider->DialogGone() || provider->HandlerRunning()) continue;
    acSupportedList[i] = nullptr;
    FreeProvider(provider);
  }
}

void ClearMnuArray() { ClearMenuHandlers(); }

void ClearSupportedList() {
  std::vector<TacProvider*> providers = std::move(acSupportedList);
  acSupportedList.clear();
  for (TacProvider* provider : providers) {
    // Form providers belong to their forms and go with them.
    if (provider != nullptr && !provider->FormProvider()) FreeProvider(provider);
  }
}

void BroadCastHwnd(HWND Handle, const classlib::TMessage& Message) {
  for (HWND child = GetTopWindow(Handle); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    SendMessageW(child, Message.Msg, Message.WParam, Message.LParam);
}

bool ControlExists(HWND Handle, const std::wstring& ClassName) {
  for (HWND child = GetTopWindow(Handle); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (classlib::LowerCase(GetWndClassName(child)) == ClassName || ControlExists(child, ClassName)) return true;
  }
  return false;
}

int VisibleDlgCount() {
  int count = 0;
  for (TacProvider* provider : acSupportedList) {
    if (provider != nullptr && provider->Skinned() && !provider->DialogGone() && IsWindowVisible(provider->CtrlHandle))
      ++count;
  }
  return count;
}

std::vector<HWND> VisibleSkinnedDlgs() {
  std::vector<HWND> dialogs;
  for (TacProvider* provider : acSupportedList) {
    // A form provider's form is registered by its skin provider and hears through that.
    if (provider != nullptr && provider->Skinned() && !provider->FormProvider() && !provider->DialogGone() &&
        IsWindowVisible(provider->CtrlHandle))
      dialogs.push_back(provider->CtrlHandle);
  }
  return dialogs;
}

TacProvider* FindFormInList(HWND Handle) {
  if (classlib::TApplication* app = classlib::TApplication::Existing(); app != nullptr && app->Terminated())
    return nullptr;
  for (TacProvider* provider : acSupportedList) {
    if (provider != nullptr && provider->CtrlHandle == Handle) return provider;
  }
  return nullptr;
}

classlib::TCustomForm* FindFormOnScreen(HWND Handle) {
  classlib::TScreen* screen = classlib::TScreen::Existing();
  if (screen == nullptr || Handle == nullptr) return nullptr;
  for (int i = screen->FormCount() - 1; i >= 0; --i) {
    classlib::TCustomForm* form = screen->Forms(i);
    if (form == nullptr || form->ComponentState().Contains(classlib::csDestroying)) continue;
    if (form->HandleAllocated() && form->Handle() == Handle) return form;
  }
  return nullptr;
}

}  // namespace skin
