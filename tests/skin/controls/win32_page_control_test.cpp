// The skinned page control with our skin: the active tab drawn over its neighbours, the pages'
// images in their tabs, a disabled tab blended, no tabs without the skin's tab section, a sheet
// erased from the page control's cache; which pages may become active; a queued click after a
// move; closing tabs; a tab menu that frees the control; skinned strip arrows; no GDI object left
// behind by rotated captions.
#include <windows.h>

#include <uxtheme.h>
#include <vssym32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/ComCtrls.h"
#include "classlib/WindowHook.h"
#include "skin/controls/sPageControl.h"
#include "skin/controls/sPanel.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/graphics/acAlphaImageList.h"
#include "skin/windows/acSpinWnd.h"
#include "tests/skin/controls/CaptionReadingOrder.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/skin/controls/GdiCount.h"
#include "tests/skin/controls/PageControlsFixture.h"
#include "tests/skin/controls/PartlyHidden.h"
#include "tests/skin/controls/Poisoned.h"
#include "tests/skin/controls/RaisingMenu.h"
#include "tests/skin/controls/SkinnedArrows.h"
#include "tests/skin/controls/SolidImages.h"
#include "tests/support/ExceptionReports.h"
#include "tests/support/MoveCursor.h"
#include "tests/support/ScreenGrab.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

TEST_F(PageControls, ActiveTabIsDrawnLargerOverItsNeighbours) {
  MakePages({L"One", L"Two", L"Three"});
  pc->SetActivePageIndex(1);
  Pump();
  auto printed = Print(pc);
  const TRect plain = pc->TabRect(0);
  const TRect active = pc->TabRect(1);
  ASSERT_EQ(plain.Right, active.Left) << "the common control puts the tabs side by side";
  // The active tab reaches 2 pixels into its left neighbour: its left edge columns are the section
  // in state 2, painted directly, over the first tab's right edge.
  const int w = active.Right - active.Left + 4, h = active.Bottom - active.Top + 4;
  auto look = Direct("TABTOP", 2, w, h, {pc->Left() + active.Left - 2, pc->Top() + active.Top - 2});
  EXPECT_EQ(DifferentColumns(printed.get(), active.Left - 2, active.Top - 2, look.get(), 0, 0, 4, h), 0);
  // The first tab, at its own size and state 0.
  const int w0 = plain.Right - plain.Left, h0 = plain.Bottom - plain.Top;
  auto normal = Direct("TABTOP", 0, w0, h0, {pc->Left() + plain.Left, pc->Top() + plain.Top});
  EXPECT_EQ(DifferentColumns(printed.get(), plain.Left, plain.Top, normal.get(), 0, 0, 4, h0), 0);
  EXPECT_NE(DifferentColumns(look.get(), 0, 2, normal.get(), 0, 0, 4, h0 - 2), 0)
      << "active and normal tabs look different, or the test shows nothing";
}

// The configurator's tabs carry their pages' images: a tab draws its page's image from the page
// control's Images whole, inside the tab, vertically centred and before its caption; a page
// without an image draws none.
TEST_F(PageControls, TabsDrawTheirPagesImagesFromTheImageList) {
  MakePages({L"One", L"Two", L"Three"});
  Owned<TsAlphaImageList> images(Create<TsAlphaImageList>(nullptr, 16, 16));
  ASSERT_TRUE(images->AddImageFromBytes(SolidPng(0xFF0000), ifPNG));
  pc->SetImages(images.get());
  sheets[0]->SetImageIndex(0);
  sheets[2]->SetImageIndex(-1);
  pc->SetActivePageIndex(1);
  sheets[1]->SetImageIndex(0);
  pc->BGChanged();
  Pump();
  auto printed = Print(pc);
  // The image's pixels within each tab: how many, and their bounding box.
  auto redIn = [&](int page) {
    const TRect r = pc->TabRect(sheets[std::size_t(page)]->TabIndex());
    int n = 0;
    TRect box{r.Right, r.Bottom, r.Left - 1, r.Top - 1};
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (CloseTo(Rgb(printed.get(), x, y), 0xFF0000)) {
          ++n;
          box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
        }
    return std::make_pair(n, box);
  };
  for (const int page : {0, 1}) {
    SCOPED_TRACE(page == 1 ? "active tab" : "tab");
    const TRect tab = pc->TabRect(sheets[std::size_t(page)]->TabIndex());
    const auto [n, box] = redIn(page);
    EXPECT_EQ(n, 16 * 16);
    EXPECT_EQ(box.Right - box.Left, 16);
    EXPECT_EQ(box.Bottom - box.Top, 16);
    EXPECT_LE(std::abs((box.Top + box.Bottom) - (tab.Top + tab.Bottom)), 3) << "not centred on the tab's height";
    EXPECT_LT(box.Right, (tab.Left + tab.Right) / 2) << "the image stands before the caption";
  }
  EXPECT_EQ(redIn(2).first, 0) << "a page without an image";
}

TEST_F(PageControls, DisabledTabIsBlendedWithTheStripBehindIt) {
  MakePages({L"One", L"Two", L"Three"});
  sheets[2]->SetEnabled(false);
  pc->BGChanged();
  auto printed = Print(pc);
  const TRect r = pc->TabRect(2);
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  auto tab = Direct("TABTOP", 0, w, h, {pc->Left() + r.Left, pc->Top() + r.Top});
  // 40 % tab over 60 % of the form's colour behind the strip, channel by channel; the rows below
  // the strip lie over the page area.
  const std::uint32_t behind = AsPixel(std::uint32_t(ColorToRGB(form->Color())));
  const int rows = std::min(h, pc->TabsRect().Bottom - r.Top);
  ASSERT_GT(rows, 10);
  int off = 0, same = 0;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < 4; ++x) {
      const std::uint32_t t = Rgb(tab.get(), x, y), got = Rgb(printed.get(), r.Left + x, r.Top + y);
      same += t == got && t != behind;
      for (int shift : {0, 8, 16}) {
        const double s = (behind >> shift) & 0xFF, d = (t >> shift) & 0xFF;
        const long want = std::lround(s - (s - d) * 0.4);
        off += std::labs(long((got >> shift) & 0xFF) - want) > 1;
      }
    }
  EXPECT_EQ(off, 0);
  EXPECT_EQ(same, 0) << "no edge pixel of the disabled tab keeps its enabled colour";
}

// A skin without the tab section draws no tab at all: the strip shows the form's colour.
TEST_F(PageControls, NoTabsWithoutTheSkinsTabSection) {
  MakePages({L"One", L"Two", L"Three"});
  auto& tabTop = const_cast<TacSkinRecords&>(manager->Records()).ConstData.IndexTabTop;
  const int saved = tabTop;
  tabTop = -1;
  pc->BGChanged();
  auto printed = Print(pc);
  tabTop = saved;
  const std::uint32_t behind = AsPixel(std::uint32_t(ColorToRGB(form->Color())));
  const TRect strip = pc->TabsRect();
  ASSERT_GT(strip.Bottom - strip.Top, 10);
  int other = 0;
  for (int y = strip.Top; y < strip.Bottom; ++y)
    for (int x = strip.Left; x < strip.Right; ++x) other += Rgb(printed.get(), x, y) != behind;
  EXPECT_EQ(other, 0);
  // With the section back the tabs show again.
  pc->BGChanged();
  auto tabbed = Print(pc);
  const TRect first = pc->TabRect(0);
  EXPECT_NE(Rgb(tabbed.get(), first.Left + 1, (first.Top + first.Bottom) / 2), behind);
}

// Flat-button tabs in several rows, as the configurator has them: each tab is TOOLBUTTON at the
// common control's place, the active one pressed.
TEST_F(PageControls, FlatButtonTabsInRowsAreToolButtons) {
  MakePages({L"Конфигурация", L"Параметры", L"Датчики", L"Журнал", L"Сервис", L"Связь"});
  pc->SetStyle(tsFlatButtons);
  pc->SetMultiLine(true);
  pc->SetWidth(220);
  pc->SetActivePageIndex(1);
  Pump();
  ASSERT_GE(SendMessageW(pc->Handle(), TCM_GETROWCOUNT, 0, 0), 2);
  auto printed = Print(pc);
  for (int i = 0; i < 6; ++i) {
    const TRect r = pc->TabRect(sheets[std::size_t(i)]->TabIndex());
    const int state = i == 1 ? 2 : 0;
    auto look =
        Direct("TOOLBUTTON", state, r.Right - r.Left, r.Bottom - r.Top, {pc->Left() + r.Left, pc->Top() + r.Top});
    EXPECT_EQ(DifferentColumns(printed.get(), r.Left, r.Top, look.get(), 0, 0, 4, r.Bottom - r.Top), 0) << i;
  }
  const TRect r = pc->TabRect(0);
  auto pressed = Direct("TOOLBUTTON", 2, r.Right - r.Left, r.Bottom - r.Top, {pc->Left() + r.Left, pc->Top() + r.Top});
  auto normal = Direct("TOOLBUTTON", 0, r.Right - r.Left, r.Bottom - r.Top, {pc->Left() + r.Left, pc->Top() + r.Top});
  EXPECT_NE(DifferentColumns(pressed.get(), 0, 0, normal.get(), 0, 0, 4, r.Bottom - r.Top), 0)
      << "pressed and normal differ, or the test shows nothing";
}

// With bottom, left or right tabs the default section gives way to its PAGECONTROLBOTTOM, LEFT
// or RIGHT section (given a colour of its own here) for the page area.
TEST_F(PageControls, ThePageAreaTakesTheSectionOfItsTabSide) {
  const struct {
    TTabPosition position;
    const char* section;
  } cases[] = {{tpTop, "PAGECONTROL"},
               {tpBottom, "PAGECONTROLBOTTOM"},
               {tpLeft, "PAGECONTROLLEFT"},
               {tpRight, "PAGECONTROLRIGHT"}};
  auto& records = const_cast<TacSkinRecords&>(manager->Records());
  for (const auto& c : cases) {
    TsGeneralData& g = records.gd[std::size_t(Section(c.section))];
    const TsGeneralData saved = g;
    g.Color = g.Props[0].Color = 0x00FF00;  // green, the same in either byte order
    sheets.clear();
    MakePages({L"One", L"Two"}, c.position);
    pc->BGChanged();
    auto printed = Print(pc);
    g = saved;
    EXPECT_EQ(pc->ChangedSkinSection, c.section);
    const TRect page = pc->PageRect();
    EXPECT_EQ(Rgb(printed.get(), (page.Left + page.Right) / 2, (page.Top + page.Bottom) / 2), 0x00FF00u) << c.section;
    Free(pc);
  }
}

// ActiveIsBold writes the active tab's caption in bold: more ink on the active tab, the others
// alike.
TEST_F(PageControls, ActiveIsBoldThickensOnlyTheActiveCaption) {
  MakePages({L"Один", L"Два", L"Три"});
  pc->SetActivePageIndex(1);
  Pump();
  auto plain = Print(pc);
  pc->SetActiveIsBold(true);
  auto bold = Print(pc);
  const TRect active = pc->SkinTabRect(1, true);
  auto look = Direct("TABTOP", 2, active.Right - active.Left, active.Bottom - active.Top,
                     {pc->Left() + active.Left, pc->Top() + active.Top});
  auto ink = [&](TBitmap* printed) {
    int n = 0;
    for (int y = active.Top; y < active.Bottom; ++y)
      for (int x = active.Left; x < active.Right; ++x)
        n += Rgb(printed, x, y) != Rgb(look.get(), x - active.Left, y - active.Top);
    return n;
  };
  EXPECT_GT(ink(plain.get()), 10);
  EXPECT_GT(ink(bold.get()), ink(plain.get()) + 5);
  int elsewhere = 0;
  for (int y = 0; y < pc->Height(); ++y)
    for (int x = 0; x < pc->Width(); ++x)
      if (x < active.Left || x >= active.Right || y < active.Top || y >= active.Bottom)
        elsewhere += Rgb(plain.get(), x, y) != Rgb(bold.get(), x, y);
  EXPECT_EQ(elsewhere, 0);
}

// Without AccessibleDisabledPages a disabled page's tab takes neither a click nor the arrow key;
// with it, both select the page.
TEST_F(PageControls, DisabledPagesAreReachedOnlyWhenAccessible) {
  MakePages({L"A", L"B", L"C"});
  sheets[1]->SetEnabled(false);
  for (bool accessible : {false, true}) {
    pc->SetAccessibleDisabledPages(accessible);
    pc->SetActivePageIndex(0);
    const TPoint p = TabCentre(1);
    SendMessageW(pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
    SendMessageW(pc->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(p.X, p.Y));
    EXPECT_EQ(pc->ActivePageIndex(), accessible ? 1 : 0) << accessible;
    pc->SetActivePageIndex(0);
    SendMessageW(pc->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(pc->ActivePageIndex(), accessible ? 1 : 0) << accessible;
  }
}

TEST_F(PageControls, SheetShowsThePageControlsCacheUnderIt) {
  MakePages({L"One", L"Two"});
  auto whole = Print(pc);
  TsTabSheet* sheet = sheets[0];
  auto own = Print(sheet);
  EXPECT_EQ(
      DifferentColumns(own.get(), 0, 0, whole.get(), sheet->Left(), sheet->Top(), sheet->Width(), sheet->Height()), 0);
  // The page area below the active tab's overlap is the section painted directly.
  const TRect page = pc->PageRect();
  const int w = page.Right - page.Left, h = page.Bottom - page.Top;
  auto direct = Direct("PAGECONTROL", 0, w, h, {pc->Left() + page.Left, pc->Top() + page.Top});
  const int skip = std::max(0, pc->SkinTabRect(0, true).Bottom - page.Top);
  ASSERT_LT(skip, 8);
  EXPECT_EQ(DifferentColumns(whole.get(), page.Left, page.Top + skip, direct.get(), 0, skip, w, h - skip), 0);
  // Inside it the skin's page colour (PAGECONTROL: COLOR=16777215).
  EXPECT_EQ(Rgb(own.get(), sheet->Width() / 2, sheet->Height() / 2), 0xFFFFFFu);
}

// A sheet with a section of its own hands its children the page control's cache, from its own
// place in it; without one it passes on the page control's answer, its plain section colour.
TEST_F(PageControls, SheetAnswersItsChildrenWithThePageControlsCacheAtItsPlace) {
  MakePages({L"One", L"Two"});
  Print(pc);
  TsTabSheet* sheet = sheets[0];
  sheet->SkinData()->SetSkinSection("PANEL");
  TacBGInfo info;
  SendMessageW(sheet->Handle(), SM_ALPHACMD, AlphaCmd(ACMD_GETBGINFO), reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.BgType, TacBGType::btCache);
  EXPECT_EQ(info.Bmp, pc->SkinData()->CacheBmp());
  EXPECT_EQ(info.Offset, (TPoint{sheet->Left(), sheet->Top()}));
  sheet->SkinData()->SetSkinSection("");
  // The page control's plain section colour (PAGECONTROL: COLOR=16777215).
  TacBGInfo passed;
  SendMessageW(sheet->Handle(), SM_ALPHACMD, AlphaCmd(ACMD_GETBGINFO), reinterpret_cast<LPARAM>(&passed));
  EXPECT_EQ(passed.BgType, TacBGType::btFill);
  EXPECT_EQ(ColorToRGB(passed.Color), 0xFFFFFF);
}

TEST_F(PageControls, OnlyPlainExistingPagesBecomeActive) {
  MakePages({L"Plain", L"Button", L"Menu", L"Last"});
  sheets[1]->SetTabType(ttButton);
  sheets[2]->SetTabType(ttMenu);
  EXPECT_EQ(sheets[2]->TabSkin(), "SPEEDBUTTON");
  const struct { int index, expected; } cases[] = {{-1, 0}, {4, 0}, {1, 0}, {2, 0}, {3, 3}, {0, 0}};
  for (const auto& c : cases) {
    pc->SetActivePageIndex(c.index);
    EXPECT_EQ(pc->ActivePageIndex(), c.expected) << c.index;
  }
  // A special page handed over directly passes the choice to the next plain page.
  pc->SetActivePage(sheets[1]);
  EXPECT_EQ(pc->ActivePageIndex(), 3);
  // The active page turned into a button tab gives way to the nearest plain page before it.
  sheets[3]->SetTabType(ttButton);
  EXPECT_EQ(pc->ActivePageIndex(), 0);
  pc->SetActivePage(sheets[2]);
  EXPECT_EQ(pc->ActivePageIndex(), 0);
  sheets[2]->SetTabType(ttTab);
  EXPECT_EQ(sheets[2]->TabSkin(), "");
}

// A double click acts as a press: on a button tab it never selects the page.
TEST_F(PageControls, DoubleClickOnAButtonTabKeepsThePage) {
  MakePages({L"Plain", L"Button", L"Last"});
  sheets[1]->SetTabType(ttButton);
  int clicks = 0;
  sheets[1]->OnClickBtn = [&](TObject*) { ++clicks; };
  const TPoint p = TabCentre(1);
  const LPARAM at = MAKELPARAM(p.X, p.Y);
  SendMessageW(pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(pc->Handle(), WM_LBUTTONUP, 0, at);
  SendMessageW(pc->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessageW(pc->Handle(), WM_LBUTTONUP, 0, at);
  Pump();
  EXPECT_EQ(pc->ActivePageIndex(), 0);
  EXPECT_EQ(clicks, 2);
}

TEST_F(PageControls, RightArrowIsRefusedAtTheEndAndWhereChangingIsRefused) {
  MakePages({L"A", L"B", L"C"});
  int changes = 0;
  pc->OnChange = [&](TObject*) { ++changes; };
  bool allow = false;
  pc->OnPageChanging = [&](TObject*, TsTabSheet* page, bool& ok) {
    EXPECT_EQ(page, sheets[1]);
    ok = allow;
  };
  SendMessageW(pc->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(pc->ActivePageIndex(), 0) << "OnPageChanging refused page B";
  allow = true;
  SendMessageW(pc->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(pc->ActivePageIndex(), 1);
  pc->OnPageChanging = nullptr;
  pc->SetActivePageIndex(2);
  SendMessageW(pc->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(pc->ActivePageIndex(), 2) << "no page after the last";
  EXPECT_EQ(changes, 1);
  // A button tab next in line refuses the key too.
  sheets[1]->SetTabType(ttButton);
  pc->SetActivePageIndex(0);
  SendMessageW(pc->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(pc->ActivePageIndex(), 0);
}

// Keys the thread reads as held down (GetKeyState) until the object goes.
class THeldKeys {
 public:
  explicit THeldKeys(std::initializer_list<BYTE> keys) {
    GetKeyboardState(saved_);
    BYTE held[256];
    std::copy(std::begin(saved_), std::end(saved_), std::begin(held));
    for (BYTE k : keys) held[k] = 0x80;
    SetKeyboardState(held);
  }
  ~THeldKeys() { SetKeyboardState(saved_); }
  THeldKeys(const THeldKeys&) = delete;
  THeldKeys& operator=(const THeldKeys&) = delete;

 private:
  BYTE saved_[256]{};
};

// Ctrl+Tab goes to the next page and Ctrl+Shift+Tab to the previous one, round the ends; the page
// asked about is the one the key goes to, and a refusal keeps the page.
TEST_F(PageControls, CtrlTabAsksAboutThePageItGoesTo) {
  MakePages({L"A", L"B", L"C"});
  pc->SetFocus();
  ASSERT_TRUE(pc->Focused());
  std::vector<int> asked;
  pc->OnPageChanging = [&](TObject*, TsTabSheet* page, bool& ok) {
    asked.push_back(page->PageIndex());
    ok = page != sheets[1];
  };
  const struct {
    int from;
    bool shift;
    int asked, result;
  } cases[] = {
      {0, false, 1, 0}, {0, true, 2, 2},  // from the first: B refused; backwards round to C
      {1, false, 2, 2}, {1, true, 0, 0},  // from the middle
      {2, false, 0, 0}, {2, true, 1, 2},  // from the last: round to A; backwards to B, refused
  };
  for (const auto& c : cases) {
    pc->SetActivePageIndex(c.from);
    asked.clear();
    {
      THeldKeys held = c.shift ? THeldKeys{VK_CONTROL, VK_SHIFT} : THeldKeys{VK_CONTROL};
      form->Perform(CM_DIALOGKEY, VK_TAB, 0);
    }
    EXPECT_EQ(asked, std::vector<int>{c.asked}) << c.from << (c.shift ? " back" : " on");
    EXPECT_EQ(pc->ActivePageIndex(), c.result) << c.from << (c.shift ? " back" : " on");
  }
  // A page control without the focus leaves the key to the one that has it, asking nothing.
  ::SetFocus(form->Handle());
  ASSERT_FALSE(pc->Focused());
  asked.clear();
  {
    const THeldKeys held{VK_CONTROL};
    pc->Perform(CM_DIALOGKEY, VK_TAB, 0);
  }
  EXPECT_TRUE(asked.empty());
}

// Pixels of rows [top, bottom) in which the page control's window differs from Printed: what has
// been drawn on it, whether or not the display shows it yet.
int WindowDiffers(TsPageControl* pc, TBitmap* printed, int top, int bottom) {
  auto shown = NewBitmap32(pc->Width(), pc->Height());
  const HDC dc = GetDC(pc->Handle());
  BitBlt(shown->Canvas()->Handle(), 0, 0, pc->Width(), pc->Height(), dc, 0, 0, SRCCOPY);
  ReleaseDC(pc->Handle(), dc);
  int differ = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < pc->Width(); ++x) differ += Rgb(shown.get(), x, y) != Rgb(printed, x, y);
  return differ;
}

// A tab hidden or shown repaints the control at once, a renamed one its strip: no message has to
// run before the screen shows the new tabs.
TEST_F(PageControls, HiddenShownAndRenamedTabsShowAtOnce) {
  MakePages({L"One", L"Two", L"Three"});
  pc->SetActivePageIndex(2);
  Pump();
  const TRect first = pc->TabRect(0), last = pc->TabRect(2);
  const int strip = pc->TabsRect().Bottom;
  const std::uint32_t behind = AsPixel(std::uint32_t(ColorToRGB(form->Color())));
  // The left edge of page Index's tab in the printed control, against the section painted there.
  auto leftEdgeDiffers = [&](TBitmap* printed, int index, int state) {
    const TRect r = pc->TabRect(sheets[std::size_t(index)]->TabIndex());
    const int h = strip - r.Top;
    auto look = Direct("TABTOP", state, r.Right - r.Left, r.Bottom - r.Top, {pc->Left() + r.Left, pc->Top() + r.Top});
    return DifferentColumns(printed, r.Left, r.Top, look.get(), 0, 0, 4, h);
  };

  sheets[0]->SetTabVisible(false);
  EXPECT_FALSE(GetUpdateRect(pc->Handle(), nullptr, FALSE)) << "painted, not waiting for a paint message";
  auto hidden = Print(pc);

  // Tab "Two" where "One" was, and the strip's background where "Three" ended.
  ASSERT_EQ(pc->TabRect(0).Left, first.Left);
  EXPECT_EQ(leftEdgeDiffers(hidden.get(), 1, 0), 0);
  const int end = pc->TabRect(1).Right + 2;
  ASSERT_LT(end, last.Right);
  int notBehind = 0;
  for (int y = last.Top; y < strip; ++y)
    for (int x = end; x < last.Right; ++x) notBehind += Rgb(hidden.get(), x, y) != behind;
  EXPECT_EQ(notBehind, 0);
  EXPECT_EQ(WindowDiffers(pc, hidden.get(), 0, pc->Height()), 0);

  sheets[0]->SetTabVisible(true);
  EXPECT_FALSE(GetUpdateRect(pc->Handle(), nullptr, FALSE));
  auto shown = Print(pc);
  EXPECT_EQ(pc->TabRect(2), last);
  EXPECT_EQ(leftEdgeDiffers(shown.get(), 0, 0), 0);
  EXPECT_EQ(WindowDiffers(pc, shown.get(), 0, pc->Height()), 0);

  // The same number of tabs: the strip is painted at once (the rest follows with the next paint).
  sheets[0]->SetCaption(L"Number one");
  ASSERT_GT(pc->TabRect(1).Left, first.Right);
  auto renamed = Print(pc);
  EXPECT_EQ(leftEdgeDiffers(renamed.get(), 1, 0), 0);
  EXPECT_EQ(WindowDiffers(pc, renamed.get(), 0, strip), 0);
}

// The test driver posts move, press and release: each is handled in turn, the press changes the
// page once, and hot tracking ends on the page now active.
TEST_F(PageControls, QueuedMovePressReleaseChangesThePageOnce) {
  MakePages({L"First", L"Second", L"Third"});
  // What happened, in order: the move is done (the tab entered) before the queued press runs.
  std::vector<std::string> events;
  pc->OnChange = [&](TObject*) { events.push_back("change " + std::to_string(pc->ActivePageIndex())); };
  pc->OnTabMouseEnter = [&](TComponent*, int index) { events.push_back("enter " + std::to_string(index)); };
  const TPoint p = TabCentre(1);
  const LPARAM at = MAKELPARAM(p.X, p.Y);
  PostMessageW(pc->Handle(), WM_MOUSEMOVE, 0, at);
  PostMessageW(pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(pc->Handle(), WM_LBUTTONUP, 0, at);
  Pump();
  EXPECT_EQ(pc->ActivePageIndex(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"enter 1", "change 1"}));
  // The page's tab shows as the active one, not as a hot neighbour.
  auto printed = Print(pc);
  const TRect tab = pc->TabRect(1);
  const int h = tab.Bottom - tab.Top + 4;
  auto active = Direct("TABTOP", 2, tab.Right - tab.Left + 4, h, {pc->Left() + tab.Left - 2, pc->Top() + tab.Top - 2});
  EXPECT_EQ(DifferentColumns(printed.get(), tab.Left - 2, tab.Top - 2, active.get(), 0, 0, 4, h), 0);
}

// Over a tab the hint is that page's, shown half a cursor right of and below the pointer; over
// no tab the control's own hint stands.
TEST_F(PageControls, ATabShowsItsPagesHintBesideTheCursor) {
  MakePages({L"One", L"Two"});
  sheets[1]->SetHint(L"Вторая страница");
  THintInfo info;
  info.HintControl = pc;
  info.CursorPos = TabCentre(1);
  info.HintStr = L"control";
  pc->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
  POINT cursor{};
  GetCursorPos(&cursor);
  EXPECT_EQ(info.HintStr, L"Вторая страница");
  EXPECT_EQ(info.HintPos,
            (TPoint{cursor.x + GetSystemMetrics(SM_CXCURSOR) / 2, cursor.y + GetSystemMetrics(SM_CYCURSOR) / 2}));
  THintInfo outside;
  outside.HintControl = pc;
  outside.CursorPos = TPoint{pc->Width() / 2, pc->Height() - 5};
  outside.HintStr = L"control";
  pc->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&outside));
  EXPECT_EQ(outside.HintStr, L"control");
}

// The end of an update repaints the control and tells the pages that their parent is ready.
TEST_F(PageControls, TheEndOfAnUpdateReachesTheActivePage) {
  MakePages({L"One", L"Two"});
  int told = 0;
  TWindowHook watch(sheets[0]->Handle(), [&](HWND, UINT msg, WPARAM w, LPARAM l, const TWindowHook::TNext& next) {
    if (msg == SM_ALPHACMD && CommandOf(w) == ACMD_PARENTUPDATED) ++told;
    return next(msg, w, l);
  });
  pc->SkinData()->BeginUpdate();
  EXPECT_EQ(told, 0);
  pc->SkinData()->EndUpdate(false);
  EXPECT_GE(told, 1);
  RECT pending{};
  EXPECT_FALSE(GetUpdateRect(pc->Handle(), &pending, FALSE)) << "painted at once";
}

TEST_F(PageControls, RotatedCaptionsMakeTopTabs140High) {
  MakePages({L"One", L"Two"});
  pc->SetTabHeight(20);
  pc->SetRotateCaptions(true);
  EXPECT_EQ(pc->TabHeight(), 140);
  EXPECT_EQ(pc->TabWidth(), 20);
  EXPECT_EQ(pc->TabRect(0).Bottom - pc->TabRect(0).Top, 140);
  pc->SetRotateCaptions(false);
  EXPECT_EQ(pc->TabHeight(), 0);
  EXPECT_EQ(pc->TabWidth(), 0);
}

// Partly hidden is what the screen shows of the control, not what one paint covers: a repaint of a
// small piece of a wholly shown control leaves it false; a control sticking out of the form's
// client area is partly hidden whatever is repainted.
TEST_F(PageControls, PartlyHiddenComesFromTheScreenNotFromThePaintedPiece) {
  for (const PartlyHiddenCase& c : kPartlyHiddenCases) {
    SCOPED_TRACE(c.what);
    MakePages({L"One", L"Two"});
    pc->SetLeft(c.left);
    Pump();
    // A piece of the second tab: the pages cover the rest, and a paint with nothing left to draw
    // marks the control partly hidden on purpose.
    const TRect tab = pc->TabRect(1);
    for (int i = 0; i < 2; ++i) {
      const RECT piece{tab.Left + 2, tab.Top + 2, tab.Left + 8, tab.Top + 8};
      InvalidateRect(pc->Handle(), &piece, FALSE);
      UpdateWindow(pc->Handle());
      EXPECT_EQ(pc->SkinData()->HalfVisible, c.everyPaint) << "repaint " << i;
    }
    Free(pc);
    sheets.clear();
  }
}

// Captions turn whenever the control is neither loading nor hidden: a control set up in code before
// its window gets the strip of an empty one (24 by 24, so 24 wide and 140 high), a hidden one with
// a window keeps its tabs.
TEST_F(PageControls, RotatedCaptionsFollowVisibilityNotTheWindow) {
  struct Case {
    const char* what;
    bool window, visible;
    int heightOn, widthOn;
  };
  const Case cases[] = {
      {"no window yet", false, true, 140, 24},
      {"hidden, with a window", true, false, 0, 0},
  };
  for (const Case& c : cases) {
    auto* p = classlib::Create<TsPageControl>(form.get());
    p->SetVisible(c.visible);
    p->SetBounds(10, 10, 300, 200);
    if (c.window) {
      p->SetParent(form.get());
      p->Handle();
    }
    ASSERT_EQ(p->HandleAllocated(), c.window) << c.what;
    p->SetRotateCaptions(true);
    EXPECT_EQ(p->TabHeight(), c.heightOn) << c.what;
    EXPECT_EQ(p->TabWidth(), c.widthOn) << c.what;
    p->SetTabHeight(30);
    p->SetRotateCaptions(false);
    EXPECT_EQ(p->TabHeight(), c.visible ? 0 : 30) << c.what << ": switched off";
    Free(p);
  }
}

// A deleted active page hands over to its left neighbour, not the right one; the first page is
// deleted too.
TEST_F(PageControls, DeletePageHandsOverLeftAndFreesTheFirstPageToo) {
  MakePages({L"A", L"B", L"C"});
  pc->SetActivePage(sheets[1]);
  DeletePage(sheets[1]);
  ASSERT_EQ(pc->PageCount(), 2);
  EXPECT_EQ(pc->ActivePage(), sheets[0]);
  EXPECT_EQ(pc->Pages(1), sheets[2]);
  DeletePage(sheets[0]);
  ASSERT_EQ(pc->PageCount(), 1);
  EXPECT_EQ(pc->Pages(0), sheets[2]);
  for (int i = 0; i < form->ComponentCount(); ++i) {
    EXPECT_NE(form->Components(i), sheets[0]);
    EXPECT_NE(form->Components(i), sheets[1]);
  }
}

// Close buttons: a press and release on the active last tab's button frees the page, the new last
// page becomes active with OnChange; an OnChange that raises leaves redrawing switched on.
TEST_F(PageControls, ClosingTheActiveLastPageSelectsTheNewLastAndKeepsRedrawing) {
  MakePages({L"A", L"B", L"C"});
  pc->SetShowCloseBtns(true);
  int changes = 0;
  pc->OnChange = [&](TObject*) { ++changes; };
  auto clickClose = [&](int page) {
    pc->SetActivePageIndex(page);
    Pump();
    TsTabSheet* sheet = sheets[std::size_t(page)];
    const TRect tab = pc->SkinTabRect(sheet->TabIndex(), true);
    auto probe = NewBitmap32(1, 1);
    probe->Canvas()->SetFont(pc->Font());
    const TacTabData d =
        pc->InitTabContentData(probe->Canvas(), sheet, 2, TRect{0, 0, tab.Right - tab.Left, tab.Bottom - tab.Top});
    ASSERT_LT(d.BtnRect.Left, d.BtnRect.Right);
    const LPARAM at =
        MAKELPARAM(tab.Left + (d.BtnRect.Left + d.BtnRect.Right) / 2, tab.Top + (d.BtnRect.Top + d.BtnRect.Bottom) / 2);
    SendMessageW(pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(pc->Handle(), WM_LBUTTONUP, 0, at);
  };
  // Pressed on the button, released elsewhere: nothing closes.
  pc->SetActivePageIndex(2);
  {
    const TRect tab = pc->SkinTabRect(sheets[2]->TabIndex(), true);
    auto probe = NewBitmap32(1, 1);
    probe->Canvas()->SetFont(pc->Font());
    const TacTabData d =
        pc->InitTabContentData(probe->Canvas(), sheets[2], 2, TRect{0, 0, tab.Right - tab.Left, tab.Bottom - tab.Top});
    SendMessageW(pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(tab.Left + d.BtnRect.Left + 2, tab.Top + d.BtnRect.Top + 2));
    SendMessageW(pc->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(tab.Left + 3, tab.Top + 3));
    EXPECT_EQ(pc->PageCount(), 3);
  }
  changes = 0;
  clickClose(2);
  ASSERT_EQ(pc->PageCount(), 2);
  EXPECT_EQ(pc->ActivePageIndex(), 1);
  EXPECT_EQ(changes, 1);

  sheets.pop_back();
  // The redraw switch as the window last heard it (the common control keeps its own flag).
  int redraw = -1;
  TWindowHook watch(pc->Handle(), [&](HWND h, UINT msg, WPARAM w, LPARAM l, const TWindowHook::TNext& next) {
    if (msg == WM_SETREDRAW) redraw = w != 0;
    return next(msg, w, l);
  });
  std::exception_ptr seen;
  auto saved = Application->OnException;
  Application->OnException = [&](TObject*, std::exception_ptr e) { seen = e; };
  pc->OnChange = [](TObject*) { throw std::runtime_error("change refused"); };
  clickClose(1);
  Application->OnException = saved;
  EXPECT_TRUE(seen != nullptr) << "the handler's exception reached the application";
  EXPECT_EQ(pc->PageCount(), 1);
  EXPECT_EQ(redraw, 1) << "redrawing is back on";
}

// A menu tab drops its menu beside or below itself, skinned, with the control named as the one
// that dropped it; the chosen item may free the control, which is not touched afterwards.
class TFreeingTabMenu : public TPopupMenu {
 public:
  using TPopupMenu::TPopupMenu;
  TsPageControl* owner = nullptr;
  bool ownerDrawn = false;
  TControl* dropper = nullptr;
  TComponent* component = nullptr;
  TPoint at{-1, -1};
  void Popup(int X, int Y) override {
    ownerDrawn = OwnerDraw();
    dropper = TempControl;
    component = PopupComponent();
    at = TPoint{X, Y};
    Free(owner);
  }
};

TEST_F(PageControls, ATabMenuIsSkinnedAndMayFreeThePageControl) {
  InstallSkinableMenus();
  // Below a top tab, beside a left one.
  for (TTabPosition position : {tpTop, tpLeft}) {
    sheets.clear();
    MakePages<Poisoned<TsPageControl>>({L"Plain", L"Menu"}, position);
    auto* menu = Create<TFreeingTabMenu>(form.get());
    menu->Items()->Add(Create<TMenuItem>(menu));
    menu->owner = pc;
    sheets[1]->SetTabType(ttMenu);
    sheets[1]->SetTabMenu(menu);
    Pump();
    const TRect tab = pc->TabRect(sheets[1]->TabIndex());
    POINT expected = position == tpTop ? POINT{tab.Left, tab.Bottom} : POINT{tab.Right, tab.Top};
    ClientToScreen(pc->Handle(), &expected);
    const TPoint p = TabCentre(1);
    SendMessageW(pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
    EXPECT_EQ(menu->at, (TPoint{expected.x, expected.y})) << position;
    EXPECT_TRUE(menu->ownerDrawn);
    EXPECT_EQ(menu->dropper, static_cast<TControl*>(pc));
    EXPECT_EQ(menu->component, static_cast<TComponent*>(pc));
    EXPECT_EQ(TempControl, nullptr);
    EXPECT_EQ(menu->PopupComponent(), nullptr);
    for (int i = 0; i < form->ComponentCount(); ++i) EXPECT_NE(form->Components(i), static_cast<TComponent*>(pc));
    Pump();
  }
}

// A page's own close button: its click frees the page it sits on, and the button with it, and the
// active page stays; with acaHide only the tab and the button go; a refusal changes nothing.
TEST_F(PageControls, ATabButtonClosesItsPage) {
  MakePages({L"A", L"B", L"C"});
  pc->SetActivePageIndex(2);
  auto* onPage = Create<Poisoned<TsTabBtn>>(form.get());
  onPage->SetParent(sheets[1]);
  onPage->Page = sheets[1];
  sheets[1]->Btn = onPage;
  EXPECT_EQ(onPage->Caption(), L"X");
  EXPECT_TRUE(onPage->Flat());
  EXPECT_EQ(onPage->Font()->Color(), clRed);
  EXPECT_TRUE(onPage->Font()->Style().Contains(fsBold));
  int asked = -1;
  TacCloseAction answer = acaFree;
  bool allow = true;
  pc->OnCloseBtnClick = [&](TComponent*, int tab, bool& canClose, TacCloseAction& action) {
    asked = tab;
    canClose = allow;
    action = answer;
  };
  pc->CloseClick(onPage);
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(pc->PageCount(), 2);
  EXPECT_EQ(pc->Pages(1), sheets[2]);
  EXPECT_EQ(pc->ActivePage(), sheets[2]);

  auto* beside = Create<TsTabBtn>(form.get());
  beside->SetParent(form.get());
  beside->SetBounds(380, 10, 16, 16);
  beside->Page = sheets[0];
  allow = false;
  pc->CloseClick(beside);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(sheets[0]->TabVisible());
  EXPECT_TRUE(beside->Visible());
  allow = true;
  answer = acaHide;
  pc->CloseClick(beside);
  EXPECT_EQ(pc->PageCount(), 2);
  EXPECT_FALSE(sheets[0]->TabVisible());
  EXPECT_FALSE(beside->Visible());
  EXPECT_EQ(pc->ActivePage(), sheets[2]);
}

// Closing a page other than the active one, by the close button drawn on its tab or by a page's
// own close button, freeing it or hiding its tab, keeps the active page and fires no OnChange;
// closing the active page makes the page now in its place active, with OnChange.
TEST_F(PageControls, ClosingAnotherTabKeepsTheActivePage) {
  struct Case {
    int close;
    bool byTabButton;
    TacCloseAction action;
    int expectActive;  // of the sheets made
    int changes;
  };
  const Case cases[] = {
      {0, true, acaFree, 2, 0}, {1, true, acaHide, 2, 0}, {0, false, acaFree, 2, 0}, {1, false, acaHide, 2, 0},
      {3, true, acaFree, 2, 0}, {2, true, acaFree, 3, 1}, {2, true, acaHide, 3, 1},  {2, false, acaFree, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "closing " << c.close << (c.byTabButton ? " by its tab" : " by a button")
                                      << (c.action == acaHide ? ", hidden" : ", freed"));
    sheets.clear();
    MakePages({L"A", L"B", L"C", L"D"});
    pc->SetShowCloseBtns(true);
    pc->SetActivePageIndex(2);
    Pump();
    int changes = 0;
    pc->OnChange = [&](TObject*) { ++changes; };
    pc->OnCloseBtnClick = [&](TComponent*, int, bool&, TacCloseAction& action) { action = c.action; };
    TsTabSheet* closed = sheets[std::size_t(c.close)];
    if (c.byTabButton) {
      const int state = closed == pc->ActivePage() ? 2 : 1;
      const TRect tab = pc->SkinTabRect(closed->TabIndex(), state == 2);
      auto probe = NewBitmap32(1, 1);
      probe->Canvas()->SetFont(pc->Font());
      const TRect inside{0, 0, tab.Right - tab.Left, tab.Bottom - tab.Top};
      const TacTabData d = pc->InitTabContentData(probe->Canvas(), closed, state, inside);
      ASSERT_LT(d.BtnRect.Left, d.BtnRect.Right);
      const LPARAM at = MAKELPARAM(tab.Left + (d.BtnRect.Left + d.BtnRect.Right) / 2,
                                   tab.Top + (d.BtnRect.Top + d.BtnRect.Bottom) / 2);
      SendMessageW(pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
      SendMessageW(pc->Handle(), WM_LBUTTONUP, 0, at);
    } else {
      auto* button = Create<TsTabBtn>(form.get());
      button->SetParent(form.get());
      button->SetBounds(380, 10, 16, 16);
      button->Page = closed;
      pc->CloseClick(button);
    }
    Pump();
    EXPECT_EQ(c.action == acaFree ? pc->PageCount() : int(pc->PageCount() - !closed->TabVisible()), 3);
    EXPECT_EQ(pc->ActivePage(), sheets[std::size_t(c.expectActive)]);
    EXPECT_EQ(changes, c.changes);
    delete pc;
  }
}

// A control docked into the page control gets a sheet of its own at the end, filled by it, made
// active when the control is visible and named after it when it is a form; a control already on a
// page moves that page last; a control that cannot go there leaves no sheet behind.
TEST_F(PageControls, DockedControlsGetSheetsOfTheirOwn) {
  MakePages({L"A", L"B"});
  auto* panel = Make<TsPanel>(10, 240, 60, 40, L"Panel");
  panel->ManualDock(pc);
  ASSERT_EQ(pc->PageCount(), 3);
  auto* sheet = dynamic_cast<TsTabSheet*>(pc->Pages(2));
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(panel->Parent(), sheet);
  EXPECT_EQ(panel->Align(), alClient);
  EXPECT_TRUE(sheet->TabVisible());
  EXPECT_EQ(pc->ActivePage(), sheet);
  EXPECT_EQ(sheet->Owner(), pc);

  auto* hidden = Make<TsPanel>(80, 240, 60, 40);
  hidden->SetVisible(false);
  hidden->ManualDock(pc);
  ASSERT_EQ(pc->PageCount(), 4);
  EXPECT_FALSE(pc->Pages(3)->TabVisible());
  EXPECT_EQ(pc->ActivePage(), sheet) << "a hidden control's sheet is not shown";

  auto* docked = Create<TForm>(form.get());
  docked->SetCaption(L"Журнал");
  docked->ManualDock(pc);
  ASSERT_EQ(pc->PageCount(), 5);
  EXPECT_EQ(pc->Pages(4)->Caption(), L"Журнал");

  // Already on page A: A moves last, no sheet is added.
  auto* onA = Create<TsPanel>(form.get());
  onA->SetParent(sheets[0]);
  onA->ManualDock(pc);
  EXPECT_EQ(pc->PageCount(), 5);
  EXPECT_EQ(pc->Pages(4), sheets[0]);
  EXPECT_EQ(onA->Parent(), sheets[0]);

  // The page control's own holder cannot go into it: the failure passes on, the sheet goes.
  auto* holder = Make<TsPanel>(200, 240, 150, 50);
  auto* inner = Create<TsPageControl>(form.get());
  inner->SetParent(holder);
  inner->SetBounds(0, 0, 140, 40);
  const int owned = inner->ComponentCount();
  EXPECT_THROW(holder->ManualDock(inner), std::exception);
  EXPECT_EQ(inner->PageCount(), 0);
  EXPECT_EQ(inner->ComponentCount(), owned);
  EXPECT_EQ(holder->Parent(), form.get());
}

// A tab caption reads right to left when the control does.
TEST_F(PageControls, TabCaptionsReadRightToLeft) {
  MakePages({L"A!", L"Other"});
  pc->SetActivePageIndex(1);
  auto print = [&](const wchar_t* caption, TBiDiMode mode) {
    sheets[0]->SetCaption(caption);
    pc->SetBiDiMode(mode);
    pc->BGChanged();
    Pump();
    return Print(pc);
  };
  ExpectCaptionReadsInItsOrder(print, pc->SkinTabRect(sheets[0]->TabIndex(), false));
}

// Tab places count visible tabs only; a tab index selects its page unless that page is a button or
// menu tab; an index that names no tab keeps the page, -1 leaving no tab selected.
TEST_F(PageControls, TabIndexesCountVisibleTabsAndNeverSelectSpecialTabs) {
  MakePages({L"A", L"Hidden", L"Button", L"C"});
  sheets[1]->SetTabVisible(false);
  sheets[2]->SetTabType(ttButton);
  EXPECT_EQ(pc->PageIndexFromTabIndex(0), 0);
  EXPECT_EQ(pc->PageIndexFromTabIndex(1), 2);
  EXPECT_EQ(pc->PageIndexFromTabIndex(2), 3);
  EXPECT_EQ(pc->PageIndexFromTabIndex(3), -1);
  EXPECT_EQ(pc->PageIndexFromTabIndex(-1), -1);
  pc->SetTabIndex(2);
  EXPECT_EQ(pc->ActivePage(), sheets[3]);
  const struct { int value, selectedTab; } cases[] = {{1, 2}, {3, 2}, {-1, -1}};
  for (const auto& c : cases) {
    pc->SetTabIndex(c.value);
    EXPECT_EQ(pc->ActivePage(), sheets[3]) << c.value;
    EXPECT_EQ(SendMessageW(pc->Handle(), TCM_GETCURSEL, 0, 0), c.selectedTab) << c.value;
  }
}

TEST_F(PageControls, IsRegisteredByNameWithItsDefaults) {
  RegisterPageControlClasses();
  TComponent* c = CreateComponent(L"TsPageControl", form.get());
  ASSERT_NE(c, nullptr);
  std::vector<std::wstring> names;
  for (const TPropInfo* p : GetClass(L"TsPageControl").AllProperties()) {
    names.push_back(p->Name);
    if (p->HasDefault) {
      EXPECT_TRUE(p->IsDefault(c)) << std::string(p->Name.begin(), p->Name.end());
    }
  }
  for (const wchar_t* name : {L"SkinData", L"AnimatEvents", L"ShowCloseBtns", L"CloseBtnSkin", L"ShowFocus",
                              L"RotateCaptions", L"ActiveIsBold", L"TabPadding", L"AccessibleDisabledPages",
                              L"OnCloseBtnClick", L"OnPageChanging", L"OnTabMouseEnter", L"OnTabMouseLeave"})
    EXPECT_NE(std::find(names.begin(), names.end(), std::wstring(name)), names.end())
        << std::string(name, name + wcslen(name));
  auto* made = static_cast<TsPageControl*>(c);
  EXPECT_FALSE(made->ShowCloseBtns());
  EXPECT_TRUE(made->ShowFocus());
  EXPECT_TRUE(made->AccessibleDisabledPages());
  EXPECT_EQ(made->TabPadding(), 0);
}

// TabPadding widens every tab by twice its value; with CloseBtnSkin a tab's close button is that
// section with a red cross over it.
TEST_F(PageControls, TabPaddingWidensTabsAndCloseBtnSkinDrawsACross) {
  MakePages({L"One", L"Two"});
  const int before = pc->TabRect(1).Right - pc->TabRect(1).Left;
  pc->SetTabPadding(5);
  Pump();
  EXPECT_EQ(pc->TabRect(1).Right - pc->TabRect(1).Left, before + 10);
  pc->SetShowCloseBtns(true);
  pc->SetCloseBtnSkin("BUTTON");
  Pump();
  auto printed = Print(pc);
  const TRect tab = pc->SkinTabRect(sheets[1]->TabIndex(), false);
  auto probe = NewBitmap32(1, 1);
  probe->Canvas()->SetFont(pc->Font());
  const TacTabData d =
      pc->InitTabContentData(probe->Canvas(), sheets[1], 0, TRect{0, 0, tab.Right - tab.Left, tab.Bottom - tab.Top});
  ASSERT_EQ(d.BtnRect.Right - d.BtnRect.Left, 15);
  const int x0 = tab.Left + d.BtnRect.Left, y0 = tab.Top + d.BtnRect.Top;
  // The cross runs from (4, 4) to (10, 10) and from (4, 10) to (10, 4) in two-pixel red lines.
  for (int i = 5; i <= 9; ++i) {
    EXPECT_EQ(Rgb(printed.get(), x0 + i, y0 + i), 0xFF0000u) << i;
    EXPECT_EQ(Rgb(printed.get(), x0 + i, y0 + 14 - i), 0xFF0000u) << i;
  }
  EXPECT_NE(Rgb(printed.get(), x0 + 7, y0 + 1), 0xFF0000u) << "the section around it";
}

// Tabs One and Two with close buttons on a new control, their enters and leaves written to `events`.
void TwoTabsWithCloseButtons(PageControls& f, std::vector<std::string>& events) {
  f.sheets.clear();
  f.MakePages({L"One", L"Two"});
  f.pc->SetShowCloseBtns(true);
  Pump();
  f.pc->OnTabMouseEnter = [&events](TComponent*, int page) { events.push_back("enter " + std::to_string(page)); };
  f.pc->OnTabMouseLeave = [&events](TComponent*, int page) { events.push_back("leave " + std::to_string(page)); };
}

// What the screen shows of the control's client rectangle r, top row first.
std::vector<std::uint32_t> ScreenPart(TWinControl* c, const TRect& r) {
  POINT o{r.Left, r.Top};
  ClientToScreen(c->Handle(), &o);
  const testsupport::ScreenGrab g(RECT{o.x, o.y, o.x + r.Right - r.Left, o.y + r.Bottom - r.Top});
  return g.pixels;
}

// The control's own print of its client rectangle r, in the same order.
std::vector<std::uint32_t> PrintedPart(TWinControl* c, const TRect& r) {
  auto printed = Print(c);
  std::vector<std::uint32_t> pixels;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) pixels.push_back(Rgb(printed.get(), x, y));
  return pixels;
}

// The layout of the tab of `sheet` drawn in `state` at r.
TacTabData TabContent(TsPageControl* pc, TsTabSheet* sheet, int state, const TRect& r) {
  auto probe = NewBitmap32(1, 1);
  probe->Canvas()->SetFont(pc->Font());
  return pc->InitTabContentData(probe->Canvas(), sheet, state, TRect{0, 0, r.Right - r.Left, r.Bottom - r.Top});
}

// Hovering a tab's close button shows it hot on the screen without a new enter event; each way of
// leaving (the system's, the library's, the manager's) tells OnTabMouseLeave and shows the tab plain
// again.
TEST_F(PageControls, CloseButtonHoverAndLeavingTheTabs) {
  struct Case {
    const char* how;
    UINT msg;
    WPARAM w;
  };
  const Case cases[] = {{"WM_MOUSELEAVE", WM_MOUSELEAVE, 0},
                        {"CM_MOUSELEAVE", CM_MOUSELEAVE, 0},
                        {"ACMD_MOUSELEAVE", SM_ALPHACMD, AlphaCmd(ACMD_MOUSELEAVE)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    std::vector<std::string> events;
    TwoTabsWithCloseButtons(*this, events);
    const TRect tab = pc->SkinTabRect(sheets[1]->TabIndex(), false);
    auto read = [&] { return ScreenPart(pc, tab); };
    // The plain tab is the control's own print of it, which the screen must come to show; the
    // hot looks are painted on the screen only: each is taken once the screen has changed from
    // the step before and then held still.
    UpdateWindow(pc->Handle());
    const std::vector<std::uint32_t> plain = PrintedPart(pc, tab);
    const auto showsPlain = [&] {
      return testsupport::SettledScreen(read, [&](const auto& r) { return r == plain; }) == plain;
    };
    EXPECT_TRUE(showsPlain()) << "the tab shows plain";
    const TacTabData d = TabContent(pc, sheets[1], 1, tab);
    SendMessageW(pc->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(tab.Left + 4, (tab.Top + tab.Bottom) / 2));
    ASSERT_EQ(pc->CurItem(), 1);
    const auto hotTab = testsupport::SteadyScreen(read, [&](const auto& r) { return r != plain; });
    EXPECT_NE(hotTab, plain) << "the tab shows hot";
    SendMessageW(pc->Handle(), WM_MOUSEMOVE, 0,
                 MAKELPARAM(tab.Left + (d.BtnRect.Left + d.BtnRect.Right) / 2,
                            tab.Top + (d.BtnRect.Top + d.BtnRect.Bottom) / 2));
    const auto hotButton = testsupport::SteadyScreen(read, [&](const auto& r) { return r != hotTab; });
    EXPECT_NE(hotButton, hotTab) << "the button shows hot";
    EXPECT_EQ(events, (std::vector<std::string>{"enter 1"}));
    SendMessageW(pc->Handle(), c.msg, c.w, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"enter 1", "leave 1"}));
    EXPECT_EQ(pc->CurItem(), -1);
    EXPECT_TRUE(showsPlain()) << "the tab shows plain again";
    delete pc;
  }
}

// A leave handler that raises when the pointer leaves the control: the hot tab shows plain all the
// same, and the exception reaches the application once.
TEST_F(PageControls, ARaisingLeaveHandlerStillShowsTheHotTabPlain) {
  MakePages({L"One", L"Two"});
  const TRect tab = pc->SkinTabRect(sheets[1]->TabIndex(), false);
  auto read = [&] { return ScreenPart(pc, tab); };
  UpdateWindow(pc->Handle());
  const std::vector<std::uint32_t> plain = PrintedPart(pc, tab);
  SendMessageW(pc->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(tab.Left + 4, (tab.Top + tab.Bottom) / 2));
  ASSERT_EQ(pc->CurItem(), 1);
  ASSERT_NE(testsupport::SteadyScreen(read, [&](const auto& r) { return r != plain; }), plain)
      << "the tab shows hot";
  pc->OnTabMouseLeave = [](TComponent*, int) { throw std::runtime_error("leave raised"); };
  testsupport::ExceptionReports reports;
  SendMessageW(pc->Handle(), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(reports.texts.size(), 1u);
  EXPECT_EQ(pc->CurItem(), -1);
  EXPECT_TRUE(testsupport::SettledScreen(read, [&](const auto& r) { return r == plain; }) == plain)
      << "the tab still shows hot";
}

// A pointer that goes from one tab's body straight onto another tab's close button leaves the hot
// tab as it was; the hot tab changes once the pointer reaches the new tab's body, and leaving the
// control ends the tab that was entered.
TEST_F(PageControls, ACloseButtonReachedFromAnotherTabKeepsEnterAndLeavePaired) {
  MakePages({L"One", L"Two", L"Three"});
  pc->SetShowCloseBtns(true);
  Pump();
  std::vector<std::string> events;
  pc->OnTabMouseEnter = [&](TComponent*, int page) { events.push_back("enter " + std::to_string(page)); };
  pc->OnTabMouseLeave = [&](TComponent*, int page) { events.push_back("leave " + std::to_string(page)); };
  const TRect two = pc->SkinTabRect(sheets[1]->TabIndex(), false);
  const TRect three = pc->SkinTabRect(sheets[2]->TabIndex(), false);
  auto probe = NewBitmap32(1, 1);
  probe->Canvas()->SetFont(pc->Font());
  const TacTabData d = pc->InitTabContentData(probe->Canvas(), sheets[2], 1,
                                              TRect{0, 0, three.Right - three.Left, three.Bottom - three.Top});
  ASSERT_LT(d.BtnRect.Left, d.BtnRect.Right);
  const auto move = [&](int x, int y) { SendMessageW(pc->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); };
  move(two.Left + 4, (two.Top + two.Bottom) / 2);
  move(three.Left + (d.BtnRect.Left + d.BtnRect.Right) / 2, three.Top + (d.BtnRect.Top + d.BtnRect.Bottom) / 2);
  EXPECT_EQ(pc->CurItem(), 1) << "over the close button the hot tab stays";
  move(three.Left + 4, (three.Top + three.Bottom) / 2);
  EXPECT_EQ(pc->CurItem(), 2);
  SendMessageW(pc->Handle(), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"enter 1", "leave 1", "enter 2", "leave 2"}));
}

// Tab Two's close button, hovered straight from tab One's body, so that One stays the hot tab: each
// way off the button shows Two plain again, and One's enter is paired with a leave whenever the
// hot tab goes.
TEST_F(PageControls, ATabWhoseCloseButtonWasHoveredShowsPlainOnEveryWayOff) {
  struct Case {
    const char* how;
    std::vector<std::string> events;
  };
  const Case cases[] = {{"leaving the control", {"enter 0", "leave 0"}},
                        {"moving off the tabs", {"enter 0", "leave 0"}},
                        {"moving back onto the hot tab's body", {"enter 0"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    std::vector<std::string> events;
    TwoTabsWithCloseButtons(*this, events);
    const TRect one = pc->SkinTabRect(sheets[0]->TabIndex(), true);
    const TRect two = pc->SkinTabRect(sheets[1]->TabIndex(), false);
    auto read = [&] { return ScreenPart(pc, two); };
    UpdateWindow(pc->Handle());
    const std::vector<std::uint32_t> plain = PrintedPart(pc, two);
    ASSERT_TRUE(testsupport::SettledScreen(read, [&](const auto& r) { return r == plain; }) == plain)
        << "tab Two shows plain";
    const TacTabData d = TabContent(pc, sheets[1], 1, two);
    ASSERT_LT(d.BtnRect.Left, d.BtnRect.Right);
    const auto move = [&](int x, int y) { SendMessageW(pc->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); };
    move(one.Left + 4, (one.Top + one.Bottom) / 2);
    move(two.Left + (d.BtnRect.Left + d.BtnRect.Right) / 2, two.Top + (d.BtnRect.Top + d.BtnRect.Bottom) / 2);
    ASSERT_EQ(pc->CurItem(), 0);
    EXPECT_NE(testsupport::SteadyScreen(read, [&](const auto& r) { return r != plain; }), plain)
        << "tab Two shows its button hot";
    switch (&c - cases) {
      case 0: SendMessageW(pc->Handle(), WM_MOUSELEAVE, 0, 0); break;
      case 1: move(pc->Width() / 2, pc->Height() - 20); break;
      default: move(one.Left + 4, (one.Top + one.Bottom) / 2); break;
    }
    EXPECT_TRUE(testsupport::SettledScreen(read, [&](const auto& r) { return r == plain; }) == plain)
        << "tab Two shows plain again";
    EXPECT_EQ(events, c.events);
    delete pc;
  }
}

// A menu that drops nothing: the click on its tab is all there is.
class TSilentMenu : public TPopupMenu {
 public:
  using TPopupMenu::TPopupMenu;
  void Popup(int, int) override {}
};

// The menu tab's click makes it no longer hot: the enter it had gets its leave, and the next move
// over it enters it again.
TEST_F(PageControls, AMenuTabsClickEndsItsEnterWithALeave) {
  MakePages({L"Plain", L"Menu"});
  auto* menu = Create<TSilentMenu>(form.get());
  menu->Items()->Add(Create<TMenuItem>(menu));
  sheets[1]->SetTabType(ttMenu);
  sheets[1]->SetTabMenu(menu);
  Pump();
  std::vector<std::string> events;
  pc->OnTabMouseEnter = [&](TComponent*, int page) { events.push_back("enter " + std::to_string(page)); };
  pc->OnTabMouseLeave = [&](TComponent*, int page) { events.push_back("leave " + std::to_string(page)); };
  const TPoint p = TabCentre(1);
  SendMessageW(pc->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.X, p.Y));
  SendMessageW(pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
  SendMessageW(pc->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(p.X, p.Y));
  SendMessageW(pc->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.X + 1, p.Y));
  SendMessageW(pc->Handle(), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"enter 1", "leave 1", "enter 1", "leave 1"}));
}

// A menu tab whose menu fails, in its OnPopup or in the chosen item's handler: the failure reaches
// the application, and the tab shows at rest again, not pressed, also once the mouse has left.
TEST_F(PageControls, AMenuTabWhoseMenuRaisesShowsAtRestAgain) {
  for (const RaisingMenuCase& c : kRaisingMenuCases) {
    SCOPED_TRACE(c.where);
    sheets.clear();
    MakePages({L"Plain", L"Menu"});
    sheets[1]->SetTabType(ttMenu);
    sheets[1]->SetTabMenu(MakeRaisingMenu(form.get(), c));
    Pump();
    const TRect tab = pc->SkinTabRect(sheets[1]->TabIndex(), false);
    const auto rest = Print(pc);
    testsupport::ExceptionReports reports;
    const TPoint p = TabCentre(1);
    DropRaisingMenu(c, [&] { SendMessageW(pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y)); });
    SendMessageW(pc->Handle(), WM_MOUSELEAVE, 0, 0);
    Pump();
    EXPECT_EQ(reports.texts, std::vector<std::wstring>{kMenuFailure});
    const auto after = Print(pc);
    EXPECT_EQ(DifferentColumns(after.get(), tab.Left, tab.Top, rest.get(), tab.Left, tab.Top, tab.Right - tab.Left,
                               tab.Bottom - tab.Top),
              0)
        << "the tab shows at rest";
    delete pc;
  }
}

// A refresh shows the active page to the form's adapter, which skins what other code put on it.
TEST_F(PageControls, ARefreshShowsTheActivePageToTheAdapter) {
  MakePages({L"One", L"Two"});
  pc->SetActivePageIndex(1);
  std::vector<LPARAM> shown;
  TWindowHook watch(form->Handle(), [&](HWND, UINT msg, WPARAM w, LPARAM l, const TWindowHook::TNext& next) {
    if (msg == SM_ALPHACMD && CommandOf(w) == ACMD_ADDTOADAPTER) shown.push_back(l);
    return next(msg, w, l);
  });
  SendMessageW(pc->Handle(), SM_ALPHACMD, AlphaCmd(ACMD_REFRESH), reinterpret_cast<LPARAM>(manager.get()));
  EXPECT_NE(std::find(shown.begin(), shown.end(), reinterpret_cast<LPARAM>(sheets[1])), shown.end());
}

// Owner-drawn skinned tabs: the handler draws over the skinned tab in the tab's rectangle, told
// which tab is the active one.
TEST_F(PageControls, OwnerDrawnSkinnedTabsAreDrawnByTheHandler) {
  MakePages({L"One", L"Two"});
  std::vector<std::pair<int, bool>> calls;
  pc->SetOwnerDraw(true);
  pc->OnDrawTab = [&](TPageControl* control, int tab, const TRect& r, bool active) {
    calls.emplace_back(tab, active);
    control->Canvas()->Brush()->SetColor(0x0000FF);
    control->Canvas()->FillRect(TRect{r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3});
  };
  pc->BGChanged();
  auto printed = Print(pc);
  auto count = [&](int tab, bool active) { return std::count(calls.begin(), calls.end(), std::pair{tab, active}); };
  EXPECT_GE(count(0, true), 1);
  EXPECT_GE(count(1, false), 1);
  EXPECT_EQ(count(0, false) + count(1, true), 0);
  const TRect r = pc->SkinTabRect(1, false);
  int red = 0, area = 0;
  for (int y = r.Top + 3; y < std::min(r.Bottom - 3, pc->PageRect().Top); ++y)
    for (int x = r.Left + 3; x < r.Right - 3; ++x) {
      ++area;
      red += Rgb(printed.get(), x, y) == 0xFF0000u;
    }
  EXPECT_GT(area, 50);
  EXPECT_EQ(red, area);
}

// A tab section of one state draws a hot tab in its only state.
TEST_F(PageControls, ASectionOfOneStateDrawsHotTabsPlain) {
  MakePages({L"One", L"Two", L"Three"});
  TsGeneralData& g = manager->Records().gd[std::size_t(Section("TABTOP"))];
  const TRect t2 = pc->SkinTabRect(2, false);
  auto strip = [&](bool hot) {
    SendMessageW(pc->Handle(), WM_MOUSEMOVE, 0,
                 hot ? MAKELPARAM((t2.Left + t2.Right) / 2, (t2.Top + t2.Bottom) / 2) : MAKELPARAM(150, 150));
    pc->BGChanged();
    return Print(pc);
  };
  auto differ = [&](TBitmap* a, TBitmap* b) {
    return DifferentColumns(a, t2.Left, t2.Top, b, t2.Left, t2.Top, 4, pc->TabsRect().Bottom - t2.Top);
  };
  ASSERT_GE(g.States, 2);
  EXPECT_NE(differ(strip(true).get(), strip(false).get()), 0) << "a hot tab shows hot";
  const int states = g.States;
  g.States = 1;
  EXPECT_EQ(differ(strip(true).get(), strip(false).get()), 0);
  g.States = states;
}

// Left tabs write their captions turned to read upwards at the place their layout gives, in the
// section's font colour: the pixels of full ink of the same text written with the same turned font.
TEST_F(PageControls, LeftTabCaptionsAreTurned) {
  MakePages({L"Alpha", L"Beta"}, tpLeft);
  pc->SetActivePageIndex(1);
  pc->BGChanged();
  Pump();
  auto printed = Print(pc);
  const TRect r = pc->SkinTabRect(sheets[0]->TabIndex(), false);
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  auto probe = NewBitmap32(1, 1);
  probe->Canvas()->SetFont(pc->Font());
  const TacTabData d = pc->InitTabContentData(probe->Canvas(), sheets[0], 0, TRect{0, 0, w, h});
  const TColor ink = manager->Records().gd[std::size_t(Section("TABLEFT"))].FontColor.Color;
  const std::uint32_t inkPixel = AsPixel(std::uint32_t(ColorToRGB(ink)));
  LOGFONTW lf{};
  GetObjectW(pc->Font()->Handle(), sizeof lf, &lf);
  lf.lfEscapement = lf.lfOrientation = 900;
  if (std::wstring(lf.lfFaceName) == L"MS Sans Serif") wcscpy(lf.lfFaceName, L"Arial");
  const HFONT turned = CreateFontIndirectW(&lf);
  auto expected = NewBitmap32(w, h);
  HDC dc = expected->Canvas()->Handle();
  RECT all{0, 0, w, h};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const HGDIOBJ old = SelectObject(dc, turned);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToRGB(ink));
  ExtTextOutW(dc, d.TextPos.X, d.TextPos.Y, 0, nullptr, L"Alpha", 5, nullptr);
  SelectObject(dc, old);
  DeleteObject(turned);
  GdiFlush();
  int inked = 0, missing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (Rgb(expected.get(), x, y) != inkPixel) continue;
      ++inked;
      missing += Rgb(printed.get(), r.Left + x, r.Top + y) != inkPixel;
    }
  ASSERT_GT(inked, 15);
  EXPECT_EQ(missing, 0);
}

// The page area carries the section's corner images at its four corners, and an active sheet with
// a section of its own shows that section over its bounds.
TEST_F(PageControls, PageAreaCornerImagesAndTheActiveSheetsSection) {
  MakePages({L"One", L"Two"});
  const int glyph = manager->GetMaskIndex(manager->GetSkinIndex("GLOBALINFO"), "GLOBALINFO", "SICONCLOSE");
  ASSERT_GE(glyph, 0);
  TsGeneralData& g = manager->Records().gd[std::size_t(pc->SkinData()->SkinIndex)];
  pc->BGChanged();
  auto plain = Print(pc);
  g.ImgTL = g.ImgBR = glyph;
  pc->BGChanged();
  auto cornered = Print(pc);
  g.ImgTL = g.ImgBR = -1;
  const TsMaskData& md = manager->Records().ma[std::size_t(glyph)];
  const int w = WidthOfImage(md), h = HeightOfImage(md);
  const TRect r = pc->PageRect();
  auto expected = NewBitmap32(pc->Width(), pc->Height());
  BitBlt(expected->Canvas()->Handle(), 0, 0, pc->Width(), pc->Height(), plain->Canvas()->Handle(), 0, 0, SRCCOPY);
  DrawSkinGlyph(expected.get(), {r.Left, r.Top}, 0, 1, md, MakeCacheInfo(expected.get()));
  DrawSkinGlyph(expected.get(), {r.Right - w, r.Bottom - h}, 0, 1, md, MakeCacheInfo(expected.get()));
  EXPECT_EQ(DifferentColumns(cornered.get(), r.Left, r.Top, expected.get(), r.Left, r.Top, w, h), 0) << "top left";
  const int right = r.Right - w, bottom = r.Bottom - h;
  EXPECT_EQ(DifferentColumns(cornered.get(), right, bottom, expected.get(), right, bottom, w, h), 0) << "bottom right";
  EXPECT_NE(DifferentColumns(cornered.get(), r.Left, r.Top, plain.get(), r.Left, r.Top, w, h), 0) << "the image shows";

  sheets[0]->SkinData()->SetSkinSection("STATUSBAR");
  pc->BGChanged();
  auto sectioned = Print(pc);
  const TRect b = sheets[0]->BoundsRect();
  auto own = Direct("STATUSBAR", 0, b.Right - b.Left, b.Bottom - b.Top, {b.Left, b.Top});
  const int cx = (b.Left + b.Right) / 2, cy = (b.Top + b.Bottom) / 2;
  EXPECT_EQ(Rgb(sectioned.get(), cx, cy), Rgb(own.get(), cx - b.Left, cy - b.Top));
  EXPECT_NE(Rgb(sectioned.get(), cx, cy), Rgb(plain.get(), cx, cy)) << "the section differs from the page area";
}

TEST_F(PageControls, TwoHundredPaintsOfLeftTabsLeaveNoGdiObjectBehind) {
  {
    // The counter sees fonts come and go.
    const int before = skin::test::LiveGdiObjects(OBJ_FONT);
    HFONT made = CreateFontW(-12, 0, 900, 900, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    ASSERT_EQ(skin::test::LiveGdiObjects(OBJ_FONT), before + 1);
    DeleteObject(made);
    ASSERT_EQ(skin::test::LiveGdiObjects(OBJ_FONT), before);
  }
  MakePages({L"Alpha", L"Beta", L"Gamma"}, tpLeft);
  auto target = NewBitmap32(pc->Width(), pc->Height());
  auto paint = [&] {
    pc->BGChanged();
    SendMessageW(pc->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(target->Canvas()->Handle()), PRF_CLIENT);
  };
  paint();
  const int fonts = skin::test::LiveGdiObjects(OBJ_FONT);
  const int all = skin::test::LiveGdiObjects();
  for (int i = 0; i < 200; ++i) paint();
  EXPECT_EQ(skin::test::LiveGdiObjects(OBJ_FONT), fonts);
  EXPECT_EQ(skin::test::LiveGdiObjects(), all);
}

}  // namespace
}  // namespace skin

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

// A page control on a shown form, with no skin.
struct PlainPages {
  Owned<TForm> form{Create<TForm>(Application)};
  TsPageControl* pc = nullptr;
  PlainPages() {
    form->SetBounds(30, 30, 400, 300);
    form->Show();
    pc = Create<TsPageControl>(form.get());
    pc->SetParent(form.get());
    pc->SetBounds(10, 10, 300, 200);
  }
  TsTabSheet* AddSheet(const wchar_t* caption) {
    auto* sheet = Create<TsTabSheet>(form.get());
    sheet->SetPageControl(pc);
    sheet->SetCaption(caption);
    return sheet;
  }
};

// Without a skin and without visual styles the control paints classic edges.
TEST(PlainPageControl, PaintsClassicEdgesAndSpecialTabs) {
  ASSERT_EQ(DefaultManager(), nullptr);
  PlainPages p;
  TsPageControl* pc = p.pc;
  std::vector<TsTabSheet*> sheets;
  for (const wchar_t* caption : {L"One", L"Menu", L"Two"}) sheets.push_back(p.AddSheet(caption));
  sheets[1]->SetTabType(ttMenu);
  SetWindowTheme(pc->Handle(), L" ", L" ");
  Pump();
  auto printed = NewBitmap32(pc->Width(), pc->Height());
  SendMessageW(pc->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(printed->Canvas()->Handle()), PRF_CLIENT);
  const TRect page = pc->PageRect();
  // EDGE_RAISED: the outer bottom-right line in the darkest shadow, the inside the control's colour.
  EXPECT_EQ(Rgb(printed.get(), page.Right - 1, page.Bottom - 1), AsPixel(GetSysColor(COLOR_3DDKSHADOW)));
  EXPECT_EQ(Rgb(printed.get(), (page.Left + page.Right) / 2, (page.Top + page.Bottom) / 2),
            AsPixel(std::uint32_t(ColorToRGB(pc->Color()))));
  // A hovered menu tab is filled with the menu highlight inside a one-pixel margin.
  const TRect menu = ShrinkSpecialTab(pc->TabRect(1), tpTop);
  SendMessageW(pc->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM((menu.Left + menu.Right) / 2, (menu.Top + menu.Bottom) / 2));
  auto hovered = NewBitmap32(pc->Width(), pc->Height());
  HDC dc = hovered->Canvas()->Handle();
  pc->DrawStdTab(1, 1, dc);
  EXPECT_EQ(Rgb(hovered.get(), menu.Left + 2, menu.Top + 2), AsPixel(GetSysColor(COLOR_MENUHILIGHT)));
}

// Without a skin a caption too long for its tab ends in an ellipsis, a menu tab's too, whose arrow
// follows the caption.
TEST(PlainPageControl, ACaptionTooLongForItsMenuTabEndsInAnEllipsis) {
  ASSERT_EQ(DefaultManager(), nullptr);
  PlainPages p;
  TsPageControl* pc = p.pc;
  pc->SetTabWidth(60);
  p.AddSheet(L"One");
  auto* menu = p.AddSheet(L"");
  menu->SetTabType(ttMenu);
  SetWindowTheme(pc->Handle(), L" ", L" ");
  Pump();
  const TRect tab = ShrinkSpecialTab(pc->TabRect(menu->TabIndex()), tpTop);
  const int w = tab.Right - tab.Left, h = tab.Bottom - tab.Top;
  const auto draw = [&](const std::wstring& caption) {
    menu->SetCaption(caption);
    auto bmp = NewBitmap32(pc->Width(), pc->Height());
    pc->DrawStdTab(menu->PageIndex(), 0, bmp->Canvas()->Handle());
    GdiFlush();
    return bmp;
  };
  const std::wstring caption = L"WWWWWWWWWWWW";
  auto with = draw(caption), without = draw(L"");
  auto probe = NewBitmap32(w, h);
  probe->Canvas()->SetFont(pc->Font());
  menu->SetCaption(caption);
  const TacTabData d = pc->InitTabContentData(probe->Canvas(), menu, 0, TRect{0, 0, w, h});
  ASSERT_LT(d.ArrowRect.Left, d.ArrowRect.Right) << "the menu tab has its arrow beside the caption";
  // The tab without a caption, with the caption written over it as DrawTextW ends it in the tab's
  // text place; the arrow, drawn after the caption, is left out of the comparison.
  {
    const HDC dc = without->Canvas()->Handle();
    const HGDIOBJ old = SelectObject(dc, pc->Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(pc->Font()->Color()));
    RECT r{tab.Left + d.TextRect.Left, tab.Top + d.TextRect.Top, tab.Left + d.TextRect.Right,
           tab.Top + d.TextRect.Bottom};
    DrawTextW(dc, caption.c_str(), int(caption.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    SelectObject(dc, old);
    GdiFlush();
  }
  const TRect arrow{tab.Left + d.ArrowRect.Left, tab.Top + d.ArrowRect.Top, tab.Left + d.ArrowRect.Right,
                    tab.Top + d.ArrowRect.Bottom};
  int differing = 0, inked = 0;
  for (int y = tab.Top; y < tab.Bottom; ++y)
    for (int x = tab.Left; x < tab.Right; ++x) {
      if (x >= arrow.Left && x < arrow.Right && y >= arrow.Top && y < arrow.Bottom) continue;
      differing += Rgb(with.get(), x, y) != Rgb(without.get(), x, y);
      inked += Rgb(with.get(), x, y) == AsPixel(std::uint32_t(ColorToRGB(pc->Font()->Color())));
    }
  EXPECT_GT(inked, 20) << "the caption shows";
  EXPECT_EQ(differing, 0);
}

// Without a skin but with visual styles the control still draws its extras: the pane and tab items
// of the style, close buttons as the style's small close button (where a click closes the page),
// and a bold active caption.
TEST(PlainPageControl, WithVisualStylesDrawsTheStylesTabsAndItsCloseButtons) {
  ASSERT_EQ(DefaultManager(), nullptr);
  ASSERT_TRUE(IsAppThemed()) << "visual styles are on where the tests run";
  PlainPages p;
  TsPageControl* pc = p.pc;
  pc->SetShowCloseBtns(true);
  std::vector<TsTabSheet*> sheets;
  for (const wchar_t* caption : {L"One", L"Two", L"Three"}) sheets.push_back(p.AddSheet(caption));
  Pump();
  auto printed = NewBitmap32(pc->Width(), pc->Height());
  SendMessageW(pc->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(printed->Canvas()->Handle()), PRF_CLIENT);
  // Tab 1 is neither active nor hot: the style's normal tab item, its close button over it.
  const TRect tab = pc->TabRect(sheets[1]->TabIndex());
  const int w = tab.Right - tab.Left, h = tab.Bottom - tab.Top;
  auto probe = NewBitmap32(w, h);
  probe->Canvas()->SetFont(pc->Font());
  const TacTabData d = pc->InitTabContentData(probe->Canvas(), sheets[1], 0, TRect{0, 0, w, h});
  ASSERT_LT(d.BtnRect.Left, d.BtnRect.Right);
  auto expected = NewBitmap32(w, h);
  {
    HTHEME tabs = OpenThemeData(pc->Handle(), L"TAB");
    HTHEME window = OpenThemeData(pc->Handle(), L"WINDOW");
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(window, nullptr);
    RECT all{0, 0, w, h};
    RECT button{d.BtnRect.Left, d.BtnRect.Top, d.BtnRect.Right, d.BtnRect.Bottom};
    DrawThemeBackground(tabs, expected->Canvas()->Handle(), TABP_TABITEM, TIS_NORMAL, &all, nullptr);
    DrawThemeBackground(window, expected->Canvas()->Handle(), WP_SMALLCLOSEBUTTON, CBS_NORMAL, &button, nullptr);
    CloseThemeData(tabs);
    CloseThemeData(window);
    GdiFlush();
  }
  int differ = 0, marked = 0;
  for (int y = d.BtnRect.Top; y < d.BtnRect.Bottom; ++y)
    for (int x = d.BtnRect.Left; x < d.BtnRect.Right; ++x) {
      differ += Rgb(printed.get(), tab.Left + x, tab.Top + y) != Rgb(expected.get(), x, y);
      marked += Rgb(expected.get(), x, y) != Rgb(expected.get(), d.BtnRect.Left, d.BtnRect.Top);
    }
  ASSERT_GT(marked, 10) << "the close button has a look of its own";
  EXPECT_EQ(differ, 0);
  // Around the caption and the button (clear of the active tab, which reaches 2 pixels over) the
  // style's tab item.
  auto inside = [](const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; };
  int face = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 2; x < w; ++x)
      if (!inside(d.TextRect, x, y) && !inside(d.BtnRect, x, y))
        face += Rgb(printed.get(), tab.Left + x, tab.Top + y) != Rgb(expected.get(), x, y);
  EXPECT_EQ(face, 0);
  // The close button shown is the one a click closes.
  const LPARAM at =
      MAKELPARAM(tab.Left + (d.BtnRect.Left + d.BtnRect.Right) / 2, tab.Top + (d.BtnRect.Top + d.BtnRect.Bottom) / 2);
  SendMessageW(pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(pc->Handle(), WM_LBUTTONUP, 0, at);
  EXPECT_EQ(pc->PageCount(), 2);
}

TEST_F(PageControls, OverflowingTabsPrintSkinnedArrowsUnlessTheyAreSwitchedOff) {
  Ac_InstallSpinLink();
  ASSERT_TRUE(testsupport::MoveCursorAndSettle(1000, 740));
  pc = Make<TsPageControl>(10, 10, 160, 150);
  for (const wchar_t* caption : {L"Alpha", L"Beta", L"Gamma", L"Delta", L"Epsilon", L"Zeta", L"Eta", L"Theta"}) {
    auto* s = Create<TsTabSheet>(form.get());
    s->SetPageControl(pc);
    s->SetCaption(caption);
  }
  Pump();
  ASSERT_GE(Section("UPDOWNBTN"), 0);
  EXPECT_EQ(pc->SpinSection(), "UPDOWNBTN");
  const HWND arrows = pc->UpDownWnd();
  ASSERT_NE(arrows, nullptr) << "eight tabs do not fit 160 pixels on one line";
  ASSERT_NE(pc->SpinWnd(), nullptr);
  EXPECT_EQ(pc->SpinWnd()->Wnd(), arrows);
  RECT r{};
  GetWindowRect(arrows, &r);
  MapWindowPoints(HWND_DESKTOP, pc->Handle(), reinterpret_cast<POINT*>(&r), 2);
  const int w = r.right - r.left, h = r.bottom - r.top;
  // The page control answers its children's background with its section's plain colour
  // (PAGECONTROL: COLOR=16777215); the buttons' half-transparent corners blend with it.
  auto under = NewBitmap32(w, h);
  under->Canvas()->Brush()->SetColor(0xFFFFFF);
  under->Canvas()->FillRect(TRect{0, 0, w, h});
  auto expected = SkinnedArrows(manager.get(), under.get());
  auto printed = Print(pc);
  EXPECT_EQ(DifferentColumns(printed.get(), r.left, r.top, expected.get(), 0, 0, w, h), 0);
  EXPECT_NE(DifferentColumns(under.get(), 0, 0, expected.get(), 0, 0, w, h), 0) << "the buttons show";
  pc->SetShowUpDown(false);
  EXPECT_FALSE(IsWindow(arrows));
  EXPECT_EQ(pc->UpDownWnd(), nullptr);
  EXPECT_EQ(pc->SpinWnd(), nullptr);
  pc->SetShowUpDown(true);
  Pump();
  EXPECT_NE(pc->UpDownWnd(), nullptr) << "a new window brings the arrows back";
  ASSERT_NE(pc->SpinWnd(), nullptr);
  EXPECT_EQ(pc->SpinWnd()->Wnd(), pc->UpDownWnd());
  // Without the skin the arrows are the common control's again.
  manager->SetActive(false);
  EXPECT_EQ(pc->SpinWnd(), nullptr);
  manager->SetActive(true);
}

// A button tab's press draws the pressed tab while the control answers that it is busy, so that its
// children wait; afterwards it is not busy, and the release draws the tab while it is not.
TEST_F(PageControls, AButtonTabIsDrawnPressedWhileTheControlIsBusy) {
  MakePages({L"Plain", L"Button"});
  sheets[1]->SetTabType(ttButton);
  pc->SetOwnerDraw(true);
  std::vector<std::pair<int, LRESULT>> drawn;  // tab, busy answer while it was drawn
  pc->OnDrawTab = [&](TPageControl*, int tab, const TRect&, bool) {
    drawn.emplace_back(tab, pc->Perform(SM_ALPHACMD, AlphaCmd(ACMD_ISBUSY), 0));
  };
  Pump();
  ASSERT_EQ(pc->Perform(SM_ALPHACMD, AlphaCmd(ACMD_ISBUSY), 0), 0);
  const TPoint p = TabCentre(1);
  const int tab = sheets[1]->TabIndex();
  drawn.clear();
  SendMessageW(pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::pair<int, LRESULT>{tab, 1}), drawn.end());
  EXPECT_EQ(pc->Perform(SM_ALPHACMD, AlphaCmd(ACMD_ISBUSY), 0), 0);
  drawn.clear();
  SendMessageW(pc->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(p.X, p.Y));
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::pair<int, LRESULT>{tab, 0}), drawn.end());
  Pump();
}

// The frame and client paints a page control handles, in their order.
class TPaintOrderPageControl : public TsPageControl {
 public:
  using TsPageControl::TsPageControl;
  // 'N' a frame paint begins, 'P' a client paint ends (its own frame paint, if any, inside it),
  // 'M' the tab menu pops up.
  std::string order;
  void WndProc(TMessage& M) override {
    if (M.Msg == WM_NCPAINT) order += 'N';
    TsPageControl::WndProc(M);
    if (M.Msg == WM_PAINT) order += 'P';
  }
};

class TNotingTabMenu : public TPopupMenu {
 public:
  using TPopupMenu::TPopupMenu;
  TPaintOrderPageControl* owner = nullptr;
  void Popup(int, int) override { owner->order += 'M'; }
};

// Once a menu tab's menu has closed (and at the release), the control is painted again and its
// frame last, over what the client paint left.
TEST_F(PageControls, AMenuTabPaintsTheControlAndThenItsFrameOnceTheMenuHasClosed) {
  MakePages<TPaintOrderPageControl>({L"Plain", L"Menu"});
  auto* control = static_cast<TPaintOrderPageControl*>(pc);
  auto* menu = Create<TNotingTabMenu>(form.get());
  menu->Items()->Add(Create<TMenuItem>(menu));
  menu->owner = control;
  sheets[1]->SetTabType(ttMenu);
  sheets[1]->SetTabMenu(menu);
  Pump();
  const TPoint p = TabCentre(1);
  for (const UINT msg : {UINT(WM_LBUTTONDOWN), UINT(WM_LBUTTONUP)}) {
    SCOPED_TRACE(msg == WM_LBUTTONDOWN ? "press" : "release");
    control->order.clear();
    SendMessageW(pc->Handle(), msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(p.X, p.Y));
    const std::string& order = control->order;
    const std::size_t after = msg == WM_LBUTTONDOWN ? order.find('M') : 0;
    ASSERT_NE(after, std::string::npos) << "the menu did not drop";
    const std::size_t paint = order.rfind('P');
    ASSERT_TRUE(paint != std::string::npos && paint > after) << order;
    EXPECT_NE(order.find('N', paint), std::string::npos) << order;
    Pump();
  }
}

// A 16-pixel close button centred across a side, then 2 pixels before that; the half of an odd or
// negative difference is cut towards zero.
TEST_F(PageControls, CloseButtonOffsetIsTwoBeforeTheCentredPlace) {
  MakePages({L"One"});
  const struct { int size, offset; } cases[] = {{16, -2}, {20, 0}, {21, 0}, {40, 10}, {5, -7}, {0, -10}};
  for (const auto& c : cases)
    for (const bool active : {false, true}) EXPECT_EQ(pc->BtnOffset(c.size, active), c.offset) << c.size;
}

}  // namespace
}  // namespace skin
