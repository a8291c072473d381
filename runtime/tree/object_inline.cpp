// The inline form of script objects: their shapes, their inline values and
// the member nodes a shaped object turns into.
#include "runtime/tree/object_value.h"

#include <new>

#include "runtime/error.h"
#include "runtime/tree/shape.h"
#include "runtime/tree/value_node.h"
#include "runtime/base/ref.h"

namespace runtime {

namespace {

// A member's value in a copy: nested objects are copied too.
void CopyMemberValue(CContext& context, const Value& value, Value& out) {
  // Only script objects are copied in depth; any other value is assigned as it is.
  CObjectValue* object = ScriptObjectOf(value);
  if (!object) {
    out = value;
    return;
  }
  // Deref gives the copy with one reference, which Adopt takes over and out counts again.
  const Ref<CValue> copy = Adopt(object->Deref(context));
  out.SetCountedObject(copy);
}

}  // namespace

// Gives 0, meaning no shape, when there is no member list, the object is already inline, names
// don't match positions, there are more than kMaxShapeMembers members or a member is missing;
// names must hold kMaxShapeMembers entries.
int32_t CObjectValue::ListedNames(TextView* names) const {
  if (!members_ || inline_ || !members_->NamesMatchPositions()) return 0;
  const int32_t count = members_->Count();
  if (count > kMaxShapeMembers) return 0;
  for (int32_t i = 0; i < count; ++i) {
    const CValue* member = members_->At(i);
    if (!member) return 0;
    names[i] = member->Name();
  }
  return count;
}

const CShape* CObjectValue::CopyShape() {
  if (const CShape* shape = Shape()) return shape;
  TextView names[kMaxShapeMembers];
  const int32_t count = ListedNames(names);
  if (count == 0) return nullptr;
  const CShape* last = shape_.load(std::memory_order_acquire);
  // Reusing the last shape when its names match saves interning again for repeated copies of one
  // object.
  if (last && last->HasNames(names, count)) return last;
  // A literal's layout is the program's; one built at run time may be data.
  const CShape* shape = InternShape(names, count, Id() != ClassId::kObjectValue);
  shape_.store(shape, std::memory_order_release);
  return shape;
}

CValue* CObjectValue::CopyShaped(CContext& context, const CShape* shape) {
  Ref<CObjectInstance> copy = MakeRef<CObjectInstance>(nullptr);
  copy->SetShape(shape);
  // Each inline value is copied in depth, so the copy shares no nested object with this one.
  for (int32_t i = 0; i < shape->Count(); ++i) CopyMemberValue(context, MemberValue(i), copy->inline_[i]);
  return copy.Detach();
}

void CObjectValue::SetShape(const CShape* shape) {
  // A shape may only be given to an object with neither member nodes nor inline values.
  if (members_ || inline_) RaiseError(QT("Object already has members"));
  const int32_t count = shape->Count();
  // Raw storage is built by placement new one value at a time; DropShape destroys each value and
  // frees it with operator delete to match.
  inline_ = static_cast<Value*>(::operator new(sizeof(Value) * size_t(count)));
  for (int32_t i = 0; i < count; ++i) new (&inline_[i]) Value();
  shape_.store(shape, std::memory_order_relaxed);
}

void CObjectValue::TryShape(bool bounded) {
  TextView names[kMaxShapeMembers];
  const int32_t count = ListedNames(names);
  if (count == 0) return;
  const CShape* shape = InternShape(names, count, bounded);
  if (!shape) return;
  CValueList* members = members_;
  // The list is detached first because SetShape raises while members_ is set.
  members_ = nullptr;
  SetShape(shape);
  // A nested object is its own member node: the inline value counts it.
  for (int32_t i = 0; i < count; ++i) {
    CValue* member = members->At(i);
    if (member->AsObjectValue() && member->AsObjectValue() == ScriptObjectOf(member->ValueRef()))
      inline_[i].SetCountedObject(member);
    else
      inline_[i] = std::move(member->ValueRef());
  }
  // The list goes, while nested object nodes live on through the counts their inline values hold.
  members->Release();
}

void CObjectValue::DropShape(int32_t count) {
  const CShape* shape = Shape();
  if (!shape) return;
  Value* values = inline_;
  auto* members = new CValueList();
  members->Reserve(count);
  for (int32_t i = 0; i < count; ++i) {
    auto* member = new CValue(this);
    member->SetName(shape->Name(i));
    member->OwnValue() = std::move(values[i]);
    members->AppendNew(member);
  }
  // Values at count or beyond got no member node and are destroyed here with the rest. For
  // example, a shape of 3 with count 2 keeps two members and destroys the third value.
  for (int32_t i = 0; i < shape->Count(); ++i) values[i].~Value();
  ::operator delete(values);
  inline_ = nullptr;
  shape_.store(nullptr, std::memory_order_relaxed);
  members_ = members;
}

const Value& CObjectValue::MemberValue(int32_t index) const {
  // Member nodes, when present, take precedence over element and inline storage; a missing node
  // reads as the default value.
  if (!members_) return elements_ ? elements_->At(index) : inline_[index];
  const CValue* member = members_->At(index);
  return member ? const_cast<CValue*>(member)->ValueRef() : DefaultValue();
}

bool CObjectValue::MemberHasName(int32_t index) const {
  // Array elements never have names; a shaped member counts as named only when its shape name is
  // not empty.
  if (!members_) return !elements_ && !shape_.load(std::memory_order_relaxed)->Name(index).empty();
  const CValue* member = members_->At(index);
  return member && member->HasName();
}

TextView CObjectValue::MemberName(int32_t index) const {
  if (!members_) return elements_ ? TextView() : shape_.load(std::memory_order_relaxed)->Name(index);
  const CValue* member = members_->At(index);
  return member ? TextView(member->Name()) : TextView();
}

void CObjectValue::MakeMemberNodes() {
  const CShape* shape = shape_.load(std::memory_order_relaxed);
  auto* members = new CValueList();
  members->Reserve(shape->Count());
  for (int32_t i = 0; i < shape->Count(); ++i) {
    auto* member = new CValue(this);
    member->SetName(shape->Name(i));
    *member->SlotAddress() = &inline_[i];
    members->AppendNew(member);
  }
  members_ = members;
}

void CObjectValue::MakeElementNodes() {
  auto* members = new CValueList();
  const int32_t count = elements_->Count();
  members->Reserve(count);
  for (int32_t i = 0; i < count; ++i) {
    auto* member = new CValue(this);
    *member->SlotAddress() = &elements_->At(i);
    members->Add(member);
  }
  members_ = members;
}

void CObjectValue::DetachElementNodes() {
  if (!members_) return;
  for (int32_t i = 0; i < members_->Count(); ++i) {
    CValue* member = members_->At(i);
    if (!member) continue;
    Value*& slot = *member->SlotAddress();
    // Nodes that already own their value, or whose slot lies outside the array, are left alone;
    // afterwards no node's slot points into the array.
    if (slot == &member->OwnValue() || !elements_->Holds(slot)) continue;
    member->OwnValue() = std::move(*slot);
    slot = &member->OwnValue();
  }
}

CValue* CObjectValue::CopyElements(CContext& context) {
  Ref<CObjectInstance> copy = MakeRef<CObjectInstance>(nullptr);
  const int32_t count = MemberCount();
  // An object with no members gets a copy with no element array at all.
  if (count == 0) return copy.Detach();
  copy->elements_ = new CElementArray();
  copy->elements_->Reserve(count);
  for (int32_t i = 0; i < count; ++i) CopyMemberValue(context, elements_->At(i), copy->elements_->Append());
  return copy.Detach();
}

void CObjectValue::DetachMemberNodes() {
  if (!members_) return;
  const Value* first = inline_;
  const Value* last = inline_ + shape_.load(std::memory_order_relaxed)->Count();
  for (int32_t i = 0; i < members_->Count(); ++i) {
    CValue* member = members_->At(i);
    if (!member) continue;
    Value*& slot = *member->SlotAddress();
    // Only slots within the inline range [first, last) are moved into the nodes' own values, so
    // the inline storage can then be dropped without leaving a node pointing into it.
    if (slot < first || slot >= last) continue;
    member->OwnValue() = std::move(*slot);
    slot = &member->OwnValue();
  }
}

}  // namespace runtime
