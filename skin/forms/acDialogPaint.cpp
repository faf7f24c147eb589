// The dialog rendered into the cache of its skin state (frame, title, icon, caption text, title
// buttons), the cache shown in the client area and the frame, single title buttons repainted, and
// the window region without the transparent corners of the frame images.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "skin/core/sConstOptions.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sSkinTextWin32.h"
#include "skin/core/sStyleSimply.h"
#include "skin/forms/acBorderWnd.h"
#include "skin/forms/acDialogWnd.h"
#include "skin/forms/acDwmWin32.h"
#include "skin/forms/acFramePaint.h"
#include "skin/forms/acSBAnimation.h"

namespace skin {

using classlib::TBitmap;

namespace {

HICON DefaultIconCopier(HICON Icon, int Width, int Height) {
  return static_cast<HICON>(CopyImage(Icon, IMAGE_ICON, Width, Height, LR_COPYFROMRESOURCE));
}

TacIconCopier g_iconCopier = &DefaultIconCopier;

void ClearToTransparent(TBitmap* Bmp) {
  const TImage32View v = Bmp->Image32View();
  for (int y = 0; y < v.Height; ++y) std::memset(&v.At(0, y), 0, static_cast<std::size_t>(v.Width) * 4);
}

bool IsStaticClass(HWND Wnd) { return _wcsicmp(GetWndClassName(Wnd).c_str(), L"static") == 0; }

}  // namespace

void SetDialogIconCopier(TacIconCopier Copier) { g_iconCopier = Copier != nullptr ? Copier : &DefaultIconCopier; }

HICON CopyDialogIcon(HICON Icon, int Width, int Height) {
  return Icon != nullptr ? g_iconCopier(Icon, Width, Height) : nullptr;
}

// ---- the cache ----

void TacDialogWnd::PaintAll() {
  if ((FormState & kFormBlending) != 0 || !Skinned()) return;
  RefreshGeometry();
  if (SkinData->CacheBmp() == nullptr) InitCacheBmp(SkinData);
  TBitmap* cache = SkinData->CacheBmp();
  if (cache == nullptr || WndSize.cx <= 0 || WndSize.cy <= 0) return;
  if (cache->PixelFormat() != classlib::pf32bit) cache->SetPixelFormat(classlib::pf32bit);
  // With extended borders the cache holds the skin's wider frame and the shadow around it.
  TacBorderForm* border = BorderForm.get();
  const TRect shadow = ShadowSize();
  int width = WndSize.cx, height = WndSize.cy;
  const bool iconic = IsIconic(CtrlHandle) != FALSE;
  if (border != nullptr) {
    const int db = DiffBorder(border);
    // A minimised dialog is its caption bar: the picture keeps the bar's own width.
    if (!iconic) width += 2 * db + shadow.Left + shadow.Right;
    height += db + DiffTitle(border) + shadow.Top + shadow.Bottom;
  }
  if (cache->Width() != width || cache->Height() != height) {
    cache->SetSize(width, height);
    SkinData->BGChanged = true;
  }
  const int titleBottom = SysBorderHeight(CtrlHandle, border, false) + CaptionHeight(true) + shadow.Top;
  TRect r{shadow.Left, shadow.Top, width - shadow.Right, height - shadow.Bottom};
  // Minimised, the painted area ends a pixel below the caption band, which already counts the
  // shadow's top: taking the shadow's bottom off it as well would cut the band's lowest rows.
  if (iconic) r.Bottom = std::min(r.Bottom, titleBottom + 1);
  if (!SkinData->BGChanged) return;
  RgnChanged = true;
  // The shadow is drawn over what the margins hold: they start transparent.
  if (border != nullptr) ClearToTransparent(cache);
  const TsGeneralData& gd = SkinManager->Records().gd[SkinData->SkinIndex];
  const int state = LimitState(FFormActive ? 1 : 0, gd.States);
  // The skin's extended border image draws frame and title band itself: the section gives only
  // the background under it.
  const bool exMode = ExBorderMode(border, SkinManager);
  if (exMode)
    PaintItemBG(SkinData->SkinIndex, SkinData->SkinSection(), EmptyCI, state, r, TPoint{}, cache, SkinManager, -1, -1,
                classlib::clFuchsia);
  else
    PaintItem(SkinData->SkinIndex, SkinData->SkinSection(), EmptyCI, true, state, r, TPoint{}, cache, SkinManager);
  if (!exMode) PaintTitle(titleBottom, r);
  const auto keepTitleBG = [&] {
    if (IsBorderUnchanged(SkinData->BorderIndex, SkinManager) &&
        (TitleBG == nullptr || TitleBG->Width() != cache->Width()))
      MakeTitleBG();
  };
  if (!exMode) keepTitleBG();
  if (exMode) {
    TRect margins{};
    if (const int ex = SkinManager->Records().ConstData.ExBorder; SkinManager->IsValidImgIndex(ex)) {
      const TsMaskData& e = SkinManager->Records().ma[static_cast<std::size_t>(ex)];
      margins = {e.WL, e.WT, e.WR, e.WB};
    }
    PaintExBorderFrame(border, SkinManager, FFormActive, margins, margins, cache);
    PaintTitle(titleBottom, r);
    keepTitleBG();
  } else if (border != nullptr) {
    // A dialog's shadow corners reach the skin's content offset into its frame.
    PaintExBorderShadow(border, SkinManager, FFormActive, SkinData->BorderIndex,
                        SkinManager->GetMaskIndex(TitleIndex, TitleSection, "BORDERSMASK"), cache,
                        SkinManager->Records().SkinData.ExContentOffs);
  }
  if (CaptionHeight(true) != 0) {
    SaveBGForBtns();
    PaintBorderIcons();
  }
  SkinData->BGChanged = false;
}

void TacDialogWnd::PaintTitle(int TitleBottom, const TRect& R) {
  if (CaptionHeight(true) == 0) return;
  TBitmap* cache = SkinData->CacheBmp();
  if (SkinManager->IsValidSkinIndex(TitleIndex) && !ExBorderMode(BorderForm.get(), SkinManager)) {
    const int state = LimitState(FFormActive ? 1 : 0, SkinManager->Records().gd[TitleIndex].States);
    PaintItem(TitleIndex, TitleSection, MakeCacheInfo(cache), true, state, TRect{R.Left, R.Top, R.Right, TitleBottom},
              TPoint{}, cache, SkinManager);
  }
  // In the border window's picture the icon and the caption would be holes.
  const TacAlphaKeeper keep(cache, R.Top, TitleBottom, BorderForm != nullptr);
  DrawAppIcon();
  PaintCaptionText(TitleBottom, R);
}

void TacDialogWnd::DrawAppIcon() {
  TBitmap* cache = SkinData->CacheBmp();
  const TRect r = IconRect();
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  // The copy is ours and goes right after drawing; the system's application icon is shared.
  HICON copy = CopyDialogIcon(TitleIcon, w, h);
  HICON icon = copy != nullptr ? copy : LoadIconW(nullptr, IDI_APPLICATION);
  DrawIconEx(cache->Canvas()->Handle(), r.Left, r.Top, icon, w, h, 0, nullptr, DI_NORMAL);
  if (copy != nullptr) DestroyIcon(copy);
}

void TacDialogWnd::PaintCaptionText(int TitleBottom, const TRect& R) {
  TBitmap* cache = SkinData->CacheBmp();
  classlib::TCanvas* canvas = cache->Canvas();
  acSetTitleFont(canvas->Font(), static_cast<classlib::TFontCharset>(DEFAULT_CHARSET));
  const TsSkinData& sd = SkinManager->Records().SkinData;
  TRect t;
  const TRect shadow = ShadowSize();
  t.Left = SysBorderWidth(CtrlHandle, BorderForm.get(), true) + GetSystemMetrics(SM_CXSMICON) + sd.BILeftMargin +
           shadow.Left + 4;
  t.Top = shadow.Top + 2;
  t.Right = R.Right - TitleBtnsWidth() - shadow.Right - 6;
  t.Bottom = TitleBottom;
  if (ExBorderMode(BorderForm.get(), SkinManager)) {
    t.Top += sd.ExCenterOffs;
    t.Bottom += sd.ExCenterOffs;
  }
  if (t.Right <= t.Left || t.Bottom <= t.Top) return;
  const int textHeight = canvas->TextExtent(Caption.empty() ? std::wstring(L"W") : Caption).cy;
  t.Top += (t.Bottom - t.Top - textHeight) / 2;
  t.Bottom = t.Top + textHeight;
  const bool rtl = (dwExStyle & (WS_EX_RTLREADING | WS_EX_LAYOUTRTL)) != 0;
  const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | (rtl ? DT_RIGHT | DT_RTLREADING : 0u);
  int section = TitleIndex;
  if (FCaptionSkinIndex >= 0 && !Caption.empty()) {
    TRect measured = t;
    DrawTextW(canvas->Handle(), Caption.c_str(), -1, reinterpret_cast<RECT*>(&measured), flags | DT_CALCRECT);
    const int width = std::min(measured.Right - measured.Left, t.Right - t.Left);
    measured.Left = rtl ? t.Right - width : t.Left;
    measured.Right = measured.Left + width;
    PaintCaptionBacking(FCaptionSkinIndex, measured, FFormActive, cache, SkinManager);
    section = FCaptionSkinIndex;
  }
  if (!SkinManager->IsValidSkinIndex(section)) section = SkinData->SkinIndex;
  if (!x64woAero)
    DrawTitleGlow(cache, Caption, t, flags, SkinManager->Records().gd[section], FFormActive, glowActive_,
                  glowInactive_);
  canvas->Brush()->SetStyle(classlib::bsClear);
  acWriteTextEx(canvas, Caption, true, t, flags, section, FFormActive, SkinManager);
}

void TacDialogWnd::MakeTitleBG() {
  TBitmap* cache = SkinData->CacheBmp();
  const int rows = SysBorderHeight(CtrlHandle, BorderForm.get(), true) + CaptionHeight(true) + ShadowSize().Top;
  TitleBG = NewBitmap32(cache->Width(), rows);
  CopyBlock(TitleBG.get(), {0, 0}, cache, {0, 0}, {cache->Width(), rows});
}

// The title band's right part, where the buttons go, as it is before they are drawn.
void TacDialogWnd::SaveBGForBtns() {
  TBitmap* cache = SkinData->CacheBmp();
  const TsSkinData& sd = SkinManager->Records().SkinData;
  const TRect shadow = ShadowSize();
  const int w = std::min(cache->Width(), TitleBtnsWidth() + sd.BIRightMargin + 4 * std::max<int>(sd.BISpacing, 0) +
                                             SysBorderWidth(CtrlHandle, BorderForm.get(), true) + shadow.Right + 10);
  const int h =
      std::min(cache->Height(), SysBorderHeight(CtrlHandle, BorderForm.get(), true) + CaptionHeight(true) + shadow.Top);
  TempBmp = NewBitmap32(std::max(w, 0), std::max(h, 0));
  CopyBlock(TempBmp.get(), {0, 0}, cache, {cache->Width() - w, 0}, {w, h});
}

void TacDialogWnd::RestoreBtnBG(const TRect& R) {
  TBitmap* cache = SkinData->CacheBmp();
  if (TempBmp == nullptr || TempBmp->Width() == 0) return;
  const int shift = cache->Width() - TempBmp->Width();
  CopyBlock(cache, {R.Left, R.Top}, TempBmp.get(), {R.Left - shift, R.Top}, {R.Right - R.Left, R.Bottom - R.Top});
}

// ---- title buttons ----

int TacDialogWnd::ImageOfButton(const TsCaptionButton& Button, bool& Disabled) const {
  const int gi = SkinManager->GetSkinIndex("GLOBALINFO");
  const auto globalOrOwn = [&](const char* name) {
    int i = SkinManager->GetMaskIndex(gi, "GLOBALINFO", name);
    if (i < 0) i = SkinManager->GetMaskIndex(SkinData->SkinIndex, SkinData->SkinSection(), name);
    return i;
  };
  const bool zoomed = IsZoomed(CtrlHandle) != FALSE, iconic = IsIconic(CtrlHandle) != FALSE;
  if (&Button == &ButtonClose) {
    Disabled = !EnabledClose();
    return Button.ImageIndex;
  }
  if (&Button == &ButtonMax) {
    if (zoomed) {
      Disabled = !EnabledRestore();
      return globalOrOwn("BICONNORM");
    }
    Disabled = !EnabledMax();
    return iconic ? globalOrOwn("BICONMAX") : Button.ImageIndex;
  }
  if (&Button == &ButtonMin) {
    Disabled = iconic ? !EnabledRestore() : !EnabledMin();
    return iconic ? globalOrOwn("BICONNORM") : Button.ImageIndex;
  }
  Disabled = false;
  return Button.ImageIndex;
}

void TacDialogWnd::PlaceButton(TsCaptionButton& Button, int Image, bool Enabled, int& X, int Spacing) {
  const TsSkinData& sd = SkinManager->Records().SkinData;
  const int height = ButtonHeight(ButtonClose.ImageIndex);
  TacBorderForm* border = BorderForm.get();
  const int shadowTop = ShadowSize().Top;
  int top;
  if (Button.HaveAlignment && sd.BIVAlign == 1 && &Button != &ButtonHelp) {
    top = shadowTop;
    if (border != nullptr) top += sd.BITopMargin + (IsZoomed(CtrlHandle) ? 3 : 0);
  } else {
    top = shadowTop + (SysBorderHeight(CtrlHandle, border, true) + CaptionHeight(true) - height) / 2;
    if (border != nullptr && IsZoomed(CtrlHandle)) top += SysBorderWidth(CtrlHandle, nullptr, false) / 2;
    if (border != nullptr && sd.ExDrawMode == 1) top += sd.ExCenterOffs;
  }
  Button.Rect = {X - SysButtonWidth(Button), top, X, top + height};
  if (SkinManager->IsValidImgIndex(Image)) {
    TBitmap* cache = SkinData->CacheBmp();
    DrawSkinGlyph(cache, TPoint{Button.Rect.Left, Button.Rect.Top}, Button.State, FFormActive && Enabled ? 1 : 2,
                  SkinManager->Records().ma[Image], MakeCacheInfo(cache));
  }
  X = Button.Rect.Left - Spacing;
}

void TacDialogWnd::PaintBorderIcons() {
  if (!VisibleClose()) return;
  const TsSkinData& sd = SkinManager->Records().SkinData;
  int x = SkinData->CacheBmp()->Width() - sd.BIRightMargin - ShadowSize().Right -
          SysBorderWidth(CtrlHandle, BorderForm.get(), true);
  const int gi = SkinManager->GetSkinIndex("GLOBALINFO");
  const bool bigClose = ButtonClose.ImageIndex >= 0 &&
                        ButtonClose.ImageIndex == SkinManager->GetMaskIndex(gi, "GLOBALINFO", "BICONCLOSE");
  const int spacing = BorderStyle == acbsSingle || BorderStyle == acbsSizeable || bigClose ? sd.BISpacing : 0;
  const auto place = [&](TsCaptionButton& b) {
    bool disabled = false;
    const int image = ImageOfButton(b, disabled);
    PlaceButton(b, image, !disabled, x, spacing);
  };
  if (SkinManager->IsValidImgIndex(ButtonClose.ImageIndex)) place(ButtonClose);
  if (VisibleMax()) place(ButtonMax);
  if (VisibleMin()) place(ButtonMin);
  if (VisibleHelp()) place(ButtonHelp);
}

void TacDialogWnd::RepaintButton(int Code) {
  TsCaptionButton* b = ButtonOfHT(Code);
  if (b == nullptr || !Skinned()) return;
  // A glow needs the dialog on screen: over a hidden dialog it would stand alone, and a minimised
  // one lies where the system parks it. Their buttons are drawn into the frame directly.
  if (SkinManager->GetAllowGlowing() && IsWindowVisible(CtrlHandle) && !IsIconic(CtrlHandle)) {
    // The hot and pressed looks show in a layered window above the frame.
    if (b->State == 2)
      StartSBAnimation(*b, 2, 1, true, nullptr, this);
    else if (b->State != -1)
      StartSBAnimation(*b, b->State, 10, b->State == 1, nullptr, this);
    return;
  }
  TBitmap* cache = SkinData->CacheBmp();
  if (cache == nullptr || cache->Width() == 0 || SkinData->BGChanged) return;
  if (b->Rect.Left <= SysBorderWidth(CtrlHandle, BorderForm.get(), true) + GetSystemMetrics(SM_CXSMICON)) return;
  RestoreBtnBG(b->Rect);
  bool disabled = false;
  const int image = ImageOfButton(*b, disabled);
  if (SkinManager->IsValidImgIndex(image)) {
    const int mode = disabled || (b->State == 0 && !FFormActive) ? 2 : 1;
    DrawSkinGlyph(cache, TPoint{b->Rect.Left, b->Rect.Top}, b->State, mode, SkinManager->Records().ma[image],
                  MakeCacheInfo(cache));
  }
  // No glow of the glow list stands over a dialog's title button (its hot look is the animation
  // above): there is none to take away here.
  if (!IsWindowVisible(CtrlHandle)) return;
  if (BorderForm != nullptr) {
    // The frame shows in the border window: its picture is pushed again.
    if (const HWND w = BorderForm->Handle(); w != nullptr && IsWindowVisible(w)) SetFormBlendValue(w, cache, 255);
    return;
  }
  const TacGivenOrOwnDC dc(CtrlHandle, nullptr, true);
  const TRect& r = b->Rect;
  BitBlt(dc.get(), r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, cache->Canvas()->Handle(), r.Left, r.Top,
         SRCCOPY);
}

// ---- to the window ----

void TacDialogWnd::PaintForm(HDC DC) {
  if (SkinData->BGChanged) PaintAll();
  TBitmap* cache = SkinData->CacheBmp();
  if (cache == nullptr || cache->Width() == 0) return;
  const TRect shadow = ShadowSize();
  BitBlt(DC, 0, 0, WndSize.cx, WndSize.cy, cache->Canvas()->Handle(),
         SysBorderWidth(CtrlHandle, BorderForm.get(), true) + shadow.Left, shadow.Top + HeaderHeight(), SRCCOPY);
}

void TacDialogWnd::Ac_WMPaint(HDC DC) {
  const TacGivenOrOwnDC dc(CtrlHandle, DC);
  if (dc.get() == nullptr) return;
  SkinData->SetUpdating(false);
  const int saved = SaveDC(dc.get());
  // On the dialog's own window the children paint themselves; group boxes and notifying statics
  // show the dialog through. A DC of another window is a child asking for the dialog under it (a
  // transparent tool bar erasing, a themed control drawing its parent's background) or a picture
  // being printed: there the children's places are painted too, or the child erases to nothing.
  const bool ownWindow = WindowFromDC(dc.get()) == CtrlHandle;
  for (HWND child = ownWindow ? GetTopWindow(CtrlHandle) : nullptr; child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    // Its own visibility: the dialog itself may still be hidden while it is painted into a picture.
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    if ((style & WS_VISIBLE) == 0) continue;
    if ((style & 7) == 7 || ((style & 0x10000) != 0 && IsStaticClass(child))) continue;
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, CtrlHandle, reinterpret_cast<POINT*>(&r), 2);
    ExcludeClipRect(dc.get(), r.left, r.top, r.right, r.bottom);
  }
  PaintForm(dc.get());
  RestoreDC(dc.get(), saved);
  SetParentUpdated(CtrlHandle);
}

void TacDialogWnd::Ac_WMNCPaint() {
  Rescan();
  if (!DlgRgnUpdating && RgnChanged && (BorderStyle != acbsNone || (dwStyle & WS_THICKFRAME) != 0)) {
    FillArOR();
    RgnChanged = false;
    UpdateRgn(true);
  }
  {
    const TacGivenOrOwnDC dc(CtrlHandle, nullptr, true);
    if (dc.get() != nullptr) PaintCaption(dc.get());
  }
  SkinData->SetUpdating(false);
  DlgRgnUpdating = false;
}

void TacDialogWnd::PaintCaption(HDC DC) {
  // With extended borders the border window shows the frame.
  if (BorderForm != nullptr) return;
  if (SkinData->BGChanged) PaintAll();
  TBitmap* cache = SkinData->CacheBmp();
  if (cache == nullptr || cache->Width() == 0) return;
  const int band = SysBorderHeight(CtrlHandle, nullptr, true) + CaptionHeight(true) + (IsIconic(CtrlHandle) ? 1 : 0);
  const int bw = SysBorderWidth(CtrlHandle, nullptr, true), bh = SysBorderHeight(CtrlHandle, nullptr, true);
  const int w = cache->Width(), h = cache->Height();
  const HDC src = cache->Canvas()->Handle();
  BitBlt(DC, 0, 0, w, HeaderHeight(), src, 0, 0, SRCCOPY);
  BitBlt(DC, 0, band, bw, h - band, src, 0, band, SRCCOPY);
  BitBlt(DC, bw, h - bh, w - bw, bh, src, bw, h - bh, SRCCOPY);
  BitBlt(DC, w - bw, band, bw, h - band, src, w - bw, band, SRCCOPY);
}

// ---- region ----

void TacDialogWnd::FillArOR() {
  RefreshGeometry();
  ArOR = FrameRegionRuns(SkinManager, SkinData->BorderIndex, TitleIndex, TitleSection, WndSize.cx, WndSize.cy);
}

HRGN TacDialogWnd::GetRgnFromArOR(int X, int Y) const { return RegionWithoutRuns(ArOR, X, Y, WndSize.cx, WndSize.cy); }

void TacDialogWnd::UpdateRgn(bool Redraw) {
  if (BorderStyle == acbsNone && !IsIconic(CtrlHandle)) return;
  if (RegionOwnedElsewhere(CtrlHandle)) return;
  DlgRgnUpdating = true;
  HRGN rgn = nullptr;
  if (BorderForm != nullptr) {
    // The border window draws the frame: the window keeps only its client area.
    RECT window{}, client{};
    GetWindowRect(CtrlHandle, &window);
    GetClientRect(CtrlHandle, &client);
    MapWindowPoints(CtrlHandle, nullptr, reinterpret_cast<POINT*>(&client), 2);
    rgn = CreateRectRgn(client.left - window.left, client.top - window.top, client.right - window.left,
                        client.bottom - window.top);
  } else {
    rgn = GetRgnFromArOR(0, 0);
  }
  if (rgn == nullptr) return;
  // The system owns a region it took; one it refused is still ours to delete.
  if (SetWindowRgn(CtrlHandle, rgn, Redraw ? TRUE : FALSE) == 0)
    DeleteObject(rgn);
  else
    regionSet_ = true;
}

}  // namespace skin
