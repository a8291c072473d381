/*
 * Forwards each drawing request and query of the tree's theme layer to the toolkit's theme
 * services. One TLTStyleServices is shared by all callers through a function-local static that is
 * built on the first StyleServices() call.
 */
#include "treeview/graphics/style_services.h"

#include "treeview/model/lazy_tree_error.h"

namespace treeview {

using namespace toolkit;

bool TLTStyleServices::DrawThemeElement(Canvas& canvas, const ThemedPart& part, const Rect& rect) const {
  return TheThemeServices().DrawElement(canvas, part, rect);
}

void TLTStyleServices::DrawThemeEdge(Canvas& canvas, const ThemedPart& part, Rect& rect, unsigned edges,
                                     unsigned sides, bool alwaysDraw) const {
  TreeAssert(alwaysDraw, u"Assertion failure");
  TheThemeServices().DrawEdge(canvas, part, rect, edges, sides);
}

void TLTStyleServices::PaintThemeBorder(WindowHandle window, bool enabled) const {
  TheThemeServices().PaintBorder(window, enabled);
}

Size TLTStyleServices::PartSize(WindowHandle window, const ThemedPart& part, Size bounds) const {
  return TheThemeServices().PartSize(window, part, bounds);
}

void TLTStyleServices::SetWindowThemeName(WindowHandle window, StringView name) const {
  // A null window is left without a theme change.
  if (window) CurrentBackend().SetWindowTheme(window, name);
}

TLTStyleServices& StyleServices() {
  static TLTStyleServices services;
  return services;
}

}  // namespace treeview
