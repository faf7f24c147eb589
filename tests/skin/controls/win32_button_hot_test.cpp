// The pointer coming onto the skinned buttons and going away again, in a program that carries the
// common controls v6 manifest as tarvisel.exe does: the system's buttons then keep a hot look of
// their own and ask for a repaint when they hear that the pointer left. Without a skin the face is
// the system's themed push button, hot while the pointer is over it.
#include <windows.h>

#include <uxtheme.h>
#include <vssym32.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "skin/controls/sBitBtn.h"
#include "skin/controls/sButton.h"
#include "skin/controls/sCheckBox.h"
#include "skin/controls/sGroupBox.h"
#include "skin/controls/sRadioButton.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/support/DrawnPixels.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

using ButtonHot = ControlsFixture;

template <class T>
std::function<TWinControl*(ControlsFixture&)> Kind() {
  return [](ControlsFixture& f) {
    T* c = f.Make<T>(20, 20, 90, 28, L"OK");
    if constexpr (requires { c->SetAnimatEvents({}); }) c->SetAnimatEvents({});  // looks change at once
    return c;
  };
}

// A skinned button, bitmap button, check box and radio button: the pointer coming repaints it once
// and at once, going away once more, and nothing is left for a second paint: neither the class
// library's bitmap button (its own hot look) nor the system's button (when it hears that the
// pointer left) asks for one. A group box, a button of the system's too, has no hot look: the
// pointer leaving it repaints nothing. A paint that was pending before stays pending.
TEST_F(ButtonHot, ThePointerComingAndGoingRepaintsEachKindOnceAndAtOnce) {
  SetCursorPos(0, 0);  // nowhere near the form: the message loop puts no pointer state of its own in
  const std::vector<std::pair<const char*, std::function<TWinControl*(ControlsFixture&)>>> kinds{
      {"button", Kind<TsButton>()},      {"bitmap button", Kind<TsBitBtn>()},
      {"check box", Kind<TsCheckBox>()}, {"radio button", Kind<TsRadioButton>()},
      {"group box", Kind<TsGroupBox>()},
  };
  form->Show();
  for (const auto& [name, make] : kinds) {
    SCOPED_TRACE(name);
    TWinControl* c = make(*this);
    Pump();
    const auto pending = [c] { return GetUpdateRect(c->Handle(), nullptr, FALSE) != FALSE; };
    ASSERT_FALSE(pending());
    c->Perform(CM_MOUSEENTER);
    EXPECT_FALSE(pending()) << "coming onto it";
    Pump();
    c->Perform(CM_MOUSELEAVE);
    EXPECT_FALSE(pending()) << "going away";
    Pump();
    // What the system's button hears of the pointer: over it, then gone.
    SendMessageW(c->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    Pump();
    SendMessageW(c->Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(pending()) << "the system hearing that the pointer left";
    SendMessageW(c->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    Pump();
    InvalidateRect(c->Handle(), nullptr, FALSE);
    SendMessageW(c->Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(pending()) << "the paint pending before";
    Free(c);
    Pump();
  }
}

// Row Y of what the window shows, as its own DC reads it: what its last paint left there.
std::vector<std::uint32_t> ShownRow(HWND Wnd, int Width, int Y) {
  const std::vector<std::uint32_t> all = testsupport::DrawnPixels(Width, Y + 1, 0, [&](HDC mem, HDC) {
    const HDC dc = GetDC(Wnd);
    BitBlt(mem, 0, 0, Width, Y + 1, dc, 0, 0, SRCCOPY);
    ReleaseDC(Wnd, dc);
  });
  return {all.end() - Width, all.end()};
}

// Row Y of the system's push button element in State, drawn Width x Height over black and over
// white: where both agree the element covers the pixel, elsewhere the row holds kSeeThrough.
constexpr std::uint32_t kSeeThrough = 0xFF000000u;
std::vector<std::uint32_t> ElementRow(HWND Wnd, int State, int Width, int Height, int Y) {
  const HTHEME theme = OpenThemeData(Wnd, L"BUTTON");
  EXPECT_NE(theme, nullptr) << "no visual style for buttons";
  const auto over = [&](std::uint32_t fill) {
    return testsupport::DrawnPixels(Width, Height, fill, [&](HDC mem, HDC) {
      const RECT r{0, 0, Width, Height};
      if (theme != nullptr) DrawThemeBackground(theme, mem, BP_PUSHBUTTON, State, &r, nullptr);
    });
  };
  const std::vector<std::uint32_t> black = over(0x000000), white = over(0xFFFFFF);
  if (theme != nullptr) CloseThemeData(theme);
  std::vector<std::uint32_t> row(std::size_t(Width), kSeeThrough);
  for (int x = 0; x < Width; ++x) {
    const std::size_t i = std::size_t(Y) * std::size_t(Width) + std::size_t(x);
    if (black[i] == white[i]) row[std::size_t(x)] = black[i];
  }
  return row;
}

// The pixels of Shown that differ from Element where the element covers them.
int Differing(const std::vector<std::uint32_t>& Shown, const std::vector<std::uint32_t>& Element) {
  int n = 0;
  for (std::size_t x = 0; x < Shown.size(); ++x) n += Element[x] != kSeeThrough && Shown[x] != Element[x];
  return n;
}

// Without a skin the face of either button is the system's push button element, hot while the
// pointer is over it: the pointer coming shows the hot element at once, going away the normal one,
// with no paint of the test's in between, and nothing is left for a second paint. The top row, the
// element's edge, is read from the window and compared with the element drawn hot and normal where
// it covers the row.
TEST_F(ButtonHot, WithoutASkinThePointerComingAndGoingShowsAtOnce) {
  SetCursorPos(0, 0);
  manager->SetActive(false);
  form->Show();
  Pump();
  const std::vector<std::pair<const char*, std::function<TWinControl*(ControlsFixture&)>>> kinds{
      {"button", Kind<TsButton>()}, {"bitmap button", Kind<TsBitBtn>()}};
  for (const auto& [name, make] : kinds) {
    SCOPED_TRACE(name);
    TWinControl* c = make(*this);
    Pump();
    const HWND wnd = c->Handle();
    ASSERT_NE(GetFocus(), wnd) << "a focused button has a look of its own";
    ASSERT_FALSE(GetUpdateRect(wnd, nullptr, FALSE));
    const int w = c->Width(), h = c->Height(), y = 0;  // the top edge, hot in its own colour
    const std::vector<std::uint32_t> normal = ElementRow(wnd, PBS_NORMAL, w, h, y);
    const std::vector<std::uint32_t> hot = ElementRow(wnd, PBS_HOT, w, h, y);
    int covered = 0;
    for (std::uint32_t p : normal) covered += p != kSeeThrough;
    ASSERT_GT(covered, w / 2) << "the element covers the row";
    ASSERT_GT(Differing(hot, normal), w / 2) << "the hot element differs from the normal one in the row";
    EXPECT_EQ(Differing(ShownRow(wnd, w, y), normal), 0) << "before the pointer came";
    const auto pending = [wnd] { return GetUpdateRect(wnd, nullptr, FALSE) != FALSE; };
    c->Perform(CM_MOUSEENTER);
    EXPECT_EQ(Differing(ShownRow(wnd, w, y), hot), 0) << "the pointer came";
    EXPECT_FALSE(pending()) << "a second paint after the pointer came";
    c->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(Differing(ShownRow(wnd, w, y), normal), 0) << "the pointer went away";
    EXPECT_FALSE(pending()) << "a second paint after the pointer went away";
    Free(c);
    Pump();
  }
  manager->SetActive(true);
}

}  // namespace
}  // namespace skin
