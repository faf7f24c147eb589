// The skinned push button on a form with our skin: each look printed against the skin's section
// painted directly, clicks by mouse, keyboard and dialog keys, the split button's menu, the window
// region of a corner-cut border and the fades; where the bitmap button shares the push button's
// handling of the pointer, the keyboard and a press, the two side by side.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/ActnList.h"
#include "classlib/Menus.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sButton.h"
#include "skin/controls/sCheckBox.h"
#include "skin/controls/sEdit.h"
#include "skin/controls/sRadioButton.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/core/sStyleSimply.h"
#include "skin/graphics/sAlphaGraph.h"
#include "skin/graphics/sBlend32.h"
#include "tests/skin/controls/CaptionReadingOrder.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/skin/controls/FocusFramePixels.h"
#include "tests/skin/controls/PartlyHidden.h"
#include "tests/skin/controls/RaisingMenu.h"
#include "tests/support/ExceptionReports.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

// The button with the fields the tests look at.
class TProbeButton : public TsButton {
 public:
  using TsButton::TsButton;
  HRGN HeldRegion() const { return FRegion; }
  TsFadeTimer* Fade() const { return FadeTimer; }
  bool MenuDropped() const { return DroppedDown; }
  void SetMenuDropped(bool Value) { DroppedDown = Value; }
};

// A menu that records where it was shown and runs a handler in place of the user's choice.
class TScriptMenu : public TPopupMenu {
 public:
  using TPopupMenu::TPopupMenu;
  std::function<void()> chosen;
  TPoint at{-1, -1};
  int shown = 0;
  void Popup(int X, int Y) override {
    ++shown;
    at = {X, Y};
    if (chosen) chosen();
  }
};

struct Button : ControlsFixture {
  TProbeButton* Make(const std::wstring& caption = L"") {
    auto* b = ControlsFixture::Make<TProbeButton>(20, 20, 90, 28, caption);
    b->SetAnimatEvents({});  // looks change at once unless a test asks for fades
    return b;
  }
  std::unique_ptr<TBitmap> Expected(const char* section, int state, TControl* c) {
    return Direct(section, state, c->Width(), c->Height(), {c->Left(), c->Top()});
  }
};

class TProbeBitBtn : public TsBitBtn {
 public:
  using TsBitBtn::TsBitBtn;
  TsFadeTimer* Fade() const { return FadeTimer; }
};

// The push button and the bitmap button, each made captionless (its look is the section alone) on
// the fixture's form, with what the tests read of it.
struct PushKind {
  const char* name;
  // Animate: the pointer's events that fade the look (none: looks change at once).
  TButton* (*make)(ControlsFixture&, TacAnimatEvents Animate);
  TsCommonData* (*data)(TButton*);
  TsFadeTimer* (*fade)(TButton*);
};

template <class T>
PushKind KindOf(const char* name) {
  return {name,
          [](ControlsFixture& f, TacAnimatEvents Animate) -> TButton* {
            T* b = f.Make<T>(20, 20, 90, 28);
            b->SetAnimatEvents(Animate);
            return b;
          },
          [](TButton* b) -> TsCommonData* { return static_cast<T*>(b)->SkinData(); },
          [](TButton* b) { return static_cast<T*>(b)->Fade(); }};
}

const PushKind kPushButton = KindOf<TProbeButton>("push button");
const PushKind kBitBtn = KindOf<TProbeBitBtn>("bitmap button");

// The colour of the middle of a look's fifth row, where our BUTTON section's looks differ.
std::uint32_t LookPixel(TBitmap* look) { return Rgb(look, look->Width() / 2, 4); }

TEST_F(Button, EachLookPrintsTheSectionForItsState) {
  ASSERT_GE(Section("BUTTON"), 0);
  // The three states of the section look different, so a wrong state shows.
  auto s0 = Direct("BUTTON", 0, 90, 28, {20, 20});
  auto s1 = Direct("BUTTON", 1, 90, 28, {20, 20});
  auto s2 = Direct("BUTTON", 2, 90, 28, {20, 20});
  ASSERT_GT(DifferentPixels(s0.get(), s1.get()), 0);
  ASSERT_GT(DifferentPixels(s1.get(), s2.get()), 0);

  struct Case {
    const char* what;
    std::function<void(TProbeButton*)> make;
    int state;
  } cases[] = {
      {"normal", [](TProbeButton*) {}, 0},
      {"hot", [](TProbeButton* b) { b->Perform(CM_MOUSEENTER); }, 1},
      {"pushed", [](TProbeButton* b) { SendMessageW(b->Handle(), BM_SETSTATE, TRUE, 0); }, 2},
      {"down", [](TProbeButton* b) { b->SetDown(true); }, 2},
      {"focused",
       [this](TProbeButton* b) {
         form->Show();
         b->SetFocus();
       },
       1},
      {"default", [](TProbeButton* b) { b->SetDefault(true); }, 1},
  };
  for (const Case& c : cases) {
    TProbeButton* b = Make();
    c.make(b);
    Pump();
    auto printed = Print(b);
    auto expected = Expected("BUTTON", c.state, b);
    EXPECT_EQ(DifferentPixels(printed.get(), expected.get()), 0) << c.what;
    EXPECT_EQ(b->CurrentState(), c.state) << c.what;
    Free(b);
  }
}

TEST_F(Button, DisabledLookIsTheNormalOneBlendedWithTheParent) {
  TProbeButton* b = Make();
  b->SetEnabled(false);
  auto printed = Print(b);
  auto expected = Expected("BUTTON", 0, b);
  TCacheInfo32 ci;
  ci.FillColor = ColorToRGB(form->Color());
  BmpDisabledKind(View32(expected.get()), false, true, ci, {b->Left(), b->Top()}, ColorToRGB(form->Color()));
  EXPECT_EQ(DifferentPixels(printed.get(), expected.get()), 0);
  auto normal = Expected("BUTTON", 0, b);
  EXPECT_GT(DifferentPixels(printed.get(), normal.get()), 0);
}

// A button bound to a disabled action is drawn disabled even when code enables the button; the
// action list's update (the application's idle work) brings the button's own state back in line,
// and an enabled action enables the button it follows.
TEST_F(Button, AButtonBoundToADisabledActionIsDrawnDisabled) {
  TProbeButton* b = Make();
  auto* list = Create<TActionList>(form.get());
  auto* action = Create<TAction>(form.get());
  action->SetActionList(list);
  b->SetAction(action);
  action->SetEnabled(false);
  EXPECT_FALSE(b->Enabled());
  b->SetEnabled(true);
  auto disabled = Expected("BUTTON", 0, b);
  TCacheInfo32 ci;
  ci.FillColor = ColorToRGB(form->Color());
  BmpDisabledKind(View32(disabled.get()), false, true, ci, {b->Left(), b->Top()}, ColorToRGB(form->Color()));
  EXPECT_EQ(DifferentPixels(Print(b).get(), disabled.get()), 0);

  list->UpdateActions();
  EXPECT_FALSE(b->Enabled());
  action->SetEnabled(true);
  EXPECT_TRUE(b->Enabled());
  EXPECT_EQ(DifferentPixels(Print(b).get(), Expected("BUTTON", 0, b).get()), 0);
}

// The skin state's hue offset and saturation recolour the finished face, each on its own.
TEST_F(Button, HueOffsetAndSaturationRecolourTheFace) {
  const struct { int hue, saturation; } cases[] = {{120, 0}, {0, -60}, {200, 40}};
  for (const auto& c : cases) {
    TProbeButton* b = Make();
    b->SkinData()->SetHUEOffset(c.hue);
    b->SkinData()->SetSaturation(c.saturation);
    auto expected = Expected("BUTTON", 0, b);
    if (c.hue != 0) ChangeBmpHUE(View32(expected.get()), c.hue);
    if (c.saturation != 0) ChangeBmpSaturation(View32(expected.get()), c.saturation);
    auto printed = Print(b);
    EXPECT_EQ(DifferentPixels(printed.get(), expected.get()), 0) << c.hue << " " << c.saturation;
    EXPECT_GT(DifferentPixels(printed.get(), Expected("BUTTON", 0, b).get()), 0) << "the test shows nothing";
    Free(b);
  }
}

TEST_F(Button, StatesAreClampedToTheSection) {
  // CHECKBOX has two states: pressed paints as hot.
  TProbeButton* b = Make();
  b->SkinData()->SetSkinSection("CHECKBOX");
  b->SetDown(true);
  auto printed = Print(b);
  EXPECT_EQ(DifferentPixels(printed.get(), Expected("CHECKBOX", 1, b).get()), 0);
}

TEST_F(Button, CaptionIsWrittenInTheSectionsFontColour) {
  TProbeButton* b = Make(L"Запись");
  auto printed = Print(b);
  auto bare = Expected("BUTTON", 0, b);
  ASSERT_GT(DifferentPixels(printed.get(), bare.get()), 0);
  const TColor font = manager->Records().gd[static_cast<std::size_t>(Section("BUTTON"))].Props[0].FontColor.Color;
  const std::uint32_t rgb = (font & 0xFF) << 16 | (font & 0xFF00) | ((font >> 16) & 0xFF);
  int inFontColour = 0;
  for (int y = 0; y < printed->Height(); ++y)
    for (int x = 0; x < printed->Width(); ++x) inFontColour += Rgb(printed.get(), x, y) == rgb;
  EXPECT_GT(inFontColour, 5);
}

// A button reading from the right writes its caption so: "A!" shows its narrow mark first.
TEST_F(Button, CaptionReadsInTheButtonsOrder) {
  TProbeButton* b = Make();
  ExpectCaptionReadsInItsOrder(
      [&](const std::wstring& text, TBiDiMode mode) {
        b->SetBiDiMode(mode);
        b->SetCaption(text);
        b->SkinData()->Invalidate();
        return Print(b);
      },
      TRect{0, 0, b->Width(), b->Height()});
}

// The caption is measured in the button's own font: a caption that fits stays on one line, centred
// as the system centres it.
TEST_F(Button, CaptionThatFitsStaysOnOneCentredLine) {
  TProbeButton* b = ControlsFixture::Make<TProbeButton>(20, 20, 61, 23, L"Get Trigger");
  b->SetAnimatEvents({});
  const TColor font = manager->Records().gd[static_cast<std::size_t>(Section("BUTTON"))].Props[0].FontColor.Color;
  const std::uint32_t rgb = (font & 0xFF) << 16 | (font & 0xFF00) | ((font >> 16) & 0xFF);
  const auto expected = CentredTextRows(b->Font(), L"Get Trigger", 61, 23);
  ASSERT_GE(expected.first, 0);
  const auto rows = RowsOfColour(Print(b).get(), rgb);
  EXPECT_NEAR(rows.first, expected.first, 1);
  EXPECT_NEAR(rows.second, expected.second, 1);
}

TEST_F(Button, ClicksRunOnClickOnceAndSetTheModalResult) {
  TProbeButton* b = Make(L"OK");
  b->SetModalResult(mrOk);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  SendMessageW(b->Handle(), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form->ModalResult(), mrOk);

  // The space bar pushes the button (the pressed look shows) and its release clicks it.
  form->Show();
  b->SetFocus();
  SendMessageW(b->Handle(), WM_KEYDOWN, VK_SPACE, 0x00390001);
  EXPECT_EQ(b->CurrentState(), 2);
  SendMessageW(b->Handle(), WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001u));
  Pump();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(b->CurrentState(), 1);
}

TEST_F(Button, DialogKeysClickTheDefaultAndTheCancelButton) {
  TProbeButton* ok = Make(L"OK");
  TProbeButton* cancel = Make(L"Отмена");
  ok->SetDefault(true);
  cancel->SetCancel(true);
  cancel->SetModalResult(mrCancel);
  int okClicks = 0, cancelClicks = 0;
  ok->OnClick = [&](TObject*) { ++okClicks; };
  cancel->OnClick = [&](TObject*) { ++cancelClicks; };
  form->Show();
  form->Perform(CM_DIALOGKEY, VK_RETURN, 0);
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(cancelClicks, 0);
  form->Perform(CM_DIALOGKEY, VK_ESCAPE, 0);
  EXPECT_EQ(cancelClicks, 1);
  EXPECT_EQ(form->ModalResult(), mrCancel);
  EXPECT_EQ(ok->CurrentState(), 1);  // the default button looks hot
}

// Every move of the focus in a form tells each button whether it is the active one now: a button
// whose look stays is not drawn again (a form full of buttons would repaint them all at each
// move), one that stops being the active default one is.
TEST_F(Button, AFocusMoveRedrawsOnlyTheButtonWhoseLookChanges) {
  // A pointer an earlier test left over the form would make a button hot: its look is not ours.
  SetCursorPos(0, 0);
  TProbeButton* ok = Make();  // no caption: the look is the section alone
  TProbeButton* other = Make();
  other->SetLeft(150);
  ok->SetDefault(true);
  auto* first = ControlsFixture::Make<TsEdit>(20, 100, 90, 22);
  auto* second = ControlsFixture::Make<TsEdit>(150, 100, 90, 22);
  form->Show();
  first->SetFocus();
  Pump();
  ASSERT_EQ(ok->CurrentState(), 1);
  const auto pending = [](TWinControl* c) { return GetUpdateRect(c->Handle(), nullptr, FALSE) != FALSE; };
  ASSERT_FALSE(pending(ok));
  ASSERT_FALSE(pending(other));
  second->SetFocus();
  EXPECT_FALSE(pending(ok));
  EXPECT_FALSE(pending(other));
  EXPECT_FALSE(ok->SkinData()->BGChanged);
  other->SetFocus();
  EXPECT_TRUE(pending(ok));
  Pump();
  EXPECT_EQ(ok->CurrentState(), 0);
  auto printed = Print(ok);
  auto expected = Expected("BUTTON", 0, ok);
  EXPECT_EQ(DifferentPixels(printed.get(), expected.get()), 0);
  // Back to an edit: the default button takes its look again.
  first->SetFocus();
  EXPECT_TRUE(pending(ok));
  Pump();
  EXPECT_EQ(ok->CurrentState(), 1);
}

// A hidden default button still hears where the focus went: shown again while another button has
// the focus, Enter is not its.
TEST_F(Button, AHiddenDefaultButtonFollowsTheFocusToo) {
  TProbeButton* ok = Make(L"OK");
  TProbeButton* other = Make(L"Other");
  other->SetLeft(150);
  ok->SetDefault(true);
  int okClicks = 0;
  ok->OnClick = [&](TObject*) { ++okClicks; };
  form->Show();
  Pump();
  ok->SetVisible(false);
  other->SetFocus();
  ok->SetVisible(true);
  Pump();
  form->Perform(CM_DIALOGKEY, VK_RETURN, 0);
  EXPECT_EQ(okClicks, 0);
}

TEST_F(Button, SplitStripDropsTheMenuBelowWithoutClicking) {
  TProbeButton* b = Make();
  b->SetStyle(bsSplitButton);
  auto* menu = Create<TScriptMenu>(form.get());
  b->SetDropDownMenu(menu);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  std::unique_ptr<TBitmap> whileOpen;
  menu->chosen = [&] { whileOpen = Print(b); };
  const LPARAM inStrip = MAKELPARAM(b->Width() - 5, 10);
  SendMessageW(b->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, inStrip);
  SendMessageW(b->Handle(), WM_LBUTTONUP, 0, inStrip);
  Pump();
  EXPECT_EQ(menu->shown, 1);
  const TPoint corner = b->ClientToScreen({0, b->Height()});
  EXPECT_EQ(menu->at, corner);
  EXPECT_EQ(clicks, 0);
  ASSERT_TRUE(whileOpen);
  EXPECT_EQ(Rgb(whileOpen.get(), 3, 3), Rgb(Expected("BUTTON", 2, b).get(), 3, 3));
  EXPECT_FALSE(b->MenuDropped());

  // A press left of the strip is an ordinary click.
  const LPARAM outside = MAKELPARAM(10, 10);
  SendMessageW(b->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, outside);
  SendMessageW(b->Handle(), WM_LBUTTONUP, 0, outside);
  Pump();
  EXPECT_EQ(menu->shown, 1);
  EXPECT_EQ(clicks, 1);
}

// Any mouse button pressed in the strip drops the menu.
TEST_F(Button, EveryMouseButtonsPressInTheSplitStripDropsTheMenu) {
  TProbeButton* b = Make();
  b->SetStyle(bsSplitButton);
  auto* menu = Create<TScriptMenu>(form.get());
  b->SetDropDownMenu(menu);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  const LPARAM inStrip = MAKELPARAM(b->Width() - 5, 10);
  for (const UINT press : {WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDBLCLK}) {
    SCOPED_TRACE(press);
    menu->shown = 0;
    SendMessageW(b->Handle(), press, 0, inStrip);
    Pump();
    EXPECT_EQ(menu->shown, 1);
    EXPECT_FALSE(b->MenuDropped());
  }
  EXPECT_EQ(clicks, 0);
}

TEST_F(Button, AMenuHandlerMayFreeTheButton) {
  TProbeButton* b = Make();
  b->SetStyle(bsSplitButton);
  auto* menu = Create<TScriptMenu>(form.get());
  b->SetDropDownMenu(menu);
  menu->chosen = [&] { Free(b); };
  SendMessageW(b->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(85, 10));
  Pump();
  EXPECT_EQ(menu->shown, 1);
  EXPECT_EQ(form->ComponentCount(), 1);  // the menu and no button
}

// A split button's menu that fails, in its OnPopup or in the chosen item's handler: the failure
// reaches the application and the strip is up again.
TEST_F(Button, ASplitMenuThatRaisesLeavesTheStripUp) {
  for (const RaisingMenuCase& c : kRaisingMenuCases) {
    SCOPED_TRACE(c.where);
    TProbeButton* b = Make();
    b->SetStyle(bsSplitButton);
    b->SetDropDownMenu(MakeRaisingMenu(form.get(), c));
    testsupport::ExceptionReports reports;
    DropRaisingMenu(c, [&] { SendMessageW(b->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(b->Width() - 5, 10)); });
    EXPECT_EQ(reports.texts, std::vector<std::wstring>{kMenuFailure});
    EXPECT_FALSE(b->MenuDropped());
    delete b;
  }
}

TEST_F(Button, SplitButtonDrawsItsStrip) {
  TProbeButton* b = Make();
  b->SetStyle(bsSplitButton);
  auto printed = Print(b);
  auto plain = Expected("BUTTON", 0, b);
  // The separator at Width - 15 from y 4 on; nothing else changes left of the strip.
  const TColor font = manager->Records().gd[static_cast<std::size_t>(Section("BUTTON"))].Props[0].FontColor.Color;
  const std::uint32_t rgb = (font & 0xFF) << 16 | (font & 0xFF00) | ((font >> 16) & 0xFF);
  EXPECT_EQ(Rgb(printed.get(), b->Width() - 15, 10), rgb);
  for (int y = 0; y < b->Height(); ++y)
    for (int x = 0; x < b->Width() - 16; ++x)
      ASSERT_EQ(Rgb(printed.get(), x, y), Rgb(plain.get(), x, y)) << x << "," << y;
}

TEST_F(Button, CornerCutBorderGivesTheWindowARegionAndLeaksNone) {
  TProbeButton* b = Make();
  b->SkinData()->SetSkinSection("BUTTON_HUGE");
  Print(b);
  HRGN probe = CreateRectRgn(0, 0, 1, 1);
  EXPECT_NE(GetWindowRgn(b->Handle(), probe), ERROR);
  DeleteObject(probe);
  for (int i = 0; i < 200; ++i) {
    // A region prepared outside the paint (the first frame of a fade) is deleted by the next paint.
    b->Perform(SM_ALPHACMD, AlphaCmd(ACMD_PREPARECACHE), 0);
    const HRGN held = b->HeldRegion();
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(GetObjectType(held), static_cast<DWORD>(OBJ_REGION));
    Print(b);
    ASSERT_EQ(GetObjectType(held), 0u) << "paint " << i;
  }
  b->Perform(SM_ALPHACMD, AlphaCmd(ACMD_PREPARECACHE), 0);
  const HRGN held = b->HeldRegion();
  ASSERT_EQ(GetObjectType(held), static_cast<DWORD>(OBJ_REGION));
  Free(b);
  EXPECT_EQ(GetObjectType(held), 0u);
}

TEST_F(Button, FadeEndsOnTheHotLookAndAFreedButtonTakesItsTimer) {
  TProbeButton* b = Make();
  b->SetAnimatEvents({TacAnimatEvent::aeMouseEnter});
  Print(b);
  b->Perform(CM_MOUSEENTER);
  ASSERT_NE(b->Fade(), nullptr);
  for (int i = 0; i < 50 && b->Fade() != nullptr; ++i) b->Fade()->Timer();
  EXPECT_EQ(b->Fade(), nullptr);
  EXPECT_EQ(DifferentPixels(Print(b).get(), Expected("BUTTON", 1, b).get()), 0);

  b->Perform(CM_MOUSELEAVE);
  b->SetAnimatEvents({TacAnimatEvent::aeMouseEnter});
  b->Perform(CM_MOUSEENTER);
  ASSERT_NE(b->Fade(), nullptr);
  const int before = form->ComponentCount();
  Free(b);
  EXPECT_EQ(form->ComponentCount(), before - 1);
  Pump();
}

TEST_F(Button, AThrowingEnterHandlerLeavesRedrawingOnAndFocusHandlingIntact) {
  TProbeButton* b = Make();
  form->Show();
  ASSERT_TRUE(IsWindowVisible(b->Handle()));
  b->OnEnter = [](TObject*) { throw Exception(L"enter failed"); };
  EXPECT_THROW(b->Perform(CM_ENTER), Exception);
  EXPECT_TRUE(IsWindowVisible(b->Handle()));  // WM_SETREDRAW is back on
  // The next focus gain is handled in full again: it marks the look changed.
  b->OnEnter = nullptr;
  b->SkinData()->BGChanged = false;
  b->Perform(CM_ENTER);
  EXPECT_TRUE(b->SkinData()->BGChanged);
}

TEST_F(Button, WithoutASkinItDrawsTheSystemsButton) {
  TProbeButton* b = Make(L"OK");
  auto skinned = Print(b);
  manager->SetActive(false);
  auto printed = Print(b);
  EXPECT_GT(DifferentPixels(printed.get(), skinned.get()), 0);
  // A face with an edge (themed or classic) and the caption on it.
  const std::uint32_t face = Rgb(printed.get(), 5, 5);
  EXPECT_NE(Rgb(printed.get(), b->Width() / 2, b->Height() - 1), face);
  int caption = 0;
  for (int x = 5; x < b->Width() - 5; ++x) caption += Rgb(printed.get(), x, b->Height() / 2) != face;
  EXPECT_GT(caption, 2);
  // Only the system's word makes the plain face pressed: not Down, not a dropped menu. The face's
  // edge stays raised (the caption still shifts with the pressed state).
  b->SetStyle(bsSplitButton);
  auto up = Print(b);
  b->SetDown(true);
  b->SetMenuDropped(true);
  EXPECT_EQ(DifferencesInEdge(Print(b).get(), up.get(), 3), 0);
}

// A 16 x 16 image of one opaque colour (0xRRGGBB).
std::unique_ptr<TBitmap> Solid(std::uint32_t rgb) {
  auto b = NewBitmap32(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) View32(b.get()).At(x, y).U = 0xFF000000u | rgb;
  return b;
}

bool Near(std::uint32_t rgb, std::uint32_t expected) {
  for (int shift : {0, 8, 16}) {
    const int a = (rgb >> shift) & 0xFF, b = (expected >> shift) & 0xFF;
    if (a - b > 2 || b - a > 2) return false;
  }
  return true;
}

TEST_F(Button, ImageListGlyphFollowsTheStateAndTheAlignment) {
  auto* images = Create<TImageList>(form.get(), 16, 16);
  images->Add(Solid(0xFF0000).get());
  images->Add(Solid(0x00FF00).get());
  images->Add(Solid(0x0000FF).get());
  TProbeButton* b = Make(L"Пуск");
  b->SetImages(images);
  b->SetImageIndex(0);
  b->SetHotImageIndex(1);
  b->SetPressedImageIndex(2);
  b->SetDisabledImageIndex(7);  // outside the list: the normal image
  // Left-aligned: at (margin 0 + content margin 6, (28 - 16) / 2); the centre of the glyph.
  const int x = 6 + 8, y = 6 + 8;
  EXPECT_EQ(b->GlyphRect(), (TRect{6, 6, 22, 22}));
  EXPECT_TRUE(Near(Rgb(Print(b).get(), x, y), 0xFF0000));
  b->Perform(CM_MOUSEENTER);
  EXPECT_TRUE(Near(Rgb(Print(b).get(), x, y), 0x00FF00));
  b->SetDown(true);  // pressed: the pressed image, one pixel down and right
  EXPECT_EQ(b->GlyphRect(), (TRect{7, 7, 23, 23}));
  EXPECT_TRUE(Near(Rgb(Print(b).get(), x + 1, y + 1), 0x0000FF));
  b->SetDown(false);
  b->Perform(CM_MOUSELEAVE);
  b->SetEnabled(false);
  EXPECT_EQ(b->GlyphIndex(), 0);
  b->SetEnabled(true);
  b->SetImageAlignment(iaRight);
  EXPECT_TRUE(Near(Rgb(Print(b).get(), b->Width() - 6 - 8, y), 0xFF0000));
  // Focused: the selected image.
  images->Add(Solid(0xFFFF00).get());
  b->SetSelectedImageIndex(3);
  form->Show();
  b->SetFocus();
  Pump();
  ASSERT_EQ(GetFocus(), b->Handle());
  EXPECT_EQ(b->GlyphIndex(), 3);
  EXPECT_TRUE(Near(Rgb(Print(b).get(), b->Width() - 6 - 8, y), 0xFFFF00));
}

// Without a skin the glyph is drawn as with one: the state's image as it is, a disabled button's
// own image never greyed.
TEST_F(Button, WithoutASkinTheDisabledImageIsNotGreyed) {
  auto* images = Create<TImageList>(form.get(), 16, 16);
  images->Add(Solid(0xFF0000).get());
  images->Add(Solid(0x00FF00).get());
  TProbeButton* b = Make(L"Пуск");
  b->SetImages(images);
  b->SetImageIndex(0);
  b->SetDisabledImageIndex(1);
  manager->SetActive(false);
  b->SetEnabled(false);
  ASSERT_EQ(b->GlyphIndex(), 1);
  const TRect g = b->GlyphRect();
  const std::uint32_t centre = Rgb(Print(b).get(), (g.Left + g.Right) / 2, (g.Top + g.Bottom) / 2);
  EXPECT_TRUE(Near(centre, 0x00FF00)) << std::hex << centre;
}

TEST_F(Button, CommandLinkWritesItsNoteBelowTheCaption) {
  TProbeButton* b = ControlsFixture::Make<TProbeButton>(20, 20, 200, 70, L"Записать");
  b->SetAnimatEvents({});
  b->SetStyle(bsCommandLink);
  auto bare = Print(b);
  b->SetCommandLinkHint(L"в память блока");
  auto noted = Print(b);
  const TRect caption = b->CaptionRect();
  int belowChanged = 0, aboveChanged = 0;
  for (int y = 0; y < b->Height(); ++y)
    for (int x = 0; x < b->Width(); ++x) {
      if (Rgb(bare.get(), x, y) == Rgb(noted.get(), x, y)) continue;
      (y >= caption.Bottom + 6 ? belowChanged : aboveChanged)++;
    }
  EXPECT_GT(belowChanged, 10);
  EXPECT_EQ(aboveChanged, 0);
}

// A command link reading from the right writes its note below the caption so too.
TEST_F(Button, CommandLinkNoteReadsInTheButtonsOrder) {
  TProbeButton* b = ControlsFixture::Make<TProbeButton>(20, 20, 200, 70, L"Записать");
  b->SetAnimatEvents({});
  b->SetStyle(bsCommandLink);
  const int below = b->CaptionRect().Bottom + 6;
  ExpectCaptionReadsInItsOrder(
      [&](const std::wstring& text, TBiDiMode mode) {
        b->SetBiDiMode(mode);
        b->SetCommandLinkHint(text);
        b->SkinData()->Invalidate();
        return Print(b);
      },
      TRect{0, below, b->Width(), b->Height()});
}

// The focus frame: a dotted frame on the caption rectangle inflated by FocusMargin, drawn only when
// the button has the focus and a caption, ShowFocus is set and the section asks for it.
TEST_F(Button, FocusFrameFollowsFocusMarginShowFocusAndTheSection) {
  TsGeneralData& section = manager->Records().gd[std::size_t(Section("BUTTON"))];
  form->Show();
  for (const TFocusFrameCase& c : kFocusFrameCases) {
    if (!c.ShowCaption) continue;  // a push button always shows its caption
    SCOPED_TRACE(c.What);
    TProbeButton* b = ControlsFixture::Make<TProbeButton>(20, 20, 120, 34, L"Записать");
    b->SetAnimatEvents({});
    b->SetFocus();
    Pump();
    ASSERT_EQ(GetFocus(), b->Handle());
    ExpectFocusFrame(b, c, section);
    Free(b);
  }
  section.ShowFocus = false;
}

// The pixel each paint of a button leaves at the middle of its fifth row, read from the screen.
WNDPROC underFlash = nullptr;
std::vector<std::uint32_t> flashPainted;
LRESULT CALLBACK RecordPaintedPixel(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  const LRESULT r = CallWindowProcW(underFlash, w, m, wp, lp);
  if (m == WM_PAINT) {
    RECT rc{};
    GetClientRect(w, &rc);
    const HDC dc = GetDC(w);
    const COLORREF c = GetPixel(dc, rc.right / 2, 4);
    ReleaseDC(w, dc);
    flashPainted.push_back(std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c));
  }
  return r;
}

// A click quicker than the press's fade still shows the pressed look: the release draws it at once
// before the button takes its hot look.
TEST_F(Button, AQuickClickFlashesThePressedLook) {
  form->Show();
  TProbeButton* b = Make();
  b->SetAnimatEvents({TacAnimatEvent::aeMouseDown, TacAnimatEvent::aeMouseUp});
  Pump();
  const std::uint32_t pressed = Rgb(Expected("BUTTON", 2, b).get(), b->Width() / 2, 4);
  ASSERT_NE(pressed, Rgb(Expected("BUTTON", 1, b).get(), b->Width() / 2, 4));
  flashPainted.clear();
  underFlash = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(b->Handle(), GWLP_WNDPROC, LONG_PTR(&RecordPaintedPixel)));
  SendMessageW(b->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  ASSERT_NE(b->Fade(), nullptr) << "the press fades";
  flashPainted.clear();
  SendMessageW(b->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  SetWindowLongPtrW(b->Handle(), GWLP_WNDPROC, LONG_PTR(underFlash));
  EXPECT_NE(std::find(flashPainted.begin(), flashPainted.end(), pressed), flashPainted.end())
      << "the release painted no pressed look";
}

// Skinned, OnMouseEnter and OnMouseLeave come before the look changes; plain, after the face that
// reads FMouseAbove has been repainted; and not at all while the button is disabled.
TEST_F(Button, MouseEnterAndLeaveComeFirstAndOnlyWhileEnabled) {
  for (const PushKind& kind : {kPushButton, kBitBtn})
    for (const bool skinned : {true, false}) {
      SCOPED_TRACE(std::string(kind.name) + (skinned ? ", skinned" : ", plain"));
      manager->SetActive(skinned);
      Pump();
      TButton* b = kind.make(*this, {});
      TsCommonData* d = kind.data(b);
      std::vector<std::pair<char, bool>> seen;  // event, and whether the button was hot then
      b->OnMouseEnter = [&](TObject*) { seen.emplace_back('e', d->FMouseAbove); };
      b->OnMouseLeave = [&](TObject*) { seen.emplace_back('l', d->FMouseAbove); };
      b->Perform(CM_MOUSEENTER);
      b->Perform(CM_MOUSELEAVE);
      const std::vector<std::pair<char, bool>> want =
          skinned ? std::vector<std::pair<char, bool>>{{'e', false}, {'l', true}}
                  : std::vector<std::pair<char, bool>>{{'e', true}, {'l', false}};
      EXPECT_EQ(seen, want);
      seen.clear();
      b->SetEnabled(false);
      b->Perform(CM_MOUSEENTER);
      b->Perform(CM_MOUSELEAVE);
      EXPECT_TRUE(seen.empty());
      Free(b);
    }
  manager->SetActive(true);
}

// The space bar pushes the focused button, and its character, which the form hands round as a
// dialog character, brings the pressed look at once; the key's release brings the focused look
// back and clicks. Messages run through the application's own loop, as typed keys do.
TEST_F(Button, TheSpaceBarShowsThePressedLookAndItsReleaseClicks) {
  SetCursorPos(0, 0);  // a pointer over the form would make the button hot whatever the keys did
  form->Show();
  for (const PushKind& kind : {kPushButton, kBitBtn}) {
    SCOPED_TRACE(kind.name);
    TButton* b = kind.make(*this, {});
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    const std::uint32_t hot = LookPixel(Expected("BUTTON", 1, b).get());
    const std::uint32_t pressed = LookPixel(Expected("BUTTON", 2, b).get());
    ASSERT_NE(hot, pressed);
    b->SetFocus();
    Application->ProcessMessages();
    ASSERT_EQ(LookPixel(kind.data(b)->CacheBmp()), hot) << "focused";
    PostMessageW(b->Handle(), WM_KEYDOWN, VK_SPACE, 0x00390001);
    Application->ProcessMessages();
    EXPECT_EQ(LookPixel(kind.data(b)->CacheBmp()), pressed);
    EXPECT_EQ(clicks, 0);
    PostMessageW(b->Handle(), WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001u));
    Application->ProcessMessages();
    EXPECT_EQ(LookPixel(kind.data(b)->CacheBmp()), hot);
    EXPECT_EQ(clicks, 1);
    Free(b);
  }
}

// A left release the button never saw pressed (the press went down elsewhere): the push button
// ignores it, the bitmap button ends its running fade and lets OnMouseUp see the release.
TEST_F(Button, AReleaseWithoutAPressReachesOnlyTheBitmapButtonsHandlers) {
  const struct {
    const PushKind& kind;
    bool passed;
  } rows[] = {{kPushButton, false}, {kBitBtn, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind.name);
    TButton* b = row.kind.make(*this, {TacAnimatEvent::aeMouseEnter});
    int ups = 0;
    b->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    Print(b);
    b->Perform(CM_MOUSEENTER);
    ASSERT_NE(row.kind.fade(b), nullptr) << "the pointer's arrival fades";
    SendMessageW(b->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(ups, row.passed ? 1 : 0);
    EXPECT_EQ(row.kind.fade(b) == nullptr, row.passed) << "the fade ended";
    Free(b);
  }
}

// A press that lost the mouse is over: a release coming after it is one the button never saw
// pressed, taken as in the test above, and not a release of the press that would fade to its look.
TEST_F(Button, AReleaseAfterThePressLostTheMouseIsAStrayOne) {
  form->Show();
  const struct {
    const PushKind& kind;
    bool passed;
  } rows[] = {{kPushButton, false}, {kBitBtn, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind.name);
    TButton* b = row.kind.make(*this, {TacAnimatEvent::aeMouseUp});
    int ups = 0;
    b->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    Print(b);
    SendMessageW(b->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ASSERT_EQ(GetCapture(), b->Handle());
    ReleaseCapture();
    SendMessageW(b->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(ups, row.passed ? 1 : 0);
    EXPECT_EQ(row.kind.fade(b), nullptr) << "the release faded as a press's";
    Free(b);
  }
}

// The form answering the skin's question whether it is busy rendering as the test says.
struct BusyParent {
  explicit BusyParent(TControl* c) : control(c), saved(c->WindowProc) {
    c->WindowProc = TWndMethod(this, &BusyParent::Proc);
  }
  ~BusyParent() { control->WindowProc = saved; }
  void Proc(TMessage& m) {
    if (m.Msg == SM_ALPHACMD && CommandOf(m.WParam) == ACMD_ISBUSY) {
      m.Result = busy ? 1 : 0;
      return;
    }
    saved(m);
  }
  TControl* control;
  TWndMethod saved;
  bool busy = false;
};

// A press while the parent is busy rendering keeps the button's next looks back until the parent
// says it is done, even when the press fades and so no paint asked the parent: no look is drawn
// over a background still in the making.
TEST_F(Button, APressWhileTheParentIsBusyWaitsForTheParentsWord) {
  form->Show();
  for (const PushKind& kind : {kPushButton, kBitBtn}) {
    SCOPED_TRACE(kind.name);
    TButton* b = kind.make(*this, {TacAnimatEvent::aeMouseDown});
    const std::uint32_t hot = LookPixel(Expected("BUTTON", 1, b).get());
    const std::uint32_t pressed = LookPixel(Expected("BUTTON", 2, b).get());
    Pump();
    b->Perform(CM_MOUSEENTER);
    {
      BusyParent parent(form.get());
      parent.busy = true;
      SendMessageW(b->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
      ASSERT_NE(kind.fade(b), nullptr) << "the press fades";
      for (int i = 0; i < 50 && kind.fade(b) != nullptr; ++i) kind.fade(b)->Timer();
      ASSERT_EQ(kind.fade(b), nullptr);
      ASSERT_EQ(LookPixel(kind.data(b)->CacheBmp()), pressed);
      // Done, but not said yet; the pointer leaves the held button, which takes its focused look.
      parent.busy = false;
      b->Perform(CM_MOUSELEAVE);
      EXPECT_EQ(LookPixel(kind.data(b)->CacheBmp()), pressed) << "drawn before the parent's word";
    }
    SetParentUpdated(form.get());
    EXPECT_EQ(LookPixel(kind.data(b)->CacheBmp()), hot);
    SendMessageW(b->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    Free(b);
  }
}

TEST_F(Button, ControlsAreRegisteredByNameWithTheirConstructionValuesAsDefaults) {
  RegisterButtonClasses();
  RegisterCheckBoxClasses();
  RegisterRadioButtonClasses();
  for (const wchar_t* name : {L"TsButton", L"TsCheckBox", L"TsRadioButton"}) {
    TComponent* c = CreateComponent(name, form.get());
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->ClassName(), name);
    const TClassInfo& info = GetClass(name);
    ASSERT_FALSE(info.Properties.empty()) << name;
    for (const TPropInfo& p : info.Properties) {
      if (!p.HasDefault) continue;
      EXPECT_TRUE(p.IsDefault(c)) << name << "." << std::string(p.Name.begin(), p.Name.end());
    }
  }
  TComponent* b = CreateComponent(L"TsButton", form.get());
  EXPECT_EQ(GetOrdProp(b, L"WordWrap"), 1);
  EXPECT_EQ(GetOrdProp(b, L"ContentMargin"), 6);
  EXPECT_EQ(GetOrdProp(b, L"FocusMargin"), 1);
  TComponent* box = CreateComponent(L"TsCheckBox", form.get());
  EXPECT_EQ(GetOrdProp(box, L"Margin"), 2);
  EXPECT_EQ(GetOrdProp(box, L"AutoSize"), 1);
}

// What Application->ShowHint said at each paint of a button.
WNDPROC underHintProbe = nullptr;
std::vector<bool> hintsAtPaint;
LRESULT CALLBACK RecordHintsAtPaint(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_PAINT) hintsAtPaint.push_back(Application->ShowHint());
  return CallWindowProcW(underHintProbe, w, m, wp, lp);
}

// A press switches the application's hints off (which hides one that shows) while the pressed look
// is drawn, and gives the switch back as it was, on or off.
TEST_F(Button, APressSwitchesHintsOffWhileItsLookIsDrawn) {
  form->Show();
  for (const bool hints : {true, false}) {
    SCOPED_TRACE(hints ? "hints on" : "hints off");
    Application->SetShowHint(hints);
    TProbeButton* b = Make(L"OK");
    Pump();
    hintsAtPaint.clear();
    underHintProbe =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(b->Handle(), GWLP_WNDPROC, LONG_PTR(&RecordHintsAtPaint)));
    SendMessageW(b->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SetWindowLongPtrW(b->Handle(), GWLP_WNDPROC, LONG_PTR(underHintProbe));
    ASSERT_FALSE(hintsAtPaint.empty()) << "the press drew nothing";
    EXPECT_FALSE(hintsAtPaint.front());
    EXPECT_EQ(Application->ShowHint(), hints);
    SendMessageW(b->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(Application->ShowHint(), hints);
    Free(b);
  }
  Application->SetShowHint(true);
}

using TCountingButton = TCountingBuilds<TsButton>;

// A button that lies partly outside its parent's client area renders its look again at every paint
// (what shows of the parent behind it may have changed); one wholly inside keeps its cache.
TEST_F(Button, APartlyHiddenButtonRendersItsLookAtEveryPaint) {
  form->Show();
  for (const PartlyHiddenCase& c : kPartlyHiddenCases) {
    SCOPED_TRACE(c.what);
    auto* b = ControlsFixture::Make<TCountingButton>(c.left, 20, 90, 28, L"OK");
    b->SetAnimatEvents({});
    Pump();
    RedrawWindow(b->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);  // learns where it lies
    b->builds = 0;
    for (int i = 0; i < 3; ++i) RedrawWindow(b->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ExpectBuildsOverThreePaints(c, b->builds);
    Free(b);
  }
}

// A button whose border cuts its corners and that became narrower and lower has its parent (which
// keeps no cache) repaint the three old corners it no longer covers: the cut corner pixels, which
// the window never covered, are among them. The corner sizes are the border image's margins.
TEST_F(Button, ShrinkingACornerCutButtonHasItsParentRepaintTheOldCorners) {
  form->Show();
  TProbeButton* b = Make();
  b->SkinData()->SetSkinSection("BUTTON_HUGE");
  b->SetBounds(20, 20, 160, 90);
  Pump();
  RedrawWindow(b->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const int borderIndex = manager->Records().gd[std::size_t(Section("BUTTON_HUGE"))].BorderIndex;
  ASSERT_GE(borderIndex, 0);
  const TsMaskData& md = manager->Records().ma[std::size_t(borderIndex)];
  ASSERT_EQ(md.CornerType, 2);
  const RECT old{20, 20, 180, 110};
  // The corner pixels of the old bounds, each cut away by the window's region.
  const POINT corners[] = {{old.right - 1, old.top}, {old.right - 1, old.bottom - 1}, {old.left, old.bottom - 1}};
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(b->Handle(), shape), ERROR);
  for (const POINT& p : corners) ASSERT_FALSE(PtInRegion(shape, p.x - old.left, p.y - old.top)) << p.x << "," << p.y;
  DeleteObject(shape);
  Pump();
  ValidateRect(form->Handle(), nullptr);
  // Narrower and lower by more than the margins: the old corners lie outside the new bounds.
  b->SetBounds(20, 20, 160 - md.WR - 10, 90 - md.WB - 10);
  RedrawWindow(b->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  HRGN pending = CreateRectRgn(0, 0, 0, 0);
  GetUpdateRgn(form->Handle(), pending, FALSE);
  for (const POINT& p : corners) EXPECT_TRUE(PtInRegion(pending, p.x, p.y)) << p.x << "," << p.y;
  DeleteObject(pending);
  Free(b);
}

}  // namespace
}  // namespace skin
