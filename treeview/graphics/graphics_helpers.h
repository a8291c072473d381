// Small drawing helpers of the tree unit: fitting text into a width
// (shortened with an ellipsis or wrapped at spaces), measuring drawn text,
// rectangle and integer-array upkeep, and canvas clipping and origins.
#pragma once
#include <vector>

#include "toolkit/graphics/canvas.h"

namespace treeview {

// The longest prefix that fits with "..." after it; empty when nothing
// fits. An ellipsisWidth of 0 is measured on the canvas.
toolkit::String ShortenToWidth(toolkit::Canvas& canvas, toolkit::StringView text, int width, int ellipsisWidth = 0);
// The text broken at spaces into lines no wider than bounds (a word wider
// than the bounds is cut), joined with line feeds.
toolkit::String WrapToWidth(toolkit::Canvas& canvas, toolkit::StringView text, const toolkit::Rect& bounds,
                            unsigned drawFlags);
// The text's extent as DrawText with flags lays it out from rect's corner.
void MeasureDrawText(toolkit::Canvas& canvas, toolkit::StringView text, toolkit::Rect& rect, unsigned flags);
toolkit::Rect NormalizeRect(const toolkit::Rect& rect);
// value * numerator / denominator rounded to the nearest, halves away from zero; -1 for a zero denominator.
int MulDiv(int value, int numerator, int denominator);
// value * numerator / denominator rounded towards zero and held within the
// range of int (no overflow for any scale); value for a zero denominator.
int ScaleClamped(int value, int numerator, int denominator);
// Ascending, in place, between low and high inclusive.
void QuickSortIntegers(std::vector<int>& values, int low, int high);
// Clips the canvas to rect, within extra when given.
void ClipToRect(toolkit::Canvas& canvas, const toolkit::Rect& rect, const toolkit::Region* extra = nullptr);
// Makes (x, y) the canvas's origin.
void SetDeviceOrigin(toolkit::Canvas& canvas, int x, int y);
// Patterned brushes start at (x, y).
void SetDeviceBrushOrigin(toolkit::Canvas& canvas, int x, int y);
// Raises ELazyTreeError with the message; the help context is its code.
[[noreturn]] void RaiseTreeError(const toolkit::String& message, int helpContext = 0);

}  // namespace treeview
