// Marks: small glyphs an editor draws in its gutter beside a line. The ten
// bookmarks are marks too; the host keeps its own (breakpoints, its
// bookmarks) in the same list.
#pragma once
#include <cstdint>

#include "toolkit/core/object_list.h"

namespace editor {

class TCustomCodeEdit;

class TCodeEditMark {
 public:
  explicit TCodeEditMark(TCustomCodeEdit* owner);
  virtual ~TCodeEditMark() = default;
  TCodeEditMark(const TCodeEditMark&) = delete;
  TCodeEditMark& operator=(const TCodeEditMark&) = delete;

  // The editor whose list holds the mark; none while no list of it does.
  virtual TCustomCodeEdit* Owner() const;
  // The editor's list took the mark out without freeing it.
  void ForgetOwner() { owner_ = nullptr; }
  int Column() const { return column_; }
  virtual void SetColumn(int column) { column_ = column; }
  int ImageIndex() const { return imageIndex_; }
  virtual void SetImageIndex(int index);
  int Line() const { return line_; }
  virtual void SetLine(int line);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Drawn from the built-in glyphs instead of the bookmark image list.
  bool InternalImage() const { return internalImage_; }
  void SetInternalImage(bool internal);
  // 0-9 for a bookmark, -1 otherwise.
  int BookmarkNumber() const { return bookmarkNumber_; }
  void SetBookmarkNumber(int number) { bookmarkNumber_ = number; }
  bool IsBookmark() const { return bookmarkNumber_ >= 0; }
  // Unique to the mark for the process's life; undo finds marks by it,
  // since a freed mark's address may be taken by a new one.
  std::uint64_t Serial() const { return serial_; }

 private:
  // Repaints the gutter rows of the line before and after a change.
  void Repaint(int oldLine);

  TCustomCodeEdit* owner_;
  std::uint64_t serial_;
  int line_ = 0;
  int column_ = 0;
  int imageIndex_ = 0;
  bool visible_ = false;
  bool internalImage_ = false;
  int bookmarkNumber_ = -1;
};

// Owns its marks; every insertion, deletion and extraction is announced
// through OnNotify.
class TCodeEditMarkList : public toolkit::ObjectList<TCodeEditMark> {
 public:
  TCodeEditMarkList() : ObjectList(true) {}
};

}  // namespace editor
