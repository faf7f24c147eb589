// Double-buffered windows: a paint is drawn off-screen and reaches the window in one copy, with the
// background erased in the off-screen picture, while the system's erase of the window paints nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "classlib/Forms.h"
#include "classlib/TypInfo.h"
#include "vcl_fixture.h"

using namespace classlib;
using namespace vcltest;

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255), kGreen = RGB(0, 160, 0), kRed = RGB(255, 0, 0), kYellow = RGB(255, 255, 0);

// What the window itself shows at a client point.
COLORREF WindowPixel(HWND Wnd, int X, int Y) {
  const HDC dc = GetDC(Wnd);
  const COLORREF c = GetPixel(dc, X, Y);
  ReleaseDC(Wnd, dc);
  return c;
}

void FillWindow(HWND Wnd, COLORREF Colour) {
  const HDC dc = GetDC(Wnd);
  RECT r{};
  GetClientRect(Wnd, &r);
  const HBRUSH brush = CreateSolidBrush(Colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  ReleaseDC(Wnd, dc);
}

// Paints its left half blue, then its right half green, leaving the bottom 20 rows to the erase;
// between the two halves it notes what the window shows in each half.
class TTwoStrokes : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  COLORREF leftMidway = CLR_INVALID, rightMidway = CLR_INVALID;

 protected:
  void Paint() override {
    const int w = Width(), h = Height() - 20;
    Canvas()->Brush()->SetColor(static_cast<TColor>(kBlue));
    Canvas()->FillRect(TRect{0, 0, w / 2, h});
    leftMidway = WindowPixel(Handle(), 10, 10);
    rightMidway = WindowPixel(Handle(), w - 10, 10);
    Canvas()->Brush()->SetColor(static_cast<TColor>(kGreen));
    Canvas()->FillRect(TRect{w / 2, 0, w, h});
  }
};

struct DoubleBuffer : ::testing::Test {
  std::unique_ptr<TForm, void (*)(TForm*)> form{Create<TForm>(nullptr), [](TForm* f) { Free(f); }};
  TTwoStrokes* control = nullptr;
  void SetUp() override {
    form->SetBounds(60, 60, 320, 220);
    control = Create<TTwoStrokes>(form.get());
    control->SetParent(form.get());
    control->SetBounds(10, 10, 200, 120);
    control->SetColor(static_cast<TColor>(kRed));
    form->Show();
    Pump();
  }
};

TEST_F(DoubleBuffer, ThePaintingReachesTheWindowWholeWithItsBackgroundErasedOffScreen) {
  const HWND h = control->Handle();
  struct Case {
    bool buffered;
    COLORREF leftMidway, rightMidway;  // what the window shows after the first stroke
  };
  // Unbuffered, the window is erased red and shows the first stroke at once; buffered, it keeps
  // showing the yellow it had until the whole picture comes.
  const Case cases[] = {{false, kBlue, kRed}, {true, kYellow, kYellow}, {false, kBlue, kRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buffered ? "double-buffered" : "direct");
    control->SetDoubleBuffered(c.buffered);
    UpdateWindow(h);
    FillWindow(h, kYellow);
    control->leftMidway = control->rightMidway = CLR_INVALID;
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
    EXPECT_EQ(control->leftMidway, c.leftMidway);
    EXPECT_EQ(control->rightMidway, c.rightMidway);
    EXPECT_EQ(WindowPixel(h, 10, 10), kBlue);
    EXPECT_EQ(WindowPixel(h, 190, 10), kGreen);
    EXPECT_EQ(WindowPixel(h, 10, 110), kRed) << "the background under the unpainted rows";
    EXPECT_EQ(WindowPixel(h, 190, 110), kRed);
  }
}

TEST_F(DoubleBuffer, TheSystemsEraseOfABufferedWindowPaintsNothingButTheLibrarysStillDoes) {
  const HWND h = control->Handle();
  struct Case {
    bool buffered;
    bool libraryRequest;  // the DC in LParam too
    COLORREF shown;
  };
  const Case cases[] = {{false, false, kRed}, {true, false, kYellow}, {true, true, kRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "buffered " << c.buffered << ", library request " << c.libraryRequest);
    control->SetDoubleBuffered(c.buffered);
    UpdateWindow(h);
    FillWindow(h, kYellow);
    const HDC dc = GetDC(h);
    const LRESULT answer = SendMessageW(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc),
                                        c.libraryRequest ? reinterpret_cast<LPARAM>(dc) : 0);
    ReleaseDC(h, dc);
    EXPECT_NE(answer, 0) << "the erase counts as done either way";
    EXPECT_EQ(WindowPixel(h, 100, 60), c.shown);
  }
}

TEST(DoubleBufferedProperty, IsOffByDefaultAndPublishedForDescriptions) {
  std::unique_ptr<TForm, void (*)(TForm*)> form(Create<TForm>(nullptr), [](TForm* f) { Free(f); });
  auto* control = Create<TCustomControl>(form.get());
  for (TWinControl* c : {static_cast<TWinControl*>(form.get()), static_cast<TWinControl*>(control)}) {
    SCOPED_TRACE(c->ClassName());
    EXPECT_FALSE(c->DoubleBuffered());
    ASSERT_TRUE(IsPublishedProp(c, L"DoubleBuffered"));
    SetOrdProp(c, L"DoubleBuffered", 1);
    EXPECT_TRUE(c->DoubleBuffered());
    EXPECT_EQ(GetOrdProp(c, L"DoubleBuffered"), 1);
  }
}

}  // namespace
