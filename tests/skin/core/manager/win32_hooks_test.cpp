// The default manager's hooks under Wine: the CBT hook comes with the first skin once and goes
// with the skin, and the hook on the application's window lives as long as the default manager;
// the control under the mouse as the manager keeps it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Forms.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/core/sProviderLink.h"
#include "skin/core/sVclUtils.h"
#include "skin/core/sSkinManager.h"
#include "tests/skin/core/manager/ManagerFixture.h"

namespace skin {
namespace {

using namespace classlib;

using skin::testing::OurSkin;
using skin::testing::Owned;
using skin::testing::TCountingForm;

// A manager with our skin as its only internal skin, in a skin directory that holds nothing.
Owned<TsSkinManager> ManagerWithOurSkin() {
  Owned<TsSkinManager> manager{new TsSkinManager(nullptr)};
  manager->SetSkinDirectory(L".\\hooks-test-no-skins");
  TsStoredSkin* internal = manager->InternalSkins().Add();
  internal->Name = L"Tarvisel (internal)";
  internal->Data = OurSkin();
  return manager;
}

TEST(ManagerHooks, TheCbtHookIsInstalledOnceWithTheSkinAndRemovedWithIt) {
  ASSERT_EQ(DefaultManager(), nullptr);
  Owned<TsSkinManager> manager = ManagerWithOurSkin();
  Owned<TsSkinManager> second = ManagerWithOurSkin();
  EXPECT_FALSE(manager->GlobalHookInstalled);
  manager->SetSkinName(L"Tarvisel");
  ASSERT_EQ(manager->SkinInfo(), L"7.56");
  ASSERT_TRUE(manager->GlobalHookInstalled);
  const HHOOK hook = manager->CbtHook();
  ASSERT_NE(hook, nullptr);
  manager->SendNewSkin(false);
  EXPECT_EQ(manager->CbtHook(), hook) << "a second announcement installs no second hook";

  second->SetSkinName(L"Tarvisel");
  EXPECT_FALSE(second->GlobalHookInstalled) << "only the default manager hooks";
  EXPECT_EQ(second->CbtHook(), nullptr);

  manager->SetActive(false);
  EXPECT_FALSE(manager->GlobalHookInstalled);
  EXPECT_EQ(manager->CbtHook(), nullptr);
  EXPECT_FALSE(UnhookWindowsHookEx(hook)) << "the hook was removed already";
}

TEST(ManagerHooks, TheApplicationWindowHookLivesAsLongAsTheDefaultManager) {
  Owned<TCountingForm> form{Create<TCountingForm>(Application)};
  form->SetBounds(40, 40, 200, 100);
  form->Handle();
  {
    Owned<TsSkinManager> manager = ManagerWithOurSkin();
    ASSERT_TRUE(manager->IsDefault());
    // The application's activation notice has every form redraw.
    SendMessageW(Application->Handle(), CM_ACTIVATE, 0, 0);
    EXPECT_EQ(form->Count(ACMD_REDRAW), 1);
    EXPECT_EQ(SendMessageW(Application->Handle(), WM_THEMECHANGED, 0, 0), 0);

    // Minimise and restore requests are remembered while a skin is active.
    manager->SetSkinName(L"Tarvisel");
    TMessage minimize{WM_SYSCOMMAND, SC_MINIMIZE, 0, 0};
    EXPECT_FALSE(manager->MainWindowHook(minimize));
    EXPECT_EQ(manager->ShowState, saMinimize);
    TMessage restore{WM_SYSCOMMAND, SC_RESTORE, 0, 0};
    EXPECT_FALSE(manager->MainWindowHook(restore));
    EXPECT_EQ(manager->ShowState, saRestore);
    TMessage move{WM_SYSCOMMAND, SC_MOVE, 0, 0};
    manager->MainWindowHook(move);
    EXPECT_EQ(manager->ShowState, saIgnore);

    TMessage theme{WM_THEMECHANGED, 0, 0, 0};
    EXPECT_TRUE(manager->MainWindowHook(theme)) << "the application leaves theme changes alone";
    TMessage menuBorder{0xBCB3, 0, 0, 0};
    EXPECT_TRUE(manager->MainWindowHook(menuBorder));
    manager->SkinnedPopups = false;
    EXPECT_FALSE(manager->MainWindowHook(menuBorder));
  }
  SendMessageW(Application->Handle(), CM_ACTIVATE, 0, 0);
  EXPECT_EQ(form->Count(ACMD_REDRAW), 1) << "the hook went with the manager";
}

// The hooks go with the default role: the manager that gives it up keeps none, so that freeing it
// leaves no hook that would call it, and the application window's requests reach the new default
// manager alone.
TEST(ManagerHooks, TheHooksMoveWithTheDefaultRole) {
  Owned<TCountingForm> form{Create<TCountingForm>(Application)};
  form->SetBounds(40, 40, 200, 100);
  form->Handle();
  Owned<TsSkinManager> first = ManagerWithOurSkin();
  ASSERT_TRUE(first->IsDefault());
  first->SetSkinName(L"Tarvisel");
  ASSERT_TRUE(first->GlobalHookInstalled);
  const HHOOK firstHook = first->CbtHook();
  Owned<TsSkinManager> second = ManagerWithOurSkin();
  second->SetSkinName(L"Tarvisel");
  ASSERT_FALSE(second->IsDefault());

  second->SetIsDefault(true);
  EXPECT_FALSE(first->IsDefault());
  EXPECT_FALSE(first->GlobalHookInstalled);
  EXPECT_EQ(first->CbtHook(), nullptr);
  EXPECT_FALSE(UnhookWindowsHookEx(firstHook)) << "the first manager's hook was removed already";
  EXPECT_TRUE(second->GlobalHookInstalled);
  EXPECT_NE(second->CbtHook(), nullptr);
  form->commands.clear();
  SendMessageW(Application->Handle(), CM_ACTIVATE, 0, 0);
  EXPECT_EQ(form->Count(ACMD_REDRAW), 1) << "one hook on the application's window";

  first.reset();
  form->commands.clear();
  SendMessageW(Application->Handle(), CM_ACTIVATE, 0, 0);
  EXPECT_EQ(form->Count(ACMD_REDRAW), 1);
  EXPECT_TRUE(second->GlobalHookInstalled) << "freeing the old manager leaves the new one's hook";
}

// A windowless control that counts its skin commands and answers command 37 with its skin state.
class TCountingGraphic : public TGraphicControl {
 public:
  explicit TCountingGraphic(TComponent* owner) : TGraphicControl(owner), skin(this, false) {}
  std::vector<unsigned> commands;
  TsCommonData skin;
  int Count(unsigned command) const { return static_cast<int>(std::count(commands.begin(), commands.end(), command)); }

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == SM_ALPHACMD) {
      commands.push_back(CommandOf(m.WParam));
      if (CommandOf(m.WParam) == ACMD_GETSKINDATA) m.Result = reinterpret_cast<LRESULT>(&skin);
      return;
    }
    TGraphicControl::WndProc(m);
  }
};

TEST(ManagerMouse, TheControlTheMouseLeavesAndTheWindowItEntersAreTold) {
  Owned<TCountingForm> first{Create<TCountingForm>(Application)};
  Owned<TCountingForm> second{Create<TCountingForm>(Application)};
  first->Handle();
  second->Handle();
  Owned<TsSkinManager> manager{new TsSkinManager(nullptr)};

  manager->SetActiveControl(first->Handle());
  EXPECT_EQ(first->Count(ACMD_MOUSEENTER), 1);
  manager->SetActiveControl(first->Handle());
  EXPECT_EQ(first->Count(ACMD_MOUSEENTER), 1) << "the same window again changes nothing";
  manager->SetActiveControl(second->Handle());
  EXPECT_EQ(first->Count(ACMD_MOUSELEAVE), 1);
  EXPECT_EQ(second->Count(ACMD_MOUSEENTER), 1);

  // A windowless control takes the place of the window, which the mouse left.
  TCountingGraphic* graphic = Create<TCountingGraphic>(first.get());
  graphic->SetParent(first.get());
  manager->SetActiveGraphControl(graphic);
  EXPECT_EQ(second->Count(ACMD_MOUSELEAVE), 1);
  EXPECT_EQ(manager->ActiveControl(), nullptr);
  EXPECT_EQ(manager->ActiveGraphControl(), graphic);

  // While it says the mouse is above it, it keeps its place, and no window takes it.
  graphic->skin.FMouseAbove = true;
  manager->SetActiveControl(second->Handle());
  EXPECT_EQ(manager->ActiveGraphControl(), graphic);
  EXPECT_EQ(manager->ActiveControl(), nullptr);
  EXPECT_EQ(second->Count(ACMD_MOUSEENTER), 1);
  EXPECT_EQ(graphic->Count(ACMD_MOUSELEAVE), 0);

  graphic->skin.FMouseAbove = false;
  manager->SetActiveControl(second->Handle());
  EXPECT_EQ(manager->ActiveGraphControl(), nullptr);
  EXPECT_EQ(graphic->Count(ACMD_MOUSELEAVE), 1);
  EXPECT_EQ(second->Count(ACMD_MOUSEENTER), 2);

  // A control that goes is forgotten.
  manager->SetActiveGraphControl(graphic);
  Free(graphic);
  EXPECT_EQ(manager->ActiveGraphControl(), nullptr);
}

// A main form's provider that records what the application window's hook asks of it.
struct RecordingProvider : IacSkinProvider {
  std::vector<std::string> calls;
  bool drawsFrame = true;
  bool hiding = false;
  bool restoreAnimates = false;
  bool holdAnimationFlag = false;
  POINT menuAt{};
  int thumbWidth = 0, thumbHeight = 0;
  HWND thumbWindow = nullptr;
  classlib::TCustomForm* ProviderForm() const override { return nullptr; }
  TsSkinManager* ProviderManager() const override { return nullptr; }
  unsigned FormState() const override { return 0; }
  void SetFormState(unsigned, bool) override {}
  void SetInAnimation(bool) override {}
  void ShowAfterSkinChange() override {}
  bool StartMinimizeAnimation() override {
    calls.push_back("minimize");
    return drawsFrame;
  }
  void ReleaseBorderWindow() override { calls.push_back("release border"); }
  bool EndHiding() override {
    calls.push_back("end hiding");
    return hiding;
  }
  bool StartRestoreAnimation() override {
    calls.push_back("restore");
    return restoreAnimates;
  }
  void DropSystemMenu(int X, int Y) override {
    calls.push_back("system menu");
    menuAt = {X, Y};
  }
  bool MakeThumbnail(HWND Wnd, int MaxWidth, int MaxHeight) override {
    calls.push_back("thumbnail");
    thumbWindow = Wnd, thumbWidth = MaxWidth, thumbHeight = MaxHeight;
    return true;
  }
  bool MakeLivePreview(HWND Wnd) override {
    calls.push_back("preview");
    thumbWindow = Wnd;
    return true;
  }
  bool StartHideAnimation() override {
    calls.push_back("hide");
    // A hide whose end never comes: the hook must not wait for ever.
    if (holdAnimationFlag) InAnimationProcess = true;
    return true;
  }
};

class TProvidedForm : public TForm {
 public:
  using TForm::TForm;
  IacSkinProvider* provider = nullptr;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == SM_ALPHACMD && CommandOf(m.WParam) == ACMD_GETPROVIDER) {
      m.Result = reinterpret_cast<LRESULT>(provider);
      return;
    }
    TForm::WndProc(m);
  }
};

// The application's window holds the taskbar button; the main form's provider is a recorder.
struct ApplicationWindowHook : ::testing::Test {
  Owned<TsSkinManager> manager = ManagerWithOurSkin();
  RecordingProvider provider;
  TProvidedForm* main = nullptr;
  HWND app = nullptr;
  void SetUp() override {
    manager->SetSkinName(L"Tarvisel");
    ASSERT_EQ(DefaultManager(), manager.get());
    ASSERT_EQ(Application->MainForm(), nullptr);
    Application->SetMainFormOnTaskBar(false);
    Application->CreateForm(main);
    main->provider = &provider;
    main->SetBounds(80, 80, 240, 160);
    main->Show();
    app = Application->Handle();
  }
  void TearDown() override {
    if (IsIconic(app)) ShowWindow(app, SW_RESTORE);
    Free(main);
    Application->SetMainFormOnTaskBar(true);
  }
  LRESULT Command(WPARAM command) { return SendMessageW(app, WM_SYSCOMMAND, command, 0); }
};

TEST_F(ApplicationWindowHook, MinimiseAndRestoreAnimateThroughTheProvider) {
  Command(SC_MINIMIZE);
  EXPECT_EQ(manager->ShowState, saMinimize);
  EXPECT_TRUE(IsIconic(app)) << "the hook minimised the application itself";
  EXPECT_FALSE(IsWindowVisible(main->Handle()));
  Command(SC_RESTORE);
  EXPECT_EQ(manager->ShowState, saRestore);
  EXPECT_FALSE(IsIconic(app));
  EXPECT_TRUE(IsWindowVisible(main->Handle()));
  EXPECT_EQ(provider.calls, (std::vector<std::string>{"minimize", "end hiding", "restore"}));

  // A hiding form is given back at once; without the minimise animation the border window goes.
  manager->AnimEffects().Minimizing().SetActive(false);
  provider.calls.clear();
  Command(SC_MINIMIZE);
  EXPECT_TRUE(IsIconic(app)) << "the system minimised it";
  provider.hiding = true;
  Command(SC_RESTORE);
  EXPECT_FALSE(IsIconic(app));
  EXPECT_EQ(provider.calls, (std::vector<std::string>{"release border", "end hiding"}));

  // Without a skin nothing is asked of the provider.
  manager->SetActive(false);
  provider.calls.clear();
  Command(SC_MINIMIZE);
  Command(SC_RESTORE);
  EXPECT_TRUE(provider.calls.empty());
}

TEST_F(ApplicationWindowHook, TaskbarMenuAndThumbnailsComeFromTheProvider) {
  // The system menu of the taskbar: only for a main form on the taskbar (else the application's
  // window drops its own, which the test cannot close).
  TMessage taskbarMenu{0x313, 0, 0, 0};
  EXPECT_FALSE(manager->MainWindowHook(taskbarMenu));
  EXPECT_TRUE(provider.calls.empty());
  Application->SetMainFormOnTaskBar(true);
  SendMessageW(app, 0x313, 0, 0);
  POINT cursor{};
  GetCursorPos(&cursor);
  ASSERT_EQ(provider.calls, std::vector<std::string>{"system menu"});
  EXPECT_EQ(provider.menuAt.x, cursor.x);
  EXPECT_EQ(provider.menuAt.y, cursor.y);
  Application->SetMainFormOnTaskBar(false);

  const bool saved = ac_ChangeThumbPreviews;
  provider.calls.clear();
  ac_ChangeThumbPreviews = true;
  // The largest width in the high word, the height in the low word.
  EXPECT_EQ(SendMessageW(app, 0x323, 0, MAKELPARAM(90, 160)), 0);
  SendMessageW(app, 0x323, 0, MAKELPARAM(0, 160));  // no height: no thumbnail
  SendMessageW(app, 0x326, 0, 0);
  ac_ChangeThumbPreviews = false;
  SendMessageW(app, 0x323, 0, MAKELPARAM(90, 160));
  ac_ChangeThumbPreviews = saved;
  EXPECT_EQ(provider.calls, (std::vector<std::string>{"thumbnail", "preview"}));
  EXPECT_EQ(provider.thumbWindow, app);
  EXPECT_EQ(provider.thumbWidth, 160);
  EXPECT_EQ(provider.thumbHeight, 90);
}

// Last of this program: the application ends.
TEST_F(ApplicationWindowHook, TheMainFormHidesAnimatedAsTheApplicationEndsAndTheWaitIsBounded) {
  manager->AnimEffects().FormHide().SetActive(true);
  manager->AnimEffects().FormHide().SetTime(40);
  ShowWindow(app, SW_HIDE);
  EXPECT_TRUE(provider.calls.empty()) << "the application is not ending";
  ShowWindow(app, SW_SHOWNA);
  Application->Terminate();
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  provider.holdAnimationFlag = true;
  ShowWindow(app, SW_HIDE);
  EXPECT_EQ(provider.calls, std::vector<std::string>{"hide"});
  EXPECT_TRUE(InAnimationProcess) << "the hook gave up waiting";
  InAnimationProcess = false;
  Free(main);
  main = nullptr;
  FinalizeApplication();
}

}  // namespace
}  // namespace skin
