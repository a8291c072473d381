/*
 * Checks a PageControl with three TabSheets: how the pages and tabs are laid out, how tabs are
 * selected and vetoed, and what happens when pages are removed or detached. The fixture puts a
 * 300x200 control on a 400x300 form and adds "one", "second" and "3" in that order. Watcher counts
 * OnChanging questions and OnChange notices and can veto a change. NarrowBorderPages overrides the
 * display-rect hook to show how it moves the page area. Tab images widen the tabs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "headless_fixture.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/page_control.h"

using namespace toolkit;

namespace {

struct Watcher : Object {
  // The answer given to OnChanging; turning it off vetoes a tab change.
  bool allow = true;
  int changing = 0;
  int changes = 0;
  void Changing(Object*, bool& allowChange) {
    ++changing;
    allowChange = allow;
  }
  void Changed(Object*) { ++changes; }
};

// The hook that draws the border between the tabs and their pages narrower.
class NarrowBorderPages : public PageControl {
 public:
  using PageControl::PageControl;

 protected:
  // Runs in both directions. Going to the display area (larger false), each side grows by 4. Going
  // back (larger true), each side shrinks by 4, so the two conversions stay inverse.
  void AdjustDisplayRect(bool larger, Rect& rect) override {
    PageControl::AdjustDisplayRect(larger, rect);
    const int by = larger ? -4 : 4;
    rect = {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
  }
};

class PageControlTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    form = std::make_unique<Form>(nullptr);
    form->SetBounds(0, 0, 400, 300);
    pages = new PageControl(form.get());
    pages->SetParent(form.get());
    pages->SetBounds(0, 0, 300, 200);
    pages->OnChanging = TabChangingEvent(&watcher, &Watcher::Changing);
    pages->OnChange = NotifyEvent(&watcher, &Watcher::Changed);
    // Pages are added in this order, so their indexes are 0, 1 and 2.
    for (const char16_t* caption : {u"one", u"second", u"3"}) AddPage(caption);
  }

  // Each sheet is owned by the form and joins the control through SetPageControl, which appends
  // it.
  TabSheet* AddPage(const String& caption) {
    auto* sheet = new TabSheet(form.get());
    sheet->SetCaption(caption);
    sheet->SetPageControl(pages);
    return sheet;
  }

  std::unique_ptr<Form> form;
  PageControl* pages = nullptr;
  Watcher watcher;
};

TEST_F(PageControlTest, TheFirstPageIsActiveAndFillsTheDisplayArea) {
  ASSERT_EQ(pages->PageCount(), 3);
  EXPECT_EQ(pages->ActivePageIndex(), 0);
  const Rect display = pages->DisplayRect();
  EXPECT_EQ(pages->Pages(0)->BoundsRect(), display);
  EXPECT_TRUE(pages->Pages(0)->Visible());
  EXPECT_FALSE(pages->Pages(1)->Visible());
  // Below the tabs, inside a border.
  EXPECT_GE(display.top, pages->TabRect(0).bottom);
  EXPECT_GT(display.left, 0);
  EXPECT_LT(display.right, 300);
  // Resizing the control resizes the active page.
  pages->SetBounds(0, 0, 320, 240);
  EXPECT_EQ(pages->Pages(0)->BoundsRect(), pages->DisplayRect());
  // Widening the control by 20 moves the display's right edge by 20.
  EXPECT_EQ(pages->DisplayRect().right, display.right + 20);
}

TEST_F(PageControlTest, TabRectanglesFollowTheCaptionsInOrder) {
  const Rect first = pages->TabRect(0);
  const Rect second = pages->TabRect(1);
  const Rect third = pages->TabRect(2);
  EXPECT_EQ(second.left, first.right);
  EXPECT_EQ(third.left, second.right);
  // Tab widths follow caption length: "second" is widest and "3" is narrowest.
  EXPECT_GT(second.Width(), first.Width());  // "second" is the longer caption
  EXPECT_LT(third.Width(), first.Width());
  // Indexes outside 0..2 give an empty Rect.
  EXPECT_EQ(pages->TabRect(3), Rect{});
  EXPECT_EQ(pages->TabRect(-1), Rect{});
  EXPECT_EQ(pages->IndexOfTabAt(second.left + 1, second.top + 1), 1);
  // A point to the right of the last tab hits no tab, so the result is -1.
  EXPECT_EQ(pages->IndexOfTabAt(third.right + 5, third.top + 1), -1);
  // A longer caption widens its tab and moves the ones after it.
  pages->Pages(0)->SetCaption(u"a much longer caption");
  EXPECT_GT(pages->TabRect(1).left, second.left);
  // Moving a page moves its tab.
  pages->Pages(2)->SetPageIndex(0);
  EXPECT_EQ(pages->Pages(0)->Caption(), u"3");
  EXPECT_EQ(pages->TabRect(0).Width(), third.Width());
}

TEST_F(PageControlTest, SelectingATabAsksOnChangingThenTellsOnChange) {
  // SelectTab asks OnChanging, then reports OnChange, and returns true.
  EXPECT_TRUE(pages->SelectTab(2));
  EXPECT_EQ(pages->ActivePageIndex(), 2);
  EXPECT_EQ(watcher.changing, 1);
  EXPECT_EQ(watcher.changes, 1);
  EXPECT_TRUE(pages->Pages(2)->Visible());
  EXPECT_FALSE(pages->Pages(0)->Visible());

  watcher.allow = false;
  // The veto leaves the active index at 2. The question was still counted (changing 2), but
  // changes stays 1.
  EXPECT_FALSE(pages->SelectTab(1));
  EXPECT_EQ(pages->ActivePageIndex(), 2);
  EXPECT_EQ(watcher.changes, 1);

  // The active tab, or none, changes nothing and asks nobody.
  watcher.allow = true;
  // Selecting the active tab or an index past the end returns false without asking, so changing
  // stays at 2.
  EXPECT_FALSE(pages->SelectTab(2));
  EXPECT_FALSE(pages->SelectTab(7));
  EXPECT_EQ(watcher.changing, 2);

  // Setting the page in code asks nobody.
  pages->SetActivePageIndex(0);
  // SetActivePageIndex changes the page without asking OnChanging.
  EXPECT_EQ(pages->ActivePageIndex(), 0);
  EXPECT_EQ(watcher.changing, 2);
}

TEST_F(PageControlTest, AClickOnATabSelectsIt) {
  form->Show();
  const Rect tab = pages->TabRect(1);
  // TabRect is in the control's client coordinates, and the backend's mouse takes screen points.
  const Point at = pages->ClientToScreen({tab.left + 3, tab.top + 3});
  backend->MouseButton(msg::LButtonDown, at, 1);
  backend->MouseButton(msg::LButtonUp, at, 0);
  EXPECT_EQ(pages->ActivePageIndex(), 1);
  EXPECT_EQ(watcher.changes, 1);
}

TEST_F(PageControlTest, RemovingTheActivePageActivatesItsNeighbour) {
  // Freeing the middle page activates the one that takes its place.
  pages->SetActivePageIndex(1);
  // Page "3" takes the freed middle page's place and becomes active.
  delete pages->Pages(1);
  EXPECT_EQ(pages->ActivePage()->Caption(), u"3");
  // The last page's place is taken by none: the one before it.
  delete pages->Pages(1);
  EXPECT_EQ(pages->ActivePage()->Caption(), u"one");
  EXPECT_TRUE(pages->ActivePage()->Visible());
  // A detached page leaves the control and can join it again.
  TabSheet* sheet = AddPage(u"later");
  sheet->SetPageControl(nullptr);
  // A detached sheet has index -1 and leaves one page. Rejoining appends it at index 1.
  EXPECT_EQ(sheet->PageIndex(), -1);
  EXPECT_EQ(pages->PageCount(), 1);
  sheet->SetPageControl(pages);
  EXPECT_EQ(sheet->PageIndex(), 1);
  delete pages->Pages(0);
  delete pages->Pages(0);
  // With every page freed, there is no active page.
  EXPECT_EQ(pages->ActivePage(), nullptr);
}

TEST_F(PageControlTest, TheDisplayHookAndTabImagesChangeTheGeometry) {
  // Same size and parent as pages, so the two display rects differ only by the hook.
  NarrowBorderPages narrow(nullptr);
  narrow.SetParent(form.get());
  narrow.SetBounds(0, 0, 300, 200);
  const Rect plain = pages->DisplayRect();
  const Rect wide = narrow.DisplayRect();
  EXPECT_EQ(wide, (Rect{plain.left - 4, plain.top - 4, plain.right + 4, plain.bottom + 4}));

  ImageList images(nullptr, 16, 16);
  const int before = pages->TabRect(0).Width();
  pages->SetImages(&images);
  // Assigning images widens each tab by the 16-pixel image width plus 3.
  EXPECT_EQ(pages->TabRect(0).Width(), before + 16 + 3);
  pages->Pages(0)->SetImageIndex(1);
  EXPECT_EQ(pages->Pages(0)->ImageIndex(), 1);
}

}  // namespace
