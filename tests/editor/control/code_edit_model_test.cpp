// The editor control's properties, status changes, word characters and
// window text messages.
#include <gtest/gtest.h>

#include "code_edit_fixture.h"

namespace code_edit_model_test {

using namespace editor;

namespace {

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class CodeEditModelTest : public CodeEditTest {};

// The tab width is held between 1 and 256 and passed on to the line buffer. A maximum scroll width
// of 0 becomes 1. A negative undo limit leaves the earlier value of 1024 in place, while a
// positive one also reaches the redo list.
TEST_F(CodeEditModelTest, DefaultsAndClampedProperties) {
  EXPECT_EQ(edit->Options(), 0x026C0192u);
  EXPECT_EQ(edit->RightEdge(), 80);
  EXPECT_EQ(edit->RightEdgeColor(), 0xC0C0C0u);
  EXPECT_EQ(edit->GetFont().Name(), u"Courier New");
  EXPECT_EQ(edit->MaxUndo(), 1024);
  edit->SetTabWidth(0);
  EXPECT_EQ(edit->TabWidth(), 1);
  edit->SetTabWidth(300);
  EXPECT_EQ(edit->TabWidth(), 256);
  EXPECT_EQ(edit->Lines().TabWidth(), 256);
  edit->SetMaxScrollWidth(0);
  EXPECT_EQ(edit->MaxScrollWidth(), 1);
  edit->SetMaxUndo(-5);
  EXPECT_EQ(edit->MaxUndo(), 1024);
  edit->SetMaxUndo(3);
  EXPECT_EQ(edit->RedoList().MaxUndo(), 3);
}

// SetModified(false) closes the current undo group, so the "c" typed afterwards is a step of its
// own. The first Undo removes only "c" and brings back the unmodified state; the second removes
// "ab".
TEST_F(CodeEditModelTest, ClearingModifiedStartsANewUndoGroup) {
  Load("|");
  for (char16_t c : u"ab") edit->RunCommand(ecChar, c, nullptr);
  EXPECT_TRUE(edit->Modified());
  edit->SetModified(false);
  EXPECT_FALSE(edit->Modified());
  edit->RunCommand(ecChar, u'c', nullptr);
  EXPECT_TRUE(edit->Modified());
  edit->Undo();
  EXPECT_EQ(Marked(), "ab|");
  EXPECT_FALSE(edit->Modified());
  edit->Undo();
  EXPECT_EQ(Marked(), "|");
}

// While eoGroupUndo is set, a run of typed characters undoes and redoes as one step. Once the flag
// is cleared, each character is its own step, so two undos of "abc" leave "a|".
TEST_F(CodeEditModelTest, TypingUndoesInOneStepOnlyWithGroupUndo) {
  Load("|");
  for (char16_t c : u"abc") edit->RunCommand(ecChar, c, nullptr);
  edit->Undo();
  EXPECT_EQ(Marked(), "|");
  edit->Redo();
  EXPECT_EQ(Marked(), "abc|");
  // The flag is cleared before reloading, so the second round of typing runs without grouping.
  edit->SetOptions(edit->Options() & ~eoGroupUndo);
  Load("|");
  for (char16_t c : u"abc") edit->RunCommand(ecChar, c, nullptr);
  edit->Undo();
  EXPECT_EQ(Marked(), "ab|");
  edit->Undo();
  EXPECT_EQ(Marked(), "a|");
}

// Between BeginUpdate and EndUpdate, OnStateChanged is held back; the changes are merged and
// reported once when the lock ends. An EndUpdate with no matching BeginUpdate throws
// InvalidOperation.
TEST_F(CodeEditModelTest, ChangesUnderAPaintLockFireOnceWhenItEnds) {
  struct Probe {
    std::vector<TCodeStatusChanges> fired;
    void Changed(toolkit::Object*, TCodeStatusChanges changes) { fired.push_back(changes); }
  } probe;
  Load("abc\ndef|");
  edit->OnStateChanged = TCodeStateChangeEvent(&probe, &Probe::Changed);
  edit->BeginUpdate();
  // The caret starts at {4, 2}. Moving to {2, 2} changes only X, and then {2, 1} changes only Y,
  // so the single merged report carries both CaretX and CaretY.
  edit->MoveCaret({2, 2});
  edit->MoveCaret({2, 1});
  EXPECT_TRUE(probe.fired.empty());
  edit->EndUpdate();
  ASSERT_EQ(probe.fired.size(), 1u);
  EXPECT_EQ(probe.fired[0], sc::CaretX | sc::CaretY);
  EXPECT_THROW(edit->EndUpdate(), toolkit::InvalidOperation);
}

// With no highlighter, '_' and an accented Latin letter are word characters, while the listed
// symbols, the space and the brackets break words. ExtraWordChars and ExtraWordBreakChars each add
// characters to their own set.
TEST_F(CodeEditModelTest, WordAndBreakCharactersWithoutAHighlighter) {
  EXPECT_TRUE(edit->IsWordChar(u'_'));
  EXPECT_TRUE(edit->IsWordChar(u'\u00E9'));
  for (char16_t c : {u'\u00A7', u'\u00B0', u'\u00B4', u' ', u'(', u'`', u'~'}) {
    // Streaming the code point into the failure message shows which character failed.
    EXPECT_TRUE(edit->IsBreakChar(c)) << static_cast<int>(c);
    EXPECT_FALSE(edit->IsWordChar(c)) << static_cast<int>(c);
  }
  edit->ExtraWordChars.set(u'$');
  EXPECT_TRUE(edit->IsWordChar(u'$'));
  edit->ExtraWordBreakChars.set(u'x');
  EXPECT_TRUE(edit->IsBreakChar(u'x'));
}

// GetText takes the buffer size as its first argument, returns the count of characters copied and
// keeps one cell for the null. Size 0 writes nothing, size 1 writes only the null, and size 3
// copies "he" plus the null, leaving buffer[3] untouched.
TEST_F(CodeEditModelTest, GetTextWritesAtMostTheBufferSize) {
  Load("hello|");
  char16_t buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  EXPECT_EQ(edit->Perform(toolkit::msg::GetText, 0, reinterpret_cast<std::intptr_t>(buffer)), 0);
  EXPECT_EQ(buffer[0], u'#');
  EXPECT_EQ(edit->Perform(toolkit::msg::GetText, 1, reinterpret_cast<std::intptr_t>(buffer)), 0);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(buffer[1], u'#');
  EXPECT_EQ(edit->Perform(toolkit::msg::GetText, 3, reinterpret_cast<std::intptr_t>(buffer)), 2);
  EXPECT_EQ(std::u16string(buffer), u"he");
  EXPECT_EQ(buffer[3], u'#');
  EXPECT_EQ(edit->Perform(toolkit::msg::GetText, 8, reinterpret_cast<std::intptr_t>(buffer)), 5);
  EXPECT_EQ(std::u16string(buffer), u"hello");
  EXPECT_EQ(edit->Perform(toolkit::msg::GetTextLength), 5);
  const char16_t text[] = u"one\r\ntwo";
  // SetText returns 1 and splits the text at CR LF into two lines. The length of 8 counts the
  // break as two characters: 3 + 2 + 3.
  EXPECT_EQ(edit->Perform(toolkit::msg::SetText, 0, reinterpret_cast<std::intptr_t>(text)), 1);
  EXPECT_EQ(edit->Lines().Count(), 2);
  EXPECT_EQ(edit->Perform(toolkit::msg::GetTextLength), 8);
}

// The dialog code changes with WantTabs and WantReturns. The Clear message deletes the selected
// "bc", and the Undo message brings it back.
TEST_F(CodeEditModelTest, DialogCodeAndTheClearAndUndoMessages) {
  EXPECT_EQ(edit->Perform(toolkit::msg::GetDlgCode), 0x85);
  edit->WantTabs = true;
  edit->WantReturns = false;
  EXPECT_EQ(edit->Perform(toolkit::msg::GetDlgCode), 0x83);
  Load("a{bc|d");
  edit->Perform(toolkit::msg::Clear);
  EXPECT_EQ(Marked(), "a|d");
  edit->Perform(toolkit::msg::Undo);
  EXPECT_EQ(edit->Text(), u"abcd");
}

// Offsets start at 0 and count each line break as two characters. In "ab\r\ncd", offset 4 is the
// start of "cd", and start 1 with length 3 covers "b\r\n".
TEST_F(CodeEditModelTest, SelectionStartAndLengthCountBreaksAsTwo) {
  Load("ab\ncd|");
  edit->SetSelectionStart(4);
  EXPECT_EQ(Marked(), "ab\n|cd");
  edit->SetSelectionStart(1);
  edit->SetSelectionLength(3);
  EXPECT_EQ(edit->SelectedText(), u"b\r\n");
  EXPECT_EQ(edit->SelectionStart(), 1);
  EXPECT_EQ(edit->SelectionLength(), 3);
  edit->SetSelectionStart(100);
  EXPECT_EQ(edit->CaretXY(), (BufferPos{1, 2}));
}

}  // namespace

}  // namespace code_edit_model_test
