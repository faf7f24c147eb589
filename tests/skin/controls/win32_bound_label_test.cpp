// The bound label of an edit: made on the edit's parent, placed by its layout, and freed by
// either side first without the other reading or freeing it again.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "classlib/ExtCtrls.h"
#include "classlib/FormLoader.h"
#include "classlib/FormReader.h"
#include "classlib/StdCtrls.h"
#include "skin/controls/sComboBoxes.h"
#include "skin/controls/sEdit.h"
#include "skin/controls/sLabel.h"
#include "skin/controls/sListView.h"
#include "skin/controls/sMaskEdit.h"
#include "skin/controls/sMemo.h"
#include "skin/core/sCommonData.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/skin/controls/Poisoned.h"

namespace skin::test {
namespace {

using classlib::TComponent;
using classlib::TCustomLabel;

// An edit carrying a bound label, as the skinned edits will.
struct BoundEdit : classlib::TEdit {
  explicit BoundEdit(TComponent* AOwner) : TEdit(AOwner) {}
  TsCommonData data{this, false};
  TsBoundLabel bound{this, &data};
};

IacBoundLabelControl* PoisonedEditLabel(TComponent* AOwner, TsBoundLabel* Bound) {
  return classlib::Create<Poisoned<TsEditLabel>>(AOwner, Bound);
}
IacBoundLabelControl* PlainEditLabel(TComponent* AOwner, TsBoundLabel* Bound) {
  return classlib::Create<TsEditLabel>(AOwner, Bound);
}

struct BoundLabels : ControlsFixture {
  void TearDown() override { SetBoundLabelFactory(PlainEditLabel); }

  BoundEdit* Edit(classlib::TWinControl* parent, const wchar_t* name) {
    auto* e = classlib::Create<BoundEdit>(form.get());
    e->SetName(name);
    e->SetParent(parent);
    e->SetBounds(100, 50, 120, 21);
    return e;
  }
  static TCustomLabel* LabelOf(BoundEdit* e) { return e->bound.TheLabel()->LabelControl(); }
};

TEST_F(BoundLabels, ActiveMakesTheLabelBesideTheEditAndTheSettersMoveIt) {
  BoundEdit* edit = Edit(form.get(), L"Edit1");
  edit->bound.SetActive(true);
  ASSERT_NE(edit->bound.TheLabel(), nullptr);
  TCustomLabel* label = LabelOf(edit);
  EXPECT_EQ(label->ClassName(), L"TsEditLabel");
  EXPECT_EQ(label->Name(), L"Edit1Label");
  EXPECT_EQ(label->Caption(), L"Edit1");
  EXPECT_EQ(edit->bound.Caption(), L"Edit1");
  EXPECT_EQ(label->Owner(), edit);
  EXPECT_EQ(label->Parent(), form.get());
  EXPECT_EQ(label->FocusControl(), edit);
  EXPECT_TRUE(label->Visible());
  EXPECT_EQ(label->Alignment(), classlib::taRightJustify);
  const int w = label->Width(), h = label->Height();
  ASSERT_GT(w, 0);
  EXPECT_EQ(label->Left(), 100 - w - 4);
  EXPECT_EQ(label->Top(), 50 + (21 - h) / 2 - 1);

  edit->bound.SetLayout(TsCaptionLayout::sclBottomLeft);
  EXPECT_EQ(label->Alignment(), classlib::taLeftJustify);
  EXPECT_EQ(label->Left(), 100);
  EXPECT_EQ(label->Top(), 71);
  edit->bound.SetIndent(5);
  EXPECT_EQ(label->Top(), 76);
  edit->bound.SetLayout(TsCaptionLayout::sclTopCenter);
  EXPECT_EQ(label->Alignment(), classlib::taCenter);
  EXPECT_EQ(label->Left(), 100 + (120 - w) / 2);
  EXPECT_EQ(label->Top(), 50 - h - 5);

  edit->bound.SetCaption(L"A much longer caption");
  EXPECT_EQ(label->Caption(), L"A much longer caption");
  EXPECT_GT(label->Width(), w);
  edit->bound.SetMaxWidth(60);
  EXPECT_EQ(label->Width(), 60);
  EXPECT_TRUE(label->WordWrap());
  EXPECT_GE(label->Height(), 21);

  edit->bound.SetActive(false);
  EXPECT_EQ(edit->bound.TheLabel(), nullptr);
  for (int i = 0; i < form->ControlCount(); ++i) EXPECT_NE(form->Controls(i)->ClassName(), L"TsEditLabel");
}

TEST_F(BoundLabels, ALabelFreedByOthersIsForgottenByItsRecord) {
  SetBoundLabelFactory(PoisonedEditLabel);
  BoundEdit* edit = Edit(form.get(), L"Edit1");
  edit->bound.SetActive(true);
  // The parent frees its children whoever owns them: here the label goes alone.
  classlib::Free(LabelOf(edit));
  EXPECT_EQ(edit->bound.TheLabel(), nullptr);
  EXPECT_FALSE(edit->bound.Active());
  // Nothing below reads the freed label.
  edit->bound.AlignLabel();
  edit->bound.SetCaption(L"Again");
  edit->bound.SetIndent(3);
  EXPECT_TRUE(edit->bound.UseSkinColor());
  edit->bound.SetActive(true);
  ASSERT_NE(edit->bound.TheLabel(), nullptr);
  EXPECT_EQ(LabelOf(edit)->Caption(), L"Again");
}

TEST_F(BoundLabels, EitherFreeingOrderLeavesNoDoubleFree) {
  SetBoundLabelFactory(PoisonedEditLabel);
  // The parent frees the label (its last child) first, then the edit whose record held it.
  auto* panel = classlib::Create<classlib::TPanel>(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(0, 0, 300, 200);
  BoundEdit* first = Edit(panel, L"First");
  first->bound.SetActive(true);
  ASSERT_EQ(LabelOf(first)->Parent(), panel);
  ASSERT_EQ(panel->Controls(panel->ControlCount() - 1), LabelOf(first));
  classlib::Free(panel);
  // The edit goes first: its record frees the label, whose farewell finds nothing to clear.
  BoundEdit* second = Edit(form.get(), L"Second");
  second->bound.SetActive(true);
  const int before = form->ControlCount();
  classlib::Free(second);
  EXPECT_EQ(form->ControlCount(), before - 2);
}

TEST_F(BoundLabels, FontAndSkinColourGoToTheLabelAndAreLostWithoutOne) {
  BoundEdit* edit = Edit(form.get(), L"Edit1");
  classlib::TFont big;
  big.SetSize(20);
  edit->bound.SetFont(&big);
  EXPECT_NE(edit->bound.Font()->Size(), 20);
  edit->bound.SetActive(true);
  EXPECT_NE(LabelOf(edit)->Font()->Size(), 20);
  const int h = LabelOf(edit)->Height();
  edit->bound.SetFont(&big);
  EXPECT_EQ(LabelOf(edit)->Font()->Size(), 20);
  EXPECT_EQ(edit->bound.Font(), LabelOf(edit)->Font());
  EXPECT_GT(LabelOf(edit)->Height(), h);
  EXPECT_EQ(LabelOf(edit)->Top(), 50 + (21 - LabelOf(edit)->Height()) / 2 - 1);
  edit->bound.SetUseSkinColor(false);
  EXPECT_FALSE(edit->bound.UseSkinColor());
  EXPECT_FALSE(dynamic_cast<TsLabel*>(LabelOf(edit))->UseSkinColor());
}

TEST_F(BoundLabels, RecordIsRegisteredWithItsDefaults) {
  RegisterSkinDataClasses();
  BoundEdit* edit = Edit(form.get(), L"Edit1");
  const classlib::TClassInfo& info = classlib::GetClass(L"TsBoundLabel");
  ASSERT_EQ(info.Properties.size(), 7u);
  for (const classlib::TPropInfo& p : info.Properties) {
    if (!p.HasDefault) continue;
    EXPECT_TRUE(p.IsDefault(&edit->bound)) << std::string(p.Name.begin(), p.Name.end());
  }
  classlib::SetPropText(&edit->bound, L"Layout", L"sclTopRight");
  EXPECT_EQ(edit->bound.Layout(), TsCaptionLayout::sclTopRight);
  classlib::SetPropText(&edit->bound, L"Active", L"True");
  EXPECT_NE(edit->bound.TheLabel(), nullptr);
}

// The skinned edits, combo boxes and list view own their record: a label activated from the
// description goes beside the control once its bounds are read, and follows its place,
// visibility, enabled state (controls with a disabled look) and reading order. A combo box keeps
// the height its font gives it, whatever the description says.
template <class Edit>
void LabelFollowsTheEdit(const char* ClassName, bool FixedHeight = false) {
  SCOPED_TRACE(ClassName);
  const std::string text = std::string("object Root: TForm\n  object Field: ") + ClassName +
                           "\n"
                           "    BoundLabel.Active = True\n"
                           "    BoundLabel.Caption = 'Value:'\n"
                           "    Left = 100\n"
                           "    Top = 50\n"
                           "    Width = 120\n"
                           "    Height = 21\n"
                           "  end\n"
                           "end\n";
  Owned<classlib::TForm> root{classlib::Create<classlib::TForm>(classlib::Application)};
  root->SetBounds(0, 0, 400, 300);
  root->Handle();
  classlib::TFormBindings bindings(root.get());
  classlib::ApplyDescription(root.get(), classlib::forms::ReadForm(text), bindings);
  auto* edit = dynamic_cast<Edit*>(root->FindComponent(L"Field"));
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(edit->BoundLabel()->TheLabel(), nullptr);
  TCustomLabel* label = edit->BoundLabel()->TheLabel()->LabelControl();
  EXPECT_EQ(label->Caption(), L"Value:");
  EXPECT_EQ(label->Parent(), root.get());
  const int w = label->Width(), h = label->Height();
  ASSERT_GT(w, 0);
  const int eh = FixedHeight ? edit->Height() : 21;
  EXPECT_EQ(label->Left(), 100 - w - 4);
  EXPECT_EQ(label->Top(), 50 + (eh - h) / 2 - 1);

  // Moved and sized as a window: its own messages carry the label along.
  edit->Handle();
  edit->SetBounds(150, 80, 120, 21);
  EXPECT_EQ(label->Left(), 150 - w - 4);
  EXPECT_EQ(label->Top(), 80 + (edit->Height() - h) / 2 - 1);
  if (!FixedHeight) EXPECT_EQ(edit->Height(), 21);
  edit->SetHeight(41);
  EXPECT_EQ(label->Top(), 80 + (edit->Height() - h) / 2 - 1);
  if (!FixedHeight) EXPECT_EQ(edit->Height(), 41);

  edit->SetVisible(false);
  EXPECT_FALSE(label->Visible());
  edit->SetVisible(true);
  EXPECT_TRUE(label->Visible());

  if constexpr (requires { edit->SetDisabledKind(TsDisabledKind{}); }) {
    // Blended (the default): the label is disabled with the edit; greyed alone: it stays enabled.
    edit->SetEnabled(false);
    EXPECT_FALSE(label->Enabled());
    edit->SetEnabled(true);
    EXPECT_TRUE(label->Enabled());
    edit->SetDisabledKind(TsDisabledKind{TsDisabledKindValue::dkGrayed});
    edit->SetEnabled(false);
    EXPECT_TRUE(label->Enabled());
    edit->SetEnabled(true);
  } else {
    // Without a disabled look of its own the control leaves its label enabled.
    edit->SetEnabled(false);
    EXPECT_TRUE(label->Enabled());
    edit->SetEnabled(true);
  }

  edit->SetBiDiMode(classlib::bdRightToLeft);
  EXPECT_EQ(label->BiDiMode(), classlib::bdRightToLeft);

  // The edit takes its label with it.
  const int before = root->ControlCount();
  classlib::Free(edit);
  EXPECT_EQ(root->ControlCount(), before - 2);
}

TEST_F(BoundLabels, SkinnedEditsCarryALabelThatFollowsThem) {
  RegisterEditClasses();
  RegisterMaskEditClasses();
  RegisterMemoClasses();
  LabelFollowsTheEdit<TsEdit>("TsEdit");
  LabelFollowsTheEdit<TsMaskEdit>("TsMaskEdit");
  LabelFollowsTheEdit<TsMemo>("TsMemo");
}

TEST_F(BoundLabels, SkinnedCombosAndListViewCarryALabelThatFollowsThem) {
  RegisterComboBoxesClasses();
  RegisterListViewClasses();
  LabelFollowsTheEdit<TsComboBox>("TsComboBox", true);
  LabelFollowsTheEdit<TsComboBoxEx>("TsComboBoxEx", true);
  LabelFollowsTheEdit<TsListView>("TsListView");
}

}  // namespace
}  // namespace skin::test
