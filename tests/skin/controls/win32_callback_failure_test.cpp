// Failures inside the skin's paint and timer work: a skinned panel whose OnPaint throws, through
// its own cache and straight onto the screen, and a threaded timer whose tick throws. The failure
// is shown once through the application object and the control or timer goes on working: the
// next paint prints the panel's section as it should.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/Forms.h"
#include "skin/controls/sPanel.h"
#include "skin/core/acThdTimer.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/support/ExceptionReports.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

using Reports = testsupport::ExceptionReports;

struct CallbackFailures : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    form->Show();
    Pump();
  }
};

TEST_F(CallbackFailures, APanelWhosePaintThrowsIsShownOnceAndPaintsAgainAfterwards) {
  for (bool own : {true, false}) {
    SCOPED_TRACE(own ? "own cache" : "straight onto the screen");
    Reports reports;
    TsPanel* p = Make<TsPanel>(20, 30, 120, 80);
    if (own)
      p->SkinData()->CtrlSkinState &= std::uint16_t(~kNoOwnCache);
    else
      p->SkinData()->CtrlSkinState |= kNoOwnCache;
    ASSERT_EQ(IsCached(p->SkinData()), own);
    Pump();
    bool fail = true;
    int paints = 0;
    p->OnPaint = [&](TObject*, TCanvas*) {
      ++paints;
      if (fail) throw EInvalidOperation(L"panel paint failed");
    };
    p->SkinData()->BGChanged = true;
    InvalidateRect(p->Handle(), nullptr, FALSE);
    UpdateWindow(p->Handle());
    for (int i = 0; i < 5; ++i) {
      Pump();
      Sleep(10);
    }
    EXPECT_EQ(reports.texts, std::vector<std::wstring>{L"panel paint failed"});
    EXPECT_EQ(paints, 1) << "the failed paint was asked for again";
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(p->Handle(), &update, FALSE));

    fail = false;
    p->SkinData()->BGChanged = true;
    InvalidateRect(p->Handle(), nullptr, FALSE);
    UpdateWindow(p->Handle());
    EXPECT_EQ(paints, 2);
    auto printed = Print(p);
    auto expected = Direct("PANEL", 0, p->Width(), p->Height(), {p->Left(), p->Top()});
    EXPECT_EQ(DifferentPixels(printed.get(), expected.get()), 0);
    EXPECT_EQ(reports.texts.size(), 1u);
    delete p;
  }
}

// The tick runs on the main thread; a failure there is shown and must not end the worker, or an
// animation that waits for its next tick would never finish.
TEST_F(CallbackFailures, AThreadedTimerWhoseTickThrowsKeepsTicking) {
  Reports reports;
  TacThreadedTimer timer(nullptr);
  int ticks = 0;
  timer.SetInterval(10);
  timer.SetOnTimer([&](TObject*) {
    if (++ticks == 1) throw EInvalidOperation(L"tick failed");
  });
  const DWORD until = GetTickCount() + 5000;
  while (ticks < 3 && GetTickCount() < until) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Pump();
  }
  timer.SetEnabled(false);
  EXPECT_GE(ticks, 3);
  EXPECT_EQ(reports.texts, std::vector<std::wstring>{L"tick failed"});
}

}  // namespace
}  // namespace skin
