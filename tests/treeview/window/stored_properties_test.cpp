// What a tree stores beyond its plain properties, through the toolkit's
// filer: the columns written and read back, the legacy option sets of older
// forms, and stored texts that are damaged or made up.
#include <gtest/gtest.h>

#include <bit>
#include <memory>

#include "toolkit/core/exceptions.h"
#include "toolkit/core/filer.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/header/lt_header.h"
#include "treeview/text/lazy_string_tree.h"

namespace stored_properties_test {

using namespace treeview;
using toolkit::String;
using toolkit::StoredProperties;

namespace {

// Each test has a text tree named Files; read errors name the failing property after that name, as
// in Files.Columns.
class StoredPropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    toolkit::headless::Install();
    tree = std::make_unique<TLazyStringTree>(nullptr);
    tree->SetName(u"Files");
  }
  // Reads stored properties into a new text tree.
  std::unique_ptr<TLazyStringTree> Read(const StoredProperties& stored) {
    // Reads into a fresh tree, so nothing already set on the fixture's tree mixes into the result.
    auto loaded = std::make_unique<TLazyStringTree>(nullptr);
    toolkit::ReadDefinedProperties(*loaded, stored);
    return loaded;
  }
  // Three columns unlike new ones in every stored property, shown in the order 2, 0, 1.
  void PlantThreeColumns() {
    TLTHeader& header = tree->Header();
    TLazyTreeColumn* name = header.Columns().Add();
    // The text holds quotes, non-ASCII characters, a CR LF and a '#', each of which the written
    // form has to escape and read back.
    name->SetText(u"Name 'quoted' \u00e9\u4e2d\r\n#1");
    name->SetHint(u"The file's name");
    name->SetWidth(120);
    name->SetMinWidth(30);
    name->SetMaxWidth(400);
    name->SetAlignment(taCenter);
    name->SetOptions(TLTColumnOptions{coAllowClick, coVisible, coResizable, coUseCaptionAlignment, coAutoSpring});
    name->SetCaptionAlignment(taRightJustify);
    name->SetBiDiMode(toolkit::BiDiMode::RightToLeft);
    name->SetColor(toolkit::clYellow);
    TLazyTreeColumn* size = header.Columns().Add();
    size->SetText(u"Size");
    size->SetCheckType(ctRadioButton);
    size->SetCheckState(csCheckedNormal);
    size->SetCheckBox(true);
    size->SetColor(0x00123456);
    size->SetDefaultSortDirection(sdDescending);
    size->SetImageIndex(3);
    size->SetLayout(blGlyphBottom);
    size->SetMargin(7);
    size->SetSpacing(9);
    size->SetStyle(vsOwnerDraw);
    size->SetTag(-42);
    TLazyTreeColumn* kind = header.Columns().Add();
    kind->SetText(u"");
    kind->SetWidth(75);
    // Position 0 moves the third column to the front, and the others move back one, so the shown
    // order is 2, 0, 1.
    kind->SetPosition(0);
  }
  std::unique_ptr<TLazyStringTree> tree;
};

// Names the failure a read reports, or "" when it succeeds.
std::string ReadFailure(TLazyStringTree& tree, const String& name, const String& text) {
  // Only ReadError is turned into its message; any other exception escapes and fails the test.
  try {
    toolkit::ReadDefinedProperties(tree, {{name, text}});
  } catch (const toolkit::ReadError& error) {
    return error.what();
  }
  return "";
}

TEST_F(StoredPropertiesTest, ColumnsAndDefaultTextComeBackAsTheyWere) {
  PlantThreeColumns();
  tree->SetDefaultText(u"(none)");
  const StoredProperties stored = toolkit::WriteDefinedProperties(*tree);
  // A tree with columns and a default text writes two properties, columns first.
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].first, u"Columns");
  EXPECT_EQ(stored[1].first, u"WideDefaultText");

  const std::unique_ptr<TLazyStringTree> loaded = Read(stored);
  TLazyTreeColumns& columns = loaded->Header().Columns();
  ASSERT_EQ(columns.Count(), 3);
  EXPECT_TRUE(columns.Equals(tree->Header().Columns()));
  // PositionToIndex lists column indexes in shown order: the third column first, then the first
  // and the second.
  EXPECT_EQ(columns.PositionToIndex(), (std::vector<TColumnIndex>{2, 0, 1}));
  // Column 0, shown second, starts where the third column ends, at that column's width of 75.
  EXPECT_EQ(columns[0]->Left(), 75) << "the positions are settled once read";
  // What column equality leaves out.
  EXPECT_EQ(columns[1]->CheckType(), ctRadioButton);
  EXPECT_EQ(columns[1]->CheckState(), csCheckedNormal);
  EXPECT_TRUE(columns[1]->CheckBox());
  EXPECT_EQ(columns[1]->DefaultSortDirection(), sdDescending);
  EXPECT_EQ(loaded->DefaultText(), u"(none)");
  // Neither the tree nor its header is left loading after the read.
  EXPECT_FALSE(loaded->ComponentState() & toolkit::csLoading);
  EXPECT_FALSE(loaded->Header().Loading());
  // Written again, the same text.
  EXPECT_EQ(toolkit::WriteDefinedProperties(*loaded), stored);
}

TEST_F(StoredPropertiesTest, NewColumnsStoreLittleAndANewTreeNothing) {
  // A new tree writes nothing, not even an empty column list.
  EXPECT_TRUE(toolkit::WriteDefinedProperties(*tree).empty());
  tree->Header().Columns().Add()->SetText(u"File");
  const StoredProperties stored = toolkit::WriteDefinedProperties(*tree);
  ASSERT_EQ(stored.size(), 1u);
  // A column with only a text writes Position, Width and WideText, each nested level indented by
  // two more spaces, lines joined by CR LF; Width is written as 50.
  EXPECT_EQ(stored[0].second, u"<\r\n  item\r\n    Position = 0\r\n    Width = 50\r\n    WideText = 'File'\r\n  end>");
  // Names are not case-sensitive, a column without a position keeps its index.
  const std::unique_ptr<TLazyStringTree> loaded =
      Read({{u"Columns", u"<item widetext='A' end item WIDTH = $40 end>"}});
  ASSERT_EQ(loaded->Header().Columns().Count(), 2);
  EXPECT_EQ(loaded->Header().Columns()[0]->Text(), u"A");
  // $40 is hexadecimal, so the width reads as 64.
  EXPECT_EQ(loaded->Header().Columns()[1]->Width(), 64);
  EXPECT_EQ(loaded->Header().MainColumn(), 0);
}

// Read into a tree that had more columns, no index still names one that went.
TEST_F(StoredPropertiesTest, FewerColumnsReadLeaveNoIndexBeyondThem) {
  PlantThreeColumns();
  // Index 2 is set as the sort column, the auto-size index and the focused column, and each must
  // go to NoColumn once only one column is read.
  tree->Header().SetSortColumn(2);
  tree->Header().SetAutoSizeIndex(2);
  tree->SetFocusedColumn(2);
  ASSERT_EQ(tree->FocusedColumn(), 2);
  // The read replaces all three columns with a single one.
  toolkit::ReadDefinedProperties(*tree, {{u"Columns", u"<item WideText = 'Only' end>"}});
  ASSERT_EQ(tree->Header().Columns().Count(), 1);
  EXPECT_EQ(tree->Header().SortColumn(), NoColumn);
  EXPECT_EQ(tree->Header().AutoSizeIndex(), NoColumn);
  EXPECT_EQ(tree->FocusedColumn(), NoColumn);
  EXPECT_EQ(tree->Header().MainColumn(), 0);
}

TEST_F(StoredPropertiesTest, TheLegacyOptionsFillTheFiveSetsAndAreNeverWritten) {
  const std::unique_ptr<TLazyStringTree> loaded = Read(
      {{u"Options", u"[voAcceptOLEDrop, voAnimatedToggle, voAutoSort, voMultiSelect, voShowRoot, voHotTrack]"}});
  const TCustomLazyTreeOptions& options = loaded->TreeOptions();
  // Each old name lands in the one of the five sets that holds the option of the same suffix.
  EXPECT_EQ(options.MiscOptions(), TLTMiscOptions{toAcceptOLEDrop});
  EXPECT_EQ(options.AnimationOptions(), TLTAnimationOptions{toAnimatedToggle});
  EXPECT_EQ(options.AutoOptions(), TLTAutoOptions{toAutoSort});
  EXPECT_EQ(options.SelectionOptions(), TLTSelectionOptions{toMultiSelect});
  EXPECT_EQ(options.PaintOptions(), (TLTPaintOptions{toShowRoot, toHotTrack}));
  // The legacy Options are only read: the loaded tree writes nothing back.
  EXPECT_TRUE(toolkit::WriteDefinedProperties(*loaded).empty());

  // Every old name lands as one option, none two on one.
  int total = 0;
  for (const char16_t* name : kOldLTOptionNames) {
    const std::unique_ptr<TLazyStringTree> one = Read({{u"Options", u"[" + String(name) + u"]"}});
    const TCustomLazyTreeOptions& o = one->TreeOptions();
    const int count = std::popcount(o.PaintOptions().ToBits()) + std::popcount(o.AnimationOptions().ToBits()) +
                      std::popcount(o.AutoOptions().ToBits()) + std::popcount(o.SelectionOptions().ToBits()) +
                      std::popcount(o.MiscOptions().ToBits());
    // Each name sets exactly one bit across the five sets; the name is printed when it does not.
    EXPECT_EQ(count, 1) << toolkit::ToUtf8(name);
    total += count;
  }
  // The list yields 32 bits in all, one per name.
  EXPECT_EQ(total, 32);
  // An empty legacy set reads without error and leaves the paint options empty.
  const std::unique_ptr<TLazyStringTree> all = Read({{u"Options", u"[]"}});
  EXPECT_TRUE(all->TreeOptions().PaintOptions().Empty());
}

TEST_F(StoredPropertiesTest, TheLegacyStringOptionsKeepTheirFirstTwoNames) {
  const struct {
    String text;
    TLTStringOptions expected;
  } cases[] = {
      {u"[toShowStaticText]", TLTStringOptions{toShowStaticText}},
      {u"[toSaveCaptions, toAutoAcceptEditChange]", TLTStringOptions{toSaveCaptions}},
      {u"[]", TLTStringOptions{}},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<TLazyStringTree> loaded = Read({{u"StringOptions", c.text}});
    EXPECT_EQ(loaded->TreeOptions().StringOptions(), c.expected) << toolkit::ToUtf8(c.text);
  }
}

TEST_F(StoredPropertiesTest, BadStoredTextsFailClearlyAndChangeNothing) {
  const struct {
    const char16_t* name;
    const char16_t* text;
    const char* failure;
  } cases[] = {
      {u"Columns", u"<item Colour = clRed end>", "Error reading Files.Columns: Property Colour does not exist"},
      {u"Columns", u"<item Width = 'wide' end>", "an integer expected, a string found"},
      {u"Columns", u"<item Width = 99999999999 end>", "99999999999 is out of range"},
      {u"Columns", u"<item WideText = 12 end>", "a string expected, an integer found"},
      {u"Columns", u"<item Alignment = taSideways end>", "unknown name \"taSideways\""},
      {u"Columns", u"<item Options = [coVisible, coSparkly] end>", "unknown set member \"coSparkly\""},
      {u"Columns", u"<item Color = clPlaid end>", "unknown colour \"clPlaid\""},
      {u"Columns", u"<item CheckBox = 1 end>", "an identifier expected"},
      {u"Columns", u"<item Position = 1 end item Position = 1 end>", "column 1 has position 1"},
      {u"Columns", u"<item Position = -1 end>", "-1 is out of range"},
      {u"Columns", u"<item Width = 100", "The value ends too early"},
      {u"Columns", u"<item WideText = 'cut", "Unterminated string at character 18"},
      {u"Columns", u"<item WideText = #70000 end>", "Invalid character code at character 18"},
      {u"Columns", u"<item Width 100 end>", "Unexpected \"1\" at character 13"},
      {u"Columns", u"<thing end>", "\"item\" expected at character 2"},
      {u"Columns", u"<item end> extra", "Unexpected \"e\" at character 12"},
      {u"Columns", u"[coVisible]", "a collection expected"},
      {u"Columns", u"", "The value ends too early"},
      {u"Columns", u"<item A = <item A = <item A = <item A = <item A = <item A = <item A = <item A = <item",
       "Collections nest too deeply"},
      {u"Options", u"[voShowRoot, voSideways]", "Error reading Files.Options: Invalid value: unknown set member"},
      {u"Options", u"[voShowRoot", "The value ends too early"},
      {u"Options", u"17", "a set expected, an integer found"},
      {u"StringOptions", u"[toSaveCaptions,]", "Unexpected \"]\""},
      {u"WideDefaultText", u"Node", "a string expected, an identifier found"},
      {u"WideDefaultText", u"'Node' + 'Tree'", "Unexpected \"+\""},
  };
  // Before the bad reads the tree has one column named Kept and the default text Node; every
  // failed read must leave these, the paint options and both loading flags as they were.
  tree->Header().Columns().Add()->SetText(u"Kept");
  const TLTPaintOptions paintOptions = tree->TreeOptions().PaintOptions();
  for (const auto& c : cases) {
    const std::string failure = ReadFailure(*tree, c.name, c.text);
    EXPECT_NE(failure.find(c.failure), std::string::npos) << toolkit::ToUtf8(c.text) << "\n  " << failure;
    // ASSERT stops the case before indexing column 0 if the count is wrong.
    ASSERT_EQ(tree->Header().Columns().Count(), 1) << toolkit::ToUtf8(c.text);
    EXPECT_EQ(tree->Header().Columns()[0]->Text(), u"Kept");
    EXPECT_EQ(tree->TreeOptions().PaintOptions(), paintOptions);
    EXPECT_EQ(tree->DefaultText(), u"Node");
    EXPECT_FALSE(tree->ComponentState() & toolkit::csLoading);
    EXPECT_FALSE(tree->Header().Loading());
  }
}

// Every cut of a written text either reads or fails cleanly.
TEST_F(StoredPropertiesTest, EveryCutOfAWrittenTextFailsCleanly) {
  PlantThreeColumns();
  const String text = tree->Header().WriteColumns();
  int refused = 0;
  // Tries every proper prefix, from the empty one to one character short, never the full text.
  for (std::size_t length = 0; length < text.size(); ++length) {
    TLazyStringTree target(nullptr);
    try {
      target.Header().ReadColumns(text.substr(0, length));
    } catch (const toolkit::ReadError&) {
      ++refused;
      // A refused read leaves the new tree with no columns at all.
      EXPECT_EQ(target.Header().Columns().Count(), 0);
    }
  }
  // refused must equal the number of prefixes, so no prefix reads.
  EXPECT_EQ(refused, static_cast<int>(text.size())) << "a collection is complete only with its closing bracket";
}

}  // namespace

}  // namespace stored_properties_test
