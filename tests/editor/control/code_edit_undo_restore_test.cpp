// Undo gives back exactly what was there: the text of a selection that
// began past a line's end, and the marks of lines that a case change or a
// join touched.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "code_edit_fixture.h"

namespace code_edit_undo_restore_test {

using namespace editor;

namespace {

class CodeEditUndoRestoreTest : public CodeEditTest {};

struct Edit {
  const char* what;
  std::function<void(TCustomCodeEdit&)> run;
};

// The selection runs from a point past the end of "ab" (eoScrollPastEol)
// into the next line; removing it joins the lines at the text's end.
TEST_F(CodeEditUndoRestoreTest, ASelectionBeginningPastTheLineEndComesBackUnpadded) {
  struct Case {
    const char* what;
    const char* marked;
    TCodeEditorCommand command;
    toolkit::Char typed;
    const char* changed;
  };
  const Case cases[] = {
      {"Delete", "ab~~~{\ncdefg|h", ecDeleteChar, 0, "ab|h"},
      {"Delete of a selection drawn upwards", "ab~~~|\ncdefg{h", ecDeleteChar, 0, "ab|h"},
      {"Backspace", "ab~~~{\ncdefg|h", ecDeleteLastChar, 0, "ab|h"},
      {"Cut", "ab~~~{\ncdefg|h", ecCut, 0, "ab|h"},
      {"typing over it", "ab~~~{\ncdefg|h", ecChar, u'x', "abx|h"},
      {"both ends past their lines", "ab~~~{\ncd~~~|\nef", ecDeleteChar, 0, "ab|\nef"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.marked);
    const toolkit::String original = edit->Text();
    edit->RunCommand(c.command, c.typed, nullptr);
    EXPECT_EQ(Marked(), c.changed);
    EXPECT_TRUE(edit->Modified());
    edit->Undo();
    EXPECT_EQ(toolkit::ToUtf8(edit->Text()), toolkit::ToUtf8(original));
    EXPECT_FALSE(edit->Modified());
    edit->Redo();
    std::string changed = c.changed;
    std::erase(changed, '|');
    std::string redone = toolkit::ToUtf8(edit->Text());
    std::erase(redone, '\r');
    EXPECT_EQ(redone, changed);
    EXPECT_TRUE(edit->Modified());
  }
}

// A case change keeps the line count, so every mark stays on its line,
// through the change, its undo and its redo.
TEST_F(CodeEditUndoRestoreTest, ACaseChangeKeepsTheMarksOfItsLines) {
  const Edit edits[] = {
      {"a running block", [](TCustomCodeEdit& e) {
         e.SetSelection({2, 1}, {2, 3});
         e.RunCommand(ecUpperCaseBlock);
       }},
      {"a line block", [](TCustomCodeEdit& e) {
         e.SetActiveSelectionMode(smLine);
         e.SetSelection({2, 1}, {2, 3});
         e.RunCommand(ecToggleCaseBlock);
       }},
      {"a column block", [](TCustomCodeEdit& e) {
         e.SetActiveSelectionMode(smColumn);
         e.SetSelection({1, 1}, {3, 3});
         e.RunCommand(ecUpperCaseBlock);
       }},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.what);
    Load("abc\ndef\nghi\njkl");
    edit->PlaceBookmark(1, 1, 2);
    TCodeEditMark* third = AddMark(3);
    TCodeEditMark* fourth = AddMark(4);
    const toolkit::String original = edit->Text();
    e.run(*edit);
    ASSERT_NE(edit->Text(), original);
    const auto marksStay = [&](const char* when) {
      EXPECT_EQ(edit->Bookmark(1)->Line(), 2) << when;
      EXPECT_EQ(third->Line(), 3) << when;
      EXPECT_EQ(fourth->Line(), 4) << when;
    };
    marksStay("changed");
    edit->Undo();
    EXPECT_EQ(edit->Text(), original);
    marksStay("undone");
    edit->Redo();
    marksStay("redone");
    edit->Marks().Clear();
    edit->SetActiveSelectionMode(smNormal);
  }
}

// A join moves the lower line's marks onto the upper one; undoing it gives
// them back to their line, and redo joins them again.
TEST_F(CodeEditUndoRestoreTest, UndoingAJoinGivesTheMarksBackToTheirLines) {
  const Edit edits[] = {
      {"Backspace at the start of a line", [](TCustomCodeEdit& e) {
         e.MoveCaretCollapse({1, 2});
         e.RunCommand(ecDeleteLastChar);
       }},
      {"Delete at the end of a line", [](TCustomCodeEdit& e) {
         e.MoveCaretCollapse({3, 1});
         e.RunCommand(ecDeleteChar);
       }},
      {"Delete past the end of a line", [](TCustomCodeEdit& e) {
         e.MoveCaretCollapse({5, 1});
         e.RunCommand(ecDeleteChar);
       }},
      {"deleting the word at a line end", [](TCustomCodeEdit& e) {
         e.MoveCaretCollapse({3, 1});
         e.RunCommand(ecDeleteWord);
       }},
      {"a selection over two line breaks", [](TCustomCodeEdit& e) {
         e.SetSelection({2, 1}, {1, 3});
         e.RunCommand(ecDeleteChar);
       }},
      {"deleting the whole second line", [](TCustomCodeEdit& e) {
         e.MoveCaretCollapse({1, 2});
         e.RunCommand(ecDeleteLine);
       }},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.what);
    Load("ab\ncd\nef\ngh");
    edit->PlaceBookmark(1, 1, 2);
    TCodeEditMark* first = AddMark(1);
    TCodeEditMark* third = AddMark(3);
    TCodeEditMark* fourth = AddMark(4);
    const toolkit::String original = edit->Text();
    e.run(*edit);
    ASSERT_NE(edit->Text(), original);
    const int movedThird = third->Line();
    edit->Undo();
    EXPECT_EQ(edit->Text(), original);
    EXPECT_EQ(first->Line(), 1);
    EXPECT_EQ(edit->Bookmark(1)->Line(), 2);
    EXPECT_EQ(third->Line(), 3);
    EXPECT_EQ(fourth->Line(), 4);
    edit->Redo();
    EXPECT_EQ(third->Line(), movedThird) << "redo joins again";
    edit->Undo();
    EXPECT_EQ(edit->Bookmark(1)->Line(), 2) << "and undo splits again";
    EXPECT_EQ(third->Line(), 3);
    edit->Marks().Clear();
  }
}

}  // namespace

}  // namespace code_edit_undo_restore_test
