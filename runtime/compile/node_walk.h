// A walk over the nodes of a program tree, for passes that look at a whole
// module after it is built.
#pragma once
#include <cstddef>
#include <vector>

#include "runtime/tree/node.h"

namespace runtime {

// Hands each node below a root (the root first) to each, without recursion;
// nested functions are handed over but not entered unless intoFunctions.
// Each node handed over takes one step of the budget, which walks share:
// trees the compiler makes share no nodes, but a damaged image may share
// them or hold cycles, and a pass may walk nested parts again. A walk that
// finds the budget spent stops, and is false.
template <class Each>
bool WalkParts(CNode* root, bool intoFunctions, std::size_t& budget, Each each) {
  struct Collect final : CNodeVisitor {
    std::vector<CNode*> stack;
    void Visit(CNode* node) override {
      if (node) stack.push_back(node);
    }
  };
  Collect collect;
  if (root) collect.stack.push_back(root);
  while (!collect.stack.empty()) {
    if (budget == 0) return false;
    --budget;
    CNode* node = collect.stack.back();
    collect.stack.pop_back();
    each(node);
    if (node != root && !intoFunctions && node->AsFunction()) continue;
    node->VisitParts(collect);
  }
  return true;
}

}  // namespace runtime
