// The menu a control pops up on a context-menu request, and the drop-down
// menus of tool buttons: its items are shown where Popup says.
#pragma once
#include "toolkit/controls/menus.h"
#include "toolkit/core/geometry.h"

namespace toolkit {

class PopupMenu : public Menu {
 public:
  explicit PopupMenu(Component* owner) : Menu(owner) {}

  String ClassName() const override { return u"PopupMenu"; }

  // Off: controls leave the menu to their own code.
  bool AutoPopup = true;
  // The component whose request showed the menu last; forgotten when freed.
  Component* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(Component* component);

  // Shows the menu at a screen point: tells OnPopup, then lets the user
  // choose (where the platform has menus) and clicks the item chosen.
  virtual void Popup(int x, int y);
  Point PopupPoint() const { return popupPoint_; }
  NotifyEvent OnPopup;

 protected:
  void Notification(Component* component, Operation operation) override;

 private:
  Component* popupComponent_ = nullptr;
  Point popupPoint_;
};

}  // namespace toolkit
