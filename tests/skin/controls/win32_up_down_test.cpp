// The skinned up-down on a form with our skin: its buttons against the scroll-button sections (or
// ButtonSkin's) and arrows painted directly, the disabled look and no hot look for the button at
// its limit, the looks through a click that reaches the limit, and the page control's manager
// painting an up-down on a page control.
#include <windows.h>

#include <gtest/gtest.h>

#include "skin/controls/sPageControl.h"
#include "skin/controls/sUpDown.h"
#include "skin/core/sCommonData.h"
#include "skin/graphics/sAlphaGraph.h"
#include "skin/graphics/sGraphUtilsWin32.h"
#include "tests/skin/controls/ControlsFixture.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

struct UpDown : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    form->Show();
  }
  // 17 x 30: two buttons 17 x 15.
  TsUpDown* NewUpDown(int position) {
    auto* u = Make<TsUpDown>(20, 20, 17, 30);
    u->SetPosition(position);
    control = u;
    return u;
  }
  TsUpDown* control = nullptr;
  // One button at At in the form: the section over the form's painted background for State, with
  // the arrow's 9 x 9 cell (the GLYPHMASK of section Arrows, by default the section itself) at (4, 3).
  std::unique_ptr<TBitmap> Button(const char* section, int state, TPoint at, const char* arrows = nullptr) {
    auto bmp = NewBitmap32(17, 15);
    TCacheInfo behind;
    GetParentCacheHwnd(control->Handle(), behind);
    PaintItem(Section(section), section, behind, true, state, TRect{0, 0, 17, 15}, at, bmp.get(), manager.get());
    if (arrows == nullptr) arrows = section;
    const int arrow = manager->GetMaskIndex(Section(arrows), arrows, "GLYPHMASK");
    EXPECT_GE(arrow, 0);
    DrawSkinGlyph(bmp.get(), {4, 3}, state, 1, manager->Records().ma[std::size_t(arrow)], MakeCacheInfo(bmp.get()));
    return bmp;
  }
  // The same button with the disabled look: blended with the parent's picture, or faded 60 %
  // towards the parent's colour where the parent offers none.
  std::unique_ptr<TBitmap> Disabled(const char* section, TPoint at) {
    auto bmp = Button(section, 0, at);
    TCacheInfo behind;
    GetParentCacheHwnd(control->Handle(), behind);
    if (behind.Ready) {
      BmpDisabledKind(View32(bmp.get()), false, true, CacheInfo32(behind), at, clBtnFace);
    } else {
      TsColor colour{};
      colour.C = ColorToRGB(form->Color());
      FadeBmp(View32(bmp.get()), TRect{0, 0, 17, 15}, 60, colour, 0, 0);
    }
    return bmp;
  }
  static std::unique_ptr<TBitmap> Half(TBitmap* whole, int top) {
    auto half = NewBitmap32(17, 15);
    BitBlt(half->Canvas()->Handle(), 0, 0, 17, 15, whole->Canvas()->Handle(), 0, top, SRCCOPY);
    return half;
  }
  static void HitTest(TsUpDown* u, int x, int y) {
    POINT p{x, y};
    ClientToScreen(u->Handle(), &p);
    SendMessageW(u->Handle(), WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
  }
};

TEST_F(UpDown, ButtonsArePaintedFromTheScrollButtonSections) {
  TsUpDown* u = NewUpDown(50);
  auto printed = Print(u);
  EXPECT_EQ(DifferentPixels(Half(printed.get(), 0).get(), Button("SCROLLBTNTOP", 0, {20, 20}).get()), 0);
  EXPECT_EQ(DifferentPixels(Half(printed.get(), 15).get(), Button("SCROLLBTNBOTTOM", 0, {20, 35}).get()), 0);
  // The hot top button.
  HitTest(u, 8, 5);
  EXPECT_EQ(u->DrawingState(), dsPrevUp);
  printed = Print(u);
  EXPECT_EQ(DifferentPixels(Half(printed.get(), 0).get(), Button("SCROLLBTNTOP", 1, {20, 20}).get()), 0);
  HitTest(u, 8, 25);
  EXPECT_EQ(u->DrawingState(), dsNextUp);
}

TEST_F(UpDown, TheButtonAtItsLimitLooksDisabledAndIsNeverHot) {
  TsUpDown* u = NewUpDown(100);
  auto printed = Print(u);
  // The increasing (top) button has the disabled look, the other one is untouched.
  auto disabled = Disabled("SCROLLBTNTOP", {20, 20});
  EXPECT_EQ(DifferentPixels(Half(printed.get(), 0).get(), disabled.get()), 0);
  EXPECT_GT(DifferentPixels(disabled.get(), Button("SCROLLBTNTOP", 0, {20, 20}).get()), 20) << "the look differs";
  EXPECT_EQ(DifferentPixels(Half(printed.get(), 15).get(), Button("SCROLLBTNBOTTOM", 0, {20, 35}).get()), 0);
  HitTest(u, 8, 5);
  EXPECT_EQ(u->DrawingState(), dsDefault);
  // Without ShowInaccessibility it is an ordinary button.
  u->SetShowInaccessibility(false);
  HitTest(u, 8, 5);
  EXPECT_EQ(u->DrawingState(), dsPrevUp);
  printed = Print(u);
  EXPECT_EQ(DifferentPixels(Half(printed.get(), 0).get(), Button("SCROLLBTNTOP", 1, {20, 20}).get()), 0);
}

TEST_F(UpDown, AClickThatReachesTheLimitLeavesTheButtonPlain) {
  TsUpDown* u = NewUpDown(99);
  int clicks = 0;
  u->OnClick = [&](TObject*, TUDBtnType) { ++clicks; };
  HitTest(u, 8, 5);
  EXPECT_EQ(u->DrawingState(), dsPrevUp);
  // The press steps to the limit at once: the button shows neither pressed nor hot.
  SendMessageW(u->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 5));
  EXPECT_EQ(u->Position(), 100);
  EXPECT_EQ(u->DrawingState(), dsDefault);
  SendMessageW(u->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(8, 5));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(u->DrawingState(), dsDefault);
  // The other button steps back and stays hot.
  HitTest(u, 8, 25);
  SendMessageW(u->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 25));
  EXPECT_EQ(u->DrawingState(), dsNextDown);
  SendMessageW(u->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(8, 25));
  EXPECT_EQ(u->Position(), 99);
  EXPECT_EQ(u->DrawingState(), dsNextUp);
}

// ButtonSkin names one section for both buttons; the arrows stay the scroll buttons' own.
TEST_F(UpDown, ButtonSkinPaintsBothButtons) {
  TsUpDown* u = NewUpDown(50);
  u->SetButtonSkin("BUTTON");
  auto printed = Print(u);
  auto top = Button("BUTTON", 0, {20, 20}, "SCROLLBTNTOP");
  EXPECT_EQ(DifferentPixels(Half(printed.get(), 0).get(), top.get()), 0);
  EXPECT_EQ(DifferentPixels(Half(printed.get(), 15).get(), Button("BUTTON", 0, {20, 35}, "SCROLLBTNBOTTOM").get()), 0);
  EXPECT_NE(DifferentPixels(top.get(), Button("SCROLLBTNTOP", 0, {20, 20}).get()), 0) << "the sections' looks differ";
  // A section the skin does not have leaves the scroll buttons' sections.
  u->SetButtonSkin("NOSUCHSECTION");
  printed = Print(u);
  EXPECT_EQ(DifferentPixels(Half(printed.get(), 0).get(), Button("SCROLLBTNTOP", 0, {20, 20}).get()), 0);
}

// On a skinned page control the up-down paints with the page control's manager, not the default
// one: here a second manager whose upper scroll-button section is BUTTON's.
TEST_F(UpDown, OnAPageControlThePageControlsManagerPaints) {
  Owned<TsSkinManager> second{skin::testing::NewManagerWithSkin()};
  ASSERT_TRUE(second->Active());
  ASSERT_NE(DefaultManager(), second.get());
  auto& records = const_cast<TacSkinRecords&>(second->Records());
  records.ConstData.IndexScrollTop = second->GetSkinIndex("BUTTON");
  auto* pc = Make<TsPageControl>(10, 10, 200, 150);
  pc->SkinData()->SetSkinManager(second.get());
  auto* u = classlib::Create<TsUpDown>(form.get());
  u->SetParent(pc);
  u->SetBounds(20, 20, 17, 30);
  u->SetPosition(50);
  control = u;
  auto printed = Print(u);
  auto own = Button("BUTTON", 0, {20, 20}, "SCROLLBTNTOP");
  EXPECT_EQ(DifferentPixels(Half(printed.get(), 0).get(), own.get()), 0);
  EXPECT_NE(DifferentPixels(own.get(), Button("SCROLLBTNTOP", 0, {20, 20}).get()), 0) << "the managers' looks differ";
  EXPECT_EQ(DifferentPixels(Half(printed.get(), 15).get(), Button("SCROLLBTNBOTTOM", 0, {20, 35}).get()), 0);
  Free(pc);
}

TEST_F(UpDown, IsRegisteredByNameWithItsDefaults) {
  RegisterUpDownClasses();
  TComponent* c = CreateComponent(L"TsUpDown", form.get());
  ASSERT_NE(c, nullptr);
  for (const TPropInfo* p : GetClass(L"TsUpDown").AllProperties())
    if (p->HasDefault) {
      EXPECT_TRUE(p->IsDefault(c)) << std::string(p->Name.begin(), p->Name.end());
    }
  EXPECT_EQ(GetOrdProp(c, L"Max"), 100);
  EXPECT_EQ(GetOrdProp(c, L"ShowInaccessibility"), 1);
}

}  // namespace
}  // namespace skin
