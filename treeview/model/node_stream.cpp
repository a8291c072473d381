// Node streams: a header, then nested length-prefixed chunks per node (its
// base fields with its children inside, then user data and whatever a
// descendant adds). Reading is checked in full before anything changes, and
// both directions walk without recursion, so deep trees and deep streams
// cannot exhaust the stack.
#include <algorithm>
#include <climits>

#include "toolkit/controls/clipboard.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/model/node_chunks.h"
#include "treeview/model/update_bracket.h"

namespace treeview {

using namespace toolkit;

namespace {

// Flags that mean something only during an operation are never taken from a
// stream: a node read with them could not be deleted or toggled.
constexpr std::uint16_t kLoadedFlagsMask = kSavedFlagsMask & ~(nfClearing | nfToggling);

// The node after a node's subtree in tree order, nil at the end.
TLTNode* NextAfterSubtree(TLTNode* node, TLTNode* root) {
  while (node != root && !node->NextSibling) node = node->Parent;
  // Climbs until it finds an ancestor with a next sibling; reaching the root means the subtree was
  // the last in tree order. For example, the last child of root's last child climbs to root and
  // yields nil.
  return node == root ? nullptr : node->NextSibling;
}

}  // namespace

// --- writing

void TBaseLazyTree::PatchChunkSize(Stream& stream, std::int64_t start, std::int64_t end) {
  // The size word sits four bytes into the header, and counts only the bytes after the header.
  // Returning to the end lets writing go on where it stopped.
  stream.SetPosition(start + 4);
  WriteU32(stream, static_cast<std::uint32_t>(end - start - kChunkHeaderSize));
  stream.SetPosition(end);
}

// Walks without recursion. Opening a node writes its node header and base header with zero sizes,
// then its fields. Its children are then opened inside the still-open base chunk. Closing a node
// patches the base size, writes the user body and patches the node size. So each node chunk holds
// a base chunk with its children, then a user chunk.
void TBaseLazyTree::WriteNodeChunk(Stream& stream, TLTNode* node) {
  struct Frame {
    TLTNode* node;
    std::int64_t nodeStart;
    std::int64_t baseStart;
    TLTNode* next;
  };
  std::vector<Frame> frames;
  // With this option, lazily built nodes are initialised before writing so their children are
  // saved too; the root is never initialised this way.
  const bool initialise = options_->MiscOptions().Has(toInitOnSave);
  auto open = [&](TLTNode* n) {
    if (initialise && n != root_) {
      if (!n->Has(nfInitialized)) InitNodeNow(n);
      if (n->Has(nfHasChildren) && n->ChildCount == 0) InitChildCount(n);
    }
    // An uninitialised node goes without its children, so its count says
    // none follow; the has-children flag asks for them again after loading.
    TLTNode* first = n->Has(nfInitialized) ? n->FirstChild : nullptr;
    const std::int64_t nodeStart = stream.Position();
    WriteChunkHeader(stream, NodeChunk, 0);
    const std::int64_t baseStart = stream.Position();
    WriteChunkHeader(stream, BaseChunk, 0);
    // The count must match the child chunks actually nested, because the reader creates exactly
    // this many children.
    WriteU32(stream, first ? n->ChildCount : 0);
    WriteU32(stream, n->NodeHeight);
    WriteU16(stream, static_cast<std::uint16_t>(n->States & kSavedFlagsMask));
    WriteU8(stream, n->Align);
    WriteU8(stream, n->CheckState);
    WriteU8(stream, n->CheckType);
    WriteU32(stream, 0);
    frames.push_back({n, nodeStart, baseStart, first});
  };
  open(node);
  while (!frames.empty()) {
    // The parent's cursor moves on before open pushes, since the push may reallocate frames and
    // leave the child's frame at back().
    if (TLTNode* child = frames.back().next) {
      frames.back().next = child->NextSibling;
      open(child);
      continue;
    }
    // Copied before pop_back, which destroys the element.
    const Frame done = frames.back();
    frames.pop_back();
    // The base chunk closes only after all children, so they lie inside it; the user body follows
    // it inside the node chunk.
    PatchChunkSize(stream, done.baseStart, stream.Position());
    WriteNodeBody(stream, done.node);
    PatchChunkSize(stream, done.nodeStart, stream.Position());
  }
}

void TBaseLazyTree::WriteNodeBody(Stream& stream, TLTNode* node) {
  if (!OnSaveNode) return;
  const std::int64_t start = stream.Position();
  WriteChunkHeader(stream, UserChunk, 0);
  OnSaveNode(this, node, stream);
  // A position beyond the bare header means the handler wrote something.
  if (stream.Position() > start + kChunkHeaderSize) {
    PatchChunkSize(stream, start, stream.Position());
    return;
  }
  // Nothing was written: no empty user chunk stays behind.
  stream.SetPosition(start);
  // Truncates only when the empty header was appended at the stream's end; bytes that existed
  // before it are left as they were.
  if (stream.Size() == start + kChunkHeaderSize) stream.SetSize(start);
}

void TBaseLazyTree::SaveNodes(Stream& stream, TLTNode* node) {
  // Saving the root means saving every top-level node, each as its own chunk after a count word.
  if (node == root_) node = nullptr;
  WriteStreamHeader(stream);
  WriteU32(stream, node ? 1 : root_->ChildCount);
  if (node) {
    WriteNodeChunk(stream, node);
  } else {
    for (TLTNode* top = root_->FirstChild; top; top = top->NextSibling) WriteNodeChunk(stream, top);
  }
  OnSaveTree(this, stream);
}

// The format must be nonzero and equal the registered one. A marked node is written with its whole
// subtree, which is then skipped, so marked descendants are not written twice; an unmarked node is
// descended into. The leading word is patched to the payload length, and no output is produced
// when nothing was written.
bool TBaseLazyTree::RenderTreeData(ClipboardFormat format, std::vector<std::uint8_t>& data, bool forClipboard) {
  if (format == 0 || format != Clipboard::RegisterFormat(u"Lazy Tree Data")) return false;
  const std::uint16_t mark = forClipboard ? nfCutOrCopy : nfSelected;
  MemoryStream payload;
  WriteU32(payload, 0);
  for (TLTNode* node = root_->FirstChild; node;) {
    if (node->Has(mark)) {
      WriteNodeChunk(payload, node);
      node = NextAfterSubtree(node, root_);
    } else {
      node = node->FirstChild ? node->FirstChild : NextAfterSubtree(node, root_);
    }
  }
  const std::int64_t length = payload.Size() - 4;
  if (length < 1) return false;
  payload.SetPosition(0);
  WriteU32(payload, static_cast<std::uint32_t>(length));
  data.assign(payload.Memory(), payload.Memory() + payload.Size());
  return true;
}

// --- reading

// Walks one node chunk and all chunks nested in it: into a node, or without
// one only checking them, changing nothing (not even the position).
class TLTNodeChunkWalk {
 public:
  explicit TLTNodeChunkWalk(TBaseLazyTree& tree) : tree_(tree) {}
  void Walk(Stream& stream, int version, TLTNode* node);
  // The subtree's totals from its nodes up; answers its nodes in tree order.
  std::vector<TLTNode*> RecomputeSubtree(TLTNode* node);

 private:
  TBaseLazyTree& tree_;
};

// Each frame tracks where its node chunk ends, where its base chunk ends (-1 when not inside one),
// how many child chunks remain and which node the next one fills.
void TLTNodeChunkWalk::Walk(Stream& stream, int version, TLTNode* node) {
  struct Frame {
    TLTNode* node;
    std::int64_t end;
    std::int64_t baseEnd;
    std::uint32_t childrenLeft;
    TLTNode* nextChild;
  };
  ChunkReader in(stream);
  std::vector<Frame> frames;
  auto open = [&](TLTNode* n, std::int64_t limit) {
    // A child's header is bounded by its parent's base chunk, so it cannot claim bytes beyond it.
    const TLTChunkHeader header = in.Header(limit);
    if (header.Type != NodeChunk) ThrowNodeStreamError(2005);
    frames.push_back({n, in.Position() + header.Size, -1, 0, nullptr});
  };
  const bool load = node != nullptr;
  open(node, in.Size());
  while (!frames.empty()) {
    Frame& f = frames.back();
    if (f.childrenLeft > 0) {
      --f.childrenLeft;
      // While only checking, child is nil; frames with nil nodes are never dereferenced because
      // load is false.
      TLTNode* child = f.nextChild;
      if (child) f.nextChild = child->NextSibling;
      open(child, f.baseEnd);
      continue;
    }
    if (f.baseEnd >= 0) {
      // Whatever follows the children inside the base chunk is skipped.
      in.SeekTo(f.baseEnd);
      f.baseEnd = -1;
    }
    // Overshooting the node's end means a nested chunk overran its parent.
    if (in.Position() >= f.end) {
      if (in.Position() != f.end) ThrowNodeStreamError(2006);
      frames.pop_back();
      continue;
    }
    const TLTChunkHeader header = in.Header(f.end);
    const std::int64_t start = in.Position();
    // The last child before reading marks where newly appended children begin, so existing
    // children are neither counted nor filled.
    TLTNode* last = load ? f.node->LastChild : nullptr;
    std::uint32_t children = 0;
    if (load) {
      tree_.ReadBodyChunk(stream, version, f.node, header.Type, header.Size);
      for (TLTNode* c = last ? last->NextSibling : f.node->FirstChild; c; c = c->NextSibling) ++children;
    } else if (header.Type == BaseChunk) {
      children = in.BaseBody(version, header.Size).ChildCount;
    } else if (!tree_.ChunkSizeFits(header.Type, header.Size)) {
      ThrowNodeStreamError(2006);
    }
    if (header.Type == BaseChunk) {
      f.baseEnd = start + header.Size;
      f.childrenLeft = children;
      f.nextChild = last ? last->NextSibling : load ? f.node->FirstChild : nullptr;
      // The base fields must not read past the base chunk's end.
      if (in.Position() > f.baseEnd) ThrowNodeStreamError(2006);
    } else {
      // Non-base chunks are skipped to their end however much their reader consumed.
      in.SeekTo(start + header.Size);
    }
  }
}

void TBaseLazyTree::CheckNodeChunk(Stream& stream, int version) {
  const std::int64_t position = stream.Position();
  TLTNodeChunkWalk(*this).Walk(stream, version, nullptr);
  stream.SetPosition(position);
}

void TBaseLazyTree::ReadNodeChunk(Stream& stream, int version, TLTNode* node) {
  TLTNodeChunkWalk(*this).Walk(stream, version, node);
}

// Returns whether the chunk's content was taken in.
bool TBaseLazyTree::ReadBodyChunk(Stream& stream, int version, TLTNode* node, std::uint32_t type, std::int64_t size) {
  ChunkReader in(stream);
  const std::int64_t start = in.Position();
  if (type == BaseChunk) {
    const TLTBaseChunkBody body = in.BaseBody(version, size);
    // A selected node keeps its place in the selection whatever the stream says.
    node->States = static_cast<std::uint16_t>((body.States & kLoadedFlagsMask) | (node->States & nfSelected));
    // The height is clamped. TotalHeight is only the node's own height here and is summed later by
    // RecomputeSubtree.
    node->NodeHeight = static_cast<std::uint16_t>(std::min<std::uint32_t>(body.NodeHeight, kMaxNodeHeight));
    node->TotalHeight = node->NodeHeight;
    node->Align = body.Align;
    // Out-of-range stored values fall back to unchecked and no check box.
    node->CheckState = body.CheckState <= csMixedPressed ? static_cast<TCheckState>(body.CheckState) : csUncheckedNormal;
    node->CheckType = body.CheckType <= ctButton ? static_cast<TCheckType>(body.CheckType) : ctNone;
    // Children are created empty; the walk fills each as it reaches its chunk.
    for (std::uint32_t i = 0; i < body.ChildCount; ++i) {
      AppendNewChild(node);
      ++node->ChildCount;
    }
    return true;
  }
  if (type == UserChunk) {
    // An empty user chunk never reaches the handler.
    if (size < 1) return true;
    // The handler sees its chunk and nothing else.
    StreamWindow chunk(stream, start, size);
    OnLoadNode(this, node, chunk);
    // True when the handler moved within its window; the stream is put at the chunk's end either
    // way.
    const bool read = chunk.Position() > 0;
    in.SeekTo(start + size);
    return read;
  }
  // Unknown chunk types are skipped and reported as not read.
  in.SeekTo(start + size);
  return false;
}

void TBaseLazyTree::SkipNodeChunk(Stream& stream) {
  ChunkReader in(stream);
  const TLTChunkHeader header = in.Header(in.Size());
  if (header.Type != NodeChunk) ThrowNodeStreamError(2005);
  in.SeekTo(in.Position() + header.Size);
}

// Nodes are gathered in preorder and settled in reverse, so each child's totals exist before its
// parent's. For example, P with two leaf children gets TotalCount 1+1+1 = 3, and its height adds
// theirs only when expanded.
std::vector<TLTNode*> TLTNodeChunkWalk::RecomputeSubtree(TLTNode* node) {
  std::vector<TLTNode*> nodes;
  for (TLTNode* n = node; n; n = n->FirstChild ? n->FirstChild : NextAfterSubtree(n, node)) nodes.push_back(n);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    TLTNode* n = *it;
    // The flag is set from the count but never cleared, so an uninitialised node read with it
    // keeps asking for children.
    if (n->ChildCount) n->Set(nfHasChildren);
    // Only a node with children can be open.
    if (!n->ChildCount) n->Clear(nfExpanded);
    std::uint32_t count = 1;
    std::uint32_t height = n->NodeHeight;
    for (TLTNode* c = n->FirstChild; c; c = c->NextSibling) {
      count += c->TotalCount;
      if (n->Has(nfExpanded)) height += tree_.ShownHeight(c);
    }
    n->TotalCount = count;
    n->TotalHeight = height;
  }
  return nodes;
}

std::int64_t TBaseLazyTree::ShownHeight(TLTNode* node) const {
  if (!node->Has(nfVisible)) return 0;
  // A filtered node shows only its descendants: TotalHeight 60 with NodeHeight 20 yields 40.
  return FilteredAway(node) ? static_cast<std::int64_t>(node->TotalHeight) - node->NodeHeight : node->TotalHeight;
}

std::int64_t TBaseLazyTree::HeightContribution(TLTNode* node) const {
  TLTNode* parent = node->Parent;
  // A node's height counts toward its parent only under the root or an expanded parent.
  return parent == root_ || parent->Has(nfExpanded) ? ShownHeight(node) : 0;
}

std::uint32_t TBaseLazyTree::VisibleContribution(TLTNode* node) const {
  if (!node->Has(nfVisible) || !InVisibleExpandedPath(node->Parent)) return 0;
  return (FilteredAway(node) ? 0 : 1) + (node->Has(nfExpanded) ? CountVisibleBelow(node) : 0);
}

// Ancestors receive the difference from the old values: a node going from TotalCount 1 to 5 adds 4
// to each.
void TBaseLazyTree::SettleLoadedNode(TLTNode* node, std::int64_t oldCount, std::int64_t oldHeight,
                                     std::uint32_t oldVisible) {
  const std::vector<TLTNode*> nodes = TLTNodeChunkWalk(*this).RecomputeSubtree(node);
  TLTNode* parent = node->Parent;
  AdjustTotalCounts(parent, static_cast<std::int64_t>(node->TotalCount) - oldCount);
  AdjustTotalHeights(parent, HeightContribution(node) - oldHeight);
  visibleCount_ = visibleCount_ - oldVisible + VisibleContribution(node);
  ClearTempNodes();
  std::vector<TLTNode*> selected;
  const bool multi = options_->SelectionOptions().Has(toMultiSelect);
  for (TLTNode* n : nodes) {
    std::uint32_t at;
    // A selected flag read from the stream but absent from the selection is merged in under
    // multi-select, otherwise dropped.
    if (!n->Has(nfSelected) || FindInSelection(n, at)) continue;
    if (multi)
      selected.push_back(n);
    else
      n->Clear(nfSelected);
  }
  if (!selected.empty()) MergeIntoSelection(selected.data(), static_cast<std::uint32_t>(selected.size()), true);
  DropCache();
  // Repainting waits while an update bracket is open.
  if (change_.UpdateCount == 0) {
    InvalidateCacheAndQueue();
    Invalidate();
  }
}

// The whole chunk is checked first, so a malformed stream throws before the node changes. The old
// totals are taken before reading because settling applies differences.
void TBaseLazyTree::LoadIntoNode(Stream& stream, int version, TLTNode* node) {
  TreeAssert(node && node != root_, u"The root node cannot be loaded from stream.");
  CheckNodeChunk(stream, version);
  InterruptValidation();
  const std::int64_t oldCount = node->TotalCount;
  const std::int64_t oldHeight = HeightContribution(node);
  const std::uint32_t oldVisible = VisibleContribution(node);
  // The previous loading state is restored rather than cleared, so nested loads keep it.
  const bool wasLoading = change_.Loading;
  change_.Loading = true;
  try {
    ReadNodeChunk(stream, version, node);
  } catch (...) {
    // An owner's handler failed: what was read stays, with sound counts.
    change_.Loading = wasLoading;
    SettleLoadedNode(node, oldCount, oldHeight, oldVisible);
    throw;
  }
  change_.Loading = wasLoading;
  SettleLoadedNode(node, oldCount, oldHeight, oldVisible);
}

void TBaseLazyTree::NodeCopied(TLTNode* node) { OnNodeCopied(this, node); }

void TBaseLazyTree::LoadNodes(Stream& stream) {
  // A read-only tree ignores the stream.
  if (ReadOnly()) return;
  // Everything is checked before the tree is cleared.
  const std::int64_t start = stream.Position();
  ChunkReader in(stream);
  const int version = ReadStreamHeader(in);
  std::int64_t count = INT_MAX;
  if (version >= 2) {
    count = in.I32();
    // Each node chunk needs at least kMinNodeChunkSize bytes, so a count larger than the bytes
    // left could allow is rejected. Without a count, nodes are read until the stream ends.
    if (count < 0 || count > in.Left() / kMinNodeChunkSize) ThrowNodeStreamError(2004);
  }
  std::int64_t left = count;
  // Each top-level chunk is checked in place, then skipped.
  for (; in.Position() < in.Size() && left > 0; --left) {
    CheckNodeChunk(stream, version);
    SkipNodeChunk(stream);
  }
  // A stream cut off where a node ends lacks the nodes its count promised.
  if (version >= 2 && left > 0) ThrowNodeStreamError(2004);
  Clear();
  // Reading resumes just after the header and count word.
  stream.SetPosition(start + kStreamHeaderSize + (version >= 2 ? 4 : 0));
  const TLTUpdateBracket bracket(*this);
  for (; in.Position() < in.Size() && count > 0; --count) {
    TLTNode* node = MakeNewNode();
    // Each top-level node is linked as root's last child before its chunk fills it.
    LinkNode(node, root_, this, amAddChildLast);
    LoadIntoNode(stream, version, node);
  }
  NodeCopied(nullptr);
  OnLoadTree(this, stream);
}

void TBaseLazyTree::LoadNodesFromFile(const String& fileName) {
  // The file is opened for reading only.
  FileStream file(fileName, FileMode::OpenRead);
  LoadNodes(file);
}

}  // namespace treeview
