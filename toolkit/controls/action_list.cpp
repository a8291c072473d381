/*
 * Keeps commands as components that carry a caption, hint, short-cuts, check, enabled state and
 * image index. Each setter announces a real change through OnChange, so whatever shows the action
 * can follow it. Each action is in at most one ActionList. The action keeps the pointer to its
 * list, and the list keeps a vector of its actions; SetActionList updates both sides together. The
 * list finds an action by short-cut and runs every action's update handler.
 */
#include "toolkit/controls/action_list.h"

#include <algorithm>

#include "toolkit/core/exceptions.h"
#include "toolkit/graphics/image_list.h"

namespace toolkit {

Action::Action(Component* owner) : Component(owner) {}

// Leaving the list on destruction keeps the list's vector from holding a pointer to a freed
// action.
Action::~Action() { SetActionList(nullptr); }

// Setting the same list returns early, so an action is never pushed twice. Otherwise it is erased
// from the old list's vector before it is appended to the new one.
void Action::SetActionList(ActionList* list) {
  if (list == actionList_) return;
  if (actionList_) {
    auto& actions = actionList_->actions_;
    actions.erase(std::find(actions.begin(), actions.end(), this));
  }
  actionList_ = list;
  if (list) list->actions_.push_back(this);
}

// Every setter calls this only when the value really differs, so repeated sets notify nobody.
void Action::Changed() { OnChange.CallAll(this); }

void Action::SetCaption(const String& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Changed();
}

void Action::SetHint(const String& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  Changed();
}

void Action::SetShortCut(ShortCut shortCut) {
  if (shortCut == shortCut_) return;
  shortCut_ = shortCut;
  Changed();
}

// scNone never matches, even when the action has no primary short-cut and shortCut_ is scNone too.
bool Action::HasShortCut(ShortCut shortCut) const {
  if (shortCut == scNone) return false;
  return shortCut == shortCut_ ||
         std::find(SecondaryShortCuts.begin(), SecondaryShortCuts.end(), shortCut) != SecondaryShortCuts.end();
}

void Action::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Changed();
}

void Action::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed();
}

void Action::SetImageIndex(int index) {
  if (index == imageIndex_) return;
  imageIndex_ = index;
  Changed();
}

bool Action::Update() {
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

// Update runs first so its handler can disable the action before the check below. The automatic
// check flips before OnExecute, so the handler sees the new state.
bool Action::Execute() {
  Update();
  if (!enabled_) return false;
  if (AutoCheck) SetChecked(!checked_);
  OnExecute(this);
  return true;
}

ActionList::ActionList(Component* owner) : Component(owner) {}

// Each call erases the last action from actions_, so the loop shrinks the vector to empty.
ActionList::~ActionList() {
  while (!actions_.empty()) actions_.back()->SetActionList(nullptr);
}

Action* ActionList::Actions(int index) const {
  if (index < 0 || index >= ActionCount()) ThrowListIndexError(index);
  return actions_[static_cast<std::size_t>(index)];
}

void ActionList::SetImages(ImageList* images) {
  images_.Set(images);
}

void ActionList::Notification(Component* component, Operation operation) {
  Component::Notification(component, operation);
  images_.Forget(component, operation);
}

// Only the first matching action is tried. A disabled match returns false at once, and later
// actions with the same key are never asked.
bool ActionList::IsShortCut(ShortCut shortCut) {
  for (Action* action : actions_)
    if (action->HasShortCut(shortCut)) return action->Execute();
  return false;
}

void ActionList::UpdateActions() {
  // An update handler may move actions between lists: walk a copy.
  const std::vector<Action*> actions = actions_;
  // An action taken out of this list by an earlier handler in the loop is skipped rather than
  // updated.
  for (Action* action : actions)
    if (std::find(actions_.begin(), actions_.end(), action) != actions_.end()) action->Update();
}

}  // namespace toolkit
