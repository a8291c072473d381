// Node streams: the bytes written, round trips, damaged input refused with
// the tree left as it was, user data chunks, selection and deep streams; the
// invariant checker runs after each step.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/treeview/model/node_stream_replay.h"
#include "tests/treeview/tree_fixture.h"
#include "toolkit/controls/clipboard.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/text/lazy_string_tree.h"

namespace node_stream_test {

using namespace treeview;
using treeview_test::DescribeNodes;

namespace {

// Builds streams by hand: numbers little-endian, chunks closed with their size.
struct Bytes {
  std::vector<std::uint8_t> data;
  // Each writer appends and returns the builder so calls chain; U16 and U32 split the value low
  // byte first.
  Bytes& U8(std::uint32_t v) {
    data.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  Bytes& U16(std::uint32_t v) { return U8(v).U8(v >> 8); }
  Bytes& U32(std::uint32_t v) { return U16(v).U16(v >> 16); }
  // Twelve bytes in six 16-bit units: the version at offset 6 and the unit the loader does not
  // check at offset 8 sit between fixed units.
  Bytes& Header(std::uint16_t version = 2, std::uint16_t unused = 0x20) {
    return U16(0x2045).U16(0x56).U16(0x54).U16(version).U16(unused).U16(0x2046);
  }
  // Writes the type and a zero size placeholder, then returns the offset just after them, where
  // the chunk's content starts.
  std::size_t Open(std::uint32_t type) {
    U32(type).U32(0);
    return data.size();
  }
  // Patches the placeholder four bytes before start with the count of bytes written since, so the
  // size covers content only: a base chunk holding just its body gets 17.
  void Close(std::size_t start) {
    const std::uint32_t size = static_cast<std::uint32_t>(data.size() - start);
    for (int i = 0; i < 4; ++i) data[start - 4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
  }
  // A version 2 base body.
  Bytes& Body(std::uint32_t children, std::uint32_t height = 18, std::uint16_t flags = nfVisible) {
    // Child count 4 bytes, height 4, flags 2, three single bytes and a final 4: a 17-byte body.
    return U32(children).U32(height).U16(flags).U8(50).U8(0).U8(0).U32(0);
  }
  // A node chunk with a base chunk whose children the callback writes.
  template <class Children>
  Bytes& Node(std::uint32_t children, Children writeChildren, std::uint16_t flags = nfVisible) {
    // Node chunk type 1 wraps base chunk type 2; child node chunks go inside the base chunk after
    // its body, and sizes are patched innermost first.
    std::size_t node = Open(1);
    std::size_t base = Open(2);
    Body(children, 18, flags);
    writeChildren();
    Close(base);
    Close(node);
    return *this;
  }
  Bytes& Leaf(std::uint16_t flags = nfVisible) {
    // A childless node chunk: 8 + 8 + 17 = 33 bytes.
    return Node(0, [] {}, flags);
  }
};

// The stream is rewound so that a load starts reading from the first byte.
toolkit::MemoryStream StreamOf(const std::vector<std::uint8_t>& bytes) {
  toolkit::MemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  stream.SetPosition(0);
  return stream;
}

std::vector<std::uint8_t> BytesOf(toolkit::MemoryStream& stream) {
  // Copies Size bytes from the stream's memory, whatever its current position.
  return {stream.Memory(), stream.Memory() + stream.Size()};
}

// Keeps one byte per node and saves it as user data (nothing for zero).
struct Owner {
  int partialReads = 0;
  void Save(TBaseLazyTree* tree, TLTNode* node, toolkit::Stream& stream) {
    auto* byte = static_cast<std::uint8_t*>(tree->NodeUserData(node));
    // A zero byte writes nothing, so nodes without data get no user chunk at all.
    if (*byte) stream.WriteBuffer(byte, 1);
  }
  void Load(TBaseLazyTree* tree, TLTNode* node, toolkit::Stream& stream) {
    stream.ReadBuffer(tree->NodeUserData(node), 1);
  }
  void LoadFirstOfTwo(TBaseLazyTree* tree, TLTNode* node, toolkit::Stream& stream) {
    ++partialReads;
    stream.ReadBuffer(tree->NodeUserData(node), 1);
    // A greedy reader finds nothing past its chunk.
    std::uint8_t more[64];
    // Reading up to 64 bytes yields only the 99 that follows the first byte, so the stream the
    // handler sees ends at its user chunk's end, not at the node's.
    EXPECT_EQ(stream.Read(more, sizeof more), 1);
  }
};

// Hands out bare node records, as moving nodes between trees does.
class LinkingTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::TBaseLazyTree;
  using TBaseLazyTree::MakeNewNode;
};

class NodeStreamTest : public TreeTest {
 protected:
  // Each test starts from the fixture's tree with one byte of user data per node, saved and loaded
  // through owner.
  void SetUp() override {
    TreeTest::SetUp();
    tree->SetNodeDataSize(1);
    tree->OnSaveNode = {&owner, &Owner::Save};
    tree->OnLoadNode = {&owner, &Owner::Load};
  }
  // Resetting the tree here means it never outlives owner, whose methods its handlers point at.
  void TearDown() override { tree.reset(); }

  std::unique_ptr<TBaseLazyTree> NewTree() {
    // Copies get the same user data size and load handler, but no save handler.
    auto other = std::make_unique<TBaseLazyTree>(nullptr);
    other->SetNodeDataSize(1);
    other->OnLoadNode = {&owner, &Owner::Load};
    return other;
  }
  // Writes straight into the node's single user data byte, which Save writes only when it is
  // nonzero.
  void SetByte(TLTNode* node, std::uint8_t value) { *static_cast<std::uint8_t*>(tree->NodeUserData(node)) = value; }

  // 0 (expanded, data 5) with 0.0 (checked box) and 0.1 (data 7, with 0.1.0
  // under it, collapsed); 1 (taller, disabled); 2 uninitialised.
  void BuildSample() {
    TLTNode* a = tree->AddChild(nullptr);
    TLTNode* a0 = tree->AddChild(a);
    TLTNode* a1 = tree->AddChild(a);
    tree->AddChild(a1);
    TLTNode* b = tree->AddChild(nullptr);
    tree->AddChild(nullptr);
    tree->SetNodeExpanded(a, true);
    a0->CheckType = ctCheckBox;
    a0->CheckState = csCheckedNormal;
    tree->SetNodeHeight(b, 30);
    b->Set(nfDisabled);
    SetByte(a, 5);
    SetByte(a1, 7);
    ASSERT_TREE_SOUND();
  }
  // An empty string means the checker found nothing broken.
  void ASSERT_TREE_SOUND() { ASSERT_EQ(treeview_test::FindBrokenInvariant(*tree), ""); }

  Owner owner;
};

TEST_F(NodeStreamTest, OneNodeWithoutUserDataIsFortyNineBytes) {
  tree->AddChild(nullptr);
  toolkit::MemoryStream stream;
  tree->SaveNodes(stream);
  Bytes expected;
  // The node chunk's size is 25, its base chunk header (8) plus the 17-byte body, and the base
  // chunk's size is 17; so 12 + 4 + 8 + 25 = 49 bytes.
  expected.Header().U32(1).U32(1).U32(25).U32(2).U32(17);
  // Saving initialised the node (toInitOnSave): initialised and visible.
  expected.U32(0).U32(18).U16(nfInitialized | nfVisible).U8(50).U8(0).U8(0).U32(0);
  ASSERT_EQ(stream.Size(), 49);
  EXPECT_EQ(BytesOf(stream), expected.data);
  // The same header as raw bytes, each unit low byte first.
  const std::uint8_t header[] = {0x45, 0x20, 0x56, 0, 0x54, 0, 2, 0, 0x20, 0, 0x46, 0x20};
  EXPECT_EQ(std::memcmp(stream.Memory(), header, sizeof header), 0);
}

TEST_F(NodeStreamTest, TransientFlagsAreWrittenAsZero) {
  TLTNode* node = tree->AddChild(nullptr);
  node->Set(nfCutOrCopy | nfChecking | nfHeightMeasured | nfMultiline);
  toolkit::MemoryStream stream;
  tree->SaveNodes(stream);
  // The flags field sits at offset 40: 12 header + 4 count + 8 node head + 8 base head + 4
  // children + 4 height.
  std::uint16_t flags = static_cast<std::uint16_t>(stream.Memory()[40] | stream.Memory()[41] << 8);
  // Of the bits set, only multiline survives; the cut, checking and measured bits are written as
  // zero.
  EXPECT_EQ(flags, nfInitialized | nfVisible | nfMultiline);
}

TEST_F(NodeStreamTest, RoundTripKeepsStructureStatesAndUserData) {
  BuildSample();
  toolkit::MemoryStream stream;
  tree->SaveNodes(stream);
  ASSERT_TREE_SOUND();
  // Described after saving, because saving initialises the uninitialised node 2.
  const std::string saved = DescribeNodes(*tree);
  auto copy = NewTree();
  stream.SetPosition(0);
  copy->LoadNodes(stream);
  EXPECT_TREE_SOUND(*copy);
  EXPECT_EQ(DescribeNodes(*copy), saved);
  // Counts and heights derived from the loaded nodes must also match, not only the per-node
  // fields.
  EXPECT_EQ(copy->VisibleCount(), tree->VisibleCount());
  EXPECT_EQ(copy->RootNode()->TotalHeight, tree->RootNode()->TotalHeight);
  // Loading again replaces what is there.
  stream.SetPosition(0);
  copy->LoadNodes(stream);
  EXPECT_TREE_SOUND(*copy);
  EXPECT_EQ(DescribeNodes(*copy), saved);
}

TEST_F(NodeStreamTest, OneNodeIsSavedWithItsSubtree) {
  BuildSample();
  toolkit::MemoryStream stream;
  tree->SaveNodes(stream, At("0"));
  auto copy = NewTree();
  stream.SetPosition(0);
  copy->LoadNodes(stream);
  EXPECT_TREE_SOUND(*copy);
  // Node 0 and its subtree are four nodes, and with the root the total is 5.
  EXPECT_EQ(copy->RootNode()->TotalCount, 5u);
  EXPECT_EQ(copy->RootNode()->ChildCount, 1u);
}

TEST_F(NodeStreamTest, AnUninitialisedNodeIsWrittenWithoutChildrenAndAsksAgain) {
  TLTInitChildrenEvent none;
  struct Children {
    int asked = 0;
    void Init(TBaseLazyTree*, TLTNode*, std::uint32_t& count) {
      ++asked;
      count = 2;
    }
  } children;
  TBaseLazyTree& t = *tree;
  // Without toInitOnSave, saving leaves node 0 uninitialised.
  TLTMiscOptions misc = t.TreeOptions().MiscOptions();
  misc.Exclude(toInitOnSave);
  t.TreeOptions().SetMiscOptions(misc);
  t.SetRootNodeCount(1);
  TLTNode* node = At("0");
  node->Set(nfHasChildren);
  t.SetChildCount(node, 3);
  ASSERT_FALSE(node->Has(nfInitialized));
  toolkit::MemoryStream stream;
  t.SaveNodes(stream);
  // The base chunk's count says no child chunks follow.
  EXPECT_EQ(stream.Memory()[32], 0);
  // The stream is the same 49 bytes as one bare node: none of the three counted children is
  // written.
  EXPECT_EQ(stream.Size(), 49);
  auto copy = NewTree();
  copy->OnInitChildren = {&children, &Children::Init};
  stream.SetPosition(0);
  copy->LoadNodes(stream);
  EXPECT_TREE_SOUND(*copy);
  TLTNode* loaded = copy->RootNode()->FirstChild;
  EXPECT_EQ(loaded->ChildCount, 0u);
  // No children came through, but the has-children flag did, so toggling asks OnInitChildren once
  // and it answers 2.
  EXPECT_TRUE(loaded->Has(nfHasChildren));
  copy->ToggleNode(loaded);
  EXPECT_EQ(children.asked, 1);
  EXPECT_EQ(loaded->ChildCount, 2u);
  EXPECT_TREE_SOUND(*copy);
}

TEST_F(NodeStreamTest, DamagedStreamsFailCleanlyAndLeaveTheTree) {
  BuildSample();
  const std::string before = DescribeNodes(*tree);
  Bytes good;
  // One top-level node holding one leaf, used below for truncations and for a final load that
  // succeeds.
  good.Header().U32(1).Node(1, [&] { good.Leaf(); });
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int code;
  };
  auto with = [](auto build) {
    Bytes b;
    build(b);
    return b.data;
  };
  const std::vector<Case> cases = {
      {"short header", {0x45, 0x20, 0x56}, 2004},
      {"wrong marker", with([](Bytes& b) { b.U16(0x2045).U16(0x57).U16(0x54).U16(2).U16(0x20).U16(0x2046); }), 2002},
      {"version 3", with([](Bytes& b) { b.Header(3).U32(0); }), 2003},
      {"no count", with([](Bytes& b) { b.Header().U16(1); }), 2004},
      {"negative count", with([](Bytes& b) { b.Header().U32(0xFFFFFFFF).Leaf(); }), 2004},
      {"count beyond the data", with([](Bytes& b) { b.Header().U32(1000).Leaf(); }), 2004},
      {"not a node chunk", with([](Bytes& b) { b.Header().U32(1).U32(2).U32(0); }), 2005},
      {"negative chunk size", with([](Bytes& b) { b.Header().U32(1).U32(1).U32(0x80000000u); }), 2004},
      {"chunk beyond the data", with([](Bytes& b) { b.Header().U32(1).U32(1).U32(100).U32(2); }), 2004},
      {"base chunk too small for its body",
       with([](Bytes& b) {
         b.Header().U32(1);
         std::size_t n = b.Open(1);
         // The base chunk header claims 4 bytes, too few for a 17-byte body; 4 bytes follow to
         // match that claim.
         b.U32(2).U32(4).U32(0);
         b.Close(n);
       }),
       2004},
      {"huge child count",
       with([](Bytes& b) {
         b.Header().U32(1);
         std::size_t n = b.Open(1);
         std::size_t base = b.Open(2);
         // A child count the remaining bytes cannot hold is refused with the same code as a short
         // stream.
         b.Body(0x7FFFFFFF);
         b.Close(base);
         b.Close(n);
       }),
       2004},
      {"child chunk beyond its base chunk",
       with([](Bytes& b) {
         b.Header().U32(1);
         std::size_t n = b.Open(1);
         std::size_t base = b.Open(2);
         // The child chunk claims 16 bytes but only 8 remain in its base chunk; the 8 bytes after
         // the base chunk keep the claim within the node chunk.
         b.Body(1).U32(1).U32(16).U32(0).U32(0);
         b.Close(base);
         b.U32(0).U32(0);
         b.Close(n);
       }),
       2006},
      {"chunk past its node's end",
       with([](Bytes& b) {
         b.Header().U32(1);
         std::size_t n = b.Open(1);
         b.U32(9).U32(4).U32(0);
         b.Close(n);
         // Shrinks the node chunk's size from 12 to 6, so the type 9 chunk inside (8 bytes of
         // head, 4 of content) ends past the node; the trailing 4 bytes keep it within the stream.
         b.data[n - 4] = 6;
         b.U32(0);
       }),
       2006},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    toolkit::MemoryStream stream = StreamOf(c.bytes);
    try {
      tree->LoadNodes(stream);
      ADD_FAILURE() << "loaded";
    } catch (const ELazyTreeError& e) {
      EXPECT_EQ(e.Code(), c.code);
    }
    // Each refused load leaves the sample exactly as described before.
    EXPECT_EQ(DescribeNodes(*tree), before);
    EXPECT_TREE_SOUND(*tree);
  }
  // Every truncation of a good stream is refused as well.
  for (std::size_t length = 0; length < good.data.size(); ++length) {
    SCOPED_TRACE(length);
    toolkit::MemoryStream stream = StreamOf({good.data.begin(), good.data.begin() + length});
    EXPECT_THROW(tree->LoadNodes(stream), ELazyTreeError);
    EXPECT_EQ(DescribeNodes(*tree), before);
  }
  toolkit::MemoryStream stream = StreamOf(good.data);
  tree->LoadNodes(stream);
  // The load replaces the sample: one node, its leaf and the root make 3.
  EXPECT_EQ(tree->RootNode()->TotalCount, 3u);
  EXPECT_TREE_SOUND(*tree);
}

// A saved tree cut off where one of its top-level nodes ends holds fewer
// nodes than its count says: refused like every other cut, the tree staying
// as it was.
TEST_F(NodeStreamTest, AStreamCutAtATopLevelNodesEndIsRefused) {
  for (std::uint8_t i = 1; i <= 4; ++i) SetByte(tree->AddChild(nullptr), i);
  toolkit::MemoryStream saved;
  tree->SaveNodes(saved);
  const std::vector<std::uint8_t> good = BytesOf(saved);
  // 12 + 4 for header and count, then four nodes of 8 + 25 + 9 = 42 bytes, the 9 being a one-byte
  // user chunk: 16 + 168 = 184.
  ASSERT_EQ(good.size(), 184u);
  tree->Clear();
  BuildSample();
  const std::string before = DescribeNodes(*tree);
  // The cut points end the count and the first three nodes: 16, then 16 + 42 = 58, 100 and 142.
  for (std::size_t length : {16u, 58u, 100u, 142u}) {
    SCOPED_TRACE(length);
    toolkit::MemoryStream stream = StreamOf({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)});
    try {
      tree->LoadNodes(stream);
      ADD_FAILURE() << "loaded";
    } catch (const ELazyTreeError& e) {
      EXPECT_EQ(e.Code(), 2004);
    }
    EXPECT_EQ(DescribeNodes(*tree), before);
  }
  for (std::size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE(length);
    toolkit::MemoryStream stream = StreamOf({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)});
    EXPECT_THROW(tree->LoadNodes(stream), ELazyTreeError);
    EXPECT_EQ(DescribeNodes(*tree), before);
  }
  toolkit::MemoryStream whole = StreamOf(good);
  tree->LoadNodes(whole);
  EXPECT_EQ(tree->RootNode()->ChildCount, 4u);
  EXPECT_TREE_SOUND(*tree);
}

// A caption chunk means something only to a text tree: a plain tree skips
// it whatever its size, a text tree refuses an odd one before it changes.
TEST_F(NodeStreamTest, AnOddCaptionIsSkippedByAPlainTreeAndRefusedByATextTree) {
  Bytes odd;
  odd.Header().U32(1);
  std::size_t n = odd.Open(1);
  std::size_t base = odd.Open(2);
  odd.Body(0);
  odd.Close(base);
  std::size_t caption = odd.Open(3);
  odd.U8('a').U8(0).U8('b');
  odd.Close(caption);
  odd.Close(n);
  toolkit::MemoryStream stream = StreamOf(odd.data);
  tree->LoadNodes(stream);
  EXPECT_EQ(tree->RootNode()->ChildCount, 1u);
  // The plain tree consumed the caption chunk's bytes too and reached the stream's end.
  EXPECT_EQ(stream.Position(), stream.Size());
  EXPECT_TREE_SOUND(*tree);

  // The text tree starts with one node and still has exactly that one after the refusal.
  TLazyStringTree text(nullptr);
  text.AddChild(nullptr);
  stream.SetPosition(0);
  try {
    text.LoadNodes(stream);
    ADD_FAILURE() << "loaded";
  } catch (const ELazyTreeError& e) {
    EXPECT_EQ(e.Code(), 2006);
  }
  EXPECT_EQ(text.RootNode()->ChildCount, 1u);
}

// A handler that deletes nodes while the reader still points at them is
// stopped; the load fails and the tree stays sound.
TEST_F(NodeStreamTest, HandlersCannotDeleteNodesDuringALoad) {
  Bytes two;
  two.Header().U32(2);
  for (int i = 0; i < 2; ++i) {
    std::size_t n = two.Open(1);
    std::size_t base = two.Open(2);
    two.Body(0);
    two.Close(base);
    // Each node carries a user chunk, so OnLoadNode runs for both nodes while the load is under
    // way.
    std::size_t user = two.Open(4);
    two.U8(7);
    two.Close(user);
    two.Close(n);
  }
  struct Deleter {
    int what = 0;
    void Load(TBaseLazyTree* t, TLTNode* node, toolkit::Stream&) {
      if (what == 0) t->DeleteNode(node);
      if (what == 1) t->DeleteChildren(nullptr);
      if (what == 2) t->Clear();
    }
  } deleter;
  tree->OnLoadNode = {&deleter, &Deleter::Load};
  // All three deletion calls are tried, each against a fresh load of the same two-node stream.
  for (int what : {0, 1, 2}) {
    SCOPED_TRACE(what);
    deleter.what = what;
    toolkit::MemoryStream stream = StreamOf(two.data);
    EXPECT_THROW(tree->LoadNodes(stream), ELazyTreeAssertion);
    EXPECT_TREE_SOUND(*tree);
    // Outside a load the handler's deletions are allowed again.
    tree->AddChild(nullptr);
    tree->Clear();
  }
}

TEST_F(NodeStreamTest, OldVersionsAndTheUncheckedHeaderUnit) {
  // The unit at offset 8 is not looked at.
  Bytes loose;
  loose.Header(2, 0x1234).U32(1).Leaf();
  toolkit::MemoryStream stream = StreamOf(loose.data);
  tree->LoadNodes(stream);
  EXPECT_EQ(tree->RootNode()->ChildCount, 1u);
  // Version 1 has no count and one-byte flags: nodes follow until the end.
  Bytes old;
  old.Header(1);
  // Version 1 base body: children 4 bytes, height 4, one byte of flags, then three single bytes;
  // nothing follows the header before the nodes.
  for (std::uint8_t flags : {0x01, 0x81, 0x20}) {
    std::size_t n = old.Open(1);
    std::size_t base = old.Open(2);
    old.U32(0).U32(20).U8(flags).U8(50).U8(0).U8(0);
    old.Close(base);
    old.Close(n);
  }
  // With multi-select, the node loaded with the selected flag joins the selection, so
  // SelectedCount becomes 1.
  tree->TreeOptions().SetSelectionOptions({toMultiSelect});
  stream = StreamOf(old.data);
  tree->LoadNodes(stream);
  EXPECT_TREE_SOUND(*tree);
  ASSERT_EQ(tree->RootNode()->ChildCount, 3u);
  EXPECT_EQ(At("0")->States & 0x1FF, nfInitialized | nfVisible);
  EXPECT_EQ(At("1")->States & 0x1FF, nfInitialized | nfVisible | nfSelected);
  // An expanded flag without children is not kept.
  EXPECT_EQ(At("2")->States & 0x1FF, nfVisible);
  EXPECT_EQ(At("2")->NodeHeight, 20);
  EXPECT_EQ(tree->SelectedCount(), 1u);
}

TEST_F(NodeStreamTest, AUserChunkReadInPartIsSkippedToItsEnd) {
  Bytes b;
  b.Header().U32(2);
  for (int i = 0; i < 2; ++i) {
    std::size_t n = b.Open(1);
    std::size_t base = b.Open(2);
    b.Body(0);
    b.Close(base);
    std::size_t user = b.Open(4);
    // Two bytes per user chunk: the node's value, 40 or 41, then a 99 the handler finds only by
    // reading on.
    b.U8(40 + i).U8(99);
    b.Close(user);
    // An unknown chunk is skipped.
    std::size_t unknown = b.Open(77);
    b.U32(5);
    b.Close(unknown);
    b.Close(n);
  }
  tree->OnLoadNode = {&owner, &Owner::LoadFirstOfTwo};
  toolkit::MemoryStream stream = StreamOf(b.data);
  tree->LoadNodes(stream);
  EXPECT_TREE_SOUND(*tree);
  EXPECT_EQ(owner.partialReads, 2);
  // Node 1 got its own first byte, 41, so reading resumed at the right place after node 0's
  // chunks.
  EXPECT_EQ(*static_cast<std::uint8_t*>(tree->NodeUserData(At("1"))), 41);
}

TEST_F(NodeStreamTest, SelectedNodesJoinTheSelectionOnlyWithMultiSelect) {
  BuildSample();
  tree->TreeOptions().SetSelectionOptions({toMultiSelect});
  tree->AddNodeToSelection(At("0.1"));
  tree->AddNodeToSelection(At("2"));
  toolkit::MemoryStream stream;
  tree->SaveNodes(stream);
  auto multi = NewTree();
  multi->TreeOptions().SetSelectionOptions({toMultiSelect});
  stream.SetPosition(0);
  multi->LoadNodes(stream);
  EXPECT_TREE_SOUND(*multi);
  // Both selected nodes, 0.1 and 2, are in the loaded selection.
  EXPECT_EQ(multi->SelectedCount(), 2u);
  auto single = NewTree();
  stream.SetPosition(0);
  single->LoadNodes(stream);
  EXPECT_TREE_SOUND(*single);
  // Without multi-select the loaded selected flags are cleared, including the last top-level
  // node's.
  EXPECT_EQ(single->SelectedCount(), 0u);
  EXPECT_FALSE(single->RootNode()->LastChild->Has(nfSelected));
}

TEST_F(NodeStreamTest, LoadIntoNodeReadsOnlyWithinItsWindowAndSettlesCounts) {
  BuildSample();
  toolkit::MemoryStream saved;
  // Writes one node chunk holding node 0 and its subtree, the form LoadIntoNode reads.
  tree->WriteNodeChunk(saved, At("0"));
  // The chunk sits inside a larger block; the reader is given its window.
  toolkit::MemoryStream block;
  block.WriteBuffer("junk", 4);
  block.WriteBuffer(saved.Memory(), saved.Size());
  block.WriteBuffer("more junk", 9);
  TLTNode* target = tree->AddChild(At("1"));
  tree->SetNodeExpanded(At("1"), true);
  // The window starts after the 4 junk bytes and spans exactly the chunk, so the trailing junk is
  // out of reach.
  toolkit::StreamWindow window(block, 4, saved.Size());
  tree->LoadIntoNode(window, 2, target);
  EXPECT_TREE_SOUND(*tree);
  // The target now holds node 0's subtree, itself plus three descendants making 4, and it has node
  // 0's byte, 5.
  EXPECT_EQ(target->TotalCount, 4u);
  EXPECT_EQ(*static_cast<std::uint8_t*>(tree->NodeUserData(target)), 5);
  // One byte short of the chunk: refused, nothing changes.
  TLTNode* second = tree->AddChild(At("1"));
  const std::string before = DescribeNodes(*tree);
  toolkit::StreamWindow shorter(block, 4, saved.Size() - 1);
  try {
    tree->LoadIntoNode(shorter, 2, second);
    FAIL();
  } catch (const ELazyTreeError& e) {
    EXPECT_EQ(e.Code(), 2004);
  }
  EXPECT_EQ(DescribeNodes(*tree), before);
  EXPECT_TREE_SOUND(*tree);
  // The root cannot be a load target.
  EXPECT_THROW(tree->LoadIntoNode(window, 2, tree->RootNode()), ELazyTreeAssertion);
}

TEST_F(NodeStreamTest, DeepStreamsAndDeepTreesNeedNoRecursion) {
  // A chain of nodes, each the only child of the one before, written from
  // the outermost: every node chunk holds the next inside its base chunk.
  // The chain is collapsed: walking an open chain's display costs its depth
  // at every step.
  constexpr std::uint32_t kDepth = 100000;
  // One innermost node: node head 8, base head 8, body 17 = 33 bytes.
  constexpr std::uint32_t kLeaf = 8 + 8 + 17;
  Bytes b;
  b.Header().U32(1);
  for (std::uint32_t level = kDepth; level-- > 0;) {
    const std::uint32_t length = kLeaf * (level + 1);
    // Level counts down from kDepth - 1 to 0; the node at level L encloses L deeper nodes, so its
    // chunk spans kLeaf * (L + 1) bytes, the node size drops its 8-byte head and the base size
    // drops 16. At L = 0 that gives 33 bytes, sizes 25 and 17, and no child.
    b.U32(1).U32(length - 8).U32(2).U32(length - 16).Body(level > 0 ? 1 : 0, 18, nfVisible);
  }
  toolkit::MemoryStream stream = StreamOf(b.data);
  tree->LoadNodes(stream);
  // 100000 nodes plus the root.
  EXPECT_EQ(tree->RootNode()->TotalCount, kDepth + 1);
  // Only the top node is visible, because the chain is collapsed.
  EXPECT_EQ(tree->VisibleCount(), 1u);
  EXPECT_TREE_SOUND(*tree);
  toolkit::MemoryStream saved;
  tree->SaveNodes(saved);
  auto copy = NewTree();
  saved.SetPosition(0);
  copy->LoadNodes(saved);
  EXPECT_EQ(copy->RootNode()->TotalHeight, tree->RootNode()->TotalHeight);
  EXPECT_TREE_SOUND(*copy);
}

TEST_F(NodeStreamTest, TreeDataCarriesEachMarkedSubtreeOnce) {
  BuildSample();
  const toolkit::ClipboardFormat format = toolkit::Clipboard::RegisterFormat(u"Lazy Tree Data");
  std::vector<std::uint8_t> data;
  // With nothing selected, rendering gives no data.
  EXPECT_FALSE(tree->RenderTreeData(format, data, false));
  tree->TreeOptions().SetSelectionOptions({toMultiSelect});
  tree->AddNodeToSelection(At("0"));
  tree->AddNodeToSelection(At("0.1"));
  tree->AddNodeToSelection(At("2"));
  // A format other than the registered one is refused.
  EXPECT_FALSE(tree->RenderTreeData(format + 1, data, false));
  ASSERT_TRUE(tree->RenderTreeData(format, data, false));
  std::uint32_t length;
  // The data starts with a 32-bit length of everything after it.
  std::memcpy(&length, data.data(), 4);
  EXPECT_EQ(length, data.size() - 4);
  // Two node chunks follow: "0" (with "0.1" inside) and "2".
  auto target = NewTree();
  toolkit::MemoryStream stream = StreamOf({data.begin() + 4, data.end()});
  // Each node chunk is loaded into a fresh top-level node until the data runs out.
  while (stream.Position() < stream.Size()) {
    TLTNode* node = target->AddChild(nullptr);
    target->LoadIntoNode(stream, 2, node);
  }
  EXPECT_TREE_SOUND(*target);
  EXPECT_EQ(target->RootNode()->ChildCount, 2u);
  // Node 0's subtree of 4 plus node 2 makes 5, and with the root 6; 0.1 travels inside 0 and is
  // not repeated.
  EXPECT_EQ(target->RootNode()->TotalCount, 6u);
  EXPECT_FALSE(tree->RenderTreeData(format, data, true));
}

TEST(LinkNodeTest, PlacesARecordByAttachModeAndSettlesCounts) {
  toolkit::headless::Install();
  struct Case {
    const char* target;
    TLTNodeAttachMode mode;
    const char* path;
    std::uint32_t visible;
  };
  // 0 (expanded) holds 0.0 and 0.1, which holds 0.1.0 (collapsed); 1 follows.
  for (const Case& c : {Case{"0.1", amInsertBefore, "0.1", 5}, Case{"0.1", amInsertAfter, "0.2", 5},
                        Case{"0", amAddChildFirst, "0.0", 5}, Case{"0.1", amAddChildLast, "0.1.1", 4},
                        Case{"", amInsertBefore, "0", 5}, Case{"", amInsertAfter, "2", 5},
                        Case{"1", amNoWhere, "", 4}}) {
    // Before linking, 0, 0.0, 0.1 and 1 are visible (4); a record placed under collapsed 0.1, or
    // nowhere, adds none, and anywhere else it adds one.
    SCOPED_TRACE(c.path);
    LinkingTree tree(nullptr);
    TLTNode* a = tree.AddChild(nullptr);
    tree.AddChild(a);
    tree.AddChild(tree.AddChild(a));
    tree.AddChild(nullptr);
    tree.SetNodeExpanded(a, true);
    // Resolves a dotted path of single digits by going to the first child and then stepping along
    // siblings; an empty path gives the root.
    auto at = [&](std::string path) {
      TLTNode* node = tree.RootNode();
      for (char ch : path)
        if (ch != '.')
          for (node = node->FirstChild; ch-- > '0';) node = node->NextSibling;
      return node;
    };
    // MakeNewNode hands out a record that has no parent yet.
    TLTNode* record = tree.MakeNewNode();
    tree.SetNodeHeight(record, 18);
    // With the root as target, inserting before makes the record the first top-level node and
    // inserting after makes it the last.
    tree.LinkNode(record, at(c.target), nullptr, c.mode);
    if (c.mode == amNoWhere) {
      // An unlinked record stays in the tree's node pool until the tree goes.
      EXPECT_EQ(record->Parent, nullptr);
    } else {
      EXPECT_EQ(at(c.path), record);
    }
    EXPECT_EQ(tree.VisibleCount(), c.visible);
    EXPECT_TREE_SOUND(tree);
  }
}

TEST_F(NodeStreamTest, ReplayedFuzzInputsLoadOrFailCleanly) {
  // Each file in the corpus directory named by the build is replayed through the same checks the
  // fuzzer runs.
  const std::filesystem::path corpus = QEL_NODE_STREAM_CORPUS;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(treeview_test::LoadUntrustedNodes(bytes), "");
    ++files;
  }
  // At least five files must be found, so an empty or misplaced corpus does not pass unnoticed.
  EXPECT_GE(files, 5);
}

}  // namespace

}  // namespace node_stream_test
