// What a document shows of a running script: the debugger answers, so the
// editor never needs to know the debugger.
#pragma once

namespace ide {

class TfDocument;

class TfRunLines {
public:
  virtual ~TfRunLines() = default;
  // The line holds code of the running script (false when nothing runs).
  virtual bool IsCodeLine(const TfDocument& document, int line) const = 0;
  // A paused run stands on this line.
  virtual bool IsExecLine(const TfDocument& document, int line) const = 0;
};

}  // namespace ide
