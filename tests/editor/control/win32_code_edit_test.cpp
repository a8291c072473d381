// The editor control in a real window under Windows (Wine): keys and
// characters as the keyboard posts them, and the window text messages.
#include <gtest/gtest.h>

#include "tests/toolkit/placed_control.h"
#include "../../toolkit/win32_pump.h"
#include "editor/control/code_edit.h"
#include "toolkit/controls/form.h"

namespace win32_code_edit_test {

using namespace toolkit;
using editor::TCustomCodeEdit;

namespace {

class CodeEditWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    form = FormAt(50, 50, 500, 300);
    edit = PlaceOn<TCustomCodeEdit>(*form, 5, 5, 400, 200);
    form->Show();
    edit->SetFocus();
  }
  HWND Window() { return reinterpret_cast<HWND>(edit->Handle()); }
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

TEST_F(CodeEditWin32, TheSystemsScrollBarsHideOrDisableAsTheOptionsSay) {
  const auto state = [&](LONG bar) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    ::GetScrollBarInfo(Window(), bar, &info);
    return info;
  };
  edit->SetText(u"short");
  // Fitting: shown, with both arrows disabled.
  SCROLLBARINFO vertical = state(OBJID_VSCROLL);
  EXPECT_FALSE(vertical.rgstate[0] & STATE_SYSTEM_INVISIBLE);
  EXPECT_TRUE(vertical.rgstate[1] & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_TRUE(vertical.rgstate[5] & STATE_SYSTEM_UNAVAILABLE);
  edit->SetOptions(edit->Options() | editor::eoHideShowScrollbars);
  EXPECT_TRUE(state(OBJID_VSCROLL).rgstate[0] & STATE_SYSTEM_INVISIBLE);
  std::u16string lines;
  for (int i = 0; i < 200; ++i) lines += u"line\r\n";
  edit->SetText(lines);
  vertical = state(OBJID_VSCROLL);
  EXPECT_FALSE(vertical.rgstate[0] & STATE_SYSTEM_INVISIBLE);
  EXPECT_FALSE(vertical.rgstate[1] & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_FALSE(vertical.rgstate[5] & STATE_SYSTEM_UNAVAILABLE);
  edit->SetOptions(edit->Options() | editor::eoDisableScrollArrows);
  vertical = state(OBJID_VSCROLL);
  EXPECT_TRUE(vertical.rgstate[1] & STATE_SYSTEM_UNAVAILABLE) << "the up arrow at the top";
  EXPECT_FALSE(vertical.rgstate[5] & STATE_SYSTEM_UNAVAILABLE);
}

TEST_F(CodeEditWin32, TheWindowTextIsTheBuffersText) {
  ::SetWindowTextW(Window(), L"one\r\ntwo");
  EXPECT_EQ(edit->Lines().Count(), 2);
  EXPECT_EQ(::GetWindowTextLengthW(Window()), 8);
  wchar_t buffer[6];
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  EXPECT_EQ(::SendMessageW(Window(), WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
  EXPECT_EQ(buffer[0], L'#');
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
  for (int x = edit->Gutter().Width() + 2; x < edit->Gutter().Width() + 60 && !ink; ++x)
    for (int y = 0; y < edit->LineHeight() && !ink; ++y) ink = ::GetPixel(dc, x, y) == RGB(0, 0, 0);
  ::ReleaseDC(Window(), dc);
  EXPECT_TRUE(ink);
}

}  // namespace

namespace {

// A painted row on a GDI bitmap: the selection's colours inside it, the
// row's outside it, and a bookmark glyph in the gutter.
TEST_F(CodeEditWin32, APaintedRowShowsTheSelectionInItsColours) {
  edit->SetColor(clWhite);
  edit->SelectedColor().SetBackground(clNavy);
  edit->SelectedColor().SetForeground(clYellow);
  edit->Gutter().SetColor(clSilver);
  edit->SetText(u"alpha beta gamma\r\nsecond");
  edit->SetSelection({7, 1}, {11, 1});
  edit->PlaceBookmark(0, 1, 2);
  Bitmap bitmap(edit->ClientWidth(), edit->ClientHeight());
  bitmap.Fill(clBlack);
  edit->PaintTo(bitmap.GetCanvas());
  const int left = edit->Gutter().Width() + 2;
  const int cell = edit->CharWidth();
  // A cell's top-left pixel, which no glyph of these letters reaches.
  const auto cornerOfCell = [&](int column, int row) {
    return bitmap.Pixel(left + (column - 1) * cell, (row - 1) * edit->LineHeight());
  };
  EXPECT_EQ(cornerOfCell(8, 1), clNavy);
  EXPECT_EQ(cornerOfCell(10, 1), clNavy);
  EXPECT_EQ(cornerOfCell(6, 1), clWhite);
  EXPECT_EQ(cornerOfCell(11, 1), clWhite);
  EXPECT_EQ(cornerOfCell(30, 1), clWhite);
  EXPECT_EQ(bitmap.Pixel(1, 1), clSilver);
  // The glyph covers some of its cell with colours other than the gutter's.
  int glyphPixels = 0;
  for (int y = edit->LineHeight(); y < 2 * edit->LineHeight(); ++y)
    for (int x = 2; x < 14; ++x)
      if (bitmap.Pixel(x, y) != clSilver) ++glyphPixels;
  EXPECT_GT(glyphPixels, 10);
}

// The test prefixes link a Chinese font to the editor's (scripts/wine_fonts.sh):
// 中 is drawn two cells wide, so the line takes a column for each cell, the
// letter behind the glyphs shows in its own cell and the caret stands after it.
TEST_F(CodeEditWin32, WideGlyphsTakeTheirCellsAndTheTextAfterThemShows) {
  const int cell = edit->CharWidth();
  if (edit->TextDrawer().MeasureWidth(u"\u4E2D") <= cell)
    GTEST_SKIP() << "no font with Chinese glyphs wider than a cell here: see scripts/wine_fonts.sh";
  edit->SetColor(clWhite);
  edit->GetFont().SetColor(clBlack);
  edit->SetText(u"\u4E2D\u6587ab");
  edit->SetCaretXY({5, 1});
  Bitmap bitmap(edit->ClientWidth(), edit->ClientHeight());
  bitmap.Fill(clWhite);
  edit->PaintTo(bitmap.GetCanvas());
  // 中 and 文 take columns 1 to 4, "a" the fifth and "b" the sixth.
  const int left = edit->Gutter().Width() + 2;
  const auto inkInColumn = [&](int column) {
    int ink = 0;
    for (int y = 0; y < edit->LineHeight(); ++y)
      for (int x = left + (column - 1) * cell; x < left + column * cell; ++x)
        if (bitmap.Pixel(x, y) != clWhite) ++ink;
    return ink;
  };
  for (int column = 1; column <= 6; ++column) EXPECT_GT(inkInColumn(column), 0) << column;
  EXPECT_EQ(inkInColumn(7), 0);
  EXPECT_EQ(edit->RowColumnToPixels(edit->BufferToDisplayPos(edit->CaretXY())).x, left + 6 * cell);
  ASSERT_TRUE(PumpUntil([&] {
    POINT caret{};
    return ::GetCaretPos(&caret) && caret.x == left + 6 * cell - 1;
  }));
}

}  // namespace

}  // namespace win32_code_edit_test
