// Native calls through the built runners: the native-call example of the
// build's system runs cleanly, a script error in a callback called by the
// system stops the script with its message and status 1, the process intact
// to report it, and callbacks that native code holds or runs on its own
// threads when the script ends leave the process intact too.
#include "runner_fixture.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

#ifdef _WIN32
// EnumWindows lists the desktop's top-level windows, and under Wine a
// desktop whose service has just started may have none: the test process
// holds one of its own (hidden) while the runner enumerates.
class RunnerNative : public RunnerTest {
protected:
  void SetUp() override {
    RunnerTest::SetUp();
    window_ = ::CreateWindowExW(0, L"STATIC", L"qel runner test", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    if (window_) ::DestroyWindow(window_);
    RunnerTest::TearDown();
  }

private:
  HWND window_ = nullptr;
};
#else
using RunnerNative = RunnerTest;
#endif

// A callback the script keeps to its end, registered as an exit handler:
// it is called after the run has ended, and answers 0 without running.
// A thread that runs script code in a loop when the script ends: the end
// stops it at its next statement (a "try" in the loop cannot hold it) and
// waits for it before the program goes.
#ifdef _WIN32
const char* const kExitHandler =
    "var atExit = \"msvcrt.dll\".GetApi(\"atexit\", \"ci\");\n"
    "qel late() ?. \"too late\"; return 0; end qel;\n"
    "var a = late.@toCallback(type: \"vi\");\n"
    "?. atExit(a);\n";
const char* const kThreadPrologue =
    "var start = \"kernel32.dll\".GetApi(\"CreateThread\", \"vvcvvvu\");\n"
    "var pause = \"kernel32.dll\".GetApi(\"Sleep\", \"iv\");\n"
    "qel startThread(cb) return start(0, 0, cb, 0, 0, 0) <> 0; end qel;\n";
#else
const char* const kExitHandler =
    "var onExit = \"libc.so.6\".GetApi(\"on_exit\", \"cni\");\n"
    "qel late(s, a) ?. \"too late\"; return 0; end qel;\n"
    "var a = late.@toCallback(type: \"iuvv\");\n"
    "?. onExit(a, 0);\n";
const char* const kThreadPrologue =
    "var create = \"libc.so.6\".GetApi(\"pthread_create\", \"pvcvi\");\n"
    "var usleep = \"libc.so.6\".GetApi(\"usleep\", \"iv\");\n"
    "qel pause(ms) usleep(ms * 1000); end qel;\n"
    "qel startThread(cb) var t = 0; return create(t, 0, cb, 0) = 0; end qel;\n";
#endif

const char* const kLoopingThread =
    "var turns = 0;\n"
    "qel spin(arg)\n"
    "  while true loop\n"
    "    try turns += 1; except ?. \"caught \" & @; finally turns += 0; end try;\n"
    "  end loop;\n"
    "end qel;\n"
    "var plain = spin.@toCallback(type: \"uvu\");\n"
    "?. startThread(plain);\n"
    "while turns < 3 loop pause(1); end loop;\n"
    "?. \"spinning\";\n";

#ifdef _WIN32
const char16_t* const kExample = u"windows.qel";
const std::string kExampleOutput = "top-level windows: True\r\nsorted: 3 7 11 19 25 42 \r\n";
const char* const kRaisingCallback =
    "var enumWindows = \"user32.dll\".GetApi(\"EnumWindows\", \"cii\");\n"
    "qel failing(window, data) raise \"the callback failed\"; end qel;\n"
    "?. \"before\";\n"
    "enumWindows(failing.@toCallback(type: \"uuvi\"), 0);\n"
    "?. \"after\";\n";
#else
const char16_t* const kExample = u"sort_linux.qel";
const std::string kExampleOutput = "sorted: 3 7 11 19 25 42 \r\nstrlen of hello: 5\r\n";
const char* const kRaisingCallback =
    "var qsort = \"libc.so.6\".GetApi(\"qsort\", \"pnncv\");\n"
    "qel failing(a, b) raise \"the callback failed\"; end qel;\n"
    "?. \"before\";\n"
    "qsort(\"abcd\", 4, 1, failing.@toCallback(type: \"uuvi\"));\n"
    "?. \"after\";\n";
#endif

TEST_P(RunnerNative, TheNativeExampleRunsCleanly) {
  const RunResult run = Run({ExamplesFolder() + u"native/" + kExample});
  EXPECT_EQ(run.output, kExampleOutput);
  EXPECT_EQ(run.status, 0);
}

TEST_P(RunnerNative, AScriptErrorInACallbackStopsTheScript) {
  const RunResult run = Run({WriteScript(u"script.qel", kRaisingCallback)});
  EXPECT_EQ(run.output, "before\r\nthe callback failed\r\n");
  EXPECT_EQ(run.status, 1);
}

// Whether the script ends cleanly or with an error.
TEST_P(RunnerNative, ACallbackKeptToTheEndOutlivesTheRun) {
  const RunResult run = Run({WriteScript(u"exit.qel", kExitHandler)});
  EXPECT_EQ(run.output, "0\r\n");
  EXPECT_EQ(run.status, 0);
  const RunResult failed = Run({WriteScript(u"failed.qel", std::string(kExitHandler) + "raise \"stopped\";\n")});
  EXPECT_EQ(failed.output, "0\r\nstopped\r\n");
  EXPECT_EQ(failed.status, 1);
}

// The crash this guards against came in most runs, not all: a few runs.
TEST_P(RunnerNative, AThreadRunningScriptCodeIsStoppedWhenTheScriptEnds) {
  const std::u16string script = WriteScript(u"thread.qel", std::string(kThreadPrologue) + kLoopingThread);
  for (int i = 0; i < 4; ++i) {
    const RunResult run = Run({script});
    EXPECT_EQ(run.output, "True\r\nspinning\r\n");
    EXPECT_EQ(run.status, 0);
  }
}

#ifndef _WIN32
// The digest library is opened by the first digest, not at start-up: asked
// with RTLD_NOLOAD, the system hands out a handle only once it is loaded.
TEST_P(RunnerNative, TheDigestLibraryWaitsForTheFirstDigest) {
  const char* const script =
      "var dlopen = \"libc.so.6\".GetApi(\"dlopen\", \"aiv\");\n"
      "var name = \"" QEL_LIBCRYPTO_NAME "\";\n"
      "?. (dlopen(name, 5) <> 0) & \" \" & \"abc\".md5() & \" \" & (dlopen(name, 5) <> 0);\n";
  const RunResult run = Run({WriteScript(u"digest.qel", script)});
  EXPECT_EQ(run.output, "False 900150983cd24fb0d6963f7d28e17f72 True\r\n");
  EXPECT_EQ(run.status, 0);
}
#endif

INSTANTIATE_TEST_SUITE_P(Runners, RunnerNative, testing::ValuesIn(Runners()), RunnerName);

}  // namespace
