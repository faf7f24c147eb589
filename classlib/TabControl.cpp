// The tab control of the common controls: a row of tabs with captions from Tabs, over a body.
#include "classlib/ComCtrls.h"

#include <algorithm>

namespace classlib {

TTabControl::TTabControl(TComponent* AOwner) : TCustomTabControl(AOwner), FTabs(std::make_unique<TStringList>()) {
  FTabs->OnChange = [this](TObject*) { UploadTabs(TabIndex()); };
}

TTabControl::~TTabControl() { FTabs->OnChange = nullptr; }

void TTabControl::DeclareProperties(TClassDecl<TTabControl>& d) {
  d.Component<TCustomImageList>(L"Images", &TTabControl::Images, &TTabControl::SetImages);
  d.Bool(L"MultiLine", &TTabControl::MultiLine, &TTabControl::SetMultiLine, false);
  d.Enum(L"Style", &TTabControl::Style, &TTabControl::SetStyle, tsTabs);
  d.Bool(L"HotTrack", &TTabControl::HotTrack, &TTabControl::SetHotTrack, false);
  d.Enum(L"TabPosition", &TTabControl::TabPosition, &TTabControl::SetTabPosition, tpTop);
  d.Bool(L"TabStop", &TTabControl::TabStop, &TTabControl::SetTabStop, true);
  d.Bool(L"OwnerDraw", &TTabControl::OwnerDraw, &TTabControl::SetOwnerDraw, false);
  d.Integer(L"TabHeight", &TTabControl::TabHeight, &TTabControl::SetTabHeight, 0);
  d.Integer(L"TabWidth", &TTabControl::TabWidth, &TTabControl::SetTabWidth, 0);
  // The captions before the index that names one of them.
  d.StringList(
      L"Tabs",
      [](TTabControl* c) { return c->Tabs()->Lines(); },
      [](TTabControl* c, const std::vector<std::wstring>& tabs) {
        TStringList list;
        for (const std::wstring& s : tabs) list.Add(s);
        c->SetTabs(&list);
      });
  d.Integer(L"TabIndex", &TTabControl::TabIndex, &TTabControl::SetTabIndex, -1);
  d.Event(L"OnChange", &TTabControl::OnChange);
  d.Event(L"OnChanging", &TTabControl::OnChanging);
  d.Event(L"OnDrawTab", &TTabControl::OnDrawTab);
}

int TTabControl::TabIndex() const {
  if (FHandle) FTabIndex = static_cast<int>(SendMessageW(FHandle, TCM_GETCURSEL, 0, 0));
  return FTabIndex;
}

void TTabControl::SetTabIndex(int Value) {
  FTabIndex = Value >= 0 && Value < FTabs->Count() ? Value : -1;
  if (FHandle) SendMessageW(FHandle, TCM_SETCURSEL, static_cast<WPARAM>(FTabIndex), 0);
}

TRect TTabControl::TabRect(int Index) const {
  return Index < FTabs->Count() ? TCustomTabControl::TabRect(Index) : TRect{};
}

int TTabControl::RowCount() const {
  return FHandle ? std::max(1, static_cast<int>(SendMessageW(FHandle, TCM_GETROWCOUNT, 0, 0))) : 1;
}

void TTabControl::InitializeWindow() {
  if (Images()) SendMessageW(FHandle, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(Images()->Handle()));
  if (TabWidth() > 0 || TabHeight() > 0) SendMessageW(FHandle, TCM_SETITEMSIZE, 0, MAKELPARAM(TabWidth(), TabHeight()));
  // A new window selects nothing: the field holds the selection.
  UploadTabs(FTabIndex);
}

void TTabControl::SaveWindowState() { TabIndex(); }

void TTabControl::UploadTabs(int Selected) {
  // A selection past the last tab moves to the new last one.
  const int selected = std::min(Selected, FTabs->Count() - 1);
  FTabIndex = selected;
  if (!FHandle) return;
  SendMessageW(FHandle, TCM_DELETEALLITEMS, 0, 0);
  for (int i = 0; i < FTabs->Count(); ++i) {
    std::wstring caption = FTabs->Strings(i);
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = caption.data();
    item.iImage = i;
    SendMessageW(FHandle, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  SendMessageW(FHandle, TCM_SETCURSEL, static_cast<WPARAM>(selected), 0);
  Realign();
}

TCustomTabControl::TTabDrawer TTabControl::TabDrawer() {
  if (!OnDrawTab) return {};
  return [this](int Tab, const TRect& Rect, bool Active) { OnDrawTab(this, Tab, Rect, Active); };
}

void TTabControl::Dispatch(TMessage& M) {
  if (M.Msg == CN_NOTIFY && reinterpret_cast<NMHDR*>(M.LParam)->code == TCN_SELCHANGE) {
    TabIndex();
    Change();
    M.Result = 0;
    return;
  }
  TCustomTabControl::Dispatch(M);
}

}  // namespace classlib
