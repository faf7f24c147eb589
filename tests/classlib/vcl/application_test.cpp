// The application object end to end: the first form is the main one, Run shows it, an exception
// in a handler is shown and the loop goes on, closing the main form ends Run.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "classlib/Exception.h"
#include "classlib/Forms.h"
#include "classlib/GdiObject.h"
#include "classlib/StdCtrls.h"
#include "classlib/Thread.h"
#include "tests/support/IconPicture.h"
#include "vcl_fixture.h"

using namespace classlib;
using namespace vcltest;
using testsupport::IconPicture;

namespace {

class TMainForm : public TForm {
 public:
  explicit TMainForm(TComponent* owner) : TForm(owner) {
    SetCaption(L"Главная");
    Button = Create<TButton>(this);
    Button->SetParent(this);
    Button->SetCaption(L"Сбой");
    Button->OnClick = [this](TObject*) {
      ++clicks;
      if (clicks == 1) throw EConvertError(L"'zz' is not a valid integer value");
      // The loop went on after the first click: now close the main form.
      PostMessageW(Handle(), WM_CLOSE, 0, 0);
    };
  }
  std::wstring ClassName() const override { return L"TMainForm"; }
  TButton* Button = nullptr;
  int clicks = 0;
};

class TSecondForm : public TForm {
 public:
  explicit TSecondForm(TComponent* owner) : TForm(owner) { selfDuringConstruction = g_second; }
  static TSecondForm* g_second;
  TSecondForm* selfDuringConstruction = nullptr;
};
TSecondForm* TSecondForm::g_second = nullptr;

class TWorker : public TThread {
 public:
  explicit TWorker(bool fail) : TThread(true), fail_(fail) {}
  std::vector<DWORD> threads;
  int sum = 0;

 protected:
  void Execute() override {
    for (int i = 1; i <= 10 && !Terminated(); ++i) sum += i;
    Synchronize([this] { threads.push_back(GetCurrentThreadId()); });
    if (fail_) throw EInvalidOperation(L"worker failed");
  }

 private:
  bool fail_;
};

TEST(Thread, WorkRunsAsideSynchronizeRunsOnTheMainThreadAndFailuresAreShown) {
  BoxRecorder boxes;
  TWorker ok(false);
  int terminated = 0;
  ok.OnTerminate = [&](TObject*) { terminated = static_cast<int>(GetCurrentThreadId()); };
  ok.Start();
  ok.WaitFor();
  EXPECT_EQ(ok.sum, 55);
  ASSERT_EQ(ok.threads.size(), 1u);
  EXPECT_EQ(ok.threads[0], GetCurrentThreadId());
  EXPECT_EQ(terminated, static_cast<int>(GetCurrentThreadId()));
  EXPECT_TRUE(boxes.boxes.empty());
  TWorker bad(true);
  bad.Start();
  bad.WaitFor();
  EXPECT_TRUE(bad.FatalException());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"worker failed.");
}

// A call the worker queued before the wait began, its message seen (not removed) by the queue
// already, still runs: the wait for the worker does not hang on it.
TEST(Thread, WaitForRunsACallQueuedBeforeTheWaitBegan) {
  TWorker worker(false);
  worker.Start();
  MSG msg;
  const HWND app = Application->Handle();
  for (int i = 0; i < 1000 && !PeekMessageW(&msg, app, 0, 0, PM_NOREMOVE); ++i) Sleep(1);
  ASSERT_TRUE(PeekMessageW(&msg, app, 0, 0, PM_NOREMOVE)) << "the worker queued no call";
  worker.WaitFor();
  ASSERT_EQ(worker.threads.size(), 1u);
  EXPECT_EQ(worker.threads[0], GetCurrentThreadId());
}

TEST(Application, RunShowsTheMainFormShowsExceptionsAndEndsWhenItCloses) {
  BoxRecorder boxes;
  TMainForm* main = nullptr;
  Application->Initialize();
  Application->SetTitle(L"Tarvisel");
  Application->CreateForm(main);
  Application->CreateForm(TSecondForm::g_second);
  EXPECT_EQ(Application->MainForm(), main) << "the first form is the main form";
  EXPECT_EQ(TSecondForm::g_second->selfDuringConstruction, TSecondForm::g_second)
      << "the reference is set before the constructor runs";
  EXPECT_EQ(GetWindow(TSecondForm::g_second->Handle(), GW_OWNER), main->Handle())
      << "other forms belong to the main one";
  PostMessageW(main->Button->Handle(), BM_CLICK, 0, 0);
  PostMessageW(main->Button->Handle(), BM_CLICK, 0, 0);
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  MSG quit;
  EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
      << "a quit message left queued closes at once every box shown while the program ends";
  EXPECT_EQ(main->clicks, 2);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"'zz' is not a valid integer value.");
  EXPECT_EQ(boxes.boxes[0].caption, L"Tarvisel");
  FinalizeApplication();
  EXPECT_EQ(TApplication::Existing(), nullptr);
}

TEST(Application, StandardExceptionsShowTheirUtf8Text) {
  BoxRecorder boxes;
  try {
    throw std::runtime_error("\xD1\x81\xD0\xB1\xD0\xBE\xD0\xB9 \xFF line");  // "сбой", a stray byte, "line"
  } catch (...) {
    Application->HandleException(nullptr);
  }
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"сбой \uFFFD line.");
  FinalizeApplication();
}

// At the end of the program the application frees its forms from its destructor. A form whose
// OnDestroy fails there (settings that cannot be written) has its failure shown, and the forms
// freed after it are freed all the same.
TEST(Application, AFormsFailingOnDestroyAtTheEndIsShownAndTheRestIsFreed) {
  BoxRecorder boxes;
  TForm* first = nullptr;
  TForm* second = nullptr;
  Application->SetTitle(L"Tarvisel");
  Application->CreateForm(first);
  Application->CreateForm(second);
  bool firstDestroyed = false;
  first->OnDestroy = [&](TObject*) { firstDestroyed = true; };
  // The last form made is the first one freed.
  second->OnDestroy = [](TObject*) { throw EIniFileException(L"Unable to write to C:\\QRX.cfg"); };
  FinalizeApplication();
  EXPECT_EQ(TApplication::Existing(), nullptr);
  EXPECT_TRUE(firstDestroyed) << "the form freed after the failing one";
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"Unable to write to C:\\QRX.cfg.");
  EXPECT_EQ(boxes.boxes[0].caption, L"Tarvisel");
}

// A form whose OnCreate fails (a description's handler that raises) is made all the same, the
// failure shown by the application object, and the program goes on.
TEST(Application, AFormsFailingOnCreateIsShownAndTheFormStays) {
  struct TFailingForm : TForm {
    explicit TFailingForm(TComponent* owner) : TForm(owner) {
      OnCreate = [](TObject*) { throw EConvertError(L"'zz' is not a valid integer value"); };
    }
  };
  BoxRecorder boxes;
  TFailingForm* form = nullptr;
  Application->SetTitle(L"Tarvisel");
  Application->CreateForm(form);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Application->MainForm(), form);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"'zz' is not a valid integer value.");
  EXPECT_EQ(boxes.boxes[0].caption, L"Tarvisel");
  FinalizeApplication();
}

// Hooks on the application's window see its messages first, in the order they were put on; one
// that answers true keeps the message from the rest. Activating the application sends the window
// CM_ACTIVATE.
TEST(Application, MainWindowHooksSeeMessagesInOrderAndActivationSendsCmActivate) {
  std::vector<std::wstring> seen;
  int activations = 0;
  int owner1 = 0, owner2 = 0;
  Application->HookMainWindow(&owner1, [&](TMessage& m) {
    if (m.Msg == CM_ACTIVATE) ++activations;
    if (m.Msg != WM_USER + 7) return false;
    seen.push_back(L"first");
    m.Result = 42;
    return m.WParam == 1;
  });
  Application->HookMainWindow(&owner2, [&](TMessage& m) {
    if (m.Msg == WM_USER + 7) seen.push_back(L"second");
    return false;
  });
  EXPECT_EQ(SendMessageW(Application->Handle(), WM_USER + 7, 0, 0), 0) << "unhandled: the window's own answer";
  EXPECT_EQ(SendMessageW(Application->Handle(), WM_USER + 7, 1, 0), 42);
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"first", L"second", L"first"}));

  Application->UnhookMainWindow(&owner1);
  seen.clear();
  EXPECT_EQ(SendMessageW(Application->Handle(), WM_USER + 7, 1, 0), 0);
  EXPECT_EQ(seen, std::vector<std::wstring>{L"second"});

  SendMessageW(Application->Handle(), WM_ACTIVATEAPP, TRUE, 0);
  Application->HookMainWindow(&owner1, [&](TMessage& m) {
    if (m.Msg == CM_ACTIVATE) ++activations;
    return false;
  });
  EXPECT_TRUE(PumpUntil([&] { return activations == 1; }));
  SendMessageW(Application->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  Pump();
  EXPECT_EQ(activations, 1) << "deactivation sends no CM_ACTIVATE";
  Application->UnhookMainWindow(&owner1);
  Application->UnhookMainWindow(&owner2);
  EXPECT_TRUE(Application->MainFormOnTaskBar());
}

// With the main form off the taskbar the application's window holds the button: shown without
// size, owner of the main form, minimised for it (the system hides the forms it owns) and
// restored; put back on the taskbar, the main form owns the button again.
TEST(Application, OffTheTaskbarTheMainFormMinimisesWithTheApplicationWindow) {
  Application->SetMainFormOnTaskBar(false);
  TForm* main = nullptr;
  Application->CreateForm(main);
  main->SetBounds(60, 60, 200, 120);
  main->Show();
  const HWND app = Application->Handle();
  EXPECT_TRUE(IsWindowVisible(app));
  EXPECT_EQ(GetWindowLongPtrW(app, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  RECT r{};
  GetWindowRect(app, &r);
  EXPECT_EQ(r.right - r.left, 0);
  EXPECT_EQ(GetWindow(main->Handle(), GW_OWNER), app);
  EXPECT_EQ(GetWindowLongPtrW(main->Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);

  SendMessageW(main->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(app));
  EXPECT_FALSE(IsIconic(main->Handle())) << "the form itself is not minimised";
  EXPECT_FALSE(IsWindowVisible(main->Handle())) << "hidden with its owner";
  SendMessageW(app, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(app));
  EXPECT_TRUE(IsWindowVisible(main->Handle()));

  Application->SetMainFormOnTaskBar(true);
  EXPECT_FALSE(IsWindowVisible(app));
  EXPECT_EQ(GetWindow(main->Handle(), GW_OWNER), nullptr);
  EXPECT_NE(GetWindowLongPtrW(main->Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
  FinalizeApplication();
}

// The application holds the program's icon, each size from the executable's MAINICON picture of
// that size; its window and every form without an icon of its own answer WM_GETICON with it, a
// form's own icon stays its own, and a new icon of the application replaces it everywhere.
TEST(Application, HoldsTheProgramsIconThatFormsWithoutTheirOwnAnswerWith) {
  const int small = GetSystemMetrics(SM_CXSMICON), large = GetSystemMetrics(SM_CXICON);
  const OwnedIcon resourceSmall(
      static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, small, small, 0)));
  const OwnedIcon resourceLarge(
      static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, large, large, 0)));
  ASSERT_TRUE(resourceSmall && resourceLarge) << "the test program carries its icon";
  ASSERT_TRUE(Application->Icon() && Application->SmallIcon());
  EXPECT_EQ(IconPicture::Of(Application->SmallIcon(), small), IconPicture::Of(resourceSmall.get(), small));
  EXPECT_EQ(IconPicture::Of(Application->Icon(), large), IconPicture::Of(resourceLarge.get(), large));

  const auto answer = [](HWND w, WPARAM kind) { return reinterpret_cast<HICON>(SendMessageW(w, WM_GETICON, kind, 0)); };
  TForm* form = Create<TForm>(nullptr);
  TForm* own = Create<TForm>(nullptr);
  const OwnedIcon ownIcon(CopyIcon(LoadIconW(nullptr, IDI_WARNING)));
  SendMessageW(own->Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ownIcon.get()));
  for (HWND w : {Application->Handle(), form->Handle()}) {
    EXPECT_EQ(answer(w, ICON_BIG), Application->Icon());
    EXPECT_EQ(answer(w, ICON_SMALL), Application->SmallIcon());
    EXPECT_EQ(answer(w, ICON_SMALL2), Application->SmallIcon());
  }
  EXPECT_EQ(answer(own->Handle(), ICON_SMALL), ownIcon.get());
  EXPECT_EQ(answer(own->Handle(), ICON_SMALL2), ownIcon.get());
  EXPECT_EQ(answer(own->Handle(), ICON_BIG), Application->Icon()) << "it has no large icon of its own";

  const testsupport::SolidIcon other(RGB(0, 192, 0));
  Application->SetIcon(other.get());
  EXPECT_EQ(IconPicture::Of(Application->SmallIcon(), small), IconPicture::Of(other.get(), small));
  EXPECT_EQ(answer(Application->Handle(), ICON_SMALL2), Application->SmallIcon());
  EXPECT_EQ(answer(form->Handle(), ICON_SMALL2), Application->SmallIcon());
  Application->SetIcon(nullptr);
  EXPECT_EQ(answer(form->Handle(), ICON_SMALL2), nullptr);
  EXPECT_EQ(answer(Application->Handle(), ICON_SMALL2), nullptr);
  Free(own);
  Free(form);
  FinalizeApplication();
}

}  // namespace
