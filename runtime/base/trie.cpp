/*
 * Maps case-folded identifier keys to values through a compressed trie. Each code unit of a key
 * becomes one symbol, or an escape followed by base-39 digits. A walk matches a node's path before
 * taking a child from its index. KeySymbols yields symbols lazily, FollowPath consumes a path, and
 * FindOrInsert splits a path (SplitPath) or hangs a leaf (AddLeaf) where a new key departs. Each
 * public read or change first enters keys a subclass marked pending, and each stored or replaced
 * value renews the process-wide version.
 */
#include "runtime/base/trie.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <iterator>
#include <new>
#include <utility>

#include "runtime/error.h"

namespace runtime {

namespace {

// Enough for any code unit of up to 32 bits in base 39, plus the escape.
constexpr int kMaxSymbolsPerUnit = 8;

// The one symbol of an identifier character, or -1 for an escaped one.
constexpr int DirectSymbol(unsigned c) {
  // Upper and lower case letters share symbols 11 to 36, so 'a' and 'A' both give 11; values 0 to
  // 38 leave 39 for the value slot and 40 for the escape.
  if (c >= '0' && c <= '9') return int(c - '0');
  if (c == '@') return 10;
  if (c >= 'A' && c <= 'Z') return int(11 + c - 'A');
  if (c >= 'a' && c <= 'z') return int(11 + c - 'a');
  if (c == '_') return 37;
  if (c == '$') return 38;
  return -1;
}

constexpr std::array<int8_t, 128> MakeDirectSymbols() {
  std::array<int8_t, 128> table{};
  for (unsigned c = 0; c < 128; ++c) table[c] = int8_t(DirectSymbol(c));
  return table;
}

constexpr std::array<int8_t, 128> kDirectSymbols = MakeDirectSymbols();

CTrieNode* ChildAt(const CTrieNode* node, int symbol) {
  uint8_t k = node->index[symbol];
  // An index byte of 0 means no child; otherwise it is one past the entry's position.
  return k ? static_cast<CTrieNode*>(node->entries[k - 1]) : nullptr;
}

bool IsChildSlot(const CTrieNode* node, size_t entry) {
  // Every entry except the one the value symbol points at is a child, including slots Clear has
  // set to null.
  return node->index[CTrieNode::kValueSymbol] != entry + 1;
}

int RawSymbol(unsigned c, uint8_t* symbols) {
  // Symbol 39 would alias the value slot and 41 or more would overrun index, so raw keys may use 0
  // to 38 and the escape 40.
  if (c >= CTrieNode::kSymbols || c == CTrieNode::kValueSymbol) RaiseError(QT("Invalid name symbol"));
  symbols[0] = uint8_t(c);
  return 1;
}

// The symbols of a key one by one, mapped from its code units as they are
// reached.
class KeySymbols {
public:
  KeySymbols(TextView key, bool raw) : key_(key), raw_(raw) {}

  // Both checks are needed: escape digits of the last code unit may still be buffered after pos_
  // reaches the end.
  bool Done() const { return next_ == count_ && pos_ == key_.size(); }
  // The next symbol; the key must not be done.
  uint8_t Peek() {
    // Code units are mapped only when reached, so an early mismatch in a long key stops the work
    // there.
    if (next_ == count_) Fill();
    return symbols_[next_];
  }
  void Skip() { ++next_; }
  // The symbols not yet taken, one byte each.
  std::string Rest() {
    std::string rest;
    while (!Done()) {
      rest += char(Peek());
      Skip();
    }
    return rest;
  }

private:
  void Fill() {
    const unsigned c = CodeUnit(key_[pos_++]);
    if (raw_) {
      count_ = RawSymbol(c, symbols_);
    } else if (c < 128 && kDirectSymbols[c] >= 0) {
      symbols_[0] = uint8_t(kDirectSymbols[c]);
      count_ = 1;
    } else {
      count_ = TrieSymbols(c, symbols_);
    }
    next_ = 0;
  }

  TextView key_;
  bool raw_;
  size_t pos_ = 0;
  int next_ = 0;
  int count_ = 0;
  uint8_t symbols_[kMaxSymbolsPerUnit];
};

// Walks as much of the node's path as the key follows; the count walked.
size_t FollowPath(const CTrieNode* node, KeySymbols& key) {
  size_t walked = 0;
  while (walked < node->path.size() && !key.Done() && key.Peek() == uint8_t(node->path[walked])) {
    key.Skip();
    ++walked;
  }
  return walked;
}

// The node keeps the first symbols of its path; a new child takes the rest
// with the node's children and value, so a key that leaves the path there
// can branch off.
void SplitPath(CTrieNode* node, size_t keep) {
  auto* rest = new CTrieNode();
  // keep must be below the path's length, since the symbol at keep becomes the branch into rest.
  // With path s0 s1 s2 s3 and keep 1, the node keeps s0, index[s1] leads to rest, and rest's path
  // is s2 s3.
  rest->path = node->path.substr(keep + 1);
  std::copy(std::begin(node->index), std::end(node->index), std::begin(rest->index));
  // The value moves with the children, since it was reached only after the whole path.
  rest->entries = std::move(node->entries);
  const auto symbol = uint8_t(node->path[keep]);
  node->path.resize(keep);
  std::fill(std::begin(node->index), std::end(node->index), uint8_t(0));
  node->entries.assign(1, rest);
  node->index[symbol] = 1;
}

// A new leaf under the node for the symbol, holding the rest of the key.
CTrieNode* AddLeaf(CTrieNode* node, uint8_t symbol, KeySymbols& key) {
  auto* leaf = new CTrieNode();
  leaf->path = key.Rest();
  node->entries.push_back(leaf);
  // A node has at most 39 children and one value, so the position fits in a byte.
  node->index[symbol] = static_cast<uint8_t>(node->entries.size());
  return leaf;
}

}  // namespace

int TrieSymbols(unsigned c, uint8_t* symbols) {
  if (c < 128 && kDirectSymbols[c] >= 0) return symbols[0] = uint8_t(kDirectSymbols[c]), 1;
  int n = 0;
  symbols[n++] = CTrieNode::kEscapeSymbol;
  do {
    // Base-39 digits, least significant first: '[' (91) gives 40, 13, 2, since 91 = 2 * 39 + 13.
    symbols[n++] = uint8_t(c % 39);
    c /= 39;
  } while (c);
  return n;
}

bool SameKey(TextView a, TextView b) {
  size_t i = 0;
  for (; i < a.size() && i < b.size(); ++i) {
    unsigned x = CodeUnit(a[i]), y = CodeUnit(b[i]);
    if (x >= 'a' && x <= 'z') x -= 32;
    if (y >= 'a' && y <= 'z') y -= 32;
    if (x == y) continue;
    // Two identifier characters are one symbol each: their paths part here.
    if (x < 128 && kDirectSymbols[x] >= 0 && y < 128 && kDirectSymbols[y] >= 0) return false;
    // One side is escaped here, so its digits may line up with the other side's later characters;
    // the symbol streams decide.
    break;
  }
  // Equal up to where one key ends: the longer key still has symbols, so only equal lengths match.
  if (i == a.size() || i == b.size()) return a.size() == b.size();
  KeySymbols x(a.substr(i), false), y(b.substr(i), false);
  for (; !x.Done() && !y.Done(); x.Skip(), y.Skip())
    if (x.Peek() != y.Peek()) return false;
  return x.Done() && y.Done();
}

CTrie::~CTrie() { CTrie::Clear(); }

uint64_t CTrie::NewVersion() {
  static std::atomic<uint64_t> last{0};
  // Shared by all tries and never 0; a relaxed counter suffices because only uniqueness matters.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void CTrie::ReleaseItem(void* value) { ReleaseObject(static_cast<CBase*>(value)); }

void* CTrie::IndexOf(TextView key) { return Lookup(key); }

void* CTrie::Lookup(TextView key) const {
  IndexPendingKeys();
  const CTrieNode* node = root_;
  KeySymbols symbols(key, false);
  while (node) {
    // A key that stops or differs inside a path has no node of its own.
    if (FollowPath(node, symbols) < node->path.size()) return nullptr;
    if (symbols.Done()) break;
    const uint8_t symbol = symbols.Peek();
    symbols.Skip();
    node = ChildAt(node, symbol);
  }
  if (!node) return nullptr;
  const uint8_t k = node->index[CTrieNode::kValueSymbol];
  return k ? node->entries[k - 1] : nullptr;
}

void* CTrie::Put(TextView key, void* value) { return FindOrInsert(key, value, false, false); }

void* CTrie::FindOrInsert(TextView key, void* value, bool rawSymbols, bool replace) {
  IndexPendingKeys();
  const bool insert = value != nullptr;
  if (!root_) {
    if (!insert) return nullptr;
    root_ = new CTrieNode();
  }
  CTrieNode* node = root_;
  KeySymbols symbols(key, rawSymbols);
  for (;;) {
    const size_t walked = FollowPath(node, symbols);
    if (walked < node->path.size()) {
      if (!insert) return nullptr;
      // The node now ends where the key leaves its path; if the key ends there too, the value
      // lands on the split node.
      SplitPath(node, walked);
    }
    if (symbols.Done()) break;
    const uint8_t symbol = symbols.Peek();
    symbols.Skip();
    CTrieNode* child = ChildAt(node, symbol);
    if (!child) {
      if (!insert) return nullptr;
      // The leaf's path holds all remaining symbols, so the walk ends at it.
      node = AddLeaf(node, symbol, symbols);
      break;
    }
    node = child;
  }
  uint8_t k = node->index[CTrieNode::kValueSymbol];
  if (k) {
    // Without replace an existing value wins and the version stays; Put gets this, returning the
    // stored value.
    if (!replace) return node->entries[k - 1];
    node->entries[k - 1] = value;
    Renew();
    return value;
  }
  if (!insert) return nullptr;
  Renew();
  node->entries.push_back(value);
  node->index[CTrieNode::kValueSymbol] = static_cast<uint8_t>(node->entries.size());
  return value;
}

namespace {

// False when there is no memory for the push.
bool TryPush(std::vector<CTrieNode*>& pending, CTrieNode* node) {
  try {
    pending.push_back(node);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

void CTrie::Clear() {
  keysPending_ = false;
  CTrieNode* root = root_;
  root_ = nullptr;
  Renew();
  // An explicit stack: keys from compiled images may be long.
  std::vector<CTrieNode*> pending;
  // If even the first push cannot allocate, the whole tree is freed without a stack.
  if (root && !TryPush(pending, root)) DeleteSubtreeInPlace(root);
  while (!pending.empty()) {
    CTrieNode* node = pending.back();
    pending.pop_back();
    for (size_t i = 0; i < node->entries.size(); ++i) {
      if (!IsChildSlot(node, i)) continue;
      auto* child = static_cast<CTrieNode*>(node->entries[i]);
      node->entries[i] = nullptr;
      if (!TryPush(pending, child)) DeleteSubtreeInPlace(child);
    }
    DeleteNode(node);
  }
}

void CTrie::DeleteNode(CTrieNode* node) {
  for (size_t i = 0; i < node->entries.size(); ++i) {
    // Only the value slot is released; children must already be freed or taken by the caller.
    if (IsChildSlot(node, i)) continue;
    void* value = node->entries[i];
    node->entries[i] = nullptr;
    ReleaseItem(value);
  }
  delete node;
}

void CTrie::DeleteSubtreeInPlace(CTrieNode* top) {
  while (top) {
    CTrieNode* parent = nullptr;
    size_t slot = 0;
    CTrieNode* node = top;
    for (size_t i = 0; i < node->entries.size(); ++i) {
      if (!IsChildSlot(node, i) || !node->entries[i]) continue;
      parent = node;
      slot = i;
      node = static_cast<CTrieNode*>(node->entries[i]);
      // Restarts the scan at 0 in the child after the loop's ++, descending until a node has no
      // live child.
      i = size_t(-1);
    }
    DeleteNode(node);
    // Nulling the slot makes the parent a leaf for a later pass; each pass walks down from top, so
    // n nodes at depth d take about n * d steps with no allocation.
    if (parent)
      parent->entries[slot] = nullptr;
    else
      top = nullptr;
  }
}

void CTrie::ForEach(ForEachCallback callback, void* userData) const {
  IndexPendingKeys();
  std::vector<const CTrieNode*> pending;
  if (root_) pending.push_back(root_);
  while (!pending.empty()) {
    const CTrieNode* node = pending.back();
    pending.pop_back();
    // A node's value is reported before any descendant's.
    if (uint8_t k = node->index[CTrieNode::kValueSymbol]) callback(userData, node->entries[k - 1]);
    // Pushed in reverse so children pop in the order their entries were added.
    for (size_t i = node->entries.size(); i-- > 0;)
      if (IsChildSlot(node, i)) pending.push_back(static_cast<const CTrieNode*>(node->entries[i]));
  }
}

}  // namespace runtime
