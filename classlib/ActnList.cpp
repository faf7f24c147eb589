// Actions and action lists, and what a control does with the action it is bound to.
#include "classlib/ActnList.h"

#include <algorithm>

#include "classlib/ImgList.h"
#include "classlib/Menus.h"
#include "classlib/Messages.h"
#include "classlib/TypInfo.h"

namespace classlib {

namespace {

// The live action lists, in the order they were made. GUI thread only.
std::vector<TActionList*>& LiveLists() {
  static std::vector<TActionList*> lists;
  return lists;
}

}  // namespace

// ---- action ----

TCustomAction::TCustomAction(TComponent* AOwner) : TComponent(AOwner) {}

TCustomAction::~TCustomAction() {
  // Bound controls hear of the action's end through their free notification.
  SetActionList(nullptr);
}

void TCustomAction::DeclareProperties(TClassDecl<TCustomAction>& d) {
  d.String(L"Caption", &TCustomAction::Caption, &TCustomAction::SetCaption);
  d.Bool(L"Checked", &TCustomAction::Checked, &TCustomAction::SetChecked, false);
  d.Bool(L"Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled, true);
  d.String(L"Hint", &TCustomAction::Hint, &TCustomAction::SetHint);
  d.Integer(L"ImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex, -1);
  d.Bool(L"Visible", &TCustomAction::Visible, &TCustomAction::SetVisible, true);
  d.Event(L"OnExecute", &TCustomAction::OnExecute);
  d.Event(L"OnUpdate", &TCustomAction::OnUpdate);
}

void TCustomAction::SetCaption(const std::wstring& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Change();
}

void TCustomAction::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  Change();
}

void TCustomAction::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Change();
}

void TCustomAction::SetHint(const std::wstring& Value) {
  if (FHint == Value) return;
  FHint = Value;
  Change();
}

void TCustomAction::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Change();
}

void TCustomAction::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Change();
}

void TCustomAction::SetActionList(TActionList* Value) {
  if (FActionList == Value) return;
  if (FActionList != nullptr) {
    auto& actions = FActionList->FActions;
    actions.erase(std::remove(actions.begin(), actions.end(), this), actions.end());
    FActionList->RemoveFreeNotification(this);
  }
  FActionList = Value;
  if (Value != nullptr) {
    Value->FActions.push_back(this);
    Value->FreeNotification(this);
  }
  // A list brings its images.
  Change();
}

TComponent* TCustomAction::GetParentComponent() const { return FActionList; }

void TCustomAction::SetParentComponent(TComponent* Value) { SetActionList(dynamic_cast<TActionList*>(Value)); }

bool TCustomAction::Execute() {
  if (ComponentState().Contains(csDestroying)) return false;
  Update();
  if (!FEnabled || !OnExecute) return false;
  OnExecute(this);
  return true;
}

bool TCustomAction::Update() {
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

void TCustomAction::Change() {
  if (ComponentState().Contains(csDestroying)) return;
  // A control may unbind itself (or another) while following: walk a copy, skip the gone.
  const std::vector<TControl*> clients = FClients;
  for (TControl* c : clients)
    if (std::find(FClients.begin(), FClients.end(), c) != FClients.end()) c->ActionChange(this, false);
  const std::vector<TMenuItem*> items = FMenuItems;
  for (TMenuItem* i : items)
    if (std::find(FMenuItems.begin(), FMenuItems.end(), i) != FMenuItems.end()) i->ActionChange(this, false);
  if (FActionList != nullptr && FActionList->OnChange) FActionList->OnChange(FActionList);
}

void TCustomAction::RegisterClient(TControl* Client) {
  if (std::find(FClients.begin(), FClients.end(), Client) == FClients.end()) FClients.push_back(Client);
}

void TCustomAction::UnRegisterClient(TControl* Client) {
  FClients.erase(std::remove(FClients.begin(), FClients.end(), Client), FClients.end());
}

void TCustomAction::RegisterMenuItem(TMenuItem* Item) {
  if (std::find(FMenuItems.begin(), FMenuItems.end(), Item) == FMenuItems.end()) FMenuItems.push_back(Item);
}

void TCustomAction::UnRegisterMenuItem(TMenuItem* Item) {
  FMenuItems.erase(std::remove(FMenuItems.begin(), FMenuItems.end(), Item), FMenuItems.end());
}

// ---- action list ----

TActionList::TActionList(TComponent* AOwner) : TComponent(AOwner) { LiveLists().push_back(this); }

TActionList::~TActionList() {
  auto& lists = LiveLists();
  lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
  // The actions stay with their owner, no longer in a list.
  const std::vector<TCustomAction*> actions = FActions;
  for (TCustomAction* a : actions) a->SetActionList(nullptr);
}

void TActionList::DeclareProperties(TClassDecl<TActionList>& d) {
  d.Component<TCustomImageList>(L"Images", &TActionList::Images, &TActionList::SetImages);
  d.Event(L"OnChange", &TActionList::OnChange);
}

void TActionList::SetImages(TCustomImageList* Value) {
  if (FImages == Value) return;
  if (FImages != nullptr) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value != nullptr) Value->FreeNotification(this);
  for (TCustomAction* a : std::vector<TCustomAction*>(FActions)) a->Change();
}

void TActionList::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == static_cast<TComponent*>(FImages)) SetImages(nullptr);
  auto* action = dynamic_cast<TCustomAction*>(AComponent);
  if (action != nullptr && action->FActionList == this) action->SetActionList(nullptr);
}

void TActionList::UpdateActions() {
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
  // Handlers may free actions or controls: walk copies and skip what has gone.
  const std::vector<TCustomAction*> actions = FActions;
  for (TCustomAction* a : actions) {
    if (std::find(FActions.begin(), FActions.end(), a) == FActions.end()) continue;
    a->Update();
    if (std::find(FActions.begin(), FActions.end(), a) == FActions.end()) continue;
    const std::vector<TControl*> clients = a->FClients;
    for (TControl* c : clients)
      if (std::find(a->FClients.begin(), a->FClients.end(), c) != a->FClients.end())
        c->Perform(CM_ACTIONUPDATE, 0, reinterpret_cast<LPARAM>(a));
  }
}

void TActionList::UpdateAll() {
  const std::vector<TActionList*> lists = LiveLists();
  for (TActionList* l : lists)
    if (std::find(LiveLists().begin(), LiveLists().end(), l) != LiveLists().end()) l->UpdateActions();
}

}  // namespace classlib
