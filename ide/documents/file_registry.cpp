/*
 * Keeps one record per file name, matched without regard to case, and links each record to at most
 * one open document, with the document holding a pointer back. Both sides keep that link
 * consistent: SetEdit clears the old document's back-pointer before linking the new one, and each
 * destructor clears the other side only while it still points back. Each record also holds a table
 * of statement pointers per 1-based line, filled by RecordLine and dropped by ForgetLines.
 * Linking, unlinking and renaming tell the registry's OnChanged listeners through Changed.
 */
#include "ide/documents/file_registry.h"

#include <cwctype>

#include "ide/documents/document.h"

namespace ide {

using toolkit::String;

TfFile::~TfFile() {
  // The document is cleared only while it still names this record; a document relinked to another
  // record keeps that link.
  if (edit_ && edit_->FileRecord() == this) edit_->SetFileRecord(nullptr);
}

TfDocument::~TfDocument() {
  // Mirrors the record's destructor: a record already given another editor is left alone.
  if (fileRecord_ && fileRecord_->Edit() == this) fileRecord_->SetEdit(nullptr);
}

void TfFile::SetEdit(TfDocument* edit) {
  const bool changed = edit != edit_;
  // Setting the same editor again keeps its link and fires no notification.
  if (edit_ && changed && edit_->FileRecord() == this) edit_->SetFileRecord(nullptr);
  edit_ = edit;
  if (edit) edit->SetFileRecord(this);
  if (changed && files_) files_->Changed();
}

runtime::CStatement* TfFile::LineNode(int line) const {
  // Lines are 1-based: index 0, negative lines and lines past the table all answer null.
  return line > 0 && line < int(lines_.size()) ? lines_[size_t(line)] : nullptr;
}

void TfFile::RecordLine(int line, runtime::CStatement* node) {
  if (line <= 0) return;
  if (line >= int(lines_.size())) lines_.resize(size_t(line) * 2, nullptr);
  // The first node recorded for a line wins; later statements on the same line are ignored.
  if (!lines_[size_t(line)]) lines_[size_t(line)] = node;
}

// A negative count gives an empty table, which HasLines reports as not yet compiled.
void TfFile::ResetLines(int count) { lines_.assign(size_t(count > 0 ? count : 0), nullptr); }

bool SameFileName(toolkit::StringView a, toolkit::StringView b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && std::towlower(wint_t(a[i])) != std::towlower(wint_t(b[i]))) return false;
  return true;
}

TfFile* TfFiles::Find(const String& name, bool create) {
  for (const auto& file : files_)
    if (SameFileName(file->Name(), name)) return file.get();
  if (!create) return nullptr;
  // The record gets this registry, so its SetEdit calls reach Changed.
  files_.push_back(std::make_unique<TfFile>(name, this));
  return files_.back().get();
}

TfFile* TfFiles::Register(const String& name, TfDocument* edit, bool forget) {
  TfFile* file = Find(name, false);
  if (!file) {
    // An unknown name with forget set creates nothing and links no editor.
    if (forget) return nullptr;
    file = Find(name, true);
  }
  file->SetEdit(edit);
  return file;
}

TfFile* TfFiles::Rename(TfFile& file, const String& name) {
  TfFile* holder = Find(name, false);
  // The record found is this one (say, a case-only change) or none is: only the spelling changes.
  if (!holder || holder == &file) {
    file.name_ = name;
    Changed();
    return &file;
  }
  TfDocument* edit = file.Edit();
  // The old record keeps its name but loses its editor and, through TakeLines, its table; it stays
  // in the registry.
  file.SetEdit(nullptr);
  holder->TakeLines(file);
  holder->SetEdit(edit);
  // The debugger's cache moves to the record that now holds the name.
  if (lastUsed_ == &file) lastUsed_ = holder;
  return holder;
}

int TfFiles::CountWithEdit() const {
  int count = 0;
  for (const auto& file : files_)
    if (file->Edit()) ++count;
  return count;
}

TfFile* TfFiles::Get(int index) const {
  return index >= 0 && index < Count() ? files_[size_t(index)].get() : nullptr;
}

TfFile* TfFiles::RecordOf(const TfDocument* edit) const {
  for (const auto& file : files_)
    if (file->Edit() == edit) return file.get();
  return nullptr;
}

void TfFiles::Unlink(TfDocument* edit) {
  for (const auto& file : files_)
    if (file->Edit() == edit) file->SetEdit(nullptr);
}

void TfFiles::ForgetLines() {
  for (const auto& file : files_) file->ForgetLines();
}

}  // namespace ide
