/*
 * Keeps a process-wide, mutex-guarded two-way map between trees and numbers. LiveTreeId hands out
 * a number on a tree's first use, LiveTree looks a number up, and ForgetLiveTree drops both
 * entries, so the number then yields nil.
 */
#include "treeview/model/live_trees.h"

#include <map>
#include <mutex>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace treeview {

namespace {

struct LiveSet {
  std::mutex lock;
  std::map<std::uint32_t, TBaseLazyTree*> byId;
  // The two maps always change together under the lock, so each tree holds one number and each
  // number names one tree.
  std::map<TBaseLazyTree*, std::uint32_t> byTree;
  std::uint32_t last = 0;
};

LiveSet& Live() {
  static LiveSet set;
  return set;
}

}  // namespace

std::uint32_t LiveTreeId(TBaseLazyTree* tree) {
  if (!tree) return 0;
  LiveSet& set = Live();
  std::lock_guard<std::mutex> guard(set.lock);
  const auto it = set.byTree.find(tree);
  if (it != set.byTree.end()) return it->second;
  // Numbers are not reused, so an old reference cannot name a newer tree.
  if (set.last == UINT32_MAX) return 0;
  // The pre-increment makes 1 the first number handed out, so 0 is never given as an id.
  const std::uint32_t id = ++set.last;
  set.byTree[tree] = id;
  set.byId[id] = tree;
  return id;
}

TBaseLazyTree* LiveTree(std::uint32_t id) {
  LiveSet& set = Live();
  std::lock_guard<std::mutex> guard(set.lock);
  const auto it = set.byId.find(id);
  return it == set.byId.end() ? nullptr : it->second;
}

void ForgetLiveTree(TBaseLazyTree* tree) {
  LiveSet& set = Live();
  std::lock_guard<std::mutex> guard(set.lock);
  const auto it = set.byTree.find(tree);
  if (it == set.byTree.end()) return;
  set.byId.erase(it->second);
  set.byTree.erase(it);
}

std::uint32_t CurrentProcessId() {
#ifdef _WIN32
  return ::GetCurrentProcessId();
#else
  return static_cast<std::uint32_t>(::getpid());
#endif
}

}  // namespace treeview
