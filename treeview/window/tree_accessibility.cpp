/*
 * Supplies the tree's accessibility objects: one for the tree and one for the focused node's item,
 * made by the default provider and obtained through TLTAccessibilityFactory::ObjectOf. Each object
 * keeps only a live-tree number and looks the tree up on every query. Once the tree is gone, it
 * answers empty or invisible. AnswerAccessibleObject serves client-area object requests. The tree
 * sends focus, selection, state and name events only while its tree object exists and it has a
 * window.
 */
#include "treeview/window/tree_accessibility.h"

#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/live_trees.h"
#include "treeview/text/lazy_string_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

// The object number of a window's client area; the child numbers of the
// object itself and of its one child, the focused node's item.
constexpr std::int32_t kObjectClient = -4;
constexpr std::int32_t kChildSelf = 0;
constexpr std::int32_t kChildItem = 1;

// Names its tree by number, so a client holding it past the tree is safe.
class TLTTreeAccessibleBase : public ILTAccessible {
 public:
  explicit TLTTreeAccessibleBase(TBaseLazyTree& tree) : treeId_(LiveTreeId(&tree)) {}
  // Looked up afresh on each call; every member checks for null before using the tree.
  TBaseLazyTree* Tree() const override { return LiveTree(treeId_); }

 protected:
  // The tree's client rectangle on the screen, empty without a window.
  static Rect OnScreen(TBaseLazyTree& tree, const Rect& client) {
    // An empty client rectangle also gives an empty result. For example, client (0,0,200,100) with
    // the origin at (300,50) on screen becomes (300,50,500,150).
    if (!tree.HandleAllocated() || client.IsEmpty()) return {};
    const Point origin = tree.ClientToScreen({0, 0});
    return client.Offset(origin.x, origin.y);
  }

 private:
  std::uint32_t treeId_;
};

class TLTTreeAccessible : public TLTTreeAccessibleBase {
 public:
  using TLTTreeAccessibleBase::TLTTreeAccessibleBase;
  TLTAccessibleKind Kind() const override { return akTree; }
  String Name() override {
    TBaseLazyTree* tree = Tree();
    if (!tree) return {};
    // A set AccessibleName overrides the caption.
    return tree->AccessibleName.empty() ? tree->Caption() : tree->AccessibleName;
  }
  int Role() override { return acc_role::Outline; }
  std::uint32_t State() override {
    TBaseLazyTree* tree = Tree();
    if (!tree) return acc_state::Invisible;
    // Always focusable; invisible while the control is not showing.
    return acc_state::Focusable | (tree->Focused() ? acc_state::Focused : 0) |
           (tree->Showing() ? 0 : acc_state::Invisible);
  }
  Rect Location() override {
    TBaseLazyTree* tree = Tree();
    return tree ? OnScreen(*tree, tree->ClientRect()) : Rect{};
  }
  // The one child is the focused node's item.
  int ChildCount() override {
    TBaseLazyTree* tree = Tree();
    return tree && tree->FocusedNode() ? 1 : 0;
  }
  std::shared_ptr<ILTAccessible> Child(int number) override {
    TBaseLazyTree* tree = Tree();
    // Child numbers start at 1, as kChildItem does. Any other number, or a tree without a focused
    // node, yields null.
    if (number != 1 || !tree || !tree->FocusedNode()) return nullptr;
    return TLTAccessibilityFactory::ObjectOf(*tree, akItem);
  }
  // The tree object reports no parent.
  std::shared_ptr<ILTAccessible> Parent() override { return nullptr; }
  String Value() override { return {}; }
  String Description() override { return {}; }
};

class TLTItemAccessible : public TLTTreeAccessibleBase {
 public:
  using TLTTreeAccessibleBase::TLTTreeAccessibleBase;
  TLTAccessibleKind Kind() const override { return akItem; }
  String Name() override {
    TLTNode* node = nullptr;
    TBaseLazyTree* tree = TreeWithFocus(node);
    // Only string trees give node text; any other tree gives an empty name.
    auto* textTree = dynamic_cast<TCustomLazyStringTree*>(tree);
    return textTree ? textTree->NodeText(node, FocusedColumn(*tree)) : String();
  }
  int Role() override { return acc_role::OutlineItem; }
  std::uint32_t State() override {
    TLTNode* node = nullptr;
    TBaseLazyTree* tree = TreeWithFocus(node);
    if (!tree) return acc_state::Invisible;
    std::uint32_t state = acc_state::Focusable | acc_state::Selectable | (tree->Focused() ? acc_state::Focused : 0);
    if (tree->Selected(node)) state |= acc_state::Selected;
    // Expanded or collapsed is reported only for nodes with children.
    if (tree->HasChildren(node)) state |= tree->IsExpanded(node) ? acc_state::Expanded : acc_state::Collapsed;
    if (!tree->IsFullyVisible(node)) state |= acc_state::Invisible;
    return state;
  }
  Rect Location() override {
    TLTNode* node = nullptr;
    TBaseLazyTree* tree = TreeWithFocus(node);
    return tree ? OnScreen(*tree, tree->DisplayRect(node, NoColumn, false)) : Rect{};
  }
  int ChildCount() override { return 0; }
  std::shared_ptr<ILTAccessible> Child(int) override { return nullptr; }
  std::shared_ptr<ILTAccessible> Parent() override {
    TBaseLazyTree* tree = Tree();
    return tree ? TLTAccessibilityFactory::ObjectOf(*tree, akTree) : nullptr;
  }
  // The node's level, 0 at the top.
  String Value() override {
    TLTNode* node = nullptr;
    TBaseLazyTree* tree = TreeWithFocus(node);
    return tree ? IntToString(tree->NodeDepth(node)) : String();
  }
  String Description() override {
    TLTNode* node = nullptr;
    TBaseLazyTree* tree = TreeWithFocus(node);
    // The text comes from the tree's image text handler for the normal image.
    return tree ? tree->ImageText(node, ikNormal, FocusedColumn(*tree)) : String();
  }

 private:
  // The tree while it has a focused node (the node goes to node); else nil.
  TBaseLazyTree* TreeWithFocus(TLTNode*& node) const {
    TBaseLazyTree* tree = Tree();
    node = tree ? tree->FocusedNode() : nullptr;
    return node ? tree : nullptr;
  }
  static int FocusedColumn(TBaseLazyTree& tree) {
    // Without a focused column, the header's main column is used.
    return tree.FocusedColumn() >= 0 ? tree.FocusedColumn() : tree.Header().MainColumn();
  }
};

}  // namespace

std::shared_ptr<ILTAccessible> TLTDefaultAccessibilityProvider::CreateAccessible(TBaseLazyTree& tree,
                                                                                 TLTAccessibleKind kind) {
  // Any kind other than akTree gets an item object.
  if (kind == akTree) return std::make_shared<TLTTreeAccessible>(tree);
  return std::make_shared<TLTItemAccessible>(tree);
}

void RegisterTreeAccessibility() {
  TLTAccessibilityFactory& factory = TLTAccessibilityFactory::Instance();
  // The default provider is registered only when no provider exists yet, so one registered earlier
  // is kept.
  if (factory.Providers().empty()) factory.RegisterProvider(std::make_shared<TLTDefaultAccessibilityProvider>());
}

std::intptr_t AnswerAccessibleObject(TBaseLazyTree& tree, const Message& message) {
  // Only client-area object requests are answered, and only while the factory exists; otherwise 0
  // is returned.
  if (static_cast<std::int32_t>(message.lParam) != kObjectClient || !TLTAccessibilityFactory::Exists()) return 0;
  // Both objects are made once and kept.
  TLTAccessibilityFactory::ObjectOf(tree, akItem);
  const std::shared_ptr<ILTAccessible> object = TLTAccessibilityFactory::ObjectOf(tree, akTree);
  return object ? AccessibleObjectResult(*object, message.wParam) : 0;
}

void TBaseLazyTree::NotifyFocusChanged(TLTNode* node, int column) {
  // The handler runs even when no accessibility event can be sent.
  OnFocusChanged(this, node, column);
  if (!access_.TreeObject || !HandleAllocated()) return;
  // A client asking for the event's object gets the focused node's item.
  const std::int32_t child = node ? kChildItem : kChildSelf;
  Backend& backend = CurrentBackend();
  // Three events go out, in this order, for each focus change.
  for (std::uint32_t event : {acc_event::Focus, acc_event::Selection, acc_event::StateChange})
    backend.NotifyAccessibleEvent(Handle(), event, kObjectClient, child);
}

void TBaseLazyTree::TextChanged() {
  // An open edit is cancelled before the name change is announced.
  if (IsEditing()) CancelEditNode();
  if (access_.TreeObject && HandleAllocated())
    CurrentBackend().NotifyAccessibleEvent(Handle(), acc_event::NameChange, kObjectClient, kChildSelf);
}

String TBaseLazyTree::ImageText(TLTNode* node, TLTImageKind kind, int column) {
  String text;
  // The text stays empty when the handler leaves it untouched.
  OnGetImageText(this, node, kind, column, text);
  return text;
}

}  // namespace treeview
