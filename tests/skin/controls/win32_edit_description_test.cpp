// The text edits read from a window description: the memo, the combo edit and the two numeric
// edits take what the description sets (and what that means for their text and button); the
// currency edit publishes its own set, refusing the popup keys it has no popup for, and its height
// follows its font. Other controls' published properties and events, read the same way, act.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "classlib/Exception.h"
#include "classlib/FormLoader.h"
#include "classlib/FormReader.h"
#include "classlib/FormatSettings.h"
#include "classlib/TypInfo.h"
#include "skin/controls/sColorDialog.h"
#include "skin/controls/sComboBox.h"
#include "skin/controls/sComboBoxes.h"
#include "skin/controls/sCurrencyEdit.h"
#include "skin/controls/sCustomComboEdit.h"
#include "skin/controls/sGauge.h"
#include "skin/controls/sSpinEdit.h"
#include "skin/controls/sSplitter.h"
#include "skin/controls/sMemo.h"
#include "tests/skin/controls/ControlsFixture.h"

namespace skin::test {
namespace {

using namespace classlib;

struct EditDescriptions : ControlsFixture {
  TFormatSettings saved = FormatSettings;
  Owned<TForm> root{Create<TForm>(Application)};
  void SetUp() override {
    ControlsFixture::SetUp();
    RegisterCurrencyEditClasses();
    RegisterMemoClasses();
    FormatSettings = TFormatSettings::Invariant();
    root->Handle();
  }
  void TearDown() override { FormatSettings = saved; }

  // The objects of Body read into the root form.
  void Read(const std::string& body) {
    TFormBindings bindings(root.get());
    ApplyDescription(root.get(), forms::ReadForm("object Root: TForm\n" + body + "end\n"), bindings);
  }
  template <class T>
  T* Find(const wchar_t* name) {
    auto* c = dynamic_cast<T*>(root->FindComponent(name));
    EXPECT_NE(c, nullptr) << "no " << std::wstring(name);
    return c;
  }
};

TEST_F(EditDescriptions, EachEditTakesWhatItsDescriptionSets) {
  Read(
      "  object Memo1: TsMemo\n"
      "    MaxLength = 200\n"
      "    ScrollBars = ssBoth\n"
      "    WordWrap = False\n"
      "    WantReturns = False\n"
      "    WantTabs = True\n"
      "    Lines.Strings = (\n"
      "      'alpha'\n"
      "      'beta')\n"
      "  end\n"
      "  object Combo1: TsComboEdit\n"
      "    Alignment = taRightJustify\n"
      "    ClickKey = 16397\n"
      "    DirectInput = False\n"
      "    GlyphMode.Blend = 40\n"
      "    GlyphMode.Hint = 'Pick one'\n"
      "    Text = 'chosen'\n"
      "  end\n"
      "  object Calc1: TsCalcEdit\n"
      "    Value = 1234.5\n"
      "    DecimalPlaces = 1\n"
      "    DisplayFormat = '0.0 kg'\n"
      "    MinValue = 10\n"
      "    MaxValue = 1000\n"
      "    BeepOnError = False\n"
      "    CheckOnExit = True\n"
      "    PopupAlign = pwaLeft\n"
      "    GlyphMode.Grayed = True\n"
      "  end\n"
      "  object Currency1: TsCurrencyEdit\n"
      "    Alignment = taCenter\n"
      "    DecimalPlaces = 3\n"
      "    DisplayFormat = '#,##0.0 EUR'\n"
      "    Value = 2500.125\n"
      "    MinValue = 100\n"
      "    MaxValue = 0\n"
      "  end\n");
  auto* memo = Find<TsMemo>(L"Memo1");
  auto* combo = Find<TsComboEdit>(L"Combo1");
  auto* calc = Find<TsCalcEdit>(L"Calc1");
  auto* currency = Find<TsCurrencyEdit>(L"Currency1");
  ASSERT_TRUE(memo && combo && calc && currency);
  const auto yes = [](bool b) { return std::wstring(b ? L"yes" : L"no"); };
  struct Row {
    const char* what;
    std::wstring actual, expected;
  };
  const Row rows[] = {
      {"memo lines", memo->Text(), L"alpha\r\nbeta"},
      {"memo length limit", GetPropText(memo, L"MaxLength"), L"200"},
      {"memo scroll bars", GetPropText(memo, L"ScrollBars"), L"ssBoth"},
      {"memo wraps", yes(memo->WordWrap()), L"no"},
      {"memo takes Enter", yes(memo->WantReturns()), L"no"},
      {"memo takes Tab", yes(memo->WantTabs()), L"yes"},
      {"combo alignment", GetPropText(combo, L"Alignment"), L"taRightJustify"},
      {"combo click key (Ctrl+Enter)", std::to_wstring(combo->ClickKey()), L"16397"},
      {"combo typing refused", yes((GetWindowLongPtrW(combo->Handle(), GWL_STYLE) & ES_READONLY) != 0), L"yes"},
      {"combo button blend", std::to_wstring(combo->Button()->Blend()), L"40"},
      {"combo button hint", combo->Button()->Hint(), L"Pick one"},
      {"combo text", combo->Text(), L"chosen"},
      // The bounds read after the value still apply to it: 1234.5 comes down to 1000.
      {"calc value", GetPropText(calc, L"Value"), L"1000"},
      {"calc bounds", GetPropText(calc, L"MinValue") + L".." + GetPropText(calc, L"MaxValue"), L"10..1000"},
      {"calc editing form (one decimal at most)", calc->EditText(), L"1000"},
      {"calc display form", calc->GetDisplayText(), L"1000.0 kg"},
      {"calc beeps", yes(calc->BeepOnError()), L"no"},
      {"calc checks on exit", yes(calc->CheckOnExit()), L"yes"},
      {"calc popup side", GetPropText(calc, L"PopupAlign"), L"pwaLeft"},
      {"calc glyph greyed", yes(calc->Button()->Grayed()), L"yes"},
      {"currency alignment", GetPropText(currency, L"Alignment"), L"taCenter"},
      // A lower bound above an upper bound of 0 is the only limit: 2500.125 stands.
      {"currency value", GetPropText(currency, L"Value"), L"2500.125"},
      {"currency editing form", currency->EditText(), L"2500.125"},
      {"currency display form", currency->GetDisplayText(), L"2,500.1 EUR"},
  };
  for (const Row& r : rows) EXPECT_EQ(r.actual, r.expected) << r.what;
}

TEST_F(EditDescriptions, OnlyTheEditsWithAPopupPublishItsKeys) {
  struct Row {
    const wchar_t* cls;
    const wchar_t* property;
    bool published;
  };
  const Row rows[] = {
      {L"TsCurrencyEdit", L"ClickKey", false},   {L"TsCurrencyEdit", L"DirectInput", false},
      {L"TsCurrencyEdit", L"PopupAlign", false}, {L"TsCurrencyEdit", L"AutoSize", true},
      {L"TsCurrencyEdit", L"Value", true},       {L"TsCurrencyEdit", L"DisplayFormat", true},
      {L"TsCalcEdit", L"ClickKey", true},        {L"TsCalcEdit", L"DirectInput", true},
      {L"TsCalcEdit", L"PopupAlign", true},      {L"TsCalcEdit", L"AutoSize", false},
      {L"TsComboEdit", L"ClickKey", true},       {L"TsComboEdit", L"DirectInput", true},
  };
  for (const Row& r : rows) {
    Owned<TComponent> c{CreateComponent(r.cls, nullptr)};
    EXPECT_EQ(IsPublishedProp(c.get(), r.property), r.published)
        << std::wstring(r.cls) + L"." + r.property << " published";
  }
  // A description that sets them on a currency edit is refused at that line, like any unknown property.
  for (const char* property : {"DirectInput = False", "ClickKey = 16397"}) {
    const std::string body = std::string("  object Currency1: TsCurrencyEdit\n    ") + property + "\n  end\n";
    try {
      Read(body);
      ADD_FAILURE() << property << " was accepted";
    } catch (const EFormError& e) {
      const std::wstring name(property, property + std::string_view(property).find(' '));
      EXPECT_NE(e.Message().find(L"line 3"), std::wstring::npos) << property;
      EXPECT_NE(e.Message().find(L"TsCurrencyEdit has no property " + name), std::wstring::npos) << property;
    }
    if (TComponent* left = root->FindComponent(L"Currency1")) Free(left);
  }
}

// One line of Font: its height with the leading, as the system measures it.
int LineHeight(TFont* Font) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, Font->Handle());
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm.tmHeight;
}

// AutoSize is off as the combo edit makes it: a description that leaves it out keeps the height
// it gives; one that switches it on gets a height that follows the font.
TEST_F(EditDescriptions, CurrencyEditHeightFollowsItsFontWithAutoSizeOn) {
  struct Case {
    const char* what;
    const char* settings;
    int frame;  // pixels above and below the line; -1: the height stays as described
  };
  const Case cases[] = {
      {"3D border: two of frame and two of margin on each side", "    AutoSize = True\n", 8},
      {"flat border: one of frame", "    AutoSize = True\n    Ctl3D = False\n", 6},
      {"no border", "    AutoSize = True\n    BorderStyle = bsNone\n", 0},
      {"AutoSize off", "    AutoSize = False\n", -1},
      {"AutoSize not described", "", -1},
  };
  for (const Case& c : cases) {
    Read(std::string("  object Currency1: TsCurrencyEdit\n    Height = 40\n    Font.Height = -19\n") + c.settings +
         "  end\n");
    auto* e = Find<TsCurrencyEdit>(L"Currency1");
    ASSERT_NE(e, nullptr) << c.what;
    e->SetParent(root.get());
    e->Handle();
    const int line = LineHeight(e->Font());
    ASSERT_GT(line, 19) << c.what;
    EXPECT_EQ(e->Height(), c.frame < 0 ? 40 : line + c.frame) << c.what;
    if (c.frame >= 0) {
      // A smaller font later shrinks it again.
      e->Font()->SetHeight(-11);
      EXPECT_EQ(e->Height(), LineHeight(e->Font()) + c.frame) << c.what;
    }
    Free(e);
  }
  // Made in code it is off too; switched on, it is written out, so that it reads back on.
  auto* made = Create<TsCurrencyEdit>(root.get());
  EXPECT_FALSE(made->AutoSize());
  made->SetAutoSize(true);
  EXPECT_FALSE(GetPropInfo(made, L"AutoSize")->IsDefault(made));
}

// A description sets what each control publishes, and it acts: the combo edit's OEM conversion
// and the combo box's letter case reach their edit windows, the colour box's name and colour
// handlers build its items and its bevel takes room, the splitter and spin button glyphs and the
// spin button's focus control arrive (the latter let go when it is freed), the gauge keeps within
// its limits and hears of a context menu, the colour dialog takes its custom colours, and the
// drag and dock events are bound.
TEST_F(EditDescriptions, OtherControlsTakeTheirPublishedPropertiesAndEvents) {
  RegisterComboEditClasses();
  RegisterComboBoxesClasses();
  RegisterSplitterClasses();
  RegisterSpinEditClasses();
  RegisterGaugeClasses();
  RegisterColorDialogClasses();
  TBitmap red;
  red.SetPixelFormat(pf24bit);
  red.SetSize(4, 3);
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect({0, 0, 4, 3});
  std::string glyph;
  for (std::uint8_t b : red.SaveToBytes()) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", b);
    glyph += hex;
  }
  TFormBindings bindings(root.get());
  bindings.Handler(L"DragOver", TDragOverEvent([](TObject*, TObject*, int, int, TDragState, bool&) {}))
      .Handler(L"DragDrop", TDragDropEvent([](TObject*, TObject*, int, int) {}))
      .Handler(L"StartDrag", TStartDragEvent([](TObject*, TObject*&) {}))
      .Handler(L"EndDrag", TEndDragEvent([](TObject*, TObject*, int, int) {}))
      .Handler(L"ColorName", TOnColorName([](TObject*, TColor, std::wstring& name) { name = L"*" + name; }))
      .Handler(L"GetColors", TGetColorsEvent([](TObject*, TStrings* items) {
                 items->AddObject(L"Mine", TsCustomColorBox::ColorObject(0x123456));
               }));
  std::vector<TPoint> popups;
  bindings.Handler(L"GaugePopup", TContextPopupEvent([&](TObject*, TPoint at, bool& handled) {
                     popups.push_back(at);
                     handled = true;
                   }));
  const std::string dragEvents =
      "    OnDragOver = DragOver\n    OnDragDrop = DragDrop\n    OnStartDrag = StartDrag\n"
      "    OnEndDrag = EndDrag\n    OnStartDock = StartDrag\n    OnEndDock = EndDrag\n";
  ApplyDescription(root.get(),
                   forms::ReadForm("object Root: TForm\n"
                                   "  object Edit1: TsEdit\n  end\n"
                                   "  object ComboEdit1: TsComboEdit\n    OEMConvert = True\n"
                                   "    DragMode = dmAutomatic\n" +
                                   dragEvents +
                                   "  end\n"
                                   "  object Combo1: TsComboBox\n    CharCase = ecUpperCase\n" +
                                   dragEvents +
                                   "  end\n"
                                   "  object ColorBox1: TsColorBox\n    Width = 150\n"
                                   "    Style = [cbStandardColors, cbCustomColors]\n    BevelKind = bkFlat\n"
                                   "    OnColorName = ColorName\n    OnGetColors = GetColors\n" +
                                   dragEvents +
                                   "  end\n"
                                   "  object ColorBox2: TsColorBox\n    Width = 150\n"
                                   "    Style = [cbStandardColors, cbCustomColors]\n  end\n"
                                   "  object Splitter1: TsSplitter\n    Glyph.Data = {" +
                                   glyph +
                                   "}\n  end\n"
                                   "  object Spin1: TsSpinButton\n    FocusControl = Edit1\n"
                                   "    UpGlyph.Data = {" +
                                   glyph + "}\n    DownGlyph.Data = {" + glyph +
                                   "}\n  end\n"
                                   "  object Gauge1: TsGauge\n    Left = 10\n    Top = 200\n    Width = 300\n"
                                   "    Constraints.MaxWidth = 100\n    Constraints.MinHeight = 40\n"
                                   "    OnContextPopup = GaugePopup\n  end\n"
                                   "  object ColorDialog1: TsColorDialog\n    CustomColors = (\n"
                                   "      'FF0000'\n      '00FF00')\n  end\n"
                                   "end\n"),
                   bindings);

  auto* comboEdit = Find<TsComboEdit>(L"ComboEdit1");
  ASSERT_NE(comboEdit, nullptr);
  EXPECT_NE(GetWindowLongPtrW(comboEdit->Handle(), GWL_STYLE) & ES_OEMCONVERT, 0);
  EXPECT_EQ(comboEdit->DragMode(), dmAutomatic);
  auto* combo = Find<TsComboBox>(L"Combo1");
  ASSERT_NE(combo, nullptr);
  combo->Handle();
  const HWND field = combo->EditHandle();
  ASSERT_NE(field, nullptr);
  SendMessageW(field, WM_CHAR, L'a', 0);
  EXPECT_EQ(combo->Text(), L"A") << "typed in the upper case";
  for (TControl* c : std::initializer_list<TControl*>{comboEdit, combo, Find<TControl>(L"ColorBox1")}) {
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->OnDragOver && c->OnDragDrop && c->OnStartDrag && c->OnEndDrag && c->OnStartDock && c->OnEndDock)
        << std::string(c->Name().begin(), c->Name().end());
  }

  auto* box = Find<TsColorBox>(L"ColorBox1");
  auto* plainBox = Find<TsColorBox>(L"ColorBox2");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(plainBox, nullptr);
  box->Handle();
  plainBox->Handle();
  ASSERT_GT(plainBox->Items()->Count(), 1);
  ASSERT_EQ(box->Items()->Count(), plainBox->Items()->Count() + 1) << "the handler's colour comes last";
  EXPECT_EQ(box->GetColorName(0), L"*" + plainBox->GetColorName(0));
  EXPECT_EQ(box->Items()->Strings(box->Items()->Count() - 1), L"Mine");
  EXPECT_EQ(box->GetColor(box->Items()->Count() - 1), 0x123456);
  EXPECT_LT(box->ClientWidth(), plainBox->ClientWidth()) << "the bevel takes its room";

  auto* splitter = Find<TsSplitter>(L"Splitter1");
  ASSERT_NE(splitter, nullptr);
  ASSERT_EQ(splitter->Glyph()->Width(), 4);
  EXPECT_EQ(GetPixel(splitter->Glyph()->Canvas()->Handle(), 1, 1), RGB(255, 0, 0));
  auto* spin = Find<TsSpinButton>(L"Spin1");
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->UpGlyph()->Width(), 4);
  EXPECT_EQ(spin->DownGlyph()->Height(), 3);
  EXPECT_EQ(spin->FocusControl(), Find<TWinControl>(L"Edit1"));
  Free(Find<TWinControl>(L"Edit1"));
  EXPECT_EQ(spin->FocusControl(), nullptr) << "a freed focus control is let go";
  {
    Owned<TForm> other{Create<TForm>(Application)};
    spin->SetFocusControl(Create<TsEdit>(other.get()));
  }
  EXPECT_EQ(spin->FocusControl(), nullptr) << "a focus control of another owner is let go when freed";

  auto* gauge = Find<TsGauge>(L"Gauge1");
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->Width(), 100);
  EXPECT_EQ(gauge->Height(), 40);
  const TPoint over = root->ClientToScreen(TPoint{20, 210});
  EXPECT_EQ(SendMessageW(root->Handle(), WM_CONTEXTMENU, WPARAM(root->Handle()), MAKELPARAM(over.X, over.Y)), 1);
  EXPECT_EQ(popups, (std::vector<TPoint>{TPoint{10, 10}}));

  auto* dialog = Find<TsColorDialog>(L"ColorDialog1");
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->CustomColors()->Count(), 2);
  EXPECT_EQ(dialog->CustomColors()->Strings(1), L"00FF00");
}

}  // namespace
}  // namespace skin::test
