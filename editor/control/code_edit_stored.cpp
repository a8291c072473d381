// What the editor stores beyond its plain properties, and what it does
// once loaded and when renamed.
#include "editor/control/code_edit.h"
#include "editor/keys/key_stroke_changes.h"
#include "toolkit/core/filer.h"

namespace editor {

namespace {

bool IsBlankChar(toolkit::Char c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

toolkit::StringView Trimmed(toolkit::StringView text) {
  while (!text.empty() && IsBlankChar(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankChar(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

// Only the differences from the default bindings are stored, so an editor
// loaded later gets the defaults of its own version plus these changes.
void TCustomCodeEdit::DefineProperties(toolkit::Filer& filer) {
  CustomControl::DefineProperties(filer);
  const TCodeKeystrokeChanges changes = KeystrokeChangesFromDefaults(keystrokes_);
  filer.DefineProperty(
      u"RemovedKeystrokes", [this](const toolkit::String& text) { RemoveKeystrokesOfText(keystrokes_, text); },
      [changes] { return changes.Removed; }, !changes.Removed.empty());
  filer.DefineProperty(
      u"AddedKeystrokes", [this](const toolkit::String& text) { AddKeystrokesOfText(keystrokes_, text); },
      [changes] { return changes.Added; }, !changes.Added.empty());
}

void TCustomCodeEdit::Loaded() {
  CustomControl::Loaded();
  // What setters skip while loading.
  if (highlighter_) ReadHighlighter();
  GutterChanged(this);
  UpdateScrollBars();
}

// While designing, a text that shows the name follows it.
void TCustomCodeEdit::SetName(const toolkit::String& name) {
  const bool follow = (ComponentState() & toolkit::csDesigning) && !(ComponentState() & toolkit::csLoading) &&
                      Trimmed(Text()) == Name();
  CustomControl::SetName(name);
  if (follow) SetText(name);
}

}  // namespace editor
