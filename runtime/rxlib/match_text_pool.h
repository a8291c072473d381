// The texts of the matches a global match lists, sharing a buffer when they
// repeat.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "runtime/value/value.h"

namespace runtime {

// A short match met again while its last buffer is still in the pool takes
// that buffer, so the words of a long subject are held once each. Texts are
// copied on write, so a shared buffer reads as a text of its own everywhere.
class TMatchTextPool {
public:
  // Room in proportion to the subject, so a small one costs little.
  explicit TMatchTextPool(std::size_t subjectBytes);
  TMatchTextPool(const TMatchTextPool&) = delete;
  TMatchTextPool& operator=(const TMatchTextPool&) = delete;
  ~TMatchTextPool();

  // Sets value to the text of the engine's bytes, as SetEngineText would;
  // false, leaving value alone, for bytes the pool does not take: long
  // ones, and in qelu any past ASCII.
  bool TrySetText(Value& value, std::string_view bytes);

private:
  std::vector<BuildTextRep*> slots_;  // each holds one reference, or null
};

}  // namespace runtime
