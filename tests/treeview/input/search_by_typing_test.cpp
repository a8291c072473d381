// Search by typing over apple, avocado and banana with a prefix comparison:
// where the focus goes, what the buffer holds, and the timeout ending it.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "toolkit/core/virtual_keys.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/text/lazy_string_tree.h"

namespace search_by_typing_test {

using namespace treeview;
using toolkit::String;

namespace {

struct Owner {
  std::map<TLTNode*, String> texts;
  void GetText(TBaseLazyTree*, TLTNode* node, int, TVSTTextType, String& text) { text = texts[node]; }
  // A node matches a non-empty prefix of its text.
  void Compare(TBaseLazyTree*, TLTNode* node, const String& search, int& result) {
    result = !search.empty() && texts[node].rfind(search, 0) == 0 ? 0 : 1;
  }
};

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.reset();
    owner = {};
    backend = &toolkit::headless::Install();
    tree = std::make_unique<TLazyStringTree>(nullptr);
    tree->SetBounds(0, 0, 200, 200);
    tree->OnGetText = {&owner, &Owner::GetText};
    tree->OnIncrementalSearch = {&owner, &Owner::Compare};
    tree->SetIncrementalSearch(isAll);
    for (const char16_t* text : {u"apple", u"avocado", u"banana"}) owner.texts[tree->AddChild(nullptr)] = text;
  }
  void TearDown() override { tree.reset(); }

  TLTNode* Named(const String& text) {
    for (auto& [node, name] : owner.texts)
      if (name == text) return node;
    return nullptr;
  }
  void Type(const String& keys) {
    for (char16_t c : keys) tree->IncrementalSearchStep(c);
  }
  String Focused() { return tree->FocusedNode() ? owner.texts[tree->FocusedNode()] : u"nil"; }

  toolkit::headless::HeadlessBackend* backend = nullptr;
  Owner owner;
  std::unique_ptr<TLazyStringTree> tree;
};

TEST_F(SearchTest, TypingMovesTheFocusToTheNextMatch) {
  struct Case {
    const char16_t* start;
    TLTSearchDirection direction;
    const char16_t* typed;
    const char16_t* focused;
    const char16_t* buffer;
  } cases[] = {
      // A new search starts after the focused node.
      {u"apple", sdForward, u"a", u"avocado", u"a"},
      // The one letter again cycles through the nodes starting with it.
      {u"apple", sdForward, u"aa", u"apple", u"a"},
      {u"apple", sdForward, u"aaa", u"avocado", u"a"},
      // A second letter keeps the start node.
      {u"apple", sdForward, u"av", u"avocado", u"av"},
      {u"apple", sdForward, u"ap", u"apple", u"ap"},
      // The walk wraps to the first node and finds the start again.
      {u"banana", sdForward, u"b", u"banana", u"b"},
      {u"avocado", sdBackward, u"a", u"apple", u"a"},
      {u"apple", sdBackward, u"b", u"banana", u"b"},
      // No match: the focus stays and the buffer keeps its text.
      {u"apple", sdForward, u"ax", u"avocado", u"a"},
  };
  for (const Case& c : cases) {
    SetUp();
    tree->IncrementalSearchDirection = c.direction;
    tree->SetFocusedNode(Named(c.start));
    Type(c.typed);
    EXPECT_EQ(Focused(), c.focused) << toolkit::ToUtf8(c.typed) << " from " << toolkit::ToUtf8(c.start);
    EXPECT_EQ(tree->SearchBuffer(), c.buffer) << toolkit::ToUtf8(c.typed) << " from " << toolkit::ToUtf8(c.start);
    ASSERT_NE(tree->FocusedNode(), nullptr);
    EXPECT_EQ(tree->SelectedNodes(), std::vector<TLTNode*>{tree->FocusedNode()});
  }
}

TEST_F(SearchTest, WithoutAComparisonEveryNodeMatches) {
  // A tree without texts has no comparison of its own.
  TBaseLazyTree plain(nullptr);
  plain.SetIncrementalSearch(isAll);
  plain.SetRootNodeCount(3);
  plain.SetFocusedNode(plain.FirstNode());
  plain.IncrementalSearchStep(u'z');
  EXPECT_EQ(plain.FocusedNode(), plain.NextNode(plain.FirstNode()));
  EXPECT_EQ(plain.SearchBuffer(), u"z");
  EXPECT_EQ(backend->Beeps(), 0);
}

TEST_F(SearchTest, BackspaceShortensTheBufferEvenWithoutAMatch) {
  tree->SetFocusedNode(Named(u"apple"));
  Type(u"b");
  Type(u"\b");
  EXPECT_EQ(tree->SearchBuffer(), u"");
  EXPECT_EQ(Focused(), u"banana");
  EXPECT_EQ(backend->Beeps(), 1);
  // With the buffer empty a Backspace searches nothing.
  Type(u"\b");
  EXPECT_EQ(backend->Beeps(), 1);
}

TEST_F(SearchTest, StartNodesByMode) {
  // From the last hit rather than the focus.
  tree->IncrementalSearchStart = ssLastHit;
  tree->SetFocusedNode(Named(u"banana"));
  Type(u"a");
  EXPECT_EQ(Focused(), u"apple");
  // Always from the first node.
  SetUp();
  tree->IncrementalSearchStart = ssAlwaysStartOver;
  tree->SetFocusedNode(Named(u"avocado"));
  Type(u"a");
  EXPECT_EQ(Focused(), u"apple");
  // Visible only: a child of a collapsed node is skipped.
  SetUp();
  TLTNode* hidden = tree->AddChild(Named(u"apple"));
  owner.texts[hidden] = u"cherry";
  tree->SetIncrementalSearch(isVisibleOnly);
  Type(u"c");
  EXPECT_EQ(tree->FocusedNode(), nullptr);
  tree->SetIncrementalSearch(isAll);
  Type(u"c");
  EXPECT_EQ(Focused(), u"cherry");
}

TEST_F(SearchTest, ADeletedLastHitIsForgotten) {
  tree->IncrementalSearchStart = ssLastHit;
  Type(u"av");
  ASSERT_EQ(tree->LastSearchHit(), Named(u"avocado"));
  TLTNode* gone = Named(u"avocado");
  owner.texts.erase(gone);
  tree->DeleteNode(gone);
  EXPECT_EQ(tree->LastSearchHit(), nullptr);
  Type(u"o");
  EXPECT_EQ(tree->FocusedNode(), nullptr);
}

TEST_F(SearchTest, TypedKeysSearchUntilTheTimeout) {
  tree->HandleNeeded();
  tree->IncrementalSearchTimeout = 500;
  auto type = [&](char16_t c) {
    tree->Perform(toolkit::msg::KeyDown, static_cast<std::uint16_t>(c - u'a' + 'A'), 0);
    tree->Perform(toolkit::msg::Character, c, 0);
  };
  tree->SetFocusedNode(Named(u"apple"));
  type(u'b');
  EXPECT_EQ(Focused(), u"banana");
  EXPECT_TRUE(tree->TreeStates().Has(tsIncrementalSearching));
  EXPECT_FALSE(tree->TreeStates().Has(tsIncrementalSearchPending));
  backend->AdvanceClock(400);
  type(u'a');
  EXPECT_EQ(tree->SearchBuffer(), u"ba");
  backend->AdvanceClock(500);
  EXPECT_EQ(tree->SearchBuffer(), u"");
  EXPECT_FALSE(tree->TreeStates().Has(tsIncrementalSearching));
  // A character typed without its key going down first is no search.
  tree->Perform(toolkit::msg::Character, u'a', 0);
  EXPECT_EQ(Focused(), u"banana");
  // Switching the search off ends a running one.
  type(u'a');
  EXPECT_EQ(tree->SearchBuffer(), u"a");
  tree->SetIncrementalSearch(isNone);
  EXPECT_EQ(tree->SearchBuffer(), u"");
  type(u'b');
  EXPECT_EQ(tree->SearchBuffer(), u"");
}

TEST_F(SearchTest, OnlyKeysThatTypeACharacterStartASearch) {
  tree->HandleNeeded();
  owner.texts[tree->AddChild(nullptr)] = u"@home";
  struct Case {
    toolkit::ShiftState shift;
    bool searches;
  } cases[] = {
      {0, true},
      {toolkit::ssShift, true},
      {toolkit::ssCtrl, false},
      {toolkit::ssAlt, false},
      {toolkit::ssCtrl | toolkit::ssAlt, true},  // AltGr: "@" on many layouts
  };
  for (const Case& c : cases) {
    tree->SetFocusedNode(Named(u"apple"));
    backend->SetShiftState(c.shift);
    tree->Perform(toolkit::msg::KeyDown, 'Q', 0);
    tree->Perform(toolkit::msg::Character, u'@', 0);
    backend->SetShiftState(0);
    EXPECT_EQ(Focused(), c.searches ? u"@home" : u"apple") << c.shift;
    tree->SetIncrementalSearch(isNone);
    tree->SetIncrementalSearch(isAll);
  }
}

}  // namespace

}  // namespace search_by_typing_test
