// TCodeEditOptionsDialog: shows the editor options form over a container.
#pragma once
#include <memory>

#include "editor/dialog/options_form.h"

namespace editor {

class TCodeEditOptionsDialog : public toolkit::Component {
 public:
  explicit TCodeEditOptionsDialog(toolkit::Component* owner);
  ~TCodeEditOptionsDialog() override;
  toolkit::String ClassName() const override { return u"TCodeEditOptionsDialog"; }

  // Shows the form filled from the container; on OK the container takes what
  // the form holds. False, and nothing shown, without a container.
  bool Execute(TCodeEditorOptionsContainer* container);

  TfmEditorOptionsDialog& Form() { return *form_; }

  TCodeGetUserCommandEvent GetUserCommand;
  TCodeGetAllUserCommandsEvent GetAllUserCommands;
  bool UseExtendedStrings = false;

 private:
  std::unique_ptr<TfmEditorOptionsDialog> form_;
};

}  // namespace editor
