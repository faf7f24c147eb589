// The skinned tool bar with our skin: buttons normal, hot, pressed and disabled printed as the
// TOOLBUTTON section painted directly over the TOOLBAR section; hot tracking of non-flat bars by
// message sequence; a tool button's image drawn from a hand-made image list, and a plain bar's
// handler drawing hot and checked images from the hot list through the installed painter; no GDI
// object left behind by its paints; widths that never agree re-lay the bar out once per paint;
// popup menus of its owner skinned; the background sparing the opaque windows that cover it, and
// its windowless children with standard transparency on.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "classlib/ExtCtrls.h"
#include "classlib/ScopeExit.h"
#include "classlib/ToolBar.h"
#include "classlib/WindowHook.h"
#include "skin/controls/Sthirdparty.h"
#include "skin/controls/sPanel.h"
#include "skin/controls/sToolBar.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/core/sStyleSimply.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/graphics/acAlphaImageList.h"
#include "skin/graphics/sTextOutWin32.h"
#include "skin/windows/acToolBarVCLWnd.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/skin/controls/GdiCount.h"
#include "tests/skin/controls/RaisingMenu.h"
#include "tests/skin/controls/SolidImages.h"
#include "tests/support/ExceptionReports.h"
#include "tests/support/ScreenGrab.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

struct ToolBars : ControlsFixture {
  TsToolBar* bar = nullptr;
  std::vector<TToolButton*> buttons;

  void SetUp() override {
    ControlsFixture::SetUp();
    form->Show();
  }

  void MakeBar(int count, bool flat) {
    bar = Make<TsToolBar>(0, 0, 300, 30);
    bar->SetFlat(flat);
    for (int i = 0; i < count; ++i) {
      auto* b = Create<TToolButton>(form.get());
      b->SetParent(bar);
      buttons.push_back(b);
    }
    Pump();
  }

  // Where the client area starts inside the bar's window.
  TPoint ClientOffset() const {
    RECT w{};
    GetWindowRect(bar->Handle(), &w);
    POINT p{0, 0};
    ClientToScreen(bar->Handle(), &p);
    return TPoint{p.x - w.left, p.y - w.top};
  }

  // Button i as TOOLBUTTON in State over TOOLBAR, both painted directly.
  std::unique_ptr<TBitmap> ButtonLook(int i, int state) {
    auto back = Direct("TOOLBAR", 0, bar->Width(), bar->Height(), {bar->Left(), bar->Top()});
    const TRect r = bar->GetButtonRect(i);
    const TPoint o = ClientOffset();
    auto look = NewBitmap32(r.Right - r.Left, r.Bottom - r.Top);
    PaintItem(Section("TOOLBUTTON"), "TOOLBUTTON", MakeCacheInfo(back.get(), o.X, o.Y), true, state,
              TRect{0, 0, look->Width(), look->Height()}, TPoint{r.Left, r.Top}, look.get(), manager.get());
    return look;
  }

  // Pixels of button i in the printed bar that differ from Look.
  int DifferFromLook(TBitmap* printed, int i, TBitmap* look) {
    const TRect r = bar->GetButtonRect(i);
    const TPoint o = ClientOffset();
    int differ = 0;
    for (int y = 0; y < look->Height(); ++y)
      for (int x = 0; x < look->Width(); ++x)
        differ += Rgb(printed, o.X + r.Left + x, o.Y + r.Top + y) != Rgb(look, x, y);
    return differ;
  }
};

TEST_F(ToolBars, ButtonsPrintAsToolButtonSectionsNormalHotPressedDisabled) {
  MakeBar(4, false);
  buttons[2]->SetStyle(tbsCheck);
  buttons[2]->SetDown(true);
  buttons[3]->SetStyle(tbsCheck);
  buttons[3]->SetDown(true);
  buttons[3]->SetEnabled(false);
  Pump();
  const TRect hot = bar->GetButtonRect(1);
  SendMessageW(bar->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM((hot.Left + hot.Right) / 2, (hot.Top + hot.Bottom) / 2));
  ASSERT_EQ(bar->HotButtonIndex, 1);
  auto printed = Print(bar);
  auto normal = ButtonLook(0, 0);
  auto hotLook = ButtonLook(1, 1);
  auto pressed = ButtonLook(2, 2);
  EXPECT_EQ(DifferFromLook(printed.get(), 0, normal.get()), 0);
  EXPECT_EQ(DifferFromLook(printed.get(), 1, hotLook.get()), 0);
  EXPECT_EQ(DifferFromLook(printed.get(), 2, pressed.get()), 0);
  EXPECT_NE(DifferentPixels(hotLook.get(), pressed.get()), 0)
      << "hot and pressed looks differ, or the test shows nothing";
  // The disabled pressed button: 40 % of its look over 60 % of the bar behind it.
  auto back = Direct("TOOLBAR", 0, bar->Width(), bar->Height(), {bar->Left(), bar->Top()});
  auto down = ButtonLook(3, 2);
  const TRect r = bar->GetButtonRect(3);
  const TPoint o = ClientOffset();
  int off = 0, kept = 0;
  for (int y = 0; y < down->Height(); ++y)
    for (int x = 0; x < down->Width(); ++x) {
      const std::uint32_t d = Rgb(down.get(), x, y), s = Rgb(back.get(), o.X + r.Left + x, o.Y + r.Top + y);
      const std::uint32_t got = Rgb(printed.get(), o.X + r.Left + x, o.Y + r.Top + y);
      kept += got == d && d != s;
      for (int shift : {0, 8, 16}) {
        const double bs = (s >> shift) & 0xFF, bd = (d >> shift) & 0xFF;
        off += std::labs(long((got >> shift) & 0xFF) - std::lround(bs - (bs - bd) * 0.4)) > 1;
      }
    }
  EXPECT_EQ(off, 0);
  EXPECT_EQ(kept, 0) << "no pixel of the disabled button keeps its enabled colour";
}

TEST_F(ToolBars, NonFlatBarTracksTheHotButtonFlatBarDoesNot) {
  MakeBar(3, false);
  buttons[2]->SetEnabled(false);
  auto centre = [&](int i) {
    const TRect r = bar->GetButtonRect(i);
    return MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  };
  SendMessageW(bar->Handle(), WM_MOUSEMOVE, 0, centre(0));
  EXPECT_EQ(bar->HotButtonIndex, 0);
  SendMessageW(bar->Handle(), WM_MOUSEMOVE, 0, centre(1));
  EXPECT_EQ(bar->HotButtonIndex, 1);
  SendMessageW(bar->Handle(), WM_MOUSEMOVE, 0, centre(2));
  EXPECT_EQ(bar->HotButtonIndex, -1) << "a disabled button is never hot";
  SendMessageW(bar->Handle(), WM_MOUSEMOVE, 0, centre(0));
  SendMessageW(bar->Handle(), CM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(bar->HotButtonIndex, -1);
  // The hot look goes with it.
  auto printed = Print(bar);
  auto normal = ButtonLook(0, 0);
  EXPECT_EQ(DifferFromLook(printed.get(), 0, normal.get()), 0);

  Free(bar);
  buttons.clear();
  MakeBar(2, true);
  SendMessageW(bar->Handle(), WM_MOUSEMOVE, 0, centre(0));
  EXPECT_EQ(bar->HotButtonIndex, -1);
}

// A 16 by 16 image: red with a see-through 4 by 4 corner at the top left (fuchsia is the mask).
std::unique_ptr<TImageList> HandMadeList(TComponent* owner, std::uint32_t colorref) {
  auto list = std::make_unique<TImageList>(owner, 16, 16);
  auto image = std::make_unique<TBitmap>();
  image->SetPixelFormat(pf24bit);
  image->SetSize(16, 16);
  HDC dc = image->Canvas()->Handle();
  RECT all{0, 0, 16, 16}, corner{0, 0, 4, 4};
  const HBRUSH fill = CreateSolidBrush(colorref), key = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(dc, &all, fill);
  FillRect(dc, &corner, key);
  DeleteObject(fill);
  DeleteObject(key);
  list->AddMasked(image.get(), clFuchsia);
  return list;
}

TEST_F(ToolBars, CopyToolBtnGlyphPlacesTheImageByState) {
  MakeBar(1, true);
  auto red = HandMadeList(form.get(), RGB(255, 0, 0));
  auto blue = HandMadeList(form.get(), RGB(0, 0, 255));
  bar->SetImages(red.get());
  bar->SetHotImages(blue.get());
  buttons[0]->SetImageIndex(0);
  Pump();
  const int w = buttons[0]->Width(), h = buttons[0]->Height();
  ASSERT_GT(w, 16);
  // Centred: (w - 16) / 2 + 1 from the left, (h - 16) / 2 from the top; pressed 1 further.
  const int left = (w - 16) / 2 + 1, top = (h - 16) / 2;
  struct Case {
    TCustomDrawState state;
    int shift;
    std::uint32_t colour;  // as a DIB pixel
  };
  const Case cases[] = {
      {{}, 0, 0xFF0000},
      {{cdsDisabled}, 0, 0xFF0000},
      {{cdsHot}, 0, 0x0000FF},
      {{cdsChecked}, 1, 0x0000FF},
  };
  for (auto draw : {+[](TsToolBar*b, TToolButton*t, TCustomDrawState s, TBitmap*bmp) {
                      CopyToolBtnGlyph(b, t, s, cdPrePaint, {}, bmp);
                    },
                    +[](TsToolBar*b, TToolButton*t, TCustomDrawState s, TBitmap*bmp) {
                      CopyToolBtnGlyph(static_cast<TToolBar*>(b), t, s, cdPrePaint, {}, bmp);
                    }}) {
    for (const Case& c : cases) {
      auto bmp = NewBitmap32(w, h);
      RECT all{0, 0, w, h};
      FillRect(bmp->Canvas()->Handle(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      draw(bar, buttons[0], c.state, bmp.get());
      int wrong = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const int ix = x - left - c.shift, iy = y - top - c.shift;
          const bool image = ix >= 0 && ix < 16 && iy >= 0 && iy < 16 && !(ix < 4 && iy < 4);
          wrong += Rgb(bmp.get(), x, y) != (image ? c.colour : 0xFFFFFFu);
        }
      EXPECT_EQ(wrong, 0) << c.state.Bits();
    }
  }
}

// The handler of plain class-library tool bars draws a button's image with the painter installed
// at start-up: a hot or checked button takes its image from the bar's hot alpha list, centred one
// pixel right of the middle and, checked, one pixel lower and further right.
TEST_F(ToolBars, PlainBarHandlerDrawsHotAndCheckedImagesFromTheHotList) {
  Ac_InstallToolBtnGlyphLink();
  TToolBar* plain = Make<TToolBar>(0, 40, 300, 30);
  auto* button = Create<TToolButton>(form.get());
  button->SetParent(plain);
  button->SetImageIndex(0);
  Owned<TsAlphaImageList> red(Create<TsAlphaImageList>(nullptr, 16, 16));
  Owned<TsAlphaImageList> blue(Create<TsAlphaImageList>(nullptr, 16, 16));
  ASSERT_TRUE(red->AddImageFromBytes(SolidPng(0xFF0000), ifPNG));
  ASSERT_TRUE(blue->AddImageFromBytes(SolidPng(0x0000FF), ifPNG));
  plain->SetImages(red.get());
  plain->SetHotImages(blue.get());
  Pump();
  TsCommonData data(plain, true);
  data.SetSkinManager(manager.get());
  auto handler = TacMainWnd::Create<TacToolBarVCLWnd>(plain->Handle(), &data, manager.get(), "");
  ASSERT_TRUE(handler);

  RECT item{};
  SendMessageW(plain->Handle(), TB_GETITEMRECT, 0, LPARAM(&item));
  const int w = button->Width(), h = button->Height();
  ASSERT_EQ(item.right - item.left, w);
  const int left = item.left + (w - 16) / 2 + 1, top = item.top + (h - 16) / 2;
  struct Case {
    TCustomDrawState state;
    int shift;
    std::uint32_t colour;  // as a DIB pixel
  };
  const Case cases[] = {{{}, 0, 0xFF0000}, {{cdsHot}, 0, 0x0000FF}, {{cdsChecked}, 1, 0x0000FF}};
  for (const Case& c : cases) {
    auto got = NewBitmap32(plain->ClientWidth(), plain->ClientHeight());
    plain->Canvas()->SetHandle(got->Canvas()->Handle());
    TTBCustomDrawFlags flags;
    bool defaultDraw = true;
    handler->OurAdvancedCustomDrawButton(plain, button, c.state, cdPrePaint, flags, defaultDraw);
    plain->Canvas()->SetHandle(nullptr);
    int wrong = 0;
    for (int y = item.top; y < item.bottom; ++y)
      for (int x = item.left; x < item.right; ++x) {
        const int ix = x - left - c.shift, iy = y - top - c.shift;
        const bool image = ix >= 0 && ix < 16 && iy >= 0 && iy < 16;
        wrong += CloseTo(Rgb(got.get(), x, y), c.colour) != image;
      }
    EXPECT_EQ(wrong, 0) << c.state.Bits();
  }
}

TEST_F(ToolBars, NoGdiObjectLeftBehindOver200Paints) {
  MakeBar(4, false);
  buttons[1]->SetStyle(tbsSeparator);
  buttons[3]->SetEnabled(false);
  Print(bar);
  const int before = LiveGdiObjects();
  for (int i = 0; i < 200; ++i) Print(bar);
  EXPECT_LE(LiveGdiObjects(), before + 2);
}

// The common control answers every button's rectangle 7 pixels wider than the button's own
// width: each button paint finds them disagreeing, and one paint re-lays the bar out once.
TEST_F(ToolBars, WidthsThatNeverAgreeReLayOutOncePerPaint) {
  MakeBar(3, true);
  int layouts = 0;
  TWindowHook widen(bar->Handle(), [&](HWND, UINT msg, WPARAM w, LPARAM l, const TWindowHook::TNext& next) {
    const LRESULT answer = next(msg, w, l);
    if (msg == TB_GETITEMRECT && answer != 0) reinterpret_cast<RECT*>(l)->right += 7;
    // The bar's own layout reads every button by command.
    if (msg == TB_GETRECT) ++layouts;
    return answer;
  });
  Print(bar);
  EXPECT_EQ(layouts, 3) << "one layout of three buttons";
  layouts = 0;
  RedrawWindow(bar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Pump();
  EXPECT_EQ(layouts, 3);
}

// A popup menu the bar's owner takes on is made owner-drawn, so that the skin can draw it (how it is
// then drawn is the menus' own test), and draws itself again once taken off.
TEST_F(ToolBars, PopupMenusOfTheOwnerAreOwnerDrawnWhileItHoldsThem) {
  InstallSkinableMenus();
  MakeBar(1, true);
  auto* menu = Create<TPopupMenu>(form.get());
  EXPECT_TRUE(menu->OwnerDraw());
  // Taken off the owner, it draws itself again.
  form->RemoveComponent(menu);
  EXPECT_FALSE(menu->OwnerDraw());
  Free(menu);
}

// The separator of button i as DIVIDER painted directly in its middle strip over TOOLBAR, or the
// bar alone.
std::unique_ptr<TBitmap> SeparatorLook(ToolBars& t, int i, bool divider) {
  auto back = t.Direct("TOOLBAR", 0, t.bar->Width(), t.bar->Height(), {t.bar->Left(), t.bar->Top()});
  const TRect r = t.bar->GetButtonRect(i);
  const TPoint o = t.ClientOffset();
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  auto look = NewBitmap32(w, h);
  BitBlt(look->Canvas()->Handle(), 0, 0, w, h, back->Canvas()->Handle(), o.X + r.Left, o.Y + r.Top, SRCCOPY);
  if (divider) {
    const TRect line{w / 2 - 2, 2, w / 2 + 2, h - 2};
    PaintItem(t.Section("DIVIDER"), "DIVIDER", MakeCacheInfo(look.get()), true, 0, line, TPoint{line.Left, line.Top},
              look.get(), t.manager.get());
  }
  return look;
}

TEST_F(ToolBars, SeparatorsShowTheDividerOnFlatBarsDividersAlways) {
  for (bool flat : {true, false}) {
    MakeBar(3, flat);
    buttons[1]->SetStyle(tbsSeparator);
    buttons[1]->SetWidth(12);
    buttons[2]->SetStyle(tbsDivider);
    buttons[2]->SetWidth(12);
    Pump();
    auto printed = Print(bar);
    auto separator = SeparatorLook(*this, 1, flat);
    auto divider = SeparatorLook(*this, 2, true);
    EXPECT_EQ(DifferFromLook(printed.get(), 1, separator.get()), 0) << flat;
    EXPECT_EQ(DifferFromLook(printed.get(), 2, divider.get()), 0) << flat;
    EXPECT_NE(DifferentPixels(divider.get(), SeparatorLook(*this, 2, false).get()), 0)
        << "the divider shows on the bar, or the test shows nothing";
    Free(bar);
    buttons.clear();
  }
}

// A print puts the dividers into the print's DC only: the screen keeps what it showed there.
TEST_F(ToolBars, APrintLeavesTheDividersOnTheScreenAlone) {
  MakeBar(2, true);
  buttons[1]->SetStyle(tbsDivider);
  buttons[1]->SetWidth(12);
  Pump();
  const TRect r = bar->GetButtonRect(1);
  ASSERT_GT(r.Right - r.Left, 0);
  POINT at{r.Left, r.Top};
  ClientToScreen(bar->Handle(), &at);
  const RECT onScreen{at.x, at.y, at.x + (r.Right - r.Left), at.y + (r.Bottom - r.Top)};
  const auto read = [&] { return testsupport::ScreenGrab(onScreen).pixels; };
  // The bar's own painting over first: nothing is pending when the marker goes on.
  testsupport::SteadyScreen(read);
  constexpr COLORREF kMarker = RGB(1, 2, 3);
  const HDC dc = GetDC(bar->Handle());
  const RECT area{r.Left, r.Top, r.Right, r.Bottom};
  const HBRUSH brush = CreateSolidBrush(kMarker);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
  ReleaseDC(bar->Handle(), dc);
  GdiFlush();
  const std::vector<std::uint32_t> marked(std::size_t((r.Right - r.Left) * (r.Bottom - r.Top)),
                                          0x010203u);  // screen pixels are 0xRRGGBB
  ASSERT_TRUE(testsupport::SettledScreen(read, [&](const auto& p) { return p == marked; }) == marked)
      << "the marker never reached the screen";
  auto printed = Print(bar);
  EXPECT_EQ(DifferFromLook(printed.get(), 1, SeparatorLook(*this, 1, true).get()), 0) << "the print has its divider";
  EXPECT_TRUE(testsupport::SteadyScreen(read) == marked) << "the print painted on the screen";
}

// A drop-down menu whose chosen item frees the button it belongs to.
class TFreeingMenu : public TPopupMenu {
 public:
  using TPopupMenu::TPopupMenu;
  TsToolBar* bar = nullptr;
  TToolButton* droppedWhileOpen = nullptr;
  void Popup(int, int) override {
    droppedWhileOpen = bar->DroppedButton();
    Free(bar->Buttons(0));
  }
};

// A drop-down menu that prints the bar while it is open.
class TPrintingMenu : public TPopupMenu {
 public:
  using TPopupMenu::TPopupMenu;
  TsToolBar* bar = nullptr;
  std::unique_ptr<TBitmap> printed;
  void Popup(int, int) override { printed = Print(bar); }
};

// While its menu is open the drop-down part shows TOOLBUTTON's border image and the arrow, both
// in the pressed state, over the button's own look.
TEST_F(ToolBars, TheDropDownArrowShowsPressedWhileItsMenuIsOpen) {
  MakeBar(1, true);
  auto* menu = Create<TPrintingMenu>(form.get());
  menu->bar = bar;
  buttons[0]->SetStyle(tbsDropDown);
  buttons[0]->SetDropdownMenu(menu);
  Pump();
  const TRect r = bar->GetButtonRect(0);
  const LPARAM arrow = MAKELPARAM(r.Right - 3, (r.Top + r.Bottom) / 2);
  SendMessageW(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, arrow);
  SendMessageW(bar->Handle(), WM_LBUTTONUP, 0, arrow);
  Pump();
  ASSERT_NE(menu->printed, nullptr) << "the menu dropped down";
  const int part = GetSystemMetrics(SM_CXVSCROLL) - 2;
  const TsMaskData& border =
      manager->Records().ma[std::size_t(manager->GetMaskIndex(Section("TOOLBUTTON"), "TOOLBUTTON", "BORDERSMASK"))];
  const TsMaskData& glyph = manager->Records().ma[std::size_t(manager->Records().ConstData.MaskArrowBottom)];
  // The button's look in State with its drop-down part drawn over it in ArrowState.
  auto look = [&](int state, int arrowState) {
    auto b = ButtonLook(0, state);
    const int w = b->Width(), h = b->Height();
    DrawSkinRect(b.get(), TRect{w - part, 0, w, h}, true, MakeCacheInfo(b.get()), border, arrowState, true);
    const int cw = WidthOfImage(glyph), ch = HeightOfImage(glyph);
    DrawSkinGlyph(b.get(), {(part - (cw + 3)) / 2 + (w - part) + 2, (h - ch) / 2}, arrowState, 1, glyph,
                  MakeCacheInfo(b.get()));
    return b;
  };
  // The main part tells which state the native bar gave the button; the arrow part is pressed.
  int matched = 0;
  for (int state : {0, 1, 2}) {
    auto pressed = look(state, 2);
    if (DifferFromLook(menu->printed.get(), 0, pressed.get()) != 0) continue;
    ++matched;
    EXPECT_NE(DifferentPixels(pressed.get(), look(state, 0).get()), 0) << "the pressed arrow looks different";
  }
  EXPECT_EQ(matched, 1);
  EXPECT_EQ(bar->DroppedButton(), nullptr) << "closed again";
}

TEST_F(ToolBars, DropDownMenuMayFreeItsButton) {
  MakeBar(2, true);
  auto* menu = Create<TFreeingMenu>(form.get());
  menu->bar = bar;
  TToolButton* dropDown = buttons[0];
  dropDown->SetStyle(tbsDropDown);
  dropDown->SetDropdownMenu(menu);
  Pump();
  // A press on the arrow part, at the button's right end, drops the menu down.
  const TRect r = bar->GetButtonRect(0);
  const LPARAM arrow = MAKELPARAM(r.Right - 3, (r.Top + r.Bottom) / 2);
  SendMessageW(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, arrow);
  SendMessageW(bar->Handle(), WM_LBUTTONUP, 0, arrow);
  Pump();
  EXPECT_EQ(menu->droppedWhileOpen, dropDown) << "the button counts as dropped down while its menu is open";
  EXPECT_EQ(bar->DroppedButton(), nullptr);
  ASSERT_EQ(bar->ButtonCount(), 1);
  EXPECT_EQ(bar->Buttons(0), buttons[1]);
  Print(bar);
}

// A drop-down menu that fails, in its OnPopup or in the chosen item's handler: the bar is told the
// menu closed all the same, so no button stays dropped down, and the failure reaches the
// application.
TEST_F(ToolBars, ADropDownMenuThatRaisesLeavesNoButtonDroppedDown) {
  for (const RaisingMenuCase& c : kRaisingMenuCases) {
    SCOPED_TRACE(c.where);
    buttons.clear();
    MakeBar(1, true);
    buttons[0]->SetStyle(tbsDropDown);
    buttons[0]->SetDropdownMenu(MakeRaisingMenu(form.get(), c));
    Pump();
    testsupport::ExceptionReports reports;
    const TRect r = bar->GetButtonRect(0);
    const LPARAM arrow = MAKELPARAM(r.Right - 3, (r.Top + r.Bottom) / 2);
    DropRaisingMenu(c, [&] { SendMessageW(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, arrow); });
    SendMessageW(bar->Handle(), WM_LBUTTONUP, 0, arrow);
    Pump();
    EXPECT_EQ(reports.texts, std::vector<std::wstring>{kMenuFailure});
    EXPECT_EQ(bar->DroppedButton(), nullptr);
    delete bar;
  }
}

// Captions are centred on the button where no image sits, in TOOLBUTTON's font colour, one pixel
// further right and down on a pressed button.
TEST_F(ToolBars, CaptionsAreWrittenOnTheButtons) {
  MakeBar(2, true);
  bar->SetShowCaptions(true);
  buttons[0]->SetCaption(L"Открыть");
  buttons[1]->SetCaption(L"Save");
  buttons[1]->SetStyle(tbsCheck);
  buttons[1]->SetDown(true);
  Pump();
  auto printed = Print(bar);
  const TsGeneralData& g = manager->Records().gd[std::size_t(Section("TOOLBUTTON"))];
  for (int i : {0, 1}) {
    const int state = i == 0 ? 0 : 2;
    auto look = ButtonLook(i, state);
    TCanvas* canvas = look->Canvas();
    canvas->SetFont(bar->Font());
    const std::wstring caption = buttons[std::size_t(i)]->Caption();
    const int w = look->Width(), h = look->Height();
    const int tw = canvas->TextWidth(caption), d = (h - canvas->TextHeight(L"A")) / 2;
    const int shift = state == 2 ? 1 : 0;
    TRect r{(w - tw) / 2 - 1 + shift, d + shift, (w - tw) / 2 + tw + 2 + shift, h - d + shift};
    const HDC dc = canvas->Handle();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(state > 0 ? g.HotFontColor.Color : g.FontColor.Color));
    auto plain = ButtonLook(i, state);
    acDrawText(dc, caption, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_EQ(DifferFromLook(printed.get(), i, look.get()), 0) << i;
    EXPECT_GT(DifferentPixels(look.get(), plain.get()), 10) << i << ": the caption shows";
  }
}

// Printed in the middle of a skin change, the bar paints with its parent's drawing switched off
// around its paint and on again after it; at any other time the parent is left alone.
TEST_F(ToolBars, PrintedDuringASkinChangeTheBarPaintsWithItsParentsDrawingOff) {
  MakeBar(2, true);
  std::vector<std::string> seen;
  TWindowHook parent(form->Handle(), [&](HWND, UINT msg, WPARAM w, LPARAM l, const TWindowHook::TNext& next) {
    if (msg == WM_SETREDRAW) seen.push_back(w ? "parent on" : "parent off");
    return next(msg, w, l);
  });
  // The bar's paint comes straight to its message method, not through its window.
  struct TPaintWatch {
    TWndMethod own;
    std::vector<std::string>* seen;
    void Watch(TMessage& m) {
      if (m.Msg == WM_PAINT) seen->push_back("bar paints");
      own(m);
    }
  } watch{bar->WindowProc, &seen};
  bar->WindowProc = TWndMethod(&watch, &TPaintWatch::Watch);
  const TScopeExit restore([&] { bar->WindowProc = watch.own; });
  for (const bool changing : {false, true}) {
    SCOPED_TRACE(changing ? "during a skin change" : "at other times");
    seen.clear();
    aSkinChanging = changing;
    const TScopeExit done([] { aSkinChanging = false; });
    auto printed = NewBitmap32(bar->Width(), bar->Height());
    SendMessageW(bar->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(printed->Canvas()->Handle()), PRF_CLIENT);
    const std::vector<std::string> want = changing ? std::vector<std::string>{"parent off", "bar paints", "parent on"}
                                                   : std::vector<std::string>{"bar paints"};
    EXPECT_EQ(seen, want);
  }
}

// The bar's border (edges and BorderWidth) is copied from the cache, which holds the TOOLBAR
// section over the whole window: printed and on the screen.
TEST_F(ToolBars, BorderStripsComeFromTheCache) {
  MakeBar(2, true);
  bar->SetEdgeBorders(TEdgeBorders{ebLeft, ebTop, ebRight, ebBottom});
  bar->SetBorderWidth(2);
  Pump();
  const TPoint o = ClientOffset();
  ASSERT_EQ(o, (TPoint{4, 4})) << "two pixels of edges and two of border on each side";
  RECT client{};
  GetClientRect(bar->Handle(), &client);
  auto back = Direct("TOOLBAR", 0, bar->Width(), bar->Height(), {bar->Left(), bar->Top()});
  auto onRing = [&](int x, int y) { return x < o.X || y < o.Y || x >= o.X + client.right || y >= o.Y + client.bottom; };
  auto printed = Print(bar);
  UpdateWindow(bar->Handle());
  ASSERT_EQ(testsupport::ScreenGrab::Of(bar->Handle()).width, bar->Width());
  int ring = 0, printedRing = 0;
  for (int y = 0; y < bar->Height(); ++y)
    for (int x = 0; x < bar->Width(); ++x) {
      if (!onRing(x, y)) continue;
      ++ring;
      printedRing += Rgb(printed.get(), x, y) != Rgb(back.get(), x, y);
    }
  const int screenRing = testsupport::SettledScreen(
      [&] {
        const testsupport::ScreenGrab screen = testsupport::ScreenGrab::Of(bar->Handle());
        int off = 0;
        for (int y = 0; y < bar->Height(); ++y)
          for (int x = 0; x < bar->Width(); ++x) off += onRing(x, y) && screen.At(x, y) != Rgb(back.get(), x, y);
        return off;
      },
      [](int off) { return off == 0; });
  ASSERT_GT(ring, 4 * 300);
  EXPECT_EQ(printedRing, 0);
  EXPECT_EQ(screenRing, 0);
}

// A windowless control that fills itself with one colour.
class TColourBlock : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  TColor colour = 0x0000FF;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(colour);
    Canvas()->FillRect(TRect{0, 0, Width(), Height()});
  }
};

// Children on a bar whose TOOLBAR section is a vertical gradient and whose client area starts two
// pixels down (the default top edge): a see-through panel shows the bar's picture from where it
// stands in the window, a windowless child is painted over the bar's background.
TEST_F(ToolBars, ChildrenGetTheBarsBackgroundFromWhereTheyStand) {
  TsGeneralData& see = manager->Records().gd[std::size_t(Section("PANEL_LOW"))];
  see.Transparency = see.Props[0].Transparency = 100;
  bar = Make<TsToolBar>(0, 0, 300, 60);
  ASSERT_GT(manager->Records().gd[std::size_t(Section("TOOLBAR"))].GradientPercent, 0) << "the bar is textured";
  const TPoint o = ClientOffset();
  ASSERT_EQ(o, (TPoint{0, 2}));
  auto* child = Create<TsPanel>(form.get());
  child->SetParent(bar);
  child->SetBounds(120, 4, 60, 50);
  child->SkinData()->SetSkinSection("PANEL_LOW");
  child->SkinData()->CtrlSkinState |= kNoOwnCache;
  auto* block = Create<TColourBlock>(form.get());
  block->SetParent(bar);
  block->SetBounds(200, 10, 20, 20);
  Pump();
  auto bar32 = Print(bar);
  auto back = Direct("TOOLBAR", 0, bar->Width(), bar->Height(), {bar->Left(), bar->Top()});
  auto printed = Print(child);
  int differ = 0, shades = 0;
  std::uint32_t first = Rgb(back.get(), 0, o.Y + child->Top() + 6);
  for (int y = 6; y < child->Height() - 6; ++y)
    for (int x = 6; x < child->Width() - 6; ++x) {
      const std::uint32_t want = Rgb(back.get(), child->Left() + o.X + x, child->Top() + o.Y + y);
      differ += Rgb(printed.get(), x, y) != want;
      shades += want != first;
    }
  ASSERT_GT(shades, 100) << "the gradient shows under the panel";
  EXPECT_EQ(differ, 0);
  int red = 0, around = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) red += Rgb(bar32.get(), o.X + 200 + x, o.Y + 10 + y) == 0xFF0000u;
  for (int y = 0; y < 20; ++y)
    around += Rgb(bar32.get(), o.X + 230 + y, o.Y + 10 + y) == Rgb(back.get(), o.X + 230 + y, o.Y + 10 + y);
  EXPECT_EQ(red, 400) << "the windowless child is painted over the bar";
  EXPECT_EQ(around, 20) << "beside it the bar's own picture";
}

// A windowless control that paints only its top-left pixel, in the transparent key colour: the
// picture of the bar's windowless children leaves it out, so its place shows what the bar's
// background left there, and its own paint covers no more than that one pixel.
class TKeyCorner : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  void Paint() override { SetPixel(Canvas()->Handle(), 0, 0, ColorToRGB(clFuchsia)); }
};

// The bar's background spares a window that covers it when the window is opaque (it paints its own
// place); under a see-through window lies the bar's own picture. A windowless child is spared only
// with standard transparency on. Printed over a marked bitmap, a spared place keeps the mark.
TEST_F(ToolBars, TheBackgroundSparesTheOpaqueWindowsThatCoverIt) {
  constexpr std::uint32_t kMark = 0x123456;
  bar = Make<TsToolBar>(0, 0, 300, 40);
  auto* opaque = Create<TPanel>(form.get());
  auto* seeThrough = Create<TPanel>(form.get());
  seeThrough->SetParentBackground(true);
  auto* windowless = Create<TKeyCorner>(form.get());
  int left = 40;
  for (TControl* c : std::initializer_list<TControl*>{opaque, seeThrough, windowless}) {
    c->SetParent(bar);
    c->SetBounds(left, 6, 30, 20);
    left += 60;
  }
  Pump();
  ASSERT_TRUE(opaque->ControlStyle.Contains(csOpaque));
  ASSERT_FALSE(seeThrough->ControlStyle.Contains(csOpaque));
  ASSERT_FALSE(windowless->ControlStyle.Contains(csOpaque));
  const classlib::TScopeExit restore([saved = StdTransparency] { StdTransparency = saved; });
  const auto printed = [&](bool stdTransparency) {
    StdTransparency = stdTransparency;
    auto bmp = NewBitmap32(bar->Width(), bar->Height());
    bmp->Canvas()->Brush()->SetColor(TColor(0x563412));  // kMark, as red 0x12, green 0x34, blue 0x56
    bmp->Canvas()->FillRect(TRect{0, 0, bar->Width(), bar->Height()});
    EXPECT_EQ(Rgb(bmp.get(), 0, 0), kMark);
    SendMessageW(bar->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(bmp->Canvas()->Handle()), PRF_CLIENT);
    return bmp;
  };
  auto back = Direct("TOOLBAR", 0, bar->Width(), bar->Height(), {bar->Left(), bar->Top()});
  const TPoint o = ClientOffset();
  const struct {
    const char* what;
    TControl* child;
    bool stdTransparency;
    bool spared;
  } cases[] = {{"opaque", opaque, false, true},
               {"see-through", seeThrough, false, false},
               {"windowless", windowless, false, false},
               {"windowless, standard transparency on", windowless, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto print = printed(c.stdTransparency);
    const TRect r = c.child->BoundsRect();
    const bool keyCorner = c.child == windowless;
    int marked = 0, bars = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) {
        if (keyCorner && x == r.Left && y == r.Top) continue;
        const std::uint32_t got = Rgb(print.get(), o.X + x, o.Y + y);
        marked += got == kMark;
        bars += got == Rgb(back.get(), o.X + x, o.Y + y);
      }
    const int all = (r.Right - r.Left) * (r.Bottom - r.Top) - (keyCorner ? 1 : 0);
    EXPECT_EQ(marked, c.spared ? all : 0);
    EXPECT_EQ(bars, c.spared ? 0 : all);
  }
}

// A paint of the client area repaints the border too; a skin switches the bar's visual style off
// and its removal on again (each switch tells the window so); a refresh makes a new window that
// keeps the buttons.
TEST_F(ToolBars, PaintRepaintsTheBorderSkinChangesSwitchTheVisualStyleRefreshMakesANewWindow) {
  MakeBar(2, true);
  const TPoint o = ClientOffset();
  ASSERT_GT(o.Y, 0);
  // Spoil the top edge on the screen; a client paint must bring it back.
  {
    const HDC dc = GetWindowDC(bar->Handle());
    RECT edge{0, 0, bar->Width(), o.Y};
    FillRect(dc, &edge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(bar->Handle(), dc);
  }
  InvalidateRect(bar->Handle(), nullptr, FALSE);
  UpdateWindow(bar->Handle());
  // The screen catches up with what the window drew once the thread is idle. The first picture it
  // holds is judged: a later repaint of the frame for another reason must not stand in for this one.
  Pump();
  auto back = Direct("TOOLBAR", 0, bar->Width(), bar->Height(), {bar->Left(), bar->Top()});
  const testsupport::ScreenGrab screen =
      testsupport::SteadyScreen([&] { return testsupport::ScreenGrab::Of(bar->Handle()); });
  ASSERT_EQ(screen.width, bar->Width());
  int spoiled = 0;
  for (int y = 0; y < o.Y; ++y)
    for (int x = 0; x < bar->Width(); ++x) spoiled += screen.At(x, y) != Rgb(back.get(), x, y);
  EXPECT_EQ(spoiled, 0);

  int themeChanges = 0;
  HWND hooked = bar->Handle();
  TWindowHook count(hooked, [&](HWND, UINT msg, WPARAM w, LPARAM l, const TWindowHook::TNext& next) {
    if (msg == WM_THEMECHANGED) ++themeChanges;
    return next(msg, w, l);
  });
  SendMessageW(hooked, SM_ALPHACMD, AlphaCmd(ACMD_REMOVESKIN), reinterpret_cast<LPARAM>(manager.get()));
  EXPECT_EQ(themeChanges, 1) << "the style back on";
  SendMessageW(hooked, SM_ALPHACMD, AlphaCmd(ACMD_NEWSKIN), reinterpret_cast<LPARAM>(manager.get()));
  EXPECT_EQ(themeChanges, 2) << "the style off";
  count.Unhook();
  SendMessageW(hooked, SM_ALPHACMD, AlphaCmd(ACMD_REFRESH), reinterpret_cast<LPARAM>(manager.get()));
  EXPECT_FALSE(IsWindow(hooked));
  ASSERT_TRUE(bar->HandleAllocated());
  EXPECT_EQ(SendMessageW(bar->Handle(), TB_BUTTONCOUNT, 0, 0), 2);
  Pump();
  EXPECT_EQ(DifferFromLook(Print(bar).get(), 0, ButtonLook(0, 0).get()), 0) << "skinned as before";
}

// With a DisabledImages list a disabled button shows that list's image on its normal look, neither
// blended nor greyed.
TEST_F(ToolBars, ADisabledButtonKeepsItsLookWithDisabledImages) {
  MakeBar(2, true);
  auto red = HandMadeList(form.get(), RGB(255, 0, 0));
  auto blue = HandMadeList(form.get(), RGB(0, 0, 255));
  bar->SetImages(red.get());
  bar->SetDisabledImages(blue.get());
  buttons[1]->SetImageIndex(0);
  buttons[1]->SetEnabled(false);
  Pump();
  auto look = ButtonLook(1, 0);
  const int w = look->Width(), h = look->Height();
  const int left = (w - 16) / 2 + 1, top = (h - 16) / 2;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (x >= 4 || y >= 4) View32(look.get()).At(left + x, top + y).U = 0xFF0000FFu;
  EXPECT_EQ(DifferFromLook(Print(bar).get(), 1, look.get()), 0);
}

TEST_F(ToolBars, IsRegisteredByNameWithItsDefaults) {
  RegisterToolBarClasses();
  TComponent* c = CreateComponent(L"TsToolBar", form.get());
  ASSERT_NE(c, nullptr);
  for (const TPropInfo* p : GetClass(L"TsToolBar").AllProperties())
    // The skinned bar paints through its own custom-draw handlers.
    if (p->HasDefault && p->Name.rfind(L"OnAdvancedCustomDraw", 0) != 0) {
      EXPECT_TRUE(p->IsDefault(c)) << std::string(p->Name.begin(), p->Name.end());
    }
  auto* created = static_cast<TsToolBar*>(c);
  created->SetParent(form.get());
  created->Handle();
  EXPECT_EQ(created->SkinData()->SkinSection(), "TOOLBAR");
  EXPECT_TRUE(created->Flat());
  EXPECT_TRUE(created->DoubleBuffered());
}

// Our TOOLBAR section is a top-to-bottom gradient without a border image: widening the bar leaves
// the strip right of the old width to repaint; growing taller changes the whole gradient, so no
// strip is kept for the height.
TEST_F(ToolBars, AResizeNotesTheStripsTheOldCacheNoLongerShows) {
  MakeBar(2, true);
  bar->SetAlign(alNone);
  Print(bar);
  const int w0 = bar->Width(), h0 = bar->Height();
  bar->SetBounds(bar->Left(), bar->Top(), w0 + 40, h0);
  Print(bar);
  EXPECT_EQ(bar->SkinData()->InvalidRectH, (TRect{w0, 0, w0 + 40, h0}));
  EXPECT_EQ(bar->SkinData()->InvalidRectV.Bottom, 0);
  bar->SetBounds(bar->Left(), bar->Top(), w0 + 40, h0 + 10);
  Print(bar);
  EXPECT_EQ(bar->SkinData()->InvalidRectH.Right, 0);
  EXPECT_EQ(bar->SkinData()->InvalidRectV.Bottom, 0);
}

}  // namespace
}  // namespace skin
