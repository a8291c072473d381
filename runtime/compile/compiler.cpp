/*
 * Gives the compile context's hooks empty defaults, builds name references and text constants
 * owned by the current node, and finds the current block and the root's module. The default
 * compiler class is kept in a part of the active run and starts as the console compiler.
 */
#include "runtime/compile/compiler.h"

#include "runtime/parse/literal_value.h"
#include "runtime/tree/block.h"
#include "runtime/tree/references.h"
#include "runtime/compile/console_compiler.h"
#include "runtime/lib/run_state.h"

namespace runtime {

void CCompiler::InheritFrom(CCompiler&) {}

void CCompiler::OnStatement(CStatement*, const TSourceSpan&) {}

void CCompiler::OnModuleSource(TextView, Text&, CModule*) {}

// Messages are dropped here; a subclass such as the console compiler reports them.
void CCompiler::ReportError(TextView) {}

CValue* CCompiler::MakeNameRef(TextView identifier, bool optional) {
  return new CNameRef(current_, identifier, optional);
}

CValue* CCompiler::MakeString(TextView token, bool raw) {
  Value text;
  text.SetText(raw ? Text(token) : UnquoteString(token));
  return new CValue(current_, text);
}

CBlock* CCompiler::CurrentBlock() const { return current_ ? current_->AsBlock() : nullptr; }

// Null when there is no root, or when the root's own root is not a module.
CModule* CCompiler::Module() const { return root_ ? dynamic_cast<CModule*>(root_->Root()) : nullptr; }

namespace {

struct TCompileClassRun : CRunPart {
  TCompilerClass compilerClass = &NewConsoleCompiler;
};

TCompilerClass& DefaultClass() { return ActiveRunPart<TCompileClassRun>().compilerClass; }

}  // namespace

TCompilerClass DefaultCompilerClass() { return DefaultClass(); }

void SetDefaultCompilerClass(TCompilerClass compilerClass) { DefaultClass() = compilerClass; }

}  // namespace runtime
