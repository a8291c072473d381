/*
 * Fits text to a width either by shortening it behind an ellipsis, using a halving search over
 * prefix widths, or by wrapping it at spaces, measuring each trial line with MeasureDrawText. The
 * other functions stand alone: integer scaling in 64-bit arithmetic, rectangle normalizing, an
 * in-place quicksort and thin canvas wrappers. RaiseTreeError turns a message into an
 * ELazyTreeError.
 */
#include "treeview/graphics/graphics_helpers.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "treeview/model/lazy_tree_error.h"

namespace treeview {

using namespace toolkit;

namespace {
constexpr char16_t kEllipsis[] = u"...";
}  // namespace

String ShortenToWidth(Canvas& canvas, StringView text, int width, int ellipsisWidth) {
  if (ellipsisWidth == 0) ellipsisWidth = canvas.TextWidth(kEllipsis);
  // A width that leaves no room beside the ellipsis gives an empty string, not the ellipsis alone.
  if (text.empty() || width <= 0 || width <= ellipsisWidth) return {};
  // Halving search for the longest prefix that fits with the ellipsis.
  int low = 0;
  // high starts one short of the length, so the result always drops at least one character, even
  // when the whole text would fit.
  int high = static_cast<int>(text.size()) - 1;
  while (low < high) {
    // Rounding middle up makes low = middle always move; for "abcd" with "abc" fitting, middle
    // goes 2 then 3 and the result is "abc...".
    const int middle = (low + high + 1) / 2;
    if (canvas.TextWidth(text.substr(0, static_cast<std::size_t>(middle))) + ellipsisWidth <= width)
      low = middle;
    else
      high = middle - 1;
  }
  return String(text.substr(0, static_cast<std::size_t>(low))) + kEllipsis;
}

void MeasureDrawText(Canvas& canvas, StringView text, Rect& rect, unsigned flags) {
  // Shrinking rect to 1 by 1 at its corner lets the dtCalcRect call grow right and bottom to the
  // laid-out extent.
  rect.right = rect.left + 1;
  rect.bottom = rect.top + 1;
  canvas.DrawText(text, rect, flags | dtCalcRect);
}

String WrapToWidth(Canvas& canvas, StringView text, const Rect& bounds, unsigned drawFlags) {
  const int width = bounds.Width();
  auto fits = [&](StringView line) {
    Rect r = bounds;
    MeasureDrawText(canvas, line, r, drawFlags);
    return r.Width() <= width;
  };
  String result;
  String line;
  auto closeLine = [&] {
    if (!result.empty()) result += u'\n';
    result += line;
    line.clear();
  };
  std::size_t start = 0;
  // The <= lets the text after the last space (where end becomes size) be handled; start then
  // passes the end and the loop stops.
  while (start <= text.size()) {
    std::size_t end = text.find(u' ', start);
    if (end == StringView::npos) end = text.size();
    StringView word = text.substr(start, end - start);
    if (line.empty() || !fits(line + u' ' + String(word))) {
      if (!line.empty()) closeLine();
      // A word too wide alone is cut into pieces that fit (one character at least).
      while (word.size() > 1 && !fits(word)) {
        std::size_t take = 1;
        while (take + 1 < word.size() && fits(word.substr(0, take + 1))) ++take;
        line = String(word.substr(0, take));
        closeLine();
        word.remove_prefix(take);
      }
      line = String(word);
    } else {
      line += u' ';
      line += word;
    }
    start = end + 1;
  }
  closeLine();
  return result;
}

int MulDiv(int value, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
  // Adding half the divisor's magnitude before dividing magnitudes rounds halves away from zero: 5
  // * 1 / 2 gives 3 and -5 * 1 / 2 gives -3.
  const std::int64_t half = std::abs(static_cast<std::int64_t>(denominator)) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  const std::int64_t magnitude = (std::abs(product) + half) / std::abs(static_cast<std::int64_t>(denominator));
  return static_cast<int>(negative ? -magnitude : magnitude);
}

int ScaleClamped(int value, int numerator, int denominator) {
  if (denominator == 0) return value;
  // The 64-bit product of two ints cannot overflow; the division truncates towards zero before the
  // clamp.
  const std::int64_t scaled = static_cast<std::int64_t>(value) * numerator / denominator;
  return static_cast<int>(std::clamp<std::int64_t>(scaled, INT_MIN, INT_MAX));
}

Rect NormalizeRect(const Rect& rect) {
  Rect r = rect;
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

void QuickSortIntegers(std::vector<int>& values, int low, int high) {
  while (low < high) {
    int i = low;
    int j = high;
    const int pivot = values[static_cast<std::size_t>((low + high) / 2)];
    while (i <= j) {
      while (values[static_cast<std::size_t>(i)] < pivot) ++i;
      while (values[static_cast<std::size_t>(j)] > pivot) --j;
      // Both indices step past a swapped pair, so runs of values equal to the pivot still shrink
      // the range.
      if (i <= j) std::swap(values[static_cast<std::size_t>(i++)], values[static_cast<std::size_t>(j--)]);
    }
    // The smaller side recursively, the larger one in the loop: the depth stays logarithmic.
    if (j - low < high - i) {
      QuickSortIntegers(values, low, j);
      low = i;
    } else {
      QuickSortIntegers(values, i, high);
      high = j;
    }
  }
}

void ClipToRect(Canvas& canvas, const Rect& rect, const Region* extra) {
  if (extra)
    canvas.SetClipRegion(extra->Intersect(rect));
  else
    canvas.SetClipRect(rect);
}

void SetDeviceOrigin(Canvas& canvas, int x, int y) { canvas.SetOrigin({x, y}); }

void SetDeviceBrushOrigin(Canvas& canvas, int x, int y) { canvas.SetBrushOrigin({x, y}); }

void RaiseTreeError(const String& message, int helpContext) { throw ELazyTreeError(helpContext, message); }

}  // namespace treeview
