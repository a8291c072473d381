// The built qelide.exe: its resources, and a debugging session driven from
// outside as a user would drive it. The program opens a script given on its
// command line; posted keys and tool-bar commands set a breakpoint, run to
// it, step once and stop; the states are read back from its tool bar and
// status bar (the status text through memory of the IDE's process).
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/filesystem.h"
#include "support/program_resources.h"
#include "support/temp_folder.h"

namespace {

const std::u16string kQelide = u"" QEL_QELIDE;

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// The tool bar's commands are numbered from 1 in the order of its buttons,
// separators included.
constexpr int kRunCommand = 16;
constexpr int kPauseCommand = 17;
constexpr int kStopCommand = 18;
constexpr int kStepOverCommand = 20;
constexpr int kBreakPointCommand = 23;
constexpr int kMainToolBarButtons = 26;

// Waits for what another process does: polls until done() or a minute.
template <class Done>
bool WaitFor(Done done) {
  const DWORD start = ::GetTickCount();
  while (!done()) {
    if (::GetTickCount() - start > 60000) return false;
    ::Sleep(50);
  }
  return true;
}

struct ChildSearch {
  const wchar_t* className;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectChild(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<ChildSearch*>(data);
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  if (std::wstring(name) == search->className) search->found.push_back(window);
  return TRUE;
}

std::vector<HWND> Children(HWND parent, const wchar_t* className) {
  ChildSearch search{className, {}};
  ::EnumChildWindows(parent, &CollectChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class QelideProgram : public TempFolderTest {
protected:
  void TearDown() override {
    if (process_.hProcess) {
      if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(process_.hProcess, 1);
      ::WaitForSingleObject(process_.hProcess, 10000);
      ::CloseHandle(process_.hThread);
      ::CloseHandle(process_.hProcess);
    }
    TempFolderTest::TearDown();
  }

  // A copy of the program in the test's folder, so that its settings and
  // recent list are the test's.
  void Start(const std::u16string& script) {
    const std::u16string program = Path(u"qelide.exe");
    ASSERT_TRUE(platform::FileCopy(kQelide, program, true));
    std::wstring command = L"\"" + Wide(program) + L"\" \"" + Wide(script) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process_));
    ASSERT_TRUE(WaitFor([&] { return (main_ = ::FindWindowW(L"TfIDE", nullptr)) != nullptr; }));
    ASSERT_TRUE(WaitFor([&] {
      for (HWND bar : Children(main_, L"ToolbarWindow32"))
        if (::SendMessageW(bar, TB_BUTTONCOUNT, 0, 0) == kMainToolBarButtons) toolBar_ = bar;
      const std::vector<HWND> status = Children(main_, L"msctls_statusbar32");
      statusBar_ = status.empty() ? nullptr : status.front();
      return toolBar_ && statusBar_ && StatusText().find(L"Lines") != std::wstring::npos;
    }));
  }

  // Status panel 0 (" n Lines - @line,column - (start,length)"), read from
  // a buffer inside the IDE's process.
  std::wstring StatusText() {
    wchar_t text[256] = {};
    void* remote = ::VirtualAllocEx(process_.hProcess, nullptr, sizeof text, MEM_COMMIT, PAGE_READWRITE);
    if (!remote) return L"";
    ::SendMessageW(statusBar_, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(remote));
    SIZE_T read = 0;
    ::ReadProcessMemory(process_.hProcess, remote, text, sizeof text - sizeof(wchar_t), &read);
    ::VirtualFreeEx(process_.hProcess, remote, 0, MEM_RELEASE);
    return text;
  }

  bool CaretOnLine(int line) { return StatusText().find(L"@" + std::to_wstring(line) + L",") != std::wstring::npos; }

  bool Enabled(int command) { return ::SendMessageW(toolBar_, TB_ISBUTTONENABLED, command, 0) != 0; }
  bool Paused() { return Enabled(kRunCommand) && !Enabled(kPauseCommand) && Enabled(kStopCommand); }
  bool Idle() { return Enabled(kRunCommand) && !Enabled(kStopCommand); }

  // As a click on the tool bar's button: its parent hears the command.
  void Press(int command) {
    ::PostMessageW(::GetParent(toolBar_), WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), LPARAM(toolBar_));
  }

  // The window with the keyboard focus in the IDE's thread: its editor.
  HWND FocusedWindow() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return ::GetGUIThreadInfo(process_.dwThreadId, &info) ? info.hwndFocus : nullptr;
  }

  std::string Describe(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    RECT r{};
    ::GetWindowRect(window, &r);
    const std::wstring status = StatusText();
    return "focus " + std::string(name, name + wcslen(name)) + " " + std::to_string(r.left) + "," +
           std::to_string(r.top) + "-" + std::to_string(r.right) + "," + std::to_string(r.bottom) + " status " +
           std::string(status.begin(), status.end());
  }

  PROCESS_INFORMATION process_{};
  HWND main_ = nullptr;
  HWND toolBar_ = nullptr;
  HWND statusBar_ = nullptr;
};

TEST(QelideResources, IconManifestAndVersion) {
  test_support::ExpectProgramResources(Wide(kQelide), L"qelide.exe", "Qel.IDE");
}

BOOL CALLBACK CountIdeWindow(HWND window, LPARAM count) {
  wchar_t name[16] = {};
  ::GetClassNameW(window, name, 16);
  if (std::wstring(name) == L"TfIDE") ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// A second IDE started with a file hands it to the first and ends at once,
// without a window. Wine does not carry the drop's memory to the other
// process, so that the first opens the file is tested in-process
// (ide_win32_tests).
TEST_F(QelideProgram, ASecondStartHandsItsFileOnAndEnds) {
  WriteFile(u"first.qel", "?. 1;\r\n");
  WriteFile(u"second.qel", "?. 2;\r\n");
  Start(Path(u"first.qel"));
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  std::wstring command = L"\"" + Wide(Path(u"qelide.exe")) + L"\" \"" + Wide(Path(u"second.qel")) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION second{};
  ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &second));
  EXPECT_EQ(::WaitForSingleObject(second.hProcess, 60000), WAIT_OBJECT_0);
  DWORD status = 1;
  ::GetExitCodeProcess(second.hProcess, &status);
  EXPECT_EQ(status, 0u);
  ::CloseHandle(second.hThread);
  ::CloseHandle(second.hProcess);
  int windows = 0;
  ::EnumWindows(&CountIdeWindow, LPARAM(&windows));
  EXPECT_EQ(windows, 1);
}

TEST_F(QelideProgram, RunsToABreakpointStepsAndStops) {
  WriteFile(u"steps.qel",
            "var a = 1;\r\n"
            "var b = 2;\r\n"
            "var c = a + b;\r\n"
            "?. c;\r\n"
            "?. \"end\";\r\n");
  Start(Path(u"steps.qel"));
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_TRUE(Idle());
  HWND editor = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (editor = FocusedWindow()) != nullptr; }));
  for (int i = 0; i < 2; ++i) {
    ::PostMessageW(editor, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageW(editor, WM_KEYUP, VK_DOWN, 0);
  }
  ASSERT_TRUE(WaitFor([&] { return CaretOnLine(3); })) << Describe(editor);
  Press(kBreakPointCommand);

  ::PostMessageW(editor, WM_KEYDOWN, VK_UP, 0);
  ::PostMessageW(editor, WM_KEYDOWN, VK_UP, 0);
  ASSERT_TRUE(WaitFor([&] { return CaretOnLine(1); }));
  Press(kRunCommand);
  ASSERT_TRUE(WaitFor([&] { return Paused() && CaretOnLine(3); })) << "paused at the breakpoint";

  Press(kStepOverCommand);
  ASSERT_TRUE(WaitFor([&] { return Paused() && CaretOnLine(4); })) << "one step on";

  Press(kStopCommand);
  ASSERT_TRUE(WaitFor([&] { return Idle(); })) << "stopped";

  ::PostMessageW(main_, WM_CLOSE, 0, 0);
  EXPECT_EQ(::WaitForSingleObject(process_.hProcess, 60000), WAIT_OBJECT_0) << "the IDE closes";
  DWORD status = 1;
  ::GetExitCodeProcess(process_.hProcess, &status);
  EXPECT_EQ(status, 0u);
  EXPECT_FALSE(platform::FileExists(Path(u"qelide.exe.error.log")));
}

}  // namespace
