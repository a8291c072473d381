/*
 * Reads and writes the little-endian node stream: a fixed six-unit stream header, then chunks that
 * each start with a type and a byte size. ChunkReader checks every read against the stream's size
 * before it touches the stream, so short data raises error 2004 rather than giving a partial read.
 * Header also checks a chunk against the end of the chunk that encloses it. The Write functions
 * emit the same byte order the reader expects.
 */
#include "treeview/model/node_chunks.h"

#include "treeview/model/lazy_tree_error.h"
#include "treeview/model/node.h"

namespace treeview {

using namespace toolkit;

namespace {

constexpr std::uint16_t kHeaderUnits[6] = {0x2045, 0x0056, 0x0054, kNodeStreamVersion, 0x0020, 0x2046};

}  // namespace

void ThrowNodeStreamError(int code) {
  switch (code) {
    case 2002: throw ELazyTreeError(code, u"Unable to load tree structure, the format is wrong.");
    case 2003: throw ELazyTreeError(code, u"Unable to load tree structure, the version is unknown.");
    case 2005: throw ELazyTreeError(code, u"Stream data corrupt. A node's anchor chunk is missing.");
    case 2006: throw ELazyTreeError(code, u"Stream data corrupt. Unexpected data after node's end position.");
    // Any code without its own message ends here as 2004, and 2004 itself does too.
    default: throw ELazyTreeError(2004, u"Unable to load tree structure, not enough data available.");
  }
}

void ChunkReader::Need(std::int64_t bytes) {
  if (Left() < bytes) ThrowNodeStreamError(2004);
}

std::uint8_t ChunkReader::U8() {
  Need(1);
  std::uint8_t b;
  stream_.ReadBuffer(&b, 1);
  return b;
}

std::uint16_t ChunkReader::U16() {
  Need(2);
  std::uint8_t b[2];
  stream_.ReadBuffer(b, 2);
  // Low byte first: bytes 0x34, 0x12 give 0x1234.
  return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::uint32_t ChunkReader::U32() {
  Need(4);
  std::uint8_t b[4];
  stream_.ReadBuffer(b, 4);
  // The top byte is widened before the 24-bit shift, because b[3] alone would be promoted to int,
  // and 0x80 << 24 does not fit in an int.
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

TLTChunkHeader ChunkReader::Header(std::int64_t limit) {
  const std::int64_t start = Position();
  // The stream's end is checked before limit, so a header that runs past both raises 2004. With
  // size 100, limit 50 and start 44, the header's end at 52 fits the stream but not limit, which
  // raises 2006.
  if (start + kChunkHeaderSize > size_) ThrowNodeStreamError(2004);
  if (start + kChunkHeaderSize > limit) ThrowNodeStreamError(2006);
  TLTChunkHeader header{U32(), I32()};
  // A negative size counts as one beyond any end.
  const std::int64_t end = header.Size < 0 ? INT64_MAX : Position() + header.Size;
  if (end > size_) ThrowNodeStreamError(2004);
  if (end > limit) ThrowNodeStreamError(2006);
  return header;
}

TLTBaseChunkBody ChunkReader::BaseBody(int version, std::int64_t chunkSize) {
  const int bodySize = BaseBodySize(version);
  if (chunkSize < bodySize) ThrowNodeStreamError(2004);
  TLTBaseChunkBody body;
  body.ChildCount = U32();
  body.NodeHeight = U32();
  if (version >= 2) {
    body.States = U16();
  } else {
    // The one-byte flags of old streams: the top bit stood for selected, and
    // every node was visible.
    const std::uint8_t old = U8();
    // nfVisible is 0x80, so an old 0x81 becomes 0x181 (selected and visible) and an old 0x01
    // becomes 0x81.
    body.States = static_cast<std::uint16_t>(old | (old & 0x80 ? nfSelected : nfVisible));
  }
  body.Align = U8();
  body.CheckState = U8();
  body.CheckType = U8();
  // Version 2 adds four trailing bytes that are read and dropped, which makes the 17-byte body.
  if (version >= 2) U32();
  // Each child needs at least one chunk header in what remains of the chunk. A version 2 chunk of
  // 33 bytes therefore allows (33 - 17) / 8 = 2 children.
  if (body.ChildCount > static_cast<std::uint64_t>(chunkSize - bodySize) / kMinNodeChunkSize)
    ThrowNodeStreamError(2004);
  return body;
}

String ChunkReader::Utf16(std::int64_t bytes) {
  Need(bytes);
  // An odd byte count reads bytes / 2 units and leaves the last byte unread.
  String text(static_cast<std::size_t>(bytes / 2), u'\0');
  for (char16_t& c : text) c = static_cast<char16_t>(U16());
  return text;
}

void WriteU8(Stream& stream, std::uint8_t value) { stream.WriteBuffer(&value, 1); }

void WriteU16(Stream& stream, std::uint16_t value) {
  const std::uint8_t b[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
  stream.WriteBuffer(b, 2);
}

void WriteU32(Stream& stream, std::uint32_t value) {
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                             static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  stream.WriteBuffer(b, 4);
}

// The size is written unsigned, and Header reads it back as a signed 32-bit value.
void WriteChunkHeader(Stream& stream, std::uint32_t type, std::uint32_t size) {
  WriteU32(stream, type);
  WriteU32(stream, size);
}

void WriteUtf16(Stream& stream, StringView text) {
  for (char16_t c : text) WriteU16(stream, c);
}

void WriteStreamHeader(Stream& stream) {
  for (std::uint16_t unit : kHeaderUnits) WriteU16(stream, unit);
}

int ReadStreamHeader(ChunkReader& in) {
  // All twelve bytes are checked first, so a short header raises 2004, never 2002.
  if (in.Left() < kStreamHeaderSize) ThrowNodeStreamError(2004);
  std::uint16_t units[6];
  for (std::uint16_t& unit : units) unit = in.U16();
  // The unit at offset 8 is not looked at.
  for (int i : {0, 1, 2, 5})
    if (units[i] != kHeaderUnits[i]) ThrowNodeStreamError(2002);
  // Any version up to the one written is accepted.
  if (units[3] > kNodeStreamVersion) ThrowNodeStreamError(2003);
  return units[3];
}

}  // namespace treeview
