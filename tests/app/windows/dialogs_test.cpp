// The password and confirmation dialogs as the program builds them from its own descriptions:
// the counter rules of the password dialog over a run, and the confirmation dialog's answers.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Attention.h"
#include "app/PassLock.h"
#include "classlib/Dialogs.h"
#include "tests/support/IconPicture.h"
#include "tests/support/ModalWatchdog.h"
#include "tests/support/ScreenGrab.h"

using namespace classlib;
using testsupport::IconPicture;
using testsupport::ModalWatchdog;
using testsupport::ScreenGrab;

namespace {

class Dialogs : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Application->Initialize();
    Application->CreateForm(frmPassLock);
    Application->CreateForm(Form2);
  }
  void SetUp() override {
    previous_ = SetMessageBoxFunction([this](HWND, const std::wstring& text, const std::wstring&, UINT) {
      messages.push_back(text);
      return IDOK;
    });
  }
  void TearDown() override { SetMessageBoxFunction(previous_); }

  static void Chars(TWinControl* c, const std::wstring& text) {
    for (wchar_t ch : text) PostMessageW(c->Handle(), WM_CHAR, ch, 1);
  }
  static void Key(TWinControl* c, WORD vk) {
    PostMessageW(c->Handle(), WM_KEYDOWN, vk, 1);
    PostMessageW(c->Handle(), WM_KEYUP, vk, 0xC0000001);
  }

  // Shows the dialog modally; a dialog that does not close fails the test instead of hanging it.
  // What the dialog left queued is handled before the next step.
  static int Modal(TCustomForm* form) {
    int result = 0;
    {
      const ModalWatchdog watchdog("the dialog was still open");
      result = form->ShowModal();
    }
    Application->ProcessMessages();
    return result;
  }

  std::vector<std::wstring> messages;

 private:
  TMessageBoxFunction previous_;
};

// Without a skin manager the system draws the dialogs' frames: their titles show the program's
// own icon, which they also answer WM_GETICON with (the task switcher asks so).
TEST_F(Dialogs, TheProgramsWindowsShowItsOwnIcon) {
  const int size = GetSystemMetrics(SM_CXSMICON);
  const HICON own = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, 0));
  ASSERT_NE(own, nullptr) << "the program carries its icon";
  const IconPicture icon = IconPicture::Of(own, size);
  DestroyIcon(own);
  ASSERT_GT(icon.OpaqueCount(), size * size / 4);
  const IconPicture blank = IconPicture::Of(LoadIconW(nullptr, IDI_APPLICATION), size);
  ASSERT_FALSE(icon.ShownAt([&](int x, int y) { return blank.At(x, y); }, 0, 0)) << "the system's blank icon differs";
  for (TCustomForm* form : {static_cast<TCustomForm*>(frmPassLock), static_cast<TCustomForm*>(Form2)}) {
    SCOPED_TRACE(form->Name().c_str());
    const auto answer = reinterpret_cast<HICON>(SendMessageW(form->Handle(), WM_GETICON, ICON_SMALL2, 0));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(IconPicture::Of(answer, size), icon);
    form->Show();
    Application->ProcessMessages();
    RECT w{};
    GetWindowRect(form->Handle(), &w);
    POINT client{0, 0};
    ClientToScreen(form->Handle(), &client);
    const RECT band{w.left, w.top, w.left + 64, client.y};
    const bool shown = testsupport::SettledScreen(
        [&] {
          const ScreenGrab grab(band);
          return icon.Find([&](int x, int y) { return grab.At(x, y); }, RECT{0, 0, grab.width, grab.height})
              .has_value();
        },
        [](bool found) { return found; }, 5000);
    EXPECT_TRUE(shown);
    form->Hide();
  }
}

TEST_F(Dialogs, PasswordCounterRulesOverARun) {
  TMaskEdit* field = frmPassLock->sMaskEdit_Pass;
  const std::wstring wrong = L"Неправильный пароль! Попробуйте еще раз.";

  // Two wrong attempts are told, the third closes the dialog without a word.
  Chars(field, L"Wexo");
  Key(field, VK_RETURN);
  Key(field, VK_RETURN);
  Key(field, VK_RETURN);
  Modal(frmPassLock);
  EXPECT_EQ(messages, (std::vector<std::wstring>{wrong, wrong}));
  EXPECT_EQ(PassGate().Failures(), 3);
  EXPECT_FALSE(PasswordAccepted());

  // Shown again, it closes at the first key press, whatever the key; the field starts empty.
  Key(field, VK_F2);
  Modal(frmPassLock);
  EXPECT_EQ(field->Text(), L"");
  EXPECT_EQ(messages.size(), 2u);

  // The OK button moves the count past three: from then on wrong attempts neither tell nor close.
  PostMessageW(frmPassLock->sBitBtn_OK->Handle(), BM_CLICK, 0, 0);
  Key(field, VK_F2);
  Key(field, VK_RETURN);
  PostMessageW(frmPassLock->sBitBtn_Cansel->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(Modal(frmPassLock), mrCancel);
  EXPECT_EQ(PassGate().Failures(), 5);
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_FALSE(PasswordAccepted());

  // The password itself still gets through.
  Chars(field, L"wexo");
  Key(field, VK_RETURN);
  Modal(frmPassLock);
  EXPECT_TRUE(PasswordAccepted());
  EXPECT_EQ(messages.size(), 2u);
}

TEST_F(Dialogs, ConfirmationAnswers) {
  EXPECT_EQ(Form2->Caption(), L"Последнее предупреждение");
  PostMessageW(Form2->btnOK->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(Modal(Form2), TForm2::kYes);
  PostMessageW(Form2->btnAbort->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(Modal(Form2), TForm2::kNo);
}

}  // namespace
