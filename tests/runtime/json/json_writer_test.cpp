// "@toJson"'s writer: brackets, names, layout, quoting and repeated objects.
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

#include "runtime/error.h"
#include "runtime/json/json_syntax.h"
#include "runtime/json/json_reader.h"
#include "json_fixture.h"
#include "support/live_object.h"
#include "runtime/tree/value_node.h"

using namespace runtime;

using JsonWriter = JsonTest;

// Format 0 writes everything on one line with no spaces. An empty Value() is written as null, the
// same as Null(), both outside JSON and in JSON.
TEST_F(JsonWriter, ListsAreWrittenOnOneLineWithoutSpaces) {
  ObjectPtr list(List({Item(Int(1)), Item(Txt("a")), Item(Bool(true)), Item(Null()), Item(Value())}));
  EXPECT_EQ(Write(list.get()), R"([1,"a",true,null,null])");
  EXPECT_EQ(Write(list.get(), 0, true), R"([1,"a",true,null,null])");
}

// Outside JSON, a list writes its named member bare inside brackets. JSON turns the list into an
// object whose unnamed members take their positions as keys, so the second member becomes "1".
// Outside JSON, a record's unnamed member gets an empty quoted name. "1b" is quoted because it
// starts with a digit.
TEST_F(JsonWriter, NamesAndBracesFollowTheKindOfObjectAndTheMode) {
  ObjectPtr list(List({Named("x", Item(Int(1))), Item(Int(2))}));
  EXPECT_EQ(Write(list.get()), "[x:1,2]");
  EXPECT_EQ(Write(list.get(), 0, true), R"({"x":1,"1":2})");
  ObjectPtr record(Record({Named("a", Item(Int(1))), Item(Int(2)), Named("1b", List({}))}));
  EXPECT_EQ(Write(record.get()), R"({a:1,"":2,"1b":[]})");
  EXPECT_EQ(Write(record.get(), 0, true), R"({"a":1,"1":2,"1b":[]})");
}

// JSON has no named members in lists: a list with a name anywhere is written
// as an object, its unnamed members under their positions.
TEST_F(JsonWriter, JsonListsWithANamedMemberAnywhereBecomeObjects) {
  // The only name sits at the last position, so the choice between brackets and braces must look
  // at every member, not just the first.
  ObjectPtr namedLater(List({Item(Int(1)), Named("k", Item(Int(2)))}));
  EXPECT_EQ(Write(namedLater.get()), "[1,k:2]");
  EXPECT_EQ(Write(namedLater.get(), 0, true), R"({"0":1,"k":2})");
  // Format 1 ends lines with CRLF and indents one space per level; JSON also puts a space after
  // each colon.
  EXPECT_EQ(Write(namedLater.get(), 1, true), "{\r\n \"0\": 1,\r\n \"k\": 2\r\n}");
  ObjectPtr holes(List({Item(Int(1))}));
  // PutAt(2, …) on a one-member list leaves position 1 empty, and JSON writes that hole as null
  // under the key "1".
  holes->Members()->PutAt(2, Named("last", Item(Int(3))));
  EXPECT_EQ(Write(holes.get(), 0, true), R"({"0":1,"1":null,"last":3})");
  ObjectPtr nested(Record({Named("in", List({Item(Bool(true)), Named("n", Item(Null()))})), Item(Txt("t"))}));
  EXPECT_EQ(Write(nested.get(), 0, true), R"({"in":{"0":true,"n":null},"1":"t"})");
  EXPECT_EQ(Write(nested.get(), 2, true), "{\r\n \"in\": {\r\n  \"0\": true,\r\n  \"n\": null\r\n },\r\n \"1\": \"t\"\r\n}");
  // Reading the JSON back gives an object with keys 0 and k, not a list, so the list kind is not
  // restored.
  ObjectPtr read(ReadJsonText(Widen(Write(namedLater.get(), 0, true)), true));
  EXPECT_EQ(Describe(read.get()), "{0=1 k=2}");
}

// The format number is how many levels get one member per line; deeper levels stay compact. A
// negative format drops brackets and names.
TEST_F(JsonWriter, FormatLaysOutThatManyLevelsOneMemberPerLine) {
  ObjectPtr object(Record({Named("a", Item(Int(1))), Named("b", List({Item(Int(2)), List({Item(Int(3))})}))}));
  struct {
    int32_t format;
    const char* text;
  } cases[] = {
      {0, "{a:1,b:[2,[3]]}"},
      {1, "{\r\n a: 1,\r\n b: [2,[3]]\r\n}"},
      {2, "{\r\n a: 1,\r\n b: [\r\n  2,\r\n  [3]\r\n ]\r\n}"},
      {-1, "123"},
  };
  // For -1 the values 1, 2 and 3 are run together with nothing between them, giving "123".
  for (auto& c : cases) EXPECT_EQ(Write(object.get(), c.format), c.text) << c.format;
  ObjectPtr empty(List({}));
  // Even an empty list at format 1 gets a line break between its brackets.
  EXPECT_EQ(Write(empty.get(), 1), "[\r\n]");
}

TEST_F(JsonWriter, NegativeFormatRunsTheValuesTogetherUnquoted) {
  ObjectPtr list(List({Item(Txt("a b")), Named("n", Item(Dbl(0.5))), Item(Bool(false)), Item(Null())}));
  // Even with JSON on, a negative format writes texts without quotes, drops the name "n", and
  // writes 0.5, false and null directly after one another.
  EXPECT_EQ(Write(list.get(), -1, true), "a b0.5falsenull");
}

TEST_F(JsonWriter, TextsTakeTheFirstQuoteThatTheyDoNotContain) {
  struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"", R"("")"},
      {"abc", R"("abc")"},
      {"it's `x`", R"("it's `x`")"},
      {R"(say "hi")", R"('say "hi"')"},
      {R"(a"b'c)", R"(`a"b'c`)"},
      {R"(`a"'``b`)", R"(```a"'````b```)"},
  };
  // The quotes are tried in order: double, single, backtick. When a text holds all three,
  // backticks are used and each backtick inside is doubled. For example, `a"'``b` becomes
  // ``a"'````b`` and is then wrapped in one more backtick on each side.
  for (auto& c : cases) {
    ObjectPtr list(List({Item(Txt(c.text))}));
    EXPECT_EQ(Write(list.get()), std::string("[").append(c.written) + "]") << c.text;
  }
}

TEST_F(JsonWriter, NamesStayBareOnlyWhenTheyAreIdentifiersOutsideJson) {
  struct {
    const char* name;
    const char* plain;
    const char* json;
  } cases[] = {
      {"x", "x", R"("x")"},
      {"@$_Z9", "@$_Z9", R"("@$_Z9")"},
      {"9a", R"("9a")", R"("9a")"},
      {"a b", R"("a b")", R"("a b")"},
      {"é", R"("é")", R"("é")"},
      {R"(q"t)", R"('q"t')", R"("q\"t")"},
  };
  // Outside JSON a name stays bare if it is an identifier: @, $, _ and digits are allowed, but not
  // a leading digit, and é is not allowed. Other names are quoted by the same rule as texts, hence
  // 'q"t'. JSON always uses double quotes and escapes the quote with a backslash.
  for (auto& c : cases) {
    ObjectPtr record(Record({Named(c.name, Item(Int(1)))}));
    EXPECT_EQ(Write(record.get()), std::string("{").append(c.plain) + ":1}") << c.name;
    EXPECT_EQ(Write(record.get(), 0, true), std::string("{").append(c.json) + ":1}") << c.name;
  }
}

TEST_F(JsonWriter, JsonEscapesSpecialCharactersAndOtherControlCharactersAsUnicode) {
  // The name is escaped the same way as the text. Because it makes the list an object, the text is
  // written under the key "0".
  ObjectPtr list(List({Item(Txt("a\"b\\c\t\n\r\b\f\x01\x0b\x1f/é中")), Named("foo\x01" "bar", Item(Int(42)))}));
  const std::string written = Write(list.get(), 0, true);
  EXPECT_EQ(written, R"({"0":"a\"b\\c\t\n\r\b\f\u0001\u000b\u001f/é中","foo\u0001bar":42})");
  // Both runners read them back.
  ObjectPtr read(ReadJsonText(Widen(written), true));
  // Writing the read-back value gives the same bytes again, so the escaping loses nothing in
  // either direction.
  EXPECT_EQ(Write(read.get(), 0, true), written);
}

// In JSON a double is written in the fewest digits that read back as the
// same double; elsewhere numbers keep their display form.
TEST_F(JsonWriter, JsonDoublesAreTheShortestTextThatReadsBackTheSameDouble) {
  const struct {
    double number;
    const char* json;
    const char* display;
  } cases[] = {
      {1.7976931348623157e308, "1.7976931348623157e+308", "1.79769313486232E+308"},
      {0.30000000000000004, "0.30000000000000004", "0.3"},
      {9223372036854775808.0, "9223372036854775808", "9.22337203685478E+18"},
      {0.1, "0.1", "0.1"},
      {1e21, "1e+21", "1E+21"},
      {5e-324, "5e-324", "5E-324"},
      {-2.5, "-2.5", "-2.5"},
      {123456789.125, "123456789.125", "123456789.125"},
  };
  // JSON uses the shortest text that reads back to the same double, with a lowercase e and a
  // signed exponent. The display form keeps 15 significant digits, so 0.30000000000000004 shows as
  // 0.3, and 2^63 is written as full integer digits in JSON.
  for (const auto& c : cases) {
    ObjectPtr list(List({Item(Dbl(c.number))}));
    const std::string written = Write(list.get(), 0, true);
    EXPECT_EQ(written, std::string("[") + c.json + "]");
    EXPECT_EQ(Write(list.get()), std::string("[") + c.display + "]");
    ObjectPtr read(ReadJsonText(Widen(written), true));
    // The read-back double is compared with ==, so even the last bit must match.
    EXPECT_EQ(ToDouble(read->MemberValue(0)), c.number) << c.json;
  }
}

TEST_F(JsonWriter, DatesAreQuotedAndMarkedOutsideJson) {
  // The fractional half of the second date appears as a 12:00:00 time part.
  ObjectPtr list(List({Item(Date(46366)), Item(Date(46366.5))}));
  EXPECT_EQ(Write(list.get()), R"([@"2026-12-10",@"2026-12-10 12:00:00"])");
  EXPECT_EQ(Write(list.get(), 0, true), R"(["2026-12-10","2026-12-10 12:00:00"])");
  // Outside JSON the @ mark makes the quoted text read back as a date, which Describe shows with
  // @. JSON writes the same text without the mark.
  ObjectPtr read(ReadJsonText(Widen(Write(list.get())), false));
  EXPECT_EQ(Describe(read.get()), "[@2026-12-10 @2026-12-10 12:00:00]");
}

TEST_F(JsonWriter, AnObjectReachedAgainIsWrittenAsObjectButDistinctOnesAreWrittenInFull) {
  ObjectPtr self(List({Item(Int(1))}));
  CValue* back = Item(Value());
  // The member's value points back at its own list, so writing it must not recurse into it.
  back->OwnValue().SetObject(self.get());
  self->Members()->Add(back);
  EXPECT_EQ(Write(self.get()), R"x([1,"(Object)"])x");

  // Objects that are distinct but look equal are each written in full. Only the same object
  // reached a second time becomes "(Object)".
  ObjectPtr empties(List({List({}), List({}), Record({}), Record({})}));
  EXPECT_EQ(Write(empties.get()), "[[],[],{},{}]");

  ObjectPtr shared(List({Item(Int(2))}));
  ObjectPtr twice(List({Item(Value()), Item(Value())}));
  for (int i = 0; i < 2; ++i) twice->Members()->At(i)->OwnValue().SetObject(shared.get());
  // The shared list is written in full at its first position and as "(Object)" at its second, even
  // though there is no cycle here.
  EXPECT_EQ(Write(twice.get(), 0, true), R"x([[2],"(Object)"])x");
}

TEST_F(JsonWriter, OtherObjectReferencesAreWrittenAsObject) {
  auto* other = new LiveObject();
  ObjectPtr list(List({Item(Value())}));
  // A counted object that is not a script object has no members to write, so it is written as the
  // text "(Object)".
  list->Members()->At(0)->OwnValue().SetCountedObject(other);
  other->Release();
  EXPECT_EQ(Write(list.get(), 0, true), R"x(["(Object)"])x");
}

TEST_F(JsonWriter, HolesInAListAreWrittenAsNull) {
  ObjectPtr list(List({Item(Int(1))}));
  // Putting a member at position 2 of a one-member list leaves position 1 empty, and that hole is
  // written as null.
  list->Members()->PutAt(2, Item(Int(3)));
  EXPECT_EQ(Write(list.get(), 0, true), "[1,null,3]");
}

TEST_F(JsonWriter, NonFiniteNumbersAreNullInJsonAndReadBackOtherwise) {
  const double inf = std::numeric_limits<double>::infinity();
  Value single;
  single.SetSingle(-std::numeric_limits<float>::infinity());
  // The single-precision infinity is included to check that non-finite values of float type are
  // also caught.
  ObjectPtr list(List({Item(Dbl(std::nan(""))), Item(Dbl(inf)), Item(single), Item(Dbl(-1.5))}));
  EXPECT_EQ(Write(list.get(), 0, true), "[null,null,null,-1.5]");
  const std::string plain = Write(list.get());
  // Outside JSON, NaN is written as the word NaN and the infinities as ±1E+400. Reading back gives
  // the text 'NaN' and double infinities, so the single turns into a double.
  EXPECT_EQ(plain, "[NaN,1E+400,-1E+400,-1.5]");
  EXPECT_EQ(DescribeRead(plain.c_str(), false), "['NaN' INFd -INFd -1.5d]");
}

// Numbers are written and read with "." also under a locale whose decimal
// separator is ",".
TEST_F(JsonWriter, NumbersUseAPointWhateverTheLocale) {
  // This facet makes the global C++ locale use a comma as its decimal point.
  struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const std::string cLocale = std::setlocale(LC_ALL, nullptr);
  // setlocale is tried with several names, and the loop stops at the first one that exists. If
  // none exists, the C library keeps its current locale and only the C++ facet applies.
  for (const char* name : {"de_DE.UTF-8", "de_DE", "German_Germany.1252", "fr_FR.UTF-8"})
    if (std::setlocale(LC_ALL, name)) break;
  ObjectPtr list(List({Item(Dbl(1.5)), Item(Dbl(-2.25e-7))}));
  const std::string written = Write(list.get(), 0, true);
  ObjectPtr read(ReadJsonText(Widen(written), true));
  // Both locales are put back before the checks, after writing and reading have run under the
  // comma.
  std::setlocale(LC_ALL, cLocale.c_str());
  std::locale::global(previous);
  // The JSON exponent has at least two digits, so -2.25e-7 is written as e-07.
  EXPECT_EQ(written, "[1.5,-2.25e-07]");
  EXPECT_EQ(Describe(read.get()), "[1.5d -2.25E-7d]");
}

TEST_F(JsonWriter, NestingBeyondTheDepthLimitRaises) {
  auto nested = [](int32_t depth) {
    CObjectInstance* object = List({});
    // Each pass wraps the previous list in a new one, so depth n gives n nested lists and writes n
    // "[" followed by n "]".
    for (int32_t i = 1; i < depth; ++i) object = List({object});
    return ObjectPtr(object);
  };
  ObjectPtr deepest = nested(kJsonDepthLimit);
  // A nesting exactly at the limit still writes, giving two characters per level; the next level
  // must raise an error.
  EXPECT_EQ(Write(deepest.get()).size(), size_t(2 * kJsonDepthLimit));
  ObjectPtr tooDeep = nested(kJsonDepthLimit + 1);
  try {
    Write(tooDeep.get());
    FAIL() << "no error";
  } catch (const EScriptError& e) {
    EXPECT_STREQ(e.what(), "JSON nesting deeper than 500 levels");
  }
}

#ifdef QEL_ANSI
TEST_F(JsonWriter, GbkKeepsTheSecondByteOfATwoByteCharacterUnescaped) {
  // The first text puts a backslash byte right after a high byte, the second puts a newline after
  // one, and the third puts a backslash after a byte that is not treated as a lead byte.
  ObjectPtr list(List({Item(Txt("\x81\x5c|\x81\n|\x80\\"))}));
  TJsonOptions options;
  options.json = true;
  // Without gbk, every backslash byte is escaped as \\, even one that follows a high byte.
  EXPECT_EQ(Write(list.get(), options), "[\"\x81\\\\|\x81\\n|\x80\\\\\"]");
  options.gbk = true;
  // With gbk, a backslash following a lead byte is kept as that character's second byte. A lead
  // byte followed by a newline is itself written as \x81 before the \n escape.
  EXPECT_EQ(Write(list.get(), options), "[\"\x81\\|\\x81\\n|\x80\\\\\"]");
  // A lead byte at the end has no second byte to take; one before an escape
  // is escaped itself, or a reader would pair it with the backslash.
  ObjectPtr cut(List({Item(Txt("a\x81")), Item(Txt("\xf9\"\x92\n"))}));
  // In "a\x81" the trailing lead byte stays raw. In the second text each lead byte that comes
  // before a quote or a newline becomes a \x escape.
  EXPECT_EQ(Write(cut.get(), options), "[\"a\x81\",\"\\xf9\\\"\\x92\\n\"]");
}

// What is written with isGbk reads back with it: a second byte 0x5C is no
// escape and does not protect a quote.
TEST_F(JsonWriter, GbkTextsReadBackAsTheyWereWritten) {
  TJsonOptions options;
  options.json = true;
  options.gbk = true;
  // Each text must read back byte for byte and then write again to the same JSON, which covers
  // hex-looking sequences after a lead byte and a quote after a lead byte.
  for (const char* text : {"\x92\\xZZ", "\x92\\x41", "\x92\\", "\x81\x5c\"\x80\\\t", "\xf9\"\x92\n\x93"}) {
    ObjectPtr list(List({Item(Txt(text)), Item(Txt("k"))}));
    const std::string written = Write(list.get(), options);
    // The third argument reads with the gbk rule, matching how the text was written.
    ObjectPtr read(ReadJsonText(Widen(written), true, true));
    ASSERT_EQ(read->MemberCount(), 2) << written;
    EXPECT_EQ(Narrow(ToText(read->MemberValue(0))), text) << written;
    EXPECT_EQ(Write(read.get(), options), written);
  }
}
#else
// Outside QEL_ANSI texts are not byte strings, so the gbk option leaves the backslash escaped as
// usual.
TEST_F(JsonWriter, GbkChangesNothingInQelu) {
  ObjectPtr list(List({Item(Txt("中\\"))}));
  TJsonOptions options;
  options.json = true;
  options.gbk = true;
  EXPECT_EQ(Write(list.get(), options), R"(["中\\"])");
}
#endif
