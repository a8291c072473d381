// Tab expansion of a line and the column arithmetic that goes with it. An
// expanded line keeps one TAB character per column a tab covers, so its
// length counts screen columns.
#pragma once
#include <cstdint>

#include "toolkit/core/text.h"

namespace editor {

using toolkit::String;
using toolkit::StringView;

// An expanded line holds this filler in front of each glyph wider than one
// cell, one for every cell beyond the first, so that its length counts
// screen columns.
inline constexpr toolkit::Char kWideGlyphFiller = u'\xE000';

// (line, tab width) -> expanded line; hasTabs tells whether the line held a TAB.
using ExpandTabsRoutine = String (*)(StringView line, std::int32_t tabWidth, bool& hasTabs);

// Whether a TAB occurs; count is the number of characters before the first
// one (all of them when there is none).
bool FindFirstTab(StringView characters, std::int32_t& count);

// Tab width below 2: each TAB becomes one space.
String ExpandTabsSingle(StringView line, std::int32_t tabWidth, bool& hasTabs);
// A power-of-two tab width.
String ExpandTabsPow2(StringView line, std::int32_t tabWidth, bool& hasTabs);
// Any tab width from 2 up.
String ExpandTabsAny(StringView line, std::int32_t tabWidth, bool& hasTabs);

// True for 2, 4, 8, .. 65536.
bool IsPow2(std::int32_t n);
ExpandTabsRoutine BestExpandTabsRoutine(std::int32_t tabWidth);

// The columns a tab at a 0-based column covers: up to the next tab stop.
inline std::int64_t ColumnsToNextTabStop(std::int64_t column, std::int32_t tabWidth) {
  return tabWidth - column % tabWidth;
}
// The 1-based column of the tab stop before a 1-based column (1 for the
// first stop's columns).
inline std::int32_t PreviousTabStop(std::int32_t column, std::int32_t tabWidth) {
  return column <= 1 ? 1 : (column - 2) / tabWidth * tabWidth + 1;
}

// The expansion of a line that holds glyphs wider than one cell: filled is
// the line with their fillers (a filler character of the line's own never
// gets any), so that the tab stops fall on screen columns. The result holds
// no fillers; columns is its width with them.
String ExpandTabsBesideWideGlyphs(StringView line, StringView filled, std::int32_t tabWidth, std::int32_t& columns);

// Columns the line takes once expanded.
std::int32_t ColumnsOfLine(StringView line, std::int32_t tabWidth);
// 1-based screen column of a 1-based character index; characters past the
// line's end count one column each.
std::int32_t CharIndexToColumn(std::int32_t index, std::int32_t tabWidth, StringView line);
// The reverse: the 1-based character index shown at a 1-based screen column.
// A column inside a tab gives the character after the tab, also when the tab
// ends the line; past the end every column is one character.
std::int32_t ColumnToCharIndex(std::int32_t column, std::int32_t tabWidth, StringView line);

}  // namespace editor
