/*
 * Wraps the user32 clipboard, with data moving as copies of global memory blocks. GetData, SetData
 * and Empty are meant to run between a successful Open and Close; owner_ is the window passed to
 * OpenClipboard.
 */
#include "toolkit/win32/win32_clipboard.h"

#include <cstring>

namespace toolkit::win32 {

bool Win32Clipboard::Open() {
  // Another program may hold it for a moment: a few tries before giving up.
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (::OpenClipboard(owner_)) return true;
    ::Sleep(10);
  }
  return false;
}

bool Win32Clipboard::GetData(ClipboardFormat format, std::vector<std::uint8_t>& data) {
  // The handle stays with the clipboard; only a copy of its bytes leaves here.
  HANDLE handle = ::GetClipboardData(format);
  if (!handle) return false;
  const void* memory = ::GlobalLock(handle);
  if (!memory) return false;
  const SIZE_T size = ::GlobalSize(handle);
  const auto* bytes = static_cast<const std::uint8_t*>(memory);
  data.assign(bytes, bytes + size);
  ::GlobalUnlock(handle);
  return true;
}

bool Win32Clipboard::SetData(ClipboardFormat format, const void* data, std::size_t size) {
  // A zero size still allocates one byte so an empty value gets a real block. After
  // SetClipboardData succeeds the system owns the block; on each failure path it is freed here.
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size == 0 ? 1 : size);
  if (!block) return false;
  void* memory = ::GlobalLock(block);
  if (!memory) {
    ::GlobalFree(block);
    return false;
  }
  if (size) std::memcpy(memory, data, size);
  ::GlobalUnlock(block);
  if (!::SetClipboardData(format, block)) {
    ::GlobalFree(block);
    return false;
  }
  return true;
}

ClipboardFormat Win32Clipboard::RegisterFormat(StringView name) {
  // An empty name gives 0, the value for no format. The copy into a String provides the terminator
  // the call needs.
  if (name.empty()) return 0;
  const String terminated(name);
  return ::RegisterClipboardFormatW(reinterpret_cast<const wchar_t*>(terminated.c_str()));
}

String Win32Clipboard::FormatName(ClipboardFormat format) {
  // The system keeps names of registered formats only; longer ones are cut.
  constexpr int kLongestName = 2048;
  wchar_t buffer[kLongestName + 1];
  // The buffer holds one more character for the terminator. Formats without a registered name give
  // 0 and so an empty string.
  const int length = ::GetClipboardFormatNameW(format, buffer, kLongestName + 1);
  if (length <= 0) return {};
  return String(reinterpret_cast<const char16_t*>(buffer), static_cast<std::size_t>(length));
}

}  // namespace toolkit::win32
