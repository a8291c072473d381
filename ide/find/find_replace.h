// The IDE's find and replace, as the main form's search actions run it. The
// find box holds the pattern, the output box the replacement, and five
// toggles of the search toolbar choose the options; the active editor's
// FindReplace does the search through its engine (a TfEdit's TfSearch,
// regular expressions of the runtime).
//
//   aFindNext    DoSearch(kSearchFindNext, toggles, findBox.Text(), outputBox.Text(), editor)
//   aFindAll     DoSearch(kSearchFindAll, ...)
//   aReplace     DoSearch(kSearchReplace, ...)
//   aReplaceAll  DoSearch(kSearchReplaceAll, ...)
//   aFind        StartFind(findBox, editor)
//
// A pattern that does not compile raises ESearchError (a toolkit::Exception,
// ide/search/regex_search.h) with the engine's message, which the
// application's exception handling shows; the editor is left as it was.
#pragma once
#include "editor/control/search_engine.h"
#include "toolkit/core/text.h"

namespace editor {
class TCustomCodeEdit;
}

namespace ide {

class TMemo;

// The base options of the four search actions.
inline constexpr editor::TCodeSearchOptions kSearchFindNext = 0;
inline constexpr editor::TCodeSearchOptions kSearchFindAll = editor::ssoEntireScope;
inline constexpr editor::TCodeSearchOptions kSearchReplace = editor::ssoReplace;
inline constexpr editor::TCodeSearchOptions kSearchReplaceAll = editor::ssoReplaceAll | editor::ssoEntireScope;

// The checks of the search toolbar's toggles, as the form starts them.
struct TfSearchToggles {
  bool matchCase = false;     // aFindMatchCase
  bool wholeWord = false;     // aFindWholeWord
  bool regex = true;          // aFindRegex
  bool selectedOnly = false;  // aFindSelected
  bool backwards = false;     // aFindPrev
};

// The base with backwards, match case and selected only added; selected
// only drops the entire scope. Whole words are never an option bit: the
// pattern expresses them.
editor::TCodeSearchOptions SearchOptions(editor::TCodeSearchOptions base, const TfSearchToggles& toggles);

// The pattern for the find box's text: quoted as literal text when regular
// expressions are off (a "\E" in it stays literal), then put between word
// boundaries for whole words, where accented letters count as letters.
// Empty for an empty text.
toolkit::String SearchPattern(const toolkit::String& findText, const TfSearchToggles& toggles);

// Runs one search action on the editor and answers the number of matches
// found or replaced. Nothing happens without an editor, with an empty find
// text, or when asked to replace in a read-only editor.
int DoSearch(editor::TCodeSearchOptions base, const TfSearchToggles& toggles, const toolkit::String& findText,
             const toolkit::String& replacement, editor::TCustomCodeEdit* editor);

// aFind: the find box takes the focus (when it can) and the editor's
// selected text, empty when nothing is selected or there is no editor.
void StartFind(TMemo& findBox, const editor::TCustomCodeEdit* editor);

}  // namespace ide
