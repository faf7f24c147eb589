// The messages the skinned bitmap button treats its own way over the stages of sPushButton, its
// hover and the unskinned owner-drawn look.
#include "skin/controls/sBitBtn.h"

#include "classlib/ScopeExit.h"
#include "skin/controls/sControlPaint.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"

namespace skin {

using classlib::TMessage;

bool TsBitBtn::SkinCommand(TMessage& M) {
  // A new skin of any manager ends the running fade.
  if (CommandOf(M.WParam) == ACMD_NEWSKIN) StopFade();
  return TacPushButton::SkinCommand(M);
}

bool TsBitBtn::SkinnedMessage(TMessage& M) {
  const bool shown = Visible() || Designing();
  switch (M.Msg) {
    case WM_SETTEXT: {
      if (!shown) return false;
      // The native button would paint its own caption meanwhile; the new one shows afterwards.
      StopFade();
      {
        const detail::TRedrawOff off(this);
        classlib::TBitBtn::WndProc(M);
      }
      FCommonData->Invalidate();
      return true;
    }
    case WM_UPDATEUISTATE:
      if (!shown) return false;
      M.Result = 0;
      return true;
    case classlib::CM_TEXTCHANGED:
      if (!shown) return false;
      if (!Destroying()) FCommonData->Invalidate();
      return true;
    case classlib::CN_DRAWITEM:
      // Skinned, the face comes from the cache with the window's paint. The library's plain face,
      // which the system asks for on its own state changes outside any paint, would cover it until
      // the next paint, so nothing is drawn here.
      M.Result = 1;
      return true;
    default: return TacPushButton::SkinnedMessage(M);
  }
}

void TsBitBtn::AfterInherited(TMessage M) {
  if (M.Msg != classlib::CM_VISIBLECHANGED) {
    TacPushButton::AfterInherited(M);
    return;
  }
  if (!Visible()) return;
  FCommonData->BGChanged = true;
  FCommonData->SetUpdating(false);
  RepaintNow();
}

void TsBitBtn::Dispatch(TMessage& M) {
  if (M.Msg == classlib::CN_DRAWITEM && !FCommonData->Skinned()) {
    if (auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(M.LParam)) StdDrawItem(*item);
    M.Result = 1;
    return;
  }
  // The library's bitmap button repaints itself for a hot look of its own when the pointer comes or
  // goes. This one never draws that look: skinned it has painted its change of state already, and
  // plain its face reads FMouseAbove, which the shared hover handling has set and repainted for. So
  // the message goes past that repaint, and one change is painted once.
  if (M.Msg == classlib::CM_MOUSEENTER || M.Msg == classlib::CM_MOUSELEAVE) {
    classlib::TButton::Dispatch(M);
    return;
  }
  classlib::TBitBtn::Dispatch(M);
}

void TsBitBtn::StdDrawItem(const DRAWITEMSTRUCT& Item) {
  const bool pressed = (Item.itemState & ODS_SELECTED) != 0;
  const bool focused = (Item.itemState & ODS_FOCUS) != 0;
  const bool disabled = (Item.itemState & ODS_DISABLED) != 0;
  const HDC dc = Item.hDC;
  const int saved = SaveDC(dc);
  const classlib::TScopeExit restore([&]() noexcept { RestoreDC(dc, saved); });
  CalcLayout();
  const TRect client{Item.rcItem.left, Item.rcItem.top, Item.rcItem.right, Item.rcItem.bottom};
  const int themed = disabled ? 4 : pressed ? 3 : FCommonData->FMouseAbove ? 2 : (IsFocused || focused) ? 5 : 1;
  TRect content;
  // The frame of the push button's own unskinned face, without its split strip.
  if (detail::DrawThemedButton(FHandle, dc, client, themed, content)) {
    if (IsFocused && focused) {
      const RECT f{content.Left, content.Top, content.Right, content.Bottom};
      DrawFocusRect(dc, &f);
    }
  } else {
    detail::DrawClassicButtonFace(dc, client, pressed, focused, disabled, IsFocused);
  }
  classlib::TCanvas canvas;
  canvas.SetHandle(dc);
  const classlib::TScopeExit release([&]() noexcept { canvas.SetHandle(nullptr); });
  DrawCaption(&canvas);
  DrawBtnGlyph(this, &canvas);
}

void RegisterBitBtnClasses() { classlib::RegisterClass<TsBitBtn, classlib::TBitBtn>(L"TsBitBtn"); }

}  // namespace skin
