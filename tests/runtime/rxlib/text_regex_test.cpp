// The text built-ins "match", "replace" and "toRegex": with a regex argument
// they run its operation, with a text they search plainly.
#include "rxlib_fixture.h"
#include "runtime/base/ref.h"

using namespace runtime;

namespace {

// Shown wraps a value in brackets, so a call that gives an empty text still prints something
// visible ("[]") and can be told apart from a missing print.
class TextRegex : public RegexTest {
protected:
  // "[" & value & "]", so that empty results show.
  CValue* Shown(CValue* value) { return Concat(Concat(Const("["), value), Const("]")); }
};

TEST_F(TextRegex, MatchWithARegexRunsItsMatch) {
  TagFunction("tag");
  // Without "g" the match value's rest is the subject after the first match: "a1b22" matched at
  // "1" leaves "b22".
  PrintComma(Method(Method(Const("a1b22"), "match", {Regex("/\\d+/")}), "rest"));
  PrintComma(Method(Method(Const("a1b22"), "match", {Regex("/\\d+/g")}), "@count"));
  // With "g" and an action, the action's texts are joined, here "<1>" and "<22>".
  PrintComma(Method(Const("a1b22"), "match", {Regex("/\\d+/g"), Named("action", Name("tag"))}));
  EXPECT_EQ(Run(), "b22 2 <1><22> ");
}

TEST_F(TextRegex, MatchWithATextLooksForItCaseSensitively) {
  PrintComma(Method(Const("abc"), "match", {Const("bc")}));
  PrintComma(Method(Const("abc"), "match", {Const("BC")}));
  // "match" with no argument gives an empty text, which Shown prints as "[]".
  PrintComma(Shown(Method(Const("abc"), "match")));
  EXPECT_EQ(Run(), "True False [] ");
}

TEST_F(TextRegex, ReplaceWithARegexRunsItsReplace) {
  TagFunction("tag");
  PrintComma(Method(Const("a1b22"), "replace", {Regex("/\\d+/g"), Const("#")}));
  PrintComma(Method(Const("a1b22"), "replace", {Regex("/\\d+/"), Name("tag")}));
  EXPECT_EQ(Run(), "a#b# a<1>b22 ");
}

TEST_F(TextRegex, ReplaceWithATextReplacesEveryOccurrenceIgnoringCase) {
  // Both "B" and "b" are replaced, so "aBcbd" becomes "a-c-d".
  PrintComma(Method(Const("aBcbd"), "replace", {Const("b"), Const("-")}));
  // The replacement is inserted as it stands and no "$" sequence is expanded, so "a$1" becomes
  // "a$&".
  PrintComma(Method(Const("a$1"), "replace", {Const("$1"), Const("$&")}));
  PrintComma(Shown(Method(Const("abc"), "replace")));
  EXPECT_EQ(Run(), "a-c-d a$& [] ");
}

TEST_F(TextRegex, ToRegexMakesACountedRegexValue) {
  Var("re");
  Set("re", Method(Const("A+"), "toRegex", {Const("gi")}));
  // The "gi" flags make the replace global and case-blind, so the run "aAa" in "caAab" becomes one
  // "-", giving "c-b".
  Print(Method(Name("re"), "replace", {Const("caAab"), Const("-")}));
  Run();
  // ASSERT_NE stops the test before regex is used if no regex value was found in "re".
  CRegexValue* regex = RegexValueOf(VariableValue("re"));
  ASSERT_NE(regex, nullptr);
  EXPECT_EQ(VariableValue("re").Type(), varCountedObject);
  EXPECT_EQ(regex->Flags(), T("gi"));
  EXPECT_EQ(Context().Output(), "c-b\n");
}

// A context that answers "match" itself: "=~" and "!~" on a text and a
// regex reach it as the call they shorten does, not the regex routine.
class CMatchAnswering : public RecordingContext {
public:
  bool Call(CNode* receiver, TextView name, CallKind kind, Value& result, CValueList* args) override {
    // Every name other than "match" goes to CRunner::Call, so the other calls in the script still
    // behave as usual.
    if (!SameName(name, QT("match"))) return CRunner::Call(receiver, name, kind, result, args);
    ++matches;
    result.SetText(QT("answered"));
    return true;
  }
  // Answering false is what lets both the operator and the method below arrive at Call here, as
  // the two "answered" outputs show.
  bool CallsOnlyTheChain() const override { return false; }
  int matches = 0;
};

TEST_F(TextRegex, MatchOperatorsGoThroughAContextThatOverridesTheCall) {
  // The operator on a text and a regex is counted in matches just like the explicit method call on
  // the next line.
  PrintComma(Op(u'~', Const("abc"), Regex("/b/")));
  PrintComma(Method(Const("abc"), "match", {Regex("/b/")}));
  // The module runs under this context, not the fixture's, so only its Call override answers
  // "match".
  const runtime::Ref<CMatchAnswering> context = MakeRef<CMatchAnswering>();
  Module()->Execute(*context);
  EXPECT_EQ(context->Output(), "answered answered ");
  EXPECT_EQ(context->matches, 2);
}

}  // namespace
