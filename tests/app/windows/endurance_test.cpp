// The configurator's windows over a long session, in one process: the main window read from the
// description the program carries (its skin manager with the internal skin and its provider; the
// event bindings are left out, the program's handlers talk to the unit), the password and
// confirmation dialogs as the program builds them, and message boxes skinned through the dialog
// hook. After 200 page switches by tab clicks, 60 minimises and restores, 100 openings of each
// dialog and of a message box, 60 skin changes between the internal skin and an external one, and
// 60 turns of skinning off and on, the live GDI objects, the menus, the windows and the private
// bytes are back within a small constant of where they started, the second and longer part of
// each phase leaves next to nothing behind, in the heaps' bytes in use too, no animation is left
// running, and every window still works, skinned and looking as before.
// Also here: the pointer over the buttons of a page, and failures inside a paint and a window
// procedure of the main window.
#include <windows.h>
#include <psapi.h>
#include <windowsx.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Attention.h"
#include "app/PassLock.h"
#include "app/TestMain.h"
#include "classlib/Dialogs.h"
#include "classlib/FormLoader.h"
#include "classlib/Forms.h"
#include "classlib/ScopeExit.h"
#include "skin/controls/sBitBtn.h"
#include "skin/controls/sButton.h"
#include "skin/controls/sCheckBox.h"
#include "skin/controls/sPageControl.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acAnimForms.h"
#include "skin/forms/acDialsHook.h"
#include "tests/app/windows/MainWindowDescription.h"
#include "tests/app/windows/PaintPending.h"
#include "tests/app/windows/PrintedWindow.h"
#include "tests/skin/controls/GdiCount.h"
#include "tests/support/ExceptionReports.h"
#include "tests/support/ModalWatchdog.h"
#include "tests/support/MoveCursor.h"
#include "tests/support/TestSkins.h"

using namespace classlib;

namespace {

using apptest::MainWindowDescription;

// WM_SYSTIMER: the system's own timers, such as the caret's blink, which never run out.
constexpr UINT kSysTimer = 0x118;

// Handles this thread's waiting messages; whether any came but the system's timers.
bool Pump() {
  bool took = false;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    took = took || msg.message != kSysTimer;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return took;
}

// Lets this thread's messages run, 10 ms a turn, until `done` holds or the turns are up; whether
// it holds.
bool PumpUntil(const std::function<bool()>& done, int turns = 500) {
  for (int turn = 0; turn < turns && !done(); ++turn) {
    Pump();
    Sleep(10);
  }
  return done();
}

// Lets this thread's messages run for the given turns of 10 ms.
void PumpFor(int turns) { PumpUntil([] { return false; }, turns); }

// How long this thread goes without a message once what a step set going has run out: while they
// run, the animations and fades tick every 22 ms at most, and repaints and a worker's calls are
// posted as soon as they are due.
constexpr DWORD kQuietMs = 100;

// Lets this thread's messages run, 10 ms a turn, until no animation runs, `until` holds and no
// message has come for kQuietMs: what the last step set going (an animation's ticks, fades, posted
// repaints, the pointer's news) has run out. With `followPointer` each turn ends as the program's
// message loop does when its queue is empty: the control under the pointer is looked up again.
// Whether that happened within five seconds.
bool PumpUntilQuiet(const std::function<bool()>& until = {}, bool followPointer = false) {
  const DWORD start = GetTickCount();
  DWORD lastMessage = start;
  for (;;) {
    if (Pump()) lastMessage = GetTickCount();
    const DWORD now = GetTickCount();
    if (now - lastMessage >= kQuietMs && !skin::InAnimationProcess && (!until || until())) return true;
    if (now - start >= 5000) return false;
    if (followPointer) Application->UpdateMouseControl();
    Sleep(10);
  }
}

// A user's click on a tab of a tab control, posted as the mouse's press and release at its middle.
bool PostTabClick(HWND tabs, int tab) {
  RECT r{};
  if (!SendMessageW(tabs, TCM_GETITEMRECT, WPARAM(tab), reinterpret_cast<LPARAM>(&r))) return false;
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  PostMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(tabs, WM_LBUTTONUP, 0, at);
  return true;
}

BOOL CALLBACK CountChild(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// A top-level window and all its descendants.
BOOL CALLBACK CountWindow(HWND wnd, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  EnumChildWindows(wnd, CountChild, count);
  return TRUE;
}

struct Resources {
  int gdi = 0, menus = 0, windows = 0;
  long long privateBytes = 0, heapBytes = 0;
  std::map<DWORD, int> gdiByType;
};

// The bytes of the blocks in use in all the process's heaps, the C++ heap among them. A leaked
// block shows here at once; the private bytes grow only once the free space the heaps keep in
// memory is used up, which a step that frees as much as it takes may never do.
long long HeapBytesInUse() {
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
  heaps.resize(std::min<std::size_t>(heaps.size(), GetProcessHeaps(DWORD(heaps.size()), heaps.data())));
  long long inUse = 0;
  for (HANDLE heap : heaps) {
    if (!HeapLock(heap)) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry))
      if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) inUse += static_cast<long long>(entry.cbData);
    HeapUnlock(heap);
  }
  return inUse;
}

// Counted once what the last step set going (timers, posted repaints) has run out.
Resources Measure() {
  EXPECT_TRUE(PumpUntilQuiet()) << "messages still came or an animation still ran five seconds after the step";
  Resources r;
  r.gdi = skin::test::LiveGdiObjects();
  for (DWORD type : {OBJ_BITMAP, OBJ_BRUSH, OBJ_DC, OBJ_MEMDC, OBJ_FONT, OBJ_REGION, OBJ_PEN, OBJ_PAL})
    r.gdiByType[type] = skin::test::LiveGdiObjects(type);
  r.menus = skin::test::LiveMenus();
  EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&r.windows));
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters))
    // Wine leaves PrivateUsage empty; the commit charge it reports is the same figure.
    r.privateBytes = static_cast<long long>(counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage);
  r.heapBytes = HeapBytesInUse();
  return r;
}

// What grew between two measures, for the failure message.
std::string Growth(const Resources& a, const Resources& b) {
  static const std::map<DWORD, const char*> names{{OBJ_BITMAP, "bitmaps"}, {OBJ_BRUSH, "brushes"}, {OBJ_DC, "DCs"},
                                                  {OBJ_MEMDC, "memory DCs"}, {OBJ_FONT, "fonts"},
                                                  {OBJ_REGION, "regions"}, {OBJ_PEN, "pens"}, {OBJ_PAL, "palettes"}};
  std::string text = "GDI " + std::to_string(a.gdi) + " -> " + std::to_string(b.gdi) + " (";
  for (const auto& [type, name] : names)
    if (b.gdiByType.at(type) != a.gdiByType.at(type))
      text += std::string(name) + " " + std::to_string(b.gdiByType.at(type) - a.gdiByType.at(type)) + " ";
  return text + "), menus " + std::to_string(a.menus) + " -> " + std::to_string(b.menus) + ", windows " +
         std::to_string(a.windows) + " -> " + std::to_string(b.windows) + ", private bytes " +
         std::to_string(a.privateBytes) + " -> " + std::to_string(b.privateBytes) + ", heap bytes in use " +
         std::to_string(a.heapBytes) + " -> " + std::to_string(b.heapBytes);
}

// Shows a dialog modally and closes it from a timer once it is up, as a user cancelling it would.
// False when the timer did not close it and the watchdog had to.
bool OpenAndCancel(TCustomForm* form) {
  static TCustomForm* current = nullptr;
  current = form;
  struct Closer {
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      current->SetModalResult(mrCancel);
    }
  };
  const testsupport::ModalWatchdog watchdog("the dialog was still open: the timer meant to cancel it did not");
  SetTimer(nullptr, 0, 1, &Closer::Fire);
  form->ShowModal();
  return !watchdog.Fired();
}

// A real message box of this thread, answered from a timer once it is shown. False when the
// watchdog had to close it.
bool MessageBoxAnswered() {
  struct Answer {
    static BOOL CALLBACK Find(HWND wnd, LPARAM found) {
      wchar_t cls[16]{};
      GetClassNameW(wnd, cls, 16);
      if (std::wstring_view(cls) == L"#32770" && IsWindowVisible(wnd)) {
        *reinterpret_cast<HWND*>(found) = wnd;
        return FALSE;
      }
      return TRUE;
    }
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
      HWND box = nullptr;
      EnumThreadWindows(GetCurrentThreadId(), Find, reinterpret_cast<LPARAM>(&box));
      if (box == nullptr) return;  // not up yet: the next tick
      KillTimer(nullptr, id);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  };
  const testsupport::ModalWatchdog watchdog("the message box was still open: its answer did not close it");
  const UINT_PTR answer = SetTimer(nullptr, 0, 5, &Answer::Fire);
  MessageBoxW(nullptr, L"Нет ответа от блока", L"Tarvisel", MB_OK | MB_ICONWARNING);
  KillTimer(nullptr, answer);
  return !watchdog.Fired();
}

class Endurance : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Application->Initialize();
    skin::RegisterSkinManagerClasses();
    RegisterMainWindowClasses();
    skin::Ac_InstallDialogHook();
    Application->CreateForm(frmPassLock);
    Application->CreateForm(Form2);
  }
  void SetUp() override {
    // A failed load would stop the test in a box nobody answers: its text fails the test instead.
    previousBox_ = SetMessageBoxFunction([](HWND, const std::wstring& text, const std::wstring&, UINT) {
      ADD_FAILURE() << "message box: " << std::string(text.begin(), text.end());
      return IDOK;
    });
    std::filesystem::remove_all(skins_);
    testsupport::WriteRecolouredSkinFolder(skins_, kOther, 0x00C2A13F);
    main_ = Create<TForm>(Application);
    ApplyDescription(main_, MainWindowDescription(), TFormBindings(main_));
    main_->Show();
    Pump();
    pages_ = dynamic_cast<skin::TsPageControl*>(main_->FindComponent(L"PageControl1"));
    manager_ = dynamic_cast<skin::TsSkinManager*>(main_->FindComponent(L"sSkinManager1"));
    ASSERT_NE(pages_, nullptr);
    ASSERT_NE(manager_, nullptr);
    ASSERT_TRUE(manager_->Active() && manager_->Records().SkinData.Active) << "the internal skin did not load";
    internal_ = manager_->SkinName();
    manager_->SetSkinDirectory(skins_.wstring());
  }
  void TearDown() override {
    Free(main_);
    Pump();
    std::error_code ignored;
    std::filesystem::remove_all(skins_, ignored);
    SetMessageBoxFunction(previousBox_);
  }

  // Each switch a click on the next tab, as a user makes it: the click is what runs the page-change
  // path (the picture of the old page, the cover over the switch), which a switch from code skips.
  void SwitchPages(int times) {
    const HWND tabs = pages_->Handle();
    for (int i = 0; i < times; ++i) {
      const int tab = (int(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) + 1) % pages_->PageCount();
      ASSERT_TRUE(PostTabClick(tabs, tab));
      PumpUntil([&] { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == tab && !skin::InAnimationProcess; }, 300);
      ASSERT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), tab) << "a click on tab " << tab << " did not bring its page";
      UpdateWindow(main_->Handle());
      Pump();
    }
  }
  // The title bar's minimise and the taskbar's restore, each played by the window's animation.
  void MinimiseAndRestore(int times) {
    auto* provider = dynamic_cast<skin::TsSkinProvider*>(main_->FindComponent(L"sSkinProvider1"));
    ASSERT_NE(provider, nullptr);
    const HWND wnd = main_->Handle();
    for (int i = 0; i < times; ++i) {
      SendMessageW(wnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      ASSERT_TRUE(PumpUntil([&] { return IsIconic(wnd) && provider->FormState() == 0; })) << "the minimise did not end";
      SendMessageW(wnd, WM_SYSCOMMAND, SC_RESTORE, 0);
      ASSERT_TRUE(PumpUntil([&] { return !IsIconic(wnd) && provider->FormState() == 0 && !skin::InAnimationProcess; }))
          << "the restore did not end";
    }
  }
  void OpenDialogs(int times) {
    for (int i = 0; i < times; ++i)
      ASSERT_TRUE(OpenAndCancel(frmPassLock) && OpenAndCancel(Form2) && MessageBoxAnswered()) << "round " << i;
  }
  // Between the external skin and the internal one, starting with the external.
  void ChangeSkin(int times) {
    for (int i = 0; i < times; ++i) {
      const std::wstring name = i % 2 == 0 ? kOther : internal_;
      manager_->SetSkinName(name);
      Pump();
      ASSERT_EQ(manager_->SkinName(), name);
      ASSERT_EQ(manager_->Records().gd[std::size_t(manager_->GetSkinIndex("FORM"))].Color,
                i % 2 == 0 ? 0x00C2A13F : kInternalFace)
          << "the skin did not change";
    }
  }
  void TurnOffAndOn(int times) {
    for (int i = 0; i < times; ++i) {
      manager_->SetActive(false);
      Pump();
      manager_->SetActive(true);
      Pump();
      ASSERT_TRUE(manager_->Records().SkinData.Active);
    }
  }
  // The names of the main window's windowed controls that say they are skinned.
  std::set<std::wstring> SkinnedControls() const {
    std::set<std::wstring> names;
    for (int i = 0; i < main_->ComponentCount(); ++i)
      if (auto* control = dynamic_cast<TWinControl*>(main_->Components(i));
          control != nullptr && control->HandleAllocated() && skin::GetBoolMsg(control, skin::ACMD_ISSKINNED))
        names.insert(control->Name());
    return names;
  }
  // The main window printed as the skin draws it, with nothing in it that changes by itself: the
  // page control holds the focus (no caret, no focused button's look), the pointer is off the
  // window (nothing hot) and what those changes set going has run out.
  apptest::Picture PrintedMainWindow() {
    pages_->SetFocus();
    RECT r{};
    GetWindowRect(main_->Handle(), &r);
    const bool right = r.right + 8 < GetSystemMetrics(SM_CXSCREEN);
    EXPECT_TRUE(testsupport::MoveCursor(right ? r.right + 4 : r.left - 4, r.top + 4));
    EXPECT_TRUE(PumpUntilQuiet()) << "the window did not settle within five seconds";
    auto* provider = dynamic_cast<skin::TsSkinProvider*>(main_->FindComponent(L"sSkinProvider1"));
    EXPECT_NE(provider, nullptr);
    return apptest::PrintedWindow(main_, provider);
  }
  // Every window of the main form answers; the controls skinned before are skinned again, no
  // others, and the window prints as it printed then.
  void ExpectEveryWindowWorks(const std::set<std::wstring>& skinned, const apptest::Picture& look) {
    ASSERT_TRUE(manager_->Active() && manager_->Records().SkinData.Active);
    for (int i = 0; i < main_->ComponentCount(); ++i) {
      auto* control = dynamic_cast<TWinControl*>(main_->Components(i));
      if (control == nullptr || !control->HandleAllocated()) continue;
      DWORD_PTR answer = 0;
      EXPECT_TRUE(SendMessageTimeoutW(control->Handle(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer))
          << Narrow(control->Name()) << " does not answer";
    }
    const std::set<std::wstring> now = SkinnedControls();
    for (const std::wstring& name : skinned) EXPECT_TRUE(now.contains(name)) << Narrow(name) << " is no longer skinned";
    for (const std::wstring& name : now)
      EXPECT_TRUE(skinned.contains(name)) << Narrow(name) << " is skinned and was not";
    // A busy machine may deliver the last repaints late: a look that differs is printed again a
    // few times before it counts as changed.
    std::string difference = apptest::PictureDifference(look, PrintedMainWindow());
    for (int i = 0; i < 3 && !difference.empty(); ++i) difference = apptest::PictureDifference(look, PrintedMainWindow());
    EXPECT_EQ(difference, "") << "the main window does not look as it did";
    SwitchPages(pages_->PageCount());
    OpenDialogs(1);
  }
  static std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

  inline static const std::wstring kOther = L"Other";
  static constexpr TColor kInternalFace = 16184563;
  const std::filesystem::path skins_ = std::filesystem::path(skin::ProgramFolder()) / L"endurance-skins";
  std::wstring internal_;
  TMessageBoxFunction previousBox_;
  TForm* main_ = nullptr;
  skin::TsPageControl* pages_ = nullptr;
  skin::TsSkinManager* manager_ = nullptr;
};

// What a phase may leave behind, however long it runs: a few GDI objects a cache keeps, a few
// megabytes of heap.
constexpr int kGdiSlack = 16;
constexpr long long kPrivateBytesSlack = 4ll << 20;
// What the longer run of a phase (below) may leave behind: a leak grows with the rounds, a cache
// or a step of Wine's heap (about a megabyte and a half) does not.
constexpr int kGdiLongRunSlack = 3;
constexpr long long kPrivateBytesLongRunSlack = 2ll << 20;
constexpr long long kHeapBytesLongRunSlack = 512ll << 10;
// The fewest rounds of a phase's longer run, and so the smallest leak every phase catches: one GDI
// object in ten rounds leaves 4 there, more than the 3 it may; a heap block of 16 KB a round
// leaves 640 KB in use, more than the 512 KB it may; 64 KB a round of other memory leaves 2.5 MB of
// private bytes, more than the 2 MB they may.
constexpr int kLongRunRounds = 40;
static_assert(kLongRunRounds / 10 > kGdiLongRunSlack && kLongRunRounds * (16ll << 10) > kHeapBytesLongRunSlack &&
              kLongRunRounds * (64ll << 10) > kPrivateBytesLongRunSlack);

struct PhaseRuns {
  Resources start, afterShort, afterLong;
  int GdiLong() const { return afterLong.gdi - afterShort.gdi; }
  long long BytesLong() const { return afterLong.privateBytes - afterShort.privateBytes; }
  long long HeapLong() const { return afterLong.heapBytes - afterShort.heapBytes; }
  bool Acceptable() const {
    return afterLong.gdi - start.gdi <= kGdiSlack && GdiLong() <= kGdiLongRunSlack &&
           afterLong.windows <= start.windows && afterLong.menus <= start.menus &&
           afterLong.privateBytes - start.privateBytes <= kPrivateBytesSlack &&
           BytesLong() <= kPrivateBytesLongRunSlack && HeapLong() <= kHeapBytesLongRunSlack;
  }
  std::string Text(int shortRounds, int longRounds) const {
    return std::to_string(shortRounds) + " rounds: " + Growth(start, afterShort) + "; then " +
           std::to_string(longRounds) + " rounds: " + Growth(afterShort, afterLong);
  }
};

// Runs a phase of `rounds` rounds (a multiple of `step`, the rounds that bring the windows back to
// the same state) as a run of about a third of them, which takes what is built once, and a run of
// the rest, twice as long and at least kLongRunRounds: a leak of one object in ten rounds leaves
// more behind it than the few objects it may, whatever the phase's length. The whole phase stays
// within the small slack too. Wine's heap grows by steps now and then, and a cache may be built
// late: a phase that fails runs again and its second pair is judged, which a leak, made again by
// every round, fails too, and a one-time growth does not.
void ExpectPhaseGivesBack(const char* phase, int rounds, int step, const std::function<void(int)>& run) {
  const int shortRounds = rounds / 3 / step * step, longRounds = rounds - shortRounds;
  ASSERT_GE(longRounds, kLongRunRounds) << phase << ": too few rounds to catch a leak of one object in ten";
  const auto runPair = [&] {
    PhaseRuns r;
    r.start = Measure();
    run(shortRounds);
    r.afterShort = Measure();
    run(longRounds);
    r.afterLong = Measure();
    return r;
  };
  const PhaseRuns first = runPair();
  std::printf("%s: %s\n", phase, first.Text(shortRounds, longRounds).c_str());  // how near the slack a run comes
  EXPECT_GT(first.start.privateBytes, 0) << "the private bytes cannot be read";
  if (first.Acceptable()) return;
  const PhaseRuns again = runPair();
  const std::string text = first.Text(shortRounds, longRounds) + "; run again: " + again.Text(shortRounds, longRounds);
  EXPECT_LE(again.afterLong.gdi - again.start.gdi, kGdiSlack) << phase << ": " << text;
  EXPECT_LE(again.GdiLong(), kGdiLongRunSlack) << phase << ": " << text;
  EXPECT_LE(again.afterLong.windows, again.start.windows) << phase << ": " << text;
  EXPECT_LE(again.afterLong.menus, again.start.menus) << phase << ": " << text;
  EXPECT_LE(again.afterLong.privateBytes - again.start.privateBytes, kPrivateBytesSlack) << phase << ": " << text;
  EXPECT_LE(again.BytesLong(), kPrivateBytesLongRunSlack) << phase << ": " << text;
  EXPECT_LE(again.HeapLong(), kHeapBytesLongRunSlack) << phase << ": " << text;
}

BOOL CALLBACK CountAnimWindow(HWND wnd, LPARAM count) {
  const TWinControl* control = FindControl(wnd);
  if (control != nullptr && control->Tag() == skin::acAnimWindowTag) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// Every animation the phase ran has ended: none counts as running and none left a window.
void ExpectNoAnimationLeft(const char* phase) {
  EXPECT_FALSE(skin::InAnimationProcess) << phase;
  EXPECT_EQ(skin::AnimCoverWindow(), nullptr) << phase;
  int alive = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountAnimWindow, reinterpret_cast<LPARAM>(&alive));
  EXPECT_EQ(alive, 0) << phase;
}

// The posted messages this thread takes from its queue while it idles, by message number.
class IdleMessages {
 public:
  IdleMessages() { hook_ = SetWindowsHookExW(WH_GETMESSAGE, &IdleMessages::Seen, nullptr, GetCurrentThreadId()); }
  ~IdleMessages() {
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
  }
  IdleMessages(const IdleMessages&) = delete;
  IdleMessages& operator=(const IdleMessages&) = delete;
  bool Hooked() const { return hook_ != nullptr; }
  static std::map<UINT, int>& Counts() {
    static std::map<UINT, int> counts;
    return counts;
  }

 private:
  static LRESULT CALLBACK Seen(int code, WPARAM removed, LPARAM lp) {
    if (code == HC_ACTION && removed == PM_REMOVE) ++Counts()[reinterpret_cast<const MSG*>(lp)->message];
    return CallNextHookEx(nullptr, code, removed, lp);
  }
  HHOOK hook_ = nullptr;
};

// With the pointer still and nothing to do, no timer of the windows or the system's timers of the
// engine ticks and no worker thread calls in: fades and animations have stopped when they ended.
void ExpectIdleWithoutTimers() {
  PumpFor(100);  // what the last step set going runs out first
  IdleMessages::Counts().clear();
  const IdleMessages watch;
  ASSERT_TRUE(watch.Hooked());
  PumpFor(200);
  std::string seen;
  int ticks = 0;
  for (const auto& [msg, n] : IdleMessages::Counts()) {
    seen += " " + std::to_string(msg) + " x" + std::to_string(n);
    // WM_SYSTIMER (0x118) drives the system's own timers, such as the caret's blink.
    if (msg == WM_TIMER || msg >= WM_APP) ticks += n;
  }
  EXPECT_EQ(ticks, 0) << "timers or calls from a worker while idle; messages taken:" << seen;
}

TEST_F(Endurance, ALongSessionGivesBackWhatItTakes) {
  // A count of menus that saw none would let every leak of them pass.
  const int menus = skin::test::LiveMenus();
  HMENU probe = CreatePopupMenu();
  EXPECT_EQ(skin::test::LiveMenus(), menus + 1) << "the count of menus does not see a new one";
  DestroyMenu(probe);
  EXPECT_EQ(skin::test::LiveMenus(), menus);

  // One round of everything first: what the windows cache once per skin (section images, fonts,
  // the dialogs' frames, which a skin change drops and their next showing builds again) belongs to
  // the starting point. So does the heap's size for two skins held at once (a load is whole before
  // the skin in use goes): under Wine it grows by steps over the first few dozen changes between
  // two skins and then stays, however many follow.
  ChangeSkin(50);
  TurnOffAndOn(1);
  SwitchPages(pages_->PageCount());
  MinimiseAndRestore(1);
  OpenDialogs(1);

  // Whole turns through the pages, so that each run ends on the page it started from.
  const int pages = pages_->PageCount();
  ExpectPhaseGivesBack("200 page switches", 200 / pages * pages, pages, [&](int n) { SwitchPages(n); });
  ExpectNoAnimationLeft("200 page switches");

  ExpectPhaseGivesBack("60 minimises and restores", 60, 1, [&](int n) { MinimiseAndRestore(n); });
  ExpectNoAnimationLeft("60 minimises and restores");

  ExpectPhaseGivesBack("100 openings of each dialog and a message box", 100, 1, [&](int n) { OpenDialogs(n); });

  // Pairs of changes, so that each run ends on the internal skin.
  ExpectPhaseGivesBack("60 skin changes", 60, 2, [&](int n) {
    ChangeSkin(n);
    SwitchPages(pages_->PageCount());
  });
  ASSERT_EQ(manager_->SkinName(), internal_) << "an even number of changes ends on the internal skin";
  ExpectNoAnimationLeft("60 skin changes");

  const std::set<std::wstring> skinned = SkinnedControls();
  ASSERT_GE(skinned.size(), 200u) << "the main window's controls are not skinned";
  const apptest::Picture look = PrintedMainWindow();
  ASSERT_GT(std::set<std::uint32_t>(look.pixels.begin(), look.pixels.end()).size(), 16u)
      << "the main window prints blank";
  ExpectPhaseGivesBack("60 turns of skinning off and on", 60, 1, [&](int n) {
    TurnOffAndOn(n);
    SwitchPages(pages_->PageCount());
  });
  ExpectEveryWindowWorks(skinned, look);
  ExpectIdleWithoutTimers();
}

// Paints each window receives, counted in a procedure put in front of its own, and the places in
// its client area of the mouse moves it received.
class PaintCounter {
 public:
  void Watch(HWND wnd) {
    previous_[wnd] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PaintCounter::Proc)));
  }
  ~PaintCounter() {
    for (const auto& [wnd, proc] : previous_)
      if (IsWindow(wnd)) SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
    previous_.clear();
  }
  static int Paints(HWND wnd) { return paints_[wnd]; }
  static const std::vector<POINT>& Moves(HWND wnd) { return moves_[wnd]; }

 private:
  static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) ++paints_[wnd];
    if (msg == WM_MOUSEMOVE) moves_[wnd].push_back({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    return CallWindowProcW(previous_[wnd], wnd, msg, wp, lp);
  }
  static inline std::map<HWND, WNDPROC> previous_;
  static inline std::map<HWND, int> paints_;
  static inline std::map<HWND, std::vector<POINT>> moves_;
};

// Lets the pointer's news and the repaints it brings run out while the pointer stays where it is,
// as the program's message loop would, until `until`, the state the step waits for, holds (a busy
// machine delivers the pointer's news late).
void Settle(const std::function<bool()>& until = {}) {
  EXPECT_TRUE(PumpUntilQuiet(until, true))
      << (until && !until() ? "the step's state did not come" : "messages still came") << " within five seconds";
}

// The buttons the shown page holds (push buttons, bitmap buttons, check boxes) with their skin
// states, in the order of the form's components.
std::vector<std::pair<TWinControl*, skin::TsCommonData*>> ButtonsOfThePage(TForm* form, TWinControl* page) {
  std::vector<std::pair<TWinControl*, skin::TsCommonData*>> found;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    TComponent* c = form->Components(i);
    skin::TsCommonData* state = nullptr;
    if (auto* b = dynamic_cast<skin::TsButton*>(c)) state = b->SkinData();
    if (auto* b = dynamic_cast<skin::TsBitBtn*>(c)) state = b->SkinData();
    if (auto* b = dynamic_cast<skin::TsCheckBox*>(c)) state = b->SkinData();
    auto* control = dynamic_cast<TWinControl*>(c);
    if (state == nullptr || !control->HandleAllocated() || !IsWindowVisible(control->Handle())) continue;
    for (TWinControl* p = control->Parent(); p != nullptr; p = p->Parent())
      if (p == page) {
        found.emplace_back(control, state);
        break;
      }
  }
  return found;
}

// How often a control's hot state has turned, as the control itself saw it: every change of its
// FMouseAbove, looked at in front of its WindowProc before and after each message, so that a turn
// made while the control handles another of its messages counts as well. What the control
// received is kept as text, for a failure to show.
class HotTurns {
 public:
  void Watch(TWinControl* control, skin::TsCommonData* state) {
    watches_.push_back(std::make_unique<Watch_>(control, state));
  }
  int Of(const TWinControl* control) {
    for (const auto& w : watches_)
      if (w->control == control) {
        w->Look();
        return w->turns;
      }
    return -1;
  }
  // The control's enter, leave, move and paint messages since the last call, with the hot state
  // after each and the depth of nesting.
  std::string EventsOf(const TWinControl* control) {
    for (const auto& w : watches_)
      if (w->control == control) return std::exchange(w->events, std::string{});
    return "(not watched)";
  }

 private:
  struct Watch_ {
    Watch_(TWinControl* c, skin::TsCommonData* s)
        : control(c), state(s), previous(c->WindowProc), seen(s->FMouseAbove) {
      control->WindowProc = TWndMethod(this, &Watch_::Proc);
    }
    ~Watch_() { control->WindowProc = previous; }
    Watch_(const Watch_&) = delete;
    Watch_& operator=(const Watch_&) = delete;
    void Look() {
      if (state->FMouseAbove == seen) return;
      seen = state->FMouseAbove;
      ++turns;
    }
    void Proc(TMessage& m) {
      Look();
      ++depth;
      previous(m);
      --depth;
      Look();
      const char* name = m.Msg == CM_MOUSEENTER   ? "enter"
                         : m.Msg == CM_MOUSELEAVE ? "leave"
                         : m.Msg == WM_MOUSEMOVE  ? "move"
                         : m.Msg == WM_PAINT      ? "paint"
                                                  : nullptr;
      if (name != nullptr)
        events += std::string(std::size_t(depth) * 2, ' ') + name +
                  (m.Msg == WM_MOUSEMOVE ? "" : seen ? " hot" : " plain") + "\n";
    }
    TWinControl* control;
    skin::TsCommonData* state;
    TWndMethod previous;
    bool seen;
    int turns = 0;
    int depth = 0;
    std::string events;
  };
  std::vector<std::unique_ptr<Watch_>> watches_;
};

// A step's {paints, turns of the hot state}: one paint per turn, and the turns meant (`meant`,
// which also fixes whether their number is odd or even) plus at most one late flicker of the
// pointer's news. A failure shows `events`, what the button received in the step.
void ExpectOnePaintPerTurn(std::pair<int, int> made, int meant, const char* what, const std::string& events = {}) {
  const auto [paints, turns] = made;
  EXPECT_EQ(paints, turns) << what << ": a repaint without a change of the hot state, or a change without one\n"
                           << events;
  EXPECT_TRUE(turns == meant || turns == meant + 2) << what << ": the hot state turned " << turns << " times\n"
                                                    << events;
}

// Each button of the first page in turn: the pointer comes onto it, moves inside it, and leaves.
// Every turn of a button's hot state repaints it exactly once and nothing else repaints it: coming
// makes it hot, the moves inside change nothing, leaving makes it plain, and no other button is
// repainted meanwhile. Fades are off: their frames reach the window without a paint, and every
// change of look is then one paint. Under Wine the X server's news of an earlier pointer position
// can arrive late and turn a button hot and plain once more: that is a state change too, so a step
// may see three turns where one is meant, never a paint without a turn; more turns than that would
// mean the state follows the moves.
TEST_F(Endurance, MovingOverTheButtonsOfAPageRepaintsEachOnStateChangesNotOnEveryMove) {
  ASSERT_EQ(pages_->ActivePageIndex(), 0);
  const auto buttons = ButtonsOfThePage(main_, pages_->ActivePage());
  // The first page's description holds 19 push buttons, a bitmap button and 7 check boxes.
  ASSERT_EQ(buttons.size(), 27u) << "the first page does not show its buttons";
  const bool fading = skin::FadingForbidden;
  skin::FadingForbidden = true;
  const classlib::TScopeExit fadesBack([fading]() noexcept { skin::FadingForbidden = fading; });
  SetForegroundWindow(main_->Handle());
  PaintCounter counter;
  HotTurns turns;
  for (const auto& [b, state] : buttons) {
    counter.Watch(b->Handle());
    turns.Watch(b, state);
  }
  // Paints and turns of the hot state, of one button or of all the others.
  auto paints = [&](const TWinControl* of, bool others) {
    int n = 0;
    for (const auto& [b, state] : buttons)
      if ((b == of) != others) n += PaintCounter::Paints(b->Handle());
    return n;
  };
  auto turned = [&](const TWinControl* of, bool others) {
    int n = 0;
    for (const auto& [b, state] : buttons)
      if ((b == of) != others) n += turns.Of(b);
    return n;
  };
  RECT away{};
  GetWindowRect(main_->Handle(), &away);
  ASSERT_TRUE(testsupport::MoveCursorQuietly(away.left + 4, away.bottom - 4, 5));
  auto noneHot = [&] {
    for (const auto& [b, state] : buttons)
      if (state->FMouseAbove) return false;
    return true;
  };
  for (const auto& [b, state] : buttons) {
    SCOPED_TRACE(Narrow(b->Name()));
    // Each button's count starts with every button plain and its paints done: a failure's reading
    // rests on it, since from a plain start a count that ends hot must have seen an odd number of turns.
    Settle(noneHot);
    skin::TsCommonData* skinState = state;
    RECT r{};
    GetWindowRect(b->Handle(), &r);
    const int y = (r.top + r.bottom) / 2;
    const int others0 = paints(b, true), othersTurned0 = turned(b, true);
    turns.EventsOf(b);  // what came before this button's count
    // Paints and turns of the button since the last step, as the pair {paints, turns}.
    int paints0 = paints(b, false), turns0 = turned(b, false);
    auto step = [&] {
      const std::pair<int, int> made{paints(b, false) - paints0, turned(b, false) - turns0};
      paints0 += made.first;
      turns0 += made.second;
      return made;
    };
    ASSERT_TRUE(testsupport::MoveCursorQuietly(r.left + 3, y, 5));
    ASSERT_EQ(WindowFromPoint(POINT{r.left + 3, y}), b->Handle()) << "another window covers the button";
    Settle([skinState] { return skinState->FMouseAbove; });
    EXPECT_TRUE(skinState->FMouseAbove) << "the pointer over the button did not make it hot";
    ExpectOnePaintPerTurn(step(), 1, "coming onto the button", turns.EventsOf(b));
    // Each place is passed once the button has received the pointer's move there: the X server's
    // late news of the places before, which may come afterwards, lies inside the button too.
    for (int x = r.left + 4; x < r.left + 24 && x < r.right - 2; ++x) {
      POINT at{x, y};
      ScreenToClient(b->Handle(), &at);
      const std::size_t before = PaintCounter::Moves(b->Handle()).size();
      SetCursorPos(x, y);
      ASSERT_TRUE(PumpUntil([&] {
        const std::vector<POINT>& moves = PaintCounter::Moves(b->Handle());
        return std::any_of(moves.begin() + std::ptrdiff_t(before), moves.end(),
                           [&](POINT p) { return p.x == at.x && p.y == at.y; });
      })) << "the button did not receive the pointer's move to " << x << ", " << y;
    }
    Settle([skinState] { return skinState->FMouseAbove; });
    ExpectOnePaintPerTurn(step(), 0, "moving inside the button", turns.EventsOf(b));
    ASSERT_TRUE(testsupport::MoveCursorQuietly(away.left + 4, away.bottom - 4, 5));
    Settle([skinState] { return !skinState->FMouseAbove; });
    EXPECT_FALSE(skinState->FMouseAbove);
    ExpectOnePaintPerTurn(step(), 1, "leaving the button", turns.EventsOf(b));
    ExpectOnePaintPerTurn({paints(b, true) - others0, turned(b, true) - othersTurned0}, 0,
                          "the other buttons meanwhile");
  }
}

using apptest::PaintPending;

// A failure inside a paint (the help button's OnPaint, while its look is built) and one inside a
// window procedure (a button's click handler) of the main window: each is shown once, the same
// controls work again afterwards, and every tab clicked brings its page to the front, painted.
TEST_F(Endurance, AFailureInAPaintOrAWindowProcedureIsShownOnceAndThePagesStillSwitch) {
  auto* help = dynamic_cast<skin::TsBitBtn*>(main_->FindComponent(L"sBitBtn_Help"));
  auto* button = dynamic_cast<skin::TsButton*>(main_->FindComponent(L"btnGetRev"));
  ASSERT_NE(help, nullptr);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(IsWindowVisible(help->Handle()) && IsWindowVisible(button->Handle()));
  testsupport::ExceptionReports reports;

  bool failPaint = true;
  int paints = 0;
  help->OnPaint = [&](TObject*, TBitmap*) {
    ++paints;
    if (failPaint) throw EInvalidOperation(L"help paint failed");
  };
  auto repaintHelp = [&] {
    help->SkinData()->BGChanged = true;
    InvalidateRect(help->Handle(), nullptr, FALSE);
    UpdateWindow(help->Handle());
    Settle();
  };
  repaintHelp();
  EXPECT_EQ(reports.texts, std::vector<std::wstring>{L"help paint failed"});
  EXPECT_EQ(paints, 1) << "the failed paint was asked for again";
  EXPECT_FALSE(PaintPending(help->Handle()));
  failPaint = false;
  repaintHelp();
  EXPECT_EQ(paints, 2) << "the button does not paint after its failure";

  int clicks = 0;
  button->OnClick = [&](TObject*) {
    if (++clicks == 1) throw EInvalidOperation(L"click failed");
  };
  SendMessageW(button->Handle(), BM_CLICK, 0, 0);
  Settle();
  SendMessageW(button->Handle(), BM_CLICK, 0, 0);
  Settle();
  EXPECT_EQ(clicks, 2) << "the button does not click after its failure";
  EXPECT_EQ(reports.texts, (std::vector<std::wstring>{L"help paint failed", L"click failed"}));

  const HWND tabs = pages_->Handle();
  const int count = int(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
  ASSERT_GE(count, 2);
  for (int k = 1; k <= count; ++k) {
    const int tab = k % count;  // every tab once, ending on the first
    ASSERT_TRUE(PostTabClick(tabs, tab));
    Settle([&] { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == tab && !PaintPending(main_->Handle()); });
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), tab) << "the tab's page did not come";
    TTabSheet* page = pages_->ActivePage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsWindowVisible(page->Handle())) << "tab " << tab;
    EXPECT_FALSE(PaintPending(main_->Handle())) << "tab " << tab << ": a paint was left undone";
  }
  EXPECT_EQ(reports.texts.size(), 2u) << "the page switches failed too";
}

}  // namespace
