// Keys and window messages as the tree answers them: only a key that types
// a character starts a search step, Right with children above goes to the
// first child, a header that follows the tree's font takes the new one, a
// resize keeps the editor over its caption, a new background picture
// repaints, and the standard queries.
#include <gtest/gtest.h>

#include <string>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/controls/custom_edit.h"
#include "toolkit/controls/form.h"
#include "toolkit/core/virtual_keys.h"
#include "toolkit/graphics/bitmap.h"
#include "treeview/header/lt_header.h"
#include "treeview/text/lazy_string_tree.h"

namespace key_and_message_rules_test {

using namespace treeview;
namespace vk = toolkit::vk;
namespace msg = toolkit::msg;

namespace {

class KeyAndMessageRulesTest : public TreeTest {
 protected:
  // Each test starts with five rows planted and the window handle made, so keys and messages reach
  // a live window; backend gives the checks access to the headless window records.
  void SetUp() override {
    backend = &toolkit::headless::Install();
    PlantFiveRows();
    tree->HandleNeeded();
  }
  // Sends only the key-down, with no flags; no character message follows unless a test sends one
  // itself, as the Delete-then-Enter case does.
  void Key(std::uint16_t key) { tree->Perform(msg::KeyDown, key, 0); }
  // The paint options are taken as a copy, extended and set back, so options included earlier stay
  // included; nothing here ever removes one.
  void AddPaintOption(TLTPaintOption option) {
    TLTPaintOptions paint = tree->TreeOptions().PaintOptions();
    paint.Include(option);
    tree->TreeOptions().SetPaintOptions(paint);
  }
  // Returns the area invalidated since the last call and empties it, so each check sees only what
  // one step invalidated.
  toolkit::Rect TakeInvalid() {
    toolkit::headless::WindowRecord* record = backend->Window(tree->Handle());
    const toolkit::Rect r = record->invalid;
    record->invalid = {};
    return r;
  }
  toolkit::headless::HeadlessBackend* backend = nullptr;
};

TEST_F(KeyAndMessageRulesTest, OnlyAKeyThatTypesACharacterMakesASearchStepPending) {
  tree->SetIncrementalSearch(isAll);
  struct Case {
    std::uint16_t key;
    bool pending;
  } cases[] = {
      {'A', true},
      {'7', true},
      {vk::Space, true},
      {vk::Numpad0 + 3, true},
      {0xBA, true},  // ";"
      {0xE7, true},  // a character sent as input
      {vk::Delete, false},
      {0x2D, false},  // Insert
      {vk::F5, false},
      {vk::Apps, false},
      {0x5B, false},  // the Windows key
      {0x14, false},  // Caps Lock
      {vk::Shift, false},
  };
  // The pending state is cleared before each key, so a set state can only come from that key; the
  // key code is printed when a case fails.
  for (const Case& c : cases) {
    tree->ChangeStates({}, {tsIncrementalSearchPending});
    Key(c.key);
    EXPECT_EQ(tree->TreeStates().Has(tsIncrementalSearchPending), c.pending) << c.key;
  }
  // Delete then Enter: Enter's character is no search step.
  tree->ChangeStates({}, {tsIncrementalSearchPending});
  // With node 0 focused, Delete sets nothing pending, and the Enter character that follows must
  // not move the focus, beep or start a search.
  tree->SetFocusedNode(At("0"));
  Key(vk::Delete);
  tree->Perform(msg::Character, u'\r', 0);
  EXPECT_EQ(PathOf(tree->FocusedNode()), "0");
  EXPECT_EQ(backend->Beeps(), 0);
  EXPECT_FALSE(tree->TreeStates().Has(tsIncrementalSearching));
}

TEST_F(KeyAndMessageRulesTest, RightGoesToTheFirstChildAlsoWithChildrenAbove) {
  // Gives 0.0 one child and expands it, so the node below 0 has children of its own, which is
  // where the children-above layout differs.
  Grow(At("0.0"), 1);
  tree->ToggleNode(At("0.0"));
  // The second pass adds toChildrenAbove to what the first pass left, and Right from 0 must still
  // land on 0.0.
  for (bool childrenAbove : {false, true}) {
    TLTPaintOptions paint = tree->TreeOptions().PaintOptions();
    if (childrenAbove) paint.Include(toChildrenAbove);
    tree->TreeOptions().SetPaintOptions(paint);
    tree->SetFocusedNode(At("0"));
    Key(vk::Right);
    EXPECT_EQ(PathOf(tree->FocusedNode()), "0.0") << childrenAbove;
  }
}

TEST_F(KeyAndMessageRulesTest, AHeaderFollowingTheTreesFontTakesTheNewOne) {
  TLTHeader& header = tree->Header();
  header.SetParentFont(true);
  tree->GetFont().SetSize(20);
  EXPECT_EQ(header.Font().Size(), 20);
  // Through the tree's parent as well.
  toolkit::Form form(nullptr);
  // The tree follows the form's font, so a size set on the form reaches the tree and, through the
  // tree, the header that follows the tree.
  tree->SetParent(&form);
  tree->SetParentFont(true);
  form.GetFont().SetSize(14);
  EXPECT_EQ(tree->GetFont().Size(), 14);
  EXPECT_EQ(header.Font().Size(), 14);
  // Detaches the tree so it no longer has the local form as its parent before the form goes out of
  // scope.
  tree->SetParent(nullptr);
  // A header with a font of its own keeps it.
  header.SetParentFont(false);
  tree->GetFont().SetSize(9);
  // With a font of its own the header stays at 14 while the tree goes to 9.
  EXPECT_EQ(header.Font().Size(), 14);
}

TEST_F(KeyAndMessageRulesTest, AResizeKeepsTheEditorOverItsCaption) {
  auto text = std::make_unique<TLazyStringTree>(nullptr);
  text->SetBounds(0, 0, 200, 100);
  text->HandleNeeded();
  // Right-justified, the caption sits against the right edge, so the editor's right side follows
  // the client width: 200, then 150 once the bounds shrink.
  text->SetAlignment(taRightJustify);
  TLTMiscOptions misc = text->TreeOptions().MiscOptions();
  misc.Include(toEditable);
  text->TreeOptions().SetMiscOptions(misc);
  TLTNode* node = text->AddChild(nullptr);
  // NoColumn edits the node's single caption, as the tree has no columns.
  ASSERT_TRUE(text->StartEdit(node, NoColumn));
  EXPECT_EQ(text->EditLink()->EditorBounds().right, 200);
  text->SetBounds(0, 0, 150, 100);
  EXPECT_EQ(text->EditLink()->EditorBounds().right, 150);
  EXPECT_EQ(text->EditLink()->EditorBounds().right, text->DisplayRect(node, NoColumn, true).right);
  text->CancelEditNode();
  // Runs the messages still queued after the edit is cancelled.
  backend->PumpAll();
}

TEST_F(KeyAndMessageRulesTest, TreeViewQueriesAndTheThemeManagersQuestion) {
  AddPaintOption(toChildrenAbove);
  constexpr std::uint32_t kGetNextItem = 0x1100 + 10;
  // Asked with 0 and 0, the query answers the first top-level node even with toChildrenAbove set.
  EXPECT_EQ(tree->Perform(kGetNextItem, 0, 0), reinterpret_cast<std::intptr_t>(At("0")))
      << "the first top-level node, children above or not";
  EXPECT_EQ(tree->Perform(toolkit::cm::Base + 2000, 0, 0), 1) << "no subclassing by a theme manager";
}

TEST_F(KeyAndMessageRulesTest, LosingTheFocusRepaintsOnlyTheFocusedNodeWhenGhostedAndNothingIsSelected) {
  toolkit::Edit elsewhere(nullptr);
  elsewhere.HandleNeeded();
  tree->SetFocusedNode(At("1"));
  // The rectangle expected for node 1 when only its row repaints: the full client width, from y 54
  // to 72, the fourth band of 18 pixels.
  const toolkit::Rect row{0, 3 * 18, tree->ClientWidth(), 4 * 18};
  struct Case {
    bool ghosted;
    bool selected;
    bool onlyTheRow;
  } cases[] = {{false, false, false}, {true, true, false}, {true, false, true}};
  for (const Case& c : cases) {
    // Ghosting, once added, stays on for the later cases.
    if (c.ghosted) AddPaintOption(toGhostedIfUnfocused);
    tree->ClearSelection();
    if (c.selected) tree->SetSelected(At("2"), true);
    tree->SetFocus();
    // Drops what gaining the focus invalidated, so the check measures only the loss of focus to
    // the edit.
    TakeInvalid();
    elsewhere.SetFocus();
    EXPECT_EQ(TakeInvalid(), c.onlyTheRow ? row : tree->ClientRect()) << c.ghosted << c.selected;
  }
}

TEST_F(KeyAndMessageRulesTest, ANewBackgroundPictureRepaints) {
  // Runs pending messages and empties the invalid area, so the check sees only what the picture
  // change invalidated.
  backend->PumpAll();
  TakeInvalid();
  // Resizing the picture and assigning another bitmap each invalidate the whole client area.
  tree->Background().SetSize(8, 8);
  EXPECT_EQ(TakeInvalid(), tree->ClientRect());
  toolkit::Bitmap other(4, 4);
  tree->Background().Assign(&other);
  EXPECT_EQ(TakeInvalid(), tree->ClientRect());
}

}  // namespace

}  // namespace key_and_message_rules_test
