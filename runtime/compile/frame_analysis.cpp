#include "runtime/compile/frame_analysis.h"

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "runtime/compile/node_walk.h"
#include "runtime/stack_guard.h"
#include "runtime/value/var_stack.h"
#include "runtime/value/convert.h"
#include "runtime/tree/block.h"
#include "runtime/tree/call.h"
#include "runtime/tree/object_value.h"
#include "runtime/tree/control_nodes.h"
#include "runtime/tree/function.h"
#include "runtime/tree/loops.h"
#include "runtime/tree/references.h"
#include "runtime/tree/statements.h"
#include "runtime/tree/variable.h"

namespace runtime {

namespace {

// Far more than a module of ordinary depth needs (each function's walks go
// once over its body and once over what is nested in it).
constexpr size_t kAnalysisStepsPerNode = 64;
constexpr size_t kAnalysisSteps = 1 << 16;

uint64_t stepsWalked = 0;

// Counts the steps a module's analyses took, however they end.
class CStepTally {
public:
  explicit CStepTally(const size_t& budget) : budget_(budget), start_(budget) {}
  ~CStepTally() { stepsWalked += start_ - budget_; }
  CStepTally(const CStepTally&) = delete;
  CStepTally& operator=(const CStepTally&) = delete;

private:
  const size_t& budget_;
  size_t start_;
};

// Names compare as the name tables compare them: ASCII letters in one case.
using NameSet = std::unordered_set<std::u16string>;

std::u16string NameKey(TextView name) {
  std::u16string key;
  key.reserve(name.size());
  for (const Char c : name) {
    char16_t unit = char16_t(CodeUnit(c));
    if (unit >= u'a' && unit <= u'z') unit = char16_t(unit - 32);
    key.push_back(unit);
  }
  return key;
}

// The flow of one function's statements: which locals each point has set
// on every path to it, and which locals some path reads before setting.
class CFrameFlow {
public:
  CFrameFlow(CFunction* function, size_t& limit)
      : function_(function), levels_(function->Levels()), limit_(limit), readFirst_(size_t(levels_->LocalCount())) {}

  // False when the statements nest too deep to follow.
  bool Run() {
    Assigned set(readFirst_.size());
    for (int32_t i = 0; i < CValueList::ArgCount(function_->Parameters()); ++i) Set(function_->Parameters()->At(i), set);
    Set(function_->ResultVariable(), set);
    Block(function_->BodyIfAny(), set);
    return !abandoned_;
  }

  bool ReadFirst(int32_t local) const { return readFirst_[size_t(local)]; }
  // The function's own local that a node stands for, or -1.
  int32_t LocalOf(CNode* node) const {
    if (node && node->Id() == ClassId::kNameRef) node = static_cast<CNameRef*>(node)->ResolvedTarget();
    if (!node || node->Id() != ClassId::kStackVariable) return -1;
    CVarStack* stack = static_cast<CStackVariable*>(node)->Stack();
    if (!stack || stack->Levels() != levels_) return -1;
    const int32_t index = stack->Index();
    return index >= 0 && size_t(index) < readFirst_.size() ? index : -1;
  }

private:
  using Assigned = std::vector<bool>;

  void Set(CNode* variable, Assigned& set) const {
    if (const int32_t local = LocalOf(variable); local >= 0) set[size_t(local)] = true;
  }

  // Every local read below the expression, nested functions left out (they
  // run later, and the names they read are copied anyway).
  void Reads(CNode* expression, const Assigned& set) {
    const bool walked = WalkParts(expression, false, limit_, [&](CNode* node) {
      if (node->AsFunction()) return;
      if (const int32_t local = LocalOf(node); local >= 0 && !set[size_t(local)]) readFirst_[size_t(local)] = true;
    });
    if (!walked) abandoned_ = true;
  }

  void Block(CBlock* block, Assigned& set) {
    if (!block) return;
    for (int32_t i = 0; i < block->ChildCount() && !abandoned_; ++i) Statement(block->Child(i), set);
  }

  // A branch starts from what is set before it; after the choice only what
  // every way through set counts.
  void Branches(CSelectNode* select, Assigned& set) {
    Assigned joined;
    bool first = true;
    auto join = [&](const Assigned& out) {
      if (first) {
        joined = out;
        first = false;
        return;
      }
      for (size_t i = 0; i < joined.size(); ++i) joined[i] = joined[i] && out[i];
    };
    for (int32_t i = 0; i < select->ConditionCount(); ++i) {
      Reads(select->Condition(i), set);
      Assigned branch = set;
      Block(select->Branch(i), branch);
      join(branch);
    }
    Assigned otherwise = set;
    Block(select->ElseBlock(), otherwise);
    join(otherwise);
    set = joined;
  }

  // Statements that may not run (a loop's body, a try's blocks) add
  // nothing to what is set after them.
  void Statement(CNode* node, Assigned& set) {
    if (!node) return;
    if (!HasStackRoom()) {
      abandoned_ = true;
      return;
    }
    switch (node->Id()) {
      case ClassId::kBlock:
        return Block(static_cast<CBlock*>(node), set);
      case ClassId::kAssignStmt: {
        auto* assign = static_cast<CAssignStmt*>(node);
        Reads(assign->Expression(), set);
        if (LocalOf(assign->Target()) >= 0)
          Set(assign->Target(), set);
        else
          Reads(assign->Target(), set);
        return;
      }
      case ClassId::kSelectNode:
        return Branches(static_cast<CSelectNode*>(node), set);
      case ClassId::kCaseNode: {
        auto* choice = static_cast<CCaseNode*>(node);
        Reads(choice->Selector(), set);
        Set(choice->Subject(), set);
        return Branches(choice, set);
      }
      case ClassId::kLoopNode: {
        auto* loop = static_cast<CLoopNode*>(node);
        Reads(loop->LoopCondition(), set);
        Assigned body = set;
        return Block(loop->BodyIfAny(), body);
      }
      case ClassId::kForNode: {
        auto* loop = static_cast<CForNode*>(node);
        Reads(loop->Start(), set);
        Reads(loop->Limit(), set);
        Reads(loop->Step(), set);
        Assigned body = set;
        Set(loop->Variable(), body);
        return Block(loop->BodyIfAny(), body);
      }
      case ClassId::kForEachNode: {
        auto* loop = static_cast<CForEachNode*>(node);
        Reads(loop->Collection(), set);
        Assigned body = set;
        Set(loop->ValueVariable(), body);
        Set(loop->IndexVariable(), body);
        Set(loop->KeyVariable(), body);
        return Block(loop->BodyIfAny(), body);
      }
      case ClassId::kTryNode: {
        auto* guarded = static_cast<CTryNode*>(node);
        Assigned body = set, except = set, finally = set;
        Block(guarded->BodyIfAny(), body);
        Set(guarded->MessageVariable(), except);
        Block(guarded->ExceptBlock(), except);
        return Block(guarded->FinallyBlock(), finally);
      }
      case ClassId::kFunction:
      case ClassId::kModule:
        return;
      default:
        // Expression statements, jumps, and anything else: what they read.
        return Reads(node, set);
    }
  }

  CFunction* function_;
  CVarLevels* levels_;
  size_t& limit_;
  std::vector<bool> readFirst_;
  bool abandoned_ = false;
};

// Nodes that keep a name to read it later, at whatever level is current
// then: an object literal's members (computed once, a name stays a name)
// and a deferred call's arguments. A literal under "new" is copied with
// the values it reads at once, and keeps nothing.
bool KeepsNamesForLater(CNode* node, const std::unordered_set<CNode*>& copied) {
  if (node->Id() == ClassId::kObjectValue) return !copied.count(node);
  return node->Id() == ClassId::kCall && static_cast<CCall*>(node)->Deferred();
}

// "eval" reads names where its receiver stands: anywhere inside the function.
bool EvaluatesNames(CBlock* body, size_t& limit) {
  bool evaluates = false;
  const bool walked = WalkParts(body, true, limit, [&](CNode* node) {
    evaluates = evaluates || (node->Id() == ClassId::kMemberRef && SameName(static_cast<CNameRef*>(node)->RefName(), QT("eval")));
  });
  return evaluates || !walked;
}

void AnalyseFunction(CFunction* function, const NameSet& memberNames, size_t& limit) {
  // Class variables are an instance's members while its methods run.
  CBlock* body = function->BodyIfAny();
  if (function->IsClass() || !body || EvaluatesNames(body, limit)) return;
  CFrameFlow flow(function, limit);
  if (!flow.Run()) return;
  // The blocks that declare the function's locals, and the names read by
  // the functions nested in it.
  std::vector<CBlock*> blocks;
  NameSet nested;
  // Literals copied by "new", and the locals read later: through a kept
  // name, or handed over by a nested function (var x there is the variable
  // itself, and the nested function may run at any level).
  std::unordered_set<CNode*> copied;
  std::vector<bool> kept(size_t(function->Levels()->LocalCount()));
  bool complete = true;
  const bool walked = WalkParts(body, false, limit, [&](CNode* node) {
    if (CBlock* block = node->AsBlock()) blocks.push_back(block);
    if (node->AsFunction())
      complete = WalkParts(node, true, limit, [&](CNode* part) {
        if (part->Id() == ClassId::kNameRef)
          nested.insert(NameKey(static_cast<CNameRef*>(part)->RefName()));
        else if (const int32_t local = flow.LocalOf(part); local >= 0)
          kept[size_t(local)] = true;
      }) && complete;
    if (node->Id() == ClassId::kCopyExpr)
      complete = WalkParts(static_cast<CCopyExpr*>(node)->Operand(), false, limit, [&](CNode* part) {
        if (part->Id() == ClassId::kObjectValue) copied.insert(part);
      }) && complete;
    if (KeepsNamesForLater(node, copied))
      complete = WalkParts(node, false, limit, [&](CNode* part) {
        if (const int32_t local = flow.LocalOf(part); local >= 0) kept[size_t(local)] = true;
      }) && complete;
  });
  if (!walked || !complete) return;
  for (CBlock* block : blocks)
    for (int32_t i = 0; i < block->NameCount(); ++i) {
      CValue* variable = block->NameAt(i);
      const int32_t local = flow.LocalOf(variable);
      if (local < 0) continue;
      CVarStack* stack = static_cast<CStackVariable*>(variable)->Stack();
      if (stack->WhatOnEntry() != OnEntry::kCopied && stack->WhatOnEntry() != OnEntry::kShared) continue;
      const std::u16string key = NameKey(variable->Name());
      const bool readElsewhere = flow.ReadFirst(local) || kept[size_t(local)] || nested.count(key) || memberNames.count(key);
      // A local read before its level sets it reads the level below's value
      // itself, until its level writes it.
      stack->SetOnEntry(readElsewhere ? OnEntry::kShared : OnEntry::kCleared);
    }
}

}  // namespace

void AnalyseFrames(CModule* module, const std::vector<CFunction*>& functions, size_t nodeCount) {
  if (functions.empty()) return;
  // Each function's walks enter the functions nested in it, so deep nests
  // would cost the square of their depth: the functions the budget does not
  // reach keep their locals shared, as the language has them.
  size_t budget = nodeCount * kAnalysisStepsPerNode + kAnalysisSteps;
  const CStepTally tally(budget);
  NameSet memberNames;
  const bool walked = WalkParts(module, true, budget, [&](CNode* node) {
    if (node->Id() == ClassId::kMemberRef) memberNames.insert(NameKey(static_cast<CNameRef*>(node)->RefName()));
    // f["x"] reads the member x; a key computed at run time is caught when
    // it reaches a function's local (the member lookup makes it copied).
    if (node->Id() == ClassId::kIndexRef)
      if (CValue* key = static_cast<CIndexRef*>(node)->Key(); key && key->Id() == ClassId::kValue)
        memberNames.insert(NameKey(ToText(key->ValueRef())));
  });
  if (!walked) return;
  for (CFunction* function : functions) AnalyseFunction(function, memberNames, budget);
}

uint64_t FrameAnalysisSteps() { return stepsWalked; }

}  // namespace runtime
