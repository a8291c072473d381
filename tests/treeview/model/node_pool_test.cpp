// The blocks a tree's nodes live in: zeroed when handed out, again too, and
// one size at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "treeview/model/lazy_tree_error.h"
#include "treeview/model/node_pool.h"

namespace node_pool_test {

using treeview::TNodePool;

// Allocating 100 blocks of 68 bytes while none is live fixes the pool's block size at that request
// rounded up.
TEST(NodePool, BlocksComeZeroedAlignedAndApartAlsoWhenReused) {
  TNodePool pool;
  std::vector<void*> blocks;
  for (int i = 0; i < 100; ++i) blocks.push_back(pool.Allocate(68));
  // 68 bytes rounded up to a pointer's alignment.
  const std::size_t blockSize = (68 + alignof(void*) - 1) / alignof(void*) * alignof(void*);
  EXPECT_EQ(pool.BlockSize(), blockSize);
  std::set<std::uintptr_t> starts;
  for (void* block : blocks) {
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(void*), 0u);
    starts.insert(reinterpret_cast<std::uintptr_t>(block));
    // Filling each block with 0xAB makes the zero check below fail if a reused block kept its old
    // bytes.
    std::memset(block, 0xAB, 68);
  }
  EXPECT_EQ(starts.size(), 100u);
  // Every second block goes back: 50 released, 50 still live.
  for (int i = 0; i < 100; i += 2) pool.Release(blocks[size_t(i)]);
  for (int i = 0; i < 50; ++i) {
    auto* again = static_cast<unsigned char*>(pool.Allocate(68));
    EXPECT_TRUE(starts.count(reinterpret_cast<std::uintptr_t>(again))) << "a released block is used again";
    for (std::size_t b = 0; b < blockSize; ++b) ASSERT_EQ(again[b], 0) << "byte " << b;
  }
  // The 50 still held plus the 50 taken again make 100 live blocks.
  EXPECT_EQ(pool.LiveCount(), 100u);
}

TEST(NodePool, ANewSizeOnlyOnceEveryBlockIsBack) {
  TNodePool pool;
  void* a = pool.Allocate(64);
  void* b = pool.Allocate(64);
  // While two 64-byte blocks are live, a request for another size throws the tree's assertion.
  EXPECT_THROW(pool.Allocate(80), treeview::ELazyTreeAssertion);
  pool.Release(a);
  pool.Release(b);
  EXPECT_EQ(pool.LiveCount(), 0u);
  void* c = pool.Allocate(80);
  EXPECT_EQ(pool.BlockSize(), 80u);
  pool.Release(c);
}

}  // namespace node_pool_test
