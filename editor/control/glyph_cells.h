// The character cells each character takes on the editor's grid, as its
// text drawer draws it, and what the editor builds on them: its wide-glyph
// routine (a filler in front of a glyph for every cell it takes beyond the
// first) and the screen column of each character of a line. Characters are
// measured once each, through a drawer of the editor's font in its base
// style. A line of ASCII in a font whose ASCII characters all fit a cell is
// answered by one scan, without measuring or copying anything.
#pragma once
#include <cstdint>
#include <memory>

#include "editor/draw/text_drawer.h"

namespace editor {

class GlyphCells {
 public:
  explicit GlyphCells(const toolkit::Font& font);
  GlyphCells(const GlyphCells&) = delete;
  GlyphCells& operator=(const GlyphCells&) = delete;

  // Measures anew from now on when the font is another (its colour aside);
  // answers whether it was.
  bool SetFont(const toolkit::Font& font);

  // At least 1. A TAB takes one cell (tab expansion widens it), and so does
  // the filler character itself, which would otherwise be taken for one.
  int CellsOf(toolkit::Char c) const;
  // Whether some character of the text takes more than one cell.
  bool AnyWide(toolkit::StringView text) const;
  // The editor's wide-glyph routine (WideGlyphExpansion): false when no
  // character is wide, filled untouched.
  bool Fill(toolkit::StringView line, toolkit::String& filled) const;

  // The 1-based screen column where the 1-based character index of a line
  // begins: tabs reach the next tab stop, wide glyphs take their cells, and
  // past the end every character takes one column.
  int ColumnOf(int index, int tabWidth, toolkit::StringView line) const;
  // The character whose cells begin at a 1-based column; a column inside a
  // tab or a wide glyph gives the character after it.
  int CharIndexAt(int column, int tabWidth, toolkit::StringView line) const;

 private:
  // Cells of the character at a 0-based column.
  std::int64_t Advance(toolkit::Char c, std::int64_t column, int tabWidth) const;
  void MeasureAscii();

  mutable TheTextDrawer drawer_;
  toolkit::Font font_;
  // Every character below U+0080 takes one cell (a fixed-pitch font).
  bool asciiNarrow_ = true;
  // Cells per UTF-16 code unit, 0 until measured; made for the first
  // character that needs measuring.
  mutable std::unique_ptr<std::uint8_t[]> cells_;
};

}  // namespace editor
