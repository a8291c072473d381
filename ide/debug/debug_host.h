// What the debugger asks of the IDE around it: the documents, the message
// pump, the output box and the status display. The main form answers on
// Windows; tests answer from a script of commands.
#pragma once
#include "toolkit/core/text.h"

namespace ide {

class TfDocument;

class TfDebugHost {
public:
  virtual ~TfDebugHost() = default;

  // The active editor tab's document, or null.
  virtual TfDocument* ActiveDocument() = 0;
  // Shows the file in a tab (an open one is activated); null when it cannot.
  virtual TfDocument* OpenDocument(const toolkit::String& fileName) = 0;
  // Brings the document's tab to the front (where a pause shows its line).
  virtual void BringForward(TfDocument& document) = 0;
  // Handles the pending window messages, then sleeps 1 ms when asked. This
  // is where the IDE's commands reach a running script.
  virtual void WaitStep(bool sleep) = 0;
  // Replaces the output box's whole text.
  virtual void ShowOutput(const toolkit::String& text) = 0;
  // Running, paused or the execution point changed: status and repaint.
  virtual void StateChanged() = 0;
  // The script is about to execute: what the host keeps per run (the
  // window kit's main form and loop state) starts afresh.
  virtual void RunStarting() {}
};

}  // namespace ide
