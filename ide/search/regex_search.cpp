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

// PCRE gives a compile error's offset in bytes of the UTF-8 pattern; the
// find box counts UTF-16 code units.
String InPatternUnits(const String& message, std::string_view pattern) {
  static constexpr std::u16string_view kAt = u"RE Compile() - Error in regex at offset ";
  if (!message.starts_with(kAt)) return message;
  size_t end = kAt.size();
  size_t offset = 0;
  while (end < message.size() && message[end] >= u'0' && message[end] <= u'9' && offset <= pattern.size())
    offset = offset * 10 + (message[end++] - u'0');
  if (end == kAt.size() || offset > pattern.size()) return message;
  const int units = runtime::Utf16UnitsBefore(pattern, offset);
  return String(kAt) + toolkit::IntToString(units) + message.substr(end);
}

// The engine's errors reach the editor's callers as the editor's kind of error.
template <typename Action>
auto Guarded(const runtime::CRegex& regex, Action&& action) {
  try {
    return action();
  } catch (const runtime::EScriptError& error) {
    throw ESearchError(InPatternUnits(runtime::Utf16FromText(error.Message()), regex.Pattern()));
  }
}

// A surrogate without its partner: a stray byte the editor kept from the
// file (U+DC80-U+DCFF) or a broken UTF-16 pair. The engine's UTF-8 holds
// U+FFFD in its place.
bool IsLoneSurrogate(const String& text, std::size_t i) {
  const char16_t c = text[i];
  if (c >= 0xD800 && c <= 0xDBFF) return i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF;
  if (c >= 0xDC00 && c <= 0xDFFF) return i == 0 || text[i - 1] < 0xD800 || text[i - 1] > 0xDBFF;
  return false;
}

bool HasLoneSurrogate(const String& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (IsLoneSurrogate(text, i)) return true;
  return false;
}

// Two blocks of private-use characters, one UTF-16 unit and three UTF-8
// bytes each like U+FFFD, so that a match's offsets hold in all three.
constexpr char16_t kFirstMarks = 0xE000;
constexpr char16_t kSecondMarks = 0xE800;

String Marked(const String& text, char16_t marks) {
  String marked = text;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (IsLoneSurrogate(text, i)) marked[i] = static_cast<char16_t>(marks + (text[i] - 0xD800));
  return marked;
}

// The same expansion over the two marked subjects: where the results
// differ, a lone surrogate was copied.
String Unmarked(const String& first, const String& second) {
  String text = first;
  for (std::size_t i = 0; i < text.size() && i < second.size(); ++i)
    if (first[i] != second[i]) text[i] = static_cast<char16_t>(0xD800 + (first[i] - kFirstMarks));
  return text;
}

// The match's template expanded over the subject it was found in; kept is
// that subject when it holds lone surrogates, else empty. Text the template
// copies from the subject comes back as it was, lone surrogates too: U+FFFD
// would write other bytes over the user's at the next save.
template <typename Expand>
String Expanded(runtime::CRegex& regex, const String& kept, const runtime::CRegex::SavedMatch& match,
                Expand&& expand) {
  if (kept.empty()) {
    regex.RestoreMatch(match);
    return runtime::Utf16FromText(runtime::EngineText(expand()));
  }
  const auto over = [&](char16_t marks) {
    regex.SetSubjectText(runtime::TextFromUtf16(Marked(kept, marks)));
    regex.RestoreMatch(match);
    return runtime::Utf16FromText(runtime::EngineText(expand()));
  };
  const String first = over(kFirstMarks);
  return Unmarked(first, over(kSecondMarks));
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
  keptLine_ = HasLoneSurrogate(line) ? line : String();
  runtime::CRegex& regex = *engine_->regex;
  return Guarded(regex, [&] {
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
  return Guarded(regex, [&] {
    regex.SetTemplateText(runtime::TextFromUtf16(replacement));
    if (selected_ >= 0) {
      const runtime::CRegex::SavedMatch& match = engine_->matches[static_cast<size_t>(selected_)];
      return Expanded(regex, keptLine_, match, [&] { return regex.ComputeReplacement(); });
    }
    positions_.clear();
    lengths_.clear();
    engine_->matches.clear();
    regex.SetSubjectText(runtime::TextFromUtf16(found));
    if (!regex.MatchNext()) return found;
    return Expanded(regex, HasLoneSurrogate(found) ? found : String(), regex.SaveMatch(), [&] {
      regex.Replace();
      return regex.Subject();
    });
  });
}

}  // namespace ide
