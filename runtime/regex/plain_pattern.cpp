#include "runtime/regex/plain_pattern.h"

#include "runtime/regex/regex_options.h"

namespace runtime {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// Outside a class, besides the backslash. "{" is special only before a count
// such as "{2}", which this does not tell apart.
bool IsSpecial(char c) {
  switch (c) {
    case '^': case '$': case '.': case '[': case '|':
    case '(': case ')': case '?': case '*': case '+': case '{':
      return true;
    default:
      return false;
  }
}

// A backslash before an ASCII character that is no letter or digit leaves
// that character; before a letter or digit it starts an escape with a
// meaning of its own.
bool IsQuotedByBackslash(char c) { return IsAscii(c) && !IsAsciiLetter(c) && !IsAsciiDigit(c); }

// Caseless matching changes nothing for digits and ASCII punctuation, in
// either mode: no other character has them as its other case.
bool IsCaselessAlike(std::string_view bytes) {
  for (char c : bytes)
    if (!IsAscii(c) || IsAsciiLetter(c)) return false;
  return true;
}

std::optional<std::string> LiteralOf(std::string_view pattern, uint8_t optionByte) {
  if (optionByte & (regex_option::kExtended | regex_option::kAnchored)) return std::nullopt;
  std::string literal;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c != '\\') {
      if (IsSpecial(c)) return std::nullopt;
      literal += c;
      ++i;
      continue;
    }
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (next == 'Q') {
      // Without its "\E" the quote runs to the end of the pattern.
      const std::size_t end = pattern.find("\\E", i + 2);
      const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
      literal.append(pattern.substr(i + 2, stop - (i + 2)));
      i = end == std::string_view::npos ? pattern.size() : end + 2;
    } else if (next == 'E') {
      i += 2;  // an "\E" that closes no quote is ignored
    } else if (i + 1 < pattern.size() && IsQuotedByBackslash(next)) {
      literal += next;
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  if (literal.empty()) return std::nullopt;
  if ((optionByte & regex_option::kCaseless) && !IsCaselessAlike(literal)) return std::nullopt;
  return literal;
}

// PCRE's built-in character tables, made for the "C" locale: \s is
// \t \n \v \f \r and the space.
bool InClass(char escape, unsigned char byte) {
  const char c = static_cast<char>(byte);
  switch (escape) {
    case 'd': return IsAsciiDigit(c);
    case 'w': return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_';
    case 's': return (byte >= 0x09 && byte <= 0x0D) || c == ' ';
    default: return false;
  }
}

// Caseless and multiline matching and the other options leave a class
// alone; an ungreedy "+" takes one character only.
std::optional<PlainPattern> ClassRunOf(std::string_view pattern, uint8_t optionByte) {
  if (optionByte & (regex_option::kAnchored | regex_option::kUngreedy)) return std::nullopt;
  if (pattern.size() != 3 || pattern[0] != '\\' || pattern[2] != '+') return std::nullopt;
  const char escape = pattern[1];
  const char lower = static_cast<char>(escape | 0x20);
  if (lower != 'd' && lower != 'w' && lower != 's') return std::nullopt;
  const bool negated = escape != lower;
  PlainPattern run;
  for (int byte = 0; byte < 256; ++byte) run.runOf[byte] = InClass(lower, static_cast<unsigned char>(byte)) != negated;
  run.depth = 1;
  return run;
}

}  // namespace

std::optional<PlainPattern> PlainPatternOf(std::string_view pattern, uint8_t optionByte) {
  if (std::optional<std::string> literal = LiteralOf(pattern, optionByte)) {
    PlainPattern plain;
    plain.literal = std::move(*literal);
    return plain;
  }
  return ClassRunOf(pattern, optionByte);
}

}  // namespace runtime
