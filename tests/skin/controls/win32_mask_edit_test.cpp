// The skinned masked edit on a form with our skin: its look printed against the section painted
// directly (unfocused, focused, disabled), the edit text with literals and blanks always drawn from
// the left, the mask still taking keystrokes, the plain look back without a skin, and painting
// that leaves no GDI object behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "classlib/TypInfo.h"
#include "skin/controls/sMaskEdit.h"
#include "skin/core/sMessages.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/skin/controls/GdiCount.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

struct MaskEdits : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    form->Show();
    Pump();
  }
  TsMaskEdit* NewEdit(int w = 120, int h = 24) { return Make<TsMaskEdit>(20, 30, w, h); }
  std::unique_ptr<TBitmap> Expected(TsMaskEdit* e, int state) {
    return Direct("EDIT", state, e->Width(), e->Height(), {e->Left(), e->Top()});
  }
  void Focus(TWinControl* c) {
    c->SetFocus();
    Pump();
    ASSERT_EQ(GetFocus(), c->Handle());
  }
  // Columns where two images differ: the leftmost and the rightmost (-1, -1 for none).
  static std::pair<int, int> ChangedColumns(TBitmap* a, TBitmap* b) {
    int lo = -1, hi = -1;
    for (int x = 0; x < a->Width(); ++x)
      for (int y = 0; y < a->Height(); ++y)
        if (Rgb(a, x, y) != Rgb(b, x, y)) {
          if (lo < 0) lo = x;
          hi = x;
        }
    return {lo, hi};
  }
};

TEST_F(MaskEdits, EmptyEditPrintsTheSectionOfItsFocusState) {
  TsMaskEdit* e = NewEdit();
  ASSERT_TRUE(e->SkinData()->Skinned());
  EXPECT_EQ(DifferentPixels(Print(e).get(), Expected(e, 0).get()), 0);
  Focus(e);
  e->SkinData()->BGChanged = true;
  EXPECT_EQ(DifferentPixels(Print(e).get(), Expected(e, 1).get()), 0);
  EXPECT_GT(DifferentPixels(Expected(e, 0).get(), Expected(e, 1).get()), 0) << "our skin's two states look alike";
}

// The window as painted on the screen (frame and client), read back from its window DC.
std::unique_ptr<TBitmap> OnScreen(TWinControl* c) {
  RedrawWindow(c->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  auto bmp = NewBitmap32(c->Width(), c->Height());
  HDC dc = GetWindowDC(c->Handle());
  BitBlt(bmp->Canvas()->Handle(), 0, 0, c->Width(), c->Height(), dc, 0, 0, SRCCOPY);
  ReleaseDC(c->Handle(), dc);
  return bmp;
}

TEST_F(MaskEdits, ScreenShowsThePrintedLookUnfocusedAndTheFocusedFrame) {
  TsMaskEdit* e = NewEdit();
  e->SetEditMask(L"00:00;1;_");
  e->SetText(L"12:34");
  Pump();
  EXPECT_EQ(DifferentPixels(OnScreen(e).get(), Print(e).get()), 0);
  Focus(e);
  auto screen = OnScreen(e);
  auto focused = Expected(e, 1);
  // The frame's outer two pixels come from the cache of the focused state.
  int frame = 0;
  for (int y = 0; y < e->Height(); ++y)
    for (int x = 0; x < e->Width(); ++x)
      if (x < 2 || y < 2 || x >= e->Width() - 2 || y >= e->Height() - 2)
        frame += Rgb(screen.get(), x, y) != Rgb(focused.get(), x, y);
  EXPECT_EQ(frame, 0);
}

TEST_F(MaskEdits, BevelledFrameComesWhollyFromTheCache) {
  TsMaskEdit* e = NewEdit();
  e->SetBevelKind(bkSoft);
  e->SetBevelWidth(2);
  e->Handle();
  constexpr int frame = 2 + 2 * 2;  // the client edge and two cuts two pixels wide, by hand
  POINT origin{0, 0};
  ClientToScreen(e->Handle(), &origin);
  RECT window{};
  GetWindowRect(e->Handle(), &window);
  ASSERT_EQ(origin.x - window.left, frame);
  EXPECT_EQ(e->BorderWidth(), 3) << "the text inset ignores bevels";
  // Whatever the screen held there before, then the frame alone.
  HDC dc = GetWindowDC(e->Handle());
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
  const RECT all{0, 0, e->Width(), e->Height()};
  FillRect(dc, &all, magenta);
  DeleteObject(magenta);
  e->PaintBorder(dc);
  auto screen = NewBitmap32(e->Width(), e->Height());
  BitBlt(screen->Canvas()->Handle(), 0, 0, e->Width(), e->Height(), dc, 0, 0, SRCCOPY);
  ReleaseDC(e->Handle(), dc);
  TBitmap* cache = e->SkinData()->CacheBmp();
  int off = 0;
  for (int y = 0; y < e->Height(); ++y)
    for (int x = 0; x < e->Width(); ++x)
      if (x < frame || y < frame || x >= e->Width() - frame || y >= e->Height() - frame)
        off += Rgb(screen.get(), x, y) != Rgb(cache, x, y);
  EXPECT_EQ(off, 0);
}

TEST_F(MaskEdits, BorderlessEditShowsTheNormalBackgroundEvenFocused) {
  TsMaskEdit* e = NewEdit();
  e->SetBorderStyle(bsNone);
  e->Handle();
  EXPECT_EQ(e->BorderWidth(), 0);
  auto unfocused = Print(e);
  EXPECT_EQ(Rgb(unfocused.get(), 0, 0), Rgb(Expected(e, 0).get(), e->Width() / 2, e->Height() / 2))
      << "no border image: the section's background reaches the edge";
  Focus(e);
  e->SkinData()->BGChanged = true;
  EXPECT_EQ(DifferentPixels(Print(e).get(), unfocused.get()), 0);
}

TEST_F(MaskEdits, DisabledLookDiffersFromTheSectionOnlyByFading) {
  TsMaskEdit* e = NewEdit();
  e->SetEnabled(false);
  auto printed = Print(e);
  auto normal = Expected(e, 0);
  // Every pixel keeps its place between the section's and the form's colour.
  const COLORREF f = COLORREF(ColorToRGB(form->Color()));
  const std::uint32_t formColour = std::uint32_t(GetRValue(f)) << 16 | std::uint32_t(GetGValue(f)) << 8 | GetBValue(f);
  int moved = 0, strayed = 0;
  for (int y = 0; y < e->Height(); ++y)
    for (int x = 0; x < e->Width(); ++x)
      for (int shift : {0, 8, 16}) {
        const int w = int(Rgb(normal.get(), x, y) >> shift & 0xFF), n = int(Rgb(printed.get(), x, y) >> shift & 0xFF);
        const int c = int(formColour >> shift & 0xFF);
        if (w == c) continue;
        ((n != w && (n - w) * (c - w) > 0 && std::abs(n - c) <= std::abs(w - c)) ? moved : strayed)++;
      }
  EXPECT_GT(moved, 100);
  EXPECT_EQ(strayed, 0);
}

TEST_F(MaskEdits, UnfocusedTextShowsLiteralsAndBlanksFromTheLeftWhateverTheAlignment) {
  TsMaskEdit* masked = NewEdit(200, 24);
  masked->SetAlignment(taCenter);
  masked->SetEditMask(L"00:00;1;_");
  masked->Handle();
  EXPECT_EQ(masked->EditText(), L"__:__");
  TsMaskEdit* plain = NewEdit(200, 24);
  auto blank = Print(plain);
  plain->SetText(L"__:__");
  auto printed = Print(masked);
  EXPECT_EQ(DifferentPixels(printed.get(), Print(plain).get()), 0);
  const auto [lo, hi] = ChangedColumns(blank.get(), printed.get());
  ASSERT_GE(lo, 0);
  EXPECT_GE(lo, masked->BorderWidth());
  EXPECT_LT(hi, masked->Width() / 2);
}

TEST_F(MaskEdits, PasswordShowsOneMaskCharacterPerCharacter) {
  // Pixel for pixel the plain text of as many mask characters: the centring its flags ask for has
  // no effect on text that is not a single line.
  struct Case {
    wchar_t passwordChar;
    const wchar_t* looksLike;
  };
  for (const Case c : {Case{L'*', L"****"}, Case{L'#', L"####"}}) {
    SCOPED_TRACE(char(c.passwordChar));
    TsMaskEdit* secret = NewEdit();
    secret->SetPasswordChar(c.passwordChar);
    secret->SetText(L"abcd");
    TsMaskEdit* plain = NewEdit();
    plain->SetText(c.looksLike);
    const auto shown = Print(secret);
    ASSERT_GT(DifferentPixels(shown.get(), Print(NewEdit()).get()), 0) << "the password shows nothing";
    EXPECT_EQ(DifferentPixels(shown.get(), Print(plain).get()), 0);
  }
}

// Made right to left by its program, the edit draws a password's mask characters from the right
// edge, while its plain text keeps to the left as it does whatever the alignment.
TEST_F(MaskEdits, RightToLeftPasswordStandsAtTheRightAndPlainTextAtTheLeft) {
  for (const wchar_t passwordChar : {L'#', L'\0'}) {
    SCOPED_TRACE(passwordChar == 0 ? "plain" : "password");
    TsMaskEdit* e = NewEdit(200, 24);
    e->SetBiDiMode(bdRightToLeft);
    e->SetPasswordChar(passwordChar);
    auto blank = Print(e);
    e->SetText(L"abcd");
    const auto [lo, hi] = ChangedColumns(blank.get(), Print(e).get());
    ASSERT_GE(lo, 0) << "nothing shown";
    if (passwordChar != 0) {
      EXPECT_GT(lo, e->Width() / 2);
      EXPECT_GE(hi, e->Width() - e->BorderWidth() - 4);
    } else {
      EXPECT_LT(hi, e->Width() / 2);
    }
  }
}

// Skin commands from another manager leave the edit alone; its own manager's removal unskins it.
TEST_F(MaskEdits, OnlyItsOwnManagersSkinCommandsCount) {
  TsMaskEdit* e = NewEdit();
  Owned<TsSkinManager> other{new TsSkinManager(nullptr)};
  const auto otherParam = reinterpret_cast<LPARAM>(other.get());
  for (unsigned command : {ACMD_REMOVESKIN, ACMD_REFRESH, ACMD_NEWSKIN}) {
    SendMessageW(e->Handle(), SM_ALPHACMD, AlphaCmd(command), otherParam);
    EXPECT_TRUE(e->SkinData()->Skinned()) << command;
  }
  EXPECT_EQ(DifferentPixels(Print(e).get(), Expected(e, 0).get()), 0);
  SendMessageW(e->Handle(), SM_ALPHACMD, AlphaCmd(ACMD_REMOVESKIN), reinterpret_cast<LPARAM>(manager.get()));
  EXPECT_FALSE(e->SkinData()->Skinned());
}

TEST_F(MaskEdits, KeystrokesFollowTheMask) {
  struct Case {
    const wchar_t* mask;
    const wchar_t* typed;
    const wchar_t* editText;
  };
  const Case cases[] = {
      {L"00:00;1;_", L"1a234", L"12:34"},
      {L"!CC;1;", L"3fZ", L"3f"},
      {L"00:00;1;_", L"9\b", L"__:__"},
  };
  for (const Case& c : cases) {
    TsMaskEdit* e = NewEdit();
    e->SetEditMask(c.mask);
    e->SetMaxLength(int(TEditMask(c.mask).Length()));
    Focus(e);
    SendMessageW(e->Handle(), EM_SETSEL, 0, 0);
    for (const wchar_t* p = c.typed; *p; ++p) PostMessageW(e->Handle(), WM_CHAR, *p, 1);
    Pump();
    EXPECT_EQ(e->EditText(), c.editText) << std::string(c.typed, c.typed + wcslen(c.typed));
    delete e;
  }
}

TEST_F(MaskEdits, WithoutASkinItPrintsAsThePlainMaskEdit) {
  TsMaskEdit* e = NewEdit();
  e->SetEditMask(L"00:00;1;_");
  e->SetText(L"12:34");
  TMaskEdit* plain = Make<TMaskEdit>(20, 70, 120, 24);
  plain->SetEditMask(L"00:00;1;_");
  plain->SetText(L"12:34");
  auto skinned = Print(e);
  manager->SetActive(false);
  Pump();
  EXPECT_FALSE(e->SkinData()->Skinned());
  EXPECT_EQ(ColorToRGB(e->Color()), ColorToRGB(clWindow));
  auto bare = Print(e);
  EXPECT_EQ(DifferentPixels(bare.get(), Print(plain).get()), 0);
  EXPECT_GT(DifferentPixels(bare.get(), skinned.get()), 0);
  EXPECT_EQ(e->EditText(), L"12:34");
}

TEST_F(MaskEdits, UnskinnedItPaintsItsColourAndTheTextFromTheLeftInsideTheBorder) {
  // As every field of the configurator run with /noskin: the edit paints itself, not the system.
  manager->SetActive(false);
  Pump();
  TsMaskEdit* e = NewEdit(160, 24);
  TMaskEdit* plain = Make<TMaskEdit>(20, 70, 160, 24);
  for (TCustomMaskEdit* c : {static_cast<TCustomMaskEdit*>(e), static_cast<TCustomMaskEdit*>(plain)}) {
    c->SetColor(TColor(0x00FFFF));  // yellow
    c->SetEditMask(L"00:00;1;_");
    c->SetText(L"12:34");
  }
  e->SetAlignment(taRightJustify);
  Pump();
  ASSERT_FALSE(e->SkinData()->Skinned());
  auto screen = OnScreen(e), reference = OnScreen(plain);
  const std::uint32_t yellow = 0xFFFF00;
  constexpr int border = 2;
  // Inside the border: the colour, and ink in the columns and rows of the system's own text.
  int inkLeft = e->Width(), inkRight = -1, inkTop = e->Height(), inkBottom = -1;
  for (int y = border; y < e->Height() - border; ++y)
    for (int x = border; x < e->Width() - border; ++x)
      if (Rgb(screen.get(), x, y) != yellow) {
        inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
        inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
      }
  int refLeft = e->Width(), refRight = -1;
  for (int y = border; y < plain->Height() - border; ++y)
    for (int x = border; x < plain->Width() - border; ++x)
      if (Rgb(reference.get(), x, y) != yellow) refLeft = std::min(refLeft, x), refRight = std::max(refRight, x);
  ASSERT_GE(inkRight, 0) << "no text";
  ASSERT_GE(refRight, 0);
  EXPECT_LT(inkRight, e->Width() / 2) << "left-aligned, whatever the alignment";
  // The text starts at BorderWidth where the system's starts at its left margin inside the border.
  const int margin = LOWORD(SendMessageW(plain->Handle(), EM_GETMARGINS, 0, 0));
  EXPECT_NEAR(inkLeft, e->BorderWidth() + refLeft - border - margin, 1) << "margin " << margin;
  EXPECT_NEAR(inkRight - inkLeft, refRight - refLeft, 2) << "the same text, as wide";
  EXPECT_GT(inkBottom - inkTop, 4);
  // Yellow reaches the border on every side: the client area is filled, not left to the system.
  for (int x = border; x < e->Width() - border; ++x) {
    EXPECT_EQ(Rgb(screen.get(), x, border), yellow) << x;
    EXPECT_EQ(Rgb(screen.get(), x, e->Height() - border - 1), yellow) << x;
  }
  EXPECT_EQ(Rgb(screen.get(), e->Width() - border - 1, e->Height() / 2), yellow);
}

TEST_F(MaskEdits, PaintingLeavesNoGdiObjectsBehind) {
  TsMaskEdit* e = NewEdit();
  e->SetText(L"ab");
  Print(e);
  const int before = LiveGdiObjects();
  ASSERT_GT(before, 10);
  for (int i = 0; i < 200; ++i) {
    e->SkinData()->BGChanged = true;
    if (i % 2) e->Perform(WM_NCPAINT, 1, 0);
    Print(e);
  }
  EXPECT_EQ(LiveGdiObjects(), before);
  // Two hundred masked edits made, painted unfocused and freed.
  for (int i = 0; i < 200; ++i) {
    TsMaskEdit* another = NewEdit();
    another->SetEditMask(L"!CC;1;");
    another->SetText(L"a");
    Print(another);
    RedrawWindow(another->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    delete another;
  }
  Pump();
  EXPECT_EQ(LiveGdiObjects(), before);
}

TEST_F(MaskEdits, RegisteredByNameWithItsDefaults) {
  RegisterMaskEditClasses();
  TComponent* c = CreateComponent(L"TsMaskEdit", form.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ClassName(), L"TsMaskEdit");
  for (const TPropInfo& p : GetClass(L"TsMaskEdit").Properties) {
    if (p.HasDefault) {
      EXPECT_TRUE(p.IsDefault(c)) << std::string(p.Name.begin(), p.Name.end());
    }
  }
  auto* e = dynamic_cast<TsMaskEdit*>(c);
  EXPECT_EQ(e->SkinData()->SkinSection(), "EDIT");
  EXPECT_EQ(e->BorderWidth(), 3);
  e->SetCtl3D(false);
  EXPECT_EQ(e->BorderWidth(), 2);
  e->SetBorderStyle(bsNone);
  EXPECT_EQ(e->BorderWidth(), 0);
}

}  // namespace
}  // namespace skin
