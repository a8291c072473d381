// A search engine over plain text: match case and whole word from the
// editor's options; the replacement is taken as it stands. The editor
// answers the standard find and replace dialogs with it when no engine is
// linked; tests and demos use it too.
#pragma once
#include <vector>

#include "editor/control/search_engine.h"

namespace editor {

class TCodeEditPlainSearch : public TCodeEditSearchCustom {
 public:
  using TCodeEditSearchCustom::TCodeEditSearchCustom;
  toolkit::String ClassName() const override { return u"TCodeEditPlainSearch"; }

  toolkit::String GetPattern() const override { return pattern_; }
  void SetPattern(const toolkit::String& pattern) override { pattern_ = pattern; }
  int GetLength(int index) const override { return index >= 0 && index < GetResultCount() ? Length() : 0; }
  int GetResult(int index) const override {
    return index >= 0 && index < GetResultCount() ? found_[static_cast<std::size_t>(index)] : 0;
  }
  int GetResultCount() const override { return static_cast<int>(found_.size()); }
  void SetOptions(TCodeSearchOptions options) override { options_ = options; }

  int FindAll(const toolkit::String& line) override {
    found_.clear();
    const toolkit::String text = Folded(line);
    const toolkit::String pattern = Folded(pattern_);
    if (pattern.empty()) return 0;
    for (std::size_t at = text.find(pattern); at != toolkit::String::npos; at = text.find(pattern, at)) {
      const std::size_t end = at + pattern.size();
      const bool whole = (at == 0 || !WordChar(text[at - 1])) && (end == text.size() || !WordChar(text[end]));
      if (whole || (options_ & ssoWholeWord) == 0) {
        found_.push_back(static_cast<int>(at) + 1);
        at = end;
      } else {
        ++at;
      }
    }
    return GetResultCount();
  }

  toolkit::String Replace(const toolkit::String&, const toolkit::String& replacement) override { return replacement; }

 private:
  static bool WordChar(toolkit::Char c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
  }
  int Length() const { return static_cast<int>(pattern_.size()); }
  toolkit::String Folded(toolkit::String text) const {
    if (options_ & ssoMatchCase) return text;
    for (toolkit::Char& c : text)
      if (c >= u'A' && c <= u'Z') c = static_cast<toolkit::Char>(c - u'A' + u'a');
    return text;
  }

  toolkit::String pattern_;
  TCodeSearchOptions options_ = 0;
  std::vector<int> found_;
};

}  // namespace editor
