/*
 * Implements byte streams over memory blocks, over windows of other streams, and over C stdio
 * files. The base Stream builds Size, whole-buffer transfers and copying from the virtual Read,
 * Write and Seek alone. The memory streams share a pointer, a size and a position; MemoryStream
 * points them at its own vector again each time the vector is resized. The FileStream constructor
 * picks one of three targets: a temporary file beside the target, an in-memory buffer for an
 * in-place overwrite, or the file itself. Close then finishes whichever was picked.
 */
#include "toolkit/core/stream.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "toolkit/core/exceptions.h"

namespace toolkit {

namespace {

// The position a seek reaches in a stream of a size; none before the start.
std::int64_t SeekTarget(std::int64_t position, std::int64_t size, std::int64_t offset, SeekOrigin origin) {
  // Begin counts from 0, Current from the position and End from the size: position 10, size 50,
  // offset -5 from End gives 45. A target past the size is allowed; reads there answer 0.
  const std::int64_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? position : size;
  const std::int64_t target = base + offset;
  if (target < 0) throw StreamError(u"Seek before the start of the stream");
  return target;
}

// Uses 64-bit offsets so that files over 2 GiB can be reached; answers true on success.
bool Seeked(std::FILE* file, std::int64_t offset, int whence = SEEK_SET) {
#ifdef _WIN32
  return ::_fseeki64(file, offset, whence) == 0;
#else
  return ::fseeko(file, offset, whence) == 0;
#endif
}

// Answers -1 when the position cannot be read.
std::int64_t Told(std::FILE* file) {
#ifdef _WIN32
  return ::_ftelli64(file);
#else
  return ::ftello(file);
#endif
}

// On Windows the UTF-16 name goes straight to _wfopen, and the ASCII mode is widened character by
// character; elsewhere the name is passed as UTF-8.
std::FILE* OpenFile(const String& name, const char* mode) {
#ifdef _WIN32
  std::wstring wideMode(mode, mode + std::strlen(mode));
  return ::_wfopen(reinterpret_cast<const wchar_t*>(name.c_str()), wideMode.c_str());
#else
  return std::fopen(ToUtf8(name).c_str(), mode);
#endif
}

}  // namespace

// Works for any stream that can seek: it reads the end offset and then restores the position it
// found.
std::int64_t Stream::Size() {
  const std::int64_t position = Seek(0, SeekOrigin::Current);
  const std::int64_t size = Seek(0, SeekOrigin::End);
  Seek(position, SeekOrigin::Begin);
  return size;
}

// The base stream's size is fixed, so it throws.
void Stream::SetSize(std::int64_t) { throw StreamError(u"Stream size cannot change"); }

void Stream::ReadBuffer(void* buffer, std::int64_t count) {
  // A count of 0 never calls Read. A short read throws instead of answering a partial count.
  if (count != 0 && Read(buffer, count) != count) throw ReadError(messages::kReadError);
}

void Stream::WriteBuffer(const void* buffer, std::int64_t count) {
  if (count != 0 && Write(buffer, count) != count) throw WriteError(messages::kWriteError);
}

std::int64_t Stream::CopyFrom(Stream& source, std::int64_t count) {
  // With count 0 the source is rewound and copied whole; otherwise the copy starts at the source's
  // current position.
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  // The buffer holds at most 61440 bytes: a count of 150000 goes in chunks of 61440, 61440 and
  // 27120.
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::int64_t>(count, 61440)));
  std::int64_t left = count;
  while (left > 0) {
    const std::int64_t chunk = std::min<std::int64_t>(left, static_cast<std::int64_t>(buffer.size()));
    source.ReadBuffer(buffer.data(), chunk);
    WriteBuffer(buffer.data(), chunk);
    left -= chunk;
  }
  // Any short read or write has already thrown, so the count answered is the number of bytes
  // copied.
  return count;
}

// Leaves position_ as it was, so it may now lie past the new size.
void CustomMemoryStream::SetPointer(std::uint8_t* memory, std::int64_t size) {
  memory_ = memory;
  size_ = size;
}

std::int64_t CustomMemoryStream::Read(void* buffer, std::int64_t count) {
  if (count <= 0 || position_ >= size_) return 0;
  // Clamps to what is left: size 100, position 90 and count 20 read 10 bytes.
  const std::int64_t n = std::min(count, size_ - position_);
  std::memcpy(buffer, memory_ + position_, static_cast<std::size_t>(n));
  position_ += n;
  return n;
}

std::int64_t CustomMemoryStream::Seek(std::int64_t offset, SeekOrigin origin) {
  position_ = SeekTarget(position_, size_, offset, origin);
  return position_;
}

void CustomMemoryStream::SaveToStream(Stream& destination) {
  // Writes the whole block, whatever the position.
  if (size_ > 0) destination.WriteBuffer(memory_, size_);
}

void CustomMemoryStream::SaveToFile(const String& fileName) {
  // Create writes into a temporary file. Close reports write errors and puts the file in the
  // target's place; when SaveToStream throws, the destructor removes the temporary.
  FileStream file(fileName, FileMode::Create);
  SaveToStream(file);
  file.Close();
}

std::int64_t MemoryStream::Write(const void* buffer, std::int64_t count) {
  if (count <= 0) return 0;
  const std::int64_t end = position_ + count;
  // Growing to position+count zero-fills any gap between the old size and the position.
  if (end > size_) {
    block_.resize(static_cast<std::size_t>(end));
    // A resize may move the vector's data, so memory_ must be pointed at it again.
    SetPointer(block_.data(), end);
  }
  std::memcpy(memory_ + position_, buffer, static_cast<std::size_t>(count));
  position_ = end;
  return count;
}

void MemoryStream::SetSize(std::int64_t size) {
  if (size < 0) throw StreamError(u"Stream size cannot be negative");
  block_.resize(static_cast<std::size_t>(size));
  SetPointer(block_.data(), size);
  // Shrinking pulls the position back to the new end; growing adds zero bytes.
  if (position_ > size) position_ = size;
}

void MemoryStream::Clear() {
  block_.clear();
  SetPointer(nullptr, 0);
  position_ = 0;
}

void MemoryStream::LoadFromStream(Stream& source) {
  source.SetPosition(0);
  const std::int64_t count = source.Size();
  // The space is sized first so that the read has room for count bytes; an empty source reads
  // nothing.
  SetSize(count);
  source.ReadBuffer(memory_, count);
  position_ = 0;
}

void MemoryStream::LoadFromFile(const String& fileName) {
  FileStream file(fileName, FileMode::OpenRead);
  // Nothing is written, so the destructor's quiet close is enough.
  LoadFromStream(file);
}

StreamWindow::StreamWindow(Stream& source, std::int64_t start, std::int64_t count)
    : source_(source), start_(start), count_(std::max<std::int64_t>(count, 0)) {}

std::int64_t StreamWindow::Read(void* buffer, std::int64_t count) {
  if (count <= 0 || position_ >= count_) return 0;
  // The source's position is set before every read because other users of the source may have
  // moved it; the window keeps its own position.
  source_.SetPosition(start_ + position_);
  // A read is capped at what the window has left: count_ 100, position_ 95 and a request of 10
  // read at most 5 bytes, from start_+95.
  const std::int64_t n = source_.Read(buffer, std::min(count, count_ - position_));
  position_ += n;
  return n;
}

// Every write answers 0 bytes, so WriteBuffer on a window throws.
std::int64_t StreamWindow::Write(const void*, std::int64_t) { return 0; }

std::int64_t StreamWindow::Seek(std::int64_t offset, SeekOrigin origin) {
  // End counts from the window's size, not from the source's size.
  position_ = SeekTarget(position_, count_, offset, origin);
  return position_;
}

// A folder is no file: some C libraries open one and report a size no read
// ever reaches.
FileStream::FileStream(const String& fileName, FileMode mode)
    : fileName_(fileName), writes_(mode != FileMode::OpenRead) {
  // The error_code overloads answer false on failure instead of throwing.
  std::error_code error;
  if (std::filesystem::is_directory(std::filesystem::path(fileName), error))
    throw FileStreamError(FormatText(mode == FileMode::Create ? messages::kFCreateError : messages::kFOpenError, fileName));
  if (mode == FileMode::Create) OpenTemporary();
  // Runs when no temporary could be opened.
  if (!file_ && mode == FileMode::Create && std::filesystem::is_regular_file(std::filesystem::path(fileName), error)) {
    // Opened now, so that a file that cannot be written fails here, as a
    // create does; nothing of it changes before Close.
    file_ = OpenFile(fileName, "r+b");
    if (file_) inPlace_ = std::make_unique<MemoryStream>();
  }
  // Create truncates; OpenWrite and OpenReadWrite need the file to exist already.
  if (!file_) file_ = OpenFile(fileName, mode == FileMode::Create ? "w+b" : mode == FileMode::OpenRead ? "rb" : "r+b");
  if (!file_)
    throw FileStreamError(FormatText(mode == FileMode::Create ? messages::kFCreateError : messages::kFOpenError, fileName));
}

// Beside the file a link names, so that the rename replaces that file and
// keeps the link. A name already taken is passed over.
void FileStream::OpenTemporary() {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path target(fileName_);
  // A link is resolved so that the temporary sits beside the real file.
  if (fs::is_symlink(target, error)) target = fs::canonical(target, error);
  // On any error file_ stays null, and the constructor opens the target itself.
  if (error) return;
  const fs::file_status status = fs::status(target, error);
  // An existing target that is not a regular file, such as a device, is written directly.
  if (fs::exists(status) && !fs::is_regular_file(status)) return;
  std::random_device random;
  // Up to 8 names of the form target.N.tmp are tried; a name that already exists is skipped.
  for (int attempt = 0; attempt < 8 && !file_; ++attempt) {
    fs::path candidate = target;
    candidate += ".";
    candidate += std::to_string(random() % 1000000000u);
    candidate += ".tmp";
    if (fs::exists(candidate, error)) continue;
    temporary_ = candidate.u16string();
    file_ = OpenFile(temporary_, "w+b");
  }
  // On failure the last name is forgotten, so no file that was never created gets removed.
  if (file_)
    target_ = target.u16string();
  else
    temporary_.clear();
}

// Errors are ignored, and the name is cleared so that the removal runs once.
void FileStream::DropTemporary() {
  if (temporary_.empty()) return;
  std::error_code error;
  std::filesystem::remove(std::filesystem::path(temporary_), error);
  temporary_.clear();
}

FileStream::~FileStream() {
  if (file_) std::fclose(file_);
  // Any temporary still named is removed, so the target is left untouched.
  DropTemporary();
}

// A new file takes the old one's permissions before it takes its place.
void FileStream::Close() {
  namespace fs = std::filesystem;
  std::FILE* file = file_;
  // Cleared first, so a second Close or the destructor does nothing more, even when this call
  // throws.
  file_ = nullptr;
  if (!file) return;
  if (inPlace_) return WriteInPlace(file);
  // Read before fclose, which ends the stream and its error flag. Only writable modes check it.
  const bool failedBefore = writes_ && std::ferror(file) != 0;
  if (std::fclose(file) != 0 || failedBefore) {
    DropTemporary();
    throw WriteError(FormatText(messages::kFWriteError, fileName_));
  }
  if (temporary_.empty()) return;
  std::error_code error;
  const fs::path temporary(temporary_), target(target_);
  const fs::file_status old = fs::status(target, error);
  // If the permissions cannot be copied, that is ignored; the rename still goes ahead.
  if (fs::exists(old)) fs::permissions(temporary, old.permissions(), error);
  // When the rename fails, the temporary is removed and the target stays as it was.
  fs::rename(temporary, target, error);
  if (error) {
    DropTemporary();
    throw WriteError(FormatText(messages::kFWriteError, fileName_));
  }
  temporary_.clear();
}

// The old file is the only copy: the bytes it does not have yet go first,
// so that a disk that is full, or a limit on the file's size, fails before
// any old byte is written over; the file is then cut back to its old size.
void FileStream::WriteInPlace(std::FILE* file) {
  // Moved out, so that Read, Write and Seek no longer reach the buffer.
  const std::unique_ptr<MemoryStream> bytes = std::move(inPlace_);
  // Writes buffer bytes [from, to) at the same file offsets and flushes, so that a full disk shows
  // here. An empty range succeeds.
  const auto written = [&](std::int64_t from, std::int64_t to) {
    if (to <= from) return true;
    const auto count = static_cast<std::size_t>(to - from);
    return Seeked(file, from) && std::fwrite(bytes->Memory() + from, 1, count, file) == count &&
           std::fflush(file) == 0;
  };
  const std::int64_t newSize = bytes->Size();
  std::int64_t oldSize = -1;
  // oldSize stays -1 when the size cannot be read, and nothing is then written.
  if (Seeked(file, 0, SEEK_END)) oldSize = Told(file);
  // Old size 100, new size 150: bytes 100 to 150 are appended first; if that fails, the file is
  // cut back to 100 and no old byte has changed.
  bool whole = oldSize >= 0 && written(oldSize, newSize);
  if (!whole && oldSize >= 0) {
    std::fclose(file);
    std::error_code error;
    std::filesystem::resize_file(std::filesystem::path(fileName_), static_cast<std::uintmax_t>(oldSize), error);
    throw WriteError(FormatText(messages::kFWriteError, fileName_));
  }
  // Then the overlap is written over: bytes 0 to 100 in that example.
  whole = whole && written(0, std::min(oldSize, newSize));
  if (std::fclose(file) != 0 || !whole) throw WriteError(FormatText(messages::kFWriteError, fileName_));
  // When the file shrinks (old 100, new 60), bytes 0 to 60 have been written and the file is cut
  // to 60.
  if (newSize >= oldSize) return;
  std::error_code error;
  std::filesystem::resize_file(std::filesystem::path(fileName_), static_cast<std::uintmax_t>(newSize), error);
  if (error) throw WriteError(FormatText(messages::kFWriteError, fileName_));
}

// A closed stream reads and writes nothing.
std::int64_t FileStream::Read(void* buffer, std::int64_t count) {
  // Until Close, an in-place file is read and written only in memory.
  if (inPlace_) return inPlace_->Read(buffer, count);
  if (count <= 0 || !file_) return 0;
  // fread answers fewer bytes at the end of the file or on an error.
  return static_cast<std::int64_t>(std::fread(buffer, 1, static_cast<std::size_t>(count), file_));
}

std::int64_t FileStream::Write(const void* buffer, std::int64_t count) {
  if (inPlace_) return inPlace_->Write(buffer, count);
  if (count <= 0 || !file_) return 0;
  return static_cast<std::int64_t>(std::fwrite(buffer, 1, static_cast<std::size_t>(count), file_));
}

std::int64_t FileStream::Seek(std::int64_t offset, SeekOrigin origin) {
  if (inPlace_) return inPlace_->Seek(offset, origin);
  if (!file_) throw StreamError(u"Seek failed");
  const int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
  if (!Seeked(file_, offset, whence)) throw StreamError(u"Seek failed");
  // Answers the position reached.
  return Told(file_);
}

void FileStream::SetSize(std::int64_t size) {
  if (inPlace_) return inPlace_->SetSize(size);
  // Flushed so that buffered bytes reach the file before it is resized by its path.
  if (file_) std::fflush(file_);
  std::error_code error;
  // The temporary is resized when one is in use, because the bytes go there.
  std::filesystem::resize_file(std::filesystem::path(temporary_.empty() ? fileName_ : temporary_),
                               static_cast<std::uintmax_t>(size), error);
  if (error) throw StreamError(FormatText(u"Cannot change the size of \"%s\"", fileName_));
  if (Position() > size) SetPosition(size);
}

}  // namespace toolkit
