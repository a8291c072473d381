#include <climits>

#include "runtime/regex/regex_options.h"
#include "regex_fixture.h"
#include "support/text_util.h"

using namespace runtime;

namespace {

TEST(RegexSearch, EmptyMatchesDoNotRepeat) {
  CRegex engine;
  Prepare(engine, "a*", "baa");
  EXPECT_EQ(Walk(engine), (std::vector<Found>{{1, 0, ""}, {2, 2, "aa"}, {4, 0, ""}}));
}

TEST(RegexSearch, TextAroundEachMatch) {
  CRegex engine;
  Prepare(engine, "(\\d+)", "a1b22");
  ASSERT_TRUE(engine.MatchNext());
  EXPECT_EQ(engine.GroupCount(), 2);
  EXPECT_EQ(engine.TextBefore(), "a");
  EXPECT_EQ(engine.TextAfter(), "b22");
  ASSERT_TRUE(engine.MatchNext());
  EXPECT_EQ(engine.Group(1), "22");
  EXPECT_EQ(engine.TextBefore(), "b");
  EXPECT_EQ(engine.TextAfter(), "");
  EXPECT_FALSE(engine.MatchNext());
  EXPECT_LT(engine.GroupCount(), 0);
  EXPECT_EQ(engine.Group(0), "");
  EXPECT_EQ(engine.TextBefore(), "");
}

// The character an empty match steps over belongs to the text before the
// next match.
TEST(RegexSearch, TextBeforeKeepsWhatAnEmptyMatchSteppedOver) {
  CRegex engine;
  Prepare(engine, "a*", "baa");
  ASSERT_TRUE(engine.MatchNext());
  ASSERT_TRUE(engine.MatchNext());
  EXPECT_EQ(engine.Group(0), "aa");
  EXPECT_EQ(engine.TextBefore(), "b");
}

// A saved match expands its template as it did when it was found, lookbehind
// and the text before it included, after the walk has gone past it.
TEST(RegexSearch, SavedMatchComesBackAfterTheWalkWentOn) {
  CRegex engine;
  Prepare(engine, "(?<=b)(a)", "bxba-ba");
  engine.SetTemplateText(Widen("[$`|$1|$']"));
  std::vector<CRegex::SavedMatch> saved;
  while (engine.MatchNext()) saved.push_back(engine.SaveMatch());
  ASSERT_EQ(saved.size(), 2u);
  engine.RestoreMatch(saved[0]);
  EXPECT_EQ(engine.MatchPos(), 4);
  EXPECT_EQ(engine.ComputeReplacement(), "[bxb|a|-ba]");
  engine.RestoreMatch(saved[1]);
  EXPECT_EQ(engine.ComputeReplacement(), "[-b|a|]");
  // The walk goes on after a restored match.
  engine.RestoreMatch(saved[0]);
  ASSERT_TRUE(engine.MatchNext());
  EXPECT_EQ(engine.MatchPos(), 7);
  // Nothing to restore after a failed search.
  EXPECT_FALSE(engine.MatchNext());
  engine.RestoreMatch(engine.SaveMatch());
  EXPECT_EQ(engine.Group(0), "");
}

TEST(RegexSearch, ExecFlags) {
  struct Case {
    uint8_t flags;
    const char* pattern;
    const char* subject;
    const char* match;
  };
  const Case cases[] = {
      {regex_exec::kNotBol, "^a", "a", nullptr},
      {regex_exec::kNotEol, "a$", "a", nullptr},
      {regex_exec::kNotEmpty, "a*", "baa", "aa"},
      {0, "a*", "baa", ""},
  };
  for (const Case& c : cases) {
    CRegex engine;
    engine.SetExecFlags(c.flags);
    Prepare(engine, c.pattern, c.subject);
    EXPECT_EQ(NextMatch(engine), Expected(c.match)) << c.pattern;
  }
}

// é has 2 bytes, 中 3 and 😀 4 (a surrogate pair in UTF-16). qel's positions
// are byte positions. The IDE searches without UTF-8 mode (options 6).
TEST(RegexSearch, PositionsInBytesAndInText) {
  struct Case {
    const char* pattern;
    Found bytes;
    Found text16;
  };
  const Case cases[] = {
      {"x", {10, 1, "x"}, {5, 1, "x"}},
      {"中😀", {3, 7, "中😀"}, {2, 3, "中😀"}},
      {"😀", {6, 4, "😀"}, {3, 2, "😀"}},
      {"é", {1, 2, "é"}, {1, 1, "é"}},
  };
  for (const uint8_t options : {kUtf8, uint8_t(kMultiline | kDotAll)}) {
    for (const Case& c : cases) {
      CRegex engine;
      Prepare(engine, c.pattern, "é中😀x", options);
      EXPECT_EQ(Walk(engine), std::vector<Found>{c.bytes}) << c.pattern;
      Prepare(engine, c.pattern, "é中😀x", options);
      EXPECT_EQ(Walk(engine, true), std::vector<Found>{kUtf16Build ? c.text16 : c.bytes}) << c.pattern;
    }
  }
}

// Without UTF-8 mode qelu's subject is still UTF-8, so an empty match steps a
// whole character; qel's 8-bit text steps a byte.
TEST(RegexSearch, EmptyMatchStepsWholeCharacters) {
  const std::vector<int32_t> utf8Bytes = {1, 3, 6, 10};
  const std::vector<int32_t> eachByte = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const std::vector<int32_t> utf16Units = {1, 2, 3, 5};
  for (const uint8_t options : {kUtf8, uint8_t(0)}) {
    CRegex engine;
    Prepare(engine, "x*", "é中😀", options);
    std::vector<int32_t> bytes, units;
    for (const Found& found : Walk(engine)) bytes.push_back(found.pos);
    Prepare(engine, "x*", "é中😀", options);
    for (const Found& found : Walk(engine, true)) units.push_back(found.pos);
    const bool wholeCharacters = kUtf16Build || options == kUtf8;
    EXPECT_EQ(bytes, wholeCharacters ? utf8Bytes : eachByte) << int(options);
    EXPECT_EQ(units, kUtf16Build ? utf16Units : bytes) << int(options);
  }
}

#ifndef QEL_ANSI
TEST(RegexSearch, LoneSurrogateCountsAsOneUnit) {
  CRegex engine;
  engine.SetOptions(kUtf8);
  engine.SetPatternText(u"b");
  engine.SetSubjectText(Text{u'a', char16_t(0xD800), u'b'});
  ASSERT_TRUE(engine.MatchNext());
  EXPECT_EQ(engine.TextMatchPos(), 3);
}
#endif

// Only our own UTF-8 conversion skips PCRE's check; raw bytes, and a subject
// changed by a replacement, are checked.
TEST(RegexSearch, RawSubjectsAreCheckedInUtf8Mode) {
  CRegex engine;
  engine.SetOptions(kUtf8);
  engine.SetPattern("b");
  engine.SetSubject("a\xFF" "b");
  EXPECT_EQ(ErrorOf([&] { engine.MatchNext(); }), "RE Exec() - Invalid UTF-8 in the subject at offset 1");
#ifdef QEL_ANSI
  engine.SetSubjectText("a\xC3" "b");
  EXPECT_EQ(ErrorOf([&] { engine.MatchNext(); }), "RE Exec() - Invalid UTF-8 in the subject at offset 1");
#endif
  engine.SetSubject("\xC3\xA9" "b");
  ASSERT_TRUE(engine.MatchNext());
  EXPECT_EQ(engine.MatchPos(), 3);

  engine.SetSubjectText(Widen("abab"));
  engine.SetTemplate("\xFF");
  EXPECT_TRUE(engine.ReplaceAll());
  EXPECT_EQ(engine.Subject(), "a\xFF" "a\xFF");
  EXPECT_EQ(ErrorOf([&] { engine.MatchNext(); }), "RE Exec() - Invalid UTF-8 in the subject at offset 1");
}

// Past 99 groups PCRE reports 0 (the offsets are full); the walk goes on.
TEST(RegexSearch, MoreGroupsThanTheOffsetsHold) {
  CRegex engine;
  Prepare(engine, Repeat("(a?)", 101), "b");
  ASSERT_TRUE(engine.MatchNext());
  EXPECT_EQ(engine.GroupCount(), CRegex::kMaxGroups);
  Prepare(engine, Repeat("(a?)", 101), "b");
  EXPECT_EQ(Walk(engine), (std::vector<Found>{{1, 0, ""}, {2, 0, ""}}));

  const std::string as = Repeat("a", 120);
  Prepare(engine, Repeat("(a)", 120), as);
  ASSERT_TRUE(engine.MatchNext());
  EXPECT_EQ(engine.MatchPos(), 1);
  EXPECT_EQ(engine.MatchLength(), 120);
  EXPECT_EQ(engine.Group(99), "a");
  EXPECT_EQ(engine.Group(100), "");
}

TEST(RegexSearch, AbsentGroupsAreEmpty) {
  CRegex engine;
  Prepare(engine, "(a)|(b)(c)|(?<n>d)", "bca");
  ASSERT_TRUE(engine.MatchNext());
  ASSERT_EQ(engine.GroupCount(), 4);
  ASSERT_TRUE(engine.MatchNext());
  ASSERT_EQ(engine.GroupCount(), 2);
  EXPECT_EQ(engine.Group(1), "a");
  for (const int32_t index : {2, 3, 4, 100, 150, INT_MAX, -1, -2, INT_MIN}) {
    EXPECT_EQ(engine.Group(index), "") << index;
  }
  for (const std::string_view name : {"n", "none", ""}) EXPECT_EQ(engine.NamedGroupText(name), "");

  Prepare(engine, "(a)?(?<n>b)", "b");
  ASSERT_TRUE(engine.MatchNext());
  EXPECT_EQ(engine.Group(1), "");
  EXPECT_EQ(engine.NamedGroupText("n"), "b");
  EXPECT_EQ(engine.NamedGroupText(std::string_view("n\0x", 3)), "");
}

// \K in a lookahead puts the start after the end; the walk would not move.
TEST(RegexSearch, MatchEndingBeforeItStartsIsAnError) {
  CRegex engine;
  Prepare(engine, "(?=ab\\K)", "ab");
  EXPECT_EQ(ErrorOf([&] { Walk(engine); }), "RE Exec() - The match ends before it starts (\\K in a lookahead)");
  EXPECT_EQ(engine.Group(0), "");
}

// PCRE recurses once or twice per repeat of a group.
TEST(RegexSearch, RecursionBeyondTheStackIsAnError) {
  CRegex engine;
  Prepare(engine, "(a|b)*", Repeat("a", 1000));
  ASSERT_TRUE(engine.MatchNext());
  EXPECT_EQ(engine.MatchLength(), 1000);
  Prepare(engine, "(a|b)*", Repeat("a", 1000000));
  EXPECT_EQ(ErrorOf([&] { engine.MatchNext(); }), "RE Exec() - The pattern recurses too deeply for this subject");
}

// Backtracking has one budget of steps for every search of a subject: a
// catastrophic pattern stops with an error, whether it backtracks at one
// start, at many starts of one search, or in many matches of one walk.
TEST(RegexSearch, CatastrophicBacktrackingUsesUpTheStepsOfTheSubject) {
  const std::string usedUp = "RE Exec() - Too much backtracking: the searches of this subject took more than ";
  CRegex engine;
  const std::string manyStarts = Repeat(Repeat("a", 18) + "c", 400) + "b";
  Prepare(engine, "(a|a)*b", manyStarts);
  EXPECT_EQ(ErrorOf([&] { engine.MatchNext(); }), usedUp + std::to_string(StepBudget(manyStarts.size(), PatternWeight("(a|a)*b"))) + " steps");
  const std::string manyMatches = Repeat(Repeat("a", 16) + "c", 40);
  Prepare(engine, "(a|a)*b|c", manyMatches);
  EXPECT_EQ(ErrorOf([&] { while (engine.MatchNext()) {} }),
            usedUp + std::to_string(StepBudget(manyMatches.size(), PatternWeight("(a|a)*b|c"))) + " steps");
  Prepare(engine, "(a|a)*b|c", manyMatches);
  EXPECT_TRUE(engine.MatchNext()) << "a new subject starts with a new budget";
}

// One long backtracking search at one start meets PCRE's count of the
// steps at one place, or the subject's budget, whichever comes first.
TEST(RegexSearch, BacktrackingAtOneStartStopsWithTheMessageOfTheSteps) {
  const struct {
    const char* pattern;
    std::string subject;
  } cases[] = {
      {"(a|a)*b", Repeat("a", 30) + "cb"},
      {"(a+)+b", Repeat("a", 40) + "cb"},
      {"(x+x+)+y", Repeat("x", 40) + "zy"},
      {"^(\\w+\\s?)*$", Repeat("a", 40) + "!"},
  };
  for (const auto& c : cases) {
    CRegex engine;
    Prepare(engine, c.pattern, c.subject);
    EXPECT_EQ(ErrorOf([&] { engine.MatchNext(); }).rfind("RE Exec() - Too much backtracking: ", 0), 0u) << c.pattern;
  }
}

TEST(RegexSearch, OrdinarySearchesOfLargeSubjectsStayWithinTheSteps) {
  CRegex engine;
  const std::string text = Repeat("word 12 other-thing, x ", 480000);
  ASSERT_GT(text.size(), 10u << 20);
  Prepare(engine, "(\\w+)-(\\w+),\\s+x $", text);
  ASSERT_TRUE(engine.MatchNext());
  EXPECT_EQ(engine.Group(2), "thing");
  Prepare(engine, "[a-z]+\\d|(?:wo|rd|th)+x", text.substr(0, 1u << 20));
  EXPECT_FALSE(engine.MatchNext());
}

// Trying many items at each place is no backtracking: a walk over every
// match of an alternation of many words, of a long literal, a counted
// repeat, or of a class with what follows it, stays within the budget,
// which grows with the subject's length times the pattern's weight.
TEST(RegexSearch, SearchesThatDoNotBacktrackNeverUseUpTheSteps) {
  const std::string log = Repeat("12:00 alpha beta gamma delta ok done\n", 40000);
  const struct {
    const char* pattern;
    std::string subject;
    int matches;
  } cases[] = {
      {"error|warning|fatal|panic|abort|denied|refused|timeout|failed|invalid|missing|corrupt|overflow|underflow|"
       "segfault|crash|halt|stop|kill|done",
       log, 40000},
      {"(?m)^\\d+:\\d+ alpha|gamma \\w+$|ok", log, 80000},
      {"[a-z]+a\\b", log, 160000},
      {"a{100}b", Repeat("a", 300000) + "b", 1},
  };
  for (const auto& c : cases) {
    CRegex engine;
    Prepare(engine, c.pattern, c.subject);
    int found = 0;
    EXPECT_EQ(ErrorOf([&] { while (engine.MatchNext()) ++found; }), "no error") << c.pattern;
    EXPECT_EQ(found, c.matches) << c.pattern;
  }
}

// A pattern that walks the rest of a run again from every start position
// takes time polynomial in the run's length; the bytes each walk passes
// count, so such a walk stops at the subject's budget. Short runs are found.
TEST(RegexSearch, PolynomialWalksUseUpTheStepsOfTheSubject) {
  const std::string usedUp = "RE Exec() - Too much backtracking: the searches of this subject took more than ";
  const std::string spaces = Repeat(" ", 200000);
  const struct {
    const char* pattern;
    std::string subject;
  } cases[] = {
      {"\\s+$", spaces + "x"},
      {"a*a*b", Repeat("a", 200000)},
      {"\\s+x", spaces + "y"},
      {"^\\s+|\\s+$", "word " + spaces + "end"},
      {"(\\w+)=\\1;", Repeat("k", 200000)},
  };
  for (const auto& c : cases) {
    CRegex engine;
    Prepare(engine, c.pattern, c.subject);
    EXPECT_EQ(ErrorOf([&] { while (engine.MatchNext()) {} }),
              usedUp + std::to_string(StepBudget(c.subject.size(), PatternWeight(c.pattern))) + " steps")
        << c.pattern;
    Prepare(engine, c.pattern, c.subject.substr(c.subject.size() - 300));
    EXPECT_EQ(ErrorOf([&] { while (engine.MatchNext()) {} }), "no error") << c.pattern;
  }
}

// A lazy repeat takes one step per character without backtracking: past
// PCRE's count at one start the message says that the match is too long.
TEST(RegexSearch, ALazyMatchPastTheStepsAtOnePlaceIsTooLong) {
  CRegex engine;
  Prepare(engine, "a.*?b", "a" + Repeat("x", 11000000) + "b");
  EXPECT_EQ(ErrorOf([&] { engine.MatchNext(); }),
            "RE Exec() - The match is too long: a search took more than 10000000 steps at one start position "
            "(one per character of a lazy repeat)");
  Prepare(engine, "a.*?b", "a" + Repeat("x", 1000000) + "b");
  ASSERT_TRUE(engine.MatchNext());
  EXPECT_EQ(engine.MatchLength(), 1000002);
}

// The weight of a pattern: its bytes and the counts of its counted repeats.
TEST(RegexSearch, PatternWeightCountsCountedRepeats) {
  EXPECT_EQ(PatternWeight("abc"), 3);
  EXPECT_EQ(PatternWeight("a{100}b"), 107);
  EXPECT_EQ(PatternWeight("a{2,50}"), 57);
  EXPECT_EQ(PatternWeight("a{99999}"), 8 + 65535);
  EXPECT_EQ(PatternWeight("a\\{100}"), 7);
  EXPECT_EQ(PatternWeight("a{x}"), 4);
}

}  // namespace
