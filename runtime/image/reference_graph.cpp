/*
 * Records each reference between an image's records. Holder and held lists are kept for counted
 * and consumed references only. Add refuses one that would close a cycle, using a two-way search
 * whose total work draws on one budget. CheckComplete checks the finished graph, and HoldersFirst
 * orders records so that holders come before what they hold.
 */
#include "runtime/image/reference_graph.h"

#include "runtime/image/streamer.h"

namespace runtime {

ReferenceGraph::ReferenceGraph(int32_t records, int64_t stepBudget)
    : records_(records), below_(records, 0), above_(records, 0), stepBudget_(stepBudget) {}

void ReferenceGraph::Add(int32_t holder, int32_t target, ReferenceKind kind) {
  Record& held = records_[target];
  ++held.references;
  // Plain references are only counted; breakable ones just mark their target as held and stay out
  // of the lists, so cycles through them are allowed.
  if (kind == ReferenceKind::kPlain) return;
  if (kind == ReferenceKind::kBreakable) {
    held.heldBreakably = true;
    return;
  }
  // If the target already reaches the holder, holder to target closes a cycle; a record holding
  // itself counts as one.
  if (Reaches(target, holder)) RaiseBadFormat();
  held.holders.push_back(holder);
  held.consumed = held.consumed || kind == ReferenceKind::kConsumed;
  records_[holder].held.push_back(target);
}

// Searches down from one end and up from the other in turn, so the cost is
// that of the smaller side: a shared leaf deep in a tree, or a big subtree
// held near the root, is cheap either way. Meeting the other side's marks
// closes a path.
bool ReferenceGraph::Reaches(int32_t from, int32_t to) {
  if (from == to) return true;
  // A search is pointless if from holds nothing or to has no holders.
  if (records_[from].held.empty() || records_[to].holders.empty()) return false;
  // A new generation makes the earlier marks stale without clearing the arrays.
  ++generation_;
  std::vector<int32_t> down{from};
  std::vector<int32_t> up{to};
  below_[from] = generation_;
  above_[to] = generation_;
  while (!down.empty() && !up.empty()) {
    const Record& lower = records_[down.back()];
    down.pop_back();
    Spend(lower.held);
    for (int32_t next : lower.held) {
      // A record reached downward that already carries an upward mark joins from to to.
      if (above_[next] == generation_) return true;
      if (below_[next] == generation_) continue;
      below_[next] = generation_;
      down.push_back(next);
    }
    const Record& upper = records_[up.back()];
    up.pop_back();
    Spend(upper.holders);
    for (int32_t next : upper.holders) {
      if (below_[next] == generation_) return true;
      if (above_[next] == generation_) continue;
      above_[next] = generation_;
      up.push_back(next);
    }
  }
  return false;
}

void ReferenceGraph::Spend(const std::vector<int32_t>& edges) {
  // Each expanded record costs one plus its edges, taken from the budget the constructor set for
  // all Add calls.
  stepBudget_ -= 1 + static_cast<int64_t>(edges.size());
  if (stepBudget_ < 0) RaiseBadFormat();
}

void ReferenceGraph::CheckComplete() const {
  // Record 0, the root, is the one that needs no holder.
  for (std::size_t i = 1; i < records_.size(); ++i)
    if (records_[i].holders.empty() && !records_[i].heldBreakably) RaiseBadFormat();
  for (const Record& r : records_)
    if (r.consumed && r.references != 1) RaiseBadFormat();
  // Records on a cycle never reach zero unreleased holders, so a shorter order means a cycle.
  if (HoldersFirst().size() != records_.size()) RaiseBadFormat();
}

std::vector<int32_t> ReferenceGraph::HoldersFirst() const {
  std::vector<int32_t> unreleased(records_.size());
  std::vector<int32_t> order;
  order.reserve(records_.size());
  for (std::size_t i = 0; i < records_.size(); ++i) {
    unreleased[i] = static_cast<int32_t>(records_[i].holders.size());
    if (unreleased[i] == 0) order.push_back(static_cast<int32_t>(i));
  }
  // Each record joins the order once its last holder is placed; holding a record twice lists it
  // twice in held, so it is decremented twice.
  for (std::size_t next = 0; next < order.size(); ++next)
    for (int32_t target : records_[order[next]].held)
      if (--unreleased[target] == 0) order.push_back(target);
  return order;
}

}  // namespace runtime
