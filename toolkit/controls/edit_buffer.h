// The text of an edit box as the toolkit keeps it: the text, the selection
// (a caret where it is empty), the modified flag, and the keys of the
// platform's edit control played on them where no platform control is there.
#pragma once
#include <cstdint>

#include "toolkit/controls/native_widgets.h"
#include "toolkit/core/shortcut.h"

namespace toolkit {

class EditBuffer {
 public:
  const String& Text() const { return text_; }
  // A new text unselected, the caret at its start; not a modification.
  void SetText(const String& text);
  // The text as the platform control left it: the selection is kept within it.
  void TakeText(const String& text);
  TextRange Selection() const { return selection_; }
  // Clamped to the text; a negative length selects to the end.
  void Select(int start, int length);
  String SelectedText() const;
  // Replaces the selection and leaves the caret behind the new text.
  void ReplaceSelection(StringView text);
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  // A typed character (a line break only when lines are allowed) and the
  // editing keys; true when the text changed.
  bool TypeChar(Char key, bool multiLine);
  bool EditKey(std::uint16_t key, ShiftState shift);
  // Whether EditKey handles the key.
  static bool IsEditKey(std::uint16_t key);

 private:
  // Moves the caret (extending the selection from its anchor with Shift).
  void MoveCaret(int to, bool extend);
  int Caret() const;
  int Anchor() const;

  String text_;
  TextRange selection_;
  // Where the caret is within the selection: at its end unless moved left.
  bool caretAtStart_ = false;
  bool modified_ = false;
};

}  // namespace toolkit
