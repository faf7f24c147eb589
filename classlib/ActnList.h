#pragma once
// Actions: one command (its caption, hint, image, checked, enabled and visible state, and what it
// runs) shared by every control and menu item bound to it. A control or menu item follows its
// action through ActionChange
// whenever the action changes; an action list brings its actions up to date (their OnUpdate
// handlers) each time the application falls idle and tells the bound controls (CM_ACTIONUPDATE).
#include <windows.h>

#include <string>
#include <vector>

#include "classlib/Classes.h"
#include "classlib/Controls.h"

namespace classlib {

class TActionList;
class TCustomImageList;
class TMenuItem;

class TCustomAction : public TComponent {
 public:
  explicit TCustomAction(TComponent* AOwner);
  ~TCustomAction() override;
  std::wstring ClassName() const override { return L"TCustomAction"; }
  static void DeclareProperties(TClassDecl<TCustomAction>& d);

  // A menu item's properties too, but each setter here also brings the bound controls up to date.
  const std::wstring& Caption() const { return FCaption; }
  void SetCaption(const std::wstring& Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  const std::wstring& Hint() const { return FHint; }
  void SetHint(const std::wstring& Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  // The list the action belongs to (its images are the action's), nullptr when none.
  TActionList* ActionList() const { return FActionList; }
  void SetActionList(TActionList* Value);
  bool HasParent() const override { return FActionList != nullptr; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

  // Brings the action up to date and, when it is enabled, runs OnExecute; true when a handler ran.
  virtual bool Execute();
  // Runs OnUpdate; true when there is one.
  virtual bool Update();

  TNotifyEvent OnExecute;
  TNotifyEvent OnUpdate;

  // The controls bound to the action (TControl::SetAction keeps this).
  const std::vector<TControl*>& Clients() const { return FClients; }
  // The menu items bound to the action (TMenuItem::SetAction keeps this).
  const std::vector<TMenuItem*>& MenuItems() const { return FMenuItems; }

 protected:
  // Every bound control follows the action.
  void Change();

 private:
  friend class TControl;
  friend class TMenuItem;
  friend class TActionList;
  void RegisterClient(TControl* Client);
  void UnRegisterClient(TControl* Client);
  void RegisterMenuItem(TMenuItem* Item);
  void UnRegisterMenuItem(TMenuItem* Item);

  std::wstring FCaption;
  std::wstring FHint;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  int FImageIndex = -1;
  TActionList* FActionList = nullptr;
  std::vector<TControl*> FClients;
  std::vector<TMenuItem*> FMenuItems;
};

class TAction : public TCustomAction {
 public:
  explicit TAction(TComponent* AOwner) : TCustomAction(AOwner) {}
  std::wstring ClassName() const override { return L"TAction"; }
};

class TActionList : public TComponent {
 public:
  explicit TActionList(TComponent* AOwner);
  ~TActionList() override;
  std::wstring ClassName() const override { return L"TActionList"; }
  static void DeclareProperties(TClassDecl<TActionList>& d);

  int ActionCount() const { return static_cast<int>(FActions.size()); }
  TCustomAction* Actions(int Index) const { return FActions.at(static_cast<std::size_t>(Index)); }
  // The images the actions' ImageIndex refers to.
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);

  // Every action brought up to date, then each of its controls told (CM_ACTIONUPDATE, LParam the
  // action). The application does this whenever it falls idle.
  void UpdateActions();
  // What the application calls when idle: every live action list updated.
  static void UpdateAll();

  TNotifyEvent OnChange;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TCustomAction;
  std::vector<TCustomAction*> FActions;
  TCustomImageList* FImages = nullptr;
};

}  // namespace classlib
