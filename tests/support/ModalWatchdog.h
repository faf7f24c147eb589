#pragma once
// A bound on a modal loop that a test ends with one posted message or one timer. Were that single
// event lost, or taken before the loop was there to see it, nothing else would end the loop and
// the test program would wait for the test runner's limit. Armed for the span of the modal call,
// the watchdog ends the loop once its deadline has passed and fails the test, saying what was
// still open.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>

#include "classlib/Forms.h"

namespace testsupport {

namespace detail {

inline BOOL CALLBACK EndStandardDialog(HWND wnd, LPARAM) {
  wchar_t cls[16]{};
  GetClassNameW(wnd, cls, 16);
  if (std::wstring_view(cls) == L"#32770") EndDialog(wnd, IDCANCEL);
  return TRUE;
}

}  // namespace detail

// Ends every modal loop of this thread that the tests enter: an open menu, the standard dialogs
// (message boxes, file dialogs; shown or not yet shown) and the class library's modal forms.
inline void EndModalLoops() {
  EndMenu();
  EnumThreadWindows(GetCurrentThreadId(), &detail::EndStandardDialog, 0);
  if (classlib::TScreen* screen = classlib::TScreen::Existing())
    for (int i = 0; i < screen->FormCount(); ++i)
      if (classlib::TCustomForm* form = screen->Forms(i); form->FormState().Contains(classlib::fsModal))
        form->SetModalResult(classlib::mrAbort);
}

// Lives exactly as long as the modal call it guards. At the deadline it fails the test at the line
// that armed it with WHAT (what the test finds then, "the dialog was still open"; given as a function
// where what is found then is only known then) and calls END, which must make the loop return; END
// runs again every second, for an end can be missed like the event it stands in for. A loop still
// running ten seconds on is beyond ending: the program stops rather than hang.
class ModalWatchdog {
 public:
  static constexpr std::chrono::milliseconds kDeadline{20000};

  explicit ModalWatchdog(std::string what, std::function<void()> end = EndModalLoops,
                         std::chrono::milliseconds deadline = kDeadline,
                         std::source_location armedAt = std::source_location::current())
      : ModalWatchdog([what = std::move(what)] { return what; }, std::move(end), deadline, armedAt) {}
  explicit ModalWatchdog(std::function<std::string()> what, std::function<void()> end = EndModalLoops,
                         std::chrono::milliseconds deadline = kDeadline,
                         std::source_location armedAt = std::source_location::current())
      : what_(std::move(what)), end_(std::move(end)), deadline_(deadline), armedAt_(armedAt) {
    Arm(static_cast<UINT>(deadline_.count()));
  }
  ~ModalWatchdog() { Disarm(); }
  ModalWatchdog(const ModalWatchdog&) = delete;
  ModalWatchdog& operator=(const ModalWatchdog&) = delete;

  bool Fired() const { return ends_ > 0; }

 private:
  static constexpr UINT kRetryMs = 1000;
  static constexpr int kEnds = 10;

  void Arm(UINT ms) {
    timer_ = SetTimer(nullptr, 0, ms, &Tick);
    if (timer_ == 0)
      ADD_FAILURE() << "the watchdog could not be armed (error " << GetLastError() << ")";
    else
      armed_[timer_] = this;
  }
  void Disarm() {
    if (timer_ == 0) return;
    KillTimer(nullptr, timer_);
    armed_.erase(timer_);
    timer_ = 0;
  }

  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    if (const auto found = armed_.find(id); found != armed_.end()) found->second->Fire();
  }

  void Fire() {
    if (ends_ == kEnds) {
      std::fprintf(stderr, "%s(%u): after %lld s %s, and the watchdog could not end it: the program stops\n",
                   armedAt_.file_name(), static_cast<unsigned>(armedAt_.line()),
                   static_cast<long long>(deadline_.count() / 1000 + kEnds * kRetryMs / 1000), what_().c_str());
      std::fflush(nullptr);
      TerminateProcess(GetCurrentProcess(), 3);
    }
    if (ends_++ == 0) {
      ADD_FAILURE_AT(armedAt_.file_name(), static_cast<int>(armedAt_.line()))
          << "after " << deadline_.count() / 1000 << " s " << what_() << "; the watchdog ended it";
      Disarm();
      Arm(kRetryMs);
    }
    end_();
  }

  static inline std::map<UINT_PTR, ModalWatchdog*> armed_;
  std::function<std::string()> what_;
  std::function<void()> end_;
  std::chrono::milliseconds deadline_;
  std::source_location armedAt_;
  UINT_PTR timer_ = 0;
  int ends_ = 0;
};

}  // namespace testsupport
