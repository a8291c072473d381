// Ordered lists of handlers and the chains that fire them. A list may change
// while it is walked: the walk goes over the entries as they were when it
// started, so a handler removed meanwhile is not called any more, one added
// waits for the next walk, and none is skipped or called twice.
#pragma once
#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include "toolkit/core/method.h"

namespace toolkit {

template <class Signature>
class MethodList {
 public:
  using Entry = Method<Signature>;

  int Count() const { return static_cast<int>(entries_.size()); }
  const Entry& Items(int index) const { return entries_[static_cast<std::size_t>(index)].method; }
  int IndexOf(const Entry& method) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].method == method) return static_cast<int>(i);
    return -1;
  }
  // Once: a method already in the list stays where it is. asLast false puts
  // the handler first.
  void Add(const Entry& method, bool asLast = true) {
    if (!method || IndexOf(method) >= 0) return;
    entries_.insert(asLast ? entries_.end() : entries_.begin(), {method, ++lastSerial_});
  }
  // At the end, also when it is there already: it is then called once per entry.
  void Append(const Entry& method) {
    if (method) entries_.push_back({method, ++lastSerial_});
  }
  // Every entry equal to the method.
  void Remove(const Entry& method) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Serial& entry) { return entry.method == method; }),
                   entries_.end());
  }
  void Clear() { entries_.clear(); }

  template <class... Args>
  void CallAll(Args&&... args) {
    ForEach([&](const Entry& entry) {
      entry(args...);
      return true;
    });
  }

  // Hands each entry, first to last, to visit until it answers false.
  template <class Visit>
  void ForEach(Visit visit) {
    const std::vector<Serial> walk = entries_;
    for (const Serial& entry : walk)
      if (Holds(entry) && !visit(entry.method)) return;
  }
  // The same from the last entry to the first.
  template <class Visit>
  void ForEachFromLast(Visit visit) {
    const std::vector<Serial> walk = entries_;
    for (auto it = walk.rbegin(); it != walk.rend(); ++it)
      if (Holds(*it) && !visit(it->method)) return;
  }

 private:
  // Each addition gets its own number, so a walk tells an entry removed and
  // added again from the one it started with.
  struct Serial {
    Entry method;
    std::uint64_t serial;
  };
  bool Holds(const Serial& entry) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Serial& held) { return held.serial == entry.serial; });
  }

  std::vector<Serial> entries_;
  std::uint64_t lastSerial_ = 0;
};

// Told about a handler's exception; leaving continueFiring true lets the
// remaining handlers run.
using ChainExceptionEvent = Method<void(Object* chain, const std::exception& error, bool& continueFiring)>;

// A handler chain with an exception hook: a handler that throws is reported
// to the hook, which says whether the remaining handlers still run. With no
// hook the exception propagates.
template <class Signature>
class MethodChain : public Object {
 public:
  using Handler = Method<Signature>;

  MethodChain() = default;
  MethodChain(const MethodChain&) = delete;
  MethodChain& operator=(const MethodChain&) = delete;

  // A handler already in the chain is not added again.
  void AddHandler(const Handler& handler) { handlers_.Add(handler); }
  void RemoveHandler(const Handler& handler) { handlers_.Remove(handler); }
  int Count() const { return handlers_.Count(); }

  ChainExceptionEvent OnException;

  // Calls the handlers in the order added.
  void FireAll() {
    handlers_.ForEach([this](const Handler& handler) {
      try {
        FireEntry(handler);
        return true;
      } catch (const std::exception& error) {
        return HandleException(error);
      }
    });
  }

 protected:
  virtual void FireEntry(const Handler& handler) = 0;
  // Called inside the handler's catch: without a hook the exception goes on.
  virtual bool HandleException(const std::exception& error) {
    if (!OnException) throw;
    bool continueFiring = true;
    OnException(this, error, continueFiring);
    return continueFiring;
  }
  MethodList<Signature>& Handlers() { return handlers_; }

 private:
  MethodList<Signature> handlers_;
};

// The chain of notify events, each called with the chain's sender.
class NotifyEventChain : public MethodChain<void(Object*)> {
 public:
  explicit NotifyEventChain(Object* sender) : sender_(sender) {}

  Object* Sender() const { return sender_; }
  void SetSender(Object* sender) { sender_ = sender; }

 protected:
  void FireEntry(const NotifyEvent& handler) override { handler(sender_); }

 private:
  Object* sender_;
};

}  // namespace toolkit
