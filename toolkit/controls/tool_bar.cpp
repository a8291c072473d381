/*
 * Implements tool buttons and the bar that owns them; every setter that changes a button calls
 * Changed, which calls ModelChanged on the bar. Clicks and drop-down requests arrive either as
 * platform messages carrying a button's command number, handled in Dispatch, or, with no platform
 * tool bar, as mouse releases hit-tested against ButtonRect's own layout.
 */
#include "toolkit/controls/tool_bar.h"

#include <algorithm>

#include "toolkit/controls/popup_menu.h"
#include "toolkit/core/exceptions.h"

namespace toolkit {

namespace {

// Sizes where no platform measures them.
constexpr int kSeparatorWidth = 8;
constexpr int kArrowWidth = 12;
constexpr int kBarMargin = 2;

}  // namespace

ToolButton::ToolButton(ToolBar& bar, ToolButtonStyle style, int command)
    : Component(&bar), bar_(bar), style_(style), command_(command) {}

// Clearing the menu removes this button's free-notification registration before the button goes
// away.
ToolButton::~ToolButton() { SetDropdownMenu(nullptr); }

int ToolButton::Index() const {
  const auto& buttons = bar_.buttons_;
  const auto it = std::find(buttons.begin(), buttons.end(), this);
  return it == buttons.end() ? -1 : static_cast<int>(it - buttons.begin());
}

void ToolButton::SetStyle(ToolButtonStyle style) {
  if (style == style_) return;
  style_ = style;
  if (style != ToolButtonStyle::Check) down_ = false;
  Changed();
}

void ToolButton::SetCaption(const String& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Changed();
}

void ToolButton::SetImageIndex(int index) {
  if (index == imageIndex_) return;
  imageIndex_ = index;
  Changed();
}

void ToolButton::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed();
}

void ToolButton::SetDown(bool down) {
  if (down == down_) return;
  down_ = down;
  // The others are released by writing down_ directly, so no nested SetDown runs and only one
  // Changed follows.
  if (down && grouped_)
    for (ToolButton* other : Group())
      if (other != this) other->down_ = false;
  Changed();
}

void ToolButton::SetGrouped(bool grouped) {
  if (grouped == grouped_) return;
  grouped_ = grouped;
  Changed();
}

void ToolButton::SetDropdownMenu(PopupMenu* menu) {
  if (menu == dropdownMenu_) return;
  if (dropdownMenu_) dropdownMenu_->RemoveFreeNotification(this);
  dropdownMenu_ = menu;
  if (menu) menu->FreeNotification(this);
}

void ToolButton::Notification(Component* component, Operation operation) {
  Component::Notification(component, operation);
  if (operation == Operation::Remove && component == dropdownMenu_) dropdownMenu_ = nullptr;
}

std::vector<ToolButton*> ToolButton::Group() const {
  const auto& buttons = bar_.buttons_;
  const auto self = static_cast<std::size_t>(Index());
  // Only grouped check buttons extend the run; this button is the starting point either way, so
  // the group ends at the first neighbour on each side that is not a grouped check button.
  auto inGroup = [](const ToolButton* b) { return b->grouped_ && b->style_ == ToolButtonStyle::Check; };
  std::size_t first = self;
  while (first > 0 && inGroup(buttons[first - 1])) --first;
  std::size_t last = self;
  while (last + 1 < buttons.size() && inGroup(buttons[last + 1])) ++last;
  return {buttons.begin() + static_cast<std::ptrdiff_t>(first), buttons.begin() + static_cast<std::ptrdiff_t>(last) + 1};
}

void ToolButton::Click() {
  if (!enabled_ || style_ == ToolButtonStyle::Separator) return;
  // A check button toggles unless it is grouped and already down while AllowAllUp is false; then
  // it stays down, but OnClick still fires.
  if (style_ == ToolButtonStyle::Check && (!down_ || !grouped_ || bar_.AllowAllUp)) SetDown(!down_);
  OnClick(this);
}

void ToolButton::Changed() { bar_.ModelChanged(); }

ToolBar::ToolBar(Component* owner) : ChromeControl(owner, ChromeKind::ToolBar) {
  // The height is one button plus a margin above and below: 22 + 2 * 2 = 26.
  SetBounds(0, 0, 150, ButtonHeight() + 2 * kBarMargin);
  SetAlign(Align::Top);
}

ToolBar::~ToolBar() {
  while (!buttons_.empty()) DeleteButton(ButtonCount() - 1);
  SetImages(nullptr);
}

ToolButton* ToolBar::Buttons(int index) const {
  if (index < 0 || index >= ButtonCount()) ThrowListIndexError(index);
  return buttons_[static_cast<std::size_t>(index)];
}

ToolButton* ToolBar::AddButton(ToolButtonStyle style) {
  // Commands start at 1 and only increase, so a number is never reused within one bar, even after
  // deletions.
  auto* button = new ToolButton(*this, style, nextCommand_++);
  buttons_.push_back(button);
  ModelChanged();
  return button;
}

void ToolBar::DeleteButton(int index) {
  // Buttons throws for a bad index before anything is erased; the pointer leaves the list before
  // it is deleted.
  ToolButton* button = Buttons(index);
  buttons_.erase(buttons_.begin() + index);
  delete button;
  ModelChanged();
}

ToolButton* ToolBar::ButtonOfCommand(int command) const {
  for (ToolButton* button : buttons_)
    if (button->command_ == command) return button;
  return nullptr;
}

void ToolBar::SetImages(ImageList* images) {
  if (images_.Set(images)) ModelChanged();
}

void ToolBar::ImagesChanged(Object*) { ModelChanged(); }

void ToolBar::Notification(Component* component, Operation operation) {
  ChromeControl::Notification(component, operation);
  if (images_.Forget(component, operation)) ModelChanged();
}

Rect ToolBar::ButtonRect(int index) {
  if (index < 0 || index >= ButtonCount()) return {};
  // With a platform tool bar its own measurements are used; the loop below is the fallback layout.
  if (NativeChrome* chrome = Chrome()) return chrome->ButtonRect(*this, index);
  int left = 0;
  for (int i = 0;; ++i) {
    const ToolButtonStyle style = buttons_[static_cast<std::size_t>(i)]->style_;
    const int width = style == ToolButtonStyle::Separator ? kSeparatorWidth
                      : style == ToolButtonStyle::DropDown ? ButtonWidth() + kArrowWidth
                                                           : ButtonWidth();
    // Example: a separator, a drop-down and a button give spans 0 to 8, 8 to 43 and 43 to 66, each
    // 2 to 24 high; the index check above guarantees the loop reaches this return.
    if (i == index) return {left, kBarMargin, left + width, kBarMargin + ButtonHeight()};
    left += width;
  }
}

int ToolBar::ButtonAt(int x, int y) {
  for (int i = 0; i < ButtonCount(); ++i)
    if (buttons_[static_cast<std::size_t>(i)]->style_ != ToolButtonStyle::Separator && ButtonRect(i).Contains({x, y}))
      return i;
  return -1;
}

void ToolBar::DropDown(int index) {
  ToolButton* button = Buttons(index);
  PopupMenu* menu = button->dropdownMenu_;
  if (!button->enabled_ || !menu) return;
  const Rect rect = ButtonRect(index);
  // The menu opens at the button's bottom-left corner in screen coordinates and is told which
  // button popped it up.
  const Point below = ClientToScreen({rect.left, rect.bottom});
  menu->SetPopupComponent(button);
  menu->Popup(below.x, below.y);
}

void ToolBar::Dispatch(Message& message) {
  if (message.msg == cn::Command) {
    // wParam carries the command number given by AddButton; an unknown number is ignored.
    if (ToolButton* button = ButtonOfCommand(static_cast<int>(message.wParam))) button->Click();
    return;
  }
  if (message.msg == cn::Notify && message.wParam == ButtonDropDown) {
    // For a drop-down request the command number arrives in lParam instead.
    if (ToolButton* button = ButtonOfCommand(static_cast<int>(message.lParam))) DropDown(button->Index());
    return;
  }
  ChromeControl::Dispatch(message);
}

void ToolBar::MouseMove(ShiftState shift, int x, int y) {
  // The application's hint shows the hint of the button under the mouse.
  const int index = ButtonAt(x, y);
  SetHint(index >= 0 ? buttons_[static_cast<std::size_t>(index)]->hint_ : String());
  ChromeControl::MouseMove(shift, x, y);
}

void ToolBar::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
  // The platform's tool bar reports its own clicks.
  const int index = button == MouseButton::Left && !Chrome() ? ButtonAt(x, y) : -1;
  if (index >= 0) {
    ToolButton* hit = buttons_[static_cast<std::size_t>(index)];
    // The last 12 pixels of a drop-down button are the arrow: with the span 8 to 43, x from 31 on
    // opens the menu.
    const bool onArrow = hit->style_ == ToolButtonStyle::DropDown && x >= ButtonRect(index).right - kArrowWidth;
    if (onArrow) {
      DropDown(index);
    } else {
      hit->Click();
    }
  }
  ChromeControl::MouseUp(button, shift, x, y);
}

void ToolBar::ShowModel(NativeChrome& chrome) { chrome.ShowToolBar(*this); }

}  // namespace toolkit
