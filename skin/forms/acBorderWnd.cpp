#include "skin/forms/acBorderWnd.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "classlib/ScopeExit.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinRect.h"
#include "skin/core/sSkinRegions.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acAnimForms.h"
#include "skin/forms/acDialogWnd.h"
#include "skin/forms/acDwmWin32.h"
#include "skin/forms/acMoveAnim.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/sAlphaGraph.h"
#include "skin/graphics/sGraphUtilsWin32.h"
#include "skin/windows/acSBUtils.h"

namespace skin {

using classlib::TMessage;

namespace {

constexpr unsigned kWholeImageStates = kFormBlending | kFormMinimizing | kFormCopiedForSkinChange;

// Owns a region until it is handed over to a window.
struct RegionHandle {
  HRGN h = nullptr;
  explicit RegionHandle(HRGN r) : h(r) {}
  ~RegionHandle() {
    if (h != nullptr) DeleteObject(h);
  }
  RegionHandle(const RegionHandle&) = delete;
  RegionHandle& operator=(const RegionHandle&) = delete;
  HRGN Release() { return std::exchange(h, nullptr); }
};

HRGN RectRegion(const TRect& R) { return CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom); }

TPoint ScreenPoint(LPARAM L) {
  return {static_cast<short>(LOWORD(static_cast<DWORD>(L))), static_cast<short>(HIWORD(static_cast<DWORD>(L)))};
}

constexpr UINT kZOrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

// The screen point lies in the square where the form's two skinned scroll bars meet, which sizes
// the form as a grip would.
bool InScrollCorner(const TsSkinProvider* SP, TPoint P) {
  const TacScrollWnd* sw = SP->ListSW.get();
  if (sw == nullptr || sw->sBarHorz == nullptr || sw->sBarVert == nullptr || !sw->sBarHorz->fScrollVisible ||
      !sw->sBarVert->fScrollVisible)
    return false;
  const HWND h = SP->Form->Handle();
  TRect horz, vert;
  AC_GetHScrollRect(sw, h, horz);
  AC_GetVScrollRect(sw, h, vert);
  const TRect corner = sw->fLeftScrollbar ? TRect{vert.Left, horz.Top, horz.Left, horz.Bottom}
                                          : TRect{horz.Right, horz.Top, vert.Right, horz.Bottom};
  return P.X >= corner.Left && P.X < corner.Right && P.Y >= corner.Top && P.Y < corner.Bottom;
}

// The title image's corner cells are transparent also inside its frame line, where the title's own
// background shows through: only the transparent pixels joined through transparent pixels to the
// corner's outer edges (its top, and its left or right side) lie outside the frame and take the
// shadow, taken from Src at P for the block R.
void FillOuterTransPixels32(const TImage32View& dst, const TImage32View& src, const TRect& r, TPoint p,
                            const TsMaskData& md, int corner) {
  const TImage32View mask = md.Source();
  const int bw = r.Right - r.Left, bh = r.Bottom - r.Top;
  if (mask.Empty() || md.ImageCount < 1 || md.MaskType < 0 || bw <= 0 || bh <= 0) return;
  const TPoint origin = CornerBlockOrigin(md.R, WidthOfImage(md), HeightOfImage(md), md.WR, md.WB, corner);
  const auto key = [&](int x, int y) {
    const int mx = origin.X + x, my = origin.Y + y;
    return mx >= 0 && my >= 0 && mx < mask.Width && my < mask.Height && (mask.At(mx, my).U & 0xFFFFFFu) == 0xFF00FFu;
  };
  std::vector<char> outside(static_cast<std::size_t>(bw) * bh, 0);
  std::vector<TPoint> todo;
  const auto reach = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= bw || y >= bh) return;
    char& o = outside[static_cast<std::size_t>(y) * bw + x];
    if (o != 0 || !key(x, y)) return;
    o = 1;
    todo.push_back({x, y});
  };
  const int side = corner == 14 ? bw - 1 : 0;
  for (int x = 0; x < bw; ++x) reach(x, 0);
  for (int y = 0; y < bh; ++y) reach(side, y);
  while (!todo.empty()) {
    const TPoint q = todo.back();
    todo.pop_back();
    reach(q.X - 1, q.Y);
    reach(q.X + 1, q.Y);
    reach(q.X, q.Y - 1);
    reach(q.X, q.Y + 1);
  }
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x) {
      const int dx = r.Left + x, dy = r.Top + y, sx = p.X + x, sy = p.Y + y;
      if (outside[static_cast<std::size_t>(y) * bw + x] == 0 || dx < 0 || dy < 0 || dx >= dst.Width ||
          dy >= dst.Height || sx < 0 || sy < 0 || sx >= src.Width || sy >= src.Height)
        continue;
      dst.At(dx, dy) = src.At(sx, sy);
    }
}

}  // namespace

TacBorderWnd::TacBorderWnd(TsSkinProvider* Owner) : sp(Owner), SkinData(Owner->SkinData()) { CreateWindowIfMissing(); }

TacBorderWnd::TacBorderWnd(TacDialogWnd* Owner) : Dlg(Owner), SkinData(Owner->SkinData) { CreateWindowIfMissing(); }

TacBorderWnd::~TacBorderWnd() {
  // The title buttons' glows keep this window to place themselves on every tick: they go first.
  KillOwnerAnimations();
  FreeWindow();
}

TsSkinManager* TacBorderWnd::SkinManager() const { return SkinData != nullptr ? SkinData->GetSkinManager() : nullptr; }

TRect TacBorderWnd::ShadowSize() const {
  const TsSkinManager* m = SkinManager();
  return m != nullptr ? m->Records().FormShadowSize : TRect{};
}

int TacBorderWnd::OffsetX() const {
  const HWND h = OwnerHandle();
  return SkinBorderWidth(const_cast<TacBorderWnd*>(this)) + ShadowSize().Left - SysBorderWidth(h, nullptr, false);
}

int TacBorderWnd::OffsetY() const {
  const HWND h = OwnerHandle();
  const int caption = CaptionHeight(false);
  const int title = caption != 0 ? SkinTitleHeight(const_cast<TacBorderWnd*>(this)) : 0;
  return ShadowSize().Top + title - SysBorderWidth(h, nullptr, false) - caption;
}

bool TacBorderWnd::BlendsOnMoving() const {
  const TsSkinManager* m = SkinManager();
  const HWND h = OwnerHandle();
  if (m == nullptr || h == nullptr || IsZoomed(h) || IsIconic(h)) return false;
  const TacBlendOnMoving& blend = m->AnimEffects().BlendOnMoving();
  // Without composition every caption drag goes through the picture, which moves in one piece (the
  // drag stays opaque for a form that does not allow blending); with it the system drags the
  // window whole, and the picture is needed only to blend.
  if (!blend.Active()) return false;
  return !AeroIsEnabled() || (blend.BlendValue() != 255 && sp->AllowBlendOnMoving());
}

bool TacBorderWnd::Layered() const { return UpdateLayeredWindowProc() != nullptr; }

TSize TacBorderWnd::WindowSize() const {
  if (HasWindow()) {
    RECT r{};
    if (GetWindowRect(AForm->Handle(), &r) && r.right > r.left && r.bottom > r.top)
      return {r.right - r.left, r.bottom - r.top};
  }
  const classlib::TBitmap* cache = SkinData != nullptr ? SkinData->CacheBmp() : nullptr;
  return cache != nullptr ? TSize{cache->Width(), cache->Height()} : TSize{};
}

void TacBorderWnd::CreateWindowIfMissing() {
  if (HasWindow()) return;
  if (AForm != nullptr) classlib::FreeAndNil(AForm);
  AForm = classlib::Create<classlib::TForm>(nullptr);
  AForm->SetTag(acBorderWindowTag);
  AForm->SetBorderStyle(classlib::bsNone);
  AForm->SetBounds(0, 0, 0, 0);
  AForm->HandleNeeded();
  const HWND w = AForm->Handle();
  SetWindowLongPtrW(w, GWL_EXSTYLE, acBorderWindowExStyle);
  ParentHandle =
      reinterpret_cast<HWND>(SetWindowLongPtrW(w, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(OwnerHandle())));
  OldBorderProc = AForm->WindowProc;
  AForm->WindowProc = classlib::TWndMethod(this, &TacBorderWnd::BorderProc);
}

void TacBorderWnd::FreeWindow() {
  if (AForm == nullptr) return;
  if (AForm->HandleAllocated()) SetWindowLongPtrW(AForm->Handle(), GWLP_HWNDPARENT, 0);
  AForm->WindowProc = OldBorderProc;
  classlib::FreeAndNil(AForm);
  ResetRgn = false;
}

TacAnimForm TacBorderWnd::ReleaseWindow() {
  if (AForm == nullptr) return nullptr;
  if (AForm->HandleAllocated())
    SetWindowLongPtrW(AForm->Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ParentHandle));
  AForm->WindowProc = OldBorderProc;
  ResetRgn = false;
  return TacAnimForm(std::exchange(AForm, nullptr));
}

void TacBorderWnd::ShowInPlace(bool Topmost) {
  const HWND owner = OwnerHandle();
  if (!HasWindow() || owner == nullptr) return;
  SetWindowPos(AForm->Handle(), Topmost ? HWND_TOPMOST : owner, 0, 0, 0, 0, kZOrderOnly | SWP_SHOWWINDOW);
}

bool TacBorderWnd::OwnerPosAtWindow(POINT& Pos) const {
  const HWND owner = OwnerHandle();
  RECT w{}, b{};
  if (!HasWindow() || owner == nullptr || !GetWindowRect(owner, &w) || !GetWindowRect(AForm->Handle(), &b))
    return false;
  // The inverse of the placement: the owner's client area over the window's hole.
  POINT client{0, 0};
  ClientToScreen(owner, &client);
  Pos = {b.left + OwnerOffsetX() - (client.x - w.left), b.top + OwnerOffsetY() - (client.y - w.top)};
  return true;
}

bool TacBorderWnd::WindowPosAtOwner(POINT& Pos) const {
  const HWND owner = OwnerHandle();
  if (owner == nullptr) return false;
  POINT client{0, 0};
  if (!ClientToScreen(owner, &client)) return false;
  Pos = {client.x - OwnerOffsetX(), client.y - OwnerOffsetY()};
  return true;
}

void TacBorderWnd::SetRegion(HRGN Region) const {
  RegionHandle r(Region);
  if (HasWindow() && SetWindowRgn(AForm->Handle(), r.h, TRUE) != 0) r.Release();
}

HRGN TacBorderWnd::BuildRgn(int NewWidth, int NewHeight) const {
  const HWND owner = OwnerHandle();
  if (!HasWindow() || owner == nullptr) return nullptr;
  const TSize size = WindowSize();
  const HWND h = owner;
  const unsigned state = FormState();
  TacBorderRgnInput in;
  in.Shadow = ShadowSize();
  in.Width = size.cx;
  in.Height = size.cy;
  in.SysBorder = SysBorderWidth(h, nullptr, false);
  in.DiffBorder = DiffBorder(const_cast<TacBorderWnd*>(this));
  in.Maximized = IsZoomed(h) != 0;
  in.ShowsWholeImage = (state & (kWholeImageStates | kFormCapturing)) != 0;
  if (!in.ShowsWholeImage) in.Hole = Hole(NewWidth, NewHeight);
  const TacBorderRgnShape shape = BorderRgnShape(in);
  if (shape.Whole) return nullptr;
  RegionHandle base(RectRegion(shape.HasBase ? shape.Base : TRect{0, 0, in.Width, in.Height}));
  if (shape.HasHole) {
    RegionHandle hole(RectRegion(shape.Hole));
    CombineRgn(base.h, base.h, hole.h, RGN_XOR);
  }
  return base.Release();
}

void TacBorderWnd::MakeRgn(int NewWidth, int NewHeight) {
  if (!HasWindow()) return;
  SetRegion(BuildRgn(NewWidth, NewHeight));
}

void TacBorderWnd::UpdateRgn() {
  if (!ResetRgn) return;
  ResetRgn = false;
  MakeRgn(0, 0);
}

void TacBorderWnd::SetBlur(int Width, int Height, const classlib::TBitmap* Image) const {
  const TsSkinManager* m = SkinManager();
  const bool wanted = m != nullptr && m->Effects().AllowAeroBluring() && m->Records().SkinData.UseAeroBluring;
  if (!wanted) {
    DwmEnableBlurBehind(AForm->Handle(), false, nullptr);
    return;
  }
  const TImage32View view = Image != nullptr ? const_cast<classlib::TBitmap*>(Image)->Image32View() : TImage32View{};
  const std::vector<TRect> rects = BlurRects(ShadowSize(), Width, Height, m->Records().SkinData.ExContentOffs, view);
  // The blur service keeps no region of ours: it goes when the call returns.
  RegionHandle blur(CreateRectRgn(0, 0, 0, 0));
  for (const TRect& r : rects) {
    RegionHandle part(RectRegion(r));
    CombineRgn(blur.h, blur.h, part.h, RGN_OR);
  }
  DwmEnableBlurBehind(AForm->Handle(), true, blur.h);
}

void TacBorderWnd::UpdateExBordersPos(bool Redraw, int Blend) {
  const HWND owner = OwnerHandle();
  RECT w{};
  if ((classlib::TApplication::Existing() != nullptr && classlib::Application->Terminated()) || ExBorderShowing ||
      owner == nullptr || !GetWindowRect(owner, &w) || SkinData == nullptr || SkinData->PrintDC != nullptr ||
      InAnimationProcess || OwnerBlocksUpdate())
    return;
  const unsigned state = FormState();
  // Made only once the owner lets it be placed: a hidden owner would free it again at once.
  CreateWindowIfMissing();
  ExBorderShowing = true;
  const classlib::TScopeExit placed([this] { ExBorderShowing = false; });
  const HWND border = AForm->Handle();

  // A form's border window stays behind the form even while it is iconic or being sized; a
  // dialog's then goes in front of it. (Wine keeps an owned pop-up above its owner whatever is
  // asked: there only the request can be seen.)
  HWND after = ZOrderPartner(owner);
  if (after == nullptr) {
    after = owner;
    if (IsIconic(owner) || (state & kFormBorderUpdating) != 0) {
      const HWND before = GetWindow(owner, GW_HWNDPREV);
      after = before != nullptr && before != border ? before : HWND_TOP;
    }
  }

  // The picture: the rendered frame, or the whole window while the border window stands in for it.
  std::unique_ptr<classlib::TBitmap> wholeImage;
  if ((state & kWholeImageStates) != 0 || aSkinChanging) {
    if (SkinData->BGChanged) PaintOwner();
    Redraw = true;
    wholeImage = WholeImage();
  } else if (SkinData->BGChanged) {
    PaintOwner();
    Redraw = true;
  }
  classlib::TBitmap* image = wholeImage != nullptr ? wholeImage.get() : SkinData->CacheBmp();
  if (image == nullptr || image->Width() <= 0 || image->Height() <= 0) return;

  // The owner's client area lies over the hole.
  POINT q{};
  if (!WindowPosAtOwner(q)) return;
  const int wc = image->Width(), hc = image->Height();

  RECT b{};
  GetWindowRect(border, &b);
  const bool resized = b.right - b.left != wc || b.bottom - b.top != hc;
  UINT flags = SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;
  if ((state & kFormBorderUpdating) != 0) flags |= SWP_NOZORDER;
  const bool full = Redraw || resized;
  if (!full) flags |= SWP_NOSIZE;
  if (!Redraw) flags |= SWP_NOREDRAW;

  if (Layered() && full && !acInMouseMsg) {
    if (resized) SetWindowPos(border, nullptr, q.x, q.y, wc, hc, flags | SWP_NOZORDER | SWP_NOREDRAW);
    SetBlur(wc, hc, image);
    const bool regionFirst = (state & kWholeImageStates) == kFormBlending;
    if (regionFirst) MakeRgn(0, 0);
    // A translucent form's frame is as translucent as the form.
    const int alpha = sp != nullptr && sp->Form->AlphaBlend() ? sp->Form->AlphaBlendValue() : Blend;
    SetFormBlendValue(border, image, std::clamp(alpha, 0, 255), &q);
    if (!regionFirst) MakeRgn(0, 0);
    if (IsWindowVisible(border)) {
      SetWindowPos(border, after, 0, 0, 0, 0, kZOrderOnly);
    } else {
      const bool hideOwner = Blend == 0;
      const LONG_PTR style = GetWindowLongPtrW(owner, GWL_STYLE);
      if (hideOwner) SetWindowLongPtrW(owner, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_VISIBLE));
      SetWindowPos(border, after, 0, 0, 0, 0, kZOrderOnly | SWP_SHOWWINDOW);
      if (hideOwner) SetWindowLongPtrW(owner, GWL_STYLE, GetWindowLongPtrW(owner, GWL_STYLE) | WS_VISIBLE);
    }
  } else {
    SetWindowPos(border, after, q.x, q.y, 0, 0, flags | SWP_NOSIZE);
  }
}

TacBorderHitInput TacBorderWnd::HitInput() const {
  const HWND h = OwnerHandle();
  const TSize size = WindowSize();
  TacBorderHitInput in;
  in.Shadow = ShadowSize();
  in.Width = size.cx;
  in.Height = size.cy;
  in.SysBorder = SysBorderWidth(h, nullptr, false);
  in.SysBorderHeight = 0;
  in.Caption = CaptionHeight(true);
  in.Menu = sp != nullptr ? sp->MenuHeight() : 0;
  in.Maximized = IsZoomed(h) != 0;
  in.Sizeable = (GetWindowLongPtrW(h, GWL_STYLE) & WS_THICKFRAME) != 0;
  if (sp != nullptr)
    in.IconRect = sp->IconVisible() ? sp->IconRect() : TRect{};
  else
    in.IconRect = Dlg->IconRect();
  return in;
}

int TacBorderWnd::Ex_WMNCHitTest(LPARAM ScreenPos) const {
  const HWND h = OwnerHandle();
  if (h == nullptr || !HasWindow()) return -1;
  if (sp != nullptr && sp->OnExtHitTest) {
    TMessage asked{WM_NCHITTEST, 0, ScreenPos, 0};
    sp->OnExtHitTest(asked);
    if (asked.Result != 0) return static_cast<int>(asked.Result);
  }
  if (!IsWindowEnabled(h)) return -1;
  RECT b{};
  GetWindowRect(AForm->Handle(), &b);
  const TPoint s = ScreenPoint(ScreenPos);
  const TPoint p{s.X - b.left, s.Y - b.top};
  if (const int code = TitleButtonHit(p); code != 0) return code;
  const TacBorderHitInput in = HitInput();
  if (const int code = BorderFrameHit(in, p); code != 0) return code;
  if (sp != nullptr && (IsGripVisible(sp) || InScrollCorner(sp, s))) {
    TsSkinManager* m = SkinManager();
    const int grip = m->Records().ConstData.GripRightBottom;
    if (m->IsValidImgIndex(grip)) {
      const TPoint g = sp->RBGripPoint(grip);
      if (p.X > g.X && p.Y > g.Y) return HTBOTTOMRIGHT;
    }
  }
  return -1;
}

bool TacBorderWnd::Ex_WMSetCursor() const {
  POINT cursor{};
  GetCursorPos(&cursor);
  if (!HasWindow()) return false;
  RECT b{};
  GetWindowRect(AForm->Handle(), &b);
  const TSize size = WindowSize();
  if (AboveTheShadow(ShadowSize(), size.cx, size.cy, {cursor.x - b.left, cursor.y - b.top},
                     IsZoomed(OwnerHandle()) != 0))
    return false;
  const LPARAM pos = MAKELPARAM(static_cast<WORD>(cursor.x), static_cast<WORD>(cursor.y));
  const wchar_t* id = nullptr;
  switch (Ex_WMNCHitTest(pos)) {
    case HTCAPTION:
    case HTMENU: id = IDC_ARROW; break;
    case HTLEFT:
    case HTRIGHT: id = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: id = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: id = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: id = IDC_SIZENESW; break;
    default: return false;
  }
  SetCursor(LoadCursorW(nullptr, id));
  return true;
}

bool TacBorderWnd::MouseAboveTheShadow(const TMessage& Message) {
  UpdateRgn();
  const TsSkinManager* m = SkinManager();
  if ((classlib::TApplication::Existing() != nullptr && classlib::Application->Terminated()) || SkinData == nullptr ||
      !HasWindow() || m == nullptr || !m->Active())
    return false;
  const HWND owner = OwnerHandle();
  if (owner == nullptr || IsZoomed(owner)) return false;
  TPoint p = ScreenPoint(Message.LParam);
  if (Message.Msg == WM_NCHITTEST || (Message.Msg >= WM_NCMOUSEMOVE && Message.Msg <= WM_NCMBUTTONDBLCLK)) {
    RECT b{};
    GetWindowRect(AForm->Handle(), &b);
    p = {p.X - b.left, p.Y - b.top};
  }
  const TSize size = WindowSize();
  if (!AboveTheShadow(ShadowSize(), size.cx, size.cy, p, false)) return false;
  SetOwnerHotHT(-1);
  return true;
}

void TacBorderWnd::StretchOnDoubleClick(int HitCode) {
  classlib::TCustomForm* f = sp->Form;
  if (f->BorderStyle() != classlib::bsSizeable) return;
  const TRect work = acWorkRect(f);
  const int db = DiffBorder(this);
  if (HitCode == HTLEFT || HitCode == HTRIGHT) {
    if ((sp->FormState() & kFormStretchedH) != 0) {
      f->SetBounds(sp->NormalBounds.Left, f->Top(), sp->NormalBounds.Right, f->Height());
      sp->SetFormState(kFormStretchedH, false);
    } else {
      sp->NormalBounds.Left = f->Left();
      sp->NormalBounds.Right = f->Width();
      f->SetBounds(work.Left + db, f->Top(), work.Right - work.Left - 2 * db, f->Height());
      sp->SetFormState(kFormStretchedH, true);
    }
  } else if (HitCode == HTTOP || HitCode == HTBOTTOM) {
    if ((sp->FormState() & kFormStretchedV) != 0) {
      f->SetBounds(f->Left(), sp->NormalBounds.Top, f->Width(), sp->NormalBounds.Bottom);
      sp->SetFormState(kFormStretchedV, false);
    } else {
      sp->NormalBounds.Top = f->Top();
      sp->NormalBounds.Bottom = f->Height();
      const int title = DiffTitle(this);
      f->SetBounds(f->Left(), work.Top + title, f->Width(), work.Bottom - work.Top - title - db);
      sp->SetFormState(kFormStretchedV, true);
    }
  }
}

void TacBorderWnd::HideHandOver(TMessage& Message) {
  TsSkinManager* m = SkinManager();
  const unsigned state = FormState();
  const bool minimising = (state & kFormMinimizing) != 0;
  if (Message.WParam == 0 && (Message.LParam == 0 || Message.LParam == 1) && minimising) {
    Message.Result = 0;
    return;
  }
  if ((state & kFormCapturing) != 0) return;
  // Only a hide hands the window over: taking the form's picture as it shows would mark it hiding
  // and leave the border window showing that picture.
  if (Message.WParam == 0 && sp->AllowAnimation() && m->AnimEffects().FormHide().Active() &&
      m->AnimEffects().FormHide().Time() > 0 && m->ShowState != classlib::saMinimize && acGetFormImage != nullptr) {
    sp->SetFormState(kFormCapturing, true);
    auto image = acGetFormImage(sp, true);
    if (image != nullptr) {
      ExBorderShowing = true;
      SetFormBlendValue(AForm->Handle(), image.get(), FormAlpha(sp->Form));
      MakeRgn(0, 0);
      SetWindowPos(AForm->Handle(), nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER |
                       SWP_NOSENDCHANGING | SWP_NOZORDER);
      sp->HideImage = std::move(image);
    } else {
      sp->SetFormState(kFormCapturing, false);
      OldBorderProc(Message);
    }
    return;
  }
  OldBorderProc(Message);
}

void TacBorderWnd::BorderProc(TMessage& Message) {
  const HWND owner = OwnerHandle();
  auto forward = [&](WPARAM W) {
    if (owner != nullptr) Message.Result = SendMessageW(owner, Message.Msg, W, Message.LParam);
  };
  switch (Message.Msg) {
    case WM_ERASEBKGND:
    case WM_NCPAINT: Message.Result = 1; return;
    case WM_SHOWWINDOW:
      // Without the main form on the taskbar its window is the application's, which hides and shows
      // it by itself: the border window goes with it.
      if (sp != nullptr && Layered() && !InAnimationProcess && classlib::Application->MainFormOnTaskBar() &&
          sp->DrawNonClientArea() && SkinManager() != nullptr) {
        HideHandOver(Message);
        return;
      }
      break;
    case WM_SETCURSOR:
      if (Ex_WMSetCursor()) {
        Message.Result = 1;
        return;
      }
      break;
    case WM_MOUSEACTIVATE:
      Message.Result = MA_NOACTIVATE;
      if (owner != nullptr && IsWindowEnabled(owner)) SetForegroundWindow(owner);
      return;
    case WM_WINDOWPOSCHANGING: {
      auto& wp = *reinterpret_cast<WINDOWPOS*>(Message.LParam);
      if (sp != nullptr && (FormState() & kFormBlending) != 0 && sp->ScreenSnap() && owner != nullptr &&
          !IsZoomed(owner) && (wp.flags & SWP_NOMOVE) == 0 && (wp.x != 0 || wp.y != 0)) {
        const TSize size = WindowSize();
        const TPoint p = SnapBorderWindow({wp.x, wp.y}, size.cx, size.cy, acWorkRect(sp->Form), ShadowSize(),
                                          SkinManager()->Records().SkinData.ExShadowOffs, sp->SnapBuffer());
        wp.x = p.X;
        wp.y = p.Y;
      }
      break;
    }
    case WM_WINDOWPOSCHANGED:
      // A glow stands where the button was; the frame has moved on without it.
      KillOwnerAnimations();
      OldBorderProc(Message);
      if (sp != nullptr && owner != nullptr && HasWindow() && sp->Form->FormStyle() == classlib::fsStayOnTop) {
        const bool top = AeroIsEnabled() && IsMainForm(sp->Form) && GetActiveWindow() == owner;
        SetWindowPos(AForm->Handle(), top ? HWND_TOPMOST : owner, 0, 0, 0, 0, kZOrderOnly | SWP_SHOWWINDOW);
      }
      return;
    case WM_NCHITTEST:
      if (MouseAboveTheShadow(Message)) break;
      OldBorderProc(Message);
      // Every mouse message over the frame comes as a non-client one, with the zone computed here.
      Message.Result = HTOBJECT;
      return;
    case WM_NCMOUSEMOVE: {
      const int ht = Ex_WMNCHitTest(Message.LParam);
      Message.Result = ht;
      const bool button =
          ht == HTMINBUTTON || ht == HTMAXBUTTON || ht == HTCLOSE || ht == HTHELP || (ht >= 1000 && ht <= 1100);
      SetOwnerHotHT(button ? ht : 0);
      if (button) {
        // The title buttons take no capture: a press dragged off the frame ends at the leave, and
        // the owner's frame is not where the mouse is, so this window asks to be told.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_NONCLIENT, AForm->Handle(), 0};
        TrackMouseEvent(&track);
      }
      return;
    }
    case WM_NCMOUSELEAVE: EndOwnerPress(); return;
    case WM_NCLBUTTONDOWN: {
      if (MouseAboveTheShadow(Message)) return;
      ExBorderShowing = false;
      const int ht = Ex_WMNCHitTest(Message.LParam);
      if (ht == HTCAPTION && sp != nullptr && BlendsOnMoving()) {
        StartBlendOnMoving(sp);
        return;
      }
      // The form acts on the zone the border window found (a move, a size, a title button); a
      // dialog decides on its blending itself, after its maximised title has taken the focus.
      forward(ht < 0 ? HTNOWHERE : static_cast<WPARAM>(ht));
      return;
    }
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN: {
      if (MouseAboveTheShadow(Message)) return;
      const int ht = Ex_WMNCHitTest(Message.LParam);
      forward(ht < 0 ? HTNOWHERE : static_cast<WPARAM>(ht));
      return;
    }
    case WM_NCRBUTTONUP: {
      if (MouseAboveTheShadow(Message)) return;
      // The form asks this window for the zone (its own test knows nothing of the frame out here);
      // a dialog's handler acts on the zone it is given.
      if (sp != nullptr) {
        forward(kAskBorderWindow);
        return;
      }
      const int ht = Ex_WMNCHitTest(Message.LParam);
      forward(ht < 0 ? HTNOWHERE : static_cast<WPARAM>(ht));
      return;
    }
    case WM_NCLBUTTONDBLCLK: {
      if (sp != nullptr && sp->OutlineDragOf()) {
        const TPoint p = ScreenPoint(Message.LParam);
        sp->StopMove(p.X, p.Y);
        ReleaseCapture();
      }
      OutlineDrag.DoStartMove = false;
      const int ht = Ex_WMNCHitTest(Message.LParam);
      if (owner == nullptr) return;
      if (ht == HTSYSMENU && sp != nullptr) {
        // A double click on the icon closes the form, whether pop-up menus are skinned or not.
        SendMessageW(owner, WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (ht == HTCAPTION || ht == HTSYSMENU) {
        // The form's own double-click answers the title (maximise or restore); a dialog's the icon.
        forward(static_cast<WPARAM>(ht));
      } else if (sp != nullptr && ht >= HTLEFT && ht <= HTBOTTOM && ht != HTTOPLEFT && ht != HTTOPRIGHT) {
        StretchOnDoubleClick(ht);
      }
      return;
    }
    default:
      if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MBUTTONDBLCLK) {
        if (!MouseAboveTheShadow(Message)) return;
        // A one-pixel hole under the mouse lets the next message at that point reach the window below;
        // the whole region comes back at the next mouse test.
        acInMouseMsg = true;
        const classlib::TScopeExit done([this] { acInMouseMsg = false; });
        const TPoint p = ScreenPoint(Message.LParam);
        RegionHandle r(BuildRgn(0, 0));
        if (r.h == nullptr) {
          const TSize size = WindowSize();
          r.h = CreateRectRgn(0, 0, size.cx, size.cy);
        }
        RegionHandle dot(CreateRectRgn(p.X, p.Y, p.X + 1, p.Y + 1));
        CombineRgn(r.h, r.h, dot.h, RGN_XOR);
        // A modal form keeps its whole frame: the hole is not applied and goes with the region.
        if (!OwnerIsModal()) SetRegion(r.Release());
        ResetRgn = true;
        return;
      }
      break;
  }
  OldBorderProc(Message);
}

TacAlphaKeeper::TacAlphaKeeper(classlib::TBitmap* Bmp, int Top, int Bottom, bool Keep) {
  if (!Keep || Bmp == nullptr || Bmp->Empty()) return;
  const TImage32View v = Bmp->Image32View();
  bmp_ = Bmp;
  top_ = std::max(Top, 0);
  bottom_ = std::min(Bottom, v.Height);
  for (int y = top_; y < bottom_; ++y)
    for (int x = 0; x < v.Width; ++x) alpha_.push_back(v.At(x, y).A);
}

TacAlphaKeeper::~TacAlphaKeeper() {
  if (bmp_ == nullptr) return;
  GdiFlush();
  const TImage32View v = bmp_->Image32View();
  std::size_t i = 0;
  for (int y = top_; y < bottom_; ++y)
    for (int x = 0; x < v.Width; ++x) v.At(x, y).A = alpha_[i++];
}

void PaintExBorderShadow(TacBorderForm* Border, TsSkinManager* Manager, bool Active, int BorderIndex,
                         int TitleBorderIndex, classlib::TBitmap* Cache, int Reach) {
  TacBorderForm* border = Border;
  TsSkinManager* m = Manager;
  if (border == nullptr || m == nullptr || Cache == nullptr) return;
  TacSkinRecords& records = m->Records();
  TBitmap32& shadow = Active ? records.ShdaTemplate : records.ShdiTemplate;
  border->ShadowTemplate = &shadow;
  if (shadow.Empty()) return;
  const TImage32View dst = Cache->Image32View();
  const TImage32View src = shadow.View();
  const int w = dst.Width, h = dst.Height, tw = src.Width, th = src.Height;
  const TRect s = records.FormShadowSize;
  // The corners reach into the frame only where it is drawn; the sides stay in the margins.
  PaintControlByTemplate(dst, src, TRect{0, 0, w, h}, TRect{0, 0, tw, th},
                         TRect{s.Left + Reach, s.Top + Reach, s.Right + Reach, s.Bottom + Reach}, s, TRect{1, 1, 1, 1},
                         true, false);
  const int index = BorderIndex;
  if (!m->IsValidImgIndex(index)) return;
  const TsMaskData& md = records.ma[static_cast<std::size_t>(index)];
  // The title's own image, when it has one, shapes the top corners whole.
  const bool titleImage = m->IsValidImgIndex(TitleBorderIndex);
  const TsMaskData& tmd = titleImage ? records.ma[static_cast<std::size_t>(TitleBorderIndex)] : md;
  const int top = titleImage ? tmd.WT : std::min<int>(md.WT, 8);
  const int topL = titleImage ? tmd.WL : std::min<int>(md.WL, 8), topR = titleImage ? tmd.WR : std::min<int>(md.WR, 8);
  struct Corner {
    TRect r;
    int code;
  };
  const Corner corners[] = {
      {{s.Left, s.Top, s.Left + topL, s.Top + top}, 13},
      {{w - s.Right - topR, s.Top, w - s.Right, s.Top + top}, 14},
      {{s.Left, h - s.Bottom - md.WB, s.Left + md.WL, h - s.Bottom}, 16},
      {{w - s.Right - md.WR, h - s.Bottom - md.WB, w - s.Right, h - s.Bottom}, 17},
  };
  for (const Corner& c : corners) {
    // The template's point for the corner's top-left: right and bottom corners come from the
    // template's right and bottom ends.
    TPoint p{c.r.Left, c.r.Top};
    if (c.code == 14 || c.code == 17) p.X = c.r.Left - (w - tw);
    if (c.code == 16 || c.code == 17) p.Y = c.r.Top - (h - th);
    p.X = std::max(p.X, 0);
    p.Y = std::max(p.Y, 0);
    if (titleImage && (c.code == 13 || c.code == 14))
      FillOuterTransPixels32(dst, src, c.r, p, tmd, c.code);
    else
      FillTransPixels32(dst, src, c.r, p, index, &records, c.code);
  }
}

bool ExBorderMode(const TacBorderForm* Border, const TsSkinManager* Manager) {
  return Border != nullptr && Manager != nullptr && Manager->Records().SkinData.ExDrawMode == 1;
}

void PaintExBorderFrame(TacBorderForm* Border, TsSkinManager* Manager, bool Active, const TRect& Corners,
                        const TRect& Edges, classlib::TBitmap* Cache) {
  if (Border == nullptr || Manager == nullptr || Cache == nullptr) return;
  TacSkinRecords& records = Manager->Records();
  TBitmap32& cell = Active ? records.ShdaTemplate : records.ShdiTemplate;
  Border->ShadowTemplate = &cell;
  const int image = records.ConstData.ExBorder;
  if (cell.Empty() || !Manager->IsValidImgIndex(image)) return;
  const int side = (records.ma[static_cast<std::size_t>(image)].DrawMode & 1) != 0 ? 1 : 0;
  const TImage32View src = cell.View();
  GdiFlush();
  PaintControlByTemplate(Cache->Image32View(), src, TRect{0, 0, Cache->Width(), Cache->Height()},
                         TRect{0, 0, src.Width, src.Height}, Corners, Edges, TRect{side, side, side, side}, false,
                         false);
}

std::unique_ptr<TacBorderForm> MakeProviderBorderForm(TsSkinProvider* Provider) {
  return std::make_unique<TacBorderWnd>(Provider);
}

std::unique_ptr<TacBorderForm> MakeDialogBorderForm(TacDialogWnd* Dialog) {
  return std::make_unique<TacBorderWnd>(Dialog);
}

}  // namespace skin
