// Cutting a text into lines: a line ends at CR, LF or U+2028, and after it
// at most one U+2028, then one CR, then one LF make its break, so CR LF is
// one break and LF CR two. A break at the end leaves an empty last line.
// U+2028 ends lines only in a text without CR and LF, whose lines it
// separates; elsewhere it is a character of its line (a string literal may
// hold one), which a save must give back where it was.
#pragma once
#include <cstddef>
#include <vector>

#include "toolkit/core/text.h"

namespace editor {

inline constexpr toolkit::Char kLineSeparator = u'\x2028';

// How many CR and LF, and how many U+2028, the text holds: a bound on its
// breaks, and whether U+2028 is one.
struct BreakCharacters {
  std::size_t lineEnds = 0;
  std::size_t separators = 0;
  bool SeparatorsBreak() const { return lineEnds == 0; }
};
BreakCharacters CountBreakCharacters(toolkit::StringView text);
// The first CR or LF from p on, or U+2028 when separatorsBreak; end when
// there is none.
const toolkit::Char* FindLineBreak(const toolkit::Char* p, const toolkit::Char* end, bool separatorsBreak);

struct BreaksSeen {
  bool cr = false;
  bool lf = false;
  bool separator = false;
};

// Text typed or pasted into the editor split at CR, LF and CR LF only; with
// dropFinalBreak a break at the very end makes no empty last piece.
std::vector<toolkit::String> SplitInsertedLines(toolkit::StringView text, bool dropFinalBreak);

// Calls line(start, length) for each line of text and answers the breaks
// seen; separatorsBreak as CountBreakCharacters tells.
template <class LineFound>
BreaksSeen CutLines(toolkit::StringView text, bool separatorsBreak, LineFound line) {
  BreaksSeen seen;
  const toolkit::Char* const begin = text.data();
  const toolkit::Char* const end = begin + text.size();
  const toolkit::Char* start = begin;
  while (start < end) {
    const toolkit::Char* p = FindLineBreak(start, end, separatorsBreak);
    line(static_cast<std::size_t>(start - begin), static_cast<std::size_t>(p - start));
    if (p == end) return seen;
    if (*p == kLineSeparator) {
      seen.separator = true;
      ++p;
    }
    if (p < end && *p == u'\r') {
      seen.cr = true;
      ++p;
    }
    if (p < end && *p == u'\n') {
      seen.lf = true;
      ++p;
    }
    start = p;
    if (p == end) line(text.size(), 0);
  }
  return seen;
}

}  // namespace editor
