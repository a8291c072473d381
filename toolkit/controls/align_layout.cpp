// Laying out aligned children the way desktop toolkits do: each kind of
// alignment in turn takes a strip off the free rectangle, in child order
// within a kind, and the client-aligned children share what is left.
#include <algorithm>

#include "toolkit/controls/win_control.h"

namespace toolkit {

namespace {

// Places one child and takes the room it used off the free rectangle.
void PlaceAligned(Control& child, Rect& free) {
  const int freeWidth = std::max(0, free.Width());
  const int freeHeight = std::max(0, free.Height());
  switch (child.GetAlign()) {
    case Align::Top:
      child.SetBounds(free.left, free.top, freeWidth, child.Height());
      free.top += child.Height();
      break;
    case Align::Bottom:
      child.SetBounds(free.left, free.bottom - child.Height(), freeWidth, child.Height());
      free.bottom -= child.Height();
      break;
    case Align::Left:
      child.SetBounds(free.left, free.top, child.Width(), freeHeight);
      free.left += child.Width();
      break;
    case Align::Right:
      child.SetBounds(free.right - child.Width(), free.top, child.Width(), freeHeight);
      free.right -= child.Width();
      break;
    case Align::Client:
      child.SetBounds(free.left, free.top, freeWidth, freeHeight);
      break;
    default:
      break;
  }
}

}  // namespace

void WinControl::Realign() {
  if (alignDisabled_ > 0) {
    alignPending_ = true;
    return;
  }
  // Children placed during the layout ask again; one pass answers them all.
  if (aligning_) return;
  alignPending_ = false;
  Rect free = ClientRect();
  AdjustClientRect(free);
  aligning_ = true;
  try {
    AlignControls(free);
  } catch (...) {
    aligning_ = false;
    throw;
  }
  aligning_ = false;
}

void WinControl::EnableAlign() {
  if (alignDisabled_ == 0) return;
  if (--alignDisabled_ == 0 && alignPending_) Realign();
}

void WinControl::AlignControls(Rect& rect) {
  static constexpr Align kOrder[] = {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client};
  // A handler run by a child's resize may add or remove children: walk a
  // copy and skip those that have left.
  const std::vector<Control*> children = controls_;
  for (Align kind : kOrder)
    for (Control* child : children)
      if (child->GetAlign() == kind && child->Visible() &&
          std::find(controls_.begin(), controls_.end(), child) != controls_.end())
        PlaceAligned(*child, rect);
}

}  // namespace toolkit
