/*
 * Copies every editor setting field by field between a container and an editor or another
 * container. Assign and AssignTo only choose the direction by the dynamic type of the other
 * object, and the three Copy methods do the work. Reading from an editor uses its getters and
 * writing into one uses its setters. The font, bookmark, gutter, keystroke and selection-colour
 * objects are copied with their own Assign.
 */
#include "editor/dialog/options_container.h"

#include "editor/control/code_edit.h"

namespace editor {

TCodeEditorOptionsContainer::TCodeEditorOptionsContainer(toolkit::Component* owner)
    : Component(owner), bookMarkOptions_(this), keystrokes_(this) {
  font_.SetName(u"Courier New");
  font_.SetSize(8);
  // Default bindings are loaded so that a new container holds a usable key map before anything is
  // assigned to it.
  keystrokes_.LoadDefaultBindings();
}

void TCodeEditorOptionsContainer::Assign(const toolkit::Persistent* source) {
  if (const auto* editor = dynamic_cast<const TCustomCodeEdit*>(source)) return CopyFrom(*editor);
  if (const auto* other = dynamic_cast<const TCodeEditorOptionsContainer*>(source)) return CopyFrom(*other);
  Component::Assign(source);
}

void TCodeEditorOptionsContainer::AssignTo(toolkit::Persistent* dest) const {
  if (auto* editor = dynamic_cast<TCustomCodeEdit*>(dest)) return CopyTo(*editor);
  // Copying into another container is done by that container's CopyFrom, so both directions share
  // one list of fields.
  if (auto* other = dynamic_cast<TCodeEditorOptionsContainer*>(dest)) return other->CopyFrom(*this);
  Component::AssignTo(dest);
}

void TCodeEditorOptionsContainer::Notification(toolkit::Component* component, toolkit::Operation operation) {
  Component::Notification(component, operation);
  // Only the image list the bookmark options refer to is dropped, and only while it is being
  // removed, so the container never keeps a pointer to a freed list.
  if (operation == toolkit::Operation::Remove && component != nullptr && component == bookMarkOptions_.BookmarkImages())
    bookMarkOptions_.SetBookmarkImages(nullptr);
}

void TCodeEditorOptionsContainer::CopyFrom(const TCustomCodeEdit& constEditor) {
  // The editor hands out its option objects only for writing; nothing here changes them.
  auto& editor = const_cast<TCustomCodeEdit&>(constEditor);
  font_.Assign(&editor.GetFont());
  bookMarkOptions_.Assign(&editor.BookMarkOptions());
  gutter_.Assign(&editor.Gutter());
  keystrokes_.Assign(&editor.Keystrokes());
  selectedColor_.Assign(&editor.SelectedColor());
  Color = editor.GetColor();
  Options = editor.Options();
  ExtraLineSpacing = editor.ExtraLineSpacing();
  HideSelection = editor.HideSelection();
  InsertCaret = editor.InsertCaret();
  OverwriteCaret = editor.OverwriteCaret();
  MaxScrollWidth = editor.MaxScrollWidth();
  MaxUndo = editor.MaxUndo();
  RightEdge = editor.RightEdge();
  RightEdgeColor = editor.RightEdgeColor();
  TabWidth = editor.TabWidth();
  WantTabs = editor.WantTabs;
}

void TCodeEditorOptionsContainer::CopyFrom(const TCodeEditorOptionsContainer& other) {
  // Assigning a container to itself does nothing, so no sub-object is asked to copy from itself.
  if (&other == this) return;
  font_.Assign(&other.font_);
  bookMarkOptions_.Assign(&other.bookMarkOptions_);
  gutter_.Assign(&other.gutter_);
  keystrokes_.Assign(&other.keystrokes_);
  selectedColor_.Assign(&other.selectedColor_);
  Color = other.Color;
  Options = other.Options;
  ExtraLineSpacing = other.ExtraLineSpacing;
  HideSelection = other.HideSelection;
  InsertCaret = other.InsertCaret;
  OverwriteCaret = other.OverwriteCaret;
  MaxScrollWidth = other.MaxScrollWidth;
  MaxUndo = other.MaxUndo;
  RightEdge = other.RightEdge;
  RightEdgeColor = other.RightEdgeColor;
  TabWidth = other.TabWidth;
  WantTabs = other.WantTabs;
}

void TCodeEditorOptionsContainer::CopyTo(TCustomCodeEdit& editor) const {
  // Each value goes through the editor's own setter, as a change from code would; WantTabs is the
  // only one written as a plain field.
  editor.GetFont().Assign(&font_);
  editor.BookMarkOptions().Assign(&bookMarkOptions_);
  editor.Gutter().Assign(&gutter_);
  editor.Keystrokes().Assign(&keystrokes_);
  editor.SelectedColor().Assign(&selectedColor_);
  editor.SetColor(Color);
  editor.SetOptions(Options);
  editor.SetExtraLineSpacing(ExtraLineSpacing);
  editor.SetHideSelection(HideSelection);
  editor.SetInsertCaret(InsertCaret);
  editor.SetOverwriteCaret(OverwriteCaret);
  editor.SetMaxScrollWidth(MaxScrollWidth);
  editor.SetMaxUndo(MaxUndo);
  editor.SetRightEdge(RightEdge);
  editor.SetRightEdgeColor(RightEdgeColor);
  editor.SetTabWidth(TabWidth);
  editor.WantTabs = WantTabs;
}

}  // namespace editor
