#include <vector>

#include "compile_fixture.h"
#include "runtime/compile/frame_analysis.h"
#include "runtime/compile/node_walk.h"
#include "runtime/value/var_stack.h"
#include "runtime/tree/function.h"
#include "runtime/tree/references.h"
#include "runtime/tree/variable.h"

using namespace runtime;

namespace {

// The name references below a node, nested functions included.
std::vector<CNameRef*> NameRefs(CNode* root, TextView name) {
  std::vector<CNameRef*> found;
  size_t budget = size_t(CNode::LiveCount());
  WalkParts(root, true, budget, [&](CNode* node) {
    if (node->Id() == ClassId::kNameRef && SameName(static_cast<CNameRef*>(node)->RefName(), name))
      found.push_back(static_cast<CNameRef*>(node));
  });
  return found;
}

CFunction* FunctionNamed(CModule* module, TextView name) {
  CValue* variable = module->FindOwn(name);
  return variable ? FunctionOf(variable->OwnValue()) : nullptr;
}

OnEntry EntryOf(CFunction* function, TextView local) {
  CValue* variable = function->FindInScope(local);
  EXPECT_TRUE(variable && variable->Id() == ClassId::kStackVariable) << Narrow(local);
  return static_cast<CStackVariable*>(variable)->Stack()->WhatOnEntry();
}

}  // namespace

// A name found in its own function's scope cannot be hidden by a name
// declared at run time: it is resolved at load. One found outside waits
// for its first use.
TEST_F(CompileTest, NamesInTheirOwnFunctionResolveAtLoadAndOthersOnFirstUse) {
  CModule* module = Compile(
      "var g = 1;\n"
      "qel f(a) var b = a; return b + g; end qel;\n"
      "var top = g;\n"
      "?. f(41);\n");
  CFunction* f = FunctionNamed(module, QT("f"));
  ASSERT_TRUE(f);
  for (const char* local : {"a", "b"})
    for (CNameRef* ref : NameRefs(f, Widen(local))) EXPECT_TRUE(ref->ResolvedTarget()) << local;
  const std::vector<CNameRef*> outside = NameRefs(f, QT("g"));
  ASSERT_EQ(outside.size(), 1u);
  EXPECT_FALSE(outside[0]->ResolvedTarget());
  for (CNameRef* ref : NameRefs(module, QT("g"))) {
    if (ref == outside[0]) continue;
    EXPECT_TRUE(ref->ResolvedTarget()) << "module level";
  }
  EXPECT_EQ(Output(module), "42\r\n");
  EXPECT_TRUE(outside[0]->ResolvedTarget());
}

// A call copies from the calling level only the locals that something may
// read before the call sets them.
TEST_F(CompileTest, TheFrameAnalysisSharesOnlyLocalsThatMayBeReadFirst) {
  CModule* module = Compile(
      "qel f(n)\n"
      "  var first = n; ?, first;\n"
      "  ?, early; var early = 1;\n"
      "  var maybe; if n > 0 then maybe = 1; end if; ?, maybe;\n"
      "  var nested = 2; var g = { return nested; };\n"
      "  var member = 3;\n"
      "  var keyed = 4;\n"
      "  var kept = 5; var literal = [v: kept];\n"
      "  var deferredArg = 6; var d = qel f(deferredArg);\n"
      "  var copied = 7; var fresh = new [v: copied];\n"
      "  for i = 1 to 2 loop var unused = i; end loop;\n"
      "  if n < 2 then f(n + 1); end if;\n"
      "end qel;\n"
      "var o = [member: 1]; ?, o.member; ?, f[\"keyed\"];\n"
      "f(0);\n");
  CFunction* f = FunctionNamed(module, QT("f"));
  ASSERT_TRUE(f);
  EXPECT_EQ(EntryOf(f, QT("n")), OnEntry::kSetByCall);
  EXPECT_EQ(EntryOf(f, QT("result")), OnEntry::kSetByCall);
  EXPECT_EQ(EntryOf(f, QT("first")), OnEntry::kCleared);
  EXPECT_EQ(EntryOf(f, QT("g")), OnEntry::kCleared);
  EXPECT_EQ(EntryOf(f, QT("copied")), OnEntry::kCleared) << "a literal under new copies at once";
  EXPECT_EQ(EntryOf(f, QT("early")), OnEntry::kShared) << "read before it is set";
  EXPECT_EQ(EntryOf(f, QT("maybe")), OnEntry::kShared) << "set on one way only";
  EXPECT_EQ(EntryOf(f, QT("nested")), OnEntry::kShared) << "read by a nested function";
  EXPECT_EQ(EntryOf(f, QT("member")), OnEntry::kShared) << "a member of that name is read";
  EXPECT_EQ(EntryOf(f, QT("keyed")), OnEntry::kShared) << "an index with that constant key is read";
  EXPECT_EQ(EntryOf(f, QT("kept")), OnEntry::kShared) << "a literal keeps its name";
  EXPECT_EQ(EntryOf(f, QT("deferredArg")), OnEntry::kShared) << "a deferred call keeps its name";
  EXPECT_EQ(Output(module), "1  0   1 1 1 2 1 1 ");
}

// Each function's analysis walks what is nested in it: named functions
// nested n deep would take n * n steps. The steps stay linear in the
// module's size, and the nest still runs.
TEST_F(CompileTest, TheFrameAnalysisOfDeepNestsStaysLinear) {
  const auto nest = [](int depth) {
    std::string source;
    for (int i = 0; i < depth; ++i) source += "qel f" + std::to_string(i) + "(n) var v = n; ";
    for (int i = 0; i < depth; ++i) source += "return v; end qel; ";
    return source + "?, f0(7);\n";
  };
  uint64_t steps[2];
  for (int i = 0; i < 2; ++i) {
    const uint64_t before = FrameAnalysisSteps();
    CModule* module = Compile(nest(i == 0 ? 2000 : 8000).c_str());
    steps[i] = FrameAnalysisSteps() - before;
    EXPECT_EQ(Output(module), "7 ");
  }
  EXPECT_LT(steps[1], steps[0] * 5) << steps[0] << " then " << steps[1];
}
