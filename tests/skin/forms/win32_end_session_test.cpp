// The end of the session asked of a skinned form while an animation still counts: the form handles
// this thread's messages meanwhile, so that the animation can end, unless the application is ending
// already. A program of its own, since the application stays ended afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include "classlib/Forms.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/sSkinProvider.h"
#include "tests/skin/forms/SkinnedForm.h"
#include "tests/skin/windows/WindowsFixture.h"

namespace skin {
namespace {

using namespace classlib;
using test::Owned;

constexpr UINT kAnimationDone = WM_APP + 7;

// A window whose message stands for the animation's last tick: it lets go of the count.
struct AnimationEnd {
  Owned<TForm> window{Create<TForm>(nullptr)};
  TWndMethod inner = window->WindowProc;
  int handled = 0;
  AnimationEnd() {
    window->WindowProc = TWndMethod(this, &AnimationEnd::Proc);
    window->HandleNeeded();
  }
  void Proc(TMessage& m) {
    if (m.Msg == kAnimationDone) {
      ++handled;
      acAnimCount = 0;
      return;
    }
    inner(m);
  }
};

TEST(EndSession, TheFormHandlesMessagesWhileAnAnimationCountsUnlessTheApplicationIsEnding) {
  Owned<TsSkinManager> manager = test::ManagerWithOurSkin();
  Owned<TForm> form;
  TsSkinProvider* provider = test::MakeSkinnedForm(form, manager.get(), L"Ending", TRect{40, 40, 300, 200});
  form->Show();
  AnimationEnd end;
  for (const bool ending : {false, true}) {
    SCOPED_TRACE(ending ? "the application ending" : "the application running");
    if (ending) {
      // The quit message, taken by the application's own message handling, ends it.
      PostQuitMessage(0);
      Application->ProcessMessages();
      ASSERT_TRUE(Application->Terminated());
    }
    end.handled = 0;
    acAnimCount = 1;
    PostMessageW(end.window->Handle(), kAnimationDone, 0, 0);
    SendMessageW(form->Handle(), WM_QUERYENDSESSION, 0, 0);
    EXPECT_EQ(end.handled, ending ? 0 : 1);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    EXPECT_EQ(acAnimCount, 0);
  }
  EXPECT_TRUE(FadingForbidden);
  Free(provider);
}

}  // namespace
}  // namespace skin
