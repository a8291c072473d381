// The class library's drag between two trees under Windows (Wine), with the
// mouse and keys the system sees (SendInput): a node dragged into the other
// tree, the drag cursor over an accepting tree, and Escape cancelling.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/toolkit/win32_input.h"
#include "tests/treeview/transfer/win32_two_trees.h"
#include "toolkit/controls/drag_tracker.h"
#include "toolkit/controls/panel.h"

using namespace toolkit;
using namespace treeview;

namespace win32_vcl_drag_test {

// Collects what b's drag handlers saw, for the assertions after the drag.
struct Watch {
  std::string log;
  Object* source = nullptr;
  bool dataWasNil = false;
  HCURSOR cursorOver = nullptr;
  // The source is noted on every call; the cursor only during dsDragMove, while the pointer is
  // over b.
  void Over(TBaseLazyTree*, Object* from, ShiftState, TDragState state, Point, TDropMode, DropEffects&, bool&) {
    source = from;
    if (state == dsDragMove) cursorOver = ::GetCursor();
  }
  // A class-library drag carries no data object; the node is moved in the source tree, after b's
  // drop target, only when the source is a LabelTree and b has a target.
  void Drop(TBaseLazyTree* sender, Object* from, DataObject* data, const std::vector<ClipboardFormat>&, ShiftState,
            Point, DropEffects&, TDropMode) {
    dataWasNil = data == nullptr;
    if (auto* tree = dynamic_cast<LabelTree*>(from); tree && sender->DropTargetNode())
      tree->MoveNode(tree->FocusedNode(), sender->DropTargetNode(), amInsertAfter, false);
    log += "drop;";
  }
};

class VCLDragWin32 : public TwoTreesWin32 {
 protected:
  // SendInput reaches whatever window is at the screen point, so the setup insists a's row is the
  // topmost window there.
  void SetUp() override {
    TwoTreesWin32::SetUp();
    a->Build("abc");
    b->Build("xyz");
    b->SetDragCursor(cr::HandPoint);
    b->OnDragOver = {&watch, &Watch::Over};
    b->OnDragDrop = {&watch, &Watch::Drop};
    ASSERT_TRUE(WindowUnder(*a, RowPoint(*a, 'b'))) << "the form did not come to the top";
  }
  // A failed test could leave the system's left button down for the next one; GetKeyState is
  // negative while the button is pressed.
  void TearDown() override {
    if (::GetKeyState(VK_LBUTTON) < 0) SendMouse(MOUSEEVENTF_LEFTUP);
    form.reset();
  }
  void Prepare(LabelTree& tree) override { DragRowsWithTheClassLibrary(tree); }
  // A point 30 pixels in from the row's left edge, halfway down the row, in screen coordinates.
  static Point RowPoint(LabelTree& tree, char label) {
    const Rect r = tree.DisplayRect(tree.Find(label), NoColumn, false);
    return tree.ClientToScreen({r.left + 30, (r.top + r.bottom) / 2});
  }
  // Presses on a node of a and carries it over a node of b, the button held.
  void Carry(char from, char to) { ASSERT_TRUE(PressAndCarry(*a, RowPoint(*a, from), RowPoint(*b, to))); }

  Watch watch;
};

// a drags row b and releases it over b's row y.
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
  SendMouse(MOUSEEVENTF_LEFTUP);
  // The drag is over once nothing holds the mouse capture.
  ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == nullptr; }));
  EXPECT_EQ(watch.log, "drop;");
  EXPECT_TRUE(watch.dataWasNil);
  // Watch moved a's focused node b after y: b becomes "xybz" and a becomes "ac".
  EXPECT_EQ(b->Shape(), "xybz");
  EXPECT_EQ(a->Shape(), "ac");
  EXPECT_EQ(b->DropTargetNode(), nullptr);
  for (TLazyTreeState state : {tsVCLDragging, tsVCLDragPending, tsLeftButtonDown})
    EXPECT_FALSE(a->TreeStates().Has(state)) << state;
}

// A panel that accepts everything receives a's node, but not its contents.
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
  auto* panel = PlaceOn<Panel>(*form, 250, 210, 200, 40);
  panel->OnDragOver = {&target, &Target::Over};
  panel->OnDragDrop = {&target, &Target::Drop};
  const Point start = RowPoint(*a, 'c');
  const Point end = panel->ClientToScreen({50, 20});
  ASSERT_TRUE(WindowUnder(*panel, end));
  // The pointer is placed on the start row before the press, so the press lands on c.
  ASSERT_TRUE(MoveMouse(start, start));
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(MoveMouse(start, end));
  SendMouse(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == nullptr; }));
  EXPECT_EQ(target.from, a);
  // One pixel of tolerance for rounding in the reported drop point.
  EXPECT_LE(std::abs(target.at.x - 50), 1);
  EXPECT_LE(std::abs(target.at.y - 20), 1);
  EXPECT_FALSE(a->Dragging());
  EXPECT_EQ(a->Shape(), "abc");
}

TEST_F(VCLDragWin32, EscapeCancelsTheDrag) {
  // a drags row a and holds it, pressed, over b's row x.
  ASSERT_NO_FATAL_FAILURE(Carry('a', 'x'));
  ASSERT_TRUE(a->Dragging());
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(a->Dragging());
  EXPECT_EQ(DragTracker::Source(), nullptr);
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(b->DropTargetNode(), nullptr);
  EXPECT_FALSE(b->TreeStates().Has(tsVCLDragging));
  // The button is released only after Escape, and the empty log shows no drop followed.
  SendMouse(MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(watch.log, "");
  EXPECT_EQ(b->Shape(), "xyz");
  EXPECT_EQ(a->Shape(), "abc");
}

}  // namespace win32_vcl_drag_test
