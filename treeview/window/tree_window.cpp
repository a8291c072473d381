// The tree's window: its creation parameters and creation, its frame, the
// dotted lines drawn in the tree's pattern, the watch on a canvas font, and scaling.
#include <algorithm>
#include <climits>

#include "toolkit/graphics/bitmap.h"
#include "treeview/graphics/style_services.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/update_bracket.h"

namespace treeview {

using namespace toolkit;

namespace {

// The window's explorer theme; the theme change it causes is the tree's own
// and builds no new window.
void SetExplorerWindowTheme(TLTPaintState& paint, WindowHandle window, bool explorer) {
  // The flag is set only for the length of the theme call, so a msg::ThemeChanged raised within it
  // skips the delayed window rebuild.
  paint.OwnThemeChange = true;
  StyleServices().SetWindowThemeName(window, explorer ? u"explorer" : u"");
  paint.OwnThemeChange = false;
}

}  // namespace

// Builds the window styles from the tree's settings: clipping, border, scroll bars, redraw on
// resize and right-to-left layout. BorderDimensions calls it again to read the frame back.
void TBaseLazyTree::CreateParams(toolkit::CreateParams& params) {
  CustomControl::CreateParams(params);
  params.style |= ws::ClipChildren | ws::ClipSiblings;
  if (paint_.BorderStyle == toolkit::BorderStyle::Single) params.exStyle |= ws::ExClientEdge;
  // Bars the options allow come with the window only when always shown:
  // under Wine a bar made with the window stays on the screen after the
  // tree hides it, so RefreshScrollBars shows the others when needed.
  const TScrollStyle bars = scrollBarOptions_.ScrollBars();
  if (scrollBarOptions_.AlwaysVisible() && (bars == ssHorizontal || bars == ssBoth)) params.style |= ws::HScroll;
  if (scrollBarOptions_.AlwaysVisible() && (bars == ssVertical || bars == ssBoth)) params.style |= ws::VScroll;
  // Redraw on resize is off unless toFullRepaintOnResize asks for it.
  params.classStyle &= ~(ws::ClassHRedraw | ws::ClassVRedraw);
  if (options_->MiscOptions().Has(toFullRepaintOnResize)) params.classStyle |= ws::ClassHRedraw | ws::ClassVRedraw;
  if (UseRightToLeftAlignment()) params.exStyle |= ws::ExRightAligned;
  if (UseRightToLeftScrollBar()) params.exStyle |= ws::ExLeftScrollBar;
  if (UseRightToLeftReading()) params.exStyle |= ws::ExRtlReading;
}

// A new border changes the window styles, which take effect only on a new window.
void TBaseLazyTree::SetBorderStyle(toolkit::BorderStyle style) {
  if (style == paint_.BorderStyle) return;
  paint_.BorderStyle = style;
  if (HandleAllocated()) RecreateWnd();
}

void TBaseLazyTree::CreateWnd() {
  // tsWindowCreating keeps msg::Size from sizing the header while the window is made; it is also
  // cleared when creation throws, before the exception goes on.
  ChangeStates({tsWindowCreating}, {});
  try {
    CustomControl::CreateWnd();
  } catch (...) {
    ChangeStates({}, {tsWindowCreating});
    throw;
  }
  ChangeStates({}, {tsWindowCreating});
  // Theme states are settled once the window exists, since the explorer theme check needs its
  // handle; each state is either entered or left.
  const TLTPaintOptions paint = options_->PaintOptions();
  TLazyTreeStates enter, leave;
  if (StyleServices().ThemesEnabled() && paint.Has(toThemeAware))
    enter.Include(tsUseThemes);
  else
    leave.Include(tsUseThemes);
  if (paint.Has(toUseExplorerTheme) && StyleServices().ExplorerThemeAvailable(Handle()))
    enter.Include(tsUseExplorerTheme);
  else
    leave.Include(tsUseExplorerTheme);
  ChangeStates(enter, leave);
  if (states_.Has(tsUseExplorerTheme)) SetExplorerWindowTheme(paint_, Handle(), true);
  if (header_->Options().Has(hoAutoResize)) header_->Columns().FitAutoSizeColumn(InvalidColumn, false);
  // The dotted pattern is dropped, so the next dotted line builds it again.
  paint_.DottedPattern.reset();
  RefreshScrollBars(true);
}

// The frame's size as negative numbers, summed over each border style the window has; with no
// window it is zero. A single border and client edges of 2 pixels give -3 on both axes.
Size TBaseLazyTree::BorderDimensions() {
  if (!HandleAllocated()) return {0, 0};
  toolkit::CreateParams params;
  CreateParams(params);
  Backend& backend = CurrentBackend();
  Size size{0, 0};
  if (params.style & ws::Border) size = {size.cx - 1, size.cy - 1};
  if (params.style & ws::ThickFrame)
    size = {size.cx - backend.SystemMetricValue(SystemMetric::FrameWidth),
            size.cy - backend.SystemMetricValue(SystemMetric::FrameHeight)};
  if (params.exStyle & ws::ExClientEdge)
    size = {size.cx - backend.SystemMetricValue(SystemMetric::EdgeWidth),
            size.cy - backend.SystemMetricValue(SystemMetric::EdgeHeight)};
  return size;
}

// Lines are one pixel thick and include both ends whatever the order of the arguments; the pattern
// is removed afterwards so later fills on the canvas are solid.
void TBaseLazyTree::DottedHorzLine(Canvas& canvas, int left, int y, int right) {
  PrepareDottedBrush(canvas);
  canvas.FillRect({std::min(left, right), y, std::max(left, right) + 1, y + 1});
  canvas.GetBrush().SetPattern(nullptr);
}

void TBaseLazyTree::DottedVertLine(Canvas& canvas, int x, int top, int bottom) {
  PrepareDottedBrush(canvas);
  canvas.FillRect({x, std::min(top, bottom), x + 1, std::max(top, bottom) + 1});
  canvas.GetBrush().SetPattern(nullptr);
}

void TBaseLazyTree::PrepareDottedBrush(Canvas& canvas) {
  // The line pattern in the canvas font's colour (0 bits) on the tree's
  // colour (1 bits); made again when a colour or the pattern changed.
  const Color line = canvas.GetFont().FontColor(), back = GetColor();
  if (!paint_.DottedPattern || paint_.DottedColors[0] != line || paint_.DottedColors[1] != back) {
    paint_.DottedPattern = std::make_unique<Bitmap>(8, 8);
    for (int py = 0; py < 8; ++py)
      for (int px = 0; px < 8; ++px)
        paint_.DottedPattern->SetPixel(px, py, (paint_.LineBits[py] >> (7 - px)) & 1 ? back : line);
    paint_.DottedColors[0] = line;
    paint_.DottedColors[1] = back;
  }
  canvas.GetBrush().SetColor(back);
  canvas.GetBrush().SetPattern(paint_.DottedPattern.get());
}

// Puts the tree's notifier in front of the font's own change handler and keeps that handler so it
// still runs; hooking twice does nothing, so the saved handler is never the tree's own.
void TBaseLazyTree::HookCanvasFont(Canvas& canvas) {
  Font& font = canvas.GetFont();
  const NotifyEvent mine(this, &TBaseLazyTree::FontChangedNotify);
  if (font.OnChange == mine) return;
  paint_.SavedFontChange = font.OnChange;
  font.OnChange = mine;
}

// Pairs with HookCanvasFont on the same canvas: the saved handler is put back and then forgotten.
void TBaseLazyTree::UnhookCanvasFont(Canvas& canvas) {
  canvas.GetFont().OnChange = paint_.SavedFontChange;
  paint_.SavedFontChange = {};
}

void TBaseLazyTree::FontChangedNotify(Object* sender) {
  paint_.FontChanged = true;
  paint_.SavedFontChange(sender);
}

// Reads and resets the flag, so each font change is reported once.
bool TBaseLazyTree::TakeFontChanged() {
  const bool changed = paint_.FontChanged;
  paint_.FontChanged = false;
  return changed;
}

void TBaseLazyTree::FontChanged() {
  CustomControl::FontChanged();
  // After the tree took the font, never before.
  if (header_) header_->ParentFontChanged();
}

// Scales the default node height by m/d rounded to the nearest value, clamped to int, and scales
// the header with it: height 18 at 3/2 gives (54 + 1) / 2 = 27. Equal factors, a zero divisor or a
// missing toAutoChangeScale change nothing.
void TBaseLazyTree::ChangeScale(int m, int d) {
  if (m == d || d == 0 || !options_->AutoOptions().Has(toAutoChangeScale)) return;
  const long long scaled = (static_cast<long long>(defaultNodeHeight_) * m + d / 2) / d;
  SetDefaultNodeHeight(static_cast<int>(std::clamp<long long>(scaled, INT_MIN, INT_MAX)));
  header_->ChangeScale(m, d);
}

// Applies changed paint options to the cached heights and to the window's themes, then repaints.
void TBaseLazyTree::PaintOptionsChanged(TLTPaintOptions before, TLTPaintOptions after) {
  if (before.Has(toShowFilteredNodes) != after.Has(toShowFilteredNodes) && !(ComponentState() & csLoading)) {
    bool show = after.Has(toShowFilteredNodes);
    const TLTUpdateBracket bracket(*this);
    // A filtered node's own row comes or goes; its children's stay.
    for (TLTNode* node = FirstNodeNoInit(false); node; node = NextNodeNoInit(node, false)) {
      TLTNode* parent = node->Parent;
      // Only a filtered node that is visible and whose parent is the root or expanded takes up a
      // row, so only such nodes have their heights added or removed.
      if (!node->Has(nfFiltered) || !node->Has(nfVisible) || (parent != root_ && !parent->Has(nfExpanded))) continue;
      AdjustTotalHeights(parent, show ? node->NodeHeight : -std::int64_t(node->NodeHeight));
    }
    // The visible count is taken again from the root, and the cache is dropped since node
    // positions have moved.
    visibleCount_ = CountVisibleBelow(root_);
    DropCache();
  }
  if (before.Has(toChildrenAbove) != after.Has(toChildrenAbove)) DropCache();
  if (HandleAllocated()) {
    const bool themes = StyleServices().ThemesEnabled();
    const bool awareAdded = after.Has(toThemeAware) && !before.Has(toThemeAware);
    const bool awareRemoved = before.Has(toThemeAware) && !after.Has(toThemeAware);
    const bool explorerChanged = before.Has(toUseExplorerTheme) != after.Has(toUseExplorerTheme);
    // The window theme is switched only without a forced theme, when the explorer theme is
    // available and themes are in use or were just enabled.
    if (explorerChanged && !ForcedTheme && StyleServices().ExplorerThemeAvailable(Handle()) &&
        (states_.Has(tsUseThemes) || (awareAdded && themes))) {
      const bool explorer = after.Has(toUseExplorerTheme);
      SetExplorerWindowTheme(paint_, Handle(), explorer);
      if (explorer)
        ChangeStates({tsUseExplorerTheme}, {});
      else
        ChangeStates({}, {tsUseExplorerTheme});
    }
    // While loading, the theme states are left alone; otherwise a forced theme, or theme awareness
    // added with themes enabled, turns themes on, removed awareness turns them off, and the
    // buttons are marked stale and the header repainted.
    if (!(ComponentState() & csLoading) && (awareAdded || awareRemoved || explorerChanged || ForcedTheme)) {
      if (ForcedTheme || (awareAdded && themes))
        ChangeStates({tsUseThemes}, {});
      else if (awareRemoved)
        ChangeStates({}, {tsUseThemes});
      paint_.ButtonsStale = true;
      header_->Invalidate();
    }
  }
  Invalidate();
}

}  // namespace treeview
