// The skinned tab control: geometry, painting from the skin, hot tracking and its window procedure.
#include "skin/controls/sTabControl.h"
#include "skin/core/acntRects.h"

#include <algorithm>

#include "classlib/Forms.h"
#include "classlib/GdiObject.h"
#include "classlib/ScopeExit.h"
#include "skin/controls/sControlCommands.h"
#include "skin/controls/sPageControl.h"
#include "skin/controls/sTabGeometry.h"
#include "skin/controls/sTabStrip.h"
#include "skin/core/sCommonDataDetail.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sSkinTextWin32.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/sAlphaGraph.h"
#include "skin/graphics/sBitmapOverloads.h"
#include "skin/graphics/sTextOutWin32.h"

namespace skin {

using classlib::TMessage;
using detail::HasState;

namespace {

constexpr int kTabControlCoc = 143;

// The caption font turned by Escapement (900 reads upwards, 2700 downwards), of normal weight;
// owned here, so that it is deleted once the tab is drawn.
classlib::GdiObject<HFONT> TurnedFont(HFONT font, int Escapement) {
  LOGFONTW lf{};
  GetObjectW(font, sizeof lf, &lf);
  lf.lfEscapement = Escapement;
  lf.lfOrientation = Escapement;
  lf.lfWidth = 0;
  lf.lfWeight = FW_NORMAL;
  if (std::wstring(lf.lfFaceName) == L"MS Sans Serif") wcscpy_s(lf.lfFaceName, L"Arial");
  return classlib::GdiObject<HFONT>(CreateFontIndirectW(&lf));
}

// One tab's caption and image index as the common control holds them.
struct TabItem {
  std::wstring Text;
  int Image = -1;
};

TabItem ReadTab(HWND wnd, int index) {
  wchar_t buffer[256] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = buffer;
  item.cchTextMax = 255;
  if (!SendMessageW(wnd, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item))) return {};
  return TabItem{buffer, item.iImage};
}

}  // namespace

TsTabControl::TsTabControl(classlib::TComponent* AOwner) : classlib::TTabControl(AOwner) {
  FCommonData = std::make_unique<TsCtrlSkinData>(this, true);
  FCommonData->COC = kTabControlCoc;
}

TsTabControl::~TsTabControl() {
  BtnSW.reset();
  FCommonData.reset();
}

void TsTabControl::DeclareProperties(classlib::TClassDecl<TsTabControl>& d) {
  d.Object(L"SkinData", &TsTabControl::SkinData);
}

void TsTabControl::AfterConstruction() {
  classlib::TTabControl::AfterConstruction();
  FCommonData->Loaded();
  CheckUpDown();
}

void TsTabControl::Loaded() {
  classlib::TTabControl::Loaded();
  FCommonData->Loaded();
  CheckUpDown();
}

bool TsTabControl::Skinned() const { return FCommonData != nullptr && FCommonData->Skinned(true); }

// ---- geometry ----

TRect TsTabControl::GetClRect() const {
  TRect r = DisplayRect();
  r.Top += 2;
  return r;
}

TRect TsTabControl::TabsRect() const {
  return TabControlTabsRect(Tabs()->Count() > 0, TabPosition(), Width(), Height(), GetClRect());
}

TRect TsTabControl::PageRect() const {
  return TabControlPageRect(Tabs()->Count() > 0, TabPosition(), Width(), Height(), GetClRect());
}

TRect TsTabControl::SkinTabRect(int Index, bool Active) const {
  if (Index < 0 || Index >= Tabs()->Count()) return TRect{};
  return TabControlSkinTabRect(TabRect(Index), Active, Style(), TabPosition());
}

int TsTabControl::TabRow(int Index) const {
  return TabControlTabRow(RowCount(), TabPosition(), TabRect(Index), TabsRect());
}

int TsTabControl::GetTabUnderMouse(TPoint P) const {
  for (int i = 0; i < Tabs()->Count(); ++i)
    if (PtInRect(SkinTabRect(i, false), P)) return i;
  return -1;
}

int TsTabControl::RestState(int Index) const { return Index == TabIndex() ? 2 : 0; }

// ---- painting ----

int TsTabControl::TabSection() const {
  return StandardTabSection(FCommonData->GetSkinManager(), Style(), TabPosition());
}

void TsTabControl::DrawSkinTab(int Index, int State, HDC DC) {
  TsSkinManager* sm = FCommonData->GetSkinManager();
  if (Index < 0 || Index >= Tabs()->Count() || sm == nullptr || !HandleAllocated()) return;
  const bool active = State == 2 && Index == TabIndex();
  const TRect tr = SkinTabRect(Index, active);
  if (IsRectEmpty(tr) || (State == 1 && SkinTabRect(Index, Index == TabIndex()).Left < 0)) return;
  const int section = TabSection();
  auto bmp = NewBitmap32(WidthOf(tr), HeightOf(tr));
  classlib::TBitmap* cache = FCommonData->CacheBmp();
  // A skin without tab sections shows the captions alone, over what lies under the tab.
  BitBlt(bmp->Canvas()->Handle(), 0, 0, WidthOf(tr), HeightOf(tr), cache->Canvas()->Handle(), tr.Left, tr.Top, SRCCOPY);
  int drawState = 0;
  const TConstantSkinData& constants = sm->Records().ConstData;
  // The tab's border image, by style or position: without it the section is not drawn.
  int border = -1;
  if (Style() != classlib::tsTabs) {
    if (sm->IsValidSkinIndex(section))
      border = sm->GetMaskIndex(section, sm->Records().gd[std::size_t(section)].ClassName, "BORDERSMASK");
  } else {
    switch (TabPosition()) {
      case classlib::tpTop: border = constants.MaskTabTop; break;
      case classlib::tpBottom: border = constants.MaskTabBottom; break;
      case classlib::tpLeft: border = constants.MaskTabLeft; break;
      case classlib::tpRight: border = constants.MaskTabRight; break;
    }
  }
  // Tab sections count from index 1: a skin whose TABTOP sits at 0 shows the captions alone.
  if (constants.IndexTabTop > 0 && sm->IsValidSkinIndex(section) && sm->IsValidImgIndex(border)) {
    const TsGeneralData& g = sm->Records().gd[std::size_t(section)];
    drawState = std::max(0, std::min(State, g.States - 1));
    PaintItem(section, g.ClassName, MakeCacheInfo(cache), true, drawState, TRect{0, 0, WidthOf(tr), HeightOf(tr)},
              TPoint{tr.Left, tr.Top}, bmp.get(), sm);
  }
  PaintTabContent(bmp.get(), Index, State, TRect{0, 0, WidthOf(tr), HeightOf(tr)}, section);
  const int saved = SaveDC(DC);
  const classlib::TScopeExit restore([&] { RestoreDC(DC, saved); });
  const classlib::TTabPosition position = TabPosition();
  if (!active && (position == classlib::tpTop || position == classlib::tpLeft)) {
    // Only the selected tab lies over the body; top and left tabs reach into it.
    const TRect page = PageRect();
    if (Tabs()->Count() > 0) ExcludeClipRect(DC, page.Left, page.Top, page.Right, page.Bottom);
  }
  BitBlt(DC, tr.Left, tr.Top, WidthOf(tr), HeightOf(tr), bmp->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TsTabControl::PaintTabContent(classlib::TBitmap* Bmp, int Index, int State, const TRect& TR, int Section) {
  TsSkinManager* sm = FCommonData->GetSkinManager();
  classlib::TCanvas* canvas = Bmp->Canvas();
  canvas->SetFont(Font());
  canvas->Brush()->SetStyle(classlib::bsClear);
  if (OwnerDraw() && OnDrawTab) {
    canvas->Lock();
    const classlib::TScopeExit unlock([&] {
      Canvas()->SetHandle(nullptr);
      canvas->Unlock();
    });
    Canvas()->SetHandle(canvas->Handle());
    Canvas()->SetFont(Font());
    OnDrawTab(this, Index, TRect{TR.Left + 3, TR.Top + 3, TR.Right - 3, TR.Bottom - 3}, Index == TabIndex());
    return;
  }
  TColor color = Font()->Color();
  if (sm->IsValidSkinIndex(Section)) {
    const TsGeneralData& g = sm->Records().gd[std::size_t(Section)];
    color = State > 0 ? g.HotFontColor.Color : g.FontColor.Color;
  }
  const TabItem item = ReadTab(Handle(), Index);
  classlib::TCustomImageList* images = Images();
  const bool image = images != nullptr && item.Image >= 0 && item.Image < images->Count();
  const int iw = image ? images->Width() : 0;
  const int ih = image ? images->Height() : 0;
  const HDC dc = canvas->Handle();
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, classlib::ColorToRGB(color));
  TRect tr = TR;
  const classlib::TTabPosition position = TabPosition();
  if (position == classlib::tpTop || position == classlib::tpBottom) {
    if (image) {
      const TSize text = acTextExtent(canvas, item.Text);
      images->Draw(canvas, (WidthOf(tr) - (text.cx + iw + 8)) / 2 + tr.Left, tr.Top + (HeightOf(tr) - ih) / 2,
                   item.Image, true);
      tr.Left += iw;
    }
    const UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DrawTextBiDiModeFlagsReadingOnly();
    // The section's text colours, outline included, for the state it is drawn in.
    if (sm->IsValidSkinIndex(Section)) {
      const int drawn = std::max(0, std::min(State, sm->Records().gd[std::size_t(Section)].States - 1));
      acWriteTextEx(canvas, item.Text, true, tr, flags, Section, drawn != 0, sm);
    } else {
      acDrawText(dc, item.Text, tr, flags);
    }
    return;
  }
  const bool left = position == classlib::tpLeft;
  const classlib::GdiObject<HFONT> font = TurnedFont(canvas->Font()->Handle(), left ? 900 : 2700);
  const HGDIOBJ previous = SelectObject(dc, font.get());
  // The font made for this tab goes out of the DC before it is deleted.
  const classlib::TScopeExit deselect([&] { SelectObject(dc, previous); });
  SIZE extent{};
  GetTextExtentPoint32W(dc, item.Text.c_str(), int(item.Text.size()), &extent);
  const int run = extent.cx, thickness = extent.cy;
  const bool selected = State == 2 && Index == TabIndex();
  int x = 0, y = 0;
  if (left) {
    if (image) {
      // The selected tab's content moves right, keeping its width.
      if (selected) tr = TRect{tr.Left + 2, tr.Top, tr.Right + 2, tr.Bottom};
      const int top = tr.Bottom - ih - (HeightOf(tr) - (ih + run + 4)) / 2;
      images->Draw(canvas, tr.Left + (WidthOf(tr) - iw) / 2, top, item.Image, true);
      x = (WidthOf(tr) - thickness) / 2 + tr.Left;
      y = top - 4;
    } else {
      x = (WidthOf(tr) - thickness) / 2 + tr.Left;
      y = tr.Bottom - (HeightOf(tr) - run) / 2;
    }
  } else {
    tr = TRect{tr.Left - 2, tr.Top - 1, tr.Right - 2, tr.Bottom - 1};
    if (image && selected) tr = TRect{tr.Left + 2, tr.Top, tr.Right + 2, tr.Bottom};
    x = (WidthOf(tr) - thickness) / 2 + tr.Left + thickness;
    if (image) {
      const int top = (HeightOf(tr) - (ih + run + 4)) / 2 + tr.Top;
      images->Draw(canvas, tr.Left + (WidthOf(tr) - iw) / 2, top, item.Image, true);
      y = top + ih + 4;
    } else {
      y = tr.Top + (HeightOf(tr) - run) / 2;
    }
  }
  ExtTextOutW(dc, x, y, 0, nullptr, item.Text.c_str(), UINT(item.Text.size()), nullptr);
}

void TsTabControl::DrawSkinTabs(const TCacheInfo& CI) {
  classlib::TBitmap* cache = FCommonData->CacheBmp();
  const TRect t = TabsRect();
  CopyParentStrip(cache, CI, t, TPoint{Left(), Top()});
  const HDC dc = cache->Canvas()->Handle();
  const int selected = TabIndex();
  const bool hotShown = HotTrack();
  const int rows = RowCount();
  for (int row = 1; row <= rows; ++row)
    for (int i = 0; i < Tabs()->Count(); ++i)
      // The hot tab stays hot: every paint renders the strip anew, and a mouse resting on a tab
      // sends no move that would light it again.
      if (i != selected && TabRow(i) == row) DrawSkinTab(i, hotShown && i == CurItem_ ? 1 : 0, dc);
}

void TsTabControl::AcPaint(HDC DC) {
  if (Parent() == nullptr || HasState(this, classlib::csLoading) || HasState(this, classlib::csDestroying)) return;
  TsSkinManager* sm = FCommonData->GetSkinManager();
  if (sm == nullptr) return;
  // Kept, so that the parent's command 6 repaints what is skipped here.
  FCommonData->SetUpdating(FCommonData->Updating());
  if (FCommonData->UpdatingFlag()) return;
  // The look depends on the selection, the hot tab and the arrows' scroll place: rendered anew
  // on every paint.
  FCommonData->BGChanged = true;
  std::string section = FCommonData->SkinSection();
  if (section == "PAGECONTROL") {
    static const char* const kBySide[] = {"PAGECONTROL", "PAGECONTROLBOTTOM", "PAGECONTROLLEFT", "PAGECONTROLRIGHT"};
    section = kBySide[TabPosition()];
  }
  const int index = sm->GetSkinIndex(section);
  // A skin without the side's own section keeps the one the control has: the body is still
  // painted rather than left without any picture.
  if (index >= 0) FCommonData->SkinIndex = index;
  InitCacheBmp(FCommonData.get());
  TCacheInfo ci;
  GetParentCache(FCommonData.get(), ci);
  classlib::TBitmap* cache = FCommonData->CacheBmp();
  if (Tabs()->Count() > 0) DrawSkinTabs(ci);
  const TRect page = PageRect();
  PaintItem(FCommonData.get(), ci, false, 0, page, TPoint{Left() + page.Left, Top() + page.Top}, cache, false);
  // The selected tab goes into the cache last, over the body, rather than onto the DC after the
  // copy: the cache is rendered anew on every paint, so the screen shows the same, and one copy
  // serves the screen and a print alike.
  if (Tabs()->Count() > 0 && TabIndex() >= 0) DrawSkinTab(TabIndex(), 2, cache->Canvas()->Handle());
  FCommonData->BGChanged = false;
  const TRect whole{0, 0, Width(), Height()};
  CopyWinControlCache(this, FCommonData.get(), whole, whole, DC, false);
  SetParentUpdated(this);
  skin::PaintControls(DC, this, true, TPoint{0, 0});
}

void TsTabControl::RepaintTab(int Index, int State, HDC TabDC) {
  if (Index < 0 || Index >= Tabs()->Count() || !HandleAllocated() || !Skinned()) return;
  // No BeginPaint here: outside WM_PAINT it would validate the whole window and drop a repaint
  // still pending for the rest of the control. The tab is drawn through a clipped window DC.
  const HDC dc = TabDC != nullptr ? TabDC : GetDC(Handle());
  const int saved = SaveDC(dc);
  const classlib::TScopeExit release([&] {
    RestoreDC(dc, saved);
    if (TabDC == nullptr) ReleaseDC(Handle(), dc);
  });
  if (TabDC == nullptr) {
    const TRect own = TabRect(Index);
    IntersectClipRect(dc, own.Left, own.Top, own.Right, own.Bottom);
    if (Index != TabIndex()) {
      const TRect top = SkinTabRect(TabIndex(), true);
      ExcludeClipRect(dc, top.Left, top.Top, top.Right, top.Bottom);
    }
  }
  DrawSkinTab(Index, State, dc);
}

// ---- the arrows ----

void TsTabControl::CheckUpDown() {
  if (HasState(this, classlib::csLoading) || !HandleAllocated()) {
    upDown_ = nullptr;
    return;
  }
  upDown_ = FindWindowExW(Handle(), nullptr, UPDOWN_CLASSW, nullptr);
  FollowStripArrows(Handle(), Skinned() ? FCommonData->GetSkinManager() : nullptr, "UPDOWNBTN", true, BtnSW);
}

// ---- mouse ----

void TsTabControl::ForgetHotTab() {
  const int old = CurItem_;
  CurItem_ = -1;
  if (old >= 0 && HotTrack()) RepaintTab(old, RestState(old));
}

void TsTabControl::MouseMoved(const TMessage& M) {
  if (TsSkinManager* sm = DefaultManager(); sm != nullptr) sm->SetActiveControl(nullptr);
  if (!HotTrack() && Style() == classlib::tsTabs) return;
  const TPoint p{M.XPos(), M.YPos()};
  if (!PtInRect(TabsRect(), p)) {
    ForgetHotTab();
    return;
  }
  // Hover is settled here and now: no queued message runs inside this one, so a click waiting
  // behind the move sees the hot tab this move leaves.
  const int index = GetTabUnderMouse(p);
  const int hot = index == TabIndex() ? -1 : index;
  if (hot == CurItem_) return;
  ForgetHotTab();
  CurItem_ = hot;
  if (hot >= 0 && HotTrack()) RepaintTab(hot, 1);
}

// ---- window procedure ----

void TsTabControl::Redraw(UINT Flags) {
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, Flags);
}

void TsTabControl::WndProc(TMessage& M) {
  if (FCommonData == nullptr) {
    classlib::TTabControl::WndProc(M);
    return;
  }
  if (M.Msg == SM_ALPHACMD && SkinCommand(M)) return;
  if (ControlIsReady(this) && Skinned() && SkinnedMessage(M)) return;
  const unsigned msg = M.Msg;
  const bool tabSelected = msg == classlib::CN_NOTIFY && M.LParam != 0 &&
                           reinterpret_cast<NMHDR*>(M.LParam)->code == static_cast<UINT>(TCN_SELCHANGE);
  const TSize before = shownSize_;
  if (msg == WM_SIZE) shownSize_ = TSize{LOWORD(M.LParam), HIWORD(M.LParam)};
  classlib::TTabControl::WndProc(M);
  switch (msg) {
    case WM_SIZE:
    case WM_CREATE:
    case TCM_INSERTITEMW:
    case TCM_DELETEITEM:
    case TCM_DELETEALLITEMS: CheckUpDown(); break;
    default: break;
  }
  // A tab that became the selected one is no longer hot.
  if ((msg == TCM_SETCURSEL || tabSelected) && CurItem_ == TabIndex()) CurItem_ = -1;
  if (!Skinned()) return;
  if (msg == TCM_SETCURSEL || tabSelected) Redraw(RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  const bool loading = HasState(this, classlib::csLoading) || HasState(this, classlib::csReading);
  switch (msg) {
    case WM_MOVE:
      // The strip shows the parent's background at the new place.
      if (!loading) Redraw(RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
      break;
    case WM_SIZE:
      // A smaller window keeps old pixels where its edges now are: the body's border is drawn anew.
      if (shownSize_.cx < before.cx || shownSize_.cy < before.cy)
        Redraw(RDW_INVALIDATE | RDW_NOINTERNALPAINT | RDW_NOERASE | RDW_NOCHILDREN | RDW_FRAME);
      break;
    default: break;
  }
}

bool TsTabControl::SkinCommand(TMessage& M) {
  TsSkinManager* sm = FCommonData->GetSkinManager();
  const bool own = M.LParam != 0 && M.LParam == reinterpret_cast<LPARAM>(sm);
  switch (CommandOf(M.WParam)) {
    case ACMD_NEWSKIN:
      if (!own) return false;
      AlphaBroadCast(this, M);
      CommonWndProc(M, FCommonData.get());
      return true;
    case ACMD_REMOVESKIN:
      if (!RunOwnCommand(M, FCommonData.get())) return false;
      CheckUpDown();
      Redraw(RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
      AlphaBroadCast(this, M);
      return true;
    case ACMD_REFRESH:
      if (own) {
        CommonWndProc(M, FCommonData.get());
        Redraw(RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        CheckUpDown();
      }
      AlphaBroadCast(this, M);
      return true;
    case ACMD_PARENTUPDATED:
      if (!Skinned() || !FCommonData->Updating()) return false;
      FCommonData->SetUpdating(false);
      Redraw(RDW_INVALIDATE | RDW_ERASE);
      return true;
    case ACMD_ISBUSY: M.Result = FCommonData->Updating() ? 1 : 0; return true;
    case ACMD_MOUSELEAVE: ForgetHotTab(); return true;
    default: return AnswerControlQuery(M);
  }
}

bool TsTabControl::SkinnedMessage(TMessage& M) {
  const bool designing = HasState(this, classlib::csDesigning);
  switch (M.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case classlib::CM_ENTER:
    case classlib::CM_EXIT:
      if (!TabStop()) break;
      FCommonData->FFocused = M.Msg == WM_SETFOCUS || M.Msg == classlib::CM_ENTER;
      FCommonData->FMouseAbove = false;
      classlib::TTabControl::WndProc(M);
      Redraw(RDW_INVALIDATE | RDW_ERASE);
      return true;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      erased_ = false;
      const HDC dc = BeginPaint(Handle(), &ps);
      const classlib::TScopeExit end([&] {
        EndPaint(Handle(), &ps);
        erased_ = false;
      });
      // The erase inside BeginPaint may have painted the control already.
      if (dc != nullptr && !InAnimationProcess && Visible() && !erased_) AcPaint(dc);
      M.Result = 0;
      return true;
    }
    case WM_ERASEBKGND:
      // Whoever erases gets the whole look: the paint cycle, or a child asking for its background.
      if (Visible() && !InAnimationProcess && M.WParam != 0) {
        AcPaint(reinterpret_cast<HDC>(M.WParam));
        erased_ = true;
      }
      M.Result = 1;
      return true;
    case WM_NCPAINT: return true;
    case WM_PRINT: {
      const HDC dc = reinterpret_cast<HDC>(M.WParam);
      FCommonData->SetUpdating(false);
      CheckUpDown();
      if (dc != nullptr) {
        AcPaint(dc);
        PrintStripArrows(Handle(), upDown_, dc);
      }
      M.Result = 0;
      return true;
    }
    case WM_MOUSEMOVE:
      if (designing) break;
      MouseMoved(M);
      classlib::TTabControl::WndProc(M);
      return true;
    case WM_MOUSELEAVE:
    case classlib::CM_MOUSELEAVE:
      if (designing) break;
      classlib::TTabControl::WndProc(M);
      ForgetHotTab();
      return true;
    case classlib::CM_MOUSEENTER:
      if (!FCommonData->FFocused && !designing) FCommonData->FMouseAbove = true;
      break;
    case WM_MOUSEWHEEL:
    case classlib::CM_VISIBLECHANGED:
      // The common control may scroll its strip on the wheel without repainting the skinned tabs.
      if (!HasState(this, classlib::csLoading) && !HasState(this, classlib::csReading))
        Redraw(RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
      break;
    default: break;
  }
  return CommonWndProc(M, FCommonData.get());
}

void RegisterTabControlClasses() { classlib::RegisterClass<TsTabControl, classlib::TTabControl>(L"TsTabControl"); }

}  // namespace skin
