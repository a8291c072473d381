#include "editor/control/glyph_cells.h"

#include <algorithm>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "editor/text/tab_expansion.h"

namespace editor {

namespace {

constexpr toolkit::Char kFirstNonAscii = 0x80;
constexpr std::size_t kCodeUnits = 0x10000;

// The editor's font without its colour, which changes no width.
toolkit::Font Uncoloured(const toolkit::Font& font) {
  toolkit::Font copy;
  copy.Assign(&font);
  copy.SetColor(toolkit::clBlack);
  return copy;
}

// Whether no character of the text lies at or above U+0080: the bits of all
// of them together, eight at a time with SSE2, the last eight overlapping
// the ones before.
bool AllAscii(toolkit::StringView text) {
#ifdef __SSE2__
  if (text.size() >= 8) {
    const auto load = [](const toolkit::Char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    const toolkit::Char* const last = text.data() + text.size() - 8;
    __m128i all = load(last);
    for (const toolkit::Char* p = text.data(); p < last; p += 8) all = _mm_or_si128(all, load(p));
    const __m128i high = _mm_and_si128(all, _mm_set1_epi16(static_cast<short>(0xFF80)));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF;
  }
#endif
  toolkit::Char all = 0;
  for (const toolkit::Char c : text) all |= c;
  return all < kFirstNonAscii;
}

}  // namespace

GlyphCells::GlyphCells(const toolkit::Font& font) : drawer_(0, &font), font_(Uncoloured(font)) { MeasureAscii(); }

bool GlyphCells::SetFont(const toolkit::Font& font) {
  toolkit::Font uncoloured = Uncoloured(font);
  if (uncoloured == font_) return false;
  font_.Assign(&uncoloured);
  drawer_.SetBaseFont(&font_);
  cells_.reset();
  MeasureAscii();
  return true;
}

// Painting draws plain text in style 0, so that is the style measured.
void GlyphCells::MeasureAscii() {
  drawer_.SetStyle(0);
  asciiNarrow_ = true;
  for (toolkit::Char c = 0; c < kFirstNonAscii && asciiNarrow_; ++c) {
    if (c == u'\t') continue;
    asciiNarrow_ = drawer_.CellsOfWidth(drawer_.MeasureWidth(toolkit::StringView(&c, 1))) <= 1;
  }
}

int GlyphCells::CellsOf(toolkit::Char c) const {
  if ((c < kFirstNonAscii && asciiNarrow_) || c == u'\t' || c == kWideGlyphFiller) return 1;
  if (!cells_) cells_ = std::make_unique<std::uint8_t[]>(kCodeUnits);
  std::uint8_t& cells = cells_[c];
  if (cells == 0) {
    const int measured = drawer_.CellsOfWidth(drawer_.MeasureWidth(toolkit::StringView(&c, 1)));
    cells = static_cast<std::uint8_t>(std::clamp(measured, 1, 255));
  }
  return cells;
}

bool GlyphCells::AnyWide(toolkit::StringView text) const {
  if (asciiNarrow_ && AllAscii(text)) return false;
  return std::any_of(text.begin(), text.end(), [this](toolkit::Char c) { return CellsOf(c) > 1; });
}

bool GlyphCells::Fill(toolkit::StringView line, toolkit::String& filled) const {
  if (!AnyWide(line)) return false;
  filled.clear();
  filled.reserve(line.size() + line.size() / 2);
  for (const toolkit::Char c : line) {
    filled.append(static_cast<std::size_t>(CellsOf(c) - 1), kWideGlyphFiller);
    filled += c;
  }
  return true;
}

std::int64_t GlyphCells::Advance(toolkit::Char c, std::int64_t column, int tabWidth) const {
  if (c != u'\t') return CellsOf(c);
  return tabWidth < 2 ? 1 : ColumnsToNextTabStop(column, tabWidth);
}

// Only the characters before a place decide its column, and every one of
// them takes a column at least: a column is found among as many characters.
int GlyphCells::ColumnOf(int index, int tabWidth, toolkit::StringView line) const {
  if (!AnyWide(line.substr(0, static_cast<std::size_t>(std::max(index - 1, 0)))))
    return CharIndexToColumn(index, tabWidth, line);
  if (index <= 1) return 1;
  const auto before = static_cast<std::size_t>(index - 1);
  std::int64_t column = 0;
  for (std::size_t i = 0; i < std::min(before, line.size()); ++i) column += Advance(line[i], column, tabWidth);
  if (before > line.size()) column += static_cast<std::int64_t>(before - line.size());
  return static_cast<int>(std::min<std::int64_t>(column + 1, std::numeric_limits<std::int32_t>::max()));
}

int GlyphCells::CharIndexAt(int column, int tabWidth, toolkit::StringView line) const {
  if (!AnyWide(line.substr(0, static_cast<std::size_t>(std::max(column - 1, 0)))))
    return ColumnToCharIndex(column, tabWidth, line);
  column = std::max(column, 1);
  std::int64_t at = 0;  // the 0-based column where character i begins
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (at >= column - 1) return static_cast<int>(i) + 1;
    at += Advance(line[i], at, tabWidth);
  }
  const std::int64_t index = static_cast<std::int64_t>(line.size()) + 1 + std::max<std::int64_t>(column - 1 - at, 0);
  return static_cast<int>(std::min<std::int64_t>(index, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace editor
