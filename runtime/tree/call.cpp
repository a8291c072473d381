#include "runtime/tree/call.h"

#include <bit>

#include "runtime/error.h"
#include "runtime/stack_guard.h"
#include "runtime/tree/function.h"
#include "runtime/tree/references.h"
#include "runtime/tree/value_node.h"
#include "runtime/base/ref.h"

namespace runtime {

CCall::CCall(CNode* owner, CValue* callee, CValueList* args) : CValue(owner), callee_(callee), args_(args) {}

CCall::~CCall() {
  ReleaseObject(args_);
  ReleaseObject(callee_);
}

namespace {

// No names, no holes and no variables passed by reference: each parameter
// takes the argument at its position.
bool AllPositional(CValueList* args) {
  if (args && args->HasNames()) return false;
  for (int32_t i = 0; i < CValueList::ArgCount(args); ++i) {
    CValue* arg = args->At(i);
    if (!arg || arg->IsVariable() || !arg->Name().empty()) return false;
  }
  return true;
}

// Positions past the mask's bits are rare enough to be listed apart.
constexpr int32_t kMaskedArgs = 32;

// Whether computing the node may run script code: a call below it (not in
// a function it defines, which runs only when called). Without recursion,
// and bounded for the shared nodes of a damaged image.
bool MayCallBack(CValue* node) {
  struct Parts final : CNodeVisitor {
    std::vector<CNode*> stack;
    void Visit(CNode* part) override {
      if (part) stack.push_back(part);
    }
  };
  Parts parts;
  parts.stack.push_back(node);
  for (int64_t steps = CNode::LiveCount(); !parts.stack.empty() && steps >= 0; --steps) {
    CNode* part = parts.stack.back();
    parts.stack.pop_back();
    if (part->Id() == ClassId::kCall) return true;
    if (!part->AsFunction()) part->VisitParts(parts);
  }
  return !parts.stack.empty();
}

}  // namespace

void CCall::LearnReleases() {
  releaseMask_ = 0;
  laterReleases_.clear();
  bool laterCalls = false;
  for (int32_t i = CValueList::ArgCount(args_) - 1; i >= 0; --i) {
    CValue* arg = args_->At(i);
    if (!arg) continue;
    const bool kept = laterCalls;
    laterCalls = laterCalls || MayCallBack(arg);
    if (kept || !IsComputedResult(arg)) continue;
    if (i < kMaskedArgs)
      releaseMask_ |= 1u << i;
    else
      laterReleases_.push_back(i);
  }
  releaseRest_ = !laterReleases_.empty();
}

// The callee has copied what it keeps; a deferred call keeps its arguments.
// Only values that own memory need the work.
inline void CCall::ReleaseArguments() {
  for (uint32_t mask = releaseMask_; mask; mask &= mask - 1)
    args_->At(std::countr_zero(mask))->OwnValue().ReleaseOwned();
  if (releaseRest_) ReleaseLaterArguments();
}

void CCall::ReleaseLaterArguments() {
  for (int32_t i : laterReleases_) args_->At(i)->OwnValue().ReleaseOwned();
}


void CCall::ComputeArguments(CContext& context) {
  if (positional_) {
    for (CValue* arg : argNodes_) arg->Compute(context);
    return;
  }
  for (int32_t i = 0; i < CValueList::ArgCount(args_); ++i) {
    CValue* arg = args_->At(i);
    if (!arg) continue;
    // A variable passed by reference gets its own value at the caller's level first.
    if (arg->IsVariable())
      arg->WritableRef();
    else
      arg->Compute(context);
  }
}

void CCall::VisitParts(CNodeVisitor& visitor) {
  if (callee_) visitor.Visit(callee_);
  for (int32_t i = 0; i < CValueList::ArgCount(args_); ++i)
    if (CValue* arg = args_->At(i)) visitor.Visit(arg);
}

void CCall::Resolve() { LearnShape(); }

void CCall::LearnShape() {
  positional_ = AllPositional(args_);
  LearnReleases();
  argNodes_.clear();
  if (positional_)
    for (int32_t i = 0; i < CValueList::ArgCount(args_); ++i) argNodes_.push_back(args_->At(i));
  shapeKnown_ = true;
}

// Arguments may be calls themselves, as deep as the source nests them.
void CCall::Compute(CContext& context) {
  CheckStackRoom();
  if (!shapeKnown_) LearnShape();
  ComputeArguments(context);
  if (deferred_) {
    callee_->Compute(context);
    value_.SetObject(this);
    return;
  }
  // The callee replaces what value_ holds; a script function lets go of it.
  if (CFunction* function = CachedFunction()) {
    if (positional_)
      function->CallPositional(context, argNodes_.data(), int32_t(argNodes_.size()), releaseMask_, value_);
    else
      function->CallPlain(context, args_, &value_);
  } else if (positional_ && callee_->Id() == ClassId::kMemberRef) {
    static_cast<CMemberRef*>(callee_)->CallPositionalInto(context, argNodes_.data(), int32_t(argNodes_.size()),
                                                           releaseMask_, args_, value_);
  } else {
    callee_->CallInto(context, args_, value_);
    RememberFunction();
  }
  if (releaseMask_ | releaseRest_) ReleaseArguments();
}

Value CCall::Take(CContext& context) {
  Compute(context);
  if (deferred_) return value_;
  return std::move(value_);
}

CFunction* CCall::CachedFunction() {
  if (!function_ || functionsGone_ != CFunction::FunctionsGone()) return nullptr;
  return (*holder_->SlotAddress())->AsObject() == function_ ? function_ : nullptr;
}

// Only variables: their value is the one their slot designates.
void CCall::RememberFunction() {
  function_ = nullptr;
  if (callee_->Id() != ClassId::kNameRef) return;
  CValue* holder = static_cast<CNameRef*>(callee_)->ResolvedTarget();
  if (!holder || (holder->Id() != ClassId::kVariable && holder->Id() != ClassId::kStackVariable)) return;
  CFunction* function = FunctionOf(holder->ValueRef());
  if (!function || function->IsClass()) return;
  holder_ = holder;
  function_ = function;
  functionsGone_ = CFunction::FunctionsGone();
}

// A deferred call may reach itself through its callee without a function call between.
const Value& CCall::Call(CContext& context, CValueList* more) {
  if (!deferred_) return DefaultValue();
  CheckStackRoom();
  const Ref<CCall> keep = Retain(this);
  const Ref<CValueList> args = MakeRef<CValueList>();
  for (int32_t i = 0; i < CValueList::ArgCount(args_); ++i) {
    CValue* arg = args_->At(i);
    if (!arg) continue;
    auto* copy = new CValue(nullptr, arg->ValueRef());
    copy->SetNameOf(*arg);
    args->Add(copy);
  }
  for (int32_t i = 0; i < CValueList::ArgCount(more); ++i) {
    if (CValue* arg = more->At(i)) {
      arg->AddRef();
      args->Add(arg);
    }
  }
  return callee_->Call(context, args);
}

void CCallDepth::RaiseTooDeep() {
  if (depth_ >= kLimit) RaiseError(QT("Stack overflow: call depth limit reached"));
  RaiseStackOverflow();
}

}  // namespace runtime
