#include "runtime/json/json_syntax.h"

#include <algorithm>
#include <optional>
#include <string>

#include "runtime/error.h"
#include "runtime/value/text_access.h"

namespace runtime {

bool IsHexDigit(unsigned c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }

void RaiseJsonTooDeep() { RaiseError(QT("JSON nesting deeper than 500 levels")); }

namespace {

#ifdef QEL_ANSI
constexpr bool kHasUnicodeEscape = false;
#else
constexpr bool kHasUnicodeEscape = true;
#endif

int SimpleEscape(Char c) {
  switch (c) {
    case 'a': return 7;
    case 'b': return 8;
    case 't': return 9;
    case 'n': return 10;
    case 'v': return 11;
    case 'f': return 12;
    case 'r': return 13;
    case '"':
    case '\'':
    case '/':
    case '?':
    case '\\': return c;
    default: return -1;
  }
}

// The hex digits after the letter.
Char HexCodeUnit(TextView letterAndDigits) {
  unsigned value = 0;
  for (Char c : letterAndDigits.substr(1)) {
    const unsigned u = CodeUnit(c);
    if (!IsHexDigit(u)) RaiseError(QT("Bad escape \\") + Text(letterAndDigits));
    value = value << 4 | (u <= '9' ? u - '0' : (u | 0x20) - 'a' + 10);
  }
  return Char(value);
}

// Digits after a "\x" or "\u" at start, or 0 when there is no such escape.
// JSON in qel takes the \u escapes of ASCII characters here; the others go
// through the code page (CodePageEscapes).
size_t HexDigitsAt(TextView text, size_t start, bool json) {
  const Char letter = text[start + 1];
  size_t digits = letter == 'x' ? 2 : 0;
  if (letter == 'u' && (kHasUnicodeEscape || json)) digits = 4;
  if (!digits || start + 1 + digits >= text.size()) return 0;
  if (letter == 'u' && !kHasUnicodeEscape) {
    const TextView hex = text.substr(start + 2, 4);
    const unsigned high = CodeUnit(hex[2]);
    if (hex[0] != '0' || hex[1] != '0' || high < '0' || high > '7' || !IsHexDigit(CodeUnit(hex[3]))) return 0;
  }
  return digits;
}

#ifdef QEL_ANSI
// The code unit of the \u escape with four hex digits at i, or -1.
int32_t UnicodeEscapeAt(TextView text, size_t i) {
  if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return -1;
  int32_t value = 0;
  for (size_t k = i + 2; k < i + 6; ++k) {
    const unsigned u = CodeUnit(text[k]);
    if (!IsHexDigit(u)) return -1;
    value = value << 4 | int32_t(u <= '9' ? u - '0' : (u | 0x20) - 'a' + 10);
  }
  return value;
}

// The run of \u escapes of characters beyond ASCII at i, in qel's JSON: a
// character the code page has becomes its bytes, one it lacks (a lone
// surrogate too) stays as written. The position after the run, i when
// there is none.
size_t CodePageEscapes(TextView text, size_t i, Text& out, CCodePageChars& chars) {
  size_t at = i;
  for (int32_t unit; (unit = UnicodeEscapeAt(text, at)) >= 0x80;) {
    const int32_t next = (unit & 0xFC00) == 0xD800 ? UnicodeEscapeAt(text, at + 6) : -1;
    const char16_t units[2] = {char16_t(unit), char16_t(next)};
    const size_t count = next >= 0 && (next & 0xFC00) == 0xDC00 ? 2 : 1;
    if (const std::string& bytes = chars.BytesOf(std::u16string_view(units, count)); !bytes.empty())
      out += bytes;
    else
      out.append(text.substr(at, 6 * count));
    at += 6 * count;
  }
  return at;
}
#endif

// The escape at i (a backslash before the last code unit); the position after it.
size_t ResolveEscapeAt(TextView text, size_t i, Text& out, TEscapeRules rules) {
  if (const int simple = SimpleEscape(text[i + 1]); simple >= 0) {
    out += Char(simple);
    return i + 2;
  }
#ifdef QEL_ANSI
  if (rules.json && rules.codePage)
    if (const size_t end = CodePageEscapes(text, i, out, *rules.codePage); end > i) return end;
#endif
  if (const size_t digits = HexDigitsAt(text, i, rules.json)) {
    out += HexCodeUnit(text.substr(i + 1, digits + 1));
    return i + 2 + digits;
  }
  out += text.substr(i, 2);
  return i + 2;
}

// GBK texts go character by character: a second byte is never an escape.
void ResolveGbkEscapes(TextView text, Text& out, TEscapeRules rules) {
  size_t i = 0;
  while (i < text.size()) {
    if (IsGbkPair(text, i, true)) {
      out += text.substr(i, 2);
      i += 2;
    } else if (text[i] == '\\' && i + 1 < text.size()) {
      i = ResolveEscapeAt(text, i, out, rules);
    } else {
      out += text[i++];
    }
  }
}

}  // namespace

// A character is the code page's when its bytes read back as itself: an
// unmapped one becomes "?" or a best fit.
const std::string& CCodePageChars::BytesOf(std::u16string_view character) {
  uint32_t key = character[0];
  if (character.size() > 1) key = key << 16 | character[1];
  const auto [found, added] = known_.try_emplace(key);
  if (added) {
    found->second = EncodeAnsi(character, codePage_);
    if (DecodeAnsi(found->second, codePage_) != character) found->second.clear();
  }
  return found->second;
}

Text ResolveEscapes(TextView text) {
  Text out;
  ResolveEscapes(text, out);
  return out;
}

void ResolveEscapes(TextView text, Text& out, TEscapeRules rules) {
  std::optional<CCodePageChars> systems;
  if (rules.json && !rules.codePage && !kHasUnicodeEscape) rules.codePage = &systems.emplace(0);
  out.clear();
  out.reserve(text.size());
  if (rules.gbk && !kHasUnicodeEscape) return ResolveGbkEscapes(text, out, rules);
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      // Copies the run up to the next backslash at once.
      const size_t next = std::min(text.find('\\', i + 1), text.size());
      out.append(text.substr(i, next - i));
      i = next;
      continue;
    }
    i = ResolveEscapeAt(text, i, out, rules);
  }
}

}  // namespace runtime
