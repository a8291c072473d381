/*
 * Counts and finds line-break characters for the line cutter, tallies the kinds of break a cut
 * reports, and splits inserted text into pieces. Where SSE2 is available, both scans test eight
 * UTF-16 characters per step. A block that holds a break, and the tail shorter than eight, go one
 * character at a time.
 */
#include "editor/text/line_cutter.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace editor {

using toolkit::Char;

namespace {

bool IsLineEnd(Char c) { return c == u'\r' || c == u'\n'; }
bool IsBreak(Char c, bool separatorsBreak) { return IsLineEnd(c) || (separatorsBreak && c == kLineSeparator); }

#ifdef __SSE2__
// A bit per byte of eight characters: set for the bytes of a break.
int BreakBits(const Char* p, bool separatorsBreak) {
  // An unaligned 16-byte load, which is eight characters; the callers' loops guarantee that eight
  // remain.
  const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  __m128i breaks = _mm_or_si128(_mm_cmpeq_epi16(chars, _mm_set1_epi16(u'\r')), _mm_cmpeq_epi16(chars, _mm_set1_epi16(u'\n')));
  if (separatorsBreak)
    breaks = _mm_or_si128(breaks, _mm_cmpeq_epi16(chars, _mm_set1_epi16(static_cast<short>(kLineSeparator))));
  // The mask has two bits per character, so a break at character k sets bits 2k and 2k+1.
  return _mm_movemask_epi8(breaks);
}
#endif

}  // namespace

// Eight characters at a time where the processor compares eight at once:
// loading a text of tens of megabytes spends its time here.
BreakCharacters CountBreakCharacters(toolkit::StringView text) {
  const Char* p = text.data();
  const Char* const end = p + text.size();
  BreakCharacters count;
  const auto add = [&](Char c) {
    count.lineEnds += IsLineEnd(c);
    count.separators += c == kLineSeparator;
  };
#ifdef __SSE2__
  // A block without any break character adds nothing to either count, so only blocks that hold one
  // are counted character by character.
  for (; end - p >= 8; p += 8)
    if (BreakBits(p, true) != 0)
      for (int k = 0; k < 8; ++k) add(p[k]);
#endif
  for (; p < end; ++p) add(*p);
  return count;
}

const Char* FindLineBreak(const Char* p, const Char* end, bool separatorsBreak) {
#ifdef __SSE2__
  // The lowest set bit, halved, is the offset of the first break: a mask of 0x0030 has ctz 4,
  // which is character 2.
  for (; end - p >= 8; p += 8)
    if (const int bits = BreakBits(p, separatorsBreak)) return p + __builtin_ctz(static_cast<unsigned>(bits)) / 2;
#endif
  while (p < end && !IsBreak(*p, separatorsBreak)) ++p;
  return p;
}

void BreaksSeen::Count(LineEnd end) {
  switch (end) {
    case LineEnd::CrLf: ++crLf; break;
    case LineEnd::Lf: ++lf; break;
    case LineEnd::Cr: ++cr; break;
    case LineEnd::Separator: ++separator; break;
    case LineEnd::None: break;
  }
}

BreaksSeen& BreaksSeen::operator+=(const BreaksSeen& more) {
  crLf += more.crLf;
  lf += more.lf;
  cr += more.cr;
  separator += more.separator;
  return *this;
}

std::vector<toolkit::String> SplitInsertedLines(toolkit::StringView text, bool dropFinalBreak) {
  std::vector<toolkit::String> pieces(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const toolkit::Char c = text[i];
    if (c == u'\r' || c == u'\n') {
      // A CR directly followed by an LF consumes the LF as well. So "a\r\nb" gives two pieces,
      // while "a\n\rb" gives three: a, an empty piece and b. U+2028 is never a break here.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  // "ab\n" gives "ab" and an empty piece, or only "ab" with dropFinalBreak. An empty text gives
  // one empty piece, which is never dropped.
  if (dropFinalBreak && pieces.size() > 1 && pieces.back().empty()) pieces.pop_back();
  return pieces;
}

}  // namespace editor
