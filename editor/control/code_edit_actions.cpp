// The host's standard actions acting on the focused editor: the edit
// actions run their commands, the search actions attach the editor to
// their find or replace dialog, whose requests it answers on its own text.
#include "editor/control/code_edit.h"
#include "toolkit/controls/standard_actions.h"
#include "toolkit/graphics/backend.h"

namespace editor {

namespace {

// The command a standard edit action runs, ecNone for other actions.
TCodeEditorCommand CommandOfEditAction(const toolkit::Action* action) {
  // Each test is a dynamic_cast on the action's concrete type, and the first one that matches
  // decides. An action deriving from two of these classes therefore gets the earlier command.
  if (dynamic_cast<const toolkit::EditCut*>(action)) return ecCut;
  if (dynamic_cast<const toolkit::EditCopy*>(action)) return ecCopy;
  if (dynamic_cast<const toolkit::EditPaste*>(action)) return ecPaste;
  if (dynamic_cast<const toolkit::EditSelectAll*>(action)) return ecSelectAll;
  if (dynamic_cast<const toolkit::EditUndo*>(action)) return ecUndo;
  if (dynamic_cast<const toolkit::EditDelete*>(action)) return ecDeleteChar;
  return ecNone;
}

// FindNext counts as a search action, so UpdateAction enables it by the search rule instead of
// passing it on to the edit commands or the base control.
bool IsSearchAction(const toolkit::Action* action) {
  return dynamic_cast<const toolkit::SearchFind*>(action) || dynamic_cast<const toolkit::SearchReplace*>(action) ||
         dynamic_cast<const toolkit::SearchFindNext*>(action);
}

// The dialog's direction, case and word options as the editor's.
TCodeSearchOptions SearchOptionsOf(toolkit::FindOptions options) {
  TCodeSearchOptions search = 0;
  if (!(options & toolkit::fr::Down)) search |= ssoBackwards;
  if (options & toolkit::fr::MatchCase) search |= ssoMatchCase;
  if (options & toolkit::fr::WholeWord) search |= ssoWholeWord;
  return search;
}

}  // namespace

bool TCustomCodeEdit::UpdateAction(toolkit::Action* action) {
  // While unfocused, the editor hands every action to the base control, so only the focused editor
  // claims the standard actions.
  if (!Focused()) return CustomControl::UpdateAction(action);
  if (IsSearchAction(action)) {
    const auto* next = dynamic_cast<const toolkit::SearchFindNext*>(action);
    const bool replace = dynamic_cast<const toolkit::SearchReplace*>(action) != nullptr;
    // FindNext is enabled only while it is linked to a Find action, because executing it reads
    // that action's dialog. Replace is disabled on a read-only editor. Find is always enabled
    // while focused.
    action->SetEnabled(next ? next->SearchFindAction() != nullptr : !(replace && ReadOnly()));
    return true;
  }
  const TCodeEditorCommand command = CommandOfEditAction(action);
  if (command == ecNone) return CustomControl::UpdateAction(action);
  // Commands without a case below, such as select all, stay enabled.
  bool enabled = true;
  switch (command) {
    case ecCut:
    // Delete is enabled by the same rule as Cut: there must be a selection and the buffer must be
    // writable.
    case ecDeleteChar: enabled = SelAvail() && !ReadOnly(); break;
    case ecCopy: enabled = SelAvail(); break;
    case ecPaste: enabled = PasteAllowed(); break;
    case ecUndo: enabled = CanUndo(); break;
    default: break;
  }
  action->SetEnabled(enabled);
  return true;
}

bool TCustomCodeEdit::ExecuteAction(toolkit::Action* action) {
  if (!Focused()) return CustomControl::ExecuteAction(action);
  if (auto* find = dynamic_cast<toolkit::SearchFind*>(action)) {
    // Executing Find only links the dialog to this editor and shows it. The search itself runs
    // later, when the dialog fires OnFind.
    AttachFindDialog(find->Dialog());
    return true;
  }
  if (auto* replace = dynamic_cast<toolkit::SearchReplace*>(action)) {
    AttachFindDialog(replace->Dialog());
    return true;
  }
  if (auto* next = dynamic_cast<toolkit::SearchFindNext*>(action)) {
    toolkit::SearchFind* find = next->SearchFindAction();
    if (!find) return false;
    toolkit::FindDialog& dialog = find->Dialog();
    // With no text to look for yet, FindNext falls back to executing the linked Find action.
    // Otherwise it repeats the search with the dialog's current text and options, without showing
    // the dialog.
    if (dialog.FindText.empty()) return find->Execute();
    SearchAsDialogAsks(dialog, SearchOptionsOf(dialog.Options));
    return true;
  }
  const TCodeEditorCommand command = CommandOfEditAction(action);
  if (command == ecNone) return CustomControl::ExecuteAction(action);
  // ecDeleteChar is given a space as its character argument; the other commands get 0.
  RunCommand(command, command == ecDeleteChar ? u' ' : 0, nullptr);
  return true;
}

void TCustomCodeEdit::AttachFindDialog(toolkit::FindDialog& dialog) {
  // Attaching the same dialog again skips the swap. Swapping again would store the editor's own
  // handlers as the originals and lose the host's.
  if (findLink_.dialog != &dialog) {
    DetachFindDialog();
    findLink_.dialog = &dialog;
    // The host's handlers are kept so that DetachFindDialog can put them back.
    findLink_.onFind = dialog.OnFind;
    findLink_.onClose = dialog.OnClose;
    dialog.OnFind = toolkit::NotifyEvent(this, &TCustomCodeEdit::FindDialogFind);
    dialog.OnClose = toolkit::NotifyEvent(this, &TCustomCodeEdit::FindDialogClose);
    if (auto* replace = dynamic_cast<toolkit::ReplaceDialog*>(&dialog)) {
      findLink_.onReplace = replace->OnReplace;
      replace->OnReplace = toolkit::NotifyEvent(this, &TCustomCodeEdit::FindDialogReplace);
    }
    dialog.FreeNotification(this);
  }
  // The selection is recorded on every attach, not only on the first, so FindDialogClose compares
  // against the selection as it was when the dialog last opened.
  findLink_.selectionStart = SelectionStart();
  findLink_.selectionLength = SelectionLength();
  dialog.Execute();
}

void TCustomCodeEdit::DetachFindDialog() {
  toolkit::FindDialog* dialog = findLink_.dialog;
  if (!dialog) return;
  dialog->OnFind = findLink_.onFind;
  dialog->OnClose = findLink_.onClose;
  if (auto* replace = dynamic_cast<toolkit::ReplaceDialog*>(dialog)) replace->OnReplace = findLink_.onReplace;
  dialog->RemoveFreeNotification(this);
  // Clearing the link makes a second detach a no-op and lets a later attach of the same dialog
  // swap the handlers in again.
  findLink_ = {};
}

void TCustomCodeEdit::FindDialogFind(toolkit::Object*) {
  SearchAsDialogAsks(*findLink_.dialog, SearchOptionsOf(findLink_.dialog->Options));
}

void TCustomCodeEdit::FindDialogReplace(toolkit::Object*) {
  toolkit::FindDialog& dialog = *findLink_.dialog;
  const toolkit::FindOptions options = dialog.Options;
  if (options & toolkit::fr::ReplaceAll) {
    // Replace all always runs forward over the entire scope, whatever direction the dialog shows:
    // ssoBackwards is masked out and ssoEntireScope is added.
    SearchAsDialogAsks(dialog, (SearchOptionsOf(options) & ~ssoBackwards) | ssoReplaceAll | ssoEntireScope);
    return;
  }
  // The match selected by the last find is replaced, then the next one found.
  if (SelAvail()) MoveCaretEx(false, (options & toolkit::fr::Down) ? BlockBegin() : BlockEnd());
  // The MoveCaretEx above moves only the caret, leaving the selection in place. The caret goes to
  // the selection's begin for a downward search or its end for an upward one, and this pass then
  // runs with ssoReplace.
  SearchAsDialogAsks(dialog, SearchOptionsOf(options) | ssoReplace);
  // A second pass with the same options but without ssoReplace looks for the next match.
  SearchAsDialogAsks(dialog, SearchOptionsOf(options));
}

void TCustomCodeEdit::FindDialogClose(toolkit::Object* sender) {
  // The link is copied first because DetachFindDialog clears findLink_, while the saved selection
  // and the host's close handler are still needed below.
  const FindDialogLink link = findLink_;
  DetachFindDialog();
  if (SelectionStart() == link.selectionStart && SelectionLength() == link.selectionLength) {
    SetSelectionStart(link.selectionStart);
    SetSelectionLength(link.selectionLength);
  }
  // The host's own close handler runs last, with the sender the dialog passed.
  link.onClose(sender);
}

void TCustomCodeEdit::SearchAsDialogAsks(const toolkit::FindDialog& dialog, TCodeSearchOptions options) {
  // An empty find text does nothing at all: no engine swap, no search and no beep.
  if (dialog.FindText.empty()) return;
  const auto* replace = dynamic_cast<const toolkit::ReplaceDialog*>(&dialog);
  // Without a linked engine the plain one answers, for this search only.
  struct EngineScope {
    // engine refers to searchEngine_, and linked holds its value on entry. The destructor writes
    // that value back on any exit, so the plain engine set below lasts only for this call.
    TCodeEditSearchCustom*& engine;
    TCodeEditSearchCustom* linked;
    ~EngineScope() { engine = linked; }
  } scope{searchEngine_, searchEngine_};
  if (!searchEngine_) {
    // The plain engine is created on first need and then reused by later searches.
    if (!plainSearch_) plainSearch_ = std::make_unique<TCodeEditPlainSearch>(nullptr);
    searchEngine_ = plainSearch_.get();
  }
  // A result of 0 from FindReplace sounds a beep.
  if (FindReplace(dialog.FindText, replace ? replace->ReplaceText : toolkit::String(), options) == 0)
    toolkit::CurrentBackend().Beep();
}

}  // namespace editor
