#include "runtime/compile/resolve_pass.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "runtime/compile/frame_analysis.h"
#include "runtime/tree/block.h"
#include "runtime/tree/function.h"

namespace runtime {

namespace {

// Walks the tree without recursion (trees nest as deep as the source) and
// resolves each node after its parts, so that a node deciding how to read
// an operand sees the operand resolved. A compiled tree shares no nodes;
// a damaged image may share them or hold cycles, and a walk that takes
// more steps than there are nodes stops there, the rest left to first use.
class CResolveWalk final : public CNodeVisitor {
public:
  // False when the walk stopped early.
  bool Run(CNode* root) {
    const size_t limit = size_t(CNode::LiveCount()) + 1;
    Visit(root);
    while (!pending_.empty()) {
      auto [node, partsSeen] = pending_.back();
      if (partsSeen) {
        pending_.pop_back();
        node->Resolve();
        if (CFunction* function = node->AsFunction()) functions_.push_back(function);
        continue;
      }
      if (++steps_ > limit) return false;
      pending_.back().second = true;
      node->VisitParts(*this);
    }
    return true;
  }

  void Visit(CNode* node) override {
    if (node) pending_.emplace_back(node, false);
  }

  // Innermost first: the order in which Run finished them.
  const std::vector<CFunction*>& Functions() const { return functions_; }
  size_t NodeCount() const { return steps_; }

private:
  std::vector<std::pair<CNode*, bool>> pending_;
  std::vector<CFunction*> functions_;
  size_t steps_ = 0;
};

}  // namespace

void ResolveModule(CModule* module) {
  if (!module) return;
  CResolveWalk walk;
  if (walk.Run(module)) AnalyseFrames(module, walk.Functions(), walk.NodeCount());
}

}  // namespace runtime
