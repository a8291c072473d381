// The JSON reader and the values of its bare literals.
#pragma once
#include "runtime/text.h"
#include "runtime/value/value.h"

namespace runtime {

// The JSON reader: strict JSON and the runtime's own literal notation (bare
// names, ' and ` quotes, "=" for ":", ";" for ",", @"..." dates, nil), read in
// one forgiving pass. It never reports a syntax error: what it cannot place
// it skips.
class CObjectInstance;

// The first container of the text ("[" a list, "{" a record) with one
// reference for the caller, or null when the text makes none. With json a
// string ends only at a quote not escaped by a backslash and is unescaped;
// without, a doubled quote inside a string stands for one, as in the
// language's own strings. Bad numbers and dates, and nesting beyond the
// depth limit, raise. With gbk (qel only, as "@toJson" writes it) a byte
// above 128 and the byte after it are one character in a JSON string. In
// qel a \u escape gives the character's bytes in codePage (0: the
// system's) when that code page has it (ResolveEscapes).
CObjectInstance* ReadJsonText(TextView text, bool json, bool gbk = false, int32_t codePage = 0);
// "GetJson": a counted reference to what the text gives, or to a new empty list.
void GetJson(TextView text, bool json, bool gbk, int32_t codePage, Value& result);

// Values of the JSON reader's bare literals.

// A number run ("12", "-1.5e3", "0x1F", "-0b101"), read by the rule of number
// literals. A run that is no number ("1-2", "-", "0x", "0b102", "1a") raises
// the system's conversion error.
Value JsonNumber(TextView literal);
// null and nil give Null, true and false the booleans (exact case); false
// for any other word, which is a text.
bool JsonKeyword(TextView word, Value& value);

}  // namespace runtime
