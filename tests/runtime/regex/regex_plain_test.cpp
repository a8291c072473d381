// Plain patterns (a literal, a run of one class) are searched by the engine
// itself. Their matches are held to PCRE's for the same pattern behind an
// empty group "(?:)", which keeps it from being plain.
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "runtime/regex/plain_pattern.h"
#include "regex_fixture.h"

using namespace runtime;

namespace {

// The empty group matches nothing, so matches stay the same, but the pattern is no longer plain
// and PCRE searches it.
std::string RunByPcre(std::string_view pattern) { return "(?:)" + std::string(pattern); }

// A plain result with a non-empty literal counts as a literal; a plain result with an empty
// literal counts as a class run. Caseless refuses "a" and "é" but keeps "-1,2", which holds no
// letters. The empty pattern, "\\Q\\E" and a lazy, starred or ungreedy run are not plain.
TEST(RegexPlain, LiteralsAndClassRunsAreTold) {
  const struct {
    const char* pattern;
    uint8_t options;
    std::optional<std::string> literal;  // nullopt: no literal
    bool run;
  } cases[] = {
      {"abc", kMultiline | kDotAll | kUngreedy | kUtf8, "abc", false},
      {"a\\.b\\-\\\\", 0, "a.b-\\", false},
      {"\\Qa.b*\\E!", 0, "a.b*!", false},
      {"\\Qa\\b", 0, "a\\b", false},
      {"x\\Ey}]#", 0, "xy}]#", false},
      {"é 中", 0, "é 中", false},
      {"-1,2", kCaseless, "-1,2", false},
      {"a", kCaseless, std::nullopt, false},
      {"é", kCaseless, std::nullopt, false},
      {"ab", kExtended, std::nullopt, false},
      {"ab", kAnchored, std::nullopt, false},
      {"", 0, std::nullopt, false},
      {"\\Q\\E", 0, std::nullopt, false},
      {"\\Qab\\E+", 0, std::nullopt, false},
      {"a{2}", 0, std::nullopt, false},
      {"\\1", 0, std::nullopt, false},
      {"\\d", 0, std::nullopt, false},
      {"a\\", 0, std::nullopt, false},
      {"\\w+", kCaseless | kExtended | kUtf8, std::nullopt, true},
      {"\\S+", 0, std::nullopt, true},
      {"\\w+", kUngreedy, std::nullopt, false},
      {"\\w+", kAnchored, std::nullopt, false},
      {"\\w*", 0, std::nullopt, false},
      {"\\w+?", 0, std::nullopt, false},
      {"\\x+", 0, std::nullopt, false},
  };
  for (const auto& c : cases) {
    const std::optional<PlainPattern> plain = PlainPatternOf(c.pattern, c.options);
    // An empty literal means the plain result is a run, so the literal column expects nullopt.
    const bool literal = plain && !plain->literal.empty();
    EXPECT_EQ(literal ? std::optional<std::string>(plain->literal) : std::nullopt, c.literal) << c.pattern;
    EXPECT_EQ(plain && !literal, c.run) << c.pattern;
  }
}

// Each byte against PCRE's own class, whose tables decide.
TEST(RegexPlain, ClassesHoldWhatPcresClassesHold) {
  // For each class, the "+" run must be plain, and its runOf table must agree on all 256 bytes
  // with a one-character PCRE match of the bare class.
  for (const char escape : {'d', 'D', 'w', 'W', 's', 'S'}) {
    const std::string item = std::string("\\") + escape;
    const std::optional<PlainPattern> run = PlainPatternOf(item + "+", 0);
    ASSERT_TRUE(run) << item;
    CRegex engine;
    engine.SetPattern(item);
    for (int byte = 0; byte < 256; ++byte) {
      engine.SetSubject(std::string(1, static_cast<char>(byte)));
      EXPECT_EQ(engine.MatchNext(), run->runOf[byte]) << item << " " << byte;
    }
  }
}

// Random subjects of pieces that the patterns meet, split and run into.
std::string RandomSubject(std::mt19937& random) {
  // Pieces include the patterns' own characters, the regex metacharacters, each kind of
  // whitespace, and 2-, 3- and 4-byte UTF-8 characters.
  static const char* const kPieces[] = {"a", "b", "ab", "aab", ".", "*", "\\", " ", "\t", "\x0b", "\n", "_",
                                        "0", "7", "A", "é", "中", "😀", "-", "}", "x", "\r"};
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  // The length can be 0, so empty subjects are tried.
  std::uniform_int_distribution<int> length(0, 30);
  std::string subject;
  for (int n = length(random); n > 0; --n) subject += kPieces[piece(random)];
  return subject;
}

// Every entry is plain: literals with escapes and multibyte characters, and "+" runs of the six
// classes.
const char* const kPlainPatterns[] = {"a",   "ab",  "aab", "\\.",  "a\\*b", "\\Q.*\\E", "é", "中😀", "7-",
                                      "\\w+", "\\W+", "\\d+", "\\D+", "\\s+",  "\\S+"};
// Option sets with and without UTF-8 mode, caseless, multiline and dot-all.
const uint8_t kOptions[] = {0, kUtf8, kCaseless | kMultiline, kUtf8 | kDotAll | kCaseless};

TEST(RegexPlain, MatchesAreThoseOfPcre) {
  // A fixed seed keeps the subjects the same on every run. 150 rounds × 15 patterns × 4 option
  // sets are compared, walks capped at 1000 matches.
  std::mt19937 random(20261213);
  for (int round = 0; round < 150; ++round) {
    const std::string subject = RandomSubject(random);
    for (const char* pattern : kPlainPatterns) {
      for (const uint8_t options : kOptions) {
        CRegex plain;
        CRegex pcre;
        Prepare(plain, pattern, subject, options);
        Prepare(pcre, RunByPcre(pattern), subject, options);
        ASSERT_EQ(Walk(plain, true, 1000), Walk(pcre, true, 1000)) << pattern << " in " << subject;
      }
    }
  }
}

// Empty, fixed and match-quoting templates must rewrite the subject identically. Group count and
// text before must agree after the last replacement.
TEST(RegexPlain, ReplacingEveryMatchGivesWhatPcreGives) {
  std::mt19937 random(12);
  for (int round = 0; round < 100; ++round) {
    const std::string subject = RandomSubject(random);
    for (const char* pattern : kPlainPatterns) {
      for (const char* replacement : {"", "=", "<$&>"}) {
        CRegex plain;
        CRegex pcre;
        Prepare(plain, pattern, subject, kUtf8);
        Prepare(pcre, RunByPcre(pattern), subject, kUtf8);
        plain.SetTemplateText(Widen(replacement));
        pcre.SetTemplateText(Widen(replacement));
        ASSERT_EQ(plain.ReplaceAll(), pcre.ReplaceAll()) << pattern << " in " << subject;
        EXPECT_EQ(plain.Subject(), pcre.Subject()) << pattern << " in " << subject;
        EXPECT_EQ(plain.GroupCount(), pcre.GroupCount());
        EXPECT_EQ(plain.TextBefore(), pcre.TextBefore()) << pattern << " in " << subject;
        // The walk goes on where it would.
        plain.SetTemplateText(Widen("#"));
        pcre.SetTemplateText(Widen("#"));
        // After ReplaceAll, one more search and replace must also agree, so the walk's position
        // after replacing matches PCRE's.
        ASSERT_TRUE(plain.MatchNext() == pcre.MatchNext());
        plain.Replace();
        pcre.Replace();
        EXPECT_EQ(plain.Subject(), pcre.Subject()) << pattern << " in " << subject;
      }
    }
  }
}

// A literal never backtracks, however many places it tries: the engine may
// search it itself, and PCRE, where it searches, counts nothing against the
// budget.
TEST(RegexPlain, ALongLiteralOverALongSubjectIsFound) {
  // The only match begins 100 characters before the final "b": 300000 − 100 + 1 = 299901, a
  // 1-based position.
  const std::string subject = Repeat("a", 300000) + "b";
  for (const std::string& pattern : {Repeat("a", 100) + "b", RunByPcre(Repeat("a", 100) + "b")}) {
    CRegex engine;
    Prepare(engine, pattern, subject);
    ASSERT_TRUE(engine.MatchNext()) << pattern;
    EXPECT_EQ(engine.MatchPos(), 299901);
  }
}

// In UTF-8 mode a subject not known to be valid goes to PCRE, which checks it.
TEST(RegexPlain, InvalidUtf8IsStillRefused) {
  // The plain literal, the plain run and the PCRE-searched pattern must all fail the same way on
  // the byte 0xFF at offset 2.
  for (const std::string& pattern : {std::string("a"), std::string("\\w+"), RunByPcre("a")}) {
    CRegex engine;
    engine.SetOptions(kUtf8);
    engine.SetPatternText(Widen(pattern));
    engine.SetSubject("ab\xFF" "a");
    EXPECT_EQ(ErrorOf([&] { engine.MatchNext(); }), "RE Exec() - Invalid UTF-8 in the subject at offset 2") << pattern;
  }
}

}  // namespace
