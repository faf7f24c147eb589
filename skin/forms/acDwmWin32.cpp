#include "skin/forms/acDwmWin32.h"

#include <cstring>
#include <memory>
#include <utility>

#include "classlib/Bitmap.h"
#include "classlib/GdiObject.h"
#include "classlib/ScopeExit.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sSkinRegions.h"
#include "skin/forms/acMinAnim.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/sStretch.h"

namespace skin {
namespace {

HMODULE g_dwmApi = nullptr;

// The unit's shut-down gives the library back.
struct TacDwmUnitLife {
  ~TacDwmUnitLife() { FreeDwmApi(); }
} g_dwmUnitLife;

void* DefaultResolver(const char* Name) {
  InitDwmApi();
  if (g_dwmApi == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(g_dwmApi, Name));
}

int DefaultOsMajor() {
  using TRtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
  static const auto rtlGetVersion = reinterpret_cast<TRtlGetVersion>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (rtlGetVersion != nullptr && rtlGetVersion(&info) == 0) return static_cast<int>(info.dwMajorVersion);
  return LOBYTE(LOWORD(GetVersion()));
}

// The window's region is Region already.
bool HasWindowRegion(HWND Wnd, HRGN Region) {
  const classlib::GdiObject<HRGN> current(CreateRectRgn(0, 0, 0, 0));
  return current && GetWindowRgn(Wnd, current.get()) != ERROR && EqualRgn(current.get(), Region) != FALSE;
}

TacDwmResolver g_resolver = &DefaultResolver;
TacOsMajor g_osMajor = &DefaultOsMajor;

// One cell per function: empty while the function is missing, so that it is asked again.
template <class F>
F Resolve(F& Cell, const char* Name) {
  if (Cell == nullptr) Cell = reinterpret_cast<F>(g_resolver(Name));
  return Cell;
}

using TIsCompositionEnabled = HRESULT(WINAPI*)(BOOL*);
using TSetWindowAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
using TSetIconicThumbnail = HRESULT(WINAPI*)(HWND, HBITMAP, DWORD);
using TSetIconicLivePreviewBitmap = HRESULT(WINAPI*)(HWND, HBITMAP, POINT*, DWORD);
using TInvalidateIconicBitmaps = HRESULT(WINAPI*)(HWND);

struct TDwmCells {
  TIsCompositionEnabled IsCompositionEnabled = nullptr;
  TSetWindowAttribute SetWindowAttribute = nullptr;
  HRESULT(WINAPI* EnableBlurBehindWindow)(HWND, const void*) = nullptr;
  TSetIconicThumbnail SetIconicThumbnail = nullptr;
  TSetIconicLivePreviewBitmap SetIconicLivePreviewBitmap = nullptr;
  TInvalidateIconicBitmaps InvalidateIconicBitmaps = nullptr;
};
TDwmCells g_cells;

constexpr DWORD kTransitionsForceDisabled = 3;
constexpr DWORD kDisplayFrame = 1;
constexpr HRESULT kNotImplemented = static_cast<HRESULT>(0x80004001L);

// The image the taskbar gets: the form at rest kept by the minimise animation while the form is
// down, else the provider's rendered frame (IsCache: the frame only, without the client controls).
struct TThumbSource {
  classlib::TBitmap* Image = nullptr;
  bool IsCache = false;
};

TThumbSource ThumbSource(TsSkinProvider* Provider) {
  if (auto* timer = dynamic_cast<TacMinTimer*>(Provider->FormTimer.get());
      timer != nullptr && timer->Minimized && timer->SavedImage != nullptr) {
    classlib::TBitmap* saved = timer->SavedImage.get();
    if (saved->Width() <= 0 || saved->Height() <= 0) return {};
    return {saved, false};
  }
  classlib::TBitmap* cache = Provider->SkinData()->CacheBmp();
  if (cache == nullptr || cache->Width() <= 0 || cache->Height() <= 0) return {};
  return {cache, true};
}

// The whole form, frame and client controls, taken from its cache; nullptr when it cannot be.
std::unique_ptr<classlib::TBitmap> WholeFormImage(TsSkinProvider* Provider) {
  if (acGetFormImage == nullptr) return nullptr;
  std::unique_ptr<classlib::TBitmap> image = acGetFormImage(Provider, false);
  // Taking the picture may have moved the border window off its place.
  if (Provider->BorderForm != nullptr) Provider->BorderForm->UpdateExBordersPos(false, 255);
  if (image == nullptr || image->Width() <= 0 || image->Height() <= 0) return nullptr;
  return image;
}

// Source resampled into Thumb (a 32-bit bitmap of the thumbnail's size).
void ResampleInto(classlib::TBitmap& Source, classlib::TBitmap& Thumb) {
  TBitmap32 resampled;
  Stretch(Source.Image32View(), resampled, Thumb.Width(), Thumb.Height(),
          TFilterType::ftTriangle);
  const TImage32View from = resampled.View();
  const TImage32View to = Thumb.Image32View();
  for (int y = 0; y < Thumb.Height(); ++y)
    std::memcpy(to.Row(y), from.Row(y), static_cast<std::size_t>(Thumb.Width()) * 4);
}

}  // namespace

void SetDwmResolver(TacDwmResolver Resolver) {
  g_resolver = Resolver != nullptr ? Resolver : &DefaultResolver;
  g_cells = {};
}

void SetOsMajorVersion(TacOsMajor Source) { g_osMajor = Source != nullptr ? Source : &DefaultOsMajor; }

int OsMajorVersion() { return g_osMajor(); }

void InitDwmApi() {
  if (g_dwmApi == nullptr) g_dwmApi = LoadLibraryW(L"DWMAPI.DLL");
}

void FreeDwmApi() {
  if (g_dwmApi == nullptr) return;
  // The cells would point into the freed library; a later request resolves them afresh.
  g_cells = {};
  FreeLibrary(std::exchange(g_dwmApi, nullptr));
}

HRESULT DwmSetWindowAttribute(HWND Wnd, DWORD Attribute, const void* Value, DWORD Size) {
  if (Resolve(g_cells.SetWindowAttribute, "DwmSetWindowAttribute") == nullptr) return kNotImplemented;
  Resolve(g_cells.EnableBlurBehindWindow, "DwmEnableBlurBehindWindow");
  return g_cells.SetWindowAttribute(Wnd, Attribute, Value, Size);
}

bool AeroIsEnabled() {
  if (g_osMajor() <= 5) return false;
  if (Resolve(g_cells.IsCompositionEnabled, "DwmIsCompositionEnabled") == nullptr) return false;
  BOOL enabled = FALSE;
  return g_cells.IsCompositionEnabled(&enabled) == S_OK && enabled != FALSE;
}

void InitDwm(HWND Wnd, bool DisableTransitions, bool) {
  if (!AeroIsEnabled()) return;
  const BOOL value = DisableTransitions ? TRUE : FALSE;
  DwmSetWindowAttribute(Wnd, kTransitionsForceDisabled, &value, sizeof value);
}

void DwmInvalidateIconicBitmaps(HWND Wnd) {
  // Asked while windows go away: never the first to load the library.
  if (g_osMajor() < 6 || (g_resolver == &DefaultResolver && g_dwmApi == nullptr)) return;
  if (Resolve(g_cells.InvalidateIconicBitmaps, "DwmInvalidateIconicBitmaps") != nullptr)
    g_cells.InvalidateIconicBitmaps(Wnd);
}

bool DwmEnableBlurBehind(HWND Wnd, bool Enable, HRGN Region) {
  if (!AeroIsEnabled() || Resolve(g_cells.EnableBlurBehindWindow, "DwmEnableBlurBehindWindow") == nullptr) return false;
  // DWM_BLURBEHIND: flags (enable, blur region), enable, region, transition on maximise.
  struct {
    DWORD Flags;
    BOOL Enable;
    HRGN Region;
    BOOL TransitionOnMaximized;
  } blur{Region != nullptr ? 3u : 1u, Enable ? TRUE : FALSE, Region, FALSE};
  return g_cells.EnableBlurBehindWindow(Wnd, &blur) == S_OK;
}

bool SetThumbIcon(HWND Wnd, TsSkinProvider* Provider, int MaxWidth, int MaxHeight) {
  if (g_osMajor() <= 5 || MaxWidth == 0 || MaxHeight == 0) return false;
  if (Resolve(g_cells.SetIconicThumbnail, "DwmSetIconicThumbnail") == nullptr) return false;
  const TThumbSource source = ThumbSource(Provider);
  if (source.Image == nullptr) return false;
  const TSize size = FitThumbSize({MaxWidth, MaxHeight}, {source.Image->Width(), source.Image->Height()});
  if (size.cx == 0 || size.cy == 0) return false;
  Provider->SetFormState(kFormThumbnail, true);
  classlib::TScopeExit busy([Provider] { Provider->SetFormState(kFormThumbnail, false); });
  classlib::TBitmap thumb;
  thumb.SetPixelFormat(classlib::pf32bit);
  thumb.SetSize(size.cx, size.cy);
  ResampleInto(*source.Image, thumb);
  if (g_cells.SetIconicThumbnail(Wnd, thumb.Handle(), 0) != S_OK) return false;
  // The frame went first, at once; the form with its controls follows.
  if (source.IsCache)
    if (std::unique_ptr<classlib::TBitmap> whole = WholeFormImage(Provider)) {
      ResampleInto(*whole, thumb);
      g_cells.SetIconicThumbnail(Wnd, thumb.Handle(), 0);
    }
  return true;
}

bool SetPreviewBmp(HWND Wnd, TsSkinProvider* Provider) {
  if (g_osMajor() < 6) return false;
  if (Resolve(g_cells.SetIconicLivePreviewBitmap, "DwmSetIconicLivePreviewBitmap") == nullptr) return false;
  const TThumbSource source = ThumbSource(Provider);
  if (source.Image == nullptr) return false;
  Provider->SetFormState(kFormThumbnail, true);
  classlib::TScopeExit busy([Provider] { Provider->SetFormState(kFormThumbnail, false); });
  std::unique_ptr<classlib::TBitmap> whole = source.IsCache ? WholeFormImage(Provider) : nullptr;
  classlib::TBitmap* shown = whole != nullptr ? whole.get() : source.Image;
  POINT origin{0, 0};
  return g_cells.SetIconicLivePreviewBitmap(Wnd, shown->Handle(), &origin, kDisplayFrame) == S_OK;
}

// ---- region ----

TAOR FrameRegionRuns(const TsSkinManager* Manager, int BorderIndex, int TitleIndex, std::string_view TitleSection,
                     int Width, int Height) {
  TAOR result;
  if (Manager == nullptr) return result;
  const TacSkinRecords& records = Manager->Records();
  // Each image on its own: its key pixels enclosed by its opaque ones show the layer below.
  const auto add = [&](const TAOR& runs) {
    const TAOR outer = OuterRuns(runs, Width, Height);
    result.insert(result.end(), outer.begin(), outer.end());
  };
  if (records.IsValidImgIndex(BorderIndex)) {
    const TsMaskData& md = records.ma[BorderIndex];
    TAOR runs;
    AddRgn(runs, Width, md, false, 0);
    AddRgn(runs, Width, md, true, Height - md.WB);
    add(runs);
  }
  if (Manager->IsValidSkinIndex(TitleIndex)) {
    const int mask = Manager->GetMaskIndex(TitleIndex, TitleSection, "BORDERSMASK");
    if (records.IsValidImgIndex(mask)) {
      TAOR runs;
      AddRgn(runs, Width, records.ma[mask], false, 0);
      add(runs);
    }
  }
  return result;
}

HRGN RegionWithoutRuns(const TAOR& Runs, int X, int Y, int Width, int Height) {
  HRGN rgn = CreateRectRgn(X, Y, X + Width, Y + Height);
  if (rgn == nullptr) return nullptr;
  if (X == 0 && Y == 0) {
    CutRuns(rgn, Runs);
    return rgn;
  }
  TAOR moved = Runs;
  for (TRect& r : moved) r = {r.Left + X, r.Top + Y, r.Right + X, r.Bottom + Y};
  CutRuns(rgn, moved);
  return rgn;
}

bool RegionOwnedElsewhere(HWND Wnd) {
  // A window that another painting engine owns answers the probe with its own mark.
  constexpr UINT kProbe = 0xBC4D;
  constexpr LRESULT kProbeMark = 0x41A2;
  return SendMessageW(Wnd, kProbe, kProbeMark, 0) == kProbeMark;
}

void FillArOR(TsSkinProvider* Provider) {
  Provider->ArOR =
      FrameRegionRuns(Provider->SkinManager(), Provider->SkinData()->BorderIndex, Provider->TitleSkinIndex(),
                      Provider->TitleSkinSection(), Provider->CaptionWidth(), Provider->Form->Height());
}

HRGN GetRgnFromArOR(TsSkinProvider* Provider, int X, int Y) {
  return RegionWithoutRuns(Provider->ArOR, X, Y, Provider->CaptionWidth(), Provider->Form->Height());
}

bool UpdateRgn(TsSkinProvider* Provider, bool Repaint) {
  classlib::TCustomForm* form = Provider->Form;
  if (!Provider->DrawNonClientArea() || form == nullptr || !form->HandleAllocated() || Provider->InMenu) return true;
  const HWND h = form->Handle();
  if (!HaveBorder(Provider) && !IsIconic(h) && !IsSizeable(h)) return true;
  if (!Provider->FirstInitialized && RegionOwnedElsewhere(h)) return true;
  // A docked form shows inside its site, which draws round it: no corner of it is cut.
  if (form->Parent() != nullptr && form->DragKind() == classlib::dkDock) {
    SetWindowRgn(h, nullptr, Repaint ? TRUE : FALSE);
    return true;
  }
  Provider->RgnChanging = true;
  classlib::TScopeExit changing([Provider] { Provider->RgnChanging = false; });
  HRGN rgn;
  if (Provider->BorderForm != nullptr) {
    const int w = SysBorderWidth(h, Provider->BorderForm.get(), false);
    rgn = CreateRectRgn(w, w + SysCaptHeight(form), form->Width() - w, form->Height() - w);
  } else if (IsZoomed(h) && form->Constraints()->MaxWidth() == 0 && form->Constraints()->MaxHeight() == 0 &&
             form->FormStyle() != classlib::fsMDIChild) {
    // Only the part of a maximised window that lies on the screen.
    const int bw = SysBorderWidth(h, nullptr, false);
    const int bh = SysBorderHeight(h, nullptr, false);
    rgn = CreateRectRgn(bw, bh, form->Width() - bw, form->Height() - bh);
  } else {
    FillArOR(Provider);
    rgn = GetRgnFromArOR(Provider, 0, 0);
  }
  if (rgn == nullptr) return true;
  Provider->RgnChanged = false;
  // Every SetWindowRgn reshapes the window and recomputes its frame, even one that changes
  // nothing (and with a repaint repaints the whole window): a frame painted again at the same size,
  // as in the first paint after a show, keeps the region it has.
  if (HasWindowRegion(h, rgn)) {
    DeleteObject(rgn);
    return false;
  }
  // The system owns a region it took; one it refused is still ours to delete.
  if (SetWindowRgn(h, rgn, Repaint ? TRUE : FALSE) == 0) DeleteObject(rgn);
  return true;
}

}  // namespace skin
