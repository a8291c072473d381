// Moving and copying nodes within one tree and between two, checked by the
// labels the nodes carry and the invariant checker.
#include <cstring>

#include "tests/treeview/transfer/transfer_fixture.h"
#include "treeview/model/lazy_tree_error.h"

namespace node_moving_test {

using namespace treeview;

namespace {

// Collects event calls into one string, each ending in ';'. Moving answers with allowMove, Moved
// adds the node's label, and Structure logs only crNodeMoved.
struct Events {
  std::string log;
  bool allowMove = true;
  void Moving(TBaseLazyTree*, TLTNode*, TLTNode*, bool& allowed) {
    log += "moving;";
    allowed = allowMove;
  }
  void Moved(TBaseLazyTree* tree, TLTNode* node) {
    log += "moved ";
    log += static_cast<LabelTree*>(tree)->Label(node);
    log += ';';
  }
  void Structure(TBaseLazyTree*, TLTNode*, TChangeReason reason) {
    if (reason == crNodeMoved) log += "structure;";
  }
};

}  // namespace

// Shapes list labels in order, with a node's children in parentheses after it. For example,
// "children after the target reverse" inserts b after d, giving adbc, then c after d, giving adcb.
TEST_F(TransferTest, MovesWithinATreeByAttachMode) {
  struct Case {
    const char* name;
    char source;
    char target;  // 0: nil
    TLTNodeAttachMode mode;
    bool childrenOnly;
    const char* shape;
  };
  const Case cases[] = {
      {"before", 'd', 'a', amInsertBefore, false, "da(bc)"},
      {"after", 'a', 'd', amInsertAfter, false, "da(bc)"},
      {"first child", 'd', 'a', amAddChildFirst, false, "a(dbc)"},
      {"last child", 'd', 'a', amAddChildLast, false, "a(bcd)"},
      {"nil target goes first", 'd', 0, amAddChildLast, false, "da(bc)"},
      {"children first keep their order", 'a', 'd', amAddChildFirst, true, "ad(bc)"},
      {"children after the target reverse", 'a', 'd', amInsertAfter, true, "adcb"},
      {"children after their own parent reverse", 'a', 'a', amInsertAfter, true, "acbd"},
      {"a node onto itself does nothing", 'a', 'a', amInsertAfter, false, "a(bc)d"},
      {"nowhere does nothing", 'd', 'a', amNoWhere, false, "a(bc)d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case rebuilds the tree from scratch, so no case sees the result of another.
    a->Clear();
    a->Build("a(bc)d");
    a->MoveNode(a->Find(c.source), c.target ? a->Find(c.target) : nullptr, c.mode, c.childrenOnly);
    EXPECT_EQ(a->Shape(), c.shape);
    EXPECT_TREE_SOUND(*a);
  }
}

// Nodes a and b are expanded, c is selected and b is focused. Moving b, with c under it, below e
// keeps both the focus on b and the selection of c.
TEST_F(TransferTest, AMoveKeepsSelectionFocusAndCountsOfAnOpenSubtree) {
  MultiSelect(*a);
  a->Build("a(b(c)d)e");
  a->ToggleNode(a->Find('a'));
  a->ToggleNode(a->Find('b'));
  Select(*a, "c");
  a->SetFocusedNode(a->Find('b'));
  a->MoveNode(a->Find('b'), a->Find('e'), amAddChildLast, false);
  EXPECT_EQ(a->Shape(), "a(d)e(b(c))");
  EXPECT_EQ(a->FocusedNode(), a->Find('b'));
  EXPECT_TRUE(a->Selected(a->Find('c')));
  EXPECT_TREE_SOUND(*a);
}

// The moving event runs first and allows the move. MoveNode then throws code 2001 because c lies
// inside a, and the shape is unchanged.
TEST_F(TransferTest, AMoveIntoItsOwnSubtreeFailsAfterTheEventAllowedIt) {
  Events events;
  a->OnNodeMoving = {&events, &Events::Moving};
  a->Build("a(b(c))");
  try {
    a->MoveNode(a->Find('a'), a->Find('c'), amAddChildLast, false);
    FAIL() << "no error";
  } catch (const ELazyTreeError& e) {
    EXPECT_EQ(e.Code(), 2001);
  }
  EXPECT_EQ(events.log, "moving;");
  EXPECT_EQ(a->Shape(), "a(b(c))");
  EXPECT_TREE_SOUND(*a);
}

// A refused move logs no "moved" but still reports the structure change. An allowed move logs in
// the order moving, moved, structure.
TEST_F(TransferTest, ARefusedMoveStillReportsTheStructureChange) {
  Events events;
  events.allowMove = false;
  a->OnNodeMoving = {&events, &Events::Moving};
  a->OnNodeMoved = {&events, &Events::Moved};
  a->OnStructureChange = {&events, &Events::Structure};
  a->Build("ab");
  a->MoveNode(a->Find('b'), a->Find('a'), amInsertBefore, false);
  EXPECT_EQ(events.log, "moving;structure;");
  EXPECT_EQ(a->Shape(), "ab");
  events.allowMove = true;
  events.log.clear();
  a->MoveNode(a->Find('b'), a->Find('a'), amInsertBefore, false);
  EXPECT_EQ(events.log, "moving;moved b;structure;");
}

// Only a's handler is set, yet it logs the move. The source tree therefore reports it, though the
// node now lies in b.
TEST_F(TransferTest, MovesAndCopiesBetweenTrees) {
  Events events;
  a->OnNodeMoved = {&events, &Events::Moved};
  a->Build("a(bc)d");
  b->Build("x(y)");
  a->MoveNode(a->Find('a'), b->Find('x'), amAddChildFirst, false);
  EXPECT_EQ(a->Shape(), "d");
  EXPECT_EQ(b->Shape(), "x(a(bc)y)");
  EXPECT_EQ(events.log, "moved a;");
  // Children only: they leave their parent behind.
  b->MoveNode(b->Find('a'), a->Find('d'), amAddChildLast, true);
  EXPECT_EQ(b->Shape(), "x(ay)");
  EXPECT_EQ(a->Shape(), "d(bc)");
  // The copy is a new node in b with its own copy of d's children; tree a keeps d(bc).
  TLTNode* copy = a->CopyNode(a->Find('d'), b->Find('y'), amInsertAfter, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(b->Label(copy), 'd');
  EXPECT_EQ(b->Shape(), "x(ayd(bc))");
  EXPECT_EQ(a->Shape(), "d(bc)");
  EXPECT_TREE_SOUND(*a);
  EXPECT_TREE_SOUND(*b);
}

// Unlike a move, a copy into the node's own subtree is allowed: a with b is copied below b.
TEST_F(TransferTest, ANodeCopiesIntoItsOwnSubtree) {
  a->Build("a(b)");
  a->CopyNode(a->Find('a'), a->Find('b'), amAddChildLast, false);
  EXPECT_EQ(a->Shape(), "a(b(a(b)))");
  EXPECT_TREE_SOUND(*a);
}

// Node b belongs to tree b, so tree a refuses it with an assertion.
TEST_F(TransferTest, TheSourceTreeMustHoldTheSourceNode) {
  a->Build("a");
  b->Build("b");
  EXPECT_THROW(a->MoveNode(b->Find('b'), nullptr, amAddChildLast, false), ELazyTreeAssertion);
}

TEST_F(TransferTest, InsertedDataKeepsOrderByModeAndChecksEveryNodeFirst) {
  a->Build("abc");
  toolkit::MemoryStream chunks;
  for (TLTNode* n = a->RootNode()->FirstChild; n; n = n->NextSibling) a->WriteNodeChunk(chunks, n);
  // Builds a block from a 4-byte length in host byte order followed by the chunks of a, b and c,
  // then cuts it to keep bytes.
  auto block = [&](std::uint32_t length, std::size_t keep) {
    std::vector<std::uint8_t> bytes(4 + chunks.Size());
    std::memcpy(bytes.data(), &length, 4);
    std::memcpy(bytes.data() + 4, chunks.Memory(), static_cast<std::size_t>(chunks.Size()));
    bytes.resize(keep);
    auto data = std::make_shared<toolkit::DataObject>();
    data->SetData(TreeDataFormat(), bytes);
    return data;
  };
  const auto size = static_cast<std::uint32_t>(chunks.Size());
  struct Case {
    const char* name;
    TLTNodeAttachMode mode;
    const char* shape;
  };
  // Adding each node as first child reverses the order: a gives x(a), b gives x(ba), and c gives
  // x(cba).
  const Case cases[] = {
      {"after keeps the order", amInsertAfter, "xabc"},
      {"before keeps the order", amInsertBefore, "abcx"},
      {"first child reverses", amAddChildFirst, "x(cba)"},
      {"last child keeps the order", amAddChildLast, "x(abc)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b->Clear();
    b->Build("x");
    EXPECT_TRUE(b->InsertTreeData(nullptr, *block(size, 4 + size), b->Find('x'), c.mode, false));
    EXPECT_EQ(b->Shape(), c.shape);
    EXPECT_TREE_SOUND(*b);
  }
  // A block shorter than the length it states is damaged, also where it is
  // cut at a node's end; a longer block is read as far as the length says.
  b->Clear();
  b->Build("x");
  // The three one-letter chunks are taken to be equal in size, so two thirds of size falls at the
  // end of b's chunk.
  const std::uint32_t secondEnds = size / 3 * 2;
  // Each damaged block throws 2004 and leaves x alone, so the whole block is checked before any
  // node is made.
  for (const auto& [length, keep] : {std::pair<std::uint32_t, std::size_t>{size + 1000, 4 + size - 3},
                                     {size + 1000, 4 + size},
                                     {size, 4 + secondEnds}}) {
    try {
      b->InsertTreeData(nullptr, *block(length, keep), nullptr, amAddChildLast, false);
      ADD_FAILURE() << "accepted a block of " << keep << " bytes stating " << length;
    } catch (const ELazyTreeError& error) {
      EXPECT_EQ(error.Code(), 2004);
    }
    EXPECT_EQ(b->Shape(), "x");
  }
  // A stated length shorter than the block reads only up to that length, so only a and b arrive.
  EXPECT_TRUE(b->InsertTreeData(nullptr, *block(secondEnds, 4 + size), nullptr, amAddChildLast, false));
  EXPECT_EQ(b->Shape(), "xab");
  // Too short to hold even the length.
  EXPECT_FALSE(b->InsertTreeData(nullptr, *block(0, 3), nullptr, amAddChildLast, false));
  EXPECT_TREE_SOUND(*b);
}

}  // namespace node_moving_test
