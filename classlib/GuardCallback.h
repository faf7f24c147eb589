#pragma once
// Where the system calls into our code (window procedures, hooks, timer procedures, enumeration
// callbacks, work that another thread hands to the main one), no C++ exception may go on into
// the system's frames: unwinding through them ends the process. The entry runs its work inside
// GuardCallback, which catches what the work throws, hands it to the application object (which
// shows it and lets the message loop go on) and answers the system a harmless result.
//   LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
//     return GuardMessage(w, m, [&] { return Handle(w, m, wp, lp); }, 0);
//   }
#include <windows.h>

#include <type_traits>
#include <utility>

namespace classlib {

class TObject;

// Hands the exception being caught to Application->HandleException; never throws, not even when
// showing it fails.
void HandleCallbackException(TObject* Sender) noexcept;

// Fn's result, or Fallback once Fn has thrown and the exception has been handed on.
template <class Fn, class R = std::invoke_result_t<Fn&>, std::enable_if_t<!std::is_void_v<R>, int> = 0>
R GuardCallback(Fn&& Work, std::type_identity_t<R> Fallback, TObject* Sender = nullptr) noexcept {
  try {
    return Work();
  } catch (...) {
    HandleCallbackException(Sender);
    return Fallback;
  }
}

template <class Fn, std::enable_if_t<std::is_void_v<std::invoke_result_t<Fn&>>, int> = 0>
void GuardCallback(Fn&& Work, TObject* Sender = nullptr) noexcept {
  try {
    Work();
  } catch (...) {
    HandleCallbackException(Sender);
  }
}

// One message of a window procedure. A paint that failed leaves the window valid before the
// failure is shown: the system would otherwise send the same paint again at once, for ever, each
// one failing and showing its box over the last.
template <class Fn, class R = std::invoke_result_t<Fn&>>
R GuardMessage(HWND Wnd, UINT Msg, Fn&& Work, std::type_identity_t<R> Fallback, TObject* Sender = nullptr) noexcept {
  try {
    return Work();
  } catch (...) {
    if (Msg == WM_PAINT && Wnd != nullptr) ValidateRect(Wnd, nullptr);
    HandleCallbackException(Sender);
    return Fallback;
  }
}

}  // namespace classlib
