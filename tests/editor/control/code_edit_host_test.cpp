// What the editor does for its host and for other editors: text changed
// from outside, buffers shared between editors, the window's messages
// while it goes, dragging between editors and the input method's place.
#include <gtest/gtest.h>

#include <vector>

#include "code_edit_fixture.h"
#include "toolkit/headless/headless_backend.h"

using namespace editor;

namespace {

class CodeEditHostTest : public CodeEditTest {
 protected:
  std::unique_ptr<TCustomCodeEdit> MakeEditor() {
    auto other = std::make_unique<TCustomCodeEdit>(nullptr);
    other->SetParent(form.get());
    other->HandleNeeded();
    return other;
  }
  int X(int column) const { return edit->Gutter().Width() + 2 + (column - 1) * edit->CharWidth(); }
  int Y(int row) const { return (row - 1) * edit->LineHeight() + 1; }
};

TEST_F(CodeEditHostTest, TheAutoIndentAfterALineBreakRunsAsCommands) {
  struct Probe {
    std::vector<std::pair<TCodeEditorCommand, toolkit::Char>> seen;
    void Hook(toolkit::Object*, bool after, bool&, TCodeEditorCommand& command, toolkit::Char& ch, const void*,
              void*) {
      if (!after) seen.emplace_back(command, ch);
    }
  } probe;
  Load("\t  ab|");
  edit->AddCommandHook(TCodeHookedCommandEvent(&probe, &Probe::Hook), nullptr);
  edit->SetOptions(edit->Options() & ~eoSmartTabs & ~eoTabsToSpaces);
  edit->RunCommand(ecLineBreak);
  const std::vector<std::pair<TCodeEditorCommand, toolkit::Char>> expected{
      {ecLineBreak, 0}, {ecTab, u'\t'}, {ecChar, u' '}, {ecChar, u' '}};
  EXPECT_EQ(probe.seen, expected);
  EXPECT_EQ(Marked(), "\t  ab\n\t  |");
  edit->Undo();
  EXPECT_EQ(Marked(), "\t  ab|") << "the break and its indent are one step";
}

TEST_F(CodeEditHostTest, TextChangedFromOutsideLeavesTheSelectionCollapsedAtTheCaret) {
  Load("{one two|\nthree");
  edit->SetActiveSelectionMode(smColumn);
  edit->Lines().Add(u"four");
  EXPECT_FALSE(edit->SelAvail());
  EXPECT_EQ(edit->SelectionAnchor(), (BufferPos{8, 1}));
  EXPECT_EQ(edit->ActiveSelectionMode(), smColumn) << "the mode stays";
  // The editor's own commands keep the selection they place.
  Load("{ab\ncd|");
  edit->RunCommand(ecBlockIndent);
  EXPECT_TRUE(edit->SelAvail());
}

TEST_F(CodeEditHostTest, SwitchingWordWrapKeepsAVisibleCaretInView) {
  toolkit::String text;
  for (int i = 0; i < 30; ++i) text += u"a long line that wraps over two rows of forty columns\r\n";
  edit->SetText(text);
  edit->MoveCaretCollapse({50, 20});
  ASSERT_GE(edit->TopLine(), 11);
  edit->SetWordWrap(true);
  const int row = edit->BufferToDisplayPos(edit->CaretXY()).Row;
  EXPECT_GE(row, edit->TopLine());
  EXPECT_LT(row, edit->TopLine() + edit->LinesInWindow());
  // One out of view stays out of view.
  edit->SetWordWrap(false);
  edit->SetTopLine(1);
  edit->SetWordWrap(true);
  EXPECT_EQ(edit->TopLine(), 1);
}

TEST_F(CodeEditHostTest, TheTextLengthIsZeroWhileTheEditorGoes) {
  // A child asks its parent for the text while the parent's window goes.
  struct Asker : toolkit::WinControl {
    explicit Asker(std::intptr_t* answer) : WinControl(nullptr), answer_(answer) {}
    void DestroyWnd() override {
      if (Parent()) *answer_ = Parent()->Perform(toolkit::msg::GetTextLength, 0, 0);
      WinControl::DestroyWnd();
    }
    std::intptr_t* answer_;
  };
  std::intptr_t answer = -1;
  edit->SetText(u"text");
  EXPECT_EQ(edit->Perform(toolkit::msg::GetTextLength, 0, 0), 4);
  auto* asker = new Asker(&answer);
  asker->SetParent(edit.get());
  asker->HandleNeeded();
  edit.reset();
  EXPECT_EQ(answer, 0);
}

TEST_F(CodeEditHostTest, TheInputMethodFollowsTheCaretEvenToTheSamePlace) {
  Load("abc\ndef|");
  form->SetVisible(true);
  edit->SetFocus();
  const toolkit::Point at = edit->RowColumnToPixels(edit->BufferToDisplayPos(edit->CaretXY()));
  backend->SetImeComposition(0, {0, 0}, toolkit::Font());
  edit->MoveCaretEx(true, edit->CaretXY());
  EXPECT_EQ(backend->ImePlace().window, edit->Handle());
  EXPECT_EQ(backend->ImePlace().point, at);
}

TEST_F(CodeEditHostTest, ADragShowsTheCopyCursorWithCtrlAndLeavingPutsTheCaretBack) {
  auto source = MakeEditor();
  source->SetText(u"dragged");
  source->SetSelection({1, 1}, {8, 1});
  Load("one\ntwo|");
  toolkit::Control& target = *edit;
  bool accept = false;
  target.DragOver(source.get(), X(2), Y(1), toolkit::DragState::Enter, accept);
  ASSERT_TRUE(accept);
  EXPECT_EQ(edit->DragCursor(), toolkit::cr::Drag);
  EXPECT_EQ(edit->CaretXY(), (BufferPos{2, 1})) << "the caret follows the mouse";
  backend->SetShiftState(toolkit::ssCtrl);
  target.DragOver(source.get(), X(3), Y(1), toolkit::DragState::Move, accept);
  EXPECT_EQ(edit->DragCursor(), toolkit::cr::MultiDrag);
  backend->SetShiftState(0);
  target.DragOver(source.get(), X(3), Y(1), toolkit::DragState::Leave, accept);
  EXPECT_EQ(Marked(), "one\ntwo|");
}

TEST_F(CodeEditHostTest, WithoutABorderTheTextAreaForAutoScrollingShrinksByTwoPixels) {
  edit->SetText(u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15");
  const auto topAfterDragAt = [&](toolkit::BorderStyle border, int y) {
    edit->SetBorderStyle(border);
    SizeTo(40, 10);
    edit->SetTopLine(3);
    edit->Perform(toolkit::msg::LButtonDown, toolkit::mkLButton, toolkit::PackPoint(X(1), Y(5)));
    edit->Perform(toolkit::msg::MouseMove, toolkit::mkLButton, toolkit::PackPoint(X(1), y));
    backend->MouseMove(edit->ClientToScreen({X(1), y}), toolkit::mkLButton);
    backend->AdvanceClock(100);
    edit->Perform(toolkit::msg::LButtonUp, 0, toolkit::PackPoint(X(1), y));
    return edit->TopLine();
  };
  EXPECT_EQ(topAfterDragAt(toolkit::BorderStyle::Single, 1), 3);
  EXPECT_EQ(topAfterDragAt(toolkit::BorderStyle::None, 1), 2);
  EXPECT_EQ(topAfterDragAt(toolkit::BorderStyle::None, 2), 3);
}

}  // namespace
