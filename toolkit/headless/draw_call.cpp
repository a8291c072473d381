/*
 * Turns a recorded DrawCall into one line of text, so recorded drawing can be compared as strings.
 * ToString picks the arguments that matter for the call's op and appends pen, brush or font only
 * for ops that draw with them, then the clip when one is set and the origin when it is not zero;
 * Summaries joins the lines.
 */
#include "toolkit/headless/draw_call.h"

#include <cstdio>

namespace toolkit::headless {

namespace {

std::string Number(int value) { return std::to_string(value); }

std::string RectText(const Rect& r) {
  return Number(r.left) + "," + Number(r.top) + "," + Number(r.right) + "," + Number(r.bottom);
}

std::string ColorText(Color color) { return ToUtf8(ColorToString(color)); }

std::string BrushText(const DrawCall& call) {
  // A clear brush shows no colour; the brush origin is written only when it is not 0,0.
  if (call.brushStyle == BrushStyle::Clear) return " brush=clear";
  std::string text = " brush=" + ColorText(call.brushColor);
  if (call.brushOrigin.x != 0 || call.brushOrigin.y != 0)
    text += " brushorg=" + Number(call.brushOrigin.x) + "," + Number(call.brushOrigin.y);
  return text;
}

std::string NumbersText(const std::vector<int>& numbers) {
  std::string text;
  for (int n : numbers) {
    if (!text.empty()) text += ",";
    text += Number(n);
  }
  return text;
}

std::string ClipText(const DrawCall& call) {
  // A single clipping rectangle is written as clip itself; a region of two or more is written
  // rectangle by rectangle, joined by +.
  if (call.clipRegion.size() < 2) return " clip=" + RectText(call.clip);
  std::string text = " clip=";
  for (std::size_t i = 0; i < call.clipRegion.size(); ++i) {
    if (i) text += "+";
    text += RectText(call.clipRegion[i]);
  }
  return text;
}

std::string PenText(const DrawCall& call) {
  return call.penStyle == PenStyle::Clear ? " pen=clear" : " pen=" + ColorText(call.penColor);
}

std::string FontText(const DrawCall& call) {
  // The height is written as stored, so a negative height keeps its sign; each set style bit
  // appends its name.
  std::string text = " font=" + ToUtf8(call.fontName) + "/" + Number(call.fontHeight) + "/" + ColorText(call.fontColor);
  if (call.fontStyle & fsBold) text += "/bold";
  if (call.fontStyle & fsItalic) text += "/italic";
  if (call.fontStyle & fsUnderline) text += "/underline";
  if (call.fontStyle & fsStrikeOut) text += "/strikeout";
  if (call.charExtra != 0) text += " extra=" + Number(call.charExtra);
  return text;
}

std::string PointsText(const std::vector<Point>& points) {
  std::string text;
  for (const Point& p : points) {
    if (!text.empty()) text += " ";
    text += Number(p.x) + "," + Number(p.y);
  }
  return text;
}

}  // namespace

std::string DrawCall::ToString() const {
  std::string text = op + "(";
  if (op == "FillRect" || op == "FrameRect") {
    text += RectText(rect) + ")" + BrushText(*this);
  } else if (op == "Rectangle") {
    text += RectText(rect) + ")" + PenText(*this) + BrushText(*this);
  } else if (op == "Polyline") {
    text += PointsText(points) + ")" + PenText(*this);
  } else if (op == "Polygon") {
    text += PointsText(points) + ")" + PenText(*this) + BrushText(*this);
  } else if (op == "TextOut") {
    text += PointsText(points) + " \"" + ToUtf8(this->text) + "\")" + FontText(*this);
    // Text drawn opaque adds the brush it filled with, and clipped text adds its clipping
    // rectangle.
    if (flags & toOpaque) text += BrushText(*this);
    if (flags & toClipped) text += " in=" + RectText(rect);
  } else if (op == "DrawText") {
    // Flags are written as a decimal number here, unlike the hexadecimal sides of Edge.
    text += RectText(rect) + " \"" + ToUtf8(this->text) + "\" flags=" + Number(static_cast<int>(flags)) + ")" +
            FontText(*this);
  } else if (op == "Pixel") {
    text += PointsText(points) + ") " + ColorText(penColor);
  } else if (op == "Draw") {
    text += RectText(rect) + " from " + PointsText(points) + ")";
  } else if (op == "Edge") {
    // Edge(rect edge=kinds sides=flags [themed=element/part/state])
    char sides[16];
    // The buffer holds 0x, up to eight hex digits of a 32-bit unsigned value and the terminator.
    std::snprintf(sides, sizeof sides, "0x%X", flags);
    // Edge packs its arguments into points: points[0].x holds the edge kinds and a non-zero
    // points[0].y marks a themed edge whose element, part and state sit in points[1].x,
    // points[1].y and points[2].x; such calls need at least one point, three when themed.
    text += RectText(rect) + " edge=" + Number(points[0].x) + " sides=" + sides;
    if (points[0].y) text += " themed=" + Number(points[1].x) + "/" + Number(points[1].y) + "/" + Number(points[2].x);
    text += ")";
  } else if (op == "ExtTextOut") {
    text += PointsText(points) + " \"" + ToUtf8(this->text) + "\" dx=" + NumbersText(advances) + ")" + FontText(*this);
    if (flags & toOpaque) text += BrushText(*this);
    if (flags & toClipped) text += " in=" + RectText(rect);
  } else if (op == "RoundRect") {
    text += RectText(rect) + " corner=" + PointsText(points) + ")" + PenText(*this) + BrushText(*this);
  } else if (op == "FocusRect") {
    text += RectText(rect) + ")";
  } else if (op == "ScrollDC") {
    // ScrollDC(dx,dy scroll=rect clip=rect)
    text += PointsText({points[0]}) + " scroll=" + RectText(rect) + " within=" +
            RectText({points[1].x, points[1].y, points[2].x, points[2].y}) + ")";
  } else if (op == "CopyRect") {
    text += RectText(rect) + " from " + PointsText(points) + ")";
  } else if (op == "Themed") {
    text += Number(static_cast<int>(flags)) + " " + PointsText(points) + " " + RectText(rect) + ")";
  } else {
    // Unknown ops print with empty parentheses, followed by the shared clip and origin.
    text += ")";
  }
  if (clipped) text += ClipText(*this);
  if (origin.x != 0 || origin.y != 0) text += " origin=" + Number(origin.x) + "," + Number(origin.y);
  return text;
}

std::string Summaries(const std::vector<DrawCall>& calls) {
  std::string text;
  // Every summary ends in a newline, the last too; no calls give an empty string.
  for (const DrawCall& call : calls) text += call.ToString() + "\n";
  return text;
}

}  // namespace toolkit::headless
