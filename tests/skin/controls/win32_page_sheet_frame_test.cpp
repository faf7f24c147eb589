// The skinned page control's frame and keys: a tab's accelerator, the pressed look of a double
// click, the page area around the active page repainted with the window frame and painted with the
// background when the control keeps no cache of its own, a sheet's border ring taken from the page
// control's cache, a freed tab menu forgotten, a hidden page's controls giving back their caches.
#include <windows.h>

#include <uxtheme.h>
#include <vssym32.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/Menus.h"
#include "classlib/WindowHook.h"
#include "skin/controls/sPageControl.h"
#include "skin/controls/sPanel.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/core/sStyleSimply.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/skin/controls/PageControlsFixture.h"
#include "tests/skin/controls/Poisoned.h"
#include "tests/support/MoveCursor.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

constexpr std::uint32_t kMagenta = 0xFF00FF;

// What the window shows on the screen now, its frame included (nothing is repainted first).
std::unique_ptr<TBitmap> OnScreen(TWinControl* c) {
  auto bmp = NewBitmap32(c->Width(), c->Height());
  HDC dc = GetWindowDC(c->Handle());
  BitBlt(bmp->Canvas()->Handle(), 0, 0, c->Width(), c->Height(), dc, 0, 0, SRCCOPY);
  ReleaseDC(c->Handle(), dc);
  return bmp;
}

// Paints the whole window magenta straight on the screen, as if something had drawn over it.
void Smear(TWinControl* c) {
  HDC dc = GetWindowDC(c->Handle());
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 255));
  RECT all{0, 0, c->Width(), c->Height()};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  ReleaseDC(c->Handle(), dc);
}

bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// The form hands a character that no focused control wants to its controls: a tab whose caption
// has it as accelerator picks its page; a button tab's accelerator is refused; every character
// leaves the skinned control repainted and its active page told that its parent is ready.
TEST_F(PageControls, AnAcceleratorPicksItsPageAndTheControlRepaints) {
  MakePages({L"&One", L"&Two", L"&Button"});
  sheets[2]->SetTabType(ttButton);
  int changes = 0;
  pc->OnChange = [&](TObject*) { ++changes; };
  EXPECT_EQ(form->Perform(CM_DIALOGCHAR, L't', 0), 1);
  EXPECT_EQ(pc->ActivePageIndex(), 1);
  EXPECT_EQ(changes, 1);
  Pump();
  // The new page's tab shows active, two pixels larger than the common control places it.
  auto printed = Print(pc);
  const TRect tab = pc->TabRect(1);
  const int h = tab.Bottom - tab.Top + 4;
  auto active = Direct("TABTOP", 2, tab.Right - tab.Left + 4, h, {pc->Left() + tab.Left - 2, pc->Top() + tab.Top - 2});
  EXPECT_EQ(DifferentColumns(printed.get(), tab.Left - 2, tab.Top - 2, active.get(), 0, 0, 4, h), 0);

  EXPECT_EQ(pc->Perform(CM_DIALOGCHAR, L'B', 0), 1) << "swallowed";
  EXPECT_EQ(pc->ActivePageIndex(), 1);
  EXPECT_EQ(pc->Perform(CM_DIALOGCHAR, L'o', 0), 1);
  EXPECT_EQ(pc->ActivePageIndex(), 0);
  EXPECT_EQ(changes, 2);

  int told = 0;
  TWindowHook watch(sheets[0]->Handle(), [&](HWND, UINT msg, WPARAM w, LPARAM l, const TWindowHook::TNext& next) {
    if (msg == SM_ALPHACMD && CommandOf(w) == ACMD_PARENTUPDATED) ++told;
    return next(msg, w, l);
  });
  UpdateWindow(pc->Handle());
  pc->SkinData()->BGChanged = false;
  EXPECT_EQ(pc->Perform(CM_DIALOGCHAR, L'x', 0), 0) << "no tab has it";
  EXPECT_EQ(pc->ActivePageIndex(), 0);
  EXPECT_TRUE(pc->SkinData()->BGChanged);
  RECT pending{};
  EXPECT_TRUE(GetUpdateRect(pc->Handle(), &pending, FALSE));
  EXPECT_GE(told, 1);
}

// A double click on a hot button tab, or on any tab of a button-styled strip, shows the tab
// pressed, as the first press did; it never selects a button tab's page.
TEST_F(PageControls, ADoubleClickShowsAHotButtonTabPressed) {
  ASSERT_TRUE(testsupport::MoveCursorAndSettle(1000, 740));
  MakePages({L"Plain", L"Button", L"Last"});
  sheets[1]->SetTabType(ttButton);
  // A section whose pressed and hot looks differ.
  sheets[1]->SetTabSkin("TABTOP");
  UpdateWindow(pc->Handle());
  const TPoint p = TabCentre(1);
  const LPARAM at = MAKELPARAM(p.X, p.Y);
  SendMessageW(pc->Handle(), WM_MOUSEMOVE, 0, at);
  ASSERT_EQ(pc->CurItem(), 1);
  // A special tab is drawn 3 pixels in along the strip and 1 across it.
  const TRect r = pc->TabRect(sheets[1]->TabIndex());
  const TRect drawn{r.Left + 3, r.Top + 1, r.Right - 3, r.Bottom - 1};
  const int w = drawn.Right - drawn.Left, h = drawn.Bottom - drawn.Top;
  const TPoint place{pc->Left() + drawn.Left, pc->Top() + drawn.Top};
  auto hot = Direct("TABTOP", 1, w, h, place);
  auto pressed = Direct("TABTOP", 2, w, h, place);
  ASSERT_NE(DifferentColumns(hot.get(), 0, 0, pressed.get(), 0, 0, 4, h), 0) << "the test could not tell them apart";
  auto before = OnScreen(pc);
  EXPECT_EQ(DifferentColumns(before.get(), drawn.Left, drawn.Top, hot.get(), 0, 0, 4, h), 0);
  SendMessageW(pc->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  auto after = OnScreen(pc);
  EXPECT_EQ(DifferentColumns(after.get(), drawn.Left, drawn.Top, pressed.get(), 0, 0, 4, h), 0);
  SendMessageW(pc->Handle(), WM_LBUTTONUP, 0, at);
  EXPECT_EQ(pc->ActivePageIndex(), 0);
}

// The skin's page area has a plain colour, so the control keeps no cache of its own: it paints
// with its background, into whatever DC the erase brings. Once it keeps one (here while it has
// the focus) a repaint of the window frame restores the page area around the active page from
// the cache and leaves the strip and the page to themselves.
TEST_F(PageControls, ThePageAreaComesWithTheBackgroundAndTheFrame) {
  MakePages({L"One", L"Two"});
  SendAMessage(pc, ACMD_SKINSTATE, 1);
  ASSERT_NE(pc->SkinData()->CtrlSkinState & kNoOwnCache, 0) << "PAGECONTROL: a plain colour needs no cache";
  auto printed = Print(pc);
  auto erased = NewBitmap32(pc->Width(), pc->Height());
  EXPECT_EQ(SendMessageW(pc->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(erased->Canvas()->Handle()), 0), 1);
  EXPECT_EQ(DifferentPixels(erased.get(), printed.get()), 0);

  UpdateWindow(pc->Handle());
  Smear(pc);
  SendMessageW(pc->Handle(), WM_NCPAINT, 1, 0);
  auto untouched = OnScreen(pc);
  EXPECT_EQ(Rgb(untouched.get(), 1, pc->Height() - 2), kMagenta) << "without a cache of its own it waits for the paint";

  pc->SetFocus();
  Pump();
  ASSERT_TRUE(IsCached(pc->SkinData()));
  printed = Print(pc);
  UpdateWindow(pc->Handle());
  Smear(pc);
  SendMessageW(pc->Handle(), WM_NCPAINT, 1, 0);
  auto screen = OnScreen(pc);
  const TRect strip = pc->TabsRect();
  const TRect page = sheets[0]->BoundsRect();
  const TRect tab = pc->SkinTabRect(sheets[0]->TabIndex(), true);
  int ring = 0, wrong = 0, kept = 0;
  for (int y = 0; y < pc->Height(); ++y)
    for (int x = 0; x < pc->Width(); ++x) {
      const std::uint32_t got = Rgb(screen.get(), x, y);
      if (Inside(strip, x, y) || Inside(page, x, y) || Inside(tab, x, y)) {
        kept += got == kMagenta;
        continue;
      }
      ++ring;
      wrong += got != Rgb(printed.get(), x, y);
    }
  EXPECT_GT(ring, 2 * (page.Right - page.Left)) << "a ring around the page";
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(kept, pc->Width() * pc->Height() - ring);
}

// A sheet's border ring is the page control's cache at the sheet's place; its client area and its
// children's background start inside the ring. Without a border nothing is drawn; without the
// skin the ring takes the sheet's colour.
TEST_F(PageControls, ASheetsBorderRingComesFromThePageControlsCache) {
  MakePages({L"One", L"Two"});
  TsTabSheet* sheet = sheets[0];
  auto* marker = Make<TsPanel>(0, 0, 10, 10);
  marker->SetParent(sheet);
  Pump();
  auto printed = Print(pc);
  const int plainWidth = sheet->ClientWidth();
  auto print = NewBitmap32(sheet->Width(), sheet->Height());
  auto fill = [&] {
    print->Canvas()->Brush()->SetColor(TColor(RGB(255, 0, 255)));
    print->Canvas()->FillRect(TRect{0, 0, print->Width(), print->Height()});
  };
  // The page control prints: the sheet's frame goes into its print DC.
  auto printFrame = [&] {
    fill();
    SendAMessage(pc, ACMD_SETPRINTDC, reinterpret_cast<LPARAM>(print->Canvas()->Handle()));
    SendMessageW(sheet->Handle(), WM_NCPAINT, 1, 0);
    SendAMessage(pc, ACMD_SETPRINTDC, 0);
  };
  printFrame();
  int drawn = 0;
  for (int y = 0; y < print->Height(); ++y)
    for (int x = 0; x < print->Width(); ++x) drawn += Rgb(print.get(), x, y) != kMagenta;
  EXPECT_EQ(drawn, 0) << "no border, no ring";

  constexpr int kBorder = 6;
  sheet->SetBorderWidth(kBorder);
  Pump();
  EXPECT_EQ(sheet->ClientWidth(), plainWidth - 2 * kBorder);
  RECT child{};
  GetWindowRect(marker->Handle(), &child);
  POINT corner{child.left, child.top};
  ScreenToClient(pc->Handle(), &corner);
  EXPECT_EQ(corner.x, sheet->Left() + kBorder);
  printed = Print(pc);
  printFrame();
  int ring = 0, wrong = 0, inner = 0;
  for (int y = 0; y < sheet->Height(); ++y)
    for (int x = 0; x < sheet->Width(); ++x) {
      const bool inRing = x < kBorder || y < kBorder || x >= sheet->Width() - kBorder || y >= sheet->Height() - kBorder;
      if (!inRing) {
        inner += Rgb(print.get(), x, y) != kMagenta;
        continue;
      }
      ++ring;
      wrong += Rgb(print.get(), x, y) != Rgb(printed.get(), sheet->Left() + x, sheet->Top() + y);
    }
  EXPECT_GT(ring, 0);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(inner, 0);
  // The client area: the cache from inside the ring.
  auto own = Print(sheet);
  EXPECT_EQ(DifferentColumns(own.get(), 0, 0, printed.get(), sheet->Left() + kBorder, sheet->Top() + kBorder,
                             sheet->ClientWidth(), sheet->ClientHeight()),
            0);
  sheet->SkinData()->SetSkinSection("PANEL");
  TacBGInfo info;
  SendMessageW(sheet->Handle(), SM_ALPHACMD, AlphaCmd(ACMD_GETBGINFO), reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.BgType, TacBGType::btCache);
  EXPECT_EQ(info.Offset, (TPoint{sheet->Left() + kBorder, sheet->Top() + kBorder}));

  // Without the skin the sheet paints the ring in its colour.
  manager->SetActive(false);
  sheet->SetColor(TColor(RGB(0, 128, 0)));
  RedrawWindow(sheet->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  auto plain = OnScreen(sheet);
  EXPECT_EQ(Rgb(plain.get(), 1, 1), 0x008000u);
  EXPECT_EQ(Rgb(plain.get(), sheet->Width() - 2, sheet->Height() / 2), 0x008000u);
  manager->SetActive(true);
}

// A menu freed while a tab still names it is forgotten: the tab's press then drops nothing.
// A sheet's look depends on where it stands when the page control's section is graded or
// textured: the sheet says so to its children.
TEST_F(PageControls, ASheetDependsOnItsPlaceOnAGradedOrTexturedPageControl) {
  MakePages({L"One"});
  TsGeneralData& g = manager->Records().gd[std::size_t(pc->SkinData()->SkinIndex)];
  ASSERT_EQ(g.Transparency, 0) << "the page control is opaque: only its own look counts";
  struct Case {
    int gradient, image;
    LRESULT depends;
  };
  for (const Case c : {Case{0, 0, 0}, Case{50, 0, 1}, Case{0, 30, 1}}) {
    g.GradientPercent = c.gradient;
    g.ImagePercent = c.image;
    EXPECT_EQ(SendMessageW(sheets[0]->Handle(), SM_ALPHACMD, AlphaCmd(ACMD_DEPENDSONPARENT), 0), c.depends)
        << c.gradient << " " << c.image;
  }
}

// A sheet's window class repaints nothing whole on a resize: its background comes from the page
// control's cache.
TEST_F(PageControls, ASheetsWindowClassDoesNotRedrawOnResize) {
  MakePages({L"One"});
  const ULONG_PTR style = GetClassLongPtrW(sheets[0]->Handle(), GCL_STYLE);
  EXPECT_EQ(style & (CS_HREDRAW | CS_VREDRAW), 0u);
}

// With visual styles a page's close button is the window frame's small close button over the
// button's colour: normal, hot under the mouse, pushed while held.
TEST_F(PageControls, ATabButtonShowsTheStylesSmallCloseButton) {
  ASSERT_TRUE(IsAppThemed()) << "visual styles are on where the tests run";
  MakePages({L"One"});
  auto* button = Create<TsTabBtn>(form.get());
  button->SetParent(form.get());
  button->SetBounds(370, 250, 18, 18);
  button->SetColor(0x00C0FF);
  Pump();
  auto look = [&](int state) {
    auto bmp = NewBitmap32(18, 18);
    bmp->Canvas()->Brush()->SetColor(0x00C0FF);
    bmp->Canvas()->FillRect(TRect{0, 0, 18, 18});
    HTHEME theme = OpenThemeData(form->Handle(), L"WINDOW");
    RECT r{0, 0, 18, 18};
    DrawThemeBackground(theme, bmp->Canvas()->Handle(), WP_SMALLCLOSEBUTTON, state, &r, nullptr);
    CloseThemeData(theme);
    GdiFlush();
    return bmp;
  };
  auto shown = [&] {
    auto bmp = NewBitmap32(form->ClientWidth(), form->ClientHeight());
    const auto dc = reinterpret_cast<WPARAM>(bmp->Canvas()->Handle());
    form->Perform(WM_ERASEBKGND, dc, 0);
    form->Perform(WM_PAINT, dc, 0);
    return bmp;
  };
  auto same = [&](TBitmap* all, TBitmap* expected) {
    int differ = 0;
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 18; ++x) differ += Rgb(all, 370 + x, 250 + y) != Rgb(expected, x, y);
    return differ;
  };
  EXPECT_EQ(same(shown().get(), look(CBS_NORMAL).get()), 0) << "normal";
  button->Perform(CM_MOUSEENTER);
  EXPECT_EQ(same(shown().get(), look(CBS_HOT).get()), 0) << "hot";
  EXPECT_NE(DifferentPixels(look(CBS_HOT).get(), look(CBS_NORMAL).get()), 0) << "the states differ";
}

TEST_F(PageControls, AFreedTabMenuIsForgotten) {
  MakePages({L"Plain", L"Menu"});
  auto* menu = Create<TPopupMenu>(form.get());
  sheets[1]->SetTabType(ttMenu);
  sheets[1]->SetTabMenu(menu);
  ASSERT_EQ(sheets[1]->TabMenu(), menu);
  Free(menu);
  EXPECT_EQ(sheets[1]->TabMenu(), nullptr);
  const TPoint p = TabCentre(1);
  SendMessageW(pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
  SendMessageW(pc->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(p.X, p.Y));
  EXPECT_EQ(pc->ActivePageIndex(), 0);
  EXPECT_EQ(TempControl, nullptr);
}

// While a tab's menu is open, a paint of the control leaves that tab as the press drew it.
class TPaintingTabMenu : public TPopupMenu {
 public:
  using TPopupMenu::TPopupMenu;
  TsPageControl* pc = nullptr;
  std::unique_ptr<TBitmap> printed;
  void Popup(int, int) override {
    printed = NewBitmap32(pc->Width(), pc->Height());
    printed->Canvas()->Brush()->SetColor(TColor(RGB(255, 0, 255)));
    printed->Canvas()->FillRect(TRect{0, 0, pc->Width(), pc->Height()});
    SendMessageW(pc->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(printed->Canvas()->Handle()), PRF_CLIENT);
  }
};

TEST_F(PageControls, APaintWhileATabsMenuIsOpenLeavesTheTabAlone) {
  MakePages({L"Plain", L"Menu"});
  auto* menu = Create<TPaintingTabMenu>(form.get());
  menu->pc = pc;
  sheets[1]->SetTabType(ttMenu);
  sheets[1]->SetTabMenu(menu);
  Pump();
  const TPoint p = TabCentre(1);
  SendMessageW(pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
  ASSERT_NE(menu->printed, nullptr);
  const TRect tab = pc->TabRect(sheets[1]->TabIndex());
  int painted = 0;
  for (int y = tab.Top; y < tab.Bottom; ++y)
    for (int x = tab.Left; x < tab.Right; ++x) painted += Rgb(menu->printed.get(), x, y) != kMagenta;
  EXPECT_EQ(painted, 0);
  const TRect first = pc->TabRect(0);
  EXPECT_NE(Rgb(menu->printed.get(), first.Left + 1, (first.Top + first.Bottom) / 2), kMagenta);
  SendMessageW(pc->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(p.X, p.Y));
}

// A menu whose item frees the menu itself: nothing writes into it afterwards, and the tab forgets it.
class TSelfFreeingMenu : public TPopupMenu {
 public:
  using TPopupMenu::TPopupMenu;
  void Popup(int, int) override { Free(this); }
};

TEST_F(PageControls, ATabMenuThatFreesItselfIsNotTouchedAfterwards) {
  MakePages({L"Plain", L"Menu"});
  auto* menu = Create<Poisoned<TSelfFreeingMenu>>(form.get());
  const auto* bytes = reinterpret_cast<const unsigned char*>(menu);
  const std::size_t size = sizeof(*menu);
  sheets[1]->SetTabType(ttMenu);
  sheets[1]->SetTabMenu(menu);
  const TPoint p = TabCentre(1);
  SendMessageW(pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
  EXPECT_EQ(sheets[1]->TabMenu(), nullptr);
  EXPECT_EQ(TempControl, nullptr);
  std::size_t touched = 0;
  for (std::size_t i = 0; i < size; ++i) touched += bytes[i] != 0xA5;
  EXPECT_EQ(touched, 0u);
  SendMessageW(pc->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(p.X, p.Y));
}

// A page that goes out of view asks its windowed controls to drop their caches.
TEST_F(PageControls, AHiddenPagesControlsGiveBackTheirCaches) {
  MakePages({L"One", L"Two"});
  auto* panel = Make<TsPanel>(5, 5, 60, 40);
  panel->SetParent(sheets[0]);
  Pump();
  int cleared = 0;
  TWindowHook watch(panel->Handle(), [&](HWND, UINT msg, WPARAM w, LPARAM l, const TWindowHook::TNext& next) {
    if (msg == SM_ALPHACMD && CommandOf(w) == ACMD_CLEARCACHE) ++cleared;
    return next(msg, w, l);
  });
  pc->SetActivePageIndex(1);
  EXPECT_EQ(cleared, 1);
  pc->SetActivePageIndex(0);
  EXPECT_EQ(cleared, 1) << "a page coming into view keeps them";
}

}  // namespace
}  // namespace skin
