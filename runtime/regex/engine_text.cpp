/*
 * Converts between the runtime's text and the bytes a regex engine works on, and changes letter
 * case both in code-page bytes and in UTF-16. In the wide build, text becomes UTF-8 through the
 * platform encoder, with an ASCII fast path; in the QEL_ANSI build the bytes are the text's own
 * units. Code-page case mapping decodes to UTF-16, maps and encodes back, and falls back to
 * mapping one character at a time when the whole text does not round-trip. Both word-capital
 * routines lower everything first, then capitalise the character after each separator.
 */
#include "runtime/regex/engine_text.h"

#include <algorithm>

#include "platform/case_map.h"
#include "platform/codepage.h"
#include "platform/lead_byte.h"
#include "platform/memory.h"
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace runtime {

#ifdef QEL_ANSI

// In the QEL_ANSI build the text's units already are bytes, so each conversion copies.
std::string EngineBytes(TextView text) { return std::string(text); }
void EngineBytesInto(TextView text, std::string& bytes) {
  ResizeToFill(bytes, text.size());
  std::copy(text.begin(), text.end(), bytes.begin());
}
Text EngineText(std::string_view bytes) { return Text(bytes); }

#else

// A lone surrogate becomes U+FFFD, so the bytes are always valid UTF-8.
std::string EngineBytes(TextView text) {
  std::string bytes;
  platform::EncodeCodePage(platform::kCodePageUtf8, text, bytes);
  return bytes;
}

namespace {

// Narrows the ASCII units at the text's start, sixteen at a time where SSE2
// is there; how many it took.
std::size_t NarrowAsciiRun(TextView text, char* to) {
  std::size_t i = 0;
#ifdef __SSE2__
  // A unit is ASCII exactly when its AND with 0xFF80 is zero.
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  for (; text.size() - i >= 16; i += 16) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i + 8));
    const __m128i both = _mm_or_si128(first, second);
    // The two halves are ORed so one test covers all sixteen units; any non-ASCII unit leaves the
    // block to the scalar loop below.
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(both, high), _mm_setzero_si128())) != 0xFFFF) break;
    // packus saturates each unit to a byte; every unit here is below 0x80, so none changes.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(first, second));
  }
#endif
  // Finishes the tail and stops at the first non-ASCII unit, whose index is returned.
  for (; i < text.size() && text[i] < 0x80; ++i) to[i] = static_cast<char>(text[i]);
  return i;
}

}  // namespace

void EngineBytesInto(TextView text, std::string& bytes) {
  ResizeToFill(bytes, text.size());
  // Pure ASCII text is its own UTF-8; otherwise the narrowed prefix is thrown away and the whole
  // text encoded.
  if (NarrowAsciiRun(text, bytes.data()) < text.size()) bytes = EngineBytes(text);
}

Text EngineText(std::string_view bytes) {
  Text text;
  platform::DecodeCodePage(platform::kCodePageUtf8, bytes, text);
  return text;
}

#endif

void ResizeToFill(std::string& bytes, std::size_t size) {
  // Only growth to 4 MiB or more reserves first and advises the platform; smaller sizes just
  // resize.
  constexpr std::size_t kLargeBlock = std::size_t{4} << 20;
  if (size > bytes.capacity() && size >= kLargeBlock) {
    bytes.reserve(size);
    platform::AdviseFilledSoon(bytes.data(), bytes.capacity());
  }
  bytes.resize(size);
}

std::size_t Utf8CharEnd(std::string_view bytes, std::size_t offset) {
  std::size_t end = offset + 1;
  while (end < bytes.size() && end - offset < 4 && IsUtf8Continuation(bytes[end])) ++end;
  return end;
}

int32_t Utf16UnitsBefore(std::string_view bytes, std::size_t offset) {
  int32_t units = 0;
  for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    // Each byte that starts a character counts one unit, a lead of 0xF0 or above two, for a
    // surrogate pair: "a" then a four-byte character, offset 5, gives 3.
    if (!IsUtf8Continuation(bytes[i])) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

bool CaseConversionOf(char letter, CaseConversion& conversion) {
  switch (letter) {
    case 'U': case 'u': conversion = CaseConversion::Upper; return true;
    case 'L': case 'l': conversion = CaseConversion::Lower; return true;
    case 'F': case 'f': conversion = CaseConversion::FirstCapital; return true;
    case 'I': case 'i': conversion = CaseConversion::WordCapitals; return true;
    // Any other letter returns false and leaves conversion as it was.
    default: return false;
  }
}

#ifdef QEL_ANSI

std::string ConvertCase(std::string_view bytes, CaseConversion conversion) {
  switch (conversion) {
    case CaseConversion::Upper: return CodePageUpper(bytes, 0);
    case CaseConversion::Lower: return CodePageLower(bytes, 0);
    case CaseConversion::FirstCapital: return CodePageFirstCapital(bytes, 0);
    case CaseConversion::WordCapitals: return CodePageWordCapitals(bytes, 0);
  }
  // Reached only for a value outside the four enumerators.
  return std::string(bytes);
}

#else

namespace {

std::u16string ConvertText(std::u16string_view text, CaseConversion conversion) {
  switch (conversion) {
    case CaseConversion::Upper: return platform::UpperCase(text);
    case CaseConversion::Lower: return platform::LowerCase(text);
    case CaseConversion::FirstCapital: return FirstCapital(text);
    case CaseConversion::WordCapitals: return WordCapitals(text);
  }
  return std::u16string(text);
}

}  // namespace

std::string ConvertCase(std::string_view bytes, CaseConversion conversion) {
  // Decodes UTF-8, converts the UTF-16, and encodes it back.
  return EngineBytes(ConvertText(EngineText(bytes), conversion));
}

#endif

namespace {

using CaseMap = std::u16string (*)(std::u16string_view);

// Code page 0 stands for the system code page.
int Resolve(int codePage) { return codePage == 0 ? platform::SystemCodePage() : codePage; }

// In UTF-8 a character is as long as its lead byte says, so a stray
// continuation byte is a character of its own, never glued to the one before.
std::size_t Utf8CharLength(std::string_view bytes, std::size_t i) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  // A lead 0xE4 wants 3 bytes; bytes below 0xC0 or from 0xF8 up stand alone. Fewer are taken when
  // a non-continuation byte or the end comes first.
  const std::size_t wanted = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
  std::size_t length = 1;
  while (length < wanted && i + length < bytes.size() && IsUtf8Continuation(bytes[i + length])) ++length;
  return length;
}

std::size_t CharLength(std::string_view bytes, std::size_t i, int codePage) {
  if (codePage == platform::kCodePageUtf8) return Utf8CharLength(bytes, i);
  // A lead byte takes two bytes only when another byte follows; a lead byte last in the text
  // stands alone.
  const bool lead = i + 1 < bytes.size() && platform::IsLeadByte(codePage, static_cast<unsigned char>(bytes[i]));
  return lead ? 2 : 1;
}

// False when the bytes do not come back unchanged from UTF-16, so mapping
// them would alter more than their case.
bool Decode(std::string_view bytes, int codePage, std::u16string& text) {
  std::string again;
  return platform::DecodeCodePage(codePage, bytes, text) && platform::EncodeCodePage(codePage, text, again) &&
         again == bytes;
}

bool MapWhole(std::string_view bytes, int codePage, CaseMap map, std::string& out) {
  std::u16string text;
  // Fails when decoding fails, round trip included, or when the mapped text does not encode; out
  // may then hold partial bytes, which MapText clears.
  return Decode(bytes, codePage, text) && platform::EncodeCodePage(codePage, map(text), out);
}

std::string MapChar(std::string_view c, int codePage, CaseMap map) {
  std::string out;
  // A character that cannot be mapped keeps its own bytes.
  return MapWhole(c, codePage, map, out) ? out : std::string(c);
}

// One bad byte should not stop the rest from changing case.
std::string MapText(std::string_view bytes, int codePage, CaseMap map) {
  codePage = Resolve(codePage);
  std::string out;
  if (MapWhole(bytes, codePage, map, out)) return out;
  out.clear();
  for (std::size_t i = 0; i < bytes.size();) {
    // Each character is mapped on its own, so only the characters that fail stay as they were.
    const std::size_t length = CharLength(bytes, i, codePage);
    out += MapChar(bytes.substr(i, length), codePage, map);
    i += length;
  }
  return out;
}

// Byte 183 is the middle dot where it stands alone; in a longer character,
// or in a double-byte code page, it is part of a character.
bool IsWordSeparator(unsigned char byte, bool partOfCharacter) {
  if (byte == 183) return !partOfCharacter;
  return byte <= 38 || (byte >= 40 && byte <= 46) || byte == 60 || byte == 63 || byte == 91 || byte == 123;
}

}  // namespace

std::string CodePageUpper(std::string_view bytes, int codePage) {
  return MapText(bytes, codePage, platform::UpperCase);
}

std::string CodePageLower(std::string_view bytes, int codePage) {
  return MapText(bytes, codePage, platform::LowerCase);
}

std::string CodePageFirstCapital(std::string_view bytes, int codePage) {
  codePage = Resolve(codePage);
  const std::string lower = CodePageLower(bytes, codePage);
  // Empty input gives empty output.
  if (lower.empty()) return lower;
  const std::size_t first = CharLength(lower, 0, codePage);
  // "hELLO" is lowered to "hello", then its first character upper-cased: "Hello".
  return MapChar(std::string_view(lower).substr(0, first), codePage, platform::UpperCase) + lower.substr(first);
}

std::string CodePageWordCapitals(std::string_view bytes, int codePage) {
  codePage = Resolve(codePage);
  const bool doubleByte = platform::IsDoubleByteCodePage(codePage);
  const std::string lower = CodePageLower(bytes, codePage);
  std::string out;
  bool capitalNext = true;
  for (std::size_t i = 0; i < lower.size();) {
    const std::string_view c = std::string_view(lower).substr(i, CharLength(lower, i, codePage));
    i += c.size();
    // An apostrophe is copied and leaves capitalNext as it was, so "it's" becomes "It's", not
    // "It'S"; in a double-byte code page, two-byte characters pass through the same way.
    if (c[0] == '\'' || (doubleByte && c.size() > 1)) {
      out += c;
      continue;
    }
    out += capitalNext ? MapChar(c, codePage, platform::UpperCase) : std::string(c);
    // A multi-byte character, or any character in a double-byte code page, counts as part of a
    // character, so byte 183 there does not separate words.
    capitalNext = IsWordSeparator(static_cast<unsigned char>(c[0]), doubleByte || c.size() > 1);
  }
  return out;
}

namespace {

std::size_t CharUnits(std::u16string_view text, std::size_t i) {
  // Only a high surrogate followed by a low one is a pair; a lone surrogate is one unit.
  const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 &&
                    text[i + 1] <= 0xDFFF;
  return pair ? 2 : 1;
}

// Code units 0-38, 40, 42-46, 60, 63, 91, 123 and 183; ")" does not separate.
bool IsWordSeparator(char16_t c) {
  return c <= 38 || c == 40 || (c >= 42 && c <= 46) || c == 60 || c == 63 || c == 91 || c == 123 || c == 183;
}

}  // namespace

std::u16string FirstCapital(std::u16string_view text) {
  const std::u16string lower = platform::LowerCase(text);
  if (lower.empty()) return lower;
  const std::size_t first = CharUnits(lower, 0);
  // Only the first character, a whole surrogate pair included, is upper-cased.
  return platform::UpperCase(std::u16string_view(lower).substr(0, first)) + lower.substr(first);
}

std::u16string WordCapitals(std::u16string_view text) {
  const std::u16string lower = platform::LowerCase(text);
  std::u16string out;
  bool capitalNext = true;
  for (std::size_t i = 0; i < lower.size();) {
    const std::u16string_view c = std::u16string_view(lower).substr(i, CharUnits(lower, i));
    i += c.size();
    // As in the byte version, an apostrophe keeps capitalNext unchanged, so "it's" becomes "It's".
    if (c[0] == u'\'') {
      out += c;
      continue;
    }
    out += capitalNext ? platform::UpperCase(c) : std::u16string(c);
    // For a surrogate pair the test sees its high surrogate, which is never a separator.
    capitalNext = IsWordSeparator(c[0]);
  }
  return out;
}

}  // namespace runtime
