// The tree's view of the theme services: whether themes are in use, the
// themed parts of buttons, headers and tree items, and their drawing.
#pragma once
#include "toolkit/graphics/theme_services.h"

namespace treeview {

class TLTStyleServices {
 public:
  bool ThemesEnabled() const { return toolkit::TheThemeServices().ThemesEnabled(); }
  static toolkit::ThemedPart ButtonDetails(int part, int state) {
    return {toolkit::ThemeElement::Button, part, state};
  }
  static toolkit::ThemedPart HeaderDetails(int part, int state) {
    return {toolkit::ThemeElement::Header, part, state};
  }
  static toolkit::ThemedPart TreeItemDetails(int part, int state) {
    return {toolkit::ThemeElement::TreeView, part, state};
  }
  // The explorer's tree items ("Explorer::TreeView") and its item view's
  // focus ("Explorer::ItemsView").
  static toolkit::ThemedPart ExplorerTreeItemDetails(int part, int state) {
    return {toolkit::ThemeElement::ExplorerTreeView, part, state};
  }
  static toolkit::ThemedPart ItemsViewDetails(int part, int state) {
    return {toolkit::ThemeElement::ExplorerItemsView, part, state};
  }
  // The part's size within bounds as the theme gives it; 0 by 0 without themes.
  toolkit::Size PartSize(toolkit::WindowHandle window, const toolkit::ThemedPart& part, toolkit::Size bounds) const;
  // Whether the system's theme has the explorer's look of tree items.
  bool ExplorerThemeAvailable(toolkit::WindowHandle window) const {
    return toolkit::TheThemeServices().HasElement(window, toolkit::ThemeElement::ExplorerTreeView);
  }
  // The window's own theme: "explorer", or the default for an empty name.
  void SetWindowThemeName(toolkit::WindowHandle window, toolkit::StringView name) const;
  // Answers whether it drew (nothing is drawn without themes).
  bool DrawThemeElement(toolkit::Canvas& canvas, const toolkit::ThemedPart& part, const toolkit::Rect& rect) const;
  // Only the form that always draws exists; asking for another is a programming error.
  void DrawThemeEdge(toolkit::Canvas& canvas, const toolkit::ThemedPart& part, toolkit::Rect& rect, unsigned edges,
                     unsigned sides, bool alwaysDraw = true) const;
  void PaintThemeBorder(toolkit::WindowHandle window, bool enabled) const;
};

TLTStyleServices& StyleServices();

}  // namespace treeview
