// Actions: named commands with a caption, hint, short-cuts, check and
// enabled state that menus, buttons and keys share; an action list holds
// them, finds one by short-cut and lets each update itself on idle.
#pragma once
#include <vector>

#include "toolkit/core/component.h"
#include "toolkit/core/method_chain.h"
#include "toolkit/core/shortcut.h"
#include "toolkit/graphics/image_list.h"

namespace toolkit {

class ActionList;

class Action : public Component {
 public:
  explicit Action(Component* owner);
  ~Action() override;
  String ClassName() const override { return u"Action"; }

  ActionList* GetActionList() const { return actionList_; }
  // Moves the action into the list (out of its old one; nullptr: none).
  void SetActionList(ActionList* list);

  String Category;
  const String& Caption() const { return caption_; }
  void SetCaption(const String& caption);
  const String& Hint() const { return hint_; }
  void SetHint(const String& hint);
  ShortCut GetShortCut() const { return shortCut_; }
  void SetShortCut(ShortCut shortCut);
  // Further keys that execute the action; menus show only the first.
  std::vector<ShortCut> SecondaryShortCuts;
  bool HasShortCut(ShortCut shortCut) const;
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  // Executing flips the check first.
  bool AutoCheck = false;

  // Runs OnUpdate; false without a handler.
  virtual bool Update();
  // Updates, then, when enabled, flips an automatic check and runs
  // OnExecute; false when disabled (nothing ran).
  virtual bool Execute();

  NotifyEvent OnExecute;
  // Sets the state (enabled, checked) from the program's state; run on idle.
  NotifyEvent OnUpdate;
  // Menu items and buttons showing the action hear of every change.
  MethodList<void(Object*)> OnChange;

 private:
  void Changed();

  ActionList* actionList_ = nullptr;
  String caption_;
  String hint_;
  ShortCut shortCut_ = scNone;
  bool checked_ = false;
  bool enabled_ = true;
  int imageIndex_ = -1;
};

class ActionList : public Component {
 public:
  explicit ActionList(Component* owner);
  ~ActionList() override;
  String ClassName() const override { return u"ActionList"; }

  int ActionCount() const { return static_cast<int>(actions_.size()); }
  Action* Actions(int index) const;

  ImageList* Images() const { return images_.Get(); }
  void SetImages(ImageList* images);

  // The first action with this short-cut decides: updated, then executed
  // when enabled. True when it ran; a disabled one lets the key through.
  bool IsShortCut(ShortCut shortCut);
  // Lets every action update itself.
  void UpdateActions();

 protected:
  void Notification(Component* component, Operation operation) override;

 private:
  friend class Action;
  std::vector<Action*> actions_;
  ImageListReference images_{this};
};

}  // namespace toolkit
