#include "ide/debug/debug_parser.h"

#include "ide/debug/debug_host.h"
#include "ide/debug/debugger.h"
#include "ide/documents/document.h"
#include "ide/documents/file_registry.h"
#include "runtime/error.h"
#include "runtime/sys/sys_util.h"
#include "runtime/tree/function.h"
#include "runtime/tree/node.h"

using namespace runtime;

namespace ide {

void CdParser::InheritFrom(CCompiler& parent) {
  if (auto* own = dynamic_cast<CdParser*>(&parent)) {
    file_ = own->file_;
    takesActiveTab_ = own->takesActiveTab_;
  }
}

// The main module of an unnamed tab gets no source hook: its first statement
// names the file after the active tab. That statement may be inside a "{"
// body, whose nested compile ends before the statement holding it is
// reported: the enclosing compiles take the file too, so that none of them
// registers it again and erases the body's lines.
void CdParser::OnStatement(CStatement* statement, const TSourceSpan&) {
  auto* line = dynamic_cast<CLineStatement*>(statement);
  if (!line || statement->AsFunction()) return;
  if (!file_) {
    if (!takesActiveTab_) return;
    TfDocument* active = debugger_.Host().ActiveDocument();
    if (!active) return;
    file_ = debugger_.Files().Register(active->Title(), active, false);
    file_->ResetLines(active->LineCount() + 1);
    for (auto* outer = dynamic_cast<CdParser*>(Parent()); outer && !outer->file_;
         outer = dynamic_cast<CdParser*>(outer->Parent()))
      outer->file_ = file_;
  }
  file_->RecordLine(line->Line(), statement);
}

// A module not open in a tab starts an empty table too, so that nothing of
// an earlier compile of it stays. A file compiled again while the script
// runs (the running script compiling its own file, say) records nowhere: its
// lines stay those of the nodes that run from its first compile.
void CdParser::OnModuleSource(TextView path, Text& source, CModule*) {
  file_ = debugger_.Files().Find(Utf16FromText(path), true);
  TfDocument* edit = file_->Edit();
  if (edit) source = TextFromUtf16(edit->Text());
  takesActiveTab_ = false;
  if (file_->HasLines()) {
    file_ = nullptr;
    return;
  }
  file_->ResetLines(edit ? edit->LineCount() + 1 : 0);
}

void CdParser::ReportError(TextView message) { RaiseError(Text(message)); }

CCompiler* NewCdParser() {
  TfDebugger* debugger = TfDebugger::Active();
  if (!debugger) RaiseError(QT("No debugger run is starting"));
  return new CdParser(*debugger, debugger->CompilingMain());
}

}  // namespace ide
