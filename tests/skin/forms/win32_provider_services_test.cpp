// What other units ask of a form's provider: the provider of a component, drawing held off and
// let go, the announcement of the main window to the skin editor, and the MDI parent's frame
// refreshed for its children.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "classlib/Forms.h"
#include "classlib/ScopeExit.h"
#include "skin/core/acSkinPack.h"
#include "skin/core/acSkinPreview.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/Dib32.h"
#include "tests/skin/forms/LayeredPushes.h"
#include "tests/skin/windows/WindowsFixture.h"

namespace skin {
namespace {

using namespace classlib;
using test::ManagerWithOurSkin;
using test::Owned;

struct ProviderForm {
  Owned<TsSkinManager> manager = ManagerWithOurSkin();
  Owned<TForm> form;
  TsSkinProvider* provider = nullptr;
  ProviderForm() {
    RegisterSkinProviderClasses();
    form.reset(classlib::Create<TForm>(nullptr));
    form->SetBounds(60, 60, 300, 200);
    form->HandleNeeded();
    provider = classlib::Create<TsSkinProvider>(form.get());
    provider->SkinData()->SetSkinManager(manager.get());
    provider->PrepareForm();
  }
};

class ProviderServicesTest : public ::testing::Test {};

TEST_F(ProviderServicesTest, TheProviderOfAComponentIsItsFormsOrNone) {
  ProviderForm f;
  auto* owned = classlib::Create<TComponent>(f.form.get());
  auto* deeper = classlib::Create<TComponent>(owned);
  EXPECT_EQ(GetSkinProvider(owned), f.provider);
  EXPECT_EQ(GetSkinProvider(deeper), f.provider);
  EXPECT_EQ(GetSkinProvider(f.form.get()), f.provider);
  Owned<TComponent> module(classlib::Create<TComponent>(nullptr));
  EXPECT_EQ(GetSkinProvider(classlib::Create<TComponent>(module.get())), nullptr);
  Owned<TForm> plain(classlib::Create<TForm>(nullptr));
  EXPECT_EQ(GetSkinProvider(plain.get()), nullptr);
  EXPECT_EQ(GetSkinProvider(nullptr), nullptr);
}

TEST_F(ProviderServicesTest, DrawingForbiddenAndPermittedAgain) {
  ProviderForm f;
  f.form->Show();
  ForbidDrawing(f.provider);
  EXPECT_EQ(f.provider->SkinData()->UpdateCount(), 1);
  EXPECT_EQ(f.provider->LockCount, 1);
  EXPECT_FALSE(IsWindowVisible(f.form->Handle()));  // redraw off takes the visible bit
  PermitDrawing(f.provider);
  EXPECT_EQ(f.provider->SkinData()->UpdateCount(), 0);
  EXPECT_EQ(f.provider->LockCount, 0);
  EXPECT_TRUE(IsWindowVisible(f.form->Handle()));
}

TEST_F(ProviderServicesTest, TheFormTakesTheSkinsGlobalColourWhileAsked) {
  ProviderForm f;
  const TColor global = f.manager->GetGlobalColor();
  ASSERT_NE(global, clBtnFace);
  EXPECT_EQ(f.form->Color(), global);
  f.provider->SetUseGlobalColor(false);
  EXPECT_EQ(f.form->Color(), clBtnFace);
  f.provider->SetUseGlobalColor(true);
  EXPECT_EQ(f.form->Color(), global);
}

TEST_F(ProviderServicesTest, SkinnedOffAndOnTheFormTakesTheGlobalColourAgain) {
  ProviderForm f;
  f.form->Show();
  const TColor global = f.manager->GetGlobalColor();
  ASSERT_EQ(f.form->Color(), global);
  f.manager->SetActive(false);
  EXPECT_EQ(f.form->Color(), clBtnFace);
  f.manager->SetActive(true);
  ASSERT_TRUE(f.provider->Skinned());
  EXPECT_EQ(f.form->Color(), global);
}

// The global colour reaches the form by each way the skin comes back: a hidden form is not
// refreshed, so the new skin itself brings it; a change of the skin's colours while the form shows
// comes as a refresh alone.
TEST_F(ProviderServicesTest, TheGlobalColourComesWithTheNewSkinToAHiddenFormAndWithTheRefreshToAShownOne) {
  {
    SCOPED_TRACE("skinning off and on while the form is hidden");
    ProviderForm f;
    ASSERT_FALSE(f.form->Showing());
    f.manager->SetActive(false);
    ASSERT_EQ(f.form->Color(), clBtnFace);
    f.manager->SetActive(true);
    ASSERT_TRUE(f.provider->Skinned());
    EXPECT_EQ(f.form->Color(), f.manager->GetGlobalColor());
  }
  {
    SCOPED_TRACE("the skin's hue changed while the form shows");
    ProviderForm f;
    f.form->Show();
    const TColor before = f.manager->GetGlobalColor();
    ASSERT_EQ(f.form->Color(), before);
    f.manager->SetHueOffset(120);
    ASSERT_NE(f.manager->GetGlobalColor(), before);
    EXPECT_EQ(f.form->Color(), f.manager->GetGlobalColor());
  }
}

TEST_F(ProviderServicesTest, ExtendedBordersSwitchedAtRunTimeComeAndGoWithTheRefresh) {
  ProviderForm f;
  f.form->Show();
  ASSERT_EQ(f.provider->BorderForm, nullptr);
  f.manager->SetExtendedBorders(true);
  ASSERT_TRUE(f.manager->ExtendedBorders()) << "layered windows are needed for extended borders";
  ASSERT_NE(f.provider->BorderForm, nullptr);
  ASSERT_NE(f.provider->BorderForm->Handle(), nullptr) << "placed and shown by the refresh, not at the next paint";
  EXPECT_TRUE(IsWindowVisible(f.provider->BorderForm->Handle()));
  f.manager->SetExtendedBorders(false);
  EXPECT_EQ(f.provider->BorderForm, nullptr);
}

// The frame paints that reach a window, counted as they are sent to it.
struct NCPaintCounter {
  static inline HWND target = nullptr;
  static inline int count = 0;
  HHOOK hook;
  explicit NCPaintCounter(HWND Target) {
    target = Target;
    count = 0;
    hook = SetWindowsHookExW(WH_CALLWNDPROC, &Seen, nullptr, GetCurrentThreadId());
  }
  ~NCPaintCounter() { UnhookWindowsHookEx(hook); }
  static LRESULT CALLBACK Seen(int code, WPARAM wp, LPARAM lp) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && m->hwnd == target && m->message == WM_NCPAINT) ++count;
    return CallNextHookEx(nullptr, code, wp, lp);
  }
};

// The icon's switch and the title's section have a shown form's whole frame painted, and with
// extended borders the border window's picture pushed; a hidden form only learns that its picture
// is old.
TEST_F(ProviderServicesTest, TheAppIconAndTheTitleSectionRepaintTheFrameOfAShownFormOnly) {
  struct Setter {
    const char* name;
    std::function<void(TsSkinProvider*, bool)> set;
  };
  const Setter setters[] = {
      {"ShowAppIcon", [](TsSkinProvider* p, bool second) { p->SetShowAppIcon(second); }},
      {"TitleSkin", [](TsSkinProvider* p, bool second) { p->SetTitleSkin(second ? "" : "DIALOGTITLE"); }},
  };
  for (const Setter& setter : setters) {
    SCOPED_TRACE(setter.name);
    ProviderForm f;
    f.form->Show();
    {
      const NCPaintCounter paints(f.form->Handle());
      setter.set(f.provider, false);
      EXPECT_EQ(NCPaintCounter::count, 1);
      EXPECT_FALSE(f.provider->SkinData()->BGChanged) << "the frame was painted anew";
    }
    {
      f.manager->SetExtendedBorders(true);
      ASSERT_NE(f.provider->BorderForm, nullptr);
      const HWND border = f.provider->BorderForm->Handle();
      ASSERT_NE(border, nullptr);
      const test::PushRecorder recorder;
      setter.set(f.provider, true);
      EXPECT_TRUE(std::any_of(test::PushRecorder::pushes.begin(), test::PushRecorder::pushes.end(),
                              [&](const test::Push& p) { return p.wnd == border; }))
          << "the border window's picture was not pushed";
      f.manager->SetExtendedBorders(false);
    }
    f.form->Hide();
    const NCPaintCounter paints(f.form->Handle());
    setter.set(f.provider, false);
    EXPECT_EQ(NCPaintCounter::count, 0);
    EXPECT_TRUE(f.provider->SkinData()->BGChanged);
  }
}

// The menu line's section invalidates the form while it is designed; a running form takes it at
// its next full frame paint and is neither painted nor invalidated now.
TEST_F(ProviderServicesTest, TheMenuLineSectionInvalidatesTheFormOnlyWhileDesigned) {
  ProviderForm f;
  f.form->Show();
  const HWND h = f.form->Handle();
  const auto settled = [&] {
    UpdateWindow(h);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    return GetUpdateRect(h, nullptr, FALSE) == FALSE && !f.provider->SkinData()->BGChanged;
  };
  ASSERT_TRUE(settled());
  {
    const NCPaintCounter paints(h);
    f.provider->SetMenuLineSkin("MENUITEM");
    EXPECT_EQ(NCPaintCounter::count, 0);
    EXPECT_FALSE(GetUpdateRect(h, nullptr, FALSE));
    EXPECT_FALSE(f.provider->SkinData()->BGChanged);
  }
  ASSERT_TRUE(settled());
  f.provider->IncludeState(csDesigning);
  const auto design = classlib::TScopeExit([&] { f.provider->ExcludeState(csDesigning); });
  f.provider->SetMenuLineSkin("");
  EXPECT_TRUE(GetUpdateRect(h, nullptr, FALSE));
  EXPECT_TRUE(f.provider->SkinData()->BGChanged);
}

// A stand-in for the skin editor's main window: counts the announcements and answers 1 from the
// AnswerAt-th on (0: never).
struct FakeEditor {
  static inline int calls = 0;
  static inline int answerAt = 0;
  static inline LPARAM announced = 0;
  HWND wnd = nullptr;
  explicit FakeEditor(int AnswerAt) {
    calls = 0;
    announced = 0;
    answerAt = AnswerAt;
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"FakeSkinEditor";
    RegisterClassW(&wc);
    wnd = CreateWindowExW(0, wc.lpszClassName, acEditorTitle, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                          nullptr);
  }
  ~FakeEditor() { DestroyWindow(wnd); }
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == 0xA400 && w == 3) {
      announced = l;
      return ++calls == answerAt ? 1 : 0;
    }
    return DefWindowProcW(h, msg, w, l);
  }
};

// The editor link state of the run, put back after each case.
struct EditorLinkState {
  TacWndHandle handle = acPreviewHandle;
  bool needed = acPreviewNeeded;
  ~EditorLinkState() {
    acPreviewHandle = handle;
    acPreviewNeeded = needed;
  }
};

TEST_F(ProviderServicesTest, TheEditorIsToldOnceUntilItAnswers) {
  const EditorLinkState saved;
  ProviderForm f;
  const HWND h = f.form->Handle();
  FakeEditor editor(3);
  ASSERT_NE(editor.wnd, nullptr);
  acPreviewHandle = nullptr;
  acPreviewNeeded = false;
  SendHandleToEditor(h);
  EXPECT_EQ(FakeEditor::calls, 0);  // not started for the editor

  acPreviewNeeded = true;
  SendHandleToEditor(h);
  EXPECT_EQ(FakeEditor::calls, 3);
  EXPECT_EQ(FakeEditor::announced, reinterpret_cast<LPARAM>(h));
  EXPECT_EQ(acPreviewHandle, h);
  EXPECT_FALSE(acPreviewNeeded);
  acPreviewNeeded = true;
  SendHandleToEditor(h);
  EXPECT_EQ(FakeEditor::calls, 3);  // a window was announced already
}

// The announced window made anew (the form's window recreated): the editor is told the new one.
TEST_F(ProviderServicesTest, ARecreatedWindowIsAnnouncedAgain) {
  const EditorLinkState saved;
  ProviderForm f;
  FakeEditor editor(1);
  acPreviewHandle = nullptr;
  acPreviewNeeded = true;
  const HWND first = f.form->Handle();
  SendHandleToEditor(first);
  ASSERT_EQ(acPreviewHandle, first);
  f.form->RecreateWnd();
  const HWND second = f.form->Handle();
  ASSERT_NE(second, first);
  EXPECT_EQ(acPreviewHandle, second);
  EXPECT_EQ(FakeEditor::announced, reinterpret_cast<LPARAM>(second));
  EXPECT_GT(FakeEditor::calls, 1);
}

TEST_F(ProviderServicesTest, AnEditorThatNeverAgreesIsAskedAHundredAndOneTimes) {
  const EditorLinkState saved;
  ProviderForm f;
  FakeEditor editor(0);
  acPreviewHandle = nullptr;
  acPreviewNeeded = true;
  SendHandleToEditor(f.form->Handle());
  EXPECT_EQ(FakeEditor::calls, 101);
}

TEST_F(ProviderServicesTest, AFormShowingForTheFirstTimeIsAnnouncedToTheEditor) {
  const EditorLinkState saved;
  FakeEditor editor(1);
  acPreviewHandle = nullptr;
  acPreviewNeeded = true;
  ProviderForm f;
  acPreviewNeeded = true;  // the provider read the command line when it was made
  EXPECT_EQ(FakeEditor::calls, 0);
  f.form->Show();
  EXPECT_EQ(FakeEditor::calls, 1);
  EXPECT_EQ(FakeEditor::announced, reinterpret_cast<LPARAM>(f.form->Handle()));
}

// The skin the editor is editing: our skin's images in a folder beside the test program, and the
// live-preview block that names it and carries its description.
struct EditedSkin {
  std::filesystem::path dir = std::filesystem::path(ProgramFolder()) / L"preview-test-skins";
  std::string block;
  bool unpackedFirst = UnPackedFirst;
  EditedSkin() {
    namespace fs = std::filesystem;
    fs::remove_all(dir);
    fs::create_directories(dir);
    skin::testing::WriteBytes(dir / L"unpack.asz", test::OurSkin());
    UnpackSkinFile(dir / L"unpack.asz", dir / L"Edited");
    std::ifstream in(dir / L"Edited" / L"Options.dat", std::ios::binary);
    const std::string options{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(options.empty());
    std::wstring folder = dir.wstring();
    block = MakeSkinDataBlock("Edited", std::string(folder.begin(), folder.end()), options);
  }
  ~EditedSkin() {
    UnPackedFirst = unpackedFirst;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  LRESULT SendTo(HWND Wnd) {
    COPYDATASTRUCT copy{0, static_cast<DWORD>(block.size()), block.data()};
    return SendMessageW(Wnd, WM_COPYDATA, 7, reinterpret_cast<LPARAM>(&copy));
  }
};

// The form's own procedure, answering copied data itself.
struct AnsweringCopies {
  TWndMethod inner;
  void Proc(TMessage& m) {
    inner(m);
    if (m.Msg == WM_COPYDATA) m.Result = 1;
  }
};

// A skin sent by the skin editor to the window announced to it is shown at once and without the
// skin-change animation, as each edit sends one; a block to another window, one the form's own
// procedure answered, or one arriving while another is taken in changes nothing.
TEST_F(ProviderServicesTest, ASkinFromTheEditorIsShownAtOnceWithoutTheChangeAnimationByTheAnnouncedWindowOnly) {
  const EditorLinkState saved;
  EditedSkin edited;
  std::vector<TacAnimEvent> events;
  {
    SCOPED_TRACE("an ordinary skin change animates");
    ProviderForm f;
    f.form->Show();
    f.provider->OnAfterAnimation = [&](classlib::TObject*, TacAnimEvent e) { events.push_back(e); };
    f.manager->SetSkinName(f.manager->SkinName());
    EXPECT_EQ(events, std::vector<TacAnimEvent>{aeSkinChanging});
  }
  struct Case {
    const char* name;
    bool announced, formAnswers, receiving, shown;
  };
  const Case cases[] = {{"the announced window", true, false, false, true},
                        {"another window", false, false, false, false},
                        {"the form answered it", true, true, false, false},
                        {"while a block is taken in", true, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProviderForm f;
    f.form->Show();
    ASSERT_TRUE(f.manager->AnimEffects().SkinChanging().Active());
    events.clear();
    f.provider->OnAfterAnimation = [&](classlib::TObject*, TacAnimEvent e) { events.push_back(e); };
    AnsweringCopies answering{f.provider->OldWndProc};
    if (c.formAnswers) f.provider->OldWndProc = TWndMethod(&answering, &AnsweringCopies::Proc);
    acPreviewHandle = c.announced ? f.form->Handle() : classlib::Application->Handle();
    acSkinPreviewUpdating = c.receiving;
    const LRESULT answer = edited.SendTo(f.form->Handle());
    EXPECT_EQ(acSkinPreviewUpdating, c.receiving);
    acSkinPreviewUpdating = false;
    f.provider->OldWndProc = answering.inner;
    EXPECT_EQ(answer, c.shown || c.formAnswers ? 1 : 0);
    EXPECT_EQ(f.manager->SkinName(), c.shown ? L"Edited" : L"Tarvisel (internal)");
    EXPECT_TRUE(f.manager->AnimEffects().SkinChanging().Active());
    EXPECT_TRUE(events.empty()) << "no skin-change animation";
  }
}

// ---- the MDI parent's frame ----

// An extended-border window that only counts how often it is asked to follow its form.
struct CountingBorders : TacBorderForm {
  explicit CountingBorders(HWND Owner, int* Moves) : owner(Owner), moves(Moves) {}
  HWND OwnerHandle() const override { return owner; }
  TsSkinManager* SkinManager() const override { return nullptr; }
  int CaptionHeight(bool) const override { return 0; }
  void UpdateExBordersPos(bool Redraw, int Blend) override { *moves += Redraw && Blend == 255; }
  HWND owner;
  int* moves;
};

void DrainMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// The paints the MDI client window receives, counted while it is subclassed.
int g_clientPaints = 0;
WNDPROC g_clientProc = nullptr;
LRESULT CALLBACK CountClientPaint(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) ++g_clientPaints;
  return CallWindowProcW(g_clientProc, h, m, w, l);
}

struct MdiParent : ProviderForm {
  HWND client = nullptr;
  int borderMoves = 0;
  TsSkinProvider* previous = MDISkinProvider;
  MdiParent() {
    form->Show();
    CLIENTCREATESTRUCT ccs{nullptr, 0xFF00};
    client = CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 200, 100,
                             form->Handle(), nullptr, GetModuleHandleW(nullptr), &ccs);
    g_clientProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(client, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountClientPaint)));
    UpdateWindow(form->Handle());
    DrainMessages();
    MDISkinProvider = provider;
  }
  ~MdiParent() {
    MDISkinProvider = previous;
    provider->BorderForm.reset();
    DestroyWindow(client);
  }
  // Every cached part of the frame taken as valid, the glow masks made, the client painted.
  void Settle() {
    DrainMessages();
    provider->SkinData()->BGChanged = false;
    provider->MenuChanged = false;
    provider->FLinesCount = 2;
    provider->FGlow1 = std::make_unique<TDib8>(4, 4);
    provider->FGlow2 = std::make_unique<TDib8>(4, 4);
    g_clientPaints = 0;
  }
  bool ClientHasUpdate() const { return GetUpdateRect(client, nullptr, FALSE) != FALSE; }
};

TEST_F(ProviderServicesTest, WithoutAnMdiParentProviderTheMainFormIsLeftAlone) {
  ProviderForm f;
  TsSkinProvider* previous = MDISkinProvider;
  MDISkinProvider = nullptr;
  const classlib::TScopeExit restore([&] { MDISkinProvider = previous; });
  f.provider->SkinData()->BGChanged = false;
  f.provider->MenuChanged = false;
  UpdateMainForm(true);
  EXPECT_FALSE(f.provider->SkinData()->BGChanged);
  EXPECT_FALSE(f.provider->MenuChanged);
}

TEST_F(ProviderServicesTest, AnMdiParentDrawingItsFrameRendersItAnewAndRepaintsItsClient) {
  struct Case {
    bool repaint;
    bool paintedAtOnce;  // the client painted before UpdateMainForm returns
    int borderMoves;
  };
  for (const Case c : {Case{true, true, 1}, Case{false, false, 0}}) {
    MdiParent f;
    f.provider->BorderForm = std::make_unique<CountingBorders>(f.form->Handle(), &f.borderMoves);
    f.Settle();
    ASSERT_FALSE(f.ClientHasUpdate());
    UpdateMainForm(c.repaint);
    EXPECT_TRUE(f.provider->SkinData()->BGChanged) << c.repaint;
    EXPECT_TRUE(f.provider->MenuChanged) << c.repaint;
    EXPECT_EQ(f.provider->FLinesCount, -1) << c.repaint;
    EXPECT_EQ(f.provider->FGlow1, nullptr) << c.repaint;
    EXPECT_EQ(f.provider->FGlow2, nullptr) << c.repaint;
    EXPECT_EQ(f.provider->SkinData()->UpdateCount(), 0) << c.repaint;
    EXPECT_EQ(g_clientPaints > 0, c.paintedAtOnce) << c.repaint;
    EXPECT_EQ(f.ClientHasUpdate(), !c.paintedAtOnce) << c.repaint;
    EXPECT_EQ(f.borderMoves, c.borderMoves) << c.repaint;
  }
}

TEST_F(ProviderServicesTest, AnMdiParentWithTheSystemFrameOnlyHasItsFrameRedrawn) {
  MdiParent f;
  f.provider->SetDrawNonClientArea(false);
  f.provider->BorderForm = std::make_unique<CountingBorders>(f.form->Handle(), &f.borderMoves);
  f.Settle();
  UpdateMainForm(true);
  EXPECT_FALSE(f.provider->SkinData()->BGChanged);
  EXPECT_FALSE(f.provider->MenuChanged);
  EXPECT_EQ(f.provider->FLinesCount, 2);
  EXPECT_NE(f.provider->FGlow1, nullptr);
  EXPECT_EQ(g_clientPaints, 0);
  EXPECT_FALSE(f.ClientHasUpdate());
  EXPECT_EQ(f.borderMoves, 0);
}

}  // namespace
}  // namespace skin
