// Scrolling, the scroll bars, keeping the caret in view, the wheel, mouse
// selection with the fixed cell metrics, dragging text and dropped files.
#include <gtest/gtest.h>

#include "code_edit_fixture.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/headless/headless_backend.h"

namespace code_edit_view_test {

using namespace editor;
using toolkit::msg::LButtonDown;
using toolkit::msg::LButtonUp;
using toolkit::msg::MouseMove;

namespace {

// Adds text loading and pixel helpers to the shared editor fixture; the X and Y helpers turn
// 1-based screen cells into client points, so each mouse message below hits a known cell with the
// fixture's fixed cell metrics.
class CodeEditViewTest : public CodeEditTest {
 protected:
  // Builds count lines that each read "line", with CRLF only between them, so the buffer holds
  // exactly count lines and no empty last one; a count of 3 gives "line\r\nline\r\nline".
  void LoadLines(int count) {
    toolkit::String text;
    for (int i = 1; i <= count; ++i) {
      if (i > 1) text += u"\r\n";
      text += u"line";
    }
    // SetText replaces the whole text, which is why tests can call LoadLines again to switch to a
    // longer document.
    edit->SetText(text);
  }
  // The client point of a cell's left edge (column, row on screen from 1).
  int X(int column) const { return edit->Gutter().Width() + 2 + (column - 1) * edit->CharWidth(); }
  // One pixel below the row's top edge keeps the point inside that row: row 1 is y = 1 and row 2
  // is y = LineHeight + 1.
  int Y(int row) const { return (row - 1) * edit->LineHeight() + 1; }
  // Sends the message straight to the control's handler. The keys default to the left button held,
  // so the button-up calls pass 0.
  void Mouse(std::uint32_t message, int x, int y, std::uintptr_t keys = toolkit::mkLButton) {
    edit->Perform(message, keys, toolkit::PackPoint(x, y));
  }
};

TEST_F(CodeEditViewTest, TheWindowHoldsWholeCells) {
  // Only whole cells are counted, giving 40 columns by 10 rows in the fixture's window.
  EXPECT_EQ(edit->CharsInWindow(), 40);
  EXPECT_EQ(edit->LinesInWindow(), 10);
}

TEST_F(CodeEditViewTest, AnAutoSizingGutterWidensAsTheLineNumbersGrow) {
  TCodeGutter& gutter = edit->Gutter();
  gutter.SetShowLineNumbers(true);
  gutter.SetDigitCount(2);
  gutter.SetLeftOffset(4);
  gutter.SetRightOffset(3);
  gutter.SetUseFontStyle(false);  // numbers in the editor's cells
  // Before auto sizing, the gutter keeps its set width of 30 whatever the digit count.
  EXPECT_EQ(gutter.Width(), 30);
  gutter.SetAutoSize(true);
  const int cell = edit->CharWidth();
  // Auto sized with two digits, the width is the left offset 4, plus the right offset 3, plus two
  // cells, plus 2 pixels.
  EXPECT_EQ(gutter.Width(), 4 + 3 + 2 * cell + 2);
  LoadLines(99);
  // 99 lines still need only two digits.
  EXPECT_EQ(gutter.Width(), 4 + 3 + 2 * cell + 2);
  const int columns = edit->CharsInWindow();
  edit->Lines().Add(u"the hundredth");
  // The hundredth line needs a third digit, which adds one cell.
  EXPECT_EQ(gutter.Width(), 4 + 3 + 3 * cell + 2);
  // The wider gutter takes one cell from the text area, so one column fewer fits.
  EXPECT_EQ(edit->CharsInWindow(), columns - 1);
  // The text starts 2 pixels right of the gutter, which is the same offset the X helper adds.
  EXPECT_EQ(edit->TextOffset(), gutter.Width() + 2);
  edit->RunCommand(ecClearAll);
  // Clearing the text shrinks the gutter back to two digits, not below.
  EXPECT_EQ(gutter.Width(), 4 + 3 + 2 * cell + 2);
  // A gutter that does not size itself keeps its width.
  gutter.SetAutoSize(false);
  gutter.SetWidth(30);
  LoadLines(1000);
  EXPECT_EQ(gutter.Width(), 30);
}

// The bar range is capped at 32767 and positions are scaled by top line * 32767 / line count. For
// a million lines that product exceeds 32-bit range, so it has to be computed as long long.
TEST_F(CodeEditViewTest, LongDocumentsScaleTheVerticalBarIn64Bits) {
  LoadLines(40000);
  toolkit::ScrollInfo info = edit->VerticalScrollInfo();
  EXPECT_EQ(info.min, 0);
  EXPECT_EQ(info.max, 32767);
  edit->SetTopLine(20000);
  info = edit->VerticalScrollInfo();
  // 20000 * 32767 / 40000 is 16383.5, which truncates to 16383.
  EXPECT_EQ(info.pos, static_cast<int>(20000LL * 32767 / 40000));
  EXPECT_EQ(edit->GetScrollInfo(toolkit::ScrollBarKind::Vertical).pos, info.pos);
  // Far past 65,500 rows a thumb at the end still means the end.
  LoadLines(1000000);
  // The thumb scales over the line count plus the window's rows less one, 1000009 here. Setting
  // the top line then clamps it so the last page still fills the window, which gives 999991.
  EXPECT_EQ(edit->TopLineOfThumb(32767), 1000000 + edit->LinesInWindow() - 1);
  // The low word carries the scroll code and the high word the thumb position; code 5 is what the
  // thumb-drag test below sends while tracking.
  edit->Perform(toolkit::msg::VScroll, 5 | 32767u << 16);
  EXPECT_EQ(edit->TopLine(), 1000000 - edit->LinesInWindow() + 1);
  edit->Perform(toolkit::msg::VScroll, 5 | 16384u << 16);
  // A thumb at 16384 of 32767 lands near the middle of a million lines; the scaling's rounding is
  // what the 200-line slack allows for.
  EXPECT_NEAR(edit->TopLine(), 500000, 200);
  EXPECT_EQ(edit->VerticalScrollInfo().max, 32767);
}

TEST_F(CodeEditViewTest, TheThumbScalesByTheRangeTheBarShows) {
  // Without scrolling past the line ends the range is the longest line.
  edit->SetOptions(edit->Options() & ~eoScrollPastEol);
  // One line of 40000 characters makes the horizontal range 40000 once scrolling past line ends is
  // off.
  edit->SetText(toolkit::String(40000, u'x'));
  edit->Perform(toolkit::msg::HScroll, 5 | 16384u << 16);
  EXPECT_NEAR(edit->LeftChar(), 20000, 10);
  // Past the end of the text the window's rows count once.
  edit->SetOptions(edit->Options() | eoScrollPastEof);
  LoadLines(100000);
  // With scrolling past the end, the range is 100000 + 10 - 1 = 100009 rows.
  const int rows = 100000 + edit->LinesInWindow() - 1;
  EXPECT_EQ(edit->VerticalScrollInfo().max, 32767);
  EXPECT_EQ(edit->TopLineOfThumb(32767), rows);
  edit->Perform(toolkit::msg::VScroll, 5 | 16384u << 16);
  // 100009 * 16384 / 32767 truncates to 50006.
  EXPECT_EQ(edit->TopLine(), static_cast<int>(static_cast<long long>(rows) * 16384 / 32767));
}

TEST_F(CodeEditViewTest, ScrollBarsHideOrDisableTheirArrowsAsTheOptionsSay) {
  using toolkit::ScrollBarKind;
  // Each lambda reads the headless backend's record of the window for the current handle, indexed
  // by bar kind.
  const auto window = [&] { return backend->Window(edit->Handle()); };
  const auto shown = [&](ScrollBarKind bar) { return window()->scrollShown[static_cast<int>(bar)]; };
  const auto arrows = [&](ScrollBarKind bar) { return window()->scrollArrowsDisabled[static_cast<int>(bar)]; };
  LoadLines(5);
  // A fitting range shows a bar with both arrows disabled.
  EXPECT_TRUE(shown(ScrollBarKind::Vertical));
  // Five lines fit in ten rows, so the vertical bar is shown but cannot move, and both of its
  // arrows are disabled.
  EXPECT_EQ(arrows(ScrollBarKind::Vertical), 3u);
  EXPECT_EQ(arrows(ScrollBarKind::Horizontal), 0u) << "1024 columns past the line ends";
  edit->SetOptions(edit->Options() | eoHideShowScrollbars);
  // With eoHideShowScrollbars, a bar whose range fits is hidden instead; the horizontal one stays
  // because its range does not fit.
  EXPECT_FALSE(shown(ScrollBarKind::Vertical));
  EXPECT_TRUE(shown(ScrollBarKind::Horizontal));
  LoadLines(100);
  EXPECT_TRUE(shown(ScrollBarKind::Vertical));
  EXPECT_EQ(arrows(ScrollBarKind::Vertical), 0u);
  edit->SetOptions(edit->Options() | eoDisableScrollArrows);
  EXPECT_EQ(arrows(ScrollBarKind::Vertical), toolkit::sb_arrows::First);
  edit->SetTopLine(91);
  EXPECT_EQ(arrows(ScrollBarKind::Vertical), toolkit::sb_arrows::Second);
  edit->SetScrollBars(toolkit::ScrollStyle::Vertical);
  EXPECT_FALSE(shown(ScrollBarKind::Horizontal));
  edit->SetScrollBars(toolkit::ScrollStyle::None);
  EXPECT_FALSE(shown(ScrollBarKind::Vertical));
  edit->SetScrollBars(toolkit::ScrollStyle::Both);
  EXPECT_TRUE(shown(ScrollBarKind::Horizontal));
  // Turning word wrap on hides the horizontal bar even though the Both style asks for it.
  edit->SetWordWrap(true);
  EXPECT_FALSE(shown(ScrollBarKind::Horizontal)) << "wrapped rows never scroll sideways";
}

TEST_F(CodeEditViewTest, WithoutABorderTheTextTakesTheWholeWindow) {
  const int width = edit->ClientWidth();
  // Changing the border style must leave a handle allocated and grow the client area; switching
  // back restores the width and keeps the loaded text.
  edit->SetBorderStyle(toolkit::BorderStyle::None);
  ASSERT_TRUE(edit->HandleAllocated());
  EXPECT_GT(edit->ClientWidth(), width);
  Load("kept|");
  edit->SetBorderStyle(toolkit::BorderStyle::Single);
  EXPECT_EQ(edit->ClientWidth(), width);
  EXPECT_EQ(edit->Text(), u"kept");
}

TEST_F(CodeEditViewTest, DraggingTheThumbShowsWhereTheViewIs) {
  LoadLines(100);
  // Sends a thumb-tracking scroll message with the given thumb position in the high word.
  const auto track = [&](int thumb) { edit->Perform(toolkit::msg::VScroll, 5 | static_cast<unsigned>(thumb) << 16); };
  track(21);
  // The hint window is created on the first tracking message and kept across later ones, which is
  // why the reference taken here stays valid.
  ASSERT_NE(edit->ScrollHint(), nullptr);
  const toolkit::HintWindow& hint = *edit->ScrollHint();
  EXPECT_TRUE(hint.Active());
  EXPECT_TRUE(edit->Scrolling());
  EXPECT_EQ(hint.Caption(), u"Top Line: 21");
  EXPECT_EQ(hint.GetColor(), toolkit::clInfoBk);
  const toolkit::Point origin = edit->ClientToScreen({0, 0});
  // The hint sits 10 pixels below the client top, with its right edge 4 pixels in from the
  // client's right edge.
  EXPECT_EQ(hint.Top(), origin.y + 10);
  EXPECT_EQ(hint.Left() + hint.Width(), origin.x + edit->ClientWidth() - 4);
  EXPECT_LE(hint.Width(), 200);
  edit->SetScrollHintFormat(1);
  track(31);
  // Format 1 shows the first and last visible rows; ten rows from 31 run to 40.
  EXPECT_EQ(hint.Caption(), u"31 - 40");
  // Following the thumb, the hint sits lower as the thumb does.
  edit->SetOptions(edit->Options() | eoScrollHintFollows);
  track(91);
  // With eoScrollHintFollows, a thumb near the bottom puts the hint's centre below the client's
  // middle.
  EXPECT_GT(hint.Top() + hint.Height() / 2, origin.y + edit->ClientHeight() / 2);
  // Code 8 ends the scroll, which hides the hint and clears Scrolling.
  edit->Perform(toolkit::msg::VScroll, 8);
  EXPECT_FALSE(hint.Active());
  EXPECT_FALSE(edit->Scrolling());
  edit->SetOptions(edit->Options() & ~eoShowScrollHint);
  track(11);
  EXPECT_FALSE(hint.Active());
}

TEST_F(CodeEditViewTest, AWindowThatGrowsKeepsTheViewInsideTheText) {
  LoadLines(100);
  edit->SetTopLine(200);
  // The top line is clamped to the last full page, 100 - 10 + 1 = 91.
  EXPECT_EQ(edit->TopLine(), 91);
  SizeTo(40, 20);
  // With 20 rows the clamp becomes 100 - 20 + 1 = 81; a smaller font that fits more rows clamps
  // the top line again.
  EXPECT_EQ(edit->TopLine(), 81);
  edit->GetFont().SetSize(5);
  EXPECT_GT(edit->LinesInWindow(), 20);
  EXPECT_EQ(edit->TopLine(), 100 - edit->LinesInWindow() + 1);
}

TEST_F(CodeEditViewTest, CentringPutsTheCaretRowInTheMiddle) {
  // Ten rows, half 5: a row from top - 1 to top + 8 counts as visible; a row
  // below that range gets top = row - 9 + 5, a row above it top = row - 5 + 1.
  LoadLines(100);
  edit->GoToLineCentred(50);
  EXPECT_EQ(edit->CaretY(), 50);
  // From top 1 the visible range is 0 to 9, so row 50 is below it and the top becomes 50 - 9 + 5 =
  // 46.
  EXPECT_EQ(edit->TopLine(), 46);
  // A visible row stays where it is unless asked.
  edit->MoveCaretEx(false, {1, 54});
  edit->EnsureCursorPosVisibleEx(true, false);
  // Row 54 lies inside 45 to 54, so the view stays put when centring is not forced.
  EXPECT_EQ(edit->TopLine(), 46);
  edit->MoveCaretEx(false, {1, 52});
  edit->EnsureCursorPosVisibleEx(true, true);
  // Forced centring uses row - 5 + 1, which gives 52 - 4 = 48.
  EXPECT_EQ(edit->TopLine(), 48);
  edit->MoveCaretEx(false, {1, 40});
  edit->EnsureCursorPosVisibleEx(true, false);
  // Row 40 is above the range 47 to 56, so the top becomes 40 - 5 + 1 = 36.
  EXPECT_EQ(edit->TopLine(), 36);
  edit->GoToLineCentred(2);
  // Row 2 would give 2 - 5 + 1 = -2, which clamps to the first line.
  EXPECT_EQ(edit->TopLine(), 1);
  // An odd number of rows: below the range top = row - 10 + 5.
  SizeTo(40, 11);
  edit->GoToLineCentred(50);
  EXPECT_EQ(edit->TopLine(), 45);
}

TEST_F(CodeEditViewTest, TheWheelScrollsThreeRowsPerNotch) {
  LoadLines(100);
  // Deltas add up: three times -30 is -90, which is still short of a 120 notch, so the view has
  // not moved.
  for (int i = 0; i < 3; ++i) edit->MouseWheelBy(-30, 0);
  EXPECT_EQ(edit->TopLine(), 1);
  edit->MouseWheelBy(-30, 0);
  // The fourth -30 completes a notch and scrolls three rows.
  EXPECT_EQ(edit->TopLine(), 4);
  edit->MouseWheelBy(120, 0);
  EXPECT_EQ(edit->TopLine(), 1);
  edit->MouseWheelBy(-120, toolkit::ssCtrl);
  // With Ctrl, one notch scrolls a whole window of ten rows.
  EXPECT_EQ(edit->TopLine(), 11);
}

TEST_F(CodeEditViewTest, PagesMoveTheViewAndTheCaret) {
  LoadLines(100);
  edit->RunCommand(ecPageDown);
  EXPECT_EQ(edit->TopLine(), 11);
  // A page moves both the view and the caret by the window's ten rows.
  EXPECT_EQ(edit->CaretY(), 11);
  edit->RunCommand(ecSelPageUp);
  EXPECT_EQ(edit->TopLine(), 1);
  EXPECT_EQ(edit->CaretY(), 1);
  EXPECT_EQ(edit->BlockEnd(), (BufferPos{1, 11}));
  edit->RunCommand(ecPageBottom);
  // PageBottom moves only the caret, to the last visible row.
  EXPECT_EQ(edit->CaretY(), 10);
}

TEST_F(CodeEditViewTest, ScrollCommandsMoveTheViewAndKeepTheCaretInIt) {
  LoadLines(100);
  edit->RunCommand(ecScrollDown);
  EXPECT_EQ(edit->TopLine(), 2);
  EXPECT_EQ(edit->CaretY(), 2) << "pulled into the window";
  edit->RunCommand(ecScrollUp);
  EXPECT_EQ(edit->TopLine(), 1);
  // Scrolling back up leaves the caret on row 2, which is still visible.
  EXPECT_EQ(edit->CaretY(), 2);
  // With the caret out of view the view only returns to it.
  edit->SetTopLine(50);
  edit->RunCommand(ecScrollDown);
  EXPECT_EQ(edit->TopLine(), 2);
  EXPECT_EQ(edit->CaretY(), 2);
  edit->RunCommand(ecScrollRight);
  EXPECT_EQ(edit->LeftChar(), 2);
  edit->RunCommand(ecScrollLeft);
  EXPECT_EQ(edit->LeftChar(), 1);
}

TEST_F(CodeEditViewTest, MouseSelectsByCellsWordsAndLines) {
  Load("alpha beta gamma\nsecond line|");
  // A press on a cell's right half lands after it.
  Mouse(LButtonDown, X(2) + edit->CharWidth() - 1, Y(1));
  Mouse(MouseMove, X(8), Y(2));
  Mouse(LButtonUp, X(8), Y(2), 0);
  EXPECT_EQ(Marked(), "al{pha beta gamma\nsecond |line");
  Mouse(LButtonDown, X(8), Y(1));
  Mouse(LButtonUp, X(8), Y(1), 0);
  // The press and release come first, then the double-click, in the order a real double-click
  // arrives. The double-click selects the word under the point.
  Mouse(toolkit::msg::LButtonDblClk, X(8), Y(1));
  Mouse(LButtonUp, X(8), Y(1), 0);
  EXPECT_EQ(Marked(), "alpha {beta| gamma\nsecond line");
  // A press in the gutter places the caret at the line's start; dragging
  // from there to another line selects whole lines.
  Mouse(LButtonDown, 3, Y(1));
  Mouse(LButtonUp, 3, Y(1), 0);
  EXPECT_EQ(Marked(), "|alpha beta gamma\nsecond line");
  Mouse(LButtonDown, 3, Y(1));
  Mouse(MouseMove, 4, Y(1));
  // Moving within the same line after a gutter press does not start a selection.
  EXPECT_FALSE(edit->SelAvail());
  Mouse(MouseMove, 3, Y(2));
  Mouse(LButtonUp, 3, Y(2), 0);
  // Dragging from the gutter to another line selects whole lines, up to the end of the last one.
  EXPECT_EQ(edit->SelectedText(), u"alpha beta gamma\r\nsecond line");
}

// An empty wrapped text has no row yet: a press past the end of its first
// line puts the caret there.
TEST_F(CodeEditViewTest, APressInAnEmptyWrappedTextPlacesTheCaret) {
  edit->SetWordWrap(true);
  edit->SetText(u"");
  Mouse(LButtonDown, X(6), Y(2));
  Mouse(LButtonUp, X(6), Y(2), 0);
  EXPECT_EQ(edit->CaretY(), 1);
  edit->SetText(u"ab");
  Mouse(LButtonDown, X(6), Y(1));
  Mouse(LButtonUp, X(6), Y(1), 0);
  EXPECT_EQ(edit->CaretY(), 1);
}

TEST_F(CodeEditViewTest, TheCursorShowsWhatAPressThereWouldDo) {
  Load("ab{cd|ef");
  // Moves the backend's mouse to the point, asks the control to set the cursor for a client hit,
  // then reads the shape that results.
  const auto cursorAt = [&](int x, int y) {
    backend->MouseMove(edit->ClientToScreen({x, y}), 0);
    edit->Perform(toolkit::msg::SetCursor, edit->Handle(), toolkit::ht::Client);
    return backend->CursorShape();
  };
  EXPECT_EQ(cursorAt(X(1) + 1, Y(1)), toolkit::cr::IBeam);
  // Column 4 lies inside the selected "cd", which spans columns 3 and 4.
  EXPECT_EQ(cursorAt(X(4) + 1, Y(1)), toolkit::cr::Arrow) << "a selection that can be dragged";
  EXPECT_EQ(cursorAt(3, Y(1)), toolkit::cr::Arrow) << "the gutter's default";
  edit->Gutter().SetCursor(toolkit::cr::HandPoint);
  EXPECT_EQ(cursorAt(3, Y(1)), toolkit::cr::HandPoint);
  edit->SetOptions(edit->Options() & ~eoDragDropEditing);
  // Without eoDragDropEditing, the selection shows the text cursor like any other text.
  EXPECT_EQ(cursorAt(X(4) + 1, Y(1)), toolkit::cr::IBeam);
  struct Probe {
    BufferPos asked;
    void Shape(toolkit::Object*, int line, int column, int& cursor) {
      // The handler receives the line and the column, and the probe stores them as a column-first
      // BufferPos.
      asked = {column, line};
      cursor = toolkit::cr::Cross;
    }
  } probe;
  edit->OnCursorShape = TCodeCursorShapeEvent(&probe, &Probe::Shape);
  EXPECT_EQ(cursorAt(X(5) + 1, Y(1)), toolkit::cr::Cross);
  EXPECT_EQ(probe.asked, (BufferPos{5, 1}));
}

TEST_F(CodeEditViewTest, AClickGivesTheFocusToTheLastControlOfTheFocusList) {
  Load("text|");
  auto first = std::make_unique<TCustomCodeEdit>(nullptr);
  auto last = std::make_unique<TCustomCodeEdit>(nullptr);
  for (TCustomCodeEdit* box : {first.get(), last.get()}) {
    box->SetParent(form.get());
    box->HandleNeeded();
    edit->AddFocusControl(box);
  }
  form->Show();
  Mouse(LButtonDown, X(2), Y(1));
  Mouse(LButtonUp, X(2), Y(1), 0);
  EXPECT_TRUE(last->Focused());
  // Destroying a control takes it off the focus list, leaving one entry.
  last.reset();  // a control that goes is forgotten
  ASSERT_EQ(edit->FocusList().size(), 1u);
  first->SetEnabled(false);
  Mouse(LButtonDown, X(2), Y(1));
  Mouse(LButtonUp, X(2), Y(1), 0);
  EXPECT_FALSE(first->Focused()) << "a control that cannot take the focus gets nothing";
  edit->RemoveFocusControl(first.get());
  Mouse(LButtonDown, X(2), Y(1));
  Mouse(LButtonUp, X(2), Y(1), 0);
  // Once the list is empty, the click leaves the focus with the editor itself.
  EXPECT_TRUE(edit->Focused());
}

TEST_F(CodeEditViewTest, AltDragSelectsAColumn) {
  edit->SetOptions(edit->Options() | eoAltSetsColumnMode);
  Load("abcdef\nab\nabcdef|");
  backend->SetShiftState(toolkit::ssAlt);
  Mouse(LButtonDown, X(2), Y(1));
  Mouse(MouseMove, X(5), Y(3));
  Mouse(LButtonUp, X(5), Y(3), 0);
  backend->SetShiftState(0);
  EXPECT_EQ(edit->ActiveSelectionMode(), smColumn);
  // With Alt held under eoAltSetsColumnMode, the drag selects columns 2 to 4 of each line. The
  // short middle line is padded with spaces to the block's width.
  EXPECT_EQ(edit->SelectedText(), u"bcd\r\nb  \r\nbcd");
}

TEST_F(CodeEditViewTest, APressInTheSelectionWithoutDraggingCollapsesIt) {
  Load("{hello world|");
  Mouse(LButtonDown, X(3), Y(1));
  // The press alone keeps the selection, because a drag could still start from it.
  EXPECT_TRUE(edit->SelAvail());
  Mouse(LButtonUp, X(4), Y(1), 0);
  // Releasing without a drag collapses the selection to the release point, column 4.
  EXPECT_EQ(Marked(), "hel|lo world");
}

TEST_F(CodeEditViewTest, DroppingAMovedSelectionBehindItselfLandsAtTheCorrectedColumn) {
  Load("{abc |def ghi");
  // Column 9 is the position before "ghi"; once the four moved characters leave, it becomes column
  // 5.
  ASSERT_TRUE(edit->DropTextFrom(edit.get(), X(9), Y(1), 0));
  EXPECT_EQ(Marked(), "def {abc |ghi");
  edit->Undo();
  // The move is a single undo step.
  EXPECT_EQ(edit->Text(), u"abc def ghi");
  edit->Redo();
  EXPECT_EQ(edit->Text(), u"def abc ghi");
  // Inside the selection nothing happens; Ctrl copies.
  Load("ab{cd|ef");
  // Dropping inside the selection is refused.
  EXPECT_FALSE(edit->DropTextFrom(edit.get(), X(4), Y(1), 0));
  ASSERT_TRUE(edit->DropTextFrom(edit.get(), X(1), Y(1), toolkit::ssCtrl));
  // With Ctrl the text is copied, and the copy stays selected at the drop point.
  EXPECT_EQ(Marked(), "{cd|abcdef");
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"abcdef");
}

TEST_F(CodeEditViewTest, TextDroppedFromAnotherEditorIsCopiedOrMovedWithShift) {
  TCustomCodeEdit other(nullptr);
  other.SetParent(form.get());
  other.SetText(u"source text");
  other.SetSelection({1, 1}, {8, 1});
  Load("x|");
  ASSERT_TRUE(edit->DropTextFrom(&other, X(2), Y(1), 0));
  // By default, text from another editor is copied and the source is left unchanged.
  EXPECT_EQ(Marked(), "x{source |");
  EXPECT_EQ(other.Text(), u"source text");
  Load("x|");
  ASSERT_TRUE(edit->DropTextFrom(&other, X(1), Y(1), toolkit::ssShift));
  EXPECT_EQ(edit->Text(), u"source x");
  // With Shift it is moved, and the source loses its selection. The deletion can be undone in the
  // source.
  EXPECT_EQ(other.Text(), u"text");
  other.Undo();
  EXPECT_EQ(other.Text(), u"source text");
  edit->SetReadOnly(true);
  // A read-only editor refuses the drop.
  EXPECT_FALSE(edit->DropTextFrom(&other, X(1), Y(1), 0));
}

TEST_F(CodeEditViewTest, DraggingTextPastTheBottomScrollsTheViewOn) {
  TCustomCodeEdit other(nullptr);
  other.SetParent(form.get());
  other.SetText(u"dragged");
  LoadLines(100);
  toolkit::Control& target = *edit;
  // Two pixels below the last full row, under the text area.
  const int below = edit->LinesInWindow() * edit->LineHeight() + 2;
  bool accept = false;
  backend->MouseMove(edit->ClientToScreen({X(2), below}), 0);
  target.DragOver(&other, X(2), below, toolkit::DragState::Enter, accept);
  ASSERT_TRUE(accept);
  backend->AdvanceClock(100);
  // While dragging below the text, each 100 ms of clock time scrolls one line.
  EXPECT_EQ(edit->TopLine(), 2);
  backend->AdvanceClock(100);
  EXPECT_EQ(edit->TopLine(), 3);
  target.DragOver(&other, X(2), below, toolkit::DragState::Leave, accept);
  backend->AdvanceClock(300);
  EXPECT_EQ(edit->TopLine(), 3) << "leaving stops the scrolling";
  // Leaving stops the timer and restores the caret to where it was before the drag.
  EXPECT_EQ(edit->CaretXY(), (BufferPos{1, 1})) << "and puts the caret back";
}

TEST_F(CodeEditViewTest, DroppedFileNamesArriveWhole) {
  struct Probe {
    std::vector<toolkit::String> names;
    int x = 0;
    void Dropped(toolkit::Object*, int px, int, const std::vector<toolkit::String>& files) {
      names = files;
      x = px;
    }
  } probe;
  edit->OnFilesDroppedList = TCodeFilesDroppedEvent(&probe, &Probe::Dropped);
  edit->SetOptions(edit->Options() | eoDropFiles);
  // A name longer than 300 characters checks that names are not cut to a fixed buffer.
  const toolkit::String longName = u"C:\\" + toolkit::String(300, u'n') + u".qel";
  backend->DropFiles(edit->Handle(), {12, 5}, {longName, u"C:\\b.txt"});
  ASSERT_EQ(probe.names.size(), 2u);
  EXPECT_EQ(probe.names[0], longName);
  EXPECT_EQ(probe.x, 12);
  // The backend's drop handle has to be released once the names have been read.
  EXPECT_EQ(backend->OpenDrops(), 0u);
}

}  // namespace

namespace {

TEST_F(CodeEditViewTest, PaintingShowsTextRowsAndTheColumnSelection) {
  Load("abcdef\nab\nabcdef|");
  edit->SetActiveSelectionMode(smColumn);
  // The block covers columns 2 to 4 on all three lines; the end column 5 is not included.
  edit->SetSelection({2, 1}, {5, 3});
  edit->SelectedColor().SetBackground(toolkit::clYellow);
  edit->SetColor(toolkit::clWhite);
  toolkit::Bitmap bitmap(edit->ClientWidth(), edit->ClientHeight());
  bitmap.Fill(toolkit::clBlack);
  edit->PaintTo(bitmap.GetCanvas());
  const int middle = edit->LineHeight() / 2;
  // Past the short line's end the column selection is still shown.
  EXPECT_EQ(bitmap.Pixel(X(4) + 1, edit->LineHeight() + 1), toolkit::clYellow);
  EXPECT_EQ(bitmap.Pixel(X(8) + 1, edit->LineHeight() + 1), toolkit::clWhite);
  EXPECT_EQ(bitmap.Pixel(X(1) + 1, 2 * edit->LineHeight() + 1), toolkit::clWhite);
  EXPECT_EQ(bitmap.Pixel(X(2) + 1, 2 * edit->LineHeight() + 1), toolkit::clYellow);
  // Row 10 lies past the text and is painted in the editor's background colour.
  EXPECT_EQ(bitmap.Pixel(X(10), 9 * edit->LineHeight() + middle), toolkit::clWhite);
}

}  // namespace

}  // namespace code_edit_view_test
