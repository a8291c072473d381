/*
 * Lets the user resize the visible control aligned just before the splitter on the same side, by
 * dragging, and optionally collapse it to zero and restore it through a grip in the middle.
 * Horizontal (left or right alignment) decides whether width or height is the size being changed.
 * MouseDown records the drag start in screen coordinates along with the size limits, MouseMove
 * resizes the neighbour within them, and MouseUp ends the drag or toggles the collapse after a
 * grip click. Hover state and the collapsible flag decide the colours and whether a grip is drawn.
 */
#include "toolkit/controls/splitter.h"

#include <algorithm>

#include "toolkit/controls/win_control.h"

namespace toolkit {

namespace {

constexpr int kGripDots = 26;
constexpr int kGripSpacing = 3;
// 26 dots 3 pixels apart give a grip 78 long.
constexpr int kGripLength = kGripDots * kGripSpacing;

}  // namespace

Splitter::Splitter(Component* owner) : CustomControl(owner) {
  ControlStyle |= csOpaque;
  SetBounds(0, 0, 3, 100);
  // Left alignment by default makes a 3-wide vertical bar that resizes a left-aligned control.
  SetAlign(Align::Left);
}

// The grip stays centred whenever the splitter's length changes.
void Splitter::CreateParams(toolkit::CreateParams& params) {
  CustomControl::CreateParams(params);
  params.classStyle |= ws::ClassHRedraw | ws::ClassVRedraw;
}

bool Splitter::Horizontal() const { return GetAlign() == Align::Left || GetAlign() == Align::Right; }

int Splitter::SizeOf(const Control& control) const { return Horizontal() ? control.Width() : control.Height(); }

void Splitter::SetSizeOf(Control& control, int size) {
  if (Horizontal())
    control.SetWidth(size);
  else
    control.SetHeight(size);
}

Control* Splitter::Neighbour() const {
  WinControl* parent = Parent();
  // Without a parent, or with None or Client alignment, there is no neighbour to resize.
  if (!parent || GetAlign() == Align::None || GetAlign() == Align::Client) return nullptr;
  Control* found = nullptr;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    Control* child = parent->Controls(i);
    // The neighbour is the last visible child with the same alignment found before the splitter in
    // the parent's list. Nothing is returned if the splitter itself is not found.
    if (child == this) return found;
    if (child->Visible() && child->GetAlign() == GetAlign()) found = child;
  }
  return nullptr;
}

int Splitter::MaxNeighbourSize(const Control& neighbour) const {
  const WinControl& parent = *Parent();
  int taken = 0;
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const Control* child = parent.Controls(i);
    if (!child->Visible()) continue;
    const Align align = child->GetAlign();
    const bool sameAxis = Horizontal() ? align == Align::Left || align == Align::Right
                                       : align == Align::Top || align == Align::Bottom;
    // Every visible child aligned on the axis counts, including the splitter and the neighbour.
    if (sameAxis) taken += SizeOf(*child);
  }
  const int room = (Horizontal() ? parent.ClientWidth() : parent.ClientHeight()) - taken;
  // Never below the current size. Example: client width 500, neighbour 150, splitter 3, another
  // 100 right-aligned, minSize_ 30: room 247, so the maximum is 367.
  return std::max(SizeOf(neighbour), SizeOf(neighbour) + room - minSize_);
}

int Splitter::AlongAxis(Point screen) const {
  const int position = Horizontal() ? screen.x : screen.y;
  // Dragging towards the neighbour's far edge makes it smaller.
  return GetAlign() == Align::Right || GetAlign() == Align::Bottom ? -position : position;
}

void Splitter::SetCollapsible(bool collapsible) {
  if (collapsible == collapsible_) return;
  collapsible_ = collapsible;
  Invalidate();
}

Rect Splitter::GripRect() const {
  if (!collapsible_) return {};
  // One extra step at each end holds the bars.
  const int length = kGripLength + 2 * kGripSpacing;
  if (Horizontal()) {
    // Example: height 100 gives length 84, so the grip is {0,8,Width,92}.
    const int top = (Height() - length) / 2;
    return {0, top, Width(), top + length};
  }
  const int left = (Width() - length) / 2;
  return {left, 0, left + length, Height()};
}

void Splitter::ToggleCollapse() {
  Control* neighbour = Neighbour();
  if (!neighbour) return;
  if (collapsed_) {
    collapsed_ = false;
    // Restoring and collapsing do not fire OnMoved.
    SetSizeOf(*neighbour, remembered_);
    return;
  }
  remembered_ = SizeOf(*neighbour);
  collapsed_ = true;
  SetSizeOf(*neighbour, 0);
}

int Splitter::CursorAt(Point client) const {
  // Over the grip the cursor is a hand; elsewhere it is the split cursor for the axis.
  if (GripRect().Contains(client)) return cr::HandPoint;
  return Horizontal() ? cr::HSplit : cr::VSplit;
}

void Splitter::SetHot(bool hot) {
  if (hot == hot_) return;
  hot_ = hot;
  // Only a collapsible splitter changes its background on hover: white when hot, button face
  // otherwise.
  if (collapsible_) SetColor(hot ? clWhite : clBtnFace);
  Invalidate();
}

void Splitter::Dispatch(Message& message) {
  switch (message.msg) {
    case msg::SetCursor:
      // The shape depends on where over the splitter the mouse is.
      SetCursor(CursorAt(ScreenToClient(CurrentBackend().CursorPos())));
      break;
    case cm::MouseEnter:
      SetHot(true);
      break;
    case cm::MouseLeave:
      SetHot(false);
      break;
    default:
      break;
  }
  // The base dispatch still runs for every message, including the three handled here.
  CustomControl::Dispatch(message);
}

void Splitter::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  CustomControl::MouseDown(button, shift, x, y);
  if (button != MouseButton::Left) return;
  if (GripRect().Contains({x, y})) {
    // A grip press only records the press; the toggle happens in MouseUp if the release is also
    // inside the grip.
    gripPressed_ = true;
    return;
  }
  Control* neighbour = Neighbour();
  if (!neighbour) return;
  dragging_ = true;
  // The start point and limits are fixed once per drag, so the layout changing during the drag
  // does not move them.
  dragStart_ = AlongAxis(ClientToScreen({x, y}));
  startSize_ = SizeOf(*neighbour);
  maxSize_ = MaxNeighbourSize(*neighbour);
}

void Splitter::MouseMove(ShiftState shift, int x, int y) {
  CustomControl::MouseMove(shift, x, y);
  SetHot(true);
  if (!dragging_) return;
  Control* neighbour = Neighbour();
  if (!neighbour) return;
  // Screen coordinates: the splitter itself moves as the neighbour resizes.
  const int wanted = startSize_ + AlongAxis(ClientToScreen({x, y})) - dragStart_;
  // The lower bound min(minSize_, startSize_) lets a neighbour already below minSize_ (such as a
  // collapsed one at 0) stay there. max(maxSize_, minSize_) keeps the bounds ordered as std::clamp
  // requires. Example: start 150, a drag of +300 and a maximum of 367 give 367.
  const int size = std::clamp(wanted, std::min(minSize_, startSize_), std::max(maxSize_, minSize_));
  if (size == SizeOf(*neighbour)) return;
  // A resize by dragging clears the collapsed state, so the next grip click collapses again
  // instead of restoring.
  collapsed_ = false;
  SetSizeOf(*neighbour, size);
}

void Splitter::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
  if (button == MouseButton::Left) {
    if (gripPressed_ && GripRect().Contains({x, y})) ToggleCollapse();
    gripPressed_ = false;
    if (dragging_) {
      dragging_ = false;
      Control* neighbour = Neighbour();
      // OnMoved fires only when the drag ended at a size different from the start.
      if (neighbour && SizeOf(*neighbour) != startSize_) OnMoved(this);
    }
  }
  CustomControl::MouseUp(button, shift, x, y);
}

void Splitter::Paint() {
  Canvas& canvas = GetCanvas();
  canvas.FillRect(ClientRect());
  if (!collapsible_) return;
  const Rect grip = GripRect();
  const Color ink = hot_ ? clBlack : clGray;
  canvas.GetPen().SetColor(ink);
  if (Horizontal()) {
    const int middle = Width() / 2;
    const int first = grip.top + kGripSpacing;
    // Dots run down the middle column every 3 pixels, starting one step inside the grip, with a
    // bar across each end of the grip.
    for (int i = 0; i < kGripDots; ++i) canvas.SetPixel(middle, first + i * kGripSpacing, ink);
    for (int y : {grip.top, grip.bottom - 1}) {
      canvas.MoveTo(1, y);
      canvas.LineTo(Width() - 1, y);
    }
    return;
  }
  const int middle = Height() / 2;
  const int first = grip.left + kGripSpacing;
  // The vertical-axis case draws the same pattern turned sideways: dots along the middle row and
  // bars at the grip's left and right ends.
  for (int i = 0; i < kGripDots; ++i) canvas.SetPixel(first + i * kGripSpacing, middle, ink);
  for (int x : {grip.left, grip.right - 1}) {
    canvas.MoveTo(x, 1);
    canvas.LineTo(x, Height() - 1);
  }
}

}  // namespace toolkit
