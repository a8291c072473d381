// Copy, cut and paste. Besides the text, a copy leaves the editor's block
// format on the clipboard with the selection mode, so a column or line
// selection pastes back in its own mode, here or in another editor.
#include "editor/control/code_edit.h"
#include "editor/text/text_clipboard.h"

namespace editor {

void TCustomCodeEdit::CopySelection() {
  if (!SelAvail()) return;
  // A column keeps its width on the clipboard: its short lines are filled.
  toolkit::String text;
  {
    const auto untrimmed =
        TemporaryValue(options_, activeSelectionMode_ == smColumn ? options_ & ~eoTrimTrailingSpaces : options_);
    text = SelectedText();
  }
  WriteClipboardBlock(text, activeSelectionMode_);
}

void TCustomCodeEdit::CutSelection() {
  if (ReadOnly() || !SelAvail()) return;
  const auto block = UndoBlock(undoList_);
  CopySelection();
  ReplaceSelection(u"");
}

bool TCustomCodeEdit::PasteAllowed() const { return !ReadOnly() && ClipboardHasText(); }

void TCustomCodeEdit::PasteText() {
  if (!PasteAllowed()) return;
  TransientPaintFree(TCodeTransientKind::Before);
  const int blockMode = ClipboardBlockMode();
  const TCodeSelectionMode mode = blockMode >= 0 ? static_cast<TCodeSelectionMode>(blockMode) : selectionMode_;
  const toolkit::String text = ReadClipboardText();
  {
    const auto paintLock = UpdateScope(*this);
    const auto block = UndoBlock(undoList_);
    undoList_.RecordChange(ck::PasteBegin, BlockBegin(), BlockEnd(), u"", activeSelectionMode_);
    InsertInMode(mode, text, true);
    undoList_.RecordChange(ck::PasteEnd, BlockBegin(), BlockEnd(), u"", activeSelectionMode_);
  }
  if (HasOption(eoHideShowScrollbars)) UpdateScrollBars();
  EnsureCursorPosVisible();
  StatusChanged(sc::Selection);
  TransientPaintFree(TCodeTransientKind::After);
}

}  // namespace editor
