// Marks and the ten bookmarks: placing, moving and jumping by command,
// refused numbers, marks following their lines through edits, and clicks
// on marks in the gutter.
#include <gtest/gtest.h>

#include <string>

#include "code_edit_fixture.h"

namespace code_edit_marks_test {

using namespace editor;

namespace {

// Fixture whose helper loads numbered lines.
class CodeEditMarksTest : public CodeEditTest {
 protected:
  void LoadLines(int count) {
    toolkit::String text;
    for (int i = 1; i <= count; ++i) text += u"line " + toolkit::String(1, static_cast<char16_t>(u'0' + i % 10)) + u"\r\n";
    edit->SetText(text);
  }
};

TEST_F(CodeEditMarksTest, BookmarksOutsideTheirRangeAreRefused) {
  LoadLines(3);
  for (const auto& [number, line] : {std::pair{-1, 1}, {10, 1}, {1000, 1}, {2, 0}, {2, 5}}) {
    edit->PlaceBookmark(number, 1, line);
    edit->RemoveBookmark(number);
    edit->JumpToBookmark(number);
    EXPECT_EQ(edit->Bookmark(number), nullptr);
  }
  EXPECT_EQ(edit->Marks().Count(), 0);
  // The arguments are bookmark number, column, line. The bookmark's image index follows its
  // number.
  edit->PlaceBookmark(0, 3, 3);
  const TCodeEditMark* mark = edit->Bookmark(0);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->Line(), 3);
  EXPECT_EQ(mark->Column(), 3);
  EXPECT_EQ(mark->ImageIndex(), 0);
  EXPECT_TRUE(mark->IsBookmark());
  EXPECT_TRUE(mark->Visible());
  EXPECT_TRUE(mark->InternalImage());
  EXPECT_EQ(mark->Owner(), edit.get());
}

TEST_F(CodeEditMarksTest, MarkerCommandsSetMoveRemoveAndJump) {
  LoadLines(6);
  edit->SetCaretXY({2, 2});
  edit->RunCommand(ecSetMarker0 + 3);
  ASSERT_NE(edit->Bookmark(3), nullptr);
  edit->SetCaretXY({1, 4});
  const BufferPos elsewhere{3, 5};
  // The third argument gives a position to use instead of the caret. Since it is on another line,
  // the existing bookmark 3 moves there rather than a second one being added.
  edit->RunCommand(ecSetMarker0 + 3, 0, &elsewhere);
  ASSERT_NE(edit->Bookmark(3), nullptr);
  EXPECT_EQ(edit->Bookmark(3)->Line(), 5) << "another line moves it";
  EXPECT_EQ(edit->Marks().Count(), 1);
  edit->SetSelection({1, 1}, {4, 1});
  // Jumping to the bookmark puts the caret at its stored column and line and drops the selection.
  edit->RunCommand(ecGotoMarker0 + 3);
  EXPECT_EQ(edit->CaretXY(), elsewhere);
  EXPECT_FALSE(edit->SelAvail());
  // The caret is now on the bookmark's line, so the same command removes it.
  edit->RunCommand(ecSetMarker0 + 3);
  EXPECT_EQ(edit->Bookmark(3), nullptr) << "the same line removes it";
  EXPECT_EQ(edit->Marks().Count(), 0);
  // With the bookmark keys disabled, the set-marker commands place nothing.
  edit->BookMarkOptions().SetEnableKeys(false);
  edit->RunCommand(ecSetMarker0 + 1);
  EXPECT_EQ(edit->Bookmark(1), nullptr);
}

TEST_F(CodeEditMarksTest, PlacingAndRemovingAskTheHost) {
  LoadLines(3);
  struct Host {
    TCodeEditMark* replacement = nullptr;
    int removing = 0;
    void Placing(toolkit::Object*, TCodeEditMark*& mark) { mark = replacement; }
    void Removing(toolkit::Object*, TCodeEditMark*&) { ++removing; }
  } host;
  edit->OnBookmarkPlacing = TCodeBookmarkEvent(&host, &Host::Placing);
  edit->OnBookmarkRemoving = TCodeBookmarkEvent(&host, &Host::Removing);
  // A placing handler that hands back null cancels the placement.
  edit->PlaceBookmark(1, 1, 2);
  EXPECT_EQ(edit->Bookmark(1), nullptr) << "none cancels";
  host.replacement = new TCodeEditMark(edit.get());
  host.replacement->SetLine(3);
  // A mark the handler supplies takes the bookmark's slot and joins the mark list.
  edit->PlaceBookmark(1, 1, 2);
  EXPECT_EQ(edit->Bookmark(1), host.replacement);
  EXPECT_EQ(edit->Marks().Count(), 1);
  // Removing asks the handler once, then takes the mark out of the list.
  edit->RemoveBookmark(1);
  EXPECT_EQ(host.removing, 1);
  EXPECT_EQ(edit->Marks().Count(), 0);
}

TEST_F(CodeEditMarksTest, AHostThatHandsBackTheSlotsMarkKeepsIt) {
  LoadLines(3);
  edit->PlaceBookmark(2, 1, 1);
  TCodeEditMark* held = edit->Bookmark(2);
  ASSERT_NE(held, nullptr);
  struct Host {
    TCodeEditMark* held;
    void Placing(toolkit::Object*, TCodeEditMark*& mark) { mark = held; }
  } host{held};
  edit->OnBookmarkPlacing = TCodeBookmarkEvent(&host, &Host::Placing);
  edit->PlaceBookmark(2, 1, 3);
  ASSERT_EQ(edit->Bookmark(2), held);
  EXPECT_EQ(edit->Marks().Count(), 1);
  EXPECT_EQ(edit->Marks().First(), held);
  EXPECT_EQ(held->Line(), 1);
}

TEST_F(CodeEditMarksTest, MarksFollowTheirLinesThroughEdits) {
  LoadLines(10);
  TCodeEditMark* onSix = AddMark(6);
  TCodeEditMark* onNine = AddMark(9);
  TCodeEditMark* onFour = AddMark(4);
  edit->SetSelection({1, 5}, {1, 8});
  edit->ReplaceSelection(u"");  // lines 5-7 go
  EXPECT_EQ(onSix->Line(), 5);
  EXPECT_EQ(onNine->Line(), 6);
  EXPECT_EQ(onFour->Line(), 4);
  edit->SetCaretXY({1, 4});
  edit->RunCommand(ecLineBreak);
  edit->RunCommand(ecLineBreak);
  EXPECT_EQ(onFour->Line(), 6) << "two lines inserted at line 4";
  edit->Undo();
  edit->Undo();
  EXPECT_EQ(onFour->Line(), 4);
  // Joining a line to the one above takes its marks along.
  edit->SetCaretXY({1, 4});
  edit->RunCommand(ecDeleteLastChar);
  EXPECT_EQ(onFour->Line(), 3);
  // Clearing all the text also removes every mark.
  edit->RunCommand(ecClearAll);
  EXPECT_EQ(edit->Marks().Count(), 0);
}

TEST_F(CodeEditMarksTest, AMarkTakenOutOfTheListHasNoOwner) {
  LoadLines(2);
  TCodeEditMark* mark = AddMark(1);
  edit->PlaceBookmark(2, 1, 2);
  // Extract returns the mark and clears its owner, and the caller must then delete it.
  EXPECT_EQ(edit->Marks().Extract(mark), mark);
  EXPECT_EQ(mark->Owner(), nullptr);
  mark->SetLine(2);  // repaints nothing
  delete mark;
  // Extracting a bookmark also empties its numbered slot.
  delete edit->Marks().Extract(edit->Bookmark(2));
  EXPECT_EQ(edit->Bookmark(2), nullptr) << "the slot is emptied with the list";
}

TEST_F(CodeEditMarksTest, GutterClicksFindTheFirstSixteenMarksOfTheLine) {
  LoadLines(3);
  // The wide gutter leaves room for more than sixteen marks on a line.
  edit->Gutter().SetWidth(250);
  std::vector<TCodeEditMark*> marks;
  for (int i = 0; i < 17; ++i) marks.push_back(AddMark(2));
  TCodeEditMarksOfLine ofLine;
  EXPECT_EQ(edit->MarksForLine(2, ofLine), 16);
  struct Click {
    int line = 0;
    TCodeEditMark* mark = nullptr;
    int count = 0;
    void Clicked(toolkit::Object*, toolkit::MouseButton, int, int, int clickedLine, TCodeEditMark* clicked) {
      line = clickedLine;
      mark = clicked;
      ++count;
    }
  } click;
  edit->OnGutterClicked = TCodeGutterClickEvent(&click, &Click::Clicked);
  const int y = edit->LineHeight() + 2;
  const auto press = [&](int x) {
    edit->Perform(toolkit::msg::LButtonDown, toolkit::mkLButton, toolkit::PackPoint(x, y));
    edit->Perform(toolkit::msg::LButtonUp, 0, toolkit::PackPoint(x, y));
  };
  // Here, x divided by 12 picks the mark: 5 gives mark 0, 13 gives mark 1, and 185 gives mark 15.
  // At 197 the index would be 16, which lies past the sixteen.
  press(5);
  EXPECT_EQ(click.line, 2);
  EXPECT_EQ(click.mark, marks[0]);
  press(13);
  EXPECT_EQ(click.mark, marks[1]);
  press(15 * 12 + 5);
  EXPECT_EQ(click.mark, marks[15]);
  press(16 * 12 + 5);
  EXPECT_EQ(click.mark, nullptr) << "the seventeenth takes no part";
  // All four clicks are reported, including the one that hit no mark.
  EXPECT_EQ(click.count, 4);
}

}  // namespace

}  // namespace code_edit_marks_test
