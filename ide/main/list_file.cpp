#include "ide/main/list_file.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/codepage.h"
#include "toolkit/core/stream.h"
#include "toolkit/core/strings.h"

namespace ide {

using toolkit::String;

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool HasUtf16Mark(std::string_view bytes) { return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"); }

// Bad bytes decode to U+FFFD, which encodes to other bytes: only valid
// UTF-8 comes back as it was.
bool DecodeStrictUtf8(std::string_view bytes, String& text) {
  std::string back;
  return platform::DecodeCodePage(platform::kCodePageUtf8, bytes, text) &&
         platform::EncodeCodePage(platform::kCodePageUtf8, text, back) && back == bytes;
}

}  // namespace

// A UTF-8 mark before bytes that are not UTF-8 was put there by an editor
// that took the code page's text for UTF-8's.
String DecodeListText(std::string_view bytes) {
  toolkit::TextEncoding found = toolkit::TextEncoding::Utf8;
  if (HasUtf16Mark(bytes))
    return toolkit::DecodeText(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), found);
  if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
  String text;
  if (DecodeStrictUtf8(bytes, text) || platform::DecodeCodePage(0, bytes, text)) return text;
  return toolkit::FromUtf8(bytes);
}

String ReadListFile(const String& fileName) {
  toolkit::FileStream file(fileName, toolkit::FileMode::OpenRead);
  std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(file.Size(), 0)), '\0');
  file.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  return DecodeListText(bytes);
}

}  // namespace ide
