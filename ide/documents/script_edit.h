// The script editor of a tab: its file, encoding and byte-order mark, its
// bookmarks and breakpoints (one mark per line), the gutter's text and the
// execution line while a run is paused.
#pragma once
#include <cstdint>
#include <vector>

#include "editor/control/code_edit.h"
#include "editor/text/text_encoding.h"
#include "ide/documents/document.h"
#include "toolkit/graphics/image_list.h"

namespace ide {

class TfFiles;
class TfRunLines;
class TQelSyntax;

enum TfMark : std::uint8_t { kNoMark = 0, kBookmark = 1, kBreakpoint = 3 };

class TfEdit : public editor::TCustomCodeEdit, public TfDocument {
public:
  explicit TfEdit(toolkit::Component* owner);
  ~TfEdit() override;

  toolkit::String ClassName() const override { return u"TfEdit"; }

  // TfDocument.
  toolkit::String Title() const override { return fileName_.empty() ? tabTitle_ : fileName_; }
  toolkit::String FileName() const override { return fileName_; }
  toolkit::String Text() const override { return TCustomCodeEdit::Text(); }
  int LineCount() const override { return TCustomCodeEdit::Lines().Count(); }
  bool IsBreakpoint(int line) const override { return MarkAt(line) == kBreakpoint; }
  void GoToLine(int line) override { GoToLineCentred(line); }

  void SetFileName(const toolkit::String& fileName) { fileName_ = fileName; }
  void SetTabTitle(const toolkit::String& title) { tabTitle_ = title; }
  // Where unnamed documents with marks are listed, and who knows the run.
  void SetFiles(TfFiles* files) { files_ = files; }
  void SetRunLines(const TfRunLines* runLines) { runLines_ = runLines; }
  // The gutter's mark icons: 1 bookmark, 2 breakpoint off code, 3 breakpoint
  // on code, 4 execution line. None draws no icons.
  toolkit::ImageList* MarkImages() const { return markImages_.Get(); }
  void SetMarkImages(toolkit::ImageList* images);
  // The icon a line shows, -1 for none.
  int MarkImageIndex(int line) const;

  // Reads the file in its own encoding; the file name changes only when the
  // read succeeds, so a failed open never names the text after a file that
  // Save would then overwrite. Read errors raise.
  void LoadFromFile(const toolkit::String& fileName);
  // Writes the text with the stored encoding and mark; an 8-bit text with
  // characters the system code page lacks becomes UTF-8 with a mark.
  void SaveToFile();
  editor::TTextEncoding Encoding() const { return encoding_; }
  void SetEncoding(editor::TTextEncoding encoding) { encoding_ = encoding; }
  bool HasBom() const { return hasBom_; }
  void SetHasBom(bool bom) { hasBom_ = bom; }
  // The last-write time when loaded or saved; 0 when the file was missing.
  double FileTime() const { return fileTime_; }
  void SetFileTime(double time) { fileTime_ = time; }
  // Reloads keeping the caret and the top line.
  void Reload();

  // Line -1 is the caret line. The same kind again clears the mark.
  void ToggleMark(int line, TfMark kind);
  // kNoMark clears every mark.
  void ClearMarks(TfMark kind);
  int MarkCount() const;
  // The first line from this one on that holds a mark; 0 when none does.
  int NextMarkedLine(int from) const;
  TfMark MarkAt(int line) const;
  bool IsBookmark(int line) const { return MarkAt(line) == kBookmark; }
  bool IsCodeLine(int line) const;
  bool IsExecLine(int line) const;

  // The gutter's text for a line in place of its number.
  toolkit::String GutterText(int line) const;

private:
  // The registry hears it: the side tree lists the marks.
  void MarksChanged();
  void GutterLineText(toolkit::Object* sender, int line, toolkit::String& text);
  void GutterClick(toolkit::Object* sender, toolkit::MouseButton button, int x, int y, int line,
                   editor::TCodeEditMark* mark);
  void LineColors(toolkit::Object* sender, int line, bool& special, toolkit::Color& foreground,
                  toolkit::Color& background);
  void GutterLinePaint(toolkit::Object* sender, int line, int x, int y);

 protected:
  void Notification(toolkit::Component* component, toolkit::Operation operation) override;
  // The caret line's gutter shows its number and a frame: a caret moving to
  // another line repaints both.
  void NotifyStateChanged() override;

 private:

  TQelSyntax* syntax_;
  toolkit::String fileName_;
  toolkit::String tabTitle_;
  std::vector<std::uint8_t> marks_;
  double fileTime_ = 0;
  editor::TTextEncoding encoding_ = editor::TTextEncoding::teAnsi;
  bool hasBom_ = false;
  TfFiles* files_ = nullptr;
  const TfRunLines* runLines_ = nullptr;
  toolkit::ImageListReference markImages_{this};
  int framedLine_ = 0;
};

// The file's last-write time as an OLE date; 0 when it is missing.
double FileWriteTime(const toolkit::String& fileName);

}  // namespace ide
