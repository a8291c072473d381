/*
 * Holds a report-style list view's columns and rows, owns each ListItem through unique_ptr and
 * tracks the one selected row by pointer. Edits call back into the view. Structural edits become a
 * single ModelChanged, and a row edit pushes a redraw of just that row. While updating_ is above
 * zero, both wait for the last EndUpdate. Selection changes by the program go through CanChange
 * and SelectItem, which raise OnChanging and OnSelectItem. Platform notices reach the same two
 * methods.
 */
#include "toolkit/controls/list_view.h"

#include <algorithm>

#include "toolkit/core/exceptions.h"
#include "toolkit/core/virtual_keys.h"

namespace toolkit {

int ListItem::Index() const {
  const auto& items = owner_.items_;
  // A linear search of the owner's rows, so each call costs up to the row count.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].get() == this) return static_cast<int>(i);
  return -1;
}

void ListItem::SetCaption(const String& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Changed();
}

String ListItem::SubItem(int index) const {
  return index >= 0 && index < SubItemCount() ? subItems_[static_cast<std::size_t>(index)] : String();
}

void ListItem::SetSubItem(int index, const String& text) {
  if (index < 0) ThrowListIndexError(index);
  // Writing past the end fills the gap with empty texts: setting index 3 on a row with one
  // sub-item makes four.
  if (index >= SubItemCount()) subItems_.resize(static_cast<std::size_t>(index) + 1);
  if (subItems_[static_cast<std::size_t>(index)] == text) return;
  subItems_[static_cast<std::size_t>(index)] = text;
  Changed();
}

bool ListItem::Selected() const { return owner_.selected_ == this; }

void ListItem::SetSelected(bool selected) {
  // Deselecting clears the view's selection only when this row holds it.
  if (selected) owner_.SetSelected(this);
  else if (Selected()) owner_.SetSelected(nullptr);
}

// The row is destroyed during the call, so nothing may use it afterwards.
void ListItem::Delete() { owner_.DeleteItem(Index()); }

void ListItem::Changed() { owner_.ItemChanged(*this); }

ListView::ListView(Component* owner) : Widget(owner, WidgetKind::ListView) {
  SetBounds(0, 0, 250, 150);
  SetColor(clWindow);
}

ListView::~ListView() {
  // Rows go without reports to handlers that may be gone.
  selected_ = nullptr;
  items_.clear();
}

const ListColumn& ListView::Column(int index) const {
  if (index < 0 || index >= ColumnCount()) ThrowListIndexError(index);
  return columns_[static_cast<std::size_t>(index)];
}

void ListView::AddColumn(const String& caption, int width) {
  columns_.push_back({caption, width});
  StructureChanged();
}

void ListView::SetColumnWidth(int index, int width) {
  if (index < 0 || index >= ColumnCount()) ThrowListIndexError(index);
  // Negative widths become 0.
  columns_[static_cast<std::size_t>(index)].width = std::max(width, 0);
  StructureChanged();
}

ListItem* ListView::Items(int index) const {
  if (index < 0 || index >= ItemCount()) ThrowListIndexError(index);
  return items_[static_cast<std::size_t>(index)].get();
}

ListItem* ListView::InsertItem(int index) {
  if (index < 0 || index > ItemCount()) ThrowListIndexError(index);
  // The ListItem constructor is private with ListView as a friend, so rows are only made here.
  auto* item = new ListItem(*this);
  items_.insert(items_.begin() + index, std::unique_ptr<ListItem>(item));
  StructureChanged();
  return item;
}

void ListView::DeleteItem(int index) {
  ListItem* item = Items(index);
  // Deleting the selected row clears the selection and reports the deselection before the row is
  // freed, without asking OnChanging.
  if (item == selected_) {
    selected_ = nullptr;
    SelectItem(item, false);
  }
  items_.erase(items_.begin() + index);
  StructureChanged();
}

void ListView::Clear() {
  // Like DeleteItem: the selected row is reported deselected, without OnChanging, before every row
  // is freed.
  if (ListItem* old = selected_) {
    selected_ = nullptr;
    SelectItem(old, false);
  }
  items_.clear();
  StructureChanged();
}

void ListView::EndUpdate() {
  // EndUpdate at zero is ignored. The last one replays any pending change as one ModelChanged.
  if (updating_ > 0 && --updating_ == 0 && updatePending_) StructureChanged();
}

void ListView::StructureChanged() {
  // During an update only the flag is set, and EndUpdate shows the change later.
  updatePending_ = updating_ > 0;
  if (!updatePending_) ModelChanged();
}

void ListView::ItemChanged(ListItem& item) {
  // During an update a row change is folded into the pending full refresh.
  if (updating_ > 0) {
    updatePending_ = true;
    return;
  }
  // The row's index is read when the pushed call runs, not at the time of the push.
  Push([this, &item](NativeWidgets& native) { native.ShowListItem(*this, item.Index()); });
}

void ListView::FontChanged() {
  Widget::FontChanged();
  ModelChanged();
}

bool ListView::CanChange(ListItem* item) {
  bool allow = true;
  OnChanging(this, item, allow);
  return allow;
}

void ListView::SelectItem(ListItem* item, bool selected) { OnSelectItem(this, item, selected); }

void ListView::SetSelected(ListItem* item) {
  // Both the old and the new row must be allowed to change; a refusal by either leaves everything
  // as it was.
  if (item == selected_) return;
  if (selected_ && !CanChange(selected_)) return;
  if (item && !CanChange(item)) return;
  ListItem* old = selected_;
  selected_ = item;
  // The model is updated first, then the old row's deselection is reported, then the new row's
  // selection.
  ModelChanged();
  if (old) SelectItem(old, false);
  if (item) SelectItem(item, true);
}

int ListView::RowHeight() {
  Canvas canvas;
  canvas.SetDevice(CurrentBackend().MeasuringDevice());
  canvas.GetFont().Assign(&GetFont());
  // A row is the font's text height plus 3, and the header is 4 more than a row.
  return canvas.TextHeight(u"Wg") + 3;
}

int ListView::HeaderHeight() { return RowHeight() + 4; }

ListItem* ListView::ItemAtPos(Point point) {
  const int top = HeaderHeight();
  // Points above the header's bottom or outside the client width hit nothing. With a header of 23
  // and rows of 19, y 50 is row 1.
  if (point.y < top || point.x < 0 || point.x >= ClientWidth()) return nullptr;
  const int index = (point.y - top) / std::max(RowHeight(), 1);
  return index < ItemCount() ? Items(index) : nullptr;
}

void ListView::Notice(WidgetNotice notice, std::intptr_t argument, std::intptr_t& result) {
  // Notices about indexes outside the rows are ignored.
  if (argument < 0 || argument >= ItemCount()) return;
  ListItem* item = Items(static_cast<int>(argument));
  switch (notice) {
    case ItemChanging:
      // A result of 1 reports the refusal back to whoever sent the notice.
      if (!CanChange(item)) result = 1;
      return;
    case ItemSelected:
      // The platform has already changed its own selection, so this only updates selected_ and
      // reports it.
      if (selected_ == item) return;
      selected_ = item;
      SelectItem(item, true);
      return;
    case ItemDeselected:
      if (selected_ != item) return;
      selected_ = nullptr;
      SelectItem(item, false);
      return;
    default: return;
  }
}

void ListView::DefaultHandler(Message& message) {
  if (Native()) {
    Widget::DefaultHandler(message);
    return;
  }
  // What the platform's list view would do with the key or the press.
  if (message.msg == msg::KeyDown && (message.wParam == vk::Up || message.wParam == vk::Down)) {
    if (ItemCount() > 0)
      SetItemIndex(std::clamp(ItemIndex() + (message.wParam == vk::Down ? 1 : -1), 0, ItemCount() - 1));
    return;
  }
  if (message.msg == msg::LButtonDown) {
    // A click on a row also goes through SetSelected; a click on no row is swallowed.
    if (ListItem* item = ItemAtPos({PointX(message.lParam), PointY(message.lParam)})) SetSelected(item);
    return;
  }
  Widget::DefaultHandler(message);
}

}  // namespace toolkit
