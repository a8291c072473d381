// Panels and splitters: dragging resizes the neighbour within its limits,
// the grip folds it away and back, and the look follows the mouse.
#include <gtest/gtest.h>

#include <memory>

#include "headless_fixture.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/splitter.h"
#include "toolkit/graphics/bitmap.h"

using namespace toolkit;

namespace {

// A form 400 wide: a left panel, its splitter, a client panel; and a bottom
// panel with a splitter above it.
struct SplitterFixture : HeadlessTest {
  void SetUp() override {
    HeadlessTest::SetUp();
    form = std::make_unique<Form>(nullptr);
    form->SetBounds(0, 0, 400, 300);
    left = AddPanel(Align::Left, 100);
    split = new Splitter(form.get());
    split->SetWidth(5);
    split->SetMinSize(20);
    split->SetParent(form.get());
    bottom = AddPanel(Align::Bottom, 80);
    lower = new Splitter(form.get());
    lower->SetAlign(Align::Bottom);
    lower->SetHeight(4);
    lower->SetParent(form.get());
    client = AddPanel(Align::Client, 0);
    form->Show();
  }
  Panel* AddPanel(Align align, int size) {
    auto* panel = new Panel(form.get());
    panel->SetBounds(0, 0, size, size);
    panel->SetAlign(align);
    panel->SetParent(form.get());
    return panel;
  }
  // Presses at a client point of the splitter, moves by (dx, dy), releases.
  void Drag(Splitter* splitter, Point at, int dx, int dy) {
    const Point start = splitter->ClientToScreen(at);
    backend->MouseButton(msg::LButtonDown, start, mkLButton);
    backend->MouseMove({start.x + dx / 2, start.y + dy / 2}, mkLButton);
    backend->MouseMove({start.x + dx, start.y + dy}, mkLButton);
    backend->MouseButton(msg::LButtonUp, {start.x + dx, start.y + dy}, 0);
  }
  void Click(Splitter* splitter, Point at) {
    const Point p = splitter->ClientToScreen(at);
    backend->MouseButton(msg::LButtonDown, p, mkLButton);
    backend->MouseButton(msg::LButtonUp, p, 0);
  }
  std::unique_ptr<Form> form;
  Panel* left = nullptr;
  Splitter* split = nullptr;
  Panel* bottom = nullptr;
  Splitter* lower = nullptr;
  Panel* client = nullptr;
};

TEST_F(SplitterFixture, DraggingResizesTheNeighbourWithinItsLimits) {
  const int clientWidth = form->ClientWidth();
  ASSERT_EQ(split->Neighbour(), left);
  ASSERT_EQ(lower->Neighbour(), bottom);
  EXPECT_EQ(split->Left(), 100);
  int moved = 0;
  struct Counter : Object {
    int* count;
    void Moved(Object*) { ++*count; }
  } counter;
  counter.count = &moved;
  split->OnMoved = NotifyEvent(&counter, &Counter::Moved);

  Drag(split, {2, 10}, 30, 0);
  EXPECT_EQ(left->Width(), 130);
  EXPECT_EQ(split->Left(), 130);
  EXPECT_EQ(client->Left(), 135);
  EXPECT_EQ(moved, 1);
  // Not below the minimum size, nor so far that the client keeps less.
  Drag(split, {2, 10}, -500, 0);
  EXPECT_EQ(left->Width(), 20);
  Drag(split, {2, 10}, 1000, 0);
  EXPECT_EQ(left->Width(), clientWidth - 5 - 20);
  EXPECT_EQ(client->Width(), 20);

  // A bottom splitter: moving up makes the panel below it taller.
  Drag(lower, {10, 1}, 0, -40);
  EXPECT_EQ(bottom->Height(), 120);
  EXPECT_EQ(lower->Top(), bottom->Top() - 4);
  EXPECT_EQ(client->BoundsRect().bottom, lower->Top());
  EXPECT_EQ(moved, 3);
}

TEST_F(SplitterFixture, TheGripFoldsTheNeighbourAwayAndBringsItBack) {
  split->SetBounds(0, 0, 5, 0);  // height comes from the layout
  split->SetCollapsible(true);
  const Rect grip = split->GripRect();
  EXPECT_EQ(grip.Height(), 84);
  EXPECT_EQ(grip.top, (split->Height() - 84) / 2);
  Click(split, {2, grip.top + 10});
  EXPECT_TRUE(split->Collapsed());
  EXPECT_EQ(left->Width(), 0);
  EXPECT_EQ(split->Left(), 0);
  // Away from the grip a click is the start of a drag, not a toggle.
  Click(split, {2, 1});
  EXPECT_TRUE(split->Collapsed());
  Click(split, {2, grip.top + 10});
  EXPECT_FALSE(split->Collapsed());
  EXPECT_EQ(left->Width(), 100);
  EXPECT_EQ(client->Left(), 105);
}

TEST_F(SplitterFixture, TheCursorAndColoursFollowTheMouse) {
  split->SetCollapsible(true);
  const Rect grip = split->GripRect();
  backend->MouseMove(split->ClientToScreen({2, 1}));
  EXPECT_EQ(backend->CursorShape(), cr::HSplit);
  EXPECT_TRUE(split->Hot());
  EXPECT_EQ(split->GetColor(), clWhite);
  backend->MouseMove(split->ClientToScreen({2, grip.top + 4}));
  EXPECT_EQ(backend->CursorShape(), cr::HandPoint);
  backend->MouseMove(lower->ClientToScreen({10, 1}));
  EXPECT_EQ(backend->CursorShape(), cr::VSplit);
  EXPECT_FALSE(split->Hot());
  EXPECT_EQ(split->GetColor(), clBtnFace);

  // Grey dots on the button face; black ones while the mouse is over it.
  Bitmap picture(split->Width(), split->Height());
  split->PaintTo(picture.GetCanvas());
  const int dotY = grip.top + 3;
  EXPECT_EQ(picture.Pixel(2, dotY), clGray);
  EXPECT_EQ(picture.Pixel(2, dotY + 1), picture.Pixel(0, dotY));
  EXPECT_EQ(picture.Pixel(2, dotY + 25 * 3), clGray);
  EXPECT_EQ(picture.Pixel(2, grip.top), clGray);  // the end bar
  backend->MouseMove(split->ClientToScreen({2, 1}));
  split->PaintTo(picture.GetCanvas());
  EXPECT_EQ(picture.Pixel(2, dotY), clBlack);
  EXPECT_EQ(picture.Pixel(0, 0), clWhite);
}

TEST_F(SplitterFixture, APanelsBevelIsNoRoomForItsChildren) {
  auto* inner = new Panel(form.get());
  inner->SetAlign(Align::Client);
  inner->SetParent(left);
  EXPECT_EQ(inner->BoundsRect(), (Rect{1, 1, 99, left->Height() - 1}));
  left->SetBevelOuter(PanelBevel::None);
  EXPECT_EQ(inner->BoundsRect(), (Rect{0, 0, 100, left->Height()}));
}

}  // namespace
