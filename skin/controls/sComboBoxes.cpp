#include "skin/controls/sComboBoxes.h"

#include <algorithm>
#include <cstdint>

#include "classlib/Forms.h"
#include "classlib/Messages.h"
#include "classlib/ScopeExit.h"
#include "classlib/TypInfo.h"
#include "skin/controls/sColorDialog.h"
#include "skin/controls/sControlCommands.h"
#include "skin/controls/sControlPaint.h"
#include "skin/controls/sPaintTargetDC.h"
#include "skin/core/sCommonDataDetail.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sSkinTextWin32.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/sGraphUtilsWin32.h"
#include "skin/graphics/sTextOutWin32.h"

namespace skin {

using classlib::TMessage;
using classlib::TOwnerDrawState;

namespace {

constexpr UINT kExItemTextFlags = DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS | DT_NOCLIP | DT_NOPREFIX;
constexpr int kIndentStep = 10;
classlib::TOwnerless<TsColorDialog>& SharedDialog() {
  static classlib::TOwnerless<TsColorDialog> dialog;
  return dialog;
}

void FillRect(HDC DC, const TRect& R, TColor Color) {
  HBRUSH brush = CreateSolidBrush(COLORREF(classlib::ColorToRGB(Color)));
  RECT r{R.Left, R.Top, R.Right, R.Bottom};
  ::FillRect(DC, &r, brush);
  DeleteObject(brush);
}

void FrameRect(HDC DC, const TRect& R, TColor Color) {
  HBRUSH brush = CreateSolidBrush(COLORREF(classlib::ColorToRGB(Color)));
  RECT r{R.Left, R.Top, R.Right, R.Bottom};
  ::FrameRect(DC, &r, brush);
  DeleteObject(brush);
}

void DrawPlainText(classlib::TCanvas* Canvas, const std::wstring& Text, TRect R, UINT Flags, TColor Color) {
  Canvas->Font()->SetColor(Color);
  const HDC dc = Canvas->Handle();
  SetBkMode(dc, TRANSPARENT);
  acDrawText(dc, Text, R, Flags);
}

// The bitmap an item is drawn on: the item's size, in the box's font.
std::unique_ptr<classlib::TBitmap> NewItemBitmap(int Width, int Height, const classlib::TFont* Font) {
  auto bmp = NewBitmap32(Width, Height);
  bmp->Canvas()->SetFont(Font);
  return bmp;
}

// What an item's skin sections blend over: the box's cache under the item (at Rect) where the item
// is drawn from it, else Fill.
TCacheInfo ItemBackground(classlib::TBitmap* Cache, bool FromCache, const TRect& Rect, TColor Fill) {
  if (FromCache) return MakeCacheInfo(Cache, Rect.Left, Rect.Top);
  TCacheInfo ci;
  ci.FillColor = Fill;
  return ci;
}

}  // namespace

TsColorDialog* ColorBoxDialog() {
  if (!SharedDialog()) SharedDialog().reset(classlib::Create<TsColorDialog>(nullptr));
  return SharedDialog().get();
}

TsColorDialog* ExistingColorBoxDialog() { return SharedDialog().get(); }

// ---------------------------------------------------------------------------------------------
// Extended box

TsCustomComboBoxEx::TsCustomComboBoxEx(classlib::TComponent* AOwner)
    : TsCustomComboBox(AOwner, classlib::TComboWindow::Extended) {
  SetDropDownCount(8);
  SkinData()->COC = kComboBoxExCoc;
}

void TsCustomComboBoxEx::ApplySectionColours() {
  if (!Skinned()) return;
  if (!SkinData()->CustomColor()) SetColor(GetControlColor(this));
  if (!SkinData()->CustomFont())
    if (const TsGeneralData* g = detail::SectionOf(SkinData())) Font()->SetColor(g->Props[0].FontColor.Color);
}

void TsCustomComboBoxEx::CreateWnd() {
  TsCustomComboBox::CreateWnd();
  ApplySectionColours();
}

bool TsCustomComboBoxEx::GetSelectedItem(TComboExItem& Item) const {
  const int index = ItemIndex();
  if (index < 0 || index >= Items()->Count()) return false;
  Item = ItemEx(index);
  return true;
}

void TsCustomComboBoxEx::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  if (Skinned() && !OwnerDrawnWithEvent())
    DrawSkinItem(Index, Rect, Canvas()->Handle(), State);
  else
    TsCustomComboBox::DrawItem(Index, Rect, State);
}

TRect TsCustomComboBoxEx::CacheTextRect() const {
  const TRect br = ButtonRect();
  return UseRightToLeftAlignment() ? TRect{br.Right - br.Left + 3, 3, Width() - 1, Height() - 3}
                                   : TRect{3, 3, br.Left - 1, Height() - 3};
}

TOwnerDrawState TsCustomComboBoxEx::CacheItemState() const {
  TOwnerDrawState state{classlib::odComboBoxEdit};
  // Only the list style shows its selection in the closed box; a drop-down box has its edit.
  if (GetFocus() != nullptr && (Focused() || SkinData()->FFocused) && Style() == classlib::csDropDownList && Enabled())
    state += TOwnerDrawState{classlib::odSelected, classlib::odFocused};
  return state;
}

namespace {

// The drawing state of an item the ComboBoxEx32 hands its owner.
TOwnerDrawState ExItemState(UINT ItemState) {
  TOwnerDrawState state;
  if (ItemState & ODS_COMBOBOXEDIT) state += classlib::odComboBoxEdit;
  if (ItemState & ODS_FOCUS) state += classlib::odFocused;
  // The list marks the row under the mouse as hot, which is the one it will select.
  if (ItemState & (ODS_SELECTED | ODS_HOTLIGHT)) state += classlib::odSelected;
  if (ItemState & ODS_DISABLED) state += classlib::odDisabled;
  return state;
}

}  // namespace

void TsCustomComboBoxEx::WMDrawItem(TMessage& M) {
  M.Result = 0;
  if (!Skinned()) return;
  const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(M.LParam);
  const TRect r{dis->rcItem.left, dis->rcItem.top, dis->rcItem.right, dis->rcItem.bottom};
  M.Result = DrawSkinItem(int(dis->itemID), r, dis->hDC, ExItemState(dis->itemState)) ? 1 : 0;
}

void TsCustomComboBoxEx::WMPaint(HDC DC) {
  const HWND inner = ExHandle();
  if (inner == nullptr) return;
  if (SkinData()->BGChanged) PrepareCache();
  UpdateCorners(SkinData(), 0);
  const detail::TPaintTargetDC target(DC, inner);
  DC = target.get();
  if (DC == nullptr) return;
  const HDC src = SkinData()->CacheBmp()->Canvas()->Handle();
  if (DroppedFlag()) {
    // The open list's edit part is drawn item by item; only the pressed button comes from here.
    const TRect br = ButtonRect();
    BitBlt(DC, br.Left, br.Top, br.Right - br.Left, br.Bottom - br.Top, src, br.Left, br.Top, SRCCOPY);
  } else {
    BitBlt(DC, 0, 0, Width(), CacheHeight(), src, 0, 0, SRCCOPY);
  }
}

void TsCustomComboBoxEx::RedrawInner(UINT Flags) {
  if (const HWND inner = ExHandle()) RedrawWindow(inner, nullptr, nullptr, Flags);
}

void TsCustomComboBoxEx::PaintEditChild(HWND Edit) {
  PAINTSTRUCT ps{};
  const HDC dc = BeginPaint(Edit, &ps);
  RECT r{};
  GetWindowRect(Edit, &r);
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
  BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, SkinData()->CacheBmp()->Canvas()->Handle(), r.left, r.top,
         SRCCOPY);
  EndPaint(Edit, &ps);
}

bool TsCustomComboBoxEx::DrawSkinItem(int Index, const TRect& Rect, HDC DC, TOwnerDrawState State) {
  const int w = Rect.Right - Rect.Left, h = Rect.Bottom - Rect.Top;
  TsSkinManager* sm = SkinData()->GetSkinManager();
  if (w <= 0 || h <= 0 || sm == nullptr || DC == nullptr) return true;
  const TacSkinRecords& records = sm->Records();
  const bool editPart = State.Contains(classlib::odComboBoxEdit);
  const bool selected = State.Contains(classlib::odSelected);
  classlib::TBitmap* cache = SkinData()->CacheBmp();
  const bool fromCache = editPart && cache != nullptr && cache->Width() > 0;
  const TColor back = records.GetActiveEditColor();
  const int selection = sm->GetSkinIndex("SELECTION");
  int section;
  if (selected)
    section = editPart && Style() != classlib::csDropDownList ? SkinData()->SkinIndex : selection;
  else
    section = editPart ? SkinData()->SkinIndex : sm->GetSkinIndex("EDIT");

  auto bmp = NewItemBitmap(w, h, Font());
  classlib::TCanvas* canvas = bmp->Canvas();
  const HDC bdc = canvas->Handle();
  const TCacheInfo ci = ItemBackground(cache, fromCache, Rect, back);

  int left = 0;
  const TComboExItem ex = Index >= 0 && Index < Items()->Count() ? ItemEx(Index) : TComboExItem{};
  if (!editPart && Index >= 0 && ex.Indent >= 0) {
    left = ex.Indent * kIndentStep;
    FillRect(bdc, TRect{0, 0, std::min(left, w), h}, back);
    if (left >= w) {
      BitBlt(DC, Rect.Left, Rect.Top, w, h, bdc, 0, 0, SRCCOPY);
      return true;
    }
  }
  const std::wstring text = editPart && Style() == classlib::csDropDown
                                ? Text()
                                : (Index >= 0 && Index < Items()->Count() ? Items()->Strings(Index) : std::wstring());
  const int imageWidth = Images() != nullptr ? Images()->Width() : 0;
  const TColor highlight = records.GetHighLightColor(true);
  auto paintHighlight = [&](const TRect& r) {
    if (selection < 0)
      FillRect(bdc, r, highlight);
    else
      PaintItem(selection, "SELECTION", ci, true, 1, r, TPoint{0, 0}, bmp.get(), sm, -1, -1);
  };
  if (selected && Style() != classlib::csDropDown) {
    paintHighlight(TRect{left, 0, w, h});
  } else if (selected) {
    if (selection < 0) {
      FillRect(bdc, TRect{left, 0, w, h}, highlight);
    } else {
      FillRect(bdc, TRect{left, 0, w, h}, back);
      const int from = left + (Images() != nullptr ? imageWidth + 2 : 0);
      paintHighlight(TRect{from, 0, std::min(w, from + canvas->TextWidth(text) + 8), h});
    }
  } else if (fromCache) {
    BitBlt(bdc, left, 0, w - left, h, cache->Canvas()->Handle(), Rect.Left + left, Rect.Top, SRCCOPY);
  } else {
    FillRect(bdc, TRect{left, 0, w, h}, back);
  }

  if (Images() != nullptr) {
    const int image = editPart && ex.SelectedImageIndex >= 0 ? ex.SelectedImageIndex : ex.ImageIndex;
    if (image >= 0 && image < Images()->Count()) Images()->Draw(canvas, left, (h - Images()->Height()) / 2, image);
    left += imageWidth + 4;
  }
  TRect textRect{left + 2, 0, w - 2, h};
  if (editPart && Style() == classlib::csDropDown) {
    TRect r{left, 1, w, h - 1};
    acWriteTextEx(canvas, text, true, r, (kExItemTextFlags & ~UINT(DT_VCENTER)) | DT_BOTTOM, SkinData()->SkinIndex,
                  false, sm);
  } else if (Index >= 0 && Index < Items()->Count()) {
    if (section < 0)
      DrawPlainText(canvas, text, textRect, kExItemTextFlags,
                    selected ? records.GetHighLightFontColor(true) : records.GetActiveEditFontColor());
    else
      acWriteTextEx(canvas, text, true, textRect, kExItemTextFlags, section, true, sm);
  }
  BitBlt(DC, Rect.Left, Rect.Top, w, h, bdc, 0, 0, SRCCOPY);
  if (State.Contains(classlib::odFocused) && section < 0) {
    RECT focus{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
    DrawFocusRect(DC, &focus);
  }
  return true;
}

bool TsCustomComboBoxEx::ReadOnlyRefuses(const TMessage& M, LRESULT& Answer) const {
  Answer = 0;
  if (!ReadOnly()) return false;
  if (M.Msg == WM_COMMAND || M.Msg == classlib::CN_COMMAND) {
    const WORD code = HIWORD(M.WParam);
    if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE || code == CBN_DROPDOWN) {
      Answer = 1;
      return true;
    }
    return false;
  }
  const bool systemKey = M.Msg == WM_SYSKEYDOWN || M.Msg == WM_SYSCHAR || M.Msg == classlib::CN_SYSKEYDOWN ||
                         M.Msg == classlib::CN_SYSCHAR;
  if (systemKey) {
    if (!ReadOnlyRefusesSystemKey(M.Msg, M.WParam)) return false;
    // Handled, so that the message loop does not pass the key on to the inner window.
    if (M.Msg == classlib::CN_SYSKEYDOWN) Answer = 1;
    return true;
  }
  // The same keys as the plain box but F4, which the extended box leaves to the system.
  if (M.Msg == WM_KEYDOWN || M.Msg == classlib::CN_KEYDOWN)
    return (M.WParam >= 0x20 && M.WParam <= 0x28) || M.WParam == 0x39 || (M.WParam >= 0x41 && M.WParam <= 0x5A);
  return M.Msg == WM_CHAR || M.Msg == classlib::CN_CHAR;
}

void TsCustomComboBoxEx::ComboWndProc(TMessage& M, HWND ChildWnd) {
  const HWND inner = ExHandle();
  const bool designing = ComponentState().Contains(classlib::csDesigning);
  if (ReadOnly()) {
    switch (M.Msg) {
      case WM_DRAWITEM:
        WMDrawItem(M);
        if (M.Result == 1) return;
        break;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        // The inner window covers the box: a click there focuses the box but opens no list.
        if (CanFocus()) SetFocus();
        if (M.Msg == WM_LBUTTONDBLCLK) DblClick();
        return;
      default:
        if (ChildRefusesWhileReadOnly(M)) return;
        break;
    }
  }
  if (M.Msg == SM_ALPHACMD && CommandOf(M.WParam) == ACMD_MOUSELEAVE && !designing) Perform(classlib::CM_MOUSELEAVE);
  // The text field lies in the inner window and keeps its side as the plain box's does. No click
  // needs aiming at the system's button: the inner window drops its list at a click anywhere outside
  // the field.
  if (M.Msg == WM_WINDOWPOSCHANGING && ChildWnd != nullptr && ChildWnd == EditHandle())
    MirrorFieldPlacement(*reinterpret_cast<WINDOWPOS*>(M.LParam));
  if (Skinned() && !Destroying()) {
    switch (M.Msg) {
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        {
          // The native box would paint its focused item in the system's colours, whichever of its
          // windows the focus moves to; the skin's focus handling repaints it from the cache.
          SendMessageW(inner, WM_SETREDRAW, FALSE, 0);
          const classlib::TScopeExit redraw([inner] { SendMessageW(inner, WM_SETREDRAW, TRUE, 0); });
          classlib::TCustomComboBox::ComboWndProc(M, ChildWnd);
        }
        return;
      case WM_PAINT:
        if (ChildWnd == inner) {
          if (M.WParam != 0) {
            WMPaint(reinterpret_cast<HDC>(M.WParam));
          } else {
            PAINTSTRUCT ps{};
            const HDC dc = BeginPaint(inner, &ps);
            const classlib::TScopeExit painted([&]() noexcept { EndPaint(inner, &ps); });
            if (!SkinData()->Updating()) WMPaint(dc);
          }
          return;
        }
        if (!Enabled() && !SkinData()->BGChanged) {
          PaintEditChild(ChildWnd);
          return;
        }
        break;
      case WM_ERASEBKGND:
        if (ChildWnd != inner) break;
        M.Result = 0;
        return;
      case WM_NCPAINT:
        if (ChildWnd != inner) break;
        M.Result = 1;
        return;
      case WM_MOUSEMOVE:
        if (!designing)
          if (TsSkinManager* sm = SkinData()->GetSkinManager()) sm->SetActiveControl(inner);
        break;
      default: break;
    }
  }
  classlib::TCustomComboBox::ComboWndProc(M, ChildWnd);
}

bool TsCustomComboBoxEx::ExSkinCommand(TMessage& M) {
  switch (CommandOf(M.WParam)) {
    case ACMD_REFRESH:
      if (!RunOwnCommand(M, SkinData())) return false;
      ApplySectionColours();
      RedrawInner(RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
      return true;
    case ACMD_PARENTUPDATED:
      SkinData()->SetUpdating(false);
      RedrawInner(RDW_INVALIDATE | RDW_UPDATENOW);
      return true;
    case ACMD_REDRAW:
      SkinData()->BGChanged = true;
      RedrawInner(RDW_INVALIDATE | RDW_UPDATENOW);
      return false;
    default: return SkinCommand(M);
  }
}

void TsCustomComboBoxEx::FocusChange(TMessage& M, bool Entering) {
  // The ComboBoxEx32 hands its focus to the inner window at once, which takes it from the box
  // again: that nested change must not undo the one running.
  constexpr std::uint16_t kFocusGuard = 0x1000;
  if ((SkinData()->CtrlSkinState & kFocusGuard) != 0) {
    classlib::TCustomComboBox::WndProc(M);
    return;
  }
  SkinData()->CtrlSkinState = std::uint16_t(SkinData()->CtrlSkinState | kFocusGuard);
  {
    const classlib::TScopeExit clear(
        [this] { SkinData()->CtrlSkinState = std::uint16_t(SkinData()->CtrlSkinState & ~kFocusGuard); });
    SkinData()->FFocused = Entering;
    SkinData()->FMouseAbove = false;
    SkinData()->BGChanged = true;
    classlib::TCustomComboBox::WndProc(M);
  }
  RedrawInner(RDW_INVALIDATE | RDW_UPDATENOW);
}

bool TsCustomComboBoxEx::ExSkinnedMessage(TMessage& M) {
  switch (M.Msg) {
    case WM_SETFOCUS:
    case classlib::CM_ENTER:
      if (!CanFocus()) return false;
      FocusChange(M, true);
      return true;
    case WM_KILLFOCUS:
    case classlib::CM_EXIT:
      // A nested loss (the inner window taking the focus) must not close a list opening.
      if ((SkinData()->CtrlSkinState & 0x1000) == 0) SetDroppedDown(false);
      FocusChange(M, false);
      return true;
    case WM_PAINT: classlib::TCustomComboBox::WndProc(M); return true;
    case WM_ERASEBKGND: M.Result = 1; return true;
    case WM_NCPAINT:
      SkinData()->SetUpdating(SkinData()->Updating());
      M.Result = 0;
      return true;
    case WM_SETCURSOR:
      if (!ComponentState().Contains(classlib::csDesigning))
        if (TsSkinManager* sm = SkinData()->GetSkinManager())
          if (sm->ActiveControl() != ExHandle() && sm->ActiveControl() != Handle()) {
            sm->SetActiveControl(Handle());
            Perform(classlib::CM_MOUSEENTER);
          }
      return false;
    case WM_SETFONT:
    case CB_SETITEMHEIGHT:
    case classlib::CM_VISIBLECHANGED:
    case classlib::CM_ENABLEDCHANGED:
    case classlib::CM_COLORCHANGED:
    case classlib::CM_MOUSEWHEEL: SkinData()->BGChanged = true; return false;
    case WM_STYLECHANGED: ReleaseList(); return false;
    case WM_COMMAND:
      if (HIWORD(M.WParam) == CBN_CLOSEUP) {
        SetDroppedFlag(false);
        SkinData()->BGChanged = true;
        RedrawInner(RDW_INVALIDATE | RDW_UPDATENOW);
      }
      return false;
    case classlib::CN_COMMAND:
      if (HIWORD(M.WParam) == CBN_DROPDOWN) {
        SetDroppedFlag(true);
        SkinData()->BGChanged = true;
        SkinList(NativeList());
      } else if (HIWORD(M.WParam) == CBN_CLOSEUP) {
        SkinData()->BGChanged = true;
        SetDroppedFlag(false);
        Perform(classlib::CM_MOUSELEAVE);
        RedrawInner(RDW_INVALIDATE | RDW_UPDATENOW);
      }
      return false;
    case WM_CTLCOLORLISTBOX: SkinList(reinterpret_cast<HWND>(M.LParam)); return false;
    case WM_PRINT:
      SkinData()->SetUpdating(false);
      WMPaint(reinterpret_cast<HDC>(M.WParam));
      return true;
    case classlib::CM_MOUSEENTER:
    case classlib::CM_MOUSELEAVE:
      if (M.LParam != 0) return false;
      MouseHover(M);
      return true;
    default: return false;
  }
}

void TsCustomComboBoxEx::AfterInheritedEx(const TMessage& M) {
  switch (M.Msg) {
    case WM_SIZE:
    case CB_SETCURSEL:
    case classlib::CM_TEXTCHANGED:
    case classlib::CM_CHANGED:
      SkinData()->BGChanged = true;
      RedrawInner(RDW_INVALIDATE | RDW_UPDATENOW);
      break;
    case classlib::CM_ENABLEDCHANGED:
      SkinData()->BGChanged = true;
      RedrawInner(RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      break;
    case CBEM_SETIMAGELIST:
    case CBEM_INSERTITEMW:
    case CBEM_SETITEMW:
    case CBEM_DELETEITEM:
      // The selected item's image or text may have changed under the cache.
      SkinData()->BGChanged = true;
      RedrawInner(RDW_INVALIDATE);
      break;
    default: break;
  }
}

void TsCustomComboBoxEx::BoxWndProc(TMessage& M) {
  if (M.Msg == SM_ALPHACMD && ExSkinCommand(M)) return;
  if (LRESULT answer = 0; ReadOnlyRefuses(M, answer)) {
    M.Result = answer;
    return;
  }
  if (M.Msg == WM_DRAWITEM && !(Skinned() && SkinData()->Updating())) {
    WMDrawItem(M);
    if (M.Result == 1) return;
  }
  if (ControlIsReady(this) && Skinned()) {
    if (ExSkinnedMessage(M)) return;
    if (CommonWndProc(M, SkinData())) return;
    const TMessage before = M;
    classlib::TCustomComboBox::WndProc(M);
    if (before.Msg == SM_ALPHACMD && CommandOf(before.WParam) == kAcmdDroppedDown) M.Result = DroppedDown() ? 1 : 0;
    AfterInheritedEx(before);
    return;
  }
  classlib::TCustomComboBox::WndProc(M);
}

void TsCustomComboBoxEx::DeclareProperties(classlib::TClassDecl<TsCustomComboBoxEx>& d) {
  classlib::DeclareComboBoxExProperties(d);
  d.Integer(L"DropDownCount", &TsCustomComboBoxEx::DropDownCount, &TsCustomComboBoxEx::SetDropDownCount, 8);
  d.Bool(L"ShowButton", &TsCustomComboBoxEx::ShowButton, &TsCustomComboBoxEx::SetShowButton, true);
}

// ---------------------------------------------------------------------------------------------
// Colour box

TsCustomColorBox::TsCustomColorBox(classlib::TComponent* AOwner) : TsCustomComboBoxEx(AOwner) {
  TsCustomComboBoxEx::SetStyle(classlib::csDropDownList);
  SkinData()->COC = kColorBoxCoc;
}

classlib::TObject* TsCustomColorBox::ColorObject(TColor Color) {
  // The item's object slot carries the colour value itself, never an object.
  return reinterpret_cast<classlib::TObject*>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(Color)));
}

TColor TsCustomColorBox::GetColor(int I) const {
  if (I < 0 || I >= Items()->Count()) return classlib::clNone;
  return static_cast<TColor>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(Items()->Objects(I))));
}

TRect TsCustomColorBox::ColorRect(const TRect& Rect, TOwnerDrawState State) const {
  TRect r = Rect;
  if (FShowColorName) {
    r.Right = r.Left + 2 * (r.Bottom - r.Top);
  } else {
    const TRect br = ButtonRect();
    r.Right -= br.Right - br.Left + (ShowButton() ? 3 : 0);
  }
  const int inset = State.Contains(classlib::odFocused) ? FMargin + 1 : 1;
  return TRect{r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
}

std::wstring TsCustomColorBox::GetColorName(int I) const {
  return I >= 0 && I < Items()->Count() ? Items()->Strings(I) : std::wstring();
}

std::vector<TColor> TsCustomColorBox::Colors() const {
  std::vector<TColor> colors;
  for (int i = 0; i < Items()->Count(); ++i) colors.push_back(GetColor(i));
  return colors;
}

void TsCustomColorBox::Repaint() {
  SkinData()->BGChanged = true;
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TsCustomColorBox::CreateWnd() {
  TsCustomComboBoxEx::CreateWnd();
  if (FNeedToPopulate) PopulateList();
}

void TsCustomColorBox::SetStyle(TsColorBoxStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  SetEnabled(ColorBoxEnabled(FStyle));
  PopulateList();
  SkinData()->Invalidate();
}

void TsCustomColorBox::SetMargin(int Value) {
  const int margin = ClampedMargin(Value, Height());
  if (margin == FMargin) return;
  FMargin = margin;
  Invalidate();
}

void TsCustomColorBox::SetShowColorName(bool Value) {
  if (Value == FShowColorName) return;
  FShowColorName = Value;
  Invalidate();
}

void TsCustomColorBox::SetDefaultColorColor(TColor Value) {
  if (Value == FDefaultColorColor) return;
  FDefaultColorColor = Value;
  Invalidate();
}

void TsCustomColorBox::SetNoneColorColor(TColor Value) {
  if (Value == FNoneColorColor) return;
  FNoneColorColor = Value;
  Invalidate();
}

TColor TsCustomColorBox::Selected() const {
  if (!HandleAllocated()) return FSelectedColor;
  const int index = ItemIndex();
  return index < 0 ? kNoColorSelected : GetColor(index);
}

void TsCustomColorBox::SetSelected(TColor Value) {
  if (HandleAllocated()) {
    const TColorSelection s = ColorSelection(Colors(), Value, FStyle.Contains(cbCustomColor));
    if (s.CustomTakesColor) Items()->SetObjects(0, ColorObject(Value));
    SetItemIndex(s.Index);
    // The box and its inner window drawn again at once.
    Perform(SM_ALPHACMD, AlphaCmd(ACMD_REDRAW), 0);
  }
  FSelectedColor = Value;
}

void TsCustomColorBox::PopulateList() {
  if (!HandleAllocated() || ComponentState().Contains(classlib::csDestroying)) {
    FNeedToPopulate = true;
    return;
  }
  FNeedToPopulate = false;
  classlib::TStrings* items = Items();
  items->BeginUpdate();
  const classlib::TScopeExit end([items] { items->EndUpdate(); });
  TColor custom = classlib::clBlack;
  if (FStyle.Contains(cbCustomColor) && items->Count() > 0) custom = GetColor(0);
  // A box whose window is new has no item selected yet: the colour chosen before the window existed
  // (from a description, say) is the one to select again, or it would be lost at the first filling.
  const TColor selected = Selected() == kNoColorSelected ? FSelectedColor : Selected();
  items->Clear();

  for (const TNamedColor& c : StyleColors(classlib::ColorIdents().Entries, FStyle)) {
    std::wstring name = c.Name;
    if (OnColorName) OnColorName(this, c.Color, name);
    items->AddObject(name, ColorObject(c.Color));
  }
  if (FStyle.Contains(cbSavedColors))
    if (TsColorDialog* dialog = ExistingColorBoxDialog())
      for (int i = 0; i < dialog->CustomColors()->Count(); ++i) {
        const std::wstring text = dialog->CustomColors()->Strings(i);
        TColor color = 0;
        if (SavedColor(text, color)) items->InsertObject(0, text, ColorObject(color));
      }
  if (FStyle.Contains(cbCustomColor)) items->InsertObject(0, kCustomColorCaption, ColorObject(custom));
  if (FStyle.Contains(cbCustomColors) && OnGetColors) OnGetColors(this, items);
  SetSelected(selected);
}

bool TsCustomColorBox::PickCustomColor() {
  TsColorDialog* dialog = ColorBoxDialog();
  dialog->SetColor(classlib::ColorToRGB(GetColor(0)));
  if (!dialog->Execute()) return false;
  {
    const HWND inner = ExHandle();
    if (inner != nullptr) SendMessageW(inner, WM_SETREDRAW, FALSE, 0);
    const classlib::TScopeExit redraw([inner] {
      if (inner != nullptr) SendMessageW(inner, WM_SETREDRAW, TRUE, 0);
    });
    // The new custom colour may be among the saved ones now.
    if (FStyle.Contains(cbSavedColors)) PopulateList();
    if (Items()->Count() > 0) Items()->SetObjects(0, ColorObject(dialog->Color()));
    SetSelected(dialog->Color());
    SetItemIndex(0);
  }
  Repaint();
  return true;
}

void TsCustomColorBox::CloseUp() { FListSelected = true; }

void TsCustomColorBox::KeyDown(WORD& Key, classlib::TShiftState Shift) {
  FListSelected = false;
  TsCustomComboBoxEx::KeyDown(Key, Shift);
}

void TsCustomColorBox::KeyPress(wchar_t& Key) {
  TsCustomComboBoxEx::KeyPress(Key);
  if (Key == L'\r' && FStyle.Contains(cbCustomColor) && ItemIndex() == 0) {
    PickCustomColor();
    Key = 0;
  }
}

void TsCustomColorBox::Select() {
  if (FListSelected) {
    FListSelected = false;
    if (FStyle.Contains(cbCustomColor) && ItemIndex() == 0 && !PickCustomColor()) return;
  }
  TsCustomComboBoxEx::Select();
}

void TsCustomColorBox::WndProc(TMessage& M) {
  if (M.Msg == classlib::CN_COMMAND && !ReadOnly()) {
    const WORD code = HIWORD(M.WParam);
    if (code == CBN_DROPDOWN && FStyle.Contains(cbSavedColors)) PopulateList();
    if (code == CBN_CLOSEUP) CloseUp();
  }
  TsCustomComboBoxEx::WndProc(M);
}

void TsCustomColorBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  if (OwnerDrawnWithEvent())
    TsCustomComboBoxEx::DrawItem(Index, Rect, State);
  else
    DrawSkinItem(Index, Rect, Canvas()->Handle(), State);
}

void TsCustomColorBox::WMDrawItem(TMessage& M) {
  // Drawn with or without the skin: the system's box would show no swatch.
  const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(M.LParam);
  const TRect r{dis->rcItem.left, dis->rcItem.top, dis->rcItem.right, dis->rcItem.bottom};
  M.Result = DrawSkinItem(int(dis->itemID), r, dis->hDC, ExItemState(dis->itemState)) ? 1 : 0;
}

bool TsCustomColorBox::DrawSkinItem(int Index, const TRect& Rect, HDC DC, TOwnerDrawState State) {
  const int w = Rect.Right - Rect.Left, h = Rect.Bottom - Rect.Top;
  if (Index < 0 || w <= 0 || h <= 0 || DC == nullptr) return false;
  const bool skinned = Skinned();
  TsSkinManager* sm = skinned ? SkinData()->GetSkinManager() : nullptr;
  const bool editPart = State.Contains(classlib::odComboBoxEdit);
  const bool selected = State.Contains(classlib::odSelected);
  classlib::TBitmap* cache = SkinData()->CacheBmp();
  const bool fromCache = skinned && editPart && cache != nullptr && cache->Width() > 0;
  const int selection = sm != nullptr ? sm->GetSkinIndex("SELECTION") : -1;
  int section = -1;
  if (sm != nullptr) section = selected ? selection : (editPart ? SkinData()->SkinIndex : sm->GetSkinIndex("EDIT"));

  auto bmp = NewItemBitmap(w, h, Font());
  classlib::TCanvas* canvas = bmp->Canvas();
  const HDC bdc = canvas->Handle();
  const TCacheInfo ci = ItemBackground(cache, fromCache, Rect, Color());
  const TRect all{0, 0, w, h};
  if (!selected || (editPart && !FShowColorName)) {
    if (fromCache)
      BitBlt(bdc, 0, 0, w, h, cache->Canvas()->Handle(), Rect.Left, Rect.Top, SRCCOPY);
    else
      FillRect(bdc, all, Color());
  } else if (sm == nullptr) {
    FillRect(bdc, all, classlib::clHighlight);
  } else if (selection < 0) {
    FillRect(bdc, all, sm->Records().GetHighLightColor(true));
  } else {
    PaintItem(selection, "SELECTION", ci, true, 1, all, TPoint{0, 0}, bmp.get(), sm, -1, -1);
  }

  TColor c = GetColor(Index);
  if (c == classlib::clDefault) c = FDefaultColorColor;
  if (c == classlib::clNone) c = FNoneColorColor;
  c = classlib::ColorToRGB(c);
  const TColor frame = SwatchFrameColor(c, selected);
  if (editPart && !FShowColorName) {
    const int inset = FMargin + 1;
    const TRect swatch{inset, inset, w - inset, h - inset};
    if (selected) {
      FillRect(bdc, all, c);
      if (State.Contains(classlib::odFocused)) {
        RECT focus{0, 0, w, h};
        DrawFocusRect(bdc, &focus);
      }
    } else {
      FillRect(bdc, swatch, c);
      FrameRect(bdc, swatch, frame);
    }
  } else {
    const int inset = editPart ? FMargin + 1 : 1;
    const int side = h - 2 * inset;
    const TRect swatch{inset + 2, inset, inset + 2 + 2 * side, h - inset};
    FillRect(bdc, swatch, c);
    FrameRect(bdc, swatch, frame);
    TRect text{swatch.Right + 5, 0, w, h};
    const std::wstring name = GetColorName(Index);
    if (section >= 0) {
      acWriteTextEx(canvas, name, true, text, kExItemTextFlags, section, selected, sm);
    } else {
      TColor font = Font()->Color();
      if (selected) font = sm != nullptr ? sm->Records().GetHighLightFontColor(true) : classlib::clHighlightText;
      DrawPlainText(canvas, name, text, kExItemTextFlags, font);
      if (State.Contains(classlib::odFocused) && sm == nullptr) {
        RECT focus{text.Left - 2, 0, w, h};
        DrawFocusRect(bdc, &focus);
      }
    }
  }
  BitBlt(DC, Rect.Left, Rect.Top, w, h, bdc, 0, 0, SRCCOPY);
  return true;
}

void TsCustomColorBox::DeclareProperties(classlib::TClassDecl<TsCustomColorBox>& d) {
  d.Set(L"Style", &TsCustomColorBox::Style, &TsCustomColorBox::SetStyle, kDefaultColorBoxStyle);
  d.Integer(L"Margin", &TsCustomColorBox::Margin, &TsCustomColorBox::SetMargin, 0);
  d.Color(L"Selected", &TsCustomColorBox::Selected, &TsCustomColorBox::SetSelected, classlib::clBlack);
  d.Bool(L"ShowColorName", &TsCustomColorBox::ShowColorName, &TsCustomColorBox::SetShowColorName, true);
  d.Color(L"DefaultColorColor", &TsCustomColorBox::DefaultColorColor, &TsCustomColorBox::SetDefaultColorColor,
          classlib::clBlack);
  d.Color(L"NoneColorColor", &TsCustomColorBox::NoneColorColor, &TsCustomColorBox::SetNoneColorColor,
          classlib::clBlack);
  d.Event(L"OnColorName", &TsCustomColorBox::OnColorName);
  d.Event(L"OnGetColors", &TsCustomColorBox::OnGetColors);
}

void RegisterComboBoxesClasses() {
  RegisterComboBoxClasses();
  classlib::RegisterClass<TsCustomComboBoxEx, TsCustomComboBox>(L"TsCustomComboBoxEx");
  classlib::RegisterClass<TsComboBoxEx, TsCustomComboBoxEx>(L"TsComboBoxEx");
  classlib::RegisterClass<TsCustomColorBox, TsCustomComboBoxEx>(L"TsCustomColorBox");
  classlib::RegisterClass<TsColorBox, TsCustomColorBox>(L"TsColorBox");
}

}  // namespace skin
