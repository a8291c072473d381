/*
 * Runs the common dialogs through the current backend's dialog service. Each Execute copies the
 * component's settings into the backend call and copies the result back only when the user
 * confirmed, so a cancel leaves the component as it was. MessageBox passes its arguments straight
 * to the backend.
 */
#include "toolkit/controls/common_dialogs.h"

#include "toolkit/graphics/backend.h"

namespace toolkit {

// Answers the buttons a message box of this style shows, in order, judged by the button bits
// alone; any value outside the five named sets, including none set, gives a lone Ok.
std::vector<int> MessageBoxButtons(unsigned style) {
  switch (style & mb::ButtonsMask) {
    case mb::OkCancel: return {id::Ok, id::Cancel};
    case mb::AbortRetryIgnore: return {id::Abort, id::Retry, id::Ignore};
    case mb::YesNoCancel: return {id::Yes, id::No, id::Cancel};
    case mb::YesNo: return {id::Yes, id::No};
    case mb::RetryCancel: return {id::Retry, id::Cancel};
    default: return {id::Ok};
  }
}

bool OpenDialog::Execute() {
  FileDialogRequest request;
  request.save = Saving();
  request.title = Title;
  request.filter = Filter;
  request.filterIndex = FilterIndex;
  request.initialDir = InitialDir;
  request.fileName = FileName;
  request.defaultExt = DefaultExt;
  request.options = Options;
  FileDialogAnswer answer;
  // A refusal, or a confirmation that names no file, leaves Files, FileName and FilterIndex as
  // they were.
  if (!CurrentBackend().Dialogs().RunFileDialog(request, answer) || answer.files.empty()) return false;
  files_.Clear();
  for (const String& name : answer.files) files_.Add(name);
  FileName = answer.files.front();
  FilterIndex = answer.filterIndex;
  return true;
}

bool ColorDialog::Execute() {
  Color chosen = SelectedColor;
  if (!CurrentBackend().Dialogs().ChooseColor(chosen, CustomColors)) return false;
  SelectedColor = chosen;
  return true;
}

bool FontDialog::Execute() {
  Font chosen;
  // Working on a copy keeps font_ unchanged when the user cancels.
  chosen.Assign(&font_);
  if (!CurrentBackend().Dialogs().ChooseFont(chosen)) return false;
  font_.Assign(&chosen);
  return true;
}

int MessageBox(StringView text, StringView caption, unsigned style) {
  return CurrentBackend().Dialogs().MessageBox(text, caption, style);
}

}  // namespace toolkit
