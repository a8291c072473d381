// An editor in a form with its options dialog opened over it. Confirming the
// dialog applies the options to the editor. With "-close N" on the command
// line the dialog is cancelled and the program ends after N seconds (for
// screenshots).
#include <cstdlib>
#include <cstring>

#include "editor/control/code_edit.h"
#include "editor/dialog/options_dialog.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/timer.h"

using namespace toolkit;
using namespace editor;

namespace {

struct Closer : Object {
  TCodeEditOptionsDialog* dialog = nullptr;
  Form* form = nullptr;
  void Close(Object*) {
    dialog->Form().SetModalResult(mrCancel);
    form->Close();
  }
};

}  // namespace

int main(int argc, char** argv) {
  Form form(nullptr);
  form.SetCaption(u"Editor options demo");
  form.SetBounds(20, 20, 700, 500);
  auto* edit = new TCustomCodeEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(8, 8, 676, 450);
  edit->Gutter().SetShowLineNumbers(true);
  edit->SetText(u"use \"lib.qel\"\r\n\r\nfunction main() {\r\n  print(\"Hello\")\r\n}\r\n");
  form.Show();

  TCodeEditOptionsDialog dialog(nullptr);
  dialog.Form().PageControl1->SetActivePageIndex(0);
  Closer closer;
  closer.dialog = &dialog;
  closer.form = &form;
  Timer timer(nullptr);
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-close") != 0) continue;
    timer.SetInterval(static_cast<unsigned>(std::atoi(argv[i + 1])) * 1000u);
    timer.SetOnTimer(NotifyEvent(&closer, &Closer::Close));
    timer.SetEnabled(true);
  }
  TCodeEditorOptionsContainer options(nullptr);
  options.Assign(edit);
  if (dialog.Execute(&options)) options.AssignTo(edit);
  if (!timer.Enabled()) TheApplication().Run();
  return 0;
}
