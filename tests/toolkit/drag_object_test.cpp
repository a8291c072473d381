// Dragging between controls with drag objects: what the target is told the
// source is, the cursor the drag object chooses, the ways a drag is
// cancelled, and controls without a window of their own on either end.
#include <gtest/gtest.h>

#include <string>

#include "headless_fixture.h"
#include "toolkit/controls/drag_object.h"
#include "toolkit/controls/drag_tracker.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/panel.h"
#include "toolkit/core/virtual_keys.h"

using namespace toolkit;

namespace drag_object_test {

// What every control of a drag hears, in one log.
struct Journal {
  // Each callback appends one entry ending in ';', so a whole drag reads as one string, for
  // example "enter10,15;over12,15;drop14,15;end;".
  std::string log;
  // The source argument of the latest OnDragOver or OnDragDrop. Tests compare it with the drag
  // object, or with the source control when no drag object was supplied.
  Object* lastSource = nullptr;
  // What Over answers for every state. The first test turns it off for one move to see the cursor
  // switch to NoDrop.
  bool accept = true;
  // Refuses only the Leave state, so a target can accept every move and still turn down the drop
  // that follows the leave.
  bool refuseLeave = false;
  // Maps the state to "enter", "over" or "leave" and logs the target-relative point.
  void Over(Object*, Object* source, int x, int y, DragState state, bool& accepted) {
    lastSource = source;
    log += std::string(state == DragState::Enter ? "enter" : state == DragState::Move ? "over" : "leave") +
           std::to_string(x) + "," + std::to_string(y) + ";";
    // Refused when accept is off, or when refuseLeave is set and this call is the leave.
    accepted = accept && !(refuseLeave && state == DragState::Leave);
  }
  void Drop(Object*, Object* source, int x, int y) {
    lastSource = source;
    log += "drop" + std::to_string(x) + "," + std::to_string(y) + ";";
  }
  // A null target means the drag ended without a drop, so the entry is "end-cancelled".
  void End(Object*, Object* target, int, int) { log += target ? "end;" : "end-cancelled;"; }
};

// An application's drag object: its own cursor, and it hears the end.
class AppDrag : public DragObject {
 public:
  std::string finished;
  // The cursor depends only on whether the target accepted, which lets the test read acceptance
  // from the backend's cursor shape.
  int GetDragCursor(bool accepted, int, int) override { return accepted ? cr::HandPoint : cr::NoDrop; }
  // Records the outcome as text, for example "accepted@14,15", where '@' means a target was given
  // and '-' means none.
  void Finished(Object* target, int x, int y, bool accepted) override {
    finished = std::string(accepted ? "accepted" : "refused") + (target ? "@" : "-") + std::to_string(x) + "," +
               std::to_string(y);
  }
};

// A control without a window of its own.
class Spot : public Control {
 public:
  using Control::Control;
};

// The form is 400x300, with the source panel at (10,10) and the target panel at (200,10), each
// 100x50. Only the target hears over and drop, and only the source hears the end.
class DragObjectTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    form = std::make_unique<Form>(nullptr);
    form->SetBounds(0, 0, 400, 300);
    source = Child<Panel>(form.get(), 10, 10, 100, 50);
    target = Child<Panel>(form.get(), 200, 10, 100, 50);
    target->OnDragOver = {&journal, &Journal::Over};
    target->OnDragDrop = {&journal, &Journal::Drop};
    source->OnEndDrag = {&journal, &Journal::End};
    form->Show();
  }
  template <class C>
  C* Child(WinControl* parent, int left, int top, int width, int height) {
    // The form is the owner of every child, whatever parent the child is placed in. This lets a
    // Spot sit inside a Panel and still be freed with the form.
    auto* c = new C(form.get());
    c->SetBounds(left, top, width, height);
    c->SetParent(parent);
    return c;
  }
  // Presses on the source, which begins a drag at once.
  void Press() {
    // (20,20) lies inside the source panel. BeginDrag(true) then starts the drag without waiting
    // for the mouse to move.
    backend->MouseButton(msg::LButtonDown, {20, 20}, mkLButton);
    source->BeginDrag(true);
  }

  std::unique_ptr<Form> form;
  Panel* source = nullptr;
  Panel* target = nullptr;
  Journal journal;
};

// An application's drag object is supplied through OnStartDrag. Screen point (210,25) minus the
// target's origin (200,10) gives the (10,15) that the target and the drag object both report.
TEST_F(DragObjectTest, AnApplicationsDragObjectIsTheSourceTargetsSeeAndChoosesTheCursor) {
  AppDrag drag;
  struct Starter {
    DragObject* object;
    void Start(Object*, DragObject*& dragObject) { dragObject = object; }
  } starter{&drag};
  source->OnStartDrag = {&starter, &Starter::Start};
  Press();
  // While the drag runs, the tracker's current object is the one OnStartDrag handed back.
  EXPECT_EQ(DragTracker::CurrentObject(), &drag);
  backend->MouseMove({210, 25}, mkLButton);
  EXPECT_EQ(journal.lastSource, &drag);
  EXPECT_EQ(drag.DragTarget(), target);
  EXPECT_EQ(drag.DragTargetPos(), (Point{10, 15}));
  // The target accepted, so AppDrag's GetDragCursor picks HandPoint.
  EXPECT_EQ(backend->CursorShape(), cr::HandPoint);
  journal.accept = false;
  backend->MouseMove({212, 25}, mkLButton);
  EXPECT_EQ(backend->CursorShape(), cr::NoDrop);
  journal.accept = true;
  backend->MouseMove({214, 25}, mkLButton);
  backend->MouseButton(msg::LButtonUp, {214, 25}, 0);
  // Every move after the first is an "over". The release sends a final leave at the drop point,
  // then the drop, then the source's end.
  EXPECT_EQ(journal.log, "enter10,15;over12,15;over14,15;leave14,15;drop14,15;end;");
  EXPECT_EQ(drag.finished, "accepted@14,15");
  EXPECT_TRUE(drag.Dropped());
  EXPECT_FALSE(source->Dragging());
  EXPECT_EQ(backend->Capture(), 0u);
  EXPECT_EQ(backend->CursorShape(), cr::Default);

  // Without an object of the application's the targets see the control.
  source->OnStartDrag = nullptr;
  // Second drag with no starter set: the toolkit supplies its own object.
  Press();
  backend->MouseMove({210, 25}, mkLButton);
  EXPECT_EQ(journal.lastSource, source);
  // Without an application object, the cursor shown is the one the target control names.
  EXPECT_EQ(backend->CursorShape(), target->DragCursor());
  // Ending in code still leaves the control, not an object, as the source the target last saw.
  source->EndDrag(true);
  EXPECT_EQ(journal.lastSource, source);
}

// Each way of cancelling must leave the same log, one DragCanceled call, and no drag state or
// special cursor behind.
TEST_F(DragObjectTest, EscapeALostCaptureOrARefusingLeaveCancels) {
  enum class Way { Escape, Capture, Refuse };
  for (Way way : {Way::Escape, Way::Capture, Way::Refuse}) {
    SCOPED_TRACE(static_cast<int>(way));
    // Cleared on every round so each way's log and flags start empty.
    journal = Journal{};
    // Counts DragCanceled calls, so the test can check there is exactly one per cancel.
    struct Canceled : Panel {
      using Panel::Panel;
      int canceled = 0;
      void DragCanceled() override { ++canceled; }
    };
    // A fresh source each round at (10,100), 100x50; the press at (20,120) lies inside it.
    auto* from = new Canceled(form.get());
    from->SetBounds(10, 100, 100, 50);
    from->SetParent(form.get());
    from->OnEndDrag = {&journal, &Journal::End};
    backend->MouseButton(msg::LButtonDown, {20, 120}, mkLButton);
    // BeginDrag(false) does not start at once; the long move to (210,25) is what makes Dragging()
    // true, as asserted below.
    from->BeginDrag(false);
    backend->MouseMove({210, 25}, mkLButton);
    ASSERT_TRUE(from->Dragging());
    if (way == Way::Escape) {
      from->Perform(msg::KeyDown, vk::Escape);
    } else if (way == Way::Capture) {
      // Handing the mouse capture to another window cancels the drag.
      backend->SetCapture(target->Handle());
    } else {
      // The leave before a drop is the target's last say.
      journal.refuseLeave = true;
      // With the leave refused, the release produces no drop and ends as a cancel.
      backend->MouseButton(msg::LButtonUp, {210, 25}, 0);
    }
    // Enter and leave carry the same point because no move happened in between.
    EXPECT_EQ(journal.log, "enter10,15;leave10,15;end-cancelled;");
    EXPECT_EQ(from->canceled, 1);
    EXPECT_FALSE(from->Dragging());
    EXPECT_EQ(DragTracker::Source(), nullptr);
    EXPECT_EQ(backend->CursorShape(), cr::Default);
    // The drag is over: the target hears of moves no more.
    backend->MouseMove({220, 25}, way == Way::Refuse ? 0 : mkLButton);
    backend->MouseButton(msg::LButtonUp, {220, 25}, 0);
    EXPECT_EQ(journal.log, "enter10,15;leave10,15;end-cancelled;");
    // Freed here because every round makes a new one.
    delete from;
  }
}

// Spot has no window, so the form's own mouse handling has to find it as both source and target.
TEST_F(DragObjectTest, ControlsWithoutWindowsDragAndAreDroppedOn) {
  auto* from = Child<Spot>(form.get(), 10, 100, 60, 40);
  // In Automatic mode a press registers the source at once, but nothing is dragged until the mouse
  // moves.
  from->SetDragMode(DragMode::Automatic);
  from->OnEndDrag = {&journal, &Journal::End};
  struct Clicks {
    int count = 0;
    void Click(Object*) { ++count; }
  } clicks;
  from->OnClick = {&clicks, &Clicks::Click};
  auto* panel = Child<Panel>(form.get(), 200, 100, 150, 100);
  auto* spot = Child<Spot>(panel, 10, 10, 50, 40);
  spot->OnDragOver = {&journal, &Journal::Over};
  spot->OnDragDrop = {&journal, &Journal::Drop};

  // A press and release in place is a click on the control.
  backend->MouseButton(msg::LButtonDown, {20, 110}, mkLButton);
  // The press alone only marks the source.
  EXPECT_EQ(DragTracker::Source(), from);
  backend->MouseButton(msg::LButtonUp, {20, 110}, 0);
  // Releasing at the press point counts as a click, and the tracker forgets the source.
  EXPECT_EQ(clicks.count, 1);
  EXPECT_EQ(DragTracker::Source(), nullptr);

  backend->MouseButton(msg::LButtonDown, {20, 110}, mkLButton);
  // The spot lies at (210,110)-(260,150) in the form. (215,115) is therefore (5,5) inside it, and
  // it becomes the target.
  backend->MouseMove({215, 115}, mkLButton);
  EXPECT_EQ(DragTracker::Target(), spot);
  backend->MouseMove({300, 180}, mkLButton);
  // (300,180) is outside the spot but inside the panel. The spot logs its leave at (90,70), and
  // the panel has no drag handlers, so it logs nothing.
  EXPECT_EQ(DragTracker::Target(), panel);
  // Back on the spot at (20,15): an enter, then the release's leave and drop at the same point.
  backend->MouseMove({230, 125}, mkLButton);
  backend->MouseButton(msg::LButtonUp, {230, 125}, 0);
  EXPECT_EQ(journal.log, "enter5,5;leave90,70;enter20,15;leave20,15;drop20,15;end;");
  EXPECT_EQ(journal.lastSource, from);
  // The count is still 1 because the release that ended a drag is not a click.
  EXPECT_EQ(clicks.count, 1);
}

// A drag started in code drops on the release of any button, here the right one.
TEST_F(DragObjectTest, AnyButtonsReleaseDropsAndADockingKindStartsNoDrag) {
  source->BeginDrag(true);
  backend->MouseMove({210, 25}, mkRButton);
  backend->MouseButton(msg::RButtonUp, {210, 25}, 0);
  EXPECT_EQ(journal.log, "enter10,15;leave10,15;drop10,15;end;");

  journal.log.clear();
  // With the Dock kind, the same press, move and release start no drag and reach no handler.
  source->SetDragKind(DragKind::Dock);
  source->SetDragMode(DragMode::Automatic);
  backend->MouseButton(msg::LButtonDown, {20, 20}, mkLButton);
  backend->MouseMove({210, 25}, mkLButton);
  backend->MouseButton(msg::LButtonUp, {210, 25}, 0);
  EXPECT_FALSE(source->Dragging());
  EXPECT_EQ(journal.log, "");
}

}  // namespace drag_object_test
