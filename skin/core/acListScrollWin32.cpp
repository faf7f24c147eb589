#include "skin/core/acListScrollWin32.h"

#include <commctrl.h>

#include <algorithm>

namespace skin {

void ScrollListColumns(HWND H, std::int64_t Columns) {
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(H, SB_HORZ, &si)) return;
  // No more steps than there are columns that way: a thumb dragged far off costs nothing more.
  const std::int64_t last = std::int64_t(si.nMax) - std::max<std::int64_t>(std::int64_t(si.nPage) - 1, 0);
  const std::int64_t room = Columns < 0 ? std::int64_t(si.nPos) - si.nMin : last - si.nPos;
  const std::int64_t steps =
      std::clamp<std::int64_t>(Columns < 0 ? -Columns : Columns, 0, std::max<std::int64_t>(room, 0));
  const WPARAM step = WPARAM(Columns < 0 ? -1 : 1);
  const bool many = steps > 1;
  if (many) SendMessageW(H, WM_SETREDRAW, FALSE, 0);
  for (std::int64_t i = 0; i < steps; ++i)
    if (!SendMessageW(H, LVM_SCROLL, step, 0)) break;
  if (many) {
    SendMessageW(H, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(H, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
}

}  // namespace skin
