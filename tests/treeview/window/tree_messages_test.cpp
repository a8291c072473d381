// Window messages the tree answers for the system and the class library:
// a theme change and the mouse entering and leaving.
#include <gtest/gtest.h>

#include "tests/treeview/tree_fixture.h"

using namespace treeview;

namespace {

struct Counts {
  int enter = 0;
  int leave = 0;
  void Enter(toolkit::Object*) { ++enter; }
  void Leave(toolkit::Object*) { ++leave; }
};

}  // namespace

TEST_F(TreeTest, AThemeChangeBuildsTheWindowAgainHalfASecondLater) {
  auto& backend = static_cast<toolkit::headless::HeadlessBackend&>(toolkit::CurrentBackend());
  tree->HandleNeeded();
  const toolkit::WindowHandle before = tree->Handle();
  TLTPaintOptions paint = tree->TreeOptions().PaintOptions();
  paint.Exclude(toThemeAware);
  tree->TreeOptions().SetPaintOptions(paint);
  tree->Perform(toolkit::msg::ThemeChanged);
  EXPECT_FALSE(tree->TreeStates().Has(tsUseThemes));
  backend.AdvanceClock(400);
  EXPECT_EQ(tree->Handle(), before);
  backend.AdvanceClock(100);
  EXPECT_NE(tree->Handle(), before);
  const toolkit::WindowHandle rebuilt = tree->Handle();
  backend.AdvanceClock(1000);
  EXPECT_EQ(tree->Handle(), rebuilt) << "built once";
}

TEST_F(TreeTest, TheMouseEnteringAndLeavingIsReported) {
  Counts counts;
  tree->OnMouseEnter = {&counts, &Counts::Enter};
  tree->OnMouseLeave = {&counts, &Counts::Leave};
  tree->Perform(toolkit::cm::MouseEnter);
  tree->Perform(toolkit::cm::MouseLeave);
  EXPECT_EQ(counts.enter, 1);
  EXPECT_EQ(counts.leave, 1);
}
