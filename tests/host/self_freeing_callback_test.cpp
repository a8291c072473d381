// A callback whose script lets go of it (cb = 0) while native code still
// holds it, on every backend: the native call it was handed to keeps it, a
// call inside it finishes in it, and afterwards it goes with the script's
// last reference.
#include "host_fixture.h"

using namespace runtime;

namespace {

class SelfFreeingCallback : public HostTest {};

// thunkOf hands its argument to native code only for its own call; twice
// is native code that calls the callback it was handed two times.
const std::string kNative =
    "var thunkOf = \"\".GetApi((f -> f).@toCallback(type: \"uvu\", ptr: true), \"cu\");\n"
    "qel twice(f, x) var g = \"\".GetApi(f, \"ii\"); return g(x) * 100 + g(x + 1); end qel;\n"
    "var callTwice = \"\".GetApi(twice.@toCallback(type: \"uivi\", ptr: true), \"cii\");\n"
    "var calls = 0;\n"
    "var cb = 0;\n";

TEST_F(SelfFreeingCallback, LivesAsLongAsNativeCodeHoldsIt) {
  const struct {
    const char* name;
    const char* script;
    const char* shown;
  } cases[] = {
      {"the native call it was handed to calls it again",
       "qel once(x) calls += 1; cb = 0; return x; end qel;\n"
       "cb = once.@toCallback(type: \"ivi\");\n"
       "?. callTwice(cb, 5) & \" \" & calls & \" \" & cb;\n",
       "506 2 0"},
      {"called by its address, it returns through its own thunk",
       "qel once(x) calls += 1; cb = 0; return x + 1; end qel;\n"
       "cb = once.@toCallback(type: \"ivi\");\n"
       "var direct = \"\".GetApi(thunkOf(cb), \"ii\");\n"
       "?. direct(41) & \" \" & calls;\n",
       "42 1"},
      {"its 8-bit text result outlives it",
       "qel named() cb = 0; return \"named\"; end qel;\n"
       "cb = named.@toCallback(type: \"va\");\n"
       "?. \"\".GetApi(thunkOf(cb), \"a\").call();\n",
       "named"},
      {"a later callback made after it works",
       "qel once(x) cb = 0; return x; end qel;\n"
       "cb = once.@toCallback(type: \"ivi\");\n"
       "callTwice(cb, 1);\n"
       "cb = (x -> x * 3).@toCallback(type: \"ivi\");\n"
       "?. callTwice(cb, 2);\n",
       "609"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(kNative + c.script), std::string(c.shown) + "\r\n");
  }
}

}  // namespace
