// Reading and replacing the selection in its three modes, and undo and
// redo of every kind of change the editor records.
#include <gtest/gtest.h>

#include <functional>

#include "code_edit_fixture.h"
#include "editor/text/text_file_loader.h"

namespace code_edit_text_test {

using namespace editor;

namespace {

// Adds one helper to the shared fixture, so that each test can draw a selection in a chosen mode
// with a single call.
class CodeEditTextTest : public CodeEditTest {
 protected:
  // The mode is set before the selection so that the anchor and end are taken in that mode, and
  // the caret is placed on end first so that it stands at the selection's moving end.
  void Select(BufferPos anchor, BufferPos end, TCodeSelectionMode mode) {
    edit->SetActiveSelectionMode(mode);
    edit->MoveCaretEx(false, end);
    edit->SetSelection(anchor, end);
  }
};

TEST_F(CodeEditTextTest, SelectedTextInTheThreeModes) {
  Load("one\ntwo\nthree|");
  // Normal mode runs from column 2 of "one" up to column 3 of "two", so the result is "ne", a
  // break, then "tw".
  Select({2, 1}, {3, 2}, smNormal);
  EXPECT_EQ(edit->SelectedText(), u"ne\r\ntw");
  // Line mode takes whole lines whatever the columns are, each line with its break.
  Select({2, 1}, {3, 2}, smLine);
  EXPECT_EQ(edit->SelectedText(), u"one\r\ntwo\r\n");
  Select({2, 2}, {1, 3}, smLine);
  EXPECT_EQ(edit->SelectedText(), u"two\r\nthree");
  // Columns 2 to 4 of each line. "one" and "two" give two characters each, padded with a space to
  // the block's width of three, and "three" gives "hre".
  Select({5, 3}, {2, 1}, smColumn);
  EXPECT_EQ(edit->SelectedText(), u"ne \r\nwo \r\nhre");
  // The same block, read again after the option is switched on, drops that padding.
  edit->SetOptions(edit->Options() | eoTrimTrailingSpaces);
  EXPECT_EQ(edit->SelectedText(), u"ne\r\nwo\r\nhre");
  // Anchor and end share one column, so the block has no width: nothing is selected and the text
  // is empty.
  Select({2, 1}, {2, 3}, smColumn);
  EXPECT_FALSE(edit->SelAvail());
  EXPECT_EQ(edit->SelectedText(), u"");
}

TEST_F(CodeEditTextTest, AColumnWithTabsCountsDisplayColumns) {
  edit->SetTabWidth(4);
  Load("\tab\nxxxxxyz|");
  Select({2, 1}, {7, 2}, smColumn);
  EXPECT_EQ(edit->SelectedText(), u"ab\r\nxy");
}

// A column from display column 4 to 7 over lines that end inside it with a
// tab (tab width 8): their part of the block is empty, and every column edit
// works on them as on short lines.
struct TabEndCase {
  const char* name;
  const char16_t* before;
  std::function<void(TCustomCodeEdit&)> change;
  const char16_t* after;
};

// Each line "x\t" or "y\t" ends in a tab that runs past display 7, so these lines add nothing to
// the block. "typing over" puts the character on the first row only, and "column paste" puts one
// pasted line after each tab.
const TabEndCase kTabEndCases[] = {
    {"delete", u"abcdefghij\r\nx\t\r\ny\t\r\nabcdefghij", [](TCustomCodeEdit& e) { e.RunCommand(ecDeleteChar); },
     u"abcghij\r\nx\t\r\ny\t\r\nabcghij"},
    {"upper case", u"abcdefghij\r\nx\t\r\ny\t\r\nabcdefghij",
     [](TCustomCodeEdit& e) { e.RunCommand(ecUpperCaseBlock); }, u"abcDEFghij\r\nx\t\r\ny\t\r\nabcDEFghij"},
    {"typing over", u"abcdefghij\r\nx\t\r\ny\t\r\nabcdefghij",
     [](TCustomCodeEdit& e) { e.RunCommand(ecChar, u'Z', nullptr); }, u"abcZghij\r\nx\t\r\ny\t\r\nabcghij"},
    {"column paste", u"abcdefghij\r\nx\t\r\ny\t\r\nabcdefghij",
     [](TCustomCodeEdit& e) { e.InsertInMode(smColumn, u"1\r\n2\r\n3\r\n4", true); },
     u"abc1ghij\r\nx\t2\r\ny\t3\r\nabc4ghij"},
    {"unindent", u"abc efghij\r\nx\t\r\ny\t\r\nabc efghij", [](TCustomCodeEdit& e) { e.RunCommand(ecBlockUnindent); },
     u"abcefghij\r\nx\t\r\ny\t\r\nabcefghij"},
};

// Before the cases run, the selected text is checked first: the two tab lines give empty rows,
// without padding.
TEST_F(CodeEditTextTest, ColumnEditsWorkOnLinesEndingInATab) {
  edit->SetText(kTabEndCases[0].before);
  Select({4, 1}, {7, 4}, smColumn);
  // A tab covering the block is no part of it, and its line no short line.
  EXPECT_EQ(toolkit::ToUtf8(edit->SelectedText()), "def\r\n\r\n\r\ndef");
  for (const TabEndCase& c : kTabEndCases) {
    SCOPED_TRACE(c.name);
    edit->SetText(c.before);
    // The history is cleared so that the single Undo at the end of the loop takes back only this
    // case's change, not the SetText.
    edit->ClearUndo();
    Select({4, 1}, {7, 4}, smColumn);
    c.change(*edit);
    EXPECT_EQ(toolkit::ToUtf8(edit->Text()), toolkit::ToUtf8(c.after));
    edit->Undo();
    EXPECT_EQ(toolkit::ToUtf8(edit->Text()), toolkit::ToUtf8(c.before));
  }
}

// Without a tab width set here, the tab in "x\t" spans display 2 to 8 (width 8), so "efghij"
// starts at display 9.
TEST_F(CodeEditTextTest, UpAndDownIntoATrailingTabLandAfterIt) {
  Load("abcd|efghij\nx\t\nabcdefghij");
  // The caret at display 5 lands inside the tab, so it moves on to buffer column 3, just after the
  // tab.
  edit->RunCommand(ecDown);
  EXPECT_EQ(edit->CaretXY(), (BufferPos{3, 2})) << "display column 5 lies inside the tab";
  edit->MoveCaretCollapse({12, 3});
  edit->RunCommand(ecUp);
  EXPECT_EQ(edit->CaretXY(), (BufferPos{6, 2})) << "past the tab each column is one character";
}

// Each case: the text, a change made on it, the text after; undo must give
// the text before and redo the text after.
struct ReplaceCase {
  const char* name;
  const char* before;
  std::function<void(TCustomCodeEdit&)> change;
  const char16_t* after;
};

const ReplaceCase kReplaceCases[] = {
    {"normal over lines", "ab\ncd\nef|",
     [](TCustomCodeEdit& e) {
       e.SetSelection({2, 1}, {2, 3});
       e.ReplaceSelection(u"X\r\nY");
     },
     u"aX\r\nYf"},
    {"line mode over two lines", "ab\ncd\nef|",
     [](TCustomCodeEdit& e) {
       e.SetActiveSelectionMode(smLine);
       e.SetSelection({2, 1}, {1, 2});
       e.ReplaceSelection(u"new\r\n");
     },
     u"new\r\nef"},
    {"line mode to the last line", "ab\ncd\nef|",
     [](TCustomCodeEdit& e) {
       e.SetActiveSelectionMode(smLine);
       e.SetSelection({1, 2}, {1, 3});
       e.ReplaceSelection(u"");
     },
     u"ab"},
    {"column over short lines", "abcdef\nab\nabcdef|",
     [](TCustomCodeEdit& e) {
       e.SetActiveSelectionMode(smColumn);
       e.SetSelection({2, 1}, {5, 3});
       e.ReplaceSelection(u"1\r\n2\r\n3");
     },
     u"a1ef\r\na2\r\na3ef"},
    {"column paste below the last line", "ab|",
     [](TCustomCodeEdit& e) {
       e.MoveCaretCollapse({5, 1});
       e.InsertInMode(smColumn, u"x\r\ny\r\nz", true);
     },
     u"ab  x\r\n    y\r\n    z"},
    {"line insert pushes lines down", "ab\n|cd",
     [](TCustomCodeEdit& e) { e.InsertInMode(smLine, u"new1\r\nnew2", true); },
     u"ab\r\nnew1\r\nnew2\r\ncd"},
    {"line insert in overwrite mode replaces lines", "|ab\ncd\nef",
     [](TCustomCodeEdit& e) {
       // In overwrite mode, the two inserted lines replace the first two lines rather than pushing
       // them down.
       e.SetInsertMode(false);
       e.InsertInMode(smLine, u"X\r\nY", true);
     },
     u"X\r\nY\r\nef"},
};

TEST_F(CodeEditTextTest, ReplacingInEachModeUndoesAndRedoes) {
  for (const ReplaceCase& c : kReplaceCases) {
    SCOPED_TRACE(c.name);
    Load(c.before);
    const toolkit::String before = edit->Text();
    c.change(*edit);
    EXPECT_EQ(toolkit::ToUtf8(edit->Text()), toolkit::ToUtf8(c.after));
    edit->Undo();
    EXPECT_EQ(toolkit::ToUtf8(edit->Text()), toolkit::ToUtf8(before));
    edit->Redo();
    EXPECT_EQ(toolkit::ToUtf8(edit->Text()), toolkit::ToUtf8(c.after));
    // Only the overwrite case turns insert mode off. Restoring it here keeps overwrite mode from
    // outliving that case.
    edit->SetInsertMode(true);
  }
}

TEST_F(CodeEditTextTest, InsertingWithoutRecordingLeavesNoUndo) {
  Load("ab|");
  // The last argument false inserts the text without recording a change, so nothing is left to
  // undo.
  edit->InsertInMode(smNormal, u"cd", false);
  EXPECT_EQ(Marked(), "abcd|");
  EXPECT_FALSE(edit->CanUndo());
}

// One change of each kind and the kind it records.
struct KindCase {
  std::uint8_t kind;
  const char* before;
  std::function<void(TCustomCodeEdit&)> change;
};

// In each marked text, "{" is the anchor and "|" the caret. Selecting d back to b ("a|bc{d") and b
// forward to d ("a{bc|d") record different kinds. The "~" marks after "ab" put the caret past the
// line's end, so typing there fills spaces.
const KindCase kKindCases[] = {
    {ck::Insert, "ab|", [](TCustomCodeEdit& e) { e.RunCommand(ecChar, u'c', nullptr); }},
    {ck::Paste, "ab|", [](TCustomCodeEdit& e) { e.InsertInMode(smColumn, u"x\r\ny", true); }},
    {ck::DragDropInsert, "{ab|cd", [](TCustomCodeEdit& e) { e.DropTextFrom(&e, e.Gutter().Width() + 2 + 4 * e.CharWidth(), 1, 0); }},
    {ck::DeleteBackwardSelection, "a|bc{d", [](TCustomCodeEdit& e) { e.RunCommand(ecDeleteChar); }},
    {ck::DeleteSelection, "a{bc|d", [](TCustomCodeEdit& e) { e.RunCommand(ecDeleteChar); }},
    {ck::LineBreak, "ab|cd", [](TCustomCodeEdit& e) { e.RunCommand(ecLineBreak); }},
    {ck::Indent, "{ab\ncd|", [](TCustomCodeEdit& e) { e.RunCommand(ecBlockIndent); }},
    {ck::Unindent, "  ab|", [](TCustomCodeEdit& e) { e.RunCommand(ecBlockUnindent); }},
    {ck::DeleteAfterCaret, "a|bc", [](TCustomCodeEdit& e) { e.RunCommand(ecDeleteChar); }},
    {ck::DeleteBeforeCaret, "ab|c", [](TCustomCodeEdit& e) { e.RunCommand(ecDeleteLastChar); }},
    {ck::CaseChange, "a|b c", [](TCustomCodeEdit& e) { e.RunCommand(ecUpperCase); }},
    {ck::CaseChangeBlock, "{ab| c", [](TCustomCodeEdit& e) { e.RunCommand(ecUpperCaseBlock); }},
    {ck::Deletion, "ab|cd\nx", [](TCustomCodeEdit& e) { e.RunCommand(ecDeleteLine); }},
    {ck::Overwrite, "a|bc", [](TCustomCodeEdit& e) {
       e.SetInsertMode(false);
       e.RunCommand(ecChar, u'x', nullptr);
     }},
    {ck::FillSpaces, "ab~~|", [](TCustomCodeEdit& e) { e.RunCommand(ecChar, u'x', nullptr); }},
};

TEST_F(CodeEditTextTest, EveryChangeKindRoundTripsThroughUndoAndRedo) {
  for (const KindCase& c : kKindCases) {
    SCOPED_TRACE(std::to_string(c.kind) + " on " + c.before);
    Load(c.before);
    const toolkit::String before = edit->Text();
    c.change(*edit);
    const toolkit::String after = edit->Text();
    ASSERT_NE(after, before);
    bool recorded = false;
    std::vector<std::unique_ptr<TCodeEditUndoItem>> items;
    while (edit->UndoList().HasChanges()) items.push_back(edit->UndoList().TakeTopItem());
    for (auto& item : items) recorded = recorded || item->changeKind == c.kind;
    // The items are put back in reverse order of taking, which rebuilds the list exactly as it was
    // for the undo that follows.
    for (auto it = items.rbegin(); it != items.rend(); ++it) edit->UndoList().PutItem(std::move(*it));
    EXPECT_TRUE(recorded);
    edit->Undo();
    EXPECT_EQ(toolkit::ToUtf8(edit->Text()), toolkit::ToUtf8(before));
    // One Undo must take back the whole change, and one Redo must replay all of it.
    EXPECT_FALSE(edit->CanUndo());
    edit->Redo();
    EXPECT_EQ(toolkit::ToUtf8(edit->Text()), toolkit::ToUtf8(after));
    EXPECT_FALSE(edit->CanRedo());
  }
}

TEST_F(CodeEditTextTest, BlockIndentsUndoOneAtATimeEvenWhenGrouped) {
  // With a tab width of 2, each indent adds two spaces. Each of the two indents is its own undo
  // step.
  edit->SetTabWidth(2);
  Load("{ab\ncd|");
  edit->RunCommand(ecBlockIndent);
  edit->RunCommand(ecBlockIndent);
  EXPECT_EQ(edit->Text(), u"    ab\r\n    cd");
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"  ab\r\n  cd");
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"ab\r\ncd");
}

TEST_F(CodeEditTextTest, BracketedGroupsUndoAndRedoWhole) {
  Load("|");
  // The PasteBegin and PasteEnd items bracket the three commands into one group. The 'c' typed
  // after the bracket stays a step of its own, so the first Undo removes only 'c'.
  edit->UndoList().RecordChange(ck::PasteBegin, {1, 1}, {1, 1}, u"", smNormal);
  edit->RunCommand(ecChar, u'a', nullptr);
  edit->RunCommand(ecLineBreak);
  edit->RunCommand(ecChar, u'b', nullptr);
  edit->UndoList().RecordChange(ck::PasteEnd, {1, 1}, {1, 1}, u"", smNormal);
  edit->RunCommand(ecChar, u'c', nullptr);
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"a\r\nb");
  edit->Undo();
  // The second Undo takes back the whole bracket, which leaves nothing else to undo.
  EXPECT_EQ(edit->Text(), u"");
  EXPECT_FALSE(edit->CanUndo());
  edit->Redo();
  EXPECT_EQ(edit->Text(), u"a\r\nb");
}

// In a file whose lines end in several kinds of break, edits leave the
// other lines' breaks alone: a line broken in two keeps its break after the
// rest of its text, lines joined end as the last of them did, and a new
// line takes the file's main kind (LF here); undo and redo give the
// breaks back.
TEST_F(CodeEditTextTest, EditsKeepTheOtherLinesBreaks) {
  // Line a ends in LF, line b in CRLF, line c in LF, and line d has no break.
  const toolkit::String file = u"a\nb\r\nc\nd";
  const struct {
    const char* what;
    BufferPos caret;
    std::function<void(TCustomCodeEdit&)> edit;
    const char16_t* saved;
  } cases[] = {
      {"a line after a", {2, 1}, [](TCustomCodeEdit& e) { e.RunCommand(ecLineBreak); e.RunCommand(ecChar, u'n', nullptr); },
       u"a\nn\nb\r\nc\nd"},
      {"a line after b", {2, 2}, [](TCustomCodeEdit& e) { e.RunCommand(ecLineBreak); e.RunCommand(ecChar, u'n', nullptr); },
       u"a\nb\r\nn\nc\nd"},
      {"a line before b", {1, 2},
       [](TCustomCodeEdit& e) {
         e.RunCommand(ecLineBreak);
         e.RunCommand(ecUp);
         e.RunCommand(ecChar, u'n', nullptr);
       },
       u"a\nn\nb\r\nc\nd"},
      {"b broken in two", {1, 2}, [](TCustomCodeEdit& e) { e.RunCommand(ecChar, u'x', nullptr); e.RunCommand(ecLineBreak); },
       u"a\nx\nb\r\nc\nd"},
      {"b joined to c", {2, 2}, [](TCustomCodeEdit& e) { e.RunCommand(ecDeleteChar); }, u"a\nbc\nd"},
      {"a joined to b", {1, 2}, [](TCustomCodeEdit& e) { e.RunCommand(ecDeleteLastChar); }, u"ab\r\nc\nd"},
      {"b deleted", {1, 2}, [](TCustomCodeEdit& e) { e.RunCommand(ecDeleteLine); }, u"a\nc\nd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The bytes go through the stream loader, so each line keeps its own break, which FileText
    // then reports.
    toolkit::MemoryStream in;
    const std::string bytes = toolkit::ToUtf8(file);
    in.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    in.SetPosition(0);
    TTextEncoding encoding = TTextEncoding::teUtf8;
    bool hasBom = false;
    LoadTextFromStream(edit->Lines(), in, encoding, hasBom);
    edit->SetModified(false);
    edit->MoveCaretCollapse(c.caret);
    c.edit(*edit);
    EXPECT_EQ(edit->Lines().FileText(), c.saved);
    while (edit->CanUndo()) edit->Undo();
    EXPECT_EQ(edit->Lines().FileText(), file);
    while (edit->CanRedo()) edit->Redo();
    EXPECT_EQ(edit->Lines().FileText(), c.saved);
  }
}

TEST_F(CodeEditTextTest, ANewChangeEmptiesTheRedoList) {
  Load("|");
  edit->RunCommand(ecChar, u'a', nullptr);
  edit->Undo();
  EXPECT_TRUE(edit->CanRedo());
  // Typing after an undo starts a new branch, so the undone 'a' can no longer be redone.
  edit->RunCommand(ecChar, u'b', nullptr);
  EXPECT_FALSE(edit->CanRedo());
  edit->SetReadOnly(true);
  // The editor is read-only, so this Undo leaves "b" in place.
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"b");
}

}  // namespace

}  // namespace code_edit_text_test
