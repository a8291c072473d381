/*
 * Holds the colours and font style of one highlighter attribute, and calls Changed only when a
 * value actually changes. It saves and loads these values as three integers under a subkey named
 * after the attribute. A load applies only the values that were present, each through its setter,
 * so each changed value sends its own notification.
 */
#include "editor/highlight/highlighter_attributes.h"

#include <utility>

namespace editor {

TCodeHighlighterAttributes::TCodeHighlighterAttributes(toolkit::String name, toolkit::String friendlyName)
    : friendlyName_(std::move(friendlyName)), name_(std::move(name)) {}

void TCodeHighlighterAttributes::Assign(const toolkit::Persistent* source) {
  const auto* other = dynamic_cast<const TCodeHighlighterAttributes*>(source);
  if (!other) {
    Persistent::Assign(source);
    return;
  }
  // Copying the name does not count as a change and fires nothing.
  name_ = other->name_;
  const bool differs =
      background_ != other->background_ || foreground_ != other->foreground_ || style_ != other->style_;
  background_ = other->background_;
  foreground_ = other->foreground_;
  style_ = other->style_;
  // Assign sends at most one notification, however many of the three values differ.
  if (differs) Changed();
}

void TCodeHighlighterAttributes::SetBackground(toolkit::Color color) {
  if (color == background_) return;
  background_ = color;
  Changed();
}

void TCodeHighlighterAttributes::SetForeground(toolkit::Color color) {
  if (color == foreground_) return;
  foreground_ = color;
  Changed();
}

void TCodeHighlighterAttributes::SetStyle(TCodeFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TCodeHighlighterAttributes::KeepAsDefaults() {
  // The defaults record the current values only; nothing in this file reads them back.
  backgroundDefault_ = background_;
  foregroundDefault_ = foreground_;
  styleDefault_ = style_;
}

namespace {

toolkit::String SubKey(toolkit::StringView key, toolkit::StringView name) {
  toolkit::String path(key);
  // For example, key "Editor" and name "Comment" give "Editor\Comment".
  path += u'\\';
  path += name;
  return path;
}

// Reads one integer when it is there: false only for a value of the wrong kind.
bool ReadPresent(const toolkit::SettingsStore& store, toolkit::SettingsRoot root, const toolkit::String& key,
                 toolkit::StringView name, std::optional<std::int32_t>& value) {
  value = store.ReadInteger(root, key, name);
  // If ReadInteger gives nothing while the value exists, the value is of another kind.
  return value || !store.ValueExists(root, key, name);
}

}  // namespace

bool TCodeHighlighterAttributes::ReadFromRegistry(const toolkit::SettingsStore& store, toolkit::SettingsRoot root,
                                                  toolkit::StringView key) {
  const toolkit::String path = SubKey(key, name_);
  if (!store.KeyExists(root, path)) return false;
  std::optional<std::int32_t> background, foreground, style;
  // Each read comes before && ok, so all three values are attempted even after a failure.
  bool ok = ReadPresent(store, root, path, u"Background", background);
  ok = ReadPresent(store, root, path, u"Foreground", foreground) && ok;
  ok = ReadPresent(store, root, path, u"Style", style) && ok;
  // A missing value leaves the current one in place.
  if (background) SetBackground(*background);
  if (foreground) SetForeground(*foreground);
  // Only the four style bits are kept; any other bits stored in the value are dropped.
  if (style) SetStyle(*style & (fsBold | fsItalic | fsUnderline | fsStrikeOut));
  return ok;
}

bool TCodeHighlighterAttributes::WriteToRegistry(toolkit::SettingsStore& store, toolkit::SettingsRoot root,
                                                 toolkit::StringView key) const {
  const toolkit::String path = SubKey(key, name_);
  if (!store.CreateKey(root, path)) return false;
  bool ok = store.WriteInteger(root, path, u"Background", background_);
  ok = store.WriteInteger(root, path, u"Foreground", foreground_) && ok;
  // The style is written even when an earlier write failed.
  return store.WriteInteger(root, path, u"Style", style_) && ok;
}

}  // namespace editor
