// The names of registered clipboard formats, as the headless clipboard keeps
// them.
#include "tests/toolkit/headless_fixture.h"
#include "toolkit/controls/clipboard.h"

namespace clipboard_names_test {

using namespace toolkit;

namespace {

class ClipboardNamesTest : public HeadlessTest {};

}  // namespace

TEST_F(ClipboardNamesTest, ARegisteredFormatIsNamedAsItWasFirstGiven) {
  const ClipboardFormat format = Clipboard::RegisterFormat(u"Qel Outline Pieces");
  ASSERT_NE(format, 0u);
  // The same name in another case is the same format, still named as first given.
  EXPECT_EQ(Clipboard::RegisterFormat(u"QEL OUTLINE PIECES"), format);
  EXPECT_EQ(Clipboard::FormatName(format), u"Qel Outline Pieces");
  EXPECT_EQ(Clipboard::FormatName(Clipboard::RegisterFormat(u"Other")), u"Other");
}

TEST_F(ClipboardNamesTest, PredefinedAndUnknownFormatsHaveNoName) {
  for (ClipboardFormat format : {ClipboardFormat{0}, cfText, cfUnicodeText, ClipboardFormat{17},
                                 ClipboardFormat{0xC000 + 4711}})
    EXPECT_EQ(Clipboard::FormatName(format), u"") << format;
}

}  // namespace clipboard_names_test
