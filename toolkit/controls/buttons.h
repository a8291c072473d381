// Push buttons, check boxes and radio buttons. A click on a button with a
// modal result sets it on its form; a check box toggles, a radio button is
// checked and its checked siblings are cleared; each then fires OnClick.
#pragma once
#include "toolkit/controls/form.h"
#include "toolkit/controls/widget.h"

namespace toolkit {

class Button : public Widget {
 public:
  explicit Button(Component* owner);
  String ClassName() const override { return u"Button"; }

  // What a click makes the form's modal result (mrNone: nothing).
  ModalResult GetModalResult() const { return modalResult_; }
  void SetModalResult(ModalResult result) { modalResult_ = result; }
  // The form's default button is drawn as such.
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);

  void Click() override;

 protected:
  void Notice(WidgetNotice notice, std::intptr_t argument, std::intptr_t& result) override;

 private:
  ModalResult modalResult_ = mrNone;
  bool default_ = false;
};

class CheckBox : public Widget {
 public:
  explicit CheckBox(Component* owner);
  String ClassName() const override { return u"CheckBox"; }

  bool Checked() const { return checked_; }
  // A change fires OnClick, as a click would.
  void SetChecked(bool checked);
  void Toggle() { SetChecked(!checked_); }

  void Click() override { Toggle(); }

 protected:
  void Notice(WidgetNotice notice, std::intptr_t argument, std::intptr_t& result) override;

 private:
  bool checked_ = false;
};

class RadioButton : public Widget {
 public:
  explicit RadioButton(Component* owner);
  String ClassName() const override { return u"RadioButton"; }

  bool Checked() const { return checked_; }
  // Checking clears the other radio buttons of the same parent; a change
  // to checked fires OnClick.
  void SetChecked(bool checked);

  void Click() override { SetChecked(true); }

 protected:
  void Notice(WidgetNotice notice, std::intptr_t argument, std::intptr_t& result) override;

 private:
  bool checked_ = false;
};

}  // namespace toolkit
