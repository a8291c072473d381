/*
 * Tests the compiler's hook points through a CHookedCompiler factory. Its IDE-kind instances count
 * themselves, their inheritance from a parent and each reported statement in the shared HookLog,
 * and they can replace a module's source text before it compiles. The fixture resets that log
 * before each test, so every count covers one test only. Other tests send console messages through
 * PrintLine into printed, switch the default compiler class for files loaded without one, and run
 * a module under a context that records after-statement and raise calls.
 */
#include "runtime/compile/console_compiler.h"
#include "runtime/compile/module_search.h"
#include "compile_fixture.h"

using namespace runtime;

namespace {

// What the compile asked of the hooked contexts.
struct HookLog {
  int contexts = 0;
  int inherited = 0;
  int statements = 0;
  std::vector<std::string> sources;
};

// Global, because the compilers are made by a plain factory function that cannot reach the
// fixture.
HookLog hooks;

// Of the IDE kind, which reports statements.
class CHookedCompiler : public CCompiler {
public:
  // Counts every context made, the nested and imported ones included.
  CHookedCompiler() : CCompiler(CompileKind::kIde) { ++hooks.contexts; }
  // Checks that the parent link and the file name are already set when the hook runs.
  void InheritFrom(CCompiler& parent) override {
    EXPECT_EQ(Parent(), &parent);
    EXPECT_EQ(FileName(), parent.FileName());
    ++hooks.inherited;
  }
  void OnStatement(CStatement*, const TSourceSpan&) override { ++hooks.statements; }
  void ReportError(TextView message) override { ListedMessages().push_back(Narrow(message)); }
  // Any path ending in edited.qel gets this source instead of the file's text, so the saved text
  // on disk is never compiled.
  void OnModuleSource(TextView path, Text& source, CModule*) override {
    hooks.sources.push_back(Narrow(path));
    if (path.ends_with(QT("edited.qel"))) source = Widen("?. \"unsaved text\";");
  }
};

CCompiler* NewHookedCompiler() { return new CHookedCompiler(); }

class CompileHooks : public CompileTest {
protected:
  void SetUp() override {
    CompileTest::SetUp();
    hooks = HookLog();
  }
};

std::vector<std::string> printed;

void PrintLine(TextView line) { printed.push_back(Narrow(line)); }

}  // namespace

// The hook receives the module's expanded full file name. A compile with no file name adds no
// entry, so the count stays at 1.
TEST_F(CompileHooks, TheHostMaySupplyTheSourceOfAModuleWithAFileName) {
  WriteFile(u"edited.qel", "?. \"saved text\";");
  CModule* module = LoadFile(u"edited.qel", &NewHookedCompiler);
  EXPECT_EQ(Output(module), "unsaved text\r\n");
  EXPECT_EQ(hooks.sources, std::vector<std::string>{Narrow(module->FileName())});
  EXPECT_EQ(module->FileName(), ExpandFileName(TextFromUtf16(Path(u"edited.qel"))));
  Compile("", &NewHookedCompiler);
  EXPECT_EQ(hooks.sources.size(), 1u) << "a module without a file name has no source hook";
}

// Three contexts are made but only one inherits. The error in part.qel is reported with its line
// and column, yet the load goes on and main's nested function still runs.
TEST_F(CompileHooks, NestedAndImportedCompilesUseTheKindOfTheirParent) {
  WriteFile(u"main.qel", "use \"part.qel\"; var f = { ?. \"nested\"; }; f();");
  WriteFile(u"part.qel", "var bad = var nothing;");
  CModule* module = LoadFile(u"main.qel", &NewHookedCompiler);
  EXPECT_EQ(hooks.contexts, 3) << "main, part and the nested body";
  EXPECT_EQ(hooks.inherited, 1);
  EXPECT_EQ(hooks.statements, 4);
  EXPECT_EQ(ListedMessages(), std::vector<std::string>{"nothing not found @ 1,11"});
  EXPECT_EQ(Output(module), "nested\r\n");
}

// ErrorCount is a static total that grows across tests, so only the increase of 2 from this one
// bad if is checked. The module still runs its good statement.
TEST_F(CompileHooks, TheConsoleCompilerPrintsAndCountsEachMessage) {
  printed.clear();
  SetCompileErrorPrinter(&PrintLine);
  const int32_t before = CConsoleCompiler::ErrorCount();
  CModule* module = Compile("if; ?. \"runs\"; end if;", &NewConsoleCompiler);
  SetCompileErrorPrinter(nullptr);
  EXPECT_EQ(printed, (std::vector<std::string>{"syntax error[;]", "if not found"}));
  EXPECT_EQ(CConsoleCompiler::ErrorCount(), before + 2);
  EXPECT_EQ(Output(module), "runs\r\n");
}

// LoadModuleFile with no compiler class uses the default. The default is set back to the console
// compiler before the check, so a failure cannot leave it changed.
TEST_F(CompileHooks, FilesCompileWithTheDefaultClassWhenNoneIsGiven) {
  WriteFile(u"plain.qel", "end qel;");
  SetDefaultCompilerClass(&NewListingCompiler);
  Keep(LoadModuleFile(TextFromUtf16(Path(u"plain.qel")), nullptr));
  SetDefaultCompilerClass(&NewConsoleCompiler);
  EXPECT_EQ(ListedMessages(), std::vector<std::string>{"qel not found"});
}

namespace {

// Lists the after-statement calls of the statements of the given lines.
class CFollowingContext : public RecordingContext {
public:
  // Only CLineStatement nodes are recorded, as their line followed by + when entering and - when
  // finished.
  void AfterStatement(CNode* node, bool entering) override {
    if (auto* statement = dynamic_cast<CLineStatement*>(node))
      calls.push_back(std::to_string(statement->Line()) + (entering ? "+" : "-"));
  }
  void StatementRaised(CNode* node) override {
    if (auto* statement = dynamic_cast<CLineStatement*>(node)) calls.push_back(std::to_string(statement->Line()) + "!");
  }
  std::vector<std::string> calls;
};

}  // namespace

// Bodies about to run are announced (+), finished statements reported (-),
// and a statement that raises gets neither, only its own report (!).
TEST_F(CompileHooks, AFollowingContextHearsOfBodiesAndFinishedStatements) {
  CModule* module = Compile(
      "for v in [1, 2, 3] loop\n"
      "end loop;\n"
      "if true then\n"
      "  var a = 1;\n"
      "end if;\n"
      "try\n"
      "  raise \"x\";\n"
      "except\n"
      "end try;\n",
      &NewHookedCompiler);
  auto* context = new CFollowingContext();
  module->Execute(*context);
  EXPECT_EQ(context->calls, (std::vector<std::string>{"1+", "1+", "1+", "1-", "3+", "4-", "3-", "6+", "7!", "6-"}));
  context->Release();
}
