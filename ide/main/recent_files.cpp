/*
 * Holds the recent paths in memory and mirrors them in the list file. Refresh reloads the file,
 * keeps the newest existing entries and writes the result back. Add saves its new entry first, so
 * that Refresh's reload finds it. A failed save keeps its message for TakeSaveFailure only at the
 * start of a run of failures.
 */
#include "ide/main/recent_files.h"

#include <algorithm>

#include "ide/documents/file_registry.h"
#include "ide/main/list_file.h"
#include "platform/filesystem.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/string_list.h"

namespace ide {

using toolkit::String;

namespace {

// Thirty-six keys and the terminating null, so MenuCaptions uses the size minus one.
constexpr char16_t kKeys[] = u"0123456789abcdefghijklmnopqrstuvwxyz";

}  // namespace

// A list that cannot be read counts as empty: the menu is a convenience.
void TfRecentList::Load() {
  if (!platform::FileExists(fileName_)) return;
  toolkit::StringList lines;
  try {
    lines.SetText(ReadListFile(fileName_));
  } catch (const std::exception&) {
    return;
  }
  paths_.clear();
  for (int i = 0; i < lines.Count(); ++i)
    if (!lines[i].empty()) paths_.push_back(lines[i]);
}

void TfRecentList::Save() {
  toolkit::StringList lines;
  for (const String& path : paths_) lines.Add(path);
  try {
    lines.SaveToFile(fileName_);
    failing_ = false;
  } catch (const toolkit::Exception& error) {
    // Once a message is taken, later failures stay silent until a save succeeds and resets
    // failing_.
    if (!failing_) failure_ = error.Message();
    failing_ = true;
  } catch (const std::exception& error) {
    if (!failing_) failure_ = toolkit::FromUtf8(error.what());
    failing_ = true;
  }
}

void TfRecentList::Refresh() {
  Load();
  std::vector<String> kept;
  // Walks from the newest end: with 40 existing paths, the 4 oldest are dropped.
  for (auto it = paths_.rbegin(); it != paths_.rend() && int(kept.size()) < kKept; ++it)
    if (platform::FileExists(*it)) kept.push_back(*it);
  paths_.assign(kept.rbegin(), kept.rend());
  Save();
}

bool TfRecentList::Add(const String& path) {
  if (!paths_.empty() && SameFileName(paths_.back(), path)) return false;
  paths_.erase(std::remove_if(paths_.begin(), paths_.end(), [&](const String& p) { return SameFileName(p, path); }),
               paths_.end());
  paths_.push_back(path);
  // Saved before Refresh, since its Load replaces paths_ with the file's lines.
  Save();
  Refresh();
  return true;
}

std::vector<String> TfRecentList::MenuCaptions() const {
  std::vector<String> sorted = paths_;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const String& a, const String& b) { return toolkit::CompareTextIgnoringCase(a, b) < 0; });
  std::vector<String> captions;
  for (size_t i = 0; i < sorted.size() && i < std::size(kKeys) - 1; ++i)
    captions.push_back(String(u"&") + kKeys[i] + u". " + sorted[i]);
  return captions;
}

String TfRecentList::PathOfCaption(const String& caption) { return caption.size() > 4 ? caption.substr(4) : String(); }

}  // namespace ide
