// Tree hints on the headless backend: when the tree lets the application
// show one and for which rectangle, what the tree's hint window measures
// and composes, and the pauses on the manual clock.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/toolkit/headless_fixture.h"
#include "toolkit/controls/form.h"
#include "treeview/header/lt_header.h"
#include "treeview/hints/lazy_tree_hint_window.h"
#include "treeview/text/lazy_string_tree.h"

namespace hint_test {

using namespace treeview;
using namespace toolkit;

namespace {

// 38 characters, 190 pixels in the default font (5 pixels a character).
const String kLongCaption = u"A caption far too long for a tree this";

// Each test starts with a 124-pixel-wide tree holding one node whose caption, kLongCaption, is cut
// off; hint animation is off so a hint shows as soon as it is accepted.
class TreeHintTest : public HeadlessTest {
 public:
  // Handler for OnGetHintSize with a fixed 60 by 20 face, used by the owner-drawn test.
  void HintSize(TBaseLazyTree*, TLTNode*, int, Rect& rect) { rect = {0, 0, 60, 20}; }

 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    form = std::make_unique<Form>(nullptr);
    form->SetBounds(0, 0, 700, 400);
    form->SetShowHint(true);
    tree = new TLazyStringTree(form.get());
    tree->SetParent(form.get());
    tree->SetBounds(10, 10, 124, 200);
    tree->OnGetText = {this, &TreeHintTest::GetText};
    tree->SetHintAnimation(hatNone);
    node = tree->AddChild(nullptr);
    texts[node] = kLongCaption;
    form->Show();
    backend->PumpAll();
  }
  void TearDown() override {
    TheApplication().CancelHint();
    form.reset();
    HeadlessTest::TearDown();
  }
  // operator[] adds an empty text for a node never given one, so such a node has an empty caption.
  void GetText(TBaseLazyTree*, TLTNode* n, int, TVSTTextType, String& text) { text = texts[n]; }

  // Asks the tree as the application does for a client point.
  bool Ask(Point client, HintInfo& info) {
    // Cleared each time so nothing from an earlier ask carries over; the hint position starts 20
    // pixels below the cursor and the tree's answer moves it.
    info = {};
    info.hintControl = tree;
    const Point screen = tree->ClientToScreen(client);
    info.hintPos = {screen.x, screen.y + 20};
    info.cursorRect = tree->ClientRect();
    info.cursorPos = client;
    info.hintStr = GetShortHint(tree->Hint());
    return tree->Perform(cm::HintShow, 0, reinterpret_cast<std::intptr_t>(&info)) == 0;
  }
  // hintData is untyped; the tree's answers carry a TLTHintData.
  TLTHintData* DataOf(const HintInfo& info) { return static_cast<TLTHintData*>(info.hintData); }
  // The caption's whole text rectangle: after the margin and one indent
  // (the root's lines), as wide as the text with both text margins less the
  // last column, as the tree answers an unclipped text.
  Rect CaptionRect() const { return {4 + 18, 0, 4 + 18 + 190 + 2 * 4 - 1, 18}; }

  std::unique_ptr<Form> form;
  TLazyStringTree* tree = nullptr;
  TLTNode* node = nullptr;
  std::map<TLTNode*, String> texts;
};

TEST_F(TreeHintTest, ATooltipShowsOnlyForACaptionThatIsCutOff) {
  tree->SetHintMode(hmTooltip);
  struct Case {
    int width;
    bool shows;
  };
  // CaptionRect is {22, 0, 219, 18}: 4 + 18 = 22, and 22 + 190 + 8 - 1 = 219. A width of 124 cuts
  // it off; 400 holds it whole, so no hint.
  for (const Case c : {Case{124, true}, Case{400, false}}) {
    SCOPED_TRACE(c.width);
    // Leaving clears the previous case's hint rectangle.
    tree->Perform(cm::MouseLeave, 0, 0);
    tree->SetBounds(10, 10, c.width, 200);
    HintInfo info;
    EXPECT_EQ(Ask({30, 5}, info), c.shows);
    EXPECT_EQ(tree->TreeStates().Has(tsHint), c.shows);
    if (!c.shows) {
      // A refused hint leaves no rectangle behind.
      EXPECT_TRUE(tree->LastHintRect().IsEmpty());
      continue;
    }
    // The hint lies exactly over the caption, so its text covers the cut-off one.
    EXPECT_EQ(info.cursorRect, CaptionRect());
    EXPECT_EQ(info.hintPos, tree->ClientToScreen({CaptionRect().left, 0}));
    // The tree's own window draws from the hint data, so the string is only a single space.
    EXPECT_EQ(info.hintStr, u" ");
    EXPECT_EQ(info.hintWindowClass, &TLazyTreeHintWindow::Make);
    ASSERT_NE(DataOf(info), nullptr);
    EXPECT_EQ(DataOf(info)->Node, node);

    TLazyTreeHintWindow window(nullptr);
    const Rect size = window.CalcHintRect(1000, info.hintStr, info.hintData);
    const int shadow = TLazyTreeHintWindow::kShadowSize;
    // The window is the caption's 197 by 18 plus the shadow along each dimension.
    EXPECT_EQ(size, (Rect{0, 0, CaptionRect().Width() + shadow, CaptionRect().Height() + shadow}));
    EXPECT_EQ(DataOf(info)->HintText, kLongCaption);
  }
}

// The tooltip lies over the text where the cell paints it: after the
// content margin the owner gives the cell.
TEST_F(TreeHintTest, ATooltipKeepsTheCellsContentMargin) {
  tree->SetHintMode(hmTooltip);
  struct Margin {
    void Before(TBaseLazyTree*, Canvas&, TLTNode*, int, TLTCellPaintMode mode, const Rect&, Rect& content) {
      // Only the content-margin query is moved; other paint modes are left alone.
      if (mode == cpmGetContentMargin) content.left += 10;
    }
  } margin;
  tree->OnBeforeCellPaint = {&margin, &Margin::Before};
  HintInfo info;
  ASSERT_TRUE(Ask({40, 5}, info));
  // Both the corner and the rectangle start at 22 + 10 = 32.
  EXPECT_EQ(info.hintPos, tree->ClientToScreen({CaptionRect().left + 10, 0}));
  EXPECT_EQ(info.cursorRect.left, CaptionRect().left + 10);
}

TEST_F(TreeHintTest, ATooltipNeedsTheCursorOnTheCaptionAndStaysWhileItIs) {
  tree->SetHintMode(hmTooltip);
  HintInfo info;
  // x 5 lies in the indentation, before the caption starts at 22.
  EXPECT_FALSE(Ask({5, 5}, info)) << "left of the caption";
  EXPECT_TRUE(Ask({30, 5}, info));
  // Still within the shown hint's rectangle: the hint stands as it is.
  EXPECT_FALSE(Ask({40, 6}, info));
  EXPECT_EQ(tree->LastHintRect(), CaptionRect());
  tree->Perform(cm::MouseLeave, 0, 0);
  EXPECT_TRUE(tree->LastHintRect().IsEmpty());
  // Once the mouse has left, the same point shows the hint anew.
  EXPECT_TRUE(Ask({40, 6}, info));
}

TEST_F(TreeHintTest, NothingShowsWhileTheMouseIsCapturedOrTheTreeIsBusy) {
  tree->SetHintMode(hmTooltip);
  HintInfo info;
  tree->SetMouseCapture(true);
  EXPECT_FALSE(Ask({30, 5}, info));
  tree->SetMouseCapture(false);
  for (TLazyTreeState busy : {tsScrolling, tsDrawSelecting, tsOLEDragging}) {
    tree->ChangeStates({busy}, {});
    EXPECT_FALSE(Ask({30, 5}, info)) << busy;
    // Each state is cleared before the next, and the final ask shows that none stays behind.
    tree->ChangeStates({}, {busy});
  }
  EXPECT_TRUE(Ask({30, 5}, info));
}

TEST_F(TreeHintTest, NothingShowsWhileTheHeaderTracksAColumn) {
  TLTHeader& header = tree->Header();
  header.Columns().Add()->SetWidth(100);
  header.SetOptions(header.Options() | TLTHeaderOptions{hoVisible});
  tree->SetHintMode(hmTooltip);
  const int headerMiddle = header.HeaderRect().top + 3;
  // Pressing at x 100, the first column's right edge, 3 pixels below the header's top, leaves a
  // header state set.
  tree->Perform(msg::LButtonDown, mkLButton, PackPoint(100, headerMiddle));
  ASSERT_FALSE(header.States().Empty());
  // Even with the capture gone elsewhere, the pending track holds the hint back.
  tree->SetMouseCapture(false);
  HintInfo info;
  EXPECT_FALSE(Ask({30, 5}, info));
  // Releasing the button clears the header states, and the hint is allowed again.
  tree->Perform(msg::LButtonUp, 0, PackPoint(100, headerMiddle));
  ASSERT_TRUE(header.States().Empty());
  EXPECT_TRUE(Ask({30, 5}, info));
}

TEST_F(TreeHintTest, HeaderHintsComeFromTheColumnUnderTheCursor) {
  // Widened to 300 so both 100-pixel columns lie within the tree.
  tree->SetBounds(10, 10, 300, 200);
  TLTHeader& header = tree->Header();
  header.Columns().Add()->SetWidth(100);
  header.Columns().Add()->SetWidth(100);
  header.Columns()[0]->SetHint(u"Names");
  TLTHeaderOptions options = header.Options();
  options.Include(hoVisible);
  options.Include(hoShowHint);
  header.SetOptions(options);
  tree->SetHint(u"The tree");
  tree->SetHintMode(hmHintAndDefault);
  const int headerTop = header.HeaderRect().top;
  // The header lies above the client origin, so its top is negative in client coordinates.
  ASSERT_LT(headerTop, 0);

  HintInfo info;
  // The tree's own hint, "The tree", does not stand in for the column without a hint.
  EXPECT_FALSE(Ask({150, headerTop + 3}, info)) << "a column without a hint shows nothing";
  ASSERT_TRUE(Ask({50, headerTop + 3}, info));
  EXPECT_EQ(DataOf(info)->HintText, u"Names");
  // A header hint belongs to no node.
  EXPECT_EQ(DataOf(info)->Node, nullptr);
  // The rectangle is the first column's header cell, from the header's top down to the client's
  // top.
  EXPECT_EQ(info.cursorRect, (Rect{0, headerTop, 100, 0}));
  EXPECT_GE(info.hintPos.y, tree->ClientToScreen({0, 0}).y);
}

TEST_F(TreeHintTest, TheControlsShortHintShowsByDefaultAndAnEmptyOneNot) {
  HintInfo info;
  // With no hint text set, the default mode shows nothing.
  EXPECT_FALSE(Ask({30, 5}, info));
  tree->SetHint(u"Files|All open files and their marks");
  ASSERT_TRUE(Ask({30, 5}, info));
  // Only the short part before the bar is shown.
  EXPECT_EQ(DataOf(info)->HintText, u"Files");
  // A text the application shows itself when the tree's own window is not used.
  tree->SetHintWindowClass([](Component* owner) { return new HintWindow(owner); });
  // Leaving lets the next ask be answered afresh with the new window class.
  tree->Perform(cm::MouseLeave, 0, 0);
  ASSERT_TRUE(Ask({30, 5}, info));
  EXPECT_EQ(info.hintStr, u"Files");
}

TEST_F(TreeHintTest, TooltipsWaitNoPauseButNodeHintsWaitTheApplicationsPause) {
  const Point overCaption = tree->ClientToScreen({30, 5});
  tree->SetHintMode(hmTooltip);
  backend->MouseMove(overCaption);
  backend->AdvanceClock(1);
  ASSERT_TRUE(TheApplication().HintShowing());
  auto* window = dynamic_cast<TLazyTreeHintWindow*>(TheApplication().CurrentHintWindow());
  ASSERT_NE(window, nullptr);
  const Point corner = tree->ClientToScreen({CaptionRect().left, 0});
  const int shadow = TLazyTreeHintWindow::kShadowSize;
  // The tooltip lies at the caption's corner, as large as the caption with the shadow.
  EXPECT_EQ(window->BoundsRect(), (Rect{corner.x, corner.y, corner.x + CaptionRect().Width() + shadow,
                                        corner.y + CaptionRect().Height() + shadow}));
  EXPECT_EQ(window->HintData().HintText, kLongCaption);

  TheApplication().CancelHint();
  // (600, 350) lies outside the tree, so the next move over the caption starts a new hint.
  backend->MouseMove({600, 350});
  tree->SetHintMode(hmHint);
  tree->SetHint(u"Node hint");
  backend->MouseMove(overCaption);
  // A node hint waits the application's pause: nothing after 499 units, the hint at 500.
  backend->AdvanceClock(499);
  EXPECT_FALSE(TheApplication().HintShowing());
  backend->AdvanceClock(1);
  ASSERT_TRUE(TheApplication().HintShowing());
  window = dynamic_cast<TLazyTreeHintWindow*>(TheApplication().CurrentHintWindow());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->HintData().HintText, u"Node hint");
  // Below the node's row.
  EXPECT_GE(window->Top(), tree->ClientToScreen({0, 18}).y + 2);
  // 2500 units later the hint is gone and its window's data emptied.
  backend->AdvanceClock(2500);
  EXPECT_FALSE(TheApplication().HintShowing());
  EXPECT_TRUE(window->HintData().HintText.empty()) << "hiding empties the hint data";
}

TEST_F(TreeHintTest, TheFaceIsDrawnOverTheCapturedScreenWithAShadowAlongTwoEdges) {
  tree->SetHintMode(hmHint);
  tree->SetHint(u"Hint");
  Canvas screen;
  screen.SetDevice(backend->ScreenDevice());
  screen.GetBrush().SetColor(clWhite);
  // The white screen is what the window captures, so the shadow can be measured against it.
  screen.FillRect(backend->ScreenRect());
  HintInfo info;
  ASSERT_TRUE(Ask({30, 5}, info));
  TLazyTreeHintWindow window(nullptr);
  const Rect size = window.CalcHintRect(300, info.hintStr, info.hintData);
  backend->OffscreenDrawing().clear();
  window.ActivateHintData(size.Offset(100, 100), info.hintStr, info.hintData);
  window.InternalPaint(0, 0);
  const Bitmap& image = window.ComposedImage();
  const int w = image.Width(), h = image.Height();
  // The composed image includes the shadow and is as wide as the measured size.
  ASSERT_EQ(w, size.Width());
  EXPECT_EQ(image.Pixel(0, 0), ColorToRgb(clBlack)) << "the face's frame";
  EXPECT_EQ(image.Pixel(3, 3), ColorToRgb(clInfoBk));
  EXPECT_EQ(image.Pixel(w - 1, 3), ColorToRgb(clWhite)) << "the shadow starts below the top";
  EXPECT_EQ(image.Pixel(3, h - 1), ColorToRgb(clWhite)) << "and right of the left edge";
  // Only the lowest byte of each pixel is compared: the corner is darker than white, and a point 4
  // pixels further in is darker still.
  const int outer = image.Pixel(w - 1, h - 1) & 0xFF;
  const int inner = image.Pixel(w - 5, h - 5) & 0xFF;
  EXPECT_LT(outer, 255);
  EXPECT_LT(inner, outer) << "darker towards the face";
  bool textDrawn = false;
  for (const auto& call : backend->OffscreenDrawing())
    if (call.ToString().find("DrawText(4,2") != std::string::npos &&
        call.ToString().find("\"Hint\"") != std::string::npos)
      textDrawn = true;
  EXPECT_TRUE(textDrawn);
}

// A descendant that owner-draws its hints through the tree's hooks.
class OwnerDrawnTree : public TLazyStringTree {
 public:
  using TLazyStringTree::TLazyStringTree;
  // Each rectangle DrawHint was given, in order.
  std::vector<Rect> drawn;
  // Every node and column asks for an owner-drawn hint.
  TLTHintKind DefaultHintKind(TLTNode*, int) override { return vhkOwnerDraw; }
  void DrawHint(Canvas&, TLTNode*, const Rect& rect, int) override { drawn.push_back(rect); }
};

TEST_F(TreeHintTest, AnOwnerDrawnHintHasTheOwnersSizeAndFace) {
  auto* owned = new OwnerDrawnTree(form.get());
  owned->SetParent(form.get());
  owned->SetBounds(200, 10, 200, 100);
  owned->SetHintMode(hmHint);
  owned->SetHintAnimation(hatNone);
  owned->AddChild(nullptr);
  // Ask now queries the owner-drawn tree; the form still owns both trees.
  tree = owned;
  HintInfo info;
  EXPECT_FALSE(Ask({30, 5}, info)) << "no size, no hint";
  // Bound through the fixture's type so the member handler fits the event.
  owned->OnGetHintSize = {static_cast<TreeHintTest*>(this), &TreeHintTest::HintSize};
  ASSERT_TRUE(Ask({30, 5}, info));
  TLazyTreeHintWindow window(nullptr);
  const Rect size = window.CalcHintRect(300, info.hintStr, info.hintData);
  // The owner's 60 by 20 plus the shadow on each dimension.
  EXPECT_EQ(size, (Rect{0, 0, 60 + TLazyTreeHintWindow::kShadowSize, 20 + TLazyTreeHintWindow::kShadowSize}));
  window.ActivateHintData(size.Offset(50, 50), info.hintStr, info.hintData);
  window.InternalPaint(0, 0);
  ASSERT_EQ(owned->drawn.size(), 1u);
  // DrawHint gets the face without the shadow, at the origin.
  EXPECT_EQ(owned->drawn[0], (Rect{0, 0, 60, 20}));
}


TEST_F(TreeHintTest, ScrollingOrDeletingTheNodeEndsTheHint) {
  // Twenty more short rows let the tree scroll by a row of 18 pixels.
  for (int i = 0; i < 20; ++i) texts[tree->AddChild(nullptr)] = u"short";
  tree->SetHintMode(hmTooltip);
  auto show = [&] {
    backend->MouseMove(tree->ClientToScreen({30, 5}));
    backend->AdvanceClock(1);
    return TheApplication().HintShowing();
  };
  ASSERT_TRUE(show());
  // Scrolling one row ends the hint.
  tree->SetOffsetY(-18);
  EXPECT_FALSE(TheApplication().HintShowing());
  tree->SetOffsetY(0);
  // The mouse leaves and returns, so the hint is shown anew.
  backend->MouseMove({600, 350});
  ASSERT_TRUE(show());
  ASSERT_TRUE(tree->TreeStates().Has(tsHint));
  tree->DeleteNode(node);
  node = nullptr;
  // Deleting the hinted node takes the hint away and clears tsHint.
  EXPECT_FALSE(TheApplication().HintShowing());
  EXPECT_FALSE(tree->TreeStates().Has(tsHint));
}

TEST_F(TreeHintTest, NoPointerToAClearedNodeStaysWithTheHint) {
  tree->SetHintMode(hmTooltip);
  backend->MouseMove(tree->ClientToScreen({30, 5}));
  backend->AdvanceClock(1);
  ASSERT_TRUE(TheApplication().HintShowing());
  auto* window = dynamic_cast<TLazyTreeHintWindow*>(TheApplication().CurrentHintWindow());
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->HintData().Node, node);
  // Clear takes every node; neither the tree's current hint data nor the window's keeps a pointer
  // to the caption.
  tree->Clear();
  node = nullptr;
  EXPECT_EQ(tree->CurrentHintData().Node, nullptr);
  EXPECT_EQ(window->HintData().Node, nullptr);
  EXPECT_FALSE(TheApplication().HintShowing());
  EXPECT_FALSE(tree->TreeStates().Has(tsHint));
}

}  // namespace

}  // namespace hint_test
