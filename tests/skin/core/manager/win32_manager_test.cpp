// The skin manager on real windows under Wine: where a skin is loaded from, what a failed load
// leaves, and the skin commands every change sends to the application's forms.
#include <windows.h>

#include <gtest/gtest.h>

#include "ManagerFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "classlib/Dialogs.h"
#include "classlib/FormLoader.h"
#include "classlib/FormReader.h"
#include "classlib/Forms.h"
#include "classlib/ScopeExit.h"
#include "classlib/Utf8.h"
#include "skin/core/acSkinPack.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sConstOptions.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sThirdPartyLink.h"
#include "skin/core/sVclUtils.h"
#include "tests/skin/core/OurSkinManager.h"
#include "tests/support/TestSkins.h"

namespace skin {
namespace {

using namespace classlib;
using namespace skin::testing;
namespace fs = std::filesystem;

struct Manager : ManagerOnAForm {
  void SetUp() override {
    ManagerOnAForm::SetUp();
    TsStoredSkin* internal = manager->InternalSkins().Add();
    internal->Name = L"Tarvisel (internal)";
    internal->Data = OurSkin();
    ASSERT_FALSE(internal->Data.empty());
  }
  void UnpackInto(const std::wstring& name) {
    const fs::path packed = folder.path / L"unpack.asz";
    WriteBytes(packed, OurSkin());
    UnpackSkinFile(packed, folder.path / name);
    fs::remove(packed);
  }
};

TEST_F(Manager, WithoutASkinOfThatNameTheInternalSkinLoads) {
  EXPECT_EQ(manager->InternalSkins().IndexOf(L"Tarvisel (internal)"), 0);
  EXPECT_EQ(manager->InternalSkins().IndexOf(L"tarvisel (internal)"), -1) << "names are compared exactly";
  manager->SetSkinName(L"Tarvisel");
  EXPECT_EQ(manager->SkinName(), L"Tarvisel (internal)");
  EXPECT_EQ(manager->SkinInfo(), L"7.56");
  EXPECT_TRUE(manager->SkinIsPacked);
  EXPECT_GE(manager->GetSkinIndex("BUTTON"), 0);
  EXPECT_EQ(form->Count(ACMD_NEWSKIN), 1);
  EXPECT_FALSE(aSkinChanging);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(Manager, FolderBeforeInternalSkinAndPackedFileBeforeFolder) {
  UnpackInto(L"Tarvisel");
  manager->SetSkinName(L"Tarvisel");
  EXPECT_EQ(manager->SkinName(), L"Tarvisel");
  EXPECT_FALSE(manager->SkinIsPacked);
  EXPECT_EQ(manager->SkinInfo(), L"7.56");

  // A relative skin directory finds the packed file too.
  WriteBytes(folder.path / L"Tarvisel.asz", OurSkin());
  manager->SetSkinName(L"Tarvisel.asz");
  EXPECT_EQ(manager->SkinName(), L"Tarvisel");
  EXPECT_TRUE(manager->SkinIsPacked);
  EXPECT_EQ(manager->SkinInfo(), L"7.56");
  EXPECT_TRUE(boxes.texts.empty());

  const TacSkinNameList names = manager->GetSkinNames();
  EXPECT_EQ(names.Names, (std::vector<std::wstring>{L"Tarvisel", L"Tarvisel", L"Tarvisel (internal)"}));
  EXPECT_EQ(names.First, L"Tarvisel (internal)");
}

// Once a folder is preferred (after a live preview), it is preferred for the name as given: a name
// ending in ".asz" still asks for the packed file beside the folder of the shorter name.
TEST_F(Manager, TheFolderPreferredAfterAPreviewIsLookedForUnderTheNameAsGiven) {
  UnpackInto(L"Tarvisel");
  WriteBytes(folder.path / L"Tarvisel.asz", OurSkin());
  const bool saved = UnPackedFirst;
  const classlib::TScopeExit restore([saved] { UnPackedFirst = saved; });
  UnPackedFirst = true;
  const struct {
    const wchar_t* name;
    bool packed;
  } cases[] = {{L"Tarvisel", false}, {L"Tarvisel.asz", true}, {L"Tarvisel", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(classlib::Utf8Encode(c.name));
    manager->SetSkinName(c.name);
    EXPECT_EQ(manager->SkinName(), L"Tarvisel");
    EXPECT_EQ(manager->SkinIsPacked, c.packed);
    EXPECT_EQ(manager->SkinInfo(), L"7.56");
  }
  // A setting that reloads the skin takes the packed file whenever there is one, and says so.
  manager->SetExtendedBorders(true);
  EXPECT_TRUE(manager->SkinIsPacked);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(Manager, ADamagedPackedFileIsReportedAndTheSkinInUseStays) {
  manager->SetSkinName(L"Tarvisel");
  const TacSkinRecords* before = &manager->Records();
  const std::size_t sections = before->gd.size();
  WriteBytes(folder.path / L"Broken.asz", {'n', 'o', 't', ' ', 'a', ' ', 's', 'k', 'i', 'n'});
  manager->SetSkinName(L"Broken");
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find(L"packed"), std::wstring::npos) << "the container's own message";
  EXPECT_EQ(manager->SkinName(), L"Tarvisel (internal)");
  EXPECT_EQ(&manager->Records(), before);
  EXPECT_EQ(manager->Records().gd.size(), sections);
  EXPECT_EQ(manager->SkinInfo(), L"7.56");
  EXPECT_FALSE(aSkinChanging);
  EXPECT_FALSE(RestrictDrawing);
}

// Each way a skin in the skin directory can be damaged: changed to while a skin is in use, the
// skin in use stays; asked for while none is (the program's start), the internal skin loads.
// Either way one notice names the skin.
TEST_F(Manager, ADamagedSkinIsRefusedWithANoticeAndASkinIsAlwaysThere) {
  for (const testsupport::SkinDamage damage : testsupport::kSkinDamages) {
    SCOPED_TRACE(testsupport::DamageName(damage));
    testsupport::WriteDamagedSkin(folder.path, L"Damaged", damage);

    Owned<TsSkinManager> starting{new TsSkinManager(nullptr)};
    starting->SetSkinDirectory(folder.relative);
    TsStoredSkin* internal = starting->InternalSkins().Add();
    internal->Name = L"Tarvisel (internal)";
    internal->Data = OurSkin();
    boxes.texts.clear();
    starting->SetSkinName(L"Damaged");
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0].rfind(L"The skin \"Damaged\" cannot be used.", 0), 0u) << boxes.texts[0];
    EXPECT_NE(boxes.texts[0].find(L"The program's own skin is used instead."), std::wstring::npos);
    EXPECT_TRUE(starting->Active());
    EXPECT_EQ(starting->SkinName(), L"Tarvisel (internal)");
    EXPECT_EQ(starting->SkinInfo(), L"7.56");
    EXPECT_GE(starting->GetSkinIndex("BUTTON"), 0);
    starting.reset();

    manager->SetSkinName(L"Tarvisel");
    const TacSkinRecords* before = &manager->Records();
    boxes.texts.clear();
    form->commands.clear();
    manager->SetSkinName(L"Damaged");
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0].rfind(L"The skin \"Damaged\" cannot be used.", 0), 0u) << boxes.texts[0];
    EXPECT_EQ(boxes.texts[0].find(L"own skin"), std::wstring::npos) << "the skin in use stays";
    EXPECT_EQ(manager->SkinName(), L"Tarvisel (internal)");
    EXPECT_EQ(&manager->Records(), before);
    EXPECT_EQ(manager->SkinInfo(), L"7.56");
    EXPECT_FALSE(aSkinChanging);
    EXPECT_FALSE(RestrictDrawing);

    // Skinning turned on again with the damaged skin named: the internal one, not none.
    manager->SetActive(false);
    manager->SetSkinName(L"Damaged");
    boxes.texts.clear();
    manager->SetActive(true);
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(manager->SkinName(), L"Tarvisel (internal)");
    EXPECT_EQ(manager->SkinInfo(), L"7.56");
    fs::remove_all(folder.path);
    fs::create_directories(folder.path);
  }
}

// The removal is announced once, with the manager saying meanwhile that it removes its skin (and
// only then); turned on again the skin loads and is announced.
TEST_F(Manager, ActiveOffRemovesOnceActiveOnLoadsAgain) {
  manager->SetSkinName(L"Tarvisel");
  form->commands.clear();
  std::vector<std::pair<unsigned, bool>> removing;
  form->onCommand = [&](unsigned command) {
    if (command == ACMD_REMOVESKIN || command == ACMD_NEWSKIN) removing.emplace_back(command, manager->SkinRemoving);
  };
  EXPECT_FALSE(manager->SkinRemoving);
  manager->SetActive(false);
  EXPECT_FALSE(manager->SkinRemoving);
  EXPECT_EQ(removing, (std::vector<std::pair<unsigned, bool>>{{ACMD_REMOVESKIN, true}}));
  EXPECT_EQ(form->Count(ACMD_REMOVESKIN), 1);
  EXPECT_TRUE(manager->Records().gd.empty());
  EXPECT_EQ(manager->SkinInfo(), L"N/A");
  manager->SetActive(false);
  EXPECT_EQ(form->Count(ACMD_REMOVESKIN), 1);
  manager->SetActive(true);
  form->onCommand = nullptr;
  EXPECT_EQ(removing, (std::vector<std::pair<unsigned, bool>>{{ACMD_REMOVESKIN, true}, {ACMD_NEWSKIN, false}}));
  EXPECT_EQ(form->Count(ACMD_NEWSKIN), 1);
  EXPECT_FALSE(manager->Records().gd.empty());
}

TEST_F(Manager, HueOffsetRepaintsWithoutANewSkin) {
  manager->SetSkinName(L"Tarvisel");
  const int progress = manager->GetSkinIndex("PROGRESSH");  // a section of a strong colour
  ASSERT_GE(progress, 0);
  const TColor before = manager->Records().gd[static_cast<size_t>(progress)].Color;
  form->commands.clear();
  manager->SetHueOffset(120);
  EXPECT_EQ(form->Count(ACMD_STOPFADE), 1);
  EXPECT_EQ(form->Count(ACMD_REFRESH), 1);
  EXPECT_EQ(form->Count(ACMD_NEWSKIN), 0);
  EXPECT_NE(manager->Records().gd[static_cast<size_t>(progress)].Color, before);
  EXPECT_EQ(manager->SkinInfo(), L"7.56");
}

// A menu engine that counts its visits to the application's menus.
struct MenuVisits : IacSkinableMenus {
  static inline int visits = 0;
  void UpdateMenus() override { ++visits; }
  void ClearCache() override {}
  void SkinChanged() override {}
  void DrawMenuWindowBorder(TMenuItem*, HWND) override {}
  void HookPopupMenu(TPopupMenu*, bool) override {}
  static std::unique_ptr<IacSkinableMenus> Make(TsSkinManager*) { return std::make_unique<MenuVisits>(); }
};

// Switching skinned popups on visits the application's menus, on the default manager only;
// switching off, or setting the same value again, visits nothing.
TEST_F(Manager, SkinnedPopupsSwitchedOnVisitTheMenusOfTheDefaultManager) {
  const TacSkinableMenusFactory previous = SkinableMenusFactory();
  SetSkinableMenusFactory(&MenuVisits::Make);
  const TScopeExit restore([previous] { SetSkinableMenusFactory(previous); });
  Owned<TsSkinManager> main{new TsSkinManager(nullptr)};
  main->SetIsDefault(true);
  ASSERT_EQ(DefaultManager(), main.get());
  Owned<TsSkinManager> other{new TsSkinManager(nullptr)};
  ASSERT_NE(DefaultManager(), other.get());
  struct Step {
    TsSkinManager* manager;
    bool value;
    int visitsAfter;
  };
  MenuVisits::visits = 0;
  for (const Step& step : {Step{main.get(), false, 0}, Step{main.get(), false, 0}, Step{main.get(), true, 1},
                           Step{main.get(), true, 1}, Step{other.get(), false, 1}, Step{other.get(), true, 1}}) {
    step.manager->SetSkinnedPopups(step.value);
    EXPECT_EQ(step.manager->SkinnedPopups, step.value);
    EXPECT_EQ(MenuVisits::visits, step.visitsAfter)
        << (step.manager == main.get() ? "default " : "other ") << step.value;
  }
}

TEST_F(Manager, EndUpdateSendsWhatBeginUpdateHeld) {
  manager->BeginUpdate();
  manager->SetSkinName(L"Tarvisel");
  EXPECT_EQ(form->Count(ACMD_NEWSKIN), 0);
  manager->EndUpdate(true);
  EXPECT_EQ(form->Count(ACMD_NEWSKIN), 1);
  EXPECT_EQ(form->Count(ACMD_REFRESH), 1);
}

// What a foreign suite linked in hears: each new skin as active, with a refresh; the removal.
struct SuiteRecorder {
  static inline std::vector<std::string> heard;
  SuiteRecorder() {
    heard.clear();
    InitDevEx = [](bool active) { heard.push_back(active ? "active" : "inactive"); };
    RefreshDevEx = [] { heard.push_back("refresh"); };
  }
  ~SuiteRecorder() {
    InitDevEx = nullptr;
    RefreshDevEx = nullptr;
  }
};

TEST_F(Manager, AForeignSuiteLinkedInHearsOfEveryNewSkinAndTheRemoval) {
  SuiteRecorder suite;
  manager->SetSkinName(L"Tarvisel");
  EXPECT_EQ(SuiteRecorder::heard, (std::vector<std::string>{"active", "refresh"}));
  manager->SetActive(false);
  EXPECT_EQ(SuiteRecorder::heard, (std::vector<std::string>{"active", "refresh", "inactive"}));
}

TEST_F(Manager, ANewDefaultManagerAnnouncesItsState) {
  ASSERT_EQ(DefaultManager(), manager.get());
  Owned<TsSkinManager> second{NewManagerWithSkin()};
  ASSERT_TRUE(second->Active());
  second->SetIsDefault(false);
  EXPECT_EQ(DefaultManager(), manager.get()) << "false changes nothing while there is a default";
  form->commands.clear();
  second->SetIsDefault(true);
  EXPECT_EQ(DefaultManager(), second.get());
  EXPECT_TRUE(manager->IsDefault() == false && second->IsDefault());
  EXPECT_EQ(form->Count(ACMD_NEWSKIN), 1);
  Owned<TsSkinManager> off{new TsSkinManager(nullptr)};
  off->SetActive(false);
  form->commands.clear();
  off->SetIsDefault(true);
  EXPECT_EQ(DefaultManager(), off.get());
  EXPECT_EQ(form->Count(ACMD_REMOVESKIN), 1);
  manager->SetIsDefault(true);
}

TEST_F(Manager, ARandomSkinIsOneOfTheSkinNames) {
  EXPECT_EQ(manager->GetRandomSkin(), L"Tarvisel (internal)") << "the only one";
  TsStoredSkin* other = manager->InternalSkins().Add();
  other->Name = L"Other";
  std::set<std::wstring> seen;
  for (int i = 0; i < 50; ++i) seen.insert(manager->GetRandomSkin());
  EXPECT_EQ(seen, (std::set<std::wstring>{L"Tarvisel (internal)", L"Other"}));
  manager->InternalSkins().Clear();
  EXPECT_EQ(manager->GetRandomSkin(), L"");
}

TEST_F(Manager, ARepaintReachesTheMagnifierToo) {
  manager->SetSkinName(L"Tarvisel");
  // Not a form of the application: only the magnifier's own step reaches it.
  Owned<TCountingForm> magnifier{Create<TCountingForm>(nullptr)};
  magnifier->Handle();
  acMagnForm = magnifier.get();
  const TScopeExit forget([]() noexcept { acMagnForm = nullptr; });
  form->commands.clear();
  manager->RepaintForms(true);
  EXPECT_EQ(magnifier->Count(ACMD_REFRESH), 1);
  EXPECT_EQ(form->Count(ACMD_REFRESH), 1);
}

TEST_F(Manager, ANameGivenWhileInactiveStillSetsTheCommonDialogs) {
  ASSERT_EQ(DefaultManager(), manager.get());
  manager->SetActive(false);
  UseLatestCommonDialogs = false;
  manager->SetSkinName(L"Tarvisel");
  EXPECT_TRUE(UseLatestCommonDialogs) << "no skin: the newer dialogs";
  EXPECT_EQ(manager->SkinName(), L"Tarvisel");
  EXPECT_EQ(form->Count(ACMD_NEWSKIN), 0);
}

TEST_F(Manager, EndUpdatePlaysTheSkinChangingAnimationOnlyWhenAsked) {
  ASSERT_EQ(DefaultManager(), manager.get());
  ASSERT_TRUE(manager->AnimEffects().SkinChanging().Active());  // the default
  for (const bool animation : {false, true}) {
    SCOPED_TRACE(animation ? "animated" : "not animated");
    // What the forms see while the new skin is announced and repainted.
    std::vector<bool> switchedOn, inAnimation;
    form->onCommand = [&](unsigned command) {
      if (command != ACMD_NEWSKIN && command != ACMD_REFRESH) return;
      switchedOn.push_back(manager->AnimEffects().SkinChanging().Active());
      inAnimation.push_back(InAnimationProcess);
    };
    manager->BeginUpdate();
    manager->SetSkinName(L"Tarvisel");
    manager->EndUpdate(true, animation);
    form->onCommand = nullptr;
    ASSERT_EQ(switchedOn.size(), 2u) << "command 1, then command 3";
    EXPECT_EQ(switchedOn, (std::vector<bool>{animation, animation}));
    // The locked forms wait for the animation that ends the change.
    EXPECT_EQ(inAnimation, (std::vector<bool>{animation, animation}));
    EXPECT_TRUE(manager->AnimEffects().SkinChanging().Active()) << "the setting is restored";
    EXPECT_FALSE(InAnimationProcess);
  }
}

// The change is still under way while the removal is announced (no fade may start), and ends after.
TEST_F(Manager, WithoutAnySkinTheManagerTurnsInactive) {
  manager->InternalSkins().Clear();
  std::vector<bool> changing;
  form->onCommand = [&](unsigned command) {
    if (command == ACMD_REMOVESKIN) changing.push_back(aSkinChanging);
  };
  manager->SetSkinName(L"Nowhere");
  form->onCommand = nullptr;
  EXPECT_FALSE(manager->Active());
  EXPECT_EQ(changing, std::vector<bool>{true});
  EXPECT_FALSE(aSkinChanging);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(Manager, ASkinOfANewerVersionWarnsAndLoads) {
  UnpackInto(L"Newer");
  const fs::path options = folder.path / L"Newer" / L"Options.dat";
  std::ifstream in(options, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  const auto at = text.find("VERSION=");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, text.find_first_of("\r\n", at) - at, "VERSION=8");
  std::ofstream(options, std::ios::binary) << text;
  manager->SetSkinName(L"Newer");
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0].rfind(L"This version of the skin have not complete support", 0), 0u);
  EXPECT_EQ(manager->SkinName(), L"Newer");
  EXPECT_EQ(manager->SkinInfo(), L"8");
}

TEST_F(Manager, InternalSkinsAreExtractedByExactName) {
  manager->ExtractInternalSkin(L"tarvisel (internal)", folder.path.wstring());
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], L"Skin does not exists.");
  manager->ExtractInternalSkin(L"Tarvisel (internal)", (folder.path / L"absent").wstring());
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[1], L"Directory does not exists.");
  manager->ExtractInternalSkin(L"Tarvisel (internal)", folder.path.wstring());
  EXPECT_EQ(boxes.texts.size(), 2u);
  std::ifstream in(folder.path / L"Tarvisel (internal) extracted.asz", std::ios::binary);
  const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(written == OurSkin());
}

TEST_F(Manager, ASectionChangeIsAnnouncedWithItsUpperCaseName) {
  manager->UpdateSkinSection("Button");
  EXPECT_EQ(GlobalSectionName, "BUTTON");
  EXPECT_EQ(form->Count(ACMD_SECTIONCHANGED), 1);
  EXPECT_EQ(form->Count(ACMD_NEWSKIN), 0);
}

// A form description holding a manager with our skin as its internal one, named before the
// directory and the skins it is looked for in.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string hex;
  for (std::uint8_t b : bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

std::string ManagerDescriptionText() {
  const std::string hex = Hex(OurSkin());
  return "object Root: TCountingForm\n"
      "  object sSkinManager1: TsSkinManager\n"
      "    SkinName = 'Tarvisel'\n"
      "    SkinDirectory = '.\\manager-test-skins'\n"
      "    InternalSkins = <\n"
      "      item\n"
      "        Name = 'Tarvisel (internal)'\n"
      "        Data = {" +
      hex +
      "}\n"
      "      end>\n"
      "  end\n"
      "end\n";
}

// The form made from that description; its manager, or nullptr.
TsSkinManager* ApplyManagerDescription(TCountingForm& form) {
  form.Handle();
  TFormBindings bindings(&form);
  ApplyDescription(&form, forms::ReadForm(ManagerDescriptionText()), bindings);
  return dynamic_cast<TsSkinManager*>(form.FindComponent(L"sSkinManager1"));
}

TEST(ManagerDescription, ReadsItsInternalSkinBeforeLoadingAndAnnouncesOnceLoaded) {
  RegisterSkinManagerClasses();
  SkinFolder folder;
  BoxRecorder boxes;
  Owned<TCountingForm> form{Create<TCountingForm>(Application)};
  TsSkinManager* manager = ApplyManagerDescription(*form);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->SkinDirectory(), L".\\manager-test-skins");
  EXPECT_EQ(manager->SkinName(), L"Tarvisel (internal)");
  EXPECT_EQ(manager->SkinInfo(), L"7.56");
  EXPECT_EQ(manager->Version(), L"7.56");
  EXPECT_EQ(form->Count(ACMD_NEWSKIN), 1);
  EXPECT_EQ(form->Count(ACMD_REFRESH), 0) << "Loaded announces without a repaint";
  EXPECT_TRUE(boxes.texts.empty());
}

TEST(ManagerDescription, MenuSupportAndInternalSkinsCarryTheirDescription) {
  RegisterSkinManagerClasses();
  BoxRecorder boxes;
  TBitmap master;
  master.SetPixelFormat(pf24bit);
  master.SetSize(3, 2);
  master.Canvas()->SetPixels(2, 1, 0x123456);
  const std::string text =
      "object Root: TCountingForm\n"
      "  object sSkinManager1: TsSkinManager\n"
      "    Active = False\n"
      "    MenuSupport.IcoLineSkin = 'ICONS'\n"
      "    MenuSupport.UseExtraLine = True\n"
      "    MenuSupport.ExtraLineWidth = 40\n"
      "    MenuSupport.AlphaBlend = 200\n"
      "    InternalSkins = <\n"
      "      item\n"
      "        Name = 'Described'\n"
      "        MasterBitmap.Data = {" +
      Hex(master.SaveToBytes()) +
      "}\n"
      "        Shadow1Color = clNavy\n"
      "        Shadow1Offset = 3\n"
      "        Shadow1Blur = 4\n"
      "        Shadow1Transparency = 40\n"
      "        BorderColor = clRed\n"
      "        Version = 7.5\n"
      "        Author = 'Someone'\n"
      "        Description = 'A skin'\n"
      "        Data = {415A7366}\n"
      "      end\n"
      "      item\n"
      "        Name = 'Plain'\n"
      "      end>\n"
      "  end\n"
      "end\n";
  Owned<TCountingForm> form{Create<TCountingForm>(Application)};
  form->Handle();
  TFormBindings bindings(form.get());
  ApplyDescription(form.get(), forms::ReadForm(text), bindings);
  auto* manager = dynamic_cast<TsSkinManager*>(form->FindComponent(L"sSkinManager1"));
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->MenuSupport().IcoLineSkin, L"ICONS");
  EXPECT_TRUE(manager->MenuSupport().UseExtraLine);
  EXPECT_EQ(manager->MenuSupport().ExtraLineWidth, 40);
  EXPECT_EQ(manager->MenuSupport().AlphaBlend, 200);
  ASSERT_EQ(manager->InternalSkins().Count(), 2);
  const TsStoredSkin* described = manager->InternalSkins().Items(0);
  EXPECT_EQ(described->Shadow1Color, TColor(0x800000));  // clNavy
  EXPECT_EQ(described->Shadow1Offset, 3);
  EXPECT_EQ(described->Shadow1Blur, 4);
  EXPECT_EQ(described->Shadow1Transparency, 40);
  EXPECT_EQ(described->BorderColor, clRed);
  EXPECT_DOUBLE_EQ(described->Version, 7.5);
  EXPECT_EQ(described->Author, L"Someone");
  EXPECT_EQ(described->Description, L"A skin");
  EXPECT_EQ(described->Data, (std::vector<std::uint8_t>{'A', 'Z', 's', 'f'}));
  ASSERT_EQ(described->MasterBitmap()->Width(), 3);
  EXPECT_EQ(described->MasterBitmap()->Canvas()->Pixels(2, 1), 0x123456);
  // What the description leaves out keeps its default.
  const TsStoredSkin* plain = manager->InternalSkins().Items(1);
  EXPECT_EQ(plain->Shadow1Blur, -1);
  EXPECT_EQ(plain->BorderColor, clFuchsia);
  EXPECT_TRUE(plain->MasterBitmap()->Empty());

  // Assign copies every property; anything but an internal skin is refused.
  TsStoredSkins other(nullptr);
  TsStoredSkin* copy = other.Add();
  copy->Assign(described);
  EXPECT_EQ(copy->Name, L"Described");
  EXPECT_EQ(copy->Data, described->Data);
  EXPECT_EQ(copy->Shadow1Color, TColor(0x800000));
  EXPECT_EQ(copy->Shadow1Offset, 3);
  EXPECT_EQ(copy->Shadow1Blur, 4);
  EXPECT_EQ(copy->Shadow1Transparency, 40);
  EXPECT_EQ(copy->BorderColor, clRed);
  EXPECT_DOUBLE_EQ(copy->Version, 7.5);
  EXPECT_EQ(copy->Author, L"Someone");
  EXPECT_EQ(copy->Description, L"A skin");
  EXPECT_EQ(copy->MasterBitmap()->Canvas()->Pixels(2, 1), 0x123456);
  EXPECT_THROW(copy->Assign(nullptr), EConvertError);
  EXPECT_THROW(copy->Assign(&master), EConvertError);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST(ManagerInternalSkins, EveryChangeOfTheListIsAnnounced) {
  Owned<TsSkinManager> manager{new TsSkinManager(nullptr)};
  int changes = 0;
  manager->OnSkinListChanged = [&](TObject* sender) {
    EXPECT_EQ(sender, manager.get());
    ++changes;
  };
  manager->InternalSkins().Add();
  EXPECT_EQ(changes, 1);
  manager->InternalSkins().Add();
  manager->InternalSkins().Delete(0);
  EXPECT_EQ(changes, 3);
  manager->InternalSkins().Clear();
  EXPECT_EQ(changes, 4);
}

// The program's "/noskin": the manager read from the description loads nothing and announces
// nothing; turning it on later loads the skin it names.
TEST(ManagerDescription, KeptInactiveItLoadsNoSkinUntilTurnedOn) {
  RegisterSkinManagerClasses();
  SkinFolder folder;
  BoxRecorder boxes;
  Owned<TCountingForm> form{Create<TCountingForm>(Application)};
  TsSkinManager* manager = nullptr;
  {
    KeepManagersInactive = true;
    const TScopeExit back([]() noexcept { KeepManagersInactive = false; });
    manager = ApplyManagerDescription(*form);
  }
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->Active());
  EXPECT_FALSE(manager->Records().SkinData.Active) << "a skin was loaded";
  EXPECT_EQ(form->Count(ACMD_NEWSKIN), 0);
  manager->SetActive(true);
  EXPECT_TRUE(manager->Records().SkinData.Active);
  EXPECT_EQ(manager->SkinName(), L"Tarvisel (internal)");
  EXPECT_EQ(form->Count(ACMD_NEWSKIN), 1);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(Manager, ExtendedBordersReloadWithTheSkinsShadowAndRepaintWithoutANewSkin) {
  manager->SetSkinName(L"Tarvisel");
  ASSERT_EQ(manager->SkinInfo(), L"7.56");
  EXPECT_TRUE(manager->Records().ShdaTemplate.Empty());
  form->commands.clear();
  manager->SetExtendedBorders(true);
  ASSERT_TRUE(manager->ExtendedBorders()) << "Wine has layered windows";
  // Our skin's shadow image holds two cells of 40 x 40 (tools/skingen).
  EXPECT_EQ(manager->Records().ShdaTemplate.Width(), 40);
  EXPECT_EQ(manager->Records().ShdiTemplate.Height(), 40);
  EXPECT_EQ(form->Count(ACMD_STOPFADE), 1);
  EXPECT_EQ(form->Count(ACMD_REFRESH), 1);
  EXPECT_EQ(form->Count(ACMD_NEWSKIN), 0);
  manager->SetExtendedBorders(false);
  EXPECT_EQ(manager->Records().FormShadowSize, TRect{});
}

// A changed border setting repaints even between BeginUpdate and EndUpdate, since the forms switch
// their border windows only on a repaint; a changed colour waits for EndUpdate.
TEST_F(Manager, BorderSettingsRepaintInsideAnUpdateColourSettingsWait) {
  manager->SetSkinName(L"Tarvisel");
  ASSERT_EQ(manager->SkinInfo(), L"7.56");
  const struct {
    const char* change;
    std::function<void()> set;
    bool insideUpdate;
    int refreshes;
  } cases[] = {
      {"borders on", [&] { manager->SetExtendedBorders(true); }, false, 1},
      {"borders off inside an update", [&] { manager->SetExtendedBorders(false); }, true, 1},
      {"hue inside an update", [&] { manager->SetHueOffset(30); }, true, 0},
      {"hue", [&] { manager->SetHueOffset(0); }, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    if (c.insideUpdate) manager->BeginUpdate();
    form->commands.clear();
    c.set();
    EXPECT_EQ(form->Count(ACMD_REFRESH), c.refreshes);
    EXPECT_EQ(form->Count(ACMD_NEWSKIN), 0);
    if (c.insideUpdate) manager->EndUpdate(false);
  }
}

TEST_F(Manager, CommonSectionsAddWhatTheSkinLacksAndReload) {
  manager->SetSkinName(L"Tarvisel");
  const int button = manager->GetSkinIndex("BUTTON");
  ASSERT_GE(button, 0);
  const int buttonTransparency = manager->Records().gd[static_cast<size_t>(button)].Transparency;
  ASSERT_LT(manager->GetSkinIndex("PROBEPANEL"), 0);
  form->commands.clear();
  // Blanks go from every line but comments; a section the skin has stays as the skin says.
  manager->SetCommonSections({L"[PROBEPANEL]", L"; a comment keeps its blanks", L"PARENTCLASS = button",
                              L"TRANSPARENCY = 37", L"[BUTTON]", L"TRANSPARENCY=99"});
  EXPECT_EQ(manager->CommonSections()[2], L"PARENTCLASS=button");
  EXPECT_EQ(manager->CommonSections()[1], L"; a comment keeps its blanks");
  const int added = manager->GetSkinIndex("PROBEPANEL");
  ASSERT_GE(added, 0);
  const TsGeneralData& g = manager->Records().gd[static_cast<size_t>(added)];
  EXPECT_EQ(g.ParentClass, "BUTTON");
  EXPECT_EQ(g.Transparency, 37);
  EXPECT_EQ(manager->Records().gd[static_cast<size_t>(manager->GetSkinIndex("BUTTON"))].Transparency,
            buttonTransparency);
  EXPECT_EQ(form->Count(ACMD_NEWSKIN), 1) << "the skin is loaded again and announced";
  manager->SetCommonSections({});
  EXPECT_LT(manager->GetSkinIndex("PROBEPANEL"), 0);
}

}  // namespace
}  // namespace skin
