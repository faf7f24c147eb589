// MDI forms with our skin under Wine: the client handler put on the MDI client while the
// provider is skinned and taken away with the skin, the wall and frame from the form's picture,
// children scrolled 8 pixels a unit when a thumb is dropped, and the form's frame brought up to date
// when the children are arranged or the menu changes.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/ScopeExit.h"
#include "skin/controls/sSplitter.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/sMDIForm.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/Dib32.h"
#include "skin/graphics/sGraphUtilsWin32.h"
#include "skin/windows/acSBPaint.h"
#include "tests/skin/windows/PrintedPixels.h"
#include "tests/skin/windows/WindowsFixture.h"

namespace skin {
namespace {

using namespace classlib;
using test::Owned;

TRect ScreenRect(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return {r.left, r.top, r.right, r.bottom};
}

struct MDIForm : ::testing::Test {
  Owned<TsSkinManager> manager = test::ManagerWithOurSkin();
  Owned<TForm> form;
  TsSkinProvider* provider = nullptr;
  std::vector<Owned<TForm>> children;

  void SetUp() override {
    RegisterSkinProviderClasses();
    form.reset(Create<TForm>(nullptr));
    form->SetFormStyle(fsMDIForm);
    form->SetBounds(40, 40, 420, 320);
    form->HandleNeeded();
    form->Show();
    ASSERT_NE(form->ClientHandle(), nullptr);
    provider = Create<TsSkinProvider>(form.get());
    provider->SkinData()->SetSkinManager(manager.get());
    provider->PrepareForm();
    ASSERT_NE(provider->MDIForm, nullptr);
  }
  void TearDown() override {
    children.clear();
    ScrollState().nLastSBPos = -1;
  }
  TForm* NewChild(int x, int y) {
    auto* child = Create<TForm>(form.get());
    child->SetFormStyle(fsMDIChild);
    child->SetBounds(x, y, 120, 90);
    child->HandleNeeded();
    children.emplace_back(child);
    return child;
  }
  TacMDIWnd* Handler() { return dynamic_cast<TacMDIWnd*>(Ac_GetHandlerFromHwnd(form->ClientHandle())); }
  // A child's place in its client.
  POINT Place(TForm* child) {
    POINT p{ScreenRect(child->Handle()).Left, ScreenRect(child->Handle()).Top};
    ScreenToClient(form->ClientHandle(), &p);
    return p;
  }
};

TEST_F(MDIForm, ClientHandlerComesWithTheSkinAndGoesWithIt) {
  TacMDIWnd* h = Handler();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h, provider->MDIForm->ListSW.get());
  EXPECT_EQ(h->FForm, form.get());
  EXPECT_EQ(h->MDISkinData, provider->SkinData());
  EXPECT_EQ(h->SkinProvider, provider->MDIForm.get());
  EXPECT_EQ(h->SkinData->SkinSection(), "CHECKBOX");
  // Once only.
  provider->MDIForm->ConnectToClient();
  EXPECT_EQ(Handler(), h);
  // The skin goes: the removal command of the provider's own manager (none named: the default one).
  manager->SetActive(false);
  form->Perform(SM_ALPHACMD, WPARAM(ACMD_REMOVESKIN) << 16,
                reinterpret_cast<LPARAM>(provider->SkinData()->SkinManager()));
  EXPECT_EQ(Handler(), nullptr);
  provider->MDIForm->RefreshMDIScrolls();
  EXPECT_EQ(Handler(), nullptr);
}

// Something put the MDI client's own procedure back over the client handler, which then no longer
// runs for the window: a new-skin command sent to the skinned form makes the handler anew.
TEST_F(MDIForm, ANewSkinSentToTheSkinnedFormRemakesAClientHandlerTheClientNoLongerRuns) {
  const HWND client = form->ClientHandle();
  TacMDIWnd* stale = Handler();
  ASSERT_NE(stale, nullptr);
  ASSERT_NE(stale->OldProc, nullptr);
  ASSERT_TRUE(GetBoolMsg(client, ACMD_ISSKINNED));
  SetWindowLongPtrW(client, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(stale->OldProc));
  ASSERT_FALSE(GetBoolMsg(client, ACMD_ISSKINNED)) << "the handler still runs for the client";
  ASSERT_TRUE(provider->Skinned());
  form->Perform(SM_ALPHACMD, AlphaCmd(ACMD_NEWSKIN), reinterpret_cast<LPARAM>(manager.get()));
  EXPECT_TRUE(GetBoolMsg(client, ACMD_ISSKINNED)) << "no handler runs for the client";
  ASSERT_NE(provider->MDIForm->ListSW.get(), nullptr);
  EXPECT_EQ(Handler(), provider->MDIForm->ListSW.get());
  EXPECT_EQ(provider->MDIForm->ListSW->FForm, form.get());
}

TEST_F(MDIForm, WallAndFrameAreTheFormsPictureUnderTheClient) {
  TacMDIWnd* h = Handler();
  ASSERT_NE(h, nullptr);
  const HWND client = form->ClientHandle();
  ASSERT_TRUE(GetWindowLongPtrW(client, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  const TRect c = ScreenRect(client), f = ScreenRect(form->Handle());
  const int w = c.Right - c.Left, hgt = c.Bottom - c.Top;
  const int x = c.Left - f.Left, y = c.Top - f.Top;  // the client inside the form's picture

  auto erased = NewBitmap32(w, hgt);
  EXPECT_EQ(SendMessageW(client, WM_ERASEBKGND, WPARAM(erased->Canvas()->Handle()), 0), 1);
  TBitmap* picture = provider->SkinData()->CacheBmp();
  ASSERT_GT(picture->Width(), x + w);
  // Erasing paints client pixel (0, 0) from the picture's pixel under the client area, past the edge.
  auto wall = NewBitmap32(w, hgt);
  BitBlt(wall->Canvas()->Handle(), 0, 0, w, hgt, picture->Canvas()->Handle(), x + 2, y + 2, SRCCOPY);
  EXPECT_EQ(test::Differing(erased.get(), wall.get()), 0);

  // Printing takes the window's own pixel under (0, 0).
  auto printed = NewBitmap32(w, hgt);
  SendMessageW(client, WM_PRINT, WPARAM(printed->Canvas()->Handle()), PRF_CLIENT | PRF_NONCLIENT);
  BitBlt(wall->Canvas()->Handle(), 0, 0, w, hgt, picture->Canvas()->Handle(), x, y, SRCCOPY);
  EXPECT_EQ(test::Differing(printed.get(), wall.get(), [&](int px, int py) { return px < w - 30 && py < hgt - 30; }),
            0);

  // The frame: two pixels of the picture around the client.
  auto frame = NewBitmap32(w, hgt);
  h->PaintMDIFrame(frame->Canvas()->Handle());
  auto inBand = [&](int px, int py) { return px < 2 || py < 2 || px >= w - 2 || py >= hgt - 2; };
  EXPECT_EQ(test::Differing(frame.get(), wall.get(), inBand), 0);
  EXPECT_EQ(test::Differing(frame.get(), NewBitmap32(w, hgt).get(), [&](int px, int py) { return !inBand(px, py); }),
            0);
}

TEST_F(MDIForm, TheWallAndTheFrameShowTheSkinsMDIArea) {
  const auto& gd = manager->Records().gd;
  const int area = manager->GetSkinIndex("MDIAREA"), formSection = manager->GetSkinIndex("FORM");
  ASSERT_GE(area, 0);
  ASSERT_GE(formSection, 0);
  const COLORREF want = COLORREF(ColorToRGB(gd[std::size_t(area)].Color));
  ASSERT_NE(want, COLORREF(ColorToRGB(gd[std::size_t(formSection)].Color))) << "the two must differ to be told apart";
  const HWND client = form->ClientHandle();
  const TRect c = ScreenRect(client);
  const int w = c.Right - c.Left, hgt = c.Bottom - c.Top;
  RECT inside{};
  GetClientRect(client, &inside);
  auto erased = NewBitmap32(w, hgt);
  ASSERT_EQ(SendMessageW(client, WM_ERASEBKGND, WPARAM(erased->Canvas()->Handle()), 0), 1);
  auto frame = NewBitmap32(w, hgt);
  Handler()->PaintMDIFrame(frame->Canvas()->Handle());
  int wallOff = 0, frameOff = 0;
  for (int y = 0; y < hgt; ++y)
    for (int x = 0; x < w; ++x) {
      if (x < inside.right && y < inside.bottom) wallOff += test::Pixel(erased.get(), x, y) != want ? 1 : 0;
      if (x < 2 || y < 2 || x >= w - 2 || y >= hgt - 2) frameOff += test::Pixel(frame.get(), x, y) != want ? 1 : 0;
    }
  EXPECT_EQ(wallOff, 0);
  EXPECT_EQ(frameOff, 0);
}

TEST_F(MDIForm, TheClientsBarsLieOverTheFormsPictureAtTheClientsPlace) {
  TacMDIWnd* h = Handler();
  ASSERT_NE(h, nullptr);
  const TRect c = ScreenRect(form->ClientHandle()), f = ScreenRect(form->Handle());
  TacBGInfo bg;
  h->BarGround(bg);
  EXPECT_EQ(bg.BgType, TacBGType::btCache);
  EXPECT_EQ(bg.Bmp, provider->SkinData()->CacheBmp());
  EXPECT_EQ(bg.Offset, (TPoint{c.Left - f.Left, c.Top - f.Top}));
}

TEST_F(MDIForm, AMaximisedChildCoversTheClientSoNoWallIsPainted) {
  TForm* child = NewChild(30, 40);
  const HWND client = form->ClientHandle();
  const TRect c = ScreenRect(client);
  const int w = c.Right - c.Left, hgt = c.Bottom - c.Top;
  const auto erase = [&] {
    auto bmp = NewBitmap32(w, hgt);
    FillDC(bmp->Canvas()->Handle(), TRect{0, 0, w, hgt}, TColor(0x010203));
    EXPECT_EQ(SendMessageW(client, WM_ERASEBKGND, WPARAM(bmp->Canvas()->Handle()), 0), 1);
    return test::Pixel(bmp.get(), 10, 10);
  };
  EXPECT_NE(erase(), COLORREF(0x010203)) << "the wall behind a normal child";
  SendMessageW(client, WM_MDIMAXIMIZE, WPARAM(child->Handle()), 0);
  BOOL maximized = FALSE;
  SendMessageW(client, WM_MDIGETACTIVE, 0, LPARAM(&maximized));
  ASSERT_TRUE(maximized);
  EXPECT_EQ(erase(), COLORREF(0x010203)) << "nothing under a maximised child";
  SendMessageW(client, WM_MDIRESTORE, WPARAM(child->Handle()), 0);
}

TEST_F(MDIForm, TheClientAsksForFullPositionsOfThumbMessagesOnly) {
  const HWND client = form->ClientHandle();
  ASSERT_NE(Handler(), nullptr);
  const auto begin = [&](int code) {
    return SendMessageW(client, SM_ALPHACMD, AlphaCmd(ACMD_SCROLLBEGIN), MAKELPARAM(code, WM_VSCROLL));
  };
  EXPECT_EQ(begin(SB_THUMBTRACK), 1);
  EXPECT_EQ(begin(SB_THUMBPOSITION), 1);
  EXPECT_EQ(begin(SB_LINEDOWN), 0);
  EXPECT_EQ(begin(SB_PAGEUP), 0);
  // The end of a scroll reads the bars again.
  TacMDIWnd* h = Handler();
  ShowScrollBar(client, SB_VERT, TRUE);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 200, 20, 37, 0};
  SetScrollInfo(client, SB_VERT, &si, FALSE);
  ASSERT_TRUE(h->sBarVert);
  h->sBarVert->ScrollInfo.nPos = 0;
  SendMessageW(client, SM_ALPHACMD, AlphaCmd(ACMD_SCROLLEND), MAKELPARAM(SB_ENDSCROLL, WM_VSCROLL));
  EXPECT_EQ(h->sBarVert->ScrollInfo.nPos, 37);
}

TEST_F(MDIForm, WithTheWallOptionOffTheClientErasesItself) {
  const HWND client = form->ClientHandle();
  const TRect c = ScreenRect(client);
  DrawSkinnedMDIWall = false;
  auto erased = NewBitmap32(c.Right - c.Left, c.Bottom - c.Top);
  SendMessageW(client, WM_ERASEBKGND, WPARAM(erased->Canvas()->Handle()), 0);
  DrawSkinnedMDIWall = true;
  const COLORREF workspace = GetSysColor(COLOR_APPWORKSPACE);
  EXPECT_EQ(test::Pixel(erased.get(), 10, 10), workspace);
}

// With either MDI option off the client still follows its bars: a child's notice reads their
// visibility from the client's style again.
TEST_F(MDIForm, WithAnMDIOptionOffTheClientStillRereadsItsBars) {
  const HWND client = form->ClientHandle();
  TacMDIWnd* h = Handler();
  ASSERT_NE(h, nullptr);
  ASSERT_TRUE(h->sBarVert);
  struct Case {
    const char* name;
    bool* option;
  };
  for (const Case c : {Case{"wall off", &DrawSkinnedMDIWall}, Case{"bars off", &DrawSkinnedMDIScrolls}}) {
    SCOPED_TRACE(c.name);
    *c.option = false;
    const TScopeExit back([&] { *c.option = true; });
    ShowScrollBar(client, SB_VERT, TRUE);
    ASSERT_NE(GetWindowLongPtrW(client, GWL_STYLE) & WS_VSCROLL, 0);
    h->sBarVert->fScrollVisible = false;
    SendMessageW(client, WM_PARENTNOTIFY, MAKEWPARAM(WM_LBUTTONDOWN, 0), MAKELPARAM(5, 5));
    EXPECT_TRUE(h->sBarVert->fScrollVisible);
    ShowScrollBar(client, SB_VERT, FALSE);
  }
}

TEST_F(MDIForm, ThumbDropMovesTheChildrenEightPixelsAUnit) {
  TForm* child = NewChild(30, 40);
  const HWND client = form->ClientHandle();
  const POINT start = Place(child);
  struct Case {
    UINT msg;
    int bar, pos, last, dx, dy;
  };
  // (position − dropped position) × 8 pixels; a drop where the drag began moves nothing.
  for (const Case k : {Case{WM_VSCROLL, SB_VERT, 10, 13, 0, -24}, Case{WM_HSCROLL, SB_HORZ, 5, 3, 16, 0},
                       Case{WM_VSCROLL, SB_VERT, 7, 7, 0, 0}}) {
    SCOPED_TRACE(k.pos * 100 + k.last);
    const POINT before = Place(child);
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 200, 20, k.pos, 0};
    SetScrollInfo(client, k.bar, &si, FALSE);
    ScrollState().nLastSBPos = k.last;
    // The track is left to the drop.
    SendMessageW(client, k.msg, MAKEWPARAM(SB_THUMBTRACK, k.last), 0);
    EXPECT_EQ(Place(child).x, before.x);
    EXPECT_EQ(Place(child).y, before.y);
    SendMessageW(client, k.msg, MAKEWPARAM(SB_THUMBPOSITION, k.last), 0);
    EXPECT_EQ(Place(child).x, before.x + k.dx);
    EXPECT_EQ(Place(child).y, before.y + k.dy);
  }
  EXPECT_EQ(Place(child).x, start.x + 16);
  EXPECT_EQ(Place(child).y, start.y - 24);
}

TEST_F(MDIForm, ArrangingAndNewMenusRenewTheFormsFrame) {
  TForm* child = NewChild(10, 10);
  child->Show();
  ASSERT_EQ(form->ActiveMDIChild(), child);
  provider->PaintAll();
  TBitmap* picture = provider->SkinData()->CacheBmp();
  ASSERT_GT(picture->Width(), 10);
  for (const bool tile : {false, true}) {
    SCOPED_TRACE(tile);
    // A mark in the form's picture: rendering the frame anew paints over it.
    SetPixel(picture->Canvas()->Handle(), 8, 3, RGB(1, 2, 3));
    provider->SkinData()->BGChanged = false;
    provider->FLinesCount = 3;
    if (tile)
      form->Tile();
    else
      form->Cascade();
    EXPECT_NE(test::Pixel(picture, 8, 3), RGB(1, 2, 3));
    EXPECT_EQ(provider->FLinesCount, -1);
  }
  provider->SkinData()->BGChanged = false;
  provider->MenuChanged = false;
  provider->FLinesCount = 3;
  SendMessageW(form->ClientHandle(), WM_MDISETMENU, 0, 0);
  EXPECT_TRUE(provider->SkinData()->BGChanged);
  EXPECT_TRUE(provider->MenuChanged);
  EXPECT_EQ(provider->FLinesCount, -1);
}

TEST_F(MDIForm, ChildButtonsActOnTheActiveChild) {
  TForm* child = NewChild(10, 10);
  child->Show();
  ASSERT_EQ(form->ActiveMDIChild(), child);
  provider->MDIForm->MinClick(nullptr);
  EXPECT_TRUE(IsIconic(child->Handle()));
  provider->MDIForm->RestoreClick(nullptr);
  EXPECT_FALSE(IsIconic(child->Handle()));
}

// A skinned child whose program refuses the close: released on its close button, the button is
// drawn normal again at once.
TEST_F(MDIForm, ARefusedCloseOfASkinnedChildTakesItsCloseButtonsPressedLookDown) {
  TForm* child = NewChild(10, 10);
  child->OnCloseQuery = [](TObject*, bool& CanClose) { CanClose = false; };
  auto* sp = Create<TsSkinProvider>(child);
  sp->SkinData()->SetSkinManager(manager.get());
  sp->PrepareForm();
  child->Show();
  sp->SkinData()->BGChanged = true;
  sp->PaintAll();
  const TRect b = sp->ButtonClose.Rect;
  ASSERT_GT(b.Right, b.Left);
  const auto pixels = [&] {
    const TImage32View v = sp->SkinData()->CacheBmp()->Image32View();
    std::vector<std::uint32_t> p;
    for (int y = b.Top; y < b.Bottom; ++y)
      for (int x = b.Left; x < b.Right; ++x) p.push_back(v.At(x, y).U & 0xFFFFFFu);
    return p;
  };
  const std::vector<std::uint32_t> normal = pixels();
  const TRect w = ScreenRect(child->Handle());
  const LPARAM on = MAKELPARAM(w.Left + (b.Left + b.Right) / 2, w.Top + (b.Top + b.Bottom) / 2);
  SendMessageW(child->Handle(), WM_NCLBUTTONDOWN, HTCLOSE, on);
  ASSERT_EQ(sp->ButtonClose.State, 2);
  ASSERT_NE(pixels(), normal) << "the press shows in the frame";
  SendMessageW(child->Handle(), WM_NCLBUTTONUP, HTCLOSE, on);
  ASSERT_TRUE(IsWindowVisible(child->Handle())) << "the child closed";
  EXPECT_EQ(sp->ButtonClose.State, 0);
  EXPECT_EQ(sp->CurrentHT, 0);
  EXPECT_EQ(pixels() == normal, true) << "the close button keeps its pressed look";
}

// The form's picture holds its MDI children where they stand in the client window, each as it
// renders itself.
TEST_F(MDIForm, PictureOfTheFormHoldsItsChildren) {
  TForm* child = NewChild(30, 20);
  child->SetColor(0x0000FF);
  child->Show();
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  const TRect formRect = ScreenRect(form->Handle()), childRect = ScreenRect(child->Handle());
  auto picture = std::make_unique<TBitmap>();
  picture->SetPixelFormat(pf32bit);
  picture->SetSize(formRect.Right - formRect.Left, formRect.Bottom - formRect.Top);
  SkinPaintTo(picture.get(), form.get());
  auto alone = std::make_unique<TBitmap>();
  alone->SetPixelFormat(pf32bit);
  alone->SetSize(childRect.Right - childRect.Left, childRect.Bottom - childRect.Top);
  SkinPaintTo(alone.get(), child);
  const int cx = (childRect.Right - childRect.Left) / 2, cy = (childRect.Bottom - childRect.Top) / 2;
  const COLORREF expected = test::Pixel(alone.get(), cx, cy);
  EXPECT_EQ(test::Pixel(picture.get(), childRect.Left - formRect.Left + cx, childRect.Top - formRect.Top + cy),
            expected);
  // Beside the child the client window's wall shows.
  POINT wall{childRect.Right + 20, childRect.Bottom + 20};
  EXPECT_NE(test::Pixel(picture.get(), wall.x - formRect.Left, wall.y - formRect.Top), expected);
}

// With a maximised child the client's non-client area is the child's: the client's frame and bars
// are neither painted by the handler nor left to the system.
TEST_F(MDIForm, AMaximisedChildLeavesTheClientsFrameAlone) {
  TForm* child = NewChild(30, 40);
  child->Show();
  const HWND client = form->ClientHandle();
  constexpr COLORREF kMark = RGB(1, 2, 3);
  const auto frameAfterNonClientPaint = [&] {
    HDC dc = GetWindowDC(client);
    SetPixel(dc, 0, 0, kMark);
    ReleaseDC(client, dc);
    EXPECT_EQ(SendMessageW(client, WM_NCPAINT, 1, 0), 1);
    dc = GetWindowDC(client);
    const COLORREF c = GetPixel(dc, 0, 0);
    ReleaseDC(client, dc);
    return c;
  };
  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised);
    SendMessageW(client, maximised ? WM_MDIMAXIMIZE : WM_MDIRESTORE, WPARAM(child->Handle()), 0);
    BOOL isMaximised = FALSE;
    SendMessageW(client, WM_MDIGETACTIVE, 0, LPARAM(&isMaximised));
    ASSERT_EQ(isMaximised != FALSE, maximised);
    provider->PaintAll();
    const TRect c = ScreenRect(client), f = ScreenRect(form->Handle());
    // The frame's top-left pixel is the form picture's pixel at the client's place.
    const COLORREF framePixel = test::Pixel(provider->SkinData()->CacheBmp(), c.Left - f.Left, c.Top - f.Top);
    ASSERT_NE(framePixel, kMark);
    EXPECT_EQ(frameAfterNonClientPaint(), maximised ? kMark : framePixel);
  }
  SendMessageW(client, WM_MDIRESTORE, WPARAM(child->Handle()), 0);
}

// A child told it is activated while it stands maximised, so that no size change comes with the
// news: the parent's frame waits for the child's menu (marked changed, its menu line counted anew,
// its title glow dropped) and the child's menus stay as they are. A child not maximised has its
// menus made again and the parent's frame rendered at once.
TEST_F(MDIForm, AChildToldItIsActivatedKeepsItsMenusOnlyWhileMaximised) {
  TForm* child = NewChild(10, 10);
  auto* childProvider = Create<TsSkinProvider>(child);
  childProvider->SkinData()->SetSkinManager(manager.get());
  childProvider->PrepareForm();
  child->Show();
  const HWND client = form->ClientHandle();
  MSG msg;
  constexpr COLORREF kMark = RGB(1, 2, 3);
  for (const bool maximised : {true, false}) {
    SCOPED_TRACE(maximised);
    SendMessageW(client, maximised ? WM_MDIMAXIMIZE : WM_MDIRESTORE, WPARAM(child->Handle()), 0);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    ASSERT_EQ(IsZoomed(child->Handle()) != FALSE, maximised);
    provider->MenuChanged = false;
    provider->SkinData()->BGChanged = true;
    provider->PaintAll();
    // A mark in the form's picture: rendering the frame anew paints over it.
    ASSERT_NE(provider->SkinData()->CacheBmp(), nullptr);
    SetPixel(provider->SkinData()->CacheBmp()->Canvas()->Handle(), 8, 3, kMark);
    provider->SkinData()->BGChanged = false;
    provider->FLinesCount = 3;
    provider->FGlow1 = std::make_unique<TDib8>(1, 1);
    childProvider->MenusInitialized = true;
    const TRect place = ScreenRect(child->Handle());
    SendMessageW(child->Handle(), WM_MDIACTIVATE, 0, LPARAM(child->Handle()));
    ASSERT_EQ(ScreenRect(child->Handle()), place) << "the child was sized";
    EXPECT_EQ(childProvider->MenusInitialized, maximised);
    if (maximised) {
      EXPECT_TRUE(provider->MenuChanged);
      EXPECT_EQ(provider->FLinesCount, -1);
      EXPECT_EQ(provider->FGlow1, nullptr) << "the title's glow of the old frame is kept";
    } else {
      EXPECT_NE(test::Pixel(provider->SkinData()->CacheBmp(), 8, 3), kMark) << "the frame was not rendered";
    }
  }
}

// The form's background questions as they were asked.
struct BackgroundQuestions {
  static inline std::vector<TacBGInfo> asked;
  static inline WNDPROC previous = nullptr;
  static LRESULT CALLBACK Spy(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == SM_ALPHACMD && CommandOf(wp) == ACMD_GETBGINFO && lp != 0)
      asked.push_back(*reinterpret_cast<TacBGInfo*>(lp));
    return CallWindowProcW(previous, w, m, wp, lp);
  }
};

// Under a maximised child the client paints no wall; the form paints its own background under each
// skinned splitter instead, at the splitter's place on the form.
TEST_F(MDIForm, UnderAMaximisedChildTheFormPaintsItsBackgroundUnderItsSplitters) {
  const HWND client = form->ClientHandle();
  RECT cr{};
  GetClientRect(form->Handle(), &cr);
  // The client steps aside so that the splitters' places on the form show.
  MoveWindow(client, 120, 0, cr.right - 120, cr.bottom, TRUE);
  struct Place {
    int left, top, width, height;
  };
  const Place splitters[] = {{0, 0, 6, 120}, {20, 150, 90, 5}};
  for (const Place& p : splitters) {
    auto* s = Create<TsSplitter>(form.get());
    s->SetParent(form.get());
    s->SetAlign(alNone);
    s->SetBounds(p.left, p.top, p.width, p.height);
  }
  auto* panel = Create<TPanel>(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(30, 40, 50, 50);
  TForm* child = NewChild(10, 10);
  child->Show();
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);

  const int formSection = manager->GetSkinIndex("FORM");
  ASSERT_GE(formSection, 0);
  const TsGeneralData& g = manager->Records().gd[std::size_t(formSection)];
  ASSERT_EQ(g.Color, g.HotColor);  // the same whether the form is active or not
  const COLORREF formColour = classlib::ColorToRGB(g.Color);
  constexpr COLORREF kMark = RGB(1, 2, 3);
  ASSERT_NE(formColour, kMark);
  const auto mark = [&] {
    HDC dc = GetDC(form->Handle());
    HBRUSH brush = CreateSolidBrush(kMark);
    for (const Place& p : splitters) {
      const RECT r{p.left, p.top, p.left + p.width, p.top + p.height};
      FillRect(dc, &r, brush);
    }
    DeleteObject(brush);
    ReleaseDC(form->Handle(), dc);
  };
  const auto formPixel = [&](int x, int y) {
    HDC dc = GetDC(form->Handle());
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(form->Handle(), dc);
    return c;
  };
  // The client area's place in the form's picture, which spans the whole window.
  POINT origin{0, 0};
  ClientToScreen(form->Handle(), &origin);
  const TRect f = ScreenRect(form->Handle());
  const int ox = origin.x - f.Left, oy = origin.y - f.Top;

  BackgroundQuestions::asked.clear();
  BackgroundQuestions::previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(form->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BackgroundQuestions::Spy)));
  const classlib::TScopeExit unspy([&] {
    SetWindowLongPtrW(form->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BackgroundQuestions::previous));
  });
  const TRect c = ScreenRect(client);
  auto erased = NewBitmap32(c.Right - c.Left, c.Bottom - c.Top);
  // The form's own flat colour, then a section with a gradient whose picture differs row by row.
  for (const char* section : {"", "TOOLBAR"}) {
    const bool picture = *section != 0;
    SCOPED_TRACE(picture ? "picture" : "flat colour");
    if (picture) {
      provider->SkinData()->SetSkinSection(section);
      provider->SkinData()->BGChanged = true;
      provider->PaintAll();
    }
    TBitmap* formPicture = provider->SkinData()->CacheBmp();
    ASSERT_NE(formPicture, nullptr);
    // Under a splitter: the form's colour, or its picture from under the splitter's place.
    const auto expected = [&](int x, int y) { return picture ? test::Pixel(formPicture, x + ox, y + oy) : formColour; };
    for (const bool maximised : {false, true}) {
      SCOPED_TRACE(maximised);
      SendMessageW(client, maximised ? WM_MDIMAXIMIZE : WM_MDIRESTORE, WPARAM(child->Handle()), 0);
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      mark();
      BackgroundQuestions::asked.clear();
      EXPECT_EQ(SendMessageW(client, WM_ERASEBKGND, WPARAM(erased->Canvas()->Handle()), 0), 1);
      if (!maximised) {
        EXPECT_TRUE(BackgroundQuestions::asked.empty()) << "the wall is painted, the form is not asked";
        EXPECT_EQ(formPixel(splitters[0].left, splitters[0].top), kMark);
        continue;
      }
      // One question a splitter (none for the panel), asking the form to draw at the splitter's place.
      ASSERT_EQ(BackgroundQuestions::asked.size(), std::size(splitters));
      for (std::size_t i = 0; i < std::size(splitters); ++i) {
        const Place& p = splitters[i];
        const TacBGInfo& q = BackgroundQuestions::asked[i];
        EXPECT_TRUE(q.PleaseDraw);
        EXPECT_NE(q.DrawDC, nullptr);
        EXPECT_EQ(q.R, (TRect{p.left, p.top, p.left + p.width, p.top + p.height}));
        // The form's background covers the splitter's place, corner to corner.
        const int right = p.left + p.width - 1, bottom = p.top + p.height - 1;
        EXPECT_EQ(formPixel(p.left, p.top), expected(p.left, p.top));
        EXPECT_EQ(formPixel(right, bottom), expected(right, bottom));
      }
    }
  }
  SendMessageW(client, WM_MDIRESTORE, WPARAM(child->Handle()), 0);
}

}  // namespace
}  // namespace skin
