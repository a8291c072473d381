// The IDE's compile context: records the first statement of every source
// line in the file registry, and compiles a module that is open in a tab from
// the tab's text, saved or not. The first compile message ends the compile.
#pragma once
#include "runtime/compile/compiler.h"

namespace ide {

class TfDebugger;
class TfFile;

class CdParser : public runtime::CCompiler {
public:
  explicit CdParser(TfDebugger& debugger) : CCompiler(runtime::CompileKind::kIde), debugger_(debugger) {}

  void InheritFrom(runtime::CCompiler& parent) override;
  void OnStatement(runtime::CStatement* statement, const runtime::TSourceSpan& span) override;
  void OnModuleSource(runtime::TextView path, runtime::Text& source, runtime::CModule* module) override;
  void ReportError(runtime::TextView message) override;

  TfFile* CurrentFile() const { return file_; }

private:
  TfDebugger& debugger_;
  TfFile* file_ = nullptr;
};

// The compiler class of the debugger's compiles: a CdParser of the debugger
// whose run is starting.
runtime::CCompiler* NewCdParser();

}  // namespace ide
