// Window messages the tree answers for the system and the class library:
// a theme change and the mouse entering and leaving.
#include <gtest/gtest.h>

#include "tests/treeview/tree_fixture.h"
#include "treeview/graphics/style_services.h"

namespace tree_messages_test {

using namespace treeview;

namespace {

// Tallies the mouse notifications; both methods take the sender, as the events pass it.
struct Counts {
  int enter = 0;
  int leave = 0;
  void Enter(toolkit::Object*) { ++enter; }
  void Leave(toolkit::Object*) { ++leave; }
};

}  // namespace

// The theme state drops at once, but the window is rebuilt only after 500 ms of the backend's
// clock, and only once.
TEST_F(TreeTest, AThemeChangeBuildsTheWindowAgainHalfASecondLater) {
  auto& backend = static_cast<toolkit::headless::HeadlessBackend&>(toolkit::CurrentBackend());
  // Forces a window so there is a handle to compare against after the rebuild.
  tree->HandleNeeded();
  const toolkit::WindowHandle before = tree->Handle();
  TLTPaintOptions paint = tree->TreeOptions().PaintOptions();
  // Without toThemeAware, tsUseThemes must be false whatever the system reports.
  paint.Exclude(toThemeAware);
  tree->TreeOptions().SetPaintOptions(paint);
  tree->Perform(toolkit::msg::ThemeChanged);
  EXPECT_FALSE(tree->TreeStates().Has(tsUseThemes));
  // 400 ms is still short of the half second, so the old handle remains.
  backend.AdvanceClock(400);
  EXPECT_EQ(tree->Handle(), before);
  // This brings the clock to 500 ms, and the handle changes.
  backend.AdvanceClock(100);
  EXPECT_NE(tree->Handle(), before);
  const toolkit::WindowHandle rebuilt = tree->Handle();
  // A further second shows that no second rebuild is queued.
  backend.AdvanceClock(1000);
  EXPECT_EQ(tree->Handle(), rebuilt) << "built once";
}

// Each message is performed once, so each count must be exactly one.
TEST_F(TreeTest, TheMouseEnteringAndLeavingIsReported) {
  Counts counts;
  tree->OnMouseEnter = {&counts, &Counts::Enter};
  tree->OnMouseLeave = {&counts, &Counts::Leave};
  tree->Perform(toolkit::cm::MouseEnter);
  tree->Perform(toolkit::cm::MouseLeave);
  EXPECT_EQ(counts.enter, 1);
  EXPECT_EQ(counts.leave, 1);
}

namespace {

// Allow always grants the splitter resize. Cursor counts every request and overrides the cursor
// only when answer is nonzero, so 0 leaves the tree's own choice.
struct CursorOwner {
  int asked = 0;
  int answer = 0;
  void Allow(TBaseLazyTree*, toolkit::Point, TLTNode*, int, bool& allowed) { allowed = true; }
  void Cursor(TBaseLazyTree*, int& cursor) {
    ++asked;
    if (answer != 0) cursor = answer;
  }
};

}  // namespace

TEST_F(TreeTest, TheCursorShowsTheNodeSplitterTheHotCursorOrTheHandlersChoice) {
  auto& backend = static_cast<toolkit::headless::HeadlessBackend&>(toolkit::CurrentBackend());
  tree->SetBounds(0, 0, 300, 100);
  Grow(nullptr, 3);  // rows of 18 pixels
  tree->UpdateRanges();
  CursorOwner owner;
  tree->OnCanSplitterResizeNode = {&owner, &CursorOwner::Allow};
  tree->OnGetCursor = {&owner, &CursorOwner::Cursor};
  // IBeam is the control's own cursor, shown when nothing else applies.
  tree->SetCursor(toolkit::cr::IBeam);
  TLTMiscOptions misc = tree->TreeOptions().MiscOptions();
  // This option makes the lower edge of a row offer the node-height splitter.
  misc.Include(toNodeHeightResize);
  tree->TreeOptions().SetMiscOptions(misc);
  TLTPaintOptions paint = tree->TreeOptions().PaintOptions();
  paint.Include(toHotTrack);
  tree->TreeOptions().SetPaintOptions(paint);
  tree->HotCursor = toolkit::cr::UpArrow;
  tree->TreeOptions().SetSelectionOptions({toFullRowSelect});  // hot anywhere on the row
  // Moves the backend's pointer to a client point and sends the set-cursor message, which the tree
  // must report as handled. It returns the shape the backend was last given.
  auto cursorAt = [&](int x, int y) {
    backend.SetCursorPos(tree->ClientToScreen({x, y}));
    EXPECT_EQ(tree->Perform(toolkit::msg::SetCursor, 0, 1), 1);
    return backend.CursorShape();
  };
  // With 18-pixel rows, y = 17 is the last pixel of the first row, which is on its splitter edge.
  EXPECT_EQ(cursorAt(30, 17), 62);                     // the lower edge of the first row
  // No mouse move has happened yet, so there is no hot node and the control's IBeam shows.
  EXPECT_EQ(cursorAt(30, 9), toolkit::cr::IBeam);      // no hot node yet
  // The move over the first row makes that row the hot node.
  tree->Perform(toolkit::msg::MouseMove, 0, toolkit::PackPoint(30, 9));
  ASSERT_NE(tree->HotNode(), nullptr);
  EXPECT_EQ(cursorAt(30, 9), toolkit::cr::UpArrow);
  owner.answer = toolkit::cr::Cross;
  // A nonzero answer from the handler wins over the hot cursor.
  EXPECT_EQ(cursorAt(30, 9), toolkit::cr::Cross);
  // All four cursorAt calls asked the handler, including the splitter case, even when its answer
  // of 0 was ignored.
  EXPECT_EQ(owner.asked, 4);
}

namespace {

// Counts the windows the tree makes.
class CountingTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::TBaseLazyTree;
  // Counts each window creation.
  int windows = 0;

 protected:
  void CreateWnd() override {
    ++windows;
    TBaseLazyTree::CreateWnd();
  }
};

}  // namespace

// Turning off OLE drops drops the drop target at once, and turning it on registers it again.
// Changing the full-repaint option costs exactly one new window, while other options cost none.
TEST(TreeOptionsTest, DropsAndFullRepaintsTakeEffectAtOnce) {
  auto& backend = toolkit::headless::Install();
  CountingTree tree(nullptr);
  tree.HandleNeeded();
  ASSERT_TRUE(tree.TreeOptions().MiscOptions().Has(toAcceptOLEDrop));
  EXPECT_NE(backend.RegisteredDropTarget(tree.Handle()), nullptr);
  TLTMiscOptions misc = tree.TreeOptions().MiscOptions();
  misc.Exclude(toAcceptOLEDrop);
  tree.TreeOptions().SetMiscOptions(misc);
  // The handle is obtained again before the backend is asked about the window's drop target.
  tree.HandleNeeded();
  EXPECT_EQ(backend.RegisteredDropTarget(tree.Handle()), nullptr);
  misc.Include(toAcceptOLEDrop);
  tree.TreeOptions().SetMiscOptions(misc);
  tree.HandleNeeded();
  EXPECT_NE(backend.RegisteredDropTarget(tree.Handle()), nullptr);
  // The class style for full repaints comes with a new window too.
  const int windows = tree.windows;
  ASSERT_TRUE(misc.Has(toFullRepaintOnResize));
  misc.Exclude(toFullRepaintOnResize);
  tree.TreeOptions().SetMiscOptions(misc);
  tree.HandleNeeded();
  EXPECT_EQ(tree.windows, windows + 1);
  misc.Include(toEditable);
  tree.TreeOptions().SetMiscOptions(misc);
  tree.HandleNeeded();
  EXPECT_EQ(tree.windows, windows + 1) << "other options keep the window";
}

TEST(TreeOptionsTest, ThemeOptionsTakeEffectWithoutANewWindow) {
  toolkit::headless::Install();
  CountingTree tree(nullptr);
  tree.HandleNeeded();
  // The expectations follow whatever the backend reports about themes.
  const bool themes = StyleServices().ThemesEnabled();
  const bool explorer = toolkit::CurrentBackend().ThemesAvailable();
  const int windows = tree.windows;
  TLTPaintOptions paint = tree.TreeOptions().PaintOptions();
  paint.Exclude(toThemeAware);
  tree.TreeOptions().SetPaintOptions(paint);
  EXPECT_FALSE(tree.TreeStates().Has(tsUseThemes));
  // Without themes in use the explorer look waits for them.
  paint.Include(toUseExplorerTheme);
  tree.TreeOptions().SetPaintOptions(paint);
  EXPECT_FALSE(tree.TreeStates().Has(tsUseExplorerTheme));
  paint.Exclude(toUseExplorerTheme);
  tree.TreeOptions().SetPaintOptions(paint);
  paint.Include(toThemeAware);
  paint.Include(toUseExplorerTheme);
  tree.TreeOptions().SetPaintOptions(paint);
  EXPECT_EQ(tree.TreeStates().Has(tsUseThemes), themes);
  // The explorer look needs both themes in use and the backend offering it.
  EXPECT_EQ(tree.TreeStates().Has(tsUseExplorerTheme), themes && explorer);
  paint.Exclude(toUseExplorerTheme);
  tree.TreeOptions().SetPaintOptions(paint);
  EXPECT_FALSE(tree.TreeStates().Has(tsUseExplorerTheme));
  // None of these theme changes made a new window.
  EXPECT_EQ(tree.windows, windows);
}

}  // namespace tree_messages_test
