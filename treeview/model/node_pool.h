// The node records of one tree, cut from chunks of memory: a node costs its
// record, internal data and user data, rounded to a pointer's alignment, and
// nothing for the allocator's own bookkeeping. Blocks freed are handed out
// again; the chunks go back when the last block does (a cleared tree keeps
// none), full ones to a spare list of the process (at most 64 MB) that the
// next tree builds into.
#pragma once
#include <cstddef>
#include <vector>

namespace treeview {

class TNodePool {
 public:
  TNodePool() = default;
  ~TNodePool();
  TNodePool(const TNodePool&) = delete;
  TNodePool& operator=(const TNodePool&) = delete;

  // A zeroed block of at least size bytes, nullptr when memory runs out.
  // The blocks alive at one time share one size: a new size is taken only
  // once every block has come back.
  void* Allocate(std::size_t size);
  void Release(void* block);

  std::size_t LiveCount() const { return live_; }
  std::size_t BlockSize() const { return blockSize_; }

 private:
  void* TakeFreed();
  void* CutBlock();
  bool AddChunk();
  void FreeChunks();

  struct Chunk {
    void* bytes;
    std::size_t size;
    bool zeroed;  // no block of it was ever handed out before
  };

  std::size_t blockSize_ = 0;
  std::vector<Chunk> chunks_;
  std::size_t chunkBlocks_ = 0;  // blocks in the newest chunk
  std::size_t cut_ = 0;          // blocks handed out of it so far
  void* free_ = nullptr;         // blocks given back, linked through their first word
  std::size_t live_ = 0;
};

}  // namespace treeview
