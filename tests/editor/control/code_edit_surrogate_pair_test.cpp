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
