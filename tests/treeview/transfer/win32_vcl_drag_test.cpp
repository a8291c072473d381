// The class library's drag between two trees under Windows (Wine), with the
// mouse and keys the system sees (SendInput): a node dragged into the other
// tree, the drag cursor over an accepting tree, and Escape cancelling.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/toolkit/win32_pump.h"
#include "tests/treeview/label_tree.h"
#include "toolkit/controls/drag_tracker.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/panel.h"

using namespace toolkit;
using namespace treeview;

namespace win32_vcl_drag_test {

struct Watch {
  std::string log;
  Object* source = nullptr;
  bool dataWasNil = false;
  HCURSOR cursorOver = nullptr;
  void Over(TBaseLazyTree*, Object* from, ShiftState, TDragState state, Point, TDropMode, DropEffects&, bool&) {
    source = from;
    if (state == dsDragMove) cursorOver = ::GetCursor();
  }
  void Drop(TBaseLazyTree* sender, Object* from, DataObject* data, const std::vector<ClipboardFormat>&, ShiftState,
            Point, DropEffects&, TDropMode) {
    dataWasNil = data == nullptr;
    if (auto* tree = dynamic_cast<LabelTree*>(from); tree && sender->DropTargetNode())
      tree->MoveNode(tree->FocusedNode(), sender->DropTargetNode(), amInsertAfter, false);
    log += "drop;";
  }
};

class VCLDragWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<Form>(nullptr);
    form->SetBounds(60, 60, 500, 300);
    a = Place(5);
    b = Place(250);
    a->Build("abc");
    b->Build("xyz");
    b->SetDragCursor(cr::HandPoint);
    b->OnDragOver = {&watch, &Watch::Over};
    b->OnDragDrop = {&watch, &Watch::Drop};
    form->Show();
    const Point inside = RowPoint(*a, 'b');
    ASSERT_TRUE(PumpUntil([&] {
      return ::WindowFromPoint(POINT{inside.x, inside.y}) == reinterpret_cast<HWND>(a->Handle());
    })) << "the form did not come to the top";
  }
  void TearDown() override {
    if (::GetKeyState(VK_LBUTTON) < 0) Send(MOUSEEVENTF_LEFTUP);
    form.reset();
  }
  LabelTree* Place(int left) {
    auto* tree = new LabelTree(form.get());
    tree->DragType = dtVCL;
    tree->SetDragMode(DragMode::Automatic);
    // The label tree paints no text: rows are hit as a whole.
    auto selection = tree->TreeOptions().SelectionOptions();
    selection.Include(toFullRowSelect);
    tree->TreeOptions().SetSelectionOptions(selection);
    auto misc = tree->TreeOptions().MiscOptions();
    misc.Include(toFullRowDrag);
    tree->TreeOptions().SetMiscOptions(misc);
    tree->SetParent(form.get());
    tree->SetBounds(left, 5, 200, 200);
    return tree;
  }
  static Point RowPoint(LabelTree& tree, char label) {
    const Rect r = tree.DisplayRect(tree.Find(label), NoColumn, false);
    return tree.ClientToScreen({r.left + 30, (r.top + r.bottom) / 2});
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
    InputHandled();
  }
  static bool InputHandled() {
    return PumpUntil([] {
      TheApplication().ProcessMessages();
      return HIWORD(::GetQueueStatus(QS_INPUT)) == 0;
    });
  }
  // The absolute coordinates are scaled to 0..65535, so a pixel may be lost.
  static bool CursorAt(Point at) {
    POINT cursor{};
    return ::GetCursorPos(&cursor) && std::abs(cursor.x - at.x) <= 1 && std::abs(cursor.y - at.y) <= 1;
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
  // Presses on a node of a and carries it over a node of b, the button held.
  void Carry(char from, char to) {
    const Point start = RowPoint(*a, from);
    ASSERT_TRUE(MoveTo(start, start)) << "the cursor did not follow SendInput";
    Send(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == reinterpret_cast<HWND>(a->Handle()); }));
    ASSERT_TRUE(MoveTo(start, RowPoint(*b, to)));
  }

  std::unique_ptr<Form> form;
  LabelTree* a = nullptr;
  LabelTree* b = nullptr;
  Watch watch;
};

TEST_F(VCLDragWin32, ANodeDraggedIntoTheOtherTreeLandsAfterTheDropTarget) {
  ASSERT_NO_FATAL_FAILURE(Carry('b', 'y'));
  // The drag left the source tree for the target.
  EXPECT_TRUE(a->Dragging());
  EXPECT_TRUE(a->TreeStates().Has(tsVCLDragFinished));
  EXPECT_TRUE(b->TreeStates().Has(tsVCLDragging));
  EXPECT_EQ(b->DropTargetNode(), b->Find('y'));
  EXPECT_EQ(watch.source, a);
  // The accepting tree's drag cursor shows.
  EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));
  Send(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == nullptr; }));
  EXPECT_EQ(watch.log, "drop;");
  EXPECT_TRUE(watch.dataWasNil);
  EXPECT_EQ(b->Shape(), "xybz");
  EXPECT_EQ(a->Shape(), "ac");
  EXPECT_EQ(b->DropTargetNode(), nullptr);
  for (TLazyTreeState state : {tsVCLDragging, tsVCLDragPending, tsLeftButtonDown})
    EXPECT_FALSE(a->TreeStates().Has(state)) << state;
}

TEST_F(VCLDragWin32, ANodeDropsOnAPlainControl) {
  struct Target {
    Object* from = nullptr;
    Point at;
    void Over(Object*, Object*, int, int, DragState, bool& accept) { accept = true; }
    void Drop(Object*, Object* source, int x, int y) {
      from = source;
      at = {x, y};
    }
  } target;
  auto* panel = new Panel(form.get());
  panel->SetBounds(250, 210, 200, 40);
  panel->SetParent(form.get());
  panel->OnDragOver = {&target, &Target::Over};
  panel->OnDragDrop = {&target, &Target::Drop};
  const Point start = RowPoint(*a, 'c');
  const Point end = panel->ClientToScreen({50, 20});
  ASSERT_TRUE(PumpUntil([&] { return ::WindowFromPoint(POINT{end.x, end.y}) == reinterpret_cast<HWND>(panel->Handle()); }));
  ASSERT_TRUE(MoveTo(start, start));
  Send(MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(MoveTo(start, end));
  Send(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == nullptr; }));
  EXPECT_EQ(target.from, a);
  EXPECT_LE(std::abs(target.at.x - 50), 1);
  EXPECT_LE(std::abs(target.at.y - 20), 1);
  EXPECT_FALSE(a->Dragging());
  EXPECT_EQ(a->Shape(), "abc");
}

TEST_F(VCLDragWin32, EscapeCancelsTheDrag) {
  ASSERT_NO_FATAL_FAILURE(Carry('a', 'x'));
  ASSERT_TRUE(a->Dragging());
  Key(VK_ESCAPE, false);
  Key(VK_ESCAPE, true);
  EXPECT_FALSE(a->Dragging());
  EXPECT_EQ(DragTracker::Source(), nullptr);
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(b->DropTargetNode(), nullptr);
  EXPECT_FALSE(b->TreeStates().Has(tsVCLDragging));
  Send(MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(watch.log, "");
  EXPECT_EQ(b->Shape(), "xyz");
  EXPECT_EQ(a->Shape(), "abc");
}

}  // namespace win32_vcl_drag_test
