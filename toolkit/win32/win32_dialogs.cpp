/*
 * Runs the common dialogs (open and save, colour, font and the message box), each owned by the
 * active window. Every method turns a toolkit request into the dialog's structure and writes the
 * answer back only when the user confirms. FileDialogFilter and FileDialogNames convert between
 * toolkit strings and the dialog's NUL-separated lists.
 */
#include "toolkit/win32/win32_dialogs.h"

#include "toolkit/win32/windows_api.h"

#include <cderr.h>

#include <array>

#include "toolkit/core/exceptions.h"
#include "toolkit/win32/gdi_device.h"
#include "toolkit/win32/log_font.h"

namespace toolkit::win32 {

namespace {

// Room for every name a multiple selection may answer (a name may be as
// long as the platform allows); what does not fit is an error, not a cut name.
constexpr std::size_t kSingleFileBuffer = 32768;
// Multiple selection gets 1<<20 wide characters.
constexpr std::size_t kMultiFileBuffer = 1 << 20;

// Only the low 24 bits, the RGB part of a COLORREF, are kept.
COLORREF Ref(Color color) { return static_cast<COLORREF>(ColorToRgb(color)) & 0xFFFFFF; }

String FromWide(const wchar_t* text, std::size_t length) { return String(reinterpret_cast<const Char*>(text), length); }

DWORD FileDialogFlags(OpenOptions options) {
  // OFN_EXPLORER makes a multiple selection answer as NUL-separated names, which is the form
  // FileDialogNames reads.
  DWORD flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_LONGNAMES;
  if (options & of::OverwritePrompt) flags |= OFN_OVERWRITEPROMPT;
  if (options & of::HideReadOnly) flags |= OFN_HIDEREADONLY;
  if (options & of::AllowMultiSelect) flags |= OFN_ALLOWMULTISELECT;
  if (options & of::PathMustExist) flags |= OFN_PATHMUSTEXIST;
  if (options & of::FileMustExist) flags |= OFN_FILEMUSTEXIST;
  if (options & of::NoChangeDir) flags |= OFN_NOCHANGEDIR;
  return flags;
}

}  // namespace

// Each '|' becomes NUL and the list ends with a double NUL, so "Text|*.txt" becomes
// "Text\0*.txt\0\0". An empty filter gives a lone NUL, but the caller then passes nullptr.
std::wstring FileDialogFilter(const String& filter) {
  std::wstring pairs;
  for (Char c : filter) pairs += c == u'|' ? L'\0' : static_cast<wchar_t>(c);
  if (!pairs.empty()) pairs += L'\0';
  pairs += L'\0';
  return pairs;
}

// One part is already a full path. With several parts, the first is the folder and the rest are
// names, so "C:\dir\0a.txt\0b.txt\0\0" gives C:\dir\a.txt and C:\dir\b.txt. A root such as "C:\"
// already ends in a backslash. Reading stops at the first empty string or at the buffer's end.
std::vector<String> FileDialogNames(const wchar_t* buffer, std::size_t size) {
  std::vector<String> parts;
  std::size_t at = 0;
  while (at < size && buffer[at]) {
    std::size_t end = at;
    while (end < size && buffer[end]) ++end;
    parts.push_back(FromWide(buffer + at, end - at));
    at = end + 1;
  }
  if (parts.size() <= 1) return parts;
  String folder = parts.front();
  if (folder.back() != u'\\') folder += u'\\';
  std::vector<String> names;
  for (std::size_t i = 1; i < parts.size(); ++i) names.push_back(folder + parts[i]);
  return names;
}

bool Win32Dialogs::RunFileDialog(const FileDialogRequest& request, FileDialogAnswer& answer) {
  const bool multi = (request.options & of::AllowMultiSelect) != 0;
  // The buffer is at least long enough for the starting name plus terminators, and zero-filled so
  // that name is terminated.
  std::vector<wchar_t> buffer(std::max(multi ? kMultiFileBuffer : kSingleFileBuffer, request.fileName.size() + 2), L'\0');
  std::copy(request.fileName.begin(), request.fileName.end(), buffer.begin());
  const std::wstring filter = FileDialogFilter(request.filter);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = ::GetActiveWindow();
  dialog.lpstrFilter = request.filter.empty() ? nullptr : filter.c_str();
  dialog.nFilterIndex = static_cast<DWORD>(request.filterIndex);
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.lpstrInitialDir = request.initialDir.empty() ? nullptr : Wide(request.initialDir);
  dialog.lpstrTitle = request.title.empty() ? nullptr : Wide(request.title);
  dialog.lpstrDefExt = request.defaultExt.empty() ? nullptr : Wide(request.defaultExt);
  dialog.Flags = FileDialogFlags(request.options);
  const BOOL chosen = request.save ? ::GetSaveFileNameW(&dialog) : ::GetOpenFileNameW(&dialog);
  if (!chosen) {
    // Only an answer too big for the buffer throws. Cancel and every other error return false.
    if (::CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
      throw InvalidOperation(u"The files chosen in the dialog \"" + request.title + u"\" are too many to take");
    return false;
  }
  answer.files = FileDialogNames(buffer.data(), buffer.size());
  // The chosen filter index is written back so the caller can start the next dialog on it.
  answer.filterIndex = static_cast<int>(dialog.nFilterIndex);
  return !answer.files.empty();
}

bool Win32Dialogs::ChooseColor(Color& color, std::vector<Color>& customColors) {
  std::array<COLORREF, 16> custom{};
  // The dialog needs 16 custom slots, and unused ones start white. All 16 are written back, so
  // customColors always ends with 16 entries.
  custom.fill(RGB(255, 255, 255));
  for (std::size_t i = 0; i < custom.size() && i < customColors.size(); ++i) custom[i] = Ref(customColors[i]);
  CHOOSECOLORW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = ::GetActiveWindow();
  dialog.rgbResult = Ref(color);
  dialog.lpCustColors = custom.data();
  dialog.Flags = CC_RGBINIT | CC_ANYCOLOR;
  if (!::ChooseColorW(&dialog)) return false;
  color = static_cast<Color>(dialog.rgbResult);
  customColors.assign(custom.begin(), custom.end());
  return true;
}

bool Win32Dialogs::ChooseFont(Font& font) {
  LOGFONTW log = LogFontOf(font);
  CHOOSEFONTW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = ::GetActiveWindow();
  dialog.lpLogFont = &log;
  dialog.rgbColors = Ref(font.FontColor());
  // The dialog starts from the font's own LOGFONT, and CF_EFFECTS adds colour, underline and
  // strikeout.
  dialog.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
  if (!::ChooseFontW(&dialog)) return false;
  TakeLogFont(log, font);
  font.SetColor(static_cast<Color>(dialog.rgbColors));
  return true;
}

int Win32Dialogs::MessageBox(StringView text, StringView caption, unsigned style) {
  // Returns the pressed button's identifier from MessageBoxW, or 0 when the box cannot be shown.
  return ::MessageBoxW(::GetActiveWindow(), Wide(String(text)), Wide(String(caption)), style);
}

}  // namespace toolkit::win32
