#pragma once
// A control answering the skin's question whether it is busy rendering as the test says, and one
// counting the paints that reach a window, whoever handles them.
#include <windows.h>

#include <map>

#include "classlib/Controls.h"
#include "skin/core/sMessages.h"

namespace skin::test {

struct BusyParent {
  explicit BusyParent(classlib::TControl* c) : control(c), saved(c->WindowProc) {
    c->WindowProc = classlib::TWndMethod(this, &BusyParent::Proc);
  }
  ~BusyParent() { control->WindowProc = saved; }
  BusyParent(const BusyParent&) = delete;
  BusyParent& operator=(const BusyParent&) = delete;
  void Proc(classlib::TMessage& m) {
    if (m.Msg == SM_ALPHACMD && CommandOf(m.WParam) == ACMD_ISBUSY) {
      m.Result = busy ? 1 : 0;
      return;
    }
    saved(m);
  }
  classlib::TControl* control;
  classlib::TWndMethod saved;
  bool busy = false;
};

// Put over the window's procedure, so that it sees WM_PAINT before any handler takes it.
struct PaintCounter {
  explicit PaintCounter(HWND w) : wnd(w) {
    Counters()[w] = this;
    prev = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  ~PaintCounter() {
    SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prev));
    Counters().erase(wnd);
  }
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;
  static std::map<HWND, PaintCounter*>& Counters() {
    static std::map<HWND, PaintCounter*> all;
    return all;
  }
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    PaintCounter* c = Counters().at(w);
    if (msg == WM_PAINT) ++c->paints;
    return CallWindowProcW(c->prev, w, msg, wp, lp);
  }
  HWND wnd;
  WNDPROC prev = nullptr;
  int paints = 0;
};

}  // namespace skin::test
