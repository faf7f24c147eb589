#pragma once
// The skinned combo box. It follows the paint cycle of sButton.h with these differences: the
// drop-down and drop-down-list styles are made owner-drawn (keeping the items' strings in the
// window, so CB_GETLBTEXT still answers), so every item and the closed box's selected item go
// through DrawItem, "SELECTION" marking the selected one; the cache holds the frame ("COMBOBOX"),
// the selected item and the drop-down button ("COMBOBTN" with the skin's combo glyph, pressed while
// the list is down); the focused edit field of a drop-down box keeps painting itself. A list with
// more items than DropDownCount gets the skinned scroll bars when the engine is installed
// (skin/core/acScrollBarsLink.h). A read-only box takes the focus and double clicks but refuses
// every key and click that would change or drop down its selection. A bound caption label follows
// the box as it follows the edits (sEditBoundLabel.h). Win32 only.
#include <windows.h>

#include <memory>

#include "classlib/StdCtrls.h"
#include "skin/core/acScrollBarsLink.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sConstTypes.h"

namespace skin {

// Whether a read-only box refuses a system key (Msg is WM_SYSKEYDOWN, WM_SYSCHAR or their reflected
// forms): only those that open its list.
bool ReadOnlyRefusesSystemKey(UINT Msg, WPARAM Key);

class TsCustomComboBox : public classlib::TCustomComboBox {
 public:
  explicit TsCustomComboBox(classlib::TComponent* AOwner);
  ~TsCustomComboBox() override;
  std::wstring ClassName() const override { return L"TsCustomComboBox"; }
  static void DeclareProperties(classlib::TClassDecl<TsCustomComboBox>& d);
  void AfterConstruction() override;

  TsCtrlSkinData* SkinData() const { return FCommonData.get(); }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  classlib::TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(classlib::TAlignment Value);
  TsDisabledKind DisabledKind() const { return FDisabledKind; }
  void SetDisabledKind(TsDisabledKind Value);
  bool ShowButton() const { return FShowButton; }
  void SetShowButton(bool Value);
  // The caption label bound to the box; none until one is attached.
  TsBoundLabel* BoundLabel() const { return FBoundLabel.get(); }

  // The box's edit field or list has the focus, or the skin state says so.
  bool Focused() const;
  void Invalidate() override;
  // The first item equal to S (case-sensitive), else -1.
  int IndexOf(const std::wstring& S) const;
  // The drop-down button in window coordinates; empty for a simple box or without ShowButton.
  TRect ButtonRect() const;
  // The height of the skin's combo glyph, else 16.
  int ButtonHeight() const;
  // The drop-down list is skinned (its handler is alive).
  bool ListSkinned() const { return ListSW != nullptr; }
  HWND ListHandle() const { return lboxhandle; }
  bool DroppedFlag() const { return FDropDown; }

  // Frame, selected item and button into the cache.
  void PrepareCache();
  // The button in its state over the cache.
  void PaintButton();
  // The cache onto DC (nullptr: a DC of the box), the parts the native control does not paint.
  void OurPaintHandler(HDC DC);

 protected:
  // A box on Kind's window (the extended boxes live on a ComboBoxEx32).
  TsCustomComboBox(classlib::TComponent* AOwner, classlib::TComboWindow Kind);
  void Loaded() override;
  // Every message goes through BoxWndProc; the bound label follows what it did.
  void WndProc(classlib::TMessage& Message) override;
  // The box's own handling of a message (the extended box replaces it).
  virtual void BoxWndProc(classlib::TMessage& Message);
  void CreateParams(classlib::TCreateParams& Params) override;
  void CreateWnd() override;
  void DrawItem(int Index, const TRect& Rect, classlib::TOwnerDrawState State) override;
  void ComboWndProc(classlib::TMessage& Message, HWND ChildWnd) override;
  // The drop-down button's width when it shows.
  virtual int ButtonWidth() const { return GetSystemMetrics(SM_CXVSCROLL) + 1; }
  // The drop-down list is skinned whatever its length, not only past DropDownCount.
  virtual bool ListSkinnedAtOnce() const { return false; }
  // A key or command that would change the selection of a read-only box; Answer is its result.
  virtual bool ReadOnlyRefuses(const classlib::TMessage& Message, LRESULT& Answer) const;
  // The typing and clipboard messages a read-only box's edit child never sees.
  static bool EditRefusesWhileReadOnly(UINT Msg);
  // Those and the refused system keys: what a read-only box's children never see.
  bool ChildRefusesWhileReadOnly(const classlib::TMessage& Message) const;
  bool Skinned() const;
  bool Destroying() const;
  bool Loading() const;
  // OnDrawItem decides the items' look.
  bool OwnerDrawnWithEvent() const;
  // Where the cache shows the selected item, and in which state.
  virtual TRect CacheTextRect() const;
  virtual classlib::TOwnerDrawState CacheItemState() const;
  // The cache's height: the edit line of a simple box, else the whole box.
  int CacheHeight() const;
  // The skin commands 1, 2, 3, 6, 7, 30 and 60; true when handled.
  bool SkinCommand(classlib::TMessage& Message);
  void MouseHover(classlib::TMessage& Message);
  // The list handler made for a list longer than DropDownCount (once; again for a new list).
  void SkinList(HWND List);
  // The list handler freed, the list given its plain border back when it still lives.
  void ReleaseList();
  // The drop-down list of the box's combo window, nullptr when it has none.
  HWND NativeList() const;
  void SetDroppedFlag(bool Value) { FDropDown = Value; }
  // A move of the text field the system makes, mirrored when the field belongs right of the button.
  void MirrorFieldPlacement(WINDOWPOS& Pos) const;

 private:
  bool SkinnedMessage(classlib::TMessage& Message);
  // A drop-down box whose skinned button stands on the left: its text field stands right of it.
  bool TextFieldRightOfButton() const;
  // The text field moved to its side of the box, or back to the system's place.
  void PlaceTextField();
  // A click (WM_LBUTTONDOWN or WM_LBUTTONDBLCLK) on the skinned button aimed at the system's button.
  void AimClickAtSystemButton(classlib::TMessage& Message) const;
  void AfterInherited(const classlib::TMessage& Message);
  void DrawItemSkinned(int Index, const TRect& Rect, classlib::TOwnerDrawState State);
  void DrawItemPlain(int Index, const TRect& Rect, classlib::TOwnerDrawState State);

  std::unique_ptr<TsCtrlSkinData> FCommonData;
  std::unique_ptr<TsBoundLabel> FBoundLabel;
  classlib::TAlignment FAlignment = classlib::taLeftJustify;
  bool FReadOnly = false;
  TsDisabledKind FDisabledKind = kDefaultDisabledKind;
  bool FShowButton = true;
  HWND lboxhandle = nullptr;
  std::unique_ptr<IacScrollBars> ListSW;
  bool FDropDown = false;
};

class TsComboBox : public TsCustomComboBox {
 public:
  explicit TsComboBox(classlib::TComponent* AOwner) : TsCustomComboBox(AOwner) {}
  std::wstring ClassName() const override { return L"TsComboBox"; }
  static void DeclareProperties(classlib::TClassDecl<TsComboBox>& d);
};

// The control-kind code of the combo boxes.
inline constexpr int kComboBoxCoc = 3;
// How many items a skinned box shows before its list scrolls.
inline constexpr int kComboDropDownCount = 16;

void RegisterComboBoxClasses();

}  // namespace skin
