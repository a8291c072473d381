/*
 * Provides the standard edit and search actions; each constructor fills in caption, hint and
 * shortcut through Describe. Without an OnUpdate or OnExecute handler, Update and Execute hand the
 * action to whichever control has the focus, whose UpdateAction and ExecuteAction decide whether
 * it applies. Find next keeps a pointer to a find action and drops it when that action is removed.
 */
#include "toolkit/controls/standard_actions.h"

#include "toolkit/controls/win_control.h"
#include "toolkit/core/virtual_keys.h"
#include "toolkit/core/shortcut.h"
#include "toolkit/graphics/backend.h"

namespace toolkit {

// Maps the backend's focus handle back to a toolkit control; with nothing focused the result is
// null.
Control* EditAction::FocusedControl() { return WinControl::FromHandle(CurrentBackend().Focus()); }

void EditAction::Describe(StringView caption, StringView hint, ShortCut shortCut) {
  SetCaption(String(caption));
  SetHint(String(hint));
  SetShortCut(shortCut);
}

bool EditAction::Update() {
  if (OnUpdate) return Action::Update();
  Control* target = FocusedControl();
  // This method only ever disables: with no focused control, or one whose UpdateAction returns
  // false, the action is switched off, and true reports the update as handled.
  if (!target || !target->UpdateAction(this)) SetEnabled(false);
  return true;
}

bool EditAction::Execute() {
  if (OnExecute) return Action::Execute();
  // Updating first makes Enabled reflect the control focused right now, so the action is not
  // executed against a control that cannot take it.
  Update();
  if (!Enabled()) return false;
  Control* target = FocusedControl();
  return target && target->ExecuteAction(this);
}

EditCut::EditCut(Component* owner) : EditAction(owner) {
  Describe(u"Cu&t", u"Cut|Cuts the selection and puts it on the Clipboard", scCtrl | u'X');
}

EditCopy::EditCopy(Component* owner) : EditAction(owner) {
  Describe(u"&Copy", u"Copy|Copies the selection and puts it on the Clipboard", scCtrl | u'C');
}

EditPaste::EditPaste(Component* owner) : EditAction(owner) {
  Describe(u"&Paste", u"Paste|Inserts Clipboard contents", scCtrl | u'V');
}

EditSelectAll::EditSelectAll(Component* owner) : EditAction(owner) {
  Describe(u"Select &All", u"Select All|Selects the entire document", scCtrl | u'A');
}

EditUndo::EditUndo(Component* owner) : EditAction(owner) {
  Describe(u"&Undo", u"Undo|Reverts the last action", scCtrl | u'Z');
}

EditDelete::EditDelete(Component* owner) : EditAction(owner) {
  Describe(u"&Delete", u"Delete|Erases the selection", vk::Delete);
}

SearchFind::SearchFind(Component* owner) : EditAction(owner), dialog_(new FindDialog(this)) {
  Describe(u"&Find...", u"Find|Finds the specified text", scCtrl | u'F');
}

SearchReplace::SearchReplace(Component* owner) : EditAction(owner), dialog_(new ReplaceDialog(this)) {
  Describe(u"&Replace", u"Replace|Replaces specific text with different text", scNone);
}

SearchFindNext::SearchFindNext(Component* owner) : EditAction(owner) {
  Describe(u"Find &Next", u"Find Next|Repeats the last find", vk::F3);
}

void SearchFindNext::SetSearchFindAction(SearchFind* action) {
  if (action == searchFind_) return;
  if (searchFind_) searchFind_->RemoveFreeNotification(this);
  searchFind_ = action;
  // Registering for free notification is what lets Notification below hear of the find action's
  // removal.
  if (action) action->FreeNotification(this);
}

void SearchFindNext::Notification(Component* component, Operation operation) {
  EditAction::Notification(component, operation);
  // Clearing the pointer when the find action is removed keeps it from dangling.
  if (operation == Operation::Remove && component == searchFind_) searchFind_ = nullptr;
}

}  // namespace toolkit
