// An MDI parent form's frame with our skin while its active child is maximised: the child's icon at
// the start of the menu line; its minimise, restore and close buttons at the end, where the hit
// test finds them, drawn from the skin's small button images, and acting on the child.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "classlib/ActnList.h"
#include "classlib/Forms.h"
#include "classlib/GdiObject.h"
#include "classlib/Menus.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/sSkinProvider.h"
#include "tests/skin/windows/PrintedPixels.h"
#include "tests/skin/windows/WindowsFixture.h"
#include "tests/support/MoveCursor.h"
#include "tests/support/OpenMenuReader.h"

namespace skin {
namespace {

using namespace classlib;
using test::Owned;

// A pixel of the screen.
COLORREF ScreenPixel(int x, int y) {
  const HDC dc = GetDC(nullptr);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(nullptr, dc);
  return c;
}

struct MDIFrame : ::testing::Test {
  Owned<TsSkinManager> manager = test::ManagerWithOurSkin();
  Owned<TForm> form;
  TsSkinProvider* provider = nullptr;
  TForm* child = nullptr;

  void SetUp() override {
    RegisterSkinProviderClasses();
    form.reset(Create<TForm>(nullptr));
    form->SetFormStyle(fsMDIForm);
    form->SetBounds(40, 40, 460, 340);
    auto* menu = Create<TMainMenu>(form.get());
    auto* file = new TMenuItem(menu);
    file->SetCaption(L"&File");
    menu->Items()->Add(file);
    form->SetMenu(menu);
    form->HandleNeeded();
    form->Show();
    provider = Create<TsSkinProvider>(form.get());
    provider->SkinData()->SetSkinManager(manager.get());
    provider->PrepareForm();
    child = Create<TForm>(form.get());
    child->SetFormStyle(fsMDIChild);
    child->SetBounds(10, 10, 160, 120);
    child->HandleNeeded();
    child->Show();
    Pump();
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // Handles messages until Done holds (true) or five seconds have passed (false).
  static bool PumpUntil(const std::function<bool()>& Done) {
    const ULONGLONG deadline = GetTickCount64() + 5000;
    for (;;) {
      Pump();
      if (Done()) return true;
      if (GetTickCount64() >= deadline) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
  }
  HWND H() const { return form->Handle(); }
  TBitmap* Render() {
    provider->SkinData()->BGChanged = true;
    provider->PaintAll();
    return provider->SkinData()->CacheBmp();
  }
  LPARAM ScreenAt(const TRect& r) const {
    RECT w{};
    GetWindowRect(H(), &w);
    return MAKELPARAM(w.left + (r.Left + r.Right) / 2, w.top + (r.Top + r.Bottom) / 2);
  }
};

TEST_F(MDIFrame, AMaximisedChildsButtonsSitAtTheEndOfTheMenuLineAndActOnIt) {
  EXPECT_FALSE(provider->MDIButtonsNeeded()) << "not while the child is restored";
  auto plain = NewBitmap32(1, 1);
  plain->Assign(Render());
  ShowWindow(child->Handle(), SW_MAXIMIZE);
  Pump();
  ASSERT_TRUE(IsZoomed(child->Handle()));
  ASSERT_TRUE(provider->MDIButtonsNeeded());
  provider->FormActive = true;
  TBitmap* cache = Render();

  // Right to left from the frame's inner right edge: close, restore, minimise, a pixel apart.
  const int w = provider->SmallButtonWidth(), h = provider->SmallButtonHeight();
  const int right = provider->CaptionWidth() - SysBorderWidth(H(), nullptr, true);
  const int top = SysBorderHeight(H(), nullptr, true) + provider->CaptionHeight(true) +
                  (provider->MenuHeight() - h) / 2 + (provider->GetLinesCount() - 1) * provider->MenuHeight();
  const struct {
    TsCaptionButton* button;
    int ht, left;
    const char* image;
  } rows[] = {{&provider->MDIClose, 101, right - w - 1, "SICONCLOSE"},
              {&provider->MDIMax, 102, right - 2 * w - 2, "SICONNORM"},
              {&provider->MDIMin, 103, right - 3 * w - 3, "SICONMIN"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.ht);
    EXPECT_EQ(row.button->Rect.Left, row.left);
    EXPECT_EQ(row.button->Rect.Top, top);
    EXPECT_EQ(row.button->Rect.Right - row.button->Rect.Left, w);
    EXPECT_EQ(SendMessageW(H(), WM_NCHITTEST, 0, ScreenAt(row.button->Rect)), row.ht);
    // The skin's image over the menu line as it was drawn without the buttons.
    const int gi = manager->GetSkinIndex("GLOBALINFO");
    const int image = manager->GetMaskIndex(gi, "GLOBALINFO", row.image);
    ASSERT_TRUE(manager->IsValidImgIndex(image));
    auto expected = NewBitmap32(1, 1);
    expected->Assign(plain.get());
    DrawSkinGlyph(expected.get(), TPoint{row.left, top}, 0, 1, manager->Records().ma[image], MakeCacheInfo(expected.get()));
    const TRect& r = row.button->Rect;
    EXPECT_EQ(test::Differing(cache, expected.get(),
                              [&](int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }),
              0);
  }

  // Pressed and released on restore: the child is restored and the buttons go.
  const LPARAM restore = ScreenAt(provider->MDIMax.Rect);
  SendMessageW(H(), WM_NCLBUTTONDOWN, 102, restore);
  EXPECT_EQ(provider->MDIMax.State, 2);
  SendMessageW(H(), WM_NCLBUTTONUP, 102, restore);
  Pump();
  EXPECT_FALSE(IsZoomed(child->Handle()));
  EXPECT_FALSE(provider->MDIButtonsNeeded());

  // Minimise acts the same way; a release without the press does nothing.
  ShowWindow(child->Handle(), SW_MAXIMIZE);
  Pump();
  Render();
  const LPARAM minimise = ScreenAt(provider->MDIMin.Rect);
  SendMessageW(H(), WM_NCLBUTTONUP, 103, minimise);
  EXPECT_FALSE(IsIconic(child->Handle()));
  SendMessageW(H(), WM_NCLBUTTONDOWN, 103, minimise);
  SendMessageW(H(), WM_NCLBUTTONUP, 103, minimise);
  Pump();
  EXPECT_TRUE(IsIconic(child->Handle()));
  EXPECT_EQ(provider->SkinData()->UpdateCount(), 0);
}

// The restore button of a maximised child restores it whatever the parent's own maximise allows
// (the parent maximised itself, or without a maximise icon); only its pressed look follows that.
TEST_F(MDIFrame, TheChildsRestoreButtonRestoresItWhateverTheParentsMaximiseAllows) {
  const struct {
    const char* parent;
    bool maximised, maximiseIcon;
    int pressedState;
  } cases[] = {{"normal", false, true, 2}, {"maximised", true, true, 0}, {"without the maximise icon", false, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parent);
    TBorderIcons icons{biSystemMenu, biMinimize};
    if (c.maximiseIcon) icons.Include(biMaximize);
    form->SetBorderIcons(icons);
    form->HandleNeeded();
    ShowWindow(H(), c.maximised ? SW_MAXIMIZE : SW_RESTORE);
    ShowWindow(child->Handle(), SW_MAXIMIZE);
    Pump();
    ASSERT_TRUE(IsZoomed(child->Handle()));
    ASSERT_EQ(IsZoomed(H()) != 0, c.maximised);
    provider->FormActive = true;
    Render();
    ASSERT_TRUE(provider->MDIButtonsNeeded());
    const LPARAM restore = ScreenAt(provider->MDIMax.Rect);
    ASSERT_EQ(SendMessageW(H(), WM_NCHITTEST, 0, restore), 102);
    SendMessageW(H(), WM_NCLBUTTONDOWN, 102, restore);
    EXPECT_TRUE(bPressed);
    EXPECT_EQ(provider->CurrentHT, 102);
    EXPECT_EQ(provider->MDIMax.State, c.pressedState);
    SendMessageW(H(), WM_NCLBUTTONUP, 102, restore);
    Pump();
    EXPECT_FALSE(IsZoomed(child->Handle()));
    EXPECT_FALSE(bPressed);
    EXPECT_EQ(provider->CurrentHT, 0);
  }
}

TEST_F(MDIFrame, TheSkinGoingGivesUpTheMDISupportAndTheMenuBarAndTheirReturnTakesThemBack) {
  const auto ownerDrawnBar = [&] {
    MENUITEMINFOW info{sizeof info, MIIM_FTYPE};
    return GetMenuItemInfoW(GetMenu(H()), 0, TRUE, &info) && (info.fType & MFT_OWNERDRAW) != 0;
  };
  ASSERT_EQ(MDISkinProvider, provider);
  ASSERT_TRUE(ownerDrawnBar());
  manager->SetActive(false);
  EXPECT_EQ(MDISkinProvider, nullptr);
  EXPECT_FALSE(GetBoolMsg(form->ClientHandle(), ACMD_ISSKINNED));
  EXPECT_FALSE(ownerDrawnBar()) << "the system draws the bar again";
  manager->SetActive(true);
  Pump();
  EXPECT_EQ(MDISkinProvider, provider);
  EXPECT_TRUE(GetBoolMsg(form->ClientHandle(), ACMD_ISSKINNED));
  EXPECT_TRUE(ownerDrawnBar());
}

TEST_F(MDIFrame, WhileTheMenuIsTrackedACoverShowsTheSkinsChildButtons) {
  SendMessageW(H(), WM_ENTERMENULOOP, FALSE, 0);
  EXPECT_EQ(provider->MDIIconsForm, nullptr) << "no maximised child, no cover";
  SendMessageW(H(), WM_EXITMENULOOP, FALSE, 0);
  ShowWindow(child->Handle(), SW_MAXIMIZE);
  Pump();
  TBitmap* cache = Render();
  SendMessageW(H(), WM_ENTERMENULOOP, FALSE, 0);
  EXPECT_TRUE(provider->InMenu);
  ASSERT_NE(provider->MDIIconsForm, nullptr);
  const HWND cover = provider->MDIIconsForm->Handle();
  EXPECT_TRUE(IsWindowVisible(cover));
  EXPECT_EQ(provider->MDIIconsForm->Tag(), -98);
  EXPECT_EQ(GetWindowLongPtrW(cover, GWL_STYLE) & WS_CAPTION, 0);
  // 60 pixels left of the frame's inner right edge, just under the title, a menu line high.
  RECT w{}, c{};
  GetWindowRect(H(), &w);
  GetWindowRect(cover, &c);
  const int b = SysBorderWidth(H(), nullptr, true);
  EXPECT_EQ(c.left, w.right - b - 60);
  EXPECT_EQ(c.top, w.top + b + SysCaptHeight(form.get()));
  EXPECT_EQ(c.right - c.left, 60);
  EXPECT_EQ(c.bottom - c.top, GetSystemMetrics(SM_CYMENU) + 3);
  // Its picture is the cache's strip under the buttons.
  const int hgt = GetSystemMetrics(SM_CYMENU) + 3;
  auto painted = NewBitmap32(60, hgt);
  provider->MdiIcoFormPaint(painted->Canvas()->Handle());
  const int x0 = c.left - w.left, y0 = c.top - w.top;
  int differing = 0;
  for (int y = 0; y < hgt; ++y)
    for (int x = 0; x < 60; ++x) differing += test::Pixel(painted.get(), x, y) != test::Pixel(cache, x0 + x, y0 + y);
  EXPECT_EQ(differing, 0);
  SendMessageW(H(), WM_EXITMENULOOP, FALSE, 0);
  EXPECT_FALSE(provider->InMenu);
  EXPECT_EQ(provider->MDIIconsForm, nullptr);
  EXPECT_FALSE(IsWindow(cover));
}

TEST_F(MDIFrame, TheWindowMenuListsTheChildrenEachTimeItOpensAndChoosesOne) {
  auto* second = Create<TForm>(form.get());
  second->SetFormStyle(fsMDIChild);
  second->SetCaption(L"Second");
  second->SetBounds(40, 40, 160, 120);
  second->HandleNeeded();
  second->Show();
  child->SetCaption(L"First");
  TMainMenu* menu = form->Menu();
  auto* window = new TMenuItem(menu);
  window->SetCaption(L"&Window");
  menu->Items()->Add(window);
  auto* cascade = new TMenuItem(menu);
  window->Add(cascade);
  // The item follows its action, which each opening brings up to date first.
  auto* arrange = Create<TAction>(form.get());
  arrange->SetCaption(L"&Cascade");
  int updates = 0;
  arrange->OnUpdate = [&](TObject*) { arrange->SetEnabled(++updates % 2 == 0); };
  cascade->SetAction(arrange);
  ASSERT_EQ(cascade->Caption(), L"&Cascade");
  form->SetWindowMenu(window);
  provider->InitMenuItems(true);
  provider->UpdateMenu();
  Pump();
  ASSERT_EQ(form->ActiveMDIChild(), second);
  const HMENU popup = GetSubMenu(GetMenu(H()), 1);
  ASSERT_NE(popup, nullptr);
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    EXPECT_EQ(SendMessageW(H(), WM_INITMENUPOPUP, WPARAM(popup), MAKELPARAM(1, FALSE)), 0);
    ASSERT_EQ(window->Count(), 4) << "Cascade, a line, the two children";
    EXPECT_EQ(window->Items(0), cascade);
    EXPECT_TRUE(window->Items(1)->IsLine());
    // In the form's order of its children, the active one checked.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(window->Items(2 + i)->Caption(), form->MDIChildren(i)->Caption());
      EXPECT_EQ(window->Items(2 + i)->Checked(), form->MDIChildren(i) == second);
    }
    EXPECT_EQ(GetMenuItemCount(popup), 4) << "the open popup holds the same entries, once";
    EXPECT_EQ(updates, opening + 1);
    EXPECT_EQ(cascade->Enabled(), opening % 2 == 1);
  }
  TMenuItem* first = window->Items(2)->Caption() == L"First" ? window->Items(2) : window->Items(3);
  first->Click();
  Pump();
  EXPECT_EQ(form->ActiveMDIChild(), child);
  form->SetWindowMenu(nullptr);
}

// With a maximised child the bar starts with the child's system menu: the Window menu is found
// where it is, lists the children, and gives its rows up as soon as another popup opens.
TEST_F(MDIFrame, WithAMaximisedChildTheWindowMenuStillListsTheChildrenAndKeepsNoStaleRows) {
  child->SetCaption(L"First");
  TMainMenu* menu = form->Menu();
  auto* exit = new TMenuItem(menu);
  exit->SetCaption(L"E&xit");
  menu->Items()->Items(0)->Add(exit);
  auto* window = new TMenuItem(menu);
  window->SetCaption(L"&Window");
  menu->Items()->Add(window);
  auto* cascade = new TMenuItem(menu);
  cascade->SetCaption(L"&Cascade");
  window->Add(cascade);
  form->SetWindowMenu(window);
  provider->InitMenuItems(true);
  provider->UpdateMenu();
  ShowWindow(child->Handle(), SW_MAXIMIZE);
  Pump();
  ASSERT_TRUE(IsZoomed(child->Handle()));
  // The child's system menu, File, Window, then the child's buttons.
  const HMENU bar = GetMenu(H());
  ASSERT_GE(GetMenuItemCount(bar), 3);
  const HMENU file = GetSubMenu(bar, 1), popup = GetSubMenu(bar, 2);
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(SendMessageW(H(), WM_INITMENUPOPUP, WPARAM(popup), MAKELPARAM(2, FALSE)), 0);
  ASSERT_EQ(window->Count(), 3) << "Cascade, a line, the child";
  EXPECT_EQ(window->Items(2)->Caption(), L"First");
  EXPECT_TRUE(window->Items(2)->Checked());
  EXPECT_EQ(GetMenuItemCount(popup), 3);

  SendMessageW(H(), WM_INITMENUPOPUP, WPARAM(file), MAKELPARAM(1, FALSE));
  EXPECT_EQ(window->Count(), 1);
  ASSERT_EQ(GetMenuItemCount(popup), 1) << "no row left for a freed item";
  MENUITEMINFOW info{sizeof info, MIIM_DATA};
  ASSERT_TRUE(GetMenuItemInfoW(popup, 0, TRUE, &info));
  EXPECT_EQ(info.dwItemData, reinterpret_cast<ULONG_PTR>(cascade));
  form->SetWindowMenu(nullptr);
}

// A child that cannot be minimised has no minimise button on the parent's line: nothing there is
// found, made hot or drawn. A child that goes while its close button is hot leaves no button behind.
TEST_F(MDIFrame, NoMinimiseButtonForAChildThatCannotAndNoGhostOfAGoneChildsClose) {
  auto* fixed = Create<TForm>(form.get());
  fixed->SetFormStyle(fsMDIChild);
  fixed->SetBorderIcons({biSystemMenu, biMaximize});
  fixed->SetBounds(30, 30, 160, 120);
  fixed->HandleNeeded();
  fixed->Show();
  ActiveChildProvider = nullptr;
  ShowWindow(fixed->Handle(), SW_MAXIMIZE);
  Pump();
  ASSERT_EQ(form->ActiveMDIChild(), fixed);
  ASSERT_TRUE(provider->MDIButtonsNeeded());
  provider->FormActive = true;
  TBitmap* cache = Render();
  auto plain = NewBitmap32(1, 1);
  plain->Assign(cache);
  const auto all = [](int, int) { return true; };
  const int w = provider->SmallButtonWidth(), h = provider->SmallButtonHeight();
  const int right = provider->CaptionWidth() - SysBorderWidth(H(), nullptr, true);
  const int top = SysBorderHeight(H(), nullptr, true) + provider->CaptionHeight(true) +
                  (provider->MenuHeight() - h) / 2 + (provider->GetLinesCount() - 1) * provider->MenuHeight();
  const LPARAM minimise = ScreenAt(TRect{right - 3 * w - 3, top, right - 2 * w - 3, top + h});
  EXPECT_NE(SendMessageW(H(), WM_NCHITTEST, 0, minimise), 103);
  SendMessageW(H(), WM_NCMOUSEMOVE, HTMENU, minimise);
  EXPECT_NE(provider->MDIMin.State, 1);
  EXPECT_EQ(test::Differing(cache, plain.get(), all), 0) << "nothing drawn where no button is";

  const LPARAM close = ScreenAt(provider->MDIClose.Rect);
  ASSERT_EQ(SendMessageW(H(), WM_NCHITTEST, 0, close), 101);
  SendMessageW(H(), WM_NCMOUSEMOVE, 101, close);
  ASSERT_EQ(provider->MDIClose.State, 1);
  // Restored from the keyboard: the line is drawn anew without the buttons.
  SendMessageW(fixed->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
  ASSERT_FALSE(provider->MDIButtonsNeeded());
  Render();
  plain->Assign(cache);
  provider->SetHotHT(0, true);
  EXPECT_EQ(test::Differing(cache, plain.get(), all), 0) << "no close button drawn back";
  Free(fixed);
  Pump();
}

TEST_F(MDIFrame, AChildMadeWhileAnotherIsMaximisedTakesOverAtItsFirstPaint) {
  auto* second = Create<TForm>(form.get());
  second->SetFormStyle(fsMDIChild);
  second->SetBounds(20, 20, 160, 120);
  auto* secondProvider = Create<TsSkinProvider>(second);
  secondProvider->SkinData()->SetSkinManager(manager.get());
  second->HandleNeeded();
  second->Show();
  Pump();
  // Made in a client whose active child is maximised (Wine restores that child before it makes
  // the next, so the decision is asked here with the client as it stands then on Windows).
  ShowWindow(child->Handle(), SW_MAXIMIZE);
  Pump();
  secondProvider->MDIChildCreating(form->ClientHandle());
  EXPECT_TRUE(bMaximizeNewChild);
  ShowWindow(child->Handle(), SW_RESTORE);
  Pump();
  secondProvider->MDIChildCreating(form->ClientHandle());
  EXPECT_FALSE(bMaximizeNewChild);

  // Until the new child has painted, restore commands are dropped; its first paint ends that and
  // makes it the child the parent shows.
  ShowWindow(second->Handle(), SW_MAXIMIZE);
  Pump();
  bMaximizeNewChild = true;
  ActiveChildProvider = nullptr;
  SendMessageW(second->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(IsZoomed(second->Handle()));
  RedrawWindow(second->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_FALSE(bMaximizeNewChild);
  EXPECT_EQ(ActiveChildProvider, secondProvider);
  SendMessageW(second->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsZoomed(second->Handle()));

  // The child's own minimise brings the parent's frame up to date.
  ShowWindow(second->Handle(), SW_MAXIMIZE);
  Pump();
  Render();
  ASSERT_TRUE(provider->MDIButtonsNeeded());
  SendMessageW(second->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Pump();
  EXPECT_FALSE(provider->SkinData()->BGChanged) << "the parent's frame was rendered anew";
  EXPECT_EQ(provider->SkinData()->UpdateCount(), 0);
  bMaximizeNewChild = false;
}

TEST_F(MDIFrame, TheActiveChildsMenuCountsForTheParentsLineAndAChildsFrameLiesAroundItsClient) {
  form->Menu()->Items()->Items(0)->SetVisible(false);
  EXPECT_FALSE(provider->MenuPresent());
  auto* childMenu = Create<TMainMenu>(child);
  auto* edit = new TMenuItem(childMenu);
  edit->SetCaption(L"&Edit");
  childMenu->Items()->Add(edit);
  child->SetMenu(childMenu);
  EXPECT_TRUE(provider->MenuPresent()) << "the active child's menu shows in the parent's line";
  edit->SetVisible(false);
  EXPECT_FALSE(provider->MenuPresent());

  auto* childProvider = Create<TsSkinProvider>(child);
  childProvider->SkinData()->SetSkinManager(manager.get());
  childProvider->PrepareForm();
  POINT client{0, 0};
  ClientToScreen(child->Handle(), &client);
  const TPoint at = childProvider->FormLeftTop();
  EXPECT_EQ(at.X, client.x - SysBorderWidth(child->Handle(), nullptr, true));
  EXPECT_EQ(at.Y, client.y - SysBorderHeight(child->Handle(), nullptr, true) - childProvider->CaptionHeight(true));
  Free(childProvider);
}

TEST_F(MDIFrame, WithAMaximisedChildTheFrameStaysActiveWhileTheFormIsTheActiveWindow) {
  SetActiveWindow(H());
  Pump();
  ASSERT_EQ(GetActiveWindow(), H());
  SendMessageW(H(), WM_NCACTIVATE, FALSE, 0);
  EXPECT_FALSE(provider->FormActive) << "no child buttons: the frame follows the message";
  ShowWindow(child->Handle(), SW_MAXIMIZE);
  Pump();
  SetActiveWindow(H());
  SendMessageW(H(), WM_NCACTIVATE, FALSE, 0);
  EXPECT_TRUE(provider->FormActive) << "the work goes on in the maximised child";
}

// A subclass over a window's own procedure, which it keeps in the window's property Prop.
void SubclassWith(HWND w, const wchar_t* Prop, WNDPROC Proc) {
  SetPropW(w, Prop, reinterpret_cast<HANDLE>(GetWindowLongPtrW(w, GWLP_WNDPROC)));
  SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc));
}

// Takes the subclass away again, unless the window is gone or another subclass stands over it.
void RemoveSubclass(HWND w, const wchar_t* Prop, WNDPROC Proc) {
  if (!IsWindow(w) || GetWindowLongPtrW(w, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(Proc)) return;
  SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetPropW(w, Prop)));
  RemovePropW(w, Prop);
}

// What the MDI parent and its client window are sent while a watched window handles a message:
// a subclass on top of each window's own procedure counts them.
struct FrameWatch {
  static inline HWND parent = nullptr, client = nullptr, dying = nullptr;
  static inline bool watching = false;
  static inline int parentFrames = 0, clientPaints = 0;
  static inline WPARAM clientPrintDC = 0;
  static constexpr const wchar_t* kOld = L"TarviselTestOldProc";

  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    const auto old = reinterpret_cast<WNDPROC>(GetPropW(w, kOld));
    if (w == dying && m == WM_NCDESTROY) {
      RemovePropW(w, kOld);
      watching = true;
      const LRESULT r = CallWindowProcW(old, w, m, wp, lp);
      watching = false;
      return r;
    }
    if (watching && w == parent && m == WM_NCPAINT) ++parentFrames;
    if (watching && w == client && (m == WM_PAINT || m == WM_ERASEBKGND || m == WM_NCPAINT)) ++clientPaints;
    if (w == client && m == WM_PRINT) clientPrintDC = wp;
    return CallWindowProcW(old, w, m, wp, lp);
  }
  static void Watch(HWND w) { SubclassWith(w, kOld, &Proc); }
  static void Unwatch(HWND w) { RemoveSubclass(w, kOld, &Proc); }
  static void Clear() {
    watching = false;
    parentFrames = clientPaints = 0;
    clientPrintDC = 0;
  }
};

TsSkinProvider* SkinChild(TForm* Child, TsSkinManager* Manager) {
  auto* p = Create<TsSkinProvider>(Child);
  p->SkinData()->SetSkinManager(Manager);
  p->PrepareForm();
  return p;
}

// A second child, skinned and shown over the first.
TForm* ShowSecondSkinnedChild(TForm* Parent, TsSkinManager* Manager) {
  auto* second = Create<TForm>(Parent);
  second->SetFormStyle(fsMDIChild);
  second->SetBounds(30, 30, 160, 120);
  SkinChild(second, Manager);
  second->Show();
  MDIFrame::Pump();
  return second;
}

// A child that goes takes its icon and buttons out of the parent's menu line; when no child is
// left active the MDI client's wall is drawn again at once.
TEST_F(MDIFrame, AChildGoingRepaintsTheParentsMenuLineAndTheLastOneTheClientArea) {
  SkinChild(child, manager.get());
  TForm* second = ShowSecondSkinnedChild(form.get(), manager.get());
  FrameWatch::parent = H();
  FrameWatch::client = form->ClientHandle();
  FrameWatch::Watch(FrameWatch::parent);
  FrameWatch::Watch(FrameWatch::client);
  struct Case {
    TForm* going;
    bool lastOne;
  };
  const Case cases[] = {{second, false}, {child, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastOne ? "the last child" : "one of two children");
    FrameWatch::Clear();
    FrameWatch::dying = c.going->Handle();
    FrameWatch::Watch(FrameWatch::dying);
    SendMessageW(form->ClientHandle(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(FrameWatch::dying), 0);
    ASSERT_FALSE(IsWindow(FrameWatch::dying));
    EXPECT_GT(FrameWatch::parentFrames, 0) << "the parent's frame is painted as the child goes";
    EXPECT_EQ(FrameWatch::clientPaints > 0, c.lastOne);
    Pump();
  }
  FrameWatch::Unwatch(FrameWatch::client);
  FrameWatch::Unwatch(FrameWatch::parent);
  FrameWatch::Clear();
}

// A child form with a menu of its own, freed whole (its provider goes before its window), leaves
// the parent's menu line as the parent's own menu makes it: one line again.
TEST_F(MDIFrame, AFreedChildWithAMenuTakesItsItemsOutOfTheParentsLine) {
  auto* childMenu = Create<TMainMenu>(child);
  for (const wchar_t* caption : {L"Tools and instruments", L"Measurements", L"Calibration tables", L"Reports",
                                 L"Statistics", L"Archive of events"}) {
    auto* item = new TMenuItem(childMenu);
    item->SetCaption(caption);
    item->SetGroupIndex(3);
    childMenu->Items()->Add(item);
  }
  SkinChild(child, manager.get());
  child->SetMenu(childMenu);
  Pump();
  Render();
  ASSERT_EQ(provider->GetLinesCount(), 2) << "the child's items wrap the parent's bar onto a second line";
  Free(child);
  child = nullptr;
  Pump();
  EXPECT_EQ(GetMenuItemCount(GetMenu(H())), 1) << "the bar holds the parent's own item again";
  EXPECT_EQ(provider->GetLinesCount(), 1);
}

// A maximised child's caption and showing are part of the parent's frame: its caption repaint
// draws the parent's title, and its showing the parent's menu line. A restored child's do not.
TEST_F(MDIFrame, AMaximisedChildsCaptionAndShowingRepaintTheParentsFrame) {
  TsSkinProvider* childProvider = SkinChild(child, manager.get());
  FrameWatch::parent = H();
  FrameWatch::client = nullptr;
  FrameWatch::Watch(H());
  RECT w{};
  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised child" : "restored child");
    ShowWindow(child->Handle(), maximised ? SW_MAXIMIZE : SW_RESTORE);
    Pump();
    ASSERT_EQ(IsZoomed(child->Handle()) != FALSE, maximised);
    Render();
    GetWindowRect(H(), &w);
    // The parent's title band on the screen painted over, then the child's caption repainted.
    const int band = SysBorderHeight(H(), nullptr, true) + provider->CaptionHeight(true);
    const int y = band / 2, x = (w.right - w.left) / 2;
    {
      const HDC dc = GetWindowDC(H());
      const RECT title{0, 0, w.right - w.left, band};
      const HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
      FillRect(dc, &title, magenta);
      DeleteObject(magenta);
      ReleaseDC(H(), dc);
    }
    childProvider->UpdateSkinCaption();
    const HDC dc = GetWindowDC(H());
    const COLORREF shown = GetPixel(dc, x, y);
    ReleaseDC(H(), dc);
    if (maximised) {
      EXPECT_EQ(shown, test::Pixel(provider->SkinData()->CacheBmp(), x, y))
          << "the parent's title from its frame picture";
    } else {
      EXPECT_EQ(shown, RGB(255, 0, 255));
    }
    FrameWatch::Clear();
    FrameWatch::watching = true;
    SendMessageW(child->Handle(), WM_SHOWWINDOW, TRUE, 0);
    FrameWatch::watching = false;
    EXPECT_EQ(FrameWatch::parentFrames > 0, maximised);
  }
  ShowWindow(child->Handle(), SW_RESTORE);
  FrameWatch::Unwatch(H());
  FrameWatch::Clear();
}

// Children made before their parent was skinned are taken on when the parent shows.
// A refresh of the skin redraws a parent whose maximised child covers its client by its frame and
// that child; with the child restored the child is left alone.
TEST_F(MDIFrame, ARefreshOfAParentWithAMaximisedChildRedrawsThatChild) {
  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised child" : "restored child");
    ShowWindow(child->Handle(), maximised ? SW_MAXIMIZE : SW_RESTORE);
    Pump();
    ASSERT_EQ(IsZoomed(child->Handle()) != 0, maximised);
    ValidateRect(child->Handle(), nullptr);
    SendMessageW(H(), SM_ALPHACMD, AlphaCmd(ACMD_REFRESH), reinterpret_cast<LPARAM>(manager.get()));
    EXPECT_EQ(GetUpdateRect(child->Handle(), nullptr, FALSE) != 0, maximised);
    EXPECT_FALSE(provider->SkinData()->BGChanged) << "the frame is drawn anew";
    Pump();
  }
}

// A child's caption cover lies over the child's title in the client area, and above every window
// that is not topmost, whichever place the child has among its siblings.
TEST_F(MDIFrame, AChildsCaptionCoverStandsOverItsTitleAtTheTopOfTheOrder) {
  TsSkinProvider* childProvider = SkinChild(child, manager.get());
  TForm* second = ShowSecondSkinnedChild(form.get(), manager.get());
  ASSERT_EQ(form->ActiveMDIChild(), second) << "the first child lies under the second";
  childProvider->ShowCaptionCover(false);
  ASSERT_NE(childProvider->CaptForm, nullptr);
  const HWND cover = childProvider->CaptForm->Handle();
  RECT c{}, w{};
  GetWindowRect(cover, &c);
  GetWindowRect(child->Handle(), &w);
  EXPECT_TRUE(IsWindowVisible(cover)) << c.left << "," << c.top << "," << c.right << "," << c.bottom << " style "
                                      << std::hex << GetWindowLongPtrW(cover, GWL_STYLE);
  EXPECT_EQ(c.left, w.left);
  EXPECT_EQ(c.top, w.top);
  EXPECT_EQ(c.right, w.right);
  EXPECT_EQ(c.bottom - c.top, childProvider->HeaderHeight());
  for (HWND above = GetWindow(cover, GW_HWNDPREV); above != nullptr; above = GetWindow(above, GW_HWNDPREV))
    EXPECT_NE(GetWindowLongPtrW(above, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "a window over the cover";
  childProvider->HideCaptionCover();
}

// While an animation runs a child's frame paint is the system's: the animation shows its own picture.
TEST_F(MDIFrame, AChildsFramePaintDuringAnAnimationGoesToTheSystem) {
  TsSkinProvider* childProvider = SkinChild(child, manager.get());
  Pump();
  struct Count {
    TWndMethod inner;
    int frames = 0;
    void Proc(TMessage& m) {
      if (m.Msg == WM_NCPAINT) ++frames;
      inner(m);
    }
  } count{childProvider->OldWndProc};
  childProvider->OldWndProc = TWndMethod(&count, &Count::Proc);
  for (const bool animating : {false, true}) {
    SCOPED_TRACE(animating ? "animating" : "not animating");
    count.frames = 0;
    InAnimationProcess = animating;
    SendMessageW(child->Handle(), WM_NCPAINT, 1, 0);
    InAnimationProcess = false;
    EXPECT_EQ(count.frames, animating ? 1 : 0);
  }
  childProvider->OldWndProc = count.inner;
}

TEST_F(MDIFrame, AnMdiParentShownSkinsTheChildrenThatAreNotSkinned) {
  ASSERT_FALSE(GetBoolMsg(child->Handle(), ACMD_ISSKINNED));
  SendMessageW(H(), WM_SHOWWINDOW, TRUE, 0);
  EXPECT_TRUE(GetBoolMsg(child->Handle(), ACMD_ISSKINNED));
}

// A press on an MDI child's title icon drops its system menu at the child's left edge, just below
// its caption.
TEST_F(MDIFrame, AChildsIconMenuDropsAtItsLeftEdgeBelowItsCaption) {
  TsSkinProvider* childProvider = SkinChild(child, manager.get());
  Pump();
  const HWND c = child->Handle();
  RECT w{};
  GetWindowRect(c, &w);
  const TPoint icon{(childProvider->IconRect().Left + childProvider->IconRect().Right) / 2,
                    (childProvider->IconRect().Top + childProvider->IconRect().Bottom) / 2};
  const LPARAM at = MAKELPARAM(w.left + icon.X, w.top + icon.Y);
  ASSERT_EQ(SendMessageW(c, WM_NCHITTEST, 0, at), HTSYSMENU);
  RECT openMenu{};
  {
    const testsupport::OpenMenuReader reader([&](HWND menu) { GetWindowRect(menu, &openMenu); });
    SendMessageW(c, WM_NCLBUTTONDOWN, HTSYSMENU, at);
    ASSERT_TRUE(reader.Read()) << "no pop-up menu showed";
  }
  Pump();
  EXPECT_EQ(openMenu.left, w.left);
  EXPECT_EQ(openMenu.top, w.top + SysCaptHeight(child) + 4);
}

// A square icon of one colour, opaque everywhere.
OwnedIcon SolidIcon(COLORREF Colour, int Side) {
  const std::uint32_t pixel = 0xFF000000u | (GetRValue(Colour) << 16) | (GetGValue(Colour) << 8) | GetBValue(Colour);
  const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(Side * Side), pixel);
  const GdiObject<HBITMAP> colour(CreateBitmap(Side, Side, 1, 32, pixels.data()));
  const std::vector<std::uint8_t> clear(static_cast<std::size_t>((Side + 15) / 16 * 2 * Side), 0);
  const GdiObject<HBITMAP> mask(CreateBitmap(Side, Side, 1, 1, clear.data()));
  ICONINFO info{TRUE, 0, 0, mask.get(), colour.get()};
  return OwnedIcon(CreateIconIndirect(&info));
}

// The system's bar of an MDI parent starts with its maximised child's system menu, shown as the
// child's icon: the menu line draws that icon at its start, and the parent's own first item where
// the bar puts it, after the icon. A restored child leaves the line to the parent's items.
TEST_F(MDIFrame, AMaximisedChildsIconHeadsTheMenuLineAndTheFirstItemFollowsWhereTheBarPutsIt) {
  constexpr COLORREF kIconColour = RGB(30, 200, 90);
  const OwnedIcon icon = SolidIcon(kIconColour, 16);
  ASSERT_NE(icon, nullptr);
  TMenuItem* file = form->Menu()->Items()->Items(0);
  // Below the frame and the title, one pixel in; the menu line's height less two square.
  const int frame = GetSystemMetrics(SM_CXFRAME);
  const int left = frame + 1, top = frame + GetSystemMetrics(SM_CYCAPTION) + 1;
  const int side = GetSystemMetrics(SM_CYMENU) - 3;
  struct Case {
    const char* name;
    bool skinned, maximised;
  };
  const Case cases[] = {{"a restored child", false, false},
                        {"a maximised child skinned by no provider", false, true},
                        {"a maximised skinned child", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.skinned) SkinChild(child, manager.get());
    SendMessageW(child->Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon.get()));
    ShowWindow(child->Handle(), c.maximised ? SW_MAXIMIZE : SW_RESTORE);
    Pump();
    ASSERT_EQ(IsZoomed(child->Handle()) != FALSE, c.maximised);
    const HMENU bar = GetMenu(H());
    const int position = c.maximised ? 1 : 0;
    ASSERT_EQ(GetMenuItemID(bar, position), file->Command()) << "the form's first item's place on the system's bar";
    RECT onScreen{}, w{};
    ASSERT_TRUE(GetMenuItemRect(H(), bar, static_cast<UINT>(position), &onScreen));
    GetWindowRect(H(), &w);
    const TRect item{onScreen.left - w.left, onScreen.top - w.top, onScreen.right - w.left, onScreen.bottom - w.top};
    if (c.maximised) {
      ASSERT_GT(item.Left, left) << "the bar puts the item after the icon's place";
    }
    TBitmap* cache = Render();

    // The icon's place up to where the item begins: all in the icon's colour for a maximised child,
    // none of it for a restored one.
    const int right = c.maximised ? std::min(left + side, item.Left) : left + side;
    int iconPixels = 0;
    for (int y = top; y < top + side; ++y)
      for (int x = left; x < right; ++x) iconPixels += test::Pixel(cache, x, y) == kIconColour ? 1 : 0;
    EXPECT_EQ(iconPixels, c.maximised ? (right - left) * side : 0);
    // The item drawn again where the bar puts it changes nothing: it is there already.
    ASSERT_TRUE(file->OnAdvancedDrawItem);
    auto before = NewBitmap32(1, 1);
    before->Assign(cache);
    file->OnAdvancedDrawItem(file, cache->Canvas(), item, ODS_NOACCEL);
    EXPECT_EQ(test::Differing(cache, before.get()), 0);
  }
  ShowWindow(child->Handle(), SW_RESTORE);
}

// The maximised child's menu is merged into the parent's bar by group: the parent's line draws
// every item of the bar where the bar puts it, the child's after the parent's of lower groups and in
// place of the parent's items of its groups, and on the next line where the bar wraps them.
TEST_F(MDIFrame, AMaximisedChildsMergedItemsAreDrawnInTheParentsLineWhereTheBarPutsThem) {
  TMainMenu* own = form->Menu();
  const auto addItem = [](TMainMenu* Menu, const wchar_t* Caption, int Group) {
    auto* item = new TMenuItem(Menu);
    item->SetCaption(Caption);
    item->SetGroupIndex(Group);
    Menu->Items()->Add(item);
    return item;
  };
  TMenuItem* edit = addItem(own, L"Edit", 1);
  addItem(own, L"Help", 9);
  form->SetMenu(own);
  auto* childMenu = Create<TMainMenu>(child);
  TMenuItem* sheet = addItem(childMenu, L"Sheet", 1);
  std::vector<TMenuItem*> childItems{sheet};
  for (const wchar_t* caption : {L"Tools and instruments", L"Measurements", L"Calibration tables", L"Reports",
                                 L"Statistics", L"Archive of events"})
    childItems.push_back(addItem(childMenu, caption, 3));
  SkinChild(child, manager.get());
  child->SetMenu(childMenu);
  ShowWindow(child->Handle(), SW_MAXIMIZE);
  Pump();
  ASSERT_TRUE(IsZoomed(child->Handle()));
  ASSERT_TRUE(sheet->OnAdvancedDrawItem) << "the skinned child's items draw themselves";

  // Where the system's bar puts each item: a lookup that finds nothing fails.
  const HMENU bar = GetMenu(H());
  RECT w{};
  GetWindowRect(H(), &w);
  const auto placeOf = [&](TMenuItem* item, TRect& place) {
    for (int i = 0; i < GetMenuItemCount(bar); ++i)
      if (GetMenuItemID(bar, i) == item->Command()) {
        RECT r{};
        if (!GetMenuItemRect(H(), bar, static_cast<UINT>(i), &r)) return false;
        place = {r.left - w.left, r.top - w.top, r.right - w.left, r.bottom - w.top};
        return true;
      }
    return false;
  };
  TRect unused;
  EXPECT_FALSE(placeOf(edit, unused)) << "the child's item of group 1 takes the parent's place";
  TRect first, last;
  ASSERT_TRUE(placeOf(own->Items()->Items(0), first));
  ASSERT_TRUE(placeOf(childItems.back(), last));
  ASSERT_GT(last.Top, first.Top) << "the bar wraps the child's items onto a second line: the last item at "
                                 << last.Left << ".." << last.Right << ", the window " << w.right - w.left << " wide";
  ASSERT_EQ(provider->GetLinesCount(), 2);

  TBitmap* cache = Render();
  std::vector<TMenuItem*> drawn{own->Items()->Items(0)};
  drawn.insert(drawn.end(), childItems.begin(), childItems.end());
  drawn.push_back(own->Items()->Items(2));
  for (TMenuItem* item : drawn) {
    SCOPED_TRACE(item->Caption());
    TRect place;
    ASSERT_TRUE(placeOf(item, place));
    // Drawn there again, the item changes nothing: it is there already.
    auto before = NewBitmap32(1, 1);
    before->Assign(cache);
    item->OnAdvancedDrawItem(item, cache->Canvas(), place, item->GetParentMenu() == own ? ODS_NOACCEL : 0u);
    EXPECT_EQ(test::Differing(cache, before.get()), 0);
  }
  ShowWindow(child->Handle(), SW_RESTORE);
}

// The parent's frame waits for its maximised child's paint after the child's menu changed, and no
// longer: a new caption and a new size of the parent show in its frame while the child stays
// maximised.
TEST_F(MDIFrame, WithAChildMaximisedByItsButtonTheParentsFrameStillFollowsItsCaptionAndSize) {
  SkinChild(child, manager.get());
  provider->FormActive = true;
  SendMessageW(child->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  ASSERT_TRUE(IsZoomed(child->Handle()));
  TsCommonData* data = provider->SkinData();
  const auto rendered = [&] { return !data->BGChanged; };
  const auto saw = [&] {
    return ::testing::Message() << "the frame still waits: menu changed " << provider->MenuChanged
                                << ", waiting for the child " << int(provider->ChildWait);
  };
  ASSERT_TRUE(PumpUntil(rendered)) << saw();

  // The caption's pixels in the picture change with the caption and reach the screen.
  const int band = SysBorderHeight(H(), nullptr, true) + provider->CaptionHeight(true);
  const TRect title{0, 0, provider->CaptionWidth(), band};
  auto before = NewBitmap32(1, 1);
  before->Assign(data->CacheBmp());
  form->SetCaption(L"A much longer caption of the parent form");
  ASSERT_TRUE(PumpUntil(rendered)) << saw();
  TBitmap* cache = data->CacheBmp();
  EXPECT_GT(test::Differing(cache, before.get(), [&](int x, int y) { return y < title.Bottom; }), 0);
  const int y = band / 2;
  const HDC dc = GetWindowDC(H());
  int differing = 0;
  for (int x = title.Left; x < title.Right; ++x) differing += GetPixel(dc, x, y) != test::Pixel(cache, x, y) ? 1 : 0;
  ReleaseDC(H(), dc);
  EXPECT_EQ(differing, 0) << "the title on the screen is the new picture's";

  // A new size renders a picture of the new size.
  form->SetBounds(form->Left(), form->Top(), 520, 380);
  ASSERT_TRUE(PumpUntil([&] { return rendered() && data->CacheBmp()->Width() == 520; }))
      << saw() << ", picture width " << data->CacheBmp()->Width();
  EXPECT_EQ(data->CacheBmp()->Height(), 380);
  ShowWindow(child->Handle(), SW_RESTORE);
}

// A windowless control that fills itself red.
class TRedSquare : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(ClientRect());
  }
};

// With a FORM section that needs a picture of its own (a textured one) every form paints through
// its cache: a child made over a maximised sibling still opens maximised at its first paint and
// takes restore commands afterwards, and the MDI parent's windowless controls go to the DC its paint
// comes with.
TEST_F(MDIFrame, WithATexturedFormSectionTheCachedPaintEndsTheNewChildsWaitAndPaintsTheParentsControls) {
  const int section = manager->GetSkinIndex("FORM");
  ASSERT_TRUE(manager->IsValidSkinIndex(section));
  TsGeneralData& gd = manager->Records().gd[static_cast<std::size_t>(section)];
  gd.ImagePercent = gd.Props[0].ImagePercent = 50;
  auto* second = Create<TForm>(form.get());
  second->SetFormStyle(fsMDIChild);
  second->SetBounds(20, 20, 160, 120);
  TsSkinProvider* secondProvider = SkinChild(second, manager.get());
  second->Show();
  Pump();
  UpdateSkinState(secondProvider->SkinData(), false);
  ASSERT_TRUE(IsCached(secondProvider->SkinData()));

  bMaximizeNewChild = true;
  SendMessageW(second->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  ASSERT_FALSE(IsZoomed(second->Handle()));
  RedrawWindow(second->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_FALSE(bMaximizeNewChild) << "the first paint ends the wait";
  EXPECT_TRUE(IsZoomed(second->Handle())) << "the child opens maximised";
  SendMessageW(second->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsZoomed(second->Handle())) << "its restore is no longer dropped";
  bMaximizeNewChild = false;

  auto* square = Create<TRedSquare>(form.get());
  square->SetBounds(4, 4, 12, 12);
  square->SetParent(form.get());
  auto target = NewBitmap32(60, 40);
  const HDC dc = target->Canvas()->Handle();
  SendMessageW(H(), WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  EXPECT_EQ(test::Pixel(target.get(), 9, 9), RGB(255, 0, 0)) << "the control painted into the paint's DC";
  Free(square);
}

// A bitmap of one colour, for what a paint or a print leaves untouched.
std::unique_ptr<TBitmap> Filled(int Width, int Height, COLORREF Colour) {
  auto bmp = NewBitmap32(Width, Height);
  const HBRUSH brush = CreateSolidBrush(Colour);
  const RECT all{0, 0, Width, Height};
  FillRect(bmp->Canvas()->Handle(), &all, brush);
  DeleteObject(brush);
  return bmp;
}

// A child under a maximised sibling is covered by it: it prints nothing. The maximised one prints,
// and the parent's print goes on to its MDI client with the same DC.
TEST_F(MDIFrame, APrintSkipsAChildUnderAMaximisedSiblingAndGoesFromTheParentToItsClient) {
  SkinChild(child, manager.get());
  TForm* second = ShowSecondSkinnedChild(form.get(), manager.get());
  ShowWindow(second->Handle(), SW_MAXIMIZE);
  Pump();
  ASSERT_TRUE(IsZoomed(second->Handle()));
  ASSERT_EQ(form->ActiveMDIChild(), second);
  const auto blank = Filled(200, 160, RGB(255, 0, 255));
  struct Case {
    TForm* printed;
    bool paints;
  };
  for (const Case& c : {Case{child, false}, Case{second, true}}) {
    SCOPED_TRACE(c.paints ? "the maximised child" : "the child under it");
    auto target = Filled(200, 160, RGB(255, 0, 255));
    SendMessageW(c.printed->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(target->Canvas()->Handle()),
                 PRF_CLIENT | PRF_NONCLIENT);
    EXPECT_EQ(test::Differing(target.get(), blank.get()) > 0, c.paints);
  }
  FrameWatch::Clear();
  FrameWatch::parent = nullptr;
  FrameWatch::client = form->ClientHandle();
  FrameWatch::Watch(FrameWatch::client);
  auto target = NewBitmap32(460, 340);
  const WPARAM dc = reinterpret_cast<WPARAM>(target->Canvas()->Handle());
  SendMessageW(H(), WM_PRINT, dc, PRF_CLIENT | PRF_NONCLIENT | PRF_CHILDREN);
  FrameWatch::Unwatch(FrameWatch::client);
  EXPECT_EQ(FrameWatch::clientPrintDC, dc);
  FrameWatch::Clear();
  ShowWindow(second->Handle(), SW_RESTORE);
}

// A child's frame and background under a maximised sibling are not painted; a child made over a
// maximised sibling paints no frame until it is maximised itself, but its background.
TEST_F(MDIFrame, AChildUnderAMaximisedSiblingPaintsNoFrameAndNoBackground) {
  TsSkinProvider* childProvider = SkinChild(child, manager.get());
  TForm* second = ShowSecondSkinnedChild(form.get(), manager.get());
  struct Case {
    const char* name;
    bool maximisedSibling, newChild, frame, background;
  };
  const Case cases[] = {{"no maximised sibling", false, false, true, true},
                        {"under a maximised sibling", true, false, false, false},
                        {"made over a maximised sibling", true, true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowWindow(second->Handle(), c.maximisedSibling ? SW_MAXIMIZE : SW_RESTORE);
    Pump();
    ASSERT_EQ(form->ActiveMDIChild(), second);
    ASSERT_EQ(IsZoomed(second->Handle()) != FALSE, c.maximisedSibling);
    bMaximizeNewChild = c.newChild;
    childProvider->SkinData()->BGChanged = true;
    SendMessageW(child->Handle(), WM_NCPAINT, 1, 0);
    EXPECT_EQ(!childProvider->SkinData()->BGChanged, c.frame) << "the frame rendered";
    const auto blank = Filled(40, 40, RGB(255, 0, 255));
    auto target = Filled(40, 40, RGB(255, 0, 255));
    const HDC dc = target->Canvas()->Handle();
    SendMessageW(child->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    EXPECT_EQ(test::Differing(target.get(), blank.get()) > 0, c.background) << "the background painted";
  }
  bMaximizeNewChild = false;
  ShowWindow(second->Handle(), SW_RESTORE);
}

// A child that lies wholly inside the client keeps only the top of its picture once its background
// is erased; one that reaches out of the client keeps all of it.
TEST_F(MDIFrame, AnErasedChildInsideTheClientKeepsOnlyTheTopOfItsPicture) {
  TsSkinProvider* childProvider = SkinChild(child, manager.get());
  const int top = SysBorderHeight(child->Handle(), nullptr, true) + childProvider->CaptionHeight(true) + 1;
  struct Case {
    const char* name;
    int left, height;
  };
  const Case cases[] = {{"inside the client", 10, top}, {"reaching out of it", -40, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    child->SetBounds(c.left, 10, 160, 120);
    Pump();
    childProvider->SkinData()->BGChanged = true;
    childProvider->PaintAll();
    ASSERT_EQ(childProvider->SkinData()->CacheBmp()->Height(), 120);
    auto target = NewBitmap32(40, 40);
    SendMessageW(child->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(target->Canvas()->Handle()), 0);
    EXPECT_EQ(childProvider->SkinData()->CacheBmp()->Height(), c.height);
  }
}

// Under a maximised child the parent's picture is not what its client shows: its erase renders the
// picture anew rather than copying the one it has.
TEST_F(MDIFrame, UnderAMaximisedChildTheParentsEraseRendersItsPicture) {
  SkinChild(child, manager.get());
  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised child" : "restored child");
    ShowWindow(child->Handle(), maximised ? SW_MAXIMIZE : SW_RESTORE);
    Pump();
    provider->MenuChanged = false;
    Render();
    ASSERT_FALSE(provider->SkinData()->BGChanged);
    provider->SkinData()->BGChanged = true;
    auto target = NewBitmap32(40, 40);
    SendMessageW(H(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(target->Canvas()->Handle()), 0);
    EXPECT_EQ(provider->SkinData()->BGChanged, !maximised);
  }
  ShowWindow(child->Handle(), SW_RESTORE);
}

// The system gives an MDI child its system menu back as its state changes: the hit test over the
// child's own title buttons takes it away again, so that only the skin's buttons show.
TEST_F(MDIFrame, AHitOnAChildsTitleButtonTakesTheSystemsButtonsAwayAgain) {
  TsSkinProvider* childProvider = SkinChild(child, manager.get());
  childProvider->SkinData()->BGChanged = true;
  childProvider->PaintAll();
  const HWND c = child->Handle();
  RECT w{};
  GetWindowRect(c, &w);
  const struct {
    TsCaptionButton* button;
    int ht;
  } rows[] = {{&childProvider->ButtonClose, HTCLOSE}, {&childProvider->ButtonMax, HTMAXBUTTON},
              {&childProvider->ButtonMin, HTMINBUTTON}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.ht);
    SetWindowLongPtrW(c, GWL_STYLE, GetWindowLongPtrW(c, GWL_STYLE) | WS_SYSMENU);
    const TRect& r = row.button->Rect;
    ASSERT_EQ(SendMessageW(c, WM_NCHITTEST, 0, MAKELPARAM(w.left + (r.Left + r.Right) / 2, w.top + (r.Top + r.Bottom) / 2)),
              row.ht);
    EXPECT_EQ(GetWindowLongPtrW(c, GWL_STYLE) & WS_SYSMENU, 0);
  }
}

// Which child provider answered for the active child when the system command reached the child's
// skin.
struct SysCommandWatch {
  TWndMethod inner;
  int seen = 0;
  TsSkinProvider* activeThen = nullptr;
  void Proc(TMessage& m) {
    if (m.Msg == WM_SYSCOMMAND && seen++ == 0) activeThen = ActiveChildProvider;
    inner(m);
  }
};

// A release on a child's own maximise button changes the child's state with no child provider
// answering for the active child, both ways.
TEST_F(MDIFrame, AChildsMaximiseButtonLetsGoOfTheActiveChild) {
  TsSkinProvider* childProvider = SkinChild(child, manager.get());
  const HWND c = child->Handle();
  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised child" : "restored child");
    ShowWindow(c, maximised ? SW_MAXIMIZE : SW_RESTORE);
    Pump();
    ActiveChildProvider = childProvider;
    SysCommandWatch watch{child->WindowProc};
    child->WindowProc = TWndMethod(&watch, &SysCommandWatch::Proc);
    childProvider->SetPressedHT(HTMAXBUTTON);
    childProvider->PressedHT = HTMAXBUTTON;
    ASSERT_TRUE(bPressed);
    SendMessageW(c, WM_NCLBUTTONUP, HTMAXBUTTON, 0);
    child->WindowProc = watch.inner;
    Pump();
    ASSERT_EQ(watch.seen, 1);
    EXPECT_EQ(watch.activeThen, nullptr);
    EXPECT_EQ(IsZoomed(c) != 0, !maximised);
  }
  ShowWindow(c, SW_RESTORE);
  Pump();
}

// A release of the button over a minimised child of a skinned MDI program drops the child's system
// menu where the pointer is.
TEST_F(MDIFrame, AReleaseOverAMinimisedChildDropsItsSystemMenuAtThePointer) {
  SkinChild(child, manager.get());
  ShowWindow(child->Handle(), SW_MINIMIZE);
  Pump();
  ASSERT_TRUE(IsIconic(child->Handle()));
  RECT w{};
  GetWindowRect(child->Handle(), &w);
  const int x = w.left + 10, y = w.top + 5;
  ASSERT_TRUE(testsupport::MoveCursor(x, y)) << "the pointer did not arrive";
  RECT dropped{};
  bool menuDropped = false;
  {
    const testsupport::OpenMenuReader reader([&](HWND menu) { GetWindowRect(menu, &dropped); });
    SendMessageW(child->Handle(), WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(x, y));
    menuDropped = reader.Read();
  }
  Pump();
  testsupport::MoveCursor(0, 0);
  ASSERT_TRUE(menuDropped) << "no menu dropped";
  EXPECT_EQ(dropped.left, x);
  EXPECT_EQ(dropped.top, y);
  ShowWindow(child->Handle(), SW_RESTORE);
}

// Only the MDI parent of a maximised child holds its region while its menu is tracked; any other
// form's menu loop leaves its region to change.
TEST_F(MDIFrame, OnlyTheParentOfAMaximisedChildHoldsItsRegionInItsMenuLoop) {
  Owned<TForm> plain(Create<TForm>(nullptr));
  plain->SetBounds(100, 100, 200, 150);
  auto* plainProvider = Create<TsSkinProvider>(plain.get());
  plainProvider->SkinData()->SetSkinManager(manager.get());
  plain->Show();
  Pump();
  struct Case {
    const char* name;
    TForm* form;
    TsSkinProvider* provider;
    bool maximised, held;
  };
  const Case cases[] = {{"a form without children", plain.get(), plainProvider, false, false},
                        {"the parent of a restored child", form.get(), provider, false, false},
                        {"the parent of a maximised child", form.get(), provider, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowWindow(child->Handle(), c.maximised ? SW_MAXIMIZE : SW_RESTORE);
    Pump();
    SendMessageW(c.form->Handle(), WM_ENTERMENULOOP, FALSE, 0);
    EXPECT_EQ(c.provider->InMenu, c.held);
    SendMessageW(c.form->Handle(), WM_EXITMENULOOP, FALSE, 0);
    EXPECT_FALSE(c.provider->InMenu);
  }
  ShowWindow(child->Handle(), SW_RESTORE);
}

// The outline of a child dragged in rmBorder mode lies on the screen where the parent's frame,
// title and menu line put the child's place in the client.
TEST_F(MDIFrame, AChildsOutlineIsDrawnWhereItsPlaceInTheClientIsOnTheScreen) {
  TsSkinProvider* childProvider = SkinChild(child, manager.get());
  childProvider->SetResizeMode(rmBorder);
  Render();
  // By hand: the parent's frame B and H, its title and its menu line, each from the system.
  const int b = GetSystemMetrics(SM_CXFRAME), h = GetSystemMetrics(SM_CYFRAME);
  const int menu = provider->GetLinesCount() * (GetSystemMetrics(SM_CYMENU) - 1);
  ASSERT_EQ(provider->GetLinesCount(), 1);
  const int left = child->Left() + b + form->Left() + 1;
  const int top = child->Top() + 2 * h + form->Top() + GetSystemMetrics(SM_CYCAPTION) + menu - 2;
  // A point on the outline's top edge, inside the client area where nothing else moves.
  const int px = left + child->Width() / 2, py = top;
  const COLORREF before = ScreenPixel(px, py);
  OutlineDrag.bMode = true;
  childProvider->StartMove(px, py);
  const COLORREF during = ScreenPixel(px, py);
  childProvider->StopMove(px, py);
  EXPECT_NE(during, before) << "the outline passes there";
  EXPECT_EQ(ScreenPixel(px, py), before) << "and is taken away again";
}

// An AutoMerge menu shows in the main form's bar, not on its own form: that form draws no menu
// line for it and counts no menu.
TEST_F(MDIFrame, AnAutoMergeMenuGetsNoMenuLineOnItsOwnForm) {
  Owned<TForm> plain(Create<TForm>(nullptr));
  plain->SetBounds(100, 100, 240, 160);
  auto* menu = Create<TMainMenu>(plain.get());
  auto* item = new TMenuItem(menu);
  item->SetCaption(L"&Report");
  menu->Items()->Add(item);
  auto* plainProvider = Create<TsSkinProvider>(plain.get());
  plainProvider->SkinData()->SetSkinManager(manager.get());
  for (const bool autoMerge : {false, true}) {
    SCOPED_TRACE(autoMerge ? "AutoMerge" : "a menu of its own");
    menu->SetAutoMerge(autoMerge);
    plain->SetMenu(menu);
    EXPECT_EQ(plainProvider->MenuLineAllowed(), !autoMerge);
    EXPECT_EQ(plainProvider->MenuPresent(), !autoMerge);
    EXPECT_EQ(plainProvider->MenuHeight() > 0, !autoMerge);
  }
}

class TMdiMainForm : public TForm {
 public:
  explicit TMdiMainForm(TComponent* AOwner) : TForm(AOwner) { SetFormStyle(fsMDIForm); }
};

// The main form brought back with its owner while the minimise animation runs is left to the
// system (the animation restores it): its children are not taken on then, only on a real showing.
TEST_F(MDIFrame, AMainFormOpeningWithItsOwnerUnderTheMinimiseAnimationIsLeftToTheSystem) {
  TMdiMainForm* main = nullptr;
  Application->CreateForm(main);
  ASSERT_EQ(Application->MainForm(), main);
  main->SetBounds(80, 80, 400, 300);
  main->HandleNeeded();
  main->Show();
  auto* mainProvider = Create<TsSkinProvider>(main);
  mainProvider->SkinData()->SetSkinManager(manager.get());
  mainProvider->PrepareForm();
  auto* inner = Create<TForm>(main);
  inner->SetFormStyle(fsMDIChild);
  inner->SetBounds(10, 10, 160, 120);
  inner->Show();
  Pump();
  manager->AnimEffects().Minimizing().SetActive(true);
  ASSERT_FALSE(GetBoolMsg(inner->Handle(), ACMD_ISSKINNED));
  SendMessageW(main->Handle(), WM_SHOWWINDOW, TRUE, SW_PARENTOPENING);
  EXPECT_FALSE(GetBoolMsg(inner->Handle(), ACMD_ISSKINNED));
  SendMessageW(main->Handle(), WM_SHOWWINDOW, TRUE, 0);
  EXPECT_TRUE(GetBoolMsg(inner->Handle(), ACMD_ISSKINNED));
  Free(main);
  EXPECT_EQ(Application->MainForm(), nullptr);
}

// A skinned child's corner, where its frame's picture starts, is laid out from its client area: the
// system's frame, the form's own border and, unless the child is minimised, the caption lie above
// and left of it. A minimised child's client area is its whole window: its corner lies a frame's
// width outside the window.
TEST_F(MDIFrame, AChildsCornerIsLaidOutFromItsClientAreaByTheFrameItsSkinDraws) {
  TsSkinProvider* childProvider = SkinChild(child, manager.get());
  ASSERT_NE(GetWindowLongPtrW(child->Handle(), GWL_STYLE) & WS_THICKFRAME, 0);
  const int frame = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
  struct Case {
    const char* name;
    int show, borderWidth;
  };
  const Case cases[] = {
      {"restored", SW_RESTORE, 0}, {"with its own border", SW_RESTORE, 3}, {"minimised", SW_MINIMIZE, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    child->SetBorderWidth(c.borderWidth);
    ShowWindow(child->Handle(), c.show);
    Pump();
    const bool minimised = c.show == SW_MINIMIZE;
    ASSERT_EQ(IsIconic(child->Handle()) != FALSE, minimised);
    POINT client{0, 0};
    ClientToScreen(child->Handle(), &client);
    const TPoint at = childProvider->FormLeftTop();
    EXPECT_EQ(at.X, client.x - frame - c.borderWidth);
    EXPECT_EQ(at.Y, client.y - frame - c.borderWidth - (minimised ? 0 : caption));
  }
  child->SetBorderWidth(0);
  ShowWindow(child->Handle(), SW_RESTORE);
}

// The active child's menu belongs to the parent's menu line: a child's activation shows the
// parent's frame rendered anew at once.
TEST_F(MDIFrame, AChildsActivationShowsTheParentsFrameRenderedAnew) {
  TsSkinProvider* firstProvider = SkinChild(child, manager.get());
  TForm* second = ShowSecondSkinnedChild(form.get(), manager.get());
  ASSERT_EQ(form->ActiveMDIChild(), second);
  Render();
  // The frame marked in its picture and on the screen: only a new rendering takes the mark away.
  RECT w{};
  GetWindowRect(H(), &w);
  const int x = (w.right - w.left) / 2, y = (SysBorderHeight(H(), nullptr, true) + provider->CaptionHeight(true)) / 2;
  SetPixel(provider->SkinData()->CacheBmp()->Canvas()->Handle(), x, y, RGB(255, 0, 255));
  {
    const HDC dc = GetWindowDC(H());
    SetPixel(dc, x, y, RGB(255, 0, 255));
    ReleaseDC(H(), dc);
  }
  SendMessageW(form->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->Handle()), 0);
  ASSERT_EQ(form->ActiveMDIChild(), child);
  EXPECT_EQ(ActiveChildProvider, firstProvider);
  const HDC dc = GetWindowDC(H());
  const COLORREF shown = GetPixel(dc, x, y);
  ReleaseDC(H(), dc);
  const COLORREF rendered = test::Pixel(provider->SkinData()->CacheBmp(), x, y);
  EXPECT_NE(rendered, RGB(255, 0, 255)) << "the frame was rendered anew";
  EXPECT_EQ(shown, rendered);
}

// The form's window made anew (a new border style) comes with a new client window: the handler
// left on the old one is dropped and the new client is skinned in its turn.
TEST_F(MDIFrame, AClientWindowMadeAnewIsSkinnedInItsTurn) {
  const HWND before = form->ClientHandle();
  ASSERT_TRUE(GetBoolMsg(before, ACMD_ISSKINNED));
  form->SetBorderStyle(bsSingle);
  Pump();
  const HWND after = form->ClientHandle();
  ASSERT_NE(after, nullptr);
  ASSERT_NE(after, before);
  EXPECT_FALSE(IsWindow(before));
  EXPECT_TRUE(GetBoolMsg(after, ACMD_ISSKINNED));
  EXPECT_EQ(MDISkinProvider, provider);
}

// Whether a child's activation came while it was being shown, and the frame paints the MDI parent
// was sent meanwhile: subclasses on top of both windows' own procedures.
struct ShowActivationWatch {
  static inline HWND child = nullptr, parent = nullptr;
  static inline TForm* childForm = nullptr;
  static inline bool inActivation = false, activatedWhileShowing = false;
  static inline int parentFrames = 0;
  static constexpr const wchar_t* kOld = L"TarviselTestShowActivationOldProc";

  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    const auto old = reinterpret_cast<WNDPROC>(GetPropW(w, kOld));
    if (w == child && m == WM_NCACTIVATE && wp != 0 && childForm->FormState().Contains(fsShowing)) {
      activatedWhileShowing = true;
      inActivation = true;
      const LRESULT r = CallWindowProcW(old, w, m, wp, lp);
      inActivation = false;
      return r;
    }
    if (w == parent && m == WM_NCPAINT && inActivation) ++parentFrames;
    return CallWindowProcW(old, w, m, wp, lp);
  }
  static void Watch(HWND w) { SubclassWith(w, kOld, &Proc); }
  static void Unwatch(HWND w) { RemoveSubclass(w, kOld, &Proc); }
};

// A hidden child shown maximised while another child is active is activated as it shows: the
// parent's frame, whose menu line takes that child's icon and buttons, is painted then.
TEST_F(MDIFrame, AChildActivatedAsItShowsHasTheParentsFramePainted) {
  SkinChild(child, manager.get());
  TForm* second = ShowSecondSkinnedChild(form.get(), manager.get());
  child->Hide();
  Pump();
  ASSERT_EQ(form->ActiveMDIChild(), second);
  child->SetWindowState(wsMaximized);
  ShowActivationWatch::child = child->Handle();
  ShowActivationWatch::childForm = child;
  ShowActivationWatch::parent = H();
  ShowActivationWatch::Watch(child->Handle());
  ShowActivationWatch::Watch(H());
  child->Show();
  ShowActivationWatch::Unwatch(child->Handle());
  ShowActivationWatch::Unwatch(H());
  Pump();
  ASSERT_TRUE(ShowActivationWatch::activatedWhileShowing) << "the child was not activated as it showed";
  EXPECT_GT(ShowActivationWatch::parentFrames, 0) << "the parent's frame waits for a later paint";
}

}  // namespace
}  // namespace skin
