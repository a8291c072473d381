/*
 * Expands TABs into runs of TAB characters, one per column covered, and converts between character
 * indexes and screen columns. BestExpandTabsRoutine picks one of three expanders by tab width. The
 * two expanders for widths from 2 share ExpandWith, which measures the result in a first pass and
 * fills a preallocated string in a second. Columns are counted in 64 bits and clamped to int32 by
 * ToColumns.
 */
#include "editor/text/tab_expansion.h"

#include <algorithm>
#include <limits>

namespace editor {
namespace {

constexpr toolkit::Char kTab = u'\t';

std::int32_t ToColumns(std::int64_t columns) {
  // A line wider than INT32_MAX columns reports INT32_MAX.
  return static_cast<std::int32_t>(std::min<std::int64_t>(columns, std::numeric_limits<std::int32_t>::max()));
}

// The two routines from 2 up differ only in how the distance to the next tab
// stop is found.
template <class TabDistance>
String ExpandWith(StringView line, bool& hasTabs, TabDistance distance) {
  std::int32_t before = 0;
  // Without a TAB the line is copied as it is; otherwise the characters before the first TAB keep
  // their places unchanged.
  hasTabs = FindFirstTab(line, before);
  if (!hasTabs) return String(line);
  const std::size_t lastTab = line.rfind(kTab);
  std::int64_t column = before;
  // The first pass finds the column after the last TAB. With width 4 and "a\tb\tc", before is 1
  // and lastTab is 3; the column goes 1, then 4 after the TAB, then 5, then 8, and the tail of 1
  // makes the size 9.
  for (std::size_t i = static_cast<std::size_t>(before); i <= lastTab; ++i)
    column += line[i] == kTab ? distance(column) : 1;
  const std::size_t tail = line.size() - lastTab - 1;
  // The result starts filled with TABs, so the second pass writes only the non-TAB characters and
  // steps over each tab's run.
  String out(static_cast<std::size_t>(column) + tail, kTab);
  std::copy_n(line.begin(), before, out.begin());
  column = before;
  for (std::size_t i = static_cast<std::size_t>(before); i <= lastTab; ++i) {
    if (line[i] == kTab) {
      column += distance(column);  // the TABs are already there
    } else {
      out[static_cast<std::size_t>(column)] = line[i];
      ++column;
    }
  }
  // Everything after the last TAB holds no TAB and lands in one block at the final column.
  std::copy(line.begin() + static_cast<std::ptrdiff_t>(lastTab) + 1, line.end(),
            out.begin() + static_cast<std::ptrdiff_t>(column));
  return out;
}

}  // namespace

bool FindFirstTab(StringView characters, std::int32_t& count) {
  const std::size_t at = characters.find(kTab);
  count = static_cast<std::int32_t>(at == StringView::npos ? characters.size() : at);
  return at != StringView::npos;
}

String ExpandTabsSingle(StringView line, std::int32_t, bool& hasTabs) {
  String out(line);
  std::int32_t before = 0;
  hasTabs = FindFirstTab(line, before);
  // Replacing from the first TAB on suffices, since none comes before it.
  if (hasTabs) std::replace(out.begin() + before, out.end(), kTab, u' ');
  return out;
}

String ExpandTabsPow2(StringView line, std::int32_t tabWidth, bool& hasTabs) {
  // For a power of two, column & (w - 1) equals column % w on nonnegative columns: with w 8 and
  // column 13, 13 & 7 is 5, so the distance is 3.
  const std::int64_t mask = tabWidth - 1;
  return ExpandWith(line, hasTabs, [tabWidth, mask](std::int64_t column) { return tabWidth - (column & mask); });
}

String ExpandTabsAny(StringView line, std::int32_t tabWidth, bool& hasTabs) {
  return ExpandWith(line, hasTabs, [tabWidth](std::int64_t column) { return ColumnsToNextTabStop(column, tabWidth); });
}

// The line and the filled line are walked in step, so a wide glyph's fillers move every later tab
// stop.
String ExpandTabsBesideWideGlyphs(StringView line, StringView filled, std::int32_t tabWidth, std::int32_t& columns) {
  String out;
  out.reserve(filled.size());
  std::int64_t column = 0;
  std::size_t at = 0;  // in filled
  for (const toolkit::Char c : line) {
    // Each filler in filled is one column. Take "X\ta" with a two-cell X, filled "\xE000X\ta", and
    // width 4: X lands at column 2, the TAB covers 2, the a makes 5.
    if (c != kWideGlyphFiller) {
      for (; at < filled.size() && filled[at] == kWideGlyphFiller; ++at) ++column;
    }
    ++at;
    if (c != kTab) {
      out += c;
      ++column;
    } else if (tabWidth < 2) {
      out += u' ';
      ++column;
    } else {
      const std::int64_t width = ColumnsToNextTabStop(column, tabWidth);
      out.append(static_cast<std::size_t>(width), kTab);
      column += width;
    }
  }
  columns = ToColumns(column);
  return out;
}

// n & (n - 1) clears the lowest set bit, so it is zero only when one bit is set: 8 & 7 is 0, while
// 12 & 11 is 8.
bool IsPow2(std::int32_t n) { return n >= 2 && n <= 65536 && (n & (n - 1)) == 0; }

ExpandTabsRoutine BestExpandTabsRoutine(std::int32_t tabWidth) {
  // A width of 0 or 1 takes the single-space routine, 8 the power-of-two one, and 3 the general
  // one.
  if (tabWidth < 2) return &ExpandTabsSingle;
  return IsPow2(tabWidth) ? &ExpandTabsPow2 : &ExpandTabsAny;
}

std::int32_t ColumnsOfLine(StringView line, std::int32_t tabWidth) {
  if (tabWidth < 2) return ToColumns(static_cast<std::int64_t>(line.size()));
  std::int64_t column = 0;
  for (const toolkit::Char c : line) column += c == kTab ? ColumnsToNextTabStop(column, tabWidth) : 1;
  return ToColumns(column);
}

// Only the characters before a place decide its column, and each of them
// takes a column at least: neither routine looks further for a TAB.
std::int32_t CharIndexToColumn(std::int32_t index, std::int32_t tabWidth, StringView line) {
  if (index <= 1) return 1;
  std::int32_t before = 0;
  // When no TAB comes before the index, every earlier character is one column, so the column is
  // the index itself.
  if (tabWidth < 2 || !FindFirstTab(line.substr(0, static_cast<std::size_t>(index - 1)), before)) return index;
  std::int64_t column = before;
  // The steps are the characters from the first TAB up to the index. With width 4, line "\tab" and
  // index 3, the TAB brings the column to 4 and the a to 5, so b is at column 6.
  std::int64_t steps = index - (before + 1);
  for (std::size_t i = static_cast<std::size_t>(before); steps > 0; ++i, --steps) {
    if (i >= line.size()) {
      column += steps;  // past the end every character is one column
      break;
    }
    column += line[i] == kTab ? ColumnsToNextTabStop(column, tabWidth) : 1;
  }
  return ToColumns(column + 1);
}

std::int32_t ColumnToCharIndex(std::int32_t column, std::int32_t tabWidth, StringView line) {
  column = std::max(column, 1);
  // When no TAB lies in the first column - 1 characters, each of them is one column, so the index
  // equals the column.
  if (tabWidth < 2 || line.substr(0, static_cast<std::size_t>(column - 1)).find(kTab) == StringView::npos) return column;
  std::int64_t at = 0;  // 0-based column of the character i
  for (std::size_t i = 0; i < line.size(); ++i) {
    // This answers the first character that starts at or after the 0-based column. With "\tab",
    // width 4 and column 3, the TAB spans 0 to 3, so index 2, the a, is returned.
    if (at >= column - 1) return static_cast<std::int32_t>(i) + 1;
    at += line[i] == kTab ? ColumnsToNextTabStop(at, tabWidth) : 1;
  }
  // Past the end, each further column is one character: "\t" with width 4 gives index 2 for column
  // 5 and 3 for column 6.
  return ToColumns(static_cast<std::int64_t>(line.size()) + 1 + std::max<std::int64_t>(column - 1 - at, 0));
}

}  // namespace editor
