// The combo box of the standard controls (on a COMBOBOX or a ComboBoxEx32 window) and the item
// list it shows.
#include "classlib/StdCtrls.h"

#include <commctrl.h>

#include <algorithm>

#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "classlib/ScopeExit.h"

namespace classlib {

namespace {

// The window's -1 would ask the parent for the image (I_IMAGECALLBACK): no image is I_IMAGENONE.
int WindowImage(int Index) { return Index < 0 ? I_IMAGENONE : Index; }

void SetWindowFields(COMBOBOXEXITEMW& Item, const TComboExItem& Ex) {
  Item.iImage = WindowImage(Ex.ImageIndex);
  Item.iSelectedImage = WindowImage(Ex.SelectedImageIndex);
  Item.iOverlay = WindowImage(Ex.OverlayImageIndex);
  Item.iIndent = std::max(0, Ex.Indent);
}

// While a right-aligned box is made: the box and the hook that makes its text field right-aligned.
thread_local TCustomComboBox* g_rightAlignedBox = nullptr;
thread_local HHOOK g_rightFieldHook = nullptr;
thread_local WNDPROC g_fieldProc = nullptr;

// Stands in for the field's own procedure until WM_NCCREATE: the field takes its alignment from the
// style it is made with, and a style given later does not change it.
LRESULT CALLBACK RightAlignedFieldCreation(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  const WNDPROC proc = g_fieldProc;
  if (proc == nullptr) return DefWindowProcW(Window, Msg, WParam, LParam);
  if (Msg == WM_NCCREATE) {
    SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
    g_fieldProc = nullptr;
    reinterpret_cast<CREATESTRUCTW*>(LParam)->style |= ES_RIGHT;
    SetWindowLongPtrW(Window, GWL_STYLE, GetWindowLongPtrW(Window, GWL_STYLE) | ES_RIGHT);
  }
  return CallWindowProcW(proc, Window, Msg, WParam, LParam);
}

LRESULT CALLBACK RightAlignedFieldHook(int Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HCBT_CREATEWND && g_rightAlignedBox != nullptr && g_rightAlignedBox->HandleAllocated()) {
    const HWND window = reinterpret_cast<HWND>(WParam);
    CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(LParam)->lpcs;
    wchar_t name[8]{};
    const HWND box = g_rightAlignedBox->Handle();
    // The extended box keeps its field in its inner box.
    const bool inBox = cs->hwndParent != nullptr && (cs->hwndParent == box || GetParent(cs->hwndParent) == box);
    if (inBox && GetClassNameW(window, name, 8) > 0 && lstrcmpiW(name, L"Edit") == 0 && g_fieldProc == nullptr)
      g_fieldProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RightAlignedFieldCreation)));
  }
  return CallNextHookEx(g_rightFieldHook, Code, WParam, LParam);
}

}  // namespace

// ---- TComboBoxStrings ----

HWND TComboBoxStrings::Window() const { return owner_->FHandle; }

bool TComboBoxStrings::Extended() const { return owner_->Extended(); }

TComboExItems* TComboBoxStrings::Follower() const {
  TComboExItems* ex = owner_->FItemsEx.get();
  return ex != nullptr && !ex->FFollowing ? ex : nullptr;
}

void TComboBoxStrings::InsertIntoWindow(HWND w, int index) const {
  const Item& item = items_[static_cast<std::size_t>(index)];
  if (!Extended()) {
    SendMessageW(w, CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item.text.c_str()));
    return;
  }
  COMBOBOXEXITEMW cbe{};
  cbe.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_OVERLAY | CBEIF_INDENT;
  cbe.iItem = index;
  cbe.pszText = const_cast<wchar_t*>(item.text.c_str());
  SetWindowFields(cbe, item.ex);
  SendMessageW(w, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&cbe));
}

void TComboBoxStrings::DeleteFromWindow(HWND w, int index) const {
  SendMessageW(w, Extended() ? CBEM_DELETEITEM : CB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void TComboBoxStrings::Check(int index) const {
  if (index < 0 || index >= GetCount()) ListIndexError(index);
}

std::wstring TComboBoxStrings::Get(int index) const {
  Check(index);
  return items_[static_cast<std::size_t>(index)].text;
}

TObject* TComboBoxStrings::GetObject(int index) const {
  Check(index);
  return items_[static_cast<std::size_t>(index)].object;
}

void TComboBoxStrings::PutObject(int index, TObject* object) {
  Check(index);
  items_[static_cast<std::size_t>(index)].object = object;
}

int TComboBoxStrings::Add(const std::wstring& text) {
  int index = GetCount();
  if (owner_->Sorted()) {
    index = 0;
    while (index < GetCount() && CompareStrings(items_[static_cast<std::size_t>(index)].text, text) <= 0) ++index;
  }
  Insert(index, text);
  return index;
}

void TComboBoxStrings::Insert(int index, const std::wstring& text) {
  if (index < 0 || index > GetCount()) ListIndexError(index);
  items_.insert(items_.begin() + index, Item{text, nullptr, {}});
  if (owner_->FItemIndex >= index) ++owner_->FItemIndex;
  if (HWND w = Window()) InsertIntoWindow(w, index);
  if (TComboExItems* ex = Follower()) ex->ListInserted(index);
}

int TComboBoxStrings::AddItem(const std::wstring& text, const TComboExItem& ex) {
  const int index = Add(text);
  SetItemEx(index, ex);
  return index;
}

TComboExItem TComboBoxStrings::ItemEx(int index) const {
  Check(index);
  return items_[static_cast<std::size_t>(index)].ex;
}

void TComboBoxStrings::SetItemEx(int index, const TComboExItem& ex) {
  Check(index);
  Item& item = items_[static_cast<std::size_t>(index)];
  if (item.ex == ex) return;
  item.ex = ex;
  HWND w = Window();
  if (!w || !Extended()) return;
  COMBOBOXEXITEMW cbe{};
  cbe.mask = CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_OVERLAY | CBEIF_INDENT;
  cbe.iItem = index;
  SetWindowFields(cbe, ex);
  SendMessageW(w, CBEM_SETITEMW, 0, reinterpret_cast<LPARAM>(&cbe));
}

void TComboBoxStrings::Delete(int index) {
  Check(index);
  items_.erase(items_.begin() + index);
  if (owner_->FItemIndex == index)
    owner_->FItemIndex = -1;
  else if (owner_->FItemIndex > index)
    --owner_->FItemIndex;
  if (HWND w = Window()) DeleteFromWindow(w, index);
  if (TComboExItems* ex = Follower()) ex->ListDeleted(index);
}

void TComboBoxStrings::Move(int currentIndex, int newIndex) {
  Check(currentIndex);
  Check(newIndex);
  if (currentIndex == newIndex) return;
  const int selected = owner_->ItemIndex();
  Item moved = std::move(items_[static_cast<std::size_t>(currentIndex)]);
  items_.erase(items_.begin() + currentIndex);
  items_.insert(items_.begin() + newIndex, std::move(moved));
  // The items between the two places shift by one towards the old place.
  int now = selected;
  if (selected == currentIndex)
    now = newIndex;
  else if (currentIndex < selected && selected <= newIndex)
    --now;
  else if (newIndex <= selected && selected < currentIndex)
    ++now;
  owner_->FItemIndex = now;
  if (HWND w = Window()) {
    DeleteFromWindow(w, currentIndex);
    InsertIntoWindow(w, newIndex);
    SendMessageW(w, CB_SETCURSEL, static_cast<WPARAM>(now), 0);
  }
  if (TComboExItems* ex = Follower()) ex->ListMoved(currentIndex, newIndex);
}

void TComboBoxStrings::Exchange(int index1, int index2) {
  Check(index1);
  Check(index2);
  if (index1 == index2) return;
  const int low = std::min(index1, index2), high = std::max(index1, index2);
  BeginUpdate();
  try {
    Move(high, low);
    Move(low + 1, high);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TComboBoxStrings::Clear() {
  const int count = GetCount();
  items_.clear();
  owner_->FItemIndex = -1;
  if (TComboExItems* ex = Follower()) ex->ListCleared();
  HWND w = Window();
  if (!w) return;
  if (!Extended()) {
    SendMessageW(w, CB_RESETCONTENT, 0, 0);
    return;
  }
  // The extended window frees its items one by one; from the end, nothing moves.
  for (int i = count - 1; i >= 0; --i) SendMessageW(w, CBEM_DELETEITEM, static_cast<WPARAM>(i), 0);
}

int TComboBoxStrings::IndexOf(const std::wstring& text) const { return TStrings::IndexOf(text); }

void TComboBoxStrings::Put(int index, const std::wstring& text) {
  Check(index);
  const int selected = owner_->ItemIndex();
  TObject* object = items_[static_cast<std::size_t>(index)].object;
  items_[static_cast<std::size_t>(index)].text = text;
  if (HWND w = Window()) {
    DeleteFromWindow(w, index);
    InsertIntoWindow(w, index);
    if (selected == index) SendMessageW(w, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  items_[static_cast<std::size_t>(index)].object = object;
}

void TComboBoxStrings::SetUpdateState(bool updating) {
  HWND w = Window();
  if (!w) return;
  SendMessageW(w, WM_SETREDRAW, updating ? FALSE : TRUE, 0);
  if (!updating) InvalidateRect(w, nullptr, TRUE);
}

void TComboBoxStrings::Upload() {
  HWND w = Window();
  if (!w) return;
  if (Extended()) {
    for (int i = static_cast<int>(SendMessageW(w, CB_GETCOUNT, 0, 0)) - 1; i >= 0; --i)
      SendMessageW(w, CBEM_DELETEITEM, static_cast<WPARAM>(i), 0);
  } else {
    SendMessageW(w, CB_RESETCONTENT, 0, 0);
  }
  for (int i = 0; i < GetCount(); ++i) InsertIntoWindow(w, i);
  SendMessageW(w, CB_SETCURSEL, static_cast<WPARAM>(owner_->FItemIndex), 0);
}

// ---- TCustomComboBox ----

TCustomComboBox::TCustomComboBox(TComponent* AOwner, TComboWindow Kind)
    : TWinControl(AOwner),
      FItems(std::make_unique<TComboBoxStrings>(this)),
      FCanvas(std::make_unique<TCanvas>()),
      FKind(Kind) {
  if (Kind == TComboWindow::Extended) FItemsEx = std::make_unique<TComboExItems>(this);
  ControlStyle = {csCaptureMouse, csDoubleClicks, csFixedHeight};
  FWidth = 145;
  FHeight = 21;
  FTabStop = true;
}

TCustomComboBox::~TCustomComboBox() { SetImages(nullptr); }

HWND TCustomComboBox::ComboHandle() const {
  if (!FHandle || !Extended()) return FHandle;
  // Asked on nearly every message of a skinned box: the hooked window answers without a message.
  if (innerHook_.Hooked()) return innerHook_.Handle();
  return reinterpret_cast<HWND>(SendMessageW(FHandle, CBEM_GETCOMBOCONTROL, 0, 0));
}

int TCustomComboBox::AddItem(const std::wstring& Caption, int ImageIndex, int SelectedImageIndex, int OverlayImageIndex,
                             int Indent) {
  return FItems->AddItem(Caption, TComboExItem{ImageIndex, SelectedImageIndex, OverlayImageIndex, Indent});
}

void TCustomComboBox::SetImages(TCustomImageList* Value) {
  if (FImages == Value) return;
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages) FImages->FreeNotification(this);
  SendImageList();
  if (FHandle && !ComponentState().Contains(csDestroying)) Invalidate();
}

void TCustomComboBox::SendImageList() {
  if (FHandle && Extended())
    SendMessageW(FHandle, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(FImages ? FImages->Handle() : nullptr));
}

void TCustomComboBox::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) {
    FImages = nullptr;
    SendImageList();
  }
}

void TCustomComboBox::DeclareProperties(TClassDecl<TCustomComboBox>& d) {
  d.Enum(L"Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle, csDropDown);
  d.Integer(L"DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount, 8);
  d.Bool(L"Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted, false);
  d.Integer(L"MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength, 0);
  d.Integer(L"ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight, 16);
  d.StringList(
      L"Items",
      [](TCustomComboBox* c) { return c->Items()->Lines(); },
      [](TCustomComboBox* c, const std::vector<std::wstring>& items) { c->Items()->SetLines(items); });
  d.Integer(L"ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex, -1);
  d.Bool(L"AutoComplete", &TCustomComboBox::AutoComplete, &TCustomComboBox::SetAutoComplete, true);
  d.Enum(L"BiDiMode", &TCustomComboBox::BiDiMode, &TCustomComboBox::SetBiDiMode, bdLeftToRight);
  d.Bool(L"TabStop", &TCustomComboBox::TabStop, &TCustomComboBox::SetTabStop, true);
  d.Event(L"OnChange", &TCustomComboBox::OnChange);
  d.Event(L"OnSelect", &TCustomComboBox::OnSelect);
  d.Event(L"OnDropDown", &TCustomComboBox::OnDropDown);
  d.Event(L"OnCloseUp", &TCustomComboBox::OnCloseUp);
  d.Event(L"OnDrawItem", &TCustomComboBox::OnDrawItem);
  d.Event(L"OnMeasureItem", &TCustomComboBox::OnMeasureItem);
}

int TCustomComboBox::ItemIndex() const {
  if (FHandle) return static_cast<int>(SendMessageW(FHandle, CB_GETCURSEL, 0, 0));
  return FItemIndex;
}

void TCustomComboBox::SetItemIndex(int Value) {
  if (ComponentState().Contains(csLoading)) {
    // Items may come after ItemIndex in a description: keep the wish until Loaded.
    FItemIndex = Value;
    return;
  }
  FItemIndex = (Value >= 0 && Value < FItems->Count()) ? Value : -1;
  if (FHandle) SendMessageW(FHandle, CB_SETCURSEL, static_cast<WPARAM>(FItemIndex), 0);
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  RecreateWnd();
}

void TCustomComboBox::SetDropDownCount(int Value) {
  FDropDownCount = std::max(1, Value);
  if (FHandle) SendMessageW(ComboHandle(), CB_SETMINVISIBLE, static_cast<WPARAM>(FDropDownCount), 0);
}

void TCustomComboBox::SetSorted(bool Value) {
  if (FSorted == Value) return;
  FSorted = Value;
  if (!Value || FItems->Count() < 2) return;
  std::vector<std::wstring> items;
  for (int i = 0; i < FItems->Count(); ++i) items.push_back(FItems->Strings(i));
  FItems->Clear();
  for (const std::wstring& s : items) FItems->Add(s);
}

void TCustomComboBox::SetItemHeight(int Value) {
  if (Value < 1) return;
  FItemHeight = Value;
  MeasureItemsAgain();
}

void TCustomComboBox::MeasureItemsAgain() {
  // The extended window measures its inner box itself.
  if (!FHandle || Extended()) return;
  const LONG_PTR style = GetWindowLongPtrW(FHandle, GWL_STYLE);
  if ((style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) == 0) return;
  // As the window measures when it is made: the selection field (-1), then the items (one for all
  // of a fixed box).
  const auto measure = [this](int Index) {
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_COMBOBOX;
    mis.CtlID = static_cast<UINT>(GetDlgCtrlID(FHandle));
    mis.itemID = static_cast<UINT>(Index);
    mis.itemHeight = static_cast<UINT>(FItemHeight);
    Perform(CN_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
    SendMessageW(FHandle, CB_SETITEMHEIGHT, static_cast<WPARAM>(Index), static_cast<LPARAM>(mis.itemHeight));
  };
  measure(-1);
  if ((style & CBS_OWNERDRAWVARIABLE) == 0) {
    measure(0);
    return;
  }
  for (int i = 0; i < FItems->Count(); ++i) measure(i);
}

void TCustomComboBox::SetMaxLength(int Value) {
  FMaxLength = std::max(0, Value);
  if (FHandle) SendMessageW(FHandle, CB_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
}

void TCustomComboBox::SetCharCase(TEditCharCase Value) {
  if (FCharCase == Value) return;
  FCharCase = Value;
  ApplyCharCase();
}

void TCustomComboBox::ApplyCharCase() {
  const HWND edit = EditHandle();
  if (edit == nullptr) return;
  // The edit field takes the case change without being made anew.
  LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE) & ~LONG_PTR(ES_UPPERCASE | ES_LOWERCASE);
  if (FCharCase == ecUpperCase) style |= ES_UPPERCASE;
  if (FCharCase == ecLowerCase) style |= ES_LOWERCASE;
  SetWindowLongPtrW(edit, GWL_STYLE, style);
}

bool TCustomComboBox::DroppedDown() const { return FHandle && SendMessageW(FHandle, CB_GETDROPPEDSTATE, 0, 0) != 0; }

void TCustomComboBox::SetDroppedDown(bool Value) {
  if (FHandle) SendMessageW(FHandle, CB_SHOWDROPDOWN, Value, 0);
}

void TCustomComboBox::Clear() {
  FItems->Clear();
  if (FStyle != csDropDownList) SetText(L"");
}

void TCustomComboBox::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  if (Extended()) {
    // The extended window makes its inner box owner-drawn itself and draws the items.
    CreateSubClass(Params, WC_COMBOBOXEXW);
    Params.Style |= WS_VSCROLL | WS_CLIPCHILDREN;
    Params.Style |= FStyle == csSimple ? CBS_SIMPLE : FStyle == csDropDown ? CBS_DROPDOWN : CBS_DROPDOWNLIST;
    return;
  }
  CreateSubClass(Params, L"COMBOBOX");
  Params.Style |= WS_VSCROLL | CBS_AUTOHSCROLL;
  switch (FStyle) {
    case csDropDown: Params.Style |= CBS_DROPDOWN; break;
    case csSimple: Params.Style |= CBS_SIMPLE; break;
    case csDropDownList: Params.Style |= CBS_DROPDOWNLIST; break;
    case csOwnerDrawFixed: Params.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS; break;
    case csOwnerDrawVariable: Params.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS; break;
  }
}

void TCustomComboBox::CreateWindowHandle(const TCreateParams& Params) {
  // The height a drop-down combo box is created with is the height of its open list.
  TCreateParams p = Params;
  if (FStyle != csSimple) p.Height = FHeight + FItemHeight * FDropDownCount + 2;
  // A system box that does not hand its right alignment (WS_EX_RIGHT) to the text field it makes
  // would have a right-to-left user type from the left: the field is made right-aligned as it is made.
  const bool rightAligned = (p.ExStyle & WS_EX_RIGHT) != 0;
  TCustomComboBox* outerBox = g_rightAlignedBox;
  HHOOK outerHook = g_rightFieldHook;
  if (rightAligned) {
    g_rightAlignedBox = this;
    g_rightFieldHook = SetWindowsHookExW(WH_CBT, &RightAlignedFieldHook, nullptr, GetCurrentThreadId());
  }
  const TScopeExit unhook([&]() noexcept {
    if (rightAligned && g_rightFieldHook != nullptr) UnhookWindowsHookEx(g_rightFieldHook);
    g_rightFieldHook = outerHook;
    g_rightAlignedBox = outerBox;
    g_fieldProc = nullptr;
  });
  TWinControl::CreateWindowHandle(p);
}

void TCustomComboBox::InitializeWindow() {
  SendMessageW(ComboHandle(), CB_SETMINVISIBLE, static_cast<WPARAM>(FDropDownCount), 0);
  SendMessageW(FHandle, CB_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
  SendImageList();
  SendExtendedStyle();
  FItems->Upload();
  HookEditField();
  ApplyCharCase();
  if (FStyle == csDropDown || FStyle == csSimple)
    if (FItemIndex < 0) StoreText(FText);
  if (!FTextHint.empty()) SetTextHint(FTextHint);
}

void TCustomComboBox::HookEditField() {
  editHook_.Unhook();
  innerHook_.Unhook();
  listHook_.Unhook();
  if (Extended()) {
    HookChild(innerHook_, ComboHandle());
    HookChild(editHook_, reinterpret_cast<HWND>(SendMessageW(FHandle, CBEM_GETEDITCONTROL, 0, 0)));
    return;
  }
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(FHandle, &info)) return;
  HookChild(listHook_, info.hwndList);
  if (info.hwndItem == FHandle) return;
  HookChild(editHook_, info.hwndItem);
}

void TCustomComboBox::HookChild(TWindowHook& Hook, HWND Child) {
  if (Child == nullptr) return;
  Hook.Hook(Child, [this](HWND h, UINT msg, WPARAM w, LPARAM l, const TWindowHook::TNext& next) {
    // Nested messages of the field keep their own way down.
    const TWindowHook::TNext* outer = editNext_;
    editNext_ = &next;
    TMessage m{msg, w, l, 0};
    try {
      ComboWndProc(m, h);
    } catch (...) {
      editNext_ = outer;
      throw;
    }
    editNext_ = outer;
    // The extended box never holds the focus itself: its inner windows' focus is the box's.
    if (msg == WM_SETFOCUS && Extended())
      if (TCustomForm* form = GetParentForm(this)) form->SetFocusedControl(this);
    return m.Result;
  });
}

void TCustomComboBox::ComboWndProc(TMessage& M, HWND ChildWnd) {
  const bool field = Extended() && ChildWnd != nullptr && ChildWnd == EditHandle();
  const bool plainField = !Extended() && ChildWnd != nullptr && ChildWnd == EditHandle();
  if (field && AutoCompleteBefore(M)) return;
  if (plainField && TypedBefore(M, true)) return;
  if (editNext_ != nullptr) M.Result = (*editNext_)(M.Msg, M.WParam, M.LParam);
  if (field) AutoCompleteAfter(M);
  if (plainField) TypedAfter(M);
}

namespace {

// A character that types into the text: not a control character, not with Ctrl or Alt held.
bool TypesText(WPARAM Char) {
  return Char >= 32 && Char != 127 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
}

}  // namespace

int TCustomComboBox::ItemStartingWith(const std::wstring& Text) const {
  if (Text.empty()) return -1;
  const std::wstring wanted = AnsiUpperCase(Text);
  for (int i = 0; i < FItems->Count(); ++i) {
    const std::wstring& item = FItems->Strings(i);
    if (item.size() >= Text.size() && AnsiUpperCase(std::wstring_view(item).substr(0, Text.size())) == wanted)
      return i;
  }
  return -1;
}

bool TCustomComboBox::TypedBefore(TMessage& M, bool Field) {
  if (M.Msg != WM_CHAR || FStyle == csSimple) return false;
  const bool typed = TypesText(M.WParam);
  if (FAutoDropDown && typed && !DroppedDown()) SetDroppedDown(true);
  // The edit field of a drop-down box types itself; a drop-down list searches here.
  if (Field || FStyle != csDropDownList || !FAutoComplete) return false;
  if (M.WParam == VK_BACK) {
    if (!FFilter.empty()) FFilter.pop_back();
  } else if (typed) {
    const DWORD now = GetTickCount();
    if (now - FFilterTime >= static_cast<DWORD>(std::max(FAutoCompleteDelay, 0))) FFilter.clear();
    FFilterTime = now;
    FFilter.push_back(static_cast<wchar_t>(M.WParam));
  } else {
    return false;
  }
  const int found = ItemStartingWith(FFilter);
  if (found < 0) {
    // A character that matches nothing does not spoil the search for the next one.
    if (typed && !FFilter.empty()) FFilter.pop_back();
  } else if (found != ItemIndex()) {
    SendMessageW(FHandle, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    FItemIndex = found;
    Click();
    Select();
  }
  M.Result = 0;
  return true;
}

void TCustomComboBox::TypedAfter(const TMessage& M) {
  if (M.Msg != WM_CHAR || FStyle != csDropDown || !FAutoComplete || !TypesText(M.WParam)) return;
  const HWND edit = EditHandle();
  const int length = GetWindowTextLengthW(edit);
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // Only typing at the end of the text completes it.
  if (length <= 0 || start != end || static_cast<int>(end) != length) return;
  std::wstring typed(static_cast<std::size_t>(length) + 1, L'\0');
  typed.resize(static_cast<std::size_t>(GetWindowTextW(edit, typed.data(), length + 1)));
  const int found = ItemStartingWith(typed);
  if (found < 0) return;
  SetItemIndex(found);
  const int full = GetWindowTextLengthW(edit);
  SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(typed.size()), static_cast<LPARAM>(full));
  Change();
}

void TCustomComboBox::KeyPress(wchar_t& Key) {
  TWinControl::KeyPress(Key);
  if (Key == 0 || Extended()) return;
  TMessage m{WM_CHAR, static_cast<WPARAM>(Key), 0, 0};
  if (TypedBefore(m, false)) Key = 0;
}

void TCustomComboBox::SetTextHint(const std::wstring& Value) {
  FTextHint = Value;
  if (!FHandle || Extended()) return;
  const LPARAM text = reinterpret_cast<LPARAM>(FTextHint.c_str());
  // Systems whose combo box keeps no hint of its own give it to the edit field.
  if (SendMessageW(FHandle, CB_SETCUEBANNER, 0, text) != 1)
    if (const HWND edit = EditHandle()) SendMessageW(edit, EM_SETCUEBANNER, FALSE, text);
}

void TCustomComboBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  if (OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  const bool selected = State.Contains(odSelected);
  FCanvas->SetFont(Font());
  FCanvas->Brush()->SetColor(selected ? clHighlight : Color());
  FCanvas->Font()->SetColor(selected ? clHighlightText : Font()->Color());
  FCanvas->FillRect(Rect);
  if (Index >= 0 && Index < FItems->Count()) {
    RECT r{Rect.Left + 2, Rect.Top, Rect.Right, Rect.Bottom};
    const std::wstring text = FItems->Strings(Index);
    HDC dc = FCanvas->Handle();
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (State.Contains(odFocused)) {
    RECT r{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
    DrawFocusRect(FCanvas->Handle(), &r);
  }
}

void TCustomComboBox::MeasureItem(int Index, int& Height) {
  if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomComboBox::SaveWindowState() { FItemIndex = static_cast<int>(SendMessageW(FHandle, CB_GETCURSEL, 0, 0)); }

std::wstring TCustomComboBox::GetText() const {
  if ((FStyle == csDropDown || FStyle == csSimple) && Extended() && FHandle) {
    // The extended window keeps its text in its edit field.
    const HWND edit = reinterpret_cast<HWND>(SendMessageW(FHandle, CBEM_GETEDITCONTROL, 0, 0));
    if (edit == nullptr) return FText;
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(std::max(0, GetWindowTextW(edit, text.data(), static_cast<int>(text.size())))));
    return text;
  }
  if (FStyle == csDropDown || FStyle == csSimple) return TWinControl::GetText();
  int index = ItemIndex();
  return index >= 0 && index < FItems->Count() ? FItems->Strings(index) : std::wstring();
}

void TCustomComboBox::StoreText(const std::wstring& Value) {
  if ((FStyle == csDropDown || FStyle == csSimple) && Extended() && FHandle) {
    FText = Value;
    if (HWND edit = reinterpret_cast<HWND>(SendMessageW(FHandle, CBEM_GETEDITCONTROL, 0, 0)))
      SetWindowTextW(edit, Value.c_str());
    return;
  }
  if (FStyle == csDropDown || FStyle == csSimple) {
    TWinControl::StoreText(Value);
    return;
  }
  SetItemIndex(FItems->IndexOf(Value));
}

void TCustomComboBox::Change() {
  Changed();
  if (!ComponentState().Contains(csLoading) && OnChange) OnChange(this);
}

void TCustomComboBox::Select() {
  if (OnSelect)
    OnSelect(this);
  else
    Change();
  if (FAutoCloseUp && FStyle != csSimple && FHandle && DroppedDown()) SetDroppedDown(false);
}

void TCustomComboBox::Dispatch(TMessage& M) {
  if (M.Msg == WM_GETDLGCODE && Extended() && FHandle) {
    // The ComboBoxEx32 itself wants no keys; the window inside it that has the focus does, and
    // without its answer the arrows would move the focus instead of the selection.
    const HWND edit = EditHandle();
    const HWND target = edit != nullptr && GetFocus() == edit ? edit : ComboHandle();
    M.Result = target != nullptr ? SendMessageW(target, WM_GETDLGCODE, M.WParam, M.LParam) : 0;
    return;
  }
  if ((M.Msg == WM_CTLCOLOREDIT || M.Msg == WM_CTLCOLORSTATIC) && Extended() && M.LParam != 0 &&
      reinterpret_cast<HWND>(M.LParam) == EditHandle()) {
    // The ComboBoxEx32's edit field is no library control: the box gives it its own colours.
    M.Result = ColorMessage(M);
    return;
  }
  if (M.Msg == CN_DRAWITEM) {
    const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(M.LParam);
    FCanvas->SetHandle(dis->hDC);
    try {
      DrawItem(static_cast<int>(dis->itemID),
               TRect{dis->rcItem.left, dis->rcItem.top, dis->rcItem.right, dis->rcItem.bottom},
               OwnerDrawStateOf(dis->itemState));
    } catch (...) {
      FCanvas->SetHandle(nullptr);
      throw;
    }
    FCanvas->SetHandle(nullptr);
    M.Result = TRUE;
    return;
  }
  if (M.Msg == CN_MEASUREITEM) {
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(M.LParam);
    int height = FItemHeight;
    if (FStyle == csOwnerDrawVariable) MeasureItem(static_cast<int>(mis->itemID), height);
    mis->itemHeight = static_cast<UINT>(std::max(1, height));
    M.Result = TRUE;
    return;
  }
  if (M.Msg == CM_FONTCHANGED) {
    TWinControl::Dispatch(M);
    // An owner-drawn window keeps the heights it measured with the old font.
    MeasureItemsAgain();
    return;
  }
  if (M.Msg == CN_COMMAND) {
    switch (HIWORD(M.WParam)) {
      case CBN_SELCHANGE:
        FItemIndex = static_cast<int>(SendMessageW(FHandle, CB_GETCURSEL, 0, 0));
        Click();
        Select();
        break;
      case CBN_EDITCHANGE: Change(); break;
      case CBN_DROPDOWN:
        if (OnDropDown) OnDropDown(this);
        break;
      case CBN_CLOSEUP:
        if (OnCloseUp) OnCloseUp(this);
        break;
      default: break;
    }
    M.Result = 0;
    return;
  }
  TWinControl::Dispatch(M);
}

}  // namespace classlib
