// Byte streams: the abstract stream, memory streams and file streams.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "toolkit/core/method.h"
#include "toolkit/core/text.h"

namespace toolkit {

enum class SeekOrigin { Begin, Current, End };

class Stream : public Object {
 public:
  // Reads up to count bytes; answers how many were read.
  virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
  // Writes up to count bytes; answers how many were written.
  virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
  virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin) = 0;

  std::int64_t Position() { return Seek(0, SeekOrigin::Current); }
  void SetPosition(std::int64_t position) { Seek(position, SeekOrigin::Begin); }
  virtual std::int64_t Size();
  virtual void SetSize(std::int64_t size);

  // Whole transfers: a short read or write is an error.
  void ReadBuffer(void* buffer, std::int64_t count);
  void WriteBuffer(const void* buffer, std::int64_t count);
  // Copies count bytes from source's position; count 0 copies all of source
  // from its start. Answers the bytes copied.
  std::int64_t CopyFrom(Stream& source, std::int64_t count);
};

// A stream over a block someone else provides.
class CustomMemoryStream : public Stream {
 public:
  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
  std::int64_t Size() override { return size_; }
  const std::uint8_t* Memory() const { return memory_; }
  void SaveToStream(Stream& destination);
  void SaveToFile(const String& fileName);

 protected:
  void SetPointer(std::uint8_t* memory, std::int64_t size);
  std::uint8_t* memory_ = nullptr;
  std::int64_t size_ = 0;
  std::int64_t position_ = 0;
};

// A growable block the stream owns.
class MemoryStream : public CustomMemoryStream {
 public:
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  void SetSize(std::int64_t size) override;
  void Clear();
  void LoadFromStream(Stream& source);
  void LoadFromFile(const String& fileName);
  std::uint8_t* Memory() { return memory_; }

 private:
  std::vector<std::uint8_t> block_;
};

// A read-only window on part of another stream: positions count from the
// window's start, and nothing before or after it can be read, so a reader
// of untrusted data stays within the bytes it was given.
class StreamWindow : public Stream {
 public:
  // The window covers count bytes of source from start.
  StreamWindow(Stream& source, std::int64_t start, std::int64_t count);
  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
  std::int64_t Size() override { return count_; }

 private:
  Stream& source_;
  std::int64_t start_;
  std::int64_t count_;
  std::int64_t position_ = 0;
};

// Create writes a new file in the target's place: into a temporary file
// beside it, which Close renames over the target, so that a save that fails
// at any point leaves the old file as it was. A target that is no regular
// file (a device), or a new one beside which no file can be made, is
// written directly. An existing file beside which no file can be made is
// written over in place at Close: the bytes past its old end first, which
// are taken back when they do not fit, and only then the rest; until then
// the stream holds its bytes in memory.
enum class FileMode { Create, OpenRead, OpenWrite, OpenReadWrite };

class FileStream : public Stream {
 public:
  FileStream(const String& fileName, FileMode mode);
  ~FileStream() override;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
  void SetSize(std::int64_t size) override;
  // Closes the file and raises a WriteError when that fails (buffered bytes
  // reach the file only now) or when an earlier write failed; a created file
  // then takes the target's place. The destructor closes a file left open
  // quietly, and a created file left open never replaces its target.
  void Close();
  const String& FileName() const { return fileName_; }

 private:
  void OpenTemporary();
  void DropTemporary();
  // Close for a file written over in place.
  void WriteInPlace(std::FILE* file);

  String fileName_;
  // Where a created file is written until Close, and the file it then
  // replaces (the file a link names); empty when the target is written
  // directly.
  String temporary_;
  String target_;
  // A failed write leaves the file's error flag for Close to report.
  bool writes_;
  std::FILE* file_ = nullptr;
  // The new bytes of a file to be written over in place.
  std::unique_ptr<MemoryStream> inPlace_;
};

}  // namespace toolkit
