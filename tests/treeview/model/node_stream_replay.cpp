/*
 * Loads arbitrary bytes as a node stream into a text tree that already holds nodes, and answers
 * the first thing wrong as a string, empty when nothing is. An Owner supplies the tree's handlers:
 * it keeps one text per node in a map keyed by node pointer, and it saves or loads one user data
 * byte per node. LoadUntrustedNodes snapshots the tree and loads. If the tree throws its own
 * error, it checks that nothing changed. On success it checks invariants, saves, reloads into a
 * fresh tree from the same Owner, and compares both trees' descriptions and texts.
 */
#include "tests/treeview/model/node_stream_replay.h"

#include <cstring>
#include <map>
#include <memory>
#include <sstream>

#include "tests/treeview/invariant_checker.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/text/lazy_string_tree.h"

namespace treeview_test {

using namespace treeview;

namespace {

// Builds a dotted path of child indexes from the node up to the root: a node with Index 1 under a
// top-level node with Index 0 gives "0.1", and the root itself gives an empty string.
std::string PathOf(TBaseLazyTree& tree, TLTNode* node) {
  std::string path;
  for (; node != tree.RootNode(); node = node->Parent)
    path = path.empty() ? std::to_string(node->Index) : std::to_string(node->Index) + '.' + path;
  return path;
}

// Keeps a text per node and one byte of user data, and reads at most that
// byte from a user chunk.
struct Owner {
  std::map<TLTNode*, toolkit::String> texts;
  void Save(TBaseLazyTree* tree, TLTNode* node, toolkit::Stream& stream) {
    // Save writes exactly one byte and Load reads at most one, so any further bytes in a loaded
    // user chunk are left to the tree.
    stream.WriteBuffer(tree->NodeUserData(node), 1);
  }
  void Load(TBaseLazyTree* tree, TLTNode* node, toolkit::Stream& stream) {
    stream.Read(tree->NodeUserData(node), 1);
  }
  // An empty text counts as none: the tree writes no caption for it.
  void GetText(TBaseLazyTree*, TLTNode* node, int, TVSTTextType, toolkit::String& text) {
    if (auto it = texts.find(node); it != texts.end() && !it->second.empty()) text = it->second;
  }
  // Asking for the user data marks the node, so the owner hears when it goes.
  void NewText(TBaseLazyTree* tree, TLTNode* node, int, const toolkit::String& text) {
    tree->NodeUserData(node);
    texts[node] = text;
  }
  // Dropping the entry when the tree frees the node keeps the map from holding a freed pointer
  // that a later node could be given again.
  void Free(TBaseLazyTree*, TLTNode* node) { texts.erase(node); }
  std::unique_ptr<TLazyStringTree> NewTree() {
    auto tree = std::make_unique<TLazyStringTree>(nullptr);
    // One byte of user data per node, which Save, Load and DescribeNodes read.
    tree->SetNodeDataSize(1);
    tree->OnSaveNode = {this, &Owner::Save};
    tree->OnLoadNode = {this, &Owner::Load};
    tree->OnGetText = {this, &Owner::GetText};
    tree->OnNewText = {this, &Owner::NewText};
    tree->OnFreeNode = {this, &Owner::Free};
    return tree;
  }
  // The nodes and the texts the owner keeps for them.
  std::string Describe(TBaseLazyTree& tree) {
    std::string out = DescribeNodes(tree);
    for (TLTNode* n = tree.FirstNodeNoInit(false); n; n = tree.NextNodeNoInit(n, false))
      if (auto it = texts.find(n); it != texts.end()) out += toolkit::ToUtf8(it->second) + '\n';
    return out;
  }
};

}  // namespace

std::string DescribeNodes(TBaseLazyTree& tree) {
  std::ostringstream out;
  for (TLTNode* n = tree.FirstNodeNoInit(false); n; n = tree.NextNodeNoInit(n, false)) {
    // Only the state bits in the mask are shown, so bits outside it never make two descriptions
    // differ.
    out << PathOf(tree, n) << " flags=" << (n->States & 0xDDE9) << " h=" << n->NodeHeight << " check="
        << int(n->CheckType) << '/' << int(n->CheckState) << " children=" << n->ChildCount;
    if (tree.NodeDataSize() >= 1) {
      std::uint8_t byte;
      // The user data sits right after the node record, so its first byte is copied from offset
      // sizeof(TLTNode).
      std::memcpy(&byte, reinterpret_cast<char*>(n) + sizeof(TLTNode), 1);
      out << " data=" << int(byte);
    }
    out << '\n';
  }
  return out.str();
}

std::string LoadUntrustedNodes(std::span<const std::uint8_t> bytes) {
  Owner owner;
  auto tree = owner.NewTree();
  // Two top-level nodes, the first with one child captioned "kept", give a failed load something
  // it could disturb.
  TLTNode* first = tree->AddChild(nullptr);
  tree->SetNodeText(tree->AddChild(first), NoColumn, u"kept");
  tree->AddChild(nullptr);
  // Snapshot of the nodes and owner texts, compared against if the load throws.
  const std::string before = owner.Describe(*tree);
  toolkit::MemoryStream input;
  input.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  input.SetPosition(0);
  try {
    tree->LoadNodes(input);
  } catch (const ELazyTreeError&) {
    if (owner.Describe(*tree) != before) return "a failed load changed the tree";
    std::string broken = FindBrokenInvariant(*tree);
    return broken.empty() ? "" : "after a failed load: " + broken;
  } catch (const std::exception& e) {
    return std::string("not the tree's error: ") + e.what();
  }
  if (std::string broken = FindBrokenInvariant(*tree); !broken.empty()) return "after loading: " + broken;
  toolkit::MemoryStream saved;
  tree->SaveNodes(saved);
  saved.SetPosition(0);
  // A fresh tree from the same owner, empty before the load, receives the saved stream.
  auto again = owner.NewTree();
  try {
    again->LoadNodes(saved);
  } catch (const std::exception& e) {
    return std::string("the saved tree does not load: ") + e.what();
  }
  if (std::string broken = FindBrokenInvariant(*again); !broken.empty()) return "after reloading: " + broken;
  // The texts of the two trees are keyed by different nodes: compare in order.
  std::string first_texts, second_texts;
  for (TLTNode* n = tree->FirstNodeNoInit(false); n; n = tree->NextNodeNoInit(n, false))
    first_texts += toolkit::ToUtf8(tree->NodeText(n)) + '\n';
  for (TLTNode* n = again->FirstNodeNoInit(false); n; n = again->NextNodeNoInit(n, false))
    second_texts += toolkit::ToUtf8(again->NodeText(n)) + '\n';
  // Descriptions plus texts in tree order must match exactly for the round trip to pass.
  const std::string original = DescribeNodes(*tree) + first_texts, after = DescribeNodes(*again) + second_texts;
  if (original != after) return "the saved tree loads back differently:\n" + original + "---\n" + after;
  return "";
}

}  // namespace treeview_test
