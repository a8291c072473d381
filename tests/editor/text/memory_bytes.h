// Bytes in and out of a memory stream, as the loaders and savers see a file.
#pragma once
#include <cstdint>
#include <string>

#include "toolkit/core/stream.h"

inline toolkit::MemoryStream StreamOf(const std::string& bytes) {
  toolkit::MemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  stream.SetPosition(0);
  return stream;
}

inline std::string BytesOf(toolkit::MemoryStream& stream) {
  return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}
