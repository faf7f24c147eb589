// The skinning engine's command-line switches: "/acver" shows the engine's version once before the
// main window, "/actest" tells about a skin older than version 7 in the skin directory,
// "/acpreview" links the main window to a skin editor.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/e2e/E2e.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// What a message box of the process says when one comes within `limit`, else "".
std::wstring AnswerBox(DWORD pid, const std::wstring& part, std::chrono::milliseconds limit) {
  HWND box = e2e::WaitForBox(pid, part, limit);
  if (box == nullptr) return {};
  const std::wstring text = uidriver::MessageBoxText(box);
  uidriver::AnswerMessageBox(box);
  return text;
}

TEST(Switches, VersionSwitchInAnyCaseShowsTheVersionOnceThenTheMainWindow) {
  std::wstring shown;
  e2e::Tarvisel app([&](DWORD pid) { shown = AnswerBox(pid, L"", e2e::kStartLimit); }, L"/ACVER /acver");
  EXPECT_EQ(shown, L"DezuvEzizared v7.56");
  ASSERT_NE(app.Main(), nullptr) << "a second box would hold the main window back";
  EXPECT_EQ(uidriver::FindMessageBox(app.Pid()), nullptr);
  EXPECT_TRUE(app.Close());
}

// Our skin as a folder c:\Skins\Tarvisel of the test prefix, written as version 6; removed again
// with whatever the test made.
class OldSkinFolder {
 public:
  OldSkinFolder() {
    const bool skinsExisted = fs::exists(kSkins);
    EXPECT_FALSE(fs::exists(kSkins / L"Tarvisel")) << "c:\\Skins\\Tarvisel is left over in the test prefix";
    createdSkins_ = !skinsExisted;
    const fs::path folder = kSkins / L"Tarvisel";
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(Committed())) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      if (entry.path().filename() == L"Options.dat") {
        const auto at = bytes.find("VERSION=7.56");
        EXPECT_NE(at, std::string::npos) << "the committed skin names no version 7.56";
        if (at != std::string::npos) bytes.replace(at, 12, "VERSION=6");
      }
      std::ofstream(folder / entry.path().filename(), std::ios::binary) << bytes;
    }
  }
  ~OldSkinFolder() {
    std::error_code ignored;
    fs::remove_all(createdSkins_ ? kSkins : kSkins / L"Tarvisel", ignored);
  }

 private:
  // The committed skin folder, through Wine's mapping of the build machine's root.
  static fs::path Committed() {
    std::wstring path = L"Z:" + fs::path(TARVISEL_SKIN_RESOURCES "/Tarvisel").wstring();
    for (wchar_t& c : path)
      if (c == L'/') c = L'\\';
    return path;
  }
  inline static const fs::path kSkins = L"c:\\Skins";
  bool createdSkins_ = false;
};

TEST(Switches, TestSwitchTellsAboutAnOldSkinInTheSkinDirectory) {
  const OldSkinFolder folder;
  std::wstring shown;
  e2e::Tarvisel app([&](DWORD pid) { shown = AnswerBox(pid, L"", e2e::kStartLimit); }, L"/actest");
  EXPECT_NE(shown.find(L"You are using an old version of the \"Tarvisel\" skin."), std::wstring::npos) << shown;
  ASSERT_NE(app.Main(), nullptr);
  EXPECT_TRUE(app.Close());
}

TEST(Switches, WithoutTheSwitchOrWithoutAnOldSkinNothingIsTold) {
  {
    const OldSkinFolder folder;
    e2e::Tarvisel app;
    ASSERT_NE(app.Main(), nullptr) << "a box held the main window back";
    EXPECT_EQ(uidriver::FindMessageBox(app.Pid()), nullptr);
    EXPECT_TRUE(app.Close());
  }
  e2e::Tarvisel app({}, L"/actest");
  ASSERT_NE(app.Main(), nullptr) << "a box held the main window back";
  EXPECT_EQ(uidriver::FindMessageBox(app.Pid()), nullptr);
  EXPECT_TRUE(app.Close());
}

// A skin editor's main window, found by the program by its title, served by a thread of its own so
// that it answers while the test waits on the program: it keeps the window the program announces
// (message 0xA400, WParam 3) and agrees at once.
class SkinEditor {
 public:
  SkinEditor() {
    thread_ = std::thread([this] { Run(); });
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (wnd_.load() == nullptr && !failed_.load() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(10ms);
    EXPECT_NE(wnd_.load(), nullptr) << "the stand-in editor's window was not made";
  }
  ~SkinEditor() {
    if (HWND w = wnd_.load()) PostMessageW(w, WM_CLOSE, 0, 0);
    thread_.join();
  }
  SkinEditor(const SkinEditor&) = delete;
  SkinEditor& operator=(const SkinEditor&) = delete;
  HWND Announced() const { return announced_.load(); }

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == 0xA400 && wp == 3) {
      reinterpret_cast<SkinEditor*>(GetWindowLongPtrW(w, GWLP_USERDATA))->announced_.store(reinterpret_cast<HWND>(lp));
      return 1;
    }
    if (msg == WM_CLOSE) {
      DestroyWindow(w);
      return 0;
    }
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(w, msg, wp, lp);
  }
  void Run() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TarviselTestSkinEditor";
    RegisterClassW(&wc);
    const HWND w = CreateWindowExW(0, wc.lpszClassName, L"Tarvisel Skin Editor", WS_POPUP, 0, 0, 10, 10, nullptr,
                                   nullptr, wc.hInstance, nullptr);
    if (w == nullptr) {
      failed_.store(true);
      return;
    }
    SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    wnd_.store(w);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  }
  std::thread thread_;
  std::atomic<HWND> wnd_{nullptr};
  std::atomic<HWND> announced_{nullptr};
  std::atomic<bool> failed_{false};
};

// Started with "/acpreview", the program tells the editor its main window while the window comes
// up, answers the editor's question (4) and closes at its request (1).
TEST(Switches, PreviewSwitchAnnouncesTheMainWindowToTheSkinEditorWhichCanCloseIt) {
  SkinEditor editor;
  e2e::Tarvisel app({}, L"/acpreview");
  ASSERT_NE(app.Main(), nullptr);
  EXPECT_EQ(editor.Announced(), app.Main());
  DWORD_PTR answer = 0;
  ASSERT_NE(SendMessageTimeoutW(app.Main(), 0xA400, 4, 0, SMTO_ABORTIFHUNG, 10000, &answer), 0);
  EXPECT_EQ(answer, 1u);
  PostMessageW(app.Main(), 0xA400, 1, 0);
  EXPECT_TRUE(app.EndsCleanly());
}

TEST(Switches, WithoutThePreviewSwitchTheEditorIsToldNothing) {
  SkinEditor editor;
  e2e::Tarvisel app;
  ASSERT_NE(app.Main(), nullptr);
  EXPECT_EQ(editor.Announced(), nullptr);
  EXPECT_TRUE(app.Close());
}

}  // namespace
