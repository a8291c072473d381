// Find and replace as the main form's search actions run it: DoSearch on a
// tab's script editor (a TfEdit with its regular-expression engine), judged
// by the text, caret and selection afterwards; the find and output boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ide/documents/script_edit.h"
#include "ide/editor_on_form.h"
#include "ide/find/find_replace.h"
#include "ide/find/memo.h"
#include "ide/search/regex_search.h"
#include "ide/syntax/regex_syntax.h"
#include "toolkit/core/virtual_keys.h"

using namespace ide;
using editor::BufferPos;
using toolkit::String;

namespace {

// Text notation: "|" is the caret, "[" and "]" the selection's bounds, "\n"
// a line break; UTF-8 in the literals.
class FindReplaceTest : public EditorOnForm<TfEdit> {
protected:
  void Load(const std::string& marked) {
    const String source = toolkit::FromUtf8(marked);
    String text;
    BufferPos at{1, 1}, caret{1, 1}, begin{0, 0}, end{0, 0};
    for (char16_t c : source) {
      if (c == u'|') {
        caret = at;
      } else if (c == u'[') {
        begin = at;
      } else if (c == u']') {
        end = at;
      } else if (c == u'\n') {
        text += u"\r\n";
        // A line break starts the next line at column 1.
        at = {1, at.Line + 1};
      } else {
        text += c;
        ++at.Char;
      }
    }
    edit_->SetText(text);
    // Clearing undo makes CanUndo and Undo see only what the search does.
    edit_->ClearUndo();
    edit_->MoveCaretCollapse(caret);
    if (begin.Line > 0) edit_->SetSelection(begin, end);
  }

  // Writes the text back in Load's notation; at one position it emits "]", then "|", then "[", so
  // a forward find reads "[one]|" and a backward one "|[one]".
  std::string Marked() const {
    String out;
    const BufferPos caret = edit_->CaretXY();
    const bool selection = edit_->SelAvail();
    // At least one line is written, so an empty text still shows its caret.
    for (int line = 1; line <= std::max(edit_->Lines().Count(), 1); ++line) {
      if (line > 1) out += u'\n';
      const toolkit::StringView text = edit_->LineText(line);
      // Goes one column past the end, where a caret or selection bound after the last character is
      // drawn.
      for (int column = 1; column <= static_cast<int>(text.size()) + 1; ++column) {
        const BufferPos at{column, line};
        if (selection && edit_->BlockEnd() == at) out += u']';
        if (caret == at) out += u'|';
        if (selection && edit_->BlockBegin() == at) out += u'[';
        if (column <= static_cast<int>(text.size())) out += text[static_cast<size_t>(column - 1)];
      }
    }
    return toolkit::ToUtf8(out);
  }

  // Converts the UTF-8 notation to the editor's text and returns DoSearch's count of matches.
  int Search(editor::TCodeSearchOptions base, const TfSearchToggles& toggles, const std::string& find,
             const std::string& replacement = "") {
    return DoSearch(base, toggles, toolkit::FromUtf8(find), toolkit::FromUtf8(replacement), edit_.get());
  }
};

// Default toggles search by regular expression with every other toggle off; kLiteral only turns
// the regular expression off.
const TfSearchToggles kRegex{};
const TfSearchToggles kLiteral{.regex = false};

struct SearchCase {
  const char* name;
  const char* before;
  editor::TCodeSearchOptions base;
  TfSearchToggles toggles;
  const char* find;
  const char* replacement;
  int count;
  const char* after;
};

TEST_F(FindReplaceTest, SearchActionsLeaveTextCaretAndSelection) {
  // Worked examples: in "one t|wo one" the caret inside "two" skips the first "one"; backwards
  // from "o|ne" the match straddling the caret is skipped and the first "one" is selected;
  // "selection only" replaces the three x's inside the selection and leaves the two outside; an
  // empty find text matches nothing and changes nothing.
  const SearchCase cases[] = {
      {"forward from the caret", "one t|wo one", kSearchFindNext, kRegex, "one", "", 1, "one two [one]|"},
      {"after an indent", "|x\n  total += twice(x);", kSearchFindNext, kRegex, "t[a-z]+l\\b", "", 1, "x\n  [total]| += twice(x);"},
      {"on to the next line", "a|b\nab", kSearchFindNext, kRegex, "a", "", 1, "ab\n[a]|b"},
      {"backward from the caret", "one two o|ne", kSearchFindNext, {.backwards = true}, "one", "", 1,
       "|[one] two one"},
      {"case folds by default", "|ABC abc", kSearchFindNext, kRegex, "abc", "", 1, "[ABC]| abc"},
      {"match case", "|ABC abc", kSearchFindNext, {.matchCase = true}, "abc", "", 1, "ABC [abc]|"},
      {"whole word, literal", "c|at concat cat", kSearchFindNext, {.wholeWord = true, .regex = false}, "cat", "",
       1, "cat concat [cat]|"},
      {"whole word, literal with metacharacters", "x+yz |x+y", kSearchFindNext,
       {.wholeWord = true, .regex = false}, "x+y", "", 1, "x+yz [x+y]|"},
      {"an accented letter is part of a word", "|caf\xC3\xA9 caf", kSearchFindNext,
       {.wholeWord = true, .regex = false}, "caf", "", 1, "caf\xC3\xA9 [caf]|"},
      {"whole word keeps an alternation inside", "|ab b", kSearchFindNext, {.wholeWord = true}, "a|b", "", 1,
       "ab [b]|"},
      // A text that compiles on its own does so between the boundaries too.
      {"whole word, quoting to the end", "|xab ab", kSearchFindNext, {.wholeWord = true}, "\\Qab", "", 1,
       "xab [ab]|"},
      {"whole word, a comment to the end", "|xa a", kSearchFindNext, {.wholeWord = true}, "(?x)a #", "", 1,
       "xa [a]|"},
      {"whole word, a comment to the end of a second line", "|xa a", kSearchFindNext, {.wholeWord = true},
       "(?x)a # one\n# two", "", 1, "xa [a]|"},
      {"whole word, start-of-pattern settings", "|xab ab", kSearchFindNext, {.wholeWord = true},
       "(*CRLF)(*UTF8)ab", "", 1, "xab [ab]|"},
      {"literal metacharacters", "|axb a.b", kSearchFindNext, kLiteral, "a.b", "", 1, "axb [a.b]|"},
      {"literal \\E", "|p\\Eq pEq", kSearchReplaceAll, kLiteral, "p\\Eq", "Z", 1, "Z| pEq"},
      {"literal trailing backslash", "|a\\ a", kSearchReplaceAll, kLiteral, "a\\", "Z", 1, "Z| a"},
      {"literal empty text", "ab|c", kSearchReplaceAll, kLiteral, "", "Z", 0, "ab|c"},
      {"regex empty text", "ab|c", kSearchFindNext, kRegex, "", "", 0, "ab|c"},
      {"groups in the replacement", "|me@home, you@work", kSearchReplaceAll, kRegex, "(\\w+)@(\\w+)", "$2 at $1",
       2, "home at me, work at you|"},
      {"case conversion of a group", "|say hi", kSearchReplaceAll, kRegex, "(hi)", "\\U1!", 1, "say HI!|"},
      {"replace one from the caret", "f|oo", kSearchReplace, kRegex, "o", "0", 1, "f0|o"},
      {"selection only", "x [x x\nx]| x", kSearchReplaceAll, {.selectedOnly = true}, "x", "y", 3,
       "x y y\ny| x"},
      {"backward replace all keeps each match's groups", "|1 2 3", kSearchReplaceAll, {.backwards = true},
       "(\\d)", "<$1>", 3, "<1>| <2> <3>"},
      {"a lookbehind sees the whole line", "|baa", kSearchReplaceAll, kRegex, "(?<=b)a", "x", 1, "bx|a"},
      {"the text before a match is the line's", "|a1b2", kSearchReplaceAll, kRegex, "\\d", "<$`>", 2,
       "a<a>b<b>|"},
      {"a two-byte letter before the match", "|\xC3\xA9=\xC3\xA9", kSearchFindNext, kRegex, "=", "", 1,
       "\xC3\xA9[=]|\xC3\xA9"},
      {"supplementary-plane characters", "|\xF0\x9F\x98\x80=\xF0\x9F\x98\x80", kSearchFindNext, kRegex, "=", "",
       1, "\xF0\x9F\x98\x80[=]|\xF0\x9F\x98\x80"},
      {"a dot matches a whole character", "|\xF0\x9F\x98\x80\xC3\xA9" "a", kSearchReplaceAll, kRegex, ".", "_", 3,
       "___|"},
  };
  // Each case reloads its own text, so cases do not share caret, selection or undo.
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.before);
    EXPECT_EQ(Search(c.base, c.toggles, c.find, c.replacement), c.count);
    EXPECT_EQ(Marked(), c.after);
  }
}

// The toggles map to flags added to the base; regular-expression and whole-word toggles add no
// flag, since they shape the pattern instead.
TEST(SearchOptions, TogglesAddToTheBase) {
  EXPECT_EQ(SearchOptions(kSearchFindNext, {.matchCase = true, .backwards = true}),
            editor::ssoMatchCase | editor::ssoBackwards);
  EXPECT_EQ(SearchOptions(kSearchFindAll, kRegex), editor::ssoEntireScope);
  // Selected only drops the entire scope; whole words are the pattern's.
  EXPECT_EQ(SearchOptions(kSearchReplaceAll, {.wholeWord = true, .selectedOnly = true}),
            editor::ssoReplaceAll | editor::ssoSelectedOnly);
  EXPECT_EQ(SearchOptions(kSearchReplace, kRegex), editor::ssoReplace);
}

TEST(SearchPattern, QuotingComesBeforeTheWordBoundaries) {
  // A literal text is quoted with \Q...\E; whole word adds (*UCP) and \b on both sides, so an
  // accented letter counts as part of a word.
  EXPECT_EQ(SearchPattern(u"x+y", {.wholeWord = true, .regex = false}), u"(*UCP)\\b\\Qx+y\\E\\b");
  // A \E inside a literal text cannot close quoting early: it is cut out and written as an escaped
  // backslash followed by a plain E.
  EXPECT_EQ(SearchPattern(u"a\\Eb", kLiteral), u"\\Qa\\E\\\\E\\Qb\\E");
  // Whole word wraps a regular expression in a non-capturing group so an alternation stays between
  // the boundaries; the \E ends any \Q the text leaves open.
  EXPECT_EQ(SearchPattern(u"a|b", {.wholeWord = true}), u"(*UCP)\\b(?:a|b\\E)\\b");
  // Start-of-pattern settings such as (*CR) stay at the very front, ahead of (*UCP).
  EXPECT_EQ(SearchPattern(u"(*CR)a", {.wholeWord = true}), u"(*CR)(*UCP)\\b(?:a\\E)\\b");
  EXPECT_EQ(SearchPattern(u"a.b", kRegex), u"a.b");
  // An empty text stays empty, which DoSearch then treats as no match.
  EXPECT_EQ(SearchPattern(u"", kLiteral), u"");
}

TEST_F(FindReplaceTest, ABadPatternRaisesItsMessageAndChangesNothing) {
  struct BadCase {
    TfSearchToggles toggles;
    const char* find;
    const char* message;
  };
  const BadCase cases[] = {
      {kRegex, "a(b", "RE Compile() - Error in regex at offset 3: missing )"},
      // The offset points into the find text, not into the wrapped pattern.
      {{.wholeWord = true}, "a(b", "RE Compile() - Error in regex at offset 3: missing )"},
      {{.wholeWord = true}, "a\\", "RE Compile() - Error in regex at offset 2: \\ at end of pattern"},
      // Offsets count the find box's characters, not bytes of UTF-8.
      {kRegex, "\xC3\xA9\xC3\xA9(", "RE Compile() - Error in regex at offset 3: missing )"},
      {{.wholeWord = true}, "(*CR)\xC3\xA9(", "RE Compile() - Error in regex at offset 7: missing )"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.find);
    // Every case starts from the same text and must end with it unchanged, paint unlocked and no
    // undo step, even though the search throws.
    Load("|a(b a(b");
    try {
      Search(kSearchReplaceAll, c.toggles, c.find, "x");
      ADD_FAILURE() << "no error";
    } catch (const ESearchError& error) {
      EXPECT_EQ(toolkit::ToUtf8(error.Message()), c.message);
    }
    EXPECT_EQ(Marked(), "|a(b a(b");
    EXPECT_EQ(edit_->PaintLock(), 0);
    EXPECT_FALSE(edit_->CanUndo());
  }
}

TEST_F(FindReplaceTest, NothingHappensWithoutAnEditorOrInAReadOnlyOne) {
  // A missing editor gives 0 matches.
  EXPECT_EQ(DoSearch(kSearchFindNext, kRegex, u"a", u"", nullptr), 0);
  Load("|aaa");
  edit_->SetReadOnly(true);
  // Replacing in a read-only editor gives 0 and leaves the text as it was.
  EXPECT_EQ(Search(kSearchReplaceAll, kRegex, "a", "b"), 0);
  EXPECT_EQ(Search(kSearchReplace, kRegex, "a", "b"), 0);
  EXPECT_EQ(Marked(), "|aaa");
  // Finding is still allowed.
  EXPECT_EQ(Search(kSearchFindNext, kRegex, "a"), 1);
  EXPECT_EQ(Marked(), "[a]|aa");
}

TEST_F(FindReplaceTest, ReplaceAllIsOneUndoStep) {
  Load("|a a\na");
  // Three replacements, yet one Undo restores the loaded text with its CRLF.
  EXPECT_EQ(Search(kSearchReplaceAll, kRegex, "a", "bb"), 3);
  EXPECT_EQ(Marked(), "bb bb\nbb|");
  edit_->Undo();
  EXPECT_EQ(edit_->Text(), u"a a\r\na");
}

TEST_F(FindReplaceTest, FindTakesTheSelectedTextIntoTheFindBox) {
  TMemo findBox(nullptr);
  // The find box is parented to the form, and detached again before it goes out of scope, since
  // the form outlives it.
  findBox.SetParent(form_.get());
  findBox.SetText(u"old");
  Load("one [two]| three");
  StartFind(findBox, edit_.get());
  // A selection is copied into the find box; with none, or with no editor, the box is emptied.
  EXPECT_EQ(findBox.Text(), u"two");
  Load("one two| three");
  StartFind(findBox, edit_.get());
  EXPECT_EQ(findBox.Text(), u"");
  findBox.SetText(u"old");
  StartFind(findBox, nullptr);
  EXPECT_EQ(findBox.Text(), u"");
  findBox.SetParent(nullptr);
}

// A stray byte the editor keeps (U+DC80-U+DCFF) or a broken UTF-16 pair is
// U+FFFD to the engine, but text a replacement copies comes back as it was,
// so that the next save writes the user's bytes.
TEST_F(FindReplaceTest, ReplacementsCopyKeptBytesAsTheyWere) {
  // The texts are UTF-16 literals because lone surrogates cannot be written in UTF-8.
  struct KeptCase {
    const char16_t* before;
    editor::TCodeSearchOptions base;
    TfSearchToggles toggles;
    const char16_t* find;
    const char16_t* replacement;
    int count;
    const char16_t* after;
  };
  // In the fourth case the lone \xD800 and the pair \xD83D\xDE00 are one character each: $3 gives
  // the pair, \U2 makes "a" into "A", $1 gives \xD800 back. In the last, a real U+FFFD in the
  // replacement stays U+FFFD while $1 returns the kept \xDCE9.
  const KeptCase cases[] = {
      {u"caf\xDCE9 x\xDCE9x", kSearchReplaceAll, kRegex, u"(.)x", u"[$1]", 2, u"caf\xDCE9[ ][\xDCE9]"},
      {u"caf\xDCE9 x\xDCE9x", kSearchReplaceAll, {.backwards = true}, u"(.)x", u"<$&>", 2,
       u"caf\xDCE9< x><\xDCE9x>"},
      {u"\xDC80" u"a\xDCFF" u"b", kSearchReplace, kRegex, u"(.)b", u"$1$1", 1, u"\xDC80" u"a\xDCFF\xDCFF"},
      {u"\xD800" u"a\xD83D\xDE00", kSearchReplaceAll, kRegex, u"(.)(a)(.)", u"$3\\U2$1", 1,
       u"\xD83D\xDE00" u"A\xD800"},
      {u"a\xDCE9" u"b", kSearchReplaceAll, kRegex, u"a(.)b", u"\xFFFD$1", 1, u"\xFFFD\xDCE9"},
  };
  for (const KeptCase& c : cases) {
    SCOPED_TRACE(toolkit::ToUtf8(c.find) + " " + toolkit::ToUtf8(c.replacement));
    edit_->SetText(c.before);
    edit_->MoveCaretCollapse({1, 1});
    EXPECT_EQ(DoSearch(c.base, c.toggles, c.find, c.replacement, edit_.get()), c.count);
    EXPECT_EQ(edit_->Text(), c.after);
  }
  // The engine alone: "." matches the kept \xDC80 and the capture copies it back unchanged.
  TfSearch search(nullptr);
  search.SetPattern(u"(.)x");
  EXPECT_EQ(search.Replace(u"\xDCE9 \xDC80x", u"[$1]"), u"\xDCE9 [\xDC80]");
}

// Outside the editor's order of calls, Replace takes the found text alone.
TEST(TfSearchEngine, ReplaceWithoutAMatchOfItsOwnSearchesTheFoundText) {
  TfSearch search(nullptr);
  search.SetPattern(u"(o+)");
  EXPECT_EQ(search.GetPattern(), u"(o+)");
  // With no match of its own, Replace searches "foo" and replaces only "oo".
  EXPECT_EQ(search.Replace(u"foo", u"[$1]"), u"f[oo]");
  EXPECT_EQ(search.FindAll(u"boo zoo"), 2);
  // In "boo zoo" the second match, index 1, starts at character 6 (counted from 1) and is 2 long;
  // an index past the matches or below 0 gives 0.
  EXPECT_EQ(search.GetResult(1), 6);
  EXPECT_EQ(search.GetLength(1), 2);
  // Once FindAll has left a match, Replace uses it: $` gives " z", taken from "boo zoo", not the
  // empty prefix of "oo".
  EXPECT_EQ(search.Replace(u"oo", u"<$`>"), u"< z>");
  EXPECT_EQ(search.GetResult(2), 0);
  EXPECT_EQ(search.GetLength(-1), 0);
}

using MemoTest = EditorOnForm<TMemo>;

TEST_F(MemoTest, StartsAsTheFindAndOutputBoxesLook) {
  EXPECT_FALSE(edit_->Gutter().Visible());
  EXPECT_TRUE(edit_->WordWrap());
  EXPECT_EQ(edit_->GetFont().Size(), 8);
  EXPECT_EQ(edit_->ActiveLineColor(), 0xF4F8F8u);
  EXPECT_TRUE(edit_->HasOption(editor::eoAltSetsColumnMode));
  EXPECT_TRUE(edit_->HasOption(editor::eoHideShowScrollbars));
  EXPECT_FALSE(edit_->HasOption(editor::eoScrollPastEol));
  EXPECT_FALSE(edit_->RegexHighlighting());
  EXPECT_EQ(edit_->Highlighter(), nullptr);
}

TEST_F(MemoTest, RegexHighlightingTakesTheActiveLineColourAway) {
  edit_->SetRegexHighlighting(true);
  // The highlighter is the memo's own regex syntax, and the active-line colour is turned off while
  // it is in use; switching back restores 0xF4F8F8.
  EXPECT_EQ(edit_->Highlighter(), &edit_->RegexSyntax());
  EXPECT_EQ(edit_->ActiveLineColor(), toolkit::clNone);
  edit_->SetRegexHighlighting(false);
  EXPECT_EQ(edit_->Highlighter(), nullptr);
  EXPECT_EQ(edit_->ActiveLineColor(), 0xF4F8F8u);
}

TEST_F(MemoTest, SwitchingRegexHighlightingKeepsTheSelection) {
  edit_->SetText(u"a(b|c)+d");
  edit_->MoveCaretCollapse({7, 1});
  // The selection ends where the caret sits; each switch of highlighting must keep both.
  edit_->SetSelection({2, 1}, {7, 1});
  for (const bool on : {true, false, true}) {
    edit_->SetRegexHighlighting(on);
    EXPECT_EQ(edit_->SelectedText(), u"(b|c)") << on;
    EXPECT_EQ(edit_->CaretXY(), (editor::BufferPos{7, 1})) << on;
  }
}

TEST_F(MemoTest, ShownTextWrapsOnlyBelowAThousandLines) {
  String many;
  // A thousand lines turn word wrap off; a short text turns it on again, and no paint lock is left
  // behind.
  for (int i = 0; i < 1000; ++i) many += u"line\r\n";
  edit_->ShowText(many);
  EXPECT_FALSE(edit_->WordWrap());
  EXPECT_EQ(edit_->Text(), many);
  edit_->ShowText(u"short");
  EXPECT_TRUE(edit_->WordWrap());
  EXPECT_EQ(edit_->Text(), u"short");
  EXPECT_EQ(edit_->PaintLock(), 0);
}

// A click right of a line's end puts the caret at that end, as in the
// system's edit box: what is typed there joins the line without blanks.
TEST_F(MemoTest, AClickPastTheLineEndStopsAtIt) {
  edit_->SetText(u">?tot\r\nsecond line");
  edit_->Perform(toolkit::msg::LButtonDown, toolkit::mkLButton, toolkit::PackPoint(500, 2));
  edit_->Perform(toolkit::msg::LButtonUp, 0, toolkit::PackPoint(500, 2));
  EXPECT_EQ(edit_->CaretXY(), (BufferPos{6, 1}));
  for (char16_t c : String(u"al")) edit_->Perform(toolkit::msg::Character, c);
  EXPECT_EQ(edit_->LineText(1), u">?total");
}

// What the debugger's console answers decides whether Enter breaks the line.
class ConsoleProbe : public toolkit::Object {
public:
  // Records each line handed over; a line is handled when it has more than one character and
  // starts with ">".
  void Line(toolkit::Object*, const String& line, bool& handled) {
    lines.push_back(line);
    handled = line.size() > 1 && line[0] == u'>';
  }
  std::vector<String> lines;
};

TEST_F(MemoTest, EnterHandsTheCaretLineToTheConsole) {
  ConsoleProbe console;
  edit_->OnEnterLine = {&console, &ConsoleProbe::Line};
  struct EnterCase {
    String text;
    BufferPos caret;
    String after;
  };
  // The third case has the caret at column 1 of ">cls": the line is still handed over and handled,
  // yet the break is inserted before it.
  const EnterCase cases[] = {
      {u">?x", {4, 1}, u">?x"},                 // handled: no line break
      {u"abc", {4, 1}, u"abc\r\n"},             // not a command
      {u"one\r\n>cls", {1, 2}, u"one\r\n\r\n>cls"},  // column 1 keeps its line break
  };
  for (const EnterCase& c : cases) {
    edit_->SetText(c.text);
    edit_->SetCaretXY(c.caret);
    // Sends the key press and then the character, as a keyboard would.
    edit_->Perform(toolkit::msg::KeyDown, toolkit::vk::Return);
    edit_->Perform(toolkit::msg::Character, u'\r');
    EXPECT_EQ(edit_->Text(), c.after) << toolkit::ToUtf8(c.text);
  }
  EXPECT_EQ(console.lines, (std::vector<String>{u">?x", u"abc", u">cls"}));
}

}  // namespace
