// The position cache: every 2000th visible node with its top, so that a
// vertical position finds its node without walking every row before it;
// and the tree's link to the worker thread that builds it.
#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "toolkit/graphics/backend.h"
#include "treeview/model/node.h"

namespace treeview {

// A position cache above this many visible nodes, one entry every so many.
inline constexpr std::uint32_t kCacheThreshold = 2000;

// One entry: a visible node and its top in content pixels.
struct TLTCacheEntry {
  TLTNode* Node;
  std::uint32_t AbsoluteTop;
};

struct TLTPositionCache {
  std::vector<TLTCacheEntry> Entries;
  // The entries known to be right; the worker fills the rest.
  std::uint32_t ValidCount = 0;
  // Read by the worker: whether to stop, and the window its state messages go to.
  std::atomic<bool> StopValidation{false};
  std::atomic<toolkit::WindowHandle> WorkerWindow{0};
  // Set while the main thread runs a call for the worker on this tree: the
  // worker waits for it, so nothing may wait for the worker meanwhile.
  bool ServingWorker = false;
  bool RequeueAfterWorker = false;
  TLTNode* WorkerNode = nullptr;
};

}  // namespace treeview
