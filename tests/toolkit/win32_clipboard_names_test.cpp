// The system's names of clipboard formats through the clipboard facade.
#include <gtest/gtest.h>

#include "toolkit/controls/clipboard.h"
#include "toolkit/win32/windows_api.h"

namespace win32_clipboard_names_test {

using namespace toolkit;

TEST(Win32ClipboardNames, ARegisteredFormatHasTheSystemsName) {
  const ClipboardFormat format = Clipboard::RegisterFormat(u"Qel Outline Pieces");
  ASSERT_GE(format, 0xC000u);
  EXPECT_EQ(Clipboard::FormatName(format), u"Qel Outline Pieces");
  // A format another part of the program registered straight with the system.
  const UINT direct = ::RegisterClipboardFormatW(L"Qel Direct Pieces");
  EXPECT_EQ(Clipboard::FormatName(direct), u"Qel Direct Pieces");
}

TEST(Win32ClipboardNames, PredefinedAndUnknownFormatsHaveNoName) {
  for (ClipboardFormat format : {ClipboardFormat{0}, ClipboardFormat{CF_TEXT}, ClipboardFormat{CF_DIBV5}})
    EXPECT_EQ(Clipboard::FormatName(format), u"") << format;
}

}  // namespace win32_clipboard_names_test
