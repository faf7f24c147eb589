// The skinned combo box on a form with our skin: the closed box printed against the frame, button
// and glyph painted directly for each state, its selected item's text; the drop-down style, the
// right-to-left box and the box without button, printed and on the screen; the simple box's edit
// line; list items on the selection and on the plain list colour; hover and the dropped-down
// question; item heights after a font change; the skinned drop-down list only for a long list,
// also after the box made a new window; the read-only box; the plain colours back without the
// skin.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "skin/controls/sComboBox.h"
#include "classlib/ScopeExit.h"
#include "classlib/TypInfo.h"
#include "skin/core/acGlow.h"
#include "skin/core/acScrollBarsLink.h"
#include "skin/core/sMessages.h"
#include "tests/skin/controls/ComboBoxFixture.h"
#include "tests/skin/controls/InkRuns.h"
#include "tests/support/MoveCursor.h"
#include "tests/support/ComposedDesktop.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

// The plain box's button: a scroll bar's width plus one.
int PlainButtonWidth() { return GetSystemMetrics(SM_CXVSCROLL) + 1; }

struct ComboBoxes : ComboBoxFixture {
  testsupport::ComposedDesktop composed;
  TsComboBox* NewBox(int items, TComboBoxStyle style = csDropDownList) {
    auto* c = classlib::Create<TsComboBox>(form.get());
    c->SetStyle(style);
    c->SetParent(form.get());
    c->SetBounds(20, 30, 150, 21);
    for (int i = 0; i < items; ++i) c->Items()->Add(L"Item " + std::to_wstring(i));
    c->Handle();
    c->SetItemIndex(0);
    Pump();
    return c;
  }
};

TEST_F(ComboBoxes, ClosedBoxShowsTheSkinCellsOfEachStateAndTheSelectedItem) {
  TsComboBox* c = NewBox(3);
  ASSERT_TRUE(c->SkinData()->Skinned());
  ASSERT_EQ(c->SkinData()->SkinIndex, Section("COMBOBOX"));
  ASSERT_GE(manager->Records().ConstData.ComboGlyph, 0) << "our skin has a combo glyph";
  ASSERT_EQ(GetWindowLongPtrW(c->Handle(), GWL_STYLE) & CBS_HASSTRINGS, CBS_HASSTRINGS);
  wchar_t item[32]{};
  ASSERT_EQ(SendMessageW(c->Handle(), CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(item)), 6);
  EXPECT_STREQ(item, L"Item 1");

  const SIZE s = WindowSize(c);
  const TPoint at{c->Left(), c->Top()};
  struct Case {
    const char* name;
    int frame, button;
  };
  for (const Case k : {Case{"normal", 0, 0}, Case{"hot", 1, 1}, Case{"dropped", 1, 2}}) {
    SCOPED_TRACE(k.name);
    c->SkinData()->FMouseAbove = k.frame == 1;
    if (k.button == 2) c->Perform(CN_COMMAND, MAKEWPARAM(0, CBN_DROPDOWN), reinterpret_cast<LPARAM>(c->Handle()));
    c->SkinData()->BGChanged = true;
    auto printed = PrintBox(c);
    auto expected = Expected(k.frame, k.button, s.cx, s.cy, at, PlainButtonWidth());
    EXPECT_EQ(DifferencesOutsideText(printed.get(), expected.get(), PlainButtonWidth()), 0);
    // The item's text is ink inside the text rectangle.
    int ink = 0;
    for (int y = 3; y < s.cy - 3; ++y)
      for (int x = 5; x < 40; ++x) ink += Rgb(printed.get(), x, y) != Rgb(expected.get(), x, y);
    EXPECT_GT(ink, 10);
  }

  // The glyph sits in the middle of the button: its ink is as far from either side.
  auto bare = Expected(0, 0, s.cx, s.cy, at, PlainButtonWidth(), false);
  auto full = Expected(0, 0, s.cx, s.cy, at, PlainButtonWidth(), true);
  const TRect br = HandButtonRect(s.cx, s.cy, PlainButtonWidth());
  int lo = -1, hi = -1;
  for (int x = br.Left; x < br.Right; ++x)
    for (int y = br.Top; y < br.Bottom; ++y)
      if (Rgb(bare.get(), x, y) != Rgb(full.get(), x, y)) {
        if (lo < 0) lo = x;
        hi = x;
      }
  ASSERT_GE(lo, 0);
  EXPECT_LE(std::abs((lo - br.Left) - (br.Right - 1 - hi)), 1);
}

TEST_F(ComboBoxes, DropDownRightToLeftAndButtonlessBoxesShowTheirCellsAndText) {
  const int bw = PlainButtonWidth();
  struct Case {
    const char* name;
    TComboBoxStyle style;
    TBiDiMode mode;
    bool rightToLeft, button;  // the layout mirrored
  };
  const Case cases[] = {
      {"drop-down", csDropDown, bdLeftToRight, false, true},  // its text from Text, the edit field idle
      // the button on the left, the text right-aligned
      {"right to left", csDropDownList, bdRightToLeft, true, true},
      // reading from the right alone keeps the button on the right and the text at the left
      {"reading right to left", csDropDownList, bdRightToLeftReadingOnly, false, true},
      {"without button", csDropDownList, bdLeftToRight, false, false},  // the text over the full width
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TsComboBox* c = NewBox(3, k.style);
    if (k.mode != bdLeftToRight) {
      c->SetBiDiMode(k.mode);
      c->SetItemIndex(0);
      Pump();
    }
    c->SetShowButton(k.button);
    ASSERT_EQ(c->Text(), L"Item 0");
    const SIZE s = WindowSize(c);
    auto expected = Direct("COMBOBOX", 0, s.cx, s.cy, TPoint{c->Left(), c->Top()});
    // Button and text places worked out by hand: the button 2 pixels in from its side, the text
    // 3 pixels in from the frame and 1 from the button.
    TRect text{3, 3, s.cx - 2 - 1, s.cy - 3};
    if (k.button) {
      const TRect br = k.rightToLeft ? TRect{2, 2, 2 + bw, s.cy - 2} : HandButtonRect(s.cx, s.cy, bw);
      PaintButtonCells(expected.get(), 0, br);
      text = k.rightToLeft ? TRect{br.Right + 1, 3, s.cx - 3, s.cy - 3} : TRect{3, 3, br.Left - 1, s.cy - 3};
    }
    c->SkinData()->BGChanged = true;
    // The blank columns the system leaves after the text's ink when it writes the text right-aligned
    // in the box's font.
    int trailing = 0;
    {
      auto probe = NewBitmap32(120, s.cy);
      const HDC dc = probe->Canvas()->Handle();
      RECT all{0, 0, 120, s.cy};
      FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      const HGDIOBJ old = SelectObject(dc, c->Font()->Handle());
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(0, 0, 0));
      DrawTextW(dc, L"Item 0", -1, &all, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
      SelectObject(dc, old);
      GdiFlush();
      for (int x = 119; x >= 0; --x) {
        bool ink = false;
        for (int y = 0; y < s.cy && !ink; ++y) ink = Rgb(probe.get(), x, y) != 0xFFFFFFu;
        if (ink) break;
        ++trailing;
      }
    }
    std::unique_ptr<TBitmap> shots[] = {PrintBox(c), Screen(c->Handle(), s)};
    for (const auto& shown : shots) {
      EXPECT_EQ(DifferencesOutside(shown.get(), expected.get(), text), 0);
      // The item's text: ink 2 pixels in from its side of the text rectangle, well short of the other.
      const auto [first, last] = InkColumns(shown.get(), expected.get(), text);
      ASSERT_GE(first, 0) << "the text shows";
      const int width = text.Right - text.Left;
      if (k.rightToLeft) {
        // 2 pixels in, and the blank the font leaves after the last glyph.
        EXPECT_LE(text.Right - 1 - last, 3 + trailing);
        EXPECT_GT(first - text.Left, width / 2);
      } else {
        EXPECT_LE(first - text.Left, 4);
        EXPECT_LT(last - text.Left, width / 2);
      }
    }
    // The next box takes the same place on the screen.
    classlib::Free(c);
  }
}

// Focused, the closed list box shows its item selected; a drop-down box leaves the selection to
// its edit field.
TEST_F(ComboBoxes, OnlyAFocusedListBoxShowsItsItemSelected) {
  const std::uint32_t selection = Rgb(Direct("SELECTION", 1, 8, 8, TPoint{0, 0}).get(), 4, 4);
  for (const TComboBoxStyle style : {csDropDownList, csDropDown}) {
    SCOPED_TRACE(style);
    TsComboBox* c = NewBox(3, style);
    c->SkinData()->FFocused = true;
    c->SkinData()->BGChanged = true;
    auto printed = PrintBox(c);
    const SIZE s = WindowSize(c);
    int selected = 0;
    for (int y = 3; y < s.cy - 3; ++y)
      for (int x = 3; x < s.cx / 2; ++x) selected += Rgb(printed.get(), x, y) == selection;
    if (style == csDropDownList)
      EXPECT_GT(selected, (s.cy - 6) * (s.cx / 2 - 3) / 2);
    else
      EXPECT_EQ(selected, 0);
    c->SkinData()->FFocused = false;
    classlib::Free(c);
  }
}

TEST_F(ComboBoxes, SimpleBoxCachesAndPaintsOnlyItsEditLine) {
  TsComboBox* c = NewBox(3, csSimple);
  c->SetHeight(90);
  Pump();
  const SIZE s = WindowSize(c);
  ASSERT_GT(s.cy, c->ItemHeight() + 8);
  // Printed over a colour no skin uses: only the line's 3-pixel frame comes from the cache, the
  // edit field and the list inside paint themselves.
  c->SkinData()->BGChanged = true;
  auto printed = NewBitmap32(s.cx, s.cy);
  RECT all{0, 0, s.cx, s.cy};
  HBRUSH odd = CreateSolidBrush(RGB(1, 2, 3));
  FillRect(printed->Canvas()->Handle(), &all, odd);
  DeleteObject(odd);
  SendMessageW(c->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(printed->Canvas()->Handle()), PRF_CLIENT);
  TBitmap* cache = c->SkinData()->CacheBmp();
  const int line = c->ItemHeight() + 8;
  ASSERT_EQ(cache->Height(), line);
  auto expected = Direct("COMBOBOX", 0, s.cx, line, TPoint{c->Left(), c->Top()});
  EXPECT_EQ(DifferentPixels(cache, expected.get()), 0) << "the frame alone: no item, no button";
  int frame = 0, inside = 0, below = 0;
  for (int y = 0; y < s.cy; ++y)
    for (int x = 0; x < s.cx; ++x) {
      const std::uint32_t p = Rgb(printed.get(), x, y);
      if (y >= line)
        below += p != 0x010203u;
      else if (x < 3 || y < 3 || x >= s.cx - 3 || y >= line - 3)
        frame += p != Rgb(expected.get(), x, y);
      else
        inside += p != 0x010203u;
    }
  EXPECT_EQ(frame, 0);
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(below, 0);
}

TEST_F(ComboBoxes, LeavingForItsOwnFieldKeepsTheBoxHot) {
  TsComboBox* c = NewBox(3, csDropDown);
  RECT wr{};
  GetWindowRect(c->Handle(), &wr);
  // Over the edit field, a child window of the box.
  ASSERT_TRUE(testsupport::MoveCursor(wr.left + 10, (wr.top + wr.bottom) / 2));
  POINT p{};
  GetCursorPos(&p);
  ASSERT_EQ(WindowFromPoint(p), c->EditHandle());
  c->Perform(CM_MOUSEENTER);
  ASSERT_TRUE(c->SkinData()->FMouseAbove);
  c->Perform(CM_MOUSELEAVE);
  EXPECT_TRUE(c->SkinData()->FMouseAbove) << "a leave into its own field";
  ASSERT_TRUE(testsupport::MoveCursor(wr.right + 40, wr.bottom + 40));
  c->Perform(CM_MOUSELEAVE);
  EXPECT_FALSE(c->SkinData()->FMouseAbove);
}

TEST_F(ComboBoxes, SkinCommand14AnswersWhetherTheListIsDown) {
  TsComboBox* c = NewBox(3);
  EXPECT_EQ(SendMessageW(c->Handle(), SM_ALPHACMD, AlphaCmd(14), 0), 0);
  c->SetDroppedDown(true);
  Pump();
  ASSERT_TRUE(c->DroppedDown());
  EXPECT_EQ(SendMessageW(c->Handle(), SM_ALPHACMD, AlphaCmd(14), 0), 1);
  c->SetDroppedDown(false);
  Pump();
  EXPECT_EQ(SendMessageW(c->Handle(), SM_ALPHACMD, AlphaCmd(14), 0), 0);
}

TEST_F(ComboBoxes, AFontChangeMeasuresTheItemsAgain) {
  // One line of the font with a pixel above and below, measured here by the system; the field
  // and the box as a box made with the font has them.
  const auto lineOf = [](TFont* font) {
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font->Handle());
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return LRESULT(tm.tmHeight + 2);
  };
  for (const TComboBoxStyle style : {csDropDownList, csDropDown}) {
    SCOPED_TRACE(style);
    TsComboBox* c = NewBox(3, style);
    const HWND h = c->Handle();
    ASSERT_EQ(SendMessageW(h, CB_GETITEMHEIGHT, 0, 0), lineOf(c->Font()));
    const int before = c->Height();
    c->Font()->SetSize(c->Font()->Size() * 2);
    ASSERT_EQ(c->Handle(), h) << "the same window";
    EXPECT_EQ(SendMessageW(h, CB_GETITEMHEIGHT, 0, 0), lineOf(c->Font())) << "the list's rows";
    auto* made = classlib::Create<TsComboBox>(form.get());
    made->SetStyle(style);
    made->Font()->Assign(c->Font());
    made->SetParent(form.get());
    made->SetBounds(200, 30, 150, 21);
    EXPECT_EQ(SendMessageW(h, CB_GETITEMHEIGHT, WPARAM(-1), 0),
              SendMessageW(made->Handle(), CB_GETITEMHEIGHT, WPARAM(-1), 0))
        << "the selection field";
    EXPECT_EQ(c->Height(), made->Height());
    EXPECT_GT(c->Height(), before) << "the box grows with its field";
  }
}

// The box's item INDEX (-1: none) drawn, as the system asks for it, into PLACE of the DC.
void DrawItemAt(TsComboBox* c, HDC dc, int index, UINT state, RECT place) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_COMBOBOX;
  dis.itemID = UINT(index);
  dis.itemState = state;
  dis.hwndItem = c->Handle();
  dis.hDC = dc;
  dis.rcItem = place;
  c->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
  GdiFlush();
}

// The same, into a W x H bitmap of its own.
auto DrawItem(TsComboBox* c, int index, UINT state, int w, int h) {
  auto bmp = NewBitmap32(w, h);
  DrawItemAt(c, bmp->Canvas()->Handle(), index, state, RECT{0, 0, w, h});
  return bmp;
}

// An item's text is written in the box's Font, never in the DC's stock font: its ink is as wide
// and as tall as the system measures the text in that font.
TEST_F(ComboBoxes, ItemTextIsWrittenInTheBoxsFont) {
  TsComboBox* c = NewBox(3);
  c->Font()->SetSize(16);
  const std::wstring text = L"Item 1";
  SIZE extent{};
  TEXTMETRICW tm{};
  {
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, c->Font()->Handle());
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
  }
  const int w = 150, h = tm.tmHeight + 6;
  const auto draw = [&](int index, UINT state) { return DrawItem(c, index, state, w, h); };
  struct Case {
    const char* name;
    bool skinned;
    UINT state;
  };
  for (const Case k : {Case{"list item", true, 0}, Case{"closed box, unfocused", true, ODS_COMBOBOXEDIT},
                       Case{"plain list item", false, 0}}) {
    SCOPED_TRACE(k.name);
    manager->SetActive(k.skinned);
    Pump();
    c->SkinData()->BGChanged = true;
    auto with = draw(1, k.state), without = draw(-1, k.state);
    const TRect ink = InkBox(with.get(), without.get(), TRect{0, 0, w, h});
    EXPECT_LE(ink.Right - ink.Left, extent.cx + 2);  // a glyph may overhang its advance by a pixel
    EXPECT_GE(ink.Right - ink.Left, extent.cx * 3 / 4);
    EXPECT_LE(ink.Bottom - ink.Top, tm.tmHeight);
    EXPECT_GE(ink.Bottom - ink.Top, tm.tmAscent / 2);
  }
  manager->SetActive(true);
}

// Without a skin an item's text starts at its rectangle's corner, as DrawTextW puts it there with
// the item flags alone (no inset, no vertical centring).
TEST_F(ComboBoxes, APlainItemIsWrittenFromItsRectsCorner) {
  TsComboBox* c = NewBox(3);
  manager->SetActive(false);
  Pump();
  const std::wstring text = L"Item 1";
  const int w = 150, h = 40;
  auto with = DrawItem(c, 1, 0, w, h), without = DrawItem(c, -1, 0, w, h);
  auto reference = NewBitmap32(w, h), blank = NewBitmap32(w, h);
  {
    const HDC dc = reference->Canvas()->Handle();
    PatBlt(dc, 0, 0, w, h, WHITENESS);
    PatBlt(blank->Canvas()->Handle(), 0, 0, w, h, WHITENESS);
    const HGDIOBJ old = SelectObject(dc, c->Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT r{0, 0, w, h};
    DrawTextW(dc, text.c_str(), int(text.size()), &r, DT_SINGLELINE | DT_EXPANDTABS | DT_NOCLIP | DT_NOPREFIX);
    SelectObject(dc, old);
    GdiFlush();
  }
  const TRect expected = InkBox(reference.get(), blank.get(), TRect{0, 0, w, h});
  ASSERT_GT(expected.Right, expected.Left) << "the reference text left ink";
  const TRect ink = InkBox(with.get(), without.get(), TRect{0, 0, w, h});
  EXPECT_EQ(ink.Left, expected.Left);
  EXPECT_EQ(ink.Top, expected.Top);
  EXPECT_EQ(ink.Bottom, expected.Bottom);
  manager->SetActive(true);
}

// The selected item is written in the selection's hot colours. An unselected one is written in the
// list's own colours: the selection's hot font colour (white in our skin) would vanish on the
// list's background (white too).
TEST_F(ComboBoxes, ListItemsTakeTheSelectionOrTheListColours) {
  TsComboBox* c = NewBox(3);
  const int h = 16, w = 120;
  auto bmp = NewBitmap32(w, h * 2);
  for (int i = 0; i < 2; ++i)
    DrawItemAt(c, bmp->Canvas()->Handle(), i, i == 0 ? ODS_SELECTED : 0, RECT{0, i * h, w, (i + 1) * h});
  auto selection = Direct("SELECTION", 1, w, h, TPoint{0, 0});
  const std::uint32_t selected = Rgb(selection.get(), w / 2, h / 2);
  const std::uint32_t plain = ColorToRGB(manager->Records().GetActiveEditColor());
  const std::uint32_t plainPixel = (plain & 0xFF) << 16 | (plain & 0xFF00) | (plain >> 16 & 0xFF);
  int onSelection = 0, inkOnSelected = 0, onPlain = 0, inkOnPlain = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      (Rgb(bmp.get(), x, y) == selected ? onSelection : inkOnSelected)++;
      (Rgb(bmp.get(), x, y + h) == plainPixel ? onPlain : inkOnPlain)++;
    }
  EXPECT_GT(onSelection, w * h * 3 / 4);
  EXPECT_GT(inkOnSelected, 10) << "the selected item's text shows";
  EXPECT_GT(onPlain, w * h * 3 / 4);
  EXPECT_GT(inkOnPlain, 10) << "an unselected item's text shows on the list colour";
  // Solid strokes of the text carry the font colour itself.
  const auto pixelOf = [](TColor c) {
    const std::uint32_t rgb = ColorToRGB(c);
    return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
  };
  const TsGenState& sel = manager->Records().gd[std::size_t(Section("SELECTION"))].Props[1];
  const std::uint32_t selectedInk = pixelOf(sel.FontColor.Color);
  const std::uint32_t plainInk = pixelOf(manager->Records().GetActiveEditFontColor());
  ASSERT_NE(plainInk, plainPixel);
  int selectedStrokes = 0, plainStrokes = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      selectedStrokes += Rgb(bmp.get(), x, y) == selectedInk;
      plainStrokes += Rgb(bmp.get(), x, y + h) == plainInk;
    }
  EXPECT_GT(selectedStrokes, 5);
  EXPECT_GT(plainStrokes, 5);
}

// An owner-drawn box with OnDrawItem: skinned, the handler paints each item in the item's own
// coordinates onto the item's bitmap, which then lands in the item's place; without a skin a
// selected item is filled with the system's highlight and written in its highlight text colour
// before the handler paints.
TEST_F(ComboBoxes, OwnerDrawnItemsAreTheHandlersAndPlainOnesUseTheSystemColours) {
  TsComboBox* c = NewBox(3, csOwnerDrawFixed);
  std::vector<int> drawn;
  c->OnDrawItem = [&](TWinControl* sender, int index, const TRect& r, TOwnerDrawState) {
    drawn.push_back(index);
    // A 4 x 4 square of green at the item's top-left, in the coordinates the box gives.
    TCanvas* canvas = static_cast<TsComboBox*>(sender)->Canvas();
    const RECT sq{r.Left + 2, r.Top + 2, r.Left + 6, r.Top + 6};
    const HBRUSH b = CreateSolidBrush(RGB(0, 200, 0));
    FillRect(canvas->Handle(), &sq, b);
    DeleteObject(b);
  };
  const int h = 16, w = 120;
  const auto draw = [&](UINT state) {
    auto bmp = NewBitmap32(w, h * 3);
    DrawItemAt(c, bmp->Canvas()->Handle(), 1, state, RECT{0, h, w, 2 * h});  // the bitmap's second row
    return bmp;
  };
  auto skinned = draw(0);
  ASSERT_EQ(drawn, std::vector<int>{1});
  EXPECT_EQ(Rgb(skinned.get(), 3, h + 3), 0x00C800u) << "the handler's square at the item's place";
  EXPECT_NE(Rgb(skinned.get(), 3, 3), 0x00C800u);

  manager->SetActive(false);
  Pump();
  drawn.clear();
  auto plain = draw(ODS_SELECTED);
  ASSERT_EQ(drawn, std::vector<int>{1});
  const COLORREF hl = GetSysColor(COLOR_HIGHLIGHT);
  EXPECT_EQ(Rgb(plain.get(), w / 2, h + h / 2), std::uint32_t(GetRValue(hl)) << 16 | GetGValue(hl) << 8 | GetBValue(hl));
  EXPECT_EQ(Rgb(plain.get(), 3, h + 3), 0x00C800u);
  manager->SetActive(true);
}

TEST_F(ComboBoxes, OnlyALongListIsSkinnedAlsoAfterTheBoxMadeANewWindow) {
  TsComboBox* shortBox = NewBox(7);
  shortBox->SetDroppedDown(true);
  Pump();
  EXPECT_FALSE(shortBox->ListSkinned());
  shortBox->SetDroppedDown(false);

  TsComboBox* c = NewBox(32);
  c->SetDroppedDown(true);
  Pump();
  ASSERT_TRUE(c->ListSkinned());
  const HWND first = c->ListHandle();
  c->SetDroppedDown(false);
  Pump();

  c->SetStyle(csDropDown);  // a new window with a new list
  c->Handle();
  Pump();
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(c->Handle(), &info));
  ASSERT_NE(info.hwndList, first);
  c->SetDroppedDown(true);
  Pump();
  EXPECT_TRUE(c->ListSkinned());
  EXPECT_EQ(c->ListHandle(), info.hwndList);
  c->SetDroppedDown(false);
  Pump();
}

TEST_F(ComboBoxes, ReadOnlyBoxRefusesKeysButTakesFocusAndDoubleClicks) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only" : "editable");
    TsComboBox* c = NewBox(5);
    c->SetReadOnly(readOnly);
    // The list's own letter search: completing from the typed text would keep "Item 0".
    c->SetAutoComplete(false);
    int doubleClicks = 0;
    c->OnDblClick = [&](TObject*) { ++doubleClicks; };
    const HWND h = c->Handle();
    // Each key would move the selection of an editable box: down, end, a letter of the next item.
    const std::pair<UINT, WPARAM> keys[] = {{WM_KEYDOWN, VK_DOWN}, {WM_KEYDOWN, VK_END}, {WM_CHAR, L'I'}};
    for (const auto& [msg, key] : keys) {
      c->SetItemIndex(0);
      SendMessageW(h, msg, key, 0);
      Pump();
      EXPECT_EQ(c->ItemIndex() == 0, readOnly) << "message " << msg << " key " << key;
    }
    c->SetItemIndex(0);
    SendMessageW(h, WM_KEYDOWN, VK_F4, 0);
    Pump();
    EXPECT_EQ(c->DroppedDown(), !readOnly);
    c->SetDroppedDown(false);
    SendMessageW(h, WM_SYSKEYDOWN, VK_DOWN, 1 << 29);
    Pump();
    EXPECT_EQ(c->DroppedDown(), !readOnly);
    c->SetDroppedDown(false);
    Pump();
    if (!readOnly) continue;
    form->SetFocus();
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    Pump();
    EXPECT_EQ(GetFocus(), h);
    EXPECT_FALSE(c->DroppedDown());
    SendMessageW(h, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    Pump();
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_FALSE(c->DroppedDown());
    EXPECT_EQ(c->ItemIndex(), 0);
  }
}

// The drop-down style takes its keys in the text field: Alt+Down, Alt+Up, F4 and the arrows sent
// there drop or move nothing in a read-only box, and a click on the list cannot follow.
TEST_F(ComboBoxes, ReadOnlyDropDownBoxIgnoresOpeningKeysInItsTextField) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only" : "editable");
    TsComboBox* c = NewBox(5, csDropDown);
    c->SetReadOnly(readOnly);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(c->Handle(), &info));
    ASSERT_NE(info.hwndItem, nullptr);
    ASSERT_NE(info.hwndItem, c->Handle());
    struct Key {
      UINT msg;
      WPARAM key;
      bool drops;  // an editable box opens its list on it; otherwise it moves the selection
    };
    const Key keys[] = {{WM_SYSKEYDOWN, VK_DOWN, true}, {WM_SYSKEYDOWN, VK_UP, true}, {WM_KEYDOWN, VK_F4, true},
                        {WM_KEYDOWN, VK_DOWN, false}};
    for (const Key& k : keys) {
      c->SetItemIndex(0);
      Pump();
      SendMessageW(info.hwndItem, k.msg, k.key, k.msg == WM_SYSKEYDOWN ? 1 << 29 : 0);
      Pump();
      if (k.drops)
        EXPECT_EQ(c->DroppedDown(), !readOnly) << "message " << k.msg << " key " << k.key;
      else
        EXPECT_EQ(c->ItemIndex() == 0, readOnly) << "message " << k.msg << " key " << k.key;
      c->SetDroppedDown(false);
      Pump();
    }
    // Handled, the reflected Alt+Down never reaches the text field through the message loop; Alt+F4
    // and the form's access keys are left to the system in either box.
    EXPECT_EQ(SendMessageW(c->Handle(), CN_SYSKEYDOWN, VK_DOWN, 1 << 29) != 0, readOnly);
    EXPECT_EQ(SendMessageW(c->Handle(), CN_SYSKEYDOWN, VK_F4, 1 << 29), 0);
    EXPECT_EQ(SendMessageW(c->Handle(), CN_SYSKEYDOWN, 'O', 1 << 29), 0);
    Pump();
    c->SetDroppedDown(false);
    Pump();
  }
}

// A right-to-left drop-down box has its text field right of the skinned button on the left, after
// every placement the system makes; without the button or the skin the field is where the system
// laid it out.
TEST_F(ComboBoxes, ARightToLeftDropDownBoxKeepsItsTextFieldRightOfTheButton) {
  const int bw = PlainButtonWidth();
  TsComboBox* c = NewBox(5, csDropDown);
  c->SetBiDiMode(bdRightToLeft);
  Pump();
  ExpectTextFieldRightOfTheButton(c, bw);

  c->SetShowButton(false);
  Pump();
  {
    SCOPED_TRACE("without the button");
    ExpectTheSystemsFieldPlace(c);
  }
  c->SetShowButton(true);
  Pump();
  EXPECT_GE(FieldRect(c).left, 2 + bw) << "the button back";
  ExpectTextFieldFollowsTheSkin(c, bw);
}

// The simple box's list is a window of its own that takes keys: a read-only box's list refuses
// them as its text field does.
TEST_F(ComboBoxes, ReadOnlySimpleBoxsListRefusesKeys) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only" : "editable");
    TsComboBox* c = NewBox(5, csSimple);
    c->SetReadOnly(readOnly);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(c->Handle(), &info));
    ASSERT_NE(info.hwndList, nullptr);
    c->SetItemIndex(0);
    SendMessageW(info.hwndList, WM_KEYDOWN, VK_DOWN, 0);
    Pump();
    EXPECT_EQ(c->ItemIndex(), readOnly ? 0 : 1);
  }
}

TEST_F(ComboBoxes, RemovingTheSkinGivesThePlainColoursAndListBack) {
  TsComboBox* c = NewBox(32);
  c->SetDroppedDown(true);
  Pump();
  ASSERT_TRUE(c->ListSkinned());
  const HWND list = c->ListHandle();
  c->SetDroppedDown(false);
  Pump();
  manager->SetActive(false);
  Pump();
  EXPECT_FALSE(c->ListSkinned());
  EXPECT_EQ(c->Color(), clWindow);
  EXPECT_EQ(c->Font()->Color(), clWindowText);
  const LONG_PTR style = GetWindowLongPtrW(list, GWL_STYLE);
  EXPECT_EQ(style & WS_BORDER, WS_BORDER);
  EXPECT_EQ(style & WS_THICKFRAME, 0);
}

// Typing into a box: AutoDropDown drops the list at the first character; a drop-down list searches
// its items with the characters typed within AutoCompleteDelay of each other (a pause starts a new
// search, a character matching nothing is dropped, backspace takes one back) and AutoCloseUp closes
// the list once an item is selected; a drop-down box completes the typed text to the first item
// beginning with it and selects the completed part. The published names and their defaults.
TEST_F(ComboBoxes, TypingDropsSearchesCompletesAndClosesUp) {
  TsComboBox* c = classlib::Create<TsComboBox>(form.get());
  c->SetStyle(csDropDownList);
  c->SetParent(form.get());
  c->SetBounds(20, 30, 150, 21);
  for (const wchar_t* s : {L"Альфа", L"Бета", L"Берёза", L"Вега"}) c->Items()->Add(s);
  c->SetItemIndex(0);
  c->SetAutoDropDown(true);
  c->SetAutoCompleteDelay(60000);
  int selects = 0;
  c->OnSelect = [&](TObject*) { ++selects; };
  const HWND h = c->Handle();
  Pump();
  const auto type = [&](HWND w, const std::wstring& text) {
    for (wchar_t ch : text) SendMessageW(w, WM_CHAR, ch, 1);
    Pump();
  };
  type(h, L"б");
  EXPECT_TRUE(c->DroppedDown()) << "the first character drops the list";
  EXPECT_EQ(c->ItemIndex(), 1);
  type(h, L"ер");
  EXPECT_EQ(c->ItemIndex(), 2) << "\"бер\" is one search";
  type(h, L"щ");
  EXPECT_EQ(c->ItemIndex(), 2) << "a character matching nothing";
  type(h, L"\b\bт");
  EXPECT_EQ(c->ItemIndex(), 1) << "backspace: \"бет\"";
  EXPECT_EQ(selects, 3);
  c->SetAutoCompleteDelay(0);
  type(h, L"в");
  EXPECT_EQ(c->ItemIndex(), 3) << "after the delay a new search starts";
  EXPECT_TRUE(c->DroppedDown()) << "AutoCloseUp is off";

  c->SetAutoCloseUp(true);
  type(h, L"а");
  EXPECT_EQ(c->ItemIndex(), 0);
  EXPECT_FALSE(c->DroppedDown()) << "the selection closes the list";
  Pump();

  // A drop-down box completes the text of its edit field.
  c->SetStyle(csDropDown);
  c->SetAutoDropDown(false);
  c->SetItemIndex(-1);
  c->SetText(L"");
  const HWND edit = c->EditHandle();
  ASSERT_NE(edit, nullptr);
  type(edit, L"бе");
  EXPECT_EQ(c->Text(), L"Бета");
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 4u);
  EXPECT_FALSE(c->DroppedDown());
  c->SetAutoComplete(false);
  c->SetText(L"");
  type(edit, L"бе");
  EXPECT_EQ(c->Text(), L"бе");


  RegisterComboBoxClasses();
  TComponent* made = CreateComponent(L"TsComboBox", form.get());
  const struct {
    const wchar_t* name;
    std::int64_t value;
  } defaults[] = {{L"AutoCloseUp", 0}, {L"AutoDropDown", 0}, {L"AutoCompleteDelay", 500}, {L"AutoComplete", 1}};
  for (const auto& d : defaults) {
    const TPropInfo* p = GetPropInfo(made, d.name);
    ASSERT_NE(p, nullptr) << std::string(d.name, d.name + wcslen(d.name));
    EXPECT_EQ(GetOrdProp(made, d.name), d.value);
    EXPECT_TRUE(p->IsDefault(made));
  }
  EXPECT_NE(GetPropInfo(made, L"TextHint"), nullptr);
}


// The engine's list handler watched: when it is freed, whether the list still lived and had its own
// procedure back.
struct ListHandlerFreed {
  int times = 0;
  bool listAlive = false;
  bool ownProcBack = false;
} listHandlerFreed;
std::unique_ptr<IacScrollBars> (*engineHookComboList)(HWND, TsSkinManager*, bool) = nullptr;

class TWatchedListBars : public IacScrollBars {
 public:
  TWatchedListBars(std::unique_ptr<IacScrollBars> Inner, HWND List, LONG_PTR OwnProc)
      : inner_(std::move(Inner)), list_(List), ownProc_(OwnProc) {}
  ~TWatchedListBars() override {
    inner_.reset();
    ++listHandlerFreed.times;
    listHandlerFreed.listAlive = IsWindow(list_) != FALSE;
    listHandlerFreed.ownProcBack = GetWindowLongPtrW(list_, GWLP_WNDPROC) == ownProc_;
  }
  void Update(bool Repaint) override { inner_->Update(Repaint); }
  void PaintNC(HDC DC) override { inner_->PaintNC(DC); }
  bool HasVertBar() const override { return inner_->HasVertBar(); }
  bool WindowDestroyed() const override { return inner_->WindowDestroyed(); }

 private:
  std::unique_ptr<IacScrollBars> inner_;
  HWND list_;
  LONG_PTR ownProc_;
};

std::unique_ptr<IacScrollBars> WatchedHookComboList(HWND List, TsSkinManager* Manager, bool Simply) {
  const LONG_PTR own = GetWindowLongPtrW(List, GWLP_WNDPROC);
  std::unique_ptr<IacScrollBars> inner = engineHookComboList(List, Manager, Simply);
  if (inner == nullptr) return nullptr;
  return std::make_unique<TWatchedListBars>(std::move(inner), List, own);
}

// Freeing a box whose list is skinned frees the list's handler once, while the list still lives, so
// that the list has its own window procedure back before it goes.
TEST_F(ComboBoxes, FreeingTheBoxGivesItsListItsOwnProcedureBack) {
  const TacScrollBarsEngine real = ScrollBarsEngine();
  ASSERT_NE(real.HookComboList, nullptr);
  engineHookComboList = real.HookComboList;
  TacScrollBarsEngine watched = real;
  watched.HookComboList = &WatchedHookComboList;
  SetScrollBarsEngine(watched);
  const classlib::TScopeExit restore([&] { SetScrollBarsEngine(real); });
  listHandlerFreed = {};
  TsComboBox* c = NewBox(32);
  c->SetDroppedDown(true);
  Pump();
  ASSERT_TRUE(c->ListSkinned());
  c->SetDroppedDown(false);
  Pump();
  ASSERT_EQ(listHandlerFreed.times, 0);
  Free(c);
  EXPECT_EQ(listHandlerFreed.times, 1);
  EXPECT_TRUE(listHandlerFreed.listAlive);
  EXPECT_TRUE(listHandlerFreed.ownProcBack);
}

// With a section that glows, the mouse's arrival over the box shows the glow around the box's window
// (the image's margins less the section's glow margin beyond each edge) and its leaving takes it
// away. Our skin's COMBOBOX has no glow: the test gives it one.
TEST_F(ComboBoxes, TheMousesArrivalShowsTheSectionsGlowAndItsLeavingHidesIt) {
  TacSkinRecords& records = manager->Records();
  const int section = Section("COMBOBOX");
  ASSERT_GE(section, 0);
  TsMaskData md;
  md.ClassName = "COMBOBOX";
  md.PropertyName = "GLOW0";
  md.Bmp = std::make_unique<TBitmap32>();
  md.Bmp->SetSize(20, 12, 0x80102030u);
  md.R = {0, 0, 20, 12};
  md.ImageCount = 1;
  md.ImgType = TacImgType::itisaGlow;
  md.WL = 6, md.WT = 4, md.WR = 8, md.WB = 5;
  md.Manager = &records;
  records.ma.push_back(std::move(md));
  TsGeneralData& g = records.gd[std::size_t(section)];
  const auto saved = std::pair{g.GlowCount, g.GlowMargin};
  g.GlowCount = 1;
  g.GlowMargin = 2;
  const classlib::TScopeExit restore([&] {
    ClearGlows(true);
    g.GlowCount = saved.first;
    g.GlowMargin = saved.second;
    records.ma.pop_back();
  });
  TsComboBox* c = NewBox(3);
  RECT wr{};
  GetWindowRect(c->Handle(), &wr);
  ASSERT_TRUE(testsupport::MoveCursor((wr.left + wr.right) / 2, (wr.top + wr.bottom) / 2));
  c->Perform(CM_MOUSEENTER);
  const int id = c->SkinData()->GlowID;
  ASSERT_GE(id, 0) << "no glow";
  ASSERT_LT(std::size_t(id), Glows().size());
  ASSERT_NE(Glows()[std::size_t(id)], nullptr);
  RECT glow{};
  GetWindowRect(Glows()[std::size_t(id)]->Wnd->Handle(), &glow);
  EXPECT_EQ((TRect{glow.left, glow.top, glow.right, glow.bottom}),
            (TRect{wr.left - 4, wr.top - 2, wr.right + 6, wr.bottom + 3}));
  ASSERT_TRUE(testsupport::MoveCursor(wr.right + 40, wr.bottom + 40));
  c->Perform(CM_MOUSELEAVE);
  EXPECT_TRUE(Glows().empty());
}

}  // namespace
}  // namespace skin
