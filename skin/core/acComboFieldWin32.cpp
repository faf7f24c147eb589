#include "skin/core/acComboField.h"

namespace skin {
namespace {

// The window's rectangle in Parent's client coordinates.
RECT RectInParent(HWND Window, HWND Parent) {
  RECT r{};
  GetWindowRect(Window, &r);
  MapWindowPoints(nullptr, Parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int ClientWidth(HWND Window) {
  RECT r{};
  GetClientRect(Window, &r);
  return r.right - r.left;
}

bool SystemButton(HWND Box, RECT& Button) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(Box, &info)) return false;
  Button = info.rcButton;
  return true;
}

}  // namespace

void MirrorComboFieldPlacement(HWND Box, HWND Field, WINDOWPOS& Pos) {
  if ((Pos.flags & SWP_NOMOVE) != 0) return;
  int width = Pos.cx;
  if ((Pos.flags & SWP_NOSIZE) != 0) {
    const RECT now = RectInParent(Field, Box);
    width = now.right - now.left;
  }
  const int boxWidth = ClientWidth(Box);
  if (2 * Pos.x + width < boxWidth) Pos.x = boxWidth - Pos.x - width;
}

void PlaceComboField(HWND Box, HWND Field, bool RightOfButton) {
  if (Box == nullptr || Field == nullptr || !IsWindow(Field)) return;
  RECT button{};
  if (!SystemButton(Box, button)) return;
  const int boxWidth = ClientWidth(Box);
  const RECT now = RectInParent(Field, Box);
  const bool fieldOnTheRight = now.left + now.right > boxWidth;
  const bool systemButtonOnTheRight = button.left + button.right > boxWidth;
  const bool move = RightOfButton ? !fieldOnTheRight : fieldOnTheRight && systemButtonOnTheRight;
  if (move)
    SetWindowPos(Field, nullptr, boxWidth - now.right, now.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

bool AimAtSystemComboButton(HWND Box, const RECT& SkinnedButton, LPARAM& Point) {
  const POINT at{static_cast<short>(LOWORD(Point)), static_cast<short>(HIWORD(Point))};
  if (!PtInRect(&SkinnedButton, at)) return false;
  RECT button{};
  if (!SystemButton(Box, button) || IsRectEmpty(&button) || PtInRect(&button, at)) return false;
  Point = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
  return true;
}

}  // namespace skin
