/*
 * Opens files with errors that name the expanded path, and moves bytes through a ByteChannel.
 * ReadRange and WriteRange seek to a start and try one whole request, then finish in pieces of at
 * most chunk bytes. If that first request fails, they start over from start. ReadToEnd reads a
 * stream of unknown size into growing pieces, stopping once it passes a limit. Failures raise
 * script errors through RaiseError or CheckOSResult.
 */
#include "runtime/sys/file_io.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "runtime/error.h"
#include "platform/errors.h"
#include "platform/filesystem.h"
#include "platform/memory.h"
#include "platform/paths.h"
#include "runtime/sys/sys_util.h"

namespace runtime {

namespace {

std::u16string FolderOf(const std::u16string& path) {
  // Either separator counts: "a/b\\c.txt" gives "a/b". A bare name gives an empty folder, so no
  // folder is created.
  const std::size_t cut = path.find_last_of(u"\\/");
  return cut == std::u16string::npos ? std::u16string() : path.substr(0, cut);
}

[[noreturn]] void RaiseFailure(TextView verb, const std::u16string& path, TextView reason) {
  const std::u16string expanded = platform::FullPath(path);
  // If FullPath returns empty, the name as given is used.
  RaiseError(Text(verb) + QT(" \"") + TextFromUtf16(expanded.empty() ? path : expanded) + QT("\" failed: ") +
             Text(reason));
}

// The error's text is taken first: expanding the name must not replace it.
[[noreturn]] void RaiseOpenFailure(const std::u16string& path, bool forWriting) {
  const Text reason = TextFromUtf16(platform::LastErrorText());
  RaiseFailure(forWriting ? QT("Save") : QT("Open"), path, reason);
}

platform::FileHandle OpenForWriting(const std::u16string& path) {
  // An existing file is opened without being recreated or emptied here.
  if (platform::FileExists(path)) return platform::OpenForUpdate(path);
  const std::u16string folder = FolderOf(path);
  // A failed folder creation returns the invalid handle, which makes OpenFileChecked raise with
  // the system's last error text.
  if (!folder.empty() && !platform::FolderCreate(folder)) return platform::kInvalidFile;
  return platform::CreateAlways(path);
}

}  // namespace

platform::FileHandle OpenFileChecked(TextView fileName, bool forWriting) {
  const std::u16string path = Utf16FromText(fileName);
  const platform::FileHandle file = forWriting ? OpenForWriting(path) : platform::OpenForReading(path);
  if (file == platform::kInvalidFile) RaiseOpenFailure(path, forWriting);
  return file;
}

void RaiseFileFailure(TextView verb, TextView fileName, TextView reason) {
  RaiseFailure(verb, Utf16FromText(fileName), reason);
}

bool FileGuard::Close() {
  // The handle is cleared before closing, so a second Close returns true and a failed close is not
  // retried.
  if (file_ == platform::kInvalidFile) return true;
  const platform::FileHandle file = file_;
  file_ = platform::kInvalidFile;
  return platform::CloseFile(file);
}

void CSysUtil::CloseFile(platform::FileHandle file) {
  if (file != platform::kInvalidFile) platform::CloseFile(file);
}

namespace {

// A failed seek reaches CheckOSResult as -1.
void SeekChecked(ByteChannel& channel, std::int64_t offset) { CheckOSResult(channel.SeekTo(offset) ? 0 : -1, QT("")); }

std::string Buffer(std::size_t count) {
  try {
    std::string bytes;
    // Allocation failures in reserve or resize become a script error rather than escaping as C++
    // exceptions.
    bytes.reserve(count);
    // A file of megabytes fills it at once.
    platform::AdviseFilledSoon(bytes.data(), count);
    bytes.resize(count);
    return bytes;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  RaiseError(QT("Not enough memory for the file's contents"));
}

// Continues after done until count bytes are in or the file ends; returns the total.
std::size_t ReadPieces(ByteChannel& channel, char* buffer, std::size_t done, std::size_t count, std::size_t chunk) {
  // A read of 0 ends the loop early. If the file ends after 10 of 100 bytes, 10 comes back.
  while (done < count) {
    const std::int64_t got = channel.Read(buffer + done, std::min(chunk, count - done));
    CheckOSResult(got, QT(""));
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void WritePieces(ByteChannel& channel, std::string_view bytes, std::size_t done, std::size_t chunk) {
  while (done < bytes.size()) {
    const std::int64_t put = channel.Write(bytes.data() + done, std::min(chunk, bytes.size() - done));
    CheckOSResult(put, QT(""));
    // A write of 0 would never advance, so it raises instead of looping.
    if (put == 0) RaiseError(QT("The file takes no more bytes"));
    done += static_cast<std::size_t>(put);
  }
}

}  // namespace

std::int64_t FileChannel::Read(void* buffer, std::size_t count) { return platform::ReadBytes(file_, buffer, count); }

std::int64_t FileChannel::Write(const void* data, std::size_t count) { return platform::WriteBytes(file_, data, count); }

bool FileChannel::SeekTo(std::int64_t offset) { return platform::Seek(file_, offset, platform::SeekFrom::Begin) == offset; }

// A failed first request may have moved some bytes: the pieces start over at start.
std::string ReadRange(ByteChannel& channel, std::int64_t start, std::size_t count, std::size_t chunk) {
  // A chunk of 0 becomes 1 so the piece loops always progress.
  chunk = std::max<std::size_t>(chunk, 1);
  std::string bytes = Buffer(count);
  SeekChecked(channel, start);
  const std::int64_t got = count == 0 ? 0 : channel.Read(bytes.data(), count);
  std::size_t done = 0;
  // If the first read fails, the range is read again from start with done at 0. Otherwise the
  // pieces continue after what arrived.
  if (got >= 0) {
    done = ReadPieces(channel, bytes.data(), static_cast<std::size_t>(got), count, chunk);
  } else {
    SeekChecked(channel, start);
    done = ReadPieces(channel, bytes.data(), 0, count, chunk);
  }
  // Shrunk to the bytes actually read when the file ended early.
  bytes.resize(done);
  return bytes;
}

void WriteRange(ByteChannel& channel, std::int64_t start, std::string_view bytes, std::size_t chunk) {
  chunk = std::max<std::size_t>(chunk, 1);
  SeekChecked(channel, start);
  // As in ReadRange: an empty range skips the write, and a failed first write restarts from start.
  const std::int64_t put = bytes.empty() ? 0 : channel.Write(bytes.data(), bytes.size());
  if (put >= 0) {
    WritePieces(channel, bytes, static_cast<std::size_t>(put), chunk);
    return;
  }
  SeekChecked(channel, start);
  WritePieces(channel, bytes, 0, chunk);
}

namespace {

// A piece of a stream read to its end, left uncleared: the read fills it.
struct TStreamPiece {
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
};

std::unique_ptr<char[]> Uncleared(std::size_t count) {
  // Nothrow new turns a failed allocation into the script error; the bytes stay uninitialised
  // until the reads fill them.
  char* bytes = new (std::nothrow) char[count];
  if (!bytes) RaiseError(QT("Not enough memory for the file's contents"));
  return std::unique_ptr<char[]>(bytes);
}

std::string Joined(const std::vector<TStreamPiece>& pieces, std::size_t total) {
  std::string bytes;
  try {
    // Reserving the total once lets the append loop below copy each piece a single time.
    bytes.reserve(total);
  } catch (const std::bad_alloc&) {
    RaiseError(QT("Not enough memory for the file's contents"));
  } catch (const std::length_error&) {
    RaiseError(QT("Not enough memory for the file's contents"));
  }
  for (const TStreamPiece& piece : pieces) bytes.append(piece.bytes.get(), piece.size);
  return bytes;
}

}  // namespace

std::string ReadToEnd(ByteChannel& channel, std::size_t limit, std::size_t chunk) {
  // Pieces double from one page: the tail of a disk file read to its size
  // is nearly always empty. They are kept apart and joined once at the end,
  // so an endless stream is never copied: it stops as soon as it passes the
  // limit.
  constexpr std::size_t kFirstPiece = 4096;
  chunk = std::max<std::size_t>(chunk, 1);
  std::vector<TStreamPiece> pieces;
  std::size_t done = 0;
  for (bool ended = false; !ended;) {
    TStreamPiece& piece = pieces.emplace_back();
    // With a 1 MiB chunk, pieces are 4096, 4096, 8192, 16384 bytes and so on, doubling until chunk
    // caps them.
    const std::size_t room = std::min(chunk, std::max(kFirstPiece, done));
    piece.bytes = Uncleared(room);
    while (piece.size < room) {
      const std::int64_t got = channel.Read(piece.bytes.get() + piece.size, room - piece.size);
      CheckOSResult(got, QT(""));
      // A piece stops only when full or at the stream's end, so every piece but the last is full.
      if (got == 0) {
        ended = true;
        break;
      }
      piece.size += static_cast<std::size_t>(got);
      done += static_cast<std::size_t>(got);
      // The limit is checked after each read, so reading stops just past it.
      if (done > limit) RaiseError(QT("The file is too large to read"));
    }
  }
  // A single piece is copied straight out, while several are joined with one reservation.
  return pieces.size() == 1 ? std::string(pieces[0].bytes.get(), pieces[0].size) : Joined(pieces, done);
}

void WriteHere(ByteChannel& channel, std::string_view bytes, std::size_t chunk) {
  // Writes at the current position without seeking, for channels that have no start to seek to.
  WritePieces(channel, bytes, 0, std::max<std::size_t>(chunk, 1));
}

}  // namespace runtime
