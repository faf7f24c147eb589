// The pointer coming onto the skinned buttons and going away again, in a program that carries the
// common controls v6 manifest as tarvisel.exe does: the system's buttons then keep a hot look of
// their own and ask for a repaint when they hear that the pointer left.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "skin/controls/sBitBtn.h"
#include "skin/controls/sButton.h"
#include "skin/controls/sCheckBox.h"
#include "skin/controls/sGroupBox.h"
#include "skin/controls/sRadioButton.h"
#include "tests/skin/controls/ControlsFixture.h"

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

}  // namespace
}  // namespace skin
