#include "runtime/tree/object_value.h"

#include <new>

#include "runtime/error.h"
#include "runtime/stack_guard.h"
#include "runtime/value/var_stack.h"
#include "runtime/tree/block.h"
#include "runtime/tree/call.h"
#include "runtime/tree/function.h"
#include "runtime/tree/value_node.h"
#include "runtime/tree/variable.h"
#include "runtime/base/ref.h"

namespace runtime {

CObjectValue::CObjectValue(CNode* owner) : CValue(owner) { value_.SetObject(this); }

CObjectValue::~CObjectValue() {
  if (elements_) {
    DetachElementNodes();
    delete elements_;
  }
  if (inline_) {
    DetachMemberNodes();
    const int32_t count = shape_.load(std::memory_order_relaxed)->Count();
    for (int32_t i = 0; i < count; ++i) inline_[i].~Value();
    ::operator delete(inline_);
  }
  ReleaseObject(members_);
}

CNode* CObjectValue::Item(int32_t index) {
  const int32_t count = MemberCount();
  if (index < 0) index += count;
  return index >= 0 && index < count ? Members()->At(index) : nullptr;
}

// Literals nest as deep as the source does.
void CObjectValue::Compute(CContext& context) {
  if (computed_) return;
  CheckStackRoom();
  for (int32_t i = 0; i < MemberCount(); ++i)
    if (CValue* member = members_->At(i)) member->Compute(context);
  computed_ = true;
}

void CObjectValue::VisitParts(CNodeVisitor& visitor) {
  if (!members_) return;
  for (int32_t i = 0; i < members_->Count(); ++i)
    if (CValue* member = members_->At(i)) visitor.Visit(member);
}

CValue* CObjectValue::Deref(CContext& context) {
  // Nested (or cyclic) objects are copied recursively.
  CCallDepth depth;
  if (const CShape* shape = CopyShape()) return CopyShaped(context, shape);
  if (Elements() || MemberCount() == 0) return CopyElements(context);
  auto* copy = new CObjectInstance(nullptr);
  try {
    CValueList* copied = copy->Members();
    // Names that are unique here stay unique in the copy: their index is
    // built only if a name is looked up, which member references that know
    // the position do not do.
    const bool uniqueNames = members_ && members_->NamesMatchPositions();
    if (members_) copied->Reserve(members_->Count());
    for (int32_t i = 0; i < MemberCount(); ++i) {
      CValue* member = members_->At(i);
      if (!member) {
        copied->PutAt(i, nullptr);
        continue;
      }
      CValue* element = member->Deref(context);
      element->SetNameOf(*member);
      element->SetOwner(copy);
      if (uniqueNames && !element->Name().empty())
        copied->AppendNew(element);
      else
        copied->Add(element);
    }
  } catch (...) {
    copy->Release();
    throw;
  }
  return copy;
}

void CObjectValue::SetMembers(CValueList* members) {
  if (inline_) MakeMemberNodes();
  if (elements_ && !members_) MakeElementNodes();
  ReleaseObject(members_);
  members_ = members;
  value_.SetObject(this);
}

CValueList* CObjectValue::Members() {
  if (!members_) {
    if (inline_)
      MakeMemberNodes();
    else if (elements_)
      MakeElementNodes();
    else
      members_ = new CValueList();
  }
  return members_;
}

int32_t CObjectValue::MemberCount() const {
  if (members_) return members_->Count();
  if (elements_) return elements_->Count();
  return inline_ ? shape_.load(std::memory_order_relaxed)->Count() : 0;
}

void CObjectValue::ReserveElements(int32_t count) {
  if (members_ || inline_) return;
  if (!elements_) elements_ = new CElementArray();
  elements_->Reserve(count);
}

Value& CObjectValue::AppendElement() {
  if (members_ || inline_) {
    auto* member = new CValue(this);
    Members()->Add(member);
    return member->OwnValue();
  }
  if (!elements_) elements_ = new CElementArray();
  return elements_->Append();
}

CValue* CObjectValue::FindMember(TextView name) {
  if (!members_ && !inline_) return nullptr;
  return Members()->FindValue(name);
}

CCopyExpr::CCopyExpr(CNode* owner, CValue* operand) : CValue(owner), operand_(Adopt(operand)) {}

CCopyExpr::~CCopyExpr() = default;

void CCopyExpr::VisitParts(CNodeVisitor& visitor) {
  if (operand_) visitor.Visit(operand_);
}

void CCopyExpr::Compute(CContext& context) {
  const Value& value = Eval(operand_, context);
  CObjectValue* object = ScriptObjectOf(value);
  if (!object) {
    value_ = value;
    return;
  }
  const Ref<CValue> copy = Adopt(object->Deref(context));
  value_.SetCountedObject(copy);
}

Value CCopyExpr::Take(CContext& context) {
  Compute(context);
  return std::move(value_);
}

CClassInstance::CClassInstance(CFunction* cls) : CRecordInstance(cls), class_(cls) {}

void CClassInstance::BuildMembers() {
  // A derived variable hides a base's of the same name: the instance holds
  // one member for both, and both are bound to it.
  std::vector<CValue*> variables;
  std::vector<TextView> names;
  std::vector<Binding> hidden;
  for (CFunction* f = class_; f; f = f->BaseFunction()) {
    CBlock* body = f->Body();
    for (int32_t i = 0; i < body->NameCount(); ++i) {
      CValue* variable = body->NameAt(i);
      if (!variable) continue;
      if (names.size() >= size_t(kMaxShapeMembers)) return BuildMemberNodes();
      int32_t same = -1;
      for (size_t j = 0; j < names.size() && same < 0; ++j)
        if (SameName(names[j], variable->Name())) same = int32_t(j);
      if (same >= 0) {
        hidden.push_back({variable, same});
        continue;
      }
      variables.push_back(variable);
      names.push_back(variable->Name());
    }
  }
  const int32_t count = int32_t(variables.size());
  const CShape* shape = class_->InstanceShape();
  if (!shape || !shape->HasNames(names.data(), count)) {
    shape = InternShape(names.data(), count, false);
    if (!shape) return BuildMemberNodes();
    class_->SetInstanceShape(shape);
  }
  SetShape(shape);
  for (int32_t i = 0; i < count; ++i) {
    const Value& start = variables[size_t(i)]->OwnValue();
    InlineAt(i) = start;
    if (!FunctionOf(start)) bindings_.push_back({variables[size_t(i)], i});
  }
  for (const Binding& binding : hidden) BindHidden(binding.variable, binding.member);
}

void CClassInstance::BuildMemberNodes() {
  CValueList* members = Members();
  for (CFunction* f = class_; f; f = f->BaseFunction()) {
    CBlock* body = f->Body();
    for (int32_t i = 0; i < body->NameCount(); ++i) {
      CValue* variable = body->NameAt(i);
      if (!variable) continue;
      if (const int32_t same = members->IndexOfName(variable->Name()); same >= 0) {
        BindHidden(variable, same);
        continue;
      }
      auto* member = new CValue(this, variable->OwnValue());
      member->SetName(variable->Name());
      members->Add(member);
      // Methods stay the class's own.
      if (!FunctionOf(variable->OwnValue())) bindings_.push_back({variable, members->Count() - 1});
    }
  }
}

void CClassInstance::BindHidden(CValue* variable, int32_t member) {
  // A method, or a variable a derived method hides, stays the class's own.
  if (FunctionOf(variable->OwnValue()) || FunctionOf(MemberValue(member))) return;
  bindings_.push_back({variable, member});
}

// With no instance of the chain bound already, every slot the binding
// redirects points at its value of the current level (a class call copies
// its arguments into the instance and redirects nothing itself): pointing
// the chain's locals at their level again puts them back, and nothing is
// saved.
CInstanceBinding::CInstanceBinding(CClassInstance* instance) : class_(instance->Class()) {
  this_.SetCountedObject(instance);
  for (CFunction* f = class_; f; f = f->BaseFunction()) saving_ = saving_ || f->InstanceBindings() > 0;
  if (saving_) {
    for (CFunction* f = class_; f; f = f->BaseFunction())
      if (f->ThisVariable()) saver_.Save(f->ThisVariable());
    for (const auto& binding : instance->Bindings()) saver_.Save(binding.variable);
  }
  // A level of its own, so that what a method writes to the class's other
  // variables (its methods) goes when the binding ends.
  for (CFunction* f = class_; f; f = f->BaseFunction()) {
    f->Levels()->EnterLevel();
    ++f->InstanceBindings();
  }
  for (const auto& binding : instance->Bindings())
    *binding.variable->SlotAddress() = &instance->MemberSlot(binding.member);
  for (CFunction* f = class_; f; f = f->BaseFunction())
    if (CVariable* self = f->ThisVariable()) *self->SlotAddress() = &this_;
}

CInstanceBinding::~CInstanceBinding() {
  for (CFunction* f = class_; f; f = f->BaseFunction()) {
    --f->InstanceBindings();
    f->Levels()->LeaveLevel();
    if (!saving_) f->Levels()->PointAtCurrentLevel();
  }
  saver_.Restore();
}

}  // namespace runtime
