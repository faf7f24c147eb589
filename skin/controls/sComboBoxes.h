#pragma once
// The extended combo box (items with images, selected images and indents, on the system's
// ComboBoxEx32 window) and the colour box built on it. Both are the skinned combo box of
// sComboBox.h with these differences: the skin paints the inner combo window (ExHandle), not the
// ComboBoxEx32 around it; items are painted by DrawSkinItem (image, indent, swatch) when the
// ComboBoxEx32 asks its owner to draw them; the button is the scroll bar's width; the drop-down
// list is skinned whatever its length; focus changes are guarded against re-entry (the
// ComboBoxEx32 passes its focus on to the inner window at once); and a read-only box also
// swallows the list's selection and edit notifications. The colour box lists named colours (each
// item's object is its colour) and may lead with a "Custom..." entry that picks a colour through
// one colour dialog shared by every box. Win32 only.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/EnumInfo.h"
#include "classlib/ImgList.h"
#include "skin/controls/sColorBoxRules.h"
#include "skin/controls/sComboBox.h"

namespace skin {

class TsColorDialog;

using classlib::TComboExItem;

class TsCustomComboBoxEx : public TsCustomComboBox {
 public:
  explicit TsCustomComboBoxEx(classlib::TComponent* AOwner);
  std::wstring ClassName() const override { return L"TsCustomComboBoxEx"; }
  static void DeclareProperties(classlib::TClassDecl<TsCustomComboBoxEx>& d);

  // The inner combo window, the one the skin paints; nullptr before the window exists.
  HWND ExHandle() const { return ComboHandle(); }
  classlib::TComboBoxExStyle ExStyle() const { return classlib::ComboExStyleOf(Style()); }
  void SetExStyle(classlib::TComboBoxExStyle Value) { SetStyle(classlib::ComboStyleOf(Value)); }
  // Items with their image, selected image, overlay and indent (in steps of 10 pixels), also as
  // the collection ItemsEx; the window's own styles; completion of typed text.
  using classlib::TCustomComboBox::AddItem;
  using classlib::TCustomComboBox::AutoCompleteOptions;
  using classlib::TCustomComboBox::Images;
  using classlib::TCustomComboBox::ItemEx;
  using classlib::TCustomComboBox::ItemsEx;
  using classlib::TCustomComboBox::SetAutoCompleteOptions;
  using classlib::TCustomComboBox::SetImages;
  using classlib::TCustomComboBox::SetItemEx;
  using classlib::TCustomComboBox::SetStyleEx;
  using classlib::TCustomComboBox::StyleEx;
  // The extras of the item at ItemIndex; false when none is selected.
  bool GetSelectedItem(TComboExItem& Item) const;

  // Paints item Index (the edit part with odComboBoxEdit) into Rect of DC; true when painted.
  virtual bool DrawSkinItem(int Index, const TRect& Rect, HDC DC, classlib::TOwnerDrawState State);
  // The cache onto DC (nullptr: a DC of the inner window): only the button while the list is down.
  void WMPaint(HDC DC);

 protected:
  void CreateWnd() override;
  void DrawItem(int Index, const TRect& Rect, classlib::TOwnerDrawState State) override;
  void ComboWndProc(classlib::TMessage& Message, HWND ChildWnd) override;
  void BoxWndProc(classlib::TMessage& Message) override;
  // An item the ComboBoxEx32 asks its owner to draw; Result 1 when drawn here.
  virtual void WMDrawItem(classlib::TMessage& Message);
  int ButtonWidth() const override { return GetSystemMetrics(SM_CXVSCROLL); }
  bool ListSkinnedAtOnce() const override { return true; }
  bool ReadOnlyRefuses(const classlib::TMessage& Message, LRESULT& Answer) const override;
  TRect CacheTextRect() const override;
  classlib::TOwnerDrawState CacheItemState() const override;

 private:
  // The section's colour and font colour, unless the application set its own.
  void ApplySectionColours();
  bool ExSkinCommand(classlib::TMessage& Message);
  bool ExSkinnedMessage(classlib::TMessage& Message);
  void AfterInheritedEx(const classlib::TMessage& Message);
  // The focus change of the box, guarded against the nested one the ComboBoxEx32 causes.
  void FocusChange(classlib::TMessage& Message, bool Entering);
  void RedrawInner(UINT Flags);
  void PaintEditChild(HWND Edit);
};

class TsComboBoxEx : public TsCustomComboBoxEx {
 public:
  explicit TsComboBoxEx(classlib::TComponent* AOwner) : TsCustomComboBoxEx(AOwner) {}
  std::wstring ClassName() const override { return L"TsComboBoxEx"; }
};

using TGetColorsEvent = std::function<void(classlib::TObject* Sender, classlib::TStrings* Items)>;
using TOnColorName = std::function<void(classlib::TObject* Sender, TColor Color, std::wstring& ColorName)>;

class TsCustomColorBox : public TsCustomComboBoxEx {
 public:
  explicit TsCustomColorBox(classlib::TComponent* AOwner);
  std::wstring ClassName() const override { return L"TsCustomColorBox"; }
  static void DeclareProperties(classlib::TClassDecl<TsCustomColorBox>& d);

  TsColorBoxStyle Style() const { return FStyle; }
  void SetStyle(TsColorBoxStyle Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  // The selected colour: the remembered one without a window, kNoColorSelected with no item.
  TColor Selected() const;
  void SetSelected(TColor Value);
  bool ShowColorName() const { return FShowColorName; }
  void SetShowColorName(bool Value);
  TColor DefaultColorColor() const { return FDefaultColorColor; }
  void SetDefaultColorColor(TColor Value);
  TColor NoneColorColor() const { return FNoneColorColor; }
  void SetNoneColorColor(TColor Value);
  // Item I's colour (clNone below 0) and name.
  TColor GetColor(int I) const;
  std::wstring GetColorName(int I) const;
  // The swatch of an item rect: with the name shown its left part, twice as wide as high,
  // otherwise the rect short of the button; inset by Margin + 1 when focused, else by 1.
  TRect ColorRect(const TRect& Rect, classlib::TOwnerDrawState State) const;
  // An item's object holding a colour, for OnGetColors: Items->AddObject(name, ColorObject(c)).
  static classlib::TObject* ColorObject(TColor Color);

  // Builds the list from Style (later, when the box has no window yet).
  void PopulateList();
  // The custom entry takes a colour from the shared dialog; false when the user cancels.
  virtual bool PickCustomColor();

  TGetColorsEvent OnGetColors;
  TOnColorName OnColorName;

  bool DrawSkinItem(int Index, const TRect& Rect, HDC DC, classlib::TOwnerDrawState State) override;

 protected:
  void CreateWnd() override;
  void WndProc(classlib::TMessage& Message) override;
  void DrawItem(int Index, const TRect& Rect, classlib::TOwnerDrawState State) override;
  void WMDrawItem(classlib::TMessage& Message) override;
  void Select() override;
  virtual void CloseUp();
  void KeyDown(WORD& Key, classlib::TShiftState Shift) override;
  void KeyPress(wchar_t& Key) override;

 private:
  void Repaint();
  std::vector<TColor> Colors() const;

  TsColorBoxStyle FStyle = kDefaultColorBoxStyle;
  bool FNeedToPopulate = true;
  bool FListSelected = false;
  TColor FDefaultColorColor = classlib::clBlack;
  TColor FNoneColorColor = classlib::clBlack;
  TColor FSelectedColor = classlib::clBlack;
  bool FShowColorName = true;
  int FMargin = 0;
};

class TsColorBox : public TsCustomColorBox {
 public:
  explicit TsColorBox(classlib::TComponent* AOwner) : TsCustomColorBox(AOwner) {}
  std::wstring ClassName() const override { return L"TsColorBox"; }
  static void DeclareProperties(classlib::TClassDecl<TsColorBox>& d) {
    classlib::DeclareBevelProperties(d);
    classlib::DeclareDragDockProperties(d);
  }
};

// The colour dialog every colour box's custom entry shares: made on first use, without owner.
TsColorDialog* ColorBoxDialog();
// The shared dialog if it has been made.
TsColorDialog* ExistingColorBoxDialog();

inline constexpr int kComboBoxExCoc = 1;
inline constexpr int kColorBoxCoc = 9;

void RegisterComboBoxesClasses();

}  // namespace skin

namespace classlib {
template <>
inline const TEnumInfo& EnumInfo<skin::TsColorBoxStyleItem>() {
  static const TEnumInfo i{
      L"TsColorBoxStyleItem",
      {L"cbStandardColors", L"cbExtendedColors", L"cbSystemColors", L"cbIncludeNone", L"cbIncludeDefault",
       L"cbCustomColor", L"cbPrettyNames", L"cbCustomColors", L"cbSavedColors"}};
  return i;
}
}  // namespace classlib
