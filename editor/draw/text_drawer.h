// TheTextDrawer: draws runs of text on a fixed character grid. Every
// character takes a whole number of cells, so proportional or wide glyphs
// never shift the columns after them; the last glyph's ink may widen the
// run's rectangle so that italic overhangs are not cut off.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "editor/draw/font_stock.h"

namespace editor {

class EheTextDrawerException : public toolkit::Exception {
 public:
  using toolkit::Exception::Exception;
};

class TheTextDrawer {
 public:
  TheTextDrawer(toolkit::FontStyles style, const toolkit::Font* font);
  TheTextDrawer(const TheTextDrawer&) = delete;
  TheTextDrawer& operator=(const TheTextDrawer&) = delete;

  int CharWidth() const { return charWidth_; }
  int CharHeight() const { return charHeight_; }

  // Nested calls on the same canvas only count. Another canvas is drawn on
  // until its own end, which goes back to the one before; each canvas's
  // outermost end restores its font, brush and character spacing.
  void BeginDrawing(toolkit::Canvas& canvas);
  void EndDrawing();
  bool Drawing() const { return canvas_ != nullptr; }

  // Plain output: no clipping, filling or cells.
  void TextOut(int x, int y, toolkit::StringView text);
  // Cell-aligned output; options are toolkit::toOpaque and toolkit::toClipped.
  void ExtTextOut(int x, int y, const toolkit::Rect& rect, unsigned options, toolkit::StringView text);

  void SetBaseFont(const toolkit::Font* font);
  void SetBaseStyle(toolkit::FontStyles style);
  // The style of the next runs (a token's).
  void SetStyle(toolkit::FontStyles style);
  void SetForeColor(toolkit::Color color);
  void SetBackColor(toolkit::Color color);
  // Pixels after every character drawn, from the next BeginDrawing on (and
  // at once while drawing).
  void SetCharExtra(int extra);
  int CharExtra() const { return charExtra_; }

  int MeasureWidth(toolkit::StringView text);
  // The whole cells ExtTextOut gives a character this many pixels wide.
  int CellsOfWidth(int width) const {
    return width == charWidth_ ? 1 : (width + charWidth_ - 1) / charWidth_;
  }
  toolkit::Size MeasureExtent(toolkit::StringView text);
  // Forgets the widths of every style; a new base font or base style does.
  void ClearCaches();
  // The advances of the last ExtTextOut, one per character.
  const std::vector<int>& Distances() const { return distances_; }

 private:
  // A canvas being drawn on and what it had before.
  struct Session {
    toolkit::Canvas* canvas;
    int nesting = 1;
    toolkit::Font font;
    toolkit::Color brush;
    toolkit::BrushStyle brushStyle;
    int charExtra;
  };
  // Per ASCII character of one style: A-B-C widths (set when known) and
  // text widths (0 unknown).
  struct StyleWidths {
    std::array<toolkit::AbcWidth, 128> abc{};
    std::array<bool, 128> abcKnown{};
    std::array<int, 128> width{};
  };

  void ApplyToCanvas();
  StyleWidths& Widths();
  int InkWidth(toolkit::Char c);

  toolkit::Canvas* canvas_ = nullptr;
  std::vector<std::unique_ptr<Session>> sessions_;
  TheFontStock stock_;
  toolkit::Canvas measure_;
  toolkit::FontStyles baseStyle_ = 0;
  toolkit::FontStyles style_ = 0;
  int charWidth_ = 1;
  int charHeight_ = 1;
  std::vector<int> distances_;
  toolkit::Color foreColor_ = toolkit::clWindowText;
  toolkit::Color backColor_ = toolkit::clWindow;
  int charExtra_ = 0;
  // Made when a style first measures; tokens switch between them.
  std::array<std::unique_ptr<StyleWidths>, 16> widths_;
};

}  // namespace editor
