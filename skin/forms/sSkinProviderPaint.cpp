// The provider's rendering of the form's frame into the cache bitmap of its skin state: frame and
// border image, title band, icon, caption text, menu line, title buttons; and the copies of the
// cache to the window.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "classlib/GdiObject.h"
#include "classlib/ScopeExit.h"
#include "skin/core/acGlow.h"
#include "skin/core/acntRects.h"
#include "skin/core/acntSystemWin32.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sSkinTextWin32.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acBorderGeometry.h"
#include "skin/forms/acBorderWnd.h"
#include "skin/forms/acDwmWin32.h"
#include "skin/forms/acFramePaint.h"
#include "skin/forms/acSBAnimation.h"
#include "skin/forms/sMDIForm.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sSystemMenu.h"
#include "skin/graphics/sBlend32.h"

namespace skin {

using classlib::TBitmap;

namespace {

void Fill(TBitmap* Bmp, const TRect& R, TColor Color) {
  const TImage32View v = Bmp->Image32View();
  const TRect c = v.Clip(R);
  const std::uint32_t rgb = static_cast<std::uint32_t>(classlib::ColorToRGB(Color));
  const std::uint32_t pixel = 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
  for (int y = c.Top; y < c.Bottom; ++y)
    for (int x = c.Left; x < c.Right; ++x) v.At(x, y).U = pixel;
}

// A maximised MDI child's icon: its own (a form without one answers with the program's), else the
// program file's, else the system's.
HICON ChildMenuIcon(HWND Child) {
  auto icon = reinterpret_cast<HICON>(SendMessageW(Child, WM_GETICON, ICON_SMALL2, 0));
  if (icon == nullptr) icon = AppIcon();
  if (icon == nullptr) icon = LoadIconW(nullptr, IDI_APPLICATION);
  return icon;
}

}  // namespace

void acSetTitleFont(classlib::TFont* Font, classlib::TFontCharset Charset) {
  HFONT title = acGetTitleFont();
  if (title == nullptr) return;
  LOGFONTW lf{};
  GetObjectW(title, sizeof lf, &lf);
  DeleteObject(title);
  Font->SetName(lf.lfFaceName);
  Font->SetHeight(GetCaptionFontSize() != 0 ? GetCaptionFontSize() : lf.lfHeight);
  Font->SetStyle(lf.lfWeight >= FW_BOLD ? classlib::TFontStyles{classlib::fsBold} : classlib::TFontStyles{});
  Font->SetCharset(Charset);
}

bool TsSkinProvider::PaintsThroughCache() const { return (FCommonData->CtrlSkinState & kNoOwnCache) == 0; }

void TsSkinProvider::PaintAll() {
  if (Form == nullptr || !Form->HandleAllocated() || (FFormState & (kFormBlending | kFormCapturing)) != 0) return;
  TsSkinManager* m = SkinManager();
  if (m == nullptr || !m->IsValidSkinIndex(FCommonData->SkinIndex)) return;
  const classlib::TScopeExit notUpdating([this] { FCommonData->SetUpdating(false); });
  const HWND h = Form->Handle();
  const bool iconic = IsIconic(h) && !(classlib::TApplication::Existing() && classlib::Application->MainForm() == Form);
  const TRect shadow = ShadowSize();
  const int bh = SysBorderHeight(h, BorderForm.get(), false);
  const int c = CaptionHeight(true);
  const int s = bh + c + shadow.Top;
  int height = iconic ? bh + c + 2 : Form->Height();
  if (BorderForm != nullptr)
    height = DiffBorder(BorderForm.get()) + height + DiffTitle(BorderForm.get()) + shadow.Top + shadow.Bottom +
             (MenuHeight() != 0 ? 1 : 0);
  const int width = CaptionWidth();
  const auto& gd = m->Records().gd;
  const int state = LimitState(FormActive ? 1 : 0, gd[FCommonData->SkinIndex].States);
  if (FCommonData->CacheBmp()->Width() == 0) {
    InitCacheBmp(FCommonData.get());
    FCommonData->CacheBmp()->SetSize(width, height);
    // The controls that take their look from the form's picture learn that there is one now.
    UpdateSkinState(FCommonData.get(), false);
    if (!Loading()) {
      classlib::TMessage skinState{SM_ALPHACMD, AlphaCmd(ACMD_SKINSTATE), 1, 0};
      AlphaBroadCast(Form, skinState);
    }
  }
  if (!FCommonData->BGChanged) return;
  // The frame of an MDI parent with a maximised child waits for the child's menu to settle: until
  // the child's next paint, which is asked for here so that the wait always ends.
  if (Form->FormStyle() == classlib::fsMDIForm && MenuChanged && ChildWait != cwReleased)
    if (classlib::TCustomForm* child = Form->ActiveMDIChild();
        child != nullptr && child->HandleAllocated() && IsZoomed(child->Handle()) && child->Showing())
      if (const TsSkinProvider* childProvider = GetSkinProvider(child);
          childProvider != nullptr && childProvider->Skinned()) {
        ChildWait = cwWaiting;
        RedrawWindow(child->Handle(), nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
        return;
      }
  ChildWait = cwNone;
  TBitmap* cache = FCommonData->CacheBmp();
  RgnChanged = true;
  cache->SetSize(width, height);
  const TRect frame{shadow.Left, shadow.Top, width - shadow.Right, height - shadow.Bottom};
  // The skin's extended border image draws frame and title band itself.
  const bool exMode = ExBorderMode(BorderForm.get(), m);
  if (!PaintsThroughCache()) {
    if (BorderForm != nullptr) {
      Fill(cache, frame, FormColor());
      if (!exMode) PaintBorderFast(cache->Canvas()->Handle(), frame, BorderWidth(true), FCommonData.get(), state);
    } else {
      Fill(cache, TRect{0, 0, width, c + BorderWidth(true) + GetLinesCount() * MenuHeight() + 1}, FormColor());
      PaintBorderFast(cache->Canvas()->Handle(), frame, BorderWidth(true), FCommonData.get(), state);
    }
  } else {
    // A form placed on another control shows that control's background through its own.
    TCacheInfo parentCI = EmptyCI;
    if (Form->Parent() != nullptr) {
      TacBGInfo bg;
      GetBGInfo(bg, Form->Parent(), false);
      parentCI = BGInfoToCI(bg);
    }
    const TPoint at{Form->Left(), Form->Top()};
    if (HaveBorder(this) || (Form->Parent() != nullptr && !exMode))
      PaintItem(FCommonData.get(), parentCI, true, state, frame, at, cache, true);
    else
      PaintItemBG(FCommonData.get(), parentCI, state, frame, at, cache);
  }
  if (!exMode) PaintTitle(frame, s, state);
  if (MenuLineAllowed() && MenuPresent() && MenuHeight() > 0 && FDrawNonClientArea && m->SkinnedPopups)
    PaintMenuLine(s);
  const auto captionText = [&] {
    // In the border window's picture the caption's text would be holes.
    const TacAlphaKeeper keep(cache, shadow.Top, s, BorderForm != nullptr);
    PaintCaptionText(s);
  };
  if (!exMode) captionText();
  if (exMode) {
    // The image's corners never reach past half the window's height below the title.
    TRect corners{};
    if (const int ex = m->Records().ConstData.ExBorder; m->IsValidImgIndex(ex)) {
      const TsMaskData& e = m->Records().ma[static_cast<std::size_t>(ex)];
      corners = {e.WL, std::min<int>(e.WT, (height - c) / 2 + c), e.WR, std::min<int>(e.WB, (height - c) / 2)};
    }
    const int bw = BorderWidth(true);
    const TRect edges{bw + shadow.Left, shadow.Top + BorderForm->CaptionHeight(true), bw + shadow.Right,
                      bw + shadow.Bottom};
    PaintExBorderFrame(BorderForm.get(), m, FormActive, corners, edges, cache);
    PaintTitle(frame, s, state);
    captionText();
    if (x64woAero && m->Records().SkinData.Version < 7.51) {
      GdiFlush();
      CorrectOldExBorderAlpha(cache->Image32View());
    }
  } else if (BorderForm != nullptr) {
    PaintExBorderShadow(BorderForm.get(), m, FormActive, FCommonData->BorderIndex,
                        m->GetMaskIndex(TitleSkinIndex(), TitleSkinSection(), "BORDERSMASK"), cache,
                        std::min(GetSystemMetrics(SM_CXFRAME), 6));
  }
  if (IsGripVisible(this) && PaintsThroughCache()) {
    FCommonData->BGChanged = false;
    PaintGrip(cache->Canvas()->Handle());
  }
  PaintMDIArea();
  if (c != 0 && FDrawNonClientArea) {
    SaveBGForBtns(true);
    PaintBorderIcons();
  }
  MenuChanged = false;
  FCommonData->BGChanged = false;
  if (Form->OnPaint && PaintsThroughCache()) {
    // User painting lands in the cache, at the client area's place.
    const HDC dc = cache->Canvas()->Handle();
    POINT oldOrigin{};
    SetWindowOrgEx(dc, -OffsetX(), -OffsetY(), &oldOrigin);
    const classlib::TScopeExit back([&] { SetWindowOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr); });
    RunOnPaint(dc);
  }
  FirstInitialized = true;
  ReleaseWaitingMDIParent();
}

void TsSkinProvider::ReleaseWaitingMDIParent() {
  TsSkinProvider* parent = MDISkinProvider;
  if (parent == nullptr || parent == this || parent->ChildWait != cwWaiting || Form == nullptr ||
      Form->FormStyle() != classlib::fsMDIChild || parent->Form == nullptr || !parent->Form->HandleAllocated() ||
      parent->Form->ActiveMDIChild() != Form)
    return;
  parent->ChildWait = cwReleased;
  SendMessageW(parent->Form->Handle(), WM_NCPAINT, 0, 0);
}

void TsSkinProvider::RunOnPaint(HDC DC) {
  if (!Form->OnPaint || DC == nullptr) return;
  // The form's canvas draws into DC for the handler and gets its own handle back on every path.
  classlib::TCanvas* canvas = Form->Canvas();
  const HDC own = canvas->HandleAllocated() ? canvas->Handle() : nullptr;
  canvas->Lock();
  canvas->SetHandle(DC);
  const classlib::TScopeExit giveBack([&] {
    canvas->SetHandle(own);
    canvas->Unlock();
  });
  Form->OnPaint(Form);
}

void TsSkinProvider::PaintMDIArea() {
  if (MDIForm == nullptr || Form->FormStyle() != classlib::fsMDIForm || Form->ClientHandle() == nullptr) return;
  TsSkinManager* m = SkinManager();
  const int area = m->GetSkinIndex("MDIAREA");
  if (!m->IsValidSkinIndex(area)) return;
  // The client's place in the picture, where its handler takes the wall, its frame and the ground
  // of its scroll bars from.
  RECT client{};
  GetWindowRect(Form->ClientHandle(), &client);
  const TPoint origin = MDIForm->ImageOrigin();
  const TRect r{client.left - origin.X, client.top - origin.Y, client.right - origin.X, client.bottom - origin.Y};
  TBitmap* cache = FCommonData->CacheBmp();
  skin::PaintItem(area, "MDIAREA", MakeCacheInfo(cache), true, 0, r, TPoint{r.Left, r.Top}, cache->Canvas()->Handle(),
                  m);
}

void TsSkinProvider::PaintTitle(const TRect& Frame, int TitleBottom, int State) {
  const int c = CaptionHeight(true);
  if (c == 0 || !FDrawNonClientArea) return;
  TsSkinManager* m = SkinManager();
  TBitmap* cache = FCommonData->CacheBmp();
  const int title = TitleSkinIndex();
  if (m->IsValidSkinIndex(title) && !ExBorderMode(BorderForm.get(), m)) {
    const int titleState = LimitState(FormActive ? 1 : 0, m->Records().gd[title].States);
    const bool iconic = IsIconic(Form->Handle()) != FALSE;
    const TRect r = iconic ? Frame : TRect{Frame.Left, Frame.Top, Frame.Right, TitleBottom};
    skin::PaintItem(title, TitleSkinSection(), MakeCacheInfo(cache), true, titleState, r, TPoint{}, cache, m);
  }
  {
    // In the border window's picture the icon would be a hole.
    const TacAlphaKeeper keep(cache, Frame.Top, TitleBottom, BorderForm != nullptr);
    DrawAppIcon();
  }
  if (SysButtonsCount() > 0) {
    const int bar = m->GetMaskIndex(FCommonData->SkinIndex, FCommonData->SkinSection(), "TITLEBAR");
    if (m->IsValidImgIndex(bar)) {
      const int bh = SysBorderHeight(Form->Handle(), BorderForm.get(), false);
      DrawSkinRect(cache, TRect{CaptionWidth() - BarWidth(bar), 0, cache->Width(), c + bh}, true, MakeCacheInfo(cache),
                   m->Records().ma[bar], State, true);
    }
  }
}

TRect TsSkinProvider::CaptionTextRect(int TitleBottom) const {
  const HWND h = Form->Handle();
  const TRect shadow = ShadowSize();
  TRect t;
  t.Left = SysBorderWidth(h, BorderForm.get(), true) + (IconVisible() ? IconWidth() : 0) +
           SkinManager()->Records().SkinData.BILeftMargin + shadow.Left + (FCaptionSkinIndex >= 0 ? 2 : 0) + 4;
  t.Right = FCommonData->CacheBmp()->Width() - TitleBtnsWidth() - shadow.Right - 12;
  t.Bottom = TitleBottom;
  t.Top = IsZoomed(h) ? (BorderForm != nullptr ? shadow.Top + 1 : 3) : shadow.Top + 2;
  if (BorderForm != nullptr) {
    // The skin centres the text in its own title band, which a maximised form may have lower.
    const TsSkinData& sd = SkinManager()->Records().SkinData;
    int dy = sd.ExCenterOffs;
    if (IsZoomed(h) && sd.ExMaxHeight != 0 && sd.ExMaxHeight != sd.ExTitleHeight)
      dy += (sd.ExTitleHeight - sd.ExMaxHeight) / 2;
    t.Top += dy;
    t.Bottom += dy;
  }
  return t;
}

void TsSkinProvider::PaintCaptionText(int TitleBottom) {
  if (CaptionHeight(true) == 0 || !FDrawNonClientArea) return;
  TsSkinManager* m = SkinManager();
  TBitmap* cache = FCommonData->CacheBmp();
  TRect t = CaptionTextRect(TitleBottom);
  if (t.Right <= t.Left || t.Bottom <= t.Top) return;
  classlib::TCanvas* canvas = cache->Canvas();
  TSize added{};
  if (!FAddedTitle->Text().empty()) {
    canvas->SetFont(FAddedTitle->Font());
    added = canvas->TextExtent(FAddedTitle->Text());
  }
  TSize main = added;
  const std::wstring caption = Form->Caption();
  if (FAddedTitle->ShowMainCaption()) {
    acSetTitleFont(canvas->Font(),
                   ac_UseSysCharSet ? static_cast<classlib::TFontCharset>(DEFAULT_CHARSET) : Form->Font()->Charset());
    main = canvas->TextExtent(caption);
  } else {
    added.cx = 0;
  }
  t.Top += (t.Bottom - t.Top - main.cy) / 2;
  t.Bottom = t.Top + main.cy;
  // The form's own reading order: its window need not carry WS_EX_RTLREADING.
  const bool rtl = Form->UseRightToLeftReading();
  t = AlignCaptionRect(t, main.cx, added.cx, FCaptionAlignment, rtl);
  const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | (rtl ? DT_RTLREADING : 0u);
  int section = TitleSkinIndex();
  const bool hot = FormActive;
  if (FAddedTitle->ShowMainCaption()) {
    TRect measured = t;
    DrawTextW(canvas->Handle(), caption.c_str(), -1, reinterpret_cast<RECT*>(&measured), flags | DT_CALCRECT);
    // A caption longer than its room shows cut there with an ellipsis, and is measured so; should a
    // measure still reach past the room, the backing and the added title stop with the room rather
    // than run on under the title buttons.
    measured.Right = std::min(measured.Right, t.Right);
    if (FCaptionSkinIndex >= 0) {
      PaintCaptionBacking(FCaptionSkinIndex, measured, FormActive, cache, m);
      section = FCaptionSkinIndex;
      // The backing reaches four pixels past the text on each side; what follows starts after it.
      measured.Right += 4;
    }
    // Old skins on 64-bit systems without composition draw no glow.
    if (section >= 0 && !(x64woAero && m->Records().SkinData.Version <= 7.5))
      DrawTitleGlow(cache, caption, t, flags, m->Records().gd[section], FormActive, FGlow1, FGlow2);
    canvas->Brush()->SetStyle(classlib::bsClear);
    acWriteTextEx(canvas, caption, Form->Enabled(), t, flags, section, hot, m);
    t.Left = measured.Right;
  }
  if (!FAddedTitle->Text().empty()) {
    t.Left += 4;
    t.Right = t.Left + added.cx + 4;
    if (added.cx > 4) {
      canvas->SetFont(FAddedTitle->Font());
      const auto& gd = m->Records().gd[TitleSkinIndex() >= 0 ? TitleSkinIndex() : FCommonData->SkinIndex];
      const TColor sectionColor = FormActive ? gd.HotFontColor.Color : gd.FontColor.Color;
      TColor color = FAddedTitle->Font()->Color();
      if (color == classlib::clNone || color == classlib::clWindowText)
        color = sectionColor;
      else if (!FormActive)
        color = MixColors(classlib::ColorToRGB(color), sectionColor, 0.5);
      canvas->Font()->SetColor(color);
      canvas->Brush()->SetStyle(classlib::bsClear);
      DrawTextW(canvas->Handle(), FAddedTitle->Text().c_str(), -1, reinterpret_cast<RECT*>(&t), flags);
    }
  }
}

void TsSkinProvider::PaintMenuLine(int TitleBottom) {
  TsSkinManager* m = SkinManager();
  TBitmap* cache = FCommonData->CacheBmp();
  const TRect shadow = ShadowSize();
  const int lines = GetLinesCount();
  // The section's images are found by its name, so a name that finds no section falls back with it.
  std::string name = FMenuLineSkin;
  int section = name.empty() ? -1 : m->GetSkinIndex(name);
  if (section < 0) {
    name = "MENULINE";
    section = m->GetSkinIndex(name);
  }
  const int lineHeight = lines * MenuHeight() + 1;
  if (section >= 0)
    skin::PaintItem(section, name, MakeCacheInfo(cache), true, 0,
                    TRect{shadow.Left, TitleBottom, cache->Width() - shadow.Right, TitleBottom + lineHeight}, TPoint{},
                    cache, m);
  MenuLineBmp->SetSize(std::max(cache->Width() - shadow.Left - shadow.Right, 0), lineHeight);
  // The form's own inner border lies between the menu line and the client area.
  const int inner = Form->BorderWidth();
  CopyBlock(MenuLineBmp.get(), {0, 0}, cache, {OffsetX() - inner, OffsetY() - lineHeight - inner},
            {MenuLineBmp->Width(), lineHeight});
  if (MDISkinProvider == this && ChildIconPresent()) {
    // The maximised child's system menu heads the bar; the line shows it as the child's icon. The
    // items take their background from the line as kept above, without the icon.
    const int size = MenuHeight() - 2;
    const int x = SysBorderWidth(Form->Handle(), BorderForm.get(), true) + shadow.Left + 1;
    const TacAlphaKeeper keep(cache, TitleBottom, TitleBottom + lineHeight, BorderForm != nullptr);
    DrawIconEx(cache->Canvas()->Handle(), x, TitleBottom + 1, ChildMenuIcon(Form->ActiveMDIChild()->Handle()), size,
               size, 0, nullptr, DI_NORMAL);
  }
  PaintMenuLineItems();
}

void TsSkinProvider::PaintMenuLineItems() {
  classlib::TMainMenu* menu = Form->Menu();
  const HWND h = Form->Handle();
  TsSkinManager* m = SkinManager();
  TsSkinableMenus* menus = m->IsDefault() ? SkinableMenusOf(m) : nullptr;
  if (menu == nullptr || GetMenu(h) == nullptr || menus == nullptr) return;
  if (AeroIsEnabled()) menus->InitMenuLine(menu, FDrawNonClientArea);
  for (classlib::TMenuItem* item : menu->BarItems())
    if (item->GetParentMenu() == menu && !item->OnAdvancedDrawItem) {
      menus->InitMenuLine(menu, true);
      if (!FMenuOwnerDraw) UpdateMenu();
      break;
    }
  // The native bar places the items, wrapping them onto further lines; its rectangles are on the
  // screen. The active MDI child's items stand on it where the class library merged them by group:
  // the child's own menu has no bar to be measured on.
  const HMENU bar = GetMenu(h);
  RECT wr{};
  GetWindowRect(h, &wr);
  const TPoint offset = MenuLineWindowOffset();
  const int dx = offset.X - wr.left, dy = offset.Y - wr.top;
  classlib::TCanvas* canvas = FCommonData->CacheBmp()->Canvas();
  // The bar's first position may hold the maximised child's system menu, which is no item of ours.
  UINT position = MDISkinProvider == this && ChildIconPresent() ? 1 : 0;
  for (classlib::TMenuItem* item : menu->BarItems()) {
    const UINT at = position++;
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    RECT r{};
    if (!item->OnAdvancedDrawItem || !GetMenuItemInfoW(bar, at, TRUE, &info) ||
        info.dwItemData != reinterpret_cast<ULONG_PTR>(item) || !GetMenuItemRect(h, bar, at, &r))
      continue;
    // A merged child's item is drawn in the plain state; the form's own without accelerators.
    const UINT state = item->GetParentMenu() == menu ? ODS_NOACCEL : 0u;
    item->OnAdvancedDrawItem(item, canvas, TRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}, state);
  }
}

// ---- title buttons ----

void TsSkinProvider::SaveBGForBtns(bool FullHeight) {
  TBitmap* cache = FCommonData->CacheBmp();
  const HWND h = Form->Handle();
  const TRect shadow = ShadowSize();
  const int w = SysBorderWidth(h, BorderForm.get(), true) + TitleBtnsWidth() + shadow.Right + 10;
  const int hgt = SysBorderHeight(h, BorderForm.get(), true) + CaptionHeight(true) +
                  SysBorderWidth(h, BorderForm.get(), false) + MenuHeight() + shadow.Top;
  TempBmp->SetPixelFormat(classlib::pf32bit);
  TempBmp->SetSize(w, hgt);
  const int rows = FullHeight ? hgt : SysBorderHeight(h, BorderForm.get(), true) + CaptionHeight(true);
  CopyBlock(TempBmp.get(), {0, 0}, cache, {CaptionWidth() - w - 1, 0}, {w, rows});
}

void TsSkinProvider::RestoreBtnsBG() {
  if (TempBmp == nullptr || TempBmp->Width() == 0) return;
  CopyBlock(FCommonData->CacheBmp(), {CaptionWidth() - TempBmp->Width() - 1, 0}, TempBmp.get(), {0, 0},
            {TempBmp->Width(), TempBmp->Height()});
}

void TsSkinProvider::PlaceTitleButton(TsCaptionButton& Button, int Image, const TsTitleButton* User, bool Enabled,
                                      int& X) {
  TsSkinManager* m = SkinManager();
  const HWND h = Form->Handle();
  const TRect shadow = ShadowSize();
  const TsSkinData& sd = m->Records().SkinData;
  const int width = User != nullptr ? UserButtonWidth(*User) : SysButtonWidth(Button);
  Button.Rect.Right = X;
  Button.Rect.Left = X - width;
  const bool zoomed = IsZoomed(h) != FALSE;
  const bool border = BorderForm != nullptr;
  int top;
  if (Button.HaveAlignment && sd.BIVAlign == 1) {
    if (!border) {
      top = zoomed ? 3 : 0;
    } else if (zoomed) {
      // A maximised form's title lies where the border window puts the form's top.
      const int q = FSysExHeight ? shadow.Top + DiffTitle(BorderForm.get()) + 4 : BorderOffsetY();
      top = SysBorderWidth(h, nullptr, false) + MaximizedTitleShift() + q - (AeroIsEnabled() ? 0 : 1);
    } else {
      top = shadow.Top + sd.BITopMargin;
    }
  } else {
    top = (SysBorderHeight(h, BorderForm.get(), true) + CaptionHeight(true) - ButtonHeight()) / 2 + shadow.Top;
    if (border) top += sd.ExCenterOffs;
    if (border && zoomed) {
      // The skin's maximised title may be lower than its normal one; the buttons stay centred in it.
      top -= 2;
      if (sd.ExMaxHeight != 0 && sd.ExMaxHeight != sd.ExTitleHeight)
        top += (sd.ExTitleHeight - sd.ExMaxHeight - sd.ExCenterOffs) / 2 - 2;
      top += SysBorderWidth(h, nullptr, false) / 2;
    }
    if (BigButtons(this) && ButtonHeight() < 16) top += 2;
  }
  Button.Rect.Top = top;
  Button.Rect.Bottom = top + ButtonHeight();
  if (m->IsValidImgIndex(Image)) {
    // A glow that runs or shows stands for the hot or pressed look over the frame and fades it out
    // by itself; the frame keeps the normal look, or the look would stay once the glow is gone.
    const bool glowing = Button.Timer != nullptr && (Button.Timer->Enabled() || Button.Timer->AForm);
    const int state = glowing ? 0 : Button.State;
    // Faded while normal on an inactive form or for a disabled command.
    const int mode = state == 0 && (!FormActive || !Enabled) ? 2 : 1;
    DrawSkinGlyph(FCommonData->CacheBmp(), TPoint{Button.Rect.Left, Button.Rect.Top}, state, mode,
                  m->Records().ma[Image], MakeCacheInfo(FCommonData->CacheBmp()));
  }
}

TsSkinProvider::TitleButtonLook TsSkinProvider::SysButtonLook(int HT) const {
  TsSkinManager* m = SkinManager();
  const HWND h = Form->Handle();
  const TacSysMenuRules r = SysMenuRules();
  const int gi = m->GetSkinIndex("GLOBALINFO");
  const auto restoreImage = [&] {
    int i = m->GetMaskIndex(gi, "GLOBALINFO", "BICONNORM");
    if (i < 0) i = m->GetMaskIndex(FCommonData->SkinIndex, FCommonData->SkinSection(), "BICONNORM");
    return i;
  };
  switch (HT) {
    case HTCLOSE: return {ButtonClose.ImageIndex, r.VisibleClose};
    case HTMAXBUTTON: {
      if (IsZoomed(h)) return {restoreImage(), r.EnabledRestore};
      // Small title buttons keep a small maximise image beside their small close and minimise: a
      // big one would stand out of the row and out of the title band.
      int i = m->GetMaskIndex(gi, "GLOBALINFO", BigButtons(this) ? "BICONMAX" : "SICONMAX");
      if (i < 0) i = m->GetMaskIndex(gi, "GLOBALINFO", "BICONMAX");
      if (i < 0 && IsIconic(h)) i = m->GetMaskIndex(FCommonData->SkinIndex, FCommonData->SkinSection(), "BICONMAX");
      return {i, r.EnabledMax};
    }
    case HTMINBUTTON: {
      const bool restore = IsIconic(h) && Form->WindowState() == classlib::wsMinimized &&
                           !(classlib::TApplication::Existing() && classlib::Application->MainForm() == Form);
      return restore ? TitleButtonLook{restoreImage(), r.EnabledRestore}
                     : TitleButtonLook{ButtonMin.ImageIndex, r.EnabledMin};
    }
    case HTHELP: return {ButtonHelp.ImageIndex, true};
    case 101: return {MDIClose.ImageIndex, true};
    case 102: {
      classlib::TCustomForm* child = Form->ActiveMDIChild();
      if (child == nullptr || !child->HandleAllocated() || !IsZoomed(child->Handle()))
        return {MDIMax.ImageIndex, ActiveChildRules().EnabledRestore};
      int i = m->GetMaskIndex(gi, "GLOBALINFO", "SICONNORM");
      if (i < 0) i = m->GetMaskIndex(gi, "GLOBALINFO", "BICONNORM");
      return {i, ActiveChildRules().EnabledRestore};
    }
    case 103: return {MDIMin.ImageIndex, ActiveChildRules().EnabledMin};
    default: return {};
  }
}

void TsSkinProvider::PaintBorderIcons() {
  if (!HaveBorder(this)) return;
  TsSkinManager* m = SkinManager();
  const HWND h = Form->Handle();
  const TRect shadow = ShadowSize();
  const TsSkinData& sd = m->Records().SkinData;
  int x = CaptionWidth() - sd.BIRightMargin - shadow.Right - SysBorderWidth(h, BorderForm.get(), true);
  RestoreBtnsBG();
  const int spacing = BigButtons(this) ? sd.BISpacing : 0;
  if (SystemMenu != nullptr && HaveSysMenu) {
    const TacSysMenuRules r = SysMenuRules();
    const auto place = [&](TsCaptionButton& Button, int HT) {
      const TitleButtonLook look = SysButtonLook(HT);
      if (!m->IsValidImgIndex(look.Image)) return;
      PlaceTitleButton(Button, look.Image, nullptr, look.Enabled, x);
      x = Button.Rect.Left - spacing;
    };
    place(ButtonClose, HTCLOSE);
    if (r.VisibleMax) {
      ButtonMax.ImageIndex = SysButtonLook(HTMAXBUTTON).Image;
      place(ButtonMax, HTMAXBUTTON);
    }
    if (r.VisibleMin) place(ButtonMin, HTMINBUTTON);
    if (Form->BorderIcons().Contains(classlib::biHelp)) place(ButtonHelp, HTHELP);
  }
  if (FTitleButtons->Count() > 0) {
    x -= 8;
    for (int i = 0; i < FTitleButtons->Count(); ++i) {
      TsTitleButton* b = FTitleButtons->Items(i);
      if (!b->Visible()) continue;
      b->BtnData.ImageIndex = b->UseSkinData() && m->IsValidImgIndex(UserBtnIndex) ? UserBtnIndex : -1;
      PlaceTitleButton(b->BtnData, b->BtnData.ImageIndex, b, b->Enabled(), x);
      x = b->BtnData.Rect.Left - spacing;
      b->BtnData.HitCode = 1000 + i;
      DrawUserGlyph(*b, false);
    }
  }
  if (MDIButtonsNeeded()) PaintMDIButtons();
}

void TsSkinProvider::PaintMDIButtons() {
  TsSkinManager* m = SkinManager();
  TBitmap* cache = FCommonData->CacheBmp();
  const HWND h = Form->Handle();
  const TRect shadow = ShadowSize();
  const int w = SmallButtonWidth(), bh = SmallButtonHeight();
  // On the last menu line, at its right end.
  const int top = SysBorderHeight(h, BorderForm.get(), true) + CaptionHeight(true) + shadow.Top +
                  (MenuHeight() - bh) / 2 + (GetLinesCount() - 1) * MenuHeight();
  const int right = CaptionWidth() - SysBorderWidth(h, BorderForm.get(), true) - shadow.Right;
  const struct {
    TsCaptionButton* button;
    int ht, left;
  } buttons[] = {{&MDIMin, 103, right - 3 * w - 3}, {&MDIMax, 102, right - 2 * w - 2}, {&MDIClose, 101, right - w - 1}};
  for (const auto& b : buttons) {
    const TitleButtonLook look = SysButtonLook(b.ht);
    // A child that cannot be minimised shows no minimise button, and there is none to hover or press.
    if (b.ht == 103 && !look.Enabled) {
      b.button->Rect = TRect{};
      continue;
    }
    b.button->Rect = TRect{b.left, top, b.left + w, top + bh};
    if (!m->IsValidImgIndex(look.Image)) continue;
    const int state = std::max(b.button->State, 0);
    const int mode = (!look.Enabled || !FormActive) && state == 0 ? 2 : 1;
    DrawSkinGlyph(cache, TPoint{b.left, top}, state, mode, m->Records().ma[look.Image], MakeCacheInfo(cache));
  }
}

TsCaptionButton* TsSkinProvider::ButtonOfHT(int HT) {
  switch (HT) {
    case HTMINBUTTON: return &ButtonMin;
    case HTMAXBUTTON: return &ButtonMax;
    case HTCLOSE: return &ButtonClose;
    case HTHELP: return &ButtonHelp;
    case 101: return &MDIClose;
    case 102: return &MDIMax;
    case 103: return &MDIMin;
    default:
      if (HT >= 1000 && HT < 1000 + FTitleButtons->Count()) return &FTitleButtons->Items(HT - 1000)->BtnData;
      return nullptr;
  }
}

// A change of one button's state redraws that button alone over the caption background saved at
// the last rendering, so hovering the title costs a glyph, not a frame.
bool TsSkinProvider::RepaintButtonInCache(int HT, const TsCaptionButton& Button) {
  TBitmap* cache = FCommonData->CacheBmp();
  if (TempBmp == nullptr || TempBmp->Width() == 0) return false;
  if (Button.State < 0) return true;
  if (IconVisible() && IconRect().Right >= Button.Rect.Left) return true;
  TsSkinManager* m = SkinManager();
  const TRect& r = Button.Rect;
  // The saved strip ends one pixel left of the cache's right edge (SaveBGForBtns).
  CopyBlock(cache, {r.Left, r.Top}, TempBmp.get(), {TempBmp->Width() - (CaptionWidth() - r.Left) + 1, r.Top},
            {r.Right - r.Left, ButtonHeight()});
  if (HT < 1000) {
    const TitleButtonLook look = SysButtonLook(HT);
    if (!m->IsValidImgIndex(look.Image) || (HT == 103 && !look.Enabled)) return true;
    const bool disabled = !look.Enabled;
    const int mode = (disabled || !FormActive) && (disabled || Button.State == 0) ? 2 : 1;
    DrawSkinGlyph(cache, TPoint{r.Left, r.Top}, Button.State, mode, m->Records().ma[look.Image], MakeCacheInfo(cache));
  } else {
    const TsTitleButton* user = FTitleButtons->Items(HT - 1000);
    if (user->UseSkinData() && m->IsValidImgIndex(Button.ImageIndex))
      DrawSkinGlyph(cache, TPoint{r.Left, r.Top}, Button.State, Button.State == 0 && !FormActive ? 2 : 1,
                    m->Records().ma[Button.ImageIndex], MakeCacheInfo(cache));
    DrawUserGlyph(*user, Button.State == 2);
  }
  return true;
}

bool TsSkinProvider::ButtonGlowWanted(int HT) const {
  if (HT >= 101 && HT <= 103) return false;
  const TsSkinManager* m = SkinManager();
  if (m == nullptr || !(m->GetAllowGlowing() || BorderForm != nullptr)) return false;
  // The animated look plays in a window of its own placed over the button on the screen: a hidden or
  // minimised form has no button there, and that window would stand alone over the desktop. Such a
  // form's button is drawn the direct way instead.
  return FFormState == 0 && Form->Parent() == nullptr && Form->FormStyle() != classlib::fsMDIChild &&
         Form->HandleAllocated() && IsWindowVisible(Form->Handle()) && !IsIconic(Form->Handle());
}

void TsSkinProvider::RepaintButton(int HT) {
  TsCaptionButton* b = ButtonOfHT(HT);
  if (b == nullptr) return;
  // The buttons of a child that is closed or no longer maximised have left the menu line; one drawn
  // at its old place would stay there as a ghost.
  if (HT >= 101 && HT <= 103 && !MDIButtonsNeeded()) return;
  if (ButtonGlowWanted(HT)) {
    // The hot and pressed looks show in a layered window above the frame, which keeps its normal
    // buttons meanwhile.
    if (b->State == 1)
      StartSBAnimation(*b, 1, 10, true, this, nullptr);
    else if (b->State == 2)
      StartSBAnimation(*b, 2, 1, true, this, nullptr);
    else if (b->State != -1)
      StartSBAnimation(*b, b->State, 10, false, this, nullptr);
    return;
  }
  if (b->State == -1) {
    HideButtonGlow(*b);
    return;
  }
  if (FCommonData->CacheBmp() == nullptr) return;
  // A frame waiting for its whole rendering (an activation marks it so) is rendered now, the new
  // state included: the caption strip saved for the buttons may be stale by then, and the hover
  // or press must show at once, not at some later frame paint.
  if (FCommonData->BGChanged || !RepaintButtonInCache(HT, *b)) {
    FCommonData->BGChanged = true;
    PaintAll();
  }
  if (Form->HandleAllocated() && IsWindowVisible(Form->Handle())) {
    const classlib::WindowDC dc(Form->Handle());
    const TRect r = b->Rect;
    const TPoint at = ButtonPlaceOnForm(r);
    BitBlt(dc.get(), at.X, at.Y, r.Right - r.Left, r.Bottom - r.Top, FCommonData->CacheBmp()->Canvas()->Handle(),
           r.Left, r.Top, SRCCOPY);
  }
  ShowButtonGlow(HT, *b);
}

TPoint TsSkinProvider::ButtonPlaceOnForm(const TRect& R) {
  if (BorderForm == nullptr) return {R.Left, R.Top};
  // The cache is the border window's picture, which reaches past the form's window by the shadow
  // and the difference of the skin's frame and title to the system's.
  const TRect shadow = ShadowSize();
  const int x = R.Left - DiffBorder(BorderForm.get()) - shadow.Left;
  if (!IsZoomed(Form->Handle())) return {x, R.Top - DiffTitle(BorderForm.get()) - shadow.Top};
  if (FSysExHeight) return {x, R.Top - (shadow.Top + DiffTitle(BorderForm.get()) + 4)};
  return {x, R.Top - BorderOffsetY()};
}

int TsSkinProvider::BorderOffsetY() {
  const int caption = CaptionHeight(false);
  return ShadowSize().Top + (caption != 0 ? SkinTitleHeight(BorderForm.get()) : 0) -
         SysBorderWidth(Form->Handle(), nullptr, false) - caption;
}

void TsSkinProvider::HideButtonGlow(TsCaptionButton& Button) {
  HideGlow(Button.GlowID);
  Button.GlowID = -1;
}

void TsSkinProvider::ShowButtonGlow(int HT, TsCaptionButton& Button) {
  HideButtonGlow(Button);
  TsSkinManager* m = SkinManager();
  if (Button.State != 1 || m == nullptr) return;
  const TsSkinData& sd = m->Records().SkinData;
  struct Glow {
    int size, margin;
  };
  Glow glow{};
  switch (HT) {
    case HTMINBUTTON: glow = {sd.BIMinGlow, sd.BIMinGlowMargin}; break;
    case HTMAXBUTTON: glow = {sd.BIMaxGlow, sd.BIMaxGlowMargin}; break;
    case HTCLOSE: glow = {sd.BICloseGlow, sd.BICloseGlowMargin}; break;
    default: return;
  }
  const int image = SysButtonLook(HT).Image;
  if (glow.size <= 0 || !m->IsValidImgIndex(image) || !m->GetAllowGlowing() || Form->Parent() != nullptr ||
      Form->FormStyle() == classlib::fsMDIChild)
    return;
  const HWND owner = BorderForm != nullptr && BorderForm->Handle() != nullptr ? BorderForm->Handle() : Form->Handle();
  RECT w{};
  GetWindowRect(owner, &w);
  const TRect& b = Button.Rect;
  const TRect r{w.left + b.Left, w.top + b.Top, w.left + b.Right, w.top + b.Bottom};
  Button.GlowID = ShowGlow(r, TRect{0, 0, b.Right - b.Left, b.Bottom - b.Top}, "GLOBALINFO",
                           m->Records().ma[std::size_t(image)].PropertyName + "GLOW", glow.margin, 255, owner, m);
}

void TsSkinProvider::SetHotHT(int HT, bool Repaint) {
  if (!FDrawNonClientArea) return;
  DropHotMenuItem();
  if (HT == CurrentHT || (CurrentHT == -1 && HT == 0)) return;
  if (CurrentHT > 0)
    if (TsCaptionButton* old = ButtonOfHT(CurrentHT)) {
      old->State = 0;
      if (TsTitleButton* user = UserButtonOfHT(CurrentHT)) user->HideHint();
      if (Repaint) RepaintButton(CurrentHT);
    }
  CurrentHT = HT;
  if (!bPressed)
    if (TsCaptionButton* hot = ButtonOfHT(HT)) {
      hot->State = 1;
      if (TsTitleButton* user = UserButtonOfHT(HT)) user->ShowHint(acWorkRect(Form));
      if (Repaint) RepaintButton(HT);
    }
}

void TsSkinProvider::DropHotMenuItem() {
  if (HotItem.Item == nullptr || Form->Menu() == nullptr || !Form->HandleAllocated()) return;
  // The system still counts the item under the pointer as hot and would not draw it hot again.
  POINT p{};
  RECT w{};
  if (GetCursorPos(&p) && GetWindowRect(Form->Handle(), &w) && WindowFromPoint(p) == Form->Handle() &&
      skin::PtInRect(HotItem.R, TPoint{p.x - w.left, p.y - w.top}))
    return;
  const TMenuItemData hot = std::exchange(HotItem, TMenuItemData{});
  // Only one of this form's menu-line items is drawn; the pointer may be stale by now.
  classlib::TMenuItem* top = Form->Menu()->Items();
  for (int i = 0; i < top->Count(); ++i)
    if (top->Items(i) == hot.Item) {
      RepaintMenuItem(hot.Item, hot.R, ODS_NOACCEL);
      return;
    }
}

TsTitleButton* TsSkinProvider::UserButtonOfHT(int HT) const {
  if (!FTitleButtons || HT < 1000 || HT >= 1000 + FTitleButtons->Count()) return nullptr;
  return FTitleButtons->Items(HT - 1000);
}

bool TsSkinProvider::CursorOnOwnFrame() const {
  if (Form == nullptr || !Form->HandleAllocated()) return false;
  const HWND h = Form->Handle();
  POINT p{};
  if (!GetCursorPos(&p) || WindowFromPoint(p) != h) return false;
  const LRESULT ht = SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
  return ht != HTCLIENT && ht != HTNOWHERE && ht != HTTRANSPARENT;
}

void TsSkinProvider::SetPressedHT(int HT) {
  if (CurrentHT != 0 && HT != CurrentHT)
    if (TsCaptionButton* old = ButtonOfHT(CurrentHT)) {
      old->State = 0;
      if (TsTitleButton* user = UserButtonOfHT(CurrentHT)) user->HideHint();
      RepaintButton(CurrentHT);
    }
  // A pressed button shows no hint.
  if (TsTitleButton* user = UserButtonOfHT(HT)) user->HideHint();
  CurrentHT = HT;
  const TacSysMenuRules r = SysMenuRules();
  TsCaptionButton* pressed = ButtonOfHT(HT);
  if (pressed == nullptr || (HT == HTMAXBUTTON && !r.EnabledMax && !(IsZoomed(Form->Handle()) && r.EnabledRestore))) {
    CurrentHT = 0;
    return;
  }
  // The MDI restore button acts on the active child whatever the parent's own maximise allows:
  // only its pressed look follows that.
  if (HT != 102 || r.EnabledMax) pressed->State = 2;
  bPressed = true;
  RepaintButton(HT);
}

namespace {

// Src laid over Dst at (X, Y), each pixel by its own alpha; what it covers becomes opaque.
void BlendByAlpha(const TImage32View& Dst, const TImage32View& Src, int X, int Y) {
  for (int gy = 0; gy < Src.Height; ++gy)
    for (int gx = 0; gx < Src.Width; ++gx) {
      if (!Dst.Contains(X + gx, Y + gy)) continue;
      const std::uint32_t s = Src.At(gx, gy).U, d = Dst.At(X + gx, Y + gy).U;
      const std::uint32_t a = s >> 24;
      if (a == 0) continue;
      std::uint32_t out = 0xFF000000u;
      for (int shift : {0, 8, 16}) {
        const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        out |= ((sc * a + dc * (255 - a)) / 255) << shift;
      }
      Dst.At(X + gx, Y + gy).U = out;
    }
}

constexpr std::uint32_t kKeyColour = 0x00FF00FFu;  // fuchsia, in a pixel's colour bits

}  // namespace

void TsSkinProvider::DrawUserGlyph(const TsTitleButton& Button, bool Pressed) {
  TBitmap* glyph = Button.Glyph();
  if (glyph == nullptr || glyph->Width() <= 0 || glyph->Height() <= 0) return;
  const TRect& r = Button.BtnData.Rect;
  const int shift = Pressed ? 1 : 0;
  const int x = r.Left + (UserButtonWidth(Button) - glyph->Width()) / 2 + shift;
  const int y = r.Top + (ButtonHeight() - glyph->Height()) / 2 + shift;
  TBitmap* cache = FCommonData->CacheBmp();
  if (glyph->PixelFormat() == classlib::pf32bit) {
    BlendByAlpha(cache->Image32View(), glyph->Image32View(), x, y);
    return;
  }
  // Any other glyph: its bottom-left pixel is the transparent colour. It is copied pixel by pixel
  // from a 32-bit copy, every copied pixel opaque: a GDI copy leaves alpha 0, and the frame's
  // picture, pushed with per-pixel alpha into the border window, would show the glyph see-through.
  classlib::TBitmap copy;
  copy.Assign(glyph);
  copy.SetPixelFormat(classlib::pf32bit);
  const TImage32View src = copy.Image32View();
  const TImage32View dst = cache->Image32View();
  const std::uint32_t key = src.At(0, src.Height - 1).U & 0xFFFFFFu;
  for (int gy = 0; gy < src.Height; ++gy)
    for (int gx = 0; gx < src.Width; ++gx) {
      const std::uint32_t s = src.At(gx, gy).U & 0xFFFFFFu;
      if (s != key && dst.Contains(x + gx, y + gy)) dst.At(x + gx, y + gy).U = s | 0xFF000000u;
    }
}

void TsSkinProvider::PaintGrip(HDC DC) {
  TsSkinManager* m = SkinManager();
  const int image = m->Records().ConstData.GripRightBottom;
  if (!m->IsValidImgIndex(image)) return;
  const TsMaskData& md = m->Records().ma[image];
  const int w = WidthOfImage(md), hgt = HeightOfImage(md);
  if (w <= 0 || hgt <= 0) return;
  TBitmap* cache = FCommonData->CacheBmp();
  if (cache == nullptr) return;
  auto grip = NewBitmap32(w, hgt);
  const TPoint p = RBGripPoint(image);
  TacBGInfo bg;
  GetBGInfo(bg, Form, false);
  cache->Canvas()->Lock();
  const classlib::TScopeExit unlock([cache] { cache->Canvas()->Unlock(); });
  if (bg.BgType == TacBGType::btCache) {
    // The grip stands on the form's own pixels at its place.
    CopyBlock(grip.get(), {0, 0}, cache, p, {w, hgt});
  } else {
    // A form without its own cache has only its frame there: the grip stands on the form's colour,
    // with the pieces of the border image that reach past the system frame into the corner.
    Fill(grip.get(), TRect{0, 0, w, hgt}, bg.Color);
    const TacSkinRecords& records = m->Records();
    const int b = SysBorderWidth(Form->Handle(), BorderForm.get(), true);
    const int right = records.MaskWidthRight(FCommonData->BorderIndex);
    const int bottom = records.MaskWidthBottom(FCommonData->BorderIndex);
    const int dx = right - b, dy = bottom - b;
    const TRect shadow = ShadowSize();
    const int cw = cache->Width(), ch = cache->Height();
    if (dx > 0 && dy > 0) {
      CopyBlock(grip.get(), {w - dx, 0}, cache, {cw - right - shadow.Right, ch - b - hgt - shadow.Bottom}, {dx, hgt});
      CopyBlock(grip.get(), {0, hgt - dy}, cache, {cw - b - w - shadow.Right, ch - bottom - shadow.Bottom}, {w, dy});
    }
  }
  DrawSkinGlyph(grip.get(), TPoint{}, 0, 1, md, MakeCacheInfo(grip.get()));
  const TacCopyArea a = ClipCopyArea({w, hgt}, {0, 0}, {cache->Width(), cache->Height()}, p, {w, hgt});
  if (!a.Empty())
    BitBlt(DC, a.Dst.X, a.Dst.Y, a.Size.cx, a.Size.cy, grip->Canvas()->Handle(), a.Src.X, a.Src.Y, SRCCOPY);
}

void TsSkinProvider::PaintForm(HDC DC) {
  const HWND h = Form->Handle();
  const int cw = GetClientWidth(h), ch = GetClientHeight(h);
  // An MDI parent is painted like any form: its client window fills only the room that the form's
  // aligned controls leave, and the windowless ones among them stand on the form's background.
  if (PaintsThroughCache()) {
    const bool changed = FCommonData->BGChanged;
    if (!FCommonData->UrgentPainting) PaintAll();
    CopyWinControlCache(Form, FCommonData.get(), TRect{OffsetX(), OffsetY(), OffsetX() + cw, OffsetY() + ch},
                        TRect{0, 0, cw, ch}, DC, false);
    PaintControls(DC, Form, ControlsChanged || changed, TPoint{});
    // The children that wait for their parent's background may paint now.
    SetParentUpdated(Form);
    SendToAdapter(classlib::TMessage{SM_ALPHACMD, AlphaCmd(ACMD_PARENTUPDATED), 0, 0});
  } else {
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(FormColor()));
    const RECT r{0, 0, cw, ch};
    FillRect(DC, &r, brush);
    DeleteObject(brush);
    // Nothing else paints the form's windowless controls: the form's own paint never runs.
    PaintControls(DC, Form, true, TPoint{});
  }
  ControlsChanged = false;
}

// ---- icon ----

void TsSkinProvider::DrawAppIcon() {
  if (!IconVisible()) return;
  TBitmap* cache = FCommonData->CacheBmp();
  const TRect r = IconRect();
  const int w = r.Right - r.Left, hgt = r.Bottom - r.Top;
  if (w <= 0 || hgt <= 0) return;
  if (TBitmap* glyph = FTitleIcon->Glyph(); glyph != nullptr && glyph->Width() > 0 && glyph->Height() > 0) {
    // The form's own title icon: fuchsia is transparent; a 32-bit glyph keeps its alpha elsewhere,
    // any other is opaque.
    const bool hasAlpha = glyph->PixelFormat() == classlib::pf32bit;
    auto icon = NewBitmap32(glyph->Width(), glyph->Height());
    icon->Canvas()->Draw(0, 0, glyph);
    const TImage32View v = icon->Image32View();
    const TImage32View g = hasAlpha ? glyph->Image32View() : v;
    for (int y = 0; y < v.Height; ++y)
      for (int x = 0; x < v.Width; ++x) {
        const std::uint32_t colour = g.At(x, y).U;
        const std::uint32_t alpha = (colour & 0x00FFFFFFu) == kKeyColour ? 0u : hasAlpha ? colour >> 24 : 0xFFu;
        v.At(x, y).U = (colour & 0x00FFFFFFu) | (alpha << 24);
      }
    BlendByAlpha(cache->Image32View(), v, r.Left, r.Top);
    return;
  }
  // The icon's own pixels become opaque; where it left the title alone the title stays as it was.
  auto saved = NewBitmap32(w, hgt);
  CopyBlock(saved.get(), {0, 0}, cache, {r.Left, r.Top}, {w, hgt});
  HICON icon = reinterpret_cast<HICON>(SendMessageW(Form->Handle(), WM_GETICON, ICON_SMALL2, 0));
  if (icon == nullptr) {
    classlib::TApplication* app = classlib::TApplication::Existing();
    if (app != nullptr && app->Icon() != nullptr) {
      icon = reinterpret_cast<HICON>(SendMessageW(app->Handle(), WM_GETICON, ICON_SMALL2, 0));
      if (icon == nullptr) return;
    } else {
      // The executable's own icon from the shell, its large picture when the title has room for it.
      const int titleHeight = FTitleIcon->Height() != 0 ? FTitleIcon->Height() : CaptionHeight(true) - r.Top;
      icon = titleHeight > 16 && AppIconLarge() != nullptr ? AppIconLarge() : AppIcon();
      if (icon == nullptr) icon = LoadIconW(nullptr, IDI_APPLICATION);
    }
  }
  // Every picture goes into the icon's own place: a larger one would run under the caption text.
  DrawIconEx(cache->Canvas()->Handle(), r.Left, r.Top, icon, w, hgt, 0, nullptr, DI_NORMAL);
  const TImage32View c = cache->Image32View();
  const TImage32View s = saved->Image32View();
  for (int y = 0; y < hgt; ++y)
    for (int x = 0; x < w; ++x) {
      if (!c.Contains(r.Left + x, r.Top + y)) continue;
      auto& px = c.At(r.Left + x, r.Top + y);
      const auto& old = s.At(x, y);
      if ((px.U & 0x00FFFFFFu) == (old.U & 0x00FFFFFFu))
        px.U = old.U;
      else
        px.U |= 0xFF000000u;
    }
}

// ---- to the window ----

void TsSkinProvider::PaintCaption(HDC DC) {
  if (FCommonData->BGChanged || !PaintsThroughCache()) {
    ControlsChanged = !FirstInitialized;
    PaintAll();
    FCommonData->BGChanged = false;
  }
  TBitmap* cache = FCommonData->CacheBmp();
  if (cache == nullptr || cache->Width() == 0) return;
  const HWND h = Form->Handle();
  const bool caption = (GetWindowLongPtrW(h, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
  const int y = caption ? HeaderHeight() : BorderHeight(true);
  const int bw = BorderWidth(true);
  const int bhh = BorderHeight(true);
  // The side strips start below the header, whose last rows are the form's own inner border.
  const int a = (IsIconic(h) ? 1 : 0) + SysBorderHeight(h, BorderForm.get(), true) + CaptionHeight(true) +
                (MenuPresent() ? GetLinesCount() * MenuHeight() + 1 : 0) + Form->BorderWidth();
  const HDC src = cache->Canvas()->Handle();
  const int cw = cache->Width(), chh = cache->Height();
  BitBlt(DC, 0, 0, CaptionWidth(), y, src, 0, 0, SRCCOPY);
  BitBlt(DC, 0, y, bw, chh - y, src, 0, a, SRCCOPY);
  BitBlt(DC, bw, Form->Height() - bhh, CaptionWidth() - bw, bhh, src, bw, Form->Height() - bhh, SRCCOPY);
  BitBlt(DC, cw - bw, y, bw, chh - y, src, cw - bw, a, SRCCOPY);
}

// ---- caption cover ----

namespace {

// A borderless window that shows what the screen showed where it is placed (it neither erases nor
// paints), standing over the title while the system would paint its own caption there.
class TacCaptionCover : public classlib::TForm {
 public:
  explicit TacCaptionCover(classlib::TComponent* AOwner) : classlib::TForm(AOwner) {}
  std::wstring ClassName() const override { return L"TacCaptionCover"; }

 protected:
  void WndProc(classlib::TMessage& Message) override {
    if (Message.Msg == WM_ERASEBKGND) {
      Message.Result = 1;
      return;
    }
    if (Message.Msg == WM_PAINT) {
      ValidateRect(Handle(), nullptr);
      Message.Result = 0;
      return;
    }
    classlib::TForm::WndProc(Message);
  }
};

}  // namespace

void TsSkinProvider::ShowCaptionCover(bool WholeForm) {
  if (!FDrawNonClientArea || FInAnimation || LockCount > 0 || (FFormState & kFormBlending) != 0 || Form == nullptr ||
      !Form->HandleAllocated())
    return;
  if (BorderForm != nullptr && !MenuPresent()) return;
  const bool mdiChild = Form->FormStyle() == classlib::fsMDIChild;
  if (mdiChild && MDISkinProvider != nullptr && MDISkinProvider->LockCount > 0) return;
  if (!CaptForm) {
    CaptForm.reset(classlib::Create<TacCaptionCover>(classlib::TApplication::Existing()));
    CaptForm->SetTag(-98);
    CaptForm->SetVisible(false);
    CaptForm->SetBorderStyle(classlib::bsNone);
  }
  const HWND h = Form->Handle();
  RECT w{};
  GetWindowRect(h, &w);
  TRect r;
  // HWND_TOP is a null handle: whether the place in the z-order is chosen yet is kept apart.
  HWND after = HWND_TOP;
  bool placed = false;
  if (BorderForm != nullptr) {
    const int lines = GetLinesCount() * MenuHeight() + 1;
    const int height = lines + (lines != 0 ? 1 : 0);
    const int b = SysBorderWidth(h, BorderForm.get(), false);
    const int top = w.top + OffsetY() - height - ShadowSize().Top - DiffTitle(BorderForm.get());
    r = {w.left + b, top, w.right - b, top + height};
  } else if (mdiChild && GetParent(h) != nullptr) {
    // Over the child's title inside the parent's client area: the client window lies where the
    // parent's aligned controls leave room, and its edge is two pixels wide.
    RECT client{};
    GetWindowRect(GetParent(h), &client);
    const int left = client.left + Form->Left() + 2, top = client.top + Form->Top() + 2;
    r = {left, top, left + Form->Width(), top + HeaderHeight()};
    placed = true;
  } else {
    r = {w.left, w.top, w.right, WholeForm ? w.bottom : w.top + HeaderHeight()};
  }
  if (!placed) {
    if ((GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) {
      after = HWND_TOPMOST;
    } else {
      // Directly above the form: after the window that comes before it.
      after = GetWindow(h, GW_HWNDPREV);
      if (after == nullptr || after == CaptForm->Handle()) after = HWND_TOP;
    }
  }
  const HWND cover = CaptForm->Handle();
  ShowWindow(cover, SW_HIDE);
  SetWindowPos(cover, after, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top,
               SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
}

void TsSkinProvider::HideCaptionCover() { CaptForm.reset(); }

}  // namespace skin
