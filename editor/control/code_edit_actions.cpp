// The host's standard actions acting on the focused editor.
#include "editor/control/code_edit.h"
#include "toolkit/controls/standard_actions.h"

namespace editor {

namespace {

// The command a standard edit action runs, ecNone for other actions.
TCodeEditorCommand CommandOfEditAction(const toolkit::Action* action) {
  if (dynamic_cast<const toolkit::EditCut*>(action)) return ecCut;
  if (dynamic_cast<const toolkit::EditCopy*>(action)) return ecCopy;
  if (dynamic_cast<const toolkit::EditPaste*>(action)) return ecPaste;
  if (dynamic_cast<const toolkit::EditSelectAll*>(action)) return ecSelectAll;
  if (dynamic_cast<const toolkit::EditUndo*>(action)) return ecUndo;
  if (dynamic_cast<const toolkit::EditDelete*>(action)) return ecDeleteChar;
  return ecNone;
}

}  // namespace

bool TCustomCodeEdit::UpdateAction(toolkit::Action* action) {
  const TCodeEditorCommand command = CommandOfEditAction(action);
  if (command == ecNone || !Focused()) return CustomControl::UpdateAction(action);
  bool enabled = true;
  switch (command) {
    case ecCut:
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
  const TCodeEditorCommand command = CommandOfEditAction(action);
  if (command == ecNone || !Focused()) return CustomControl::ExecuteAction(action);
  RunCommand(command, command == ecDeleteChar ? u' ' : 0, nullptr);
  return true;
}

}  // namespace editor
