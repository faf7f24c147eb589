#include "skin/controls/sMaskEdit.h"

#include "classlib/Messages.h"
#include "classlib/ScopeExit.h"
#include "skin/controls/sControlCommands.h"
#include "skin/controls/sControlPaint.h"
#include "skin/controls/sEditBoundLabel.h"
#include "skin/controls/sPaintTargetDC.h"
#include "skin/core/acntRects.h"
#include "skin/core/sCommonDataDetail.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinTextWin32.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/sGraphUtilsWin32.h"
#include "skin/graphics/sTextOutWin32.h"

namespace skin {

using classlib::TMessage;
using detail::HasState;

namespace {

// The frame strips that the non-client paint copies, whatever the text inset.
constexpr int kPaintedFrame = 2;

void FillWith(classlib::TBitmap* Bmp, const TRect& R, TColor Colour) {
  HBRUSH brush = CreateSolidBrush(COLORREF(classlib::ColorToRGB(Colour)));
  const RECT rc{R.Left, R.Top, R.Right, R.Bottom};
  FillRect(Bmp->Canvas()->Handle(), &rc, brush);
  DeleteObject(brush);
}

}  // namespace

TsMaskEdit::TsMaskEdit(classlib::TComponent* AOwner) : classlib::TMaskEdit(AOwner) {
  FCommonData = std::make_unique<TsCtrlSkinData>(this, true);
  FCommonData->COC = 3;
  if (FCommonData->SkinSection().empty()) FCommonData->SetSkinSection("EDIT");
  FBoundLabel = std::make_unique<TsBoundLabel>(this, FCommonData.get());
}

TsMaskEdit::~TsMaskEdit() {
  // The label goes before the skin state it reads.
  FBoundLabel.reset();
  FCommonData.reset();
}

void TsMaskEdit::DeclareProperties(classlib::TClassDecl<TsMaskEdit>& d) {
  d.Object(L"SkinData", &TsMaskEdit::SkinData);
  d.Object(L"BoundLabel", &TsMaskEdit::BoundLabel);
  d.Set(L"DisabledKind", &TsMaskEdit::DisabledKind, &TsMaskEdit::SetDisabledKind, kDefaultDisabledKind);
}

void TsMaskEdit::AfterConstruction() {
  classlib::TMaskEdit::AfterConstruction();
  FCommonData->Loaded();
}

void TsMaskEdit::Loaded() {
  classlib::TMaskEdit::Loaded();
  FCommonData->Loaded();
  // A label activated from the description goes where the finished bounds put it.
  FBoundLabel->AlignLabel();
}

void TsMaskEdit::Change() {
  if (HasState(this, classlib::csLoading)) return;
  classlib::TMaskEdit::Change();
}

void TsMaskEdit::SetDisabledKind(TsDisabledKind Value) {
  if (FDisabledKind == Value) return;
  FDisabledKind = Value;
  FCommonData->Invalidate();
}

bool TsMaskEdit::Skinned() const { return FCommonData != nullptr && FCommonData->Skinned(); }

TEditFrame TsMaskEdit::Frame() const { return EditFrameOf(*this); }

void TsMaskEdit::RepairCorners() {
  // Only a painted border image has corners to repair; a borderless face keeps its own pixels.
  if (BorderStyle() == classlib::bsSingle) UpdateCorners(FCommonData.get(), 0);
}

void TsMaskEdit::PrepareCache() {
  InitCacheBmp(FCommonData.get());
  classlib::TBitmap* cache = FCommonData->CacheBmp();
  const TRect whole{0, 0, Width(), Height()};
  if (!Skinned()) {
    FillWith(cache, whole, Color());
    PaintText();
    return;
  }
  TCacheInfo ci;
  GetParentCache(FCommonData.get(), ci);
  const TPoint at{Left(), Top()};
  if (BorderStyle() == classlib::bsSingle)
    PaintItem(FCommonData.get(), ci, true, IsActive() ? 1 : 0, whole, at, cache, false);
  else
    PaintItemBG(FCommonData.get(), ci, 0, whole, at, cache);
  PaintText();
  if (!Enabled()) detail::ApplyDisabledKind(this, cache, FDisabledKind, ci);
  FCommonData->BGChanged = false;
}

void TsMaskEdit::PaintText() {
  std::wstring text = EditText();
  if (text.empty()) return;
  classlib::TCanvas* canvas = FCommonData->CacheBmp()->Canvas();
  canvas->SetFont(Font());
  const int w = BorderWidth();
  TRect r{w, w, Width() - w, w + acTextHeight(canvas, text) + 2};
  UINT flags = DT_NOPREFIX | DT_EXTERNALLEADING;
  if (PasswordChar() != 0) {
    text.assign(text.size(), PasswordChar());
    flags = GetStringFlags(this, classlib::taLeftJustify) | DT_NOPREFIX;
  }
  acWriteTextEx(canvas, text, true, r, flags, FCommonData.get(), IsActive());
}

void TsMaskEdit::OurPaintHandler(HDC DC) {
  detail::PaintEditWith(this, FCommonData.get(), DC, [this](HDC Target) {
    if (FCommonData->BGChanged) PrepareCache();
    RepairCorners();
    const TRect whole{0, 0, Width(), Height()};
    CopyWinControlCache(this, FCommonData.get(), whole, whole, Target, false);
    if (ControlCount() > 0) {
      for (int i = 0; i < ControlCount(); ++i)
        if (auto* child = dynamic_cast<classlib::TWinControl*>(Controls(i)))
          ExcludeClipRect(Target, child->Left(), child->Top(), child->Left() + child->Width(),
                          child->Top() + child->Height());
      const int b = EditPrintBorderWidth(Frame());
      skin::PaintControls(Target, this, false, TPoint{b, b}, nullptr, true);
    }
  });
}

void TsMaskEdit::PaintBorder(HDC DC) {
  classlib::TWinControl* parent = Parent();
  if (parent == nullptr || !Visible() || !parent->Visible() || ControlState.Contains(classlib::csCreating) ||
      BorderStyle() == classlib::bsNone || FCommonData->Updating())
    return;
  const detail::TPaintTargetDC target(DC, [this] { return Handle(); });
  DC = target.get();
  if (DC == nullptr) return;
  if (FCommonData->BGChanged) PrepareCache();
  RepairCorners();
  const HDC cache = FCommonData->CacheBmp()->Canvas()->Handle();
  BitBltBorder(DC, 0, 0, Width(), Height(), cache, 0, 0, kPaintedFrame);
  // A bevel kind widens the window's frame past those strips; left alone, the rest would keep
  // whatever the screen held there.
  if (BevelKind() != classlib::bkNone) detail::CopyFrameFromCache(Handle(), DC, cache);
}

void TsMaskEdit::UnskinnedPaint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(Handle(), &ps);
  const classlib::TScopeExit painted([&]() noexcept { EndPaint(Handle(), &ps); });
  if (dc != nullptr) {
    PrepareCache();
    classlib::TBitmap* cache = FCommonData->CacheBmp();
    const int b = BorderStyle() != classlib::bsNone ? 2 : 0;
    skin::PaintControls(cache->Canvas()->Handle(), this, false, TPoint{b, b}, nullptr, true);
    // The paint DC is the client area's: the cache less its frame goes there.
    BitBlt(dc, 0, 0, Width() - 2 * b, Height() - 2 * b, cache->Canvas()->Handle(), b, b, SRCCOPY);
  }
}

bool TsMaskEdit::SkinCommand(TMessage& M) {
  switch (CommandOf(M.WParam)) {
    case ACMD_NEWSKIN: return RunOwnCommand(M, FCommonData.get());
    case ACMD_REMOVESKIN:
      if (!RunOwnCommand(M, FCommonData.get())) return false;
      Invalidate();
      return true;
    case ACMD_REFRESH:
      if (!RunOwnCommand(M, FCommonData.get())) return false;
      if (HandleAllocated()) SendMessageW(Handle(), WM_NCPAINT, 1, 0);
      Repaint();
      return true;
    case ACMD_PARENTUPDATED:
      if (!FCommonData->Updating()) return false;
      FCommonData->SetUpdating(false);
      if (HandleAllocated()) {
        InvalidateRect(Handle(), nullptr, TRUE);
        SendMessageW(Handle(), WM_NCPAINT, 1, 0);
      }
      return true;
    default: return AnswerControlQuery(M);
  }
}

bool TsMaskEdit::SkinnedMessage(TMessage& M) {
  switch (M.Msg) {
    case WM_PAINT:
      if (Focused()) {
        classlib::TMaskEdit::WndProc(M);
        PaintBorder(nullptr);
      } else {
        OurPaintHandler(reinterpret_cast<HDC>(M.WParam));
      }
      return true;
    case WM_ERASEBKGND:
      if (InAnimationProcess) return true;
      FCommonData->SetUpdating(FCommonData->Updating());
      if (!FCommonData->Updating()) classlib::TMaskEdit::WndProc(M);
      return true;
    case WM_NCPAINT:
      if (InAnimationProcess) return true;
      FCommonData->SetUpdating(FCommonData->Updating());
      if (!FCommonData->Updating()) PaintBorder(nullptr);
      return true;
    case WM_PRINT: {
      FCommonData->SetUpdating(false);
      const HDC dc = reinterpret_cast<HDC>(M.WParam);
      if (FCommonData->BGChanged) PrepareCache();
      RepairCorners();
      OurPaintHandler(dc);
      classlib::TBitmap* cache = FCommonData->CacheBmp();
      BitBltBorder(dc, 0, 0, cache->Width(), cache->Height(), cache->Canvas()->Handle(), 0, 0, BorderWidth());
      return true;
    }
    case classlib::CM_COLORCHANGED:
    case classlib::CM_CHANGED: FCommonData->BGChanged = true; break;
    default: break;
  }
  if (CommonWndProc(M, FCommonData.get())) return true;
  const unsigned msg = M.Msg;
  classlib::TMaskEdit::WndProc(M);
  switch (msg) {
    case WM_SETFOCUS: Invalidate(); break;
    case WM_SETFONT:
    case classlib::CM_VISIBLECHANGED:
    case classlib::CM_ENABLEDCHANGED: FCommonData->Invalidate(); break;
    default: break;
  }
  return false;
}

void TsMaskEdit::WndProc(TMessage& M) {
  if (M.Msg == SM_ALPHACMD && SkinCommand(M)) return;
  const unsigned msg = M.Msg;
  if (FCommonData != nullptr && Skinned() && ControlIsReady(this)) {
    if (SkinnedMessage(M)) return;
  } else if (M.Msg == WM_PAINT && !Focused() && HandleAllocated() && FCommonData != nullptr) {
    UnskinnedPaint();
    return;
  } else {
    classlib::TMaskEdit::WndProc(M);
  }
  FollowBoundLabel(FBoundLabel.get(), this, FDisabledKind, msg);
}

void RegisterMaskEditClasses() { classlib::RegisterClass<TsMaskEdit, classlib::TMaskEdit>(L"TsMaskEdit"); }

}  // namespace skin
