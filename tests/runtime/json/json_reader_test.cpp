// The JSON reader: what it builds from strict JSON, from the language's own
// notation and from text it cannot fully place.
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "runtime/json/json_reader.h"
#include "runtime/json/json_syntax.h"
#include "json_fixture.h"
#include "runtime/tree/object_value.h"
#include "runtime/tree/value_node.h"

using namespace runtime;

namespace {

// One reader case: the source text in UTF-8, whether it is read as strict JSON, and the
// description expected back.
struct ReadCase {
  const char* text;
  bool json;
  const char* described;
};

void ExpectReads(std::initializer_list<ReadCase> cases) {
  // Each failure names its text and mode, because many cases share one test.
  for (const ReadCase& c : cases) EXPECT_EQ(DescribeRead(c.text, c.json), c.described) << c.text << " json " << c.json;
}

}  // namespace

using JsonReader = JsonTest;

TEST_F(JsonReader, BuildsListsForBracketsAndRecordsForBraces) {
  ExpectReads({
      {R"({"a":1,"b":[true,null]})", true, "{a=1 b=[true null]}"},
      {R"({"a":1,"b":[true,null]})", false, "{a=1 b=[true null]}"},
      {"[1,2]", true, "[1 2]"},
      {"{}", true, "{}"},
      {R"({"a":{"b":[]},"c":{}})", true, "{a={b=[]} c={}}"},
      {"[[1,[2]],3]", false, "[[1 [2]] 3]"},
  });
}

// In JSON "" is a name like any other; in the language's notation it is how
// an unnamed member of a record is written.
TEST_F(JsonReader, TheEmptyNameIsANameInJson) {
  // A repeated empty name replaces as any name does, a name in brackets is kept, and a colon with
  // no name before it leaves the member unnamed, even in JSON.
  ExpectReads({
      {R"({"":0})", true, "{=0}"},
      {R"({"1":"x","":"y"})", true, "{1='x' ='y'}"},
      {R"({"":1,"":2})", true, "{=2}"},
      {R"(["":1,2])", true, "[=1 2]"},
      {R"({"":0,a:1})", false, "{0 a=1}"},
      {"{:5}", true, "{5}"},
  });
  // Written back as JSON, every empty name survives at both depths, so the text comes back exactly
  // as it was.
  ObjectPtr read(ReadJsonText(Widen(R"({"a":{"":[]},"":{"":null}})"), true));
  EXPECT_EQ(Write(read.get(), 0, true), R"({"a":{"":[]},"":{"":null}})");
}

TEST_F(JsonReader, TheLanguagesOwnNotationReadsLikeJson) {
  // Outside JSON, = and ; may separate names and members, and texts may be quoted with single
  // quotes or backticks, where a doubled quote stands for one. Bare words become texts unless they
  // are nil, null, true or false in lower case, and @ before a quoted text reads a date, which
  // JSON mode accepts too.
  ExpectReads({
      {"{a=1;b=2}", false, "{a=1 b=2}"},
      {"[x:'it''s',\"q\",`b``q`]", false, "[x='it's' 'q' 'b`q']"},
      {"[nil,null,true,false,True,NULL,abc,$x,@y,a1@Z_]", false,
       "[null null true false 'True' 'NULL' 'abc' '$x' '@y' 'a1@Z_']"},
      {"[@\"2026-12-10\",@'2026-12-10 13:05:00',@`13:05`]", false,
       "[@2026-12-10 @2026-12-10 13:05:00 @13:05:00]"},
      {"[@\"2026-12-10\"]", true, "[@2026-12-10]"},
      {"{1:2,'a b':3,\"\":4}", false, "{1=2 a b=3 4}"},
  });
}

TEST_F(JsonReader, NumbersFollowTheRuleOfNumberLiterals) {
  // Hex and binary literals become UInt32, or Int32 when signed negative. Decimal integers widen
  // to Int64 past Int32 and to Double past Int64, and a point or an exponent gives Double. A hex
  // literal wider than 32 bits keeps its low 32 bits: 0x123456789 minus 2^32 is 591751049.
  ExpectReads({
      {"[0x1F,0XfF,-1.5e3,1e3,.5,0,-0,+7]", true, "[31u 255u -1500d 1000d 0.5d 0 0 7]"},
      {"[2147483647,2147483648,-2147483649,99999999999999999999]", true,
       "[2147483647 2147483648L -2147483649L 1E+20d]"},
      {"[0x123456789]", true, "[591751049u]"},
      {"[0b101, -0x10, -0B11, +0xA]", true, "[5u -16 -3 10u]"},
      {"[0b101,-0x10]", false, "[5u -16]"},
  });
}

// Short decimals are read by a quicker way than other numbers: each must
// still be the double nearest its text, bit for bit.
TEST_F(JsonReader, DecimalsReadAsTheDoubleNearestTheirText) {
  std::vector<std::string> literals = {"1.25", "-0.5", "-0.0", "0.1", "0.3", "00.7", "1.000000000000001",
                                       "999999999999.999", "0.000000000000001", "9007199254740993.5", "1.5e3"};
  uint64_t seed = 20261212;
  // A linear congruential step from a fixed seed, so the 20000 literals are the same on every run.
  // Only the high bits are used, since the low bits of such a step repeat quickly.
  auto next = [&seed] { return (seed = seed * 6364136223846793005u + 1442695040888963407u) >> 33; };
  for (int i = 0; i < 20000; ++i) {
    // Up to sixteen digits, so that the longest take the general way.
    std::string digits(1 + next() % 16, '0');
    for (char& digit : digits) digit = char('0' + next() % 10);
    // The point goes after one to all of the digits, so every literal has a digit before it and
    // may have none after, as in 7. when the point lands at the end.
    const size_t point = 1 + next() % digits.size();
    literals.push_back((next() % 2 ? "-" : "") + digits.insert(point, "."));
  }
  for (const std::string& literal : literals) {
    const Value value = JsonNumber(Widen(literal));
    ASSERT_EQ(value.Type(), varDouble) << literal;
    double nearest = 0;
    // from_chars gives the correctly rounded double, the reference the reader's quicker way must
    // match. Comparing bits also tells -0.0 from 0.0.
    std::from_chars(literal.data(), literal.data() + literal.size(), nearest);
    ASSERT_EQ(std::bit_cast<uint64_t>(value.AsDoubleRaw()), std::bit_cast<uint64_t>(nearest)) << literal;
  }
}

TEST_F(JsonReader, TextsThatAreNoNumberOrDateRaiseTheConversionError) {
  // A token that looks like a number or a date but does not convert raises the conversion error.
  // Its target is Double when the text has a point, Int64 otherwise, and Date after @.
  ExpectReads({
      {"[1-2]", true, "Cannot convert Text \"1-2\" to Int64"},
      {"[-]", false, "Cannot convert Text \"-\" to Int64"},
      {"[1.2.3]", true, "Cannot convert Text \"1.2.3\" to Double"},
      {"[0x]", true, "Cannot convert Text \"0x\" to Int64"},
      {"[0b102]", true, "Cannot convert Text \"0b102\" to Int64"},
      {"[0x1G]", false, "Cannot convert Text \"0x1G\" to Int64"},
      {"[1a]", false, "Cannot convert Text \"1a\" to Int64"},
      {"[-Infinity]", true, "Cannot convert Text \"-Infinity\" to Int64"},
      {"[@'2023-02-29']", false, "Cannot convert Text \"2023-02-29\" to Date"},
      {"[\"\\xZZ\"]", true, "Bad escape \\xZZ"},
#ifdef QEL_ANSI
      // qel keeps a bad \\u escape, and one of a character that no code
      // page has (a lone surrogate), as written.
      {"[\"\\uqqqq\",\"\\u0041\\ud800\"]", true, "['\\uqqqq' 'A\\ud800']"},
#else
      {"[\"\\uqqqq\"]", true, "Bad escape \\uqqqq"},
#endif
  });
}

TEST_F(JsonReader, ElementsAreStoredOnlyBySeparatorsAndClosingBrackets) {
  // An element is stored only when a comma or closing bracket follows it. So a bare scalar or an
  // empty text gives none, [1 2] keeps only 2, stray closers are passed over, and [1,[2,3 keeps 1
  // and 2 because nothing ended 3.
  ExpectReads({
      {"1,2", true, "[1]"},
      {"5", true, "none"},
      {"", true, "none"},
      {"]", true, "none"},
      {"1,[2]", true, "[1 [2]]"},
      {"[1,,2,]", true, "[1 2]"},
      {"[1 2]", true, "[2]"},
      {"[\"\",'']", false, "['' '']"},
      {"[1,[2,3", true, "[1 [2]]"},
      {"[1]]],2,", true, "[1 2]"},
  });
}

TEST_F(JsonReader, CharactersItCannotPlaceAreSkipped) {
  // Characters that start no token are skipped, whether whitespace, punctuation or non-ASCII
  // letters outside strings.
  ExpectReads({
      {"[(1)#%&*+/<>?\\^|~!]", true, "[1]"},
      {"[é1, 中 2]", true, "[1 2]"},
      {"\t[\r\n1 ,\n 2 ]\n", true, "[1 2]"},
  });
}

TEST_F(JsonReader, NamedMembersReplaceEarlierOnesOfTheSameName) {
  // Names match without regard to case, and the later member takes the earlier one's place under
  // its own spelling: A=3 stays first.
  ExpectReads({
      {R"({"a":1,"b":2,"A":3})", true, "{A=3 b=2}"},
      {R"({"a":[1],"a":{"c":2}})", true, "{a={c=2}}"},
  });
}

// Long records find earlier names through their index, short ones by search;
// either way every name is found afterwards.
TEST_F(JsonReader, NamesRepeatedInLongRecordsReplaceAndAreFound) {
  // Forty distinct names make the record long; then M5 and m39 replace by case-insensitive match,
  // and new is added, giving 41 members.
  std::string text = "{";
  for (int i = 0; i < 40; ++i) text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text += "\"M5\":-5,\"m39\":-39,\"new\":1}";
  ObjectPtr object(ReadJsonText(T(text.c_str()), true));
  ASSERT_TRUE(object);
  EXPECT_EQ(object->MemberCount(), 41);
  for (const auto& [name, value] : {std::pair{"m5", -5}, {"m6", 6}, {"M39", -39}, {"New", 1}}) {
    CValue* member = object->FindMember(T(name));
    ASSERT_TRUE(member) << name;
    EXPECT_EQ(member->ValueRef().AsInt32Raw(), value) << name;
  }
  // A replacement keeps its position: M5 sits at index 5, where m5 was.
  EXPECT_EQ(object->Members()->IndexOfName(T("m5")), 5);
  EXPECT_EQ(object->Members()->IndexOfName(T("m40")), -1);
}

TEST_F(JsonReader, JsonStringsEndOnlyAtAnUnescapedQuoteAndAreUnescaped) {
  // In JSON, an unknown escape such as \q keeps its backslash and \x takes two hex digits. A
  // string left open at the end of the text stores nothing.
  ExpectReads({
      {R"(["a\"b"])", true, "['a\"b']"},
      {R"(["a\"b"])", false, "[]"},  // the string ends at the escaped quote
      {R"(["\\"])", true, "['\\']"},
      {R"(['it\'s'])", true, "['it's']"},
      {R"(["\t\/\x41\q"])", true, "['\t/A\\q']"},
      {R"({"a\nb":1})", true, "{a\nb=1}"},
      {"[\"abc", true, "[]"},
      {"[\"abc\\", true, "[]"},
  });
#ifdef QEL_ANSI
  ExpectReads({{R"(["\uDC00"])", true, "['\\uDC00']"}});
#else
  ExpectReads({{R"(["\u4E2D\ud83d\ude00"])", true, "['中😀']"}});
#endif
}

TEST_F(JsonReader, NestingBeyondTheDepthLimitRaisesAndLeavesNothingBehind) {
  // Exactly kJsonDepthLimit brackets still read; only the first five characters are compared,
  // because the description is long.
  const Text deepest = Text(size_t(kJsonDepthLimit), Char('[')) + QT("1");
  EXPECT_EQ(DescribeRead(deepest, true).substr(0, 5), "[[[[[");
  const std::string tooDeep = "JSON nesting deeper than 500 levels";
  EXPECT_EQ(DescribeRead(QT("[") + deepest, true), tooDeep);
  // Far deeper input gives the same error in either mode, for records as for lists, and TearDown's
  // node count checks that the partly built tree was released.
  EXPECT_EQ(DescribeRead(Text(100000, Char('[')), false), tooDeep);
  Text records;
  for (int i = 0; i < 100000; ++i) records += QT("{\"a\":");
  EXPECT_EQ(DescribeRead(records, true), tooDeep);
}

TEST_F(JsonReader, GetJsonGivesACountedReferenceAndAnEmptyListForNothing) {
  for (const char* text : {"5", "[7]"}) {
    Value result;
    // A bare scalar builds nothing, and GetJson then gives an empty list rather than an empty
    // value; either way the caller holds the only reference.
    GetJson(Widen(text), false, false, 0, result);
    ASSERT_EQ(result.Type(), varCountedObject);
    CObjectValue* object = ScriptObjectOf(result);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->RefCount(), 1);
    EXPECT_EQ(Describe(object), text[0] == '5' ? "[]" : "[7]");
  }
}

// Records after the first of their depth are filled in its layout while
// their names follow it; one that leaves it keeps every member in order.
TEST_F(JsonReader, RecordsLeavingTheLayoutOfTheirDepthKeepTheirMembers) {
  // Reordered names, a changed case, a repeated name, an unnamed member, an empty record or a
  // cut-off one each leave the first record's layout, yet each record keeps the members its text
  // gave, and depths are laid out apart.
  ExpectReads({
      {R"([{"a":1,"b":2},{"a":3,"b":4}])", true, "[{a=1 b=2} {a=3 b=4}]"},
      {R"([{"a":1,"b":2},{"a":3}])", true, "[{a=1 b=2} {a=3}]"},
      {R"([{"a":1,"b":2},{"a":3,"b":4,"c":5}])", true, "[{a=1 b=2} {a=3 b=4 c=5}]"},
      {R"([{"a":1,"b":2},{"b":3,"a":4}])", true, "[{a=1 b=2} {b=3 a=4}]"},
      {R"([{"a":1,"b":2},{"a":3,"B":4}])", true, "[{a=1 b=2} {a=3 B=4}]"},
      {R"([{"a":1,"b":2},{"a":3,"a":4}])", true, "[{a=1 b=2} {a=4}]"},
      {R"([{"a":1,"b":2},{"a":3,"b":4,"a":5}])", true, "[{a=1 b=2} {a=5 b=4}]"},
      {R"([{"a":1,"b":2},{"a":3,4}])", true, "[{a=1 b=2} {a=3 4}]"},
      {R"([{"a":1,"b":2},{}])", true, "[{a=1 b=2} {}]"},
      {R"([{"a":1,"b":2},{"a":1,"b")", true, "[{a=1 b=2} {a=1}]"},
      {R"([{"a":{"c":1}},{"a":{"c":2}},{"a":[1]},{"a":{"c":4,"d":5}}])", true,
       "[{a={c=1}} {a={c=2}} {a=[1]} {a={c=4 d=5}}]"},
  });
}

// Texts that repeat share one buffer, which none of them owns: appending to
// one copies it first. A text read once is its value's alone.
TEST_F(JsonReader, RepeatedTextsShareABufferAndAnUnrepeatedOneIsOwned) {
  // The bare word r and the quoted "r" share a buffer as well, so sharing follows the text and not
  // its notation, and reaches into nested records.
  ObjectPtr list(ReadJsonText(Widen(R"(["red","blue","red",{"k":"red"},"a\tb","a\tb",r,"r"])"), true));
  ASSERT_TRUE(list);
  const Value& red = list->MemberValue(0);
  EXPECT_EQ(red.Pointer(), list->MemberValue(2).Pointer());
  EXPECT_EQ(red.Pointer(), ScriptObjectOf(list->MemberValue(3))->MemberValue(0).Pointer());
  EXPECT_FALSE(red.OwnsText());
  EXPECT_TRUE(list->MemberValue(1).OwnsText());
  EXPECT_EQ(list->MemberValue(4).Pointer(), list->MemberValue(5).Pointer());
  EXPECT_EQ(list->MemberValue(6).Pointer(), list->MemberValue(7).Pointer());
  EXPECT_EQ(Describe(list.get()), "['red' 'blue' 'red' {k='red'} 'a\tb' 'a\tb' 'r' 'r']");
}
