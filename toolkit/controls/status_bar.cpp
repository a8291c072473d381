/*
 * Keeps the status bar's panels and lays them out left to right; every change to a panel or to the
 * panel list calls ModelChanged on the bar so the displayed chrome is refreshed.
 */
#include "toolkit/controls/status_bar.h"

#include <algorithm>

#include "toolkit/core/exceptions.h"

namespace toolkit {

void StatusPanel::SetText(const String& text) {
  // An unchanged value returns early, sparing a redundant ModelChanged; the other setters do the
  // same.
  if (text == text_) return;
  text_ = text;
  bar_.ModelChanged();
}

void StatusPanel::SetWidth(int width) {
  width = std::max(width, 0);
  if (width == width_) return;
  width_ = width;
  bar_.ModelChanged();
}

void StatusPanel::SetAlignment(Alignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  bar_.ModelChanged();
}

StatusBar::StatusBar(Component* owner) : ChromeControl(owner, ChromeKind::StatusBar) {
  SetBounds(0, 0, 200, 19);
  SetAlign(Align::Bottom);
}

StatusPanel& StatusBar::Panels(int index) const {
  if (index < 0 || index >= PanelCount()) ThrowListIndexError(index);
  return *panels_[static_cast<std::size_t>(index)];
}

StatusPanel& StatusBar::AddPanel() {
  panels_.push_back(std::unique_ptr<StatusPanel>(new StatusPanel(*this)));
  ModelChanged();
  return *panels_.back();
}

void StatusBar::ClearPanels() {
  panels_.clear();
  ModelChanged();
}

Rect StatusBar::PanelRect(int index) const {
  if (index < 0 || index >= PanelCount()) return {};
  const int width = ClientRect().Width();
  int left = 0;
  for (int i = 0; i < index; ++i) left += panels_[static_cast<std::size_t>(i)]->Width();
  left = std::min(left, width);
  // Example: widths 50 and 80 in a 100-pixel bar give panel 1, the last, the span 50 to 100; an
  // earlier panel is cut off at the bar's edge, and one whose left lies past the edge is clamped
  // to zero width.
  const int right = index == PanelCount() - 1 ? width : std::min(left + panels_[static_cast<std::size_t>(index)]->Width(), width);
  return {left, 0, std::max(left, right), ClientRect().Height()};
}

void StatusBar::ShowModel(NativeChrome& chrome) { chrome.ShowStatusBar(*this); }

void StatusBar::Resize() {
  // The last panel follows the right edge.
  ModelChanged();
  ChromeControl::Resize();
}

}  // namespace toolkit
