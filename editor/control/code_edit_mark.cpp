/*
 * Each mark takes the next process-wide serial when built; its setters store a value only when it
 * changed, then repaint the gutter rows of its old and new line through the owning editor. Hidden
 * marks and marks their editor's list no longer holds repaint nothing, as Owner searches that list
 * on every call.
 */
#include "editor/control/code_edit_mark.h"

#include <atomic>

#include "editor/control/code_edit.h"

namespace editor {

namespace {

// The first mark gets 1, and each later one the next value.
std::atomic<std::uint64_t> nextMarkSerial{1};

}  // namespace

TCodeEditMark::TCodeEditMark(TCustomCodeEdit* owner) : owner_(owner), serial_(nextMarkSerial++) {}

TCustomCodeEdit* TCodeEditMark::Owner() const {
  return owner_ && owner_->Marks().IndexOf(this) >= 0 ? owner_ : nullptr;
}

void TCodeEditMark::SetImageIndex(int index) {
  if (index == imageIndex_) return;
  imageIndex_ = index;
  Repaint(line_);
}

void TCodeEditMark::SetLine(int line) {
  if (line == line_) return;
  const int old = line_;
  line_ = line;
  Repaint(old);
}

void TCodeEditMark::SetVisible(bool visible) {
  if (visible == visible_) return;
  // A mark that goes out of sight still has to be wiped.
  visible_ = true;
  Repaint(line_);
  visible_ = visible;
}

void TCodeEditMark::SetInternalImage(bool internal) {
  if (internal == internalImage_) return;
  internalImage_ = internal;
  Repaint(line_);
}

void TCodeEditMark::Repaint(int oldLine) {
  if (!visible_) return;
  TCustomCodeEdit* owner = Owner();
  if (!owner) return;
  // Lines below 1 are skipped, and a line that did not change is invalidated once.
  if (oldLine > 0) owner->InvalidateGutterLines(oldLine, oldLine);
  if (line_ > 0 && line_ != oldLine) owner->InvalidateGutterLines(line_, line_);
}

}  // namespace editor
