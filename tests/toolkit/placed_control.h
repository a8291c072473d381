// Forms and the controls placed on them, as the GUI tests set up their
// windows.
#pragma once
#include <memory>

#include "toolkit/controls/form.h"

// A form with its bounds on the screen, not shown yet.
inline std::unique_ptr<toolkit::Form> FormAt(int left, int top, int width, int height) {
  auto form = std::make_unique<toolkit::Form>(nullptr);
  form->SetBounds(left, top, width, height);
  return form;
}

// A new control owned by the form and placed on it at the bounds given.
template <class C>
C* PlaceOn(toolkit::Form& form, int left, int top, int width, int height) {
  auto* control = new C(&form);
  control->SetParent(&form);
  control->SetBounds(left, top, width, height);
  return control;
}
