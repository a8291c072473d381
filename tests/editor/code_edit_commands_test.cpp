// Every built-in command on a small text: the text, caret and selection
// before and after, and that one undo gives back the text before and one
// redo the text after.
#include <gtest/gtest.h>

#include <functional>

#include "code_edit_fixture.h"

using namespace editor;

namespace {

using Setup = std::function<void(TCustomCodeEdit&)>;

// before and after use the fixture's marked text: '|' is the caret and '{' the selection's other
// end, which may come after the caret ("foo |bar{"). '~' is a column past the line's end that
// typing fills with spaces, so "ab~~~|" plus 'x' gives "ab   x|". ch is passed to RunCommand, and
// setup runs before the text loads.
struct CommandCase {
  const char* before;
  TCodeEditorCommand command;
  char16_t ch;
  const char* after;
  Setup setup = nullptr;
};

// Each helper changes one setting. The ones on Options set or clear only their own bits, so the
// other options keep their values.
void WithoutScrollPastEol(TCustomCodeEdit& e) { e.SetOptions(e.Options() & ~eoScrollPastEol); }
void Overwrite(TCustomCodeEdit& e) { e.SetInsertMode(false); }
void TabWidth2(TCustomCodeEdit& e) { e.SetTabWidth(2); }
void EnhanceHome(TCustomCodeEdit& e) { e.SetOptions(e.Options() | eoEnhanceHomeKey); }
void NarrowScroll(TCustomCodeEdit& e) { e.SetMaxScrollWidth(3); }
void ReadOnly(TCustomCodeEdit& e) { e.SetReadOnly(true); }
void NoSmartTabDelete(TCustomCodeEdit& e) { e.SetOptions(e.Options() & ~eoSmartTabDelete); }
void TabChars(TCustomCodeEdit& e) { e.SetOptions(e.Options() & ~(eoTabsToSpaces | eoSmartTabs)); }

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
    // Line breaks.
    {"  ab|cd", ecLineBreak, 0, "  ab\n  |cd"},
    {"|ab", ecLineBreak, 0, "\n|ab"},
    {"  ab|", ecLineBreak, 0, "  ab\n  |"},
    {"  ab\n|", ecLineBreak, 0, "  ab\n\n~~|"},
    {"ab|cd", ecInsertLine, 0, "ab|\ncd"},
    {"a{bc|d", ecLineBreak, 0, "a\n|d"},
    // Tabs and indentation.
    {"ab|", ecTab, 0, "ab      |"},
    {"foo   bar\n|", ecTab, 0, "foo   bar\n      |"},
    {"a|", ecTab, 0, "a\t|", TabChars},
    {"        |x", ecShiftTab, 0, "|x"},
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
    {"|a\nbc", ecEditorBottom, 0, "a\nbc|"},
    {"a\nb|c", ecEditorTop, 0, "|a\nbc"},
    {"a\nb|c", ecSelEditorTop, 0, "|a\nb{c"},
    {"a|b\ncd", ecSelectAll, 0, "{ab\ncd|"},
    {"fo|o bar", ecSelWord, 0, "{foo| bar"},
    {"|(a(b)c)", ecMatchBracket, 0, "(a(b)c|)"},
    {"(a(b)c|)", ecMatchBracket, 0, "|(a(b)c)"},
    {"|(a(b", ecMatchBracket, 0, "|(a(b"},
};

// Names the suite. edit, form, SizeTo, Load and Marked come from CodeEditTest.
class CodeEditCommandTest : public CodeEditTest {};

TEST_F(CodeEditCommandTest, EveryCommandOnItsTable) {
  // Each case builds a new editor on the fixture's form, so one case's setup never reaches the
  // next.
  for (const CommandCase& c : kCases) {
    SCOPED_TRACE(std::string(c.before) + "  command " + std::to_string(c.command));
    edit = std::make_unique<TCustomCodeEdit>(nullptr);
    edit->SetParent(form.get());
    SizeTo(40, 10);
    // setup runs before Load, so modes such as overwrite or read-only already hold when the
    // command runs.
    if (c.setup) c.setup(*edit);
    Load(c.before);
    const toolkit::String before = edit->Text();
    edit->RunCommand(c.command, c.ch, nullptr);
    EXPECT_EQ(Marked(), c.after);
    const toolkit::String after = edit->Text();
    // Only changed text is checked for undo. One Undo must bring back the exact text and clear
    // Modified, and one Redo must give back the changed text.
    if (after == before) continue;
    EXPECT_TRUE(edit->Modified());
    edit->Undo();
    EXPECT_EQ(toolkit::ToUtf8(edit->Text()), toolkit::ToUtf8(before)) << "undone";
    EXPECT_FALSE(edit->Modified());
    edit->Redo();
    EXPECT_EQ(toolkit::ToUtf8(edit->Text()), toolkit::ToUtf8(after)) << "redone";
  }
}

// The data pointer holds a BufferPos of column and line, both from 1, so {2,1} puts the caret
// after 'a'. ecSelGotoXY then selects from there to {3,2}, and a null pointer leaves caret and
// selection as they were.
TEST_F(CodeEditCommandTest, GotoTakesItsPositionFromTheData) {
  Load("abc\ndef|");
  const BufferPos target{2, 1};
  edit->RunCommand(ecGotoXY, 0, &target);
  EXPECT_EQ(Marked(), "a|bc\ndef");
  const BufferPos end{3, 2};
  edit->RunCommand(ecSelGotoXY, 0, &end);
  EXPECT_EQ(Marked(), "a{bc\nde|f");
  edit->RunCommand(ecGotoXY, 0, nullptr);
  EXPECT_EQ(Marked(), "a{bc\nde|f");
}

// For a typed 'a' (ecChar, shown as 511), the order is OnBeforeCommand, the hook before, the hook
// after, then OnCommandDone. When the hook marks '!' handled, no after call follows, nothing is
// typed, and done reports command 0. User command 1001 goes to OnBeforeUserCommand instead of
// OnBeforeCommand.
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
      // Only the before call can cancel a command, and only for '!'.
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
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"before 511", "hook 511", "after 511", "done 511", "before 511",
                                                  "hook 511", "done 0", "user 1001", "hook 1001", "after 1001",
                                                  "done 1001"}));
}

TEST_F(CodeEditCommandTest, ModesAndSelectionModesFollowTheirCommands) {
  Load("ab|");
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

}  // namespace
