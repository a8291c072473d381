/*
 * Routes each conversion by code page. Code page 0 becomes the system code page; UTF-8 and the two
 * UTF-16 byte orders go to the shared detail converters, and any other code page goes to the OS
 * converter, whose result is returned.
 */
#include "platform/codepage.h"

#include "platform/common/os.h"
#include "platform/common/unicode.h"

// UTF-8 and UTF-16 are converted here so both builds treat bad input alike.
namespace platform {

bool DecodeCodePage(int codePage, std::string_view bytes, std::u16string& text) {
  if (codePage == 0) codePage = SystemCodePage();
  switch (codePage) {
    // In Replace mode every broken UTF-8 sequence becomes a single U+FFFD.
    case kCodePageUtf8: text = detail::Utf8ToUtf16(bytes, detail::BadBytes::Replace); return true;
    // The UTF-16 cases always succeed, and an odd trailing byte decodes as U+FFFD.
    case kCodePageUtf16LE: text = detail::Utf16FromBytes(bytes, false); return true;
    case kCodePageUtf16BE: text = detail::Utf16FromBytes(bytes, true); return true;
    default: return detail::OsDecode(codePage, bytes, text);
  }
}

bool EncodeCodePage(int codePage, std::u16string_view text, std::string& bytes) {
  if (codePage == 0) codePage = SystemCodePage();
  switch (codePage) {
    case kCodePageUtf8: bytes = detail::Utf16ToUtf8(text, detail::BadBytes::Replace); return true;
    case kCodePageUtf16LE: bytes = detail::Utf16ToBytes(text, false); return true;
    case kCodePageUtf16BE: bytes = detail::Utf16ToBytes(text, true); return true;
    default: return detail::OsEncode(codePage, text, bytes);
  }
}

std::u16string DecodeUtf8KeepingBytes(std::string_view bytes) {
  // Escape mode maps each bad byte to U+DC00 plus its value, and the encoder below maps it back.
  return detail::Utf8ToUtf16(bytes, detail::BadBytes::Escape);
}

std::string EncodeUtf8KeepingBytes(std::u16string_view text) {
  return detail::Utf16ToUtf8(text, detail::BadBytes::Escape);
}

}  // namespace platform
