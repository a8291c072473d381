/*
 * Assign copies the eight public options one by one from another options object and hands any
 * other source, null included, to the base class's Assign.
 */
#include "editor/highlight/highlighter_options.h"

namespace editor {

void TCodeEditHighlighterOptions::Assign(const toolkit::Persistent* source) {
  const auto* other = dynamic_cast<const TCodeEditHighlighterOptions*>(source);
  if (!other) {
    Persistent::Assign(source);
    return;
  }
  AutoDetectEnabled = other->AutoDetectEnabled;
  AutoDetectLineLimit = other->AutoDetectLineLimit;
  AutoDetectMatchExpression = other->AutoDetectMatchExpression;
  DefaultExtension = other->DefaultExtension;
  LineCommentarEnd = other->LineCommentarEnd;
  LineCommentarStart = other->LineCommentarStart;
  Title = other->Title;
  Visible = other->Visible;
}

}  // namespace editor
