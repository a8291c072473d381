#include <gtest/gtest.h>

#include "runtime/error.h"
#include "support/live_object.h"
#include "runtime/value/var_stack.h"

using namespace runtime;

namespace {

// A local of a function as the program tree keeps it: a home value and a
// current-value pointer that the frames redirect.
struct Local {
  Value home;
  Value* current = &home;
  CVarStack* stack;

  explicit Local(CVarLevels* levels) : stack(new CVarStack(levels, &current, &home)) {}
  ~Local() { stack->Release(); }
  void Set(int32_t v) { current->SetInt(v); }
  int32_t Get() const { return current->AsInt32Raw(); }
};

// One function with two locals, called recursively by the tests.
struct Function {
  CVarLevels* levels = new CVarLevels();
  Local x{levels};
  Local y{levels};
  ~Function() { levels->Release(); }
};

}  // namespace

TEST(VarStack, EachRecursionLevelKeepsItsOwnLocals) {
  Function f;
  f.levels->EnterLevel();
  f.x.Set(1);
  EXPECT_EQ(f.x.current, &f.x.home) << "level 1 uses the home value";
  f.levels->EnterLevel();
  f.x.Set(2);
  f.y.Set(20);
  f.levels->EnterLevel();
  f.x.Set(3);
  f.y.Set(30);
  EXPECT_EQ(f.x.Get(), 3);
  f.levels->LeaveLevel();
  EXPECT_EQ(f.x.Get(), 2);
  EXPECT_EQ(f.y.Get(), 20);
  f.levels->LeaveLevel();
  EXPECT_EQ(f.x.Get(), 1);
  EXPECT_EQ(f.x.current, &f.x.home);
  f.levels->LeaveLevel();
  EXPECT_EQ(f.levels->Depth(), 0);
  EXPECT_EQ(f.x.Get(), 1) << "the home value keeps the last call's value";
}

// A local not yet set by a call reads the calling level's value; setting it
// leaves that value alone. A local every call sets first starts empty.
TEST(VarStack, ANewFrameStartsWithTheCallingLevelsValuesUnlessSetOnEntry) {
  Function f;
  f.y.stack->SetOnEntry(OnEntry::kSetByCall);
  f.levels->EnterLevel();
  f.levels->EnterLevel();
  f.x.Set(2);
  f.y.Set(20);
  f.levels->EnterLevel();
  EXPECT_EQ(f.x.Get(), 2);
  EXPECT_TRUE(f.y.current->IsEmpty());
  f.x.Set(3);
  f.levels->EnterLevel();  // level 4 leaves x alone
  EXPECT_EQ(f.x.Get(), 3);
  f.levels->LeaveLevel();
  EXPECT_EQ(f.x.Get(), 3);
  f.levels->LeaveLevel();
  EXPECT_EQ(f.x.Get(), 2);
  EXPECT_EQ(f.y.Get(), 20);
}

// A cleared local read from outside its function becomes copied: each
// active level that has not set it takes the level below's value, while
// one set to null keeps its null.
TEST(VarStack, ACopiedClearedLocalFillsOnlyTheLevelsThatLeftItUnset) {
  Function f;
  f.x.stack->SetOnEntry(OnEntry::kCleared);
  f.y.stack->SetOnEntry(OnEntry::kCleared);
  f.levels->EnterLevel();
  f.x.Set(1);
  f.y.Set(10);
  f.levels->EnterLevel();
  EXPECT_TRUE(f.x.current->IsEmpty());
  f.y.current->SetNull();
  f.levels->EnterLevel();
  f.x.stack->MakeCopied();
  f.y.stack->MakeCopied();
  EXPECT_EQ(f.x.Get(), 1);
  EXPECT_EQ(f.y.current->Type(), varNull) << "level 2 set it to null; level 3 reads that";
  f.levels->LeaveLevel();
  EXPECT_EQ(f.y.current->Type(), varNull);
  EXPECT_EQ(f.x.stack->WhatOnEntry(), OnEntry::kCopied);
  f.levels->EnterLevel();
  EXPECT_EQ(f.x.Get(), 1) << "copied from now on";
  f.levels->LeaveLevel();
  f.levels->LeaveLevel();
  f.levels->LeaveLevel();
}

// A shared local designates the level below's value until its level
// writes it; each write takes one level more (the lowest without a value of
// its own), so a local set at level 3 but not at level 2 is seen at level 2
// until level 2 is left.
TEST(VarStack, ASharedLocalTakesAValueOfItsOwnOneLevelAtATime) {
  Function f;
  f.x.stack->SetOnEntry(OnEntry::kShared);
  f.levels->EnterLevel();
  f.x.Set(1);
  f.levels->EnterLevel();
  EXPECT_EQ(f.x.current, &f.x.home) << "level 2 reads level 1's value itself";
  f.levels->EnterLevel();
  f.levels->OwnBeforeWrite(f.x.stack->Index());
  f.x.Set(3);
  EXPECT_EQ(f.x.home.AsInt32Raw(), 1);
  f.levels->LeaveLevel();
  EXPECT_EQ(f.x.Get(), 3) << "level 2 sees what level 3 set";
  f.levels->OwnBeforeWrite(f.x.stack->Index());
  f.x.Set(2);
  f.levels->LeaveLevel();
  EXPECT_EQ(f.x.current, &f.x.home);
  EXPECT_EQ(f.x.Get(), 1);
  f.levels->LeaveLevel();
}

// Leaving a level lets go of what its frame holds, but the kept local (a
// call's result) stays readable until the level is entered again.
TEST(VarStack, LeavingALevelLetsGoOfItsValuesButTheKeptOne) {
  Function f;
  auto* object = new LiveObject();
  auto* passed = new LiveObject();
  f.levels->EnterLevel();
  f.levels->EnterLevel();
  f.x.stack->SetOnEntry(OnEntry::kSetByCall);
  f.x.current->SetCountedObject(object);
  object->Release();
  f.y.current->SetCountedObject(passed);
  passed->Release();
  const Value* result = f.x.current;
  f.levels->LeaveLevel(f.x.stack->Index());
  EXPECT_NE(f.x.current, result);
  EXPECT_EQ(LiveObject::alive, 1) << "the result is kept for the caller, the other value is gone";
  EXPECT_EQ(VariantObject(*result), object);
  f.levels->EnterLevel();
  EXPECT_EQ(LiveObject::alive, 0);
  EXPECT_TRUE(f.x.current->IsEmpty());
  f.levels->LeaveLevel();
  f.levels->LeaveLevel();
}

TEST(VarStack, ValuesDoNotMoveWhileLevelsAreAdded) {
  Function f;
  f.levels->EnterLevel();
  f.levels->EnterLevel();
  f.x.Set(2);
  const Value* level2 = f.x.current;
  for (int level = 3; level < 200; ++level) {
    f.levels->EnterLevel();
    f.x.Set(level);
  }
  EXPECT_EQ(level2->AsInt32Raw(), 2);
  for (int level = 199; level >= 3; --level) {
    EXPECT_EQ(f.x.Get(), level);
    f.levels->LeaveLevel();
  }
  EXPECT_EQ(f.x.current, level2);
}

TEST(VarStack, LeavingMoreLevelsThanEnteredRaises) {
  Function f;
  EXPECT_THROW(f.levels->LeaveLevel(), EScriptError);
}

TEST(VarStack, ADestroyedStackIsForgottenByItsLevels) {
  auto* levels = new CVarLevels();
  {
    Local temporary(levels);
    levels->EnterLevel();
    levels->EnterLevel();
    temporary.Set(5);
  }
  levels->LeaveLevel();
  levels->LeaveLevel();
  EXPECT_EQ(levels->RefCount(), 1);
  levels->Release();
}

// Locals may come and go while their function runs (a name declared at run
// time, a name declared again): one that joins inside a call has a value of
// its own in each level already active, and a gone one is left out.
TEST(VarStack, LocalsJoiningOrLeavingInsideACallKeepTheOthersFramed) {
  Function f;
  f.levels->EnterLevel();
  f.levels->EnterLevel();
  f.x.Set(2);
  auto* late = new Local(f.levels);
  EXPECT_NE(late->current, &late->home) << "the level that declares it has a value of its own";
  late->Set(7);
  f.levels->EnterLevel();
  EXPECT_EQ(late->Get(), 7);
  late->Set(8);
  f.levels->LeaveLevel();
  EXPECT_EQ(late->Get(), 7);
  f.levels->LeaveLevel();
  EXPECT_EQ(late->current, &late->home);
  EXPECT_TRUE(late->home.IsEmpty()) << "the calling level never sees it set";
  f.levels->EnterLevel();
  EXPECT_TRUE(late->current->IsEmpty()) << "a level entered again starts it afresh";
  delete late;
  f.y.Set(20);
  f.levels->LeaveLevel();
  EXPECT_EQ(f.x.current, &f.x.home);
  EXPECT_EQ(f.y.current, &f.y.home);
  f.levels->LeaveLevel();
  EXPECT_EQ(f.levels->Depth(), 0);
}
