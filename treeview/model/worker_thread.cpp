#include "treeview/model/worker_thread.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"

namespace treeview {

using namespace toolkit;

namespace {

// Both belong to the main thread. Neither is destroyed with the program's
// statics: a program that ends with a tree alive leaves the worker waiting
// on the event, whose destruction would wait for it for ever.
TWorkerThread* workerThread = nullptr;
WorkEvent* workEvent = nullptr;

}  // namespace

void WorkEvent::Set() {
  std::lock_guard lock(mutex_);
  set_ = true;
  signalled_.notify_one();
}

void WorkEvent::Wait() {
  std::unique_lock lock(mutex_);
  signalled_.wait(lock, [this] { return set_; });
  set_ = false;
}

TWorkerThread* WorkerThread() { return workerThread; }

WorkEvent& TheWorkEvent() { return *workEvent; }

void AcquireWorkerThread() {
  if (!workerThread) {
    if (!workEvent) workEvent = new WorkEvent();
    auto thread = std::make_unique<TWorkerThread>();
    thread->Start();
    workerThread = thread.release();
  }
  ++workerThread->References;
}

void ReleaseWorkerThread(TBaseLazyTree* tree) {
  if (!workerThread) return;
  --workerThread->References;
  tree->InterruptValidation();
  if (workerThread->References > 0) return;
  TWorkerThread* thread = workerThread;
  workerThread = nullptr;
  delete thread;
  delete workEvent;
  workEvent = nullptr;
}

TWorkerThread::TWorkerThread() = default;

TWorkerThread::~TWorkerThread() {
  // Execute uses the waiting list: the thread ends before the list goes.
  Terminate();
  workEvent->Set();
  WaitFor();
}

void TWorkerThread::QueueTree(TBaseLazyTree* tree) {
  TreeAssert(tree != nullptr, u"Tree must not be nil.");
  tree->ChangeStates({}, {tsStopValidation});
  waitingLock_.Enter();
  if (std::find(waitingTrees_.begin(), waitingTrees_.end(), tree) == waitingTrees_.end())
    waitingTrees_.push_back(tree);
  waitingLock_.Leave();
}

void TWorkerThread::UnqueueTree(TBaseLazyTree* tree) {
  TreeAssert(tree != nullptr, u"Tree must not be nil.");
  waitingLock_.Enter();
  std::erase(waitingTrees_, tree);
  waitingLock_.Leave();
  WaitWhileCurrent(tree);
}

void TWorkerThread::WaitWhileCurrent(TBaseLazyTree* tree) {
  Backend& backend = CurrentBackend();
  while (currentTree_.load() == tree) {
    if (tree->HandleAllocated()) {
      QueuedMessage message;
      if (backend.PeekMessage(tree->Handle(), WM_TREESTATECHANGE, WM_TREESTATECHANGE, true, message))
        backend.SendMessage(message.window, message.msg, message.wParam, message.lParam);
    }
    CheckSynchronize();
    std::this_thread::yield();
  }
}

bool TWorkerThread::Holds(const TBaseLazyTree* tree) {
  if (currentTree_.load() == tree) return true;
  waitingLock_.Enter();
  bool waiting = std::find(waitingTrees_.begin(), waitingTrees_.end(), tree) != waitingTrees_.end();
  waitingLock_.Leave();
  return waiting || currentTree_.load() == tree;
}

void TWorkerThread::SendTreeStates(TBaseLazyTree* tree, std::uintptr_t enter, std::uintptr_t leave) {
  WindowHandle window = tree->WorkerWindow();
  if (window) CurrentBackend().SendMessage(window, WM_TREESTATECHANGE, enter, static_cast<std::intptr_t>(leave));
}

void TWorkerThread::Execute() {
  while (!Terminated()) {
    workEvent->Wait();
    if (Terminated()) break;
    TBaseLazyTree* tree = nullptr;
    waitingLock_.Enter();
    if (!waitingTrees_.empty()) {
      tree = waitingTrees_.front();
      waitingTrees_.erase(waitingTrees_.begin());
      // One wake-up serves one tree.
      if (!waitingTrees_.empty()) workEvent->Set();
    }
    currentTree_.store(tree);
    waitingLock_.Leave();
    if (!tree) continue;
    SendTreeStates(tree, kValidatingBit, kUseCacheBit);
    bool done = !tree->ValidationStopped() && tree->ValidatePositionCache();
    if (done)
      SendTreeStates(tree, kUseCacheBit, kStopValidationBit | kValidatingBit | kValidationNeededBit);
    else
      SendTreeStates(tree, 0, kStopValidationBit | kValidatingBit);
    Thread::Queue(ThreadMethod(tree, &TBaseLazyTree::ValidationFinished));
    currentTree_.store(nullptr);
  }
}

void SettleValidation(const TBaseLazyTree& tree) {
  // The worker queues its call before it lets go of the tree, and that call
  // may queue the tree again: done once it is free and nothing was left to run.
  while (TWorkerThread* worker = WorkerThread()) {
    bool held = worker->Holds(&tree);
    bool ran = false;
    while (CurrentBackend().ProcessMessage()) ran = true;
    ran = CheckSynchronize() || ran;
    if (!held && !ran) break;
    std::this_thread::yield();
  }
}

}  // namespace treeview
