// The handler base on real windows under Wine: hooking native windows and class-library controls,
// giving them back, living under a later subclass, the visual-style switch, skin commands, and
// no handler or thunk left behind.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "classlib/StdCtrls.h"
#include "skin/core/acGlow.h"
#include "skin/core/acMenuSupport.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sConstTypes.h"
#include "skin/core/sMessages.h"
#include "skin/core/sProviderLink.h"
#include "skin/core/sStyleSimply.h"
#include "skin/graphics/sBitmapOverloads.h"
#include "skin/windows/acBtnWnd.h"
#include "skin/windows/acCheckBoxWnd.h"
#include "skin/windows/acComboWnd.h"
#include "skin/windows/acEditWnd.h"
#include "skin/windows/acMainWnd.h"
#include "skin/windows/acPageWnd.h"
#include "skin/windows/acPanelWnd.h"
#include "skin/windows/acSBUtils.h"
#include "skin/windows/acSpinWnd.h"
#include "skin/windows/acStaticWnd.h"
#include "skin/windows/acStatusBarWnd.h"
#include "skin/windows/acToolBarWnd.h"
#include "skin/windows/acTrackWnd.h"
#include "skin/windows/acWndRoutines.h"
#include "skin/windows/acWndThunkWin32.h"
#include "tests/skin/controls/BusyParent.h"
#include "tests/skin/windows/TargetWindow.h"
#include "tests/skin/windows/WindowsFixture.h"

namespace skin {
namespace {

using namespace classlib;
using test::NativeWindow;
using test::ThemeRecorder;

using test::g_seen;
using test::kProbe;
using test::TargetClass;

// A later subclass of a native window: counts and passes on.
WNDPROC g_beforeLater = nullptr;
int g_laterSeen = 0;
LRESULT CALLBACK LaterProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_SETTEXT) ++g_laterSeen;
  return CallWindowProcW(g_beforeLater, w, msg, wp, lp);
}

class TCountingEdit : public TEdit {
 public:
  using TEdit::TEdit;
  int setText = 0;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_SETTEXT) ++setText;
    TEdit::WndProc(m);
  }
};

// One hooking road: the window, the skin data the creator gives, what reached the window's own
// procedure, whether that procedure is back in place, and a later subclass.
struct Road {
  virtual ~Road() = default;
  virtual HWND Handle() = 0;
  virtual TsCommonData* Data() = 0;
  virtual int SetTextSeen() = 0;
  virtual bool OriginalInPlace() = 0;
  virtual void AddLater() = 0;
  virtual void RemoveLater() = 0;
};

struct NativeRoad : Road {
  NativeWindow wnd{TargetClass(), WS_OVERLAPPEDWINDOW, 120, 80};
  WNDPROC original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(wnd, GWLP_WNDPROC));
  HWND Handle() override { return wnd; }
  TsCommonData* Data() override { return nullptr; }
  int SetTextSeen() override { return g_seen[wnd].setText; }
  bool OriginalInPlace() override {
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(wnd, GWLP_WNDPROC)) == original;
  }
  void AddLater() override {
    g_laterSeen = 0;
    g_beforeLater =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LaterProc)));
  }
  void RemoveLater() override { SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_beforeLater)); }
};

struct LaterMethod {
  TWndMethod before;
  void Call(TMessage& m) {
    if (m.Msg == WM_SETTEXT) ++g_laterSeen;
    before(m);
  }
};

struct ClassLibRoad : Road {
  test::Owned<TForm> form{new TForm(nullptr)};
  TCountingEdit* edit = new TCountingEdit(form.get());
  std::unique_ptr<TsCommonData> data;
  TWndMethod original;
  LaterMethod later;
  ClassLibRoad() {
    edit->SetParent(form.get());
    edit->Handle();
    data = std::make_unique<TsCommonData>(edit, true);
    original = edit->WindowProc;
  }
  HWND Handle() override { return edit->Handle(); }
  TsCommonData* Data() override { return data.get(); }
  int SetTextSeen() override { return edit->setText; }
  bool OriginalInPlace() override { return edit->WindowProc == original; }
  void AddLater() override {
    g_laterSeen = 0;
    later.before = edit->WindowProc;
    edit->WindowProc = TWndMethod(&later, &LaterMethod::Call);
  }
  void RemoveLater() override { edit->WindowProc = later.before; }
};

class Hooking : public ::testing::TestWithParam<bool> {
 protected:
  std::unique_ptr<Road> road =
      GetParam() ? std::unique_ptr<Road>(new ClassLibRoad) : std::unique_ptr<Road>(new NativeRoad);
  HWND wnd = road->Handle();
  THandler<TacMainWnd> Hook(const std::string& section = "EDIT") {
    return TacMainWnd::Create<TacMainWnd>(wnd, road->Data(), nullptr, section, false);
  }
};

TEST_P(Hooking, HookedWindowNamesItsHandlerAndGetsItsProcedureBack) {
  ThemeRecorder theme;
  auto h = Hook();
  EXPECT_EQ(GetPropW(wnd, L"ACSBSC"), h.get());
  EXPECT_FALSE(road->OriginalInPlace());
  EXPECT_TRUE(h->OnTop());
  EXPECT_EQ(GetParam(), h->NewWndProcInstance == nullptr) << "native windows go through a thunk";

  SetWindowTextW(wnd, L"Новый текст");
  EXPECT_EQ(road->SetTextSeen(), 1) << "WM_SETTEXT reaches the window's own procedure once";
  EXPECT_EQ(h->Caption, L"Новый текст");

  h.reset();
  EXPECT_EQ(GetPropW(wnd, L"ACSBSC"), nullptr);
  EXPECT_TRUE(road->OriginalInPlace());
  SetWindowTextW(wnd, L"after");
  EXPECT_EQ(road->SetTextSeen(), 2);
  const std::vector<ThemeRecorder::Call> expected{{wnd, L" ", L" "}, {wnd, L"<null>", L"<null>"}};
  EXPECT_EQ(ThemeRecorder::calls, expected) << "visual styles off while hooked, back on afterwards";
}

TEST_P(Hooking, LaterSubclassIsLeftInPlaceAndStillServed) {
  const std::size_t thunksBefore = TacWndThunk::LiveCount();
  auto h = Hook();
  road->AddLater();
  EXPECT_FALSE(UninitializeACWnd(wnd, false, h.get()));
  EXPECT_FALSE(h->Destroyed);
  EXPECT_EQ(GetPropW(wnd, L"ACSBSC"), h.get());
  SetWindowTextW(wnd, L"one");
  EXPECT_EQ(g_laterSeen, 1);
  EXPECT_EQ(road->SetTextSeen(), 1);
  EXPECT_EQ(h->Caption, L"one") << "the handler still serves the window";

  h.reset();
  EXPECT_EQ(GetPropW(wnd, L"ACSBSC"), nullptr) << "nothing names a freed handler";
  SetWindowTextW(wnd, L"two");
  EXPECT_EQ(g_laterSeen, 2);
  EXPECT_EQ(road->SetTextSeen(), 2) << "the later subclass still reaches the window's own procedure";
  road->RemoveLater();
  SetWindowTextW(wnd, L"three");
  EXPECT_EQ(road->SetTextSeen(), 3);
  if (!GetParam()) {
    DestroyWindow(wnd);
    EXPECT_EQ(TacWndThunk::LiveCount(), thunksBefore) << "the forwarding thunk goes with its window";
  }
}

TEST_P(Hooking, DialogSectionKeepsTheVisualStyle) {
  ThemeRecorder theme;
  auto h = Hook("DIALOG");
  h.reset();
  EXPECT_TRUE(ThemeRecorder::calls.empty());
}

INSTANTIATE_TEST_SUITE_P(BothRoads, Hooking, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ClassLibrary" : "Native"; });

TEST(HandlerBase, SectionAlreadySetInTheSkinDataWins) {
  ClassLibRoad road;
  road.Data()->SetSkinSection("PANEL");
  auto h = TacMainWnd::Create<TacMainWnd>(road.Handle(), road.Data(), nullptr, "EDIT", false);
  EXPECT_EQ(h->SkinData->SkinSection(), "PANEL");
}

// A form's skin provider that draws the form's non-client area from the skin, or leaves it to the
// system.
class TFrameProvider : public TComponent, public IacSkinProvider {
 public:
  TFrameProvider(TCustomForm* Form, bool Draws) : TComponent(nullptr), form_(Form), draws_(Draws) {}
  TCustomForm* ProviderForm() const override { return form_; }
  TsSkinManager* ProviderManager() const override { return nullptr; }
  bool DrawsNonClientArea() const override { return draws_; }
  unsigned FormState() const override { return 0; }
  void SetFormState(unsigned, bool) override {}
  void SetInAnimation(bool) override {}
  void ShowAfterSkinChange() override {}

 private:
  TCustomForm* form_;
  bool draws_;
};

TEST(HandlerBase, AFormWhoseProviderLeavesTheFrameToTheSystemKeepsItsVisualStyle) {
  test::Owned<TForm> form{new TForm(nullptr)};
  const HWND wnd = form->Handle();
  for (const bool draws : {true, false}) {
    SCOPED_TRACE(draws ? "provider draws the frame" : "system draws the frame");
    ThemeRecorder theme;
    TFrameProvider provider(form.get(), draws);
    TsCommonData data(&provider, true);
    auto h = TacMainWnd::Create<TacMainWnd>(wnd, &data, nullptr, "FORM", false);
    EXPECT_EQ(h->MethodOwner(), form.get()) << "hooked through the form's WindowProc";
    std::vector<ThemeRecorder::Call> expected;
    if (draws) expected.push_back({wnd, L" ", L" "});
    EXPECT_EQ(ThemeRecorder::calls, expected);
  }
}

template <class T>
THandler<TacMainWnd> HookAs(HWND wnd, TsCommonData* data, const std::string& section) {
  return TacMainWnd::Create<T>(wnd, data, nullptr, section, false);
}

// The edit handler takes the creator's section (or "EDIT") whatever the skin data held; the button,
// check-box and group-box handlers put their own default over it when the creator names none, and
// otherwise leave a section the skin data holds, as every handler does.
TEST(HandlerBase, DefaultSectionsOfTheEditAndButtonHandlers) {
  struct Case {
    const char* name;
    const wchar_t* cls;
    DWORD style;
    THandler<TacMainWnd> (*hook)(HWND, TsCommonData*, const std::string&);
    const char* held;  // the skin data's section before the handler; "" for none
    const char* given;
    const char* want;
  };
  const Case cases[] = {
      {"edit, none given", L"EDIT", 0, &HookAs<TacEditWnd>, "PANEL", "", "EDIT"},
      {"edit, one given", L"EDIT", 0, &HookAs<TacEditWnd>, "PANEL", "MEMO", "MEMO"},
      {"edit, data without one", L"EDIT", 0, &HookAs<TacEditWnd>, "", "", "EDIT"},
      {"button, none given", L"BUTTON", BS_PUSHBUTTON, &HookAs<TacBtnWnd>, "PANEL", "", "BUTTON"},
      {"button, one given", L"BUTTON", BS_PUSHBUTTON, &HookAs<TacBtnWnd>, "PANEL", "SPEEDBUTTON", "PANEL"},
      {"bitmap button, none given", L"BUTTON", BS_PUSHBUTTON, &HookAs<TacBitBtnWnd>, "PANEL", "", "BUTTON"},
      {"check box, none given", L"BUTTON", BS_AUTOCHECKBOX, &HookAs<TacCheckBoxWnd>, "PANEL", "", "CHECKBOX"},
      {"check box, one given", L"BUTTON", BS_AUTOCHECKBOX, &HookAs<TacCheckBoxWnd>, "PANEL", "RADIOBUTTON", "PANEL"},
      {"group box, none given", L"BUTTON", BS_GROUPBOX, &HookAs<TacGroupBoxWnd>, "PANEL", "", "GROUPBOX"},
      {"group box, one given", L"BUTTON", BS_GROUPBOX, &HookAs<TacGroupBoxWnd>, "PANEL", "CHECKBOX", "PANEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NativeWindow wnd{c.cls, WS_POPUP | c.style, 80, 24};
    TsCommonData data(nullptr, true);
    data.SetSkinSection(c.held);
    auto h = c.hook(wnd, &data, c.given);
    EXPECT_EQ(data.SkinSection(), c.want);
  }
}

// A handler that counts the messages it sees and throws on the probe.
class TProbeHandler : public TacMainWnd {
 public:
  TProbeHandler(HWND h, TsCommonData* d, TsSkinManager* m) : TacMainWnd(h, d, m) {}
  int destroys = 0;
  void acWndProc(TMessage& m) override {
    if (m.Msg == kProbe) throw std::runtime_error("probe failed");
    if (m.Msg == WM_DESTROY) ++destroys;
    TacMainWnd::acWndProc(m);
  }
};

TEST(HandlerBase, WithoutAReplacedProcedureDestroyGoesToTheDefaultProcedureOnce) {
  NativeWindow wnd(TargetClass(), WS_OVERLAPPEDWINDOW, 100, 60);
  auto h = TacMainWnd::Create<TProbeHandler>(wnd, nullptr, nullptr, "EDIT", false);
  const WNDPROC saved = h->OldProc;
  h->OldProc = nullptr;
  SendMessageW(wnd, WM_DESTROY, 0, 0);
  EXPECT_EQ(h->destroys, 1) << "not sent to the window again";
  EXPECT_EQ(g_seen[wnd].destroys, 0);
  h->OldProc = saved;
}

TEST(HandlerBase, ExceptionInTheHandlerGoesToTheApplicationAndTheWindowLives) {
  NativeWindow wnd(TargetClass(), WS_OVERLAPPEDWINDOW, 100, 60);
  auto h = TacMainWnd::Create<TProbeHandler>(wnd, nullptr, nullptr, "EDIT", false);
  std::vector<std::string> caught;
  Application->OnException = [&](TObject*, const std::exception_ptr& e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::runtime_error& error) {
      caught.emplace_back(error.what());
    }
  };
  EXPECT_EQ(SendMessageW(wnd, kProbe, 0, 0), 0);
  Application->OnException = nullptr;
  EXPECT_EQ(caught, std::vector<std::string>{"probe failed"});
  SetWindowTextW(wnd, L"alive");
  EXPECT_EQ(h->Caption, L"alive");
}

TEST(HandlerBase, DestroyedWindowGivesTheHandlerUpAndNothingIsLeft) {
  const std::size_t thunks = TacWndThunk::LiveCount();
  auto wnd = std::make_unique<NativeWindow>(TargetClass(), WS_OVERLAPPEDWINDOW, 100, 60);
  auto h = TacMainWnd::Create<TacMainWnd>(*wnd, nullptr, nullptr, "EDIT", false);
  HWND handle = *wnd;
  wnd.reset();
  EXPECT_TRUE(h->Destroyed);
  EXPECT_EQ(g_seen[handle].destroys, 1);
  h.reset();
  EXPECT_EQ(TacWndThunk::LiveCount(), thunks);
}

// The owner drops its handler from inside the window's own procedure, while the handler's
// procedure that passed the message on is still running (as a control does when it recreates its
// window or loses its skin). The handler notes whether it was already freed when the message came
// back to it.
THandler<TacMainWnd> g_dropped;
int g_droppedFreed = 0;
int g_freedWhenBack = -1;

class TDroppedHandler : public TacMainWnd {
 public:
  TDroppedHandler(HWND h, TsCommonData* d, TsSkinManager* m) : TacMainWnd(h, d, m) {}
  ~TDroppedHandler() override { ++g_droppedFreed; }
  void acWndProc(TMessage& m) override {
    TacMainWnd::acWndProc(m);
    if (m.Msg == WM_SETTEXT) g_freedWhenBack = g_droppedFreed;
  }
};

WNDPROC g_beforeDropping = nullptr;
LRESULT CALLBACK DroppingProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_SETTEXT) g_dropped.reset();
  return CallWindowProcW(g_beforeDropping, w, msg, wp, lp);
}

class TDroppingEdit : public TCountingEdit {
 public:
  using TCountingEdit::TCountingEdit;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_SETTEXT) g_dropped.reset();
    TCountingEdit::WndProc(m);
  }
};

TEST(HandlerBase, HandlerDroppedWhileItsProcedureRunsIsFreedOnceItReturns) {
  for (const bool classLibrary : {false, true}) {
    SCOPED_TRACE(classLibrary ? "class-library control" : "native window");
    test::Owned<TForm> form{new TForm(nullptr)};
    auto* edit = new TDroppingEdit(form.get());
    std::unique_ptr<TsCommonData> data;
    NativeWindow native(TargetClass(), WS_OVERLAPPEDWINDOW, 100, 60);
    HWND wnd = native;
    if (classLibrary) {
      edit->SetParent(form.get());
      wnd = edit->Handle();
      data = std::make_unique<TsCommonData>(edit, true);
    } else {
      g_beforeDropping =
          reinterpret_cast<WNDPROC>(SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DroppingProc)));
    }
    const auto setTexts = [&] { return classLibrary ? edit->setText : g_seen[wnd].setText; };
    const int textsBefore = setTexts();
    const std::size_t handlers = TacMainWnd::LiveCount();
    g_droppedFreed = 0;
    g_freedWhenBack = -1;
    g_dropped = TacMainWnd::Create<TDroppedHandler>(wnd, data.get(), nullptr, "EDIT", false);

    SetWindowTextW(wnd, L"dropped");
    EXPECT_EQ(g_dropped, nullptr);
    EXPECT_EQ(g_freedWhenBack, 0) << "the handler lives until its procedure has returned";
    EXPECT_EQ(g_droppedFreed, 1) << "and is freed then";
    EXPECT_EQ(TacMainWnd::LiveCount(), handlers);
    EXPECT_EQ(GetPropW(wnd, L"ACSBSC"), nullptr);
    EXPECT_EQ(setTexts(), textsBefore + 1);
    SetWindowTextW(wnd, L"after");
    EXPECT_EQ(setTexts(), textsBefore + 2) << "the window's own procedure is back";
    EXPECT_EQ(g_droppedFreed, 1);
  }
}

struct Skinned : ::testing::Test {
  test::Owned<TsSkinManager> manager = test::ManagerWithOurSkin();
  NativeWindow parent{TargetClass(), WS_OVERLAPPEDWINDOW, 300, 300};
};

// An edit that shows no menu of its own or of the class library on WM_CONTEXTMENU (a modal menu
// would wait for a user).
class TNoMenuEdit : public TEdit {
 public:
  using TEdit::TEdit;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_CONTEXTMENU) {
      m.Result = 1;
      return;
    }
    TEdit::WndProc(m);
  }
};

// Skinable menus that only record which popup menu they were asked to hook.
struct RecordingMenus : IacSkinableMenus {
  static inline std::vector<std::pair<TPopupMenu*, bool>> hooked;
  void UpdateMenus() override {}
  void ClearCache() override {}
  void SkinChanged() override {}
  void DrawMenuWindowBorder(TMenuItem*, HWND) override {}
  void HookPopupMenu(TPopupMenu* Menu, bool Active) override { hooked.emplace_back(Menu, Active); }
};

TEST_F(Skinned, AContextMenuHasTheOwnersPopupSkinnedAndAMouseMoveMakesTheWindowHot) {
  const TacSkinableMenusFactory before = SkinableMenusFactory();
  SetSkinableMenusFactory(
      [](TsSkinManager*) -> std::unique_ptr<IacSkinableMenus> { return std::make_unique<RecordingMenus>(); });
  TsSkinManager* own = manager.get();
  ASSERT_EQ(DefaultManager(), own);
  RecordingMenus::hooked.clear();
  test::Owned<TForm> form{new TForm(nullptr)};
  auto* edit = new TNoMenuEdit(form.get());
  edit->SetParent(form.get());
  auto* popup = new TPopupMenu(form.get());
  TsCommonData data(edit, true);
  data.SetSkinManager(own);
  // The base handler and the scroll handler alike.
  for (bool scrolling : {false, true}) {
    SCOPED_TRACE(scrolling ? "scroll handler" : "base handler");
    RecordingMenus::hooked.clear();
    THandler<TacMainWnd> h =
        scrolling ? THandler<TacMainWnd>(TacMainWnd::Create<TacScrollWnd>(edit->Handle(), &data, own, "EDIT").release())
                  : TacMainWnd::Create<TacMainWnd>(edit->Handle(), &data, own, "EDIT", false);
    edit->SetPopupMenu(nullptr);
    SendMessageW(edit->Handle(), WM_CONTEXTMENU, WPARAM(edit->Handle()), MAKELPARAM(-1, -1));
    EXPECT_TRUE(RecordingMenus::hooked.empty()) << "no popup menu, nothing hooked";
    edit->SetPopupMenu(popup);
    SendMessageW(edit->Handle(), WM_CONTEXTMENU, WPARAM(edit->Handle()), MAKELPARAM(-1, -1));
    ASSERT_EQ(RecordingMenus::hooked.size(), 1u);
    EXPECT_EQ(RecordingMenus::hooked[0], std::make_pair(popup, true));
    edit->SetPopupMenu(nullptr);
  }
  SetSkinableMenusFactory(before);

  // A mouse move over an enabled hooked window makes it the manager's active control.
  NativeWindow child(TargetClass(), WS_CHILD | WS_VISIBLE, 100, 60, parent);
  auto h = TacMainWnd::Create<TacMainWnd>(child, nullptr, own, "EDIT", false);
  own->SetActiveControl(nullptr);
  EnableWindow(child, FALSE);
  SendMessageW(child, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(own->ActiveControl(), nullptr) << "a disabled window is never hot";
  EnableWindow(child, TRUE);
  SendMessageW(child, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(own->ActiveControl(), child.handle);
  own->SetActiveControl(nullptr);
}

TEST(HandlerBase, DestroyingTheWindowHidesItsGlow) {
  test::Owned<TsSkinManager> manager{new TsSkinManager(nullptr)};
  // A fixture skin whose section "BUTTON" glows with the image "GLOW0".
  auto records = std::make_unique<TacSkinRecords>();
  records->MasterBitmap.SetSize(20, 12, 0x80102030u);
  TsMaskData md;
  md.ClassName = "BUTTON";
  md.PropertyName = "GLOW0";
  md.R = {0, 0, 20, 12};
  md.ImageCount = 1;
  md.ImgType = TacImgType::itisaGlow;
  md.WL = md.WT = md.WR = md.WB = 4;
  md.Manager = records.get();
  records->ma.push_back(std::move(md));
  TsGeneralData button;
  button.ClassName = "BUTTON";
  button.GlowCount = 1;
  records->gd = {button};
  records->SkinData.Active = true;
  manager->InstallRecords(std::move(records));
  test::Owned<TForm> form{new TForm(nullptr)};
  form->SetBounds(20, 20, 300, 200);
  form->Show();
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(40, 40, 80, 24);
  TsCommonData data(edit, true);
  data.SetSkinManager(manager.get());
  auto h = TacMainWnd::Create<TacMainWnd>(edit->Handle(), &data, manager.get(), "BUTTON", false);
  const int id =
      ShowGlow(TRect{40, 40, 120, 64}, TRect{0, 0, 80, 24}, "BUTTON", "GLOW", 2, 255, edit->Handle(), manager.get());
  ASSERT_GE(id, 0) << "no glow to hide";
  data.GlowID = id;
  ASSERT_NE(Glows()[std::size_t(id)], nullptr);
  DestroyWindow(edit->Handle());
  EXPECT_EQ(Glows()[std::size_t(id)], nullptr);
  EXPECT_EQ(data.GlowID, -1);
  ClearGlows(true);
}

// A parent that has not painted its background yet.
LRESULT CALLBACK NotReadyParentProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == SM_ALPHACMD && CommandOf(wp) == ACMD_GETBGINFO && lp != 0) {
    reinterpret_cast<TacBGInfo*>(lp)->BgType = TacBGType::btNotReady;
    return 0;
  }
  return DefWindowProcW(w, msg, wp, lp);
}

TEST_F(Skinned, CacheOfAWindowWhoseParentHasNotPaintedWaitsAndIsLeftAsItWas) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &NotReadyParentProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"NotReadyParent";
  RegisterClassW(&wc);
  NativeWindow notReady(L"NotReadyParent", WS_POPUP, 200, 120);
  test::Owned<TForm> form{new TForm(nullptr)};
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(0, 0, 100, 60);
  TsCommonData data(edit, true);
  data.SetSkinManager(manager.get());
  data.SetSkinSection("EDIT");
  // A marked cache of the window's size: what a render would paint over.
  data.CacheBmp()->SetSize(edit->Width(), edit->Height());
  constexpr COLORREF kMark = RGB(1, 2, 3);
  SetPixel(data.CacheBmp()->Canvas()->Handle(), 5, 5, kMark);
  data.BGChanged = true;
  ::SetParent(edit->Handle(), notReady);
  ASSERT_FALSE(data.Updating());
  PrepareCache(&data, edit->Handle(), false);
  EXPECT_TRUE(data.Updating());
  EXPECT_TRUE(data.BGChanged) << "still to be rendered";
  EXPECT_EQ(GetPixel(data.CacheBmp()->Canvas()->Handle(), 5, 5), kMark);
  // Under a parent that has painted, the cache is rendered.
  data.SetUpdating(false);
  ::SetParent(edit->Handle(), form->Handle());
  PrepareCache(&data, edit->Handle(), false);
  EXPECT_FALSE(data.BGChanged);
  EXPECT_NE(GetPixel(data.CacheBmp()->Canvas()->Handle(), 5, 5), kMark);
}

TEST_F(Skinned, CornersWhereTheBorderImageIsSeeThroughShowTheParent) {
  NativeWindow child(TargetClass(), WS_CHILD | WS_VISIBLE, 100, 60, parent);
  auto h = TacMainWnd::Create<TacMainWnd>(child, nullptr, manager.get(), "EDIT", false);
  InitCtrlData(h->CtrlHandle, h->ParentWnd, h->WndRect, h->WndPos, h->WndSize, h->ParentRect);
  SendMessageW(child, SM_ALPHACMD, AlphaCmd(ACMD_PREPARECACHE), 0);
  const TsMaskData& md = manager->Records().ma[std::size_t(h->SkinData->BorderIndex)];
  ASSERT_NE(md.CornerType, 0);
  // In the top-left corner of the image's first cell: one see-through (key) pixel and one that is not.
  const TImage32View src = md.Source();
  POINT key{-1, -1}, solid{-1, -1};
  for (int y = 0; y < md.WT; ++y)
    for (int x = 0; x < md.WL; ++x) {
      const std::uint32_t p = src.At(md.R.Left + x, md.R.Top + y).U;
      if (p == 0x00FF00FFu && key.x < 0) key = {x, y};  // fuchsia, the key colour
      if ((p & 0xFFFFFF) != 0xFF00FF && solid.x < 0) solid = {x, y};
    }
  ASSERT_GE(key.x, 0) << "the border image has no see-through corner pixel";
  ASSERT_GE(solid.x, 0);
  const TImage32View cache = View32(h->SkinData->CacheBmp());
  cache.At(key.x, key.y).U = 0xFF010203u;
  cache.At(solid.x, solid.y).U = 0xFF010203u;
  TacBGInfo bg;
  GetBGInfo(bg, HWND(parent), false);
  ASSERT_EQ(bg.BgType, TacBGType::btFill);
  UpdateWndCorners(h->SkinData, 0, h.get());
  const TColor fill = classlib::ColorToRGB(bg.Color);
  const TsColor_ k = cache.At(key.x, key.y);
  EXPECT_EQ(RGB(k.R, k.G, k.B), COLORREF(fill)) << "the parent's colour through the see-through pixel";
  EXPECT_EQ(cache.At(solid.x, solid.y).U & 0xFFFFFF, 0x010203u) << "the frame's own pixel stays";
}

// A window that counts every message and skin command its own procedure gets.
std::map<UINT, int> g_got;
std::map<unsigned, int> g_commands;
LRESULT CALLBACK CountingProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  ++g_got[msg];
  if (msg == SM_ALPHACMD) ++g_commands[CommandOf(wp)];
  if (msg == WM_PAINT && wp != 0) return 0;
  return DefWindowProcW(w, msg, wp, lp);
}

TEST_F(Skinned, BaseWindowProcedureTable) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &CountingProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"CountingTarget";
  RegisterClassW(&wc);
  NativeWindow child(L"CountingTarget", WS_CHILD | WS_VISIBLE, 100, 60, parent);
  auto h = TacMainWnd::Create<TacMainWnd>(child, nullptr, manager.get(), "EDIT", false);
  TsCommonData* data = h->SkinData;
  g_got.clear();
  g_commands.clear();
  const auto command = [&](unsigned cmd, LPARAM lp = 0) { return SendMessageW(child, SM_ALPHACMD, AlphaCmd(cmd), lp); };
  const LPARAM own = LPARAM(manager.get());
  test::Owned<TsSkinManager> other{new TsSkinManager(nullptr)};

  SendMessageW(child, WM_UPDATEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
  EXPECT_EQ(g_got[WM_UPDATEUISTATE], 0) << "WM_UPDATEUISTATE is swallowed";
  auto bmp = NewBitmap32(10, 10);
  SendMessageW(child, WM_PRINTCLIENT, WPARAM(bmp->Canvas()->Handle()), 0);
  EXPECT_EQ(g_got[WM_PRINTCLIENT], 0);
  EXPECT_EQ(g_got[WM_PAINT], 1) << "WM_PRINTCLIENT becomes WM_PAINT with the DC";
  data->BGChanged = false;
  SendMessageW(child, WM_SIZE, 0, MAKELPARAM(100, 60));
  EXPECT_TRUE(data->BGChanged);
  EXPECT_EQ(g_got[WM_SIZE], 1);

  struct Case {
    const char* name;
    unsigned cmd;
    LPARAM lp;
    int passedOn;
  };
  TacSectionInfo section;
  section.Name = "PANEL";
  const Case cases[] = {
      {"new skin", ACMD_NEWSKIN, own, 1},       {"remove skin", ACMD_REMOVESKIN, own, 1},
      {"refresh", ACMD_REFRESH, own, 0},        {"refresh of another manager", ACMD_REFRESH, LPARAM(other.get()), 1},
      {"is busy", ACMD_ISBUSY, 0, 0},           {"set section", ACMD_SETSECTION, LPARAM(&section), 1},
      {"print DC", ACMD_SETPRINTDC, 0x1234, 1}, {"application", ACMD_GETAPPLICATION, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_commands.clear();
    data->BGChanged = false;
    command(c.cmd, c.lp);
    EXPECT_EQ(g_commands[c.cmd], c.passedOn);
  }
  EXPECT_EQ(data->SkinSection(), "PANEL");
  EXPECT_NE(data->CtrlSkinState & kPrinting, 0);
  EXPECT_EQ(data->PrintDC, reinterpret_cast<HDC>(0x1234));
  command(ACMD_SETPRINTDC, 0);
  EXPECT_EQ(data->CtrlSkinState & kPrinting, 0);
  EXPECT_EQ(command(ACMD_GETAPPLICATION),
            reinterpret_cast<LRESULT>(static_cast<classlib::TApplication*>(classlib::Application.operator->())));
  // Parent updated: passed on while not updating; taken, and the updating ended, while updating.
  g_commands.clear();
  command(ACMD_PARENTUPDATED);
  EXPECT_EQ(g_commands[ACMD_PARENTUPDATED], 1);
  data->SetUpdating(true);
  command(ACMD_PARENTUPDATED);
  EXPECT_EQ(g_commands[ACMD_PARENTUPDATED], 1) << "taken while updating";
  EXPECT_FALSE(data->UpdatingFlag());
}

TEST_F(Skinned, CommandsAnsweredByTheHandler) {
  ASSERT_TRUE(manager->Active());
  ASSERT_TRUE(manager->HasSections());
  NativeWindow child(TargetClass(), WS_CHILD | WS_VISIBLE | WS_BORDER, 100, 60, parent);
  auto h = TacMainWnd::Create<TacMainWnd>(child, nullptr, manager.get(), "EDIT", false);
  EXPECT_EQ(SendMessageW(child, SM_ALPHACMD, AlphaCmd(ACMD_ISSKINNED), 0), 1);

  const int edit = manager->GetSkinIndex("EDIT");
  ASSERT_GE(edit, 0);
  const TColor sectionColour = manager->Records().gd[std::size_t(edit)].Props[0].Color;
  EXPECT_EQ(SendMessageW(child, SM_ALPHACMD, AlphaCmd(ACMD_GETCOLOR), 0), LRESULT(sectionColour))
      << "a zero answer of the window is replaced by the section's colour";
  g_seen[child].colourAnswer = 0x123456;
  EXPECT_EQ(SendMessageW(child, SM_ALPHACMD, AlphaCmd(ACMD_GETCOLOR), 0), 0x123456);

  SendMessageW(child, SM_ALPHACMD, AlphaCmd(ACMD_PREPARECACHE), 0);
  ASSERT_NE(h->SkinData->CacheBmp(), nullptr);
  EXPECT_EQ(h->SkinData->CacheBmp()->Width(), 100);
  EXPECT_EQ(h->SkinData->CacheBmp()->Height(), 60);
  EXPECT_FALSE(h->SkinData->BGChanged);
}

TEST_F(Skinned, BackgroundIsToldAsTheSectionPaintsIt) {
  // Our skin paints "EDIT" in one colour and "TOOLBAR" as a gradient, both opaque: the first is told as its
  // colour, the second as the rendered picture.
  struct Case {
    const char* section;
    TacBGType want;
  };
  for (const Case c : {Case{"EDIT", TacBGType::btFill}, Case{"TOOLBAR", TacBGType::btCache}}) {
    SCOPED_TRACE(c.section);
    const int index = manager->GetSkinIndex(c.section);
    ASSERT_GE(index, 0);
    const TsGeneralData& g = manager->Records().gd[std::size_t(index)];
    ASSERT_EQ(g.Transparency, 0);
    NativeWindow child(TargetClass(), WS_CHILD | WS_VISIBLE | WS_BORDER, 100, 60, parent);
    auto h = TacMainWnd::Create<TacMainWnd>(child, nullptr, manager.get(), c.section, false);
    SendMessageW(child, SM_ALPHACMD, AlphaCmd(ACMD_PREPARECACHE), 0);
    TacBGInfo bg;
    SendMessageW(child, SM_ALPHACMD, AlphaCmd(ACMD_GETBGINFO), reinterpret_cast<LPARAM>(&bg));
    EXPECT_EQ(bg.BgType, c.want);
    EXPECT_EQ(bg.Bmp, h->SkinData->CacheBmp());
    if (c.want == TacBGType::btFill) {
      EXPECT_EQ(bg.Color, g.Props[0].Color);
    }
  }
}

TEST_F(Skinned, DependenceOnTheParentIsToldForControlsAndLeftToPlainWindows) {
  NativeWindow child(TargetClass(), WS_CHILD | WS_VISIBLE | WS_BORDER, 100, 60, parent);
  g_seen[child].dependsAnswer = 7;
  auto h = TacMainWnd::Create<TacMainWnd>(child, nullptr, manager.get(), "TOOLBAR", false);
  EXPECT_EQ(SendMessageW(child, SM_ALPHACMD, AlphaCmd(ACMD_DEPENDSONPARENT), 0), 7) << "the window's own answer";

  // A control's look depends on its place when its section has a gradient or an image ("TOOLBAR"), not when it is
  // one opaque colour ("EDIT").
  test::Owned<TForm> form(new TForm(nullptr));
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  for (const auto& [section, want] : {std::pair{"TOOLBAR", 1}, std::pair{"EDIT", 0}}) {
    SCOPED_TRACE(section);
    TsCommonData data(edit, true);
    data.SetSkinManager(manager.get());
    data.SetSkinSection(section);
    auto control = TacMainWnd::Create<TacMainWnd>(edit->Handle(), &data, manager.get(), section, false);
    EXPECT_EQ(SendMessageW(edit->Handle(), SM_ALPHACMD, AlphaCmd(ACMD_DEPENDSONPARENT), 0), want);
  }
}

TEST_F(Skinned, TwoHundredHookPaintUnhookCyclesLeaveNoHandlerOrThunk) {
  const std::size_t handlers = TacMainWnd::LiveCount(), thunks = TacWndThunk::LiveCount();
  ShowWindow(parent, SW_SHOWNOACTIVATE);
  for (int i = 0; i < 200; ++i) {
    NativeWindow list(L"LISTBOX", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 120, 90, parent);
    auto h = TacMainWnd::Create<TacMainWnd>(list, nullptr, manager.get(), "EDIT", true);
    SendMessageW(list, SM_ALPHACMD, AlphaCmd(ACMD_PREPARECACHE), 0);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    if (i % 2) UninitializeACWnd(list, true, h);  // given back explicitly, else by freeing
  }
  EXPECT_EQ(TacMainWnd::LiveCount(), handlers);
  EXPECT_EQ(TacWndThunk::LiveCount(), thunks);
}

}  // namespace
}  // namespace skin

namespace skin {
namespace {

// Corners larger than the cache are cut at its edges: the cache's places under a see-through
// corner pixel take the background colour, and nothing around the cache is written.
struct CornerCut : Skinned {
  void CornersCutAtTheCachesEdges(const char* name) {
    const int section = manager->GetSkinIndex(name);
    ASSERT_GE(section, 0);
    const int border = manager->Records().gd[std::size_t(section)].BorderIndex;
    ASSERT_TRUE(manager->IsValidImgIndex(border));
    const TsMaskData& md = manager->Records().ma[std::size_t(border)];
    ASSERT_NE(md.CornerType, 0);
    ASSERT_GT(md.ImageCount, 0);
    const TImage32View src = md.Source();
    ASSERT_FALSE(src.Empty());
    // State 0's cell of the border image; with a mask its image is the top band.
    const int cellW = (md.R.Right - md.R.Left) / md.ImageCount;
    const int cellH = md.MaskType == 0 ? md.R.Bottom - md.R.Top : (md.R.Bottom - md.R.Top) / (md.MaskType + 1);
    const auto key = [&](int x, int y) { return src.At(md.R.Left + x, md.R.Top + y).U == kKeyPixel; };
    const int guard = std::max({int(md.WL), int(md.WR), int(md.WT), int(md.WB)}) + 2;
    ASSERT_GT(md.WL + md.WR, 3);
    ASSERT_GT(md.WT + md.WB, 3);
    constexpr std::uint32_t kGuard = 0xFF123456u;
    constexpr COLORREF own = RGB(1, 2, 3);
    TacBGInfo bg;
    bg.BgType = TacBGType::btFill;
    bg.Color = TColor(0xC08040);  // red 0x40, green 0x80, blue 0xC0
    int keyed = 0;
    for (const SIZE size : {SIZE{1, 1}, SIZE{2, 3}, SIZE{md.WL + md.WR - 1, md.WT + md.WB - 1}}) {
      SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
      const int W = size.cx, H = size.cy, outerW = W + 2 * guard, outerH = H + 2 * guard;
      std::vector<std::uint32_t> pixels(std::size_t(outerW * outerH), kGuard);
      TImage32View cache;
      cache.Bits = reinterpret_cast<std::uint8_t*>(&pixels[std::size_t(guard * outerW + guard)]);
      cache.Width = W;
      cache.Height = H;
      cache.Stride = std::ptrdiff_t(outerW) * 4;
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          TsColor_& c = cache.At(x, y);
          c.R = GetRValue(own), c.G = GetGValue(own), c.B = GetBValue(own), c.A = 0xFF;
        }
      RepairCacheCorners(manager.get(), border, cache, 0, kAllCorners, bg);
      for (int y = -guard; y < H + guard; ++y)
        for (int x = -guard; x < W + guard; ++x) {
          const std::uint32_t got = pixels[std::size_t((y + guard) * outerW + x + guard)];
          if (x < 0 || y < 0 || x >= W || y >= H) {
            ASSERT_EQ(got, kGuard) << "written outside the cache at " << x << "," << y;
            continue;
          }
          // Each corner lies on the same corner of the cache; the place is see-through when any
          // corner that covers it has the key colour there.
          const int fromRight = x - (W - md.WR), fromBottom = y - (H - md.WB);
          const bool left = x < md.WL, top = y < md.WT;
          const bool right = fromRight >= 0 && fromRight < md.WR, bottom = fromBottom >= 0 && fromBottom < md.WB;
          const bool seeThrough = (left && top && key(x, y)) ||
                                  (left && bottom && key(x, cellH - md.WB + fromBottom)) ||
                                  (right && top && key(cellW - md.WR + fromRight, y)) ||
                                  (right && bottom && key(cellW - md.WR + fromRight, cellH - md.WB + fromBottom));
          keyed += seeThrough ? 1 : 0;
          const TsColor_ c = cache.At(x, y);
          const COLORREF expected = seeThrough ? RGB(0x40, 0x80, 0xC0) : own;
          EXPECT_EQ(RGB(c.R, c.G, c.B), expected) << x << "," << y;
        }
    }
    EXPECT_GT(keyed, 0) << "no see-through place was met";
  }
};

TEST_F(CornerCut, CornersLargerThanTheCacheAreCutAtItsEdges) {
  // A frame with a single see-through pixel at each corner's tip, and one with rounder corners.
  for (const char* name : {"EDIT", "GROUPBOX"}) {
    SCOPED_TRACE(name);
    CornersCutAtTheCachesEdges(name);
  }
}

}  // namespace
}  // namespace skin

namespace skin {
namespace {

// A panel that says it is busy.
class TBusyPanel : public TPanel {
 public:
  using TPanel::TPanel;
  bool busy = true;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == SM_ALPHACMD && CommandOf(m.WParam) == ACMD_ISBUSY) {
      m.Result = busy ? 1 : 0;
      return;
    }
    TPanel::WndProc(m);
  }
};

// Asked whether it is busy, a handled window answers its own updating flag as it stands, with or
// without an owner control and whatever its parent answers.
TEST_F(Skinned, TheBusyQuestionIsAnsweredFromTheHandlersOwnFlag) {
  NativeWindow alone(TargetClass(), WS_CHILD | WS_VISIBLE, 100, 60, parent);
  auto ownerless = TacMainWnd::Create<TacMainWnd>(alone, nullptr, manager.get(), "EDIT", false);
  test::Owned<TForm> form{new TForm(nullptr)};
  auto* panel = new TBusyPanel(form.get());
  panel->SetParent(form.get());
  auto* edit = new TEdit(form.get());
  edit->SetParent(panel);
  TsCommonData data(edit, true);
  data.SetSkinManager(manager.get());
  auto owned = TacMainWnd::Create<TacMainWnd>(edit->Handle(), &data, manager.get(), "EDIT", false);
  ASSERT_EQ(SendMessageW(panel->Handle(), SM_ALPHACMD, AlphaCmd(ACMD_ISBUSY), 0), 1);
  struct Case {
    const char* name;
    HWND window;
    TsCommonData* data;
    bool flag;
    LRESULT answer;
  };
  const Case cases[] = {
      {"no owner, updating", alone, ownerless->SkinData, true, 1},
      {"no owner, not updating", alone, ownerless->SkinData, false, 0},
      {"owner in a busy panel, updating", edit->Handle(), &data, true, 1},
      {"owner in a busy panel, not updating", edit->Handle(), &data, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.data->SetUpdating(c.flag);
    EXPECT_EQ(SendMessageW(c.window, SM_ALPHACMD, AlphaCmd(ACMD_ISBUSY), 0), c.answer);
    c.data->SetUpdating(false);
  }
}

// A handled window that skipped its paint while its parent was busy keeps that, and paints once the
// parent says it is done (command 6): the parent asked through the owner control, or, for a
// window without one, its parent window asked itself.
TEST_F(Skinned, AHandledWindowThatSkippedItsPaintPaintsWhenItsParentIsDone) {
  test::Owned<TForm> form{new TForm(nullptr)};
  form->SetBounds(0, 0, 400, 300);
  auto* panel = new TBusyPanel(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(0, 0, 380, 260);
  panel->busy = false;
  form->Show();
  const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
  ASSERT_TRUE(InitCommonControlsEx(&classes));
  struct Kind {
    const char* name;
    std::function<TWinControl*()> owner;  // none: a native window of the class and style below
    const wchar_t* windowClass;
    DWORD style;
    std::function<THandler<TacMainWnd>(HWND, TsCommonData*)> hook;
  };
  const auto owned = [&](auto* c) -> TWinControl* {
    c->SetParent(panel);
    c->SetBounds(20, 20, 120, 60);
    return c;
  };
  TsSkinManager* sm = manager.get();
  const Kind kinds[] = {
      {"edit", [&] { return owned(new TEdit(form.get())); }, nullptr, 0,
       [&](HWND w, TsCommonData* d) { return TacMainWnd::Create<TacEditWnd>(w, d, sm, "EDIT", false); }},
      {"button", [&] { return owned(new TButton(form.get())); }, nullptr, 0,
       [&](HWND w, TsCommonData* d) { return TacMainWnd::Create<TacButtonWnd>(w, d, sm, "BUTTON", false); }},
      {"check box", [&] { return owned(new TCheckBox(form.get())); }, nullptr, 0,
       [&](HWND w, TsCommonData* d) { return TacMainWnd::Create<TacCheckBoxWnd>(w, d, sm, "CHECKBOX", false); }},
      {"group box", [&] { return owned(new TGroupBox(form.get())); }, nullptr, 0,
       [&](HWND w, TsCommonData* d) { return TacMainWnd::Create<TacGroupBoxWnd>(w, d, sm, "GROUPBOX", false); }},
      {"scroll bars", [&] { return owned(new TEdit(form.get())); }, nullptr, 0,
       [&](HWND w, TsCommonData* d) { return TacMainWnd::Create<TacScrollWnd>(w, d, sm, "EDIT", false); }},
      {"up-down", nullptr, UPDOWN_CLASSW, 0,
       [&](HWND w, TsCommonData* d) { return TacMainWnd::Create<TacSpinWnd>(w, d, sm, "UPDOWNBTN", false); }},
      {"tool bar", nullptr, TOOLBARCLASSNAMEW, WS_BORDER | CCS_NORESIZE | CCS_NODIVIDER,
       [&](HWND w, TsCommonData* d) { return TacMainWnd::Create<TacToolBarWnd>(w, d, sm, "TOOLBAR", false); }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    TWinControl* control = kind.owner ? kind.owner() : nullptr;
    HWND wnd = control != nullptr
                   ? control->Handle()
                   : CreateWindowExW(WS_EX_CLIENTEDGE, kind.windowClass, L"", WS_CHILD | WS_VISIBLE | kind.style, 20,
                                     20, 120, 60, panel->Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(wnd, nullptr);
    std::unique_ptr<TsCommonData> data;
    if (control != nullptr) {
      data = std::make_unique<TsCommonData>(control, true);
      data->SetSkinManager(manager.get());
    }
    {
      THandler<TacMainWnd> h = kind.hook(wnd, data.get());
      UpdateWindow(wnd);
      panel->busy = true;
      RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
      panel->busy = false;
      EXPECT_TRUE(h->SkinData->UpdatingFlag()) << "the skipped paint is remembered";
      test::PaintCounter counter(wnd);
      SendMessageW(wnd, SM_ALPHACMD, AlphaCmd(ACMD_PARENTUPDATED), 0);
      for (MSG msg; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&msg);
      EXPECT_GT(counter.paints, 0) << "painted after the parent's word";
      EXPECT_FALSE(h->SkinData->UpdatingFlag());
    }
    if (control != nullptr)
      delete control;
    else
      DestroyWindow(wnd);
  }
}

// Native controls of a dialog with the handlers the dialog hook gives them, each with skin data of
// its own (no owner control).
struct NativeKind {
  const char* name;
  const wchar_t* windowClass;
  DWORD style;
  std::function<THandler<TacMainWnd>(HWND)> hook;
};

std::vector<NativeKind> NativeKinds(TsSkinManager* sm) {
  return {
      {"edit", L"EDIT", WS_BORDER,
       [sm](HWND w) { return TacMainWnd::Create<TacEditWnd>(w, nullptr, sm, "EDIT", false); }},
      {"list box", L"LISTBOX", WS_BORDER | WS_VSCROLL,
       [sm](HWND w) { return TacMainWnd::Create<TacEditWnd>(w, nullptr, sm, "EDIT", false); }},
      {"button", L"BUTTON", BS_PUSHBUTTON,
       [sm](HWND w) { return TacMainWnd::Create<TacButtonWnd>(w, nullptr, sm, "BUTTON", false); }},
      {"tool bar", TOOLBARCLASSNAMEW, CCS_NORESIZE | CCS_NODIVIDER,
       [sm](HWND w) { return TacMainWnd::Create<TacToolBarWnd>(w, nullptr, sm, "TOOLBAR", false); }},
  };
}

// Every native kind whose handler renders its cache on its parent's background.
std::vector<NativeKind> RenderingKinds(TsSkinManager* sm) {
  std::vector<NativeKind> kinds = NativeKinds(sm);
  const std::vector<NativeKind> more{
      {"check box", L"BUTTON", BS_AUTOCHECKBOX,
       [sm](HWND w) { return TacMainWnd::Create<TacCheckBoxWnd>(w, nullptr, sm, "CHECKBOX", false); }},
      {"group box", L"BUTTON", BS_GROUPBOX,
       [sm](HWND w) { return TacMainWnd::Create<TacGroupBoxWnd>(w, nullptr, sm, "GROUPBOX", false); }},
      {"track bar", TRACKBAR_CLASSW, TBS_HORZ,
       [sm](HWND w) { return TacMainWnd::Create<TacTrackWnd>(w, nullptr, sm, "TRACKBAR", false); }},
      {"status bar", STATUSCLASSNAMEW, CCS_NOPARENTALIGN | CCS_NORESIZE,
       [sm](HWND w) { return TacMainWnd::Create<TacStatusBarWnd>(w, nullptr, sm, "", false); }},
      {"combo box", L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL,
       [sm](HWND w) { return TacMainWnd::Create<TacComboBoxWnd>(w, nullptr, sm, "COMBOBOX", false); }},
      {"tab control", WC_TABCONTROLW, 0,
       [sm](HWND w) { return TacMainWnd::Create<TacPageControlWnd>(w, nullptr, sm, "PAGECONTROL", false); }},
      {"static without a section", L"STATIC", SS_LEFT,
       [sm](HWND w) { return TacMainWnd::Create<TacStaticWnd>(w, nullptr, sm, "NOSUCHSECTION", false); }},
      {"dialog panel", L"STATIC", SS_LEFT,
       [sm](HWND w) { return TacMainWnd::Create<TacDlgPanelWnd>(w, nullptr, sm, "", false); }},
  };
  kinds.insert(kinds.end(), more.begin(), more.end());
  return kinds;
}

void PumpMessages() {
  for (MSG msg; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&msg);
}

// Told by its parent that the parent is done (command 6), a native control whose paint waits has
// its flag as it stands to go by: its recomputed state, without an owner control, is never set.
TEST_F(Skinned, ANativeControlWaitingForItsParentRepaintsWhenTold) {
  const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&classes));
  ShowWindow(parent, SW_SHOWNOACTIVATE);
  std::vector<NativeKind> kinds = NativeKinds(manager.get());
  TsSkinManager* sm = manager.get();
  kinds.push_back({"scroll bars alone", L"LISTBOX", WS_BORDER | WS_VSCROLL,
                   [sm](HWND w) { return TacMainWnd::Create<TacScrollWnd>(w, nullptr, sm, "EDIT", false); }});
  for (const NativeKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    NativeWindow wnd(kind.windowClass, WS_CHILD | WS_VISIBLE | kind.style, 120, 60, parent);
    ASSERT_NE(HWND(wnd), nullptr);
    THandler<TacMainWnd> h = kind.hook(wnd);
    UpdateWindow(wnd);
    h->SkinData->SetUpdating(true);
    ASSERT_FALSE(h->SkinData->Updating()) << "the recomputed state";
    test::PaintCounter counter(wnd);
    SendMessageW(wnd, SM_ALPHACMD, AlphaCmd(ACMD_PARENTUPDATED), 0);
    PumpMessages();
    EXPECT_FALSE(h->SkinData->UpdatingFlag());
    EXPECT_GT(counter.paints, 0) << "repainted";
  }
}

// The top of the chain below: a window that has no background to tell while the test says so.
bool g_topNotReady = false;
LRESULT CALLBACK TopProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == SM_ALPHACMD && CommandOf(wp) == ACMD_GETBGINFO && lp != 0 && g_topNotReady) {
    reinterpret_cast<TacBGInfo*>(lp)->BgType = TacBGType::btNotReady;
    return 0;
  }
  return DefWindowProcW(w, msg, wp, lp);
}

// The class "ReadyOrNotTop" of such tops (registering it again leaves the first one standing).
void RegisterReadyOrNotTop() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &TopProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"ReadyOrNotTop";
  RegisterClassW(&wc);
}

int MarkedPixels(classlib::TBitmap* bmp, std::uint32_t mark) {
  if (bmp == nullptr) return 0;
  const TImage32View v = View32(bmp);
  int n = 0;
  for (int y = 0; y < bmp->Height(); ++y)
    for (int x = 0; x < bmp->Width(); ++x) n += (v.At(x, y).U & 0xFFFFFF) == mark ? 1 : 0;
  return n;
}

// A handled window whose picture is out of date while its own parent has not painted yet: the
// controls on it that render meanwhile wait instead of building on the old picture, and each paints
// once the window has its picture and tells them (command 6).
TEST_F(Skinned, ControlsOnAWindowWithoutACurrentPictureWaitForItAndPaintWhenTold) {
  const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&classes));
  RegisterReadyOrNotTop();
  g_topNotReady = false;
  NativeWindow top(L"ReadyOrNotTop", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 620, 360);
  // "TOOLBAR" is a gradient in our skin: the window tells its children its picture, not a colour.
  NativeWindow middle(TargetClass(), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 600, 320, top);
  auto bar = TacMainWnd::Create<TacMainWnd>(middle, nullptr, manager.get(), "TOOLBAR", false);
  TsCommonData* barData = bar->SkinData;
  SendMessageW(middle, SM_ALPHACMD, AlphaCmd(ACMD_PREPARECACHE), 0);
  ASSERT_FALSE(barData->BGChanged);
  // The picture from before a change, marked; the change; and a render while the top has none.
  constexpr std::uint32_t kMark = 0x010203;
  const TImage32View picture = View32(barData->CacheBmp());
  for (int y = 0; y < barData->CacheBmp()->Height(); ++y)
    for (int x = 0; x < barData->CacheBmp()->Width(); ++x) picture.At(x, y).U = 0xFF000000u | kMark;
  barData->BGChanged = true;
  g_topNotReady = true;
  SendMessageW(middle, SM_ALPHACMD, AlphaCmd(ACMD_PREPARECACHE), 0);
  ASSERT_TRUE(barData->UpdatingFlag());
  ASSERT_TRUE(barData->BGChanged);
  TacBGInfo told;
  GetBGInfo(told, HWND(middle), false);
  EXPECT_EQ(told.BgType, TacBGType::btNotReady);

  // (A tool bar asks its parent whether it is busy first, and waits for that.)
  const std::vector<NativeKind> kinds = RenderingKinds(manager.get());
  struct Child {
    std::unique_ptr<NativeWindow> wnd;
    THandler<TacMainWnd> h;
    std::unique_ptr<test::PaintCounter> counter;
  };
  std::vector<Child> children;
  int x = 0;
  for (const NativeKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    Child c;
    c.wnd = std::make_unique<NativeWindow>(kind.windowClass, WS_CHILD | WS_VISIBLE | kind.style, 110, 60, middle);
    ASSERT_NE(HWND(*c.wnd), nullptr);
    SetWindowPos(*c.wnd, nullptr, 10 + (x % 4) * 145, 20 + (x / 4) * 75, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ++x;
    c.h = kind.hook(*c.wnd);
    c.h->SkinData->BGChanged = true;
    RedrawWindow(*c.wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_TRUE(c.h->SkinData->BGChanged) << "its cache is not marked current";
    EXPECT_EQ(MarkedPixels(c.h->SkinData->CacheBmp(), kMark), 0) << "nothing of the old picture";
    c.counter = std::make_unique<test::PaintCounter>(*c.wnd);
    children.push_back(std::move(c));
  }
  // Whatever paint is still due comes now, and still finds no picture to build on.
  PumpMessages();
  for (std::size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE(kinds[i].name);
    EXPECT_TRUE(children[i].h->SkinData->BGChanged);
    children[i].counter->paints = 0;
  }
  // The top has painted: the window paints as a dialog or a panel does, its picture rendered and
  // its wait over, and tells its children.
  g_topNotReady = false;
  SendMessageW(middle, SM_ALPHACMD, AlphaCmd(ACMD_PREPARECACHE), 0);
  ASSERT_FALSE(barData->BGChanged);
  barData->SetUpdating(false);
  SetParentUpdated(HWND(middle));
  PumpMessages();
  for (std::size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE(kinds[i].name);
    const Child& c = children[i];
    EXPECT_GT(c.counter->paints, 0) << "painted once told";
    EXPECT_FALSE(c.h->SkinData->UpdatingFlag());
    EXPECT_FALSE(c.h->SkinData->BGChanged) << "rendered";
    EXPECT_EQ(MarkedPixels(c.h->SkinData->CacheBmp(), kMark), 0);
  }
  children.clear();
}

// A native tool bar whose parent has not painted yet leaves its cache marked changed, to render it
// when the parent tells it.
TEST_F(Skinned, AToolBarWhoseParentHasNotPaintedKeepsItsCacheToRender) {
  const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&classes));
  RegisterReadyOrNotTop();
  g_topNotReady = true;
  NativeWindow top(L"ReadyOrNotTop", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200);
  NativeWindow wnd(TOOLBARCLASSNAMEW, WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NODIVIDER, 200, 40, top);
  ASSERT_NE(HWND(wnd), nullptr);
  auto h = TacMainWnd::Create<TacToolBarWnd>(wnd, nullptr, manager.get(), "TOOLBAR", false);
  h->SkinData->BGChanged = true;
  RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_TRUE(h->SkinData->UpdatingFlag());
  EXPECT_TRUE(h->SkinData->BGChanged);
  g_topNotReady = false;
  SetParentUpdated(HWND(top));
  PumpMessages();
  EXPECT_FALSE(h->SkinData->UpdatingFlag());
  EXPECT_FALSE(h->SkinData->BGChanged) << "rendered once told";
}

}  // namespace
}  // namespace skin
