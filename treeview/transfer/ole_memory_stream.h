// TOLEMemoryStream: reads a block it does not own, such as the bytes a
// clipboard or drop handed over; it never writes.
#pragma once
#include "toolkit/core/exceptions.h"
#include "toolkit/core/stream.h"

namespace treeview {

class TOLEMemoryStream : public toolkit::CustomMemoryStream {
 public:
  TOLEMemoryStream(const void* memory, std::int64_t size) {
    SetPointer(static_cast<std::uint8_t*>(const_cast<void*>(memory)), size);
  }
  std::int64_t Write(const void*, std::int64_t) override {
    throw toolkit::StreamError(u"Can't write to a read-only resource stream");
  }
};

}  // namespace treeview
