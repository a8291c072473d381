#include "runtime/sys/text_search.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace runtime {

namespace {

bool IsAsciiLetter(Char c) { return (c >= Char('a') && c <= Char('z')) || (c >= Char('A') && c <= Char('Z')); }

// Setting bit 0x20 makes an ASCII letter lower case and only its two cases
// meet at the same lower-case value, in 8 and in 16 bits alike.
constexpr Char kCaseBit = Char(0x20);

// Sixteen bytes at a time (eight 16-bit units, or sixteen bytes): the
// compiler's vectors take the processor's vector instructions where it has
// them, and plain arithmetic elsewhere.
using Lane = std::conditional_t<sizeof(Char) == 2, uint16_t, uint8_t>;
using Block [[gnu::vector_size(16)]] = Lane;
constexpr std::size_t kPerBlock = sizeof(Block) / sizeof(Char);

}  // namespace

CTextFinder::CTextFinder(TextView find, bool ignoreCase)
    : find_(find),
      ignoreCase_(ignoreCase),
      target_(ignoreCase && IsAsciiLetter(find[0]) ? Char(find[0] | kCaseBit) : find[0]),
      mask_(ignoreCase && IsAsciiLetter(find[0]) ? kCaseBit : Char(0)) {}

// A block in which no unit equals the target (after the mask) is skipped
// whole; in one that has some, the first is found from the lanes that hit.
std::size_t CTextFinder::FindFirstUnit(TextView source, std::size_t at, std::size_t last) const {
  const Block target = Block{} + Lane(CodeUnit(target_));
  const Block mask = Block{} + Lane(CodeUnit(mask_));
  for (; at + kPerBlock <= last + 1; at += kPerBlock) {
    Block units;
    std::memcpy(&units, source.data() + at, sizeof units);
    const Block hits = Block((units | mask) == target);
    uint64_t halves[2];
    std::memcpy(halves, &hits, sizeof halves);
    if (halves[0]) return at + std::size_t(__builtin_ctzll(halves[0])) / (8 * sizeof(Char));
    if (halves[1]) return at + kPerBlock / 2 + std::size_t(__builtin_ctzll(halves[1])) / (8 * sizeof(Char));
  }
  for (; at <= last; ++at)
    if (Char(source[at] | mask_) == target_) return at;
  return TextView::npos;
}

bool CTextFinder::RestMatches(const Char* candidate) const {
  for (std::size_t i = 1; i < find_.size(); ++i) {
    const Char a = candidate[i], b = find_[i];
    if (a == b) continue;
    if (!ignoreCase_ || !IsAsciiLetter(a) || Char(a | kCaseBit) != Char(b | kCaseBit)) return false;
  }
  return true;
}

std::size_t CTextFinder::Find(TextView source, std::size_t from) const {
  if (find_.size() > source.size() || from > source.size() - find_.size()) return TextView::npos;
  const std::size_t last = source.size() - find_.size();
  for (std::size_t at = from; at <= last; ++at) {
    at = FindFirstUnit(source, at, last);
    if (at == TextView::npos) return at;
    if (RestMatches(source.data() + at)) return at;
  }
  return TextView::npos;
}

}  // namespace runtime
