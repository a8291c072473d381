// Cutting a text into lines: a line ends at CR, LF or U+2028, and after it
// at most one U+2028, then one CR, then one LF make its break, so CR LF is
// one break and LF CR two. A break at the end leaves an empty last line.
// U+2028 ends lines only in a text without CR and LF, whose lines it
// separates; elsewhere it is a character of its line (a string literal may
// hold one), which a save must give back where it was.
#pragma once
#include <cstddef>
#include <cstdint>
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

// The break that ends a line as a cut found it; none for the last line.
enum class LineEnd : std::uint8_t { None = 0, CrLf, Lf, Cr, Separator };

// How many breaks of each kind a cut found.
struct BreaksSeen {
  std::size_t crLf = 0;
  std::size_t lf = 0;
  std::size_t cr = 0;
  std::size_t separator = 0;
  void Count(LineEnd end);
  BreaksSeen& operator+=(const BreaksSeen& more);
};

// Text typed or pasted into the editor split at CR, LF and CR LF only; with
// dropFinalBreak a break at the very end makes no empty last piece.
std::vector<toolkit::String> SplitInsertedLines(toolkit::StringView text, bool dropFinalBreak);

// The kind of a break made of a separator, a CR and an LF, each there or not
// (a separator breaks only where no CR or LF does, so it comes alone).
inline LineEnd LineEndOf(bool separator, bool cr, bool lf) {
  if (separator) return LineEnd::Separator;
  if (cr) return lf ? LineEnd::CrLf : LineEnd::Cr;
  return lf ? LineEnd::Lf : LineEnd::None;
}

// Calls line(start, length, end) for each line of text with the break that
// ends it and answers the breaks seen; separatorsBreak as
// CountBreakCharacters tells.
template <class LineFound>
BreaksSeen CutLines(toolkit::StringView text, bool separatorsBreak, LineFound line) {
  BreaksSeen seen;
  const toolkit::Char* const begin = text.data();
  const toolkit::Char* const end = begin + text.size();
  const toolkit::Char* start = begin;
  while (start < end) {
    const toolkit::Char* p = FindLineBreak(start, end, separatorsBreak);
    if (p == end) {
      line(static_cast<std::size_t>(start - begin), static_cast<std::size_t>(p - start), LineEnd::None);
      return seen;
    }
    const toolkit::Char* next = p;
    const bool separator = *next == kLineSeparator;
    if (separator) ++next;
    const bool cr = next < end && *next == u'\r';
    if (cr) ++next;
    const bool lf = next < end && *next == u'\n';
    if (lf) ++next;
    const LineEnd lineEnd = LineEndOf(separator, cr, lf);
    seen.Count(lineEnd);
    line(static_cast<std::size_t>(start - begin), static_cast<std::size_t>(p - start), lineEnd);
    start = next;
    if (next == end) line(text.size(), 0, LineEnd::None);
  }
  return seen;
}

}  // namespace editor
