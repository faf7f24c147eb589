// The show, hide and cross-fade animations of windows with extended borders: a dialog shows
// through its border window, which stays; a hiding dialog or form hands its border window to the
// hide, which fades it out and frees it; a skin change fades a new border window in while the old
// one fades out three times as fast and goes. Tested by the pictures pushed and the windows left.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acAnimForms.h"
#include "skin/forms/acBorderWnd.h"
#include "skin/forms/acDialogWnd.h"
#include "skin/forms/sSkinProvider.h"
#include "tests/skin/forms/LayeredPushes.h"
#include "tests/skin/forms/OtherWindow.h"
#include "tests/skin/forms/SkinnedForm.h"
#include "tests/skin/forms/TemplateDialog.h"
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
using test::WaitForHideEnd;

struct SilentDialogHost : IacDialogHost {
  void RescanControls() override {}
  void PrintControls(HDC) override {}
};

using test::KeepingDlgProc;

HWND MakeFadedDialog() {
  return test::MakeTemplateDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, L"Faded", KeepingDlgProc,
                                  {40, 40, 160, 80});
}

std::vector<int> AlphasTo(const std::vector<Push>& pushes, HWND w) {
  std::vector<int> a;
  for (const Push& p : pushes)
    if (p.wnd == w) a.push_back(p.constantAlpha);
  return a;
}

RECT WindowRectOf(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

class BorderAnimTest : public ::testing::Test {
 protected:
  Owned<TsSkinManager> manager = ManagerWithOurSkin();
  SilentDialogHost host;
  HWND dialog = nullptr;
  THandler<TacDialogWnd> dialogWnd;
  Owned<TForm> form;
  TsSkinProvider* provider = nullptr;

  void SetUp() override {
    manager->SetExtendedBorders(true);
    ASSERT_TRUE(manager->ExtendedBorders());
    for (TacFormAnimation* a : {static_cast<TacFormAnimation*>(&manager->AnimEffects().FormShow()),
                                static_cast<TacFormAnimation*>(&manager->AnimEffects().FormHide()),
                                static_cast<TacFormAnimation*>(&manager->AnimEffects().DialogShow()),
                                static_cast<TacFormAnimation*>(&manager->AnimEffects().DialogHide())})
      a->SetActive(false);
    SetCursorPos(0, 0);
  }
  void TearDown() override {
    ASSERT_TRUE(WaitForHideEnd());
    dialogWnd.reset();
    if (dialog != nullptr) DestroyWindow(dialog);
    if (provider != nullptr) classlib::Free(provider);
    form.reset();
    Pump();
    EXPECT_FALSE(InAnimationProcess);
    EXPECT_EQ(AnimWindowsAlive(), 0);
  }
  static void SetAnim(TacFormAnimation& a, int time) {
    a.SetActive(true);
    a.SetTime(std::uint16_t(time));
    a.SetMode(TacAnimType::atFading);
  }
  void MakeSkinnedDialog() {
    dialog = MakeFadedDialog();
    ASSERT_NE(dialog, nullptr);
    dialogWnd = TacMainWnd::Create<TacDialogWnd>(dialog, nullptr, manager.get(), "DIALOG", false, &host);
    dialogWnd->InitParams();
    SendMessageW(dialog, SM_ALPHACMD, AlphaCmd(ACMD_NEWSKIN), reinterpret_cast<LPARAM>(manager.get()));
    ASSERT_NE(dialogWnd->BorderForm, nullptr);
  }
  void MakeSkinnedForm() {
    provider = test::MakeSkinnedForm(form, manager.get(), L"Bordered", TRect{120, 100, 440, 320});
    form->Show();
    Pump();
    ASSERT_NE(provider->BorderForm, nullptr);
  }
  HWND DialogBorder() const { return dialogWnd->BorderForm->Handle(); }
  HWND FormBorder() const { return provider->BorderForm->Handle(); }
};

TEST_F(BorderAnimTest, DialogShowsThroughItsBorderWindowWhichStays) {
  SetAnim(manager->AnimEffects().DialogShow(), 24);
  MakeSkinnedDialog();
  PushRecorder recorder;
  ShowWindow(dialog, SW_SHOWNOACTIVATE);
  Pump();
  const HWND b = DialogBorder();
  ASSERT_NE(b, nullptr);
  ASSERT_GE(recorder.pushes.size(), 5u);
  // Frames 2, a dialog's steps of 255 / 3: the hidden start, three frames, the final picture, all
  // in the border window, each as large as it.
  const std::vector<int> alphas = AlphasTo(recorder.pushes, b);
  ASSERT_GE(alphas.size(), 5u);
  EXPECT_EQ(std::vector<int>(alphas.begin(), alphas.begin() + 5), (std::vector<int>{0, 85, 170, 255, 255}));
  const RECT br = WindowRectOf(b);
  const Push& first = recorder.pushes.front();
  EXPECT_EQ(first.wnd, b);
  EXPECT_EQ(first.width, br.right - br.left);
  EXPECT_EQ(first.height, br.bottom - br.top);
  // The shadow keeps its alpha, the client area (the children printed there) is opaque.
  ASSERT_FALSE(first.alpha.empty());
  EXPECT_LT(first.AlphaAt(0, first.height / 2), 255);
  EXPECT_EQ(first.AlphaAt(first.width / 2, first.height / 2), 255);
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_TRUE(IsWindowVisible(b));
  EXPECT_FALSE(InAnimationProcess);
  EXPECT_EQ(AnimWindowsAlive(), 1) << "only the border window";
  // The border window is back at work: next to the dialog, with the hole over its client area.
  EXPECT_TRUE(GetWindow(dialog, GW_HWNDNEXT) == b || GetWindow(b, GW_HWNDNEXT) == dialog);
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(b, rgn), ERROR);
  EXPECT_FALSE(PtInRegion(rgn, (br.right - br.left) / 2, (br.bottom - br.top) / 2));
  DeleteObject(rgn);
}

// A form shows through its border window as a dialog does: the whole picture (frame, shadow and
// client area) fades in where the border window stands around the form, and the window stays as
// the form's frame with its hole over the client area again.
TEST_F(BorderAnimTest, FormShowsThroughItsBorderWindowWhichStays) {
  struct Case {
    int time;
    std::vector<int> alphas;  // the hidden start, the frames, the final picture
  };
  // Frames = Time div 12, a form's steps of 255 / Frames: full at the last frame but one.
  const Case cases[] = {{24, {0, 128, 255, 255, 255}}, {100, {0, 32, 64, 96, 128, 159, 191, 223, 255, 255, 255}}};
  provider = test::MakeSkinnedForm(form, manager.get(), L"Bordered", TRect{120, 100, 440, 320});
  const TRect s = manager->Records().FormShadowSize;
  const TsSkinData& sd = manager->Records().SkinData;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    SetAnim(manager->AnimEffects().FormShow(), c.time);
    PushRecorder recorder;
    form->Show();
    Pump();
    ASSERT_NE(provider->BorderForm, nullptr);
    const HWND b = FormBorder();
    ASSERT_NE(b, nullptr);
    ASSERT_GE(recorder.pushes.size(), c.alphas.size());
    // Every picture of the show goes to the border window, as large as it, where the client area
    // of the form lies inside it by the skin's frame and the shadow.
    const RECT br = WindowRectOf(b);
    RECT client{};
    GetClientRect(form->Handle(), &client);
    MapWindowPoints(form->Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    for (std::size_t i = 0; i < c.alphas.size(); ++i) {
      SCOPED_TRACE(i);
      const Push& p = recorder.pushes[i];
      EXPECT_EQ(p.wnd, b);
      EXPECT_EQ(p.constantAlpha, c.alphas[i]);
      EXPECT_EQ(p.pos.x, br.left);
      EXPECT_EQ(p.pos.y, br.top);
      EXPECT_EQ(client.left - p.pos.x, s.Left + sd.ExBorderWidth);
      EXPECT_EQ(client.top - p.pos.y, s.Top + sd.ExTitleHeight);
      EXPECT_EQ(p.width, br.right - br.left);
      EXPECT_EQ(p.height, br.bottom - br.top);
    }
    // The whole picture: the shadow translucent, the frame and the client area opaque.
    const Push& first = recorder.pushes.front();
    ASSERT_FALSE(first.alpha.empty());
    const int shadow = first.AlphaAt(s.Left / 2, first.height / 2);
    EXPECT_GT(shadow, 0);
    EXPECT_LT(shadow, 255);
    EXPECT_EQ(first.AlphaAt(s.Left + 1, first.height / 2), 255);
    EXPECT_EQ(first.AlphaAt(first.width / 2, first.height / 2), 255);
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_TRUE(IsWindowVisible(b));
    EXPECT_FALSE(InAnimationProcess);
    EXPECT_EQ(AnimWindowsAlive(), 1) << "only the border window";
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(b, rgn), ERROR);
    EXPECT_FALSE(
        PtInRegion(rgn, (client.left + client.right) / 2 - br.left, (client.top + client.bottom) / 2 - br.top));
    EXPECT_TRUE(PtInRegion(rgn, client.left - br.left - 1, client.top - br.top));
    DeleteObject(rgn);
    form->Hide();
    Pump();
  }
}

// The picture the form animations show holds the form's windowed children where they stand in
// its client area, with the border window's frame and shadow around it or with its own frame.
TEST_F(BorderAnimTest, FormImageHoldsTheChildrenWhereTheClientAreaIs) {
  for (bool extended : {true, false}) {
    SCOPED_TRACE(extended ? "extended borders" : "own frame");
    manager->SetExtendedBorders(extended);
    Owned<TForm> f;
    TsSkinProvider* p = test::MakeSkinnedForm(f, manager.get(), L"Pictured", TRect{120, 100, 440, 320});
    auto* panel = classlib::Create<TPanel>(f.get());
    panel->SetParent(f.get());
    panel->SetBounds(10, 10, 40, 40);
    panel->SetBevelOuter(bvNone);
    panel->SetParentBackground(false);
    panel->SetColor(clRed);
    f->Show();
    Pump();
    // The client area's place in the picture, from the screen: against the border window, or the
    // form's own window.
    ASSERT_EQ(p->BorderForm != nullptr, extended);
    const HWND frame = extended ? p->BorderForm->Handle() : f->Handle();
    ASSERT_NE(frame, nullptr);
    const RECT r = WindowRectOf(frame);
    POINT c{0, 0};
    ClientToScreen(f->Handle(), &c);
    const int x = c.x - r.left, y = c.y - r.top;
    const std::unique_ptr<TBitmap> image = GetFormImage(p, false);
    ASSERT_NE(image, nullptr);
    GdiFlush();
    const TImage32View v = image->Image32View();
    EXPECT_EQ(v.At(x + 30, y + 30).U, 0xFFFF0000u) << "inside the panel, opaque";
    EXPECT_NE(v.At(x + 5, y + 5).U & 0xFFFFFFu, 0xFF0000u) << "above and left of the panel";
    classlib::Free(p);
    f.reset();
  }
}

TEST_F(BorderAnimTest, HidingDialogFadesOutItsBorderWindowAndShowsAFreshOneAgain) {
  SetAnim(manager->AnimEffects().DialogHide(), 24);
  MakeSkinnedDialog();
  ShowWindow(dialog, SW_SHOWNOACTIVATE);
  Pump();
  const HWND b = DialogBorder();
  ASSERT_NE(b, nullptr);
  PushRecorder recorder;
  ShowWindow(dialog, SW_HIDE);
  EXPECT_FALSE(InAnimationProcess);
  // The border window left the dialog: no longer owned by it, no longer the border form's.
  EXPECT_EQ(dialogWnd->BorderForm->Handle(), nullptr);
  ASSERT_TRUE(IsWindow(b));
  EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrW(b, GWLP_HWNDPARENT)), nullptr);
  ASSERT_TRUE(WaitForHideEnd());
  // 2 steps of 127.5 down from 255, then the last frame.
  EXPECT_EQ(AlphasTo(recorder.pushes, b), (std::vector<int>{255, 128, 0, 0}));
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(AnimWindowsAlive(), 0);
  ShowWindow(dialog, SW_SHOWNOACTIVATE);
  Pump();
  ASSERT_NE(DialogBorder(), nullptr);
  EXPECT_TRUE(IsWindowVisible(DialogBorder()));
}

TEST_F(BorderAnimTest, HidingFormFadesOutItsBorderWindow) {
  SetAnim(manager->AnimEffects().FormHide(), 24);
  MakeSkinnedForm();
  // The picture of the whole form as it began to hide, then the hide: the start, two steps, the
  // end; a translucent form's from its own alpha.
  struct Case {
    int formAlpha;  // 255: not AlphaBlend
    std::vector<int> alphas;
  };
  const Case cases[] = {{255, {255, 255, 128, 0, 0}}, {200, {200, 200, 100, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formAlpha);
    form->SetAlphaBlend(c.formAlpha != 255);
    form->SetAlphaBlendValue(c.formAlpha);
    const HWND b = FormBorder();
    ASSERT_NE(b, nullptr);
    PushRecorder recorder;
    form->Hide();
    EXPECT_FALSE(InAnimationProcess);
    ASSERT_TRUE(WaitForHideEnd());
    EXPECT_EQ(AlphasTo(recorder.pushes, b), c.alphas);
    const RECT fr = WindowRectOf(form->Handle());
    ASSERT_FALSE(recorder.pushes.empty());
    EXPECT_GT(recorder.pushes.back().width, fr.right - fr.left);
    EXPECT_FALSE(IsWindow(b));
    EXPECT_EQ(AnimWindowsAlive(), 0);
    form->Show();
    Pump();
    ASSERT_NE(FormBorder(), nullptr);
    EXPECT_TRUE(IsWindowVisible(FormBorder()));
  }
}

TEST_F(BorderAnimTest, SkinChangeFadesANewBorderWindowInAndTheOldOneOut) {
  MakeSkinnedForm();
  // The manager's default: 100 ms of fading.
  ASSERT_TRUE(manager->AnimEffects().SkinChanging().Active());
  const HWND old = FormBorder();
  ASSERT_NE(old, nullptr);
  PushRecorder recorder;
  provider->ShowAfterSkinChange();
  const HWND fresh = FormBorder();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old);
  // Frames 8, steps of 255 / 8 up; the old window at three times the distance to full, cut to 255.
  const std::vector<int> in = AlphasTo(recorder.pushes, fresh);
  ASSERT_GE(in.size(), 11u);
  EXPECT_EQ(std::vector<int>(in.begin(), in.begin() + 11),
            (std::vector<int>{0, 32, 64, 96, 128, 159, 191, 223, 255, 255, 255}));
  EXPECT_EQ(AlphasTo(recorder.pushes, old), (std::vector<int>{255, 255, 255, 255, 255, 192, 96, 0, 0}));
  EXPECT_FALSE(IsWindow(old));
  EXPECT_TRUE(IsWindowVisible(fresh));
  EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrW(fresh, GWLP_HWNDPARENT)), form->Handle());
  EXPECT_FALSE(InAnimationProcess);
  EXPECT_EQ(AnimWindowsAlive(), 1) << "only the new border window";
}

// The old border window fades out the picture of the whole form taken before the change (its
// client controls included), not the frame that is cached at the end of it; the picture then goes.
TEST_F(BorderAnimTest, ASkinChangeFadesOutTheLookTakenBeforeIt) {
  MakeSkinnedForm();
  const HWND old = FormBorder();
  ASSERT_NE(old, nullptr);
  // A picture nothing else would push: a size of its own, alpha 77 throughout.
  auto cover = NewBitmap32(50, 40);
  const TImage32View view = cover->Image32View();
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 50; ++x) view.At(x, y).U = 0x4D102030;
  GdiFlush();
  provider->CoverBmp = std::move(cover);
  PushRecorder recorder;
  provider->ShowAfterSkinChange();
  int toOld = 0;
  for (const Push& p : recorder.pushes) {
    if (p.wnd != old) continue;
    ++toOld;
    EXPECT_EQ(p.width, 50);
    EXPECT_EQ(p.height, 40);
    if (!p.alpha.empty()) EXPECT_EQ(p.AlphaAt(25, 20), 77);
  }
  EXPECT_GT(toOld, 0) << "the old window showed nothing";
  EXPECT_EQ(provider->CoverBmp, nullptr);
  EXPECT_FALSE(IsWindow(old));
}

// A maximised form with extended borders takes the maximised place of the skin now in use when it
// is shown again after the change (the place a maximise from the restored form gives), animated or
// not, and the window that was active stays so.
TEST_F(BorderAnimTest, AfterASkinChangeAMaximisedFormTakesTheNewSkinsMaximisedPlace) {
  MakeSkinnedForm();
  const HWND h = form->Handle();
  const test::OtherWindow other;
  TsSkinData& sd = manager->Records().SkinData;
  sd.ExDrawMode = 1;
  for (const bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "animated" : "at once");
    manager->AnimEffects().SkinChanging().SetActive(animated);
    ShowWindow(h, SW_MAXIMIZE);
    Pump();
    ASSERT_TRUE(IsZoomed(h));
    const RECT before = WindowRectOf(h);
    // The new skin's title buttons stand lower: the maximised form goes up by as much.
    sd.BITopMargin = std::int16_t(sd.BITopMargin + 5);
    ASSERT_TRUE(other.Activate());
    provider->ShowAfterSkinChange();
    Pump();
    const RECT after = WindowRectOf(h);
    EXPECT_TRUE(IsZoomed(h));
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(GetActiveWindow(), other.h);
    ShowWindow(h, SW_RESTORE);
    ShowWindow(h, SW_MAXIMIZE);
    Pump();
    const RECT expected = WindowRectOf(h);
    EXPECT_NE(expected.top, before.top) << "the skin's change moves the maximised place";
    EXPECT_EQ((TRect{after.left, after.top, after.right, after.bottom}),
              (TRect{expected.left, expected.top, expected.right, expected.bottom}));
    ShowWindow(h, SW_RESTORE);
    Pump();
  }
}

// What the form's provider and border window hold when the new skin reaches the form.
struct AtNewSkin {
  static inline HWND form = nullptr;
  static inline TsSkinProvider* provider = nullptr;
  static inline HWND border = nullptr;
  static inline bool seen = false, covered = false, copyBit = false, inAnimation = false;
  static inline std::size_t pushesToBorder = 0;
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && m->hwnd == form && m->message == SM_ALPHACMD && HIWORD(m->wParam) == ACMD_NEWSKIN &&
        !seen) {
      seen = true;
      covered = provider->CoverBmp != nullptr;
      copyBit = (provider->FormState() & 0x1000) != 0;
      inAnimation = InAnimationProcess;
      for (const Push& p : PushRecorder::pushes)
        if (p.wnd == border && p.constantAlpha == 255 && covered && p.width == provider->CoverBmp->Width() &&
            p.height == provider->CoverBmp->Height())
          ++pushesToBorder;
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }
};

TEST_F(BorderAnimTest, ASkinChangeShowsTheOldLookInTheBorderWindowUntilTheNewOneFadesIn) {
  MakeSkinnedForm();
  ASSERT_TRUE(manager->AnimEffects().SkinChanging().Active());
  TsStoredSkin* second = manager->InternalSkins().Add();
  second->Name = L"Second";
  second->Data = test::OurSkin();
  AtNewSkin::form = form->Handle();
  AtNewSkin::provider = provider;
  AtNewSkin::border = FormBorder();
  PushRecorder recorder;
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &AtNewSkin::Hook, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  manager->SetSkinName(L"Second");
  UnhookWindowsHookEx(hook);
  ASSERT_TRUE(AtNewSkin::seen);
  EXPECT_TRUE(AtNewSkin::covered) << "the form was copied before the change";
  EXPECT_TRUE(AtNewSkin::copyBit);
  EXPECT_TRUE(AtNewSkin::inAnimation);
  EXPECT_EQ(AtNewSkin::pushesToBorder, 1u) << "the copy shown in the border window, opaque";
  // Afterwards the copy is gone and the form is itself again.
  EXPECT_EQ(provider->CoverBmp, nullptr);
  EXPECT_EQ(provider->FormState() & 0x11000u, 0u);
  EXPECT_FALSE(InAnimationProcess);
}

// A hide shorter than one frame (12 ms) plays nothing: the border window goes with the form at
// once instead of waiting for a fade that never comes. From one frame on the fade has it.
TEST_F(BorderAnimTest, AHideTooShortForAFrameLetsTheBorderWindowGoWithTheForm) {
  MakeSkinnedForm();
  for (const int time : {11, 12}) {
    SCOPED_TRACE(time);
    SetAnim(manager->AnimEffects().FormHide(), time);
    const HWND b = FormBorder();
    ASSERT_NE(b, nullptr);
    PushRecorder recorder;
    form->Hide();
    const bool goneAtOnce = !IsWindow(b);
    ASSERT_TRUE(WaitForHideEnd());
    EXPECT_EQ(goneAtOnce, time < 12);
    EXPECT_EQ(AlphasTo(recorder.pushes, b).empty(), time < 12) << "the fade is drawn on the border window";
    EXPECT_FALSE(IsWindow(b));
    form->Show();
    Pump();
    ASSERT_NE(FormBorder(), nullptr);
  }
}

}  // namespace
}  // namespace skin
