// A bar between an aligned control and the rest of its parent: dragging it
// resizes that neighbour, never below the minimum size and never so far
// that the rest gets less than it. A collapsible splitter also draws a grip
// whose click folds the neighbour away and, clicked again, brings it back.
#pragma once
#include "toolkit/controls/custom_control.h"

namespace toolkit {

class Splitter : public CustomControl {
 public:
  // Left-aligned and 3 pixels wide until told otherwise.
  explicit Splitter(Component* owner);
  String ClassName() const override { return u"Splitter"; }

  int MinSize() const { return minSize_; }
  void SetMinSize(int size) { minSize_ = size < 1 ? 1 : size; }

  // The control it resizes: the nearest earlier visible sibling with the
  // same alignment, which the layout puts right beside it; null when none.
  Control* Neighbour() const;

  bool Collapsible() const { return collapsible_; }
  void SetCollapsible(bool collapsible);
  // The grip of a collapsible splitter, in client coordinates: 26 dots 3
  // pixels apart along the middle, with a short bar at each end.
  Rect GripRect() const;
  // Folds the neighbour to size 0, remembering its size, or gives the
  // remembered size back.
  void ToggleCollapse();
  bool Collapsed() const { return collapsed_; }
  // The mouse is over it.
  bool Hot() const { return hot_; }

  // After a drag changed the neighbour's size.
  NotifyEvent OnMoved;

 protected:
  void CreateParams(toolkit::CreateParams& params) override;
  void Dispatch(Message& message) override;
  void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;
  void MouseMove(ShiftState shift, int x, int y) override;
  void MouseUp(MouseButton button, ShiftState shift, int x, int y) override;
  void Paint() override;

 private:
  bool Horizontal() const;
  int SizeOf(const Control& control) const;
  void SetSizeOf(Control& control, int size);
  // The largest size the neighbour may take while the rest keeps MinSize.
  int MaxNeighbourSize(const Control& neighbour) const;
  int AlongAxis(Point screen) const;
  int CursorAt(Point client) const;
  void SetHot(bool hot);

  int minSize_ = 30;
  bool collapsible_ = false;
  bool collapsed_ = false;
  int remembered_ = 0;
  bool hot_ = false;
  bool dragging_ = false;
  bool gripPressed_ = false;
  int dragStart_ = 0;
  int startSize_ = 0;
  int maxSize_ = 0;
};

}  // namespace toolkit
