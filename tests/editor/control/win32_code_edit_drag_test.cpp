// Dragging text between two editors under Windows (Wine) with the mouse the
// system sees: the cursor is moved and the button pressed through SendInput,
// so the presses, the capture and the moves arrive as real input messages.
#include <gtest/gtest.h>

#include "editor/control/code_edit.h"
#include "tests/toolkit/placed_control.h"
#include "tests/toolkit/win32_input.h"

namespace win32_code_edit_drag_test {

using namespace toolkit;
using editor::BufferPos;
using editor::TCustomCodeEdit;

namespace {

class CodeEditDragWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    form = FormAt(40, 40, 640, 240);
    source = NewEditor(5, u"hello world");
    target = NewEditor(320, u"say: !");
    form->Show();
    source->SetFocus();
    source->SetSelection({7, 1}, {12, 1});
    // The presses go to whatever window lies under the cursor: wait until
    // the form has come up on top there. Its activation is not awaited:
    // Wine without a window manager may report it late, and a press
    // activates the form anyway.
    ASSERT_TRUE(WindowUnder(*source, CellCentre(*source, {9, 1}))) << "the form did not come to the top";
  }
  void TearDown() override {
    // A drag that failed half-way must not leave the button down.
    if (::GetKeyState(VK_LBUTTON) < 0) SendMouse(MOUSEEVENTF_LEFTUP);
    form.reset();
  }

  TCustomCodeEdit* NewEditor(int left, const char16_t* text) {
    auto* edit = PlaceOn<TCustomCodeEdit>(*form, left, 5, 300, 150);
    edit->SetText(text);
    return edit;
  }

  // The screen point in the middle of a character cell.
  static Point CellCentre(TCustomCodeEdit& edit, BufferPos position) {
    const Point pixel = edit.RowColumnToPixels(edit.BufferToDisplayPos(position));
    return edit.ClientToScreen({pixel.x + edit.CharWidth() / 2, pixel.y + edit.LineHeight() / 2});
  }
  // The left edge of a cell, where a drop lands in front of the character.
  static Point CellStart(TCustomCodeEdit& edit, BufferPos position) {
    const Point pixel = edit.RowColumnToPixels(edit.BufferToDisplayPos(position));
    return edit.ClientToScreen({pixel.x + 1, pixel.y + edit.LineHeight() / 2});
  }

  // Presses inside the source's selection, drags to the target point and
  // releases there, with heldKey down for the release. The key goes down
  // only after the last move: Wine takes the modifier state afresh from the
  // X server's pointer events, which know nothing of synthesised keys.
  void Drag(Point to, WORD heldKey = 0) {
    ASSERT_TRUE(PressAndCarry(*source, CellCentre(*source, {9, 1}), to));
    if (heldKey) SendKey(heldKey, false);
    SendMouse(MOUSEEVENTF_LEFTUP);
    if (heldKey) SendKey(heldKey, true);
    ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == nullptr; }));
  }

  std::unique_ptr<Form> form;
  TCustomCodeEdit* source = nullptr;
  TCustomCodeEdit* target = nullptr;
};

TEST_F(CodeEditDragWin32, ADragToAnotherEditorCopiesTheSelection) {
  ASSERT_NO_FATAL_FAILURE(Drag(CellStart(*target, {6, 1})));
  ASSERT_TRUE(PumpUntil([&] { return target->Text() == u"say: world!"; })) << ToUtf8(target->Text());
  EXPECT_EQ(source->Text(), u"hello world") << "the source keeps its text";
  EXPECT_EQ(target->SelectedText(), u"world") << "the dropped text is selected";
  target->Undo();
  EXPECT_EQ(target->Text(), u"say: !");
}

TEST_F(CodeEditDragWin32, ADragWithShiftHeldMovesTheSelection) {
  ASSERT_NO_FATAL_FAILURE(Drag(CellStart(*target, {6, 1}), VK_SHIFT));
  ASSERT_TRUE(PumpUntil([&] { return target->Text() == u"say: world!"; })) << ToUtf8(target->Text());
  EXPECT_EQ(source->Text(), u"hello ");
}

TEST_F(CodeEditDragWin32, AMoveOutOfAReadOnlyEditorCopies) {
  source->SetReadOnly(true);
  ASSERT_NO_FATAL_FAILURE(Drag(CellStart(*target, {6, 1}), VK_SHIFT));
  ASSERT_TRUE(PumpUntil([&] { return target->Text() == u"say: world!"; })) << ToUtf8(target->Text());
  EXPECT_EQ(source->Text(), u"hello world");
}

TEST_F(CodeEditDragWin32, ADropOutsideAnyEditorChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Drag(form->ClientToScreen({150, 180})));
  EXPECT_EQ(source->Text(), u"hello world");
  EXPECT_EQ(target->Text(), u"say: !");
  EXPECT_EQ(source->SelectedText(), u"world");
}

// A column block (the IDE draws one with Alt) carried within its editor by
// the mouse lands as a block where it is dropped.
TEST_F(CodeEditDragWin32, AColumnBlockMovedWithTheMouseLandsAsABlockAtTheDropPoint) {
  source->SetOptions(source->Options() | editor::eoAltSetsColumnMode);
  source->SetText(u"abcdef\r\nabcdef\r\nabcdef");
  source->SetActiveSelectionMode(editor::smColumn);
  source->SetSelection({2, 1}, {4, 2});
  ASSERT_EQ(source->SelectedText(), u"bc\r\nbc");
  ASSERT_TRUE(PressAndCarry(*source, CellCentre(*source, {2, 2}), CellStart(*source, {2, 3})));
  SendMouse(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == nullptr; }));
  ASSERT_TRUE(PumpUntil([&] { return source->Text() == u"adef\r\nadef\r\nabcbcdef\r\n bc"; }))
      << ToUtf8(source->Text());
  EXPECT_EQ(source->ActiveSelectionMode(), editor::smColumn);
  EXPECT_EQ(source->SelectedText(), u"bc\r\nbc");
  source->Undo();
  EXPECT_EQ(source->Text(), u"abcdef\r\nabcdef\r\nabcdef");
}

}  // namespace

}  // namespace win32_code_edit_drag_test
