// The colour dialog's form in a program that registered only what its own forms need (the skin
// provider among them): the form brings the classes of its description itself. A process of its
// own, so that no other test has registered them before.
#include <windows.h>

#include <gtest/gtest.h>

#include "classlib/TypInfo.h"
#include "skin/controls/sColorDialog.h"
#include "skin/forms/sSkinProvider.h"
#include "tests/skin/controls/ControlsFixture.h"

namespace skin::test {
namespace {

using ColorDialogClasses = ControlsFixture;

TEST_F(ColorDialogClasses, TheFormRegistersWhatItsDescriptionNeeds) {
  RegisterSkinProviderClasses();
  ASSERT_EQ(classlib::FindClass(L"TsColorsPanel"), nullptr) << "registered before the form was made";
  Owned<TsColorDialogForm> f;
  EXPECT_NO_THROW(f.reset(classlib::Create<TsColorDialogForm>(classlib::Application)));
  ASSERT_TRUE(f);
  EXPECT_NE(f->MainPal, nullptr);
  EXPECT_NE(classlib::FindClass(L"TsCurrencyEdit"), nullptr);
}

}  // namespace
}  // namespace skin::test
