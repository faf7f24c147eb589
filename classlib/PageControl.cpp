// The page control of the common controls and its tab sheets.
#include "classlib/ComCtrls.h"

#include <algorithm>

#include "classlib/Forms.h"
#include "classlib/GdiObject.h"
#include "classlib/ScopeExit.h"
#include "classlib/StdCtrls.h"

namespace classlib {

// ---- TTabSheet ----

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FVisible = false;
  FColor = clBtnFace;
  FBrush.SetColor(FColor);
}

TTabSheet::~TTabSheet() {
  if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::DeclareProperties(TClassDecl<TTabSheet>& d) {
  d.Bool(L"Visible", &TTabSheet::Visible, &TTabSheet::SetVisible, false);
  d.Bool(L"TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible, true);
  d.Integer(L"ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex, -1);
  d.Integer(L"BorderWidth", &TTabSheet::BorderWidth, &TTabSheet::SetBorderWidth, 0);
  d.Integer(L"PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).NoDefault();
  d.Color(L"Color", &TTabSheet::Color, &TTabSheet::SetColor, clBtnFace);
  d.Event(L"OnShow", &TTabSheet::OnShow);
  d.Event(L"OnHide", &TTabSheet::OnHide);
}

void TTabSheet::SetPageControl(TPageControl* Value) {
  if (FPageControl == Value) return;
  if (FPageControl) FPageControl->RemovePage(this);
  SetParent(Value);
  if (Value) Value->InsertPage(this);
}

void TTabSheet::SetParentComponent(TComponent* Value) {
  if (auto* pc = dynamic_cast<TPageControl*>(Value))
    SetPageControl(pc);
  else
    TWinControl::SetParentComponent(Value);
}

TComponent* TTabSheet::GetParentComponent() const {
  return FPageControl ? static_cast<TComponent*>(FPageControl) : TWinControl::GetParentComponent();
}

int TTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  auto& pages = FPageControl->FPages;
  auto it = std::find(pages.begin(), pages.end(), this);
  return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

void TTabSheet::SetPageIndex(int Value) {
  if (!FPageControl) return;
  auto& pages = FPageControl->FPages;
  int current = PageIndex();
  if (current < 0) return;
  Value = std::clamp(Value, 0, static_cast<int>(pages.size()) - 1);
  if (Value == current) return;
  pages.erase(pages.begin() + current);
  pages.insert(pages.begin() + Value, this);
  FPageControl->UpdateTabs();
}

void TTabSheet::SetTabVisible(bool Value) {
  if (FTabVisible == Value) return;
  FTabVisible = Value;
  if (!FPageControl) return;
  if (!Value && FPageControl->FActivePage == this) {
    // The page whose tab goes away gives way to its next (else previous) neighbour with a tab.
    TTabSheet* next = nullptr;
    auto& pages = FPageControl->FPages;
    int index = PageIndex();
    for (int i = index + 1; i < static_cast<int>(pages.size()) && !next; ++i)
      if (pages[static_cast<std::size_t>(i)]->FTabVisible) next = pages[static_cast<std::size_t>(i)];
    for (int i = index - 1; i >= 0 && !next; --i)
      if (pages[static_cast<std::size_t>(i)]->FTabVisible) next = pages[static_cast<std::size_t>(i)];
    FPageControl->SetActivePage(next);
  }
  FPageControl->UpdateTabs();
}

int TTabSheet::TabIndex() const {
  if (!FPageControl || !FTabVisible) return -1;
  int index = 0;
  for (TTabSheet* page : FPageControl->FPages) {
    if (page == this) return index;
    if (page->FTabVisible) ++index;
  }
  return -1;
}

void TTabSheet::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  if (FPageControl) FPageControl->UpdateTabs();
}

void TTabSheet::SetBorderWidth(int Value) { SetRingWidth(FBorderWidth, Value); }

void TTabSheet::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Style |= WS_CLIPCHILDREN;
  if (FPageControl) {
    TRect r = FPageControl->DisplayRect();
    Params.X = r.Left;
    Params.Y = r.Top;
    Params.Width = r.Right - r.Left;
    Params.Height = r.Bottom - r.Top;
  }
}

void TTabSheet::Dispatch(TMessage& M) {
  switch (M.Msg) {
    case WM_NCCALCSIZE: {
      DefaultHandler(M);
      InsetByRing(*reinterpret_cast<RECT*>(M.LParam), FBorderWidth);
      return;
    }
    case WM_NCPAINT: {
      DefaultHandler(M);
      if (FBorderWidth <= 0 || !FHandle) return;
      const HDC dc = GetWindowDC(FHandle);
      if (dc == nullptr) return;
      const TScopeExit release([&]() noexcept { ReleaseDC(FHandle, dc); });
      // The ring only: the client area is the sheet's own to paint.
      ExcludeClipRect(dc, FBorderWidth, FBorderWidth, Width() - FBorderWidth, Height() - FBorderWidth);
      const GdiObject<HBRUSH> brush(CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(FColor))));
      RECT all{0, 0, Width(), Height()};
      FillRect(dc, &all, brush.get());
      M.Result = 0;
      return;
    }
    case CM_TEXTCHANGED:
      if (FPageControl) FPageControl->UpdateTabs();
      break;
    case CM_SHOWINGCHANGED:
      TWinControl::Dispatch(M);
      if (FShowing) {
        if (OnShow) OnShow(this);
      } else if (OnHide) {
        OnHide(this);
      }
      return;
    default: break;
  }
  TWinControl::Dispatch(M);
}

// ---- TPageControl ----

TPageControl::TPageControl(TComponent* AOwner) : TCustomTabControl(AOwner) {
  FColor = clBtnFace;
  FBrush.SetColor(FColor);
}

TPageControl::~TPageControl() {
  for (TTabSheet* page : FPages) page->FPageControl = nullptr;
  FPages.clear();
  FActivePage = nullptr;
}

void TPageControl::DeclareProperties(TClassDecl<TPageControl>& d) {
  d.Component<TTabSheet>(L"ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
  d.Component<TCustomImageList>(L"Images", &TPageControl::Images, &TPageControl::SetImages);
  d.Bool(L"MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine, false);
  d.Enum(L"Style", &TPageControl::Style, &TPageControl::SetStyle, tsTabs);
  d.Bool(L"HotTrack", &TPageControl::HotTrack, &TPageControl::SetHotTrack, false);
  d.Enum(L"TabPosition", &TPageControl::TabPosition, &TPageControl::SetTabPosition, tpTop);
  d.Bool(L"TabStop", &TPageControl::TabStop, &TPageControl::SetTabStop, true);
  d.Color(L"Color", &TPageControl::Color, &TPageControl::SetColor, clBtnFace);
  d.Bool(L"OwnerDraw", &TPageControl::OwnerDraw, &TPageControl::SetOwnerDraw, false);
  d.Integer(L"TabHeight", &TPageControl::TabHeight, &TPageControl::SetTabHeight, 0);
  d.Integer(L"TabWidth", &TPageControl::TabWidth, &TPageControl::SetTabWidth, 0);
  d.Event(L"OnChange", &TPageControl::OnChange);
  d.Event(L"OnChanging", &TPageControl::OnChanging);
  d.Event(L"OnDrawTab", &TPageControl::OnDrawTab);
}

TTabSheet* TPageControl::Pages(int Index) const {
  if (Index < 0 || Index >= PageCount())
    throw EListError(L"List index out of bounds (" + std::to_wstring(Index) + L")");
  return FPages[static_cast<std::size_t>(Index)];
}

void TPageControl::InsertPage(TTabSheet* Page) {
  FPages.push_back(Page);
  Page->FPageControl = this;
  if (!FActivePage && Page->FTabVisible && !ComponentState().Contains(csLoading)) SetActivePage(Page);
  UpdateTabs();
}

void TPageControl::RemovePage(TTabSheet* Page) {
  auto it = std::find(FPages.begin(), FPages.end(), Page);
  if (it == FPages.end()) return;
  if (FActivePage == Page) {
    TTabSheet* next = FindNextPage(Page, true, true);
    FActivePage = nullptr;
    if (next != Page && !ComponentState().Contains(csDestroying)) SetActivePage(next);
  }
  FPages.erase(std::find(FPages.begin(), FPages.end(), Page));
  Page->FPageControl = nullptr;
  if (!ComponentState().Contains(csDestroying)) UpdateTabs();
}

TTabSheet* TPageControl::PageOfTab(int TabIndex) const {
  if (TabIndex < 0) return nullptr;
  for (TTabSheet* page : FPages)
    if (page->FTabVisible && TabIndex-- == 0) return page;
  return nullptr;
}

int TPageControl::TabIndex() const {
  if (FHandle) return static_cast<int>(SendMessageW(FHandle, TCM_GETCURSEL, 0, 0));
  return FActivePage ? FActivePage->TabIndex() : -1;
}

void TPageControl::SetTabIndex(int Value) {
  if (TTabSheet* page = PageOfTab(Value)) {
    SetActivePage(page);
    return;
  }
  if (FHandle) SendMessageW(FHandle, TCM_SETCURSEL, static_cast<WPARAM>(Value), 0);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const {
  if (FPages.empty()) return nullptr;
  const int count = PageCount();
  int start = -1;
  for (int i = 0; i < count; ++i)
    if (FPages[static_cast<std::size_t>(i)] == CurPage) start = i;
  if (start < 0) start = GoForward ? count - 1 : 0;
  int i = start;
  do {
    i = GoForward ? (i + 1) % count : (i + count - 1) % count;
    TTabSheet* page = FPages[static_cast<std::size_t>(i)];
    if (!CheckTabVisible || page->FTabVisible) return page;
  } while (i != start);
  return nullptr;
}

TTabSheet* TPageControl::PageOfAccel(wchar_t Char) const {
  for (TTabSheet* page : FPages)
    if (page->FTabVisible && IsAccel(Char, page->Caption())) return page;
  return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward) {
  TTabSheet* page = FindNextPage(FActivePage, GoForward, true);
  if (page && page != FActivePage && CanChange()) {
    SetActivePage(page);
    Change();
  }
}

void TPageControl::ShowOnly(TTabSheet* Page) {
  if (Page) {
    Page->SetBoundsRect(DisplayRect());
    Page->SetVisible(true);
    Page->BringToFront();
  }
  for (TTabSheet* other : FPages)
    if (other != Page) other->SetVisible(false);
}

void TPageControl::SetActivePage(TTabSheet* Page) {
  if (Page && Page->FPageControl != this) return;
  if (FActivePage == Page) {
    if (FHandle) SendMessageW(FHandle, TCM_SETCURSEL, static_cast<WPARAM>(Page ? Page->TabIndex() : -1), 0);
    return;
  }
  // Focus on the page that goes away would be left on a hidden control.
  TCustomForm* form = GetParentForm(this);
  const bool hadFocus =
      form && FActivePage && form->ActiveControl() && FActivePage->ContainsControl(form->ActiveControl());
  FActivePage = Page;
  ShowOnly(Page);
  if (FHandle) SendMessageW(FHandle, TCM_SETCURSEL, static_cast<WPARAM>(Page ? Page->TabIndex() : -1), 0);
  if (hadFocus && form) {
    if (Page) Page->SelectNext(nullptr, true, true);
    if (!Page || !form->ActiveControl() || !Page->ContainsControl(form->ActiveControl())) form->FocusControl(this);
  }
}

int TPageControl::ActivePageIndex() const {
  if (!FActivePage) return -1;
  return FActivePage->PageIndex();
}

void TPageControl::SetActivePageIndex(int Index) {
  if (Index < 0 || Index >= PageCount()) return;
  TTabSheet* page = FPages[static_cast<std::size_t>(Index)];
  if (!page->FTabVisible) return;
  SetActivePage(page);
}

void TPageControl::SetImagesHandle(HIMAGELIST Value) {
  FImages = Value;
  if (FHandle) {
    SendMessageW(FHandle, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(Value));
    Realign();
  }
}

// Where the sheets go until the common control can tell: under a row of tabs of the usual height.
TRect TPageControl::DisplayRectWithoutWindow() const {
  TRect r = ClientRect();
  return {r.Left + 4, r.Top + 24, std::max(r.Left + 4, r.Right - 4), std::max(r.Top + 24, r.Bottom - 4)};
}

void TPageControl::AlignControls(TControl* AControl) {
  TWinControl::AlignControls(AControl);
  if (ComponentState().Contains(csLoading)) return;
  TRect r = DisplayRect();
  for (TTabSheet* page : FPages) page->SetBoundsRect(r);
}

void TPageControl::InitializeWindow() {
  if (FImages) SendMessageW(FHandle, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(FImages));
  if (TabWidth() > 0 || TabHeight() > 0) SendMessageW(FHandle, TCM_SETITEMSIZE, 0, MAKELPARAM(TabWidth(), TabHeight()));
  UpdateTabs();
}

void TPageControl::UpdateTabs() {
  if (!FHandle) return;
  SendMessageW(FHandle, TCM_DELETEALLITEMS, 0, 0);
  int index = 0;
  for (TTabSheet* page : FPages) {
    if (!page->FTabVisible) continue;
    std::wstring caption = page->Caption();
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
    item.pszText = caption.data();
    item.iImage = page->FImageIndex;
    item.lParam = reinterpret_cast<LPARAM>(page);
    SendMessageW(FHandle, TCM_INSERTITEMW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
  }
  // The rows of a multi-line control change with the tabs: the sheets follow.
  Realign();
  UpdateActivePage();
}

void TPageControl::UpdateActivePage() {
  if (FHandle) SendMessageW(FHandle, TCM_SETCURSEL, static_cast<WPARAM>(FActivePage ? FActivePage->TabIndex() : -1), 0);
}

void TPageControl::Loaded() {
  TWinControl::Loaded();
  if (!FActivePage)
    for (TTabSheet* page : FPages)
      if (page->FTabVisible) {
        FActivePage = page;
        break;
      }
  ShowOnly(FActivePage);
  UpdateTabs();
}

TCustomTabControl::TTabDrawer TPageControl::TabDrawer() {
  if (!OnDrawTab) return {};
  return [this](int Tab, const TRect& Rect, bool Active) { OnDrawTab(this, Tab, Rect, Active); };
}

void TPageControl::Dispatch(TMessage& M) {
  switch (M.Msg) {
    case CM_HINTSHOW: {
      // A tab shows its page's hint; elsewhere the control's own.
      auto* info = reinterpret_cast<THintInfo*>(M.LParam);
      if (info) {
        TTabSheet* page = PageOfTab(IndexOfTabAt(info->CursorPos.X, info->CursorPos.Y));
        if (page && !page->Hint().empty()) info->HintStr = page->Hint();
      }
      M.Result = 0;
      return;
    }
    case CN_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(M.LParam);
      if (header->code == TCN_SELCHANGE) {
        int tab = static_cast<int>(SendMessageW(FHandle, TCM_GETCURSEL, 0, 0));
        SetActivePage(PageOfTab(tab));
        Change();
        M.Result = 0;
        return;
      }
      break;
    }
    case CM_DIALOGCHAR:
      // A tab's accelerator picks its page, as a click on the tab would.
      if (TTabSheet* page = PageOfAccel(static_cast<wchar_t>(M.WParam)); page != nullptr && CanFocus()) {
        M.Result = 1;
        if (page != FActivePage && CanChange()) {
          SetActivePage(page);
          Change();
        }
        return;
      }
      break;
    case CM_DIALOGKEY:
      if (M.WParam == VK_TAB && GetKeyState(VK_CONTROL) < 0 && Focused()) {
        SelectNextPage(GetKeyState(VK_SHIFT) >= 0);
        M.Result = 1;
        return;
      }
      break;
    default: break;
  }
  TCustomTabControl::Dispatch(M);
}

}  // namespace classlib
