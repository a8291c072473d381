// A stream whose reads fail past a byte once a read has found its end: a
// file that breaks in a loader's second pass over it.
#pragma once
#include <string>

#include "toolkit/core/exceptions.h"
#include "toolkit/core/stream.h"

class FailingOnSecondPass : public toolkit::MemoryStream {
 public:
  FailingOnSecondPass(const std::string& bytes, std::int64_t failAt) : failAt_(failAt) {
    WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    SetPosition(0);
  }
  std::int64_t Read(void* buffer, std::int64_t count) override {
    if (ended_ && Position() + count > failAt_) throw toolkit::ReadError(u"Stream read error");
    const std::int64_t read = MemoryStream::Read(buffer, count);
    ended_ = ended_ || read == 0;
    return read;
  }

 private:
  std::int64_t failAt_;
  bool ended_ = false;
};
