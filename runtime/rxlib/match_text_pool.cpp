/*
 * Shares text reps between equal short matches: each hash slot keeps the latest text that landed
 * in it, and a match equal to that text reuses it. The pool holds one reference per filled slot
 * and drops them all when it is destroyed.
 */
#include "runtime/rxlib/match_text_pool.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace runtime {

namespace {

// Longer matches seldom repeat: they are not looked up.
constexpr std::size_t kPooledLength = 24;
constexpr std::size_t kFewestSlots = 16;
constexpr std::size_t kMostSlots = 4096;
constexpr std::size_t kSubjectPerSlot = 64;

#ifdef QEL_ANSI
// In this build the text is built from the bytes as they are, so every text qualifies.
BuildTextRep* NewRep(std::string_view bytes) { return TextRep8::Make(bytes, 0); }

bool Holds(const BuildTextRep& rep, std::string_view bytes) { return rep.View() == bytes; }
#else
// ASCII bytes are their own UTF-16 units.
BuildTextRep* NewRep(std::string_view bytes) {
  // Only ASCII can be copied unit for unit; returning null tells the caller to convert the text
  // instead.
  for (char byte : bytes)
    if (static_cast<unsigned char>(byte) >= 0x80) return nullptr;
  BuildTextRep* rep = BuildTextRep::Allocate(bytes.size(), 0, bytes.size());
  std::copy(bytes.begin(), bytes.end(), rep->data);
  return rep;
}

bool Holds(const BuildTextRep& rep, std::string_view bytes) {
  return std::equal(bytes.begin(), bytes.end(), rep.data, rep.data + rep.length,
                    [](char byte, Char unit) { return Char(static_cast<unsigned char>(byte)) == unit; });
}
#endif

}  // namespace

// The slot count is subjectBytes/64+1 rounded up to a power of two and clamped to 16–4096. For
// example, 10000 bytes gives 157, which becomes 256. The power of two is what lets the index mask
// work.
TMatchTextPool::TMatchTextPool(std::size_t subjectBytes)
    : slots_(std::clamp(std::bit_ceil(subjectBytes / kSubjectPerSlot + 1), kFewestSlots, kMostSlots), nullptr) {}

TMatchTextPool::~TMatchTextPool() {
  for (BuildTextRep* rep : slots_)
    if (rep) rep->Release();
}

bool TMatchTextPool::TrySetText(Value& value, std::string_view bytes) {
  if (bytes.size() > kPooledLength) return false;
  // FNV-1a over the bytes.
  uint32_t hash = 2166136261u;
  for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619u;
  // The high bits are folded into the low ones before masking, so small tables still see them.
  BuildTextRep*& slot = slots_[(hash ^ hash >> 16) & (slots_.size() - 1)];
  // A slot keeps the latest text that fell to it.
  if (!slot || !Holds(*slot, bytes)) {
    BuildTextRep* rep = NewRep(bytes);
    if (!rep) return false;
    if (slot) slot->Release();
    slot = rep;
  }
  // The slot keeps its own reference and the value adopts a second one.
  slot->AddRef();
  value.AdoptText(slot);
  return true;
}

}  // namespace runtime
