#include "skin/controls/sStatusBar.h"

#include <algorithm>
#include <vector>

#include "classlib/GdiObject.h"
#include "classlib/ScopeExit.h"
#include "skin/controls/sControlCommands.h"
#include "skin/controls/sStatusBarGeometry.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sSkinTextWin32.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/sGraphUtilsWin32.h"

namespace skin {

using classlib::TMessage;
using classlib::TRect;
using classlib::TStatusPanel;

namespace {

constexpr int kStatusBarCoc = 151;
constexpr unsigned kSbSetTextA = 0x401, kSbSimple = 0x409, kSbGetRect = 0x40A, kSbSetTextW = 0x40B;

// Lends a canvas to a DC until it goes out of scope.
class TCanvasBinding {
 public:
  TCanvasBinding(classlib::TCanvas& canvas, HDC dc) : canvas_(canvas) { canvas_.SetHandle(dc); }
  ~TCanvasBinding() { canvas_.SetHandle(nullptr); }
  TCanvasBinding(const TCanvasBinding&) = delete;
  TCanvasBinding& operator=(const TCanvasBinding&) = delete;

 private:
  classlib::TCanvas& canvas_;
};

}  // namespace

TsStatusBar::TsStatusBar(classlib::TComponent* AOwner) : classlib::TStatusBar(AOwner) {
  FCommonData = std::make_unique<TsCtrlSkinData>(this, true);
  FCommonData->COC = kStatusBarCoc;
  ControlStyle += classlib::csAcceptsControls;
  ControlStyle += classlib::csOpaque;
}

TsStatusBar::~TsStatusBar() { FCommonData.reset(); }

void TsStatusBar::DeclareProperties(classlib::TClassDecl<TsStatusBar>& d) {
  d.Object(L"SkinData", &TsStatusBar::SkinData);
}

void TsStatusBar::AfterConstruction() {
  classlib::TStatusBar::AfterConstruction();
  FCommonData->Loaded();
}

void TsStatusBar::Loaded() {
  classlib::TStatusBar::Loaded();
  FCommonData->Loaded();
}

bool TsStatusBar::Skinned() const { return FCommonData != nullptr && FCommonData->Skinned(); }

int TsStatusBar::PanelOffset(int Index) const {
  std::vector<int> widths;
  for (int i = 0; i < Panels()->Count(); ++i) widths.push_back(Panels()->Items(i)->Width());
  return skin::PanelOffset(widths, Index);
}

// ---- the cache ----

void TsStatusBar::PrepareCache() {
  const bool rebuild = FCommonData->BGChanged || FCommonData->HalfVisible || GetBoolMsg(Parent(), ACMD_ISHALFVISIBLE);
  // Flush with the parent's right or bottom edge counts as half visible.
  const TRect client = Parent()->ClientRect();
  const bool topLeftInside =
      Left() >= client.Left && Left() < client.Right && Top() >= client.Top && Top() < client.Bottom;
  const bool bottomRightInside = Left() + Width() >= client.Left && Left() + Width() < client.Right &&
                                 Top() + Height() >= client.Top && Top() + Height() < client.Bottom;
  FCommonData->HalfVisible = !(topLeftInside && bottomRightInside);
  if (!rebuild || FCommonData->UrgentPainting) return;
  TCacheInfo parentCache;
  GetParentCache(FCommonData.get(), parentCache);
  InitCacheBmp(FCommonData.get());
  PaintItem(FCommonData.get(), parentCache, false, 0, TRect{0, 0, Width(), Height()}, TPoint{Left(), Top()},
            FCommonData->CacheBmp(), false);
  PaintPanels();
  if (SizeGrip()) PaintGrip();
  FCommonData->BGChanged = false;
}

void TsStatusBar::PaintPanels() {
  const int count = Panels()->Count();
  if (SimplePanel() || count == 0) {
    InternalDrawPanel(nullptr, SimpleText(), StatusSimpleRect(Width(), Height(), SizeGrip()));
    return;
  }
  std::vector<int> widths;
  for (int i = 0; i < count; ++i) widths.push_back(Panels()->Items(i)->Width());
  for (int i = 0; i < count; ++i)
    DrawPanel(Panels()->Items(i), StatusPanelRect(widths, i, Width(), Height(), SizeGrip()));
}

void TsStatusBar::DrawPanel(TStatusPanel* Panel, const TRect& Rect) {
  if (Skinned()) {
    InternalDrawPanel(Panel, L"", TRect{Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1});
  } else if (OnDrawPanel) {
    OnDrawPanel(this, Panel, Rect);
  }
}

void TsStatusBar::InternalDrawPanel(TStatusPanel* Panel, const std::wstring& Text, const TRect& R) {
  TsSkinManager* sm = FCommonData->GetSkinManager();
  classlib::TBitmap* cache = FCommonData->CacheBmp();
  if (sm != nullptr && sm->IsValidSkinIndex(FCommonData->SkinIndex)) {
    const int frame = sm->GetMaskIndex(FCommonData->SkinIndex, FCommonData->SkinSection(), "STATUSPANELMASK");
    if (sm->IsValidImgIndex(frame)) {
      const TRect where = Panel == nullptr ? TRect{0, 0, Width(), Height()} : R;
      // The frame lies over the bar's own section: its key pixels keep that section showing.
      DrawSkinRect(cache, where, true, EmptyCI, sm->Records().ma[std::size_t(frame)], 0, false);
    } else if (Panel != nullptr && Panel->Index() < Panels()->Count() - 1) {
      DrawDivider(R);
    }
  }
  if (Panel != nullptr && Panel->Style() == classlib::psOwnerDraw && OnDrawPanel) {
    const HDC dc = cache->Canvas()->Handle();
    const classlib::SavedDC saved(dc);
    const TCanvasBinding bound(*Canvas(), dc);
    OnDrawPanel(this, Panel, R);
    return;
  }
  const UINT flags =
      (Panel != nullptr ? GetStringFlags(this, Panel->Alignment()) : GetStringFlags(this, classlib::taLeftJustify)) |
      DT_END_ELLIPSIS;
  DoDrawText(Panel != nullptr ? Panel->Text() : Text, StatusTextRect(R), flags);
}

void TsStatusBar::DrawDivider(const TRect& R) {
  TsSkinManager* sm = FCommonData->GetSkinManager();
  const int section = sm->GetSkinIndex("DIVIDER");
  if (!sm->IsValidSkinIndex(section) || Height() <= 2) return;
  const int mask = sm->GetMaskIndex(section, "DIVIDER", "BORDERSMASK");
  if (!sm->IsValidImgIndex(mask)) return;
  const TsMaskData& md = sm->Records().ma[std::size_t(mask)];
  const int w = std::max(2, md.WL + md.WR);
  const int h = Height() - 2;
  const int x = StatusDividerLeft(R, w);
  classlib::TBitmap* cache = FCommonData->CacheBmp();
  auto strip = NewBitmap32(w, h);
  PaintItem(section, "DIVIDER", MakeCacheInfo(cache), true, 0, TRect{0, 0, w, h}, TPoint{x, 1}, strip.get(), sm);
  BitBlt(cache->Canvas()->Handle(), x, 1, w, h, strip->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TsStatusBar::DoDrawText(const std::wstring& Text, TRect R, UINT Flags) {
  Flags |= DT_SINGLELINE | DT_VCENTER;
  if (UseRightToLeftReading()) Flags |= DT_RIGHT;
  classlib::TCanvas* canvas = FCommonData->CacheBmp()->Canvas();
  canvas->SetFont(Font());
  canvas->Brush()->SetStyle(classlib::bsClear);
  acWriteTextEx(canvas, Text, true, R, Flags, FCommonData.get(), ControlIsActive(FCommonData.get()));
}

void TsStatusBar::PaintGrip() {
  TsSkinManager* sm = FCommonData->GetSkinManager();
  if (sm == nullptr) return;
  const int grip = sm->Records().ConstData.GripRightBottom;
  if (!sm->IsValidImgIndex(grip)) return;
  const TsMaskData& md = sm->Records().ma[std::size_t(grip)];
  const int cellWidth = WidthOfImage(md), cellHeight = HeightOfImage(md);
  if (cellWidth <= 0 || cellHeight <= 0) return;
  classlib::TBitmap* cache = FCommonData->CacheBmp();
  // In the client area's corner, inside the border ring.
  DrawSkinGlyph(cache, TPoint{Width() - cellWidth - BorderWidth(), Height() - cellHeight - BorderWidth()}, 0, 1, md,
                MakeCacheInfo(cache));
}

// ---- painting ----

void TsStatusBar::CopyCache(HDC DC) {
  // The cache covers the whole window; the client area starts inside the border ring.
  const int b = BorderWidth();
  const int w = std::max(0, Width() - 2 * b), h = std::max(0, Height() - 2 * b);
  CopyWinControlCache(this, FCommonData.get(), TRect{b, b, b + w, b + h}, TRect{0, 0, w, h}, DC, true);
}

void TsStatusBar::PaintBorder(HDC DC) {
  if (BorderWidth() > 0)
    BitBltBorder(DC, 0, 0, Width(), Height(), FCommonData->CacheBmp()->Canvas()->Handle(), 0, 0, BorderWidth());
}

void TsStatusBar::ShowCache(HDC DC) {
  const bool changed = FCommonData->BGChanged;
  CopyCache(DC);
  skin::PaintControls(DC, this, changed, TPoint{0, 0});
  SetParentUpdated(this);
  FCommonData->BGChanged = false;
}

void TsStatusBar::OurPaintHandler(HDC DC) {
  const HWND wnd = Handle();
  PAINTSTRUCT ps{};
  // Only a paint of the window's own brackets it: a print must leave pending updates alone.
  const bool bracket = DC == nullptr;
  if (bracket) DC = BeginPaint(wnd, &ps);
  const classlib::TScopeExit done([&]() noexcept {
    if (bracket) EndPaint(wnd, &ps);
  });
  if (DC == nullptr) return;
  const classlib::SavedDC saved(DC);
  FCommonData->SetUpdating(FCommonData->Updating());
  if (FCommonData->Updating()) return;
  PrepareCache();
  ShowCache(DC);
}

// ---- messages ----

void TsStatusBar::WndProc(TMessage& M) {
  if (M.Msg == SM_ALPHACMD && SkinCommand(M)) return;
  if (ControlIsReady(this) && Skinned() && SkinnedMessage(M)) return;
  classlib::TStatusBar::WndProc(M);
}

bool TsStatusBar::SkinCommand(TMessage& M) {
  TsSkinManager* sm = FCommonData->GetSkinManager();
  const bool own = M.LParam != 0 && M.LParam == reinterpret_cast<LPARAM>(sm);
  switch (CommandOf(M.WParam)) {
    case ACMD_NEWSKIN:
    case ACMD_REFRESH:
      if (!own) return false;
      AlphaBroadCast(this, M);
      CommonWndProc(M, FCommonData.get());
      if (CommandOf(M.WParam) == ACMD_REFRESH && HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
      return true;
    case ACMD_REMOVESKIN:
      if (!RunOwnCommand(M, FCommonData.get())) return false;
      // A new native bar lays out and paints itself with nothing of the skin left in it.
      RecreateWnd();
      AlphaBroadCast(this, M);
      return true;
    case ACMD_PARENTUPDATED:
      if (!FCommonData->Updating()) return false;
      FCommonData->SetUpdating(false);
      if (HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
      return true;
    default: return AnswerControlQuery(M);
  }
}

bool TsStatusBar::SkinnedMessage(TMessage& M) {
  switch (M.Msg) {
    case WM_MOVE: {
      const TsGeneralData& g = FCommonData->GetSkinManager()->Records().gd[std::size_t(FCommonData->SkinIndex)];
      if (g.Props[0].Transparency > 0 || g.Props[1].Transparency > 0) FCommonData->BGChanged = true;
      break;
    }
    case WM_PAINT:
      // Every paint of a ready, skinned bar ends here, so the class library's paint handler, the
      // only caller of PaintWindow, never runs for it: the bar needs no PaintWindow of its own.
      if (InAnimationProcess) {
        ValidateRect(Handle(), nullptr);
        return true;
      }
      OurPaintHandler(reinterpret_cast<HDC>(M.WParam));
      M.Result = 0;
      return true;
    case WM_ERASEBKGND:
      FCommonData->SetUpdating(FCommonData->Updating());
      if (!FCommonData->Updating() && !FCommonData->BGChanged) {
        const HDC dc = reinterpret_cast<HDC>(M.WParam);
        CopyCache(dc);
        skin::PaintControls(dc, this, false, TPoint{0, 0});
      }
      M.Result = 1;
      return true;
    case WM_NCPAINT:
      // The border ring, when the bar has one, from the cache.
      FCommonData->SetUpdating(FCommonData->Updating());
      if (!InAnimationProcess && !FCommonData->Updating()) {
        PrepareCache();
        if (BorderWidth() > 0) {
          if (const classlib::WindowDC dc(Handle()); dc.get() != nullptr) PaintBorder(dc.get());
        }
      }
      return true;
    case WM_PRINT: {
      const HDC dc = reinterpret_cast<HDC>(M.WParam);
      FCommonData->SetUpdating(FCommonData->Updating());
      if (dc == nullptr || FCommonData->Updating()) return true;
      PrepareCache();
      const classlib::SavedDC saved(dc);
      PaintBorder(dc);
      const int b = BorderWidth();
      POINT origin{};
      GetViewportOrgEx(dc, &origin);
      SetViewportOrgEx(dc, origin.x + b, origin.y + b, nullptr);
      IntersectClipRect(dc, 0, 0, std::max(0, Width() - 2 * b), std::max(0, Height() - 2 * b));
      ShowCache(dc);
      return true;
    }
    default: break;
  }
  if (CommonWndProc(M, FCommonData.get())) return true;
  const unsigned msg = M.Msg;
  classlib::TStatusBar::WndProc(M);
  if (msg == kSbSetTextA || msg == kSbSimple || msg == kSbGetRect || msg == kSbSetTextW) FCommonData->BGChanged = true;
  // The ring is outside the client area that a new size invalidates.
  if (msg == WM_SIZE && BorderWidth() > 0 && HandleAllocated() && IsWindowVisible(Handle()))
    SendMessageW(Handle(), WM_NCPAINT, 1, 0);
  return true;
}

void RegisterStatusBarClasses() { classlib::RegisterClass<TsStatusBar, classlib::TStatusBar>(L"TsStatusBar"); }

}  // namespace skin
