// Actions: read from a window description with their list and the controls bound to them; the
// controls follow every change of the action (caption, enabled state, hint, visibility, the check
// box's mark, without running its click); a click without an OnClick of its own runs the action,
// a disabled one runs nothing; the list brings its actions up to date when the application falls
// idle and tells their controls; an action freed before its controls, or a list before its
// actions, leaves nothing dangling; menu items do the same with theirs.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/ActnList.h"
#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "classlib/Messages.h"
#include "classlib/ScopeExit.h"
#include "classlib/StdCtrls.h"
#include "tests/classlib/vcl/vcl_fixture.h"

namespace {

using namespace classlib;
using namespace vcltest;

f::ObjectNode g_description;

// Counts the CM_ACTIONUPDATE notices it gets.
class TNoticedButton : public TButton {
 public:
  using TButton::TButton;
  std::wstring ClassName() const override { return L"TNoticedButton"; }
  std::vector<LPARAM> notices;

 protected:
  void Dispatch(TMessage& m) override {
    if (m.Msg == CM_ACTIONUPDATE) notices.push_back(m.LParam);
    TButton::Dispatch(m);
  }
};

class TActionForm : public TForm {
 public:
  explicit TActionForm(TComponent* owner) : TForm(owner) { InitDescription(g_description, L"TACTIONFORM"); }
  std::wstring ClassName() const override { return L"TActionForm"; }

  TActionList* ActionList1 = nullptr;
  TAction* SaveAction = nullptr;
  TAction* OptionAction = nullptr;
  TNoticedButton* SaveButton = nullptr;
  TCheckBox* OptionBox = nullptr;
  std::vector<std::wstring> runs;
  bool enableSave = true;

  void SaveExecute(TObject*) { runs.push_back(L"save"); }
  void SaveUpdate(TObject*) {
    runs.push_back(L"update");
    SaveAction->SetEnabled(enableSave);
  }
  void OptionExecute(TObject*) { runs.push_back(L"option"); }

 protected:
  void DeclareBindings(TFormBindings& b) override {
    b.Field(L"ActionList1", ActionList1)
        .Field(L"SaveAction", SaveAction)
        .Field(L"OptionAction", OptionAction)
        .Field(L"SaveButton", SaveButton)
        .Field(L"OptionBox", OptionBox)
        .Handler(L"SaveExecute", &TActionForm::SaveExecute)
        .Handler(L"SaveUpdate", &TActionForm::SaveUpdate)
        .Handler(L"OptionExecute", &TActionForm::OptionExecute);
  }
};

f::ObjectNode ActionDescription() {
  return Obj(L"ActionForm1", L"TActionForm", {Prop(L"ClientWidth", Int(300)), Prop(L"ClientHeight", Int(200))},
             {Obj(L"ActionList1", L"TActionList", {},
                  {Obj(L"SaveAction", L"TAction",
                       {Prop(L"Caption", Str(L"Записать")), Prop(L"Hint", Str(L"Записать в блок")),
                        Prop(L"OnExecute", Ident(L"SaveExecute")), Prop(L"OnUpdate", Ident(L"SaveUpdate"))}),
                   Obj(L"OptionAction", L"TAction",
                       {Prop(L"Caption", Str(L"Параметр")), Prop(L"Checked", Ident(L"True")),
                        Prop(L"OnExecute", Ident(L"OptionExecute"))})}),
              Obj(L"SaveButton", L"TNoticedButton",
                  {Prop(L"Left", Int(8)), Prop(L"Top", Int(8)), Prop(L"Action", Ident(L"SaveAction"))}),
              Obj(L"OptionBox", L"TCheckBox",
                  {Prop(L"Left", Int(8)), Prop(L"Top", Int(50)), Prop(L"Caption", Str(L"Своя надпись")),
                   Prop(L"Action", Ident(L"OptionAction"))})});
}

class Actions : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      RegisterClass<TNoticedButton, TButton>(L"TNoticedButton");
      RegisterClass<TActionForm, TForm>(L"TActionForm");
      registered = true;
    }
    g_description = ActionDescription();
    form = Create<TActionForm>(Application);
  }
  void TearDown() override {
    Application->OnIdle = nullptr;
    if (form) Free(form);
    Pump();
  }
  TActionForm* form = nullptr;
};

TEST_F(Actions, DescriptionBindsTheActionsToTheirListAndTheControls) {
  ASSERT_NE(form->ActionList1, nullptr);
  ASSERT_EQ(form->ActionList1->ActionCount(), 2);
  EXPECT_EQ(form->ActionList1->Actions(0), form->SaveAction);
  EXPECT_EQ(form->SaveAction->ActionList(), form->ActionList1);
  EXPECT_EQ(form->SaveButton->Action(), form->SaveAction);
  EXPECT_EQ(form->SaveButton->Caption(), L"Записать") << "a control without a caption takes the action's";
  EXPECT_EQ(form->SaveButton->Hint(), L"Записать в блок");
  EXPECT_EQ(form->OptionBox->Caption(), L"Своя надпись") << "a caption of its own stays while reading";
  EXPECT_TRUE(form->OptionBox->Checked());
  EXPECT_TRUE(form->runs.empty()) << "reading runs no action";
}

TEST_F(Actions, ControlsFollowEveryChangeOfTheirAction) {
  TAction* save = form->SaveAction;
  save->SetEnabled(false);
  EXPECT_FALSE(form->SaveButton->Enabled());
  save->SetEnabled(true);
  EXPECT_TRUE(form->SaveButton->Enabled());
  save->SetCaption(L"Сохранить");
  EXPECT_EQ(form->SaveButton->Caption(), L"Сохранить");
  save->SetHint(L"Другая подсказка");
  EXPECT_EQ(form->SaveButton->Hint(), L"Другая подсказка");
  save->SetVisible(false);
  EXPECT_FALSE(form->SaveButton->Visible());

  // The check box's mark follows without running its click (which would run the action again).
  form->OptionAction->SetChecked(false);
  EXPECT_FALSE(form->OptionBox->Checked());
  EXPECT_EQ(form->OptionBox->Caption(), L"Параметр") << "a change of the action replaces every value";
  EXPECT_TRUE(form->runs.empty());
}

TEST_F(Actions, AClickRunsTheActionUnlessItIsDisabledOrTheControlHasItsOwnHandler) {
  ShowActive(form);
  SendMessageW(form->SaveButton->Handle(), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(form->runs, (std::vector<std::wstring>{L"update", L"save"})) << "brought up to date, then run";

  form->runs.clear();
  form->enableSave = false;
  EXPECT_FALSE(form->SaveAction->Execute());
  EXPECT_EQ(form->runs, (std::vector<std::wstring>{L"update"})) << "its update disabled it: nothing runs";
  EXPECT_FALSE(form->SaveButton->Enabled());

  form->runs.clear();
  form->OptionBox->OnClick = [this](TObject*) { form->runs.push_back(L"own"); };
  ASSERT_TRUE(form->OptionBox->Checked());
  form->OptionBox->SetChecked(false);
  EXPECT_EQ(form->runs, (std::vector<std::wstring>{L"own"}));
}

TEST_F(Actions, IdleApplicationUpdatesTheActionsAndTellsTheirControls) {
  Pump();
  form->runs.clear();
  form->SaveButton->notices.clear();
  form->enableSave = false;
  // Something for WaitMessage to find once the idle work is done.
  Application->OnIdle = [](TObject*) { PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0); };
  Application->HandleMessage();
  Application->ProcessMessages();
  EXPECT_EQ(form->runs, (std::vector<std::wstring>{L"update"}));
  EXPECT_FALSE(form->SaveButton->Enabled());
  ASSERT_EQ(form->SaveButton->notices.size(), 1u);
  EXPECT_EQ(form->SaveButton->notices[0], reinterpret_cast<LPARAM>(form->SaveAction));
}

TEST_F(Actions, FreedActionsAndListsLeaveNothingDangling) {
  Free(form->SaveAction);
  form->SaveAction = nullptr;
  EXPECT_EQ(form->SaveButton->Action(), nullptr);
  EXPECT_EQ(form->ActionList1->ActionCount(), 1);
  SendMessageW(form->SaveButton->Handle(), BM_CLICK, 0, 0);  // runs nothing, reaches nothing freed

  Free(form->ActionList1);
  form->ActionList1 = nullptr;
  EXPECT_EQ(form->OptionAction->ActionList(), nullptr);
  TActionList::UpdateAll();
  form->OptionAction->SetCaption(L"После списка");
  EXPECT_EQ(form->OptionBox->Caption(), L"После списка");

  Free(form->OptionBox);
  form->OptionBox = nullptr;
  EXPECT_TRUE(form->OptionAction->Clients().empty());
  form->OptionAction->SetCaption(L"Без клиентов");
}

// A menu item bound to an action: takes its values, follows its changes, runs it when clicked
// without an OnClick of its own, brings it up to date on InitiateAction, and forgets it when freed.
TEST_F(Actions, MenuItemsFollowAndRunTheirAction) {
  auto* item = Create<TMenuItem>(form);
  const TScopeExit freed([item] { Free(item); });
  TAction* save = form->SaveAction;
  item->SetAction(save);
  EXPECT_EQ(item->Caption(), L"Записать");
  EXPECT_EQ(item->Hint(), L"Записать в блок");
  save->SetEnabled(false);
  EXPECT_FALSE(item->Enabled());
  item->InitiateAction();
  EXPECT_EQ(form->runs, (std::vector<std::wstring>{L"update"}));
  EXPECT_TRUE(item->Enabled()) << "the update enabled the action again";
  form->runs.clear();
  item->Click();
  EXPECT_EQ(form->runs, (std::vector<std::wstring>{L"update", L"save"}));
  form->runs.clear();
  item->OnClick = [this](TObject*) { form->runs.push_back(L"own"); };
  item->Click();
  EXPECT_EQ(form->runs, (std::vector<std::wstring>{L"own"}));
  Free(form->SaveAction);
  form->SaveAction = nullptr;
  EXPECT_EQ(item->Action(), nullptr);
  item->InitiateAction();  // reaches nothing freed
}

}  // namespace
