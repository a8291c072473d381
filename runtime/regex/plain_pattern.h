// Patterns simple enough for the engine to find their matches itself, where
// PCRE would find them (regex.cpp says when it may): a fixed run of bytes,
// or the longest run of one of the classes \d \D \w \W \s \S.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

struct PlainPattern {
  // The bytes of a literal; empty for a class run.
  std::string literal;
  // The bytes of the class of a run. PCRE's tables give the classes ASCII
  // members only, so a run covers whole characters of valid UTF-8 in either
  // mode: a negated class takes every byte past ASCII.
  std::array<bool, 256> runOf{};
  // How deep PCRE nests its frames for a match: not at all for a literal,
  // one frame for what follows a run, which it may give back.
  unsigned long depth = 0;

  // The first match at or after offset, as byte offsets [begin, end).
  // Always inline: a walk over many short matches calls it for each.
  [[gnu::always_inline]] bool Find(std::string_view subject, std::size_t offset, std::size_t& begin,
                                   std::size_t& end) const {
    if (literal.size() == 1) return FindByte(subject, offset, begin, end);
    if (!literal.empty()) {
      begin = subject.find(literal, offset);
      end = begin + literal.size();
      return begin != std::string_view::npos;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(subject.data());
    std::size_t at = offset;
    while (at < subject.size() && !runOf[bytes[at]]) ++at;
    if (at >= subject.size()) return false;
    begin = at;
    while (at < subject.size() && runOf[bytes[at]]) ++at;
    end = at;
    return true;
  }

private:
  bool FindByte(std::string_view subject, std::size_t offset, std::size_t& begin, std::size_t& end) const {
    if (offset >= subject.size()) return false;
    // Matches that follow each other are found without a call.
    std::size_t at = offset;
    if (subject[at] != literal[0]) {
      const void* found = std::memchr(subject.data() + at, literal[0], subject.size() - at);
      if (!found) return false;
      at = static_cast<std::size_t>(static_cast<const char*>(found) - subject.data());
    }
    begin = at;
    end = at + 1;
    return true;
  }
};

// The plain form of a pattern under the option byte, or nullopt. A literal
// holds characters without a special meaning, punctuation escaped with a
// backslash and \Q...\E; a class run is the class and "+" alone. Nullopt
// also for an empty literal and where an option changes what the pattern
// matches (caseless with a letter or a byte past ASCII in a literal,
// extended for a literal, anchored, ungreedy for a run). Meant for a pattern
// PCRE has compiled: the bytes are not checked again.
std::optional<PlainPattern> PlainPatternOf(std::string_view pattern, uint8_t optionByte);

}  // namespace runtime
