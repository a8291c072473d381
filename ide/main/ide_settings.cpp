/*
 * Keeps the editor's look as name=value lines. Load fills lines_ from the file, IntegerOf reads a
 * key through ParseDecimal and a range check, ApplyTo sets an editor from the keys, KeepInRange
 * clamps options to the same ranges, and Store writes the keys back. unread_ marks a file that
 * failed to read, so Store reads it again first and, while that still throws, writes nothing over
 * it.
 */
#include "ide/main/ide_settings.h"

#include <algorithm>

#include "editor/control/code_edit.h"
#include "editor/dialog/options_container.h"
#include "ide/main/list_file.h"
#include "platform/filesystem.h"
#include "toolkit/core/exceptions.h"

namespace ide {

using toolkit::String;

namespace {

// What the editor can show sensibly; anything else is a damaged file.
constexpr int kMinFontSize = 4;
constexpr int kMaxFontSize = 200;
constexpr int kMaxRightEdge = 1024;
constexpr int kMaxExtraLineSpacing = 100;

// Accepts blanks, one sign, digits and blanks, and nothing else: " -12 " gives -12, while "+",
// "12px" and "1 2" fail. Past 1,000,000 it fails at once, so the running sum cannot overflow and
// the int cast keeps its value.
bool ParseDecimal(toolkit::StringView text, int& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  const bool negative = i < text.size() && text[i] == u'-';
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
  const size_t first = i;
  long long number = 0;
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
    number = number * 10 + (text[i] - u'0');
    if (number > 1000000) return false;
    ++i;
  }
  while (i < text.size() && text[i] == u' ') ++i;
  if (i == first || i != text.size()) return false;
  value = int(negative ? -number : number);
  return true;
}

String SettingsErrorText(const std::exception& error) {
  if (const auto* own = dynamic_cast<const toolkit::Exception*>(&error)) return own->Message();
  return toolkit::FromUtf8(error.what());
}

}  // namespace

// The list is cleared first, so a missing file leaves every key unset and the editor's defaults in
// force.
void TfSettings::Load() {
  lines_.Clear();
  unread_ = false;
  if (!platform::FileExists(fileName_)) return;
  try {
    lines_.SetText(ReadListFile(fileName_));
  } catch (const std::exception& error) {
    lines_.Clear();
    unread_ = true;
    String message = SettingsErrorText(error);
    message += u": its settings are not used, and it is not written over";
    throw toolkit::FileStreamError(message);
  }
}

bool TfSettings::IntegerOf(toolkit::StringView name, int low, int high, int& value) const {
  int parsed = 0;
  if (!ParseDecimal(lines_.Values(name), parsed) || parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

void TfSettings::ApplyTo(editor::TCustomCodeEdit& edit) const {
  const String fontName = lines_.Values(u"Font-Name");
  if (!fontName.empty()) edit.GetFont().SetName(fontName);
  int value = 0;
  if (IntegerOf(u"Font-Size", kMinFontSize, kMaxFontSize, value)) edit.GetFont().SetSize(value);
  if (IntegerOf(u"RightEdge", 0, kMaxRightEdge, value)) edit.SetRightEdge(value);
  if (IntegerOf(u"ExtraLineSpacing", 0, kMaxExtraLineSpacing, value)) edit.SetExtraLineSpacing(value);
}

void TfSettings::KeepInRange(editor::TCodeEditorOptionsContainer& options) {
  options.Font().SetSize(std::clamp(options.Font().Size(), kMinFontSize, kMaxFontSize));
  options.RightEdge = std::clamp(options.RightEdge, 0, kMaxRightEdge);
  options.ExtraLineSpacing = std::clamp(options.ExtraLineSpacing, 0, kMaxExtraLineSpacing);
}

// If the last read failed it is retried here; when Load throws again nothing below runs and the
// file is not written over. Lines other than the four keys are kept as read.
void TfSettings::Store(const editor::TCodeEditorOptionsContainer& options) {
  if (unread_) Load();
  lines_.SetValue(u"Font-Name", options.Font().Name());
  lines_.SetValue(u"Font-Size", toolkit::IntToString(options.Font().Size()));
  lines_.SetValue(u"RightEdge", toolkit::IntToString(options.RightEdge));
  lines_.SetValue(u"ExtraLineSpacing", toolkit::IntToString(options.ExtraLineSpacing));
  lines_.SaveToFile(fileName_);
}

}  // namespace ide
