// The skinned menus with our skin: item measuring, the hooking rules, items drawn into 32-bit
// bitmaps against the skin's sections, and real pop-ups under Wine with the menu window handler.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Forms.h"
#include "classlib/Frames.h"
#include "classlib/GraphicsErrors.h"
#include "classlib/Menus.h"
#include "classlib/ScopeExit.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSectionPaint.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/forms/acMnuWnd.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/sBitmapOverloads.h"
#include "skin/windows/acMainWnd.h"
#include "tests/skin/controls/CaptionReadingOrder.h"
#include "tests/skin/controls/GdiCount.h"
#include "tests/skin/windows/PrintedPixels.h"
#include "tests/skin/windows/WindowsFixture.h"
#include "tests/support/ExceptionReports.h"
#include "tests/support/MoveCursor.h"
#include "tests/support/OpenMenuReader.h"

namespace skin {
namespace {

using namespace classlib;
using test::ManagerWithOurSkin;
using test::Owned;
using test::Pixel;

TMenuItem* AddItem(TMenuItem* parent, const std::wstring& caption) {
  auto* item = new TMenuItem(nullptr);
  item->SetCaption(caption);
  parent->Add(item);
  return item;
}

struct Menus : ::testing::Test {
  Owned<TsSkinManager> manager = ManagerWithOurSkin();
  TsSkinableMenus* menus = nullptr;
  std::unique_ptr<TPopupMenu, void (*)(TPopupMenu*)> popup{Create<TPopupMenu>(nullptr), [](TPopupMenu* m) { Free(m); }};
  std::unique_ptr<TBitmap> canvasBmp = NewBitmap32(8, 8);
  void SetUp() override {
    ASSERT_TRUE(manager->Records().SkinData.Active);
    menus = SkinableMenusOf(manager.get());
    ASSERT_NE(menus, nullptr);
    menus->ClearCache();
  }
  void TearDown() override {
    CustomMenuFont.reset();
    SysLocaleMiddleEast = false;
    if (menus) menus->ClearCache();
  }
  TCanvas* C() { return canvasBmp->Canvas(); }

  // Form shown skinned with Main as its menu line, through a Provider of its own (freed by the
  // caller); Window and Item: the window's rectangle on the screen and the line's first item in it.
  void ShowWithMenuLine(TForm* form, TMainMenu* Main, TsSkinProvider*& Provider, RECT& Window, RECT& Item);

  // A menu-line item in a picture of a form's whole window: outside its text, MENUITEM's State
  // over MENULINE across the bar's rows; inside, its caption in MENULINE's font colour (2695966,
  // 0x29231E).
  void ExpectMenuLineItem(TBitmap* picture, const RECT& item, int barTop, int barBottom, int State) {
    const int W = picture->Width(), H = picture->Height();
    auto expected = NewBitmap32(W, H);
    PaintItem(manager->GetSkinIndex("MENULINE"), "MENULINE", EmptyCI, true, 0, TRect{0, barTop, W, barBottom}, TPoint{},
              expected.get(), manager.get());
    PaintItem(manager->GetSkinIndex("MENUITEM"), "MENUITEM", MakeCacheInfo(expected.get()), true, State,
              TRect{item.left, item.top, item.right, item.bottom}, TPoint{}, expected.get(), manager.get());
    // The item's edges (three columns on each side, its top and bottom rows) hold no text.
    const auto edge = [&](int x, int y) {
      if (x < item.left || x >= item.right || y < item.top || y >= item.bottom) return false;
      return x < item.left + 3 || x >= item.right - 3 || y == item.top || y == item.bottom - 1;
    };
    EXPECT_EQ(test::Differing(picture, expected.get(), edge), 0);
    int text = 0;
    for (int y = item.top; y < item.bottom; ++y)
      for (int x = item.left; x < item.right; ++x) text += Pixel(picture, x, y) == RGB(0x1E, 0x23, 0x29) ? 1 : 0;
    EXPECT_GT(text, 5) << "the caption is in the item";
  }
};

// Text height of "W" in a font, read straight from GDI.
int GdiTextHeight(const wchar_t* face, int height) {
  HDC dc = GetDC(nullptr);
  HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE s{};
  GetTextExtentPoint32W(dc, L"W", 1, &s);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return s.cy;
}

TEST(MenuItemHeight, TextCellIsAQuarterMoreRoundedHalvesToEven) {
  // 16.25 -> 16, 17.5 -> 18, 22.5 -> 22, 12.5 -> 12, 7.5 -> 8.
  const std::map<int, int> table{{13, 16}, {14, 18}, {18, 22}, {10, 12}, {6, 8}, {0, 0}};
  for (const auto& [text, cell] : table) EXPECT_EQ(MenuTextCellHeight(text), cell) << text;
}

TEST_F(Menus, ItemHeightIsTheTextCellOrTheGlyphPlusMargins) {
  // Text height -> 1.25 x, halves to even, worked by hand for the heights this machine's fonts give.
  const std::map<int, int> cells{{9, 11},  {10, 12}, {11, 14}, {12, 15}, {13, 16}, {14, 18},
                                 {15, 19}, {16, 20}, {17, 21}, {18, 22}, {19, 24}, {20, 25}};
  TMenuItem* item = AddItem(popup->Items(), L"Open");
  TMenuItem* caption = AddItem(popup->Items(), L"-Tools-");
  int tried = 0;
  for (int h = -8; h >= -18; --h) {
    const int text = GdiTextHeight(L"Tahoma", h);
    ASSERT_TRUE(cells.count(text)) << "text height " << text << " is not in the table";
    CustomMenuFont = std::make_unique<TFont>();
    CustomMenuFont->SetName(L"Tahoma");
    CustomMenuFont->SetHeight(h);
    const int cell = cells.at(text);
    EXPECT_EQ(menus->GetItemHeight(C(), item), std::max(cell, 16) + 2 * 2) << "text height " << text;
    EXPECT_EQ(menus->GetItemHeight(C(), caption), cell + 2 * 2) << "text height " << text;
    ++tried;
  }
  EXPECT_EQ(tried, 11);
}

TEST_F(Menus, MeasuresDividersCaptionsShortcutsAndTheExtraLine) {
  CustomMenuFont = std::make_unique<TFont>();
  CustomMenuFont->SetName(L"Tahoma");
  CustomMenuFont->SetHeight(-11);
  const int textH = GdiTextHeight(L"Tahoma", -11);
  const int cell = static_cast<int>(std::nearbyint(1.25 * textH));
  TMenuItem* first = AddItem(popup->Items(), L"Save");
  first->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
  TMenuItem* divider = AddItem(popup->Items(), L"-");
  TMenuItem* caption = AddItem(popup->Items(), L"-Tools-");
  TMenuItem* second = AddItem(popup->Items(), L"Save");
  second->SetBreak(true);
  menus->HookPopupMenu(popup.get(), true);

  auto measure = [&](TMenuItem* item) {
    int w = 0, h = 0;
    item->MeasureItem(C(), w, h);
    return std::pair{w, h};
  };
  auto textWidth = [&](const std::wstring& s) {
    HDC dc = GetDC(nullptr);
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, 1, 0};
    DrawTextW(dc, s.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOCLIP);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return static_cast<int>(r.right - r.left);
  };
  // 2 x 16 glyph + text + 3 x margin 2 + spacing 8.
  EXPECT_EQ(measure(first), std::pair(46 + textWidth(L"SaveCtrl+S"), std::max(cell, 16) + 4));
  EXPECT_EQ(measure(divider).second, 2);
  EXPECT_EQ(measure(caption), std::pair(46 + textWidth(L"--Tools--"), cell + 4));
  // The width alone reads the text by the kind asked for, in the font the measuring left.
  CurItemType = smCaption;
  EXPECT_EQ(menus->GetItemWidth(C(), caption, TacMenuInfo{}), 46 + textWidth(L"--Tools--"));
  CurItemType = smDivider;
  EXPECT_EQ(menus->GetItemWidth(C(), first, TacMenuInfo{}), 46);
  // The cursor keeps the border width (3) off both sides; no margin above or below.
  EXPECT_EQ(menus->ItemRect(first, TRect{0, 0, 120, 20}), (TRect{3, 0, 117, 20}));
  EXPECT_EQ(menus->ItemRect(caption, TRect{0, 20, 120, 40}), (TRect{3, 20, 117, 40}));

  manager->MenuSupport().UseExtraLine = true;
  EXPECT_EQ(measure(first).first, 46 + textWidth(L"SaveCtrl+S") + 32);
  EXPECT_EQ(measure(second).first, 46 + textWidth(L"Save")) << "second column: no extra line";
  bool asked = false;
  manager->OnGetMenuExtraLineData = [&](TMenuItem*, std::wstring&, std::wstring&, std::unique_ptr<TBitmap>&,
                                        bool& visible) {
    asked = true;
    visible = false;
  };
  EXPECT_EQ(measure(first).first, 46 + textWidth(L"SaveCtrl+S"));
  EXPECT_TRUE(asked);
  manager->OnGetMenuExtraLineData = nullptr;
  first->SetName(L"SkinSelectItem");
  EXPECT_EQ(measure(first).first, 46 + textWidth(L"SaveCtrl+S"));
  first->SetName(L"");
  manager->MenuSupport().UseExtraLine = false;
  manager->OnGetMenuExtraLineData = [&](TMenuItem*, std::wstring&, std::wstring&, std::unique_ptr<TBitmap>&,
                                        bool& visible) { visible = true; };
  EXPECT_EQ(measure(first).first, 46 + textWidth(L"SaveCtrl+S"));
}

TEST_F(Menus, HookingKeepsAnItemsOwnHandlersAndRemovesOnlyItsOwn) {
  TMenuItem* plain = AddItem(popup->Items(), L"-");
  TMenuItem* own = AddItem(popup->Items(), L"-");
  TMenuItem* nested = AddItem(AddItem(popup->Items(), L"More"), L"-");
  int ownCalls = 0;
  own->OnMeasureItem = [&](TObject*, TCanvas*, int&, int& h) {
    ++ownCalls;
    h = 99;
  };
  auto height = [&](TMenuItem* item) {
    int w = 0, h = 50;
    item->MeasureItem(C(), w, h);
    return h;
  };
  menus->HookPopupMenu(popup.get(), true);
  EXPECT_TRUE(popup->OwnerDraw());
  EXPECT_TRUE(popup->TrackFlags() & TPM_NOANIMATION);
  EXPECT_EQ(height(plain), 2);
  EXPECT_EQ(height(nested), 2);
  EXPECT_EQ(height(own), 99);
  EXPECT_TRUE(own->OnAdvancedDrawItem) << "the drawing handler it lacked is given";

  menus->HookPopupMenu(popup.get(), false);
  EXPECT_FALSE(popup->OwnerDraw());
  EXPECT_FALSE(popup->TrackFlags() & TPM_NOANIMATION);
  EXPECT_EQ(height(plain), 50);
  EXPECT_FALSE(plain->OnAdvancedDrawItem);
  EXPECT_EQ(height(own), 99);
  EXPECT_EQ(ownCalls, 2);

  manager->SkinnedPopups = false;
  menus->HookPopupMenu(popup.get(), true);
  EXPECT_FALSE(popup->OwnerDraw());
  EXPECT_EQ(height(plain), 50);
}

TEST_F(Menus, MainMenuTopItemsGetLineHandlersOnlyWhilePopupsAreSkinned) {
  std::unique_ptr<TMainMenu, void (*)(TMainMenu*)> main{Create<TMainMenu>(nullptr), [](TMainMenu* m) { Free(m); }};
  TMenuItem* top = AddItem(main->Items(), L"&File");
  TMenuItem* sub = AddItem(top, L"-");
  int ownDraws = 0;
  top->OnAdvancedDrawItem = [&](TObject*, TCanvas*, TRect, UINT) { ++ownDraws; };

  manager->SkinnedPopups = false;
  menus->InitMenuLine(main.get(), true);
  EXPECT_FALSE(main->OwnerDraw());
  top->DrawItem(C(), TRect{0, 0, 10, 10}, 0);
  EXPECT_EQ(ownDraws, 1) << "the main menu is left exactly as it was";

  manager->SkinnedPopups = true;
  menus->InitMenuLine(main.get(), true);
  menus->HookItem(top, true);
  EXPECT_TRUE(main->OwnerDraw());
  top->DrawItem(C(), TRect{0, 0, 10, 10}, 0);
  EXPECT_EQ(ownDraws, 1) << "a top item's own handler is replaced";
  int w = 0, h = 0;
  top->MeasureItem(C(), w, h);
  EXPECT_EQ(h, GetSystemMetrics(SM_CYMENU) - 1);
  h = 0;
  sub->MeasureItem(C(), w, h);
  EXPECT_EQ(h, 2) << "items below the line get the pop-up handlers";

  menus->InitMenuLine(main.get(), false);
  EXPECT_FALSE(main->OwnerDraw());
  EXPECT_FALSE(top->OnAdvancedDrawItem);
}

// A skinned form hooks the menus it owns (its main menu's line and items, its pop-up menus, and
// those of the frames it owns) and gives them back when the skin goes.
TEST_F(Menus, AFormsProviderHooksTheMenusTheFormOwns) {
  RegisterSkinProviderClasses();
  Owned<TForm> form(Create<TForm>(nullptr));
  form->HandleNeeded();
  auto* main = Create<TMainMenu>(form.get());
  TMenuItem* top = AddItem(main->Items(), L"&File");
  TMenuItem* sub = AddItem(top, L"-");
  auto* popup = Create<TPopupMenu>(form.get());
  TMenuItem* item = AddItem(popup->Items(), L"-");
  auto* frame = Create<TFrame>(form.get());
  auto* framePopup = Create<TPopupMenu>(frame);
  TMenuItem* frameItem = AddItem(framePopup->Items(), L"-");
  auto* provider = Create<TsSkinProvider>(form.get());
  provider->SkinData()->SetSkinManager(manager.get());
  const auto height = [&](TMenuItem* i) {
    int w = 0, h = 50;
    i->MeasureItem(C(), w, h);
    return h;
  };
  provider->InitMenuItems(true);
  EXPECT_TRUE(main->OwnerDraw());
  EXPECT_TRUE(popup->OwnerDraw());
  EXPECT_TRUE(framePopup->OwnerDraw());
  EXPECT_EQ(height(item), 2);
  EXPECT_EQ(height(sub), 2);
  EXPECT_EQ(height(frameItem), 2);
  provider->InitMenuItems(false);
  EXPECT_FALSE(main->OwnerDraw());
  EXPECT_FALSE(popup->OwnerDraw());
  EXPECT_FALSE(framePopup->OwnerDraw());
  EXPECT_EQ(height(item), 50);
  EXPECT_EQ(height(frameItem), 50);
}

// The manager's menus hook the application's menus only as the skin goes on or off. Items a skinned
// form's main menu gains later lack the skinned menus' handlers until a new-skin command reaches
// the form; the command also drops the pop-up backgrounds drawn from the skin before.
TEST_F(Menus, ANewSkinSentToASkinnedFormHooksTheItemsItsMenuGainedAndDropsThePopUpBackgrounds) {
  RegisterSkinProviderClasses();
  Owned<TForm> form(Create<TForm>(Application));
  form->SetBorderStyle(bsSingle);
  form->SetBounds(100, 100, 320, 200);
  form->HandleNeeded();
  auto* main = Create<TMainMenu>(form.get());
  TMenuItem* file = AddItem(main->Items(), L"&File");
  AddItem(file, L"Open");
  form->SetMenu(main);
  auto* provider = Create<TsSkinProvider>(form.get());
  provider->SkinData()->SetSkinManager(manager.get());
  provider->PrepareForm();
  ASSERT_TRUE(provider->Skinned());
  // The skin came: the manager's menus are switched on.
  menus->UpdateMenus();
  ASSERT_TRUE(menus->Active());
  ASSERT_TRUE(main->OwnerDraw());
  const auto height = [&](TMenuItem* i) {
    int w = 0, h = 50;
    i->MeasureItem(C(), w, h);
    return h;
  };
  TMenuItem* help = AddItem(main->Items(), L"&Help");
  TMenuItem* divider = AddItem(file, L"-");
  ASSERT_EQ(height(help), 50) << "a new top item is hooked at once";
  ASSERT_EQ(height(divider), 50) << "a new pop-up item is hooked at once";
  ASSERT_NE(menus->GetMenuInfo(divider, 60, 40, nullptr).Bmp, nullptr);

  form->Perform(SM_ALPHACMD, AlphaCmd(ACMD_NEWSKIN), reinterpret_cast<LPARAM>(manager.get()));
  EXPECT_EQ(menus->GetMenuInfo(divider, 0, 0, nullptr).Bmp, nullptr) << "the old background is kept";
  EXPECT_EQ(height(help), GetSystemMetrics(SM_CYMENU) - 1) << "the top item has no line handlers";
  EXPECT_EQ(height(divider), 2) << "the pop-up item has no pop-up handlers";
  Free(provider);
}

// The form's menu bar as the system asks for it (WM_DRAWITEM in window coordinates): its item is
// the skin's MENULINE painted directly over the bar's place, with MENUITEM over the item in its
// state; only the caption's text is added.
// Shows the form, lets it settle and renders its frame afresh.
void ShowAndRender(TForm* form, TsSkinProvider* provider) {
  form->Show();
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  provider->SkinData()->BGChanged = true;
  provider->PaintAll();
}

void Menus::ShowWithMenuLine(TForm* form, TMainMenu* Main, TsSkinProvider*& Provider, RECT& Window, RECT& Item) {
  form->SetMenu(Main);
  Provider = Create<TsSkinProvider>(form);
  Provider->SkinData()->SetSkinManager(manager.get());
  Provider->PrepareForm();
  ShowAndRender(form, Provider);
  const HWND h = form->Handle();
  GetWindowRect(h, &Window);
  ASSERT_TRUE(GetMenuItemRect(h, GetMenu(h), 0, &Item));
  OffsetRect(&Item, -Window.left, -Window.top);
}

// The menu's owner does not matter: the bar it is on does (owners: the form, another form without
// a provider, none).
TEST_F(Menus, MainMenuLineItemIsTheMenuLineSectionWithTheItemPaintedDirectly) {
  RegisterSkinProviderClasses();
  for (const int owner : {0, 1, 2}) {
    SCOPED_TRACE(owner == 0 ? "the form's own menu" : owner == 1 ? "another form's menu" : "a menu without owner");
    Owned<TForm> other(Create<TForm>(nullptr));
    Owned<TForm> form(Create<TForm>(nullptr));
    form->SetBorderStyle(bsSingle);
    form->SetBounds(100, 100, 320, 200);
    form->HandleNeeded();
    auto* main = Create<TMainMenu>(owner == 0 ? form.get() : owner == 1 ? other.get() : nullptr);
    const TScopeExit unowned([&] {
      if (owner == 2) Free(main);
    });
    TMenuItem* top = AddItem(main->Items(), L"&File");
    RECT window{}, item{};
    TsSkinProvider* provider = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowWithMenuLine(form.get(), main, provider, window, item));
    const HWND h = form->Handle();
    POINT client{0, 0};
    ClientToScreen(h, &client);
    // The bar's rows, as the system lays the window out: from the item's top to the client area.
    const int barTop = item.top, barBottom = client.y - window.top;
    ASSERT_GT(barBottom, barTop);
    const int W = window.right - window.left, H = window.bottom - window.top;
    for (UINT state : {0u, unsigned(ODS_SELECTED)}) {
      SCOPED_TRACE(state == 0 ? "normal" : "selected");
      auto drawn = NewBitmap32(W, H);
      DRAWITEMSTRUCT dis{ODT_MENU,
                         0,
                         UINT(top->Command()),
                         ODA_DRAWENTIRE,
                         state,
                         reinterpret_cast<HWND>(GetMenu(h)),
                         drawn->Canvas()->Handle(),
                         item,
                         reinterpret_cast<ULONG_PTR>(top)};
      ASSERT_EQ(SendMessageW(h, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis)), TRUE);
      ExpectMenuLineItem(drawn.get(), item, barTop, barBottom, state != 0 ? 1 : 0);
    }
    Free(provider);
  }
}

// A menu-line caption reads in the order of the form whose bar shows it; the menu's own side (left
// to right here: the system's locale reads left to right) does not decide it.
TEST_F(Menus, AMenuLineCaptionReadsInTheOrderOfItsForm) {
  RegisterSkinProviderClasses();
  Owned<TForm> form(Create<TForm>(nullptr));
  form->SetBorderStyle(bsSingle);
  form->SetBounds(100, 100, 320, 200);
  form->HandleNeeded();
  auto* main = Create<TMainMenu>(form.get());
  TMenuItem* top = AddItem(main->Items(), L"Wide item");
  RECT window{}, item{};
  TsSkinProvider* provider = nullptr;
  const TScopeExit freeProvider([&] { Free(provider); });
  ASSERT_NO_FATAL_FAILURE(ShowWithMenuLine(form.get(), main, provider, window, item));
  ASSERT_FALSE(MenuRightToLeft(main));
  const auto print = [&](const std::wstring& caption, TBiDiMode mode) {
    form->SetBiDiMode(mode);  // the form's window may be made anew
    top->SetCaption(caption);
    const HWND now = form->Handle();
    auto drawn = NewBitmap32(window.right - window.left, window.bottom - window.top);
    DRAWITEMSTRUCT dis{ODT_MENU, 0, UINT(top->Command()), ODA_DRAWENTIRE, 0, reinterpret_cast<HWND>(GetMenu(now)),
                       drawn->Canvas()->Handle(), item, reinterpret_cast<ULONG_PTR>(top)};
    EXPECT_EQ(SendMessageW(now, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis)), TRUE);
    return drawn;
  };
  test::ExpectCaptionReadsInItsOrder(print, TRect{item.left + 3, item.top + 1, item.right - 3, item.bottom - 1});
}

// The menu line's background kept for the skinned menus is the MENULINE section from the frame's
// inner edge, also on a form whose own inner border lies between the line and the client area.
TEST_F(Menus, TheKeptMenuLineBackgroundStartsAtTheFramesInnerEdge) {
  RegisterSkinProviderClasses();
  for (int inner : {0, 6}) {
    SCOPED_TRACE(inner);
    Owned<TForm> form(Create<TForm>(nullptr));
    form->SetBorderStyle(bsSingle);
    form->SetBorderWidth(inner);
    form->SetBounds(100, 100, 320, 200);
    auto* main = Create<TMainMenu>(form.get());
    AddItem(main->Items(), L"&File");
    form->SetMenu(main);
    auto* provider = Create<TsSkinProvider>(form.get());
    const TScopeExit freed([provider] { Free(provider); });
    provider->SkinData()->SetSkinManager(manager.get());
    ShowAndRender(form.get(), provider);
    const HWND h = form->Handle();
    RECT window{}, item{};
    GetWindowRect(h, &window);
    ASSERT_TRUE(GetMenuItemRect(h, GetMenu(h), 0, &item));
    POINT client{0, 0};
    ClientToScreen(h, &client);
    // The system's frame ends where the inner border begins; the bar lies above the inner border.
    const int frame = client.x - window.left - inner;
    const int barTop = item.top - window.top, barBottom = client.y - window.top - inner;
    ASSERT_GT(barBottom, barTop);
    TBitmap* kept = provider->MenuLineBmp.get();
    ASSERT_NE(kept, nullptr);
    ASSERT_GT(kept->Height(), 0);
    const int W = window.right - window.left;
    auto expected = NewBitmap32(W, kept->Height());
    PaintItem(manager->GetSkinIndex("MENULINE"), "MENULINE", EmptyCI, true, 0, TRect{0, 0, W, kept->Height()}, TPoint{},
              expected.get(), manager.get());
    int differ = 0;
    for (int y = 0; y < kept->Height(); ++y)
      for (int x = 0; x < W - 2 * frame; ++x)
        differ += Pixel(kept, x, y) != Pixel(expected.get(), x + frame, y) ? 1 : 0;
    EXPECT_EQ(differ, 0);
  }
}

// A menu line section that the skin lacks gives way to "MENULINE" whole, images included: with a
// texture of one colour (green) over the whole of MENULINE, the kept background is that green.
TEST_F(Menus, AMissingMenuLineSectionFallsBackToTheStandardOneWithItsTexture) {
  RegisterSkinProviderClasses();
  TacSkinRecords& records = manager->Records();
  const int line = manager->GetSkinIndex("MENULINE");
  ASSERT_GE(line, 0);
  TsMaskData md;
  md.ClassName = "MENULINE";
  md.PropertyName = "PATTERN";
  md.ImgType = TacImgType::itisaTexture;
  md.Bmp = std::make_unique<TBitmap32>(4, 4, 0xFF00FF00u);
  md.R = {0, 0, 4, 4};
  md.ImageCount = 1;
  md.Manager = &records;
  records.ma.push_back(std::move(md));
  TsGeneralData& g = records.gd[std::size_t(line)];
  g.ImagePercent = g.Props[0].ImagePercent = 100;
  g.Transparency = g.Props[0].Transparency = 0;
  g.TextureNormal = -1;
  Owned<TForm> form(Create<TForm>(nullptr));
  form->SetBorderStyle(bsSingle);
  form->SetBounds(100, 100, 320, 200);
  auto* main = Create<TMainMenu>(form.get());
  AddItem(main->Items(), L"&File");
  form->SetMenu(main);
  auto* provider = Create<TsSkinProvider>(form.get());
  const TScopeExit freed([provider] { Free(provider); });
  provider->SkinData()->SetSkinManager(manager.get());
  provider->SetMenuLineSkin("NO SUCH SECTION");
  ShowAndRender(form.get(), provider);
  const HWND h = form->Handle();
  RECT window{};
  GetWindowRect(h, &window);
  POINT client{0, 0};
  ClientToScreen(h, &client);
  // The kept strip starts at the frame's inner edge; its last columns lie beyond the line.
  const int lineWidth = window.right - window.left - 2 * (client.x - window.left);
  TBitmap* kept = provider->MenuLineBmp.get();
  ASSERT_NE(kept, nullptr);
  ASSERT_GT(kept->Height(), 2);
  ASSERT_GT(lineWidth, 20);
  int other = 0;
  for (int y = 0; y < kept->Height(); ++y)
    for (int x = 0; x < lineWidth; ++x) other += Pixel(kept, x, y) != RGB(0, 0xFF, 0) ? 1 : 0;
  EXPECT_EQ(other, 0);
}

// A form made after the skin came, printed: its menu line shows each item drawn by the skin at
// the place the system's bar gives it, with no drawing request from the system (the provider
// draws the items when it renders the frame).
TEST_F(Menus, APrintedFormShowsItsMenuLineItemsDrawnIntoTheFrame) {
  RegisterSkinProviderClasses();
  Owned<TForm> form(Create<TForm>(nullptr));
  form->SetBorderStyle(bsSingle);
  form->SetBounds(100, 100, 320, 200);
  auto* main = Create<TMainMenu>(form.get());
  AddItem(main->Items(), L"&File");
  AddItem(main->Items(), L"&Help");
  form->SetMenu(main);
  auto* provider = Create<TsSkinProvider>(form.get());
  provider->SkinData()->SetSkinManager(manager.get());
  form->Show();
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  const HWND h = form->Handle();
  const HMENU bar = GetMenu(h);
  ASSERT_EQ(GetMenuItemCount(bar), 2);
  for (UINT i = 0; i < 2; ++i) {
    MENUITEMINFOW info{sizeof info, MIIM_FTYPE};
    ASSERT_TRUE(GetMenuItemInfoW(bar, i, TRUE, &info));
    EXPECT_NE(info.fType & MFT_OWNERDRAW, 0u) << "the bar was rebuilt with the items owner-drawn, item " << i;
  }
  RECT window{};
  GetWindowRect(h, &window);
  const int W = window.right - window.left, H = window.bottom - window.top;
  auto printed = NewBitmap32(W, H);
  SendMessageW(h, WM_PRINT, WPARAM(printed->Canvas()->Handle()), PRF_NONCLIENT);
  POINT client{0, 0};
  ClientToScreen(h, &client);
  for (UINT i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    RECT item{};
    ASSERT_TRUE(GetMenuItemRect(h, bar, i, &item));
    OffsetRect(&item, -window.left, -window.top);
    const int barTop = item.top, barBottom = client.y - window.top;
    ASSERT_GT(barBottom, barTop);
    ExpectMenuLineItem(printed.get(), item, barTop, barBottom, 0);
  }
  // One item redrawn hot into the frame alone: MENUITEM's hot state over the item, nothing else.
  {
    RECT item{};
    ASSERT_TRUE(GetMenuItemRect(h, bar, 1, &item));
    OffsetRect(&item, -window.left, -window.top);
    TBitmap* cache = provider->SkinData()->CacheBmp();
    auto before = NewBitmap32(1, 1);
    before->Assign(cache);
    const TRect r{item.left, item.top, item.right, item.bottom};
    provider->RepaintMenuItem(main->Items()->Items(1), r, ODS_SELECTED);
    const auto inside = [&](int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; };
    EXPECT_GT(test::Differing(cache, before.get(), inside), 0);
    EXPECT_EQ(test::Differing(cache, before.get(), [&](int x, int y) { return !inside(x, y); }), 0);
    provider->RepaintMenuItem(main->Items()->Items(1), r, 0);
    EXPECT_EQ(test::Differing(cache, before.get()), 0) << "drawn normal again, it is as it was";
  }
  // The system draws the frame: the bar goes back to it, and comes to the skin again.
  const auto ownerDrawn = [&] {
    MENUITEMINFOW info{sizeof info, MIIM_FTYPE};
    return GetMenuItemInfoW(GetMenu(h), 0, TRUE, &info) && (info.fType & MFT_OWNERDRAW) != 0;
  };
  provider->SetDrawNonClientArea(false);
  EXPECT_FALSE(main->OwnerDraw());
  EXPECT_FALSE(ownerDrawn());
  provider->SetDrawNonClientArea(true);
  EXPECT_TRUE(main->OwnerDraw());
  EXPECT_TRUE(ownerDrawn());
  // A change of the system's colours, or of the active child, builds the bar anew from the items.
  for (const UINT message : {UINT(WM_SYSCOLORCHANGE), UINT(WM_CHILDACTIVATE)}) {
    const HMENU before = GetMenu(h);
    SendMessageW(h, message, 0, 0);
    EXPECT_NE(GetMenu(h), before) << message;
    EXPECT_TRUE(ownerDrawn()) << message;
  }
  Free(provider);
}

TEST_F(Menus, TheApplicationsMenusFollowTheSkinOnAndOff) {
  auto* owner = Create<TComponent>(Application);
  auto* menu = Create<TPopupMenu>(owner);
  TMenuItem* item = AddItem(menu->Items(), L"-");
  menus->UpdateMenus();
  EXPECT_TRUE(menu->OwnerDraw());
  int w = 0, h = 50;
  item->MeasureItem(C(), w, h);
  EXPECT_EQ(h, 2);
  manager->SetActive(false);
  EXPECT_FALSE(menu->OwnerDraw());
  EXPECT_FALSE(item->OnMeasureItem);
  Free(owner);
}

TEST(MenusOfAFreedManager, LeaveTheItemsTheyHookedAlone) {
  std::unique_ptr<TPopupMenu, void (*)(TPopupMenu*)> popup{Create<TPopupMenu>(nullptr), [](TPopupMenu* m) { Free(m); }};
  TMenuItem* item = AddItem(popup->Items(), L"-");
  {
    Owned<TsSkinManager> manager = ManagerWithOurSkin();
    SkinableMenusOf(manager.get())->HookPopupMenu(popup.get(), true);
  }
  auto bmp = NewBitmap32(8, 8);
  int w = 0, h = 50;
  item->MeasureItem(bmp->Canvas(), w, h);
  EXPECT_EQ(h, 50);
  item->DrawItem(bmp->Canvas(), TRect{0, 0, 8, 8}, 0);
}

// ---- item painting ----

struct ItemPaint : Menus {
  TMenuItem* item = nullptr;
  TRect r;
  int W = 0, H = 0;
  void SetUp() override {
    Menus::SetUp();
    CustomMenuFont = std::make_unique<TFont>();
    CustomMenuFont->SetName(L"Tahoma");
    CustomMenuFont->SetHeight(-11);
    item = AddItem(popup->Items(), L"Port");
    AddItem(popup->Items(), L"Other");
    menus->HookPopupMenu(popup.get(), true);
    int w = 0, h = 0;
    item->MeasureItem(C(), w, h);
    r = TRect{0, 0, w, h};
    W = w;
    H = h;
  }
  // The item drawn alone into a fresh bitmap of its size.
  std::unique_ptr<TBitmap> Draw(UINT state) {
    menus->ClearCache();
    auto bmp = NewBitmap32(W, H);
    item->DrawItem(bmp->Canvas(), r, state);
    return bmp;
  }
  TBitmap* Background() { return menus->GetMenuInfo(item, 0, 0, nullptr).Bmp; }
  // The background under the item with MENUITEM painted straight over it in State.
  std::unique_ptr<TBitmap> Expected(int state) {
    TBitmap* bg = Background();
    auto e = NewBitmap32(W, H);
    BitBlt(e->Canvas()->Handle(), 0, 0, W, H, bg->Canvas()->Handle(), 3, 3, SRCCOPY);
    PaintItem(manager->GetSkinIndex("MENUITEM"), "MENUITEM", MakeCacheInfo(e.get()), true, state, TRect{0, 0, W, H},
              TPoint{}, e.get(), manager.get());
    return e;
  }
  static bool IsTextColour(COLORREF c) { return c == RGB(0x1E, 0x23, 0x29); }
  int TextPixels(TBitmap* b, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < b->Height(); ++y)
      for (int x = x0; x < x1; ++x) n += IsTextColour(Pixel(b, x, y));
    return n;
  }
};

TEST_F(ItemPaint, NormalAndSelectedItemsAreTheMenuItemSectionOverTheBackground) {
  // FONTCOLOR 2695966 of MENUITEM is 0x29231E.
  for (UINT state : {0u, unsigned(ODS_SELECTED)}) {
    auto drawn = Draw(state);
    ASSERT_NE(Background(), nullptr);
    auto expected = Expected(state ? 1 : 0);
    const int textLeft = 16 + 2 * 2 + 8;
    EXPECT_EQ(test::Differing(drawn.get(), expected.get(), [&](int x, int) { return x < textLeft; }), 0)
        << "state " << state;
    EXPECT_EQ(test::Differing(drawn.get(), expected.get(), [&](int x, int) { return x > W - 20; }), 0);
    EXPECT_GT(TextPixels(drawn.get(), textLeft, W), 10);
  }
  EXPECT_GT(test::Differing(Draw(0).get(), Draw(ODS_SELECTED).get()), 0);
}

// Columns of B where the skin's menu text colour shows, between X0 and X1.
int TextColumns(TBitmap* b, int x0, int x1) {
  int n = 0;
  for (int x = x0; x < x1; ++x)
    for (int y = 0; y < b->Height(); ++y)
      if (Pixel(b, x, y) == RGB(0x1E, 0x23, 0x29)) {
        ++n;
        break;
      }
  return n;
}

// A shortcut is written at the right end of its item, in the item's text colour, and nowhere else;
// an item of the system menu shows its command's Webdings glyph in the picture column.
TEST_F(ItemPaint, ShortcutTextAtTheRightAndSystemMenuGlyphsInThePictureColumn) {
  auto plain = Draw(0);
  item->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
  int w = 0, h = 0;
  item->MeasureItem(C(), w, h);
  ASSERT_GT(w, W) << "the shortcut widens the item";
  W = w;
  r = TRect{0, 0, W, H};
  auto withShortcut = Draw(0);
  // "Ctrl+S" right-aligned 8 pixels from the item's right end, measured with the menu's font.
  auto probe = NewBitmap32(8, 8);
  AssignMenuFont(probe->Canvas()->Font());
  const int sw = probe->Canvas()->TextWidth(L"Ctrl+S");
  EXPECT_GT(TextColumns(withShortcut.get(), W - 8 - sw, W - 8), sw / 2);
  EXPECT_EQ(TextColumns(withShortcut.get(), W - 8, W), 0);
  EXPECT_EQ(TextColumns(plain.get(), W - 8 - sw, plain->Width()), 0) << "no shortcut, nothing there";
  item->SetShortCut(0);

  // The system menu's Close item: its glyph left of the caption's indent; any other command none.
  popup->SetName(L"SysMenu");
  item->SetTag(SC_CLOSE);
  W = plain->Width();
  r = TRect{0, 0, W, H};
  auto close = Draw(0);
  item->SetTag(0x120);
  auto other = Draw(0);
  const int indent = 16 + 2 * 2 + 8;
  EXPECT_GT(TextColumns(close.get(), 0, indent), 0) << "the Webdings glyph (\"r\")";
  EXPECT_EQ(TextColumns(other.get(), 0, indent), 0);
  popup->SetName(L"");
}

TEST_F(ItemPaint, DisabledItemIsFortyPercentItemOverSixtyPercentBackground) {
  auto normal = Draw(0);
  auto disabled = Draw(ODS_DISABLED | ODS_GRAYED);
  TBitmap* bg = Background();
  int checked = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const COLORREF n = Pixel(normal.get(), x, y), b = Pixel(bg, x + 3, y + 3), d = Pixel(disabled.get(), x, y);
      auto mix = [](int item, int back) { return static_cast<int>(std::lround(back - (back - item) * 0.4)); };
      EXPECT_NEAR(GetRValue(d), mix(GetRValue(n), GetRValue(b)), 1);
      EXPECT_NEAR(GetGValue(d), mix(GetGValue(n), GetGValue(b)), 1);
      EXPECT_NEAR(GetBValue(d), mix(GetBValue(n), GetBValue(b)), 1);
      ++checked;
      if (HasFailure()) return;
    }
  EXPECT_GT(checked, 0);
}

TEST_F(ItemPaint, CheckedItemShowsTheSkinCheckGlyphAtTheMarginAndRightToLeftMirrorsIt) {
  const auto& sd = manager->Records();
  const int mask = manager->GetMaskIndex(sd.ConstData.IndexGLobalInfo, "GLOBALINFO", "CHECK");
  ASSERT_TRUE(manager->IsValidImgIndex(mask));
  const TsMaskData& md = sd.ma[static_cast<std::size_t>(mask)];
  const int gw = WidthOfImage(md), gh = HeightOfImage(md);
  auto withGlyph = [&](int x) {
    auto e = Expected(0);
    DrawSkinGlyph(e.get(), TPoint{x, (H - gh) / 2}, 0, 1, md, MakeCacheInfo(e.get()));
    return e;
  };
  auto checkedItem = Draw(ODS_CHECKED);
  auto expected = withGlyph(2);
  EXPECT_EQ(test::Differing(checkedItem.get(), expected.get(), [&](int x, int) { return x < 2 + gw; }), 0);
  EXPECT_GT(test::Differing(checkedItem.get(), Draw(0).get()), 0);

  // The caption moves from after the glyph column to before it, right aligned.
  const int indent = 16 + 2 * 2 + 8;
  auto textColumns = [&](TBitmap* b) {
    int first = W, last = -1;
    for (int x = 0; x < W; ++x)
      if (TextPixels(b, x, x + 1) > 0) {
        first = std::min(first, x);
        last = x;
      }
    return std::pair{first, last};
  };
  const auto [ltrFirst, ltrLast] = textColumns(Draw(0).get());
  SysLocaleMiddleEast = true;
  popup->SetBiDiMode(bdRightToLeft);
  auto rtl = Draw(ODS_CHECKED);
  // The background is mirrored too: compare the glyph's pixels only where it is opaque.
  auto plainRtl = Draw(0);
  int glyphPixelsRight = 0, glyphPixelsLeft = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (Pixel(rtl.get(), x, y) == Pixel(plainRtl.get(), x, y)) continue;
      (x >= W - 2 - gw + 2 ? glyphPixelsRight : glyphPixelsLeft)++;
    }
  EXPECT_GT(glyphPixelsRight, 0);
  EXPECT_EQ(glyphPixelsLeft, 0);
  EXPECT_NEAR(ltrFirst, indent, 2);
  const auto [rtlFirst, rtlLast] = textColumns(plainRtl.get());
  EXPECT_NEAR(rtlLast, W - indent - 1, 2);
  EXPECT_EQ(rtlLast - rtlFirst, ltrLast - ltrFirst);
}

// ---- the pop-up window ----

HHOOK g_testHook = nullptr;
bool g_attach = true;
LRESULT CALLBACK AttachOnMenuWindow(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && g_attach) {
    wchar_t cls[16]{};
    GetClassNameW(reinterpret_cast<HWND>(wParam), cls, 16);
    if (std::wstring(cls) == L"#32768") AttachMenuWindowHandler(reinterpret_cast<HWND>(wParam));
  }
  return CallNextHookEx(g_testHook, code, wParam, lParam);
}

struct OpenMenu {
  bool attached = false, layered = false, regionBoundsMatch = false, cornerCut = false, nextIn = false,
       centreIn = false;
  BYTE alpha = 0;
  int answeredRgn = -1;
};
TsSkinManager* g_manager = nullptr;

OpenMenu LookAtMenu(HWND wnd) {
  OpenMenu seen;
  seen.attached = dynamic_cast<TacMnuWnd*>(Ac_GetHandlerFromHwnd(wnd)) != nullptr;
  seen.layered = (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
  DWORD flags = 0;
  COLORREF key = 0;
  if (seen.layered) GetLayeredWindowAttributes(wnd, &key, &seen.alpha, &flags);
  RECT wr{};
  GetWindowRect(wnd, &wr);
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(wnd, rgn) != ERROR) {
    RECT box{};
    GetRgnBox(rgn, &box);
    seen.regionBoundsMatch = box.right == wr.right - wr.left && box.bottom == wr.bottom - wr.top;
    seen.cornerCut = !PtInRegion(rgn, 0, 0);
    seen.nextIn = PtInRegion(rgn, 1, 0) && PtInRegion(rgn, 0, 1);
    seen.centreIn = PtInRegion(rgn, (wr.right - wr.left) / 2, (wr.bottom - wr.top) / 2);
  }
  DeleteObject(rgn);
  seen.answeredRgn = static_cast<int>(SendMessageW(wnd, SM_ALPHACMD, AlphaCmd(ACMD_SETUPDATING), 0));
  return seen;
}

struct PopupWindow : Menus {
  void SetUp() override {
    Menus::SetUp();
    ASSERT_TRUE(manager->IsDefault());
    for (const wchar_t* c : {L"COM1", L"COM2", L"-", L"COM3"}) AddItem(popup->Items(), c);
    menus->HookPopupMenu(popup.get(), true);
    g_testHook = SetWindowsHookExW(WH_CBT, &AttachOnMenuWindow, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_testHook, nullptr);
    g_manager = manager.get();
    const int mask = manager->GetMaskIndex(manager->GetSkinIndex("MAINMENU"), "MAINMENU", "BORDERSMASK");
    ASSERT_TRUE(manager->IsValidImgIndex(mask));
    const TsMaskData& md = manager->Records().ma[static_cast<std::size_t>(mask)];
    // Our skin's menu border has no key-colour corner pixels: nothing but the one pixel at (0, 0)
    // is cut from the pop-up's region.
    int keys = 0;
    for (int y = 0; y < md.WT; ++y)
      for (int x = 0; x < md.WL; ++x) {
        const TsColor_ p = md.Source().At(md.R.Left + x, md.R.Top + y);
        keys += p.R == 255 && p.G == 0 && p.B == 255;
      }
    ASSERT_EQ(keys, 0);
  }
  void TearDown() override {
    g_attach = true;
    UnhookWindowsHookEx(g_testHook);
    ClearMenuHandlers();
    Menus::TearDown();
  }
  // What the pop-up showed; a pop-up that did not show fails the test.
  OpenMenu Open() {
    OpenMenu seen;
    {
      const testsupport::OpenMenuReader reader([&](HWND wnd) { seen = LookAtMenu(wnd); });
      popup->Popup(200, 200);
      EXPECT_TRUE(reader.Read()) << "the pop-up menu did not show";
    }
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    return seen;
  }
};

TEST_F(PopupWindow, OpensSkinnedWithItsRegionAndComesOnScreenAtTheMenuOpacity) {
  const std::size_t handlersBefore = TacMainWnd::LiveCount();
  for (BYTE alpha : {BYTE(255), BYTE(200)}) {
    manager->MenuSupport().AlphaBlend = alpha;
    const OpenMenu seen = Open();
    EXPECT_TRUE(seen.attached) << "alpha " << int(alpha);
    EXPECT_TRUE(seen.regionBoundsMatch);
    EXPECT_TRUE(seen.centreIn);
    EXPECT_TRUE(seen.cornerCut);
    EXPECT_TRUE(seen.nextIn);
    EXPECT_EQ(seen.answeredRgn, 1) << "the region is set once for this showing";
    EXPECT_EQ(seen.layered, alpha != 255);
    if (alpha != 255) {
      EXPECT_EQ(seen.alpha, alpha);
    }
  }
  // Each closed window's handler waits to be freed; the next menu window frees it.
  EXPECT_EQ(MenuHandlerCount(), 1u);
  FreeDeadMenuHandlers();
  EXPECT_EQ(MenuHandlerCount(), 0u);
  EXPECT_EQ(TacMainWnd::LiveCount(), handlersBefore);
}

TEST_F(PopupWindow, EveryOpeningGetsItsRegionAlsoWithoutTheWindowHandler) {
  g_attach = false;
  for (int round = 0; round < 2; ++round) {
    const OpenMenu seen = Open();
    EXPECT_FALSE(seen.attached);
    EXPECT_TRUE(seen.cornerCut) << "opening " << round;
    EXPECT_TRUE(seen.nextIn) << "opening " << round;
    EXPECT_TRUE(seen.regionBoundsMatch) << "opening " << round;
  }
}

TEST_F(PopupWindow, ARegionQueryAnswersOneAfterTheRegionChangeWhileVisible) {
  test::NativeWindow wnd(L"STATIC", WS_POPUP | WS_VISIBLE, 100, 80);
  ASSERT_TRUE(wnd.handle);
  // A stand-in pop-up: our handler on a plain visible window.
  acCanHookMenu = true;
  TacMnuWnd* h = AttachMenuWindowHandler(wnd);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(SendMessageW(wnd, SM_ALPHACMD, AlphaCmd(ACMD_ISSKINNED), 0), 1);
  EXPECT_EQ(AttachMenuWindowHandler(wnd), nullptr) << "a window is attached once";
  EXPECT_EQ(SendMessageW(wnd, SM_ALPHACMD, AlphaCmd(ACMD_SETUPDATING), 0), 0);
  SendMessageW(wnd, SM_ALPHACMD, AlphaCmd(ACMD_MENURGNCHANGED), 0);
  EXPECT_EQ(SendMessageW(wnd, SM_ALPHACMD, AlphaCmd(ACMD_SETUPDATING), 0), 1);
  auto dc = NewBitmap32(100, 80);
  SendMessageW(wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc->Canvas()->Handle()), 0);
  EXPECT_EQ(SendMessageW(wnd, SM_ALPHACMD, AlphaCmd(ACMD_SETUPDATING), 0), 0);
  DestroyWindow(wnd);
  EXPECT_TRUE(h->Destroyed);
  EXPECT_FALSE(acCanHookMenu);
  EXPECT_EQ(MenuHandlerCount(), 1u) << "not freed inside its own window procedure";
  FreeDeadMenuHandlers();
  EXPECT_EQ(MenuHandlerCount(), 0u);
}

// A menu window handler whose background cannot be made.
class TBackgroundlessMnuWnd : public TacMnuWnd {
 public:
  using TacMnuWnd::TacMnuWnd;
  void PrepareCache() override { throw EOutOfResources(L"no bitmap for the background"); }
};

// The window DC a frame paint takes is given back also when the drawing raises: thirty failed
// paints leave as many live DCs as there were.
TEST_F(PopupWindow, AFramePaintThatRaisesGivesItsWindowDCBack) {
  testsupport::ExceptionReports reports;
  test::NativeWindow wnd(L"STATIC", WS_POPUP | WS_VISIBLE, 100, 80);
  ASSERT_TRUE(wnd.handle);
  acCanHookMenu = true;
  const classlib::TScopeExit unhooked([] { acCanHookMenu = false; });
  auto h = TacMainWnd::Create<TBackgroundlessMnuWnd>(wnd, nullptr, manager.get(), "MAINMENU", false);
  const int dcs = test::LiveGdiObjects(OBJ_DC);
  for (int i = 0; i < 30; ++i) SendMessageW(wnd, WM_NCPAINT, 1, 0);
  EXPECT_EQ(reports.texts.size(), 30u) << "every paint raised";
  EXPECT_EQ(test::LiveGdiObjects(OBJ_DC), dcs);
}

// What the application's window hook does with a pop-up's request for its border.
struct BorderRequest {
  bool open = false, answered = false, drawnForItem = false, drawnForWindow = false, otherMenuLeftAlone = false,
       freedItemAnswered = false;
};
BorderRequest g_border;
TMenuItem* g_borderItem = nullptr;
TMenuItem* g_closedMenuItem = nullptr;

// Paints a marker over the pop-up window's frame (top and left strips) through its window DC.
void MarkFrame(HWND wnd) {
  RECT wr{};
  GetWindowRect(wnd, &wr);
  HDC dc = GetWindowDC(wnd);
  HBRUSH marker = CreateSolidBrush(RGB(0x10, 0x20, 0x30));
  const RECT top{0, 0, wr.right - wr.left, 3}, left{0, 0, 3, wr.bottom - wr.top};
  FillRect(dc, &top, marker);
  FillRect(dc, &left, marker);
  DeleteObject(marker);
  ReleaseDC(wnd, dc);
}

// The frame pixels on the window equal those of the pop-up's background at the same places.
bool FrameFromBackground(HWND wnd, TBitmap* bg) {
  if (bg == nullptr) return false;
  HDC dc = GetWindowDC(wnd);
  bool same = true;
  for (POINT p : {POINT{bg->Width() / 2, 1}, POINT{1, bg->Height() / 2}}) {
    same = same && GetPixel(dc, p.x, p.y) == Pixel(bg, p.x, p.y);
  }
  ReleaseDC(wnd, dc);
  return same;
}

bool FrameMarked(HWND wnd) {
  HDC dc = GetWindowDC(wnd);
  const bool marked = GetPixel(dc, 1, 1) == RGB(0x10, 0x20, 0x30);
  ReleaseDC(wnd, dc);
  return marked;
}

void AskForBorder(HWND wnd) {
  g_border.open = true;
  TBitmap* bg = SkinableMenusOf(g_manager)->GetMenuInfo(g_borderItem, 0, 0, nullptr).Bmp;
  // An item of a menu that is not open: nothing is drawn.
  MarkFrame(wnd);
  TMessage other{0xBCB3, 0, reinterpret_cast<LPARAM>(g_closedMenuItem), 0};
  g_border.otherMenuLeftAlone = g_manager->MainWindowHook(other) && FrameMarked(wnd);
  TMessage ask{0xBCB3, 0, reinterpret_cast<LPARAM>(g_borderItem), 0};
  g_border.answered = g_manager->MainWindowHook(ask);
  g_border.drawnForItem = !FrameMarked(wnd) && FrameFromBackground(wnd, bg);
  MarkFrame(wnd);
  TMessage byWindow{0xBCB4, 0, reinterpret_cast<LPARAM>(wnd), 0};
  g_border.drawnForWindow = g_manager->MainWindowHook(byWindow) && !FrameMarked(wnd) && FrameFromBackground(wnd, bg);
  // An item freed after its request was posted.
  auto* gone = new TMenuItem(nullptr);
  Free(gone);
  TMessage stale{0xBCB3, 0, reinterpret_cast<LPARAM>(gone), 0};
  g_border.freedItemAnswered = g_manager->MainWindowHook(stale);
}

TEST_F(PopupWindow, TheApplicationHookDrawsTheBorderOfThePopUpThatAnItemAsksFor) {
  g_attach = false;  // only the request draws the border
  Owned<TPopupMenu> closed{Create<TPopupMenu>(nullptr)};
  g_closedMenuItem = AddItem(closed->Items(), L"COM9");
  g_borderItem = popup->Items()->Items(2);
  g_border = {};
  {
    const testsupport::OpenMenuReader reader(&AskForBorder);
    popup->Popup(200, 200);
  }
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  ASSERT_TRUE(g_border.open) << "the pop-up menu did not show";
  EXPECT_TRUE(g_border.answered);
  EXPECT_TRUE(g_border.drawnForItem);
  EXPECT_TRUE(g_border.drawnForWindow);
  EXPECT_TRUE(g_border.otherMenuLeftAlone);
  EXPECT_TRUE(g_border.freedItemAnswered);
  manager->SkinnedPopups = false;
  TMessage off{0xBCB3, 0, reinterpret_cast<LPARAM>(g_borderItem), 0};
  EXPECT_FALSE(manager->MainWindowHook(off)) << "not skinned pop-ups: not handled";
}

// The system draws a menu-line item hot while the pointer rests on it. It does not see the
// pointer go on to a title button, which takes the mouse in its place: the frame then draws the
// item normal itself, and leaves it hot while the pointer is still on it.
TEST_F(Menus, AMenuLineItemDrawnHotTurnsNormalWhenThePointerGoesOnToATitleButton) {
  RegisterSkinProviderClasses();
  Owned<TForm> form(Create<TForm>(nullptr));
  form->SetBorderStyle(bsSingle);
  form->SetBounds(100, 100, 320, 200);
  auto* main = Create<TMainMenu>(form.get());
  TMenuItem* file = AddItem(main->Items(), L"&File");
  AddItem(main->Items(), L"&Help");
  form->SetMenu(main);
  auto* provider = Create<TsSkinProvider>(form.get());
  provider->SkinData()->SetSkinManager(manager.get());
  form->Show();
  SetForegroundWindow(form->Handle());
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  const HWND h = form->Handle();
  RECT window{}, item{};
  GetWindowRect(h, &window);
  ASSERT_TRUE(GetMenuItemRect(h, GetMenu(h), 0, &item));
  OffsetRect(&item, -window.left, -window.top);
  // A column of the item's left edge (no text there) where MENUITEM's hot and normal looks differ.
  const int W = window.right - window.left, H = window.bottom - window.top;
  POINT client{0, 0};
  ClientToScreen(h, &client);
  std::unique_ptr<TBitmap> looks[2] = {NewBitmap32(W, H), NewBitmap32(W, H)};
  for (int state : {0, 1}) {
    PaintItem(manager->GetSkinIndex("MENULINE"), "MENULINE", EmptyCI, true, 0,
              TRect{0, item.top, W, client.y - window.top}, TPoint{}, looks[state].get(), manager.get());
    PaintItem(manager->GetSkinIndex("MENUITEM"), "MENUITEM", MakeCacheInfo(looks[state].get()), true, state,
              TRect{item.left, item.top, item.right, item.bottom}, TPoint{}, looks[state].get(), manager.get());
  }
  POINT probe{-1, -1};
  for (int x = item.left; x < item.left + 3 && probe.x < 0; ++x)
    for (int y = item.top + 1; y < item.bottom - 1 && probe.x < 0; ++y)
      if (Pixel(looks[0].get(), x, y) != Pixel(looks[1].get(), x, y)) probe = {x, y};
  ASSERT_GE(probe.x, 0) << "the skin's hot menu item differs from the normal one at its edge";
  const auto shown = [&] {
    const HDC dc = GetWindowDC(h);
    const COLORREF c = GetPixel(dc, probe.x, probe.y);
    ReleaseDC(h, dc);
    return c;
  };
  const TRect shadow = provider->ShadowSize();
  const TRect& close = provider->ButtonClose.Rect;
  const POINT onClose{window.left + (close.Left + close.Right) / 2 - shadow.Left,
                      window.top + (close.Top + close.Bottom) / 2 - shadow.Top};
  const POINT onItem{window.left + (item.left + item.right) / 2, window.top + (item.top + item.bottom) / 2};
  struct Case {
    const char* name;
    POINT pointer;
    bool staysHot;
  };
  const Case cases[] = {{"the pointer stays on the item", onItem, true},
                        {"the pointer goes on to the close button", onClose, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The system's drawing of the item under the pointer.
    const HDC dc = GetWindowDC(h);
    DRAWITEMSTRUCT dis{ODT_MENU,
                       0,
                       UINT(file->Command()),
                       ODA_SELECT,
                       ODS_HOTLIGHT,
                       reinterpret_cast<HWND>(GetMenu(h)),
                       dc,
                       item,
                       reinterpret_cast<ULONG_PTR>(file)};
    SendMessageW(h, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    ReleaseDC(h, dc);
    ASSERT_EQ(shown(), Pixel(looks[1].get(), probe.x, probe.y)) << "drawn hot";
    EXPECT_EQ(HotItem.Item, file);
    ASSERT_TRUE(testsupport::MoveCursor(c.pointer.x, c.pointer.y));
    const LPARAM at = MAKELPARAM(c.pointer.x, c.pointer.y);
    const WPARAM code = c.staysHot ? HTMENU : HTCLOSE;
    SendMessageW(h, WM_NCMOUSEMOVE, code, at);
    EXPECT_EQ(shown(), Pixel(looks[c.staysHot ? 1 : 0].get(), probe.x, probe.y));
    EXPECT_EQ(HotItem.Item, c.staysHot ? file : nullptr);
  }
  Free(provider);
}

// A divider is the background under it with the skin's divider image laid over the text column,
// or, without that image, the background with a line one pixel high in the skin's border colour
// along its top.
TEST_F(ItemPaint, ADividerIsTheSkinsDividerImageOrABorderColouredLineOverTheBackground) {
  TMenuItem* divider = AddItem(popup->Items(), L"-");
  menus->HookPopupMenu(popup.get(), true);
  int w = 0, h = 0;
  divider->MeasureItem(C(), w, h);
  ASSERT_GT(h, 0);
  const TRect dr{0, 0, W, h};
  const auto drawn = [&] {
    menus->ClearCache();
    auto bmp = NewBitmap32(W, h);
    divider->DrawItem(bmp->Canvas(), dr, 0);
    return bmp;
  };
  const auto background = [&] {
    auto e = NewBitmap32(W, h);
    BitBlt(e->Canvas()->Handle(), 0, 0, W, h, Background()->Canvas()->Handle(), 3, 3, SRCCOPY);
    return e;
  };
  // The line would start after the margin and the spacing (2 + 8), inside the icon column (the
  // margin, the 16 pixels of a picture and the spacing): it starts two pixels right of that column
  // and ends at the right margin (2).
  const int left = 2 + 16 + 8 + 2, right = W - 2;
  ASSERT_LT(left, right);
  const int mask = manager->GetMaskIndex(manager->GetSkinIndex("DIVIDERV"), "DIVIDERV", "BORDERSMASK");
  ASSERT_TRUE(manager->IsValidImgIndex(mask));
  {
    SCOPED_TRACE("the divider image");
    auto painted = drawn();
    auto expected = background();
    DrawSkinRect(expected.get(), TRect{left, 0, right, h}, true, MakeCacheInfo(expected.get()),
                 manager->Records().ma[static_cast<std::size_t>(mask)], 0, true);
    EXPECT_EQ(test::Differing(painted.get(), expected.get()), 0);
    EXPECT_GT(test::Differing(painted.get(), background().get()), 0) << "the image shows";
  }
  {
    SCOPED_TRACE("no divider image");
    TsMaskData& md = manager->Records().ma[static_cast<std::size_t>(mask)];
    const std::string name = md.PropertyName;
    md.PropertyName = "NOTADIVIDER";
    auto painted = drawn();
    md.PropertyName = name;
    auto expected = background();
    // BORDERCOLOR 15131358 is 0xE6E2DE.
    for (int x = left; x < right; ++x) SetPixel(expected->Canvas()->Handle(), x, 0, RGB(0xDE, 0xE2, 0xE6));
    EXPECT_EQ(test::Differing(painted.get(), expected.get()), 0);
  }
}

// An item whose caption stands between dashes is a caption item: the word in the middle of a
// MENUCAPTION band inside a one-pixel frame of the background, in that section's text colour.
TEST_F(ItemPaint, ACaptionItemIsItsWordCentredOnTheMenuCaptionSectionInsideABackgroundFrame) {
  TMenuItem* caption = AddItem(popup->Items(), L"-Ports-");
  menus->HookPopupMenu(popup.get(), true);
  int w = 0, h = 0;
  caption->MeasureItem(C(), w, h);
  ASSERT_GT(h, 2);
  menus->ClearCache();
  auto painted = NewBitmap32(W, h);
  caption->DrawItem(painted->Canvas(), TRect{0, 0, W, h}, 0);
  TBitmap* bg = Background();
  // MENUCAPTION: COLOR 16184563 is 0xF6F4F3, FONTCOLOR 8022879 is 0x7A6B5F.
  const COLORREF band = RGB(0xF3, 0xF4, 0xF6), text = RGB(0x5F, 0x6B, 0x7A);
  int frameOff = 0, bandOff = 0, first = W, last = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < W; ++x) {
      const COLORREF p = Pixel(painted.get(), x, y);
      if (x == 0 || y == 0 || x == W - 1 || y == h - 1) {
        frameOff += p != Pixel(bg, x + 3, y + 3);
      } else if (p == text) {
        first = std::min(first, x);
        last = std::max(last, x);
      } else {
        // What is neither band nor text is the text's smoothing, next to a text pixel.
        const bool nearText = Pixel(painted.get(), x - 1, y) == text || Pixel(painted.get(), x + 1, y) == text ||
                              Pixel(painted.get(), x, y - 1) == text || Pixel(painted.get(), x, y + 1) == text;
        bandOff += p != band && !nearText;
      }
    }
  EXPECT_EQ(frameOff, 0);
  EXPECT_EQ(bandOff, 0);
  ASSERT_GE(last, first) << "the word is written";
  // "Ports" alone, in the menus' caption font, centred.
  auto probe = NewBitmap32(8, 8);
  probe->Canvas()->Font()->Assign(menus->CaptionFont.get());
  const int tw = probe->Canvas()->TextWidth(L"Ports");
  EXPECT_NEAR(last - first + 1, tw, 2);
  EXPECT_NEAR(first + last + 1, W, 2);
}

}  // namespace
}  // namespace skin
