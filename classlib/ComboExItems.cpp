// The extended combo box's items as a collection whose entries are views of the box's item list.
#include "classlib/ComboExItems.h"

#include "classlib/ScopeExit.h"
#include "classlib/StdCtrls.h"

namespace classlib {

namespace {

// Runs Work with Flag set, putting the flag back however it ends.
template <class F>
void Following(bool& Flag, F Work) {
  const bool outer = Flag;
  Flag = true;
  const TScopeExit back([&Flag, outer]() noexcept { Flag = outer; });
  Work();
}

}  // namespace

// ---- TComboExItemsItem ----

void TComboExItemsItem::DeclareProperties(TClassDecl<TComboExItemsItem>& d) {
  d.String(L"Caption", &TComboExItemsItem::Caption, &TComboExItemsItem::SetCaption);
  d.Integer(L"ImageIndex", &TComboExItemsItem::ImageIndex, &TComboExItemsItem::SetImageIndex, -1);
  d.Integer(L"SelectedImageIndex", &TComboExItemsItem::SelectedImageIndex, &TComboExItemsItem::SetSelectedImageIndex,
            -1);
  d.Integer(L"OverlayImageIndex", &TComboExItemsItem::OverlayImageIndex, &TComboExItemsItem::SetOverlayImageIndex, -1);
  d.Integer(L"Indent", &TComboExItemsItem::Indent, &TComboExItemsItem::SetIndent, -1);
}

TComboBoxStrings* TComboExItemsItem::List(int& Index) const {
  auto* items = dynamic_cast<TComboExItems*>(Collection());
  if (items == nullptr) return nullptr;
  Index = this->Index();
  TComboBoxStrings* list = items->Box()->FItems.get();
  return Index >= 0 && Index < list->Count() ? list : nullptr;
}

template <class F>
void TComboExItemsItem::Edit(F Change) {
  int index = -1;
  TComboBoxStrings* list = List(index);
  if (list == nullptr) return;
  TComboExItem ex = list->ItemEx(index);
  Change(ex);
  list->SetItemEx(index, ex);
  Changed(false);
}

std::wstring TComboExItemsItem::Caption() const {
  int index = -1;
  const TComboBoxStrings* list = List(index);
  return list != nullptr ? list->Strings(index) : std::wstring();
}

void TComboExItemsItem::SetCaption(const std::wstring& Value) {
  int index = -1;
  TComboBoxStrings* list = List(index);
  if (list == nullptr || list->Strings(index) == Value) return;
  list->SetStrings(index, Value);
  Changed(false);
}

int TComboExItemsItem::ImageIndex() const {
  int index = -1;
  const TComboBoxStrings* list = List(index);
  return list != nullptr ? list->ItemEx(index).ImageIndex : -1;
}

void TComboExItemsItem::SetImageIndex(int Value) {
  Edit([Value](TComboExItem& ex) { ex.ImageIndex = Value; });
}

int TComboExItemsItem::SelectedImageIndex() const {
  int index = -1;
  const TComboBoxStrings* list = List(index);
  return list != nullptr ? list->ItemEx(index).SelectedImageIndex : -1;
}

void TComboExItemsItem::SetSelectedImageIndex(int Value) {
  Edit([Value](TComboExItem& ex) { ex.SelectedImageIndex = Value; });
}

int TComboExItemsItem::OverlayImageIndex() const {
  int index = -1;
  const TComboBoxStrings* list = List(index);
  return list != nullptr ? list->ItemEx(index).OverlayImageIndex : -1;
}

void TComboExItemsItem::SetOverlayImageIndex(int Value) {
  Edit([Value](TComboExItem& ex) { ex.OverlayImageIndex = Value; });
}

int TComboExItemsItem::Indent() const {
  int index = -1;
  const TComboBoxStrings* list = List(index);
  return list != nullptr ? list->ItemEx(index).Indent : -1;
}

void TComboExItemsItem::SetIndent(int Value) {
  Edit([Value](TComboExItem& ex) { ex.Indent = Value; });
}

// ---- TComboExItems ----

TComboExItems::TComboExItems(TCustomComboBox* Owner) : TCollectionOf<TComboExItemsItem>(Owner), FBox(Owner) {}

TComboBoxStrings& TComboExItems::Strings() const { return *FBox->FItems; }

TComboExItemsItem* TComboExItems::AddItem(const std::wstring& Caption, int ImageIndex, int SelectedImageIndex,
                                          int OverlayImageIndex, int Indent) {
  TComboExItemsItem* item = Add();
  const int index = item->Index();
  Strings().SetStrings(index, Caption);
  Strings().SetItemEx(index, TComboExItem{ImageIndex, SelectedImageIndex, OverlayImageIndex, Indent});
  return item;
}

void TComboExItems::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  if (FFollowing) return;
  const int index = Item->Index();
  if (Action == cnAdded)
    Following(FFollowing, [&] { Strings().Insert(index, std::wstring()); });
  else if (Action == cnExtracting && index >= 0 && index < Strings().Count())
    Following(FFollowing, [&] { Strings().Delete(index); });
}

void TComboExItems::ItemMoved(int FromIndex, int ToIndex) {
  if (FFollowing) return;
  Following(FFollowing, [&] { Strings().Move(FromIndex, ToIndex); });
}

void TComboExItems::ListInserted(int Index) {
  Following(FFollowing, [&] { Insert(Index); });
}

void TComboExItems::ListDeleted(int Index) {
  Following(FFollowing, [&] { Delete(Index); });
}

void TComboExItems::ListMoved(int FromIndex, int ToIndex) {
  Following(FFollowing, [&] { TCollection::Items(FromIndex)->SetIndex(ToIndex); });
}

void TComboExItems::ListCleared() {
  Following(FFollowing, [&] { Clear(); });
}

}  // namespace classlib
