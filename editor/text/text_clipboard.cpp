/*
 * Reads and writes clipboard text, preferring the Unicode form and falling back to 8-bit text
 * decoded in the code page of the clipboard's locale. It also stores the editor's block format
 * beside the plain text. Each public function keeps the clipboard open through an OpenClipboard
 * guard for its whole call.
 */
#include "editor/text/text_clipboard.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "editor/text/unicode_text.h"
#include "toolkit/core/exceptions.h"
#include "platform/codepage.h"
#include "toolkit/controls/clipboard.h"

namespace editor {
namespace {

// Keeps the clipboard open for one operation, also when it fails.
class OpenClipboard {
 public:
  // The destructor closes what this opens, so an exception thrown mid-operation still leaves the
  // clipboard closed.
  OpenClipboard() : clipboard_(toolkit::TheClipboard()) { clipboard_.Open(); }
  ~OpenClipboard() { clipboard_.Close(); }
  OpenClipboard(const OpenClipboard&) = delete;
  OpenClipboard& operator=(const OpenClipboard&) = delete;
  toolkit::Clipboard* operator->() { return &clipboard_; }

 private:
  toolkit::Clipboard& clipboard_;
};

// Takes the locale from the first four bytes of the locale format; a missing or shorter buffer
// yields 0.
std::uint32_t ClipboardLocale(OpenClipboard& clipboard) {
  const std::vector<std::uint8_t> bytes = clipboard->GetBuffer(toolkit::cfLocale);
  std::uint32_t locale = 0;
  if (bytes.size() >= sizeof(locale)) std::memcpy(&locale, bytes.data(), sizeof(locale));
  return locale;
}

}  // namespace

bool ClipboardHasText() {
  OpenClipboard clipboard;
  return clipboard->HasFormat(toolkit::cfUnicodeText) || clipboard->HasFormat(toolkit::cfText);
}

toolkit::String ReadClipboardText() {
  OpenClipboard clipboard;
  if (clipboard->HasFormat(toolkit::cfUnicodeText)) return clipboard->AsText();
  if (!clipboard->HasFormat(toolkit::cfText)) return {};
  const std::vector<std::uint8_t> bytes = clipboard->GetBuffer(toolkit::cfText);
  std::string text(bytes.begin(), bytes.end());
  text.resize(std::strlen(text.c_str()));  // up to the terminating zero
  return AnsiToUnicode(text, LocaleCodePage(ClipboardLocale(clipboard)));
}

void WriteClipboardText(toolkit::StringView text) {
  if (text.empty()) return;
  OpenClipboard clipboard;
  clipboard->SetAsText(text);
}

toolkit::ClipboardFormat BlockClipboardFormat() {
  return toolkit::Clipboard::RegisterFormat(u"CodeEdit Control Block Type");
}

void WriteClipboardBlock(toolkit::StringView text, std::uint8_t selectionMode) {
  if (text.empty()) return;
  OpenClipboard clipboard;
  WriteClipboardText(text);
  std::string bytes;
  // When the text cannot be encoded, only the plain text written above remains.
  if (!platform::EncodeCodePage(0, text, bytes)) return;
  std::vector<std::uint8_t> block;
  block.reserve(bytes.size() + 2);
  // Layout is the mode byte, the encoded text, then a terminating zero, which is why two extra
  // bytes are reserved.
  block.push_back(selectionMode);
  block.insert(block.end(), bytes.begin(), bytes.end());
  block.push_back(0);
  try {
    clipboard->SetBuffer(BlockClipboardFormat(), block.data(), block.size());
  } catch (const toolkit::OutOfResources&) {
    // The text alone is still there to paste.
  }
}

int ClipboardBlockMode() {
  OpenClipboard clipboard;
  const toolkit::ClipboardFormat format = BlockClipboardFormat();
  if (!clipboard->HasFormat(format)) return -1;
  const std::vector<std::uint8_t> block = clipboard->GetBuffer(format);
  // Only modes 0 to 2 count: a block starting with byte 1 gives 1, while one starting with 5, or
  // an empty block, gives -1.
  return !block.empty() && block[0] <= 2 ? block[0] : -1;
}

}  // namespace editor
