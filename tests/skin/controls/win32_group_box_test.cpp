// The skinned group box and radio group on a form with our skin: the caption band, the frame and a
// whole caption printed against the section painted directly, right to left with the band at the
// right edge and the caption read from the right; the radio group's buttons, mirrored right to
// left, its selection after the items change, and changes refused by OnChanging; GDI objects
// after many paints.
#include <windows.h>

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "classlib/StdCtrls.h"
#include "skin/controls/sGroupBox.h"
#include "skin/controls/sPanel.h"
#include "skin/core/sMessages.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/skin/controls/GdiCount.h"
#include "tests/skin/controls/InkRuns.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

TSize TextSize(TFont* font, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font->Handle());
  SIZE s{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &s);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return {s.cx, s.cy};
}

// The columns in which Bmp differs from Background inside R: [first, last], or {-1, -1}.
std::pair<int, int> InkColumns(TBitmap* bmp, const TRect& r, std::uint32_t background) {
  int first = -1, last = -1;
  for (int x = std::max(r.Left, 0); x < std::min(r.Right, bmp->Width()); ++x)
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, bmp->Height()); ++y)
      if (Rgb(bmp, x, y) != background) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

struct GroupBoxes : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    form->SetColor(0x405060);
    form->Show();
  }
  // The form's colour as a printed pixel.
  std::uint32_t FormPixel() const { return 0x605040; }

  // The caption band for a caption on the left, worked out from the font: 6 from the edge, text
  // plus twice the default margins (2 + 2) wide, the height of "W" plus 2 high.
  TRect ExpectedCaption(TsGroupBox* box, int offset = 0) {
    const int w = TextSize(box->Font(), box->Caption()).cx;
    const int h = std::max(4, TextSize(box->Font(), L"W").cy) + 2;
    return offset < 0 ? TRect{6, offset, 6 + w + 8, h + offset} : TRect{6, 0, 6 + w + 8, h + offset};
  }

  // The pixels outside Caption that differ from the form's colour above FrameTop and from the
  // section painted directly from FrameTop down.
  int FrameDifferences(TsGroupBox* box, TBitmap* printed, const TRect& caption, int frameTop) {
    auto frame = Direct("GROUPBOX", 0, box->Width(), box->Height() - frameTop, {box->Left(), box->Top() + frameTop});
    int n = 0;
    for (int y = 0; y < box->Height(); ++y)
      for (int x = 0; x < box->Width(); ++x) {
        if (x >= caption.Left && x < caption.Right && y >= caption.Top && y < caption.Bottom) continue;
        const std::uint32_t expected = y < frameTop ? FormPixel() : Rgb(frame.get(), x, y - frameTop);
        n += Rgb(printed, x, y) != expected;
      }
    return n;
  }
};

TEST_F(GroupBoxes, CaptionBandFrameAndAWholeCaption) {
  const std::wstring caption = L"Режим работы выходов WWW";
  TsGroupBox* box = Make<TsGroupBox>(20, 30, 260, 100, caption);
  box->Font()->SetName(L"Tahoma");
  box->Font()->SetSize(11);
  ASSERT_TRUE(box->SkinData()->Skinned());
  auto printed = Print(box);
  const TRect c = ExpectedCaption(box);
  EXPECT_EQ(box->CaptionRect(), c);
  EXPECT_EQ(FrameDifferences(box, printed.get(), c, (c.Bottom - c.Top) / 2), 0);

  // The caption's ink spans what the same text spans drawn alone with the font: nothing is cut.
  auto alone = NewBitmap32(c.Right - c.Left, c.Bottom - c.Top);
  {
    HDC dc = alone->Canvas()->Handle();
    RECT all{0, 0, alone->Width(), alone->Height()};
    HBRUSH white = CreateSolidBrush(0xFFFFFF);
    FillRect(dc, &all, white);
    DeleteObject(white);
    const HGDIOBJ old = SelectObject(dc, box->Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, caption.c_str(), -1, &all, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    SelectObject(dc, old);
    GdiFlush();
  }
  const auto ref = InkColumns(alone.get(), TRect{0, 0, alone->Width(), alone->Height()}, 0xFFFFFF);
  const auto ink = InkColumns(printed.get(), c, FormPixel());
  ASSERT_GE(ref.first, 0);
  ASSERT_GE(ink.first, 0);
  EXPECT_NEAR(ink.second - ink.first, ref.second - ref.first, 2);
  EXPECT_GE(ink.first, c.Left + 2);
  EXPECT_LT(ink.second, c.Right - 2);
}

TEST_F(GroupBoxes, LiftedCaptionStartsTheFrameAtTheTopEdge) {
  TsGroupBox* box = Make<TsGroupBox>(20, 30, 200, 90, L"Lifted");
  box->SetCaptionYOffset(-4);
  auto printed = Print(box);
  const TRect c = ExpectedCaption(box, -4);
  EXPECT_EQ(box->CaptionRect(), c);
  EXPECT_EQ(FrameDifferences(box, printed.get(), c, 0), 0);
}

TEST_F(GroupBoxes, EmptyCaptionLeavesTheBandToTheParentAndIgnoresItsLayout) {
  TsGroupBox* box = Make<TsGroupBox>(20, 30, 200, 90);
  auto printed = Print(box);
  const int frameTop = (std::max(4, TextSize(box->Font(), L"W").cy) + 2) / 2;
  EXPECT_EQ(FrameDifferences(box, printed.get(), TRect{}, frameTop), 0);
  box->SetCaptionLayout(group::clTopRight);
  EXPECT_FALSE(box->SkinData()->BGChanged);
  box->SetCaption(L"Now");
  Print(box);
  box->SetCaptionLayout(group::clTopCenter);
  EXPECT_TRUE(box->SkinData()->BGChanged);
}

TEST_F(GroupBoxes, WindowlessChildrenArePaintedOverTheBox) {
  TsGroupBox* box = Make<TsGroupBox>(20, 30, 200, 90, L"Box");
  auto bare = Print(box);
  TLabel* label = Create<TLabel>(form.get());
  label->SetParent(box);
  label->SetBounds(20, 40, 80, 20);
  label->SetCaption(L"MMMM");
  auto labelled = Print(box);
  int inside = 0, outside = 0;
  for (int y = 0; y < box->Height(); ++y)
    for (int x = 0; x < box->Width(); ++x) {
      if (Rgb(bare.get(), x, y) == Rgb(labelled.get(), x, y)) continue;
      (x >= 20 && x < 100 && y >= 40 && y < 60 ? inside : outside)++;
    }
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
}

TEST_F(GroupBoxes, CaptionSkinMakesTheBoxsCacheTheChildrensBackground) {
  TsGroupBox* box = Make<TsGroupBox>(20, 30, 200, 90, L"Skinned caption");
  TacBGInfo plain;
  SendMessageW(box->Handle(), SM_ALPHACMD, WPARAM(ACMD_GETBGINFO) << 16, reinterpret_cast<LPARAM>(&plain));
  box->SetCaptionSkin(L"panel");
  Print(box);
  TacBGInfo info;
  info.Offset = TPoint{7, 7};
  SendMessageW(box->Handle(), SM_ALPHACMD, WPARAM(ACMD_GETBGINFO) << 16, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.BgType, TacBGType::btCache);
  EXPECT_EQ(info.Bmp, box->SkinData()->CacheBmp());
  EXPECT_EQ(info.Offset, (TPoint{0, 0}));
  // The caption sits on the PANEL section now: its band differs from the plain caption's.
  const TRect c = box->CaptionRect();
  const TColor panel = manager->Records().gd[std::size_t(Section("PANEL"))].Props[0].Color;
  auto printed = Print(box);
  const std::uint32_t p = Rgb(printed.get(), c.Left + 1, c.Top + 1);
  const std::uint32_t asColor = ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
  EXPECT_EQ(asColor, static_cast<std::uint32_t>(ColorToRGB(panel)));
}

// The columns holding ink in R (pixels other than Background), counted from the first one.
std::vector<int> InkProfile(TBitmap* bmp, const TRect& r, std::uint32_t background) {
  std::vector<int> columns;
  for (int x = std::max(r.Left, 0); x < std::min(r.Right, bmp->Width()); ++x)
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, bmp->Height()); ++y)
      if (Rgb(bmp, x, y) != background) {
        columns.push_back(x);
        break;
      }
  const int first = columns.empty() ? 0 : columns.front();
  for (int& x : columns) x -= first;
  return columns;
}

// The same for Text drawn alone by the system in Font with Flags, black on white.
std::vector<int> TextInkProfile(TFont* font, const std::wstring& text, const TRect& box, UINT flags) {
  auto bmp = NewBitmap32(box.Right - box.Left, box.Bottom - box.Top);
  HDC dc = bmp->Canvas()->Handle();
  RECT all{0, 0, bmp->Width(), bmp->Height()};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const HGDIOBJ old = SelectObject(dc, font->Handle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  DrawTextW(dc, text.c_str(), -1, &all, flags);
  SelectObject(dc, old);
  GdiFlush();
  return InkProfile(bmp.get(), TRect{0, 0, bmp->Width(), bmp->Height()}, 0xFFFFFF);
}

// Right to left puts the band at the right edge and reads the caption from the right; a caption
// laid out on the right reading left to right shares the band but not the glyph order, and one
// reading right to left with its alignment kept shares both.
TEST_F(GroupBoxes, RightToLeftPutsTheCaptionAtTheRightAndReadsItFromTheRight) {
  // The full stop is neutral: reading from the right puts it before the word.
  const std::wstring caption = L"Mode 2.";
  auto make = [&](int top, TBiDiMode mode, group::TsCaptionLayout layout) {
    TsGroupBox* box = Make<TsGroupBox>(20, top, 240, 60, caption);
    box->Font()->SetName(L"Tahoma");
    box->Font()->SetSize(11);
    box->SetCaptionLayout(layout);
    box->SetBiDiMode(mode);
    return box;
  };
  TsGroupBox* rtl = make(10, bdRightToLeft, group::clTopLeft);
  TsGroupBox* ltrOnTheRight = make(80, bdLeftToRight, group::clTopRight);
  TsGroupBox* readingOnly = make(150, bdRightToLeftReadingOnly, group::clTopRight);

  const LONG_PTR ex = GetWindowLongPtrW(rtl->Handle(), GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_RTLREADING);
  EXPECT_TRUE(ex & WS_EX_RIGHT);
  EXPECT_FALSE(GetWindowLongPtrW(readingOnly->Handle(), GWL_EXSTYLE) & WS_EX_RIGHT);

  // 6 from the right edge: 240 - text - 2 * (2 + 2) - 6.
  const int w = TextSize(rtl->Font(), caption).cx;
  const int h = std::max(4, TextSize(rtl->Font(), L"W").cy) + 2;
  const TRect band{240 - w - 8 - 6, 0, 240 - 6, h};
  EXPECT_EQ(rtl->CaptionRect(), band);
  EXPECT_EQ(ltrOnTheRight->CaptionRect(), band);
  EXPECT_EQ(readingOnly->CaptionRect(), band);

  auto printed = Print(rtl);
  EXPECT_EQ(FrameDifferences(rtl, printed.get(), band, h / 2), 0);

  // The system reorders the text with the right-to-left flag here; without that the glyph order
  // could not tell the flag.
  const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
  const auto rightToLeft = TextInkProfile(rtl->Font(), caption, band, flags | DT_RTLREADING);
  const auto leftToRight = TextInkProfile(rtl->Font(), caption, band, flags);
  ASSERT_FALSE(rightToLeft.empty());
  ASSERT_NE(rightToLeft, leftToRight);
  EXPECT_EQ(InkProfile(printed.get(), band, FormPixel()), rightToLeft);
  EXPECT_EQ(InkProfile(Print(ltrOnTheRight).get(), band, FormPixel()), leftToRight);
  EXPECT_EQ(DifferentPixels(Print(readingOnly).get(), printed.get()), 0);

  // Back to left to right: a new window without the flags, the band back at the left.
  rtl->SetBiDiMode(bdLeftToRight);
  EXPECT_FALSE(GetWindowLongPtrW(rtl->Handle(), GWL_EXSTYLE) & (WS_EX_RTLREADING | WS_EX_RIGHT));
  EXPECT_EQ(rtl->CaptionRect(), ExpectedCaption(rtl));
}

// A panel that notes the skin commands it receives.
struct ProbePanel : TsPanel {
  using TsPanel::TsPanel;
  std::vector<unsigned> commands;
  void WndProc(TMessage& M) override {
    if (M.Msg == SM_ALPHACMD) commands.push_back(CommandOf(M.WParam));
    TsPanel::WndProc(M);
  }
};

TEST_F(GroupBoxes, SkinCommandsReachTheChildren) {
  TsGroupBox* box = Make<TsGroupBox>(20, 30, 200, 90, L"Box");
  ProbePanel* child = Create<ProbePanel>(form.get());
  child->SetParent(box);
  child->SetBounds(10, 20, 50, 30);
  child->Handle();
  Print(box);
  child->commands.clear();
  for (unsigned command : {ACMD_REFRESH, ACMD_REMOVESKIN, ACMD_NEWSKIN})
    SendMessageW(box->Handle(), SM_ALPHACMD, WPARAM(command) << 16, reinterpret_cast<LPARAM>(manager.get()));
  std::erase_if(child->commands, [](unsigned c) { return c > ACMD_REFRESH; });
  EXPECT_EQ(child->commands, (std::vector<unsigned>{ACMD_REFRESH, ACMD_REMOVESKIN, ACMD_NEWSKIN}));
}

TEST_F(GroupBoxes, TwoHundredPaintsLeaveNoGdiObjects) {
  // The counter sees objects come and go.
  const int before = LiveGdiObjects();
  HBRUSH brushes[5];
  for (HBRUSH& b : brushes) b = CreateSolidBrush(0x123456);
  EXPECT_EQ(LiveGdiObjects(), before + 5);
  for (HBRUSH b : brushes) DeleteObject(b);
  ASSERT_EQ(LiveGdiObjects(), before);

  TsGroupBox* box = Make<TsGroupBox>(20, 30, 200, 90, L"Leaks");
  TsGroupBox* captioned = Make<TsGroupBox>(20, 130, 200, 90, L"Skinned caption");
  captioned->SetCaptionSkin(L"PANEL");
  TsRadioGroup* radio = Make<TsRadioGroup>(230, 30, 150, 120, L"Radio");
  radio->Items()->Add(L"One");
  radio->Items()->Add(L"Two");
  radio->SetItemIndex(1);
  auto target = NewBitmap32(200, 120);
  const HDC dc = target->Canvas()->Handle();
  auto paintAll = [&] {
    for (TWinControl* c :
         {static_cast<TWinControl*>(box), static_cast<TWinControl*>(captioned), static_cast<TWinControl*>(radio)}) {
      SendMessageW(c->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
      RedrawWindow(c->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
  };
  paintAll();
  Pump();
  const int settled = LiveGdiObjects();
  for (int i = 0; i < 200; ++i) paintAll();
  Pump();
  EXPECT_EQ(LiveGdiObjects(), settled);
}

// ---- the radio group ----

void Click(TWinControl* c) {
  SendMessageW(c->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(c->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

void Space(TWinControl* c) {
  SendMessageW(c->Handle(), WM_KEYDOWN, VK_SPACE, 0x00390001);
  SendMessageW(c->Handle(), WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001u));
}

void Command(TWinControl* c) { c->Perform(CN_COMMAND, MAKEWPARAM(0, BN_CLICKED), 0); }

struct RadioGroups : GroupBoxes {
  TsRadioGroup* Group(std::initializer_list<const wchar_t*> items, int width = 210, int height = 100) {
    TsRadioGroup* g = Make<TsRadioGroup>(20, 30, width, height, L"Group");
    for (const wchar_t* i : items) g->Items()->Add(i);
    g->OnClick = [this](TObject*) { ++clicks; };
    return g;
  }
  int clicks = 0;
};

TEST_F(RadioGroups, ButtonsFillColumnByColumnWithColumnsClamped) {
  struct Case {
    int items, columns, expectedColumns;
  };
  const Case cases[] = {{5, 2, 2}, {4, 0, 1}, {3, 20, 16}, {6, 3, 3}};
  for (const Case& c : cases) {
    TsRadioGroup* g = Group({});
    for (int i = 0; i < c.items; ++i) g->Items()->Add(L"Item " + std::to_wstring(i));
    g->SetColumns(c.columns);
    EXPECT_EQ(g->Columns(), c.expectedColumns);
    ASSERT_EQ(g->ButtonCount(), c.items);
    TEXTMETRICW tm{};
    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, g->Font()->Handle());
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    const auto cells = RadioButtonCells(c.items, c.expectedColumns, g->Width(), g->Height(), tm.tmHeight);
    for (int i = 0; i < c.items; ++i) {
      TsGroupButton* b = g->Buttons(i);
      EXPECT_TRUE(b->Visible());
      EXPECT_EQ((TRect{b->Left(), b->Top(), b->Left() + b->Width(), b->Top() + b->Height()}), cells[std::size_t(i)])
          << c.items << " in " << c.columns << ", button " << i;
    }
    delete g;
  }
  // 5 buttons in 2 columns of a 210-wide group: 3 in the first column of width (210 - 10) / 2.
  TsRadioGroup* g = Group({L"a", L"b", L"c", L"d", L"e"});
  g->SetColumns(2);
  EXPECT_EQ(g->Buttons(2)->Left(), 8);
  EXPECT_EQ(g->Buttons(3)->Left(), 108);
  EXPECT_EQ(g->Buttons(3)->Top(), g->Buttons(0)->Top());
  EXPECT_EQ(g->Buttons(0)->Width(), 100);
}

// Right to left fills the columns from the right edge, and every button reads and lays out as
// the group does: its glyph at its right edge. The group may turn before or after its items come.
TEST_F(RadioGroups, RightToLeftPlacesTheColumnsFromTheRightAndMirrorsTheButtons) {
  for (bool turnedFirst : {true, false}) {
    TsRadioGroup* g = Group({});
    if (turnedFirst) g->SetBiDiMode(bdRightToLeft);
    for (const wchar_t* item : {L"a", L"b", L"c", L"d", L"e"}) g->Items()->Add(item);
    g->SetColumns(2);
    if (!turnedFirst) g->SetBiDiMode(bdRightToLeft);
    ASSERT_EQ(g->ButtonCount(), 5);
    // Two columns of (210 - 10) / 2 = 100: the first ends 8 from the right edge (102 .. 202),
    // the second left of it (2 .. 102); rows as left to right.
    const int lefts[] = {102, 102, 102, 2, 2};
    for (int i = 0; i < 5; ++i) {
      TsGroupButton* b = g->Buttons(i);
      EXPECT_EQ(b->Left(), lefts[i]) << "turned first " << turnedFirst << ", button " << i;
      EXPECT_EQ(b->Width(), 100) << i;
      EXPECT_EQ(b->BiDiMode(), bdRightToLeft) << i;
      EXPECT_TRUE(GetWindowLongPtrW(b->Handle(), GWL_EXSTYLE) & WS_EX_RTLREADING) << i;
      // The glyph sits Margin from the right edge.
      EXPECT_EQ(b->CheckRect().Right, b->Width() - b->Margin()) << i;
    }
    EXPECT_EQ(g->Buttons(3)->Top(), g->Buttons(0)->Top());
    EXPECT_EQ(g->Buttons(1)->Top(), g->Buttons(0)->Top() + g->Buttons(0)->Height());

    // The printed button shows its glyph there: the same pixels as at the left edge of the same
    // button turned back. A button paints over its group's picture: the group is printed first.
    TsGroupButton* b = g->Buttons(1);
    b->SetChecked(true);
    Print(g);
    const TRect mirrored = b->CheckRect();
    auto right = Print(b);
    b->SetBiDiMode(bdLeftToRight);
    Print(g);
    const TRect plain = b->CheckRect();
    ASSERT_EQ(plain.Left, b->Margin());
    auto left = Print(b);
    int differ = 0;
    for (int y = mirrored.Top; y < mirrored.Bottom; ++y)
      for (int x = 0; x < mirrored.Right - mirrored.Left; ++x)
        differ += Rgb(right.get(), mirrored.Left + x, y) != Rgb(left.get(), plain.Left + x, y);
    EXPECT_EQ(differ, 0) << "turned first " << turnedFirst;
    // And it left the right edge: there the button turned back shows something else.
    int moved = 0;
    for (int y = mirrored.Top; y < mirrored.Bottom; ++y)
      for (int x = mirrored.Left; x < mirrored.Right; ++x) moved += Rgb(right.get(), x, y) != Rgb(left.get(), x, y);
    EXPECT_GT(moved, 20) << "turned first " << turnedFirst;

    // Its caption stands beside the glyph: it ends 4 pixels left of it (100 - 2 - 16 - 4 = 78).
    b->SetBiDiMode(bdRightToLeft);
    Print(g);
    auto captioned = Print(b);
    b->SetCaption(L"");
    const auto runs = InkRuns(captioned.get(), Print(b).get(), TRect{0, 0, b->Width(), b->Height()});
    ASSERT_FALSE(runs.empty()) << "no caption";
    EXPECT_LE(runs.back().second, 78) << "turned first " << turnedFirst;
    EXPECT_GT(runs.back().second, 70) << "turned first " << turnedFirst;
    delete g;
  }
}

TEST_F(RadioGroups, ItemIndexIsClampedAndFollowsTheLastItemWhenItGoes) {
  TsRadioGroup* g = Group({L"a", L"b", L"c"});
  g->SetItemIndex(2);
  EXPECT_TRUE(g->Buttons(2)->Checked());
  g->Items()->Delete(2);
  ASSERT_EQ(g->ButtonCount(), 2);
  EXPECT_EQ(g->ItemIndex(), 1);
  EXPECT_TRUE(g->Buttons(1)->Checked());
  EXPECT_FALSE(g->Buttons(0)->Checked());
  g->SetItemIndex(10);
  EXPECT_EQ(g->ItemIndex(), 1);
  g->SetItemIndex(-5);
  EXPECT_EQ(g->ItemIndex(), -1);
  EXPECT_FALSE(g->Buttons(1)->Checked());
  g->Items()->Clear();
  EXPECT_EQ(g->ButtonCount(), 0);
  EXPECT_EQ(g->ItemIndex(), -1);
}

TEST_F(RadioGroups, OnChangingDecidesClicksSpaceAndCommands) {
  // Click and Space go through the skinned button's own mouse and key handling; the command is
  // what the native button sends when it is not skinned.
  struct Case {
    const char* what;
    void (*act)(TWinControl*);
  };
  const Case cases[] = {{"click", Click}, {"space", Space}, {"command", Command}};
  for (const Case& c : cases)
    for (bool allow : {false, true}) {
      TsRadioGroup* g = Group({L"a", L"b", L"c"});
      g->SetItemIndex(0);
      clicks = 0;
      int asked = -2;
      g->OnChanging = [&](TObject*, int index, bool& ok) {
        asked = index;
        ok = allow;
      };
      c.act(g->Buttons(1));
      EXPECT_EQ(asked, 1) << c.what;
      EXPECT_EQ(g->ItemIndex(), allow ? 1 : 0) << c.what << " allowed " << allow;
      EXPECT_EQ(g->Buttons(0)->Checked(), !allow) << c.what << " allowed " << allow;
      EXPECT_EQ(g->Buttons(1)->Checked(), allow) << c.what << " allowed " << allow;
      EXPECT_EQ(clicks, allow ? 1 : 0) << c.what << " allowed " << allow;
      delete g;
    }
}

TEST_F(RadioGroups, BackspaceAndSpaceKeysAreDroppedWhenTheChangeIsRefused) {
  TsRadioGroup* g = Group({L"a", L"b"});
  bool allow = false;
  std::wstring seenByGroup;
  g->OnKeyPress = [&](TObject*, wchar_t& key) { seenByGroup += key; };
  g->OnChanging = [&](TObject*, int, bool& ok) { ok = allow; };
  for (wchar_t key : {L'\b', L' ', L'x'}) {
    wchar_t k = key;
    g->Buttons(1)->KeyPress(k);
    EXPECT_EQ(k, key == L'x' ? L'x' : L'\0') << int(key);
  }
  allow = true;
  wchar_t k = L' ';
  g->Buttons(1)->KeyPress(k);
  EXPECT_EQ(k, L' ');
  EXPECT_EQ(seenByGroup, std::wstring(L"\b x "));
}

TEST_F(RadioGroups, AHandlerThatThrowsLeavesTheButtonsWorking) {
  TsRadioGroup* g = Group({L"a", L"b"});
  g->SetItemIndex(0);
  int reported = 0;
  Application->OnException = [&](TObject*, std::exception_ptr) { ++reported; };
  bool fail = true;
  g->OnChanging = [&](TObject*, int, bool&) {
    if (fail) throw EInvalidOperation(L"refused loudly");
  };
  Space(g->Buttons(1));
  Command(g->Buttons(1));
  EXPECT_EQ(reported, 2);
  EXPECT_EQ(g->ItemIndex(), 0);
  fail = false;
  Command(g->Buttons(1));
  EXPECT_EQ(g->ItemIndex(), 1);
  Application->OnException = nullptr;
}

// Flipping mirrors a group box's children left to right, but a radio group's buttons stay where
// the group put them; a description would hold the group box's children, never the buttons.
TEST_F(RadioGroups, FlippingAndDescribingLeaveTheButtonsAlone) {
  TsGroupBox* box = Make<TsGroupBox>(20, 150, 200, 80, L"Box");
  auto* child = classlib::Create<TsRadioButton>(form.get());
  child->SetParent(box);
  child->SetBounds(10, 20, 60, 20);
  box->FlipChildren(false);
  EXPECT_EQ(child->Left(), box->ClientWidth() - 10 - 60);
  std::vector<TComponent*> described;
  box->GetChildren([&](TComponent* c) { described.push_back(c); }, form.get());
  EXPECT_EQ(described, std::vector<TComponent*>{child});

  TsRadioGroup* g = Group({L"One", L"Two", L"Three"});
  g->SetColumns(2);
  std::vector<int> before;
  for (int i = 0; i < g->ButtonCount(); ++i) before.push_back(g->Buttons(i)->Left());
  g->FlipChildren(true);
  for (int i = 0; i < g->ButtonCount(); ++i) EXPECT_EQ(g->Buttons(i)->Left(), before[std::size_t(i)]) << i;
  described.clear();
  g->GetChildren([&](TComponent* c) { described.push_back(c); }, form.get());
  g->GetChildren([&](TComponent* c) { described.push_back(c); }, g);
  EXPECT_TRUE(described.empty());
}

TEST_F(RadioGroups, RegisteredByNameWithTheirConstructionValuesAsDefaults) {
  RegisterGroupBoxClasses();
  for (const wchar_t* name : {L"TsGroupBox", L"TsRadioGroup"}) {
    TComponent* c = CreateComponent(name, form.get());
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->ClassName(), name);
    for (const TPropInfo* p : GetClass(name).AllProperties()) {
      if (!p->HasDefault || p->Kind == TPropKind::Event) continue;
      EXPECT_TRUE(p->IsDefault(c)) << std::string(p->Name.begin(), p->Name.end());
    }
  }
  TComponent* r = CreateComponent(L"TsRadioGroup", form.get());
  EXPECT_EQ(GetOrdProp(r, L"Columns"), 1);
  EXPECT_EQ(GetOrdProp(r, L"ItemIndex"), -1);
  const TPropInfo* margin = GetClass(L"TsMargin").FindProperty(L"Left");
  ASSERT_NE(margin, nullptr);
  EXPECT_EQ(margin->OrdDefault, 2);
}

}  // namespace
}  // namespace skin
