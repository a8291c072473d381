/*
 * Runs the shell's folder browser for a TKitFolderDialog and copies the chosen path back into it.
 * NewFolderDialog fills the title and option bits. ChooseFolder turns those bits into BIF_ flags
 * through FolderDialogFlags and passes the dialog itself as the callback's data, so BrowseCallback
 * can run the script hooks and preselect the initial folder. A hook's script error is caught by
 * ErrorRelay::Guard while the shell's frames are on the stack, and RaisePending raises it once the
 * browser has returned.
 */
#include "host/kit/folder_dialog.h"

#include <shlobj.h>

#include <iterator>
#include <string>

#include "host/error_relay.h"
#include "host/kit/kit_api.h"
#include "host/kit/kit_control.h"
#include "host/kit/kit_state.h"

using namespace runtime;

namespace host::kit {

namespace {

// Bit n of the options selects entry n, so this order fixes what each option bit means. For
// example, bit 0 is BIF_BROWSEFORCOMPUTER and bit 4 is BIF_RETURNONLYFSDIRS; bits 9 and above
// select nothing.
constexpr UINT kFolderOptionFlags[] = {
    BIF_BROWSEFORCOMPUTER, BIF_BROWSEFORPRINTER, BIF_DONTGOBELOWDOMAIN, BIF_RETURNFSANCESTORS, BIF_RETURNONLYFSDIRS,
    BIF_STATUSTEXT,        BIF_BROWSEINCLUDEFILES, BIF_EDITBOX,         BIF_NEWDIALOGSTYLE,
};
constexpr uint32_t kDefaultFolderOptions = kFolderReturnOnlyFsDirs;
// The display-name buffer and the path: MAX_PATH and one.
constexpr size_t kFolderBuffer = 261;

void RunHook(TKitFolderHook hook, void* data, HWND window) {
  if (!hook) return;
  // The guard keeps a script error from unwinding through the shell's callback frames;
  // ChooseFolder raises it after the browser closes.
  ErrorRelay::Guard(0, [&] {
    hook(data, window);
    return 0;
  });
}

int CALLBACK BrowseCallback(HWND window, UINT message, LPARAM, LPARAM data) {
  // The request's lParam carries the address of the caller's dialog, which stays alive for the
  // whole browse.
  auto* dialog = reinterpret_cast<TKitFolderDialog*>(data);
  if (message == BFFM_INITIALIZED) {
    RunHook(dialog->onInit, dialog->hookData, window);
    // With an empty initial folder, the browser opens at its own default.
    if (!dialog->InitialFolder().empty()) {
      // The converted text must outlive the Send, because the message passes a pointer into it.
      const api::SysText folder = api::SysTextOf(dialog->InitialFolder());
      api::Send(window, api::kSetFolderSelection, TRUE, reinterpret_cast<LPARAM>(folder.c_str()));
    }
  } else if (message == BFFM_SELCHANGED) {
    RunHook(dialog->onSelect, dialog->hookData, window);
  }
  return 0;
}

}  // namespace

// Trailing backslashes are stripped, but a drive root keeps one. For example, "D:\Data\\" becomes
// "D:\Data", and "C:\\" becomes "C:" and then "C:\".
void TKitFolderDialog::SetInitialFolder(TextView path) {
  Text folder(path);
  while (!folder.empty() && folder.back() == QT('\\')) folder.pop_back();
  if (!folder.empty() && folder.back() == QT(':')) folder.push_back(QT('\\'));
  initialFolder_ = std::move(folder);
}

TKitFolderDialog NewFolderDialog(TextView title, uint32_t options) {
  TKitFolderDialog dialog;
  dialog.title = Text(title);
  dialog.options = options;
  return dialog;
}

UINT FolderDialogFlags(uint32_t options) {
  // Zero means no bits were chosen, so the default is used. For example, options 0x11 yields
  // BIF_BROWSEFORCOMPUTER | BIF_RETURNONLYFSDIRS.
  if (options == 0) options = kDefaultFolderOptions;
  UINT flags = 0;
  for (size_t bit = 0; bit < std::size(kFolderOptionFlags); ++bit)
    if (options & (1u << bit)) flags |= kFolderOptionFlags[bit];
  return flags;
}

// Answers true only when the chosen item has a file system path. On cancel, or for an item without
// a path, dialog.folder is emptied.
bool ChooseFolder(TKitFolderDialog& dialog) {
  api::SysChar displayName[kFolderBuffer] = {};
  const api::SysText title = api::SysTextOf(dialog.title);
  api::FolderRequest request{};
  request.hwndOwner = dialog.owner;
  // Without an explicit owner, the main form's window owns the browser.
  if (!request.hwndOwner && MainForm()) request.hwndOwner = MainForm()->Window();
  request.pszDisplayName = displayName;
  request.lpszTitle = title.empty() ? nullptr : title.c_str();
  request.ulFlags = FolderDialogFlags(dialog.options);
  request.lpfn = &BrowseCallback;
  request.lParam = reinterpret_cast<LPARAM>(&dialog);

  PIDLIST_ABSOLUTE chosen = api::BrowseForFolder(&request);
  // The path is written with up to MAX_PATH characters and the NUL.
  api::SysChar path[kFolderBuffer] = {};
  const bool hasPath = chosen && api::PathFromIdList(chosen, path);
  // The item list is freed whether or not it gave a path, and before a pending script error is
  // raised, so raising never leaks it.
  if (chosen) ::CoTaskMemFree(chosen);
  ErrorRelay::RaisePending();
  dialog.folder = hasPath ? api::TextOfSys(path) : Text();
  return hasPath;
}

}  // namespace host::kit
