/*
 * Shows the script's open, save and folder dialogs for the "dialog" handler. DoDialog picks the
 * kind from whichever named argument is present, and FileDialog builds a kit file dialog from the
 * arguments. Each path returns the chosen path, or empty text when the dialog is cancelled.
 */
#include "host/ui/ui_dialog.h"

#include "host/kit/file_dialog.h"
#include "host/kit/folder_dialog.h"
#include "host/kit/kit_state.h"
#include "host/kit/message_loop.h"
#include "runtime/tree/value_node.h"
#include "runtime/value/convert.h"

using namespace runtime;

namespace host::ui {

namespace {

Text FileDialog(bool save, TextView filter, CValueList* args) {
  const Text file = CValueList::GetText(args, QT("file"), QT(""), 1);
  uint32_t options = kit::kFileOverwritePrompt;
  if (!save) {
    options = kit::kFileMustExist;
    // Position 2 is read as "multi" for an open dialog and as "defext" for a save dialog.
    if (CValueList::GetBool(args, QT("multi"), false, 2)) options |= kit::kFileAllowMultiSelect;
  }
  // The dialog starts in the file argument's folder part.
  kit::TKitFileDialog dialog = kit::NewFileDialog(QT(""), FolderPart(file), options);
  dialog.save = save;
  dialog.fileName = file;
  dialog.filter = Text(filter);
  if (save) dialog.defaultExtension = CValueList::GetText(args, QT("defext"), QT(""), 2);
  // A cancelled dialog yields empty text rather than the preset file name.
  return kit::ExecuteFileDialog(dialog) ? dialog.fileName : Text();
}

Text FolderDialog(TextView path) {
  kit::TKitFolderDialog dialog = kit::NewFolderDialog(QT(""), 0);
  dialog.SetInitialFolder(path);
  return kit::ChooseFolder(dialog) ? dialog.folder : Text();
}

}  // namespace

// A close already posted to the main form (show -1) is handled first: made
// inside the dialog's loop, it would destroy the dialog with its owner.
void DoDialog(CContext&, CNode*, CValueList* args, Value& result) {
  if (kit::MainForm()) kit::ProcessMessages();
  if (CValue* open = CValueList::GetArg(args, QT("open"), 0)) {
    result.SetText(FileDialog(false, ToText(open->ValueRef()), args));
  } else if (CValue* save = CValueList::GetArg(args, QT("save"), 0)) {
    result.SetText(FileDialog(true, ToText(save->ValueRef()), args));
  } else {
    result.SetText(FolderDialog(CValueList::GetText(args, QT("path"), QT(""), 0)));
  }
}

Text FolderPart(TextView fileName) {
  // The last ':', '\' or '/' ends the folder and is kept with it: "C:\docs\a.txt" gives
  // "C:\docs\", "C:a.txt" gives "C:", and "a.txt" gives empty text.
  const size_t end = fileName.find_last_of(QT(":\\/"));
  return end == TextView::npos ? Text() : Text(fileName.substr(0, end + 1));
}

}  // namespace host::ui
