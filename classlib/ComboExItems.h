#pragma once
// The items of an extended combo box as a collection (ItemsEx), so that a description can give
// each item its images and indent. The box's item list stays the one store: an entry of the
// collection holds nothing itself and reads and writes the item at its own place, and the
// collection gains, loses and moves entries whenever the list gains, loses or moves items (and
// the other way round), so both always show the same items.
#include <string>

#include "classlib/Classes.h"
#include "classlib/TypInfo.h"

namespace classlib {

class TCustomComboBox;
class TComboBoxStrings;

class TComboExItemsItem : public TCollectionItem {
 public:
  explicit TComboExItemsItem(TCollection* Collection) : TCollectionItem(Collection) {}
  std::wstring ClassName() const override { return L"TComboExItemsItem"; }
  // Published: Caption, ImageIndex, SelectedImageIndex, OverlayImageIndex, Indent (-1 is none).
  static void DeclareProperties(TClassDecl<TComboExItemsItem>& d);

  std::wstring Caption() const;
  void SetCaption(const std::wstring& Value);
  int ImageIndex() const;
  void SetImageIndex(int Value);
  int SelectedImageIndex() const;
  void SetSelectedImageIndex(int Value);
  int OverlayImageIndex() const;
  void SetOverlayImageIndex(int Value);
  // In steps of 10 pixels.
  int Indent() const;
  void SetIndent(int Value);

 private:
  // The box's item list and this entry's place in it; nullptr when the entry is in no list yet.
  TComboBoxStrings* List(int& Index) const;
  template <class F>
  void Edit(F Change);
};

class TComboExItems : public TCollectionOf<TComboExItemsItem> {
 public:
  explicit TComboExItems(TCustomComboBox* Owner);
  std::wstring ClassName() const override { return L"TComboExItems"; }
  TCustomComboBox* Box() const { return FBox; }
  // Adds an item with its images and indent at the end.
  TComboExItemsItem* AddItem(const std::wstring& Caption, int ImageIndex = -1, int SelectedImageIndex = -1,
                             int OverlayImageIndex = -1, int Indent = -1);

 protected:
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
  void ItemMoved(int FromIndex, int ToIndex) override;

 private:
  friend class TComboBoxStrings;
  // The item list changed by itself: the entries follow without telling it back.
  void ListInserted(int Index);
  void ListDeleted(int Index);
  void ListMoved(int FromIndex, int ToIndex);
  void ListCleared();
  TComboBoxStrings& Strings() const;

  TCustomComboBox* FBox;
  // One side is following the other: what changes now must not be told back.
  bool FFollowing = false;
};

}  // namespace classlib
