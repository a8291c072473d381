// The IDE's execution context: keeps what the script prints and hands every
// statement boundary to the debugger.
#pragma once
#include "runtime/lib/library_chain.h"

namespace ide {

class TfDebugger;

class CdRunner : public runtime::CRunner {
public:
  explicit CdRunner(TfDebugger& debugger);

  // Another runner of the same debugger; its output is its own.
  runtime::CContext* NewContext() override;
  void Print(runtime::TextView text) override;
  void BeforeStatement(runtime::CNode* node) override;
  void AfterStatement(runtime::CNode* node, bool entering) override;
  void StatementRaised(runtime::CNode* node) override;

  const runtime::Text& Output() const { return output_; }

private:
  TfDebugger& debugger_;
  runtime::Text output_;
};

}  // namespace ide
