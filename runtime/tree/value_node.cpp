/*
 * The default behaviour of value nodes, and the helpers that read arguments from value lists. A
 * node reads and writes through its slot, so Truth and Take compute first and then read whatever
 * the slot designates, which may be another node's value. Add and PutAt store the new node before
 * releasing the one it displaces. GetArg prefers a name match over position, and the typed getters
 * convert the value they find or return the fallback.
 */
#include "runtime/tree/value_node.h"

#include "runtime/error.h"
#include "runtime/value/convert.h"
#include "runtime/value/predicates.h"
#include "runtime/tree/object_value.h"

namespace runtime {

CNode* CValue::Item(int32_t) { return nullptr; }

void CValue::SetObject(CBase* object) { slot_->SetObject(object); }

void CValue::SetCountedObject(CBase* object) { slot_->SetCountedObject(object); }

void CValue::SetValue(const Value& value) { *slot_ = value; }

void CValue::Assign(CContext&, const Value& value) { SetValue(value); }

void CValue::Compute(CContext&) {}

bool CValue::Truth(CContext& context) {
  Compute(context);
  return ValueToBool(ValueRef());
}

Value CValue::Take(CContext& context) {
  Compute(context);
  return ValueRef();
}

// A script object copies itself deeply through its own Deref; any other value is copied into a
// fresh node with no owner.
CValue* CValue::Deref(CContext& context) {
  if (CObjectValue* object = ScriptObjectOf(ValueRef())) return object->Deref(context);
  return new CValue(nullptr, ValueRef());
}

int32_t CValue::Count() { return 0; }

CFunction* FunctionOf(const Value& value) {
  CNode* node = NodeOf(value);
  return node ? node->AsFunction() : nullptr;
}

CFunction* FunctionOf(CNode* node) {
  CValue* value = node ? node->AsValue() : nullptr;
  return value ? FunctionOf(value->ValueRef()) : nullptr;
}

void CValueList::Add(CValue* item) {
  if (!item->HasName()) {
    CNamedList::Add(item);
    return;
  }
  // The old node is found before Put and released only after it, so the name never points at a
  // released node.
  CBase* replaced = Find(item->Name());
  Put(item->Name(), item);
  ReleaseObject(replaced);
}

void CValueList::PutAt(int32_t index, CValue* item) {
  // The item's reference was taken over, so it is released before raising.
  if (index < 0 || index >= CList::kMaxIndex) {
    ReleaseObject(item);
    RaiseError(QT("List index out of range"));
  }
  // Positions at or past Count hold nothing yet, so growing replaces no node.
  CBase* replaced = index < Count() ? Get(index) : nullptr;
  SetItem(index, item);
  ReleaseObject(replaced);
}

const Value& CValueList::ValueAt(int32_t index) const {
  CValue* item = At(index);
  return item ? item->ValueRef() : DefaultValue();
}

CValue* CValueList::GetArg(CValueList* list, TextView name, int32_t position) {
  if (!list) return nullptr;
  if (list->HasNames())
    if (CValue* named = list->FindValue(name)) return named;
  // A position of -1 means no positional fallback, so the result is null.
  if (position < 0 || position >= list->Count()) return nullptr;
  // With name "x" and position 0, an item named "y" gives null unless it is a var argument; an
  // unnamed item is accepted.
  CValue* item = list->At(position);
  // A var argument carries its variable's name but is written in its place,
  // as script functions and ArgAt take it.
  if (item && !item->Name().empty() && !item->IsVariable() && !SameName(item->Name(), name)) return nullptr;
  return item;
}

bool CValueList::GetBool(CValueList* list, TextView name, bool fallback, int32_t position) {
  CValue* arg = GetArg(list, name, position);
  return arg ? ValueToBool(arg->ValueRef()) : fallback;
}

int32_t CValueList::GetInt(CValueList* list, TextView name, int32_t fallback, int32_t position) {
  CValue* arg = GetArg(list, name, position);
  return arg ? ToInt32(arg->ValueRef()) : fallback;
}

Text CValueList::GetText(CValueList* list, TextView name, TextView fallback, int32_t position) {
  CValue* arg = GetArg(list, name, position);
  return arg ? ToText(arg->ValueRef()) : Text(fallback);
}

}  // namespace runtime
