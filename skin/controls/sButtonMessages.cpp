// The messages the skinned push button treats its own way over the stages of sPushButton, its
// hover, the split button's menu and the unskinned owner-drawn look.
#include "skin/controls/sButton.h"

#include <commctrl.h>

#include "classlib/ActnList.h"
#include "classlib/Menus.h"
#include "classlib/ScopeExit.h"
#include "skin/controls/Sthirdparty.h"
#include "skin/controls/sControlPaint.h"
#include "skin/core/acGlow.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/sGraphUtilsWin32.h"

namespace skin {

using classlib::TMessage;

bool TsButton::InSplitStrip(int X, int Y) const {
  return X >= Width() - kSplitStripWidth && X < Width() && Y >= 0 && Y < Height();
}

void TsButton::PressSplitStrip() {
  DroppedDown = true;
  FCommonData->BGChanged = true;
  RepaintNow();
  const TPoint below = ClientToScreen({0, Height()});
  const std::shared_ptr<bool> alive = alive_;
  // The menu belongs to the button's form while it is up.
  DropDownMenu()->SetPopupComponent(this);
  // The strip is taken up also when the menu's OnPopup or the chosen item's handler raises.
  const auto closed = [&] {
    DroppedDown = false;
    FCommonData->Invalidate();
  };
  try {
    DropDownMenu()->Popup(below.X, below.Y);
  } catch (...) {
    if (*alive) closed();
    throw;
  }
  // The chosen item's handler has run: it may have freed the button.
  if (!*alive) return;
  closed();
}

void TsButton::WndProc(TMessage& M) {
  const bool press = M.Msg == WM_LBUTTONDOWN || M.Msg == WM_LBUTTONDBLCLK || M.Msg == WM_RBUTTONDOWN ||
                     M.Msg == WM_RBUTTONDBLCLK || M.Msg == WM_MBUTTONDOWN || M.Msg == WM_MBUTTONDBLCLK;
  if (press && FStyle == bsSplitButton && DropDownMenu() != nullptr && Enabled() && !Designing() &&
      InSplitStrip(M.XPos(), M.YPos())) {
    PressSplitStrip();
    M.Result = 0;
    return;
  }
  TacPushButton::WndProc(M);
}

bool TsButton::SkinnedMessage(TMessage& M) {
  const bool shown = Visible() || Designing();
  switch (M.Msg) {
    case WM_SIZE:
      RegionChanged = true;
      ClearGlows(false);
      return false;
    case WM_UPDATEUISTATE:
      if (!shown) return false;
      M.Result = 1;
      return true;
    case classlib::CM_TEXTCHANGED:
      if (!Destroying()) FCommonData->Invalidate();
      return true;
    case BCM_SETNOTE:
      // A new command-link note changes the look.
      FCommonData->Invalidate();
      return false;
    case classlib::CN_DRAWITEM:
      M.WParam = 0;
      M.LParam = 0;
      M.Result = 1;
      return true;
    default: return TacPushButton::SkinnedMessage(M);
  }
}

void TsButton::AfterInherited(TMessage M) {
  switch (M.Msg) {
    case classlib::CM_VISIBLECHANGED:
      FCommonData->BGChanged = true;
      FCommonData->SetUpdating(false);
      if (Visible() || Designing()) RepaintNow();
      return;
    case classlib::CM_ACTIONUPDATE:
      if (classlib::TCustomAction* action = Action()) SetEnabled(action->Enabled());
      return;
    default: TacPushButton::AfterInherited(M); return;
  }
}

void TsButton::Dispatch(TMessage& M) {
  switch (M.Msg) {
    case classlib::CN_MEASUREITEM:
      if (auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(M.LParam)) {
        item->itemWidth = static_cast<UINT>(Width());
        item->itemHeight = static_cast<UINT>(Height());
      }
      return;
    case classlib::CN_DRAWITEM:
      if (FCommonData->Skinned()) {
        DefaultHandler(M);
      } else if (auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(M.LParam)) {
        StdDrawItem(*item);
        M.Result = 1;
      }
      return;
    default: classlib::TButton::Dispatch(M); return;
  }
}

void RegisterButtonClasses() { classlib::RegisterClass<TsButton, classlib::TButton>(L"TsButton"); }

void TsButton::StdDrawItem(const DRAWITEMSTRUCT& Item) {
  const bool pressed = (Item.itemState & ODS_SELECTED) != 0;
  const bool focused = (Item.itemState & ODS_FOCUS) != 0;
  const HDC dc = Item.hDC;
  const int saved = SaveDC(dc);
  const classlib::TScopeExit restore([&]() noexcept { RestoreDC(dc, saved); });
  const TRect client{Item.rcItem.left, Item.rcItem.top, Item.rcItem.right, Item.rcItem.bottom};
  const bool disabled = (Item.itemState & ODS_DISABLED) != 0;
  const int themed = disabled ? 4 : pressed ? 3 : FCommonData->FMouseAbove ? 2 : (IsFocused || focused) ? 5 : 1;
  TRect content;
  if (detail::DrawThemedButton(FHandle, dc, client, themed, content)) {
    if (IsFocused && focused) {
      RECT f{content.Left, content.Top, content.Right, content.Bottom};
      if (FStyle == bsSplitButton) f.right -= 14;
      DrawFocusRect(dc, &f);
    }
  } else {
    // The split button's focus rectangle keeps out of its arrow part as in the themed look: on the
    // whole face it would cross the separator line drawn below and box the arrow in.
    detail::DrawClassicButtonFace(dc, client, pressed, focused, disabled, IsFocused, FStyle == bsSplitButton ? 14 : 0);
  }
  classlib::TCanvas canvas;
  canvas.SetHandle(dc);
  const classlib::TScopeExit release([&]() noexcept { canvas.SetHandle(nullptr); });
  DrawCaption(&canvas);
  if (GlyphExist()) DrawBtnGlyph(this, &canvas);
  if (FStyle == bsSplitButton) {
    HPEN line = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
    const HGDIOBJ old = SelectObject(dc, line);
    MoveToEx(dc, Width() - 15, 4, nullptr);
    LineTo(dc, Width() - 15, Height() - 4);
    SelectObject(dc, old);
    DeleteObject(line);
    DrawColorArrow(dc, classlib::ColorToRGB(Font()->Color()), TRect{Width() - 16, 0, Width(), Height()}, 8);
  }
}

}  // namespace skin
