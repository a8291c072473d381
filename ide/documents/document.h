// What the file registry and the debugger need of an open document: the
// editor tab's view of its script. The editor subclass implements it; tests
// use plain ones.
#pragma once
#include "toolkit/core/text.h"

namespace ide {

class TfFile;

class TfDocument {
public:
  // A document closed before its registry record unlinks itself from it.
  virtual ~TfDocument();

  // The file name, or the tab's title for an unnamed tab.
  virtual toolkit::String Title() const = 0;
  // Full path; empty for an unnamed tab.
  virtual toolkit::String FileName() const = 0;
  virtual toolkit::String Text() const = 0;
  virtual int LineCount() const = 0;
  virtual bool IsBreakpoint(int line) const = 0;
  // Moves the caret to the 1-based line and shows it.
  virtual void GoToLine(int line) = 0;

  // The registry record this document is linked to (see TfFile::SetEdit).
  TfFile* FileRecord() const { return fileRecord_; }
  void SetFileRecord(TfFile* record) { fileRecord_ = record; }

private:
  TfFile* fileRecord_ = nullptr;
};

}  // namespace ide
