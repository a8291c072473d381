// The position cache: every 2000th visible node with its top, so that a
// vertical position finds its node without walking every row before it.
#pragma once
#include <cstdint>
#include <vector>

#include "treeview/node.h"

namespace treeview {

// One entry: a visible node and its top in content pixels.
struct TLTCacheEntry {
  TLTNode* Node;
  std::uint32_t AbsoluteTop;
};

struct TLTPositionCache {
  std::vector<TLTCacheEntry> Entries;
  // The entries known to be right; the worker fills the rest.
  std::uint32_t ValidCount = 0;
};

}  // namespace treeview
