// The plain controls' behaviours the configurator relies on, and forms read from RCDATA.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Buttons.h"
#include "classlib/ComCtrls.h"
#include "classlib/Dialogs.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/ImgList.h"
#include "classlib/Mask.h"
#include "classlib/Menus.h"
#include "classlib/StdCtrls.h"
#include "tests/support/ModalWatchdog.h"
#include "tests/support/OpenMenuReader.h"
#include "vcl_fixture.h"

using namespace classlib;
using namespace vcltest;

namespace {

// ---- a form read from the executable's resources ----

class TResForm : public TForm {
 public:
  TResForm(TComponent* owner, const std::wstring& resource) : TForm(owner) { InitDescription(resource); }
  explicit TResForm(TComponent* owner) : TResForm(owner, L"") {}
  std::wstring ClassName() const override { return L"TResForm"; }

  TMaskEdit* Edit1 = nullptr;
  TButton* ButtonOK = nullptr;
  TButton* ButtonCancel = nullptr;
  TPopupMenu* Menu1 = nullptr;
  std::vector<std::wstring> clicks;
  int shows = 0;

  void ButtonClick(TObject* sender) { clicks.push_back(static_cast<TComponent*>(sender)->Name()); }
  void FormShow(TObject*) {
    ++shows;
    Edit1->SetText(L"");
  }
  void Edit1KeyDown(TObject*, WORD&, TShiftState) {}

 protected:
  void DeclareBindings(TFormBindings& b) override {
    b.Field(L"Edit1", Edit1)
        .Field(L"ButtonOK", ButtonOK)
        .Field(L"ButtonCancel", ButtonCancel)
        .Field(L"Menu1", Menu1)
        .Handler(L"ButtonClick", &TResForm::ButtonClick)
        .Handler(L"FormShow", &TResForm::FormShow)
        .Handler(L"Edit1KeyDown", &TResForm::Edit1KeyDown);
  }
};

class Controls : public ::testing::Test {
 protected:
  void SetUp() override { RegisterClass<TResForm, TForm>(L"TResForm"); }
  void TearDown() override {
    if (form) Free(form);
    Pump();
  }
  TForm* MakeForm() {
    form = Create<TForm>(Application);
    form->SetBounds(50, 50, 500, 400);
    return form;
  }
  template <class T>
  T* Make(TWinControl* parent, int l, int t, int w, int h) {
    T* c = Create<T>(form);
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    return c;
  }
  TForm* form = nullptr;
};

TEST_F(Controls, FormFromResourceHasItsComponentsHandlersAndForwardReferences) {
  auto* f = Create<TResForm>(Application);
  form = f;
  EXPECT_EQ(f->Caption(), L"Ввод пароля");
  EXPECT_EQ(f->BorderStyle(), bsDialog);
  ASSERT_NE(f->ButtonCancel, nullptr);
  EXPECT_EQ(f->ButtonCancel->PopupMenu(), f->Menu1) << "a reference to a component described later";
  ASSERT_EQ(f->Menu1->Items()->Count(), 1);
  TMenuItem* item = f->Menu1->Items()->Items(0);
  EXPECT_EQ(item->Caption(), L"Первый");
  EXPECT_EQ(item->Tag(), 7);
  item->Click();
  EXPECT_EQ(f->clicks, (std::vector<std::wstring>{L"Item1"})) << "a menu item's sender is the item";
  EXPECT_EQ(f->Edit1->PasswordChar(), L'*');
  f->Edit1->SetText(L"secret");
  PostMessageW(f->ButtonCancel->Handle(), BM_CLICK, 0, 0);
  {
    const testsupport::ModalWatchdog watchdog("the form was still shown modally: the posted click did not end it");
    EXPECT_EQ(f->ShowModal(), mrCancel);
  }
  EXPECT_EQ(f->shows, 1);
  EXPECT_EQ(f->Edit1->Text(), L"") << "OnShow ran";
  EXPECT_EQ(f->clicks.back(), L"ButtonCancel");
  RECT client{};
  GetClientRect(f->Handle(), &client);
  EXPECT_EQ(client.right, 224);
  EXPECT_EQ(client.bottom, 129);
  EXPECT_EQ(SendMessageW(f->Edit1->Handle(), EM_GETPASSWORDCHAR, 0, 0), L'*');
  EXPECT_EQ(FindChild(f->Handle(), L"Button", L"Cansel"), f->ButtonCancel->Handle());
}

TEST_F(Controls, MalformedDescriptionsNameTheirLine) {
  struct Case {
    const wchar_t* resource;
    const wchar_t* line;
    const wchar_t* mention;
  };
  const Case cases[] = {
      {L"TBADFORM", L"line 5", L"TBADFORM"},      // a missing '='
      {L"TBADPROP", L"line 5", L"tlMiddle"},      // a value the property does not know
      {L"TNOSUCHFORM", nullptr, L"TNOSUCHFORM"},  // not among the resources at all
  };
  for (const Case& c : cases) {
    try {
      auto* f = new TResForm(Application, c.resource);
      Free(f);
      ADD_FAILURE() << "no error for " << std::string(c.resource, c.resource + wcslen(c.resource));
    } catch (const EFormError& e) {
      if (c.line) EXPECT_NE(e.Message().find(c.line), std::wstring::npos) << e.what();
      EXPECT_NE(e.Message().find(c.mention), std::wstring::npos) << e.what();
    }
  }
  EXPECT_EQ(Screen->FindForm(L"BadForm1"), nullptr) << "a form that failed to read is gone";
}

TEST_F(Controls, PageControlIndexRules) {
  MakeForm();
  auto* pc = Make<TPageControl>(form, 8, 8, 400, 250);
  pc->SetMultiLine(true);
  pc->SetStyle(tsFlatButtons);
  std::vector<TTabSheet*> sheets;
  for (int i = 0; i < 4; ++i) {
    auto* s = Create<TTabSheet>(form);
    s->SetPageControl(pc);
    s->SetCaption(L"Страница " + std::to_wstring(i));
    sheets.push_back(s);
  }
  int changes = 0;
  pc->OnChange = [&](TObject*) { ++changes; };
  ShowActive(form);
  EXPECT_EQ(pc->ActivePageIndex(), 0);
  const LONG_PTR style = GetWindowLongPtrW(pc->Handle(), GWL_STYLE);
  EXPECT_TRUE(style & TCS_MULTILINE);
  EXPECT_TRUE(style & TCS_FLATBUTTONS);
  EXPECT_EQ(GetParent(sheets[2]->Handle()), pc->Handle()) << "sheets are windows inside the tab control";

  pc->SetActivePageIndex(2);
  EXPECT_EQ(pc->ActivePageIndex(), 2);
  EXPECT_EQ(SendMessageW(pc->Handle(), TCM_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(IsWindowVisible(sheets[2]->Handle()));
  EXPECT_FALSE(IsWindowVisible(sheets[0]->Handle()));
  for (int bad : {-1, 4, 99}) {
    pc->SetActivePageIndex(bad);
    EXPECT_EQ(pc->ActivePageIndex(), 2) << "index " << bad << " is refused";
  }
  sheets[3]->SetTabVisible(false);
  EXPECT_EQ(SendMessageW(pc->Handle(), TCM_GETITEMCOUNT, 0, 0), 3);
  pc->SetActivePageIndex(3);
  EXPECT_EQ(pc->ActivePageIndex(), 2) << "a page without a tab is refused";
  sheets[2]->SetTabVisible(false);
  EXPECT_EQ(pc->ActivePageIndex(), 1) << "hiding the active tab activates a neighbour";
  EXPECT_EQ(SendMessageW(pc->Handle(), TCM_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(changes, 0) << "changes from code run no OnChange";

  // A click on the first tab is a user change.
  RECT tab{};
  SendMessageW(pc->Handle(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
  LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  SendMessageW(pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(pc->Handle(), WM_LBUTTONUP, 0, at);
  Pump();
  EXPECT_EQ(pc->ActivePageIndex(), 0);
  EXPECT_EQ(changes, 1);
}

TEST_F(Controls, StatusBarPanelsClicksAndPopupMenu) {
  MakeForm();
  auto* bar = Create<TStatusBar>(form);
  bar->SetParent(form);
  const int widths[] = {60, 60, 200, 50};
  const TAlignment aligns[] = {taCenter, taCenter, taCenter, taRightJustify};
  for (int i = 0; i < 4; ++i) {
    TStatusPanel* p = bar->Panels()->Add();
    p->SetWidth(widths[i]);
    p->SetAlignment(aligns[i]);
  }
  bar->Panels()->Items(1)->SetText(L"?");
  auto* image = Create<TImage>(form);
  image->SetParent(bar);
  image->SetBounds(20, 2, 16, 16);
  image->SetEnabled(false);
  int clicks = 0, popups = 0;
  bar->OnClick = [&](TObject*) { ++clicks; };
  auto* menu = Create<TPopupMenu>(form);
  menu->OnPopup = [&](TObject*) { ++popups; };
  auto* item = Create<TMenuItem>(menu);
  item->SetCaption(L"COM1");
  menu->Items()->Add(item);
  bar->SetPopupMenu(menu);
  ShowActive(form);
  HWND h = bar->Handle();
  EXPECT_EQ(WindowClass(h), L"msctls_statusbar32");
  EXPECT_EQ(bar->Top() + bar->Height(), form->ClientHeight()) << "aligned to the bottom";
  EXPECT_EQ(SendMessageW(h, SB_GETPARTS, 0, 0), 4);
  bar->Panels()->Items(2)->SetText(L"Выполнено, OK");
  wchar_t text[128] = {};
  SendMessageW(h, SB_GETTEXTW, 2, reinterpret_cast<LPARAM>(text));
  EXPECT_NE(std::wstring(text).find(L"Выполнено, OK"), std::wstring::npos);
  // A left click on the disabled image is the bar's.
  SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 8));
  SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(25, 8));
  EXPECT_EQ(clicks, 1);
  int shownItems = -1;
  HWND foregroundWhileOpen = nullptr;
  ASSERT_EQ(GetActiveWindow(), form->Handle());
  {
    const testsupport::OpenMenuReader reader([&](HWND shown) {
      shownItems = GetMenuItemCount(testsupport::MenuOfWindow(shown));
      foregroundWhileOpen = GetForegroundWindow();
    });
    SendMessageW(h, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(100, 8));
    SendMessageW(h, WM_RBUTTONUP, 0, MAKELPARAM(100, 8));
    EXPECT_TRUE(reader.Read()) << "no pop-up menu showed";
  }
  EXPECT_EQ(popups, 1) << "a right click opens the pop-up menu once";
  EXPECT_EQ(shownItems, 1) << "the menu shows its one item";
  // The menu belongs to the bar's form, which keeps the activation and the keyboard.
  EXPECT_EQ(foregroundWhileOpen, form->Handle()) << "the menu's owner: " << foregroundWhileOpen;
  EXPECT_EQ(GetActiveWindow(), form->Handle()) << "active after the menu: " << GetActiveWindow();
  EXPECT_EQ(clicks, 1);
  bar->SetTag(1);
  EXPECT_EQ(GetOrdProp(bar, L"Tag"), 1);
}

// Two 16 x 16 images: red, then blue.
TImageList* RedAndBlue(TComponent* owner) {
  auto* list = Create<TImageList>(owner);
  for (TColor c : {clRed, clBlue}) {
    TBitmap b;
    b.SetPixelFormat(pf24bit);
    b.SetSize(16, 16);
    b.Canvas()->Brush()->SetColor(c);
    b.Canvas()->FillRect({0, 0, 16, 16});
    list->Add(&b, nullptr);
  }
  return list;
}

TEST_F(Controls, BitBtnShowsTheImageItsIndexNames) {
  MakeForm();
  TImageList* images = RedAndBlue(form);
  auto* button = Make<TBitBtn>(form, 8, 8, 90, 30);
  button->SetCaption(L"Set");
  button->SetImages(images);
  button->SetImageIndex(0);
  button->SetLayout(blGlyphLeft);
  button->SetMargin(6);
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  ShowActive(form);
  HWND h = button->Handle();
  EXPECT_EQ(WindowText(h), L"Set");
  EXPECT_EQ(GetWindowLongPtrW(h, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  auto glyphPixel = [&] {
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(h);
    RECT r{};
    GetClientRect(h, &r);
    COLORREF c = GetPixel(dc, 6 + 3 + 8, r.bottom / 2);
    ReleaseDC(h, dc);
    return c;
  };
  EXPECT_EQ(glyphPixel(), RGB(255, 0, 0));
  button->SetImageIndex(1);
  EXPECT_EQ(glyphPixel(), RGB(0, 0, 255));
  SendMessageW(h, BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 1);
  Free(images);
  EXPECT_EQ(button->Images(), nullptr) << "the button forgets a freed image list";
  glyphPixel();
}

TEST_F(Controls, PlainButtonHandsItsImagesToTheSystemButton) {
  MakeForm();
  TImageList* images = RedAndBlue(form);
  auto* button = Make<TButton>(form, 8, 8, 90, 30);
  button->SetImages(images);
  SetPropText(button, L"ImageMargins.Left", L"4");
  ShowActive(form);
  BUTTON_IMAGELIST bil{};
  SendMessageW(button->Handle(), BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&bil));
  EXPECT_EQ(bil.himl, nullptr) << "no ImageIndex, no image";
  button->SetImageIndex(1);
  SendMessageW(button->Handle(), BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&bil));
  ASSERT_NE(bil.himl, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(bil.himl), 6) << "one image per state";
  EXPECT_EQ(bil.margin.left, 4);
}

TEST_F(Controls, PageControlTabsShowTheirSheetsImages) {
  MakeForm();
  TImageList* images = RedAndBlue(form);
  auto* pc = Make<TPageControl>(form, 8, 8, 300, 200);
  for (int i = 0; i < 2; ++i) {
    auto* s = Create<TTabSheet>(form);
    s->SetPageControl(pc);
    s->SetCaption(L"P" + std::to_wstring(i));
    s->SetImageIndex(1 - i);
  }
  pc->SetImages(images);
  ShowActive(form);
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(pc->Handle(), TCM_GETIMAGELIST, 0, 0)), images->Handle());
  TCITEMW item{};
  item.mask = TCIF_IMAGE;
  SendMessageW(pc->Handle(), TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(item.iImage, 1);
}

TEST_F(Controls, PageControlFixedTabSizesOwnerDrawnTabsAndTabHints) {
  MakeForm();
  auto* pc = Make<TPageControl>(form, 8, 8, 300, 200);
  for (int i = 0; i < 2; ++i) {
    auto* s = Create<TTabSheet>(form);
    s->SetPageControl(pc);
    s->SetCaption(L"P" + std::to_wstring(i));
    s->SetHint(L"hint " + std::to_wstring(i));
  }
  pc->SetTabWidth(70);
  pc->SetTabHeight(30);
  std::vector<int> drawn;
  pc->OnDrawTab = [&](TPageControl* c, int tab, const TRect& r, bool) {
    EXPECT_NE(c->Canvas()->Handle(), nullptr);
    // The control hands over the tab's place (the selected one a little larger).
    const TRect t = c->TabRect(tab);
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    EXPECT_TRUE(x >= t.Left && x < t.Right && y >= t.Top && y < t.Bottom) << tab;
    drawn.push_back(tab);
  };
  pc->SetOwnerDraw(true);
  ShowActive(form);
  EXPECT_TRUE(GetWindowLongPtrW(pc->Handle(), GWL_STYLE) & TCS_OWNERDRAWFIXED);
  const TRect first = pc->TabRect(0);
  EXPECT_EQ(first.Right - first.Left, 70);
  EXPECT_EQ(first.Bottom - first.Top, 30);
  EXPECT_EQ(pc->TabRect(2), TRect{}) << "no third tab";
  RedrawWindow(pc->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_NE(std::count(drawn.begin(), drawn.end(), 1), 0) << "the second tab was drawn by the event";

  const TRect second = pc->TabRect(1);
  THintInfo info;
  info.HintControl = pc;
  info.CursorPos = TPoint{(second.Left + second.Right) / 2, (second.Top + second.Bottom) / 2};
  EXPECT_EQ(pc->IndexOfTabAt(info.CursorPos.X, info.CursorPos.Y), 1);
  EXPECT_EQ(pc->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)), 0);
  EXPECT_EQ(info.HintStr, L"hint 1");
  info.HintStr = L"own";
  info.CursorPos = TPoint{150, 150};
  pc->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.HintStr, L"own") << "below the tabs the control's own hint stays";
}

// A windowed control freed while it still has its parent leaves the parent's tab order with it:
// showing the parent again must not reach the freed control.
// A press whose mouse capture goes away (another window takes it, modes are cancelled) is no
// click: the release that comes over the control afterwards fires nothing, on a window and on a
// windowless control alike.
TEST_F(Controls, APressThatLosesTheMouseIsNoClick) {
  MakeForm();
  auto* panel = Make<TPanel>(form, 10, 10, 100, 50);
  auto* label = Make<TLabel>(form, 10, 80, 100, 20);
  label->SetAutoSize(false);
  label->SetCaption(L"label");
  int clicks = 0;
  panel->OnClick = label->OnClick = [&](TObject*) { ++clicks; };
  form->Handle();
  const HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  struct Case {
    const char* name;
    HWND wnd;
    POINT at;
    bool cancelModes;
  };
  const Case cases[] = {
      {"panel, taken", panel->Handle(), {20, 20}, false},
      {"panel, modes cancelled", panel->Handle(), {20, 20}, true},
      {"label, taken", form->Handle(), {20, 90}, false},
      {"label, modes cancelled", form->Handle(), {20, 90}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    SendMessageW(c.wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.at.x, c.at.y));
    ASSERT_EQ(GetCapture(), c.wnd);
    if (c.cancelModes)
      SendMessageW(c.wnd, WM_CANCELMODE, 0, 0);
    else
      SetCapture(other);
    EXPECT_NE(GetCapture(), c.wnd);
    if (GetCapture() == other) ReleaseCapture();
    SendMessageW(c.wnd, WM_LBUTTONUP, 0, MAKELPARAM(c.at.x, c.at.y));
    EXPECT_EQ(clicks, 0);
    // The next whole click is one again.
    SendMessageW(c.wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.at.x, c.at.y));
    SendMessageW(c.wnd, WM_LBUTTONUP, 0, MAKELPARAM(c.at.x, c.at.y));
    EXPECT_EQ(clicks, 1);
  }
  DestroyWindow(other);
}

TEST_F(Controls, AWindowedControlFreedInItsParentLeavesItsTabOrder) {
  MakeForm();
  auto* first = Make<TButton>(form, 10, 10, 75, 25);
  auto* second = Make<TButton>(form, 10, 40, 75, 25);
  auto* label = Make<TLabel>(form, 10, 70, 75, 25);
  ASSERT_EQ(second->TabOrder(), 1);
  Free(first);
  EXPECT_EQ(second->TabOrder(), 0) << "the freed button is out of the tab order";
  EXPECT_EQ(form->ControlCount(), 2);
  ShowActive(form);
  form->Hide();
  form->Show();
  Pump();
  EXPECT_TRUE(second->Showing());
  EXPECT_TRUE(label->Visible());
}

TEST_F(Controls, AlignedAndAnchoredControlsFollowTheirParent) {
  MakeForm();
  form->SetClientSize(400, 300);
  auto* bar = Make<TStatusBar>(form, 0, 0, 100, 19);
  auto* top = Make<TPanel>(form, 0, 0, 100, 40);
  top->SetAlign(alTop);
  auto* client = Make<TPanel>(form, 0, 0, 10, 10);
  client->SetAlign(alClient);
  auto* corner = Make<TButton>(client, 300, 200, 75, 25);
  corner->SetAnchors({akRight, akBottom});
  ShowActive(form);
  EXPECT_EQ(top->Width(), 400);
  EXPECT_EQ(bar->Top(), 300 - 19);
  EXPECT_EQ(client->Top(), 40);
  EXPECT_EQ(client->Height(), 300 - 40 - 19);
  const int rightGap = client->ClientWidth() - corner->Left();
  const int bottomGap = client->ClientHeight() - corner->Top();
  form->SetClientSize(500, 350);
  Pump();
  EXPECT_EQ(top->Width(), 500);
  EXPECT_EQ(bar->Top(), 350 - 19);
  EXPECT_EQ(client->ClientWidth() - corner->Left(), rightGap);
  EXPECT_EQ(client->ClientHeight() - corner->Top(), bottomGap);
}

// What the drag tests see: every call of the drag events, in order.
struct DragLog {
  struct Over {
    TObject* sender;
    TObject* source;
    int x, y;
    TDragState state;
  };
  std::vector<Over> overs;
  std::vector<Over> drops;  // state unused
  std::vector<std::pair<TObject*, TPoint>> ends;
  int starts = 0;
  void Watch(TControl* target, bool accept) {
    target->OnDragOver = [this, accept](TObject* sender, TObject* source, int x, int y, TDragState state, bool& ok) {
      EXPECT_TRUE(ok) << "a control with a handler takes what comes unless it says no";
      overs.push_back({sender, source, x, y, state});
      ok = accept;
    };
    target->OnDragDrop = [this](TObject* sender, TObject* source, int x, int y) {
      drops.push_back({sender, source, x, y, dsDragMove});
    };
  }
  void WatchSource(TControl* source) {
    source->OnStartDrag = [this](TObject*, TObject*&) { ++starts; };
    source->OnEndDrag = [this](TObject*, TObject* target, int x, int y) { ends.push_back({target, TPoint{x, y}}); };
  }
};

// Moves the dragging pointer (or releases it) at a point of Control's client area.
void DragPointer(UINT msg, TControl* control, int x, int y) {
  const HWND capture = GetCapture();
  ASSERT_NE(capture, nullptr) << "no window holds the mouse during the drag";
  const TPoint screen = control->ClientToScreen(TPoint{x, y});
  POINT p{screen.X, screen.Y};
  ScreenToClient(capture, &p);
  SendMessageW(capture, msg, 0, MAKELPARAM(p.x, p.y));
}

// A shown form with three panels side by side: the one dragged, one that takes it, one that refuses.
class Dragging : public Controls {
 protected:
  void SetUp() override {
    Controls::SetUp();
    MakeForm();
    form->SetClientSize(400, 200);
    source = Make<TPanel>(form, 10, 10, 80, 80);
    taker = Make<TPanel>(form, 110, 10, 80, 80);
    refuser = Make<TPanel>(form, 210, 10, 80, 80);
    ShowActive(form);
  }
  TPanel* source = nullptr;
  TPanel* taker = nullptr;
  TPanel* refuser = nullptr;
};

// A left press's drag reaches each control under the pointer, which answers whether it takes the
// dragged control; released over one that does, it is dropped there; the source hears where.
TEST_F(Dragging, DraggedControlGoesToTheControlThatTakesIt) {
  DragLog log;
  log.Watch(taker, true);
  log.Watch(refuser, false);
  log.WatchSource(source);
  const TPoint start = source->ClientToScreen(TPoint{40, 40});
  SetCursorPos(start.X, start.Y);
  source->BeginDrag(true);
  ASSERT_TRUE(source->Dragging());
  EXPECT_EQ(log.starts, 1);
  DragPointer(WM_MOUSEMOVE, refuser, 5, 6);
  DragPointer(WM_MOUSEMOVE, taker, 7, 8);
  DragPointer(WM_MOUSEMOVE, taker, 9, 10);
  DragPointer(WM_LBUTTONUP, taker, 11, 12);
  EXPECT_FALSE(source->Dragging());
  EXPECT_EQ(GetCapture(), nullptr) << "the drag keeps the mouse after the drop";
  struct Want {
    TObject* sender;
    int x, y;
    TDragState state;
  };
  const Want want[] = {{refuser, 5, 6, dsDragEnter},
                       {refuser, 5, 6, dsDragLeave},
                       {taker, 7, 8, dsDragEnter},
                       {taker, 9, 10, dsDragMove},
                       {taker, 11, 12, dsDragMove}};
  ASSERT_EQ(log.overs.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(log.overs[i].sender, want[i].sender);
    EXPECT_EQ(log.overs[i].source, source);
    EXPECT_EQ(log.overs[i].x, want[i].x);
    EXPECT_EQ(log.overs[i].y, want[i].y);
    EXPECT_EQ(log.overs[i].state, want[i].state);
  }
  ASSERT_EQ(log.drops.size(), 1u);
  EXPECT_EQ(log.drops[0].sender, taker);
  EXPECT_EQ(log.drops[0].source, source);
  EXPECT_EQ(log.drops[0].x, 11);
  EXPECT_EQ(log.drops[0].y, 12);
  ASSERT_EQ(log.ends.size(), 1u);
  EXPECT_EQ(log.ends[0].first, taker);
  EXPECT_EQ(log.ends[0].second, (TPoint{11, 12}));
  SetCursorPos(0, 0);
}

// No drop where the control under the pointer says no, nor when the mouse goes elsewhere; a drag
// that waits for its threshold tells nobody of a smaller move; an automatic one starts on a press.
TEST_F(Dragging, DragEndsWithoutADropWhereNothingTakesIt) {
  struct Case {
    const char* name;
    std::function<void()> begin;
    std::function<void()> finish;
    std::size_t overs;  // drag-over calls the finish leaves, all on the refuser or the taker
    bool sourceTakes;   // the source would take itself: a drag that started would drop there
  };
  const TPoint start = source->ClientToScreen(TPoint{40, 40});
  const Case cases[] = {
      {"released over a control that refuses", [&] { source->BeginDrag(true); },
       [&] { DragPointer(WM_LBUTTONUP, refuser, 5, 5); }, 2, false},
      {"capture taken away over a control that takes it", [&] { source->BeginDrag(true); },
       [&] {
         DragPointer(WM_MOUSEMOVE, taker, 5, 5);
         SetCapture(form->Handle());
         ReleaseCapture();
       },
       2, false},
      {"short of the threshold", [&] { source->BeginDrag(false, 10); },
       [&] {
         DragPointer(WM_MOUSEMOVE, source, 45, 45);
         DragPointer(WM_LBUTTONUP, source, 46, 46);
       },
       0, true},
      {"automatic, released where it was pressed",
       [&] {
         source->SetDragMode(dmAutomatic);
         SendMessageW(source->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 40));
       },
       [&] { DragPointer(WM_LBUTTONUP, source, 40, 40); }, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DragLog log;
    log.Watch(taker, true);
    log.Watch(refuser, false);
    log.WatchSource(source);
    source->OnDragOver = nullptr;
    source->OnDragDrop = nullptr;
    if (c.sourceTakes) log.Watch(source, true);
    SetCursorPos(start.X, start.Y);
    c.begin();
    ASSERT_TRUE(source->Dragging());
    c.finish();
    EXPECT_FALSE(source->Dragging());
    EXPECT_TRUE(log.drops.empty());
    EXPECT_EQ(log.overs.size(), c.overs);
    if (!log.overs.empty()) EXPECT_EQ(log.overs.back().state, dsDragLeave);
    ASSERT_EQ(log.ends.size(), 1u);
    EXPECT_EQ(log.ends[0].first, nullptr);
    source->SetDragMode(dmManual);
  }
  SetCursorPos(0, 0);
}

// Docking by hand tells the control before it goes and, once the site has placed it, where.
TEST_F(Controls, ManualDockTellsTheControlBeforeAndAfter) {
  MakeForm();
  auto* site = Make<TPanel>(form, 200, 10, 150, 150);
  auto* client = Make<TPanel>(form, 10, 10, 60, 40);
  std::vector<std::wstring> heard;
  client->OnStartDock = [&](TObject* sender, TObject*&) {
    EXPECT_EQ(sender, client);
    heard.push_back(client->Parent() == form ? L"start on the form" : L"start elsewhere");
  };
  client->OnEndDock = [&](TObject* sender, TObject* target, int x, int y) {
    EXPECT_EQ(sender, client);
    EXPECT_EQ(target, site);
    EXPECT_EQ(x, client->Left());
    EXPECT_EQ(y, client->Top());
    heard.push_back(client->Parent() == site ? L"end on the site" : L"end elsewhere");
  };
  client->ManualDock(site);
  EXPECT_EQ(heard, (std::vector<std::wstring>{L"start on the form", L"end on the site"}));
}

// The context-menu event sees the click in client coordinates (-1, -1 from the keyboard) and may
// keep the menu away.
TEST_F(Controls, ContextPopupEventComesFirstAndMayKeepTheMenuAway) {
  MakeForm();
  auto* panel = Make<TPanel>(form, 20, 30, 100, 80);
  ShowActive(form);
  std::vector<TPoint> seen;
  bool handle = true;
  panel->OnContextPopup = [&](TObject* sender, TPoint at, bool& handled) {
    EXPECT_EQ(sender, panel);
    EXPECT_FALSE(handled);
    seen.push_back(at);
    handled = handle;
  };
  const TPoint screen = panel->ClientToScreen(TPoint{15, 25});
  EXPECT_EQ(SendMessageW(panel->Handle(), WM_CONTEXTMENU, WPARAM(panel->Handle()), MAKELPARAM(screen.X, screen.Y)), 1);
  EXPECT_EQ(SendMessageW(panel->Handle(), WM_CONTEXTMENU, WPARAM(panel->Handle()), MAKELPARAM(-1, -1)), 1);
  handle = false;
  EXPECT_EQ(SendMessageW(panel->Handle(), WM_CONTEXTMENU, WPARAM(panel->Handle()), MAKELPARAM(screen.X, screen.Y)), 0);
  EXPECT_EQ(seen, (std::vector<TPoint>{{15, 25}, {-1, -1}, {15, 25}}));
}

TEST_F(Controls, PanelsSingleBorderIsSunkenWithCtl3DAndAFlatLineWithout) {
  MakeForm();
  auto* panel = Make<TPanel>(form, 10, 10, 100, 40);
  panel->SetBorderStyle(bsSingle);
  EXPECT_NE(GetWindowLongPtrW(panel->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  EXPECT_EQ(panel->ClientWidth(), 100 - 4);
  panel->SetCtl3D(false);
  EXPECT_EQ(GetWindowLongPtrW(panel->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  EXPECT_NE(GetWindowLongPtrW(panel->Handle(), GWL_STYLE) & WS_BORDER, 0);
  EXPECT_EQ(panel->ClientWidth(), 100 - 2);
  panel->SetBorderStyle(bsNone);
  EXPECT_EQ(GetWindowLongPtrW(panel->Handle(), GWL_STYLE) & WS_BORDER, 0);
  EXPECT_EQ(panel->ClientWidth(), 100);
}

// What each reading order asks of the window: reading from the right, the vertical bar at the
// left, and right alignment for content that keeps to the left in a left-to-right layout.
TEST_F(Controls, WindowsTakeTheStylesOfTheirReadingOrderAndTakeThemAgainWhenItChanges) {
  constexpr LONG_PTR rtl = WS_EX_RTLREADING, left = WS_EX_LEFTSCROLLBAR, right = WS_EX_RIGHT;
  constexpr LONG_PTR all = rtl | left | right;
  const struct {
    TBiDiMode mode;
    LONG_PTR panel, leftEdit, rightEdit, checkBox;
  } cases[] = {
      {bdLeftToRight, 0, 0, 0, 0},
      {bdRightToLeft, all, all, rtl | left, all},
      {bdRightToLeftNoAlign, rtl | left, rtl | left, rtl | left, rtl | left},
      {bdRightToLeftReadingOnly, rtl, rtl, rtl, rtl},
  };
  MakeForm();
  auto* panel = Make<TPanel>(form, 10, 10, 100, 40);
  auto* leftEdit = Make<TEdit>(form, 10, 60, 100, 21);
  auto* rightEdit = Make<TEdit>(form, 10, 90, 100, 21);
  rightEdit->SetAlignment(taRightJustify);
  // A check box's caption keeps to the right by default, so mirrored it keeps to the left.
  auto* checkBox = Make<TCheckBox>(form, 10, 120, 100, 17);
  const auto exStyle = [](TWinControl* c) {
    return GetWindowLongPtrW(c->Handle(), GWL_EXSTYLE) & (rtl | left | right);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    for (TWinControl* w : {static_cast<TWinControl*>(panel), static_cast<TWinControl*>(leftEdit),
                           static_cast<TWinControl*>(rightEdit), static_cast<TWinControl*>(checkBox)})
      w->SetBiDiMode(c.mode);
    EXPECT_EQ(exStyle(panel), c.panel);
    EXPECT_EQ(exStyle(leftEdit), c.leftEdit);
    EXPECT_EQ(exStyle(rightEdit), c.rightEdit);
    EXPECT_EQ(exStyle(checkBox), c.checkBox);
    // The edit's own alignment style mirrors with the layout.
    EXPECT_EQ((GetWindowLongPtrW(leftEdit->Handle(), GWL_STYLE) & ES_RIGHT) != 0, c.mode == bdRightToLeft);
    EXPECT_EQ((GetWindowLongPtrW(rightEdit->Handle(), GWL_STYLE) & ES_RIGHT) != 0, c.mode != bdRightToLeft);
  }
  // A form keeps its reading order beside the styles of its border.
  auto* rtlForm = Create<TForm>(Application);
  rtlForm->SetBorderStyle(bsDialog);
  rtlForm->SetBiDiMode(bdRightToLeft);
  const LONG_PTR formExStyle = GetWindowLongPtrW(rtlForm->Handle(), GWL_EXSTYLE);
  EXPECT_EQ(formExStyle & all, all);
  EXPECT_NE(formExStyle & WS_EX_DLGMODALFRAME, 0);
  Free(rtlForm);
}

TEST_F(Controls, ChildrenTakeTheFormsFontUntilTheyGetTheirOwn) {
  MakeForm();
  auto* group = Make<TGroupBox>(form, 8, 8, 200, 100);
  auto* button = Make<TButton>(group, 8, 20, 80, 25);
  auto* own = Make<TButton>(group, 100, 20, 80, 25);
  SetPropText(form, L"Font.Name", L"Tahoma");
  SetPropText(form, L"Font.Size", L"10");
  SetPropText(own, L"Font.Style", L"[fsBold]");
  ShowActive(form);
  auto face = [](HWND w) {
    LOGFONTW lf{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return lf;
  };
  EXPECT_STREQ(face(button->Handle()).lfFaceName, L"Tahoma");
  EXPECT_EQ(button->Font()->Size(), 10);
  EXPECT_TRUE(button->ParentFont());
  EXPECT_FALSE(own->ParentFont()) << "a font of its own ends the link to the parent";
  EXPECT_EQ(face(own->Handle()).lfWeight, FW_BOLD);
  form->Font()->SetName(L"Arial");
  EXPECT_STREQ(face(button->Handle()).lfFaceName, L"Arial") << "later changes reach the children";
  EXPECT_NE(std::wstring(face(own->Handle()).lfFaceName), L"Arial");
}

// The first visible window of ClassName among Parent's descendants, or among the thread's
// top-level windows without a Parent; nullptr when there is none yet.
HWND VisibleWindowOf(HWND Parent, const wchar_t* ClassName) {
  struct Search {
    const wchar_t* name;
    HWND found = nullptr;
    static BOOL CALLBACK Each(HWND w, LPARAM p) {
      auto* s = reinterpret_cast<Search*>(p);
      wchar_t cls[32] = {};
      GetClassNameW(w, cls, 32);
      if (wcscmp(cls, s->name) != 0 || !IsWindowVisible(w)) return TRUE;
      s->found = w;
      return FALSE;
    }
  } search{ClassName};
  if (Parent != nullptr)
    EnumChildWindows(Parent, &Search::Each, reinterpret_cast<LPARAM>(&search));
  else
    EnumThreadWindows(GetCurrentThreadId(), &Search::Each, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The visible file dialog of this thread, or none yet.
HWND ShownFileDialog() { return VisibleWindowOf(nullptr, L"#32770"); }

void CALLBACK AnswerFileDialog(HWND, UINT, UINT_PTR id, DWORD) {
  // The dialog runs its own loop: find it, type the name and press Open.
  HWND dialog = ShownFileDialog();
  if (!dialog) return;
  KillTimer(nullptr, id);
  SendMessageW(dialog, CDM_SETCONTROLTEXT, 0x047c /* edt1 */, reinterpret_cast<LPARAM>(L"C:\\windows\\win.ini"));
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

// Runs the dialog while Answer ticks; the watchdog ends a dialog left open, saying Unanswered.
bool ExecuteAnswered(TOpenDialog& dialog, TIMERPROC answer, const char* unanswered) {
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, answer);
  bool chosen = false;
  {
    const testsupport::ModalWatchdog watchdog(unanswered);
    chosen = dialog.Execute();
  }
  KillTimer(nullptr, timer);
  return chosen;
}

TEST_F(Controls, OpenDialogReturnsTheChosenFile) {
  TOpenDialog dialog(nullptr);
  dialog.Filter = L"Settings (*.ini)|*.ini|All files|*.*";
  dialog.DefaultExt = L"ini";
  dialog.Options.Include(ofFileMustExist);
  ASSERT_TRUE(ExecuteAnswered(dialog, &AnswerFileDialog, "the open dialog was still up: the file was not taken"));
  EXPECT_TRUE(SameText(dialog.FileName, L"C:\\windows\\win.ini"))
      << std::string(dialog.FileName.begin(), dialog.FileName.end());
  EXPECT_EQ(dialog.FilterIndex, 1);
}

// Selects the first entry of the dialog's list as a user's click would; cancels the dialog on a
// later tick (a selected folder would take an answer as the way into it).
void CALLBACK SelectAndCancelFileDialog(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = ShownFileDialog();
  if (!dialog) return;
  const HWND list = VisibleWindowOf(dialog, WC_LISTVIEWW);
  if (!list || SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 0) return;  // the folder is still being read
  if (SendMessageW(list, LVM_GETITEMSTATE, 0, LVIS_SELECTED) == 0) {
    LVITEMW item{};
    item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
    return;
  }
  KillTimer(nullptr, id);
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

TEST_F(Controls, OpenDialogTellsOfEachChangeOfItsSelection) {
  TOpenDialog dialog(nullptr);
  dialog.InitialDir = L"C:\\windows";
  std::vector<TObject*> senders;
  dialog.OnSelectionChange = [&](TObject* sender) { senders.push_back(sender); };
  EXPECT_FALSE(ExecuteAnswered(dialog, &SelectAndCancelFileDialog,
                               "the open dialog was still up: nothing was selected, or the dialog not cancelled"));
  ASSERT_FALSE(senders.empty()) << "selecting a file in the list told nobody";
  EXPECT_EQ(senders.front(), &dialog);
}

TEST_F(Controls, ImageWithATransparentColourShowsItsParentThroughIt) {
  MakeForm();
  auto* bar = Create<TStatusBar>(form);
  bar->SetParent(form);
  auto* image = Create<TImage>(form);
  image->SetParent(bar);
  image->SetBounds(4, 2, 16, 16);
  TBitmap* bitmap = image->Picture()->Bitmap();
  bitmap->SetSize(16, 16);
  bitmap->Canvas()->Brush()->SetColor(clFuchsia);
  bitmap->Canvas()->FillRect({0, 0, 16, 16});
  bitmap->Canvas()->Brush()->SetColor(clRed);
  bitmap->Canvas()->FillRect({4, 4, 12, 12});
  bitmap->SetTransparentColor(clFuchsia);
  image->SetTransparent(true);
  ShowActive(form);
  RedrawWindow(bar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  HDC dc = GetDC(bar->Handle());
  const COLORREF centre = GetPixel(dc, 4 + 8, 2 + 8);
  const COLORREF corner = GetPixel(dc, 4 + 1, 2 + 1);
  ReleaseDC(bar->Handle(), dc);
  EXPECT_EQ(centre, RGB(255, 0, 0));
  EXPECT_NE(corner, RGB(255, 0, 255)) << "the transparent colour lets the bar show";
}

TEST_F(Controls, ListViewReportColumnsItemsAndCheckChanges) {
  MakeForm();
  auto* lv = Make<TListView>(form, 8, 8, 450, 200);
  lv->SetViewStyle(vsReport);
  lv->SetCheckboxes(true);
  lv->SetGridLines(true);
  lv->SetRowSelect(true);
  for (const wchar_t* caption : {L"№ (вып.)", L"Date", L"Time"}) lv->Columns()->Add()->SetCaption(caption);
  TListItem* placeholder = lv->Items()->Add();
  placeholder->SetCaption(L"-----");
  placeholder->SubItems()->Add(L"--.--.--");
  placeholder->SubItems()->Add(L"--:--:--");
  std::vector<std::pair<std::wstring, TItemChange>> changes;
  lv->OnChange = [&](TObject*, TListItem* item, TItemChange change) {
    changes.push_back({item->Caption(), change});
    if (change == ctState && item->Caption() == L"-----" && item->Checked()) item->SetChecked(false);
  };
  ShowActive(form);
  HWND h = lv->Handle();
  EXPECT_EQ(WindowClass(h), L"SysListView32");
  const DWORD ex = static_cast<DWORD>(SendMessageW(h, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
  EXPECT_TRUE(ex & LVS_EX_CHECKBOXES);
  EXPECT_TRUE(ex & LVS_EX_GRIDLINES);
  EXPECT_TRUE(ex & LVS_EX_FULLROWSELECT);
  for (int i = 1; i <= 40; ++i) {
    TListItem* item = lv->Items()->Add();
    item->SetCaption(std::to_wstring(i));
    item->SubItems()->Add(L"11.12.3");
    item->SetStateIndex(i % 2);
    item->MakeVisible(false);
  }
  EXPECT_EQ(SendMessageW(h, LVM_GETITEMCOUNT, 0, 0), 41);
  wchar_t text[64] = {};
  LVITEMW get{};
  get.iSubItem = 1;
  get.pszText = text;
  get.cchTextMax = 64;
  SendMessageW(h, LVM_GETITEMTEXTW, 5, reinterpret_cast<LPARAM>(&get));
  EXPECT_STREQ(text, L"11.12.3");
  EXPECT_TRUE(lv->Items()->Items(5)->Checked());
  EXPECT_FALSE(lv->Items()->Items(6)->Checked());
  EXPECT_GE(SendMessageW(h, LVM_GETTOPINDEX, 0, 0), 10) << "MakeVisible scrolled to the last item";
  changes.clear();
  placeholder->SetChecked(true);
  EXPECT_FALSE(placeholder->Checked()) << "the handler unchecks the placeholder";
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.front().first, L"-----");
  EXPECT_EQ(changes.front().second, ctState);
  lv->SetRowSelect(false);
  EXPECT_FALSE(SendMessageW(h, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);
  lv->Clear();
  EXPECT_EQ(SendMessageW(h, LVM_GETITEMCOUNT, 0, 0), 0);
}

// A list column read from a description is auto-sized when it says so (not by default): in the
// report view it takes what the other columns leave of the client width, as the list's width
// changes too, and auto-sized columns share that width, the first taking the rest.
TEST_F(Controls, AutoSizedListColumnsShareTheClientWidthTheOthersLeave) {
  MakeForm();
  TFormBindings bindings(form);
  f::Value columns;
  columns.kind = f::Value::Kind::Collection;
  columns.items = {{Prop(L"Caption", Str(L"Name")), Prop(L"AutoSize", Ident(L"True"))},
                   {Prop(L"Caption", Str(L"Value")), Prop(L"Width", Int(120))}};
  ApplyDescription(
      form,
      Obj(L"", L"TForm", {},
          {Obj(L"List1", L"TListView",
               {Prop(L"Left", Int(8)), Prop(L"Top", Int(8)), Prop(L"Width", Int(300)), Prop(L"Height", Int(150)),
                Prop(L"ViewStyle", Ident(L"vsReport")), Prop(L"Columns", columns)})}),
      bindings);
  auto* lv = dynamic_cast<TListView*>(form->FindComponent(L"List1"));
  ASSERT_NE(lv, nullptr);
  ASSERT_EQ(lv->Columns()->Count(), 2);
  EXPECT_TRUE(lv->Columns()->Items(0)->AutoSize());
  EXPECT_FALSE(lv->Columns()->Items(1)->AutoSize()) << "not auto-sized by default";
  ShowActive(form);
  const HWND h = lv->Handle();
  const auto clientWidth = [&] {
    RECT r{};
    GetClientRect(h, &r);
    return int(r.right);
  };
  EXPECT_EQ(SendMessageW(h, LVM_GETCOLUMNWIDTH, 0, 0), clientWidth() - 120);
  EXPECT_EQ(SendMessageW(h, LVM_GETCOLUMNWIDTH, 1, 0), 120);
  lv->SetWidth(361);
  Pump();
  EXPECT_EQ(SendMessageW(h, LVM_GETCOLUMNWIDTH, 0, 0), clientWidth() - 120) << "after a new width";
  TListColumn* third = lv->Columns()->Add();
  third->SetAutoSize(true);
  const int left = clientWidth() - 120;
  EXPECT_EQ(SendMessageW(h, LVM_GETCOLUMNWIDTH, 0, 0), left / 2 + left % 2);
  EXPECT_EQ(SendMessageW(h, LVM_GETCOLUMNWIDTH, 2, 0), left / 2);
}

// The tree view's whole-control drawing event, bound by a description: it runs before the
// control draws and after it, paints on the tree's canvas, and a handler that declines the default
// drawing gets no second call.
TEST_F(Controls, TreeViewDrawingEventIsBoundByADescriptionAndPaintsAroundTheTree) {
  MakeForm();
  std::vector<TCustomDrawStage> stages;
  bool declineDefault = false;
  TFormBindings bindings(form);
  bindings.Handler(L"TreeDraw", TTVAdvancedCustomDrawEvent(
                                    [&](TTreeView* sender, const TRect& r, TCustomDrawStage stage, bool& defaultDraw) {
                                      stages.push_back(stage);
                                      EXPECT_GT(r.Right, 20);
                                      if (stage == cdPrePaint && declineDefault) defaultDraw = false;
                                      if (stage == cdPostPaint) {
                                        sender->Canvas()->Brush()->SetColor(clLime);
                                        sender->Canvas()->FillRect({0, 0, 20, 20});
                                      }
                                    }));
  ApplyDescription(form,
                   Obj(L"", L"TForm", {},
                       {Obj(L"Tree1", L"TTreeView",
                            {Prop(L"Left", Int(8)), Prop(L"Top", Int(8)), Prop(L"Width", Int(150)),
                             Prop(L"Height", Int(120)), Prop(L"OnAdvancedCustomDraw", Ident(L"TreeDraw"))})}),
                   bindings);
  auto* tree = dynamic_cast<TTreeView*>(form->FindComponent(L"Tree1"));
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(tree->OnAdvancedCustomDraw);
  TVINSERTSTRUCTW insert{};
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<wchar_t*>(L"Node");
  SendMessageW(tree->Handle(), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
  auto print = [&] {
    stages.clear();
    TBitmap b;
    b.SetPixelFormat(pf32bit);
    b.SetSize(tree->ClientWidth(), tree->ClientHeight());
    SendMessageW(tree->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(b.Canvas()->Handle()), PRF_CLIENT | PRF_ERASEBKGND);
    return GetPixel(b.Canvas()->Handle(), 5, 5);
  };
  EXPECT_EQ(print(), RGB(0, 255, 0));
  EXPECT_EQ(stages, (std::vector<TCustomDrawStage>{cdPrePaint, cdPostPaint}));
  declineDefault = true;
  EXPECT_NE(print(), RGB(0, 255, 0));
  EXPECT_EQ(stages, std::vector<TCustomDrawStage>{cdPrePaint});
}

TEST_F(Controls, ComboBoxItemIndexToleratesAnyValueAndChangesOnUserSelectionOnly) {
  MakeForm();
  auto* combo = Make<TComboBox>(form, 8, 8, 150, 21);
  combo->SetStyle(csDropDownList);
  combo->Items()->Add(L"All BU");
  for (int i = 1; i <= 31; ++i) combo->Items()->Add(L"BU-№" + std::to_wstring(i));
  int changes = 0;
  combo->OnChange = [&](TObject*) { ++changes; };
  combo->SetItemIndex(1);
  EXPECT_EQ(combo->ItemIndex(), 1);
  ShowActive(form);
  EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETCURSEL, 0, 0), 1) << "the index set before the window exists";
  EXPECT_EQ(combo->Text(), L"BU-№1");
  combo->SetItemIndex(40);
  EXPECT_EQ(combo->ItemIndex(), -1);
  combo->SetItemIndex(-7);
  EXPECT_EQ(combo->ItemIndex(), -1);
  combo->SetItemIndex(7);
  EXPECT_EQ(combo->ItemIndex(), 7);
  EXPECT_EQ(changes, 0) << "setting ItemIndex from code is not a change";
  FocusAndWait(combo);
  PostMessageW(combo->Handle(), WM_KEYDOWN, VK_DOWN, 0x00500001);
  PostMessageW(combo->Handle(), WM_KEYUP, VK_DOWN, 0xC0500001);
  Pump();
  EXPECT_EQ(combo->ItemIndex(), 8);
  EXPECT_EQ(changes, 1);
}

// The hint of an empty box reaches the system, also for a window made after it was set.
TEST_F(Controls, ComboBoxTextHintIsTheSystemsCueBanner) {
  MakeForm();
  auto* combo = Make<TComboBox>(form, 8, 8, 150, 21);
  combo->SetTextHint(L"Выберите порт");
  combo->SetStyle(csDropDown);
  const auto shown = [&] {
    wchar_t hint[32]{};
    if (!SendMessageW(combo->Handle(), CB_GETCUEBANNER, reinterpret_cast<WPARAM>(hint), 32))
      SendMessageW(combo->EditHandle(), EM_GETCUEBANNER, reinterpret_cast<WPARAM>(hint), 32);
    return std::wstring(hint);
  };
  EXPECT_EQ(shown(), L"Выберите порт");
  combo->SetTextHint(L"Порт");
  EXPECT_EQ(shown(), L"Порт");
}

// A box laid out right to left has the user type from the right of its text field, the extended box
// too; one read from the right alone keeps the text at the left.
TEST_F(Controls, ARightToLeftComboBoxsTextFieldWritesFromTheRight) {
  MakeForm();
  struct Case {
    TBiDiMode mode;
    bool extended, fromTheRight;
  } const cases[] = {{bdLeftToRight, false, false},
                     {bdRightToLeft, false, true},
                     {bdRightToLeftReadingOnly, false, false},
                     {bdRightToLeft, true, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.mode) << (k.extended ? " extended" : ""));
    TCustomComboBox* combo = k.extended ? static_cast<TCustomComboBox*>(Make<TComboBoxEx>(form, 8, 8, 150, 21))
                                        : Make<TComboBox>(form, 8, 8, 150, 21);
    combo->SetStyle(csDropDown);
    combo->SetBiDiMode(k.mode);
    combo->HandleNeeded();
    const HWND field = combo->EditHandle();
    ASSERT_NE(field, nullptr);
    SetWindowTextW(field, L"ab");
    RECT r{};
    GetClientRect(field, &r);
    const LRESULT first = SendMessageW(field, EM_POSFROMCHAR, 0, 0);
    ASSERT_NE(first, -1);
    EXPECT_EQ(short(LOWORD(first)) > r.right / 2, k.fromTheRight) << "first character at " << short(LOWORD(first));
    Free(combo);
  }
}

TEST_F(Controls, ComboBoxExKeepsItemsImagesAndTextInItsComboBoxEx32) {
  MakeForm();
  auto* combo = Make<TComboBoxEx>(form, 8, 8, 150, 21);
  combo->AddItem(L"one", 0, 1, -1, 2);
  combo->AddItem(L"two");
  ShowActive(form);
  const HWND h = combo->Handle();
  wchar_t cls[32]{};
  GetClassNameW(h, cls, 32);
  EXPECT_STREQ(cls, L"ComboBoxEx32");
  ASSERT_EQ(SendMessageW(h, CB_GETCOUNT, 0, 0), 2);
  const auto item = [&](int i) {
    COMBOBOXEXITEMW cbe{};
    cbe.mask = CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT;
    cbe.iItem = i;
    SendMessageW(h, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&cbe));
    return cbe;
  };
  EXPECT_EQ(item(0).iImage, 0);
  EXPECT_EQ(item(0).iSelectedImage, 1);
  EXPECT_EQ(item(0).iIndent, 2);
  EXPECT_EQ(item(1).iImage, I_IMAGENONE) << "no image, not a request to the parent";
  // The text lives in the edit field of the drop-down style.
  combo->SetText(L"typed");
  EXPECT_EQ(combo->Text(), L"typed");
  wchar_t edit[32]{};
  GetWindowTextW(reinterpret_cast<HWND>(SendMessageW(h, CBEM_GETEDITCONTROL, 0, 0)), edit, 32);
  EXPECT_STREQ(edit, L"typed");
  // The edit field shows the box's colour.
  combo->SetColor(0x80FFFF);
  const HWND field = reinterpret_cast<HWND>(SendMessageW(h, CBEM_GETEDITCONTROL, 0, 0));
  RedrawWindow(field, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RECT client{};
  GetClientRect(field, &client);
  const HDC dc = GetDC(field);
  const COLORREF pixel = GetPixel(dc, client.right - 2, client.bottom / 2);
  ReleaseDC(field, dc);
  EXPECT_EQ(pixel, COLORREF(0x80FFFF));
  // A selection by the user in the list style comes back as the box's own change; the arrow
  // is the box's key, not the form's.
  int changes = 0;
  combo->OnChange = [&](TObject*) { ++changes; };
  combo->SetExStyle(csExDropDownList);
  combo->SetItemIndex(0);
  combo->SetFocus();
  Pump();
  ASSERT_EQ(GetFocus(), combo->ComboHandle()) << "the ComboBoxEx32 hands its focus to its inner box";
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_DOWN, 0x00500001);
  PostMessageW(GetFocus(), WM_KEYUP, VK_DOWN, 0xC0500001);
  Pump();
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(changes, 1);
}

// The window's view of an extended box's items: text, image and indent of each.
std::vector<std::wstring> ExItemsInWindow(HWND h) {
  std::vector<std::wstring> items;
  const int count = static_cast<int>(SendMessageW(h, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[32]{};
    COMBOBOXEXITEMW cbe{};
    cbe.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_INDENT;
    cbe.iItem = i;
    cbe.pszText = text;
    cbe.cchTextMax = 32;
    SendMessageW(h, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&cbe));
    items.push_back(std::wstring(text) + L"/" + std::to_wstring(cbe.iImage) + L"/" + std::to_wstring(cbe.iIndent));
  }
  return items;
}

TEST_F(Controls, ComboBoxExItemsExAndItemsAreOneListWhicheverSideChanges) {
  MakeForm();
  auto* combo = Make<TComboBoxEx>(form, 8, 8, 150, 21);
  const HWND h = combo->Handle();
  TComboExItems* ex = combo->ItemsEx();
  ASSERT_NE(ex, nullptr);
  using V = std::vector<std::wstring>;
  // Added through the collection: in the item list and the window with images and indent.
  ex->AddItem(L"a", 1, -1, -1, 2);
  TComboExItemsItem* b = ex->Add();
  b->SetCaption(L"b");
  b->SetImageIndex(3);
  EXPECT_EQ(combo->Items()->Count(), 2);
  EXPECT_EQ(combo->ItemEx(0).Indent, 2);
  EXPECT_EQ(ExItemsInWindow(h), (V{L"a/1/2", L"b/3/0"}));
  // Added through the list: an entry that reads it.
  combo->AddItem(L"c", 0, -1, -1, 1);
  combo->Items()->Insert(0, L"z");
  ASSERT_EQ(ex->Count(), 4);
  EXPECT_EQ(ex->Items(0)->Caption(), L"z");
  EXPECT_EQ(ex->Items(3)->Indent(), 1);
  EXPECT_EQ(ex->Items(2), b) << "an entry stays with its item";
  // Moves either way take images and indents along and keep the selection on its item.
  combo->SetItemIndex(1);  // a
  ex->Items(1)->SetIndex(3);
  EXPECT_EQ(ExItemsInWindow(h), (V{L"z/-2/0", L"b/3/0", L"c/0/1", L"a/1/2"}));
  EXPECT_EQ(combo->ItemIndex(), 3);
  combo->Items()->Exchange(0, 2);
  EXPECT_EQ(ExItemsInWindow(h), (V{L"c/0/1", L"b/3/0", L"z/-2/0", L"a/1/2"}));
  EXPECT_EQ(ex->Items(2)->Caption(), L"z");
  ex->Exchange(1, 3);
  EXPECT_EQ(ExItemsInWindow(h), (V{L"c/0/1", L"a/1/2", L"z/-2/0", L"b/3/0"}));
  EXPECT_EQ(ex->Items(3), b);
  EXPECT_EQ(combo->ItemIndex(), 1) << "still on a";
  // Deleted either way.
  ex->Delete(0);
  combo->Items()->Delete(0);
  EXPECT_EQ(ex->Count(), 2);
  EXPECT_EQ(ExItemsInWindow(h), (V{L"z/-2/0", L"b/3/0"}));
  combo->Items()->Clear();
  EXPECT_EQ(ex->Count(), 0);
  ex->AddItem(L"again");
  ex->Clear();
  EXPECT_EQ(combo->Items()->Count(), 0);
  EXPECT_EQ(SendMessageW(h, CB_GETCOUNT, 0, 0), 0);
}

TEST_F(Controls, ComboBoxExCompletesTypedTextFromItsItems) {
  MakeForm();
  auto* combo = Make<TComboBoxEx>(form, 8, 8, 150, 21);
  for (const wchar_t* s : {L"first", L"second", L"Seventh"}) combo->Items()->Add(s);
  ShowActive(form);
  const HWND edit = combo->EditHandle();
  ASSERT_NE(edit, nullptr);
  const auto type = [&](const std::wstring& text) {
    SetWindowTextW(edit, L"");
    for (const wchar_t ch : text) SendMessageW(edit, WM_CHAR, ch, 1);
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return WindowText(edit) + L"|" + std::to_wstring(start) + L"-" + std::to_wstring(end);
  };
  // The default appends the first match's rest, selected; the typed letters keep their case.
  EXPECT_EQ(type(L"se"), L"second|2-6");
  EXPECT_EQ(type(L"sev"), L"seventh|3-7");
  EXPECT_EQ(type(L"x"), L"x|1-1");
  EXPECT_FALSE(combo->DroppedDown());
  // Case-sensitive: "Se" finds only "Seventh".
  combo->SetStyleEx(TComboBoxExStyles{csExCaseSensitive});
  EXPECT_EQ(type(L"se"), L"second|2-6");
  EXPECT_EQ(type(L"Se"), L"Seventh|2-7");
  combo->SetStyleEx({});
  // Suggesting drops the list onto the match and leaves the text as typed.
  combo->SetAutoCompleteOptions(TAutoCompleteOptions{acoAutoSuggest});
  EXPECT_EQ(type(L"fi"), L"fi|2-2");
  EXPECT_TRUE(combo->DroppedDown());
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo->ComboHandle(), &info));
  EXPECT_EQ(SendMessageW(info.hwndList, LB_GETCURSEL, 0, 0), 0);
  combo->SetDroppedDown(false);
  // Up or Down opens the closed list instead of stepping.
  combo->SetAutoCompleteOptions(TAutoCompleteOptions{acoUpDownKeyDropsList});
  SetWindowTextW(edit, L"");
  SendMessageW(edit, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_TRUE(combo->DroppedDown());
  EXPECT_EQ(WindowText(edit), L"");
  combo->SetDroppedDown(false);
  // Without options nothing is completed.
  combo->SetAutoCompleteOptions({});
  EXPECT_EQ(type(L"se"), L"se|2-2");
}

TEST_F(Controls, OwnerDrawnComboBoxTakesANewItemHeight) {
  MakeForm();
  auto* fixed = Make<TComboBox>(form, 8, 8, 150, 21);
  fixed->SetStyle(csOwnerDrawFixed);
  for (const wchar_t* s : {L"one", L"two"}) fixed->Items()->Add(s);
  auto* variable = Make<TComboBox>(form, 8, 40, 150, 21);
  variable->SetStyle(csOwnerDrawVariable);
  for (const wchar_t* s : {L"one", L"two"}) variable->Items()->Add(s);
  // Each item as tall as OnMeasureItem says: the item height plus its index.
  variable->OnMeasureItem = [&](TWinControl*, int index, int& height) {
    height = variable->ItemHeight() + std::max(0, index);
  };
  ShowActive(form);
  EXPECT_EQ(SendMessageW(fixed->Handle(), CB_GETITEMHEIGHT, 0, 0), 16);
  fixed->SetItemHeight(30);
  EXPECT_EQ(SendMessageW(fixed->Handle(), CB_GETITEMHEIGHT, 0, 0), 30);
  // The selection field as a box made with that height has it.
  auto* made = Make<TComboBox>(form, 8, 80, 150, 21);
  made->SetStyle(csOwnerDrawFixed);
  made->SetItemHeight(30);
  EXPECT_EQ(SendMessageW(fixed->Handle(), CB_GETITEMHEIGHT, WPARAM(-1), 0),
            SendMessageW(made->Handle(), CB_GETITEMHEIGHT, WPARAM(-1), 0));
  EXPECT_EQ(fixed->Height(), made->Height());
  fixed->SetItemHeight(0);
  EXPECT_EQ(fixed->ItemHeight(), 30) << "no height below 1";
  variable->SetItemHeight(20);
  EXPECT_EQ(SendMessageW(variable->Handle(), CB_GETITEMHEIGHT, 0, 0), 20);
  EXPECT_EQ(SendMessageW(variable->Handle(), CB_GETITEMHEIGHT, 1, 0), 21);
}

struct MaskCase {
  const wchar_t* mask;
  const wchar_t* value;  // Text given
  const wchar_t* edit;   // edit text shown
  const wchar_t* text;   // Text read back
};

TEST(ShortCutText, ReadsBackWhatItWritesInAnyCaseAndRefusesUnknownNames) {
  const TShortCut alt = scAlt, ctrlShift = scCtrl | scShift;
  const struct {
    const wchar_t* text;
    TShortCut expected;
  } rows[] = {{L"Alt+F4", TShortCut(alt | VK_F4)},
              {L"alt+f4", TShortCut(alt | VK_F4)},
              {L" Ctrl+Shift+S ", TShortCut(ctrlShift | 'S')},
              {L"F1", VK_F1},
              {L"Del", VK_DELETE},
              {L"Shift+PgDn", TShortCut(scShift | VK_NEXT)},
              {L"Ctrl+", 0},
              {L"Win+E", 0},
              {L"Alt+Nothing", 0},
              {L"", 0}};
  for (const auto& r : rows) EXPECT_EQ(TextToShortCut(r.text), r.expected) << std::wstring(r.text).c_str();
  for (TShortCut s : {TShortCut(scCtrl | 'A'), TShortCut(scAlt | VK_BACK), TShortCut(VK_F12)})
    EXPECT_EQ(TextToShortCut(ShortCutToText(s)), s);
}

TEST(EditMaskEngine, FormatsValuesIntoFixedLengthEditTexts) {
  const MaskCase cases[] = {
      {L"!CC;1;", L"00", L"00", L"00"},
      {L"!CC;1;", L"+", L"_+", L" +"},  // short values fill from the right
      {L"!CC;1;", L"", L"__", L"  "},
      {L"!CC;1;", L"ABC", L"AB", L"AB"},  // the length is fixed
      {L"!CCCC;1; ", L"0000", L"0000", L"0000"},
      {L"!CCCC;1; ", L"12", L"  12", L"  12"},
      {L"00:00;1;_", L"12:34", L"12:34", L"12:34"},
      {L"00:00;0;_", L"1234", L"12:34", L"1234"},    // literals not kept in the value
      {L"00:00;1;_", L"1x:34", L"1_:34", L"1 :34"},  // a letter does not fit a digit
      {L">LL;1;_", L"ab", L"AB", L"AB"},
      {L"AAAAAA;1; ", L"ff00", L"ff00  ", L"ff00  "},
  };
  for (const MaskCase& c : cases) {
    TEditMask mask(c.mask, L':', L'.');
    std::wstring edit = mask.FormatText(c.value);
    EXPECT_EQ(edit, c.edit) << std::string(c.mask, c.mask + wcslen(c.mask));
    EXPECT_EQ(mask.TextOf(edit), c.text) << std::string(c.mask, c.mask + wcslen(c.mask));
    EXPECT_EQ(static_cast<int>(edit.size()), mask.Length());
  }
  TEditMask twoHex(L"!CC;1;");
  EXPECT_EQ(twoHex.Length(), 2);
  EXPECT_EQ(twoHex.Blank(), L'_');
  EXPECT_TRUE(twoHex.IsComplete(L"0A"));
  EXPECT_FALSE(twoHex.IsComplete(L"0_"));
}

TEST(EditMaskEngine, TypingOverwritesSkipsLiteralsAndRefusesWhatDoesNotFit) {
  TEditMask time(L"00:00;1;_", L':', L'.');
  std::wstring edit = time.EmptyText();
  int caret = 0;
  for (wchar_t c : std::wstring(L"1234")) caret = time.TypeChar(edit, caret, c);
  EXPECT_EQ(edit, L"12:34");
  EXPECT_EQ(caret, 5);
  EXPECT_EQ(time.TypeChar(edit, caret, L'5'), -1) << "nothing after the last position";
  EXPECT_EQ(time.TypeChar(edit, 0, L'x'), -1) << "a letter in a digit position";
  EXPECT_EQ(edit, L"12:34");
  EXPECT_EQ(time.TypeChar(edit, 2, L':'), 3) << "typing the literal steps over it";
  EXPECT_EQ(time.TypeChar(edit, 2, L'9'), 4) << "a digit at a literal lands after it";
  EXPECT_EQ(edit, L"12:94");
  time.Clear(edit, 0, 5);
  EXPECT_EQ(edit, L"__:__");
}

TEST_F(Controls, MaskEditTypingRulesInTheWindow) {
  BoxRecorder boxes;
  MakeForm();
  auto* hex = Make<TMaskEdit>(form, 8, 8, 60, 21);
  hex->SetEditMask(L"!CC;1;");
  hex->SetMaxLength(2);
  hex->SetText(L"00");
  auto* other = Make<TEdit>(form, 8, 40, 60, 21);
  int changes = 0;
  hex->OnChange = [&](TObject*) { ++changes; };
  ShowActive(form);
  HWND h = hex->Handle();
  EXPECT_EQ(WindowText(h), L"00");
  EXPECT_EQ(SendMessageW(h, EM_GETLIMITTEXT, 0, 0), 2);
  FocusAndWait(hex);
  SendMessageW(h, EM_SETSEL, 0, 0);
  for (wchar_t c : std::wstring(L"3fZ")) PostMessageW(h, WM_CHAR, c, 1);
  Pump();
  EXPECT_EQ(hex->Text(), L"3f") << "two characters typed over the old ones; the third has no place";
  EXPECT_EQ(WindowText(h).size(), 2u);
  EXPECT_GE(changes, 2);
  PostMessageW(h, WM_CHAR, L'\b', 1);
  Pump();
  EXPECT_EQ(hex->EditText(), L"3_");
  EXPECT_EQ(hex->Text(), L"3 ");
  EXPECT_FALSE(hex->IsComplete());
  // Leaving an incomplete field raises nothing.
  FocusAndWait(other);
  EXPECT_TRUE(other->Focused());
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(hex->Text(), L"3 ");
  // Delete blanks the character at the caret without moving the rest.
  hex->SetText(L"AB");
  FocusAndWait(hex);
  SendMessageW(h, EM_SETSEL, 0, 0);
  PostMessageW(h, WM_KEYDOWN, VK_DELETE, 0x01530001);
  Pump();
  EXPECT_EQ(hex->EditText(), L"_B");
  // A digit picture refuses letters.
  auto* time = Make<TMaskEdit>(form, 100, 8, 60, 21);
  time->SetEditMask(L"00:00;1;_");
  FocusAndWait(time);
  SendMessageW(time->Handle(), EM_SETSEL, 0, 0);
  for (wchar_t c : std::wstring(L"1a234")) PostMessageW(time->Handle(), WM_CHAR, c, 1);
  Pump();
  EXPECT_EQ(time->Text(), L"12:34");
}

TEST_F(Controls, TimerTicksAndAnExceptionInItIsShownWithoutStoppingIt) {
  BoxRecorder boxes;
  auto* timer = Create<TTimer>(Application);
  int ticks = 0;
  timer->SetInterval(10);
  timer->OnTimer = [&](TObject*) {
    if (++ticks == 1) throw EInvalidOperation(L"tick failed");
  };
  for (int i = 0; i < 200 && ticks < 3; ++i) {
    Application->ProcessMessages();
    Sleep(5);
  }
  Free(timer);
  EXPECT_GE(ticks, 3);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, L"tick failed.");
}

TEST_F(Controls, EveryRegisteredComponentStartsWithItsDeclaredDefaults) {
  MakeForm();
  int checked = 0;
  for (const TClassInfo* cls : TClassRegistry::Instance().All()) {
    if (!cls->Create || cls->InheritsFrom(L"TCustomForm") || cls->InheritsFrom(L"TResForm")) continue;
    TComponent* c = CreateComponent(cls->Name, form);
    if (auto* control = dynamic_cast<TControl*>(c)) control->SetParent(form);
    for (const TPropInfo* p : cls->AllProperties()) {
      if (!p->HasDefault || p->Kind == TPropKind::Object) continue;
      EXPECT_TRUE(p->IsDefault(c)) << std::string(cls->Name.begin(), cls->Name.end()) << "."
                                   << std::string(p->Name.begin(), p->Name.end()) << " = "
                                   << (p->GetOrd ? p->GetOrd(c) : 0);
    }
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

}  // namespace

namespace {

// A radio group that refuses every change while Locked.
class TLockedRadioGroup : public TRadioGroup {
 public:
  using TRadioGroup::TRadioGroup;
  bool Locked = false;

 protected:
  bool CanModify() override { return !Locked; }
};

TEST_F(Controls, RadioGroupMadeFromADescriptionChecksItsItemAndFollowsItsItems) {
  MakeForm();
  TFormBindings bindings(form);
  ApplyDescription(
      form,
      Obj(L"", L"TForm", {},
          {Obj(L"Radio1", L"TRadioGroup",
               {Prop(L"Left", Int(8)), Prop(L"Top", Int(8)), Prop(L"Width", Int(210)), Prop(L"Height", Int(100)),
                Prop(L"Caption", Str(L"Режим")), Prop(L"Items", List({L"a", L"b", L"c", L"d", L"e"})),
                Prop(L"ItemIndex", Int(4)), Prop(L"Columns", Int(2))})}),
      bindings);
  auto* radio = dynamic_cast<TRadioGroup*>(form->FindComponent(L"Radio1"));
  ASSERT_NE(radio, nullptr);
  ASSERT_EQ(radio->ButtonCount(), 5);
  EXPECT_EQ(radio->ItemIndex(), 4);
  EXPECT_TRUE(radio->Buttons(4)->Checked());
  // 3 buttons in the first column, each (210 - 10) / 2 wide.
  EXPECT_EQ(radio->Buttons(2)->Left(), 8);
  EXPECT_EQ(radio->Buttons(3)->Left(), 108);
  EXPECT_EQ(radio->Buttons(3)->Top(), radio->Buttons(0)->Top());
  EXPECT_EQ(radio->Buttons(0)->Width(), 100);
  EXPECT_EQ(radio->Buttons(1)->Caption(), L"b");

  radio->Items()->Delete(4);
  ASSERT_EQ(radio->ButtonCount(), 4);
  EXPECT_EQ(radio->ItemIndex(), 3);
  EXPECT_TRUE(radio->Buttons(3)->Checked());
  radio->SetColumns(40);
  EXPECT_EQ(radio->Columns(), 16);
  radio->SetItemIndex(9);
  EXPECT_EQ(radio->ItemIndex(), 3);
}

TEST_F(Controls, RadioGroupClickAsksBeforeChangingTheSelection) {
  MakeForm();
  auto* radio = Make<TLockedRadioGroup>(form, 8, 8, 150, 90);
  radio->Items()->Add(L"one");
  radio->Items()->Add(L"two");
  radio->SetItemIndex(0);
  int clicks = 0;
  radio->OnClick = [&](TObject*) { ++clicks; };
  radio->Locked = true;
  radio->Buttons(1)->Perform(CN_COMMAND, MAKEWPARAM(0, BN_CLICKED), 0);
  EXPECT_EQ(radio->ItemIndex(), 0);
  EXPECT_EQ(clicks, 0);
  radio->Locked = false;
  radio->Buttons(1)->Perform(CN_COMMAND, MAKEWPARAM(0, BN_CLICKED), 0);
  EXPECT_EQ(radio->ItemIndex(), 1);
  EXPECT_FALSE(radio->Buttons(0)->Checked());
  EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

LONG_PTR StyleOf(TWinControl* c) { return GetWindowLongPtrW(c->Handle(), GWL_STYLE); }

TEST_F(Controls, MemoLinesAreItsTextCutAtLineBreaks) {
  MakeForm();
  auto* memo = Make<TMemo>(form, 8, 8, 200, 100);
  memo->Lines()->Add(L"one");
  memo->Lines()->Add(L"two");
  EXPECT_EQ(memo->Text(), L"one\r\ntwo");
  memo->Lines()->Insert(0, L"zero");
  memo->Lines()->Delete(1);
  memo->Lines()->SetStrings(1, L"2");
  EXPECT_EQ(WindowText(memo->Handle()), L"zero\r\n2");
  ASSERT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(0), L"zero");
  EXPECT_THROW(memo->Lines()->Strings(2), EListError);
  EXPECT_THROW(memo->Lines()->Delete(-1), EListError);
  memo->Lines()->SetText(L"a\nb\r\nc\r\n");
  EXPECT_EQ(memo->Text(), L"a\r\nb\r\nc");
  memo->Lines()->Clear();
  EXPECT_EQ(memo->Lines()->Count(), 0);
}

TEST_F(Controls, MemoWindowStylesFollowWordWrapAndScrollBars) {
  MakeForm();
  auto* memo = Make<TMemo>(form, 8, 8, 200, 100);
  EXPECT_TRUE(StyleOf(memo) & ES_MULTILINE);
  EXPECT_FALSE(StyleOf(memo) & ES_AUTOHSCROLL);
  memo->SetScrollBars(ssBoth);
  EXPECT_TRUE(StyleOf(memo) & WS_VSCROLL);
  EXPECT_FALSE(StyleOf(memo) & WS_HSCROLL) << "a wrapping memo has no horizontal bar";
  memo->SetText(L"kept");
  memo->SetWordWrap(false);
  EXPECT_TRUE(StyleOf(memo) & WS_HSCROLL);
  EXPECT_TRUE(StyleOf(memo) & ES_AUTOHSCROLL);
  EXPECT_EQ(memo->Text(), L"kept");
}

TEST_F(Controls, MemoTakesEnterAndTabOnlyWhenItWantsThem) {
  MakeForm();
  auto* memo = Make<TMemo>(form, 8, 8, 200, 100);
  auto* next = Make<TEdit>(form, 8, 120, 100, 21);
  ShowActive(form);
  struct Case {
    bool wantReturns, wantTabs;
    WORD key;
    const wchar_t* text;
    bool keepsFocus;
  };
  const Case cases[] = {
      {true, false, VK_RETURN, L"ab\r\n", true},
      {false, false, VK_RETURN, L"ab", true},
      {true, false, VK_TAB, L"ab", false},
      {true, true, VK_TAB, L"ab\t", true},
  };
  for (const Case& c : cases) {
    memo->SetWantReturns(c.wantReturns);
    memo->SetWantTabs(c.wantTabs);
    memo->SetText(L"ab");
    ASSERT_TRUE(FocusAndWait(memo));
    SendMessageW(memo->Handle(), EM_SETSEL, 2, 2);
    const LRESULT code = SendMessageW(memo->Handle(), WM_GETDLGCODE, 0, 0);
    EXPECT_EQ((code & DLGC_WANTALLKEYS) != 0, c.wantReturns);
    EXPECT_EQ((code & DLGC_WANTTAB) != 0, c.wantTabs);
    // The message loop translates the key into its character.
    PostMessageW(memo->Handle(), WM_KEYDOWN, c.key, LPARAM(1 | MapVirtualKeyW(c.key, MAPVK_VK_TO_VSC) << 16));
    Pump();
    EXPECT_EQ(memo->Text(), c.text) << c.wantReturns << c.wantTabs << c.key;
    EXPECT_EQ(memo->Focused(), c.keepsFocus) << c.wantReturns << c.wantTabs << c.key;
    EXPECT_EQ(next->Focused(), !c.keepsFocus);
  }
}

}  // namespace
