/*
 * Turns platform notices into clicks and keeps each control's checked state or default flag in
 * step with the platform through ModelChanged. A Button sets its modal result on the nearest form
 * before the base click runs. A CheckBox click toggles it. A RadioButton click checks it and
 * unchecks its radio siblings.
 */
#include "toolkit/controls/buttons.h"

namespace toolkit {

namespace {

// The search starts at the control itself, so a Form passed in is its own answer.
Form* FormOf(Control* control) {
  for (Control* c = control; c; c = c->Parent())
    if (auto* form = dynamic_cast<Form*>(c)) return form;
  return nullptr;
}

}  // namespace

Button::Button(Component* owner) : Widget(owner, WidgetKind::Button) { SetBounds(0, 0, 75, 25); }

void Button::SetDefault(bool isDefault) {
  if (isDefault == default_) return;
  default_ = isDefault;
  ModelChanged();
}

void Button::Click() {
  if (modalResult_ != mrNone)
    if (Form* form = FormOf(this)) form->SetModalResult(modalResult_);
  Widget::Click();
}

void Button::Notice(WidgetNotice notice, std::intptr_t, std::intptr_t&) {
  if (notice == Clicked) Click();
}

CheckBox::CheckBox(Component* owner) : Widget(owner, WidgetKind::CheckBox) { SetBounds(0, 0, 97, 17); }

void CheckBox::SetChecked(bool checked) {
  // An unchanged value returns before Widget::Click, so setting the same state fires no OnClick.
  if (checked == checked_) return;
  checked_ = checked;
  ModelChanged();
  Widget::Click();
}

void CheckBox::Notice(WidgetNotice notice, std::intptr_t, std::intptr_t&) {
  if (notice == Clicked) Click();
}

RadioButton::RadioButton(Component* owner) : Widget(owner, WidgetKind::RadioButton) { SetBounds(0, 0, 113, 17); }

void RadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  ModelChanged();
  // Unchecking stops here, so clearing the siblings below does not recurse further or fire their
  // clicks.
  if (!checked) return;
  if (WinControl* parent = Parent())
    for (int i = 0; i < parent->ControlCount(); ++i)
      if (auto* sibling = dynamic_cast<RadioButton*>(parent->Controls(i)); sibling && sibling != this)
        sibling->SetChecked(false);
  Widget::Click();
}

void RadioButton::Notice(WidgetNotice notice, std::intptr_t, std::intptr_t&) {
  if (notice == Clicked) Click();
}

}  // namespace toolkit
