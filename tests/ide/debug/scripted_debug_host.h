// A debugger host for tests: documents held in memory, and a queue of
// commands answered where the IDE's window messages would arrive. Pauses,
// console answers and the final output make a trace.
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ide/debug/debug_host.h"
#include "ide/debug/debugger.h"
#include "ide/documents/document.h"
#include "support/temp_folder.h"

namespace ide_test {

using toolkit::String;

class TestDocument : public ide::TfDocument {
public:
  TestDocument(std::string label, String fileName, String text, std::vector<std::string>& trace)
      : label_(std::move(label)), fileName_(std::move(fileName)), text_(std::move(text)), trace_(trace) {}

  String Title() const override { return fileName_.empty() ? u"none 0" : fileName_; }
  String FileName() const override { return fileName_; }
  String Text() const override { return text_; }
  int LineCount() const override {
    int count = 1;
    for (char16_t c : text_) count += c == u'\n';
    return count;
  }
  bool IsBreakpoint(int line) const override { return breakpoints.count(line) != 0; }
  void GoToLine(int line) override { trace_.push_back(label_ + ":" + std::to_string(line)); }

  void SetText(String text) { text_ = std::move(text); }
  std::set<int> breakpoints;

private:
  std::string label_;
  String fileName_;
  String text_;
  std::vector<std::string>& trace_;
};

// Commands: "run", "into", "over", "more", "out", "stop" resume a pause;
// "?name" asks the console and "#line" what the gutter shows of a line of
// the active document, both staying paused; "!pause" and "!stop" arrive
// while the script runs, after some statements.
class ScriptedDebugHost : public ide::TfDebugHost {
public:
  static constexpr int kPumpsBeforeCommand = 20;

  ide::TfDocument* ActiveDocument() override { return active; }
  ide::TfDocument* OpenDocument(const String& fileName) override {
    for (auto& document : documents)
      if (document->FileName() == fileName) return document.get();
    if (!opensFiles) return nullptr;
    const std::string name = Utf8(fileName);
    documents.push_back(std::make_unique<TestDocument>(name.substr(name.find_last_of("\\/") + 1), fileName,
                                                       String(), trace));
    return documents.back().get();
  }
  void BringForward(ide::TfDocument& document) override {
    for (auto& held : documents)
      if (held.get() == &document) active = held.get();
  }
  void WaitStep(bool sleep) override {
    if (sleep) return AnswerPause();
    if (!commands.empty() && commands.front()[0] == '!' && ++pumps >= kPumpsBeforeCommand) {
      pumps = 0;
      const std::string command = commands.front().substr(1);
      commands.pop_front();
      Apply(command);
    }
  }
  void ShowOutput(const String& text) override { output = text; }
  void StateChanged() override {}

  TestDocument& AddDocument(std::string label, String fileName, String text) {
    documents.push_back(std::make_unique<TestDocument>(std::move(label), std::move(fileName), std::move(text), trace));
    active = documents.back().get();
    return *documents.back();
  }

  // A pause with no command left stops the run, so a test never hangs.
  void AnswerPause() {
    if (commands.empty()) {
      trace.push_back("(no command)");
      return debugger->Stop();
    }
    const std::string command = commands.front();
    commands.pop_front();
    Apply(command);
  }

  void Apply(const std::string& command) {
    if (command == "run") return debugger->Run();
    if (command == "pause") return debugger->Pause();
    if (command == "stop") return debugger->Stop();
    if (command == "into") return debugger->SetStepMode(ide::StepMode::kInto);
    if (command == "over") return debugger->SetStepMode(ide::StepMode::kOver);
    if (command == "more") return debugger->SetStepMode(ide::StepMode::kOverMore);
    if (command == "out") return debugger->SetStepMode(ide::StepMode::kOut);
    if (command[0] == '#') {
      const int line = std::stoi(command.substr(1));
      trace.push_back(command + (debugger->IsExecLine(*active, line) ? " exec" : "") +
                      (debugger->IsCodeLine(*active, line) ? " code" : ""));
      return;
    }
    if (command[0] == '?') {
      trace.push_back(command + " = " + Utf8(debugger->ConsoleEval(Utf16(command))));
      return;
    }
    ADD_FAILURE() << "unknown command " << command;
  }

  ide::TfDebugger* debugger = nullptr;
  std::vector<std::unique_ptr<TestDocument>> documents;
  TestDocument* active = nullptr;
  std::deque<std::string> commands;
  std::vector<std::string> trace;
  String output;
  int pumps = 0;
  bool opensFiles = true;
};

}  // namespace ide_test
