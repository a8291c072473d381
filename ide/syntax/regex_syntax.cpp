/*
 * Highlights a regular expression one token per Next call. Next dispatches on the character at
 * run_ and on the range state (open class, quoting, comment group), and each Scan helper moves
 * run_ past its token and sets kind_. Group depth rises at "(" and falls at ")", so GroupKind
 * gives each nesting level its own colour, and a stray ")" that takes the depth below zero shows
 * as an error. PrepareLine resets the per-line flags; RestoreState sets the range and also zeroes
 * the depth. At the end ScanLineEnd may yield one empty error token before finishing.
 */
#include "ide/syntax/regex_syntax.h"

#include <algorithm>

#include "ide/syntax/qel_syntax.h"

namespace ide {

namespace {

using editor::fsBold;
using editor::fsItalic;
using editor::fsUnderline;
using toolkit::clNone;
using toolkit::Char;

// The name serves as both the attribute's name and its display name; the constructor copies style
// and colours into each attribute.
struct AttributeDefaults {
  const char16_t* name;
  editor::TCodeFontStyles style;
  toolkit::Color foreground;
  toolkit::Color background;
};

// In creation order; plain text and the line's end share "Unknown".
constexpr AttributeDefaults kAttributes[] = {
    {u"Unknown", 0, 0x222222, toolkit::clNone},
    {u"Quoting", 0, 0xFFFFFF, 0x000000},
    {u"Escape", fsItalic, 0xEFA400, 0xF0F0F0},
    {u"Meta", fsBold, 0xFFFFFF, 0x00B9FF},
    {u"Quantifier", fsBold, 0x00B9FF, toolkit::clNone},
    {u"Class", 0, 0xFFFFFF, 0x00BA7F},
    {u"Reference", fsUnderline, 0x00BA7F, 0xF0F0F0},
    {u"Error", fsBold, 0xFFFFFF, 0x2250F2},
    {u"Group", fsBold, 0xFFFFFF, 0xEFA400},
    {u"Group2", fsBold, 0xF0F0F0, 0xDE9300},
    {u"Group3", fsBold, 0xE0E0E0, 0xCD8200},
    {u"Group4", 0, 0xD0D0D0, 0xDC7100},
    {u"Group5", 0, 0xC0C0C0, 0xCB6000},
    {u"Group6", 0, 0xB0B0B0, 0xBA5000},
};

bool IsDecimalDigit(Char c) { return c >= u'0' && c <= u'9'; }
bool IsOctalDigit(Char c) { return c >= u'0' && c <= u'7'; }
bool IsHexDigit(Char c) { return IsDecimalDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

}  // namespace

TRegexSyntax::TRegexSyntax(toolkit::Component* owner) : TCodeCustomHighlighter(owner) {
  SetCaseSensitive(true);
  // Attribute i serves token kind i + 1 (kinds 0 and 1 share the first).
  for (std::size_t i = 0; i < std::size(kAttributes); ++i) {
    auto* attribute = new editor::TCodeHighlighterAttributes(kAttributes[i].name, kAttributes[i].name);
    RegisterAttribute(attribute);
    attribute->SetStyle(kAttributes[i].style);
    attribute->SetForeground(kAttributes[i].foreground);
    attribute->SetBackground(kAttributes[i].background);
    // The 14 entries fill slots 1 to tkGroup6 exactly; for example "Error", entry 7, lands in slot
    // 8, which is tkError.
    attributes_[i + 1] = attribute;
  }
  // Without this, slot 0 would stay null and TokenStyle would return null for plain text.
  attributes_[tkPlain] = attributes_[tkNull];
  BindAttributeChanges(toolkit::NotifyEvent(static_cast<TCodeCustomHighlighter*>(this),
                                            &TCodeCustomHighlighter::NotifyAttributeChange));
}

editor::TCodeHighlighterAttributes* TRegexSyntax::CommonAttribute(int index) const {
  // Every common class from comment to symbol gets the plain-text attribute; any other index gets
  // nullptr.
  return index >= kCommonComment && index <= kCommonSymbol ? attributes_[tkPlain] : nullptr;
}

// kind_ indexes the table directly, so every TokenKind up to tkGroup6 needs a filled slot.
editor::TCodeHighlighterAttributes* TRegexSyntax::TokenStyle() const { return attributes_[kind_]; }

void TRegexSyntax::RestoreState(editor::TCodeRangeState state) {
  range_ = static_cast<RangeState>(state);
  // Only the range state crosses lines, so the depth and the class start are zeroed with it.
  depth_ = 0;
  classBody_ = -1;
}

void TRegexSyntax::PrepareLine(const toolkit::String& text, int lineNumber) {
  TCodeCustomHighlighter::PrepareLine(text, lineNumber);
  line_ = ScanText();
  // Clearing endShown_ lets this line yield its own end error token. A class carried over from the
  // line before gets no body start, so a "]" at position 0 closes it.
  endShown_ = false;
  classBody_ = -1;
}

Char TRegexSyntax::At(int index) const {
  // Reading past the text yields NUL, so look-ahead such as At(run_ + 1) needs no bounds check.
  return index < static_cast<int>(line_.size()) ? line_[static_cast<std::size_t>(index)] : Char(0);
}

bool TRegexSyntax::AtLineEnd(int index) const {
  if (index >= static_cast<int>(line_.size())) return true;
  const Char c = At(index);
  // An embedded CR or LF counts as the end too, so TakeThrough and LineEndIndex never run across a
  // line break.
  return c == u'\n' || c == u'\r';
}

int TRegexSyntax::LineEndIndex() const {
  int i = run_;
  while (!AtLineEnd(i)) ++i;
  return i;
}

TRegexSyntax::TokenKind TRegexSyntax::GroupKind() const {
  if (depth_ < 0) return tkError;
  // Depth 0 gives tkGroup; depth 7 gives tkGroup + min(7, 5), which is tkGroup6, so deep nesting
  // reuses the last colour.
  return static_cast<TokenKind>(tkGroup + std::min(depth_, tkGroup6 - tkGroup));
}

void TRegexSyntax::Next() {
  tokenPos_ = run_;
  finished_ = false;
  const Char c = At(run_);
  if (run_ >= static_cast<int>(line_.size())) {
    ScanLineEnd();
  } else if (c == u'\n' || c == u'\r') {
    kind_ = tkPlain;
    // A CR LF pair is one plain token; a lone CR or LF is one character.
    run_ += c == u'\r' && At(run_ + 1) == u'\n' ? 2 : 1;
  } else if (range_ == rsClass) {
    if (c == u'\\') {
      ScanEscape();
    } else if (c == u'[' && At(run_ + 1) == u':') {
      // A POSIX class name such as "[:alpha:]" is part of the class.
      kind_ = tkPlain;
      const int start = run_;
      run_ += 2;
      // For "[:alpha:]", TakeThrough stops just past "]" and the character two back is ":", so the
      // whole name is one token. For "[:a]" that character is "a", and only the "[" is taken.
      if (!TakeThrough(u']') || At(run_ - 2) != u':') run_ = start + 1;
    } else if (c == u']' && run_ != classBody_) {
      kind_ = tkClass;
      range_ = rsNone;
      ++run_;
    } else {
      kind_ = tkPlain;
      ++run_;
    }
  } else if (range_ == rsQuoting) {
    // Inside \Q…\E only "\E" ends the quoting; every other backslash is plain text there.
    if (c == u'\\' && At(run_ + 1) == u'E') {
      ScanEscape();
    } else {
      kind_ = tkPlain;
      ++run_;
    }
  } else if (range_ == rsComment) {
    if (c == u')') {
      // The range is reset first so that the ")" lowers the depth raised by "(?#" like any other
      // group close.
      range_ = rsNone;
      ScanGroupClose();
    } else {
      kind_ = tkPlain;
      ++run_;
    }
  } else {
    switch (c) {
      case u'(': ScanGroupOpen(); break;
      case u')': ScanGroupClose(); break;
      case u'|':
        // An alternation bar takes the colour of its enclosing group, and at depth 0 that is
        // tkGroup.
        kind_ = GroupKind();
        ++run_;
        break;
      case u'^':
      case u'$':
      case u'.':
        kind_ = tkMeta;
        ++run_;
        break;
      case u'?':
      case u'*':
      case u'+':
        kind_ = tkQuantifier;
        ++run_;
        break;
      case u'{': ScanBrace(); break;
      case u'[': ScanClassOpen(); break;
      case u'\\': ScanEscape(); break;
      default:
        kind_ = tkPlain;
        ++run_;
        break;
    }
  }
  TCodeCustomHighlighter::Next();
}

// A group, a class or a comment group still open shows as an empty error
// token at the end, once; then the scan is finished.
void TRegexSyntax::ScanLineEnd() {
  // The token is empty because run_ does not move. Only an open class is closed here; an open
  // comment group keeps its range for the next line. The next call finds endShown_ set and
  // finishes.
  if (!endShown_ && (depth_ > 0 || range_ == rsClass || range_ == rsComment)) {
    endShown_ = true;
    kind_ = tkError;
    if (range_ == rsClass) range_ = rsNone;
    return;
  }
  kind_ = tkNull;
  finished_ = true;
}

bool TRegexSyntax::TakeThrough(Char close) {
  while (!AtLineEnd(run_)) {
    // On success run_ stands just past close; on failure it stands at the line end.
    if (At(run_++) == close) return true;
  }
  return false;
}

void TRegexSyntax::ScanGroupOpen() {
  ++run_;
  bool complete = true;
  if (At(run_) == u'?') {
    ++run_;
    const Char c = At(run_);
    // A line that ends at "(?" is incomplete, and the rest of the line becomes one error token.
    if (AtLineEnd(run_)) {
      complete = false;
    } else if (c == u'=' || c == u'>' || c == u'!' || c == u'&' || c == u'R' || c == u'|' || c == u':' ||
               IsDecimalDigit(c)) {
      // Only the one character after "(?" is taken, even for a digit as in "(?1".
      ++run_;
    } else if (c == u'#') {
      ++run_;
      range_ = rsComment;
    } else if (c == u'\'') {
      ++run_;
      // This handles the named group "(?'name'".
      complete = TakeThrough(u'\'');
    } else if (c == u'<') {
      ++run_;
      // "(?<=" and "(?<!" are complete at once; any other "(?<" must find its ">" as in
      // "(?<name>".
      complete = At(run_) == u'=' || At(run_) == u'!' ? (++run_, true) : TakeThrough(u'>');
    } else if (c == u'P') {
      const Char after = At(run_ + 1);
      run_ += 2;
      // The reference takes its ")" with it and returns before the depth changes, so it neither
      // opens nor closes a group.
      if (after == u'=') {
        // "(?P=name)" is a reference by name, not a group.
        kind_ = TakeThrough(u')') ? tkReference : tkError;
        return;
      }
      if (after == u'<') {
        complete = TakeThrough(u'>');
      } else if (after != u'>') {
        // For "(?Px", run_ steps back to "x", so the error token is just "(?P".
        run_ -= 1;
        kind_ = tkError;
        return;
      }
    }
  }
  if (!complete) {
    kind_ = tkError;
    run_ = LineEndIndex();
    return;
  }
  // After ")(", the ")" leaves depth at -1 and shows as an error; the "(" then starts again from
  // depth 0.
  if (depth_ < 0) depth_ = 0;
  // The kind is read before the increment, so "(" at depth 0 and its ")", which decrements back to
  // 0, share tkGroup.
  kind_ = GroupKind();
  ++depth_;
}

void TRegexSyntax::ScanGroupClose() {
  ++run_;
  --depth_;
  kind_ = GroupKind();
}

// "{" with digits, and optionally a comma and more digits, up to "}" is a
// counted quantifier; any other "{" is a plain character.
void TRegexSyntax::ScanBrace() {
  int i = run_ + 1;
  const int digits = i;
  while (IsDecimalDigit(At(i))) ++i;
  bool counted = i > digits;
  if (counted && At(i) == u',') {
    ++i;
    while (IsDecimalDigit(At(i))) ++i;
  }
  counted = counted && At(i) == u'}' && i < static_cast<int>(line_.size());
  kind_ = counted ? tkQuantifier : tkPlain;
  // "{2,5}" becomes one five-character quantifier, while "{,5}" and "{2," at the line end leave a
  // plain "{".
  run_ = counted ? i + 1 : run_ + 1;
}

void TRegexSyntax::ScanClassOpen() {
  ++run_;
  if (At(run_) == u'^') ++run_;
  // A class opener that ends the line is an error and opens no class range.
  if (AtLineEnd(run_)) {
    kind_ = tkError;
    return;
  }
  kind_ = tkClass;
  range_ = rsClass;
  classBody_ = run_;
}

void TRegexSyntax::ScanEscape() {
  const int start = run_;
  const Char c = At(run_ + 1);
  // A trailing backslash is an error covering the rest of the line.
  if (AtLineEnd(run_ + 1)) {
    kind_ = tkError;
    run_ = LineEndIndex();
    return;
  }
  run_ += 2;
  kind_ = tkEscape;
  bool complete = true;
  // Inside a class or inside quoting, "\Q" stays an ordinary escape.
  if (c == u'Q' && range_ == rsNone) {
    kind_ = tkQuoting;
    range_ = rsQuoting;
  } else if (c == u'E') {
    if (range_ == rsQuoting) {
      kind_ = tkQuoting;
      range_ = rsNone;
    }
  } else if (c == u'c') {
    complete = !AtLineEnd(run_);
    if (complete) ++run_;
  } else if (c == u'0' || (IsDecimalDigit(c) && range_ == rsClass)) {
    // An octal character code, in a class also without the leading zero.
    for (int n = 0; n < 2 && IsOctalDigit(At(run_)); ++n) ++run_;
  } else if (IsDecimalDigit(c)) {
    // Outside a class, a digit other than 0 starts a back reference that takes every following
    // digit, as in "\12".
    kind_ = tkReference;
    while (IsDecimalDigit(At(run_))) ++run_;
  } else if ((c == u'g' || c == u'k') && range_ != rsClass) {
    kind_ = tkReference;
    const Char open = At(run_);
    // This covers "\g5", "\g-1" and "\g+2". The first increment skips the sign or the first digit.
    if (c == u'g' && (IsDecimalDigit(open) || ((open == u'-' || open == u'+') && IsDecimalDigit(At(run_ + 1))))) {
      ++run_;
      while (IsDecimalDigit(At(run_))) ++run_;
    } else if (open == u'\'' || open == u'<' || open == u'{') {
      ++run_;
      // This covers "\k<name>", "\g{name}" and "\k'name'"; a bare "\k" or "\g" leaves a
      // two-character error.
      complete = TakeThrough(open == u'\'' ? u'\'' : open == u'<' ? u'>' : u'}');
    } else {
      kind_ = tkError;
    }
  } else if ((c == u'p' || c == u'P' || c == u'x') && At(run_) == u'{') {
    ++run_;
    complete = TakeThrough(u'}');
  } else if (c == u'p' || c == u'P') {
    complete = !AtLineEnd(run_);
    if (complete) ++run_;
  } else if (c == u'x') {
    // Without braces, "\x" takes at most two hex digits, so "\x41z" stops before "z".
    for (int n = 0; n < 2 && IsHexDigit(At(run_)); ++n) ++run_;
  }
  if (!complete) {
    kind_ = tkError;
    // An incomplete escape becomes one error token that covers at least the backslash.
    run_ = std::max(start + 1, LineEndIndex());
  }
}

}  // namespace ide
