// Skinned containers and bars on a form that is busy rendering its picture when they are to paint:
// each waits, and paints once the form says it is done.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "classlib/ComCtrls.h"
#include "skin/controls/sPageControl.h"
#include "skin/controls/sPanel.h"
#include "skin/controls/sTabControl.h"
#include "skin/controls/sToolBar.h"
#include "skin/core/sMessages.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sStyleSimply.h"
#include "tests/skin/controls/BusyParent.h"
#include "tests/skin/controls/ControlsFixture.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

struct ParentBusy : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    form->Show();
    Pump();
  }
};

// A paint that came while the form was busy is skipped and remembered: the form's word that it is
// done (command 6, which names no manager) repaints the control. A control that forgot it, or
// that took the word only from its manager, would stay as it was before the form's new picture.
TEST_F(ParentBusy, AControlThatSkippedItsPaintPaintsWhenItsParentIsDone) {
  struct Kind {
    const char* name;
    std::function<TWinControl*(ParentBusy&)> make;
    std::function<TsCommonData*(TWinControl*)> data;
  };
  const auto dataOf = [](auto* dummy) {
    return [](TWinControl* c) -> TsCommonData* { return static_cast<decltype(dummy)>(c)->SkinData(); };
  };
  const Kind kinds[] = {
      {"page control",
       [](ParentBusy& f) {
         auto* pc = f.Make<TsPageControl>(10, 10, 200, 120);
         auto* sheet = Create<TsTabSheet>(f.form.get());
         sheet->SetPageControl(pc);
         sheet->SetCaption(L"One");
         return pc;
       },
       dataOf(static_cast<TsPageControl*>(nullptr))},
      {"tab control",
       [](ParentBusy& f) {
         auto* tc = f.Make<TsTabControl>(10, 10, 200, 120);
         tc->Tabs()->Add(L"One");
         return tc;
       },
       dataOf(static_cast<TsTabControl*>(nullptr))},
      {"panel", [](ParentBusy& f) { return f.Make<TsPanel>(10, 10, 200, 120, L"Panel"); },
       dataOf(static_cast<TsPanel*>(nullptr))},
      {"tool bar",
       [](ParentBusy& f) {
         auto* bar = f.Make<TsToolBar>(0, 0, 200, 30);
         Create<TToolButton>(f.form.get())->SetParent(bar);
         return bar;
       },
       dataOf(static_cast<TsToolBar*>(nullptr))},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    TWinControl* c = kind.make(*this);
    Pump();
    // Only a control that keeps a picture of its own waits for its parent's.
    TsCommonData* data = kind.data(c);
    data->CtrlSkinState &= std::uint16_t(~kNoOwnCache);
    {
      BusyParent parent(form.get());
      parent.busy = true;
      // The client alone: a frame's paint that waits keeps its answer already.
      RedrawWindow(c->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    EXPECT_TRUE(data->UpdatingFlag()) << "the paint waited and says so";
    RECT left{};
    ASSERT_FALSE(GetUpdateRect(c->Handle(), &left, FALSE)) << "the skipped paint left nothing to do";
    PaintCounter counter(c->Handle());
    SetParentUpdated(form.get());
    Pump();
    EXPECT_GT(counter.paints, 0) << "painted after the form's word";
    EXPECT_EQ(SendMessageW(c->Handle(), SM_ALPHACMD, AlphaCmd(ACMD_ISBUSY), 0), 0) << "waits no more";
    delete c;
  }
}

}  // namespace
}  // namespace skin
