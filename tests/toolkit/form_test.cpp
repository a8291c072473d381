// Forms: the modal loop and its result, the close question, the shown and
// maximised states and the window class; the application's idle work and
// its report of exceptions that event handlers let escape.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "headless_fixture.h"
#include "toolkit/controls/form.h"
#include "toolkit/core/exceptions.h"

using namespace toolkit;

namespace {

// A user message number that TestForm::Dispatch turns into a thrown runtime_error, so that
// exceptions escaping a handler can be produced on demand.
constexpr std::uint32_t kThrow = msg::User + 7;

// A form whose handlers the tests steer through flags.
class TestForm : public Form {
 public:
  // Wires the form's own OnShow and OnCloseQuery to the counters below.
  explicit TestForm(Component* owner) : Form(owner) {
    OnShow = NotifyEvent(this, &TestForm::Shown);
    OnCloseQuery = CloseQueryEvent(this, &TestForm::AskClose);
  }
  int shows = 0;
  int closeQueries = 0;
  // How many close queries are still to be refused; each refusal uses one.
  int refuseCloses = 0;
  // When not mrNone, the OnShow handler sets this result, which ends a modal loop before it waits
  // for any input.
  ModalResult resultOnShow = mrNone;
  // Records whether the other form was enabled at the moment this one was shown. A modal dialog is
  // expected to find it disabled.
  bool otherEnabledWhenShown = true;
  Form* other = nullptr;

 protected:
  // Only kThrow is intercepted, and it throws before the base dispatch sees it. Every other
  // message goes to Form as usual.
  void Dispatch(Message& message) override {
    if (message.msg == kThrow) throw std::runtime_error("handler failed");
    Form::Dispatch(message);
  }

 private:
  void Shown(Object*) {
    ++shows;
    if (other) otherEnabledWhenShown = other->Enabled();
    if (resultOnShow != mrNone) SetModalResult(resultOnShow);
  }
  void AskClose(Object*, bool& canClose) {
    ++closeQueries;
    if (refuseCloses > 0) {
      --refuseCloses;
      canClose = false;
    }
  }
};

// The main form is shown and the dialog is created hidden, with main as the form whose Enabled
// state it samples.
struct ModalFixture : HeadlessTest {
  void SetUp() override {
    HeadlessTest::SetUp();
    main = std::make_unique<Form>(nullptr);
    main->Show();
    dialog = std::make_unique<TestForm>(nullptr);
    dialog->other = main.get();
  }
  void TearDown() override {
    // The idle and exception handlers point at objects local to the test, so they are cleared
    // before the next test can call them.
    TheApplication().OnIdle = nullptr;
    TheApplication().OnException = nullptr;
    HeadlessTest::TearDown();
  }
  std::unique_ptr<Form> main;
  std::unique_ptr<TestForm> dialog;
};

TEST_F(ModalFixture, AResultSetByAHandlerEndsTheModalLoop) {
  dialog->resultOnShow = mrOk;
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(dialog->shows, 1);
  // Main was disabled while the dialog was modal and is enabled again afterwards.
  EXPECT_FALSE(dialog->otherEnabledWhenShown);
  EXPECT_TRUE(main->Enabled());
  EXPECT_FALSE(dialog->Visible());
  EXPECT_FALSE(dialog->Modal());
  // Ending through a result still asks the form once whether it may close.
  EXPECT_EQ(dialog->closeQueries, 1);
}

TEST_F(ModalFixture, QueuedClosesEndTheLoopOnceTheFormAgrees) {
  // A handle is created first so the Close messages have a window to be posted to before the loop
  // starts.
  dialog->HandleNeeded();
  backend->PostMessage(dialog->Handle(), msg::Close, 0, 0);
  backend->PostMessage(dialog->Handle(), msg::Close, 0, 0);
  dialog->refuseCloses = 1;
  // The first Close is refused and the second accepted. Both are consumed, and a close ends the
  // loop with mrCancel.
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(dialog->closeQueries, 2);
  EXPECT_EQ(backend->PendingMessages(), 0u);
}

TEST_F(ModalFixture, TheIdleHandlerRunsUntilItSetsTheResult) {
  int rounds = 0;
  struct Idler : Object {
    int* rounds;
    TestForm* form;
    void Idle(Object*, bool& done) {
      // Round 1 answers done=false and so asks for another round at once. Round 2 answers
      // done=true without a result. Round 3, in the second ShowModal, sets mrYes.
      if (++*rounds == 3) form->SetModalResult(mrYes);
      done = *rounds >= 2;  // the first round asks for another at once
    }
  } idler;
  idler.rounds = &rounds;
  idler.form = dialog.get();
  TheApplication().OnIdle = IdleEvent(&idler, &Idler::Idle);
  // Nothing is queued: each idle round ends with the pump finding no input,
  // so the headless loop needs the handler's answer within that round.
  dialog->resultOnShow = mrNone;
  // After round 2 the pump finds no input and no result, and the headless loop throws. Main is
  // still re-enabled and the dialog hidden.
  EXPECT_THROW(dialog->ShowModal(), InvalidOperation);
  EXPECT_EQ(rounds, 2);
  EXPECT_TRUE(main->Enabled());
  EXPECT_FALSE(dialog->Visible());
  // Set back to 2 so the next round's increment reaches 3 and sets the result.
  rounds = 2;
  EXPECT_EQ(dialog->ShowModal(), mrYes);
  EXPECT_EQ(rounds, 3);
}

TEST_F(ModalFixture, AnExceptionInAHandlerIsReportedAndTheLoopGoesOn) {
  String reported;
  struct Reporter : Object {
    String* text;
    void Report(Object*, const std::exception& error) { *text = FromUtf8(error.what()); }
  } reporter;
  reporter.text = &reported;
  TheApplication().OnException = ExceptionEvent(&reporter, &Reporter::Report);
  dialog->HandleNeeded();
  // The throwing message is queued before the Close, so the loop must survive the reported
  // exception to reach mrCancel.
  backend->PostMessage(dialog->Handle(), kThrow, 0, 0);
  backend->PostMessage(dialog->Handle(), msg::Close, 0, 0);
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(reported, u"handler failed");

  // Without a handler the message is shown, as a sentence.
  TheApplication().OnException = nullptr;
  TheApplication().Title = u"Tool";
  backend->PostMessage(dialog->Handle(), kThrow, 0, 0);
  // Processed outside any modal loop. With no OnException, the text is shown in a message box
  // captioned with the application's title, with a full stop added.
  TheApplication().ProcessMessages();
  ASSERT_EQ(backend->ShownMessages().size(), 1u);
  EXPECT_EQ(backend->ShownMessages()[0].caption, u"Tool");
  EXPECT_EQ(backend->ShownMessages()[0].text, u"handler failed.");
  // An exception in the platform's own dispatch reaches the same report.
  try {
    throw InvalidOperation(u"Bad index.");
  } catch (...) {
    HandleWindowException();
  }
  ASSERT_EQ(backend->ShownMessages().size(), 2u);
  // Text that already ends in a full stop gets no second one.
  EXPECT_EQ(backend->ShownMessages()[1].text, u"Bad index.");
}

TEST_F(ModalFixture, AFailingIdleHandlerIsReportedAndTheLoopStillEnds) {
  struct Idler : Object {
    int rounds = 0;
    void Idle(Object*, bool&) {
      ++rounds;
      throw std::runtime_error("idle failed");
    }
  } idler;
  TheApplication().OnIdle = IdleEvent(&idler, &Idler::Idle);
  TheApplication().OnException = nullptr;
  // The idle handler runs once, its exception is shown, and the loop still ends by throwing
  // InvalidOperation.
  EXPECT_THROW(dialog->ShowModal(), InvalidOperation);
  EXPECT_EQ(idler.rounds, 1);
  ASSERT_EQ(backend->ShownMessages().size(), 1u);
  EXPECT_EQ(backend->ShownMessages()[0].text, u"idle failed.");
}

TEST_F(ModalFixture, AModalFormMustBeHiddenFirst) {
  dialog->Show();
  // ShowModal on a form already visible throws and leaves it shown.
  EXPECT_THROW(dialog->ShowModal(), InvalidOperation);
  EXPECT_TRUE(dialog->Visible());
}

TEST_F(ModalFixture, ClosingAsksTheFormFirst) {
  dialog->Show();
  dialog->refuseCloses = 1;
  // Refused by the first close query, so the form stays visible.
  dialog->Close();
  EXPECT_TRUE(dialog->Visible());
  dialog->Close();
  EXPECT_FALSE(dialog->Visible());
  EXPECT_EQ(dialog->closeQueries, 2);
}

TEST_F(ModalFixture, AMaximisedFormCoversTheWorkAreaUntilRestored) {
  dialog->SetBounds(50, 60, 300, 200);
  // Setting the state before any handle exists does not create one; showing applies it.
  dialog->SetWindowState(WindowState::Maximized);
  EXPECT_FALSE(dialog->HandleAllocated());
  dialog->Show();
  EXPECT_EQ(dialog->shows, 1);
  EXPECT_EQ(backend->GetWindowState(dialog->Handle()), WindowState::Maximized);
  // While maximised the bounds are the work area. Restoring returns the 50,60,300,200 set earlier.
  EXPECT_EQ(dialog->BoundsRect(), backend->WorkArea());
  dialog->SetWindowState(WindowState::Normal);
  EXPECT_EQ(dialog->BoundsRect(), MakeBounds(50, 60, 300, 200));
  // The platform (the user) maximising it is seen by the form.
  backend->SetWindowState(dialog->Handle(), WindowState::Maximized);
  EXPECT_EQ(dialog->GetWindowState(), WindowState::Maximized);
}

TEST_F(ModalFixture, TheFormNamesItsWindowClass) {
  dialog->HandleNeeded();
  EXPECT_EQ(backend->Window(dialog->Handle())->params.windowClassName, u"ToolkitForm");
  // Changing the class name on a form that has a handle shows up in the window's creation
  // parameters.
  dialog->SetWindowClassName(u"TfIDE");
  EXPECT_EQ(backend->Window(dialog->Handle())->params.windowClassName, u"TfIDE");
}

}  // namespace
