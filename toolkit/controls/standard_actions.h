// The standard edit actions (cut, copy, paste, select all, undo, delete)
// and search actions (find, find next, replace): without handlers of their
// own they act on the focused control, which answers through
// Control::UpdateAction and ExecuteAction. With no focused control, or one
// that does not answer, the action is disabled.
#pragma once
#include "toolkit/controls/action_list.h"
#include "toolkit/controls/find_dialogs.h"

namespace toolkit {

class Control;

class EditAction : public Action {
 public:
  using Action::Action;
  String ClassName() const override { return u"EditAction"; }

  bool Update() override;
  bool Execute() override;
  // The control that has the focus, or none.
  static Control* FocusedControl();

 protected:
  void Describe(StringView caption, StringView hint, ShortCut shortCut);
};

class EditCut : public EditAction {
 public:
  explicit EditCut(Component* owner);
  String ClassName() const override { return u"EditCut"; }
};

class EditCopy : public EditAction {
 public:
  explicit EditCopy(Component* owner);
  String ClassName() const override { return u"EditCopy"; }
};

class EditPaste : public EditAction {
 public:
  explicit EditPaste(Component* owner);
  String ClassName() const override { return u"EditPaste"; }
};

class EditSelectAll : public EditAction {
 public:
  explicit EditSelectAll(Component* owner);
  String ClassName() const override { return u"EditSelectAll"; }
};

class EditUndo : public EditAction {
 public:
  explicit EditUndo(Component* owner);
  String ClassName() const override { return u"EditUndo"; }
};

class EditDelete : public EditAction {
 public:
  explicit EditDelete(Component* owner);
  String ClassName() const override { return u"EditDelete"; }
};

// Find and replace own their dialog; the control that executes them
// attaches itself to it.
class SearchFind : public EditAction {
 public:
  explicit SearchFind(Component* owner);
  String ClassName() const override { return u"SearchFind"; }
  FindDialog& Dialog() { return *dialog_; }

 private:
  FindDialog* dialog_;
};

class SearchReplace : public EditAction {
 public:
  explicit SearchReplace(Component* owner);
  String ClassName() const override { return u"SearchReplace"; }
  ReplaceDialog& Dialog() { return *dialog_; }

 private:
  ReplaceDialog* dialog_;
};

// Searches again for the text of its find action's dialog, or runs the
// find action while there is none.
class SearchFindNext : public EditAction {
 public:
  explicit SearchFindNext(Component* owner);
  String ClassName() const override { return u"SearchFindNext"; }
  SearchFind* SearchFindAction() const { return searchFind_; }
  void SetSearchFindAction(SearchFind* action);

 protected:
  void Notification(Component* component, Operation operation) override;

 private:
  SearchFind* searchFind_ = nullptr;
};

}  // namespace toolkit
