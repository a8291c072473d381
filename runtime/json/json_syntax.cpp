#include "runtime/json/json_syntax.h"

#include <algorithm>

#include "runtime/error.h"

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
// JSON in qel takes the \u escapes of ASCII characters only.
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

// The escape at i (a backslash before the last code unit); the position after it.
size_t ResolveEscapeAt(TextView text, size_t i, Text& out, bool json) {
  if (const int simple = SimpleEscape(text[i + 1]); simple >= 0) {
    out += Char(simple);
    return i + 2;
  }
  if (const size_t digits = HexDigitsAt(text, i, json)) {
    out += HexCodeUnit(text.substr(i + 1, digits + 1));
    return i + 2 + digits;
  }
  out += text.substr(i, 2);
  return i + 2;
}

// GBK texts go character by character: a second byte is never an escape.
void ResolveGbkEscapes(TextView text, Text& out) {
  size_t i = 0;
  while (i < text.size()) {
    if (IsGbkPair(text, i, true)) {
      out += text.substr(i, 2);
      i += 2;
    } else if (text[i] == '\\' && i + 1 < text.size()) {
      i = ResolveEscapeAt(text, i, out, true);
    } else {
      out += text[i++];
    }
  }
}

}  // namespace

Text ResolveEscapes(TextView text) {
  Text out;
  ResolveEscapes(text, out);
  return out;
}

void ResolveEscapes(TextView text, Text& out, TEscapeRules rules) {
  out.clear();
  out.reserve(text.size());
  if (rules.gbk && !kHasUnicodeEscape) return ResolveGbkEscapes(text, out);
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      // Copies the run up to the next backslash at once.
      const size_t next = std::min(text.find('\\', i + 1), text.size());
      out.append(text.substr(i, next - i));
      i = next;
      continue;
    }
    i = ResolveEscapeAt(text, i, out, rules.json);
  }
}

}  // namespace runtime
