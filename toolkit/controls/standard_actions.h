// The standard edit actions (cut, copy, paste, select all, undo, delete):
// without handlers of their own they act on the focused control, which
// answers through Control::UpdateAction and ExecuteAction. With no focused
// control, or one that does not answer, the action is disabled.
#pragma once
#include "toolkit/controls/action_list.h"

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

}  // namespace toolkit
