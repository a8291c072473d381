/*
 * Holds the gutter's appearance options and turns buffer line numbers into the text and width the
 * gutter paints. The shown number follows ZeroStart or LineNumberStart, and UpdateAutoDigits
 * widens the digit count to fit the highest shown number. LineNumberText and PaintedWidth both
 * read that automatic count, so it has to be updated before they are used.
 */
#include "editor/options/gutter.h"

#include <algorithm>

namespace editor {

TCodeGutter::TCodeGutter() {
  font_.SetName(u"Courier New");
  font_.SetSize(8);
  font_.SetStyle(0);
  // Hooked up only after the initial font is set, so construction fires no OnChange.
  font_.OnChange = toolkit::NotifyEvent(this, &TCodeGutter::FontChanged);
}

void TCodeGutter::Assign(const toolkit::Persistent* source) {
  const auto* other = dynamic_cast<const TCodeGutter*>(source);
  if (!other) {
    Persistent::Assign(source);
    return;
  }
  // One notification for the whole copy, the font's included.
  font_.OnChange = nullptr;
  font_.Assign(&other->font_);
  font_.OnChange = toolkit::NotifyEvent(this, &TCodeGutter::FontChanged);
  color_ = other->color_;
  borderColor_ = other->borderColor_;
  width_ = other->width_;
  showLineNumbers_ = other->showLineNumbers_;
  digitCount_ = other->digitCount_;
  autoDigitCount_ = other->autoDigitCount_;
  leadingZeros_ = other->leadingZeros_;
  zeroStart_ = other->zeroStart_;
  leftOffset_ = other->leftOffset_;
  rightOffset_ = other->rightOffset_;
  visible_ = other->visible_;
  useFontStyle_ = other->useFontStyle_;
  autoSize_ = other->autoSize_;
  borderStyle_ = other->borderStyle_;
  lineNumberStart_ = other->lineNumberStart_;
  gradient_ = other->gradient_;
  gradientStart_ = other->gradientStart_;
  gradientEnd_ = other->gradientEnd_;
  gradientSteps_ = other->gradientSteps_;
  OnChange(this);
}

// Also when unchanged: the automatic count starts again from it.
void TCodeGutter::SetDigitCount(int value) {
  // E.g. 1 becomes 2 and 15 becomes 12.
  value = std::clamp(value, 2, 12);
  if (value == digitCount_ && value == autoDigitCount_) return;
  digitCount_ = value;
  autoDigitCount_ = value;
  OnChange(this);
}

void TCodeGutter::SetBorderStyle(TCodeGutterBorderStyle value) {
  borderStyle_ = value;
  OnChange(this);
}

void TCodeGutter::SetLineNumberStart(int value) {
  if (value < 0) value = 0;
  // An unchanged start leaves a ZeroStart set on its own alone.
  if (value == lineNumberStart_) return;
  // Set before the store: a start of 0 turns ZeroStart on, and any other start turns it off.
  zeroStart_ = value == 0;
  Store(lineNumberStart_, value);
}

long long TCodeGutter::ShownNumber(int line) const {
  if (zeroStart_) return static_cast<long long>(line) - 1;
  if (lineNumberStart_ > 1) return static_cast<long long>(line) + lineNumberStart_ - 1;
  return line;
}

void TCodeGutter::UpdateAutoDigits(int lineCount) {
  if (!(visible_ && autoSize_ && showLineNumbers_)) {
    // When the gutter is hidden or not auto-sized, or shows no line numbers, the automatic count
    // is reset to DigitCount without notifying.
    autoDigitCount_ = digitCount_;
    return;
  }
  long long highest = ShownNumber(lineCount);
  int digits = 1;
  // E.g. 12345 lines give 5 digits, which beats a DigitCount of 4. The negative number that
  // ZeroStart yields for no lines counts as 1 digit.
  for (; highest >= 10; highest /= 10) ++digits;
  digits = std::max(digits, digitCount_);
  if (digits == autoDigitCount_) return;
  autoDigitCount_ = digits;
  OnChange(this);
}

toolkit::String TCodeGutter::LineNumberText(int line) const {
  const long long number = ShownNumber(line);
  toolkit::String digits = toolkit::IntToString(number);
  const int pad = autoDigitCount_ - static_cast<int>(digits.size());
  if (pad <= 0) return digits;
  // E.g. line number 7 with an automatic count of 4 gives "   7", or "0007" with LeadingZeros.
  return toolkit::String(static_cast<std::size_t>(pad), leadingZeros_ ? u'0' : u' ') + digits;
}

int TCodeGutter::PaintedWidth(int charWidth) const {
  if (!visible_) return 0;
  // E.g. offsets of 16 and 2, four digits and 8-pixel characters give 16 + 2 + 32 + 2 = 52.
  if (showLineNumbers_) return leftOffset_ + rightOffset_ + autoDigitCount_ * charWidth + 2;
  return width_;
}

}  // namespace editor
