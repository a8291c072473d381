#include "runtime/tree/references.h"

#include <optional>
#include <typeinfo>

#include "runtime/base/list.h"
#include "runtime/error.h"
#include "runtime/lib/context.h"
#include "runtime/stack_guard.h"
#include "runtime/value/convert.h"
#include "runtime/value/var_stack.h"
#include "runtime/value/predicates.h"
#include "runtime/tree/block.h"
#include "runtime/tree/control_nodes.h"
#include "runtime/tree/function.h"
#include "runtime/tree/object_value.h"
#include "runtime/tree/value_node.h"
#include "runtime/tree/variable.h"
#include "runtime/base/ref.h"

namespace runtime {

CNameRef::CNameRef(CNode* owner, TextView name, bool optional)
    : CRef(owner), refName_(name), optional_(optional) {}

CNameRef::~CNameRef() = default;

CValue* VariableOf(CValue* node) {
  if (node && node->Id() == ClassId::kNameRef) node = static_cast<CNameRef*>(node)->ResolvedTarget();
  return node && node->IsVariable() ? node : nullptr;
}

namespace {

// Exact classes: a subclass may compute its value or read it elsewhere.
bool ReadsOwnSlot(const CValue* node) {
  const std::type_info& type = typeid(*node);
  return type == typeid(CValue) || type == typeid(CVariable) || type == typeid(CStackVariable);
}

}  // namespace

CValue* SlotHolder(CValue* node) {
  if (typeid(*node) == typeid(CNameRef)) node = static_cast<CNameRef*>(node)->ResolvedTarget();
  return node && ReadsOwnSlot(node) ? node : nullptr;
}

bool SlotKnown(CValue* node) {
  return typeid(*node) != typeid(CNameRef) || static_cast<CNameRef*>(node)->ResolvedTarget();
}

// Names are declared at run time only in a function's own scope, by
// setting a member of the function. A name found in the scope of the
// function it is written in, or outside every function, finds the same
// whenever it runs; one found further out may be hidden by then. The climb
// is the one Lookup makes, as far as it is cheap and sure: it stops (and
// leaves the name to its first use) at a block that uses modules, at a
// class's bases, and at the function's edge.
void CNameRef::Resolve() {
  if (target_) return;
  for (CNode* node = Owner(); node; node = node->Owner()) {
    if (CFunction* function = node->AsFunction()) {
      target_ = function->FindOwnLocal(refName_);
      return;
    }
    if (CBlock* block = node->AsBlock()) {
      if (CValue* own = block->FindOwn(refName_)) {
        target_ = own;
        return;
      }
      if (block->UsedModuleCount() > 0) return;
    } else if (node->Id() == ClassId::kCaseNode) {
      if (CValue* own = static_cast<CCaseNode*>(node)->Body()->FindOwn(refName_)) {
        target_ = own;
        return;
      }
    }
  }
}

CValue* CNameRef::Unresolved() {
  // Found once, then cached; a failed lookup leaves it to the next evaluation.
  CValue* found = Owner() ? Owner()->Lookup(refName_) : nullptr;
  target_ = found ? found : Missing(refName_ + QT(" not found"));
  return target_;
}

void CNameRef::Compute(CContext&) { Target(); }

int32_t CNameRef::Count() {
  CValue* target = Target();
  if (CObjectValue* object = ScriptObjectOf(target->ValueRef())) return object->Count();
  return target->Count();
}

const Value& CNameRef::Call(CContext& context, CValueList* args) { return CallHeldNode(Target(), context, args); }

CValue* CNameRef::Missing(TextView message) {
  if (!optional_) RaiseError(Text(message));
  return Spare();
}

CValue* CNameRef::Spare() {
  if (!spare_) spare_ = Adopt(new CValue(this));
  spare_->OwnValue().Clear();
  return spare_;
}

const Value& CallHeldNode(CValue* holder, CContext& context, CValueList* args) {
  CNode* node = NodeOf(holder->ValueRef());
  return node ? node->Call(context, args) : DefaultValue();
}

void CallHeldNodeInto(CValue* holder, CContext& context, CValueList* args, Value& out) {
  if (CNode* node = NodeOf(holder->ValueRef()))
    node->CallInto(context, args, out);
  else
    out.Clear();
}

void CNameRef::CallInto(CContext& context, CValueList* args, Value& out) { CallHeldNodeInto(Target(), context, args, out); }

CMemberRef::CMemberRef(CNode* owner, TextView name, CValue* object, bool optional)
    : CNameRef(owner, name, optional), object_(Adopt(object)) {}

CMemberRef::~CMemberRef() = default;

CValue* CMemberRef::Unresolved() { return Spare(); }

void CMemberRef::VisitParts(CNodeVisitor& visitor) {
  if (object_) visitor.Visit(object_);
}

void CMemberRef::Compute(CContext& context) {
  target_ = nullptr;
  target_ = FindTarget(context, false);
  if (IsComTarget(target_)) ReadCom();
}

void CMemberRef::Assign(CContext& context, const Value& value) {
  if (Value* slot = CachedSlot()) {
    *slot = value;
    return;
  }
  target_ = nullptr;
  target_ = FindTarget(context, true);
  target_->Assign(context, value);
  if (IsComTarget(target_)) WriteCom();
  if (!objectKnown_) LearnCachedRead();
}

// Inline in FindTarget, as Hold: a member read is mostly these and a cache hit.
[[gnu::always_inline]] inline CValue* CMemberRef::CachedMember(const CObjectValue* object) {
  const CValueList* members = object->MemberList();
  if (members && members->Version() == cache_.version) return cache_.member;
  return MemberAtCachedPosition(members);
}

[[gnu::always_inline]] inline bool CMemberRef::Hold(const Value& object) {
  if (object.Type() != varCountedObject)
    held_.Clear();
  else if (held_.Type() != varCountedObject || held_.Pointer() != object.Pointer())
    held_ = object;
  else
    return true;
  return false;
}

inline CValue* CMemberRef::InlineMember(CObjectValue* object, const CShape* shape) {
  if (shape != cache_.shape && !FindInShape(shape)) return nullptr;
  return InlineTarget(object->InlineAt(cache_.shapeIndex));
}

bool CMemberRef::FindInShape(const CShape* shape) {
  const int32_t index = shape->IndexOf(RefName());
  if (index < 0) return false;
  cache_.shape = shape;
  cache_.shapeIndex = index;
  return true;
}

inline CValue* CMemberRef::InlineTarget(Value& member) {
  if (!inlineTarget_) MakeInlineTarget();
  *inlineTarget_->SlotAddress() = &member;
  return inlineTarget_;
}

void CMemberRef::MakeInlineTarget() {
  inlineTarget_ = Adopt(new CValue(this));
  inlineTarget_->SetName(RefName());
}

CValue* CMemberRef::FindTarget(CContext& context, bool forAssign) {
  CheckStackRoom();
  const Value& object = Eval(object_, context);
  Hold(object);
  CObjectValue* script = ScriptObjectOf(object);
  if (script) {
    if (const CShape* shape = script->Shape()) {
      if (shape == cache_.shape) return InlineTarget(script->InlineAt(cache_.shapeIndex));
    } else if (CValue* member = CachedMember(script)) {
      return member;
    }
  }
  return FindUncached(object, script, forAssign);
}

CValue* CMemberRef::FindUncached(const Value& object, CObjectValue* script, bool forAssign) {
  if (const CShape* shape = script ? script->Shape() : nullptr) {
    if (FindInShape(shape)) return InlineTarget(script->InlineAt(cache_.shapeIndex));
    if (!forAssign) return Spare();
  }
  if (CValue* member = MemberOf(object, RefName(), forAssign)) {
    if (script) Remember(script, member);
    return member;
  }
  return Missing(QT(".") + RefName() + QT(" not found"));
}

Value* CMemberRef::CachedSlotOf(CObjectValue* script) const {
  if (const CShape* shape = script->Shape()) return shape == cache_.shape ? &script->InlineAt(cache_.shapeIndex) : nullptr;
  const CValueList* members = script->MemberList();
  return members && cache_.slot && members->Version() == cache_.version ? *cache_.slot : nullptr;
}

bool CMemberRef::LearnCachedRead() {
  if (!objectKnown_ && object_ && SlotKnown(object_)) {
    CValue* holder = SlotHolder(object_);
    objectSlot_ = holder ? holder->SlotAddress() : nullptr;
    objectKnown_ = true;
  }
  return objectSlot_ != nullptr;
}

CValue* CMemberRef::MemberAtCachedPosition(const CValueList* members) {
  if (!members) return nullptr;
  // Where every member went in by name, the one of this name at the
  // remembered position is the one the name finds.
  if (cache_.position < 0 || cache_.position >= members->Count() || !members->NamesMatchPositions()) return nullptr;
  CValue* member = members->At(cache_.position);
  if (!member || !SameName(member->Name(), RefName())) return nullptr;
  cache_.version = members->Version();
  cache_.member = member;
  cache_.slot = ReadsOwnSlot(member) ? member->SlotAddress() : nullptr;
  return member;
}

void CMemberRef::Remember(const CObjectValue* object, CValue* member) {
  // A missing member reads as the spare node, which is no member to keep.
  CValueList* members = object->MemberList();
  if (IsSpare(member) || !members) return;
  const int32_t position = members->IndexOfName(RefName());
  cache_.version = members->Version();
  cache_.member = member;
  cache_.position = position >= 0 && members->At(position) == member ? position : -1;
  cache_.slot = ReadsOwnSlot(member) ? member->SlotAddress() : nullptr;
}

CValue* CMemberRef::MemberOf(const Value& object, TextView name, bool forAssign) {
  CNode* node = NodeOf(object);
  if (!node) return IsDispatchValue(object) ? ComValue() : nullptr;
  if (CObjectValue* script = node->AsObjectValue()) {
    if (const CShape* shape = script->Shape()) {
      const int32_t index = shape->IndexOf(name);
      if (index >= 0) return InlineTarget(script->InlineAt(index));
      if (!forAssign) return Spare();
    }
    if (CValue* member = script->FindMember(name)) return member;
    if (!forAssign) return Spare();
    auto* member = new CValue(script);
    // o[""] = v makes a member named "", found again by o[""].
    if (name.empty())
      member->SetEmptyName();
    else
      member->SetName(name);
    script->Members()->Add(member);
    return member;
  }
  if (CFunction* function = node->AsFunction()) {
    if (CValue* own = function->FindInScope(name)) {
      // Read from outside the function's own code: no call may start it
      // empty any more.
      if (own->Id() == ClassId::kStackVariable)
        if (CVarStack* stack = static_cast<CStackVariable*>(own)->Stack()) stack->MakeCopied();
      return own;
    }
    return CVariable::Declare(function->Body(), name);
  }
  if (CBlock* block = node->AsBlock()) return block->FindOwn(name);
  return nullptr;
}

const Value& CMemberRef::Call(CContext& context, CValueList* args) {
  const Value& object = Eval(object_, context);
  const Ref<CBase> keep = Retain(object.AsObject());
  if (CClassInstance* instance = ClassInstanceOf(object)) return CallMethod(context, instance, args);
  value_.Clear();
  if (context.Call(object_, RefName(), CallKind::kCall, value_, args)) return value_;
  CValue* member = MemberOf(object_->ValueRef(), RefName(), false);
  if (!member) member = Missing(QT(".") + RefName() + QT(" not found"));
  return CallHeldNode(member, context, args);
}

// A library's result is taken into a value of its own first: the handler
// may run script code that computes the consumer's node again.
void CMemberRef::CallInto(CContext& context, CValueList* args, Value& out) {
  const Value& object = Eval(object_, context);
  if (CClassInstance* instance = ClassInstanceOf(object)) {
    const Ref<CBase> keep = Retain(instance);
    return CallMethodInto(context, instance, args, out);
  }
  CallOnComputed(context, object, args, out);
}

// Null when the instance is bound already (a call between its methods).
inline CClassInstance* CMemberRef::UnboundInstance(CClassInstance* instance) {
  return instance->Class()->IsBoundTo(instance) ? nullptr : instance;
}

void CMemberRef::CallPositionalInto(CContext& context, CValue* const* args, int32_t given, uint32_t movable,
                                    CValueList* list, Value& out) {
  const Value& object = Eval(object_, context);
  CClassInstance* instance = ClassInstanceOf(object);
  if (!instance) return CallOnComputed(context, object, list, out);
  const Ref<CBase> keep = Retain(instance);
  CValue* member = MethodMember(instance);
  CFunction* function = FunctionOf(member->ValueRef());
  if (function && !function->IsClass()) {
    if (CClassInstance* unbound = UnboundInstance(instance))
      function->CallMethodPositional(context, args, given, movable, out, unbound);
    else
      function->CallPositional(context, args, given, movable, out);
  } else
    CallMethodOf(context, instance, member, list, &out);
}

void CMemberRef::CallOnComputed(CContext& context, const Value& object, CValueList* args, Value& out) {
  const Ref<CBase> keep = Retain(object.AsObject());
  Value result;
  if (context.Call(object_, RefName(), CallKind::kCall, result, args)) {
    out = std::move(result);
    // A receiver computed for this call ("text".x(n).length()) is not kept.
    if (IsComputedResult(object_)) object_->OwnValue().Clear();
    return;
  }
  CValue* member = MemberOf(object_->ValueRef(), RefName(), false);
  if (!member) member = Missing(QT(".") + RefName() + QT(" not found"));
  CallHeldNodeInto(member, context, args, out);
}

inline CValue* CMemberRef::MethodMember(CClassInstance* instance) {
  if (const CShape* shape = instance->Shape()) {
    CValue* member = InlineMember(instance, shape);
    return member ? member : Spare();
  }
  CValue* member = CachedMember(instance);
  return member ? member : FindMethodMember(instance);
}

CValue* CMemberRef::FindMethodMember(CClassInstance* instance) {
  CValue* member = instance->FindMember(RefName());
  if (!member) return Spare();
  Remember(instance, member);
  return member;
}

const Value& CMemberRef::CallMethod(CContext& context, CClassInstance* instance, CValueList* args) {
  return CallMethodOf(context, instance, MethodMember(instance), args, nullptr);
}

void CMemberRef::CallMethodInto(CContext& context, CClassInstance* instance, CValueList* args, Value& out) {
  CallMethodOf(context, instance, MethodMember(instance), args, &out);
}

namespace {

// An argument as it read where the call is written: it designates the value
// the argument designated then, and is passed by reference as it was.
class CReadArgument final : public CValue {
public:
  explicit CReadArgument(CValue* arg) : CValue(nullptr), byReference_(arg->IsVariable()) {
    slot_ = &arg->ValueRef();
    SetNameOf(*arg);
  }
  bool IsVariable() const override { return byReference_; }

private:
  bool byReference_;
};

Ref<CValueList> ArgumentsReadNow(CValueList* args) {
  Ref<CValueList> read = MakeRef<CValueList>();
  for (int32_t i = 0; i < CValueList::ArgCount(args); ++i) {
    CValue* arg = args->At(i);
    read->AppendNew(arg ? new CReadArgument(arg) : nullptr);
  }
  return read;
}

}  // namespace

// Every argument is the caller's value: a method binds the instance once it
// has read them, and any other member called (a class, a deferred call) gets
// them as they read before the binding.
const Value& CMemberRef::CallMethodOf(CContext& context, CClassInstance* instance, CValue* member, CValueList* args,
                                      Value* out) {
  CClassInstance* unbound = UnboundInstance(instance);
  if (CFunction* function = FunctionOf(member->ValueRef()); function && !function->IsClass())
    return unbound ? function->CallMethodPlain(context, args, out, unbound) : function->CallPlain(context, args, out);
  Ref<CValueList> read;
  std::optional<CInstanceBinding> binding;
  if (unbound) {
    read = ArgumentsReadNow(args);
    args = read;
    binding.emplace(unbound);
  }
  if (!out) return CallHeldNode(member, context, args);
  CallHeldNodeInto(member, context, args, *out);
  return *out;
}

CValue* CMemberRef::ComValue() {
  if (!comValue_) comValue_ = Adopt(new CValue(this));
  return comValue_;
}

// COM properties are read and written by the COM library of the chain,
// through the context of the running program.
void CMemberRef::ReadCom() {
  Value& property = comValue_->OwnValue();
  property.Clear();
  CContext* context = CurrentContext();
  bool handled = context && context->Call(object_, RefName(), CallKind::kRead, property, nullptr);
  if (!handled && !Optional()) RaiseError(QT(".") + RefName() + QT(" not found"));
}

void CMemberRef::WriteCom() {
  CContext* context = CurrentContext();
  if (!context || !context->Call(object_, RefName(), CallKind::kWrite, comValue_->OwnValue(), nullptr))
    RaiseError(QT(".") + RefName() + QT(" not found"));
}

CIndexRef::CIndexRef(CNode* owner, CValue* object, CValue* key) : CMemberRef(owner, {}, object, false), key_(Adopt(key)) {
  objectKnown_ = true;
}

CIndexRef::~CIndexRef() = default;

void CIndexRef::VisitParts(CNodeVisitor& visitor) {
  CMemberRef::VisitParts(visitor);
  if (key_) visitor.Visit(key_);
}

void CIndexRef::Resolve() {
  if (object_ && key_ && SlotKnown(object_) && SlotKnown(key_)) LearnOperands();
}

void CIndexRef::LearnOperands() {
  plainObject_ = SlotHolder(object_);
  plainKey_ = SlotHolder(key_);
  operandsKnown_ = true;
}

inline CElementArray* CIndexRef::PlainElements(int32_t& position) const {
  if (!plainObject_ || !plainKey_) return nullptr;
  const Value& key = **plainKey_->SlotAddress();
  CObjectValue* script = key.Type() == varInteger ? ScriptObjectOf(**plainObject_->SlotAddress()) : nullptr;
  CElementArray* elements = script ? script->Elements() : nullptr;
  if (!elements) return nullptr;
  position = key.AsInt32Raw();
  if (position < 0) position += elements->Count();
  return elements;
}

// An element of a list of elements is found without computing anything.
void CIndexRef::Compute(CContext& context) {
  int32_t position;
  if (CElementArray* elements = PlainElements(position); elements && position >= 0 && position < elements->Count()) {
    target_ = InlineTarget(elements->At(position));
    return;
  }
  CMemberRef::Compute(context);
}

// Written, or appended, in place: nothing runs between finding the element
// and writing it.
void CIndexRef::Assign(CContext& context, const Value& value) {
  int32_t position;
  if (CElementArray* elements = PlainElements(position); elements && position >= 0) {
    if (position < elements->Count()) {
      elements->At(position) = value;
      return;
    }
    if (position == elements->Count()) {
      elements->Append() = value;
      return;
    }
  }
  CMemberRef::Assign(context, value);
}

CValue* CIndexRef::FindTarget(CContext& context, bool forAssign) {
  CheckStackRoom();
  if (!plainObject_) object_->Compute(context);
  if (!plainKey_) key_->Compute(context);
  // Decided once the names are resolved: the image reader fills the fields after construction.
  if (!operandsKnown_) LearnOperands();
  // Both read after both are computed: the key may change the object's variable.
  const Value& object = plainObject_ ? **plainObject_->SlotAddress() : object_->ValueRef();
  const Value& key = plainKey_ ? **plainKey_->SlotAddress() : key_->ValueRef();
  if (!Hold(object)) heldScript_ = ScriptObjectOf(object);
  if (CObjectValue* script = heldScript_) {
    // Loop counters and most computed positions are 32-bit: no conversion.
    if (key.Type() == varInteger) return ElementAt(script, key.AsInt32Raw(), forAssign);
    if (IsIntegerType(key.Type())) return ElementAt(script, ToInt64(key), forAssign);
  }
  Text name = ToText(key);
  if (CValue* member = MemberOf(object, name, forAssign)) return member;
  return Missing(QT(".") + name + QT(" not found"));
}

CValue* CIndexRef::ElementAt(CObjectValue* object, int64_t index, bool forAssign) {
  if (CElementArray* elements = object->Elements()) {
    const int64_t count = elements->Count();
    const int64_t position = index < 0 ? index + count : index;
    if (position >= 0 && position < count) return InlineTarget(elements->At(int32_t(position)));
    if (!forAssign) return Spare();
    return NewElement(object, position < 0 ? count : position);
  }
  if (object->Shape()) {
    const int64_t count = object->MemberCount();
    const int64_t position = index < 0 ? index + count : index;
    if (position >= 0 && position < count) return InlineTarget(object->InlineAt(int32_t(position)));
    if (!forAssign) return Spare();
    // Growing past the shape: the object takes its member nodes.
    object->Members();
  }
  const CValueList* members = object->MemberList();
  const int64_t count = members ? members->Count() : 0;
  int64_t position = index < 0 ? index + count : index;
  if (position >= 0 && position < count)
    if (CValue* element = members->At(int32_t(position))) return element;
  if (!forAssign) return Spare();
  return NewElement(object, position < 0 ? count : position);
}

CValue* CIndexRef::NewElement(CObjectValue* object, int64_t position) {
  if (position >= CList::kMaxIndex) RaiseError(QT("List index out of range"));
  // Appending to a list of elements, or to an empty object, adds an element.
  if (position == object->MemberCount() && (object->Elements() || position == 0) && !object->Shape())
    return InlineTarget(object->AppendElement());
  auto* element = new CValue(object);
  object->Members()->PutAt(int32_t(position), element);
  return element;
}

}  // namespace runtime
