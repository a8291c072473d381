// The runners' compile context: every compile message is printed as a line
// and counted, and compilation goes on.
#pragma once
#include "runtime/compile/compiler.h"

namespace runtime {

class CConsoleCompiler : public CCompiler {
public:
  void ReportError(TextView message) override;

  // Messages reported by every console compiler of the active run.
  static int32_t ErrorCount();
};

CCompiler* NewConsoleCompiler();

// Where console compilers print in the active run; standard output unless
// the program that runs it sets its own.
using TLinePrinter = void (*)(TextView line);
void SetCompileErrorPrinter(TLinePrinter printer);

}  // namespace runtime
