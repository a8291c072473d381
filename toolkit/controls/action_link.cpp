#include "toolkit/controls/action_link.h"

#include "toolkit/controls/menus.h"
#include "toolkit/controls/tool_bar.h"

namespace toolkit {

ActionLink::ActionLink(Component* client, Action& action, ToolButton* button, MenuItem* item)
    : Component(client), action_(&action), button_(button), item_(item) {
  action.FreeNotification(this);
  action.OnChange.Add(Method<void(Object*)>(this, &ActionLink::ActionChanged));
  if (button_) button_->OnClick = NotifyEvent(this, &ActionLink::ClientClicked);
  if (item_) item_->OnClick = NotifyEvent(this, &ActionLink::ClientClicked);
  ActionChanged(&action);
}

ActionLink::~ActionLink() {
  if (action_) action_->OnChange.Remove(Method<void(Object*)>(this, &ActionLink::ActionChanged));
}

void ActionLink::Notification(Component* component, Operation operation) {
  Component::Notification(component, operation);
  if (operation == Operation::Remove && component == action_) action_ = nullptr;
}

void ActionLink::ActionChanged(Object*) {
  if (!action_) return;
  if (button_) {
    button_->SetHint(action_->Hint().empty() ? action_->Caption() : action_->Hint());
    button_->SetImageIndex(action_->ImageIndex());
    button_->SetEnabled(action_->Enabled());
    if (button_->Style() == ToolButtonStyle::Check) button_->SetDown(action_->Checked());
  }
  if (item_) {
    item_->SetCaption(action_->Caption());
    item_->SetHint(action_->Hint());
    item_->SetShortCut(action_->GetShortCut());
    item_->SetImageIndex(action_->ImageIndex());
    item_->SetEnabled(action_->Enabled());
    item_->SetChecked(action_->Checked());
  }
}

// A check button has already toggled itself: the action's check decides.
// Executing may free the client and this link with it (a menu rebuilt by
// the action), so nothing of it is touched once the action ran.
void ActionLink::ClientClicked(Object*) {
  Action* action = action_;
  if (action && !action->Execute()) ActionChanged(action);
}

void LinkAction(ToolButton& button, Action& action) { new ActionLink(&button, action, &button, nullptr); }

void LinkAction(MenuItem& item, Action& action) { new ActionLink(&item, action, nullptr, &item); }

}  // namespace toolkit
