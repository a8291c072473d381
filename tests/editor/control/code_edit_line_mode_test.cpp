// Lines put over a line selection take exactly the selected lines' place,
// in insert and in overwrite mode, wherever the selection ends.
#include <gtest/gtest.h>

#include "code_edit_fixture.h"

namespace code_edit_line_mode_test {

using namespace editor;

namespace {

class LineMode : public CodeEditTest {
 protected:
  std::string Lines() const {
    std::string out;
    for (int i = 0; i < edit->Lines().Count(); ++i) out += toolkit::ToUtf8(edit->Lines().Get(i)) + "/";
    return out;
  }
};

TEST_F(LineMode, NewLinesReplaceTheSelectedLinesInPlace) {
  const struct {
    const char* before;
    bool overwrite;
    const char* after;
  } cases[] = {
      {"a\n{b\nc|\nd", false, "a/X/Y/d/"},
      {"a\n{b\nc|\nd", true, "a/X/Y/d/"},
      {"a\n{b\nc|", false, "a/X/Y/"},
      {"a\n{b\nc|", true, "a/X/Y/"},
      {"{a\nb\nc|", false, "X/Y/"},
      {"{a\nb\nc|", true, "X/Y/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << (c.overwrite ? " overwrite" : ""));
    Load(c.before);
    edit->SetActiveSelectionMode(smLine);
    edit->SetInsertMode(!c.overwrite);
    edit->InsertInMode(smLine, u"X\r\nY", true);
    EXPECT_EQ(Lines(), c.after);
    edit->Undo();
    EXPECT_EQ(Lines(), std::string(c.before).find("d") != std::string::npos ? "a/b/c/d/" : "a/b/c/");
  }
}

TEST_F(LineMode, CuttingEveryLineAndPastingThemBackChangesNothing) {
  Load("{a\nb|");
  edit->SetActiveSelectionMode(smLine);
  const toolkit::String cut = edit->SelectedText();
  edit->RunCommand(ecDeleteChar);
  EXPECT_EQ(edit->Text(), u"");
  edit->SetActiveSelectionMode(smLine);
  edit->InsertInMode(smLine, cut, true);
  EXPECT_EQ(Lines(), "a/b/");
}

// A line selection dragged with the mouse lands as whole lines before the
// drop line, the drop line taken in the text before the move.
TEST_F(LineMode, DraggedLinesLandBeforeTheDropLine) {
  const struct {
    const char* what;
    int row;
    toolkit::ShiftState shift;
    const char* after;
  } cases[] = {
      {"moved down", 4, 0, "ef/ab/cd/gh/xx/"},
      {"moved to the last line", 5, 0, "ef/gh/ab/cd/xx/"},
      {"copied with Ctrl", 4, toolkit::ssCtrl, "ab/cd/ef/ab/cd/gh/xx/"},
  };
  for (const auto& c : cases) {
    for (const bool upwards : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (upwards ? ", selected upwards" : ""));
      // Undo leaves the line mode active while the normal mode is chosen.
      Load(upwards ? "ab\n|cd\nef\ngh\nxx" : "|ab\ncd\nef\ngh\nxx");
      edit->RunCommand(ecLineSelect);
      edit->RunCommand(ecDeleteChar);
      edit->RunCommand(ecNormalSelect);
      edit->RunCommand(ecUndo);
      edit->RunCommand(upwards ? ecSelUp : ecSelDown);
      ASSERT_EQ(edit->SelectedText(), u"ab\r\ncd\r\n");
      const int y = (c.row - 1) * edit->LineHeight() + 1;
      ASSERT_TRUE(edit->DropTextFrom(edit.get(), edit->Gutter().Width() + 2 + edit->CharWidth(), y, c.shift));
      EXPECT_EQ(Lines(), c.after);
      EXPECT_EQ(edit->SelectedText(), u"ab\r\ncd\r\n");
      edit->Undo();
      EXPECT_EQ(Lines(), "ab/cd/ef/gh/xx/");
      edit->Redo();
      EXPECT_EQ(Lines(), c.after);
    }
  }
  // Lines ending with the last one gain their break where they land.
  Load("ab\ncd\n{gh\nxx|");
  edit->SetActiveSelectionMode(smLine);
  ASSERT_TRUE(edit->DropTextFrom(edit.get(), edit->Gutter().Width() + 2, 1, 0));
  EXPECT_EQ(Lines(), "gh/xx/ab/cd/");
  edit->Undo();
  EXPECT_EQ(Lines(), "ab/cd/gh/xx/");
}

}  // namespace

}  // namespace code_edit_line_mode_test
