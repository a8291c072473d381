// Signature letters both ways, on every backend: a script callback made with
// "ptr" true is called back through "GetApi" on its own address, so each
// argument goes through a call letter and then a callback letter, and the
// result back through both.
#include "host_fixture.h"

using namespace runtime;

namespace {

// One case holds a script function, the callback letters it is wrapped with, the letters GetApi
// calls its address with, the call made, and the single line the script is expected to print.
struct RoundTrip {
  const char* name;
  const char* function;
  const char* callbackType;
  const char* callType;
  const char* call;
  const char* shown;
};

// Builds a four-line script that binds the function to f, wraps it as an address callback p, binds
// g to that address with the call letters, then prints the call; the first case prints g(-3, 4) =
// -3 * 10 + 4 = -26.
std::string Script(const RoundTrip& c) {
  return std::string("var f = ") + c.function + ";\n" +                                 //
         "var p = f.@toCallback(type: \"" + c.callbackType + "\", ptr: true);\n" +   //
         "var g = \"\".GetApi(p, \"" + c.callType + "\");\n" +                       //
         "?. " + c.call + ";\n";
}

class Letters : public HostTest {};

// Each expected value is traced through the function: 2.5 and 3.5 arrive as 2 and 4, so 2 * 10 + 4
// = 24; -1 read back unsigned is 2^32 - 1 = 4294967295; g(1, 2, 3) gives 1 * 100 + 2 * 10 + 0 =
// 120, so c arrives as 0; g(7) gives 7 * 100 + 0 + 0 + 1 = 701.
TEST_F(Letters, TravelThroughACallAndBackThroughACallback) {
  const RoundTrip cases[] = {
      {"signed integers", "(a, b) -> a * 10 + b", "iivi", "iii", "g(-3, 4)", "-26"},
      {"unsigned view", "x -> x", "nvn", "nn", "g(-1)", "4294967295"},
      {"doubles round half to even", "(a, b) -> a * 10 + b", "iivi", "iii", "g(2.5, 3.5)", "24"},
      {"8-bit texts both ways", "(x, y) -> x & \"|\" & y", "awva", "awa", "g(\"one\", \"two\")", "one|two"},
      {"two texts of one letter, each its own copy", "(x, y) -> x & \"|\" & y", "wwva", "wwa", "g(\"one\", \"two\")",
       "one|two"},
      {"a system string narrowed", "x -> x & \"/\" & x.length()", "Wva", "wa", "g(\"abcd\")", "abcd/4"},
      {"numbers become texts for text letters", "(x, y) -> x & y", "swva", "swa", "g(12, 3.5)", "123.5"},
      {"low bytes", "x -> x", "ava", "ra", "g(\"low\")", "low"},
      {"arguments past the letters pass 0", "(a, b, c) -> a * 100 + b * 10 + c", "iiivi", "ii", "g(1, 2, 3)",
       "120"},
      {"three letters make one argument", "(a, b) -> b = null", "iii", "iii", "g(5, 6)", "-1"},
      {"arguments left off pass 0", "(a, b, c) -> a * 100 + b * 10 + c + 1", "iiivi", "iiii", "g(7)", "701"},
      {"an empty result is 0", "x -> null", "ivi", "ii", "g(1)", "0"},
      {"a text result is UTF-16 in both builds", "x -> x & x", "ivw", "iw", "g(12)", "1212"},
  };
  // SCOPED_TRACE names the failing case, and Run's output ends each printed line with "\r\n", so
  // that is appended to the expected text.
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(Script(c)), std::string(c.shown) + "\r\n");
  }
}

// The empty expected field is never compared: the failed conversion replaces the whole output with
// the error text, which has no trailing "\r\n".
TEST_F(Letters, AKind1ValueThatIsNoNumberRaisesTheConversionError) {
  EXPECT_EQ(Run(Script({"", "x -> x", "ivi", "ii", "g(\"abc\")", ""})),
            "error: Cannot convert Text \"abc\" to Int32");
}

// A type with no letters, or none given, has no result letter for GetApi, while @toCallback needs
// at least two letters; address 0 is refused whether it is given as a number or as the text "0".
TEST_F(Letters, TooShortSignaturesAreRefusedWhenBound) {
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"\"\".GetApi(1234, \"\");", "GetApi: the type \"\" has no result letter"},
      {"\"\".GetApi(1234);", "GetApi: the type \"\" has no result letter"},
      {"(x -> x).@toCallback(type: \"i\");", "@toCallback: the type \"i\" needs at least two letters"},
      {"(x -> x).@toCallback();", "@toCallback: the type \"\" needs at least two letters"},
      {"\"\".GetApi(0, \"i\");", "GetApi: there is no function at address 0"},
      {"\"\".GetApi(\"0\", \"i\");", "GetApi: there is no function at address 0"},
  };
  // Streaming the source names the failing case, since these cases carry no name of their own.
  for (const auto& c : cases) EXPECT_EQ(Run(c.source), std::string("error: ") + c.error) << c.source;
}

// The export is never reached: each call is refused while its arguments are
// converted, and the variables keep what they held. A callback left off
// would be called at address 0.
TEST_F(Letters, PAndCRefuseWhatTheyCannotHandOver) {
  // One callback answers 7 for any arguments and is bound twice, so that the letter under test, p
  // or c, stands for argument 2 with the same address behind it.
  const std::string bind =
      "var p = ((a, b) -> 7).@toCallback(type: \"iivi\", ptr: true);\n"
      "var byP = \"\".GetApi(p, \"ipi\");\n"
      "var byC = \"\".GetApi(p, \"ici\");\n";
  const struct {
    const char* name;
    const char* script;
    const char* shown;
  } cases[] = {
      {"an object for p", "var o = new [a: 1];\nbyP(1, o);",
       "error: Letter \"p\" of argument 2 needs a text or a number, not Object"},
      {"the object survives and goes cleanly",
       "var o = new [a: 1];\ntry byP(1, o); except end try;\n?. o.a;\no = null;\n?. \"gone\";", "1\r\ngone\r\n"},
      {"a plain object reference for p", "var o = [a: 1];\nbyP(1, o);",
       "error: Letter \"p\" of argument 2 needs a text or a number, not Object"},
      {"a number for c", "byC(1, 5);", "error: Letter \"c\" of argument 2 needs a callback, not Int32"},
      {"null for c", "byC(1, null);", "error: Letter \"c\" of argument 2 needs a callback, not Empty"},
      {"a text for c", "byC(1, \"f\");", "error: Letter \"c\" of argument 2 needs a callback, not Text"},
      {"c left off", "byC(1);", "error: Letter \"c\" of argument 2 needs a callback, not Empty"},
      {"c left off before other letters", "var g = \"\".GetApi(p, \"iicii\");\ng(1);",
       "error: Letter \"c\" of argument 3 needs a callback, not Empty"},
      {"c left off first", "var g = \"\".GetApi(p, \"ci\");\ng();", "error: Letter \"c\" of argument 1 needs a callback, not Empty"},
      {"p left off still passes 0", "?. byP(1);", "7\r\n"},
      {"numbers and texts still pass by p", "var n = 3;\nvar t = \"x\";\n?. byP(1, n) & byP(2, t);", "77\r\n"},
  };
  // Each case runs after the same binding prefix, so any difference in output comes from the
  // case's own script.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(bind + c.script + "\n"), c.shown);
  }
}

// Concatenating p with "" turns the address into a text of digits; GetApi still calls it, and the
// callback answers 9 - 4 = 5.
TEST_F(Letters, AnAddressGivenAsDigitsIsCalledToo) {
  EXPECT_EQ(Run("var p = ((a, b) -> a - b).@toCallback(type: \"iivi\", ptr: true);\n"
                "var g = \"\".GetApi(p & \"\", \"iii\");\n?. g(9, 4);\n"),
            "5\r\n");
}

}  // namespace
