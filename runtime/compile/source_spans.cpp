/*
 * Keeps the source places of an IDE compile: one span for a rule's value, and messages ending in a
 * line and column.
 */
#include "runtime/compile/source_spans.h"

#include <string>

#include "runtime/value/text_access.h"

namespace runtime {

void MergeSourceSpans(const TParseValue& first, const TParseValue& last, TParseValue& result) {
  // First at 10, length 3, and last at 20, length 5, give length 15; 15 exceeds 3, so the text
  // becomes first's, "..." and last's.
  const int32_t length = last.span.start + last.span.length - first.span.start;
  Text text = first.text;
  if (length > first.span.length) {
    text += QT("...");
    text += last.text;
  }
  result.span = {first.span.start, length, first.span.line, first.span.column};
  result.text = std::move(text);
}

Text PositionMessage(TextView message, const TSourceSpan& span) {
  Text positioned(message);
  positioned += QT(" @ ");
  positioned += TextFromAscii(std::to_string(span.line));
  positioned += QT(",");
  positioned += TextFromAscii(std::to_string(span.column));
  return positioned;
}

}  // namespace runtime
