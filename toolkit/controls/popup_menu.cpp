/*
 * Remembers where the menu was last shown and which component it serves, and shows its item tree
 * through the platform chrome, clicking the item the user picks.
 */
#include "toolkit/controls/popup_menu.h"

#include "toolkit/controls/native_chrome.h"

namespace toolkit {

void PopupMenu::SetPopupComponent(Component* component) {
  if (component == popupComponent_) return;
  if (popupComponent_) popupComponent_->RemoveFreeNotification(this);
  popupComponent_ = component;
  // Registering means Notification is told, and clears the pointer, when the component is freed.
  if (component) component->FreeNotification(this);
}

void PopupMenu::Popup(int x, int y) {
  popupPoint_ = {x, y};
  // OnPopup runs before the emptiness and chrome checks, so a handler can fill an empty menu, and
  // headless code still hears of the request.
  OnPopup(this);
  NativeChrome* chrome = CurrentChrome();
  if (!chrome || Items().Count() == 0) return;
  if (MenuItem* chosen = chrome->TrackPopup(Items(), popupPoint_)) chosen->Click();
}

void PopupMenu::Notification(Component* component, Operation operation) {
  Menu::Notification(component, operation);
  if (operation == Operation::Remove && component == popupComponent_) popupComponent_ = nullptr;
}

}  // namespace toolkit
