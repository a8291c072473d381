// Cutting UTF-8 bytes into lines before decoding them, so a loader can
// decode each line straight into its place. The breaks are those of
// line_cutter.h; CR and LF never belong to a UTF-8 sequence and the bytes of
// U+2028 always are one, so cutting first and decoding each line gives the
// characters that decoding the whole text and then cutting it would give.
#pragma once
#include <cstddef>
#include <memory>
#include <string_view>

#include "editor/text/line_cutter.h"
#include "toolkit/core/text.h"

namespace editor {

struct Utf8BreakCount {
  std::size_t bytes = 0;
  std::size_t lineEnds = 0;        // CR and LF bytes
  std::size_t separatorLeads = 0;  // 0xE2 bytes, U+2028's first among others
  // A bound on the lines' breaks, and one on the characters of their text.
  std::size_t BreakBound() const { return lineEnds + separatorLeads; }
  std::size_t CharacterBound() const { return bytes - lineEnds; }
  // U+2028 ends lines only where no CR or LF does (line_cutter.h).
  bool SeparatorsBreak() const { return lineEnds == 0; }
  Utf8BreakCount& operator+=(const Utf8BreakCount& more);
};

Utf8BreakCount CountUtf8Breaks(std::string_view bytes);
// The first CR or LF from p on, or U+2028 when separatorsBreak, or end;
// ascii tells whether every byte before it is below 0x80.
const char* FindUtf8LineBreak(const char* p, const char* end, bool separatorsBreak, bool& ascii);
// Whether every byte is below 0x80.
bool IsAscii(std::string_view bytes);
// ASCII bytes as as many characters into out.
void WidenAscii(std::string_view bytes, toolkit::Char* out);

// Calls line(bytes, ascii, end) for each line, as CutLines does for text, and
// answers how many bytes the lines took. Unless last, bytes may go on in a
// later piece: a line is cut only when a byte follows its break (a CR may be
// the first half of CR LF), and what is left is the start of the next line.
template <class LineFound>
std::size_t CutUtf8Lines(std::string_view bytes, bool last, bool separatorsBreak, BreaksSeen& seen, LineFound line) {
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  const char* start = begin;
  while (start < end) {
    bool ascii = true;
    const char* p = FindUtf8LineBreak(start, end, separatorsBreak, ascii);
    if (p == end) {
      if (!last) break;
      line(std::string_view(start, static_cast<std::size_t>(p - start)), ascii, LineEnd::None);
      return bytes.size();
    }
    const char* next = p;
    const bool separator = *next == '\xE2';
    if (separator) next += 3;
    const bool cr = next < end && *next == '\r';
    if (cr) ++next;
    const bool lf = next < end && *next == '\n';
    if (lf) ++next;
    if (next == end && !last) break;
    const LineEnd lineEnd = LineEndOf(separator, cr, lf);
    line(std::string_view(start, static_cast<std::size_t>(p - start)), ascii, lineEnd);
    seen.Count(lineEnd);
    start = next;
    if (next == end) line(std::string_view(), true, LineEnd::None);
  }
  return static_cast<std::size_t>(start - begin);
}

template <class LineFound>
BreaksSeen CutUtf8Lines(std::string_view bytes, bool separatorsBreak, LineFound line) {
  BreaksSeen seen;
  CutUtf8Lines(bytes, true, separatorsBreak, seen, line);
  return seen;
}

// How much of a file a load reads at a time: its lines are cut from a block
// that stays in the processor's cache.
inline constexpr std::size_t kUtf8PieceSize = std::size_t{1} << 16;

// Bytes handed out a block at a time, such as a file read in pieces.
class BytePieces {
 public:
  virtual ~BytePieces() = default;
  // At most room bytes into into; 0 at the end.
  virtual std::size_t Read(char* into, std::size_t room) = 0;
};

// What CutUtf8Pieces cuts from: the bytes of the last piece behind the
// start of a line that the earlier pieces did not finish. It grows for a
// line longer than a piece.
class Utf8PieceWindow {
 public:
  explicit Utf8PieceWindow(std::size_t pieceSize);
  // Drops the first consumed bytes and reads a piece behind the rest; false at the end.
  bool Next(BytePieces& pieces, std::size_t consumed);
  std::string_view View() const { return std::string_view(bytes_.get(), size_); }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t room_;
  std::size_t size_ = 0;
};

// CutUtf8Lines over all the pieces' bytes, holding one piece (and the
// line that crosses its end) at a time.
template <class LineFound>
BreaksSeen CutUtf8Pieces(BytePieces& pieces, std::size_t pieceSize, bool separatorsBreak, LineFound line) {
  BreaksSeen seen;
  Utf8PieceWindow window(pieceSize);
  std::size_t consumed = 0;
  while (window.Next(pieces, consumed)) consumed = CutUtf8Lines(window.View(), false, separatorsBreak, seen, line);
  CutUtf8Lines(window.View(), true, separatorsBreak, seen, line);
  return seen;
}

}  // namespace editor
