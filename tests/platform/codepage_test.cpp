/*
 * Tests that whole strings convert between UTF-16 text and the bytes of a code page chosen by
 * number, through EncodeCodePage and DecodeCodePage. Each table pairs a code page with text and
 * the exact bytes expected, and a conversion must give exactly its counterpart. Malformed or
 * unmappable input still converts, with replacements in the result, while an unknown code page
 * fails and leaves an error text. Code page 0 stands for SystemCodePage(), which a locale can
 * determine and, off Windows, the QEL_CODEPAGE environment variable can override.
 */
#include <vector>

#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/errors.h"
#ifndef _WIN32
#include "platform/posix/charsets.h"
#endif
#include "support/temp_folder.h"

using namespace platform;

namespace {

// The views point at string literals, so the table needs no storage of its own.
struct RoundTrip {
  int codePage;
  std::u16string_view text;
  std::string_view bytes;
};

const RoundTrip kRoundTrips[] = {
    {65001, u"h\u00e9llo \u20ac\U0001D11E", "h\xC3\xA9llo \xE2\x82\xAC\xF0\x9D\x84\x9E"},
    {1200, u"h\u00e9\u4e2d", std::string_view("h\0\xE9\0\x2D\x4E", 6)},
    {1201, u"h\u00e9\u4e2d", std::string_view("\0h\0\xE9\x4E\x2D", 6)},
    {1252, u"caf\u00e9 \u20ac", "caf\xE9 \x80"},
    {1252, u"\u0081\u008D\u008F\u0090\u009D", "\x81\x8D\x8F\x90\x9D"},  // the undefined bytes
    {936, u"a\u4e2d\u6587", "a\xD6\xD0\xCE\xC4"},
    {28591, u"\u00e9\u00ff", "\xE9\xFF"},
    {20127, u"plain", "plain"},
};

// Each row is checked both ways: the encoded bytes must equal the row's bytes, and decoding the
// row's bytes must give back the row's text. A failed conversion stops the loop at that code page.
TEST(CodePageTest, RoundTripsBothWays) {
  for (const RoundTrip& c : kRoundTrips) {
    std::string bytes;
    std::u16string text;
    ASSERT_TRUE(EncodeCodePage(c.codePage, c.text, bytes)) << c.codePage;
    EXPECT_EQ(bytes, c.bytes) << c.codePage;
    ASSERT_TRUE(DecodeCodePage(c.codePage, c.bytes, text)) << c.codePage;
    EXPECT_EQ(text, c.text) << c.codePage;
  }
}

// DecodeCodePage must return true for every row even when the bytes are malformed; only the text
// it produces, with its replacement characters, is compared.
TEST(CodePageTest, BadInputIsReplacedNotRefused) {
  struct Decode {
    int codePage;
    std::string_view bytes;
    std::u16string_view text;
  } decodes[] = {
      {65001, "a\xFF" "b", u"a\uFFFD" "b"},
      {65001, "a\xE2\x82", u"a\uFFFD"},           // cut at the end
      {65001, "\xC0\xAF", u"\uFFFD\uFFFD"},       // overlong
      {65001, "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {1200, std::string_view("a\0b", 3), u"a\uFFFD"},
      // What a code page leaves undefined reads as on Windows.
      {1252, "a\x81" "b", u"a\u0081" "b"},
      {936, "a\x81\x20" "b", u"a?b"},
      {936, "\xD6\xD0\x81\x7F", u"\u4E2D?"},
      {936, "a\xD6", u"a?"},
  };
  for (const Decode& c : decodes) {
    std::u16string text;
    ASSERT_TRUE(DecodeCodePage(c.codePage, c.bytes, text));
    EXPECT_EQ(text, c.text) << c.codePage << " " << c.bytes;
  }
  // Encoding also succeeds on text the code page cannot hold. Each row's bytes show what takes the
  // place of each unmappable character.
  struct Encode {
    int codePage;
    std::u16string_view text;
    std::string_view bytes;
  } encodes[] = {
      {1252, u"a\u4e2db", "a?b"},
      {1252, u"\U0001D11E", "??"},
      {28591, u"\u0100", "?"},
      {65001, u"a\xD800" "b", "a\xEF\xBF\xBD" "b"},
      {65001, u"ab\u00E9\u4E2D\U0001D11E" "c", "ab\xC3\xA9\xE4\xB8\xAD\xF0\x9D\x84\x9E" "c"},
  };
  for (const Encode& c : encodes) {
    std::string bytes;
    ASSERT_TRUE(EncodeCodePage(c.codePage, c.text, bytes));
    EXPECT_EQ(bytes, c.bytes) << c.codePage << " " << Utf8(c.text);
  }
}

// UTF-8 is decoded in pieces, its ASCII in blocks: a character of more
// bytes, or a bad byte, at any place in or after a block or a piece still
// decodes where it stands.
TEST(CodePageTest, AsciiRunsOfAnyLengthDecodeAroundOtherBytes) {
  // The run lengths cover every short run from 0 to 39 and a band of long runs. This moves the
  // boundaries of the decoder's blocks and pieces to many different places relative to the
  // multibyte characters and the bad byte.
  std::vector<size_t> lengths;
  for (size_t n = 0; n < 40; ++n) lengths.push_back(n);
  for (size_t n = 4085; n < 4100; ++n) lengths.push_back(n);
  for (const size_t before : lengths) {
    // Four ASCII runs of the same length, separated by a two-byte character, a 40-byte run, a bad
    // byte and a four-byte character, so each of them lands at a different offset.
    const std::string bytes = std::string(before, 'a') + "\xC3\xA9" + std::string(40, 'b') + "\xFF" +
                              std::string(before, 'c') + "\xF0\x9D\x84\x9E" + std::string(before, 'd');
    const std::u16string expected = std::u16string(before, u'a') + u"\u00e9" + std::u16string(40, u'b') +
                                    u"\uFFFD" + std::u16string(before, u'c') + u"\U0001D11E" +
                                    std::u16string(before, u'd');
    std::u16string text;
    ASSERT_TRUE(DecodeCodePage(65001, bytes, text));
    EXPECT_EQ(text, expected) << before;
  }
}

// Both a positive and a negative number that name no code page must fail in both directions. A
// failed decode must also leave a non-empty LastErrorText.
TEST(CodePageTest, UnknownCodePagesFail) {
  std::u16string text;
  std::string bytes;
  for (int codePage : {12345, -7}) {
    EXPECT_FALSE(DecodeCodePage(codePage, "abc", text)) << codePage;
    EXPECT_FALSE(LastErrorText().empty());
    EXPECT_FALSE(EncodeCodePage(codePage, u"abc", bytes)) << codePage;
  }
}

// Only the two results are compared: whatever page the system uses, passing 0 must decode exactly
// as passing its number would.
TEST(CodePageTest, ZeroMeansTheSystemCodePage) {
  const int system = SystemCodePage();
  EXPECT_GT(system, 0);
  const std::string bytes = "plain \xE9";
  std::u16string viaZero, viaNumber;
  ASSERT_TRUE(DecodeCodePage(0, bytes, viaZero));
  ASSERT_TRUE(DecodeCodePage(system, bytes, viaNumber));
  EXPECT_EQ(viaZero, viaNumber);
}

TEST(CodePageTest, ALocaleGivesItsOwnCodePageOrTheSystems) {
#ifdef _WIN32
  EXPECT_EQ(LocaleAnsiCodePage(0x0409), 1252);  // English (United States)
  EXPECT_EQ(LocaleAnsiCodePage(0x0419), 1251);  // Russian
  EXPECT_EQ(LocaleAnsiCodePage(0x0411), 932);   // Japanese
#endif
  // A locale id that names no locale falls back to the system code page instead of failing.
  EXPECT_EQ(LocaleAnsiCodePage(0xFFFFFF), SystemCodePage());  // no such locale
}

#ifndef _WIN32
TEST(CodePageTest, EnvironmentOverridesTheLocaleNatively) {
  // The variable is unset first so that fromLocale holds the locale's own page and not an earlier
  // override. If an assertion fails partway through, the variable stays set for any later test.
  ASSERT_TRUE(UnsetEnv(u"QEL_CODEPAGE"));
  const int fromLocale = SystemCodePage();
  ASSERT_TRUE(SetEnv(u"QEL_CODEPAGE", u"1252"));
  EXPECT_EQ(SystemCodePage(), 1252);
  std::u16string text;
  ASSERT_TRUE(DecodeCodePage(0, "\xE9", text));
  EXPECT_EQ(text, u"\u00e9");
  // An empty value, a name, a number with trailing letters and a negative number are all ignored,
  // each giving the locale's page again.
  for (const char16_t* ignored : {u"", u"cp1252", u"12x", u"-5"}) {
    ASSERT_TRUE(SetEnv(u"QEL_CODEPAGE", ignored));
    EXPECT_EQ(SystemCodePage(), fromLocale) << Utf8(ignored);
  }
  ASSERT_TRUE(UnsetEnv(u"QEL_CODEPAGE"));
}

// The names start-up reads without opening the locale give what opening it
// gives, installed or not; the rest are left to the system.
TEST(CodePageTest, LocaleNamesThatTellTheirCharset) {
  // Empty, C and POSIX names, and any name with a UTF-8 charset written either way, even with a
  // modifier or an unknown language, give 65001. A result of 0 leaves the name to the system: no
  // charset, a modifier alone, another charset, or a bare trailing dot.
  const struct {
    std::string_view name;
    int codePage;
  } cases[] = {
      {"", 65001},           {"C", 65001},          {"POSIX", 65001},         {"C.UTF-8", 65001},
      {"en_US.utf8", 65001}, {"de_DE.UTF-8@euro", 65001}, {"xx_YY.UTF-8", 65001}, {"en_US", 0},
      {"de_DE@euro", 0},     {"de_DE.ISO-8859-15", 0}, {"ja_JP.eucJP", 0},       {"en_US.", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(detail::KnownLocaleCodePage(c.name), c.codePage) << c.name;
}
#endif

}  // namespace
