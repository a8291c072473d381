// Operator nodes: each keeps its result in its own value. Unary and binary
// nodes hand their operand values to the operator table; "and" and "or"
// short-circuit and yield one of their operand values.
#pragma once
#include "runtime/ops/fast_numbers.h"
#include "runtime/ops/operator.h"
#include "runtime/tree/value_node.h"
#include "runtime/base/ref.h"

namespace runtime {

class CMemberRef;

class COpNode : public CValue {
public:
  using CValue::CValue;
  ~COpNode() override;

  ClassId Id() const override { return ClassId::kOpNode; }
  CValue* Operand() const { return operand_; }
  // Only the parent reads an operator's result, so it is handed over: a
  // text made here can then grow in place further up.
  Value Take(CContext& context) override;
  void VisitParts(CNodeVisitor& visitor) override;

protected:
  Ref<CValue> operand_;
};

class CUnaryOp : public COpNode {
public:
  using COpNode::COpNode;

  ClassId Id() const override { return ClassId::kUnaryOp; }
  // Takes over one reference of the operand.
  void Init(CValue* operand, Operator code);
  void Compute(CContext& context) override;
  void Resolve() override;
  Operator Code() const { return code_; }

protected:
  friend class CUnaryOpStreamer;

  // The operand's slot when it is read in place (SlotHolder), else null.
  // Decided on the first run that finds the operand resolved, so trees read
  // from images get it too.
  Value** LeftSlot();

  Operator code_ = Operator::kNone;
  Value** leftSlot_ = nullptr;
  bool leftKnown_ = false;
};

class CBinaryOp : public CUnaryOp {
public:
  using CUnaryOp::CUnaryOp;
  ~CBinaryOp() override;

  ClassId Id() const override { return ClassId::kBinaryOp; }
  // Takes over one reference of each operand.
  void Init(CValue* left, Operator code, CValue* right);
  // The left operand is evaluated first.
  void Compute(CContext& context) override;
  bool Truth(CContext& context) override;
  void VisitParts(CNodeVisitor& visitor) override;
  void Resolve() override;
  CValue* Left() const { return operand_; }
  CValue* Right() const { return right_; }
  // What Compute gives, for an Int32 tree whose values allow the Int32 path;
  // false (out untouched) where Compute must run.
  bool ComputeInt32Tree(Value& out) { return int32Value_ && int32Value_(this, out); }

protected:
  friend class CBinaryOpStreamer;

  // What the operands were found to be on the first run that found them
  // resolved: an Int32 tree has constants, variables and such trees below
  // it, nothing that can run code, and is worked out in Int32 arithmetic
  // while its values allow.
  enum class Shape : uint8_t { kUnknown, kInt32Tree, kGeneral };
  enum class Release : uint8_t { kUnknown, kResult, kKept };

  // How an operand is read: in place from a slot, as the result of an
  // operator below, or as a member the caches find (kMember is meant only
  // for an operand of an Int32 tree, whose operands are all of these).
  enum class Kind : uint8_t { kSlot, kOp, kMember };
  struct Operand {
    Value** slot = nullptr;
    CBinaryOp* op = nullptr;
    CMemberRef* member = nullptr;
    Kind kind() const { return slot ? Kind::kSlot : op ? Kind::kOp : Kind::kMember; }
  };

  // budget: how many levels of operators below may join the tree.
  void Learn(int32_t budget);
  static bool LearnOperand(CValue* operand, Operand& read, int32_t budget, bool& int32Tree, int32_t& height);
  // The Int32 routines of the tree's operator and operand kinds, chosen
  // once the shape is known. Each is false where a value is no Int32 or
  // the result would need the operator's routine.
  void ChooseInt32Routines();
  using Int32ValueRoutine = bool (*)(const CBinaryOp* op, Value& out);
  using Int32ResultRoutine = bool (*)(const CBinaryOp* op, int32_t& r);
  // For comparisons: 1 or 0 for what the comparison gives, -1 where it needs
  // the general path.
  using Int32TruthRoutine = int (*)(const CBinaryOp* op);
  template <Int32Op kOp, Kind kLeft, Kind kRight>
  static bool Int32Value(const CBinaryOp* op, Value& out);
  template <Int32Op kOp, Kind kLeft, Kind kRight>
  static bool Int32Result(const CBinaryOp* op, int32_t& r);
  template <Int32Op kOp, Kind kLeft, Kind kRight>
  static int Int32Truth(const CBinaryOp* op);
  template <Kind kKind>
  static bool ReadInt32(const Operand& operand, int32_t& v);
  template <Int32Op kOp>
  void SetInt32Routines();
  void ComputeGeneral(CContext& context);
  bool CompareTruth(CContext& context);
  void ComputePair(CContext& context);
  // Both operands read in place: no call can run between the two reads.
  bool ComputeInPlace(CContext& context);
  // The right operand's value, read where it is.
  const Value& RightValue(CContext& context);
  // Once the operator has used it: a right operand read from a node that
  // computed it lets go of what it owns.
  void ReleaseRight() { ReleaseOperand(right_, rightRelease_); }
  // The same for a left operand read in place by a comparison.
  void ReleaseLeft() { ReleaseOperand(operand_, leftRelease_); }
  static void ReleaseOperand(CValue* operand, Release& kind) {
    if (kind == Release::kUnknown) kind = LearnRelease(operand);
    if (kind == Release::kResult) operand->OwnValue().ReleaseOwned();
  }
  static Release LearnRelease(CValue* operand);
  // A left operand that is itself a plain binary operator joins the run.
  CBinaryOp* ChainedLeft();

  Ref<CValue> right_;
  // How the operands are read, set together once Learn knows both; a plain
  // binary operator is computed without the virtual call. The left slot is
  // leftSlot_ as well.
  Operand leftRead_;
  Operand rightRead_;
  Shape shape_ = Shape::kUnknown;
  Int32Op int32Op_ = Int32Op::kNone;
  // Levels of operators in the Int32 tree this one heads, itself included.
  uint8_t int32Height_ = 0;
  // Set for an Int32 tree: its value, and for arithmetic its result.
  Int32ValueRoutine int32Value_ = nullptr;
  Int32ResultRoutine int32Result_ = nullptr;
  Int32TruthRoutine int32Truth_ = nullptr;
  // Whether the operands' nodes compute their values (ReleaseOperand),
  // decided on their first release.
  Release rightRelease_ = Release::kUnknown;
  Release leftRelease_ = Release::kUnknown;
};

// The left value when it is false, else the right value; the code is unused.
class CAndOp : public CBinaryOp {
public:
  using CBinaryOp::CBinaryOp;
  ClassId Id() const override { return ClassId::kAndOp; }
  void Compute(CContext& context) override;
};

// The left value when it is true, else the right value; the code is unused.
class COrOp : public CBinaryOp {
public:
  using CBinaryOp::CBinaryOp;
  ClassId Id() const override { return ClassId::kOrOp; }
  void Compute(CContext& context) override;
};

}  // namespace runtime
