// The editor control in a real window under Windows (Wine): keys and
// characters as the keyboard posts them, and the window text messages.
#include <gtest/gtest.h>

#include "../toolkit/win32_pump.h"
#include "editor/code_edit.h"
#include "toolkit/controls/form.h"

using namespace toolkit;
using editor::TCustomCodeEdit;

namespace {

class CodeEditWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<Form>(nullptr);
    form->SetBounds(50, 50, 500, 300);
    edit = new TCustomCodeEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(5, 5, 400, 200);
    form->Show();
    // The form is shown and the edit focused so posted keyboard messages reach it.
    edit->SetFocus();
  }
  HWND Window() { return reinterpret_cast<HWND>(edit->Handle()); }
  // Messages are posted, not sent, so they take effect only once PumpUntil runs the message loop;
  // lParam 1 gives a repeat count of one.
  void Post(UINT message, WPARAM wParam) { ::PostMessageW(Window(), message, wParam, 1); }

  std::unique_ptr<Form> form;
  TCustomCodeEdit* edit = nullptr;
};

TEST_F(CodeEditWin32, PostedKeysAndCharactersEditTheText) {
  for (char16_t c : std::u16string(u"abc")) Post(WM_CHAR, c);
  Post(WM_KEYDOWN, VK_LEFT);
  Post(WM_KEYDOWN, VK_RETURN);
  Post(WM_CHAR, '\r');  // what TranslateMessage makes of the Enter key: dropped
  Post(WM_CHAR, 'x');
  Post(WM_KEYDOWN, VK_BACK);
  Post(WM_CHAR, '\b');
  Post(WM_CHAR, 'y');
  ASSERT_TRUE(PumpUntil([&] { return edit->Text() == u"ab\r\nyc"; })) << ToUtf8(edit->Text());
  EXPECT_EQ(edit->CaretXY(), (editor::BufferPos{2, 2}));
  Post(WM_KEYDOWN, VK_HOME);
  Post(WM_KEYDOWN, VK_UP);
  ASSERT_TRUE(PumpUntil([&] { return edit->CaretXY() == editor::BufferPos{1, 1}; }));
}

TEST_F(CodeEditWin32, TheWindowTextIsTheBuffersText) {
  ::SetWindowTextW(Window(), L"one\r\ntwo");
  EXPECT_EQ(edit->Lines().Count(), 2);
  // 3 + 2 + 3 units: the line break comes back as CR LF.
  EXPECT_EQ(::GetWindowTextLengthW(Window()), 8);
  wchar_t buffer[6];
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  // A size of 0 copies nothing and leaves buffer[0] as it was.
  EXPECT_EQ(::SendMessageW(Window(), WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
  EXPECT_EQ(buffer[0], L'#');
  // Room for 4 units holds three characters and the terminating zero; buffer[4] stays untouched.
  EXPECT_EQ(::SendMessageW(Window(), WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 3);
  EXPECT_EQ(std::wstring(buffer), L"one");
  EXPECT_EQ(buffer[4], L'#');
}

TEST_F(CodeEditWin32, TheCaretFollowsTheFocusAndTheTextIsPainted) {
  edit->SetText(u"painted");
  edit->Repaint();
  ASSERT_TRUE(PumpUntil([&] {
    POINT caret{};
    return ::GetCaretPos(&caret) && caret.y == 0;
  }));
  HDC dc = ::GetDC(Window());
  // Some dark pixel of the text in the first row right of the gutter.
  bool ink = false;
  // Scans the first text row, just right of the gutter, for a black pixel.
  for (int x = edit->Gutter().Width() + 2; x < edit->Gutter().Width() + 60 && !ink; ++x)
    for (int y = 0; y < edit->LineHeight() && !ink; ++y) ink = ::GetPixel(dc, x, y) == RGB(0, 0, 0);
  ::ReleaseDC(Window(), dc);
  EXPECT_TRUE(ink);
}

}  // namespace
