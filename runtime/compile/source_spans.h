// The source places that a compile of the IDE kind keeps on parser values:
// a rule's value spans its symbols, and a compile message names the place
// where it was found.
#pragma once
#include "runtime/parse/parse_actions.h"

namespace runtime {

// result gets first's start, line and column, a length reaching past last's
// start by last's length, and first's text, followed by "..." and last's text
// when that length is greater than first's.
void MergeSourceSpans(const TParseValue& first, const TParseValue& last, TParseValue& result);

// message + " @ " + line + "," + column.
Text PositionMessage(TextView message, const TSourceSpan& span);

}  // namespace runtime
