// The skinned tab control with our skin: tabs printed as their sections painted directly (normal,
// hot, selected over its neighbours), a selection refused or taken by message sequence, a queued
// click behind a move, the strip's arrows printed skinned with it, no font left behind by side
// tabs, and its registration.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <utility>
#include <string>
#include <vector>

#include "classlib/ComCtrls.h"
#include "skin/graphics/acAlphaImageList.h"
#include "skin/controls/sTabControl.h"
#include "skin/core/sMessages.h"
#include "skin/windows/acSpinWnd.h"
#include "tests/skin/controls/CaptionReadingOrder.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/skin/controls/GdiCount.h"
#include "tests/skin/controls/SkinnedArrows.h"
#include "tests/skin/controls/SolidImages.h"
#include "tests/support/MoveCursor.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

struct TabControls : ControlsFixture {
  TsTabControl* tc = nullptr;
  std::vector<std::string> events;

  void SetUp() override {
    ControlsFixture::SetUp();
    form->Show();
  }

  void MakeTabs(std::vector<const wchar_t*> captions, int width = 360, TTabPosition position = tpTop) {
    tc = Make<TsTabControl>(10, 10, width, 200);
    tc->SetTabPosition(position);
    for (const wchar_t* caption : captions) tc->Tabs()->Add(caption);
    tc->OnChange = [this](TObject*) { events.push_back("change " + std::to_string(tc->TabIndex())); };
    Pump();
  }

  LPARAM Centre(int tab) const {
    const TRect r = tc->TabRect(tab);
    return MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }

  // Tab Index of the common control's rectangle R at the size drawn for top tabs (active: 2
  // larger on every side; inactive: reaching 4 under the body, a pixel short on the right),
  // painted directly in State.
  std::unique_ptr<TBitmap> Look(const TRect& r, int state, bool active) {
    const TRect d = active ? TRect{r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2}
                           : TRect{r.Left, r.Top, r.Right - 1, r.Bottom + 4};
    return Direct("TABTOP", state, d.Right - d.Left, d.Bottom - d.Top, {tc->Left() + d.Left, tc->Top() + d.Top});
  }
};

// Differing pixels of n columns and h rows, A from (ax, ay), B from (bx, by).
int DifferentBlock(TBitmap* a, int ax, int ay, TBitmap* b, int bx, int by, int n, int h) {
  int differ = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < n; ++x) differ += Rgb(a, ax + x, ay + y) != Rgb(b, bx + x, by + y);
  return differ;
}

TEST_F(TabControls, TabsPrintAsTheirSectionsNormalHotAndSelected) {
  MakeTabs({L"One", L"Two", L"Three"});
  tc->SetHotTrack(true);
  tc->SetTabIndex(1);
  Pump();
  SendMessageW(tc->Handle(), WM_MOUSEMOVE, 0, Centre(2));
  ASSERT_EQ(tc->CurItem(), 2);
  auto printed = Print(tc);
  const TRect t0 = tc->TabRect(0), t1 = tc->TabRect(1), t2 = tc->TabRect(2);
  ASSERT_EQ(t0.Right, t1.Left) << "the common control puts the tabs side by side";
  // Rows down to the body, which covers the rest of an inactive tab.
  const int rows = tc->TabsRect().Bottom - t0.Top;
  ASSERT_GT(rows, 10);
  // The first tab's left edge in state 0.
  auto normal = Look(t0, 0, false);
  EXPECT_EQ(DifferentBlock(printed.get(), t0.Left, t0.Top, normal.get(), 0, 0, 4, rows), 0);
  // The selected tab reaches 2 pixels over its left neighbour: its left edge in state 2.
  auto selected = Look(t1, 2, true);
  const int h1 = t1.Bottom - t1.Top + 4;
  EXPECT_EQ(DifferentBlock(printed.get(), t1.Left - 2, t1.Top - 2, selected.get(), 0, 0, 4, h1), 0);
  // The hot tab's right edge (its left one lies under the selected tab) in state 1.
  auto hot = Look(t2, 1, false);
  const int w2 = t2.Right - t2.Left - 1;
  EXPECT_EQ(DifferentBlock(printed.get(), t2.Right - 1 - 4, t2.Top, hot.get(), w2 - 4, 0, 4, rows), 0);
  auto cold = Look(t2, 0, false);
  EXPECT_NE(DifferentBlock(hot.get(), w2 - 4, 0, cold.get(), w2 - 4, 0, 4, rows), 0)
      << "hot and normal tabs look different, or the test shows nothing";
  // Leaving the strip forgets the hot tab.
  SendMessageW(tc->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(150, 150));
  EXPECT_EQ(tc->CurItem(), -1);
  auto after = Print(tc);
  EXPECT_EQ(DifferentBlock(after.get(), t2.Right - 1 - 4, t2.Top, cold.get(), w2 - 4, 0, 4, rows), 0);
}

// Several rows: drawn from the top row down, each tab reaching 4 pixels under the row below it,
// which covers that; the selected tab's row lies next to the body and the selected tab over it.
// The tabs are made opaque here, the hot one in another colour, so that what covers what shows.
TEST_F(TabControls, RowsAreDrawnTopDownAndTheSelectedTabOverTheBody) {
  MakeTabs({L"Alpha", L"Beta", L"Gamma", L"Delta", L"Epsilon", L"Zeta", L"Eta"}, 200);
  tc->SetMultiLine(true);
  tc->SetHotTrack(true);
  tc->SetTabIndex(1);
  Pump();
  const int rowCount = tc->RowCount();
  ASSERT_GE(rowCount, 2);
  EXPECT_EQ(tc->TabRow(1), rowCount) << "the selected tab's row is the one next to the body";
  TsGeneralData& g = manager->Records().gd[std::size_t(Section("TABTOP"))];
  g.Transparency = g.HotTransparency = g.Props[0].Transparency = g.Props[1].Transparency = 0;
  g.Color = g.Props[0].Color = 0x00C000;
  g.HotColor = g.Props[1].Color = 0xC0C000;
  int hot = -1;
  for (int i = 0; i < tc->Tabs()->Count() && hot < 0; ++i)
    if (tc->TabRow(i) == 1) hot = i;
  ASSERT_GE(hot, 0);
  SendMessageW(tc->Handle(), WM_MOUSEMOVE, 0, Centre(hot));
  ASSERT_EQ(tc->CurItem(), hot);
  auto printed = Print(tc);
  const int strip = tc->TabsRect().Bottom;
  // The strip as the unselected tabs leave it, rows painted in the given order over the form's
  // colour, each tab over what lies under it (captions left out: only tab edges are compared).
  auto stacked = [&](bool topDown) {
    auto bmp = NewBitmap32(tc->Width(), tc->Height());
    bmp->Canvas()->Brush()->SetColor(form->Color());
    bmp->Canvas()->FillRect(TRect{0, 0, tc->Width(), tc->Height()});
    for (int k = 0; k < rowCount; ++k) {
      const int row = topDown ? k + 1 : rowCount - k;
      for (int i = 0; i < tc->Tabs()->Count(); ++i) {
        if (i == 1 || tc->TabRow(i) != row) continue;
        const TRect r = tc->TabRect(i);
        const TRect d{r.Left, r.Top, r.Right - 1, r.Bottom + 4};
        auto tab = NewBitmap32(d.Right - d.Left, d.Bottom - d.Top);
        PaintItem(Section("TABTOP"), "TABTOP", MakeCacheInfo(bmp.get()), true, i == hot ? 1 : 0,
                  TRect{0, 0, tab->Width(), tab->Height()}, {d.Left, d.Top}, tab.get(), manager.get());
        BitBlt(bmp->Canvas()->Handle(), d.Left, d.Top, tab->Width(), tab->Height(), tab->Canvas()->Handle(), 0, 0,
               SRCCOPY);
      }
    }
    return bmp;
  };
  auto expected = stacked(true), reversed = stacked(false);
  // The left edges of the unselected tabs, where the selected tab does not lie over them.
  const TRect selected = tc->SkinTabRect(1, true);
  int differ = 0, telling = 0, compared = 0;
  for (int i = 0; i < tc->Tabs()->Count(); ++i) {
    if (i == 1) continue;
    const TRect r = tc->TabRect(i);
    for (int y = r.Top; y < std::min(r.Bottom, strip); ++y)
      for (int x = r.Left; x < r.Left + 4; ++x) {
        if (x >= selected.Left && x < selected.Right && y >= selected.Top && y < selected.Bottom) continue;
        ++compared;
        differ += Rgb(printed.get(), x, y) != Rgb(expected.get(), x, y);
        telling += Rgb(reversed.get(), x, y) != Rgb(expected.get(), x, y);
      }
  }
  EXPECT_GT(compared, 100);
  EXPECT_EQ(differ, 0);
  EXPECT_GT(telling, 0) << "the order shows in the compared pixels";
  // The selected tab's left edge below where the row above reaches, down over the body.
  const TRect t1 = tc->TabRect(1);
  auto look = Look(t1, 2, true);
  const int from = t1.Top + 4;
  EXPECT_EQ(
      DifferentBlock(printed.get(), t1.Left - 2, from, look.get(), 0, from - (t1.Top - 2), 4, t1.Bottom + 2 - from), 0);
  EXPECT_GT(t1.Bottom + 2, strip) << "the selected tab reaches over the body";
}

TEST_F(TabControls, RefusedChangeKeepsTheTabAllowedOneFiresOnChangeOnce) {
  MakeTabs({L"One", L"Two", L"Three"});
  bool allow = false;
  tc->OnChanging = [&](TObject*, bool& AllowChange) {
    events.push_back("changing " + std::to_string(tc->TabIndex()));
    AllowChange = allow;
  };
  tc->SetTabIndex(0);
  EXPECT_TRUE(events.empty()) << "setting the index fires nothing";
  SendMessageW(tc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Centre(2));
  SendMessageW(tc->Handle(), WM_LBUTTONUP, 0, Centre(2));
  EXPECT_EQ(tc->TabIndex(), 0);
  allow = true;
  SendMessageW(tc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Centre(2));
  SendMessageW(tc->Handle(), WM_LBUTTONUP, 0, Centre(2));
  EXPECT_EQ(tc->TabIndex(), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"changing 0", "changing 0", "change 2"}));
}

TEST_F(TabControls, QueuedMovePressReleaseSelectsOnceAndLeavesNoHotTab) {
  MakeTabs({L"First", L"Second", L"Third"});
  tc->SetHotTrack(true);
  tc->SetTabIndex(0);
  Pump();
  PostMessageW(tc->Handle(), WM_MOUSEMOVE, 0, Centre(1));
  PostMessageW(tc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Centre(1));
  PostMessageW(tc->Handle(), WM_LBUTTONUP, 0, Centre(1));
  Pump();
  EXPECT_EQ(tc->TabIndex(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"change 1"}));
  EXPECT_EQ(tc->CurItem(), -1) << "the selected tab is not hot";
  auto printed = Print(tc);
  const TRect t1 = tc->TabRect(1);
  auto selected = Look(t1, 2, true);
  EXPECT_EQ(DifferentBlock(printed.get(), t1.Left - 2, t1.Top - 2, selected.get(), 0, 0, 4, t1.Bottom - t1.Top + 4), 0);
}

TEST_F(TabControls, OverflowingTabsPrintTheStripsSkinnedArrows) {
  Ac_InstallSpinLink();
  ASSERT_TRUE(testsupport::MoveCursorAndSettle(1000, 740));
  MakeTabs({L"Alpha", L"Beta", L"Gamma", L"Delta", L"Epsilon", L"Zeta", L"Eta", L"Theta"}, 160);
  const HWND arrows = tc->UpDownWnd();
  ASSERT_NE(arrows, nullptr) << "eight tabs do not fit 160 pixels on one line";
  EXPECT_EQ(arrows, FindWindowExW(tc->Handle(), nullptr, UPDOWN_CLASSW, nullptr));
  ASSERT_NE(tc->SpinWnd(), nullptr);
  EXPECT_EQ(tc->SpinWnd()->Wnd(), arrows);
  RECT r{};
  GetWindowRect(arrows, &r);
  MapWindowPoints(HWND_DESKTOP, tc->Handle(), reinterpret_cast<POINT*>(&r), 2);
  const int w = r.right - r.left, h = r.bottom - r.top;
  ASSERT_GT(w, 0);
  // The tab control answers its children's background with its section's plain colour
  // (PAGECONTROL: COLOR=16777215); the buttons' half-transparent corners blend with it.
  auto under = NewBitmap32(w, h);
  under->Canvas()->Brush()->SetColor(0xFFFFFF);
  under->Canvas()->FillRect(TRect{0, 0, w, h});
  auto expected = SkinnedArrows(manager.get(), under.get());
  auto printed = Print(tc);
  EXPECT_EQ(DifferentBlock(printed.get(), r.left, r.top, expected.get(), 0, 0, w, h), 0);
  EXPECT_NE(DifferentBlock(under.get(), 0, 0, expected.get(), 0, 0, w, h), 0) << "the buttons show";
  // Fewer tabs fit again: the arrows go, and so does the control's hold on them.
  tc->Tabs()->Clear();
  tc->Tabs()->Add(L"A");
  Pump();
  EXPECT_TRUE(tc->UpDownWnd() == nullptr || !IsWindowVisible(tc->UpDownWnd()));
}

TEST_F(TabControls, SideTabsLeaveNoFontBehindOver200Paints) {
  for (TTabPosition position : {tpLeft, tpRight}) {
    MakeTabs({L"One", L"Two", L"Three"}, 360, position);
    tc->SetTabIndex(1);
    Print(tc);
    const int before = LiveGdiObjects(OBJ_FONT);
    const int allBefore = LiveGdiObjects();
    for (int i = 0; i < 200; ++i) Print(tc);
    EXPECT_EQ(LiveGdiObjects(OBJ_FONT), before) << position;
    EXPECT_LE(LiveGdiObjects(), allBefore + 2) << position;
    Free(tc);
  }
}

// The pixel of a TColor (0x00BBGGRR) in a 32-bit DIB (0x00RRGGBB).
std::uint32_t PixelOf(TColor c) {
  const std::uint32_t v = std::uint32_t(ColorToRGB(c));
  return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

// Without a TABTOP section (missing, or at index 0) or without the tab's border image, no tab
// background is drawn: the strip's own background shows where a tab stands.
TEST_F(TabControls, WithoutTabSectionsOnlyTheCaptionsAreDrawn) {
  TConstantSkinData& constants = manager->Records().ConstData;
  const TConstantSkinData saved = constants;
  struct Case {
    const char* what;
    int indexTabTop, maskTabTop;
  };
  const Case cases[] = {{"normal", saved.IndexTabTop, saved.MaskTabTop},
                        {"no TABTOP", -1, saved.MaskTabTop},
                        {"TABTOP at 0", 0, saved.MaskTabTop},
                        {"no border image", saved.IndexTabTop, -1}};
  ASSERT_GT(saved.IndexTabTop, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    constants.IndexTabTop = std::int16_t(c.indexTabTop);
    constants.MaskTabTop = std::int16_t(c.maskTabTop);
    MakeTabs({L"One", L"Two", L"Three"});
    tc->SetTabIndex(1);
    Pump();
    auto printed = Print(tc);
    const TRect t0 = tc->TabRect(0);
    const int clear = tc->TabRect(2).Right + 20;  // no tab stands there
    ASSERT_LT(clear + 4, tc->Width());
    // The tab's top rows, above its caption, against the same rows where no tab stands.
    int likeStrip = 0;
    const int rows = 3, cols = t0.Right - 1 - t0.Left;
    for (int y = t0.Top; y < t0.Top + rows; ++y)
      for (int x = t0.Left; x < t0.Right - 1; ++x) likeStrip += Rgb(printed.get(), x, y) == Rgb(printed.get(), clear, y);
    if (c.indexTabTop == saved.IndexTabTop && c.maskTabTop == saved.MaskTabTop)
      EXPECT_LT(likeStrip, cols * rows) << "a tab shows its section";
    else
      EXPECT_EQ(likeStrip, cols * rows);
    Free(tc);
  }
  constants = saved;
}

// With HotTrack off a tabs-style control keeps no hot tab and repaints nothing on a move.
TEST_F(TabControls, WithoutHotTrackAMoveOverTheTabsChangesNothing) {
  MakeTabs({L"One", L"Two", L"Three"});
  ASSERT_FALSE(tc->HotTrack());
  auto before = Print(tc);
  SendMessageW(tc->Handle(), WM_MOUSEMOVE, 0, Centre(2));
  EXPECT_EQ(tc->CurItem(), -1);
  EXPECT_EQ(DifferentPixels(Print(tc).get(), before.get()), 0);
}

// Owner-drawn tabs are drawn by OnDrawTab in the tab's rectangle inset by 3, told which tab is
// the selected one; a top tab with an image shows it centred before its caption.
TEST_F(TabControls, OwnerDrawnTabsAndTabImages) {
  MakeTabs({L"One", L"Two"});
  tc->SetTabIndex(0);
  std::vector<std::pair<int, bool>> calls;
  tc->SetOwnerDraw(true);
  tc->OnDrawTab = [&](TTabControl* control, int index, const TRect& r, bool active) {
    calls.emplace_back(index, active);
    control->Canvas()->Brush()->SetColor(0x0000FF);
    control->Canvas()->FillRect(r);
  };
  auto printed = Print(tc);
  auto count = [&](int index, bool active) { return std::count(calls.begin(), calls.end(), std::pair{index, active}); };
  EXPECT_GE(count(0, true), 1);
  EXPECT_GE(count(1, false), 1);
  EXPECT_EQ(count(0, false) + count(1, true), 0);
  // Inactive tabs reach under the body, which covers their lower part.
  const int body = tc->PageRect().Top;
  for (int i : {0, 1}) {
    const TRect r = tc->SkinTabRect(i, i == 0);
    const int bottom = i == 0 ? r.Bottom : std::min(r.Bottom, body);
    int red = 0, area = 0, outside = 0;
    for (int y = r.Top; y < bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) {
        const bool in = x >= r.Left + 3 && x < r.Right - 3 && y >= r.Top + 3 && y < r.Bottom - 3;
        const bool isRed = Rgb(printed.get(), x, y) == 0xFF0000u;
        red += in && isRed;
        area += in;
        outside += !in && isRed && !(i == 1 && x < tc->SkinTabRect(0, true).Right);
      }
    EXPECT_GT(area, 100) << i;
    EXPECT_EQ(red, area) << i;
    EXPECT_EQ(outside, 0) << i;
  }
  Free(tc);

  MakeTabs({L"Image", L"Plain"});
  Owned<TsAlphaImageList> images(Create<TsAlphaImageList>(nullptr, 16, 16));
  ASSERT_TRUE(images->AddImageFromBytes(SolidPng(0xFF0000), ifPNG));
  tc->SetImages(images.get());
  tc->SetTabIndex(1);
  Pump();
  printed = Print(tc);
  const TRect r = tc->SkinTabRect(0, false);
  auto probe = NewBitmap32(1, 1);
  probe->Canvas()->SetFont(tc->Font());
  const int textWidth = probe->Canvas()->TextWidth(L"Image");
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  const TPoint at{r.Left + (w - (textWidth + 16 + 8)) / 2, r.Top + (h - 16) / 2};
  int red = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) red += CloseTo(Rgb(printed.get(), at.X + x, at.Y + y), 0xFF0000u);
  EXPECT_EQ(red, 256);
  EXPECT_FALSE(CloseTo(Rgb(printed.get(), at.X - 1, at.Y + 8), 0xFF0000u));
  const TRect plain = tc->SkinTabRect(1, true);
  int redInPlain = 0;
  for (int y = plain.Top; y < plain.Bottom; ++y)
    for (int x = plain.Left; x < plain.Right; ++x) redInPlain += CloseTo(Rgb(printed.get(), x, y), 0xFF0000u);
  EXPECT_EQ(redInPlain, 0) << "the tab without an image shows none";
  Free(tc);
}

// Side tabs write their captions turned (left: reading upwards, right: downwards), centred across
// the tab and along it, in the section's font colour (hot colour on the selected tab): the pixels
// of full ink of the same text written with the same turned font at the expected place. A selected
// tab with an image moves 2 pixels right, both edges, before its caption is placed.
TEST_F(TabControls, SideTabCaptionsAreTurnedAndCentred) {
  struct Case {
    TTabPosition position;
    bool selectedWithImage;
  };
  for (const Case c : {Case{tpLeft, false}, Case{tpRight, false}, Case{tpLeft, true}, Case{tpRight, true}}) {
    const bool left = c.position == tpLeft;
    SCOPED_TRACE(::testing::Message() << (left ? "left" : "right") << (c.selectedWithImage ? ", selected, image" : ""));
    MakeTabs({L"Alpha", L"Beta"}, 360, c.position);
    Owned<TsAlphaImageList> images(Create<TsAlphaImageList>(nullptr, 16, 16));
    ASSERT_TRUE(images->AddImageFromBytes(SolidPng(0xFF0000), ifPNG));
    if (c.selectedWithImage) tc->SetImages(images.get());  // tab 0 shows image 0
    tc->SetTabIndex(c.selectedWithImage ? 0 : 1);
    Pump();
    auto printed = Print(tc);
    const TsGeneralData& g = manager->Records().gd[std::size_t(Section(left ? "TABLEFT" : "TABRIGHT"))];
    const TColor ink = c.selectedWithImage ? g.HotFontColor.Color : g.FontColor.Color;
    const TRect r = tc->SkinTabRect(0, c.selectedWithImage);
    TRect tr{0, 0, r.Right - r.Left, r.Bottom - r.Top};
    if (!left) tr = TRect{tr.Left - 2, tr.Top - 1, tr.Right - 2, tr.Bottom - 1};
    if (c.selectedWithImage) tr = TRect{tr.Left + 2, tr.Top, tr.Right + 2, tr.Bottom};
    LOGFONTW lf{};
    GetObjectW(tc->Font()->Handle(), sizeof lf, &lf);
    lf.lfEscapement = lf.lfOrientation = left ? 900 : 2700;
    lf.lfWeight = FW_NORMAL;
    if (std::wstring(lf.lfFaceName) == L"MS Sans Serif") wcscpy(lf.lfFaceName, L"Arial");
    const HFONT turned = CreateFontIndirectW(&lf);
    auto expected = NewBitmap32(r.Right - r.Left, r.Bottom - r.Top);
    HDC dc = expected->Canvas()->Handle();
    RECT all{0, 0, expected->Width(), expected->Height()};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const HGDIOBJ old = SelectObject(dc, turned);
    SIZE extent{};
    GetTextExtentPoint32W(dc, L"Alpha", 5, &extent);
    const int run = extent.cx, thickness = extent.cy, icon = c.selectedWithImage ? 16 : 0;
    const int tw = tr.Right - tr.Left, th = tr.Bottom - tr.Top;
    int x = (tw - thickness) / 2 + tr.Left + (left ? 0 : thickness), y = 0;
    if (!c.selectedWithImage)
      y = left ? tr.Bottom - (th - run) / 2 : tr.Top + (th - run) / 2;
    else if (left)
      y = tr.Bottom - icon - (th - (icon + run + 4)) / 2 - 4;
    else
      y = (th - (icon + run + 4)) / 2 + tr.Top + icon + 4;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(ink));
    ExtTextOutW(dc, x, y, 0, nullptr, L"Alpha", 5, nullptr);
    SelectObject(dc, old);
    DeleteObject(turned);
    GdiFlush();
    int inked = 0, missing = 0;
    for (int py = 0; py < expected->Height(); ++py)
      for (int px = 0; px < expected->Width(); ++px) {
        if (Rgb(expected.get(), px, py) != PixelOf(ink)) continue;
        ++inked;
        missing += Rgb(printed.get(), r.Left + px, r.Top + py) != PixelOf(ink);
      }
    ASSERT_GT(inked, 15);
    EXPECT_EQ(missing, 0);
    Free(tc);
  }
}

// A tab caption reads right to left when the control does.
// Top and bottom tab captions are written in their section's text colours, the outline that the
// section gives them included.
TEST_F(TabControls, TopAndBottomCaptionsTakeTheSectionsTextColours) {
  const struct {
    TTabPosition position;
    const char* section;
  } cases[] = {{tpTop, "TABTOP"}, {tpBottom, "TABBOTTOM"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    const int index = Section(c.section);
    ASSERT_GE(index, 0);
    TsFontColor& colours = manager->Records().gd[std::size_t(index)].Props[0].FontColor;
    const TsFontColor kept = colours;
    colours.Left = 0x00FF00;  // an outline on the left of every stroke
    MakeTabs({L"One", L"Two"}, 360, c.position);
    auto printed = Print(tc);
    colours = kept;
    const TRect t1 = tc->TabRect(1);  // not selected: state 0
    int outline = 0;
    for (int y = t1.Top; y < t1.Bottom; ++y)
      for (int x = t1.Left; x < t1.Right; ++x) outline += Rgb(printed.get(), x, y) == 0x00FF00;
    EXPECT_GT(outline, 5) << "the caption has no outline in the section's colour";
    Free(tc);
  }
}

TEST_F(TabControls, TabCaptionsReadRightToLeft) {
  MakeTabs({L"A!", L"Other"});
  tc->SetTabIndex(1);
  auto print = [&](const wchar_t* caption, TBiDiMode mode) {
    tc->Tabs()->SetStrings(0, caption);
    tc->SetBiDiMode(mode);
    tc->SkinData()->BGChanged = true;
    Pump();
    return Print(tc);
  };
  const TRect tab = tc->SkinTabRect(0, false);
  ExpectCaptionReadsInItsOrder(print, TRect{tab.Left, tab.Top, tab.Right, tc->TabsRect().Bottom});
}

// The skin commands: removal leaves the control unskinned and a new skin takes it back; it says it
// is skinned, answers whether it is busy, stops waiting when its parent is done, forgets its hot
// tab when the manager says the mouse went elsewhere, and names the application.
TEST_F(TabControls, AnswersTheSkinCommands) {
  MakeTabs({L"One", L"Two", L"Three"});
  tc->SetHotTrack(true);
  const HWND h = tc->Handle();
  const auto managerParam = reinterpret_cast<LPARAM>(manager.get());
  SendMessageW(h, SM_ALPHACMD, AlphaCmd(ACMD_REMOVESKIN), managerParam);
  EXPECT_FALSE(tc->SkinData()->Skinned());
  SendMessageW(h, SM_ALPHACMD, AlphaCmd(ACMD_NEWSKIN), managerParam);
  EXPECT_TRUE(tc->SkinData()->Skinned());
  EXPECT_EQ(SendMessageW(h, SM_ALPHACMD, AlphaCmd(ACMD_ISSKINNED), 0), 1);
  tc->SkinData()->SetUpdating(true);
  EXPECT_EQ(SendMessageW(h, SM_ALPHACMD, AlphaCmd(ACMD_ISBUSY), 0), 1);
  SendMessageW(h, SM_ALPHACMD, AlphaCmd(ACMD_PARENTUPDATED), 0);
  EXPECT_EQ(SendMessageW(h, SM_ALPHACMD, AlphaCmd(ACMD_ISBUSY), 0), 0);
  SendMessageW(h, WM_MOUSEMOVE, 0, Centre(2));
  ASSERT_EQ(tc->CurItem(), 2);
  SendMessageW(h, SM_ALPHACMD, AlphaCmd(ACMD_MOUSELEAVE), 0);
  EXPECT_EQ(tc->CurItem(), -1);
  EXPECT_EQ(SendMessageW(h, SM_ALPHACMD, AlphaCmd(ACMD_GETAPPLICATION), 0),
            reinterpret_cast<LRESULT>(static_cast<TApplication*>(Application)));
}

TEST_F(TabControls, IsRegisteredByNameWithItsDefaults) {
  RegisterTabControlClasses();
  TComponent* c = CreateComponent(L"TsTabControl", form.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ClassName(), L"TsTabControl");
  const TClassInfo& info = GetClass(L"TsTabControl");
  std::vector<std::wstring> names;
  for (const TPropInfo* p : info.AllProperties()) {
    names.push_back(p->Name);
    if (p->HasDefault) {
      EXPECT_TRUE(p->IsDefault(c)) << std::string(p->Name.begin(), p->Name.end());
    }
  }
  for (const wchar_t* name :
       {L"SkinData", L"Tabs", L"TabIndex", L"TabPosition", L"Style", L"MultiLine", L"OnChange", L"OnChanging"})
    EXPECT_NE(std::find(names.begin(), names.end(), std::wstring(name)), names.end())
        << std::string(name, name + wcslen(name));
  auto* control = static_cast<TsTabControl*>(c);
  control->SetParent(form.get());
  control->Handle();
  EXPECT_EQ(control->SkinData()->SkinSection(), "PAGECONTROL");
}

// An erase paints the whole look into the DC it brings: the paint cycle's, or a child's asking for
// its background.
TEST_F(TabControls, AnEraseBringsTheWholeLook) {
  MakeTabs({L"One", L"Two"});
  auto printed = Print(tc);
  auto erased = NewBitmap32(tc->Width(), tc->Height());
  EXPECT_EQ(SendMessageW(tc->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(erased->Canvas()->Handle()), 0), 1);
  EXPECT_EQ(DifferentPixels(erased.get(), printed.get()), 0);
  const TRect first = tc->TabRect(0);
  EXPECT_NE(Rgb(erased.get(), first.Left + 2, first.Top + 2), 0u) << "something was painted";
}

// The strip shows the parent's background at the control's place: a move repaints the control,
// whose moved pixels the system merely copied along.
TEST_F(TabControls, AMovedTabControlIsRepainted) {
  MakeTabs({L"One", L"Two"});
  UpdateWindow(tc->Handle());
  RECT pending{};
  ASSERT_FALSE(GetUpdateRect(tc->Handle(), &pending, FALSE));
  tc->SetBounds(14, 12, tc->Width(), tc->Height());
  ASSERT_TRUE(GetUpdateRect(tc->Handle(), &pending, FALSE));
  EXPECT_EQ(pending.right - pending.left, tc->Width());
  EXPECT_EQ(pending.bottom - pending.top, tc->Height());
}


// A hot tab drawn straight onto the screen stays out of the body on every side, though its
// section's rectangle reaches into the body (top tabs 4 pixels down, bottom tabs 2 up, left and
// right tabs sideways): what shows of the body there is unchanged. The sections are made opaque so
// that a tab drawn there would show.
TEST_F(TabControls, AHotTabDrawnOnTheScreenStaysOutOfTheBody) {
  const struct {
    const char* section;
    TTabPosition position;
  } cases[] = {{"TABTOP", tpTop}, {"TABLEFT", tpLeft}, {"TABBOTTOM", tpBottom}, {"TABRIGHT", tpRight}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    TsGeneralData& g = manager->Records().gd[std::size_t(Section(c.section))];
    g.Transparency = g.HotTransparency = g.Props[0].Transparency = g.Props[1].Transparency = 0;
    MakeTabs({L"One", L"Two", L"Three"}, 360, c.position);
    tc->SetHotTrack(true);
    tc->SetTabIndex(0);
    Pump();
    RedrawWindow(tc->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const TRect d = tc->SkinTabRect(2, false), page = tc->PageRect();
    const TRect over{std::max(d.Left, page.Left), std::max(d.Top, page.Top), std::min(d.Right, page.Right),
                     std::min(d.Bottom, page.Bottom)};
    ASSERT_TRUE(over.Left < over.Right && over.Top < over.Bottom) << "the tab does not reach into the body";
    const auto screen = [&] {
      std::vector<std::uint32_t> px;
      const HDC dc = GetDC(tc->Handle());
      for (int y = over.Top; y < over.Bottom; ++y)
        for (int x = over.Left; x < over.Right; ++x) {
          const COLORREF p = GetPixel(dc, x, y);
          px.push_back(std::uint32_t(GetRValue(p)) << 16 | std::uint32_t(GetGValue(p)) << 8 | GetBValue(p));
        }
      ReleaseDC(tc->Handle(), dc);
      return px;
    };
    const std::vector<std::uint32_t> body = screen();
    auto hot = Direct(c.section, 1, d.Right - d.Left, d.Bottom - d.Top, {tc->Left() + d.Left, tc->Top() + d.Top});
    std::vector<std::uint32_t> tab;
    for (int y = over.Top; y < over.Bottom; ++y)
      for (int x = over.Left; x < over.Right; ++x) tab.push_back(Rgb(hot.get(), x - d.Left, y - d.Top));
    ASSERT_NE(tab, body) << "a hot tab drawn there would not show";
    SendMessageW(tc->Handle(), WM_MOUSEMOVE, 0, Centre(2));
    ASSERT_EQ(tc->CurItem(), 2);
    EXPECT_EQ(screen(), body);
    Free(tc);
  }
}

}  // namespace
}  // namespace skin
