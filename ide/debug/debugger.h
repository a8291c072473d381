// The debugger: runs the active tab's script in-process on the main thread,
// stops at breakpoints and after steps, and answers the console. Its commands
// only change flags; the statement hook, running inside the script, reads
// them and parks the script in a message-pumping wait while it is paused.
#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>

#include "ide/documents/run_lines.h"
#include "runtime/base/ref.h"
#include "toolkit/core/text.h"

namespace runtime {
class CModule;
class CNode;
}  // namespace runtime

namespace ide {

class CdRunner;
class TfDebugHost;
class TfDocument;
class TfFile;
class TfFiles;

enum class StepMode : uint8_t { kRun = 0, kInto = 1, kOver = 2, kOverMore = 3, kOut = 4 };

// Ends a run that was stopped. Not a script error, so a script's own "try"
// cannot catch it.
class EStopped : public std::exception {
public:
  const char* what() const noexcept override { return "[Stopped]"; }
};

// Limits of the output box: while paused or after an error, and at the end.
inline constexpr size_t kPausedOutputLimit = 65536;
inline constexpr size_t kFinalOutputLimit = 4194304;

class TfDebugger : public TfRunLines {
public:
  TfDebugger(TfFiles& files, TfDebugHost& host);
  ~TfDebugger() override;
  TfDebugger(const TfDebugger&) = delete;
  TfDebugger& operator=(const TfDebugger&) = delete;

  // Run: starts a run of the active document, or continues the one that runs.
  void Run();
  void Pause();
  // The run ends with "[Stopped]" at its next statement or message pump;
  // it counts as running until it has returned.
  void Stop();
  // With nothing running, starts a run that stops at its first statement.
  void SetStepMode(StepMode mode);

  // A name as the last statement executed sees it; raises when unknown.
  toolkit::String Evaluate(const toolkit::String& name);
  // "?name": the value, or the name + " not found".
  toolkit::String ConsoleEval(const toolkit::String& line);
  // A console line of the find box (">?", ">?name", ">cls"): shows its answer
  // and returns true; false for any other line.
  bool ConsoleCommand(const toolkit::String& line);
  // Into the output box, cut to limit with its tail kept.
  void ShowOutput(const toolkit::String& text, size_t limit);

  bool Running() const { return running_; }
  // Stop came, and the run has not returned yet.
  bool Stopping() const { return running_ && stopping_; }
  bool Paused() const { return paused_; }
  StepMode Mode() const { return stepMode_; }
  runtime::CNode* StepTarget() const { return stepTarget_; }
  CdRunner* Runner() const { return runner_; }
  TfFiles& Files() { return files_; }
  TfDebugHost& Host() { return host_; }

  // While a run is paused on it; for painting.
  bool IsExecLine(const TfDocument& document, int line) const override;
  // The line holds code of the running script.
  bool IsCodeLine(const TfDocument& document, int line) const override;

  // Handles pending messages and ends the run when Stop came meanwhile: the
  // script's waits (its own message loops, delays, native callbacks) call it
  // as well as the statement hook.
  void Pump(bool sleep);
  // Ends the run with "[Stopped]" when Stop came: for the waits that handle
  // messages themselves.
  void CheckStopped() const;

  // The runner's hooks.
  bool Follows(runtime::CNode* node) const;
  void BeforeStatement(runtime::CNode* node);
  void AfterStatement(runtime::CNode* node, bool entering);
  void StatementRaised(runtime::CNode* node);

  // The debugger whose run is being compiled or run, or null.
  static TfDebugger* Active();
  // The run's own text is being compiled (not text the script compiles).
  bool CompilingMain() const { return compilingMain_; }

private:
  void StartRun();
  void ReleaseLastRun();
  void EndRun();
  void ShowFailure(const toolkit::String& message);
  bool OnBreakpoint(runtime::CNode* node) const;
  void ShowExecPoint(runtime::CNode* node);
  TfFile* FileHolding(runtime::CNode* node) const;

  TfFiles& files_;
  TfDebugHost& host_;
  StepMode stepMode_ = StepMode::kRun;
  bool paused_ = false;
  bool running_ = false;
  bool stopping_ = false;
  bool compilingMain_ = false;
  runtime::CModule* module_ = nullptr;  // counted
  runtime::Ref<CdRunner> runner_;
  runtime::CNode* stepTarget_ = nullptr;
  runtime::CNode* lastNode_ = nullptr;
};

}  // namespace ide
