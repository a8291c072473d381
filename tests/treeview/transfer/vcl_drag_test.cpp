// The class library's drag (DragType dtVCL) between trees and plain
// controls on a form, driven by mouse and key messages: what the target
// tree asks and remembers, the drop without a data object, leaving,
// cancelling, the application's drag object and the cursor.
#include "tests/treeview/transfer/transfer_fixture.h"
#include "toolkit/controls/drag_object.h"
#include "toolkit/controls/drag_tracker.h"
#include "toolkit/controls/panel.h"
#include "toolkit/core/messages.h"
#include "toolkit/core/virtual_keys.h"

namespace vcl_drag_test {

using namespace treeview;
using toolkit::DropEffects;
using toolkit::Object;
using toolkit::Point;
namespace de = toolkit::de;
namespace msg = toolkit::msg;

// What the target tree's events see, one entry a call.
struct Watch {
  std::string log;
  Object* source = nullptr;
  bool accept = true;
  bool dataWasNil = false;
  bool formatsEmpty = false;
  DropEffects effect = de::None;
  Point point;

  void Over(TBaseLazyTree* sender, Object* from, toolkit::ShiftState, TDragState state, Point, TDropMode,
            DropEffects&, bool& accepted) {
    source = from;
    log += state == dsDragEnter ? "enter" : state == dsDragMove ? "over" : "leave";
    log += Node(sender, sender->DropTargetNode()) + ";";
    accepted = accept;
  }
  void Drop(TBaseLazyTree* sender, Object* from, toolkit::DataObject* data,
            const std::vector<toolkit::ClipboardFormat>& formats, toolkit::ShiftState, Point at,
            DropEffects& dropEffect, TDropMode) {
    source = from;
    dataWasNil = data == nullptr;
    formatsEmpty = formats.empty();
    effect = dropEffect;
    point = at;
    log += "drop" + Node(sender, sender->DropTargetNode()) + ";";
    // The application moves the dragged node itself.
    if (auto* tree = dynamic_cast<LabelTree*>(from); tree && sender->DropTargetNode())
      tree->MoveNode(tree->FocusedNode(), sender->DropTargetNode(), amInsertAfter, false);
  }
  static std::string Node(TBaseLazyTree* tree, TLTNode* node) {
    auto* labels = dynamic_cast<LabelTree*>(tree);
    return node && labels ? std::string(1, labels->Label(node)) : std::string("-");
  }
};

class VCLDragTest : public TreesOnFormTest {
 protected:
  void SetUp() override {
    TreesOnFormTest::SetUp();
    a->Build("abc");
    b->Build("xyz");
    b->OnDragOver = {&watch, &Watch::Over};
    b->OnDragDrop = {&watch, &Watch::Drop};
  }
  void TearDown() override {
    backend->SetShiftState(0);
    TreesOnFormTest::TearDown();
  }
  void Prepare(LabelTree& tree) override { DragRowsWithTheClassLibrary(tree); }
  Point RowPoint(LabelTree& tree, char label) {
    const toolkit::Rect r = tree.DisplayRect(tree.Find(label), NoColumn, false);
    return tree.ClientToScreen({r.left + 30, r.top + 5});
  }
  // Presses on a node of a and moves beyond the threshold inside a.
  void StartAt(char label) {
    const Point start = RowPoint(*a, label);
    backend->MouseButton(msg::LButtonDown, start, toolkit::mkLButton);
    backend->MouseMove({start.x + 10, start.y}, toolkit::mkLButton);
  }
  void MoveTo(Point p) { backend->MouseMove(p, toolkit::mkLButton); }
  void Release(Point p) { backend->MouseButton(msg::LButtonUp, p, 0); }
  void ExpectSourceDone() {
    for (TLazyTreeState state : {tsVCLDragging, tsVCLDragPending, tsVCLDragFinished, tsUserDragObject, tsLeftButtonDown})
      EXPECT_FALSE(a->TreeStates().Has(state)) << state;
    EXPECT_FALSE(a->Dragging());
  }

  Watch watch;
};

TEST_F(VCLDragTest, ANodeDraggedToAnotherTreeIsOfferedAndDroppedWithoutData) {
  StartAt('b');
  EXPECT_TRUE(a->TreeStates().Has(tsVCLDragging));
  EXPECT_FALSE(a->TreeStates().Has(tsVCLDragPending));
  MoveTo(RowPoint(*b, 'x'));
  EXPECT_TRUE(b->TreeStates().Has(tsVCLDragging));
  EXPECT_EQ(b->DropTargetNode(), b->Find('x'));
  EXPECT_EQ(watch.source, a.get());
  MoveTo(RowPoint(*b, 'y'));
  EXPECT_EQ(b->DropTargetNode(), b->Find('y'));
  // Shift held at the drop asks for a move.
  backend->SetShiftState(toolkit::ssShift);
  const Point at = RowPoint(*b, 'y');
  Release(at);
  EXPECT_EQ(watch.log, "enterx;overy;leavey;dropy;");
  EXPECT_TRUE(watch.dataWasNil);
  EXPECT_TRUE(watch.formatsEmpty);
  EXPECT_EQ(watch.effect, de::Move);
  EXPECT_EQ(watch.point, b->ScreenToClient(at));
  EXPECT_EQ(b->DropTargetNode(), nullptr);
  EXPECT_FALSE(b->TreeStates().Has(tsVCLDragging));
  EXPECT_TRUE(b->TreeStates().Has(tsVCLDragFinished));
  EXPECT_EQ(b->Shape(), "xybz");
  EXPECT_EQ(a->Shape(), "ac");
  ExpectSourceDone();
  EXPECT_TREE_SOUND(*a);
  EXPECT_TREE_SOUND(*b);
}

TEST_F(VCLDragTest, LeavingOrEscapeForgetsTheDropTargetAndDropsNothing) {
  struct Ends {
    std::string log;
    void End(Object*, Object* target, int, int) { log += target ? "dropped;" : "cancelled;"; }
  } ends;
  a->OnEndDrag = {&ends, &Ends::End};
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "escape" : "leave");
    watch.log.clear();
    StartAt('a');
    MoveTo(RowPoint(*b, 'z'));
    EXPECT_EQ(b->DropTargetNode(), b->Find('z'));
    const Point outside = form->ClientToScreen({225, 200});
    if (escape) {
      a->Perform(msg::KeyDown, toolkit::vk::Escape);
    } else {
      MoveTo(outside);
    }
    // Escape leaves where the mouse is: over z.
    const std::string left = escape ? "enterz;leavez;" : "enterz;leave-;";
    EXPECT_EQ(watch.log, left);
    EXPECT_EQ(b->DropTargetNode(), nullptr);
    EXPECT_FALSE(b->TreeStates().Has(tsVCLDragging));
    EXPECT_TRUE(b->TreeStates().Has(tsVCLDragFinished));
    // After Escape the mouse goes back over the tree and the tree hears nothing.
    const Point end = escape ? RowPoint(*b, 'y') : outside;
    MoveTo(end);
    Release(end);
    EXPECT_EQ(watch.log, left);
    EXPECT_EQ(b->Shape(), "xyz");
    ExpectSourceDone();
  }
  EXPECT_EQ(ends.log, "cancelled;cancelled;");
}

TEST_F(VCLDragTest, AScrollTheDragStartedEndsWhenItLeaves) {
  b->Clear();
  b->Build("abcdefghijklmnop");
  auto autoOptions = b->TreeOptions().AutoOptions();
  autoOptions.Include(toAutoScroll);
  b->TreeOptions().SetAutoOptions(autoOptions);
  backend->AdvanceClock(100);
  StartAt('a');
  const Point nearBottom = b->ClientToScreen({30, b->ClientHeight() - 5});
  MoveTo(nearBottom);
  backend->AdvanceClock(static_cast<unsigned>(b->AutoScrollDelay));
  MoveTo(nearBottom);
  ASSERT_TRUE(b->TreeStates().Has(tsScrollPending) || b->TreeStates().Has(tsScrolling));
  MoveTo(form->ClientToScreen({225, 200}));
  const int offset = b->OffsetY();
  backend->AdvanceClock(5000);
  EXPECT_EQ(b->OffsetY(), offset);
  EXPECT_FALSE(b->TreeStates().Has(tsScrolling));
  Release(form->ClientToScreen({225, 200}));
}

// The class library repeats no drag over a still mouse: its drag is
// scrolled by the timer its moves start, one increment a tick, and a move
// adds no step of its own.
TEST_F(VCLDragTest, AHoveringDragScrollsByTheTimerOnly) {
  b->Clear();
  b->Build("abcdefghijklmnop");
  b->TreeOptions().SetAutoOptions(b->TreeOptions().AutoOptions() | TLTAutoOptions{toAutoScroll});
  b->AutoScrollInterval = 10;
  const auto delay = static_cast<unsigned>(b->AutoScrollDelay);
  backend->AdvanceClock(100);
  StartAt('a');
  const Point nearBottom = b->ClientToScreen({30, b->ClientHeight() - 5});
  MoveTo(nearBottom);
  backend->AdvanceClock(delay);
  MoveTo(nearBottom);
  EXPECT_EQ(b->OffsetY(), 0);
  backend->AdvanceClock(delay);
  EXPECT_EQ(b->OffsetY(), -20);
  MoveTo(nearBottom);
  EXPECT_EQ(b->OffsetY(), -20);
  backend->AdvanceClock(10);
  EXPECT_EQ(b->OffsetY(), -40);
  Release(form->ClientToScreen({225, 200}));
}

TEST_F(VCLDragTest, AnApplicationsDragObjectMarksTheSourceAndReachesTheTarget) {
  toolkit::DragObject drag;
  struct Starter {
    toolkit::DragObject* object;
    void Start(Object*, toolkit::DragObject*& dragObject) { dragObject = object; }
  } starter{&drag};
  a->OnStartDrag = {&starter, &Starter::Start};
  StartAt('c');
  EXPECT_TRUE(a->TreeStates().Has(tsUserDragObject));
  MoveTo(RowPoint(*b, 'x'));
  EXPECT_EQ(watch.source, &drag);
  Release(RowPoint(*b, 'x'));
  EXPECT_EQ(watch.source, &drag);
  EXPECT_TRUE(drag.Dropped());
  // Only the application knows what its object carries: nothing moved.
  EXPECT_EQ(b->Shape(), "xyz");
  ExpectSourceDone();
}

TEST_F(VCLDragTest, TheDragCursorShowsWhileTheTargetAccepts) {
  b->SetDragCursor(toolkit::cr::MultiDrag);
  StartAt('a');
  MoveTo(RowPoint(*b, 'x'));
  EXPECT_EQ(backend->CursorShape(), toolkit::cr::MultiDrag);
  watch.accept = false;
  MoveTo(RowPoint(*b, 'y'));
  EXPECT_EQ(backend->CursorShape(), toolkit::cr::NoDrop);
  // A tree that takes no drops refuses them, whatever OnDragOver says.
  watch.accept = true;
  b->OnDragDrop = {};
  MoveTo(RowPoint(*b, 'z'));
  EXPECT_EQ(backend->CursorShape(), toolkit::cr::NoDrop);
  Release(RowPoint(*b, 'z'));
  EXPECT_EQ(b->Shape(), "xyz");
  EXPECT_EQ(backend->CursorShape(), toolkit::cr::Default);
  ExpectSourceDone();
}

TEST_F(VCLDragTest, APlainControlDragsOntoATree) {
  toolkit::Panel panel(nullptr);
  panel.SetBounds(250, 150, 200, 100);
  panel.SetParent(form.get());
  panel.SetDragMode(toolkit::DragMode::Automatic);
  backend->PumpAll();
  const Point start = panel.ClientToScreen({20, 20});
  backend->MouseButton(msg::LButtonDown, start, toolkit::mkLButton);
  MoveTo(RowPoint(*b, 'y'));
  EXPECT_EQ(watch.source, &panel);
  EXPECT_EQ(b->DropTargetNode(), b->Find('y'));
  Release(RowPoint(*b, 'y'));
  EXPECT_EQ(watch.log, "entery;leavey;dropy;");
  EXPECT_EQ(watch.source, &panel);
  EXPECT_EQ(watch.effect, de::Copy);
  EXPECT_FALSE(panel.Dragging());
}

TEST_F(VCLDragTest, TheSearchForATargetStartsAPendingDragAndAnOLETreeKeepsItsOwnStart) {
  // A press leaves the class-library drag pending; the first search for a
  // target over the tree makes it a drag.
  a->ChangeStates({tsVCLDragPending, tsClearPending, tsEditPending}, {});
  toolkit::DragRec rec{RowPoint(*a, 'b'), nullptr, nullptr, false};
  const auto found = a->Perform(toolkit::cm::Drag, static_cast<std::uintptr_t>(toolkit::DragMessage::FindTarget),
                                reinterpret_cast<std::intptr_t>(&rec));
  EXPECT_EQ(found, reinterpret_cast<std::intptr_t>(a.get()));
  EXPECT_TRUE(a->TreeStates().Has(tsVCLDragging));
  for (TLazyTreeState state : {tsVCLDragPending, tsClearPending, tsEditPending})
    EXPECT_FALSE(a->TreeStates().Has(state)) << state;
  a->ChangeStates({}, {tsVCLDragging});

  // An automatic OLE drag waits for the tree's own threshold; the class
  // library's drag does not start on the press.
  a->DragType = dtOLE;
  backend->MouseButton(msg::LButtonDown, RowPoint(*a, 'b'), toolkit::mkLButton);
  EXPECT_TRUE(a->TreeStates().Has(tsOLEDragPending));
  EXPECT_EQ(toolkit::DragTracker::Source(), nullptr);
  Release(RowPoint(*a, 'b'));
  EXPECT_FALSE(a->TreeStates().Has(tsOLEDragPending));
}

}  // namespace vcl_drag_test
