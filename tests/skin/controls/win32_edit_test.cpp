// The skinned edit on a form with our skin: its frame printed against the section painted directly
// for each state, the text in its cache (alignment, password bullets, the hint), the plain edit
// back when the skin goes, and no GDI object left behind by painting.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "classlib/TypInfo.h"
#include "skin/controls/sEdit.h"
#include "skin/core/sMessages.h"
#include "skin/core/sVclUtils.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/skin/controls/GdiCount.h"
#include "tests/skin/controls/PartlyHidden.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

constexpr int kFrame = 2;  // the client edge of a bordered edit

// A COLORREF as a 32-bit DIB pixel holds it (0xRRGGBB).
std::uint32_t DibColour(COLORREF c) {
  return std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

struct Edits : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    form->Show();
    Pump();
  }
  TsEdit* NewEdit(int w = 120, int h = 24) { return Make<TsEdit>(20, 30, w, h); }

  // Pixels of the frame ring (kFrame wide) that differ.
  static int FrameDifferences(TBitmap* a, TBitmap* b) {
    int n = 0;
    for (int y = 0; y < a->Height(); ++y)
      for (int x = 0; x < a->Width(); ++x) {
        const bool ring = x < kFrame || y < kFrame || x >= a->Width() - kFrame || y >= a->Height() - kFrame;
        if (ring) n += Rgb(a, x, y) != Rgb(b, x, y);
      }
    return n;
  }

  // The cache rendered afresh for the edit's current state, its corners taking the form's colour.
  static std::unique_ptr<TBitmap> Cache(TsEdit* e) {
    e->PrepareCache();
    UpdateCorners(e->SkinData(), 0);
    auto copy = NewBitmap32(e->Width(), e->Height());
    BitBlt(copy->Canvas()->Handle(), 0, 0, e->Width(), e->Height(), e->SkinData()->CacheBmp()->Canvas()->Handle(), 0, 0,
           SRCCOPY);
    return copy;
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

TEST_F(Edits, FrameMatchesTheSectionForTheNormalAndTheFocusedState) {
  TsEdit* e = NewEdit();
  ASSERT_TRUE(e->SkinData()->Skinned());
  ASSERT_EQ(e->SkinData()->SkinIndex, Section("EDIT"));
  auto normal = Print(e);
  EXPECT_EQ(FrameDifferences(normal.get(), Direct("EDIT", 0, e->Width(), e->Height(), {e->Left(), e->Top()}).get()), 0);

  e->SetFocus();
  Pump();
  ASSERT_EQ(GetFocus(), e->Handle());
  ASSERT_TRUE(ControlIsActive(e->SkinData()));
  auto focused = Print(e);
  auto expected = Direct("EDIT", 1, e->Width(), e->Height(), {e->Left(), e->Top()});
  EXPECT_EQ(FrameDifferences(focused.get(), expected.get()), 0);
  EXPECT_GT(FrameDifferences(normal.get(), expected.get()), 0) << "our skin's two states look alike";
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

TEST_F(Edits, HotFrameIsTheSectionsSecondStateAndGoesWithTheMouse) {
  TsEdit* e = NewEdit();
  auto normal = Direct("EDIT", 0, e->Width(), e->Height(), {e->Left(), e->Top()});
  auto hot = Direct("EDIT", 1, e->Width(), e->Height(), {e->Left(), e->Top()});
  e->Perform(CM_MOUSEENTER, 0, 0);
  ASSERT_TRUE(e->SkinData()->FMouseAbove);
  EXPECT_EQ(FrameDifferences(Print(e).get(), hot.get()), 0);
  EXPECT_EQ(FrameDifferences(OnScreen(e).get(), hot.get()), 0) << "on the screen too";
  e->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(FrameDifferences(Print(e).get(), normal.get()), 0);
}

TEST_F(Edits, NothingIsPaintedWhileUpdatingOrWhileAnAnimationRuns) {
  TsEdit* e = NewEdit();
  e->SetText(L"abc");
  Pump();
  // Whatever the screen holds stays: magenta filled over the whole window first.
  auto untouched = [&](const char* what) {
    HDC dc = GetWindowDC(e->Handle());
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    const RECT all{0, 0, e->Width(), e->Height()};
    FillRect(dc, &all, magenta);
    DeleteObject(magenta);
    ReleaseDC(e->Handle(), dc);
    e->SkinData()->BGChanged = true;
    RedrawWindow(e->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    auto screen = NewBitmap32(e->Width(), e->Height());
    dc = GetWindowDC(e->Handle());
    BitBlt(screen->Canvas()->Handle(), 0, 0, e->Width(), e->Height(), dc, 0, 0, SRCCOPY);
    ReleaseDC(e->Handle(), dc);
    int painted = 0;
    for (int y = 0; y < e->Height(); ++y)
      for (int x = 0; x < e->Width(); ++x) painted += Rgb(screen.get(), x, y) != 0xFF00FF;
    EXPECT_EQ(painted, 0) << what;
  };
  e->SkinData()->BeginUpdate();
  untouched("updating");
  e->SkinData()->EndUpdate();
  InAnimationProcess = true;
  untouched("animating");
  InAnimationProcess = false;
  // And painted again afterwards.
  e->SkinData()->BGChanged = true;
  EXPECT_EQ(DifferentPixels(OnScreen(e).get(), Cache(e).get()), 0);
}

TEST_F(Edits, ScreenPaintOfAnInactiveEditIsItsCache) {
  TsEdit* e = NewEdit();
  e->SetText(L"abc");
  Pump();
  auto screen = OnScreen(e);
  EXPECT_EQ(FrameDifferences(screen.get(), Direct("EDIT", 0, e->Width(), e->Height(), {e->Left(), e->Top()}).get()), 0);
  EXPECT_EQ(DifferentPixels(screen.get(), Cache(e).get()), 0);
  // The frame's corners show the form.
  const std::uint32_t formColour = DibColour(COLORREF(ColorToRGB(form->Color())));
  for (const auto& [x, y] :
       {std::pair{0, 0}, {e->Width() - 1, 0}, {0, e->Height() - 1}, {e->Width() - 1, e->Height() - 1}})
    EXPECT_EQ(Rgb(screen.get(), x, y), formColour) << x << "," << y;
}

// An edit partly outside its parent's client area builds its picture again at every paint (what
// lies under it may have moved); a wholly visible one reuses it until something changes.
using TCountingEdit = TCountingBuilds<TsEdit>;

TEST_F(Edits, APartlyHiddenEditRebuildsItsCacheAtEveryPaint) {
  for (const PartlyHiddenCase& c : kPartlyHiddenCases) {
    SCOPED_TRACE(c.what);
    auto* e = Make<TCountingEdit>(c.left, 30, 120, 24);
    Pump();
    OnScreen(e);  // the first paint learns whether it lies partly outside
    e->builds = 0;
    for (int i = 0; i < 3; ++i) {
      RedrawWindow(e->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      Pump();
    }
    ExpectBuildsOverThreePaints(c, e->builds);
    Free(e);
  }
}

TEST_F(Edits, BorderlessEditKeepsTheSectionsBackgroundInItsCorners) {
  TsEdit* e = NewEdit();
  e->SetBorderStyle(bsNone);
  e->Handle();
  auto printed = Print(e);
  const std::uint32_t background =
      Rgb(Direct("EDIT", 0, e->Width(), e->Height(), {e->Left(), e->Top()}).get(), e->Width() / 2, e->Height() / 2);
  for (const auto& [x, y] :
       {std::pair{0, 0}, {e->Width() - 1, 0}, {0, e->Height() - 1}, {e->Width() - 1, e->Height() - 1}})
    EXPECT_EQ(Rgb(printed.get(), x, y), background) << x << "," << y;
}

TEST_F(Edits, DisabledFrameIsBlendedTowardsTheForm) {
  TsEdit* e = NewEdit();
  e->SetEnabled(false);
  auto printed = Print(e);
  auto normal = Direct("EDIT", 0, e->Width(), e->Height(), {e->Left(), e->Top()});
  const std::uint32_t formColour = DibColour(COLORREF(ColorToRGB(form->Color())));
  int moved = 0, strayed = 0;
  for (int x = 0; x < e->Width(); ++x) {
    const std::uint32_t was = Rgb(normal.get(), x, 0), now = Rgb(printed.get(), x, 0);
    if (was == formColour) continue;
    for (int shift : {0, 8, 16}) {
      const int w = int(was >> shift & 0xFF), n = int(now >> shift & 0xFF), f = int(formColour >> shift & 0xFF);
      if (w == f) continue;
      // Strictly between the section's pixel and the form's colour (or on the form's colour).
      if (n != w && std::abs(n - f) <= std::abs(w - f) && (n - w) * (f - w) > 0)
        ++moved;
      else
        ++strayed;
    }
  }
  EXPECT_GT(moved, 10);
  EXPECT_EQ(strayed, 0);
}

TEST_F(Edits, CachedTextFollowsTheAlignment) {
  struct Case {
    TAlignment alignment;
    TBiDiMode bidi;
    bool rightHalf;
  };
  // Right to left mirrors the alignment; a right-to-left reading order alone keeps it.
  for (const Case c :
       {Case{taLeftJustify, bdLeftToRight, false}, Case{taRightJustify, bdLeftToRight, true},
        Case{taLeftJustify, bdRightToLeft, true}, Case{taRightJustify, bdRightToLeft, false},
        Case{taLeftJustify, bdRightToLeftNoAlign, false}, Case{taRightJustify, bdRightToLeftReadingOnly, true}}) {
    TsEdit* e = NewEdit(200, 24);
    e->SetAlignment(c.alignment);
    e->SetBiDiMode(c.bidi);
    e->Handle();
    auto blank = Cache(e);
    e->SetText(L"42");
    auto written = Cache(e);
    const auto [lo, hi] = ChangedColumns(blank.get(), written.get());
    ASSERT_GE(lo, 0) << int(c.alignment) << " " << int(c.bidi);
    if (c.rightHalf)
      EXPECT_GT(lo, e->Width() / 2);
    else
      EXPECT_LT(hi, e->Width() / 2);
    delete e;
  }
}

TEST_F(Edits, FlatBorderIsOnePixelAndTheTextMovesWithIt) {
  TsEdit* raised = NewEdit(200, 24);
  TsEdit* flat = NewEdit(200, 24);
  flat->SetCtl3D(false);
  flat->Handle();
  // No sunken client edge: the system's edit draws its flat border inside its own client area.
  EXPECT_EQ(GetWindowLongPtrW(flat->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  EXPECT_NE(GetWindowLongPtrW(raised->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  POINT origin{0, 0};
  ClientToScreen(flat->Handle(), &origin);
  RECT window{};
  GetWindowRect(flat->Handle(), &window);
  EXPECT_EQ(origin.x - window.left, 0);
  // The cached text starts one pixel further left than in a 3D edit.
  auto raisedBlank = Cache(raised), flatBlank = Cache(flat);
  raised->SetText(L"42");
  flat->SetText(L"42");
  const int raisedLeft = ChangedColumns(raisedBlank.get(), Cache(raised).get()).first;
  const int flatLeft = ChangedColumns(flatBlank.get(), Cache(flat).get()).first;
  ASSERT_GE(raisedLeft, 0);
  EXPECT_EQ(flatLeft, raisedLeft - 1);
}

// Pixels of a ring Width wide at the window's edge that differ between two images, where the
// window shows (inside its region, when it has one).
int RingDifferences(HWND Window, TBitmap* a, TBitmap* b, int Width) {
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const bool clipped = GetWindowRgn(Window, region) != ERROR;
  int n = 0;
  for (int y = 0; y < a->Height(); ++y)
    for (int x = 0; x < a->Width(); ++x)
      if ((x < Width || y < Width || x >= a->Width() - Width || y >= a->Height() - Width) &&
          (!clipped || PtInRegion(region, x, y)))
        n += Rgb(a, x, y) != Rgb(b, x, y);
  DeleteObject(region);
  return n;
}

TEST_F(Edits, BevelsMoveTheCachedTextAndTheWholeFrameComesFromTheCache) {
  struct Case {
    const char* what;
    TBorderStyle border;
    TBevelKind kind;
    TBevelCut inner, outer;
    int textShift;  // the cached text's first column against the same edit without bevels
    int frame;      // the window's frame: border and bevels, by hand
  };
  const Case cases[] = {
      // A bordered edit's text steps over one pixel per cut.
      {"3D border, tile, two cuts", bsSingle, bkTile, bvRaised, bvLowered, 2, 4},
      {"3D border, cuts without a kind", bsSingle, bkNone, bvRaised, bvLowered, 0, 2},
      // Without a border the text stays at the edge, while the frame is the one-pixel bevel.
      {"no border, flat, one raised cut", bsNone, bkFlat, bvNone, bvRaised, 0, 1},
  };
  for (const Case& c : cases) {
    TsEdit* plain = NewEdit(200, 28);
    TsEdit* e = Make<TsEdit>(20, 80, 200, 28);
    plain->SetBorderStyle(c.border);
    e->SetBorderStyle(c.border);
    e->SetBevelKind(c.kind);
    e->SetBevelInner(c.inner);
    e->SetBevelOuter(c.outer);
    Pump();
    POINT origin{0, 0};
    ClientToScreen(e->Handle(), &origin);
    RECT window{};
    GetWindowRect(e->Handle(), &window);
    ASSERT_EQ(origin.x - window.left, c.frame) << c.what;

    auto plainBlank = Cache(plain), blank = Cache(e);
    plain->SetText(L"42");
    e->SetText(L"42");
    const int plainLeft = ChangedColumns(plainBlank.get(), Cache(plain).get()).first;
    const int left = ChangedColumns(blank.get(), Cache(e).get()).first;
    ASSERT_GE(plainLeft, 0) << c.what;
    EXPECT_EQ(left - plainLeft, c.textShift) << c.what;

    // Over a native client area (a focused edit) the frame is all that the skin paints:
    // every pixel of it comes from the edit's cache, however wide.
    HDC dc = GetWindowDC(e->Handle());
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));  // whatever the screen held there before
    const RECT all{0, 0, e->Width(), e->Height()};
    FillRect(dc, &all, magenta);
    DeleteObject(magenta);
    e->PaintBorder();
    auto screen = NewBitmap32(e->Width(), e->Height());
    BitBlt(screen->Canvas()->Handle(), 0, 0, e->Width(), e->Height(), dc, 0, 0, SRCCOPY);
    ReleaseDC(e->Handle(), dc);
    EXPECT_EQ(RingDifferences(e->Handle(), screen.get(), e->SkinData()->CacheBmp(), c.frame), 0) << c.what;
    delete plain;
    delete e;
  }
}

TEST_F(Edits, PasswordCharactersAreShownAsTheirMask) {
  struct Case {
    wchar_t passwordChar;
    const wchar_t* looksLike;
  };
  for (const Case c : {Case{L'*', L"\x25CF\x25CF\x25CF"}, Case{L'#', L"###"}}) {
    TsEdit* masked = NewEdit();
    masked->SetPasswordChar(c.passwordChar);
    masked->SetText(L"abc");
    TsEdit* plain = NewEdit();
    plain->SetText(c.looksLike);
    EXPECT_EQ(DifferentPixels(Cache(masked).get(), Cache(plain).get()), 0) << char(c.passwordChar);
    delete masked;
    delete plain;
  }
}

TEST_F(Edits, EmptyEditShowsItsHintInTheInactiveCaptionTextColour) {
  TsEdit* e = NewEdit(200, 24);
  auto blank = Cache(e);
  e->SetTextHint(L"Enter");
  auto hinted = Cache(e);
  const std::uint32_t hint = DibColour(GetSysColor(COLOR_INACTIVECAPTIONTEXT));
  int hintPixels = 0, otherChanges = 0;
  for (int y = 0; y < e->Height(); ++y)
    for (int x = 0; x < e->Width(); ++x) {
      if (Rgb(blank.get(), x, y) == Rgb(hinted.get(), x, y)) continue;
      (Rgb(hinted.get(), x, y) == hint ? hintPixels : otherChanges)++;
    }
  EXPECT_GT(hintPixels, 5);
  e->SetText(L"x");
  e->SetText(L"");
  EXPECT_EQ(DifferentPixels(Cache(e).get(), hinted.get()), 0);
  e->SetText(L"Enter");
  EXPECT_NE(DifferentPixels(Cache(e).get(), hinted.get()), 0) << "a text hides the hint";
}

TEST_F(Edits, WithoutASkinItPrintsAsThePlainEdit) {
  TsEdit* e = NewEdit();
  e->SetText(L"abc");
  TEdit* plain = Make<TEdit>(20, 70, 120, 24);
  plain->SetText(L"abc");
  auto skinned = Print(e);
  manager->SetActive(false);
  Pump();
  EXPECT_FALSE(e->SkinData()->Skinned());
  EXPECT_EQ(ColorToRGB(e->Color()), ColorToRGB(clWindow));
  auto bare = Print(e);
  EXPECT_EQ(DifferentPixels(bare.get(), Print(plain).get()), 0);
  EXPECT_GT(DifferentPixels(bare.get(), skinned.get()), 0);
}

TEST_F(Edits, AnswersTheSkinCommands) {
  TsEdit* e = NewEdit();
  auto ask = [&](unsigned command) { return SendMessageW(e->Handle(), SM_ALPHACMD, WPARAM(command) << 16, 0); };
  EXPECT_EQ(ask(ACMD_ISSKINNED), 1);
  EXPECT_EQ(ask(ACMD_GETAPPLICATION), reinterpret_cast<LRESULT>(static_cast<TApplication*>(Application)));
  manager->SetActive(false);
  e->SetColor(0x123456);
  EXPECT_EQ(ask(ACMD_GETCOLOR), 0x123456) << "unskinned, its own colour";
  // A refresh from another manager is not the edit's: it stays unskinned.
  Owned<TsSkinManager> other{skin::testing::NewManagerWithSkin()};
  SendMessageW(e->Handle(), SM_ALPHACMD, WPARAM(ACMD_REFRESH) << 16, reinterpret_cast<LPARAM>(other.get()));
  EXPECT_EQ(ColorToRGB(e->Color()), 0x123456);
}

TEST_F(Edits, PaintingLeavesNoGdiObjectsBehind) {
  TsEdit* e = NewEdit();
  e->SetText(L"abc");
  auto warm = Print(e);
  const int before = LiveGdiObjects();
  ASSERT_GT(before, 10) << "the count sees the form's and the edit's objects";
  for (int i = 0; i < 200; ++i) {
    e->SkinData()->BGChanged = true;
    if (i % 2) e->Perform(WM_NCPAINT, 1, 0);
    Print(e);
  }
  EXPECT_EQ(LiveGdiObjects(), before);
  // Two hundred edits made, painted (cache, frame and a hinted or masked text) and freed.
  for (int i = 0; i < 200; ++i) {
    TsEdit* another = NewEdit();
    if (i % 2)
      another->SetTextHint(L"hint");
    else
      another->SetPasswordChar(L'*');
    another->SetText(i % 3 ? L"" : L"abc");
    Print(another);
    RedrawWindow(another->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    delete another;
  }
  Pump();
  EXPECT_EQ(LiveGdiObjects(), before);
}

TEST_F(Edits, RegisteredByNameWithItsDefaults) {
  RegisterEditClasses();
  TComponent* c = CreateComponent(L"TsEdit", form.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ClassName(), L"TsEdit");
  const TClassInfo& info = GetClass(L"TsEdit");
  int own = 0;
  for (const TPropInfo& p : info.Properties) {
    own += p.Name == L"SkinData" || p.Name == L"DisabledKind" || p.Name == L"BoundLabel";
    if (p.HasDefault) {
      EXPECT_TRUE(p.IsDefault(c)) << std::string(p.Name.begin(), p.Name.end());
    }
  }
  EXPECT_EQ(own, 3);
  EXPECT_EQ(dynamic_cast<TsEdit*>(c)->SkinData()->COC, kEditCoc);
}

}  // namespace
}  // namespace skin
