#include "skin/controls/sPanel.h"

#include <algorithm>
#include <optional>

#include "classlib/Forms.h"
#include "classlib/GdiObject.h"
#include "classlib/Messages.h"
#include "classlib/ScopeExit.h"
#include "skin/controls/sControlCommands.h"
#include "skin/core/sCommonDataDetail.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sSkinTextWin32.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/sBlend32.h"
#include "skin/graphics/sGraphUtilsWin32.h"

namespace skin {

using classlib::TMessage;
using detail::HasState;

namespace {

constexpr int kPanelCoc = 51;

// A canvas lent to a DC for one paint; the DC is given back when it goes.
class TDCCanvas {
 public:
  TDCCanvas(HDC dc, const classlib::TFont* font) {
    canvas_.SetHandle(dc);
    canvas_.SetFont(font);
    canvas_.Brush()->SetStyle(classlib::bsClear);
  }
  ~TDCCanvas() { canvas_.SetHandle(nullptr); }
  TDCCanvas(const TDCCanvas&) = delete;
  TDCCanvas& operator=(const TDCCanvas&) = delete;
  classlib::TCanvas* get() { return &canvas_; }

 private:
  classlib::TCanvas canvas_;
};

// Where the client area starts in the window, and so in the whole-window cache: inside the
// system's edge of a framed panel.
TPoint ClientOffset(classlib::TWinControl* Control) {
  if (!Control->HandleAllocated()) return {};
  RECT wr{};
  GetWindowRect(Control->Handle(), &wr);
  POINT origin{0, 0};
  ::ClientToScreen(Control->Handle(), &origin);
  return {origin.x - wr.left, origin.y - wr.top};
}

// OurPaint takes a DC that holds the whole window; a DC of the client area only (the paint's, the
// system erase's) gets the picture moved by the frame, and the frame stays the system's.
void PaintOnClientDC(TsPanel* Panel, HDC DC) {
  const classlib::SavedDC saved(DC);
  const TPoint o = ClientOffset(Panel);
  OffsetViewportOrgEx(DC, -o.X, -o.Y, nullptr);
  Panel->OurPaint(DC, true);
}

}  // namespace

const char* PanelSectionForBevel(classlib::TBevelCut Bevel) {
  switch (Bevel) {
    case classlib::bvNone: return "CHECKBOX";
    case classlib::bvLowered: return "PANEL_LOW";
    case classlib::bvRaised: return "PANEL";
    default: return nullptr;
  }
}

TsPanel::TsPanel(classlib::TComponent* AOwner) : classlib::TPanel(AOwner) {
  FCommonData = std::make_unique<TsCtrlSkinData>(this, true);
  FCommonData->COC = kPanelCoc;
}

TsPanel::~TsPanel() { FCommonData.reset(); }

void TsPanel::AfterConstruction() {
  classlib::TPanel::AfterConstruction();
  FCommonData->Loaded();
}

void TsPanel::Loaded() {
  classlib::TPanel::Loaded();
  FCommonData->Loaded();
  FOldBevel = BevelOuter();
}

void TsPanel::Invalidate() {
  FollowBevel();
  classlib::TPanel::Invalidate();
}

int TsPanel::InnerWidth() const {
  const int bevels = (BevelInner() != classlib::bvNone ? 1 : 0) + (BevelOuter() != classlib::bvNone ? 1 : 0);
  return BorderWidth() + BevelWidth() * bevels;
}

bool TsPanel::Skinned() const { return FCommonData != nullptr && FCommonData->Skinned(); }

bool TsPanel::KeepsOwnCache() { return IsCached(FCommonData.get()) && !FCommonData->CustomColor(); }

void TsPanel::FollowBevel() {
  if (FCommonData == nullptr || BevelOuter() == FOldBevel) return;
  const std::string& current = FCommonData->SkinSection();
  const char* oldDefault = PanelSectionForBevel(FOldBevel);
  const char* newDefault = PanelSectionForBevel(BevelOuter());
  const bool wasDefault = (oldDefault != nullptr && current == oldDefault) ||
                          (current.empty() && FOldBevel == classlib::bvRaised);
  if (wasDefault && newDefault != nullptr) FCommonData->SetSkinSection(newDefault);
  FOldBevel = BevelOuter();
}

void TsPanel::Paint() {
  classlib::TPanel::Paint();
  PaintContent(Canvas()->Handle());
  if (OnPaint && Showing()) OnPaint(this, Canvas());
}

void TsPanel::PaintWindow(HDC DC) {
  // The class library's paint handler gives a DC of the client area, as to the windowless children.
  if (ControlState.Contains(classlib::csPaintCopy) && Skinned())
    PaintOnClientDC(this, DC);
  else
    classlib::TPanel::PaintWindow(DC);
}

void TsPanel::WriteText(const TRect& R, classlib::TCanvas* aCanvas, HDC aDC) {
  if (!ShowCaption()) return;
  std::unique_ptr<TDCCanvas> temporary;
  if (aCanvas == nullptr) {
    if (aDC == nullptr) return;
    temporary = std::make_unique<TDCCanvas>(aDC, Font());
    aCanvas = temporary->get();
  }
  // Right-to-left reading comes with the alignment mirrored, as everywhere else.
  UINT flags = (GetStringFlags(this, Alignment()) & ~UINT(DT_SINGLELINE | DT_WORDBREAK | DT_VCENTER)) | DT_SINGLELINE;
  if (VerticalAlignment() == classlib::taAlignBottom) flags |= DT_BOTTOM;
  if (VerticalAlignment() == classlib::taVerticalCenter) flags |= DT_VCENTER;
  aCanvas->SetFont(Font());
  aCanvas->Brush()->SetStyle(classlib::bsClear);
  TRect r = R;
  acWriteTextEx(aCanvas, Caption(), Enabled(), r, flags, FCommonData.get(), false);
}

void TsPanel::PrepareCache() {
  // A panel without a cache of its own paints straight onto its DC, except while a window
  // animation takes its picture from the caches.
  if (!IsCached(FCommonData.get()) && !InAnimationProcess && dynamic_cast<TsColorsPanel*>(this) == nullptr) return;
  InitCacheBmp(FCommonData.get());
  classlib::TBitmap* cache = FCommonData->CacheBmp();
  PaintSkinControl(FCommonData.get(), Parent(), true, 0, TRect{0, 0, Width(), Height()}, TPoint{Left(), Top()}, cache,
                   true);
  {
    // Caption, content and the program's drawing are in client coordinates.
    const HDC dc = cache->Canvas()->Handle();
    const TPoint o = ClientOffset(this);
    POINT old{};
    OffsetViewportOrgEx(dc, o.X, o.Y, &old);
    const classlib::TScopeExit back([&]() noexcept { SetViewportOrgEx(dc, old.x, old.y, nullptr); });
    const int w = InnerWidth();
    WriteText(TRect{w, w, ClientWidth() - w, ClientHeight() - w}, cache->Canvas());
    PaintContent(dc);
    if (OnPaint) OnPaint(this, cache->Canvas());
  }
  FCommonData->BGChanged = false;
}

void TsPanel::OurPaint(HDC DC, bool SendUpdated) {
  if (!Showing() || FCommonData == nullptr || !Skinned()) return;
  if (DC == nullptr) DC = Canvas()->Handle();
  if (KeepsOwnCache() || InAnimationProcess) {
    // Kept, so that the parent's command 6 repaints what is skipped here.
    FCommonData->SetUpdating(FCommonData->Updating());
    if (FCommonData->UpdatingFlag()) return;
    const bool needRender = FCommonData->HalfVisible || FCommonData->BGChanged;
    RECT clip{};
    GetClipBox(DC, &clip);
    FCommonData->HalfVisible =
        FCommonData->RepaintIfMoved() && (clip.right - clip.left != Width() || clip.bottom - clip.top != Height());
    if (needRender && !FCommonData->UrgentPainting) PrepareCache();
    // DC holds the whole window, as the cache does: the windowless children stand in the client
    // area, inside the frame of a framed panel.
    const TRect whole{0, 0, Width(), Height()};
    const TPoint o = ClientOffset(this);
    CopyWinControlCache(this, FCommonData.get(), whole, whole, DC, false, o.X, o.Y);
    skin::PaintControls(DC, this, needRender && FCommonData->RepaintIfMoved(), o);
  } else {
    FCommonData->SetUpdating(false);
    PaintDirect(DC);
  }
  if (SendUpdated && !ControlState.Contains(classlib::csPaintCopy)) SetParentUpdated(this);
}

void TsPanel::PaintDirect(HDC DC) {
  TsSkinManager* sm = FCommonData->GetSkinManager();
  if (sm == nullptr || !sm->IsValidSkinIndex(FCommonData->SkinIndex)) return;
  const TsGeneralData& g = sm->Records().gd[std::size_t(FCommonData->SkinIndex)];
  const int transparency = std::clamp(g.Props[0].Transparency, 0, 100);
  const int b = SkinBorderMaxWidth(FCommonData.get());
  const TRect r{0, 0, Width(), Height()};
  // DC holds the whole window; the client area, and the windowless children in it, start inside
  // the frame of a framed panel.
  const TPoint o = ClientOffset(this);
  {
    const classlib::SavedDC saved(DC);
    // The windowless children paint themselves afterwards: painting under them first would flicker.
    ExcludeControls(DC, this, TacCtrlType::actGraphic, o.X, o.Y);
    TacBGInfo bg;
    if (FCommonData->CustomColor()) {
      bg.BgType = TacBGType::btFill;
      bg.Color = Color();
    } else {
      GetBGInfo(bg, Parent(), false);
    }
    classlib::TBitmap* cache = FCommonData->CacheBmp();
    if (cache->Width() == 0 || cache->Height() == 0) cache->SetSize(1, 1);
    if (transparency == 100 && bg.BgType == TacBGType::btCache && bg.Bmp != nullptr) {
      const int inset = b > 0 ? b : 0;
      if (b > 0) {
        InitCacheBmp(FCommonData.get());
        PaintBorderFast(DC, r, b, FCommonData.get(), 0);
      }
      // The parent's pixel under the panel's (0, 0) lies at the answer's offset plus the panel's place.
      BitBlt(DC, inset, inset, Width() - 2 * inset, Height() - 2 * inset, bg.Bmp->Canvas()->Handle(),
             bg.Offset.X + Left() + inset, bg.Offset.Y + Top() + inset, SRCCOPY);
    } else {
      const TColor own = FCommonData->CustomColor() ? Color() : g.Props[0].Color;
      const TColor behind = classlib::ColorToRGB(bg.Color);
      TColor fill = own;
      if (transparency == 100)
        fill = behind;
      else if (transparency > 0)
        fill = MixColors(behind, classlib::ColorToRGB(own), transparency / 100.0);
      if (b == 0) {
        FillDC(DC, r, fill);
      } else {
        InitCacheBmp(FCommonData.get());
        // A border wider than nothing has a valid image.
        const TsMaskData& border = sm->Records().ma[std::size_t(FCommonData->BorderIndex)];
        if (transparency != 100 || (border.DrawMode & 4) == 0) {
          FillDC(DC, PaintBorderFast(DC, r, b, FCommonData.get(), 0), fill);
        } else {
          // A see-through section whose border draws its own centre shows that centre over the whole panel.
          PaintBorderFast(DC, r, 0, FCommonData.get(), 0);
          BitBlt(DC, 0, 0, Width(), Height(), FCommonData->CacheBmp()->Canvas()->Handle(), 0, 0, SRCCOPY);
        }
      }
    }
    OffsetViewportOrgEx(DC, o.X, o.Y, nullptr);
    const int w = InnerWidth();
    TDCCanvas canvas(DC, Font());
    WriteText(TRect{w, w, ClientWidth() - w, ClientHeight() - w}, canvas.get());
    PaintContent(DC);
    if (OnPaint) OnPaint(this, canvas.get());
    FCommonData->BGChanged = false;
  }
  skin::PaintControls(DC, this, true, o);
}

// ---- messages ----

void TsPanel::WndProc(TMessage& M) {
  FireChildMouseEvent(this, M);
  if (M.Msg == SM_ALPHACMD && SkinCommand(M)) return;
  if (ControlIsReady(this) && Skinned()) {
    if (SkinnedMessage(M)) return;
  } else if (M.Msg == WM_PRINT) {
    if (OnPaint) {
      OnPaint(this, Canvas());
      BitBlt(reinterpret_cast<HDC>(M.WParam), 0, 0, Width(), Height(), Canvas()->Handle(), 0, 0, SRCCOPY);
    }
    return;
  } else if (M.Msg == WM_ERASEBKGND && OnPaint) {
    M.Result = 1;
    return;
  }
  classlib::TPanel::WndProc(M);
}

bool TsPanel::SkinCommand(TMessage& M) {
  TsSkinManager* sm = FCommonData->GetSkinManager();
  const bool own = M.LParam != 0 && M.LParam == reinterpret_cast<LPARAM>(sm);
  switch (CommandOf(M.WParam)) {
    case ACMD_NEWSKIN:
      ControlStyle -= classlib::csOpaque;
      AlphaBroadCast(this, M);
      if (own) CommonWndProc(M, FCommonData.get());
      return true;
    case ACMD_REMOVESKIN:
      ControlStyle -= classlib::csOpaque;
      if (own) {
        CommonWndProc(M, FCommonData.get());
        classlib::TPanel::Invalidate();
      }
      AlphaBroadCast(this, M);
      return true;
    case ACMD_REFRESH:
      if (own) {
        CommonWndProc(M, FCommonData.get());
        if (HandleAllocated() && Visible() && !HasState(this, classlib::csLoading)) {
          RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
          AlphaBroadCast(this, M);
        }
      } else {
        AlphaBroadCast(this, M);
      }
      return true;
    case ACMD_GETBGINFO: {
      if (sm == nullptr || !sm->IsValidSkinIndex(FCommonData->SkinIndex) || M.LParam == 0) return false;
      auto& info = *reinterpret_cast<TacBGInfo*>(M.LParam);
      const bool pleaseDraw = info.PleaseDraw;
      InitBGInfo(FCommonData.get(), info, 0);
      // The children sit in the client area: their background starts where it starts in the cache.
      if (info.BgType == TacBGType::btCache && !pleaseDraw) {
        const TPoint o = ClientOffset(this);
        info.Offset.X += o.X;
        info.Offset.Y += o.Y;
      }
      return true;
    }
    default: return AnswerControlQuery(M);
  }
}

bool TsPanel::SkinnedMessage(TMessage& M) {
  switch (M.Msg) {
    case SM_ALPHACMD:
      switch (CommandOf(M.WParam)) {
        case ACMD_PARENTUPDATED:
          if (FCommonData->Updating()) {
            FCommonData->SetUpdating(false);
            if (!FCommonData->Updating() && HandleAllocated())
              RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
          }
          SetParentUpdated(this);
          return true;
        case ACMD_ISBUSY: {
          const classlib::TBitmap* cache = FCommonData->CacheBmp();
          M.Result = FCommonData->Updating() || (KeepsOwnCache() && cache != nullptr &&
                                                 (cache->Width() != Width() || cache->Height() != Height()));
          return true;
        }
        default: return CommonMessage(M, FCommonData.get());
      }
    // These go on to the common handling too (the children's gradient after a resize, the
    // caches a hidden panel frees, the glow) and then to the default one.
    case WM_SIZE:
    case classlib::CM_VISIBLECHANGED:
      FCommonData->BGChanged = true;
      if (M.Msg == classlib::CM_VISIBLECHANGED) FCommonData->SetUpdating(false);
      break;
    case WM_WINDOWPOSCHANGING: {
      TsSkinManager* sm = FCommonData->GetSkinManager();
      if (sm->Records().gd[std::size_t(FCommonData->SkinIndex)].Props[0].Transparency != 0)
        FCommonData->BGChanged = true;
      break;
    }
    case classlib::CM_COLORCHANGED:
      if (FCommonData->CustomColor()) FCommonData->BGChanged = true;
      break;
    case WM_PAINT:
      if (!Visible()) return false;
      PaintHandler(reinterpret_cast<HDC>(M.WParam));
      M.Result = 0;
      return true;
    case WM_ERASEBKGND: {
      const HDC dc = reinterpret_cast<HDC>(M.WParam);
      if (M.LParam == 0 || M.WParam != static_cast<WPARAM>(M.LParam)) {
        if (!KeepsOwnCache() && !FCommonData->Updating()) PaintOnClientDC(this, dc);
      } else {
        if (FCommonData->BGChanged) PrepareCache();
        // The library asks in client coordinates: the client area starts inside the frame.
        if (const TPoint o = ClientOffset(this); !FCommonData->BGChanged && KeepsOwnCache())
          BitBlt(dc, 0, 0, ClientWidth(), ClientHeight(), FCommonData->CacheBmp()->Canvas()->Handle(), o.X, o.Y,
                 SRCCOPY);
        else if (!KeepsOwnCache())
          FillDC(dc, TRect{0, 0, Width(), Height()}, GetControlColor(this));
      }
      M.Result = 1;
      return true;
    }
    case WM_PRINT: {
      FCommonData->SetUpdating(false);
      classlib::TBitmap* cache = FCommonData->CacheBmp();
      if (!KeepsOwnCache() && (cache->Width() == 0 || cache->Height() == 0)) cache->SetSize(1, 1);
      PrepareCache();
      OurPaint(reinterpret_cast<HDC>(M.WParam), false);
      return true;
    }
    case classlib::CM_TEXTCHANGED:
      if (Parent() != nullptr) FCommonData->Invalidate();
      return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: classlib::TPanel::WndProc(M); return true;
    default: break;
  }
  if (CommonWndProc(M, FCommonData.get())) return true;
  const unsigned msg = M.Msg;
  const bool hasCaption = msg == WM_SETFONT && !Caption().empty();
  classlib::TPanel::WndProc(M);
  if (msg == WM_SETFONT && hasCaption) {
    FCommonData->BGChanged = true;
    classlib::TPanel::Invalidate();
  } else if (msg == classlib::CM_ENABLEDCHANGED) {
    FCommonData->Invalidate();
  }
  return true;
}

void TsPanel::PaintHandler(HDC Given) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(Handle(), &ps);
  const classlib::TScopeExit painted([&]() noexcept { EndPaint(Handle(), &ps); });
  if (dc == nullptr) return;
  // Kept, so that the parent's command 6 repaints what is skipped here.
  if (KeepsOwnCache()) FCommonData->SetUpdating(FCommonData->Updating());
  if (KeepsOwnCache() && !FCommonData->UpdatingFlag()) {
    // The cache is the whole window's picture, frame included, so it goes out on a fresh window
    // DC, which starts where the cache does; its clip box tells how much of the panel the screen
    // shows, where the paint DC's would tell only what this paint covers. The DC is given back
    // also when the program's OnPaint raises.
    std::optional<classlib::WindowDC> own;
    if (Given == nullptr) own.emplace(Handle());
    const HDC target = own ? own->get() : Given;
    if (target == nullptr) return;
    const classlib::SavedDC saved(target);
    // The program's OnPaint may draw on the panel's canvas too: for the paint that canvas is ours,
    // on this DC, and the panel tells that it paints for itself. A DC the canvas got for itself
    // is given back first, as the canvas would drop it unreleased.
    auto* canvas = static_cast<classlib::TControlCanvas*>(Canvas());
    canvas->FreeHandle();
    ControlState += classlib::csCustomPaint;
    canvas->Lock();
    canvas->SetHandle(target);
    const classlib::TScopeExit lent([&]() noexcept {
      canvas->SetHandle(nullptr);
      canvas->Unlock();
      ControlState -= classlib::csCustomPaint;
    });
    OurPaint(target, true);
  } else if (!ParentBackground()) {
    // A panel without a cache of its own paints straight onto the screen whether or not it is
    // updating; letting its parent's background show, it leaves that to its erase.
    PaintOnClientDC(this, dc);
  }
}

void TsPanel::DeclareProperties(classlib::TClassDecl<TsPanel>& d) {
  d.Object(L"SkinData", &TsPanel::SkinData);
  d.Event(L"OnPaint", &TsPanel::OnPaint);
}

void RegisterPanelClasses() {
  classlib::RegisterClass<TsPanel, classlib::TPanel>(L"TsPanel");
  classlib::RegisterClass<TsColorsPanel, TsPanel>(L"TsColorsPanel");
  classlib::RegisterClass<TsStdColorsPanel, TsColorsPanel>(L"TsStdColorsPanel");
  classlib::RegisterClass<TsContainer, TsPanel>(L"TsContainer");
  classlib::RegisterClass<TsDragBar, TsPanel>(L"TsDragBar");
  classlib::RegisterClass<TsGrip, TsPanel>(L"TsGrip");
}

}  // namespace skin
