// The skinned page control: its properties, page selection, hot tracking, clicks by tab type and
// close buttons, and its window procedure. Painting is in sPageControlPaint.cpp.
#include "skin/controls/sPageControl.h"

#include <algorithm>
#include <memory>
#include <span>

#include "classlib/Forms.h"
#include "classlib/FreeWatch.h"
#include "classlib/Messages.h"
#include "classlib/ScopeExit.h"
#include "skin/controls/sControlCommands.h"
#include "skin/controls/sControlPaint.h"
#include "skin/controls/sTabStrip.h"
#include "skin/core/acAnimLink.h"
#include "skin/core/acMenuSupport.h"
#include "skin/core/sCommonDataDetail.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"

namespace skin {

using classlib::TMessage;
using classlib::TTabSheet;
using detail::HasState;

namespace {

constexpr int kPageControlCoc = 141;

TPoint MousePoint(const TMessage& M) { return TPoint{M.XPos(), M.YPos()}; }

bool Inside(const TRect& r, TPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

}  // namespace

TsPageControl::TsPageControl(classlib::TComponent* AOwner) : classlib::TPageControl(AOwner) {
  FCommonData = std::make_unique<TsCtrlSkinData>(this, true);
  FCommonData->COC = kPageControlCoc;
}

TsPageControl::~TsPageControl() {
  *alive_ = false;
  FSpinWnd.reset();
  FCommonData.reset();
}

void TsPageControl::DeclareProperties(classlib::TClassDecl<TsPageControl>& d) {
  d.Object(L"SkinData", &TsPageControl::SkinData);
  d.Set(L"AnimatEvents", &TsPageControl::AnimatEvents, &TsPageControl::SetAnimatEvents, kDefaultAnimatEvents);
  d.Bool(L"ShowCloseBtns", &TsPageControl::ShowCloseBtns, &TsPageControl::SetShowCloseBtns, false);
  detail::SectionProperty(d, L"CloseBtnSkin", &TsPageControl::CloseBtnSkin, &TsPageControl::SetCloseBtnSkin);
  d.Bool(L"ShowFocus", &TsPageControl::ShowFocus, &TsPageControl::SetShowFocus, true);
  d.Bool(L"RotateCaptions", &TsPageControl::RotateCaptions, &TsPageControl::SetRotateCaptions, false);
  d.Bool(L"ActiveIsBold", &TsPageControl::ActiveIsBold, &TsPageControl::SetActiveIsBold, false);
  d.Integer(L"TabPadding", &TsPageControl::TabPadding, &TsPageControl::SetTabPadding, 0);
  d.Bool(L"AccessibleDisabledPages", &TsPageControl::AccessibleDisabledPages,
         &TsPageControl::SetAccessibleDisabledPages, true);
  d.Event(L"OnCloseBtnClick", &TsPageControl::OnCloseBtnClick);
  d.Event(L"OnPageChanging", &TsPageControl::OnPageChanging);
  d.Event(L"OnTabMouseEnter", &TsPageControl::OnTabMouseEnter);
  d.Event(L"OnTabMouseLeave", &TsPageControl::OnTabMouseLeave);
}

void TsPageControl::AfterConstruction() {
  classlib::TPageControl::AfterConstruction();
  FCommonData->Loaded();
}

void TsPageControl::Loaded() {
  classlib::TPageControl::Loaded();
  FCommonData->Loaded();
  if (TTabSheet* page = ActivePage()) {
    AddToAdapter(page);
    CheckUpDown();
    SetActivePage(CheckActiveTab(page->PageIndex()));
  }
}

bool TsPageControl::Skinned() const { return FCommonData != nullptr && FCommonData->Skinned(true); }

bool TsPageControl::AnimatesPageChange(bool Designing) const {
  TsSkinManager* sm = FCommonData->GetSkinManager();
  return !Designing && sm != nullptr && sm->AnimEffects().PageChange().Active() && ControlAnimLink().Show != nullptr;
}

void TsPageControl::BGChanged() {
  if (FCommonData) FCommonData->BGChanged = true;
}

// ---- properties ----

void TsPageControl::SetShowCloseBtns(bool Value) {
  FShowCloseBtns = Value;
  UpdateBtnData();
  if (HandleAllocated() && !HasState(this, classlib::csLoading)) {
    Perform(WM_SIZE, 0, 0);
    if (Skinned()) {
      BGChanged();
      RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
  }
}

void TsPageControl::SetCloseBtnSkin(const std::string& Value) {
  if (FCloseBtnSkin == Value) return;
  FCloseBtnSkin = Value;
  UpdateBtnData();
  FCommonData->Invalidate();
}

void TsPageControl::SetShowFocus(bool Value) {
  if (FShowFocus == Value) return;
  FShowFocus = Value;
  FCommonData->Invalidate();
}

void TsPageControl::SetActiveIsBold(bool Value) {
  if (FActiveIsBold == Value) return;
  FActiveIsBold = Value;
  if (!HasState(this, classlib::csLoading) && Visible() && HandleAllocated()) {
    BGChanged();
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  }
}

void TsPageControl::SetTabPadding(int Value) {
  if (FTabPadding == Value) return;
  FTabPadding = Value;
  if (HasState(this, classlib::csLoading)) return;
  UpdateBtnData();
  if (HandleAllocated()) Perform(WM_SIZE, 0, 0);
  FCommonData->Invalidate();
}

void TsPageControl::SetRotateCaptions(bool Value) {
  if (FRotateCaptions == Value) return;
  FRotateCaptions = Value;
  if (HasState(this, classlib::csLoading) || (!Visible() && !HasState(this, classlib::csDesigning))) return;
  {
    const detail::TRedrawOff off(this);
    if (Value) {
      // Without a window yet no tab is measured, and the reference is that of an empty strip.
      TRect first = PageCount() > 0 ? TabRect(0) : TRect{};
      if (first == TRect{}) first = TRect{0, 0, 24, 24};
      const TSize size = RotatedTabSize(TabPosition(), first);
      SetTabWidth(size.cx);
      SetTabHeight(size.cy);
    } else {
      SetTabHeight(0);
      SetTabWidth(0);
    }
    BGChanged();
  }
  if (HandleAllocated())
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TsPageControl::SetShowUpDown(bool Value) {
  if (FShowUpDown == Value) return;
  FShowUpDown = Value;
  if (Value) {
    // The common control makes its arrows again with a new window.
    if (!HasState(this, classlib::csLoading)) RecreateWnd();
    return;
  }
  FSpinWnd.reset();
  if (HandleAllocated())
    if (HWND arrows = FindWindowExW(Handle(), nullptr, UPDOWN_CLASSW, nullptr)) DestroyWindow(arrows);
  upDown_ = nullptr;
}

std::string TsPageControl::SpinSection() const {
  TsSkinManager* sm = FCommonData->GetSkinManager();
  return sm != nullptr && sm->GetSkinIndex("UPDOWNBTN") >= 0 ? "UPDOWNBTN" : "BUTTON";
}

void TsPageControl::CheckUpDown() {
  if (HasState(this, classlib::csLoading) || !HandleAllocated()) return;
  upDown_ = FindWindowExW(Handle(), nullptr, UPDOWN_CLASSW, nullptr);
  if (upDown_ != nullptr && !FShowUpDown) {
    FSpinWnd.reset();
    DestroyWindow(upDown_);
    upDown_ = nullptr;
  }
  FollowStripArrows(Handle(), Skinned() ? FCommonData->GetSkinManager() : nullptr, SpinSection(), FShowUpDown,
                    FSpinWnd);
}

void TsPageControl::UpdateBtnData() {
  BtnWidth = 15;
  BtnHeight = 15;
  BtnIndex = -1;
  TsSkinManager* sm = FCommonData ? FCommonData->GetSkinManager() : nullptr;
  if (Skinned() && sm != nullptr) {
    if (!FCloseBtnSkin.empty()) {
      BtnIndex = sm->GetSkinIndex(FCloseBtnSkin);
    } else {
      const TacSkinRecords& rec = sm->Records();
      const int global = rec.ConstData.IndexGLobalInfo;
      BtnIndex = sm->GetMaskIndex(global, "GLOBALINFO", "SICONCLOSE");
      if (BtnIndex < 0) BtnIndex = sm->GetMaskIndex(global, "GLOBALINFO", "BICONCLOSE");
      if (rec.IsValidImgIndex(BtnIndex)) {
        const TsMaskData& md = rec.ma[std::size_t(BtnIndex)];
        const TSize size = CloseButtonSize(true, WidthOfImage(md), HeightOfImage(md));
        BtnWidth = size.cx;
        BtnHeight = size.cy;
      }
    }
  }
  // The re-entry guard is the control's own: one for all page controls would skip the padding of
  // another one refreshed while this one's runs (a page control on one of its pages, say).
  if (updatingBtnData_) return;
  updatingBtnData_ = true;
  const classlib::TScopeExit done([this] { updatingBtnData_ = false; });
  SetPadding(FShowCloseBtns);
}

void TsPageControl::SetPadding(bool WithButtons) {
  if (!HandleAllocated()) return;
  const int horizontal = HorizontalTabPadding(WithButtons, Images() != nullptr, BtnWidth, FTabPadding);
  SendMessageW(Handle(), TCM_SETPADDING, 0, MAKELPARAM(horizontal, kVerticalTabPadding));
}

// ---- pages ----

TTabSheet* TsPageControl::PageAt(int PageIndex) const {
  return PageIndex >= 0 && PageIndex < PageCount() ? Pages(PageIndex) : nullptr;
}

TsTabSheet* TsPageControl::ActiveSheet() const { return dynamic_cast<TsTabSheet*>(ActivePage()); }

TacTabType TsPageControl::TabTypeOf(int PageIndex) const {
  auto* sheet = dynamic_cast<TsTabSheet*>(PageAt(PageIndex));
  return sheet != nullptr ? sheet->TabType() : ttTab;
}

bool TsPageControl::IsSpecialTab(int PageIndex, bool MenuOnly) const {
  TTabSheet* page = PageAt(PageIndex);
  if (page == nullptr || !page->TabVisible()) return false;
  const TacTabType type = TabTypeOf(PageIndex);
  return MenuOnly ? type == ttMenu : type != ttTab;
}

int TsPageControl::VisibleTabsCount() const {
  int n = 0;
  for (int i = 0; i < PageCount(); ++i) n += Pages(i)->TabVisible() ? 1 : 0;
  return n;
}

TTabSheet* TsPageControl::CheckActiveTab(int PageIndex) const {
  const int count = PageCount();
  auto special = std::make_unique<bool[]>(std::size_t(count));
  for (int i = 0; i < count; ++i) special[std::size_t(i)] = IsSpecialTab(i, false);
  return PageAt(CheckActiveTabIndex(std::span<const bool>(special.get(), std::size_t(count)), PageIndex));
}

void TsPageControl::SetActivePage(TTabSheet* Page) {
  if (Page == nullptr || Page->PageControl() != this) {
    classlib::TPageControl::SetActivePage(Page);
    return;
  }
  TTabSheet* chosen = CheckActiveTab(Page->PageIndex());
  classlib::TPageControl::SetActivePage(chosen);
  if (chosen != nullptr && !chosen->TabVisible() && !FCommonData->Updating()) SetParentUpdated(chosen);
}

void TsPageControl::SetActivePageIndex(int Index) {
  if (Index < 0 || Index >= PageCount() || TabTypeOf(Index) != ttTab) return;
  classlib::TPageControl::SetActivePageIndex(Index);
  if (!Pages(Index)->TabVisible()) SetParentUpdated(Pages(Index));
}

void TsPageControl::SetTabIndex(int Value) {
  const int page = PageIndexFromTabIndex(Value);
  if (page >= 0 && TabTypeOf(page) != ttTab) return;
  classlib::TPageControl::SetTabIndex(Value);
}

int TsPageControl::PageIndexFromTabIndex(int TabIndex) const {
  classlib::TTabSheet* page = PageOfTab(TabIndex);
  return page != nullptr ? page->PageIndex() : -1;
}

int TsPageControl::GetTabUnderMouse(TPoint P) const {
  for (int i = 0; i < PageCount(); ++i) {
    const int tab = Pages(i)->TabIndex();
    if (tab >= 0 && Inside(SkinTabRect(tab, false), P)) return i;
  }
  return -1;
}

bool TsPageControl::CanSelectPage(TTabSheet* Page) {
  if (Page == nullptr || Page->PageControl() != this || TabTypeOf(Page->PageIndex()) != ttTab) return false;
  if (!Page->Enabled() && !FAccessibleDisabledPages) return false;
  bool allow = true;
  if (OnPageChanging) OnPageChanging(this, dynamic_cast<TsTabSheet*>(Page), allow);
  return allow;
}

int TsPageControl::RestState(int PageIndex) const {
  return ActivePage() != nullptr && ActivePage()->PageIndex() == PageIndex ? 2 : 0;
}

void TsPageControl::ForgetCloseBtn(int Repainted) {
  const int hovered = FHoveredBtnIndex;
  FHoveredBtnIndex = -1;
  FPressedBtnIndex = -1;
  // Over its button the tab is drawn hot without becoming the hot tab: the hot tab's repaint may
  // not reach it.
  if (hovered >= 0 && hovered < PageCount() && hovered != Repainted) RepaintTab(hovered, RestState(hovered));
}

// ---- keys ----

bool TsPageControl::ArrowKey(TMessage& M) {
  TTabSheet* active = ActivePage();
  if (active == nullptr) return false;
  if (M.Msg == classlib::CM_DIALOGKEY) {
    // Judged is the page the default handling goes to: backwards with Shift, round the ends.
    TTabSheet* next = FindNextPage(active, GetKeyState(VK_SHIFT) >= 0, true);
    if (next == nullptr || next == active || !CanSelectPage(next)) {
      M.Result = 1;
      return true;
    }
    return false;
  }
  const int step = M.WParam == VK_RIGHT ? 1 : -1;
  TTabSheet* next = nullptr;
  for (int i = active->PageIndex() + step; i >= 0 && i < PageCount() && next == nullptr; i += step)
    if (Pages(i)->TabVisible()) next = Pages(i);
  if (next != nullptr && CanSelectPage(next)) return false;
  M.Result = 0;
  return true;
}

bool TsPageControl::RefusedAccel(TMessage& M) {
  TTabSheet* page = PageOfAccel(static_cast<wchar_t>(M.WParam));
  if (page == nullptr || page == ActivePage() || !CanFocus() || CanSelectPage(page)) return false;
  M.Result = 1;
  return true;
}

// ---- mouse ----

void TsPageControl::MouseMoved(TMessage& M) {
  if (TsSkinManager* sm = DefaultManager(); sm != nullptr) sm->SetActiveControl(Handle());
  const int index = GetTabUnderMouse(MousePoint(M));
  TTabSheet* page = PageAt(index);
  if (page == nullptr || !page->Enabled()) {
    const int old = FCurItem;
    // The hot tab had its enter: it gets its leave, as on every way off it.
    if (old >= 0 && old < PageCount() && OnTabMouseLeave) OnTabMouseLeave(this, old);
    ForgetCloseBtn(old);
    if (old >= 0) {
      FCurItem = -1;
      CloseBtnPressed = false;
      RepaintTab(old, RestState(old));
    }
    return;
  }
  // The tabs concerned are repainted here and now; no queued message runs inside this one, so the
  // hot and active indexes cannot change under the repaint.
  classlib::TPageControl::WndProc(M);
  if (FShowCloseBtns && TabTypeOf(index) == ttTab) {
    const int state = RestState(index) == 2 ? 2 : 1;
    auto* sheet = dynamic_cast<TsTabSheet*>(page);
    const TRect tab = SkinTabRect(page->TabIndex(), state == 2);
    auto probe = NewBitmap32(1, 1);
    probe->Canvas()->SetFont(Font());
    const TacTabData d =
        InitTabContentData(probe->Canvas(), page, state, TRect{0, 0, tab.Right - tab.Left, tab.Bottom - tab.Top});
    const TPoint local{M.XPos() - tab.Left, M.YPos() - tab.Top};
    if ((sheet == nullptr || sheet->UseCloseBtn()) && Inside(d.BtnRect, local)) {
      if (FHoveredBtnIndex != index) {
        const int old = FHoveredBtnIndex;
        FHoveredBtnIndex = index;
        if (old >= 0 && old != index) RepaintTab(old, RestState(old));
        RepaintTab(index, state);
      }
      // The hot tab changes only over a tab's body: the enter and leave events stay paired.
      return;
    }
    if (FHoveredBtnIndex >= 0) {
      ForgetCloseBtn(index);
      RepaintTab(index, state);
    }
  }
  if (index == FCurItem) return;
  const int active = ActivePage() != nullptr ? ActivePage()->PageIndex() : -1;
  if (FCurItem >= 0 && FCurItem < PageCount()) {
    const int old = FCurItem;
    if (OnTabMouseLeave) OnTabMouseLeave(this, old);
    if (old == active) {
      RepaintTab(old, 2);
    } else if (TabTypeOf(old) == ttTab) {
      FCurItem = index;
      RepaintTab(old, 0);
    } else {
      FCurItem = index == active ? -1 : index;
      const TRect r = SkinTabRect(Pages(old)->TabIndex(), false);
      RECT rc{r.Left, r.Top, r.Right, r.Bottom};
      InvalidateRect(Handle(), &rc, FALSE);
      BGChanged();
      UpdateWindow(Handle());
    }
  }
  if (OnTabMouseEnter) OnTabMouseEnter(this, index);
  FCurItem = index;
  if (index != active) RepaintTab(index, 1);
}

void TsPageControl::MouseLeft(TMessage& M) {
  FPressedBtnIndex = -1;
  CloseBtnPressed = false;
  const int old = FCurItem;
  const bool hot = old >= 0 && old < PageCount();
  const auto rest = [&] {
    if (hot && DroppedDownItem < 0) {
      FCurItem = -1;
      ForgetCloseBtn(old);
      if (TabTypeOf(old) == ttTab || RestState(old) == 2) {
        RepaintTab(old, RestState(old));
      } else {
        const TRect r = SkinTabRect(Pages(old)->TabIndex(), false);
        RECT rc{r.Left, r.Top, r.Right, r.Bottom};
        BGChanged();
        InvalidateRect(Handle(), &rc, FALSE);
        UpdateWindow(Handle());
      }
    } else {
      classlib::TPageControl::WndProc(M);
      if (!hot && DroppedDownItem < 0) ForgetCloseBtn(-1);
    }
    FPressedBtnIndex = -1;
    FHoveredBtnIndex = -1;
    FCurItem = -1;
  };
  if (hot && OnTabMouseLeave) {
    try {
      OnTabMouseLeave(this, old);
    } catch (...) {
      // No later leave would come to bring the tab back to rest.
      rest();
      throw;
    }
  }
  rest();
}

void TsPageControl::MouseButton(TMessage& M) {
  if (!Enabled()) return;
  const int index = GetTabUnderMouse(MousePoint(M));
  TTabSheet* page = PageAt(index);
  if (page == nullptr) {
    classlib::TPageControl::WndProc(M);
    return;
  }
  if (!page->Enabled() && !FAccessibleDisabledPages) return;
  const bool press = M.Msg == WM_LBUTTONDOWN;
  auto* sheet = dynamic_cast<TsTabSheet*>(page);
  switch (TabTypeOf(index)) {
    case ttButton:
      if (press) {
        // Children asking whether the control is busy wait while the pressed tab is drawn.
        const bool updating = FCommonData->Updating();
        FCommonData->SetUpdating(true);
        const classlib::TScopeExit restore([&] { FCommonData->SetUpdating(updating); });
        RepaintTab(index, 2);
      } else {
        RepaintTab(index, 1);
        if (sheet->OnClickBtn) sheet->OnClickBtn(sheet);
      }
      return;
    case ttMenu: {
      const std::shared_ptr<bool> alive = alive_;
      // The tab is taken down also when the menu's OnPopup or the chosen item's handler raises;
      // the repaint may raise itself, so it is no scope guard.
      const auto closed = [&] {
        DroppedDownItem = -1;
        const int hot = FCurItem;
        FCurItem = -1;
        RepaintTab(index, 1);
        FCommonData->SetUpdating(false);
        BGChanged();
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
        Perform(WM_NCPAINT, 1, 0);
        // The next move enters the tab again: the enter it had gets its leave. Told last, as the
        // handler may raise or free the control.
        if (hot >= 0 && hot < PageCount() && OnTabMouseLeave) OnTabMouseLeave(this, hot);
      };
      if (press && sheet->TabMenu() != nullptr) {
        try {
          DropTabMenu(index);
        } catch (...) {
          if (*alive) closed();
          throw;
        }
      }
      // The menu's item handler may have freed the control.
      if (!*alive) return;
      closed();
      return;
    }
    case ttTab: break;
  }
  if (FShowCloseBtns && (sheet == nullptr || sheet->UseCloseBtn())) {
    const int state = RestState(index) == 2 ? 2 : 1;
    const TRect tab = SkinTabRect(page->TabIndex(), state == 2);
    auto probe = NewBitmap32(1, 1);
    probe->Canvas()->SetFont(Font());
    const TacTabData d =
        InitTabContentData(probe->Canvas(), page, state, TRect{0, 0, tab.Right - tab.Left, tab.Bottom - tab.Top});
    if (!Inside(d.BtnRect, TPoint{M.XPos() - tab.Left, M.YPos() - tab.Top})) {
      if (press && page != ActivePage() && !CanSelectPage(page)) return;
      classlib::TPageControl::WndProc(M);
      if (!press) FPressedBtnIndex = -1;
      return;
    }
    if (press) {
      FPressedBtnIndex = index;
      CloseBtnPressed = true;
      RepaintTab(index, state);
      return;
    }
    // Only the button that was pressed closes its page, as a push button clicks only when pressed
    // and released on itself: a move off the button forgets the press (and its pressed look), and a
    // release over another page's button must not close a page whose button never showed pressed.
    const bool close = CloseBtnPressed && FPressedBtnIndex == index;
    CloseBtnPressed = false;
    FPressedBtnIndex = -1;
    if (close)
      CloseTab(index);
    else
      RepaintTab(index, state);
    return;
  }
  if (press && page != ActivePage() && !CanSelectPage(page)) return;
  classlib::TPageControl::WndProc(M);
}

void TsPageControl::CloseTab(int PageIndex) {
  bool canClose = true;
  TacCloseAction action = acaFree;
  if (OnCloseBtnClick) OnCloseBtnClick(this, PageIndex, canClose, action);
  if (!canClose || PageIndex >= PageCount()) return;
  const int noted = ActivePageIndex();
  TTabSheet* const active = ActivePage();
  {
    // Redrawing comes back on however the page change ends, a raising OnChange included.
    const detail::TRedrawOff off(this);
    TTabSheet* page = Pages(PageIndex);
    const bool closingActive = page == active;
    // Freed where it stands, not by DeletePage: its move would hand the page to the left neighbour
    // before the page now in its place takes over.
    if (action == acaFree)
      classlib::Free(page);
    else
      page->SetTabVisible(false);
    FCurItem = -1;
    FHoveredBtnIndex = -1;
    ReselectAfterClose(closingActive ? nullptr : active, noted);
  }
  BGChanged();
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

void TsPageControl::ReselectAfterClose(TTabSheet* StillActive, int Noted) {
  if (Noted < 0 || PageCount() == 0) return;
  // Another page went: the one the user is on stays, and nothing changed.
  if (StillActive != nullptr) {
    if (ActivePage() != StillActive) SetActivePage(StillActive);
    return;
  }
  // The active page went: the page now in its place takes over, else the nearest before it.
  const int from = std::min(Noted, PageCount() - 1);
  TTabSheet* next = nullptr;
  for (int i = from; i < PageCount() && next == nullptr; ++i)
    if (Pages(i)->TabVisible()) next = Pages(i);
  for (int i = from - 1; i >= 0 && next == nullptr; --i)
    if (Pages(i)->TabVisible()) next = Pages(i);
  if (next == nullptr) return;
  SetActivePage(next);
  Change();
}

void TsPageControl::DockClient(TMessage& M) {
  M.Result = 0;
  const auto* info = reinterpret_cast<const classlib::TDockClientInfo*>(M.LParam);
  if (info == nullptr || info->Control == nullptr) return;
  classlib::TControl* control = info->Control;
  if (auto* onPage = dynamic_cast<TTabSheet*>(control->Parent()); onPage != nullptr && onPage->PageControl() == this) {
    onPage->SetPageIndex(PageCount() - 1);
    return;
  }
  FNewDockSheet = classlib::Create<TsTabSheet>(this);
  const classlib::TScopeExit cleared([this] { FNewDockSheet = nullptr; });
  try {
    if (auto* form = dynamic_cast<classlib::TCustomForm*>(control)) FNewDockSheet->SetCaption(form->Caption());
    FNewDockSheet->SetPageControl(this);
    control->Dock(this, info->DockRect);
  } catch (...) {
    classlib::Free(FNewDockSheet);
    throw;
  }
  const bool shown = control->Visible();
  FNewDockSheet->SetTabVisible(shown);
  if (shown) SetActivePage(FNewDockSheet);
  control->SetAlign(classlib::alClient);
}

void TsPageControl::DoAddDockClient(classlib::TControl* Client, const TRect& ARect) {
  if (FNewDockSheet != nullptr)
    Client->SetParent(FNewDockSheet);
  else
    classlib::TPageControl::DoAddDockClient(Client, ARect);
}

void TsPageControl::DropTabMenu(int PageIndex) {
  auto* sheet = dynamic_cast<TsTabSheet*>(Pages(PageIndex));
  classlib::TPopupMenu* menu = sheet->TabMenu();
  DroppedDownItem = PageIndex;
  RepaintTab(PageIndex, 2);
  const TRect r = SkinTabRect(sheet->TabIndex(), false);
  const bool beside = VerticalCaptions(TabPosition(), FRotateCaptions);
  POINT p = beside ? POINT{r.Right, r.Top} : POINT{r.Left, r.Bottom};
  ::ClientToScreen(Handle(), &p);
  if (TsSkinManager* sm = FCommonData->GetSkinManager(); sm != nullptr)
    if (IacSkinableMenus* menus = sm->SkinableMenus()) menus->HookPopupMenu(menu, Skinned());
  TempControl = this;
  menu->SetPopupComponent(this);
  // The item's handler may free the control, the menu or both.
  const classlib::TFreeWatch menuAlive(menu);
  const classlib::TScopeExit clear([&] {
    if (menuAlive.Alive()) menu->SetPopupComponent(nullptr);
    TempControl = nullptr;
  });
  menu->Popup(p.x, p.y);
}

void TsPageControl::DoubleClick(TMessage& M) {
  // Button and menu tabs are never selected: a tab control that takes a double click for a press
  // does not see one on them.
  if (!IsSpecialTab(GetTabUnderMouse(MousePoint(M)), false)) classlib::TPageControl::WndProc(M);
  // The second press shows like the first one on button tabs and on button-styled strips.
  const int hot = FCurItem;
  if (hot >= 0 && hot < PageCount() && (Style() != classlib::tsTabs || TabTypeOf(hot) == ttButton)) RepaintTab(hot, 2);
}

// ---- window procedure ----

bool TsPageControl::PaintFrame(TMessage& M) {
  M.Result = 0;
  if (InAnimationProcess || (!IsCached(FCommonData.get()) && DroppedDownItem < 0)) return true;
  TTabSheet* page = ActivePage();
  if (page == nullptr) return false;
  FCommonData->SetUpdating(FCommonData->Updating());
  if (FCommonData->Updating()) return true;
  classlib::TBitmap* cache = FCommonData->CacheBmp();
  // A cache waiting to be rendered anew would show the old look until the paint that follows.
  if (!FCommonData->BGChanged && cache != nullptr && cache->Width() == Width() && cache->Height() == Height()) {
    const HDC dc = GetWindowDC(Handle());
    if (dc != nullptr) {
      const classlib::TScopeExit release([&] { ReleaseDC(Handle(), dc); });
      // Only the page area around the active page: the strip and the page paint themselves.
      const TRect strip = TabsRect();
      const TRect sheet = page->BoundsRect();
      const TRect tab = SkinTabRect(page->TabIndex(), true);
      for (const TRect& r : {strip, sheet, tab}) ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
      const TRect whole{0, 0, Width(), Height()};
      CopyWinControlCache(this, FCommonData.get(), whole, whole, dc, true);
    }
  }
  if (upDown_ != nullptr) RedrawWindow(upDown_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
  return false;
}

void TsPageControl::ControlListChanged(TMessage& M) {
  const int before = PageCount();
  classlib::TPageControl::WndProc(M);
  if (PageCount() == before) return;
  CheckUpDown();
  if (TsSkinManager* sm = FCommonData->GetSkinManager();
      sm != nullptr && sm->SkinningRules().Contains(TacSkinningRule::srThirdParty))
    AddToAdapter(this);
}

bool TsPageControl::PageChangeNotify(classlib::TMessage& M, bool Designing) {
  const UINT code = reinterpret_cast<NMHDR*>(M.LParam)->code;
  if (code != TCN_SELCHANGING && code != TCN_SELCHANGE) return false;
  TsSkinManager* sm = FCommonData->GetSkinManager();
  const TacControlAnimLink& anim = ControlAnimLink();
  const bool animated = AnimatesPageChange(Designing);
  const auto dropCover = [&] {
    if (HandleAllocated()) SendMessageW(Handle(), WM_SETREDRAW, 1, 0);
    if (anim.FreeCover != nullptr) anim.FreeCover();
  };
  if (code == TCN_SELCHANGING) {
    // The old page is kept on a cover until the new one is in place.
    if (animated) anim.Prepare(this);
    // An OnChanging that raises lets the change go on: its TCN_SELCHANGE takes the cover down.
    classlib::TPageControl::WndProc(M);
    if (M.Result == 1 || anim.CoverUp == nullptr || !anim.CoverUp()) {
      dropCover();
      // Hot tracking starts afresh with the page that stays or comes.
      if (!Designing) Perform(WM_MOUSEMOVE, 0, 0);
    }
    return true;
  }
  if (!animated || !anim.CoverUp()) return false;
  try {
    classlib::TPageControl::WndProc(M);
  } catch (...) {
    // A program's handler raised (OnChange, a sheet's show): the control shows at once, unfaded,
    // whatever page it now holds.
    dropCover();
    if (HandleAllocated())
      RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    throw;
  }
  const TacFormAnimation& change = sm->AnimEffects().PageChange();
  anim.Show(this, change.Time(), 255, TacAnimType::atFading);
  if (TTabSheet* page = ActivePage(); page != nullptr && page->HandleAllocated())
    RedrawWindow(page->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  return true;
}

void TsPageControl::WndProc(TMessage& M) {
  if (FCommonData == nullptr) {
    classlib::TPageControl::WndProc(M);
    return;
  }
  const bool designing = HasState(this, classlib::csDesigning);
  switch (M.Msg) {
    case WM_PAINT:
      if (Skinned() && Visible()) {
        PAINTSTRUCT ps{};
        erased_ = false;
        HDC dc = BeginPaint(Handle(), &ps);
        const classlib::TScopeExit end([&] {
          EndPaint(Handle(), &ps);
          erased_ = false;
        });
        // A control without a cache of its own was painted by the erase inside BeginPaint; a region
        // invalidated without erasing is painted here.
        if (dc != nullptr && !InAnimationProcess && !erased_) AcPaint(dc);
        M.Result = 0;
        return;
      }
      if (!Skinned() && Visible()) {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(Handle(), &ps);
        const classlib::TScopeExit end([&] { EndPaint(Handle(), &ps); });
        if (dc != nullptr) StdPaint(dc);
        M.Result = 0;
        return;
      }
      break;
    case WM_ERASEBKGND:
      if (!Skinned()) {
        M.Result = 1;
        return;
      }
      break;
    case WM_PRINT:
      if (!Skinned() && M.WParam != 0) {
        StdPaint(reinterpret_cast<HDC>(M.WParam));
        M.Result = 0;
        return;
      }
      break;
    case WM_KEYDOWN:
      if ((M.WParam == VK_LEFT || M.WParam == VK_RIGHT) && ArrowKey(M)) return;
      break;
    case classlib::CM_DIALOGCHAR:
      if (RefusedAccel(M)) return;
      break;
    case WM_LBUTTONDBLCLK:
      if (!designing) {
        DoubleClick(M);
        return;
      }
      break;
    case classlib::CM_DIALOGKEY:
      // Every control of the form hears Ctrl+Tab; only the focused page control changes its page.
      if (M.WParam == VK_TAB && GetKeyState(VK_CONTROL) < 0 && ActivePage() != nullptr && Focused() && ArrowKey(M))
        return;
      break;
    case WM_MOUSEMOVE:
      if (!designing) {
        MouseMoved(M);
        return;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      if (!designing) {
        MouseButton(M);
        return;
      }
      break;
    case WM_MOUSELEAVE:
    case classlib::CM_MOUSELEAVE:
      if (!designing) {
        MouseLeft(M);
        return;
      }
      break;
    case classlib::CM_DOCKCLIENT: DockClient(M); return;
    case classlib::CM_HINTSHOW: {
      auto* info = reinterpret_cast<classlib::THintInfo*>(M.LParam);
      const int index = info != nullptr ? GetTabUnderMouse(info->CursorPos) : -1;
      if (index < 0) break;
      info->HintStr = Pages(index)->Hint();
      POINT p{};
      GetCursorPos(&p);
      info->HintPos = TPoint{p.x + GetSystemMetrics(SM_CXCURSOR) / 2, p.y + GetSystemMetrics(SM_CYCURSOR) / 2};
      M.Result = 0;
      return;
    }
    case classlib::CN_NOTIFY:
      if (Skinned() && M.LParam != 0 && PageChangeNotify(M, designing)) return;
      break;
    case TCM_SETIMAGELIST:
      classlib::TPageControl::WndProc(M);
      UpdateBtnData();
      if (HandleAllocated()) Perform(WM_SIZE, 0, 0);
      CheckUpDown();
      return;
    case TCM_SETCURSEL:
      classlib::TPageControl::WndProc(M);
      if (Skinned()) {
        BGChanged();
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        if (!FCommonData->Updating()) SetParentUpdated(this);
      } else {
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
      }
      return;
    default: break;
  }
  if (M.Msg == SM_ALPHACMD && SkinCommand(M)) return;
  if (ControlIsReady(this) && Skinned() && SkinnedMessage(M)) return;
  const unsigned msg = M.Msg;
  const WPARAM event = M.WParam;
  const int pagesBefore = PageCount();
  classlib::TPageControl::WndProc(M);
  switch (msg) {
    case WM_CREATE:
      if (HandleAllocated()) {
        UpdateBtnData();
        // The tabs take the padding just set.
        Perform(WM_SIZE, 0, 0);
      }
      CheckUpDown();
      break;
    case WM_STYLECHANGED:
      if (HandleAllocated() && !HasState(this, classlib::csLoading)) UpdateBtnData();
      CheckUpDown();
      break;
    case classlib::CM_DIALOGCHAR:
      // The accelerator may have picked another page.
      if (Skinned()) {
        BGChanged();
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        SetParentUpdated(this);
      }
      break;
    case WM_PARENTNOTIFY:
      // A page made by another library's code is shown to the adapter that skins such windows.
      if (LOWORD(event) == WM_CREATE && PageCount() != pagesBefore && Skinned() &&
          !HasState(this, classlib::csDesigning) && !HasState(this, classlib::csLoading))
        if (TsSkinManager* sm = FCommonData->GetSkinManager();
            sm != nullptr && sm->SkinningRules().Contains(TacSkinningRule::srThirdParty))
          AddToAdapter(this);
      CheckUpDown();
      break;
    case WM_SIZE:
    case TCM_INSERTITEMW:
    case TCM_DELETEALLITEMS: CheckUpDown(); break;
    case TCM_DELETEITEM:
      if (Skinned() && !FCommonData->Updating()) BGChanged();
      CheckUpDown();
      break;
    case classlib::CM_ENABLEDCHANGED:
      if (!HasState(this, classlib::csDestroying) && !HasState(this, classlib::csLoading)) FCommonData->Invalidate();
      break;
    default: break;
  }
}

bool TsPageControl::SkinCommand(TMessage& M) {
  TsSkinManager* sm = FCommonData->GetSkinManager();
  const bool own = M.LParam != 0 && M.LParam == reinterpret_cast<LPARAM>(sm);
  const bool showing =
      HandleAllocated() && Showing() && !HasState(this, classlib::csLoading) && !HasState(this, classlib::csDestroying);
  switch (CommandOf(M.WParam)) {
    case ACMD_NEWSKIN:
      if (!own) return false;
      AlphaBroadCast(this, M);
      CommonWndProc(M, FCommonData.get());
      UpdateBtnData();
      if (!HasState(this, classlib::csLoading) && HandleAllocated()) Perform(WM_SIZE, 0, 0);
      return true;
    case ACMD_REMOVESKIN:
      if (!RunOwnCommand(M, FCommonData.get())) return false;
      CheckUpDown();
      UpdateBtnData();
      AlphaBroadCast(this, M);
      if (showing) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
      // Handled to the end here: the control is no longer skinned, so the skinned handling has
      // nothing to do with the command, and the system's tab window knows nothing of it.
      return true;
    case ACMD_REFRESH:
      if (own) {
        CommonWndProc(M, FCommonData.get());
        UpdateBtnData();
        if (showing) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
        if (ActivePage() != nullptr) AddToAdapter(ActivePage());
        CheckUpDown();
        if (upDown_ != nullptr) SendMessageW(upDown_, M.Msg, M.WParam, M.LParam);
      }
      AlphaBroadCast(this, M);
      return true;
    case ACMD_MOUSELEAVE: {
      TMessage leave{WM_MOUSELEAVE, 0, 0, 0};
      MouseLeft(leave);
      return true;
    }
    default: return AnswerControlQuery(M);
  }
}

bool TsPageControl::SkinnedMessage(TMessage& M) {
  switch (M.Msg) {
    case SM_ALPHACMD:
      switch (CommandOf(M.WParam)) {
        case ACMD_PARENTUPDATED:
          if (FCommonData->Updating()) {
            FCommonData->SetUpdating(false);
            RedrawWindow(Handle(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
            if (ActivePage() != nullptr) SendAMessage(ActivePage(), ACMD_PARENTUPDATED);
          }
          return CommonWndProc(M, FCommonData.get());
        case ACMD_ISBUSY: M.Result = FCommonData->Updating() ? 1 : 0; return true;
        case ACMD_ENDUPDATE:
          // The page and the controls on it waited for the end of the update.
          if (!FCommonData->Updating()) {
            RedrawWindow(Handle(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
            SetParentUpdated(this);
          }
          return CommonWndProc(M, FCommonData.get());
        case ACMD_SKINSTATE:
          if (M.LParam == 1 && Parent() != nullptr && Parent()->HandleAllocated()) {
            UpdateSkinState(FCommonData.get(), false);
            if (TTabSheet* page = ActivePage())
              for (int i = 0; i < page->ControlCount(); ++i) SendAMessage(page->Controls(i), ACMD_SKINSTATE, 1);
          } else {
            M.Result = FCommonData->CtrlSkinState;
          }
          return true;
        default:
          if (CommonMessage(M, FCommonData.get())) return true;
          break;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      BGChanged();
      classlib::TPageControl::WndProc(M);
      if (ActivePage() != nullptr && HandleAllocated()) RepaintTab(ActivePage()->PageIndex(), 2);
      return true;
    }
    case WM_ERASEBKGND:
      // Without a cache of its own the control paints with its background.
      if (!InAnimationProcess && M.WParam != 0 && (FCommonData->CtrlSkinState & kNoOwnCache) != 0) {
        AcPaint(reinterpret_cast<HDC>(M.WParam));
        erased_ = true;
      }
      M.Result = 1;
      return true;
    case WM_NCPAINT:
      if (PaintFrame(M)) return true;
      break;
    case classlib::CM_CONTROLLISTCHANGE: ControlListChanged(M); return true;
    case WM_PRINT: {
      CheckUpDown();
      FCommonData->SetUpdating(false);
      const HDC dc = reinterpret_cast<HDC>(M.WParam);
      if (dc != nullptr) {
        AcPaint(dc);
        PrintStripArrows(Handle(), upDown_, dc);
      }
      M.Result = 0;
      return true;
    }
    case WM_HSCROLL:
      if (HasState(this, classlib::csLoading)) break;
      BGChanged();
      classlib::TPageControl::WndProc(M);
      RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
      return true;
    case classlib::CM_TEXTCHANGED:
    case TCM_INSERTITEMW:
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
      if (!HasState(this, classlib::csLoading)) BGChanged();
      break;
    default: break;
  }
  return CommonWndProc(M, FCommonData.get());
}

// ---- unit routines ----

void DeletePage(TTabSheet* Page) {
  if (Page == nullptr) return;
  // One place to the left first: a freed active page then gives way to its left neighbour.
  if (Page->PageIndex() > 0) Page->SetPageIndex(Page->PageIndex() - 1);
  // The first page is freed too: a routine that deletes a page and leaves it standing would be a
  // plain fault.
  classlib::Free(Page);
}

void RegisterPageControlClasses() {
  classlib::RegisterClass<TsTabSkinData, classlib::TPersistent>(L"TsTabSkinData");
  classlib::RegisterClass<TsTabSheet, classlib::TTabSheet>(L"TsTabSheet");
  classlib::RegisterClass<TsPageControl, classlib::TPageControl>(L"TsPageControl");
}

}  // namespace skin
