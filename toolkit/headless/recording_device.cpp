/*
 * RecordingDevice is a canvas device that appends one DrawCall per drawing operation to a log.
 * Each call records the pen, brush, font, clip and origin in force at that moment. When it is
 * given a pixel buffer, it also rasterises into that buffer. Drawing uses logical coordinates: a
 * point maps to buffer index (y - origin.y) * width + (x - origin.x). Plot is the common gate that
 * applies the clip and the bounds. DrawFocusRect and ScrollDC instead write through PixelAt, and
 * DrawFocusRect applies the clip itself. SetOrigin, SetClip, SetClipRegion and SetBrushOrigin only
 * change state that later calls use and record.
 */
#include "toolkit/headless/recording_device.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/graphics/bitmap.h"

namespace toolkit::headless {

// The pointers are kept as given. With a null log, each Record overwrites scratch_ and nothing
// builds up. With null pixels, only records are made.
RecordingDevice::RecordingDevice(std::vector<DrawCall>* log, std::uint32_t* pixels, int width, int height)
    : log_(log), pixels_(pixels), width_(width), height_(height) {}

// The caller gets the new record back so it can fill in the fields that belong to its operation.
// The reference points into the log vector, so it is valid only until the next push_back.
DrawCall& RecordingDevice::Record(const Canvas& canvas, const char* op) {
  DrawCall call;
  call.op = op;
  call.penColor = canvas.GetPen().PenColor();
  call.penStyle = canvas.GetPen().Style();
  call.brushColor = canvas.GetBrush().BrushColor();
  call.brushStyle = canvas.GetBrush().Style();
  call.fontName = canvas.GetFont().Name();
  call.fontHeight = canvas.GetFont().Height();
  call.fontColor = canvas.GetFont().FontColor();
  call.fontStyle = canvas.GetFont().Style();
  call.charExtra = canvas.CharExtra();
  call.clipped = clipped_;
  call.clip = clip_;
  // clipRegion is filled only while a region clip is set; a plain rectangle clip is recorded just
  // in clip.
  if (hasRegion_) call.clipRegion = region_.Rects();
  call.origin = origin_;
  call.brushOrigin = brushOrigin_;
  if (!log_) {
    scratch_ = call;
    return scratch_;
  }
  log_->push_back(call);
  return log_->back();
}

// The buffer expressed in logical coordinates: with origin (10, 5) and a 100 by 50 buffer, the
// surface is {10, 5, 110, 55}.
Rect RecordingDevice::Surface() const { return Rect{0, 0, width_, height_}.Offset(origin_.x, origin_.y); }

bool RecordingDevice::Clipped(int x, int y) const {
  // A region takes precedence over the rectangle. With neither set, no point is clipped.
  if (hasRegion_) return !region_.Contains({x, y});
  return clipped_ && !clip_.Contains({x, y});
}

std::uint32_t* RecordingDevice::PixelAt(Point logical) {
  const int dx = logical.x - origin_.x;
  const int dy = logical.y - origin_.y;
  // Returns null for any point outside the buffer, so callers check the result before writing.
  if (!pixels_ || dx < 0 || dy < 0 || dx >= width_ || dy >= height_) return nullptr;
  return pixels_ + static_cast<std::size_t>(dy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(dx);
}

void RecordingDevice::Plot(int x, int y, std::uint32_t pixel, const Rect* extraClip) {
  if (!pixels_) return;
  // The device clip is tested first, then the caller's extra clip, then the buffer bounds. A point
  // failing any of them is dropped silently.
  if (Clipped(x, y)) return;
  if (extraClip && !extraClip->Contains({x, y})) return;
  const int dx = x - origin_.x;
  const int dy = y - origin_.y;
  if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) return;
  pixels_[static_cast<std::size_t>(dy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(dx)] = pixel;
}

void RecordingDevice::Fill(const Rect& rect, std::uint32_t pixel, const Rect* extraClip) {
  if (!pixels_) return;
  // Limit the loop to the surface so huge rectangles cost nothing.
  Rect area = rect.Intersect(Surface());
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) Plot(x, y, pixel, extraClip);
}

void RecordingDevice::Line(Point from, Point to, std::uint32_t pixel) {
  // Bresenham; the end point is left out, as the platform does.
  int x = from.x;
  int y = from.y;
  // For (0,0) to (3,1): dx 3, dy -1, error starts at 2. The loop plots (0,0), (1,0) and (2,1),
  // then stops on reaching (3,1) without plotting it. A zero-length line plots nothing.
  const int dx = std::abs(to.x - x);
  const int dy = -std::abs(to.y - y);
  const int sx = x < to.x ? 1 : -1;
  const int sy = y < to.y ? 1 : -1;
  int error = dx + dy;
  while (x != to.x || y != to.y) {
    Plot(x, y, pixel);
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

void RecordingDevice::Polyline(const Canvas& canvas, const Point* points, int count) {
  // The call is recorded even with a Clear pen. Each segment leaves out its own end point, and the
  // next segment's start plots the shared vertex, so only the last point goes unplotted.
  DrawCall& call = Record(canvas, "Polyline");
  call.points.assign(points, points + count);
  if (canvas.GetPen().Style() == PenStyle::Clear) return;
  const std::uint32_t pixel = Bitmap::ToPixel(canvas.GetPen().PenColor());
  for (int i = 1; i < count; ++i) Line(points[i - 1], points[i], pixel);
}

void RecordingDevice::Polygon(const Canvas& canvas, const Point* points, int count) {
  DrawCall& call = Record(canvas, "Polygon");
  call.points.assign(points, points + count);
  // The first point seeds the vertical range, so count must be at least 1.
  if (!pixels_) return;
  if (canvas.GetBrush().Style() != BrushStyle::Clear) {
    // Even-odd fill sampled at pixel centres.
    const std::uint32_t pixel = Bitmap::ToPixel(canvas.GetBrush().BrushColor());
    int top = points[0].y;
    int bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
      top = std::min(top, points[i].y);
      bottom = std::max(bottom, points[i].y);
    }
    for (int y = top; y < bottom; ++y) {
      std::vector<double> crossings;
      const double cy = y + 0.5;
      for (int i = 0; i < count; ++i) {
        const Point a = points[i];
        const Point b = points[(i + 1) % count];
        // An edge is used only when its two ends lie on opposite sides of the sample line. This
        // also skips horizontal edges, so the division below never divides by zero.
        if ((a.y <= cy) == (b.y <= cy)) continue;
        crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
      }
      std::sort(crossings.begin(), crossings.end());
      // Sorted crossings are taken in pairs, which gives even-odd filling. For the square
      // (0,0),(4,0),(4,4),(0,4), row 0 samples y 0.5 and crosses at 0 and 4, filling x 0 to 3. The
      // outline below then draws the closing edge as well.
      for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
        for (int x = static_cast<int>(crossings[k] + 0.5); x < static_cast<int>(crossings[k + 1] + 0.5); ++x)
          Plot(x, y, pixel);
    }
  }
  if (canvas.GetPen().Style() != PenStyle::Clear) {
    const std::uint32_t pen = Bitmap::ToPixel(canvas.GetPen().PenColor());
    for (int i = 0; i < count; ++i) Line(points[i], points[(i + 1) % count], pen);
  }
}

void RecordingDevice::Rectangle(const Canvas& canvas, const Rect& rect) {
  // The brush fills the whole rectangle. The pen is then drawn as a one-pixel border on the inner
  // edge of the rectangle, on top of the fill.
  Record(canvas, "Rectangle").rect = rect;
  if (canvas.GetBrush().Style() != BrushStyle::Clear)
    Fill(rect, Bitmap::ToPixel(canvas.GetBrush().BrushColor()));
  if (canvas.GetPen().Style() != PenStyle::Clear) {
    const std::uint32_t pen = Bitmap::ToPixel(canvas.GetPen().PenColor());
    Fill({rect.left, rect.top, rect.right, rect.top + 1}, pen);
    Fill({rect.left, rect.bottom - 1, rect.right, rect.bottom}, pen);
    Fill({rect.left, rect.top, rect.left + 1, rect.bottom}, pen);
    Fill({rect.right - 1, rect.top, rect.right, rect.bottom}, pen);
  }
}

void RecordingDevice::FillRect(const Canvas& canvas, const Rect& rect) {
  Record(canvas, "FillRect").rect = rect;
  // A non-empty pattern bitmap takes priority over the brush style, so a patterned brush paints
  // even if its style is Clear.
  const Bitmap* pattern = canvas.GetBrush().Pattern();
  if (pixels_ && pattern && !pattern->Empty()) {
    // The pattern repeats from the brush origin, as the platform's does.
    const Rect area = rect.Intersect(Surface());
    const int w = pattern->Width(), h = pattern->Height();
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        Plot(x, y, Bitmap::ToPixel(pattern->Pixel(((x - brushOrigin_.x) % w + w) % w,
                                                  ((y - brushOrigin_.y) % h + h) % h)));
    return;
  }
  if (canvas.GetBrush().Style() != BrushStyle::Clear) Fill(rect, Bitmap::ToPixel(canvas.GetBrush().BrushColor()));
}

void RecordingDevice::FrameRect(const Canvas& canvas, const Rect& rect) {
  Record(canvas, "FrameRect").rect = rect;
  // The frame uses the brush colour and is drawn even when the brush style is Clear.
  const std::uint32_t pixel = Bitmap::ToPixel(canvas.GetBrush().BrushColor());
  Fill({rect.left, rect.top, rect.right, rect.top + 1}, pixel);
  Fill({rect.left, rect.bottom - 1, rect.right, rect.bottom}, pixel);
  Fill({rect.left, rect.top, rect.left + 1, rect.bottom}, pixel);
  Fill({rect.right - 1, rect.top, rect.right, rect.bottom}, pixel);
}

void RecordingDevice::TextOut(const Canvas& canvas, int x, int y, StringView text, const Rect* clip,
                              unsigned options) {
  DrawCall& call = Record(canvas, "TextOut");
  call.points = {{x, y}};
  call.text = String(text);
  call.flags = options;
  if (clip) call.rect = *clip;
  // Glyphs are never rasterised; only the opaque background reaches the pixels.
  if (!(options & toOpaque)) return;
  const Size extent = TextExtent(canvas, text);
  const std::uint32_t pixel = Bitmap::ToPixel(canvas.GetBrush().BrushColor());
  // With a clip rectangle the platform fills all of it; without, the text box.
  if (clip) {
    Fill(*clip, pixel);
  } else {
    Fill(MakeBounds(x, y, extent.cx, extent.cy), pixel);
  }
}

void RecordingDevice::DrawText(const Canvas& canvas, StringView text, Rect& rect, unsigned flags) {
  const Size cell = CellSize(canvas.GetFont());
  const std::vector<String> lines = LayoutLines(canvas.GetFont(), text, rect.Width(), flags);
  // Measuring returns early without a record. For three lines with a 16-pixel cell, rect.bottom
  // becomes rect.top + 48, and right becomes left plus the widest line. Drawn text is recorded
  // only, not rasterised.
  if (flags & dtCalcRect) {
    int longest = 0;
    for (const String& line : lines) longest = std::max(longest, headless::TextWidth(canvas.GetFont(), line));
    rect.right = rect.left + longest;
    rect.bottom = rect.top + static_cast<int>(lines.size()) * cell.cy;
    return;
  }
  DrawCall& call = Record(canvas, "DrawText");
  call.rect = rect;
  call.text = String(text);
  call.flags = flags;
}

Size RecordingDevice::TextExtent(const Canvas& canvas, StringView text) {
  return {headless::TextWidth(canvas.GetFont(), text), CellSize(canvas.GetFont()).cy};
}

void RecordingDevice::SetPixel(const Canvas& canvas, Point point, Color color) {
  DrawCall& call = Record(canvas, "Pixel");
  call.points = {point};
  // The record's pen colour is replaced with the pixel's own colour, so the log shows what was
  // plotted.
  call.penColor = color;
  Plot(point.x, point.y, Bitmap::ToPixel(color));
}

Color RecordingDevice::GetPixel(const Canvas&, Point point) {
  const int dx = point.x - origin_.x;
  const int dy = point.y - origin_.y;
  // The clip is ignored here; only points outside the buffer, or a missing buffer, give clNone.
  if (!pixels_ || dx < 0 || dy < 0 || dx >= width_ || dy >= height_) return clNone;
  return Bitmap::FromPixel(pixels_[static_cast<std::size_t>(dy) * static_cast<std::size_t>(width_) +
                                   static_cast<std::size_t>(dx)]);
}

void RecordingDevice::DrawBitmap(const Canvas& canvas, const Rect& dest, const Bitmap& bitmap, const Rect& source,
                                 Color transparentColor) {
  // An empty bitmap leaves no record at all, unlike the other drawing calls.
  if (bitmap.Empty()) return;
  DrawCall& call = Record(canvas, "Draw");
  call.rect = dest;
  call.points = {source.TopLeft(), {source.right, source.bottom}};
  if (!pixels_ || dest.IsEmpty() || source.IsEmpty()) return;
  const Color skip = transparentColor == clNone ? clNone : ColorToRgb(transparentColor);
  for (int y = dest.top; y < dest.bottom; ++y) {
    // Nearest-neighbour scaling: with a destination 4 rows high and a source 2 rows high,
    // destination rows map to source rows 0, 0, 1, 1.
    const int sy = source.top + (y - dest.top) * source.Height() / dest.Height();
    for (int x = dest.left; x < dest.right; ++x) {
      const int sx = source.left + (x - dest.left) * source.Width() / dest.Width();
      const Color color = bitmap.Pixel(sx, sy);
      // The transparent colour is compared after ColorToRgb conversion, so a system colour matches
      // its resolved RGB. Pixels whose bitmap colour is clNone are skipped as well.
      if (color == clNone || color == skip) continue;
      Plot(x, y, Bitmap::ToPixel(color));
    }
  }
}

void RecordingDevice::DrawThemed(const Canvas& canvas, const ThemedPart& part, const Rect& rect) {
  DrawCall& call = Record(canvas, "Themed");
  // Themed parts are only recorded: the element goes in flags, and part and state go in the single
  // point.
  call.flags = static_cast<unsigned>(part.element);
  call.points = {{part.part, part.state}};
  call.rect = rect;
}

namespace {

// The classic colours of one edge ring: top-left and bottom-right.
struct RingColors {
  Color topLeft;
  Color bottomRight;
};

RingColors OuterRing(unsigned edges, unsigned sides) {
  // Priority is Mono, then Flat, then raised, and otherwise sunken. InnerRing keeps the same
  // order.
  if (sides & bf::Mono) return {clWindowFrame, clWindowFrame};
  if (sides & bf::Flat) return {clBtnShadow, clBtnShadow};
  if (edges & edge::RaisedOuter) return {(sides & bf::Soft) ? clBtnHighlight : cl3DLight, cl3DDkShadow};
  return {clBtnShadow, clBtnHighlight};
}

RingColors InnerRing(unsigned edges, unsigned sides) {
  if (sides & bf::Mono) return {clWindow, clWindow};
  if (sides & bf::Flat) return {clBtnFace, clBtnFace};
  if (edges & edge::RaisedInner) return {(sides & bf::Soft) ? cl3DLight : clBtnHighlight, clBtnShadow};
  return {cl3DDkShadow, cl3DLight};
}

}  // namespace

void RecordingDevice::DrawEdge(const Canvas& canvas, const Rect& rect, unsigned edges, unsigned sides,
                               const ThemedPart* themed) {
  DrawCall& call = Record(canvas, "Edge");
  call.rect = rect;
  call.flags = sides;
  // The first point carries the edge bits and whether a themed part was given. The themed call
  // records element, part and state and draws nothing.
  call.points = {{static_cast<int>(edges), themed ? 1 : 0}};
  if (themed) {
    call.points.push_back({static_cast<int>(themed->element), themed->part});
    call.points.push_back({themed->state, 0});
    return;
  }
  // Outer ring first, then the inner one inside it, as the platform draws.
  Rect r = rect;
  const bool rings[2] = {(edges & (edge::RaisedOuter | edge::SunkenOuter)) != 0,
                         (edges & (edge::RaisedInner | edge::SunkenInner)) != 0};
  for (int ring = 0; ring < 2; ++ring) {
    if (!rings[ring]) continue;
    const RingColors colors = ring == 0 ? OuterRing(edges, sides) : InnerRing(edges, sides);
    const std::uint32_t light = Bitmap::ToPixel(colors.topLeft);
    const std::uint32_t dark = Bitmap::ToPixel(colors.bottomRight);
    // Top and left are filled before bottom and right. The dark colour therefore overwrites the
    // top-right and bottom-left corner pixels.
    if (sides & bf::Top) Fill({r.left, r.top, r.right, r.top + 1}, light);
    if (sides & bf::Left) Fill({r.left, r.top, r.left + 1, r.bottom}, light);
    if (sides & bf::Bottom) Fill({r.left, r.bottom - 1, r.right, r.bottom}, dark);
    if (sides & bf::Right) Fill({r.right - 1, r.top, r.right, r.bottom}, dark);
    // The next ring, and the Middle fill after it, use the rectangle left inside the ring just
    // drawn.
    r = InsideEdge(r, ring == 0 ? edge::RaisedOuter : edge::RaisedInner, sides);
  }
  if (sides & bf::Middle) Fill(r, Bitmap::ToPixel((sides & bf::Mono) ? clWindow : clBtnFace));
}

// The origin moves both where later drawing lands in the buffer and what later records store.
void RecordingDevice::SetOrigin(Point origin) { origin_ = origin; }

std::uintptr_t RecordingDevice::NativeHandle() const { return 0; }

void RecordingDevice::SetClip(const Rect* clip) {
  // A rectangle clip drops any region; a null rectangle removes clipping altogether.
  hasRegion_ = false;
  region_ = Region();
  clipped_ = clip != nullptr;
  clip_ = clip ? *clip : Rect{};
}

void RecordingDevice::TextOutAdvances(const Canvas& canvas, int x, int y, StringView text, const Rect* clip,
                                      unsigned options, const int* advances) {
  DrawCall& call = Record(canvas, "ExtTextOut");
  call.points = {{x, y}};
  call.text = String(text);
  call.flags = options;
  // advances must hold one entry per code unit of text. The opaque width below is their sum.
  call.advances.assign(advances, advances + text.size());
  if (clip) call.rect = *clip;
  if (!(options & toOpaque)) return;
  const std::uint32_t pixel = Bitmap::ToPixel(canvas.GetBrush().BrushColor());
  if (clip) {
    Fill(*clip, pixel);
    return;
  }
  int width = 0;
  for (int advance : call.advances) width += advance;
  Fill(MakeBounds(x, y, width, CellSize(canvas.GetFont()).cy), pixel);
}

FontMetrics RecordingDevice::GetFontMetrics(const Canvas& canvas) { return MetricsOf(canvas.GetFont()); }

bool RecordingDevice::CharAbcWidths(const Canvas& canvas, char16_t first, char16_t last, AbcWidth* widths) {
  // The counter is char32_t so a range ending at 0xFFFF still terminates. widths must hold last -
  // first + 1 entries, and first > last writes none.
  for (char32_t ch = first; ch <= last; ++ch) *widths++ = GlyphAbc(canvas.GetFont(), static_cast<char16_t>(ch));
  return true;
}

namespace {

// Whether a pixel centre lies inside the rectangle with its corners rounded
// by an ellipse of the given size.
bool InsideRounded(const Rect& rect, int ellipseWidth, int ellipseHeight, int x, int y) {
  if (!rect.Contains({x, y})) return false;
  // Radii are capped at half the rectangle's size, and a zero radius leaves a plain rectangle.
  const double rx = std::min(ellipseWidth, rect.Width()) / 2.0;
  const double ry = std::min(ellipseHeight, rect.Height()) / 2.0;
  if (rx <= 0 || ry <= 0) return true;
  const double px = x + 0.5;
  const double py = y + 0.5;
  // The pixel centre is clamped into the inner rectangle inset by the radii. Only centres past
  // that inner rectangle are measured against the ellipse around the nearest corner centre.
  const double cx = px < rect.left + rx ? rect.left + rx : px > rect.right - rx ? rect.right - rx : px;
  const double cy = py < rect.top + ry ? rect.top + ry : py > rect.bottom - ry ? rect.bottom - ry : py;
  const double nx = (px - cx) / rx;
  const double ny = (py - cy) / ry;
  return nx * nx + ny * ny <= 1.0;
}

}  // namespace

void RecordingDevice::RoundRect(const Canvas& canvas, const Rect& rect, int ellipseWidth, int ellipseHeight) {
  DrawCall& call = Record(canvas, "RoundRect");
  call.rect = rect;
  call.points = {{ellipseWidth, ellipseHeight}};
  if (!pixels_) return;
  const bool fill = canvas.GetBrush().Style() != BrushStyle::Clear;
  const bool frame = canvas.GetPen().Style() != PenStyle::Clear;
  const std::uint32_t brush = Bitmap::ToPixel(canvas.GetBrush().BrushColor());
  const std::uint32_t pen = Bitmap::ToPixel(canvas.GetPen().PenColor());
  const Rect area = rect.Intersect(Surface());
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      if (!InsideRounded(rect, ellipseWidth, ellipseHeight, x, y)) continue;
      // A pixel counts as edge when any of its four neighbours falls outside the shape. With a
      // Clear pen, edge pixels get the brush, so the fill still reaches the outline.
      const bool edge = !InsideRounded(rect, ellipseWidth, ellipseHeight, x - 1, y) ||
                        !InsideRounded(rect, ellipseWidth, ellipseHeight, x + 1, y) ||
                        !InsideRounded(rect, ellipseWidth, ellipseHeight, x, y - 1) ||
                        !InsideRounded(rect, ellipseWidth, ellipseHeight, x, y + 1);
      if (edge && frame) {
        Plot(x, y, pen);
      } else if (fill) {
        Plot(x, y, brush);
      }
    }
}

void RecordingDevice::DrawFocusRect(const Canvas& canvas, const Rect& rect) {
  Record(canvas, "FocusRect").rect = rect;
  const Rect area = rect.Intersect(Surface());
  if (!pixels_ || area.IsEmpty()) return;
  // Every other pixel of the one-pixel band is inverted, so drawing twice
  // leaves the surface as it was.
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const bool band = y == rect.top || y == rect.bottom - 1 || x == rect.left || x == rect.right - 1;
      // Only pixels with even x + y are touched, and the clip is checked here because the write
      // bypasses Plot.
      if (!band || ((x + y) & 1) || Clipped(x, y)) continue;
      // XOR with the low 24 bits inverts the colour; the top byte is left alone.
      if (std::uint32_t* pixel = PixelAt({x, y})) *pixel ^= 0x00FFFFFF;
    }
}

void RecordingDevice::SetBrushOrigin(Point origin) { brushOrigin_ = origin; }

void RecordingDevice::SetClipRegion(const Region& region) {
  hasRegion_ = true;
  region_ = region;
  clipped_ = true;
  // clip_ holds the region's bounds only so records carry a rectangle. Clipped tests the region
  // itself.
  clip_ = region.Bounds();
}

void RecordingDevice::ScrollDC(const Canvas& canvas, int dx, int dy, const Rect& scroll, const Rect& clip,
                               Rect* update) {
  DrawCall& call = Record(canvas, "ScrollDC");
  call.rect = scroll;
  call.points = {{dx, dy}, clip.TopLeft(), {clip.right, clip.bottom}};
  const Rect area = scroll.Intersect(clip);
  const Rect covered = area.Offset(dx, dy).Intersect(area);
  // The bounds of what the move uncovered: a strip, or all of the area when
  // it moved both ways or out of sight.
  Rect uncovered = area;
  // With scroll and clip both {0,0,100,100} and dy = 10, covered is {0,10,100,100}, so update
  // becomes {0,0,100,10}. A move in both directions, or one leaving nothing covered, reports the
  // whole area. update must not be null.
  if (dx == 0 && dy == 0) {
    uncovered = Rect{};
  } else if (!covered.IsEmpty() && dx == 0) {
    if (dy > 0) uncovered.bottom = covered.top;
    else uncovered.top = covered.bottom;
  } else if (!covered.IsEmpty() && dy == 0) {
    if (dx > 0) uncovered.right = covered.left;
    else uncovered.left = covered.right;
  }
  *update = uncovered.IsEmpty() ? Rect{} : uncovered;
  const Rect target = covered.Intersect(Surface());
  if (!pixels_ || target.IsEmpty()) return;
  // All source pixels are read before any is written, so overlapping source and destination do not
  // smear. A source point outside the buffer reads as 0.
  std::vector<std::uint32_t> moved;
  for (int y = target.top; y < target.bottom; ++y)
    for (int x = target.left; x < target.right; ++x) {
      const std::uint32_t* from = PixelAt({x - dx, y - dy});
      moved.push_back(from ? *from : 0);
    }
  std::size_t next = 0;
  for (int y = target.top; y < target.bottom; ++y)
    for (int x = target.left; x < target.right; ++x) *PixelAt({x, y}) = moved[next++];
}

void RecordingDevice::CopyRect(const Canvas& canvas, const Rect& dest, CanvasDevice& source, const Rect& sourceRect) {
  DrawCall& call = Record(canvas, "CopyRect");
  call.rect = dest;
  call.points = {sourceRect.TopLeft(), {sourceRect.right, sourceRect.bottom}};
  const Rect visible = dest.Intersect(Surface());
  if (!pixels_ || visible.IsEmpty() || sourceRect.IsEmpty()) return;
  // Read everything first: the source may be this device.
  std::vector<Color> colors;
  for (int y = visible.top; y < visible.bottom; ++y) {
    // The product is computed in long long so large rectangles cannot overflow int before the
    // division.
    const int sy = sourceRect.top + static_cast<int>(static_cast<long long>(y - dest.top) * sourceRect.Height() /
                                                     dest.Height());
    for (int x = visible.left; x < visible.right; ++x) {
      const int sx = sourceRect.left + static_cast<int>(static_cast<long long>(x - dest.left) *
                                                        sourceRect.Width() / dest.Width());
      // Reading from the source device, which may be this one, goes through GetPixel. The source
      // clip therefore does not apply, and off-buffer points come back as clNone and are skipped.
      colors.push_back(source.GetPixel(canvas, {sx, sy}));
    }
  }
  std::size_t next = 0;
  for (int y = visible.top; y < visible.bottom; ++y)
    for (int x = visible.left; x < visible.right; ++x, ++next)
      if (colors[next] != clNone) Plot(x, y, Bitmap::ToPixel(colors[next]));
}

}  // namespace toolkit::headless
