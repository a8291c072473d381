// The shell and the hand-off to a running IDE on Windows.
#include <windows.h>
#include <shellapi.h>

#include <cstring>

#include "ide/main/ide_shell.h"

namespace ide {

using toolkit::String;

namespace {

// Reuses the UTF-16 buffer as wchar_t, which is 16 bits on Windows.
const wchar_t* Wide(const String& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

class TSystemShell : public TfShell {
public:
  bool Execute(const String& file, const String& parameters) override {
    const auto result = reinterpret_cast<INT_PTR>(::ShellExecuteW(
        nullptr, nullptr, Wide(file), parameters.empty() ? nullptr : Wide(parameters), nullptr, SW_SHOWNORMAL));
    // ShellExecuteW returns a value above 32 on success.
    return result > 32;
  }
};

// Movable, zero-initialised and shared, as a drop's memory is.
constexpr UINT kHandOffFlags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE;

}  // namespace

std::unique_ptr<TfShell> NewSystemShell() { return std::make_unique<TSystemShell>(); }

// FindWindowW looks for the class name set in TfIDE's constructor. Every failure before the post
// frees the block; after a successful post it belongs to the receiving window, so it is not freed
// here.
bool HandOffToRunningIde(const String& path) {
  HWND running = ::FindWindowW(L"TfIDE", nullptr);
  if (!running) return false;
  const std::vector<std::uint8_t> bytes = HandOffBlock(path);
  HGLOBAL block = ::GlobalAlloc(kHandOffFlags, bytes.size());
  if (!block) return false;
  void* memory = ::GlobalLock(block);
  if (!memory) {
    ::GlobalFree(block);
    return false;
  }
  std::memcpy(memory, bytes.data(), bytes.size());
  ::GlobalUnlock(block);
  if (!::PostMessageW(running, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0)) {
    ::GlobalFree(block);
    return false;
  }
  ::SetForegroundWindow(running);
  return true;
}

}  // namespace ide
