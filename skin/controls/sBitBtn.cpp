// The skinned bitmap button: construction, properties, state, geometry and the paint cycle.
#include "skin/controls/sBitBtn.h"

#include <algorithm>

#include "classlib/ActnList.h"
#include "classlib/ScopeExit.h"
#include "skin/controls/sActionImage.h"
#include "skin/controls/sBitBtnGeometry.h"
#include "skin/controls/sButtonLayout.h"
#include "skin/controls/sSpeedButtonGeometry.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sSkinRect.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/sBitmapOverloads.h"
#include "skin/graphics/sBlend32.h"
#include "skin/graphics/sColorUtils.h"
#include "skin/graphics/sTextOutWin32.h"

namespace skin {

using classlib::TBitmap;
using classlib::TCanvas;

TsBitBtn::TsBitBtn(classlib::TComponent* AOwner) : TacPushButton(AOwner, {.COC = 94, .PassesStrayRelease = true}) {
  // A new glyph bitmap is a new look, not only a repaint of the old cache.
  Glyph()->OnChange = [this](classlib::TObject*) {
    if (FCommonData != nullptr) FCommonData->Invalidate();
  };
}

TsBitBtn::~TsBitBtn() {
  *alive_ = false;
  Glyph()->OnChange = nullptr;
  StopFading(FadeTimer, FCommonData.get());
  DeleteHeldRegion();
  FCommonData.reset();
}

void TsBitBtn::DeclareProperties(classlib::TClassDecl<TsBitBtn>& d) {
  d.Event(L"OnPaint", &TsBitBtn::OnPaint);
  d.Set(L"AnimatEvents", &TsBitBtn::AnimatEvents, &TsBitBtn::SetAnimatEvents, kDefaultAnimatEvents);
  d.Enum(L"Alignment", &TsBitBtn::Alignment, &TsBitBtn::SetAlignment, classlib::taCenter);
  d.Integer(L"Blend", &TsBitBtn::Blend, &TsBitBtn::SetBlend, 0);
  d.Object(L"SkinData", &TsBitBtn::SkinData);
  d.Set(L"DisabledGlyphKind", &TsBitBtn::DisabledGlyphKind, &TsBitBtn::SetDisabledGlyphKind, kDefaultDisabledGlyphKind);
  d.Set(L"DisabledKind", &TsBitBtn::DisabledKind, &TsBitBtn::SetDisabledKind, kDefaultDisabledKind);
  d.Bool(L"Down", &TsBitBtn::Down, &TsBitBtn::SetDown, false);
  d.Integer(L"FocusMargin", &TsBitBtn::FocusMargin, &TsBitBtn::SetFocusMargin, 1);
  d.Bool(L"Grayed", &TsBitBtn::Grayed, &TsBitBtn::SetGrayed, false);
  d.Bool(L"Reflected", &TsBitBtn::Reflected, &TsBitBtn::SetReflected, false);
  d.Bool(L"ShowCaption", &TsBitBtn::ShowCaption, &TsBitBtn::SetShowCaption, true);
  d.Bool(L"ShowFocus", &TsBitBtn::ShowFocus, &TsBitBtn::SetShowFocus, true);
  d.Bool(L"DrawOverBorder", &TsBitBtn::DrawOverBorder, &TsBitBtn::SetDrawOverBorder, true);
  d.Integer(L"TextOffset", &TsBitBtn::TextOffset, &TsBitBtn::SetOffset, 0);
  d.Enum(L"TextAlignment", &TsBitBtn::TextAlignment, &TsBitBtn::SetTextAlignment, classlib::taCenter);
  d.Bool(L"WordWrap", &TsBitBtn::WordWrap, &TsBitBtn::SetWordWrap, true);
}

void TsBitBtn::AfterConstruction() {
  classlib::TBitBtn::AfterConstruction();
  FCommonData->CacheBmp()->Canvas()->SetFont(Font());
  FCommonData->Loaded();
}

void TsBitBtn::Loaded() {
  classlib::TBitBtn::Loaded();
  FCommonData->CacheBmp()->Canvas()->SetFont(Font());
  FCommonData->Loaded();
  // An image of the list wins: the streamed bitmap must not be drawn as well.
  if (ImageListGlyph()) Glyph()->Assign(nullptr);
}

void TsBitBtn::Invalidate() {
  if (Layout() != OldLayout) {
    OldLayout = Layout();
    if (FCommonData != nullptr) FCommonData->BGChanged = true;
  }
  classlib::TBitBtn::Invalidate();
}

void TsBitBtn::SetButtonStyle(bool ADefault) {
  classlib::TBitBtn::SetButtonStyle(ADefault);
  // Every move of the focus in the form asks each button again: only a changed look is drawn anew.
  if (IsFocused == ADefault) return;
  IsFocused = ADefault;
  FCommonData->Invalidate();
}

void TsBitBtn::ActionChange(classlib::TObject* Sender, bool CheckDefaults) {
  classlib::TBitBtn::ActionChange(Sender, CheckDefaults);
  auto* action = dynamic_cast<classlib::TCustomAction*>(Sender);
  if (action == nullptr) return;
  TakeActionImage(*this, *action);
  if (ComponentState().Contains(classlib::csLoading) || ComponentState().Contains(classlib::csDestroying)) return;
  FCommonData->Invalidate();
}

void TsBitBtn::UpdateImages() { FCommonData->Invalidate(); }

// ---- properties ----

void TsBitBtn::SetAlignment(classlib::TAlignment Value) { ChangeLook(FAlignment, Value); }
void TsBitBtn::SetBlend(int Value) { ChangeLook(FBlend, ClampBlend(Value)); }
void TsBitBtn::SetDisabledGlyphKind(TsDisabledGlyphKind Value) { ChangeLook(FDisabledGlyphKind, Value); }
void TsBitBtn::SetDisabledKind(TsDisabledKind Value) { ChangeLook(FDisabledKind, Value); }
void TsBitBtn::SetGrayed(bool Value) { ChangeLook(FGrayed, Value); }
void TsBitBtn::SetShowCaption(bool Value) { ChangeLook(FShowCaption, Value); }
void TsBitBtn::SetDrawOverBorder(bool Value) { ChangeLook(FDrawOverBorder, Value); }
void TsBitBtn::SetOffset(int Value) { ChangeLook(FOffset, Value); }
void TsBitBtn::SetTextAlignment(classlib::TAlignment Value) { ChangeLook(FTextAlignment, Value); }

void TsBitBtn::SetDown(bool Value) {
  if (FDown == Value) return;
  FDown = Value;
  RegionChanged = true;
  FCommonData->BGChanged = true;
  RepaintNow();
}

// ---- state and geometry ----

int TsBitBtn::CurrentState() { return LookState(false); }

bool TsBitBtn::ImageListGlyph() const {
  const int count = GetImageCount(Images());
  return count > 0 && ImageIndex() >= 0 && ImageIndex() < count;
}

int TsBitBtn::GlyphWidth() const {
  if (ImageListGlyph()) return BitBtnGlyphSize(Images()->Width(), Images()->Height(), NumGlyphs()).cx;
  return BitBtnGlyphSize(Glyph()->Width(), Glyph()->Height(), NumGlyphs()).cx;
}

int TsBitBtn::GlyphHeight() const {
  if (ImageListGlyph()) return BitBtnGlyphSize(Images()->Width(), Images()->Height(), NumGlyphs()).cy;
  return BitBtnGlyphSize(Glyph()->Width(), Glyph()->Height(), NumGlyphs()).cy;
}

TRect TsBitBtn::ImgRect() {
  return BitBtnImgRect(GlyphPos, {GlyphWidth(), GlyphHeight()}, CurrentState() == 2, FReflected);
}

TSize TsBitBtn::TextRectSize() {
  const std::wstring caption = Caption();
  TBitBtnCaptionWidthInput in;
  in.Width = Width();
  in.Margin = Margin();
  in.GlyphWidth = GlyphWidth();
  in.Spacing = Spacing();
  in.SideBySide = Layout() == classlib::blGlyphLeft || Layout() == classlib::blGlyphRight;
  in.ShowCaption = FShowCaption;
  in.HasCaption = !caption.empty();
  const int room = BitBtnCaptionMaxWidth(in);
  if (room == 0) return {};
  TCanvas* canvas = FCommonData->CacheBmp()->Canvas();
  canvas->SetFont(Font());
  RECT r{0, 0, std::max(room, 0), 0};
  UINT flags = GetStringFlags(this, FTextAlignment) | DT_CALCRECT | DT_EXPANDTABS;
  if (FWordWrap) flags |= DT_WORDBREAK;
  DrawTextW(canvas->Handle(), caption.c_str(), static_cast<int>(caption.size()), &r, flags);
  return {r.right - r.left, r.bottom - r.top};
}

// Right-to-left reading puts a left glyph at the right: the mirrored alignment's DT_RIGHT tells.
int TsBitBtn::BiDiFlags() const { return static_cast<int>(GetStringFlags(this, classlib::taLeftJustify) & DT_RIGHT); }

void TsBitBtn::CalcLayout() {
  const TSize text = TextRectSize();
  CalcButtonLayout(TRect{0, 0, Width(), Height()}, TPoint{GlyphWidth(), GlyphHeight()}, text,
                   static_cast<TButtonLayout>(Layout()), static_cast<TAlignment>(FAlignment), Margin(), Spacing(),
                   GlyphPos, FCaptionRect, BiDiFlags());
}

// ---- painting ----

TacBtnGlyphSource TsBitBtn::BtnGlyphSource() {
  TacBtnGlyphSource s;
  const bool fromList = ImageListGlyph();
  s.Images = fromList ? Images() : nullptr;
  s.ImageIndex = fromList ? ImageIndex() : -1;
  s.Glyph = fromList ? nullptr : Glyph();
  s.DestRect = ImgRect();
  s.NumGlyphs = NumGlyphs();
  s.Look.State = CurrentState();
  s.Look.Enabled = Enabled();
  s.Look.Down = FDown;
  s.Look.Grayed = FGrayed;
  s.Look.Blend = FBlend;
  s.Look.DisabledGlyphKind = FDisabledGlyphKind;
  s.Reflected = FReflected;
  return s;
}

void TsBitBtn::DrawCaption(TCanvas* Canvas) {
  TCanvas* canvas = Canvas != nullptr ? Canvas : FCommonData->CacheBmp()->Canvas();
  canvas->SetFont(Font());
  canvas->Brush()->SetStyle(classlib::bsClear);
  const int state = CurrentState();
  TRect r = FCaptionRect;
  if (state == 2) r = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
  UINT flags = GetStringFlags(this, FTextAlignment) | DT_EXPANDTABS | DT_END_ELLIPSIS;
  if (FWordWrap) flags |= DT_WORDBREAK;
  const std::wstring caption = Caption();
  if (Skinned()) {
    detail::WriteCaption(canvas, caption, true, r, flags, FCommonData.get(), state != 0);
    const TsGeneralData* g = detail::Section(FCommonData.get());
    if (Enabled() && Focused() && !caption.empty() && g != nullptr && g->ShowFocus && FShowFocus && FShowCaption) {
      detail::DrawFocusFrame(
          canvas, {r.Left - FFocusMargin, r.Top - FFocusMargin, r.Right + FFocusMargin, r.Bottom + FFocusMargin});
    }
    return;
  }
  const HDC dc = canvas->Handle();
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = GetTextColor(dc);
  const classlib::TScopeExit restore([&]() noexcept {
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
  });
  if (Enabled()) {
    SetTextColor(dc, classlib::ColorToRGB(Font()->Color()));
    acDrawText(dc, caption, r, flags);
    return;
  }
  TRect raised{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
  SetTextColor(dc, classlib::ColorToRGB(classlib::clBtnHighlight));
  acDrawText(dc, caption, raised, flags);
  SetTextColor(dc, classlib::ColorToRGB(classlib::clBtnShadow));
  acDrawText(dc, caption, r, flags);
}

void TsBitBtn::DrawBorder(TBitmap* Cache, const TCacheInfo& CI, int State, bool Filling) {
  const TsMaskData* md = BorderImage();
  if (md == nullptr || (State == 0 && (md->DrawMode & 2) != 0)) return;
  if (RegionChanged && md->CornerType == 2 && !Designing() && !InAnimationProcess && FadeTimer == nullptr) {
    DeleteHeldRegion();
    FRegion = CreateRectRgn(0, 0, Width(), Height());
    PaintRgnBorder(Cache, FRegion, Filling, *md, State);
    return;
  }
  TCacheInfo moved = CI;
  moved.X += Left();
  moved.Y += Top();
  const TRect whole{0, 0, Width(), Height()};
  if (Filling) {
    DrawSkinRect(Cache, whole, true, moved, *md, State, true);
    return;
  }
  // The border image paints its centre too: drawn over glyph and caption, only its edges are
  // taken, so that it frames them instead of covering them.
  auto framed = NewBitmap32(Width(), Height());
  const HDC src = framed->Canvas()->Handle(), dst = Cache->Canvas()->Handle();
  BitBlt(src, 0, 0, Width(), Height(), dst, 0, 0, SRCCOPY);
  DrawSkinRect(framed.get(), whole, false, moved, *md, State, true);
  int wl = md->WL, wr = md->WR, wt = md->WT, wb = md->WB;
  FitMargins(wl, wr, Width());
  FitMargins(wt, wb, Height());
  BitBlt(dst, 0, 0, Width(), wt, src, 0, 0, SRCCOPY);
  BitBlt(dst, 0, Height() - wb, Width(), wb, src, 0, Height() - wb, SRCCOPY);
  BitBlt(dst, 0, wt, wl, Height() - wt - wb, src, 0, wt, SRCCOPY);
  BitBlt(dst, Width() - wr, wt, wr, Height() - wt - wb, src, Width() - wr, wt, SRCCOPY);
}

void TsBitBtn::PrepareCache() {
  TCacheInfo ci;
  GetParentCache(FCommonData.get(), ci);
  InitCacheBmp(FCommonData.get());
  TBitmap* cache = FCommonData->CacheBmp();
  cache->Canvas()->SetFont(Font());
  const int state = std::min(CurrentState(), detail::LastState(FCommonData.get()));
  // The pressed look does not shift a textured face by (1, 1): the section painter reads no texture
  // offsets for any control, so a shift passed to it would change nothing, and glyph and caption
  // alone move with the press.
  PaintItemBG(FCommonData.get(), ci, state, TRect{0, 0, Width(), Height()}, {Left(), Top()}, cache);
  if (FDrawOverBorder) DrawBorder(cache, ci, state, true);
  if (FCommonData->HUEOffset() != 0) ChangeBmpHUE(View32(cache), FCommonData->HUEOffset());
  if (FCommonData->Saturation() != 0) ChangeBmpSaturation(View32(cache), FCommonData->Saturation());
  CalcLayout();
  if (FShowCaption) DrawCaption(nullptr);
  DrawBtnGlyph(this, nullptr);
  // Drawn last, the border frames glyph and caption without filling over them.
  if (!FDrawOverBorder) DrawBorder(cache, ci, state, false);
  if (!Enabled() || (Action() != nullptr && !Action()->Enabled()))
    detail::ApplyDisabledKind(this, cache, FDisabledKind, ci);
  if (OnPaint) OnPaint(this, cache);
  FCommonData->BGChanged = false;
}

void TsBitBtn::OurPaintHandler(HDC DC) {
  // Margin, Spacing and NumGlyphs are set through the class library, which only invalidates.
  const TLayoutInputs inputs{Margin(), Spacing(), NumGlyphs()};
  if (inputs != FOldInputs) {
    FOldInputs = inputs;
    FCommonData->BGChanged = true;
  }
  TacPushButton::OurPaintHandler(DC);
}

}  // namespace skin
