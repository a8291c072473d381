/*
 * Keeps a list box's items and chosen index, and plays its keys and clicks itself when no platform
 * control is there. Changes to the items, the font or the index all go through ModelChanged.
 * Choices made by the user fire OnClick, whether they come from the platform (Notice) or from the
 * emulated keys and clicks. SetItemIndex does not fire it.
 */
#include "toolkit/controls/list_box.h"

#include <algorithm>

#include "toolkit/core/virtual_keys.h"

namespace toolkit {

ListBox::ListBox(Component* owner) : Widget(owner, WidgetKind::ListBox) {
  SetBounds(0, 0, 121, 97);
  SetColor(clWindow);
  // OnClick reports a choice, not every press.
  ControlStyle &= ~csClickEvents;
  items_.OnChange = NotifyEvent(this, &ListBox::ItemsChanged);
}

ListBox::~ListBox() { items_.OnChange = nullptr; }

void ListBox::ItemsChanged(Object*) {
  // An index beyond the shortened list falls back to -1.
  if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
  ModelChanged();
}

void ListBox::FontChanged() {
  Widget::FontChanged();
  ModelChanged();
}

void ListBox::SetItemIndex(int index) {
  // Out-of-range indexes, including those below -1, mean no choice.
  if (index < -1 || index >= items_.Count()) index = -1;
  itemIndex_ = index;
  ModelChanged();
}

int ListBox::ItemHeight() {
  Canvas canvas;
  canvas.SetDevice(CurrentBackend().MeasuringDevice());
  canvas.GetFont().Assign(&GetFont());
  // The row height is the text height of the current font on the backend's measuring device.
  return canvas.TextHeight(u"Wg");
}

int ListBox::ItemAtPos(Point point) {
  if (point.y < 0) return -1;
  // Rows stack down from y 0: with a height of 16, y 40 is row 2. The max guards against a zero
  // height.
  const int index = point.y / std::max(ItemHeight(), 1);
  return index < items_.Count() ? index : -1;
}

void ListBox::Choose(int index) {
  // Choosing the current item again fires no click.
  if (index == itemIndex_) return;
  itemIndex_ = index;
  ModelChanged();
  Widget::Click();
}

void ListBox::Notice(WidgetNotice notice, std::intptr_t argument, std::intptr_t&) {
  if (notice != ItemChosen) return;
  // The platform control shows the choice already.
  itemIndex_ = argument >= 0 && argument < items_.Count() ? static_cast<int>(argument) : -1;
  // The click fires even when the argument was out of range and cleared the choice.
  Widget::Click();
}

void ListBox::DefaultHandler(Message& message) {
  if (Native()) {
    Widget::DefaultHandler(message);
    return;
  }
  // What the platform's list box would do with the key or the press.
  if (message.msg == msg::KeyDown && (message.wParam == vk::Up || message.wParam == vk::Down)) {
    if (items_.Count() > 0)
      Choose(std::clamp(itemIndex_ + (message.wParam == vk::Down ? 1 : -1), 0, items_.Count() - 1));
    return;
  }
  if (message.msg == msg::LButtonDown) {
    const int index = ItemAtPos({PointX(message.lParam), PointY(message.lParam)});
    if (index >= 0) Choose(index);
    return;
  }
  Widget::DefaultHandler(message);
}

}  // namespace toolkit
