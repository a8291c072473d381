/*
 * Counts and prints compile messages, keeping the count and the printer in a part of the active
 * run so that every console compiler of that run shares both. Lines go to standard output, ended
 * by CRLF, unless a printer is set.
 */
#include "runtime/compile/console_compiler.h"

#include "runtime/lib/run_state.h"
#include "runtime/sys/sys_util.h"
#include "platform/console.h"

namespace runtime {

namespace {

void PrintToStandardOutput(TextView line) {
  const platform::FileHandle output = platform::StandardHandle(platform::StdStream::Output);
  // Writes nothing when the process has no standard output handle.
  if (output != platform::kInvalidFile) platform::WriteString(output, SystemBytesFromText(Text(line) + QT("\r\n")));
}

struct TConsoleCompileRun : CRunPart {
  int32_t errorCount = 0;
  TLinePrinter printer = &PrintToStandardOutput;
};

TConsoleCompileRun& ThisRun() { return ActiveRunPart<TConsoleCompileRun>(); }

}  // namespace

void CConsoleCompiler::ReportError(TextView message) {
  TConsoleCompileRun& run = ThisRun();
  ++run.errorCount;
  run.printer(message);
}

int32_t CConsoleCompiler::ErrorCount() { return ThisRun().errorCount; }

CCompiler* NewConsoleCompiler() { return new CConsoleCompiler(); }

// A null printer puts standard output back.
void SetCompileErrorPrinter(TLinePrinter printer) { ThisRun().printer = printer ? printer : &PrintToStandardOutput; }

}  // namespace runtime
