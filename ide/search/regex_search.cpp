#include "ide/search/regex_search.h"

#include <string_view>

#include "runtime/base/ref.h"
#include "runtime/error.h"
#include "runtime/regex/engine_text.h"
#include "runtime/regex/regex.h"
#include "runtime/regex/regex_options.h"
#include "runtime/sys/sys_util.h"

using toolkit::String;

namespace ide {

namespace {

// Multiline and dot-all as the find box has always searched, in UTF-8 mode
// so that no match begins or ends inside a character.
constexpr std::uint8_t kBaseOptions =
    runtime::regex_option::kMultiline | runtime::regex_option::kDotAll | runtime::regex_option::kUtf8;

// The engine's errors reach the editor's callers as the editor's kind of error.
template <typename Action>
auto Guarded(Action&& action) {
  try {
    return action();
  } catch (const runtime::EScriptError& error) {
    throw ESearchError(runtime::Utf16FromText(error.Message()));
  }
}

}  // namespace

struct TfSearch::Engine {
  runtime::Ref<runtime::CRegex> regex = runtime::MakeRef<runtime::CRegex>();
  // One per match of the line, in the order of positions_.
  std::vector<runtime::CRegex::SavedMatch> matches;
};

TfSearch::TfSearch(toolkit::Component* owner) : TCodeEditSearchCustom(owner), engine_(std::make_unique<Engine>()) {
  engine_->regex->SetOptions(kBaseOptions | runtime::regex_option::kCaseless);
}

TfSearch::~TfSearch() = default;

String TfSearch::GetPattern() const { return runtime::Utf16FromText(runtime::EngineText(engine_->regex->Pattern())); }

void TfSearch::SetPattern(const String& pattern) { engine_->regex->SetPatternText(runtime::TextFromUtf16(pattern)); }

void TfSearch::SetOptions(editor::TCodeSearchOptions options) {
  runtime::CRegex& regex = *engine_->regex;
  const std::uint8_t caseless = (options & editor::ssoMatchCase) ? 0 : runtime::regex_option::kCaseless;
  regex.SetOptions(static_cast<std::uint8_t>((regex.Options() & ~runtime::regex_option::kCaseless) | caseless));
}

bool TfSearch::Select(int index) const {
  if (index < 0 || index >= GetResultCount()) return false;
  selected_ = index;
  return true;
}

int TfSearch::GetResult(int index) const { return Select(index) ? positions_[static_cast<size_t>(index)] : 0; }

int TfSearch::GetLength(int index) const { return Select(index) ? lengths_[static_cast<size_t>(index)] : 0; }

// Matches come in order and never overlap, so the code units before each
// are counted on from the previous one.
int TfSearch::FindAll(const String& line) {
  positions_.clear();
  lengths_.clear();
  engine_->matches.clear();
  selected_ = -1;
  runtime::CRegex& regex = *engine_->regex;
  return Guarded([&] {
    regex.SetSubjectText(runtime::TextFromUtf16(line));
    const std::string_view subject = regex.Subject();
    std::size_t counted = 0;
    int units = 0;
    const auto unitsTo = [&](std::size_t offset) {
      units += runtime::Utf16UnitsBefore(subject.substr(counted), offset - counted);
      counted = offset;
      return units;
    };
    while (regex.MatchNext()) {
      const auto begin = static_cast<std::size_t>(regex.MatchPos() - 1);
      const int first = unitsTo(begin);
      const int last = unitsTo(begin + static_cast<std::size_t>(regex.MatchLength()));
      positions_.push_back(first + 1);
      lengths_.push_back(last - first);
      engine_->matches.push_back(regex.SaveMatch());
    }
    return GetResultCount();
  });
}

// Without a match of the last FindAll to stand for, the found text is
// searched on its own and its first match replaced.
String TfSearch::Replace(const String& found, const String& replacement) {
  runtime::CRegex& regex = *engine_->regex;
  return Guarded([&] {
    regex.SetTemplateText(runtime::TextFromUtf16(replacement));
    if (selected_ >= 0) {
      regex.RestoreMatch(engine_->matches[static_cast<size_t>(selected_)]);
      return runtime::Utf16FromText(runtime::EngineText(regex.ComputeReplacement()));
    }
    positions_.clear();
    lengths_.clear();
    engine_->matches.clear();
    regex.SetSubjectText(runtime::TextFromUtf16(found));
    if (regex.MatchNext()) regex.Replace();
    return runtime::Utf16FromText(runtime::EngineText(regex.Subject()));
  });
}

}  // namespace ide
