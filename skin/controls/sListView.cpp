#include "skin/controls/sListView.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

#include "classlib/Forms.h"
#include "classlib/GuardCallback.h"
#include "classlib/Messages.h"
#include "classlib/ScopeExit.h"
#include "skin/controls/sEditBoundLabel.h"
#include "skin/controls/sListViewPaint.h"
#include "skin/core/acApplicationAnswer.h"
#include "skin/core/acListScrollWin32.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sSkinTextWin32.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/sBitmapOverloads.h"
#include "skin/graphics/sBlend32.h"
#include "skin/graphics/sTextOutWin32.h"

namespace skin {

using classlib::TCustomDrawStage;
using classlib::TCustomDrawState;
using classlib::TListItem;
using classlib::TMessage;

namespace {

using listview::FillSolid;
using listview::kRowTextFlags;
using listview::Ref;
using listview::TextIn;

constexpr UINT kHeaderTextFlags = DT_END_ELLIPSIS | DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER;
constexpr UINT kSubItemFlags = DT_END_ELLIPSIS | DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER;

int ClampInt(std::int64_t v) {
  return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

TsCustomListView::TsCustomListView(classlib::TComponent* AOwner) : classlib::TListView(AOwner) {
  FCommonData = std::make_unique<TsCommonData>(this, true);
  FCommonData->COC = kListViewCoc;
  FCommonData->BGChanged = true;
  FBoundLabel = std::make_unique<TsBoundLabel>(this, FCommonData.get());
  ListLineHeight = Font()->Size();
}

TsCustomListView::~TsCustomListView() {
  ListSW.reset();
  UnhookHeader();
  FBoundLabel.reset();
  InitControl(false);
  FCommonData.reset();
}

void TsCustomListView::AfterConstruction() {
  classlib::TListView::AfterConstruction();
  Loading = false;
  FCommonData->Loaded();
}

void TsCustomListView::Loaded() {
  Loading = true;
  const classlib::TScopeExit done([this] { Loading = false; });
  classlib::TListView::Loaded();
  FCommonData->Loaded();
  // A label activated from the description goes where the finished bounds put it.
  FBoundLabel->AlignLabel();
}

bool TsCustomListView::Skinned() const { return FCommonData != nullptr && FCommonData->Skinned(); }
bool TsCustomListView::Designing() const { return ComponentState().Contains(classlib::csDesigning); }

void TsCustomListView::CreateWnd() {
  redrawOff_ = false;
  classlib::TListView::CreateWnd();
  FCommonData->Loaded();
  if (HWND header = ListView_GetHeader(Handle())) HookHeader(header);
  if (Skinned()) {
    ApplySkinColours();
    InitControl(true);
    RefreshScrolls();
  }
}

void TsCustomListView::ApplySkinColours() {
  TsSkinManager* sm = FCommonData->GetSkinManager();
  if (sm == nullptr || !sm->IsValidSkinIndex(FCommonData->SkinIndex)) return;
  const TsGenState& g = sm->Records().gd[std::size_t(FCommonData->SkinIndex)].Props[0];
  if (!FCommonData->CustomColor()) SetColor(g.Color);
  if (!FCommonData->CustomFont()) Font()->SetColor(g.FontColor.Color);
  iSelectIndex = sm->GetSkinIndex("SELECTION");
  if (!HandleAllocated()) return;
  SendMessageW(Handle(), LVM_SETBKCOLOR, 0, LPARAM(Ref(Color())));
  SendMessageW(Handle(), LVM_SETTEXTBKCOLOR, 0, LPARAM(Ref(Color())));
  SendMessageW(Handle(), LVM_SETTEXTCOLOR, 0, LPARAM(Ref(Font()->Color())));
}

void TsCustomListView::RefreshScrolls() {
  if (!HandleAllocated() || Loading) return;
  RefreshEditScrollBars(FCommonData.get(), ListSW);
}

void TsCustomListView::UpdateBars() {
  // Nothing while the list does not draw: switching drawing back on brings the bars up to date.
  if (!ListSW || ListSW->WindowDestroyed() || FCommonData->Updating() || redrawOff_) return;
  ListSW->Update(true);
}

bool TsCustomListView::ScrollMessage(TMessage& M) {
  // Without the skinned bars the system tracks its own thumb and the list reads it from there.
  if (!ListSW || ListSW->WindowDestroyed()) return false;
  if (LOWORD(M.WParam) == SB_THUMBTRACK) {
    // The skinned bars leave the system's position alone: the list would read no move from it.
    // They send the full position in LParam, a 16-bit one in the high word of WParam otherwise.
    TrackThumb(M.Msg == WM_VSCROLL,
               M.LParam != 0 ? std::int64_t(std::int32_t(M.LParam)) : std::int64_t(HIWORD(M.WParam)));
    M.Result = 0;
    return true;
  }
  // The skinned bars put their position where a scroll-bar control's handle would be.
  M.LParam = 0;
  return false;
}

void TsCustomListView::TrackThumb(bool Vertical, std::int64_t Pos) {
  const HWND h = Handle();
  const classlib::TViewStyle view = ViewStyle();
  const bool groups = view == classlib::vsReport && SendMessageW(h, LVM_ISGROUPVIEWENABLED, 0, 0) != 0;
  // A grouped report scrolls by pixels from its own position.
  const std::int64_t last = Vertical && groups ? GetScrollPos(h, SB_VERT) : LastSBPos();
  if (Vertical && Pos == last) return;
  std::int64_t delta = Pos - last;
  if (!Vertical) {
    if (view == classlib::vsList)
      ScrollListColumns(h, delta);
    else
      SendMessageW(h, LVM_SCROLL, WPARAM(ClampInt(delta)), 0);
    PaintHeader();
    return;
  }
  // A report without groups counts rows.
  RECT item{};
  item.left = LVIR_BOUNDS;
  if (view == classlib::vsReport && !groups && SendMessageW(h, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)))
    delta *= item.bottom - item.top;
  const int dy = ClampInt(delta);
  if (view == classlib::vsList) {
    SendMessageW(h, LVM_SCROLL, 0, LPARAM(dy));
    return;
  }
  SendMessageW(h, WM_SETREDRAW, FALSE, 0);
  SendMessageW(h, LVM_SCROLL, 0, LPARAM(dy));
  SendMessageW(h, WM_SETREDRAW, TRUE, 0);
  // The strip the rows left uncovered, painted at once.
  RECT strip{};
  GetClientRect(h, &strip);
  if (FhWndHeader != nullptr && IsWindowVisible(FhWndHeader)) {
    RECT hr{};
    GetWindowRect(FhWndHeader, &hr);
    strip.top = std::min(strip.bottom, strip.top + (hr.bottom - hr.top));
  }
  const LONG height = LONG(std::min<std::int64_t>(strip.bottom - strip.top, dy < 0 ? -std::int64_t(dy) : dy));
  if (dy < 0)
    strip.bottom = strip.top + height;
  else
    strip.top = strip.bottom - height;
  RedrawWindow(h, &strip, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void TsCustomListView::InitControl(bool Skinned) {
  if (Designing()) return;
  if (Skinned) {
    if (ownHandlers_) return;
    FOldAdvancedCustomDraw = OnAdvancedCustomDraw;
    OnAdvancedCustomDraw = [this](classlib::TListView* s, const TRect& r, TCustomDrawStage st, bool& d) {
      NewAdvancedCustomDraw(s, r, st, d);
    };
    // Rows the application draws itself (OnDrawItem) are not ours to draw.
    ownItemHandler_ = !OnDrawItem;
    if (ownItemHandler_) {
      FOldAdvancedCustomDrawItem = OnAdvancedCustomDrawItem;
      OnAdvancedCustomDrawItem = [this](classlib::TListView* s, TListItem* i, TCustomDrawState cs, TCustomDrawStage st,
                                        bool& d) { NewAdvancedCustomDrawItem(s, i, cs, st, d); };
    }
    ownHandlers_ = true;
  } else {
    if (!ownHandlers_) return;
    OnAdvancedCustomDraw = std::move(FOldAdvancedCustomDraw);
    FOldAdvancedCustomDraw = nullptr;
    if (ownItemHandler_) {
      OnAdvancedCustomDrawItem = std::move(FOldAdvancedCustomDrawItem);
      FOldAdvancedCustomDrawItem = nullptr;
    }
    ownHandlers_ = ownItemHandler_ = false;
  }
}

void TsCustomListView::PrepareCache() {
  InitCacheBmp(FCommonData.get());
  TCacheInfo ci;
  GetParentCache(FCommonData.get(), ci);
  PaintItem(FCommonData.get(), ci, false, 0, TRect{0, 0, Width(), Height()}, TPoint{Left(), Top()},
            FCommonData->CacheBmp(), true);
  FCommonData->BGChanged = false;
}

// ---- items ----

void TsCustomListView::NewAdvancedCustomDraw(classlib::TListView* Sender, const TRect& ARect, TCustomDrawStage Stage,
                                             bool& DefaultDraw) {
  if (Stage == classlib::cdPrePaint && Skinned()) rowPaint_ = ReadRowPaint();
  if (!Designing() && FOldAdvancedCustomDraw) {
    FOldAdvancedCustomDraw(Sender, ARect, Stage, DefaultDraw);
    return;
  }
  DefaultDraw = false;
  if (StyleChanging) return;
  DefaultDraw = Stage == classlib::cdPrePaint;
  if (Stage == classlib::cdPrePaint && Skinned()) {
    FCommonData->SetUpdating(FCommonData->Updating());
    if (!FCommonData->Updating() && FCommonData->BGChanged) PrepareCache();
  }
}

void TsCustomListView::NewAdvancedCustomDrawItem(classlib::TListView* Sender, TListItem* Item, TCustomDrawState State,
                                                 TCustomDrawStage Stage, bool& DefaultDraw) {
  if (Designing() || Canvas()->Handle() == nullptr) return;
  if (FOldAdvancedCustomDrawItem) {
    FOldAdvancedCustomDrawItem(Sender, Item, State, Stage, DefaultDraw);
    return;
  }
  if (Stage != classlib::cdPrePaint && Stage != classlib::cdPostPaint) return;
  if (ViewStyle() == classlib::vsReport)
    DrawReportRow(Item, State, Stage);
  else
    DrawViewItem(Item, State);
  DefaultDraw = false;
}

TsCustomListView::TRowPaint TsCustomListView::ReadRowPaint() {
  TRowPaint paint;
  const HWND h = Handle();
  paint.ListFocused = GetFocus() == h;
  POINT p{};
  RECT client{};
  GetCursorPos(&p);
  ::ScreenToClient(h, &p);
  GetClientRect(h, &client);
  paint.Cursor = p;
  paint.CursorInClient = PtInRect(&client, p) != FALSE;
  // Another window holding the mouse (the header sizing a column) is about to move the columns:
  // lines drawn now would be left behind. The list's own capture, which its skinned bars take while
  // an arrow or the thumb is held, moves no column: rows scrolled in then keep their lines.
  const HWND capture = GetCapture();
  paint.GridLines = GridLines() && (capture == nullptr || capture == h);
  paint.ClientWidth = ClientWidth();
  const int columns = Columns()->Count();
  paint.ColumnWidths.reserve(std::size_t(std::max(columns, 0)));
  for (int c = 0; c < columns; ++c)
    paint.ColumnWidths.push_back(int(SendMessageW(h, LVM_GETCOLUMNWIDTH, WPARAM(c), 0)));
  return paint;
}

classlib::TBitmap* TsCustomListView::RowBitmap(int W, int H, TRowPaint& Paint) {
  if (!rowBitmap_ || rowBitmap_->Width() != W || rowBitmap_->Height() != H) {
    rowBitmap_ = NewBitmap32(W, H);
    Paint.RowFontSet = false;
  } else {
    // The row before left its pixels: every row starts from a cleared bitmap, as a new one would.
    GdiFlush();
    const TImage32View view = View32(rowBitmap_.get());
    for (int y = 0; y < view.Height; ++y) std::fill_n(view.Row(y), view.Width, TsColor_{});
  }
  // The list's font for every text of the row, the selection's caption included; taken once a
  // paint, as the font may change between paints.
  if (!Paint.RowFontSet) {
    rowBitmap_->Canvas()->SetFont(Font());
    Paint.RowFontSet = true;
  }
  return rowBitmap_.get();
}

bool TsCustomListView::TakeHot(int Index, const RECT& Bounds, const TRowPaint& Paint) {
  if (!Paint.CursorInClient) return false;
  RECT clip{};
  GetClipBox(Canvas()->Handle(), &clip);
  if (!PtInRect(&Bounds, Paint.Cursor) || !PtInRect(&clip, Paint.Cursor)) return false;
  if (HotItem != Index && HotItem >= 0) {
    RECT old{};
    old.left = LVIR_BOUNDS;
    if (SendMessageW(Handle(), LVM_GETITEMRECT, WPARAM(HotItem), reinterpret_cast<LPARAM>(&old)))
      InvalidateRect(Handle(), &old, FALSE);
  }
  HotItem = Index;
  return true;
}

void TsCustomListView::BlendWithCache(classlib::TBitmap* Bmp, const TRect& R) {
  classlib::TBitmap* cache = FCommonData->CacheBmp();
  if (cache == nullptr || cache->Width() <= 0) return;
  // The cache covers the whole window: the client area starts inside the frame.
  const HWND h = Handle();
  POINT origin{0, 0};
  RECT wr{};
  ::ClientToScreen(h, &origin);
  GetWindowRect(h, &wr);
  const int dx = origin.x - wr.left, dy = origin.y - wr.top;
  BlendTransRectangle(View32(Bmp), 0, 0, View32(cache), TRect{R.Left + dx, R.Top + dy, R.Right + dx, R.Bottom + dy},
                      0.5, classlib::clFuchsia);
}

TsCustomListView::TRowPaint& TsCustomListView::PaintInUse(std::optional<TRowPaint>& Own) {
  if (rowPaint_) return *rowPaint_;
  Own = ReadRowPaint();
  return *Own;
}

TsCustomListView::TItemLook TsCustomListView::ReadItemLook(int Index, const RECT& Bounds, TCustomDrawState State,
                                                           const TRowPaint& Paint) {
  TItemLook look;
  look.ListFocused = Paint.ListFocused;
  const UINT itemState =
      UINT(SendMessageW(Handle(), LVM_GETITEMSTATE, WPARAM(Index), LVIS_SELECTED | LVIS_STATEIMAGEMASK));
  look.Selected = (itemState & LVIS_SELECTED) != 0 && (!HideSelection() || look.ListFocused);
  look.Checked = ((itemState & LVIS_STATEIMAGEMASK) >> 12) == 2;
  look.FocusedItem = State.Contains(classlib::cdsFocused);
  look.Hot = !look.Selected && TakeHot(Index, Bounds, Paint);
  look.DrawnSelected = look.Selected || look.Hot;
  return look;
}

void TsCustomListView::DrawReportRow(TListItem* Item, TCustomDrawState State, TCustomDrawStage Stage) {
  const HWND h = Handle();
  const int index = Item->Index();
  RECT br{};
  br.left = LVIR_BOUNDS;
  if (!SendMessageW(h, LVM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&br))) return;
  const TRect B{br.left, br.top, br.right, br.bottom};
  if (B.Right <= B.Left || B.Bottom <= B.Top) return;
  std::optional<TRowPaint> own;
  TRowPaint& paint = PaintInUse(own);
  TsSkinManager* sm = FCommonData->GetSkinManager();
  const TItemLook look = ReadItemLook(index, br, State, paint);
  const int w = B.Right - B.Left, rowH = B.Bottom - B.Top;
  classlib::TBitmap* row = RowBitmap(w, rowH, paint);
  HDC dc = row->Canvas()->Handle();
  const TRect local{0, 0, w, rowH};
  TCacheInfo plain;
  plain.FillColor = Color();
  // Without row selection nor the skin's selection only the caption shows the highlight (below).
  if (look.DrawnSelected && (iSelectIndex >= 0 || RowSelect())) {
    if (iSelectIndex < 0)
      FillSolid(dc, local, sm->Records().GetHighLightColor(look.FocusedItem));
    else
      PaintItem(iSelectIndex, "SELECTION", plain, true, look.ListFocused ? 1 : 0, local, TPoint{B.Left, B.Top}, row,
                sm);
    if (look.Hot) BlendWithCache(row, B);
  } else {
    FillSolid(dc, local, Color());
  }
  const int column0 = paint.ColumnWidths.empty() ? 0 : paint.ColumnWidths[0];
  // Without row selection only the first column shows the selection; without the skin's selection
  // only the caption does, on the highlight, framed by the focus rectangle in a focused list.
  if (look.DrawnSelected && !RowSelect()) {
    if (iSelectIndex >= 0) {
      if (column0 < w) FillSolid(dc, TRect{column0, 0, w, rowH}, Color());
    } else {
      RECT lr{};
      lr.left = LVIR_LABEL;
      SendMessageW(h, LVM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&lr));
      const std::wstring& text = Item->Caption();
      SIZE extent{};
      GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
      const int left = lr.left - B.Left;
      const RECT area{left, 0, std::min<int>(lr.right - B.Left, left + extent.cx + 5), rowH};
      FillSolid(dc, TRect{area.left, area.top, area.right, area.bottom},
                sm->Records().GetHighLightColor(look.FocusedItem));
      if (look.ListFocused) DrawFocusRect(dc, &area);
    }
  }

  // Where the system keeps the item's icon, in the row's coordinates.
  RECT ir{};
  ir.left = LVIR_ICON;
  const bool hasIcon = SendMessageW(h, LVM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&ir)) != 0;
  const TRect icon{ir.left - B.Left, ir.top - B.Top, ir.right - B.Left, ir.bottom - B.Top};

  // The state image, or else the skin's check box, from 3 pixels in.
  int markWidth = 0;
  classlib::TCustomImageList* states = StateImages();
  const int stateIndex = states != nullptr ? Item->StateIndex() : -1;
  if (states != nullptr && stateIndex >= 0 && stateIndex < states->Count()) {
    const TRect mark{3, 0, 3 + states->Width() + 2, rowH};
    // The system puts the icon straight after its own state image: ours keeps clear of it.
    int x = mark.Left + 1;
    if (hasIcon && SmallImages() != nullptr) x = std::max(0, std::min(x, icon.Left - states->Width()));
    states->Draw(row->Canvas(), x, (rowH - states->Height()) / 2, stateIndex, Enabled());
    markWidth = mark.Right - mark.Left;
  } else if (Checkboxes()) {
    const int cw = CheckWidth(sm) + 2;
    const TRect mark{3, 0, 3 + cw, rowH};
    if (!look.DrawnSelected) FillSolid(dc, mark, Color());
    acDrawCheck(mark, look.Checked ? 1 : 0, Enabled(), row, MakeCacheInfo(row), sm);
    markWidth = mark.Right - mark.Left;
  }

  // The caption starts 2 past the mark's width (against the state image drawn 1 into the mark, 3
  // in), or after the item's small image, centred where the system keeps it.
  int captionLeft = markWidth + 2;
  if (classlib::TCustomImageList* images = SmallImages()) {
    if (hasIcon) {
      const int image = Item->ImageIndex();
      if (image >= 0 && image < images->Count())
        images->Draw(row->Canvas(), icon.Left + (icon.Right - icon.Left - images->Width()) / 2,
                     icon.Top + (icon.Bottom - icon.Top - images->Height()) / 2, image, Enabled());
      captionLeft = icon.Right + 2;
    }
  }

  // While the header sizes the first column the caption follows the width it has now; an
  // auto-sized first column lets it run to the row's end.
  int captionRight = column0;
  if (FhWndHeader != nullptr && GetCapture() == FhWndHeader)
    captionRight = int(SendMessageW(h, LVM_GETCOLUMNWIDTH, 0, 0)) - 2;
  else if (Columns()->Count() > 0 && Columns()->Items(0)->AutoSize())
    captionRight = w;
  TRect caption{captionLeft, 0, std::min(w, captionRight), rowH};
  if (caption.Right > caption.Left) {
    UINT flags = kRowTextFlags | DT_END_ELLIPSIS | DrawTextBiDiModeFlagsReadingOnly();
    TsGenState normal{};
    if (sm->IsValidSkinIndex(FCommonData->SkinIndex))
      normal = sm->Records().gd[std::size_t(FCommonData->SkinIndex)].Props[0];
    if (FCommonData->CustomFont()) {
      // The application's own font keeps its colour, on a selected row too.
      TextIn(dc, Item->Caption(), caption, flags, Font()->Color());
    } else if (look.DrawnSelected && iSelectIndex >= 0) {
      acWriteTextEx(row->Canvas(), Item->Caption(), true, caption, flags, iSelectIndex, look.ListFocused && !look.Hot,
                    sm);
    } else {
      const TColor colour =
          look.Selected ? sm->Records().GetHighLightFontColor(look.FocusedItem) : normal.FontColor.Color;
      TextIn(dc, Item->Caption(), caption, flags, colour);
    }
  }
  if (paint.GridLines) DrawGridLines(dc, TRect{-B.Left, 0, paint.ClientWidth - B.Left, rowH}, paint.ColumnWidths);
  // The sub-items sit on the same selection cell as the caption, so they take its state: a
  // selected row that is not the focused item is still painted with the focused list's cell.
  DrawSubItems(Item, State, Stage, row, B.Left, B.Top, look.Selected && RowSelect(), look.ListFocused,
               paint.ColumnWidths);
  BitBlt(Canvas()->Handle(), B.Left, B.Top, w, rowH, dc, 0, 0, SRCCOPY);
}

bool TsCustomListView::SubItemDefaultDraw(TListItem* Item, int SubItem, TCustomDrawState State, TCustomDrawStage Stage,
                                          classlib::TBitmap* Row, int ListLeft, int ListTop) {
  if (!OnAdvancedCustomDrawSubItem && !OnCustomDrawSubItem) return true;
  // The handlers draw on the list's canvas in the list's coordinates; the row bitmap is copied
  // over the row afterwards, so their canvas is the bitmap, placed where the row lies.
  classlib::TCanvas* canvas = Canvas();
  const HDC listDC = canvas->Handle();
  const HDC rowDC = Row->Canvas()->Handle();
  POINT oldOrigin{};
  SetWindowOrgEx(rowDC, ListLeft, ListTop, &oldOrigin);
  canvas->SetHandle(rowDC);
  const classlib::TScopeExit back([&] {
    canvas->SetHandle(listDC);
    SetWindowOrgEx(rowDC, oldOrigin.x, oldOrigin.y, nullptr);
  });
  bool defaultDraw = true;
  if (OnAdvancedCustomDrawSubItem) OnAdvancedCustomDrawSubItem(this, Item, SubItem, State, Stage, defaultDraw);
  if (defaultDraw && OnCustomDrawSubItem && Stage == classlib::cdPrePaint)
    OnCustomDrawSubItem(this, Item, SubItem, State, defaultDraw);
  return defaultDraw;
}

void TsCustomListView::DrawSubItems(TListItem* Item, TCustomDrawState State, TCustomDrawStage Stage,
                                    classlib::TBitmap* Row, int ListLeft, int ListTop, bool Selected, bool Focused,
                                    const std::vector<int>& Widths) {
  TsSkinManager* sm = FCommonData->GetSkinManager();
  const HDC dc = Row->Canvas()->Handle();
  const int columns = int(Widths.size()), rowH = Row->Height();
  classlib::TCustomImageList* images = SmallImages();
  int left = columns > 0 ? Widths[0] : 0;
  for (int c = 1; c < columns && c - 1 < Item->SubItems()->Count(); left += Widths[std::size_t(c)], ++c) {
    if (!SubItemDefaultDraw(Item, c, State, Stage, Row, ListLeft, ListTop)) continue;
    const int width = Widths[std::size_t(c)];
    if (width <= 0) continue;
    TRect cell{left, 0, left + width - 4, rowH};
    const int image = Item->SubItemImages(c - 1);
    if (images != nullptr && image >= 0 && image < images->Count()) {
      images->Draw(Row->Canvas(), cell.Left + 1, (rowH - images->Height()) / 2, image, Enabled());
      cell.Left += images->Width() + 2;
    }
    cell.Left += 3;
    if (cell.Right <= cell.Left) continue;
    TColor colour = Font()->Color();
    if (!FCommonData->CustomFont()) {
      if (Selected)
        colour = sm->Records().GetHighLightFontColor(Focused);
      else if (sm->IsValidSkinIndex(FCommonData->SkinIndex))
        colour = sm->Records().gd[std::size_t(FCommonData->SkinIndex)].Props[0].FontColor.Color;
    }
    if (!Enabled()) colour = AverageColor(colour, Color());
    const UINT align = GetStringFlags(this, Columns()->Items(c)->Alignment());
    TextIn(dc, Item->SubItems()->Strings(c - 1), cell, kSubItemFlags | (align & (DT_CENTER | DT_RIGHT | DT_RTLREADING)),
           colour);
  }
}

int TsCustomListView::ColumnLeft(int N) {
  if (!HandleAllocated()) return 0;
  int left = 0;
  for (int c = 0; c < N; ++c) left += int(SendMessageW(Handle(), LVM_GETCOLUMNWIDTH, WPARAM(c), 0));
  return left;
}

int TsCustomListView::AllColWidth() {
  if (!HandleAllocated()) return 0;
  int sum = 0;
  for (int c = 0; c < Columns()->Count(); ++c) {
    const int width = int(SendMessageW(Handle(), LVM_GETCOLUMNWIDTH, WPARAM(c), 0));
    if (width > 999999 || width < -999999) break;
    sum += width;
  }
  return sum;
}

void TsCustomListView::SelectItem(int Index) {
  if (Index < 0 || Index >= Items()->Count()) return;
  TListItem* item = Items()->Items(Index);
  item->SetSelected(true);
  item->SetFocused(true);
  if (HandleAllocated()) SendMessageW(Handle(), LVM_ENSUREVISIBLE, WPARAM(Index), FALSE);
}

void TsCustomListView::SetViewStyle(classlib::TViewStyle Value) {
  if (StyleChanging) return;
  if (!HandleAllocated()) {
    classlib::TListView::SetViewStyle(Value);
    return;
  }
  {
    StyleChanging = true;
    FCommonData->BeginUpdate();
    const classlib::TScopeExit done([this] {
      StyleChanging = false;
      FCommonData->EndUpdate(false);
    });
    classlib::TListView::SetViewStyle(Value);
    StyleChanging = false;
    SendMessageW(Handle(), LVM_ARRANGE, LVA_DEFAULT, 0);
  }
  if (!Skinned()) return;
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  if (ViewStyle() == classlib::vsReport) PaintHeader();
}

void TsCustomListView::DrawGridLines(HDC DC, const TRect& Row, const std::vector<int>& Widths) {
  const HPEN pen = CreatePen(PS_SOLID, 1, Ref(classlib::clBtnFace));
  const HGDIOBJ old = SelectObject(DC, pen);
  MoveToEx(DC, Row.Left, Row.Bottom - 1, nullptr);
  LineTo(DC, Row.Right, Row.Bottom - 1);
  int x = 0;
  for (std::size_t c = 0; c + 1 < Widths.size(); ++c) {
    x += Widths[c];
    MoveToEx(DC, x, Row.Top, nullptr);
    LineTo(DC, x, Row.Bottom);
  }
  SelectObject(DC, old);
  DeleteObject(pen);
}

// ---- header ----

namespace {

// The list view that owns a hooked header, and the header's own procedure.
const wchar_t kHeaderOwnerProp[] = L"TarviselListHeaderOwner";
const wchar_t kHeaderProcProp[] = L"TarviselListHeaderProc";

// The relay's copy of those two properties. The relay runs for every message of a header, and
// each property read is a call into the system; the properties stay on the window for whoever
// hooks it next. GUI thread only.
struct THeaderHook {
  TsCustomListView* Owner = nullptr;
  WNDPROC Original = nullptr;
};

std::unordered_map<HWND, THeaderHook>& HeaderHooks() {
  static std::unordered_map<HWND, THeaderHook> hooks;
  return hooks;
}

}  // namespace

LRESULT CALLBACK TsCustomListView::HeaderProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto& hooks = HeaderHooks();
  const auto found = hooks.find(Wnd);
  const THeaderHook hook = found != hooks.end()
                               ? found->second
                               : THeaderHook{static_cast<TsCustomListView*>(GetPropW(Wnd, kHeaderOwnerProp)),
                                             reinterpret_cast<WNDPROC>(GetPropW(Wnd, kHeaderProcProp))};
  if (hook.Original == nullptr) return DefWindowProcW(Wnd, Msg, WParam, LParam);
  if (Msg == WM_NCDESTROY) {
    if (hook.Owner != nullptr && hook.Owner->FhWndHeader == Wnd) hook.Owner->UnhookHeader();
    HeaderHooks().erase(Wnd);
    return CallWindowProcW(hook.Original, Wnd, Msg, WParam, LParam);
  }
  TsCustomListView* self = hook.Owner;
  if (self == nullptr || self->FhWndHeader != Wnd) return CallWindowProcW(hook.Original, Wnd, Msg, WParam, LParam);
  return classlib::GuardMessage(
      Wnd, Msg, [&] { return self->HeaderWndProc(Wnd, Msg, WParam, LParam); }, 0, self);
}

LRESULT TsCustomListView::DefHeader(UINT Msg, WPARAM WParam, LPARAM LParam) {
  return CallWindowProcW(FhDefHeaderProc, FhWndHeader, Msg, WParam, LParam);
}

void TsCustomListView::HookHeader(HWND Header) {
  if (Header == nullptr || FhWndHeader == Header) return;
  UnhookHeader();
  if (GetPropW(Header, kHeaderProcProp) != nullptr) {
    // Still carries our relay from before (somebody subclassed it after us): own it again.
    FhDefHeaderProc = reinterpret_cast<WNDPROC>(GetPropW(Header, kHeaderProcProp));
  } else {
    FhDefHeaderProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(Header, GWLP_WNDPROC));
    if (FhDefHeaderProc == nullptr || !SetPropW(Header, kHeaderProcProp, reinterpret_cast<HANDLE>(FhDefHeaderProc)))
      return;
    SetWindowLongPtrW(Header, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HeaderProc));
  }
  SetPropW(Header, kHeaderOwnerProp, this);
  HeaderHooks()[Header] = THeaderHook{this, FhDefHeaderProc};
  FhWndHeader = Header;
}

void TsCustomListView::UnhookHeader() {
  const HWND header = FhWndHeader;
  FhWndHeader = nullptr;
  FPressedColumn = -1;
  HoverColIndex = -2;
  if (header == nullptr) return;
  if (!IsWindow(header)) {
    HeaderHooks().erase(header);
    return;
  }
  RemovePropW(header, kHeaderOwnerProp);
  // A procedure put over ours later keeps calling the relay, which then only passes messages on.
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(header, GWLP_WNDPROC)) != &HeaderProc) {
    if (const auto found = HeaderHooks().find(header); found != HeaderHooks().end()) found->second.Owner = nullptr;
    return;
  }
  SetWindowLongPtrW(header, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FhDefHeaderProc));
  RemovePropW(header, kHeaderProcProp);
  HeaderHooks().erase(header);
  FhDefHeaderProc = nullptr;
}

TRect TsCustomListView::GetHeaderColumnRect(int I) {
  const HWND header = HeaderHandle();
  if (header == nullptr) return {};
  int item = I;
  const int count = int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  // The order array also without column dragging: a program may reorder the columns itself, and
  // in their own order the array is the identity.
  if (count > 0 && I >= 0 && I < count) {
    std::vector<int> order(std::size_t(count), 0);
    if (SendMessageW(header, HDM_GETORDERARRAY, WPARAM(count), reinterpret_cast<LPARAM>(order.data())))
      item = order[std::size_t(I)];
  }
  RECT r{};
  if (!SendMessageW(header, HDM_GETITEMRECT, WPARAM(item), reinterpret_cast<LPARAM>(&r))) return {};
  return {r.left, r.top, r.right, r.bottom};
}

bool TsCustomListView::PointOnHeader(POINT Screen) const {
  RECT r{};
  return FhWndHeader != nullptr && GetWindowRect(FhWndHeader, &r) && PtInRect(&r, Screen);
}

void TsCustomListView::EndHeaderPress() {
  if (FPressedColumn == -1 && !FFlag) return;
  FPressedColumn = -1;
  FFlag = false;
  if (FhWndHeader != nullptr) InvalidateRect(FhWndHeader, nullptr, FALSE);
}

void TsCustomListView::EndHeaderHover() {
  HoverColIndex = -2;
  PaintHeader();
}

int TsCustomListView::ColumnAt(POINT Screen) {
  const HWND header = HeaderHandle();
  if (header == nullptr) return -2;
  // In the header's own coordinates: a list scrolled across moves its header left by the scroll
  // position, so no position of the list's bars needs adding.
  ::ScreenToClient(header, &Screen);
  const int count = int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const TRect r = GetHeaderColumnRect(i);
    if (Screen.x >= r.Left && Screen.x < r.Right && Screen.y >= r.Top && Screen.y < r.Bottom)
      return int(SendMessageW(header, HDM_ORDERTOINDEX, WPARAM(i), 0));
  }
  return -2;
}

// The columns are painted from the skin's sections alone, not from the list's cache: a list whose
// cache is still empty (not painted yet) gets its header drawn rather than left blank.
void TsCustomListView::PaintHeader(HDC DC) {
  const HWND header = HeaderHandle();
  if (header == nullptr || !Skinned() || StyleChanging) return;
  HDC dc = DC;
  if (dc == nullptr) dc = GetDC(header);
  if (dc == nullptr) return;
  const classlib::TScopeExit release([&] {
    if (DC == nullptr) ReleaseDC(header, dc);
  });
  RECT client{};
  GetClientRect(header, &client);
  const int count = int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  int right = 0;
  for (int i = 0; i < count; ++i) {
    const TRect r = GetHeaderColumnRect(i);
    if (r.Right <= r.Left || r.Bottom <= r.Top) continue;
    ListLineHeight = r.Bottom - r.Top;
    ColumnSkinPaint(dc, r, int(SendMessageW(header, HDM_ORDERTOINDEX, WPARAM(i), 0)));
    right = std::max(right, int(r.Right));
  }
  const TRect rest{right, 0, client.right, client.bottom};
  if (rest.Right > rest.Left && rest.Bottom > rest.Top) ColumnSkinPaint(dc, rest, -1);
}

void TsCustomListView::ColumnSkinPaint(HDC DC, const TRect& R, int Index) {
  TsSkinManager* sm = FCommonData->GetSkinManager();
  const int w = R.Right - R.Left, h = R.Bottom - R.Top;
  if (sm == nullptr || w <= 0 || h <= 0) return;
  int state = 0;
  if (Index >= 0) {
    if (FPressedColumn >= 0)
      state = FPressedColumn == Index ? 2 : 0;
    else if (HoverColIndex == Index)
      state = 1;
  }
  auto bmp = NewBitmap32(w, h);
  const int section =
      PaintSection(bmp.get(), "COLHEADER", "BUTTON", state, sm, TPoint{R.Left, R.Top}, Color(), nullptr);
  if (Index >= 0) {
    wchar_t text[258]{};
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE | HDI_BITMAP;
    item.pszText = text;
    item.cchTextMax = 258;
    if (SendMessageW(HeaderHandle(), HDM_GETITEMW, WPARAM(Index), reinterpret_cast<LPARAM>(&item))) {
      TRect t{4, 1, w - 4, h - 1};
      const int imageWidth =
          SmallImages() != nullptr && (item.fmt & (HDF_IMAGE | HDF_OWNERDRAW)) ? SmallImages()->Width() + 4 : 0;
      // The sort mark: the skin's arrow glyph of the scroll buttons.
      const TsMaskData* mark = nullptr;
      if (item.fmt & (HDF_SORTDOWN | HDF_SORTUP)) {
        const char* name = (item.fmt & HDF_SORTDOWN) ? "SCROLLBTNBOTTOM" : "SCROLLBTNTOP";
        const int mi = sm->GetMaskIndex(sm->GetSkinIndex(name), name, "GLYPHMASK");
        if (sm->IsValidImgIndex(mi)) mark = &sm->Records().ma[std::size_t(mi)];
      }
      const int aw = mark ? WidthOfImage(*mark) + 6 : 0;
      const int ah = mark ? HeightOfImage(*mark) : 0;
      const HGDIOBJ oldFont = SelectObject(bmp->Canvas()->Handle(), Font()->Handle());
      SIZE extent{};
      GetTextExtentPoint32W(bmp->Canvas()->Handle(), text, int(wcslen(text)), &extent);
      SelectObject(bmp->Canvas()->Handle(), oldFont);
      const int tw = extent.cx + 6, available = w - 6;
      switch (item.fmt & HDF_JUSTIFYMASK) {
        case HDF_RIGHT:
          t.Right -= aw;
          t.Left = tw + imageWidth + aw + 6 < available ? t.Right - tw : imageWidth + 6;
          break;
        case HDF_CENTER:
          if (tw + imageWidth + aw + 6 < available) {
            t.Left = t.Left + imageWidth + (t.Right - t.Left - tw - aw - imageWidth) / 2;
            t.Right = t.Left + tw;
          } else {
            t.Left = imageWidth + 6;
            t.Right -= aw;
          }
          break;
        default: {
          const int left = t.Left;
          t.Left += imageWidth;
          t.Right = std::min(available, left + imageWidth + tw);
          break;
        }
      }
      if (mark)
        DrawSkinGlyph(bmp.get(), TPoint{t.Right + 6, (t.Bottom - t.Top - ah) / 2}, state, 1, *mark,
                      MakeCacheInfo(bmp.get()));
      if (state == 2) t = TRect{t.Left + 1, t.Top + 1, t.Right + 1, t.Bottom + 1};
      bmp->Canvas()->SetFont(Font());
      bmp->Canvas()->Brush()->SetStyle(classlib::bsClear);
      if (section >= 0)
        acWriteTextEx(bmp->Canvas(), text, true, t, kHeaderTextFlags | DrawTextBiDiModeFlagsReadingOnly(), section, state != 0, sm);
      if (imageWidth > 0 && item.iImage >= 0)
        SmallImages()->Draw(bmp->Canvas(), t.Left - imageWidth,
                            (t.Bottom - t.Top - SmallImages()->Height()) / 2 + (state == 2),
                            item.iImage, Enabled());
    }
  }
  BitBlt(FCommonData->PrintDC != nullptr ? FCommonData->PrintDC : DC, R.Left, R.Top, w, h, bmp->Canvas()->Handle(), 0,
         0, SRCCOPY);
}

LRESULT TsCustomListView::HeaderWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  const auto Next = [this](UINT m, WPARAM w, LPARAM l) { return DefHeader(m, w, l); };
  if (ViewStyle() != classlib::vsReport || !Skinned()) return Next(Msg, WParam, LParam);
  switch (Msg) {
    case SM_ALPHACMD:
      if (CommandOf(WParam) == ACMD_MOUSELEAVE) EndHeaderHover();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      const HDC dc = WParam != 0 ? reinterpret_cast<HDC>(WParam) : BeginPaint(Wnd, &ps);
      const classlib::TScopeExit painted([&]() noexcept {
        if (WParam == 0) EndPaint(Wnd, &ps);
      });
      PaintHeader(dc);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST: {
      // The header answers also without column clicks: answering "nowhere" would take the mouse
      // from it, and its columns could no longer be sized.
      const LRESULT result = Next(Msg, WParam, LParam);
      if (FHighlightHeaders) {
        const int column = ColumnAt(POINT{short(LOWORD(LParam)), short(HIWORD(LParam))});
        if (column != HoverColIndex) {
          HoverColIndex = column;
          if (TsSkinManager* sm = FCommonData->GetSkinManager()) sm->SetActiveControl(Wnd);
          PaintHeader();
        }
      }
      return result;
    }
    case WM_LBUTTONUP:
      if (ColumnClick()) EndHeaderPress();
      return Next(Msg, WParam, LParam);
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
      // The header lost the mouse with a column held: no release will come to let it go. The press
      // ends as a release would end it, without the column's click.
      if (Msg == WM_CANCELMODE || reinterpret_cast<HWND>(LParam) != Wnd) EndHeaderPress();
      return Next(Msg, WParam, LParam);
    case WM_PRINT:
      // Not passed on: the system's header would print its own look over the skinned one.
      PaintHeader(reinterpret_cast<HDC>(WParam));
      return 0;
    default: break;
  }
  const LRESULT result = Next(Msg, WParam, LParam);
  if (Msg == WM_MOUSEMOVE && FFlag && ListSW) ListSW->Update(true);
  if (Msg == WM_LBUTTONDOWN && ColumnClick()) {
    FFlag = true;
    HDHITTESTINFO hit{};
    hit.pt = POINT{short(LOWORD(LParam)), short(HIWORD(LParam))};
    const int item = int(SendMessageW(Wnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    FPressedColumn = (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) ? -1 : item;
    InvalidateRect(Wnd, nullptr, FALSE);
  }
  return result;
}

// ---- window procedure ----

bool TsCustomListView::SkinCommand(TMessage& M) {
  const bool own = M.LParam != 0 && M.LParam == reinterpret_cast<LPARAM>(FCommonData->GetSkinManager());
  switch (CommandOf(M.WParam)) {
    case ACMD_NEWSKIN:
      if (!own) return false;
      CommonWndProc(M, FCommonData.get());
      InitControl(Skinned());
      return true;
    case ACMD_REMOVESKIN: {
      if (!own) return false;
      BeginUpdate();
      const classlib::TScopeExit end([this] { EndUpdate(); });
      CommonWndProc(M, FCommonData.get());
      DropScrollBars(ListSW, HandleAllocated() ? Handle() : nullptr);
      if (!FCommonData->CustomColor()) {
        SetColor(classlib::clWindow);
        if (HandleAllocated()) {
          SendMessageW(Handle(), LVM_SETBKCOLOR, 0, LPARAM(Ref(classlib::clWindow)));
          SendMessageW(Handle(), LVM_SETTEXTBKCOLOR, 0, LPARAM(Ref(classlib::clWindow)));
        }
      }
      if (!FCommonData->CustomFont()) {
        Font()->SetColor(classlib::clWindowText);
        if (HandleAllocated()) SendMessageW(Handle(), LVM_SETTEXTCOLOR, 0, LPARAM(Ref(classlib::clWindowText)));
      }
      InitControl(false);
      // The header gets its own procedure back: it paints itself again.
      UnhookHeader();
      if (HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      return true;
    }
    case ACMD_REFRESH: {
      if (!own) return false;
      bool repaint = false;
      {
        BeginUpdate();
        const classlib::TScopeExit end([this] { EndUpdate(); });
        InitControl(true);
        CommonWndProc(M, FCommonData.get());
        if (Skinned() && !Loading && HandleAllocated()) {
          ApplySkinColours();
          if (HWND header = ListView_GetHeader(Handle())) HookHeader(header);
          RefreshScrolls();
          repaint = true;
        }
      }
      // At once, after the bracket: a window with redrawing off paints nothing.
      if (repaint && HandleAllocated()) {
        RedrawWindow(Handle(), nullptr, nullptr,
                     RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PaintHeader();
      }
      return true;
    }
    case ACMD_PARENTUPDATED:
      if (FCommonData->Updating()) return false;
      FCommonData->PrintDC = nullptr;
      FCommonData->SetUpdating(false);
      PaintHeader();
      return true;
    case ACMD_ISSKINNED:
    case ACMD_SCROLLBEGIN: M.Result = 1; return true;
    case ACMD_ISBUSY: M.Result = FCommonData->Updating() ? 1 : 0; return true;
    case ACMD_GETAPPLICATION:
      M.Result = ApplicationAnswer();
      return true;
    default: return false;
  }
}

void TsCustomListView::WndProc(TMessage& M) {
  const unsigned msg = M.Msg;
  ListWndProc(M);
  // The list has no disabled look of its own: its label keeps its enabled state.
  FollowBoundLabel(FBoundLabel.get(), this, msg);
}

void TsCustomListView::ListWndProc(TMessage& M) {
  if (M.Msg == WM_SETREDRAW) redrawOff_ = M.WParam == 0;
  // What the rows of a paint share lives as long as that paint.
  const bool paints = M.Msg == WM_PAINT || M.Msg == WM_PRINTCLIENT;
  const classlib::TScopeExit forgetRowPaint([this, paints] {
    if (paints) rowPaint_.reset();
  });
  if (M.Msg == SM_ALPHACMD && SkinCommand(M)) return;
  if (M.Msg == WM_PARENTNOTIFY && (LOWORD(M.WParam) == WM_CREATE || LOWORD(M.WParam) == WM_DESTROY)) {
    const HWND child = reinterpret_cast<HWND>(M.LParam);
    wchar_t name[96]{};
    if (GetClassNameW(child, name, 96) > 0 && lstrcmpiW(name, WC_HEADERW) == 0) {
      UnhookHeader();
      if (LOWORD(M.WParam) == WM_CREATE) HookHeader(child);
    }
  }
  if (M.Msg == classlib::CM_MOUSELEAVE && M.LParam == 0 && ViewStyle() == classlib::vsReport && HoverColIndex != -2)
    EndHeaderHover();
  // The header is a window of its own: a pointer the list hears of has left it, into the rows or
  // onto the list's scroll bars. The skinned bars answer the hit test over them themselves and pass
  // on only the non-client moves, so those end the hot column too.
  if ((M.Msg == WM_NCHITTEST || M.Msg == WM_NCMOUSEMOVE) && FHighlightHeaders && HoverColIndex != -2 && Skinned() &&
      !PointOnHeader(POINT{short(LOWORD(M.LParam)), short(HIWORD(M.LParam))}))
    EndHeaderHover();
  if ((M.Msg == LVM_SETCOLUMNW || M.Msg == LVM_INSERTCOLUMNW) && M.LParam != 0 && Skinned()) {
    // A column without an image keeps no image space in the skinned header.
    LVCOLUMNW column = *reinterpret_cast<const LVCOLUMNW*>(M.LParam);
    if ((column.mask & LVCF_IMAGE) && column.iImage == -1) {
      column.mask &= ~UINT(LVCF_IMAGE);
      TMessage copy = M;
      copy.LParam = reinterpret_cast<LPARAM>(&column);
      classlib::TListView::WndProc(copy);
      M.Result = copy.Result;
      return;
    }
  }
  if (!ControlIsReady(this) || !Skinned() || !HandleAllocated()) {
    classlib::TListView::WndProc(M);
    return;
  }
  switch (M.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // A double-buffered list repaints whole without flicker: no redraw bracket is needed.
      if (!DoubleBuffered()) {
        FocusMessage(M);
        return;
      }
      break;
    case WM_ERASEBKGND:
      if (FCommonData->PrintDC != nullptr && !StyleChanging) {
        classlib::TListView::WndProc(M);
        return;
      }
      FCommonData->SetUpdating(FCommonData->Updating());
      if (FCommonData->Updating()) {
        M.Result = 1;
        return;
      }
      break;
    case WM_NCPAINT:
      if (FCommonData->BGChanged) PrepareCache();
      break;
    case WM_PRINT:
      classlib::TListView::WndProc(M);
      if (HWND header = HeaderHandle(); header != nullptr && ViewStyle() == classlib::vsReport) {
        // The header's place inside the printed window. A list scrolled across has moved its
        // header left of the client area: what lies outside that area is the frame's.
        RECT hr{}, wr{}, cr{};
        GetWindowRect(header, &hr);
        GetWindowRect(Handle(), &wr);
        GetClientRect(Handle(), &cr);
        POINT client{0, 0};
        ::ClientToScreen(Handle(), &client);
        const HDC dc = reinterpret_cast<HDC>(M.WParam);
        const int saved = SaveDC(dc);
        const int cx = client.x - wr.left, cy = client.y - wr.top;
        IntersectClipRect(dc, cx, cy, cx + cr.right, cy + cr.bottom);
        OffsetWindowOrgEx(dc, wr.left - hr.left, wr.top - hr.top, nullptr);
        PaintHeader(dc);
        RestoreDC(dc, saved);
      }
      return;
    case classlib::CM_UIACTIVATE: M.Result = 1; return;
    case WM_VSCROLL:
      // The bars are brought up to date with the list before it scrolls.
      UpdateBars();
      if (ScrollMessage(M)) return;
      break;
    case WM_HSCROLL:
      if (ScrollMessage(M)) return;
      break;
    default: break;
  }
  CommonWndProc(M, FCommonData.get());
  const UINT msg = M.Msg;
  classlib::TListView::WndProc(M);
  switch (msg) {
    case WM_MOUSEMOVE: {
      LVHITTESTINFO hit{};
      hit.pt = POINT{short(LOWORD(M.LParam)), short(HIWORD(M.LParam))};
      const int over = int(SendMessageW(Handle(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
      if (HotItem >= 0 && over != HotItem) {
        RECT old{};
        old.left = LVIR_BOUNDS;
        if (SendMessageW(Handle(), LVM_GETITEMRECT, WPARAM(HotItem), reinterpret_cast<LPARAM>(&old)))
          InvalidateRect(Handle(), &old, FALSE);
        HotItem = -1;
      }
      break;
    }
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED: FCommonData->BGChanged = true; [[fallthrough]];
    case WM_MOVE:
    case classlib::CM_VISIBLECHANGED:
    case classlib::CM_ENABLEDCHANGED:
      // The frame and the skinned bars are painted again where the window now is.
      if (!ComponentState().Contains(classlib::csDestroying) && HandleAllocated())
        SendMessageW(Handle(), WM_NCPAINT, 1, 0);
      break;
    case WM_NCPAINT: PaintHeader(); break;
    case classlib::CM_SHOWINGCHANGED: RefreshScrolls(); break;
    // The list hands its new ranges to the system, which paints its own bars over the skinned ones.
    case WM_STYLECHANGED:
      if (!ComponentState().Contains(classlib::csReading)) {
        SendMessageW(Handle(), LVM_SCROLL, 0, 0);
        UpdateBars();
      }
      break;
    case WM_SETREDRAW:
      if (M.WParam != 0) UpdateBars();
      break;
    // A list may hand the system its ranges as it paints (Wine's does on its first paint), and the
    // system then paints its own bars even when nothing changed.
    case WM_PAINT: UpdateBars(); break;
    case LVM_INSERTITEMA:
    case LVM_INSERTITEMW:
    case LVM_DELETEITEM:
    case LVM_DELETEALLITEMS:
    case LVM_REDRAWITEMS:
    case LVM_SETITEMCOUNT: UpdateBars(); break;
    default: break;
  }
}

void TsCustomListView::FocusMessage(TMessage& M) {
  const HWND h = Handle();
  {
    SendMessageW(h, WM_SETREDRAW, FALSE, 0);
    const classlib::TScopeExit on([h] { SendMessageW(h, WM_SETREDRAW, TRUE, 0); });
    CommonWndProc(M, FCommonData.get());
    classlib::TListView::WndProc(M);
  }
  if (!IsWindow(h)) return;
  // The selected rows change their look with the list's focus.
  const int first = int(SendMessageW(h, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
  if (first < 0) return;
  int last = first;
  for (int next = first; (next = int(SendMessageW(h, LVM_GETNEXTITEM, WPARAM(next), LVNI_SELECTED))) > last;)
    last = next;
  SendMessageW(h, LVM_REDRAWITEMS, WPARAM(first), LPARAM(last));
}

void TsCustomListView::DeclareProperties(classlib::TClassDecl<TsCustomListView>& d) {
  d.Object(L"SkinData", &TsCustomListView::SkinData);
  d.Object(L"BoundLabel", &TsCustomListView::BoundLabel);
  d.Bool(L"HighlightHeaders", &TsCustomListView::HighlightHeaders, &TsCustomListView::SetHighlightHeaders, true);
}

void RegisterListViewClasses() {
  classlib::RegisterClass<TsCustomListView, classlib::TListView>(L"TsCustomListView");
  classlib::RegisterClass<TsListView, TsCustomListView>(L"TsListView");
}

}  // namespace skin
