// A view of another editor's buffer in another font: its word wrap and its
// columns count the cells it paints with, not the owner's.
#include <gtest/gtest.h>

#include <string>

#include "code_edit_fixture.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/headless/glyph_widths.h"

namespace code_edit_shared_font_test {

using namespace editor;

namespace {

class SharedBufferFont : public CodeEditTest {
 protected:
  void TearDown() override {
    toolkit::headless::SetGlyphWidths({});
    CodeEditTest::TearDown();
  }
};

TEST_F(SharedBufferFont, AViewWrapsAndPaintsInItsOwnCells) {
  // Two cells in the owner's font, one in the view's larger one.
  const int cell = edit->CharWidth();
  toolkit::headless::SetGlyphWidths({{0x3000, 0x9FFF, 2 * cell}});
  edit->SetTabWidth(4);
  std::string line;
  for (int i = 0; i < 12; ++i) line += "中\t中中x";
  Load(line + "\n" + line);
  // The view, and an editor of its own with the same font, size and text.
  TCustomCodeEdit view(nullptr);
  TCustomCodeEdit alone(nullptr);
  for (TCustomCodeEdit* e : {&view, &alone}) {
    e->SetParent(form.get());
    e->HandleNeeded();
    e->GetFont().SetSize(24);
    e->SetTabWidth(4);
    e->SetBounds(0, 0, e->Gutter().Width() + 2 + 10 * e->CharWidth() + e->Width() - e->ClientWidth(), 400);
  }
  ASSERT_GE(view.CharWidth(), 2 * cell);
  view.ShareBufferOf(edit.get());
  alone.SetText(edit->Text());
  view.SetWordWrap(true);
  alone.SetWordWrap(true);
  // Each "中\t中中x" takes 1 + 3 + 1 + 1 + 1 columns in the view at first,
  // then 8 as the tab stops fall.
  EXPECT_EQ(view.LineColumns(0), 95);
  EXPECT_EQ(view.RowCount(), alone.RowCount());
  toolkit::Bitmap bitmap;
  bitmap.SetSize(view.ClientWidth(), view.ClientHeight());
  view.PaintTo(bitmap.GetCanvas());
  view.SetCaretXY({40, 1});
  EXPECT_EQ(view.DisplayToBufferPos(view.BufferToDisplayPos({40, 1})), (BufferPos{40, 1}));
}

// Each editor wraps, measures and paints by its own tab width: a view's
// changes neither the owner's rows nor the buffer's widths.
TEST_F(SharedBufferFont, EachEditorCountsItsOwnTabWidth) {
  std::string text;
  for (int i = 0; i < 4; ++i) text += "a\tb\tc\td\te\tf\tg\th\ti\tj\ta\tb\tc\td\te\tf\tg\th\ti\tj\n";
  for (const int viewWidth : {16, 1, 3}) {
    SCOPED_TRACE(viewWidth);
    Load(text);
    edit->SetTabWidth(2);
    edit->SetWordWrap(true);
    TCustomCodeEdit alone(nullptr);
    alone.SetParent(form.get());
    alone.HandleNeeded();
    alone.SetBounds(0, 0, edit->Width(), edit->Height());
    alone.SetText(edit->Text());
    alone.SetTabWidth(viewWidth);
    alone.SetWordWrap(true);
    const int ownerRows = edit->RowCount();
    {
      TCustomCodeEdit view(nullptr);
      view.SetParent(form.get());
      view.HandleNeeded();
      view.SetBounds(0, 0, edit->Width(), edit->Height());
      view.ShareBufferOf(edit.get());
      view.SetTabWidth(viewWidth);
      view.SetWordWrap(true);
      EXPECT_EQ(edit->RowCount(), ownerRows);
      EXPECT_EQ(edit->Lines().TabWidth(), 2);
      EXPECT_EQ(view.RowCount(), alone.RowCount());
      EXPECT_EQ(view.LineColumns(0), alone.LineColumns(0));
      // Both paint every row of their own wrapping.
      for (TCustomCodeEdit* e : {edit.get(), &view}) {
        toolkit::Bitmap bitmap;
        bitmap.SetSize(e->ClientWidth(), e->ClientHeight());
        e->PaintTo(bitmap.GetCanvas());
      }
      view.RunCommand(ecChar, u'\t', nullptr);
      EXPECT_EQ(edit->Lines().TabWidth(), 2);
    }
    // The owner's rows are those a fresh wrap of its text gives.
    const int kept = edit->RowCount();
    edit->SetWordWrap(false);
    edit->SetWordWrap(true);
    EXPECT_EQ(kept, edit->RowCount());
  }
}

// A view whose font gives the text more cells scrolls to the end of its
// longest line, as an editor of its own in that font does.
TEST_F(SharedBufferFont, AViewScrollsToTheEndOfItsLongestLine) {
  const int cell = edit->CharWidth();
  toolkit::headless::SetGlyphWidths({{0x3000, 0x9FFF, 2 * cell}});
  std::string line;
  for (int i = 0; i < 40; ++i) line += "中";
  Load(line + "\nshort");
  TCustomCodeEdit view(nullptr);
  TCustomCodeEdit alone(nullptr);
  for (TCustomCodeEdit* e : {&view, &alone}) {
    e->SetParent(form.get());
    e->HandleNeeded();
    e->GetFont().SetSize(5);
    e->SetOptions(e->Options() & ~eoScrollPastEol);
    e->SetBounds(0, 0, 300, 200);
  }
  ASSERT_LT(view.CharWidth(), cell);
  view.ShareBufferOf(edit.get());
  alone.SetText(edit->Text());
  EXPECT_EQ(view.HorizontalScrollMaximum(), alone.HorizontalScrollMaximum());
  for (TCustomCodeEdit* e : {&view, &alone}) {
    e->MoveCaretCollapse({1, 1});
    e->RunCommand(ecLineEnd);
  }
  EXPECT_EQ(view.LeftChar(), alone.LeftChar());
  const int caretColumn = view.BufferToDisplayPos(view.CaretXY()).Column;
  EXPECT_LE(caretColumn, view.LeftChar() + view.CharsInWindow());
  // With eoAutoSizeMaxScrollWidth the width grows to the view's columns.
  view.SetOptions(view.Options() | eoScrollPastEol | eoAutoSizeMaxScrollWidth);
  alone.SetOptions(alone.Options() | eoScrollPastEol | eoAutoSizeMaxScrollWidth);
  view.SetMaxScrollWidth(1);
  alone.SetMaxScrollWidth(1);
  edit->Lines().Put(0, edit->Lines().Get(0) + u"x");
  alone.Lines().Put(0, alone.Lines().Get(0) + u"x");
  EXPECT_EQ(view.MaxScrollWidth(), alone.MaxScrollWidth());
}

}  // namespace

}  // namespace code_edit_shared_font_test
