#pragma once
// The skinned list view. Unlike the other skinned controls it keeps no picture of itself on the
// screen: the system list view paints, and the skinned one takes over three things. Its own
// custom-draw handlers draw the items (the application's handlers, saved when the skin comes, are
// called instead); in report view a selected row (its first column only without row selection)
// is the skin's "SELECTION", the row under the mouse that selection at half strength, check boxes
// the skin's check glyphs, then caption, sub-items and grid lines; the icon, small-icon and list
// views draw each item straight onto the list in the same way (sListViewViews.cpp). The column
// header is hooked and painted column by column from "COLHEADER" (else "BUTTON"), hot, pressed and
// with sort marks, the rest of the strip one empty piece. Frame and scroll bars come from the
// scroll-bar engine when it is installed (skin/core/acScrollBarsLink.h): a thumb dragged there
// moves the list by the steps it passed (rows, columns or pixels as the view style counts them),
// and the bars are painted again after each paint and change of rows, as the list hands its ranges
// to the system, which paints its own bars then. The cache holds the list's section: hot rows
// blend with it. A bound caption label follows the list (sEditBoundLabel.h), enabled whatever the
// list's state.
// Win32 only.
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "classlib/ComCtrls.h"
#include "skin/core/acScrollBarsLink.h"
#include "skin/core/sCommonData.h"

namespace skin {

class TsCustomListView : public classlib::TListView {
 public:
  explicit TsCustomListView(classlib::TComponent* AOwner);
  ~TsCustomListView() override;
  std::wstring ClassName() const override { return L"TsCustomListView"; }
  static void DeclareProperties(classlib::TClassDecl<TsCustomListView>& d);
  void AfterConstruction() override;

  TsCommonData* SkinData() const { return FCommonData.get(); }
  // The caption label bound to the list; none until one is attached.
  TsBoundLabel* BoundLabel() const { return FBoundLabel.get(); }
  bool HighlightHeaders() const { return FHighlightHeaders; }
  void SetHighlightHeaders(bool Value) { FHighlightHeaders = Value; }

  // The hooked column header, nullptr when none.
  HWND HeaderHandle() const { return FhWndHeader; }
  int PressedColumn() const { return FPressedColumn; }
  int HoverColumn() const { return HoverColIndex; }
  int HotRow() const { return HotItem; }
  // The header item at display position I (by the order array); empty without a header.
  TRect GetHeaderColumnRect(int I);
  // Every column and the empty piece right of the last onto DC (nullptr: the header's own DC).
  void PaintHeader(HDC DC = nullptr);
  // Column Index (-1: the empty piece) into R of DC.
  void ColumnSkinPaint(HDC DC, const TRect& R, int Index);
  // The list's section over the whole cache, the background hot rows blend with.
  void PrepareCache();
  // Installs (Skinned) or removes the own custom-draw handlers.
  void InitControl(bool Skinned);
  // A new view style without the system's intermediate pictures: the list is arranged for it and
  // painted once, whole, the header with it.
  void SetViewStyle(classlib::TViewStyle Value) override;
  // The left edge of column N: the widths of the columns before it.
  int ColumnLeft(int N);
  // The widths of all columns; a width past 999999 (a column being made) ends the sum.
  int AllColWidth();
  // Item Index selected, focused and scrolled into view; nothing for an index out of range.
  void SelectItem(int Index);

 protected:
  void WndProc(classlib::TMessage& Message) override;
  void CreateWnd() override;
  void Loaded() override;

 private:
  bool Skinned() const;
  bool Designing() const;
  void ListWndProc(classlib::TMessage& Message);
  void HookHeader(HWND Header);
  void UnhookHeader();
  static LRESULT CALLBACK HeaderProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
  LRESULT HeaderWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
  // The header's previous procedure.
  LRESULT DefHeader(UINT Msg, WPARAM WParam, LPARAM LParam);
  // The header column under a screen point; -2 for none.
  int ColumnAt(POINT Screen);
  bool PointOnHeader(POINT Screen) const;
  // No header column is held any more: the header shows them unpressed.
  void EndHeaderPress();
  // No header column is hot any more: the header shows them all normal.
  void EndHeaderHover();
  void ApplySkinColours();
  void RefreshScrolls();
  // The skinned bars read again and painted over whatever the system drew there.
  void UpdateBars();
  // The skinned bars' scroll messages; true when the message is done.
  bool ScrollMessage(classlib::TMessage& Message);
  // A thumb dragged on a skinned bar to Pos: the list moved by the steps since the last one.
  void TrackThumb(bool Vertical, std::int64_t Pos);
  // A list-style view moved by whole columns (negative: to the left).
  bool SkinCommand(classlib::TMessage& Message);
  void NewAdvancedCustomDraw(classlib::TListView* Sender, const TRect& ARect, classlib::TCustomDrawStage Stage,
                             bool& DefaultDraw);
  void NewAdvancedCustomDrawItem(classlib::TListView* Sender, classlib::TListItem* Item,
                                 classlib::TCustomDrawState State, classlib::TCustomDrawStage Stage, bool& DefaultDraw);
  // What every row of one paint shares, read once as the paint begins rather than for each row:
  // each read is a call into the system.
  struct TRowPaint {
    bool ListFocused = false;
    bool CursorInClient = false;
    POINT Cursor{};  // in client coordinates
    bool GridLines = false;
    int ClientWidth = 0;
    std::vector<int> ColumnWidths;  // by column index
    bool RowFontSet = false;        // the row bitmap has the list's font of this paint
  };
  TRowPaint ReadRowPaint();
  // The reads of the paint under way; an item drawn outside a paint of the list reads its own into Own.
  TRowPaint& PaintInUse(std::optional<TRowPaint>& Own);
  // The bitmap rows are drawn in, cleared for a row of W x H and with the list's font; kept between
  // rows and paints.
  classlib::TBitmap* RowBitmap(int W, int H, TRowPaint& Paint);
  // Whether the item with Bounds is under the mouse; the one under it before is drawn again.
  bool TakeHot(int Index, const RECT& Bounds, const TRowPaint& Paint);
  // How one item is drawn: its states read from the list, and whether the mouse is over it
  // (TakeHot, so the item under the mouse before is drawn again).
  struct TItemLook {
    bool ListFocused = false;
    bool Selected = false;       // selected, and shown so (the list focused or keeping its selection shown)
    bool Checked = false;        // state image 2: the checked box
    bool FocusedItem = false;    // the item with the focus rectangle
    bool Hot = false;            // under the mouse and not selected: a half-strength selection
    bool DrawnSelected = false;  // selected or hot: drawn on the selection
  };
  TItemLook ReadItemLook(int Index, const RECT& Bounds, classlib::TCustomDrawState State, const TRowPaint& Paint);
  // Bmp, drawn for R of the client area, half and half with the list's section under R.
  void BlendWithCache(classlib::TBitmap* Bmp, const TRect& R);
  void DrawReportRow(classlib::TListItem* Item, classlib::TCustomDrawState State, classlib::TCustomDrawStage Stage);
  // An item of the icon, small-icon or list view (sListViewViews.cpp).
  void DrawViewItem(classlib::TListItem* Item, classlib::TCustomDrawState State);
  // The image list of the view style: the large images in icon view, else the small ones.
  classlib::TCustomImageList* GetImageList() const;
  // The sub-items of a row drawn in Row (the row bitmap, whose left is the row's left in the list
  // at ListLeft); the application's sub-item handlers come first, on the list's canvas.
  void DrawSubItems(classlib::TListItem* Item, classlib::TCustomDrawState State, classlib::TCustomDrawStage Stage,
                    classlib::TBitmap* Row, int ListLeft, int ListTop, bool Selected, bool Focused,
                    const std::vector<int>& Widths);
  // The application's handlers of sub-item SubItem; false when one of them drew it.
  bool SubItemDefaultDraw(classlib::TListItem* Item, int SubItem, classlib::TCustomDrawState State,
                          classlib::TCustomDrawStage Stage, classlib::TBitmap* Row, int ListLeft, int ListTop);
  // The list's focus changes without the system's own repaint; its selected rows drawn once after.
  void FocusMessage(classlib::TMessage& Message);
  void DrawGridLines(HDC DC, const TRect& Row, const std::vector<int>& Widths);

  std::unique_ptr<TsCommonData> FCommonData;
  std::unique_ptr<TsBoundLabel> FBoundLabel;
  bool Loading = true;
  HWND FhWndHeader = nullptr;
  WNDPROC FhDefHeaderProc = nullptr;
  int FPressedColumn = -1;
  int HoverColIndex = -2;
  bool FHighlightHeaders = true;
  classlib::TLVAdvancedCustomDrawEvent FOldAdvancedCustomDraw;
  classlib::TLVAdvancedCustomDrawItemEvent FOldAdvancedCustomDrawItem;
  bool ownHandlers_ = false;
  // The item handler is ours too (not while the application draws the rows).
  bool ownItemHandler_ = false;
  bool FFlag = false;
  int HotItem = -1;
  std::unique_ptr<IacScrollBars> ListSW;
  int iSelectIndex = -1;
  int ListLineHeight = 0;
  bool StyleChanging = false;  // a view-style change is under way
  bool redrawOff_ = false;     // WM_SETREDRAW switched drawing off
  // Read at the start of each paint, dropped when the paint message ends.
  std::optional<TRowPaint> rowPaint_;
  std::unique_ptr<classlib::TBitmap> rowBitmap_;
};

class TsListView : public TsCustomListView {
 public:
  explicit TsListView(classlib::TComponent* AOwner) : TsCustomListView(AOwner) {}
  std::wstring ClassName() const override { return L"TsListView"; }
};

// The control-kind code of the list views.
inline constexpr int kListViewCoc = 10;

void RegisterListViewClasses();

}  // namespace skin
