// Tool buttons and menu items that show an action: its caption, hint, image,
// enabled state and check follow the action's changes, and a click executes
// it. The link is owned by the button or item, so it goes with it; an action
// freed first is simply forgotten.
#pragma once
#include "toolkit/controls/action_list.h"

namespace toolkit {

class MenuItem;
class ToolButton;

class ActionLink : public Component {
 public:
  ~ActionLink() override;
  String ClassName() const override { return u"ActionLink"; }

  Action* GetAction() const { return action_; }

 protected:
  void Notification(Component* component, Operation operation) override;

 private:
  friend void LinkAction(ToolButton& button, Action& action);
  friend void LinkAction(MenuItem& item, Action& action);
  ActionLink(Component* client, Action& action, ToolButton* button, MenuItem* item);
  void ActionChanged(Object*);
  void ClientClicked(Object*);

  Action* action_;
  ToolButton* button_;
  MenuItem* item_;
};

// The button (or item) takes the action's look now and whenever it changes,
// and executes the action when clicked. A button keeps its own caption empty:
// tool bars show images.
void LinkAction(ToolButton& button, Action& action);
void LinkAction(MenuItem& item, Action& action);

}  // namespace toolkit
