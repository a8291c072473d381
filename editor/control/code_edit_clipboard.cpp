// Copy, cut and paste. Besides the text, a copy leaves the editor's block
// format on the clipboard with the selection mode, so a column or line
// selection pastes back in its own mode, here or in another editor.
#include "editor/control/code_edit.h"
#include "editor/text/text_clipboard.h"

namespace editor {

void TCustomCodeEdit::CopySelection() {
  if (!SelAvail()) return;
  // A column keeps its width on the clipboard: its short lines are filled.
  const TCodeEditorOptions saved = options_;
  if (activeSelectionMode_ == smColumn) options_ &= ~eoTrimTrailingSpaces;
  toolkit::String text;
  try {
    text = SelectedText();
  } catch (...) {
    options_ = saved;
    throw;
  }
  options_ = saved;
  WriteClipboardBlock(text, activeSelectionMode_);
}

void TCustomCodeEdit::CutSelection() {
  if (ReadOnly() || !SelAvail()) return;
  undoList_.OpenBlock();
  try {
    CopySelection();
    ReplaceSelection(u"");
  } catch (...) {
    undoList_.CloseBlock();
    throw;
  }
  undoList_.CloseBlock();
}

bool TCustomCodeEdit::PasteAllowed() const { return !ReadOnly() && ClipboardHasText(); }

void TCustomCodeEdit::PasteText() {
  if (!PasteAllowed()) return;
  TransientPaintFree(TCodeTransientKind::Before);
  const int blockMode = ClipboardBlockMode();
  const TCodeSelectionMode mode = blockMode >= 0 ? static_cast<TCodeSelectionMode>(blockMode) : selectionMode_;
  const toolkit::String text = ReadClipboardText();
  BeginUpdate();
  undoList_.OpenBlock();
  const auto finish = [&] {
    undoList_.CloseBlock();
    EndUpdate();
  };
  try {
    undoList_.RecordChange(ck::PasteBegin, BlockBegin(), BlockEnd(), u"", activeSelectionMode_);
    InsertInMode(mode, text, true);
    undoList_.RecordChange(ck::PasteEnd, BlockBegin(), BlockEnd(), u"", activeSelectionMode_);
  } catch (...) {
    finish();
    throw;
  }
  finish();
  if (HasOption(eoHideShowScrollbars)) UpdateScrollBars();
  EnsureCursorPosVisible();
  StatusChanged(sc::Selection);
  TransientPaintFree(TCodeTransientKind::After);
}

}  // namespace editor
