// Dragging text between two editors under Windows (Wine) with the mouse the
// system sees: the cursor is moved and the button pressed through SendInput,
// so the presses, the capture and the moves arrive as real input messages.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../../toolkit/win32_pump.h"
#include "editor/control/code_edit.h"
#include "toolkit/controls/form.h"

namespace win32_code_edit_drag_test {

using namespace toolkit;
using editor::BufferPos;
using editor::TCustomCodeEdit;

namespace {

class CodeEditDragWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<Form>(nullptr);
    form->SetBounds(40, 40, 640, 240);
    source = NewEditor(5, u"hello world");
    target = NewEditor(320, u"say: !");
    form->Show();
    source->SetFocus();
    source->SetSelection({7, 1}, {12, 1});
    // The presses go to whatever window lies under the cursor: wait until
    // the form has come up on top there. Its activation is not awaited:
    // Wine without a window manager may report it late, and a press
    // activates the form anyway.
    const Point inside = CellCentre(*source, {9, 1});
    ASSERT_TRUE(PumpUntil([&] {
      return ::WindowFromPoint(POINT{inside.x, inside.y}) == reinterpret_cast<HWND>(source->Handle());
    })) << "the form did not come to the top";
  }
  void TearDown() override {
    // A drag that failed half-way must not leave the button down.
    if (::GetKeyState(VK_LBUTTON) < 0) Send(MOUSEEVENTF_LEFTUP);
    form.reset();
  }

  TCustomCodeEdit* NewEditor(int left, const char16_t* text) {
    auto* edit = new TCustomCodeEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(left, 5, 300, 150);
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

  static void Send(DWORD flags, Point at = {}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
      const int width = ::GetSystemMetrics(SM_CXSCREEN);
      const int height = ::GetSystemMetrics(SM_CYSCREEN);
      input.mi.dx = static_cast<LONG>((at.x * 65536LL + width / 2) / width);
      input.mi.dy = static_cast<LONG>((at.y * 65536LL + height / 2) / height);
    }
    ::SendInput(1, &input, sizeof input);
    if (!(flags & MOUSEEVENTF_MOVE)) InputHandled();
  }
  static void Key(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof input);
  }
  // The absolute coordinates are scaled to 0..65535, so a pixel may be lost.
  static bool CursorAt(Point at) {
    POINT cursor{};
    return ::GetCursorPos(&cursor) && std::abs(cursor.x - at.x) <= 1 && std::abs(cursor.y - at.y) <= 1;
  }
  // Input is handled in order, and the next event only after the last one.
  static bool InputHandled() {
    return PumpUntil([] {
      TheApplication().ProcessMessages();
      return HIWORD(::GetQueueStatus(QS_INPUT)) == 0;
    });
  }
  // Moves the cursor in steps, as a hand would, letting each move arrive.
  static bool MoveTo(Point from, Point to) {
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
      const Point at{from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps};
      Send(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at);
      if (!PumpUntil([&] { return CursorAt(at); }) || !InputHandled()) return false;
    }
    return true;
  }

  // Presses inside the source's selection, drags to the target point and
  // releases there, with heldKey down for the release. The key goes down
  // only after the last move: Wine takes the modifier state afresh from the
  // X server's pointer events, which know nothing of synthesised keys.
  void Drag(Point to, WORD heldKey = 0) {
    const Point from = CellCentre(*source, {9, 1});
    ASSERT_TRUE(MoveTo(from, from)) << "the cursor did not follow SendInput";
    Send(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == reinterpret_cast<HWND>(source->Handle()); }));
    ASSERT_TRUE(MoveTo(from, to));
    if (heldKey) Key(heldKey, false);
    Send(MOUSEEVENTF_LEFTUP);
    if (heldKey) Key(heldKey, true);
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

TEST_F(CodeEditDragWin32, ADropOutsideAnyEditorChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Drag(form->ClientToScreen({150, 180})));
  EXPECT_EQ(source->Text(), u"hello world");
  EXPECT_EQ(target->Text(), u"say: !");
  EXPECT_EQ(source->SelectedText(), u"world");
}

}  // namespace

}  // namespace win32_code_edit_drag_test
