/*
 * Builds menus as trees of MenuItem, where each item owns its children and points to its parent.
 * The root item made by a Menu points back to it, so a change anywhere climbs to the root and
 * calls the menu's Changed. Each item takes a command number from a process-wide map when
 * constructed and frees it when destroyed, so FromCommand can turn a platform menu's number into
 * the living item. Menu::IsShortCut searches the visible, enabled tree depth-first and clicks the
 * first match. MainMenu puts the menu on a window's menu bar through the native chrome.
 */
#include "toolkit/controls/menus.h"

#include <algorithm>
#include <map>

#include "toolkit/controls/native_chrome.h"
#include "toolkit/controls/win_control.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/graphics/image_list.h"

namespace toolkit {

namespace {

// Platform menus report a 16-bit number; the living items own theirs.
std::map<int, MenuItem*>& Commands() {
  static std::map<int, MenuItem*> commands;
  return commands;
}

int TakeCommand(MenuItem* item) {
  static int next = 0;
  auto& commands = Commands();
  // Numbers cycle through 1 to 65535, skipping those in use, and go on from the last one handed
  // out: after 65535 comes 1.
  do next = next % 0xFFFF + 1;
  while (commands.count(next));
  commands[next] = item;
  return next;
}

String WithoutAccessMark(StringView caption) {
  String plain;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // An ampersand is dropped and the next character is kept as plain text: "&File" gives "File",
    // "&&" gives "&", and a trailing & is kept.
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

MenuItem* FindShortCut(MenuItem& item, ShortCut shortCut) {
  for (int i = 0; i < item.Count(); ++i) {
    MenuItem* child = item.Items(i);
    // A hidden or disabled item is skipped together with its whole subtree.
    if (!child->Visible() || !child->Enabled()) continue;
    if (child->GetShortCut() == shortCut) return child;
    // Depth-first: an item's own short-cut is checked before its children, and an earlier
    // sibling's subtree before later siblings.
    if (MenuItem* found = FindShortCut(*child, shortCut)) return found;
  }
  return nullptr;
}

}  // namespace

MenuItem::MenuItem(Component* owner) : Component(owner), command_(TakeCommand(this)) {}

MenuItem::~MenuItem() {
  // Each child is detached before it is deleted, so its destructor does not call Remove on this
  // item while this item is being torn down.
  while (!items_.empty()) {
    MenuItem* child = items_.back();
    items_.pop_back();
    child->parent_ = nullptr;
    delete child;
  }
  // Leaving the parent's list also reports the change to the menu.
  if (parent_) parent_->Remove(this);
  // Frees the command number for reuse by TakeCommand.
  Commands().erase(command_);
}

MenuItem* MenuItem::FromCommand(int command) {
  const auto it = Commands().find(command);
  return it == Commands().end() ? nullptr : it->second;
}

void MenuItem::SetCaption(const String& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Changed();
}

void MenuItem::SetShortCut(ShortCut shortCut) {
  if (shortCut == shortCut_) return;
  shortCut_ = shortCut;
  Changed();
}

void MenuItem::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  // Checking a radio item unchecks the siblings in its group directly, without their own Changed;
  // the one Changed below covers them all.
  if (checked && radioItem_ && parent_)
    for (MenuItem* sibling : parent_->items_)
      if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_) sibling->checked_ = false;
  Changed();
}

void MenuItem::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed();
}

void MenuItem::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed();
}

void MenuItem::SetRadioItem(bool radio) {
  if (radio == radioItem_) return;
  radioItem_ = radio;
  Changed();
}

void MenuItem::SetGroupIndex(int group) {
  if (group == groupIndex_) return;
  groupIndex_ = group;
  Changed();
}

void MenuItem::SetImageIndex(int index) {
  if (index == imageIndex_) return;
  imageIndex_ = index;
  Changed();
}

MenuItem* MenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) ThrowListIndexError(index);
  return items_[static_cast<std::size_t>(index)];
}

int MenuItem::IndexOf(const MenuItem* item) const {
  const auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void MenuItem::Add(MenuItem* item) { Insert(Count(), item); }

void MenuItem::Insert(int index, MenuItem* item) {
  if (!item) throw InvalidOperation(u"Menu item is nil");
  // An item cannot hold itself, directly or further down.
  for (const MenuItem* up = this; up; up = up->parent_)
    if (up == item) throw InvalidOperation(u"Menu inserted twice");
  if (index < 0 || index > Count()) ThrowListIndexError(index);
  if (item->parent_) {
    MenuItem* former = item->parent_;
    // Within the same parent, removing the item first shifts the later items down, so an index
    // past its old place drops by one: moving a to 2 in [a,b,c] gives [b,a,c].
    if (former == this && former->IndexOf(item) < index) --index;
    former->Remove(item);
  }
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  Changed();
}

void MenuItem::Remove(MenuItem* item) {
  const int index = IndexOf(item);
  if (index < 0) return;
  items_.erase(items_.begin() + index);
  item->parent_ = nullptr;
  Changed();
}

// The item's destructor takes it out of this list.
void MenuItem::Delete(int index) { delete Items(index); }

// Each deleted child removes itself from items_ in its destructor, which is what lets the loop
// end.
void MenuItem::Clear() {
  while (!items_.empty()) delete items_.back();
}

MenuItem* MenuItem::Find(StringView caption) const {
  // Access marks are ignored on both sides, so "&Open" finds "Op&en". Only direct children are
  // searched, and the first match wins.
  const String wanted = WithoutAccessMark(caption);
  for (MenuItem* item : items_)
    if (WithoutAccessMark(item->caption_) == wanted) return item;
  return nullptr;
}

Menu* MenuItem::GetMenu() const {
  const MenuItem* root = this;
  while (root->parent_) root = root->parent_;
  // Only the root carries the menu pointer, so a detached subtree gives null and its changes are
  // reported nowhere.
  return root->menu_;
}

void MenuItem::Click() {
  // A disabled item ignores clicks, including short-cuts routed to it.
  if (!enabled_) return;
  // With AutoCheck a radio item always becomes checked, while a plain item toggles.
  if (AutoCheck) SetChecked(radioItem_ || !checked_);
  OnClick(this);
}

void MenuItem::Changed() {
  if (Menu* menu = GetMenu()) menu->Changed();
}

// The root item holds the top-level items, and its menu_ link is what GetMenu finds.
Menu::Menu(Component* owner) : Component(owner), items_(new MenuItem(this)) { items_->menu_ = this; }

Menu::~Menu() {
  // The items go while the menu can still hear of them going.
  items_->menu_ = nullptr;
  delete items_;
}

void Menu::SetImages(ImageList* images) {
  // Changed runs only when Set answers true.
  if (images_.Set(images)) Changed();
}

bool Menu::IsShortCut(ShortCut shortCut) {
  // scNone never matches, so items without a short-cut are never found.
  if (shortCut == scNone) return false;
  MenuItem* item = FindShortCut(*items_, shortCut);
  if (!item) return false;
  item->Click();
  return true;
}

void Menu::Notification(Component* component, Operation operation) {
  Component::Notification(component, operation);
  if (images_.Forget(component, operation)) Changed();
}

// Detaching from the window clears its menu bar, if the window has a handle.
MainMenu::~MainMenu() { SetWindow(nullptr); }

void MainMenu::SetWindow(WinControl* window) {
  if (window == window_) return;
  if (window_) {
    // The old window's menu bar is cleared only when the window has a handle; the free
    // notification is dropped either way.
    if (NativeChrome* chrome = CurrentChrome(); chrome && window_->HandleAllocated())
      chrome->SetMenuBar(window_->Handle(), nullptr);
    window_->RemoveFreeNotification(this);
  }
  window_ = window;
  // The free notification lets Notification clear window_ when the window is removed.
  if (window) window->FreeNotification(this);
  Changed();
}

void MainMenu::Changed() {
  NativeChrome* chrome = CurrentChrome();
  // Without native chrome or a window nothing is shown. SetWindow ends with this call, which puts
  // the menu on the new window's bar.
  if (chrome && window_) chrome->SetMenuBar(window_->Handle(), this);
}

void MainMenu::Notification(Component* component, Operation operation) {
  Menu::Notification(component, operation);
  if (operation == Operation::Remove && component == window_) window_ = nullptr;
}

}  // namespace toolkit
