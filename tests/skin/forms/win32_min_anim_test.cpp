// The minimise and restore animation, the title-button glow and blending while moving on a skinned
// form. Timers are ticked by hand (their workers tick only through the message queue, which these
// tests do not pump while an animation runs); the pictures pushed to layered windows are recorded
// in place of UpdateLayeredWindow, since alpha never reaches an Xvfb screen. The taskbar is a fake
// one made in this process: Wine's own is zero-sized and has no button chain.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "classlib/Forms.h"
#include "classlib/GdiObject.h"
#include "classlib/Menus.h"
#include "classlib/ScopeExit.h"
#include "skin/core/acGlow.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acAnimForms.h"
#include "skin/forms/acDwmWin32.h"
#include "skin/forms/acMinAnim.h"
#include "skin/forms/acMoveAnim.h"
#include "skin/forms/acSBAnimation.h"
#include "skin/forms/acTaskbarButton.h"
#include "skin/forms/sSkinProvider.h"
#include "tests/skin/forms/FakeComposition.h"
#include "tests/skin/forms/OtherWindow.h"
#include "tests/skin/windows/WindowsFixture.h"
#include "tests/support/ModalWatchdog.h"
#include "tests/support/MoveCursor.h"
#include "tests/support/ScreenGrab.h"
#include "tests/support/ComposedDesktop.h"

namespace skin {
namespace {

using namespace classlib;
using test::ManagerWithOurSkin;
using test::Owned;
using testsupport::InputUntil;

struct Push {
  HWND wnd;
  int alpha;
  POINT pos;
  SIZE size;
};

struct PushRecorder {
  static inline std::vector<Push> pushes;
  static BOOL WINAPI Record(HWND wnd, HDC dst, POINT* pos, SIZE* size, HDC src, POINT* srcPos, COLORREF key,
                            BLENDFUNCTION* blend, DWORD flags) {
    RECT r{};
    GetWindowRect(wnd, &r);
    pushes.push_back({wnd, blend->SourceConstantAlpha, pos != nullptr ? *pos : POINT{r.left, r.top}, *size});
    return UpdateLayeredWindow(wnd, dst, pos, size, src, srcPos, key, blend, flags);
  }
  PushRecorder() {
    pushes.clear();
    SetUpdateLayeredWindow(&Record);
  }
  ~PushRecorder() { SetUpdateLayeredWindow(nullptr); }
  static std::vector<int> AlphasTo(HWND wnd) {
    std::vector<int> a;
    for (const Push& p : pushes)
      if (p.wnd == wnd) a.push_back(p.alpha);
    return a;
  }
};

BOOL CALLBACK CollectWindow(HWND w, LPARAM l) {
  reinterpret_cast<std::set<HWND>*>(l)->insert(w);
  return TRUE;
}

int AnimWindowsAlive() {
  std::set<HWND> found;
  EnumThreadWindows(GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&found));
  int alive = 0;
  for (HWND w : found) {
    TWinControl* control = FindControl(w);
    if (control != nullptr && control->Tag() == acAnimWindowTag) ++alive;
  }
  return alive;
}

LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

void RegisterPlainClass(const wchar_t* name) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &PlainProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = name;
  RegisterClassW(&wc);
}

// What a task button's data starts with: the window it stands for.
struct TaskData {
  HWND wnd;
};

// The shell's taskbar as the search expects it, in this process: a tray window of the given
// rectangle and, with Buttons, the chain down to a tool bar whose buttons are (in order) a
// separator, a hidden button and a button of another window, all three naming Target, then
// Target's own button.
struct FakeTaskbar {
  static inline HWND tray = nullptr;
  static HWND Find() { return tray; }
  HWND toolBar = nullptr;
  TaskData targetData{}, otherData{};

  FakeTaskbar(RECT bar, bool buttons, HWND target) {
    RegisterPlainClass(L"Shell_TrayWnd");
    RegisterPlainClass(L"MSTaskSwWClass");
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_COOL_CLASSES};
    InitCommonControlsEx(&icc);
    tray = CreateWindowExW(WS_EX_TOOLWINDOW, L"Shell_TrayWnd", L"", WS_POPUP, bar.left, bar.top, bar.right - bar.left,
                           bar.bottom - bar.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetShellTrayFinder(&Find);
    if (!buttons) return;
    const HWND rebar = CreateWindowExW(0, REBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, bar.right - bar.left,
                                       bar.bottom - bar.top, tray, nullptr, GetModuleHandleW(nullptr), nullptr);
    const HWND tasks = CreateWindowExW(0, L"MSTaskSwWClass", L"", WS_CHILD | WS_VISIBLE, 0, 0, bar.right - bar.left,
                                       bar.bottom - bar.top, rebar, nullptr, GetModuleHandleW(nullptr), nullptr);
    toolBar =
        CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NODIVIDER, 0, 0,
                        bar.right - bar.left, bar.bottom - bar.top, tasks, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(toolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    targetData.wnd = target;
    otherData.wnd = tray;
    const auto data = [](TaskData& d) { return reinterpret_cast<DWORD_PTR>(&d); };
    TBBUTTON b[4] = {};
    b[0] = {I_IMAGENONE, 1, TBSTATE_ENABLED, BTNS_SEP, {}, data(targetData), 0};
    b[1] = {I_IMAGENONE, 2, TBSTATE_ENABLED | TBSTATE_HIDDEN, BTNS_BUTTON, {}, data(targetData), 0};
    b[2] = {I_IMAGENONE, 3, TBSTATE_ENABLED, BTNS_BUTTON, {}, data(otherData), 0};
    b[3] = {I_IMAGENONE, 4, TBSTATE_ENABLED, BTNS_BUTTON, {}, data(targetData), 0};
    SendMessageW(toolBar, TB_SETBUTTONSIZE, 0, MAKELPARAM(60, 24));
    SendMessageW(toolBar, TB_ADDBUTTONSW, 4, reinterpret_cast<LPARAM>(b));
  }
  ~FakeTaskbar() {
    SetShellTrayFinder(nullptr);
    DestroyWindow(tray);
    tray = nullptr;
  }
  // The target's button on the screen, by the tool bar's own answer.
  TRect ButtonOnScreen() const {
    RECT r{};
    SendMessageW(toolBar, TB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(toolBar, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
  }
};

bool Layered(HWND h) { return (GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

int LayeredAlpha(HWND h) {
  BYTE alpha = 0;
  DWORD flags = 0;
  if (!GetLayeredWindowAttributes(h, nullptr, &alpha, &flags) || (flags & LWA_ALPHA) == 0) return -1;
  return alpha;
}

class AnimFixture : public ::testing::Test {
 protected:
  testsupport::ComposedDesktop composed;
  Owned<TsSkinManager> manager = ManagerWithOurSkin();
  Owned<TForm> form;
  TsSkinProvider* provider = nullptr;
  PushRecorder recorder;

  virtual TForm* MakeForm() { return classlib::Create<TForm>(nullptr); }
  void SetUp() override {
    RegisterSkinProviderClasses();
    form.reset(MakeForm());
    form->SetBounds(100, 100, 320, 240);
    form->SetCaption(L"Animated");
    form->HandleNeeded();
    provider = classlib::Create<TsSkinProvider>(form.get());
    provider->SkinData()->SetSkinManager(manager.get());
    provider->PrepareForm();
    manager->AnimEffects().FormShow().SetActive(false);
    manager->AnimEffects().FormHide().SetActive(false);
    form->Show();
    provider->PaintAll();
  }
  void TearDown() override {
    classlib::Free(provider);
    provider = nullptr;
    form.reset();
    EXPECT_EQ(AnimWindowsAlive(), 0);
    EXPECT_FALSE(InAnimationProcess);
  }
  HWND H() const { return form->Handle(); }
  TacMinTimer* MinTimer() const { return dynamic_cast<TacMinTimer*>(provider->FormTimer.get()); }
  // Ticks the running minimise or restore until its state bit falls; the number of ticks.
  int TickUntil(unsigned bit) {
    MinTimer()->SetEnabled(false);
    int ticks = 0;
    while ((provider->FormState() & bit) != 0 && ticks < 40) {
      MinTimer()->TimeHandler();
      ++ticks;
    }
    return ticks;
  }
  // The window that shows the frames: the cover, or the border window with extended borders.
  HWND Cover() const { return MinTimer()->AnimWnd(); }
  void UseExtendedBorders() {
    manager->SetExtendedBorders(true);
    provider->InitExBorders(manager->ExtendedBorders());
    ASSERT_NE(provider->BorderForm, nullptr);
    provider->BorderForm->UpdateExBordersPos(true, 255);
    ASSERT_NE(provider->BorderForm->Handle(), nullptr);
  }
};

// The main form: its window has the taskbar button, and its minimise and restore animate.
class MinimiseTest : public AnimFixture {
 protected:
  TForm* MakeForm() override {
    TForm* f = nullptr;
    Application->CreateForm(f);
    EXPECT_EQ(Application->MainForm(), f);
    return f;
  }
};

TEST_F(MinimiseTest, MinimiseShrinksTowardsTheTaskbarButtonInThirteenStepsOf255Over12) {
  FakeTaskbar bar({0, 728, 1024, 768}, true, H());
  const TRect button = bar.ButtonOnScreen();
  ASSERT_NE(button.Left, button.Right);
  SendMessageW(H(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_NE(MinTimer(), nullptr);
  EXPECT_TRUE(IsIconic(H()));
  EXPECT_TRUE(Layered(H()));
  EXPECT_EQ(LayeredAlpha(H()), 0);
  EXPECT_NE(provider->FormState() & kFormMinimizing, 0u);
  EXPECT_EQ(MinTimer()->Motion.RectTo, button);
  const HWND cover = Cover();
  ASSERT_NE(cover, nullptr);
  PushRecorder::pushes.clear();

  EXPECT_EQ(TickUntil(kFormMinimizing), 13);
  const std::vector<int> expected{234, 213, 192, 171, 150, 129, 108, 87, 66, 45, 24, 3};
  EXPECT_EQ(PushRecorder::AlphasTo(cover), expected);
  // Every frame is the window's size, its image centred; the first centre has moved a
  // thirteenth of the way from the window's centre (260, 220) to the button's.
  const double bx = (button.Left + button.Right) / 2, by = (button.Top + button.Bottom) / 2;
  ASSERT_FALSE(PushRecorder::pushes.empty());
  const Push& first = PushRecorder::pushes.front();
  EXPECT_EQ(first.size.cx, 320);
  EXPECT_EQ(first.size.cy, 240);
  EXPECT_NEAR(first.pos.x + 160, 260 + (bx - 260) / 13, 1.0);
  EXPECT_NEAR(first.pos.y + 120, 220 + (by - 220) / 13, 1.0);
  const Push& last = PushRecorder::pushes.back();
  EXPECT_NEAR(last.pos.x + 160, 260 + 12 * (bx - 260) / 13, 1.0);
  EXPECT_NEAR(last.pos.y + 120, 220 + 12 * (by - 220) / 13, 1.0);

  EXPECT_TRUE(MinTimer()->Minimized);
  EXPECT_FALSE(Layered(H()));
  EXPECT_FALSE(provider->fAnimating);
  EXPECT_FALSE(IsWindowVisible(cover));
  EXPECT_FALSE(InAnimationProcess);
}

TEST_F(MinimiseTest, RestoreGrowsBackAndTheCoverGoesEveryCycle) {
  FakeTaskbar bar({0, 728, 1024, 768}, true, H());
  int restores = 0;
  Application->OnRestore = [&restores](TObject* Sender) {
    EXPECT_EQ(Sender, Application.operator->());
    ++restores;
  };
  const classlib::TScopeExit noEvent([] { Application->OnRestore = nullptr; });
  for (int cycle = 0; cycle < 2; ++cycle) {
    SendMessageW(H(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_NE(MinTimer(), nullptr);
    TickUntil(kFormMinimizing);
    ASSERT_TRUE(IsIconic(H()));
    EXPECT_EQ(AnimWindowsAlive(), 1) << "the hidden cover waits for the restore";

    const HWND cover = Cover();
    PushRecorder::pushes.clear();
    SendMessageW(H(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(H()));
    EXPECT_NE(provider->FormState() & kFormRestoring, 0u);
    EXPECT_EQ(LayeredAlpha(H()), 0);
    EXPECT_EQ(restores, cycle) << "raised once the restore has ended";
    EXPECT_EQ(TickUntil(kFormRestoring), 13);
    EXPECT_EQ(restores, cycle + 1);
    const std::vector<int> expected{21, 42, 63, 84, 105, 126, 147, 168, 189, 210, 231, 252, 255};
    EXPECT_EQ(PushRecorder::AlphasTo(cover), expected);
    // The last picture is the window's own at its place at rest.
    EXPECT_EQ(PushRecorder::pushes.back().pos.x, 100);
    EXPECT_EQ(PushRecorder::pushes.back().pos.y, 100);

    EXPECT_TRUE(IsWindowVisible(H()));
    EXPECT_FALSE(Layered(H()));
    EXPECT_EQ(provider->FormState(), 0u);
    EXPECT_FALSE(provider->fAnimating);
    EXPECT_FALSE(MinTimer()->Minimized);
    EXPECT_EQ(Cover(), nullptr);
    EXPECT_EQ(AnimWindowsAlive(), 0) << "cycle " << cycle;
  }
}

// Maximising a form that the minimise animation holds down: the restore animation runs first.
void ExpectTheMaximiseGrowsBackFirst(TsSkinProvider* provider, HWND h, const std::function<int(unsigned)>& tickUntil) {
  auto* timer = dynamic_cast<TacMinTimer*>(provider->FormTimer.get());
  ASSERT_NE(timer, nullptr);
  ASSERT_TRUE(timer->Minimized);
  SendMessageW(h, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_NE(provider->FormState() & kFormRestoring, 0u) << "the restore animation runs";
  EXPECT_TRUE(IsZoomed(h));
  tickUntil(kFormRestoring);
  EXPECT_FALSE(timer->Minimized);
  EXPECT_TRUE(IsWindowVisible(h));
  SendMessageW(h, WM_SYSCOMMAND, SC_RESTORE, 0);
}

TEST_F(MinimiseTest, MaximisedFromTheTaskbarWhileDownTheFormGrowsBackFirst) {
  FakeTaskbar bar({0, 728, 1024, 768}, true, H());
  SendMessageW(H(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_NE(MinTimer(), nullptr);
  TickUntil(kFormMinimizing);
  ExpectTheMaximiseGrowsBackFirst(provider, H(), [this](unsigned bit) { return TickUntil(bit); });
}

// An MDI main form minimises as the system does it, and the animation (started as the taskbar's
// hook starts it) holds it down the same.
class MDIParentMinimiseTest : public MinimiseTest {
 protected:
  TForm* MakeForm() override {
    TForm* f = MinimiseTest::MakeForm();
    f->SetFormStyle(fsMDIForm);
    return f;
  }
};

TEST_F(MDIParentMinimiseTest, MaximisedFromTheTaskbarWhileDownTheParentGrowsBackFirst) {
  ASSERT_EQ(form->FormStyle(), fsMDIForm);
  FakeTaskbar bar({0, 728, 1024, 768}, true, H());
  StartMinimizing(provider);
  ShowWindow(H(), SW_MINIMIZE);
  ASSERT_NE(MinTimer(), nullptr);
  TickUntil(kFormMinimizing);
  ExpectTheMaximiseGrowsBackFirst(provider, H(), [this](unsigned bit) { return TickUntil(bit); });
}

// Under desktop composition, without extended borders, the main form on the taskbar comes back
// through its restore animation too, and its minimise timer no longer holds it for minimised.
TEST_F(MinimiseTest, UnderCompositionTheMainFormRestoresThroughItsAnimation) {
  FakeTaskbar bar({0, 728, 1024, 768}, true, H());
  const test::FakeComposition composition;
  ASSERT_TRUE(Application->MainFormOnTaskBar());
  ASSERT_EQ(provider->BorderForm, nullptr);
  SendMessageW(H(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_NE(MinTimer(), nullptr);
  TickUntil(kFormMinimizing);
  ASSERT_TRUE(MinTimer()->Minimized);
  SendMessageW(H(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_NE(provider->FormState() & kFormRestoring, 0u) << "the restore animation runs";
  EXPECT_EQ(TickUntil(kFormRestoring), 13);
  EXPECT_FALSE(MinTimer()->Minimized);
  EXPECT_FALSE(IsIconic(H()));
  EXPECT_FALSE(Layered(H()));
}

// A translucent form (AlphaBlendValue 200) shrinks from 200 in steps of 200 / 12, grows back to
// 200 and keeps it, also while it sits minimised.
TEST_F(MinimiseTest, TranslucentFormMinimisesFromItsOwnAlphaAndGetsItBack) {
  FakeTaskbar bar({0, 728, 1024, 768}, true, H());
  form->SetAlphaBlend(true);
  form->SetAlphaBlendValue(200);
  SendMessageW(H(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_NE(MinTimer(), nullptr);
  EXPECT_EQ(LayeredAlpha(H()), 0);
  const HWND cover = Cover();
  PushRecorder::pushes.clear();
  EXPECT_EQ(TickUntil(kFormMinimizing), 12);
  EXPECT_EQ(PushRecorder::AlphasTo(cover), (std::vector<int>{183, 166, 149, 132, 115, 98, 81, 64, 47, 30, 13}));
  EXPECT_EQ(LayeredAlpha(H()), 200);

  PushRecorder::pushes.clear();
  SendMessageW(H(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_EQ(LayeredAlpha(H()), 0);
  EXPECT_EQ(TickUntil(kFormRestoring), 12);
  EXPECT_EQ(PushRecorder::AlphasTo(cover), (std::vector<int>{17, 34, 51, 68, 85, 102, 119, 136, 153, 170, 187, 200}));
  EXPECT_TRUE(IsWindowVisible(H()));
  EXPECT_EQ(LayeredAlpha(H()), 200);
  EXPECT_EQ(provider->FormState(), 0u);
}

TEST_F(MinimiseTest, RestoreRequestedMidWayTurnsAroundFromTheCurrentAlpha) {
  FakeTaskbar bar({0, 728, 1024, 768}, true, H());
  SendMessageW(H(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  MinTimer()->SetEnabled(false);
  for (int i = 0; i < 5; ++i) MinTimer()->TimeHandler();
  EXPECT_EQ(MinTimer()->Motion.CurrentAlpha, 150);
  const HWND cover = Cover();
  PushRecorder::pushes.clear();
  SendMessageW(H(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_EQ(TickUntil(kFormRestoring), 5);
  const std::vector<int> expected{171, 192, 213, 234, 255};
  EXPECT_EQ(PushRecorder::AlphasTo(cover), expected);
  EXPECT_TRUE(IsWindowVisible(H()));
  EXPECT_FALSE(Layered(H()));
  EXPECT_EQ(provider->FormState(), 0u);
}

// With its timer running on its own: the whole cycle ends within its time, as the message loop
// hands it the ticks.
TEST_F(MinimiseTest, RunningTimerPlaysAWholeCycle) {
  FakeTaskbar bar({0, 728, 1024, 768}, true, H());
  const auto pumpWhile = [&](unsigned bit) {
    const DWORD start = GetTickCount();
    while ((provider->FormState() & bit) != 0 && GetTickCount() - start < 2000) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      Sleep(5);
    }
    return (provider->FormState() & bit) == 0;
  };
  SendMessageW(H(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(pumpWhile(kFormMinimizing));
  EXPECT_TRUE(IsIconic(H()));
  EXPECT_FALSE(Layered(H()));
  SendMessageW(H(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(pumpWhile(kFormRestoring));
  EXPECT_TRUE(IsWindowVisible(H()));
  EXPECT_FALSE(IsIconic(H()));
  EXPECT_FALSE(Layered(H()));
  EXPECT_EQ(AnimWindowsAlive(), 0);
  EXPECT_FALSE(MinTimer()->Enabled());
}

TEST_F(AnimFixture, WithoutAButtonTheImageHeadsForTheTaskbarEdgeOrTheOrigin) {
  manager->AnimEffects().Minimizing().SetTime(200);
  {
    FakeTaskbar bar({0, 0, 40, 768}, false, H());
    StartMinimizing(provider);
    ASSERT_NE(MinTimer(), nullptr);
    EXPECT_EQ(MinTimer()->TBPosition, 1u);
    EXPECT_EQ(MinTimer()->Motion.RectTo, (TRect{40, 220, 40, 220}));
    TickUntil(kFormMinimizing);
  }
  provider->FormTimer.reset();
  SetShellTrayFinder([]() -> HWND { return nullptr; });
  StartMinimizing(provider);
  SetShellTrayFinder(nullptr);
  EXPECT_EQ(MinTimer()->Motion.RectTo, TRect{}) << "no taskbar at all";
  TickUntil(kFormMinimizing);
}

// A secondary form has no taskbar button of its own: it shrinks towards the program's one, the
// main form's or, with the main form off the taskbar, the application window's.
TEST_F(AnimFixture, ASecondaryFormShrinksTowardsTheProgramsTaskbarButton) {
  ASSERT_EQ(Application->MainForm(), nullptr);
  TForm* mainForm = nullptr;
  Application->CreateForm(mainForm);
  ASSERT_EQ(Application->MainForm(), mainForm);
  const auto cleanUp = classlib::TScopeExit([&] {
    Application->SetMainFormOnTaskBar(true);
    classlib::Free(mainForm);
  });
  for (const bool onTaskBar : {true, false}) {
    Application->SetMainFormOnTaskBar(onTaskBar);
    const HWND owner = onTaskBar ? mainForm->Handle() : Application->Handle();
    FakeTaskbar bar({0, 728, 1024, 768}, true, owner);
    const TRect button = bar.ButtonOnScreen();
    ASSERT_NE(button.Left, button.Right);
    StartMinimizing(provider);
    ASSERT_NE(MinTimer(), nullptr);
    EXPECT_EQ(MinTimer()->Motion.RectTo, button) << "main form on the taskbar: " << onTaskBar;
    TickUntil(kFormMinimizing);
    provider->FormTimer.reset();
  }
}

// Shown again by the program rather than through the animation: the next minimise starts afresh
// from where the window stands.
TEST_F(MinimiseTest, RestoredBehindTheAnimationsBackTheNextMinimiseStartsAfresh) {
  FakeTaskbar bar({0, 728, 1024, 768}, true, H());
  SendMessageW(H(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  TickUntil(kFormMinimizing);
  ASSERT_TRUE(MinTimer()->Minimized);
  ShowWindow(H(), SW_RESTORE);
  SetWindowPos(H(), nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(H(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_EQ(MinTimer()->Motion.RectFrom, (TRect{200, 150, 520, 390}));
  PushRecorder::pushes.clear();
  EXPECT_EQ(TickUntil(kFormMinimizing), 13);
  EXPECT_EQ(PushRecorder::AlphasTo(Cover()).size(), 12u);
  EXPECT_FALSE(Layered(H()));
}

// The blur behind the border window, as the composition service is asked for it.
struct BlurCalls {
  struct Call {
    HWND wnd;
    BOOL enable;
  };
  struct BlurBehind {
    DWORD flags;
    BOOL enable;
    HRGN region;
    BOOL transition;
  };
  static inline std::vector<Call> calls;
  static inline BOOL composition = FALSE;
  static HRESULT WINAPI IsEnabled(BOOL* on) {
    *on = composition;
    return S_OK;
  }
  static HRESULT WINAPI Blur(HWND w, const BlurBehind* b) {
    calls.push_back({w, b->enable});
    return S_OK;
  }
  static void* Resolve(const char* name) {
    const std::string n(name);
    if (n == "DwmIsCompositionEnabled") return reinterpret_cast<void*>(&IsEnabled);
    if (n == "DwmEnableBlurBehindWindow") return reinterpret_cast<void*>(&Blur);
    return nullptr;
  }
  static int Windows7() { return 6; }
  explicit BlurCalls(bool Composition) {
    calls.clear();
    composition = Composition ? TRUE : FALSE;
    SetOsMajorVersion(&Windows7);
    SetDwmResolver(&Resolve);
  }
  ~BlurCalls() {
    SetDwmResolver(nullptr);
    SetOsMajorVersion(nullptr);
  }
};

// A minimise with extended borders switches the blur behind the border window off; without
// composition (as under Wine) the switch is not asked at all.
TEST_F(MinimiseTest, MinimiseSwitchesTheBorderWindowsBlurOffOnlyUnderComposition) {
  FakeTaskbar bar({0, 728, 1024, 768}, true, H());
  UseExtendedBorders();
  for (bool composition : {false, true}) {
    SCOPED_TRACE(composition ? "composition" : "no composition");
    if (provider->BorderForm->Handle() == nullptr) {
      SendMessageW(H(), WM_SYSCOMMAND, SC_RESTORE, 0);
      TickUntil(kFormRestoring);
    }
    const HWND border = provider->BorderForm->Handle();
    ASSERT_NE(border, nullptr);
    BlurCalls blur(composition);
    SendMessageW(H(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_NE(MinTimer(), nullptr);
    if (composition) {
      // The border window placed for the start may switch it off too: every call does.
      ASSERT_FALSE(blur.calls.empty());
      for (const BlurCalls::Call& call : blur.calls) {
        EXPECT_EQ(call.wnd, border);
        EXPECT_FALSE(call.enable);
      }
    } else {
      EXPECT_TRUE(blur.calls.empty());
    }
    TickUntil(kFormMinimizing);
  }
  SendMessageW(H(), WM_SYSCOMMAND, SC_RESTORE, 0);
  TickUntil(kFormRestoring);
}

// With extended borders the border window goes at the end of the minimise, and the main form, which
// holds the taskbar button, is the active window again whatever was activated meanwhile.
TEST_F(MinimiseTest, WithExtendedBordersTheMinimisedMainFormIsActiveAgain) {
  FakeTaskbar bar({0, 728, 1024, 768}, true, H());
  UseExtendedBorders();
  ASSERT_TRUE(Application->MainFormOnTaskBar());
  SendMessageW(H(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_NE(MinTimer(), nullptr);
  const test::OtherWindow other;
  ASSERT_TRUE(other.Activate());
  TickUntil(kFormMinimizing);
  EXPECT_TRUE(IsIconic(H()));
  EXPECT_EQ(provider->BorderForm->Handle(), nullptr);
  EXPECT_EQ(GetActiveWindow(), H());
  SendMessageW(H(), WM_SYSCOMMAND, SC_RESTORE, 0);
  TickUntil(kFormRestoring);
}

// With extended borders the border window itself shrinks to the taskbar: the animation starts at
// its rectangle with the whole picture it shows (the skinned frame and shadow around the form),
// the window goes at the end of the minimise, and a new one grows back on restore and stays as
// the form's frame.
TEST_F(MinimiseTest, WithExtendedBordersTheBorderWindowShrinksAndANewOneGrowsBack) {
  FakeTaskbar bar({0, 728, 1024, 768}, true, H());
  UseExtendedBorders();
  const HWND border = provider->BorderForm->Handle();
  RECT b{};
  GetWindowRect(border, &b);
  const TRect atRest{b.left, b.top, b.right, b.bottom};
  ASSERT_GT(atRest.Right - atRest.Left, 320) << "the border window is wider than the form";
  // The frame as the cache holds it, at a few points: the shadow, the left side, the title.
  TBitmap* cache = provider->SkinData()->CacheBmp();
  ASSERT_NE(cache, nullptr);
  const int width = atRest.Right - atRest.Left, height = atRest.Bottom - atRest.Top;
  ASSERT_EQ(cache->Width(), width);
  ASSERT_EQ(cache->Height(), height);
  const TRect s = manager->Records().FormShadowSize;
  const POINT points[] = {{s.Left / 2, height / 2},
                          {s.Left + 1, height / 2},
                          {width / 3, s.Top + manager->Records().SkinData.ExTitleHeight / 2}};
  GdiFlush();
  std::vector<std::uint32_t> framePixels;
  for (const POINT& p : points) framePixels.push_back(cache->Image32View().At(p.x, p.y).U);
  EXPECT_LT(framePixels[0] >> 24, 255u) << "the shadow is translucent";

  SendMessageW(H(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_NE(MinTimer(), nullptr);
  EXPECT_EQ(MinTimer()->Motion.RectFrom, atRest);
  EXPECT_EQ(Cover(), border);
  {
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(border, rgn), ERROR) << "the whole picture shows";
    DeleteObject(rgn);
  }
  // The whole picture: the frame as the cache holds it, the client area opaque.
  TBitmap& saved = *MinTimer()->SavedImage;
  ASSERT_EQ(saved.Width(), atRest.Right - atRest.Left);
  ASSERT_EQ(saved.Height(), atRest.Bottom - atRest.Top);
  GdiFlush();
  for (std::size_t i = 0; i < std::size(points); ++i)
    EXPECT_EQ(saved.Image32View().At(points[i].x, points[i].y).U, framePixels[i]) << "point " << i;
  EXPECT_EQ(saved.Image32View().At(saved.Width() / 2, saved.Height() / 2).A, 255);

  PushRecorder::pushes.clear();
  EXPECT_EQ(TickUntil(kFormMinimizing), 13);
  ASSERT_FALSE(PushRecorder::pushes.empty());
  const Push& first = PushRecorder::pushes.front();
  EXPECT_EQ(first.wnd, border);
  EXPECT_EQ(first.alpha, 234);
  EXPECT_EQ(first.size.cx, atRest.Right - atRest.Left);
  EXPECT_EQ(first.size.cy, atRest.Bottom - atRest.Top);
  EXPECT_EQ(PushRecorder::AlphasTo(border).size(), 12u);
  EXPECT_TRUE(IsIconic(H()));
  EXPECT_EQ(provider->BorderForm->Handle(), nullptr);
  EXPECT_FALSE(provider->BorderForm->ExBorderShowing);
  EXPECT_EQ(AnimWindowsAlive(), 0);

  PushRecorder::pushes.clear();
  SendMessageW(H(), WM_SYSCOMMAND, SC_RESTORE, 0);
  const HWND fresh = provider->BorderForm->Handle();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(Cover(), fresh);
  EXPECT_EQ(TickUntil(kFormRestoring), 13);
  // The new window starts invisible, grows in twelve frames and ends with the saved picture at
  // the place at rest.
  const std::vector<int> grow = PushRecorder::AlphasTo(fresh);
  ASSERT_GE(grow.size(), 14u);
  EXPECT_EQ(std::vector<int>(grow.begin(), grow.begin() + 14),
            (std::vector<int>{0, 21, 42, 63, 84, 105, 126, 147, 168, 189, 210, 231, 252, 255}));
  const auto restEnd = std::find_if(PushRecorder::pushes.begin(), PushRecorder::pushes.end(),
                                    [&](const Push& p) { return p.wnd == fresh && p.alpha == 255; });
  ASSERT_NE(restEnd, PushRecorder::pushes.end());
  EXPECT_EQ(restEnd->pos.x, atRest.Left);
  EXPECT_EQ(restEnd->pos.y, atRest.Top);
  EXPECT_EQ(restEnd->size.cx, atRest.Right - atRest.Left);
  // Back at work as the form's frame: visible, not topmost, with its hole over the client area.
  EXPECT_EQ(provider->BorderForm->Handle(), fresh);
  EXPECT_TRUE(IsWindowVisible(fresh));
  EXPECT_EQ(GetWindowLongPtrW(fresh, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  RECT c{};
  GetClientRect(H(), &c);
  MapWindowPoints(H(), nullptr, reinterpret_cast<POINT*>(&c), 2);
  RECT nb{};
  GetWindowRect(fresh, &nb);
  EXPECT_EQ((TRect{nb.left, nb.top, nb.right, nb.bottom}), atRest);
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(fresh, rgn), ERROR);
  EXPECT_FALSE(PtInRegion(rgn, (c.left + c.right) / 2 - nb.left, (c.top + c.bottom) / 2 - nb.top));
  DeleteObject(rgn);
  EXPECT_FALSE(provider->BorderForm->ExBorderShowing);
  EXPECT_EQ(provider->FormState(), 0u);
  EXPECT_FALSE(Layered(H()));
  EXPECT_EQ(AnimWindowsAlive(), 1) << "only the border window";
}

TEST_F(AnimFixture, MinimisingSwitchedOffAnimatesNothing) {
  manager->AnimEffects().Minimizing().SetActive(false);
  StartMinimizing(provider);
  EXPECT_EQ(provider->FormTimer.get(), nullptr);
  EXPECT_FALSE(Layered(H()));
  EXPECT_EQ(provider->FormState(), 0u);
  EXPECT_FALSE(StartRestoring(provider));
}

// The search in the shell's tool bar: the right button among decoys, nothing on every way it can
// fail, and no handle left behind on any of them.
TEST(TaskbarButton, FoundAmongDecoysAndEveryWayOutReleasesWhatItTook) {
  RegisterPlainClass(L"acTaskTarget");
  const HWND target = CreateWindowExW(0, L"acTaskTarget", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  const HWND stranger = CreateWindowExW(0, L"acTaskTarget", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
  DWORD before = 0, after = 0;
  {
    FakeTaskbar bar({0, 728, 1024, 768}, true, target);
    const TRect expected = bar.ButtonOnScreen();
    ASSERT_NE(expected.Left, expected.Right);
    GetProcessHandleCount(GetCurrentProcess(), &before);
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(TaskbarButtonRect(bar.tray, target), expected);
      EXPECT_EQ(TaskbarButtonRect(bar.tray, stranger), TRect{});
    }
    GetProcessHandleCount(GetCurrentProcess(), &after);
    EXPECT_EQ(after, before);
    SendMessageW(bar.toolBar, TB_DELETEBUTTON, 3, 0);
    EXPECT_EQ(TaskbarButtonRect(bar.tray, target), TRect{}) << "only decoys left";
    while (SendMessageW(bar.toolBar, TB_DELETEBUTTON, 0, 0)) {}
    EXPECT_EQ(TaskbarButtonRect(bar.tray, target), TRect{}) << "no buttons";
    DestroyWindow(bar.toolBar);
    EXPECT_EQ(TaskbarButtonRect(bar.tray, target), TRect{}) << "no tool bar";
  }
  EXPECT_EQ(TaskbarButtonRect(nullptr, target), TRect{});
  DestroyWindow(target);
  DestroyWindow(stranger);
}

// ---- title-button glow ----

class GlowTest : public AnimFixture {
 protected:
  int glowIndex = -1;
  void SetUp() override {
    AnimFixture::SetUp();
    TacSkinRecords& rec = manager->Records();
    ASSERT_TRUE(manager->GetAllowGlowing());
    // A glow picture for the close button, 40 x 36, out of the master bitmap.
    TsMaskData md;
    md.ClassName = "GLOBALINFO";
    md.PropertyName = "BICONCLOSEGLOW0";
    md.R = {0, 0, 40, 36};
    md.ImageCount = 1;
    md.MaskType = 0;
    md.ImgType = TacImgType::itisaGlow;
    md.Manager = &rec;
    rec.ma.push_back(std::move(md));
    glowIndex = int(rec.ma.size()) - 1;
    rec.SkinData.BICloseGlowMargin = 6;
  }
  TacSBAnimation* Glow(TsCaptionButton& b) const { return b.Timer; }
  TRect ScreenOf(const TRect& r) const {
    RECT w{};
    GetWindowRect(H(), &w);
    return {w.left + r.Left, w.top + r.Top, w.left + r.Right, w.top + r.Bottom};
  }
};

TEST_F(GlowTest, HotCloseButtonGlowsLargerByTheMarginAndFadesInOverTenSteps) {
  const TRect btn = ScreenOf(provider->ButtonClose.Rect);
  ASSERT_GT(btn.Right - btn.Left, 0);
  ASSERT_TRUE(testsupport::MoveCursor((btn.Left + btn.Right) / 2, (btn.Top + btn.Bottom) / 2));
  provider->SetHotHT(HTCLOSE, true);
  TacSBAnimation* t = Glow(provider->ButtonClose);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->AForm);
  t->SetEnabled(false);
  RECT g{};
  GetWindowRect(t->AForm->Handle(), &g);
  EXPECT_EQ(g.left, btn.Left - 6);
  EXPECT_EQ(g.top, btn.Top - 6);
  EXPECT_EQ(g.right - g.left, 40);
  EXPECT_EQ(g.bottom - g.top, 36);
  const LONG_PTR ex = GetWindowLongPtrW(t->AForm->Handle(), GWL_EXSTYLE);
  EXPECT_EQ(ex & (WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW),
            WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW);
  for (int i = 0; i < 10; ++i) t->OnAnimTimer(t);
  const std::vector<int> fadeIn{25, 50, 75, 100, 125, 150, 175, 200, 225, 255};
  EXPECT_EQ(PushRecorder::AlphasTo(t->AForm->Handle()), fadeIn);
  EXPECT_EQ(provider->ButtonClose.State, 1);

  // Leaving: the button fades out over its levels and the window goes.
  const HWND glowWnd = t->AForm->Handle();
  PushRecorder::pushes.clear();
  provider->SetHotHT(0, true);
  EXPECT_EQ(provider->ButtonClose.Timer, t);
  t->SetEnabled(false);
  for (int i = 0; i < 12 && t->CurrentState != -1; ++i) t->OnAnimTimer(t);
  EXPECT_EQ(t->CurrentState, -1);
  EXPECT_FALSE(t->AForm);
  const std::vector<int> fadeOut{250, 225, 200, 175, 150, 125, 100, 75, 50, 25};
  EXPECT_EQ(PushRecorder::AlphasTo(glowWnd), fadeOut);
  EXPECT_EQ(AnimWindowsAlive(), 0);
}

// With extended borders the title buttons stand in the border window's picture: the glow is
// placed over the button there, not at the same offset from the form's own window.
TEST_F(GlowTest, WithExtendedBordersTheGlowStandsOverTheButtonOfTheBorderWindow) {
  manager->SetExtendedBorders(true);
  provider->InitExBorders(manager->ExtendedBorders());
  ASSERT_NE(provider->BorderForm, nullptr);
  provider->BorderForm->UpdateExBordersPos(true, 255);
  const HWND border = provider->BorderForm->Handle();
  ASSERT_NE(border, nullptr);
  RECT b{}, w{};
  GetWindowRect(border, &b);
  GetWindowRect(H(), &w);
  ASSERT_NE(b.left, w.left);
  const TRect r = provider->ButtonClose.Rect;
  ASSERT_GT(r.Right, r.Left);
  ASSERT_TRUE(testsupport::MoveCursor(b.left + (r.Left + r.Right) / 2, b.top + (r.Top + r.Bottom) / 2));
  provider->SetHotHT(HTCLOSE, true);
  TacSBAnimation* t = Glow(provider->ButtonClose);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->AForm);
  t->SetEnabled(false);
  RECT g{};
  GetWindowRect(t->AForm->Handle(), &g);
  // The glow covers the button where the border window shows it.
  EXPECT_LE(g.left, b.left + r.Left);
  EXPECT_LE(g.top, b.top + r.Top);
  EXPECT_GE(g.right, b.left + r.Right);
  EXPECT_GE(g.bottom, b.top + r.Bottom);
  provider->KillAnimations();
}

TEST_F(GlowTest, WithoutAGlowPictureTheWindowIsTheButtonsSizeAndPressedShowsAtOnce) {
  manager->Records().ma[std::size_t(glowIndex)].PropertyName = "SOMETHINGELSE";
  const TRect btn = ScreenOf(provider->ButtonMin.Rect);
  provider->SetHotHT(HTMINBUTTON, true);
  TacSBAnimation* t = Glow(provider->ButtonMin);
  ASSERT_NE(t, nullptr);
  t->SetEnabled(false);
  RECT g{};
  GetWindowRect(t->AForm->Handle(), &g);
  EXPECT_EQ((TRect{g.left, g.top, g.right, g.bottom}), btn);
  PushRecorder::pushes.clear();
  provider->ButtonMin.State = 2;
  provider->RepaintButton(HTMINBUTTON);
  ASSERT_TRUE(t->AForm);
  EXPECT_EQ(PushRecorder::AlphasTo(t->AForm->Handle()), std::vector<int>{255});
}

// While the form is busy (stretched by a double-click on its border window) a hot button is drawn
// at once, into the frame picture and onto the form's window where the border window holds it off
// the form's own corner; the skin's glow for the button shows while it is hot and goes with it.
TEST_F(GlowTest, WhileTheFormIsBusyAHotButtonIsDrawnAtOnceWithTheSkinsGlow) {
  UseExtendedBorders();
  // The skin's records come anew with the extended borders: the glow picture goes in again.
  TacSkinRecords& rec = manager->Records();
  if (manager->GetMaskIndex(manager->GetSkinIndex("GLOBALINFO"), "GLOBALINFO", "BICONCLOSEGLOW0") < 0) {
    TsMaskData md;
    md.ClassName = "GLOBALINFO";
    md.PropertyName = "BICONCLOSEGLOW0";
    md.R = {0, 0, 40, 36};
    md.ImageCount = 1;
    md.ImgType = TacImgType::itisaGlow;
    md.Manager = &rec;
    rec.ma.push_back(std::move(md));
  }
  rec.SkinData.BICloseGlow = 4;
  rec.SkinData.BICloseGlowMargin = 6;
  provider->SkinData()->BGChanged = true;
  provider->PaintAll();
  TBitmap* cache = provider->SkinData()->CacheBmp();
  const TRect r = provider->ButtonClose.Rect;
  ASSERT_GT(r.Right, r.Left);
  // A mark in the title band that only a whole rendering would paint over.
  const TPoint mark{r.Left - 30, r.Top + 2};
  cache->Image32View().At(mark.X, mark.Y).U = 0xFF123456u;
  const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
  const std::uint32_t normal = cache->Image32View().At(x, y).U;
  ASSERT_FALSE(provider->SkinData()->BGChanged);
  provider->SetFormState(0x2000, true);
  provider->SetHotHT(HTCLOSE, true);
  EXPECT_EQ(provider->ButtonClose.Timer, nullptr) << "no animation";
  EXPECT_EQ(cache->Image32View().At(mark.X, mark.Y).U, 0xFF123456u) << "the button alone was drawn";
  EXPECT_NE(cache->Image32View().At(x, y).U, normal) << "in its hot look";
  RECT b{};
  GetWindowRect(provider->BorderForm->Handle(), &b);

  const int id = provider->ButtonClose.GlowID;
  ASSERT_GE(id, 0);
  ASSERT_LT(std::size_t(id), Glows().size());
  ASSERT_NE(Glows()[std::size_t(id)], nullptr);
  RECT g{};
  GetWindowRect(Glows()[std::size_t(id)]->Wnd->Handle(), &g);
  // Around the button where the border window shows it.
  EXPECT_LE(g.left, b.left + r.Left);
  EXPECT_LE(g.top, b.top + r.Top);
  EXPECT_GE(g.right, b.left + r.Right);
  EXPECT_GE(g.bottom, b.top + r.Bottom);

  provider->SetHotHT(0, true);
  EXPECT_EQ(provider->ButtonClose.GlowID, -1);
  EXPECT_EQ(Glows()[std::size_t(id)], nullptr);
  // A button that is gone only takes its glow away.
  provider->SetHotHT(HTCLOSE, true);
  ASSERT_GE(provider->ButtonClose.GlowID, 0);
  const std::uint32_t before = cache->Image32View().At(x, y).U;
  provider->ButtonClose.State = -1;
  provider->RepaintButton(HTCLOSE);
  EXPECT_EQ(provider->ButtonClose.GlowID, -1);
  EXPECT_EQ(cache->Image32View().At(x, y).U, before);
  provider->SetFormState(0x2000, false);
  // The hidden glows' windows go with the messages that free them.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// What the pointer and the minimise button had come to, for a wait that ran out.
std::string MinButtonSeen(const TsSkinProvider& p, HWND form) {
  POINT cursor{};
  GetCursorPos(&cursor);
  const TacSBAnimation* glow = p.ButtonMin.Timer;
  return "the pointer at (" + std::to_string(cursor.x) + ", " + std::to_string(cursor.y) + "), the button's state " +
         std::to_string(p.ButtonMin.State) +
         (glow == nullptr ? ", no glow"
          : glow->AForm   ? ", a glow"
                          : ", a glow timer") +
         (bPressed ? ", pressed " + std::to_string(p.PressedHT) : ", nothing pressed") +
         (IsIconic(form) ? ", minimised" : ", not minimised") + ", form state " + std::to_string(p.FormState());
}

bool MinButtonGlows(const TsSkinProvider& p) { return p.ButtonMin.Timer != nullptr && p.ButtonMin.Timer->AForm; }

// Sends the pointer to the screen's corner, on every way out of a test that clicks through the
// system's input queue: left over a title button, it would keep the button hot for the tests after.
// The system reports the new place at once, the windows under the pointer see the move only as the
// thread's messages run: the place must have held a while with them handled.
void PointerToTheCorner() {
  const std::pair<LONG, LONG> corner{5, 5};
  testsupport::SendMouseInput(POINT{corner.first, corner.second}, 0);
  const auto at = testsupport::SteadyScreen(
      [] {
        POINT p{};
        GetCursorPos(&p);
        return std::pair{p.x, p.y};
      },
      [&](const auto& p) { return p == corner; });
  EXPECT_EQ(at, corner) << "the pointer did not stay in the corner";
}

// The glow window lies over the button the mouse is on: clicks go through it to the form.
TEST_F(GlowTest, ClicksGoThroughTheGlowToTheButton) {
  SetForegroundWindow(H());
  const auto park = classlib::TScopeExit(&PointerToTheCorner);
  const TRect btn = ScreenOf(provider->ButtonMin.Rect);
  const POINT at{(btn.Left + btn.Right) / 2, (btn.Top + btn.Bottom) / 2};
  ASSERT_TRUE(InputUntil(at, 0, [&] { return MinButtonGlows(*provider); }))
      << "hovering starts the glow; " << MinButtonSeen(*provider, H());
  EXPECT_EQ(WindowFromPoint(at), H());
  ASSERT_TRUE(InputUntil(at, MOUSEEVENTF_LEFTDOWN, [&] { return bPressed && provider->PressedHT == HTMINBUTTON; }))
      << MinButtonSeen(*provider, H());
  EXPECT_TRUE(InputUntil(at, MOUSEEVENTF_LEFTUP, [&] { return IsIconic(H()); })) << MinButtonSeen(*provider, H());
}

// A title image without a mask: its transparent colour stays out of the button's look in the glow
// window, so that the frame under that window shows there. (Our skin's cells with that colour are
// the normal ones: the image is made again for the normal state.)
TEST_F(GlowTest, AnUnmaskedButtonImageLeavesItsKeyColourTransparent) {
  TsCaptionButton& b = provider->ButtonMin;
  TsMaskData& md = manager->Records().ma[std::size_t(b.ImageIndex)];
  ASSERT_GT(md.MaskType, 0);
  md.MaskType = 0;
  provider->SetHotHT(HTMINBUTTON, true);
  TacSBAnimation* t = Glow(b);
  ASSERT_NE(t, nullptr);
  t->SetEnabled(false);
  b.State = 0;
  t->ABmp.reset();
  t->MakeImg();
  ASSERT_TRUE(t->ABmp);
  const TImage32View v = t->ABmp->Image32View();
  const TImage32View src = md.Source();
  int keys = 0, keysShown = 0, drawn = 0;
  for (int y = 0; y < v.Height; ++y)
    for (int x = 0; x < v.Width; ++x) {
      if (!src.Contains(md.R.Left + x, md.R.Top + y)) continue;
      const bool key = (src.At(md.R.Left + x, md.R.Top + y).U & 0xFFFFFFu) == 0xFF00FFu;
      const bool shown = (v.At(x, y).U >> 24) != 0;
      keys += key ? 1 : 0;
      keysShown += key && shown ? 1 : 0;
      drawn += !key && shown ? 1 : 0;
    }
  EXPECT_GT(keys, 0);
  EXPECT_GT(drawn, 0);
  EXPECT_EQ(keysShown, 0);
}

// Under Wine the pointer the system reports may lag behind a fast click: a held button's glow
// never declares the mouse gone, the release decides.
TEST_F(GlowTest, HeldButtonKeepsItsPressWhereverThePointerIsReported) {
  ASSERT_TRUE(testsupport::MoveCursor(2, 2));
  provider->SetPressedHT(HTCLOSE);
  ASSERT_TRUE(bPressed);
  TacSBAnimation* t = provider->ButtonClose.Timer;
  ASSERT_NE(t, nullptr);
  for (int i = 0; i < 3; ++i) t->OnAnimTimer(t);
  EXPECT_TRUE(bPressed);
  EXPECT_EQ(provider->ButtonClose.State, 2);
  bPressed = false;
}

// A user button's glyph without alpha: its bottom-left colour is transparent. It stands centred in
// the hot and the pressed look (a pixel right and down), and the button keeps it as it was given,
// so that the title goes on showing it.
TEST_F(GlowTest, UserButtonsOwnGlyphStandsCentredInItsGlowAndStaysAsGiven) {
  constexpr std::uint32_t kRed = 0xFF0000u, kKey = 0x00FE01u;  // as the pixels hold them
  auto* user = static_cast<TsTitleButton*>(provider->TitleButtons()->Add());
  {
    TBitmap glyph;
    glyph.SetPixelFormat(pf24bit);
    glyph.SetSize(8, 8);
    HDC dc = glyph.Canvas()->Handle();
    const RECT all{0, 0, 8, 8}, square{2, 2, 6, 6};
    HBRUSH key = CreateSolidBrush(RGB(0x00, 0xFE, 0x01)), red = CreateSolidBrush(RGB(0xFF, 0, 0));
    FillRect(dc, &all, key);
    FillRect(dc, &square, red);
    DeleteObject(key);
    DeleteObject(red);
    user->SetGlyph(&glyph);
  }
  ASSERT_EQ(user->Glyph()->PixelFormat(), pf24bit);
  provider->LoadInit();
  provider->SkinData()->BGChanged = true;
  provider->PaintAll();
  ASSERT_EQ(user->BtnData.HitCode, 1000);
  // Red exactly on the square moved by Shift from the picture's centre, the key colour nowhere.
  auto expectGlyph = [&](TBitmap* picture, int shift) {
    ASSERT_NE(picture, nullptr);
    const TImage32View v = picture->Image32View();
    const int x0 = (v.Width - 8) / 2 + shift, y0 = (v.Height - 8) / 2 + shift;
    int misplaced = 0;
    for (int y = 0; y < v.Height; ++y)
      for (int x = 0; x < v.Width; ++x) {
        const std::uint32_t p = v.At(x, y).U;
        const bool inSquare = x >= x0 + 2 && x < x0 + 6 && y >= y0 + 2 && y < y0 + 6;
        if (inSquare ? p != (0xFF000000u | kRed) : (p & 0xFFFFFFu) == kKey || p == (0xFF000000u | kRed)) ++misplaced;
      }
    EXPECT_EQ(misplaced, 0);
  };
  provider->SetHotHT(1000, true);
  TacSBAnimation* t = Glow(user->BtnData);
  ASSERT_NE(t, nullptr);
  t->SetEnabled(false);
  {
    SCOPED_TRACE("hot");
    expectGlyph(t->ABmp.get(), 0);
  }
  EXPECT_EQ(user->Glyph()->PixelFormat(), pf24bit);
  provider->SetPressedHT(1000);
  ASSERT_EQ(user->BtnData.State, 2);
  {
    SCOPED_TRACE("pressed");
    expectGlyph(t->ABmp.get(), 1);
  }
  bPressed = false;
  provider->KillAnimations();
  // The title still shows the glyph.
  provider->SkinData()->BGChanged = true;
  provider->PaintAll();
  const TRect& r = user->BtnData.Rect;
  const int cx = r.Left + (provider->UserButtonWidth(*user) - 8) / 2 + 3;
  const int cy = r.Top + (provider->ButtonHeight() - 8) / 2 + 3;
  EXPECT_EQ(provider->SkinData()->CacheBmp()->Image32View().At(cx, cy).U & 0xFFFFFFu, kRed);
}

// A glow places itself over the border window on every tick: extended borders switched off at
// run time, however, take every glow with the window.
TEST_F(GlowTest, ExtendedBordersSwitchedOffTakeTheGlowsWithThem) {
  struct Way {
    const char* name;
    void (*off)(TsSkinProvider&, TsSkinManager&);
  };
  const Way ways[] = {
      {"AllowExtBorders off", [](TsSkinProvider& p, TsSkinManager&) { p.SetAllowExtBorders(false); }},
      {"DrawNonClientArea off", [](TsSkinProvider& p, TsSkinManager&) { p.SetDrawNonClientArea(false); }},
      {"the manager's ExtendedBorders off", [](TsSkinProvider&, TsSkinManager& m) { m.SetExtendedBorders(false); }},
  };
  const auto park = classlib::TScopeExit(&PointerToTheCorner);
  for (const Way& way : ways) {
    provider->SetAllowExtBorders(true);
    provider->SetDrawNonClientArea(true);
    provider->SetHotHT(0, false);
    UseExtendedBorders();
    provider->PaintAll();
    RECT b{};
    GetWindowRect(provider->BorderForm->Handle(), &b);
    const TRect r = provider->ButtonClose.Rect;
    ASSERT_TRUE(testsupport::MoveCursor(b.left + (r.Left + r.Right) / 2, b.top + (r.Top + r.Bottom) / 2)) << way.name;
    provider->SetHotHT(HTCLOSE, true);
    ASSERT_NE(provider->ButtonClose.Timer, nullptr) << way.name;
    provider->ButtonClose.Timer->SetEnabled(false);
    way.off(*provider, *manager);
    EXPECT_EQ(provider->BorderForm, nullptr) << way.name;
    // A timer left behind would place its glow over the freed window at its next tick.
    ASSERT_EQ(provider->ButtonClose.Timer, nullptr) << way.name;
    EXPECT_EQ(AnimWindowsAlive(), 0) << way.name;
  }
}

// The border window moved or re-stacked leaves a glow standing where the button was: the glow goes.
TEST_F(GlowTest, TheBorderWindowMovedTakesTheGlowsAway) {
  UseExtendedBorders();
  const HWND border = provider->BorderForm->Handle();
  provider->SetHotHT(HTCLOSE, true);
  ASSERT_NE(provider->ButtonClose.Timer, nullptr);
  ASSERT_TRUE(provider->ButtonClose.Timer->AForm);
  provider->ButtonClose.Timer->SetEnabled(false);
  const HWND glow = provider->ButtonClose.Timer->AForm->Handle();
  RECT b{};
  GetWindowRect(border, &b);
  SetWindowPos(border, nullptr, b.left + 7, b.top + 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(provider->ButtonClose.Timer, nullptr);
  EXPECT_FALSE(IsWindow(glow));
  provider->SetHotHT(0, false);
}

TEST_F(GlowTest, KillAnimationsStopsEveryGlow) {
  provider->SetHotHT(HTCLOSE, true);
  provider->SetHotHT(HTMINBUTTON, true);
  ASSERT_NE(provider->ButtonClose.Timer, nullptr);
  ASSERT_NE(provider->ButtonMin.Timer, nullptr);
  EXPECT_GE(AnimWindowsAlive(), 1);
  provider->KillAnimations();
  EXPECT_EQ(provider->ButtonClose.Timer, nullptr);
  EXPECT_EQ(provider->ButtonMin.Timer, nullptr);
  EXPECT_EQ(AnimWindowsAlive(), 0);
  EXPECT_FALSE(InAnimationProcess);
}

// ---- blending while moving ----

struct MoveSpy {
  static inline TsSkinProvider* provider = nullptr;
  static inline std::vector<int> alphas;
  static inline bool blendingFlag = false;
  static inline int ticks = 2;
  static void Loop(HWND h) {
    blendingFlag = (provider->FormState() & kFormBlending) != 0;
    auto* timer = dynamic_cast<TacMoveTimer*>(provider->FormTimer.get());
    if (timer == nullptr) return;
    timer->SetEnabled(false);
    for (int i = 0; i < ticks; ++i) {
      timer->TimeHandler();
      alphas.push_back(LayeredAlpha(h));
    }
  }
  MoveSpy(TsSkinProvider* p, int n) {
    provider = p;
    alphas.clear();
    blendingFlag = false;
    ticks = n;
    SetMoveLoop(&Loop);
  }
  ~MoveSpy() { SetMoveLoop(nullptr); }
};

TEST(MoveBlendStep, StepTable) {
  EXPECT_EQ(MoveBlendStep(170, 0), 85);
  EXPECT_EQ(MoveBlendStep(170, 12), 85);
  EXPECT_EQ(MoveBlendStep(170, 13), 78);   // 85 / (13 / 12)
  EXPECT_EQ(MoveBlendStep(170, 1000), 1);  // 85 / 83.3
  EXPECT_EQ(MoveBlendStep(0, 24), 128);    // 127.5 to the even neighbour
}

TEST_F(AnimFixture, BlendOnMovingBelow13MillisecondsDragsAtTheBlendValueAtOnce) {
  TacBlendOnMoving& blend = manager->AnimEffects().BlendOnMoving();
  blend.SetActive(true);
  blend.SetBlendValue(170);
  blend.SetTime(10);
  MoveSpy spy(provider, 3);
  StartBlendOnMoving(provider);
  EXPECT_TRUE(MoveSpy::blendingFlag);
  EXPECT_EQ(MoveSpy::alphas, (std::vector<int>{255, 170, 170}));
  EXPECT_FALSE(Layered(H()));
  EXPECT_EQ(provider->FormState() & kFormBlending, 0u);
  EXPECT_EQ(provider->FormTimer.get(), nullptr);
  EXPECT_EQ(AnimWindowsAlive(), 0);
}

// The caption pressed with full-window dragging on: the drag runs blended.
TEST_F(AnimFixture, CaptionPressStartsTheBlendedDrag) {
  BOOL fullDrag = FALSE;
  SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
  SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
  TacBlendOnMoving& blend = manager->AnimEffects().BlendOnMoving();
  blend.SetActive(true);
  blend.SetTime(0);
  RECT w{};
  GetWindowRect(H(), &w);
  const LPARAM caption = MAKELPARAM(w.left + 40, w.top + 10);
  ASSERT_EQ(SendMessageW(H(), WM_NCHITTEST, 0, caption), HTCAPTION);
  {
    MoveSpy spy(provider, 2);
    // Should the system's own move loop run instead, Escape waiting in the queue ends it; were the
    // Escape taken before that loop, the watchdog gives it another.
    PostMessageW(H(), WM_KEYDOWN, VK_ESCAPE, 0);
    {
      const HWND h = H();
      const testsupport::ModalWatchdog watchdog("the system's move loop was still running: the caption press did "
                                                "not start the blended drag",
                                                [h] { PostMessageW(h, WM_KEYDOWN, VK_ESCAPE, 0); });
      SendMessageW(h, WM_NCLBUTTONDOWN, HTCAPTION, caption);
    }
    MSG msg;
    while (PeekMessageW(&msg, H(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {}
    EXPECT_TRUE(MoveSpy::blendingFlag);
    EXPECT_EQ(MoveSpy::alphas, (std::vector<int>{255, 170}));
  }
  SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, fullDrag, nullptr, 0);
  EXPECT_FALSE(Layered(H()));
  EXPECT_EQ(provider->FormState(), 0u);
}

TEST_F(AnimFixture, BlendOnMovingFadesOneStepPerTickAndIsOffByDefault) {
  {
    MoveSpy spy(provider, 2);
    StartBlendOnMoving(provider);
    EXPECT_TRUE(MoveSpy::alphas.empty()) << "inactive by default: no drag of its own";
  }
  TacBlendOnMoving& blend = manager->AnimEffects().BlendOnMoving();
  blend.SetActive(true);
  blend.SetTime(1000);
  MoveSpy spy(provider, 3);
  StartBlendOnMoving(provider);
  EXPECT_EQ(MoveSpy::alphas, (std::vector<int>{255, 254, 253}));
  EXPECT_FALSE(Layered(H()));
}

TEST_F(MinimiseTest, MinimiseButtonClickedThroughItsGlowAnimatesTheMainForm) {
  SetForegroundWindow(H());
  const TRect w = [&] {
    RECT r{};
    GetWindowRect(H(), &r);
    return TRect{r.left, r.top, r.right, r.bottom};
  }();
  const TRect& b = provider->ButtonMin.Rect;
  const POINT at{w.Left + (b.Left + b.Right) / 2, w.Top + (b.Top + b.Bottom) / 2};
  const auto park = classlib::TScopeExit(&PointerToTheCorner);
  ASSERT_TRUE(InputUntil(at, 0, [&] { return MinButtonGlows(*provider); })) << MinButtonSeen(*provider, H());
  ASSERT_TRUE(InputUntil(at, MOUSEEVENTF_LEFTDOWN, [&] { return bPressed && provider->PressedHT == HTMINBUTTON; }))
      << MinButtonSeen(*provider, H());
  EXPECT_TRUE(InputUntil(at, MOUSEEVENTF_LEFTUP, [&] { return IsIconic(H()) && provider->FormState() == 0; }))
      << MinButtonSeen(*provider, H());
  EXPECT_TRUE(IsIconic(H()));
  EXPECT_FALSE(Layered(H()));
  EXPECT_EQ(provider->FormState(), 0u);
}

// The main form off the taskbar: the application's window holds the button and minimises for the
// form; the manager's hook on that window has the provider play the same animation.
class OffTheTaskbarTest : public AnimFixture {
 protected:
  TForm* MakeForm() override {
    Application->SetMainFormOnTaskBar(false);
    TForm* f = nullptr;
    Application->CreateForm(f);
    return f;
  }
  void TearDown() override {
    if (IsIconic(Application->Handle())) ShowWindow(Application->Handle(), SW_RESTORE);
    AnimFixture::TearDown();
    Application->SetMainFormOnTaskBar(true);
  }
};

TEST_F(OffTheTaskbarTest, TheApplicationWindowMinimisesAndTheFormAnimates) {
  ASSERT_EQ(DefaultManager(), manager.get());
  const HWND app = Application->Handle();
  ASSERT_EQ(GetWindow(H(), GW_OWNER), app);
  SendMessageW(H(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_NE(MinTimer(), nullptr) << "the provider's minimise animation started";
  EXPECT_TRUE(IsIconic(app));
  EXPECT_FALSE(IsIconic(H())) << "the form hides with its owner";
  EXPECT_NE(provider->FormState() & kFormMinimizing, 0u);
  EXPECT_GT(TickUntil(kFormMinimizing), 0);
  EXPECT_TRUE(MinTimer()->Minimized);

  SendMessageW(app, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(app));
  EXPECT_GT(TickUntil(kFormRestoring), 0) << "the form came back without its restore animation";
  EXPECT_EQ(provider->FormState() & (kFormMinimizing | kFormRestoring), 0u);
  EXPECT_TRUE(IsWindowVisible(H()));
  EXPECT_FALSE(InAnimationProcess);
}

// Under composition a restored form with a menu line, and no border window, ends its restore with a
// new picture of its frame; without the menu, or without composition, the picture at hand is shown.
// (Under composition it is the application's restore that animates the main form.) A textured form
// section has the frame drawn from its picture, which is rendered only when marked changed: a
// picture stained just before the last tick shows whether it was rendered again.
TEST_F(OffTheTaskbarTest, UnderCompositionARestoredFormWithAMenuRendersItsFrameAgain) {
  FakeTaskbar bar({0, 728, 1024, 768}, true, Application->Handle());
  const int section = manager->GetSkinIndex("FORM");
  ASSERT_TRUE(manager->IsValidSkinIndex(section));
  TsGeneralData& gd = manager->Records().gd[static_cast<std::size_t>(section)];
  gd.ImagePercent = gd.Props[0].ImagePercent = 50;
  UpdateSkinState(provider->SkinData(), false);
  ASSERT_TRUE(IsCached(provider->SkinData()));
  constexpr COLORREF kStain = RGB(1, 2, 3);
  struct Case {
    bool menu, composition, borders, rendered;
  };
  for (const Case c : {Case{false, true, false, false}, Case{true, false, false, false}, Case{true, true, false, true},
                       Case{true, true, true, false}}) {
    SCOPED_TRACE(std::string(c.menu ? "menu" : "no menu") + (c.composition ? ", composition" : "") +
                 (c.borders ? ", extended borders" : ""));
    if (c.borders) UseExtendedBorders();
    if (c.menu && form->Menu() == nullptr) {
      auto* menu = classlib::Create<TMainMenu>(form.get());
      auto* item = new TMenuItem(nullptr);
      item->SetCaption(L"&File");
      menu->Items()->Add(item);
      form->SetMenu(menu);
    }
    std::optional<test::FakeComposition> composition;
    if (c.composition) composition.emplace();
    SendMessageW(H(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_NE(MinTimer(), nullptr);
    TickUntil(kFormMinimizing);
    ASSERT_TRUE(IsIconic(Application->Handle()));
    SendMessageW(Application->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_NE(provider->FormState() & kFormRestoring, 0u);
    MinTimer()->SetEnabled(false);
    for (int tick = 0; tick < 12; ++tick) MinTimer()->TimeHandler();  // of the 13 a restore takes
    ASSERT_NE(provider->FormState() & kFormRestoring, 0u);
    // Active already: the focus given at the end brings no activation, which would render anew.
    SetActiveWindow(H());
    // The minimise emptied the picture; a live preview or a frame painted while the form was down
    // renders it again, as here.
    provider->SkinData()->BGChanged = true;
    provider->PaintAll();
    TBitmap* cache = provider->SkinData()->CacheBmp();
    ASSERT_NE(cache, nullptr);
    ASSERT_FALSE(cache->Empty());
    const RECT all{0, 0, cache->Width(), cache->Height()};
    const classlib::GdiObject<HBRUSH> stain(CreateSolidBrush(kStain));
    FillRect(cache->Canvas()->Handle(), &all, stain.get());
    provider->SkinData()->BGChanged = false;
    MinTimer()->TimeHandler();
    ASSERT_EQ(provider->FormState() & kFormRestoring, 0u);
    const COLORREF title = GetPixel(cache->Canvas()->Handle(), cache->Width() / 2, 6);
    EXPECT_EQ(title != kStain, c.rendered) << "title pixel " << std::hex << title;
  }
}

// A glowing title button shows the old skin's picture: a new skin takes every glow away.
TEST_F(GlowTest, ANewSkinTakesTheOldSkinsGlowsAway) {
  provider->SetHotHT(HTCLOSE, true);
  ASSERT_NE(provider->ButtonClose.Timer, nullptr);
  ASSERT_GE(AnimWindowsAlive(), 1);
  manager->UpdateSkin(false);
  ASSERT_TRUE(provider->Skinned());
  EXPECT_EQ(provider->ButtonClose.Timer, nullptr);
  EXPECT_EQ(AnimWindowsAlive(), 0);
}

}  // namespace
}  // namespace skin
