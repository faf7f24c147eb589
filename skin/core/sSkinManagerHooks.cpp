// The default manager's hooks: the CBT hook through which standard dialogs are skinned, and
// the hook on the application's window that follows minimising, restoring, activation and the
// taskbar's requests. While the application's window holds the taskbar button, it minimises,
// restores and hides for the main form, whose provider plays the animations; what draws (the
// skinned system menu, thumbnails, popup menu borders) is the provider's and the menu engine's.
#include <windows.h>

#include <cwchar>
#include <utility>
#include <vector>

#include "classlib/Forms.h"
#include "classlib/GuardCallback.h"
#include "classlib/Menus.h"
#include "skin/core/acAnimLink.h"
#include "skin/core/acAnimationWait.h"
#include "skin/core/acDialogHookLink.h"
#include "skin/core/acntSystemWin32.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/core/sProviderLink.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/sGraphUtilsWin32.h"

namespace skin {

namespace {

constexpr UINT kTaskbarSysMenu = 0x313;
constexpr UINT kSendIconicThumbnail = 0x323;
constexpr UINT kSendIconicLivePreview = 0x326;
constexpr UINT kMenuItemBorder = 0xBCB3;    // a skinned popup menu asks for its window border
constexpr UINT kMenuWindowBorder = 0xBCB4;  // the same for a given menu window

bool IsMenuWindow(HWND Wnd) {
  wchar_t cls[16]{};
  return Wnd != nullptr && GetClassNameW(Wnd, cls, 16) > 0 && std::wcscmp(cls, L"#32768") == 0;
}

BOOL CALLBACK CollectMenuWindow(HWND Wnd, LPARAM List) {
  return classlib::GuardCallback(
      [&] {
        if (IsMenuWindow(Wnd)) reinterpret_cast<std::vector<HWND>*>(List)->push_back(Wnd);
        return TRUE;
      },
      FALSE);
}

// The open pop-up window that shows Item's menu: the window at the centre of the first item of
// Item's parent, whose native menu is found among this thread's menu windows by the item each
// native entry carries. nullptr when that menu is not open.
HWND PopupWindowOf(classlib::TMenuItem* Item) {
  classlib::TMenuItem* parent = Item->Parent();
  if (parent == nullptr) return nullptr;
  classlib::TMenuItem* first = nullptr;
  for (int i = 0; i < parent->Count() && first == nullptr; ++i)
    if (parent->Items(i)->Visible()) first = parent->Items(i);
  if (first == nullptr) return nullptr;
  // The system's menu windows are top-level windows of the desktop, not of this thread.
  std::vector<HWND> windows;
  EnumWindows(&CollectMenuWindow, reinterpret_cast<LPARAM>(&windows));
  for (HWND w : windows) {
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(w, MN_GETHMENU, 0, 0));
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    if (menu == nullptr || !GetMenuItemInfoW(menu, 0, TRUE, &info) ||
        info.dwItemData != reinterpret_cast<ULONG_PTR>(first))
      continue;
    RECT r{};
    if (!GetMenuItemRect(nullptr, menu, 0, &r) &&
        !GetMenuItemRect(classlib::Application != nullptr ? classlib::Application->Handle() : nullptr, menu, 0, &r))
      return nullptr;
    const HWND at = WindowFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    return IsMenuWindow(at) ? at : nullptr;
  }
  return nullptr;
}

// The application's window minimised or restored as the system's own command would: the forms
// it owns hide and show with it.
void MinimizeWithForms(HWND App) {
  ShowOwnedPopups(App, FALSE);
  ShowWindow(App, SW_MINIMIZE);
}

void RestoreWithForms(HWND App) {
  ShowWindow(App, SW_RESTORE);
  ShowOwnedPopups(App, TRUE);
}

// Serves while no dialog skinning is linked in: everything passes on.
LRESULT CALLBACK PassOnCBT(int Code, WPARAM WParam, LPARAM LParam) {
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

}  // namespace

void TsSkinManager::InstallHook() {
  if (Designing() || !IsDefault() || GlobalHookInstalled) return;
  GlobalHookInstalled = true;
  const TacDialogHookLink& link = DialogHookLink();
  cbtHook_ =
      SetWindowsHookExW(WH_CBT, link.Procedure != nullptr ? link.Procedure : &PassOnCBT, nullptr, GetCurrentThreadId());
  linkedHook_ = link.Procedure != nullptr ? link.HookChanged : nullptr;
  if (linkedHook_ != nullptr) linkedHook_(cbtHook_);
}

void TsSkinManager::UnInstallHook() {
  // Only the default manager installs the hook, but it removes it after giving up the role too.
  if (Designing() || !GlobalHookInstalled) return;
  if (cbtHook_ != nullptr) UnhookWindowsHookEx(cbtHook_);
  cbtHook_ = nullptr;
  // The skinning the hook made goes with it.
  if (linkedHook_ != nullptr) std::exchange(linkedHook_, nullptr)(nullptr);
  GlobalHookInstalled = false;
}

IacSkinProvider* TsSkinManager::MainFormProvider() const {
  classlib::TCustomForm* main = classlib::Application->MainForm();
  if (main == nullptr || !main->HandleAllocated()) return nullptr;
  return reinterpret_cast<IacSkinProvider*>(SendAMessage(main->Handle(), ACMD_GETPROVIDER));
}

void TsSkinManager::AnimatedHideAtEnd(const classlib::TMessage& Message) {
  classlib::TApplication* app = classlib::Application;
  classlib::TCustomForm* main = app->MainForm();
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
  const TacFormAnimation& hide = FAnimEffects->FormHide();
  if (!acLayered() || app->MainFormOnTaskBar() || pos == nullptr || (pos->flags & SWP_HIDEWINDOW) == 0 ||
      !hide.Active() || hide.Time() == 0 || IsIconic(app->Handle()) || !app->Terminated() || main == nullptr ||
      !main->HandleAllocated() || !IsWindowVisible(main->Handle()))
    return;
  IacSkinProvider* provider = MainFormProvider();
  if (provider == nullptr || !provider->StartHideAnimation()) return;
  // The hide plays out before the program goes on to free its forms, but not for ever.
  WaitWhileSet(InAnimationProcess, AnimatedHideWaitLimit(hide.Time()));
}

bool TsSkinManager::MinimizeApplication() {
  classlib::TApplication* app = classlib::Application;
  classlib::TCustomForm* main = app->MainForm();
  if (IsIconic(app->Handle()) || main == nullptr || !main->HandleAllocated() || !main->Visible()) return false;
  IacSkinProvider* provider = MainFormProvider();
  if (provider == nullptr) return false;
  if (FAnimEffects->Minimizing().Active()) {
    if (!provider->StartMinimizeAnimation() || CompositionEnabled()) return false;
    // The skin's animation stands for the system's.
    const TSysAnimationOff off;
    MinimizeWithForms(app->Handle());
    return true;
  }
  provider->ReleaseBorderWindow();
  return false;
}

bool TsSkinManager::RestoreApplication() {
  classlib::TApplication* app = classlib::Application;
  classlib::TCustomForm* main = app->MainForm();
  IacSkinProvider* provider = MainFormProvider();
  if (provider == nullptr || main == nullptr) return false;
  const HWND form = main->Handle();
  if (provider->EndHiding()) {
    {
      const TSysAnimationOff off;
      RestoreWithForms(app->Handle());
    }
    if (CompositionEnabled()) {
      RedrawWindow(form, nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN | RDW_INVALIDATE);
      provider->DropLayering();
    }
    return true;
  }
  if (FAnimEffects->Minimizing().Active() && main->Visible()) {
    if (!provider->StartRestoreAnimation()) {
      // No animation to play: the form comes back at once, painted.
      ShowWindow(form, SW_RESTORE);
      RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    if (CompositionEnabled()) return false;
    const TSysAnimationOff off;
    RestoreWithForms(app->Handle());
    return true;
  }
  if (CompositionEnabled() && !app->MainFormOnTaskBar()) {
    {
      const TSysAnimationOff off;
      RestoreWithForms(app->Handle());
    }
    RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return true;
  }
  return false;
}

bool TsSkinManager::MainWindowHook(classlib::TMessage& Message) {
  classlib::TApplication* app = classlib::Application;
  classlib::TCustomForm* mainForm = app->MainForm();
  switch (Message.Msg) {
    case WM_WINDOWPOSCHANGED: AnimatedHideAtEnd(Message); return false;
    case WM_SYSCOMMAND:
      if (!records_->SkinData.Active) return false;
      switch (Message.WParam & 0xFFF0) {
        case SC_MINIMIZE: ShowState = classlib::saMinimize; return MinimizeApplication();
        case SC_RESTORE: ShowState = classlib::saRestore; return RestoreApplication();
        default: ShowState = classlib::saIgnore; return false;
      }
    case kTaskbarSysMenu:
      if (!app->MainFormOnTaskBar() || mainForm == nullptr || !mainForm->HandleAllocated()) return false;
      if (IacSkinProvider* provider = MainFormProvider()) {
        POINT cursor{};
        GetCursorPos(&cursor);
        provider->DropSystemMenu(cursor.x, cursor.y);
      }
      return true;
    case WM_THEMECHANGED: return true;
    case kSendIconicThumbnail:
      if (!ac_ChangeThumbPreviews || mainForm == nullptr || HIWORD(Message.LParam) == 0 || LOWORD(Message.LParam) == 0)
        return false;
      Message.Result = 0;
      if (IacSkinProvider* provider = MainFormProvider())
        return provider->MakeThumbnail(app->Handle(), HIWORD(Message.LParam), LOWORD(Message.LParam));
      return false;
    case kSendIconicLivePreview:
      if (!ac_ChangeThumbPreviews || mainForm == nullptr) return false;
      Message.Result = 0;
      if (IacSkinProvider* provider = MainFormProvider()) return provider->MakeLivePreview(app->Handle());
      return false;
    case classlib::CM_ACTIVATE:
      if (classlib::TScreen* screen = classlib::TScreen::Existing()) {
        for (int i = screen->FormCount() - 1; i >= 0; --i) SendAMessage(screen->Forms(i), ACMD_REDRAW);
      }
      return false;
    case kMenuItemBorder: {
      if (!SkinnedPopups) return false;
      // The item was posted: it may have gone with its menu since.
      auto* item = reinterpret_cast<classlib::TMenuItem*>(Message.LParam);
      if (!classlib::IsMenuItemAlive(item)) return true;
      if (HWND popup = PopupWindowOf(item); popup != nullptr && SkinableMenus() != nullptr)
        SkinableMenus()->DrawMenuWindowBorder(item, popup);
      return true;
    }
    case kMenuWindowBorder:
      if (!SkinnedPopups) return false;
      if (const auto wnd = reinterpret_cast<HWND>(Message.LParam);
          IsWindow(wnd) && IsMenuWindow(wnd) && SkinableMenus() != nullptr)
        SkinableMenus()->DrawMenuWindowBorder(nullptr, wnd);
      return true;
    default: return false;
  }
}

}  // namespace skin
