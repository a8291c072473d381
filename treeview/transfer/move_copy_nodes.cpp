// Moving and copying nodes within a tree and between trees of the process,
// and inserting transferred tree data. Within a tree a move relinks the
// records; between trees nodes travel as node chunks.
#include <algorithm>
#include <cstring>

#include "toolkit/controls/data_object.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/model/node_chunks.h"
#include "treeview/model/update_bracket.h"
#include "treeview/transfer/clipboard_formats.h"
#include "treeview/transfer/ole_memory_stream.h"

namespace treeview {

using namespace toolkit;

namespace {

constexpr int kTransferVersion = 2;

// The hidden root has no siblings.
TLTNodeAttachMode RootMode(TLTNodeAttachMode mode) {
  if (mode == amInsertBefore) return amAddChildFirst;
  if (mode == amInsertAfter) return amAddChildLast;
  return mode;
}

// A stream medium is read once, from where it stands as far as it really
// goes, so the chunk checks hold against the bytes that came; a stream that
// fails to read refuses the data.
bool ReadToEnd(Stream& from, MemoryStream& into) {
  try {
    std::uint8_t piece[65536];
    for (std::int64_t got; (got = from.Read(piece, sizeof piece)) > 0;) into.WriteBuffer(piece, got);
  } catch (const StreamError&) {
    return false;
  }
  into.SetPosition(0);
  return true;
}

}  // namespace

// Moves and copies: what they do to the nodes of one tree.
class TLTNodeTransfer {
 public:
  explicit TLTNodeTransfer(TBaseLazyTree& tree) : tree_(tree) {}
  // Writes the chunks of a node (or of its children only) and rewinds.
  void WriteChunks(Stream& stream, TLTNode* source, bool childrenOnly);
  // Takes a node out of its place, settling the counts it leaves.
  void Detach(TLTNode* node);
  // Initialises a target and asks for its children before anything joins
  // them, so that children still to come are not hidden for good.
  void PrepareTarget(TLTNode* target);
  // Reads node chunks from a stream into new nodes at a target, asking
  // OnNodeCopying for each; answers the first node kept.
  TLTNode* InsertChunks(Stream& stream, TLTNode* target, TLTNodeAttachMode mode, TChangeReason reason);

 private:
  TBaseLazyTree& tree_;
};

void TLTNodeTransfer::WriteChunks(Stream& stream, TLTNode* source, bool childrenOnly) {
  if (childrenOnly) {
    for (TLTNode* c = source->FirstChild; c; c = c->NextSibling) tree_.WriteNodeChunk(stream, c);
  } else {
    tree_.WriteNodeChunk(stream, source);
  }
  stream.SetPosition(0);
}

bool TBaseLazyTree::HasAncestor(TLTNode* node, TLTNode* ancestor) const {
  if (!node || !ancestor || node == ancestor) return false;
  for (TLTNode* n = node->Parent; n && n != root_; n = n->Parent)
    if (n == ancestor) return true;
  return false;
}

void TLTNodeTransfer::Detach(TLTNode* node) {
  tree_.InterruptValidation();
  TLTNode* parent = node->Parent;
  tree_.AdjustTotalHeights(parent, -tree_.HeightContribution(node));
  tree_.visibleCount_ -= tree_.VisibleContribution(node);
  tree_.AdjustTotalCounts(parent, -static_cast<std::int64_t>(node->TotalCount));
  tree_.UnlinkNode(node, true);
  if (parent != tree_.root_) {
    bool anyShown = false;
    for (TLTNode* n = parent->FirstChild; n && !anyShown; n = n->NextSibling) anyShown = tree_.IsEffectivelyVisible(n);
    if (anyShown || !parent->FirstChild)
      parent->Clear(nfAllChildrenHidden);
    else
      parent->Set(nfAllChildrenHidden);
  }
  tree_.DropCache();
}

void TLTNodeTransfer::PrepareTarget(TLTNode* target) {
  if (target == tree_.root_) return;
  if (!target->Has(nfInitialized)) tree_.InitNodeNow(target);
  if (target->Has(nfHasChildren) && target->ChildCount == 0) tree_.InitChildCount(target);
}

void TBaseLazyTree::MoveNode(TLTNode* source, TLTNode* target, TLTNodeAttachMode mode, bool childrenOnly) {
  if (!source) return;
  TreeAssert(TreeOfNode(source) == this, u"The source tree must contain the source node.");
  // A dragged node stays unless this move takes it into another tree.
  if (states_.Has(tsOLEDragging)) transfer_.KeptInDrag.push_back(source);
  const bool wanted = target != source || ((mode == amInsertBefore || mode == amInsertAfter) && childrenOnly);
  if (!wanted || mode == amNoWhere || source == root_ || ReadOnly()) return;
  TBaseLazyTree* destination = this;
  if (!target) {
    target = root_;
    mode = amAddChildFirst;
  } else {
    destination = TreeOfNode(target);
  }
  if (target == destination->root_) mode = RootMode(mode);
  TLTNodeTransfer(*destination).PrepareTarget(target);
  TLTNode* shownTarget = target == destination->root_ ? nullptr : target;
  bool allowed = true;
  TLTNode* reported = nullptr;
  OnNodeMoving(this, source, shownTarget, allowed);
  if (allowed && destination == this) {
    if (target != source && HasAncestor(target, source))
      throw ELazyTreeError(2001, u"Target node cannot be a child node of the node to be moved.");
    std::vector<TLTNode*> moving;
    if (childrenOnly) {
      for (TLTNode* c = source->FirstChild; c; c = c->NextSibling) moving.push_back(c);
      // Taken from the last, each new first child keeps the order.
      if (mode == amAddChildFirst) std::reverse(moving.begin(), moving.end());
    } else {
      moving.push_back(source);
      reported = source;
    }
    for (TLTNode* node : moving) {
      TLTNodeTransfer(*this).Detach(node);
      LinkNode(node, target, this, mode);
      OnNodeMoved(this, node);
    }
  } else if (allowed) {
    MemoryStream stream;
    TLTNodeTransfer(*this).WriteChunks(stream, source, childrenOnly);
    {
      TLTUpdateBracket bracket(*destination);
      while (stream.Position() < stream.Size()) {
        TLTNode* node = destination->MakeNewNode();
        destination->LinkNode(node, target, destination, mode);
        destination->LoadIntoNode(stream, kTransferVersion, node);
        OnNodeMoved(this, node);
      }
    }
    TLTUpdateBracket bracket(*this);
    if (childrenOnly)
      DeleteChildren(source, false);
    else
      DeleteNode(source, true);
  }
  DropCache();
  if (change_.UpdateCount == 0 && allowed) {
    InvalidateCacheAndQueue();
    if (HandleAllocated()) RefreshScrollBars(true);
    Invalidate();
    if (destination != this) destination->Invalidate();
  }
  StructureChange(reported, crNodeMoved);
}

TLTNode* TLTNodeTransfer::InsertChunks(Stream& stream, TLTNode* target, TLTNodeAttachMode mode, TChangeReason reason) {
  // Everything is checked before the first node is made.
  const std::int64_t start = stream.Position();
  while (stream.Position() < stream.Size()) {
    tree_.CheckNodeChunk(stream, kTransferVersion);
    tree_.SkipNodeChunk(stream);
  }
  stream.SetPosition(start);
  if (target == tree_.root_) mode = RootMode(mode);
  PrepareTarget(target);
  TLTNode* first = nullptr;
  TLTUpdateBracket bracket(tree_);
  while (stream.Position() < stream.Size()) {
    TLTNode* node = tree_.MakeNewNode();
    tree_.LinkNode(node, target, &tree_, mode);
    tree_.LoadIntoNode(stream, kTransferVersion, node);
    bool allowed = true;
    tree_.OnNodeCopying(&tree_, node, target == tree_.root_ ? nullptr : target, allowed);
    if (!allowed) {
      tree_.DeleteNode(node, true);
      continue;
    }
    tree_.NodeCopied(node);
    tree_.StructureChange(node, reason);
    if (!first) first = node;
    // Each next node goes after the one before, keeping their order.
    if (mode == amInsertAfter) target = node;
  }
  return first;
}

TLTNode* TBaseLazyTree::CopyNode(TLTNode* source, TLTNode* target, TLTNodeAttachMode mode, bool childrenOnly) {
  if (!source || source == root_ || mode == amNoWhere) return nullptr;
  TreeAssert(TreeOfNode(source) == this, u"The source tree must contain the source node.");
  TBaseLazyTree* destination = target ? TreeOfNode(target) : this;
  if (!target) {
    target = root_;
    mode = amAddChildFirst;
  }
  if (destination->ReadOnly()) return nullptr;
  // The chunks are written before anything is linked, so a node may be
  // copied into its own subtree.
  MemoryStream stream;
  TLTNodeTransfer(*this).WriteChunks(stream, source, childrenOnly);
  return TLTNodeTransfer(*destination).InsertChunks(stream, target, mode, destination == this ? crNodeCopied : crNodeAdded);
}

bool TBaseLazyTree::InsertTreeData(TBaseLazyTree* source, DataObject& data, TLTNode* target,
                                   TLTNodeAttachMode mode, bool optimized) {
  const ClipboardFormat format = TreeDataFormat();
  // Nodes attached nowhere would have no parent to count them.
  if (mode == amNoWhere || !data.HasFormat(format) || ReadOnly()) return false;
  if (!target) target = root_;
  if (target == root_) mode = RootMode(mode);
  if (optimized && source) {
    TLTUpdateBracket bracket(*this);
    std::vector<TLTNode*> nodes =
        source->states_.Has(tsOLEDragging) ? source->transfer_.DragSelection : source->CutCopyNodes(true);
    // Repeated insertion after the target or as its first child goes in
    // reverse, so the nodes keep their order.
    if (mode != amInsertBefore && mode != amAddChildLast) std::reverse(nodes.begin(), nodes.end());
    const bool cut = !source->states_.Has(tsOLEDragging);
    for (TLTNode* node : nodes) {
      // A node that stays where it is (skipped, or its move refused) is no
      // longer part of the cut, so completing the cut does not delete it;
      // nor does the end of the drag.
      if (cut) node->Clear(nfCutOrCopy);
      if (!HasAncestor(target, node))
        source->MoveNode(node, target, mode, false);
      else if (!cut)
        source->transfer_.KeptInDrag.push_back(node);
    }
    return true;
  }
  DataMedium medium;
  if (!data.GetMedium(format, medium)) return false;
  const TChangeReason reason = source == this ? crNodeCopied : crNodeAdded;
  if (medium.Reader) {
    MemoryStream payload;
    if (!ReadToEnd(*medium.Reader, payload)) return false;
    TLTNodeTransfer(*this).InsertChunks(payload, target, mode, reason);
    return true;
  }
  const std::vector<std::uint8_t>& block = medium.Bytes;
  if (block.size() < 4) return false;
  std::uint32_t length = 0;
  std::memcpy(&length, block.data(), 4);
  // A block may be larger than its payload, never shorter: cut off, it may
  // end at a chunk's end and would lose the nodes after it unnoticed.
  if (length > block.size() - 4) ThrowNodeStreamError(2004);
  TOLEMemoryStream stream(block.data() + 4, length);
  TLTNodeTransfer(*this).InsertChunks(stream, target, mode, reason);
  return true;
}

}  // namespace treeview
