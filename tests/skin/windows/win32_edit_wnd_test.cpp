// The edit handler on real windows under Wine: the skin's colours pushed into a class-library
// control and given back, the printed frame against the section painted directly, the empty list's
// top index, and no frame painted while a form animation runs.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "classlib/ComCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"
#include "classlib/TypInfo.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/sBitmapOverloads.h"
#include "skin/windows/acEditWnd.h"
#include "skin/windows/acGridWnd.h"
#include "skin/windows/acWndRoutines.h"
#include "tests/skin/windows/PrintedPixels.h"
#include "tests/skin/windows/TargetWindow.h"
#include "tests/skin/windows/WindowsFixture.h"

namespace skin {
namespace {

using namespace classlib;
using test::NativeWindow;

// An edit of another library that publishes the colour it shows while focused.
class TFocusColorEdit : public TEdit {
 public:
  using TEdit::TEdit;
  std::wstring ClassName() const override { return L"TFocusColorEdit"; }
  TColor FocusColor() const { return focus_; }
  void SetFocusColor(TColor c) { focus_ = c; }
  static void DeclareProperties(TClassDecl<TFocusColorEdit>& d) {
    d.Color(L"FocusColor", &TFocusColorEdit::FocusColor, &TFocusColorEdit::SetFocusColor, clWindow);
  }

 private:
  TColor focus_ = clWindow;
};

struct EditHandler : ::testing::Test {
  test::Owned<TsSkinManager> manager = test::ManagerWithOurSkin();
  int edit = manager->GetSkinIndex("EDIT");
  void SetUp() override { ASSERT_TRUE(manager->IsValidSkinIndex(edit)); }
  const TsGeneralData& Section() { return manager->Records().gd[std::size_t(edit)]; }
};

TEST_F(EditHandler, SkinColoursGoIntoTheControlAndComeBack) {
  RegisterClass<TFocusColorEdit, TEdit>(L"TFocusColorEdit");
  // The section is opaque: its colour is the background the control must take.
  ASSERT_EQ(Section().Transparency, 0);
  const TColor skinColour = Section().Color, skinFont = Section().Props[0].FontColor.Color;
  const TColor ownColour = 0x123456, ownFont = 0x654321, ownFocus = 0x0A0B0C;
  ASSERT_NE(skinColour, ownColour);
  ASSERT_NE(skinFont, ownFont);

  test::Owned<TForm> form{new TForm(nullptr)};
  auto* withFocus = new TFocusColorEdit(form.get());
  auto* plain = new TEdit(form.get());
  for (TEdit* e : {static_cast<TEdit*>(withFocus), plain}) {
    e->SetParent(form.get());
    e->SetColor(ownColour);
    e->Font()->SetColor(ownFont);
  }
  withFocus->SetFocusColor(ownFocus);
  TsCommonData focusData(withFocus, true), plainData(plain, true);
  focusData.SetSkinManager(manager.get());
  plainData.SetSkinManager(manager.get());

  {
    auto a = TacMainWnd::Create<TacEditWnd>(withFocus->Handle(), &focusData, manager.get(), "EDIT", false);
    auto b = TacMainWnd::Create<TacEditWnd>(plain->Handle(), &plainData, manager.get(), "EDIT", false);
    a->SetSkinParams();
    b->SetSkinParams();
    EXPECT_EQ(withFocus->Color(), skinColour);
    EXPECT_EQ(withFocus->FocusColor(), skinColour);
    EXPECT_EQ(withFocus->Font()->Color(), skinFont);
    EXPECT_EQ(plain->Color(), skinColour);
    EXPECT_EQ(plain->Font()->Color(), skinFont);
  }
  EXPECT_EQ(withFocus->Color(), ownColour);
  EXPECT_EQ(withFocus->FocusColor(), ownFocus);
  EXPECT_EQ(withFocus->Font()->Color(), ownFont);
  EXPECT_EQ(plain->Color(), ownColour);
  EXPECT_EQ(plain->Font()->Color(), ownFont);
}

TEST_F(EditHandler, PrintedFrameIsTheSectionOverTheParentsBackground) {
  NativeWindow parent{test::TargetClass(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300};
  const int w = 180, h = 120;
  HWND wnd = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"text", WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL, 20,
                             30, w, h, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(wnd, nullptr);
  auto handler = TacMainWnd::Create<TacEditWnd>(wnd, nullptr, manager.get(), "", true);
  ASSERT_EQ(handler->SkinData->SkinIndex, edit) << "an unnamed section is the edit's";
  const int border = handler->ClientRect().Top;
  ASSERT_EQ(border, GetSystemMetrics(SM_CYEDGE));

  auto got = NewBitmap32(w, h);
  SendMessageW(wnd, WM_PRINT, WPARAM(got->Canvas()->Handle()), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);

  TacBGInfo bg;
  GetBGInfo(bg, HWND(parent), false);
  ASSERT_EQ(bg.BgType, TacBGType::btFill);
  auto want = NewBitmap32(w, h);
  ASSERT_EQ(PaintSection(want.get(), "EDIT", "", 0, manager.get(), TPoint{0, 0}, bg.Color, nullptr), edit);

  // The border ring, less the corners (they take the parent's pixels where the border image is
  // see-through).
  const TImage32View g = View32(got.get()), e = View32(want.get());
  int differing = 0, compared = 0;
  const int corner = 6;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool ring = x < border || y < border || x >= w - border || y >= h - border;
      const bool nearCorner = (x < corner || x >= w - corner) && (y < corner || y >= h - corner);
      if (!ring || nearCorner) continue;
      ++compared;
      const TsColor_ p = g.At(x, y), q = e.At(x, y);
      if (p.R != q.R || p.G != q.G || p.B != q.B) ++differing;
    }
  EXPECT_GT(compared, 2 * (w + h));
  EXPECT_EQ(differing, 0);
  DestroyWindow(wnd);
}

// An edit that counts the paint requests that reach it.
class TPaintCountingEdit : public TEdit {
 public:
  using TEdit::TEdit;
  int paints = 0;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_PAINT) ++paints;
    TEdit::WndProc(m);
  }
};

TEST_F(EditHandler, PaintIsOnlyValidatedWhileUpdatingAndNothingWithAnEmptyClip) {
  test::Owned<TForm> form{new TForm(nullptr)};
  form->SetBounds(0, 0, 300, 200);
  form->Show();
  auto* field = new TPaintCountingEdit(form.get());
  field->SetParent(form.get());
  field->SetBounds(20, 20, 120, 24);
  TsCommonData data(field, true);
  data.SetSkinManager(manager.get());
  auto handler = TacMainWnd::Create<TacEditWnd>(field->Handle(), &data, manager.get(), "EDIT", true);
  const HWND h = field->Handle();

  data.SetUpdating(true);
  InvalidateRect(h, nullptr, FALSE);
  field->paints = 0;
  SendMessageW(h, WM_PAINT, 0, 0);
  EXPECT_EQ(field->paints, 0) << "updating: the control does not paint";
  RECT left{};
  EXPECT_FALSE(GetUpdateRect(h, &left, FALSE)) << "but the window is validated";

  data.SetUpdating(false);
  auto bmp = NewBitmap32(10, 10);
  HDC dc = bmp->Canvas()->Handle();
  HRGN none = CreateRectRgn(0, 0, 0, 0);
  SelectClipRgn(dc, none);
  DeleteObject(none);
  SendMessageW(h, WM_PAINT, WPARAM(dc), 0);
  EXPECT_EQ(field->paints, 0) << "a DC with nothing to paint ends the message";
  SelectClipRgn(dc, nullptr);
  SendMessageW(h, WM_PAINT, WPARAM(dc), 0);
  EXPECT_EQ(field->paints, 1);
}

TEST_F(EditHandler, AScrollWithTheBarOnTheLeftIsDrawnOnceAtItsEnd) {
  NativeWindow parent{test::TargetClass(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300};
  for (const DWORD ex : {DWORD{0}, DWORD{WS_EX_LEFTSCROLLBAR}}) {
    SCOPED_TRACE(ex);
    HWND wnd = CreateWindowExW(ex | WS_EX_CLIENTEDGE, test::TargetClass(), L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10,
                               10, 150, 100, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_EQ(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR, LONG_PTR(ex));
    auto handler = TacMainWnd::Create<TacEditWnd>(wnd, nullptr, manager.get(), "EDIT", true);
    const auto shown = [&] { return (GetWindowLongPtrW(wnd, GWL_STYLE) & WS_VISIBLE) != 0; };
    const LPARAM what = MAKELPARAM(SB_LINEDOWN, WM_VSCROLL);
    // Turning drawing off takes WS_VISIBLE away while the window scrolls.
    SendMessageW(wnd, SM_ALPHACMD, AlphaCmd(ACMD_SCROLLBEGIN), what);
    EXPECT_EQ(shown(), ex == 0);
    SendMessageW(wnd, SM_ALPHACMD, AlphaCmd(ACMD_SCROLLEND), what);
    EXPECT_TRUE(shown());
    handler.reset();
    DestroyWindow(wnd);
  }
}

TEST_F(EditHandler, FocusMakesTheFrameHotAndLosingItMakesItCold) {
  test::Owned<TForm> form{new TForm(nullptr)};
  form->SetBounds(0, 0, 300, 200);
  form->Show();
  auto* field = new TEdit(form.get());
  field->SetParent(form.get());
  field->SetBounds(20, 20, 120, 24);
  TsCommonData data(field, true);
  data.SetSkinManager(manager.get());
  auto handler = TacMainWnd::Create<TacEditWnd>(field->Handle(), &data, manager.get(), "EDIT", true);
  ASSERT_TRUE(MayBeHot(&data)) << "the section has a hot frame";
  const int w = field->Width(), h = field->Height();
  // The ring where the frame lies, its corners left out (they show the parent where the image is
  // see-through).
  const int border = handler->ClientRect().Top, corner = 6;
  const auto ring = [&](int x, int y) {
    const bool inRing = x < border || y < border || x >= w - border || y >= h - border;
    const bool nearCorner = (x < corner || x >= w - corner) && (y < corner || y >= h - corner);
    return inRing && !nearCorner;
  };
  TacBGInfo bg;
  GetBGInfo(bg, form.get(), false);
  auto cold = NewBitmap32(w, h), hot = NewBitmap32(w, h);
  ASSERT_EQ(PaintSection(cold.get(), "EDIT", "", 0, manager.get(), TPoint{20, 20}, bg.Color, nullptr), edit);
  ASSERT_EQ(PaintSection(hot.get(), "EDIT", "", 1, manager.get(), TPoint{20, 20}, bg.Color, nullptr), edit);
  ASSERT_GT(test::Differing(cold.get(), hot.get(), ring), 0) << "the states must differ on the ring";

  SendMessageW(field->Handle(), WM_SETFOCUS, 0, 0);
  EXPECT_TRUE(data.FFocused);
  auto focused = NewBitmap32(w, h);
  SendMessageW(field->Handle(), WM_PRINT, WPARAM(focused->Canvas()->Handle()), PRF_NONCLIENT);
  EXPECT_EQ(test::Differing(focused.get(), hot.get(), ring), 0);
  SendMessageW(field->Handle(), WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(data.FFocused);
  auto left = NewBitmap32(w, h);
  SendMessageW(field->Handle(), WM_PRINT, WPARAM(left->Canvas()->Handle()), PRF_NONCLIENT);
  EXPECT_EQ(test::Differing(left.get(), cold.get(), ring), 0);
}

TEST_F(EditHandler, DialogEditHasTheWindowColourInsideAOnePixelBorderLine) {
  NativeWindow parent{test::TargetClass(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300};
  NativeWindow wnd{L"EDIT", WS_CHILD | WS_VISIBLE, 120, 30, parent, WS_EX_CLIENTEDGE};
  acDlgMode = true;
  auto handler = TacMainWnd::Create<TacEditWnd>(wnd, nullptr, manager.get(), "EDIT", true);
  acDlgMode = false;
  handler->SetSkinParams();
  EXPECT_EQ(handler->Color, clWindow);
  const TColor border = manager->Records().SkinData.BorderColor;
  ASSERT_NE(border, clFuchsia);
  auto got = NewBitmap32(120, 30);
  SendMessageW(wnd, WM_PRINT, WPARAM(got->Canvas()->Handle()), PRF_NONCLIENT | PRF_CLIENT);
  const TImage32View g = View32(got.get());
  const COLORREF line = ColorToRGB(border);
  for (const auto& [x, y] :
       {std::pair{0, 0}, std::pair{60, 0}, std::pair{119, 15}, std::pair{60, 29}, std::pair{0, 15}}) {
    const TsColor_ p = g.At(x, y);
    EXPECT_EQ(RGB(p.R, p.G, p.B), line) << x << "," << y;
  }
  const TsColor_ inside = g.At(1, 15);
  EXPECT_EQ(RGB(inside.R, inside.G, inside.B), ColorToRGB(clWindow));
}

TEST_F(EditHandler, EmptyListHasNoTopItem) {
  NativeWindow parent{test::TargetClass(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300};
  NativeWindow list{L"LISTBOX", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 120, 100, parent};
  auto handler = TacMainWnd::Create<TacEditWnd>(list, nullptr, manager.get(), "EDIT", true);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), -1);
  for (int i = 0; i < 30; ++i) SendMessageW(list, LB_ADDSTRING, 0, LPARAM(L"item"));
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);
  SendMessageW(list, LB_SETTOPINDEX, 5, 0);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 5);
}

TEST_F(EditHandler, EditLikeControlsGetOneEditHandlerWhileSkinned) {
  test::Owned<TForm> form{new TForm(nullptr)};
  auto* memo = new TEdit(form.get());
  memo->SetParent(form.get());
  memo->SetColor(0x123456);
  TsCommonData data(memo, true);
  data.SetSkinManager(manager.get());
  data.SetSkinSection("EDIT");
  THandler<TacScrollWnd> sw;
  RefreshEditScrolls(&data, sw);
  ASSERT_NE(dynamic_cast<TacEditWnd*>(sw.get()), nullptr);
  TacScrollWnd* first = sw.get();
  RefreshEditScrolls(&data, sw);
  EXPECT_EQ(sw.get(), first);
  sw->SetSkinParams();
  EXPECT_EQ(memo->Color(), Section().Color);
  data.SetSkinSection("");
  RefreshEditScrolls(&data, sw);
  EXPECT_FALSE(sw);
  EXPECT_EQ(memo->Color(), 0x123456);
}

// A later subclass of the tree's window, which passes everything on.
WNDPROC g_beforeTreeSubclass = nullptr;
LRESULT CALLBACK TreeSubclassProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  return CallWindowProcW(g_beforeTreeSubclass, w, msg, wp, lp);
}

// The window's colours come back also when the handler goes while another subclass sits over it
// and the window cannot be given back.
TEST_F(EditHandler, TreeViewTakesTheSectionsBackgroundAndGetsTheWindowsBack) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  ASSERT_TRUE(manager->IsValidSkinIndex(manager->GetSkinIndex("PANEL_LOW")));
  const TsGeneralData& g = manager->Records().gd[std::size_t(manager->GetSkinIndex("PANEL_LOW"))];
  ASSERT_NE(ColorToRGB(g.Color), ColorToRGB(clWindow));
  for (bool later : {false, true}) {
    SCOPED_TRACE(later ? "under a later subclass" : "on top");
    NativeWindow parent{test::TargetClass(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300};
    NativeWindow tree{WC_TREEVIEWW, WS_CHILD | WS_VISIBLE | WS_BORDER, 150, 150, parent};
    auto handler = TacMainWnd::Create<TacTreeViewWnd>(tree, nullptr, manager.get(), "PANEL_LOW", false);
    handler->SetSkinParams();
    EXPECT_EQ(COLORREF(SendMessageW(tree, TVM_GETBKCOLOR, 0, 0)), ColorToRGB(g.Color));
    if (later)
      g_beforeTreeSubclass = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(tree, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TreeSubclassProc)));
    handler.reset();
    EXPECT_EQ(COLORREF(SendMessageW(tree, TVM_GETBKCOLOR, 0, 0)), ColorToRGB(clWindow));
  }
}

// A tree the application draws keeps the control's own erasing: the skin's colour would cover
// what the application paints; without such a handler the section's colour is the background.
TEST_F(EditHandler, TreeViewDrawnByTheApplicationErasesItself) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  test::Owned<TForm> form{new TForm(nullptr)};
  form->SetBounds(0, 0, 300, 300);
  auto* tree = new TTreeView(form.get());
  tree->SetParent(form.get());
  tree->SetBounds(10, 10, 150, 150);
  const COLORREF own = RGB(1, 2, 3);
  SendMessageW(tree->Handle(), TVM_SETBKCOLOR, 0, LPARAM(own));
  TsCommonData data(tree, true);
  data.SetSkinManager(manager.get());
  data.SetSkinSection("EDIT");
  auto handler = TacMainWnd::Create<TacTreeViewWnd>(tree->Handle(), &data, manager.get(), "EDIT", false);
  const COLORREF section = ColorToRGB(Section().Color);
  ASSERT_NE(section, own);
  struct Case {
    bool applicationDraws;
    COLORREF want;
  };
  for (const Case c : {Case{true, own}, Case{false, section}}) {
    SCOPED_TRACE(c.applicationDraws);
    tree->OnAdvancedCustomDraw = nullptr;
    if (c.applicationDraws) tree->OnAdvancedCustomDraw = [](TTreeView*, const TRect&, TCustomDrawStage, bool&) {};
    SendMessageW(tree->Handle(), TVM_SETBKCOLOR, 0, LPARAM(own));
    auto bmp = NewBitmap32(150, 150);
    SendMessageW(tree->Handle(), WM_ERASEBKGND, WPARAM(bmp->Canvas()->Handle()), 0);
    EXPECT_EQ(test::Pixel(bmp.get(), 20, 20), c.want);
  }
  handler.reset();
}

// The procedure the handler replaces: counts the frame paints that reach it.
WNDPROC g_targetProc = nullptr;
int g_ncPaints = 0;
LRESULT CALLBACK CountingFramePaintsProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCPAINT) ++g_ncPaints;
  return CallWindowProcW(g_targetProc, w, msg, wp, lp);
}

// An edit-like handler asked for a window that does not exist is not made: nothing takes over the
// owner control's procedure, colours or style.
TEST_F(EditHandler, NoHandlerIsMadeForAWindowThatDoesNotExist) {
  test::Owned<TForm> form{new TForm(nullptr)};
  auto* owner = new TEdit(form.get());
  owner->SetParent(form.get());
  TsCommonData data(owner, true);
  data.SetSkinManager(manager.get());
  const std::size_t live = TacMainWnd::LiveCount();
  EXPECT_FALSE(TacMainWnd::Create<TacEditWnd>(nullptr, &data, manager.get(), "EDIT"));
  EXPECT_FALSE(TacMainWnd::Create<TacTreeViewWnd>(nullptr, &data, manager.get(), "EDIT"));
  EXPECT_FALSE(TacMainWnd::Create<TacGridWnd>(nullptr, &data, manager.get(), ""));
  EXPECT_EQ(TacMainWnd::LiveCount(), live);
}

TEST_F(EditHandler, FramePaintsNothingDuringAnAnimationAndIsNeverPassedOn) {
  NativeWindow parent{test::TargetClass(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300};
  NativeWindow wnd{test::TargetClass(), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 120, 100, parent};
  g_targetProc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingFramePaintsProc)));
  auto handler = TacMainWnd::Create<TacEditWnd>(wnd, nullptr, manager.get(), "EDIT", false);
  g_ncPaints = 0;
  handler->SkinData->BGChanged = true;
  InAnimationProcess = true;
  SendMessageW(wnd, WM_NCPAINT, 1, 0);
  InAnimationProcess = false;
  EXPECT_TRUE(handler->SkinData->BGChanged) << "no cache rendered during the animation";
  SendMessageW(wnd, WM_NCPAINT, 1, 0);
  EXPECT_FALSE(handler->SkinData->BGChanged);
  EXPECT_EQ(handler->SkinData->CacheBmp()->Width(), 120);
  EXPECT_EQ(g_ncPaints, 0);
  handler.reset();
  SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_targetProc));
}

}  // namespace
}  // namespace skin
