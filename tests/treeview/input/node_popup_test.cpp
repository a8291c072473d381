// Pop-up menus for nodes: the right-button release, the Applications key,
// the context-menu request that follows them, and the selection a
// right-button press keeps.
#include <gtest/gtest.h>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/core/virtual_keys.h"

namespace node_popup_test {

using namespace treeview;
using toolkit::Point;

namespace {

// Answers its menu (or none) for every node and records what it was asked,
// how often the menu showed and the requests that reached the control.
struct PopupLog {
  toolkit::PopupMenu* menu = nullptr;
  bool answerEmpty = false;
  std::vector<TLTNode*> askedNodes;
  std::vector<Point> askedPoints;
  int shown = 0;
  int contextPopups = 0;
  void Ask(TBaseLazyTree*, TLTNode* node, TColumnIndex, Point p, bool&, toolkit::PopupMenu*& result) {
    askedNodes.push_back(node);
    askedPoints.push_back(p);
    if (!answerEmpty) result = menu;
  }
  void Shown(toolkit::Object*) { ++shown; }
  void ContextPopup(toolkit::Object*, Point, bool&) { ++contextPopups; }
};

class NodePopupTest : public TreeTest {
 protected:
  void SetUp() override {
    toolkit::headless::Install();
    PlantFiveRows();
    tree->UpdateRanges();
    menu = std::make_unique<toolkit::PopupMenu>(nullptr);
    log.menu = menu.get();
    menu->OnPopup = {&log, &PopupLog::Shown};
    tree->OnGetPopupMenu = {&log, &PopupLog::Ask};
    tree->OnContextPopup = {&log, &PopupLog::ContextPopup};
  }
  void RightClick(int x, int y) {
    tree->Perform(toolkit::msg::RButtonDown, toolkit::mkRButton, toolkit::PackPoint(x, y));
    tree->Perform(toolkit::msg::RButtonUp, 0, toolkit::PackPoint(x, y));
  }
  // What the platform sends after a right-button release.
  void ContextMenuRequest(int x, int y) { tree->Perform(toolkit::msg::ContextMenu, 0, toolkit::PackPoint(x, y)); }
  std::unique_ptr<toolkit::PopupMenu> menu;
  PopupLog log;
};

}  // namespace

TEST_F(NodePopupTest, ARightClickShowsTheMenuOfTheNodeUnderTheMouse) {
  RightClick(50, 40);  // the caption of 0.1
  ASSERT_EQ(log.askedNodes.size(), 1u);
  EXPECT_EQ(PathOf(log.askedNodes[0]), "0.1");
  EXPECT_EQ(log.askedPoints[0], (Point{50, 40}));
  EXPECT_EQ(log.shown, 1);
  EXPECT_EQ(menu->PopupComponent(), tree.get());
  EXPECT_EQ(menu->PopupPoint(), tree->ClientToScreen({50, 40}));
  EXPECT_TRUE(tree->TreeStates().Has(tsPopupMenuShown));
  // The request that follows shows nothing more, once.
  ContextMenuRequest(50, 40);
  EXPECT_EQ(log.contextPopups, 0);
  EXPECT_FALSE(tree->TreeStates().Has(tsPopupMenuShown));
  ContextMenuRequest(50, 40);
  EXPECT_EQ(log.contextPopups, 1);

  // Below the last node the handler is asked for no node.
  RightClick(50, 95);
  EXPECT_EQ(log.askedNodes.back(), nullptr);
}

TEST_F(NodePopupTest, WithoutANodeMenuTheControlsOwnMenuHasTheRequest) {
  log.answerEmpty = true;
  RightClick(50, 40);
  EXPECT_EQ(log.shown, 0);
  EXPECT_FALSE(tree->TreeStates().Has(tsPopupMenuShown));
  ContextMenuRequest(50, 40);
  EXPECT_EQ(log.contextPopups, 1);

  // A menu of the control itself comes first: the nodes are not asked.
  log.answerEmpty = false;
  toolkit::PopupMenu own(nullptr);
  tree->SetPopupMenu(&own);
  log.askedNodes.clear();
  RightClick(50, 40);
  EXPECT_TRUE(log.askedNodes.empty());
  EXPECT_TRUE(tree->HasPopupMenu(At("0.1"), NoColumn, {50, 40}));
  tree->SetPopupMenu(nullptr);
}

TEST_F(NodePopupTest, TheApplicationsKeyShowsTheFocusedNodesMenuAtItsCaption) {
  tree->Perform(toolkit::msg::KeyDown, toolkit::vk::Apps, 0);
  EXPECT_TRUE(log.askedNodes.empty());  // no focused node
  tree->SetFocusedNode(At("0.1"));
  tree->Perform(toolkit::msg::KeyDown, toolkit::vk::Apps, 0);
  ASSERT_EQ(log.askedNodes.size(), 1u);
  EXPECT_EQ(PathOf(log.askedNodes[0]), "0.1");
  const toolkit::Rect caption = tree->DisplayRect(At("0.1"), NoColumn, true);
  EXPECT_EQ(log.askedPoints[0], (Point{caption.left + 20, (caption.top + caption.bottom) / 2}));
  EXPECT_EQ(log.shown, 1);
  EXPECT_FALSE(tree->TreeStates().Has(tsIncrementalSearchPending));
}

TEST_F(NodePopupTest, ARightPressOnASelectedNodeKeepsTheSelectionOnlyWithAMenu) {
  tree->TreeOptions().SetSelectionOptions({toMultiSelect, toRightClickSelect});
  for (bool withMenu : {true, false}) {
    log.answerEmpty = !withMenu;
    tree->ClearSelection();
    tree->AddNodeToSelection(At("1"));
    tree->AddNodeToSelection(At("2"));
    tree->Perform(toolkit::msg::RButtonDown, toolkit::mkRButton, toolkit::PackPoint(30, 60));  // the caption of 1
    EXPECT_EQ(Selection(), withMenu ? "1 2" : "1") << withMenu;
    tree->Perform(toolkit::msg::RButtonUp, 0, toolkit::PackPoint(30, 60));
  }
}

}  // namespace node_popup_test
