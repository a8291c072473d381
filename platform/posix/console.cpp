#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/console.h"

// A POSIX process always shares its parent's terminal, if there is one.
namespace platform {

bool AttachParentConsole() { return ::fcntl(STDOUT_FILENO, F_GETFD) != -1; }

bool DetachConsole() { return true; }

FileHandle StandardHandle(StdStream stream) {
  const int fd = stream == StdStream::Input ? STDIN_FILENO : stream == StdStream::Output ? STDOUT_FILENO : STDERR_FILENO;
  return ::fcntl(fd, F_GETFD) == -1 ? kInvalidFile : fd;
}

bool IsTerminal(FileHandle file) { return ::isatty(static_cast<int>(file)) == 1; }

// Descriptor 1 is what C code writes to: it becomes the file, its earlier
// target kept in a duplicate.
FileHandle RedirectStandardOutput(FileHandle file) {
  std::fflush(stdout);
  const int previous = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  ::dup2(static_cast<int>(file), STDOUT_FILENO);
  return previous == -1 ? kInvalidFile : previous;
}

void RestoreStandardOutput(FileHandle previous) {
  std::fflush(stdout);
  if (previous == kInvalidFile) {
    ::close(STDOUT_FILENO);
    return;
  }
  ::dup2(static_cast<int>(previous), STDOUT_FILENO);
  ::close(static_cast<int>(previous));
}

}  // namespace platform
