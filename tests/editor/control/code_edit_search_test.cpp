// Find and replace through a plain-text search engine: direction, scope,
// whole words and case, the selection as the range in its three modes, and
// the replace prompt's answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_edit_fixture.h"
#include "editor/control/plain_search.h"
#include "toolkit/core/text.h"

namespace code_edit_search_test {

using namespace editor;

namespace {

// SetUp gives the editor a plain-text engine owned by the fixture, so the engine can be destroyed
// mid-test to check that the editor forgets it.
class CodeEditSearchTest : public CodeEditTest {
 protected:
  void SetUp() override {
    CodeEditTest::SetUp();
    engine = std::make_unique<editor::TCodeEditPlainSearch>(nullptr);
    edit->SetSearchEngine(engine.get());
  }
  // Returns the text as UTF-8 with each CR LF cut to LF, so expected texts can be written with
  // "\n". After each erase, the search resumes at the same index.
  std::string Text() const {
    std::string text = toolkit::ToUtf8(edit->Text());
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
  }
  std::unique_ptr<editor::TCodeEditPlainSearch> engine;
};

// One table row: text with its caret and selection markers, the selection mode, the search and
// replacement texts, the options, the expected count, the resulting text, the selected text and
// the caret.
struct SearchCase {
  const char* what;
  const char* marked;
  TCodeSelectionMode mode;
  const char16_t* search;
  const char16_t* replacement;
  TCodeSearchOptions options;
  int count;
  const char* text;
  const char16_t* selected;
  BufferPos caret;
};

// Without ssoEntireScope, the range runs from the caret: forwards, matches that start before it
// are skipped; backwards, matches that end after it are skipped. A find selects the match. In "one
// o|ne" nothing is found and the caret stays at {6, 1}. In "one two one| one" searching backwards,
// the match at column 9 is selected and the caret goes to its start. A column selection from
// column 2 to 4 replaces only the 'a' at column 3 of each row.
TEST_F(CodeEditSearchTest, FindsAndReplacesWithinItsRange) {
  const SearchCase cases[] = {
      {"forwards from the caret", "one two one two|\none", smNormal, u"one", u"", 0, 1, "one two one two\none", u"one",
       {4, 2}},
      {"a match that starts before the caret is passed over", "one o|ne", smNormal, u"one", u"", 0, 0, "one one", u"",
       {6, 1}},
      {"the entire scope starts at the top", "one o|ne", smNormal, u"one", u"", ssoEntireScope, 1, "one one", u"one",
       {4, 1}},
      {"backwards the caret ends the range", "one two one| one", smNormal, u"one", u"", ssoBackwards, 1,
       "one two one one", u"one", {9, 1}},
      {"backwards a match that ends after the caret is passed over", "one on|e", smNormal, u"one", u"", ssoBackwards,
       1, "one one", u"one", {1, 1}},
      {"whole words only", "bone one|", smNormal, u"one", u"", ssoWholeWord | ssoEntireScope, 1, "bone one", u"one",
       {9, 1}},
      {"match case", "One one|", smNormal, u"one", u"", ssoMatchCase | ssoEntireScope, 1, "One one", u"one", {8, 1}},
      {"replace one match", "x |one one", smNormal, u"one", u"two", ssoReplace, 1, "x two one", u"", {6, 1}},
      {"replace all with a longer text visits every match once", "|a a a\na", smNormal, u"a", u"bbb",
       ssoReplaceAll | ssoEntireScope, 4, "bbb bbb bbb\nbbb", u"", {4, 2}},
      {"replace all backwards", "a a a|", smNormal, u"a", u"bb", ssoReplaceAll | ssoBackwards | ssoEntireScope, 3,
       "bb bb bb", u"", {3, 1}},
      {"within a normal selection", "one {one one| one", smNormal, u"one", u"X",
       ssoReplaceAll | ssoSelectedOnly | ssoEntireScope, 2, "one X X one", u"", {8, 1}},
      {"selected only without a selection searches from the caret", "one |one", smNormal, u"one", u"",
       ssoSelectedOnly, 1, "one one", u"one", {8, 1}},
      {"within a column selection", "a{bab\nabab\naba|b", smColumn, u"a", u"X",
       ssoReplaceAll | ssoSelectedOnly | ssoEntireScope, 3, "abXb\nabXb\nabXb", u"", {4, 3}},
      {"within a line selection, as running text", "ab\n{ab\na|b", smLine, u"a", u"X",
       ssoReplaceAll | ssoSelectedOnly | ssoEntireScope, 2, "ab\nXb\nXb", u"", {2, 3}},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The mode is set before Load places the selection, and it is put back to smNormal after each
    // case.
    edit->SetActiveSelectionMode(c.mode);
    Load(c.marked);
    EXPECT_EQ(edit->FindReplace(c.search, c.replacement, c.options), c.count);
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(toolkit::ToUtf8(edit->SelectedText()), toolkit::ToUtf8(c.selected));
    EXPECT_EQ(edit->CaretXY(), c.caret);
    edit->SetActiveSelectionMode(smNormal);
  }
}

// A replacement that breaks the line moves the rest of the line, and the
// range's end, down: every match of the range is still replaced once, and
// the replacement's own text is not searched again.
TEST_F(CodeEditSearchTest, ReplaceAllWithALineBreakReplacesEveryMatchOnce) {
  struct Case {
    const char* what;
    const char* marked;
    TCodeSelectionMode mode;
    const char16_t* replacement;
    TCodeSearchOptions scope;
    int count;
    const char* text;
  };
  const Case cases[] = {
      {"the whole text", "|a a\na a", smNormal, u"x\ny", ssoEntireScope, 4, "x\ny x\ny\nx\ny x\ny"},
      {"a replacement holding the match", "|a a\na", smNormal, u"a\na", ssoEntireScope, 3, "a\na a\na\na\na"},
      {"two breaks", "|ba ab", smNormal, u"\n\n", ssoEntireScope, 2, "b\n\n \n\nb"},
      {"from the caret", "a a|\na a", smNormal, u"x\ny", 0, 2, "a a\nx\ny x\ny"},
      {"a selection over three lines", "a {a\na a\na| a", smNormal, u"x\ny", ssoSelectedOnly | ssoEntireScope, 4,
       "a x\ny\nx\ny x\ny\nx\ny a"},
      {"a selection ending on the first line's match", "{a a| a", smNormal, u"x\ny", ssoSelectedOnly | ssoEntireScope,
       2, "x\ny x\ny a"},
      {"a line selection", "a\n{a a\na| a\na", smLine, u"x\ny", ssoSelectedOnly | ssoEntireScope, 4,
       "a\nx\ny x\ny\nx\ny x\ny\na"},
      {"backwards", "a a\na a|", smNormal, u"x\ny", ssoBackwards | ssoEntireScope, 4, "x\ny x\ny\nx\ny x\ny"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    edit->SetActiveSelectionMode(c.mode);
    Load(c.marked);
    EXPECT_EQ(edit->FindReplace(u"a", c.replacement, ssoReplaceAll | c.scope), c.count);
    EXPECT_EQ(Text(), c.text);
    std::string original = c.marked;
    // The markers are stripped so that the original text can be checked after the single Undo.
    std::erase_if(original, [](char m) { return m == '{' || m == '|'; });
    edit->Undo();
    EXPECT_EQ(Text(), original) << "one undo step";
    edit->SetActiveSelectionMode(smNormal);
  }
}

TEST_F(CodeEditSearchTest, NeedsAnEngineAndASearchText) {
  Load("one|");
  // An empty search text finds nothing and leaves the text as it was.
  EXPECT_EQ(edit->FindReplace(u"", u"x", ssoReplaceAll | ssoEntireScope), 0);
  EXPECT_EQ(Text(), "one");
  edit->SetSearchEngine(nullptr);
  try {
    edit->FindReplace(u"one", u"", 0);
    FAIL() << "no engine";
  } catch (const ECodeEditError& error) {
    EXPECT_EQ(toolkit::ToUtf8(error.Message()), "No search engine has been assigned");
  }
  // An engine that goes away is forgotten.
  edit->SetSearchEngine(engine.get());
  // Destroying the engine leaves SearchEngine() as nullptr.
  engine.reset();
  EXPECT_EQ(edit->SearchEngine(), nullptr);
}

class ReplacePromptTest : public CodeEditSearchTest {
 protected:
  // Records each prompt as {column, line} and answers from the queued list. The call to at()
  // throws if the editor asks more often than answers were queued.
  void Prompt(toolkit::Object*, const toolkit::String&, const toolkit::String&, int line, int column, int& action) {
    asked.push_back({column, line});
    action = answers.at(asked.size() - 1);
  }
  int ReplaceAllAsking(std::vector<int> given) {
    answers = std::move(given);
    edit->OnReplacePrompt = TCodeReplaceTextEvent(this, &ReplacePromptTest::Prompt);
    return edit->FindReplace(u"a", u"b", ssoReplaceAll | ssoPrompt | ssoEntireScope);
  }
  std::vector<int> answers;
  std::vector<BufferPos> asked;
};

TEST_F(ReplacePromptTest, SkippingAndReplacingTheRestWithoutAsking) {
  Load("a a a a|");
  // The results show what the answers do: 2 replaces the first match, 1 skips the second, and 3
  // replaces the rest without asking. That gives 3 replacements, with prompts at columns 1, 3 and
  // 5 only.
  EXPECT_EQ(ReplaceAllAsking({2, 1, 3}), 3);
  EXPECT_EQ(Text(), "b a b b");
  EXPECT_EQ(asked, (std::vector<BufferPos>{{1, 1}, {3, 1}, {5, 1}}));
  // Everything after "replace all" is one undo step.
  edit->Undo();
  // The replacement confirmed at the first prompt is an undo step of its own, so undoing it needs
  // a second Undo.
  EXPECT_EQ(Text(), "b a a a");
  edit->Undo();
  EXPECT_EQ(Text(), "a a a a");
}

TEST_F(ReplacePromptTest, CancellingReportsWhatWasReplaced) {
  Load("a a a|");
  // Answer 2 replaces the first match and answer 0 stops. The count is 1, and the text after the
  // second prompt is left alone.
  EXPECT_EQ(ReplaceAllAsking({2, 0}), 1);
  EXPECT_EQ(Text(), "b a a");
  EXPECT_EQ(asked.size(), 2u);
}

}  // namespace

}  // namespace code_edit_search_test
