// The routines a program calls on its own controls and windows: skin commands sent one by one
// (SetBoolMsg, GetBoolMsg, TrySetSkinSection, SendToProvider), broadcasts to child windows, and
// the control-tree helpers (names, reading direction, focus, enabling, filled-in panels,
// repainting, extents, ownership and alignment questions).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/Frames.h"
#include "classlib/StdCtrls.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sConstTypes.h"
#include "skin/core/sProviderLink.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "tests/skin/core/Win32Fixture.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

// A window that records the skin commands it is sent and answers them with `answer`.
struct Recorder {
  static inline std::vector<WPARAM> got;
  static inline LRESULT answer = 0;
  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == SM_ALPHACMD) {
      got.push_back(wp);
      return answer;
    }
    return DefWindowProcW(w, m, wp, lp);
  }
  static void Register() {
    static const bool registered = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = &Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"RoutinesRecorder";
      return RegisterClassW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
  }
};

struct Window {
  HWND h;
  Window(HWND parent, DWORD style) {
    Recorder::Register();
    h = CreateWindowExW(0, L"RoutinesRecorder", L"", style, 0, 0, 50, 50, parent, nullptr, GetModuleHandleW(nullptr),
                        nullptr);
  }
  ~Window() { DestroyWindow(h); }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
};

TEST(SkinCommands, BoolMessagesCarryTheValueAndReadTheAnswerByKind) {
  Window w(nullptr, WS_POPUP);
  Recorder::got.clear();
  Recorder::answer = 0;
  SetBoolMsg(w.h, ACMD_SETUPDATING, true);
  SetBoolMsg(w.h, ACMD_SETUPDATING, false);
  EXPECT_EQ(Recorder::got, (std::vector<WPARAM>{AlphaCmd(ACMD_SETUPDATING, 1), AlphaCmd(ACMD_SETUPDATING, 0)}));
  // A window's answer counts only when it is exactly 1.
  const struct {
    LRESULT answer;
    bool expected;
  } answers[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {0x101, false}};
  for (const auto& a : answers) {
    Recorder::answer = a.answer;
    EXPECT_EQ(GetBoolMsg(w.h, ACMD_ISSKINNED), a.expected) << a.answer;
  }
  Recorder::answer = 0;
}

// A windowless control answering command 7 with `answer`: a control's answer is its low byte.
class TAnswering : public TGraphicControl {
 public:
  explicit TAnswering(TComponent* AOwner) : TGraphicControl(AOwner) {}
  LRESULT answer = 0;
  int paints = 0;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == SM_ALPHACMD) {
      m.Result = answer;
      return;
    }
    TGraphicControl::WndProc(m);
  }
  void Paint() override { ++paints; }
};

TEST(SkinCommands, AControlsBoolAnswerIsItsLowByte) {
  Owned<TForm> form{Create<TForm>(nullptr)};
  auto* c = Create<TAnswering>(form.get());
  c->SetParent(form.get());
  const struct {
    LRESULT answer;
    bool expected;
  } answers[] = {{1, true}, {0, false}, {2, true}, {-1, true}, {0x100, false}};
  for (const auto& a : answers) {
    c->answer = a.answer;
    EXPECT_EQ(GetBoolMsg(c, ACMD_ISSKINNED), a.expected) << a.answer;
  }
}

// A control of class Base that records the skin commands it is sent.
template <class Base>
class TCommandRecorder : public Base {
 public:
  explicit TCommandRecorder(TComponent* AOwner) : Base(AOwner) {}
  std::vector<unsigned> commands;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == SM_ALPHACMD) {
      commands.push_back(CommandOf(m.WParam));
      return;
    }
    Base::WndProc(m);
  }
};

class TSkinned : public TCustomControl {
 public:
  explicit TSkinned(TComponent* AOwner) : TCustomControl(AOwner) {}
  TsCommonData data{this, true};

 protected:
  void WndProc(TMessage& m) override {
    if (CommonWndProc(m, &data)) return;
    TCustomControl::WndProc(m);
  }
};

TEST(SkinCommands, TrySetSkinSectionGivesTheControlThatSection) {
  Owned<TForm> form{Create<TForm>(nullptr)};
  auto* c = Create<TSkinned>(form.get());
  c->SetParent(form.get());
  c->Handle();
  TrySetSkinSection(c, "panel_low");
  EXPECT_EQ(c->data.SkinSection(), "PANEL_LOW");
  TrySetSkinSection(nullptr, "PANEL");  // nothing to send to
}

TEST(Broadcasts, ToChildWindowsOnlyAndToDirectChildrenOnly) {
  Window parent(nullptr, WS_POPUP);
  Window first(parent.h, WS_CHILD), second(parent.h, WS_CHILD);
  Window grandchild(first.h, WS_CHILD);
  Recorder::got.clear();
  TMessage m{SM_ALPHACMD, AlphaCmd(ACMD_REDRAW), 0, 0};
  BroadCastMsg(parent.h, m);
  EXPECT_EQ(Recorder::got.size(), 2u) << "both children, not the grandchild";
  Recorder::got.clear();
  AlphaBroadCast(parent.h, m);
  EXPECT_EQ(Recorder::got.size(), 2u);
}

// A provider stand-in: it records what its design-time procedure is handed.
class TFakeProvider : public TComponent, public IacSkinProvider {
 public:
  explicit TFakeProvider(TComponent* AOwner) : TComponent(AOwner) {}
  int handed = 0;
  TCustomForm* ProviderForm() const override { return nullptr; }
  TsSkinManager* ProviderManager() const override { return nullptr; }
  unsigned FormState() const override { return 0; }
  void SetFormState(unsigned, bool) override {}
  void SetInAnimation(bool) override {}
  void ShowAfterSkinChange() override {}
  void DesignTimeProc(TMessage&) override { ++handed; }
};

TEST(SkinCommands, SendToProviderFindsTheFormsFirstProvider) {
  Owned<TForm> form{Create<TForm>(nullptr)};
  TMessage m{SM_ALPHACMD, AlphaCmd(ACMD_REFRESH), 0, 0};
  EXPECT_FALSE(SendToProvider(form.get(), m));
  EXPECT_FALSE(SendToProvider(nullptr, m));
  Create<TButton>(form.get());
  auto* first = Create<TFakeProvider>(form.get());
  auto* second = Create<TFakeProvider>(form.get());
  EXPECT_TRUE(SendToProvider(form.get(), m));
  EXPECT_EQ(first->handed, 1);
  EXPECT_EQ(second->handed, 0);
}

TEST(ControlRoutines, NamesThroughFramesAndReadingDirection) {
  Owned<TForm> form{Create<TForm>(nullptr)};
  auto* edit = Create<TEdit>(form.get());
  edit->SetName(L"Edit1");
  auto* frame = Create<TFrame>(form.get());
  frame->SetName(L"Frame1");
  auto* button = Create<TButton>(frame);
  button->SetName(L"Button1");
  EXPECT_EQ(GetControlByName(form.get(), L"edit1"), edit);
  EXPECT_EQ(GetControlByName(form.get(), L"FRAME1.button1"), button);
  EXPECT_EQ(GetControlByName(form.get(), L"Frame1.Edit1"), nullptr) << "looked for in the frame only";
  EXPECT_EQ(GetControlByName(form.get(), L"Nowhere.Button1"), nullptr);
  EXPECT_EQ(GetControlByName(form.get(), L"Button1"), nullptr);

  const bool saved = SysLocaleMiddleEast;
  const struct {
    bool middleEast;
    TBiDiMode mode;
    bool normal, expected;
  } cases[] = {
      {false, bdLeftToRight, true, true},  {false, bdRightToLeft, true, true},  {true, bdLeftToRight, true, true},
      {true, bdRightToLeft, true, false},  {false, bdRightToLeft, false, false}, {true, bdRightToLeft, false, true},
      {true, bdLeftToRight, false, false},
  };
  for (const auto& c : cases) {
    SysLocaleMiddleEast = c.middleEast;
    edit->SetBiDiMode(c.mode);
    EXPECT_EQ(LeftToRight(edit, c.normal), c.expected) << c.middleEast << " " << c.mode << " " << c.normal;
  }
  SysLocaleMiddleEast = saved;
}

struct Panel : ::testing::Test {
  Owned<TForm> form{Create<TForm>(nullptr)};
  TPanel* panel = nullptr;
  void SetUp() override {
    form->SetBounds(50, 50, 400, 300);
    panel = Add<TPanel>(form.get(), 0, 0, 300, 200);
  }
  template <class T>
  T* Add(TWinControl* parent, int l, int t, int w, int h) {
    T* c = Create<T>(form.get());
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    return c;
  }
};

TEST_F(Panel, FocusGoesToTheFirstTabStopThatCanTakeIt) {
  auto* skipped = Add<TEdit>(panel, 10, 10, 80, 20);
  skipped->SetTabStop(false);
  auto* disabled = Add<TEdit>(panel, 10, 40, 80, 20);
  disabled->SetEnabled(false);
  auto* inner = Add<TPanel>(panel, 10, 70, 200, 60);
  auto* wanted = Add<TEdit>(inner, 5, 5, 80, 20);
  Add<TEdit>(panel, 10, 150, 80, 20);
  form->Show();
  SetPanelFocus(panel);
  EXPECT_EQ(GetFocus(), wanted->Handle());
}

TEST_F(Panel, EnablingSkipsPanelsAndFilledChecksEditsAndComboBoxes) {
  auto* edit = Add<TEdit>(panel, 10, 10, 80, 20);
  auto* combo = Add<TComboBox>(panel, 10, 40, 80, 20);
  auto* label = Add<TLabel>(panel, 10, 70, 80, 20);
  auto* inner = Add<TPanel>(panel, 10, 100, 80, 40);
  SetControlsEnabled(panel, false);
  EXPECT_FALSE(edit->Enabled());
  EXPECT_FALSE(combo->Enabled());
  EXPECT_FALSE(label->Enabled());
  EXPECT_TRUE(inner->Enabled());
  SetControlsEnabled(panel, true);
  EXPECT_TRUE(edit->Enabled());

  form->Show();
  EXPECT_FALSE(CheckPanelFilled(panel));
  edit->SetText(L"x");
  EXPECT_FALSE(CheckPanelFilled(panel)) << "the combo box is still empty";
  combo->SetText(L"y");
  EXPECT_TRUE(CheckPanelFilled(panel)) << "the label does not count";
}

TEST_F(Panel, RepaintsReachReadyWindowsAndWindowlessChildren) {
  auto* edit = Add<TEdit>(panel, 10, 10, 80, 20);
  auto* graphic = Add<TAnswering>(panel, 10, 40, 80, 20);
  form->Show();
  Pump();
  ValidateRect(edit->Handle(), nullptr);
  RepaintsControls(panel);
  EXPECT_TRUE(GetUpdateRect(edit->Handle(), nullptr, FALSE));
  Pump();
  const int before = graphic->paints;
  RepaintsGraphicControls(panel);
  EXPECT_GT(graphic->paints, before);
}

TEST_F(Panel, RangeOfTheChildrenAcrossAndDown) {
  EXPECT_EQ(GetCtrlRange(panel, 0), 0) << "no children";
  Add<TLabel>(panel, 10, 20, 20, 15);
  Add<TEdit>(panel, 50, 5, 30, 20);
  EXPECT_EQ(GetCtrlRange(panel, 0), 80 - 10);
  EXPECT_EQ(GetCtrlRange(panel, 1), 35 - 5);
  EXPECT_EQ(GetCtrlRange(panel, 2), 0);
  // A child beyond the right edge: the near edge starts from the width.
  auto* outside = Add<TEdit>(panel, 400, 5, 30, 20);
  EXPECT_EQ(GetCtrlRange(panel, 0), 430 - 10);
  outside->SetLeft(-20);
  EXPECT_EQ(GetCtrlRange(panel, 0), 80 + 20);
}

TEST_F(Panel, OwnershipReadinessAndAlignment) {
  auto* edit = Add<TEdit>(panel, 10, 10, 80, 20);
  auto* frame = Create<TFrame>(form.get());
  auto* inFrame = Create<TButton>(frame);
  EXPECT_EQ(GetOwnerForm(edit), form.get());
  EXPECT_EQ(GetOwnerForm(inFrame), form.get());
  EXPECT_EQ(GetOwnerFrame(inFrame), frame);
  EXPECT_EQ(GetOwnerFrame(edit), nullptr);
  EXPECT_FALSE(ControlIsReady(nullptr));
  EXPECT_FALSE(ControlIsReady(edit)) << "no window yet";
  edit->Handle();
  EXPECT_TRUE(ControlIsReady(edit));
  EXPECT_FALSE(ControlIsReady(inFrame)) << "no parent";
  EXPECT_EQ(GetParentFormHandle(edit->Handle()), form->Handle());
  EXPECT_EQ(GetParentFormHandle(form->Handle()), form->Handle());

  // Aligned children add up by side; windowless ones only when asked.
  auto* top = Add<TPanel>(panel, 0, 0, 10, 25);
  top->SetAlign(alTop);
  auto* topLabel = Add<TLabel>(panel, 0, 0, 10, 12);
  topLabel->SetAutoSize(false);
  topLabel->SetAlign(alTop);
  topLabel->SetHeight(12);
  auto* left = Add<TPanel>(panel, 0, 0, 30, 10);
  left->SetAlign(alLeft);
  EXPECT_EQ(GetAlignShift(panel, alTop, false), 25);
  EXPECT_EQ(GetAlignShift(panel, alTop, true), 37);
  EXPECT_EQ(GetAlignShift(panel, alLeft, false), 30);
  EXPECT_EQ(GetAlignShift(panel, alClient, true), 0);
  top->SetVisible(false);
  EXPECT_EQ(GetAlignShift(panel, alTop, false), 0);

  edit->SetText(L"abcd");
  edit->SelectAll();
  EXPECT_TRUE(AllEditSelected(edit));
  edit->SetSelStart(1);
  edit->SetSelLength(3);
  EXPECT_FALSE(AllEditSelected(edit));
}

int IconWidth(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return 0;
  BITMAP bm{};
  GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return bm.bmWidth;
}

TEST(ApplicationIcons, TheProgramsSmallAndLargeShellIconsAreKeptForTheRun) {
  ASSERT_NE(AppIcon(), nullptr);
  ASSERT_NE(AppIconLarge(), nullptr);
  EXPECT_EQ(AppIcon(), AppIcon()) << "taken once";
  EXPECT_EQ(IconWidth(AppIcon()), GetSystemMetrics(SM_CXSMICON));
  EXPECT_EQ(IconWidth(AppIconLarge()), GetSystemMetrics(SM_CXICON));
}

// Command 6 to the children that can show it: windows that are showing, and windowless controls
// other than graphic ones; nothing while an animation runs.
TEST_F(Panel, ParentUpdatedReachesShowingWindowsAndNonGraphicChildren) {
  Recorder::Register();
  form->Show();
  panel->HandleNeeded();
  Window shown(panel->Handle(), WS_CHILD | WS_VISIBLE), hidden(panel->Handle(), WS_CHILD);
  Recorder::got.clear();
  SetParentUpdated(panel->Handle());
  EXPECT_EQ(Recorder::got, (std::vector<WPARAM>{AlphaCmd(ACMD_PARENTUPDATED), AlphaCmd(ACMD_PARENTUPDATED)}))
      << "every child window, shown or not";
  InAnimationProcess = true;
  Recorder::got.clear();
  SetParentUpdated(panel->Handle());
  InAnimationProcess = false;
  EXPECT_TRUE(Recorder::got.empty());

  auto* graphic = Add<TCommandRecorder<TGraphicControl>>(panel, 0, 0, 10, 10);
  auto* shownWin = Add<TCommandRecorder<TCustomControl>>(panel, 20, 0, 30, 20);
  auto* hiddenWin = Add<TCommandRecorder<TCustomControl>>(panel, 60, 0, 30, 20);
  hiddenWin->SetVisible(false);
  shownWin->Handle(), hiddenWin->Handle();
  SetParentUpdated(static_cast<TWinControl*>(panel));
  EXPECT_EQ(shownWin->commands, std::vector<unsigned>{ACMD_PARENTUPDATED});
  EXPECT_TRUE(hiddenWin->commands.empty()) << "not showing";
  EXPECT_TRUE(graphic->commands.empty()) << "a graphic control is painted by its parent anyway";
}

// Fills its client area with one colour.
template <class Base>
class TFilled : public Base {
 public:
  using Base::Base;
  TColor fill = clRed;

 protected:
  void Paint() override {
    this->Canvas()->Brush()->SetColor(fill);
    this->Canvas()->FillRect({0, 0, this->Width(), this->Height()});
  }
};

// A control of the library's own class that no skin paints comes out in a picture as it paints
// itself, with its windowless children: not as its background alone.
TEST_F(Panel, AnUnskinnedControlPaintsItselfIntoThePicture) {
  auto* own = Add<TFilled<TCustomControl>>(panel, 10, 10, 60, 40);
  own->SetColor(clLime);
  auto* mark = Create<TFilled<TGraphicControl>>(form.get());
  mark->SetParent(own);
  mark->SetBounds(10, 10, 20, 10);
  mark->fill = clBlue;
  form->Show();
  TBitmap picture;
  picture.SetPixelFormat(pf32bit);
  picture.SetSize(60, 40);
  SkinPaintTo(&picture, own, 0, 0, nullptr);
  const TImage32View v = picture.Image32View();
  EXPECT_EQ(v.At(5, 5).U & 0xFFFFFF, 0xFF0000u) << "the control's own red, not its lime background";
  EXPECT_EQ(v.At(15, 15).U & 0xFFFFFF, 0x0000FFu) << "its windowless child";
  EXPECT_EQ(v.At(50, 35).U & 0xFFFFFF, 0xFF0000u);
}

TEST(OutputWindow, AnUnskinnedHiddenPopupOwnedByTheApplication) {
  Owned<TOutputWindow> out{Create<TOutputWindow>(nullptr)};
  EXPECT_EQ(out->Caption(), L"acOutputWindow");
  EXPECT_FALSE(out->Visible());
  EXPECT_EQ(out->Color(), clFuchsia);
  EXPECT_EQ(out->Tag(), ac_NoSkinTag);
  const HWND h = out->Handle();
  EXPECT_EQ(GetWindowLongPtrW(h, GWL_STYLE) & (WS_POPUP | WS_CHILD | WS_CAPTION), WS_POPUP);
  EXPECT_EQ(GetWindow(h, GW_OWNER), Application->Handle());
  EXPECT_EQ(SendMessageW(h, WM_ERASEBKGND, 0, 0), 1);
}

// The common handling: a child window made under a skinned control asks its form to adapt it
// (command 25); a control shown gets its skin state loaded (the default section of its kind).
TEST(CommonHandling, ChildCreationAndShowingReachTheSkinState) {
  Owned<TCommandRecorder<TForm>> form{Create<TCommandRecorder<TForm>>(nullptr)};
  form->Handle();
  auto* c = Create<TSkinned>(form.get());
  c->SetParent(form.get());
  c->Handle();
  c->Perform(WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 0), 0);
  EXPECT_EQ(std::count(form->commands.begin(), form->commands.end(), ACMD_ADDTOADAPTER), 1);
  c->Perform(WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, 0), 0);
  EXPECT_EQ(std::count(form->commands.begin(), form->commands.end(), ACMD_ADDTOADAPTER), 1);

  c->data.COC = 32;  // a check box
  c->SetVisible(false);
  c->Perform(CM_SHOWINGCHANGED, 0, 0);
  EXPECT_EQ(c->data.SkinSection(), "") << "hidden: nothing loaded";
  c->SetVisible(true);
  c->Perform(CM_SHOWINGCHANGED, 0, 0);
  EXPECT_EQ(c->data.SkinSection(), "CHECKBOX");
}

// A window's colour is its answer to command 21 (black when it does not answer, fuchsia for no
// window); its client rectangle lies inside its frame; text flags follow the alignment.
TEST(ControlRoutinesOfWindows, ColourClientRectangleAndTextFlags) {
  Window plain(nullptr, WS_POPUP);
  Recorder::answer = 0x123456;
  EXPECT_EQ(GetControlColor(plain.h), TColor(0x123456));
  Recorder::answer = 0;
  EXPECT_EQ(GetControlColor(plain.h), TColor(0)) << "no answer: black";
  EXPECT_EQ(GetControlColor(HWND(nullptr)), clFuchsia);

  Window framed(nullptr, WS_POPUP | WS_BORDER | WS_CAPTION);
  SetWindowPos(framed.h, nullptr, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER);
  RECT w{}, c{};
  GetWindowRect(framed.h, &w);
  GetClientRect(framed.h, &c);
  POINT o{0, 0};
  ClientToScreen(framed.h, &o);
  const TRect r = ACClientRect(framed.h);
  EXPECT_EQ(r.Left, o.x - w.left);
  EXPECT_EQ(r.Top, o.y - w.top);
  EXPECT_EQ(r.Right - r.Left, c.right);
  EXPECT_EQ(r.Bottom - r.Top, c.bottom);
  EXPECT_GT(r.Top, 0) << "below the caption";

  Owned<TForm> form{Create<TForm>(nullptr)};
  auto* edit = Create<TEdit>(form.get());
  edit->SetParent(form.get());
  edit->Handle();
  EXPECT_EQ(GetStringFlags(edit, taLeftJustify), UINT(DT_LEFT | DT_EXPANDTABS | DT_VCENTER));
  EXPECT_EQ(GetStringFlags(edit, taRightJustify), UINT(DT_RIGHT | DT_EXPANDTABS | DT_VCENTER));
  EXPECT_EQ(GetStringFlags(edit, taCenter), UINT(DT_CENTER | DT_EXPANDTABS | DT_VCENTER));
}

// Text flags follow the control's own reading order, a windowless control's on a form that reads
// left to right included: every mode but left to right reads from the right, and only
// bdRightToLeft mirrors the alignment (a centred text stays centred).
TEST(ControlRoutinesOfWindows, TextFlagsFollowTheControlsOwnReadingOrder) {
  Owned<TForm> form{Create<TForm>(nullptr)};
  form->Handle();
  auto* label = Create<TLabel>(form.get());
  label->SetParent(form.get());
  constexpr UINT rtl = DT_RTLREADING;
  const struct {
    TBiDiMode mode;
    UINT left, right, centre;
  } cases[] = {
      {bdLeftToRight, DT_LEFT, DT_RIGHT, DT_CENTER},
      {bdRightToLeft, DT_RIGHT | rtl, DT_LEFT | rtl, DT_CENTER | rtl},
      {bdRightToLeftNoAlign, DT_LEFT | rtl, DT_RIGHT | rtl, DT_CENTER | rtl},
      {bdRightToLeftReadingOnly, DT_LEFT | rtl, DT_RIGHT | rtl, DT_CENTER | rtl},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    label->SetBiDiMode(c.mode);
    EXPECT_EQ(GetStringFlags(label, taLeftJustify), c.left | DT_EXPANDTABS | DT_VCENTER);
    EXPECT_EQ(GetStringFlags(label, taRightJustify), c.right | DT_EXPANDTABS | DT_VCENTER);
    EXPECT_EQ(GetStringFlags(label, taCenter), c.centre | DT_EXPANDTABS | DT_VCENTER);
  }
  EXPECT_EQ(GetStringFlags(nullptr, taRightJustify), UINT(DT_RIGHT | DT_EXPANDTABS | DT_VCENTER));
}

}  // namespace
}  // namespace skin
