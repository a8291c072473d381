// Every toolkit test runs on a fresh headless backend.
#pragma once
#include <gtest/gtest.h>

#include "toolkit/controls/application.h"
#include "toolkit/headless/headless_backend.h"

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &toolkit::headless::Install();
    toolkit::Application& app = toolkit::TheApplication();
    app.CancelHint();
    app.SetShowHint(true);
    app.HintPause = 500;
    app.HintShortPause = 50;
    app.HintHidePause = 2500;
    app.OnShowHint = nullptr;
    app.OnHint = nullptr;
    app.SetHint(u"");
    app.SetHintWindowClass(nullptr);
  }

  // A dialog the code asked without a scripted answer fails the test even
  // when the code caught the error; an answer left over means a dialog the
  // test expected was never asked. A test may have installed a fresh backend
  // of its own since SetUp: the one in place now holds the answers.
  void TearDown() override {
    // The hint window draws with this backend's bitmaps: it goes with it.
    toolkit::TheApplication().SetShowHint(false);
    auto* current = dynamic_cast<toolkit::headless::HeadlessBackend*>(&toolkit::CurrentBackend());
    ASSERT_NE(current, nullptr) << "the test left a backend that is not the headless one";
    const toolkit::headless::ScriptedDialogs& dialogs = current->ScriptedAnswers();
    for (const toolkit::String& failure : dialogs.Failures())
      ADD_FAILURE() << std::string(failure.begin(), failure.end());
    EXPECT_EQ(dialogs.Pending(), 0u) << "scripted dialog answers were never taken";
  }

  toolkit::headless::HeadlessBackend* backend = nullptr;
};
