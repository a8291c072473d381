#include "runtime/compile/resolve_pass.h"

#include <cstddef>
#include <unordered_set>
#include <utility>
#include <vector>

#include "runtime/compile/frame_analysis.h"
#include "runtime/tree/block.h"
#include "runtime/tree/function.h"

namespace runtime {

namespace {

// Walks the tree without recursion (trees nest as deep as the source) and
// resolves each node after its parts, so that a node deciding how to read
// an operand sees the operand resolved.
class CResolveWalk final : public CNodeVisitor {
public:
  void Run(CNode* root) {
    Visit(root);
    while (!pending_.empty()) {
      auto [node, partsSeen] = pending_.back();
      if (partsSeen) {
        pending_.pop_back();
        node->Resolve();
        if (CFunction* function = node->AsFunction()) functions_.push_back(function);
        continue;
      }
      pending_.back().second = true;
      node->VisitParts(*this);
    }
  }

  void Visit(CNode* node) override {
    if (node && seen_.insert(node).second) pending_.emplace_back(node, false);
  }

  // Innermost first: the order in which Run finished them.
  const std::vector<CFunction*>& Functions() const { return functions_; }
  size_t NodeCount() const { return seen_.size(); }

private:
  std::vector<std::pair<CNode*, bool>> pending_;
  std::unordered_set<CNode*> seen_;
  std::vector<CFunction*> functions_;
};

}  // namespace

void ResolveModule(CModule* module) {
  if (!module) return;
  CResolveWalk walk;
  walk.Run(module);
  AnalyseFrames(module, walk.Functions(), walk.NodeCount());
}

}  // namespace runtime
