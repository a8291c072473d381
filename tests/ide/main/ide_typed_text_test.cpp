// Text typed into the IDE's real editor window under Wine and saved through
// the IDE's own key: what the 8-bit code page lacks must come back whole
// when the file is opened again.
// First: windows.h without the macros that would rename toolkit members.
#include "toolkit/win32/windows_api.h"

#include <gtest/gtest.h>

#include "ide/main/ide_form.h"
#include "ide/main/ide_shell.h"
#include "platform/codepage.h"
#include "runtime/startup/runtime_init.h"
#include "support/temp_folder.h"
#include "tests/toolkit/win32_input.h"
#include "toolkit/controls/application.h"

namespace ide_typed_text_test {

using namespace ide;

namespace {

class NoShell : public TfShell {
public:
  bool Execute(const toolkit::String&, const toolkit::String&) override { return false; }
};

class IdeTypedText : public TempFolderTest {
protected:
  static void SetUpTestSuite() { runtime::InitRuntimeLibraries(); }
};

// A character as a keyboard without it sends it: a packet of its UTF-16
// unit, which arrives as WM_CHAR.
void TypeCharacter(char16_t c) {
  INPUT input[2]{};
  for (INPUT& key : input) {
    key.type = INPUT_KEYBOARD;
    key.ki.wScan = c;
    key.ki.dwFlags = KEYEVENTF_UNICODE;
  }
  input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
  ::SendInput(2, input, sizeof(INPUT));
  InputHandled();
}

TEST_F(IdeTypedText, AnArrowTypedAndSavedComesBackWhenTheFileIsOpenedAgain) {
  if (platform::SystemCodePage() == platform::kCodePageUtf8) GTEST_SKIP() << "the code page holds every character";
  WriteFile(u"typed.qel", "");
  TfIDE form(nullptr, TfIDEStart{Path(u"qelide.exe"), {Path(u"typed.qel")}}, std::make_unique<NoShell>());
  form.SetWindowState(toolkit::WindowState::Normal);
  form.SetBounds(20, 20, 900, 500);
  form.Show();
  TfEdit& edit = *form.ActiveEditor();
  ASSERT_EQ(edit.Encoding(), editor::TTextEncoding::teAnsi);
  toolkit::TheApplication().ProcessMessages();
  const toolkit::Point cell = edit.RowColumnToPixels(edit.BufferToDisplayPos({1, 1}));
  const toolkit::Point at = edit.ClientToScreen({cell.x + 1, cell.y + edit.LineHeight() / 2});
  ASSERT_TRUE(WindowUnder(edit, at));
  ASSERT_TRUE(MoveMouse(at, at));
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == reinterpret_cast<HWND>(edit.Handle()); }));

  for (char16_t c : std::u16string(u"a=\"x\u2192y\";")) TypeCharacter(c);
  ASSERT_EQ(edit.Text(), u"a=\"x\u2192y\";");
  SendKey(VK_CONTROL, false);
  PressKey('S');
  SendKey(VK_CONTROL, true);
  ASSERT_TRUE(InputHandled());
  EXPECT_FALSE(edit.Modified());
  EXPECT_EQ(ReadFile(u"typed.qel"), "\xEF\xBB\xBF" "a=\"x\xE2\x86\x92y\";");

  form.aClose->Execute();
  ASSERT_EQ(form.TabCount(), 0);
  form.OpenFile(Path(u"typed.qel"));
  EXPECT_EQ(form.ActiveEditor()->Text(), u"a=\"x\u2192y\";");
  EXPECT_EQ(form.ActiveEditor()->Encoding(), editor::TTextEncoding::teUtf8);
}

}  // namespace

}  // namespace ide_typed_text_test
