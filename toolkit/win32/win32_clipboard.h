// The system clipboard through user32, owned by a hidden window.
#pragma once
#include "toolkit/win32/windows_api.h"

#include "toolkit/graphics/backend.h"

namespace toolkit::win32 {

// Each member calls the user32 clipboard directly, and nothing is cached between calls.
class Win32Clipboard : public ClipboardStore {
 public:
  explicit Win32Clipboard(HWND owner) : owner_(owner) {}
  bool Open() override;
  // The clipboard closes whether or not the matching Open succeeded.
  void Close() override { ::CloseClipboard(); }
  bool Empty() override { return ::EmptyClipboard() != 0; }
  bool HasFormat(ClipboardFormat format) override { return ::IsClipboardFormatAvailable(format) != 0; }
  bool GetData(ClipboardFormat format, std::vector<std::uint8_t>& data) override;
  bool SetData(ClipboardFormat format, const void* data, std::size_t size) override;
  ClipboardFormat RegisterFormat(StringView name) override;
  String FormatName(ClipboardFormat format) override;

 private:
  // The window that opens the clipboard, which becomes the owner after Empty.
  HWND owner_;
};

}  // namespace toolkit::win32
