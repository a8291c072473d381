// When the tree takes a hint away (losing the focus, an automatic scroll
// starting), a hint that slides in showing only its frames, never the whole
// face before the slide, a descendant of the tree's hint window taking the
// hint data, and the face a forced theme draws.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "tests/toolkit/headless_fixture.h"
#include "toolkit/graphics/theme_services.h"
#include "toolkit/controls/custom_edit.h"
#include "toolkit/controls/form.h"
#include "treeview/hints/lazy_tree_hint_window.h"
#include "treeview/text/lazy_string_tree.h"

namespace hint_rules_test {

using namespace treeview;
using namespace toolkit;

namespace {

class HintRulesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    form = std::make_unique<Form>(nullptr);
    form->SetBounds(0, 0, 700, 400);
    form->SetShowHint(true);
    // The tree is created with the form as owner and never deleted here; TearDown only resets the
    // form.
    tree = new TLazyStringTree(form.get());
    tree->SetParent(form.get());
    tree->SetBounds(10, 10, 124, 200);
    tree->OnGetText = {this, &HintRulesTest::GetText};
    tree->SetHintAnimation(hatNone);
    tree->SetHintMode(hmTooltip);
    // The one node's caption is the long text from GetText, wider than the 124-pixel tree, so in
    // tooltip mode it is cut off and can take a hint.
    caption = tree->AddChild(nullptr);
    form->Show();
    backend->PumpAll();
    // The tree starts with the focus so that a test can move it elsewhere and watch the hint go.
    tree->SetFocus();
  }
  void TearDown() override {
    // The hint is cancelled while the tree still exists, before the form and the tree go with it.
    TheApplication().CancelHint();
    form.reset();
    HeadlessTest::TearDown();
  }
  // Every node, column and text type gets the same caption.
  void GetText(TBaseLazyTree*, TLTNode*, int, TVSTTextType, String& text) {
    text = u"A caption far too long for a tree this";
  }
  // Moves the mouse over the caption at client point (30, 5) and advances the manual clock by one
  // unit; a tooltip needs no longer, so the answer is whether the application now shows the hint.
  bool ShowHint() {
    backend->MouseMove(tree->ClientToScreen({30, 5}));
    backend->AdvanceClock(1);
    return TheApplication().HintShowing();
  }

  std::unique_ptr<Form> form;
  TLazyStringTree* tree = nullptr;
  TLTNode* caption = nullptr;
};

TEST_F(HintRulesTest, LosingTheFocusTakesTheHintAway) {
  ASSERT_TRUE(ShowHint());
  // The edit lies at x 300, outside the tree's 10 to 134, and taking the focus from the tree must
  // end the hint.
  Edit elsewhere(form.get());
  elsewhere.SetParent(form.get());
  elsewhere.SetBounds(300, 10, 50, 20);
  elsewhere.SetFocus();
  EXPECT_FALSE(TheApplication().HintShowing());
}

TEST_F(HintRulesTest, AnAutomaticScrollStartingTakesTheHintAway) {
  ASSERT_TRUE(ShowHint());
  // The pending scroll turns into scrolling, whether or not it moves anything.
  tree->ChangeStates({tsScrollPending}, {});
  // The timer is armed and its tick delivered at once through Perform, so the handler runs without
  // waiting on the clock.
  tree->SetTreeTimer(ScrollTimer, 1);
  tree->Perform(msg::Timer, ScrollTimer, 0);
  EXPECT_FALSE(TheApplication().HintShowing());
}

// Notes every paint that draws the whole face while the slide still runs.
class WatchedHintWindow : public TLazyTreeHintWindow {
 public:
  // No owner is given: the test keeps the window as a local and it goes at the end of the test.
  WatchedHintWindow(TBaseLazyTree* tree, headless::HeadlessBackend* backend)
      : TLazyTreeHintWindow(nullptr), tree_(tree), backend_(backend) {}
  int facesDuringTheSlide = 0;

 protected:
  // Counts the drawing calls the backend recorded for this window's handle before and after the
  // base paint; a paint that added calls while the tree is still in tsInAnimation drew the whole
  // face during the slide.
  void Paint() override {
    const std::size_t before = backend_->Drawing(Handle()).size();
    TLazyTreeHintWindow::Paint();
    if (tree_->TreeStates().Has(tsInAnimation) && backend_->Drawing(Handle()).size() > before)
      ++facesDuringTheSlide;
  }

 private:
  TBaseLazyTree* tree_;
  headless::HeadlessBackend* backend_;
};

TEST_F(HintRulesTest, ASlidingHintShowsOnlyItsFrames) {
  tree->SetHintAnimation(hatSlide);
  tree->SetAnimationDuration(40);
  HintInfo info;
  info.hintControl = tree;
  info.cursorPos = {30, 5};
  info.cursorRect = tree->ClientRect();
  // A result of 0 means the tree accepts the hint and fills info with its string and data.
  ASSERT_EQ(tree->Perform(cm::HintShow, 0, reinterpret_cast<std::intptr_t>(&info)), 0);
  WatchedHintWindow window(tree, backend);
  // The size is measured at the origin with a maximum width of 1000, then moved to (100, 100).
  const Rect size = window.CalcHintRect(1000, info.hintStr, info.hintData);
  window.ActivateHintData(size.Offset(100, 100), info.hintStr, info.hintData);
  // The whole slide has run by the time ActivateHintData returns.
  EXPECT_FALSE(tree->TreeStates().Has(tsInAnimation));
  EXPECT_EQ(window.facesDuringTheSlide, 0);
  // Once the slide is over, a repaint shows the whole hint.
  const std::size_t before = backend->Drawing(window.Handle()).size();
  window.Invalidate();
  backend->PumpAll();
  EXPECT_GT(backend->Drawing(window.Handle()).size(), before);
}

// Inherits the constructors; Make has the shape of a HintWindowClass factory.
class DerivedHintWindow : public TLazyTreeHintWindow {
 public:
  using TLazyTreeHintWindow::TLazyTreeHintWindow;
  static HintWindow* Make(Component* owner) { return new DerivedHintWindow(owner); }
};

// A factory for a plain HintWindow, which is not a descendant of the tree's hint window.
HintWindow* MakePlainHintWindow(Component* owner) { return new HintWindow(owner); }

TEST_F(HintRulesTest, ADescendantOfTheTreesHintWindowTakesTheHintData) {
  struct Case {
    HintWindowClass factory;
    bool takesData;
  } cases[] = {{nullptr, true}, {&DerivedHintWindow::Make, true}, {&MakePlainHintWindow, false}};
  for (const Case& c : cases) {
    tree->SetHintWindowClass(c.factory);
    // Leaving clears the last hint rectangle, so each case's HintShow is answered afresh instead
    // of as the hint already standing.
    tree->Perform(cm::MouseLeave, 0, 0);
    HintInfo info;
    info.hintControl = tree;
    info.cursorPos = {30, 5};
    info.cursorRect = tree->ClientRect();
    ASSERT_EQ(tree->Perform(cm::HintShow, 0, reinterpret_cast<std::intptr_t>(&info)), 0);
    EXPECT_EQ(info.hintStr, c.takesData ? String(u" ") : String(u"A caption far too long for a tree this"));
  }
  // The default window class is restored for the tests that follow.
  tree->SetHintWindowClass(nullptr);
}

TEST_F(HintRulesTest, AForcedThemeDrawsTheTooltipFaceWhereTheSystemCan) {
  tree->SetHintMode(hmHint);
  tree->SetHint(u"Hint");
  TLTPaintOptions paint = tree->TreeOptions().PaintOptions();
  // Without toThemeAware the tree does not draw themed on its own, so ForcedTheme alone decides.
  paint.Exclude(toThemeAware);
  tree->TreeOptions().SetPaintOptions(paint);
  struct Case {
    bool themesAvailable;
    bool forced;
    const char* face;
  } cases[] = {{true, false, "Rectangle("}, {true, true, "Themed("}, {false, true, "Rectangle("}};
  for (const Case& c : cases) {
    backend->SetThemesAvailable(c.themesAvailable);
    tree->ForcedTheme = c.forced;
    tree->Perform(cm::MouseLeave, 0, 0);
    HintInfo info;
    info.hintControl = tree;
    info.cursorPos = {30, 5};
    info.cursorRect = tree->ClientRect();
    ASSERT_EQ(tree->Perform(cm::HintShow, 0, reinterpret_cast<std::intptr_t>(&info)), 0);
    TLazyTreeHintWindow window(nullptr);
    const Rect size = window.CalcHintRect(300, info.hintStr, info.hintData);
    window.ActivateHintData(size.Offset(100, 100), info.hintStr, info.hintData);
    // Clearing the recorded calls leaves only those of this InternalPaint to search.
    backend->OffscreenDrawing().clear();
    window.InternalPaint(0, 0);
    bool drawn = false;
    for (const auto& call : backend->OffscreenDrawing())
      if (call.ToString().rfind(c.face, 0) == 0) drawn = true;
    EXPECT_TRUE(drawn) << c.face << " themes " << c.themesAvailable << " forced " << c.forced;
  }
  // Themes are left unavailable after the loop.
  backend->SetThemesAvailable(false);
}

}  // namespace

}  // namespace hint_rules_test
