#pragma once
// Reads the pop-up menu that a call of the test opens, from a timer that ticks inside the menu's
// own loop, and ends the menu. A single reading at a fixed time could come before the menu (the
// caller may wait first, and a busy machine is slow to show it), and the menu would then stay open
// for good: the reader ticks for the whole span of the call instead, and a watchdog ends any menu
// once the deadline has passed and fails the test saying what it saw.
#include <windows.h>

#include <chrono>
#include <functional>
#include <map>
#include <source_location>
#include <string>
#include <utility>

#include "tests/support/ModalWatchdog.h"

namespace testsupport {

// The visible pop-up menu window of this thread, or null.
inline HWND VisibleMenuOfThisThread() {
  for (HWND w = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w != nullptr;
       w = FindWindowExW(nullptr, w, L"#32768", nullptr))
    if (IsWindowVisible(w) && GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId()) return w;
  return nullptr;
}

// The menu that the pop-up menu window WND shows.
inline HMENU MenuOfWindow(HWND wnd) {
  constexpr UINT kGetMenuHandle = 0x01E1;  // MN_GETHMENU
  return reinterpret_cast<HMENU>(SendMessageW(wnd, kGetMenuHandle, 0, 0));
}

// Lives exactly as long as the call that opens the menu. The first visible pop-up menu of the
// thread to have painted itself is handed to READ once, then ended, and ended again on every tick
// while the call runs. A call that opens no menu simply returns: Read() tells whether one was read.
class OpenMenuReader {
 public:
  static constexpr std::chrono::milliseconds kDeadline{10000};

  explicit OpenMenuReader(std::function<void(HWND)> read, std::chrono::milliseconds deadline = kDeadline,
                          std::source_location armedAt = std::source_location::current())
      : read_(std::move(read)),
        watchdog_([this] { return Seen(); }, [] { EndMenu(); }, deadline, armedAt) {
    timer_ = SetTimer(nullptr, 0, kTickMs, &Tick);
    if (timer_ == 0)
      ADD_FAILURE_AT(armedAt.file_name(), static_cast<int>(armedAt.line()))
          << "the menu reader could not be set (error " << GetLastError() << ")";
    else
      readers_[timer_] = this;
  }
  ~OpenMenuReader() {
    if (timer_ == 0) return;
    KillTimer(nullptr, timer_);
    readers_.erase(timer_);
  }
  OpenMenuReader(const OpenMenuReader&) = delete;
  OpenMenuReader& operator=(const OpenMenuReader&) = delete;

  bool Read() const { return read_once_; }

 private:
  static constexpr UINT kTickMs = 20;

  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    if (const auto found = readers_.find(id); found != readers_.end()) found->second->Look();
  }

  void Look() {
    if (!read_once_) {
      const HWND menu = VisibleMenuOfThisThread();
      if (menu == nullptr || Unpainted(menu)) return;
      read_once_ = true;
      read_(menu);
    }
    EndMenu();
  }

  // Its pixels and some of its state are there only once it has painted.
  static bool Unpainted(HWND menu) { return GetUpdateRect(menu, nullptr, FALSE) != FALSE; }

  // What the deadline finds, for its failure.
  std::string Seen() const {
    if (read_once_) return "the pop-up menu was still open after it was read and ended";
    if (const HWND menu = VisibleMenuOfThisThread(); menu != nullptr)
      return Unpainted(menu) ? "a pop-up menu showed but had not painted itself" : "a pop-up menu showed but was not read";
    return "no pop-up menu of this thread had shown";
  }

  static inline std::map<UINT_PTR, OpenMenuReader*> readers_;
  std::function<void(HWND)> read_;
  bool read_once_ = false;
  ModalWatchdog watchdog_;
  UINT_PTR timer_ = 0;
};

}  // namespace testsupport
