/*
 * Tests a chain of notify handlers. Each handler is a NotifyEvent bound to a Listener and one of
 * its methods, and FireAll calls the entries in order. Every call appends the listener's letter to
 * one shared log, so a test reads the calling order as a string such as "aba". A listener's onFire
 * runs inside its own call, which lets later tests read the chain's sender or add and remove
 * entries while it fires. An OnException hook decides whether firing goes on after a handler
 * throws.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "editor/base/method_chain.h"

namespace method_chain_test {

using namespace editor;
using toolkit::NotifyEvent;
using toolkit::Object;

namespace {

// Holds a reference to the log, so the log must outlive the listener. Throw writes '!' before
// throwing, so the log shows where an exception broke off a round.
class Listener : public Object {
 public:
  Listener(char name, std::string& log) : name_(name), log_(log) {}
  void Fire(Object*) {
    log_ += name_;
    if (onFire) onFire();
  }
  void Throw(Object*) {
    log_ += '!';
    throw std::runtime_error("boom");
  }
  // Builds a new event on each call. RemoveHandler is always given such a new one, so the tests
  // rely on two events for the same listener and method matching.
  NotifyEvent FireEvent() { return NotifyEvent(this, &Listener::Fire); }
  std::function<void()> onFire;

 private:
  char name_;
  std::string& log_;
};

// Members are built in declaration order. The log and sender come before the chain and listeners,
// which keep a reference or pointer to them.
class ChainTest : public ::testing::Test {
 protected:
  std::string log;
  Object sender;
  TCodeNotifyEventChain chain{&sender};
  Listener a{'a', log}, b{'b', log}, c{'c', log};
};

// An entry added twice runs once per entry ("aba"), yet one RemoveHandler takes out both a entries
// and leaves only b, so Count is 1.
TEST_F(ChainTest, DuplicatesAreCalledOncePerEntryAndRemovedTogether) {
  chain.AddHandler(a.FireEvent());
  chain.AddHandler(b.FireEvent());
  chain.AddHandler(a.FireEvent());
  chain.FireAll();
  EXPECT_EQ(log, "aba");
  chain.RemoveHandler(a.FireEvent());
  EXPECT_EQ(chain.Count(), 1);
  log.clear();
  chain.FireAll();
  EXPECT_EQ(log, "b");
  chain.RemoveHandler(c.FireEvent());  // not there: nothing happens
  EXPECT_EQ(chain.Count(), 1);
}

TEST_F(ChainTest, HandlersGetTheChainsSender) {
  Object* seen = nullptr;
  // Reads the sender during the call, so the test sees the sender at firing time; the one set
  // after AddHandler is the one handlers get.
  a.onFire = [&] { seen = chain.Sender(); };
  chain.AddHandler(a.FireEvent());
  Object other;
  chain.SetSender(&other);
  chain.FireAll();
  EXPECT_EQ(seen, &other);
}

// Adding or removing an empty event throws ECodeMethodChain. The expected messages are exact,
// spacing included. FAIL marks reaching past the call as an error, and Count 0 shows the refused
// add stored nothing.
TEST_F(ChainTest, EmptyMethodsAreRefusedWithTheChainsName) {
  try {
    chain.AddHandler(NotifyEvent());
    FAIL();
  } catch (const ECodeMethodChain& error) {
    EXPECT_EQ(error.Message(), u"TCodeNotifyEventChain.Entry : the parameter `AEvent' must be specified.");
  }
  try {
    chain.RemoveHandler(NotifyEvent());
    FAIL();
  } catch (const ECodeMethodChain& error) {
    EXPECT_EQ(error.Message(), u"TCodeNotifyEventChain.Remove: the parameter `AEvent' must be specified.");
  }
  EXPECT_EQ(chain.Count(), 0);
}

// With no hook, b's exception leaves FireAll and c never runs.
TEST_F(ChainTest, ExceptionHookDecidesWhetherTheRestRuns) {
  chain.AddHandler(a.FireEvent());
  chain.AddHandler(NotifyEvent(&b, &Listener::Throw));
  chain.AddHandler(c.FireEvent());
  EXPECT_THROW(chain.FireAll(), std::runtime_error) << "no hook: the exception goes on";
  EXPECT_EQ(log, "a!");

  class Hook : public Object {
   public:
    bool goOn = true;
    std::string message;
    // continueFiring arrives true. Leaving it true lets c run ("a!c"), and setting it false ends
    // the round ("a!"). In both cases FireAll returns normally.
    void OnError(Object*, const std::exception& error, bool& continueFiring) {
      message = error.what();
      EXPECT_TRUE(continueFiring);
      continueFiring = goOn;
    }
  } hook;
  chain.OnException = TCodeChainExceptionEvent(&hook, &Hook::OnError);
  log.clear();
  chain.FireAll();
  EXPECT_EQ(log, "a!c");
  EXPECT_EQ(hook.message, "boom");
  hook.goOn = false;
  log.clear();
  chain.FireAll();
  EXPECT_EQ(log, "a!");
}

// Handlers that change the chain while it fires: a removed entry is not
// called, an added one waits for the next round, and nothing runs twice.
TEST_F(ChainTest, ChangesWhileFiringNeitherSkipNorRepeat) {
  // duringA runs on a's first call only; the two round strings show the chain during and after
  // that change.
  struct Case {
    const char* name;
    std::function<void(TCodeNotifyEventChain&, Listener& a, Listener& b, Listener& c)> duringA;
    const char* firstRound;
    const char* secondRound;
  };
  const Case cases[] = {
      {"a removes itself", [](auto& chain, auto& a, auto&, auto&) { chain.RemoveHandler(a.FireEvent()); }, "abc",
       "bc"},
      {"a removes b", [](auto& chain, auto&, auto& b, auto&) { chain.RemoveHandler(b.FireEvent()); }, "ac", "ac"},
      {"a adds c again", [](auto& chain, auto&, auto&, auto& c) { chain.AddHandler(c.FireEvent()); }, "abc", "abcc"},
      {"a moves b to the end",
       [](auto& chain, auto&, auto& b, auto&) {
         chain.RemoveHandler(b.FireEvent());
         chain.AddHandler(b.FireEvent());
       },
       "ac", "acb"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Each case uses a new chain, so entries from one case never reach the next. The listeners are
    // shared fixture members, so a.onFire is set again for each case.
    TCodeNotifyEventChain fresh(&sender);
    bool first = true;
    // The first flag limits the change to round one. In "a adds c again" the new c waits, giving
    // "abc", and round two gives "abcc".
    a.onFire = [&] {
      if (first) test.duringA(fresh, a, b, c);
      first = false;
    };
    fresh.AddHandler(a.FireEvent());
    fresh.AddHandler(b.FireEvent());
    fresh.AddHandler(c.FireEvent());
    log.clear();
    fresh.FireAll();
    EXPECT_EQ(log, test.firstRound);
    log.clear();
    fresh.FireAll();
    EXPECT_EQ(log, test.secondRound);
  }
}

// a removes itself and b in its own call. FireAll must then stop with b never called, leaving "a"
// and Count 0.
TEST_F(ChainTest, AHandlerMayClearTheWholeChain) {
  a.onFire = [&] {
    chain.RemoveHandler(a.FireEvent());
    chain.RemoveHandler(b.FireEvent());
  };
  chain.AddHandler(a.FireEvent());
  chain.AddHandler(b.FireEvent());
  chain.FireAll();
  EXPECT_EQ(log, "a");
  EXPECT_EQ(chain.Count(), 0);
}

}  // namespace

}  // namespace method_chain_test
