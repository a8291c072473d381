// Scripts with windows of their own, run by the main form under Wine: Stop
// ends a script waiting in "ui.run" or "ui.delay", or spinning in a native
// callback, from a timer of the IDE or a call queued by another thread; a quit message of the script ends the
// script's loop, not the IDE; and the callbacks of a finished run never run
// again. The form stays hidden; a watchdog ends a loop that would hang.
// First: windows.h without the macros that would rename toolkit members.
#include "toolkit/win32/windows_api.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/kit/kit_fixture.h"
#include "host/kit/kit_state.h"
#include "host/startup/host_init.h"
#include "ide/debug/debug_runner.h"
#include "ide/main/ide_form.h"
#include "runtime/startup/runtime_init.h"
#include "runtime/sys/sys_util.h"
#include "support/temp_folder.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/thread.h"

namespace ide_script_host_test {

using namespace ide;
using toolkit::String;

namespace {

class NoShell : public TfShell {
public:
  bool Execute(const String&, const String&) override { return false; }
};

// The IDE's Stop, pressed by its own timer or by a call another thread
// queues, once the script has told that it waits.
class StopLater : public toolkit::Object {
public:
  explicit StopLater(TfIDE& form) : form_(form) {}
  void Stop() {
    CdRunner* runner = form_.Debugger().Runner();
    if (stopped || !form_.Debugger().Running() || !runner) return;
    if (runtime::Utf16FromText(runner->Output()).find(u"waiting") == String::npos) return;
    form_.aStop->Execute();
    stopped = true;
  }
  void Tick(toolkit::Object*) { Stop(); }

  std::atomic<bool> stopped{false};

private:
  TfIDE& form_;
};

class IdeScriptHost : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    runtime::InitRuntimeLibraries();
    host::InitHostLibraries();
  }
  void SetUp() override {
    form_ = std::make_unique<TfIDE>(nullptr, TfIDEStart{u"C:\\qelide_test\\qelide.exe", {}},
                                    std::make_unique<NoShell>());
    form_->NewTab();
  }
  void TearDown() override {
    form_.reset();
    EXPECT_FALSE(host::ErrorRelay::Pending());
    host::ErrorRelay::Discard();
  }

  std::string Run(const std::string& script) {
    form_->ActiveEditor()->SetText(Utf16(script));
    form_->aRun->Execute();
    return Utf8(form_->mmoReplace->Text());
  }

  // Handles the IDE's messages for a while: long enough for a script's
  // timer to fire many times.
  void PumpFor(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
      toolkit::TheApplication().ProcessMessages();
      ::Sleep(1);
    }
  }

  std::unique_ptr<TfIDE> form_;
};

const std::string kUi = "var ui = \"ui\".GetLib();\n";

struct WaitCase {
  const char* name;
  const char* wait;
  bool fromThread;
};

class StopDuringAWait : public IdeScriptHost, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(StopDuringAWait, EndsTheRun) {
  StopLater stop(*form_);
  toolkit::Timer timer(nullptr);
  std::thread queuing;
  if (GetParam().fromThread) {
    queuing = std::thread([&] {
      while (!stop.stopped) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        toolkit::Thread::Queue(toolkit::ThreadMethod(&stop, &StopLater::Stop));
      }
    });
  } else {
    timer.SetInterval(50);
    timer.SetOnTimer({&stop, &StopLater::Tick});
  }
  std::string output;
  {
    kit_test::Watchdog watchdog(kit_test::kPatience);
    output = Run(kUi + "var f = ui.form(\"Waiting\", 200, 100);\n?. \"waiting\";\n" + GetParam().wait +
                 "\n?. \"late\";\n");
  }
  stop.stopped = true;
  if (queuing.joinable()) queuing.join();
  toolkit::Thread::RemoveQueuedEvents(&stop);
  EXPECT_EQ(output, "waiting\r\n[Stopped]");
  EXPECT_FALSE(form_->Debugger().Running());
  EXPECT_EQ(host::kit::MainForm(), nullptr) << "the run's forms went with it";
}

INSTANTIATE_TEST_SUITE_P(Waits, StopDuringAWait,
                         ::testing::Values(WaitCase{"RunByTimer", "ui.run();", false},
                                           WaitCase{"RunByQueuedCall", "ui.run();", true},
                                           WaitCase{"DelayByTimer", "ui.delay(30000);", false},
                                           WaitCase{"DelayByQueuedCall", "ui.delay(30000, true);", true},
                                           WaitCase{"InANativeCallback",
                                                    "var enumWindows = \"user32.dll\".GetApi(\"EnumWindows\", \"cii\");\n"
                                                    "qel spin(w, data) while true loop end loop; end qel;\n"
                                                    "enumWindows(spin.@toCallback(type: \"uuvi\"), 0);",
                                                    false}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) { return info.param.name; });

TEST_F(IdeScriptHost, AQuitMessageEndsTheScriptsLoopNotTheIde) {
  std::string output;
  {
    kit_test::Watchdog watchdog(kit_test::kPatience);
    output = Run(kUi +
                 "var quit = \"user32.dll\".GetApi(\"PostQuitMessage\", \"ii\");\n"
                 "quit(0);\n"
                 "var f = ui.form(\"Quit\", 200, 100);\n"
                 "ui.run();\n"
                 "?. \"the loop ended\";\n");
  }
  EXPECT_EQ(output, "the loop ended\r\n");
  EXPECT_FALSE(toolkit::TheApplication().Terminated());
  output = Run(kUi + "var f = ui.form(\"Next\", 200, 100);\n"
                     "var post = \"user32.dll\".GetApi(\"PostMessageW\", \"iiiii\");\n"
                     "post(f.hwnd(), 16, 0, 0);\n"
                     "ui.run();\n"
                     "?. \"the next run's loop ran\";\n");
  EXPECT_EQ(output, "the next run's loop ran\r\n");
}

// A thread timer the script never killed keeps calling its callback after
// the run, and after the next run has freed the first one's program tree.
TEST_F(IdeScriptHost, TheCallbacksOfAFinishedRunNeverRun) {
  const std::string output = Run(kUi +
                                 "var ticks = 0;\n"
                                 "qel tick(w, m, id, t) ticks += 1; end qel;\n"
                                 "var setTimer = \"user32.dll\".GetApi(\"SetTimer\", \"iiicu\");\n"
                                 "var ticker = tick.@toCallback(type: \"uuuuvi\");\n"
                                 "setTimer(0, 0, 5, ticker);\n"
                                 "ui.delay(200);\n"
                                 "?. \"ticked \" & (ticks > 0);\n");
  EXPECT_EQ(output, "ticked True\r\n");
  const String ticks = form_->Debugger().ConsoleEval(u"?ticks");
  PumpFor(std::chrono::milliseconds(200));
  EXPECT_EQ(form_->Debugger().ConsoleEval(u"?ticks"), ticks) << "the finished run's counter stays";
  EXPECT_EQ(Run("?. \"next\";\n"), "next\r\n");
  PumpFor(std::chrono::milliseconds(200));
  EXPECT_FALSE(host::ErrorRelay::Pending());
}

// A callback may keep an error after its run has ended (on a thread of its
// own): the next run starts without it.
TEST_F(IdeScriptHost, AnErrorLeftByAnEndedRunIsNotTheNextRunsOne) {
  try {
    runtime::RaiseError(QT("left behind"));
  } catch (...) {
    host::ErrorRelay::Keep(std::current_exception());
  }
  EXPECT_EQ(Run("?. \"user32.dll\".GetApi(\"IsWindow\", \"ii\").call(0);\n"), "0\r\n");
}

}  // namespace

}  // namespace ide_script_host_test
