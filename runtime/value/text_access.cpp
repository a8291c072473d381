/*
 * Converts between the runtime's 8-bit and 16-bit texts: length, UTF-16 form, the build's own text
 * type, and code-page decoding and encoding through the platform. When the platform cannot
 * convert, it raises an error naming the code page.
 */
#include "runtime/value/text_access.h"

#include "runtime/error.h"
#include "platform/codepage.h"

namespace runtime {

size_t TextLength(const Value& text) {
  // The length counts units of the text's own width, so an 8-bit text counts bytes.
  return VisitText(text, [](auto view) { return view.size(); });
}

std::u16string Utf16Of(const Value& text) {
  if (text.Type() == varString) {
    const TextRep8* rep = text.Text8();
    // An 8-bit text is decoded with its own code page; a missing text gives an empty result.
    return rep ? DecodeAnsi(rep->View(), rep->codePage) : std::u16string();
  }
  const TextRep16* rep = text.Text16();
  return rep ? std::u16string(rep->View()) : std::u16string();
}

#ifdef QEL_ANSI
Text BuildTextOf(const Value& text) {
  const TextRep8* rep = text.Type() == varString ? text.Text8() : nullptr;
  // A text already in the system code page is used as it is; anything else goes through UTF-16 and
  // is encoded with page 0.
  if (rep && IsSystemCodePage(rep->codePage)) return Text(rep->View());
  return EncodeAnsi(Utf16Of(text), 0);
}
#else
Text BuildTextOf(const Value& text) { return Utf16Of(text); }
#endif

Text TextFromAscii(std::string_view ascii) { return Text(ascii.begin(), ascii.end()); }

namespace {

// Code page 0 fails only when the system's own one is unknown: name that one.
[[noreturn]] void RaiseUnknownCodePage(uint16_t codePage) {
  // Page 0 stands for the system's page, so the message shows that page's actual number.
  std::string digits = std::to_string(codePage == 0 ? platform::SystemCodePage() : codePage);
  RaiseError(QT("Unknown code page ") + Text(digits.begin(), digits.end()));
}

}  // namespace

std::u16string DecodeAnsi(std::string_view bytes, uint16_t codePage) {
  std::u16string text;
  if (!platform::DecodeCodePage(codePage, bytes, text)) RaiseUnknownCodePage(codePage);
  return text;
}

std::string EncodeAnsi(std::u16string_view text, uint16_t codePage) {
  std::string bytes;
  if (!platform::EncodeCodePage(codePage, text, bytes)) RaiseUnknownCodePage(codePage);
  return bytes;
}

bool IsSystemCodePage(uint16_t codePage) {
  // Page 0 counts as the system page, as does the page the platform reports.
  return codePage == 0 || codePage == platform::SystemCodePage();
}

}  // namespace runtime
