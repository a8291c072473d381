#include "runtime/json/json_reader.h"

#include <algorithm>
#include <limits>
#include <string>

#include "runtime/format/date_format.h"
#include "runtime/parse/literal_value.h"
#include "runtime/tree/object_value.h"
#include "runtime/value/convert.h"
#include "runtime/value/text_forms.h"
#include "runtime/json/json_containers.h"
#include "runtime/json/json_syntax.h"
#include "runtime/value/text_pool.h"
#include "runtime/base/ref.h"

namespace runtime {

namespace {

class TJsonReader {
public:
  TJsonReader(TextView text, bool json, bool gbk, int32_t codePage)
      : text_(text), json_(json), gbk_(gbk), codePage_(codePage), texts_(text.size()) {}

  CObjectInstance* Read() {
    for (size_t pos = 0; pos < text_.size();) pos = Step(pos);
    return containers_.TakeResult();
  }

private:
  // Reads what starts at pos; returns where scanning goes on.
  size_t Step(size_t pos) {
    switch (JsonClassOf(CodeUnit(text_[pos]))) {
      case JsonCharClass::kQuote: return ReadString(pos);
      case JsonCharClass::kNumber: return ReadNumber(pos);
      case JsonCharClass::kAt:
        if (IsQuoteAt(pos + 1)) return pos + 1;
        [[fallthrough]];
      case JsonCharClass::kWord: return ReadWord(pos);
      case JsonCharClass::kNameSeparator: TakeLiteralAsName(); break;
      case JsonCharClass::kElementSeparator: StorePending(); break;
      case JsonCharClass::kOpen:
        containers_.Open(text_[pos] == '{', name_, named_);
        ClearPending();
        break;
      case JsonCharClass::kClose:
        StorePending();
        containers_.Close();
        break;
      case JsonCharClass::kSkipped: break;
    }
    return pos + 1;
  }

  bool IsQuoteAt(size_t pos) const {
    return pos < text_.size() && JsonClassOf(CodeUnit(text_[pos])) == JsonCharClass::kQuote;
  }

  size_t ReadNumber(size_t pos) {
    size_t end = pos + 1;
    while (end < text_.size() && IsJsonNumberChar(CodeUnit(text_[end]))) ++end;
    const TextView literal = text_.substr(pos, end - pos);
    value_ = JsonNumber(literal);
    SetLiteral(literal);
    return end;
  }

  size_t ReadWord(size_t pos) {
    size_t end = pos + 1;
    while (end < text_.size() && IsJsonWordChar(CodeUnit(text_[end]))) ++end;
    const TextView literal = text_.substr(pos, end - pos);
    SetLiteral(literal);
    textPending_ = !JsonKeyword(literal, value_);
    return end;
  }

  // A date's value is made at once, as it may raise; a text's only when it
  // is stored, as most strings of a record are its names.
  size_t ReadString(size_t pos) {
    const bool date = pos > 0 && text_[pos - 1] == '@';
    const size_t end = json_ ? EscapedStringEnd(pos, !date) : DoubledStringEnd(pos);
    if (date) value_.SetDate(DateFromText(literal_));
    textPending_ = !date;
    quote_ = text_[pos];
    return end < text_.size() ? end + 1 : end;
  }

  // A quote after an odd run of backslashes does not end the string. Dates
  // keep their backslashes; texts have them resolved. A GBK character's
  // second byte is no backslash.
  size_t EscapedStringEnd(size_t start, bool unescape) {
    const Char quote = text_[start];
    const Char* text = text_.data();
    const size_t size = text_.size();
    size_t i = start + 1;
    bool escaped = false;
    while (i < size && text[i] != quote) {
      if (text[i] == '\\') {
        escaped = true;
        ++i;
      } else if (IsGbkPair(text_, i, gbk_)) {
        escaped = true;
        ++i;
      }
      ++i;
    }
    i = std::min(i, size);
    literal_ = text_.substr(start + 1, i - start - 1);
    if (escaped && unescape) {
      ResolveEscapes(literal_, literalStore_, {.json = true, .gbk = gbk_, .codePage = &codePage_});
      literal_ = literalStore_;
    }
    return i;
  }

  // Any text the writer quotes reads back unchanged, back quotes included.
  // Content without a doubled quote stays a view of the text.
  size_t DoubledStringEnd(size_t start) {
    const Char quote = text_[start];
    size_t i = start + 1;
    size_t runStart = i;
    bool stored = false;
    for (; i < text_.size(); ++i) {
      if (text_[i] != quote) continue;
      if (i + 1 == text_.size() || text_[i + 1] != quote) break;
      if (!stored) literalStore_.clear();
      stored = true;
      literalStore_.append(text_.substr(runStart, i + 1 - runStart));
      runStart = ++i + 1;
    }
    const TextView tail = text_.substr(runStart, i - runStart);
    if (!stored) {
      literal_ = tail;
    } else {
      literalStore_.append(tail);
      literal_ = literalStore_;
    }
    return i;
  }

  // The literal is a view of the text or of literalStore_.
  void SetLiteral(TextView literal) {
    literal_ = literal;
    quote_ = 0;
    textPending_ = false;
  }

  // The name outlives the literal: a literal of the store is copied. In
  // JSON an empty string is a name; in the language's notation it is how
  // "@toJson" writes an unnamed member of a record, so it names nothing.
  void TakeLiteralAsName() {
    named_ = !literal_.empty() || (json_ && quote_);
    if (!literalStore_.empty() && literal_.data() == literalStore_.data()) {
      nameStore_.assign(literal_);
      name_ = nameStore_;
    } else {
      name_ = literal_;
    }
  }

  // The pending value stays, but is stored again only after a new literal.
  void StorePending() {
    if (literal_.empty() && !quote_ && !named_) return;
    if (textPending_) texts_.SetText(literal_, value_);
    containers_.AddMember(value_, name_, named_);
    value_.Clear();
    ClearPending();
  }

  void ClearPending() {
    literal_ = {};
    quote_ = 0;
    name_ = {};
    named_ = false;
    textPending_ = false;
  }

  TextView text_;
  bool json_;
  bool gbk_;
  // Where qel's \u escapes go.
  CCodePageChars codePage_;
  TJsonContainers containers_;
  CTextPool texts_;
  // The pending value; while textPending_, the text of literal_ instead.
  Value value_;
  bool textPending_ = false;
  TextView literal_;  // a string's content, a number's or word's characters
  Char quote_ = 0;
  TextView name_;
  bool named_ = false;
  // Strings whose content differs from what is written: unescaped or with
  // doubled quotes made single.
  Text literalStore_;
  Text nameStore_;
};

}  // namespace

CObjectInstance* ReadJsonText(TextView text, bool json, bool gbk, int32_t codePage) {
  return TJsonReader(text, json, gbk, codePage).Read();
}

void GetJson(TextView text, bool json, bool gbk, int32_t codePage, Value& result) {
  Ref<CObjectInstance> object = Adopt(ReadJsonText(text, json, gbk, codePage));
  if (!object) object = MakeRef<CObjectInstance>(nullptr);
  result.SetCountedObject(object);
}

namespace {

bool IsBinaryDigit(unsigned c) { return c == '0' || c == '1'; }

// "0x" or "0b" (either case) and at least one digit of that base, after an
// optional sign; the literal reader takes nothing less.
bool IsRadixLiteral(TextView literal) {
  if (!literal.empty() && (literal[0] == '-' || literal[0] == '+')) literal.remove_prefix(1);
  if (literal.size() < 3 || literal[0] != '0') return false;
  const unsigned prefix = CodeUnit(literal[1]) | 0x20;
  if (prefix != 'x' && prefix != 'b') return false;
  bool (*isDigit)(unsigned) = prefix == 'x' ? &IsHexDigit : &IsBinaryDigit;
  for (const Char c : literal.substr(2))
    if (!isDigit(CodeUnit(c))) return false;
  return true;
}

[[noreturn]] void RaiseNotNumber(TextView literal) {
  Value text;
  text.SetText(literal);
  const bool real = literal.find_first_of(QT(".eE")) != TextView::npos;
  RaiseConversionError(text, real ? varDouble : varInt64);
}

// Up to nine digits after an optional minus: always an Int32.
bool ReadSmallInteger(TextView literal, Value& value) {
  const bool negative = literal[0] == '-';
  const size_t first = negative ? 1 : 0;
  if (literal.size() == first || literal.size() - first > 9) return false;
  int32_t magnitude = 0;
  for (size_t i = first; i < literal.size(); ++i) {
    const unsigned digit = CodeUnit(literal[i]) - '0';
    if (digit > 9) return false;
    magnitude = magnitude * 10 + int32_t(digit);
  }
  value.SetInt(negative ? -magnitude : magnitude);
  return true;
}

constexpr int kExactDigits = 15;
constexpr double kPowersOfTen[kExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Digits, a point and more digits ("12.25", "-0.5"), fifteen digits at
// most: the digits and the power of ten are exact doubles, so one division
// rounds the quotient as reading the text does.
bool ReadShortDecimal(TextView literal, Value& value) {
  const bool negative = literal[0] == '-';
  uint64_t digits = 0;
  int count = 0;
  int fraction = -1;  // digits after the point, once there is one
  for (size_t i = negative ? 1 : 0; i < literal.size(); ++i) {
    const unsigned c = CodeUnit(literal[i]);
    if (c == '.' && fraction < 0 && count > 0) {
      fraction = 0;
      continue;
    }
    if (c - '0' > 9 || ++count > kExactDigits) return false;
    digits = digits * 10 + (c - '0');
    if (fraction >= 0) ++fraction;
  }
  if (fraction <= 0) return false;
  const double quotient = double(digits) / kPowersOfTen[fraction];
  value.SetDouble(negative ? -quotient : quotient);
  return true;
}

// A decimal literal as the literal reader gives it: integers in Int32 when
// they fit, else Int64, others Double, overflow an infinity.
Value DecimalValue(TextView literal) {
  // A number run is ASCII throughout.
  std::string text(literal.size(), ' ');
  for (size_t i = 0; i < literal.size(); ++i) text[i] = char(literal[i]);
  Number number;
  const NumberParse parsed = ParseNumber(text, number);
  if (parsed == NumberParse::kNotNumber) RaiseNotNumber(literal);
  Value value;
  if (parsed == NumberParse::kOverflow)
    value.SetDouble(text[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity());
  else if (number.kind != Number::kInt)
    value.SetDouble(NumberToDouble(number));
  else if (number.i == int32_t(number.i))
    value.SetInt(int32_t(number.i));
  else
    value.SetInt64(number.i);
  return value;
}

}  // namespace

// The literal reader gives 0 for a text that is no number; here the
// conversion error surfaces instead.
Value JsonNumber(TextView literal) {
  Value value;
  if (ReadSmallInteger(literal, value) || ReadShortDecimal(literal, value)) return value;
  return IsRadixLiteral(literal) ? NumberLiteralValue(literal) : DecimalValue(literal);
}

bool JsonKeyword(TextView word, Value& value) {
  if (word == QT("null") || word == QT("nil"))
    value.SetNull();
  else if (word == QT("true") || word == QT("false"))
    value.SetBool(word[0] == 't');
  else
    return false;
  return true;
}

}  // namespace runtime
