// Every built-in command on a small text: the text, caret and selection
// before and after, and that one undo gives back the text before and one
// redo the text after.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "code_edit_fixture.h"

namespace code_edit_commands_test {

using namespace editor;

namespace {

using Setup = std::function<void(TCustomCodeEdit&)>;

// One table row. The before and after texts use the fixture's marked notation, and the command and
// character are passed to RunCommand. The setup runs on the fresh editor before the text is
// loaded, so options such as tab width or trimming are already in force while the command runs.
struct CommandCase {
  const char* before;
  TCodeEditorCommand command;
  char16_t ch;
  const char* after;
  Setup setup = nullptr;
  // Passed as RunCommand's data argument. The ecImeStr rows point it at the input-method string;
  // the row that leaves it null expects no change.
  const void* data = nullptr;
};

// Each setup changes one option or mode on a fresh editor. It never needs undoing, because the
// next row builds a new editor.
void WithoutScrollPastEol(TCustomCodeEdit& e) { e.SetOptions(e.Options() & ~eoScrollPastEol); }
void Overwrite(TCustomCodeEdit& e) { e.SetInsertMode(false); }
void TabWidth2(TCustomCodeEdit& e) { e.SetTabWidth(2); }
void EnhanceHome(TCustomCodeEdit& e) { e.SetOptions(e.Options() | eoEnhanceHomeKey); }
void NarrowScroll(TCustomCodeEdit& e) { e.SetMaxScrollWidth(3); }
void ReadOnly(TCustomCodeEdit& e) { e.SetReadOnly(true); }
void NoSmartTabDelete(TCustomCodeEdit& e) { e.SetOptions(e.Options() & ~eoSmartTabDelete); }
void TabChars(TCustomCodeEdit& e) { e.SetOptions(e.Options() & ~(eoTabsToSpaces | eoSmartTabs)); }
void TabIndent(TCustomCodeEdit& e) {
  e.SetOptions(e.Options() | eoTabIndent);
  e.SetTabWidth(2);
}
void Trim(TCustomCodeEdit& e) { e.SetOptions(e.Options() | eoTrimTrailingSpaces); }
void LineMode(TCustomCodeEdit& e) { e.SetActiveSelectionMode(smLine); }
void ColumnMode(TCustomCodeEdit& e) { e.SetActiveSelectionMode(smColumn); }
// A window four cells wide.
void FourColumns(TCustomCodeEdit& e) {
  // Uses the same width formula as the fixture's SizeTo, with four columns and the height kept:
  // gutter width plus 2, plus four character widths, plus the frame (Width minus ClientWidth). A
  // page then moves four columns; for example, the caret at column 9 of "abcdefgh" goes to column
  // 5.
  e.SetBounds(0, 0, e.Gutter().Width() + 2 + 4 * e.CharWidth() + e.Width() - e.ClientWidth(), e.Height());
}

// Rows whose command leaves the text as it was (moves, a bell character, read-only, an unknown
// command 1001, a missing IME string) check only caret and selection. The loop skips undo and redo
// for them.
const CommandCase kCases[] = {
    // Typing.
    {"ab|c", ecChar, u'x', "abx|c"},
    {"a{bc|d", ecChar, u'x', "ax|d"},
    {"a|bc{d", ecChar, u'x', "ax|d"},
    {"ab~~~|", ecChar, u'x', "ab   x|"},
    {"ab|", ecChar, 7, "ab|"},
    {"a|bc", ecChar, u'x', "ax|c", Overwrite},
    {"a|", ecChar, u'x', "ax|", Overwrite},
    {"abc|", ecChar, u'x', "abc|", NarrowScroll},
    {"ab|", ecChar, u'x', "ab|", ReadOnly},
    {"ab|", 1001, u'x', "ab|"},
    // Trailing blanks are not kept; a blank line's caret moves on past its end.
    {"ab|", ecChar, u' ', "ab~|", Trim},
    {"ab  |", ecChar, u' ', "ab~~~|", Trim},
    {"  |", ecChar, u' ', "~~~|", Trim},
    {"\t|", ecChar, u' ', "~~~~~~~~~|", Trim},
    {"ab~|", ecChar, u'c', "ab c|", Trim},
    // Input-method strings: typed text, over a selection, over characters.
    {"a|b", ecImeStr, 0, "axyz|b", nullptr, u"xyz"},
    {"a{bc|d", ecImeStr, 0, "axyz|d", nullptr, u"xyz"},
    {"a|bcde", ecImeStr, 0, "axyz|e", Overwrite, u"xyz"},
    {"a|b", ecImeStr, 0, "a|b"},
    {"a|b", ecImeStr, 0, "a|b", ReadOnly, u"xyz"},
    // Deleting.
    {"ab|c", ecDeleteLastChar, 0, "a|c"},
    {"ab\n|cd", ecDeleteLastChar, 0, "ab|cd"},
    {"a{bc|d", ecDeleteLastChar, 0, "a|d"},
    {"ab~~|", ecDeleteLastChar, 0, "ab~|"},
    {"    a\n        b\n        |c", ecDeleteLastChar, 0, "    a\n        b\n    |c"},
    {"          |c", ecDeleteLastChar, 0, "        |c", NoSmartTabDelete},
    {"a|bc", ecDeleteChar, 0, "a|c"},
    {"ab|\ncd", ecDeleteChar, 0, "ab|cd"},
    {"ab~~|\ncd", ecDeleteChar, 0, "ab  |cd"},
    {"|foo bar", ecDeleteWord, 0, "|bar"},
    {"ab|\n  cd", ecDeleteWord, 0, "ab|cd"},
    {"foo bar|", ecDeleteLastWord, 0, "foo |"},
    {"foo b|ar", ecDeleteBOL, 0, "|ar"},
    {"foo b|ar", ecDeleteEOL, 0, "foo b|"},
    {"a\nb|b\nc", ecDeleteLine, 0, "a\n|c"},
    {"a\nb|b", ecDeleteLine, 0, "a\n|"},
    {"a|b", ecDeleteLine, 0, "|"},
    {"a{b\nc|d", ecDeleteChar, 0, "a|d"},
    {"ab~~|\n  cd", ecDeleteWord, 0, "ab  |cd"},
    // Line breaks.
    {"  ab|cd", ecLineBreak, 0, "  ab\n  |cd"},
    {"|ab", ecLineBreak, 0, "\n|ab"},
    {"  ab|", ecLineBreak, 0, "  ab\n  |"},
    {"  ab\n|", ecLineBreak, 0, "  ab\n\n~~|"},
    {"ab|cd", ecInsertLine, 0, "ab|\ncd"},
    {"a{bc|d", ecLineBreak, 0, "a\n|d"},
    {"ab  |cd", ecLineBreak, 0, "ab\n|cd", Trim},
    {"  ab|  ", ecLineBreak, 0, "  ab\n~~|", Trim},
    // Tabs and indentation.
    {"ab|", ecTab, 0, "ab      |"},
    {"foo   bar\n|", ecTab, 0, "foo   bar\n      |"},
    {"a|", ecTab, 0, "a\t|", TabChars},
    {"        |x", ecShiftTab, 0, "|x"},
    {"foo   bar\n         |x", ecShiftTab, 0, "foo   bar\n      |x"},
    {"{ab\ncd|", ecTab, 0, "  {ab\n  cd|", TabIndent},
    {"  {ab\n  cd|", ecShiftTab, 0, "{ab\ncd|", TabIndent},
    {"{ab\ncd|", ecBlockIndent, 0, "  {ab\n  cd|", TabWidth2},
    {"{ab\n|cd", ecBlockIndent, 0, "  {ab\n|cd", TabWidth2},
    {"  {ab\n  cd|", ecBlockUnindent, 0, "{ab\ncd|", TabWidth2},
    {" \tab|", ecBlockUnindent, 0, "ab|", TabWidth2},
    // Case.
    {"fo|o bar", ecUpperCase, 0, "{FOO| bar"},
    {"fo|O bar", ecLowerCase, 0, "{foo| bar"},
    {"hELLO| x", ecTitleCase, 0, "{Hello| x"},
    {"{aB|c", ecToggleCaseBlock, 0, "{Ab|c"},
    {"|abc", ecUpperCaseBlock, 0, "|Abc"},
    {"ab{CD|e", ecLowerCaseBlock, 0, "ab{cd|e"},
    {"ab|Cd e", ecToggleCase, 0, "{ABcD| e"},
    // A column converts only between its columns, a line selection whole lines.
    {"ab{cd\nab\nabcd|e", ecUpperCaseBlock, 0, "ab{CD\nab\nabCD|e", ColumnMode},
    {"a{b\ncd|\nef", ecUpperCaseBlock, 0, "A{B\nCD|\nef", LineMode},
    // Movement.
    {"ab|\ncd", ecRight, 0, "ab~|\ncd"},
    {"ab|\ncd", ecRight, 0, "ab\n|cd", WithoutScrollPastEol},
    {"ab\n|cd", ecLeft, 0, "ab|\ncd", WithoutScrollPastEol},
    {"a|bc", ecSelRight, 0, "a{b|c"},
    {"a{b|c", ecLeft, 0, "a|bc"},
    {"|foo bar", ecWordRight, 0, "foo |bar"},
    {"foo bar|", ecWordLeft, 0, "foo |bar"},
    {"foo bar|", ecSelWordLeft, 0, "foo |bar{"},
    {"  a|b", ecLineStart, 0, "  |ab", EnhanceHome},
    {"  |ab", ecLineStart, 0, "|  ab", EnhanceHome},
    {"  a|b", ecLineStart, 0, "|  ab"},
    {"a|b  ", ecLineEnd, 0, "ab|  "},
    {"ab|  ", ecLineEnd, 0, "ab  |"},
    {"abc\na|", ecUp, 0, "a|bc\na"},
    {"a|bc\nd", ecDown, 0, "abc\nd|"},
    {"a|bc\nd", ecSelDown, 0, "a{bc\nd|"},
    {"abc\nd|", ecSelUp, 0, "a|bc\nd{"},
    {"a|b  ", ecSelLineEnd, 0, "a{b|  "},
    {"  a|b", ecSelLineStart, 0, "|  a{b"},
    {"|foo bar", ecSelWordRight, 0, "{foo |bar"},
    {"abcdefgh|", ecPageLeft, 0, "abcd|efgh", FourColumns},
    {"a|bcdefgh", ecPageRight, 0, "abcde|fgh", FourColumns},
    {"a|bcdefgh", ecSelPageRight, 0, "a{bcde|fgh", FourColumns},
    {"a\nb\nc|", ecSelPageTop, 0, "a|\nb\nc{"},
    {"|a\nb\nc", ecSelPageBottom, 0, "{a\nb\n|c"},
    {"|a\nbc", ecSelEditorBottom, 0, "{a\nbc|"},
    {"|a\nbc", ecEditorBottom, 0, "a\nbc|"},
    {"a\nb|c", ecEditorTop, 0, "|a\nbc"},
    {"a\nb|c", ecSelEditorTop, 0, "|a\nb{c"},
    {"a|b\ncd", ecSelectAll, 0, "{ab\ncd|"},
    {"fo|o bar", ecSelWord, 0, "{foo| bar"},
    {"|(a(b)c)", ecMatchBracket, 0, "(a(b)c|)"},
    {"(a(b)c|)", ecMatchBracket, 0, "|(a(b)c)"},
    {"|(a(b", ecMatchBracket, 0, "|(a(b"},
};

// Adds nothing to the fixture; it only names the test suite.
class CodeEditCommandTest : public CodeEditTest {};

TEST_F(CodeEditCommandTest, EveryCommandOnItsTable) {
  for (const CommandCase& c : kCases) {
    // Prints the row's before text and command number, so a failing row can be found in the table.
    SCOPED_TRACE(std::string(c.before) + "  command " + std::to_string(c.command));
    // A fresh editor for every row, so that options, modes and undo history left by earlier rows
    // cannot leak into this one. Assigning to the unique_ptr destroys the previous editor.
    edit = std::make_unique<TCustomCodeEdit>(nullptr);
    edit->SetParent(form.get());
    // Sizes the new editor to 40 columns by 10 rows, as the fixture does for its own editor.
    SizeTo(40, 10);
    // Must come before Load. Load clears the undo history, so the setup's own changes are never on
    // the undo stack.
    if (c.setup) c.setup(*edit);
    Load(c.before);
    // Taken after Load, so this is the exact text that one undo must restore.
    const toolkit::String before = edit->Text();
    edit->RunCommand(c.command, c.ch, c.data);
    EXPECT_EQ(Marked(), c.after);
    const toolkit::String after = edit->Text();
    // An unchanged text has nothing to undo. Modified, Undo and Redo are checked only when the
    // command edited the text.
    if (after == before) continue;
    EXPECT_TRUE(edit->Modified());
    // A single Undo must restore the whole before text, so each command has to form one undo step.
    // Because Load cleared the history, undoing it also returns Modified to false.
    edit->Undo();
    EXPECT_EQ(toolkit::ToUtf8(edit->Text()), toolkit::ToUtf8(before)) << "undone";
    EXPECT_FALSE(edit->Modified());
    // Only the text is compared after Redo; the caret and selection are not.
    edit->Redo();
    EXPECT_EQ(toolkit::ToUtf8(edit->Text()), toolkit::ToUtf8(after)) << "redone";
  }
}

TEST_F(CodeEditCommandTest, OneCommandIsOneEdit) {
  struct Counter {
    int edits = 0;
    void Edited(toolkit::Object*) { ++edits; }
  } counter;
  // Counts OnEdited notifications on the fixture's own editor.
  edit->OnEdited = toolkit::NotifyEvent(&counter, &Counter::Edited);
  Load("  ab|cd");
  // On "  ab|cd" the break also copies the two-blank indentation. The count shows the break and
  // its indentation reported as one edit.
  edit->RunCommand(ecLineBreak);
  EXPECT_EQ(counter.edits, 1) << "a break and its indentation";
  edit->RunCommand(ecChar, u'x', nullptr);
  EXPECT_EQ(counter.edits, 2);
  edit->SetSelection({1, 1}, {3, 2});
  edit->ReplaceSelection(u"one\r\ntwo");
  EXPECT_EQ(counter.edits, 3) << "a replaced selection";
}

// Throws when lines are added, in the middle of an edit that switched
// eoScrollPastEol on for its caret.
class ThrowingPlugin : public TCodeEditPlugin {
 public:
  void AfterPaint(toolkit::Canvas&, const toolkit::Rect&, int, int) override {}
  void TransientPaint(toolkit::Canvas&, TCodeTransientKind) override {}
  // Only LinesInserted throws, so only an edit that adds a line fails. The other overrides do
  // nothing.
  void LinesInserted(int, int) override { throw std::runtime_error("plug-in"); }
  void LinesDeleted(int, int) override {}
};

TEST_F(CodeEditCommandTest, AThrowingPluginLeavesScrollPastEolAsItWas) {
  // Switched off first, so the check after each throw can see whether the temporarily enabled
  // option was turned back off.
  edit->SetOptions(edit->Options() & ~eoScrollPastEol);
  Load("ab|");
  edit->AddPlugin(std::make_unique<ThrowingPlugin>());
  EXPECT_THROW(edit->RunCommand(ecLineBreak), std::runtime_error);
  EXPECT_EQ(edit->Options() & eoScrollPastEol, 0u) << "a line break";
  // The CR LF in the inserted text adds a line, which reaches the throwing LinesInserted.
  EXPECT_THROW(edit->InsertInMode(smNormal, u"x\r\ny", true), std::runtime_error);
  EXPECT_EQ(edit->Options() & eoScrollPastEol, 0u) << "an insertion";
}

TEST_F(CodeEditCommandTest, GotoTakesItsPositionFromTheData) {
  Load("abc\ndef|");
  // BufferPos is {column, line}, so {2, 1} puts the caret before "b" in "abc".
  const BufferPos target{2, 1};
  edit->RunCommand(ecGotoXY, 0, &target);
  EXPECT_EQ(Marked(), "a|bc\ndef");
  const BufferPos end{3, 2};
  edit->RunCommand(ecSelGotoXY, 0, &end);
  EXPECT_EQ(Marked(), "a{bc\nde|f");
  // With no position given, caret and selection stay as they were.
  edit->RunCommand(ecGotoXY, 0, nullptr);
  EXPECT_EQ(Marked(), "a{bc\nde|f");
}

TEST_F(CodeEditCommandTest, HooksAndEventsSeeEveryCommandAndMayCancelIt) {
  struct Probe {
    std::vector<std::string> seen;
    void Before(toolkit::Object*, TCodeEditorCommand& command, toolkit::Char&, const void*) {
      seen.push_back("before " + std::to_string(command));
    }
    void User(toolkit::Object*, TCodeEditorCommand& command, toolkit::Char&, const void*) {
      seen.push_back("user " + std::to_string(command));
    }
    void Done(toolkit::Object*, TCodeEditorCommand& command, toolkit::Char&, const void*) {
      seen.push_back("done " + std::to_string(command));
    }
    void Hook(toolkit::Object*, bool after, bool& handled, TCodeEditorCommand& command, toolkit::Char& ch,
              const void*, void*) {
      seen.push_back(std::string(after ? "after " : "hook ") + std::to_string(command));
      // Claims only the before-call for '!'. That character is therefore never inserted, and the
      // text stays "a".
      if (!after && ch == u'!') handled = true;
    }
  } probe;
  edit->OnBeforeCommand = TCodeCommandEvent(&probe, &Probe::Before);
  edit->OnBeforeUserCommand = TCodeCommandEvent(&probe, &Probe::User);
  edit->OnCommandDone = TCodeCommandEvent(&probe, &Probe::Done);
  edit->AddCommandHook(TCodeHookedCommandEvent(&probe, &Probe::Hook), nullptr);
  Load("|");
  edit->RunCommand(ecChar, u'a', nullptr);
  edit->RunCommand(ecChar, u'!', nullptr);
  edit->RunCommand(1001, 0, nullptr);
  EXPECT_EQ(Marked(), "a|");
  // The test pins ecChar as 511. For 'a': OnBeforeCommand, then the hook before and after, then
  // OnCommandDone. For the handled '!', the after-call is skipped and OnCommandDone sees command
  // 0. Command 1001 goes to OnBeforeUserCommand instead of OnBeforeCommand.
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"before 511", "hook 511", "after 511", "done 511", "before 511",
                                                  "hook 511", "done 0", "user 1001", "hook 1001", "after 1001",
                                                  "done 1001"}));
}

TEST_F(CodeEditCommandTest, HelpUndoRedoAndClearAll) {
  struct Probe {
    toolkit::String word;
    void Help(toolkit::Object*, const toolkit::String& w) { word = w; }
  } probe;
  edit->OnHelpWord = TCodeHelpWordEvent(&probe, &Probe::Help);
  Load("foo ba|r");
  // The caret sits inside "bar" at column 7, and the whole word under it is reported.
  edit->RunCommand(ecContextHelp);
  EXPECT_EQ(probe.word, u"bar");
  edit->RunCommand(ecChar, u'x', nullptr);
  // While read-only, ecUndo leaves the typed "x" in place, as the next check shows.
  edit->SetReadOnly(true);
  edit->RunCommand(ecUndo);
  EXPECT_EQ(Marked(), "foo bax|r");
  edit->SetReadOnly(false);
  edit->RunCommand(ecUndo);
  EXPECT_EQ(Marked(), "foo ba|r");
  edit->RunCommand(ecRedo);
  EXPECT_EQ(Marked(), "foo bax|r");
  // Clearing all cannot be undone and leaves the editor unmodified.
  edit->PlaceBookmark(1, 1, 1);
  edit->RunCommand(ecClearAll);
  EXPECT_EQ(Marked(), "|");
  EXPECT_FALSE(edit->CanUndo());
  EXPECT_FALSE(edit->CanRedo());
  EXPECT_FALSE(edit->Modified());
  EXPECT_EQ(edit->Bookmark(1), nullptr);
  EXPECT_EQ(edit->Marks().Count(), 0);
}

TEST_F(CodeEditCommandTest, ModesAndSelectionModesFollowTheirCommands) {
  Load("ab|");
  edit->RunCommand(ecOverwriteMode);
  EXPECT_FALSE(edit->InsertMode());
  edit->RunCommand(ecToggleMode);
  EXPECT_TRUE(edit->InsertMode());
  edit->RunCommand(ecToggleMode);
  EXPECT_FALSE(edit->InsertMode());
  edit->RunCommand(ecInsertMode);
  EXPECT_TRUE(edit->InsertMode());
  edit->RunCommand(ecColumnSelect);
  EXPECT_EQ(edit->SelectionMode(), smColumn);
  EXPECT_EQ(static_cast<int>(edit->SelectionMode()), 2);
  edit->RunCommand(ecLineSelect);
  EXPECT_EQ(static_cast<int>(edit->ActiveSelectionMode()), 1);
  edit->RunCommand(ecNormalSelect);
  EXPECT_EQ(static_cast<int>(edit->ActiveSelectionMode()), 0);
}

// A new document has no line: commands that ask for the caret's line or row
// work on it as on an empty line.
TEST_F(CodeEditCommandTest, AnEmptyEditorTakesColumnPastesAndLineEnds) {
  // A column selection from {1,1} to {2,2} of "ab\r\ncd" covers column 1 only, that is "a" and
  // "c". The temporary editor is destroyed at the end of this statement, after copying.
  OtherEditor(u"ab\r\ncd", {1, 1}, {2, 2}, smColumn)->CopySelection();
  // Runs once without word wrap and once with it.
  for (const bool wrap : {false, true}) {
    SCOPED_TRACE(wrap ? "wrapped" : "not wrapped");
    edit->SetWordWrap(wrap);
    // Clear leaves zero lines, not one empty line, which the assert confirms.
    edit->Lines().Clear();
    ASSERT_EQ(edit->Lines().Count(), 0);
    edit->RunCommand(ecLineEnd);
    edit->RunCommand(ecSelLineEnd);
    EXPECT_EQ(edit->CaretXY(), (BufferPos{1, 1}));
    edit->RunCommand(ecPaste);
    // The copied column "a", "c" is pasted as two lines.
    EXPECT_EQ(edit->Text(), u"a\r\nc");
    edit->Undo();
    // Undo returns to zero lines rather than one empty line.
    EXPECT_EQ(edit->Lines().Count(), 0);
    edit->Redo();
    EXPECT_EQ(edit->Text(), u"a\r\nc");
  }
  // Turns word wrap off again, since the last pass of the loop left it on.
  edit->SetWordWrap(false);
}

}  // namespace

}  // namespace code_edit_commands_test
