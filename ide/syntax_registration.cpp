/*
 * Registers the creation functions of the Qel and regular-expression highlighters with the
 * editor's list of highlighter classes.
 */
#include "ide/syntax_registration.h"

#include "editor/highlight/highlighter_list.h"
#include "ide/qel_syntax.h"
#include "ide/regex_syntax.h"

namespace ide {

void RegisterSyntaxHighlighters() {
  editor::RegisterHighlighterClass(&TQelSyntax::Create);
  editor::RegisterHighlighterClass(&TRegexSyntax::Create);
}

}  // namespace ide
