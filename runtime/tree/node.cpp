/*
 * Base behaviour of program-tree nodes: counts the nodes alive, follows owner links for lookups
 * and the root, and does nothing by default elsewhere.
 */
#include "runtime/tree/node.h"

namespace runtime {

CNode::CNode(CNode* owner) : owner_(owner) { ++liveCount_; }

CNode::~CNode() { --liveCount_; }

void CNode::AddChild(CNode*) {}

const Value& CNode::Call(CContext&, CValueList*) { return DefaultValue(); }

void CNode::CallInto(CContext& context, CValueList* args, Value& out) { out = Call(context, args); }

// Lookups climb the owners until one overrides Lookup; an ownerless node finds nothing.
CValue* CNode::Lookup(TextView name) { return owner_ ? owner_->Lookup(name) : nullptr; }

void CNode::Declare(CNode*, TextView) {}

void CNode::VisitParts(CNodeVisitor&) {}

CNode* CNode::Root() {
  CNode* node = this;
  while (node->owner_) node = node->owner_;
  return node;
}

void CStatement::Execute(CContext&) {}

}  // namespace runtime
