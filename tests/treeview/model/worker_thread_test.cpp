// The shared worker thread: its lifetime with the trees, the cache it builds
// in the background, and what may never happen: calls into a destroyed tree,
// or the owner's events on the worker. Run under ThreadSanitizer as well.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/controls/thread.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/model/worker_thread.h"

namespace worker_thread_test {

using namespace treeview;

namespace {

class WorkerTest : public TreeTest {
 protected:
  void TearDown() override { tree.reset(); }
  void Settle() { treeview::SettleValidation(*tree); }
};

// Counts what the worker hands back to the main thread.
class CountingTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::TBaseLazyTree;
  static inline int refreshes = 0;

 protected:
  void RefreshEditBounds() override { ++refreshes; }
};

struct MainThreadOnly {
  std::atomic<int> offMain{0};
  int inits = 0, measures = 0;
  bool expandAt = false;
  void Init(TBaseLazyTree* t, TLTNode* parent, TLTNode* node, TLazyNodeInitStates& states) {
    if (!toolkit::IsMainThread()) ++offMain;
    ++inits;
    // Reshapes the tree in the middle of a validation pass.
    if (expandAt && !parent && node->Index == 3000) {
      states.Include(ivsHasChildren);
      states.Include(ivsExpanded);
    }
    (void)t;
  }
  void Children(TBaseLazyTree*, TLTNode*, std::uint32_t& count) { count = 5; }
  void Measure(TBaseLazyTree*, toolkit::Canvas&, TLTNode* node, int& height) {
    if (!toolkit::IsMainThread()) ++offMain;
    ++measures;
    height = 10 + node->Index % 7;
  }
};

// Gives the tree a window and variable heights measured by owner, sets the
// root's node count and lets the worker validate it.
void MeasureRootNodes(TBaseLazyTree& tree, MainThreadOnly& owner, int count) {
  tree.OnMeasureItem = {&owner, &MainThreadOnly::Measure};
  TLTMiscOptions misc = tree.TreeOptions().MiscOptions();
  misc.Include(toVariableNodeHeight);
  tree.TreeOptions().SetMiscOptions(misc);
  tree.HandleNeeded();
  tree.SetRootNodeCount(count);
  treeview::SettleValidation(tree);
}

}  // namespace

TEST_F(WorkerTest, OneThreadWhileAnyTreeLives) {
  tree.reset();
  EXPECT_EQ(WorkerThread(), nullptr);
  auto first = std::make_unique<TBaseLazyTree>(nullptr);
  TWorkerThread* shared = WorkerThread();
  ASSERT_NE(shared, nullptr);
  auto second = std::make_unique<TBaseLazyTree>(nullptr);
  EXPECT_EQ(WorkerThread(), shared);
  EXPECT_EQ(shared->References, 2);
  first.reset();
  EXPECT_EQ(WorkerThread(), shared);
  second.reset();
  EXPECT_EQ(WorkerThread(), nullptr);
  tree = std::make_unique<TBaseLazyTree>(nullptr);
  EXPECT_NE(WorkerThread(), nullptr);
  EXPECT_THROW(WorkerThread()->QueueTree(nullptr), ELazyTreeAssertion);
  EXPECT_THROW(WorkerThread()->UnqueueTree(nullptr), ELazyTreeAssertion);
}

TEST_F(WorkerTest, BuildsTheCacheAndSwitchesItOnThroughTheWindow) {
  std::vector<std::string> log;
  struct Watch {
    std::vector<std::string>* log;
    void Changed(TBaseLazyTree*, TLazyTreeStates enter, TLazyTreeStates leave) {
      if (!toolkit::IsMainThread()) log->push_back("off the main thread");
      if (enter.Has(tsValidating)) log->push_back("validating");
      if (enter.Has(tsUseCache)) log->push_back("cache on");
      (void)leave;
    }
  } watch{&log};
  tree->OnStateChange = {&watch, &Watch::Changed};
  tree->HandleNeeded();
  tree->SetRootNodeCount(6000);
  Settle();
  EXPECT_EQ(log, (std::vector<std::string>{"validating", "cache on"}));
  EXPECT_EQ(tree->ValidCacheCount(), 3u);  // nodes 0, 2000 and 4000
  EXPECT_TREE_SOUND(*tree);
  int top = 0;
  EXPECT_EQ(tree->NodeAtPosition(5999 * 18 + 3, false, &top), At("5999"));
  // Without a window the cache is built but never switched on.
  tree->DestroyHandle();
  tree->SetRootNodeCount(7000);
  Settle();
  EXPECT_FALSE(tree->TreeStates().Has(tsUseCache));
  EXPECT_TREE_SOUND(*tree);
}

TEST_F(WorkerTest, ADestroyedTreeGetsNoQueuedCall) {
  tree.reset();
  auto keeper = std::make_unique<TBaseLazyTree>(nullptr);  // keeps the thread alive
  CountingTree::refreshes = 0;
  auto counting = std::make_unique<CountingTree>(nullptr);
  counting->SetRootNodeCount(3000);
  treeview::SettleValidation(*counting);
  EXPECT_EQ(CountingTree::refreshes, 1);
  // Queued again; the worker finishes (no window: it needs no help from this
  // thread) and queues its call, which nobody runs before the tree goes.
  counting->SetRootNodeCount(3001);
  while (WorkerThread()->Holds(counting.get())) std::this_thread::yield();
  counting.reset();
  toolkit::CheckSynchronize();
  EXPECT_EQ(CountingTree::refreshes, 1);
}

TEST_F(WorkerTest, DestroyingATreeStopsAndWaitsForItsValidation) {
  for (int round = 0; round < 5; ++round) {
    auto big = std::make_unique<TBaseLazyTree>(nullptr);
    big->HandleNeeded();
    big->SetRootNodeCount(200000);
    if (round % 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    TLTNode* cached = big->RootNode();
    big.reset();  // halts the worker mid-walk or before it started
    EXPECT_NE(cached, nullptr);
  }
  EXPECT_TREE_SOUND(*tree);
}

TEST_F(WorkerTest, InitialisingAndMeasuringStayOnTheMainThread) {
  MainThreadOnly owner;
  tree->OnInitNode = {&owner, &MainThreadOnly::Init};
  MeasureRootNodes(*tree, owner, 4500);
  EXPECT_EQ(owner.offMain.load(), 0);
  EXPECT_EQ(owner.inits, 4500);
  EXPECT_EQ(owner.measures, 4500);
  EXPECT_TRUE(tree->TreeStates().Has(tsUseCache));
  EXPECT_EQ(At("4")->NodeHeight, 14);
  EXPECT_TREE_SOUND(*tree);
}

TEST_F(WorkerTest, AnOwnerReshapingTheTreeMidPassEndsItAndItIsRedone) {
  MainThreadOnly owner;
  owner.expandAt = true;
  tree->OnInitNode = {&owner, &MainThreadOnly::Init};
  tree->OnInitChildren = {&owner, &MainThreadOnly::Children};
  MeasureRootNodes(*tree, owner, 4500);
  EXPECT_EQ(owner.offMain.load(), 0);
  EXPECT_TRUE(tree->IsExpanded(At("3000")));
  EXPECT_EQ(tree->VisibleCount(), 4505u);
  EXPECT_TRUE(tree->TreeStates().Has(tsUseCache));
  EXPECT_TREE_SOUND(*tree);
}

#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
// A program that ends while a tree is alive ends: nothing the worker waits
// on is destroyed with the program's statics. A hang fails by the timer.
TEST_F(WorkerTest, AProgramEndsWithATreeAlive) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::thread([] {
          std::this_thread::sleep_for(std::chrono::seconds(30));
          std::_Exit(3);
        }).detach();
        tree->SetRootNodeCount(3000);
        Settle();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}
#endif

}  // namespace worker_thread_test
