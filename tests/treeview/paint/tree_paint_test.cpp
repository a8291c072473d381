// The paint cycle into a memory bitmap on the headless backend: tree lines,
// buttons, check boxes, selection, focus rectangle, hot item, columns, the
// events of a paint and the backgrounds, checked on pixels and recorded calls.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/text/lazy_string_tree.h"

namespace tree_paint_test {

using namespace treeview;
using toolkit::Bitmap;
using toolkit::Rect;

namespace {

// Paints a CaptionTree of five 18-pixel rows (root 0, its children 0.0 and 0.1, then roots 1 and
// 2) into memory bitmaps through RenderTree. Each result is checked two ways: pixel colours
// against the distinct colours set up here, and the draw calls the headless backend records. SetUp
// installs the backend, sizes the tree to 200 by 100, gives the tree's colour entries and font
// their own colours, and routes every paint event to a Handlers member whose std::function slots a
// test may fill. Render fills its target with kTarget before painting, so pixels the tree never
// touches stay recognisable. It also clears the recorded calls, so Calls sees only that one paint.
constexpr toolkit::Color kBack = toolkit::clWhite;
constexpr toolkit::Color kLine = toolkit::clRed;
constexpr toolkit::Color kGrid = toolkit::clGreen;
constexpr toolkit::Color kFocused = toolkit::clBlue;
constexpr toolkit::Color kUnfocused = toolkit::clYellow;
constexpr toolkit::Color kTarget = toolkit::clBlack;

// Forwards the tree's events to whatever a test puts in.
struct Handlers {
  // An empty slot makes its forwarder do nothing, so a test sets only the events it watches and
  // the rest of the paint runs as normal.
  std::function<void(toolkit::Canvas&)> beforePaint, afterPaint;
  std::function<void(toolkit::Canvas&, TLTNode*, bool&)> beforeItemPaint;
  std::function<void(TLTNode*)> beforeErase, afterItemPaint;
  std::function<void(TLTNode*, int)> afterCellPaint;
  std::function<void(const Rect&)> background;
  std::function<void(TLTNode*, int&)> measure;
  void BeforePaint(TBaseLazyTree*, toolkit::Canvas& canvas) { if (beforePaint) beforePaint(canvas); }
  void AfterPaint(TBaseLazyTree*, toolkit::Canvas& canvas) { if (afterPaint) afterPaint(canvas); }
  // Only the node and the custom flag reach the test. A handler that sets custom to true takes
  // over that row, as the events test shows for node 2.
  void BeforeItemPaint(TBaseLazyTree*, toolkit::Canvas& canvas, TLTNode* node, const Rect&, bool& custom) {
    if (beforeItemPaint) beforeItemPaint(canvas, node, custom);
  }
  // The erase colour and action are not passed on and are never changed here, so erasing keeps the
  // tree's own behaviour in every test.
  void BeforeErase(TBaseLazyTree*, toolkit::Canvas&, TLTNode* node, const Rect&, toolkit::Color&, TItemEraseAction&) {
    if (beforeErase) beforeErase(node);
  }
  void AfterItemPaint(TBaseLazyTree*, toolkit::Canvas&, TLTNode* node, const Rect&) {
    if (afterItemPaint) afterItemPaint(node);
  }
  void AfterCellPaint(TBaseLazyTree*, toolkit::Canvas&, TLTNode* node, int column, const Rect&) {
    if (afterCellPaint) afterCellPaint(node, column);
  }
  void Background(TBaseLazyTree*, toolkit::Canvas&, const Rect& r, bool&) { if (background) background(r); }
  void Measure(TBaseLazyTree*, toolkit::Canvas&, TLTNode* node, int& height) { if (measure) measure(node, height); }
};

class PaintTest : public TreeTest {
 protected:
  void SetUp() override {
    backend = &toolkit::headless::Install();
    tree = std::make_unique<CaptionTree>(nullptr);
    tree->SetBounds(0, 0, 200, 100);
    tree->SetColor(kBack);
    tree->GetFont().SetColor(toolkit::clBlack);
    tree->Colors().Set(5, kLine);
    tree->Colors().Set(4, kGrid);
    tree->Colors().Set(3, kFocused);
    tree->Colors().Set(9, kFocused);
    tree->Colors().Set(6, kUnfocused);
    tree->Colors().Set(10, kUnfocused);
    // Node 0 is expanded, so its children take tops 18 and 36 and nodes 1 and 2 start at 54 and
    // 72. That leaves y 90 to 99 below the last row.
    Grow(nullptr, 3);
    Grow(At("0"), 2);
    tree->ToggleNode(At("0"));  // rows of 18: 0, 0.0, 0.1, 1, 2, then 10 pixels below
    // Every event is bound to a member function of the fixture's on instance, which lives as long
    // as the tree does.
    tree->OnBeforePaint = {&on, &Handlers::BeforePaint};
    tree->OnAfterPaint = {&on, &Handlers::AfterPaint};
    tree->OnBeforeItemPaint = {&on, &Handlers::BeforeItemPaint};
    tree->OnBeforeItemErase = {&on, &Handlers::BeforeErase};
    tree->OnAfterItemPaint = {&on, &Handlers::AfterItemPaint};
    tree->OnAfterCellPaint = {&on, &Handlers::AfterCellPaint};
    tree->OnPaintBackground = {&on, &Handlers::Background};
    tree->OnMeasureItem = {&on, &Handlers::Measure};
  }
  Handlers on;
  toolkit::headless::HeadlessBackend* backend = nullptr;

  // Walks each option bit up to toShowFilteredNodes, adding those in add and then removing those
  // in remove, so a bit in both ends up excluded. Bits in neither keep their current state.
  void Paint(TLTPaintOptions add, TLTPaintOptions remove = {}) {
    TLTPaintOptions paint = tree->TreeOptions().PaintOptions();
    for (int bit = 0; bit <= toShowFilteredNodes; ++bit) {
      if (add.Has(static_cast<TLTPaintOption>(bit))) paint.Include(static_cast<TLTPaintOption>(bit));
      if (remove.Has(static_cast<TLTPaintOption>(bit))) paint.Exclude(static_cast<TLTPaintOption>(bit));
    }
    tree->TreeOptions().SetPaintOptions(paint);
  }

  // Returns a bitmap the size of window, so bitmap (0, 0) is the window's top-left in tree
  // coordinates. For example, window {0, 60, 200, 100} puts tree y 85 at bitmap y 25.
  std::unique_ptr<Bitmap> Render(Rect window = {0, 0, 200, 100},
                                 TreePaintFlags flags = TreePaintFlags::FromBits(63)) {
    auto bitmap = std::make_unique<Bitmap>(window.Width(), window.Height());
    bitmap->Fill(kTarget);
    backend->OffscreenDrawing().clear();
    tree->RenderTree(bitmap->GetCanvas(), window, {0, 0}, flags);
    return bitmap;
  }

  // Keeps the recorded calls with this op name, in recorded order. Because Render clears the log,
  // only the last Render's calls are seen.
  std::vector<toolkit::headless::DrawCall> Calls(const std::string& op) {
    std::vector<toolkit::headless::DrawCall> found;
    for (const auto& call : backend->OffscreenDrawing())
      if (call.op == op) found.push_back(call);
    return found;
  }

  // Compares through ColorToRgb, so a named colour matches the RGB value stored in the pixel.
  static bool Is(const Bitmap& bitmap, int x, int y, toolkit::Color color) {
    return bitmap.Pixel(x, y) == toolkit::ColorToRgb(color);
  }
};

TEST_F(PaintTest, TreeLinesAreDottedInACheckerboardOrSolid) {
  // Node 1 (rows 54-71) has a sibling on each side: a line through its whole row at x 9.
  for (TLTLineStyle style : {lsDotted, lsSolid}) {
    tree->SetLineStyle(style);
    auto bitmap = Render();
    int set = 0;
    for (int y = 54; y < 72; ++y) {
      if (Is(*bitmap, 9, y, kLine)) ++set;
      if (style == lsDotted) {
        EXPECT_EQ(Is(*bitmap, 9, y, kLine), (9 + y) % 2 == 0) << "y " << y;
      }
    }
    // At x 9 a dotted pixel is set exactly when 9 + y is even. In rows 54 to 71 that is the odd y
    // from 55 to 71: 9 of 18, against all 18 for the solid style.
    EXPECT_EQ(set, style == lsSolid ? 18 : 9);
    // The horizontal line at the anchor runs from the centre to the band's end.
    EXPECT_TRUE(Is(*bitmap, 17, 62, kLine) || Is(*bitmap, 16, 62, kLine));
  }
}

TEST_F(PaintTest, FirstAndLastTopLevelNodesOpenAndCloseTheLine) {
  tree->SetLineStyle(lsSolid);
  struct Case {
    const char* node;
    int top;
    bool above;
    bool below;
  } cases[] = {{"0", 0, false, true}, {"1", 54, true, true}, {"2", 72, true, false}};
  auto bitmap = Render();
  for (const Case& c : cases) {
    // The anchor row is 8 below the top; look well above and below it.
    EXPECT_EQ(Is(*bitmap, 9, c.top + 1, kLine), c.above) << c.node;
    EXPECT_EQ(Is(*bitmap, 9, c.top + 16, kLine), c.below) << c.node;
  }
  // The children's band: 0.0 continues to 0.1, which ends at its anchor.
  EXPECT_TRUE(Is(*bitmap, 27, 18 + 16, kLine));
  // 0.1 is the last child, so its line stops at its anchor and y 52 (its top 36 + 16) stays empty.
  EXPECT_FALSE(Is(*bitmap, 27, 36 + 16, kLine));
}

TEST_F(PaintTest, ButtonShowsMinusWhenExpandedAndPlusWhenCollapsed) {
  // Button x = round((18 - 9) / 2) + 1 = 5, top = anchor 9 - 4 - 1 = 4: the
  // frame in the line colour, the bar in the font colour, the stroke only on plus.
  for (bool expanded : {true, false}) {
    tree->SetNodeExpanded(At("0"), expanded);
    auto bitmap = Render();
    EXPECT_TRUE(Is(*bitmap, 5, 4, kLine));
    EXPECT_TRUE(Is(*bitmap, 13, 12, kLine));
    EXPECT_TRUE(Is(*bitmap, 7, 8, toolkit::clBlack));
    // Pixel (9, 6) lies on the plus sign's vertical stroke: it takes the font colour when
    // collapsed and the tree background when expanded.
    EXPECT_EQ(Is(*bitmap, 9, 6, toolkit::clBlack), !expanded) << "expanded " << expanded;
    EXPECT_EQ(Is(*bitmap, 9, 6, kBack), expanded);
  }
  tree->SetButtonStyle(bsTriangle);
  tree->SetNodeExpanded(At("0"), false);
  auto triangle = Render();
  EXPECT_TRUE(Is(*triangle, 5 + 3, 4 + 4, toolkit::clBlack));  // inside the right-pointing triangle
  // The upper right of the button box lies outside the triangle and stays unpainted.
  EXPECT_FALSE(Is(*triangle, 5 + 7, 4 + 1, toolkit::clBlack));
}

TEST_F(PaintTest, CheckImageSitsAfterTheIndentAndShowsItsState) {
  // A strip of plain 8 x 8 images, each in a colour of its own.
  constexpr int kImages = 32;
  // Every image index gets its own colour, so a pixel's colour tells which image of the strip was
  // drawn.
  auto colorOf = [](int index) { return toolkit::Rgb(index * 6, 200 - index * 4, 50); };
  toolkit::ImageList checks(nullptr, 8, 8);
  Bitmap strip(8 * kImages, 8);
  for (int x = 0; x < 8 * kImages; ++x)
    for (int y = 0; y < 8; ++y) strip.SetPixel(x, y, colorOf(x / 8));
  checks.Add(strip, nullptr);
  tree->SetCheckImageKind(ckCustom);
  tree->SetCustomCheckImages(&checks);
  TLTMiscOptions misc = tree->TreeOptions().MiscOptions();
  misc.Include(toCheckSupport);
  tree->TreeOptions().SetMiscOptions(misc);
  tree->SetCheckType(At("1"), ctCheckBox);
  for (TCheckState state : {csUncheckedNormal, csCheckedNormal}) {
    tree->SetCheckState(At("1"), state);
    // The index comes from the tree itself. The test only checks that the drawn image is the one
    // the tree names, not how states map to images.
    const int index = tree->CheckImageIndex(At("1"), ctCheckBox, state, true);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, kImages);
    auto bitmap = Render();
    // Margin 4 and one level of indent put the image at 22; its centre on
    // the anchor (row top 54 + 9).
    EXPECT_TRUE(Is(*bitmap, 22, 59, colorOf(index))) << "state " << int(state);
    EXPECT_TRUE(Is(*bitmap, 29, 66, colorOf(index))) << "state " << int(state);
    // x 30 is just right of the 8-pixel image, which spans 22 to 29.
    EXPECT_FALSE(Is(*bitmap, 30, 62, colorOf(index)));
  }
}

TEST_F(PaintTest, SelectionBoxFollowsFocusAndHidingOptions) {
  tree->SetSelected(At("1"), true);
  struct Case {
    const char* name;
    TLTPaintOptions add;
    TLTSelectionOptions selection;
    toolkit::Color inCaption;
    toolkit::Color rightOfCaption;
  } cases[] = {
      {"caption only", {}, {}, kUnfocused, kBack},
      {"popup mode counts as focused", {toPopupMode}, {}, kFocused, kBack},
      {"hidden without focus", {toHideSelection}, {}, kBack, kBack},
      {"always hidden", {toAlwaysHideSelection}, {}, kBack, kBack},
      {"full row", {}, {toFullRowSelect}, kUnfocused, kUnfocused},
  };
  for (const Case& c : cases) {
    // Paint options are restored after each case so that toPopupMode or a hiding option doesn't
    // carry into the next case. The selection options are replaced anew each time.
    const TLTPaintOptions before = tree->TreeOptions().PaintOptions();
    Paint(c.add);
    tree->TreeOptions().SetSelectionOptions(c.selection);
    auto bitmap = Render();
    // Node 1's caption: from 22 (margin and indent) for 40 pixels.
    EXPECT_TRUE(Is(*bitmap, 40, 63, c.inCaption)) << c.name;
    // x 150 lies right of the caption's span from 22 to 62, so only full-row select colours it.
    EXPECT_TRUE(Is(*bitmap, 150, 63, c.rightOfCaption)) << c.name;
    // y 45 is in row 0.1, which isn't selected and must show only the background.
    EXPECT_TRUE(Is(*bitmap, 40, 45, kBack)) << c.name;
    tree->TreeOptions().SetPaintOptions(before);
  }
}

TEST_F(PaintTest, FocusRectangleFramesTheFocusedCaptionWhenActive) {
  tree->SetFocusedNode(At("1"));
  Render();
  EXPECT_TRUE(Calls("FocusRect").empty());  // without the focus
  Paint({toPopupMode});
  Render();
  auto frames = Calls("FocusRect");
  ASSERT_EQ(frames.size(), 1u);
  // The recorded rectangle is in the row's own coordinates: top 0 and bottom 18 although node 1
  // sits at 54, with left 22 and width 40 like its caption.
  EXPECT_EQ(frames[0].rect, (Rect{22, 0, 62, 18}));
  // toPopupMode stays on here, so only the hiding option removes the frame.
  Paint({toHideFocusRect});
  Render();
  EXPECT_TRUE(Calls("FocusRect").empty());
}

TEST_F(PaintTest, HotItemIsAThemedItemWithTheExplorerTheme) {
  Paint({toHotTrack});
  tree->ChangeStates({tsUseExplorerTheme}, {});
  // Point (30, 63) lies in node 1's row (54 to 71) and on its caption.
  tree->HandleHotTrack(30, 63);
  ASSERT_EQ(PathOf(tree->HotNode()), "1");
  // Each call renders anew. Render clears the recorded calls, so the list holds only that paint's
  // matching themed items.
  auto states = [&] {
    Render();
    std::vector<int> found;
    for (const auto& call : Calls("Themed"))
      if (call.flags == static_cast<unsigned>(toolkit::ThemeElement::ExplorerTreeView) && call.points[0].x == 1)
        found.push_back(call.points[0].y);
    return found;
  };
  EXPECT_EQ(states(), std::vector<int>{2});
  tree->SetSelected(At("1"), true);
  EXPECT_EQ(states(), std::vector<int>{6});  // hot and selected; no separate selected item under it
  Paint({}, {toHotTrack});
  EXPECT_EQ(states(), std::vector<int>{5});  // selected, no focus
}

TEST_F(PaintTest, ColumnsGetTheirColourGridLinesAndTheAreaBelow) {
  TLazyTreeColumns& columns = tree->Header().Columns();
  // The columns span 0 to 59, 60 to 129 and 130 to 179. So x 100 lies in column 1, and the grid
  // lines fall on x 59 and x 129.
  for (int width : {60, 70, 50}) columns.Add()->SetWidth(width);
  columns[1]->SetColor(toolkit::clAqua);
  tree->SetLineStyle(lsSolid);
  Paint({toShowVertGridLines});
  auto bitmap = Render();
  EXPECT_TRUE(Is(*bitmap, 100, 63, toolkit::clAqua));
  EXPECT_TRUE(Is(*bitmap, 100, 95, toolkit::clAqua));  // below the last node
  EXPECT_TRUE(Is(*bitmap, 59, 63, kGrid));
  EXPECT_TRUE(Is(*bitmap, 129, 30, kGrid));
  EXPECT_FALSE(Is(*bitmap, 59, 95, kGrid));  // full-height lines only with toFullVertGridLines
  Paint({toFullVertGridLines});
  EXPECT_TRUE(Is(*Render(), 59, 95, kGrid));
}

TEST_F(PaintTest, EventsComeInOrderForTheRowsTheWindowCovers) {
  std::vector<std::string> events;
  auto path = [&](TLTNode* node) { return PathOf(node); };
  on.beforePaint = [&](toolkit::Canvas&) {
    events.push_back("paint");
    Bitmap nested(10, 10);
    // This nested RenderTree runs inside the before-paint handler, yet the expected list holds a
    // single paint and no events from it.
    tree->RenderTree(nested.GetCanvas(), {0, 0, 10, 10}, {0, 0}, TreePaintFlags::FromBits(63));
  };
  on.beforeItemPaint = [&](toolkit::Canvas& canvas, TLTNode* node, bool& custom) {
    events.push_back("item " + path(node));
    // Only node 2 is drawn by the handler. Its row then gets no erase, cell or after events.
    custom = path(node) == "2";
    if (custom) {
      canvas.GetBrush().SetColor(toolkit::clPurple);
      canvas.FillRect({100, 0, 200, 18});
    }
  };
  on.beforeErase = [&](TLTNode* node) { events.push_back("erase " + path(node)); };
  on.afterCellPaint = [&](TLTNode* node, int column) {
    events.push_back("cell " + path(node) + " " + std::to_string(column));
  };
  on.afterItemPaint = [&](TLTNode* node) { events.push_back("after " + path(node)); };
  on.background = [&](const Rect& r) { events.push_back("below " + std::to_string(r.Height())); };
  on.afterPaint = [&](toolkit::Canvas&) { events.push_back("done"); };
  // The window covers tree y 60 to 99: the lower part of node 1's row, all of node 2's row, and 10
  // pixels below them.
  auto bitmap = Render({0, 60, 200, 100});
  // Node 1 gets the whole sequence, with column -1 because the tree has no columns. Node 2 stops
  // after its item event, and the area below is reported with its height of 10.
  const std::vector<std::string> expected = {"paint",  "item 1", "erase 1", "cell 1 -1", "after 1",
                                             "item 2", "below 10", "done"};
  EXPECT_EQ(events, expected);
  // The custom-drawn row is left as its handler painted it.
  EXPECT_TRUE(Is(*bitmap, 150, 25, toolkit::clPurple));
  EXPECT_TRUE(Is(*bitmap, 150, 5, kBack));
}

TEST_F(PaintTest, SelectedOnlyLeavesGapsAndEmptyTreeShowsItsMessage) {
  tree->SetSelected(At("0"), true);
  int rows = 0;
  on.beforeItemPaint = [&](toolkit::Canvas&, TLTNode*, bool&) { ++rows; };
  // pfSelectedOnly is added to the default flags.
  auto bitmap = Render({0, 0, 200, 100}, TreePaintFlags::FromBits(63 | 1 << pfSelectedOnly));
  EXPECT_EQ(rows, 3);  // 0 and its two children
  // Node 1 isn't selected, so its row is skipped and the target's fill shows through. Row 0.1 at y
  // 40 is painted.
  EXPECT_TRUE(Is(*bitmap, 150, 63, kTarget));
  EXPECT_TRUE(Is(*bitmap, 150, 40, kBack));

  tree->Clear();
  Render();
  // An empty tree with no message set draws no text at all.
  EXPECT_TRUE(Calls("DrawText").empty());
  tree->SetEmptyListMessage(u"Nothing here");
  Render();
  auto texts = Calls("DrawText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, u"Nothing here");
  EXPECT_EQ(texts[0].rect.TopLeft(), (toolkit::Point{2, 2}));
  EXPECT_EQ(texts[0].fontColor, toolkit::clGrayText);
  EXPECT_TRUE(texts[0].flags & toolkit::dtWordBreak);
}

TEST_F(PaintTest, VariableHeightsAreMeasuredOnceAndAFailingHandlerEndsThePaint) {
  TLTMiscOptions misc = tree->TreeOptions().MiscOptions();
  misc.Include(toVariableNodeHeight);
  tree->TreeOptions().SetMiscOptions(misc);
  int measured = 0;
  on.measure = [&](TLTNode*, int& height) {
    ++measured;
    height = 20;
  };
  Render();
  Render();
  // Two renders of five nodes make 5 measure calls, not 10, so a measured height is kept and not
  // asked for again.
  EXPECT_EQ(measured, 5);
  EXPECT_EQ(tree->NodeHeight(At("2")), 20);

  on.beforeItemPaint = [&](toolkit::Canvas&, TLTNode*, bool&) { throw std::runtime_error("owner failed"); };
  EXPECT_THROW(Render(), std::runtime_error);
  // Even when a handler throws, tsPainting must be cleared. The next Render then paints normally.
  EXPECT_FALSE(tree->TreeStates().Has(tsPainting));
  on.beforeItemPaint = nullptr;
  EXPECT_TRUE(Is(*Render(), 150, 5, kBack));
}

TEST_F(PaintTest, OnlyTheRowsInTheWindowAreVisited) {
  tree->SetRootNodeCount(10000);
  int rows = 0;
  on.beforeItemPaint = [&](toolkit::Canvas&, TLTNode*, bool&) { ++rows; };
  // The window runs from 90009 to 90108: half of row 5000 (90000 to 90017), rows 5001 to 5005 in
  // full, and the first pixel of row 5006 at 90108.
  Render({0, 18 * 5000 + 9, 200, 18 * 5000 + 109});
  EXPECT_EQ(rows, 7);  // half a row, five rows and one pixel of the next
}

TEST_F(PaintTest, TiledBackgroundRepeatsFromItsOffsetAndSkipsAnEmptyPicture) {
  Bitmap canvasBitmap(12, 8);
  canvasBitmap.Fill(kTarget);
  tree->PaintTiledBackground(canvasBitmap.GetCanvas(), {0, 0, 12, 8}, {0, 0});
  EXPECT_TRUE(Is(canvasBitmap, 5, 5, kBack));  // no picture: the tree's colour, no division by zero

  Bitmap& picture = tree->Background();
  picture.SetSize(3, 2);
  const toolkit::Color colors[2][3] = {{toolkit::clRed, toolkit::clLime, toolkit::clBlue},
                                       {toolkit::clNavy, toolkit::clOlive, toolkit::clTeal}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) picture.SetPixel(x, y, colors[y][x]);
  struct Case {
    toolkit::Point offset;
    int offsetX;
    int offsetY;
  } cases[] = {{{0, 0}, 0, 0}, {{4, 1}, 0, 0}, {{0, 0}, 2, 1}, {{-5, -3}, 1, 0}};
  for (const Case& c : cases) {
    tree->SetBackgroundOffsetX(c.offsetX);
    tree->SetBackgroundOffsetY(c.offsetY);
    tree->PaintTiledBackground(canvasBitmap.GetCanvas(), {1, 1, 12, 8}, c.offset);
    for (int y = 1; y < 8; ++y)
      for (int x = 1; x < 12; ++x) {
        // Adding 3 before the second modulo keeps negative sums in range. For the case {-5, -3}
        // with offsetX 1 at x 1: (0 - 5 + 1) % 3 = -1, which becomes column 2.
        const int sx = (((x - 1 + c.offset.x + c.offsetX) % 3) + 3) % 3;
        const int sy = (((y - 1 + c.offset.y + c.offsetY) % 2) + 2) % 2;
        ASSERT_TRUE(Is(canvasBitmap, x, y, colors[sy][sx])) << x << "," << y << " case " << c.offset.x;
      }
  }
}

TEST_F(PaintTest, UnbufferedPaintMatchesTheBufferedOneAndRestoresTheCanvas) {
  tree->SetSelected(At("1"), true);
  tree->SetLineStyle(lsSolid);
  // A window that starts inside a row and left of the content, drawn at an offset.
  const Rect window{5, 10, 185, 95};
  auto buffered = Render(window);
  // The direct bitmap is larger by the drawing offset {7, 3}, so direct pixel (x + 7, y + 3) is
  // compared with buffered pixel (x, y).
  Bitmap direct(window.Width() + 7, window.Height() + 3);
  direct.Fill(kTarget);
  toolkit::Canvas& canvas = direct.GetCanvas();
  canvas.SetClipRect({0, 0, 500, 500});
  tree->RenderTree(canvas, window, {7, 3}, TreePaintFlags::FromBits(63 | 1 << pfUnbuffered));
  // An unbuffered paint draws straight onto the caller's canvas and must hand it back with its
  // origin and clip unchanged.
  EXPECT_EQ(canvas.Origin(), (toolkit::Point{0, 0}));
  EXPECT_EQ(canvas.ClipRect(), (Rect{0, 0, 500, 500}));
  for (int y = 0; y < window.Height(); ++y)
    for (int x = 0; x < window.Width(); ++x)
      ASSERT_EQ(direct.Pixel(x + 7, y + 3), buffered->Pixel(x, y)) << x << "," << y;
}

TEST_F(PaintTest, ToggleStepScrollsFillsTheStripAndCarriesFractions) {
  Bitmap window(20, 40);
  auto shade = [](int y) { return toolkit::Rgb(y * 6, 0, 0); };
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 20; ++x) window.SetPixel(x, y, shade(y));
  TToggleAnimationData data;
  data.Canvas = &window.GetCanvas();
  data.Brush = toolkit::clAqua;
  data.R1 = {0, 0, 20, 20};
  data.ScrollDirection1 = tdUp;
  data.R2 = {0, 20, 20, 40};
  data.ScrollDirection2 = tdDown;
  // ScaleFactor 0.5 halves each step. The whole part moves pixels now, and the fraction waits in
  // Carry for the next step.
  data.ScaleFactor = 0.5;
  EXPECT_TRUE(tree->ToggleScrollStep(4, data));
  EXPECT_TRUE(Is(window, 3, 0, shade(4)));
  EXPECT_TRUE(Is(window, 3, 15, toolkit::clAqua));  // the strip uncovered at the bottom, one more pixel
  EXPECT_TRUE(Is(window, 3, 14, shade(18)));
  EXPECT_DOUBLE_EQ(data.Carry, 0.0);  // 4 x 0.5: two whole pixels
  // The lower rectangle scrolls down: its first row, shade(20), now sits at y 22.
  EXPECT_TRUE(Is(window, 3, 22, shade(20)));
  tree->ToggleScrollStep(3, data);  // 1.5: one pixel now, half a pixel kept
  EXPECT_DOUBLE_EQ(data.Carry, 0.5);
  EXPECT_TRUE(Is(window, 3, 23, shade(20)));
  tree->ToggleScrollStep(3, data);  // 1.5 + 0.5: two pixels
  EXPECT_DOUBLE_EQ(data.Carry, 0.0);
  EXPECT_TRUE(Is(window, 3, 25, shade(20)));
}

TEST(TextTreePaintTest, CaptionsAreDrawnOverTheSelectionBox) {
  toolkit::headless::HeadlessBackend& backend = toolkit::headless::Install();
  TLazyStringTree tree(nullptr);
  tree.SetBounds(0, 0, 200, 60);
  tree.SetRootNodeCount(2);
  tree.SetSelected(tree.FirstVisibleNode(), true);
  Bitmap bitmap(200, 60);
  backend.OffscreenDrawing().clear();
  tree.RenderTree(bitmap.GetCanvas(), {0, 0, 200, 60}, {0, 0}, TreePaintFlags::FromBits(63));
  int texts = 0;
  for (const auto& call : backend.OffscreenDrawing())
    if (call.op == "DrawText") {
      ++texts;
      // Every caption is drawn with a clear brush, so text doesn't cover the selection box painted
      // under it.
      EXPECT_EQ(call.brushStyle, toolkit::BrushStyle::Clear) << toolkit::ToUtf8(call.text);
    }
  // One DrawText per root node, the selected one included.
  EXPECT_EQ(texts, 2);
  EXPECT_EQ(tree.GetColor(), toolkit::clWindow);
}

}  // namespace

}  // namespace tree_paint_test
