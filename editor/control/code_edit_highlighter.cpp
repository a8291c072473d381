// The editor's link to its highlighter: the line states kept at each line's
// end, and the token attributes that bracket matching compares.
#include <algorithm>

#include "editor/control/code_edit.h"

namespace editor {

void TCustomCodeEdit::SetHighlighter(TCodeCustomHighlighter* highlighter) {
  if (highlighter == highlighter_) return;
  if (highlighter_) {
    highlighter_->RemoveChangeHook(toolkit::NotifyEvent(this, &TCustomCodeEdit::HighlighterChanged));
    highlighter_->RemoveFreeNotification(this);
  }
  highlighter_ = highlighter;
  if (highlighter_) {
    highlighter_->AddChangeHook(toolkit::NotifyEvent(this, &TCustomCodeEdit::HighlighterChanged));
    highlighter_->FreeNotification(this);
  }
  if ((ComponentState() & toolkit::csLoading) == 0) ReadHighlighter();
}

void TCustomCodeEdit::Notification(toolkit::Component* component, toolkit::Operation operation) {
  CustomControl::Notification(component, operation);
  if (operation != toolkit::Operation::Remove) return;
  if (component == searchEngine_) searchEngine_ = nullptr;
  if (component != nullptr && component == bufferEditor_) ShareBufferOf(nullptr);
  // A dialog that goes has no handlers to be given back.
  if (component != nullptr && component == findLink_.dialog) findLink_ = {};
  std::erase(focusList_, component);
  if (component != nullptr && component == bookMarkOptions_.BookmarkImages()) bookMarkOptions_.SetBookmarkImages(nullptr);
  if (component == highlighter_) {
    // The highlighter is going away: forget it without calling into it.
    highlighter_ = nullptr;
    ReadHighlighter();
  }
}

void TCustomCodeEdit::HighlighterChanged(toolkit::Object*) {
  RecalcFontMetrics();
  Invalidate();
}

void TCustomCodeEdit::ReadHighlighter() {
  RecalcFontMetrics();
  // Every line is scanned: none is left for the paint lock's end.
  pendingScan_ = {-1, -1};
  if (highlighter_ && lines_->Count() > 0) ScanFrom(0, lines_->Count() - 1);
  Invalidate();
}

int TCustomCodeEdit::ScanFrom(int index, int minLast) {
  const int count = lines_->Count();
  if (!highlighter_ || index < 0 || index >= count) return index - 1;
  if (index == 0)
    highlighter_->ClearState();
  else
    highlighter_->RestoreState(LineState(index - 1));
  // The buffer's states change in one update, not one per line; a view of
  // another editor's buffer keeps its own and changes nothing there.
  const bool inBuffer = !bufferEditor_;
  if (inBuffer) lines_->BeginUpdate();
  const ScopeExit update([&] {
    if (inBuffer) lines_->EndUpdate();
  });
  int line = index;
  for (; line < count; ++line) {
    highlighter_->StartLine(lines_->Get(line), line);
    highlighter_->SkipToLineEnd();
    const TCodeRangeState state = highlighter_->LineEndState();
    if (state == LineState(line) && line >= minLast) break;
    SetLineState(line, state);
  }
  return std::min(line, count - 1);
}

// Under the paint lock a change only widens the range of lines to rescan,
// which the lock's end scans once: a replace all on one long line scans it
// once, not once a replacement.
int TCustomCodeEdit::ScanChangedLines(int first, int last) {
  if (!highlighter_ || paintLock_ == 0) return ScanFrom(first, last);
  if (pendingScan_.first < 0)
    pendingScan_ = {first, last};
  else
    pendingScan_ = {std::min(pendingScan_.first, first), std::max(pendingScan_.second, last)};
  return last;
}

// Lines inserted (count above 0) or deleted (below 0) at index move the
// pending lines below them; deleted ones leave index to scan.
void TCustomCodeEdit::MovePendingScan(int index, int count) {
  if (pendingScan_.first < 0) return;
  for (int* line : {&pendingScan_.first, &pendingScan_.second})
    if (*line >= index) *line = std::max(index, *line + count);
}

void TCustomCodeEdit::ScanPendingLines() {
  const auto [first, last] = pendingScan_;
  if (first < 0) return;
  pendingScan_ = {-1, -1};
  const int count = lines_->Count();
  if (first >= count) return;
  const int scanned = ScanFrom(first, std::min(last, count - 1));
  InvalidateLines(first + 1, scanned + 1);
}

TCodeRangeState TCustomCodeEdit::LineState(int index) const {
  if (!bufferEditor_) return lines_->LineRange(index);
  const auto at = static_cast<std::size_t>(index);
  return index >= 0 && at < viewLineStates_.size() ? viewLineStates_[at] : 0;
}

void TCustomCodeEdit::SetLineState(int index, TCodeRangeState state) {
  if (!bufferEditor_) {
    lines_->SetLineRange(index, state);
    return;
  }
  const auto at = static_cast<std::size_t>(index);
  if (at >= viewLineStates_.size()) viewLineStates_.resize(at + 1, -1);
  viewLineStates_[at] = state;
}

// A view's own states follow the buffer's lines as they come and go.
void TCustomCodeEdit::KeepLineStatesOf(int first, int count, bool inserted) {
  if (!bufferEditor_) return;
  const auto size = static_cast<int>(viewLineStates_.size());
  const auto at = viewLineStates_.begin() + std::min(first, size);
  if (inserted)
    viewLineStates_.insert(at, static_cast<std::size_t>(count), -1);
  else
    viewLineStates_.erase(at, at + std::clamp(count, 0, size - std::min(first, size)));
}

TCustomCodeEdit::LineTokens TCustomCodeEdit::TokensOfLine(int line) const {
  LineTokens tokens;
  if (!highlighter_ || line < 1 || line > lines_->Count()) return tokens;
  if (line == 1)
    highlighter_->ClearState();
  else
    highlighter_->RestoreState(LineState(line - 2));
  highlighter_->StartLine(lines_->Get(line - 1), line - 1);
  while (!highlighter_->ScanFinished()) {
    tokens.starts.emplace_back(highlighter_->TokenStart(), highlighter_->TokenStyle());
    highlighter_->Next();
  }
  return tokens;
}

TCodeHighlighterAttributes* TCustomCodeEdit::LineTokens::At(int column) const {
  const auto after = std::upper_bound(starts.begin(), starts.end(), column,
                                      [](int c, const auto& token) { return c < token.first; });
  return after == starts.begin() ? nullptr : std::prev(after)->second;
}

}  // namespace editor
