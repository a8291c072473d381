// The editor with a highlighter linked: line states kept up to date by
// edits, the highlighter's character classes, and bracket matching that
// pairs only brackets of one token kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_edit_fixture.h"
#include "editor/control/plain_search.h"
#include "editor/highlight/highlighter.h"

namespace code_edit_highlighter_test {

using namespace editor;
using toolkit::String;

namespace {

// Strings "..." within a line, /* */ comments over several lines, words in
// which "-" belongs (as in a Lisp), blanks, and one-character symbols.
class LispLikeHighlighter : public TCodeCustomHighlighter {
 public:
  enum Range : TCodeRangeState { kNormal = 0, kInComment = 1 };

  // Both attributes are registered with the highlighter. Binding their changes to
  // NotifyAttributeChange is what lets a style change reach the change hooks, as the last test
  // counts.
  explicit LispLikeHighlighter(toolkit::Component* owner) : TCodeCustomHighlighter(owner) {
    comment_ = new TCodeHighlighterAttributes(u"Comment", u"Comment");
    RegisterAttribute(comment_);
    string_ = new TCodeHighlighterAttributes(u"String", u"String");
    RegisterAttribute(string_);
    BindAttributeChanges(
        toolkit::NotifyEvent(static_cast<TCodeCustomHighlighter*>(this), &TCodeCustomHighlighter::NotifyAttributeChange));
  }

  // Only index 0 has a common attribute, and it is the comment attribute.
  TCodeHighlighterAttributes* CommonAttribute(int index) const override { return index == 0 ? comment_ : nullptr; }
  bool ScanFinished() const override { return finished_; }
  TCodeHighlighterAttributes* TokenStyle() const override { return style_; }
  int TokenClass() const override { return 0; }
  // Returns the state left after the line's last token. RestoreState and ClearState set the same
  // field back before a scan.
  TCodeRangeState LineEndState() const override { return range_; }
  void RestoreState(TCodeRangeState state) override { range_ = state; }
  void ClearState() override { range_ = kNormal; }
  // "-" counts as part of a word and not as a separator, so "foo-bar" is one word. Every other
  // character is classed as the base class classes it.
  bool IsIdentifierChar(toolkit::Char c) const override { return c == u'-' || TCodeCustomHighlighter::IsIdentifierChar(c); }
  bool IsWordSeparator(toolkit::Char c) const override { return c != u'-' && TCodeCustomHighlighter::IsWordSeparator(c); }

  // Counts every line scanned, so tests can measure how far a rescan reaches.
  void StartLine(const String& text, int lineNumber) override {
    ++linesScanned;
    TCodeCustomHighlighter::StartLine(text, lineNumber);
  }

  // Scans one token that starts at run_. Comments may span lines through range_. A string ends at
  // its closing quote or at the end of the line, so an unclosed string does not carry on to the
  // next line.
  void Next() override {
    const toolkit::StringView text = ScanText();
    const int length = static_cast<int>(text.size());
    const auto at = [&](int i) { return text[static_cast<std::size_t>(i)]; };
    tokenPos_ = run_;
    // At the end of the line the token has no style and the scan is finished.
    finished_ = run_ >= length;
    style_ = nullptr;
    if (finished_) {
    } else if (range_ == kInComment || (at(run_) == u'/' && run_ + 1 < length && at(run_ + 1) == u'*')) {
      style_ = comment_;
      if (range_ != kInComment) run_ += 2;
      range_ = kInComment;
      while (run_ < length && !(at(run_) == u'*' && run_ + 1 < length && at(run_ + 1) == u'/')) ++run_;
      if (run_ < length) {
        run_ += 2;
        range_ = kNormal;
      }
    } else if (at(run_) == u'"') {
      style_ = string_;
      ++run_;
      while (run_ < length && at(run_) != u'"') ++run_;
      // Steps past the closing quote only when the string has one.
      if (run_ < length) ++run_;
    } else if (IsIdentifierChar(at(run_))) {
      while (run_ < length && IsIdentifierChar(at(run_))) ++run_;
    } else {
      // Any other character is a token of its own.
      ++run_;
    }
    TCodeCustomHighlighter::Next();
  }

  // Public so tests can reset it and read it.
  int linesScanned = 0;
  // Public so a test can change the comment style directly.
  TCodeHighlighterAttributes* comment_;
  TCodeHighlighterAttributes* string_;

 private:
  TCodeHighlighterAttributes* style_ = nullptr;
  TCodeRangeState range_ = kNormal;
  bool finished_ = false;
};

// Feeds text as keystrokes: each "\n" becomes ecLineBreak and every other character ecChar.
void Type(TCustomCodeEdit& edit, const char* text) {
  for (const char* c = text; *c; ++c)
    edit.RunCommand(*c == '\n' ? ecLineBreak : ecChar, static_cast<toolkit::Char>(*c), nullptr);
}

class CodeEditHighlighterTest : public CodeEditTest {
 protected:
  void SetUp() override {
    CodeEditTest::SetUp();
    // Created without an owner and owned by the fixture. One test deletes it itself and sets the
    // pointer to null, so the delete in TearDown does nothing.
    highlighter = new LispLikeHighlighter(nullptr);
  }
  void TearDown() override {
    // The editor is torn down first, before the highlighter it may still be linked to is deleted.
    CodeEditTest::TearDown();
    delete highlighter;
  }

  // Each line's stored end state, as digits.
  std::string States() const {
    std::string out;
    // Uses 0-based line indexes. One digit per line, for example states 1, 1, 0, 0 give "1100".
    for (int i = 0; i < edit->Lines().Count(); ++i) out += static_cast<char>('0' + edit->Lines().LineRange(i));
    return out;
  }

  LispLikeHighlighter* highlighter = nullptr;
};

TEST_F(CodeEditHighlighterTest, EditsKeepEveryLineStateAsAFullScanWouldGiveIt) {
  struct Case {
    const char* before;
    void (*edit)(TCustomCodeEdit&);
    const char* states;
  };
  const Case cases[] = {
      {"a|\nb\nc*/\nd", nullptr, "0000"},
      {"a|\nb\nc*/\nd", [](TCustomCodeEdit& t) { Type(t, "/*"); }, "1100"},
      {"/*a|\nb\nc*/\nd", [](TCustomCodeEdit& t) { Type(t, "*/"); }, "0000"},
      {"a\n/*b\nc*/|\nd", [](TCustomCodeEdit& t) { t.RunCommand(ecDeleteLastChar); }, "0111"},
      {"a\n|/*b\nc*/\nd", [](TCustomCodeEdit& t) { t.RunCommand(ecDeleteLine); }, "000"},
      {"a|\nb*/\nc", [](TCustomCodeEdit& t) { Type(t, "/*\nx\ny"); }, "11100"},
      {"/*a\nb\n|c*/\nd", [](TCustomCodeEdit& t) { t.SetSelection({1, 1}, {2, 1}); t.RunCommand(ecDeleteChar); }, "0000"},
      {"/*a\nb\n|c*/\nd", [](TCustomCodeEdit& t) { t.SetSelection({1, 1}, {1, 3}); t.RunCommand(ecDeleteChar); }, "00"},
      {"a|\nb", [](TCustomCodeEdit& t) { t.SetText(u"/*\r\n\r\n*/x\r\n/*"); }, "1101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    // Unlinked while the text loads, so that relinking afterwards gives every line the state of a
    // full scan before the edit is made.
    edit->SetHighlighter(nullptr);
    Load(c.before);
    edit->SetHighlighter(highlighter);
    if (c.edit) c.edit(*edit);
    EXPECT_EQ(States(), c.states);
    // Rows that leave nothing to undo stop after the state check.
    if (!edit->CanUndo()) continue;
    edit->Undo();
    // Unlinking and relinking rescans every line. The states it gives must match those that undo
    // left behind.
    edit->SetHighlighter(nullptr);
    const std::string undone = States();
    edit->SetHighlighter(highlighter);
    EXPECT_EQ(undone, States()) << "undo leaves the states a fresh scan gives";
  }
}

TEST_F(CodeEditHighlighterTest, ARescanStopsWhereALineEndsInItsOldState) {
  String text;
  // 1000 lines of "line", all in state 0.
  for (int i = 0; i < 1000; ++i) text += i == 0 ? u"line" : u"\r\nline";
  edit->SetText(text);
  edit->SetHighlighter(highlighter);
  ASSERT_EQ(edit->Lines().Count(), 1000);
  edit->MoveCaretCollapse({1, 500});

  highlighter->linesScanned = 0;
  Type(*edit, "x");
  EXPECT_EQ(highlighter->linesScanned, 1) << "a change that keeps the line's end state scans that line only";

  highlighter->linesScanned = 0;
  // "/" alone opens nothing, so this keystroke is not counted.
  Type(*edit, "/");
  highlighter->linesScanned = 0;
  Type(*edit, "*");
  EXPECT_EQ(highlighter->linesScanned, 501) << "an opened comment runs to the last line";
  EXPECT_EQ(edit->Lines().LineRange(998), LispLikeHighlighter::kInComment);
  EXPECT_EQ(edit->Lines().LineRange(498), LispLikeHighlighter::kNormal);
}

// Replace all runs under the paint lock: the lines it changes are scanned
// once when it ends, not once a replacement, and end in the states a fresh
// scan gives, also where a replacement opens a comment or adds lines.
TEST_F(CodeEditHighlighterTest, ReplaceAllScansItsLinesOnceWhenItEnds) {
  // A local engine, unlinked at the end of the test, before it goes out of scope.
  TCodeEditPlainSearch engine(nullptr);
  edit->SetSearchEngine(&engine);
  std::string line;
  // 200 copies of "ab " on one line give 200 replacements, all on that line.
  for (int i = 0; i < 200; ++i) line += "ab ";
  const struct {
    const char* replacement;
    std::string text;
  } cases[] = {
      {"xy", "first\n" + line + "\nlast"},
      {"/*", "first\n" + line + "\nmid\nend */ last"},
      {"c\r\nd", "first\n" + line + "\n/*mid\nend*/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replacement);
    edit->SetHighlighter(nullptr);
    Load(c.text);
    edit->SetHighlighter(highlighter);
    highlighter->linesScanned = 0;
    EXPECT_EQ(edit->FindReplace(u"ab", toolkit::FromUtf8(c.replacement), ssoReplaceAll | ssoEntireScope), 200);
    // Fewer lines scanned than the text holds shows there was no scan per replacement.
    EXPECT_LE(highlighter->linesScanned, edit->Lines().Count());
    const std::string states = States();
    edit->SetHighlighter(nullptr);
    // Relinking gives fresh-scan states to compare against.
    edit->SetHighlighter(highlighter);
    EXPECT_EQ(states, States()) << "the states a fresh scan gives";
  }
  edit->SetSearchEngine(nullptr);
}

// The scan stores line states only: the text, and so the selection over it,
// is what it was.
TEST_F(CodeEditHighlighterTest, LinkingAHighlighterKeepsTheSelectionAndTheCaret) {
  for (const TCodeSelectionMode mode : {smNormal, smColumn}) {
    SCOPED_TRACE(mode);
    edit->SetHighlighter(nullptr);
    edit->SetActiveSelectionMode(mode);
    Load("/* a{b\ncd */ e|f");
    edit->SetHighlighter(highlighter);
    EXPECT_EQ(States(), "10");
    EXPECT_EQ(Marked(), "/* a{b\ncd */ e|f");
    EXPECT_EQ(edit->ActiveSelectionMode(), mode);
    edit->SetHighlighter(nullptr);
    EXPECT_EQ(Marked(), "/* a{b\ncd */ e|f");
  }
  // Resets the mode so that later tests start in normal selection.
  edit->SetActiveSelectionMode(smNormal);
}

TEST_F(CodeEditHighlighterTest, WordsFollowTheHighlightersCharacterClasses) {
  struct Case {
    bool linked;
    char extraBreak;
    int column;
    const char* word;
    int wordAfter;
  };
  // "foo-bar baz": a Lisp word holds its dash unless the editor's own
  // break set says otherwise.
  const Case cases[] = {
      {false, 0, 2, "foo", 5},
      {true, 0, 2, "foo-bar", 9},
      {true, '-', 2, "foo", 5},
      {true, 0, 6, "foo-bar", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.linked) + " column " + std::to_string(c.column));
    edit->SetHighlighter(c.linked ? highlighter : nullptr);
    // Cleared for every row, so the "-" set by one row does not carry over to the next.
    edit->ExtraWordBreakChars.reset();
    if (c.extraBreak) edit->ExtraWordBreakChars.set(static_cast<unsigned char>(c.extraBreak));
    Load("foo-bar baz");
    edit->MoveCaretCollapse({c.column, 1});
    EXPECT_EQ(toolkit::ToUtf8(edit->WordAtCaret()), c.word);
    EXPECT_EQ(edit->WordAfter().Char, c.wordAfter);
  }
  edit->SetHighlighter(highlighter);
  EXPECT_TRUE(edit->IsSpaceChar(u' '));
  EXPECT_FALSE(edit->IsSpaceChar(u'-'));
  EXPECT_TRUE(edit->IsSpaceChar(u'\u00e9')) << "neither identifier nor separator counts as blank";
}

TEST_F(CodeEditHighlighterTest, BracketsPairOnlyWithinOneTokenKind) {
  struct Case {
    bool linked;
    const char* text;
    BufferPos from;
    BufferPos match;
  };
  // "f(\")\", x)": linked, the "(" at column 2 skips the ")" inside the string and pairs at column
  // 9. Unlinked, it pairs with the string's ")" at column 4. From column 4, linked, there is no
  // match and the result is {0, 0}.
  const Case cases[] = {
      {true, "f(\")\", x)", {2, 1}, {9, 1}},
      {false, "f(\")\", x)", {2, 1}, {4, 1}},
      {true, "f(\")\", x)", {4, 1}, {0, 0}},
      {true, "\"(a)\" (b)", {4, 1}, {2, 1}},
      {true, "(a /*)*/ b)", {11, 1}, {1, 1}},
      {true, "(\n/* ) */\n)", {1, 1}, {1, 3}},
      {true, "(\n/* ( */\n)", {1, 3}, {1, 1}},
      {true, "/* (\n ) */", {4, 1}, {2, 2}},
      {true, "(()", {1, 1}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.linked ? " linked" : ""));
    edit->SetHighlighter(nullptr);
    Load(c.text);
    // Linked only after Load, so the match is made against a full scan of the loaded text.
    edit->SetHighlighter(c.linked ? highlighter : nullptr);
    const BufferPos match = edit->MatchingBracketAt(c.from);
    EXPECT_EQ(match.Char, c.match.Char);
    EXPECT_EQ(match.Line, c.match.Line);
  }
}

TEST_F(CodeEditHighlighterTest, AFreedHighlighterLeavesTheEditorWorking) {
  Load("(a|)");
  edit->SetHighlighter(highlighter);
  // Deleting the highlighter unlinks it, and the editor then reports none.
  delete highlighter;
  highlighter = nullptr;
  EXPECT_EQ(edit->Highlighter(), nullptr);
  Type(*edit, "/*");
  EXPECT_EQ(toolkit::ToUtf8(edit->Text()), "(a/*)");
  EXPECT_EQ(edit->MatchingBracketAt({1, 1}).Char, 5);
}

TEST_F(CodeEditHighlighterTest, AFreedEditorNoLongerHearsAttributeChanges) {
  edit->SetHighlighter(highlighter);
  int changes = 0;
  struct Counter : toolkit::Object {
    int* count;
    void Changed(toolkit::Object*) { ++*count; }
  } counter;
  counter.count = &changes;
  // A second hook besides the editor's own, so its count shows which hooks still fire.
  highlighter->AddChangeHook(toolkit::NotifyEvent(&counter, &Counter::Changed));
  // Destroys the editor before the style changes, so only this counter can still hear it.
  edit.reset();
  highlighter->comment_->SetStyle(fsBold);
  EXPECT_EQ(changes, 1) << "only the remaining hook fires";
}

}  // namespace

}  // namespace code_edit_highlighter_test
