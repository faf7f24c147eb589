// The skinned check box and radio button on a form with our skin: looks printed against the
// section and the skin's global images drawn directly, the toggling by mouse and space bar, read-only
// and vetoed changes, radio groups, automatic size, the native state after the skin goes, and the
// DC a message hands in painted into.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "classlib/ActnList.h"
#include "classlib/TypInfo.h"
#include "skin/controls/sCheckBox.h"
#include "skin/controls/sRadioButton.h"
#include "skin/core/sMessages.h"
#include "skin/graphics/sAlphaGraph.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/skin/controls/InkRuns.h"
#include "tests/skin/controls/Poisoned.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

// Near a colour: each channel within 2 (blending by alpha 255 may lose one step).
bool Near(std::uint32_t rgb, std::uint32_t expected) {
  for (int shift : {0, 8, 16}) {
    const int a = (rgb >> shift) & 0xFF, b = (expected >> shift) & 0xFF;
    if (a - b > 2 || b - a > 2) return false;
  }
  return true;
}

void Click(TWinControl* c, int x = 5, int y = 5) {
  SendMessageW(c->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(c->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void Space(TWinControl* c) {
  SendMessageW(c->Handle(), WM_KEYDOWN, VK_SPACE, 0x00390001);
  SendMessageW(c->Handle(), WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001u));
}

struct Checks : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    form->Show();
  }
  template <class T>
  T* Box(const std::wstring& caption = L"") {
    T* c = Make<T>(20, 40, 60, 20, caption);
    c->SetAnimatEvents({});
    return c;
  }
  // The section for State with the global image Key's Cell at the glyph's place (left margin 2,
  // centred), for a control of the box's place and size.
  std::unique_ptr<TBitmap> Look(TControl* c, const char* section, int state, const char* key, int cell) {
    auto bmp = Direct(section, state, c->Width(), c->Height(), {c->Left(), c->Top()});
    const int image = manager->Records().GetMaskIndex(Section("GLOBALINFO"), "GLOBALINFO", key);
    EXPECT_GE(image, 0) << key;
    if (image >= 0)
      DrawSkinGlyph(bmp.get(), {2, (c->Height() - 16) / 2}, cell, 1,
                    manager->Records().ma[static_cast<std::size_t>(image)], MakeCacheInfo(bmp.get(), 0, 0));
    return bmp;
  }
};

TEST_F(Checks, CheckBoxLooksAreTheSectionAndTheGlobalImages) {
  struct Case {
    const char* what;
    std::function<void(TsCheckBox*)> make;
    int sectionState;
    const char* key;
    int cell;
  } cases[] = {
      {"unchecked", [](TsCheckBox*) {}, 0, "BOXUNCHECKED", 0},
      {"checked", [](TsCheckBox* b) { b->SetChecked(true); }, 0, "BOXCHECKED", 0},
      {"grayed", [](TsCheckBox* b) { b->SetState(cbGrayed); }, 0, "BOXGRAYED", 0},
      {"hot", [](TsCheckBox* b) { b->Perform(CM_MOUSEENTER); }, 1, "BOXUNCHECKED", 1},
      {"pressed (and focused)",
       [](TsCheckBox* b) { SendMessageW(b->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); }, 1,
       "BOXUNCHECKED", 2},
      {"read-only under the mouse",
       [](TsCheckBox* b) {
         b->SetReadOnly(true);
         b->Perform(CM_MOUSEENTER);
       },
       0, "BOXUNCHECKED", 0},
  };
  for (const Case& c : cases) {
    auto* b = Box<TsCheckBox>();
    b->SetAutoSize(false);
    b->SetBounds(20, 40, 60, 20);
    c.make(b);
    auto printed = Print(b);
    EXPECT_EQ(DifferentPixels(printed.get(), Look(b, "CHECKBOX", c.sectionState, c.key, c.cell).get()), 0) << c.what;
    Free(b);
  }
}

// A box bound to an action shows the action's mark at once: the change repaints it then and there,
// without a click being run.
TEST_F(Checks, CheckBoxFollowsItsActionsMarkAtOnce) {
  auto* b = Box<TsCheckBox>();
  b->SetAutoSize(false);
  b->SetBounds(20, 40, 60, 20);
  int clicks = 0;
  auto* action = Create<TAction>(form.get());
  action->OnExecute = [&](TObject*) { ++clicks; };
  b->SetAction(action);
  Pump();
  action->SetChecked(true);
  EXPECT_TRUE(b->Checked());
  EXPECT_FALSE(GetUpdateRect(b->Handle(), nullptr, FALSE)) << "the new mark waits for a later paint";
  EXPECT_EQ(DifferentPixels(Print(b).get(), Look(b, "CHECKBOX", 0, "BOXCHECKED", 0).get()), 0);
  EXPECT_EQ(clicks, 0);
}

// The box stands on the side its alignment names, read from the right for right-to-left reading:
// left 2 pixels in, or right 2 pixels in (60 - 2 - 16 = 42).
TEST_F(Checks, GlyphSideFollowsAlignmentAndReadingOrder) {
  const struct {
    TBiDiMode bidi;
    TAlignment alignment;
    int x;
  } cases[] = {{bdLeftToRight, taRightJustify, 2},
               {bdRightToLeft, taRightJustify, 42},
               {bdLeftToRight, taLeftJustify, 42},
               {bdRightToLeft, taLeftJustify, 2}};
  for (const auto& c : cases) {
    auto* b = Box<TsCheckBox>();
    b->SetAutoSize(false);
    b->SetBounds(20, 40, 60, 20);
    b->SetBiDiMode(c.bidi);
    b->SetAlignment(c.alignment);
    auto want = Direct("CHECKBOX", 0, 60, 20, {20, 40});
    const int image = manager->Records().GetMaskIndex(Section("GLOBALINFO"), "GLOBALINFO", "BOXUNCHECKED");
    ASSERT_GE(image, 0);
    DrawSkinGlyph(want.get(), {c.x, 2}, 0, 1, manager->Records().ma[std::size_t(image)],
                  MakeCacheInfo(want.get(), 0, 0));
    EXPECT_EQ(DifferentPixels(Print(b).get(), want.get()), 0) << int(c.bidi) << " " << int(c.alignment);
    Free(b);
  }
}

// Beside a glyph mirrored to the right edge the caption ends short of the room the glyph and 4
// pixels take there (200 - 2 - 16 - 4 = 178). Beside a glyph at the left it starts past the glyph
// (2 + 16 + 4 = 22), also when it reads from the right: ending at 178 it would begin on the glyph
// once the box sizes itself to its caption. Check boxes and radio buttons alike.
TEST_F(Checks, ACaptionStandsBesideItsGlyphInEveryReadingOrder) {
  const struct {
    TBiDiMode bidi;
    TAlignment alignment;
    bool atTheRight;
  } cases[] = {{bdLeftToRight, taRightJustify, false},
               {bdRightToLeftReadingOnly, taRightJustify, false},
               {bdRightToLeftNoAlign, taRightJustify, false},
               {bdRightToLeft, taRightJustify, true},
               {bdRightToLeft, taLeftJustify, false}};
  auto captionPlace = [&](auto* b, const auto& c) {
    b->SetBiDiMode(c.bidi);
    b->SetAlignment(c.alignment);
    b->SetAutoSize(false);
    b->SetBounds(20, 40, 200, 20);
    auto without = Print(b);
    b->SetCaption(L"Ab");
    auto with = Print(b);
    const auto runs = InkRuns(with.get(), without.get(), TRect{0, 0, 200, 20});
    ASSERT_FALSE(runs.empty()) << "no caption";
    if (c.atTheRight) {
      EXPECT_LE(runs.back().second, 178);
      EXPECT_GT(runs.back().second, 170);
    } else {
      EXPECT_GE(runs.front().first, 22);
      EXPECT_LT(runs.front().first, 30);
    }
    Free(b);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.bidi) * 10 + int(c.alignment));
    {
      SCOPED_TRACE("check box");
      captionPlace(Box<TsCheckBox>(), c);
    }
    {
      SCOPED_TRACE("radio button");
      captionPlace(Box<TsRadioButton>(), c);
    }
  }
}

TEST_F(Checks, DisabledCheckBoxIsBlendedWithTheParent) {
  auto* b = Box<TsCheckBox>();
  b->SetAutoSize(false);
  b->SetEnabled(false);
  auto expected = Look(b, "CHECKBOX", 0, "BOXUNCHECKED", 0);
  TCacheInfo32 ci;
  ci.FillColor = ColorToRGB(form->Color());
  BmpDisabledKind(View32(expected.get()), false, true, ci, {b->Left(), b->Top()}, ColorToRGB(form->Color()));
  EXPECT_EQ(DifferentPixels(Print(b).get(), expected.get()), 0);
}

TEST_F(Checks, ClicksCycleThroughTheStatesAndRunOnClickEachTime) {
  auto* b = Box<TsCheckBox>(L"Реле 1");
  b->SetAllowGrayed(true);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  const TCheckBoxState expected[] = {cbChecked, cbGrayed, cbUnchecked};
  for (TCheckBoxState s : expected) {
    Click(b);
    EXPECT_EQ(b->State(), s);
    // The native window is not told while skinned, yet its state is asked of it.
    EXPECT_EQ(SendMessageW(b->Handle(), BM_GETCHECK, 0, 0), static_cast<LRESULT>(s));
  }
  EXPECT_EQ(clicks, 3);
  b->SetAllowGrayed(false);
  Space(b);
  EXPECT_EQ(b->State(), cbChecked);
  Space(b);
  EXPECT_EQ(b->State(), cbUnchecked);
  EXPECT_EQ(clicks, 5);
}

TEST_F(Checks, ReleaseOutsideAndReadOnlyChangeNothing) {
  auto* b = Box<TsCheckBox>(L"Вход");
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  SendMessageW(b->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  b->Perform(CM_MOUSELEAVE);
  SendMessageW(b->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(b->Checked());
  b->SetReadOnly(true);
  // The read-only box swallows the release as it swallows the press.
  int ups = 0;
  b->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
  Click(b);
  Space(b);
  EXPECT_FALSE(b->Checked());
  EXPECT_EQ(ups, 0);
  // Without a skin the native clicks are swallowed as well.
  manager->SetActive(false);
  SendMessageW(b->Handle(), BM_CLICK, 0, 0);
  Pump();
  EXPECT_FALSE(b->Checked());
  EXPECT_EQ(clicks, 0);
  b->SetReadOnly(false);
  SendMessageW(b->Handle(), BM_CLICK, 0, 0);
  Pump();
  EXPECT_TRUE(b->Checked());
  EXPECT_EQ(clicks, 1);
}

// Without a skin the system's box takes the press and the mouse. A press that loses the mouse
// ends there: the read-only box takes the state its program gives it afterwards.
TEST_F(Checks, AnUnskinnedReadOnlyBoxTakesItsStateAfterAPressThatLostTheMouse) {
  auto* b = Box<TsCheckBox>(L"Вход");
  b->SetReadOnly(true);
  manager->SetActive(false);
  SendMessageW(b->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ASSERT_EQ(GetCapture(), b->Handle());
  ReleaseCapture();
  b->SetChecked(true);
  EXPECT_EQ(SendMessageW(b->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
}

// With automatic dragging a press starts the class library's drag and toggles nothing; with manual
// dragging it is the box's own press.
TEST_F(Checks, APressDragsOnlyInAutomaticDragMode) {
  auto* check = Box<TsCheckBox>(L"Вход");
  auto* radio = Make<TsRadioButton>(20, 70, 60, 20, L"X1");
  const struct {
    TWinControl* box;
    std::function<bool()> checked;
  } cases[] = {{check, [&] { return check->Checked(); }}, {radio, [&] { return radio->Checked(); }}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.box->ClassName());
    k.box->SetDragMode(dmAutomatic);
    SendMessageW(k.box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(k.box->Dragging());
    k.box->EndDrag(false);
    EXPECT_FALSE(k.checked());
    k.box->SetDragMode(dmManual);
    Click(k.box);
    EXPECT_FALSE(k.box->Dragging());
    EXPECT_TRUE(k.checked());
  }
}

TEST_F(Checks, UserGlyphCellsFollowTheLook) {
  // Three cells: red normal, green hot, blue pressed.
  auto glyph = NewBitmap32(48, 16);
  const std::uint32_t cells[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 48; ++x) View32(glyph.get()).At(x, y).U = cells[x / 16];
  auto* b = Box<TsCheckBox>();
  b->SetAutoSize(false);
  b->SetGlyphUnChecked(glyph.get());
  EXPECT_EQ(b->GlyphWidth(), 16);
  const int x = 2 + 8, y = 10;
  EXPECT_TRUE(Near(Rgb(Print(b).get(), x, y), 0xFF0000u));
  b->Perform(CM_MOUSEENTER);
  EXPECT_TRUE(Near(Rgb(Print(b).get(), x, y), 0x00FF00u));
  SendMessageW(b->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_TRUE(Near(Rgb(Print(b).get(), x, y), 0x0000FFu));

  // A glyph narrower than high is one cell for every look.
  auto narrow = NewBitmap32(8, 16);
  for (int yy = 0; yy < 16; ++yy)
    for (int xx = 0; xx < 8; ++xx) View32(narrow.get()).At(xx, yy).U = 0xFF123456u;
  auto* n = Box<TsCheckBox>();
  n->SetAutoSize(false);
  n->SetGlyphUnChecked(narrow.get());
  SendMessageW(n->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_TRUE(Near(Rgb(Print(n).get(), 2 + 4, 10), 0x123456u));
}

TEST_F(Checks, ImageListStripCellsFollowTheLook) {
  auto strip = NewBitmap32(48, 16);
  const std::uint32_t cells[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 48; ++x) View32(strip.get()).At(x, y).U = cells[x / 16];
  auto* images = Create<TImageList>(form.get(), 48, 16);
  images->Add(strip.get());
  auto* b = Box<TsCheckBox>();
  b->SetAutoSize(false);
  b->SetImages(images);
  b->SetImgChecked(0);
  b->SetImgUnchecked(0);
  EXPECT_EQ(b->GlyphWidth(), 16);
  const int x = 2 + 8, y = 10;
  EXPECT_TRUE(Near(Rgb(Print(b).get(), x, y), 0xFF0000u));
  b->Perform(CM_MOUSEENTER);
  EXPECT_TRUE(Near(Rgb(Print(b).get(), x, y), 0x00FF00u));
  SendMessageW(b->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_TRUE(Near(Rgb(Print(b).get(), x, y), 0x0000FFu));
  // Negative indexes leave the list out: the skin's image shows (hot, as the box has the focus).
  SendMessageW(b->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  ASSERT_TRUE(b->Checked());
  b->SetImgChecked(-1);
  b->SetImgUnchecked(-1);
  b->Perform(CM_MOUSELEAVE);
  EXPECT_EQ(DifferentPixels(Print(b).get(), Look(b, "CHECKBOX", 1, "BOXCHECKED", 1).get()), 0);
}

TEST_F(Checks, FocusFrameOnlyWithShowFocus) {
  auto* r = Box<TsRadioButton>(L"X3");
  r->SetFocus();
  ASSERT_TRUE(r->Focused());
  auto framed = Print(r);
  r->SetShowFocus(false);
  auto plain = Print(r);
  // The frame is dotted in the button face colour and black around the caption.
  int black = 0;
  for (int y = 0; y < r->Height(); ++y)
    for (int x = 0; x < r->Width(); ++x)
      if (Rgb(framed.get(), x, y) != Rgb(plain.get(), x, y)) black += Rgb(framed.get(), x, y) == 0;
  EXPECT_GT(black, 4);
}

// The frame's rows by hand: the caption (glyph 16 wide on the left, margins 2) is measured in the
// width beside the glyph, W - 16 - 2 x 2 - 2; it stands at top = max(2, (H - h) / 2), moved up one
// row; the frame takes the caption's rows with one more below when it wraps, and its top and
// bottom rows are the dotted lines.
TEST_F(Checks, FocusFrameRowsFollowWordWrap) {
  for (bool wrap : {false, true}) {
    SCOPED_TRACE(wrap ? "word-wrapped" : "one line");
    auto* r = Box<TsRadioButton>(L"X3");
    r->SetAutoSize(false);
    r->SetBounds(20, 40, 90, 40);
    r->SetWordWrap(wrap);
    ASSERT_EQ(r->WordWrap(), wrap);
    r->SetFocus();
    ASSERT_TRUE(r->Focused());
    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, r->Font()->Handle());
    RECT text{0, 0, 90 - 16 - 4 - 2, 0};
    DrawTextW(dc, L"X3", 2, &text, DT_CALCRECT | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    const int h = text.bottom - text.top;
    const int top = std::max(2, (40 - h) / 2);
    const int expected[] = {top - 1, wrap ? top + h - 1 : top + h - 2};
    auto framed = Print(r);
    r->SetShowFocus(false);
    auto plain = Print(r);
    std::vector<int> lines;
    for (int y = 0; y < r->Height(); ++y) {
      int black = 0;
      for (int x = 0; x < r->Width(); ++x) black += Rgb(framed.get(), x, y) == 0 && Rgb(plain.get(), x, y) != 0;
      if (black >= 3) lines.push_back(y);
    }
    EXPECT_EQ(lines, std::vector<int>(std::begin(expected), std::end(expected))) << "caption height " << h;
    Free(r);
  }
}

// The caption is measured in the control's own font: in a tall box it sits in the middle, as the
// system centres one line.
TEST_F(Checks, CaptionIsCentredByItsOwnFontsHeight) {
  for (bool radio : {false, true}) {
    TWinControl* c = radio ? static_cast<TWinControl*>(Box<TsRadioButton>(L"Вход")) : Box<TsCheckBox>(L"Вход");
    if (radio)
      static_cast<TsRadioButton*>(c)->SetAutoSize(false);
    else
      static_cast<TsCheckBox*>(c)->SetAutoSize(false);
    c->SetBounds(20, 40, 90, 40);
    const char* section = radio ? "RADIOBUTTON" : "CHECKBOX";
    const TColor font = manager->Records().gd[static_cast<std::size_t>(Section(section))].Props[0].FontColor.Color;
    const std::uint32_t rgb = (font & 0xFF) << 16 | (font & 0xFF00) | ((font >> 16) & 0xFF);
    const auto expected = CentredTextRows(c->Font(), L"Вход", 90, 40);
    ASSERT_GE(expected.first, 0);
    const auto rows = RowsOfColour(Print(c).get(), rgb, 2 + 16 + 2);  // right of the glyph
    EXPECT_NEAR(rows.first, expected.first, 1) << section;
    EXPECT_NEAR(rows.second, expected.second, 1) << section;
  }
}

// The glyph's place is the user glyphs' only when a checked one is given; an unchecked one alone
// leaves the skin glyph's place (16 x 16 in our skin), whatever the state.
TEST_F(Checks, TheUserGlyphsTakeThePlaceOnlyWithACheckedOne) {
  auto big = NewBitmap32(24, 24);
  const auto none = NewBitmap32(0, 0);
  const struct {
    const char* name;
    bool checkedGlyph, uncheckedGlyph, checked;
    int width, height;  // glyph + 2 x Margin wide, max(2 x Margin, glyph) + 2 high
  } cases[] = {{"unchecked glyph alone, unchecked", false, true, false, 16 + 4, 16 + 2},
               {"unchecked glyph alone, checked", false, true, true, 16 + 4, 16 + 2},
               {"both glyphs, unchecked", true, true, false, 24 + 4, 24 + 2}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto* b = Box<TsCheckBox>();
    b->SetGlyphChecked(k.checkedGlyph ? big.get() : none.get());
    b->SetGlyphUnChecked(k.uncheckedGlyph ? big.get() : none.get());
    b->SetChecked(k.checked);
    b->SetAutoSize(false);
    b->SetAutoSize(true);
    EXPECT_EQ(b->Width(), k.width);
    EXPECT_EQ(b->Height(), k.height);
  }
  // Set while unchecked, a checked glyph moves the place: the box is drawn anew.
  auto* b = Box<TsCheckBox>();
  b->SetAutoSize(false);
  Pump();
  ASSERT_FALSE(GetUpdateRect(b->Handle(), nullptr, FALSE));
  b->SetGlyphChecked(big.get());
  EXPECT_TRUE(GetUpdateRect(b->Handle(), nullptr, FALSE));
}

TEST_F(Checks, AutoSizeFitsGlyphAndCaption) {
  auto* b = Box<TsCheckBox>(L"X8");
  auto* r = Box<TsRadioButton>(L"X8");
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, b->Font()->Handle());
  SIZE text{};
  GetTextExtentPoint32W(dc, L"X8", 2, &text);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  r->SetWordWrap(true);
  r->Invalidate();
  EXPECT_FALSE(r->WordWrap());  // a radio button that sizes itself keeps one line
  for (TWinControl* c : {static_cast<TWinControl*>(b), static_cast<TWinControl*>(r)}) {
    EXPECT_EQ(c->Width(), 16 + 4 + text.cx + 8) << c->ClassName();
    EXPECT_EQ(c->Height(), std::max<int>(text.cy + 4, 16) + 2) << c->ClassName();
  }
}

TEST_F(Checks, RemovingTheSkinGivesTheNativeWindowItsState) {
  auto* b = Box<TsCheckBox>(L"Вход");
  auto* r = Box<TsRadioButton>(L"X1");
  b->SetState(cbGrayed);
  r->SetChecked(true);
  ASSERT_EQ(b->SkinData()->GetSkinManager(), manager.get());
  ASSERT_EQ(SendMessageW(b->Handle(), BM_GETCHECK, 0, 0), BST_INDETERMINATE);
  manager->SetActive(false);
  EXPECT_FALSE(b->SkinData()->Skinned(true));

  EXPECT_EQ(SendMessageW(b->Handle(), BM_GETCHECK, 0, 0), BST_INDETERMINATE);
  EXPECT_EQ(SendMessageW(r->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
}

// Counts the visual-style changes a window is told of (switching its style sends WM_THEMECHANGED),
// in front of every procedure the window has.
struct ThemeChanges {
  explicit ThemeChanges(HWND w) : wnd(w) {
    Seen() = this;
    prev = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  ~ThemeChanges() {
    SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prev));
    Seen() = nullptr;
  }
  ThemeChanges(const ThemeChanges&) = delete;
  ThemeChanges& operator=(const ThemeChanges&) = delete;
  static ThemeChanges*& Seen() {
    static ThemeChanges* seen = nullptr;
    return seen;
  }
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    ThemeChanges* c = Seen();
    if (msg == WM_THEMECHANGED) ++c->count;
    return CallWindowProcW(c->prev, w, msg, wp, lp);
  }
  HWND wnd;
  WNDPROC prev = nullptr;
  int count = 0;
};

// A change of the keyboard cues switches the skinned box's native visual style off, so that the
// native button cannot draw its own look over the skin's; the change itself is dropped.
TEST_F(Checks, AKeyboardCueChangeSwitchesTheNativeVisualStyleOffAndIsDropped) {
  auto* b = Box<TsCheckBox>(L"Вход");
  ASSERT_TRUE(b->SkinData()->Skinned());
  const LRESULT cues = SendMessageW(b->Handle(), WM_QUERYUISTATE, 0, 0);
  ThemeChanges seen(b->Handle());
  const WORD flip = (cues & UISF_HIDEFOCUS) != 0 ? UIS_CLEAR : UIS_SET;
  SendMessageW(b->Handle(), WM_UPDATEUISTATE, MAKEWPARAM(flip, UISF_HIDEFOCUS), 0);
  EXPECT_EQ(seen.count, 1) << "the visual style is switched once";
  EXPECT_EQ(SendMessageW(b->Handle(), WM_QUERYUISTATE, 0, 0), cues) << "the native window never saw the change";
}

TEST_F(Checks, RadioLookIsTheSectionAndTheGlobalImages) {
  auto* r = Box<TsRadioButton>();
  r->SetAutoSize(false);
  r->SetChecked(true);
  EXPECT_EQ(DifferentPixels(Print(r).get(), Look(r, "RADIOBUTTON", 0, "RADIOCHECKED", 0).get()), 0);
  r->SetChecked(false);
  EXPECT_EQ(DifferentPixels(Print(r).get(), Look(r, "RADIOBUTTON", 0, "RADIOUNCHECKED", 0).get()), 0);
}

// A DC handed in with WM_PRINT or with WM_PAINT gets the picture though no print-DC command came
// before it: a caller printing the control into its own bitmap finds the look there.
TEST_F(Checks, ADcHandedInGetsThePictureWithoutThePrintCommand) {
  const struct {
    const char* section;
    const char* key;
    std::function<TWinControl*()> make;
  } controls[] = {
      {"CHECKBOX", "BOXUNCHECKED", [&]() -> TWinControl* { return Box<TsCheckBox>(); }},
      {"RADIOBUTTON", "RADIOUNCHECKED", [&]() -> TWinControl* { return Box<TsRadioButton>(); }},
  };
  for (const auto& c : controls)
    for (UINT msg : {UINT(WM_PRINT), UINT(WM_PAINT)}) {
      TWinControl* b = c.make();
      Pump();
      auto bmp = NewBitmap32(b->Width(), b->Height());
      SendMessageW(b->Handle(), msg, reinterpret_cast<WPARAM>(bmp->Canvas()->Handle()),
                   msg == WM_PRINT ? PRF_CLIENT : 0);
      EXPECT_EQ(DifferentPixels(bmp.get(), Look(b, c.section, 0, c.key, 0).get()), 0)
          << c.section << (msg == WM_PRINT ? " printed" : " painted");
      Free(b);
    }
}

TEST_F(Checks, CheckingOneRadioClearsItsSiblingsAndClicksOnce) {
  TsRadioButton* group[3];
  int clicks[3] = {};
  for (int i = 0; i < 3; ++i) {
    group[i] = Make<TsRadioButton>(20, 20 + 25 * i, 60, 20, L"X" + std::to_wstring(i + 1));
    group[i]->OnClick = [&clicks, i](TObject*) { ++clicks[i]; };
  }
  group[0]->SetChecked(true);
  Click(group[1]);  // unfocused: taking the focus must not swallow the click
  EXPECT_FALSE(group[0]->Checked());
  EXPECT_TRUE(group[1]->Checked());
  EXPECT_FALSE(group[2]->Checked());
  EXPECT_EQ(clicks[1], 1);
  EXPECT_TRUE(group[1]->Focused());
  group[2]->SetFocus();
  Space(group[2]);
  EXPECT_TRUE(group[2]->Checked());
  EXPECT_FALSE(group[1]->Checked());
}

TEST_F(Checks, SetCheckMessageChecksARadioAndClearsItsSiblings) {
  auto* first = Make<TsRadioButton>(20, 20, 60, 20, L"X1");
  auto* second = Make<TsRadioButton>(20, 50, 60, 20, L"X2");
  first->SetChecked(true);
  int clicks = 0;
  second->OnClick = [&](TObject*) { ++clicks; };
  SendMessageW(second->Handle(), BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_TRUE(second->Checked());
  EXPECT_FALSE(first->Checked());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(SendMessageW(second->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(first->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(Checks, AClickHandlerMayFreeTheBox) {
  auto* b = Box<TsCheckBox>(L"Закрыть");
  const int before = form->ComponentCount();
  bool mouseUp = false;
  b->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { mouseUp = true; };
  b->OnClick = [&](TObject*) { Free(b); };
  Click(b);
  EXPECT_EQ(form->ComponentCount(), before - 1);
  EXPECT_FALSE(mouseUp);  // nothing of the freed box runs after its handler
}

// A release handler may free the box as well: nothing of the freed box is touched after it (a
// poisoned box crashes the test on any later use).
TEST_F(Checks, AReleaseHandlerMayFreeTheBox) {
  for (const bool keyboard : {false, true}) {
    SCOPED_TRACE(keyboard ? "OnKeyUp" : "OnMouseUp");
    auto* b = Box<Poisoned<TsCheckBox>>(L"Закрыть");
    const int before = form->ComponentCount();
    if (keyboard) {
      b->OnKeyUp = [&](TObject*, WORD&, TShiftState) { Free(b); };
      Space(b);
    } else {
      b->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { Free(b); };
      Click(b);
    }
    EXPECT_EQ(form->ComponentCount(), before - 1);
  }
}

// The image indexes have no stream default: both start at 0 and a description always holds them.
TEST_F(Checks, ImageIndexesAreAlwaysStored) {
  RegisterCheckBoxClasses();
  auto* b = Box<TsCheckBox>();
  for (const wchar_t* name : {L"ImgChecked", L"ImgUnchecked"}) {
    const TPropInfo* p = GetPropInfo(b, name);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GetOrdProp(b, name), 0);
    EXPECT_FALSE(p->IsDefault(b)) << "stored at 0 too";
  }
}

// The skin glyph of the state is placed by its own size: an unchecked image of 12 by 12 stands
// centred at (2, (40 - 12) / 2) although the checked one (16 by 16) places the check area.
TEST_F(Checks, TheSkinGlyphStandsWhereItsOwnSizePlacesIt) {
  const int image = manager->Records().GetMaskIndex(Section("GLOBALINFO"), "GLOBALINFO", "BOXUNCHECKED");
  ASSERT_GE(image, 0);
  TsMaskData& md = manager->Records().ma[std::size_t(image)];
  ASSERT_EQ(md.Bmp, nullptr) << "the test shrinks an image of the master bitmap";
  md.R = TRect{md.R.Left, md.R.Top, md.R.Left + 3 * 12, md.R.Top + 2 * 12};
  auto* b = Box<TsCheckBox>();
  b->SetAutoSize(false);
  b->SetBounds(b->Left(), b->Top(), 60, 40);
  auto expected = Direct("CHECKBOX", 0, b->Width(), b->Height(), {b->Left(), b->Top()});
  DrawSkinGlyph(expected.get(), {2, 14}, 0, 1, md, MakeCacheInfo(expected.get(), 0, 0));
  EXPECT_EQ(DifferentPixels(Print(b).get(), expected.get()), 0);
}

// A check box that shows its fade.
class TFadingBox : public TsCheckBox {
 public:
  using TsCheckBox::TsCheckBox;
  TsFadeTimer* Fade() const { return FadeTimer; }
};

TEST_F(Checks, HoverFadeEndsOnTheHotLookAndAFreedBoxStopsIt) {
  auto* b = Box<TFadingBox>();
  b->SetAutoSize(false);
  b->SkinData()->SetSkinSection("BUTTON");  // our skin fades buttons only
  b->SetAnimatEvents({TacAnimatEvent::aeMouseEnter});
  Print(b);
  b->Perform(CM_MOUSEENTER);
  ASSERT_NE(b->Fade(), nullptr);
  for (int i = 0; i < 50 && b->Fade() != nullptr; ++i) b->Fade()->Timer();
  EXPECT_EQ(b->Fade(), nullptr);
  EXPECT_EQ(DifferentPixels(Print(b).get(), Look(b, "BUTTON", 1, "BOXUNCHECKED", 1).get()), 0);
  b->Perform(CM_MOUSELEAVE);
  b->Perform(CM_MOUSEENTER);
  ASSERT_NE(b->Fade(), nullptr);
  const int before = form->ComponentCount();
  Free(b);
  EXPECT_EQ(form->ComponentCount(), before - 1);
  Pump();
}

// A radio button whose changes are vetoed.
class TLockedRadio : public TsRadioButton {
 public:
  using TsRadioButton::TsRadioButton;
  bool CanModify() override { return false; }
};

TEST_F(Checks, VetoedOrReadOnlyRadioStaysUnchecked) {
  auto* locked = Box<TLockedRadio>(L"X7");
  Click(locked);
  locked->SetFocus();
  Space(locked);  // the space bar asks as the mouse does
  EXPECT_FALSE(locked->Checked());
  auto* readOnly = Box<TsRadioButton>(L"X8");
  readOnly->SetReadOnly(true);
  int mouseUps = 0;
  readOnly->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++mouseUps; };
  Click(readOnly);
  Space(readOnly);
  EXPECT_FALSE(readOnly->Checked());
  EXPECT_EQ(mouseUps, 1) << "the release is still reported";
}

// A refresh from its manager leaves the radio button's window class without the styles that repaint
// a window whole whenever its width or height changes; the class's other styles stay.
TEST_F(Checks, ARefreshTakesTheWholeRepaintOnResizingFromTheRadiosClass) {
  constexpr ULONG_PTR kWholeRepaint = CS_HREDRAW | CS_VREDRAW;
  auto* r = Box<TsRadioButton>();
  const auto setClassStyle = [&](ULONG_PTR style) { SetClassLongPtrW(r->Handle(), GCL_STYLE, LONG_PTR(style)); };
  const ULONG_PTR made = GetClassLongPtrW(r->Handle(), GCL_STYLE);
  setClassStyle(made | kWholeRepaint);
  r->Perform(SM_ALPHACMD, AlphaCmd(ACMD_REFRESH), LPARAM(manager.get()));
  EXPECT_EQ(GetClassLongPtrW(r->Handle(), GCL_STYLE) & kWholeRepaint, 0u);
  EXPECT_EQ(GetClassLongPtrW(r->Handle(), GCL_STYLE) & CS_DBLCLKS, made & CS_DBLCLKS);
  setClassStyle(made);
}

}  // namespace
}  // namespace skin
