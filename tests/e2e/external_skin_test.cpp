// Skins in the program's skin directory c:\Skins: a skin of the program's skin name, as a folder
// or a packed file, is used in place of the internal one; a damaged one (packed file cut, PNG cut,
// description not a description) is refused with a notice at start, the internal skin is used
// and the pages work.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/e2e/E2e.h"
#include "tests/support/ScreenGrab.h"
#include "tests/support/TestSkins.h"

namespace {

namespace fs = std::filesystem;

// Our skin's face colour (forms, status bar, panels) and the one the test skin puts in its place.
constexpr COLORREF kOurFace = RGB(0xF3, 0xF4, 0xF6);
constexpr std::uint32_t kTestFace = 0x00C2A13F;  // RGB(0x3F, 0xA1, 0xC2) as the description writes it
constexpr COLORREF kTestFaceRgb = RGB(0x3F, 0xA1, 0xC2);

// c:\Skins of the prefix holds what a test puts there, and nothing once it is done.
class SkinDirectory {
 public:
  SkinDirectory() {
    EXPECT_FALSE(fs::exists(kSkins / L"Tarvisel") || fs::exists(kSkins / L"Tarvisel.asz"))
        << "a skin of the program's name is left over in c:\\Skins";
    createdSkins_ = !fs::exists(kSkins);
    fs::create_directories(kSkins);
  }
  ~SkinDirectory() {
    std::error_code ignored;
    fs::remove_all(createdSkins_ ? kSkins : kSkins / L"Tarvisel", ignored);
    fs::remove(kSkins / L"Tarvisel.asz", ignored);
  }
  inline static const fs::path kSkins = L"c:\\Skins";

 private:
  bool createdSkins_ = false;
};

// Pixels of the main window's client area in this colour, read from the screen.
int PixelsOf(HWND wnd, COLORREF colour) {
  RECT r{};
  GetClientRect(wnd, &r);
  POINT origin{0, 0};
  ClientToScreen(wnd, &origin);
  const testsupport::ScreenGrab grab({origin.x, origin.y, origin.x + r.right, origin.y + r.bottom});
  const std::uint32_t want = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  return static_cast<int>(std::count(grab.pixels.begin(), grab.pixels.end(), want));
}

// Waits until the main window shows at least this many pixels of the colour; the count seen last.
int WaitForPixels(HWND wnd, COLORREF colour, int atLeast) {
  int n = 0;
  uidriver::WaitUntil([&] { return (n = PixelsOf(wnd, colour)) >= atLeast; }, std::chrono::seconds(10));
  return n;
}

// What the status bar alone shows of the face colour is far more than this.
constexpr int kFaceShown = 2000;

TEST(ExternalSkin, ASkinOfTheProgramsNameInTheSkinDirectoryIsUsed) {
  for (const bool packed : {false, true}) {
    SCOPED_TRACE(packed ? "packed file" : "folder");
    const SkinDirectory skins;
    if (packed)
      testsupport::WriteRecolouredPackedSkin(SkinDirectory::kSkins, L"Tarvisel", kTestFace);
    else
      testsupport::WriteRecolouredSkinFolder(SkinDirectory::kSkins, L"Tarvisel", kTestFace);
    e2e::Tarvisel app;
    ASSERT_NE(app.Main(), nullptr);
    EXPECT_EQ(uidriver::FindMessageBox(app.Pid()), nullptr);
    EXPECT_GE(WaitForPixels(app.Main(), kTestFaceRgb, kFaceShown), kFaceShown);
    e2e::Screenshot(app.Main(), packed ? L"external-skin-packed" : L"external-skin-folder");
    EXPECT_TRUE(app.Close());
  }
  // Without it, the internal skin: the test colour is nowhere.
  e2e::Tarvisel app;
  ASSERT_NE(app.Main(), nullptr);
  EXPECT_GE(WaitForPixels(app.Main(), kOurFace, kFaceShown), kFaceShown);
  EXPECT_EQ(PixelsOf(app.Main(), kTestFaceRgb), 0);
  EXPECT_TRUE(app.Close());
}

TEST(ExternalSkin, ADamagedSkinGivesANoticeAndTheInternalSkinAndThePagesWork) {
  for (const testsupport::SkinDamage damage : testsupport::kSkinDamages) {
    SCOPED_TRACE(testsupport::DamageName(damage));
    const SkinDirectory skins;
    testsupport::WriteDamagedSkin(SkinDirectory::kSkins, L"Tarvisel", damage);
    std::wstring notice;
    e2e::Tarvisel app([&](DWORD pid) {
      HWND box = e2e::WaitForBox(pid, L"cannot be used", e2e::kStartLimit);
      if (box == nullptr) return;
      notice = uidriver::MessageBoxText(box);
      if (damage == testsupport::SkinDamage::CutContainer) e2e::Screenshot(box, L"damaged-skin-notice");
      uidriver::AnswerMessageBox(box);
    });
    EXPECT_NE(notice.find(L"The skin \"Tarvisel\" cannot be used."), std::wstring::npos) << notice;
    EXPECT_NE(notice.find(L"The program's own skin is used instead."), std::wstring::npos) << notice;
    ASSERT_NE(app.Main(), nullptr);
    EXPECT_EQ(uidriver::FindMessageBox(app.Pid()), nullptr) << "a second notice";
    EXPECT_GE(WaitForPixels(app.Main(), kOurFace, kFaceShown), kFaceShown) << "the internal skin is not in use";

    const std::vector<std::wstring> captions = app.TabCaptions();
    ASSERT_FALSE(captions.empty());
    for (const std::wstring& caption : captions) EXPECT_TRUE(app.ShowPage(caption));
    ASSERT_TRUE(app.ShowPage(captions.front()));
    EXPECT_EQ(app.PressAndRead(app.InGroup(L"Версия и копирайт", L"Button", L"Get Rev")), L"Нет ответа ведомого!");
    EXPECT_TRUE(app.Close());
  }
}

}  // namespace
