// Hit zones over a known layout, offsets, the wheel, keyboard navigation
// and mouse click and check sequences, sent as the window messages.
#include <gtest/gtest.h>

#include "tests/treeview/tree_fixture.h"
#include "treeview/header/lt_header.h"

namespace input_test {

using namespace treeview;
using toolkit::Message;

namespace {

// The fixture's tree has five 18-pixel rows in display order 0, 0.0, 0.1, 1 and 2, with 0 open.
// Row 1 therefore covers y 54..72 and row 2 covers y 72..90.
class InputTest : public TreeTest {
 public:
  // Lets the local Recorder struct, which holds only an InputTest pointer, turn nodes into paths.
  std::string PathOfNode(TLTNode* node) const { return PathOf(node); }

 protected:
  // The backend is installed before the rows are planted. Ranges are updated so that hit tests and
  // offsets see all five rows.
  void SetUp() override {
    toolkit::headless::Install();
    PlantFiveRows();
    tree->UpdateRanges();
  }
  TLTHitResult Hit(int x, int y) {
    TLTHitResult hit;
    tree->HitTestAt(x, y, true, hit);
    return hit;
  }
  // Replaces both option sets. A call that names only selection options therefore also resets the
  // misc options to kDefaultMiscOptions.
  void Options(TLTSelectionOptions selection, TLTMiscOptions misc = kDefaultMiscOptions) {
    tree->TreeOptions().SetSelectionOptions(selection);
    tree->TreeOptions().SetMiscOptions(misc);
  }
  // Relies on each button's up message numbering one above its down message. The release clears
  // only the left-button bit from the keys.
  void Press(std::uint32_t down, int x, int y, std::uintptr_t keys = toolkit::mkLButton) {
    tree->Perform(down, keys, toolkit::PackPoint(x, y));
    tree->Perform(down + 1, keys & ~std::uintptr_t(toolkit::mkLButton), toolkit::PackPoint(x, y));
  }
  void Click(int x, int y, std::uintptr_t keys = toolkit::mkLButton) { Press(toolkit::msg::LButtonDown, x, y, keys); }
  // Sends only the key down; no key up follows.
  void Key(std::uint16_t key) { tree->Perform(toolkit::msg::KeyDown, key, 0); }
};

TEST_F(InputTest, EveryZoneOfANodeIsFound) {
  // Top level: margin 4, one level of indent (18) for the root's buttons.
  struct Case {
    int x, y;
    std::string node;
    // Zones are compared by their bits, so a zone that is missing or extra fails the case.
    TLTHitZones zones;
  } cases[] = {
      {2, 5, "0", {hzOnNode}},                          // in the margin
      {4, 5, "0", {hzOnNode, hzOnButton}},              // the button's level, left of its image
      {10, 5, "0", {hzOnNode, hzOnButton, hzOnButtonImage}},  // painted at 5..13
      {15, 5, "0", {hzOnNode, hzOnButton}},
      {10, 60, "1", {hzOnNode}},                        // no children: no button
      {30, 5, "0", {hzOnNode, hzOnLabel}},              // the caption runs 22..62
      {70, 5, "0", {hzOnNode, hzRightOfLabel}},
      {30, 23, "0.0", {hzOnNode}},                      // in the indent of a node without children
      {45, 23, "0.0", {hzOnNode, hzOnLabel}},           // the deeper caption runs 40..80
      {10, 95, "nil", {hzNowhere}},
      {-1, 5, "nil", {hzToLeft}},
      {301, 5, "nil", {hzToRight}},
      {5, -2, "nil", {hzAbove}},
  };
  for (const Case& c : cases) {
    const TLTHitResult hit = Hit(c.x, c.y);
    EXPECT_EQ(PathOf(hit.Node), c.node) << c.x << "," << c.y;
    EXPECT_EQ(hit.Zones.ToBits(), c.zones.ToBits()) << c.x << "," << c.y;
  }
  // x 300 is still not to the right; only 301 reports hzToRight, so the right edge counts as
  // inside.
  EXPECT_EQ(Hit(300, 5).Zones.Has(hzToRight), false);
}

// With toNodeHeightResize the edges of a node become zones. Row 0.0 covers y 18..36.
TEST_F(InputTest, NodeEdgesAndCheckBoxesAreZones) {
  tree->TreeOptions().SetMiscOptions(kDefaultMiscOptions | TLTMiscOptions{toNodeHeightResize, toCheckSupport});
  // y 34 is two pixels above the end of row 0.0.
  EXPECT_TRUE(Hit(30, 18 + 16).Zones.Has(hzLowerEdge));  // 2 pixels inside the bottom of 0.0
  // The upper edge zone is narrower: y 19 hits it but y 20 does not.
  EXPECT_FALSE(Hit(30, 18 + 2).Zones.Has(hzUpperEdge));
  EXPECT_TRUE(Hit(30, 18 + 1).Zones.Has(hzUpperEdge));
  tree->SetCheckType(At("1"), ctCheckBox);
  // The check image width is read so that the label probe falls three pixels past the box, whose
  // left end is where the caption would start.
  const int checkWidth = tree->CheckImages()->Width();
  EXPECT_EQ(Hit(23, 60).Zones.ToBits(), (TLTHitZones{hzOnNode, hzOnCheckBox}).ToBits());
  EXPECT_TRUE(Hit(22 + checkWidth + 3, 60).Zones.Has(hzOnLabel));
}

// Three 100-pixel columns with column 1 as the main column.
TEST_F(InputTest, HitsFindColumnsAndTheirCells) {
  TLazyTreeColumns& columns = tree->Header().Columns();
  for (int i = 0; i < 3; ++i) columns.Add()->SetWidth(100);
  tree->Header().SetMainColumn(1);
  tree->UpdateRanges();
  TLTHitResult hit = Hit(130, 5);
  EXPECT_EQ(hit.Column, 1);
  EXPECT_TRUE(hit.Zones.Has(hzOnLabel));
  // x 30 lies in column 0, which is not the main column.
  hit = Hit(30, 5);  // outside the main column the caption starts at the margin
  EXPECT_EQ(hit.Column, 0);
  EXPECT_TRUE(hit.Zones.Has(hzOnLabel));
  // Narrowing column 2 makes the columns end at 250, so x 280 is past all of them.
  columns[2]->SetWidth(50);
  tree->UpdateRanges();
  EXPECT_EQ(Hit(280, 5).Column, InvalidColumn);
  EXPECT_TRUE(Hit(280, 5).Zones.Has(hzNowhere));
}

TEST_F(InputTest, OffsetsStayWithinTheContent) {
  // 15 rows take 15 * 18 = 270 pixels.
  Grow(nullptr, 10);  // 15 rows: 270 pixels in a 100-pixel client
  tree->UpdateRanges();
  EXPECT_EQ(tree->RangeY(), 15 * 18);
  // A positive offset is clamped to 0.
  tree->SetOffsetY(50);
  EXPECT_EQ(tree->OffsetY(), 0);
  // A too-negative offset is clamped to client height minus range: 100 - 270 = -170.
  tree->SetOffsetY(-10000);
  EXPECT_EQ(tree->OffsetY(), 100 - 270);
  // At offset -170, client y 0 is content y 170, and 170 / 18 gives row index 9, the tenth row in
  // display order (0, 0.0, 0.1, 1, 2, 3, 4, 5, 6, 7).
  EXPECT_EQ(PathOf(Hit(30, 0).Node), "7");  // 170 pixels scrolled: the tenth row
  tree->SetOffsetY(0);
  // One notch down with 3 lines to a notch: 3 rows.
  tree->Perform(toolkit::cm::MouseWheel, static_cast<std::uintptr_t>(-120) << 16, 0);
  EXPECT_EQ(tree->OffsetY(), -54);
}

TEST_F(InputTest, KeysMoveTheFocusAndOpenAndCloseNodes) {
  // Steps run in order on one tree, so each row depends on the focus and open state left by the
  // row before. The first key gives node 0 the focus without moving on.
  struct Case {
    std::uint16_t key;
    std::string focused;
    std::string expanded;  // of node 0
  } cases[] = {
      {40, "0", "yes"},   {40, "0.0", "yes"}, {40, "0.1", "yes"}, {37, "0", "yes"}, {37, "0", "no"},
      {39, "0", "yes"},   {39, "0.0", "yes"}, {35, "2", "yes"},   {36, "0", "yes"}, {109, "0", "no"},
      {107, "0", "yes"},  {0xBD, "0", "no"},  {34, "2", "no"},    {33, "0", "no"},  {38, "0", "no"},
  };
  for (const Case& c : cases) {
    Key(c.key);
    EXPECT_EQ(PathOf(tree->FocusedNode()), c.focused) << "key " << c.key;
    EXPECT_EQ(tree->IsExpanded(At("0")) ? "yes" : "no", c.expanded) << "key " << c.key;
    // Without multiple selection the selection follows the focus, so it always equals the focused
    // path.
    EXPECT_EQ(Selection(), c.focused) << "key " << c.key;
  }
}

TEST_F(InputTest, ShiftExtendsTheSelectionWithMultiSelect) {
  Options({toMultiSelect});
  // The tree reads the shift state from the backend, not from the message, so the backend is set
  // directly.
  auto& backend = static_cast<toolkit::headless::HeadlessBackend&>(toolkit::CurrentBackend());
  // Three downs go from no focus to 0, 0.0 and then 0.1.
  Key(40);
  Key(40);
  Key(40);
  EXPECT_EQ(Selection(), "0.1");
  backend.SetShiftState(toolkit::ssShift);
  // With Shift the focus moves to 1 and then 2, while 0.1 stays as the anchor: three nodes are
  // selected.
  Key(40);
  Key(40);
  EXPECT_EQ(PathOf(tree->FocusedNode()), "2");
  EXPECT_EQ(tree->SelectedCount(), 3u);
  backend.SetShiftState(0);
  // A plain key move drops the range and selects only the new focus.
  Key(38);
  EXPECT_EQ(Selection(), "1");
  backend.SetShiftState(toolkit::ssCtrl);
  // Ctrl with 'A' selects all five rows.
  Key('A');
  EXPECT_EQ(tree->SelectedCount(), 5u);
  backend.SetShiftState(0);
}

TEST_F(InputTest, ClicksFocusSelectAndToggle) {
  // Row 0.1 covers y 36..54, and its caption runs from 40.
  Click(50, 40);  // the label of 0.1
  EXPECT_EQ(PathOf(tree->FocusedNode()), "0.1");
  EXPECT_EQ(Selection(), "0.1");
  Click(30, 40);  // its indent: neither label nor cell
  EXPECT_EQ(Selection(), "0.1");
  // x 15 is inside 0's button zone, which runs from 4, so the click closes node 0.
  Click(15, 5);  // 0's expand button
  EXPECT_FALSE(tree->IsExpanded(At("0")));
  // With 0 closed, row 1 (y 18..36) now holds node 1.
  Click(30, 18);  // now row 1
  EXPECT_EQ(Selection(), "1");
  int clicks = 0;
  struct Counter {
    int* count;
    void Clicked(TBaseLazyTree*, const TLTHitResult&) { ++*count; }
  } counter{&clicks};
  tree->OnNodeClick = TLTHitEvent(&counter, &Counter::Clicked);
  // Row 2 now holds node 2; OnNodeClick is counted once for the one click.
  Click(30, 36);
  EXPECT_EQ(clicks, 1);
  // A double click on the caption toggles with toToggleOnDblClick.
  tree->Perform(toolkit::msg::LButtonDblClk, toolkit::mkLButton, toolkit::PackPoint(30, 0));
  EXPECT_TRUE(tree->IsExpanded(At("0")));
}

// For each answer the press on 0.1's label asks the owner. tsOLEDragPending then follows the
// answer, and the release clears it before the next pass.
TEST_F(InputTest, AManualDragModeAsksTheOwnerWhetherAPressMayDrag) {
  struct Owner {
    bool allow = false;
    TLTNode* asked = nullptr;
    void Allowed(TBaseLazyTree*, TLTNode* node, int, bool& allowed) {
      asked = node;
      allowed = allow;
    }
  } owner;
  tree->OnDragAllowed = {&owner, &Owner::Allowed};
  for (bool allow : {false, true}) {
    owner.allow = allow;
    tree->Perform(toolkit::msg::LButtonDown, toolkit::mkLButton, toolkit::PackPoint(50, 40));  // 0.1's label
    EXPECT_EQ(PathOf(owner.asked), "0.1");
    EXPECT_EQ(tree->TreeStates().Has(tsOLEDragPending), allow);
    tree->Perform(toolkit::msg::LButtonUp, 0, toolkit::PackPoint(50, 40));
  }
  // Off the label no drag starts whatever the owner says.
  tree->Perform(toolkit::msg::LButtonDown, toolkit::mkLButton, toolkit::PackPoint(30, 40));
  EXPECT_FALSE(tree->TreeStates().Has(tsOLEDragPending));
  tree->Perform(toolkit::msg::LButtonUp, 0, toolkit::PackPoint(30, 40));
}

// A fixed 150-pixel column and a 30-pixel row 0.0 (y 18..48) put y 46 two pixels inside its lower
// edge.
TEST_F(InputTest, ADoubleClickOnANodesEdgeResetsItsHeightUnlessTheOwnerRefuses) {
  tree->Header().Columns().Add()->SetOptions(tree->Header().Columns()[0]->Options() | TLTColumnOptions{coFixed});
  tree->Header().Columns()[0]->SetWidth(150);
  tree->TreeOptions().SetMiscOptions(kDefaultMiscOptions |
                                     TLTMiscOptions{toNodeHeightResize, toNodeHeightDblClickResize});
  struct Owner {
    bool allow = false;
    TLTNode* asked = nullptr;
    void Resize(TBaseLazyTree*, TLTNode* node, int, toolkit::ShiftState, toolkit::Point, bool& allowed) {
      asked = node;
      allowed = allow;
    }
  } owner;
  tree->OnNodeHeightDblClickResize = {&owner, &Owner::Resize};
  tree->SetNodeHeight(At("0.0"), 30);
  for (bool allow : {false, true}) {
    owner.allow = allow;
    tree->Perform(toolkit::msg::LButtonDblClk, toolkit::mkLButton, toolkit::PackPoint(60, 18 + 28));
    EXPECT_EQ(PathOf(owner.asked), "0.0");
    // A refusal leaves the height at 30; consent resets it to DefaultNodeHeight.
    EXPECT_EQ(tree->NodeHeight(At("0.0")), allow ? tree->DefaultNodeHeight() : 30u);
  }
}

// Pressing node 1, which is already selected, under automatic dragging sets tsClearPending. Both
// nodes stay selected for a possible drag, and only the release narrows the selection to the
// pressed node.
TEST_F(InputTest, APressOnASelectedNodeKeepsTheMultiSelectionUntilRelease) {
  Options({toMultiSelect});
  tree->SetDragMode(toolkit::DragMode::Automatic);
  tree->AddNodeToSelection(At("0"));
  tree->AddNodeToSelection(At("1"));
  tree->Perform(toolkit::msg::LButtonDown, toolkit::mkLButton, toolkit::PackPoint(30, 60));
  EXPECT_TRUE(tree->TreeStates().Has(tsClearPending));
  EXPECT_EQ(tree->SelectedCount(), 2u);
  tree->Perform(toolkit::msg::LButtonUp, 0, toolkit::PackPoint(30, 60));
  EXPECT_EQ(Selection(), "1");
}

TEST_F(InputTest, ACheckClickAppliesOnlyWhenReleasedOnTheSameNode) {
  tree->TreeOptions().SetMiscOptions(kDefaultMiscOptions | TLTMiscOptions{toCheckSupport});
  tree->SetCheckType(At("1"), ctCheckBox);
  tree->SetCheckType(At("2"), ctCheckBox);
  // The press only shows the box pressed; it does not change its state yet.
  tree->Perform(toolkit::msg::LButtonDown, toolkit::mkLButton, toolkit::PackPoint(24, 60));
  EXPECT_EQ(At("1")->CheckState, csUncheckedPressed);
  // The release is over node 2 at y 80, so node 1 returns to unchecked.
  tree->Perform(toolkit::msg::LButtonUp, 0, toolkit::PackPoint(24, 80));
  EXPECT_EQ(At("1")->CheckState, csUncheckedNormal);
  Click(24, 60);
  EXPECT_EQ(At("1")->CheckState, csCheckedNormal);
  // Space checks the focused node on its release.
  tree->SetFocusedNode(At("2"));
  Key(' ');
  EXPECT_EQ(At("2")->CheckState, csUncheckedPressed);
  tree->Perform(toolkit::msg::KeyUp, ' ', 0);
  EXPECT_EQ(At("2")->CheckState, csCheckedNormal);
  // A checked radio button stays checked, and a mixed tri-state box goes to checked.
  EXPECT_EQ(TBaseLazyTree::NextCheckState(ctRadioButton, csCheckedNormal), csCheckedNormal);
  EXPECT_EQ(TBaseLazyTree::NextCheckState(ctTriStateCheckBox, csMixedNormal), csCheckedNormal);
}

// Only the left button checks a box: a double click asks OnChecking as a press does.
TEST_F(InputTest, ADoubleClickOnACheckBoxAsksOnlyForTheLeftButton) {
  // Right and middle clicks may select here, so the zero counts show that only the left button
  // reaches the check box.
  Options({toRightClickSelect, toMiddleClickSelect}, kDefaultMiscOptions | TLTMiscOptions{toCheckSupport});
  tree->SetCheckType(At("1"), ctCheckBox);
  struct Asked {
    int count = 0;
    void Checking(TBaseLazyTree*, TLTNode*, TCheckState&, bool&) { ++count; }
  } asked;
  tree->OnChecking = {&asked, &Asked::Checking};
  struct Case {
    std::uint32_t dblClick;
    std::uintptr_t keys;
    int asks;
  } cases[] = {{toolkit::msg::RButtonDblClk, toolkit::mkRButton, 0},
               {toolkit::msg::MButtonDblClk, toolkit::mkMButton, 0},
               {toolkit::msg::LButtonDblClk, toolkit::mkLButton, 1}};
  for (const Case& c : cases) {
    asked.count = 0;
    tree->Perform(c.dblClick, c.keys, toolkit::PackPoint(24, 60));
    // The message one below each double-click is sent as its release.
    tree->Perform(c.dblClick - 1, 0, toolkit::PackPoint(24, 60));
    EXPECT_EQ(asked.count, c.asks) << c.dblClick;
  }
}

TEST_F(InputTest, HotTrackingFollowsTheLabelUnderTheMouse) {
  std::vector<std::string> changes;
  struct Recorder {
    std::vector<std::string>* log;
    InputTest* test;
    void Changed(TBaseLazyTree*, TLTNode* from, TLTNode* to) {
      log->push_back(test->PathOfNode(from) + ">" + test->PathOfNode(to));
    }
  } recorder{&changes, this};
  tree->OnHotChange = TLTHotNodeChangeEvent(&recorder, &Recorder::Changed);
  // Entering 0's label reports nil>0. The next pixel over the same label reports nothing, x 80
  // right of the label reports 0>nil, and row 1 reports nil>1.
  tree->HandleHotTrack(30, 5);
  tree->HandleHotTrack(31, 5);
  tree->HandleHotTrack(80, 5);  // right of the label
  tree->HandleHotTrack(30, 60);
  EXPECT_EQ(changes, (std::vector<std::string>{"nil>0", "0>nil", "nil>1"}));
  EXPECT_EQ(PathOf(tree->HotNode()), "1");
}

TEST_F(InputTest, TreeViewQueriesCheckTheHandlesTheyAreGiven) {
  // The reply is reinterpreted as a node pointer, so a null reply reads as nullptr.
  const auto query = [&](int flag, TLTNode* node) {
    return reinterpret_cast<TLTNode*>(tree->Perform(0x110A, flag, reinterpret_cast<std::intptr_t>(node)));
  };
  EXPECT_EQ(query(0, nullptr), At("0"));
  EXPECT_EQ(query(1, At("0")), At("1"));
  EXPECT_EQ(query(3, At("0.1")), At("0"));
  EXPECT_EQ(query(3, At("0")), nullptr);
  EXPECT_EQ(query(6, At("0")), At("0.0"));
  // A node of another tree gets a null reply instead of an answer about it.
  TBaseLazyTree other(nullptr);
  TLTNode* foreign = other.AddChild(nullptr);
  EXPECT_EQ(query(6, foreign), nullptr);
  // A value-initialized node that belongs to no tree also gets null.
  TLTNode garbage{};
  EXPECT_EQ(query(3, &garbage), nullptr);
}

}  // namespace

}  // namespace input_test
