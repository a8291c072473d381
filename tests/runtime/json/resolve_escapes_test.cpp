// Backslash escapes as the "escape" built-in and the JSON reader resolve them.
#include <gtest/gtest.h>

#include "runtime/error.h"
#include "runtime/json/json_syntax.h"
#include "support/text_util.h"

using namespace runtime;

namespace {

// One input text and the text expected after its escapes are resolved.
struct EscapeCase {
  Text text;
  Text resolved;
};

void ExpectResolves(std::initializer_list<EscapeCase> cases) {
  for (const EscapeCase& c : cases) EXPECT_EQ(ResolveEscapes(c.text), c.resolved) << Narrow(c.text);
}

}  // namespace

// An unknown escape such as \q is kept together with its backslash, and so is a trailing
// backslash. \\n resolves the doubled backslash first, so the n stays a letter.
TEST(ResolveEscapes, LettersGiveControlCharactersAndPunctuationItself) {
  ExpectResolves({
      {QT("\\a\\b\\t\\n\\v\\f\\r"), QT("\a\b\t\n\v\f\r")},
      {QT("\\\"\\'\\/\\?\\\\"), QT("\"'/?\\")},
      {QT("a\\qb"), QT("a\\qb")},
      {QT("end\\"), QT("end\\")},
      {QT("\\\\n"), QT("\\n")},
  });
}

// Too few digits at the end, as in \x4 or a bare \x, are kept as written. A second character that
// is not a hex digit, as in \x4G or \x-1, raises an error instead.
TEST(ResolveEscapes, HexEscapesNeedAllTheirDigits) {
  ExpectResolves({
      {QT("\\x41\\x6a"), QT("Aj")},
      {QT("\\x4"), QT("\\x4")},
      {QT("\\x"), QT("\\x")},
  });
  EXPECT_THROW(ResolveEscapes(QT("\\x4G")), EScriptError);
  EXPECT_THROW(ResolveEscapes(QT("\\x-1")), EScriptError);
}

#ifdef QEL_ANSI
TEST(ResolveEscapes, QelHasNoUnicodeEscapeAndHexGivesOneByte) {
  ExpectResolves({
      {"\\u4E2D", "\\u4E2D"},
      {"\\xE9", "\xE9"},
  });
}

// JSON's \u escapes in qel: the character's bytes in the code page when it
// has the character (a surrogate pair is one), else the escape as written.
TEST(ResolveEscapes, QelJsonGivesTheCodePagesBytesOfWhatItHas) {
  struct CodePageCase {
    int32_t codePage;
    bool gbk;
    const char* text;
    const char* resolved;
  };
  // Each case gives a code page, whether gbk is on, the input, and the bytes expected after
  // resolving.
  for (const CodePageCase& c : {
           CodePageCase{936, false, "\\u4e2d\\u6587", "\xD6\xD0\xCE\xC4"},
           {936, true, "\\u4e2d\\u6587\xD6\\", "\xD6\xD0\xCE\xC4\xD6\\"},
           {936, false, "caf\\u00E9", "caf\xA8\xA6"},
           {936, false, "\\ud83d\\ude00|\\ud83d|\\ude00\\u4e2d", "\\ud83d\\ude00|\\ud83d|\\ude00\xD6\xD0"},
           {1252, false, "caf\\u00e9 \\u20AC", "caf\xE9 \x80"},
           {1252, false, "\\u4e2d\\u00e9\\u0041\\u00e9", "\\u4e2d\xE9" "A\xE9"},
           {1252, false, "\\u00e9\\u00e", "\xE9\\u00e"},
           {1252, false, "\\u00q9", "\\u00q9"},
           {65001, false, "\\ud83d\\ude00\\ud800", "\xF0\x9F\x98\x80\\ud800"},
       }) {
    Text out;
    CCodePageChars chars(c.codePage);
    ResolveEscapes(c.text, out, {.json = true, .gbk = c.gbk, .codePage = &chars});
    EXPECT_EQ(out, c.resolved) << c.codePage << " " << c.text;
  }
  // The "escape" built-in keeps its rule.
  EXPECT_EQ(ResolveEscapes("caf\\u00e9"), "caf\\u00e9");
}
#else
TEST(ResolveEscapes, UnicodeEscapesGiveOneCodeUnit) {
  ExpectResolves({
      {u"\\u4E2D", u"\u4E2D"},
      {u"\\ud83d\\ude00", u"\U0001F600"},
      {u"\\u4E2", u"\\u4E2"},
      {u"\\xE9", u"\u00E9"},
  });
  EXPECT_THROW(ResolveEscapes(u"\\u12G4"), EScriptError);
}
#endif
