// A skinned form on screen: which messages reach the form's own procedure, the frame printed
// from the provider's cache, activation, the frame's hit zones and a title-button click.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "classlib/ScopeExit.h"
#include "classlib/StdCtrls.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/forms/acAnimForms.h"
#include "skin/forms/acSBAnimation.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinProvider.h"
#include "tests/skin/controls/GdiCount.h"
#include "tests/skin/forms/FakeComposition.h"
#include "tests/skin/windows/PrintedPixels.h"
#include "tests/skin/windows/WindowsFixture.h"
#include "tests/support/ComposedDesktop.h"
#include "tests/support/ExceptionReports.h"
#include "tests/support/IconPicture.h"
#include "tests/support/MoveCursor.h"
#include "tests/support/OpenMenuReader.h"

namespace skin {
namespace {

using namespace classlib;
using test::ManagerWithOurSkin;
using test::Owned;

// Counts what reaches the procedure the provider wraps.
struct Spy {
  TWndMethod inner;
  UINT watched = 0;
  int seen = 0;
  void Proc(TMessage& m) {
    if (m.Msg == watched) ++seen;
    inner(m);
  }
};

struct ShownForm {
  Owned<TsSkinManager> manager = ManagerWithOurSkin();
  Owned<TForm> form;
  TsSkinProvider* provider = nullptr;
  Spy spy;
  explicit ShownForm(TFormBorderStyle style = bsSizeable,
                     TBorderIcons icons = TBorderIcons{biSystemMenu, biMinimize, biMaximize}) {
    RegisterSkinProviderClasses();
    form.reset(classlib::Create<TForm>(nullptr));
    form->SetBorderStyle(style);
    form->SetBorderIcons(icons);
    form->SetBounds(40, 40, 320, 220);
    form->SetCaption(L"Skinned");
    form->HandleNeeded();
    provider = classlib::Create<TsSkinProvider>(form.get());
    provider->SkinData()->SetSkinManager(manager.get());
    provider->PrepareForm();
    spy.inner = provider->OldWndProc;
    provider->OldWndProc = TWndMethod(&spy, &Spy::Proc);
  }
  ~ShownForm() { Unskin(); }
  void Unskin() {
    if (provider == nullptr) return;
    provider->OldWndProc = spy.inner;
    classlib::Free(provider);
    provider = nullptr;
  }
  void Show() {
    form->Show();
    Pump();
  }
  static void Pump() {
    MSG msg;
    for (int i = 0; i < 20; ++i)
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
  }
  HWND H() const { return form->Handle(); }
  // A screen position LPARAM for a point in window coordinates.
  LPARAM At(int x, int y) const {
    RECT r;
    GetWindowRect(H(), &r);
    return MAKELPARAM(r.left + x, r.top + y);
  }
  LRESULT HitTest(int x, int y) const { return SendMessageW(H(), WM_NCHITTEST, 0, At(x, y)); }
  static TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
};

// The form printed whole, then its frame rendered afresh into the cache, apart from what the print
// painted.
std::unique_ptr<TBitmap> PrintThenRender(ShownForm& f, int w, int h) {
  auto shot = NewBitmap32(w, h);
  SendMessageW(f.H(), WM_PRINT, reinterpret_cast<WPARAM>(shot->Canvas()->Handle()), PRF_NONCLIENT | PRF_CLIENT);
  f.provider->SkinData()->BGChanged = true;
  f.provider->PaintAll();
  return shot;
}

// A pixel of the window's client area as its own DC reads it.
COLORREF ClientPixel(HWND Wnd, int x, int y) {
  const HDC dc = GetDC(Wnd);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(Wnd, dc);
  return c;
}

class FormWindowTest : public ::testing::Test {
  testsupport::ComposedDesktop composed;
};

TEST_F(FormWindowTest, SkinCommandsStayWithASkinnedFormAndReachAnUnskinnedOne) {
  ShownForm f;
  f.spy.watched = SM_ALPHACMD;
  const WPARAM childPaints = static_cast<WPARAM>(ACMD_CHILDPAINTS) << 16;
  SendMessageW(f.H(), SM_ALPHACMD, childPaints, 0);
  EXPECT_EQ(f.spy.seen, 0);
  EXPECT_EQ(SendMessageW(f.H(), SM_ALPHACMD, static_cast<WPARAM>(ACMD_ISSKINNED) << 16, 0), 1);
  const LRESULT offset = SendMessageW(f.H(), SM_ALPHACMD, static_cast<WPARAM>(ACMD_GETOFFSET) << 16, 0);
  RECT window;
  GetWindowRect(f.H(), &window);
  POINT client{0, 0};
  ClientToScreen(f.H(), &client);
  EXPECT_EQ(LOWORD(offset), client.x - window.left);
  EXPECT_EQ(HIWORD(offset), client.y - window.top);

  f.manager->SetActive(false);
  SendMessageW(f.H(), SM_ALPHACMD, childPaints, 0);
  EXPECT_EQ(f.spy.seen, 1);
  EXPECT_NE(SendMessageW(f.H(), SM_ALPHACMD, static_cast<WPARAM>(ACMD_GETPROVIDER) << 16, 0), 0);
}

// Menus the form meets after it was prepared are hooked by the messages that bring them: the
// system measuring an item of the menu line, the form's pop-up asked for by a right click.
TEST_F(FormWindowTest, MenusMetLaterAreHookedByTheMessagesThatBringThem) {
  ShownForm f;
  auto* main = classlib::Create<TMainMenu>(f.form.get());
  auto* file = new TMenuItem(main);
  file->SetCaption(L"&File");
  main->Items()->Add(file);
  f.form->SetMenu(main);
  ASSERT_FALSE(file->OnMeasureItem) << "made after the form was prepared";
  MEASUREITEMSTRUCT mis{ODT_MENU, 0, file->Command(), 0, 0, reinterpret_cast<ULONG_PTR>(file)};
  SendMessageW(f.H(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
  EXPECT_TRUE(file->OnMeasureItem);
  EXPECT_TRUE(file->OnAdvancedDrawItem);

  Owned<TPopupMenu> popup(classlib::Create<TPopupMenu>(nullptr));
  popup->SetAutoPopup(false);  // the form's own handling must not open it here
  auto* item = new TMenuItem(popup.get());
  item->SetCaption(L"Copy");
  popup->Items()->Add(item);
  f.form->SetPopupMenu(popup.get());
  ASSERT_FALSE(popup->OwnerDraw());
  SendMessageW(f.H(), WM_CONTEXTMENU, WPARAM(f.H()), MAKELPARAM(80, 80));
  EXPECT_TRUE(popup->OwnerDraw());
  EXPECT_TRUE(item->OnAdvancedDrawItem);
  f.form->SetPopupMenu(nullptr);
}

// Menus the form came to own after it was prepared are hooked by the next skin as well.
TEST_F(FormWindowTest, MenusMetLaterAreHookedByTheNextSkin) {
  ShownForm f;
  f.Show();
  auto* main = classlib::Create<TMainMenu>(f.form.get());
  auto* file = new TMenuItem(main);
  file->SetCaption(L"&File");
  main->Items()->Add(file);
  f.form->SetMenu(main);
  auto* popup = classlib::Create<TPopupMenu>(f.form.get());
  auto* item = new TMenuItem(popup);
  item->SetCaption(L"Copy");
  popup->Items()->Add(item);
  ASSERT_TRUE(f.manager->SkinnedPopups);
  // The main menu is taken in by the frame's next paint already; the popup waits for the skin.
  ASSERT_FALSE(popup->OwnerDraw()) << "made after the form was prepared";
  f.manager->UpdateSkin(false);
  ASSERT_TRUE(f.provider->Skinned());
  EXPECT_TRUE(file->OnAdvancedDrawItem);
  EXPECT_TRUE(popup->OwnerDraw());
  EXPECT_TRUE(item->OnAdvancedDrawItem);
}

TEST_F(FormWindowTest, MenuLoopAndMDIActivationAreFollowed) {
  ShownForm f;
  SendMessageW(f.H(), WM_ENTERMENULOOP, FALSE, 0);
  EXPECT_FALSE(f.provider->InMenu) << "only the MDI parent of a maximised child holds its region in its menu loop";
  SendMessageW(f.H(), WM_EXITMENULOOP, FALSE, 0);
  EXPECT_FALSE(f.provider->InMenu);
  acCanHookMenu = true;
  const HMENU own = CreatePopupMenu();
  SendMessageW(f.H(), WM_INITMENUPOPUP, WPARAM(own), MAKELPARAM(0, FALSE));
  DestroyMenu(own);
  EXPECT_FALSE(acCanHookMenu) << "a pop-up of the form's own opens";
  ActiveChildProvider = nullptr;
  SendMessageW(f.H(), WM_MDIACTIVATE, 0, 0);
  EXPECT_EQ(ActiveChildProvider, f.provider);
  f.Unskin();
  EXPECT_EQ(ActiveChildProvider, nullptr) << "not left naming a freed provider";
}

// While the system handles a new caption or activation (and would paint its own title), a cover
// showing the title as it was stands over the title band; it goes right after.
TEST_F(FormWindowTest, TheTitleIsCoveredWhileTheSystemHandlesCaptionAndActivation) {
  ShownForm f;
  f.Show();
  struct Watch {
    TsSkinProvider* provider;
    TWndMethod inner;
    std::vector<RECT> covers;
    int seen = 0;
    void Proc(TMessage& m) {
      if (m.Msg == WM_SETTEXT || m.Msg == WM_NCACTIVATE) {
        ++seen;
        const HWND cover = provider->CaptForm ? provider->CaptForm->Handle() : nullptr;
        RECT r{};
        if (cover != nullptr && IsWindowVisible(cover)) GetWindowRect(cover, &r);
        covers.push_back(r);
      }
      inner(m);
    }
  } watch{f.provider, f.provider->OldWndProc, {}};
  f.provider->OldWndProc = TWndMethod(&watch, &Watch::Proc);
  SetWindowTextW(f.H(), L"A caption of its own");
  SendMessageW(f.H(), WM_NCACTIVATE, FALSE, 0);
  f.provider->OldWndProc = watch.inner;
  ASSERT_EQ(watch.seen, 2);
  RECT w{};
  GetWindowRect(f.H(), &w);
  for (const RECT& r : watch.covers) {
    EXPECT_EQ(r.left, w.left);
    EXPECT_EQ(r.top, w.top);
    EXPECT_EQ(r.right, w.right);
    EXPECT_EQ(r.bottom, w.top + f.provider->HeaderHeight());
  }
  EXPECT_EQ(f.provider->CaptForm, nullptr) << "the cover goes once the system is done";
  EXPECT_TRUE(IsWindowVisible(f.H())) << "the form itself was never hidden";
}

// A new icon reaches the system with the form's drawing off, where the system would paint its own
// title for it (without desktop composition), and the skinned title on screen shows it at once.
TEST_F(FormWindowTest, ANewIconShowsInTheSkinnedTitleAtOnce) {
  const testsupport::SolidIcon red(RGB(200, 0, 0));
  for (const bool composition : {false, true}) {
    SCOPED_TRACE(composition ? "with composition" : "without composition");
    ShownForm f;
    f.Show();
    const TRect r = f.provider->IconRect();
    ASSERT_GT(r.Right - r.Left, 0);
    struct Watch {
      HWND h;
      TWndMethod inner;
      int seen = 0;
      bool drawing = false;
      void Proc(TMessage& m) {
        if (m.Msg == WM_SETICON) {
          ++seen;
          drawing = (GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) != 0;
        }
        inner(m);
      }
    } watch{f.H(), f.provider->OldWndProc};
    f.provider->OldWndProc = TWndMethod(&watch, &Watch::Proc);
    {
      std::optional<test::FakeComposition> fake;
      if (composition) fake.emplace();
      SendMessageW(f.H(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(red.get()));
    }
    f.provider->OldWndProc = watch.inner;
    ASSERT_EQ(watch.seen, 1);
    EXPECT_EQ(watch.drawing, composition);
    EXPECT_TRUE(IsWindowVisible(f.H()));
    // The window's pixels at the icon's place, before anything else could paint them.
    const int w = r.Right - r.Left, h = r.Bottom - r.Top;
    auto shot = NewBitmap32(w, h);
    HDC dc = GetWindowDC(f.H());
    BitBlt(shot->Canvas()->Handle(), 0, 0, w, h, dc, r.Left, r.Top, SRCCOPY);
    ReleaseDC(f.H(), dc);
    int notRed = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) notRed += (shot->Image32View().At(x, y).U & 0xFFFFFFu) != 0xC80000u ? 1 : 0;
    EXPECT_EQ(notRed, 0) << "of " << w * h << " pixels";
  }
}

// Without a size grip, the square between the form's two scroll bars sizes the form from the
// bottom right while both bars show.
TEST_F(FormWindowTest, TheCornerBetweenTheScrollBarsSizesTheForm) {
  ShownForm f;
  f.Show();
  ASSERT_EQ(f.provider->GripMode(), gmNone);
  f.form->SetAutoScroll(true);
  AttachFormScrollHandler(f.provider);
  ASSERT_NE(f.provider->ListSW, nullptr);
  const auto showBars = [&](BOOL show) {
    ShowScrollBar(f.H(), SB_BOTH, show);
    SetWindowPos(f.H(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ShownForm::Pump();
  };
  showBars(TRUE);
  ASSERT_TRUE(f.provider->ListSW->sBarHorz->fScrollVisible && f.provider->ListSW->sBarVert->fScrollVisible);
  const int grip = f.manager->Records().ConstData.GripRightBottom;
  ASSERT_TRUE(f.manager->IsValidImgIndex(grip));
  const TPoint g = f.provider->RBGripPoint(grip);
  RECT w{}, c{};
  GetWindowRect(f.H(), &w);
  GetClientRect(f.H(), &c);
  MapWindowPoints(f.H(), nullptr, reinterpret_cast<POINT*>(&c), 2);
  const int x = std::max<int>(c.right, w.left + g.X + 1), y = std::max<int>(c.bottom, w.top + g.Y + 1);
  ASSERT_LT(x, c.right + GetSystemMetrics(SM_CXVSCROLL));
  ASSERT_LT(y, c.bottom + GetSystemMetrics(SM_CYHSCROLL));
  // The provider's own answer (the system's would come in only for the zones it leaves to it).
  const auto zone = [&](int sx, int sy) { return f.provider->HTProcess(TMessage{WM_NCHITTEST, 0, MAKELPARAM(sx, sy), 0}); };
  EXPECT_EQ(zone(x, y), HTBOTTOMRIGHT);
  EXPECT_EQ(SendMessageW(f.H(), WM_NCHITTEST, 0, MAKELPARAM(x, y)), HTBOTTOMRIGHT);
  EXPECT_NE(zone(c.right - 2, y), HTBOTTOMRIGHT) << "on the horizontal bar, left of the corner";
  showBars(FALSE);
  EXPECT_NE(zone(x, y), HTBOTTOMRIGHT);
}

TEST_F(FormWindowTest, RedrawLocksNestAndNeverGoNegative) {
  ShownForm f;
  SendMessageW(f.H(), WM_SETREDRAW, 0, 0);
  SendMessageW(f.H(), WM_SETREDRAW, 0, 0);
  SendMessageW(f.H(), WM_SETREDRAW, 1, 0);
  EXPECT_EQ(f.provider->LockCount, 1);
  SendMessageW(f.H(), WM_SETREDRAW, 1, 0);
  SendMessageW(f.H(), WM_SETREDRAW, 1, 0);
  EXPECT_EQ(f.provider->LockCount, 0);
}

// The frame printed with the non-client area equals the provider's rendered cache, for the
// active and the inactive look, and the two looks differ in the title band.
TEST_F(FormWindowTest, PrintedFrameIsTheCacheInBothActivationStates) {
  ShownForm f;
  f.Show();
  const int w = f.form->Width(), h = f.form->Height();
  const int top = f.provider->OffsetY(), side = f.provider->OffsetX();
  std::uint32_t titleActive = 0;
  for (bool active : {true, false}) {
    SendMessageW(f.H(), WM_NCACTIVATE, active ? 1 : 0, 0);
    EXPECT_EQ(f.provider->FormActive, active);
    auto shot = PrintThenRender(f, w, h);
    TBitmap* cache = f.provider->SkinData()->CacheBmp();
    ASSERT_EQ(cache->Width(), w);
    const auto px = [](TBitmap* b, int x, int y) { return b->Image32View().At(x, y).U & 0x00FFFFFFu; };
    int differ = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool frame = y < top || x < side || x >= w - side || y >= h - side;
        if (frame && px(shot.get(), x, y) != px(cache, x, y)) ++differ;
      }
    EXPECT_EQ(differ, 0) << (active ? "active" : "inactive");
    const std::uint32_t title = px(cache, w / 2, top / 2);
    if (active)
      titleActive = title;
    else
      EXPECT_NE(title, titleActive);
  }
}

// Under a FORM section that needs no cache of the form's own, the form's OnPaint still runs: over
// the skinned client area on screen, and into the picture when the form is printed.
TEST_F(FormWindowTest, TheFormsOwnPaintRunsOnScreenAndWhenPrintedWithoutACache) {
  ShownForm f;
  TCanvas* canvas = f.form->Canvas();
  HDC painted = nullptr;
  HWND paintedOn = nullptr;
  f.form->OnPaint = [&](TObject*) {
    painted = canvas->Handle();
    paintedOn = WindowFromDC(painted);
    canvas->Brush()->SetColor(clRed);
    canvas->FillRect(TRect{0, 0, 6, 6});
  };
  f.Show();
  ASSERT_FALSE(f.provider->PaintsThroughCache());
  const auto red = [](COLORREF c) { return c == RGB(255, 0, 0); };
  RedrawWindow(f.H(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  ShownForm::Pump();
  ASSERT_NE(painted, nullptr) << "no OnPaint on a WM_PAINT";
  EXPECT_EQ(paintedOn, f.H());
  const HDC screen = GetDC(f.H());
  const COLORREF inside = GetPixel(screen, 3, 3), outside = GetPixel(screen, 20, 20);
  ReleaseDC(f.H(), screen);
  EXPECT_TRUE(red(inside)) << std::hex << inside;
  EXPECT_FALSE(red(outside)) << std::hex << outside;

  painted = nullptr;
  RECT window{};
  GetWindowRect(f.H(), &window);
  POINT client{0, 0};
  ClientToScreen(f.H(), &client);
  auto shot = NewBitmap32(window.right - window.left, window.bottom - window.top);
  SendMessageW(f.H(), WM_PRINT, reinterpret_cast<WPARAM>(shot->Canvas()->Handle()), PRF_NONCLIENT | PRF_CLIENT);
  EXPECT_EQ(painted, shot->Canvas()->Handle()) << "the handler paints into the printing DC";
  const int x0 = client.x - window.left, y0 = client.y - window.top;
  EXPECT_TRUE(red(test::Pixel(shot.get(), x0 + 3, y0 + 3))) << "at the client area's place";
  EXPECT_FALSE(red(test::Pixel(shot.get(), x0 + 20, y0 + 20)));
  EXPECT_FALSE(red(test::Pixel(shot.get(), x0 - 1, y0 - 1))) << "the frame is left alone";
  EXPECT_FALSE(canvas->HandleAllocated() && canvas->Handle() == shot->Canvas()->Handle());
  f.form->OnPaint = nullptr;
}

// The size grip of a form that paints without a cache of its own stands on the form's colour, as
// the rest of its client area; only the border image's pieces that reach into the corner come from
// the frame.
TEST_F(FormWindowTest, GripWithoutTheFormsOwnCacheStandsOnTheFormsColour) {
  ShownForm f;
  f.provider->SetGripMode(gmRightBottom);
  f.Show();
  ASSERT_FALSE(f.provider->PaintsThroughCache());
  TsSkinManager* m = f.manager.get();
  const int grip = m->Records().ConstData.GripRightBottom;
  ASSERT_TRUE(m->IsValidImgIndex(grip));
  const TsMaskData& md = m->Records().ma[std::size_t(grip)];
  const int w = WidthOfImage(md), h = HeightOfImage(md);
  ASSERT_GT(w, 0);
  // The pixels the grip image leaves alone: unchanged over two backgrounds.
  std::vector<bool> clear(std::size_t(w * h), true);
  for (std::uint32_t back : {0xFFFF0000u, 0xFF0000FFu}) {
    auto over = NewBitmap32(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) over->Image32View().At(x, y).U = back;
    DrawSkinGlyph(over.get(), TPoint{}, 0, 1, md, MakeCacheInfo(over.get()));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if ((over->Image32View().At(x, y).U & 0xFFFFFFu) != (back & 0xFFFFFFu)) clear[std::size_t(y * w + x)] = false;
  }
  // The form's colour as its client area shows it.
  RECT window{};
  GetWindowRect(f.H(), &window);
  POINT origin{0, 0};
  ClientToScreen(f.H(), &origin);
  auto shot = NewBitmap32(window.right - window.left, window.bottom - window.top);
  SendMessageW(f.H(), WM_PRINT, reinterpret_cast<WPARAM>(shot->Canvas()->Handle()), PRF_NONCLIENT | PRF_CLIENT);
  const COLORREF formColour = test::Pixel(shot.get(), origin.x - window.left + 10, origin.y - window.top + 10);
  // Border pieces reach into the corner only where the border image is wider than the frame.
  const int frame = GetSystemMetrics(SM_CXFRAME);
  const int border = f.provider->SkinData()->BorderIndex;
  const int dx = m->Records().MaskWidthRight(border) - frame, dy = m->Records().MaskWidthBottom(border) - frame;
  const bool pieces = dx > 0 && dy > 0;
  TBitmap* cache = f.provider->SkinData()->CacheBmp();
  ASSERT_NE(cache, nullptr);
  auto out = NewBitmap32(cache->Width(), cache->Height());
  f.provider->PaintGrip(out->Canvas()->Handle());
  const TPoint p = f.provider->RBGripPoint(grip);
  int checked = 0, wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!clear[std::size_t(y * w + x)] || (pieces && (x >= w - dx || y >= h - dy))) continue;
      ++checked;
      wrong += test::Pixel(out.get(), p.X + x, p.Y + y) != formColour ? 1 : 0;
    }
  ASSERT_GT(checked, 0) << "the grip image covers its whole cell";
  EXPECT_EQ(wrong, 0) << "of " << checked << ", form colour " << std::hex << formColour;
}

// Answers the skin's busy question for a window that has no skin of its own.
struct BusyAnswer {
  TWndMethod inner;
  bool busy = false;
  void Proc(TMessage& m) {
    if (m.Msg == SM_ALPHACMD && HIWORD(m.WParam) == ACMD_ISBUSY) {
      m.Result = busy ? 1 : 0;
      return;
    }
    inner(m);
  }
};

// A form inside another control leaves its frame alone while its parent chain is being updated,
// and waits updating itself; the parent's paint brings it along later.
TEST_F(FormWindowTest, AFormInsideABusyParentWaitsWithItsFrame) {
  for (bool busy : {true, false}) {
    SCOPED_TRACE(busy ? "parent busy" : "parent idle");
    Owned<TForm> parent(classlib::Create<TForm>(nullptr));
    parent->SetBounds(20, 20, 500, 400);
    parent->Show();
    BusyAnswer answer{parent->WindowProc, busy};
    parent->WindowProc = TWndMethod(&answer, &BusyAnswer::Proc);
    ShownForm f;
    f.form->SetParent(parent.get());
    f.form->SetBounds(10, 10, 300, 200);
    f.Show();
    f.provider->SkinData()->BGChanged = true;
    SendMessageW(f.H(), WM_NCPAINT, 1, 0);
    EXPECT_EQ(f.provider->SkinData()->UpdatingFlag(), busy);
    EXPECT_EQ(f.provider->SkinData()->BGChanged, busy) << "the frame is rendered only for an idle parent";
    // The client's paint takes the parent chain's state too (seen where no rendering follows to
    // end the update: an urgent paint straight from the cache).
    f.provider->SkinData()->CtrlSkinState &= ~0x0001;
    f.provider->SkinData()->UrgentPainting = true;
    f.provider->SkinData()->SetUpdating(!busy);
    SendMessageW(f.H(), WM_PAINT, 0, 0);
    f.provider->SkinData()->UrgentPainting = false;
    EXPECT_EQ(f.provider->SkinData()->UpdatingFlag(), busy) << "after the client's paint";
    f.Unskin();
    f.form.reset();
    parent->WindowProc = answer.inner;
  }
}

// A shown form, put inside a shown parent that answers it is busy when `inside` (so that the form
// is updating), or left on its own.
struct FormInABusyParent {
  Owned<TForm> parent{ShownParent()};
  BusyAnswer answer{parent->WindowProc, true};
  ShownForm f;
  explicit FormInABusyParent(bool inside) {
    parent->WindowProc = TWndMethod(&answer, &BusyAnswer::Proc);
    if (inside) f.form->SetParent(parent.get());
  }
  static TForm* ShownParent() {
    TForm* p = classlib::Create<TForm>(nullptr);
    p->SetBounds(20, 20, 500, 400);
    p->Show();
    return p;
  }
  FormInABusyParent(const FormInABusyParent&) = delete;
  FormInABusyParent& operator=(const FormInABusyParent&) = delete;
  ~FormInABusyParent() {
    f.Unskin();
    f.form.reset();
    parent->WindowProc = answer.inner;
  }
};

// Asked for its background, a form renders its changed picture first when it has one of its own and
// is not updating (inside a busy parent), or when an animation runs.
TEST_F(FormWindowTest, AskedForItsBackgroundAFormRendersItsOwnChangedPicture) {
  struct Case {
    bool ownPicture, updating, animation, rendered;
  };
  for (const Case c : {Case{true, false, false, true}, Case{false, false, false, false},
                       Case{true, true, false, false}, Case{true, true, true, true}}) {
    SCOPED_TRACE(::testing::Message() << "own picture " << c.ownPicture << ", updating " << c.updating
                                      << ", animation " << c.animation);
    FormInABusyParent inBusy(c.updating);
    ShownForm& f = inBusy.f;
    TsCommonData* data = f.provider->SkinData();
    if (c.ownPicture)
      data->CtrlSkinState &= static_cast<std::uint16_t>(~kNoOwnCache);
    else
      data->CtrlSkinState |= kNoOwnCache;
    ASSERT_EQ(data->Updating(), c.updating);
    data->BGChanged = true;
    auto target = NewBitmap32(40, 40);
    TacBGInfo info;
    info.PleaseDraw = true;
    info.DrawDC = target->Canvas()->Handle();
    info.R = TRect{0, 0, 40, 40};
    InAnimationProcess = c.animation;
    SendMessageW(f.H(), SM_ALPHACMD, static_cast<WPARAM>(ACMD_GETBGINFO) << 16, reinterpret_cast<LPARAM>(&info));
    InAnimationProcess = false;
    EXPECT_EQ(!data->BGChanged, c.rendered);
  }
}

// A form with a picture of its own that is out of date while the form holds its painting back
// (inside a busy parent) tells an asker that builds on its picture to wait for it; otherwise, and
// while an animation runs, the form renders it for the asker.
TEST_F(FormWindowTest, AFormHoldingItsPaintingBackTellsAnAskerToWaitForItsPicture) {
  struct Case {
    bool updating, animation;
    TacBGType answer;
  };
  for (const Case c : {Case{false, false, TacBGType::btCache}, Case{true, false, TacBGType::btNotReady},
                       Case{true, true, TacBGType::btCache}}) {
    SCOPED_TRACE(::testing::Message() << "updating " << c.updating << ", animation " << c.animation);
    FormInABusyParent inBusy(c.updating);
    ShownForm& f = inBusy.f;
    TsCommonData* data = f.provider->SkinData();
    // A section with a gradient: the form's background is its picture, not a colour.
    data->SetSkinSection("TOOLBAR");
    data->CtrlSkinState &= static_cast<std::uint16_t>(~kNoOwnCache);
    ASSERT_EQ(data->Updating(), c.updating);
    data->BGChanged = true;
    TacBGInfo info;
    InAnimationProcess = c.animation;
    SendMessageW(f.H(), SM_ALPHACMD, static_cast<WPARAM>(ACMD_GETBGINFO) << 16, reinterpret_cast<LPARAM>(&info));
    InAnimationProcess = false;
    EXPECT_EQ(info.BgType, c.answer);
    EXPECT_EQ(data->BGChanged, c.answer == TacBGType::btNotReady) << "rendered for the asker unless it waits";
  }
}

// A frame painted or printed before the form's menus were taken in takes them in first.
TEST_F(FormWindowTest, APaintedOrPrintedFrameTakesTheMenusInFirst) {
  for (const UINT msg : {UINT(WM_NCPAINT), UINT(WM_PRINT)}) {
    SCOPED_TRACE(msg == WM_PRINT ? "printed" : "painted");
    ShownForm f;
    auto* menu = classlib::Create<TMainMenu>(f.form.get());
    auto* file = new TMenuItem(menu);
    file->SetCaption(L"&File");
    menu->Items()->Add(file);
    f.form->SetMenu(menu);
    f.Show();
    f.provider->MenusInitialized = false;
    auto shot = NewBitmap32(f.form->Width(), f.form->Height());
    SendMessageW(f.H(), msg, msg == WM_PRINT ? reinterpret_cast<WPARAM>(shot->Canvas()->Handle()) : 1,
                 msg == WM_PRINT ? PRF_NONCLIENT | PRF_CLIENT : 0);
    EXPECT_TRUE(f.provider->MenusInitialized);
  }
}

// Under composition the system's caption for the new state is held off with drawing, and the whole
// form, its controls included, is drawn right after; drawing stays on while the application's main
// form, another one, is minimised on the taskbar.
TEST_F(FormWindowTest, AComposedActivationHoldsDrawingOffAndDrawsTheFormAgain) {
  test::FakeComposition aero;
  ShownForm f;
  f.Show();
  auto* panel = classlib::Create<TPanel>(f.form.get());
  panel->SetParent(f.form.get());
  panel->SetBounds(10, 10, 80, 40);
  f.Pump();
  struct Paints {
    TWndMethod inner;
    int n = 0;
    void Proc(TMessage& m) {
      if (m.Msg == WM_PAINT) ++n;
      inner(m);
    }
  } paints{panel->WindowProc};
  panel->WindowProc = TWndMethod(&paints, &Paints::Proc);
  f.spy.watched = WM_SETREDRAW;
  ValidateRect(panel->Handle(), nullptr);
  SendMessageW(f.H(), WM_NCACTIVATE, TRUE, 0);
  EXPECT_EQ(f.spy.seen, 2) << "off and on again";
  EXPECT_GT(paints.n, 0) << "the controls drawn again";

  ASSERT_TRUE(Application->MainFormOnTaskBar());
  ASSERT_EQ(Application->MainForm(), nullptr);
  TForm* main = nullptr;
  Application->CreateForm(main);
  main->SetBounds(60, 60, 200, 120);
  main->Show();
  ShowWindow(main->Handle(), SW_MINIMIZE);
  f.Pump();
  ASSERT_TRUE(IsIconic(main->Handle()));
  f.spy.seen = 0;
  SendMessageW(f.H(), WM_NCACTIVATE, FALSE, 0);
  EXPECT_EQ(f.spy.seen, 0) << "drawing left on";
  panel->WindowProc = paints.inner;
  classlib::Free(main);
  EXPECT_EQ(Application->MainForm(), nullptr);
}

// A layered form activated while its window is still being made has its frame drawn for the new state.
TEST_F(FormWindowTest, ALayeredFormActivatedWhileBeingMadeDrawsItsFrame) {
  Owned<TsSkinManager> manager = ManagerWithOurSkin();
  RegisterSkinProviderClasses();
  struct MadeForm : TForm {
    MadeForm(TComponent* AOwner, const std::function<void(MadeForm*)>& WhileMade) : TForm(AOwner) { WhileMade(this); }
  };
  std::optional<bool> creating, changed;
  Owned<MadeForm> form(classlib::Create<MadeForm>(nullptr, [&](MadeForm* f) {
    f->SetBounds(40, 40, 320, 220);
    f->HandleNeeded();
    const HWND h = f->Handle();
    SetWindowLongPtrW(h, GWL_EXSTYLE, GetWindowLongPtrW(h, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(h, 0, 255, LWA_ALPHA);
    auto* provider = classlib::Create<TsSkinProvider>(f);
    provider->SkinData()->SetSkinManager(manager.get());
    provider->PrepareForm();
    f->Show();
    ShownForm::Pump();
    SendMessageW(h, WM_NCACTIVATE, TRUE, 0);
    creating = f->FormState().Contains(fsCreating);
    changed = provider->SkinData()->BGChanged;
  }));
  ASSERT_EQ(creating, std::optional<bool>(true)) << "activated while the window is made";
  EXPECT_EQ(changed, std::optional<bool>(false)) << "the frame rendered for the new state";
}

// A composed window may bring an erase whose DC reaches nothing on the screen: the form's own DC is
// painted instead.
TEST_F(FormWindowTest, AComposedEraseWithAnEmptyClipPaintsThroughTheFormsOwnDC) {
  ShownForm f;
  f.Show();
  f.provider->InAero = true;
  f.provider->SkinData()->CtrlSkinState |= 0x0001;  // no cache of its own: the erase paints
  constexpr COLORREF kMark = RGB(0x12, 0x34, 0x56);
  {
    const HDC dc = GetDC(f.H());
    HBRUSH brush = CreateSolidBrush(kMark);
    const RECT all{0, 0, 200, 100};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(f.H(), dc);
  }
  ASSERT_EQ(ClientPixel(f.H(), 20, 20), kMark);
  auto target = NewBitmap32(4, 4);
  const HDC empty = target->Canvas()->Handle();
  const int saved = SaveDC(empty);
  IntersectClipRect(empty, 0, 0, 0, 0);
  SendMessageW(f.H(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(empty), 0);
  RestoreDC(empty, saved);
  EXPECT_NE(ClientPixel(f.H(), 20, 20), kMark) << "the client area was painted";
  f.provider->SkinData()->CtrlSkinState &= ~0x0001;
}

// Records the skin's parent-updated commands that reach a window.
struct ParentUpdatedSpy {
  TWndMethod inner;
  bool told = false;
  void Proc(TMessage& m) {
    if (m.Msg == SM_ALPHACMD && HIWORD(m.WParam) == ACMD_PARENTUPDATED) told = true;
    inner(m);
  }
};

// Without composition, a form whose frame is the border window's keeps drawing through an
// activation: drawing held off and on again would drop the client paints still waiting.
TEST_F(FormWindowTest, AnActivationOfAFormWithExtendedBordersKeepsDrawing) {
  ShownForm f;
  f.manager->SetExtendedBorders(true);
  ASSERT_TRUE(f.manager->ExtendedBorders());
  f.Show();
  ASSERT_NE(f.provider->BorderForm, nullptr);
  ASSERT_FALSE(f.provider->MenuLineAllowed());
  f.spy.watched = WM_SETREDRAW;
  for (WPARAM active : {WPARAM(0), WPARAM(1)}) SendMessageW(f.H(), WM_NCACTIVATE, active, 0);
  EXPECT_EQ(f.spy.seen, 0);
}

// The class library's visible-changed message: a form hidden stops its title-button animations; a
// form inside another control made visible tells its children they may paint; a run-time provider's
// first showing takes the skin's extended borders in.
TEST_F(FormWindowTest, VisibleChangedStopsAnimationsTellsChildrenAndTakesTheBordersIn) {
  {
    SCOPED_TRACE("hidden");
    ShownForm f;
    f.Show();
    ASSERT_TRUE(f.manager->GetAllowGlowing());
    f.provider->SetHotHT(HTCLOSE, true);
    ASSERT_NE(f.provider->ButtonClose.Timer, nullptr);
    f.form->Perform(CM_VISIBLECHANGED, 0, 0);
    EXPECT_EQ(f.provider->ButtonClose.Timer, nullptr);
  }
  for (bool inside : {true, false}) {
    SCOPED_TRACE(inside ? "visible inside a control" : "visible on its own");
    Owned<TForm> parent(classlib::Create<TForm>(nullptr));
    parent->SetBounds(20, 20, 500, 400);
    parent->Show();
    ShownForm f;
    if (inside) f.form->SetParent(parent.get());
    auto* panel = classlib::Create<TPanel>(f.form.get());
    panel->SetParent(f.form.get());
    panel->SetBounds(10, 10, 100, 60);
    f.Show();
    ParentUpdatedSpy spy{panel->WindowProc};
    panel->WindowProc = TWndMethod(&spy, &ParentUpdatedSpy::Proc);
    f.form->Perform(CM_VISIBLECHANGED, 1, 0);
    panel->WindowProc = spy.inner;
    EXPECT_EQ(spy.told, inside);
    f.Unskin();
    f.form.reset();
  }
  {
    SCOPED_TRACE("run-time provider");
    Owned<TsSkinManager> manager = ManagerWithOurSkin();
    manager->SetExtendedBorders(true);
    ASSERT_TRUE(manager->ExtendedBorders());
    RegisterSkinProviderClasses();
    Owned<TForm> form(classlib::Create<TForm>(nullptr));
    form->SetBorderStyle(bsSizeable);
    form->SetBounds(40, 40, 320, 220);
    form->HandleNeeded();
    TsSkinProvider* provider = TsSkinProvider::CreateRT(form.get());
    provider->SkinData()->SetSkinManager(manager.get());
    ASSERT_TRUE(provider->RTInit);
    ASSERT_EQ(provider->BorderForm, nullptr);
    form->Perform(CM_VISIBLECHANGED, 1, 0);
    EXPECT_FALSE(provider->RTInit);
    EXPECT_NE(provider->BorderForm, nullptr);
    classlib::Free(provider);
  }
}

// A form without a frame paints none on its activation: its children are told there and then that
// they may paint.
TEST_F(FormWindowTest, ABorderlessFormActivatedTellsItsChildrenTheyMayPaint) {
  for (TFormBorderStyle style : {bsNone, bsSizeable}) {
    SCOPED_TRACE(style == bsNone ? "bsNone" : "bsSizeable");
    ShownForm f(style);
    auto* panel = classlib::Create<TPanel>(f.form.get());
    panel->SetParent(f.form.get());
    panel->SetBounds(10, 10, 100, 60);
    f.Show();
    ParentUpdatedSpy spy{panel->WindowProc};
    panel->WindowProc = TWndMethod(&spy, &ParentUpdatedSpy::Proc);
    SendMessageW(f.H(), WM_ACTIVATE, WA_ACTIVE, 0);
    panel->WindowProc = spy.inner;
    EXPECT_EQ(spy.told, style == bsNone);
  }
}

// Checks, on the form's first non-client paint, whether that paint has put the skin's title on
// the window (the region going in without a repaint of its own).
struct FirstFramePaint {
  TWndMethod inner;
  TsSkinProvider* provider = nullptr;
  int paints = 0;
  bool showing = false, titleDrawn = false;
  void Proc(TMessage& m) {
    inner(m);
    if (m.Msg != WM_NCPAINT || ++paints > 1) return;
    showing = provider->Form->FormState().Contains(fsShowing);
    TBitmap* cache = provider->SkinData()->CacheBmp();
    if (cache == nullptr || cache->Width() == 0) return;
    const HWND h = provider->Form->Handle();
    const int y = provider->CaptionHeight(true) / 2, x0 = 30, x1 = cache->Width() / 2;
    HDC dc = GetWindowDC(h);
    titleDrawn = true;
    for (int x = x0; x < x1; ++x)
      if ((GetPixel(dc, x, y) & 0xFFFFFF) != (test::Pixel(cache, x, y) & 0xFFFFFF)) titleDrawn = false;
    ReleaseDC(h, dc);
  }
};

// Shown for the first time, a form gets its region in its first frame paint, which goes on and
// draws the frame: no second paint is needed for it.
TEST_F(FormWindowTest, TheFirstFramePaintOfAShowSetsTheRegionAndDrawsTheFrame) {
  ShownForm f;
  f.manager->AnimEffects().FormShow().SetActive(false);
  FirstFramePaint first{f.form->WindowProc, f.provider};
  f.form->WindowProc = TWndMethod(&first, &FirstFramePaint::Proc);
  f.form->Show();
  f.form->WindowProc = first.inner;
  ShownForm::Pump();
  ASSERT_GE(first.paints, 1) << "no frame paint while the form was shown";
  EXPECT_TRUE(first.showing) << "the first frame paint came after the showing";
  EXPECT_TRUE(first.titleDrawn);
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(f.H(), rgn), ERROR) << "the form has its region";
  DeleteObject(rgn);
}

// The size grip lies inside the client area, also on a form with an inner border of its own: a form
// without its own cache paints the grip into that area, which would cut off a part over the border.
TEST_F(FormWindowTest, TheGripLiesInsideTheClientAreaOfAFormWithItsOwnBorder) {
  for (int inner : {0, 5}) {
    SCOPED_TRACE(inner);
    ShownForm f;
    f.form->SetBorderWidth(inner);
    f.provider->SetGripMode(gmRightBottom);
    f.Show();
    const int grip = f.manager->Records().ConstData.GripRightBottom;
    ASSERT_TRUE(f.manager->IsValidImgIndex(grip));
    const TsMaskData& md = f.manager->Records().ma[std::size_t(grip)];
    RECT window{};
    GetWindowRect(f.H(), &window);
    POINT client{0, 0};
    ClientToScreen(f.H(), &client);
    const int right = client.x - window.left + GetClientWidth(f.H());
    const int bottom = client.y - window.top + GetClientHeight(f.H());
    const TPoint g = f.provider->RBGripPoint(grip);
    // One pixel in from the client area's bottom right corner.
    EXPECT_EQ(g.X + WidthOfImage(md), right - 1);
    EXPECT_EQ(g.Y + HeightOfImage(md), bottom - 1);
  }
}

// A form with an inner border of its own: the printed frame, that border included, is the cache
// at the same places, the side strips and the bottom strip too.
TEST_F(FormWindowTest, PrintedFrameWithTheFormsOwnBorderIsTheCache) {
  ShownForm f;
  f.form->SetBorderWidth(6);
  f.Show();
  RECT window{};
  GetWindowRect(f.H(), &window);
  POINT client{0, 0};
  ClientToScreen(f.H(), &client);
  const int w = window.right - window.left, h = window.bottom - window.top;
  // The client area as the system lays the window out.
  const int left = client.x - window.left, top = client.y - window.top;
  const int right = left + GetClientWidth(f.H()), bottom = top + GetClientHeight(f.H());
  ASSERT_EQ(w - right, left);
  auto shot = PrintThenRender(f, w, h);
  TBitmap* cache = f.provider->SkinData()->CacheBmp();
  ASSERT_EQ(cache->Width(), w);
  const auto px = [](TBitmap* b, int x, int y) { return b->Image32View().At(x, y).U & 0x00FFFFFFu; };
  const struct {
    const char* name;
    TRect r;
  } strips[] = {
      {"left", {0, top, left, h}},
      {"right", {right, top, w, h}},
      {"bottom", {left, bottom, right, h}},
      {"top", {0, 0, w, top}},
  };
  for (const auto& strip : strips) {
    int differ = 0;
    for (int y = strip.r.Top; y < strip.r.Bottom; ++y)
      for (int x = strip.r.Left; x < strip.r.Right; ++x) differ += px(shot.get(), x, y) != px(cache, x, y) ? 1 : 0;
    EXPECT_EQ(differ, 0) << strip.name;
  }
}

// The title band as the screen shows it equals the cache's, after showing, after deactivation and
// after a new caption: the system's own caption never stays on top.
TEST_F(FormWindowTest, ScreenTitleBandIsTheSkinsThroughActivationAndNewCaption) {
  ShownForm f;
  f.Show();
  const int w = f.form->Width(), top = f.provider->OffsetY();
  const auto check = [&](const char* when) {
    ShownForm::Pump();
    auto shot = NewBitmap32(w, top);
    HDC dc = GetWindowDC(f.H());
    BitBlt(shot->Canvas()->Handle(), 0, 0, w, top, dc, 0, 0, SRCCOPY);
    ReleaseDC(f.H(), dc);
    TBitmap* cache = f.provider->SkinData()->CacheBmp();
    ASSERT_EQ(cache->Width(), w) << when;
    int differ = 0;
    // The corners may be cut by the window region; the band between them must match.
    for (int y = 0; y < top; ++y)
      for (int x = 8; x < w - 8; ++x)
        differ += (shot->Image32View().At(x, y).U & 0xFFFFFF) != (cache->Image32View().At(x, y).U & 0xFFFFFF) ? 1 : 0;
    EXPECT_EQ(differ, 0) << when;
  };
  check("shown");
  SendMessageW(f.H(), WM_NCACTIVATE, 0, 0);
  EXPECT_FALSE(f.provider->FormActive);
  check("inactive");
  SetWindowTextW(f.H(), L"Another caption, longer than the first");
  check("new caption");
  f.form->Hide();
  ShownForm::Pump();
  EXPECT_EQ(f.provider->SkinData()->CacheBmp()->Width(), 0);
  f.Show();
  check("shown again");
}

// The client area on screen is the FORM section painted for the form's state, with a label's text
// on it, the first time the form shows and after it was hidden (which empties the cache) and shown
// again.
TEST_F(FormWindowTest, ScreenClientAreaIsTheFormSectionWithItsLabelWhenShownAndShownAgain) {
  ShownForm f(bsSingle, TBorderIcons{biSystemMenu});
  auto* label = classlib::Create<TLabel>(f.form.get());
  label->SetParent(f.form.get());
  label->SetBounds(20, 20, 120, 16);
  label->SetCaption(L"WWWWWWWW");
  const auto check = [&](const char* when) {
    ShownForm::Pump();
    const int cw = f.form->ClientWidth(), ch = f.form->ClientHeight();
    auto ref = NewBitmap32(f.form->Width(), f.form->Height());
    TsSkinManager* m = f.manager.get();
    PaintItem(f.provider->SkinData()->SkinIndex, "FORM", EmptyCI, true, f.provider->FormActive ? 1 : 0,
              TRect{0, 0, ref->Width(), ref->Height()}, TPoint{}, ref.get(), m);
    auto shot = NewBitmap32(cw, ch);
    HDC dc = GetDC(f.H());
    BitBlt(shot->Canvas()->Handle(), 0, 0, cw, ch, dc, 0, 0, SRCCOPY);
    ReleaseDC(f.H(), dc);
    const TImage32View seen = shot->Image32View(), section = ref->Image32View();
    const int dx = f.provider->OffsetX(), dy = f.provider->OffsetY();
    int differ = 0, text = 0;
    for (int y = 8; y < ch - 8; ++y)
      for (int x = 8; x < cw - 8; ++x) {
        const bool background = (seen.At(x, y).U & 0xFFFFFF) == (section.At(x + dx, y + dy).U & 0xFFFFFF);
        const bool onLabel = x >= 20 && x < 140 && y >= 20 && y < 36;
        if (onLabel)
          text += background ? 0 : 1;
        else
          differ += background ? 0 : 1;
      }
    EXPECT_EQ(differ, 0) << when << ": the screen shows " << std::hex << (seen.At(cw / 2, ch / 2).U & 0xFFFFFF)
                         << " in the middle";
    EXPECT_GT(text, 0) << when << ": no text on the label";
  };
  f.Show();
  check("shown");
  f.form->Hide();
  ShownForm::Pump();
  f.Show();
  check("shown again");
}

TEST_F(FormWindowTest, ShowingAndHidingLeavesNoWindowBehind) {
  ShownForm f;
  f.Show();
  f.form->Hide();
  ShownForm::Pump();
  const int before = skin::test::ThreadWindowCount();
  for (int i = 0; i < 30; ++i) {
    f.Show();
    SendMessageW(f.H(), WM_NCACTIVATE, i % 2, 0);
    f.form->Hide();
    ShownForm::Pump();
  }
  EXPECT_EQ(skin::test::ThreadWindowCount(), before);
  EXPECT_EQ(f.provider->LockCount, 0);
}

TEST_F(FormWindowTest, OnlyTheFormAnnouncedToTheEditorLetsTheEditorCloseIt) {
  ShownForm f;
  f.Show();
  const auto saved = acPreviewHandle;
  acPreviewHandle = nullptr;
  SendMessageW(f.H(), 0xA400, 1, 0);
  ShownForm::Pump();
  EXPECT_TRUE(IsWindowVisible(f.H()));
  EXPECT_EQ(SendMessageW(f.H(), 0xA400, 4, 0), 1);
  acPreviewHandle = f.H();
  SendMessageW(f.H(), 0xA400, 1, 0);
  ShownForm::Pump();
  EXPECT_FALSE(IsWindowVisible(f.H()));
  acPreviewHandle = saved;
}

TEST_F(FormWindowTest, EndOfSessionDoesNotWaitForeverForAnimations) {
  ShownForm f;
  f.spy.watched = WM_QUERYENDSESSION;
  const int savedCount = acAnimCount;
  const bool savedFading = FadingForbidden;
  acAnimCount = 1;  // an animation that never ends
  SendMessageW(f.H(), WM_QUERYENDSESSION, 0, 0);
  EXPECT_EQ(f.spy.seen, 1);
  EXPECT_TRUE(FadingForbidden);
  acAnimCount = savedCount;
  FadingForbidden = savedFading;
}

TEST_F(FormWindowTest, HitZonesOfASizeableForm) {
  ShownForm f;
  f.Show();
  const int w = f.form->Width(), h = f.form->Height();
  const TPoint close = ShownForm::Centre(f.provider->ButtonClose.Rect);
  const TPoint max = ShownForm::Centre(f.provider->ButtonMax.Rect);
  const TPoint min = ShownForm::Centre(f.provider->ButtonMin.Rect);
  ASSERT_GT(close.X, max.X);
  ASSERT_GT(max.X, min.X);
  struct Case {
    int x, y;
    LRESULT code;
  } cases[] = {
      {close.X, close.Y, HTCLOSE}, {max.X, max.Y, HTMAXBUTTON}, {min.X, min.Y, HTMINBUTTON},
      {w / 3, close.Y, HTCAPTION}, {0, 0, HTTOPLEFT},           {w - 1, h - 1, HTBOTTOMRIGHT},
      {w - 1, 0, HTTOPRIGHT},      {0, h - 1, HTBOTTOMLEFT},    {0, h / 2, HTLEFT},
      {w - 1, h / 2, HTRIGHT},     {w / 2, h - 1, HTBOTTOM},    {w / 2, h / 2, HTCLIENT},
  };
  for (const Case& c : cases) EXPECT_EQ(f.HitTest(c.x, c.y), c.code) << c.x << "," << c.y;

  ShowWindow(f.H(), SW_MAXIMIZE);
  ShownForm::Pump();
  ASSERT_TRUE(IsZoomed(f.H()));
  EXPECT_NE(f.HitTest(0, 0), HTTOPLEFT);
}

TEST_F(FormWindowTest, AUserTitleButtonAnswersItsOwnCode) {
  ShownForm f(bsSingle);
  auto* user = static_cast<TsTitleButton*>(f.provider->TitleButtons()->Add());
  f.provider->LoadInit();
  f.Show();
  f.provider->SkinData()->BGChanged = true;
  f.provider->PaintAll();
  const TPoint u = ShownForm::Centre(user->BtnData.Rect);
  ASSERT_LT(u.X, f.provider->ButtonMin.Rect.Left);
  EXPECT_EQ(f.HitTest(u.X, u.Y), 1000);
  user->SetEnabled(false);
  EXPECT_EQ(f.HitTest(u.X, u.Y), HTCAPTION);
}

TEST_F(FormWindowTest, CloseButtonActsOnlyOnReleaseOverItself) {
  ShownForm f;
  f.Show();
  const TPoint close = ShownForm::Centre(f.provider->ButtonClose.Rect);
  const LPARAM on = f.At(close.X, close.Y), off = f.At(f.form->Width() / 3, close.Y);
  // Pressed, left through the window's edge, released: nothing.
  SendMessageW(f.H(), WM_NCLBUTTONDOWN, HTCLOSE, on);
  EXPECT_EQ(f.provider->ButtonClose.State, 2);
  SendMessageW(f.H(), WM_NCMOUSELEAVE, 0, 0);
  SendMessageW(f.H(), WM_NCLBUTTONUP, HTCLOSE, on);
  ShownForm::Pump();
  EXPECT_TRUE(IsWindowVisible(f.H()));
  // Pressed and released in the client area: nothing, and the pressed look goes.
  SendMessageW(f.H(), WM_NCLBUTTONDOWN, HTCLOSE, on);
  SendMessageW(f.H(), WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  EXPECT_EQ(f.provider->ButtonClose.State, 0);
  EXPECT_EQ(f.provider->CurrentHT, 0);
  SendMessageW(f.H(), WM_NCLBUTTONUP, HTCLOSE, on);
  ShownForm::Pump();
  EXPECT_TRUE(IsWindowVisible(f.H()));
  // Pressed, the press cancelled by the system (a window put up over the form), released: nothing.
  SendMessageW(f.H(), WM_NCLBUTTONDOWN, HTCLOSE, on);
  SendMessageW(f.H(), WM_CANCELMODE, 0, 0);
  EXPECT_EQ(f.provider->ButtonClose.State, 0);
  SendMessageW(f.H(), WM_NCLBUTTONUP, HTCLOSE, on);
  ShownForm::Pump();
  EXPECT_TRUE(IsWindowVisible(f.H()));
  // Pressed, moved onto the caption, back, released: the form closes; while held nothing else is hot.
  SendMessageW(f.H(), WM_NCLBUTTONDOWN, HTCLOSE, on);
  SendMessageW(f.H(), WM_NCMOUSEMOVE, HTCAPTION, off);
  const TPoint min = ShownForm::Centre(f.provider->ButtonMin.Rect);
  SendMessageW(f.H(), WM_NCMOUSEMOVE, HTMINBUTTON, f.At(min.X, min.Y));
  EXPECT_EQ(f.provider->ButtonMin.State, 0);
  SendMessageW(f.H(), WM_NCMOUSEMOVE, HTCLOSE, on);
  SendMessageW(f.H(), WM_NCLBUTTONUP, HTCLOSE, on);
  ShownForm::Pump();
  EXPECT_FALSE(IsWindowVisible(f.H()));
}

// Real input in the virtual desktop: the system hands the provider's hit code back with the press
// and the release.
TEST_F(FormWindowTest, ARealClickOnTheCloseButtonClosesTheForm) {
  ShownForm f;
  f.Show();
  SetForegroundWindow(f.H());
  ShownForm::Pump();
  const TPoint close = ShownForm::Centre(f.provider->ButtonClose.Rect);
  const LPARAM at = f.At(close.X, close.Y);
  ASSERT_TRUE(testsupport::MoveCursor(LOWORD(at), HIWORD(at)));
  ShownForm::Pump();
  INPUT input[2]{};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ASSERT_EQ(SendInput(2, input, sizeof(INPUT)), 2u);
  for (int i = 0; i < 50 && IsWindowVisible(f.H()); ++i) {
    ShownForm::Pump();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  EXPECT_FALSE(IsWindowVisible(f.H()));
}

// The mouse came from the client area onto the button; the system tells of leaving the client area
// only after the press. The press stands and the release closes the form.
TEST_F(FormWindowTest, LeavingTheClientAreaLateKeepsTheTitleButtonsPress) {
  ShownForm f;
  f.Show();
  const TPoint close = ShownForm::Centre(f.provider->ButtonClose.Rect);
  const LPARAM on = f.At(close.X, close.Y);
  ASSERT_TRUE(testsupport::MoveCursor(LOWORD(on), HIWORD(on)));
  SendMessageW(f.H(), WM_NCLBUTTONDOWN, HTCLOSE, on);
  SendMessageW(f.H(), WM_MOUSELEAVE, 0, 0);
  SendMessageW(f.H(), WM_NCLBUTTONUP, HTCLOSE, on);
  ShownForm::Pump();
  EXPECT_FALSE(IsWindowVisible(f.H()));
}

TEST_F(FormWindowTest, ReleaseOverAnotherButtonDoesNotFireIt) {
  ShownForm f;
  f.Show();
  const TPoint min = ShownForm::Centre(f.provider->ButtonMin.Rect);
  const TPoint close = ShownForm::Centre(f.provider->ButtonClose.Rect);
  SendMessageW(f.H(), WM_NCLBUTTONDOWN, HTMINBUTTON, f.At(min.X, min.Y));
  SendMessageW(f.H(), WM_NCLBUTTONUP, HTCLOSE, f.At(close.X, close.Y));
  ShownForm::Pump();
  // Neither the button released over (close) nor the one pressed (minimise) has acted.
  EXPECT_TRUE(IsWindowVisible(f.H()));
  EXPECT_FALSE(IsIconic(f.H()));
}

// A form whose system menu has lost its Close keeps a faded close button that closes nothing.
TEST_F(FormWindowTest, TheCloseButtonOfAFormWithoutCloseInItsSystemMenuClosesNothing) {
  ShownForm f;
  f.Show();
  ASSERT_TRUE(DeleteMenu(GetSystemMenu(f.H(), FALSE), SC_CLOSE, MF_BYCOMMAND));
  const TPoint close = ShownForm::Centre(f.provider->ButtonClose.Rect);
  const LPARAM on = f.At(close.X, close.Y);
  SendMessageW(f.H(), WM_NCLBUTTONDOWN, HTCLOSE, on);
  SendMessageW(f.H(), WM_NCLBUTTONUP, HTCLOSE, on);
  ShownForm::Pump();
  EXPECT_TRUE(IsWindowVisible(f.H()));
}

BOOL CALLBACK CountVisibleGlow(HWND w, LPARAM l) {
  const TWinControl* control = FindControl(w);
  if (control != nullptr && control->Tag() == acAnimWindowTag && IsWindowVisible(w)) ++*reinterpret_cast<int*>(l);
  return TRUE;
}

// Glow windows of title buttons that show on the screen.
int VisibleGlowWindows() {
  int n = 0;
  EnumThreadWindows(GetCurrentThreadId(), &CountVisibleGlow, reinterpret_cast<LPARAM>(&n));
  return n;
}

// A close that the program refuses ("save changes?" answered Cancel) leaves the form open, and its
// close button neither pressed nor glowing.
TEST_F(FormWindowTest, ARefusedCloseTakesTheCloseButtonsPressedGlowDown) {
  struct Case {
    const char* name;
    std::function<void(TForm&)> refuse;
  };
  const Case cases[] = {
      {"close query", [](TForm& f) { f.OnCloseQuery = [](TObject*, bool& CanClose) { CanClose = false; }; }},
      {"close action none", [](TForm& f) { f.OnClose = [](TObject*, TCloseAction& Action) { Action = caNone; }; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShownForm f;
    c.refuse(*f.form);
    f.Show();
    ASSERT_TRUE(f.manager->GetAllowGlowing());
    const TPoint close = ShownForm::Centre(f.provider->ButtonClose.Rect);
    const LPARAM on = f.At(close.X, close.Y);
    SendMessageW(f.H(), WM_NCLBUTTONDOWN, HTCLOSE, on);
    ASSERT_EQ(VisibleGlowWindows(), 1) << "the press shows in a glow";
    SendMessageW(f.H(), WM_NCLBUTTONUP, HTCLOSE, on);
    ShownForm::Pump();
    ASSERT_TRUE(IsWindowVisible(f.H()));
    EXPECT_EQ(f.provider->ButtonClose.State, 0);
    EXPECT_EQ(f.provider->CurrentHT, 0);
    EXPECT_FALSE(bPressed);
    const TacSBAnimation* glow = f.provider->ButtonClose.Timer;
    EXPECT_TRUE(glow == nullptr || glow->CurrentState != 2) << "the glow still shows the press";
    EXPECT_EQ(VisibleGlowWindows(), 0);
  }
}

// The pixels of the cache in R.
std::vector<std::uint32_t> CachePixels(TsSkinProvider& Provider, const TRect& R) {
  const TImage32View v = Provider.SkinData()->CacheBmp()->Image32View();
  std::vector<std::uint32_t> pixels;
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x) pixels.push_back(v.At(x, y).U & 0xFFFFFFu);
  return pixels;
}

// Pressed, left (which drops the press), back over the button and released there: nothing closes,
// and the button loses its hot look at once, in the frame and in the glow, which fades out.
TEST_F(FormWindowTest, AReleaseWithoutAHeldPressLeavesTheCloseButtonNormal) {
  for (const bool glowing : {false, true}) {
    SCOPED_TRACE(glowing ? "glow window" : "frame");
    ShownForm f;
    f.manager->SetAllowGlowing(glowing);
    f.Show();
    const TPoint close = ShownForm::Centre(f.provider->ButtonClose.Rect);
    const LPARAM on = f.At(close.X, close.Y), caption = f.At(f.form->Width() / 3, close.Y);
    // The system's own mouse messages, once pumped, find the pointer where the last message put it.
    const auto park = classlib::TScopeExit([] { testsupport::MoveCursor(0, 0); });
    ASSERT_TRUE(testsupport::MoveCursor(LOWORD(caption), HIWORD(caption)));
    SendMessageW(f.H(), WM_NCMOUSEMOVE, HTCAPTION, caption);
    ShownForm::Pump();
    ASSERT_EQ(f.provider->CurrentHT, 0);
    f.provider->SkinData()->BGChanged = true;
    f.provider->PaintAll();
    const TRect b = f.provider->ButtonClose.Rect;
    const std::vector<std::uint32_t> normal = CachePixels(*f.provider, b);
    SendMessageW(f.H(), WM_NCLBUTTONDOWN, HTCLOSE, on);
    SendMessageW(f.H(), WM_NCMOUSELEAVE, 0, 0);
    SendMessageW(f.H(), WM_NCMOUSEMOVE, HTCLOSE, on);
    ASSERT_EQ(f.provider->ButtonClose.State, 1);
    if (glowing)
      ASSERT_EQ(VisibleGlowWindows(), 1) << "the hot look shows in a glow";
    else
      ASSERT_NE(CachePixels(*f.provider, b), normal) << "the hot look is in the frame";
    SendMessageW(f.H(), WM_NCLBUTTONUP, HTCLOSE, on);
    SendMessageW(f.H(), WM_NCMOUSEMOVE, HTCAPTION, caption);
    EXPECT_TRUE(IsWindowVisible(f.H()));
    EXPECT_EQ(f.provider->ButtonClose.State, 0);
    EXPECT_EQ(f.provider->CurrentHT, 0);
    EXPECT_EQ(CachePixels(*f.provider, b) == normal, true) << "the frame keeps the hot look";
    if (!glowing) continue;
    const TacSBAnimation* glow = f.provider->ButtonClose.Timer;
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->Up) << "the glow is not fading out";
    // It fades out on its timer and its window goes.
    const DWORD deadline = GetTickCount() + 3000;
    while (VisibleGlowWindows() != 0 && GetTickCount() < deadline) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      ShownForm::Pump();
    }
    EXPECT_EQ(VisibleGlowWindows(), 0) << "the glow still shows";
  }
}

// Counts the paints of a window under a subclass of its procedure.
struct PaintCounter {
  static inline int paints = 0;
  static inline WNDPROC old = nullptr;
  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_PAINT) ++paints;
    return CallWindowProcW(old, w, m, wp, lp);
  }
};

// Restored by its maximise button, the form is drawn at once at its restored size, its child
// windows with it, before the release returns: nothing waits for a later paint.
TEST_F(FormWindowTest, RestoredByItsMaximiseButtonTheFormAndItsChildrenAreDrawnAtOnce) {
  ShownForm f;
  f.Show();
  const HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 10, 60, 30, f.H(), nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(child, nullptr);
  PaintCounter::old = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PaintCounter::Proc)));
  ShowWindow(f.H(), SW_MAXIMIZE);
  ShownForm::Pump();
  ASSERT_TRUE(IsZoomed(f.H()));
  f.provider->SkinData()->BGChanged = true;
  f.provider->PaintAll();
  const TPoint max = ShownForm::Centre(f.provider->ButtonMax.Rect);
  const LPARAM on = f.At(max.X, max.Y);
  ASSERT_EQ(f.HitTest(max.X, max.Y), HTMAXBUTTON);
  SendMessageW(f.H(), WM_NCLBUTTONDOWN, HTMAXBUTTON, on);
  ASSERT_EQ(f.provider->ButtonMax.State, 2);
  PaintCounter::paints = 0;
  SendMessageW(f.H(), WM_NCLBUTTONUP, HTMAXBUTTON, on);
  EXPECT_FALSE(IsZoomed(f.H()));
  EXPECT_GT(PaintCounter::paints, 0) << "the child window waits for a later paint";
  SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PaintCounter::old));
  DestroyWindow(child);
}

TEST_F(FormWindowTest, RemovingTheProviderGivesTheSystemFrameBack) {
  ShownForm f;
  f.Show();
  EXPECT_EQ(GetWindowLongPtrW(f.H(), GWL_STYLE) & WS_SYSMENU, 0);
  f.Unskin();
  EXPECT_NE(GetWindowLongPtrW(f.H(), GWL_STYLE) & WS_SYSMENU, 0);
  RECT r;
  GetWindowRect(f.H(), &r);
  EXPECT_EQ(SendMessageW(f.H(), WM_NCHITTEST, 0, MAKELPARAM(r.left + 2, r.top + 2)), HTTOPLEFT);
}

// The form's bars are laid out in window coordinates, and the form's picture is of its whole
// window: without a border window around it, their ground starts at the picture's origin, while
// the form tells its children the client area's place.
TEST_F(FormWindowTest, TheFormsBarsLieOverItsPictureAtTheWindowsOrigin) {
  ShownForm f;
  // A section with a gradient: the form's background is its picture, not a colour.
  f.provider->SkinData()->SetSkinSection("TOOLBAR");
  f.provider->SkinData()->BGChanged = true;
  f.Show();
  ASSERT_EQ(f.provider->BorderForm, nullptr);
  f.form->SetAutoScroll(true);
  AttachFormScrollHandler(f.provider);
  ASSERT_NE(f.provider->ListSW, nullptr);
  TacBGInfo told;
  GetBGInfo(told, f.H(), false);
  ASSERT_EQ(told.BgType, TacBGType::btCache);
  ASSERT_NE(told.Bmp, nullptr);
  RECT w{}, c{};
  GetWindowRect(f.H(), &w);
  GetClientRect(f.H(), &c);
  MapWindowPoints(f.H(), nullptr, reinterpret_cast<POINT*>(&c), 2);
  ASSERT_EQ(told.Offset, (TPoint{c.left - w.left, c.top - w.top}));
  ASSERT_EQ(told.Bmp->Width(), w.right - w.left) << "the picture spans the window";
  TacBGInfo ground;
  f.provider->ListSW->BarGround(ground);
  EXPECT_EQ(ground.BgType, TacBGType::btCache);
  EXPECT_EQ(ground.Bmp, told.Bmp);
  EXPECT_EQ(ground.Offset, (TPoint{0, 0}));
}

// A press on the title icon drops the system menu under the icon. When the system draws the pop-up
// menus, the menu waits first with the form answering its messages, so that a second click (a
// double-click on the icon) closes the form instead.
TEST_F(FormWindowTest, TheIconMenuDropsUnderTheIconAndWaitsForASecondClickWhenTheSystemDrawsMenus) {
  struct Case {
    const char* name;
    bool skinnedPopups;
    bool secondClick;
    bool menuOpens;
  };
  const Case cases[] = {{"skinned pop-ups", true, false, true},
                        {"system pop-ups", false, false, true},
                        {"system pop-ups and a double-click", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShownForm f;
    f.spy.watched = WM_ENTERMENULOOP;
    f.Show();
    f.manager->SkinnedPopups = c.skinnedPopups;
    const HWND h = f.H();
    RECT w{};
    GetWindowRect(h, &w);
    const TPoint icon = ShownForm::Centre(f.provider->IconRect());
    const LPARAM at = MAKELPARAM(w.left + icon.X, w.top + icon.Y);
    ASSERT_EQ(SendMessageW(h, WM_NCHITTEST, 0, at), HTSYSMENU);
    if (c.secondClick) PostMessageW(h, WM_NCLBUTTONDBLCLK, HTSYSMENU, at);
    // The form may open its menu only after a wait of its own: the reader ticks till then.
    RECT menuPlace{};
    bool menuOpen = false;
    {
      const testsupport::OpenMenuReader reader([&](HWND menu) { GetWindowRect(menu, &menuPlace); });
      SendMessageW(h, WM_NCLBUTTONDOWN, HTSYSMENU, at);
      menuOpen = reader.Read();
    }
    ShownForm::Pump();
    EXPECT_EQ(f.spy.seen > 0, c.menuOpens);
    EXPECT_EQ(menuOpen, c.menuOpens) << (c.menuOpens ? "no pop-up menu showed" : "a pop-up menu showed");
    EXPECT_EQ(IsWindowVisible(h) != FALSE, !c.secondClick) << "the double-click closes the form";
    if (!c.menuOpens || !menuOpen) continue;
    EXPECT_EQ(menuPlace.left, w.left + SysBorderWidth(h, nullptr, false));
    EXPECT_EQ(menuPlace.top,
              w.top + f.provider->BorderHeight(true) + f.provider->IconHeight() + SysBorderHeight(h, nullptr, false));
  }
}

// A double-click on the icon that does not close the form (its close refused, or a close handler
// raising) leaves the form painting: its skin data does not stay updating.
TEST_F(FormWindowTest, AnIconDoubleClickWhoseCloseIsRefusedLeavesTheFormPainting) {
  struct Case {
    const char* name;
    std::function<void(TObject*, bool&)> closeQuery;
    std::vector<std::wstring> reported;
  };
  const Case cases[] = {
      {"refused", [](TObject*, bool& CanClose) { CanClose = false; }, {}},
      {"raising", [](TObject*, bool&) { throw classlib::Exception(L"close failed"); }, {L"close failed"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShownForm f;
    f.Show();
    f.manager->SkinnedPopups = false;
    f.form->OnCloseQuery = c.closeQuery;
    testsupport::ExceptionReports reports;
    SendMessageW(f.H(), WM_NCLBUTTONDBLCLK, HTSYSMENU, 0);
    EXPECT_EQ(reports.texts, c.reported);
    EXPECT_TRUE(IsWindowVisible(f.H()));
    EXPECT_FALSE(f.provider->SkinData()->UpdatingFlag());
    f.form->OnCloseQuery = nullptr;
  }
}

// A change of the form's menu is taken into the frame (the menu line counted and rendered anew)
// when the form shows and is not inside an update; the form's own procedure sees it every time.
TEST_F(FormWindowTest, AMenuChangeIsTakenIntoTheFrameOfAShownFormOutsideAnUpdate) {
  struct Case {
    const char* name;
    bool shown, inUpdate, taken;
  };
  const Case cases[] = {
      {"shown", true, false, true}, {"inside an update", true, true, false}, {"hidden", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShownForm f;
    if (c.shown) f.Show();
    f.spy.watched = CM_MENUCHANGED;
    if (c.inUpdate) f.provider->SkinData()->BeginUpdate();
    f.provider->SkinData()->BGChanged = false;
    f.provider->MenuChanged = false;
    f.provider->FLinesCount = 2;
    f.form->Perform(CM_MENUCHANGED, 0, 0);
    EXPECT_EQ(f.spy.seen, 1);
    EXPECT_EQ(f.provider->MenuChanged, c.taken);
    EXPECT_EQ(f.provider->SkinData()->BGChanged, c.taken);
    EXPECT_EQ(f.provider->FLinesCount, c.taken ? -1 : 2);
    if (c.inUpdate) f.provider->SkinData()->EndUpdate();
  }
}

// Enabling or disabling the form draws its frame again at once, rendered anew.
TEST_F(FormWindowTest, EnablingOrDisablingTheFormRepaintsItsFrame) {
  ShownForm f;
  f.Show();
  const HWND h = f.H();
  RECT w{};
  GetWindowRect(h, &w);
  const int x = (w.right - w.left) / 2, y = f.provider->CaptionHeight(true) / 2;
  for (const bool enabled : {false, true}) {
    SCOPED_TRACE(enabled ? "enabled" : "disabled");
    {
      const HDC dc = GetWindowDC(h);
      const RECT title{0, 0, w.right - w.left, f.provider->CaptionHeight(true)};
      const HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
      FillRect(dc, &title, magenta);
      DeleteObject(magenta);
      ReleaseDC(h, dc);
    }
    f.provider->SkinData()->BGChanged = false;
    SetPixel(f.provider->SkinData()->CacheBmp()->Canvas()->Handle(), x, y, RGB(255, 0, 255));
    f.form->SetEnabled(enabled);
    const HDC dc = GetWindowDC(h);
    const COLORREF shown = GetPixel(dc, x, y);
    ReleaseDC(h, dc);
    const COLORREF rendered = test::Pixel(f.provider->SkinData()->CacheBmp(), x, y);
    EXPECT_NE(rendered, RGB(255, 0, 255)) << "the frame was rendered anew";
    EXPECT_EQ(shown, rendered);
  }
}

}  // namespace
}  // namespace skin
