// The main form as the debugger's host: the debug actions, the message pump
// the running script waits in, the output box, and the find box as the
// debugger's console.
#include <chrono>
#include <thread>

#include "host/error_relay.h"
#include "ide/main/ide_form.h"
#include "ide/main/script_host.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/thread.h"

namespace ide {

using toolkit::String;

TfDocument* TfIDE::OpenDocument(const String& fileName) {
  try {
    OpenFile(fileName);
  } catch (const std::exception&) {
    return nullptr;
  }
  TfEdit* edit = ActiveEditor();
  return edit && SameFileName(edit->FileName(), fileName) ? edit : nullptr;
}

void TfIDE::BringForward(TfDocument& document) {
  if (auto* edit = dynamic_cast<TfEdit*>(&document)) treeSelectTab(*edit);
}

// The application's pump, except that a quit message is the running
// script's: the toolkit would drop it, and the script's loop would never end.
bool TfIDE::PumpMessages() {
  toolkit::Application& application = toolkit::TheApplication();
  toolkit::CheckSynchronize();
  bool handled = false;
  for (;;) {
    if (debugger_.Running()) TakeScriptQuit();
    bool processed = true;
    try {
      processed = toolkit::CurrentBackend().ProcessMessage();
    } catch (...) {
      application.HandleException(this);
    }
    if (!processed) break;
    handled = true;
    toolkit::CheckSynchronize();
  }
  return handled;
}

// Without the idle refresh a tab brought forward during a pause would show
// the status of the tab before it until the timer came.
void TfIDE::WaitStep(bool sleep) {
  if (PumpMessages()) {
    toolkit::Application& application = toolkit::TheApplication();
    try {
      application.Idle();
    } catch (...) {
      application.HandleException(this);
    }
  }
  if (sleep) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TfIDE::ShowOutput(const String& text) { mmoReplace->ShowText(text); }

// A run reads the text of any tab (its modules, its breakpoints' lines), so
// none may change under it, whether in front or not.
void TfIDE::StateChanged() {
  SetEditorsReadOnly(debugger_.Running());
  UpdateStatus();
  if (TfEdit* edit = ActiveEditor()) edit->Invalidate();
}

void TfIDE::SetEditorsReadOnly(bool readOnly) {
  for (int i = 0; i < TabCount(); ++i) Tab(i)->Edit().SetReadOnly(readOnly);
}

// An error a callback kept after its run had ended is not the next run's.
void TfIDE::RunStarting() {
  host::ErrorRelay::Discard();
  ResetScriptHost();
}

void TfIDE::AfterDebugCommand() {
  if (!closeAfterRun_ || debugger_.Running()) return;
  closeAfterRun_ = false;
  Close();
}

void TfIDE::aRunExecute(toolkit::Object*) {
  if (!ActiveEditor()) return;
  debugger_.Run();
  AfterDebugCommand();
}

void TfIDE::aPauseExecute(toolkit::Object*) { debugger_.Pause(); }

void TfIDE::aStopExecute(toolkit::Object*) { debugger_.Stop(); }

void TfIDE::aStepIntoExecute(toolkit::Object*) {
  debugger_.SetStepMode(StepMode::kInto);
  AfterDebugCommand();
}

void TfIDE::aStepOverExecute(toolkit::Object*) {
  debugger_.SetStepMode(StepMode::kOver);
  AfterDebugCommand();
}

void TfIDE::aStepMoreExecute(toolkit::Object*) {
  debugger_.SetStepMode(StepMode::kOverMore);
  AfterDebugCommand();
}

void TfIDE::aStepOutExecute(toolkit::Object*) {
  debugger_.SetStepMode(StepMode::kOut);
  AfterDebugCommand();
}

void TfIDE::aBreakPointExecute(toolkit::Object*) {
  if (TfEdit* edit = ActiveEditor()) edit->ToggleMark(-1, kBreakpoint);
}

// Enter on a console line (">?", ">?name", ">cls") shows its answer.
void TfIDE::FindBoxEnterLine(toolkit::Object*, const String& line, bool& handled) {
  handled = debugger_.ConsoleCommand(line);
}

TfSearchToggles TfIDE::SearchToggles() const {
  return {aFindMatchCase->Checked(), aFindWholeWord->Checked(), aFindRegex->Checked(), aFindSelected->Checked(),
          aFindPrev->Checked()};
}

void TfIDE::Search(editor::TCodeSearchOptions base) {
  DoSearch(base, SearchToggles(), mmoFind->Text(), mmoReplace->Text(), ActiveEditor());
}

void TfIDE::aFindNextExecute(toolkit::Object*) { Search(kSearchFindNext); }

void TfIDE::aFindAllExecute(toolkit::Object*) { Search(kSearchFindAll); }

void TfIDE::aReplaceExecute(toolkit::Object*) { Search(kSearchReplace); }

void TfIDE::aReplaceAllExecute(toolkit::Object*) { Search(kSearchReplaceAll); }

}  // namespace ide
