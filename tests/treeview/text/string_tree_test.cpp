// The text tree: texts from the owner, measuring with the headless backend's
// fixed metrics (5 x 11 pixels a character in the default font), the caption
// chunk of node streams, painting a cell as drawing calls, and the in-place
// editor's life driven by messages.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "tests/treeview/invariant_checker.h"
#include "toolkit/controls/custom_edit.h"
#include "toolkit/core/virtual_keys.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/model/node_chunks.h"
#include "treeview/text/lazy_string_tree.h"
#include "treeview/model/tree_view_item.h"
#include "treeview/text/string_edit_link.h"

namespace string_tree_test {

using namespace treeview;
using toolkit::String;

namespace {

// Keeps the texts the tree asks for, and notes what the tree tells it.
struct Owner {
  // Normal texts, by node.
  std::map<TLTNode*, String> texts;
  // Texts for every other text type, used as static texts.
  std::map<TLTNode*, String> statics;
  // A log of the edit events in order, such as "new X", "edited" and "cancelled".
  std::vector<std::string> events;
  // Picks the map by text type. An unknown node leaves the tree's text unchanged.
  void GetText(TBaseLazyTree*, TLTNode* node, int, TVSTTextType type, String& text) {
    auto& from = type == ttNormal ? texts : statics;
    if (auto it = from.find(node); it != from.end()) text = it->second;
  }
  void NewText(TBaseLazyTree*, TLTNode* node, int, const String& text) {
    texts[node] = text;
    events.push_back("new " + toolkit::ToUtf8(text));
  }
  void Edited(TBaseLazyTree*, TLTNode*, int) { events.push_back("edited"); }
  void Cancelled(TBaseLazyTree*, int) { events.push_back("cancelled"); }
  // Drops both texts of a freed node, so stale pointers never stay as keys.
  void Free(TBaseLazyTree*, TLTNode* node) {
    texts.erase(node);
    statics.erase(node);
  }
};

class StringTreeTest : public ::testing::Test {
 protected:
  // The base fixture gives the tree neither bounds nor a window. The subclasses that paint or edit
  // add those.
  void SetUp() override {
    backend = &toolkit::headless::Install();
    tree = std::make_unique<TLazyStringTree>(nullptr);
    tree->OnGetText = {&owner, &Owner::GetText};
    tree->OnNewText = {&owner, &Owner::NewText};
    tree->OnEdited = {&owner, &Owner::Edited};
    tree->OnEditCancelled = {&owner, &Owner::Cancelled};
    tree->OnFreeNode = {&owner, &Owner::Free};
  }
  void TearDown() override { tree.reset(); }

  // Creates the node and records its text, so GetText can return it.
  TLTNode* Add(const String& text, TLTNode* parent = nullptr) {
    TLTNode* node = tree->AddChild(parent);
    owner.texts[node] = text;
    return node;
  }
  // The options are set as a whole set, so this reads the set, adds one option and writes it back.
  void Include(TLTMiscOption option) {
    TLTMiscOptions misc = tree->TreeOptions().MiscOptions();
    misc.Include(option);
    tree->TreeOptions().SetMiscOptions(misc);
  }
  void SetStringOptions(TLTStringOptions options) { tree->TreeOptions().SetStringOptions(options); }

  toolkit::headless::HeadlessBackend* backend = nullptr;
  Owner owner;
  std::unique_ptr<TLazyStringTree> tree;
};

TEST_F(StringTreeTest, TextsComeFromTheOwnerStartingFromTheDefault) {
  TLTNode* node = tree->AddChild(nullptr);
  tree->OnGetText = {};
  // With no OnGetText the tree falls back to its default text.
  EXPECT_EQ(tree->NodeText(node), u"Node");
  EXPECT_EQ(tree->NodeStaticText(node), u"");
  tree->SetDefaultText(u"Item");
  EXPECT_EQ(tree->NodeText(node), u"Item");
  tree->OnGetText = {&owner, &Owner::GetText};
  owner.texts[node] = u"Mine";
  owner.statics[node] = u"(2)";
  EXPECT_EQ(tree->NodeText(node), u"Mine");
  EXPECT_EQ(tree->NodeStaticText(node), u"(2)");
  // Asking for the text initialises the node.
  EXPECT_TRUE(node->Has(nfInitialized));
  // SetNodeText goes through OnNewText, which is why the owner logs "new Renamed".
  tree->SetNodeText(node, NoColumn, u"Renamed");
  EXPECT_EQ(owner.events, std::vector<std::string>{"new Renamed"});
  EXPECT_EQ(tree->NodeText(node), u"Renamed");
  // A null node is rejected with an assertion exception.
  EXPECT_THROW(tree->NodeText(nullptr), ELazyTreeAssertion);
  EXPECT_EQ(tree->ClassName(), u"TLazyStringTree");
  EXPECT_EQ(tree->TreeOptions().ClassName(), u"TStringTreeOptions");
  EXPECT_EQ(tree->TreeOptions().StringOptions(), kDefaultStringOptions);
}

TEST_F(StringTreeTest, CaptionWidthsAreMeasuredOnceUntilTheNodeIsRepainted) {
  TLTNode* node = Add(u"Node");
  // Headless metrics: 11 pixels high, and the ellipsis is three characters of 5 pixels, which
  // makes 15.
  EXPECT_EQ(tree->TextHeight(), 11);
  EXPECT_EQ(tree->EllipsisWidth(), 15);
  EXPECT_EQ(tree->CachedCaptionWidth(node), 0);
  // Four characters of 5 pixels plus a 4-pixel margin on each side: 20 + 8 = 28.
  EXPECT_EQ(tree->CaptionWidth(node, NoColumn), 4 * 5 + 2 * 4);
  EXPECT_EQ(tree->CachedCaptionWidth(node), 28);
  // The cache answers until the node is repainted through invalidation.
  owner.texts[node] = u"Longer";
  // The text changed but the cached 28 is still returned.
  EXPECT_EQ(tree->CaptionWidth(node, NoColumn), 28);
  tree->InvalidateNode(node);
  EXPECT_EQ(tree->CachedCaptionWidth(node), 0);
  // After invalidation, "Longer" is measured: 6 × 5 + 8 = 38.
  EXPECT_EQ(tree->CaptionWidth(node, NoColumn), 6 * 5 + 8);
  // A new font forgets every width and measures the font again.
  tree->GetFont().SetHeight(-16);
  EXPECT_EQ(tree->CachedCaptionWidth(node), 0);
  EXPECT_EQ(tree->TextHeight(), 16);
  EXPECT_EQ(tree->EllipsisWidth(), 24);
  // With the 16-pixel font a character is 8 wide, and the ellipsis is 3 × 8 = 24. The width
  // becomes 6 × 8 + 8 = 56.
  EXPECT_EQ(tree->CaptionWidth(node, NoColumn), 6 * 8 + 8);
  // The owner may correct a measured width.
  struct Wider {
    void Measure(TBaseLazyTree*, toolkit::Canvas&, TLTNode*, int, const String&, int& width) { width += 100; }
  } wider;
  tree->OnMeasureTextWidth = {&wider, &Wider::Measure};
  tree->InvalidateNode(node);
  // The handler's extra 100 pixels is added before the margins: 48 + 100 + 8 = 156.
  EXPECT_EQ(tree->CaptionWidth(node, NoColumn), 6 * 8 + 100 + 8);
}

TEST_F(StringTreeTest, ANewMainColumnMeasuresItsOwnCaptions) {
  struct ByColumn {
    void GetText(TBaseLazyTree*, TLTNode*, int column, TVSTTextType, String& text) {
      // Column 1 gets a longer text than every other column, so the measured width shows which
      // column's caption was measured.
      text = column == 1 ? u"Much longer" : u"Node";
    }
  } byColumn;
  tree->OnGetText = {&byColumn, &ByColumn::GetText};
  tree->Header().Columns().Add();
  tree->Header().Columns().Add();
  tree->Header().SetOptions(tree->Header().Options() | TLTHeaderOptions{hoVisible});
  TLTNode* node = tree->AddChild(nullptr);
  tree->Header().SetMainColumn(0);
  EXPECT_EQ(tree->CaptionWidth(node, 0), 4 * 5 + 8);
  tree->Header().SetMainColumn(1);
  // "Much longer" is 11 characters: 55 + 8 = 63.
  EXPECT_EQ(tree->CaptionWidth(node, 1), 11 * 5 + 8);
}

TEST_F(StringTreeTest, StaticTextCountsOnlyWhenShownBesideALeftOrRightCaption) {
  TLTNode* node = Add(u"Node");
  owner.statics[node] = u"(12)";
  EXPECT_EQ(tree->StaticTextWidth(node, NoColumn), 0);
  SetStringOptions({toShowStaticText});
  // Four characters plus one 4-pixel margin: 20 + 4 = 24.
  EXPECT_EQ(tree->StaticTextWidth(node, NoColumn), 4 * 5 + 4);
  tree->SetAlignment(taCenter);
  // Centred text counts no static text width.
  EXPECT_EQ(tree->StaticTextWidth(node, NoColumn), 0);
  tree->SetAlignment(taRightJustify);
  node->Set(nfMultiline);
  // A multiline node counts no static text width.
  EXPECT_EQ(tree->StaticTextWidth(node, NoColumn), 0);
}

TEST_F(StringTreeTest, MultilineTextsWrapInTheirCell) {
  TLTNode* node = Add(u"one two three");
  node->Set(nfMultiline);
  toolkit::Canvas canvas;
  canvas.SetDevice(backend->MeasuringDevice());
  // Without columns the text wraps in the client width.
  tree->SetBounds(0, 0, 30, 100);
  EXPECT_EQ(tree->MultilineHeight(canvas, node, NoColumn, u""), 3 * 11);
  tree->Header().Columns().Add()->SetWidth(200);
  tree->Header().Columns().Add()->SetWidth(60);
  EXPECT_EQ(tree->MultilineHeight(canvas, node, 1, u"one two three"), 2 * 11);
  // A multiline node in a real column is as wide as the column.
  EXPECT_EQ(tree->CaptionWidth(node, 1), 60);
}

TEST_F(StringTreeTest, EmptyCellsAndSearchByPrefix) {
  TLTNode* node = Add(u"Banana");
  EXPECT_FALSE(tree->ColumnIsEmpty(node, NoColumn));
  owner.texts[node] = u"";
  // An empty text alone does not make the cell empty. Only OnGetCellIsEmpty does.
  EXPECT_FALSE(tree->ColumnIsEmpty(node, NoColumn));
  struct Empty {
    void Ask(TBaseLazyTree*, TLTNode*, int, bool& empty) { empty = true; }
  } empty;
  tree->OnGetCellIsEmpty = {&empty, &Empty::Ask};
  EXPECT_TRUE(tree->ColumnIsEmpty(node, NoColumn));
  owner.texts[node] = u"Banana";
  // 0 means the caption starts with the search text. A different case ("ban") or a longer search
  // text ("Bananas") gives 1.
  EXPECT_EQ(tree->IncrementalSearchCompare(node, u"Ban"), 0);
  EXPECT_EQ(tree->IncrementalSearchCompare(node, u"ban"), 1);
  EXPECT_EQ(tree->IncrementalSearchCompare(node, u"Bananas"), 1);
  TLTTooltipLineBreakStyle style = hlbForceMultiLine;
  EXPECT_EQ(tree->NodeTooltipText(node, NoColumn, style), u"Banana");
  // The tooltip query resets the line break style it is given to hlbDefault.
  EXPECT_EQ(style, hlbDefault);
  tree->SetHint(u"tree hint");
  // The tree's hint is returned for the node.
  EXPECT_EQ(tree->NodeHint(node, NoColumn, style), u"tree hint");
}

// --- the caption chunk

TEST_F(StringTreeTest, OneNodeStreamsMatchTheFormatByteForByte) {
  TLTNode* node = Add(u"");
  toolkit::MemoryStream empty;
  tree->SaveNodes(empty);
  // An empty caption is not written: header, count, node chunk (25), base
  // chunk (17) and its body.
  const std::uint8_t bytes[49] = {0x45, 0x20, 0x56, 0, 0x54, 0, 2, 0, 0x20, 0, 0x46, 0x20, 1, 0, 0, 0, 1, 0, 0,
                                  0, 25, 0, 0, 0, 2, 0, 0, 0, 17, 0, 0, 0, 0, 0, 0, 0, 18, 0, 0, 0, 0x81, 0, 50,
                                  0, 0, 0, 0, 0, 0};
  // An empty caption writes no caption chunk, so the stream has only the fixed 49 bytes.
  ASSERT_EQ(empty.Size(), 49);
  EXPECT_EQ(std::vector<std::uint8_t>(empty.Memory(), empty.Memory() + 49),
            std::vector<std::uint8_t>(bytes, bytes + 49));
  owner.texts[node] = u"Node";
  toolkit::MemoryStream named;
  tree->SaveNodes(named);
  // The caption adds 16 bytes: 4 for the type, 4 for the length and 8 for four UTF-16 characters.
  ASSERT_EQ(named.Size(), 49 + 8 + 8);
  // The node chunk grows by the caption chunk: type 3, twice the length.
  EXPECT_EQ(named.Memory()[20], 25 + 16);
  // Type 3, length 8, then "Node" as little-endian UTF-16.
  const std::uint8_t caption[16] = {3, 0, 0, 0, 8, 0, 0, 0, 'N', 0, 'o', 0, 'd', 0, 'e', 0};
  EXPECT_EQ(std::vector<std::uint8_t>(named.Memory() + 49, named.Memory() + 65),
            std::vector<std::uint8_t>(caption, caption + 16));
}

TEST_F(StringTreeTest, CaptionsRoundTripInEveryWidthOfText) {
  // Covers ASCII, Latin accents, CJK, a character outside the 16-bit range, and the empty text.
  const String texts[] = {u"plain", u"caf\u00e9 na\u00efve", u"\u4e2d\u6587", u"emoji \U0001F600", u""};
  TLTNode* parent = Add(u"parent");
  for (const String& text : texts) Add(text, parent);
  // The parent is expanded so that the round trip can be checked to carry the expanded state.
  tree->ToggleNode(parent);
  toolkit::MemoryStream stream;
  tree->SaveNodes(stream);
  Owner other;
  TLazyStringTree copy(nullptr);
  copy.OnGetText = {&other, &Owner::GetText};
  copy.OnNewText = {&other, &Owner::NewText};
  stream.SetPosition(0);
  // Loading reports each caption through the copy's OnNewText, which fills other.texts.
  copy.LoadNodes(stream);
  EXPECT_EQ(treeview_test::FindBrokenInvariant(copy), "");
  TLTNode* loaded = copy.RootNode()->FirstChild;
  EXPECT_TRUE(copy.IsExpanded(loaded));
  EXPECT_EQ(copy.NodeText(loaded), u"parent");
  int i = 0;
  for (TLTNode* child = loaded->FirstChild; child; child = child->NextSibling, ++i)
    EXPECT_EQ(copy.NodeText(child), texts[i].empty() ? u"Node" : texts[i]);
  EXPECT_EQ(i, 5);
  // Without toSaveCaptions no caption chunk is written.
  SetStringOptions({});
  toolkit::MemoryStream bare;
  tree->SaveNodes(bare);
  // A 16-byte header and 33 bytes per node for all six nodes, the same 33 that the 49-byte
  // single-node stream holds after its header.
  EXPECT_EQ(bare.Size(), 16 + 6 * 33);
}

// --- painting a cell

class StringTreePaintTest : public StringTreeTest {
 protected:
  // Paints the content of a node's cell and answers the drawing calls.
  std::string PaintCell(TLTNode* node, int column, toolkit::Rect content, TreePaintFlags flags = {}) {
    // Clears the recorded offscreen calls first, so the summary holds only this cell's drawing.
    // The node width and alignment are filled in as the tree's own painting would fill them.
    toolkit::Bitmap bitmap(300, 40);
    CellPaintInfo info;
    info.Canvas = &bitmap.GetCanvas();
    info.PaintFlags = flags;
    info.Node = node;
    info.Column = column;
    info.CellRect = content;
    info.ContentRect = content;
    info.NodeWidth = tree->CaptionWidth(node, column);
    info.Alignment = column >= 0 ? tree->Header().Columns()[column]->Alignment() : tree->Alignment();
    backend->OffscreenDrawing().clear();
    tree->DrawCellContent(info);
    return toolkit::headless::Summaries(backend->OffscreenDrawing());
  }
};

TEST_F(StringTreePaintTest, ALongCaptionIsShortenedAndLeftAlignedInANarrowColumn) {
  // Forty 'w's are far wider than the 40-pixel column.
  TLTNode* node = Add(String(40, u'w'));
  tree->Header().Columns().Add()->SetWidth(40);
  tree->Header().Columns()[0]->SetAlignment(taCenter);
  // Content 4..40 less the text margins leaves 28 pixels: two letters and "...".
  EXPECT_EQ(PaintCell(node, 0, {4, 0, 40, 18}),
            "DrawText(8,0,36,18 \"ww...\" flags=2084) font=Tahoma/-11/clWindowText\n");
  owner.texts[node] = u"fits";
  // The cached width of the long caption must be dropped, or "fits" would be treated as too wide.
  tree->InvalidateNode(node);
  EXPECT_EQ(PaintCell(node, 0, {4, 0, 40, 18}),
            "DrawText(8,0,36,18 \"fits\" flags=2085) font=Tahoma/-11/clWindowText\n");
}

TEST_F(StringTreePaintTest, StaticTextFollowsTheCaptionAndColoursFollowTheState) {
  TLTNode* node = Add(u"Node");
  owner.statics[node] = u"(3)";
  SetStringOptions({toShowStaticText});
  // The caption starts at 22 + 4 = 26. The static text follows at 26 + 28 = 54, after the
  // caption's measured width.
  EXPECT_EQ(PaintCell(node, NoColumn, {22, 0, 200, 18}),
            "DrawText(26,0,196,18 \"Node\" flags=2084) font=Tahoma/-11/clWindowText\n"
            "DrawText(54,0,200,18 \"(3)\" flags=2084) font=Tahoma/-11/clWindowText\n");
  tree->SetAlignment(taCenter);
  // Centred captions have no static text drawn beside them.
  EXPECT_EQ(PaintCell(node, NoColumn, {22, 0, 200, 18}),
            "DrawText(26,0,196,18 \"Node\" flags=2085) font=Tahoma/-11/clWindowText\n");
  tree->SetAlignment(taLeftJustify);
  node->Set(nfDisabled);
  EXPECT_EQ(PaintCell(node, NoColumn, {22, 0, 200, 18}),
            "DrawText(26,0,196,18 \"Node\" flags=2084) font=Tahoma/-11/clBtnShadow\n"
            "DrawText(54,0,200,18 \"(3)\" flags=2084) font=Tahoma/-11/clBtnShadow\n");
  node->Clear(nfDisabled);
  // Selected and painted as selected, without the focus: the normal colour
  // unless the tree is a pop-up's. Tree colours keep the $FF0000nn form.
  tree->AddNodeToSelection(node);
  // Clearing the string options stops the static text being drawn, so only the caption's colour is
  // compared.
  SetStringOptions({});
  EXPECT_EQ(PaintCell(node, NoColumn, {22, 0, 200, 18}, {pfSelection}),
            "DrawText(26,0,196,18 \"Node\" flags=2084) font=Tahoma/-11/clWindowText\n");
  TLTPaintOptions paint = tree->TreeOptions().PaintOptions();
  paint.Include(toPopupMode);
  tree->TreeOptions().SetPaintOptions(paint);
  EXPECT_EQ(PaintCell(node, NoColumn, {22, 0, 200, 18}, {pfSelection}),
            "DrawText(26,0,196,18 \"Node\" flags=2084) font=Tahoma/-11/clHighlightText\n");
}

namespace {

// A tree whose drop target and drop mode a test sets.
class DropTargetTree : public TLazyStringTree {
 public:
  using TLazyStringTree::TLazyStringTree;
  TLTNode* target = nullptr;
  bool onNode = false;
  // Reports only target as a drop target. lands says whether the drop falls on the node itself.
  bool IsDropTarget(TLTNode* node, bool& lands) override {
    lands = onNode;
    return node && node == target;
  }
};

}  // namespace

TEST_F(StringTreePaintTest, TheDropTargetTakesTheSelectionColourWhereTheDropLandsOnIt) {
  auto owned = std::make_unique<DropTargetTree>(nullptr);
  // The reference is kept before the tree is moved into the fixture's pointer, so the test can
  // still set the drop fields. The move destroys the old tree.
  DropTargetTree& drop = *owned;
  tree = std::move(owned);
  // Only OnGetText is hooked on the new tree, which is all that painting needs.
  tree->OnGetText = {&owner, &Owner::GetText};
  TLTNode* node = Add(u"Node");
  drop.target = node;
  struct Case {
    bool onNode, selected;
    const char* colour;
  } cases[] = {
      {true, false, "clHighlightText"},   // dmOnNode
      {false, false, "clWindowText"},     // above or below it
      {false, true, "clHighlightText"},   // selected, even without the focus
  };
  for (const Case& c : cases) {
    drop.onNode = c.onNode;
    // Selection is added only in the last case, so the earlier cases paint an unselected node.
    if (c.selected) tree->AddNodeToSelection(node);
    EXPECT_EQ(PaintCell(node, NoColumn, {22, 0, 200, 18}, {pfSelection}),
              std::string("DrawText(26,0,196,18 \"Node\" flags=2084) font=Tahoma/-11/") + c.colour + "\n")
        << c.onNode << c.selected;
  }
}

TEST_F(StringTreePaintTest, MultilineTextWrapsAndTheOwnerMayDrawItself) {
  TLTNode* node = Add(u"a b");
  node->Set(nfMultiline);
  EXPECT_EQ(PaintCell(node, NoColumn, {0, 0, 100, 36}),
            "DrawText(4,0,96,36 \"a b\" flags=43024) font=Tahoma/-11/clWindowText\n");
  struct Drawer {
    void Draw(TBaseLazyTree*, toolkit::Canvas&, TLTNode*, int, const String&, const toolkit::Rect&, bool& draw) {
      // Clearing draw leaves the drawing to the owner, so the tree draws nothing.
      draw = false;
    }
  } drawer;
  tree->OnDrawText = {&drawer, &Drawer::Draw};
  EXPECT_EQ(PaintCell(node, NoColumn, {0, 0, 100, 36}), "");
}

TEST_F(StringTreePaintTest, ACaptionSpansTheEmptyCellsToItsRight) {
  TLTNode* node = Add(u"wide");
  for (int i = 0; i < 3; ++i) tree->Header().Columns().Add()->SetWidth(50);
  struct Cells {
    void Text(TBaseLazyTree*, TLTNode*, int column, TVSTTextType, String& text) {
      // Column 2 gets a text and column 1 an empty one. Column 0 keeps the text the tree passes
      // in.
      if (column == 2) text = u"third";
      else if (column == 1) text.clear();
    }
  } cells;
  tree->OnGetText = {&cells, &Cells::Text};
  // A cell without text is empty only when the owner says so.
  struct Empty {
    void Ask(TBaseLazyTree*, TLTNode*, int, bool& empty) { empty = true; }
  } empty;
  tree->OnGetCellIsEmpty = {&empty, &Empty::Ask};
  CellPaintInfo info;
  info.Node = node;
  info.Column = 0;
  info.CellRect = {0, 0, 50, 18};
  int next = 0;
  tree->FitCellRect(info, next);
  // Without toAutoSpanColumns the cell covers only column 0, so the next column is 1.
  EXPECT_EQ(next, 1);
  TLTAutoOptions autoOptions = tree->TreeOptions().AutoOptions();
  autoOptions.Include(toAutoSpanColumns);
  tree->TreeOptions().SetAutoOptions(autoOptions);
  tree->FitCellRect(info, next);
  EXPECT_EQ(next, 2);
  // With spanning, the empty column 1 is added: two 50-pixel columns end at 100, and the next
  // column is 2.
  EXPECT_EQ(info.CellRect.right, 100);
}

// --- the in-place editor

class StringTreeEditTest : public StringTreeTest {
 protected:
  void SetUp() override {
    StringTreeTest::SetUp();
    tree->SetBounds(0, 0, 200, 100);
    // The window must exist before StartEdit can show and focus the editor.
    tree->HandleNeeded();
    Include(toEditable);
    first = Add(u"first");
    second = Add(u"second");
  }
  TStringEditLink* Link() { return dynamic_cast<TStringEditLink*>(tree->EditLink()); }
  toolkit::CustomEdit& Editor() { return Link()->Editor(); }
  void Key(std::uint16_t key) { Editor().Perform(toolkit::msg::KeyDown, key, 0); }
  // Types over the selected text as the user would.
  void Type(const String& text) { Editor().SetSelText(text); }

  TLTNode* first = nullptr;
  TLTNode* second = nullptr;
};

TEST_F(StringTreeEditTest, EnterKeepsTheEditedTextAndEscapeDropsIt) {
  ASSERT_TRUE(tree->StartEdit(first, NoColumn));
  EXPECT_TRUE(tree->IsEditing());
  EXPECT_EQ(tree->FocusedNode(), first);
  ASSERT_NE(Link(), nullptr);
  EXPECT_TRUE(Editor().Visible());
  EXPECT_TRUE(Editor().Focused());
  EXPECT_EQ(Editor().Text(), u"first");
  // The whole text is selected, so typing replaces it.
  EXPECT_EQ(Editor().SelLength(), 5);
  // A second start while the edit is open changes nothing.
  EXPECT_TRUE(tree->StartEdit(second, NoColumn));
  EXPECT_EQ(tree->FocusedNode(), first);
  Type(u"renamed");
  Key(toolkit::vk::Return);
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(tree->EditLink(), nullptr);
  EXPECT_EQ(owner.texts[first], u"renamed");
  EXPECT_TRUE(tree->Focused());
  // The text is reported before the edit is reported as done.
  EXPECT_EQ(owner.events, (std::vector<std::string>{"new renamed", "edited"}));
  backend->PumpAll();

  owner.events.clear();
  ASSERT_TRUE(tree->StartEdit(second, NoColumn));
  Type(u"lost");
  Key(toolkit::vk::Escape);
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(owner.texts[second], u"second");
  // A cancel leaves the text alone and logs only "cancelled".
  EXPECT_EQ(owner.events, std::vector<std::string>{"cancelled"});
  EXPECT_TRUE(tree->Focused());
  backend->PumpAll();
  EXPECT_EQ(treeview_test::FindBrokenInvariant(*tree), "");
}

TEST_F(StringTreeEditTest, SortingEndsAnOpenOrPendingEditFirst) {
  ASSERT_TRUE(tree->StartEdit(second, NoColumn));
  Type(u"a second");
  // Sorting ends the open edit and keeps its text.
  tree->SortNode(nullptr, NoColumn, sdAscending);
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(owner.texts[second], u"a second");
  backend->PumpAll();
  // Simulates an edit waiting on its timer.
  tree->ChangeStates({tsEditPending}, {});
  tree->SetTreeTimer(EditTimer, 100);
  tree->SortNode(nullptr, NoColumn, sdAscending);
  EXPECT_FALSE(tree->TreeStates().Has(tsEditPending));
  // Advancing past the 100 ms timer proves that sorting stopped it.
  backend->AdvanceClock(200);
  EXPECT_FALSE(tree->IsEditing()) << "the edit timer was stopped";
}

TEST_F(StringTreeEditTest, LosingTheFocusAcceptsOrCancelsByOption) {
  toolkit::Edit elsewhere(nullptr);
  elsewhere.HandleNeeded();
  ASSERT_TRUE(tree->StartEdit(first, NoColumn));
  Type(u"kept");
  // Under the default options losing the focus keeps the text.
  elsewhere.SetFocus();
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(owner.texts[first], u"kept");
  // Replacing the options with toSaveCaptions alone makes a focus loss cancel.
  SetStringOptions({toSaveCaptions});
  ASSERT_TRUE(tree->StartEdit(second, NoColumn));
  Type(u"dropped");
  elsewhere.SetFocus();
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(owner.texts[second], u"second");
  EXPECT_EQ(owner.events, (std::vector<std::string>{"new kept", "edited", "cancelled"}));
  backend->PumpAll();
}

TEST_F(StringTreeEditTest, TabMovesTheEditToTheNextNode) {
  ASSERT_TRUE(tree->StartEdit(first, NoColumn));
  Type(u"one");
  // Tab keeps the text and reopens the editor on the next node, showing that node's text.
  Key(toolkit::vk::Tab);
  EXPECT_EQ(owner.texts[first], u"one");
  EXPECT_TRUE(tree->IsEditing());
  EXPECT_EQ(tree->FocusedNode(), second);
  EXPECT_EQ(Editor().Text(), u"second");
  backend->PumpAll();
  // Moving the focus ends the edit, keeping its text.
  Type(u"two");
  // Moving the focus ends the edit, keeping its text.
  tree->SetFocusedNode(first);
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(owner.texts[second], u"two");
  ASSERT_TRUE(tree->StartEdit(second, NoColumn));
  // Deleting the node under the editor closes the edit first.
  tree->DeleteNode(second);
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(owner.events.back(), "cancelled");
  backend->PumpAll();
  EXPECT_EQ(treeview_test::FindBrokenInvariant(*tree), "");
}

TEST_F(StringTreeEditTest, ADoubleClickEndsAnOpenEditKeepingItsText) {
  ASSERT_TRUE(tree->StartEdit(first, NoColumn));
  Type(u"clicked");
  // The double-click lands outside the editor, and the edit ends with its text kept.
  tree->Perform(toolkit::msg::LButtonDblClk, toolkit::mkLButton, toolkit::PackPoint(150, 25));
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(owner.texts[first], u"clicked");
  EXPECT_EQ(owner.events, (std::vector<std::string>{"new clicked", "edited"}));
  backend->PumpAll();
}

TEST_F(StringTreeEditTest, APressInTheTreeEndsAnOpenEditKeepingItsText) {
  SetStringOptions({toSaveCaptions});  // losing the focus alone would cancel
  ASSERT_TRUE(tree->StartEdit(first, NoColumn));
  Type(u"pressed");
  tree->Perform(toolkit::msg::LButtonDown, toolkit::mkLButton, toolkit::PackPoint(150, 25));
  tree->Perform(toolkit::msg::LButtonUp, 0, toolkit::PackPoint(150, 25));
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(owner.texts[first], u"pressed");
  EXPECT_EQ(owner.events, (std::vector<std::string>{"new pressed", "edited"}));
  backend->PumpAll();
}

TEST_F(StringTreeEditTest, EditingNeedsPermissionAndTheFocus) {
  struct Refuse {
    void Focus(TBaseLazyTree*, TLTNode*, TLTNode*, int, int, bool& allowed) { allowed = false; }
    void Edit(TBaseLazyTree*, TLTNode*, int, bool& allowed) { allowed = false; }
  } refuse;
  // Refusing the focus change stops the edit before any link is made.
  tree->OnFocusChanging = {&refuse, &Refuse::Focus};
  EXPECT_FALSE(tree->StartEdit(first, NoColumn));
  EXPECT_EQ(tree->EditLink(), nullptr);
  tree->OnFocusChanging = {};
  // OnEditing can refuse as well.
  tree->OnEditing = {&refuse, &Refuse::Edit};
  EXPECT_FALSE(tree->StartEdit(first, NoColumn));
  tree->OnEditing = {};
  TLTMiscOptions misc = tree->TreeOptions().MiscOptions();
  misc.Include(toReadOnly);
  tree->TreeOptions().SetMiscOptions(misc);
  // A read-only tree refuses edits.
  EXPECT_FALSE(tree->StartEdit(first, NoColumn));
  EXPECT_THROW(tree->StartEdit(nullptr, NoColumn), ELazyTreeAssertion);
  // Column 3 is out of range.
  EXPECT_THROW(tree->StartEdit(first, 3), ELazyTreeAssertion);
  // Without columns only NoColumn is valid.
  EXPECT_THROW(tree->StartEdit(first, 0), ELazyTreeAssertion) << "no column 0 without columns";
}

TEST_F(StringTreeEditTest, TheEditorStaysWithinTheClientAreaAndAtLeastThirtyWide) {
  ASSERT_TRUE(tree->StartEdit(first, NoColumn));
  Link()->PlaceEditor({-10, 0, 5, 18});
  // The left edge is clamped to 0 and the width raised to at least 30: {-10, 0, 5, 18} becomes {0,
  // 0, 30, 18}.
  EXPECT_EQ(Link()->EditorBounds(), (toolkit::Rect{0, 0, 30, 18}));
  Link()->PlaceEditor({150, 0, 400, 18});
  // The right edge is cut at the client width.
  EXPECT_EQ(Link()->EditorBounds().right, tree->ClientWidth());
  // It grows with its text, up to the client area's edge.
  Editor().SetSelText(String(60, u'x'));
  backend->PumpAll();
  EXPECT_EQ(Link()->EditorBounds().right, tree->ClientWidth());
  Link()->PlaceEditor({0, 0, 40, 18});
  Editor().SetSelText(u"xxxxxxxxxx");
  backend->PumpAll();
  // Ten characters need more than 40 pixels, so the editor widened after the messages were pumped.
  EXPECT_GT(Link()->EditorBounds().Width(), 40);
  // A tree that shows no text refuses the link.
  TBaseLazyTree plain(nullptr);
  TStringEditLink link;
  // A plain TBaseLazyTree has no text to edit, so the link refuses to prepare.
  EXPECT_FALSE(link.PrepareEditor(&plain, plain.AddChild(nullptr), NoColumn));
}

TEST_F(StringTreeEditTest, ATreeGoingAwayWhileEditingTakesItsEditorAlong) {
  ASSERT_TRUE(tree->StartEdit(first, NoColumn));
  Type(u"never");
  tree.reset();
  // Destroying the tree cancels the edit exactly once.
  EXPECT_EQ(owner.events, std::vector<std::string>{"cancelled"});
  backend->PumpAll();
}

}  // namespace

TEST_F(StringTreeTest, TheOwnersDataAfterTheCaptionWidthKeepsPointerAlignment) {
  // The owner's data sits after the cached caption width, so its alignment is checked here.
  tree->SetNodeDataSize(sizeof(void*));
  TLTNode* node = tree->AddChild(nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(tree->NodeUserData(node)) % alignof(void*), 0u);
}

TEST_F(StringTreeTest, TheTreeViewItemQueryAnswersTextStatesAndChildren) {
  TLTNode* parent = Add(u"Folder");
  Add(u"a", parent);
  Add(u"b", parent);
  tree->ToggleNode(parent);
  tree->SetFocusedNode(parent);
  tree->AddNodeToSelection(parent);
  // The buffer holds 5 units, so "Folder" comes back cut to four characters plus the terminator.
  char16_t buffer[5];
  TreeViewItem item{kItemHandle | kItemText | kItemState | kItemChildren | kItemImage, parent, 0, 0, buffer, 5,
                    7, 7, 0, 0};
  auto ask = [&] {
    return tree->Perform(kTreeViewGetItem, 0, reinterpret_cast<std::intptr_t>(&item));
  };
  EXPECT_EQ(ask(), 1);
  EXPECT_EQ(String(buffer), u"Fold");  // cut to the buffer, terminated
  EXPECT_EQ(item.children, 2);
  EXPECT_EQ(item.image, -1);
  // The mask of state bits the tree answered.
  EXPECT_EQ(item.stateMask, 0xFF2Fu);
  EXPECT_EQ(item.state, 1u | 2u | 0x20u);  // focused, selected, expanded
  // Only a handle of this tree, and only when the mask says it is one.
  item.item = reinterpret_cast<void*>(std::intptr_t{64});
  EXPECT_EQ(ask(), 0);
  item.item = parent;
  // Without kItemHandle in the mask, the node pointer is not used as a handle and the query
  // answers 0.
  item.mask = kItemText;
  EXPECT_EQ(ask(), 0);
}

TEST_F(StringTreeTest, ARepaintedCaptionIsMeasuredAgainForItsHeight) {
  struct ByLength {
    int asked = 0;
    std::map<TLTNode*, String>* texts;
    void Measure(TBaseLazyTree*, toolkit::Canvas&, TLTNode* node, int& height) {
      ++asked;
      // Texts longer than 5 characters get a double-height row. "short" has exactly 5, so it stays
      // 18 and second starts at 18.
      height = (*texts)[node].size() > 5 ? 36 : 18;
    }
  } byLength{0, &owner.texts};
  tree->OnMeasureItem = {&byLength, &ByLength::Measure};
  Include(toVariableNodeHeight);
  tree->SetBounds(0, 0, 200, 100);
  TLTNode* first = Add(u"short");
  TLTNode* second = Add(u"next");
  EXPECT_EQ(tree->DisplayRect(second, NoColumn, false).top, 18);
  const int asked = byLength.asked;
  EXPECT_EQ(tree->DisplayRect(second, NoColumn, false).top, 18);
  // A second query uses the stored height instead of asking the owner again.
  EXPECT_EQ(byLength.asked, asked) << "measured once";
  tree->SetNodeText(first, NoColumn, u"a longer caption");
  // Changing the text drops the measured height.
  EXPECT_FALSE(first->Has(nfHeightMeasured));
  // "a longer caption" is measured again at 36, which pushes second down to 36.
  EXPECT_EQ(tree->DisplayRect(second, NoColumn, false).top, 36);
}

TEST_F(StringTreeTest, AMultilineNodesTextRectangleIsUnclipped) {
  tree->SetBounds(0, 0, 200, 100);
  tree->Header().Columns().Add()->SetWidth(60);
  tree->Header().SetOptions(tree->Header().Options() | TLTHeaderOptions{hoVisible});
  TLTNode* node = Add(u"one two three four");
  toolkit::Font font;
  toolkit::Rect rect;
  String text;
  tree->CellTextRect(node, 0, font, rect, text);
  // A single line is clipped to its 60-pixel cell.
  EXPECT_EQ(rect.right, tree->DisplayRect(node, 0, true, false).right) << "a single line is clipped to its cell";
  node->Set(nfMultiline);
  // A multiline node gets the unclipped rectangle, which can reach past its cell.
  tree->CellTextRect(node, 0, font, rect, text);
  const toolkit::Rect unclipped = tree->DisplayRect(node, 0, true, true);
  EXPECT_EQ(rect.left, unclipped.left);
  EXPECT_EQ(rect.right, unclipped.right);
  EXPECT_GT(rect.right, 60 - 1) << "as wide as the column's text, past the cell";
}

TEST_F(StringTreePaintTest, OnlyTheCaptionGoesThroughOnDrawText) {
  TLTNode* node = Add(u"Node");
  owner.statics[node] = u"(3)";
  SetStringOptions({toShowStaticText});
  struct Drawer {
    std::vector<String> texts;
    void Draw(TBaseLazyTree*, toolkit::Canvas&, TLTNode*, int, const String& text, const toolkit::Rect&, bool&) {
      texts.push_back(text);
    }
  } drawer;
  tree->OnDrawText = {&drawer, &Drawer::Draw};
  EXPECT_EQ(PaintCell(node, NoColumn, {22, 0, 200, 18}),
            "DrawText(26,0,196,18 \"Node\" flags=2084) font=Tahoma/-11/clWindowText\n"
            "DrawText(54,0,200,18 \"(3)\" flags=2084) font=Tahoma/-11/clWindowText\n");
  // Both texts are drawn, but only the caption reaches OnDrawText.
  EXPECT_EQ(drawer.texts, std::vector<String>{u"Node"});
}

}  // namespace string_tree_test
