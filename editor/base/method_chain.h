// Chains of method pointers that the editor's option objects and
// highlighters fire: the toolkit's chains, where a method may be added more
// than once (it is then called once per entry) and an empty method is an
// error that names the chain.
#pragma once
#include "toolkit/core/exceptions.h"
#include "toolkit/core/method_chain.h"

namespace editor {

class ECodeMethodChain : public toolkit::Exception {
 public:
  using toolkit::Exception::Exception;
};

using TCodeChainExceptionEvent = toolkit::ChainExceptionEvent;

// Raises ECodeMethodChain for an empty method; operation is "Entry " or "Remove".
void CheckChainMethod(bool assigned, const toolkit::String& className, const toolkit::Char* operation);

template <class Signature>
class TCodeMethodChain : public toolkit::MethodChain<Signature> {
 public:
  using Handler = toolkit::Method<Signature>;

  virtual toolkit::String ClassName() const { return u"TCodeMethodChain"; }

  void AddHandler(const Handler& method) {
    CheckChainMethod(static_cast<bool>(method), ClassName(), u"Entry ");
    this->Handlers().Append(method);
  }
  // Removes every entry equal to the method.
  void RemoveHandler(const Handler& method) {
    CheckChainMethod(static_cast<bool>(method), ClassName(), u"Remove");
    this->Handlers().Remove(method);
  }
};

// The chain of notify events, each called with the chain's sender.
class TCodeNotifyEventChain : public TCodeMethodChain<void(toolkit::Object*)> {
 public:
  explicit TCodeNotifyEventChain(toolkit::Object* sender) : sender_(sender) {}

  toolkit::String ClassName() const override { return u"TCodeNotifyEventChain"; }
  toolkit::Object* Sender() const { return sender_; }
  void SetSender(toolkit::Object* sender) { sender_ = sender; }

 protected:
  void FireEntry(const Handler& method) override { method(sender_); }

 private:
  toolkit::Object* sender_;
};

}  // namespace editor
