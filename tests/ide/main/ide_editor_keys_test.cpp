// The keys of the IDE's script editor as the keyboard sends them under Wine:
// real input through SendInput, so that the modifiers' state, which posted
// key messages never set, comes along with the key.
// First: windows.h without the macros that would rename toolkit members.
#include "toolkit/win32/windows_api.h"

#include <gtest/gtest.h>

#include "ide/main/ide_form.h"
#include "ide/main/ide_shell.h"
#include "runtime/startup/runtime_init.h"
#include "support/temp_folder.h"
#include "tests/toolkit/win32_input.h"
#include "toolkit/controls/application.h"

namespace ide_editor_keys_test {

using namespace ide;

namespace {

class NoShell : public TfShell {
public:
  bool Execute(const toolkit::String&, const toolkit::String&) override { return false; }
};

class IdeEditorKeys : public TempFolderTest {
protected:
  static void SetUpTestSuite() { runtime::InitRuntimeLibraries(); }
};

// Shift+Ctrl+C turns column mode on; the selection that Shift and the arrows
// then make is a block. A click comes first: without Alt it sets the mode
// back to normal.
TEST_F(IdeEditorKeys, ShiftCtrlCSelectsAColumn) {
  TfIDE form(nullptr, TfIDEStart{Path(u"qelide.exe"), {}}, std::make_unique<NoShell>());
  form.SetWindowState(toolkit::WindowState::Normal);
  form.SetBounds(20, 20, 900, 500);
  form.Show();
  TfEdit& edit = *form.ActiveEditor();
  edit.SetText(u"abcd\r\nefgh\r\nijkl");
  toolkit::TheApplication().ProcessMessages();
  const toolkit::Point cell = edit.RowColumnToPixels(edit.BufferToDisplayPos({2, 1}));
  const toolkit::Point at = edit.ClientToScreen({cell.x + 1, cell.y + edit.LineHeight() / 2});
  ASSERT_TRUE(WindowUnder(edit, at));
  ASSERT_TRUE(MoveMouse(at, at));
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == reinterpret_cast<HWND>(edit.Handle()); }));
  ASSERT_EQ(edit.CaretXY(), (editor::BufferPos{2, 1}));

  SendKey(VK_CONTROL, false);
  SendKey(VK_SHIFT, false);
  PressKey('C');
  SendKey(VK_CONTROL, true);
  for (WORD key : {VK_RIGHT, VK_RIGHT, VK_DOWN}) PressKey(key);
  SendKey(VK_SHIFT, true);
  ASSERT_TRUE(InputHandled());
  EXPECT_EQ(edit.SelectionMode(), editor::smColumn);
  EXPECT_EQ(Utf8(edit.SelectedText()), "bc\r\nfg");
  EXPECT_EQ(edit.Text(), u"abcd\r\nefgh\r\nijkl") << "no character typed";
}

}  // namespace

}  // namespace ide_editor_keys_test
