#pragma once
// Puts the mouse pointer somewhere and waits until the system says it is there. Under Wine the X
// server moves the pointer later than Windows would, more so on a busy machine; a test that reads
// the cursor right after SetCursorPos could see the old place.
#include <windows.h>

namespace testsupport {

// False when the pointer did not arrive and stay within about three seconds. Under Wine the X
// server's news of an earlier place can come in after the first report and put the pointer back
// for a moment, more so on a busy machine: the pointer counts as there once the system has
// reported it there `steady` times in a row, 10 ms apart.
inline bool MoveCursor(int x, int y, int steady = 3) {
  SetCursorPos(x, y);
  int settled = 0;
  for (int i = 0; i < 300 && settled < steady; ++i) {
    // Looking at the queue lets Wine take in the X server's news; nothing is dispatched, so the
    // windows under the pointer see no mouse messages while the test waits.
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    Sleep(10);
    POINT now{};
    GetCursorPos(&now);
    settled = now.x == x && now.y == y ? settled + 1 : 0;
    if (settled == 0 && i % 20 == 19) SetCursorPos(x, y);
  }
  return settled == steady;
}

// Puts the pointer at (x, y) and handles this thread's messages until the system has reported it
// there three times in a row (asking again now and then), so that the windows under it have seen it
// arrive. False when it did not settle within about two seconds.
inline bool MoveCursorAndSettle(int x, int y) {
  SetCursorPos(x, y);
  int settled = 0;
  for (int i = 0; i < 200 && settled < 3; ++i) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(10);
    POINT now{};
    GetCursorPos(&now);
    settled = now.x == x && now.y == y ? settled + 1 : 0;
    if (settled == 0 && i % 20 == 19) SetCursorPos(x, y);
  }
  return settled == 3;
}

// A user's pointer event through the system's input queue at a screen point: the move to it, with
// FLAGS (button down or up) on top.
inline void SendMouseInput(POINT at, DWORD flags) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = (at.x * 65535 + w / 2) / (w - 1);
  input.mi.dy = (at.y * 65535 + h / 2) / (h - 1);
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof(INPUT));
}

// A user's pointer event as SendMouseInput sends it, then this thread's messages handled until Done
// holds: false when it did not within five seconds.
template <class DoneFn>
bool InputUntil(POINT at, DWORD flags, DoneFn done) {
  SendMouseInput(at, flags);
  for (const ULONGLONG deadline = GetTickCount64() + 5000;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    if (GetTickCount64() >= deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

// MoveCursor under the name the tests that watch for a single arrival use: nothing is dispatched,
// so the windows under the pointer see it arrive once, when the test next lets its messages run.
inline bool MoveCursorQuietly(int x, int y, int steady = 3) { return MoveCursor(x, y, steady); }

}  // namespace testsupport
