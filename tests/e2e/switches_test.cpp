// The skinning engine's command-line switches: "/acver" shows the engine's version once before the
// main window, "/actest" tells about a skin older than version 7 in the skin directory,
// "/acpreview" links the main window to a skin editor.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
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
// (message 0xA400, WParam 3) and agrees at once. The thread's state is shared with it, so that a
// thread that will not end can be left to the end of the program rather than waited on for good.
class SkinEditor {
 public:
  SkinEditor() : state_(std::make_shared<State>()) {
    thread_ = std::thread([state = state_] { Run(*state); });
    const auto until = std::chrono::steady_clock::now() + kLimit;
    while (state_->wnd.load() == nullptr && !state_->finished.load() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(10ms);
    EXPECT_NE(state_->wnd.load(), nullptr) << "the stand-in editor's window was not made";
  }
  // The thread is told to end both ways: by WM_CLOSE to its window once it is there, and by `stop`,
  // which it reads once its window is made, in case that was after the last look from here.
  ~SkinEditor() {
    state_->stop.store(true);
    const auto until = std::chrono::steady_clock::now() + kLimit;
    bool closed = false;
    while (!state_->finished.load()) {
      if (const HWND w = state_->wnd.load(); w != nullptr && !closed) closed = PostMessageW(w, WM_CLOSE, 0, 0) != 0;
      if (std::chrono::steady_clock::now() >= until) {
        ADD_FAILURE() << "the stand-in editor's thread still ran " << kLimit.count() / 1000 << " s after it was told to "
                      << "close (its window " << (state_->wnd.load() != nullptr ? "made" : "not made")
                      << "); it is left to the end of the program";
        thread_.detach();
        return;
      }
      std::this_thread::sleep_for(10ms);
    }
    thread_.join();
  }
  SkinEditor(const SkinEditor&) = delete;
  SkinEditor& operator=(const SkinEditor&) = delete;
  HWND Announced() const { return state_->announced.load(); }

 private:
  static constexpr std::chrono::milliseconds kLimit{10000};
  struct State {
    std::atomic<HWND> wnd{nullptr};
    std::atomic<HWND> announced{nullptr};
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
  };

  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == 0xA400 && wp == 3) {
      if (auto* state = reinterpret_cast<State*>(GetWindowLongPtrW(w, GWLP_USERDATA)))
        state->announced.store(reinterpret_cast<HWND>(lp));
      return 1;
    }
    if (msg == WM_CLOSE) {
      DestroyWindow(w);
      return 0;
    }
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(w, msg, wp, lp);
  }
  static void Run(State& state) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TarviselTestSkinEditor";
    RegisterClassW(&wc);
    const HWND w = CreateWindowExW(0, wc.lpszClassName, L"Tarvisel Skin Editor", WS_POPUP, 0, 0, 10, 10, nullptr,
                                   nullptr, wc.hInstance, nullptr);
    if (w != nullptr) {
      SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
      state.wnd.store(w);
      if (state.stop.load()) DestroyWindow(w);
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    }
    state.finished.store(true);
  }
  std::shared_ptr<State> state_;
  std::thread thread_;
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
