// Short texts that repeat share one buffer: the words of a document read,
// the matches of a long subject listed.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "runtime/text.h"
#include "runtime/value/value.h"

namespace runtime {

// A text met again while its last buffer is still in the pool takes that
// buffer, so a source of a few distinct words holds each once. Texts are
// copied on write, so a shared buffer reads as a text of its own everywhere.
class CTextPool {
public:
  // Room in proportion to the source, so a small one costs little.
  explicit CTextPool(std::size_t sourceLength);
  CTextPool(const CTextPool&) = delete;
  CTextPool& operator=(const CTextPool&) = delete;
  ~CTextPool();

  // Sets value to the text, sharing a buffer when the pool holds one.
  void SetText(TextView text, Value& value);
  // Sets value to the build's text of 8-bit bytes in the system code page
  // (in the UTF-16 build, ASCII only); false, leaving value alone, for
  // bytes the pool does not take: long ones, and past ASCII in qelu.
  bool TrySetBytes(std::string_view bytes, Value& value);

private:
  // The slot a text falls to; a slot keeps the latest text that fell to it.
  template <class Unit>
  BuildTextRep*& SlotOf(std::basic_string_view<Unit> units);
  void Share(BuildTextRep* rep, Value& value);

  std::vector<BuildTextRep*> slots_;  // each holds one reference, or null
};

}  // namespace runtime
