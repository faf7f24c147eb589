// The skinned colour dialog driven from code with our skin: edits kept in step, custom slots, the
// dialog's result and custom colours, the screen picker, the cursor freed when a press is lost, and
// a fresh start.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "classlib/Dialogs.h"
#include "classlib/ExtCtrls.h"
#include "classlib/ScopeExit.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sColorDialog.h"
#include "skin/controls/sCurrencyEdit.h"
#include "skin/controls/sLabel.h"
#include "skin/controls/sMaskEdit.h"
#include "skin/controls/sPanel.h"
#include "skin/controls/sSpeedButton.h"
#include "skin/forms/sSkinProvider.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/support/ModalWatchdog.h"
#include "tests/support/MoveCursor.h"

namespace skin::test {
namespace {

using classlib::TColor;

constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x00FF00;
constexpr TColor kBlue = 0xFF0000;

struct ColorDialog : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    RegisterSkinProviderClasses();
    RegisterColorDialogClasses();
  }
  void TearDown() override { ClipCursor(nullptr); }

  Owned<TsColorDialogForm> NewForm() {
    Owned<TsColorDialogForm> f(classlib::Create<TsColorDialogForm>(classlib::Application));
    f->Show();
    Pump();
    return f;
  }

  // Calls Run, which enters a modal loop, and Step from a timer inside that loop once Shown holds;
  // the step must end the loop. A window that never shows must not hang the test: after five
  // seconds the step runs anyway and the test fails; a loop that the step did not end is ended by
  // the watchdog, and the test fails.
  template <class Run>
  static auto WhileModal(Run run, std::function<bool()> Shown, std::function<void(bool Late)> Step) {
    Owned<classlib::TTimer> timer(classlib::Create<classlib::TTimer>(nullptr));
    timer->SetInterval(20);
    int ticks = 0;
    timer->OnTimer = [&](classlib::TObject*) {
      const bool late = ++ticks > 250;
      if (late) ADD_FAILURE() << "the modal window did not show";
      if (Shown() || late) {
        timer->SetEnabled(false);
        Step(late);
      }
    };
    timer->SetEnabled(true);
    const testsupport::ModalWatchdog watchdog("the modal window was still up: the step did not close it");
    return run();
  }

  // Runs Dialog.Execute while Step acts on the open form; the step must close it.
  bool ExecuteWith(TsColorDialog& Dialog, std::function<void(TsColorDialogForm&)> Step) {
    return WhileModal([&] { return Dialog.Execute(); }, [] { return sColorDialogForm && sColorDialogForm->Showing(); },
                      [&](bool) {
                        if (sColorDialogForm) Step(*sColorDialogForm);
                      });
  }

  static RECT Clip() {
    RECT r{};
    GetClipCursor(&r);
    return r;
  }
  static bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
};

TEST_F(ColorDialog, HexRedFillsEveryOtherField) {
  auto f = NewForm();
  f->SetCurrentColor(kGreen);
  ASSERT_EQ(f->sREdit->Text(), L"0");
  f->sEditHex->SetText(L"FF0000");
  EXPECT_EQ(f->sREdit->Text(), L"255");
  EXPECT_EQ(f->sGEdit->Text(), L"0");
  EXPECT_EQ(f->sBEdit->Text(), L"0");
  EXPECT_EQ(f->sEditDecimal->Text(), L"255");
  EXPECT_EQ(f->sHEdit->Text(), L"0");
  EXPECT_EQ(f->sSEdit->Text(), L"100");
  EXPECT_EQ(f->sVEdit->Text(), L"100");
  EXPECT_EQ(f->SelectedColor(), kRed);
  EXPECT_EQ(f->sEditHex->Text(), L"FF0000");
}

TEST_F(ColorDialog, TheFieldBeingTypedIsNotRewritten) {
  auto f = NewForm();
  // "0000FF" read as typed so far: "FF" is 0x0000FF, blue, whose full text would be "0000FF".
  f->sEditHex->SetText(L"FF");
  EXPECT_EQ(f->sBEdit->Text(), L"255");
  EXPECT_EQ(f->sREdit->Text(), L"0");
  EXPECT_EQ(f->sEditHex->Text().substr(0, 2), L"FF");
  // The decimal field likewise: 65280 is green.
  f->sEditDecimal->SetText(L"65280");
  EXPECT_EQ(f->sGEdit->Text(), L"255");
  EXPECT_EQ(f->sEditHex->Text(), L"00FF00");
  EXPECT_EQ(f->sEditDecimal->Text(), L"65280");
}

TEST_F(ColorDialog, AWhiteCustomSlotPicksNothing) {
  auto f = NewForm();
  f->SetCurrentColor(kRed);
  f->sBitBtn3->Click();
  f->SetCurrentColor(kGreen);
  f->AddPal->SetItemIndex(1);
  EXPECT_EQ(f->SelectedColor(), kGreen);
  EXPECT_EQ(f->sEditHex->Text(), L"00FF00");
  // A filled slot does pick.
  f->AddPal->SetItemIndex(0);
  EXPECT_EQ(f->SelectedColor(), kRed);
}

TEST_F(ColorDialog, AddThreeTimesFillsTheFirstThreeSlots) {
  auto f = NewForm();
  for (TColor c : {kRed, kGreen, kBlue}) {
    f->SetCurrentColor(c);
    f->sBitBtn3->Click();
  }
  classlib::TStrings* slots = f->AddPal->Colors();
  ASSERT_EQ(slots->Count(), 16);
  EXPECT_EQ(slots->Strings(0), L"FF0000");
  EXPECT_EQ(slots->Strings(1), L"00FF00");
  EXPECT_EQ(slots->Strings(2), L"0000FF");
  for (int i = 3; i < 16; ++i) EXPECT_EQ(slots->Strings(i), L"FFFFFF") << i;
}

TEST_F(ColorDialog, CancelOrCloseKeepsColorYetCopiesTheCustomColours) {
  const std::function<void(TsColorDialogForm&)> leave[] = {
      [](TsColorDialogForm& f) { f.sBitBtn2->Click(); },
      // The caption's close box (Alt+F4 alike).
      [](TsColorDialogForm& f) { SendMessageW(f.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); },
  };
  for (const auto& Leave : leave) {
    Owned<TsColorDialog> dialog(classlib::Create<TsColorDialog>(nullptr));
    dialog->SetColor(0x123456);
    dialog->CustomColors()->Add(L"112233");
    const bool chosen = ExecuteWith(*dialog, [&](TsColorDialogForm& f) {
      f.sEditHex->SetText(L"FF0000");
      f.sBitBtn3->Click();
      Leave(f);
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(dialog->Color(), 0x123456);
    ASSERT_EQ(dialog->CustomColors()->Count(), 16);
    EXPECT_EQ(dialog->CustomColors()->Strings(0), L"FF0000");
    EXPECT_EQ(dialog->CustomColors()->Strings(1), L"FFFFFF");
  }
}

TEST_F(ColorDialog, OkReturnsThePickedColourAndTheWidthFollowsTheOptions) {
  struct Case {
    classlib::TColorDialogOptions options;
    int width;
    bool defineEnabled;
  } cases[] = {
      {{classlib::cdFullOpen}, 541, false},
      {{}, 235, true},
      {{classlib::cdPreventFullOpen}, 235, false},
  };
  for (const Case& c : cases) {
    Owned<TsColorDialog> dialog(classlib::Create<TsColorDialog>(nullptr));
    dialog->SetOptions(c.options);
    dialog->SetColor(kRed);
    int width = 0;
    bool defineEnabled = false;
    std::wstring hexAtShow;
    const bool chosen = ExecuteWith(*dialog, [&](TsColorDialogForm& f) {
      width = f.Width();
      defineEnabled = f.sBitBtn4->Enabled();
      hexAtShow = f.sEditHex->Text();
      f.sEditHex->SetText(L"00FF00");
      f.sBitBtn1->Click();
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(dialog->Color(), kGreen);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(defineEnabled, c.defineEnabled);
    EXPECT_EQ(hexAtShow, L"FF0000");
  }
}

// A press in the field takes hue and saturation from the point (hue x·360/width, saturation
// 1 - y/height) and the colour of that hue at the gradient row the marker stands on; a press on the
// gradient takes that row's colour. Expected colours worked out by hand from the gradient's rule:
// rows above the middle (row 129 of 260) step from 255 by (255 - c)/130, rows from it on by c/130.
TEST_F(ColorDialog, AClickInTheFieldOrOnTheGradientGivesItsColour) {
  auto f = NewForm();
  f->SetCurrentColor(kRed);
  ASSERT_EQ(GradY, 128);
  struct Field {
    classlib::TWinControl* edit;
    const wchar_t* text;
  };
  const auto click = [](classlib::TWinControl* c, int x, int y) {
    SendMessageW(c->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(c->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  };
  // Row 194 of red's gradient: red 255 - 66·255/130 = 125.5 -> 126; green and blue 1.96 kept as 2
  // (only the upper rows read 2 as 0); brightness (1 - 64/130)·100 -> 51.
  click(f->GradPanel, 10, 194);
  const Field darkRed[] = {{f->sHEdit, L"0"},   {f->sVEdit, L"51"}, {f->sREdit, L"126"},
                           {f->sGEdit, L"2"},   {f->sBEdit, L"2"},  {f->sEditHex, L"7E0202"}};
  for (const Field& e : darkRed) EXPECT_EQ(e.edit->Text(), e.text) << e.edit->Name();
  EXPECT_EQ(f->SelectedColor(), 0x02027E);
  EXPECT_EQ(GradY, 194);

  // Hue 130·360/260 = 180, saturation 1: cyan, taken at the marker's row 194: red 2, green and
  // blue 126.
  click(f->ColorPanel, 130, 0);
  const Field darkCyan[] = {{f->sHEdit, L"180"}, {f->sSEdit, L"100"}, {f->sVEdit, L"51"},
                            {f->sREdit, L"2"},   {f->sGEdit, L"126"}, {f->sBEdit, L"126"},
                            {f->sEditHex, L"027E7E"}, {f->sEditDecimal, L"8289794"}};
  for (const Field& e : darkCyan) EXPECT_EQ(e.edit->Text(), e.text) << e.edit->Name();
  EXPECT_EQ(f->SelectedColor(), 0x7E7E02);
}

// On a skinned form the marker moves without the form being painted again: the old arrow goes
// under the background saved for its strip (the form's own background, as a full repaint gives it)
// and the new one is drawn over it.
WNDPROC underForm = nullptr;
int formPaints = 0;
LRESULT CALLBACK CountFormPaints(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_PAINT || m == WM_ERASEBKGND) ++formPaints;
  return CallWindowProcW(underForm, w, m, wp, lp);
}

TEST_F(ColorDialog, TheMarkerMovesOverItsSavedStripWithoutRepaintingTheForm) {
  auto f = NewForm();
  RedrawWindow(f->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  f->SetCurrentColor(kRed);
  ASSERT_EQ(GradY, 128);
  const int x0 = f->GradPanel->Left() + f->GradPanel->Width(), y0 = f->GradPanel->Top() - 5;
  const int h = f->GradPanel->Height() + 10;
  const auto strip = [&] {
    std::vector<COLORREF> px;
    const HDC dc = GetDC(f->Handle());
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + 10; ++x) px.push_back(GetPixel(dc, x, y));
    ReleaseDC(f->Handle(), dc);
    return px;
  };
  const COLORREF ink = COLORREF(classlib::ColorToRGB(manager->Records().GetGlobalFontColor()));
  ASSERT_EQ(strip()[std::size_t((5 + 128) * 10 + 3)], ink) << "the arrow before the move";
  underForm = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(f->Handle(), GWLP_WNDPROC, LONG_PTR(&CountFormPaints)));
  formPaints = 0;
  f->SetCurrentColor(0x02027E);  // row 194 of red's gradient
  SetWindowLongPtrW(f->Handle(), GWLP_WNDPROC, LONG_PTR(underForm));
  EXPECT_EQ(formPaints, 0);
  ASSERT_EQ(GradY, 194);
  const std::vector<COLORREF> moved = strip();
  RedrawWindow(f->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  const std::vector<COLORREF> repainted = strip();
  // Apart from the new arrow (rows 194 - 4 .. 194 + 4, columns 1..5), the strip is the form's own
  // background: the old arrow is gone without a trace.
  int differ = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 10; ++x) {
      const int k = std::abs(y - 5 - 194);
      if (k <= 4 && x >= k + 1 && x <= 5) continue;
      differ += moved[std::size_t(y * 10 + x)] != repainted[std::size_t(y * 10 + x)];
    }
  EXPECT_EQ(differ, 0);
  // The arrow's tip row at 194, none left at 128.
  EXPECT_EQ(moved[std::size_t((5 + 194) * 10 + 3)], ink);
  EXPECT_NE(moved[std::size_t((5 + 128) * 10 + 3)], ink);
}

// The hexadecimal field takes digits, A-F in either case, Enter and Escape; every other key is
// dropped before it reaches the field.
TEST_F(ColorDialog, TheHexFieldTakesOnlyHexDigitsEnterAndEscape) {
  auto f = NewForm();
  ASSERT_TRUE(f->sEditHex->OnKeyPress);
  const struct {
    wchar_t key;
    bool kept;
  } cases[] = {{L'0', true},  {L'9', true},   {L'A', true},    {L'f', true},    {L'\r', true}, {L'\x1b', true},
               {L'G', false}, {L'g', false},  {L' ', false},   {L'-', false},   {L'\b', false}, {L'Ф', false}};
  for (const auto& c : cases) {
    wchar_t key = c.key;
    f->sEditHex->OnKeyPress(f->sEditHex, key);
    EXPECT_EQ(key != 0, c.kept) << int(c.key);
  }
  // Through the window: a typed G leaves the text as it was.
  f->SetCurrentColor(kGreen);
  f->sEditHex->SetFocus();
  SendMessageW(f->sEditHex->Handle(), EM_SETSEL, 0, 1);
  SendMessageW(f->sEditHex->Handle(), WM_CHAR, L'G', 1);
  EXPECT_EQ(f->sEditHex->Text(), L"00FF00");
}

// Help opens the application's help at the dialog's context.
TEST_F(ColorDialog, HelpOpensTheApplicationsHelpAtTheDialogsContext) {
  std::vector<std::pair<UINT, std::intptr_t>> asked;
  classlib::ApplicationHelpHandler() = [&](UINT command, std::intptr_t data) {
    asked.emplace_back(command, data);
    return true;
  };
  const classlib::TScopeExit reset([] { classlib::ApplicationHelpHandler() = nullptr; });
  Owned<TsColorDialog> dialog(classlib::Create<TsColorDialog>(nullptr));
  dialog->SetOptions({classlib::cdFullOpen, classlib::cdShowHelp});
  dialog->SetHelpContext(4711);
  bool helpVisible = false;
  ExecuteWith(*dialog, [&](TsColorDialogForm& f) {
    helpVisible = f.sBitBtn5->Visible();
    f.sBitBtn5->Click();
    f.sBitBtn2->Click();
  });
  EXPECT_TRUE(helpVisible);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, UINT(HELP_CONTEXT));
  EXPECT_EQ(asked[0].second, 4711);
}

TEST_F(ColorDialog, StandardDlgShowsTheSystemDialog) {
  int systemCalls = 0;
  auto previous = classlib::TColorDialog::SetRunner([&](classlib::TColorDialog& d) {
    ++systemCalls;
    d.SetColor(kBlue);
    return true;
  });
  const auto restore = classlib::TScopeExit([&] { classlib::TColorDialog::SetRunner(previous); });
  Owned<TsColorDialog> dialog(classlib::Create<TsColorDialog>(nullptr));
  dialog->SetStandardDlg(true);
  EXPECT_TRUE(dialog->Execute());
  EXPECT_EQ(systemCalls, 1);
  EXPECT_EQ(dialog->Color(), kBlue);
  EXPECT_EQ(sColorDialogForm, nullptr);
}

TEST_F(ColorDialog, DefineColorsWidensTheFormAndDisablesItself) {
  auto f = NewForm();
  f->SetWidth(235);
  f->sBitBtn4->Click();
  EXPECT_EQ(f->Width(), 541);
  EXPECT_FALSE(f->sBitBtn4->Enabled());
}

TEST_F(ColorDialog, ALostPressFreesTheCursor) {
  const RECT desktop = Clip();
  auto f = NewForm();
  // The system confines the pointer only for the window in front (Wine grabs it for that window).
  SetForegroundWindow(f->Handle());
  Pump();
  ASSERT_EQ(GetForegroundWindow(), f->Handle());
  // Whether this system confines the pointer at all: some Wine builds on a virtual display do not.
  const RECT probe{desktop.left + 10, desktop.top + 10, desktop.left + 50, desktop.top + 50};
  ClipCursor(&probe);
  Pump();
  const bool confines = Same(Clip(), probe);
  ClipCursor(nullptr);
  // The marker strip right of the gradient belongs to the form, which hands the press on.
  const int strip = f->GradPanel->Left() + f->GradPanel->Width() + 3;
  struct Case {
    classlib::TWinControl* target;
    int x, y;
    UINT lost;
    bool gradient;
  } cases[] = {
      {f->ColorPanel, 10, 10, WM_CANCELMODE, false},
      {f->GradPanel, 10, 10, WM_CANCELMODE, true},
      {f->ColorPanel, 10, 10, WM_CAPTURECHANGED, false},
      {f.get(), strip, f->GradPanel->Top() + 40, WM_CANCELMODE, true},
      // Switching to another window (Alt+Tab) deactivates the form and leaves the capture alone.
      {f->ColorPanel, 10, 10, WM_ACTIVATE, false},
      {f->GradPanel, 10, 10, WM_ACTIVATE, true},
  };
  for (const Case& c : cases) {
    SendMessageW(c.target->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    ASSERT_EQ(c.gradient ? GradPressed : ExPressed, true) << c.target->Name();
    if (confines) {
      EXPECT_FALSE(Same(Clip(), desktop)) << "the press confines the cursor";
    }
    if (c.lost == WM_ACTIVATE)
      SendMessageW(f->Handle(), WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    else
      SendMessageW(GetCapture() ? GetCapture() : c.target->Handle(), c.lost, 0, 0);
    EXPECT_TRUE(Same(Clip(), desktop)) << c.lost;
    EXPECT_FALSE(ExPressed);
    EXPECT_FALSE(GradPressed);
  }
  // Closing the form during a press frees it too.
  SendMessageW(f->ColorPanel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  f->Close();
  EXPECT_TRUE(Same(Clip(), desktop));
}

TEST_F(ColorDialog, TheNextDialogStartsFresh) {
  const RECT desktop = Clip();
  {
    auto f = NewForm();
    f->sBitBtn3->Click();
    f->sBitBtn3->Click();
    SendMessageW(f->GradPanel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 40));
    ASSERT_TRUE(GradPressed);
    ASSERT_TRUE(UseCoords);
  }
  EXPECT_EQ(sColorDialogForm, nullptr);
  EXPECT_FALSE(GradPressed);
  EXPECT_FALSE(ExPressed);
  EXPECT_FALSE(UseCoords);
  EXPECT_TRUE(Same(Clip(), desktop));
  auto g = NewForm();
  EXPECT_EQ(sColorDialogForm, g.get());
  EXPECT_EQ(CurrCustomIndex, 0);
  g->SetCurrentColor(kBlue);
  g->sBitBtn3->Click();
  EXPECT_EQ(g->AddPal->Colors()->Strings(0), L"0000FF");
}

TEST_F(ColorDialog, TheFieldAndTheGradientShowHueSaturationAndBrightness) {
  auto f = NewForm();
  f->SetCurrentColor(kRed);
  Pump();
  // Field pixel (x, y): hue x * 360 / 260, saturation 1 - y / 260, value 1 - y / 780. Column 130
  // of the top row is hue 180 at full saturation and value: cyan. Row 156 of column 0 is hue 0,
  // saturation 0.4, value 0.8: red 204, green and blue 204 * 0.6 = 122.4 -> 122.
  auto field = Print(f->ColorPanel);
  EXPECT_EQ(Rgb(field.get(), 130, 0), 0x00FFFFu);
  EXPECT_EQ(Rgb(field.get(), 0, 156), 0xCC7A7Au);
  // Gradient rows for red: 255 - 255/130 = 253.04 in green and blue at the top; 253.04 in red
  // and 1.96 in the others at the turn (row 129); at the bottom row red has fallen below zero
  // (255 - 131 * 255/130) while green and blue keep 1.96: white there is the reader's, not the
  // painter's.
  auto grad = Print(f->GradPanel);
  EXPECT_EQ(Rgb(grad.get(), 10, 0), 0xFFFDFDu);
  EXPECT_EQ(Rgb(grad.get(), 10, 129), 0xFD0202u);
  EXPECT_EQ(Rgb(grad.get(), 10, 259), 0x000202u);
  // The cursor circle (black pen, radius 5) moves to the new colour's place: cyan is hue 180.
  const auto blackNear = [](classlib::TBitmap* b, int cx) {
    int n = 0;
    for (int y = 0; y <= 5; ++y)
      for (int x = cx - 6; x <= cx + 6; ++x) n += x >= 0 && Rgb(b, x, y) == 0;
    return n;
  };
  EXPECT_EQ(blackNear(field.get(), 130), 0);
  f->SetCurrentColor(0xFFFF00);
  Pump();
  auto moved = Print(f->ColorPanel);
  EXPECT_GT(blackNear(moved.get(), 130), 0);
  // A ring: inside it the field shows as it did before the cursor came, also on a canvas that
  // holds a solid brush.
  auto solid = NewBitmap32(260, 260);
  solid->Canvas()->Brush()->SetColor(classlib::clWhite);
  solid->Canvas()->Brush()->SetStyle(classlib::bsSolid);
  ASSERT_TRUE(f->ColorPanel->OnPaint);
  f->ColorPanel->OnPaint(f->ColorPanel, solid->Canvas());
  for (const auto& [x, y] : {std::pair{130, 1}, std::pair{128, 2}, std::pair{132, 2}}) {
    EXPECT_EQ(Rgb(moved.get(), x, y), Rgb(field.get(), x, y)) << x << "," << y;
    EXPECT_EQ(Rgb(solid.get(), x, y), Rgb(field.get(), x, y)) << x << "," << y << " on a solid brush";
  }
}

TEST_F(ColorDialog, TheFormHasEveryComponentAtItsPlace) {
  auto f = NewForm();
  struct Place {
    classlib::TControl* c;
    int l, t, w, h;
  } places[] = {
      {f->MainPal, 1, 21, 223, 167},       {f->AddPal, 1, 205, 223, 59},    {f->sBitBtn4, 8, 268, 209, 25},
      {f->sSpeedButton1, 20, 308, 37, 33}, {f->sEditHex, 142, 302, 70, 21}, {f->sEditDecimal, 142, 323, 70, 19},
      {f->sBitBtn1, 7, 352, 69, 25},       {f->sBitBtn2, 77, 352, 69, 25},  {f->sBitBtn5, 147, 352, 69, 25},
      {f->ColorPanel, 234, 8, 260, 260},   {f->GradPanel, 502, 8, 20, 260}, {f->SelectedPanel, 234, 276, 131, 69},
      {f->sHEdit, 394, 276, 33, 19},       {f->sSEdit, 394, 300, 33, 19},   {f->sVEdit, 394, 324, 33, 19},
      {f->sREdit, 494, 276, 33, 19},       {f->sGEdit, 494, 300, 33, 19},   {f->sBEdit, 494, 324, 33, 19},
      {f->sBitBtn3, 236, 352, 291, 25},
  };
  for (const Place& p : places) {
    EXPECT_EQ(p.c->Left(), p.l) << p.c->Name();
    EXPECT_EQ(p.c->Top(), p.t) << p.c->Name();
    EXPECT_EQ(p.c->Width(), p.w) << p.c->Name();
    EXPECT_EQ(p.c->Height(), p.h) << p.c->Name();
  }
  EXPECT_EQ(f->MainPal->Colors()->Count(), 48);
  EXPECT_EQ(f->MainPal->Colors()->Strings(28), L"FF0000");
  EXPECT_EQ(f->Height(), 416);
  EXPECT_EQ(f->sBitBtn1->ModalResult(), classlib::mrOk);
  EXPECT_EQ(f->sBitBtn2->ModalResult(), classlib::mrCancel);
}

TEST_F(ColorDialog, TheValueEditsShowWholeNumbersBesideTheirCaptions) {
  auto f = NewForm();
  f->InitLngCaptions();
  struct Bound {
    TsMaskEdit* edit;
    const wchar_t* caption;
  } bound[] = {
      {f->sREdit, L"Red :"},    {f->sGEdit, L"Green :"},          {f->sBEdit, L"Blue :"},
      {f->sEditHex, L"Hex - "}, {f->sEditDecimal, L"Decimal - "},
  };
  for (const Bound& b : bound) {
    ASSERT_NE(b.edit->BoundLabel()->TheLabel(), nullptr) << b.edit->Name();
    const classlib::TCustomLabel* label = b.edit->BoundLabel()->TheLabel()->LabelControl();
    EXPECT_EQ(label->Caption(), b.caption);
    EXPECT_TRUE(label->Visible()) << b.edit->Name();
    // Left of the edit with a gap of 4, centred on it one pixel up.
    EXPECT_EQ(label->Left() + label->Width() + 4, b.edit->Left()) << b.edit->Name();
    EXPECT_EQ(label->Top(), b.edit->Top() + (b.edit->Height() - label->Height()) / 2 - 1) << b.edit->Name();
  }
  // Format "0": neither group spaces nor decimals in what an unfocused edit shows.
  f->SetCurrentColor(0xFFFFFF);
  EXPECT_EQ(f->sEditDecimal->GetDisplayText(), L"16777215");
  EXPECT_EQ(f->sREdit->GetDisplayText(), L"255");
  EXPECT_EQ(f->sSEdit->GetDisplayText(), L"0");
}

TEST_F(ColorDialog, TheScreenPickerTakesThePixelUnderTheMouse) {
  // A patch of a known colour in the screen's corner, clear of the centred dialog.
  constexpr TColor kPatch = 0x3366CC;
  Owned<classlib::TForm> patch(classlib::Create<classlib::TForm>(classlib::Application));
  patch->SetBorderStyle(classlib::bsNone);
  patch->SetColor(kPatch);
  patch->SetBounds(0, 0, 60, 60);
  patch->Show();
  // Above any window another program shows on the shared display, and on the screen before the
  // picker takes its picture of it.
  SetWindowPos(patch->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  UpdateWindow(patch->Handle());
  auto f = NewForm();
  f->SetCurrentColor(kGreen);
  Pump();
  // The picker takes its picture of the screen as it opens: the patch must show there, not a
  // picker of the round before that the window server has not taken away yet.
  auto patchShows = [kPatch] {
    const HDC screen = GetDC(nullptr);
    COLORREF shown = CLR_INVALID;
    for (int i = 0; i < 100 && (shown = GetPixel(screen, 30, 30)) != COLORREF(kPatch); ++i) {
      Pump();
      Sleep(10);
    }
    ReleaseDC(nullptr, screen);
    return shown == COLORREF(kPatch);
  };
  const TPoint selectedAt = f->SelectedPanel->ClientToScreen({0, 0});
  for (const bool click : {false, true}) {
    SCOPED_TRACE(click ? "click" : "Escape");
    ASSERT_TRUE(patchShows()) << "the patch does not show on the screen";
    // Wine reports the real pointer to a window that opens under it, late and from where it was
    // before on a busy machine: it rests where the preview will stand, which takes such a move
    // itself, so that the picker starts from the selected colour whatever the machine's load.
    ASSERT_TRUE(testsupport::MoveCursorAndSettle(selectedAt.X + f->SelectedPanel->Width() / 2,
                                                 selectedAt.Y + f->SelectedPanel->Height() / 2));
    int tag = 0;
    bool maximised = false, buffered = false;
    TRect pickerBounds{}, previewBounds{};
    TColor previewBefore = -1, previewOver = -1;
    WhileModal(
        [&] {
          f->sSpeedButton1->Click();
          return 0;
        },
        [&] { return f->PickPanel && f->PickPanel->Parent()->Showing(); },
        [&](bool late) {
          if (late) return;
          classlib::TWinControl* picker = f->PickPanel->Parent();
          tag = picker->Tag();
          maximised = IsZoomed(picker->Handle()) != FALSE;
          buffered = picker->DoubleBuffered();
          pickerBounds = picker->BoundsRect();
          const TPoint at = f->PickPanel->ClientToScreen({0, 0});
          previewBounds = {at.X, at.Y, at.X + f->PickPanel->Width(), at.Y + f->PickPanel->Height()};
          previewBefore = f->PickPanel->Color();
          const TPoint over = picker->ScreenToClient({30, 30});
          SendMessageW(picker->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(over.X, over.Y));
          previewOver = f->PickPanel->Color();
          if (click)
            SendMessageW(picker->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(over.X, over.Y));
          else
            SendMessageW(picker->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        });
    EXPECT_EQ(tag, -98);
    EXPECT_TRUE(maximised);
    EXPECT_TRUE(buffered) << "the snapshot is drawn without flicker";
    EXPECT_EQ(pickerBounds, (TRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
    // The preview stands where the selected colour is shown, with its size and colour.
    EXPECT_EQ(previewBounds, (TRect{selectedAt.X, selectedAt.Y, selectedAt.X + f->SelectedPanel->Width(),
                                    selectedAt.Y + f->SelectedPanel->Height()}));
    EXPECT_EQ(previewBefore, kGreen);
    EXPECT_EQ(previewOver, kPatch);
    EXPECT_EQ(f->SelectedColor(), click ? kPatch : kGreen);
    EXPECT_EQ(f->sEditHex->Text(), click ? L"CC6633" : L"00FF00");
    EXPECT_EQ(f->PickPanel, nullptr);
  }
}


// However the skinned form is repainted (whole with its children, alone, or only the strip beside
// the gradient), the arrow stays at the selected colour's row: a left-pointing arrow in the skin's
// global font colour, its tip one pixel right of the gradient, rows y-k and y+k covering columns
// k+1..5 of the strip.
TEST_F(ColorDialog, ARepaintOfTheSkinnedFormKeepsTheMarker) {
  auto f = NewForm();
  f->SetCurrentColor(kRed);
  ASSERT_EQ(GradY, 128);
  const COLORREF ink = COLORREF(classlib::ColorToRGB(manager->Records().GetGlobalFontColor()));
  const int x = f->GradPanel->Left() + f->GradPanel->Width(), y = f->GradPanel->Top() + GradY;
  const RECT strip{x, f->GradPanel->Top() - 5, x + 10, f->GradPanel->Top() + f->GradPanel->Height() + 5};
  const struct {
    const char* name;
    const RECT* area;
    UINT flags;
  } repaints[] = {
      {"whole with children", nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW},
      {"the form alone", nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW},
      {"the strip", &strip, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW},
  };
  for (const auto& r : repaints) {
    SCOPED_TRACE(r.name);
    RedrawWindow(f->Handle(), r.area, nullptr, r.flags);
    Pump();
    const HDC dc = GetDC(f->Handle());
    int missing = 0;
    for (int k = 0; k <= 4; ++k)
      for (int col = x + k + 1; col <= x + 5; ++col)
        missing += (GetPixel(dc, col, y - k) != ink) + (GetPixel(dc, col, y + k) != ink);
    ReleaseDC(f->Handle(), dc);
    EXPECT_EQ(missing, 0);
  }
}

}  // namespace
}  // namespace skin::test
