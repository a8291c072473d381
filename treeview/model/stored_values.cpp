/*
 * Reads and writes single stored values in a text notation. StoredValueParser moves one cursor
 * through the text and picks the integer, string, identifier, set or collection reader from the
 * first non-blank character. Each failure throws ReadError with a 1-based character position.
 * AppendValue writes each kind back in a form the parser reads again. The As* accessors check the
 * kind and map identifiers and set members onto a caller's name table by case-insensitive index.
 * ReadStoredProperty adds the owner and property name to a reading callback's ReadError.
 */
#include "treeview/model/stored_values.h"

#include <limits>

#include "toolkit/core/exceptions.h"

namespace treeview {

using namespace toolkit;

namespace {

// Collections inside collections deeper than this are refused, so that a
// crafted text cannot exhaust the stack.
constexpr int kMaxStoredNesting = 8;

[[noreturn]] void StoredFail(const String& message) { throw ReadError(message); }

bool IsStoredBlank(Char c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool IsStoredLetter(Char c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool IsStoredDigit(Char c) { return c >= u'0' && c <= u'9'; }

int StoredHexDigit(Char c) {
  if (IsStoredDigit(c)) return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

class StoredValueParser {
 public:
  explicit StoredValueParser(StringView text) : text_(text) {}

  // Anything but blanks after the first value fails, so '12 13' is refused at the 1 of 13,
  // reported as character 4.
  TLTStoredValue Whole() {
    TLTStoredValue value = Value(0);
    SkipBlanks();
    if (at_ < text_.size()) Unexpected();
    return value;
  }

 private:
  TLTStoredValue Value(int depth) {
    SkipBlanks();
    if (at_ >= text_.size()) EndReached();
    const Char c = text_[at_];
    // A leading '-' or '$' chooses the integer reader even when no digit follows, and that reader
    // then fails.
    if (c == u'-' || c == u'$' || IsStoredDigit(c)) return TLTStoredValue::OfInteger(Integer());
    // A string may begin with a #code piece as well as with a quote.
    if (c == u'\'' || c == u'#') return TLTStoredValue::OfText(Text());
    if (IsStoredLetter(c)) return TLTStoredValue::OfIdentifier(Identifier());
    if (c == u'[') return SetValue();
    if (c == u'<') return CollectionValue(depth);
    Unexpected();
  }

  std::int64_t Integer() {
    const std::size_t start = at_;
    if (text_[at_] == u'$') {
      ++at_;
      std::uint64_t value = 0;
      int digits = 0;
      for (; at_ < text_.size() && StoredHexDigit(text_[at_]) >= 0; ++at_, ++digits)
        value = value << 4 | static_cast<std::uint64_t>(StoredHexDigit(text_[at_]));
      // A '$' with no hex digit fails at the next character, or as an early end when the text
      // stops there.
      if (digits == 0) Unexpected();
      // Eight digits are a 32-bit value as the form shows colours: $FF00000F.
      if (digits > 8) StoredFail(u"Integer out of range at character " + IntToString(start + 1));
      // The bits are taken as unsigned 32-bit and then as signed, so $FFFFFFFF comes back as -1.
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    const bool negative = text_[at_] == u'-';
    if (negative) ++at_;
    if (at_ >= text_.size()) EndReached();
    if (!IsStoredDigit(text_[at_])) Unexpected();
    std::uint64_t value = 0;
    // The negative limit is one larger so that -9223372036854775808 fits, and 0 - value then wraps
    // to the minimum.
    const std::uint64_t limit = negative ? std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1
                                         : std::uint64_t(std::numeric_limits<std::int64_t>::max());
    for (; at_ < text_.size() && IsStoredDigit(text_[at_]); ++at_) {
      const auto digit = static_cast<std::uint64_t>(text_[at_] - u'0');
      // The check runs before multiplying. With limit 9223372036854775807 and value
      // 922337203685477580, digit 7 passes because (limit - 7) / 10 equals value. Digit 8 gives a
      // bound one smaller and fails.
      if (value > (limit - digit) / 10) StoredFail(u"Integer out of range at character " + IntToString(start + 1));
      value = value * 10 + digit;
    }
    return negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
  }

  String Identifier() {
    const std::size_t start = at_;
    while (at_ < text_.size() && (IsStoredLetter(text_[at_]) || IsStoredDigit(text_[at_]))) ++at_;
    return String(text_.substr(start, at_ - start));
  }

  String Text() {
    String result;
    // Quoted runs and #code pieces chain with no blanks between them: 'a'#10'b' reads as a, the
    // unit 10, then b.
    while (at_ < text_.size() && (text_[at_] == u'\'' || text_[at_] == u'#')) {
      const std::size_t start = at_;
      if (text_[at_] == u'#') {
        ++at_;
        std::uint32_t code = 0;
        int digits = 0;
        // At most six digits are taken. A seventh digit, or a code above 0xFFFF, fails the check
        // below instead of starting another piece.
        for (; at_ < text_.size() && IsStoredDigit(text_[at_]) && digits < 6; ++at_, ++digits)
          code = code * 10 + static_cast<std::uint32_t>(text_[at_] - u'0');
        // A '#' at the very end counts as an early end, while a '#' followed by a non-digit is an
        // invalid code.
        if (digits == 0 && at_ >= text_.size()) EndReached();
        if (digits == 0 || code > 0xFFFF || (at_ < text_.size() && IsStoredDigit(text_[at_])))
          StoredFail(u"Invalid character code at character " + IntToString(start + 1));
        result += static_cast<Char>(code);
        continue;
      }
      ++at_;
      for (;;) {
        if (at_ >= text_.size()) StoredFail(u"Unterminated string at character " + IntToString(start + 1));
        const Char c = text_[at_++];
        if (c != u'\'') {
          result += c;
          continue;
        }
        // Two quotes inside a run stand for one quote, and a single quote ends the run.
        if (at_ < text_.size() && text_[at_] == u'\'') {
          result += u'\'';
          ++at_;
          continue;
        }
        break;
      }
    }
    return result;
  }

  TLTStoredValue SetValue() {
    ++at_;
    std::vector<String> names;
    SkipBlanks();
    // '[]' is the empty set. Names need commas between them, so '[a,]' fails at the ']'.
    if (at_ < text_.size() && text_[at_] == u']') {
      ++at_;
      return TLTStoredValue::OfSet(std::move(names));
    }
    for (;;) {
      SkipBlanks();
      if (at_ >= text_.size()) EndReached();
      if (!IsStoredLetter(text_[at_])) Unexpected();
      names.push_back(Identifier());
      SkipBlanks();
      if (at_ >= text_.size()) EndReached();
      if (text_[at_] == u']') break;
      if (text_[at_] != u',') Unexpected();
      ++at_;
    }
    ++at_;
    return TLTStoredValue::OfSet(std::move(names));
  }

  TLTStoredValue CollectionValue(int depth) {
    // The outermost collection is read at depth 0 and its property values at depth 1, so eight
    // nested levels pass and a ninth fails.
    if (depth >= kMaxStoredNesting) StoredFail(u"Collections nest too deeply at character " + IntToString(at_ + 1));
    ++at_;
    TLTStoredValue collection;
    collection.kind = TLTStoredValue::Collection;
    for (;;) {
      SkipBlanks();
      if (at_ >= text_.size()) EndReached();
      if (text_[at_] == u'>') break;
      // Word looks ahead without moving, so a wrong word is reported at its first character. On a
      // match the word is exactly four characters long, which is why the skip below is 4.
      if (!SameStoredName(Word(), u"item")) StoredFail(u"\"item\" expected at character " + IntToString(at_ + 1));
      at_ += 4;
      std::vector<TLTStoredProperty>& item = collection.items.emplace_back();
      for (;;) {
        SkipBlanks();
        if (at_ >= text_.size()) EndReached();
        if (!IsStoredLetter(text_[at_])) Unexpected();
        const String name = Identifier();
        // A property named end, in any case, closes the item instead of being read as a property.
        if (SameStoredName(name, u"end")) break;
        SkipBlanks();
        if (at_ >= text_.size()) EndReached();
        if (text_[at_] != u'=') Unexpected();
        ++at_;
        // Properties keep their stored order, and a repeated name is stored again.
        item.push_back({name, Value(depth + 1)});
      }
    }
    ++at_;
    return collection;
  }

  // The identifier at the current place, without moving.
  StringView Word() const {
    std::size_t end = at_;
    while (end < text_.size() && (IsStoredLetter(text_[end]) || IsStoredDigit(text_[end]))) ++end;
    return text_.substr(at_, end - at_);
  }

  void SkipBlanks() {
    while (at_ < text_.size() && IsStoredBlank(text_[at_])) ++at_;
  }
  [[noreturn]] void EndReached() const { StoredFail(u"The value ends too early"); }
  [[noreturn]] void Unexpected() const {
    // Running out of text is reported as an early end, not as an unexpected character.
    if (at_ >= text_.size()) EndReached();
    StoredFail(u"Unexpected \"" + String(1, text_[at_]) + u"\" at character " + IntToString(at_ + 1));
  }

  StringView text_;
  std::size_t at_ = 0;
};

String QuotedText(const String& text) {
  // An empty string still needs its quotes so that it reads back as a string.
  if (text.empty()) return u"''";
  String result;
  bool quoted = false;
  for (Char c : text) {
    // Units 32 to 126 go into quoted runs and every other unit becomes a #code piece, with quotes
    // opened or closed at each switch: a, newline, b gives 'a'#10'b'.
    const bool plain = c >= 32 && c < 127;
    if (plain != quoted) {
      result += u'\'';
      quoted = plain;
    }
    if (!plain)
      result += u'#' + IntToString(c);
    else if (c == u'\'')
      result += u"''";
    else
      result += c;
  }
  if (quoted) result += u'\'';
  return result;
}

void AppendValue(String& out, const TLTStoredValue& value, int indent) {
  switch (value.kind) {
    // Integers are always written in decimal, so a value read as $FF00000F is written back as a
    // negative decimal number.
    case TLTStoredValue::Integer: out += IntToString(value.integer); return;
    case TLTStoredValue::Identifier: out += value.text; return;
    case TLTStoredValue::Text: out += QuotedText(value.text); return;
    case TLTStoredValue::Set:
      out += u'[';
      for (std::size_t i = 0; i < value.members.size(); ++i) out += (i ? u", " : u"") + value.members[i];
      out += u']';
      return;
    case TLTStoredValue::Collection: {
      // Each nested collection indents four more: items sit at margin plus two and properties at
      // plus four. An empty collection is written as <>.
      const String margin(static_cast<std::size_t>(indent), u' ');
      out += u'<';
      for (const std::vector<TLTStoredProperty>& item : value.items) {
        out += u"\r\n" + margin + u"  item";
        for (const TLTStoredProperty& property : item) {
          out += u"\r\n" + margin + u"    " + property.name + u" = ";
          AppendValue(out, property.value, indent + 4);
        }
        out += u"\r\n" + margin + u"  end";
      }
      out += u'>';
      return;
    }
  }
}

const char16_t* StoredKindName(TLTStoredValue::Kind kind) {
  switch (kind) {
    case TLTStoredValue::Integer: return u"an integer";
    case TLTStoredValue::Identifier: return u"an identifier";
    case TLTStoredValue::Text: return u"a string";
    case TLTStoredValue::Set: return u"a set";
    case TLTStoredValue::Collection: return u"a collection";
  }
  // Reached only for a kind value outside the enumeration.
  return u"a value";
}

void ExpectKind(const TLTStoredValue& value, TLTStoredValue::Kind kind) {
  if (value.kind != kind)
    StoredFail(String(u"Invalid value: ") + StoredKindName(kind) + u" expected, " + StoredKindName(value.kind) +
               u" found");
}

// The first match wins and case is ignored; the result is -1 when no name matches.
int IndexOfStoredName(std::span<const char16_t* const> names, StringView name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (SameStoredName(names[i], name)) return static_cast<int>(i);
  return -1;
}

}  // namespace

// kind stays at its default, Integer.
TLTStoredValue TLTStoredValue::OfInteger(std::int64_t value) {
  TLTStoredValue v;
  v.integer = value;
  return v;
}

TLTStoredValue TLTStoredValue::OfIdentifier(String name) {
  TLTStoredValue v;
  v.kind = Identifier;
  v.text = std::move(name);
  return v;
}

TLTStoredValue TLTStoredValue::OfText(String value) {
  TLTStoredValue v;
  v.kind = Text;
  v.text = std::move(value);
  return v;
}

TLTStoredValue TLTStoredValue::OfSet(std::vector<String> names) {
  TLTStoredValue v;
  v.kind = Set;
  v.members = std::move(names);
  return v;
}

std::int64_t TLTStoredValue::AsInteger(std::int64_t min, std::int64_t max) const {
  ExpectKind(*this, Integer);
  // Both bounds are inclusive.
  if (integer < min || integer > max) StoredFail(u"Invalid value: " + IntToString(integer) + u" is out of range");
  return integer;
}

const String& TLTStoredValue::AsText() const {
  ExpectKind(*this, Text);
  return text;
}

bool TLTStoredValue::AsBoolean() const {
  static constexpr const char16_t* kNames[] = {u"False", u"True"};
  // Only False and True, in any case, are accepted, and AsEnum fails on any other identifier.
  return AsEnum(kNames) == 1;
}

int TLTStoredValue::AsEnum(std::span<const char16_t* const> names) const {
  ExpectKind(*this, Identifier);
  const int index = IndexOfStoredName(names, text);
  if (index < 0) StoredFail(u"Invalid value: unknown name \"" + text + u"\"");
  return index;
}

std::uint32_t TLTStoredValue::AsSet(std::span<const char16_t* const> names) const {
  ExpectKind(*this, Set);
  std::uint32_t bits = 0;
  for (const String& member : members) {
    const int index = IndexOfStoredName(names, member);
    if (index < 0) StoredFail(u"Invalid value: unknown set member \"" + member + u"\"");
    // A member listed twice sets the same bit, so the result is unchanged.
    bits |= 1u << index;
  }
  return bits;
}

std::vector<String> StoredSetNames(std::uint32_t bits, std::span<const char16_t* const> names) {
  std::vector<String> members;
  // Members come out in names order whatever the bit order, and only the first 32 names are
  // checked.
  for (std::size_t i = 0; i < names.size() && i < 32; ++i)
    if (bits & (1u << i)) members.emplace_back(names[i]);
  return members;
}

String FormatStoredValue(const TLTStoredValue& value) {
  String text;
  AppendValue(text, value, 0);
  return text;
}

TLTStoredValue ParseStoredValue(StringView text) { return StoredValueParser(text).Whole(); }

// Comparing sizes first skips the case-insensitive compare for names that cannot match.
bool SameStoredName(StringView a, StringView b) { return a.size() == b.size() && CompareTextIgnoringCase(a, b) == 0; }

void ReadStoredProperty(StringView owner, StringView property, const std::function<void()>& read) {
  // Only ReadError is rewrapped; any other exception passes through unchanged.
  try {
    read();
  } catch (const ReadError& error) {
    throw ReadError(u"Error reading " + String(owner) + u"." + String(property) + u": " + error.Message());
  }
}

}  // namespace treeview
