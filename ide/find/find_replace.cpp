#include "ide/find/find_replace.h"

#include "editor/control/code_edit.h"
#include "ide/find/memo.h"

using toolkit::String;

namespace ide {

namespace {

// "\Q...\E" ends at the first "\E", so each "\E" of the text closes the
// quoting, stands as an escaped backslash and "E", and quoting starts again.
String Quoted(const String& text) {
  String quoted = u"\\Q";
  size_t from = 0;
  for (size_t at = text.find(u"\\E"); at != String::npos; at = text.find(u"\\E", from)) {
    quoted.append(text, from, at - from).append(u"\\E\\\\E\\Q");
    from = at + 2;
  }
  return quoted.append(text, from).append(u"\\E");
}

bool IsSettingCharacter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'=';
}

// Start-of-pattern settings ("(*CRLF)", "(*UTF8)") count only in front of
// everything else: the length of those the text begins with.
size_t LeadingSettings(const String& text) {
  size_t end = 0;
  while (text.compare(end, 2, u"(*") == 0) {
    size_t close = end + 2;
    while (close < text.size() && IsSettingCharacter(text[close])) ++close;
    if (close == end + 2 || close == text.size() || text[close] != u')') break;
    end = close + 1;
  }
  return end;
}

// The user's pattern in a group between word boundaries. The group closes
// after "\E", which ends quoting that runs to the end of the text and is
// nothing elsewhere; a line break before the close ends a comment of
// extended mode that runs to the end.
String WholeWords(const String& findText, bool endsComment) {
  const size_t settings = LeadingSettings(findText);
  String pattern = findText.substr(0, settings);
  pattern += u"(*UCP)\\b(?:";
  pattern.append(findText, settings);
  pattern += endsComment ? u"\\E\n)\\b" : u"\\E)\\b";
  return pattern;
}

}  // namespace

editor::TCodeSearchOptions SearchOptions(editor::TCodeSearchOptions base, const TfSearchToggles& toggles) {
  editor::TCodeSearchOptions options = base;
  if (toggles.backwards) options |= editor::ssoBackwards;
  if (toggles.matchCase) options |= editor::ssoMatchCase;
  if (toggles.selectedOnly) options = (options | editor::ssoSelectedOnly) & ~editor::ssoEntireScope;
  return options;
}

// Word boundaries follow Unicode's letters and digits, so that a word does
// not end before an accented letter. A pattern of its own goes in a group,
// so that an alternation inside it stays between the boundaries.
String SearchPattern(const String& findText, const TfSearchToggles& toggles) {
  if (findText.empty()) return String();
  if (!toggles.regex) {
    const String quoted = Quoted(findText);
    return toggles.wholeWord ? u"(*UCP)\\b" + quoted + u"\\b" : quoted;
  }
  return toggles.wholeWord ? WholeWords(findText, false) : findText;
}

// The user's own pattern is compiled first when it gets wrapped, so that an
// error's offset points into the find box's text. A text that compiles alone
// but not wrapped ends inside a comment of extended mode.
int DoSearch(editor::TCodeSearchOptions base, const TfSearchToggles& toggles, const String& findText,
             const String& replacement, editor::TCustomCodeEdit* editor) {
  if (!editor || findText.empty()) return 0;
  const editor::TCodeSearchOptions options = SearchOptions(base, toggles);
  if ((options & (editor::ssoReplace | editor::ssoReplaceAll)) && editor->ReadOnly()) return 0;
  String pattern = SearchPattern(findText, toggles);
  editor::TCodeEditSearchCustom* engine = editor->SearchEngine();
  if (engine && toggles.regex && toggles.wholeWord) {
    engine->SetOptions(options);
    engine->SetPattern(findText);
    engine->FindAll(String());
    engine->SetPattern(pattern);
    try {
      engine->FindAll(String());
    } catch (const toolkit::Exception&) {
      pattern = WholeWords(findText, true);
    }
  }
  return editor->FindReplace(pattern, replacement, options);
}

void StartFind(TMemo& findBox, const editor::TCustomCodeEdit* editor) {
  if (findBox.CanFocus()) findBox.SetFocus();
  findBox.SetText(editor ? editor->SelectedText() : String());
}

}  // namespace ide
