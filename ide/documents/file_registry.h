// The files the IDE knows of: one record per name (a full path, or the title
// of an unnamed tab), shared by the documents, the debugger and the side
// tree. Records stay until the registry goes; closing a tab only unlinks it.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "toolkit/core/method.h"
#include "toolkit/core/text.h"

namespace runtime {
class CStatement;
}  // namespace runtime

namespace ide {

class TfDocument;
class TfFiles;

class TfFile {
public:
  // A record of a registry tells it when its editor changes.
  explicit TfFile(toolkit::String name, TfFiles* files = nullptr) : name_(std::move(name)), files_(files) {}
  ~TfFile();
  TfFile(const TfFile&) = delete;
  TfFile& operator=(const TfFile&) = delete;

  const toolkit::String& Name() const { return name_; }
  TfDocument* Edit() const { return edit_; }
  // The editor it had loses its link; the new one (may be null) links back.
  void SetEdit(TfDocument* edit);

  // First statement of each 1-based line, or null where a line holds no code.
  // The nodes belong to the compiled module; the table only points at them.
  runtime::CStatement* LineNode(int line) const;
  // Keeps the first node recorded for a line; grows to twice the line.
  void RecordLine(int line, runtime::CStatement* node);
  // Lines 0..count-1, all empty.
  void ResetLines(int count);
  void ForgetLines() { lines_.clear(); }
  // Takes the other record's table; the other has none left.
  void TakeLines(TfFile& other) { lines_ = std::move(other.lines_); other.lines_.clear(); }
  // A compile of this run has recorded into the table.
  bool HasLines() const { return !lines_.empty(); }

private:
  friend class TfFiles;

  toolkit::String name_;
  TfFiles* files_;
  TfDocument* edit_ = nullptr;
  std::vector<runtime::CStatement*> lines_;
};

class TfFiles {
public:
  // First record whose name matches without regard to case; made when none
  // does and create is set.
  TfFile* Find(const toolkit::String& name, bool create);
  // Finds the record without creating it: none and not forget adds one; a
  // record found is linked to the editor (null unlinks). Null when forgotten
  // and unknown.
  TfFile* Register(const toolkit::String& name, TfDocument* edit, bool forget);
  // The record's editor was given another name: the record takes it, with
  // its editor and line table, so that a run keeps the lines it records and
  // stops at. Where another record has the name, that one takes them over.
  // Answers the record that holds the name now.
  TfFile* Rename(TfFile& file, const toolkit::String& name);

  int Count() const { return int(files_.size()); }
  int CountWithEdit() const;
  // Null beyond the end.
  TfFile* Get(int index) const;
  // The record of this editor, if any.
  TfFile* RecordOf(const TfDocument* edit) const;
  // The editor is going: records that point at it let go.
  void Unlink(TfDocument* edit);
  // Line tables point into a module about to be freed.
  void ForgetLines();

  // Heard whenever a record gets or loses its editor and whenever the marks
  // of a linked editor change: what the side tree lists has changed.
  toolkit::Method<void()> OnChanged;
  void Changed() const { OnChanged(); }

  // The debugger's cache of the record it last showed.
  TfFile* LastUsed() const { return lastUsed_; }
  void SetLastUsed(TfFile* file) { lastUsed_ = file; }

private:
  std::vector<std::unique_ptr<TfFile>> files_;
  TfFile* lastUsed_ = nullptr;
};

// Names compare without regard to case (ASCII and the BMP's simple cases).
bool SameFileName(toolkit::StringView a, toolkit::StringView b);

}  // namespace ide
