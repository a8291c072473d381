// The text a JSON writer makes.
#pragma once
#include <cstddef>
#include <string_view>

#include "runtime/text.h"
#include "runtime/value/value.h"

namespace runtime {

// Code units are gathered in a block of the writer's own and appended to a
// text buffer a block at a time. The buffer grows in place (a document of
// megabytes is never copied whole) and becomes the text value at the end.
class TJsonOutput {
public:
  TJsonOutput() = default;
  TJsonOutput(const TJsonOutput&) = delete;
  TJsonOutput& operator=(const TJsonOutput&) = delete;
  ~TJsonOutput();

  void Put(Char c) {
    if (used_ == kBlock) Flush();
    block_[used_++] = c;
  }
  void Append(TextView text);
  void AppendAscii(std::string_view ascii);
  void AppendRepeated(Char c, size_t count);
  size_t Size() const;
  // Hands the text over; the output is empty after.
  void TakeText(Value& text);

private:
  static constexpr size_t kBlock = 2048;

  void Flush();
  void AppendToBuffer(TextView text);

  BuildTextRep* rep_ = nullptr;
  size_t used_ = 0;
  Char block_[kBlock];
};

}  // namespace runtime
