#include "runtime/value/text_pool.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <type_traits>

namespace runtime {

namespace {

// Longer texts seldom repeat (ids, sentences): they are not looked up.
constexpr std::size_t kPooledLength = 24;
constexpr std::size_t kFewestSlots = 16;
constexpr std::size_t kMostSlots = 4096;
// About one slot for each record's worth of source.
constexpr std::size_t kSourcePerSlot = 64;

// A buffer of the build's text made from 8-bit bytes; null past ASCII in
// the UTF-16 build, where the bytes are no units of their own.
#ifdef QEL_ANSI
BuildTextRep* NewRepOfBytes(std::string_view bytes) { return BuildTextRep::Make(bytes, 0); }
#else
BuildTextRep* NewRepOfBytes(std::string_view bytes) {
  for (const char byte : bytes)
    if (static_cast<unsigned char>(byte) >= 0x80) return nullptr;
  BuildTextRep* rep = BuildTextRep::Allocate(bytes.size(), 0, bytes.size());
  std::copy(bytes.begin(), bytes.end(), rep->data);
  return rep;
}
#endif

template <class Unit>
bool Holds(const BuildTextRep& rep, std::basic_string_view<Unit> units) {
  using Unsigned = std::make_unsigned_t<Unit>;
  return std::equal(units.begin(), units.end(), rep.data, rep.data + rep.length,
                    [](Unit unit, Char held) { return CodeUnit(held) == Unsigned(unit); });
}

}  // namespace

CTextPool::CTextPool(std::size_t sourceLength)
    : slots_(std::clamp(std::bit_ceil(sourceLength / kSourcePerSlot + 1), kFewestSlots, kMostSlots), nullptr) {}

CTextPool::~CTextPool() {
  for (BuildTextRep* rep : slots_)
    if (rep) rep->Release();
}

template <class Unit>
BuildTextRep*& CTextPool::SlotOf(std::basic_string_view<Unit> units) {
  uint32_t hash = 2166136261u;
  for (const Unit unit : units) hash = (hash ^ std::make_unsigned_t<Unit>(unit)) * 16777619u;
  return slots_[(hash ^ hash >> 16) & (slots_.size() - 1)];
}

void CTextPool::Share(BuildTextRep* rep, Value& value) {
  rep->AddRef();
  value.AdoptText(rep);
}

void CTextPool::SetText(TextView text, Value& value) {
  if (text.size() > kPooledLength) return value.SetText(text);
  BuildTextRep*& slot = SlotOf(text);
  if (!slot || !Holds(*slot, text)) {
    if (slot) slot->Release();
    slot = BuildTextRep::Make(text);
  }
  Share(slot, value);
}

bool CTextPool::TrySetBytes(std::string_view bytes, Value& value) {
  if (bytes.size() > kPooledLength) return false;
  BuildTextRep*& slot = SlotOf(bytes);
  if (!slot || !Holds(*slot, bytes)) {
    BuildTextRep* rep = NewRepOfBytes(bytes);
    if (!rep) return false;
    if (slot) slot->Release();
    slot = rep;
  }
  Share(slot, value);
  return true;
}

}  // namespace runtime
