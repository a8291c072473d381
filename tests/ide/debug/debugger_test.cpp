// The debugger on a scripted host: scripts run with breakpoints and a queue
// of commands, and the trace of pauses, console answers and the final output
// is compared with what a user would see.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ide/debug/debugger.h"
#include "ide/documents/file_registry.h"
#include "runtime/compile/module_search.h"
#include "runtime/startup/runtime_init.h"
#include "runtime/sys/sys_util.h"
#include "scripted_debug_host.h"
#include "support/temp_folder.h"

namespace debugger_test {

using namespace ide;
using namespace ide_test;

namespace {

// name becomes the test's name and breakpoints are line numbers of the "main" document.
struct DebugCase {
  const char* name;
  const char* script;
  std::vector<int> breakpoints;
  // The first command starts the run; the others answer pauses, and those
  // left when the run has ended go to the console.
  std::vector<std::string> commands;
  // As the cases show, the trace joins "main:N" for a pause on line N, "?expr = value" for console
  // answers, "#N" line queries, and "out: " with the final output.
  const char* trace;
};

const char* const kCalls =
    "qel f(n)\n"
    "  var r = n * 2;\n"
    "  return r;\n"
    "end qel;\n"
    "var x = f(1);\n"
    "?. x;\n"
    "?. f(2);\n";

// Three passes add 1, 2 and 3, so s prints as 6.
const char* const kForLoop =
    "var s = 0;\n"
    "for i = 1 to 3 loop\n"
    "  s += i;\n"
    "end loop;\n"
    "?. s;\n";

const char* const kNested =
    "qel outer()\n"
    "  qel inner()\n"
    "    ?. \"in\";\n"
    "  end qel;\n"
    "  inner();\n"
    "  ?. \"after\";\n"
    "end qel;\n"
    "outer();\n"
    "outer();\n";

// The loop never ends by itself: only a pause or a stop command ends the run.
const char* const kCounting =
    "var n = 0;\n"
    "while true loop\n"
    "  n += 1;\n"
    "end loop;\n";

const char* const kCompiling =
    "var m = \"?. 6 * 7;\".compile();\n"
    "m();\n"
    "?. \"after\";\n";

const char* const kCompilingABody =
    "var m = \"var g = { ?. 1; }; g();\".compile();\n"
    "m();\n"
    "?. \"after\";\n";

const DebugCase kCases[] = {
    {"Breakpoint", "var a = 1;\nvar b = 2;\n?. a + b;\n", {2}, {"run", "run"}, "main:2 | out: 3/"},
    {"BreakpointOnAFunctionDefinitionNeverStops", kCalls, {1}, {"run"}, "out: 2/4/"},
    {"TwoStatementsOnALineStopOnce", "var a = 1; var b = 2;\n?. a + b;\n", {1}, {"run", "run"}, "main:1 | out: 3/"},
    {"StepIntoFromIdleStopsAtTheFirstStatement", kCalls, {}, {"into", "into", "into", "into", "run"},
     "main:5 | main:2 | main:3 | main:6 | out: 2/4/"},
    {"StepOverRunsCallsThrough", kCalls, {}, {"into", "over", "over", "run"}, "main:5 | main:6 | main:7 | out: 2/4/"},
    {"StepOverALoopHeaderStopsInTheBody", kForLoop, {}, {"into", "into", "over", "run"},
     "main:1 | main:2 | main:3 | out: 6/"},
    {"StepOverMoreRunsTheWholeLoop", kForLoop, {}, {"into", "into", "more", "run"}, "main:1 | main:2 | main:5 | out: 6/"},
    {"ABreakpointOnALoopHeaderStopsEveryPass", kForLoop, {2}, {"run", "run", "run", "run", "run"},
     "main:2 | main:2 | main:2 | main:2 | out: 6/"},
    {"StepOutAtModuleLevelTakesTheFirstFunction", kCalls, {}, {"into", "out"}, "main:5 | out: 2/4/"},
    {"StepOutOfANestedFunction", kNested, {3}, {"run", "out", "run", "run"},
     "main:3 | main:5 | main:3 | out: in/after/in/after/"},
    {"StepOutOfAModuleLevelFunctionStopsOnlyAtABreakpoint", kCalls, {2}, {"run", "out", "run"},
     "main:2 | main:2 | out: 2/4/"},
    {"PauseConsoleAndStop", kCounting, {}, {"run", "!pause", "?n", "?nope", "stop"},
     "main:2 | ?n = 9 | ?nope = nope not found | out: [Stopped]"},
    {"StopInALoopWithAnEmptyBody", "while true loop\nend loop;\n", {}, {"run", "!stop"}, "out: [Stopped]"},
    {"StopIsNoErrorAScriptCatches",
     "try\n  while true loop end loop;\nexcept\n  ?. \"caught\";\nend try;\n", {}, {"run", "!stop"},
     "out: [Stopped]"},
    {"StopWhilePausedKeepsTheOutput", "?. \"one\";\n?. \"two\";\n", {2}, {"run", "stop"}, "main:2 | out: one/[Stopped]"},
    {"SteppedStatementThatRaisesEndsTheStep",
     "try\n  raise \"x\";\nexcept\n  ?. \"handler\";\nend try;\n?. \"end\";\n", {2}, {"run", "over", "run"},
     "main:2 | main:4 | out: handler/end/"},
    {"ConsoleAfterTheRun", "var x = 42;\nvar t = \"text\";\n", {}, {"run", "?x", "? t ", "?y"},
     "out:  | ?x = 42 | ? t  = text | ?y = y not found"},
    {"RunTimeError", "?. \"a\";\nraise \"bad\";\n?. \"b\";\n", {}, {"run"}, "out: a/bad"},
    // The body is compiled before the statement that holds it registers the
    // unnamed tab: its lines must outlive that registration.
    {"ABreakpointInTheFirstStatementsFunctionBody", "var f = {\r\n ?. \"in\";\r\n};\r\nf();\r\n", {2},
     {"run", "#2", "#1", "run"}, "main:2 | #2 exec code | #1 code | out: in/"},
    // Text compiled while the script runs has lines of its own: the tab's
    // lines stay those of the run, and none of the compiled text's stop.
    {"ARunTimeCompileKeepsTheTabsLines", kCompiling, {3}, {"run", "#1", "run"}, "main:3 | #1 code | out: 42/after/"},
    {"ABreakpointOnARunTimeCompileStopsOnce", kCompiling, {1}, {"run", "run"}, "main:1 | out: 42/after/"},
    {"ARunTimeCompileWithABodyKeepsTheTabsLines", kCompilingABody, {2, 3}, {"run", "run", "run"},
     "main:2 | main:3 | out: 1/after/"},
    {"StepIntoCompiledTextMovesNoCaret", kCompiling, {2}, {"run", "into", "into", "run"},
     "main:2 | main:3 | out: 42/after/"},
};

// Drops CR and turns LF into '/', so "2\r\n4\r\n" shows as "2/4/".
std::string Shown(std::u16string text) {
  std::string shown;
  for (char c : Utf8(text)) {
    if (c == '\r') continue;
    shown += c == '\n' ? '/' : c;
  }
  return shown;
}

// Parts are separated by " | ", with none before the first.
std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : " | ") + part;
  return joined;
}

class Debugger : public TempFolderTest {
protected:
  // The runtime's libraries are set up once for the whole suite.
  static void SetUpTestSuite() { runtime::InitRuntimeLibraries(); }

  void SetUp() override {
    TempFolderTest::SetUp();
    // The host needs the debugger to apply the commands with which it answers pauses.
    host_.debugger = &debugger_;
  }

  // Starts the run with the first command and answers pauses with the rest;
  // what is left goes to the console once the run has ended.
  void Start(const std::string& command) {
    // "run" goes straight to the debugger; any other first command, such as "into", goes through
    // the host.
    if (command == "run")
      debugger_.Run();
    else
      host_.Apply(command);
  }
  // The queue is filled before the run starts, so that pauses during the run can take their
  // answers from it; at least one command is needed.
  std::string RunCommands(std::vector<std::string> commands) {
    host_.commands.assign(commands.begin() + 1, commands.end());
    Start(commands.front());
    // Once the run has ended, its output joins the trace, and the commands still queued are
    // answered one by one.
    host_.trace.push_back("out: " + Shown(host_.output));
    while (!host_.commands.empty()) host_.AnswerPause();
    return Joined(host_.trace);
  }

  TfFiles files_;
  ScriptedDebugHost host_;
  // files_ and host_ are declared first, so they are built before the debugger that is given
  // references to them and are destroyed after it.
  TfDebugger debugger_{files_, host_};
};

class DebugTrace : public Debugger, public ::testing::WithParamInterface<DebugCase> {};

// After every case the debugger must be idle, neither running nor paused, and without a step
// target.
TEST_P(DebugTrace, Follows) {
  const DebugCase& c = GetParam();
  TestDocument& main = host_.AddDocument("main", u"", Utf16(c.script));
  main.breakpoints.insert(c.breakpoints.begin(), c.breakpoints.end());
  EXPECT_EQ(RunCommands(c.commands), c.trace);
  EXPECT_FALSE(debugger_.Running());
  EXPECT_FALSE(debugger_.Paused());
  EXPECT_EQ(debugger_.StepTarget(), nullptr);
}

// Each case's name becomes its test's name, so names must be unique and fit for an identifier.
INSTANTIATE_TEST_SUITE_P(Cases, DebugTrace, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DebugCase>& info) { return info.param.name; });

}  // namespace

namespace {

TEST_F(Debugger, ASyntaxErrorShowsItsPlaceAndRunsNothing) {
  host_.AddDocument("main", u"", u"?. \"a\";\nvar = ;\n");
  EXPECT_EQ(RunCommands({"run"}), "out: syntax error[=] @ 2,5");
  EXPECT_EQ(debugger_.Runner(), nullptr);
}

// The output must start with "start/" and go on past it, so the error text follows.
TEST_F(Debugger, DeepRecursionIsTheScriptsError) {
  host_.AddDocument("main", u"", u"qel r(n) return r(n + 1); end qel;\n?. \"start\";\nr(1);\n");
  const std::string trace = RunCommands({"run"});
  EXPECT_EQ(trace.rfind("out: start/", 0), 0u) << trace;
  EXPECT_GT(trace.size(), std::string("out: start/").size()) << "the error is shown";
  EXPECT_FALSE(debugger_.Running());
}

// With no text, Run leaves the output alone, and asking for a step does not change the mode from
// kRun.
TEST_F(Debugger, AnEmptyEditorMakesRunDoNothing) {
  host_.AddDocument("main", u"", u"");
  host_.output = u"kept";
  debugger_.Run();
  debugger_.SetStepMode(StepMode::kInto);
  EXPECT_EQ(Utf8(host_.output), "kept");
  EXPECT_FALSE(debugger_.Paused());
  EXPECT_EQ(debugger_.Mode(), StepMode::kRun);
}

// A named tab whose script uses a module no tab shows: stepping into the
// module opens it, and a host that cannot open it leaves the caret alone.
TEST_F(Debugger, PausesInAModuleThatNoTabShows) {
  WriteFile(u"mod.qel", "qel twice(n)\n  return n * 2;\nend qel;\n");
  // The first pass lets the host open the module and the second does not; each pass starts from no
  // documents and no registered files.
  for (bool opens : {true, false}) {
    host_.trace.clear();
    host_.opensFiles = opens;
    host_.documents.clear();
    files_.Unlink(nullptr);
    // The expanded path is the one under which the document is registered.
    const String path = runtime::Utf16FromText(runtime::ExpandFileName(runtime::TextFromUtf16(Path(u"main.qel"))));
    TestDocument& main = host_.AddDocument("main", path, u"use \"mod.qel\";\n?. twice(4);\n");
    files_.Register(main.FileName(), &main, false);
    EXPECT_EQ(RunCommands({"into", "into", "into", "run"}),
              opens ? "main:2 | mod.qel:2 | out: 8/" : "main:2 | out: 8/");
    // Every registered file lets go of its editor before the next pass clears the documents.
    for (int i = 0; i < files_.Count(); ++i) files_.Get(i)->SetEdit(nullptr);
  }
}

// A named script that compiles its own file while it runs: the file's
// lines stay those of the nodes that run.
TEST_F(Debugger, AScriptCompilingItsOwnFileKeepsItsLines) {
  const char* const script = "var m = \"main.qel\".compile();\n?. \"after\";\n";
  WriteFile(u"main.qel", script);
  const String path = runtime::Utf16FromText(runtime::ExpandFileName(runtime::TextFromUtf16(Path(u"main.qel"))));
  TestDocument& main = host_.AddDocument("main", path, Utf16(script));
  files_.Register(main.FileName(), &main, false);
  main.breakpoints = {2};
  EXPECT_EQ(RunCommands({"run", "run"}), "main:2 | out: after/");
  files_.Get(0)->SetEdit(nullptr);
}

// The second run's lines are those of the text as it is then.
TEST_F(Debugger, LineTablesFollowTheTextOfEachRun) {
  TestDocument& main = host_.AddDocument("main", u"", u"var a = 1;\n?. a;\n");
  main.breakpoints = {2};
  EXPECT_EQ(RunCommands({"run", "run"}), "main:2 | out: 1/");
  host_.trace.clear();
  main.SetText(u"var a = 1;\n\n?. a + 1;\n");
  EXPECT_EQ(RunCommands({"run", "run"}), "out: 2/") << "line 2 holds no code now";
  host_.trace.clear();
  main.breakpoints = {3};
  EXPECT_EQ(RunCommands({"run", "run"}), "main:3 | out: 2/");
}

TEST_F(Debugger, TheExecutionLineIsShownOnlyWhilePaused) {
  TestDocument& main = host_.AddDocument("main", u"", u"qel f()\n  ?. 1;\nend qel;\n\nvar b = 2;\n");
  main.breakpoints = {5};
  EXPECT_EQ(RunCommands({"run", "#1", "#2", "#4", "#5", "run", "#5"}), "main:5 | #1 | #2 code | #4 | #5 exec code | out:  | #5");
  EXPECT_FALSE(debugger_.IsExecLine(main, 5));
  EXPECT_FALSE(debugger_.IsCodeLine(main, 1)) << "nothing runs";
}

// Five million characters ending in "end" are cut to the first kFinalOutputLimit characters, six
// dots and the last 256; a text within the limit is shown whole.
TEST_F(Debugger, LongOutputKeepsItsHeadAndTail) {
  std::u16string text(5000000, u'x');
  text.replace(text.size() - 3, 3, u"end");
  debugger_.ShowOutput(text, kFinalOutputLimit);
  ASSERT_EQ(host_.output.size(), kFinalOutputLimit + 6 + 256);
  EXPECT_EQ(host_.output.substr(kFinalOutputLimit, 6), u"......");
  EXPECT_EQ(host_.output.substr(host_.output.size() - 3), u"end");
  debugger_.ShowOutput(u"short", 10);
  EXPECT_EQ(host_.output, u"short");
}

// Only a text starting with ">" and naming a known command is taken: ">" alone, a text without ">"
// and ">other" return false and leave the output as it was.
TEST_F(Debugger, ConsoleCommands) {
  host_.output = u"before";
  EXPECT_FALSE(debugger_.ConsoleCommand(u">"));
  EXPECT_FALSE(debugger_.ConsoleCommand(u"?x"));
  EXPECT_FALSE(debugger_.ConsoleCommand(u">other"));
  EXPECT_EQ(Utf8(host_.output), "before");
  EXPECT_TRUE(debugger_.ConsoleCommand(u">?"));
  EXPECT_EQ(Utf8(host_.output), "Command: ? cls");
  EXPECT_TRUE(debugger_.ConsoleCommand(u">? x"));
  EXPECT_EQ(Utf8(host_.output), "x not found") << "no run yet";
  EXPECT_TRUE(debugger_.ConsoleCommand(u">cls"));
  EXPECT_EQ(Utf8(host_.output), "");
}

}  // namespace

}  // namespace debugger_test
