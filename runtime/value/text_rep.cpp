/*
 * Allocates, fills and grows reference-counted text buffers of 16-bit or 8-bit units, each one
 * malloc'd block with the header before the units and room for a terminating zero. Make copies a
 * text into a new buffer, Join sizes one buffer for both parts and then appends, Append
 * reallocates by half again when the buffer is full, and Release frees the block at the last
 * reference.
 */
#include "runtime/value/text_rep.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "runtime/text_limit.h"
#include "platform/memory.h"

namespace runtime {

namespace {

// A block of megabytes (a file loaded, a document written, a text grown by
// appends) is soon filled: large pages spare it most of its page faults.
void AdviseIfLarge(void* memory, size_t bytes) {
  constexpr size_t kLargeBlock = size_t{4} << 20;
  if (bytes >= kLargeBlock) platform::AdviseFilledSoon(memory, bytes);
}

// Grows by half, capped at kMaxTextLength, but never below the length needed: capacity 10 and
// length 12 give 15, while capacity 10 and length 40 give 40.
size_t GrownCapacity(size_t capacity, size_t length) {
  size_t grown = capacity + capacity / 2;
  if (grown > kMaxTextLength) grown = kMaxTextLength;
  return grown > length ? grown : length;
}

}  // namespace

template <class C>
TextRep<C>* TextRep<C>::Allocate(size_t length, uint16_t codePage, size_t capacity) {
  if (capacity < length) capacity = length;
  CheckTextLength(capacity);
  // One unit more than capacity, so that data[length] can take the zero even when the buffer is
  // full.
  const size_t bytes = offsetof(TextRep, data) + (capacity + 1) * sizeof(C);
  void* memory = std::malloc(bytes);
  if (!memory) throw std::bad_alloc();
  AdviseIfLarge(memory, bytes);
  auto* rep = static_cast<TextRep*>(memory);
  rep->refs = 1;
  rep->length = int32_t(length);
  rep->capacity = int32_t(capacity);
  rep->codePage = codePage;
  rep->data[length] = 0;
  return rep;
}

template <class C>
TextRep<C>* TextRep<C>::Make(std::basic_string_view<C> text, uint16_t codePage, size_t capacity) {
  TextRep* rep = Allocate(text.size(), codePage, capacity);
  if (!text.empty()) std::memcpy(rep->data, text.data(), text.size() * sizeof(C));
  return rep;
}

template <class C>
TextRep<C>* TextRep<C>::Join(std::basic_string_view<C> head, std::basic_string_view<C> tail, uint16_t codePage) {
  // The capacity already holds both parts, so the Append that follows never reallocates.
  TextRep* rep = Make(head, codePage, head.size() + tail.size());
  return Append(rep, tail);
}

template <class C>
TextRep<C>* TextRep<C>::Append(TextRep* rep, std::basic_string_view<C> tail) {
  const size_t length = size_t(rep->length) + tail.size();
  if (length > size_t(rep->capacity)) {
    CheckTextLength(length);
    const size_t capacity = GrownCapacity(size_t(rep->capacity), length);
    const size_t bytes = offsetof(TextRep, data) + (capacity + 1) * sizeof(C);
    // The block may move, so callers must keep the returned pointer; refs and codePage move with
    // it.
    void* memory = std::realloc(rep, bytes);
    if (!memory) throw std::bad_alloc();
    AdviseIfLarge(memory, bytes);
    rep = static_cast<TextRep*>(memory);
    rep->capacity = int32_t(capacity);
  }
  if (!tail.empty()) std::memcpy(rep->data + rep->length, tail.data(), tail.size() * sizeof(C));
  rep->length = int32_t(length);
  rep->data[length] = 0;
  return rep;
}

template <class C>
void TextRep<C>::Release() {
  if (--refs == 0) std::free(this);
}

template struct TextRep<char16_t>;
template struct TextRep<char>;

}  // namespace runtime
