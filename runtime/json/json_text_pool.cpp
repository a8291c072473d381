#include "runtime/json/json_text_pool.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace runtime {

namespace {

// Longer texts seldom repeat (ids, sentences): they are not looked up.
constexpr size_t kPooledLength = 24;
constexpr size_t kFewestSlots = 16;
constexpr size_t kMostSlots = 4096;
// About one slot for each record's worth of document.
constexpr size_t kDocumentPerSlot = 64;

}  // namespace

TJsonTextPool::TJsonTextPool(size_t documentLength)
    : slots_(std::clamp(std::bit_ceil(documentLength / kDocumentPerSlot + 1), kFewestSlots, kMostSlots), nullptr) {}

TJsonTextPool::~TJsonTextPool() {
  for (BuildTextRep* rep : slots_)
    if (rep) rep->Release();
}

void TJsonTextPool::SetText(TextView text, Value& value) {
  if (text.size() > kPooledLength) return value.SetText(text);
  uint32_t hash = 2166136261u;
  for (const Char c : text) hash = (hash ^ CodeUnit(c)) * 16777619u;
  BuildTextRep*& slot = slots_[(hash ^ hash >> 16) & (slots_.size() - 1)];
  // A slot keeps the latest text that fell to it.
  if (!slot || slot->View() != text) {
    if (slot) slot->Release();
    slot = BuildTextRep::Make(text);
  }
  slot->AddRef();
  value.AdoptText(slot);
}

}  // namespace runtime
