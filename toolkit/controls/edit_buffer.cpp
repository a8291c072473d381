/*
 * Applies edits and caret moves to an edit box's text held in memory. The selection is a start and
 * a length, and caretAtStart_ records which end of it holds the caret, so Caret and Anchor can
 * read both ends back and MoveCaret can extend from the fixed end. TypeChar and EditKey turn each
 * key into a ReplaceSelection, which marks the text modified, or a MoveCaret, which does not.
 * Their result tells the caller whether the text changed.
 */
#include "toolkit/controls/edit_buffer.h"

#include <algorithm>

#include "toolkit/core/virtual_keys.h"

namespace toolkit {

namespace {

constexpr Char kBackspace = 8;
constexpr Char kReturn = 13;

}  // namespace

void EditBuffer::SetText(const String& text) {
  text_ = text;
  selection_ = {};
  caretAtStart_ = false;
  // A newly loaded text counts as unmodified, unlike any change made through ReplaceSelection.
  modified_ = false;
}

void EditBuffer::TakeText(const String& text) {
  text_ = text;
  // Selecting the old range again clamps it to the new text and puts the caret at its end: {5,3}
  // on a text now 6 long becomes {5,1}. The modified flag is left as it was.
  Select(selection_.start, selection_.length);
}

void EditBuffer::Select(int start, int length) {
  const int size = static_cast<int>(text_.size());
  start = std::clamp(start, 0, size);
  // A negative or overlong length runs to the end: with a size of 10, Select(4, -1) and Select(4,
  // 20) both give {4, 6}.
  if (length < 0 || length > size - start) length = size - start;
  selection_ = {start, length};
  caretAtStart_ = false;
}

String EditBuffer::SelectedText() const {
  return text_.substr(static_cast<std::size_t>(selection_.start), static_cast<std::size_t>(selection_.length));
}

void EditBuffer::ReplaceSelection(StringView text) {
  text_.replace(static_cast<std::size_t>(selection_.start), static_cast<std::size_t>(selection_.length), text);
  // The caret lands just after the inserted text: replacing {2,3} with "ab" leaves {4,0}.
  selection_ = {selection_.start + static_cast<int>(text.size()), 0};
  caretAtStart_ = false;
  modified_ = true;
}

int EditBuffer::Caret() const { return caretAtStart_ ? selection_.start : selection_.start + selection_.length; }

int EditBuffer::Anchor() const { return caretAtStart_ ? selection_.start + selection_.length : selection_.start; }

void EditBuffer::MoveCaret(int to, bool extend) {
  to = std::clamp(to, 0, static_cast<int>(text_.size()));
  // Without extend the anchor is the target itself, so the selection collapses to an empty range
  // at to.
  const int anchor = extend ? Anchor() : to;
  // The range always runs from low to high, and caretAtStart_ records a caret left of its anchor:
  // anchor 5 and to 2 give {2,3} with the caret at 2.
  selection_ = {std::min(anchor, to), std::abs(to - anchor)};
  caretAtStart_ = to < anchor;
}

bool EditBuffer::TypeChar(Char key, bool multiLine) {
  if (key == kBackspace) {
    if (selection_.length == 0) {
      if (selection_.start == 0) return false;
      // A line break goes as one.
      const bool pair = selection_.start >= 2 && text_[static_cast<std::size_t>(selection_.start - 1)] == u'\n' &&
                        text_[static_cast<std::size_t>(selection_.start - 2)] == u'\r';
      // The character before the caret, or the CR LF pair, is selected and then replaced with
      // nothing: a caret at 7 just after "\r\n" selects {5,2}.
      const int back = pair ? 2 : 1;
      selection_ = {selection_.start - back, back};
    }
    ReplaceSelection(u"");
    return true;
  }
  if (key == kReturn) {
    if (!multiLine) return false;
    ReplaceSelection(u"\r\n");
    return true;
  }
  // Other control characters below a space are ignored.
  if (key < 0x20) return false;
  ReplaceSelection(StringView(&key, 1));
  return true;
}

bool EditBuffer::IsEditKey(std::uint16_t key) {
  return key == vk::End || key == vk::Home || key == vk::Left || key == vk::Right || key == vk::Delete;
}

bool EditBuffer::EditKey(std::uint16_t key, ShiftState shift) {
  const bool extend = (shift & ssShift) != 0;
  const int size = static_cast<int>(text_.size());
  switch (key) {
    case vk::Left:
      // Left with a selection and no Shift collapses it to its start rather than moving one
      // further.
      if (selection_.length > 0 && !extend) MoveCaret(selection_.start, false);
      else MoveCaret(Caret() - 1, extend);
      return false;
    case vk::Right:
      if (selection_.length > 0 && !extend) MoveCaret(selection_.start + selection_.length, false);
      else MoveCaret(Caret() + 1, extend);
      return false;
    case vk::Home: {
      // To the start of the caret's line.
      const std::size_t lineEnd = text_.find_last_of(u"\n", static_cast<std::size_t>(std::max(Caret() - 1, 0)));
      MoveCaret(Caret() == 0 || lineEnd == String::npos ? 0 : static_cast<int>(lineEnd) + 1, extend);
      return false;
    }
    case vk::End: {
      // The caret stops before the first '\r' or '\n' at or after it, or at the end of the text:
      // in "ab\r\ncd" a caret at 1 moves to 2.
      const std::size_t lineEnd = text_.find_first_of(u"\r\n", static_cast<std::size_t>(Caret()));
      MoveCaret(lineEnd == String::npos ? size : static_cast<int>(lineEnd), extend);
      return false;
    }
    case vk::Delete:
      if (selection_.length == 0) {
        // With nothing selected, Delete selects the one character after the caret and does nothing
        // at the end of the text.
        if (selection_.start >= size) return false;
        selection_.length = 1;
      }
      ReplaceSelection(u"");
      return true;
    default: return false;
  }
}

}  // namespace toolkit
