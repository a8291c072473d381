// The debugger run from the main form on the headless backend, driven by
// keys posted to the editor and to the find box as a user presses them: a
// breakpoint, a step, the console and the value hint while paused, Stop,
// and what the form allows while the script runs.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "ide_form_fixture.h"
#include "toolkit/core/virtual_keys.h"

namespace ide_form_debug_test {

using namespace ide;
using ide_test::IdeFormTest;
using toolkit::String;

namespace {

// At each pause, once the keys of the previous answer were handled and the
// run is still paused, the next answer runs; with none left the run is stopped, so no test hangs.
class DrivenIde : public TfIDE {
public:
  using TfIDE::TfIDE;

  void WaitStep(bool sleep) override {
    TfIDE::WaitStep(sleep);
    if (!sleep || !Debugger().Paused() || backend().PendingMessages() > 0) return;
    if (answers.empty()) {
      trace.push_back("(no answer)");
      return Debugger().Stop();
    }
    const std::function<void()> answer = answers.front();
    answers.pop_front();
    answer();
  }

  static toolkit::headless::HeadlessBackend& backend() {
    return static_cast<toolkit::headless::HeadlessBackend&>(toolkit::CurrentBackend());
  }

  std::deque<std::function<void()>> answers;
  std::vector<std::string> trace;
};

class IdeDebug : public IdeFormTest {
protected:
  DrivenIde& StartWith(const std::string& script) {
    DrivenIde& form = Start<DrivenIde>({Write("run.qel", script)});
    backend->PumpAll();
    return form;
  }

  // What the user sees at a pause: the caret line, the state of the debug
  // actions and whether the editor takes input.
  static std::string Pause(DrivenIde& form) {
    form.UpdateStatus();
    TfEdit& edit = *form.ActiveEditor();
    std::string seen = std::string("@") + std::to_string(edit.CaretY());
    seen += form.aRun->Enabled() ? " run" : "";
    seen += form.aPause->Enabled() ? " pause" : "";
    seen += form.aStop->Enabled() ? " stop" : "";
    seen += form.aClose->Enabled() ? " close" : "";
    seen += edit.ReadOnly() ? " read-only" : "";
    seen += edit.IsExecLine(edit.CaretY()) ? " exec" : "";
    seen += form.mmoFind->Highlighter() ? " regex" : "";
    return seen;
  }

  void TypeIntoFindBox(DrivenIde& form, const String& text) {
    form.mmoFind->SetText(text);
    form.mmoFind->SetCaretXY({int(text.size()) + 1, 1});
    PostKey(*form.mmoFind, toolkit::vk::Return);
  }
};

const char* const kScript =
    "var x = 40;\r\n"
    "x = x + 2;\r\n"
    "?. x;\r\n"
    "?. \"end\";\r\n";

TEST_F(IdeDebug, BreakpointStepConsoleAndStop) {
  DrivenIde& form = StartWith(kScript);
  TfEdit& edit = *form.ActiveEditor();
  edit.SetCaretXY({1, 2});
  PostKey(edit, toolkit::vk::F4);
  backend->PumpAll();
  ASSERT_TRUE(edit.IsBreakpoint(2));
  form.answers = {
      [&] {
        form.trace.push_back(Pause(form));
        PostKey(edit, toolkit::vk::F8);
      },
      [&] {
        form.trace.push_back(Pause(form));
        TypeIntoFindBox(form, u">?x");
      },
      [&] {
        form.trace.push_back("console: " + toolkit::ToUtf8(form.mmoReplace->Text()));
        EXPECT_EQ(form.mmoFind->Text(), u">?x") << "no line break after a command";
        PostKey(edit, toolkit::vk::F5, toolkit::ssShift);
      },
  };
  edit.SetCaretXY({1, 1});
  PostKey(edit, toolkit::vk::F5);
  backend->PumpAll();
  form.trace.push_back("out: " + toolkit::ToUtf8(form.mmoReplace->Text()));
  EXPECT_EQ(form.trace, (std::vector<std::string>{"@2 run stop read-only exec", "@3 run stop read-only exec",
                                                  "console: 42", "out: [Stopped]"}));
  EXPECT_FALSE(form.Debugger().Running());
  form.UpdateStatus();
  EXPECT_EQ(Pause(form), "@3 run close regex");
}

TEST_F(IdeDebug, TheValueHintShowsTheWordUnderTheMouse) {
  DrivenIde& form = StartWith(kScript);
  TfEdit& edit = *form.ActiveEditor();
  edit.ToggleMark(3, kBreakpoint);
  String shown;
  form.answers = {[&] {
    const toolkit::Point x = edit.RowColumnToPixels(edit.BufferToDisplayPos({5, 1}));
    backend->SetCursorPos(edit.ClientToScreen({x.x + 2, x.y + 2}));
    form.UpdateStatus();
    shown = form.ValueHint();
    backend->SetCursorPos(edit.ClientToScreen({x.x + 2, x.y + 400}));
    form.UpdateStatus();
    EXPECT_EQ(form.ValueHint(), u"") << "no word there";
    PostKey(edit, toolkit::vk::F5);
  }};
  form.aRun->Execute();
  EXPECT_EQ(toolkit::ToUtf8(shown), "x = 42");
  EXPECT_EQ(toolkit::ToUtf8(form.mmoReplace->Text()), "42\r\nend\r\n");
}

// Step Into with nothing running starts a run that stops at once.
TEST_F(IdeDebug, StepIntoStartsAPausedRun) {
  DrivenIde& form = StartWith(kScript);
  TfEdit& edit = *form.ActiveEditor();
  form.answers = {[&] {
                    form.trace.push_back(Pause(form));
                    PostKey(edit, toolkit::vk::F7);
                  },
                  [&] {
                    form.trace.push_back(Pause(form));
                    PostKey(edit, toolkit::vk::F5);
                  }};
  PostKey(edit, toolkit::vk::F7);
  backend->PumpAll();
  EXPECT_EQ(form.trace, (std::vector<std::string>{"@1 run stop read-only exec", "@2 run stop read-only exec"}));
}

// A script's file changed on disk during its run is reloaded only when the
// run has ended: the run's line tables and breakpoints stay those of the
// text being run.
TEST_F(IdeDebug, AFileChangedDuringItsRunReloadsAfterIt) {
  DrivenIde& form = StartWith(kScript);
  TfEdit& edit = *form.ActiveEditor();
  edit.ToggleMark(3, kBreakpoint);
  const String changed = Write("run.qel", "?. \"new\";\r\n");
  form.answers = {[&] {
                    edit.SetFileTime(edit.FileTime() - 1);
                    form.UpdateStatus();
                    form.trace.push_back(toolkit::ToUtf8(edit.LineText(3)) + (edit.IsCodeLine(3) ? " code" : ""));
                    PostKey(edit, toolkit::vk::F5);
                  }};
  form.aRun->Execute();
  EXPECT_EQ(form.trace, std::vector<std::string>{"?. x; code"});
  EXPECT_EQ(toolkit::ToUtf8(form.mmoReplace->Text()), "42\r\nend\r\n");
  form.UpdateStatus();
  EXPECT_EQ(edit.Text(), u"?. \"new\";\r\n");
}

// Closing the form during a run stops the run and closes once it has ended;
// tabs cannot be closed while it runs.
TEST_F(IdeDebug, ClosingDuringARunWaitsForItsEnd) {
  DrivenIde& form = StartWith("var n = 0;\r\nwhile true loop\r\n  n += 1;\r\nend loop;\r\n");
  TfEdit& edit = *form.ActiveEditor();
  edit.ToggleMark(3, kBreakpoint);
  form.answers = {[&] {
    form.aClose->Execute();
    form.aCloseAll->Execute();
    form.trace.push_back(std::to_string(form.TabCount()) + " tab");
    // Not the application's main form, so that closing it ends nothing else.
    toolkit::TheApplication().SetMainForm(nullptr);
    form.Close();
    form.trace.push_back(form.Visible() ? "visible" : "hidden");
  }};
  form.aRun->Execute();
  form.trace.push_back(form.Visible() ? "visible" : "hidden");
  EXPECT_EQ(form.trace, (std::vector<std::string>{"1 tab", "visible", "hidden"}));
  EXPECT_EQ(toolkit::ToUtf8(form.mmoReplace->Text()), "[Stopped]");
}

// Stop only asks the run to end: until it has unwound (out of a script's
// modal dialog, say) the IDE counts as running, so the editors stay read-only
// and no tab can be closed under the run.
TEST_F(IdeDebug, AStoppedRunRunsUntilItHasReturned) {
  DrivenIde& form = StartWith(kScript);
  TfEdit& edit = *form.ActiveEditor();
  edit.ToggleMark(2, kBreakpoint);
  form.answers = {[&] {
    form.aStop->Execute();
    form.trace.push_back(Pause(form));
    form.aClose->Execute();
    form.aPause->Execute();
    form.trace.push_back(std::to_string(form.TabCount()) + " tab" + (form.Debugger().Paused() ? " paused" : ""));
  }};
  form.aRun->Execute();
  EXPECT_EQ(form.trace, (std::vector<std::string>{"@2 stop read-only", "1 tab"}));
  EXPECT_EQ(toolkit::ToUtf8(form.mmoReplace->Text()), "[Stopped]");
  EXPECT_FALSE(form.Debugger().Running());
  ASSERT_EQ(form.TabCount(), 1);
  EXPECT_EQ(Pause(form), "@2 run close regex");
}

// A pause brings the tab of its script forward, an unnamed one too: the step
// keys, F4 and the value hint act on the tab in front.
TEST_F(IdeDebug, APauseBringsTheTabOfItsScriptForward) {
  DrivenIde& form = Start<DrivenIde>();
  TfEdit& script = form.Tab(0)->Edit();
  script.SetText(toolkit::FromUtf8(kScript));
  form.NewTab();
  form.tabs->SetActivePageIndex(0);
  form.answers = {[&] {
                    form.tabs->SetActivePageIndex(1);
                    PostKey(*form.ActiveEditor(), toolkit::vk::F8);
                  },
                  [&] {
                    form.trace.push_back(toolkit::ToUtf8(form.ActiveTab()->Title()) + " " + Pause(form));
                    PostKey(*form.ActiveEditor(), toolkit::vk::F4);
                  },
                  [&] {
                    form.trace.push_back(script.IsBreakpoint(2) ? "breakpoint in the script" : "no breakpoint");
                    PostKey(*form.ActiveEditor(), toolkit::vk::F5);
                  }};
  PostKey(script, toolkit::vk::F7);
  backend->PumpAll();
  EXPECT_EQ(form.trace, (std::vector<std::string>{"none 0 @2 run stop read-only exec", "breakpoint in the script"}));
}

// The pause loop refreshes as the application's idle does: a tab brought
// forward during a pause shows its own status at once, and no tab, in front
// or behind, takes typing while the script runs.
TEST_F(IdeDebug, WhilePausedTheIdleRefreshRunsAndNoTabTakesTyping) {
  DrivenIde& form = StartWith(kScript);
  TfEdit& script = *form.ActiveEditor();
  form.NewTab();
  form.ActiveEditor()->SetText(u"behind");
  form.tabs->SetActivePageIndex(0);
  script.ToggleMark(2, kBreakpoint);
  form.answers = {[&] { PostKey(script, 'N', toolkit::ssCtrl); },
                  [&] {
                    TfEdit& added = *form.ActiveEditor();
                    form.trace.push_back(toolkit::ToUtf8(form.ActiveTab()->Title()) + ":" +
                                         toolkit::ToUtf8(form.stats->Panels(0).Text()));
                    for (TfEdit* edit : {&added, &form.Tab(1)->Edit(), &script})
                      backend->PostMessage(edit->Handle(), toolkit::msg::Character, u'x', 0);
                  },
                  [&] {
                    for (int i = 0; i < form.TabCount(); ++i)
                      form.trace.push_back(toolkit::ToUtf8(String(form.Tab(i)->Edit().LineText(1))));
                    PostKey(script, toolkit::vk::F5);
                  }};
  form.aRun->Execute();
  EXPECT_EQ(form.trace, (std::vector<std::string>{"none 2: 0 Lines - @1,1 - (0,0)", "var x = 40;", "behind", ""}));
  EXPECT_EQ(toolkit::ToUtf8(form.mmoReplace->Text()), "42\r\nend\r\n");
}

// Saving a paused script under a name (Ctrl+S in an unnamed tab, which asks
// for one, or Save As on a named one) keeps the run's lines and breakpoints:
// the breakpoint in the loop stops at every pass, in the same tab.
TEST_F(IdeDebug, SavingUnderANameWhilePausedKeepsTheBreakpoints) {
  const char* const loop = "var n = 0;\r\nfor i = 1 to 3 loop\r\n  n += i;\r\nend loop;\r\n?. n;\r\n";
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "Save As" : "Ctrl+S");
    DrivenIde& form = named ? StartWith(loop) : Start<DrivenIde>();
    TfEdit& edit = *form.ActiveEditor();
    if (!named) edit.SetText(toolkit::FromUtf8(loop));
    edit.ToggleMark(3, kBreakpoint);
    const auto seen = [&] {
      form.trace.push_back(toolkit::ToUtf8(form.ActiveTab()->Title()) + " " + Pause(form));
      PostKey(edit, toolkit::vk::F5);
    };
    form.answers = {[&] {
                      backend->ScriptedAnswers().AnswerFiles({PathOf("saved.qel")});
                      if (named)
                        form.aSaveAs->Execute();
                      else
                        PostKey(edit, 'S', toolkit::ssCtrl);
                    },
                    seen, seen, seen};
    form.aRun->Execute();
    EXPECT_EQ(form.trace, std::vector<std::string>(3, "saved.qel @3 run stop read-only exec"));
    EXPECT_EQ(toolkit::ToUtf8(form.mmoReplace->Text()), "6\r\n");
    EXPECT_EQ(Read("saved.qel"), loop);
    EXPECT_EQ(form.TabCount(), 1);
    std::filesystem::remove(folder_ / "saved.qel");
  }
}

// A tab reused for an opened file starts without the marks of what it held.
TEST_F(IdeDebug, AReusedTabStartsWithoutMarks) {
  DrivenIde& form = Start<DrivenIde>();
  PostKey(*form.ActiveEditor(), toolkit::vk::F4);
  backend->PumpAll();
  ASSERT_TRUE(form.ActiveEditor()->IsBreakpoint(1));
  form.OpenFile(Write("run.qel", kScript));
  ASSERT_EQ(Titles(), std::vector<std::string>{"run.qel"});
  EXPECT_EQ(form.ActiveEditor()->MarkCount(), 0);
  EXPECT_EQ(form.Files().Find(u"none 0", false)->Edit(), nullptr);
  form.aRun->Execute();
  EXPECT_EQ(form.trace, std::vector<std::string>{}) << "no pause";
  EXPECT_EQ(toolkit::ToUtf8(form.mmoReplace->Text()), "42\r\nend\r\n");
}

}  // namespace

}  // namespace ide_form_debug_test
