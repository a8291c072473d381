// TfSearch: the search engine of a script editor, over the runtime's regular
// expressions. The editor's find and replace drives it one line at a time;
// the pattern is matched in UTF-8 mode, so a match always covers whole
// characters and its position and length come back in UTF-16 code units of
// the line. Replace expands the replacement template for the match that the
// editor selected (the one it last asked the position or length of), as it
// was found in the whole line: lookbehinds, anchors, groups and the text
// around the match see the line, not the found text alone.
#pragma once
#include <memory>
#include <vector>

#include "editor/control/search_engine.h"
#include "toolkit/core/exceptions.h"

namespace ide {

// A pattern that does not compile, or a search the engine cannot finish (too
// much backtracking); the message is the engine's ("RE Compile() - ...").
class ESearchError : public toolkit::Exception {
 public:
  using Exception::Exception;
};

class TfSearch : public editor::TCodeEditSearchCustom {
 public:
  explicit TfSearch(toolkit::Component* owner);
  ~TfSearch() override;
  toolkit::String ClassName() const override { return u"TfSearch"; }

  toolkit::String GetPattern() const override;
  void SetPattern(const toolkit::String& pattern) override;
  int GetLength(int index) const override;
  int GetResult(int index) const override;
  int GetResultCount() const override { return static_cast<int>(positions_.size()); }
  // Match case is the only option the engine reads.
  void SetOptions(editor::TCodeSearchOptions options) override;
  // Raises ESearchError for a bad pattern.
  int FindAll(const toolkit::String& line) override;
  toolkit::String Replace(const toolkit::String& found, const toolkit::String& replacement) override;

 private:
  struct Engine;
  // Whether index names a match of the last FindAll; remembers it as the
  // match a following Replace is for.
  bool Select(int index) const;

  std::unique_ptr<Engine> engine_;
  // The last line searched, when it holds lone surrogates.
  toolkit::String keptLine_;
  std::vector<int> positions_;
  std::vector<int> lengths_;
  mutable int selected_ = -1;
};

}  // namespace ide
