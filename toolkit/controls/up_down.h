// An up-down: two arrows that step a position between a minimum and a
// maximum, shown in the edit box it is associated with.
#pragma once
#include "toolkit/controls/custom_edit.h"

namespace toolkit {

enum class UpDownButton { Next, Prior };
using UpDownClickEvent = Method<void(Object* sender, UpDownButton button)>;

class UpDown : public Widget {
 public:
  explicit UpDown(Component* owner);
  String ClassName() const override { return u"UpDown"; }

  int Min() const { return min_; }
  int Max() const { return max_; }
  // A maximum below the minimum is taken as the minimum.
  void SetRange(int min, int max);
  int Increment() const { return increment_; }
  void SetIncrement(int increment);
  // The position within the range; a number the user typed into the
  // associated box counts, clamped, once the arrows are pressed.
  int Position() const { return position_; }
  void SetPosition(int position);
  // The edit box that shows the position (nullptr: none); the up-down sits
  // at its right edge.
  CustomEdit* Associate() const { return associate_; }
  void SetAssociate(CustomEdit* edit);

  // One press of an arrow: Next steps up, Prior down; fires OnClick.
  void Step(UpDownButton button);
  UpDownClickEvent OnClick;

 protected:
  void Notification(Component* component, Operation operation) override;
  void Notice(WidgetNotice notice, std::intptr_t argument, std::intptr_t& result) override;
  void DefaultHandler(Message& message) override;

 private:
  void ShowPosition();

  int min_ = 0;
  int max_ = 100;
  int increment_ = 1;
  int position_ = 0;
  CustomEdit* associate_ = nullptr;
};

}  // namespace toolkit
