/*
 * Wraps the backend's theme support behind an application-wide switch: each drawing and query
 * method checks ThemesEnabled, which needs both the switch and the backend's support, and
 * otherwise does nothing or draws the classic look.
 */
#include "toolkit/graphics/theme_services.h"

#include "toolkit/graphics/backend.h"

namespace toolkit {

ThemeServices::ThemeServices() : changed_(this) {}

bool ThemeServices::ThemesAvailable() const { return CurrentBackend().ThemesAvailable(); }

void ThemeServices::SetThemesEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Listeners hear only of actual switches, not of setting the same value again.
  changed_.FireAll();
}

bool ThemeServices::DrawElement(Canvas& canvas, const ThemedPart& part, const Rect& rect) const {
  if (!ThemesEnabled()) return false;
  canvas.DrawThemed(part, rect);
  return true;
}

void ThemeServices::DrawEdge(Canvas& canvas, const ThemedPart& part, Rect& rect, unsigned edges,
                             unsigned sides) const {
  // Passing no part makes the canvas draw the classic edge.
  canvas.DrawEdge(rect, edges, sides, ThemesEnabled() ? &part : nullptr);
}

void ThemeServices::PaintBorder(WindowHandle window, bool enabled) const {
  if (!window) return;
  Canvas canvas;
  canvas.SetDevice(CurrentBackend().FrameDevice(window));
  const Rect bounds = CurrentBackend().WindowBounds(window);
  // The frame device is drawn in window-local coordinates, so the rectangle starts at 0,0 with the
  // window's size.
  Rect rect{0, 0, bounds.Width(), bounds.Height()};
  const ThemedPart border{ThemeElement::Edit, kEditTextPart, enabled ? kEditTextNormal : kEditTextDisabled};
  DrawEdge(canvas, border, rect, edge::Sunken, bf::Rect);
}

Size ThemeServices::PartSize(WindowHandle window, const ThemedPart& part, Size bounds) const {
  if (!ThemesEnabled()) return {};
  return CurrentBackend().ThemePartSize(window, part, bounds);
}

bool ThemeServices::HasElement(WindowHandle window, ThemeElement element) const {
  return ThemesEnabled() && CurrentBackend().ThemeHasElement(window, element);
}

ThemeServices& TheThemeServices() {
  // Created on first use and never deleted, so it stays usable during static destruction.
  static ThemeServices* services = new ThemeServices();
  return *services;
}

}  // namespace toolkit
