// The MDI side of forms: the frame's client window, its children, the system's default
// procedures of MDI frames and children, and the menus merged into another form's bar.
#include "classlib/Forms.h"

namespace classlib {

TCustomForm* TCustomForm::MDIParent() const {
  for (TComponent* c = Owner(); c != nullptr; c = c->Owner())
    if (auto* form = dynamic_cast<TCustomForm*>(c); form != nullptr && form->FormStyle() == fsMDIForm) return form;
  TApplication* app = TApplication::Existing();
  TCustomForm* main = app ? app->MainForm() : nullptr;
  return main != nullptr && main != this && main->FormStyle() == fsMDIForm ? main : nullptr;
}

TCustomForm* TCustomForm::MergeTarget() const {
  if (FMenu == nullptr) return nullptr;
  if (FFormStyle == fsMDIChild) return MDIParent();
  if (!FMenu->AutoMerge() || FFormState.Contains(fsModal)) return nullptr;
  TApplication* app = TApplication::Existing();
  TCustomForm* main = app ? app->MainForm() : nullptr;
  return main != nullptr && main != this && main->FormStyle() != fsMDIForm ? main : nullptr;
}

bool TCustomForm::HasOwnMenuBar() const { return FMenu != nullptr && FFormStyle != fsMDIChild && !FMenu->AutoMerge(); }

void TCustomForm::MergeMenu(bool MergeState) {
  TCustomForm* target = MergeTarget();
  if (target == nullptr || target->FMenu == nullptr || target == this) return;
  TMainMenu* bar = target->FMenu;
  if (MergeState == (bar->Merged() == FMenu)) return;
  if (MergeState)
    bar->Merge(FMenu);
  else
    bar->Unmerge(FMenu);
  if (!target->FHandle) return;
  target->UpdateMenuBar();
  target->Perform(CM_MENUCHANGED, 0, 0);
}

namespace {

// Takes the items the system put on a bar (a maximised MDI child's system menu and buttons) off
// it, so that destroying the bar leaves the child's own menu alive.
void DropSystemItems(HMENU Bar) {
  for (int i = GetMenuItemCount(Bar) - 1; i >= 0; --i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    if (GetMenuItemInfoW(Bar, static_cast<UINT>(i), TRUE, &info) &&
        !IsMenuItemAlive(reinterpret_cast<const TMenuItem*>(info.dwItemData)))
      RemoveMenu(Bar, static_cast<UINT>(i), MF_BYPOSITION);
  }
}

}  // namespace

void TCustomForm::UpdateMenuBar() {
  if (!FHandle) return;
  if (!HasOwnMenuBar()) {
    if (TCustomForm* target = MergeTarget();
        target != nullptr && target->FMenu != nullptr && target->FMenu->Merged() == FMenu)
      target->UpdateMenuBar();
    // A child window's menu is its identifier, not a bar.
    if (FFormStyle != fsMDIChild && GetMenu(FHandle) != nullptr) ::SetMenu(FHandle, nullptr);
    if (FMenu != nullptr && FMenu->WindowHandle() == FHandle) FMenu->SetWindowHandle(nullptr);
    return;
  }
  FMenu->SetWindowHandle(FHandle);
  // The bar on the window goes only once the new one has taken its place.
  HMENU stale = FMenu->DetachHandle();
  HMENU fresh = FMenu->Handle();
  ::SetMenu(FHandle, fresh);
  // The client puts its maximised child's system menu and buttons on the new bar.
  if (FFormStyle == fsMDIForm && FClientHandle) SendMessageW(FClientHandle, WM_MDISETMENU, reinterpret_cast<WPARAM>(fresh), 0);
  DrawMenuBar(FHandle);
  if (stale != nullptr && stale != fresh) {
    DropSystemItems(stale);
    DestroyMenu(stale);
  }
}

void TCustomForm::CreateMDIClient() {
  CLIENTCREATESTRUCT ccs{nullptr, 0xFF00};
  RECT r{};
  GetClientRect(FHandle, &r);
  FClientHandle = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL,
                                  0, 0, r.right, r.bottom, FHandle, nullptr, GetModuleHandleW(nullptr), &ccs);
  if (!FClientHandle) throw EInvalidOperation(L"Error creating the MDI client window");
}

void TCustomForm::DestroyWnd() {
  // The children go first: they are windows of the client, which goes with this window.
  for (TCustomForm* child : MDIChildList()) child->DestroyHandle();
  FClientHandle = nullptr;
  if (FMenu != nullptr && FMenu->WindowHandle() == FHandle) FMenu->SetWindowHandle(nullptr);
  TCustomControl::DestroyWnd();
}

void TCustomForm::DefaultHandler(TMessage& Message) {
  if (FHandle && Message.Msg < CM_BASE) {
    if (FFormStyle == fsMDIForm && FClientHandle) {
      Message.Result = DefFrameProcW(FHandle, FClientHandle, Message.Msg, Message.WParam, Message.LParam);
      return;
    }
    if (FFormStyle == fsMDIChild && (GetWindowLongPtrW(FHandle, GWL_EXSTYLE) & WS_EX_MDICHILD)) {
      Message.Result = DefMDIChildProcW(FHandle, Message.Msg, Message.WParam, Message.LParam);
      return;
    }
  }
  TCustomControl::DefaultHandler(Message);
}

std::vector<TCustomForm*> TCustomForm::MDIChildList() const {
  std::vector<TCustomForm*> list;
  if (!FClientHandle) return list;
  for (HWND w = GetWindow(FClientHandle, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT))
    if (auto* form = dynamic_cast<TCustomForm*>(FindControl(w)); form != nullptr && form->FormStyle() == fsMDIChild)
      list.push_back(form);
  return list;
}

TCustomForm* TCustomForm::ActiveMDIChild() const {
  if (!FClientHandle) return nullptr;
  auto* active = reinterpret_cast<HWND>(SendMessageW(FClientHandle, WM_MDIGETACTIVE, 0, 0));
  return dynamic_cast<TCustomForm*>(FindControl(active));
}

int TCustomForm::MDIChildCount() const { return static_cast<int>(MDIChildList().size()); }

TCustomForm* TCustomForm::MDIChildren(int Index) const {
  const std::vector<TCustomForm*> list = MDIChildList();
  if (Index < 0 || Index >= static_cast<int>(list.size()))
    throw EListError(L"List index out of bounds (" + std::to_wstring(Index) + L")");
  return list[static_cast<std::size_t>(Index)];
}

void TCustomForm::Tile() {
  if (FClientHandle) SendMessageW(FClientHandle, WM_MDITILE, MDITILE_VERTICAL, 0);
}

void TCustomForm::Cascade() {
  if (FClientHandle) SendMessageW(FClientHandle, WM_MDICASCADE, 0, 0);
}

void TCustomForm::ArrangeIcons() {
  if (FClientHandle) SendMessageW(FClientHandle, WM_MDIICONARRANGE, 0, 0);
}

}  // namespace classlib
