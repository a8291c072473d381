/*
 * Keeps an up-down's position within its range and writes it as decimal text into an associated
 * edit box. Both the platform control, through Notice, and the headless mouse handler end in Step,
 * which first adopts a number typed into the box, then moves by the increment and fires OnClick.
 */
#include "toolkit/controls/up_down.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace toolkit {

namespace {

// The decimal number a text holds, or none.
bool ReadNumber(const String& text, int& number) {
  std::string digits;
  for (Char c : text) {
    // Any non-ASCII character rejects the text; spaces are dropped wherever they stand, so " 1 2 "
    // reads as 12.
    if (c > 0x7F) return false;
    if (c != u' ') digits += static_cast<char>(c);
  }
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, number);
  // The whole text must be consumed: "12a" fails, and from_chars takes a leading minus but not a
  // plus.
  return error == std::errc() && stop == end && !digits.empty();
}

String DecimalText(int number) {
  const std::string digits = std::to_string(number);
  return String(digits.begin(), digits.end());
}

}  // namespace

UpDown::UpDown(Component* owner) : Widget(owner, WidgetKind::UpDown) {
  SetBounds(0, 0, 16, 24);
  TabStop = false;
}

void UpDown::SetRange(int min, int max) {
  min_ = min;
  // Example: SetRange(10, 5) gives the range 10 to 10, and a position of 0 becomes 10.
  max_ = std::max(min, max);
  position_ = std::clamp(position_, min_, max_);
  ModelChanged();
}

void UpDown::SetIncrement(int increment) {
  increment_ = increment;
  ModelChanged();
}

void UpDown::SetPosition(int position) {
  position_ = std::clamp(position, min_, max_);
  ShowPosition();
}

void UpDown::ShowPosition() {
  ModelChanged();
  if (associate_) associate_->SetText(DecimalText(position_));
}

void UpDown::SetAssociate(CustomEdit* edit) {
  if (edit == associate_) return;
  if (associate_) associate_->RemoveFreeNotification(this);
  associate_ = edit;
  if (associate_) {
    associate_->FreeNotification(this);
    if (associate_->Parent() != Parent()) SetParent(associate_->Parent());
    // Example: an edit at left 20 with width 100 puts the up-down at left 120, keeping its own
    // width and taking the edit's top and height.
    SetBounds(associate_->Left() + associate_->Width(), associate_->Top(), Width(), associate_->Height());
    ShowPosition();
  }
  ModelChanged();
}

void UpDown::Notification(Component* component, Operation operation) {
  Widget::Notification(component, operation);
  if (operation == Operation::Remove && component == associate_) associate_ = nullptr;
}

void UpDown::Step(UpDownButton button) {
  int typed = 0;
  if (associate_ && ReadNumber(associate_->Text(), typed)) position_ = std::clamp(typed, min_, max_);
  // Computed in long long so that a position near the int limits plus the increment cannot
  // overflow before clamping.
  const long long next = static_cast<long long>(position_) + (button == UpDownButton::Next ? increment_ : -increment_);
  position_ = static_cast<int>(std::clamp<long long>(next, min_, max_));
  ShowPosition();
  OnClick(this, button);
}

void UpDown::Notice(WidgetNotice notice, std::intptr_t argument, std::intptr_t& result) {
  if (notice != UpDownStep) return;
  // The model steps; the platform control is told the result.
  result = 1;
  // A positive argument steps Next; zero or negative steps Prior.
  Step(argument > 0 ? UpDownButton::Next : UpDownButton::Prior);
}

void UpDown::DefaultHandler(Message& message) {
  // With the default height of 24, a press above y 12 steps Next.
  if (!Native() && message.msg == msg::LButtonDown) {
    // The upper arrow is the upper half.
    Step(PointY(message.lParam) < Height() / 2 ? UpDownButton::Next : UpDownButton::Prior);
    return;
  }
  Widget::DefaultHandler(message);
}

}  // namespace toolkit
