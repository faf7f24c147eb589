// The items of a skinned list view in its icon, small-icon and list views: drawn straight onto the
// list's canvas, selected and hot items on the skin's "SELECTION", check boxes from the skin.
#include <algorithm>
#include <string>

#include "skin/controls/sListView.h"
#include "skin/controls/sListViewPaint.h"
#include "skin/core/acntRects.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sSkinTextWin32.h"
#include "skin/graphics/sBitmapOverloads.h"

namespace skin {

using classlib::TCustomDrawState;
using classlib::TListItem;
using listview::FillSolid;
using listview::kRowTextFlags;
using listview::TextIn;

namespace {

// The longest caption a list view shows.
constexpr std::size_t kMaxCaption = 259;

TRect ToTRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The height Text takes wrapped in Width with Flags.
int WrappedHeight(HDC dc, const std::wstring& text, int width, UINT flags) {
  RECT r{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), int(text.size()), &r, (flags | DT_CALCRECT) & ~UINT(DT_END_ELLIPSIS | DT_WORD_ELLIPSIS));
  return r.bottom - r.top;
}

// Text shortened from its end, "..." after it, until it fits Height when wrapped in Width; the text
// itself when it fits.
std::wstring FittedCaption(HDC dc, std::wstring text, int width, int height, UINT flags) {
  if (WrappedHeight(dc, text, width, flags) <= height) return text;
  while (!text.empty()) {
    text.pop_back();
    if (WrappedHeight(dc, text + L"...", width, flags) <= height) break;
  }
  return text + L"...";
}

}  // namespace

classlib::TCustomImageList* TsCustomListView::GetImageList() const {
  return ViewStyle() == classlib::vsIcon ? LargeImages() : SmallImages();
}

void TsCustomListView::DrawViewItem(TListItem* Item, TCustomDrawState State) {
  const HWND h = Handle();
  const int index = Item->Index();
  const auto itemRect = [&](int part) {
    RECT r{};
    r.left = part;
    return SendMessageW(h, LVM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r)) ? ToTRect(r) : TRect{};
  };
  const bool icon = ViewStyle() == classlib::vsIcon;
  const TRect I = itemRect(LVIR_ICON), L = itemRect(LVIR_LABEL);
  TRect B = itemRect(LVIR_BOUNDS);
  // Some lists leave the lower part of an icon's label out of its bounds.
  if (icon && !IsRectEmpty(L))
    B = {std::min(B.Left, L.Left), std::min(B.Top, L.Top), std::max(B.Right, L.Right), std::max(B.Bottom, L.Bottom)};
  if (IsRectEmpty(B)) return;
  const RECT br{B.Left, B.Top, B.Right, B.Bottom};
  std::optional<TRowPaint> own;
  TRowPaint& paint = PaintInUse(own);
  TsSkinManager* sm = FCommonData->GetSkinManager();
  const TItemLook look = ReadItemLook(index, br, State, paint);
  classlib::TCanvas* canvas = Canvas();
  const HDC dc = canvas->Handle();

  std::wstring caption = Item->Caption().substr(0, kMaxCaption);
  UINT flags = kRowTextFlags | DrawTextBiDiModeFlagsReadingOnly();
  if (icon)
    flags = (flags & ~UINT(DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_EXPANDTABS)) | DT_CENTER | DT_WORDBREAK |
            DT_END_ELLIPSIS | DT_WORD_ELLIPSIS;
  const int cw = CheckWidth(sm) + 2;
  const bool checks = StateImages() == nullptr && Checkboxes();
  // The caption one pixel in from the label's left, as the system puts it, and clear of the check
  // box; icon captions fill the label.
  TRect text = icon ? L : TRect{L.Left + 2, L.Top, std::min(L.Right, B.Right), L.Bottom};
  if (!icon && checks) text.Left = std::max(text.Left, B.Left + 3 + cw + 2);
  // A caption longer than its item ends in an ellipsis rather than run over its neighbour.
  if (!icon) flags |= DT_END_ELLIPSIS;
  if (icon && !IsRectEmpty(L)) {
    if (look.DrawnSelected && !look.Hot)
      text.Bottom = std::min(L.Top + WrappedHeight(dc, caption, L.Right - L.Left, flags) + 2, L.Bottom);
    else
      caption = FittedCaption(dc, caption, L.Right - L.Left, L.Bottom - L.Top, flags);
  }

  FillSolid(dc, B, Color());
  if (look.DrawnSelected) {
    if (iSelectIndex < 0) {
      SIZE extent{};
      GetTextExtentPoint32W(dc, caption.c_str(), int(caption.size()), &extent);
      const TRect area = icon ? L : TRect{L.Left, L.Top, std::min<int>(L.Right, L.Left + extent.cx + 5), L.Bottom};
      FillSolid(dc, area, sm->Records().GetHighLightColor(look.FocusedItem));
      if (look.ListFocused) {
        const RECT focus{area.Left, area.Top, area.Right, area.Bottom};
        DrawFocusRect(dc, &focus);
      }
    } else {
      auto bmp = NewBitmap32(B.Right - B.Left, B.Bottom - B.Top);
      TCacheInfo plain;
      plain.FillColor = Color();
      PaintItem(iSelectIndex, "SELECTION", plain, true, look.ListFocused ? 1 : 0,
                TRect{0, 0, B.Right - B.Left, B.Bottom - B.Top}, TPoint{0, 0}, bmp.get(), sm);
      if (look.Hot) BlendWithCache(bmp.get(), B);
      BitBlt(dc, B.Left, B.Top, B.Right - B.Left, B.Bottom - B.Top, bmp->Canvas()->Handle(), 0, 0, SRCCOPY);
    }
  }

  // The image, centred in its place; in the icon views together with the check box before it.
  TRect image{};
  if (classlib::TCustomImageList* images = GetImageList();
      images != nullptr && Item->ImageIndex() >= 0 && Item->ImageIndex() < images->Count() && !IsRectEmpty(I)) {
    const bool besideCheck = checks && (icon || ViewStyle() == classlib::vsSmallIcon);
    const int x = I.Left + (I.Right - I.Left - images->Width() + (besideCheck ? CheckWidth(sm) : 0)) / 2;
    const int y = I.Top + (I.Bottom - I.Top - images->Height()) / 2;
    // A selected item's image in a focused list takes the system's focus look, blended with the highlight.
    const classlib::TDrawingStyle style =
        look.Selected && look.ListFocused ? classlib::dsFocus : images->DrawingStyle();
    images->Draw(canvas, x, y, Item->ImageIndex(), style, images->ImageType(), Enabled());
    image = {x, y, x + images->Width(), y + images->Height()};
  }

  if (StateImages() != nullptr) {
    if (ViewStyle() == classlib::vsList && Item->StateIndex() >= 0 && Item->StateIndex() < StateImages()->Count())
      StateImages()->Draw(canvas, B.Left, B.Top + (B.Bottom - B.Top - StateImages()->Height()) / 2, Item->StateIndex(),
                          Enabled());
  } else if (checks) {
    TRect mark{B.Left + 3, B.Top, B.Left + 3 + cw, B.Bottom};
    if (icon) {
      // Beside the lower part of the image, or centred above the caption without one.
      const int centre = (L.Left + L.Right) / 2;
      mark = IsRectEmpty(image) ? TRect{centre - cw / 2, L.Top - cw, centre - cw / 2 + cw, L.Top}
                                : TRect{std::max(B.Left, image.Left - cw), image.Bottom - cw, image.Left, image.Bottom};
      if (mark.Right - mark.Left < cw) mark.Right = mark.Left + cw;
    }
    if (!IsRectEmpty(mark)) {
      // Over whatever the item shows there: its selection or the list's colour.
      auto bmp = NewBitmap32(mark.Right - mark.Left, mark.Bottom - mark.Top);
      BitBlt(bmp->Canvas()->Handle(), 0, 0, bmp->Width(), bmp->Height(), dc, mark.Left, mark.Top, SRCCOPY);
      acDrawCheck(TRect{0, 0, bmp->Width(), bmp->Height()}, look.Checked ? 1 : 0, Enabled(), bmp.get(),
                  MakeCacheInfo(bmp.get()), sm);
      BitBlt(dc, mark.Left, mark.Top, bmp->Width(), bmp->Height(), bmp->Canvas()->Handle(), 0, 0, SRCCOPY);
    }
  }

  if (IsRectEmpty(text) || caption.empty()) return;
  if (FCommonData->CustomFont()) {
    TextIn(dc, caption, text, flags, Font()->Color());
  } else if (look.DrawnSelected && iSelectIndex >= 0) {
    const TColor kept = canvas->Font()->Color();
    acWriteTextEx(canvas, caption, true, text, flags, iSelectIndex, look.ListFocused && !look.Hot, sm);
    canvas->Font()->SetColor(kept);
  } else {
    TColor colour = Font()->Color();
    if (look.Selected)
      colour = sm->Records().GetHighLightFontColor(look.FocusedItem);
    else if (sm->IsValidSkinIndex(FCommonData->SkinIndex))
      colour = sm->Records().gd[std::size_t(FCommonData->SkinIndex)].Props[0].FontColor.Color;
    TextIn(dc, caption, text, flags, colour);
  }
}

}  // namespace skin
