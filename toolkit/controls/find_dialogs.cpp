/*
 * Connects the find and replace components to the backend's modeless dialog. Execute hands the
 * current texts and options to the backend. The backend reports each button through
 * FindDialogRequest and the closing through FindDialogClosed. ReplaceDialog adds the replace text
 * and sends its replace buttons to OnReplace.
 */
#include "toolkit/controls/find_dialogs.h"

#include "toolkit/graphics/backend.h"

namespace toolkit {

FindDialog::~FindDialog() {
  // The backend must not report to a dialog component that is gone.
  OnClose = nullptr;
  CloseDialog();
}

bool FindDialog::Execute() {
  FindDialogState state;
  state.findText = FindText;
  state.replaceText = ShownReplaceText();
  // The button bits are removed before showing, so only the state reported back carries a request.
  state.options = Options & ~fr::Requests;
  dialog_ = CurrentBackend().Dialogs().ShowFindDialog(Replacing(), state, *this);
  OnShow(this);
  return true;
}

void FindDialog::CloseDialog() {
  if (dialog_ != 0) CurrentBackend().Dialogs().CloseFindDialog(dialog_);
}

void FindDialog::FindDialogRequest(const FindDialogState& state) {
  FindText = state.findText;
  Options = state.options;
  Requested(state.options & fr::Requests);
}

void FindDialog::Requested(FindOptions button) {
  if (button & fr::FindNext) OnFind(this);
}

void FindDialog::FindDialogClosed() {
  // The handle is cleared before OnClose, so Showing reads false inside the handler.
  dialog_ = 0;
  OnClose(this);
}

void ReplaceDialog::FindDialogRequest(const FindDialogState& state) {
  ReplaceText = state.replaceText;
  FindDialog::FindDialogRequest(state);
}

void ReplaceDialog::Requested(FindOptions button) {
  if (button & (fr::Replace | fr::ReplaceAll))
    OnReplace(this);
  else
    FindDialog::Requested(button);
}

}  // namespace toolkit
