/*
 * Scans UTF-8 bytes for line breaks and ASCII runs, with SSE2 compares on sixteen bytes at a time
 * where the build targets SSE2 and a byte loop for the rest. CountUtf8Breaks gives the bounds
 * taken before decoding, FindUtf8LineBreak is the step CutUtf8Lines repeats for each line, and
 * Utf8PieceWindow carries an unfinished line from one read into the next.
 */
#include "editor/text/utf8_line_cutter.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace editor {

using toolkit::Char;

namespace {

// 0xE2 is only a candidate: it leads U+2028 (E2 80 A8) and many other characters, so IsSeparatorAt
// checks the two bytes after it.
bool IsBreakByte(char c) { return c == '\r' || c == '\n' || c == '\xE2'; }

bool IsSeparatorAt(const char* p, const char* end) { return end - p >= 3 && p[1] == '\x80' && p[2] == '\xA8'; }

#ifdef __SSE2__
__m128i Load16(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// A bit per byte of sixteen: set for CR, LF and 0xE2.
unsigned BreakBits(__m128i bytes) {
  // cmpeq sets a byte to 0xFF where it matches, and movemask gathers each byte's top bit, so bit i
  // stands for byte i.
  const __m128i breaks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\xE2')));
  return static_cast<unsigned>(_mm_movemask_epi8(breaks));
}
#endif

}  // namespace

Utf8BreakCount& Utf8BreakCount::operator+=(const Utf8BreakCount& more) {
  bytes += more.bytes;
  lineEnds += more.lineEnds;
  separatorLeads += more.separatorLeads;
  return *this;
}

// Sixteen bytes at a time where the processor compares sixteen at once:
// loading a file of tens of megabytes spends its time in these loops.
Utf8BreakCount CountUtf8Breaks(std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  Utf8BreakCount count;
  count.bytes = bytes.size();
#ifdef __SSE2__
  for (; end - p >= 16; p += 16) {
    const __m128i chunk = Load16(p);
    const auto lineEnds = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n')))));
    if (lineEnds != 0) count.lineEnds += static_cast<std::size_t>(__builtin_popcount(lineEnds));
    // 0xE2 has its top bit set, so a chunk whose movemask is zero holds only ASCII and skips the
    // 0xE2 compare.
    if (_mm_movemask_epi8(chunk) != 0)
      count.separatorLeads += static_cast<std::size_t>(
          __builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\xE2'))))));
  }
#endif
  for (; p < end; ++p) {
    // Every CR and every LF counts, so CR LF counts twice and the sums are bounds, not exact
    // counts.
    count.lineEnds += *p == '\r' || *p == '\n';
    count.separatorLeads += *p == '\xE2';
  }
  return count;
}

const char* FindUtf8LineBreak(const char* p, const char* end, bool separatorsBreak, bool& ascii) {
  bool high = false;
  for (;;) {
#ifdef __SSE2__
    for (; end - p >= 16; p += 16) {
      const __m128i bytes = Load16(p);
      const unsigned highBits = static_cast<unsigned>(_mm_movemask_epi8(bytes));
      if (const unsigned breaks = BreakBits(bytes)) {
        // ctz gives the first candidate's index, and the mask keeps the high bits of the bytes
        // before it only: a candidate at byte 5 keeps bits 0 to 4.
        const int at = __builtin_ctz(breaks);
        high = high || (highBits & ((1u << at) - 1)) != 0;
        p += at;
        break;
      }
      high = high || highBits != 0;
    }
#endif
    for (; p < end && !IsBreakByte(*p); ++p)
      if (static_cast<unsigned char>(*p) >= 0x80) high = true;
    // A separator cut off by the end of the bytes fails IsSeparatorAt and is scanned as text; when
    // the bytes are not the last, the line then runs to end and is scanned again once more bytes
    // arrive.
    if (p == end || *p != '\xE2' || (separatorsBreak && IsSeparatorAt(p, end))) break;
    // Another character starting with 0xE2 belongs to the line.
    high = true;
    ++p;
  }
  ascii = !high;
  return p;
}

bool IsAscii(std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
#ifdef __SSE2__
  for (; end - p >= 64; p += 64) {
    const __m128i either = _mm_or_si128(_mm_or_si128(Load16(p), Load16(p + 16)), _mm_or_si128(Load16(p + 32), Load16(p + 48)));
    if (_mm_movemask_epi8(either) != 0) return false;
  }
#endif
  for (; p < end; ++p)
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  return true;
}

void WidenAscii(std::string_view bytes, Char* out) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  for (; end - p >= 16; p += 16, out += 16) {
    const __m128i chunk = Load16(p);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(chunk, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(chunk, zero));
  }
#endif
  while (p < end) *out++ = static_cast<Char>(static_cast<unsigned char>(*p++));
}

// A piece size of 0 becomes 1, so room_ is never 0 and doubling it always makes room.
Utf8PieceWindow::Utf8PieceWindow(std::size_t pieceSize)
    : bytes_(new char[std::max<std::size_t>(pieceSize, 1)]), room_(std::max<std::size_t>(pieceSize, 1)) {}

bool Utf8PieceWindow::Next(BytePieces& pieces, std::size_t consumed) {
  size_ -= consumed;
  if (size_ > 0) std::memmove(bytes_.get(), bytes_.get() + consumed, size_);
  // A window filled by one unfinished line would leave Read no room, and a read of 0 ends the
  // load; doubling gives it room: a 65536-byte line with no break grows the window to 131072.
  if (size_ == room_) {
    std::unique_ptr<char[]> grown(new char[room_ * 2]);
    std::memcpy(grown.get(), bytes_.get(), size_);
    bytes_ = std::move(grown);
    room_ *= 2;
  }
  const std::size_t read = pieces.Read(bytes_.get() + size_, room_ - size_);
  size_ += read;
  return read > 0;
}

}  // namespace editor
