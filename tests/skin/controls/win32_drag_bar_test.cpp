// The panel's relatives on a form with our skin: the drag bar moving its form through the system's
// move loop, its caption colours following the application's activation, the grip's colour, the
// classes made by name from descriptions, and the GDI objects that repeated paints leave behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/FormLoader.h"
#include "classlib/FormReader.h"
#include "classlib/TypInfo.h"
#include "skin/controls/sPanel.h"
#include "tests/skin/controls/ControlsFixture.h"
#include "tests/skin/controls/GdiCount.h"
#include "tests/skin/controls/Poisoned.h"
#include "tests/support/ExceptionReports.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::test;

struct PanelKinds : ControlsFixture {
  void SetUp() override {
    ControlsFixture::SetUp();
    form->Show();
    Pump();
  }
};

// What the form is asked to do while the bar is pressed. The system's move loop itself is the
// system's (under Wine it measures from pointer positions that a busy X server delivers late), so
// the form's procedure answers the request itself and the test sees what the bar asked.
struct MoveRequests {
  explicit MoveRequests(TControl* c) : control(c), saved(c->WindowProc) {
    c->WindowProc = TWndMethod(this, &MoveRequests::Proc);
  }
  ~MoveRequests() { control->WindowProc = saved; }
  void Proc(TMessage& m) {
    if (m.Msg == WM_SYSCOMMAND) {
      commands.push_back(m.WParam);
      m.Result = 0;
      return;
    }
    saved(m);
  }
  TControl* control;
  TWndMethod saved;
  std::vector<WPARAM> commands;
};

TEST_F(PanelKinds, DraggingTheBarMovesItsForm) {
  auto* bar = Make<TsDragBar>(0, 0, 200, 20, L"Drag");
  bar->SetDraggedControl(form.get());
  int clicks = 0, releases = 0;
  bar->OnClick = [&](TObject*) { ++clicks; };
  bar->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++releases; };
  {
    MoveRequests requests(form.get());
    SendMessageW(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    // The form is moved by its caption: the system's loop, which follows the pointer.
    EXPECT_EQ(requests.commands, std::vector<WPARAM>{SC_MOVE | HTCAPTION});
    EXPECT_EQ(GetCapture(), nullptr) << "the bar kept the mouse from the move loop";
  }
  // The loop ends with the button's release, which the bar never sees: it reports both itself.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(releases, 1);
  // The release was the move loop's: one arriving later is not taken for a second click.
  SendMessageW(bar->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
  EXPECT_EQ(clicks, 1);
  // A right press moves nothing.
  MoveRequests requests(form.get());
  SendMessageW(bar->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 10));
  SendMessageW(bar->Handle(), WM_RBUTTONUP, 0, MAKELPARAM(20, 10));
  EXPECT_TRUE(requests.commands.empty());
}

// A handler of the move request that raises: the failure reaches the application, and the press is
// over all the same, so a release coming later is no click of the bar.
TEST_F(PanelKinds, AMoveRequestThatRaisesEndsTheBarsPress) {
  auto* bar = Make<TsDragBar>(0, 0, 200, 20, L"Drag");
  bar->SetDraggedControl(form.get());
  int clicks = 0;
  bar->OnClick = [&](TObject*) { ++clicks; };
  struct RaisingMove {
    explicit RaisingMove(TControl* c) : control(c), saved(c->WindowProc) {
      c->WindowProc = TWndMethod(this, &RaisingMove::Proc);
    }
    ~RaisingMove() { control->WindowProc = saved; }
    void Proc(TMessage& m) {
      if (m.Msg == WM_SYSCOMMAND) throw EInvalidOperation(L"move failed");
      saved(m);
    }
    TControl* control;
    TWndMethod saved;
  };
  testsupport::ExceptionReports reports;
  {
    RaisingMove raising(form.get());
    SendMessageW(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
  }
  EXPECT_EQ(reports.texts, std::vector<std::wstring>{L"move failed"});
  SendMessageW(bar->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
  EXPECT_EQ(clicks, 0);
}

// A bar read from a description drags the form it is read into, however deep, unless the
// description names another control; a bar made in code drags nothing until it is told what.
TEST_F(PanelKinds, ABarReadFromADescriptionDragsItsForm) {
  RegisterSkinDataClasses();
  RegisterPanelClasses();
  const std::string text =
      "object Root: TForm\n"
      "  object Panel1: TsPanel\n"
      "    object Bar1: TsDragBar\n"
      "    end\n"
      "    object Bar2: TsDragBar\n"
      "      DraggedControl = Panel1\n"
      "    end\n"
      "  end\n"
      "end\n";
  Owned<TForm> root{Create<TForm>(Application)};
  TFormBindings bindings(root.get());
  ApplyDescription(root.get(), forms::ReadForm(text), bindings);
  auto* bar1 = dynamic_cast<TsDragBar*>(root->FindComponent(L"Bar1"));
  auto* bar2 = dynamic_cast<TsDragBar*>(root->FindComponent(L"Bar2"));
  ASSERT_NE(bar1, nullptr);
  ASSERT_NE(bar2, nullptr);
  EXPECT_EQ(bar1->DraggedControl(), root.get());
  EXPECT_EQ(bar2->DraggedControl(), root->FindComponent(L"Panel1"));
  auto* made = Make<TsDragBar>(0, 0, 200, 20, L"Drag");
  EXPECT_EQ(made->DraggedControl(), nullptr);
}

TEST_F(PanelKinds, DragBarPrintsItsOwnSection) {
  auto* bar = Make<TsDragBar>(0, 0, 200, 20, L" ");
  EXPECT_EQ(bar->SkinData()->SkinSection(), "DRAGBAR");
  auto printed = Print(bar);
  auto expected = Direct("DRAGBAR", 0, bar->Width(), bar->Height(), {bar->Left(), bar->Top()});
  EXPECT_EQ(DifferentPixels(printed.get(), expected.get()), 0);
}

// Active or not, the bar shows a caption colour pair whose text stands out from its face.
TEST_F(PanelKinds, DragBarFollowsTheApplicationsActivation) {
  auto* bar = Make<TsDragBar>(0, 0, 200, 20, L"Drag");
  bar->Perform(WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_EQ(bar->Color(), clInactiveCaption);
  EXPECT_EQ(bar->Font()->Color(), clInactiveCaptionText);
  bar->Perform(WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_EQ(bar->Color(), clActiveCaption);
  EXPECT_EQ(bar->Font()->Color(), clCaptionText);
  EXPECT_NE(ColorToRGB(bar->Color()), ColorToRGB(bar->Font()->Color()));
}

// Only top-level windows hear of the application's activation: the form passes it on, to a bar
// inside a panel too.
TEST_F(PanelKinds, TheFormPassesTheApplicationsActivationToItsBars) {
  auto* panel = Make<TsPanel>(0, 30, 200, 60);
  auto* bar = Make<TsDragBar>(0, 0, 200, 20, L"Drag");
  bar->SetParent(panel);
  form->Perform(WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_EQ(bar->Color(), clInactiveCaption);
  form->Perform(WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_EQ(bar->Color(), clActiveCaption);
}

TEST_F(PanelKinds, GripShowsItsLinkedControlsBackgroundOrItsOwnColour) {
  auto* linked = Make<TsPanel>(10, 40, 120, 80);
  auto* grip = Make<TsGrip>(200, 40, 20, 20);
  grip->SetColor(0x3366CC);
  EXPECT_EQ(Rgb(Print(grip).get(), 10, 10), 0xCC6633u);
  grip->Transparent = true;
  grip->SetLinkedControl(linked);
  // Our skin's panel is a plain colour: that colour is what the grip shows.
  const TColor panel = manager->Records().gd[std::size_t(Section("PANEL"))].Props[0].Color;
  const std::uint32_t rgb = std::uint32_t(ColorToRGB(panel));
  const std::uint32_t want = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
  EXPECT_EQ(Rgb(Print(grip).get(), 10, 10), want);
}

// A linked control freed before the grip is forgotten: the grip shows its own colour again and
// never asks the freed control for its background.
TEST_F(PanelKinds, GripForgetsALinkedControlThatIsFreed) {
  auto* linked = Make<Poisoned<TsPanel>>(10, 40, 120, 80);
  auto* grip = Make<TsGrip>(200, 40, 20, 20);
  grip->SetColor(0x3366CC);
  grip->Transparent = true;
  grip->SetLinkedControl(linked);
  Print(grip);
  delete linked;
  EXPECT_EQ(grip->LinkedControl(), nullptr);
  EXPECT_EQ(Rgb(Print(grip).get(), 10, 10), 0xCC6633u);
}

TEST_F(PanelKinds, DescriptionsCreateThemByNameWithTheirDefaults) {
  RegisterSkinDataClasses();
  RegisterPanelClasses();
  Owned<TComponent> made(CreateComponent(L"TsDragBar", nullptr));
  auto* bar = dynamic_cast<TsDragBar*>(made.get());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->SkinData()->COC, 56);
  EXPECT_EQ(bar->Height(), 20);
  EXPECT_EQ(bar->Caption(), L" ");
  EXPECT_EQ(GetEnumProp(bar, L"Align"), L"alTop");
  EXPECT_TRUE(GetPropInfo(bar, L"Color")->IsDefault(bar));
  EXPECT_TRUE(GetPropInfo(bar, L"ParentBackground")->IsDefault(bar));
  for (const wchar_t* name : {L"TsContainer", L"TsGrip", L"TsStdColorsPanel", L"TsColorsPanel", L"TsPanel"}) {
    Owned<TComponent> c(CreateComponent(name, nullptr));
    ASSERT_NE(c.get(), nullptr) << name;
    EXPECT_EQ(c->ClassName(), name);
    EXPECT_NE(GetObjectProp(c.get(), L"SkinData"), nullptr) << name;
  }
  Owned<TComponent> colours(CreateComponent(L"TsStdColorsPanel", nullptr));
  auto* panel = dynamic_cast<TsStdColorsPanel*>(colours.get());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(GetOrdProp(panel, L"ItemIndex"), -1);
  SetOrdProp(panel, L"ColCount", 3);
  SetOrdProp(panel, L"RowCount", 1);
  EXPECT_EQ(panel->ColorsArray.size(), 3u);
  EXPECT_EQ(panel->Count(), 10);  // the ten lines of the first grid stay; only three have cells
  Owned<TComponent> grip(CreateComponent(L"TsGrip", nullptr));
  EXPECT_EQ(dynamic_cast<TsGrip*>(grip.get())->SkinData()->SkinSection(), "CHECKBOX");
}

TEST_F(PanelKinds, RepeatedPaintsLeaveNoGdiObjectsBehind) {
  auto* bar = Make<TsDragBar>(0, 0, 200, 20, L"Drag");
  auto* container = Make<TsContainer>(10, 40, 120, 80);
  auto* grip = Make<TsGrip>(200, 40, 20, 20);
  grip->Transparent = true;
  grip->SetLinkedControl(container);
  auto* colours = Make<TsStdColorsPanel>(10, 130, 140, 60);
  colours->SetItemIndex(2);
  // A panel without a cache of its own paints straight onto the screen.
  auto* direct = Make<TsPanel>(230, 70, 100, 60, L"Direct");
  direct->SkinData()->CtrlSkinState |= kNoOwnCache;
  TWinControl* all[] = {bar, container, grip, colours, direct};
  auto paintAll = [&] {
    for (TWinControl* c : all) {
      if (auto* p = dynamic_cast<TsPanel*>(c)) p->SkinData()->BGChanged = true;
      Print(c);
      RedrawWindow(c->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
  };
  paintAll();
  Pump();
  const int before = LiveGdiObjects();
  for (int i = 0; i < 200; ++i) paintAll();
  Pump();
  EXPECT_EQ(LiveGdiObjects(), before);
}

}  // namespace
}  // namespace skin
