// A tree's ClipboardFormats keeps each format under its registered name,
// whatever letter case it was given in, so what it allows is offered.
#include "tests/treeview/transfer/transfer_fixture.h"
#include "toolkit/controls/clipboard.h"
#include "treeview/text/lazy_string_tree.h"

namespace clipboard_format_names_test {

using namespace treeview;

TEST_F(TransferTest, FormatNamesInAnyCaseAreKeptAsRegistered) {
  TLazyStringTree text(nullptr);
  TClipboardFormats& formats = text.ClipboardFormats();
  EXPECT_EQ(formats.Add(u"csv"), 0);
  EXPECT_EQ(formats.Add(u"Csv"), 0);
  EXPECT_EQ(formats.Add(u"lazy tree DATA"), 1);
  EXPECT_EQ(formats.Descriptions(), (std::vector<toolkit::String>{u"CSV", u"Lazy Tree Data"}));
  std::vector<toolkit::ClipboardFormat> offered;
  for (const TLTFormatEtc& f : text.OfferedFormats()) offered.push_back(f.Format);
  EXPECT_EQ(offered, (std::vector<toolkit::ClipboardFormat>{TreeDataFormat(), toolkit::Clipboard::RegisterFormat(u"CSV")}));
  EXPECT_EQ(formats.Add(u"no such format"), -1);
  EXPECT_EQ(formats.Count(), 2);
}

}  // namespace clipboard_format_names_test
