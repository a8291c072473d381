// A character beyond U+FFFF is two code units: the caret never stands
// between them, and deleting takes both.
#include <gtest/gtest.h>

#include <string>

#include "code_edit_fixture.h"

namespace code_edit_surrogate_pair_test {

using namespace editor;

namespace {

class SurrogatePairs : public CodeEditTest {};

// "😀" is at columns 2 and 3 of "a😀b".
TEST_F(SurrogatePairs, TheCaretStepsOverAPair) {
  const struct {
    const char* before;
    TCodeEditorCommand command;
    const char* after;
  } cases[] = {
      {"a|😀b", ecRight, "a😀|b"},
      {"a😀|b", ecLeft, "a|😀b"},
      {"a|😀b", ecSelRight, "a{😀|b"},
      {"a😀|b", ecDeleteLastChar, "a|b"},
      {"a|😀b", ecDeleteChar, "a|b"},
      {"😀|😀", ecDeleteLastChar, "|😀"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    Load(c.before);
    edit->RunCommand(c.command);
    EXPECT_EQ(Marked(), c.after);
    edit->RunCommand(ecUndo);
    std::string text = c.before;
    std::erase(text, '|');
    EXPECT_EQ(edit->LineText(1), toolkit::FromUtf8(text));
  }
}

// A character typed over a pair replaces both halves; a pair typed over a
// text replaces one character.
TEST_F(SurrogatePairs, OverwritingTakesAndTypesWholePairs) {
  Load("a|😀b");
  edit->SetInsertMode(false);
  edit->RunCommand(ecChar, u'x', nullptr);
  EXPECT_EQ(Marked(), "ax|b");
  edit->Undo();
  EXPECT_EQ(Marked(), "a|😀b");
  edit->Redo();
  EXPECT_EQ(Marked(), "ax|b");
  Load("a|bc");
  for (const char16_t c : std::u16string(u"😀")) edit->RunCommand(ecChar, c, nullptr);
  EXPECT_EQ(Marked(), "a😀|c");
  edit->Undo();
  EXPECT_EQ(Marked(), "a|bc");
  // Typed in insert mode, one change even without eoGroupUndo.
  edit->SetInsertMode(true);
  edit->SetOptions(edit->Options() & ~eoGroupUndo);
  for (const char16_t c : std::u16string(u"😀")) edit->RunCommand(ecChar, c, nullptr);
  EXPECT_EQ(Marked(), "a😀|bc");
  edit->Undo();
  EXPECT_EQ(Marked(), "a|bc");
}

// On in the direction it moves.
TEST_F(SurrogatePairs, ACaretPlacedInsideAPairMovesPastIt) {
  Load("a😀b|");
  edit->SetCaretXY({3, 1});
  EXPECT_EQ(edit->CaretXY(), (BufferPos{2, 1}));
  edit->SetCaretXY({3, 1});
  EXPECT_EQ(edit->CaretXY(), (BufferPos{4, 1}));
  edit->RunCommand(ecDeleteLastChar);
  EXPECT_EQ(Marked(), "a|b");
}

}  // namespace

}  // namespace code_edit_surrogate_pair_test
