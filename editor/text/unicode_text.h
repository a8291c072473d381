// Helpers for UTF-16 text: case, trimming, repeating, byte swapping and
// 8-bit text in a code page.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "toolkit/core/text.h"

namespace editor {

// Raised when text must pass through a code page the system lacks.
inline constexpr toolkit::Char kCodePageNotAvailable[] = u"Code page %d is not available";
// Raised where a file's bytes would not come back from a save unchanged.
inline constexpr toolkit::Char kOddUtf16[] = u"The text has an odd number of bytes, so it is not UTF-16";
inline constexpr toolkit::Char kNotInCodePage[] = u"The text holds bytes that code page %d cannot give back unchanged";
inline constexpr toolkit::Char kHalfSurrogatePair[] =
    u"Line %d holds half of a surrogate pair, which UTF-8 cannot store";
inline constexpr toolkit::Char kSeparatorNotInCodePage[] =
    u"Line %d ends with a line separator (U+2028), which the 8-bit code page cannot store";

inline bool IsHighSurrogate(toolkit::Char c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(toolkit::Char c) { return c >= 0xDC00 && c <= 0xDFFF; }
// Whether a caret before the character at index (0-based) would stand
// between the two halves of a surrogate pair.
inline bool SplitsSurrogatePair(toolkit::StringView text, std::size_t index) {
  return index > 0 && index < text.size() && IsHighSurrogate(text[index - 1]) && IsLowSurrogate(text[index]);
}

// One character to one character, whatever the user's language.
toolkit::String UpperCaseText(toolkit::StringView text);
toolkit::String LowerCaseText(toolkit::StringView text);

// The character count times; empty for a count below 1.
toolkit::String RepeatChar(toolkit::Char character, std::int32_t count);
// Without the characters up to U+0020 at both ends.
toolkit::String TrimText(toolkit::StringView text);

// Swaps the two bytes of each code unit up to the first zero character or
// the end of the characters, whichever comes first.
void SwapCodeUnitBytes(std::span<toolkit::Char> characters);

// The 8-bit code page of a locale identifier; the system's when the locale
// gives none.
int LocaleCodePage(std::uint32_t locale);
// 8-bit text in a code page; a code page the system lacks reads as the
// system's own.
toolkit::String AnsiToUnicode(std::string_view text, int codePage);

}  // namespace editor
