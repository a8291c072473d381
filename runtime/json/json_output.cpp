#include "runtime/json/json_output.h"

#include <algorithm>
#include <cstring>

#include "runtime/text_limit.h"

namespace runtime {

TJsonOutput::~TJsonOutput() {
  if (rep_) rep_->Release();
}

void TJsonOutput::Append(TextView text) {
  if (text.size() > kBlock - used_) {
    Flush();
    // Too long for the block: straight to the buffer.
    if (text.size() > kBlock) return AppendToBuffer(text);
  }
  std::copy(text.begin(), text.end(), block_ + used_);
  used_ += text.size();
}

void TJsonOutput::AppendAscii(std::string_view ascii) {
  for (const char c : ascii) Put(Char(c));
}

void TJsonOutput::AppendRepeated(Char c, size_t count) {
  for (; count > 0; --count) Put(c);
}

size_t TJsonOutput::Size() const { return (rep_ ? size_t(rep_->length) : 0) + used_; }

void TJsonOutput::Flush() {
  AppendToBuffer({block_, used_});
  used_ = 0;
}

// The buffer doubles, into a new block each time: growing in place seldom
// works while the writer allocates beside it, and a new block of megabytes
// takes large pages.
void TJsonOutput::AppendToBuffer(TextView text) {
  const size_t length = rep_ ? size_t(rep_->length) : 0;
  const size_t needed = length + text.size();
  if (!rep_ || needed > size_t(rep_->capacity)) {
    CheckTextLength(needed);
    const size_t capacity = std::min(std::max({needed, 2 * length, 2 * kBlock}), kMaxTextLength);
    BuildTextRep* grown = BuildTextRep::Allocate(length, 0, capacity);
    if (rep_) {
      std::memcpy(grown->data, rep_->data, length * sizeof(Char));
      rep_->Release();
    }
    rep_ = grown;
  }
  std::memcpy(rep_->data + length, text.data(), text.size() * sizeof(Char));
  rep_->length = int32_t(needed);
  rep_->data[needed] = 0;
}

// A text of one block takes just its room.
void TJsonOutput::TakeText(Value& text) {
  const TextView block(block_, used_);
  if (rep_) AppendToBuffer(block);
  text.AdoptText(rep_ ? rep_ : BuildTextRep::Make(block));
  rep_ = nullptr;
  used_ = 0;
}

}  // namespace runtime
