// Actions: short-cuts pressed in a form run the matching enabled action,
// and idle time lets every action of a visible form update its state.
#include <gtest/gtest.h>

#include <memory>

#include "headless_fixture.h"
#include "toolkit/controls/action_list.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/standard_actions.h"
#include "toolkit/core/exceptions.h"

using namespace toolkit;

namespace {

// Receives the events of the fixture's actions and edit control; the counters record how often
// each handler ran, and running and wrap are the states the two update handlers copy into their
// action.
struct Program : Object {
  bool running = false;
  bool wrap = true;
  int finds = 0;
  int runs = 0;
  int keysSeen = 0;
  int changes = 0;
  void Find(Object*) { ++finds; }
  void Run(Object*) { ++runs; }
  // Casts the sender to Action, so it is only bound to an action's OnUpdate; run is disabled
  // exactly while running is true.
  void UpdateRun(Object* sender) { static_cast<Action*>(sender)->SetEnabled(!running); }
  void UpdateWrap(Object* sender) { static_cast<Action*>(sender)->SetChecked(wrap); }
  // Counts each key that reaches the edit control; a count left unchanged after a press means an
  // action took the short-cut.
  void Key(Object*, std::uint16_t&, ShiftState) { ++keysSeen; }
  void Changed(Object*) { ++changes; }
};

// Builds a shown form whose focused edit control gets the keys, and four actions in one list: find
// (Ctrl+F, Ctrl+R), backward (Shift+F3, F2, auto-checked, no execute handler), run (F5, enabled
// from running) and wrap (no short-cut, checked from wrap).
struct ActionFixture : HeadlessTest {
  void SetUp() override {
    HeadlessTest::SetUp();
    form = std::make_unique<Form>(nullptr);
    edit = new WinControl(form.get());
    edit->SetParent(form.get());
    edit->OnKeyDown = KeyEvent(&program, &Program::Key);
    auto* list = new ActionList(form.get());
    find = Add(list, u"Edit", u"Find and Replace", u"Ctrl+F");
    find->SecondaryShortCuts.push_back(TextToShortCut(u"Ctrl+R"));
    find->OnExecute = NotifyEvent(&program, &Program::Find);
    backward = Add(list, u"Search", u"Backward", u"Shift+F3");
    backward->SecondaryShortCuts.push_back(TextToShortCut(u"F2"));
    backward->AutoCheck = true;
    run = Add(list, u"Debug", u"Run", u"F5");
    run->OnExecute = NotifyEvent(&program, &Program::Run);
    run->OnUpdate = NotifyEvent(&program, &Program::UpdateRun);
    wrap = Add(list, u"Tools", u"Line wrapping", u"");
    wrap->OnUpdate = NotifyEvent(&program, &Program::UpdateWrap);
    form->Show();
    // Press sends to the backend's focused window, so the edit takes the focus once the form is
    // shown.
    edit->SetFocus();
  }
  // The action is owned by the form, so the form frees it; an empty short-cut text leaves the
  // action without a short-cut.
  Action* Add(ActionList* list, const String& category, const String& caption, const String& shortCut) {
    auto* action = new Action(form.get());
    action->SetActionList(list);
    action->Category = category;
    action->SetCaption(caption);
    action->SetShortCut(TextToShortCut(shortCut));
    return action;
  }
  // Presses the short-cut in the focused control.
  void Press(const String& text) {
    std::uint16_t key = 0;
    ShiftState shift = 0;
    ShortCutToKey(TextToShortCut(text), key, shift);
    // The modifiers hold only for this key-down and are cleared after it, so one press never
    // carries into the next.
    backend->SetShiftState(shift);
    backend->SendMessage(backend->Focus(), msg::KeyDown, key, 0);
    backend->SetShiftState(0);
  }
  // Declared before the form, so it is destroyed after the form and the actions whose handlers
  // point at it.
  Program program;
  std::unique_ptr<Form> form;
  WinControl* edit = nullptr;
  Action* find = nullptr;
  Action* backward = nullptr;
  Action* run = nullptr;
  Action* wrap = nullptr;
};

TEST_F(ActionFixture, AShortCutRunsItsEnabledActionInsteadOfReachingTheControl) {
  program.running = true;
  struct Case {
    const char16_t* keys;
    int finds;
    int runs;
    bool backwardChecked;
    int keysSeen;
  };
  // Counts are cumulative. F2 and Shift+F3 both reach backward, whose AutoCheck turns it on, then
  // off; F5 finds run disabled by running, so the key reaches the edit (1); F3 has no action (2);
  // Shift+Ctrl+F matches no short-cut exactly (3).
  const Case cases[] = {
      {u"Ctrl+F", 1, 0, false, 0},
      {u"Ctrl+R", 2, 0, false, 0},  // a second short-cut
      {u"F2", 2, 0, true, 0},       // an action that toggles its own check
      {u"Shift+F3", 2, 0, false, 0},
      {u"F5", 2, 0, false, 1},  // updated to disabled: the key goes on
      {u"F3", 2, 0, false, 2},
      {u"Shift+Ctrl+F", 2, 0, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.keys));
    Press(c.keys);
    EXPECT_EQ(program.finds, c.finds);
    EXPECT_EQ(program.runs, c.runs);
    EXPECT_EQ(backward->Checked(), c.backwardChecked);
    EXPECT_EQ(program.keysSeen, c.keysSeen);
  }
  program.running = false;
  // No idle round ran, yet F5 now runs: run is updated again when its short-cut is pressed.
  Press(u"F5");
  EXPECT_EQ(program.runs, 1);
  // The form itself dispatches too, when it has the focus.
  form->SetFocus();
  Press(u"Ctrl+F");
  EXPECT_EQ(program.finds, 3);
  EXPECT_EQ(run->Category, u"Debug");
}

// run starts enabled and wrap unchecked; the first idle round disables run and checks wrap, and
// the second sets the same values, so OnChange fires once.
TEST_F(ActionFixture, IdleTimeUpdatesTheActionsOfVisibleForms) {
  run->OnChange.Add(NotifyEvent(&program, &Program::Changed));
  EXPECT_TRUE(run->Enabled());
  EXPECT_FALSE(wrap->Checked());
  program.running = true;
  TheApplication().Idle();
  EXPECT_FALSE(run->Enabled());
  EXPECT_TRUE(wrap->Checked());
  TheApplication().Idle();
  EXPECT_EQ(program.changes, 1);  // only real changes are told
  // The pump's idle round does the same once nothing is queued.
  program.running = false;
  program.wrap = false;
  // Processing messages alone does not update: wrap stays checked though program.wrap is false.
  TheApplication().ProcessMessages();
  EXPECT_TRUE(wrap->Checked());
  // PumpOnce returns false with the queue empty and runs the idle round: run is enabled again, the
  // second change.
  EXPECT_FALSE(TheApplication().PumpOnce());
  EXPECT_TRUE(run->Enabled());
  EXPECT_FALSE(wrap->Checked());
  // A hidden form's actions wait.
  form->Hide();
  program.running = true;
  // While hidden, the idle round leaves run enabled and changes at 2.
  TheApplication().Idle();
  EXPECT_TRUE(run->Enabled());
  EXPECT_EQ(program.changes, 2);
}

// Deleting an action closes the gap in the list (find, run, wrap), and an index past the end
// throws; deleting the list clears each remaining action's list, so Ctrl+F is no longer taken and
// reaches the edit.
TEST_F(ActionFixture, ActionsLeaveTheirListWhenEitherGoes) {
  ActionList* list = find->GetActionList();
  ASSERT_EQ(list->ActionCount(), 4);
  delete backward;
  EXPECT_EQ(list->ActionCount(), 3);
  EXPECT_EQ(list->Actions(1), run);
  EXPECT_THROW(list->Actions(3), ListError);
  delete list;
  EXPECT_EQ(find->GetActionList(), nullptr);
  Press(u"Ctrl+F");
  EXPECT_EQ(program.finds, 0);
  EXPECT_EQ(program.keysSeen, 1);
}

}  // namespace

namespace {

// Answers the copy action only, enabled while it has something to copy.
class CopyTarget : public WinControl {
 public:
  using WinControl::WinControl;
  bool hasSelection = false;
  int copies = 0;
  // Returns false for any action other than EditCopy, which is why paste is not answered below and
  // stays disabled.
  bool UpdateAction(Action* action) override {
    if (!dynamic_cast<EditCopy*>(action)) return false;
    action->SetEnabled(hasSelection);
    return true;
  }
  bool ExecuteAction(Action* action) override {
    if (!dynamic_cast<EditCopy*>(action)) return false;
    ++copies;
    return true;
  }
};

}  // namespace

// Both standard actions have no owner and no list; they reach the target through the focus. With
// no selection the target disables copy and Execute returns false; with one, the target's
// ExecuteAction counts the copy.
TEST_F(HeadlessTest, StandardEditActionsAskTheFocusedControl) {
  Form form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  auto* target = new CopyTarget(&form);
  target->SetParent(&form);
  form.Show();
  EditCopy copy(nullptr);
  EditPaste paste(nullptr);
  EXPECT_EQ(copy.GetShortCut(), scCtrl | u'C');
  EXPECT_EQ(paste.Caption(), u"&Paste");
  target->SetFocus();
  EXPECT_FALSE(copy.Execute()) << "nothing to copy";
  target->hasSelection = true;
  EXPECT_TRUE(copy.Execute());
  EXPECT_EQ(target->copies, 1);
  paste.Update();
  EXPECT_FALSE(paste.Enabled()) << "the control does not answer it";
  // A handler of the action's own decides instead.
  Program program;
  // With its own OnExecute, copy runs that handler and the target's copies stays at 1.
  copy.OnExecute = NotifyEvent(&program, &Program::Find);
  EXPECT_TRUE(copy.Execute());
  EXPECT_EQ(program.finds, 1);
  EXPECT_EQ(target->copies, 1);
}
