// The operators that read script objects or ask the library chain: "in",
// "=~" and "!~". The operator table names them; they live with the tree so
// that the operators stay below it.
#include "runtime/base/ref.h"
#include "runtime/error.h"
#include "runtime/lib/context.h"
#include "runtime/ops/op_routines.h"
#include "runtime/tree/object_value.h"
#include "runtime/tree/value_node.h"
#include "runtime/value/predicates.h"

namespace runtime {

namespace {

TextMatchRoutine registeredTextMatch = nullptr;

// Fresh nodes for every match the chain runs: a library may keep the
// receiver or its arguments. The routine the chain would pick runs
// directly only where the context's call is the chain's and nothing more.
Value CallMatch(CContext& context, const Value& subject, const Value& pattern) {
  if (registeredTextMatch && context.CallsOnlyTheChain()) {
    Value result;
    if (registeredTextMatch(context, subject, pattern, result)) return result;
  }
  const Ref<CValue> receiver = MakeRef<CValue>(nullptr, subject);
  const Ref<CValueList> args = MakeRef<CValueList>();
  args->Add(new CValue(nullptr, pattern));
  Value result;
  if (!context.Call(receiver, QT("match"), CallKind::kCall, result, args)) RaiseError(QT(".match not found"));
  return result;
}

}  // namespace

void RegisterTextMatch(TextMatchRoutine routine) { registeredTextMatch = routine; }

// Elements are visited by position; a hole reads as null.
void MemberOfValues(CContext& context, Value& value, const Value& other) {
  bool found = false;
  if (CObjectValue* object = ScriptObjectOf(other))
    for (int32_t i = 0; i < object->MemberCount() && !found; ++i)
      found = CompareOperands(context, value, object->MemberValue(i)) == kCompareEqual;
  value.SetBool(found);
}

// As the call left.match(right) would, with the right value as the one argument.
void MatchValues(CContext& context, Value& value, const Value& other) { value = CallMatch(context, value, other); }

void NoMatchValues(CContext& context, Value& value, const Value& other) {
  value.SetBool(!ValueToBool(CallMatch(context, value, other)));
}

}  // namespace runtime
