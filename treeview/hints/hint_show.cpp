// How the tree answers the application's hint request: whether a hint
// shows, for which part (a header column, a node, the control), where it
// goes and what it says.
#include <algorithm>

#include "toolkit/controls/application.h"
#include "toolkit/controls/form.h"
#include "treeview/header/lt_header.h"
#include "treeview/hints/lazy_tree_hint_window.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

HintWindowClass TBaseLazyTree::HintWindowClass() const {
  return hint_.WindowClass ? hint_.WindowClass : &TLazyTreeHintWindow::Make;
}

bool TBaseLazyTree::HintWindowTakesHintData() const { return TLazyTreeHintWindow::MadeBy(HintWindowClass()); }

TLTHintKind TBaseLazyTree::HintKindOf(TLTNode* node, int column) {
  TLTHintKind kind = DefaultHintKind(node, column);
  OnGetHintKind(this, node, column, kind);
  return kind;
}

TLTHintKind TBaseLazyTree::DefaultHintKind(TLTNode*, int) { return vhkText; }

void TBaseLazyTree::DrawHint(Canvas& canvas, TLTNode* node, const Rect& rect, int column) {
  OnDrawHint(this, canvas, node, rect, column);
}

bool TBaseLazyTree::HandleHintMessage(Message& message) {
  switch (message.msg) {
    case cm::HintShow:
      // A result of 0 lets the application show the hint, and 1 suppresses it.
      message.result = HintShow(*reinterpret_cast<HintInfo*>(message.lParam)) ? 0 : 1;
      return true;
    case cm::HintShowPause: {
      // lParam points at the pause before showing; setting it to 0 shows the hint at once.
      auto* pause = reinterpret_cast<int*>(message.lParam);
      const Point client = ScreenToClient(CurrentBackend().CursorPos());
      const bool overHeader = header_->Options().Has(hoShowHint) && header_->InHeader(client);
      // In tooltip mode the pause is always dropped. Otherwise it is dropped only when wParam is
      // nonzero and the cursor is over a header that shows hints.
      if (hint_.Mode == hmTooltip || (message.wParam != 0 && overHeader)) *pause = 0;
      return true;
    }
    case cm::MouseLeave:
      // The rest of the leaving is the tree's usual handling.
      hint_.LastRect = {};
      return false;
    default:
      return false;
  }
}

bool TBaseLazyTree::HintAllowed(const TLTHitResult& hit) {
  // While editing, any node but the focused one may hint.
  if (states_.Has(tsEditing)) return hit.Node != focusedNode_;
  // A focused tree with a handle always hints; otherwise the outermost parent must be a Form.
  if (HandleAllocated() && Focused()) return true;
  // The toolkit knows no inactive forms: a tree on a form may always hint.
  Control* top = this;
  while (top->Parent()) top = top->Parent();
  return dynamic_cast<Form*>(top) != nullptr;
}

bool TBaseLazyTree::HintShow(HintInfo& info) {
  // While the cursor stays inside the rectangle the current hint was made for, no new hint is
  // produced.
  if (!hint_.LastRect.IsEmpty() && hint_.LastRect.Contains(info.cursorPos)) return false;
  TLTHitResult hit;
  HitTestAt(info.cursorPos.x, info.cursorPos.y, true, hit);
  const bool allowed = HintAllowed(hit);
  // A drag, a band selection, scrolling or any header state blocks hints.
  const bool busy = states_.Has(tsOLEDragging) || states_.Has(tsVCLDragging) || states_.Has(tsDrawSelecting) ||
                    states_.Has(tsScrolling) || !header_->States().Empty();
  bool shows = false;
  // Cleared so that text, node or rectangle left from an earlier hint cannot leak into this one.
  hint_.Data = {};
  if (CurrentBackend().Capture() == 0 && ShowHint() && !busy && allowed) {
    const bool ownWindow = HintWindowTakesHintData();
    String plain;
    if (header_->UseColumns() && header_->Options().Has(hoShowHint) && header_->InHeader(info.cursorPos)) {
      info.cursorRect = header_->HeaderRect();
      int left = 0, right = 0;
      const int column = header_->Columns().ColumnAndBoundsAtPoint(info.cursorPos, true, left, right);
      // The cursor rectangle shrinks to the hovered column's share of the header. Example: a
      // header spanning 0..300 and a column at 100..180 give 100..180.
      info.cursorRect.left = std::max(info.cursorRect.left, left);
      info.cursorRect.right = std::min(info.cursorRect.right, right);
      // The hint goes no higher than the header's bottom, in screen coordinates.
      info.hintPos.y = std::max(info.hintPos.y, ClientToScreen({0, info.cursorRect.bottom}).y);
      // Without a node, the window treats the hint as a header hint for this column.
      hit.Node = nullptr;
      hit.Column = column;
      // A column without hint text, or a pressed left button, shows no hint.
      if (column >= 0 && !header_->Columns()[column]->Hint().empty() && !states_.Has(tsLeftButtonDown)) {
        plain = header_->Columns()[column]->Hint();
        hint_.Data.HintText = plain;
        shows = true;
      }
    } else if (hint_.Mode == hmDefault) {
      // An empty short hint would show an empty box.
      plain = GetShortHint(Hint());
      hint_.Data.HintText = plain;
      shows = !plain.empty();
    } else if (hit.Node && hit.Column >= NoColumn) {
      shows = NodeHintShows(info, hit);
      // With the tree's own window the text stays blank: HintShow only decides visibility, and
      // MeasureHintRect asks the tree for the text.
      if (shows && !ownWindow) {
        TLTTooltipLineBreakStyle style = hlbDefault;
        plain = hint_.Mode == hmTooltip ? NodeTooltipText(hit.Node, hit.Column, style)
                                       : NodeHint(hit.Node, hit.Column, style);
      }
    } else if (hint_.Mode == hmHintAndDefault) {
      plain = GetShortHint(Hint());
      hint_.Data.HintText = plain;
      shows = !plain.empty();
    }
    // The tree's window gets a one-space placeholder string and reads its text from the hint data
    // instead.
    info.hintStr = ownWindow ? String(u" ") : plain;
  }
  if (!shows) {
    // A hint that does not show leaves no data, no rectangle and no tsHint state behind.
    hint_.Data = {};
    hint_.LastRect = {};
    ChangeStates({}, {tsHint});
    return false;
  }
  info.hintWindowClass = HintWindowClass();
  hint_.Data.Tree = this;
  hint_.Data.Node = hit.Node;
  hint_.Data.Column = hit.Column;
  // Recording the cursor rectangle makes later HintShow calls return false while the cursor stays
  // inside it.
  hint_.LastRect = info.cursorRect;
  // The pointer is to the tree's own member; ActivateHintData copies what it points to.
  info.hintData = &hint_.Data;
  ChangeStates({tsHint}, {});
  return true;
}

// Decides whether a node cell hints, and sets the cursor rectangle and hint position for it.
bool TBaseLazyTree::NodeHintShows(HintInfo& info, const TLTHitResult& hit) {
  TLTNode* node = hit.Node;
  const int column = hit.Column;
  const TLTHintKind kind = HintKindOf(node, column);
  hint_.Data.HintRect = {};
  bool shows = true;
  if (kind == vhkOwnerDraw) {
    OnGetHintSize(this, node, column, hint_.Data.HintRect);
    // An owner-drawn hint shows only when the handler gave it a non-empty size.
    shows = !hint_.Data.HintRect.IsEmpty();
  }
  if (!shows) return false;
  TLazyTreeColumns& columns = header_->Columns();
  int left = 0;
  // The cell spans the client width, or the column's bounds widened over empty neighbours it
  // spans.
  int right = ClientWidth();
  if (header_->UseColumns() && columns.IsValidColumn(column)) {
    columns.ColumnBounds(column, left, right);
    SpannedCell(node, column, left, right);
  }
  // Cleared so MeasureHintRect fetches the node's text.
  hint_.Data.HintText.clear();
  const Point cursor = info.cursorPos;
  if (hint_.Mode == hmTooltip) {
    Rect rect;
    if (!node->Has(nfMultiline)) {
      // The whole caption where the cell paints it, also where the cell cuts it off.
      rect = DisplayRect(node, column, true, true, true);
      // Example: a caption ending at 250 in a cell whose right is 200, on a 400-wide client, gives
      // min(199, 400) = 199, which is below 250, so the caption counts as cut off.
      const bool cutOff = rect.right > std::min(right - 1, ClientWidth()) || rect.left < std::max(left, 0) ||
                          rect.bottom > ClientHeight() || rect.top < 0;
      // A single-line tooltip shows only when the cursor is on the caption, inside the cell, and
      // the caption is cut off.
      shows = rect.Contains(cursor) && cursor.x >= left && cursor.x < right && cutOff;
    } else {
      rect = DisplayRect(node, column, false);
      shows = hit.Zones.Has(hzOnLabel);
    }
    if (shows) {
      // The tooltip lies exactly over the caption.
      info.hintPos = ClientToScreen({rect.left, rect.top});
      info.cursorRect = rect;
    }
    return shows;
  }
  Rect rect = DisplayRect(node, column, false);
  rect.left = std::max(rect.left, left);
  rect.right = std::min(rect.right, right);
  info.cursorRect = rect;
  // A plain hint goes at least 2 pixels below the cell.
  info.hintPos.y = std::max(info.hintPos.y, ClientToScreen({0, rect.bottom}).y + 2);
  return true;
}

}  // namespace treeview
