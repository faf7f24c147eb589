// The skin state, the background questions, regions, broadcasts and the painting of windowless
// children, on real windows under Wine. Parents are stand-ins that answer the skin commands the
// way skinned containers will.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/skin/core/OwnedObject.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/ImgList.h"
#include "classlib/ScopeExit.h"
#include "classlib/StdCtrls.h"
#include "classlib/ToolBar.h"
#include "classlib/WindowHook.h"
#include "skin/core/acAnimLink.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sProviderLink.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinPaintWin32.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sThirdPartyLink.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/sAlphaGraph.h"
#include "skin/graphics/sBitmapOverloads.h"

namespace skin {
namespace {

using namespace classlib;
using skin::testing::Owned;

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

std::uint32_t Pixel(TBitmap* b, int x, int y) { return View32(b).At(x, y).U; }

// A container that answers the skin commands from a cache of its own, each pixel coded by place.
class TStandIn : public TCustomControl {
 public:
  explicit TStandIn(TComponent* AOwner) : TCustomControl(AOwner), cache(NewBitmap32(300, 200)) {
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x) View32(cache.get()).At(x, y).U = 0xFF000000u | std::uint32_t(x << 12 | y);
  }
  std::unique_ptr<TBitmap> cache;
  bool skinned = true;
  bool answersBackground = true;
  LRESULT colour = 0;
  std::uint16_t skinState = 0;
  LRESULT dependsOnParent = 0;
  std::map<unsigned, int> received;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == SM_ALPHACMD) {
      const unsigned cmd = CommandOf(m.WParam);
      ++received[cmd];
      if (cmd == ACMD_ISSKINNED) m.Result = skinned ? 1 : 0;
      if (cmd == ACMD_GETCOLOR) m.Result = colour;
      if (cmd == ACMD_SKINSTATE) m.Result = skinState;
      if (cmd == ACMD_DEPENDSONPARENT) m.Result = dependsOnParent;
      if (cmd == ACMD_GETBGINFO && answersBackground) {
        auto* bg = reinterpret_cast<TacBGInfo*>(m.LParam);
        bg->BgType = TacBGType::btCache;
        bg->Bmp = cache.get();
        bg->Offset = {0, 0};
      }
      return;
    }
    TCustomControl::WndProc(m);
  }
};

// A skin in memory: "BUTTON" fully transparent with a border image whose top-left corner pixel is
// the key, "EDIT" opaque.
struct Skin {
  Owned<TsSkinManager> manager{new TsSkinManager(nullptr)};
  Skin() {
    auto r = std::make_unique<TacSkinRecords>();
    r->MasterBitmap.SetSize(16, 16, 0xFF203040u);
    r->MasterBitmap.At(0, 0).U = kKeyPixel;
    TsMaskData md;
    md.ClassName = "BUTTON";
    md.PropertyName = "BORDERSMASK";
    md.R = {0, 0, 5, 5};
    md.ImageCount = 1;
    md.WL = md.WT = md.WR = md.WB = 2;
    md.CornerType = 1;
    md.Manager = r.get();
    r->ma.push_back(std::move(md));
    TsGeneralData button;
    button.ClassName = "BUTTON";
    button.Transparency = button.Props[0].Transparency = 100;
    button.BorderIndex = 0;
    button.States = 3;
    TsGeneralData edit;
    edit.ClassName = "EDIT";
    edit.Color = edit.Props[0].Color = 0x00FF00;
    r->gd = {button, edit};
    r->SkinData.Active = true;
    manager->InstallRecords(std::move(r));
  }
};

struct Windows : ::testing::Test {
  Owned<TForm> form{Create<TForm>(nullptr)};
  void SetUp() override {
    form->SetBounds(40, 40, 400, 300);
    form->Handle();
  }
  // A push button's skin state (section "BUTTON"), resolved against the skin.
  static void SkinAsButton(TsCommonData& data) {
    static_cast<TWinControl*>(data.OwnerControl())->Handle();
    data.COC = 93;
    UpdateData(&data);
  }
  template <class T>
  T* Make(TWinControl* parent, int l, int t, int w, int h) {
    T* c = Create<T>(form.get());
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    return c;
  }
};

TEST_F(Windows, TransparentButtonShowsItsParentUnderItsBorder) {
  Skin skin;
  auto* parent = Make<TStandIn>(form.get(), 10, 10, 300, 200);
  auto* button = Make<TButton>(parent, 7, 5, 40, 20);
  TsCommonData data(button, true);
  SkinAsButton(data);
  ASSERT_EQ(data.SkinSection(), "BUTTON");
  ASSERT_EQ(data.SkinIndex, 0);
  ASSERT_EQ(data.BorderIndex, 0);
  // The paint contract's steps.
  InitCacheBmp(&data);
  TacBGInfo bg;
  GetBGInfo(bg, parent, false);
  const TCacheInfo ci = BGInfoToCI(bg);
  PaintItem(&data, ci, true, 0, {0, 0, 40, 20}, {button->Left(), button->Top()}, data.CacheBmp(), true);
  TBitmap* cache = data.CacheBmp();
  ASSERT_EQ(cache->Width(), 40);
  ASSERT_EQ(cache->PixelFormat(), pf32bit);
  EXPECT_EQ(Pixel(cache, 0, 0), Pixel(parent->cache.get(), 7, 5));  // key corner pixel
  EXPECT_EQ(Pixel(cache, 20, 10), Pixel(parent->cache.get(), 27, 15));
  EXPECT_EQ(Pixel(cache, 1, 0) & 0xFFFFFF, 0x203040u);
  EXPECT_EQ(Pixel(cache, 39, 19) & 0xFFFFFF, 0x203040u);
}

TEST_F(Windows, BackgroundQuestionsFallBackToColours) {
  auto* panel = Make<TPanel>(form.get(), 0, 0, 50, 50);
  panel->SetColor(clRed);
  panel->Handle();
  TacBGInfo bg;
  EXPECT_FALSE(GetBGInfo(bg, panel, false));
  EXPECT_EQ(bg.BgType, TacBGType::btFill);
  EXPECT_EQ(bg.Color, 0x0000FF);
  auto* standIn = Make<TStandIn>(form.get(), 0, 60, 50, 50);
  standIn->answersBackground = false;
  standIn->colour = 0x123456;
  EXPECT_FALSE(GetBGInfo(bg, standIn, false));
  EXPECT_EQ(bg.Color, 0x123456);
  EXPECT_EQ(BGInfoToCI(bg), (TCacheInfo{nullptr, 0, 0, 0x123456, false}));
  HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, form->Handle(), nullptr, nullptr, nullptr);
  EXPECT_FALSE(GetBGInfo(bg, plain, false));
  EXPECT_EQ(bg.Color, clBtnFace);  // no default manager
  {
    Skin skin;
    TsGeneralData& g = skin.manager->Records().gd[1];
    (void)g;
    GetBGInfo(bg, plain, false);
    EXPECT_EQ(bg.Color, skin.manager->GetGlobalColor());
  }
  standIn->answersBackground = true;
  EXPECT_TRUE(GetBGInfo(bg, standIn, false));
  EXPECT_EQ(BGInfoToCI(bg), (TCacheInfo{standIn->cache.get(), 0, 0, clFuchsia, true}));
  DestroyWindow(plain);
}

TEST_F(Windows, BorderRegionLacksExactlyTheCornerKeyPixels) {
  Skin skin;
  TsMaskData& md = skin.manager->Records().ma[0];
  auto bmp = NewBitmap32(12, 9);
  HRGN rgn = CreateRectRgn(0, 0, 12, 9);
  for (int pass = 0; pass < 2; ++pass) PaintRgnBorder(bmp.get(), rgn, true, md, 0);
  // The key pixel sits at the image's (0, 0): the top-left corner's first pixel only.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x) ASSERT_EQ(PtInRegion(rgn, x, y) != 0, !(x == 0 && y == 0)) << x << "," << y;
  DeleteObject(rgn);
  HRGN mask = GetRgnForMask(0, 12, 9, skin.manager.get());
  ASSERT_NE(mask, nullptr);
  EXPECT_FALSE(PtInRegion(mask, 0, 0));
  EXPECT_TRUE(PtInRegion(mask, 1, 0));
  DeleteObject(mask);
}

// Counts the skin commands it receives; answers 7 when it is skinned.
class TCounter : public TCustomControl {
 public:
  explicit TCounter(TComponent* AOwner) : TCustomControl(AOwner) {}
  bool skinned = false;
  int received = 0;
  std::function<void()> onReceive;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == SM_ALPHACMD) {
      if (CommandOf(m.WParam) == ACMD_ISSKINNED) {
        m.Result = skinned ? 1 : 0;
        return;
      }
      ++received;
      if (onReceive) onReceive();
      return;
    }
    TCustomControl::WndProc(m);
  }
};
class TGraphicCounter : public TGraphicControl {
 public:
  explicit TGraphicCounter(TComponent* AOwner) : TGraphicControl(AOwner) {}
  int received = 0;
  TColor paint = clFuchsia;
  bool throws = false;
  HDC lastDC = nullptr;
  HGDIOBJ lastBitmap = nullptr;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == SM_ALPHACMD) {
      ++received;
      return;
    }
    if (m.Msg == WM_PAINT && m.WParam != 0) {
      lastDC = reinterpret_cast<HDC>(m.WParam);
      lastBitmap = GetCurrentObject(lastDC, OBJ_BITMAP);
      if (throws) throw std::runtime_error("paint failed");
      HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(paint));
      RECT r{0, 0, Width(), Height()};
      FillRect(lastDC, &r, brush);
      DeleteObject(brush);
      return;
    }
    TGraphicControl::WndProc(m);
  }
};

TEST_F(Windows, BroadcastReachesEveryControlOfANestedTreeOnce) {
  auto* a = Make<TCounter>(form.get(), 0, 0, 100, 100);
  auto* a1 = Make<TGraphicCounter>(a, 0, 0, 10, 10);
  auto* a2 = Make<TCounter>(a, 20, 0, 50, 50);
  auto* a21 = Make<TCounter>(a2, 0, 0, 10, 10);
  a21->skinned = true;
  auto* b = Make<TCounter>(form.get(), 100, 0, 50, 50);
  b->skinned = true;
  auto* c = Make<TGraphicCounter>(form.get(), 200, 0, 10, 10);
  auto* d = Make<TCounter>(form.get(), 220, 0, 10, 10);  // no window yet: by Perform
  form->Handle();
  a->Handle(), a2->Handle(), a21->Handle(), b->Handle();
  TMessage msg{SM_ALPHACMD, AlphaCmd(ACMD_REFRESH), 0, 0};
  AlphaBroadCast(form.get(), msg);
  EXPECT_EQ(a->received, 0);  // not skinned: its children get it instead
  EXPECT_EQ(a2->received, 0);
  EXPECT_EQ(a1->received, 1);
  EXPECT_EQ(a21->received, 1);
  EXPECT_EQ(b->received, 1);
  EXPECT_EQ(c->received, 1);
  EXPECT_EQ(d->received, 1);
  // A child that frees a later sibling while it handles the message: the rest still get it once.
  b->onReceive = [&] {
    Free(c);
    c = nullptr;
  };
  AlphaBroadCast(form.get(), msg);
  EXPECT_EQ(b->received, 2);
  EXPECT_EQ(d->received, 2);
}

TEST_F(Windows, PaintControlsSparesTheOthersAndLeavesNoGdiObject) {
  auto* owner = Make<TStandIn>(form.get(), 0, 0, 60, 30);
  owner->Handle();
  auto* red = Make<TGraphicCounter>(owner, 0, 0, 10, 10);
  auto* bad = Make<TGraphicCounter>(owner, 20, 0, 10, 10);
  auto* green = Make<TGraphicCounter>(owner, 40, 0, 10, 10);
  red->paint = clRed, green->paint = clLime, bad->throws = true;
  auto target = NewBitmap32(60, 30);
  HDC dc = target->Canvas()->Handle();
  for (int i = 0; i < 10000; ++i) {
    PaintControls(dc, owner, false, {0, 0});
    ASSERT_NE(red->lastDC, nullptr);
    // The memory context and its bitmap are gone once the call returns, the failing path included.
    ASSERT_EQ(GetObjectType(red->lastDC), 0u) << i;
    ASSERT_EQ(GetObjectType(bad->lastBitmap), 0u) << i;
  }
  EXPECT_EQ(Pixel(target.get(), 5, 5) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(Pixel(target.get(), 45, 5) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(Pixel(target.get(), 25, 5), Pixel(owner->cache.get(), 25, 5));  // the failed child's background
  // Nothing left to draw on: command 22 to the container, no painting.
  HRGN empty = CreateRectRgn(0, 0, 0, 0);
  SelectClipRgn(dc, empty);
  DeleteObject(empty);
  red->lastDC = nullptr;
  PaintControls(dc, owner, false, {0, 0});
  EXPECT_EQ(owner->received[ACMD_SETHALFVISIBLE], 1);
  EXPECT_EQ(red->lastDC, nullptr);
}

TEST_F(Windows, SkinStateSectionIndexesAndUpdates) {
  Skin skin;
  auto* parent = Make<TStandIn>(form.get(), 0, 0, 100, 100);
  auto* edit = Make<TEdit>(parent, 5, 5, 50, 20);
  edit->Handle();
  TsCommonData data(edit, true);
  data.SetSkinSection("EDIT");
  data.SetSkinSection("");
  EXPECT_EQ(data.SkinSection(), "UNKNOWN");
  RegisterSkinDataClasses();
  SetPropText(&data, L"SkinSection", L"button");  // as a form description sets it
  EXPECT_EQ(data.SkinSection(), "BUTTON");
  EXPECT_EQ(data.BorderIndex, 0);
  // A section the skin lacks leaves no border index of another section behind.
  data.SetSkinSection("NOSUCH");
  EXPECT_EQ(data.SkinIndex, -1);
  EXPECT_EQ(data.BorderIndex, -1);
  // Updates nest; the last end clears the flag, extra ends change nothing.
  data.BeginUpdate();
  data.BeginUpdate();
  data.EndUpdate();
  EXPECT_EQ(data.CtrlSkinState & kInUpdate, kInUpdate);
  data.EndUpdate();
  EXPECT_EQ(data.CtrlSkinState & kInUpdate, 0);
  data.EndUpdate();
  EXPECT_EQ(data.UpdateCount(), 0);
  data.BeginUpdate();
  EXPECT_EQ(data.UpdateCount(), 1);
  data.EndUpdate();
  // A transparent section needs a cache only when the parent keeps one.
  data.SetSkinSection("BUTTON");
  skin.manager->Records().ma[0].WL = 1;  // small margins: the border alone does not ask for a cache
  parent->skinState = 0;
  EXPECT_TRUE(IsCacheRequired(&data));
  parent->skinState = kNoOwnCache;
  EXPECT_FALSE(IsCacheRequired(&data));
  data.SetSkinSection("EDIT");
  EXPECT_FALSE(IsCacheRequired(&data));  // opaque, no texture or gradient
  // Updating asks the parent (command 10) while the control paints through its own cache.
  parent->received.clear();
  data.Updating();
  EXPECT_EQ(parent->received[ACMD_ISBUSY], 1);
}

// A provider stand-in whose form answers command 4 with it.
struct FakeProvider : IacSkinProvider {
  TCustomForm* form = nullptr;
  unsigned state = 0;
  bool inAnimation = false;
  bool framed = false;  // draws the form's non-client area
  int shownAfterChange = 0;
  TCustomForm* ProviderForm() const override { return form; }
  TsSkinManager* ProviderManager() const override { return nullptr; }
  bool DrawsNonClientArea() const override { return framed; }
  unsigned FormState() const override { return state; }
  void SetFormState(unsigned bits, bool on) override { state = on ? state | bits : state & ~bits; }
  void SetInAnimation(bool v) override { inAnimation = v; }
  void ShowAfterSkinChange() override { ++shownAfterChange; }
};

// The control animations' shows, as the link hands them over.
struct AnimShow {
  TWinControl* control;
  int time, maxTransparency;
  TacAnimType mode;
  bool operator==(const AnimShow&) const = default;
};
std::vector<AnimShow> g_animShows;

// The form answers the question for its provider with the fake one, as a skinned form's would.
TWindowHook AnswersWithProvider(FakeProvider& provider) {
  return TWindowHook(provider.form->Handle(),
                     [&provider](HWND, UINT msg, WPARAM w, LPARAM l, const TWindowHook::TNext& next) -> LRESULT {
                       if (msg == SM_ALPHACMD && CommandOf(w) == ACMD_GETPROVIDER)
                         return reinterpret_cast<LRESULT>(static_cast<IacSkinProvider*>(&provider));
                       return next(msg, w, l);
                     });
}

TEST_F(Windows, RegistryAndLockingAroundAFailingSkinChange) {
  Skin skin;
  FakeProvider provider;
  provider.form = form.get();
  const TWindowHook hook = AnswersWithProvider(provider);
  IntSkinForm(form.get());
  IntSkinForm(form.get());
  IntSkinForm(nullptr);
  form->Show();
  Pump();
  ASSERT_TRUE(IsWindowVisible(form->Handle()));
  auto failingChange = [&] {
    EXPECT_EQ(provider.state & 0x10000u, 0x10000u);
    EXPECT_FALSE(IsWindowVisible(form->Handle()));  // redrawing off clears the visible style
    throw std::runtime_error("skin failed to load");
  };
  EXPECT_THROW(WithFormsLocked(skin.manager.get(), true, failingChange), std::runtime_error);
  EXPECT_EQ(provider.state & 0x10000u, 0u);
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  // Removal takes every slot of the form.
  IntUnSkinForm(form.get());
  EXPECT_EQ(HookedComponents(), (std::vector<TComponent*>{nullptr}));
  IntUnSkinForm(nullptr);
  EXPECT_TRUE(HookedComponents().empty());
  form->Hide();
}

// Unlocking after a skin change: a form whose provider frames it is shown by the provider; any other
// goes through the skin change's show at once and opaque when the change is animated, and is
// redrawn.
TEST_F(Windows, UnlockingShowsAFormItsProviderDoesNotFrameAtOnceAndOpaque) {
  Skin skin;
  FakeProvider provider;
  provider.form = form.get();
  const TWindowHook hook = AnswersWithProvider(provider);
  const TacControlAnimLink saved = ControlAnimLink();
  SetControlAnimLink({[](TWinControl*) {},
                      [](TWinControl* c, std::uint16_t time, int max, TacAnimType mode) {
                        g_animShows.push_back({c, time, max, mode});
                      },
                      [] { return false; }, [] {}});
  const TScopeExit restore([saved] { SetControlAnimLink(saved); });
  IntSkinForm(form.get());
  form->Show();
  Pump();
  TacFormAnimation& changing = skin.manager->AnimEffects().SkinChanging();
  const struct {
    bool framed, animated;
    std::vector<AnimShow> shows;
    int shownAfterChange;
  } cases[] = {
      {true, true, {}, 1},
      {false, true, {{form.get(), 0, 255, TacAnimType::atFading}}, 0},
      {false, false, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.framed ? "framed" : "not framed") + (c.animated ? ", animated" : ""));
    provider.framed = c.framed;
    provider.shownAfterChange = 0;
    changing.SetActive(c.animated);
    g_animShows.clear();
    LockForms(skin.manager.get());
    UnLockForms(skin.manager.get(), true);
    EXPECT_EQ(g_animShows, c.shows);
    EXPECT_EQ(provider.shownAfterChange, c.shownAfterChange);
    EXPECT_EQ(provider.state & 0x10000u, 0u);
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
  }
  IntUnSkinForm(form.get());
  form->Hide();
}

TEST(DrawGlyphEx, CellByStateAndEnabled) {
  // Cells of 3 x 2 side by side, cell n filled with colour n + 1; the bottom-left pixel of each
  // cell is the transparent colour (white). Alpha 0, as in a glyph widened from 24 bits.
  auto cells = [](int n) {
    auto g = NewBitmap32(3 * n, 2);
    for (int c = 0; c < n; ++c)
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) View32(g.get()).At(c * 3 + x, y).U = std::uint32_t(c + 1);
    for (int c = 0; c < n; ++c) View32(g.get()).At(c * 3, 1).U = 0x00FFFFFFu;
    return g;
  };
  struct Case {
    int numGlyphs, state, down;
    bool enabled;
    std::uint32_t cell;
  };
  for (const Case& c : {Case{4, 2, 1, true, 4}, Case{2, 2, 0, true, 2}, Case{4, 1, 0, true, 2}, Case{4, 2, 1, false, 1},
                        Case{3, 0, 0, true, 1}}) {
    auto glyph = cells(c.numGlyphs);
    auto dst = NewBitmap32(6, 4);
    FillRect32(View32(dst.get()), {0, 0, 6, 4}, 0);
    DrawGlyphEx(glyph.get(), dst.get(), {1, 1, 4, 3}, c.numGlyphs, c.enabled, kDefaultDisabledGlyphKind, c.state, 0,
                c.down);
    EXPECT_EQ(Pixel(dst.get(), 2, 1) & 0xFFFFFF, c.cell) << c.numGlyphs << " " << c.state << " " << c.down;
    EXPECT_EQ(Pixel(dst.get(), 1, 2), 0xFF000000u) << "the transparent pixel leaves the destination";
  }
}

TEST_F(Windows, CornerRepairNeedsCornerKeyPixels) {
  Skin skin;
  auto* parent = Make<TStandIn>(form.get(), 10, 10, 300, 200);
  auto* button = Make<TButton>(parent, 7, 5, 40, 20);
  TsCommonData data(button, true);
  SkinAsButton(data);
  InitCacheBmp(&data);
  FillRect32(View32(data.CacheBmp()), {0, 0, 40, 20}, 0x00112233);
  const std::uint32_t before = Pixel(data.CacheBmp(), 0, 0);
  skin.manager->Records().ma[0].CornerType = 0;
  UpdateCorners(&data, 0);
  EXPECT_EQ(Pixel(data.CacheBmp(), 0, 0), before);
  skin.manager->Records().ma[0].CornerType = 1;
  UpdateCorners(&data, 0, TsCorners{TsCorner::scRightTop});
  EXPECT_EQ(Pixel(data.CacheBmp(), 0, 0), before);
  UpdateCorners(&data, 0);
  EXPECT_EQ(Pixel(data.CacheBmp(), 0, 0) & 0xFFFFFF, Pixel(parent->cache.get(), 7, 5) & 0xFFFFFF);
  EXPECT_EQ(Pixel(data.CacheBmp(), 1, 0), before);
}

TEST_F(Windows, BorderBandAndTheAreaInsideIt) {
  Skin skin;
  auto* parent = Make<TStandIn>(form.get(), 0, 0, 200, 100);
  auto* panel = Make<TPanel>(parent, 4, 4, 60, 40);
  panel->Handle();
  TsCommonData data(panel, true);
  auto target = NewBitmap32(60, 40);
  HDC dc = target->Canvas()->Handle();
  // No border image: the band is filled on the DC and the area inside it comes back.
  data.SetSkinSection("EDIT");
  EXPECT_EQ(PaintBorderFast(dc, {0, 0, 60, 40}, 3, &data, 0), (TRect{3, 3, 57, 37}));
  EXPECT_EQ(Pixel(target.get(), 1, 1) & 0xFFFFFF, 0x00FF00u);
  // A border image and no band: the area inside the image's margins, nothing copied.
  data.SetSkinSection("BUTTON");
  FillRect32(View32(target.get()), {0, 0, 60, 40}, 0);
  EXPECT_EQ(PaintBorderFast(dc, {0, 0, 60, 40}, 0, &data, 0), (TRect{2, 2, 58, 38}));
  EXPECT_EQ(Pixel(target.get(), 1, 0), 0xFF000000u);
  // A band wider than the margins: the area inside the band.
  EXPECT_EQ(PaintBorderFast(dc, {0, 0, 60, 40}, 5, &data, 0), (TRect{5, 5, 55, 35}));
  EXPECT_EQ(Pixel(target.get(), 1, 0) & 0xFFFFFF, 0x203040u);

  // A masked border blends over the parent's background, which is put back under it first: with
  // a white mask each channel becomes ((parent - image) * 255 + image * 256) >> 8.
  TsMaskData& md = skin.manager->Records().ma[0];
  md.MaskType = 1;
  md.R = {0, 0, 5, 10};  // cells in rows 0..4, their mask in rows 5..9
  for (int y = 5; y < 10; ++y)
    for (int x = 0; x < 5; ++x) skin.manager->Records().MasterBitmap.At(x, y).U = 0xFFFFFFFFu;
  FillRect32(View32(data.CacheBmp()), {0, 0, 60, 40}, 0);
  PaintBorderFast(data.CacheBmp()->Canvas()->Handle(), {0, 0, 60, 40}, 0, &data, 0);
  const std::uint32_t under = Pixel(parent->cache.get(), 1 + 4, 0 + 4), image = 0x203040u;
  std::uint32_t want = 0;
  for (int shift : {0, 8, 16}) {
    const int d = int((under >> shift) & 0xFF), c = int((image >> shift) & 0xFF);
    want |= std::uint32_t(((d - c) * 255 + c * 256) >> 8) << shift;
  }
  EXPECT_EQ(Pixel(data.CacheBmp(), 1, 0) & 0xFFFFFF, want);
}

// A section or manager change tells the control (command 3 when its new section exists, else 2);
// the background type follows the section's texture and first gradient segment; a hue or
// saturation change repaints; activity needs an enabled control that is focused or hot.
TEST_F(Windows, SkinStateChangesAreToldAndRepaint) {
  Skin skin;
  auto* owner = Make<TStandIn>(form.get(), 0, 0, 100, 100);
  form->Show();
  TsCtrlSkinData data(owner, true);
  data.SetSkinSection("BUTTON");
  EXPECT_EQ(owner->received[ACMD_REFRESH], 1);
  data.SetSkinSection("NOSUCH");
  EXPECT_EQ(owner->received[ACMD_REMOVESKIN], 1);
  // Another manager with sections, then one without.
  Skin other;
  owner->received.clear();
  data.SetSkinSection("EDIT");
  owner->received.clear();
  data.SetSkinManager(other.manager.get());
  EXPECT_EQ(owner->received[ACMD_REFRESH], 1);
  Owned<TsSkinManager> empty{new TsSkinManager(nullptr)};
  data.SetSkinManager(empty.get());
  EXPECT_EQ(owner->received[ACMD_REMOVESKIN], 1);
  EXPECT_EQ(data.SkinIndex, -1);
  data.SetSkinManager(skin.manager.get());

  // Background type: texture 0x4; the first segment's mode 0 gives 0x2, 1 gives 0x1, 2 both.
  TsGeneralData& edit = skin.manager->Records().gd[1];
  const struct {
    int imagePercent, gradientPercent, mode;
    std::uint16_t expected;
  } types[] = {{0, 0, 0, 0}, {30, 0, 0, 0x4}, {0, 50, 0, 0x2}, {0, 50, 1, 0x1}, {40, 50, 2, 0x7}, {0, 50, 3, 0}};
  for (const auto& t : types) {
    edit.ImagePercent = t.imagePercent;
    edit.GradientPercent = t.gradientPercent;
    *edit.GradientArray = {{0x10, 0x20, 100, t.mode, 0}};
    data.UpdateIndexes();
    EXPECT_EQ(data.BGType, t.expected) << t.imagePercent << " " << t.gradientPercent << " " << t.mode;
  }
  edit.ImagePercent = 30;
  edit.GradientArray->clear();
  data.UpdateIndexes();
  EXPECT_EQ(data.BGType, 0x4) << "a gradient share without segments adds nothing";

  // Hue and saturation: a change repaints the control, the same value does nothing.
  for (auto set : {&TsCommonData::SetHUEOffset, &TsCommonData::SetSaturation}) {
    Pump();
    data.BGChanged = false;
    ValidateRect(owner->Handle(), nullptr);
    (data.*set)(30);
    EXPECT_TRUE(data.BGChanged);
    EXPECT_TRUE(GetUpdateRect(owner->Handle(), nullptr, FALSE));
    Pump();
    data.BGChanged = false;
    (data.*set)(30);
    EXPECT_FALSE(data.BGChanged);
  }
  EXPECT_EQ(data.HUEOffset(), 30);
  EXPECT_EQ(data.Saturation(), 30);

  // Active: focused or hot, never disabled.
  data.FFocused = false;
  data.FMouseAbove = false;
  EXPECT_FALSE(ControlIsActive(&data));
  data.FMouseAbove = true;
  EXPECT_TRUE(ControlIsActive(&data));
  owner->SetEnabled(false);
  EXPECT_FALSE(ControlIsActive(&data));
  owner->SetEnabled(true);
  data.FMouseAbove = false;
  data.FFocused = true;
  EXPECT_TRUE(ControlIsActive(&data));
  EXPECT_FALSE(ControlIsActive(nullptr));
}

// A control that cannot answer a background question, but paints itself red into a DC it is given.
class TPlainPainter : public TCustomControl {
 public:
  explicit TPlainPainter(TComponent* AOwner) : TCustomControl(AOwner) {}
  std::vector<UINT> painted;

 protected:
  void WndProc(TMessage& m) override {
    if ((m.Msg == WM_PAINT || m.Msg == WM_ERASEBKGND) && m.WParam != 0) {
      painted.push_back(m.Msg);
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      RECT all{0, 0, 400, 400};
      FillRect(reinterpret_cast<HDC>(m.WParam), &all, red);
      DeleteObject(red);
      m.Result = 1;
      return;
    }
    TCustomControl::WndProc(m);
  }
};

// The paint fallback: a record that asks for drawing gets the control's own painting in its DC,
// moved by the offset and clipped to R; without the request it gets the control's colour.
TEST_F(Windows, BackgroundQuestionFallsBackToTheControlsOwnPainting) {
  auto* plain = Make<TPlainPainter>(form.get(), 10, 10, 60, 40);
  plain->SetColor(0x336699);
  auto bmp = NewBitmap32(30, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) View32(bmp.get()).At(x, y).U = 0xFF000000u;
  TacBGInfo bg;
  bg.PleaseDraw = true;
  bg.DrawDC = bmp->Canvas()->Handle();
  bg.Offset = {5, 3};
  bg.R = {0, 0, 10, 12};
  EXPECT_FALSE(GetBGInfo(bg, plain, false));
  EXPECT_EQ(plain->painted, (std::vector<UINT>{WM_ERASEBKGND, WM_PAINT}));
  EXPECT_EQ(bg.R, (TRect{5, 3, 15, 15})) << "R is left moved by the offset";
  EXPECT_FALSE(bg.PleaseDraw);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      ASSERT_EQ(Pixel(bmp.get(), x, y) & 0xFFFFFFu, x < 10 && y < 12 ? 0xFF0000u : 0u) << x << "," << y;
  POINT origin{};
  GetViewportOrgEx(bg.DrawDC, &origin);
  EXPECT_EQ(origin.x, 0) << "the DC's state is given back";

  // Not asked to draw: the control's own colour.
  TacBGInfo plainInfo;
  EXPECT_FALSE(GetBGInfo(plainInfo, plain, false));
  EXPECT_EQ(plainInfo.BgType, TacBGType::btFill);
  EXPECT_EQ(plainInfo.Color, 0x336699);
  EXPECT_EQ(plain->painted.size(), 2u);
}

TEST(Regions, ARegionOfABitmapLeavesOutItsKeyPixels) {
  auto bmp = NewBitmap32(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) View32(bmp.get()).At(x, y).U = 0xFF808080u;
  View32(bmp.get()).At(0, 0).U = View32(bmp.get()).At(3, 2).U = 0x00FF00FFu;  // clFuchsia, alpha 0
  HRGN rgn = nullptr;
  GetRgnFromBmp(rgn, bmp.get(), clFuchsia);
  ASSERT_NE(rgn, nullptr);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      const bool inside = x < 4 && y < 3 && !(x == 0 && y == 0) && !(x == 3 && y == 2);
      EXPECT_EQ(PtInRegion(rgn, x, y) != FALSE, inside) << x << "," << y;
    }
  DeleteObject(rgn);
}

// A tool button that counts the paintings it is asked for.
class TCountedToolButton : public TToolButton {
 public:
  explicit TCountedToolButton(TComponent* AOwner) : TToolButton(AOwner) {}
  int paints = 0;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_PAINT && m.WParam != 0) {
      ++paints;
      return;
    }
    TToolButton::WndProc(m);
  }
};

// The tool bar draws its buttons itself: of its windowless children only separators, dividers
// and text buttons are painted by the skin.
TEST_F(Windows, PaintControlsLeavesToolButtonsToTheirBar) {
  auto* bar = Make<TToolBar>(form.get(), 0, 0, 300, 30);
  bar->Handle();
  const TToolButtonStyle styles[] = {tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider, tbsTextButton};
  std::vector<TCountedToolButton*> buttons;
  for (TToolButtonStyle style : styles) {
    auto* b = Create<TCountedToolButton>(form.get());
    b->SetStyle(style);
    b->SetParent(bar);
    buttons.push_back(b);
  }
  auto target = NewBitmap32(300, 30);
  PaintControls(target->Canvas()->Handle(), bar, false, {0, 0});
  std::vector<int> painted;
  for (auto* b : buttons) painted.push_back(b->paints);
  EXPECT_EQ(painted, (std::vector<int>{0, 0, 0, 1, 1, 1}));
}

// The MDI client window of an MDI parent form hears every broadcast: it is none of the form's
// controls.
struct ClientSpy {
  static inline WNDPROC old = nullptr;
  static inline int commands = 0;
  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == SM_ALPHACMD) ++commands;
    return CallWindowProcW(old, w, m, wp, lp);
  }
};

TEST(Broadcasts, TheMdiClientOfAnMdiParentFormHearsThem) {
  Owned<TForm> frame{Create<TForm>(Application)};
  frame->SetFormStyle(fsMDIForm);
  frame->SetBounds(30, 30, 300, 200);
  frame->HandleNeeded();
  ASSERT_NE(frame->ClientHandle(), nullptr);
  ClientSpy::commands = 0;
  ClientSpy::old = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(frame->ClientHandle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ClientSpy::Proc)));
  TMessage msg{SM_ALPHACMD, AlphaCmd(ACMD_REFRESH), 0, 0};
  AppBroadCastS(msg);
  EXPECT_EQ(ClientSpy::commands, 1);
  IntSkinForm(frame.get());
  SendToHooked(msg);
  EXPECT_EQ(ClientSpy::commands, 2) << "a registered form's client too";
  IntUnSkinForm(frame.get());
  SetWindowLongPtrW(frame->ClientHandle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ClientSpy::old));
}

// A windowless control that counts the skin commands it hears.
struct CommandCounter : TGraphicControl {
  explicit CommandCounter(TComponent* owner) : TGraphicControl(owner) {}
  int heard = 0;
  void WndProc(TMessage& m) override {
    if (m.Msg == SM_ALPHACMD) ++heard;
    TGraphicControl::WndProc(m);
  }
};

// A foreign suite that claims a control keeps it out of the broadcast; the others still hear it.
TEST(Broadcasts, AControlAForeignSuiteClaimsIsPassedBy) {
  Owned<TForm> form{Create<TForm>(Application)};
  form->SetBounds(30, 30, 200, 100);
  auto* claimed = Create<CommandCounter>(form.get());
  claimed->SetParent(form.get());
  auto* ours = Create<CommandCounter>(form.get());
  ours->SetParent(form.get());
  static TControl* foreign = nullptr;
  foreign = claimed;
  CheckDevEx = [](TControl* c) { return c == foreign; };
  TMessage msg{SM_ALPHACMD, AlphaCmd(ACMD_REFRESH), 0, 0};
  AlphaBroadCast(form.get(), msg);
  CheckDevEx = nullptr;
  EXPECT_EQ(claimed->heard, 0);
  EXPECT_EQ(ours->heard, 1);
  AlphaBroadCast(form.get(), msg);
  EXPECT_EQ(claimed->heard, 1) << "without the suite every control hears it";
  EXPECT_EQ(ours->heard, 2);
}

// A registered form hears an application-wide broadcast once, through the registered forms, whether
// it has a window yet (a form not shown so far) or not.
TEST(Broadcasts, ARegisteredFormHearsThemOnce) {
  for (const bool window : {false, true}) {
    SCOPED_TRACE(window ? "with a window" : "without a window");
    Owned<TForm> form{Create<TForm>(Application)};
    form->SetBounds(30, 30, 200, 100);
    auto* counter = Create<CommandCounter>(form.get());
    counter->SetParent(form.get());
    if (window) form->HandleNeeded();
    ASSERT_EQ(form->HandleAllocated(), window);
    IntSkinForm(form.get());
    TMessage msg{SM_ALPHACMD, AlphaCmd(ACMD_REFRESH), 0, 0};
    AppBroadCastS(msg);
    IntUnSkinForm(form.get());
    EXPECT_EQ(counter->heard, 1);
  }
}

// An image of a list copied out on the list's background colour (fuchsia without one): its
// masked-out left half shows that colour, its right half the picture.
TEST(ImageListCopy, TheImageOnTheListsBackgroundColour) {
  Owned<TImageList> list{Create<TImageList>(nullptr)};
  list->SetSize(8, 6);
  list->SetColorDepth(cd24Bit);
  TBitmap image;
  image.SetPixelFormat(pf24bit);
  image.SetSize(8, 6);
  image.Canvas()->Brush()->SetColor(clRed);
  image.Canvas()->FillRect({0, 0, 8, 6});
  ASSERT_EQ(list->AddMasked(&image, clLime), 0);  // nothing of it is lime: all shown
  image.Canvas()->Brush()->SetColor(clLime);
  image.Canvas()->FillRect({0, 0, 4, 6});
  ASSERT_EQ(list->AddMasked(&image, clLime), 1);  // the left half masked out
  for (const TColor back : {clNone, clBlue}) {
    list->SetBkColor(back);
    TBitmap out;
    out.SetPixelFormat(pf32bit);
    CopyImage(&out, list.get(), 1);
    ASSERT_EQ(out.Width(), 8);
    ASSERT_EQ(out.Height(), 6);
    const std::uint32_t shown = back == clNone ? 0xFF00FFu : 0x0000FFu;
    EXPECT_EQ(Pixel(&out, 1, 2) & 0xFFFFFF, shown) << "the list's colour where the image is masked out";
    EXPECT_EQ(Pixel(&out, 6, 2) & 0xFFFFFF, 0xFF0000u);
  }
}

// The small questions about a skin state: a see-through section, a parent whose look depends on
// its own parent, the widest border margin, a cache of its own.
TEST_F(Windows, SkinStateQuestions) {
  Skin skin;
  auto* parent = Make<TStandIn>(form.get(), 0, 0, 100, 100);
  auto* edit = Make<TEdit>(parent, 5, 5, 50, 20);
  parent->Handle();
  edit->Handle();
  TsCommonData data(edit, true);
  data.SetSkinSection("BUTTON");  // transparency 100, border margins 2
  EXPECT_TRUE(BgIsTransparent(&data));
  EXPECT_EQ(SkinBorderMaxWidth(&data), 2);
  skin.manager->Records().ma[0].WR = 4;
  EXPECT_EQ(SkinBorderMaxWidth(&data), 4);
  skin.manager->Records().ma[0].DrawMode = 2;  // no border in the normal state
  EXPECT_EQ(SkinBorderMaxWidth(&data), 0);
  data.SetSkinSection("EDIT");
  EXPECT_FALSE(BgIsTransparent(&data));
  EXPECT_EQ(SkinBorderMaxWidth(&data), 0) << "no border image";
  data.SetSkinSection("NOSUCH");
  EXPECT_FALSE(BgIsTransparent(&data));

  EXPECT_FALSE(ParentTextured(&data));
  parent->dependsOnParent = 1;
  EXPECT_TRUE(ParentTextured(&data));

  data.CtrlSkinState = 0;
  EXPECT_TRUE(IsCached(&data));
  data.CtrlSkinState = kNoOwnCache;
  data.FMouseAbove = false;
  data.FFocused = false;
  EXPECT_FALSE(IsCached(&data));
  data.FFocused = true;
  EXPECT_TRUE(IsCached(&data)) << "an active control keeps a cache anyway";

  // A control's skin data publishes its colour shifts, as a form description sets them.
  RegisterSkinDataClasses();
  TsCtrlSkinData published(edit, true);
  SetPropText(&published, L"HUEOffset", L"15");
  SetPropText(&published, L"Saturation", L"-20");
  EXPECT_EQ(published.HUEOffset(), 15);
  EXPECT_EQ(published.Saturation(), -20);
}

}  // namespace
}  // namespace skin
