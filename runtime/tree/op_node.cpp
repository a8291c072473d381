#include "runtime/tree/op_node.h"

#include <typeinfo>

#include "runtime/ops/fast_numbers.h"
#include "runtime/ops/op_routines.h"
#include "runtime/ops/operator_table.h"
#include "runtime/stack_guard.h"
#include "runtime/value/predicates.h"
#include "runtime/tree/references.h"

namespace runtime {

namespace {

// Left operands that are plain binary operators evaluated in one call.
constexpr int32_t kChainRun = 32;

// Levels of operators below one that may join its Int32 tree, so that working
// it out needs little stack.
constexpr int32_t kInt32TreeDepth = 16;

// Sets slot to the operand's when it is read in place; false while the
// operand is a name not yet resolved, which a later run decides.
bool LearnSlot(CValue* operand, Value**& slot) {
  CValue* holder = SlotHolder(operand);
  slot = holder ? holder->SlotAddress() : nullptr;
  return holder || operand->Id() != ClassId::kNameRef || static_cast<CNameRef*>(operand)->ResolvedTarget();
}

// Two Int32 operands take the inline path, everything else the operator's routine.
void Apply(CContext& context, Value& result, const Value& left, const Value& right, Operator code) {
  if (BothInt32(left, right) && ApplyInt32(Int32OpOf(code), left.AsInt32Raw(), right.AsInt32Raw(), result)) return;
  if (&result != &left) result = left;
  ApplyOperator(context, result, right, code);
}

}  // namespace

COpNode::~COpNode() = default;

Value COpNode::Take(CContext& context) {
  Compute(context);
  return std::move(value_);
}

void COpNode::VisitParts(CNodeVisitor& visitor) {
  if (operand_) visitor.Visit(operand_);
}

void CUnaryOp::Resolve() {
  if (operand_) LeftSlot();
}

void CUnaryOp::Init(CValue* operand, Operator code) {
  operand_ = Adopt(operand);
  code_ = code;
}

// The result is written only after the operands are computed: a recursive
// call inside an operand evaluates this same node. Operands nest as deep as
// the source does, so each level checks the stack.
void CUnaryOp::Compute(CContext& context) {
  if (Value** slot = LeftSlot()) {
    value_ = **slot;
  } else {
    CheckStackRoom();
    value_ = operand_->Take(context);
  }
  ApplyOperator(context, value_, DefaultValue(), code_);
}

Value** CUnaryOp::LeftSlot() {
  if (!leftKnown_) leftKnown_ = LearnSlot(operand_, leftSlot_);
  return leftSlot_;
}

CBinaryOp::~CBinaryOp() = default;

void CBinaryOp::Init(CValue* left, Operator code, CValue* right) {
  CUnaryOp::Init(left, code);
  right_ = Adopt(right);
}

void CBinaryOp::Compute(CContext& context) {
  if (int32Value_) {
    if (int32Value_(this, value_)) return;
  } else if (shape_ == Shape::kUnknown) {
    Learn(kInt32TreeDepth);
    if (int32Value_ && int32Value_(this, value_)) return;
  }
  ComputeGeneral(context);
}

void CBinaryOp::VisitParts(CNodeVisitor& visitor) {
  COpNode::VisitParts(visitor);
  if (right_) visitor.Visit(right_);
}

// Learn leaves the shape unknown while an operand is a name not yet resolved.
void CBinaryOp::Resolve() {
  if (shape_ == Shape::kUnknown && operand_ && right_) Learn(kInt32TreeDepth);
}

bool CBinaryOp::Truth(CContext& context) {
  if (int32Truth_) {
    if (const int holds = int32Truth_(this); holds >= 0) return holds;
  } else if (shape_ == Shape::kUnknown) {
    Learn(kInt32TreeDepth);
    if (int32Truth_)
      if (const int holds = int32Truth_(this); holds >= 0) return holds;
  }
  if (shape_ != Shape::kUnknown && IsComparison(int32Op_)) return CompareTruth(context);
  Compute(context);
  return ValueToBool(value_);
}

// A comparison's truth without making its value: the operands are read as
// ComputeGeneral reads them.
bool CBinaryOp::CompareTruth(CContext& context) {
  if (leftSlot_ && rightRead_.slot) return ComparisonHolds(code_, CompareOperands(context, **leftSlot_, **rightRead_.slot));
  if (rightRead_.slot && !leftRead_.op) {
    CheckStackRoom();
    const bool holds = ComparisonHolds(code_, CompareOperands(context, Eval(operand_, context), **rightRead_.slot));
    ReleaseLeft();
    return holds;
  }
  Compute(context);
  return ValueToBool(value_);
}

// Operators are learnt innermost first by the resolve pass, from the top at
// run time: either way a tree takes operators below it only while its
// height allows.
void CBinaryOp::Learn(int32_t budget) {
  bool leftInt32, rightInt32;
  int32_t leftHeight = 0, rightHeight = 0;
  Operand left, right;
  if (!LearnOperand(operand_, left, budget, leftInt32, leftHeight)) return;
  if (!LearnOperand(right_, right, budget, rightInt32, rightHeight)) return;
  leftRead_ = left;
  rightRead_ = right;
  leftSlot_ = left.slot;
  leftKnown_ = true;
  int32Op_ = Int32OpOf(code_);
  shape_ = leftInt32 && rightInt32 && int32Op_ != Int32Op::kNone ? Shape::kInt32Tree : Shape::kGeneral;
  int32Height_ = uint8_t(1 + (leftHeight > rightHeight ? leftHeight : rightHeight));
  if (shape_ == Shape::kInt32Tree) ChooseInt32Routines();
}

// False while the operand is a name not yet resolved. A member whose
// object reads its slot is an Int32 leaf too: its caches read it in place.
bool CBinaryOp::LearnOperand(CValue* operand, Operand& read, int32_t budget, bool& int32Tree, int32_t& height) {
  if (!LearnSlot(operand, read.slot)) return false;
  read.op = !read.slot && typeid(*operand) == typeid(CBinaryOp) ? static_cast<CBinaryOp*>(operand) : nullptr;
  read.member = nullptr;
  int32Tree = read.slot != nullptr;
  if (read.op && budget > 0) {
    if (read.op->shape_ == Shape::kUnknown) read.op->Learn(budget - 1);
    if (read.op->shape_ == Shape::kUnknown) return false;
    int32Tree = read.op->shape_ == Shape::kInt32Tree && IsInt32Arith(read.op->int32Op_) &&
                read.op->int32Height_ < kInt32TreeDepth;
    height = read.op->int32Height_;
  } else if (!read.slot && !read.op && typeid(*operand) == typeid(CMemberRef)) {
    if (!SlotKnown(static_cast<CMemberRef*>(operand)->ObjectExpr())) return false;
    if (static_cast<CMemberRef*>(operand)->LearnCachedRead()) {
      read.member = static_cast<CMemberRef*>(operand);
      int32Tree = true;
    }
  }
  return true;
}

template <CBinaryOp::Kind kKind>
inline bool CBinaryOp::ReadInt32(const Operand& operand, int32_t& v) {
  if constexpr (kKind == Kind::kOp) {
    return operand.op->int32Result_(operand.op, v);
  } else {
    const Value* value = kKind == Kind::kSlot ? *operand.slot : operand.member->CachedSlot();
    if (kKind == Kind::kMember && !value) return false;
    v = value->AsInt32Raw();
    return value->Type() == varInteger;
  }
}

template <Int32Op kOp, CBinaryOp::Kind kLeft, CBinaryOp::Kind kRight>
bool CBinaryOp::Int32Result(const CBinaryOp* op, int32_t& r) {
  int32_t x, y;
  return ReadInt32<kLeft>(op->leftRead_, x) && ReadInt32<kRight>(op->rightRead_, y) && Int32Arith(kOp, x, y, r);
}

// The tree is read again by the general path when this fails: reading it
// changes nothing.
template <Int32Op kOp, CBinaryOp::Kind kLeft, CBinaryOp::Kind kRight>
bool CBinaryOp::Int32Value(const CBinaryOp* op, Value& out) {
  int32_t x, y;
  if (!ReadInt32<kLeft>(op->leftRead_, x) || !ReadInt32<kRight>(op->rightRead_, y)) return false;
  if constexpr (IsComparison(kOp)) {
    out.SetBool(Int32Holds(kOp, x, y));
    return true;
  } else {
    int32_t r;
    if (!Int32Arith(kOp, x, y, r)) return false;
    out.SetInt(r);
    return true;
  }
}

template <Int32Op kOp, CBinaryOp::Kind kLeft, CBinaryOp::Kind kRight>
int CBinaryOp::Int32Truth(const CBinaryOp* op) {
  int32_t x, y;
  if (!ReadInt32<kLeft>(op->leftRead_, x) || !ReadInt32<kRight>(op->rightRead_, y)) return -1;
  return Int32Holds(kOp, x, y);
}

// The routines of one operator, by the kinds of its left and right operands.
template <Int32Op kOp>
void CBinaryOp::SetInt32Routines() {
  using K = Kind;
  const auto left = size_t(leftRead_.kind()), right = size_t(rightRead_.kind());
  {
    static constexpr Int32ValueRoutine kTable[3][3] = {
        {&Int32Value<kOp, K::kSlot, K::kSlot>, &Int32Value<kOp, K::kSlot, K::kOp>, &Int32Value<kOp, K::kSlot, K::kMember>},
        {&Int32Value<kOp, K::kOp, K::kSlot>, &Int32Value<kOp, K::kOp, K::kOp>, &Int32Value<kOp, K::kOp, K::kMember>},
        {&Int32Value<kOp, K::kMember, K::kSlot>, &Int32Value<kOp, K::kMember, K::kOp>, &Int32Value<kOp, K::kMember, K::kMember>}};
    int32Value_ = kTable[left][right];
  }
  int32Result_ = nullptr;
  int32Truth_ = nullptr;
  if constexpr (IsComparison(kOp)) {
    static constexpr Int32TruthRoutine kTable[3][3] = {
        {&Int32Truth<kOp, K::kSlot, K::kSlot>, &Int32Truth<kOp, K::kSlot, K::kOp>, &Int32Truth<kOp, K::kSlot, K::kMember>},
        {&Int32Truth<kOp, K::kOp, K::kSlot>, &Int32Truth<kOp, K::kOp, K::kOp>, &Int32Truth<kOp, K::kOp, K::kMember>},
        {&Int32Truth<kOp, K::kMember, K::kSlot>, &Int32Truth<kOp, K::kMember, K::kOp>, &Int32Truth<kOp, K::kMember, K::kMember>}};
    int32Truth_ = kTable[left][right];
  }
  if constexpr (IsInt32Arith(kOp)) {
    static constexpr Int32ResultRoutine kTable[3][3] = {
        {&Int32Result<kOp, K::kSlot, K::kSlot>, &Int32Result<kOp, K::kSlot, K::kOp>, &Int32Result<kOp, K::kSlot, K::kMember>},
        {&Int32Result<kOp, K::kOp, K::kSlot>, &Int32Result<kOp, K::kOp, K::kOp>, &Int32Result<kOp, K::kOp, K::kMember>},
        {&Int32Result<kOp, K::kMember, K::kSlot>, &Int32Result<kOp, K::kMember, K::kOp>, &Int32Result<kOp, K::kMember, K::kMember>}};
    int32Result_ = kTable[left][right];
  }
}

void CBinaryOp::ChooseInt32Routines() {
  switch (int32Op_) {
    case Int32Op::kAdd: return SetInt32Routines<Int32Op::kAdd>();
    case Int32Op::kSubtract: return SetInt32Routines<Int32Op::kSubtract>();
    case Int32Op::kMultiply: return SetInt32Routines<Int32Op::kMultiply>();
    case Int32Op::kDiv: return SetInt32Routines<Int32Op::kDiv>();
    case Int32Op::kMod: return SetInt32Routines<Int32Op::kMod>();
    case Int32Op::kEqual: return SetInt32Routines<Int32Op::kEqual>();
    case Int32Op::kUnequal: return SetInt32Routines<Int32Op::kUnequal>();
    case Int32Op::kLess: return SetInt32Routines<Int32Op::kLess>();
    case Int32Op::kGreater: return SetInt32Routines<Int32Op::kGreater>();
    case Int32Op::kNotGreater: return SetInt32Routines<Int32Op::kNotGreater>();
    case Int32Op::kNotLess: return SetInt32Routines<Int32Op::kNotLess>();
    case Int32Op::kNone: break;
  }
  int32Value_ = nullptr;
  int32Result_ = nullptr;
  int32Truth_ = nullptr;
}

// A chain of left operands ("a + b + c ...") is walked in runs rather than
// one call per operator, so that long sums and joins cost little stack. The
// operators apply to one running result, innermost first. Operands read in
// place are not copied unless the operator's routine needs a value of its own.
void CBinaryOp::ComputeGeneral(CContext& context) {
  if (ComputeInPlace(context)) return;
  CheckStackRoom();
  // A comparison with a right operand read in place compares the left one
  // where it is: nothing runs between the two reads.
  if (rightRead_.slot && IsComparison(int32Op_) && !leftRead_.op) {
    const Value& left = Eval(operand_, context);
    value_.SetBool(ComparisonHolds(code_, CompareOperands(context, left, **rightRead_.slot)));
    ReleaseLeft();
    return;
  }
  if (shape_ != Shape::kUnknown && !leftRead_.op) return ComputePair(context);
  CBinaryOp* run[kChainRun];
  int32_t count = 0;
  CBinaryOp* innermost = this;
  run[count++] = this;
  while (count < kChainRun) {
    CBinaryOp* left = innermost->ChainedLeft();
    if (!left) break;
    innermost = left;
    run[count++] = innermost;
  }
  Value result;
  const Value* left = nullptr;
  if (Value** slot = innermost->LeftSlot())
    left = *slot;
  else
    result = innermost->operand_->Take(context);
  while (count > 0) {
    CBinaryOp* op = run[--count];
    // Computing the right operand may change the variable the left one reads.
    if (left && !op->rightRead_.slot) {
      result = *left;
      left = nullptr;
    }
    const Value& right = op->RightValue(context);
    Apply(context, result, left ? *left : result, right, op->code_);
    if (!op->rightRead_.slot) op->ReleaseRight();
    left = nullptr;
  }
  value_ = std::move(result);
}

// One operator whose left operand is no operator: the chain's first step.
void CBinaryOp::ComputePair(CContext& context) {
  Value result;
  const Value* left = leftSlot_ && rightRead_.slot ? *leftSlot_ : nullptr;
  if (!left) result = leftSlot_ ? **leftSlot_ : operand_->Take(context);
  const Value& right = RightValue(context);
  Apply(context, result, left ? *left : result, right, code_);
  if (!rightRead_.slot) ReleaseRight();
  value_ = std::move(result);
}

// Both slots are known only once Learn has decided the operator too.
bool CBinaryOp::ComputeInPlace(CContext& context) {
  if (!leftSlot_ || !rightRead_.slot) return false;
  const Value& left = **leftSlot_;
  const Value& right = **rightRead_.slot;
  // A comparison reads its operands where they are; other routines work on a copy.
  if (IsComparison(int32Op_)) {
    value_.SetBool(ComparisonHolds(code_, CompareOperands(context, left, right)));
    return true;
  }
  // The routine may reach code that evaluates this node again.
  Value result;
  Apply(context, result, left, right, code_);
  value_ = std::move(result);
  return true;
}

const Value& CBinaryOp::RightValue(CContext& context) {
  if (rightRead_.slot) return **rightRead_.slot;
  if (rightRead_.op) {
    rightRead_.op->CBinaryOp::Compute(context);
    return rightRead_.op->value_;
  }
  return Eval(right_, context);
}

CBinaryOp::Release CBinaryOp::LearnRelease(CValue* operand) {
  return IsComputedResult(operand) ? Release::kResult : Release::kKept;
}

CBinaryOp* CBinaryOp::ChainedLeft() {
  if (shape_ != Shape::kUnknown) return leftRead_.op;
  CValue* left = operand_;
  return left->Id() == ClassId::kBinaryOp ? static_cast<CBinaryOp*>(left) : nullptr;
}

void CAndOp::Compute(CContext& context) {
  CheckStackRoom();
  value_ = operand_->Take(context);
  if (ValueToBool(value_)) value_ = right_->Take(context);
}

void COrOp::Compute(CContext& context) {
  CheckStackRoom();
  value_ = operand_->Take(context);
  if (!ValueToBool(value_)) value_ = right_->Take(context);
}

}  // namespace runtime
