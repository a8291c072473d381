/*
 * Checks Method, which binds an object to a member function, and NotifyEventChain, which calls a
 * list of them in turn. A Method compares equal only when both the object and the member match;
 * calling an empty one does nothing and returns a default value. Each Listener appends its name to
 * one shared log and can run onFire after doing so, which lets a handler change the chain in the
 * middle of dispatch. The chain tests cover order, ignored duplicates, removals and additions
 * during dispatch, and the exception hook that decides whether firing continues.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "toolkit/core/method_chain.h"

using namespace toolkit;

namespace {

class Listener : public Object {
 public:
  // log_ is a reference to one string shared by all listeners, so the log records the order of
  // calls.
  explicit Listener(std::string name, std::string& log) : name_(std::move(name)), log_(log) {}
  void Fire(Object*) {
    log_ += name_;
    // The name is logged before onFire runs, so the log shows the handler fired even when it then
    // removes itself.
    if (onFire) onFire();
  }
  void Other(Object*) { log_ += "?"; }
  void Throw(Object*) { throw std::runtime_error("boom"); }
  std::function<void()> onFire;

 private:
  std::string name_;
  std::string& log_;
};

TEST(MethodTest, EqualWhenObjectAndMemberMatch) {
  std::string log;
  Listener a("a", log);
  Listener b("b", log);
  const NotifyEvent fireA(&a, &Listener::Fire);
  EXPECT_EQ(fireA, NotifyEvent(&a, &Listener::Fire));
  EXPECT_FALSE(fireA == NotifyEvent(&b, &Listener::Fire));
  EXPECT_FALSE(fireA == NotifyEvent(&a, &Listener::Other));
  NotifyEvent empty;
  EXPECT_FALSE(empty);
  // A default-constructed Method equals one built from nullptr.
  EXPECT_EQ(empty, NotifyEvent(nullptr));
  empty(nullptr);  // calling nothing is harmless
  fireA(nullptr);
  EXPECT_EQ(log, "a");
  EXPECT_EQ(fireA.Data(), &a);
  Method<int(int)> none;
  // An empty Method with an int result returns 0 instead of calling anything.
  EXPECT_EQ(none(5), 0);
  struct Doubler : Object {
    int factor = 2;
    int Times(int x) const { return x * factor; }
  };
  const Doubler doubler;
  // A const member function on a const object can be bound as well.
  const Method<int(int)> times(&doubler, &Doubler::Times);
  EXPECT_EQ(times(21), 42);
  EXPECT_EQ(times, Method<int(int)>(&doubler, &Doubler::Times));
}

struct ChainFixture : ::testing::Test {
  std::string log;
  Listener a{"a", log};
  Listener b{"b", log};
  Listener c{"c", log};
  Object sender;
  NotifyEventChain chain{&sender};
  NotifyEvent A() { return NotifyEvent(&a, &Listener::Fire); }
  NotifyEvent B() { return NotifyEvent(&b, &Listener::Fire); }
  NotifyEvent C() { return NotifyEvent(&c, &Listener::Fire); }
};

TEST_F(ChainFixture, FiresInOrderAndIgnoresRepeats) {
  chain.AddHandler(A());
  chain.AddHandler(B());
  // The second A is ignored, so the chain fires "ab". After removing A, the second removal changes
  // nothing and only b fires.
  chain.AddHandler(A());
  chain.FireAll();
  EXPECT_EQ(log, "ab");
  chain.RemoveHandler(A());
  chain.RemoveHandler(A());
  chain.FireAll();
  EXPECT_EQ(log, "abb");
}

TEST_F(ChainFixture, RemovingDuringDispatch) {
  chain.AddHandler(A());
  chain.AddHandler(B());
  chain.AddHandler(C());
  // a removes itself and b: c still runs once, nothing runs twice.
  a.onFire = [&] {
    chain.RemoveHandler(A());
    chain.RemoveHandler(B());
  };
  chain.FireAll();
  EXPECT_EQ(log, "ac");
  log.clear();
  chain.FireAll();
  EXPECT_EQ(log, "c");
}

TEST_F(ChainFixture, RemovingAnEarlierEntryDoesNotSkipTheNext) {
  chain.AddHandler(A());
  chain.AddHandler(B());
  chain.AddHandler(C());
  // Removing an entry that has already fired must not shift the position of the next one, so c
  // still runs.
  b.onFire = [&] { chain.RemoveHandler(A()); };
  chain.FireAll();
  EXPECT_EQ(log, "abc");
}

TEST_F(ChainFixture, AHandlerAddedDuringDispatchWaitsForTheNextRound) {
  chain.AddHandler(A());
  a.onFire = [&] {
    // Cleared first so the second round does not add B again. B, added during round one, fires
    // only from round two.
    a.onFire = nullptr;
    chain.AddHandler(B());
  };
  chain.FireAll();
  EXPECT_EQ(log, "a");
  chain.FireAll();
  EXPECT_EQ(log, "aab");
}

TEST_F(ChainFixture, ExceptionHookDecidesWhetherTheRestRuns) {
  Listener thrower("!", log);
  chain.AddHandler(A());
  chain.AddHandler(NotifyEvent(&thrower, &Listener::Throw));
  chain.AddHandler(C());
  // Without a hook, the exception escapes FireAll and the handlers after the thrower do not run.
  EXPECT_THROW(chain.FireAll(), std::runtime_error);
  EXPECT_EQ(log, "a");

  struct Hook {
    bool goOn;
    std::string seen;
    void Handle(Object*, const std::exception& error, bool& continueFiring) {
      seen = error.what();
      // The hook catches the exception in both cases. continueFiring alone decides whether c runs,
      // and FireAll itself does not throw.
      continueFiring = goOn;
    }
  } hook{true, ""};
  chain.OnException = ChainExceptionEvent(&hook, &Hook::Handle);
  log.clear();
  chain.FireAll();
  EXPECT_EQ(log, "ac");
  EXPECT_EQ(hook.seen, "boom");
  hook.goOn = false;
  log.clear();
  chain.FireAll();
  EXPECT_EQ(log, "a");
}

}  // namespace
