// Several editors showing one buffer: the editor that owns it passes the
// buffer's notifications on to every editor sharing it.
#include <algorithm>

#include "editor/control/code_edit.h"

namespace editor {

// Follows bufferEditor_ links up to the editor that owns the lines, so a sharer only ever points
// at an owner and never at another sharer. Passing this editor, or a view that resolves to it,
// becomes nullptr, which detaches. Passing the current owner again, or nullptr while unshared,
// returns early.
void TCustomCodeEdit::ShareBufferOf(TCustomCodeEdit* editor) {
  // Always the owner of the buffer, so that a buffer has one list of views.
  while (editor && editor->bufferEditor_) editor = editor->bufferEditor_;
  if (editor == this) editor = nullptr;
  if (editor == bufferEditor_) return;
  // Only an owner has sharers, and an owner that gets this far is joining another buffer. The list
  // is copied because each sharer's ShareBufferOf below calls LeaveSharedBuffer, which erases it
  // from this editor's bufferSharers_ while the loop runs.
  const std::vector<TCustomCodeEdit*> sharers = bufferSharers_;
  LeaveSharedBuffer();
  if (editor) {
    bufferEditor_ = editor;
    editor->bufferSharers_.push_back(this);
    // Paired with RemoveFreeNotification in LeaveSharedBuffer.
    editor->FreeNotification(this);
    // The owner keeps ownLines_. This editor only borrows the pointer until it leaves.
    lines_ = editor->ownLines_.get();
  }
  // Runs both when joining and when leaving, because the lines under the view change either way.
  BufferSwapped();
  // The views of this editor's text follow it to the other buffer.
  if (editor)
    for (TCustomCodeEdit* sharer : sharers) sharer->ShareBufferOf(editor);
}

void TCustomCodeEdit::LeaveSharedBuffer() {
  // An owner or unshared editor has no owner to leave, and its own sharers are left as they are.
  if (!bufferEditor_) return;
  std::erase(bufferEditor_->bufferSharers_, this);
  RemoveFreeNotification(bufferEditor_);
  bufferEditor_ = nullptr;
  lines_ = ownLines_.get();
}

void TCustomCodeEdit::BufferSwapped() {
  // Skipped while destroying, so no view state is rebuilt for an editor that is going away.
  if (destroying_) return;
  BeginUpdate();
  // Undo records hold positions in the old buffer, so they are dropped rather than replayed
  // against the new one.
  ClearUndo();
  caret_ = {1, 1};
  lastCaretX_ = 1;
  blockBegin_ = blockEnd_ = caret_;
  topLine_ = 1;
  leftChar_ = 1;
  viewLongestLine_ = -1;
  pendingScan_ = {-1, -1};
  if (wordWrap_) wordWrap_->RewrapAll();
  // Another buffer's states are another highlighter's.
  viewLineStates_.assign(bufferEditor_ ? static_cast<std::size_t>(lines_->Count()) : 0, -1);
  viewLineStates_.shrink_to_fit();
  // Rescans every line for the highlighter. The Count() > 0 test keeps the end index from being
  // -1.
  if (highlighter_ && lines_->Count() > 0) ScanFrom(0, lines_->Count() - 1);
  LayoutGutter();
  SizeOrFontChanged();
  Invalidate();
  caretMoved_ = true;
  StatusChanged(sc::Deleted | sc::CaretX | sc::CaretY | sc::TopLine | sc::LeftChar | sc::Selection);
  EndUpdate();
}

// Owner A with sharers B and C gives A, C when called on B, and B, C when called on A.
std::vector<TCustomCodeEdit*> TCustomCodeEdit::OtherBufferViews() const {
  const TCustomCodeEdit* owner = bufferEditor_ ? bufferEditor_ : this;
  std::vector<TCustomCodeEdit*> views;
  if (owner != this) views.push_back(const_cast<TCustomCodeEdit*>(owner));
  for (TCustomCodeEdit* sharer : owner->bufferSharers_)
    if (sharer != this) views.push_back(sharer);
  return views;
}

template <typename Tell>
void TCustomCodeEdit::TellBufferViews(toolkit::Object* sender, Tell tell) {
  if (sender == lines_) tell(*this);
  // The loop walks a copy, so a view that joins or leaves a buffer inside tell cannot disturb it.
  for (TCustomCodeEdit* sharer : std::vector<TCustomCodeEdit*>(bufferSharers_))
    if (sharer->lines_ == sender) tell(*sharer);
}

// Each Own* handler forwards one buffer notification to this editor and to every sharer whose
// lines_ is the sender.
void TCustomCodeEdit::OwnBufferChanged(toolkit::Object* sender) {
  TellBufferViews(sender, [sender](TCustomCodeEdit& view) { view.BufferChanged(sender); });
}

void TCustomCodeEdit::OwnBufferChanging(toolkit::Object* sender) {
  TellBufferViews(sender, [sender](TCustomCodeEdit& view) { view.BufferChanging(sender); });
}

void TCustomCodeEdit::OwnLinesCleared(toolkit::Object* sender) {
  TellBufferViews(sender, [sender](TCustomCodeEdit& view) { view.LinesCleared(sender); });
}

void TCustomCodeEdit::OwnLinesDeleted(toolkit::Object* sender, int index, int count) {
  TellBufferViews(sender, [=](TCustomCodeEdit& view) { view.LinesDeleted(sender, index, count); });
}

void TCustomCodeEdit::OwnLinesInserted(toolkit::Object* sender, int index, int count) {
  TellBufferViews(sender, [=](TCustomCodeEdit& view) { view.LinesInserted(sender, index, count); });
}

void TCustomCodeEdit::OwnLinesReplaced(toolkit::Object* sender, int index, int count) {
  TellBufferViews(sender, [=](TCustomCodeEdit& view) { view.LinesReplaced(sender, index, count); });
}

}  // namespace editor
