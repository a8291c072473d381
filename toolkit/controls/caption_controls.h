// Controls that only show their caption, painted by the toolkit on every
// backend: a label, and a group box (a frame with the caption in its top
// edge, the parent of the controls it groups).
#pragma once
#include "toolkit/controls/custom_control.h"

namespace toolkit {

class Label : public CustomControl {
 public:
  explicit Label(Component* owner);
  String ClassName() const override { return u"Label"; }

  // The label takes the size of its caption in its font.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

 protected:
  void Dispatch(Message& message) override;
  void Paint() override;

 private:
  void AdjustSize();

  bool autoSize_ = true;
};

class GroupBox : public CustomControl {
 public:
  explicit GroupBox(Component* owner);
  String ClassName() const override { return u"GroupBox"; }

 protected:
  // The frame and the caption's line are no room for aligned children.
  void AdjustClientRect(Rect& rect) override;
  void Paint() override;
};

}  // namespace toolkit
