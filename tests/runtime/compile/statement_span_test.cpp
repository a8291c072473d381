// Compiles of the IDE kind: every statement is reported with the span of the
// rule that made it and gets that span's line; compile messages name their
// place. Over the script corpus and the examples, each reported span must be
// where the source shows its statement's first token, as the scanner reads it.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "compile_fixture.h"
#include "runtime/compile/source_spans.h"
#include "runtime/lib/run_state.h"
#include "runtime/parse/scanner.h"
#include "support/corpus_files.h"

using namespace runtime;

namespace {

struct TReported {
  CStatement* statement;
  TSourceSpan span;
};

struct SpanLog {
  std::map<Text, Text> sources;  // by module file name
  std::vector<TReported> statements;
  std::vector<std::string> messages;
};

SpanLog spans;

class CSpanCompiler : public CCompiler {
public:
  CSpanCompiler() : CCompiler(CompileKind::kIde) {}
  void OnModuleSource(TextView path, Text& source, CModule*) override { spans.sources[Text(path)] = source; }
  void OnStatement(CStatement* statement, const TSourceSpan& span) override {
    spans.statements.push_back({statement, span});
  }
  void ReportError(TextView message) override { spans.messages.push_back(Narrow(message)); }
};

CCompiler* NewSpanCompiler() { return new CSpanCompiler(); }

int32_t LineOf(CStatement* statement) {
  auto* lined = dynamic_cast<CLineStatement*>(statement);
  return lined ? lined->Line() : -1;
}

size_t OffsetOf(const Text& source, int32_t line, int32_t column) {
  size_t offset = 0;
  for (int32_t i = 1; i < line && offset != Text::npos; ++i) {
    offset = source.find(Char('\n'), offset);
    if (offset != Text::npos) ++offset;
  }
  return offset == Text::npos ? offset : offset + size_t(column) - 1;
}

class StatementSpans : public CompileTest {
protected:
  void SetUp() override {
    CompileTest::SetUp();
    spans = SpanLog();
  }
  // No key aliases reach the compile: the run is the test's own.
  const CRunState run_;
};

// The statement's line and column, its first token there, and the text its
// span covers.
struct Expected {
  int32_t line;
  int32_t column;
  const char* first;
  const char* spanned;
};

TEST_F(StatementSpans, EachStatementGetsThePlaceOfItsFirstToken) {
  const char* source =
      "x = 1;\n"
      "  var y = x + 2; ?. y;\n"
      "if x then\n"
      "\tf = { return 3; };\n"
      "end if;\n"
      "for i = 1 to 3 loop next; end loop;\n";
  Compile(source, &NewSpanCompiler);
  // A "{" body is read, and its statements reported, before the statement
  // that holds it.
  const Expected expected[] = {
      {1, 1, "x", "x = 1"},           {2, 3, "var", "var y = x + 2"},
      {2, 18, "?", "?. y"},           {3, 1, "if", "if x then"},
      {4, 8, "return", "return 3"},   {4, 2, "f", "f = {"},
      {6, 1, "for", "for i = 1 to 3 loop"}, {6, 21, "next", "next"},
  };
  ASSERT_EQ(spans.statements.size(), std::size(expected));
  EXPECT_EQ(spans.messages, std::vector<std::string>{});
  const Text text = Widen(source);
  for (size_t i = 0; i < std::size(expected); ++i) {
    const TReported& reported = spans.statements[i];
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(reported.span.line, expected[i].line);
    EXPECT_EQ(reported.span.column, expected[i].column);
    EXPECT_EQ(LineOf(reported.statement), expected[i].line);
    const size_t offset = OffsetOf(text, reported.span.line, reported.span.column);
    EXPECT_EQ(size_t(reported.span.start), offset);
    EXPECT_EQ(Narrow(text.substr(offset, std::string(expected[i].first).size())), expected[i].first);
    EXPECT_EQ(Narrow(text.substr(offset, size_t(reported.span.length))), expected[i].spanned);
  }
}

// The place is that of the offending token, or of the rule that found the
// fault; a stack overflow has none.
TEST_F(StatementSpans, MessagesEndWithTheirPlace) {
  Compile(
      "x = 1;\n"
      "\n"
      "    ) = 2;\n"
      "end if;\n",
      &NewSpanCompiler);
  EXPECT_EQ(spans.messages,
            (std::vector<std::string>{"syntax error[)] @ 3,5", "syntax error[;] @ 3,10", "if not found @ 4,1"}));
}

TEST_F(StatementSpans, TheConsoleKindKeepsNoPlaces) {
  CModule* module = Compile("x = 1;\n) = 2;\n");
  EXPECT_EQ(ListedMessages(), (std::vector<std::string>{"syntax error[)]", "syntax error[;]"}));
  auto* statement = dynamic_cast<CLineStatement*>(module->Child(0));
  ASSERT_NE(statement, nullptr);
  EXPECT_EQ(statement->Line(), 0);
}

// A rule's value reaches from its first symbol's first character to its
// last symbol's end, on the first symbol's line and column; its text joins
// the two texts only when it spans more than the first.
TEST(SourceSpans, AMergedValueSpansItsSymbolsAndJoinsTheirTexts) {
  const auto value = [](const char* text, int32_t start, int32_t line, int32_t column) {
    TParseValue v;
    v.text = Widen(text);
    v.span = {start, int32_t(std::string(text).size()), line, column};
    return v;
  };
  const struct {
    TParseValue first, last;
    TSourceSpan span;
    const char* text;
  } cases[] = {
      {value("x", 0, 1, 1), value("1", 4, 1, 5), {0, 5, 1, 1}, "x...1"},
      {value("x", 0, 1, 1), value("x", 0, 1, 1), {0, 1, 1, 1}, "x"},
      {value("if", 10, 2, 3), value("end", 40, 4, 1), {10, 33, 2, 3}, "if...end"},
  };
  for (const auto& c : cases) {
    TParseValue result;
    MergeSourceSpans(c.first, c.last, result);
    EXPECT_EQ(result.span.start, c.span.start) << c.text;
    EXPECT_EQ(result.span.length, c.span.length) << c.text;
    EXPECT_EQ(result.span.line, c.span.line) << c.text;
    EXPECT_EQ(result.span.column, c.span.column) << c.text;
    EXPECT_EQ(Narrow(result.text), c.text);
  }
}

// The tokens of a source as the scanner reads it, by the offset of each.
struct TScanned {
  int line;
  int column;
  Text text;
};

std::map<int32_t, TScanned> ScanTokens(const Text& source) {
  std::map<int32_t, TScanned> tokens;
  TScanner scanner;
  scanner.SetText(source);
  while (scanner.Scan() > 0) {
    const Text& text = scanner.TokenText();
    tokens[int32_t(scanner.Position() - text.size())] = {scanner.Line(), scanner.Column() - int(text.size()) + 1, text};
  }
  return tokens;
}

// Every reported statement of the module (and the modules it used) starts at
// a token the scanner reads at that line and column and ends where a token
// ends; its node has the span's line.
int CheckReported() {
  int checked = 0;
  for (const TReported& reported : spans.statements) {
    auto* module = dynamic_cast<CModule*>(reported.statement->Root());
    if (!module) {
      ADD_FAILURE() << "a reported statement outside a module";
      continue;
    }
    auto source = spans.sources.find(module->FileName());
    if (source == spans.sources.end()) {
      ADD_FAILURE() << "no source for " << Narrow(module->FileName());
      continue;
    }
    const TSourceSpan& span = reported.span;
    const std::map<int32_t, TScanned> tokens = ScanTokens(source->second);
    std::set<int32_t> ends;
    for (const auto& [start, scanned] : tokens) ends.insert(start + int32_t(scanned.text.size()));
    auto token = tokens.find(span.start);
    SCOPED_TRACE(Narrow(module->FileName()) + " line " + std::to_string(span.line));
    if (token == tokens.end()) {
      ADD_FAILURE() << "no token starts at " << span.start;
      continue;
    }
    EXPECT_EQ(token->second.line, span.line);
    EXPECT_EQ(token->second.column, span.column);
    EXPECT_TRUE(ends.count(span.start + span.length)) << "no token ends at " << span.start + span.length;
    const size_t offset = OffsetOf(source->second, span.line, span.column);
    if (offset == Text::npos || offset > source->second.size()) {
      ADD_FAILURE() << "no line " << span.line;
      continue;
    }
    EXPECT_EQ(Narrow(source->second.substr(offset, token->second.text.size())), Narrow(token->second.text));
    if (LineOf(reported.statement) >= 0) {
      EXPECT_EQ(LineOf(reported.statement), span.line);
    }
    ++checked;
  }
  return checked;
}

TEST_F(StatementSpans, TheCorpusShowsEveryReportedStatement) {
  const std::vector<std::u16string> folders = SourceFolders(u"" QEL_SCRIPTS, u"" QEL_EXAMPLES);
  int scripts = 0;
  int statements = 0;
  for (const std::u16string& folder : folders) {
    for (const std::u16string& name : FileNames(folder, u"*.qel")) {
      SCOPED_TRACE(Narrow(TextFromUtf16(name)));
      spans = SpanLog();
      ++scripts;
      CModule* module = nullptr;
      try {
        module = LoadModuleFile(TextFromUtf16(folder + u"/" + name), nullptr, &NewSpanCompiler);
      } catch (const EScriptError&) {
        // A class of an unknown base stops the compile: its statements are gone.
        continue;
      }
      statements += CheckReported();
      UnloadModules(module);
    }
  }
  EXPECT_GE(scripts, 50);
  EXPECT_GE(statements, 1000);
}

}  // namespace
