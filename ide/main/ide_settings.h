// The IDE's settings: name=value lines in a file beside the program. Only
// the editor's look is kept ("Font-Name", "Font-Size", "RightEdge",
// "ExtraLineSpacing"); a key that is missing, or whose value is no decimal
// integer within reason, leaves the editor's own default.
#pragma once
#include "toolkit/core/string_list.h"

namespace editor {
class TCodeEditorOptionsContainer;
class TCustomCodeEdit;
}  // namespace editor

namespace ide {

class TfSettings {
public:
  explicit TfSettings(toolkit::String fileName) : fileName_(std::move(fileName)) {}

  // Reads the file when it exists. One that cannot be read raises and
  // leaves the settings empty.
  void Load();
  // New tabs take the four keys.
  void ApplyTo(editor::TCustomCodeEdit& edit) const;
  // Sets the four keys from the options and writes the file; raises when
  // it could not be written (the old file stays as it was). A file that
  // could not be read is read first: while it still cannot be, this raises
  // and writes nothing, so no key of it is lost.
  void Store(const editor::TCodeEditorOptionsContainer& options);
  // Brings the font size, right edge and line spacing within the ranges the
  // settings keep, so that what the tabs take now is what the next start
  // reads.
  static void KeepInRange(editor::TCodeEditorOptionsContainer& options);

  toolkit::String Value(toolkit::StringView name) const { return lines_.Values(name); }

private:
  // The key's integer when it holds one within [low, high].
  bool IntegerOf(toolkit::StringView name, int low, int high, int& value) const;

  toolkit::String fileName_;
  toolkit::StringList lines_;
  bool unread_ = false;
};

}  // namespace ide
