#include "skin/forms/acTitleHint.h"

#include <algorithm>

#include "classlib/Forms.h"

namespace skin {

namespace {

constexpr wchar_t kClassName[] = L"TacTitleHint";
// The widest a hint grows before its text wraps.
constexpr int kMaxWidth = 800;
constexpr int kMargin = 3;
// Longer texts appear without fading, at once.
constexpr std::size_t kFadeLimit = 100;
constexpr DWORD kFadeMs = 200;

ATOM RegisterHintClass() {
  static const ATOM atom = [] {
    WNDCLASSEXW wc{sizeof wc};
    wc.style = CS_SAVEBITS | CS_DROPSHADOW;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_INFOBK);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc);
  }();
  return atom;
}

HFONT NewStatusFont() {
  NONCLIENTMETRICSW m{sizeof m};
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0)) return nullptr;
  return CreateFontIndirectW(&m.lfStatusFont);
}

bool SystemFadesTooltips() {
  BOOL animate = FALSE, fade = FALSE;
  return SystemParametersInfoW(SPI_GETTOOLTIPANIMATION, 0, &animate, 0) && animate &&
         SystemParametersInfoW(SPI_GETTOOLTIPFADE, 0, &fade, 0) && fade;
}

}  // namespace

TRect PlaceHint(TPoint At, TSize Size, const TRect& WorkArea) {
  const int left = std::max(WorkArea.Left, std::min(At.X, WorkArea.Right - Size.cx));
  const int top = std::max(WorkArea.Top, std::min(At.Y, WorkArea.Bottom - Size.cy));
  return {left, top, left + Size.cx, top + Size.cy};
}

TacTitleHint::TacTitleHint(const std::wstring& Text, TPoint At, const TRect& WorkArea) : text_(Text) {
  if (RegisterHintClass() == 0) return;
  font_ = NewStatusFont();
  // The text's size in the hint's font, wrapped at the widest a hint grows.
  RECT r{0, 0, kMaxWidth, 0};
  if (HDC dc = GetDC(nullptr)) {
    const HGDIOBJ old = font_ != nullptr ? SelectObject(dc, font_) : nullptr;
    DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    if (old != nullptr) SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
  }
  const TSize size{r.right + 2 * kMargin + 2, r.bottom + 2 * kMargin + 2 + 4};
  const TRect place = PlaceHint(At, size, WorkArea);
  HWND owner = classlib::TApplication::Existing() != nullptr ? classlib::Application->Handle() : nullptr;
  wnd_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, text_.c_str(),
                         WS_POPUP | WS_BORDER, place.Left, place.Top, size.cx, size.cy, owner, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
  if (wnd_ == nullptr) return;
  SetWindowLongPtrW(wnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(wnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc));
  if (text_.size() < kFadeLimit && SystemFadesTooltips()) AnimateWindow(wnd_, kFadeMs, AW_BLEND);
  ShowWindow(wnd_, SW_SHOWNOACTIVATE);
  InvalidateRect(wnd_, nullptr, TRUE);
}

TacTitleHint::~TacTitleHint() {
  if (wnd_ != nullptr) {
    SetWindowLongPtrW(wnd_, GWLP_USERDATA, 0);
    DestroyWindow(wnd_);
  }
  if (font_ != nullptr) DeleteObject(font_);
}

LRESULT CALLBACK TacTitleHint::Proc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* self = reinterpret_cast<TacTitleHint*>(GetWindowLongPtrW(Wnd, GWLP_USERDATA));
  switch (Msg) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Wnd, &ps);
      if (self != nullptr) {
        RECT r{};
        GetClientRect(Wnd, &r);
        InflateRect(&r, -kMargin, -kMargin);
        const HGDIOBJ old = self->font_ != nullptr ? SelectObject(dc, self->font_) : nullptr;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
        DrawTextW(dc, self->text_.c_str(), static_cast<int>(self->text_.size()), &r, DT_WORDBREAK | DT_NOPREFIX);
        if (old != nullptr) SelectObject(dc, old);
      }
      EndPaint(Wnd, &ps);
      return 0;
    }
    default: return DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
}

}  // namespace skin
