#include "classlib/Thread.h"

#include "classlib/Exception.h"
#include "classlib/Forms.h"

namespace classlib {

TThread::TThread(bool CreateSuspended) : FDone(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  if (!CreateSuspended) Start();
}

TThread::~TThread() {
  if (FStarted && !FFinished) {
    Terminate();
    WaitFor();
  }
  if (FThread.joinable()) FThread.join();
  if (FDone) CloseHandle(FDone);
}

void TThread::Start() {
  if (FStarted) throw EInvalidOperation(L"Thread already started");
  // The application object (and the window that carries cross-thread calls) must belong to the
  // starting, main thread, not be made on first use by the worker.
  Application->Handle();
  FStarted = true;
  FThread = std::thread([this] { Run(); });
}

int SystemThreadPriority(TThreadPriority Priority) {
  switch (Priority) {
    case tpIdle: return THREAD_PRIORITY_IDLE;
    case tpLowest: return THREAD_PRIORITY_LOWEST;
    case tpLower: return THREAD_PRIORITY_BELOW_NORMAL;
    case tpHigher: return THREAD_PRIORITY_ABOVE_NORMAL;
    case tpHighest: return THREAD_PRIORITY_HIGHEST;
    case tpTimeCritical: return THREAD_PRIORITY_TIME_CRITICAL;
    case tpNormal: break;
  }
  return THREAD_PRIORITY_NORMAL;
}

TThreadPriority TThread::Priority() const {
  const std::lock_guard<std::mutex> lock(FPriorityLock);
  return FPriority;
}

void TThread::SetPriority(TThreadPriority Value) {
  const std::lock_guard<std::mutex> lock(FPriorityLock);
  FPriority = Value;
  // Before the worker runs it takes the value itself as it starts.
  const DWORD id = FThreadID;
  if (id == 0 || FFinished) return;
  if (HANDLE thread = OpenThread(THREAD_SET_INFORMATION, FALSE, id)) {
    SetThreadPriority(thread, SystemThreadPriority(Value));
    CloseHandle(thread);
  }
}

void TThread::Run() {
  {
    const std::lock_guard<std::mutex> lock(FPriorityLock);
    FThreadID = GetCurrentThreadId();
    if (FPriority != tpNormal) SetThreadPriority(GetCurrentThread(), SystemThreadPriority(FPriority));
  }
  try {
    Execute();
  } catch (...) {
    FFatalException = std::current_exception();
  }
  FFinished = true;
  const bool freeing = FreeOnTerminate;
  try {
    Application->Synchronize([this] {
      if (FFatalException) {
        try {
          std::rethrow_exception(FFatalException);
        } catch (...) {
          Application->HandleException(this);
        }
      }
      if (OnTerminate) OnTerminate(this);
    });
  } catch (...) {
    // OnTerminate failed on the main thread; the application object has shown it already.
  }
  SetEvent(FDone);
  if (freeing) {
    // The thread object goes on the main thread, once this function has left it.
    std::thread self = std::move(FThread);
    self.detach();
    Application->Synchronize([this] { delete this; });
  }
}

int TThread::WaitFor() {
  if (!FStarted) return FReturnValue;
  TApplication* app = Application;
  while (true) {
    // A call the thread queued before this wait began may wait for us: it runs first. Its posted
    // message may have been seen by the queue already, which no longer wakes the wait; the short
    // time-out catches such a call.
    if (app) app->CheckSynchronize();
    DWORD r = MsgWaitForMultipleObjects(1, &FDone, FALSE, 10, QS_SENDMESSAGE | QS_POSTMESSAGE);
    if (r == WAIT_OBJECT_0) break;
    MSG msg;
    // Sent messages are delivered by PeekMessage; posted cross-thread calls run above.
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  }
  if (FThread.joinable()) FThread.join();
  return FReturnValue;
}

void TThread::Synchronize(const std::function<void()>& Work) { Application->Synchronize(Work); }

}  // namespace classlib
