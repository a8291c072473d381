// The recent-files list: one full path per line in a file beside the
// program, least recently used first. It keeps the 36 most recent files
// that still exist, and offers them to the open menu sorted, each with a
// key from "0" to "z".
#pragma once
#include <utility>
#include <vector>

#include "toolkit/core/text.h"

namespace ide {

class TfRecentList {
public:
  static constexpr int kKept = 36;

  explicit TfRecentList(toolkit::String fileName) : fileName_(std::move(fileName)) {}

  // Reads the file again (when it exists), drops the lines of files that
  // are gone and all but the kKept newest, and writes the list back.
  void Refresh();
  // Makes the path the newest entry and refreshes; false when it already
  // was (nothing changes then).
  bool Add(const toolkit::String& path);

  // File order: the oldest first.
  const std::vector<toolkit::String>& Paths() const { return paths_; }
  // "&k. path" in case-insensitive order of the paths, k running through
  // "0123456789abcdefghijklmnopqrstuvwxyz".
  std::vector<toolkit::String> MenuCaptions() const;
  // The path of a menu caption (its first four characters dropped).
  static toolkit::String PathOfCaption(const toolkit::String& caption);

  // The message of a failed write of the list not yet reported, once per
  // run of failures: a read-only program folder keeps the list for this
  // session only, and says so once. Empty when there is none.
  toolkit::String TakeSaveFailure() { return std::exchange(failure_, {}); }

private:
  void Load();
  void Save();

  toolkit::String fileName_;
  std::vector<toolkit::String> paths_;
  toolkit::String failure_;
  bool failing_ = false;
};

}  // namespace ide
