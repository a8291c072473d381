#include "runtime/tree/control_nodes.h"

#include <exception>
#include <new>
#include <optional>
#include <stdexcept>

#include "runtime/error.h"
#include "runtime/lib/context.h"
#include "runtime/memory_reserve.h"
#include "runtime/ops/operator_table.h"
#include "runtime/value/convert.h"
#include "runtime/value/predicates.h"
#include "runtime/tree/block.h"
#include "runtime/tree/function.h"
#include "runtime/tree/value_node.h"
#include "runtime/tree/variable.h"

namespace runtime {

CSelectNode::~CSelectNode() = default;

CBlock* CSelectNode::AddBranch(CValue* condition) {
  armsListed_ = false;
  CBlock* body = Body();
  AddCondition(condition);
  auto* branch = new CBlock(this);
  body->AddChild(branch);
  return branch;
}

CBlock* CSelectNode::Branch(int32_t index) const {
  CNode* child = body_ ? body_->Child(index) : nullptr;
  return child ? child->AsBlock() : nullptr;
}

CBlock* CSelectNode::MakeElse() {
  if (!else_) else_ = Adopt(new CBlock(this));
  return else_;
}

void CSelectNode::VisitParts(CNodeVisitor& visitor) {
  CControlNode::VisitParts(visitor);
  if (else_) visitor.Visit(else_);
}

bool CSelectNode::Test(CContext& context, int32_t index) { return EvalBool(Condition(index), context); }

void CSelectNode::ListArms() {
  branches_.clear();
  for (int32_t i = 0; i < ConditionCount(); ++i) branches_.push_back(Branch(i));
  armsListed_ = true;
}

// Branch blocks run directly: the context sees their statements, not them.
void CSelectNode::Execute(CContext& context) {
  if (!armsListed_) ListArms();
  const int32_t count = int32_t(branches_.size());
  for (int32_t i = 0; i < count; ++i) {
    if (!Test(context, i)) continue;
    if (CBlock* branch = branches_[size_t(i)]) {
      context.EnterBody(this);
      branch->Execute(context);
    }
    return;
  }
  if (else_) {
    context.EnterBody(this);
    else_->Execute(context);
  }
}

namespace {

// "@" of an except block that caught "Out of memory", made at start-up:
// handing it out takes no memory.
const Value outOfMemoryValue = [] {
  Value value;
  value.SetText(OutOfMemoryMessage());
  return value;
}();

bool IsRegexValue(const Value& value) {
  CNode* node = NodeOf(value);
  return node && node->Id() == ClassId::kRegexValue;
}

// The truthiness of "@" op v.
bool Holds(CContext& context, const Value& subject, const Value& v, Operator op) {
  Value test = subject;
  ApplyOperator(context, test, v, op);
  return ValueToBool(test);
}

}  // namespace

CCaseNode::~CCaseNode() = default;

CCaseNode* CCaseNode::Init(CValue* selector) {
  selector_ = Adopt(selector);
  if (!subject_) subject_ = Adopt(DeclareHeld(Body(), QT("@")));
  return this;
}

void CCaseNode::VisitParts(CNodeVisitor& visitor) {
  CSelectNode::VisitParts(visitor);
  if (selector_) visitor.Visit(selector_);
}

void CCaseNode::Execute(CContext& context) {
  subject_->SetValue(Eval(selector_, context));
  CSelectNode::Execute(context);
}

CValue* CCaseNode::Lookup(TextView name) {
  if (CValue* own = Body()->FindOwn(name)) return own;
  return CSelectNode::Lookup(name);
}

bool CCaseNode::Test(CContext& context, int32_t index) {
  const Value& v = Eval(Condition(index), context);
  const Value& subject = subject_->ValueRef();
  if (ScriptObjectOf(v)) return Holds(context, subject, v, Operator::kIn);
  if (IsRegexValue(v)) return Holds(context, subject, v, Operator::kMatch);
  return CompareValues(subject, v, context.IsCaseSensitive()) == kCompareEqual;
}

CTryNode::~CTryNode() = default;

CBlock* CTryNode::MakeExcept() {
  if (!except_) {
    except_ = Adopt(new CBlock(this));
    message_ = Adopt(DeclareHeld(except_, QT("@")));
  }
  return except_;
}

void CTryNode::VisitParts(CNodeVisitor& visitor) {
  CControlNode::VisitParts(visitor);
  if (except_) visitor.Visit(except_);
  if (finally_) visitor.Visit(finally_);
}

CBlock* CTryNode::MakeFinally() {
  if (!finally_) finally_ = Adopt(new CBlock(this));
  return finally_;
}

// The finally block runs outside any handler; an error it raises replaces
// the pending one.
void CTryNode::Execute(CContext& context) {
  std::exception_ptr pending;
  try {
    RunGuarded(context);
  } catch (...) {
    pending = std::current_exception();
  }
  if (finally_) RunFinally(context);
  if (pending) std::rethrow_exception(pending);
}

// A jump under way waits while the finally block runs in full; a jump the
// block makes itself goes on unless the waiting one reaches further.
void CTryNode::RunFinally(CContext& context) {
  CBlock* waiting = context.JumpTarget();
  context.EndJump();
  finally_->Execute(context);
  CBlock* own = context.JumpTarget();
  if (waiting && (!own || IsOwnedBy(own, waiting))) context.StartJump(waiting);
}

// Out of memory, the message is one made in advance and the except block
// runs on the memory reserve, so that it can let data go.
void CTryNode::RunGuarded(CContext& context) {
  Value message;
  bool outOfMemory = false;
  try {
    context.EnterBody(this);
    Body()->Execute(context);
    return;
  } catch (const EScriptError& error) {
    message.SetText(error.Message());
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
  } catch (const std::length_error&) {
    outOfMemory = true;
  }
  if (outOfMemory) message = outOfMemoryValue;
  if (!except_) RaiseError(ToText(message));
  std::optional<CMemoryReserveInUse> reserve;
  if (outOfMemory) reserve.emplace();
  RunExcept(context, message);
}

void CTryNode::RunExcept(CContext& context, const Value& message) {
  context.SaveCurrentNode();
  message_->SetValue(message);
  except_->Execute(context);
}

}  // namespace runtime
