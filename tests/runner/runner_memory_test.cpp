// Running out of memory in the built runners, under a limit on the address
// space (ulimit -v): the error is reported whatever memory is left, and an
// except block can run and the script go on. Native release builds only:
// the sanitizers reserve more address space than any such limit.
#include "runner_fixture.h"

#include <algorithm>

#include "platform/process.h"

namespace {

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)

// Address space for the runner: its own start-up needs a few dozen MB.
constexpr int kLimitKb = 160 * 1024;

// The shell takes "/" only.
std::u16string ShellPath(std::u16string path) {
  std::replace(path.begin(), path.end(), u'\\', u'/');
  return u"\"" + path + u"\"";
}

class RunnerMemoryTest : public RunnerTest {
protected:
  RunResult RunLimited(const std::string& source) {
    const std::u16string script = WriteScript(u"script.qel", source);
    const std::u16string command = u"ulimit -v " + Utf16(std::to_string(kLimitKb)) + u" && exec " +
                                   ShellPath(runner_) + u" " + ShellPath(script);
    const int status = platform::RunProgram(u"/bin/sh", {u"-c", command}, Path(u"stdout.txt"));
    return {status, ReadFile(u"stdout.txt")};
  }
};

// Small records until memory runs out: the list and its records are many
// small allocations, so almost nothing is left when the error comes.
const std::string kFill =
    "var list = new [];\n"
    "var n = 0;\n"
    "try\n"
    "  loop list[n] = new [id: n, name: \"record\"]; n += 1; end loop;\n"
    "except\n";

TEST_P(RunnerMemoryTest, AnErrorIsReportedWithNoMemoryLeft) {
  // The handler fills the rest and runs out again.
  const RunResult run = RunLimited(kFill + "  loop list[n] = new [id: n]; n += 1; end loop;\nend try;\n");
  EXPECT_EQ(run.output, "Out of memory\r\n");
  EXPECT_EQ(run.status, 1);
}

TEST_P(RunnerMemoryTest, AHandlerRunsWithNoMemoryLeft) {
  // The handler and what follows it run on the memory kept back.
  const RunResult run = RunLimited(kFill + "  ?. \"caught: \" & @;\nend try;\n?. \"after \" & (n > 0);\n");
  EXPECT_EQ(run.output, "caught: Out of memory\r\nafter True\r\n");
  EXPECT_EQ(run.status, 0);
}

// A big text made, let go and made again: the second fits only when no node
// of the tree still holds the first. N is 60 MB of text in either runner.
TEST_P(RunnerMemoryTest, ATextLetGoIsFreed) {
  const std::string n = GetParam().eightBit ? "60000000" : "30000000";
  const std::string makeAgain = "var t = \"y\".x(" + n + ");\n?. t.length();\n";
  const struct {
    const char* name;
    std::string source;
  } cases[] = {
      {"library call", "var s = \"x\".x(" + n + ");\ns = null;\n"},
      {"function result", "qel make(c) return c.x(" + n + "); end qel;\nvar s = make(\"x\");\ns = null;\n"},
      {"method result",
       "class Maker() qel make() return \"x\".x(" + n + "); end qel; end class;\n"
       "var s = Maker().make();\ns = null;\n"},
      {"operator result", "var s = \"x\".x(" + n + " / 2) & \"x\".x(" + n + " / 2);\ns = null;\n"},
      {"statement result", "\"x\".x(" + n + ");\n"},
      {"receiver of a call", "var k = \"x\".x(" + n + ").length() - " + n + ";\n"},
      {"compared operand", "var k = \"x\".x(" + n + ") = \"y\";\n"},
      {"parameter of a finished call below the first level",
       "qel walk(k, t) if k = 1 then return walk(2, \"x\".x(" + n + ")); end if; return t.length(); end qel;\n"
       "var s = walk(1, \"\");\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult run = RunLimited(c.source + makeAgain);
    EXPECT_EQ(run.output, n + "\r\n");
    EXPECT_EQ(run.status, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Runners, RunnerMemoryTest, testing::ValuesIn(Runners()), RunnerName);

#endif

}  // namespace
