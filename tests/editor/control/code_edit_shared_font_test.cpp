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

}  // namespace

}  // namespace code_edit_shared_font_test
