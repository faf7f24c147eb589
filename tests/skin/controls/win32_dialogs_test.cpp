// The message-box wrappers (style, caption, wished place, modal state, help), the input query,
// the message form and the dialog components read from a description; run under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/FormLoader.h"
#include "classlib/FormReader.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"
#include "classlib/TypInfo.h"
#include "classlib/Utf8.h"
#include "skin/controls/sDialogs.h"
#include "skin/core/sConstOptions.h"
#include "skin/graphics/acPNG.h"
#include "tests/skin/core/OwnedObject.h"
#include "tests/support/ModalWatchdog.h"

namespace skin {
namespace {

using namespace classlib;
using skin::testing::Owned;

struct Box {
  std::wstring Text, Caption;
  UINT Flags;
  int Left, Top;  // the wished place while the box was up
  int ModalLevel;
};

// Answers every box with Answer (or throws when Throw) and remembers what it was asked.
struct BoxAnswerer {
  explicit BoxAnswerer(int Answer, bool Throw = false) {
    previous = SetMessageBoxFunction([this, Answer, Throw](HWND, const std::wstring& t, const std::wstring& c, UINT f) {
      boxes.push_back({t, c, f, DlgLeft, DlgTop, ApplicationModalState().Level});
      if (Throw) throw std::runtime_error("box failed");
      return Answer;
    });
  }
  ~BoxAnswerer() { SetMessageBoxFunction(previous); }
  std::vector<Box> boxes;
  TMessageBoxFunction previous;
};

TEST(MessageWrappers, TypeAndButtonsGiveStyleAndCaption) {
  struct Case {
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    UINT flags;
    const wchar_t* caption;
  };
  const Case cases[] = {
      {mtConfirmation, {mbYes, mbNo, mbCancel}, MB_ICONQUESTION | MB_YESNOCANCEL, L"Confirm"},
      {mtWarning, {mbOK, mbCancel, mbHelp}, MB_ICONEXCLAMATION | MB_OKCANCEL | MB_HELP, L"Warning"},
      {mtError, {mbAbort, mbRetry, mbIgnore}, MB_ICONHAND | MB_ABORTRETRYIGNORE, L"Error"},
      {mtInformation, {mbYes, mbNo}, MB_ICONASTERISK | MB_YESNO, L"Information"},
      {mtCustom, {mbAll}, MB_OK, L""},
      {mtCustom, {mbRetry, mbCancel}, MB_RETRYCANCEL, L""},
      {mtError, {mbYesToAll, mbNoToAll, mbClose}, MB_ICONHAND | MB_OK, L"Error"},
  };
  BoxAnswerer answerer(IDNO);
  for (const Case& c : cases) EXPECT_EQ(sMessageDlg(L"text", c.type, c.buttons, 0), IDNO);
  ASSERT_EQ(answerer.boxes.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(answerer.boxes[i].Flags, cases[i].flags) << i;
    EXPECT_EQ(answerer.boxes[i].Caption, cases[i].caption) << i;
    EXPECT_EQ(answerer.boxes[i].Text, L"text");
  }
  // A title replaces the type's caption.
  sMessageDlg(L"Title", L"m", mtError, {mbOK}, 0);
  EXPECT_EQ(answerer.boxes.back().Caption, L"Title");
}

TEST(MessageWrappers, ShowMessageIsAPlainOkBox) {
  BoxAnswerer answerer(IDOK);
  sShowMessage(L"hello");
  sShowMessage(L"Head", L"body");
  sShowMessageFmt(L"%d of %s", {3, std::wstring(L"five")});
  sShowMessageFmt(L"T", L"%.2d", {7});
  ASSERT_EQ(answerer.boxes.size(), 4u);
  EXPECT_EQ(answerer.boxes[0].Flags, static_cast<UINT>(MB_OK));
  EXPECT_EQ(answerer.boxes[0].Caption, L"");
  EXPECT_EQ(answerer.boxes[0].Text, L"hello");
  EXPECT_EQ(answerer.boxes[1].Caption, L"Head");
  EXPECT_EQ(answerer.boxes[2].Text, L"3 of five");
  EXPECT_EQ(answerer.boxes[3].Text, L"07");
  EXPECT_EQ(answerer.boxes[3].Caption, L"T");
  // A format that does not fit its arguments shows nothing.
  EXPECT_THROW(sShowMessageFmt(L"%d", {std::wstring(L"x")}), EConvertError);
  EXPECT_EQ(answerer.boxes.size(), 4u);
}

TEST(MessageWrappers, WishedPlaceHoldsDuringTheBoxAndIsResetOnEveryPath) {
  int begun = 0, ended = 0;
  ApplicationModalState().OnBegin = [&](TObject*) { ++begun; };
  ApplicationModalState().OnEnd = [&](TObject*) { ++ended; };
  {
    BoxAnswerer answerer(IDOK);
    sMessageDlgPos(L"m", mtInformation, {mbOK}, 0, 120, 80);
    sShowMessagePos(L"T", L"m", 5, 6);
    sMessageDlg(L"m", mtInformation, {mbOK}, 0);
    ASSERT_EQ(answerer.boxes.size(), 3u);
    EXPECT_EQ(answerer.boxes[0].Left, 120);
    EXPECT_EQ(answerer.boxes[0].Top, 80);
    EXPECT_EQ(answerer.boxes[0].ModalLevel, 1);
    EXPECT_EQ(answerer.boxes[1].Left, 5);
    EXPECT_EQ(answerer.boxes[1].Top, 6);
    EXPECT_EQ(answerer.boxes[2].Left, -1);
    EXPECT_EQ(DlgLeft, -1);
    EXPECT_EQ(DlgTop, -1);
  }
  {
    BoxAnswerer failing(IDOK, true);
    EXPECT_THROW(sMessageDlgPosHelp(L"", L"m", mtError, {mbOK}, 0, 300, 200, L""), std::runtime_error);
    ASSERT_EQ(failing.boxes.size(), 1u);
    EXPECT_EQ(failing.boxes[0].Left, 300);
  }
  EXPECT_EQ(DlgLeft, -1);
  EXPECT_EQ(DlgTop, -1);
  EXPECT_EQ(begun, 4);
  EXPECT_EQ(ended, 4);
  EXPECT_EQ(ApplicationModalState().Level, 0);
  ApplicationModalState().OnBegin = nullptr;
  ApplicationModalState().OnEnd = nullptr;
}

TEST(MessageWrappers, HelpCallbackOpensTheApplicationsHelpAtTheContext) {
  std::vector<std::pair<UINT, std::intptr_t>> asked;
  ApplicationHelpHandler() = [&](UINT command, std::intptr_t data) {
    asked.emplace_back(command, data);
    return true;
  };
  HELPINFO info{};
  info.cbSize = sizeof info;
  info.dwContextId = 42;
  MsgDlgHelpCallback(&info);
  info.dwContextId = 0;  // a box without context: no help
  MsgDlgHelpCallback(&info);
  MsgDlgHelpCallback(nullptr);
  ApplicationHelpHandler() = nullptr;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, static_cast<UINT>(HELP_CONTEXT));
  EXPECT_EQ(asked[0].second, 42);
  EXPECT_FALSE(HelpContext(42)) << "no handler: no help shown";
}

TForm* ActiveCodeForm() { return dynamic_cast<TForm*>(Screen->ActiveForm()); }

// Runs Action on the code's own form once it is active and modal, from a timer that ticks inside
// the modal loop of the call that the object's scope holds: the form may come later than one tick.
// Action must end the form (a click of one of its buttons); one that did not, having failed before
// its click, leaves the form to be ended here, and the test fails. A form that never came, or a
// loop that its end did not stop, is ended by the watchdog at its deadline.
class OnModalForm {
 public:
  explicit OnModalForm(std::function<void(TForm*)> a)
      : watchdog_([] { return ran_ ? std::string("the input form was still shown modally after it was answered")
                                   : std::string("no modal form of the code's own had become active"); }) {
    action_ = std::move(a);
    ran_ = false;
    timer_ = SetTimer(nullptr, 0, 20, &Tick);
    EXPECT_NE(timer_, 0u) << "the form's timer could not be set";
  }
  ~OnModalForm() {
    KillTimer(nullptr, timer_);
    EXPECT_TRUE(ran_) << "the call returned without a modal form of the code's own";
    action_ = nullptr;
  }
  OnModalForm(const OnModalForm&) = delete;
  OnModalForm& operator=(const OnModalForm&) = delete;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    TForm* f = ActiveCodeForm();
    if (ran_ || f == nullptr || !f->FormState().Contains(fsModal)) return;
    ran_ = true;
    action_(f);
    if (f->ModalResult() != mrNone) return;
    ADD_FAILURE() << "the form was still modal after the test's answer, which must end it: ended here";
    f->SetModalResult(mrAbort);
  }
  static inline std::function<void(TForm*)> action_;
  static inline bool ran_ = false;
  UINT_PTR timer_ = 0;
  testsupport::ModalWatchdog watchdog_;
};

// The named component of the form, of type T; a test that does not find it fails.
template <class T>
T* NamedPart(TForm* f, const wchar_t* name) {
  auto* part = dynamic_cast<T*>(f->FindComponent(name));
  EXPECT_NE(part, nullptr) << "the form has no " << classlib::Utf8Encode(name);
  return part;
}

// Types TEXT into the form's edit and clicks the button named BUTTON.
void Answer(TForm* f, const wchar_t* text, const wchar_t* button) {
  auto* edit = NamedPart<TEdit>(f, L"Value");
  auto* b = NamedPart<TButton>(f, button);
  ASSERT_TRUE(edit && b);
  edit->SetText(text);
  b->Click();
}

TEST(InputWrappers, QueryGivesTheTextOnlyWhenConfirmed) {
  std::wstring value = L"old";
  std::wstring caption, prompt;
  {
    OnModalForm typing([&](TForm* f) {
      caption = f->Caption();
      if (auto* label = NamedPart<TLabel>(f, L"Prompt")) prompt = label->Caption();
      if (auto* edit = NamedPart<TEdit>(f, L"Value")) EXPECT_EQ(edit->Text(), L"old");
      Answer(f, L"new text", L"OK");
    });
    EXPECT_TRUE(sInputQuery(L"Query", L"Name:", value));
  }
  EXPECT_EQ(value, L"new text");
  EXPECT_EQ(caption, L"Query");
  EXPECT_EQ(prompt, L"Name:");
  {
    OnModalForm cancelling([](TForm* f) { Answer(f, L"dropped", L"Cancel"); });
    EXPECT_EQ(sInputBox(L"Box", L"?", L"default"), L"default");
  }
  {
    OnModalForm confirming([](TForm* f) { Answer(f, L"typed", L"OK"); });
    EXPECT_EQ(sInputBox(L"Box", L"?", L"default"), L"typed");
  }
}

TEST(InputWrappers, MessageFormHasTheButtonsInOrderWithTheirResults) {
  auto form = sCreateMessageDialog(L"ignored title", L"Save changes?", mtConfirmation, {mbCancel, mbNo, mbYes, mbHelp});
  EXPECT_EQ(form->Caption(), L"Confirm");
  auto* label = dynamic_cast<TLabel*>(form->FindComponent(L"Message"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Caption(), L"Save changes?");
  struct Expected {
    const wchar_t* name;
    TModalResult result;
    bool isDefault, isCancel;
  };
  const Expected expected[] = {
      {L"Yes", mrYes, true, false},
      {L"No", mrNo, false, false},
      {L"Cancel", mrCancel, false, true},
      {L"Help", mrNone, false, false},
  };
  int lastLeft = -1;
  for (const Expected& e : expected) {
    auto* b = dynamic_cast<TButton*>(form->FindComponent(e.name));
    ASSERT_NE(b, nullptr) << e.name;
    EXPECT_EQ(b->ModalResult(), e.result) << e.name;
    EXPECT_EQ(b->Default(), e.isDefault) << e.name;
    EXPECT_EQ(b->Cancel(), e.isCancel) << e.name;
    EXPECT_GT(b->Left(), lastLeft) << e.name << " follows the one before";
    lastLeft = b->Left();
  }
  EXPECT_EQ(form->FindComponent(L"OK"), nullptr);
  // Without Cancel, No is the cancel button; a lone OK is both.
  auto yesNo = sCreateMessageDialog(L"", L"?", mtWarning, {mbYes, mbNo});
  EXPECT_TRUE(dynamic_cast<TButton*>(yesNo->FindComponent(L"No"))->Cancel());
  auto ok = sCreateMessageDialog(L"", L"!", mtError, {mbOK});
  auto* okButton = dynamic_cast<TButton*>(ok->FindComponent(L"OK"));
  EXPECT_TRUE(okButton->Default());
  EXPECT_TRUE(okButton->Cancel());
  EXPECT_EQ(ok->Caption(), L"Error");
}

TEST(DialogComponents, ReadFromADescription) {
  RegisterDialogClasses();
  RegisterPngFormat();
  const std::string text =
      "object Root: TForm\n"
      "  object OpenDialog1: TsOpenDialog\n"
      "    DefaultExt = 'dbf'\n"
      "    ZipShowing = zsAsFile\n"
      "  end\n"
      "  object OpenDialog2: TsOpenDialog\n"
      "  end\n"
      "  object Pictures: TsOpenPictureDialog\n"
      "    OnSelectionChange = PictureSelected\n"
      "  end\n"
      "  object SavePictures: TsSavePictureDialog\n"
      "    Filter = 'Bitmaps|*.bmp'\n"
      "    OnSelectionChange = PictureSelected\n"
      "  end\n"
      "end\n";
  Owned<TForm> root{Create<TForm>(Application)};
  TFormBindings bindings(root.get());
  std::vector<TObject*> selected;
  bindings.Handler(L"PictureSelected", TNotifyEvent([&](TObject* Sender) { selected.push_back(Sender); }));
  ApplyDescription(root.get(), forms::ReadForm(text), bindings);
  auto* open1 = dynamic_cast<TsOpenDialog*>(root->FindComponent(L"OpenDialog1"));
  ASSERT_NE(open1, nullptr);
  EXPECT_EQ(open1->DefaultExt, L"dbf");
  EXPECT_EQ(open1->ZipShowing(), zsAsFile);
  auto* open2 = dynamic_cast<TsOpenDialog*>(root->FindComponent(L"OpenDialog2"));
  ASSERT_NE(open2, nullptr);
  EXPECT_EQ(open2->ZipShowing(), zsAsFolder);

  auto* pictures = dynamic_cast<TsOpenPictureDialog*>(root->FindComponent(L"Pictures"));
  ASSERT_NE(pictures, nullptr);
  // The default lists every registered format, the portable network graphics among them.
  EXPECT_NE(pictures->Filter.find(L"*.png"), std::wstring::npos) << pictures->Filter;
  EXPECT_NE(pictures->Filter.find(L"*.bmp"), std::wstring::npos) << pictures->Filter;
  EXPECT_EQ(pictures->Filter.rfind(L"All (", 0), 0u) << pictures->Filter;
  EXPECT_FALSE(pictures->IsFilterStored());
  ASSERT_NE(pictures->Picture(), nullptr);
  auto* save = dynamic_cast<TsSavePictureDialog*>(root->FindComponent(L"SavePictures"));
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->Filter, L"Bitmaps|*.bmp");
  EXPECT_TRUE(save->IsFilterStored());

  // Execute goes through the library's dialog: open for the one, save for the other.
  std::vector<bool> saves;
  auto previous = TOpenDialog::SetRunner([&](TOpenDialog&, bool Save) {
    saves.push_back(Save);
    return false;
  });
  EXPECT_FALSE(pictures->Execute());
  EXPECT_FALSE(save->Execute());
  TOpenDialog::SetRunner(previous);
  EXPECT_EQ(saves, (std::vector<bool>{false, true}));

  // A change of the selection reaches the handler, except while the dialog is being freed.
  for (TOpenDialog* dialog : {static_cast<TOpenDialog*>(pictures), static_cast<TOpenDialog*>(save)}) {
    selected.clear();
    dialog->DoSelectionChange();
    EXPECT_EQ(selected, std::vector<TObject*>{dialog});
    dialog->Destroying();
    dialog->DoSelectionChange();
    EXPECT_EQ(selected, std::vector<TObject*>{dialog}) << "told while being freed";
  }
}

}  // namespace
}  // namespace skin
