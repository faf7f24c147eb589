#pragma once
// A window that, while the object lives, tells a child asking for its background to build on that
// it has no picture yet (btNotReady), as a parent that has not painted does. Win32 only.
#include <windows.h>

#include <map>

#include "skin/core/sConstTypes.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinPaintWin32.h"

namespace skin::test {

class ParentWithoutPicture {
 public:
  explicit ParentWithoutPicture(HWND Wnd) : wnd_(Wnd) {
    Holders()[Wnd] = this;
    prev_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  ~ParentWithoutPicture() {
    SetWindowLongPtrW(wnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prev_));
    Holders().erase(wnd_);
  }
  ParentWithoutPicture(const ParentWithoutPicture&) = delete;
  ParentWithoutPicture& operator=(const ParentWithoutPicture&) = delete;

  int asked = 0;  // the questions answered "not ready"

 private:
  static std::map<HWND, ParentWithoutPicture*>& Holders() {
    static std::map<HWND, ParentWithoutPicture*> all;
    return all;
  }
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    ParentWithoutPicture* p = Holders().at(w);
    if (msg == SM_ALPHACMD && CommandOf(wp) == ACMD_GETBGINFO && lp != 0 &&
        !reinterpret_cast<TacBGInfo*>(lp)->PleaseDraw) {
      reinterpret_cast<TacBGInfo*>(lp)->BgType = TacBGType::btNotReady;
      ++p->asked;
      return 0;
    }
    return CallWindowProcW(p->prev_, w, msg, wp, lp);
  }

  HWND wnd_;
  WNDPROC prev_ = nullptr;
};

}  // namespace skin::test
