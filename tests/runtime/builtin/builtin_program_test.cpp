// The built-in library as a whole, and the built-ins that reach the program,
// the host and the libraries around them: "arg", "set", "GetLib", "GetApi",
// "NewObj", "random", the clock of "time", "GetJson" and the regex ones.
#include <array>

#include "runtime/builtin/builtin_library.h"
#include "runtime/builtin/script_settings.h"
#include "builtin_call.h"
#include "runtime/callback/event_library.h"
#include "runtime/compile/regex_literal.h"
#include "runtime/format/random.h"
#include "runtime/lib/library_chain.h"
#include "runtime/lib/run_state.h"
#include "platform/paths.h"
#include "runtime/rxlib/regex_library.h"
#include "runtime/startup/runtime_init.h"
#include "runtime/sys/sys_util.h"
#include "runtime/tree/function.h"
#include "runtime/tree/object_value.h"
#include "runtime/tree/value_node.h"

using namespace runtime;

namespace {

// The 42 names the library must find. The count check in the next test fails if an entry is added
// here without changing it.
constexpr const char* kNames[] = {
    "@uthor",   "arg",    "set",     "exp",   "log",     "sin",     "cos",     "atan",  "random", "length", "lower",
    "upper",    "subpos", "substr",  "x",     "escape",  "format",  "eval",    "time",  "hash",   "load",   "save",
    "find",     "copy",   "move",    "size",  "GetLib",  "GetApi",  "NewObj",  "toStr", "toNum",  "toTime", "toByte",
    "fromByte", "toChar", "toRegex", "match", "replace", "compile", "GetJson", "md5",   "sha1"};

// Wraps the value in a new CValue with no scope so that Accepts sees a node, then releases the
// node it made before returning the answer.
bool Accepted(CBuiltinLibrary& library, const Value& value) {
  auto* node = new CValue(nullptr, value);
  const bool accepted = library.Accepts(node);
  node->Release();
  return accepted;
}

// The ui library lives as long as the process, as the real one does.
CLibrary& ProcessUiLibrary() {
  // The pointer is never deleted, so a reference handed out through TakeUiLibrary stays valid for
  // the rest of the process.
  static CLibrary* ui = new CLibrary();
  return *ui;
}

// Factory for RegisterNamedLibrary: each call adds one reference before handing the library to the
// caller.
CLibrary* TakeUiLibrary() {
  ProcessUiLibrary().AddRef();
  return &ProcessUiLibrary();
}

}  // namespace

// Lookup ignores case, so "TOSTR" finds toStr. "@count" is not among the names and gives null.
TEST(BuiltinLibrary, KnowsItsFortyTwoNamesIgnoringCase) {
  CBuiltinLibrary library;
  EXPECT_EQ(std::size(kNames), 42u);
  for (const char* name : kNames) EXPECT_NE(library.Find(TextFromAscii(name)), nullptr) << name;
  EXPECT_NE(library.Find(TextFromAscii("TOSTR")), nullptr);
  EXPECT_EQ(library.Find(TextFromAscii("@count")), nullptr);
}

// Every plain value passes, the empty Value() included. A value that refers to an object instance,
// a regex or a function is refused, whether it holds that object as a plain or a counted
// reference.
TEST(BuiltinLibrary, ServesValuesThatReferToNoObject) {
  CBuiltinLibrary library;
  for (const Value& plain : {Txt("a"), Int(1), Dbl(1.5), Date(2), Bool(false), Null(), Value()})
    EXPECT_TRUE(Accepted(library, plain)) << Show(plain);
  auto* object = new CObjectInstance(nullptr);
  auto* regex = new CRegexValue(nullptr);
  auto* function = new CFunction(nullptr);
  for (CBase* referred : std::array<CBase*, 3>{object, regex, function}) {
    EXPECT_FALSE(Accepted(library, Obj(referred)));
    Value counted;
    counted.SetCountedObject(referred);
    EXPECT_FALSE(Accepted(library, counted));
    referred->Release();
  }
}

// Saves each slot's factory and the regex literal maker before InitRuntimeLibraries, then puts
// them back, so the startup registration does not carry over into later tests. Each library made
// to check its class is released.
TEST(BuiltinLibrary, RuntimeStartUpPutsItInItsSlot) {
  std::array<LibraryFactory, size_t(LibrarySlot::kCount)> before;
  for (size_t slot = 0; slot < before.size(); ++slot) before[slot] = RegisteredLibrary(LibrarySlot(slot));
  const TRegexLiteralMaker maker = RegexLiteralMaker();
  InitRuntimeLibraries();
  CLibrary* library = RegisteredLibrary(LibrarySlot::kBuiltin)();
  EXPECT_NE(dynamic_cast<CBuiltinLibrary*>(library), nullptr);
  library->Release();
  CLibrary* events = RegisteredLibrary(LibrarySlot::kEvent)();
  EXPECT_NE(dynamic_cast<CEventLibrary*>(events), nullptr);
  events->Release();
  // Restores every slot, including slots that startup changed and this test never checked.
  for (size_t slot = 0; slot < before.size(); ++slot) RegisterLibrary(LibrarySlot(slot), before[slot]);
  RegisterRegexLiteralMaker(maker);
}

// Arguments count from 1, and a numeric text works as an index. An index past the end (3) or below
// zero gives empty text, and index 0 gives the program's own path.
TEST(BuiltinProgram, ArgGivesTheProgramsArguments) {
  SetProgramArguments({TextFromAscii("first"), TextFromAscii("second")});
  EXPECT_TRUE(SameValue(CallBuiltin("arg", Int(1)), Txt("first")));
  EXPECT_TRUE(SameValue(CallBuiltin("arg", Txt("2")), Txt("second")));
  EXPECT_TRUE(SameValue(CallBuiltin("arg", Int(3)), Txt("")));
  EXPECT_TRUE(SameValue(CallBuiltin("arg", Int(-1)), Txt("")));
  Value self;
  self.SetText(TextFromUtf16(platform::ProgramPath()));
  EXPECT_TRUE(SameValue(CallBuiltin("arg", Int(0)), self));
  EXPECT_FALSE(ToText(self).empty());
  SetProgramArguments({});
}

// The setting name is matched ignoring case, and a numeric text works as the code page. Any other
// name leaves the code page as it was. The reset to 0 at the end keeps later tests on the default.
TEST(BuiltinProgram, SetStoresTheDefaultCodePageOnly) {
  EXPECT_TRUE(CallBuiltin("set", Txt("defaultCodePage"), {Int(936)}).IsEmpty());
  EXPECT_EQ(DefaultCodePage(), 936);
  CallBuiltin("set", Txt("DEFAULTCODEPAGE"), {Txt("1252")});
  EXPECT_EQ(DefaultCodePage(), 1252);
  CallBuiltin("set", Txt("other"), {Int(5)});
  EXPECT_EQ(DefaultCodePage(), 1252);
  SetDefaultCodePage(0);
}

// qel would turn every COM text empty with a code page that converts nothing;
// qelu reads no default code page.
TEST(BuiltinProgram, SetRefusesAnUnknownDefaultCodePageIn8Bit) {
  // Each value here raises in the 8-bit build and leaves the setting at 0. In the other build each
  // is stored exactly as given.
  for (int32_t codePage : {12345, -1, 65536 + 936}) {
#ifdef QEL_ANSI
    EXPECT_EQ(BuiltinError("set", Txt("defaultCodePage"), {Int(codePage)}),
              "defaultCodePage: unknown code page " + std::to_string(codePage));
    EXPECT_EQ(DefaultCodePage(), 0) << "the setting stays";
#else
    CallBuiltin("set", Txt("defaultCodePage"), {Int(codePage)});
    EXPECT_EQ(DefaultCodePage(), codePage);
#endif
  }
  // Resets through the built-in itself, which shows that 0 is accepted in both builds.
  CallBuiltin("set", Txt("defaultCodePage"), {Int(0)});
  EXPECT_EQ(DefaultCodePage(), 0);
}

// Before registration "ui" gives empty. After it, GetLib returns a varObject that points at the
// process library. Names with no registered factory still give empty.
TEST(BuiltinProgram, GetLibGivesThePlainUiLibraryWhenThereIsOne) {
  EXPECT_TRUE(CallBuiltin("GetLib", Txt("ui")).IsEmpty());
  RegisterNamedLibrary(QT("ui"), &TakeUiLibrary);
  // The count is read before the call. An equal count afterwards means the plain varObject result
  // holds no reference of its own on the library.
  const int32_t refs = ProcessUiLibrary().RefCount();
  const Value ui = CallBuiltin("GetLib", Txt("ui"));
  EXPECT_EQ(ui.Type(), varObject);
  EXPECT_EQ(ui.AsObject(), &ProcessUiLibrary());
  EXPECT_EQ(ProcessUiLibrary().RefCount(), refs) << "a plain reference takes none";
  EXPECT_TRUE(CallBuiltin("GetLib", Txt("form")).IsEmpty());
  // Registering nullptr removes the factory again for later tests.
  RegisterNamedLibrary(QT("ui"), nullptr);
}

// The messages differ by platform: Windows builds report the bridge as not yet available, other
// builds say it needs Windows.
TEST(BuiltinProgram, HostBridgeBuiltinsSayWhatIsMissing) {
#ifdef _WIN32
  EXPECT_EQ(BuiltinError("GetApi", Txt("user32.MessageBox")), "GetApi: native functions are not available yet");
  EXPECT_EQ(BuiltinError("NewObj", Txt("Scripting.Dictionary")), "NewObj: COM objects are not available yet");
#else
  EXPECT_EQ(BuiltinError("GetApi", Txt("libc.puts")), "GetApi: native functions need Windows");
  EXPECT_EQ(BuiltinError("NewObj", Txt("Scripting.Dictionary")), "NewObj: COM objects need Windows");
#endif
}

// A named "seed" with -1 sets the seed and returns empty. After seed 1, eight draws below 100 give
// this fixed sequence. A bare -1 returns the current seed as an integer, and passing it back
// positionally repeats the next draw. A bound of 1, 0 or -5 gives a double in [0, 1).
TEST(BuiltinProgram, RandomFollowsAndReportsTheSeed) {
  const CRunState run;
  EXPECT_TRUE(CallBuiltin("random", Int(-1), {{"seed", Int(1)}}).IsEmpty());
  std::vector<int32_t> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(ToInt32(CallBuiltin("random", Int(100))));
  // Any change to the generator or its scaling changes these exact numbers.
  EXPECT_EQ(draws, (std::vector<int32_t>{3, 86, 20, 27, 67, 31, 16, 37}));
  const Value seed = CallBuiltin("random", Int(-1));
  ASSERT_EQ(seed.Type(), varInteger);
  const Value next = CallBuiltin("random", Txt("1000000"));
  CallBuiltin("random", Int(-1), {seed});
  EXPECT_TRUE(SameValue(CallBuiltin("random", Int(1000000)), next)) << "a seed read back repeats the sequence";
  for (int32_t n : {1, 0, -5}) {
    const Value fraction = CallBuiltin("random", Int(n));
    ASSERT_EQ(fraction.Type(), varDouble) << n;
    EXPECT_GE(fraction.AsDoubleRaw(), 0) << n;
    EXPECT_LT(fraction.AsDoubleRaw(), 1) << n;
  }
}

// time(0) gives a varDate holding only a fraction of a day, in [0, 1). Every other argument tried,
// a numeric text included, gives a full date above 45000.
TEST(BuiltinProgram, TimeOfTheClock) {
  const Value timeOfDay = CallBuiltin("time", Int(0));
  ASSERT_EQ(timeOfDay.Type(), varDate);
  EXPECT_GE(timeOfDay.AsDoubleRaw(), 0);
  EXPECT_LT(timeOfDay.AsDoubleRaw(), 1);
  for (const Value& n : {Int(5), Int(-1), Int(2100), Txt("2009")}) {
    const Value now = CallBuiltin("time", n);
    ASSERT_EQ(now.Type(), varDate) << Show(n);
    EXPECT_GT(now.AsDoubleRaw(), 45000) << Show(n);
  }
}

// A list becomes a counted script object with one member per element, and index 1 holds the second
// element (single-quoted texts are accepted). A bare number gives an object with no members. With
// the json option, the escapes in the text come out as A followed by a quote.
TEST(BuiltinConversions, GetJsonMakesScriptObjects) {
  const Value list = CallBuiltin("GetJson", Txt("[1, 'two']"));
  ASSERT_EQ(list.Type(), varCountedObject);
  CObjectValue* object = ScriptObjectOf(list);
  ASSERT_EQ(object->MemberCount(), 2);
  EXPECT_TRUE(SameValue(object->Members()->ValueAt(1), Txt("two")));
  EXPECT_EQ(ScriptObjectOf(CallBuiltin("GetJson", Txt("5")))->MemberCount(), 0);
  const Value record = CallBuiltin("GetJson", Txt("{\"a\": \"\\x41\\\"\"}"), {{"json", Bool(true)}});
  EXPECT_TRUE(SameValue(ScriptObjectOf(record)->FindMember(TextFromAscii("a"))->ValueRef(), Txt("A\"")));
}

// toRegex with "gi" gives a counted regex value, and replace with it swaps every b run regardless
// of case. A plain-text pattern in match is case sensitive, yet in replace it swaps both B and b
// in "aBcb". Match with no pattern gives empty.
TEST(BuiltinRegex, TextsLeadToRegularExpressions) {
  const Value regex = CallBuiltin("toRegex", Txt("B+"), {Txt("gi")});
  ASSERT_NE(RegexValueOf(regex), nullptr);
  EXPECT_EQ(regex.Type(), varCountedObject);
  EXPECT_EQ(ToText(CallBuiltin("replace", Txt("abbcB"), {regex, Txt("-")})), TextFromAscii("a-c-"));
  EXPECT_TRUE(SameValue(CallBuiltin("match", Txt("abc"), {Txt("bc")}), Bool(true)));
  EXPECT_TRUE(SameValue(CallBuiltin("match", Txt("abc"), {Txt("BC")}), Bool(false)));
  EXPECT_TRUE(SameValue(CallBuiltin("replace", Txt("aBcb"), {Txt("b"), Txt("-")}), Txt("a-c-")));
  EXPECT_TRUE(CallBuiltin("match", Txt("abc")).IsEmpty());
}
