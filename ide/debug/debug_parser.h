// The IDE's compile context: records the first statement of every source
// line in the file registry, and compiles a module that is open in a tab from
// the tab's text, saved or not. The first compile message ends the compile.
// Text compiled while the script runs has lines of its own: only the run's
// main compile may name its lines after the active tab, and a file keeps the
// lines of its first compile in the run.
#pragma once
#include "runtime/compile/compiler.h"

namespace ide {

class TfDebugger;
class TfFile;

class CdParser : public runtime::CCompiler {
public:
  // mainCompile: the compile of the run's own text, whose unnamed text is the
  // active tab's.
  CdParser(TfDebugger& debugger, bool mainCompile)
      : CCompiler(runtime::CompileKind::kIde), debugger_(debugger), takesActiveTab_(mainCompile) {}

  void InheritFrom(runtime::CCompiler& parent) override;
  void OnStatement(runtime::CStatement* statement, const runtime::TSourceSpan& span) override;
  void OnModuleSource(runtime::TextView path, runtime::Text& source, runtime::CModule* module) override;
  void ReportError(runtime::TextView message) override;

  TfFile* CurrentFile() const { return file_; }

private:
  TfDebugger& debugger_;
  TfFile* file_ = nullptr;
  // Until a file is known, the first statement may register the active tab.
  bool takesActiveTab_;
};

// The compiler class of the debugger's compiles: a CdParser of the debugger
// whose run is starting.
runtime::CCompiler* NewCdParser();

}  // namespace ide
