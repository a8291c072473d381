/*
 * Hands the creation functions of the Qel and regular-expression highlighters to the editor's
 * registry of highlighter classes.
 */
#include "ide/syntax/syntax_registration.h"

#include "editor/highlight/highlighter_list.h"
#include "ide/syntax/qel_syntax.h"
#include "ide/syntax/regex_syntax.h"

namespace ide {

void RegisterSyntaxHighlighters() {
  editor::RegisterHighlighterClass(&TQelSyntax::Create);
  editor::RegisterHighlighterClass(&TRegexSyntax::Create);
}

}  // namespace ide
