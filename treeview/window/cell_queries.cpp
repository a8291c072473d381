// What the tree answers about a cell in a tree that shows no text of its
// own: emptiness, the editor's rectangle, spanning, hints, hint animation
// and search.
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

bool TBaseLazyTree::ColumnIsEmpty(TLTNode* node, int column) {
  bool isEmpty = false;
  OnGetCellIsEmpty(this, node, column, isEmpty);
  return isEmpty;
}

void TBaseLazyTree::CellTextRect(TLTNode*, int, Font& font, Rect& rect, String& text) {
  rect = {};
  text.clear();
  font.Assign(&GetFont());
}

void TBaseLazyTree::FitCellRect(CellPaintInfo& info, int& nextColumn) {
  nextColumn = header_->UseColumns() ? header_->Columns().NextVisibleColumn(info.Column) : InvalidColumn;
}

String TBaseLazyTree::NodeHint(TLTNode*, int, TLTTooltipLineBreakStyle& lineBreakStyle) {
  lineBreakStyle = hlbDefault;
  return Hint();
}

String TBaseLazyTree::NodeTooltipText(TLTNode*, int, TLTTooltipLineBreakStyle& lineBreakStyle) {
  lineBreakStyle = hlbDefault;
  return Hint();
}

THintAnimationType TBaseLazyTree::EffectiveHintAnimation() {
  if (hint_.Animation != hatSystemDefault) return hint_.Animation;
  // Every processor the tree is built for has MMX, so fading stays fading.
  Backend& backend = CurrentBackend();
  if (!backend.SystemSettingOn(SystemSetting::ToolTipAnimation)) return hatNone;
  return backend.SystemSettingOn(SystemSetting::ToolTipFade) ? hatFade : hatSlide;
}

int TBaseLazyTree::IncrementalSearchCompare(TLTNode* node, const String& text) {
  int result = 0;
  OnIncrementalSearch(this, node, text, result);
  return result;
}

}  // namespace treeview
