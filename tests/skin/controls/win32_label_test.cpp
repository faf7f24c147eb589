// Skinned labels painted into 32-bit bitmaps with our skin: the disabled colour, the shadow and its
// room, the skin's removal, and the font flags after a raising paint.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "skin/controls/sLabel.h"
#include "skin/controls/sPanel.h"
#include "skin/core/acSkinRecords.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sVclUtils.h"
#include "tests/skin/controls/CaptionReadingOrder.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/skin/controls/GdiCount.h"

namespace skin::test {
namespace {

template <class T>
struct Painted : T {
  using T::T;
  // Paints the label into a new bitmap of its size, first filled with Background.
  std::unique_ptr<classlib::TBitmap> Render(TColor Background) {
    auto bmp = NewBitmap32(this->Width(), this->Height());
    HDC dc = bmp->Canvas()->Handle();
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(classlib::ColorToRGB(Background)));
    RECT all{0, 0, this->Width(), this->Height()};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    this->Canvas()->Lock();
    this->Canvas()->SetHandle(dc);
    this->Paint();
    this->Canvas()->SetHandle(nullptr);
    this->Canvas()->Unlock();
    GdiFlush();
    return bmp;
  }
};

int CountColour(classlib::TBitmap* b, TColor rgb) {
  int n = 0;
  for (int y = 0; y < b->Height(); ++y)
    for (int x = 0; x < b->Width(); ++x) {
      const std::uint32_t p = Rgb(b, x, y);  // 0xRRGGBB in memory order B, G, R
      const std::uint32_t asColor = ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
      n += asColor == static_cast<std::uint32_t>(rgb);
    }
  return n;
}

struct Labels : ControlsFixture {
  template <class T>
  Painted<T>* Label(const std::wstring& caption, int left = 10, int top = 10) {
    auto* l = classlib::Create<Painted<T>>(form.get());
    l->SetParent(form.get());
    l->SetBounds(left, top, 10, 10);
    l->Font()->SetName(L"Tahoma");
    l->Font()->SetSize(12);
    l->SetCaption(caption);
    return l;
  }
};

int Channel(TColor c, int shift) { return int((static_cast<std::uint32_t>(c) >> shift) & 0xFF); }

// A window description names the labels by class and sets their own properties by name.
TEST_F(Labels, LabelsAreRegisteredByNameWithTheirOwnProperties) {
  RegisterLabelClasses();
  for (const wchar_t* name : {L"TsLabel", L"TsLabelFX"}) {
    classlib::TComponent* c = classlib::CreateComponent(name, form.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ClassName(), name);
    EXPECT_NE(dynamic_cast<TsCustomLabel*>(c), nullptr) << name;
    classlib::SetPropText(c, L"SkinSection", L"PANEL");
    EXPECT_EQ(static_cast<TsCustomLabel*>(c)->SkinSection(), L"PANEL");
    classlib::SetPropText(c, L"Caption", L"Введите пароль:");
    EXPECT_EQ(static_cast<TsCustomLabel*>(c)->Caption(), L"Введите пароль:");
  }
  classlib::TComponent* l = classlib::CreateComponent(L"TsLabel", form.get());
  EXPECT_EQ(classlib::GetOrdProp(l, L"UseSkinColor"), 1);
  classlib::SetPropText(l, L"UseSkinColor", L"False");
  EXPECT_FALSE(static_cast<TsLabel*>(l)->UseSkinColor());
}

// A label that does not size itself cuts a long caption where its EllipsisPosition says: it paints
// what the system's own cut of the caption is (an independent reader: DrawText told to write back
// the text it shows), which a plain label of that shortened caption paints alike.
TEST_F(Labels, EllipsisPositionCutsACaptionTooLongForTheLabel) {
  RegisterLabelClasses();
  const std::wstring caption = L"C:\\Tarvisel\\settings\\unit.ini";
  struct Case {
    const wchar_t* position;
    UINT flag;
  };
  for (const Case c : {Case{L"epEndEllipsis", DT_END_ELLIPSIS}, Case{L"epPathEllipsis", DT_PATH_ELLIPSIS}}) {
    SCOPED_TRACE(std::string(c.position, c.position + wcslen(c.position)));
    auto* cut = Label<TsLabel>(caption);
    cut->SetAutoSize(false);
    cut->SetBounds(10, 10, 90, 24);
    classlib::SetPropText(cut, L"EllipsisPosition", c.position);
    // What the system shows of the caption in 90 pixels with that flag.
    std::vector<wchar_t> shown(caption.begin(), caption.end());
    shown.resize(caption.size() + 8, L'\0');
    auto scratch = NewBitmap32(90, 24);
    HDC dc = scratch->Canvas()->Handle();
    const HGDIOBJ old = SelectObject(dc, cut->Font()->Handle());
    RECT r{0, 0, 90, 24};
    DrawTextW(dc, shown.data(), -1, &r, DT_SINGLELINE | c.flag | DT_MODIFYSTRING);
    SelectObject(dc, old);
    const std::wstring expected(shown.data());
    ASSERT_NE(expected, caption) << "the caption must be too long for the label";
    ASSERT_NE(expected.find(L"..."), std::wstring::npos);
    auto* plain = Label<TsLabel>(expected);
    plain->SetAutoSize(false);
    plain->SetBounds(10, 10, 90, 24);
    auto want = plain->Render(0xFFFFFF);
    EXPECT_EQ(DifferentPixels(cut->Render(0xFFFFFF).get(), want.get()), 0);
    classlib::SetPropText(cut, L"EllipsisPosition", L"epNone");
    EXPECT_NE(DifferentPixels(cut->Render(0xFFFFFF).get(), want.get()), 0) << "without it the caption is not cut";
  }
}

TEST_F(Labels, DisabledLabelMixesFortyPercentFontIntoTheParentColourWithoutEmboss) {
  auto* label = Label<TsLabel>(L"Disabled");
  const TColor parent = classlib::ColorToRGB(GetControlColor(form.get()));
  label->Render(parent);
  const TColor font = classlib::ColorToRGB(label->Font()->Color());
  ASSERT_NE(font, parent);
  TColor mixed = 0;
  for (int s = 0; s < 24; s += 8) mixed |= TColor(std::lround(0.4 * Channel(font, s) + 0.6 * Channel(parent, s))) << s;
  label->SetEnabled(false);
  auto bmp = label->Render(parent);
  EXPECT_GT(CountColour(bmp.get(), mixed), 10);
  EXPECT_EQ(CountColour(bmp.get(), font), 0);
  EXPECT_EQ(CountColour(bmp.get(), classlib::ColorToRGB(classlib::clBtnHighlight)), 0);
}

// Every way a label draws its text reads it in the label's order: "A!" shows its narrow mark first
// right to left, and a left-justified text stands at the right edge of a mirrored label.
TEST_F(Labels, TextsReadInTheLabelsOrder) {
  const struct {
    const char* what;
    bool fx, enabled;
  } cases[] = {
      {"label", false, true},                   // the class library's drawing
      {"disabled label", false, false},         // the faded colour of the skin
      {"effects label", true, true},            // its own drawing, the shadow without blur
      {"disabled effects label", true, false},  // embossed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TsCustomLabel* label = c.fx ? static_cast<TsCustomLabel*>(Label<TsLabelFX>(L"")) : Label<TsLabel>(L"");
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 160, 40);
    label->SetEnabled(c.enabled);
    if (c.fx) {
      auto* fx = static_cast<TsLabelFX*>(label);
      fx->Shadow()->SetMode(smCustom);
      fx->Shadow()->SetBlurCount(0);
      fx->Kind()->SetKindType(ktCustom);
      fx->Kind()->SetColor(0x0000FF);
    }
    auto render = [&](const std::wstring& text, classlib::TBiDiMode mode) {
      label->SetBiDiMode(mode);
      label->SetCaption(text);
      return c.fx ? static_cast<Painted<TsLabelFX>*>(label)->Render(classlib::clWhite)
                  : static_cast<Painted<TsLabel>*>(label)->Render(classlib::clWhite);
    };
    ExpectCaptionReadsInItsOrder(render, TRect{0, 0, 160, 40});
    // Mirrored, a left-justified text stands at the right.
    const auto runs = InkRuns(render(L"A!", classlib::bdRightToLeft).get(), render(L"", classlib::bdRightToLeft).get(),
                              TRect{0, 0, 160, 40});
    ASSERT_FALSE(runs.empty());
    EXPECT_GT(runs.front().first, 80);
  }
}

// A label takes the font colour of its parent's section when that section gives its own font, and
// the skin's global font colour otherwise (a plain form gives no section at all).
TEST_F(Labels, SkinnedLabelTakesTheFontColourOfItsParentsSection) {
  const TColor globalColour = 0x2040A0, panelColour = 0x30A050;
  TsGeneralData& global = manager->Records().gd[std::size_t(Section("GLOBALINFO"))];
  global.FontColor.Color = global.Props[0].FontColor.Color = globalColour;
  TsGeneralData& panelSection = manager->Records().gd[std::size_t(Section("PANEL"))];
  ASSERT_EQ(panelSection.Props[0].Transparency, 0) << "an opaque section lends its own font";
  panelSection.FontColor.Color = panelSection.Props[0].FontColor.Color = panelColour;
  auto* panel = classlib::Create<TsPanel>(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(10, 10, 200, 100);
  panel->Handle();
  ASSERT_EQ(panel->SkinData()->SkinIndex, Section("PANEL"));
  struct Case {
    const char* parent;
    bool ownFont;
    TColor want;
  };
  const Case cases[] = {{"form", false, globalColour}, {"panel", true, panelColour}, {"panel", false, globalColour}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.parent << (c.ownFont ? " with its own font" : ""));
    panelSection.GiveOwnFont = c.ownFont;
    auto* label = Label<TsLabel>(L"Colour");
    if (std::string(c.parent) == "panel") label->SetParent(panel);
    label->Font()->SetColor(0x123456);
    label->Render(0);
    EXPECT_EQ(label->Font()->Color(), c.want);
    delete label;
  }
}

TEST_F(Labels, RemovingTheSkinGivesLabelsTheWindowTextColour) {
  auto* label = Label<TsLabel>(L"Colour");
  label->Render(0);
  manager->SetActive(false);
  Pump();
  EXPECT_EQ(label->Font()->Color(), classlib::clWindowText);
}

TEST_F(Labels, ShadowlessLabelFXDrawsPlainText) {
  struct Case {
    int blur;
    TColor colour;
  };
  for (const Case c : {Case{0, classlib::clBlack}, Case{4, classlib::clNone}}) {
    auto* fx = Label<TsLabelFX>(L"Plain text");
    fx->Shadow()->SetMode(smCustom);
    fx->Shadow()->SetBlurCount(c.blur);
    fx->Shadow()->SetColor(c.colour);
    fx->Kind()->SetKindType(ktCustom);
    fx->Kind()->SetColor(0x0000FF);
    fx->SetCaption(L"Plain");
    auto* plain = Label<TsLabel>(L"Plain");
    plain->SetUseSkinColor(false);
    plain->Font()->SetColor(0x0000FF);
    ASSERT_EQ(fx->Width(), plain->Width());
    ASSERT_EQ(fx->Height(), plain->Height());
    auto a = fx->Render(0xFFFFFF), b = plain->Render(0xFFFFFF);
    EXPECT_EQ(DifferentPixels(a.get(), b.get()), 0) << "blur " << c.blur;
    EXPECT_GT(CountColour(a.get(), 0x0000FF), 10);
  }
}

TEST_F(Labels, ShadowGrowsTheLabelAndDarkensBesideTheGlyphs) {
  auto* plain = Label<TsLabelFX>(L"");
  plain->Shadow()->SetMode(smCustom);
  plain->Shadow()->SetBlurCount(0);
  plain->SetCaption(L"Shadow");
  auto* fx = Label<TsLabelFX>(L"");
  fx->Shadow()->SetMode(smCustom);
  fx->Shadow()->SetColor(classlib::clBlack);
  fx->Shadow()->SetBlurCount(4);
  fx->Shadow()->SetDistance(1);
  fx->Kind()->SetKindType(ktCustom);
  fx->Kind()->SetColor(0xFFFFFF);
  fx->SetCaption(L"Shadow");
  // Reach -3 up and left, 5 down and right: 8 more pixels each way.
  EXPECT_EQ(fx->Width(), plain->Width() + 8);
  EXPECT_EQ(fx->Height(), plain->Height() + 8);
  auto bmp = fx->Render(0xFFFFFF);
  // Text in white over a white background shows only through its shadow: greys around the glyphs.
  int grey = 0;
  for (int y = 0; y < bmp->Height(); ++y)
    for (int x = 0; x < bmp->Width(); ++x) grey += Rgb(bmp.get(), x, y) != 0xFFFFFF;
  EXPECT_GT(grey, 20);
  // The corner the shadow cannot reach stays background.
  EXPECT_EQ(Rgb(bmp.get(), 0, 0), 0xFFFFFFu);
}

// Pixels of a shadow of colour Shadow laid over white: the channels the shadow holds at 255 stay
// 255, the others are equal and below 255. Text in another colour is not counted.
int Tinted(classlib::TBitmap* b, TColor Shadow) {
  const std::uint32_t s = static_cast<std::uint32_t>(Shadow);
  int n = 0;
  for (int y = 0; y < b->Height(); ++y)
    for (int x = 0; x < b->Width(); ++x) {
      const std::uint32_t p = Rgb(b, x, y);
      const int c[3] = {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};  // red, green, blue
      int rest = -1;
      bool tinted = true;
      for (int i = 0; i < 3; ++i) {
        if (((s >> (8 * i)) & 0xFF) == 0xFF) {
          tinted = tinted && c[i] == 255;
        } else {
          tinted = tinted && c[i] < 255 && (rest < 0 || c[i] == rest);
          rest = c[i];
        }
      }
      n += tinted;
    }
  return n;
}

// The password prompt's own settings (smSkin1, ktSkin): the skin's SHADOW1 colour, blur and offset
// unless the skin gives none (blur -1, as ours does), then the label's own; the text in GLOBALINFO's
// FontColor.Left unless that is -1 too, then in Kind.Color; a named section writes the text in its
// own font colour, with a shadow or without one (none, or one of blur 0).
TEST_F(Labels, SkinShadowAndTextColourFollowTheSkin) {
  const TColor ownShadow = 0x00FF00, skinShadow = 0x0000FF;                             // green, red
  const TColor kindColour = 0xFF0000, leftColour = 0x800080, sectionColour = 0x008080;  // blue, purple, olive
  TsSkinData& skinData = manager->Records().SkinData;
  ASSERT_EQ(skinData.Shadow1Blur, -1) << "our skin gives no shadow of its own";
  TsGeneralData& global = manager->Records().gd[std::size_t(Section("GLOBALINFO"))];
  ASSERT_EQ(global.Props[0].FontColor.Left, -1) << "nor a text colour for shadowed labels";
  TsGeneralData& panel = manager->Records().gd[std::size_t(Section("PANEL"))];
  panel.FontColor = panel.Props[0].FontColor = TsFontColor{sectionColour, -1, -1, -1, -1};
  struct Case {
    const char* what;
    int skinBlur;
    TColor left;
    const wchar_t* section;
    TColor shadow;
    int growth;
    TColor text;
    TsShadowMode mode = smSkin1;
    int ownBlur = 4;
  };
  const Case cases[] = {
      // The label's blur 4 at distance 1 reaches 3 up and left and 5 down and right.
      {"the label's own shadow", -1, -1, L"", ownShadow, 8, kindColour},
      // Blur 2 at offset 3 reaches 0 up and left and 5 down and right.
      {"the skin's shadow", 2, -1, L"", skinShadow, 5, kindColour},
      {"GLOBALINFO's text colour", -1, leftColour, L"", ownShadow, 8, leftColour},
      {"a named section's colours", -1, leftColour, L"PANEL", ownShadow, 8, sectionColour},
      {"a named section without a shadow", -1, leftColour, L"PANEL", ownShadow, 0, sectionColour, smNone},
      {"a named section with a shadow of blur 0", -1, leftColour, L"PANEL", ownShadow, 0, sectionColour, smCustom, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    skinData.Shadow1Blur = std::int16_t(c.skinBlur);
    skinData.Shadow1Color = skinShadow;
    skinData.Shadow1Offset = 3;
    global.FontColor.Left = global.Props[0].FontColor.Left = c.left;
    auto* plain = Label<TsLabelFX>(L"");
    plain->Shadow()->SetMode(smNone);
    plain->SetCaption(L"Введите пароль:");
    auto* fx = Label<TsLabelFX>(L"");
    ASSERT_EQ(fx->Shadow()->Mode(), smSkin1);
    ASSERT_EQ(fx->Kind()->KindType(), ktSkin);
    fx->Shadow()->SetColor(ownShadow);
    fx->Shadow()->SetBlurCount(c.ownBlur);
    fx->Shadow()->SetMode(c.mode);
    fx->Kind()->SetColor(kindColour);
    fx->SetSkinSection(c.section);
    fx->SetCaption(L"Введите пароль:");
    EXPECT_EQ(fx->Width(), plain->Width() + c.growth);
    EXPECT_EQ(fx->Height(), plain->Height() + c.growth);
    auto bmp = fx->Render(0xFFFFFF);
    EXPECT_GT(CountColour(bmp.get(), c.text), 10);
    for (TColor other : {kindColour, leftColour, sectionColour})
      if (other != c.text) EXPECT_EQ(CountColour(bmp.get(), other), 0) << std::hex << other;
    if (*c.section == 0) {
      // Over the section's own background the shadow is not laid over white.
      EXPECT_GT(Tinted(bmp.get(), c.shadow), 10);
      EXPECT_EQ(Tinted(bmp.get(), c.shadow == ownShadow ? skinShadow : ownShadow), 0);
    }
    delete plain;
    delete fx;
  }
}

// A skin that gives its own shadow blurs it by its own count, whatever the label's BlurCount: the
// label looks as one whose own shadow has the skin's values, in the room made for it and in its
// spread.
TEST_F(Labels, TheSkinsShadowIsBlurredByTheSkinsCount) {
  TsSkinData& skinData = manager->Records().SkinData;
  skinData.Shadow1Blur = 3;
  skinData.Shadow1Color = classlib::clBlack;
  skinData.Shadow1Offset = 1;
  auto whiteOnWhite = [&](TsShadowMode mode, int blur) {
    auto* fx = Label<TsLabelFX>(L"");
    fx->Shadow()->SetMode(mode);
    fx->Shadow()->SetColor(classlib::clBlack);
    fx->Shadow()->SetDistance(1);
    fx->Shadow()->SetBlurCount(blur);
    fx->Kind()->SetKindType(ktCustom);
    fx->Kind()->SetColor(0xFFFFFF);
    fx->SetCaption(L"Shadow");
    return fx;
  };
  auto* own = whiteOnWhite(smCustom, 3);
  const auto want = own->Render(0xFFFFFF);
  ASSERT_GT(Tinted(want.get(), classlib::clBlack), 100) << "white text on white shows only its shadow";
  for (const int labelsBlur : {0, 1, 6}) {
    SCOPED_TRACE(labelsBlur);
    auto* fx = whiteOnWhite(smSkin1, labelsBlur);
    ASSERT_EQ(fx->Width(), own->Width());
    ASSERT_EQ(fx->Height(), own->Height());
    const auto got = fx->Render(0xFFFFFF);
    EXPECT_EQ(DifferentPixels(got.get(), want.get()), 0)
        << "shadow pixels " << Tinted(got.get(), classlib::clBlack) << " instead of "
        << Tinted(want.get(), classlib::clBlack);
    delete fx;
  }
}

// A label of fixed size with its text at the top: rows from 30 down show only what is behind it.
TEST_F(Labels, SkinSectionPaintsItsBackgroundExceptTheFirstSection) {
  const TColor green = 0x00C000;  // what the parent's paint left behind the label
  auto belowText = [](classlib::TBitmap* b, classlib::TBitmap* want) {
    int differ = 0;
    for (int y = 30; y < b->Height(); ++y)
      for (int x = 0; x < b->Width(); ++x) differ += Rgb(b, x, y) != Rgb(want, x, y);
    return differ;
  };
  auto* label = Label<TsLabel>(L"Ab");
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 120, 40);

  label->SetSkinSection(L"PANEL");
  auto painted = label->Render(green);
  auto panel = Direct("PANEL", 0, 120, 40, {10, 10});
  ASSERT_NE(Rgb(panel.get(), 60, 35), 0x00C000u) << "the section must differ from what lies behind";
  EXPECT_EQ(belowText(painted.get(), panel.get()), 0);
  EXPECT_EQ(label->Font()->Color(), manager->Records().gd[std::size_t(Section("PANEL"))].Props[0].FontColor.Color);

  const TsGeneralData& first = manager->Records().gd[0];
  label->SetSkinSection(std::wstring(first.ClassName.begin(), first.ClassName.end()));
  ASSERT_EQ(manager->GetSkinIndex(first.ClassName), 0);
  painted = label->Render(green);
  auto behind = NewBitmap32(120, 40);
  RECT all{0, 0, 120, 40};
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(green));
  FillRect(behind->Canvas()->Handle(), &all, brush);
  DeleteObject(brush);
  GdiFlush();
  EXPECT_EQ(belowText(painted.get(), behind.get()), 0);
  EXPECT_EQ(label->Font()->Color(), first.Props[0].FontColor.Color);
}

// The smallest rectangle holding every pixel that differs from Background: {L, T, R, B} inclusive.
RECT Ink(classlib::TBitmap* b, std::uint32_t Background) {
  RECT r{b->Width(), b->Height(), -1, -1};
  for (int y = 0; y < b->Height(); ++y)
    for (int x = 0; x < b->Width(); ++x)
      if (Rgb(b, x, y) != Background) {
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x);
        r.bottom = std::max<LONG>(r.bottom, y);
      }
  return r;
}

// Disabled, the shadowed label is embossed: its ink lies on the glyphs and one pixel down and
// right of them, where the shadow would reach 3 pixels up and left and 5 down and right.
TEST_F(Labels, DisabledLabelFXIsEmbossedWithoutShadow) {
  const TColor green = 0x00C000;
  auto* fx = Label<TsLabelFX>(L"Shadow");
  fx->SetAutoSize(false);
  fx->SetBounds(10, 10, 160, 40);
  fx->Kind()->SetKindType(ktCustom);
  fx->Kind()->SetColor(0x0000FF);
  fx->Shadow()->SetMode(smNone);
  const RECT glyphs = Ink(fx->Render(green).get(), 0x00C000);
  ASSERT_GE(glyphs.right, glyphs.left);
  fx->Shadow()->SetMode(smCustom);
  fx->Shadow()->SetColor(classlib::clBlack);
  fx->Shadow()->SetBlurCount(4);
  fx->Shadow()->SetDistance(1);
  const RECT shadowed = Ink(fx->Render(green).get(), 0x00C000);
  ASSERT_GE(shadowed.right, glyphs.right + 3) << "an enabled label casts its shadow";

  fx->SetEnabled(false);
  auto disabled = fx->Render(green);
  const RECT embossed = Ink(disabled.get(), 0x00C000);
  EXPECT_GE(embossed.left, glyphs.left);
  EXPECT_GE(embossed.top, glyphs.top);
  EXPECT_LE(embossed.right, glyphs.right + 1);
  EXPECT_LE(embossed.bottom, glyphs.bottom + 1);
  EXPECT_GT(CountColour(disabled.get(), classlib::ColorToRGB(classlib::clBtnShadow)), 10);
  EXPECT_GT(CountColour(disabled.get(), classlib::ColorToRGB(classlib::clBtnHighlight)), 10);
}

struct RaisingLabel : TsLabel {
  using TsLabel::Paint;
  using TsLabel::TsLabel;
  classlib::TFont* GetCurrentFont() override { throw std::runtime_error("font"); }
};

TEST_F(Labels, FontFlagsAreClearedWhenAPaintRaises) {
  auto* label = classlib::Create<RaisingLabel>(form.get());
  label->SetParent(form.get());
  EXPECT_THROW(label->Paint(), std::runtime_error);
  EXPECT_FALSE(LabelFontUpdating);
  EXPECT_EQ(label->FSkinIndex, -1);
  // A later font change is handled again (not taken for the paint's own).
  label->SetAutoSize(true);
  label->SetCaption(L"x");
  const int w = label->Width();
  label->Font()->SetSize(30);
  EXPECT_GT(label->Width(), w);
  EXPECT_FALSE(LabelFontChanging);
}

}  // namespace
}  // namespace skin::test

namespace skin::test {
namespace {

TEST_F(Labels, RepeatedShadowPaintsReuseTheirBuffersAndLookTheSame) {
  auto* fx = Label<TsLabelFX>(L"");
  fx->Shadow()->SetMode(smCustom);
  fx->Shadow()->SetBlurCount(3);
  fx->SetCaption(L"Repeated");
  auto first = fx->Render(0xFFFFFF);
  const std::size_t allocated = fx->BlurGrid().Allocated();
  ASSERT_GT(allocated, 0u);
  for (int i = 0; i < 200; ++i) {
    auto again = fx->Render(0xFFFFFF);
    ASSERT_EQ(DifferentPixels(first.get(), again.get()), 0) << "paint " << i;
  }
  EXPECT_EQ(fx->BlurGrid().Allocated(), allocated);
}

}  // namespace
}  // namespace skin::test

namespace skin::test {
namespace {

// Every paint selects fonts and, for the shadowed label, a blurred mask into device contexts of its
// own: 200 paints of each, enabled and disabled, directly and through the form, leave the count
// of live GDI objects where it was.
TEST_F(Labels, TwoHundredPaintsLeaveNoGdiObjects) {
  auto* label = Label<TsLabel>(L"Готово", 10, 10);
  auto* fx = Label<TsLabelFX>(L"", 10, 60);
  fx->Shadow()->SetMode(smCustom);
  fx->Shadow()->SetBlurCount(4);
  fx->Shadow()->SetDistance(2);
  fx->SetCaption(L"Введите пароль:");
  auto target = NewBitmap32(form->Width(), form->Height());
  const WPARAM dc = reinterpret_cast<WPARAM>(target->Canvas()->Handle());
  auto paintBoth = [&](bool enabled) {
    label->SetEnabled(enabled);
    fx->SetEnabled(enabled);
    label->Render(0xFFFFFF);
    fx->Render(0xFFFFFF);
    RECT all{0, 0, target->Width(), target->Height()};
    FillRect(target->Canvas()->Handle(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    form->Perform(WM_PAINT, dc, 0);  // the form's paint with the labels on it
  };
  paintBoth(true);
  paintBoth(false);
  Pump();
  // The form's paint draws the shadowed label: text and shadow differ from the background, which
  // the form either leaves white or fills with its colour.
  int darkened = 0;
  paintBoth(true);
  GdiFlush();
  for (int y = fx->Top(); y < fx->Top() + fx->Height(); ++y)
    for (int x = fx->Left(); x < fx->Left() + fx->Width(); ++x)
      darkened += Rgb(target.get(), x, y) != Rgb(target.get(), 0, 0);
  ASSERT_GT(darkened, 20) << "the form's paint must draw the shadowed label";
  const int before = LiveGdiObjects();
  ASSERT_GT(before, 5) << "the count sees the form's and the labels' objects";
  for (int i = 0; i < 200; ++i) paintBoth(i % 4 != 3);
  paintBoth(true);
  Pump();
  EXPECT_EQ(LiveGdiObjects(), before);
}

}  // namespace
}  // namespace skin::test
