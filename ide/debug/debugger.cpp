#include "ide/debug/debugger.h"

#include <memory>

#include "ide/debug/debug_host.h"
#include "ide/debug/debug_parser.h"
#include "ide/debug/debug_runner.h"
#include "ide/documents/document.h"
#include "ide/documents/file_registry.h"
#include "runtime/compile/module_loader.h"
#include "runtime/error.h"
#include "runtime/lib/run_state.h"
#include "runtime/sys/sys_util.h"
#include "runtime/tree/block.h"
#include "runtime/tree/function.h"

using namespace runtime;
using toolkit::String;

namespace ide {

namespace {

TfDebugger* activeDebugger = nullptr;

// Makes the debugger the active one for the length of a run.
class TActiveScope {
public:
  explicit TActiveScope(TfDebugger* debugger) : previous_(activeDebugger) { activeDebugger = debugger; }
  ~TActiveScope() { activeDebugger = previous_; }
  TActiveScope(const TActiveScope&) = delete;
  TActiveScope& operator=(const TActiveScope&) = delete;

private:
  TfDebugger* previous_;
};

int LineOf(CNode* node) {
  auto* statement = dynamic_cast<CLineStatement*>(node);
  return statement ? statement->Line() : 0;
}

String ModuleFileName(CNode* node) {
  auto* module = dynamic_cast<CModule*>(node ? node->Root() : nullptr);
  return module ? Utf16FromText(module->FileName()) : String();
}

String MessageOf(const std::exception& error) {
  if (auto* script = dynamic_cast<const EScriptError*>(&error)) return Utf16FromText(script->Message());
  const std::string what = error.what();
  return String(what.begin(), what.end());
}

}  // namespace

TfDebugger::TfDebugger(TfFiles& files, TfDebugHost& host) : files_(files), host_(host) {}

TfDebugger::~TfDebugger() { ReleaseLastRun(); }

TfDebugger* TfDebugger::Active() { return activeDebugger; }

void TfDebugger::Run() {
  paused_ = false;
  if (running_) {
    stepMode_ = StepMode::kRun;
    return;
  }
  StartRun();
}

// A run on its way out stops nowhere.
void TfDebugger::Pause() {
  if (Stopping()) return;
  paused_ = true;
  host_.StateChanged();
}

// The script may be deep in a dialog of its own when Stop comes: until it
// has unwound, its tabs must stay as they are.
void TfDebugger::Stop() {
  paused_ = false;
  if (running_) stopping_ = true;
}

void TfDebugger::SetStepMode(StepMode mode) {
  stepMode_ = mode;
  if (running_) {
    paused_ = false;
    return;
  }
  paused_ = true;
  StartRun();
}

void TfDebugger::StartRun() {
  TfDocument* document = host_.ActiveDocument();
  const String text = document ? document->Text() : String();
  if (text.empty()) {
    paused_ = false;
    stepMode_ = StepMode::kRun;
    return;
  }
  const TActiveScope active(this);
  // The run's windows and settings go with its run state, before the flags
  // say that nothing runs.
  auto runState = std::make_unique<CRunState>();
  try {
    ReleaseLastRun();
    if (!document->FileName().empty() && !document->FileRecord())
      files_.Register(document->FileName(), document, false);
    SetDefaultCompilerClass(&NewCdParser);
    compilingMain_ = true;
    module_ = LoadModule(TextFromUtf16(text), &NewCdParser, nullptr, TextFromUtf16(document->FileName()));
    compilingMain_ = false;
    runner_ = MakeRef<CdRunner>(*this);
    SetCurrentContext(runner_);
    running_ = true;
    stopping_ = false;
    host_.StateChanged();
    host_.RunStarting();
    module_->Execute(*runner_);
    ShowOutput(Utf16FromText(runner_->Output()), kFinalOutputLimit);
  } catch (const std::exception& error) {
    compilingMain_ = false;
    ShowFailure(MessageOf(error));
  }
  runState.reset();
  EndRun();
}

void TfDebugger::ShowFailure(const String& message) {
  if (runner_)
    ShowOutput(Utf16FromText(runner_->Output()) + message, kPausedOutputLimit);
  else
    ShowOutput(message, kFinalOutputLimit);
}

void TfDebugger::EndRun() {
  running_ = false;
  stopping_ = false;
  paused_ = false;
  stepMode_ = StepMode::kRun;
  stepTarget_ = nullptr;
  host_.StateChanged();
}

// The line tables point into the module: they go first.
void TfDebugger::ReleaseLastRun() {
  files_.ForgetLines();
  files_.SetLastUsed(nullptr);
  lastNode_ = nullptr;
  stepTarget_ = nullptr;
  runner_ = nullptr;
  if (module_) UnloadModules(module_);
  module_ = nullptr;
}

// Function definitions and blocks are no place to stop.
bool TfDebugger::Follows(CNode* node) const {
  return node && !node->AsFunction() && dynamic_cast<CLineStatement*>(node);
}

void TfDebugger::Pump(bool sleep) {
  host_.WaitStep(sleep);
  CheckStopped();
}

void TfDebugger::CheckStopped() const {
  if (Stopping() && activeDebugger == this) throw EStopped();
}

void TfDebugger::BeforeStatement(CNode* node) {
  lastNode_ = node;
  Pump(false);
  if (OnBreakpoint(node) || stepMode_ == StepMode::kInto) paused_ = true;
  if (paused_) {
    ShowExecPoint(node);
    host_.StateChanged();
    if (runner_) ShowOutput(Utf16FromText(runner_->Output()), kPausedOutputLimit);
    while (paused_) host_.WaitStep(true);
    host_.StateChanged();
  }
  if (!stepTarget_) {
    if (stepMode_ == StepMode::kOver || stepMode_ == StepMode::kOverMore) stepTarget_ = node;
    // At module level there is no function to leave yet: the next statement
    // tries again.
    if (stepMode_ == StepMode::kOut) stepTarget_ = EnclosingFunction(node);
  }
  CheckStopped();
}

// The pause takes effect at the next statement.
void TfDebugger::AfterStatement(CNode* node, bool entering) {
  if (!node || node != stepTarget_) return;
  const bool done = stepMode_ == StepMode::kOver ||
                    ((stepMode_ == StepMode::kOverMore || stepMode_ == StepMode::kOut) && !entering);
  if (!done) return;
  paused_ = true;
  stepTarget_ = nullptr;
}

// The stepped statement will never complete: the step ends at whatever runs
// next (an except block, say).
void TfDebugger::StatementRaised(CNode* node) {
  if (!node || node != stepTarget_) return;
  stepTarget_ = nullptr;
  if (running_ && !stopping_) paused_ = true;
}

bool TfDebugger::OnBreakpoint(CNode* node) const {
  const int line = LineOf(node);
  for (int i = files_.Count() - 1; i >= 0; --i) {
    TfFile* file = files_.Get(i);
    if (file->Edit() && file->Edit()->IsBreakpoint(line) && file->LineNode(line) == node) return true;
  }
  return false;
}

TfFile* TfDebugger::FileHolding(CNode* node) const {
  const int line = LineOf(node);
  TfFile* last = files_.LastUsed();
  if (last && last->LineNode(line) == node) return last;
  for (int i = files_.Count() - 1; i >= 0; --i)
    if (files_.Get(i)->LineNode(line) == node) return files_.Get(i);
  return nullptr;
}

// The tab whose lines hold the node shows it, whatever its name is now (a
// tab saved under another name while paused keeps its run). Else a module
// with a file name is opened in a tab of its own. A node no table knows
// moves no caret. The tab comes forward: the step keys, F4 and the value
// hint act on the tab in front.
void TfDebugger::ShowExecPoint(CNode* node) {
  const int line = LineOf(node);
  TfFile* file = FileHolding(node);
  const String name = ModuleFileName(node);
  if ((!file || !file->Edit()) && !name.empty()) {
    TfDocument* shown = host_.OpenDocument(name);
    if (!file) file = files_.Find(name, true);
    if (shown && !file->Edit()) file->SetEdit(shown);
  }
  if (!file) return;
  files_.SetLastUsed(file);
  if (TfDocument* edit = file->Edit()) {
    host_.BringForward(*edit);
    edit->GoToLine(line);
  }
}

bool TfDebugger::IsExecLine(const TfDocument& document, int line) const {
  if (!running_ || !paused_ || !lastNode_) return false;
  TfFile* file = document.FileRecord();
  return file && LineOf(lastNode_) == line && file->LineNode(line) == lastNode_;
}

bool TfDebugger::IsCodeLine(const TfDocument& document, int line) const {
  TfFile* file = document.FileRecord();
  return running_ && file && file->LineNode(line);
}

}  // namespace ide
