// The tree view of the common controls and its custom drawing of the whole control.
#include "classlib/ComCtrls.h"

#include "classlib/CanvasOnDC.h"
#include "classlib/Messages.h"

namespace classlib {

TTreeView::TTreeView(TComponent* AOwner) : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {
  ControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks};
  FWidth = 121;
  FHeight = 97;
  FTabStop = true;
}

void TTreeView::DeclareProperties(TClassDecl<TTreeView>& d) {
  d.Bool(L"TabStop", &TTreeView::TabStop, &TTreeView::SetTabStop, true);
  d.Event(L"OnAdvancedCustomDraw", &TTreeView::OnAdvancedCustomDraw);
}

void TTreeView::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, WC_TREEVIEWW);
  Params.Style |= TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT;
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

LRESULT TTreeView::CustomDraw(NMTVCUSTOMDRAW& Draw) {
  const DWORD stage = Draw.nmcd.dwDrawStage;
  if (!OnAdvancedCustomDraw || (stage != CDDS_PREPAINT && stage != CDDS_POSTPAINT)) return CDRF_DODEFAULT;
  bool defaultDraw = true;
  // The event paints on the notification's DC with the tree's font.
  const TCanvasOnDC lent(FCanvas.get(), Draw.nmcd.hdc, Font());
  const RECT& r = Draw.nmcd.rc;
  OnAdvancedCustomDraw(this, TRect{r.left, r.top, r.right, r.bottom}, stage == CDDS_PREPAINT ? cdPrePaint : cdPostPaint,
                       defaultDraw);
  if (!defaultDraw) return CDRF_SKIPDEFAULT;
  // Asked for, the after-painting stage comes once the control has drawn itself.
  return stage == CDDS_PREPAINT ? CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT;
}

void TTreeView::Dispatch(TMessage& M) {
  if (M.Msg == CN_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(M.LParam);
    if (header->code == NM_CUSTOMDRAW && header->hwndFrom == FHandle) {
      M.Result = CustomDraw(*reinterpret_cast<NMTVCUSTOMDRAW*>(M.LParam));
      return;
    }
  }
  TWinControl::Dispatch(M);
}

}  // namespace classlib
