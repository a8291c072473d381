// The tree's remaining virtual operations: check images and parent check
// states, the operation bracket, deep initialisation, the animation loop,
// column widths, tree lines, images, window creation and the font watch.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>

#include "tests/treeview/invariant_checker.h"
#include "tests/treeview/tree_fixture.h"
#include "toolkit/graphics/bitmap.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/text/lazy_string_tree.h"
#include "treeview/transfer/clipboard_formats.h"

namespace tree_operations_test {

using namespace treeview;
using toolkit::String;

namespace {

// Opens the protected operations the paint cycle and the window use.
class OpenTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::TBaseLazyTree;
  using TBaseLazyTree::BorderDimensions;
  using TBaseLazyTree::CreateParams;
  using TBaseLazyTree::DottedHorzLine;
  using TBaseLazyTree::DottedVertLine;
  using TBaseLazyTree::EndOperation;
  using TBaseLazyTree::HookCanvasFont;
  using TBaseLazyTree::StartOperation;
  using TBaseLazyTree::TakeFontChanged;
  using TBaseLazyTree::UnhookCanvasFont;
};

// Swaps the fixture's tree for an OpenTree: `tree` owns it and `open` is a second, non-owning
// pointer to the same object, so tests can reach the protected operations through `open`.
class OperationsTest : public TreeTest {
 protected:
  // The headless backend is installed before the tree is built. After `tree.reset(open)`, `tree`
  // alone frees the object, and `open` must not be used once TearDown has run.
  void SetUp() override {
    toolkit::headless::Install();
    open = new OpenTree(nullptr);
    tree.reset(open);
  }
  void TearDown() override { tree.reset(); }
  // Replaces the whole paint option set instead of adding to it, so each call states every option
  // the following checks rely on.
  void Paint(TLTPaintOptions options) { tree->TreeOptions().SetPaintOptions(options); }
  OpenTree* open = nullptr;
};

// Each case passes no node, so the type, state and enabled flag come only from the arguments;
// ctNone answers -1 whatever the state.
TEST_F(OperationsTest, CheckImagesByTypeStateAndForm) {
  struct Case {
    TCheckType type;
    TCheckState state;
    bool enabled;
    int index;
  } cases[] = {
      {ctTriStateCheckBox, csMixedPressed, true, 19}, {ctNone, csCheckedNormal, true, -1},
      {ctCheckBox, csCheckedNormal, false, 16},       {ctRadioButton, csUncheckedNormal, true, 1},
      {ctRadioButton, csCheckedPressed, true, 7},     {ctCheckBox, csUncheckedNormal, true, 9},
      {ctButton, csUncheckedPressed, true, 23},       {ctButton, csCheckedNormal, false, 24},
      {ctRadioButton, csMixedNormal, true, 17},
  };
  for (const Case& c : cases) EXPECT_EQ(tree->CheckImageIndex(nullptr, c.type, c.state, c.enabled), c.index);
  // A node brings its own type and state; disabled it shows the disabled form.
  TLTNode* node = tree->AddChild(nullptr);
  // With a node given, the node's own type and state win over the arguments: the call passes
  // ctNone and unchecked but gets 13, the checked check box. Enabled false is passed and still
  // gives the enabled form.
  node->CheckType = ctCheckBox;
  node->CheckState = csCheckedNormal;
  EXPECT_EQ(tree->CheckImageIndex(node, ctNone, csUncheckedNormal, false), 13);
  node->Set(nfDisabled);
  // The node's nfDisabled flag picks the disabled form even though the call passes enabled true:
  // 16, the same index the table gives a disabled checked check box.
  EXPECT_EQ(tree->CheckImageIndex(node, ctNone, csUncheckedNormal, true), 16);
  // No custom check images are set here, so the custom kind has no list while the XP kind answers
  // one.
  EXPECT_EQ(tree->CheckImagesOfKind(ckCustom), nullptr);
  EXPECT_NE(tree->CheckImagesOfKind(ckXP), nullptr);
}

// The parent's state is derived from its children that carry a check box, and the state passed for
// the named child is used in place of that child's own.
TEST_F(OperationsTest, AParentTakesTheStateOfItsCheckBoxes) {
  TLTNode* parent = tree->AddChild(nullptr);
  TLTNode* a = tree->AddChild(parent);
  TLTNode* b = tree->AddChild(parent);
  tree->AddChild(parent);  // without a check box: not counted
  for (TLTNode* n : {parent, a, b}) n->CheckType = ctCheckBox;
  // a reads checked and b unchecked, so the parent becomes mixed; true means the change was
  // allowed.
  EXPECT_TRUE(tree->UpdateParentCheckState(a, csCheckedNormal));
  EXPECT_EQ(parent->CheckState, csMixedNormal);
  b->CheckState = csCheckedNormal;
  // The pressed form counts as checked, and with both children checked the parent takes the normal
  // checked form, not the pressed one.
  EXPECT_TRUE(tree->UpdateParentCheckState(a, csCheckedPressed));
  EXPECT_EQ(parent->CheckState, csCheckedNormal);
  // The parent reads unchecked here, so a, whose stored state these calls have not set, counts as
  // unchecked alongside b's given unchecked state.
  EXPECT_TRUE(tree->UpdateParentCheckState(b, csUncheckedNormal));
  EXPECT_EQ(parent->CheckState, csUncheckedNormal);
  // One mixed child makes the parent mixed, whatever the state given for the other.
  b->CheckState = csMixedNormal;
  EXPECT_TRUE(tree->UpdateParentCheckState(a, csUncheckedNormal));
  EXPECT_EQ(parent->CheckState, csMixedNormal);
  struct Refuse {
    void Check(TBaseLazyTree*, TLTNode*, TCheckState&, bool& allowed) { allowed = false; }
  } refuse;
  // A refusing OnChecking handler makes the call return false and leaves the parent's state as it
  // was.
  tree->OnChecking = {&refuse, &Refuse::Check};
  EXPECT_FALSE(tree->UpdateParentCheckState(a, csCheckedNormal));
  EXPECT_EQ(parent->CheckState, csMixedNormal);
}

TEST_F(OperationsTest, OperationsNestAndAnUnbalancedEndIsAnError) {
  std::vector<std::string> heard;
  struct Listener {
    std::vector<std::string>* heard;
    void Start(TBaseLazyTree*, TLTOperationKind) { heard->push_back("start"); }
    void End(TBaseLazyTree*, TLTOperationKind) { heard->push_back("end"); }
  } listener{&heard};
  tree->OnStartOperation = {&listener, &Listener::Start};
  tree->OnEndOperation = {&listener, &Listener::End};
  // Cancelling with no operation running has no effect.
  tree->CancelOperation();
  EXPECT_FALSE(tree->OperationCanceled());
  open->StartOperation(okSortTree);
  open->StartOperation(okSortNode);
  // Cancelling inside nested operations marks the running operation as cancelled.
  tree->CancelOperation();
  EXPECT_TRUE(tree->OperationCanceled());
  open->EndOperation(okSortNode);
  // Ending the outermost operation clears the cancelled flag.
  open->EndOperation(okSortTree);
  EXPECT_FALSE(tree->OperationCanceled());
  // A third end with nothing open throws, and it fires no OnEndOperation; the recorded list below
  // has only two ends for the first pair.
  EXPECT_THROW(open->EndOperation(okSortTree), ELazyTreeAssertion);
  // A new operation starts uncancelled.
  open->StartOperation(okSortTree);
  EXPECT_FALSE(tree->OperationCanceled());
  open->EndOperation(okSortTree);
  // Every start and end is reported, nested ones included, in call order.
  EXPECT_EQ(heard, (std::vector<std::string>{"start", "start", "end", "end", "start", "end"}));
}

TEST_F(OperationsTest, DeepInitialisationReachesEveryLevel) {
  struct Owner {
    int inits = 0;
    // Each call is counted, so the tests can tell how many nodes were initialised.
    void Init(TBaseLazyTree* tree, TLTNode*, TLTNode* node, TLazyNodeInitStates& states) {
      ++inits;
      // The first node of each level has children, down to the fourth level.
      if (node->Index == 0 && tree->NodeDepth(node) < 3) states.Include(ivsHasChildren);
    }
    // Every node that is marked as having children is given exactly two.
    void Children(TBaseLazyTree*, TLTNode*, std::uint32_t& count) { count = 2; }
  } owner;
  tree->OnInitNode = {&owner, &Owner::Init};
  tree->OnInitChildren = {&owner, &Owner::Children};
  tree->SetRootNodeCount(2);
  // Without recursion only the named node is initialised: one call. Node "1" has index 1, so it
  // gets no children.
  tree->InitNodeDeep(At("1"), false);
  EXPECT_EQ(owner.inits, 1);
  // Without recursion only the root's children are touched; "1" is already done, so only "0" adds
  // a call. "0" is marked as having children but none are counted.
  tree->InitChildrenDeep(nullptr, false);
  EXPECT_EQ(owner.inits, 2);
  EXPECT_EQ(At("0")->ChildCount, 0u);
  // Every node with children gets them counted, down to the last level.
  tree->InitNodeDeep(nullptr, true);
  EXPECT_EQ(PathOf(At("0.0.0.0")), "0.0.0.0");
  EXPECT_EQ(tree->RootNode()->TotalCount, 1u + 2 + 2 + 2 + 2);
  EXPECT_TREE_SOUND(*tree);
}

TEST_F(OperationsTest, AnAnimationRunsItsFramesAndOnceMore) {
  std::vector<int> steps;
  // Each frame checks that the tree is in its animation state and that a nested RunAnimation never
  // calls its callback. The animation goes on while the step size is positive.
  auto record = [&](int step, int stepSize) {
    steps.push_back(step);
    EXPECT_TRUE(tree->TreeStates().Has(tsInAnimation));
    // An animation never runs inside another.
    bool inner = false;
    tree->RunAnimation(4, 4, [&](int, int) { return inner = true; });
    EXPECT_FALSE(inner);
    return stepSize > 0;
  };
  // Two steps a millisecond: five frames of two, then the closing call. The
  // headless clock stands still, so no frame is skipped.
  tree->RunAnimation(10, 5, record);
  EXPECT_EQ(steps, (std::vector<int>{0, 2, 4, 6, 8, 10}));
  EXPECT_FALSE(tree->TreeStates().Has(tsInAnimation));
  // Halves round to even: 5 steps over 2 ms take steps of 2.
  steps.clear();
  // 5 steps over 2 ms give 2.5 per millisecond, rounded to 2. Two frames (0, 2) are followed by a
  // closing call at 4, frames times step size, not the 5 that was asked for.
  tree->RunAnimation(5, 2, record);
  EXPECT_EQ(steps, (std::vector<int>{0, 2, 4}));
  // A false answer ends it at once; no duration, no animation.
  int calls = 0;
  // The callback answers false on its second call, so no further frames or closing call follow.
  tree->RunAnimation(10, 5, [&](int, int) { return ++calls < 2; });
  EXPECT_EQ(calls, 2);
  // A zero duration never calls the callback, so the count stays at 2.
  tree->RunAnimation(10, 0, [&](int, int) { return ++calls > 0; });
  EXPECT_EQ(calls, 2);
}

TEST_F(OperationsTest, TheWidestCellOfAColumn) {
  toolkit::headless::Install();
  struct Texts {
    void Get(TBaseLazyTree*, TLTNode* node, int, TVSTTextType, String& text) {
      // The node two levels below the root gets the six-character caption, so it is the widest
      // cell.
      text = node->Parent->Parent ? u"bbbbbb" : u"a";
    }
  } texts;
  TLazyStringTree text(nullptr);
  text.OnGetText = {&texts, &Texts::Get};
  TLTNode* top = text.AddChild(nullptr);
  text.AddChild(top);
  // Expanding the top node makes its child visible, so the child is measured.
  text.ToggleNode(top);
  // Margin 4, one indent (18) per level with the root's, the caption with its margins.
  EXPECT_EQ(text.MaxColumnWidth(NoColumn, false), 4 + 2 * 18 + 6 * 5 + 8);
  TLTPaintOptions paint = text.TreeOptions().PaintOptions();
  paint.Include(toShowVertGridLines);
  paint.Include(toFixedIndent);
  text.TreeOptions().SetPaintOptions(paint);
  // A fixed indent counts one indent whatever the level, and the vertical grid line adds one
  // pixel: 4 + 18 + 38 + 1 = 61.
  EXPECT_EQ(text.MaxColumnWidth(NoColumn, false), 4 + 18 + 38 + 1);
  struct After {
    void Fix(TLTHeader*, int, int& width) { width = 77; }
  } after;
  // The after-handler gets the last word: whatever the tree measured, the handler's 77 is
  // returned.
  text.OnAfterGetMaxColumnWidth = {&after, &After::Fix};
  EXPECT_EQ(text.MaxColumnWidth(NoColumn, false), 77);
  // Asked while a cancelled operation runs, a column answers its own width.
  text.Header().Columns().Add()->SetWidth(123);
  // This first sort runs before the handler is attached, so the cancelling check only happens on
  // the second sort.
  text.SortAll(0, sdAscending);
  struct Cancel {
    TLazyStringTree* tree;
    // Only the tree-wide sort is cancelled; the width query inside it must answer the column's set
    // width of 123 instead of measuring.
    void Start(TBaseLazyTree*, TLTOperationKind kind) {
      if (kind == okSortTree) {
        tree->CancelOperation();
        EXPECT_EQ(tree->MaxColumnWidth(0, false), 123);
      }
    }
  } cancel{&text};
  text.OnStartOperation = {&cancel, &Cancel::Start};
  text.SortAll(0, sdAscending);
}

TEST_F(OperationsTest, TreeLinesPerLevel) {
  // Two top nodes with two children under "0"; "0" is expanded and selected for the cases below.
  Grow(nullptr, 2);
  Grow(At("0"), 2);
  tree->ToggleNode(At("0"));
  tree->TreeOptions().SetSelectionOptions({toMultiSelect});
  tree->AddNodeToSelection(At("0"));
  std::vector<TLTLineType> levels;
  struct Case {
    const char* node;
    std::vector<TLTLineType> levels;
  };
  // Each list has one entry per level, from the outermost inward. The outer entries show whether
  // an ancestor's line passes down beside the node, and the last entry is the node's own shape.
  for (const Case& c : {Case{"0", {ltBottomRight}}, Case{"1", {ltTopRight}}, Case{"0.0", {ltTopDown, ltTopDownRight}},
                        Case{"0.1", {ltTopDown, ltTopRight}}}) {
    SCOPED_TRACE(c.node);
    tree->LineTypesOf(At(c.node), levels);
    EXPECT_EQ(levels, c.levels);
  }
  // For "0.1" the call returns 1, one less than the two levels it fills in.
  EXPECT_EQ(tree->LineTypesOf(At("0.1"), levels), 1);
  // The root's level goes without toShowRoot; children above turn the shapes.
  Paint({toShowTreeLines});
  tree->LineTypesOf(At("0.0"), levels);
  EXPECT_EQ(levels, std::vector<TLTLineType>{ltTopDownRight});
  tree->LineTypesOf(At("0"), levels);
  EXPECT_TRUE(levels.empty());
  // With children above, "0.0" takes ltBottomRight at its own level and ltNone at its parent's,
  // while the last top node "1" keeps ltTopRight.
  Paint({toShowTreeLines, toShowRoot, toChildrenAbove});
  tree->LineTypesOf(At("0.0"), levels);
  EXPECT_EQ(levels, (std::vector<TLTLineType>{ltNone, ltBottomRight}));
  tree->LineTypesOf(At("1"), levels);
  EXPECT_EQ(levels, std::vector<TLTLineType>{ltTopRight});
  // A single top-level node stands alone; without tree lines every level is empty.
  tree->DeleteNode(At("1"));
  Paint({toShowTreeLines, toShowRoot});
  tree->LineTypesOf(At("0"), levels);
  EXPECT_EQ(levels, std::vector<TLTLineType>{ltRight});
  // Without toShowTreeLines each level is still listed, as ltNone.
  Paint({toShowRoot});
  tree->LineTypesOf(At("0.1"), levels);
  EXPECT_EQ(levels, (std::vector<TLTLineType>{ltNone, ltNone}));
}

TEST_F(OperationsTest, ImagesComeFromTheOwnersListOrTheDefault) {
  toolkit::ImageList own(nullptr), images(nullptr, 20, 12);
  struct Owner {
    toolkit::ImageList* own;
    // Only normal images are answered: the index is the node's index, and node 1 is ghosted and
    // drawn from the handler's own list. Other nodes leave the list alone, so the tree's list is
    // used.
    void Ex(TBaseLazyTree*, TLTNode* node, TLTImageKind kind, int, bool& ghosted, int& index,
            toolkit::ImageList*& list) {
      if (kind != ikNormal) return;
      index = static_cast<int>(node->Index);
      ghosted = node->Index == 1;
      if (node->Index == 1) list = own;
    }
  } owner{&own};
  tree->OnGetImageIndexEx = {&owner, &Owner::Ex};
  Grow(nullptr, 2);
  // With no image list set, the image size is zero.
  EXPECT_EQ(tree->ImageSize(At("0")), (toolkit::Size{0, 0}));
  tree->SetImages(&images);
  EXPECT_EQ(tree->ImageSize(At("0")), (toolkit::Size{20, 12}));
  CellPaintInfo info;
  info.Node = At("1");
  // The handler's answer is copied into the iiNormal slot: for node 1 this is index 1, ghosted,
  // from the handler's list.
  tree->ImageInfoFor(info, ikNormal, iiNormal, tree->Images());
  EXPECT_EQ(info.ImageInfo[iiNormal].Index, 1);
  EXPECT_TRUE(info.ImageInfo[iiNormal].Ghosted);
  EXPECT_EQ(info.ImageInfo[iiNormal].Images, &own);
  info.Node = At("0");
  tree->ImageInfoFor(info, ikNormal, iiNormal, tree->Images());
  // Node 0 gets no list from the handler, so the slot holds the list passed in, the tree's own.
  EXPECT_EQ(info.ImageInfo[iiNormal].Images, &images);
  EXPECT_TRUE(tree->HasImage(At("0"), ikNormal, NoColumn));
  // The handler returns early for the state kind without setting an index, so node 0 has no state
  // image.
  EXPECT_FALSE(tree->HasImage(At("0"), ikState, NoColumn));
  // Asking about an image initialised the node.
  EXPECT_TRUE(At("0")->Has(nfInitialized));
  // The list is a local of this test, so it is detached before it goes while the tree lives on
  // until TearDown.
  tree->SetImages(nullptr);
}

TEST_F(OperationsTest, SmallQueriesOfTheTree) {
  Grow(nullptr, 3);
  // With no focused node the first one takes the focus; a node already focused keeps it.
  tree->FocusFirstIfNone();
  EXPECT_EQ(tree->FocusedNode(), At("0"));
  tree->SetFocusedNode(At("2"));
  tree->FocusFirstIfNone();
  EXPECT_EQ(tree->FocusedNode(), At("2"));
  // Every system setting is on headless: tips fade.
  EXPECT_EQ(tree->EffectiveHintAnimation(), hatFade);
  tree->SetHintAnimation(hatNone);
  EXPECT_EQ(tree->EffectiveHintAnimation(), hatNone);
  // A node's edge may be dragged only in a fixed column with the option.
  tree->Header().Columns().Add()->SetWidth(50);
  // A plain column with the option off does not allow resizing a node's edge.
  EXPECT_FALSE(tree->CanSplitterResizeNode({0, 0}, At("0"), 0));
  TLTMiscOptions misc = tree->TreeOptions().MiscOptions();
  misc.Include(toNodeHeightResize);
  tree->TreeOptions().SetMiscOptions(misc);
  EXPECT_FALSE(tree->CanSplitterResizeNode({0, 0}, At("0"), 0));
  tree->Header().Columns()[0]->SetOptions(tree->Header().Columns()[0]->Options() | TLTColumnOptions{coFixed});
  // Both the option and a fixed column are needed; a null node is always refused.
  EXPECT_TRUE(tree->CanSplitterResizeNode({0, 0}, At("0"), 0));
  EXPECT_FALSE(tree->CanSplitterResizeNode({0, 0}, nullptr, 0));
  struct Formats {
    // The handler's format is added after the tree's own, as the expected list shows.
    void Add(TBaseLazyTree*, std::vector<toolkit::ClipboardFormat>& formats) { formats.push_back(4711); }
  } formats;
  tree->OnGetUserClipboardFormats = {&formats, &Formats::Add};
  std::vector<toolkit::ClipboardFormat> list;
  tree->NativeClipboardFormats(list);
  // The registered formats of the tree's class come first.
  EXPECT_EQ(list, (std::vector<toolkit::ClipboardFormat>{TreeDataFormat(), 4711}));
  // Nothing scrolls sideways here: the whole client width is free.
  tree->SetBounds(0, 0, 300, 100);
  // With no horizontal scrolling, the free width is the client width less the horizontal range.
  EXPECT_EQ(tree->FreeWidthRightOfColumns(true), tree->ClientWidth() - tree->RangeX());
}

TEST_F(OperationsTest, TheWindowFollowsTheOptions) {
  toolkit::CreateParams params;
  open->CreateParams(params);
  // By default no scroll bar style is set, while the class redraws on horizontal resize.
  EXPECT_EQ(params.style & (toolkit::ws::HScroll | toolkit::ws::VScroll), 0u);
  EXPECT_TRUE(params.classStyle & toolkit::ws::ClassHRedraw);
  // Always-visible scroll bars put both scroll styles on the window.
  tree->ScrollBarOptions().SetAlwaysVisible(true);
  open->CreateParams(params);
  EXPECT_EQ(params.style & (toolkit::ws::HScroll | toolkit::ws::VScroll), toolkit::ws::HScroll | toolkit::ws::VScroll);
  tree->ScrollBarOptions().SetScrollBars(ssVertical);
  TLTMiscOptions misc = tree->TreeOptions().MiscOptions();
  misc.Exclude(toFullRepaintOnResize);
  tree->TreeOptions().SetMiscOptions(misc);
  open->CreateParams(params);
  // Only the vertical bar remains, and without toFullRepaintOnResize the horizontal redraw style
  // is dropped.
  EXPECT_EQ(params.style & (toolkit::ws::HScroll | toolkit::ws::VScroll), toolkit::ws::VScroll);
  EXPECT_FALSE(params.classStyle & toolkit::ws::ClassHRedraw);
  // Themes are used once the window exists where the system has them.
  static_cast<toolkit::headless::HeadlessBackend&>(toolkit::CurrentBackend()).SetThemesAvailable(true);
  // Creating the window turns on themes, leaves the explorer theme off, and clears the creating
  // state once done.
  tree->HandleNeeded();
  EXPECT_TRUE(tree->TreeStates().Has(tsUseThemes));
  EXPECT_FALSE(tree->TreeStates().Has(tsUseExplorerTheme));
  EXPECT_FALSE(tree->TreeStates().Has(tsWindowCreating));
  EXPECT_EQ(open->BorderDimensions(), (toolkit::Size{-2, -2})) << "a single border is the client edge";
  tree->SetBorderStyle(toolkit::BorderStyle::None);
  // Changing the border keeps a window handle, and with no border the dimensions drop to zero.
  EXPECT_TRUE(tree->HandleAllocated());
  EXPECT_EQ(open->BorderDimensions(), (toolkit::Size{0, 0}));
}

TEST_F(OperationsTest, DottedLinesAndTheFontWatch) {
  toolkit::Bitmap bitmap(20, 20);
  auto& backend = static_cast<toolkit::headless::HeadlessBackend&>(toolkit::CurrentBackend());
  backend.OffscreenDrawing().clear();
  // The horizontal line is given x from 8 back to 2 on row 3; the fill runs from the smaller end
  // and adds one to the far edges, giving {2,3,9,4}. The vertical line from 1 to 4 in column 5
  // gives {5,1,6,5}.
  open->DottedHorzLine(bitmap.GetCanvas(), 8, 3, 2);
  open->DottedVertLine(bitmap.GetCanvas(), 5, 1, 4);
  std::vector<toolkit::headless::DrawCall> calls;
  for (const auto& call : backend.OffscreenDrawing())
    if (call.op == "FillRect") calls.push_back(call);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].rect, (toolkit::Rect{2, 3, 9, 4}));
  EXPECT_EQ(calls[1].rect, (toolkit::Rect{5, 1, 6, 5}));
  // The pattern was used and taken off again, so later fills are plain.
  EXPECT_NE(bitmap.Pixel(2, 3), bitmap.Pixel(3, 3));
  EXPECT_EQ(bitmap.GetCanvas().GetBrush().Pattern(), nullptr);
  // A hooked font reports its changes and still tells its old listener.
  int heard = 0;
  struct Listener {
    int* heard;
    void Changed(toolkit::Object*) { ++*heard; }
  } listener{&heard};
  toolkit::Canvas& canvas = bitmap.GetCanvas();
  canvas.GetFont().OnChange = {&listener, &Listener::Changed};
  // Hooking twice must not chain the hook to itself: one change below still reaches the old
  // listener only once.
  open->HookCanvasFont(canvas);
  open->HookCanvasFont(canvas);
  EXPECT_FALSE(open->TakeFontChanged());
  canvas.GetFont().SetHeight(-20);
  // TakeFontChanged reports the change and clears it, so the next call answers false.
  EXPECT_TRUE(open->TakeFontChanged());
  EXPECT_FALSE(open->TakeFontChanged());
  EXPECT_EQ(heard, 1);
  open->UnhookCanvasFont(canvas);
  canvas.GetFont().SetHeight(-21);
  // After unhooking, changes no longer set the flag, but the old listener is still called: its
  // count reaches 2.
  EXPECT_FALSE(open->TakeFontChanged());
  EXPECT_EQ(heard, 2);
}

}  // namespace

TEST_F(OperationsTest, ScalingFollowsOnlyWithTheOptionAndARealChange) {
  tree->Header().SetHeight(20);
  TLTAutoOptions autoOptions = tree->TreeOptions().AutoOptions();
  autoOptions.Exclude(toAutoChangeScale);
  tree->TreeOptions().SetAutoOptions(autoOptions);
  // Without toAutoChangeScale nothing scales: the height stays 18, and the header stays at 20, as
  // the final 30 shows.
  tree->ChangeScale(3, 2);
  EXPECT_EQ(tree->DefaultNodeHeight(), 18);
  autoOptions.Include(toAutoChangeScale);
  tree->TreeOptions().SetAutoOptions(autoOptions);
  // An equal ratio and a zero divisor change nothing.
  tree->ChangeScale(2, 2);
  tree->ChangeScale(1, 0);
  EXPECT_EQ(tree->DefaultNodeHeight(), 18);
  // 3/2 scales 18 to 27 and the header's 20 to 30.
  tree->ChangeScale(3, 2);
  EXPECT_EQ(tree->DefaultNodeHeight(), 27);
  EXPECT_EQ(tree->Header().Height(), 30);
}

// Any scale keeps the node height and the header within their limits:
// nothing overflows on the way, however large the ratio.
TEST_F(OperationsTest, ExtremeScalesKeepTheHeightsWithinTheirLimits) {
  tree->HandleNeeded();
  TLTHeader& header = tree->Header();
  struct Case {
    const char* name;
    int m, d;
    int nodeHeight;
    int headerHeight;
  };
  // INT_MAX/1 clamps the node height to 65535 and the header to its maximum. 1/INT_MAX and
  // INT_MIN+1 over 1 leave the node height at 18 and take the header to its minimum.
  const Case cases[] = {
      {"largest", INT_MAX, 1, 65535, header.MaxHeight()},
      {"smallest", 1, INT_MAX, 18, header.MinHeight()},
      {"negative", INT_MIN + 1, 1, 18, header.MinHeight()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case changes these values, so each starts again from the same 18, 20 and size 8.
    tree->SetDefaultNodeHeight(18);
    header.SetHeight(20);
    header.Font().SetSize(8);
    tree->ChangeScale(c.m, c.d);
    EXPECT_EQ(tree->DefaultNodeHeight(), c.nodeHeight);
    EXPECT_EQ(header.Height(), c.headerHeight);
    // Only a growing ratio must enlarge the header font.
    if (c.m > c.d) {
      EXPECT_GT(header.Font().Size(), 8);
    }
  }
}

}  // namespace tree_operations_test
