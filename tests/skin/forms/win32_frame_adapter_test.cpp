// The frame adapter on real frames under Wine with our skin: placement and giving the frame its
// procedure back, the skin commands (passed on to the frame's controls, the colour lent to
// children, redraw held off while scrolling), and the frame painted with and without a cache of
// its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/Frames.h"
#include "classlib/Menus.h"
#include "classlib/ScopeExit.h"
#include "skin/controls/sSpeedButton.h"
#include "skin/core/sConstTexts.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sStyleSimply.h"
#include "skin/forms/sFrameAdapter.h"
#include "tests/skin/windows/PrintedPixels.h"
#include "tests/skin/windows/WindowsFixture.h"

namespace skin {
namespace {

using namespace classlib;
using test::Owned;

// A skinned container that answers the colour and position questions of its children as told.
class TAnsweringParent : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  std::wstring ClassName() const override { return L"TAnsweringParent"; }
  TColor colourAnswer = TColor(RGB(200, 100, 0));
  LRESULT dependsAnswer = 0;

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == SM_ALPHACMD) {
      switch (CommandOf(Message.WParam)) {
        case ACMD_ISSKINNED: Message.Result = 1; return;
        case ACMD_GETCOLOR: Message.Result = colourAnswer; return;
        case ACMD_DEPENDSONPARENT: Message.Result = dependsAnswer; return;
        case ACMD_GETBGINFO: {
          auto* info = reinterpret_cast<TacBGInfo*>(Message.LParam);
          info->BgType = TacBGType::btFill;
          info->Color = colourAnswer;
          info->Offset = {};
          Message.Result = 1;
          return;
        }
        default: break;
      }
    }
    TCustomControl::WndProc(Message);
  }
};

// The skin commands a frame passes on to its controls, the only ones the recorders note.
constexpr unsigned kRelayed[] = {ACMD_NEWSKIN, ACMD_REMOVESKIN, ACMD_REFRESH, ACMD_STOPFADE};

struct CommandLog {
  std::vector<std::pair<unsigned, LPARAM>> got;
  void Note(const TMessage& Message) {
    if (Message.Msg != SM_ALPHACMD) return;
    const unsigned cmd = CommandOf(Message.WParam);
    if (std::find(std::begin(kRelayed), std::end(kRelayed), cmd) != std::end(kRelayed))
      got.emplace_back(cmd, Message.LParam);
  }
};

class TSkinnedRecorder : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  std::wstring ClassName() const override { return L"TSkinnedRecorder"; }
  CommandLog log;

 protected:
  void WndProc(TMessage& Message) override {
    log.Note(Message);
    if (Message.Msg == SM_ALPHACMD && CommandOf(Message.WParam) == ACMD_ISSKINNED) {
      Message.Result = 1;
      return;
    }
    TCustomControl::WndProc(Message);
  }
};

class TWindowlessRecorder : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  std::wstring ClassName() const override { return L"TWindowlessRecorder"; }
  CommandLog log;

 protected:
  void WndProc(TMessage& Message) override {
    log.Note(Message);
    TGraphicControl::WndProc(Message);
  }
};

struct FrameAdapter : ::testing::Test {
  Owned<TsSkinManager> manager = test::ManagerWithOurSkin();
  Owned<TForm> form{Create<TForm>(nullptr)};
  TAnsweringParent* parent = nullptr;
  TFrame* frame = nullptr;
  TsFrameAdapter* adapter = nullptr;
  int section = -1;

  void SetUp() override {
    form->SetBounds(0, 0, 300, 240);
    parent = Create<TAnsweringParent>(form.get());
    parent->SetParent(form.get());
    parent->SetBounds(0, 0, 280, 200);
    frame = Create<TFrame>(form.get());
    frame->SetParent(parent);
    frame->SetBounds(20, 10, 120, 80);
    frame->HandleNeeded();
    adapter = Create<TsFrameAdapter>(frame);
    adapter->SkinData()->SetSkinManager(manager.get());
    adapter->SkinData()->UpdateIndexes();
    section = manager->GetSkinIndex("GROUPBOX");
    ASSERT_TRUE(manager->IsValidSkinIndex(section));
    ASSERT_EQ(adapter->SkinData()->SkinIndex, section);
  }
  TsGeneralData& Section() { return manager->Records().gd[std::size_t(section)]; }
  void SetTransparency(int T) { Section().Transparency = Section().Props[0].Transparency = T; }
  void Uncached(bool On) {
    TsCommonData* d = adapter->SkinData();
    d->CtrlSkinState = On ? d->CtrlSkinState | kNoOwnCache : d->CtrlSkinState & ~kNoOwnCache;
  }
  TColor ColourAnswer() { return TColor(SendAMessage(frame->Handle(), ACMD_GETCOLOR)); }
};

TEST_F(FrameAdapter, PlacedOnlyOnAFrameWhoseProcedureItTakesAndGivesBack) {
  Owned<TForm> other{Create<TForm>(nullptr)};
  // The message is the string table's text, a localised one as well.
  const std::wstring loaded = acs_FrameAdapterError1;
  const TScopeExit restore([&]() noexcept { acs_FrameAdapterError1 = loaded; });
  for (const std::wstring& text : {std::wstring(L"TsFrameAdapter adapter must be placed on the handled frame"),
                                   std::wstring(L"Адаптер TsFrameAdapter ставится только на свою рамку")}) {
    acs_FrameAdapterError1 = text;
    try {
      Create<TsFrameAdapter>(other.get());
      ADD_FAILURE() << "an adapter on a form";
    } catch (const EInvalidOperation& e) {
      EXPECT_EQ(e.Message(), text);
    }
  }
  EXPECT_EQ(adapter->SkinData()->SkinSection(), "GROUPBOX");
  EXPECT_EQ(SendAMessage(frame->Handle(), ACMD_ISSKINNED), 1);
  TacSectionInfo info;
  SendMessageW(frame->Handle(), SM_ALPHACMD, WPARAM(ACMD_GETSKININDEX) << 16, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.SkinIndex, section);
  // The adapter the control adapter asks for is the frame's own.
  EXPECT_EQ(AttachFrameAdapter(frame), adapter);
  Free(adapter);
  EXPECT_EQ(SendAMessage(frame->Handle(), ACMD_ISSKINNED), 0);
}

TEST_F(FrameAdapter, ColourLentToChildrenMixesSectionAndParentByTransparency) {
  Section().Color = TColor(RGB(0, 100, 200));
  Uncached(true);
  struct Case {
    int transparency;
    TColor expected;
  };
  // The parent's share weighs T/256: (50·200 + 0·256) >> 8 = 39, (50·−200 + 200·256) >> 8 = 160.
  for (const Case c :
       {Case{50, TColor(RGB(39, 100, 160))}, Case{0, TColor(RGB(0, 100, 200))}, Case{100, TColor(RGB(200, 100, 0))}}) {
    SCOPED_TRACE(c.transparency);
    SetTransparency(c.transparency);
    EXPECT_EQ(ColourAnswer(), c.expected);
  }
  // A parent that lends its cache instead: its own colour goes into the mix.
  SetTransparency(50);
  parent->colourAnswer = clFuchsia;
  parent->SetColor(TColor(RGB(200, 100, 0)));
  EXPECT_EQ(ColourAnswer(), TColor(RGB(39, 100, 160)));
  // A frame with a cache of its own lends that.
  Uncached(false);
  EXPECT_EQ(ColourAnswer(), clFuchsia);
}

// Loading hooks the frame's pop-up menus while the skin skins pop-ups: they are drawn from the
// menu sections, so a frame whose own section the skin lacks has them hooked too.
TEST_F(FrameAdapter, LoadingHooksTheFramesPopupMenusWhateverItsOwnSection) {
  struct Case {
    const char* section;
    bool skinnedPopups;
    bool hooked;
  };
  for (const Case c :
       {Case{"GROUPBOX", true, true}, Case{"NOSUCHSECTION", true, true}, Case{"GROUPBOX", false, false}}) {
    SCOPED_TRACE(::testing::Message() << c.section << (c.skinnedPopups ? "" : ", pop-ups not skinned"));
    auto* popup = Create<TPopupMenu>(frame);
    popup->Items()->Add(new TMenuItem(nullptr));
    adapter->SkinData()->SetSkinSection(c.section);
    manager->SkinnedPopups = c.skinnedPopups;
    adapter->Loaded();
    EXPECT_EQ(popup->OwnerDraw(), c.hooked);
    EXPECT_EQ(static_cast<bool>(popup->Items()->Items(0)->OnMeasureItem), c.hooked);
    Free(popup);
  }
  manager->SkinnedPopups = true;
}

TEST_F(FrameAdapter, RedrawHeldOffWhileScrollingOnlyWhenThePositionMatters) {
  frame->Show();
  form->Show();
  ASSERT_TRUE(IsWindowVisible(frame->Handle()));
  for (const LRESULT depends : {0, 1}) {
    SCOPED_TRACE(depends);
    parent->dependsAnswer = depends;
    SendAMessage(frame->Handle(), ACMD_SCROLLBEGIN);
    // Redraw off takes the visible bit away.
    EXPECT_EQ((GetWindowLongPtrW(frame->Handle(), GWL_STYLE) & WS_VISIBLE) != 0, depends == 0);
    SendAMessage(frame->Handle(), ACMD_SCROLLEND);
    EXPECT_TRUE(GetWindowLongPtrW(frame->Handle(), GWL_STYLE) & WS_VISIBLE);
  }
}

TEST_F(FrameAdapter, UncachedFrameShowsItsBorderOverTheParentsColourAndKeepsNoPicture) {
  SetTransparency(100);
  Uncached(true);
  parent->colourAnswer = TColor(RGB(10, 120, 230));
  const int w = frame->Width(), h = frame->Height();
  auto printed = NewBitmap32(w, h);
  SendMessageW(frame->Handle(), WM_PRINT, WPARAM(printed->Canvas()->Handle()), PRF_CLIENT);
  // The section painted directly over the same colour.
  auto expected = NewBitmap32(w, h);
  TCacheInfo ci = MakeCacheInfo(nullptr);
  ci.Ready = false;
  ci.FillColor = parent->colourAnswer;
  PaintItem(section, "GROUPBOX", ci, true, 0, TRect{0, 0, w, h}, TPoint{frame->Left(), frame->Top()}, expected.get(),
            manager.get());
  EXPECT_EQ(test::Differing(printed.get(), expected.get()), 0);
  EXPECT_EQ(test::Pixel(printed.get(), w / 2, h / 2), RGB(10, 120, 230));
  // The border shows: the corner is not the parent's colour.
  EXPECT_NE(test::Pixel(printed.get(), 5, 0), RGB(10, 120, 230));
  EXPECT_EQ(adapter->SkinData()->CacheBmp()->Width(), 0);
}

TEST_F(FrameAdapter, CachedFrameShowsTheSectionPaintedAtItsPlace) {
  Section().Color = TColor(RGB(0, 100, 200));
  SetTransparency(30);
  Uncached(false);
  parent->colourAnswer = TColor(RGB(200, 0, 40));
  adapter->SkinData()->BGChanged = true;
  const int w = frame->Width(), h = frame->Height();
  auto printed = NewBitmap32(w, h);
  SendMessageW(frame->Handle(), WM_PRINT, WPARAM(printed->Canvas()->Handle()), PRF_CLIENT);
  auto expected = NewBitmap32(w, h);
  TCacheInfo ci = MakeCacheInfo(nullptr);
  ci.Ready = false;
  ci.FillColor = parent->colourAnswer;
  PaintItem(section, "GROUPBOX", ci, true, 0, TRect{0, 0, w, h}, TPoint{frame->Left(), frame->Top()}, expected.get(),
            manager.get());
  EXPECT_EQ(test::Differing(printed.get(), expected.get()), 0);
  // Inside, section and parent colours mixed by the section's transparency: not either of them.
  const COLORREF inside = test::Pixel(printed.get(), w / 2, h / 2);
  EXPECT_NE(inside, RGB(200, 0, 40));
  EXPECT_NE(inside, RGB(0, 100, 200));
  EXPECT_EQ(adapter->SkinData()->CacheBmp()->Width(), w);
  EXPECT_FALSE(adapter->SkinData()->BGChanged);
}

// The frame's controls hear of skin changes through it: a skinned window directly, one inside an
// unskinned panel by the descent, a windowless one by Perform. New skin, removal and refresh count
// only for the frame's own manager; a stop of the fades goes to all.
TEST_F(FrameAdapter, RelaysTheSkinCommandsToTheFramesControls) {
  auto* direct = Create<TSkinnedRecorder>(form.get());
  direct->SetParent(frame);
  direct->SetBounds(4, 4, 30, 20);
  auto* panel = Create<TPanel>(form.get());
  panel->SetParent(frame);
  panel->SetBounds(40, 4, 60, 50);
  auto* nested = Create<TSkinnedRecorder>(form.get());
  nested->SetParent(panel);
  nested->SetBounds(4, 4, 30, 20);
  auto* windowless = Create<TWindowlessRecorder>(form.get());
  windowless->SetParent(frame);
  windowless->SetBounds(4, 40, 30, 20);
  nested->HandleNeeded();
  direct->HandleNeeded();
  const LPARAM own = reinterpret_cast<LPARAM>(manager.get());
  Owned<TsSkinManager> stranger{new TsSkinManager(nullptr)};
  const LPARAM other = reinterpret_cast<LPARAM>(stranger.get());
  struct Case {
    unsigned cmd;
    LPARAM manager;
    bool relayed;
  };
  // Removal before the new skin, which puts it back for the rest of the fixture.
  const Case cases[] = {{ACMD_STOPFADE, own, true},   {ACMD_STOPFADE, other, true},    {ACMD_REFRESH, other, false},
                        {ACMD_REFRESH, own, true},    {ACMD_REMOVESKIN, other, false}, {ACMD_REMOVESKIN, own, true},
                        {ACMD_NEWSKIN, other, false}, {ACMD_NEWSKIN, own, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "command " << c.cmd << (c.manager == own ? ", own" : ", other"));
    for (CommandLog* l : {&direct->log, &nested->log, &windowless->log}) l->got.clear();
    SendMessageW(frame->Handle(), SM_ALPHACMD, AlphaCmd(c.cmd), c.manager);
    std::vector<std::pair<unsigned, LPARAM>> expected;
    if (c.relayed) expected.emplace_back(c.cmd, c.manager);
    EXPECT_EQ(direct->log.got, expected);
    EXPECT_EQ(nested->log.got, expected);
    EXPECT_EQ(windowless->log.got, expected);
  }
}

// The mouse entering the frame (from outside, or into one of its speed buttons) takes the hot look
// from every other speed button of the frame that still has it.
TEST_F(FrameAdapter, TheMouseEnteringTheFrameLeavesItsOtherHotSpeedButtons) {
  RegisterSpeedButtonClasses();
  auto* first = Create<TsSpeedButton>(form.get());
  first->SetParent(frame);
  first->SetBounds(4, 4, 30, 20);
  auto* second = Create<TsSpeedButton>(form.get());
  second->SetParent(frame);
  second->SetBounds(40, 4, 30, 20);
  struct Case {
    TsSpeedButton* entered;
    bool firstHot, secondHot;
  };
  const Case cases[] = {{nullptr, false, false}, {second, false, true}, {first, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entered == nullptr ? "from outside" : c.entered == first ? "into the first" : "into the second");
    // Both still hot, as a button left too fast to hear of it stays.
    first->SkinData()->FMouseAbove = true;
    second->SkinData()->FMouseAbove = true;
    frame->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(static_cast<TControl*>(c.entered)));
    EXPECT_EQ(first->SkinData()->FMouseAbove, c.firstHot);
    EXPECT_EQ(second->SkinData()->FMouseAbove, c.secondHot);
    EXPECT_EQ(first->CurrentState(), c.firstHot ? 1 : 0);
    EXPECT_EQ(second->CurrentState(), c.secondHot ? 1 : 0);
  }
}

}  // namespace
}  // namespace skin
