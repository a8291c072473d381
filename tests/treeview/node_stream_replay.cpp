/*
 * Loads arbitrary bytes as a node stream into a tree that already holds three nodes with one byte
 * of user data each, and returns the first problem found as a message, or an empty string when
 * there is none. A rejected load must throw the tree's own error and leave both the node
 * description and the invariants as they were. An accepted load must pass the invariant checker,
 * then save and load back into a fresh tree with the same description. DescribeNodes gives that
 * description, naming each node by PathOf's dotted indexes.
 */
#include "tests/treeview/node_stream_replay.h"

#include <cstring>
#include <memory>
#include <sstream>

#include "tests/treeview/invariant_checker.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/lazy_tree_error.h"

namespace treeview_test {

using namespace treeview;

namespace {

// Walks up to the root, putting each index in front, so child 1 of root child 0 becomes "0.1"; the
// root itself gives an empty path.
std::string PathOf(TBaseLazyTree& tree, TLTNode* node) {
  std::string path;
  for (; node != tree.RootNode(); node = node->Parent)
    path = path.empty() ? std::to_string(node->Index) : std::to_string(node->Index) + '.' + path;
  return path;
}

// Keeps one byte of user data per node and reads at most that from a chunk.
struct ByteOwner {
  void Save(TBaseLazyTree* tree, TLTNode* node, toolkit::Stream& stream) {
    stream.WriteBuffer(tree->NodeUserData(node), 1);
  }
  // Reads at most the one byte that SetNodeDataSize(1) gives each node, whatever the chunk holds.
  void Load(TBaseLazyTree* tree, TLTNode* node, toolkit::Stream& stream) {
    stream.Read(tree->NodeUserData(node), 1);
  }
};

}  // namespace

std::string DescribeNodes(TBaseLazyTree& tree) {
  std::ostringstream out;
  for (TLTNode* n = tree.FirstNodeNoInit(false); n; n = tree.NextNodeNoInit(n, false)) {
    out << PathOf(tree, n) << " flags=" << (n->States & 0xDDE9) << " h=" << n->NodeHeight << " check="
        << int(n->CheckType) << '/' << int(n->CheckState) << " children=" << n->ChildCount;
    if (tree.NodeDataSize() >= 1) {
      std::uint8_t byte;
      // Copies the byte that follows the TLTNode record in memory, and only when the tree keeps at
      // least one byte of node data.
      std::memcpy(&byte, reinterpret_cast<char*>(n) + sizeof(TLTNode), 1);
      out << " data=" << int(byte);
    }
    out << '\n';
  }
  return out.str();
}

std::string LoadUntrustedNodes(std::span<const std::uint8_t> bytes) {
  toolkit::headless::Install();
  ByteOwner owner;
  auto tree = std::make_unique<TBaseLazyTree>(nullptr);
  tree->SetNodeDataSize(1);
  tree->OnSaveNode = {&owner, &ByteOwner::Save};
  tree->OnLoadNode = {&owner, &ByteOwner::Load};
  // Nodes 0, 0.0 and 1, so every load starts on a tree that is not empty.
  TLTNode* first = tree->AddChild(nullptr);
  tree->AddChild(first);
  tree->AddChild(nullptr);
  const std::string before = DescribeNodes(*tree);
  toolkit::MemoryStream input;
  input.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  input.SetPosition(0);
  try {
    tree->LoadNodes(input);
  } catch (const ELazyTreeError&) {
    if (DescribeNodes(*tree) != before) return "a failed load changed the tree";
    std::string broken = FindBrokenInvariant(*tree);
    return broken.empty() ? "" : "after a failed load: " + broken;
  } catch (const std::exception& e) {
    return std::string("not the tree's error: ") + e.what();
  }
  if (std::string broken = FindBrokenInvariant(*tree); !broken.empty()) return "after loading: " + broken;
  toolkit::MemoryStream saved;
  tree->SaveNodes(saved);
  saved.SetPosition(0);
  // The copy loads with the same data size and selection options, so any difference in its
  // description comes from the saved stream.
  auto again = std::make_unique<TBaseLazyTree>(nullptr);
  again->SetNodeDataSize(1);
  again->OnLoadNode = {&owner, &ByteOwner::Load};
  again->TreeOptions().SetSelectionOptions(tree->TreeOptions().SelectionOptions());
  try {
    again->LoadNodes(saved);
  } catch (const std::exception& e) {
    return std::string("the saved tree does not load: ") + e.what();
  }
  if (std::string broken = FindBrokenInvariant(*again); !broken.empty()) return "after reloading: " + broken;
  if (DescribeNodes(*again) != DescribeNodes(*tree)) return "the saved tree loads back differently";
  return "";
}

}  // namespace treeview_test
