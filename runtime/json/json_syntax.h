// What the JSON reader and writer share: character classes, the nesting limit
// and backslash escapes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/text.h"

namespace runtime {

// What each character means to the JSON reader.
enum class JsonCharClass {
  kSkipped,
  kQuote,             // " ' `
  kNumber,            // - . 0..9
  kAt,                // a date marker before a quote, else a word
  kWord,              // $ A..Z _ a..z
  kNameSeparator,     // : =
  kElementSeparator,  // , ;
  kOpen,              // [ {
  kClose,             // ] }
};

namespace json_detail {

using ClassTable = std::array<JsonCharClass, 128>;

constexpr void Mark(ClassTable& table, const char* chars, JsonCharClass charClass) {
  for (; *chars; ++chars) table[unsigned(*chars)] = charClass;
}

constexpr ClassTable MakeClassTable() {
  ClassTable table{};
  Mark(table, "\"'`", JsonCharClass::kQuote);
  Mark(table, "-.0123456789", JsonCharClass::kNumber);
  Mark(table, "@", JsonCharClass::kAt);
  Mark(table, "$_ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", JsonCharClass::kWord);
  Mark(table, ":=", JsonCharClass::kNameSeparator);
  Mark(table, ",;", JsonCharClass::kElementSeparator);
  Mark(table, "[{", JsonCharClass::kOpen);
  Mark(table, "]}", JsonCharClass::kClose);
  return table;
}

inline constexpr ClassTable kClasses = MakeClassTable();

}  // namespace json_detail

// Inline, as the next few: the reader asks them for every character.
inline JsonCharClass JsonClassOf(unsigned codeUnit) {
  return codeUnit < json_detail::kClasses.size() ? json_detail::kClasses[codeUnit] : JsonCharClass::kSkipped;
}
// Characters that continue a bare word: $ 0..9 @..Z _ a..z.
inline bool IsJsonWordChar(unsigned c) {
  return c == '$' || (c >= '0' && c <= '9') || (c >= '@' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z');
}
// Characters of a number run: + - . and the word characters, so that a run
// such as "0b101" or "1a" is read whole, as a number or as an error.
inline bool IsJsonNumberChar(unsigned c) { return c == '+' || c == '-' || c == '.' || IsJsonWordChar(c); }
bool IsHexDigit(unsigned codeUnit);

// How deep JSON containers may nest, when read and when written: deeper input
// is a script error instead of a stack overflow.
inline constexpr int32_t kJsonDepthLimit = 500;

[[noreturn]] void RaiseJsonTooDeep();

// Backslash escapes in text, as the "escape" built-in resolves them and the
// JSON reader unescapes strings.

// \a \b \t \n \v \f \r give control characters 7..13; \" \' \/ \? \\ the
// character itself; \x and two hex digits one code unit; in qelu, \u and four
// hex digits one UTF-16 code unit. Any other backslash stays with the
// character after it. Bad hex digits raise "Bad escape" and the escape as
// written.
Text ResolveEscapes(TextView text);

// What a code page makes of characters, remembered for one document: JSON
// from web services escapes every character beyond ASCII, and repeats them.
class CCodePageChars {
public:
  // Code page 0 is the system's.
  explicit CCodePageChars(int32_t codePage) : codePage_(uint16_t(codePage)) {}
  // The bytes of one character (a code unit or a surrogate pair), or empty
  // when the code page lacks it.
  const std::string& BytesOf(std::u16string_view character);

private:
  uint16_t codePage_;
  std::unordered_map<uint32_t, std::string> known_;
};

// How the JSON reader resolves a string: in qel, a \u escape (a surrogate
// pair's two as one) gives the character's bytes in codePage (null: the
// system's) when that code page has it, and stays as written when it has
// not; with gbk a byte above 128 and the byte after it (from 0x40) are one
// character, whose second byte is no backslash.
struct TEscapeRules {
  bool json = false;
  bool gbk = false;
  CCodePageChars* codePage = nullptr;
};
// The same into out, whose buffer is reused; text must not lie in out.
void ResolveEscapes(TextView text, Text& out, TEscapeRules rules = {});
// Whether the code unit at i starts a two-byte character of qel's GBK texts;
// only bytes that can be one (from 0x40) are taken as its second.
inline bool IsGbkPair([[maybe_unused]] TextView text, [[maybe_unused]] size_t i, [[maybe_unused]] bool gbk) {
#ifdef QEL_ANSI
  return gbk && CodeUnit(text[i]) > 128 && i + 1 < text.size() && CodeUnit(text[i + 1]) >= 0x40;
#else
  return false;
#endif
}

}  // namespace runtime
