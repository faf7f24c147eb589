// The library's panel letting its parent's background show: its erase asks the parent for what lies
// under it, at its own place, and its paint adds only bevels and caption; without, it fills itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/Exception.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "vcl_fixture.h"

using namespace classlib;
using namespace vcltest;

namespace {

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// A parent whose erase paints its client area red left of x = 100 and blue from there on, in its
// own coordinates; it notes whether each request carried the DC in LParam too.
class THalvesPanel : public TPanel {
 public:
  using TPanel::TPanel;
  std::vector<bool> libraryRequests;

 protected:
  void WndProc(TMessage& M) override {
    if (M.Msg == WM_ERASEBKGND) {
      const HDC dc = reinterpret_cast<HDC>(M.WParam);
      libraryRequests.push_back(M.WParam == static_cast<WPARAM>(M.LParam));
      Fill(dc, {0, 0, 100, Height()}, RGB(255, 0, 0));
      Fill(dc, {100, 0, Width(), Height()}, RGB(0, 0, 255));
      M.Result = 1;
      return;
    }
    TPanel::WndProc(M);
  }
};

std::uint32_t Pixel(TBitmap* b, int x, int y) {
  return static_cast<const std::uint32_t*>(b->ScanLine(y))[x] & 0xFFFFFF;
}

TEST(Panels, ParentBackgroundShowsWhatLiesUnderThePanel) {
  TForm* form = Create<TForm>(Application);
  form->SetBounds(50, 50, 400, 300);
  auto* parent = Create<THalvesPanel>(form);
  parent->SetParent(form);
  parent->SetBounds(10, 10, 200, 120);
  auto* panel = Create<TPanel>(form);
  panel->SetParent(parent);
  panel->SetBounds(80, 20, 40, 30);
  panel->SetBevelOuter(bvNone);
  panel->SetColor(clLime);
  panel->Handle();
  // The panel's erase and paint onto a white bitmap of its size.
  auto render = [panel] {
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetPixelFormat(pf32bit);
    bmp->SetSize(40, 30);
    const HDC dc = bmp->Canvas()->Handle();
    Fill(dc, {0, 0, 40, 30}, RGB(255, 255, 255));
    panel->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    panel->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    GdiFlush();
    return bmp;
  };
  // Pixels 0xRRGGBB; column 19 of the panel lies over the parent's 99, column 20 over its 100.
  struct Case {
    bool parentBackground;
    std::uint32_t left, right;
  };
  const Case cases[] = {{false, 0x00FF00, 0x00FF00}, {true, 0xFF0000, 0x0000FF}, {false, 0x00FF00, 0x00FF00}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parentBackground ? "parent background" : "own colour");
    parent->libraryRequests.clear();
    panel->SetParentBackground(c.parentBackground);
    EXPECT_EQ(panel->ControlStyle.Contains(csOpaque), !c.parentBackground)
        << "erased on every repaint when see-through";
    auto bmp = render();
    for (int y : {0, 15, 29}) {
      EXPECT_EQ(Pixel(bmp.get(), 0, y), c.left) << y;
      EXPECT_EQ(Pixel(bmp.get(), 19, y), c.left) << y;
      EXPECT_EQ(Pixel(bmp.get(), 20, y), c.right) << y;
      EXPECT_EQ(Pixel(bmp.get(), 39, y), c.right) << y;
    }
    if (c.parentBackground) {
      EXPECT_EQ(parent->libraryRequests, std::vector<bool>{true});
    } else {
      EXPECT_TRUE(parent->libraryRequests.empty());
    }
  }
  Free(form);
  Pump();
}

// A windowless control whose painting raises.
class TRaisingGraphic : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  void Paint() override { throw EInvalidOperation(L"paint failed"); }
};

// A panel painting its windowless children into a caller's DC hands the DC back with the origin
// and clip it came with, also when a child's painting raises.
TEST(Panels, AChildWhosePaintRaisesLeavesTheCallersDCAsItWas) {
  TForm* form = Create<TForm>(Application);
  form->SetBounds(50, 50, 400, 300);
  auto* panel = Create<TPanel>(form);
  panel->SetParent(form);
  panel->SetBounds(10, 10, 200, 120);
  auto* child = Create<TRaisingGraphic>(form);
  child->SetParent(panel);
  child->SetBounds(30, 40, 50, 20);
  panel->Handle();
  TBitmap bmp;
  bmp.SetPixelFormat(pf32bit);
  bmp.SetSize(200, 120);
  const HDC dc = bmp.Canvas()->Handle();
  EXPECT_THROW(panel->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0), EInvalidOperation);
  POINT origin{-1, -1};
  GetViewportOrgEx(dc, &origin);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
  RECT clip{};
  GetClipBox(dc, &clip);
  EXPECT_EQ(clip.left, 0);
  EXPECT_EQ(clip.top, 0);
  EXPECT_EQ(clip.right, 200);
  EXPECT_EQ(clip.bottom, 120);
  Free(form);
  Pump();
}

}  // namespace
