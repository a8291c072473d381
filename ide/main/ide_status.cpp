// The main form's periodic refresh: which actions may run, what the status
// bar shows, the changed-on-disk check and the value hint while paused.
#include "ide/main/ide_form.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/screen.h"

namespace ide {

using toolkit::String;

namespace {

// Indices into the shared image list for a tab with unsaved changes and for one without.
constexpr int kModifiedImage = 10;
constexpr int kSavedImage = 9;

// Any kind not listed shows as DOS.
String LineBreakName(editor::LineBreakKind kind) {
  switch (kind) {
    case editor::LineBreakKind::Lf:
      return u"UNIX";
    case editor::LineBreakKind::Cr:
      return u"Mac";
    case editor::LineBreakKind::LineSeparator:
      return u"Unicode";
    default:
      return u"DOS";
  }
}

String EncodingName(editor::TTextEncoding encoding, bool bom) {
  String name = encoding == editor::TTextEncoding::teUtf8       ? u"UTF-8"
                : encoding == editor::TTextEncoding::teUtf16LE ? u"UCS-2 LE"
                : encoding == editor::TTextEncoding::teUtf16BE ? u"UCS-2 BE"
                                                               : u"ANSI";
  return bom ? name + u" BOM" : name;
}

String Number(int value) { return toolkit::IntToString(value); }

}  // namespace

// Nothing is done while the reload question is open. Action enabling runs only when having a tab
// changes, not on every tick; with a tab, the editor status, debug states, disk check and value
// hint follow in that order.
void TfIDE::UpdateStatus() {
  if (reloadQuestion_) return;
  TfEdit* edit = ActiveEditor();
  const bool hasTab = edit != nullptr;
  if (hadTab_ != int(hasTab)) {
    hadTab_ = int(hasTab);
    UpdateActionStates(hasTab);
  }
  if (!edit) return;
  UpdateEditorStatus(*edit);
  UpdateDebugStates(*edit);
  CheckChangedOnDisk(*edit);
  WatchHint(*edit);
}

// Without a tab, the editing and debug actions are disabled here too; with one, they are left to
// UpdateEditorStatus and UpdateDebugStates, which set them on every refresh.
void TfIDE::UpdateActionStates(bool hasTab) {
  for (toolkit::Action* action : {aSave, aFind, aWordWrap, aSpecChar, aOptions, aBreakPoint})
    action->SetEnabled(hasTab);
  pr->SetEnabled(hasTab);
  tlb1->SetEnabled(hasTab);
  tlb2->SetEnabled(hasTab);
  if (hasTab) return;
  for (toolkit::Action* action : {aCopy, aCut, aPaste, aUndo, aRedo, aRun, aPause, aStop, aStepOver, aStepInto,
                                  aStepOut, aStepMore})
    action->SetEnabled(false);
}

void TfIDE::UpdateEditorStatus(TfEdit& edit) {
  if (TfTab* tab = ActiveTab()) tab->SetImageIndex(edit.Modified() ? kModifiedImage : kSavedImage);
  // Appended piece by piece: g++ 12 misreads a chain of concatenations.
  String place = u" ";
  place += Number(edit.LineCount());
  place += u" Lines - @";
  place += Number(edit.CaretY());
  place += u",";
  place += Number(edit.CaretX());
  place += u" - (";
  place += Number(edit.SelectionStart());
  place += u",";
  place += Number(edit.SelectionLength());
  place += u")";
  stats->Panels(0).SetText(place);
  stats->Panels(1).SetText(edit.InsertMode() ? u"INS" : u"OVR");
  stats->Panels(2).SetText(LineBreakName(edit.Lines().LineBreakKind()));
  stats->Panels(3).SetText(EncodingName(edit.Encoding(), edit.HasBom()));

  // While a script runs the editor is read-only, replacing is off and the find box drops regex
  // highlighting.
  const bool running = debugger_.Running();
  edit.SetReadOnly(running);
  mmoFind->SetRegexHighlighting(!running && aFindRegex->Checked());
  aReplace->SetEnabled(!running);
  aReplaceAll->SetEnabled(aReplace->Enabled());
  aWordWrap->SetChecked(edit.WordWrap());
  aSpecChar->SetChecked(edit.HasOption(editor::eoShowSpecialChars));
  aCopy->SetEnabled(edit.SelAvail());
  aCut->SetEnabled(edit.SelAvail());
  aPaste->SetEnabled(edit.PasteAllowed());
  aUndo->SetEnabled(edit.CanUndo());
  aRedo->SetEnabled(edit.CanRedo());
}

// While a script runs its tabs stay open.
void TfIDE::UpdateDebugStates(TfEdit& edit) {
  const bool running = debugger_.Running();
  const bool paused = debugger_.Paused();
  // Run also resumes, so it is enabled when idle or paused; stepping follows Run, and pause needs
  // a run that is neither paused nor stopping.
  aRun->SetEnabled(!running || paused);
  aPause->SetEnabled(running && !paused && !debugger_.Stopping());
  aStop->SetEnabled(running);
  for (toolkit::Action* action : {aStepOver, aStepInto, aStepOut, aStepMore}) action->SetEnabled(aRun->Enabled());
  for (toolkit::Action* action : {aClose, aCloseAll, aCloseOthers}) action->SetEnabled(!running);
  if (!running) edit.SetHint(String());
}

// The word under the mouse, evaluated as the last statement executed sees
// it; any failure shows no hint.
void TfIDE::WatchHint(TfEdit& edit) {
  if (!debugger_.Running() || !debugger_.Paused()) return HideValueHint();
  const toolkit::Point mouse = toolkit::CurrentBackend().CursorPos();
  const toolkit::Point client = edit.ScreenToClient(mouse);
  String word;
  editor::BufferPos start{0, 0};
  // Only a point inside the editor and right of the gutter is read as text.
  if (edit.HandleAllocated() && edit.ClientRect().Contains(client) && client.x >= edit.Gutter().Width()) {
    const editor::BufferPos at = edit.DisplayToBufferPos(edit.PixelsToRowColumn(client.x, client.y));
    if (at.Line >= 1 && at.Line <= edit.LineCount()) {
      const toolkit::StringView line = edit.LineText(at.Line);
      // Char is 1-based, so first starts at the 0-based index under the mouse; first moves left
      // over word characters and last moves right, and [first, last) is the word. On "abc+d" with
      // the mouse on b (Char 2): first goes 1 to 0, last goes 1 to 3, the word is "abc" and start
      // is {1, line}.
      int first = at.Char - 1;
      int last = first;
      while (first > 0 && first <= int(line.size()) && edit.IsWordChar(line[size_t(first - 1)])) --first;
      while (last >= 0 && last < int(line.size()) && edit.IsWordChar(line[size_t(last)])) ++last;
      if (last > first) {
        word = String(line.substr(size_t(first), size_t(last - first)));
        start = {first + 1, at.Line};
      }
    }
  }
  if (word.empty()) return HideValueHint();
  String text;
  try {
    text = word + u" = " + debugger_.Evaluate(word);
  } catch (const std::exception&) {
    return HideValueHint();
  }
  toolkit::Point place = mouse;
  if (start.Line > 0) {
    // The hint goes at the word's first character on the next line, 3 pixels left and 6 up, so it
    // sits just below the word.
    const toolkit::Point pixel = edit.RowColumnToPixels(edit.BufferToDisplayPos({start.Char, start.Line + 1}));
    place = edit.ClientToScreen({pixel.x - 3, pixel.y - 6});
  }
  // The same text already showing is left alone, so the hint is not redrawn on every refresh.
  if (text == valueHintText_ && valueHint_ && valueHint_->Active()) return;
  if (!valueHint_) valueHint_ = new toolkit::HintWindow(this);
  valueHint_->SetColor(toolkit::TheApplication().HintColor);
  const toolkit::Rect size = valueHint_->CalcHintRect(toolkit::TheScreen().Width(), text, nullptr);
  valueHint_->ActivateHint(size.Offset(place.x, place.y), text);
  valueHintText_ = text;
  // The editor's own hint is cleared so that only this one shows.
  edit.SetHint(String());
}

void TfIDE::HideValueHint() {
  // Forgetting the text lets the same value show again after it has been hidden.
  valueHintText_.clear();
  if (valueHint_ && valueHint_->Active()) valueHint_->ReleaseHandle();
}

}  // namespace ide
