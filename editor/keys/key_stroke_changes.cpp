/*
 * Describes how a key stroke list differs from the default bindings as two texts, Removed and
 * Added, with one line "command first-short-cut second-short-cut" per binding, and applies such
 * texts back to a list. ParseLine reads each line and throws ECodeKeyError on any it cannot read.
 * Removing deletes every equal entry, and adding always appends.
 */
#include "editor/keys/key_stroke_changes.h"

#include <vector>

namespace editor {

namespace {

// Bindings are equal only when the command and both short cuts match.
struct Binding {
  TCodeEditorCommand command = ecNone;
  toolkit::ShortCut first = 0;
  toolkit::ShortCut second = 0;
  bool operator==(const Binding&) const = default;
};

std::vector<Binding> BindingsOf(const TCodeEditKeyStrokes& strokes) {
  std::vector<Binding> bindings;
  for (int i = 0; i < strokes.Count(); ++i) {
    const TCodeEditKeyStroke* item = strokes.Items(i);
    bindings.push_back({item->Command(), item->ShortCut(), item->ShortCut2()});
  }
  return bindings;
}

bool Contains(const std::vector<Binding>& bindings, const Binding& binding) {
  for (const Binding& b : bindings)
    if (b == binding) return true;
  return false;
}

// Numbers are written in decimal, and a command without an identifier as its number, so
// ecSelection with no keys gives "100 0 0".
toolkit::String LineOf(const Binding& binding) {
  return CommandToCodeText(binding.command) + u' ' + toolkit::IntToString(binding.first) + u' ' +
         toolkit::IntToString(binding.second);
}

[[noreturn]] void BadLine(toolkit::StringView line, toolkit::StringView why = {}) {
  toolkit::String message = u"Invalid key binding: \"" + toolkit::String(line) + u"\"";
  if (!why.empty()) message += u" (" + toolkit::String(why) + u")";
  throw ECodeKeyError(message);
}

// A key code in the low byte and the Shift, Ctrl and Alt bits; 0 for none.
constexpr long kShortCutBits = 0x00FF | 0x2000 | 0x4000 | 0x8000;

// A whole decimal number up to max, or -1.
long ParseNumber(toolkit::StringView word, long max) {
  // More than six digits is refused before adding up, so value stays below 1,000,000 and cannot
  // overflow.
  if (word.empty() || word.size() > 6) return -1;
  long value = 0;
  for (toolkit::Char c : word) {
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return value <= max ? value : -1;
}

Binding ParseLine(toolkit::StringView line) {
  std::vector<toolkit::StringView> words;
  std::size_t at = 0;
  // Words are separated by runs of spaces only, so a tab stays inside a word.
  while (at < line.size()) {
    while (at < line.size() && line[at] == u' ') ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != u' ') ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  if (words.size() != 3) BadLine(line);
  // Whatever LineOf writes reads back: the number of any command without an
  // identifier, and 0 for a key not yet pressed.
  Binding binding;
  if (!IdentifierToCommand(words[0], binding.command)) {
    const long number = ParseNumber(words[0], 65535);
    toolkit::String identifier;
    // A number that has an identifier is refused, so "1 0 0" fails because LineOf would write
    // "ecLeft 0 0", while "100 0 0" is accepted.
    if (number < 0 || CommandToIdentifier(static_cast<TCodeEditorCommand>(number), identifier)) BadLine(line);
    binding.command = static_cast<TCodeEditorCommand>(number);
  }
  const long first = ParseNumber(words[1], 65535);
  const long second = ParseNumber(words[2], 65535);
  if (first < 0 || second < 0) BadLine(line);
  // For example 16449, $4041, passes, while 256 sets a bit outside the mask and is refused.
  if ((first & ~kShortCutBits) != 0 || (second & ~kShortCutBits) != 0)
    BadLine(line, u"a short-cut holds a key code and the bits of Shift $2000, Ctrl $4000 and Alt $8000 only");
  binding.first = static_cast<toolkit::ShortCut>(first);
  binding.second = static_cast<toolkit::ShortCut>(second);
  return binding;
}

template <typename Each>
void ForEachLine(toolkit::StringView text, Each each) {
  std::size_t start = 0;
  while (start <= text.size()) {
    // A line ends at CR or LF, and a CR followed by LF counts as one break.
    std::size_t end = text.find_first_of(u"\r\n", start);
    if (end == toolkit::StringView::npos) end = text.size();
    const toolkit::StringView line = text.substr(start, end - start);
    // Empty lines are skipped; a bad line throws from ParseLine after the lines before it have
    // already been applied.
    if (!line.empty()) each(ParseLine(line));
    start = end + 1;
    if (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n') ++start;
  }
}

}  // namespace

TCodeKeystrokeChanges KeystrokeChangesFromDefaults(const TCodeEditKeyStrokes& strokes) {
  // A fresh list with no owner holds the standard bindings to compare with.
  TCodeEditKeyStrokes defaults(nullptr);
  defaults.LoadDefaultBindings();
  const std::vector<Binding> standard = BindingsOf(defaults);
  const std::vector<Binding> current = BindingsOf(strokes);
  TCodeKeystrokeChanges changes;
  // Lines are joined by CR LF, with no break after the last.
  const auto append = [](toolkit::String& text, const Binding& binding) {
    if (!text.empty()) text += u"\r\n";
    text += LineOf(binding);
  };
  for (const Binding& binding : standard)
    if (!Contains(current, binding)) append(changes.Removed, binding);
  for (const Binding& binding : current)
    if (!Contains(standard, binding)) append(changes.Added, binding);
  return changes;
}

void RemoveKeystrokesOfText(TCodeEditKeyStrokes& strokes, toolkit::StringView text) {
  ForEachLine(text, [&](const Binding& binding) {
    // Walking backwards keeps the indices still to visit valid after Delete, and every entry equal
    // to the line goes, duplicates included.
    for (int i = strokes.Count() - 1; i >= 0; --i) {
      const TCodeEditKeyStroke* item = strokes.Items(i);
      if (Binding{item->Command(), item->ShortCut(), item->ShortCut2()} == binding) strokes.Delete(i);
    }
  });
}

void AddKeystrokesOfText(TCodeEditKeyStrokes& strokes, toolkit::StringView text) {
  // A binding whose keys another holds loads too: the raw key fields make
  // such bindings without checks, and what an editor holds it writes.
  ForEachLine(text, [&](const Binding& binding) {
    std::uint16_t key = 0;
    std::uint16_t key2 = 0;
    toolkit::ShiftState shift = 0;
    toolkit::ShiftState shift2 = 0;
    // Each short cut is split into its key code and shift state, which the item stores in separate
    // fields.
    toolkit::ShortCutToKey(binding.first, key, shift);
    toolkit::ShortCutToKey(binding.second, key2, shift2);
    // A new item is added for every line, even one equal to an entry already in the list.
    TCodeEditKeyStroke* item = strokes.Add();
    item->SetCommand(binding.command);
    item->SetKey(key);
    item->SetShift(shift);
    item->SetKey2(key2);
    item->SetShift2(shift2);
  });
}

}  // namespace editor
