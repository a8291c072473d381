/*
 * Adapts an OLE IStream to the toolkit Stream interface and holds a reference for the adapter's
 * lifetime. Read and Write split a request into chunks of at most kChunk bytes, because IStream
 * counts in ULONG. Each loops until the full count has moved or a call moves nothing. A failing
 * call raises StreamError.
 */
#include "toolkit/win32/ole_stream.h"

#include "toolkit/core/exceptions.h"

namespace toolkit::win32 {

namespace {
// One call moves at most this much: the interface counts in 32 bits.
constexpr std::int64_t kChunk = 0x40000000;
}  // namespace

OleStream::OleStream(IStream* stream) : stream_(stream) {
  if (!stream_) throw StreamError(u"No stream");
  stream_->AddRef();
}

OleStream::~OleStream() { stream_->Release(); }

std::int64_t OleStream::Read(void* buffer, std::int64_t count) {
  std::int64_t total = 0;
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  while (total < count) {
    // Example: a request for 0x50000000 bytes goes out as one call of 0x40000000 and one of
    // 0x10000000.
    const ULONG want = static_cast<ULONG>(count - total < kChunk ? count - total : kChunk);
    ULONG got = 0;
    if (FAILED(stream_->Read(bytes + total, want, &got))) throw StreamError(u"Stream read error");
    // Zero bytes read marks the end of the stream; the total so far, possibly less than count, is
    // returned.
    if (got == 0) break;
    total += got;
  }
  return total;
}

std::int64_t OleStream::Write(const void* buffer, std::int64_t count) {
  std::int64_t total = 0;
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  while (total < count) {
    const ULONG want = static_cast<ULONG>(count - total < kChunk ? count - total : kChunk);
    ULONG put = 0;
    if (FAILED(stream_->Write(bytes + total, want, &put))) throw StreamError(u"Stream write error");
    // A write that puts nothing stops the loop; the caller sees a total below count.
    if (put == 0) break;
    total += put;
  }
  return total;
}

std::int64_t OleStream::Seek(std::int64_t offset, SeekOrigin origin) {
  LARGE_INTEGER move{};
  move.QuadPart = offset;
  ULARGE_INTEGER position{};
  const DWORD how = origin == SeekOrigin::Begin ? STREAM_SEEK_SET : origin == SeekOrigin::Current ? STREAM_SEEK_CUR
                                                                                                  : STREAM_SEEK_END;
  if (FAILED(stream_->Seek(move, how, &position))) throw StreamError(u"Seek failed");
  // The stream's new absolute position after the move.
  return static_cast<std::int64_t>(position.QuadPart);
}

void OleStream::SetSize(std::int64_t size) {
  ULARGE_INTEGER newSize{};
  newSize.QuadPart = static_cast<ULONGLONG>(size);
  if (FAILED(stream_->SetSize(newSize))) throw StreamError(u"Stream size cannot change");
}

}  // namespace toolkit::win32
