// Dragging a control with the mouse: the drag holds the mouse through a hidden window of its own,
// asks the control under the pointer whether it takes what is dragged, and drops it there.
#include <windows.h>

#include <cstdlib>

#include "classlib/ControlWindows.h"
#include "classlib/Controls.h"
#include "classlib/GuardCallback.h"

namespace classlib {

// The drag's way to the dragged control's protected notifications.
struct TDragAccess {
  static void EndDrag(TControl* Control, TObject* Target, int X, int Y) { Control->DoEndDrag(Target, X, Y); }
};

namespace {

// The thread's one drag.
struct TDragSession {
  TControl* Control = nullptr;  // the dragged control
  TObject* Source = nullptr;    // what the controls under the pointer are told is dragged
  bool Started = false;         // the pointer has gone past the threshold
  TPoint Origin;                // where a drag waiting for its threshold began (screen)
  int Threshold = 0;
  TControl* Target = nullptr;   // the control under the pointer
  TPoint TargetPos;             // the pointer in the target's client area
  bool Accepted = false;        // the target takes the source
  HWND Window = nullptr;        // holds the mouse capture
};

TDragSession g_drag;

// The control under a screen point: the deepest window of ours, or its windowless child there.
TControl* ControlAtScreen(TPoint P) {
  TWinControl* win = nullptr;
  for (HWND w = WindowFromPoint(POINT{P.X, P.Y}); w != nullptr && win == nullptr; w = GetParent(w))
    win = FindControl(w);
  if (win == nullptr) return nullptr;
  if (TControl* inner = win->ControlAtPos(win->ScreenToClient(P), false)) return inner;
  return win;
}

void DragTo(TPoint P) {
  if (!g_drag.Started) {
    if (std::abs(P.X - g_drag.Origin.X) < g_drag.Threshold && std::abs(P.Y - g_drag.Origin.Y) < g_drag.Threshold)
      return;
    g_drag.Started = true;
  }
  TControl* target = ControlAtScreen(P);
  TDragState state = dsDragMove;
  if (target != g_drag.Target) {
    if (TControl* left = g_drag.Target) {
      g_drag.Target = nullptr;
      bool ignored = false;
      left->DragOver(g_drag.Source, g_drag.TargetPos.X, g_drag.TargetPos.Y, dsDragLeave, ignored);
    }
    g_drag.Target = target;
    state = dsDragEnter;
  }
  bool accepted = false;
  if (target != nullptr) {
    g_drag.TargetPos = target->ScreenToClient(P);
    target->DragOver(g_drag.Source, g_drag.TargetPos.X, g_drag.TargetPos.Y, state, accepted);
  }
  g_drag.Accepted = target != nullptr && g_drag.Target == target && accepted;
  SetCursor(LoadCursorW(nullptr, g_drag.Accepted ? IDC_ARROW : IDC_NO));
}

// Ends the thread's drag session and lets the mouse go; what it held, for the events to come.
TDragSession CloseSession() {
  const TDragSession s = g_drag;
  g_drag = TDragSession{};
  if (GetCapture() == s.Window) ReleaseCapture();
  DestroyWindow(s.Window);
  return s;
}

// Ends the drag: the capture goes first, so that the events run with the mouse free.
void FinishDrag(bool Drop) {
  if (g_drag.Control == nullptr) return;
  const TDragSession s = CloseSession();
  TControl* dropTarget = Drop && s.Started && s.Accepted ? s.Target : nullptr;
  if (s.Target != nullptr && dropTarget == nullptr) {
    bool ignored = false;
    s.Target->DragOver(s.Source, s.TargetPos.X, s.TargetPos.Y, dsDragLeave, ignored);
  }
  if (dropTarget != nullptr) dropTarget->DragDrop(s.Source, s.TargetPos.X, s.TargetPos.Y);
  TDragAccess::EndDrag(s.Control, dropTarget, s.TargetPos.X, s.TargetPos.Y);
}

TPoint ScreenPointOf(HWND Wnd, LPARAM LParam) {
  POINT p{static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))};
  ClientToScreen(Wnd, &p);
  return {p.x, p.y};
}

LRESULT CALLBACK DragWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  return GuardMessage(
      Wnd, Msg,
      [&]() -> LRESULT {
        const bool ours = g_drag.Window == Wnd;
        switch (Msg) {
          case WM_MOUSEMOVE:
            if (ours) DragTo(ScreenPointOf(Wnd, LParam));
            return 0;
          case WM_LBUTTONUP:
          case WM_RBUTTONUP:
          case WM_MBUTTONUP:
            if (ours) {
              DragTo(ScreenPointOf(Wnd, LParam));
              FinishDrag(true);
            }
            return 0;
          case WM_CANCELMODE:
          case WM_CAPTURECHANGED:
            // Another window took the mouse: nothing is dropped.
            if (ours) FinishDrag(false);
            return 0;
          default: return DefWindowProcW(Wnd, Msg, WParam, LParam);
        }
      },
      0);
}

HWND CreateDragWindow() {
  static const wchar_t* const kClass = L"TarviselDragCapture";
  WNDCLASSW wc{};
  wc.lpfnWndProc = &DragWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kClass;
  WNDCLASSW existing{};
  if (!GetClassInfoW(wc.hInstance, kClass, &existing)) RegisterClassW(&wc);
  // At the screen's origin, so that its client coordinates are the screen's.
  return CreateWindowExW(WS_EX_TOOLWINDOW, kClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
}

}  // namespace

namespace detail {

void ForgetDragControl(TControl* Control) {
  if (g_drag.Target == Control) {
    g_drag.Target = nullptr;
    g_drag.Accepted = false;
  }
  if (g_drag.Control != Control) return;
  // The dragged control is gone: the drag ends without a word to anyone.
  CloseSession();
}

}  // namespace detail

void TControl::BeginDrag(bool Immediate, int Threshold) {
  if (g_drag.Control != nullptr) return;
  if (MouseCapture()) SetMouseCapture(false);
  TObject* dragObject = nullptr;
  DoStartDrag(dragObject);
  const HWND window = CreateDragWindow();
  if (window == nullptr) return;
  POINT p{};
  GetCursorPos(&p);
  g_drag.Control = this;
  g_drag.Source = dragObject != nullptr ? dragObject : this;
  g_drag.Origin = TPoint{p.x, p.y};
  g_drag.Threshold = Threshold < 0 ? GetSystemMetrics(SM_CXDRAG) : Threshold;
  g_drag.Window = window;
  SetCapture(window);
  if (Immediate) {
    g_drag.Started = true;
    DragTo(g_drag.Origin);
  }
}

void TControl::EndDrag(bool Drop) {
  if (g_drag.Control == this) FinishDrag(Drop);
}

bool TControl::Dragging() const { return g_drag.Control == this; }

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  Accept = false;
  if (!OnDragOver) return;
  Accept = true;
  OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, int X, int Y) {
  if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::DoStartDrag(TObject*& DragObject) {
  if (OnStartDrag) OnStartDrag(this, DragObject);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y) {
  if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

}  // namespace classlib
