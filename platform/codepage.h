// Conversions between UTF-16 text and bytes in a numbered code page.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kCodePageUtf8 = 65001;
inline constexpr int kCodePageUtf16LE = 1200;
inline constexpr int kCodePageUtf16BE = 1201;

// The 8-bit code page of the system (natively QEL_CODEPAGE or the locale's charset).
int SystemCodePage();
// A setting of the system code page that names none (natively a QEL_CODEPAGE
// that is no number, or the number of no 8-bit code page: UTF-16), which
// SystemCodePage passes over; empty when there is none.
std::string BadCodePageSetting();

// The 8-bit code page of a locale identifier (the locale that comes with
// clipboard text); the system code page when the locale tells none.
// Natively locales carry no code page of their own.
int LocaleAnsiCodePage(std::uint32_t locale);

// Code page 0 is the system code page. False for an unknown code page.
// Characters without a mapping become '?'. Bytes a code page leaves undefined
// decode as Windows decodes them: a double-byte pair (or a lead byte at the
// end) to '?', any other byte to the character of its value, which encodes
// back to that byte; bad UTF-8 gives U+FFFD.
bool DecodeCodePage(int codePage, std::string_view bytes, std::u16string& text);
bool EncodeCodePage(int codePage, std::u16string_view text, std::string& bytes);

// UTF-8 that keeps its bad bytes: each byte of an invalid sequence decodes
// to U+DC80..U+DCFF, and such a lone code unit encodes back to its byte, so
// a file that is not UTF-8 throughout survives a round trip. Any other lone
// surrogate encodes as U+FFFD.
std::u16string DecodeUtf8KeepingBytes(std::string_view bytes);
std::string EncodeUtf8KeepingBytes(std::u16string_view text);

}  // namespace platform
