// The threaded timer: ticks run on the GUI thread, none while disabled, and stopping ends the
// worker whether it is paused or waiting for the GUI thread to run its tick. Waits are bounded:
// a worker that does not end fails the test instead of hanging it.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "classlib/FormLoader.h"
#include "classlib/FormReader.h"
#include "classlib/Forms.h"
#include "skin/core/acThdTimer.h"
#include "skin/core/sCommonData.h"

namespace skin {
namespace {

using namespace std::chrono_literals;

// Calls a worker thread has handed to the GUI thread: messages of the application's range posted to
// its window.
bool IsWorkerCall(const MSG& msg) {
  return msg.hwnd == classlib::Application->Handle() && msg.message >= WM_APP && msg.message <= 0xBFFF;
}

// Runs this thread's messages for `span` or until `done`; returns how many were calls from a worker.
int PumpFor(
    std::chrono::milliseconds span, const std::function<bool()>& done = [] { return false; }) {
  int calls = 0;
  const auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end && !done()) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      calls += IsWorkerCall(msg);
      DispatchMessageW(&msg);
    }
    Sleep(1);
  }
  return calls;
}

// Waits, running nothing, until a worker's call waits in this thread's queue.
bool WorkerCallWaits(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    MSG msg;
    const HWND app = classlib::Application->Handle();
    if (PeekMessageW(&msg, app, WM_APP, 0xBFFF, PM_NOREMOVE | PM_NOYIELD)) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    Sleep(1);
  }
}

// Runs Action on this thread; when it has not returned within Limit the test process fails.
void Bounded(std::chrono::seconds limit, const std::function<void()>& action, const char* what) {
  std::atomic<bool> finished{false};
  std::thread watchdog([&] {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!finished && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
    if (!finished) {
      std::fprintf(stderr, "%s did not end within %lld s\n", what, static_cast<long long>(limit.count()));
      std::fflush(stderr);
      std::_Exit(3);
    }
  });
  action();
  finished = true;
  watchdog.join();
}

struct Counter {
  std::atomic<int> ticks{0};
  std::atomic<bool> offMainThread{false};
  DWORD main = GetCurrentThreadId();
  classlib::TNotifyEvent Handler() {
    return [this](classlib::TObject*) {
      if (GetCurrentThreadId() != main) offMainThread = true;
      ++ticks;
    };
  }
};

TEST(ThreadedTimer, TicksOnTheGuiThreadAndNotWhileDisabled) {
  classlib::Application->Handle();
  Counter counter;
  TacThreadedTimer timer(nullptr);
  EXPECT_TRUE(timer.HasWorker());
  timer.SetInterval(5);
  timer.SetOnTimer(counter.Handler());
  PumpFor(10s, [&] { return counter.ticks >= 3; });
  ASSERT_GE(counter.ticks, 3) << "no ticks within 10 s";
  EXPECT_FALSE(counter.offMainThread);
  timer.SetEnabled(false);
  PumpFor(50ms);
  const int paused = counter.ticks;
  PumpFor(200ms);
  EXPECT_EQ(counter.ticks, paused);
  timer.SetEnabled(true);
  PumpFor(10s, [&] { return counter.ticks > paused; });
  EXPECT_GT(counter.ticks, paused);
}

TEST(ThreadedTimer, WithoutHandlerOrIntervalTheWorkerWaits) {
  classlib::Application->Handle();
  PumpFor(100ms);  // a tick an earlier timer posted before it ended
  struct Handled : TacThreadedTimer {
    using TacThreadedTimer::TacThreadedTimer;
    std::atomic<int> handled{0};
    void TimeHandler() override { ++handled; }
  };
  // The owned form (disabled, ticks go to TimeHandler) enabled with an interval of 0.
  Handled owned(nullptr, true);
  EXPECT_FALSE(owned.Enabled());
  owned.SetInterval(0);
  owned.SetEnabled(true);
  // An enabled timer with an interval and no handler.
  Counter counter;
  TacThreadedTimer bare(nullptr);
  bare.SetInterval(5);
  ASSERT_TRUE(bare.Enabled());
  EXPECT_EQ(PumpFor(300ms), 0) << "a worker called the GUI thread";
  EXPECT_EQ(owned.handled, 0);

  // Either starts ticking once it has what it lacked.
  owned.SetInterval(5);
  bare.SetOnTimer(counter.Handler());
  PumpFor(10s, [&] { return owned.handled >= 2 && counter.ticks >= 2; });
  EXPECT_GE(owned.handled, 2);
  EXPECT_GE(counter.ticks, 2);
}

TEST(ThreadedTimer, KillWhilePausedEnds) {
  TacThreadedTimer timer(nullptr);
  timer.SetEnabled(false);
  Bounded(
      20s, [&] { timer.KillTimer(); }, "KillTimer of a paused worker");
  EXPECT_FALSE(timer.HasWorker());
  timer.Reset();
  EXPECT_TRUE(timer.HasWorker());
}

TEST(ThreadedTimer, DestructionWhileATickWaitsForTheGuiThreadEndsWithoutTicking) {
  classlib::Application->Handle();
  PumpFor(100ms);  // ticks earlier timers posted before they ended, which would pass for this one's
  Counter counter;
  auto* timer = new TacThreadedTimer(nullptr);
  timer->SetInterval(1);
  timer->SetOnTimer(counter.Handler());
  // The worker has posted its tick and waits for this thread, which runs nothing until the end.
  ASSERT_TRUE(WorkerCallWaits(10s)) << "the worker posted no tick";
  Bounded(
      20s, [&] { classlib::Free(timer); }, "destroying a timer with a pending tick");
  EXPECT_EQ(counter.ticks, 0);
}

// The worker's priority as the system reports it; waits (bounded) for the worker to run.
int WorkerPriority(const TacThreadedTimer& timer) {
  PumpFor(5s, [&] { return timer.WorkerThreadID() != 0; });
  const DWORD id = timer.WorkerThreadID();
  if (id == 0) return -100;
  HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, id);
  if (thread == nullptr) return -101;
  const int priority = GetThreadPriority(thread);
  CloseHandle(thread);
  return priority;
}

TEST(ThreadedTimer, TheWorkerRunsAtTheTimersThreadPriority) {
  classlib::Application->Handle();
  TacThreadedTimer timer(nullptr);
  EXPECT_EQ(timer.ThreadPriority(), classlib::tpNormal);
  EXPECT_EQ(WorkerPriority(timer), THREAD_PRIORITY_NORMAL);
  timer.SetThreadPriority(classlib::tpLowest);
  EXPECT_EQ(WorkerPriority(timer), THREAD_PRIORITY_LOWEST) << "the running worker";
  timer.Reset();
  EXPECT_EQ(WorkerPriority(timer), THREAD_PRIORITY_LOWEST) << "a fresh worker";
  timer.SetThreadPriority(classlib::tpHigher);
  EXPECT_EQ(WorkerPriority(timer), THREAD_PRIORITY_ABOVE_NORMAL);
  Bounded(
      10s, [&] { timer.KillTimer(); }, "KillTimer");
}

// A window description makes the timer and sets what it publishes; a handler it binds makes the
// worker tick as a handler set in code does.
TEST(ThreadedTimer, ADescriptionMakesOneAndSetsWhatItPublishes) {
  classlib::Application->Handle();
  RegisterSkinDataClasses();
  struct Case {
    const char* properties;
    bool enabled;
    unsigned interval;
    classlib::TThreadPriority priority;
    bool handler, ticks;
  };
  const Case cases[] = {
      {"", true, 1000, classlib::tpNormal, false, false},
      {"    Interval = 5\n    ThreadPriority = tpHigher\n    OnTimer = Tick\n", true, 5, classlib::tpHigher, true,
       true},
      {"    Enabled = False\n    Interval = 5\n    OnTimer = Tick\n", false, 5, classlib::tpNormal, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.properties);
    std::unique_ptr<classlib::TForm> form(classlib::Create<classlib::TForm>(nullptr));
    Counter counter;
    classlib::TFormBindings bindings(form.get());
    bindings.Handler(L"Tick", counter.Handler());
    classlib::ApplyDescription(
        form.get(),
        classlib::forms::ReadForm(std::string("object Root: TForm\n  object Timer1: TacThreadedTimer\n") +
                                  c.properties + "  end\nend\n"),
        bindings);
    auto* timer = dynamic_cast<TacThreadedTimer*>(form->FindComponent(L"Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Enabled(), c.enabled);
    EXPECT_EQ(timer->Interval(), c.interval);
    EXPECT_EQ(timer->ThreadPriority(), c.priority);
    EXPECT_EQ(static_cast<bool>(timer->OnTimer()), c.handler);
    if (c.ticks) {
      PumpFor(10s, [&] { return counter.ticks > 0; });
      EXPECT_GT(counter.ticks, 0) << "no tick within 10 s";
    }
    Bounded(
        10s, [&] { form.reset(); }, "freeing the form");
  }
}

}  // namespace
}  // namespace skin
