/*
 * Runs the loop statements and the jumps that end a pass. CLoopNode::Execute calls RunPasses,
 * which each loop kind overrides to decide what one pass is, and every pass goes through RunPass,
 * which runs the body and says whether another may follow. exit reaches its loop through
 * CBreakNode::AfterJump, which sets the loop's stop flag; RunPass clears the flag and ends the
 * loop. for each walks a script object or value by position, or a COM value through an enumerator
 * from the factory registered at run time.
 */
#include "runtime/tree/loops.h"

#include "runtime/error.h"
#include "runtime/lib/context.h"
#include "runtime/value/convert.h"
#include "runtime/value/predicates.h"
#include "runtime/tree/block.h"
#include "runtime/tree/object_value.h"
#include "runtime/tree/references.h"
#include "runtime/tree/value_node.h"
#include "runtime/tree/variable.h"
#include "runtime/base/ref.h"

namespace runtime {

CLoopNode::~CLoopNode() = default;

CBlock* CLoopNode::Init(CValue* condition) {
  SetCondition(condition);
  return Body();
}

void CLoopNode::VisitParts(CNodeVisitor& visitor) {
  CControlNode::VisitParts(visitor);
  if (condition_) visitor.Visit(condition_);
}

void CLoopNode::SetCondition(CValue* condition) {
  condition_ = Adopt(condition);
}

void CLoopNode::Execute(CContext& context) {
  try {
    RunPasses(context);
  } catch (...) {
    // Without this, an exit whose pass then raised would end the next run of this loop at its
    // first pass.
    stop_ = false;
    throw;
  }
}

void CLoopNode::RunPasses(CContext& context) {
  // The condition is evaluated before each pass, so a false one runs none; with no condition only
  // exit, an outgoing jump or an error ends the loop.
  while (!condition_ || EvalBool(condition_, context))
    if (!RunPass(context)) return;
}

// A jump that passed the body without ending there (a return) ends the loop too.
bool CLoopNode::RunPass(CContext& context) {
  context.EnterBody(this);
  Body()->Execute(context);
  // The flag is checked and cleared before the jump target, so exit ends the loop and the next run
  // starts with a clear flag.
  if (stop_) {
    stop_ = false;
    return false;
  }
  // A target still set after the body aims past this loop, such as a return, so the loop ends and
  // leaves the jump to the nodes outside.
  if (context.JumpTarget()) return false;
  context.EnterStatement(this);
  return true;
}

CForNode::~CForNode() = default;

CBlock* CForNode::Init(TextView variable, CValue* start, CValue* limit, CValue* step) {
  // The start sits in the condition slot, so the base VisitParts visits it along with the others.
  SetCondition(start);
  limit_ = Adopt(limit);
  step_ = Adopt(step);
  variable_ = Adopt(DeclareHeld(Body(), variable));
  return Body();
}

void CForNode::VisitParts(CNodeVisitor& visitor) {
  CLoopNode::VisitParts(visitor);
  if (limit_) visitor.Visit(limit_);
  if (step_) visitor.Visit(step_);
}

void CForNode::RunPasses(CContext& context) {
  // The bounds are read once, so the body cannot change them. For example, start 1, limit 3, step
  // 1 gives passes with 1, 2, 3; step 0 fails both tests and runs none.
  const int64_t start = ToInt32(Eval(condition_, context));
  const int64_t limit = ToInt32(Eval(limit_, context));
  const int64_t step = step_ ? ToInt32(Eval(step_, context)) : 1;
  // With a slot holder the counter is written straight into its slot; otherwise through SetValue
  // with one reused Value.
  CValue* plain = SlotHolder(variable_);
  Value counter;
  // With limit 2147483647 the 64-bit counter reaches 2147483648 after the last pass and fails i <=
  // limit instead of wrapping.
  for (int64_t i = start; step > 0 ? i <= limit : step < 0 && i >= limit; i += step) {
    if (plain) {
      SlotToWrite(plain).SetInt(int32_t(i));
    } else {
      counter.SetInt(int32_t(i));
      variable_->SetValue(counter);
    }
    if (!RunPass(context)) return;
  }
}

namespace {

// Null for an empty name.
CVariable* DeclareOptional(CBlock* scope, TextView name) { return name.empty() ? nullptr : DeclareHeld(scope, name); }

}  // namespace

CForEachNode::~CForEachNode() = default;

CBlock* CForEachNode::Init(TextView value, CValue* collection, TextView index, TextView key) {
  SetCondition(collection);
  CBlock* body = Body();
  value_ = Adopt(DeclareHeld(body, value));
  index_ = Adopt(DeclareOptional(body, index));
  key_ = Adopt(DeclareOptional(body, key));
  return body;
}

void CForEachNode::RunPasses(CContext& context) {
  const Value& collection = Eval(condition_, context);
  // A COM value has no positions, so it goes to the enumerator walk.
  if (IsDispatchValue(collection)) return WalkEnumerator(context, collection);
  CObjectValue* object = ScriptObjectOf(collection);
  // A value that is no script object is walked through the condition node's own Count and Item.
  WalkPositions(context, object ? object : condition_);
}

void CForEachNode::WalkPositions(CContext& context, CValue* source) {
  // The reference keeps the source alive even if the body drops the collection's last other hold
  // on it.
  const Ref<CValue> keep = Retain(source);
  // The count is read once, so members appended by the body are not visited.
  const int32_t count = source->Count();
  for (int32_t i = 0; i < count; ++i) {
    TakeElement(source, i);
    if (!RunPass(context)) return;
  }
}

// An object's members are read by position, so that a shaped object keeps
// its inline form.
void CForEachNode::TakeElement(CValue* source, int32_t position) {
  CObjectValue* object = source->AsObjectValue();
  const bool member = object && position < object->MemberCount();
  CNode* item = object ? nullptr : source->Item(position);
  CValue* element = item ? item->AsValue() : nullptr;
  // Past the current MemberCount, or at a hole, the value variable gets the default value.
  value_->SetValue(member ? object->MemberValue(position) : element ? element->ValueRef() : DefaultValue());
  if (key_) {
    Value name;
    name.SetText(member ? object->MemberName(position) : element ? TextView(element->Name()) : TextView());
    key_->SetValue(name);
  }
  if (index_) {
    Value index;
    index.SetInt(position);
    index_->SetValue(index);
  }
}

void CForEachNode::WalkEnumerator(CContext& context, const Value& collection) {
  // Adopt takes over the factory's one reference, so the enumerator is released when the walk
  // ends.
  const Ref<CElementEnumerator> enumerator = Adopt(NewDispatchEnumerator(collection));
  Value element;
  while (enumerator->Next(element)) {
    value_->SetValue(element);
    // Each Next starts from an emptied value.
    element.Clear();
    if (!RunPass(context)) return;
  }
}

namespace {

// One factory for the whole process, null until the COM bridge registers one.
EnumeratorFactory dispatchFactory = nullptr;

}  // namespace

void RegisterDispatchEnumerator(EnumeratorFactory factory) { dispatchFactory = factory; }

CElementEnumerator* NewDispatchEnumerator(const Value& collection) {
  if (!dispatchFactory) RaiseError(QT("for each over a COM object needs the COM bridge, which this build lacks"));
  return dispatchFactory(collection);
}

void CNextNode::Execute(CContext& context) {
  // With no condition the jump always happens.
  if (ValueExpr() && !EvalBool(ValueExpr(), context)) return;
  CJumpStmt::Execute(context);
}

void CBreakNode::AfterJump() {
  // The target is the loop's body block, so its owner is the loop; an owner that is no loop
  // ignores StopLoop.
  if (CNode* loop = Target() ? Target()->Owner() : nullptr) loop->StopLoop();
}

}  // namespace runtime
