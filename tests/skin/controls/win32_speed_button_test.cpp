// Speed buttons driven by messages: hot tracking, the drop-down part and its menu, a menu handler
// that frees the button, fades that end and fades of a freed button; presses of the pressable
// controls cut off by the loss of the mouse.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "classlib/ActnList.h"
#include "classlib/ExtCtrls.h"
#include "classlib/ImgList.h"
#include "classlib/Menus.h"
#include "skin/controls/sButton.h"
#include "skin/controls/sSpinEdit.h"
#include "skin/controls/sSplitter.h"
#include "skin/controls/sUpDown.h"
#include "skin/core/acMenuSupport.h"
#include "skin/core/sFade.h"
#include "skin/core/sMessages.h"
#include "tests/skin/controls/RaisingMenu.h"
#include "tests/skin/controls/SpeedButtonFixture.h"
#include "tests/support/ExceptionReports.h"

namespace skin::test {
namespace {

// A menu that records where it was asked to appear and runs Action instead of a menu loop.
class TRecordingMenu : public classlib::TPopupMenu {
 public:
  using classlib::TPopupMenu::TPopupMenu;
  std::vector<TPoint> shownAt;
  std::function<void()> action;
  void Popup(int X, int Y) override {
    shownAt.push_back({X, Y});
    if (action) action();
  }
};

struct Behaviour : SpeedButtonForm {
  TsSpeedButton* button = nullptr;
  std::vector<std::string> events;
  void SetUp() override {
    SpeedButtonForm::SetUp();
    FadingForbidden = true;
    button = Add(20, 30, 40, 24);
    button->OnClick = [this](classlib::TObject*) { events.push_back("click"); };
    button->OnMouseEnter = [this](classlib::TObject*) { events.push_back("enter"); };
    button->OnMouseLeave = [this](classlib::TObject*) { events.push_back("leave"); };
  }
  void Mouse(UINT msg, int x, int y) {
    SendMessageW(form->Handle(), msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
  }
};

TEST_F(Behaviour, HotWhileTheMouseIsAbove) {
  button->Perform(classlib::CM_MOUSEENTER);
  EXPECT_TRUE(button->SkinData()->FMouseAbove);
  EXPECT_EQ(manager->ActiveGraphControl(), button);
  EXPECT_EQ(button->CurrentState(), 1);
  // The manager tells the button that the mouse went elsewhere.
  button->Perform(SM_ALPHACMD, AlphaCmd(ACMD_MOUSELEAVE));
  EXPECT_FALSE(button->SkinData()->FMouseAbove);
  EXPECT_EQ(button->CurrentState(), 0);
  button->Perform(SM_ALPHACMD, AlphaCmd(ACMD_MOUSELEAVE));
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave"})) << "leaving twice fires once";
}

TEST_F(Behaviour, AButtonFreedWhileHotTellsNoOneTheMouseLeft) {
  button->Perform(classlib::CM_MOUSEENTER);
  ASSERT_EQ(manager->ActiveGraphControl(), button);
  classlib::Free(button);
  EXPECT_EQ(events, (std::vector<std::string>{"enter"}));
  EXPECT_EQ(manager->ActiveGraphControl(), nullptr);
}

TEST_F(Behaviour, PropertiesKeepTheirRanges) {
  EXPECT_EQ(button->GenMargin(), 0) << "Margin -1";
  button->SetMargin(2);
  EXPECT_EQ(button->GenMargin(), 5);
  button->SetBlend(150);
  EXPECT_EQ(button->Blend(), 100);
  button->SetBlend(-5);
  EXPECT_EQ(button->Blend(), 0);
  button->SetButtonStyle(classlib::tbsDropDown);
  EXPECT_EQ(button->Width(), 56);
  EXPECT_EQ(button->ArrowWidth(), 16);
  button->SetButtonStyle(classlib::tbsCheck);
  EXPECT_EQ(button->Width(), 40);
  TsTimerSpeedButton* timer = Add<TsTimerSpeedButton>(100, 10, 30, 20);
  EXPECT_TRUE(timer->AllowTimer());
  Owned<TsTimerSpeedButton> fresh(new TsTimerSpeedButton(nullptr));
  EXPECT_EQ(fresh->Width(), fresh->Height() - 4);
}

TEST_F(Behaviour, ASkinnedButtonMadeInCodeIsOpaque) {
  auto* made = classlib::Create<TsSpeedButton>(form.get());
  EXPECT_TRUE(made->ControlStyle.Contains(classlib::csOpaque));
}

TEST_F(Behaviour, ADescriptionCreatesSpeedButtonsByName) {
  RegisterSkinDataClasses();
  RegisterSpeedButtonClasses();
  Owned<classlib::TComponent> made(classlib::CreateComponent(L"TsSpeedButton", nullptr));
  auto* b = dynamic_cast<TsSpeedButton*>(made.get());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->ImageIndex(), -1);
  EXPECT_TRUE(b->ShowCaption());
  EXPECT_TRUE(b->DrawOverBorder());
  EXPECT_EQ(b->Margin(), -1);
  EXPECT_EQ(b->Spacing(), 4);
  EXPECT_EQ(b->SkinData()->COC, 92);
  EXPECT_EQ(classlib::GetEnumProp(b, L"ButtonStyle"), L"tbsButton");
  classlib::SetEnumProp(b, L"Alignment", L"taLeftJustify");
  EXPECT_EQ(b->Alignment(), classlib::taLeftJustify);
  EXPECT_EQ(classlib::GetOrdProp(b, L"DisabledGlyphKind"), kDefaultDisabledGlyphKind.Bits());
  b->SetDisabledKind(TsDisabledKind{TsDisabledKindValue::dkGrayed});
  Owned<classlib::TComponent> timer(classlib::CreateComponent(L"TsTimerSpeedButton", nullptr));
  EXPECT_NE(dynamic_cast<TsTimerSpeedButton*>(timer.get()), nullptr);
}

// A button whose loading can be finished by hand.
class TLoadedButton : public TsSpeedButton {
 public:
  using TsSpeedButton::Loaded;
  using TsSpeedButton::TsSpeedButton;
};

// Loaded: a skinned button paints every pixel of itself, and an image of its list wins over its
// glyph bitmap, which goes; a freed image list is forgotten.
TEST_F(Behaviour, LoadingPrefersTheListImageAndAFreedListIsForgotten) {
  auto* b = Add<TLoadedButton>(80, 30, 40, 24);
  auto glyph = std::make_unique<classlib::TBitmap>();
  glyph->SetPixelFormat(classlib::pf24bit);
  glyph->SetSize(16, 16);
  b->SetGlyph(glyph.get());
  auto* list = new classlib::TImageList(form.get(), 16, 16);
  list->Add(glyph.get(), nullptr);
  b->SetImages(list);
  b->SetImageIndex(0);
  b->Loaded();
  EXPECT_TRUE(b->ControlStyle.Contains(classlib::csOpaque));
  EXPECT_TRUE(b->Glyph()->Empty()) << "the list's image wins";
  b->SetGlyph(glyph.get());
  b->SetImageIndex(3);  // no such image: the glyph stays
  b->Loaded();
  EXPECT_FALSE(b->Glyph()->Empty());
  classlib::Free(list);
  EXPECT_EQ(b->Images(), nullptr);
}

// A button bound to an action shows the action's image from the images of the action's list; its
// own bitmap glyph goes only when that leaves it a list image to show.
TEST_F(Behaviour, ActionGivesItsImageFromItsListsImages) {
  struct Case {
    const char* name;
    bool inList;
    int imageIndex;
    bool glyphGoes;
  };
  const Case cases[] = {
      {"list image", true, 1, true},
      {"list without an image index", true, -1, false},
      {"image index outside a list", false, 1, false},
  };
  auto glyph = std::make_unique<classlib::TBitmap>();
  glyph->SetPixelFormat(classlib::pf24bit);
  glyph->SetSize(16, 16);
  auto* images = new classlib::TImageList(form.get(), 16, 16);
  images->Add(glyph.get(), nullptr);
  images->Add(glyph.get(), nullptr);
  auto* list = new classlib::TActionList(form.get());
  list->SetImages(images);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* action = new classlib::TAction(form.get());
    if (c.inList) action->SetActionList(list);
    action->SetImageIndex(c.imageIndex);
    TsSpeedButton* b = Add(80, 30, 40, 24);
    b->SetGlyph(glyph.get());
    b->SetAction(action);
    EXPECT_EQ(b->Images(), c.inList ? images : nullptr);
    EXPECT_EQ(b->ImageIndex(), c.imageIndex);
    EXPECT_EQ(b->Glyph()->Empty(), c.glyphGoes);
    action->SetImageIndex(0);
    EXPECT_EQ(b->ImageIndex(), 0) << "the button follows a later change of the action";
  }
}

// A press whose mouse capture goes away, in each way a user meets it (another window takes the
// mouse, the capture is given up, modes are cancelled), ends without its release: the control
// looks as before the press, its repeat and its sizing stop, and a release that comes over it
// afterwards clicks, steps and sizes nothing.
TEST_F(Behaviour, APressThatLosesTheMouseEndsWithoutItsRelease) {
  const HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const std::unique_ptr<HWND__, decltype(&DestroyWindow)> otherOwned(other, &DestroyWindow);
  auto* spin = new TsSpinButton(form.get());
  spin->SetBounds(70, 10, 20, 40);
  spin->SetParent(form.get());
  sSpinEdit::TsTimerSpeedButton* up = spin->UpButton();
  up->OnClick = [this](classlib::TObject*) { events.push_back("click"); };
  auto* box = new classlib::TPanel(form.get());
  box->SetBounds(100, 0, 140, 120);
  box->SetParent(form.get());
  auto* sized = new classlib::TPanel(form.get());
  sized->SetAlign(classlib::alLeft);
  sized->SetWidth(50);
  sized->SetParent(box);
  auto* splitter = new TsSplitter(form.get());
  splitter->SetAlign(classlib::alLeft);
  splitter->SetLeft(60);
  splitter->SetParent(box);
  splitter->OnMoved = [this](classlib::TObject*) { events.push_back("moved"); };
  auto* push = new TsButton(form.get());
  push->SetBounds(45, 60, 50, 24);
  push->SetParent(form.get());
  push->OnClick = [this](classlib::TObject*) { events.push_back("click"); };
  auto* upDown = new TsUpDown(form.get());
  upDown->SetBounds(20, 60, 20, 40);
  upDown->SetParent(form.get());
  upDown->SetMax(100);
  struct Target {
    const char* name;
    classlib::TWinControl* window;  // the window the mouse messages go to
    POINT at;                       // in its client area
    std::function<bool()> shownPressed;
  };
  const Target targets[] = {
      {"speed button", form.get(), {30, 40}, [&] { return button->State() == classlib::bsDown; }},
      {"spin button", spin, {10, 5}, [&] { return up->Down() || up->RepeatTimer()->Enabled(); }},
      {"splitter", box, {splitter->Left() + 1, 60}, [] { return false; }},
      {"up-down", upDown, {10, 5}, [&] { return ButtonState(upDown->DrawingState(), true) == 2; }},
      {"push button",
       push,
       {20, 12},
       [&] { return (SendMessageW(push->Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }},
  };
  enum class Loss { TakenByAnother, GivenUp, ModesCancelled };
  for (const Target& t : targets) {
    for (const Loss loss : {Loss::TakenByAnother, Loss::GivenUp, Loss::ModesCancelled}) {
      SCOPED_TRACE(::testing::Message() << t.name << ", loss " << int(loss));
      events.clear();
      const int width = sized->Width();
      const HWND wnd = t.window->Handle();
      POINT screen = t.at;
      ClientToScreen(wnd, &screen);
      SendMessageW(wnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
      SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(t.at.x, t.at.y));
      ASSERT_EQ(GetCapture(), wnd) << "the press took the mouse";
      if (t.window != box) ASSERT_TRUE(t.shownPressed());
      switch (loss) {
        case Loss::TakenByAnother: SetCapture(other); break;
        case Loss::GivenUp: ReleaseCapture(); break;
        case Loss::ModesCancelled: SendMessageW(wnd, WM_CANCELMODE, 0, 0); break;
      }
      EXPECT_NE(GetCapture(), wnd);
      EXPECT_FALSE(t.shownPressed()) << "drawn pressed after the loss";
      if (GetCapture() == other) ReleaseCapture();
      // The pointer moves on and the button goes up over the control, with no capture.
      SendMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(t.at.x + 1, t.at.y));
      SendMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(t.at.x + 1, t.at.y));
      EXPECT_TRUE(events.empty()) << events.front();
      EXPECT_EQ(sized->Width(), width) << "the splitter sized nothing";
      EXPECT_FALSE(t.shownPressed());
    }
  }
}

struct DropDown : Behaviour {
  TRecordingMenu* menu = nullptr;
  void SetUp() override {
    Behaviour::SetUp();
    menu = new TRecordingMenu(form.get());
    button->SetButtonStyle(classlib::tbsDropDown);  // 56 wide: the arrow part is x 40..55
    button->SetDropdownMenu(menu);
  }
};

TEST_F(DropDown, TheLeftPartClicksAndTheArrowOpensTheMenuBelow) {
  Mouse(WM_LBUTTONDOWN, 20 + 10, 30 + 10);
  Mouse(WM_LBUTTONUP, 20 + 10, 30 + 10);
  EXPECT_EQ(events, std::vector<std::string>{"click"});
  EXPECT_TRUE(menu->shownAt.empty());

  bool droppedWhileShown = false;
  menu->action = [&] { droppedWhileShown = button->IsDroppedDown() && menu->PopupComponent() == button; };
  Mouse(WM_LBUTTONDOWN, 20 + 48, 30 + 10);
  ASSERT_EQ(menu->shownAt.size(), 1u);
  POINT corner{20, 30 + 24 + 1};
  ClientToScreen(form->Handle(), &corner);
  EXPECT_EQ(menu->shownAt[0], (TPoint{corner.x, corner.y})) << "the button's bottom-left corner plus one pixel";
  EXPECT_TRUE(droppedWhileShown);
  EXPECT_FALSE(button->IsDroppedDown());
  Mouse(WM_LBUTTONUP, 20 + 48, 30 + 10);
  EXPECT_EQ(std::count(events.begin(), events.end(), "click"), 1) << "opening the menu is not a click";
}

// The manager's skinned menus as a record of the menus handed to them.
std::vector<std::pair<classlib::TPopupMenu*, bool>> g_hooked;
struct THookRecorder : IacSkinableMenus {
  void UpdateMenus() override {}
  void ClearCache() override {}
  void SkinChanged() override {}
  void DrawMenuWindowBorder(classlib::TMenuItem*, HWND) override {}
  void HookPopupMenu(classlib::TPopupMenu* Menu, bool Active) override { g_hooked.emplace_back(Menu, Active); }
};

// A menu the manager never met is handed to its skinned menus before it pops up.
TEST_F(DropDown, TheMenuIsHookedIntoTheSkinnedMenusBeforeItPopsUp) {
  const TacSkinableMenusFactory saved = SkinableMenusFactory();
  SetSkinableMenusFactory(
      [](TsSkinManager*) -> std::unique_ptr<IacSkinableMenus> { return std::make_unique<THookRecorder>(); });
  g_hooked.clear();
  std::size_t hookedWhenShown = 0;
  menu->action = [&] { hookedWhenShown = g_hooked.size(); };
  Mouse(WM_LBUTTONDOWN, 20 + 48, 30 + 10);
  Mouse(WM_LBUTTONUP, 20 + 48, 30 + 10);
  SetSkinableMenusFactory(saved);
  ASSERT_EQ(menu->shownAt.size(), 1u);
  ASSERT_EQ(hookedWhenShown, 1u);
  EXPECT_EQ(g_hooked[0].first, menu);
  EXPECT_TRUE(g_hooked[0].second) << "the manager is active";
}

TEST_F(DropDown, WithoutOnClickTheWholeButtonOpensTheMenuPressed) {
  button->OnClick = nullptr;
  int stateWhileShown = -1;
  menu->action = [&] { stateWhileShown = button->CurrentState(); };
  Mouse(WM_LBUTTONDOWN, 20 + 5, 30 + 5);
  EXPECT_EQ(menu->shownAt.size(), 1u);
  EXPECT_EQ(stateWhileShown, 2);
  EXPECT_EQ(button->State(), classlib::bsUp);
}

TEST_F(DropDown, AMenuHandlerThatFreesTheButtonLeavesHintsOnAndNothingDangling) {
  classlib::Application->SetShowHint(true);
  menu->action = [&] { classlib::Free(button); };
  Mouse(WM_LBUTTONDOWN, 20 + 48, 30 + 10);
  EXPECT_EQ(form->ControlCount(), 0);
  EXPECT_TRUE(classlib::Application->ShowHint()) << "the release that gives hints back never comes";
  EXPECT_EQ(TempControl, nullptr);
  EXPECT_EQ(manager->ActiveGraphControl(), nullptr);
  Mouse(WM_LBUTTONUP, 20 + 48, 30 + 10);
  Mouse(WM_LBUTTONDOWN, 20 + 48, 30 + 10);  // the menu may open again for another button
}

TEST_F(DropDown, HintsAreBackAfterTheMenuCloses) {
  classlib::Application->SetShowHint(true);
  bool hintsWhileShown = true;
  menu->action = [&] { hintsWhileShown = classlib::Application->ShowHint(); };
  Mouse(WM_LBUTTONDOWN, 20 + 48, 30 + 10);
  EXPECT_FALSE(hintsWhileShown);
  EXPECT_TRUE(classlib::Application->ShowHint());
}

// A menu that fails, in its OnPopup or in the chosen item's handler, of a button without OnClick
// that opened it pressed: the failure reaches the application and the button is up again, not
// dropped down, before any release.
TEST_F(Behaviour, ADropDownMenuThatRaisesLeavesTheButtonUp) {
  button->OnClick = nullptr;
  button->SetButtonStyle(classlib::tbsDropDown);
  for (const RaisingMenuCase& c : kRaisingMenuCases) {
    SCOPED_TRACE(c.where);
    button->SetDropdownMenu(MakeRaisingMenu(form.get(), c));
    testsupport::ExceptionReports reports;
    DropRaisingMenu(c, [&] { Mouse(WM_LBUTTONDOWN, 20 + 5, 30 + 5); });
    EXPECT_EQ(reports.texts, std::vector<std::wstring>{kMenuFailure});
    EXPECT_FALSE(button->IsDroppedDown());
    EXPECT_EQ(button->State(), classlib::bsUp);
    EXPECT_NE(button->CurrentState(), 2) << "the pressed look";
    Mouse(WM_LBUTTONUP, 20 + 5, 30 + 5);
  }
}

// While its skin data is updating the button paints nothing over what lies under it; the news that
// the parent is done paints it.
TEST_F(Behaviour, PaintingWaitsWhileUpdating) {
  button->SetCaption(L"Go");
  const auto plain = Render();
  const std::uint32_t under = Rgb(*plain, 5, 5);  // the form beside the button
  auto buttonPixels = [&](const classlib::TBitmap& bmp) {
    int differ = 0;
    for (int y = 30; y < 54; ++y)
      for (int x = 20; x < 60; ++x) differ += Rgb(bmp, x, y) != under;
    return differ;
  };
  ASSERT_GT(buttonPixels(*plain), 0) << "the button shows nothing of its own";
  button->SkinData()->SetUpdating(true);
  EXPECT_EQ(buttonPixels(*Render()), 0) << "the button painted while updating";
  button->Perform(SM_ALPHACMD, AlphaCmd(ACMD_PARENTUPDATED), 0);
  EXPECT_FALSE(button->SkinData()->UpdatingFlag());
  EXPECT_GT(buttonPixels(*Render()), 0);
}

struct Fades : Behaviour {
  void SetUp() override {
    Behaviour::SetUp();
    FadingForbidden = false;
    Render();  // the first look is in the cache
  }
};

TEST_F(Fades, AFadeRunsItsStepsAndEnds) {
  button->Perform(classlib::CM_MOUSEENTER);
  TsAnimTimer* timer = button->FadeTimer();
  ASSERT_NE(timer, nullptr) << "our skin fades speed buttons";
  EXPECT_EQ(timer->Iterations, 4);
  for (int i = 0; i < 20 && button->FadeTimer() != nullptr; ++i) button->FadeTimer()->Timer();
  EXPECT_EQ(button->FadeTimer(), nullptr);
  EXPECT_EQ(acAnimCount, 0);
}

// Pressing a button starts a fade; pressing a separator starts none, nor does its release.
TEST_F(Fades, ASeparatorsPressStartsNoFade) {
  button->SetAnimatEvents({TacAnimatEvent::aeMouseDown, TacAnimatEvent::aeMouseUp});
  for (const auto style : {classlib::tbsButton, classlib::tbsSeparator}) {
    SCOPED_TRACE(style == classlib::tbsButton ? "button" : "separator");
    button->SetButtonStyle(style);
    Render();
    Mouse(WM_LBUTTONDOWN, 30, 40);
    const bool fadedDown = button->FadeTimer() != nullptr;
    button->Perform(SM_ALPHACMD, AlphaCmd(ACMD_STOPFADE), 0);
    Mouse(WM_LBUTTONUP, 30, 40);
    const bool fadedUp = button->FadeTimer() != nullptr;
    button->Perform(SM_ALPHACMD, AlphaCmd(ACMD_STOPFADE), 0);
    EXPECT_EQ(fadedDown, style == classlib::tbsButton) << "press";
    if (style == classlib::tbsSeparator) {
      EXPECT_FALSE(fadedUp) << "release";
    }
  }
}

// A change while a fade runs starts the new fade where the running one had yet to go: Iterations
// less its level. A fade that drew its last frame and waits for the tick that ends it is one past
// its end, and the new one starts one before its first frame: its first step only counts up.
TEST_F(Fades, ARestartedFadeStartsWhereTheRunningOneHadYetToGo) {
  const struct {
    int ticks;      // of the first fade before the change
    int level;      // of the new fade after its first step
    bool drawn;     // whether that step drew a frame
  } cases[] = {
      {0, 3, true},   // the first fade at level 2 of 4: the new one starts at 2 and draws it
      {3, 0, false},  // at level 5 of 4: the new one starts at -1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticks);
    button->Perform(classlib::CM_MOUSEENTER);
    TsAnimTimer* first = button->FadeTimer();
    ASSERT_NE(first, nullptr) << "our skin fades speed buttons";
    ASSERT_EQ(first->Iterations, 4);
    ASSERT_EQ(first->FadeLevel, 2) << "the first step drew level 1";
    for (int i = 0; i < c.ticks; ++i) first->Timer();
    ASSERT_EQ(button->FadeTimer(), first) << "the first fade still runs";
    button->Perform(classlib::CM_MOUSELEAVE);
    TsAnimTimer* second = button->FadeTimer();
    ASSERT_NE(second, nullptr) << "the change restarts the fade";
    EXPECT_EQ(second->FadeLevel, c.level);
    EXPECT_EQ(second->TmpBmp->Width() == button->Width(), c.drawn);
    button->Perform(SM_ALPHACMD, AlphaCmd(ACMD_STOPFADE), 0);
    Render();
  }
}

TEST_F(Fades, AButtonFreedMidFadeLeavesNoTimer) {
  button->Perform(classlib::CM_MOUSEENTER);
  ASSERT_NE(button->FadeTimer(), nullptr);
  EXPECT_EQ(acAnimCount, 1);
  classlib::Free(button);
  EXPECT_EQ(acAnimCount, 0);
  EXPECT_EQ(manager->ActiveGraphControl(), nullptr);
}

}  // namespace
}  // namespace skin::test
