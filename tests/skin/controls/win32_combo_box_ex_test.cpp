// The skinned extended combo box on its ComboBoxEx32 window, on a form with our skin: read from a
// description, items with their images and indents and the window's styles too; its items' images
// and indents in the window; the closed box printed against the
// frame, button and glyph cells of each state; an item drawn with its image and indent; the
// messages that differ from the plain box (focus with the inner window's redrawing off, the
// cursor making the box hot, skin commands 3, 6 and 18); a read-only box's inner window; the
// colour box's swatch rectangle; GDI objects after many paints.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/FormLoader.h"
#include "classlib/FormReader.h"
#include "classlib/StdCtrls.h"
#include "classlib/WindowHook.h"
#include "skin/controls/sComboBoxes.h"
#include "skin/core/sMessages.h"
#include "tests/skin/controls/ComboBoxFixture.h"
#include "tests/skin/controls/GdiCount.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

// The extended box's button: a scroll bar's width.
int ExButtonWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

std::unique_ptr<TBitmap> Solid(std::uint32_t rgb) {
  auto b = NewBitmap32(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) View32(b.get()).At(x, y).U = 0xFF000000u | rgb;
  return b;
}

// A colour value (red in the low byte) as a pixel's 0xRRGGBB.
std::uint32_t AsRgb(TColor c) {
  const auto v = std::uint32_t(ColorToRGB(c)) & 0xFFFFFF;
  return (v & 0xFF) << 16 | (v & 0xFF00) | v >> 16;
}

std::wstring WindowClass(HWND h) {
  wchar_t name[64]{};
  GetClassNameW(h, name, 64);
  return name;
}

// The messages a window receives, in order; a message sent while another is handled is nested
// between that one's entry and its end ("end" + number). Spies of several windows may share one log.
struct MessageSpy {
  explicit MessageSpy(HWND h, std::vector<std::string>* shared = nullptr) {
    hook.Hook(h, [this, shared](HWND, UINT msg, WPARAM w, LPARAM l, const TWindowHook::TNext& next) {
      std::vector<std::string>& to = shared != nullptr ? *shared : log;
      to.push_back(Name(msg, w));
      const LRESULT r = next(msg, w, l);
      if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS) to.push_back("end " + Name(msg, w));
      return r;
    });
  }
  static std::string Name(UINT msg, WPARAM w) {
    switch (msg) {
      case WM_SETFOCUS: return "setfocus";
      case WM_KILLFOCUS: return "killfocus";
      case WM_SETREDRAW: return w ? "redraw on" : "redraw off";
      case WM_PAINT: return "paint";
      default: return "";
    }
  }
  // The log without the messages this spy does not name.
  std::vector<std::string> Named() const {
    std::vector<std::string> v;
    for (const std::string& s : log)
      if (!s.empty()) v.push_back(s);
    return v;
  }
  bool Saw(const std::string& what) const { return std::find(log.begin(), log.end(), what) != log.end(); }
  std::vector<std::string> log;
  TWindowHook hook;
};

struct ComboBoxesEx : ComboBoxFixture {
  void SetUp() override {
    ComboBoxFixture::SetUp();
    RegisterComboBoxesClasses();
  }

  TsComboBoxEx* NewBox(TComboBoxExStyle style = csExDropDownList) {
    auto* c = classlib::Create<TsComboBoxEx>(form.get());
    c->SetExStyle(style);
    c->SetParent(form.get());
    c->SetBounds(20, 30, 150, 22);
    for (int i = 0; i < 3; ++i) c->Items()->Add(L"Item " + std::to_wstring(i));
    c->Handle();
    c->SetItemIndex(0);
    Pump();
    return c;
  }

  // 16 x 16 images: red, green.
  TImageList* RedGreen() {
    auto* images = classlib::Create<TImageList>(form.get(), 16, 16);
    images->Add(Solid(0xFF0000).get());
    images->Add(Solid(0x00FF00).get());
    return images;
  }
};

TEST_F(ComboBoxesEx, ReadFromADescriptionOntoAComboBoxEx32) {
  const char* text =
      "object Root: TForm\n"
      "  object Box1: TsComboBoxEx\n"
      "    Left = 10\n"
      "    Top = 10\n"
      "    Width = 160\n"
      "    Style = csExDropDownList\n"
      "    Items.Strings = (\n"
      "      'first'\n"
      "      'second')\n"
      "  end\n"
      "end\n";
  Owned<TForm> root{Create<TForm>(Application)};
  root->Handle();
  TFormBindings bindings(root.get());
  ApplyDescription(root.get(), forms::ReadForm(text), bindings);
  auto* box = dynamic_cast<TsComboBoxEx*>(root->FindComponent(L"Box1"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ExStyle(), csExDropDownList);
  EXPECT_EQ(box->DropDownCount(), 8);
  EXPECT_EQ(WindowClass(box->Handle()), L"ComboBoxEx32");
  // The inner combo box is the ComboBoxEx32's first child, and the skin's window.
  ASSERT_NE(box->ExHandle(), nullptr);
  EXPECT_EQ(GetWindow(box->Handle(), GW_CHILD), box->ExHandle());
  EXPECT_EQ(WindowClass(box->ExHandle()), L"ComboBox");
  EXPECT_EQ(GetWindowLongPtrW(box->ExHandle(), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
  EXPECT_EQ(box->SkinData()->COC, 1);
  EXPECT_EQ(box->SkinData()->SkinIndex, Section("COMBOBOX"));
  ASSERT_EQ(SendMessageW(box->Handle(), CB_GETCOUNT, 0, 0), 2);
  wchar_t buffer[32]{};
  COMBOBOXEXITEMW item{};
  item.mask = CBEIF_TEXT;
  item.iItem = 1;
  item.pszText = buffer;
  item.cchTextMax = 32;
  ASSERT_TRUE(SendMessageW(box->Handle(), CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_STREQ(buffer, L"second");
}

TEST_F(ComboBoxesEx, ItemsExStylesAndCompletionReadFromADescription) {
  const char* text =
      "object Root: TForm\n"
      "  object Box1: TsComboBoxEx\n"
      "    Left = 10\n"
      "    Top = 10\n"
      "    Width = 160\n"
      "    StyleEx = [csExCaseSensitive, csExNoEditImage]\n"
      "    AutoCompleteOptions = [acoAutoSuggest, acoUpDownKeyDropsList]\n"
      "    ShowButton = False\n"
      "    ItemsEx = <\n"
      "      item\n"
      "        Caption = 'top'\n"
      "        ImageIndex = 1\n"
      "      end\n"
      "      item\n"
      "        Caption = 'nested'\n"
      "        ImageIndex = 0\n"
      "        SelectedImageIndex = 2\n"
      "        Indent = 3\n"
      "      end>\n"
      "  end\n"
      "end\n";
  Owned<TForm> root{Create<TForm>(Application)};
  root->Handle();
  TFormBindings bindings(root.get());
  ApplyDescription(root.get(), forms::ReadForm(text), bindings);
  auto* box = dynamic_cast<TsComboBoxEx*>(root->FindComponent(L"Box1"));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->ShowButton());
  EXPECT_EQ(box->AutoCompleteOptions(), (TAutoCompleteOptions{acoAutoSuggest, acoUpDownKeyDropsList}));
  const HWND h = box->Handle();
  ASSERT_EQ(SendMessageW(h, CB_GETCOUNT, 0, 0), 2);
  struct Expect {
    const wchar_t* text;
    int image, selectedImage, indent;
  };
  // No image is I_IMAGENONE in the window, no indent 0.
  const Expect expected[] = {{L"top", 1, I_IMAGENONE, 0}, {L"nested", 0, 2, 3}};
  for (int i = 0; i < 2; ++i) {
    wchar_t buffer[32]{};
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT;
    item.iItem = i;
    item.pszText = buffer;
    item.cchTextMax = 32;
    ASSERT_TRUE(SendMessageW(h, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(buffer, expected[i].text);
    EXPECT_EQ(item.iImage, expected[i].image) << i;
    EXPECT_EQ(item.iSelectedImage, expected[i].selectedImage) << i;
    EXPECT_EQ(item.iIndent, expected[i].indent) << i;
  }
  EXPECT_EQ(box->Items()->Strings(1), L"nested");
  EXPECT_EQ(box->ItemEx(1).Indent, 3);
  const LRESULT styles = SendMessageW(h, CBEM_GETEXTENDEDSTYLE, 0, 0);
  EXPECT_EQ(styles & (CBES_EX_CASESENSITIVE | CBES_EX_NOEDITIMAGE | CBES_EX_NOSIZELIMIT),
            CBES_EX_CASESENSITIVE | CBES_EX_NOEDITIMAGE);
}

TEST_F(ComboBoxesEx, ItemsCarryImagesAndIndentIntoTheWindow) {
  TsComboBoxEx* box = NewBox();
  TImageList* images = RedGreen();
  box->SetImages(images);
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(box->Handle(), CBEM_GETIMAGELIST, 0, 0)), images->Handle());
  const int index = box->AddItem(L"deep", 0, 1, -1, 3);
  ASSERT_EQ(index, 3);
  const auto fromWindow = [&](int i) {
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT;
    item.iItem = i;
    SendMessageW(box->Handle(), CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return item;
  };
  COMBOBOXEXITEMW got = fromWindow(index);
  EXPECT_EQ(got.iImage, 0);
  EXPECT_EQ(got.iSelectedImage, 1);
  EXPECT_EQ(got.iIndent, 3);
  box->SetItemEx(index, TComboExItem{1, -1, -1, 2});
  got = fromWindow(index);
  EXPECT_EQ(got.iImage, 1);
  EXPECT_EQ(got.iIndent, 2);
  EXPECT_EQ(box->ItemEx(index).SelectedImageIndex, -1);
  // A text change keeps the extras.
  box->Items()->SetStrings(index, L"deeper");
  EXPECT_EQ(fromWindow(index).iIndent, 2);
  box->SetItemIndex(index);
  TComboExItem selected;
  ASSERT_TRUE(box->GetSelectedItem(selected));
  EXPECT_EQ(selected.ImageIndex, 1);
  box->SetItemIndex(-1);
  EXPECT_FALSE(box->GetSelectedItem(selected));
  // Clearing empties the window.
  box->Items()->Clear();
  EXPECT_EQ(SendMessageW(box->Handle(), CB_GETCOUNT, 0, 0), 0);
  // The list gone, the window forgets it.
  classlib::Free(images);
  EXPECT_EQ(box->Images(), nullptr);
  EXPECT_EQ(SendMessageW(box->Handle(), CBEM_GETIMAGELIST, 0, 0), 0);
}

TEST_F(ComboBoxesEx, ClosedBoxShowsTheSkinCellsOfEachState) {
  TsComboBoxEx* c = NewBox();
  ASSERT_TRUE(c->SkinData()->Skinned());
  const SIZE s = WindowSize(c);
  const TPoint at{c->Left(), c->Top()};
  struct Case {
    const char* name;
    int frame, button;
  };
  for (const Case k : {Case{"normal", 0, 0}, Case{"hot", 1, 1}}) {
    SCOPED_TRACE(k.name);
    c->SkinData()->FMouseAbove = k.frame == 1;
    c->SkinData()->BGChanged = true;
    auto printed = PrintBox(c);
    auto expected = Expected(k.frame, k.button, s.cx, s.cy, at, ExButtonWidth());
    EXPECT_EQ(DifferencesOutsideText(printed.get(), expected.get(), ExButtonWidth()), 0);
    int ink = 0;
    for (int y = 3; y < s.cy - 3; ++y)
      for (int x = 5; x < 40; ++x) ink += Rgb(printed.get(), x, y) != Rgb(expected.get(), x, y);
    EXPECT_GT(ink, 10) << "the selected item's text";
  }
  // On the screen: the inner window covers the box and shows the same cells.
  c->SkinData()->FMouseAbove = false;
  c->SkinData()->BGChanged = true;
  RedrawWindow(c->ExHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RECT inner{};
  GetWindowRect(c->ExHandle(), &inner);
  ASSERT_EQ(inner.right - inner.left, s.cx);
  ASSERT_EQ(inner.bottom - inner.top, s.cy);
  auto screen = NewBitmap32(s.cx, s.cy);
  const HDC innerDc = GetDC(c->ExHandle());
  BitBlt(screen->Canvas()->Handle(), 0, 0, s.cx, s.cy, innerDc, 0, 0, SRCCOPY);
  ReleaseDC(c->ExHandle(), innerDc);
  auto normal = Expected(0, 0, s.cx, s.cy, at, ExButtonWidth());
  EXPECT_EQ(DifferencesOutsideText(screen.get(), normal.get(), ExButtonWidth()), 0);

  // Dropped down: the list draws the edit part, the cache gives only the pressed button.
  c->Perform(CN_COMMAND, MAKEWPARAM(0, CBN_DROPDOWN), reinterpret_cast<LPARAM>(c->Handle()));
  ASSERT_TRUE(c->DroppedFlag());
  // Printed over a colour no skin uses, so that whatever else is printed shows.
  auto printed = NewBitmap32(s.cx, s.cy);
  RECT all{0, 0, s.cx, s.cy};
  HBRUSH odd = CreateSolidBrush(RGB(1, 2, 3));
  FillRect(printed->Canvas()->Handle(), &all, odd);
  DeleteObject(odd);
  SendMessageW(c->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(printed->Canvas()->Handle()), PRF_CLIENT);
  auto expected = Expected(1, 2, s.cx, s.cy, at, ExButtonWidth());
  const TRect br = HandButtonRect(s.cx, s.cy, ExButtonWidth());
  int differ = 0, outside = 0;
  for (int y = 0; y < s.cy; ++y)
    for (int x = 0; x < s.cx; ++x) {
      const bool inButton = x >= br.Left && x < br.Right && y >= br.Top && y < br.Bottom;
      if (inButton)
        differ += Rgb(printed.get(), x, y) != Rgb(expected.get(), x, y);
      else
        outside += Rgb(printed.get(), x, y) != 0x010203u;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(outside, 0) << "nothing but the button is printed while the list is down";
  c->Perform(CN_COMMAND, MAKEWPARAM(0, CBN_CLOSEUP), reinterpret_cast<LPARAM>(c->Handle()));
  EXPECT_FALSE(c->DroppedFlag());
}

// Made right to left by its program, the box shows its button 2 pixels in from the left edge and
// its item between the button and the right edge (from button width + 3 to 1 pixel short of it).
TEST_F(ComboBoxesEx, ARightToLeftBoxHasItsButtonOnTheLeft) {
  TsComboBoxEx* c = NewBox();
  c->SetBiDiMode(bdRightToLeft);
  c->SetItemIndex(0);
  Pump();
  ASSERT_TRUE(c->SkinData()->Skinned());
  const SIZE s = WindowSize(c);
  const int bw = ExButtonWidth();
  EXPECT_EQ(c->ButtonRect(), (TRect{2, 2, 2 + bw, s.cy - 2}));
  auto expected = Direct("COMBOBOX", 0, s.cx, s.cy, TPoint{c->Left(), c->Top()});
  PaintButtonCells(expected.get(), 0, TRect{2, 2, 2 + bw, s.cy - 2});
  c->SkinData()->BGChanged = true;
  auto printed = PrintBox(c);
  const TRect text{bw + 3, 3, s.cx - 1, s.cy - 3};
  EXPECT_EQ(DifferencesOutside(printed.get(), expected.get(), text), 0);
  EXPECT_GE(InkColumns(printed.get(), expected.get(), text).first, 0) << "the selected item's text";
}

// The extended drop-down box keeps its text field, which lies in its inner box, right of the button
// as the plain box does, across skin changes too.
TEST_F(ComboBoxesEx, ARightToLeftDropDownBoxKeepsItsTextFieldRightOfTheButton) {
  TsComboBoxEx* c = NewBox(csExDropDown);
  c->SetBiDiMode(bdRightToLeft);
  Pump();
  ASSERT_TRUE(c->SkinData()->Skinned());
  ExpectTextFieldRightOfTheButton(c, ExButtonWidth());
  ExpectTextFieldFollowsTheSkin(c, ExButtonWidth(), false);
}

TEST_F(ComboBoxesEx, ItemsAreDrawnWithTheirImageAndIndent) {
  TsComboBoxEx* c = NewBox();
  c->SetImages(RedGreen());
  c->Items()->Clear();
  c->AddItem(L"deep", 0, 1, -1, 2);
  c->SetItemIndex(0);
  // A list item as the ComboBoxEx32's inner box asks for it: 20 pixels of indent in the list
  // colour, the image (red) after them, centred in the row, then the text.
  const int w = 120, h = 20;
  auto bmp = NewBitmap32(w, h);
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_COMBOBOX;
  dis.itemID = 0;
  dis.hwndItem = c->ExHandle();
  dis.hDC = bmp->Canvas()->Handle();
  dis.rcItem = RECT{0, 0, w, h};
  EXPECT_EQ(SendMessageW(c->Handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis)), 1) << "drawn by the skin";
  const std::uint32_t list = AsRgb(manager->Records().GetActiveEditColor());
  for (int x : {0, 10, 19}) EXPECT_EQ(Rgb(bmp.get(), x, 10), list) << x;
  for (auto [x, y] : {std::pair{20, 2}, std::pair{35, 17}, std::pair{27, 10}})
    EXPECT_EQ(Rgb(bmp.get(), x, y), 0xFF0000u);
  EXPECT_NE(Rgb(bmp.get(), 27, 1), 0xFF0000u);
  EXPECT_NE(Rgb(bmp.get(), 36, 10), 0xFF0000u);
  int ink = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 42; x < w; ++x) ink += Rgb(bmp.get(), x, y) != list;
  EXPECT_GT(ink, 10) << "the text after image and gap";
  EXPECT_EQ(Rgb(bmp.get(), w - 3, 10), list) << "an unselected row on the list colour";
  // Selected: the selection's cell behind image and text, the indent still on the list colour.
  dis.itemState = ODS_SELECTED;
  SendMessageW(c->Handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
  auto selection = Direct("SELECTION", 1, w - 20, h, TPoint{0, 0});
  EXPECT_EQ(Rgb(bmp.get(), w - 3, 10), Rgb(selection.get(), w - 23, 10));
  EXPECT_NE(Rgb(bmp.get(), w - 3, 10), list);
  EXPECT_EQ(Rgb(bmp.get(), 10, 10), list);

  // The closed box shows the selected image (green) at the text rectangle's left, no indent.
  c->SkinData()->BGChanged = true;
  auto printed = PrintBox(c);
  const SIZE s = WindowSize(c);
  const int top = 3 + (s.cy - 6 - 16) / 2;
  EXPECT_EQ(Rgb(printed.get(), 3, top), 0x00FF00u);
  EXPECT_EQ(Rgb(printed.get(), 18, top + 15), 0x00FF00u);
  EXPECT_NE(Rgb(printed.get(), 19, top + 8), 0x00FF00u);
  // A new selected image shows at once.
  c->SetItemEx(0, TComboExItem{0, 0, -1, 2});
  EXPECT_EQ(Rgb(PrintBox(c).get(), 3, top), 0xFF0000u);
}

TEST_F(ComboBoxesEx, FocusRunsWithTheInnerWindowsRedrawingOff) {
  TsComboBoxEx* c = NewBox();
  auto* other = classlib::Create<TEdit>(form.get());
  other->SetParent(form.get());
  other->SetBounds(20, 80, 100, 21);
  other->Handle();
  other->SetFocus();
  Pump();
  MessageSpy spy(c->ExHandle());
  c->SetFocus();
  Pump();
  EXPECT_EQ(GetFocus(), c->ExHandle()) << "the ComboBoxEx32 passes its focus on";
  EXPECT_TRUE(c->SkinData()->FFocused);
  EXPECT_EQ(c->SkinData()->CtrlSkinState & 0x1000, 0) << "the guard is down again";
  const std::vector<std::string> named = spy.Named();
  const std::vector<std::string> expected{"setfocus", "redraw off", "redraw on", "end setfocus"};
  ASSERT_GE(named.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(named.begin(), named.begin() + 4), expected);
  EXPECT_TRUE(spy.Saw("paint")) << "the box repaints from its cache";
  // The focused list-style box shows its item on the selection.
  auto selection = Direct("SELECTION", 1, 40, 10, TPoint{0, 0});
  auto printed = PrintBox(c);
  EXPECT_EQ(Rgb(printed.get(), 6, 4), Rgb(selection.get(), 20, 5));

  spy.log.clear();
  other->SetFocus();
  Pump();
  EXPECT_FALSE(c->SkinData()->FFocused);
  const std::vector<std::string> leaving = spy.Named();
  ASSERT_GE(leaving.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(leaving.begin(), leaving.begin() + 4),
            (std::vector<std::string>{"killfocus", "redraw off", "redraw on", "end killfocus"}));
}

// The text field's focus changes, too, run with the inner window's redrawing off.
TEST_F(ComboBoxesEx, TheTextFieldsFocusRunsWithTheInnerWindowsRedrawingOff) {
  TsComboBoxEx* c = NewBox(csExDropDown);
  const HWND field = c->EditHandle();
  ASSERT_NE(field, nullptr);
  auto* other = classlib::Create<TEdit>(form.get());
  other->SetParent(form.get());
  other->SetBounds(20, 80, 100, 21);
  MessageSpy fieldSpy(field);
  MessageSpy innerSpy(c->ExHandle(), &fieldSpy.log);
  const struct {
    HWND to;
    const char* message;
  } steps[] = {{field, "setfocus"}, {other->Handle(), "killfocus"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.message);
    fieldSpy.log.clear();
    ::SetFocus(step.to);
    Pump();
    std::vector<std::string> seen;
    for (const std::string& s : fieldSpy.Named())
      if (s != "paint") seen.push_back(s);
    // The inner window's own focus message may come nested inside; the redrawing goes off first.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 2),
              (std::vector<std::string>{step.message, "redraw off"}));
  }
}

TEST_F(ComboBoxesEx, CursorAndSkinCommandsActOnTheInnerWindow) {
  TsComboBoxEx* c = NewBox();
  // The cursor over the box makes it the manager's active control and hot, once.
  manager->SetActiveControl(form->Handle());
  c->SkinData()->FMouseAbove = false;
  SendMessageW(c->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(c->Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(manager->ActiveControl(), c->Handle());
  EXPECT_TRUE(c->SkinData()->FMouseAbove);
  c->SkinData()->FMouseAbove = false;
  SendMessageW(c->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(c->Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_FALSE(c->SkinData()->FMouseAbove) << "already active: no second enter";

  MessageSpy spy(c->ExHandle());
  // 18: a new cache, painted on the inner window at once.
  c->SkinData()->BGChanged = false;
  SendMessageW(c->Handle(), SM_ALPHACMD, AlphaCmd(ACMD_REDRAW), 0);
  EXPECT_TRUE(spy.Saw("paint"));
  EXPECT_FALSE(c->SkinData()->BGChanged) << "the paint made the cache anew";
  // 6: updating ends and the inner window paints.
  spy.log.clear();
  c->SkinData()->SetUpdating(true);
  SendMessageW(c->Handle(), SM_ALPHACMD, AlphaCmd(ACMD_PARENTUPDATED), 0);
  EXPECT_FALSE(c->SkinData()->Updating());
  EXPECT_TRUE(spy.Saw("paint"));
  // 3 of the box's own manager: the section's colour back, the inner window repainted.
  const TsGeneralData& g = manager->Records().gd[std::size_t(Section("COMBOBOX"))];
  ASSERT_EQ(g.Props[0].Transparency, 0);
  c->SetColor(clRed);
  spy.log.clear();
  SendMessageW(c->Handle(), SM_ALPHACMD, AlphaCmd(ACMD_REFRESH), reinterpret_cast<LPARAM>(manager.get()));
  EXPECT_EQ(ColorToRGB(c->Color()), ColorToRGB(g.Props[0].Color));
  EXPECT_EQ(ColorToRGB(c->Font()->Color()), ColorToRGB(g.Props[0].FontColor.Color));
  EXPECT_TRUE(spy.Saw("paint"));
}

TEST_F(ComboBoxesEx, ShortListIsSkinnedAsItDropsAndGivenBackWithTheSkin) {
  TsComboBoxEx* c = NewBox();
  ASSERT_LE(c->Items()->Count(), c->DropDownCount());
  c->SetDroppedDown(true);
  Pump();
  ASSERT_TRUE(c->ListSkinned()) << "three items are enough";
  const HWND list = c->ListHandle();
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(c->ExHandle(), &info));
  EXPECT_EQ(list, info.hwndList);
  c->SetDroppedDown(false);
  Pump();
  manager->SetActive(false);
  Pump();
  EXPECT_FALSE(c->ListSkinned());
  EXPECT_EQ(GetWindowLongPtrW(list, GWL_STYLE) & WS_BORDER, WS_BORDER);
}

TEST_F(ComboBoxesEx, ReadOnlyBoxTakesClicksOnItsInnerWindowWithoutOpening) {
  TsComboBoxEx* c = NewBox();
  c->SetReadOnly(true);
  int doubleClicks = 0;
  c->OnDblClick = [&](TObject*) { ++doubleClicks; };
  form->SetFocus();
  Pump();
  const HWND inner = c->ExHandle();
  SendMessageW(inner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessageW(inner, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  Pump();
  EXPECT_EQ(GetFocus(), inner);
  EXPECT_FALSE(c->DroppedDown());
  SendMessageW(inner, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessageW(inner, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  Pump();
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_FALSE(c->DroppedDown());
  // Keys reaching the inner window change nothing and open nothing: Alt+Down does not drop the
  // list, while Alt+letter goes on to the system as the form's menu key, as in any other control.
  int menuKeys = 0;
  {
    TWindowHook innerHook(inner, [&](HWND, UINT msg, WPARAM w, LPARAM l, const TWindowHook::TNext& next) {
      if (msg == WM_SYSCOMMAND && (w & 0xFFF0) == SC_KEYMENU) ++menuKeys;
      return next(msg, w, l);
    });
    SendMessageW(inner, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(inner, WM_CHAR, L'I', 0);
    SendMessageW(inner, WM_SYSKEYDOWN, VK_DOWN, 1 << 29);
    SendMessageW(inner, WM_SYSCHAR, L'I', 1 << 29);
    Pump();
  }
  EXPECT_EQ(c->ItemIndex(), 0);
  EXPECT_FALSE(c->DroppedDown());
  EXPECT_EQ(menuKeys, 1);
  c->SetDroppedDown(false);
  // Handled, the reflected Alt+Down never reaches the inner window through the message loop; Alt+F4
  // is left to the system, which closes the form.
  EXPECT_NE(SendMessageW(c->Handle(), CN_SYSKEYDOWN, VK_DOWN, 1 << 29), 0);
  EXPECT_EQ(SendMessageW(c->Handle(), CN_SYSKEYDOWN, VK_F4, 1 << 29), 0);
  c->SetReadOnly(false);
  SendMessageW(inner, WM_KEYDOWN, VK_DOWN, 0);
  Pump();
  EXPECT_EQ(c->ItemIndex(), 1);

  // The drop-down style's edit field takes no typing either.
  TsComboBoxEx* typed = NewBox(csExDropDown);
  typed->SetReadOnly(true);
  typed->SetText(L"kept");
  ASSERT_NE(typed->EditHandle(), nullptr);
  for (const wchar_t ch : {L'x', L'\b'}) SendMessageW(typed->EditHandle(), WM_CHAR, ch, 0);
  EXPECT_EQ(typed->Text(), L"kept");
  typed->SetReadOnly(false);
  SendMessageW(typed->EditHandle(), WM_CHAR, L'x', 0);
  EXPECT_NE(typed->Text(), L"kept");
}

TEST_F(ComboBoxesEx, ColourBoxSwatchRectangle) {
  auto* box = classlib::Create<TsColorBox>(form.get());
  box->SetParent(form.get());
  box->SetBounds(20, 30, 150, 22);
  box->Handle();
  const int bw = ExButtonWidth();
  struct Case {
    bool showName, showButton;
    int margin;
    bool focused;
    TRect expected;
  };
  // An item rect of 100 x 20.
  const Case cases[] = {
      {true, true, 0, false, {1, 1, 39, 19}},                 // two heights wide, 1 in
      {true, true, 3, true, {4, 4, 36, 16}},                  // focused: Margin + 1 in
      {true, true, 3, false, {1, 1, 39, 19}},                 // the margin only when focused
      {false, true, 0, false, {1, 1, 100 - bw - 3 - 1, 19}},  // short of the button and 3 more
      {false, false, 0, false, {1, 1, 99, 19}},               // no button: the whole width
  };
  for (const Case& k : cases) {
    box->SetShowColorName(k.showName);
    box->SetShowButton(k.showButton);
    box->SetMargin(k.margin);
    const TRect r = box->ColorRect(TRect{0, 0, 100, 20}, k.focused ? TOwnerDrawState{odFocused} : TOwnerDrawState{});
    EXPECT_EQ(r, k.expected) << k.showName << k.showButton << k.margin << k.focused;
  }
}

TEST_F(ComboBoxesEx, PaintingLeavesNoGdiObjectsBehind) {
  TsComboBoxEx* c = NewBox();
  c->SetImages(RedGreen());
  c->SetItemEx(0, TComboExItem{0, 1, -1, 1});
  auto target = NewBitmap32(120, 20);
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_COMBOBOX;
  dis.hwndItem = c->ExHandle();
  dis.hDC = target->Canvas()->Handle();
  dis.rcItem = RECT{0, 0, 120, 20};
  const auto paintAll = [&] {
    c->SkinData()->BGChanged = true;
    PrintBox(c);
    RedrawWindow(c->ExHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    dis.itemState = ODS_SELECTED;
    SendMessageW(c->Handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
  };
  paintAll();  // the first paint makes the cache and the fonts it keeps
  const int before = LiveGdiObjects();
  for (int i = 0; i < 200; ++i) paintAll();
  EXPECT_EQ(LiveGdiObjects(), before);
}

}  // namespace
}  // namespace skin
