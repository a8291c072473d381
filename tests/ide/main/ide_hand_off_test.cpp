// The receiving side of the hand-off from a second IDE, in-process: the
// block that process makes, posted to the form as WM_DROPFILES, opens the
// file (also one whose name is outside the ANSI code page) and is freed.
// First: windows.h without the macros that would rename toolkit members.
#include "toolkit/win32/windows_api.h"

#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstring>

#include "ide/main/ide_form.h"
#include "ide/main/ide_shell.h"
#include "runtime/startup/runtime_init.h"
#include "support/temp_folder.h"
#include "toolkit/controls/application.h"

namespace ide_hand_off_test {

using namespace ide;

namespace {

class NoShell : public TfShell {
public:
  bool Execute(const toolkit::String&, const toolkit::String&) override { return false; }
};

class IdeHandOff : public TempFolderTest {
protected:
  static void SetUpTestSuite() { runtime::InitRuntimeLibraries(); }
};

TEST_F(IdeHandOff, TheBlockOfASecondStartOpensTheFile) {
  TfIDE form(nullptr, TfIDEStart{Path(u"qelide.exe"), {}}, std::make_unique<NoShell>());
  form.SetAcceptsFiles(true);
  form.NewTab();
  const std::u16string path = Path(u"\u811a\u672c.qel");
  WriteFile(u"\u811a\u672c.qel", "?. 1;");
  const std::vector<std::uint8_t> bytes = HandOffBlock(path);
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, bytes.size());
  ASSERT_NE(block, nullptr);
  std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
  ::GlobalUnlock(block);
  ASSERT_TRUE(::PostMessageW(HWND(form.Handle()), WM_DROPFILES, WPARAM(block), 0));
  const DWORD start = ::GetTickCount();
  while (form.TabCount() < 1 || form.ActiveEditor()->FileName() != path) {
    ASSERT_LT(::GetTickCount() - start, 30000u) << "the file was not opened";
    toolkit::TheApplication().ProcessMessages();
    ::Sleep(1);
  }
  EXPECT_EQ(form.ActiveEditor()->Text(), u"?. 1;");
  EXPECT_EQ(::GlobalFlags(block), UINT(GMEM_INVALID_HANDLE)) << "the receiver freed the block";
}

}  // namespace

}  // namespace ide_hand_off_test
