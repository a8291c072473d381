/*
 * Windows side of the console calls; standard output is switched with SetStdHandle, so native code
 * asking for it gets the log file.
 */
#include "platform/console.h"
#include "platform/win32/wide.h"

namespace platform {

bool AttachParentConsole() { return ::AttachConsole(ATTACH_PARENT_PROCESS) != 0; }

bool DetachConsole() { return ::FreeConsole() != 0; }

FileHandle StandardHandle(StdStream stream) {
  const DWORD which = stream == StdStream::Input ? STD_INPUT_HANDLE : stream == StdStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
  const HANDLE handle = ::GetStdHandle(which);
  // A process without that handle gets null, given back as kInvalidFile.
  return handle == nullptr ? kInvalidFile : detail::FromNative(handle);
}

FileHandle RedirectStandardOutput(FileHandle file) {
  const FileHandle previous = StandardHandle(StdStream::Output);
  ::SetStdHandle(STD_OUTPUT_HANDLE, detail::Native(file));
  return previous;
}

void RestoreStandardOutput(FileHandle previous) {
  ::SetStdHandle(STD_OUTPUT_HANDLE, previous == kInvalidFile ? nullptr : detail::Native(previous));
}

bool IsTerminal(FileHandle file) {
  DWORD mode = 0;
  const HANDLE handle = detail::Native(file);
  // A character device such as NUL is not a console: it also needs GetConsoleMode to succeed.
  return ::GetFileType(handle) == FILE_TYPE_CHAR && ::GetConsoleMode(handle, &mode);
}

}  // namespace platform
