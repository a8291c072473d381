// Callbacks on every backend, called back through the bridge's own native
// calls: the object bound as "this", the "thread" context, the "c" letter,
// and script errors relayed past the native frames.
#include <new>
#include <sstream>
#include <thread>

#include "host/native_call.h"
#include "runtime/lib/run_state.h"

#include "host_fixture.h"

using namespace runtime;

namespace {

class Callbacks : public HostTest {};

TEST_F(Callbacks, ABoundObjectIsThisDuringTheCall) {
  // The callback is bound to c, so bump updates c's own n. g(5) gives 15, g(2) gives 17, and c.n
  // then reads 17.
  EXPECT_EQ(Run("class Counter(n)\n"
                "  qel bump(by) n += by; return n; end qel;\n"
                "end class;\n"
                "var c = Counter(10);\n"
                "var p = c.bump.@toCallback(c, \"ivi\", true);\n"
                "var g = \"\".GetApi(p, \"ii\");\n"
                "?. g(5) & \" \" & g(2) & \" \" & c.n;\n"),
            "15 17 17\r\n");
}

TEST_F(Callbacks, AThreadCallbackRunsUnderAContextOfItsOwn) {
  // Only the callback without its own context leaves printed text in the captured output. own(1)
  // still returns 1, so the sum shows 3.
  EXPECT_EQ(Run("var f = x -> print(x);\n"
                "qel print(x) ?. \"printed \" & x; return x; end qel;\n"
                "var own = \"\".GetApi(print.@toCallback(type: \"ivi\", thread: true, ptr: true), \"ii\");\n"
                "var shared = \"\".GetApi(print.@toCallback(type: \"ivi\", ptr: true), \"ii\");\n"
                "?. own(1) + shared(2);\n"),
            "printed 2\r\n3\r\n");
}

TEST_F(Callbacks, LetterCPassesTheThunkOfACallbackObjectOnly) {
  // The identity callback hands back what letter "c" passed it, which is cb's thunk. Calling that
  // thunk gives 6 * 7 = 42. Passing a plain integer then ends the run with the error.
  EXPECT_EQ(Run("var cb = ((a, b) -> a * b).@toCallback(type: \"iivi\");\n"
                "var p = (f -> f).@toCallback(type: \"uvu\", ptr: true);\n"
                "var thunkOf = \"\".GetApi(p, \"cu\");\n"
                "var t = thunkOf(cb);\n"
                "var g = \"\".GetApi(t, \"iii\");\n"
                "?. g(6, 7);\n"
                "thunkOf(42);\n"),
            "42\r\nerror: Letter \"c\" of argument 1 needs a callback, not Int32");
}

TEST_F(Callbacks, AScriptErrorInACallbackSurfacesAfterTheNativeCall) {
  // calls is 1, which shows the callback ran once before its error surfaced. The second, uncaught
  // raise ends the run, so the first error did not stay pending.
  EXPECT_EQ(Run("var calls = 0;\n"
                "qel fail(x) calls += 1; raise \"bad \" & x; end qel;\n"
                "var g = \"\".GetApi(fail.@toCallback(type: \"ivi\", ptr: true), \"ii\");\n"
                "try\n"
                "  g(7);\n"
                "  ?. \"not reached\";\n"
                "except\n"
                "  ?. \"caught \" & @ & \" after \" & calls & \" call\";\n"
                "end try;\n"
                "?. \"and again: \" & g(8);\n"),
            "caught bad 7 after 1 call\r\nerror: bad 8");
}

TEST_F(Callbacks, ANestedErrorTravelsOutThroughEveryNativeFrame) {
  // The error from inner passes through both native calls. outer's "+ 1" never runs, and the run
  // ends with inner's message.
  EXPECT_EQ(Run("qel inner(x) raise \"deep \" & x; end qel;\n"
                "var g = \"\".GetApi(inner.@toCallback(type: \"ivi\", ptr: true), \"ii\");\n"
                "qel outer(x) return g(x) + 1; end qel;\n"
                "var h = \"\".GetApi(outer.@toCallback(type: \"ivi\", ptr: true), \"ii\");\n"
                "h(3);\n"),
            "error: deep 3");
}

// Native code that calls the callback at code on a thread of its own and
// waits for it.
extern "C" host::NativeWord CallOnAThread(void* code, host::NativeWord arg) {
  // Written by the thread through a reference. join() returns only after the thread is done, so
  // the value is set before it is read.
  host::NativeWord result = 0;
  std::thread([&] { result = host::CallExport(code, {arg}, 'i'); }).join();
  return result;
}

TEST_F(Callbacks, AnErrorRaisedOnAnotherThreadReachesTheScript) {
  // The function's address goes into the script as a decimal string, so GetApi can call it like
  // any native export.
  const std::string address = std::to_string(reinterpret_cast<uintptr_t>(&CallOnAThread));
  EXPECT_EQ(Run("qel fail(x) raise \"failed on a thread with \" & x; end qel;\n"
                "var onThread = \"\".GetApi(\"" + address + "\", \"cii\");\n"
                "try\n"
                "  onThread(fail.@toCallback(type: \"ivi\"), 5);\n"
                "  ?. \"not reached\";\n"
                "except\n"
                "  ?. \"caught: \" & @;\n"
                "end try;\n"
                "?. onThread((x -> x * 2).@toCallback(type: \"ivi\"), 4);\n"),
            "caught: failed on a thread with 5\r\n8\r\n");
}

// A process that runs many scripts (the IDE) ends a run while native code
// may still hold its callbacks' addresses (a window, a timer): from then on
// they answer 0 and never reach the run's program tree, also once that has
// been freed.
TEST_F(Callbacks, TheCallbacksOfAnEndedRunAnswerNothing) {
  CModule* module = nullptr;
  std::string shown;
  {
    // The run ends when this scope closes. UnloadModules below then frees the module while the two
    // addresses are still held.
    const CRunState run;
    module = LoadModule(Widen("qel twice(x) return 2 * x; end qel;\n"
                              "var kept = twice.@toCallback(type: \"ivi\");\n"
                              "var thunkOf = \"\".GetApi((f -> f).@toCallback(type: \"uvu\", ptr: true), \"cu\");\n"
                              "var g = \"\".GetApi(thunkOf(kept), \"ii\");\n"
                              "?. g(4) & \" \" & thunkOf(kept) & \" \" & twice.@toCallback(type: \"ivi\", ptr: true);\n"),
                        &NewRaisingCompiler, nullptr, {});
    // The printed line holds g(4), then the thunk of the kept callback, then the address of a ptr
    // callback, each separated by a space.
    shown = RunCapturing(module).Shown();
  }
  UnloadModules(module);
  std::istringstream words(shown);
  long long result = 0;
  unsigned long long counted = 0;
  unsigned long long immortal = 0;
  ASSERT_TRUE(words >> result >> counted >> immortal) << shown;
  EXPECT_EQ(result, 8);
  for (unsigned long long address : {counted, immortal})
    EXPECT_EQ(host::CallExport(reinterpret_cast<void*>(address), {21}, 'i'), 0u);
}

TEST(ErrorRelay, KeepsTheFirstErrorAndRunsNothingUntilItIsRaised) {
  using host::ErrorRelay;
  int runs = 0;
  // Guard returns the lambda's result, or the fallback 5 when the lambda throws.
  EXPECT_EQ(ErrorRelay::Guard(5, [&] { return ++runs; }), 1);
  EXPECT_EQ(ErrorRelay::Guard(5, [&]() -> int { ++runs; RaiseError(QT("first")); }), 5);
  // runs stays 2: while the first error waits, Guard returns the fallback without calling the
  // lambda.
  EXPECT_EQ(ErrorRelay::Guard(5, [&] { return ++runs; }), 5) << "nothing runs while an error waits";
  EXPECT_EQ(runs, 2);
  ASSERT_TRUE(ErrorRelay::Pending());
  try {
    ErrorRelay::RaisePending();
    ADD_FAILURE() << "nothing raised";
  } catch (const EScriptError& error) {
    EXPECT_EQ(Narrow(error.Message()), "first");
  }
  EXPECT_FALSE(ErrorRelay::Pending());
  // A std::bad_alloc is kept as well, and RaisePending throws it again unchanged.
  EXPECT_EQ(ErrorRelay::Guard(5, []() -> int { throw std::bad_alloc(); }), 5) << "not only script errors";
  EXPECT_THROW(ErrorRelay::RaisePending(), std::bad_alloc);
  ErrorRelay::Guard(0, []() -> int { RaiseError(QT("dropped")); });
  // Discard drops the waiting error, so RaisePending afterwards throws nothing.
  ErrorRelay::Discard();
  EXPECT_NO_THROW(ErrorRelay::RaisePending());
}

}  // namespace
