/*
 * Runs the options form modally over a container: the form is filled from it, and the container is
 * written back only when the form closes with OK.
 */
#include "editor/dialog/options_dialog.h"

namespace editor {

TCodeEditOptionsDialog::TCodeEditOptionsDialog(toolkit::Component* owner)
    : Component(owner), form_(std::make_unique<TfmEditorOptionsDialog>(nullptr)) {}

TCodeEditOptionsDialog::~TCodeEditOptionsDialog() = default;

bool TCodeEditOptionsDialog::Execute(TCodeEditorOptionsContainer* container) {
  if (!container) return false;
  form_->GetUserCommand = GetUserCommand;
  form_->GetAllUserCommands = GetAllUserCommands;
  form_->UseExtendedStrings = UseExtendedStrings;
  form_->SetData(*container);
  if (form_->ShowModal() != toolkit::mrOk) return false;
  form_->GetData(*container);
  return true;
}

}  // namespace editor
