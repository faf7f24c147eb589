// Exceptions where the system calls in: a window's paint, a timer, a hook on a window and on the
// application's window. Each failure is shown once through the application object, the system
// gets a harmless answer, and the window or timer goes on working.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/GuardCallback.h"
#include "classlib/WindowHook.h"
#include "tests/support/ExceptionReports.h"
#include "vcl_fixture.h"

using namespace classlib;
using namespace vcltest;

namespace {

constexpr UINT kProbe = WM_APP + 11;

using Reports = testsupport::ExceptionReports;

TEST(GuardCallback, AnswersTheWorksResultOrTheFallbackOnceTheFailureIsHandedOn) {
  Reports reports;
  EXPECT_EQ(GuardCallback([] { return 7; }, -1), 7);
  EXPECT_EQ(GuardCallback([]() -> int { throw EInvalidOperation(L"one"); }, -1), -1);
  EXPECT_EQ(GuardCallback([]() -> LRESULT { throw std::runtime_error("two"); }, LRESULT{3}), 3);
  bool ran = false;
  GuardCallback([&] {
    ran = true;
    throw EInvalidOperation(L"three");
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(reports.texts, (std::vector<std::wstring>{L"one", L"two", L"three"}));
}

// Where a paint fails: inside the painting, once the window's paint has begun, or in the window
// procedure before it begins (the window still invalid).
enum class FailAt { Nowhere, InPaint, BeforePaintBegins };

// A control whose paint throws where it is told to, and counts the paints it is asked for.
class TFailingControl : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  std::wstring ClassName() const override { return L"TFailingControl"; }
  FailAt fail = FailAt::Nowhere;
  int paints = 0;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(0x00FF00);
    Canvas()->FillRect(TRect{0, 0, Width(), Height()});
    if (fail == FailAt::InPaint) throw EInvalidOperation(L"paint failed");
  }
  void WndProc(TMessage& Message) override {
    if (Message.Msg == kProbe) {
      Message.Result = 42;
      return;
    }
    if (Message.Msg == WM_PAINT) {
      ++paints;
      if (fail == FailAt::BeforePaintBegins) throw EInvalidOperation(L"paint failed");
    }
    TCustomControl::WndProc(Message);
  }
};

struct GuardedWindows : ::testing::Test {
  void SetUp() override {
    form = Create<TForm>(Application);
    form->SetBounds(40, 40, 300, 200);
    control = Create<TFailingControl>(form);
    control->SetParent(form);
    control->SetBounds(10, 10, 120, 80);
    form->Show();
    Pump();
  }
  void TearDown() override { Free(form); }
  bool HasUpdate() const {
    RECT r{};
    return GetUpdateRect(control->Handle(), &r, FALSE) != FALSE;
  }
  TForm* form = nullptr;
  TFailingControl* control = nullptr;
};

// A paint that throws must not come back at once: the system repeats WM_PAINT while the window
// stays invalid, and each repeat would show another box.
TEST_F(GuardedWindows, APaintThatThrowsIsShownOnceAndTheWindowPaintsAgainLater) {
  for (const FailAt at : {FailAt::InPaint, FailAt::BeforePaintBegins}) {
    SCOPED_TRACE(at == FailAt::InPaint ? "in the paint" : "before the paint begins");
    Reports reports;
    control->fail = at;
    control->paints = 0;
    InvalidateRect(control->Handle(), nullptr, FALSE);
    UpdateWindow(control->Handle());
    for (int i = 0; i < 5; ++i) {
      Pump();
      Sleep(10);
    }
    EXPECT_EQ(control->paints, 1);
    EXPECT_EQ(reports.texts, std::vector<std::wstring>{L"paint failed"});
    EXPECT_FALSE(HasUpdate());

    EXPECT_EQ(SendMessageW(control->Handle(), kProbe, 0, 0), 42) << "the window no longer answers";
    control->fail = FailAt::Nowhere;
    InvalidateRect(control->Handle(), nullptr, FALSE);
    UpdateWindow(control->Handle());
    EXPECT_EQ(control->paints, 2);
    EXPECT_EQ(reports.texts.size(), 1u);
    HDC dc = GetDC(control->Handle());
    EXPECT_EQ(GetPixel(dc, 60, 40), RGB(0, 0xFF, 0)) << "the second paint did not reach the screen";
    ReleaseDC(control->Handle(), dc);
  }
}

TEST_F(GuardedWindows, AHookThatThrowsAnswersZeroAndTheWindowGoesOn) {
  Reports reports;
  bool fail = true;
  TWindowHook hook(control->Handle(), [&](HWND, UINT msg, WPARAM w, LPARAM l, const TWindowHook::TNext& next) {
    if (msg == kProbe && fail) throw std::runtime_error("hook failed");
    return next(msg, w, l);
  });
  EXPECT_EQ(SendMessageW(control->Handle(), kProbe, 0, 0), 0);
  EXPECT_EQ(reports.texts, std::vector<std::wstring>{L"hook failed"});
  fail = false;
  EXPECT_EQ(SendMessageW(control->Handle(), kProbe, 0, 0), 42);
  EXPECT_EQ(reports.texts.size(), 1u);
}

TEST(GuardedApplication, AMainWindowHookThatThrowsIsShownAndLaterMessagesAreHandled) {
  Reports reports;
  int seen = 0;
  const int owner = 0;
  Application->HookMainWindow(&owner, [&](TMessage& m) {
    if (m.Msg != kProbe) return false;
    if (++seen == 1) throw EInvalidOperation(L"main hook failed");
    m.Result = 5;
    return true;
  });
  EXPECT_EQ(SendMessageW(Application->Handle(), kProbe, 0, 0), 0);
  EXPECT_EQ(SendMessageW(Application->Handle(), kProbe, 0, 0), 5);
  Application->UnhookMainWindow(&owner);
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(reports.texts, std::vector<std::wstring>{L"main hook failed"});
}

TEST(GuardedTimer, ATimerWhoseHandlerThrowsKeepsTicking) {
  Reports reports;
  TTimer timer(nullptr);
  timer.SetInterval(10);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    if (++ticks == 1) throw EInvalidOperation(L"tick failed");
  };
  EXPECT_TRUE(PumpUntil([&] { return ticks >= 3; }));
  timer.SetEnabled(false);
  EXPECT_EQ(reports.texts, std::vector<std::wstring>{L"tick failed"});
}

}  // namespace
