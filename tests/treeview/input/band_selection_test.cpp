// Selecting with a band drawn by the mouse and with Shift and Ctrl clicks.
#include <gtest/gtest.h>

#include <string>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/core/messages.h"

namespace band_selection_test {

using namespace treeview;
using toolkit::Rect;

namespace {

class BandSelectionTest : public TreeTest {
 protected:
  void SetUp() override {
    toolkit::headless::Install();
    PlantFiveRows();
    TLTSelectionOptions selection = tree->TreeOptions().SelectionOptions();
    selection.Include(toMultiSelect);
    tree->TreeOptions().SetSelectionOptions(selection);
    tree->ChangeStates({tsDrawSelecting}, {});
  }
  std::string Selection() {
    std::string text;
    for (TLTNode* node = tree->FirstVisibleNode(); node; node = tree->NextVisibleNode(node))
      if (tree->Selected(node)) {
        // Appended piece by piece: MinGW's g++ 12 misreads a concatenation.
        if (!text.empty()) text += ' ';
        text += PathOf(node);
      }
    return text;
  }
  static Rect Reversed(const Rect& r) { return {r.right, r.bottom, r.left, r.top}; }
};

TEST_F(BandSelectionTest, BandSelectsTheCaptionsItCoversInEitherCornerOrder) {
  // Captions: top level from 22, level one from 40, 40 pixels wide.
  struct Case {
    Rect band;
    const char* selected;
  } cases[] = {
      {{30, 20, 50, 60}, "0.0 0.1 1"},
      {{70, 0, 75, 100}, "0.0 0.1"},   // right of the top-level captions
      {{0, 0, 15, 100}, ""},           // in the indentation only
      {{25, 80, 26, 81}, "2"},         // one pixel
      {{100, 0, 200, 100}, ""},
  };
  for (const Case& c : cases) {
    for (bool reversed : {false, true}) {
      tree->ClearSelection();
      const Rect band = reversed ? Reversed(c.band) : c.band;
      tree->HandleDrawSelection({}, band);
      EXPECT_EQ(Selection(), c.selected) << c.band.left << "," << c.band.top << " reversed " << reversed;
    }
  }
}

TEST_F(BandSelectionTest, LeavingTheBandDeselectsAndCtrlToggles) {
  const Rect over{30, 60, 50, 62}, away{150, 60, 160, 62};
  EXPECT_TRUE(tree->HandleDrawSelection(away, over));
  EXPECT_EQ(Selection(), "1");
  EXPECT_TRUE(tree->HandleDrawSelection(over, away));
  EXPECT_EQ(Selection(), "");
  EXPECT_FALSE(tree->HandleDrawSelection(away, away));

  // Ctrl held when the band started: each crossing toggles.
  tree->ChangeStates({}, {tsDrawSelecting});
  tree->Perform(toolkit::msg::LButtonDown, toolkit::mkLButton | toolkit::mkControl, toolkit::PackPoint(250, 95));
  tree->Perform(toolkit::msg::LButtonUp, toolkit::mkControl, toolkit::PackPoint(250, 95));
  tree->ChangeStates({tsDrawSelecting}, {});
  tree->AddNodeToSelection(At("1"));
  tree->HandleDrawSelection(away, over);
  EXPECT_EQ(Selection(), "");
  tree->HandleDrawSelection(over, away);
  EXPECT_EQ(Selection(), "1");
}

TEST_F(BandSelectionTest, ShiftAndCtrlClicks) {
  tree->ChangeStates({}, {tsDrawSelecting});
  tree->ResetRangeAnchor();
  tree->HandleClickSelection(At("1"), toolkit::ssShift, false);
  EXPECT_EQ(Selection(), "0 0.0 0.1 1");  // from the first top-level node

  tree->HandleClickSelection(At("0.1"), toolkit::ssCtrl, true);
  EXPECT_TRUE(tree->TreeStates().Has(tsToggleFocusedSelection));
  EXPECT_EQ(Selection(), "0 0.0 0.1 1");  // toggled only on release
  tree->HandleClickSelection(At("0.1"), toolkit::ssCtrl, false);
  EXPECT_EQ(Selection(), "0 0.0 1");
  tree->HandleClickSelection(At("2"), toolkit::ssCtrl | toolkit::ssShift, false);
  EXPECT_EQ(Selection(), "0 0.0 0.1 1 2");  // anchor 0.1 to 2 added
}

}  // namespace

}  // namespace band_selection_test
