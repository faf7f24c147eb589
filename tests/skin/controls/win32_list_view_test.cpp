// The skinned list view on a form with our skin, in report view with row selection as the
// configurator uses it: rows printed against the selection painted directly (focused, unfocused,
// under the mouse), the skin's check glyph and the caption beside it, grid lines; rows following a
// new font and column width from one paint to the next; the header's columns normal, hot, pressed
// (and let go when the header loses the mouse) and the empty piece; a header subclassed after the
// list; the application's draw handler kept; the plain look back without the skin; one mouse-leave
// event per leave; no GDI object left behind by repainting; a column without an image leaving no
// image space; grid lines waiting while another window holds the mouse; the sort
// marks; a destroyed header forgotten; the icon, small-icon and list views' selected, hot and
// checked items; the erase into a print DC, and its wait with the list on the screen. Scrolling
// with the skinned bars: the thumb dragged in every view style, arrows and page areas, and the
// skinned bar staying on the screen while rows come and go and while an arrow or the thumb is held;
// the hot header column ending whichever way the pointer leaves it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "classlib/ScopeExit.h"
#include "classlib/WindowHook.h"

#include "skin/controls/sListView.h"
#include "skin/core/acAnimLink.h"
#include "skin/core/sMessages.h"
#include "skin/graphics/acAlphaImageList.h"
#include "skin/graphics/sBlend32.h"
#include "skin/windows/acSBPaint.h"
#include "skin/windows/acSBUtils.h"
#include "skin/windows/acScrollGeometry.h"
#include "tests/skin/controls/CaptionReadingOrder.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/skin/controls/GdiCount.h"
#include "tests/skin/controls/SolidImages.h"
#include "tests/skin/windows/WindowsFixture.h"
#include "tests/support/MoveCursor.h"
#include "tests/support/ScreenGrab.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

// A procedure put over a header after the list hooked it, counting what passes.
WNDPROC underOver = nullptr;
int passedOver = 0;
LRESULT CALLBACK OverProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  ++passedOver;
  return CallWindowProcW(underOver, w, m, wp, lp);
}

std::uint32_t Pixel(COLORREF c) {
  return std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

struct ListViews : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    Ac_InstallScrollBarsLink();
    SetCursorPos(0, 0);  // no row is under the mouse unless a test puts it there
    form->SetBounds(30, 30, 500, 400);
    form->Show();
    Pump();
  }

  TsListView* NewList(int rows, bool checkboxes = false, int width = 300) {
    auto* l = classlib::Create<TsListView>(form.get());
    l->SetParent(form.get());
    l->SetBounds(10, 10, width, 200);
    l->SetViewStyle(vsReport);
    l->SetRowSelect(true);
    l->SetGridLines(true);
    l->SetCheckboxes(checkboxes);
    for (const wchar_t* caption : {L"Name", L"Value"}) {
      TListColumn* c = l->Columns()->Add();
      c->SetCaption(caption);
      c->SetWidth(100);
    }
    for (int i = 0; i < rows; ++i) {
      TListItem* item = l->Items()->Add();
      item->SetCaption(L"Row " + std::to_wstring(i));
      item->SubItems()->Add(L"Sub " + std::to_wstring(i));
    }
    l->Handle();
    Pump();
    return l;
  }

  // The system's own grid lines off (the list's property stays on): it draws them where the
  // skinned ones go, which would hide whether the list drew its own.
  static void OnlySkinnedGrid(TsListView* l) {
    SendMessageW(l->Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, 0);
    ASSERT_TRUE(l->GridLines());
  }

  // The client area as the list paints it (custom draw included).
  static std::unique_ptr<TBitmap> PrintClient(TWinControl* c) {
    RECT r{};
    GetClientRect(c->Handle(), &r);
    auto bmp = NewBitmap32(r.right, r.bottom);
    SendMessageW(c->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bmp->Canvas()->Handle()), PRF_CLIENT);
    return bmp;
  }

  static TRect RowRect(TWinControl* l, int index) {
    RECT r{};
    r.left = LVIR_BOUNDS;
    SendMessageW(l->Handle(), LVM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
    return {r.left, r.top, r.right, r.bottom};
  }

  // The focus on the list (or on the form); false when it did not go there.
  bool FocusOn(TWinControl* l, bool list) {
    if (list)
      l->SetFocus();
    else
      form->SetFocus();
    Pump();
    return (GetFocus() == l->Handle()) == list;
  }

  // The extent of Text in Font as the system measures it.
  static SIZE TextExtent(TFont* font, const std::wstring& text) {
    SIZE extent{};
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, font->Handle());
    GetTextExtentPoint32W(screen, text.c_str(), int(text.size()), &extent);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return extent;
  }

  // The header's client area as the list paints it.
  static std::unique_ptr<TBitmap> PrintHeader(HWND header) {
    RECT hr{};
    GetClientRect(header, &hr);
    auto bmp = NewBitmap32(hr.right, hr.bottom);
    SendMessageW(header, WM_PRINT, reinterpret_cast<WPARAM>(bmp->Canvas()->Handle()), PRF_CLIENT);
    return bmp;
  }

  // Pixels of the left edge strip (no text there) of the 100-wide column at Left in a printed
  // header that differ from the "COLHEADER" section painted directly in State.
  int HeaderEdgeDiffers(TBitmap* got, int left, int state) {
    const int h = got->Height();
    auto direct = Direct("COLHEADER", state, 100, h, TPoint{left, 0});
    int differ = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < 3; ++x) differ += Rgb(direct.get(), x, y) != Rgb(got, left + x, y);
    return differ;
  }

  // The colour of a "SELECTION" cell of State, painted directly.
  std::uint32_t SelectionColour(int state) { return Rgb(Direct("SELECTION", state, 8, 8, TPoint{0, 0}).get(), 4, 4); }

  // How many pixels of Row (in Bmp) have Colour, of how many.
  static std::pair<int, int> Share(TBitmap* bmp, const TRect& row, std::uint32_t colour) {
    int n = 0, all = 0;
    for (int y = row.Top; y < row.Bottom - 1; ++y)
      for (int x = row.Left; x < std::min<int>(row.Right, bmp->Width()); ++x, ++all) n += Rgb(bmp, x, y) == colour;
    return {n, all};
  }
};

TEST_F(ListViews, SelectedRowsShowTheSelectionFocusedAndUnfocused) {
  TsListView* l = NewList(5);
  ASSERT_TRUE(l->SkinData()->Skinned());
  l->Items()->Items(1)->SetSelected(true);
  l->SetFocus();
  Pump();
  ASSERT_EQ(GetFocus(), l->Handle());
  auto focused = PrintClient(l);
  const TRect row = RowRect(l, 1);
  auto [onFocused, all] = Share(focused.get(), row, SelectionColour(1));
  EXPECT_GT(onFocused, all * 3 / 4) << "the focused list's selected row is the selection's hot cell";
  // Our skin's selection writes in white when hot.
  EXPECT_GT(Share(focused.get(), row, 0xFFFFFF).first, 10) << "the caption is written in the selection's colours";

  // Unfocused with HideSelection the row is drawn as any other; without it, as the normal cell.
  form->SetFocus();
  Pump();
  auto hidden = PrintClient(l);
  const std::uint32_t plain = Pixel(ColorToRGB(l->Color()));
  EXPECT_GT(Share(hidden.get(), row, plain).first, Share(hidden.get(), row, plain).second / 2);
  EXPECT_EQ(Share(hidden.get(), row, SelectionColour(1)).first, 0);
}

// A list with a font of its own writes a selected row's caption in that font's colour.
TEST_F(ListViews, ACustomFontKeepsItsColourOnASelectedRow) {
  TsListView* l = NewList(3);
  l->SkinData()->SetCustomFont(true);
  l->Font()->SetColor(clRed);
  l->Items()->Items(1)->SetSelected(true);
  l->SetFocus();
  Pump();
  ASSERT_EQ(GetFocus(), l->Handle());
  auto printed = PrintClient(l);
  const TRect row = RowRect(l, 1);
  const TRect caption{row.Left, row.Top, 100, row.Bottom};
  EXPECT_GT(Share(printed.get(), caption, 0xFF0000).first, 5) << "red strokes";
}

// Gaining and losing the focus switches the list's drawing off around the system's handling and
// then redraws the selected rows, so the rows do not flicker; a double-buffered list needs neither.
TEST_F(ListViews, AFocusChangeHoldsTheDrawingUnlessTheListIsDoubleBuffered) {
  for (const bool buffered : {false, true}) {
    SCOPED_TRACE(buffered ? "double-buffered" : "plain");
    TsListView* l = NewList(3);
    l->SetDoubleBuffered(buffered);
    l->Items()->Items(1)->SetSelected(true);
    Pump();
    int redrawOff = 0, redrawItems = 0;
    TWindowHook watch(l->Handle(), [&](HWND, UINT msg, WPARAM w, LPARAM lp, const TWindowHook::TNext& next) {
      if (msg == WM_SETREDRAW && w == FALSE) ++redrawOff;
      if (msg == LVM_REDRAWITEMS) ++redrawItems;
      return next(msg, w, lp);
    });
    l->SetFocus();
    Pump();
    ASSERT_EQ(GetFocus(), l->Handle());
    form->SetFocus();
    Pump();
    EXPECT_EQ(redrawOff, buffered ? 0 : 2);
    EXPECT_EQ(redrawItems, buffered ? 0 : 2);
  }
}

// A selected row that is not the list's focused item still sits on the focused list's selection:
// its sub-items must be written in that selection's colours, as its caption is, or they vanish.
TEST_F(ListViews, SubItemsOfASelectedRowAreWrittenInTheSelectionsColours) {
  TsListView* l = NewList(4);
  l->SetMultiSelect(true);
  l->Items()->Items(1)->SetSelected(true);
  l->Items()->Items(2)->SetSelected(true);
  l->Items()->Items(2)->SetFocused(true);
  l->SetFocus();
  Pump();
  ASSERT_EQ(GetFocus(), l->Handle());
  auto printed = PrintClient(l);
  // Our skin's focused selection writes in white; the sub-items are the second column (x 100..200).
  for (const int index : {1, 2}) {
    SCOPED_TRACE(index);
    const TRect row = RowRect(l, index);
    EXPECT_GT(Share(printed.get(), TRect{100, row.Top, 200, row.Bottom}, 0xFFFFFF).first, 10);
  }
}

TEST_F(ListViews, RowUnderTheMouseIsAHalfStrengthSelection) {
  TsListView* l = NewList(5);
  const TRect row = RowRect(l, 2);
  POINT p{row.Left + 150, (row.Top + row.Bottom) / 2};
  ClientToScreen(l->Handle(), &p);
  SetCursorPos(p.x, p.y);
  Pump();
  auto printed = PrintClient(l);
  EXPECT_EQ(l->HotRow(), 2);
  // Half the selection's normal cell, half the list's own colour (the section under the row).
  const std::uint32_t sel = SelectionColour(0), bg = Pixel(ColorToRGB(l->Color()));
  const int x = row.Left + 150, y = row.Top + 1;
  const std::uint32_t got = Rgb(printed.get(), x, y);
  for (int shift : {0, 8, 16}) {
    const int expected = ((sel >> shift & 0xFF) + (bg >> shift & 0xFF)) / 2;
    EXPECT_NEAR(int(got >> shift & 0xFF), expected, 2) << "channel at bit " << shift;
  }

  // On the screen: the row under the pointer is painted hot, and once the pointer goes on to the
  // next row the row it left is painted plain again, rather than keeping its hot look until
  // something else repaints it.
  auto onScreen = [&](int x, int y) {
    const HDC dc = GetDC(l->Handle());
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(l->Handle(), dc);
    return Pixel(c);
  };
  auto hotOnScreen = [&](const TRect& r) {
    const std::uint32_t c = onScreen(r.Left + 150, r.Top + 1);
    for (int shift : {0, 8, 16}) {
      const int expected = ((sel >> shift & 0xFF) + (bg >> shift & 0xFF)) / 2;
      if (std::abs(int(c >> shift & 0xFF) - expected) > 2) return false;
    }
    return true;
  };
  InvalidateRect(l->Handle(), nullptr, FALSE);
  UpdateWindow(l->Handle());
  ASSERT_TRUE(hotOnScreen(row)) << "the hot row does not show on the screen";
  const TRect next = RowRect(l, 3);
  POINT at{next.Left + 150, (next.Top + next.Bottom) / 2};
  ClientToScreen(l->Handle(), &at);
  ASSERT_TRUE(testsupport::MoveCursorAndSettle(at.x, at.y));
  UpdateWindow(l->Handle());
  EXPECT_FALSE(hotOnScreen(row)) << "the row the pointer left keeps its hot look";
  EXPECT_EQ(onScreen(row.Left + 150, row.Top + 1), bg);
}

TEST_F(ListViews, CheckGlyphAndGridLineAreDrawn) {
  TsListView* l = NewList(3, true);
  OnlySkinnedGrid(l);
  l->Items()->Items(0)->SetChecked(true);
  Pump();
  auto printed = PrintClient(l);
  const TRect row = RowRect(l, 0);
  const int cw = CheckWidth(manager.get()) + 2;
  const int h = row.Bottom - row.Top;
  for (const int state : {1, 0}) {
    SCOPED_TRACE(state);
    const TRect r = RowRect(l, state == 1 ? 0 : 1);
    auto expected = NewBitmap32(cw, h);
    expected->Canvas()->Brush()->SetColor(l->Color());
    expected->Canvas()->FillRect(TRect{0, 0, cw, h});
    acDrawCheck(TRect{0, 0, cw, h}, state, true, expected.get(), MakeCacheInfo(expected.get()), manager.get());
    // The mark's last column is the caption's first (it starts at the mark's width + 2).
    int differ = 0;
    for (int y = 0; y < h - 1; ++y)
      for (int x = 0; x < cw - 1; ++x)
        differ += Rgb(expected.get(), x, y) != Rgb(printed.get(), r.Left + 3 + x, r.Top + y);
    EXPECT_EQ(differ, 0);
  }
  // The grid: the row's last line and, at the running sum of the column widths (100), the line
  // after the first column, in the button face colour.
  const std::uint32_t grid = Pixel(ColorToRGB(clBtnFace));
  EXPECT_EQ(Rgb(printed.get(), 150, row.Bottom - 1), grid);
  EXPECT_EQ(Rgb(printed.get(), 100, row.Top + 2), grid);
  EXPECT_NE(Rgb(printed.get(), 99, row.Top + 2), grid);
}

// Without small images the caption starts 2 pixels past the mark's width (the check box, CheckWidth
// + 2, or the state image, its width + 2): its ink lies where a list without marks has it, that
// width further right.
TEST_F(ListViews, TheCaptionStartsTwoPastTheMarksWidth) {
  Owned<TsAlphaImageList> states(Create<TsAlphaImageList>(nullptr, 16, 16));
  ASSERT_TRUE(states->AddImageFromBytes(SolidPng(0x00FF00), ifPNG));
  // The columns from From to 100 holding ink of the first row's caption, moved left by Shift.
  auto inkColumns = [&](TsListView* l, int from, int shift) {
    auto printed = PrintClient(l);
    const TRect row = RowRect(l, 0);
    const std::uint32_t ground = Pixel(ColorToRGB(l->Color()));
    std::vector<int> columns;
    for (int x = from; x < 100; ++x) {
      bool ink = false;
      for (int y = row.Top; y < row.Bottom - 1; ++y) ink = ink || Rgb(printed.get(), row.Left + x, y) != ground;
      if (ink) columns.push_back(x - shift);
    }
    return columns;
  };
  TsListView* plain = NewList(2);
  plain->SetGridLines(false);
  Pump();
  const struct {
    const char* mark;
    bool checkboxes;
    int width;
  } cases[] = {{"check box", true, CheckWidth(manager.get()) + 2}, {"state image", false, 16 + 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mark);
    TsListView* l = NewList(2, c.checkboxes);
    l->SetGridLines(false);
    if (!c.checkboxes) {
      l->SetStateImages(states.get());
      l->Items()->Items(0)->SetStateIndex(0);
    }
    Pump();
    // Right of the mark, which starts 3 pixels in.
    const std::vector<int> want = inkColumns(plain, 3, 0);
    ASSERT_GT(want.size(), 10u) << "no caption in the list without marks";
    const std::vector<int> got = inkColumns(l, 3 + c.width, c.width);
    EXPECT_EQ(got, want);
    Free(l);
  }
}

// Between two paints the font (and so the row height) and a column's width change: the rows follow,
// and a selected row writes in the list's font as the others do.
TEST_F(ListViews, RowsFollowTheFontAndColumnWidthsOfEachPaint) {
  TsListView* l = NewList(3);
  OnlySkinnedGrid(l);
  l->Items()->Items(1)->SetSelected(true);
  l->SetFocus();
  Pump();
  ASSERT_EQ(GetFocus(), l->Handle());
  PrintClient(l);
  l->Font()->SetHeight(-22);
  l->Columns()->Items(0)->SetWidth(150);
  Pump();
  auto printed = PrintClient(l);

  // Where the system puts the caption's ink in that font, against where the list put it.
  const SIZE extent = TextExtent(l->Font(), L"Row 1");
  ASSERT_GT(extent.cx, 40) << "a font clearly larger than the default";
  auto inkWidth = [&](const TRect& row, std::uint32_t colour) {
    int first = -1, last = -1;
    for (int y = row.Top; y < row.Bottom - 1; ++y)
      for (int x = row.Left; x < 149; ++x)
        if (Rgb(printed.get(), x, y) == colour) {
          first = first < 0 ? x : std::min(first, x);
          last = std::max(last, x);
        }
    return first < 0 ? 0 : last - first + 1;
  };
  const TsGenState& edit = manager->Records().gd[std::size_t(Section("EDIT"))].Props[0];
  const TRect selected = RowRect(l, 1), plain = RowRect(l, 2);
  EXPECT_GT(selected.Bottom - selected.Top, 22);
  // Our skin's focused selection writes in white.
  EXPECT_NEAR(inkWidth(selected, 0xFFFFFF), extent.cx, extent.cx / 6);
  EXPECT_NEAR(inkWidth(plain, Pixel(ColorToRGB(edit.FontColor.Color))), extent.cx, extent.cx / 6);

  const std::uint32_t grid = Pixel(ColorToRGB(clBtnFace));
  EXPECT_EQ(Rgb(printed.get(), 150, plain.Top + 2), grid);
  EXPECT_NE(Rgb(printed.get(), 100, plain.Top + 2), grid);
  EXPECT_EQ(Rgb(printed.get(), 200, plain.Bottom - 1), grid);
}

TEST_F(ListViews, HeaderColumnsNormalHotPressedAndTheEmptyPiece) {
  TsListView* l = NewList(3, false, 300);
  const HWND header = l->HeaderHandle();
  ASSERT_NE(header, nullptr);
  RECT hr{};
  GetClientRect(header, &hr);
  auto normal = PrintHeader(header);
  EXPECT_EQ(HeaderEdgeDiffers(normal.get(), 0, 0), 0);
  EXPECT_EQ(HeaderEdgeDiffers(normal.get(), 100, 0), 0);
  // The empty piece right of the last column: the section alone, never hot.
  auto empty = Direct("COLHEADER", 0, hr.right - 200, hr.bottom, TPoint{200, 0});
  int differ = 0;
  for (int y = 0; y < hr.bottom; ++y)
    for (int x = 200; x < hr.right; ++x) differ += Rgb(empty.get(), x - 200, y) != Rgb(normal.get(), x, y);
  EXPECT_EQ(differ, 0);

  POINT over{150, hr.bottom / 2};
  ClientToScreen(header, &over);
  SendMessageW(header, WM_NCHITTEST, 0, MAKELPARAM(over.x, over.y));
  EXPECT_EQ(l->HoverColumn(), 1);
  auto hot = PrintHeader(header);
  EXPECT_EQ(HeaderEdgeDiffers(hot.get(), 100, 1), 0);
  EXPECT_EQ(HeaderEdgeDiffers(hot.get(), 0, 0), 0);

  SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, hr.bottom / 2));
  EXPECT_EQ(l->PressedColumn(), 0);
  auto pressed = PrintHeader(header);
  EXPECT_EQ(HeaderEdgeDiffers(pressed.get(), 0, 2), 0);
  EXPECT_EQ(HeaderEdgeDiffers(pressed.get(), 100, 0), 0) << "another column pressed: the hot one looks normal";
  SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(30, hr.bottom / 2));
  ReleaseCapture();
  EXPECT_EQ(l->PressedColumn(), -1);

  // On the divider nothing is pressed.
  SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, hr.bottom / 2));
  EXPECT_EQ(l->PressedColumn(), -1);
  SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(100, hr.bottom / 2));
  ReleaseCapture();
}

// A column held while the header loses the mouse (the capture released, taken by another window, or
// given up on WM_CANCELMODE) ends as a release would, but clicks nothing: it is drawn normal again,
// and the column under the pointer is hot again.
TEST_F(ListViews, AHeldColumnEndsWhenTheHeaderLosesTheMouse) {
  TsListView* l = NewList(3, false, 300);
  const HWND header = l->HeaderHandle();
  ASSERT_NE(header, nullptr);
  RECT hr{};
  GetClientRect(header, &hr);
  int clicks = 0;
  l->OnColumnClick = [&](TObject*, TListColumn*) { ++clicks; };
  const struct {
    const char* way;
    void (*take)(HWND header, HWND form);
  } ways[] = {
      {"released", [](HWND, HWND) { ReleaseCapture(); }},
      {"taken by the form", [](HWND, HWND f) { SetCapture(f); }},
      {"cancelled", [](HWND h, HWND) { SendMessageW(h, WM_CANCELMODE, 0, 0); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, hr.bottom / 2));
    ASSERT_EQ(l->PressedColumn(), 0);
    ASSERT_EQ(GetCapture(), header) << "the header holds the mouse while a column is pressed";
    w.take(header, form->Handle());
    EXPECT_NE(GetCapture(), header);
    EXPECT_EQ(l->PressedColumn(), -1);
    // The pointer over the second column makes it hot, the first shows normal.
    POINT over{150, hr.bottom / 2};
    ClientToScreen(header, &over);
    SendMessageW(header, WM_NCHITTEST, 0, MAKELPARAM(over.x, over.y));
    ASSERT_EQ(l->HoverColumn(), 1);
    auto shown = PrintHeader(header);
    EXPECT_EQ(HeaderEdgeDiffers(shown.get(), 0, 0), 0) << "the column let go still shows pressed";
    EXPECT_EQ(HeaderEdgeDiffers(shown.get(), 100, 1), 0) << "the column under the pointer is not hot";
    ReleaseCapture();
    SendMessageW(header, WM_NCHITTEST, 0, MAKELPARAM(0, 0));
  }
  Pump();
  EXPECT_EQ(clicks, 0) << "a press that lost the mouse clicked its column";
}

// The printed list carries its header where the header stands, inside the client area: a list
// scrolled across has moved its header left, past the frame, and the columns scrolled out of view
// must not be printed over the frame, whether the skinned bars' engine paints that frame or the
// system does. The frame is the same however far the rows are scrolled.
TEST_F(ListViews, APrintedHeaderStaysInsideTheFrameWhenScrolledAcross) {
  const TacScrollBarsEngine engine = ScrollBarsEngine();
  const classlib::TScopeExit restore([&] { SetScrollBarsEngine(engine); });
  for (const bool skinnedBars : {true, false}) {
    SCOPED_TRACE(skinnedBars ? "skinned bars" : "the system's frame");
    SetScrollBarsEngine(skinnedBars ? engine : TacScrollBarsEngine{});
    TsListView* l = NewList(3);
    for (int i = 0; i < 2; ++i) l->Columns()->Items(i)->SetWidth(400);
    Pump();
    ASSERT_EQ(Ac_GetScrollWndFromHwnd(l->Handle()) != nullptr, skinnedBars);
    const HWND header = l->HeaderHandle();
    ASSERT_NE(header, nullptr);
    RECT wr{}, hr{};
    GetWindowRect(l->Handle(), &wr);
    POINT client{0, 0};
    ClientToScreen(l->Handle(), &client);
    const int edge = client.x - wr.left;
    ASSERT_GT(edge, 0) << "the list has a frame";
    auto print = [&] {
      auto bmp = NewBitmap32(wr.right - wr.left, wr.bottom - wr.top);
      SendMessageW(l->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(bmp->Canvas()->Handle()),
                   PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
      return bmp;
    };
    auto unscrolled = print();
    SendMessageW(l->Handle(), LVM_SCROLL, 120, 0);
    Pump();
    GetWindowRect(header, &hr);
    ASSERT_LT(hr.left, client.x) << "the header moved left with the rows";
    auto scrolled = print();
    int differ = 0;
    for (int y = hr.top - wr.top; y < hr.bottom - wr.top; ++y)
      for (int x = 0; x < edge; ++x) differ += Rgb(unscrolled.get(), x, y) != Rgb(scrolled.get(), x, y);
    EXPECT_EQ(differ, 0) << "frame pixels beside the header";
    Free(l);
  }
}

// Somebody subclasses the header after the list: without the skin the list's relay stays under that
// procedure and only passes messages on; with the skin back the list owns the header again.
TEST_F(ListViews, HeaderSubclassedAfterTheListIsPassedOnThenOwnedAgain) {
  TsListView* l = NewList(3);
  const HWND header = l->HeaderHandle();
  ASSERT_NE(header, nullptr);
  underOver = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(header, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OverProc)));
  ASSERT_NE(underOver, nullptr);

  manager->SetActive(false);
  Pump();
  EXPECT_EQ(l->HeaderHandle(), nullptr);
  passedOver = 0;
  EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 2) << "the header's own procedure answers";
  EXPECT_EQ(passedOver, 1);

  manager->SetActive(true);
  Pump();
  EXPECT_EQ(l->HeaderHandle(), header);
  RECT hr{};
  GetClientRect(header, &hr);
  auto printed = NewBitmap32(hr.right, hr.bottom);
  SendMessageW(header, WM_PRINT, reinterpret_cast<WPARAM>(printed->Canvas()->Handle()), PRF_CLIENT);
  auto direct = Direct("COLHEADER", 0, 100, hr.bottom, TPoint{0, 0});
  int differ = 0;
  for (int y = 0; y < hr.bottom; ++y)
    for (int x = 0; x < 3; ++x) differ += Rgb(direct.get(), x, y) != Rgb(printed.get(), x, y);
  EXPECT_EQ(differ, 0) << "the skin paints the header again";
  SetWindowLongPtrW(header, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(underOver));
}

// A column added or changed with image -1 leaves the header no image space: the image flag goes
// before the list sees the column. A real image keeps it.
TEST_F(ListViews, AColumnWithoutAnImageLeavesNoImageSpace) {
  TsListView* l = NewList(1);
  l->SetSmallImages(Create<TImageList>(form.get(), 16, 16));
  const HWND header = l->HeaderHandle();
  ASSERT_NE(header, nullptr);
  auto headerImage = [&](int column) {
    HDITEMW h{};
    h.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, WPARAM(column), reinterpret_cast<LPARAM>(&h));
    return (h.fmt & HDF_IMAGE) != 0;
  };
  wchar_t text[] = L"Extra";
  // Without the skin the list keeps what it is given, as the plain list does.
  struct Case {
    UINT msg;
    int image;
    bool skinned;
    bool space;
  } const cases[] = {{LVM_INSERTCOLUMNW, -1, true, false},
                     {LVM_INSERTCOLUMNW, 0, true, true},
                     {LVM_SETCOLUMNW, -1, true, false},
                     {LVM_INSERTCOLUMNW, -1, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.msg == LVM_SETCOLUMNW ? "set" : "inserted") << " with image " << c.image
                                      << (c.skinned ? " skinned" : " plain"));
    manager->SetActive(c.skinned);
    ASSERT_EQ(l->SkinData()->Skinned(), c.skinned);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_IMAGE;
    column.cx = 60;
    column.pszText = text;
    column.iImage = c.image;
    // Set: column 1, which was made without an image.
    const int at =
        int(SendMessageW(l->Handle(), c.msg, c.msg == LVM_SETCOLUMNW ? 1 : 9, reinterpret_cast<LPARAM>(&column)));
    ASSERT_GT(at, 0);
    EXPECT_EQ(headerImage(c.msg == LVM_SETCOLUMNW ? 1 : at), c.space);
  }
}

// Another window holding the mouse (the header sizing a column) moves the columns under the grid
// lines: none are drawn meanwhile. The list's own capture (its skinned bars held) moves none.
TEST_F(ListViews, GridLinesWaitWhileAnotherWindowHoldsTheMouse) {
  TsListView* l = NewList(3);
  OnlySkinnedGrid(l);
  const TRect row = RowRect(l, 1);
  const std::uint32_t grid = Pixel(ColorToRGB(clBtnFace));
  struct Case {
    const char* holder;
    HWND wnd;
    bool lines;
  } const cases[] = {{"the header", l->HeaderHandle(), false},
                     {"the form", form->Handle(), false},
                     {"the list", l->Handle(), true},
                     {"nobody", nullptr, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holder);
    if (c.wnd != nullptr) {
      SetCapture(c.wnd);
      ASSERT_EQ(GetCapture(), c.wnd);
    }
    auto printed = PrintClient(l);
    ReleaseCapture();
    EXPECT_EQ(Rgb(printed.get(), 100, row.Top + 2) == grid, c.lines) << "the line after the first column";
  }
}

// A column's image stands centred in the text band (the column less one pixel above and below):
// its top at (header height - 2 - 16) / 2.
TEST_F(ListViews, HeaderImagesAreCentredInTheTextBand) {
  Owned<TsAlphaImageList> small(Create<TsAlphaImageList>(nullptr, 16, 16));
  ASSERT_TRUE(small->AddImageFromBytes(SolidPng(0xFF0000), ifPNG));
  TsListView* l = NewList(1);
  l->SetSmallImages(small.get());
  l->Font()->SetHeight(-28);  // a header high enough for the image and a margin
  Pump();
  const HWND header = l->HeaderHandle();
  ASSERT_NE(header, nullptr);
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  ASSERT_TRUE(SendMessageW(header, HDM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  item.mask = HDI_FORMAT | HDI_IMAGE;
  item.fmt |= HDF_IMAGE;
  item.iImage = 0;
  ASSERT_TRUE(SendMessageW(header, HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  RECT hr{};
  GetClientRect(header, &hr);
  ASSERT_GT(hr.bottom, 16 + 6);
  auto printed = NewBitmap32(hr.right, hr.bottom);
  SendMessageW(header, WM_PRINT, reinterpret_cast<WPARAM>(printed->Canvas()->Handle()), PRF_CLIENT);
  int top = -1, bottom = -1;
  for (int y = 0; y < printed->Height(); ++y)
    for (int x = 0; x < 100; ++x)
      if (CloseTo(Rgb(printed.get(), x, y), 0xFF0000)) {
        if (top < 0) top = y;
        bottom = y;
      }
  ASSERT_GE(top, 0) << "no image in the header";
  EXPECT_EQ(top, (hr.bottom - 2 - 16) / 2);
  EXPECT_EQ(bottom, top + 15);
}

// The sort marks are the skin's arrow glyphs of the scroll buttons, right of the caption and
// centred on the text band (the column less a pixel above and below).
TEST_F(ListViews, HeaderSortMarksAreTheScrollArrowsRightOfTheCaption) {
  TsListView* l = NewList(1);
  const HWND header = l->HeaderHandle();
  ASSERT_NE(header, nullptr);
  RECT hr{};
  GetClientRect(header, &hr);
  const int w = 100, h = hr.bottom;
  SIZE extent{};
  {
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, l->Font()->Handle());
    GetTextExtentPoint32W(screen, L"Name", 4, &extent);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
  }
  for (const auto& [flag, section] :
       {std::pair{HDF_SORTUP, "SCROLLBTNTOP"}, std::pair{HDF_SORTDOWN, "SCROLLBTNBOTTOM"}}) {
    SCOPED_TRACE(section);
    const int mi = manager->GetMaskIndex(Section(section), section, "GLYPHMASK");
    ASSERT_TRUE(manager->IsValidImgIndex(mi));
    const TsMaskData& mask = manager->Records().ma[std::size_t(mi)];
    const int cellW = (mask.R.Right - mask.R.Left) / std::max(1, int(mask.ImageCount));
    const int cellH = (mask.R.Bottom - mask.R.Top) / (mask.MaskType + 1);
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    item.fmt = (item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN)) | flag;
    SendMessageW(header, HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    auto printed = NewBitmap32(hr.right, h);
    SendMessageW(header, WM_PRINT, reinterpret_cast<WPARAM>(printed->Canvas()->Handle()), PRF_CLIENT);
    // A left-aligned caption without an image: its band runs from 4 to 4 + its width + 6.
    const int x = std::min(w - 6, 4 + int(extent.cx) + 6) + 6, y = (h - 2 - cellH) / 2;
    auto want = NewBitmap32(w, h);
    PaintSection(want.get(), "COLHEADER", "BUTTON", 0, manager.get(), TPoint{0, 0}, l->Color(), nullptr);
    DrawSkinGlyph(want.get(), TPoint{x, y}, 0, 1, mask, MakeCacheInfo(want.get()));
    int differ = 0, marked = 0;
    auto plain = Direct("COLHEADER", 0, w, h, TPoint{0, 0});
    for (int py = y; py < y + cellH; ++py)
      for (int px = x; px < x + cellW; ++px) {
        differ += Rgb(want.get(), px, py) != Rgb(printed.get(), px, py);
        marked += Rgb(want.get(), px, py) != Rgb(plain.get(), px, py);
      }
    ASSERT_GT(marked, 0) << "the glyph shows on the section";
    EXPECT_EQ(differ, 0);
  }
}

// A header destroyed under the list is forgotten: the list paints on, and a skin refresh does not
// hook the dead handle the list still reports.
TEST_F(ListViews, ADestroyedHeaderIsForgotten) {
  TsListView* l = NewList(3);
  const HWND header = l->HeaderHandle();
  ASSERT_NE(header, nullptr);
  DestroyWindow(header);
  EXPECT_EQ(l->HeaderHandle(), nullptr);
  // The system list keeps its header's handle and, while it shows a header, places its rows under
  // the height that handle answers; a dead one answers nothing, and the rows land where whatever
  // was in memory puts them (far below the list in a 32-bit program). A program that takes the
  // header away says the list has none, which places the rows from the top.
  SetWindowLongPtrW(l->Handle(), GWL_STYLE, GetWindowLongPtrW(l->Handle(), GWL_STYLE) | LVS_NOCOLUMNHEADER);
  SendMessageW(l->Handle(), SM_ALPHACMD, AlphaCmd(ACMD_REFRESH), reinterpret_cast<LPARAM>(manager.get()));
  EXPECT_EQ(l->HeaderHandle(), nullptr);
  auto printed = PrintClient(l);
  EXPECT_EQ(Rgb(printed.get(), 150, RowRect(l, 0).Bottom - 1), Pixel(ColorToRGB(clBtnFace))) << "the rows still paint";
}

TEST_F(ListViews, ApplicationHandlerIsKeptAndTheSkinsRemovalRestoresThePlainList) {
  auto* l = classlib::Create<TsListView>(form.get());
  int calls = 0;
  l->OnAdvancedCustomDrawItem = [&](TListView*, TListItem*, TCustomDrawState, TCustomDrawStage, bool&) { ++calls; };
  l->SetParent(form.get());
  l->SetBounds(10, 10, 300, 200);
  l->SetViewStyle(vsReport);
  l->SetRowSelect(true);
  l->Columns()->Add()->SetCaption(L"Name");
  l->Items()->Add()->SetCaption(L"Row");
  l->Handle();
  Pump();
  PrintClient(l);
  EXPECT_GT(calls, 0) << "the application's handler draws the items";
  const HWND header = l->HeaderHandle();
  ASSERT_NE(header, nullptr);
  EXPECT_NE(GetWindowLongPtrW(header, GWLP_WNDPROC), LONG_PTR(GetClassLongPtrW(header, GCLP_WNDPROC)));

  manager->SetActive(false);
  Pump();
  EXPECT_EQ(l->Color(), clWindow);
  EXPECT_EQ(l->Font()->Color(), clWindowText);
  EXPECT_EQ(COLORREF(SendMessageW(l->Handle(), LVM_GETBKCOLOR, 0, 0)), ColorToRGB(clWindow));
  EXPECT_EQ(COLORREF(SendMessageW(l->Handle(), LVM_GETTEXTCOLOR, 0, 0)), ColorToRGB(clWindowText));
  EXPECT_EQ(GetWindowLongPtrW(header, GWLP_WNDPROC), LONG_PTR(GetClassLongPtrW(header, GCLP_WNDPROC)));
  calls = 0;
  bool defaultDraw = true;
  ASSERT_TRUE(l->OnAdvancedCustomDrawItem);
  l->OnAdvancedCustomDrawItem(l, l->Items()->Items(0), {}, cdPrePaint, defaultDraw);
  EXPECT_EQ(calls, 1) << "the application's own handler is back in place";
}

// While the desktop composes, the skinned list keeps its visual style; either way it paints its own
// background and stays see-through to its parent.
TEST_F(ListViews, UnderCompositionTheListKeepsItsVisualStyle) {
  ThemeRecorder themes;
  const classlib::TScopeExit probe([] { SetCompositionProbe(nullptr); });
  for (const bool composing : {false, true}) {
    SCOPED_TRACE(composing ? "composing" : "not composing");
    SetCompositionProbe(composing ? +[] { return true; } : +[] { return false; });
    ThemeRecorder::calls.clear();
    TsListView* l = NewList(1);
    const bool switched = std::any_of(ThemeRecorder::calls.begin(), ThemeRecorder::calls.end(),
                                      [&](const ThemeRecorder::Call& c) { return c.wnd == l->Handle(); });
    if (UxthemeLib() != nullptr) {
      EXPECT_EQ(switched, !composing);
    }
    EXPECT_FALSE(l->ControlStyle.Contains(csOpaque));
    Free(l);
  }
}

// A list whose rows the application draws (OnDrawItem) keeps its item handler: the skin's item
// drawing is not put in, and the rows are the application's.
TEST_F(ListViews, RowsTheApplicationDrawsStayItsOwn) {
  auto* l = classlib::Create<TsListView>(form.get());
  std::vector<int> drawn;
  l->SetOwnerDraw(true);
  l->OnDrawItem = [&](TListView*, TListItem* item, const TRect&, TOwnerDrawState) { drawn.push_back(item->Index()); };
  l->SetParent(form.get());
  l->SetBounds(10, 10, 300, 200);
  l->SetViewStyle(vsReport);
  l->Columns()->Add()->SetCaption(L"Name");
  l->Items()->Add()->SetCaption(L"Row 0");
  l->Items()->Add()->SetCaption(L"Row 1");
  l->Handle();
  Pump();
  EXPECT_TRUE(l->OnAdvancedCustomDraw) << "the list's own background handling";
  EXPECT_FALSE(l->OnAdvancedCustomDrawItem);
  drawn.clear();
  PrintClient(l);
  EXPECT_EQ(drawn, (std::vector<int>{0, 1}));
}

// A refresh of the skin holds the list's drawing while it works, then draws the list, its frame
// and its header before it returns.
TEST_F(ListViews, ARefreshHoldsTheDrawingThenRepaintsTheListAndHeaderAtOnce) {
  TsListView* l = NewList(3);
  const HWND header = l->HeaderHandle();
  ASSERT_NE(header, nullptr);
  std::vector<WPARAM> redraws;
  TWindowHook watch(l->Handle(), [&](HWND, UINT msg, WPARAM w, LPARAM lp, const TWindowHook::TNext& next) {
    if (msg == WM_SETREDRAW) redraws.push_back(w);
    return next(msg, w, lp);
  });
  SendMessageW(l->Handle(), SM_ALPHACMD, AlphaCmd(ACMD_REFRESH), reinterpret_cast<LPARAM>(manager.get()));
  ASSERT_GE(redraws.size(), 2u) << "no drawing held";
  EXPECT_EQ(redraws.front(), WPARAM(FALSE));
  EXPECT_EQ(redraws.back(), WPARAM(TRUE));
  EXPECT_FALSE(GetUpdateRect(l->Handle(), nullptr, FALSE)) << "the list waits for no later paint";
  EXPECT_FALSE(GetUpdateRect(header, nullptr, FALSE)) << "nor does its header";
}

TEST_F(ListViews, LeavingTheListFiresOnMouseLeaveOnce) {
  TsListView* l = NewList(3);
  int leaves = 0;
  l->OnMouseLeave = [&](TObject*) { ++leaves; };
  RECT hr{};
  GetClientRect(l->HeaderHandle(), &hr);
  POINT over{30, hr.bottom / 2};
  ClientToScreen(l->HeaderHandle(), &over);
  SendMessageW(l->HeaderHandle(), WM_NCHITTEST, 0, MAKELPARAM(over.x, over.y));
  ASSERT_EQ(l->HoverColumn(), 0);
  SetCursorPos(0, 0);
  l->Perform(CM_MOUSELEAVE);
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(l->HoverColumn(), -2);
}

// The icon, small-icon and list views are the system's drawing in the skin's edit colours: the
// background and the item texts in the section's colours, nothing left of the system's white.
TEST_F(ListViews, OtherViewStylesPaintInTheSkinsColours) {
  const TsGenState& edit = manager->Records().gd[std::size_t(Section("EDIT"))].Props[0];
  const std::uint32_t back = Pixel(ColorToRGB(edit.Color)), text = Pixel(ColorToRGB(edit.FontColor.Color));
  ASSERT_NE(back, text);
  for (TViewStyle style : {vsIcon, vsSmallIcon, vsList}) {
    TsListView* l = NewList(6);
    l->SetViewStyle(style);
    Pump();
    auto bmp = PrintClient(l);
    int backs = 0, texts = 0, white = 0;
    for (int y = 0; y < bmp->Height(); ++y)
      for (int x = 0; x < bmp->Width(); ++x) {
        const std::uint32_t p = Rgb(bmp.get(), x, y);
        backs += p == back;
        texts += p == text;
        white += p == 0xFFFFFFu && back != 0xFFFFFFu;
      }
    EXPECT_GT(backs, bmp->Width() * bmp->Height() / 2) << style;
    EXPECT_GT(texts, 20) << style << ": the captions are drawn in the section's font colour";
    EXPECT_EQ(white, 0) << style;
    Free(l);
  }
}

// The list's erasing: into a print DC it is the list's own even while the list waits for an update;
// on the screen it waits with the list, and otherwise it is the list's own again, in the skin's
// EDIT colour. Erased over a marked bitmap, a skipped erase keeps the mark. The list is hidden: on a
// shown list the skinned bars' handler takes the erase over.
TEST_F(ListViews, ErasingGoesIntoAPrintDcAndWaitsWithTheListOnTheScreen) {
  constexpr std::uint32_t kMark = 0x123456;
  const std::uint32_t back = Pixel(ColorToRGB(manager->Records().gd[std::size_t(Section("EDIT"))].Props[0].Color));
  ASSERT_NE(back, kMark);
  TsListView* l = NewList(2);
  l->SetVisible(false);
  RECT client{};
  GetClientRect(l->Handle(), &client);
  const struct {
    const char* what;
    bool printing;
    bool updating;
    bool erased;
  } cases[] = {
      {"printing while updating", true, true, true},
      {"updating", false, true, false},
      {"neither", false, false, true},
  };
  for (const auto& c : cases) {
    auto bmp = NewBitmap32(client.right, client.bottom);
    bmp->Canvas()->Brush()->SetColor(TColor(0x563412));  // kMark, as red 0x12, green 0x34, blue 0x56
    bmp->Canvas()->FillRect(TRect{0, 0, client.right, client.bottom});
    const HDC dc = bmp->Canvas()->Handle();
    if (c.printing) l->Perform(SM_ALPHACMD, AlphaCmd(ACMD_SETPRINTDC), reinterpret_cast<LPARAM>(dc));
    l->SkinData()->SetUpdating(c.updating);
    SendMessageW(l->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    l->SkinData()->SetUpdating(false);
    l->Perform(SM_ALPHACMD, AlphaCmd(ACMD_SETPRINTDC), 0);
    int marked = 0, backs = 0;
    for (int y = 0; y < bmp->Height(); ++y)
      for (int x = 0; x < bmp->Width(); ++x) {
        marked += Rgb(bmp.get(), x, y) == kMark;
        backs += Rgb(bmp.get(), x, y) == back;
      }
    const int all = bmp->Width() * bmp->Height();
    EXPECT_EQ(marked, c.erased ? 0 : all) << c.what;
    EXPECT_EQ(backs, c.erased ? all : 0) << c.what;
  }
}

// The skinned bars of a list: a press on the thumb, moves along the bar and the release reach the
// list as the native bars' messages would, and the list must follow them. Each view style keeps its
// scroll position in its own unit (rows, columns or pixels); item 0 moves by that unit per step.
struct ListScrolling : ListViews {
  struct TBar {
    TRect r;  // screen coordinates
    int arrow = 0;
    int bar = SB_VERT;
    int Len() const { return bar == SB_HORZ ? r.Right - r.Left : r.Bottom - r.Top; }
    // The point Offset pixels from the bar's start, on its middle line.
    POINT At(int offset) const {
      return bar == SB_HORZ ? POINT{r.Left + offset, (r.Top + r.Bottom) / 2}
                            : POINT{(r.Left + r.Right) / 2, r.Top + offset};
    }
  };
  static TBar SkinnedBar(TWinControl* l, int bar) {
    TBar b;
    b.bar = bar;
    TacScrollWnd* sw = Ac_GetScrollWndFromHwnd(l->Handle());
    if (sw == nullptr) return b;
    GetBarRect(sw, bar, l->Handle(), b.r);
    b.arrow = GetScrollMetric(bar == SB_HORZ ? sw->sBarHorz.get() : sw->sBarVert.get(), 0, false);
    return b;
  }
  static LPARAM Client(TWinControl* l, POINT p) {
    ScreenToClient(l->Handle(), &p);
    return MAKELPARAM(p.x, p.y);
  }
  // Item 0's place along the bar's axis, client coordinates.
  static int Item0(TWinControl* l, int bar) {
    const TRect r = RowRect(l, 0);
    return bar == SB_HORZ ? r.Left : r.Top;
  }
  static SCROLLINFO Info(TWinControl* l, int bar) {
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(l->Handle(), bar, &si);
    return si;
  }
  void Press(TWinControl* l, const TBar& b, int offset) {
    const POINT p = b.At(offset);
    SendMessageW(l->Handle(), WM_NCLBUTTONDOWN, b.bar == SB_HORZ ? HTHSCROLL : HTVSCROLL, MAKELPARAM(p.x, p.y));
  }
  void Release(TWinControl* l, const TBar& b, int offset) {
    SendMessageW(l->Handle(), WM_LBUTTONUP, 0, Client(l, b.At(offset)));
  }
  // Pixels of the vertical bar on the screen that differ from the skinned bar with its thumb at
  // ThumbPos (-1: where the list's position puts it) and part Pressed: the system paints its own
  // bar there whenever the list hands it a new range. -1 without a skinned bar.
  static int NotSkinned(TsListView* l, int thumbPos = -1, int pressed = kPortionNone) {
    TacScrollWnd* sw = Ac_GetScrollWndFromHwnd(l->Handle());
    if (sw == nullptr) return -1;
    TRect r;
    GetBarRect(sw, SB_VERT, l->Handle(), r);
    RECT w{};
    GetWindowRect(l->Handle(), &w);
    auto want =
        RenderScrollBar(sw->sBarVert.get(), l->Handle(),
                        TRect{r.Left - w.left, r.Top - w.top, r.Right - w.left, r.Bottom - w.top}, thumbPos, pressed);
    if (!want) return -1;
    // The screen catches up with what the windows drew once the thread is idle. The first picture
    // it holds is judged: the system's bar shown and then painted over by a repaint for another
    // reason is the fault all the same.
    Pump();
    const testsupport::ScreenGrab shown =
        testsupport::SteadyScreen([&] { return testsupport::ScreenGrab(RECT{r.Left, r.Top, r.Right, r.Bottom}); });
    if (shown.width != want->Width() || shown.height != want->Height()) return -1;
    int differ = 0;
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x) differ += Rgb(want.get(), x, y) != shown.At(x, y);
    return differ;
  }
  // What the screen shows of the rows against what the list prints: a list that moved its rows
  // without painting what they uncovered shows stale ones. A report is compared from its first whole
  // row: the header covers the row before.
  static int StalePixels(TsListView* l) {
    auto printed = PrintClient(l);
    POINT origin{0, 0};
    ClientToScreen(l->Handle(), &origin);
    const int top = l->ViewStyle() == vsReport ? RowRect(l, ListView_GetTopIndex(l->Handle())).Top : 0;
    return testsupport::SettledScreen(
        [&] {
          const testsupport::ScreenGrab shown(
              RECT{origin.x, origin.y, origin.x + printed->Width(), origin.y + printed->Height()});
          int differ = 0;
          for (int y = std::max(top, 0); y < printed->Height(); ++y)
            for (int x = 0; x < printed->Width(); ++x) differ += Rgb(printed.get(), x, y) != shown.At(x, y);
          return differ;
        },
        [](int differ) { return differ == 0; });
  }
};

TEST_F(ListScrolling, DraggingTheThumbMovesTheListInEveryViewStyle) {
  struct Case {
    TViewStyle style;
    int bar;
    bool rows, columns;  // the position counts rows (report) or columns (list); else pixels
  } const cases[] = {
      {vsReport, SB_VERT, true, false}, {vsReport, SB_HORZ, false, false},    {vsList, SB_HORZ, false, true},
      {vsIcon, SB_VERT, false, false},  {vsSmallIcon, SB_VERT, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.style << (c.bar == SB_HORZ ? " across" : " down"));
    TsListView* l = NewList(64);
    l->SetViewStyle(c.style);
    // A report wider than the list scrolls across by pixels.
    if (c.style == vsReport && c.bar == SB_HORZ)
      for (int i = 0; i < 2; ++i) l->Columns()->Items(i)->SetWidth(400);
    Pump();
    RedrawWindow(l->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const SCROLLINFO si = Info(l, c.bar);
    const TBar b = SkinnedBar(l, c.bar);
    ASSERT_GT(b.Len(), 60);
    ASSERT_GT(si.nMax - si.nMin + 1, int(si.nPage)) << "the list has something to scroll";
    ASSERT_EQ(si.nPos, si.nMin);
    const TRect r0 = RowRect(l, 0);
    const int unit = c.rows ? r0.Bottom - r0.Top : c.columns ? r0.Right - r0.Left : 1;
    ASSERT_GT(unit, 0);
    // The thumb by hand: the page's share of the track, at least 10 pixels, at the track's start;
    // the free track stands for the positions past the first page.
    const int track = b.Len() - 2 * b.arrow, span = si.nMax - si.nMin + 1;
    const int size = std::max(MulDiv(int(si.nPage), track, span), 10), room = track - size;
    const int last = span - int(si.nPage);
    ASSERT_GT(room, 20);
    const int grab = b.arrow + size / 2, start = Item0(l, c.bar);
    Press(l, b, grab);
    for (const int moved : {room / 2, room + 40, room / 4}) {
      SCOPED_TRACE(moved);
      SendMessageW(l->Handle(), WM_MOUSEMOVE, MK_LBUTTON, Client(l, b.At(grab + moved)));
      const int pos = std::clamp(MulDiv(moved, last, room), 0, last);
      EXPECT_EQ(start - Item0(l, c.bar), pos * unit) << "the list follows the thumb while it is dragged";
      if (c.rows) {
        EXPECT_EQ(ListView_GetTopIndex(l->Handle()), pos);
      }
    }
    Release(l, b, grab + room / 4);
    Pump();
    const int pos = MulDiv(room / 4, last, room);
    EXPECT_EQ(start - Item0(l, c.bar), pos * unit) << "the release keeps the place";
    EXPECT_EQ(Info(l, c.bar).nPos, pos) << "the bar shows where the list is";
    EXPECT_EQ(StalePixels(l), 0);
    Free(l);
  }
}

TEST_F(ListScrolling, ArrowsAndPageAreasScrollTheReport) {
  TsListView* l = NewList(64);
  const TBar b = SkinnedBar(l, SB_VERT);
  ASSERT_GT(b.Len(), 60);
  const int page = int(Info(l, SB_VERT).nPage);
  ASSERT_GT(page, 2);
  struct Step {
    const char* what;
    int offset;  // from the bar's start; negative: from its end
    int top;     // the first row shown afterwards
  } const steps[] = {
      {"second arrow", -b.arrow / 2 - 1, 1},
      {"second arrow", -b.arrow / 2 - 1, 2},
      {"page after the thumb", -b.arrow - 3, 2 + page},
      {"first arrow", b.arrow / 2, 1 + page},
      {"page before the thumb", b.arrow + 3, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const int offset = s.offset < 0 ? b.Len() + s.offset : s.offset;
    Press(l, b, offset);
    Release(l, b, offset);
    Pump();
    EXPECT_EQ(ListView_GetTopIndex(l->Handle()), s.top);
    EXPECT_EQ(Info(l, SB_VERT).nPos, s.top);
  }
  EXPECT_EQ(StalePixels(l), 0);
}

// The skinned bars' vertical place when the list is told to move its rows (-2: it was not told).
TacScrollWnd* scrollSpied = nullptr;
WNDPROC underScrollSpy = nullptr;
int barsAtScroll = -2;
LRESULT CALLBACK ScrollSpyProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == LVM_SCROLL && lp != 0 && scrollSpied != nullptr) barsAtScroll = scrollSpied->sBarVert->ScrollInfo.nPos;
  return CallWindowProcW(underScrollSpy, w, m, wp, lp);
}

// A vertical scroll reads the skinned bars before the list moves, so that they hold the place the
// list has even when they missed a change; here they hold a stale place (-1) when a drag step of
// three rows comes in as the skinned bars send it, the thumb held.
TEST_F(ListScrolling, AVerticalScrollReadsTheBarsBeforeTheListMoves) {
  TsListView* l = NewList(64);
  const TBar b = SkinnedBar(l, SB_VERT);
  ASSERT_GT(b.Len(), 60);
  scrollSpied = Ac_GetScrollWndFromHwnd(l->Handle());
  ASSERT_NE(scrollSpied, nullptr);
  const int before = Info(l, SB_VERT).nPos;
  ASSERT_EQ(before, 0);
  Press(l, b, b.arrow + 3);
  underScrollSpy = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(l->Handle(), GWLP_WNDPROC, LONG_PTR(&ScrollSpyProc)));
  const classlib::TScopeExit unspy([&] {
    SetWindowLongPtrW(l->Handle(), GWLP_WNDPROC, LONG_PTR(underScrollSpy));
    scrollSpied = nullptr;
  });
  scrollSpied->sBarVert->ScrollInfo.nPos = -1;
  barsAtScroll = -2;
  SendMessageW(l->Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 3), 3);
  const int top = ListView_GetTopIndex(l->Handle());
  Release(l, b, b.arrow + 3);
  ASSERT_EQ(top, 3) << "the list moved by the three rows";
  EXPECT_EQ(barsAtScroll, before) << "the bars as the rows moved (-1: not read first, -2: no move)";
}

// The list hands every new range to the system, which then paints its own bar over the skinned
// one: rows added (one by one or in an update bracket), rows deleted, a style change, an arrow held
// and a thumb dragged must all leave the skinned bar on the screen.
TEST_F(ListScrolling, BarsStaySkinnedAsRowsComeAndGoAndWhileHeld) {
  TsListView* l = NewList(38);
  ASSERT_EQ(NotSkinned(l), 0);
  for (int i = 0; i < 30; ++i) l->Items()->Add()->SetCaption(L"Added");
  EXPECT_EQ(NotSkinned(l), 0) << "rows added";
  l->BeginUpdate();
  for (int i = 0; i < 30; ++i) l->Items()->Add()->SetCaption(L"Added");
  l->EndUpdate();
  EXPECT_EQ(NotSkinned(l), 0) << "rows added in an update";
  l->Items()->Delete(0);
  EXPECT_EQ(NotSkinned(l), 0) << "a row deleted";
  SetWindowLongPtrW(l->Handle(), GWL_STYLE, GetWindowLongPtrW(l->Handle(), GWL_STYLE) | LVS_SHOWSELALWAYS);
  EXPECT_EQ(NotSkinned(l), 0) << "the style changed";

  const TBar b = SkinnedBar(l, SB_VERT);
  Press(l, b, b.arrow + 3);
  SendMessageW(l->Handle(), WM_MOUSEMOVE, MK_LBUTTON, Client(l, b.At(b.arrow + 43)));
  ASSERT_GT(ListView_GetTopIndex(l->Handle()), 0);
  EXPECT_EQ(NotSkinned(l, b.arrow + 40, kPortionThumb), 0) << "the thumb dragged";
  Release(l, b, b.arrow + 43);
  EXPECT_EQ(NotSkinned(l), 0) << "the thumb let go";

  Press(l, b, b.Len() - b.arrow / 2);
  EXPECT_EQ(NotSkinned(l, -1, kPortionSecondArrow), 0) << "an arrow held";
  Release(l, b, b.Len() - b.arrow / 2);
  EXPECT_EQ(NotSkinned(l), 0) << "the arrow let go";
}

// A hot header column ends whichever way the pointer leaves it, as the screen shows: into the rows,
// onto the list's own scroll bar (which answers the pointer there itself, the header hearing
// nothing), and out of the list, once the application tells the list the pointer has left.
TEST_F(ListScrolling, TheHotHeaderColumnEndsWhicheverWayThePointerLeavesIt) {
  enum TWay { kRows, kScrollBar, kOutOfTheList };
  for (const TWay way : {kRows, kScrollBar, kOutOfTheList}) {
    SCOPED_TRACE(way == kRows ? "into the rows" : way == kScrollBar ? "onto the scroll bar" : "out of the list");
    TsListView* l = NewList(40);
    const HWND header = l->HeaderHandle();
    ASSERT_NE(header, nullptr);
    RECT hr{};
    GetWindowRect(header, &hr);
    const int h = hr.bottom - hr.top;
    // Column 1 (x 100 to 200) by its left edge, where no text lies, on the screen against the
    // section painted directly in State; -1 when the screen could not be read.
    auto edgeDiffers = [&](int state) {
      auto want = Direct("COLHEADER", state, 100, h, TPoint{100, 0});
      auto differ = [&](const testsupport::ScreenGrab& shown) {
        if (shown.width != 3 || shown.height != h) return -1;
        int n = 0;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < 3; ++x) n += Rgb(want.get(), x, y) != shown.At(x, y);
        return n;
      };
      return differ(testsupport::SettledScreen(
          [&] {
            return testsupport::ScreenGrab(RECT{hr.left + 100, hr.top, hr.left + 103, hr.bottom});
          },
          [&](const testsupport::ScreenGrab& shown) { return differ(shown) == 0; }));
    };
    ASSERT_TRUE(testsupport::MoveCursorAndSettle(hr.left + 150, hr.top + h / 2));
    for (const DWORD start = GetTickCount(); l->HoverColumn() != 1 && GetTickCount() - start < 3000; Sleep(10)) Pump();
    ASSERT_EQ(l->HoverColumn(), 1) << "the pointer on the header made no column hot";
    ASSERT_EQ(edgeDiffers(1), 0) << "the hot column does not show on the screen";

    POINT to{};
    if (way == kRows) {
      const TRect row = RowRect(l, 3);
      to = POINT{row.Left + 150, (row.Top + row.Bottom) / 2};
      ClientToScreen(l->Handle(), &to);
    } else if (way == kScrollBar) {
      const TBar b = SkinnedBar(l, SB_VERT);
      ASSERT_GT(b.Len(), 60) << "no skinned vertical bar";
      to = b.At(b.Len() / 2);
    } else {
      to = POINT{400, 100};  // on the form, right of the list
      ClientToScreen(form->Handle(), &to);
    }
    ASSERT_TRUE(testsupport::MoveCursorAndSettle(to.x, to.y));
    // Out of the list the application tells it the pointer has left (its idle step does so in the
    // program). The system's news of the pointer may come after the cursor reads as there: the list
    // is given up to three seconds to hear of it.
    if (way == kOutOfTheList) l->Perform(CM_MOUSELEAVE);
    for (const DWORD start = GetTickCount(); l->HoverColumn() != -2 && GetTickCount() - start < 3000; Sleep(10)) Pump();
    EXPECT_EQ(l->HoverColumn(), -2);
    EXPECT_EQ(edgeDiffers(0), 0) << "the column the pointer left still shows hot";
    SetCursorPos(0, 0);
    Pump();
    Free(l);
  }
}

// The icon, small-icon and list views draw their items as the report does: a selected item of the
// focused list on the selection's hot cell, the item under the mouse that cell at half strength over
// the list's colour, and in the list-type views the skin's check glyph at the item's left, the
// caption clear of it.
TEST_F(ListViews, OtherViewStylesDrawTheSelectionTheHotItemAndTheChecks) {
  const int cw = CheckWidth(manager.get()) + 2;
  for (TViewStyle style : {vsIcon, vsSmallIcon, vsList}) {
    SCOPED_TRACE(style);
    TsListView* l = NewList(6, true);
    l->SetViewStyle(style);
    l->Items()->Items(0)->SetChecked(true);
    l->Items()->Items(1)->SetSelected(true);
    l->SetFocus();
    const TRect hot = RowRect(l, 3);
    POINT p{hot.Right - 3, hot.Top + 2};
    ClientToScreen(l->Handle(), &p);
    SetCursorPos(p.x, p.y);
    Pump();
    ASSERT_EQ(GetFocus(), l->Handle());
    auto printed = PrintClient(l);

    const TRect selected = RowRect(l, 1);
    const auto [onSelection, all] = Share(printed.get(), selected, SelectionColour(1));
    EXPECT_GT(onSelection, all / 2) << "the selected item is the selection's hot cell";

    // In a focused list the item under the mouse is half the focused selection.
    EXPECT_EQ(l->HotRow(), 3);
    const std::uint32_t sel = SelectionColour(1), bg = Pixel(ColorToRGB(l->Color()));
    const std::uint32_t got = Rgb(printed.get(), hot.Right - 3, hot.Top + 2);
    for (int shift : {0, 8, 16}) {
      const int expected = ((sel >> shift & 0xFF) + (bg >> shift & 0xFF)) / 2;
      EXPECT_NEAR(int(got >> shift & 0xFF), expected, 2) << "the item under the mouse, channel at bit " << shift;
    }

    if (style != vsIcon) {
      for (const int state : {1, 0}) {
        SCOPED_TRACE(state);
        const TRect r = RowRect(l, state == 1 ? 0 : 2);
        const int h = r.Bottom - r.Top;
        auto expected = NewBitmap32(cw, h);
        expected->Canvas()->Brush()->SetColor(l->Color());
        expected->Canvas()->FillRect(TRect{0, 0, cw, h});
        acDrawCheck(TRect{0, 0, cw, h}, state, true, expected.get(), MakeCacheInfo(expected.get()), manager.get());
        int differ = 0;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < cw; ++x)
            differ += Rgb(expected.get(), x, y) != Rgb(printed.get(), r.Left + 3 + x, r.Top + y);
        EXPECT_EQ(differ, 0);
      }
    }
    SetCursorPos(0, 0);
    Free(l);
  }
}

// A skin without "SELECTION", a report without row selection: the selected caption alone stands on
// the highlight (up to its extent + 5), the rest of the row on the list's colour, and a focused
// list frames it with the focus rectangle; an unfocused one shows no frame.
TEST_F(ListViews, WithoutTheSkinsSelectionAReportCaptionIsHighlightedAndFramedWhileFocused) {
  TsListView* l = NewList(3);
  l->SetRowSelect(false);
  l->SetGridLines(false);
  l->SetHideSelection(false);
  auto& records = const_cast<TacSkinRecords&>(manager->Records());
  const int selection = Section("SELECTION");
  ASSERT_GE(selection, 0);
  records.gd[std::size_t(selection)].ClassName = "NO-SELECTION";
  const TScopeExit back([&] {
    records.gd[std::size_t(selection)].ClassName = "SELECTION";
    l->Perform(SM_ALPHACMD, AlphaCmd(ACMD_REFRESH), LPARAM(manager.get()));
  });
  l->Perform(SM_ALPHACMD, AlphaCmd(ACMD_REFRESH), LPARAM(manager.get()));
  l->Items()->Items(1)->SetSelected(true);
  l->Items()->Items(1)->SetFocused(true);
  const TRect row = RowRect(l, 1);
  RECT label{};
  label.left = LVIR_LABEL;
  ASSERT_TRUE(SendMessageW(l->Handle(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&label)));
  const SIZE extent = TextExtent(l->Font(), L"Row 1");
  const RECT area{label.left, row.Top, std::min<LONG>(label.right, label.left + extent.cx + 5), row.Bottom};
  ASSERT_GT(area.right - area.left, 10);
  for (const bool focused : {true, false}) {
    SCOPED_TRACE(focused ? "focused" : "unfocused");
    ASSERT_TRUE(FocusOn(l, focused));
    const std::uint32_t highlight = Pixel(ColorToRGB(manager->Records().GetHighLightColor(focused)));
    ASSERT_NE(highlight, Pixel(ColorToRGB(l->Color())));
    auto printed = PrintClient(l);
    // The top line of the area: the highlight, dotted by the focus rectangle in a focused list.
    auto want = NewBitmap32(area.right, area.bottom);
    const RECT local{area.left, 0, area.right, area.bottom - area.top};
    want->Canvas()->Brush()->SetColor(manager->Records().GetHighLightColor(focused));
    want->Canvas()->FillRect(TRect{0, 0, area.right, local.bottom});
    if (focused) DrawFocusRect(want->Canvas()->Handle(), &local);
    GdiFlush();
    int dotted = 0, differ = 0;
    for (int x = area.left; x < area.right; ++x) {
      dotted += Rgb(want.get(), x, 0) != highlight;
      differ += Rgb(want.get(), x, 0) != Rgb(printed.get(), x, area.top);
    }
    ASSERT_EQ(dotted > 0, focused) << "the system's focus rectangle does not show";
    EXPECT_EQ(differ, 0) << "the caption's top line";
    // Right of the caption's highlight, in the first column still, the list's colour.
    EXPECT_EQ(Share(printed.get(), TRect{area.right + 2, row.Top, 98, row.Bottom}, highlight).first, 0);
  }
}

// In the views drawn item by item, a selected item's image takes the system's focus look (blended
// with the highlight) while the list has the focus, and its plain look otherwise.
TEST_F(ListViews, ASelectedImageOfAFocusedListHasTheFocusLook) {
  Owned<TImageList> images(Create<TImageList>(nullptr, 16, 16));
  // Opaque: a 24-bit image has no alpha to leave it see-through.
  auto red = std::make_unique<TBitmap>();
  red->SetPixelFormat(pf24bit);
  red->SetSize(16, 16);
  red->Canvas()->Brush()->SetColor(TColor(0x0000FF));
  red->Canvas()->FillRect(TRect{0, 0, 16, 16});
  ASSERT_EQ(images->Add(red.get()), 0);
  images->SetBlendColor(clDefault);  // the focus look blends with the highlight
  TsListView* l = NewList(3);
  l->SetSmallImages(images.get());
  l->SetViewStyle(vsSmallIcon);
  l->SetHideSelection(false);
  for (int i = 0; i < 3; ++i) l->Items()->Items(i)->SetImageIndex(0);
  l->Items()->Items(1)->SetSelected(true);
  RECT icon{};
  icon.left = LVIR_ICON;
  ASSERT_TRUE(SendMessageW(l->Handle(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&icon)));
  const int cx = icon.left + (icon.right - icon.left) / 2, cy = icon.top + (icon.bottom - icon.top) / 2;
  // What the system's list draws for the image in its focus look.
  auto focusLook = NewBitmap32(16, 16);
  ImageList_DrawEx(images->Handle(), 0, focusLook->Canvas()->Handle(), 0, 0, 0, 0, CLR_DEFAULT, CLR_DEFAULT, ILD_FOCUS);
  GdiFlush();
  ASSERT_NE(Rgb(focusLook.get(), 8, 8), 0xFF0000u) << "the system shows no focus look here";
  for (const bool focused : {true, false}) {
    SCOPED_TRACE(focused ? "focused" : "unfocused");
    ASSERT_TRUE(FocusOn(l, focused));
    auto printed = PrintClient(l);
    // The system blends the focus look with colours of the DC it draws on: a look other than the
    // image's own is what tells.
    if (focused)
      EXPECT_NE(Rgb(printed.get(), cx, cy), 0xFF0000u) << "the selected image keeps its plain look";
    else
      EXPECT_EQ(Rgb(printed.get(), cx, cy), 0xFF0000u);
    // Another item's image is plain either way.
    RECT other{};
    other.left = LVIR_ICON;
    ASSERT_TRUE(SendMessageW(l->Handle(), LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&other)));
    EXPECT_EQ(
        Rgb(printed.get(), other.left + (other.right - other.left) / 2, other.top + (other.bottom - other.top) / 2),
        0xFF0000u);
  }
}

// A list reading right to left writes its header texts and item captions so: "A!" shows its narrow
// mark first.
TEST_F(ListViews, HeaderTextsAndCaptionsReadRightToLeft) {
  TsListView* l = NewList(2);
  l->SetGridLines(false);
  ASSERT_NE(l->HeaderHandle(), nullptr);
  RECT hr{};
  GetClientRect(l->HeaderHandle(), &hr);
  {
    SCOPED_TRACE("header");
    ExpectCaptionReadsInItsOrder(
        [&](const std::wstring& text, TBiDiMode mode) {
          // A new reading order gives the list, and so its header, a new window.
          l->SetBiDiMode(mode);
          l->Columns()->Items(0)->SetCaption(text);
          const HWND header = l->HeaderHandle();
          auto bmp = NewBitmap32(hr.right, hr.bottom);
          SendMessageW(header, WM_PRINT, reinterpret_cast<WPARAM>(bmp->Canvas()->Handle()), PRF_CLIENT);
          return bmp;
        },
        TRect{0, 0, 100, hr.bottom});
  }
  for (const TViewStyle style : {vsReport, vsList}) {
    SCOPED_TRACE(style == vsReport ? "report caption" : "list caption");
    l->SetViewStyle(style);
    const TRect row = RowRect(l, 0);
    ExpectCaptionReadsInItsOrder(
        [&](const std::wstring& text, TBiDiMode mode) {
          l->SetBiDiMode(mode);
          l->Items()->Items(0)->SetCaption(text);
          return PrintClient(l);
        },
        style == vsReport ? TRect{0, row.Top, 98, row.Bottom} : row);
  }
}

// A report row draws the item's state image from 3 pixels in (but clear of the icon the system
// puts straight after its own state image), its small image centred where the system keeps the
// item's icon, and each sub-item's image at its cell's left + 1, all vertically
// centred and taken whole from the image lists; the caption starts after the small image.
TEST_F(ListViews, ReportRowsDrawStateSmallAndSubItemImages) {
  Owned<TsAlphaImageList> small(Create<TsAlphaImageList>(nullptr, 16, 16));
  Owned<TsAlphaImageList> states(Create<TsAlphaImageList>(nullptr, 16, 16));
  ASSERT_TRUE(small->AddImageFromBytes(SolidPng(0xFF0000), ifPNG));
  ASSERT_TRUE(small->AddImageFromBytes(SolidPng(0x0000FF), ifPNG));
  ASSERT_TRUE(states->AddImageFromBytes(SolidPng(0x00FF00), ifPNG));
  ASSERT_TRUE(states->AddImageFromBytes(SolidPng(0xFFFF00), ifPNG));
  TsListView* l = NewList(3);
  l->SetGridLines(false);
  l->SetSmallImages(small.get());
  l->SetStateImages(states.get());
  TListItem* item = l->Items()->Items(1);
  item->SetImageIndex(0);
  item->SetStateIndex(1);
  item->SetSubItemImages(0, 1);
  Pump();
  auto printed = PrintClient(l);
  const TRect row = RowRect(l, 1);
  RECT icon{};
  icon.left = LVIR_ICON;
  ASSERT_TRUE(SendMessageW(l->Handle(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&icon)));
  const int top = row.Top + (row.Bottom - row.Top - 16) / 2;
  struct Case {
    const char* what;
    int left;
    std::uint32_t colour;
  } cases[] = {
      {"state image", std::min(row.Left + 3 + 1, int(icon.left) - 16), 0xFFFF00},
      {"small image", int(icon.left) + (int(icon.right - icon.left) - 16) / 2, 0xFF0000},
      {"sub-item image", row.Left + 100 + 1, 0x0000FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int inside = 0;
    for (int y = top; y < top + 16; ++y)
      for (int x = c.left; x < c.left + 16; ++x) inside += CloseTo(Rgb(printed.get(), x, y), c.colour);
    EXPECT_EQ(inside, 16 * 16);
    // Nothing of it outside its 16 x 16 place in the row.
    int outside = 0;
    for (int y = row.Top; y < row.Bottom; ++y)
      for (int x = std::max(0, c.left - 20); x < c.left + 36; ++x)
        outside += (y < top || y >= top + 16 || x < c.left || x >= c.left + 16) &&
                   CloseTo(Rgb(printed.get(), x, y), c.colour);
    EXPECT_EQ(outside, 0);
  }
  // Rows without images show none.
  EXPECT_EQ(Share(printed.get(), RowRect(l, 0), 0xFF0000).first, 0);
  // The caption is written right of the small image, not under it.
  const std::uint32_t text =
      Pixel(ColorToRGB(manager->Records().gd[std::size_t(Section("EDIT"))].Props[0].FontColor.Color));
  EXPECT_GT(Share(printed.get(), TRect{int(icon.right), row.Top, 100, row.Bottom}, text).first, 5);
  EXPECT_EQ(Share(printed.get(), TRect{row.Left, row.Top, int(icon.right), row.Bottom}, text).first, 0);
}

// In the icon and small-icon views an item with a check box has its image centred together with
// the check box's width in the system's icon rectangle: CheckWidth further right, halved; the list
// view and an item without check boxes centre the image alone.
TEST_F(ListViews, IconViewsCentreTheImageTogetherWithTheCheckBox) {
  Owned<TsAlphaImageList> images(Create<TsAlphaImageList>(nullptr, 16, 16));
  ASSERT_TRUE(images->AddImageFromBytes(SolidPng(0xFF0000), ifPNG));
  const int checkWidth = CheckWidth(manager.get());
  const struct {
    TViewStyle style;
    bool checks;
    int shift;
  } cases[] = {{vsIcon, true, checkWidth},
               {vsSmallIcon, true, checkWidth},
               {vsList, true, 0},
               {vsIcon, false, 0},
               {vsSmallIcon, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.style)) + (c.checks ? " with check boxes" : " without"));
    TsListView* l = NewList(2, c.checks);
    l->SetGridLines(false);
    l->SetLargeImages(images.get());
    l->SetSmallImages(images.get());
    l->SetViewStyle(c.style);
    // No caption: nothing but the image and the check box in the item.
    TListItem* item = l->Items()->Items(1);
    item->SetCaption(L"");
    item->SetImageIndex(0);
    Pump();
    RECT icon{};
    icon.left = LVIR_ICON;
    ASSERT_TRUE(SendMessageW(l->Handle(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&icon)));
    const int left = int(icon.left) + (int(icon.right - icon.left) - 16 + c.shift) / 2;
    const int y = int(icon.top) + int(icon.bottom - icon.top) / 2;
    auto printed = PrintClient(l);
    // The image's right edge: a check box may cover its left part in the list view.
    const TRect item1 = RowRect(l, 1);
    int last = -1;
    for (int x = std::max(0, item1.Left); x < std::min(printed->Width(), item1.Right); ++x)
      if (CloseTo(Rgb(printed.get(), x, y), 0xFF0000)) last = x;
    EXPECT_EQ(last, left + 15) << "icon rectangle " << icon.left << ".." << icon.right;
    Free(l);
  }
}

// A report row's caption ends at its first column's right edge, or at the row's end when that
// column is auto-sized.
TEST_F(ListViews, AnAutoSizedFirstColumnLetsTheCaptionRunToTheRowsEnd) {
  const std::uint32_t text =
      Pixel(ColorToRGB(manager->Records().gd[std::size_t(Section("EDIT"))].Props[0].FontColor.Color));
  for (const bool autoSize : {false, true}) {
    SCOPED_TRACE(autoSize ? "auto-sized" : "fixed");
    TsListView* l = NewList(1);
    l->SetGridLines(false);
    l->Columns()->Items(0)->SetAutoSize(autoSize);
    TListItem* item = l->Items()->Items(0);
    item->SetCaption(std::wstring(60, L'W'));
    item->SubItems()->Clear();
    Pump();
    const int first = int(SendMessageW(l->Handle(), LVM_GETCOLUMNWIDTH, 0, 0));
    const TRect row = RowRect(l, 0);
    ASSERT_GT(row.Right, row.Left + first + 50) << "the second column lies beyond the first";
    auto printed = PrintClient(l);
    const int beyond = Share(printed.get(), TRect{row.Left + first, row.Top, row.Right, row.Bottom}, text).first;
    if (autoSize)
      EXPECT_GT(beyond, 20) << "the caption's ink past the first column";
    else
      EXPECT_EQ(beyond, 0);
    Free(l);
  }
}

// The application's sub-item handlers run before the list draws a sub-item: the advanced one at
// both stages, the plain one before painting; one clearing DefaultDraw draws the cell itself on the
// list's canvas, and what it drew stays on the row.
TEST_F(ListViews, ApplicationSubItemHandlersComeFirstAndTheirDrawingStays) {
  TsListView* l = NewList(2);
  l->SetGridLines(false);
  int advanced = 0, plain = 0;
  l->OnAdvancedCustomDrawSubItem = [&](TListView* sender, TListItem* item, int sub, TCustomDrawState, TCustomDrawStage,
                                       bool& defaultDraw) {
    ++advanced;
    EXPECT_EQ(sub, 1);
    if (item->Index() != 1) return;
    const TRect r = RowRect(sender, 1);
    const RECT cell{r.Left + 100, r.Top, r.Left + 200, r.Bottom};
    const HBRUSH b = CreateSolidBrush(RGB(0, 200, 0));
    FillRect(sender->Canvas()->Handle(), &cell, b);
    DeleteObject(b);
    defaultDraw = false;
  };
  l->OnCustomDrawSubItem = [&](TListView*, TListItem*, int, TCustomDrawState, bool&) { ++plain; };
  auto printed = PrintClient(l);
  EXPECT_GE(advanced, 2);
  EXPECT_GE(plain, 1) << "row 0 leaves its sub-item to the list, after the plain handler";
  const TRect r1 = RowRect(l, 1);
  const auto [green, all] = Share(printed.get(), TRect{r1.Left + 100, r1.Top, r1.Left + 200, r1.Bottom + 1}, 0x00C800);
  EXPECT_EQ(green, all) << "the handler's cell is covered by the row";
  // Row 0's sub-item is the list's: its text in the section's font colour.
  const std::uint32_t text =
      Pixel(ColorToRGB(manager->Records().gd[std::size_t(Section("EDIT"))].Props[0].FontColor.Color));
  const TRect r0 = RowRect(l, 0);
  EXPECT_GT(Share(printed.get(), TRect{r0.Left + 100, r0.Top, r0.Left + 200, r0.Bottom}, text).first, 5);
}

// A new view style shows at once, whole and skinned, with no paint left for later; the list is
// arranged for it, and the header comes back painted from the skin.
TEST_F(ListViews, ViewStyleChangeRepaintsTheWholeListAtOnce) {
  TsListView* l = NewList(6);
  PrintClient(l);
  Pump();
  for (TViewStyle style : {vsList, vsIcon, vsReport}) {
    SCOPED_TRACE(int(style));
    l->SetViewStyle(style);
    EXPECT_FALSE(GetUpdateRect(l->Handle(), nullptr, FALSE)) << "part of the list is left for a later paint";
    EXPECT_EQ(l->ViewStyle(), style);
    EXPECT_EQ(GetWindowLongPtrW(l->Handle(), GWL_STYLE) & LVS_TYPEMASK,
              LONG_PTR(style == vsList ? LVS_LIST : style == vsIcon ? LVS_ICON : LVS_REPORT));
  }
  ASSERT_NE(l->HeaderHandle(), nullptr);
  EXPECT_FALSE(GetUpdateRect(l->HeaderHandle(), nullptr, FALSE));
}

TEST_F(ListViews, ColumnLeftAllColWidthAndSelectItem) {
  TsListView* l = NewList(40);
  ListView_SetColumnWidth(l->Handle(), 1, 70);
  struct Case {
    int n, left;
  } cases[] = {{0, 0}, {1, 100}, {2, 170}};
  for (const Case& c : cases) EXPECT_EQ(l->ColumnLeft(c.n), c.left) << c.n;
  EXPECT_EQ(l->AllColWidth(), 170);

  l->SelectItem(30);
  EXPECT_TRUE(l->Items()->Items(30)->Selected());
  EXPECT_TRUE(l->Items()->Items(30)->Focused());
  EXPECT_TRUE(ListView_IsItemVisible(l->Handle(), 30));
  for (const int bad : {-1, 40}) {
    l->SelectItem(bad);
    EXPECT_TRUE(l->Items()->Items(30)->Selected()) << bad;
  }
}

// The messages a skinned list sees around a focus change and a move.
WNDPROC underSpy = nullptr;
std::vector<std::pair<UINT, WPARAM>> spied;
LRESULT CALLBACK SpyProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_SETREDRAW || m == WM_SETFOCUS || m == WM_KILLFOCUS || m == LVM_REDRAWITEMS || m == WM_NCPAINT ||
      m == WM_MOVE)
    spied.emplace_back(m, m == LVM_REDRAWITEMS ? WPARAM(lp) * 1000 + wp : wp);
  return CallWindowProcW(underSpy, w, m, wp, lp);
}

// The list takes and loses the focus with the system's drawing off, then draws its selected rows
// (first to last) again; a move without a size change repaints its frame.
TEST_F(ListViews, FocusChangesRedrawTheSelectedRowsAndAMoveRepaintsTheFrame) {
  TsListView* l = NewList(6);
  l->SetMultiSelect(true);
  l->Items()->Items(1)->SetSelected(true);
  l->Items()->Items(3)->SetSelected(true);
  Pump();
  underSpy = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(l->Handle(), GWLP_WNDPROC, LONG_PTR(&SpyProc)));
  const classlib::TScopeExit unspy([&] { SetWindowLongPtrW(l->Handle(), GWLP_WNDPROC, LONG_PTR(underSpy)); });
  for (const UINT focus : {UINT(WM_SETFOCUS), UINT(WM_KILLFOCUS)}) {
    spied.clear();
    SendMessageW(l->Handle(), focus, 0, 0);
    std::erase_if(spied, [](const auto& m) { return m.first == WM_NCPAINT; });
    const std::vector<std::pair<UINT, WPARAM>> want{
        {focus, 0}, {WM_SETREDRAW, FALSE}, {WM_SETREDRAW, TRUE}, {LVM_REDRAWITEMS, 3 * 1000 + 1}};
    EXPECT_EQ(spied, want) << focus;
  }
  spied.clear();
  l->SetBounds(l->Left() + 5, l->Top(), l->Width(), l->Height());
  Pump();
  EXPECT_NE(std::find(spied.begin(), spied.end(), std::pair<UINT, WPARAM>{WM_NCPAINT, 1}), spied.end());
}

TEST_F(ListViews, RepaintingSixtyFourRowsLeavesNoGdiObjectsBehind) {
  TsListView* l = NewList(64, true);
  l->Items()->Items(3)->SetSelected(true);
  PrintClient(l);
  const int before = LiveGdiObjects();
  ASSERT_GT(before, 10);
  for (int i = 0; i < 100; ++i) {
    RedrawWindow(l->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
  }
  EXPECT_EQ(LiveGdiObjects(), before);
}

}  // namespace
}  // namespace skin
