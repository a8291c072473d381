// The tree control's model on the headless backend: a million lazy nodes and
// the last row, initialising them all, expanding a two-level tree, sorting a
// million children, the node at a position with the cache built by the
// worker, and the memory an initialised node takes. Each row prints the best
// of three runs, wall time and the main thread's processor time (the worker
// builds caches beside it).
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <time.h>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "toolkit/headless/headless_backend.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/worker_thread.h"

using namespace treeview;

namespace {

struct Timing {
  double wallMs = 1e30;
  double cpuMs = 1e30;
};

double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// Runs prepare (untimed) and work (timed) three times; the best of each.
Timing Best(const std::function<void()>& prepare, const std::function<void()>& work) {
  Timing best;
  for (int run = 0; run < 3; ++run) {
    prepare();
    auto wall = std::chrono::steady_clock::now();
    double cpu = ThreadMs();
    work();
    double cpuMs = ThreadMs() - cpu;
    double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
    best.wallMs = std::min(best.wallMs, wallMs);
    best.cpuMs = std::min(best.cpuMs, cpuMs);
  }
  return best;
}

void Row(const char* name, Timing t) { std::printf("| %s | %.1f | %.1f |\n", name, t.wallMs, t.cpuMs); }

// Answers the tree's questions: top-level nodes have children, each node a key.
struct Owner {
  std::uint32_t children = 0;
  void InitNode(TBaseLazyTree*, TLTNode* parent, TLTNode*, TLazyNodeInitStates& states) {
    if (!parent && children) states.Include(ivsHasChildren);
  }
  void InitChildren(TBaseLazyTree*, TLTNode*, std::uint32_t& count) { count = children; }
  void Compare(TBaseLazyTree* tree, TLTNode* a, TLTNode* b, int, int& result) {
    std::uint32_t ka = *static_cast<std::uint32_t*>(tree->NodeUserData(a));
    std::uint32_t kb = *static_cast<std::uint32_t*>(tree->NodeUserData(b));
    result = ka < kb ? -1 : ka > kb ? 1 : 0;
  }
};

std::unique_ptr<TBaseLazyTree> NewTree(Owner& owner) {
  auto tree = std::make_unique<TBaseLazyTree>(nullptr);
  tree->OnInitNode = {&owner, &Owner::InitNode};
  tree->OnInitChildren = {&owner, &Owner::InitChildren};
  return tree;
}

}  // namespace

int main() {
  toolkit::headless::Install();
  Owner owner;
  std::unique_ptr<TBaseLazyTree> tree;
  const std::uint32_t million = 1000000;

  // Measured first, with every tree kept until all three are measured: the
  // chunks a destroyed tree leaves go to a spare list the next tree builds
  // into, which the allocator's figures would not show.
  std::vector<std::unique_ptr<TBaseLazyTree>> measured;
  std::vector<double> perNode;
  for (int dataSize : {0, 4, 16}) {
    measured.push_back(NewTree(owner));
    TBaseLazyTree& t = *measured.back();
    t.SetNodeDataSize(dataSize);
    std::size_t before = mallinfo2().uordblks;
    t.SetRootNodeCount(million);
    for (TLTNode* n = t.FirstNode(false); n; n = t.NextNode(n, false)) {
    }
    perNode.push_back(double(mallinfo2().uordblks - before) / million);
  }
  measured.clear();

  std::printf("| row | wall ms | main thread processor ms |\n|---|---|---|\n");

  Row("1,000,000 lazy top-level nodes, then the node at the last row",
      Best([&] { tree.reset(); tree = NewTree(owner); },
           [&] {
             tree->SetRootNodeCount(million);
             int y = int(tree->RootNode()->TotalHeight - tree->RootNode()->NodeHeight) - 1;
             if (!tree->NodeAtPosition(y, false)) std::puts("no last row");
           }));

  Row("initialise all 1,000,000 (walk in tree order)",
      Best([&] { tree.reset(); tree = NewTree(owner); tree->SetRootNodeCount(million); },
           [&] {
             for (TLTNode* n = tree->FirstNode(false); n; n = tree->NextNode(n, false)) {
             }
           }));

  owner.children = 99;
  Row("expand all of 1,000 nodes x 99 children (100,000 nodes)",
      Best([&] { tree.reset(); tree = NewTree(owner); tree->SetRootNodeCount(1000); },
           [&] { tree->ExpandAll(nullptr); }));
  owner.children = 0;

  std::mt19937 random(1);
  Row("sort 1,000,000 children by a random key",
      Best([&] {
             tree.reset();
             tree = NewTree(owner);
             tree->SetNodeDataSize(4);
             tree->SetRootNodeCount(million);
             for (TLTNode* n = tree->RootNode()->FirstChild; n; n = n->NextSibling)
               *static_cast<std::uint32_t*>(tree->NodeUserData(n)) = random();
             tree->OnCompareNodes = {&owner, &Owner::Compare};
           },
           [&] { tree->SortNode(nullptr, 0, sdAscending, false); }));

  for (std::uint32_t count : {10000u, 100000u, million}) {
    char name[96];
    std::snprintf(name, sizeof name, "node at a random position x 100,000, %u nodes, cache built", count);
    Row(name, Best(
                  [&] {
                    tree.reset();
                    tree = NewTree(owner);
                    tree->HandleNeeded();
                    tree->SetRootNodeCount(count);
                    SettleValidation(*tree);
                    if (!tree->TreeStates().Has(tsUseCache)) std::puts("cache not in use");
                  },
                  [&] {
                    int end = int(tree->RootNode()->TotalHeight - tree->RootNode()->NodeHeight);
                    std::uniform_int_distribution<int> ys(0, end - 1);
                    for (int i = 0; i < 100000; ++i)
                      if (!tree->NodeAtPosition(ys(random), false)) std::puts("missed");
                  }));
  }

  tree.reset();
  for (std::size_t i = 0; i < perNode.size(); ++i) {
    const int dataSize = i == 0 ? 0 : i == 1 ? 4 : 16;
    std::printf("initialised node, %d bytes of user data: %.1f bytes allocated (record %zu + user data %d)\n",
                dataSize, perNode[i], sizeof(TLTNode), dataSize);
  }
  return 0;
}
