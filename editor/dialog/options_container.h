// TCodeEditorOptionsContainer: the editor's settings held apart from any
// editor, copied out of one (Assign) and into one (AssignTo), so that a
// dialog can edit them and several editors can share them.
#pragma once
#include "editor/options/bookmark_options.h"
#include "editor/control/code_edit_types.h"
#include "editor/options/gutter.h"
#include "editor/keys/key_strokes.h"
#include "editor/options/selected_color.h"
#include "toolkit/core/component.h"
#include "toolkit/graphics/graphics_objects.h"

namespace editor {

class TCustomCodeEdit;

inline constexpr TCodeEditorOptions kContainerDefaultOptions = 0x064C0833;

class TCodeEditorOptionsContainer : public toolkit::Component {
 public:
  explicit TCodeEditorOptionsContainer(toolkit::Component* owner);

  toolkit::String ClassName() const override { return u"TCodeEditorOptionsContainer"; }
  // From an editor or from another container; anything else is refused as
  // persistent objects refuse it.
  void Assign(const toolkit::Persistent* source) override;
  // Into an editor (through its setters) or another container.
  void AssignTo(toolkit::Persistent* dest) const override;
  // A freed bookmark image list is dropped, never handed on to editors.
  void Notification(toolkit::Component* component, toolkit::Operation operation) override;

  TCodeEditorOptions Options = kContainerDefaultOptions;
  toolkit::Color Color = toolkit::clWindow;
  int ExtraLineSpacing = 0;
  int RightEdge = 80;
  toolkit::Color RightEdgeColor = toolkit::clSilver;
  bool WantTabs = true;
  TCodeEditCaretType InsertCaret = TCodeEditCaretType::ctVerticalLine;
  TCodeEditCaretType OverwriteCaret = TCodeEditCaretType::ctBlock;
  bool HideSelection = false;
  int MaxScrollWidth = 1024;
  int MaxUndo = 1024;
  int TabWidth = 8;

  toolkit::Font& Font() { return font_; }
  const toolkit::Font& Font() const { return font_; }
  void SetFont(const toolkit::Font& font) { font_.Assign(&font); }
  TCodeBookMarkOpt& BookMarkOptions() { return bookMarkOptions_; }
  const TCodeBookMarkOpt& BookMarkOptions() const { return bookMarkOptions_; }
  void SetBookMarkOptions(const TCodeBookMarkOpt& options) { bookMarkOptions_.Assign(&options); }
  TCodeGutter& Gutter() { return gutter_; }
  const TCodeGutter& Gutter() const { return gutter_; }
  void SetGutter(const TCodeGutter& gutter) { gutter_.Assign(&gutter); }
  TCodeSelectedColor& SelectedColor() { return selectedColor_; }
  const TCodeSelectedColor& SelectedColor() const { return selectedColor_; }
  TCodeEditKeyStrokes& Keystrokes() { return keystrokes_; }
  const TCodeEditKeyStrokes& Keystrokes() const { return keystrokes_; }
  void SetKeystrokes(const TCodeEditKeyStrokes& keystrokes) { keystrokes_.Assign(&keystrokes); }

 private:
  void CopyFrom(const TCustomCodeEdit& editor);
  void CopyFrom(const TCodeEditorOptionsContainer& other);
  void CopyTo(TCustomCodeEdit& editor) const;

  toolkit::Font font_;
  TCodeBookMarkOpt bookMarkOptions_;
  TCodeGutter gutter_;
  TCodeSelectedColor selectedColor_;
  TCodeEditKeyStrokes keystrokes_;
};

}  // namespace editor
