#include "runtime/json/json_writer.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "runtime/stack_guard.h"
#include "runtime/text_limit.h"
#include "runtime/tree/object_value.h"
#include "runtime/tree/value_node.h"
#include "runtime/value/convert.h"
#include "runtime/value/predicates.h"
#include "runtime/value/text_access.h"
#include "runtime/json/json_syntax.h"

namespace runtime {

namespace {

void AppendQuotedText(TJsonOutput& out, TextView text, const TJsonOptions& options);
void AppendQuotedName(TJsonOutput& out, TextView name, const TJsonOptions& options);
void AppendEnclosed(TJsonOutput& out, Char quote, TextView text);

bool HasNamedMember(CObjectValue* object) {
  const int32_t count = object->MemberCount();
  for (int32_t i = 0; i < count; ++i)
    if (object->MemberHasName(i)) return true;
  return false;
}

// Records take braces; so do lists with a named member in JSON, where a
// list cannot hold names.
bool UsesBraces(CObjectValue* object, bool json) {
  return dynamic_cast<CRecordInstance*>(object) || (json && HasNamedMember(object));
}

// References to anything but a script object, COM objects included.
bool IsOtherObject(const Value& value) {
  const VarType type = value.Type();
  return type == varObject || type == varCountedObject || type == varDispatch || type == varUnknown;
}

// NaN, or the sign of an infinity; 0 for other values.
double NonFinite(const Value& value) {
  double x = 0;
  if (value.Type() == varDouble) x = value.AsDoubleRaw();
  if (value.Type() == varSingle) x = value.AsSingleRaw();
  if (std::isfinite(x)) return 0;
  return std::isnan(x) ? x : std::copysign(1.0, x);
}

// JSON has none of them. The language's own notation reads an overflowing
// literal as infinity, so infinities read back; NaN has no literal at all.
const char* NonFiniteText(double nonFinite, bool json) {
  if (json) return "null";
  if (std::isnan(nonFinite)) return "NaN";
  return nonFinite > 0 ? "1E+400" : "-1E+400";
}

}  // namespace

void CJsonWriter::Write(CObjectValue* object, Value& text) {
  written_.Clear();
  WriteObject(object, 0);
  out_.TakeText(text);
}

void CJsonWriter::WriteObject(CObjectValue* object, int32_t level) {
  if (!written_.Insert(object)) return WriteText("\"(Object)\"");
  if (level >= kJsonDepthLimit) RaiseJsonTooDeep();
  CheckStackRoom();
  const bool braces = UsesBraces(object, options_.json);
  const bool bracketed = options_.format >= 0;
  if (bracketed) WriteText(braces ? "{" : "[");
  LineBreak(level);
  const int32_t count = object->MemberCount();
  for (int32_t i = 0; i < count; ++i) {
    if (LaidOut(level)) Indent(level + 1);
    WriteMember(object->MemberName(i), object->MemberHasName(i), object->MemberValue(i), i, level, braces);
    CheckTextLength(out_.Size());
    if (i + 1 < count && bracketed) WriteText(",");
    LineBreak(level);
  }
  if (LaidOut(level)) Indent(level);
  if (bracketed) WriteText(braces ? "}" : "]");
}

// A member may be a hole in the list: no name, null value. In JSON braces an
// unnamed member goes under its position, so that no key is repeated; the
// name "" is a name.
void CJsonWriter::WriteMember(TextView name, bool named, const Value& value, int32_t position, int32_t level,
                              bool braces) {
  Text positionName;
  if (!named && braces && options_.json) name = positionName = TextFromAscii(std::to_string(position));
  if (options_.format >= 0 && (braces || named)) {
    AppendQuotedName(out_, name, options_);
    WriteText(LaidOut(level) ? ": " : ":");
  }
  WriteValue(value, level + 1);
}

void CJsonWriter::WriteValue(const Value& value, int32_t level) {
  if (CObjectValue* object = ScriptObjectOf(value)) return WriteObject(object, level);
  if (IsOtherObject(value)) return WriteText("\"(Object)\"");
  WriteScalar(value);
}

void CJsonWriter::WriteScalar(const Value& value) {
  const VarType type = value.Type();
  if (type == varEmpty || type == varNull) return WriteText("null");
  if (type == varBoolean) return WriteText(value.AsBoolRaw() ? "true" : "false");
  // The commonest number: its decimal digits in every layout.
  if (type == varInteger) return WriteInt32(value.AsInt32Raw());
  if (options_.json && options_.format >= 0 && (type == varDouble || type == varSingle))
    return WriteJsonDouble(type == varDouble ? value.AsDoubleRaw() : double(value.AsSingleRaw()));
  Text buffer;
  const TextView text = IsStringType(type) ? BuildTextView(value, buffer) : TextView(buffer = ToText(value));
  if (options_.format < 0) {
    out_.Append(text);
  } else if (type == varDate) {
    if (!options_.json) WriteText("@");
    AppendEnclosed(out_, '"', text);
  } else if (IsStringType(type) || type == varByteArray) {
    AppendQuotedText(out_, text, options_);
  } else if (const double nonFinite = NonFinite(value)) {
    WriteText(NonFiniteText(nonFinite, options_.json));
  } else {
    if (options_.json && text[0] == '.') WriteText("0");
    out_.Append(text);
  }
}

void CJsonWriter::WriteInt32(int32_t number) {
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, number);
  WriteText({digits, size_t(written.ptr - digits)});
}

// The shortest digits that read back as the same double; JSON has no
// infinities or NaN.
void CJsonWriter::WriteJsonDouble(double number) {
  if (!std::isfinite(number)) return WriteText("null");
  // "-0" would read back as the integer 0.
  if (number == 0 && std::signbit(number)) return WriteText("-0.0");
  char digits[32];
  const auto written = std::to_chars(digits, digits + sizeof digits, number);
  WriteText({digits, size_t(written.ptr - digits)});
}

void CJsonWriter::LineBreak(int32_t level) {
  if (LaidOut(level)) WriteText("\r\n");
}

void CJsonWriter::Indent(int32_t spaces) { out_.AppendRepeated(Char(' '), size_t(spaces)); }

namespace {

bool IsBareName(TextView name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (Char c : name)
    if (!IsJsonWordChar(CodeUnit(c))) return false;
  return true;
}

void AppendEnclosed(TJsonOutput& out, Char quote, TextView text) {
  out.Put(quote);
  out.Append(text);
  out.Put(quote);
}

void AppendBackQuoted(TJsonOutput& out, TextView text) {
  out.Put(Char('`'));
  for (Char c : text) {
    out.Put(c);
    if (c == '`') out.Put(c);
  }
  out.Put(Char('`'));
}

// The short escapes where JSON has one, else \u00XX.
void AppendControlEscape(TJsonOutput& out, unsigned c) {
  switch (c) {
    case 8: return out.AppendAscii("\\b");
    case 9: return out.AppendAscii("\\t");
    case 10: return out.AppendAscii("\\n");
    case 12: return out.AppendAscii("\\f");
    case 13: return out.AppendAscii("\\r");
    default: {
      const char escape[] = {'\\', 'u', '0', '0', char('0' + (c >> 4)), "0123456789abcdef"[c & 15], 0};
      return out.AppendAscii(escape);
    }
  }
}

// Whether the code unit may be copied as it stands, in a run with its
// neighbours.
bool IsPlainInJson(unsigned c, [[maybe_unused]] bool gbk) {
#ifdef QEL_ANSI
  if (gbk && c > 128) return false;
#endif
  return c >= 32 && c != '"' && c != '\\';
}

// A byte above 128 that is no lead byte of a pair, before a character that
// is written escaped: a GBK reader would take it and the escape's backslash
// as one character.
bool LeadsEscape([[maybe_unused]] TextView text, [[maybe_unused]] size_t i, [[maybe_unused]] bool gbk) {
#ifdef QEL_ANSI
  if (!gbk || CodeUnit(text[i]) <= 128 || i + 1 == text.size()) return false;
  const unsigned next = CodeUnit(text[i + 1]);
  return next < 32 || next == '"';
#else
  return false;
#endif
}

void AppendHexEscape(TJsonOutput& out, unsigned c) {
  const char escape[] = {'\\', 'x', "0123456789abcdef"[(c >> 4) & 15], "0123456789abcdef"[c & 15], 0};
  out.AppendAscii(escape);
}

// \b \t \n \f \r \" and \\; other control characters become \u00XX; everything
// else is copied. With gbk a lone byte above 128 before an escape becomes \xNN.
void AppendEscapedJson(TJsonOutput& out, TextView text, bool gbk) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t runStart = i;
    while (i < text.size() && IsPlainInJson(CodeUnit(text[i]), gbk)) ++i;
    out.Append(text.substr(runStart, i - runStart));
    if (i == text.size()) break;
    const unsigned c = CodeUnit(text[i]);
    if (c < 32) {
      AppendControlEscape(out, c);
    } else if (c == '"' || c == '\\') {
      out.Put(Char('\\'));
      out.Put(text[i]);
    } else if (IsGbkPair(text, i, gbk)) {
      out.Append(text.substr(i++, 2));
    } else if (LeadsEscape(text, i, gbk)) {
      AppendHexEscape(out, c);
    } else {
      out.Put(text[i]);
    }
    ++i;
  }
}

// JSON: escaped, in double quotes. Otherwise in double quotes when it holds
// none, else in single quotes when it holds none of those, else in back
// quotes with each back quote doubled.
void AppendQuotedText(TJsonOutput& out, TextView text, const TJsonOptions& options) {
  if (options.json) {
    out.Put(Char('"'));
    AppendEscapedJson(out, text, options.gbk);
    out.Put(Char('"'));
  } else if (text.find('"') == TextView::npos) {
    AppendEnclosed(out, '"', text);
  } else if (text.find('\'') == TextView::npos) {
    AppendEnclosed(out, '\'', text);
  } else {
    AppendBackQuoted(out, text);
  }
}

// A name that needs no quotes ($ 0..9 @..Z _ a..z, not starting with a digit)
// stays bare unless writing JSON; others are quoted as texts are.
void AppendQuotedName(TJsonOutput& out, TextView name, const TJsonOptions& options) {
  if (!options.json && IsBareName(name))
    out.Append(name);
  else
    AppendQuotedText(out, name, options);
}

}  // namespace

}  // namespace runtime
