// Texts that repeat in a document share one buffer.
#pragma once
#include <cstddef>
#include <vector>

#include "runtime/text.h"
#include "runtime/value/value.h"

namespace runtime {

// The short texts the JSON reader stores ("red", "Ann", "EUR"): a text
// met again while its last buffer is still in the pool takes that buffer,
// so a document of a few distinct words holds each once. Texts are copied
// on write, so a shared buffer reads as a text of its own everywhere.
class TJsonTextPool {
public:
  // Room in proportion to the document, so a small one costs little.
  explicit TJsonTextPool(size_t documentLength);
  TJsonTextPool(const TJsonTextPool&) = delete;
  TJsonTextPool& operator=(const TJsonTextPool&) = delete;
  ~TJsonTextPool();

  // Sets value to the text, sharing a buffer when the pool holds one.
  void SetText(TextView text, Value& value);

private:
  std::vector<BuildTextRep*> slots_;  // each holds one reference, or null
};

}  // namespace runtime
