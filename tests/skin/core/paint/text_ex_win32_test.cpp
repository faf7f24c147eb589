// Skinned text by section: the four outline colours and the text, each in its place, and the
// disabled mix of the font and section colours, read back from the pixels of a non-antialiased
// font.
#include "skin/core/sSkinTextWin32.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "classlib/Bitmap.h"
#include "classlib/Dialogs.h"
#include "classlib/Forms.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"

using namespace classlib;
using namespace skin;

namespace {

constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF, kWhite = 0xFFFFFF;

struct TextSkin {
  std::unique_ptr<TsSkinManager> manager{new TsSkinManager(nullptr)};
  TextSkin() {
    auto r = std::make_unique<TacSkinRecords>();
    TsGeneralData s;
    s.ClassName = "TEXT";
    s.Color = 0x000000;
    s.Props[0].FontColor = {kWhite, kRed, kGreen, kBlue, kYellow};
    s.Props[1].FontColor = {kWhite, -1, -1, -1, -1};
    r->gd = {s};
    r->SkinData.Active = true;
    manager->InstallRecords(std::move(r));
  }
};

std::unique_ptr<TBitmap> Black(int w, int h) {
  auto b = std::make_unique<TBitmap>();
  b->SetPixelFormat(pf32bit);
  b->SetSize(w, h);
  b->Canvas()->Brush()->SetColor(clBlack);
  b->Canvas()->FillRect({0, 0, w, h});
  b->Canvas()->Font()->SetName(L"Tahoma");
  b->Canvas()->Font()->SetHeight(-24);
  b->Canvas()->Font()->SetQuality(fqNonAntialiased);
  return b;
}

// The pixel as a TColor (red low), alpha dropped.
TColor ColorAt(TBitmap* b, int x, int y) {
  const TsColor_ p = b->Image32View().At(x, y);
  return static_cast<TColor>(p.R | p.G << 8 | p.B << 16);
}

std::map<TColor, int> Census(TBitmap* b) {
  std::map<TColor, int> count;
  for (int y = 0; y < b->Height(); ++y)
    for (int x = 0; x < b->Width(); ++x) ++count[ColorAt(b, x, y)];
  return count;
}

TEST(WriteTextEx, OutlinesLeftTopRightBottomThenTheText) {
  TextSkin skin;
  auto b = Black(40, 40);
  TRect r{4, 4, 36, 36};
  WriteTextEx(b->Canvas(), L"I", true, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, false, skin.manager.get());
  // The bounds of the white stroke of "I".
  int x0 = 99, x1 = -1, y0 = 99, y1 = -1;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (ColorAt(b.get(), x, y) == kWhite) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  ASSERT_LT(x0, x1 + 1) << "the text was drawn";
  const int xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
  // Each side's copy shows only beyond the stroke on its side; later copies cover earlier ones.
  EXPECT_EQ(ColorAt(b.get(), x0 - 1, ym), kRed);
  EXPECT_EQ(ColorAt(b.get(), xm, y0 - 1), kGreen);
  EXPECT_EQ(ColorAt(b.get(), x1 + 1, ym), kBlue);
  EXPECT_EQ(ColorAt(b.get(), xm, y1 + 1), kYellow);
  EXPECT_EQ(ColorAt(b.get(), x0 - 2, ym), 0x000000) << "one pixel, no more";
  const std::map<TColor, int> colours = Census(b.get());
  EXPECT_EQ(colours.size(), 6u) << "black, four outlines and the text";
  EXPECT_EQ(r, (TRect{4, 4, 36, 36})) << "R is not changed";

  // Hot: no outline colours, only the text.
  auto hot = Black(40, 40);
  WriteTextEx(hot->Canvas(), L"I", true, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, true, skin.manager.get());
  const std::map<TColor, int> hotColours = Census(hot.get());
  EXPECT_EQ(hotColours.size(), 2u);
  EXPECT_EQ(hotColours.count(kWhite), 1u);
}

TEST(WriteTextEx, DisabledTextMixesFortyPercentFontSixtyPercentSection) {
  TextSkin skin;
  auto b = Black(40, 40);
  TRect r{4, 4, 36, 36};
  WriteTextEx(b->Canvas(), L"I", false, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, false, skin.manager.get());
  // White at 0.4 over black: round(0.4 * 255) = 102 = 0x66 per channel.
  const std::map<TColor, int> colours = Census(b.get());
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_GT(colours.at(0x666666), 0);
}

TEST(WriteTextEx, NoManagerOrSectionDrawsNothing) {
  TextSkin skin;
  auto b = Black(20, 20);
  TRect r{0, 0, 20, 20};
  WriteTextEx(b->Canvas(), L"I", true, r, DT_SINGLELINE, 1, false, skin.manager.get());
  WriteTextEx(b->Canvas(), L"I", true, r, DT_SINGLELINE, -1, false, skin.manager.get());
  EXPECT_EQ(Census(b.get()).size(), 1u);
}

// A parent that tells its section only through command 26, as a window skinned by a handler does.
class TSectionParent : public TCustomControl {
 public:
  explicit TSectionParent(TComponent* AOwner) : TCustomControl(AOwner) {}
  int section = -1;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == skin::SM_ALPHACMD && HIWORD(m.WParam) == skin::ACMD_GETSKININDEX) {
      reinterpret_cast<skin::TacSectionInfo*>(m.LParam)->SkinIndex = section;
      return;
    }
    TCustomControl::WndProc(m);
  }
};
class TWindowless : public TGraphicControl {
 public:
  explicit TWindowless(TComponent* AOwner) : TGraphicControl(AOwner) {}
};
class TWindowed : public TCustomControl {
 public:
  explicit TWindowed(TComponent* AOwner) : TCustomControl(AOwner) {}
};

// The caption of a control on a parent whose section gives its own font: section 0 "OWN" writes
// red, section 1 "PARENT" (GIVEOWNFONT) writes green.
TEST(WriteTextEx, TransparentCheckBoxesAndWindowlessControlsTakeTheParentsFontSection) {
  constexpr TColor kOwnFont = kRed, kParentFont = kGreen;
  struct Case {
    const char* what;
    bool windowless;
    int coc;
    bool parentFont;
    int ownTransparency;
    bool parentGivesFont;
    TColor expected;
  } cases[] = {
      {"windowless control", true, 0, true, 100, true, kParentFont},
      {"check box", false, 32, true, 1, true, kParentFont},
      {"radio button", false, 33, true, 50, true, kParentFont},
      {"group box", false, 74, true, 100, true, kParentFont},
      {"another windowed control", false, 0, true, 100, true, kOwnFont},
      {"a font of its own", true, 0, false, 100, true, kOwnFont},
      {"an opaque section", false, 32, true, 0, true, kOwnFont},
      {"a parent without GIVEOWNFONT", true, 0, true, 100, false, kOwnFont},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto manager = std::make_unique<TsSkinManager>(nullptr);
    auto r = std::make_unique<TacSkinRecords>();
    TsGeneralData own, parent;
    own.ClassName = "OWN";
    own.Props[0].FontColor = {kOwnFont, -1, -1, -1, -1};
    own.Props[0].Transparency = c.ownTransparency;
    parent.ClassName = "PARENT";
    parent.GiveOwnFont = c.parentGivesFont;
    parent.Props[0].FontColor = {kParentFont, -1, -1, -1, -1};
    r->gd = {own, parent};
    r->SkinData.Active = true;
    manager->InstallRecords(std::move(r));

    TOwnerless<TForm> form(Create<TForm>(nullptr));
    auto* host = Create<TSectionParent>(form.get());
    host->SetParent(form.get());
    host->section = 1;
    TControl* control = c.windowless ? static_cast<TControl*>(Create<TWindowless>(form.get()))
                                     : static_cast<TControl*>(Create<TWindowed>(form.get()));
    control->SetParent(host);
    control->SetParentFont(c.parentFont);
    skin::TsCommonData data(control, true);
    data.COC = c.coc;
    data.SetSkinManager(manager.get());
    data.SetSkinSection("OWN");
    ASSERT_EQ(data.SkinIndex, 0);

    auto b = Black(40, 40);
    TRect rect{4, 4, 36, 36};
    WriteTextEx(b->Canvas(), L"I", true, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE, &data, false);
    const std::map<TColor, int> colours = Census(b.get());
    EXPECT_EQ(colours.size(), 2u);
    EXPECT_GT(colours.count(c.expected), 0u);
  }
}

}  // namespace
