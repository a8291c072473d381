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

}  // namespace

}  // namespace code_edit_line_mode_test
