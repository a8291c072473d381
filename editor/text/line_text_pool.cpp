/*
 * Bump allocation from chunks. Allocate hands out the next count characters of the current chunk
 * and opens a chunk of at least 32768 characters when they do not fit. Reset frees every chunk at
 * once.
 */
#include "editor/text/line_text_pool.h"

namespace editor {

toolkit::Char* LineTextPool::Allocate(std::size_t count) {
  if (count > room_) Reserve(count);
  toolkit::Char* text = next_;
  next_ += count;
  room_ -= count;
  used_ += count;
  return text;
}

void LineTextPool::Reserve(std::size_t count) {
  if (count <= room_) return;
  // The tail of the old chunk is never handed out again.
  wasted_ += room_;
  // The abandoned tail counts as both used and wasted, so LiveCharacters still equals used minus
  // wasted.
  used_ += room_;
  const std::size_t size = count > kChunkCharacters ? count : kChunkCharacters;
  chunks_.push_back(std::unique_ptr<toolkit::Char[]>(new toolkit::Char[size]));
  next_ = chunks_.back().get();
  room_ = size;
}

void LineTextPool::Reset() {
  chunks_.clear();
  next_ = nullptr;
  room_ = 0;
  used_ = 0;
  wasted_ = 0;
}

}  // namespace editor
