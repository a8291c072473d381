// Word and bracket scans of the editor control.
#include <algorithm>

#include "editor/control/code_edit.h"
#include "editor/text/character_scans.h"

namespace editor {

// ExtraWordChars wins over ExtraWordBreakChars, then the highlighter decides, and without one a
// fixed set of code points breaks words. Only codes below 256 consult the two bitsets.
bool TCustomCodeEdit::IsBreakChar(toolkit::Char c) const {
  if (c < 256 && ExtraWordChars.test(c)) return false;
  if (c < 256 && ExtraWordBreakChars.test(c)) return true;
  if (highlighter_) return highlighter_->IsWordSeparator(c);
  return c <= 47 || (c >= 58 && c <= 64) || (c >= 91 && c <= 94) || c == 96 || (c >= 123 && c <= 126) || c == 167 ||
         c == 176 || c == 180;
}

bool TCustomCodeEdit::IsWordChar(toolkit::Char c) const {
  // Without a highlighter every code from 33 up is a candidate. A character in ExtraWordChars is
  // always a word character, since IsBreakChar rejects it first.
  const bool own = highlighter_ ? highlighter_->IsIdentifierChar(c) : c >= 33;
  const bool word = own || (c < 256 && ExtraWordChars.test(c));
  return word && !IsBreakChar(c);
}

bool TCustomCodeEdit::IsSpaceChar(toolkit::Char c) const {
  if (highlighter_) return highlighter_->IsBlankChar(c);
  // Without a highlighter, codes below 33 and anything that is neither word nor break count as
  // space.
  return c < 33 || (!IsWordChar(c) && !IsBreakChar(c));
}

bool TCustomCodeEdit::IsNotWordChar(toolkit::Char c) const { return !IsWordChar(c); }

// The scans of the words below: the next character of a category at or after
// a 1-based index, or the last one at or before it; past the line's end or
// before its start when there is none.
namespace {

int NextOf(toolkit::StringView line, int from, CharCategoryTest test) {
  const int found = ScanForCategory(line, from, test);
  // A scan that finds nothing returns 0 or less, and that becomes length + 1. For "foo bar" from 1
  // with the break test, the result is 4.
  return found > 0 ? found : static_cast<int>(line.size()) + 1;
}

}  // namespace

// For "foo bar" at Char 2, the word is skipped to the break at 4, then the next word is found at
// 5. Past the end it moves to the first word of the next line, or its Char 1 if there is none. On
// the last line it stays at the line's end.
BufferPos TCustomCodeEdit::WordAfterAt(BufferPos position) const {
  if (position.Line < 1 || position.Line > lines_->Count()) return position;
  const toolkit::StringView line = LineText(position.Line);
  const int length = static_cast<int>(line.size());
  const CharCategoryTest isBreak(this, &TCustomCodeEdit::IsBreakChar);
  const CharCategoryTest isWord(this, &TCustomCodeEdit::IsWordChar);
  int x = position.Char;
  if (x <= length) {
    if (IsWordChar(line[static_cast<std::size_t>(x - 1)])) x = NextOf(line, x, isBreak);
    if (x <= length) x = NextOf(line, x, isWord);
    return {x, position.Line};
  }
  if (position.Line < lines_->Count()) {
    const int first = ScanForCategory(LineText(position.Line + 1), 1, isWord);
    return {std::max(first, 1), position.Line + 1};
  }
  return {length + 1, position.Line};
}

BufferPos TCustomCodeEdit::WordHeadAt(BufferPos position) const {
  if (position.Line < 1 || position.Line > lines_->Count()) return position;
  const toolkit::StringView line = LineText(position.Line);
  int x = std::min(position.Char, static_cast<int>(line.size()) + 1);
  // For "foo bar" at Char 7, 'a' is not a break, the scan back finds the space at 4, and the head
  // is 5. With no break before, the scan gives 0 and the head is 1.
  if (x > 1 && !IsBreakChar(line[static_cast<std::size_t>(x - 2)]))
    x = ScanBackForCategory(line, x - 2, CharCategoryTest(this, &TCustomCodeEdit::IsBreakChar)) + 1;
  return {x, position.Line};
}

BufferPos TCustomCodeEdit::WordTailAt(BufferPos position) const {
  if (position.Line < 1 || position.Line > lines_->Count()) return position;
  const toolkit::StringView line = LineText(position.Line);
  int x = std::max(position.Char, 1);
  // Moves to the next break, or to length + 1 when the word runs to the line's end.
  if (x <= static_cast<int>(line.size())) x = NextOf(line, x, CharCategoryTest(this, &TCustomCodeEdit::IsBreakChar));
  return {x, position.Line};
}

BufferPos TCustomCodeEdit::WordBeforeAt(BufferPos position) const {
  if (position.Line < 1 || position.Line > lines_->Count()) return position;
  const toolkit::StringView line = LineText(position.Line);
  int x = std::min(position.Char, static_cast<int>(line.size()) + 1);
  if (x <= 1) {
    if (position.Line > 1) return {static_cast<int>(LineText(position.Line - 1).size()) + 1, position.Line - 1};
    return {1, position.Line};
  }
  // Back over what is not a word, then over the word.
  x = ScanBackForCategory(line, x - 1, CharCategoryTest(this, &TCustomCodeEdit::IsWordChar)) + 1;
  // For "foo bar" at Char 8, the first scan finds 'r' at 7, giving 8, and the second finds the
  // space at 4, giving 5.
  if (x > 1) x = ScanBackForCategory(line, x - 1, CharCategoryTest(this, &TCustomCodeEdit::IsNotWordChar)) + 1;
  return {x, position.Line};
}

toolkit::String TCustomCodeEdit::WordAtCaret() const {
  const BufferPos head = WordHead();
  const BufferPos tail = WordTail();
  const toolkit::StringView line = LineText(caret_.Line);
  // Empty when the head lies past the line's text or the tail is not after the head.
  if (head.Char > static_cast<int>(line.size()) || tail.Char <= head.Char) return {};
  return toolkit::String(line.substr(static_cast<std::size_t>(head.Char - 1),
                                     static_cast<std::size_t>(tail.Char - head.Char)));
}

// Returns {0, 0} when there is no bracket at the position or no partner is found. An even index in
// kBrackets is an opening bracket and scans forward.
BufferPos TCustomCodeEdit::MatchingBracketAt(BufferPos position) const {
  static constexpr char16_t kBrackets[] = u"()[]{}<>";
  const toolkit::StringView line = LineText(position.Line);
  if (position.Char < 1 || position.Char > static_cast<int>(line.size())) return {0, 0};
  const toolkit::Char start = line[static_cast<std::size_t>(position.Char - 1)];
  const char16_t* found = std::char_traits<char16_t>::find(kBrackets, 8, start);
  if (!found) return {0, 0};
  const auto index = found - kBrackets;
  const bool forward = index % 2 == 0;
  const toolkit::Char partner = kBrackets[forward ? index + 1 : index - 1];
  // With a highlighter only brackets of the start bracket's token kind
  // count, so those in strings and comments pair among themselves.
  LineTokens tokens = TokensOfLine(position.Line);
  TCodeHighlighterAttributes* const kind = tokens.At(position.Char - 1);
  int depth = 0;
  int y = position.Line;
  int x = position.Char;
  while (y >= 1 && y <= lines_->Count()) {
    const toolkit::StringView text = LineText(y);
    while (x >= 1 && x <= static_cast<int>(text.size())) {
      const toolkit::Char c = text[static_cast<std::size_t>(x - 1)];
      const bool counts = (c == start || c == partner) && (!highlighter_ || tokens.At(x - 1) == kind);
      if (counts && c == start) ++depth;
      // For "(a(b))" from Char 1, depth goes 1, 2, 1 and reaches 0 at Char 6, giving {6, line}.
      if (counts && c == partner && --depth == 0) return {x, y};
      x += forward ? 1 : -1;
    }
    y += forward ? 1 : -1;
    x = forward ? 1 : static_cast<int>(LineText(y).size());
    if (highlighter_ && y >= 1 && y <= lines_->Count()) tokens = TokensOfLine(y);
  }
  return {0, 0};
}

void TCustomCodeEdit::JumpToMatchingBracket() {
  const BufferPos match = MatchingBracketAtCaret();
  // The caret moves only when a match was found, marked by a line above 0.
  if (match.Line > 0) MoveCaretCollapse(match);
}

}  // namespace editor
