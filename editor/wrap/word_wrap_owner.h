// What word wrap needs of its editor: the lines, the width of the text area
// in whole characters, the word-break test and the wide-glyph expansion (the
// same one the lines were given, so that their expanded lengths agree).
#pragma once
#include "editor/text/text_buffer.h"

namespace editor {

class WordWrapOwner {
 public:
  virtual const TCodeEditStringList& Lines() const = 0;
  virtual int CharsInWindow() const = 0;
  virtual bool IsWordBreakChar(toolkit::Char c) const = 0;
  // The routine the lines were given (WideGlyphExpansion): false when no
  // glyph of the tab-expanded line is wider than one cell, otherwise filled
  // is the line with the fillers in front of those glyphs.
  virtual bool ExpandAtWideGlyphs(toolkit::StringView expanded, toolkit::String& filled) const = 0;
  // A line's width in columns and its tab-expanded text with the fillers of
  // wide glyphs, as this owner draws it; by default the lines' own, which
  // an owner drawing in another font than the lines' measures itself.
  virtual int LineColumns(int index) const { return Lines().ExpandedLineLength(index); }
  virtual toolkit::String FilledLine(int index) const {
    toolkit::String line = Lines().ExpandedLine(index);
    toolkit::String filled;
    return ExpandAtWideGlyphs(line, filled) ? filled : line;
  }

 protected:
  ~WordWrapOwner() = default;
};

}  // namespace editor
