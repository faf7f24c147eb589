// The numeric edits and their calculator: the range on the signed value, typing, the editing and
// display forms in two locales and in the regional settings of the prefix, pastes and leaving with
// no number, Enter and Escape reaching the form, the calculator opening and closing, computing by
// key messages and shortcuts and handing its result back, its window, the currency edit without a
// button, and their GDI handles.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "classlib/Clipbrd.h"
#include "classlib/Exception.h"
#include "classlib/FormatSettings.h"
#include "classlib/ScopeExit.h"
#include "classlib/StdCtrls.h"
#include "skin/controls/sCalcUnit.h"
#include "skin/controls/sCurrEdit.h"
#include "skin/controls/sCurrencyEdit.h"
#include "skin/controls/sNumEditRules.h"
#include "skin/graphics/Image32.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/skin/controls/GdiCount.h"
#include "tests/skin/controls/InkRuns.h"

namespace skin::test {
namespace {

struct NumEditTest : ControlsFixture {
  classlib::TFormatSettings saved = classlib::FormatSettings;
  void SetUp() override {
    ControlsFixture::SetUp();
    RegisterCurrencyEditClasses();
    classlib::FormatSettings = classlib::TFormatSettings::Invariant();
    form->SetVisible(true);
  }
  void TearDown() override { classlib::FormatSettings = saved; }

  void Type(classlib::TWinControl* c, std::wstring_view keys) {
    for (wchar_t k : keys) SendMessageW(c->Handle(), WM_CHAR, k, 0);
  }
  static void AltDown(classlib::TWinControl* c) { c->Perform(WM_SYSKEYDOWN, VK_DOWN, 1 << 29); }
  static bool Shown(classlib::TWinControl* popup) {
    return popup != nullptr && popup->Visible() && IsWindowVisible(popup->Handle());
  }
  // A key pressed through the application's message loop, with Modifier (VK_CONTROL, VK_SHIFT or 0)
  // held meanwhile.
  static void Press(classlib::TWinControl* c, WORD Key, BYTE Modifier = 0) {
    BYTE keys[256]{};
    GetKeyboardState(keys);
    if (Modifier != 0) keys[Modifier] = 0x80;
    SetKeyboardState(keys);
    PostMessageW(c->Handle(), WM_KEYDOWN, Key, 1);
    PostMessageW(c->Handle(), WM_KEYUP, Key, LPARAM(0xC0000001));
    classlib::Application->ProcessMessages();
    if (Modifier != 0) keys[Modifier] = 0;
    SetKeyboardState(keys);
  }
};

bool UsPrefix() {
  const char* locale = std::getenv("TARVISEL_WINE_LOCALE");
  return locale != nullptr && std::string(locale) == "us";
}

// Counts the keys it is asked to validate.
class TCountingCalcEdit : public TsCalcEdit {
 public:
  using TsCalcEdit::TsCalcEdit;
  bool IsValidChar(wchar_t Key) override {
    checked.push_back(Key);
    return TsCalcEdit::IsValidChar(Key);
  }
  std::vector<wchar_t> checked;
};

TEST_F(NumEditTest, NoNegativeValueInARangeWithoutNegatives) {
  auto* e = Make<TsCalcEdit>(20, 20, 121, 21);
  e->SetMinValue(0);
  e->SetMaxValue(100);
  e->SetFocus();
  SendMessageW(e->Handle(), EM_SETSEL, 0, -1);
  Type(e, L"-");
  EXPECT_EQ(e->EditText(), L"0") << "'-' refused";
  ASSERT_TRUE(classlib::SetClipboardText(L"-50"));
  SendMessageW(e->Handle(), EM_SETSEL, 0, -1);
  SendMessageW(e->Handle(), WM_PASTE, 0, 0);
  EXPECT_EQ(double(e->Value()), 0.0) << "pasted -50 is held in 0..100";
  e->SetText(L"-50");
  EXPECT_EQ(double(e->Value()), 0.0);
  e->SetText(L"150");
  EXPECT_EQ(double(e->Value()), 100.0);
  e->SetMinValue(-100);
  e->SetText(L"-50");
  EXPECT_EQ(double(e->Value()), -50.0);
}

TEST_F(NumEditTest, TypingKeepsANumberWithItsDecimals) {
  struct Case {
    bool russian;
    const wchar_t* keys;
    const wchar_t* text;
    double value;
  };
  const Case cases[] = {
      {false, L"1.257", L"1.25", 1.25},                              // a third decimal is refused
      {false, L"12a3", L"123", 123},                                 // so is a letter
      {true, L"1.5", L"1,5", 1.5},                                   // '.' types the decimal separator
      {true, L"2,75", L"2,75", 2.75},   {false, L"\b\b4", L"4", 4},  // backspace passes unchecked
  };
  for (const Case& c : cases) {
    if (c.russian) {
      classlib::FormatSettings.DecimalSeparator = L',';
      classlib::FormatSettings.ThousandSeparator = L' ';
    } else {
      classlib::FormatSettings = classlib::TFormatSettings::Invariant();
    }
    auto* e = Make<TsCalcEdit>(20, 20, 121, 21);
    e->SetFocus();
    SendMessageW(e->Handle(), EM_SETSEL, 0, -1);
    Type(e, c.keys);
    EXPECT_EQ(e->EditText(), c.text) << std::string(c.keys, c.keys + wcslen(c.keys));
    EXPECT_EQ(double(e->Value()), c.value);
    classlib::Free(e);
  }
}

TEST_F(NumEditTest, EditingFormFocusedDisplayFormatOtherwise) {
  auto* e = Make<TsCalcEdit>(20, 20, 121, 21);
  auto* other = Make<TsCalcEdit>(20, 60, 121, 21);
  e->SetValue(1234.5);
  EXPECT_EQ(e->EditText(), L"1234.5");
  EXPECT_EQ(e->GetDisplayText(), L"1 234.50");
  e->SetFocus();
  EXPECT_EQ(e->GetDisplayText(), L"1234.5");
  other->SetFocus();
  e->SetDecimalPlaces(0);
  EXPECT_EQ(e->EditText(), L"1235");
  EXPECT_EQ(double(e->Value()), 1235.0);
  // A text that is no number is shown unfocused as it stands.
  SetWindowTextW(e->Handle(), L"12a");
  EXPECT_EQ(e->GetDisplayText(), L"12a");
}

TEST_F(NumEditTest, CalculatorComputesAndHandsItsResultBack) {
  auto* e = Make<TsCalcEdit>(20, 20, 121, 21);
  e->SetValue(5);
  int changes = 0;
  e->OnChange = [&](classlib::TObject*) { ++changes; };
  e->DoClick();
  TsCalcForm* calc = e->CalcForm();
  ASSERT_NE(calc, nullptr);
  EXPECT_TRUE(calc->Visible());
  // Below the edit; right edges aligned would leave the screen, so the left edges are.
  RECT edit{}, popup{};
  GetWindowRect(e->Handle(), &edit);
  GetWindowRect(calc->Handle(), &popup);
  EXPECT_EQ(popup.top, edit.bottom);
  EXPECT_EQ(popup.left, edit.left);
  // Above the edit's form in the z-order.
  bool above = false;
  for (HWND w = calc->Handle(); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) above = above || w == form->Handle();
  EXPECT_TRUE(above);
  EXPECT_EQ(calc->Text(), L"5") << "starts with the edit's value";
  EXPECT_EQ(calc->Tag(), -98);
  Type(calc, L"+3");
  EXPECT_EQ(calc->FDisplayPanel->Caption(), L"3 ");
  Type(calc, L"=");
  EXPECT_EQ(double(e->Value()), 8.0);
  EXPECT_FALSE(calc->Visible()) << "'=' hands the result over and closes";
  EXPECT_GE(changes, 1);

  e->DoClick();
  ASSERT_TRUE(calc->Visible());
  Type(calc, L"C50+10%");
  EXPECT_EQ(calc->Text(), L"55");
  Type(calc, L"C7/0=");
  EXPECT_EQ(calc->Text(), L"Error");
  EXPECT_TRUE(calc->Visible()) << "an error is not handed over";
  EXPECT_EQ(double(e->Value()), 8.0);
  Type(calc, L"C\x1b");
  EXPECT_FALSE(calc->Visible()) << "Escape on 0 goes back to the edit";
  EXPECT_TRUE(e->Focused());
  EXPECT_EQ(double(e->Value()), 8.0);
}

TEST_F(NumEditTest, CalculatorTellsOfEachNewTextAfterItsDisplayShowsIt) {
  auto* e = Make<TsCalcEdit>(20, 20, 121, 21);
  e->SetValue(5);
  e->DoClick();
  TsCalcForm* calc = e->CalcForm();
  ASSERT_NE(calc, nullptr);
  std::vector<std::wstring> shown;
  calc->FOnTextChange = [&](classlib::TObject* sender) {
    EXPECT_EQ(sender, calc);
    shown.push_back(calc->FDisplayPanel->Caption());
  };
  Type(calc, L"C12+");
  // "C" clears 5 to 0, the digits build 12, "+" keeps the text.
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"0 ", L"1 ", L"12 "}));
}

TEST_F(NumEditTest, CalculatorKeysAndMemoryByButton) {
  auto* e = Make<TsCalcEdit>(20, 20, 121, 21);
  e->DoClick();
  TsCalcForm* calc = e->CalcForm();
  ASSERT_NE(calc, nullptr);
  auto button = [&](const wchar_t* caption) -> TsSpeedButton* {
    for (int i = 0; i < calc->ComponentCount(); ++i)
      if (auto* b = dynamic_cast<TsSpeedButton*>(calc->Components(i)); b != nullptr && b->Caption() == caption)
        return b;
    ADD_FAILURE() << "no key " << std::string(caption, caption + wcslen(caption));
    return nullptr;
  };
  for (const wchar_t* k : {L"C", L"9", L"sqrt", L"MS"}) button(k)->Click();
  EXPECT_EQ(calc->Text(), L"3");
  EXPECT_EQ(calc->FCalcPanel->Caption(), L"M");
  for (const wchar_t* k : {L"4", L"*", L"MR", L"="}) button(k)->Click();
  EXPECT_EQ(double(e->Value()), 12.0);
}

// "_" minimises the program, not just a window: the main form when it holds the taskbar button,
// else the application's window that holds it (and hides the forms it owns).
TEST_F(NumEditTest, TheCalculatorsMinimiseKeyMinimisesTheProgram) {
  auto* e = Make<TsCalcEdit>(20, 20, 121, 21);
  e->DoClick();
  TsCalcForm* calc = e->CalcForm();
  ASSERT_NE(calc, nullptr);
  TsSpeedButton* key = nullptr;
  for (int i = 0; i < calc->ComponentCount(); ++i)
    if (auto* b = dynamic_cast<TsSpeedButton*>(calc->Components(i)); b != nullptr && b->Caption() == L"_") key = b;
  ASSERT_NE(key, nullptr) << "no minimise key";
  calc->Close();
  Pump();
  ASSERT_EQ(classlib::Application->MainForm(), nullptr);
  for (const bool onTaskBar : {true, false}) {
    SCOPED_TRACE(onTaskBar ? "main form on the taskbar" : "application's window on the taskbar");
    classlib::Application->SetMainFormOnTaskBar(onTaskBar);
    classlib::TForm* main = nullptr;
    classlib::Application->CreateForm(main);
    main->SetBounds(60, 60, 200, 120);
    main->Show();
    Pump();
    key->Click();
    Pump();
    const HWND app = classlib::Application->Handle();
    EXPECT_TRUE(IsIconic(onTaskBar ? main->Handle() : app));
    if (!onTaskBar) {
      EXPECT_FALSE(IsIconic(main->Handle())) << "the form is hidden with its owner, not minimised itself";
      ShowWindow(app, SW_RESTORE);
    }
    classlib::Free(main);
    classlib::Application->SetMainFormOnTaskBar(true);
    Pump();
  }
}

// The number starts right at the border, 3D (3 pixels) or flat (2): the first column of its ink
// lies there plus the text's own left bearing.
TEST_F(NumEditTest, TheNumberStartsAtTheBorderFlatOr3D) {
  for (const bool ctl3d : {true, false}) {
    SCOPED_TRACE(ctl3d ? "3D" : "flat");
    auto* e = Make<TsCurrencyEdit>(20, 20, 120, 24);
    e->SetCtl3D(ctl3d);
    e->SetAlignment(classlib::taLeftJustify);
    e->SetDisplayFormat(L"0");
    e->SetText(L"");
    auto without = Print(e);
    e->SetValue(8);
    auto with = Print(e);
    const auto runs = InkRuns(with.get(), without.get(), TRect{0, 0, e->Width(), e->Height()});
    ASSERT_FALSE(runs.empty()) << "no number printed";
    // The bearing: where the same text's ink starts when written at x 0.
    auto plain = NewBitmap32(60, 40);
    HDC dc = plain->Canvas()->Handle();
    RECT all{0, 0, 60, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const HGDIOBJ old = SelectObject(dc, e->Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, L"8", 1, &all, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    GdiFlush();
    int bearing = -1;
    for (int x = 0; x < 60 && bearing < 0; ++x)
      for (int y = 0; y < 40; ++y)
        if (Rgb(plain.get(), x, y) != 0xFFFFFF) {
          bearing = x;
          break;
        }
    ASSERT_GE(bearing, 0);
    EXPECT_EQ(runs.front().first, (ctl3d ? 3 : 2) + bearing);
    Free(e);
  }
}

TEST_F(NumEditTest, CurrencyEditHasNoButtonAndNoPopup) {
  auto* c = Make<TsCurrencyEdit>(20, 20, 80, 21);
  EXPECT_EQ(c->Button()->Width(), 0);
  EXPECT_EQ(GetWindowLongPtrW(c->Handle(), GWL_STYLE) & ES_MULTILINE, 0);
  AltDown(c);
  EXPECT_EQ(c->PopupWindow(), nullptr) << "Alt+Down";
  c->DoClick();
  EXPECT_EQ(c->PopupWindow(), nullptr);
  c->SetValue(12.5);
  EXPECT_EQ(c->GetDisplayText(), L"12.50");
}

TEST_F(NumEditTest, AltDownOpensAndClosesTheCalculator) {
  struct Case {
    const char* what;
    bool currency, readOnly, directInput, opens;
  };
  const Case cases[] = {
      {"calculator edit", false, false, true, true},
      {"read-only", false, true, true, false},
      {"no direct input", false, false, false, true},  // typing is off, the button is not
      {"currency edit", true, false, true, false},
  };
  for (const Case& c : cases) {
    TsCustomNumEdit* e = c.currency ? static_cast<TsCustomNumEdit*>(Make<TsCurrencyEdit>(20, 20, 121, 21))
                                    : Make<TsCalcEdit>(20, 20, 121, 21);
    e->SetReadOnly(c.readOnly);
    e->SetDirectInput(c.directInput);
    e->SetFocus();
    Pump();
    AltDown(e);
    Pump();
    EXPECT_EQ(Shown(e->PopupWindow()), c.opens) << c.what;
    if (c.opens) {
      // Above the edit's form, where it can be seen: the form comes after it in the z-order.
      bool formBelow = false;
      for (HWND w = GetWindow(e->PopupWindow()->Handle(), GW_HWNDNEXT); w != nullptr && !formBelow;
           w = GetWindow(w, GW_HWNDNEXT))
        formBelow = w == form->Handle();
      EXPECT_TRUE(formBelow) << c.what;
    }
    AltDown(e);
    Pump();
    EXPECT_FALSE(Shown(e->PopupWindow())) << c.what << ": the second Alt+Down closes it";
    classlib::Free(e);
  }
}

TEST_F(NumEditTest, CalculatorIsADropShadowedPopupThatHidesWhenItsEditsFormActivates) {
  auto* e = Make<TsCalcEdit>(20, 20, 121, 21);
  e->SetFocus();
  Pump();
  e->DoClick();
  Pump();
  TsCalcForm* calc = e->CalcForm();
  ASSERT_NE(calc, nullptr);
  ASSERT_TRUE(Shown(calc));
  EXPECT_EQ(GetActiveWindow(), calc->Handle());
  EXPECT_NE(GetClassLongPtrW(calc->Handle(), GCL_STYLE) & CS_DROPSHADOW, 0);
  EXPECT_EQ(GetWindowLongPtrW(calc->Handle(), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0) << "borderless";
  SetActiveWindow(form->Handle());
  Pump();
  EXPECT_FALSE(Shown(calc)) << "deactivated, it closes";
  EXPECT_EQ(double(e->Value()), 0.0);
}

TEST_F(NumEditTest, SkinnedCalculatorCutsTheCornersOfItsMainPanelsBorder) {
  auto* e = Make<TsCalcEdit>(20, 20, 121, 21);
  e->DoClick();
  Pump();
  TsCalcForm* calc = e->CalcForm();
  ASSERT_NE(calc, nullptr);
  const int w = calc->Width(), h = calc->Height();
  // Whether each pixel of the window shows, by its region (no region: all of it).
  auto shows = [&](int x, int y) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool clipped = GetWindowRgn(calc->Handle(), region) != ERROR;
    const bool in = !clipped || PtInRegion(region, x, y);
    DeleteObject(region);
    return in;
  };
  // Our skin's PANEL has no border image: nothing is cut.
  ASSERT_FALSE(manager->Records().IsValidImgIndex(calc->FMainPanel->SkinData()->BorderIndex));
  for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
    EXPECT_TRUE(shows(x, y)) << x << "," << y;
  // A border whose corners hold the key colour cuts those pixels, read here off the border image:
  // the top corners from its first rows, the bottom ones from the last rows of its first state.
  calc->FMainPanel->SkinData()->SetSkinSection("BUTTON_HUGE");
  const int index = calc->FMainPanel->SkinData()->BorderIndex;
  ASSERT_TRUE(manager->Records().IsValidImgIndex(index));
  SendMessageW(calc->Handle(), WM_NCPAINT, 1, 0);
  const TsMaskData& md = manager->Records().ma[std::size_t(index)];
  const TImage32View image = md.Source();
  const int cell = (md.R.Right - md.R.Left) / md.ImageCount;
  const int stateHeight = (md.R.Bottom - md.R.Top) / (md.MaskType + 1);
  int cut = 0, wrong = 0;
  for (int bottom = 0; bottom < 2; ++bottom)
    for (int right = 0; right < 2; ++right) {
      const int rows = bottom ? md.WB : md.WT, columns = right ? md.WR : md.WL;
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
          const int sx = md.R.Left + (right ? cell - md.WR : 0) + c;
          const int sy = md.R.Top + (bottom ? stateHeight - md.WB : 0) + r;
          const bool key = image.At(sx, sy).U == kKeyPixel;
          const int x = right ? w - md.WR + c : c, y = bottom ? h - md.WB + r : r;
          cut += key;
          wrong += shows(x, y) == key;
        }
    }
  EXPECT_GT(cut, 0) << "the section's corners hold key pixels";
  EXPECT_EQ(wrong, 0);
  EXPECT_TRUE(shows(w / 2, h / 2));
}

// A skinned numeric edit takes the mouse's arrival itself: hot, the manager's active control and
// its frame repainted at once; the message goes no further (no OnMouseEnter, nothing to the
// parent). Its leaving takes the common way.
WNDPROC underNumEdit = nullptr;
int numEditFramePaints = 0;
LRESULT CALLBACK CountFramePaints(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_NCPAINT) ++numEditFramePaints;
  return CallWindowProcW(underNumEdit, w, m, wp, lp);
}

TEST_F(NumEditTest, MouseArrivalIsTakenByTheEditItself) {
  auto* e = Make<TsCalcEdit>(20, 20, 121, 21);
  Pump();
  ASSERT_TRUE(e->SkinData()->Skinned());
  int enters = 0, leaves = 0, parentEnters = 0;
  e->OnMouseEnter = [&](classlib::TObject*) { ++enters; };
  e->OnMouseLeave = [&](classlib::TObject*) { ++leaves; };
  struct ParentSpy {
    classlib::TWndMethod saved;
    int* count;
    void Proc(classlib::TMessage& m) {
      if (m.Msg == classlib::CM_MOUSEENTER) ++*count;
      saved(m);
    }
  } spy{form->WindowProc, &parentEnters};
  form->WindowProc = classlib::TWndMethod(&spy, &ParentSpy::Proc);
  underNumEdit = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(e->Handle(), GWLP_WNDPROC, LONG_PTR(&CountFramePaints)));
  numEditFramePaints = 0;
  e->Perform(classlib::CM_MOUSEENTER);
  SetWindowLongPtrW(e->Handle(), GWLP_WNDPROC, LONG_PTR(underNumEdit));
  EXPECT_TRUE(e->SkinData()->FMouseAbove);
  EXPECT_EQ(manager->ActiveControl(), e->Handle());
  EXPECT_GE(numEditFramePaints, 1);
  EXPECT_EQ(enters, 0);
  EXPECT_EQ(parentEnters, 0);
  e->Perform(classlib::CM_MOUSELEAVE);
  form->WindowProc = spy.saved;
  EXPECT_FALSE(e->SkinData()->FMouseAbove);
  EXPECT_EQ(leaves, 1);
}

TEST_F(NumEditTest, NoChangeEventWhileTheCalculatorIsOpen) {
  auto* e = Make<TsCalcEdit>(20, 20, 121, 21);
  int changes = 0;
  e->OnChange = [&](classlib::TObject*) { ++changes; };
  e->DoClick();
  ASSERT_TRUE(Shown(e->PopupWindow()));
  SendMessageW(e->Handle(), EM_SETSEL, 0, -1);
  Type(e, L"3");
  EXPECT_EQ(e->EditText(), L"3");
  EXPECT_EQ(changes, 0);
  e->CalcForm()->Close();
  ASSERT_FALSE(Shown(e->PopupWindow()));
  SendMessageW(e->Handle(), EM_SETSEL, 0, -1);
  Type(e, L"4");
  EXPECT_EQ(e->EditText(), L"4");
  EXPECT_EQ(changes, 1);
}

TEST_F(NumEditTest, EnterAndEscapeReachTheFormsButtonsWithoutBeingChecked) {
  auto* e = Make<TCountingCalcEdit>(20, 20, 121, 21);
  auto* ok = Make<classlib::TButton>(20, 60, 75, 25, L"OK");
  auto* cancel = Make<classlib::TButton>(100, 60, 75, 25, L"Cancel");
  ok->SetDefault(true);
  cancel->SetCancel(true);
  int oks = 0, cancels = 0;
  ok->OnClick = [&](classlib::TObject*) { ++oks; };
  cancel->OnClick = [&](classlib::TObject*) { ++cancels; };
  e->SetValue(12);
  e->SetFocus();
  Pump();
  SendMessageW(e->Handle(), EM_SETSEL, 2, 2);
  Type(e, L"\r");
  Pump();
  EXPECT_EQ(oks, 1);
  EXPECT_TRUE(e->checked.empty()) << "Enter is no typing to refuse (and beep at)";
  EXPECT_EQ(e->EditText(), L"12") << "no line break";
  Type(e, L"5");
  EXPECT_EQ(e->checked, std::vector<wchar_t>{L'5'});
  EXPECT_EQ(e->EditText(), L"125");
  Type(e, L"\x1b");
  Pump();
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(e->checked.size(), 1u);
  EXPECT_EQ(e->EditText(), L"12") << "Escape shows the value again";
}

TEST_F(NumEditTest, LeavingWithNoNumberRaisesAndKeepsTheFocusOnTheSelectedText) {
  auto* e = Make<TsCalcEdit>(20, 20, 121, 21);
  auto* other = Make<TsCalcEdit>(20, 60, 121, 21);
  e->SetCheckOnExit(true);
  std::vector<std::wstring> errors;
  classlib::Application->OnException = [&](classlib::TObject*, const std::exception_ptr& x) {
    try {
      std::rethrow_exception(x);
    } catch (const classlib::EConvertError& error) {
      errors.push_back(error.Message());
    } catch (...) {
      errors.push_back(L"another error");
    }
  };
  const classlib::TScopeExit restore([]() noexcept { classlib::Application->OnException = nullptr; });
  e->SetFocus();
  Pump();
  SetWindowTextW(e->Handle(), L"12x");
  other->SetFocus();
  Pump();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(L"12x"), std::wstring::npos);
  EXPECT_EQ(GetFocus(), e->Handle());
  DWORD from = 9, to = 9;
  SendMessageW(e->Handle(), EM_GETSEL, WPARAM(&from), LPARAM(&to));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 3u);
  EXPECT_EQ(e->EditText(), L"12x");
}

TEST_F(NumEditTest, APasteThatIsNoNumberLeavesTheOldText) {
  struct Case {
    const wchar_t* clip;
    const wchar_t* text;
    double value;
  };
  for (const Case& c : {Case{L"abc", L"5", 5}, Case{L"12x", L"5", 5}, Case{L"7.5", L"7.5", 7.5}}) {
    auto* e = Make<TsCalcEdit>(20, 20, 121, 21);
    e->SetValue(5);
    e->SetFocus();
    Pump();
    ASSERT_TRUE(classlib::SetClipboardText(c.clip));
    SendMessageW(e->Handle(), EM_SETSEL, 0, -1);
    SendMessageW(e->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(e->EditText(), c.text) << c.clip;
    EXPECT_EQ(double(e->Value()), c.value) << c.clip;
    classlib::Free(e);
  }
}

TEST_F(NumEditTest, CalculatorShortcutsCopyAndPasteTheDisplay) {
  auto* e = Make<TsCalcEdit>(20, 20, 121, 21);
  e->SetValue(42.5);
  e->SetFocus();
  Pump();
  e->DoClick();
  Pump();
  TsCalcForm* calc = e->CalcForm();
  ASSERT_TRUE(Shown(calc));
  ASSERT_EQ(calc->Text(), L"42.5");
  ASSERT_TRUE(classlib::SetClipboardText(L"nothing yet"));
  Press(calc, VK_INSERT, VK_CONTROL);
  EXPECT_EQ(classlib::ClipboardText(), L"42.5") << "Ctrl+Ins";
  ASSERT_TRUE(classlib::SetClipboardText(L"17"));
  Press(calc, VK_INSERT, VK_SHIFT);
  EXPECT_EQ(calc->Text(), L"17") << "Shift+Ins";
  // The hidden OK item's Enter is no shortcut: Enter still hands the result over.
  Press(calc, VK_RETURN);
  EXPECT_FALSE(Shown(calc));
  EXPECT_EQ(double(e->Value()), 17.0);
}

TEST_F(NumEditTest, TheRegionalSettingsOfThePrefixDecideTheSeparators) {
  // The settings as the program reads them from the system, not the fixture's invariant ones.
  classlib::FormatSettings = saved;
  const bool us = UsPrefix();
  ASSERT_EQ(classlib::FormatSettings.DecimalSeparator, us ? L'.' : L',');
  const wchar_t thousands = classlib::FormatSettings.ThousandSeparator;
  ASSERT_TRUE(us ? thousands == L',' : thousands == L' ' || thousands == L'\xA0');
  const std::wstring blank(1, thousands);
  struct Case {
    const wchar_t* keys;  // typed into an empty edit
    const wchar_t* ru;    // the edit text in each locale
    const wchar_t* us;
    double ruValue, usValue;
  };
  const Case cases[] = {
      {L"1.25", L"1,25", L"1.25", 1.25, 1.25},  // '.' types the decimal separator
      {L"1,5", L"1,5", L"1,5", 1.5, 15},        // a US comma groups thousands
      {L"2.5.", L"2,5", L"2.5", 2.5, 2.5},      // one separator only
      {L"1a2", L"12", L"12", 12, 12},
  };
  for (const Case& c : cases) {
    auto* e = Make<TsCalcEdit>(20, 20, 121, 21);
    e->SetFocus();
    SendMessageW(e->Handle(), EM_SETSEL, 0, -1);
    Type(e, c.keys);
    EXPECT_EQ(e->EditText(), us ? c.us : c.ru) << std::string(c.keys, c.keys + wcslen(c.keys));
    EXPECT_EQ(double(e->Value()), us ? c.usValue : c.ruValue) << std::string(c.keys, c.keys + wcslen(c.keys));
    classlib::Free(e);
  }
  EXPECT_EQ(TextToValText(us ? L"1,234.5" : L"1" + blank + L"234,5"), us ? L"1234.5" : L"1234,5");
  auto* e = Make<TsCalcEdit>(20, 20, 121, 21);
  Make<TsCalcEdit>(20, 60, 121, 21)->SetFocus();
  e->SetValue(1234.5);
  EXPECT_EQ(e->EditText(), us ? L"1234.5" : L"1234,5");
  EXPECT_EQ(e->GetDisplayText(), us ? L"1 234.50" : L"1 234,50") << "the format's blanks are its own";
  e->SetText(us ? L"1,234.75" : L"1" + blank + L"234,75");
  EXPECT_EQ(double(e->Value()), 1234.75);
  // The calculator reads and writes its display the same way.
  e->DoClick();
  TsCalcForm* calc = e->CalcForm();
  ASSERT_TRUE(Shown(calc));
  EXPECT_EQ(calc->Text(), us ? L"1234.75" : L"1234,75");
  Type(calc, L"C1.5+1=");
  EXPECT_EQ(double(e->Value()), 2.5);
  EXPECT_EQ(e->EditText(), us ? L"2.5" : L"2,5");
}

TEST_F(NumEditTest, SixteenDigitsSurviveTheEditAndTheCalculator) {
  auto* e = Make<TsCalcEdit>(20, 20, 121, 21);
  e->SetFocus();
  SendMessageW(e->Handle(), EM_SETSEL, 0, -1);
  Type(e, L"9999999999999999");
  EXPECT_EQ(e->Value(), 9999999999999999.0L);
  e->DoClick();
  TsCalcForm* calc = e->CalcForm();
  ASSERT_TRUE(Shown(calc));
  EXPECT_EQ(calc->Text(), L"9999999999999999");
  Type(calc, L"-1=");
  EXPECT_EQ(e->Value(), 9999999999999998.0L);
  EXPECT_EQ(e->EditText(), L"9999999999999998");
}

TEST_F(NumEditTest, RegisteredByNameWithTheirDefaults) {
  for (const wchar_t* name : {L"TsCalcEdit", L"TsCurrencyEdit"}) {
    classlib::TComponent* c = classlib::CreateComponent(name, form.get());
    ASSERT_NE(c, nullptr);
    for (const classlib::TPropInfo& p : classlib::GetClass(name).Properties)
      if (p.HasDefault) {
        EXPECT_TRUE(p.IsDefault(c)) << std::string(p.Name.begin(), p.Name.end());
      }
  }
}

TEST_F(NumEditTest, TwoHundredEditsLeaveNoGdiObjects) {
  for (TsCustomNumEdit* e : {static_cast<TsCustomNumEdit*>(Make<TsCalcEdit>(20, 20, 121, 21)),
                             static_cast<TsCustomNumEdit*>(Make<TsCurrencyEdit>(20, 20, 121, 21))}) {
    Print(e);
    classlib::Free(e);
  }
  const int before = LiveGdiObjects();
  // Two hundred of each kind.
  for (int i = 0; i < 400; ++i) {
    TsCustomNumEdit* e = i % 2 ? static_cast<TsCustomNumEdit*>(Make<TsCurrencyEdit>(20, 20, 121, 21))
                               : Make<TsCalcEdit>(20, 20, 121, 21);
    e->SetValue(i * 1.5);
    Print(e);
    classlib::Free(e);
  }
  Pump();
  EXPECT_LE(LiveGdiObjects() - before, 2);
}


// Lets a test reformat the text the way formatting while typing does.
class TReformattingCalcEdit : public TsCalcEdit {
 public:
  using TsCalcEdit::TsCalcEdit;
  void Reformat() { ReformatEditText(); }
};

// Reformatting reads the typed number and writes it again, its integer digits grouped in threes by
// the thousands separator when the display format has a comma, with sign, decimals and exponent as
// they were; "-" and an empty text stay. The caret keeps its distance from the end.
TEST_F(NumEditTest, ReformattingGroupsTheIntegerDigitsAndKeepsTheCaretsPlaceFromTheEnd) {
  const struct {
    const wchar_t* format;
    const wchar_t* text;
    int caret;
    const wchar_t* reformatted;
    int caretAfter;
  } cases[] = {
      {L",0.##", L"1234567.5", 9, L"1,234,567.5", 11},
      {L",0.##", L"12345", 2, L"12,345", 3},
      {L",0.##", L"-1234", 5, L"-1,234", 6},
      {L",0.##", L"123", 3, L"123", 3},
      {L",0.##", L"-", 1, L"-", 1},
      {L",0.##", L"", 0, L"", 0},
      {L"0.00", L"1234567.5", 9, L"1234567.5", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::wstring(c.format) + L" " + c.text);
    auto* e = Make<TReformattingCalcEdit>(20, 20, 121, 21);
    e->SetDisplayFormat(c.format);
    e->SetFocus();
    SetWindowTextW(e->Handle(), c.text);
    SendMessageW(e->Handle(), EM_SETSEL, WPARAM(c.caret), LPARAM(c.caret));
    e->Reformat();
    EXPECT_EQ(e->EditText(), c.reformatted);
    DWORD start = 0, end = 0;
    SendMessageW(e->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(int(start), c.caretAfter);
    classlib::Free(e);
  }
}

}  // namespace
}  // namespace skin::test
