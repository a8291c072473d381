// Formats entered into the tree's format registry by id: the predefined
// ones under their usual descriptions, registered ones under the system's
// name for them.
#include "tests/treeview/transfer/transfer_fixture.h"
#include "toolkit/controls/clipboard.h"

namespace predefined_format_test {

using namespace treeview;
using toolkit::Clipboard;
using toolkit::ClipboardFormat;

namespace {

class PredefinedFormatTest : public TransferTest {
 protected:
  void TearDown() override { RegisterStandardTreeFormats(); }
  static std::vector<std::u16string> Descriptions() {
    std::vector<std::u16string> names;
    for (const TClipboardFormatEntry& e : TClipboardFormatList::Entries()) names.push_back(e.Description);
    return names;
  }
  const TLTTreeClass base = TreeClassOf<TBaseLazyTree>(u"TBaseLazyTree");
};

}  // namespace

TEST_F(PredefinedFormatTest, ARegisteredFormatGoesUnderTheSystemsName) {
  const ClipboardFormat custom = Clipboard::RegisterFormat(u"Qel Outline Pieces");
  TClipboardFormatList::RegisterPredefinedFormat(custom, base, 60);
  EXPECT_EQ(Descriptions()[1], u"Qel Outline Pieces");
  TLTTreeClass found;
  ClipboardFormat id = 0;
  ASSERT_TRUE(TClipboardFormatList::LookupFormat(u"qel outline pieces", found, id));
  EXPECT_EQ(id, custom);
  EXPECT_TRUE(found == base);
  // A plain tree may name it and offers it after its own data.
  EXPECT_EQ(a->ClipboardFormats().Add(u"Qel Outline Pieces"), 0);
  a->ClipboardFormats().Add(u"Lazy Tree Data");
  std::vector<ClipboardFormat> offered;
  for (const TLTFormatEtc& f : a->OfferedFormats()) offered.push_back(f.Format);
  EXPECT_EQ(offered, (std::vector<ClipboardFormat>{TreeDataFormat(), custom}));
}

TEST_F(PredefinedFormatTest, PredefinedIdsTakeTheirDescriptionsAndNamelessIdsEnterNothing) {
  const std::size_t before = TClipboardFormatList::Entries().size();
  TClipboardFormatList::RegisterPredefinedFormat(2, base, 1);
  TClipboardFormatList::RegisterPredefinedFormat(16, base, 2);
  EXPECT_EQ(Descriptions()[0], u"Windows bitmap");
  EXPECT_EQ(Descriptions()[1], u"Locale descriptor");
  // 0, a predefined id beyond the table and an id nobody registered have no
  // name to be asked for by.
  for (ClipboardFormat id : {ClipboardFormat{0}, ClipboardFormat{17}, ClipboardFormat{0xC000 + 4711}})
    TClipboardFormatList::RegisterPredefinedFormat(id, base, 3);
  EXPECT_EQ(TClipboardFormatList::Entries().size(), before + 2);
}

}  // namespace predefined_format_test
