// The byte layout of node streams: the stream header, chunk headers and the
// base chunk's body, read with every size checked against the bytes the
// stream (or the enclosing chunk) really has. Numbers are little-endian.
#pragma once
#include <cstdint>

#include "toolkit/core/stream.h"
#include "toolkit/core/text.h"

namespace treeview {

enum TLTChunkType : std::uint32_t { NodeChunk = 1, BaseChunk = 2, CaptionChunk = 3, UserChunk = 4 };

inline constexpr int kChunkHeaderSize = 8;
inline constexpr int kStreamHeaderSize = 12;
inline constexpr int kNodeStreamVersion = 2;
// Node flags that only live during an operation are written as 0.
inline constexpr std::uint16_t kSavedFlagsMask = 0xDDE9;

// The base chunk's fields, the flags widened to the current flag word.
struct TLTBaseChunkBody {
  std::uint32_t ChildCount = 0;
  std::uint32_t NodeHeight = 0;
  std::uint16_t States = 0;
  std::uint8_t Align = 0;
  std::uint8_t CheckState = 0;
  std::uint8_t CheckType = 0;
};

struct TLTChunkHeader {
  std::uint32_t Type;
  std::int64_t Size;
};

// The stream errors: 2002 wrong format, 2003 unknown version, 2004 not
// enough data, 2005 missing anchor chunk, 2006 data after a node's end.
[[noreturn]] void ThrowNodeStreamError(int code);

// Reads from the current position; anything beyond the stream's end is
// error 2004 and nothing is read.
class ChunkReader {
 public:
  explicit ChunkReader(toolkit::Stream& stream) : stream_(stream), size_(stream.Size()) {}
  std::int64_t Position() { return stream_.Position(); }
  std::int64_t Size() const { return size_; }
  std::int64_t Left() { return size_ - stream_.Position(); }
  void SeekTo(std::int64_t position) { stream_.SetPosition(position); }
  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  // A chunk header whose chunk must end by limit: beyond the stream's end
  // is 2004, beyond limit (the enclosing chunk's end) 2006.
  TLTChunkHeader Header(std::int64_t limit);
  // The base chunk's body; a body larger than the chunk, or more children
  // than the rest of the chunk can hold, is 2004.
  TLTBaseChunkBody BaseBody(int version, std::int64_t chunkSize);
  // Size / 2 UTF-16 code units.
  toolkit::String Utf16(std::int64_t bytes);

 private:
  void Need(std::int64_t bytes);
  toolkit::Stream& stream_;
  std::int64_t size_;
};

// The smallest node chunk: its header alone.
inline constexpr int kMinNodeChunkSize = kChunkHeaderSize;
// The base chunk body's size for a stream version.
inline constexpr int BaseBodySize(int version) { return version >= 2 ? 17 : 12; }

void WriteU8(toolkit::Stream& stream, std::uint8_t value);
void WriteU16(toolkit::Stream& stream, std::uint16_t value);
void WriteU32(toolkit::Stream& stream, std::uint32_t value);
void WriteChunkHeader(toolkit::Stream& stream, std::uint32_t type, std::uint32_t size);
void WriteUtf16(toolkit::Stream& stream, toolkit::StringView text);
// The 12-byte stream header of the version written.
void WriteStreamHeader(toolkit::Stream& stream);
// Reads and checks the stream header; answers the version.
int ReadStreamHeader(ChunkReader& in);

}  // namespace treeview
