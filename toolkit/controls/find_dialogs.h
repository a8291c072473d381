// The standard find and replace dialogs as components. Execute shows the
// modeless dialog (or brings it forward); each button the user presses
// sets FindText, ReplaceText and Options (with the button's bit) and
// fires OnFind (find next) or OnReplace (replace, replace all).
#pragma once
#include "toolkit/controls/dialog_service.h"
#include "toolkit/core/component.h"

namespace toolkit {

class FindDialog : public Component, public FindDialogClient {
 public:
  explicit FindDialog(Component* owner) : Component(owner) {}
  ~FindDialog() override;
  String ClassName() const override { return u"FindDialog"; }

  String FindText;
  FindOptions Options = fr::Down;

  // Shows the dialog; true (it stays open and reports through the events).
  bool Execute();
  void CloseDialog();
  bool Showing() const { return dialog_ != 0; }

  NotifyEvent OnShow;
  NotifyEvent OnFind;
  NotifyEvent OnClose;

  void FindDialogRequest(const FindDialogState& state) override;
  void FindDialogClosed() override;

 protected:
  virtual bool Replacing() const { return false; }
  virtual String ShownReplaceText() const { return {}; }
  virtual void Requested(FindOptions button);

 private:
  std::uintptr_t dialog_ = 0;
};

class ReplaceDialog : public FindDialog {
 public:
  explicit ReplaceDialog(Component* owner) : FindDialog(owner) {}
  String ClassName() const override { return u"ReplaceDialog"; }

  String ReplaceText;
  NotifyEvent OnReplace;

  void FindDialogRequest(const FindDialogState& state) override;

 protected:
  bool Replacing() const override { return true; }
  String ShownReplaceText() const override { return ReplaceText; }
  void Requested(FindOptions button) override;
};

}  // namespace toolkit
