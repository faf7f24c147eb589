#pragma once
// The hint of a user title button: a small topmost window in the system's tooltip colours that
// shows the button's text beside the pointer and never takes the focus. Win32 only.
#include <windows.h>

#include <string>

#include "skin/core/sConstTypes.h"

namespace skin {

class TacTitleHint {
 public:
  // Shown at once with its top-left at At (screen), moved left and up as far as needed to lie
  // inside WorkArea. Short texts fade in when the system fades its tooltips.
  TacTitleHint(const std::wstring& Text, TPoint At, const TRect& WorkArea);
  ~TacTitleHint();
  TacTitleHint(const TacTitleHint&) = delete;
  TacTitleHint& operator=(const TacTitleHint&) = delete;
  HWND Handle() const { return wnd_; }
  const std::wstring& Text() const { return text_; }

 private:
  static LRESULT CALLBACK Proc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
  std::wstring text_;
  HWND wnd_ = nullptr;
  HFONT font_ = nullptr;
};

// Where a hint of Size goes for the pointer point At: inside WorkArea, moved left and up as
// far as needed (never left of or above it).
TRect PlaceHint(TPoint At, TSize Size, const TRect& WorkArea);

}  // namespace skin
