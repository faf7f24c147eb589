// The frame a provider renders into its cache, pixel by pixel against our skin's sections and
// images painted directly: title band, border, each title button in its state, the caption text
// and where it goes; and that rendering leaves no bitmap behind.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/Forms.h"
#include "classlib/GdiObject.h"
#include "classlib/ScopeExit.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/forms/acDwmWin32.h"
#include "skin/forms/acSBAnimation.h"
#include "skin/forms/acTitleHint.h"
#include "skin/forms/sSkinProvider.h"
#include "tests/skin/controls/CaptionReadingOrder.h"
#include "tests/skin/windows/WindowsFixture.h"
#include "tests/support/IconPicture.h"
#include "tests/support/ComposedDesktop.h"

namespace skin {
namespace {

using namespace classlib;
using test::ManagerWithOurSkin;
using test::Owned;

struct Frame {
  Owned<TsSkinManager> manager = ManagerWithOurSkin();
  Owned<TForm> form;
  TsSkinProvider* provider = nullptr;
  Frame(TFormBorderStyle style, TBorderIcons icons, const std::wstring& caption, int width = 320, int height = 200,
        DWORD exStyle = 0) {
    RegisterSkinProviderClasses();
    form.reset(classlib::Create<TForm>(nullptr));
    form->SetBorderStyle(style);
    form->SetBorderIcons(icons);
    form->SetBounds(20, 20, width, height);
    form->SetCaption(caption);
    form->HandleNeeded();
    if (exStyle != 0)
      SetWindowLongPtrW(form->Handle(), GWL_EXSTYLE, GetWindowLongPtrW(form->Handle(), GWL_EXSTYLE) | exStyle);
    provider = classlib::Create<TsSkinProvider>(form.get());
    provider->SkinData()->SetSkinManager(manager.get());
    provider->PrepareForm();
  }
  ~Frame() { classlib::Free(provider); }
  TBitmap* Render(bool active) {
    provider->FormActive = active;
    provider->SkinData()->BGChanged = true;
    provider->PaintAll();
    return provider->SkinData()->CacheBmp();
  }
  // FORM over the whole frame, then the title section over the title band, as our skin has them.
  std::unique_ptr<TBitmap> Reference(bool active) {
    TBitmap* cache = provider->SkinData()->CacheBmp();
    auto ref = NewBitmap32(cache->Width(), cache->Height());
    TsSkinManager* m = manager.get();
    const int form = provider->SkinData()->SkinIndex;
    const int state = active ? 1 : 0;
    PaintItem(form, "FORM", EmptyCI, true, state, TRect{0, 0, ref->Width(), ref->Height()}, TPoint{}, ref.get(), m);
    const int title = m->GetSkinIndex("FORMTITLE");
    const int bottom = SysBorderHeight(this->form->Handle(), nullptr, false) + provider->CaptionHeight(true);
    PaintItem(title, "FORMTITLE", MakeCacheInfo(ref.get()), true, state, TRect{0, 0, ref->Width(), bottom}, TPoint{},
              ref.get(), m);
    return ref;
  }
  int TitleBottom() const { return SysBorderHeight(form->Handle(), nullptr, false) + provider->CaptionHeight(true); }
};

std::uint32_t Px(TBitmap* b, int x, int y) { return b->Image32View().At(x, y).U & 0x00FFFFFFu; }

// Pixels of R that differ between two bitmaps.
int Differences(TBitmap* a, TBitmap* b, const TRect& r) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += Px(a, x, y) != Px(b, x, y) ? 1 : 0;
  return n;
}

// The leftmost and rightmost column of R where A differs from B; -1 when none.
std::pair<int, int> DifferingColumns(TBitmap* a, TBitmap* b, const TRect& r) {
  int first = -1, last = -1;
  for (int x = r.Left; x < r.Right; ++x)
    for (int y = r.Top; y < r.Bottom; ++y)
      if (Px(a, x, y) != Px(b, x, y)) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// The cell of a title-button image for State, drawn alone at the button's place.
std::unique_ptr<TBitmap> ButtonReference(Frame& f, TBitmap* background, const TsCaptionButton& b, int state, int mode) {
  auto ref = NewBitmap32(background->Width(), background->Height());
  BitBlt(ref->Canvas()->Handle(), 0, 0, ref->Width(), ref->Height(), background->Canvas()->Handle(), 0, 0, SRCCOPY);
  DrawSkinGlyph(ref.get(), TPoint{b.Rect.Left, b.Rect.Top}, state, mode, f.manager->Records().ma[b.ImageIndex],
                MakeCacheInfo(ref.get()));
  return ref;
}

TEST(FramePaint, TitleBandBorderAndButtonsOfTheConfiguratorsForms) {
  struct Case {
    const char* name;
    TFormBorderStyle style;
    TBorderIcons icons;
    int buttons;  // close, then minimise
  };
  const Case cases[] = {
      {"main window: close and minimise, icon", bsSingle, {biSystemMenu, biMinimize}, 2},
      {"password lock: close alone", bsSingle, {biSystemMenu}, 1},
      {"confirmation: dialog, small close", bsDialog, {biSystemMenu}, 1},
  };
  for (const Case& c : cases)
    for (bool active : {true, false}) {
      const std::string name = std::string(c.name) + (active ? ", active" : ", inactive");
      Frame f(c.style, c.icons, L"Tarvisel");
      TBitmap* cache = f.Render(active);
      ASSERT_EQ(cache->Width(), 320) << name;
      ASSERT_EQ(cache->Height(), 200) << name;
      auto ref = f.Reference(active);
      // Title band between the caption text and the buttons, and the left and bottom border.
      const int band = f.provider->CaptionWidth() - f.provider->TitleBtnsWidth() - 10;
      EXPECT_EQ(Differences(cache, ref.get(), TRect{band, 0, band + 4, f.TitleBottom()}), 0) << name;
      EXPECT_EQ(Differences(cache, ref.get(), TRect{0, f.TitleBottom(), 3, 200}), 0) << name;
      EXPECT_EQ(Differences(cache, ref.get(), TRect{0, 197, 320, 200}), 0) << name;
      // Each button is its image's cell, faded on an inactive form.
      std::vector<TsCaptionButton*> buttons{&f.provider->ButtonClose};
      if (c.buttons == 2) buttons.push_back(&f.provider->ButtonMin);
      for (TsCaptionButton* b : buttons) {
        ASSERT_GE(b->ImageIndex, 0) << name;
        ASSERT_GT(b->Rect.Right, b->Rect.Left) << name;
        EXPECT_LE(b->Rect.Right, 320 - 3) << name;
        auto cell = ButtonReference(f, ref.get(), *b, 0, active ? 1 : 2);
        EXPECT_EQ(Differences(cache, cell.get(), b->Rect), 0) << name << ", button " << b->HitCode;
      }
      if (c.buttons == 2)
        EXPECT_EQ(f.provider->ButtonClose.Rect.Left - f.provider->ButtonMin.Rect.Right,
                  f.manager->Records().SkinData.BISpacing);
      // The caption text is drawn in its rectangle; the dialog has no icon.
      const TRect text = f.provider->CaptionTextRect(f.TitleBottom());
      EXPECT_GT(Differences(cache, ref.get(), text), 0) << name;
      EXPECT_EQ(f.provider->IconVisible(), c.style == bsSingle) << name;
    }
}

TEST(FramePaint, HotAndPressedButtonsShowTheirCells) {
  Frame f(bsSingle, {biSystemMenu, biMinimize, biMaximize}, L"Tarvisel");
  f.Render(true);
  auto ref = f.Reference(true);
  f.provider->SetHotHT(HTCLOSE, false);
  TBitmap* cache = f.Render(true);
  auto hot = ButtonReference(f, ref.get(), f.provider->ButtonClose, 1, 1);
  EXPECT_EQ(Differences(cache, hot.get(), f.provider->ButtonClose.Rect), 0);
  f.provider->SetPressedHT(HTMINBUTTON);
  EXPECT_EQ(f.provider->ButtonClose.State, 0);
  cache = f.Render(true);
  auto pressed = ButtonReference(f, ref.get(), f.provider->ButtonMin, 2, 1);
  EXPECT_EQ(Differences(cache, pressed.get(), f.provider->ButtonMin.Rect), 0);
  // While a button is held, another one does not become hot.
  f.provider->SetHotHT(HTMAXBUTTON, false);
  EXPECT_EQ(f.provider->ButtonMax.State, 0);
  bPressed = false;
}

// A hover repaints the button alone over the saved caption background: the cache ends up as a
// whole rendering in that state would be, and nothing outside the button is drawn again.
TEST(FramePaint, HoverRedrawsOnlyTheButtonAsAWholeRenderingWould) {
  for (bool active : {true, false}) {
    Frame f(bsSingle, {biSystemMenu, biMinimize, biMaximize}, L"Tarvisel");
    TBitmap* cache = f.Render(active);
    auto before = NewBitmap32(cache->Width(), cache->Height());
    BitBlt(before->Canvas()->Handle(), 0, 0, cache->Width(), cache->Height(), cache->Canvas()->Handle(), 0, 0, SRCCOPY);
    // A mark in the title band that only a whole rendering would paint over.
    const TRect& close = f.provider->ButtonClose.Rect;
    cache->Image32View().At(4, 2).U = 0xFF123456u;
    f.provider->SetHotHT(HTCLOSE, true);
    EXPECT_EQ(cache->Image32View().At(4, 2).U, 0xFF123456u) << active;
    cache->Image32View().At(4, 2).U = before->Image32View().At(4, 2).U;
    auto hovered = NewBitmap32(cache->Width(), cache->Height());
    BitBlt(hovered->Canvas()->Handle(), 0, 0, cache->Width(), cache->Height(), cache->Canvas()->Handle(), 0, 0, SRCCOPY);
    const TRect all{0, 0, cache->Width(), cache->Height()};
    EXPECT_GT(Differences(hovered.get(), before.get(), close), 0) << active;
    f.Render(active);
    EXPECT_EQ(Differences(hovered.get(), cache, all), 0) << active;
    // Moving on to another button puts the first one back as it was.
    f.provider->SetHotHT(HTMINBUTTON, true);
    f.provider->SetHotHT(0, true);
    EXPECT_EQ(Differences(cache, before.get(), all), 0) << active;
  }
}

// An activation leaves the frame marked for a whole rendering; a hover coming before that
// rendering still shows the button hot.
TEST(FramePaint, AHoverAfterAnActivationShowsAtOnce) {
  Frame f(bsSingle, {biSystemMenu, biMinimize, biMaximize}, L"Tarvisel");
  f.Render(true);
  auto ref = f.Reference(true);
  f.provider->SkinData()->BGChanged = true;
  f.provider->SetHotHT(HTCLOSE, true);
  auto hot = ButtonReference(f, ref.get(), f.provider->ButtonClose, 1, 1);
  EXPECT_EQ(Differences(f.provider->SkinData()->CacheBmp(), hot.get(), f.provider->ButtonClose.Rect), 0);
  EXPECT_FALSE(f.provider->SkinData()->BGChanged);
}

// A minimised form takes its maximise image from its own section when the skin's common images
// have none.
TEST(FramePaint, AMinimisedFormsMaximiseImageFallsBackOnItsSection) {
  Frame f(bsSingle, {biSystemMenu, biMinimize, biMaximize}, L"Tarvisel");
  auto& ma = f.manager->Records().ma;
  const int common = f.manager->GetMaskIndex(f.manager->GetSkinIndex("GLOBALINFO"), "GLOBALINFO", "BICONMAX");
  ASSERT_GE(common, 0);
  ma[common].ClassName = f.provider->SkinData()->SkinSection();
  ShowWindow(f.form->Handle(), SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(f.form->Handle()));
  f.Render(true);
  EXPECT_EQ(f.provider->ButtonMax.ImageIndex, common);
  ShowWindow(f.form->Handle(), SW_HIDE);
}

// While a glow shows a button hot or pressed, the frame keeps the button's normal look: a whole
// rendering meanwhile (an activation) would otherwise leave that look behind once the glow fades.
TEST(FramePaint, AGlowingButtonLeavesItsNormalLookInTheFrame) {
  const testsupport::ComposedDesktop composed;
  for (bool active : {true, false}) {
    SCOPED_TRACE(active ? "active" : "inactive");
    Frame f(bsSingle, {biSystemMenu, biMinimize, biMaximize}, L"Tarvisel");
    ASSERT_TRUE(f.manager->GetAllowGlowing());
    // Glows are for a form on the screen.
    f.form->Show();
    TBitmap* cache = f.Render(active);
    auto normal = NewBitmap32(cache->Width(), cache->Height());
    BitBlt(normal->Canvas()->Handle(), 0, 0, cache->Width(), cache->Height(), cache->Canvas()->Handle(), 0, 0, SRCCOPY);
    const TRect close = f.provider->ButtonClose.Rect;
    f.provider->SetHotHT(HTCLOSE, true);
    ASSERT_NE(f.provider->ButtonClose.Timer, nullptr);
    f.provider->ButtonClose.Timer->SetEnabled(false);
    EXPECT_EQ(Differences(f.Render(active), normal.get(), close), 0) << "hot";
    f.provider->SetPressedHT(HTCLOSE);
    ASSERT_EQ(f.provider->ButtonClose.State, 2);
    f.provider->ButtonClose.Timer->SetEnabled(false);
    EXPECT_EQ(Differences(f.Render(active), normal.get(), close), 0) << "pressed";
    bPressed = false;
    // Without a glow the frame itself shows the state.
    f.provider->KillAnimations();
    EXPECT_GT(Differences(f.Render(active), normal.get(), close), 0) << "pressed, no glow";
  }
}

TEST(FramePaint, DisabledMaximiseIsNeverPressed) {
  Frame f(bsSingle, {biSystemMenu, biMinimize}, L"x");
  f.Render(true);
  f.provider->SetPressedHT(HTMAXBUTTON);
  EXPECT_EQ(f.provider->CurrentHT, 0);
  EXPECT_FALSE(bPressed);
}

TEST(FramePaint, CloseAloneAndSmallImages) {
  Frame lone(bsSingle, {biSystemMenu}, L"Password");
  EXPECT_EQ(lone.manager->Records().ma[lone.provider->ButtonClose.ImageIndex].PropertyName, "BICLOSEALONE");
  Frame dialog(bsDialog, {biSystemMenu}, L"Confirm");
  EXPECT_EQ(dialog.manager->Records().ma[dialog.provider->ButtonClose.ImageIndex].PropertyName, "SICONCLOSE");
  EXPECT_FALSE(dialog.provider->IconVisible());
  // A skin without small images: the big ones.
  for (TsMaskData& md : dialog.manager->Records().ma)
    if (md.PropertyName.rfind("SICON", 0) == 0) md.PropertyName = "GONE";
  dialog.provider->UpdateIconsIndexes();
  EXPECT_EQ(dialog.manager->Records().ma[dialog.provider->ButtonClose.ImageIndex].PropertyName, "BICONCLOSE");
  EXPECT_TRUE(dialog.provider->ButtonClose.HaveAlignment);
  // And a skin without the close-alone image: the ordinary close image.
  for (TsMaskData& md : lone.manager->Records().ma)
    if (md.PropertyName == "BICLOSEALONE") md.PropertyName = "GONE";
  lone.provider->UpdateIconsIndexes();
  EXPECT_EQ(lone.manager->Records().ma[lone.provider->ButtonClose.ImageIndex].PropertyName, "BICONCLOSE");
}

TEST(FramePaint, CaptionPlacement) {
  const std::wstring longCaption(200, L'W');
  {
    // Cut with an ellipsis: nothing drawn right of the text rectangle.
    Frame f(bsSingle, {biSystemMenu, biMinimize}, longCaption);
    TBitmap* cache = f.Render(true);
    auto ref = f.Reference(true);
    const TRect text = f.provider->CaptionTextRect(f.TitleBottom());
    const auto [first, last] = DifferingColumns(cache, ref.get(), TRect{text.Left, 0, text.Right + 8, f.TitleBottom()});
    EXPECT_GE(first, text.Left);
    EXPECT_LT(last, text.Right);
  }
  {
    Frame f(bsSingle, {biSystemMenu, biMinimize}, longCaption);
    f.provider->SetCaptionAlignment(taCenter);
    TBitmap* cache = f.Render(true);
    auto ref = f.Reference(true);
    const TRect text = f.provider->CaptionTextRect(f.TitleBottom());
    const auto [first, last] = DifferingColumns(cache, ref.get(), TRect{0, 0, text.Right, f.TitleBottom()});
    const TRect icon = f.provider->IconRect();
    // Left of the text rectangle only the icon differs from the band.
    EXPECT_TRUE(first >= text.Left || first < icon.Right) << first;
    EXPECT_EQ(DifferingColumns(cache, ref.get(), TRect{icon.Right, 0, text.Left, f.TitleBottom()}).first, -1);
  }
  {
    // A form reading right to left: left alignment goes right.
    Frame f(bsSingle, {biSystemMenu, biMinimize}, L"Abc");
    f.form->SetBiDiMode(bdRightToLeft);
    TBitmap* cache = f.Render(true);
    auto ref = f.Reference(true);
    const TRect text = f.provider->CaptionTextRect(f.TitleBottom());
    const int middle = (text.Left + text.Right) / 2;
    EXPECT_EQ(DifferingColumns(cache, ref.get(), TRect{f.provider->IconRect().Right, 0, middle, f.TitleBottom()}).first,
              -1);
    EXPECT_GT(Differences(cache, ref.get(), TRect{middle, 0, text.Right, f.TitleBottom()}), 0);
  }
}

// A caption cut with an ellipsis keeps the backing of the skin's "CAPTION" section with the text as
// it shows: at most 4 pixels past the text room, off the title buttons.
TEST(FramePaint, ALongCaptionsBackingStaysOffTheTitleButtons) {
  Frame f(bsSingle, {biSystemMenu, biMinimize}, std::wstring(200, L'W'));
  const int section = f.manager->GetSkinIndex("CAPTION");
  ASSERT_GE(section, 0);
  ASSERT_EQ(f.provider->FCaptionSkinIndex, section);
  // Our skin's backing is clear; a solid one shows where it lies.
  TsGeneralData& g = f.manager->Records().gd[section];
  g.Transparency = g.HotTransparency = 0;
  g.Color = g.HotColor = clRed;
  TBitmap* cache = f.Render(true);
  int last = -1;
  for (int x = 0; x < cache->Width(); ++x)
    for (int y = 0; y < f.TitleBottom(); ++y)
      if (Px(cache, x, y) == 0xFF0000u) last = x;
  // The text room ends 12 pixels left of the buttons' place (close, minimise and the spacing).
  const TRect text = f.provider->CaptionTextRect(f.TitleBottom());
  ASSERT_EQ(text.Right, f.provider->CaptionWidth() - f.provider->TitleBtnsWidth() - 12);
  EXPECT_GE(last, text.Left);
  EXPECT_LE(last, text.Right + 3);
  EXPECT_LT(last, f.provider->ButtonMin.Rect.Left);
}

// A right-to-left form's caption reads right to left, whatever its window's own styles.
TEST(FramePaint, ARightToLeftFormsCaptionReadsRightToLeft) {
  TRect area;
  {
    // The caption's ink lies between the icon and the title buttons.
    Frame probe(bsSingle, {biSystemMenu, biMinimize}, L"");
    probe.Render(true);
    area = TRect{probe.provider->IconRect().Right, 0, probe.provider->CaptionTextRect(probe.TitleBottom()).Right,
                 probe.TitleBottom()};
  }
  test::ExpectCaptionReadsInItsOrder(
      [](const std::wstring& caption, TBiDiMode mode) {
        Frame f(bsSingle, {biSystemMenu, biMinimize}, caption);
        f.form->SetBiDiMode(mode);
        TBitmap* cache = f.Render(true);
        auto copy = NewBitmap32(cache->Width(), cache->Height());
        BitBlt(copy->Canvas()->Handle(), 0, 0, cache->Width(), cache->Height(), cache->Canvas()->Handle(), 0, 0,
               SRCCOPY);
        return copy;
      },
      area);
}

TEST(FramePaint, NarrowFormStaysInsideItsBitmaps) {
  // The area saved under the buttons is measured from the right edge: with many buttons it is
  // wider than the form, and every copy is cut to both bitmaps.
  Frame f(bsSingle, {biSystemMenu, biMinimize}, L"Tarvisel", 120, 80);
  for (int i = 0; i < 6; ++i) f.provider->TitleButtons()->Add();
  TBitmap* cache = f.Render(true);
  EXPECT_GT(f.provider->TempBmp->Width(), cache->Width());
  auto ref = f.Reference(true);
  // The frame's left border is untouched by the cut copies.
  EXPECT_EQ(Differences(cache, ref.get(), TRect{0, f.TitleBottom(), 3, cache->Height()}), 0);
  f.provider->RestoreBtnsBG();
}

TEST(FramePaint, PaintHandlerGetsTheCacheAndTheCanvasComesBack) {
  Frame f(bsSingle, {biSystemMenu, biMinimize}, L"Tarvisel");
  f.Render(true);  // the first rendering makes the cache and works the skin state out
  f.provider->SkinData()->CtrlSkinState &= ~kNoOwnCache;
  ASSERT_TRUE(f.provider->PaintsThroughCache());
  TCanvas* canvas = f.form->Canvas();
  const HDC before = canvas->HandleAllocated() ? canvas->Handle() : nullptr;
  HDC seen = nullptr;
  f.form->OnPaint = [&](TObject*) {
    seen = canvas->Handle();
    canvas->Brush()->SetColor(clRed);
    canvas->FillRect(TRect{0, 0, 5, 5});
    throw std::runtime_error("painting failed");
  };
  EXPECT_THROW(f.Render(true), std::runtime_error);
  TBitmap* cache = f.provider->SkinData()->CacheBmp();
  EXPECT_EQ(seen, cache->Canvas()->Handle());
  EXPECT_EQ(canvas->HandleAllocated() ? canvas->Handle() : nullptr, before);
  // The handler painted at the client origin inside the cache.
  EXPECT_EQ(Px(cache, f.provider->OffsetX(), f.provider->OffsetY()), 0xFF0000u);  // red, as a pixel
  f.form->OnPaint = nullptr;
}

TEST(FramePaint, RenderResizeFreeLeavesNoBitmapOrRegion) {
  std::vector<HGDIOBJ> made;
  for (int i = 0; i < 50; ++i) {
    Frame f(bsSizeable, {biSystemMenu, biMinimize, biMaximize}, L"Cycle");
    for (int size : {200, 260}) {
      f.form->SetBounds(20, 20, size, size - 40);
      f.Render(i % 2 == 0);
      UpdateRgn(f.provider, false);
      made.push_back(f.provider->SkinData()->CacheBmp()->Handle());
      made.push_back(f.provider->TempBmp->Handle());
    }
  }
  int alive = 0;
  for (HGDIOBJ h : made) alive += GetObjectType(h) != 0 ? 1 : 0;
  EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace skin

namespace skin {
namespace {

// A printed borderless form with a thick frame gets the frame strips of the picture as deep as its
// inner border and three pixels more; its client area comes after them.
TEST(FramePaint, APrintedSizeableFormWithoutBorderTakesItsInnerBorderAlong) {
  Frame f(bsNone, {}, L"", 240, 160);
  const HWND h = f.form->Handle();
  SetWindowLongPtrW(h, GWL_STYLE, GetWindowLongPtrW(h, GWL_STYLE) | WS_THICKFRAME);
  SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  f.form->SetBorderWidth(5);
  ASSERT_GE(f.provider->OffsetX(), 8) << "the client starts past the strips";
  constexpr std::uint32_t kUntouched = 0xFF00FF00u;
  auto printed = NewBitmap32(f.form->Width(), f.form->Height());
  for (int y = 0; y < printed->Height(); ++y)
    for (int x = 0; x < printed->Width(); ++x) printed->Image32View().At(x, y).U = kUntouched;
  SendMessageW(h, WM_PRINT, WPARAM(printed->Canvas()->Handle()), PRF_NONCLIENT | PRF_CLIENT);
  TBitmap* cache = f.provider->SkinData()->CacheBmp();
  ASSERT_NE(cache, nullptr);
  const int midY = printed->Height() / 2, midX = printed->Width() / 2;
  // Columns and rows 3 .. 7 deep on each side: the frame's picture.
  for (int d = 3; d < 8; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(Px(printed.get(), d, midY), Px(cache, d, midY)) << "left";
    EXPECT_EQ(Px(printed.get(), midX, d), Px(cache, midX, d)) << "top";
    EXPECT_EQ(Px(printed.get(), cache->Width() - 1 - d, midY), Px(cache, cache->Width() - 1 - d, midY)) << "right";
    EXPECT_EQ(Px(printed.get(), midX, printed->Height() - 1 - d), Px(cache, midX, cache->Height() - 1 - d)) << "bottom";
  }
}

TEST(FramePaint, UserButtonsWithGlyphsAndInvisibleOnes) {
  Frame f(bsSingle, {biSystemMenu, biMinimize}, L"Tarvisel");
  auto* shown = static_cast<TsTitleButton*>(f.provider->TitleButtons()->Add());
  auto* hidden = static_cast<TsTitleButton*>(f.provider->TitleButtons()->Add());
  hidden->SetVisible(false);
  auto glyph = NewBitmap32(6, 6);
  const TImage32View g = glyph->Image32View();
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) g.At(x, y).U = 0xFFFF0000u;  // opaque red
  shown->SetGlyph(glyph.get());
  f.provider->LoadInit();
  TBitmap* cache = f.Render(true);
  const TRect& r = shown->BtnData.Rect;
  EXPECT_EQ(shown->BtnData.HitCode, 1000);
  EXPECT_EQ(r.Right, f.provider->ButtonMin.Rect.Left - f.manager->Records().SkinData.BISpacing - 8);
  const int cx = r.Left + f.provider->UserButtonWidth(*shown) / 2;
  const int cy = r.Top + f.provider->ButtonHeight() / 2;
  EXPECT_EQ(Px(cache, cx, cy), 0xFF0000u);
  // The hidden button takes no place on the title but is counted in the width kept for buttons.
  EXPECT_EQ(hidden->BtnData.Rect, TRect{});
  const int withHidden = f.provider->TitleBtnsWidth();
  hidden->SetVisible(true);
  EXPECT_EQ(f.provider->TitleBtnsWidth(), withHidden);
}

// A pressed user button drawn again alone shows its glyph one pixel right and down.
TEST(FramePaint, APressedUserButtonsGlyphMovesOnePixelRightAndDown) {
  Frame f(bsSingle, {biSystemMenu, biMinimize}, L"Tarvisel");
  auto* user = static_cast<TsTitleButton*>(f.provider->TitleButtons()->Add());
  user->SetUseSkinData(false);
  constexpr int kSide = 6;
  auto glyph = NewBitmap32(kSide, kSide);
  const TImage32View g = glyph->Image32View();
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) g.At(x, y).U = 0xFFFF0000u;  // opaque red
  user->SetGlyph(glyph.get());
  f.provider->LoadInit();
  TBitmap* cache = f.Render(true);
  const TRect& r = user->BtnData.Rect;
  const int x0 = r.Left + (f.provider->UserButtonWidth(*user) - kSide) / 2;
  const int y0 = r.Top + (f.provider->ButtonHeight() - kSide) / 2;
  const auto red = [&](int x, int y) { return Px(cache, x, y) == 0xFF0000u; };
  ASSERT_TRUE(red(x0, y0) && red(x0 + kSide - 1, y0 + kSide - 1)) << "the glyph at rest";
  ASSERT_FALSE(red(x0 + kSide, y0 + kSide));
  // Not on the screen: the button is drawn into the frame directly, without a glow.
  f.provider->SetPressedHT(1000);
  ASSERT_EQ(user->BtnData.State, 2);
  EXPECT_FALSE(red(x0, y0));
  EXPECT_TRUE(red(x0 + 1, y0 + 1));
  EXPECT_TRUE(red(x0 + kSide, y0 + kSide));
  bPressed = false;
}

// A glyph that is not 32-bit goes into the frame without its bottom-left colour, and what it
// copies is opaque: with extended borders the frame's picture is pushed with per-pixel alpha.
TEST(FramePaint, AUserButtonsGlyphWithoutAlphaIsCopiedOpaqueWithoutItsKeyColour) {
  Frame f(bsSingle, {biSystemMenu, biMinimize}, L"Tarvisel");
  auto* user = static_cast<TsTitleButton*>(f.provider->TitleButtons()->Add());
  user->SetUseSkinData(false);
  constexpr int kSide = 6;
  TBitmap glyph;
  glyph.SetPixelFormat(pf24bit);
  glyph.SetSize(kSide, kSide);
  glyph.Canvas()->Brush()->SetColor(clRed);
  glyph.Canvas()->FillRect(TRect{0, 0, kSide, kSide});
  glyph.Canvas()->Brush()->SetColor(clLime);
  glyph.Canvas()->FillRect(TRect{0, kSide - 1, kSide, kSide});  // the bottom row: the key colour
  user->SetGlyph(&glyph);
  f.provider->LoadInit();
  TBitmap* cache = f.Render(true);
  const TRect& r = user->BtnData.Rect;
  const int x0 = r.Left + (f.provider->UserButtonWidth(*user) - kSide) / 2;
  const int y0 = r.Top + (f.provider->ButtonHeight() - kSide) / 2;
  const TImage32View v = cache->Image32View();
  EXPECT_EQ(v.At(x0, y0).U, 0xFFFF0000u);
  EXPECT_EQ(v.At(x0 + kSide - 1, y0 + kSide - 2).U, 0xFFFF0000u);
  for (int x = x0; x < x0 + kSide; ++x) EXPECT_NE(Px(cache, x, y0 + kSide - 1), 0x00FF00u) << x;
}

// While the form's window handle is being destroyed, neither a frame paint nor a caption update
// renders the frame.
TEST(FramePaint, NothingIsRenderedWhileTheFormsWindowHandleIsDestroyed) {
  Frame f(bsSingle, {biSystemMenu, biMinimize}, L"Going");
  f.form->Show();
  for (MSG msg; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&msg);
  TsCommonData* d = f.provider->SkinData();
  ASSERT_NE(d->CacheBmp(), nullptr);
  ASSERT_GT(d->CacheBmp()->Width(), 0);
  const auto paints = [&](const std::function<void()>& Paint) {
    TBitmap* cache = d->CacheBmp();
    // A mark in the middle of the title that only a rendering takes away.
    const int x = cache->Width() / 2, y = f.TitleBottom() / 2;
    cache->Image32View().At(x, y).U = 0xFF123456u;
    Paint();
    for (MSG msg; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&msg);
    cache = d->CacheBmp();
    return cache == nullptr || cache->Image32View().At(x, y).U != 0xFF123456u;
  };
  const auto ncPaint = [&] {
    d->BGChanged = true;
    SendMessageW(f.form->Handle(), WM_NCPAINT, 1, 0);
  };
  const auto caption = [&] {
    d->BGChanged = false;
    f.provider->UpdateSkinCaption();
  };
  f.form->ControlState += csDestroyingHandle;
  EXPECT_FALSE(paints(ncPaint)) << "frame paint";
  EXPECT_FALSE(paints(caption)) << "caption update";
  f.form->ControlState -= csDestroyingHandle;
  EXPECT_TRUE(paints(ncPaint)) << "frame paint";
  EXPECT_TRUE(paints(caption)) << "caption update";
}

}  // namespace
}  // namespace skin

namespace skin {
namespace {

TEST(FramePaint, MinimisedFormRendersOnlyItsTitle) {
  Frame f(bsSizeable, {biSystemMenu, biMinimize, biMaximize}, L"Minimised");
  ShowWindow(f.form->Handle(), SW_SHOWMINNOACTIVE);
  ASSERT_TRUE(IsIconic(f.form->Handle()));
  TBitmap* cache = f.Render(false);
  RECT window{};
  GetWindowRect(f.form->Handle(), &window);
  EXPECT_EQ(cache->Width(), window.right - window.left);
  EXPECT_EQ(cache->Height(), GetSystemMetrics(SM_CXFRAME) + f.provider->CaptionHeight(true) + 2);
  ShowWindow(f.form->Handle(), SW_HIDE);
}

}  // namespace
}  // namespace skin

namespace skin {
namespace {

// The caption's glow is that of the section whose colours the text takes: "CAPTION" when the skin
// has it, else the title's.
TEST(FramePaint, CaptionGlowOfTheSectionTheTextTakes) {
  for (const char* name : {"CAPTION", "FORMTITLE"}) {
    SCOPED_TRACE(name);
    const bool captionSection = std::string(name) == "CAPTION";
    Frame plain(bsSingle, {biSystemMenu, biMinimize}, L"Tarvisel");
    if (!captionSection) plain.provider->FCaptionSkinIndex = -1;
    TBitmap* without = plain.Render(true);
    Frame glowing(bsSingle, {biSystemMenu, biMinimize}, L"Tarvisel");
    if (!captionSection) glowing.provider->FCaptionSkinIndex = -1;
    const int section = glowing.manager->GetSkinIndex(name);
    ASSERT_GE(section, 0);
    glowing.manager->Records().gd[section].HotGlowSize = 4;
    glowing.manager->Records().gd[section].HotGlowColor = clRed;
    TBitmap* with = glowing.Render(true);
    ASSERT_NE(glowing.provider->FGlow1, nullptr);  // the mask is kept for the next rendering
    const TRect text = glowing.provider->CaptionTextRect(glowing.TitleBottom());
    // The glow reddens pixels around the text that are the band's colour without it.
    int redder = 0;
    for (int y = 0; y < glowing.TitleBottom(); ++y)
      for (int x = text.Left - 4; x < text.Right; ++x) {
        const std::uint32_t a = Px(with, x, y), b = Px(without, x, y);
        redder += ((a >> 16) & 0xFF) > ((b >> 16) & 0xFF) && (a & 0xFF) < (b & 0xFF) ? 1 : 0;
      }
    EXPECT_GT(redder, 10);
    // The inactive form has no glow in our skin's sections.
    glowing.Render(false);
    EXPECT_EQ(glowing.provider->FGlow2, nullptr);
  }
}

// The added title follows the caption 4 pixels on, and with a "CAPTION" section 4 more past the
// section's backing, which reaches 4 pixels beyond the text; that text itself starts 2 pixels
// further right. So the added title's ink moves 2 + 4 = 6 columns right with the section.
TEST(FramePaint, TheAddedTitleStartsPastTheCaptionsBacking) {
  std::vector<int> starts;
  for (const bool captionSection : {false, true}) {
    SCOPED_TRACE(captionSection ? "with a CAPTION section" : "without");
    const auto render = [&](const std::wstring& added) {
      Frame f(bsSingle, {biSystemMenu, biMinimize}, L"Tarvisel");
      if (!captionSection) f.provider->FCaptionSkinIndex = -1;
      f.provider->AddedTitle()->SetText(added);
      TBitmap* cache = f.Render(true);
      auto copy = NewBitmap32(cache->Width(), cache->Height());
      BitBlt(copy->Canvas()->Handle(), 0, 0, cache->Width(), cache->Height(), cache->Canvas()->Handle(), 0, 0, SRCCOPY);
      return std::pair{std::move(copy), f.TitleBottom()};
    };
    const auto [with, bottom] = render(L"WWW");
    const auto [without, unused] = render(L"");
    const auto [first, last] = DifferingColumns(with.get(), without.get(), TRect{0, 0, with->Width(), bottom});
    ASSERT_GE(first, 0) << "no added title drawn";
    starts.push_back(first);
  }
  EXPECT_EQ(starts[1] - starts[0], 6);
}

// The form's own title icon: fuchsia lets the title through, every other pixel is the glyph's;
// a 32-bit glyph is laid on by its alpha.
TEST(TitleIcon, TheGlyphIsDrawnWithFuchsiaTransparentAndItsAlphaKept) {
  Frame f(bsSizeable, {biSystemMenu, biMinimize, biMaximize}, L"Icon");
  const TRect r = f.provider->IconRect();
  ASSERT_GE(r.Right - r.Left, 8);
  // The bare title: a glyph that is fuchsia all over.
  TBitmap clear;
  clear.SetPixelFormat(pf24bit);
  clear.SetSize(8, 8);
  clear.Canvas()->Brush()->SetColor(clFuchsia);
  clear.Canvas()->FillRect(TRect{0, 0, 8, 8});
  f.provider->TitleIcon()->SetGlyph(&clear);
  auto without = NewBitmap32(1, 1);
  without->Assign(f.Render(true));
  f.provider->TitleIcon()->Glyph()->SetSize(0, 0);
  EXPECT_GT(Differences(f.Render(true), without.get(), r), 0) << "without a glyph the window's icon is drawn";
  for (const bool alpha : {false, true}) {
    SCOPED_TRACE(alpha ? "32-bit" : "24-bit");
    TBitmap glyph;
    glyph.SetPixelFormat(alpha ? pf32bit : pf24bit);
    glyph.SetSize(8, 8);
    glyph.Canvas()->Brush()->SetColor(RGB(0, 0, 200));
    glyph.Canvas()->FillRect(TRect{0, 0, 8, 8});
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect(TRect{4, 0, 8, 8});  // the right half lets the title through
    if (alpha) {
      const TImage32View v = glyph.Image32View();
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) v.At(x, y).U = (v.At(x, y).U & 0x00FFFFFFu) | (y < 4 ? 0xFF000000u : 0x80000000u);
    }
    f.provider->TitleIcon()->SetGlyph(&glyph);
    TBitmap* cache = f.Render(true);
    // Blue in a pixel: 0x0000C8 laid over the title by alpha a.
    const auto blended = [&](int x, int y, std::uint32_t a) {
      const std::uint32_t under = Px(without.get(), x, y);
      std::uint32_t out = 0;
      for (int shift : {0, 8, 16}) {
        const std::uint32_t sc = (0x0000C8u >> shift) & 0xFF, dc = (under >> shift) & 0xFF;
        out |= ((sc * a + dc * (255 - a)) / 255) << shift;
      }
      return out;
    };
    EXPECT_EQ(Px(cache, r.Left + 1, r.Top + 1), 0x0000C8u);
    EXPECT_EQ(Px(cache, r.Left + 1, r.Top + 6), alpha ? blended(r.Left + 1, r.Top + 6, 0x80) : 0x0000C8u);
    EXPECT_EQ(Px(cache, r.Left + 6, r.Top + 1), Px(without.get(), r.Left + 6, r.Top + 1));
    EXPECT_EQ(Px(cache, r.Left + 6, r.Top + 6), Px(without.get(), r.Left + 6, r.Top + 6));
  }
}

// The icon the shell shows for this test's executable, at the small or the large size.
classlib::OwnedIcon ShellIconOfThisProgram(bool large) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  SHFILEINFOW info{};
  SHGetFileInfoW(path, 0, &info, sizeof info, SHGFI_ICON | (large ? SHGFI_LARGEICON : SHGFI_SMALLICON));
  return classlib::OwnedIcon(info.hIcon);
}

// Stands between the form and its provider: the form answers WM_GETICON with none, as a form that
// lends no icon would.
struct IconlessForm {
  TForm* form;
  TWndMethod previous;
  explicit IconlessForm(TForm* f) : form(f), previous(f->WindowProc) {
    form->WindowProc = TWndMethod(this, &IconlessForm::Proc);
  }
  ~IconlessForm() { form->WindowProc = previous; }
  void Proc(TMessage& m) {
    if (m.Msg == WM_GETICON)
      m.Result = 0;
    else
      previous(m);
  }
};

// Without a glyph the title shows, in this order, the form's icon (its own, else the program's,
// which it answers with), the application window's small icon, then the executable's own icon
// from the shell (the large one when the title icon is taller than 16).
TEST(TitleIcon, TheFormsIconThenTheApplicationsThenTheExecutablesOwn) {
  const testsupport::SolidIcon red(RGB(200, 0, 0)), blue(RGB(0, 0, 200));
  const classlib::OwnedIcon shellSmall = ShellIconOfThisProgram(false), shellLarge = ShellIconOfThisProgram(true);
  ASSERT_TRUE(red.get() && blue.get() && shellSmall && shellLarge);
  ASSERT_EQ(Application->Icon(), nullptr) << "this test program carries no icon of its own";
  const classlib::TScopeExit noIcon([] { Application->SetIcon(nullptr); });
  struct Case {
    const char* name;
    HICON formIcon;  // the form's own, set with WM_SETICON
    bool formAnswers;
    HICON applicationIcon;
    bool applicationWindowAnswers;
    int titleIconSize;  // 0: the title's own
    HICON expected;     // nullptr: the title stays bare
  };
  const Case cases[] = {
      {"the form's own icon", red.get(), true, blue.get(), true, 0, red.get()},
      {"the program's icon, which the form answers with", nullptr, true, blue.get(), true, 0, blue.get()},
      {"the application window's small icon", nullptr, false, blue.get(), true, 0, blue.get()},
      {"an application window without one: nothing", nullptr, false, blue.get(), false, 0, nullptr},
      {"the executable's small icon", nullptr, false, nullptr, true, 0, shellSmall.get()},
      {"the executable's large icon in a tall title icon", nullptr, false, nullptr, true, 24, shellLarge.get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame f(bsSingle, {biSystemMenu, biMinimize}, L"");
    f.provider->TitleIcon()->SetWidth(c.titleIconSize);
    f.provider->TitleIcon()->SetHeight(c.titleIconSize);
    Application->SetIcon(c.applicationIcon);
    if (!c.applicationWindowAnswers) {
      SendMessageW(Application->Handle(), WM_SETICON, ICON_BIG, 0);
      SendMessageW(Application->Handle(), WM_SETICON, ICON_SMALL, 0);
    }
    SendMessageW(f.form->Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(c.formIcon));
    std::optional<IconlessForm> iconless;
    if (!c.formAnswers) iconless.emplace(f.form.get());
    const TRect r = f.provider->IconRect();
    ASSERT_GT(r.Right - r.Left, 0);
    // The bare title, and on it the expected icon drawn at the icon's place and size.
    f.provider->SetShowAppIcon(false);
    auto expected = NewBitmap32(1, 1);
    expected->Assign(f.Render(true));
    f.provider->SetShowAppIcon(true);
    if (c.expected != nullptr)
      DrawIconEx(expected->Canvas()->Handle(), r.Left, r.Top, c.expected, r.Right - r.Left, r.Bottom - r.Top, 0,
                 nullptr, DI_NORMAL);
    EXPECT_EQ(Differences(f.Render(true), expected.get(), r), 0);
  }
}

TEST(TitleButton, AssignToCopiesAllButVisibleAndANewGlyphDropsTheGlow) {
  Frame f(bsSizeable, {biSystemMenu}, L"Buttons");
  auto* a = static_cast<TsTitleButton*>(f.provider->TitleButtons()->Add());
  auto* b = static_cast<TsTitleButton*>(f.provider->TitleButtons()->Add());
  a->SetName(L"Pin");
  a->SetHint(L"Keep on top");
  a->SetEnabled(false);
  a->SetUseSkinData(false);
  a->SetVisible(false);
  a->Glyph()->SetSize(5, 3);
  int downs = 0;
  a->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
  a->AssignTo(b);
  EXPECT_EQ(b->Name(), L"Pin");
  EXPECT_EQ(b->Hint(), L"Keep on top");
  EXPECT_FALSE(b->Enabled());
  EXPECT_FALSE(b->UseSkinData());
  EXPECT_TRUE(b->Visible());
  EXPECT_EQ(b->Glyph()->Width(), 5);
  b->MouseDown(mbLeft, {}, 0, 0);
  EXPECT_EQ(downs, 1);

  // The button's glow timer (put here as a glow would) goes with a new glyph.
  b->BtnData.Timer = new TacSBAnimation(nullptr);
  TBitmap other;
  other.SetSize(7, 7);
  b->SetGlyph(&other);
  EXPECT_EQ(b->BtnData.Timer, nullptr);
}

// Buttons given to the provider, as a collection or one by one, are copied as a button copies
// itself: everything but Visible.
TEST(TitleButton, GivenButtonsAreCopiedAllButVisible) {
  Frame f(bsSizeable, {biSystemMenu}, L"Buttons");
  TsTitleButtons given(nullptr);
  auto* pin = static_cast<TsTitleButton*>(given.Add());
  pin->SetName(L"Pin");
  pin->SetHint(L"Keep on top");
  pin->SetEnabled(false);
  pin->SetVisible(false);
  f.provider->TitleButtons()->Add();
  f.provider->TitleButtons()->Add();
  f.provider->SetTitleButtons(&given);
  ASSERT_EQ(f.provider->TitleButtons()->Count(), 1);
  TsTitleButton* got = f.provider->TitleButtons()->Items(0);
  EXPECT_EQ(got->Name(), L"Pin");
  EXPECT_EQ(got->Hint(), L"Keep on top");
  EXPECT_FALSE(got->Enabled());
  EXPECT_TRUE(got->Visible());
  got->SetVisible(false);
  auto* help = static_cast<TsTitleButton*>(given.Add());
  help->SetName(L"Help");
  f.provider->TitleButtons()->SetItems(0, help);
  EXPECT_EQ(got->Name(), L"Help");
  EXPECT_TRUE(got->Enabled());
  EXPECT_FALSE(got->Visible());
}

// A hint goes beside the pointer unless that would leave the work area: then it moves left and
// up, never past the work area's own left and top.
TEST(TitleHint, StaysInsideTheWorkArea) {
  const TRect work{0, 0, 1000, 700};
  const struct {
    TPoint at;
    TSize size;
    TRect expected;
  } rows[] = {
      {{100, 100}, {80, 20}, {100, 100, 180, 120}},
      {{990, 100}, {80, 20}, {920, 100, 1000, 120}},
      {{100, 695}, {80, 20}, {100, 680, 180, 700}},
      {{990, 695}, {80, 20}, {920, 680, 1000, 700}},
      {{10, 10}, {1200, 20}, {0, 10, 1200, 30}},
  };
  for (const auto& r : rows) {
    const TRect got = PlaceHint(r.at, r.size, work);
    EXPECT_EQ(got.Left, r.expected.Left) << r.at.X << "," << r.at.Y;
    EXPECT_EQ(got.Top, r.expected.Top) << r.at.X << "," << r.at.Y;
    EXPECT_EQ(got.Right, r.expected.Right) << r.at.X << "," << r.at.Y;
    EXPECT_EQ(got.Bottom, r.expected.Bottom) << r.at.X << "," << r.at.Y;
  }
}

// A skinned control as the form sees one: it answers that it is skinned and counts the
// announcements of the form's picture.
class AnnouncedControl : public TCustomControl {
 public:
  explicit AnnouncedControl(TComponent* AOwner) : TCustomControl(AOwner) { SetTag(-98); }
  int announced = 0;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == SM_ALPHACMD && HIWORD(m.WParam) == ACMD_ISSKINNED) {
      m.Result = 1;
      return;
    }
    if (m.Msg == SM_ALPHACMD && HIWORD(m.WParam) == ACMD_SKINSTATE && m.LParam == 1) ++announced;
    TCustomControl::WndProc(m);
  }
};

// The form's first picture is announced to its controls (they may take their look from it); later
// renderings do not repeat it.
TEST(FramePaint, TheFirstCacheIsAnnouncedToTheControls) {
  Frame f(bsSizeable, {biSystemMenu}, L"Announced");
  auto* control = new AnnouncedControl(f.form.get());
  control->SetParent(f.form.get());
  EXPECT_EQ(control->announced, 1) << "its arrival in the form's control list";
  control->HandleNeeded();
  EXPECT_EQ(control->announced, 2) << "its window's creation, through the form's parent notification";
  f.provider->SkinData()->CacheBmp()->SetSize(0, 0);
  control->announced = 0;
  f.Render(true);
  EXPECT_EQ(control->announced, 1);
  f.Render(false);
  EXPECT_EQ(control->announced, 1);
}

}  // namespace
}  // namespace skin
