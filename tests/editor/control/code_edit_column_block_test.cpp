// Column blocks as a whole: replacing inside one, selecting all while the
// column mode is chosen, and moving or copying one with the mouse.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "code_edit_fixture.h"
#include "editor/control/plain_search.h"
#include "editor/text/undo_list.h"
#include "toolkit/headless/headless_backend.h"

namespace code_edit_column_block_test {

using namespace editor;

namespace {

class CodeEditColumnBlockTest : public CodeEditTest {
 protected:
  // Loads the text and selects the block between two positions.
  void LoadBlock(const char16_t* text, BufferPos anchor, BufferPos end) {
    edit->SetText(text);
    edit->ClearUndo();
    edit->SetActiveSelectionMode(smColumn);
    edit->MoveCaretEx(false, end);
    edit->SetSelection(anchor, end);
  }
  std::string Text() const {
    std::string text = toolkit::ToUtf8(edit->Text());
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
  }
  int X(int column) const { return edit->Gutter().Width() + 2 + (column - 1) * edit->CharWidth(); }
  int Y(int row) const { return (row - 1) * edit->LineHeight() + 1; }
  void Mouse(std::uint32_t message, int x, int y, std::uintptr_t keys = toolkit::mkLButton) {
    edit->Perform(message, keys, toolkit::PackPoint(x, y));
  }
};

// Every match that lies inside the block is replaced once; matches reaching
// out of it stay, however far replacements have moved the line's rest.
TEST_F(CodeEditColumnBlockTest, ReplaceAllReplacesTheMatchesInsideTheBlockOnly) {
  struct Case {
    const char* what;
    const char16_t* text;
    BufferPos anchor, end;
    const char16_t* search;
    const char16_t* replacement;
    int count;
    const char* replaced;
  };
  const Case cases[] = {
      {"a shorter replacement", u"aaaaaa\r\naaaaaa", {2, 1}, {6, 2}, u"aa", u"b", 2, "aabaa\naabaa"},
      {"a longer replacement", u"aaaaaa\r\naaaaaa", {2, 1}, {6, 2}, u"a", u"bb", 8, "abbbbbbbba\nabbbbbbbba"},
      {"a replacement holding the match", u"xaax\r\naaaa", {2, 1}, {4, 2}, u"a", u"aa", 4, "xaaaax\naaaaaa"},
      {"the block drawn from right to left", u"aaaaaa\r\naaaaaa", {6, 1}, {2, 2}, u"a", u"b", 8, "abbbba\nabbbba"},
      {"a tab before the block on one line", u"\taa\r\n12345678aa", {2, 1}, {10, 2}, u"a", u"b", 2,
       "\tba\n12345678ba"},
      {"a tab covering the block on one line", u"azzb\r\n\tzz zz\r\nazzb", {2, 1}, {4, 3}, u"zz", u"Q", 2,
       "aQb\n\tzz zz\naQb"},
  };
  TCodeEditPlainSearch engine(nullptr);
  edit->SetSearchEngine(&engine);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadBlock(c.text, c.anchor, c.end);
    EXPECT_EQ(edit->FindReplace(c.search, c.replacement, ssoReplaceAll | ssoSelectedOnly | ssoEntireScope), c.count);
    EXPECT_EQ(Text(), c.replaced);
    edit->Undo();
    EXPECT_EQ(edit->Text(), c.text) << "one undo step";
  }
  edit->SetSearchEngine(nullptr);
}

// Without "selected only" the range is the whole text, whatever mode the
// selection is in: the range's end follows the replacements on its line.
TEST_F(CodeEditColumnBlockTest, ReplaceAllOverTheWholeTextIgnoresTheSelectionMode) {
  TCodeEditPlainSearch engine(nullptr);
  edit->SetSearchEngine(&engine);
  for (TCodeSelectionMode mode : {smColumn, smLine, smNormal}) {
    for (const bool selected : {false, true}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << (selected ? " with a selection" : ""));
      LoadBlock(u"xa\r\naaaa", {1, 1}, {5, 2});
      edit->SetActiveSelectionMode(mode);
      if (!selected) edit->MoveCaretCollapse({5, 2});
      EXPECT_EQ(edit->FindReplace(u"a", u"bb", ssoReplaceAll | ssoEntireScope), 5);
      EXPECT_EQ(Text(), "xbb\nbbbbbbbb");
    }
  }
  edit->SetSearchEngine(nullptr);
}

// Select all and a find leave the selection normal; choosing the column
// mode again brings it back.
TEST_F(CodeEditColumnBlockTest, ChoosingTheColumnModeAgainMakesItActive) {
  TCodeEditPlainSearch engine(nullptr);
  edit->SetSearchEngine(&engine);
  const std::function<void()> leaveColumnMode[] = {
      [&] { edit->RunCommand(ecSelectAll); },
      [&] { edit->FindReplace(u"b", u"", ssoEntireScope); },
  };
  for (const auto& leave : leaveColumnMode) {
    Load("abcd\nabcd");
    edit->RunCommand(ecColumnSelect);
    leave();
    ASSERT_EQ(edit->ActiveSelectionMode(), smNormal);
    edit->RunCommand(ecColumnSelect);
    EXPECT_EQ(edit->ActiveSelectionMode(), smColumn);
    edit->MoveCaretCollapse({1, 1});
    edit->RunCommand(ecSelDown);
    edit->RunCommand(ecSelRight);
    EXPECT_EQ(edit->SelectedText(), u"a\r\na");
  }
  edit->RunCommand(ecNormalSelect);
  edit->SetSearchEngine(nullptr);
}

TEST_F(CodeEditColumnBlockTest, SelectAllSelectsTheWholeTextInEveryMode) {
  const char16_t* const texts[] = {u"abcdef\r\nab\r\n", u"ab\r\nabcdef\r\nx", u"abc"};
  for (TCodeSelectionMode mode : {smNormal, smLine, smColumn}) {
    for (const char16_t* text : texts) {
      SCOPED_TRACE(toolkit::ToUtf8(text) + " in mode " + std::to_string(mode));
      edit->SetSelectionMode(mode);
      edit->SetText(text);
      edit->RunCommand(ecSelectAll);
      EXPECT_EQ(edit->SelectedText(), text);
      edit->RunCommand(ecCut);
      EXPECT_EQ(edit->Text(), u"") << "and cuts it all";
    }
  }
  edit->SetSelectionMode(smNormal);
}

// The drop point is taken in the text before the move: right of the block
// on one of its lines it moves left by the block's width.
TEST_F(CodeEditColumnBlockTest, AMovedOrCopiedBlockLandsAsABlockAtTheDropPoint) {
  struct Case {
    const char* what;
    int column, row;
    toolkit::ShiftState shift;
    const char* moved;
    BufferPos selectedFrom, selectedTo;
  };
  const Case cases[] = {
      {"right of the block on its line", 6, 2, 0, "adef\nadebcf\nabcbcdef", {4, 2}, {6, 3}},
      {"below the block", 1, 3, 0, "adef\nadef\nbcabcdef\nbc", {1, 3}, {3, 4}},
      {"left of the block", 1, 1, 0, "bcadef\nbcadef\nabcdef", {1, 1}, {3, 2}},
      {"copied with Ctrl", 6, 2, toolkit::ssCtrl, "abcdef\nabcdebcf\nabcdebcf", {6, 2}, {8, 3}},
  };
  const char16_t* const original = u"abcdef\r\nabcdef\r\nabcdef";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadBlock(original, {2, 1}, {4, 2});
    ASSERT_TRUE(edit->DropTextFrom(edit.get(), X(c.column), Y(c.row), c.shift));
    EXPECT_EQ(Text(), c.moved);
    EXPECT_EQ(edit->ActiveSelectionMode(), smColumn);
    EXPECT_EQ(edit->BlockBegin(), c.selectedFrom);
    EXPECT_EQ(edit->BlockEnd(), c.selectedTo);
    EXPECT_EQ(edit->SelectedText(), u"bc\r\nbc");
    edit->Undo();
    EXPECT_EQ(edit->Text(), original) << "one undo step";
  }
  // A drop inside the block's rectangle changes nothing.
  LoadBlock(original, {2, 1}, {4, 2});
  EXPECT_FALSE(edit->DropTextFrom(edit.get(), X(3), Y(2), 0));
  EXPECT_EQ(edit->Text(), original);
}

// On a block line that is short, or where a tab covers the block, the rest
// of the line moves left only by what the block took from it.
TEST_F(CodeEditColumnBlockTest, ABlockDroppedRightOfItselfFollowsTheRestOfItsLine) {
  const struct {
    const char* what;
    const char16_t* text;
    BufferPos anchor, end;
    int column, row;
    const char* moved;
  } cases[] = {
      {"a short line", u"abcdef\r\nab\r\nabcdef", {2, 1}, {4, 3}, 6, 2, "adef\na   bc\nadefb \n    bc"},
      {"a tab covering the block", u"abcdefghij\r\n\tzz\r\nabcdefghij", {3, 1}, {6, 3}, 10, 2,
       "abfghij\n\tzcdez\nabfghij\n         cde"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoadBlock(c.text, c.anchor, c.end);
    ASSERT_TRUE(edit->DropTextFrom(edit.get(), X(c.column), Y(c.row), 0));
    EXPECT_EQ(Text(), c.moved);
    // Recorded as a drop, in one undo step.
    TCodeEditUndoList items;
    items.Assign(&edit->UndoList());
    std::set<int> kinds;
    while (const std::unique_ptr<TCodeEditUndoItem> item = items.TakeTopItem()) kinds.insert(item->changeKind);
    EXPECT_TRUE(kinds.count(ck::DragDropInsert));
    EXPECT_FALSE(kinds.count(ck::Insert) || kinds.count(ck::Paste));
    edit->Undo();
    EXPECT_EQ(edit->Text(), c.text);
  }
}

// Cut and pasted back where it was, a block changes nothing: a tab whose
// cells begin in the block is part of it, one covering its edge is not.
TEST_F(CodeEditColumnBlockTest, ABlockCutAndPastedBackInPlaceChangesNothing) {
  const struct {
    const char* what;
    const char16_t* text;
    BufferPos anchor, end;
    int tabWidth;
  } cases[] = {
      {"a tab covering the block", u"abcdefghij\r\n\tzz zz\r\nabcdefghij", {3, 1}, {6, 3}, 8},
      {"tabs of width 2", u"abcdef\r\n\t\tfoo\r\nabcdef", {4, 1}, {5, 3}, 2},
      {"a tab covering the left edge", u"abcdefghijkl\r\n\tzz\r\nabcdefghijkl", {5, 1}, {10, 3}, 8},
      {"a tab reaching past the right edge", u"abcdefgh\r\nab\tc\r\nabcdefgh", {2, 1}, {5, 3}, 8},
  };
  for (const bool trim : {false, true}) {
    edit->SetOptions(trim ? edit->Options() | eoTrimTrailingSpaces : edit->Options() & ~eoTrimTrailingSpaces);
    for (const auto& c : cases) {
      for (const bool upwards : {false, true}) {
        SCOPED_TRACE(testing::Message() << c.what << (trim ? " trimmed" : "") << (upwards ? " drawn upwards" : ""));
        edit->SetTabWidth(c.tabWidth);
        LoadBlock(c.text, upwards ? c.end : c.anchor, upwards ? c.anchor : c.end);
        edit->RunCommand(ecCut);
        edit->RunCommand(ecPaste);
        EXPECT_EQ(edit->Text(), c.text);
      }
    }
  }
  edit->SetOptions(edit->Options() & ~eoTrimTrailingSpaces);
  edit->SetTabWidth(8);
}

// Undoing a change of a block puts the caret at the end of its last row.
TEST_F(CodeEditColumnBlockTest, UndoingABlockChangeEndsAtTheBlocksLastRow) {
  const struct {
    const char* what;
    TCodeEditorCommand command;
    char16_t ch;
  } cases[] = {{"deleted", ecDeleteChar, 0}, {"cut", ecCut, 0}, {"typed over", ecChar, u'Z'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoadBlock(u"abcdef\r\nabcdef\r\nabcdef", {2, 1}, {4, 3});
    edit->RunCommand(c.command, c.ch, nullptr);
    edit->Undo();
    EXPECT_EQ(edit->Text(), u"abcdef\r\nabcdef\r\nabcdef");
    EXPECT_EQ(edit->CaretXY(), (BufferPos{4, 3}));
  }
}

// With word wrap the block is a rectangle of rows, as it is painted.
TEST_F(CodeEditColumnBlockTest, OnWrappedRowsABlockTakesWhatItsRowsShow) {
  SizeTo(4, 10);
  edit->SetWordWrap(true);
  // Rows "abcd", "efgh", "ijkl"; the block is the columns 2-3 of all three.
  LoadBlock(u"abcdefgh\r\nijkl", {2, 1}, {4, 2});
  ASSERT_EQ(edit->BufferToDisplayPos({4, 2}), (DisplayPos{4, 3}));
  EXPECT_EQ(edit->SelectedText(), u"bc\r\nfg\r\njk");
  EXPECT_FALSE(edit->DropTextFrom(edit.get(), X(3), Y(2), 0)) << "a drop on the middle row falls inside";
  edit->RunCommand(ecUpperCaseBlock);
  EXPECT_EQ(Text(), "aBCdeFGh\niJKl");
  edit->RunCommand(ecCut);
  EXPECT_EQ(Text(), "adeh\nil");
  edit->Undo();
  EXPECT_EQ(Text(), "aBCdeFGh\niJKl");
  // Replace all finds inside it what the rows show.
  TCodeEditPlainSearch engine(nullptr);
  edit->SetSearchEngine(&engine);
  for (const char16_t* search : {u"G", u"H", u"J"}) {
    LoadBlock(u"aBCdeFGh\r\niJKl", {2, 1}, {4, 2});
    EXPECT_EQ(edit->FindReplace(search, u"_", ssoReplaceAll | ssoSelectedOnly | ssoEntireScope),
              search[0] == u'H' ? 0 : 1)
        << toolkit::ToUtf8(search);
  }
  edit->SetSearchEngine(nullptr);
  edit->SetWordWrap(false);
}

TEST_F(CodeEditColumnBlockTest, ABlockDroppedOnAnotherEditorStaysABlock) {
  const auto other = OtherEditor(u"abcd\r\nabcd", {2, 1}, {4, 2}, smColumn);
  Load("12345\n12345|");
  ASSERT_TRUE(edit->DropTextFrom(other.get(), X(3), Y(1), toolkit::ssShift));
  EXPECT_EQ(Text(), "12bc345\n12bc345");
  EXPECT_EQ(toolkit::ToUtf8(other->Text()), "ad\r\nad");
}

// A read-only editor keeps its text: a move out of it becomes a copy.
TEST_F(CodeEditColumnBlockTest, AMoveOutOfAReadOnlyEditorCopies) {
  for (TCodeSelectionMode mode : {smNormal, smLine, smColumn}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    const auto other = OtherEditor(u"abcd\r\nabcd", {2, 1}, {4, 2}, mode);
    other->SetReadOnly(true);
    Load("12345\n12345|");
    ASSERT_TRUE(edit->DropTextFrom(other.get(), X(3), Y(1), toolkit::ssShift));
    EXPECT_NE(edit->Text(), u"12345\r\n12345");
    EXPECT_EQ(other->Text(), u"abcd\r\nabcd");
    other->SetReadOnly(false);
    EXPECT_FALSE(other->CanUndo());
  }
}

// With eoAltSetsColumnMode an Alt-drag draws the block; a press inside its
// rectangle starts a drag, a press beside it on a block line does not.
TEST_F(CodeEditColumnBlockTest, APressInsideTheBlockWaitsForADrag) {
  using toolkit::msg::LButtonDown;
  using toolkit::msg::LButtonUp;
  using toolkit::msg::MouseMove;
  edit->SetOptions(edit->Options() | eoAltSetsColumnMode);
  Load("abcdef\nabcdef\nabcdef|");
  backend->SetShiftState(toolkit::ssAlt);
  Mouse(LButtonDown, X(2), Y(1));
  Mouse(MouseMove, X(4), Y(2));
  Mouse(LButtonUp, X(4), Y(2), 0);
  backend->SetShiftState(0);
  ASSERT_EQ(edit->SelectedText(), u"bc\r\nbc");
  Mouse(LButtonDown, X(3), Y(2));
  EXPECT_EQ(edit->SelectedText(), u"bc\r\nbc") << "the block stays while a drag may start";
  Mouse(LButtonUp, X(3), Y(2), 0);
  EXPECT_FALSE(edit->SelAvail());
  backend->SetShiftState(toolkit::ssAlt);
  Mouse(LButtonDown, X(2), Y(1));
  Mouse(MouseMove, X(4), Y(2));
  Mouse(LButtonUp, X(4), Y(2), 0);
  backend->SetShiftState(0);
  Mouse(LButtonDown, X(5), Y(1));
  EXPECT_FALSE(edit->SelAvail()) << "beside the block a press starts a new selection";
  Mouse(LButtonUp, X(5), Y(1), 0);
}

}  // namespace

}  // namespace code_edit_column_block_test
