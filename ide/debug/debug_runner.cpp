/*
 * Collects the script's printed text for the output box and passes statement boundaries to the
 * debugger. The before hook reaches the base runner only for followed nodes.
 */
#include "ide/debug/debug_runner.h"

#include "ide/debug/debugger.h"

using namespace runtime;

namespace ide {

CdRunner::CdRunner(TfDebugger& debugger) : debugger_(debugger) { WantStatements(); }

CContext* CdRunner::NewContext() { return new CdRunner(debugger_); }

void CdRunner::Print(TextView text) { output_.append(text.begin(), text.end()); }

void CdRunner::BeforeStatement(CNode* node) {
  // Unfollowed nodes skip both the base hook and the debugger.
  if (!debugger_.Follows(node)) return;
  CRunner::BeforeStatement(node);
  debugger_.BeforeStatement(node);
}

void CdRunner::AfterStatement(CNode* node, bool entering) { debugger_.AfterStatement(node, entering); }

void CdRunner::StatementRaised(CNode* node) { debugger_.StatementRaised(node); }

}  // namespace ide
