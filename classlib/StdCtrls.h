#pragma once
// The standard controls over the system's window classes: push buttons, check boxes and radio
// buttons (BUTTON), group boxes (BUTTON, group style), edits (EDIT), combo boxes (COMBOBOX, and
// ComboBoxEx32 for the extended box whose items carry images and indents), and the windowless
// label.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/ComboExItems.h"
#include "classlib/Controls.h"
#include "classlib/EnumInfo.h"
#include "classlib/ImgList.h"
#include "classlib/StringList.h"
#include "classlib/SystemImageList.h"
#include "classlib/WindowHook.h"

namespace classlib {

class TPopupMenu;

// The control's text contains Char as an accelerator ("&Save" and 's').
bool IsAccel(wchar_t Char, const std::wstring& Caption);

class TButtonControl : public TWinControl {
 public:
  explicit TButtonControl(TComponent* AOwner);
  std::wstring ClassName() const override { return L"TButtonControl"; }
  static void DeclareProperties(TClassDecl<TButtonControl>& d);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

 protected:
  virtual bool GetChecked() const { return false; }
  virtual void SetChecked(bool Value) {}
  // Set while a description is read: checking from the description runs no handler.
  bool ClicksDisabled() const { return FClicksDisabled || ComponentState().Contains(csLoading); }
  void SetClicksDisabled(bool Value) { FClicksDisabled = Value; }
  void CreateParams(TCreateParams& Params) override;
  // Also the action's Checked, without running the click it would run from the user.
  void ActionChange(TObject* Sender, bool CheckDefaults) override;
  bool FWordWrap = false;

 private:
  bool FClicksDisabled = false;
};

enum TImageAlignment { iaLeft, iaRight, iaTop, iaBottom, iaCenter };
template <>
inline const TEnumInfo& EnumInfo<TImageAlignment>() {
  static const TEnumInfo i{L"TImageAlignment", {L"iaLeft", L"iaRight", L"iaTop", L"iaBottom", L"iaCenter"}};
  return i;
}

// Space around a button's image, in pixels.
class TImageMargins : public TPersistent {
 public:
  std::wstring ClassName() const override { return L"TImageMargins"; }
  static void DeclareProperties(TClassDecl<TImageMargins>& d);
  void Assign(const TPersistent* Source) override;
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Right() const { return FRight; }
  int Bottom() const { return FBottom; }
  void SetLeft(int Value) { Set(FLeft, Value); }
  void SetTop(int Value) { Set(FTop, Value); }
  void SetRight(int Value) { Set(FRight, Value); }
  void SetBottom(int Value) { Set(FBottom, Value); }
  TNotifyEvent OnChange;

 private:
  void Set(int& field, int value);
  int FLeft = 0, FTop = 0, FRight = 0, FBottom = 0;
};

class TButton : public TButtonControl {
 public:
  explicit TButton(TComponent* AOwner);
  ~TButton() override;
  std::wstring ClassName() const override { return L"TButton"; }
  static void DeclareProperties(TClassDecl<TButton>& d);

  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  // The parent form's ModalResult takes the button's before OnClick runs.
  void Click() override;

  // The button's image: ImageIndex of Images, with optional images for the hot, pressed,
  // focused (selected) and disabled states (-1: the normal one).
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  int HotImageIndex() const { return FHotImageIndex; }
  void SetHotImageIndex(int Value);
  int PressedImageIndex() const { return FPressedImageIndex; }
  void SetPressedImageIndex(int Value);
  int SelectedImageIndex() const { return FSelectedImageIndex; }
  void SetSelectedImageIndex(int Value);
  int DisabledImageIndex() const { return FDisabledImageIndex; }
  void SetDisabledImageIndex(int Value);
  TImageAlignment ImageAlignment() const { return FImageAlignment; }
  void SetImageAlignment(TImageAlignment Value);
  TImageMargins* ImageMargins() const { return FImageMargins.get(); }
  void SetImageMargins(const TImageMargins* Value) { FImageMargins->Assign(Value); }
  const std::wstring& CommandLinkHint() const { return FCommandLinkHint; }
  void SetCommandLinkHint(const std::wstring& Value);
  TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(TPopupMenu* Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void InitializeWindow() override;
  void Dispatch(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Shows the button as the one Enter presses (or not).
  virtual void SetButtonStyle(bool ADefault);
  // Images changed (another list, or its images changed).
  virtual void UpdateImageList();
  // An index, the alignment or the margins changed. The plain button hands the images to the
  // system button (one per state); owner-drawn descendants repaint instead.
  virtual void UpdateImages();
  bool FActive = false;

 private:
  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
  TCustomImageList* FImages = nullptr;
  std::unique_ptr<TChangeLink> FImageLink;
  int FImageIndex = -1;
  int FHotImageIndex = -1;
  int FPressedImageIndex = -1;
  int FSelectedImageIndex = -1;
  int FDisabledImageIndex = -1;
  TImageAlignment FImageAlignment = iaLeft;
  std::unique_ptr<TImageMargins> FImageMargins;
  std::wstring FCommandLinkHint;
  TPopupMenu* FDropDownMenu = nullptr;
  SystemImageList FStateImages;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
template <>
inline const TEnumInfo& EnumInfo<TCheckBoxState>() {
  static const TEnumInfo i{L"TCheckBoxState", {L"cbUnchecked", L"cbChecked", L"cbGrayed"}};
  return i;
}

// What the check box and the radio button share: a state glyph beside the caption, on the side
// Alignment names, and an accelerator that focuses the control and picks it.
class TCheckButtonControl : public TButtonControl {
 public:
  explicit TCheckButtonControl(TComponent* AOwner);
  std::wstring ClassName() const override { return L"TCheckButtonControl"; }
  // Caption on the right (taRightJustify, the default) or on the left (taLeftJustify).
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // The caption's side, mirrored when the layout is.
  TAlignment GetControlsAlignment() const override;

 protected:
  // What the accelerator does once it has focused the control.
  virtual void AccelPicked() = 0;
  void CreateParams(TCreateParams& Params) override;
  void Dispatch(TMessage& Message) override;

 private:
  TAlignment FAlignment = taRightJustify;
};

class TCustomCheckBox : public TCheckButtonControl {
 public:
  explicit TCustomCheckBox(TComponent* AOwner);
  std::wstring ClassName() const override { return L"TCustomCheckBox"; }
  static void DeclareProperties(TClassDecl<TCustomCheckBox>& d);

  bool Checked() const { return GetChecked(); }
  // A change runs OnClick, also from code and also from inside another click handler.
  void SetChecked(bool Value) override { SetState(Value ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState Value);
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  // Checked -> unchecked -> (grayed when allowed) -> checked.
  virtual void Toggle();

 protected:
  bool GetChecked() const override { return FState == cbChecked; }
  void AccelPicked() override { Toggle(); }
  void CreateParams(TCreateParams& Params) override;
  void InitializeWindow() override;
  void Dispatch(TMessage& Message) override;

 private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
};

class TCheckBox : public TCustomCheckBox {
 public:
  explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
  std::wstring ClassName() const override { return L"TCheckBox"; }
};

class TRadioButton : public TCheckButtonControl {
 public:
  explicit TRadioButton(TComponent* AOwner);
  std::wstring ClassName() const override { return L"TRadioButton"; }
  static void DeclareProperties(TClassDecl<TRadioButton>& d);

  bool Checked() const { return FChecked; }
  // Checking unchecks the other radio buttons of the same parent and runs OnClick.
  void SetChecked(bool Value) override;

 protected:
  bool GetChecked() const override { return FChecked; }
  void AccelPicked() override { SetChecked(true); }
  void CreateParams(TCreateParams& Params) override;
  void InitializeWindow() override;
  void Dispatch(TMessage& Message) override;

 private:
  bool FChecked = false;
};

class TCustomGroupBox : public TWinControl {
 public:
  explicit TCustomGroupBox(TComponent* AOwner);
  std::wstring ClassName() const override { return L"TCustomGroupBox"; }
  static void DeclareProperties(TClassDecl<TCustomGroupBox>& d);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Dispatch(TMessage& Message) override;
  TRect AdjustClientRect() const override;
};

class TGroupBox : public TCustomGroupBox {
 public:
  explicit TGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}
  std::wstring ClassName() const override { return L"TGroupBox"; }
};

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
template <>
inline const TEnumInfo& EnumInfo<TEditCharCase>() {
  static const TEnumInfo i{L"TEditCharCase", {L"ecNormal", L"ecUpperCase", L"ecLowerCase"}};
  return i;
}

class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* AOwner);
  std::wstring ClassName() const override { return L"TCustomEdit"; }
  static void DeclareProperties(TClassDecl<TCustomEdit>& d);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TAlignment GetControlsAlignment() const override { return FAlignment; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // A single border is a sunken client edge with Ctl3D, a flat one-pixel line without.
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);
  wchar_t PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(wchar_t Value);
  int MaxLength() const { return FMaxLength; }
  virtual void SetMaxLength(int Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase Value);
  // Typed text goes through the OEM code page and back (ES_OEMCONVERT), as file names on old
  // file systems must.
  bool OEMConvert() const { return FOEMConvert; }
  void SetOEMConvert(bool Value);
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  // Shown greyed in the empty edit.
  const std::wstring& TextHint() const { return FTextHint; }
  void SetTextHint(const std::wstring& Value);
  bool Modified() const;
  void SetModified(bool Value);

  int SelStart() const;
  void SetSelStart(int Value);
  int SelLength() const;
  void SetSelLength(int Value);
  std::wstring SelText() const;
  void SetSelText(const std::wstring& Value);
  void SelectAll();
  void Clear() { SetText(L""); }

  TNotifyEvent OnChange;

 protected:
  // The text changed (typing, SetText); runs OnChange except while a description is read.
  virtual void Change();
  void CreateParams(TCreateParams& Params) override;
  void InitializeWindow() override;
  void SaveWindowState() override;
  void Dispatch(TMessage& Message) override;
  bool BevelIn3D() const override { return FCtl3D; }
  bool FModified = false;

 private:
  TAlignment FAlignment = taLeftJustify;
  TBorderStyle FBorderStyle = bsSingle;
  bool FCtl3D = true;
  wchar_t FPasswordChar = 0;
  int FMaxLength = 0;
  bool FReadOnly = false;
  TEditCharCase FCharCase = ecNormal;
  bool FOEMConvert = false;
  bool FAutoSelect = true;
  bool FHideSelection = true;
  std::wstring FTextHint;
  int FSelStart = 0;
  int FSelLength = 0;
};

class TEdit : public TCustomEdit {
 public:
  explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
  std::wstring ClassName() const override { return L"TEdit"; }
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
template <>
inline const TEnumInfo& EnumInfo<TScrollStyle>() {
  static const TEnumInfo i{L"TScrollStyle", {L"ssNone", L"ssHorizontal", L"ssVertical", L"ssBoth"}};
  return i;
}

class TCustomMemo;

// A memo's lines: its text cut at the line breaks that the text holds (wrapping adds none).
class TMemoStrings : public TStrings {
 public:
  explicit TMemoStrings(TCustomMemo* Owner) : owner_(Owner) {}
  std::wstring ClassName() const override { return L"TMemoStrings"; }
  void Insert(int index, const std::wstring& text) override;
  void Delete(int index) override;
  void Clear() override;
  void SetText(std::wstring_view text) override;

 protected:
  std::wstring Get(int index) const override;
  int GetCount() const override;
  void Put(int index, const std::wstring& text) override;

 private:
  std::vector<std::wstring> Split() const;
  void Join(const std::vector<std::wstring>& lines);
  void Check(int index, int count) const;
  TCustomMemo* owner_;
};

// The multi-line edit: an EDIT window with ES_MULTILINE. Without WantReturns Enter goes to the
// form (its default button) and Ctrl+Enter makes a new line; without WantTabs Tab moves the focus.
class TCustomMemo : public TCustomEdit {
 public:
  explicit TCustomMemo(TComponent* AOwner);
  ~TCustomMemo() override;
  std::wstring ClassName() const override { return L"TCustomMemo"; }
  static void DeclareProperties(TClassDecl<TCustomMemo>& d);

  TStrings* Lines() const { return FLines.get(); }
  void SetLines(const TStrings* Value) { FLines->Assign(Value); }
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value) { FWantReturns = Value; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }

 protected:
  void CreateParams(TCreateParams& Params) override;
  void KeyPress(wchar_t& Key) override;
  void Dispatch(TMessage& Message) override;

 private:
  std::unique_ptr<TMemoStrings> FLines;
  TScrollStyle FScrollBars = ssNone;
  bool FWordWrap = true;
  bool FWantReturns = true;
  bool FWantTabs = false;
};

class TMemo : public TCustomMemo {
 public:
  explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
  std::wstring ClassName() const override { return L"TMemo"; }
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
template <>
inline const TEnumInfo& EnumInfo<TComboBoxStyle>() {
  static const TEnumInfo i{
      L"TComboBoxStyle", {L"csDropDown", L"csSimple", L"csDropDownList", L"csOwnerDrawFixed", L"csOwnerDrawVariable"}};
  return i;
}

// The state of an owner-drawn item; each value's place is the bit of the system's ODS_ flag.
enum TOwnerDrawStateItem {
  odSelected,
  odGrayed,
  odDisabled,
  odChecked,
  odFocused,
  odDefault,
  odHotLight,
  odInactive,
  odNoAccel,
  odNoFocusRect,
  odReserved1,
  odReserved2,
  odComboBoxEdit
};
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
// The owner-draw state of the system's item-state flags (DRAWITEMSTRUCT::itemState).
constexpr TOwnerDrawState OwnerDrawStateOf(UINT ItemState) { return TOwnerDrawState::FromBits(ItemState & 0x13FFu); }
using TDrawItemEvent = std::function<void(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;

class TCustomComboBox;

// What an item of an extended combo box has beyond its text: image, image while selected, overlay
// image and indent (in steps of 10 pixels); -1 is none.
struct TComboExItem {
  int ImageIndex = -1;
  int SelectedImageIndex = -1;
  int OverlayImageIndex = -1;
  int Indent = -1;
  friend bool operator==(const TComboExItem&, const TComboExItem&) = default;
};

// The items of a combo box: kept here and mirrored into the window while it exists (as strings of
// a COMBOBOX, as items with their images and indent of a ComboBoxEx32).
class TComboBoxStrings : public TStrings {
 public:
  explicit TComboBoxStrings(TCustomComboBox* Owner) : owner_(Owner) {}
  std::wstring ClassName() const override { return L"TComboBoxStrings"; }
  int Add(const std::wstring& text) override;
  void Insert(int index, const std::wstring& text) override;
  void Delete(int index) override;
  void Clear() override;
  // Whole items move, their images and indent with them; the selection stays on its item.
  void Move(int currentIndex, int newIndex) override;
  void Exchange(int index1, int index2) override;
  int IndexOf(const std::wstring& text) const override;
  // Puts every item into the window (after it was created).
  void Upload();
  // Adds an item with its images and indent; its index.
  int AddItem(const std::wstring& text, const TComboExItem& ex);
  // The images and indent of item index (none for an item added as a plain string).
  TComboExItem ItemEx(int index) const;
  void SetItemEx(int index, const TComboExItem& ex);

 protected:
  // TStringList's overrides too: these also keep the window's copy of the items in step.
  std::wstring Get(int index) const override;
  int GetCount() const override { return static_cast<int>(items_.size()); }
  TObject* GetObject(int index) const override;
  void Put(int index, const std::wstring& text) override;
  void PutObject(int index, TObject* object) override;
  // The window does not redraw while the items change inside BeginUpdate/EndUpdate.
  void SetUpdateState(bool updating) override;

 private:
  struct Item {
    std::wstring text;
    TObject* object = nullptr;
    TComboExItem ex;
  };
  void Check(int index) const;
  HWND Window() const;
  bool Extended() const;
  void InsertIntoWindow(HWND w, int index) const;
  void DeleteFromWindow(HWND w, int index) const;
  // The box's ItemsEx when it is to follow a change made here, else nullptr.
  TComboExItems* Follower() const;
  TCustomComboBox* owner_;
  std::vector<Item> items_;
};

// The window a combo box lives in: the system's COMBOBOX, or a ComboBoxEx32 holding an inner
// COMBOBOX whose items it draws with their images and indents.
enum class TComboWindow { Plain, Extended };

// The extended box's own styles, each the ComboBoxEx32's extended style of the same name.
enum TComboBoxExStyleEx {
  csExCaseSensitive,
  csExNoEditImage,
  csExNoEditImageIndent,
  csExNoSizeLimit,
  csExPathWordBreakProc
};
template <>
inline const TEnumInfo& EnumInfo<TComboBoxExStyleEx>() {
  static const TEnumInfo i{L"TComboBoxExStyleEx",
                           {L"csExCaseSensitive", L"csExNoEditImage", L"csExNoEditImageIndent", L"csExNoSizeLimit",
                            L"csExPathWordBreakProc"}};
  return i;
}
using TComboBoxExStyles = TSet<TComboBoxExStyleEx>;

// How the extended box's edit field completes typed text from the items.
enum TAutoCompleteOption {
  acoAutoSuggest,         // the list drops down with the first item that begins with the text
  acoAutoAppend,          // that item's rest is appended to the text, selected
  acoSearch,              // kept for descriptions: the box has no search entry
  acoFilterPrefixes,      // kept for descriptions: items are matched from their start
  acoUseTab,              // kept for descriptions: Tab leaves the box
  acoUpDownKeyDropsList,  // Up and Down open the closed list instead of stepping through items
  acoRtlReading           // kept for descriptions: the list reads as the box does
};
template <>
inline const TEnumInfo& EnumInfo<TAutoCompleteOption>() {
  static const TEnumInfo i{L"TAutoCompleteOption",
                           {L"acoAutoSuggest", L"acoAutoAppend", L"acoSearch", L"acoFilterPrefixes", L"acoUseTab",
                            L"acoUpDownKeyDropsList", L"acoRtlReading"}};
  return i;
}
using TAutoCompleteOptions = TSet<TAutoCompleteOption>;
inline constexpr TAutoCompleteOptions kDefaultAutoCompleteOptions{acoAutoAppend};

class TCustomComboBox : public TWinControl {
 public:
  explicit TCustomComboBox(TComponent* AOwner, TComboWindow Kind = TComboWindow::Plain);
  ~TCustomComboBox() override;
  std::wstring ClassName() const override { return L"TCustomComboBox"; }
  static void DeclareProperties(TClassDecl<TCustomComboBox>& d);

  TStrings* Items() const { return FItems.get(); }
  void SetItems(const TStrings* Value) { FItems->Assign(Value); }
  // -1 when nothing is selected; a value outside the items selects nothing.
  int ItemIndex() const;
  void SetItemIndex(int Value);
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);
  // The case of the text typed into the edit field.
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase Value);
  int ItemHeight() const { return FItemHeight; }
  // Values below 1 are ignored. Owner-drawn items and the selection field are measured again
  // (CN_MEASUREITEM) and the window takes the heights; a font change does the same.
  void SetItemHeight(int Value);
  bool DroppedDown() const;
  void SetDroppedDown(bool Value);
  void Clear();
  // Typing in a plain box completes its text to the first item that begins with what was typed
  // (a drop-down box), or selects that item (a drop-down list, whose typed characters make one
  // search text while each follows the one before within AutoCompleteDelay milliseconds).
  bool AutoComplete() const { return FAutoComplete; }
  void SetAutoComplete(bool Value) { FAutoComplete = Value; }
  int AutoCompleteDelay() const { return FAutoCompleteDelay; }
  void SetAutoCompleteDelay(int Value) { FAutoCompleteDelay = Value; }
  // A typed character drops the list down.
  bool AutoDropDown() const { return FAutoDropDown; }
  void SetAutoDropDown(bool Value) { FAutoDropDown = Value; }
  // Selecting an item (also with the keyboard) closes the list.
  bool AutoCloseUp() const { return FAutoCloseUp; }
  void SetAutoCloseUp(bool Value) { FAutoCloseUp = Value; }
  // Shown greyed in an empty edit field.
  const std::wstring& TextHint() const { return FTextHint; }
  void SetTextHint(const std::wstring& Value);
  // The canvas owner-drawn items are painted on (the item's DC while CN_DRAWITEM runs).
  TCanvas* Canvas() { return FCanvas.get(); }
  // The edit field of a drop-down or simple box, nullptr for the others or before the window.
  HWND EditHandle() const { return editHook_.Hooked() ? editHook_.Handle() : nullptr; }
  // The window is a ComboBoxEx32.
  bool Extended() const { return FKind == TComboWindow::Extended; }
  // The COMBOBOX window itself: the control's window, or the extended box's inner one.
  HWND ComboHandle() const;

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

 protected:
  virtual void Change();
  virtual void Select();
  // A drop-down list's typing: AutoDropDown and the search of AutoComplete.
  void KeyPress(wchar_t& Key) override;
  // Paints item Index (-1: the empty selection field) into Rect of Canvas: OnDrawItem when
  // assigned, else the item's text on the system's colours.
  virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
  // The height of item Index (-1: the selection field) of an owner-drawn box.
  virtual void MeasureItem(int Index, int& Height);
  // Every message of the box's edit field (and of an extended box's inner combo box) passes here;
  // the default hands it to that window.
  virtual void ComboWndProc(TMessage& Message, HWND ChildWnd);
  // The extended box's items and image list, published by the extended classes.
  int AddItem(const std::wstring& Caption, int ImageIndex = -1, int SelectedImageIndex = -1, int OverlayImageIndex = -1,
              int Indent = -1);
  TComboExItem ItemEx(int Index) const { return FItems->ItemEx(Index); }
  void SetItemEx(int Index, const TComboExItem& Value) { FItems->SetItemEx(Index, Value); }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  // The same items with their images and indents, as a collection (nullptr for a plain box).
  TComboExItems* ItemsEx() const { return FItemsEx.get(); }
  TComboBoxExStyles StyleEx() const { return FStyleEx; }
  void SetStyleEx(TComboBoxExStyles Value);
  TAutoCompleteOptions AutoCompleteOptions() const { return FAutoCompleteOptions; }
  void SetAutoCompleteOptions(TAutoCompleteOptions Value) { FAutoCompleteOptions = Value; }
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWindowHandle(const TCreateParams& Params) override;
  void InitializeWindow() override;
  void SaveWindowState() override;
  void Dispatch(TMessage& Message) override;
  std::wstring GetText() const override;
  void StoreText(const std::wstring& Value) override;

  friend class TComboBoxStrings;
  friend class TComboExItems;
  friend class TComboExItemsItem;
  std::unique_ptr<TComboBoxStrings> FItems;
  int FItemIndex = -1;

 private:
  void HookEditField();
  void ApplyCharCase();
  void HookChild(TWindowHook& Hook, HWND Child);
  void SendImageList();
  void SendExtendedStyle();
  // Owner-drawn items and the selection field measured again and given their heights.
  void MeasureItemsAgain();
  // The extended box's edit field completing typed text: before the field has Message (true:
  // taken here) and after it.
  bool AutoCompleteBefore(TMessage& Message);
  void AutoCompleteAfter(const TMessage& Message);
  // The plain box's typing (AutoDropDown, AutoComplete): before the edit field or the box has a
  // WM_CHAR (true: taken here), and after the edit field had it.
  bool TypedBefore(TMessage& Message, bool Field);
  void TypedAfter(const TMessage& Message);
  // The first item beginning with Text (ignoring case), -1 when none.
  int ItemStartingWith(const std::wstring& Text) const;
  bool FAutoComplete = true;
  int FAutoCompleteDelay = 500;
  bool FAutoDropDown = false;
  bool FAutoCloseUp = false;
  std::wstring FTextHint;
  std::wstring FFilter;  // the drop-down list's search text
  DWORD FFilterTime = 0;
  std::unique_ptr<TComboExItems> FItemsEx;
  TComboBoxExStyles FStyleEx;
  TAutoCompleteOptions FAutoCompleteOptions = kDefaultAutoCompleteOptions;
  std::unique_ptr<TCanvas> FCanvas;
  TComboWindow FKind;
  TCustomImageList* FImages = nullptr;
  TWindowHook editHook_;
  TWindowHook innerHook_;
  TWindowHook listHook_;  // the list child: its keys pass the box's filter as the text field's do
  // The procedures below the edit field's hook while one of its messages is handled.
  const TWindowHook::TNext* editNext_ = nullptr;
  TComboBoxStyle FStyle = csDropDown;
  int FDropDownCount = 8;
  bool FSorted = false;
  int FMaxLength = 0;
  TEditCharCase FCharCase = ecNormal;
  int FItemHeight = 16;
};

class TComboBox : public TCustomComboBox {
 public:
  explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
  std::wstring ClassName() const override { return L"TComboBox"; }
};

enum TComboBoxExStyle { csExDropDown, csExSimple, csExDropDownList };
template <>
inline const TEnumInfo& EnumInfo<TComboBoxExStyle>() {
  static const TEnumInfo i{L"TComboBoxExStyle", {L"csExDropDown", L"csExSimple", L"csExDropDownList"}};
  return i;
}
// The plain box's style an extended style stands for, and back.
TComboBoxStyle ComboStyleOf(TComboBoxExStyle Style);
TComboBoxExStyle ComboExStyleOf(TComboBoxStyle Style);

// The combo box on a ComboBoxEx32 window: items with images, selected images, overlays and indents
// from an image list.
class TCustomComboBoxEx : public TCustomComboBox {
 public:
  explicit TCustomComboBoxEx(TComponent* AOwner) : TCustomComboBox(AOwner, TComboWindow::Extended) {}
  std::wstring ClassName() const override { return L"TCustomComboBoxEx"; }
  static void DeclareProperties(TClassDecl<TCustomComboBoxEx>& d);
  // The style under its extended name (the description's "Style").
  TComboBoxExStyle ExStyle() const { return ComboExStyleOf(Style()); }
  void SetExStyle(TComboBoxExStyle Value) { SetStyle(ComboStyleOf(Value)); }
  using TCustomComboBox::AddItem;
  using TCustomComboBox::AutoCompleteOptions;
  using TCustomComboBox::Images;
  using TCustomComboBox::ItemEx;
  using TCustomComboBox::ItemsEx;
  using TCustomComboBox::SetAutoCompleteOptions;
  using TCustomComboBox::SetImages;
  using TCustomComboBox::SetItemEx;
  using TCustomComboBox::SetStyleEx;
  using TCustomComboBox::StyleEx;
};

// The published properties of an extended box, for its classes here and in the skin: Style,
// StyleEx, Images, ItemsEx, AutoCompleteOptions.
template <class T>
void DeclareComboBoxExProperties(TClassDecl<T>& d) {
  d.Enum(L"Style", &T::ExStyle, &T::SetExStyle, csExDropDown);
  d.Set(L"StyleEx", &T::StyleEx, &T::SetStyleEx, TComboBoxExStyles{});
  d.template Component<TCustomImageList>(L"Images", &T::Images, &T::SetImages);
  d.Collection(L"ItemsEx", &T::ItemsEx);
  d.Set(L"AutoCompleteOptions", &T::AutoCompleteOptions, &T::SetAutoCompleteOptions, kDefaultAutoCompleteOptions);
}

class TComboBoxEx : public TCustomComboBoxEx {
 public:
  explicit TComboBoxEx(TComponent* AOwner) : TCustomComboBoxEx(AOwner) {}
  std::wstring ClassName() const override { return L"TComboBoxEx"; }
};

enum TTextLayout { tlTop, tlCenter, tlBottom };
template <>
inline const TEnumInfo& EnumInfo<TTextLayout>() {
  static const TEnumInfo i{L"TTextLayout", {L"tlTop", L"tlCenter", L"tlBottom"}};
  return i;
}

// Where a caption too long for a label that does not size itself is cut for "...".
enum TEllipsisPosition { epNone, epPathEllipsis, epEndEllipsis, epWordEllipsis };
template <>
inline const TEnumInfo& EnumInfo<TEllipsisPosition>() {
  static const TEnumInfo i{L"TEllipsisPosition", {L"epNone", L"epPathEllipsis", L"epEndEllipsis", L"epWordEllipsis"}};
  return i;
}

// A windowless text, painted by its parent; transparent unless told otherwise.
class TCustomLabel : public TGraphicControl {
 public:
  explicit TCustomLabel(TComponent* AOwner);
  std::wstring ClassName() const override { return L"TCustomLabel"; }
  static void DeclareProperties(TClassDecl<TCustomLabel>& d);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  // Transparency is the absence of csOpaque, so whoever clears that style (the skin's control
  // adapter does) makes the label transparent too.
  bool Transparent() const { return !ControlStyle.Contains(csOpaque); }
  void SetTransparent(bool Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);
  TEllipsisPosition EllipsisPosition() const { return FEllipsisPosition; }
  void SetEllipsisPosition(TEllipsisPosition Value);

 protected:
  void Paint() override;
  // Draws (or, with DT_CALCRECT, measures) the caption into Rect.
  virtual void DoDrawText(TRect& Rect, UINT Flags);
  virtual std::wstring GetLabelText() const { return Caption(); }
  void AdjustBounds();
  void Dispatch(TMessage& Message) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FAutoSize = true;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  TWinControl* FFocusControl = nullptr;
  TEllipsisPosition FEllipsisPosition = epNone;
};

class TLabel : public TCustomLabel {
 public:
  explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
  std::wstring ClassName() const override { return L"TLabel"; }
};

}  // namespace classlib
