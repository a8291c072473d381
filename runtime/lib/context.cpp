/*
 * Base context defaults: no call is handled, printing is dropped, and only the node before each
 * statement is kept; the current context belongs to the active run.
 */
#include "runtime/lib/context.h"

#include "runtime/lib/run_state.h"

namespace runtime {

bool CContext::Call(CNode*, TextView, CallKind, Value&, CValueList*) { return false; }

CContext* CContext::NewContext() { return new CContext(); }

void CContext::Print(TextView) {}

void CContext::BeforeStatement(CNode* node) { currentNode_ = node; }

void CContext::AfterStatement(CNode*, bool) {}

void CContext::StatementRaised(CNode*) {}

// Outside every run, the process-wide state answers.
CContext* CurrentContext() { return CRunState::Active().Context(); }

void SetCurrentContext(CContext* context) { CRunState::Active().SetContext(context); }

}  // namespace runtime
