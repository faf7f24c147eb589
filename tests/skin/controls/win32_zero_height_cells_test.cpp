// A skin whose combo glyph, grips, scroll arrows, thumbs, sort marks and up-down arrows are images of
// their own with mask type -1 (cells of no height): every control and window handler that draws them
// paints on the screen and through WM_PRINT, the program goes on, and no pixel of those images shows.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "classlib/ExtCtrls.h"
#include "classlib/Splitter.h"
#include "skin/controls/sComboBox.h"
#include "skin/controls/sListView.h"
#include "skin/controls/sSplitter.h"
#include "skin/controls/sStatusBar.h"
#include "skin/controls/sUpDown.h"
#include "skin/core/acSkinPack.h"
#include "skin/windows/acComboWnd.h"
#include "skin/windows/acListViewWnd.h"
#include "skin/windows/acSBUtils.h"
#include "skin/windows/acSizerWnd.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/skin/core/TempDir.h"
#include "tests/support/ScreenGrab.h"
#include "tests/support/TestSkins.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;
namespace fs = std::filesystem;

// The one colour of the flat images: nothing of them may reach a painted pixel.
constexpr std::uint32_t kFlatColour = 0x0BE17C;
constexpr char kFlatGlyph[] = "!FLAT.BMP!3!-1!2!0!0!0!0";
constexpr char kFlatBorder[] = "!FLAT.BMP!3!-1!0!0!0!0!0";

// A 30 x 10 bitmap file of kFlatColour, 24 bits a pixel.
std::string FlatBmp() {
  constexpr int w = 30, h = 10, stride = (w * 3 + 3) / 4 * 4;
  std::string pixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      for (int shift : {0, 8, 16}) pixels += static_cast<char>((kFlatColour >> shift) & 0xFF);
    pixels.append(stride - w * 3, '\0');
  }
  BITMAPINFOHEADER info{sizeof info, w, h, 1, 24, BI_RGB, DWORD(pixels.size()), 0, 0, 0, 0};
  BITMAPFILEHEADER file{0x4D42, DWORD(sizeof file + sizeof info + pixels.size()), 0, 0,
                        DWORD(sizeof file + sizeof info)};
  return std::string(reinterpret_cast<const char*>(&file), sizeof file) +
         std::string(reinterpret_cast<const char*>(&info), sizeof info) + pixels;
}

// Key=Value in [Section] of a description with CRLF lines: the key's line replaced, or added
// after the section's name.
void SetKey(std::string& text, const std::string& section, const std::string& key, const std::string& value) {
  const std::string head = "[" + section + "]\r\n";
  const std::size_t start = text.find(head);
  ASSERT_NE(start, std::string::npos) << section;
  const std::size_t body = start + head.size();
  const std::size_t end = std::min(text.find("\r\n[", body), text.size());
  const std::string line = key + "=" + value + "\r\n";
  for (std::size_t at = body; at < end;) {
    const std::size_t next = std::min(text.find("\r\n", at), text.size() - 2) + 2;
    if (text.compare(at, key.size() + 1, key + "=") == 0) {
      text.replace(at, next - at, line);
      return;
    }
    at = next;
  }
  text.insert(body, line);
}

// Our skin packed with the flat images in place of the ones the painters divide by.
std::vector<std::uint8_t> FlatCellSkin() {
  skin::testing::TempDir work;
  const fs::path folder = work / "Flat";
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(testsupport::CommittedSkin(L"Tarvisel")))
    fs::copy_file(entry.path(), folder / entry.path().filename());
  std::string options = testsupport::ReadAll(folder / "Options.dat");
  for (const char* key : {"GRIPIMAGE", "GRIPHORZ", "GRIPVERT"}) SetKey(options, "GLOBALINFO", key, kFlatGlyph);
  for (const char* section : {"COMBOBOX", "SCROLLSLIDERH", "SCROLLSLIDERV", "SCROLLBTNTOP", "SCROLLBTNBOTTOM",
                              "SCROLLBTNLEFT", "SCROLLBTNRIGHT"})
    SetKey(options, section, "GLYPHMASK", kFlatGlyph);
  // The top button's border sets the vertical arrow length when the section asks for it.
  SetKey(options, "SCROLLBTNTOP", "BORDERSMASK", kFlatBorder);
  SetKey(options, "SCROLLBTNTOP", "RESERVEDBOOLEAN", "1");
  testsupport::WriteAll(folder / "Options.dat", options);
  testsupport::WriteAll(folder / "FLAT.BMP", FlatBmp());
  const fs::path packed = work / "Flat.asz";
  skin::PackDir(folder, packed);
  return skin::testing::ReadBytes(packed);
}

// The pixels of Bmp in kFlatColour.
int FlatPixels(TBitmap* bmp) {
  int n = 0;
  for (int y = 0; y < bmp->Height(); ++y)
    for (int x = 0; x < bmp->Width(); ++x) n += Rgb(bmp, x, y) == kFlatColour;
  return n;
}

// The pixels of Bmp other than black, what a print starts from.
int PaintedPixels(TBitmap* bmp) {
  int n = 0;
  for (int y = 0; y < bmp->Height(); ++y)
    for (int x = 0; x < bmp->Width(); ++x) n += Rgb(bmp, x, y) != 0;
  return n;
}

SIZE WindowSize(HWND wnd) {
  RECT r{};
  GetWindowRect(wnd, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// The whole window, frame and scroll bars included, printed into a new bitmap.
std::unique_ptr<TBitmap> PrintWhole(HWND wnd) {
  const SIZE s = WindowSize(wnd);
  auto bmp = NewBitmap32(s.cx, s.cy);
  SendMessageW(wnd, WM_PRINT, reinterpret_cast<WPARAM>(bmp->Canvas()->Handle()),
               PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
  return bmp;
}

// Both sort marks on a report's header: up on the first column, down on the second.
void MarkColumns(HWND header) {
  ASSERT_NE(header, nullptr);
  const int marks[] = {HDF_SORTUP, HDF_SORTDOWN};
  for (int i = 0; i < 2; ++i) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
    item.fmt |= marks[i];
    SendMessageW(header, HDM_SETITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
  }
}

struct ZeroHeightCells : ::testing::Test {
  Owned<TsSkinManager> manager{skin::testing::NewManagerWithSkin(FlatCellSkin())};
  Owned<TForm> form{classlib::Create<TForm>(classlib::Application)};

  void SetUp() override {
    ASSERT_TRUE(manager->Active());
    // Every image the painters take a cell of is one of ours, with no height.
    const TConstantSkinData& c = manager->Records().ConstData;
    for (int image : {int(c.ComboGlyph), int(c.GripRightBottom), int(c.GripHorizontal), int(c.GripVertical),
                      int(c.MaskArrowTop), int(c.MaskArrowBottom), int(c.MaskArrowLeft), int(c.MaskArrowRight),
                      int(c.MaskSliderGlyphHorz), int(c.MaskSliderGlyphVert), int(c.MaskScrollTop)}) {
      ASSERT_TRUE(manager->IsValidImgIndex(image));
      const TsMaskData& md = manager->Records().ma[std::size_t(image)];
      ASSERT_NE(md.Bmp, nullptr);
      ASSERT_EQ(md.MaskType, -1);
      ASSERT_EQ(HeightOfImage(md), 0);
    }
    Ac_InstallScrollBarsLink();
    form->SetBounds(30, 30, 640, 480);
    form->Show();
    Pump();
  }

  template <class T>
  T* Make(int l, int t, int w, int h) {
    T* c = classlib::Create<T>(form.get());
    c->SetParent(form.get());
    c->SetBounds(l, t, w, h);
    return c;
  }

  // The form and everything on it painted again on the screen, then read from it.
  testsupport::ScreenGrab Repainted() {
    RedrawWindow(form->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    return testsupport::ScreenGrab::Of(form->Handle());
  }

  static int FlatPixelsOnScreen(const testsupport::ScreenGrab& grab) {
    int n = 0;
    for (std::uint32_t p : grab.pixels) n += (p & 0xFFFFFFu) == kFlatColour;
    return n;
  }
};

TEST_F(ZeroHeightCells, SkinnedControlsPaintWithoutTheirCells) {
  auto* combo = Make<TsComboBox>(10, 10, 160, 24);
  combo->SetStyle(csDropDownList);
  combo->Items()->Add(L"One");
  combo->SetItemIndex(0);

  auto* list = Make<TsListView>(10, 50, 300, 150);
  list->SetViewStyle(vsReport);
  for (const wchar_t* caption : {L"Name", L"Value"}) {
    TListColumn* column = list->Columns()->Add();
    column->SetCaption(caption);
    column->SetWidth(200);
  }
  for (int i = 0; i < 40; ++i) list->Items()->Add()->SetCaption(L"Row " + std::to_wstring(i));
  MarkColumns(list->HeaderHandle());

  auto* vertical = Make<TsUpDown>(330, 10, 17, 30);
  auto* horizontal = Make<TsUpDown>(360, 10, 30, 17);
  horizontal->SetOrientation(udHorizontal);

  // Each splitter alone on a panel of its own, so that its alignment gives it the panel's side.
  auto splitterOn = [&](int l, int t, TAlign align) {
    auto* panel = Make<TPanel>(l, t, 100, 100);
    auto* bar = classlib::Create<TsSplitter>(form.get());
    bar->SetParent(panel);
    bar->SetAlign(align);
    bar->SetShowGrip(true);
    return bar;
  };
  TsSplitter* gripLeft = splitterOn(330, 60, alLeft);
  TsSplitter* gripTop = splitterOn(440, 60, alTop);

  auto* status = classlib::Create<TsStatusBar>(form.get());
  status->SetParent(form.get());
  status->Panels()->Add()->SetWidth(100);
  ASSERT_TRUE(status->SizeGrip());

  EXPECT_EQ(FlatPixelsOnScreen(Repainted()), 0) << "on the screen";
  for (TWinControl* c : std::initializer_list<TWinControl*>{combo, list, vertical, horizontal, status}) {
    SCOPED_TRACE(c->ClassName());
    auto printed = PrintWhole(c->Handle());
    EXPECT_GT(PaintedPixels(printed.get()), 0);
    EXPECT_EQ(FlatPixels(printed.get()), 0);
  }
  auto header = PrintWhole(list->HeaderHandle());
  EXPECT_GT(PaintedPixels(header.get()), 0);
  EXPECT_EQ(FlatPixels(header.get()), 0) << "the header";
  for (TsSplitter* bar : {gripLeft, gripTop}) {
    SCOPED_TRACE(std::to_string(bar->Width()) + " x " + std::to_string(bar->Height()));
    auto painted = NewBitmap32(bar->Width(), bar->Height());
    bar->Perform(WM_PAINT, reinterpret_cast<WPARAM>(painted->Canvas()->Handle()), 0);
    EXPECT_GT(PaintedPixels(painted.get()), 0);
    EXPECT_EQ(FlatPixels(painted.get()), 0) << "the splitter";
  }
}

// Native windows under the engine's handlers: a combo box, a dialog's size grip, a report list.
TEST_F(ZeroHeightCells, HandledWindowsPaintWithoutTheirCells) {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&classes));
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const HWND combo = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 10, 10,
                                     160, 200, form->Handle(), nullptr, instance, nullptr);
  const HWND grip = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP, 600, 420, 20, 20,
                                    form->Handle(), nullptr, instance, nullptr);
  const HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 10, 50, 300, 150,
                                    form->Handle(), nullptr, instance, nullptr);
  ASSERT_TRUE(combo != nullptr && grip != nullptr && list != nullptr);
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"One"));
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  for (int i = 0; i < 2; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 200;
    column.pszText = const_cast<wchar_t*>(i == 0 ? L"Name" : L"Value");
    SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(i), reinterpret_cast<LPARAM>(&column));
  }
  for (int i = 0; i < 40; ++i) {
    const std::wstring text = L"Row " + std::to_wstring(i);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  MarkColumns(header);
  auto comboHandler = TacMainWnd::Create<TacComboBoxWnd>(combo, nullptr, manager.get(), "COMBOBOX", true);
  auto gripHandler = TacMainWnd::Create<TacSizerWnd>(grip, nullptr, manager.get(), "CHECKBOX", true);
  auto listHandler = TacMainWnd::Create<TacListViewWnd>(list, nullptr, manager.get(), "EDIT", true);

  EXPECT_EQ(FlatPixelsOnScreen(Repainted()), 0) << "on the screen";
  for (HWND wnd : {combo, grip, list, header}) {
    SCOPED_TRACE(wnd == combo ? "combo box" : wnd == grip ? "size grip" : wnd == list ? "list" : "header");
    auto printed = PrintWhole(wnd);
    EXPECT_GT(PaintedPixels(printed.get()), 0);
    EXPECT_EQ(FlatPixels(printed.get()), 0);
  }
  listHandler.reset();
  gripHandler.reset();
  comboHandler.reset();
  for (HWND wnd : {list, grip, combo}) DestroyWindow(wnd);
}

}  // namespace
}  // namespace skin
