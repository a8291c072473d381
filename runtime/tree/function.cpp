#include "runtime/tree/function.h"

#include <optional>
#include <utility>
#include <vector>

#include "runtime/base/base.h"
#include "runtime/base/list.h"
#include "runtime/error.h"
#include "runtime/stack_guard.h"
#include "runtime/value/var_stack.h"
#include "runtime/tree/block.h"
#include "runtime/tree/call.h"
#include "runtime/tree/object_value.h"
#include "runtime/tree/references.h"
#include "runtime/tree/value_node.h"
#include "runtime/tree/variable.h"
#include "runtime/base/ref.h"

namespace runtime {

namespace {

// Enters a recursion level of a function for the length of a call; the
// locals still point at the calling level until the caller points them at
// the new frame. Leaving keeps the result's value in the frame.
class CLevel {
public:
  CLevel(CVarLevels* levels, int32_t kept) : levels_(levels), frame_(levels->OpenLevel()), kept_(kept) {}
  [[gnu::always_inline]] ~CLevel() { levels_->LeaveLevel(kept_); }
  CLevel(const CLevel&) = delete;
  CLevel& operator=(const CLevel&) = delete;

  Value* Frame() const { return frame_; }

private:
  CVarLevels* levels_;
  Value* frame_;
  int32_t kept_;
};

CValue* ArgumentFor(TextView name, int32_t position, CValueList* args) {
  if (args && args->HasNames())
    if (CValue* named = args->FindValue(name)) return named;
  if (position >= CValueList::ArgCount(args)) return nullptr;
  CValue* arg = args->At(position);
  if (arg && !arg->Name().empty() && !arg->IsVariable() && !SameName(arg->Name(), name)) return nullptr;
  return arg;
}

// The parameter shares exactly the value the variable designates.
void BindByReference(CValue* parameter, CValue* variable) { *parameter->SlotAddress() = &variable->ValueRef(); }

}  // namespace

// The result is declared once every field is set: a local asks whether
// its function is a class.
CFunction::CFunction(CNode* owner)
    : CCompound(owner), levels_(new CVarLevels()), localNames_(new CNamedList(false)), result_(nullptr) {
  result_ = NewLocal(QT("result"));
  localNames_->Put(QT("@"), result_);
}

CFunction::CFunction()
    : CCompound(nullptr), levels_(new CVarLevels()), localNames_(new CNamedList(false)), result_(nullptr) {}

CFunction::~CFunction() {
  ++functionsGone_;
  if (baseCounted_) ReleaseObject(baseFunction_);
  ReleaseObject(base_);
  ReleaseObject(this_);
  ReleaseObject(result_);
  ReleaseObject(parameters_);
  localNames_->Release();
  levels_->Release();
}

CBlock* CFunction::Init(TextView name, CValueList* parameters, bool isClass, CFunction* base) {
  SetBase(base);
  CBlock* body = Body();
  ReleaseObject(parameters_);
  parameters_ = parameters;
  framesKnown_ = false;
  SetName(name);
  if (CBlock* scope = Owner() ? Owner()->AsBlock() : nullptr; scope && !name.empty())
    CVariable::Declare(scope, name)->SetObject(this);
  isClass_ = isClass;
  if (isClass) levels_->CopySharedLocals();
  if (isClass && !this_) {
    this_ = NewLocal(QT("this"));
    base_ = NewLocal(QT("base"));
  }
  if (this_) {
    this_->SetObject(this);
    base_->SetObject(baseFunction_ ? baseFunction_ : this);
  }
  return body;
}

CVariable* CFunction::NewLocal(TextView name) {
  CVariable* variable = CVariable::Declare(Body(), {});
  variable->SetName(name);
  localNames_->Put(name, variable);
  return variable;
}

// A class lies further down a base's chain only when it is some class's base
// already: a new class checks one link, so a chain of classes compiles in
// time linear in its length.
void CFunction::SetBase(CFunction* base) {
  if (base == this) RaiseError(QT("A class cannot be its own base"));
  if (isBase_)
    for (CFunction* f = base; f; f = f->baseFunction_) {
      ++baseLinksWalked_;
      if (f == this) RaiseError(QT("A class cannot be its own base"));
    }
  // A class declared inside its own base is owned by it: a counted
  // reference back would keep both alive forever.
  const bool counted = base && !IsOwnedBy(this, base);
  if (counted) AddRefObject(base);
  if (baseCounted_) ReleaseObject(baseFunction_);
  baseFunction_ = base;
  baseCounted_ = counted;
  if (base) base->isBase_ = true;
}

CValue* CFunction::FindInScope(TextView name) {
  for (CFunction* f = this; f; f = f->baseFunction_) {
    if (CValue* own = f->Body()->FindOwn(name)) return own;
    if (auto* local = static_cast<CValue*>(f->localNames_->Find(name))) return local;
  }
  return nullptr;
}

void CFunction::Resolve() {
  if (!framesKnown_) KnowFrames();
}

CValue* CFunction::FindOwnLocal(TextView name) {
  if (CValue* own = Body()->FindOwn(name)) return own;
  return static_cast<CValue*>(localNames_->Find(name));
}

CValue* CFunction::Lookup(TextView name) {
  if (CValue* found = FindInScope(name)) return found;
  return CCompound::Lookup(name);
}

bool CFunction::IsBoundTo(const CClassInstance* instance) {
  return this_ && VariantObject(this_->ValueRef()) == instance;
}

const Value& CFunction::Call(CContext& context, CValueList* args) {
  return isClass_ ? CallClass(context, args) : CallPlain(context, args);
}

void CFunction::SaveParameterSlots(CSlotSaver& saver) {
  for (int32_t i = 0; i < CValueList::ArgCount(parameters_); ++i)
    if (CValue* parameter = parameters_->At(i)) saver.Save(parameter);
}

// The result variable's value is the one its slot designates. At the first
// call level the variable keeps it, as every local keeps its last value
// there (f.result reads it after the call). A deeper level's result is
// read by no one but the caller: it moves, and what out held before (the
// call node's earlier value) is let go.
inline const Value& CFunction::HandOver(Value* out) {
  Value& result = result_->CValue::ValueRef();
  if (out) {
    if (levels_->Depth() <= levels_->BaseLevel()) {
      *out = result;
    } else {
      out->Swap(result);
      result.ReleaseOwned();
    }
  }
  return result;
}

void CFunction::CallInto(CContext& context, CValueList* args, Value& out) {
  if (isClass_)
    CallClass(context, args, &out);
  else
    CallPlain(context, args, &out);
}

namespace {

// Counts a function's active calls that bound a parameter by reference.
class CReferenceCall {
public:
  explicit CReferenceCall(int32_t& count) : count_(count) { ++count_; }
  ~CReferenceCall() { --count_; }
  CReferenceCall(const CReferenceCall&) = delete;
  CReferenceCall& operator=(const CReferenceCall&) = delete;

private:
  int32_t& count_;
};

// The instance a method's call binds; a plain call's binds nothing and
// costs nothing.
template <bool kBindsInstance>
class MethodBinding {
public:
  explicit MethodBinding(CClassInstance*) {}
};

template <>
class MethodBinding<true> {
public:
  explicit MethodBinding(CClassInstance* instance) : binding_(instance) {}

private:
  CInstanceBinding binding_;
};

}  // namespace

// Leaving a level points every local at the calling level's value. Only a
// call of this function binds its parameters by reference, so only while
// one is active may a parameter's slot designate something else: then
// the slots are saved first, and put back after the level is left.
// Bindings by reference made here save their own slots. A method's
// instance is bound last, once the arguments are read.
template <bool kBindsInstance>
[[gnu::always_inline]] inline const Value& CFunction::CallPlainAs(CContext& context, CValueList* args, Value* out, CClassInstance* instance) {
  CCallDepth depth;
  if (!framesKnown_) KnowFrames();
  CSlotSaver saver;
  if (referenceCalls_ > 0) SaveParameterSlots(saver);
  const size_t savedBefore = saver.Count();
  CLevel level(levels_, resultFrameIndex_);
  if (Value* frame = level.Frame()) {
    BindIntoFrame(frame, args, saver);
    if (resultFrameIndex_ >= 0) frame[resultFrameIndex_].Clear();
    levels_->PointAtCurrentLevel();
    if (resultFrameIndex_ < 0) result_->SetValue(Value());
    ApplyReferences();
  } else {
    // Each call starts with no result, so a call that sets none yields
    // null; a frame starts so.
    result_->SetValue(Value());
    BindArguments(parameters_, args, &saver);
  }
  std::optional<CReferenceCall> referenced;
  if (saver.Count() > savedBefore) referenced.emplace(referenceCalls_);
  MethodBinding<kBindsInstance> binding(instance);
  body_->Execute(context);
  return HandOver(out);
}

const Value& CFunction::CallPlain(CContext& context, CValueList* args, Value* out) {
  return CallPlainAs<false>(context, args, out, nullptr);
}

const Value& CFunction::CallMethodPlain(CContext& context, CValueList* args, Value* out, CClassInstance* instance) {
  return CallPlainAs<true>(context, args, out, instance);
}

// Each parameter's place takes its argument; a missing one leaves it empty,
// as it leaves the result. A parameter without a place (a damaged image can
// make one) is set through its slot.
inline void CFunction::BindPositionalIntoFrame(Value* frame, CValue* const* args, int32_t given, uint32_t movable) {
  const int32_t* places = parameterFrameIndexes_.data();
  const int32_t count = int32_t(parameterFrameIndexes_.size());
  for (int32_t i = 0; i < count; ++i) {
    if (places[i] < 0) {
      if (CValue* parameter = parameters_->At(i)) parameter->SetValue(i < given ? args[i]->ValueRef() : DefaultValue());
      continue;
    }
    // Leaving a level let go of what the parameter's value owned.
    Value& into = frame[places[i]];
    if (i >= given)
      into.Clear();
    else if (i < 32 && (movable >> i & 1))
      into.OverwriteWithMoved(args[i]->OwnValue());
    else
      into.OverwriteWith(args[i]->ValueRef());
  }
  if (resultFrameIndex_ >= 0) frame[resultFrameIndex_].Clear();
}

template <bool kBindsInstance>
[[gnu::always_inline]] inline void CFunction::CallPositionalAs(CContext& context, CValue* const* args, int32_t given,
                                                               uint32_t movable, Value& out, CClassInstance* instance) {
  CCallDepth depth;
  if (!framesKnown_) KnowFrames();
  CSlotSaver saver;
  if (referenceCalls_ > 0) SaveParameterSlots(saver);
  CLevel level(levels_, resultFrameIndex_);
  if (Value* frame = level.Frame()) {
    BindPositionalIntoFrame(frame, args, given, movable);
    levels_->PointAtOpenedFrame(frame);
    if (resultFrameIndex_ < 0) result_->SetValue(Value());
  } else {
    BindPositionalAtHome(args, given, movable);
    SlotToWrite(result_).Clear();
  }
  MethodBinding<kBindsInstance> binding(instance);
  body_->Execute(context);
  HandOver(&out);
}

void CFunction::CallPositional(CContext& context, CValue* const* args, int32_t given, uint32_t movable, Value& out) {
  CallPositionalAs<false>(context, args, given, movable, out, nullptr);
}

void CFunction::CallMethodPositional(CContext& context, CValue* const* args, int32_t given, uint32_t movable,
                                     Value& out, CClassInstance* instance) {
  CallPositionalAs<true>(context, args, given, movable, out, instance);
}

void CFunction::BindPositionalAtHome(CValue* const* args, int32_t given, uint32_t movable) {
  const int32_t count = CValueList::ArgCount(parameters_);
  for (int32_t i = 0; i < count; ++i) {
    CValue* parameter = parameters_->At(i);
    if (!parameter) continue;
    // Through the slot, with the check a write takes: no call of a setter.
    if (i < given && i < 32 && (movable >> i & 1))
      SlotToWrite(parameter) = std::move(args[i]->OwnValue());
    else
      SlotToWrite(parameter) = i < given ? args[i]->ValueRef() : DefaultValue();
  }
}

namespace {

// Parameters bound by reference in a new frame, applied once the locals
// point at it. Binding runs no script code, so one list serves every call.
std::vector<std::pair<CValue*, Value*>> pendingReferences;

}  // namespace

// The arguments are read while the locals still point at the calling level:
// f(n - 1, text) inside f reads the caller's text.
void CFunction::BindIntoFrame(Value* frame, CValueList* args, CSlotSaver& saver) {
  const int32_t count = int32_t(parameterFrameIndexes_.size());
  for (int32_t i = 0; i < count; ++i) {
    CValue* parameter = parameters_->At(i);
    if (!parameter) continue;
    CValue* arg = ArgumentFor(parameter->Name(), i, args);
    if (arg && arg->IsVariable()) {
      if (const int32_t at = parameterFrameIndexes_[size_t(i)]; at >= 0) frame[at].Clear();
      saver.Save(parameter);
      pendingReferences.emplace_back(parameter, &arg->ValueRef());
      continue;
    }
    const Value& value = arg ? arg->ValueRef() : DefaultValue();
    if (const int32_t at = parameterFrameIndexes_[size_t(i)]; at >= 0)
      frame[at] = value;
    else
      parameter->SetValue(value);
  }
}

void CFunction::ApplyReferences() {
  if (pendingReferences.empty()) return;
  for (const auto& [parameter, shared] : pendingReferences) *parameter->SlotAddress() = shared;
  pendingReferences.clear();
}

// Every call sets its parameters and its result before anything reads them:
// they are not copied into a new frame, the call sets them there. A
// parameter or result that is no local of this function's frames (a
// damaged image can make one) is set through its slot.
void CFunction::KnowFrames() {
  const int32_t count = CValueList::ArgCount(parameters_);
  parameterFrameIndexes_.assign(size_t(count), -1);
  std::vector<bool> taken(size_t(levels_->LocalCount()));
  for (int32_t i = 0; i < count; ++i) {
    CValue* parameter = parameters_->At(i);
    if (!parameter || parameter->Id() != ClassId::kStackVariable) continue;
    CVarStack* stack = static_cast<CStackVariable*>(parameter)->Stack();
    if (!stack || stack->Levels() != levels_) continue;
    // A variable named twice in the list (a damaged image) takes the
    // later argument through its slot.
    const size_t place = size_t(stack->Index());
    if (place >= taken.size() || taken[place]) continue;
    taken[place] = true;
    stack->SetOnEntry(OnEntry::kSetByCall);
    parameterFrameIndexes_[size_t(i)] = stack->Index();
  }
  // Locals made copied (an image's) share the calling level's value as the
  // compiler's do; a class's stay copied.
  if (!isClass_) levels_->ShareCopiedLocals();
  resultFrameIndex_ = -1;
  if (result_ && result_->Id() == ClassId::kStackVariable) {
    CVarStack* stack = static_cast<CStackVariable*>(result_)->Stack();
    if (stack && stack->Levels() == levels_) {
      stack->SetOnEntry(OnEntry::kSetByCall);
      resultFrameIndex_ = stack->Index();
    }
  }
  framesKnown_ = true;
}

bool IsOwnedBy(CNode* node, CNode* owner) {
  for (CNode* n = node ? node->Owner() : nullptr; n; n = n->Owner())
    if (n == owner) return true;
  return false;
}

// Blocks keep the answer: declaring in every level of a deep nest then takes
// a short climb each instead of one to the top.
CFunction* EnclosingFunction(CNode* node) {
  if (CBlock* block = node ? node->AsBlock() : nullptr; block && block->KnowsFunction()) return block->KnownFunction();
  CFunction* found = nullptr;
  CNode* owner = node ? node->Owner() : nullptr;
  for (; owner; owner = owner->Owner()) {
    if ((found = owner->AsFunction())) break;
    CBlock* block = owner->AsBlock();
    if (block && block->KnowsFunction()) {
      found = block->KnownFunction();
      break;
    }
  }
  for (CNode* passed = node; passed && passed != owner; passed = passed->Owner())
    if (CBlock* block = passed->AsBlock()) block->SetKnownFunction(found);
  return found;
}

// Calling a class: a new instance, built and initialised base first.
const Value& CFunction::CallClass(CContext& context, CValueList* args, Value* out) {
  CCallDepth depth;
  const Ref<CClassInstance> instance = MakeRef<CClassInstance>(this);
  instance->BuildMembers();
  const size_t read = ReadClassArguments(args);
  CInstanceBinding binding(instance);
  BindClassArguments(read);
  result_->SetCountedObject(instance);
  ExecuteBodies(context);
  return HandOver(out);
}

namespace {

// The parameters of class calls and the values read for them, from the
// reading to the binding; neither runs script code, so one list serves
// every call.
std::vector<std::pair<CValue*, const Value*>> classArguments;

}  // namespace

// The arguments are the caller's values, read before the new instance is
// bound: bound, a class variable, "this" or a var argument would read the
// new instance's (empty) members. A name a derived class declares is bound
// once, by the derived class: a base's parameter of that name is the
// derived member already. Returns where this call's entries start.
size_t CFunction::ReadClassArguments(CValueList* args) {
  const size_t from = classArguments.size();
  for (CFunction* f = this; f; f = f->baseFunction_) {
    const int32_t count = CValueList::ArgCount(f->parameters_);
    for (int32_t i = 0; i < count; ++i) {
      CValue* parameter = f->parameters_->At(i);
      if (!parameter || DeclaredBelow(f, parameter->Name())) continue;
      CValue* arg = ArgumentFor(parameter->Name(), i, args);
      classArguments.emplace_back(parameter, arg ? &arg->ValueRef() : &DefaultValue());
    }
  }
  return from;
}

// The class's variables are bound to the instance's members: each parameter
// writes its argument's value there, a var argument's too (the instance keeps
// a copy, the caller's variable stays as it was).
void CFunction::BindClassArguments(size_t from) {
  for (size_t i = from; i < classArguments.size(); ++i) classArguments[i].first->SetValue(*classArguments[i].second);
  classArguments.resize(from);
}

// Whether a class of this chain more derived than the base declares the name.
bool CFunction::DeclaredBelow(CFunction* base, TextView name) {
  for (CFunction* f = this; f && f != base; f = f->baseFunction_)
    if (f->Body()->FindOwn(name)) return true;
  return false;
}

void CFunction::ExecuteBodies(CContext& context) {
  CCallDepth depth;
  if (baseFunction_) baseFunction_->ExecuteBodies(context);
  Body()->Execute(context);
}


void BindArguments(CValueList* parameters, CValueList* args, CSlotSaver* saver) {
  const int32_t count = CValueList::ArgCount(parameters);
  for (int32_t i = 0; i < count; ++i) {
    CValue* parameter = parameters->At(i);
    if (!parameter) continue;
    CValue* arg = ArgumentFor(parameter->Name(), i, args);
    if (!arg) {
      parameter->SetValue(Value());
    } else if (arg->IsVariable()) {
      if (saver) saver->Save(parameter);
      BindByReference(parameter, arg);
    } else {
      parameter->SetValue(arg->ValueRef());
    }
  }
}

namespace {

// The stack of saved slots; its storage is reused from call to call.
std::vector<std::pair<Value**, Value*>> saved;

}  // namespace

void CSlotSaver::Save(CValue* node) {
  Value** slot = node->SlotAddress();
  saved.emplace_back(slot, *slot);
  count_ = saved.size();
}

void CSlotSaver::Restore() {
  while (saved.size() > mark_) {
    *saved.back().first = saved.back().second;
    saved.pop_back();
  }
  count_ = saved.size();
}

// Host code may call back at any depth, through frames that never check.
const Value& CallWithArgs(CNode* callable, CContext& context, const Value* values, int32_t count) {
  CheckStackRoom();
  const Ref<CValueList> args = MakeRef<CValueList>();
  for (int32_t i = 0; i < count; ++i) args->Add(new CValue(nullptr, values[i]));
  return callable->Call(context, args);
}

}  // namespace runtime
