// The main form's action list: every action with its category, caption,
// hint, short-cuts and image, and the handlers of the edit, tool, external
// run and help actions.
#include "editor/dialog/options_container.h"
#include "editor/dialog/options_dialog.h"
#include "ide/main/ide_form.h"

namespace ide {

using toolkit::Action;
using toolkit::String;

namespace {

// Images of il1: the toolkit's action strip, then its search strip.
constexpr int kSearchImages = 33;

// Addresses of the product's pages.
const String kHomePage = u"https://qel.example.org/";
const String kManualPage = u"https://qel.example.org/manual/";

}  // namespace

// One row of the action table: everything MakeActions needs to build one action and store it in
// the form.
struct TfIDE::TActionRow {
  // The form member that receives the built action, so that handlers and other code can reach it
  // by name, for example aWordWrap.
  Action* TfIDE::*action;
  const char16_t* name;
  const char16_t* category;
  const char16_t* caption;
  // Empty: the caption.
  const char16_t* hint;
  const char16_t* shortCut;
  // An empty string adds no secondary short-cut; only aFind (Ctrl+R) and aFindPrev (F2) have one.
  const char16_t* secondShortCut;
  // An index into il1. Values from kSearchImages upward pick from the search strip; the close rows
  // pass -1.
  int image;
  // Null for the search toggles: they only carry a checked state, which SearchToggles reads.
  void (TfIDE::*execute)(toolkit::Object*);
  // Set only on the six search toggles and on the word-wrap and special-chars actions.
  bool autoCheck;
  // The starting checked state; only aWordWrap and aFindRegex start checked.
  bool checked;
};

// Built once, on the first call, and kept for the life of the program. The row order is the order
// in which MakeActions creates the actions and adds them to acts.
const std::vector<TfIDE::TActionRow>& TfIDE::ActionRows() {
  static const std::vector<TActionRow> rows = {
      {&TfIDE::aCopy, u"aCopy", u"Edit", u"&Copy", u"Copy (Ctrl+C)", u"", u"", 18, &TfIDE::aCopyExecute, false, false},
      {&TfIDE::aCut, u"aCut", u"Edit", u"Cu&t", u"Cut (Ctrl+X)", u"", u"", 19, &TfIDE::aCutExecute, false, false},
      {&TfIDE::aPaste, u"aPaste", u"Edit", u"&Paste", u"Paste (Ctrl+V)", u"", u"", 20, &TfIDE::aPasteExecute, false,
       false},
      {&TfIDE::aUndo, u"aUndo", u"Edit", u"&Undo", u"Undo (Ctrl+Z)", u"", u"", 21, &TfIDE::aUndoExecute, false, false},
      {&TfIDE::aRedo, u"aRedo", u"Edit", u"&Redo", u"Redo (Shift+Ctrl+Z)", u"", u"", 22, &TfIDE::aRedoExecute, false,
       false},
      {&TfIDE::aFind, u"aFind", u"Edit", u"Find and Replace", u"", u"Ctrl+F", u"Ctrl+R", 8, &TfIDE::aFindExecute,
       false, false},
      {&TfIDE::aWordWrap, u"aWordWrap", u"Tools", u"Line wrapping", u"", u"", u"", 23, &TfIDE::aWordWrapExecute, true,
       true},
      {&TfIDE::aSpecChar, u"aSpecChar", u"Tools", u"Special chars", u"", u"", u"", 24, &TfIDE::aSpecCharExecute, true,
       false},
      {&TfIDE::aOptions, u"aOptions", u"Tools", u"Options", u"", u"", u"", 25, &TfIDE::aOptionsExecute, false, false},
      {&TfIDE::aNew, u"aNew", u"File", u"New", u"", u"Ctrl+N", u"", 0, &TfIDE::aNewExecute, false, false},
      {&TfIDE::aOpen, u"aOpen", u"File", u"Open ...", u"", u"Ctrl+O", u"", 6, &TfIDE::aOpenExecute, false, false},
      {&TfIDE::aSave, u"aSave", u"File", u"Save", u"", u"Ctrl+S", u"", 7, &TfIDE::aSaveExecute, false, false},
      {&TfIDE::aSaveAs, u"aSaveAs", u"File", u"Save &As ...", u"", u"Ctrl+Alt+S", u"", 7, &TfIDE::aSaveAsExecute,
       false, false},
      {&TfIDE::aClose, u"aClose", u"File", u"&Close", u"", u"Ctrl+W", u"", -1, &TfIDE::aCloseExecute, false, false},
      {&TfIDE::aCloseAll, u"aCloseAll", u"File", u"Close &All", u"", u"Ctrl+Alt+W", u"", -1,
       &TfIDE::aCloseAllExecute, false, false},
      {&TfIDE::aCloseOthers, u"aCloseOthers", u"File", u"Close &Others", u"", u"Shift+Ctrl+W", u"", -1,
       &TfIDE::aCloseOthersExecute, false, false},
      {&TfIDE::aFindNext, u"aFindNext", u"Search", u"Find Next", u"", u"F3", u"", 32, &TfIDE::aFindNextExecute, false,
       false},
      {&TfIDE::aFindPrev, u"aFindPrev", u"Search", u"Backward", u"", u"Shift+F3", u"F2", kSearchImages + 6, nullptr,
       true, false},
      {&TfIDE::aFindAll, u"aFindAll", u"Search", u"Mark All", u"", u"Ctrl+Alt+F", u"", kSearchImages + 0,
       &TfIDE::aFindAllExecute, false, false},
      {&TfIDE::aReplace, u"aReplace", u"Search", u"Replace", u"", u"Ctrl+F3", u"", 31, &TfIDE::aReplaceExecute, false,
       false},
      {&TfIDE::aReplaceAll, u"aReplaceAll", u"Search", u"Replace All", u"", u"Ctrl+Alt+R", u"", kSearchImages + 1,
       &TfIDE::aReplaceAllExecute, false, false},
      {&TfIDE::aFindMatchCase, u"aFindMatchCase", u"Search", u"Case sensitive", u"", u"", u"", kSearchImages + 2,
       nullptr, true, false},
      {&TfIDE::aFindWholeWord, u"aFindWholeWord", u"Search", u"Whole words only", u"", u"", u"", kSearchImages + 3,
       nullptr, true, false},
      {&TfIDE::aFindRegex, u"aFindRegex", u"Search", u"Regular expressions", u"", u"", u"", kSearchImages + 4,
       nullptr, true, true},
      {&TfIDE::aFindSelected, u"aFindSelected", u"Search", u"Selected text", u"", u"", u"", kSearchImages + 5,
       nullptr, true, false},
      {&TfIDE::aRun, u"aRun", u"Debug", u"Run", u"", u"F5", u"", 11, &TfIDE::aRunExecute, false, false},
      {&TfIDE::aRunOut, u"aRunOut", u"Debug", u"Run Out", u"", u"F11", u"", 11, &TfIDE::aRunOutExecute, false, false},
      {&TfIDE::aRunUni, u"aRunUni", u"Debug", u"Run Unicode", u"", u"F12", u"", 11, &TfIDE::aRunUniExecute, false,
       false},
      {&TfIDE::aRunUniCN, u"aRunUniCN", u"Debug", u"Run Unicode CN", u"", u"Ctrl+F12", u"", 11,
       &TfIDE::aRunUniCNExecute, false, false},
      {&TfIDE::aPause, u"aPause", u"Debug", u"Pause", u"", u"F6", u"", 12, &TfIDE::aPauseExecute, false, false},
      {&TfIDE::aStop, u"aStop", u"Debug", u"Stop", u"", u"Shift+F5", u"", 13, &TfIDE::aStopExecute, false, false},
      {&TfIDE::aStepInto, u"aStepInto", u"Debug", u"Step Into", u"", u"F7", u"", 14, &TfIDE::aStepIntoExecute, false,
       false},
      {&TfIDE::aStepOver, u"aStepOver", u"Debug", u"Step Over", u"", u"F8", u"", 15, &TfIDE::aStepOverExecute, false,
       false},
      {&TfIDE::aStepMore, u"aStepMore", u"Debug", u"Step Over more", u"", u"F9", u"", 16, &TfIDE::aStepMoreExecute,
       false, false},
      {&TfIDE::aStepOut, u"aStepOut", u"Debug", u"Step Out", u"", u"F10", u"", 17, &TfIDE::aStepOutExecute, false,
       false},
      {&TfIDE::aBreakPoint, u"aBreakPoint", u"Debug", u"Toggle Breakpoint", u"", u"F4", u"", 3,
       &TfIDE::aBreakPointExecute, false, false},
      {&TfIDE::aAbout, u"aAbout", u"Tools", u"About", u"", u"", u"", 27, &TfIDE::aAboutExecute, false, false},
      {&TfIDE::aHelp, u"aHelp", u"Tools", u"Help", u"", u"F1", u"", 26, &TfIDE::aHelpExecute, false, false},
      {&TfIDE::aExpand, u"aExpand", u"Tree", u"Expand all", u"", u"", u"", 28, &TfIDE::aExpandExecute, false,
       false},
      {&TfIDE::aCollapse, u"aCollapse", u"Tree", u"Collapse all", u"", u"", u"", 29, &TfIDE::aCollapseExecute, false,
       false},
      {&TfIDE::aClear, u"aClear", u"Tree", u"Clear", u"", u"", u"", 30, &TfIDE::aClearExecute, false, false},
      {&TfIDE::aClearAll, u"aClearAll", u"Tree", u"Clear all", u"", u"", u"", kSearchImages + 7,
       &TfIDE::aClearAllExecute, false, false},
      {&TfIDE::aClearBookmarks, u"aClearBookmarks", u"Tree", u"Clear bookmarks all", u"", u"", u"", kSearchImages + 8,
       &TfIDE::aClearBookmarksExecute, false, false},
      {&TfIDE::aClearBreakpoints, u"aClearBreakpoints", u"Tree", u"Clear breakpoints all", u"", u"", u"",
       kSearchImages + 9, &TfIDE::aClearBreakpointsExecute, false, false},
  };
  // A reference to the static table is returned, so callers never copy it.
  return rows;
}

// il1 must exist before this runs, and the actions must exist before anything reads them; NewTab,
// for example, reads aWordWrap->Checked() for each new editor.
void TfIDE::MakeActions() {
  // The form owns both the list and every action, so they are freed with it.
  acts = new toolkit::ActionList(this);
  acts->SetName(u"acts");
  acts->SetImages(il1);
  for (const TActionRow& row : ActionRows()) {
    auto* action = new Action(this);
    action->SetName(row.name);
    action->SetActionList(acts);
    action->Category = row.category;
    action->SetCaption(row.caption);
    // An empty hint means the caption is used. For example, aFind has an empty hint, so its hint
    // becomes "Find and Replace", while aCopy keeps "Copy (Ctrl+C)".
    action->SetHint(*row.hint ? row.hint : row.caption);
    action->SetShortCut(toolkit::TextToShortCut(row.shortCut));
    // A secondary short-cut is added only when the row names one, so empty rows add nothing to the
    // list.
    if (*row.secondShortCut) action->SecondaryShortCuts.push_back(toolkit::TextToShortCut(row.secondShortCut));
    action->SetImageIndex(row.image);
    action->AutoCheck = row.autoCheck;
    action->SetChecked(row.checked);
    // Rows with a null handler get no OnExecute, so executing them only flips their checked state
    // through AutoCheck.
    if (row.execute) action->OnExecute = {this, row.execute};
    // Stores the action through the row's member pointer; each of the 44 rows fills a distinct
    // field.
    this->*row.action = action;
  }
}

// The edit commands do nothing when no tab is open.
void TfIDE::aCopyExecute(toolkit::Object*) {
  if (TfEdit* edit = ActiveEditor()) edit->CopySelection();
}

void TfIDE::aCutExecute(toolkit::Object*) {
  if (TfEdit* edit = ActiveEditor()) edit->CutSelection();
}

void TfIDE::aPasteExecute(toolkit::Object*) {
  if (TfEdit* edit = ActiveEditor()) edit->PasteText();
}

void TfIDE::aUndoExecute(toolkit::Object*) {
  if (TfEdit* edit = ActiveEditor()) edit->Undo();
}

void TfIDE::aRedoExecute(toolkit::Object*) {
  if (TfEdit* edit = ActiveEditor()) edit->Redo();
}

// The active editor may be null here; StartFind receives it as it is.
void TfIDE::aFindExecute(toolkit::Object*) { StartFind(*mmoFind, ActiveEditor()); }

void TfIDE::aWordWrapExecute(toolkit::Object*) {
  // Only the active editor changes; other tabs keep their wrapping, and NewTab gives each new tab
  // the action's current state.
  if (TfEdit* edit = ActiveEditor()) edit->SetWordWrap(aWordWrap->Checked());
}

void TfIDE::aSpecCharExecute(toolkit::Object*) {
  TfEdit* edit = ActiveEditor();
  if (!edit) return;
  const editor::TCodeEditorOptions options = edit->Options();
  // Only the special-chars bit is set or cleared; every other option bit of the editor is kept.
  edit->SetOptions(aSpecChar->Checked() ? options | editor::eoShowSpecialChars
                                        : options & ~editor::TCodeEditorOptions(editor::eoShowSpecialChars));
}

// The container and the dialog are made on first use; a confirmed change
// reaches every tab and the settings file (a file that cannot be written is
// reported).
void TfIDE::aOptionsExecute(toolkit::Object*) {
  TfEdit* edit = ActiveEditor();
  if (!edit) return;
  if (!options_) options_ = new editor::TCodeEditorOptionsContainer(this);
  if (!optionsDialog_) optionsDialog_ = new editor::TCodeEditOptionsDialog(this);
  // The container is filled from the active editor, so the dialog opens with that tab's values.
  options_->Assign(edit);
  // A cancelled dialog leaves every tab and the stored settings unchanged.
  if (!optionsDialog_->Execute(options_)) return;
  // Values are brought into range before any tab or the settings file sees them.
  TfSettings::KeepInRange(*options_);
  // Every tab gets the new options, not only the one that supplied them.
  for (int i = 0; i < TabCount(); ++i) options_->AssignTo(&Tab(i)->Edit());
  settings_.Store(*options_);
}

// Runs the active tab's file through Cmd.exe with the runner's parameters. An unsaved, unnamed tab
// starts nothing.
void TfIDE::ExternalRun(TfExternalRunner runner) {
  TfEdit* edit = ActiveEditor();
  if (!edit || edit->FileName().empty()) return;
  const String& program = start_.programPath;
  // The program's folder, keeping its trailing separator: "C:\tools\qel.exe" gives "C:\tools\".
  // With no separator, npos + 1 wraps to 0 and the folder is empty.
  const String folder = program.substr(0, program.find_last_of(u"\\/") + 1);
  shell_->Execute(u"Cmd.exe", ExternalRunParameters(runner, folder, edit->FileName()));
}

// The three external runs differ only in the runner passed on.
void TfIDE::aRunOutExecute(toolkit::Object*) { ExternalRun(TfExternalRunner::kAnsi); }

void TfIDE::aRunUniExecute(toolkit::Object*) { ExternalRun(TfExternalRunner::kUnicode); }

void TfIDE::aRunUniCNExecute(toolkit::Object*) { ExternalRun(TfExternalRunner::kUnicodeKeys); }

// Both the About and Help actions hand a page address to the shell with no parameters.
void TfIDE::aAboutExecute(toolkit::Object*) { shell_->Execute(kHomePage, String()); }

void TfIDE::aHelpExecute(toolkit::Object*) { shell_->Execute(kManualPage, String()); }

// The tree commands act on the side tree directly, whatever tab is active.
void TfIDE::aExpandExecute(toolkit::Object*) { tree->FullExpand(); }

void TfIDE::aCollapseExecute(toolkit::Object*) { tree->FullCollapse(); }

void TfIDE::aClearExecute(toolkit::Object*) { tree->ClearFocused(); }

// Clears every kind of mark, while the next two actions clear only bookmarks or only breakpoints.
void TfIDE::aClearAllExecute(toolkit::Object*) { tree->ClearAllMarks(); }

void TfIDE::aClearBookmarksExecute(toolkit::Object*) { tree->ClearAllBookmarks(); }

void TfIDE::aClearBreakpointsExecute(toolkit::Object*) { tree->ClearAllBreakpoints(); }

}  // namespace ide
