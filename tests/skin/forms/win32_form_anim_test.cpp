// A skinned form shown through its layered copy: the pictures pushed to the copy (recorded in place
// of UpdateLayeredWindow, since alpha never reaches an Xvfb screen), the form's state afterwards,
// and nothing left behind by repeated shows and hides.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "classlib/Exception.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/ScopeExit.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acAnimForms.h"
#include "skin/forms/acDwmWin32.h"
#include "skin/forms/sSkinProvider.h"
#include "tests/skin/controls/GdiCount.h"
#include "tests/skin/forms/LayeredPushes.h"
#include "tests/skin/windows/WindowsFixture.h"

namespace skin {
namespace {

using namespace classlib;
using test::AnimWindowsAlive;
using test::ManagerWithOurSkin;
using test::Owned;
using test::layered::Pump;
using test::Push;
using test::PushRecorder;
using test::ThreadWindows;

// Composition reported on, through the DWM entry the services resolve.
struct CompositionOn {
  static HRESULT WINAPI IsEnabled(BOOL* on) {
    *on = TRUE;
    return S_OK;
  }
  static void* Resolve(const char* name) {
    return std::string(name) == "DwmIsCompositionEnabled" ? reinterpret_cast<void*>(&IsEnabled) : nullptr;
  }
  static int Vista() { return 6; }
  CompositionOn() {
    SetOsMajorVersion(&Vista);
    SetDwmResolver(&Resolve);
  }
  ~CompositionOn() {
    SetDwmResolver(nullptr);
    SetOsMajorVersion(nullptr);
  }
};

class FormAnimTest : public ::testing::Test {
 protected:
  Owned<TsSkinManager> manager = ManagerWithOurSkin();
  Owned<TForm> form;
  TsSkinProvider* provider = nullptr;

  void SetUp() override {
    RegisterSkinProviderClasses();
    form.reset(classlib::Create<TForm>(nullptr));
    form->SetBounds(60, 50, 320, 220);
    form->SetCaption(L"Animated");
    form->HandleNeeded();
    provider = classlib::Create<TsSkinProvider>(form.get());
    provider->SkinData()->SetSkinManager(manager.get());
    provider->PrepareForm();
  }
  void TearDown() override {
    classlib::Free(provider);
    InAnimationProcess = false;
  }
  void SetShow(int time, TacAnimType mode) {
    manager->AnimEffects().FormShow().SetActive(true);
    manager->AnimEffects().FormShow().SetTime(std::uint16_t(time));
    manager->AnimEffects().FormShow().SetMode(mode);
  }
  HWND H() const { return form->Handle(); }
  void ExpectShownAndSettled() {
    EXPECT_TRUE(IsWindowVisible(H()));
    EXPECT_EQ(GetWindowLongPtrW(H(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    EXPECT_EQ(AnimWindowsAlive(), 0);
    EXPECT_FALSE(InAnimationProcess);
    EXPECT_FALSE(provider->FInAnimation);
    EXPECT_FALSE(provider->fAnimating);
    EXPECT_EQ(provider->LockCount, 0);
  }
};

TEST_F(FormAnimTest, ShowWithoutFramesPushesTheWholeFormOpaqueOnce) {
  for (const bool composition : {false, true}) {
    SCOPED_TRACE(composition ? "composition on" : "composition off");
    std::unique_ptr<CompositionOn> dwm;
    if (composition) dwm = std::make_unique<CompositionOn>();
    SetShow(0, TacAnimType::atAero);
    PushRecorder recorder;
    form->Show();
    Pump();
    ExpectShownAndSettled();
    RECT r;
    GetWindowRect(H(), &r);
    ASSERT_EQ(recorder.pushes.size(), 1u);
    for (const Push& p : recorder.pushes) {
      EXPECT_NE(p.wnd, H());
      EXPECT_EQ(p.constantAlpha, 255);
      EXPECT_EQ(p.width, r.right - r.left);
      EXPECT_EQ(p.height, r.bottom - r.top);
    }
    form->Hide();
    Pump();
  }
}

TEST_F(FormAnimTest, HundredMillisecondFadeReachesFullAlphaAtTheEighthFrame) {
  SetShow(100, TacAnimType::atFading);
  PushRecorder recorder;
  form->Show();
  Pump();
  ExpectShownAndSettled();
  // 8 frames of 255 / 8 = 31.875 each, rounded; the first push is the hidden start, the last the
  // final picture.
  const std::vector<int> expected{0, 32, 64, 96, 128, 159, 191, 223, 255, 255, 255};
  std::vector<int> seen;
  for (const Push& p : recorder.pushes) seen.push_back(p.constantAlpha);
  EXPECT_EQ(seen, expected);
  // A fade shows the whole picture from its first frame.
  ASSERT_GE(recorder.pushes.size(), 2u);
  const Push& first = recorder.pushes[1];
  ASSERT_FALSE(first.alpha.empty());
  EXPECT_EQ(first.AlphaAt(2, 2), 255);
  EXPECT_EQ(first.AlphaAt(first.width - 3, first.height - 3), 255);
}

TEST_F(FormAnimTest, AeroShowGrowsFromThreeQuartersToFullSize) {
  CompositionOn dwm;
  SetShow(100, TacAnimType::atAero);
  PushRecorder recorder;
  form->Show();
  Pump();
  ExpectShownAndSettled();
  ASSERT_EQ(recorder.pushes.size(), 11u);
  const Push& first = recorder.pushes[1];
  ASSERT_FALSE(first.alpha.empty());
  const int w = first.width, h = first.height;
  // The first frame: the picture inset by an eighth on each side, nothing outside it.
  EXPECT_EQ(first.AlphaAt(w / 8 - 2, h / 2), 0);
  EXPECT_EQ(first.AlphaAt(w / 8 + 2, h / 2), 255);
  EXPECT_EQ(first.AlphaAt(w - w / 8 + 2, h / 2), 0);
  EXPECT_EQ(first.AlphaAt(w / 2, h / 8 - 2), 0);
  EXPECT_EQ(first.AlphaAt(w / 2, h - h / 8 - 3), 255);
  EXPECT_EQ(first.AlphaAt(w / 2, h - h / 8 + 2), 0);
  // The last frame covers the whole window.
  const Push& last = recorder.pushes[9];
  EXPECT_EQ(last.AlphaAt(1, h / 2), 255);
  EXPECT_EQ(last.AlphaAt(w - 2, h / 2), 255);
  EXPECT_EQ(last.AlphaAt(w / 2, h - 2), 255);
}

TEST_F(FormAnimTest, ShowWithoutAnImageStillGivesTheFormBackAndClearsTheFlags) {
  SetShow(100, TacAnimType::atFading);
  form->Show();
  Pump();
  // As the form's own show leaves it: redraw (and WS_VISIBLE) taken, the animation under way; and
  // no picture to animate, the cache empty and no rendering allowed.
  SendMessageW(H(), WM_SETREDRAW, 0, 0);
  ASSERT_FALSE(IsWindowVisible(H()));
  provider->SetInAnimation(true);
  provider->SkinData()->CacheBmp()->SetSize(0, 0);
  provider->SetFormState(kFormBlending, true);
  PushRecorder recorder;
  AnimShowForm(provider, 100, 255, TacAnimType::atFading);
  provider->SetFormState(kFormBlending, false);
  EXPECT_TRUE(recorder.pushes.empty());
  ExpectShownAndSettled();
}

// A show whose handler raises brings neither the form nor its fade: no flag, no held update, no
// layered style and no child without redraw stays behind, and the next show comes as usual.
TEST_F(FormAnimTest, AShowThatFailsLeavesNoFadeBehind) {
  SetShow(100, TacAnimType::atFading);
  auto* panel = classlib::Create<TPanel>(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(10, 10, 100, 60);
  panel->HandleNeeded();
  bool refuse = true;
  form->OnShow = [&](TObject*) {
    if (refuse) throw classlib::Exception(L"not now");
  };
  EXPECT_THROW(form->Show(), classlib::Exception);
  Pump();
  EXPECT_FALSE(IsWindowVisible(H()));
  EXPECT_FALSE(provider->FInAnimation);
  EXPECT_FALSE(provider->fAnimating);
  EXPECT_FALSE(provider->SkinData()->Updating());
  EXPECT_EQ(GetWindowLongPtrW(H(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  EXPECT_NE(GetWindowLongPtrW(panel->Handle(), GWL_STYLE) & WS_VISIBLE, 0) << "the child's redraw is still held";
  refuse = false;
  form->Hide();  // the failed show left the form marked visible
  form->Show();
  Pump();
  ExpectShownAndSettled();
  form->Hide();
  Pump();
}

TEST_F(FormAnimTest, ShowsAndHidesLeaveNoWindowOrGdiObjectBehind) {
  SetShow(24, TacAnimType::atAero);
  // A hide that wants frames has the form's image taken as it starts.
  manager->AnimEffects().FormHide().SetActive(true);
  manager->AnimEffects().FormHide().SetTime(24);
  const auto cycle = [&] {
    form->Show();
    Pump();
    form->Hide();
    Pump();
    ASSERT_TRUE(test::WaitForHideEnd());
  };
  cycle();  // caches and lazily made objects settle
  const std::size_t windows = ThreadWindows().size();
  const int gdi = test::LiveGdiObjects();
  for (int i = 0; i < 30; ++i) cycle();
  EXPECT_EQ(ThreadWindows().size(), windows);
  EXPECT_EQ(test::LiveGdiObjects(), gdi);
  EXPECT_EQ(AnimWindowsAlive(), 0);
}

// What the hide animation finds as it starts: the provider's cover window, where it stands.
struct CoverAtHide {
  static inline HWND cover = nullptr;
  static inline RECT at{};
  static inline bool visible = false;
  static bool Spy(TsSkinProvider* SP) {
    cover = SP->CoverForm != nullptr ? SP->CoverForm->Handle() : nullptr;
    if (cover != nullptr) {
      GetWindowRect(cover, &at);
      visible = IsWindowVisible(cover) != FALSE;
    }
    return AnimHideForm(SP);
  }
};

// A form without a border window is covered by its snapshot from the moment it hides; the hide
// fades that very window out, and nothing is left once it ends.
TEST_F(FormAnimTest, AHidingFormIsCoveredByTheWindowTheHideFadesOut) {
  form->Show();
  Pump();
  RECT r;
  GetWindowRect(H(), &r);
  manager->AnimEffects().FormHide().SetActive(true);
  manager->AnimEffects().FormHide().SetTime(48);
  CoverAtHide::cover = nullptr;
  const auto saved = acAnimHideForm;
  acAnimHideForm = &CoverAtHide::Spy;
  const classlib::TScopeExit back([&] { acAnimHideForm = saved; });
  PushRecorder recorder;
  form->Hide();
  Pump();
  ASSERT_TRUE(test::WaitForHideEnd());
  ASSERT_NE(CoverAtHide::cover, nullptr) << "no cover over the hiding form";
  EXPECT_TRUE(CoverAtHide::visible);
  EXPECT_EQ(CoverAtHide::at.left, r.left);
  EXPECT_EQ(CoverAtHide::at.top, r.top);
  EXPECT_EQ(CoverAtHide::at.right, r.right);
  EXPECT_EQ(CoverAtHide::at.bottom, r.bottom);
  ASSERT_GT(recorder.pushes.size(), 2u);
  for (const Push& p : recorder.pushes) EXPECT_EQ(p.wnd, CoverAtHide::cover);
  EXPECT_EQ(provider->CoverForm, nullptr);
  EXPECT_EQ(AnimWindowsAlive(), 0);
}

// The constant alpha a window shows through its own layered attributes; -1 when not layered.
int LayeredAlpha(HWND h) {
  if ((GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_LAYERED) == 0) return -1;
  BYTE alpha = 0;
  DWORD flags = 0;
  if (!GetLayeredWindowAttributes(h, nullptr, &alpha, &flags) || (flags & LWA_ALPHA) == 0) return -2;
  return alpha;
}

// A form with AlphaBlend and AlphaBlendValue 200: the show fade ends at 200 and the form keeps
// 200; a skin change cross-fades up to 200 and keeps it; the hide fades out from 200.
TEST_F(FormAnimTest, TranslucentFormFadesToItsOwnAlphaKeepsItAndHidesFromIt) {
  form->SetAlphaBlend(true);
  form->SetAlphaBlendValue(200);
  SetShow(100, TacAnimType::atFading);
  std::vector<TacAnimEvent> played;
  provider->OnAfterAnimation = [&](TObject* Sender, TacAnimEvent Event) {
    EXPECT_EQ(Sender, provider);
    played.push_back(Event);
  };
  // 200 / 8 = 25 a frame; the hidden start first, the final picture last.
  const std::vector<int> fade{0, 25, 50, 75, 100, 125, 150, 175, 200, 200, 200};
  {
    PushRecorder recorder;
    form->Show();
    Pump();
    std::vector<int> seen;
    for (const Push& p : recorder.pushes) seen.push_back(p.constantAlpha);
    EXPECT_EQ(seen, fade);
  }
  EXPECT_TRUE(IsWindowVisible(H()));
  EXPECT_EQ(LayeredAlpha(H()), 200);
  EXPECT_EQ(form->AlphaBlendValue(), 200);
  EXPECT_FALSE(InAnimationProcess);
  EXPECT_EQ(AnimWindowsAlive(), 0);

  manager->AnimEffects().SkinChanging().SetActive(true);
  manager->AnimEffects().SkinChanging().SetTime(100);
  {
    PushRecorder recorder;
    provider->ShowAfterSkinChange();
    std::vector<int> seen;
    for (const Push& p : recorder.pushes) seen.push_back(p.constantAlpha);
    EXPECT_EQ(seen, fade);
  }
  EXPECT_EQ(LayeredAlpha(H()), 200);

  manager->AnimEffects().FormHide().SetActive(true);
  manager->AnimEffects().FormHide().SetTime(48);
  {
    PushRecorder recorder;
    form->Hide();
    Pump();
    ASSERT_TRUE(test::WaitForHideEnd());
    ASSERT_FALSE(recorder.pushes.empty());
    // The copy starts where the form stood, at 200, and only falls from there.
    EXPECT_EQ(recorder.pushes.front().constantAlpha, 200);
    int last = 256;
    for (const Push& p : recorder.pushes) {
      EXPECT_LE(p.constantAlpha, last);
      last = p.constantAlpha;
    }
  }
  EXPECT_FALSE(IsWindowVisible(H()));
  EXPECT_EQ(AnimWindowsAlive(), 0);
  EXPECT_FALSE(InAnimationProcess);
  EXPECT_EQ(played, (std::vector<TacAnimEvent>{aeShowing, aeSkinChanging, aeHiding}));
}

// A translucent form hidden under composition (the hide takes the layered style off with the form)
// comes back at its own opacity, faded in or shown at once.
TEST_F(FormAnimTest, ATranslucentFormHiddenUnderCompositionComesBackAtItsOwnAlpha) {
  CompositionOn dwm;
  form->SetAlphaBlend(true);
  form->SetAlphaBlendValue(200);
  SetShow(100, TacAnimType::atFading);
  manager->AnimEffects().FormHide().SetActive(true);
  manager->AnimEffects().FormHide().SetTime(48);
  form->Show();
  Pump();
  for (const bool fade : {true, false}) {
    SCOPED_TRACE(fade ? "faded in" : "shown at once");
    form->Hide();
    Pump();
    ASSERT_TRUE(test::WaitForHideEnd());
    manager->AnimEffects().FormShow().SetActive(fade);
    PushRecorder recorder;
    form->Show();
    Pump();
    EXPECT_TRUE(IsWindowVisible(H()));
    EXPECT_EQ(LayeredAlpha(H()), 200);
    EXPECT_EQ(form->AlphaBlendValue(), 200);
    if (fade) {
      ASSERT_FALSE(recorder.pushes.empty());
      EXPECT_EQ(recorder.pushes.back().constantAlpha, 200);
    }
  }
  EXPECT_EQ(AnimWindowsAlive(), 0);
  EXPECT_FALSE(InAnimationProcess);
}

// A form the skin leaves to the system (no section of its own) still fades out as it hides while
// the manager animates hiding, and is given back plain afterwards.
TEST_F(FormAnimTest, AFormTheSkinDoesNotDrawFadesOutAsItHides) {
  provider->SkinData()->SetSkinSection("");
  ASSERT_FALSE(provider->Skinned());
  form->Show();
  Pump();
  manager->AnimEffects().FormHide().SetActive(true);
  manager->AnimEffects().FormHide().SetTime(48);
  std::vector<TacAnimEvent> played;
  provider->OnAfterAnimation = [&](TObject*, TacAnimEvent Event) { played.push_back(Event); };
  {
    PushRecorder recorder;
    form->Hide();
    Pump();
    ASSERT_TRUE(test::WaitForHideEnd());
    ASSERT_FALSE(recorder.pushes.empty()) << "a copy of the form fades out";
    EXPECT_EQ(recorder.pushes.front().constantAlpha, 255);
    int last = 256;
    for (const Push& p : recorder.pushes) {
      EXPECT_LE(p.constantAlpha, last);
      last = p.constantAlpha;
    }
    EXPECT_LT(last, 255);
  }
  EXPECT_EQ(played, std::vector<TacAnimEvent>{aeHiding});
  EXPECT_FALSE(IsWindowVisible(H()));
  EXPECT_EQ(GetWindowLongPtrW(H(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  EXPECT_EQ(provider->HideImage, nullptr);
  EXPECT_FALSE(InAnimationProcess);
  EXPECT_EQ(AnimWindowsAlive(), 0);
}

TEST_F(FormAnimTest, CoverShowsTheWindowOnTopAndGoesWithItsOwner) {
  form->Show();
  Pump();
  const std::size_t windows = ThreadWindows().size();
  PushRecorder recorder;
  {
    TacAnimForm cover = MakeCoverForm(H());
    ASSERT_NE(cover, nullptr);
    const HWND c = cover->Handle();
    EXPECT_EQ(cover->Tag(), acAnimWindowTag);
    EXPECT_TRUE(IsWindowVisible(c));
    const LONG_PTR ex = GetWindowLongPtrW(c, GWL_EXSTYLE);
    EXPECT_NE(ex & WS_EX_TOPMOST, 0);
    EXPECT_NE(ex & WS_EX_NOACTIVATE, 0);
    EXPECT_NE(ex & WS_EX_TOOLWINDOW, 0);
    RECT a, b;
    GetWindowRect(H(), &a);
    GetWindowRect(c, &b);
    EXPECT_TRUE(EqualRect(&a, &b));
    ASSERT_EQ(recorder.pushes.size(), 1u);
    EXPECT_EQ(recorder.pushes[0].constantAlpha, 255);
    EXPECT_EQ(recorder.pushes[0].AlphaAt(0, 0), 255);
  }
  EXPECT_EQ(ThreadWindows().size(), windows);
}

}  // namespace
}  // namespace skin
