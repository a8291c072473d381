// The one background thread all trees of a process share. It rebuilds the
// position cache of large trees while the main thread goes on; it never
// changes a tree's states itself but sends the tree's window a message, so
// every state change happens on the main thread.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "toolkit/controls/thread.h"
#include "toolkit/core/messages.h"

namespace treeview {

class TBaseLazyTree;

// Sent by the worker to a tree's window: wParam the states to enter, lParam
// those to leave, as the bits below.
inline constexpr std::uint32_t WM_TREESTATECHANGE = toolkit::msg::App + 32;
inline constexpr std::uintptr_t kStopValidationBit = 1;
inline constexpr std::uintptr_t kUseCacheBit = 2;
inline constexpr std::uintptr_t kValidatingBit = 4;
inline constexpr std::uintptr_t kValidationNeededBit = 8;

// An auto-reset event: one Set wakes one Wait.
class WorkEvent {
 public:
  void Set();
  void Wait();

 private:
  std::mutex mutex_;
  std::condition_variable signalled_;
  bool set_ = false;
};

class TWorkerThread : public toolkit::Thread {
 public:
  TWorkerThread();
  ~TWorkerThread() override;

  // Puts a tree on the waiting list (once); the caller wakes the thread.
  void QueueTree(TBaseLazyTree* tree);
  // Takes a tree off the list and waits until the thread no longer holds it.
  void UnqueueTree(TBaseLazyTree* tree);
  // Main thread: waits while the tree is being validated, running only the
  // tree's state messages and the calls queued for the main thread.
  void WaitWhileCurrent(TBaseLazyTree* tree);
  // Whether the tree waits or is being validated.
  bool Holds(const TBaseLazyTree* tree);

  int References = 0;

 protected:
  void Execute() override;

 private:
  void SendTreeStates(TBaseLazyTree* tree, std::uintptr_t enter, std::uintptr_t leave);

  std::atomic<TBaseLazyTree*> currentTree_{nullptr};
  toolkit::CriticalSection waitingLock_;
  std::vector<TBaseLazyTree*> waitingTrees_;
};

// Main thread, for programs without a message loop of their own (tests,
// benchmarks): runs messages and queued calls until the worker is done with
// the tree.
void SettleValidation(const TBaseLazyTree& tree);

// The shared thread, nullptr while no tree exists.
TWorkerThread* WorkerThread();
WorkEvent& TheWorkEvent();
// Called by every tree's constructor and destructor.
void AcquireWorkerThread();
void ReleaseWorkerThread(TBaseLazyTree* tree);

}  // namespace treeview
