// The page control without a skin: with visual styles the style's pane, tab items and buttons,
// without them classic edges; special tabs, bold or rotated captions and close buttons either way.
#include <windows.h>

#include <uxtheme.h>
#include <vssym32.h>

#include "classlib/GdiObject.h"
#include "classlib/ScopeExit.h"
#include "skin/controls/sPageControl.h"
#include "skin/core/sCommonDataDetail.h"
#include "skin/core/sSkinPaintWin32.h"

namespace skin {

using classlib::TTabSheet;
using detail::HasState;

namespace {

void Fill(HDC dc, const TRect& r, COLORREF colour) {
  const classlib::GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
  RECT rc{r.Left, r.Top, r.Right, r.Bottom};
  FillRect(dc, &rc, brush.get());
}

void Edge(HDC dc, const TRect& r, UINT edge, UINT flags) {
  RECT rc{r.Left, r.Top, r.Right, r.Bottom};
  DrawEdge(dc, &rc, edge, flags);
}

// A one-pixel frame: light on the top and left, dark on the bottom and right (raised), or swapped.
void Frame3D(HDC dc, const TRect& r, bool raised) {
  const COLORREF light = RGB(255, 255, 255), dark = GetSysColor(COLOR_BTNSHADOW);
  Fill(dc, TRect{r.Left, r.Top, r.Right, r.Top + 1}, raised ? light : dark);
  Fill(dc, TRect{r.Left, r.Top, r.Left + 1, r.Bottom}, raised ? light : dark);
  Fill(dc, TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, raised ? dark : light);
  Fill(dc, TRect{r.Right - 1, r.Top, r.Right, r.Bottom}, raised ? dark : light);
}

UINT TabSides(classlib::TTabPosition p) {
  switch (p) {
    case classlib::tpTop: return BF_LEFT | BF_TOP | BF_RIGHT;
    case classlib::tpBottom: return BF_LEFT | BF_RIGHT | BF_BOTTOM;
    case classlib::tpLeft: return BF_LEFT | BF_TOP | BF_BOTTOM;
    case classlib::tpRight: return BF_TOP | BF_RIGHT | BF_BOTTOM;
  }
  return BF_RECT;
}

}  // namespace

// A visual-style class of the control's window; empty where visual styles are off for it.
class TsPageControl::TStyle {
 public:
  TStyle(HWND Wnd, const wchar_t* ClassList)
      : theme_(Wnd != nullptr && IsAppThemed() ? OpenThemeData(Wnd, ClassList) : nullptr) {}
  ~TStyle() {
    if (theme_ != nullptr) CloseThemeData(theme_);
  }
  TStyle(const TStyle&) = delete;
  TStyle& operator=(const TStyle&) = delete;
  explicit operator bool() const { return theme_ != nullptr; }
  void Draw(HDC DC, int Part, int State, const TRect& R) const {
    RECT rc{R.Left, R.Top, R.Right, R.Bottom};
    DrawThemeBackground(theme_, DC, Part, State, &rc, nullptr);
  }

 private:
  HTHEME theme_;
};

void TsPageControl::StdPaint(HDC DC) {
  if (Parent() == nullptr || HasState(Parent(), classlib::csDestroying) || HasState(this, classlib::csLoading)) return;
  const TRect client{0, 0, Width(), Height()};
  if (const TStyle tab(Handle(), L"TAB"); tab) {
    RECT rc{client.Left, client.Top, client.Right, client.Bottom};
    DrawThemeParentBackground(Handle(), DC, &rc);
    if (Style() == classlib::tsTabs) tab.Draw(DC, TABP_PANE, 0, PageRect());
  } else {
    Fill(DC, client, classlib::ColorToRGB(Color()));
    if (Style() == classlib::tsTabs) Edge(DC, PageRect(), EDGE_RAISED, BF_RECT);
  }
  DrawStdTabs(DC);
  StoredVisiblePageCount = VisibleTabsCount();
}

void TsPageControl::DrawStdTabs(HDC DC) {
  TTabSheet* active = ActivePage();
  const bool activeIsTab = active != nullptr && TabTypeOf(active->PageIndex()) == ttTab;
  for (int i = 0; i < PageCount(); ++i) {
    if (!Pages(i)->TabVisible() || (activeIsTab && Pages(i) == active)) continue;
    DrawStdTab(i, i == DroppedDownItem ? 2 : (i == CurItem() ? 1 : 0), DC);
  }
  if (activeIsTab && active->TabVisible()) DrawStdTab(active->PageIndex(), 2, DC);
}

void TsPageControl::DrawStdTab(int PageIndex, int State, HDC DC) {
  TTabSheet* page = PageIndex >= 0 && PageIndex < PageCount() ? Pages(PageIndex) : nullptr;
  if (page == nullptr || !page->TabVisible()) return;
  TRect r = TabRect(page->TabIndex());
  if (State == 1 && r.Left < 0) return;
  const bool special = IsSpecialTab(PageIndex, false);
  if (special)
    r = ShrinkSpecialTab(r, TabPosition());
  else if (State == 2 && Style() == classlib::tsTabs)
    r = TRect{r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2};
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  auto bmp = TabBitmap(page, r);
  const HDC dc = bmp->Canvas()->Handle();
  const TRect all{0, 0, r.Right - r.Left, r.Bottom - r.Top};
  TColor fontColour = classlib::ColorToRGB(Font()->Color());
  if (!DrawStyledTab(page, State, special, r, DC, bmp.get(), fontColour))
    DrawClassicTab(page, State, special, r, DC, bmp.get(), fontColour);
  if (!OwnerDraw()) {
    if (!page->Enabled() || !Enabled()) fontColour = TColor(GetSysColor(COLOR_GRAYTEXT));
    PaintTabContent(bmp.get(), page, State, fontColour, false);
  } else if (OnDrawTab) {
    const int saved = SaveDC(dc);
    SetViewportOrgEx(dc, -r.Left, -r.Top, nullptr);
    Canvas()->SetHandle(dc);
    const classlib::TScopeExit restore([&] {
      Canvas()->SetHandle(nullptr);
      RestoreDC(dc, saved);
    });
    OnDrawTab(this, page->TabIndex(), r, State != 0);
  }
  BitBlt(DC, r.Left, r.Top, all.Right, all.Bottom, dc, 0, 0, SRCCOPY);
}

bool TsPageControl::DrawStyledTab(TTabSheet* Page, int State, bool Special, const TRect& R, HDC DC,
                                  classlib::TBitmap* Bmp, TColor& FontColour) {
  const TStyle tab(Handle(), L"TAB");
  if (!tab) return false;
  const TStyle bar(Handle(), L"TOOLBAR");
  const TStyle button(Handle(), L"BUTTON");
  const HDC dc = Bmp->Canvas()->Handle();
  const TRect all{0, 0, R.Right - R.Left, R.Bottom - R.Top};
  const int toolState = State == 0 ? TS_NORMAL : State == 1 ? TS_HOT : TS_PRESSED;
  // The tab starts from what lies under it.
  BitBlt(dc, 0, 0, all.Right, all.Bottom, DC, R.Left, R.Top, SRCCOPY);
  if (Special) {
    if (State > 0) Fill(dc, all, classlib::ColorToRGB(Color()));
    if (TabTypeOf(Page->PageIndex()) == ttMenu) {
      FontColour = TColor(GetSysColor(COLOR_MENUTEXT));
      if (State > 0) {
        Fill(dc, TRect{1, 1, all.Right - 1, all.Bottom - 1}, GetSysColor(COLOR_MENUHILIGHT));
        FontColour = TColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
      }
    } else if (bar) {
      bar.Draw(dc, TP_BUTTON, toolState, all);
    }
    return true;
  }
  switch (Style()) {
    case classlib::tsButtons:
      if (button) button.Draw(dc, BP_PUSHBUTTON, State == 0 ? PBS_NORMAL : State == 1 ? PBS_HOT : PBS_PRESSED, all);
      break;
    case classlib::tsFlatButtons:
      if (R.Left > 6) Edge(DC, TRect{R.Left - 6, R.Top, R.Left, R.Bottom}, EDGE_ETCHED, BF_LEFT);
      if (State < 2) Fill(dc, all, classlib::ColorToRGB(Color()));
      if (bar) bar.Draw(dc, TP_BUTTON, toolState, all);
      break;
    case classlib::tsTabs:
      if (TabPosition() == classlib::tpTop) {
        tab.Draw(dc, TABP_TABITEM, State == 0 ? TIS_NORMAL : State == 1 ? TIS_HOT : TIS_SELECTED, all);
      } else if (State == 2) {
        // The pane's edge, reaching six pixels past the tab's inner side, stands for a side tab.
        TRect pane = all;
        if (TabPosition() == classlib::tpBottom) pane.Top -= 6;
        if (TabPosition() == classlib::tpLeft) pane.Right += 6;
        if (TabPosition() == classlib::tpRight) pane.Left -= 6;
        tab.Draw(dc, TABP_PANE, 0, pane);
      } else if (bar) {
        bar.Draw(dc, TP_BUTTON, State == 0 ? TS_PRESSED : TS_HOT, all);
      }
      break;
  }
  return true;
}

void TsPageControl::DrawClassicTab(TTabSheet* Page, int State, bool Special, const TRect& R, HDC DC,
                                   classlib::TBitmap* Bmp, TColor& FontColour) {
  const HDC dc = Bmp->Canvas()->Handle();
  const TRect all{0, 0, R.Right - R.Left, R.Bottom - R.Top};
  Fill(dc, all, classlib::ColorToRGB(Color()));
  if (Special) {
    if (TabTypeOf(Page->PageIndex()) == ttMenu) {
      if (State > 0) {
        Fill(dc, TRect{1, 1, all.Right - 1, all.Bottom - 1}, GetSysColor(COLOR_MENUHILIGHT));
        FontColour = TColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
      }
    } else if (State > 0) {
      Frame3D(dc, all, State == 1);
    }
  } else {
    switch (Style()) {
      case classlib::tsButtons: Edge(dc, all, State == 2 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT); break;
      case classlib::tsFlatButtons:
        if (R.Left > 6) Edge(DC, TRect{R.Left - 6, R.Top, R.Left, R.Bottom}, EDGE_ETCHED, BF_LEFT);
        if (State == 1) Frame3D(dc, all, true);
        if (State == 2) {
          Fill(dc, all, GetSysColor(COLOR_3DLIGHT));
          Edge(dc, all, EDGE_SUNKEN, BF_RECT);
        }
        break;
      case classlib::tsTabs: Edge(dc, all, EDGE_RAISED, TabSides(TabPosition())); break;
    }
  }
}

void TsPageControl::PaintPlainCloseButton(HDC DC, const TRect& R, int State) {
  if (const TStyle window(Handle(), L"WINDOW"); window) {
    window.Draw(DC, WP_SMALLCLOSEBUTTON, State == 0 ? CBS_NORMAL : State == 1 ? CBS_HOT : CBS_PUSHED, R);
    return;
  }
  Fill(DC, R, RGB(255, 255, 255));
  const TRect in{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  const COLORREF face = State == 0 ? RGB(171, 88, 88) : State == 1 ? RGB(255, 0, 0) : RGB(128, 0, 0);
  Fill(DC, in, face);
  const classlib::GdiObject<HPEN> pen(CreatePen(PS_SOLID, 2, RGB(255, 255, 255)));
  const HGDIOBJ old = SelectObject(DC, pen.get());
  MoveToEx(DC, in.Left + 3, in.Top + 3, nullptr);
  LineTo(DC, in.Right - 4, in.Bottom - 4);
  MoveToEx(DC, in.Left + 3, in.Bottom - 4, nullptr);
  LineTo(DC, in.Right - 4, in.Top + 3);
  SelectObject(DC, old);
}

}  // namespace skin
