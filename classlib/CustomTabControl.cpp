// The tab row of the common controls that the page control and the tab control are built on.
#include "classlib/ComCtrls.h"

#include "classlib/ScopeExit.h"

namespace classlib {

TCustomTabControl::TCustomTabControl(TComponent* AOwner)
    : TWinControl(AOwner), FImageLink(std::make_unique<TChangeLink>()), FCanvas(std::make_unique<TCanvas>()) {
  FImageLink->OnChange = [this](TObject*) { ImagesChanged(FImageList ? FImageList->Handle() : nullptr); };
  ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks};
  FWidth = 289;
  FHeight = 193;
  FTabStop = true;
}

TCustomTabControl::~TCustomTabControl() {
  if (FImageList) FImageList->UnRegisterChanges(FImageLink.get());
}

void TCustomTabControl::SetMultiLine(bool Value) {
  if (FMultiLine == Value) return;
  FMultiLine = Value;
  RecreateWnd();
}

void TCustomTabControl::SetStyle(TTabStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  RecreateWnd();
}

void TCustomTabControl::SetHotTrack(bool Value) {
  if (FHotTrack == Value) return;
  FHotTrack = Value;
  RecreateWnd();
}

void TCustomTabControl::SetTabPosition(TTabPosition Value) {
  if (FTabPosition == Value) return;
  FTabPosition = Value;
  RecreateWnd();
}

void TCustomTabControl::SetOwnerDraw(bool Value) {
  if (FOwnerDraw == Value) return;
  FOwnerDraw = Value;
  RecreateWnd();
}

void TCustomTabControl::SetTabHeight(int Value) {
  if (Value < 0 || FTabHeight == Value) return;
  FTabHeight = Value;
  ApplyTabSize();
}

void TCustomTabControl::SetTabWidth(int Value) {
  if (Value < 0 || FTabWidth == Value) return;
  const bool styleChanges = (FTabWidth == 0) != (Value == 0);
  FTabWidth = Value;
  if (styleChanges)
    RecreateWnd();
  else
    ApplyTabSize();
}

void TCustomTabControl::ApplyTabSize() {
  if (!FHandle) return;
  SendMessageW(FHandle, TCM_SETITEMSIZE, 0, MAKELPARAM(FTabWidth, FTabHeight));
  Realign();
}

void TCustomTabControl::SetImages(TCustomImageList* Value) {
  if (FImageList == Value) return;
  if (FImageList) FImageList->UnRegisterChanges(FImageLink.get());
  FImageList = Value;
  if (Value) {
    Value->RegisterChanges(FImageLink.get());
    Value->FreeNotification(this);
  }
  ImagesChanged(Value ? Value->Handle() : nullptr);
}

void TCustomTabControl::ImagesChanged(HIMAGELIST List) {
  if (FHandle) SendMessageW(FHandle, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(List));
}

void TCustomTabControl::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && static_cast<TComponent*>(FImageList) == AComponent) {
    FImageList = nullptr;
    ImagesChanged(nullptr);
  }
}

TRect TCustomTabControl::DisplayRect() const {
  if (!FHandle) return DisplayRectWithoutWindow();
  RECT r{};
  GetClientRect(FHandle, &r);
  SendMessageW(FHandle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return {r.left, r.top, r.right, r.bottom};
}

TRect TCustomTabControl::AdjustClientRect() const { return DisplayRect(); }

TRect TCustomTabControl::TabRect(int TabIndex) const {
  RECT r{};
  if (!FHandle || TabIndex < 0 ||
      !SendMessageW(FHandle, TCM_GETITEMRECT, static_cast<WPARAM>(TabIndex), reinterpret_cast<LPARAM>(&r)))
    return {};
  return {r.left, r.top, r.right, r.bottom};
}

int TCustomTabControl::IndexOfTabAt(int X, int Y) const {
  if (!FHandle) return -1;
  TCHITTESTINFO hit{};
  hit.pt = POINT{X, Y};
  return static_cast<int>(SendMessageW(FHandle, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

void TCustomTabControl::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, WC_TABCONTROLW);
  Params.Style |= WS_CLIPCHILDREN | TCS_FOCUSONBUTTONDOWN;
  if (FMultiLine) Params.Style |= TCS_MULTILINE;
  if (FStyle == tsButtons) Params.Style |= TCS_BUTTONS;
  if (FStyle == tsFlatButtons) Params.Style |= TCS_BUTTONS | TCS_FLATBUTTONS;
  if (FHotTrack) Params.Style |= TCS_HOTTRACK;
  if (FOwnerDraw) Params.Style |= TCS_OWNERDRAWFIXED;
  if (FTabWidth > 0) Params.Style |= TCS_FIXEDWIDTH;
  switch (FTabPosition) {
    case tpTop: break;
    case tpBottom: Params.Style |= TCS_BOTTOM; break;
    case tpLeft: Params.Style |= TCS_VERTICAL | TCS_MULTILINE; break;
    case tpRight: Params.Style |= TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE; break;
  }
}

bool TCustomTabControl::CanChange() {
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TCustomTabControl::Change() {
  Changed();
  if (!ComponentState().Contains(csLoading) && OnChange) OnChange(this);
}

void TCustomTabControl::Dispatch(TMessage& M) {
  switch (M.Msg) {
    case CN_DRAWITEM: {
      const auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(M.LParam);
      const int tab = static_cast<int>(dis->itemID);
      if (tab >= 0) {
        if (const TTabDrawer draw = TabDrawer()) {
          const int saved = SaveDC(dis->hDC);
          FCanvas->SetHandle(dis->hDC);
          FCanvas->SetFont(Font());
          FCanvas->SetBrush(Brush());
          TScopeExit restore([&] {
            FCanvas->SetHandle(nullptr);
            RestoreDC(dis->hDC, saved);
          });
          draw(tab, TRect{dis->rcItem.left, dis->rcItem.top, dis->rcItem.right, dis->rcItem.bottom},
               (dis->itemState & ODS_SELECTED) != 0);
        }
      }
      M.Result = TRUE;
      return;
    }
    case CN_NOTIFY:
      if (reinterpret_cast<NMHDR*>(M.LParam)->code == TCN_SELCHANGING) {
        M.Result = CanChange() ? FALSE : TRUE;
        return;
      }
      break;
    default: break;
  }
  TWinControl::Dispatch(M);
}

}  // namespace classlib
