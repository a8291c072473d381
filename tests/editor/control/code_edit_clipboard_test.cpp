// Copy, cut and paste through the clipboard: the editor's block format
// carries the selection mode to this or another editor, text from other
// programs pastes in the editor's own mode, and each paste undoes at once.
#include <gtest/gtest.h>

#include <string>

#include "code_edit_fixture.h"
#include "editor/text/text_clipboard.h"
#include "platform/codepage.h"
#include "toolkit/controls/clipboard.h"
#include "toolkit/core/text.h"

namespace code_edit_clipboard_test {

using namespace editor;

namespace {

// Adds a second editor, other, on the same form to receive pastes. It is released before the base
// fixture's teardown runs.
class CodeEditClipboardTest : public CodeEditTest {
 protected:
  void SetUp() override {
    CodeEditTest::SetUp();
    other = std::make_unique<TCustomCodeEdit>(nullptr);
    other->SetParent(form.get());
  }
  void TearDown() override {
    other.reset();
    CodeEditTest::TearDown();
  }
  // Removes the '\r' of each "\r\n" so expectations can use "\n", so "a\r\nb" becomes "a\nb". The
  // search resumes at the same index because the erase moved the rest one place left.
  static std::string Plain(const toolkit::String& text) {
    std::string plain = toolkit::ToUtf8(text);
    for (std::size_t at = plain.find("\r\n"); at != std::string::npos; at = plain.find("\r\n", at)) plain.erase(at, 1);
    return plain;
  }
  std::unique_ptr<TCustomCodeEdit> other;
};

TEST_F(CodeEditClipboardTest, EachSelectionModePastesBackInItsMode) {
  struct Case {
    TCodeSelectionMode mode;
    const char* source;
    BufferPos anchor, end;
    const char* copied;
    const char16_t* target;
    BufferPos caret;
    const char* pasted;
  } cases[] = {
      {smNormal, "abc\ndef", {2, 1}, {2, 2}, "bc\nd", u"XYZ", {3, 1}, "XYbc\ndZ"},
      {smLine, "one\ntwo\nthree", {2, 2}, {3, 2}, "two\n", u"a\r\nb", {1, 2}, "a\ntwo\nb"},
      {smColumn, "abcd\nefgh\nijkl", {2, 1}, {4, 3}, "bc\nfg\njk", u"12345\r\n12345\r\n12345", {3, 1},
       "12bc345\n12fg345\n12jk345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Load(c.source);
    edit->SetActiveSelectionMode(c.mode);
    edit->SetSelection(c.anchor, c.end);
    edit->RunCommand(ecCopy);
    EXPECT_EQ(Plain(ReadClipboardText()), c.copied);
    EXPECT_EQ(ClipboardBlockMode(), c.mode);
    // The other editor selects in its normal mode; the block decides.
    other->SetText(c.target);
    other->SetCaretXY(c.caret);
    other->RunCommand(ecPaste);
    EXPECT_EQ(Plain(other->Text()), c.pasted);
    other->Undo();
    EXPECT_EQ(other->Text(), c.target) << "a paste undoes in one step";
    // Resets the mode so the next case's selection starts normal.
    edit->SetActiveSelectionMode(smNormal);
  }
}

// Plain text written from outside carries no block, so ClipboardBlockMode reports -1. Pasted in
// column mode at {2,1}, "xy" and "zw" go on two lines at column 2.
TEST_F(CodeEditClipboardTest, TextFromAnotherProgramPastesInTheEditorsMode) {
  WriteClipboardText(u"xy\r\nzw");
  EXPECT_EQ(ClipboardBlockMode(), -1);
  Load("1234\n1234|");
  edit->SetSelectionMode(smColumn);
  edit->SetCaretXY({2, 1});
  edit->RunCommand(ecPaste);
  EXPECT_EQ(Plain(edit->Text()), "1xy234\n1zw234");
}

// The selection {1,1}-{5,1} covers all four characters. The block is a leading 0 byte (normal
// mode's value), then the text converted by EncodeCodePage, then a closing 0. The plain-text
// format keeps the full Unicode string.
TEST_F(CodeEditClipboardTest, TheBlockHoldsTheModeAndTheConvertedText) {
  const toolkit::String text = u"\u00E9\u20AC a";
  Load("");
  edit->SetText(text);
  edit->SetSelection({1, 1}, {5, 1});
  edit->CopySelection();
  std::string converted;
  ASSERT_TRUE(platform::EncodeCodePage(0, text, converted));
  const std::vector<std::uint8_t> block = toolkit::TheClipboard().GetBuffer(BlockClipboardFormat());
  std::vector<std::uint8_t> expected{0};
  expected.insert(expected.end(), converted.begin(), converted.end());
  expected.push_back(0);
  EXPECT_EQ(block, expected);
  EXPECT_EQ(ReadClipboardText(), text);
}

TEST_F(CodeEditClipboardTest, ClipboardTextIsReadWithinItsBlock) {
  const char16_t unterminated[] = {u'a', u'b', u'c', u'd'};
  // The size given is three characters with no terminator, so reading must stop at the block's
  // size and never reach 'd'.
  toolkit::TheClipboard().SetBuffer(toolkit::cfUnicodeText, unterminated, 3 * sizeof(char16_t));
  EXPECT_EQ(ReadClipboardText(), u"abc");
}

TEST_F(CodeEditClipboardTest, AColumnIsCopiedAtItsFullWidth) {
  Load("abcd\nx\nabcd");
  edit->SetOptions(edit->Options() | eoTrimTrailingSpaces);
  edit->SetActiveSelectionMode(smColumn);
  edit->SetSelection({2, 1}, {4, 3});
  edit->CopySelection();
  EXPECT_EQ(ReadClipboardText(), u"bc\r\n  \r\nbc");
  EXPECT_TRUE(edit->HasOption(eoTrimTrailingSpaces));
}

// While read-only, cut and paste change nothing and PasteAllowed is false. Once writable, cut puts
// "two" on the clipboard and one Undo restores the whole line.
TEST_F(CodeEditClipboardTest, CutIsOneStepAndReadOnlyRefusesIt) {
  Load("one {two| three");
  edit->SetReadOnly(true);
  edit->RunCommand(ecCut);
  edit->RunCommand(ecPaste);
  EXPECT_EQ(Marked(), "one {two| three");
  EXPECT_FALSE(edit->PasteAllowed());
  edit->SetReadOnly(false);
  edit->RunCommand(ecCut);
  EXPECT_EQ(Marked(), "one | three");
  EXPECT_EQ(ReadClipboardText(), u"two");
  EXPECT_TRUE(edit->PasteAllowed());
  edit->Undo();
  EXPECT_EQ(Plain(edit->Text()), "one two three");
  // The window messages do the same.
  Load("{ab|c");
  // The Copy and Paste window messages act like the commands. "ab" is copied and pasted at column
  // 4, giving "abcab|".
  edit->Perform(toolkit::msg::Copy, 0, 0);
  edit->SetCaretXY({4, 1});
  edit->Perform(toolkit::msg::Paste, 0, 0);
  EXPECT_EQ(Marked(), "abcab|");
}

}  // namespace

}  // namespace code_edit_clipboard_test
