// The tree's own accessibility provider, the default one: an object for the
// tree (an outline named by AccessibleName or the caption) and one for its
// focused node (an outline item with the node's text, state, place and
// level). The tree unit registers it with the first tree.
#pragma once
#include "toolkit/core/messages.h"
#include "treeview/model/accessibility.h"

namespace treeview {

class TLTDefaultAccessibilityProvider : public ILTAccessibilityProvider {
 public:
  std::shared_ptr<ILTAccessible> CreateAccessible(TBaseLazyTree& tree, TLTAccessibleKind kind) override;
};

// Registers the default provider unless the factory has one already.
void RegisterTreeAccessibility();
// The answer to msg::GetObject: the tree's object for the client area.
std::intptr_t AnswerAccessibleObject(TBaseLazyTree& tree, const toolkit::Message& message);

}  // namespace treeview
