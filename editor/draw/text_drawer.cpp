/*
 * Draws editor text through a font stock, with a private measuring canvas and per-style width
 * caches. The cell size always comes from the base style, while SetStyle switches the font of each
 * token on the measuring canvas and, while drawing, on the target canvas as well. BeginDrawing and
 * EndDrawing keep a stack of sessions, each holding what a canvas had before. ExtTextOut pads
 * every character to whole cells, using widths cached per style in widths_; the caches are dropped
 * whenever the base font or base style changes.
 */
#include "editor/draw/text_drawer.h"

#include "toolkit/graphics/backend.h"

namespace editor {

// The null check sits inside the initializer because stock_ is built from the font before the
// constructor body runs.
TheTextDrawer::TheTextDrawer(toolkit::FontStyles style, const toolkit::Font* font)
    : stock_(font ? font : throw EheTextDrawerException(u"SetBaseFont: 'Value' must be specified.")),
      baseStyle_(style) {
  measure_.SetDevice(toolkit::CurrentBackend().MeasuringDevice());
  SetBaseFont(font);
}

void TheTextDrawer::SetBaseFont(const toolkit::Font* font) {
  if (!font) throw EheTextDrawerException(u"SetBaseFont: 'Value' must be specified.");
  ClearCaches();
  distances_.clear();
  stock_.SetBaseFont(font);
  stock_.SetStyle(baseStyle_);
  // The grid is measured with the base style before the font's own style is applied, so token
  // styles never change the cell size.
  charWidth_ = stock_.CharAdvance();
  charHeight_ = stock_.CharHeight();
  SetStyle(font->Style());
}

void TheTextDrawer::SetBaseStyle(toolkit::FontStyles style) {
  if (style == baseStyle_) return;
  baseStyle_ = style;
  ClearCaches();
  distances_.clear();
  stock_.SetStyle(style);
  charWidth_ = stock_.CharAdvance();
  charHeight_ = stock_.CharHeight();
  SetStyle(style);
}

void TheTextDrawer::SetStyle(toolkit::FontStyles style) {
  stock_.SetStyle(style);
  style_ = stock_.Style();
  // The measuring canvas takes the styled font, so measured widths match the glyphs that are
  // drawn.
  measure_.GetFont().Assign(&stock_.StyleFont());
  ApplyToCanvas();
}

void TheTextDrawer::SetForeColor(toolkit::Color color) {
  foreColor_ = color;
  ApplyToCanvas();
}

void TheTextDrawer::SetBackColor(toolkit::Color color) {
  backColor_ = color;
  ApplyToCanvas();
}

void TheTextDrawer::SetCharExtra(int extra) {
  charExtra_ = extra;
  if (canvas_) canvas_->SetCharExtra(extra);
}

void TheTextDrawer::ApplyToCanvas() {
  if (!canvas_) return;
  canvas_->GetFont().Assign(&stock_.StyleFont());
  canvas_->GetFont().SetColor(foreColor_);
  canvas_->GetBrush().SetColor(backColor_);
}

void TheTextDrawer::BeginDrawing(toolkit::Canvas& canvas) {
  // A repeated Begin on the current canvas only raises its count, and nothing is saved again.
  if (canvas_ == &canvas) {
    ++sessions_.back()->nesting;
    return;
  }
  auto session = std::make_unique<Session>(Session{&canvas, 1, {}, canvas.GetBrush().BrushColor(),
                                                   canvas.GetBrush().Style(), canvas.CharExtra()});
  session->font.Assign(&canvas.GetFont());
  sessions_.push_back(std::move(session));
  canvas_ = &canvas;
  canvas.SetCharExtra(charExtra_);
  ApplyToCanvas();
}

void TheTextDrawer::EndDrawing() {
  // An EndDrawing with no canvas does nothing. Only the end that brings the count to zero restores
  // the canvas and pops its session.
  if (!canvas_ || --sessions_.back()->nesting > 0) return;
  const Session& ended = *sessions_.back();
  canvas_->GetFont().Assign(&ended.font);
  canvas_->GetBrush().SetColor(ended.brush);
  canvas_->GetBrush().SetStyle(ended.brushStyle);
  canvas_->SetCharExtra(ended.charExtra);
  sessions_.pop_back();
  canvas_ = sessions_.empty() ? nullptr : sessions_.back()->canvas;
  // The canvas before takes up the style and colours set meanwhile.
  ApplyToCanvas();
}

void TheTextDrawer::TextOut(int x, int y, toolkit::StringView text) {
  if (canvas_) canvas_->TextOut(x, y, text);
}

TheTextDrawer::StyleWidths& TheTextDrawer::Widths() {
  // The four style bits index 16 caches, one for each style combination.
  std::unique_ptr<StyleWidths>& widths = widths_[style_ & 15];
  if (!widths) widths = std::make_unique<StyleWidths>();
  return *widths;
}

int TheTextDrawer::InkWidth(toolkit::Char c) {
  toolkit::AbcWidth abc;
  bool known;
  if (c < 128) {
    StyleWidths& widths = Widths();
    // A failed measurement leaves abcKnown false, so it is tried again on the next call.
    if (!widths.abcKnown[c]) widths.abcKnown[c] = measure_.CharAbcWidths(c, c, &widths.abc[c]);
    known = widths.abcKnown[c];
    abc = widths.abc[c];
  } else {
    known = measure_.CharAbcWidths(c, c, &abc);
  }
  // A negative C width is not subtracted, so the ink never ends before A + B. For example, a = 1,
  // b = 7, c = -2 gives 8.
  if (known) return abc.a + abc.b + (abc.c > 0 ? abc.c : 0);
  if (c < 0xFF) {
    const toolkit::FontMetrics metrics = measure_.GetFontMetrics();
    return metrics.averageWidth + metrics.overhang;
  }
  return 0;
}

void TheTextDrawer::ExtTextOut(int x, int y, const toolkit::Rect& rect, unsigned options, toolkit::StringView text) {
  if (!canvas_) return;
  distances_.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int width = MeasureWidth(text.substr(i, 1));
    // Example: with charWidth_ 8, a 12-pixel glyph takes (12 + 7) / 8 = 2 cells and advances 16.
    distances_[i] = CellsOfWidth(width) * charWidth_;
  }
  toolkit::Rect drawn = rect;
  if (!text.empty()) {
    const int ink = InkWidth(text.back());
    // The last glyph's ink can reach past its cells, so both the rectangle and its advance are
    // widened to cover it.
    if (ink > distances_.back()) {
      drawn.right += ink - distances_.back();
      distances_.back() = ink;
    }
  }
  canvas_->ExtTextOut(x, y, options, &drawn, text, distances_);
}

int TheTextDrawer::MeasureWidth(toolkit::StringView text) {
  if (text.size() == 1 && text[0] < 128) {
    int& cached = Widths().width[text[0]];
    // Zero marks an unknown width, so a glyph that truly measures 0 is measured again on every
    // call.
    if (cached == 0) cached = measure_.TextExtent(text).cx;
    return cached;
  }
  return measure_.TextExtent(text).cx;
}

toolkit::Size TheTextDrawer::MeasureExtent(toolkit::StringView text) { return measure_.TextExtent(text); }

void TheTextDrawer::ClearCaches() {
  for (std::unique_ptr<StyleWidths>& widths : widths_) widths.reset();
}

}  // namespace editor
