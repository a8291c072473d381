#include "treeview/model/node_pool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "treeview/model/lazy_tree_error.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QEL_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define QEL_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define QEL_POISON(block, size) ((void)(block), (void)(size))
#define QEL_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace treeview {

namespace {

// Chunks grow from a few blocks for small trees to full chunks, at which the
// allocator's share per node is nil.
constexpr std::size_t kFirstChunkBlocks = 16;
constexpr std::size_t kFullChunkBytes = 64 * 1024;
// What the process keeps of the full chunks that trees gave back (64 MB):
// a tree built again builds into memory the process has touched already,
// as it would into the blocks an allocator keeps for small objects, instead
// of faulting in fresh pages.
constexpr std::size_t kSpareChunkLimit = 1024;

// Node records hold pointers; user data follows them on the same footing.
constexpr std::size_t kAlignment = alignof(void*);

class TSpareChunks {
 public:
  void* Take() {
    const std::lock_guard<std::mutex> hold(lock_);
    if (chunks_.empty()) return nullptr;
    void* chunk = chunks_.back();
    chunks_.pop_back();
    return chunk;
  }
  // False when the list is full: the caller frees the chunk.
  bool Keep(void* chunk) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (chunks_.size() >= kSpareChunkLimit) return false;
    try {
      chunks_.push_back(chunk);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

 private:
  std::mutex lock_;
  std::vector<void*> chunks_;
};

// Kept to the end of the process, as trees may go in static destructors.
TSpareChunks& SpareChunks() {
  static auto* spare = new TSpareChunks();
  return *spare;
}

}  // namespace

TNodePool::~TNodePool() { FreeChunks(); }

void* TNodePool::Allocate(std::size_t size) {
  size = std::max((size + kAlignment - 1) & ~(kAlignment - 1), sizeof(void*));
  if (size != blockSize_) {
    TreeAssert(live_ == 0, u"Nodes of another size are still alive.");
    FreeChunks();
    blockSize_ = size;
  }
  void* block = free_ ? TakeFreed() : CutBlock();
  if (block) ++live_;
  return block;
}

void* TNodePool::TakeFreed() {
  void* block = free_;
  QEL_UNPOISON(block, blockSize_);
  std::memcpy(&free_, block, sizeof free_);
  std::memset(block, 0, blockSize_);
  return block;
}

void* TNodePool::CutBlock() {
  if (cut_ == chunkBlocks_ && !AddChunk()) return nullptr;
  const Chunk& chunk = chunks_.back();
  void* block = static_cast<char*>(chunk.bytes) + cut_++ * blockSize_;
  QEL_UNPOISON(block, blockSize_);
  if (!chunk.zeroed) std::memset(block, 0, blockSize_);
  return block;
}

bool TNodePool::AddChunk() {
  const std::size_t full = std::max<std::size_t>(kFullChunkBytes / blockSize_, 1);
  const std::size_t blocks = std::min(chunks_.empty() ? kFirstChunkBlocks : chunkBlocks_ * 2, full);
  const std::size_t bytes = blocks == full ? std::max(kFullChunkBytes, blockSize_) : blocks * blockSize_;
  try {
    if (chunks_.size() == chunks_.capacity()) chunks_.reserve(std::max<std::size_t>(16, chunks_.size() * 2));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // A new chunk comes zeroed, often as pages the system zeroed anyway; a
  // spare one has held nodes before.
  void* memory = bytes == kFullChunkBytes ? SpareChunks().Take() : nullptr;
  const bool zeroed = !memory;
  if (!memory) memory = std::calloc(1, bytes);
  if (!memory) return false;
  chunks_.push_back({memory, bytes, zeroed});
  QEL_POISON(memory, bytes);
  chunkBlocks_ = blocks;
  cut_ = 0;
  return true;
}

void TNodePool::Release(void* block) {
  if (!block) return;
  std::memcpy(block, &free_, sizeof free_);
  QEL_POISON(block, blockSize_);
  free_ = block;
  if (--live_ == 0) FreeChunks();
}

void TNodePool::FreeChunks() {
  for (const Chunk& chunk : chunks_) {
    if (chunk.size == kFullChunkBytes && SpareChunks().Keep(chunk.bytes)) continue;
    QEL_UNPOISON(chunk.bytes, chunk.size);
    std::free(chunk.bytes);
  }
  chunks_.clear();
  chunkBlocks_ = cut_ = 0;
  free_ = nullptr;
}

}  // namespace treeview
