// The options container, the options dialog driven headless (its handlers
// run from the form's OnShow, the common dialogs answered from the script)
// and the hot-key box's key capture.
#include <functional>

#include "../control/code_edit_fixture.h"
#include "toolkit/graphics/color.h"
#include "editor/dialog/options_dialog.h"

namespace options_dialog_test {

using namespace editor;
using namespace toolkit;

namespace {

constexpr std::uint16_t kVkShift = 0x10;
constexpr std::uint16_t kVkControl = 0x11;
constexpr std::uint16_t kVkF5 = 0x74;

// Each test gets a fresh dialog and container on top of the editor and headless backend from
// CodeEditTest; the dialog runs modally, so a test's actions reach it only through the form's
// OnShow handler.
class OptionsDialogTest : public CodeEditTest {
 protected:
  void SetUp() override {
    CodeEditTest::SetUp();
    dialog = std::make_unique<TCodeEditOptionsDialog>(nullptr);
    container = std::make_unique<TCodeEditorOptionsContainer>(nullptr);
    // Execute shows the form and OnShow then calls whatever onShow holds, so a test sets onShow
    // before it executes the dialog.
    dialog->Form().OnShow = NotifyEvent(this, &OptionsDialogTest::Shown);
  }
  void TearDown() override {
    dialog.reset();
    container.reset();
    CodeEditTest::TearDown();
  }
  void Shown(Object*) { onShow(dialog->Form()); }

 public:
  // Adds a numbered user command and one with ecNone; the command combo grows by one item, 101 to
  // 102, so the ecNone entry is not listed.
  void UserCommands(Object*, std::vector<TCodeUserCommand>& commands) {
    commands.push_back({u"Run Script", 1005});
    commands.push_back({u"No number", ecNone});
  }
  // Names only command 1005 and leaves name as it is for any other command.
  void UserCommand(Object*, TCodeEditorCommand command, String& name) {
    if (command == 1005) name = u"Run Script";
  }

 protected:
  // Runs the dialog on the editor's options; what the user does happens in act.
  bool RunOnEditor(std::function<void(TfmEditorOptionsDialog&)> act) {
    // onShow must hold act before Execute shows the form, and the container copies the editor
    // first so the form opens on its values. Only a confirmed dialog is copied back.
    onShow = std::move(act);
    container->Assign(edit.get());
    const bool confirmed = dialog->Execute(container.get());
    if (confirmed) container->AssignTo(edit.get());
    return confirmed;
  }
  // Changes a colour, a font and a key binding, as a user would.
  void ChangeThings(TfmEditorOptionsDialog& f) {
    // A left press on the gutter colour button opens ColorPopup; its Highlight entry gives the
    // gutter a system colour, which the OK test checks as SystemColor(13).
    f.btnGutterColorMouseDown(f.btnGutterColor, MouseButton::Left, 0, 2, 2);
    f.ColorPopup->Items().Find(u"Highlight")->Click();
    // The headless colour and font dialogs take their answer from the script, so each answer is
    // queued before the click that opens its dialog.
    backend->ScriptedAnswers().AnswerColor(Rgb(0x12, 0x34, 0x56));
    f.pRightEdgeColorClick(f.pRightEdgeColor);
    Font chosen;
    chosen.SetName(u"Consolas");
    chosen.SetSize(12);
    backend->ScriptedAnswers().AnswerFont(chosen);
    f.btnFontClick(f.btnFont);
    // Selects the ecUp row and gives it Ctrl+F5; Update writes the key into the edited bindings.
    f.KeyList->SetItemIndex(Row(f, u"ecUp"));
    f.hkKey1->SetHotKey(MakeShortCut(kVkF5, ssCtrl));
    f.btnUpdateKeyClick(f.btnUpdateKey);
    f.OptionBox(eoScrollHintFollows)->SetChecked(true);
    // Texts that are no number: after OK the tab width and right edge keep their earlier values, 8
    // and 80.
    f.eTabWidth->SetText(u"abc");
    f.eRightEdge->SetText(u"");
  }
  static int Row(TfmEditorOptionsDialog& f, const String& caption) {
    for (int i = 0; i < f.KeyList->ItemCount(); ++i)
      if (f.KeyList->Items(i)->Caption() == caption) return i;
    return -1;
  }

  std::unique_ptr<TCodeEditOptionsDialog> dialog;
  std::unique_ptr<TCodeEditorOptionsContainer> container;
  std::function<void(TfmEditorOptionsDialog&)> onShow;
};

TEST_F(OptionsDialogTest, TheContainerStartsWithTheDefaultsAndCopiesAnEditorBothWays) {
  EXPECT_EQ(container->Options, 0x064C0833u);
  EXPECT_EQ(container->Font().Name(), u"Courier New");
  EXPECT_EQ(container->Font().Size(), 8);
  EXPECT_EQ(container->Keystrokes().Count(), 82);
  EXPECT_EQ(container->OverwriteCaret, TCodeEditCaretType::ctBlock);

  edit->SetTabWidth(3);
  edit->SetRightEdge(100);
  edit->SetRightEdgeColor(clRed);
  edit->SetExtraLineSpacing(2);
  edit->SetMaxUndo(7);
  edit->SetInsertCaret(TCodeEditCaretType::ctHalfBlock);
  edit->SetOptions(eoAutoIndent | eoTabIndent);
  edit->Gutter().SetColor(clYellow);
  edit->Keystrokes().Clear();
  edit->Keystrokes().AddKey(ecUndo, 'Q', ssCtrl);
  edit->WantTabs = false;
  container->Assign(edit.get());
  EXPECT_EQ(container->TabWidth, 3);
  EXPECT_EQ(container->RightEdge, 100);
  EXPECT_EQ(container->RightEdgeColor, clRed);
  EXPECT_EQ(container->ExtraLineSpacing, 2);
  EXPECT_EQ(container->MaxUndo, 7);
  EXPECT_EQ(container->InsertCaret, TCodeEditCaretType::ctHalfBlock);
  EXPECT_EQ(container->Options, eoAutoIndent | eoTabIndent);
  EXPECT_EQ(container->Gutter().Color(), clYellow);
  EXPECT_EQ(container->Keystrokes().Count(), 1);
  EXPECT_FALSE(container->WantTabs);

  // A second container copied from the first: after it loads the default bindings and hands them
  // on, the editor has 82 while the first container keeps its 1, so the bindings are copied, not
  // shared.
  TCodeEditorOptionsContainer other(nullptr);
  other.Assign(container.get());
  other.TabWidth = 5;
  other.Gutter().SetColor(clLime);
  other.Keystrokes().LoadDefaultBindings();
  other.AssignTo(edit.get());
  EXPECT_EQ(edit->TabWidth(), 5);
  EXPECT_EQ(edit->RightEdge(), 100);
  EXPECT_EQ(edit->Gutter().Color(), clLime);
  EXPECT_EQ(edit->Keystrokes().Count(), 82);
  EXPECT_EQ(container->Keystrokes().Count(), 1);
}

TEST_F(OptionsDialogTest, TheContainerForgetsAFreedBookmarkImageList) {
  // Freeing the image list clears the container's reference to it, and AssignTo then passes
  // nullptr on to the editor.
  auto images = std::make_unique<ImageList>(nullptr);
  container->BookMarkOptions().SetBookmarkImages(images.get());
  images.reset();
  EXPECT_EQ(container->BookMarkOptions().BookmarkImages(), nullptr);
  container->AssignTo(edit.get());
  EXPECT_EQ(edit->BookMarkOptions().BookmarkImages(), nullptr);
}

TEST_F(OptionsDialogTest, WithoutAContainerNothingIsShown) {
  // onShow fails the test if the form appears; Execute with no container returns false and leaves
  // the form hidden.
  onShow = [](TfmEditorOptionsDialog&) { ADD_FAILURE() << "shown"; };
  EXPECT_FALSE(dialog->Execute(nullptr));
  EXPECT_FALSE(dialog->Form().Visible());
}

TEST_F(OptionsDialogTest, TheFormShowsTheContainer) {
  edit->Gutter().SetShowLineNumbers(true);
  edit->Gutter().Font().SetName(u"Terminal");
  EXPECT_TRUE(RunOnEditor([](TfmEditorOptionsDialog& f) {
    EXPECT_TRUE(f.ckGutterShowLineNumbers->Checked());
    EXPECT_EQ(f.lblGutterFont->Caption(), u"Terminal 8pt");
    EXPECT_EQ(f.eTabWidth->Text(), u"8");
    EXPECT_EQ(f.cOverwriteCaret->Text(), u"Block");
    EXPECT_EQ(f.PageControl1->ActivePageIndex(), 0);
    // The key list has one row per binding, 82 by default; the first row is selected and fills the
    // combo and both hot-key boxes, with "(None)" for an absent second key.
    ASSERT_EQ(f.KeyList->ItemCount(), 82);
    EXPECT_EQ(f.KeyList->ItemIndex(), 0);
    EXPECT_EQ(f.KeyList->Items(0)->Caption(), u"ecUp");
    EXPECT_EQ(f.KeyList->Items(0)->SubItem(0), u"Up");
    EXPECT_EQ(f.cKeyCommand->Text(), u"ecUp");
    EXPECT_EQ(f.cKeyCommand->Items().Count(), 101);
    EXPECT_EQ(f.hkKey1->Text(), u"Up");
    EXPECT_EQ(f.hkKey2->Text(), u"(None)");
    f.btnOk->Click();
  }));
}

TEST_F(OptionsDialogTest, OkAssignsAColourAFontAndAKeyBinding) {
  // eoDropFiles and eoTabIndent have no check box on the form; the checks below show they survive
  // the round trip.
  edit->SetOptions(edit->Options() | eoDropFiles | eoTabIndent);
  EXPECT_TRUE(RunOnEditor([this](TfmEditorOptionsDialog& f) {
    ChangeThings(f);
    f.btnOk->Click();
  }));
  EXPECT_EQ(edit->Gutter().Color(), toolkit::SystemColor(13));
  EXPECT_EQ(edit->RightEdgeColor(), Rgb(0x12, 0x34, 0x56));
  EXPECT_EQ(edit->GetFont().Name(), u"Consolas");
  EXPECT_EQ(edit->GetFont().Size(), 12);
  const int up = edit->Keystrokes().IndexOfKey(kVkF5, ssCtrl);
  ASSERT_GE(up, 0);
  EXPECT_EQ(edit->Keystrokes().Items(up)->Command(), ecUp);
  EXPECT_TRUE(edit->HasOption(eoScrollHintFollows));
  // Options without a check box pass through.
  EXPECT_TRUE(edit->HasOption(eoDropFiles));
  EXPECT_TRUE(edit->HasOption(eoTabIndent));
  EXPECT_EQ(edit->TabWidth(), 8);
  EXPECT_EQ(edit->RightEdge(), 80);
}

TEST_F(OptionsDialogTest, CancelLeavesTheContainerAndTheEditorAsTheyWere) {
  edit->SetTabWidth(4);
  const Color gutter = edit->Gutter().Color();
  const String font = edit->GetFont().Name();
  // Inside the form an added Shift+F5 binding raises the rows to 83; Cancel discards it along with
  // everything ChangeThings did.
  EXPECT_FALSE(RunOnEditor([this](TfmEditorOptionsDialog& f) {
    ChangeThings(f);
    f.hkKey1->SetHotKey(MakeShortCut(kVkF5, ssShift));
    f.btnAddKeyClick(f.btnAddKey);
    EXPECT_EQ(f.KeyList->ItemCount(), 83);
    f.btnCancel->Click();
  }));
  // AssignTo from the container shows that Cancel left the container unchanged too, still holding
  // the editor's values from before.
  container->AssignTo(edit.get());
  EXPECT_EQ(edit->Gutter().Color(), gutter);
  EXPECT_EQ(edit->GetFont().Name(), font);
  EXPECT_EQ(edit->TabWidth(), 4);
  EXPECT_EQ(edit->Keystrokes().Count(), 82);
  EXPECT_LT(edit->Keystrokes().IndexOfKey(kVkF5, ssCtrl), 0);
  EXPECT_FALSE(edit->HasOption(eoScrollHintFollows));
}

TEST_F(OptionsDialogTest, TheColourMenuGivesTheSystemColourOfEachEntry) {
  EXPECT_TRUE(RunOnEditor([](TfmEditorOptionsDialog& f) {
    f.btnRightEdgeMouseDown(f.btnRightEdge, MouseButton::Left, 0, 2, 2);
    // Each of the 26 clicks sets the right-edge panel to the entry's system colour, or clNone for
    // a negative index, and only entries with a colour carry an image.
    ASSERT_EQ(f.ColorPopup->Items().Count(), 26);
    for (int i = 0; i < 26; ++i) {
      MenuItem* item = f.ColorPopup->Items().Items(i);
      item->Click();
      const int index = kColorMenuEntries[i].systemColor;
      EXPECT_EQ(f.pRightEdgeColor->GetColor(), index < 0 ? toolkit::clNone : toolkit::SystemColor(index)) << i;
      EXPECT_EQ(item->ImageIndex() >= 0, index >= 0) << i;
    }
    EXPECT_EQ(f.ImageList1->Count(), 25);
    f.btnOk->Click();
  }));
  // The last entry clicked, index 25, stays chosen, so OK hands the editor SystemColor(24).
  EXPECT_EQ(edit->RightEdgeColor(), toolkit::SystemColor(24));
}

TEST_F(OptionsDialogTest, TheKeyPageAddsUpdatesRemovesAndRefusesADuplicate) {
  EXPECT_TRUE(RunOnEditor([](TfmEditorOptionsDialog& f) {
    // Typing completes a command; a text that is none becomes ecNone.
    f.cKeyCommand->SetText(u"");
    // Typing autocompletes: "ecU" completes to ecUp with the rest, "p", selected. The next key
    // replaces that selection, "ecUn" completes to ecUndo, and the handler consumes the key by
    // setting it to 0.
    Char key = u'e';
    f.cKeyCommandKeyPress(f.cKeyCommand, key);
    key = u'c';
    f.cKeyCommandKeyPress(f.cKeyCommand, key);
    key = u'U';
    f.cKeyCommandKeyPress(f.cKeyCommand, key);
    EXPECT_EQ(f.cKeyCommand->Text(), u"ecUp");
    EXPECT_EQ(f.cKeyCommand->SelText(), u"p");
    key = u'n';
    f.cKeyCommandKeyPress(f.cKeyCommand, key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(f.cKeyCommand->Text(), u"ecUndo");
    f.cKeyCommand->SetText(u"no such command");
    f.cKeyCommandExit(f.cKeyCommand);
    EXPECT_EQ(f.cKeyCommand->Text(), u"ecNone");

    // Update with no row selected adds a binding.
    f.KeyList->SetSelected(nullptr);
    f.cKeyCommand->SetText(u"ecUndo");
    f.hkKey1->SetHotKey(MakeShortCut(kVkF5, ssShift | ssCtrl));
    f.hkKey2->SetHotKey(0);
    // With nothing selected Update appends a row, index 82, and selects it; the list writes the
    // keys Shift before Ctrl, while the hot-key box writes Ctrl first.
    f.btnUpdateKeyClick(f.btnUpdateKey);
    ASSERT_EQ(f.KeyList->ItemCount(), 83);
    EXPECT_EQ(f.KeyList->ItemIndex(), 82);
    EXPECT_EQ(f.KeyList->Items(82)->Caption(), u"ecUndo");
    EXPECT_EQ(f.KeyList->Items(82)->SubItem(0), u"Shift+Ctrl+F5");

    // Ctrl+C is ecCopy's already: the row keeps its keys.
    f.KeyList->SetItemIndex(0);
    f.hkKey1->SetHotKey(MakeShortCut('C', ssCtrl));
    try {
      // The error leaves the click handler as an exception, so the test catches it to check its
      // message.
      f.btnUpdateKeyClick(f.btnUpdateKey);
      ADD_FAILURE() << "no error";
    } catch (const ECodeKeyError& error) {
      EXPECT_EQ(error.Message(), u"Shortcut already exists");
    }
    EXPECT_EQ(f.KeyList->Items(0)->SubItem(0), u"Up");
    // A second key that makes another binding's pair refuses the first too,
    // and the command: the row's binding keeps all it had.
    const TCodeEditKeyStroke* up = f.EditedKeystrokes().Items(0);
    const TCodeEditorCommand command = up->Command();
    f.EditedKeystrokes().Items(1)->SetShortCuts(MakeShortCut('K', ssCtrl), MakeShortCut('B', 0));
    f.cKeyCommand->SetText(u"ecDown");
    f.hkKey1->SetHotKey(MakeShortCut('K', ssCtrl));
    f.hkKey2->SetHotKey(MakeShortCut('B', 0));
    // Row 1 now holds the pair Ctrl+K then B, so giving row 0 the same pair throws; row 0 keeps
    // its command and its keys 0x26 and 0.
    EXPECT_THROW(f.btnUpdateKeyClick(f.btnUpdateKey), ECodeKeyError);
    EXPECT_EQ(up->Command(), command);
    EXPECT_EQ(up->ShortCut(), 0x26);
    EXPECT_EQ(up->ShortCut2(), 0);
    // A pair another binding's first key shares is free, whatever came first.
    f.hkKey2->SetHotKey(MakeShortCut('C', 0));
    // Ctrl+K then C shares only its first key with row 1's pair, so it is accepted, and Update
    // also applies the combo's command, ecDown.
    f.btnUpdateKeyClick(f.btnUpdateKey);
    EXPECT_EQ(up->ShortCut(), MakeShortCut('K', ssCtrl));
    EXPECT_EQ(up->Command(), ecDown);
    // Puts rows 0 and 1 back, row 1 with a new first key, and resets the combo and hot-key boxes
    // to row 0's values before the next step.
    f.EditedKeystrokes().Items(0)->SetShortCuts(0x26, 0);
    f.EditedKeystrokes().Items(0)->SetCommand(command);
    f.EditedKeystrokes().Items(1)->SetShortCuts(MakeShortCut(0x26, ssShift), 0);
    f.cKeyCommand->SetText(CommandToCodeText(command));
    f.hkKey2->SetHotKey(0);
    f.hkKey1->SetHotKey(0x26);
    // A failed Add leaves no half-made binding behind.
    f.KeyList->SetSelected(nullptr);
    f.hkKey1->SetHotKey(MakeShortCut('C', ssCtrl));
    // With no row selected Add would append; the duplicate Ctrl+C throws and both the list and the
    // edited bindings stay at 83.
    EXPECT_THROW(f.btnAddKeyClick(f.btnAddKey), ECodeKeyError);
    EXPECT_EQ(f.KeyList->ItemCount(), 83);
    EXPECT_EQ(f.EditedKeystrokes().Count(), 83);

    // Leaving an edited row keeps the edit.
    f.KeyList->SetItemIndex(1);
    f.hkKey1->SetHotKey(MakeShortCut(kVkF5, ssAlt));
    f.KeyList->SetItemIndex(2);
    EXPECT_EQ(f.KeyList->Items(1)->SubItem(0), u"Alt+F5");

    f.KeyList->SetItemIndex(82);
    // Removes the row added above, back to 82; after OK the editor has 82 bindings, Alt+F5 among
    // them.
    f.btnRemKeyClick(f.btnRemKey);
    EXPECT_EQ(f.KeyList->ItemCount(), 82);
    f.btnOk->Click();
  }));
  EXPECT_EQ(edit->Keystrokes().Count(), 82);
  EXPECT_GE(edit->Keystrokes().IndexOfKey(kVkF5, ssAlt), 0);
}

TEST_F(OptionsDialogTest, UserCommandsAndDisplayTexts) {
  // With extended strings the list and combo show display texts: "Up" for ecUp, and the user
  // command as the combo's last item and as the caption of the binding at row 82.
  dialog->UseExtendedStrings = true;
  dialog->GetAllUserCommands = TCodeGetAllUserCommandsEvent(static_cast<OptionsDialogTest*>(this), &OptionsDialogTest::UserCommands);
  dialog->GetUserCommand = TCodeGetUserCommandEvent(static_cast<OptionsDialogTest*>(this), &OptionsDialogTest::UserCommand);
  edit->Keystrokes().AddKey(1005, kVkF5, 0);
  EXPECT_TRUE(RunOnEditor([](TfmEditorOptionsDialog& f) {
    EXPECT_EQ(f.cKeyCommand->Items().Count(), 102);
    EXPECT_EQ(f.cKeyCommand->Items()[101], u"Run Script");
    EXPECT_EQ(f.KeyList->Items(0)->Caption(), u"Up");
    EXPECT_EQ(f.KeyList->Items(82)->Caption(), u"Run Script");
    f.KeyList->SetItemIndex(1);
    // Choosing the command by its display text and running the OK handler directly stores 1005 in
    // row 1's binding.
    f.cKeyCommand->SetText(u"Run Script");
    f.btnOkClick(f.btnOk);
  }));
  EXPECT_EQ(edit->Keystrokes().Items(1)->Command(), 1005);
}

// Key capture: what a key pressed with modifiers held leaves in the box.
TEST_F(OptionsDialogTest, TheHotKeyBoxCapturesKeys) {
  // With hcNone invalid and Alt forced, a bare A becomes Alt+A; with Shift alone invalid too, held
  // Shift gives way to Alt; with Ctrl+Alt invalid and Ctrl and Shift forced, Ctrl+Alt+B becomes
  // Ctrl+Shift+B. A modifier pressed alone gives shortcut 0 and a text ending in "+".
  const struct {
    THKInvalidKeys invalid;
    THKModifiers forced;
    std::uint16_t key;
    ShiftState held;
    ShortCut hotKey;
    const Char* text;
  } cases[] = {
      {0, 0, kVkF5, ssCtrl | ssShift, MakeShortCut(kVkF5, ssCtrl | ssShift), u"Ctrl+Shift+F5"},
      {0, 0, 'A', ssCtrl | ssShift | ssAlt, MakeShortCut('A', ssCtrl | ssShift | ssAlt), u"Ctrl+Shift+Alt+A"},
      {0, 0, 'A', 0, 'A', u"A"},
      {HotKeyCombinations({hcNone}), hkAlt, 'A', 0, MakeShortCut('A', ssAlt), u"Alt+A"},
      {HotKeyCombinations({hcNone, hcShift}), hkAlt, 'A', ssShift, MakeShortCut('A', ssAlt), u"Alt+A"},
      {HotKeyCombinations({hcCtrlAlt}), hkCtrl | hkShift, 'B', ssCtrl | ssAlt, MakeShortCut('B', ssCtrl | ssShift),
       u"Ctrl+Shift+B"},
      {0, 0, kVkControl, ssCtrl, 0, u"Ctrl+"},
      {0, 0, kVkShift, ssShift | ssCtrl, 0, u"Ctrl+Shift+"},
  };
  TCodeHotKey box(nullptr);
  box.SetParent(form.get());
  // The same box serves all cases, each key-down taking the held modifiers from the backend's
  // shift state.
  for (const auto& c : cases) {
    box.SetInvalidKeys(c.invalid);
    box.SetModifiers(c.forced);
    backend->SetShiftState(c.held);
    box.Perform(msg::KeyDown, c.key);
    EXPECT_EQ(box.HotKey(), c.hotKey) << std::string(c.text, c.text + std::char_traits<Char>::length(c.text));
    EXPECT_EQ(box.Text(), c.text);
  }
  // Releasing a modifier pressed alone leaves nothing.
  box.SetInvalidKeys(0);
  backend->SetShiftState(ssCtrl);
  // A lone Ctrl press leaves the box modifier-only; releasing it with nothing held empties the box
  // to "(None)" and shortcut 0.
  box.Perform(msg::KeyDown, kVkControl);
  EXPECT_EQ(box.Text(), u"Ctrl+");
  EXPECT_TRUE(box.ModifierOnly());
  backend->SetShiftState(0);
  box.Perform(msg::KeyUp, kVkControl);
  EXPECT_EQ(box.Text(), u"(None)");
  EXPECT_EQ(box.HotKey(), 0);
}

TEST_F(OptionsDialogTest, TheHotKeyBoxShowsASetKeyAndItsCaretFollowsTheText) {
  TCodeHotKey box(nullptr);
  EXPECT_EQ(box.HotKey(), MakeShortCut('A', ssAlt));
  box.SetInvalidKeys(0);
  box.SetModifiers(0);
  box.SetHotKey(MakeShortCut(kVkF5, ssCtrl));
  EXPECT_EQ(box.Text(), u"Ctrl+F5");
  box.SetHotKey(0);
  EXPECT_EQ(box.Text(), u"(None)");
  box.SetParent(form.get());
  box.SetBounds(0, 0, 120, 22);
  box.SetHotKey(MakeShortCut(kVkF5, ssCtrl));
  form->Show();
  box.SetFocus();
  // Once the box has a parent and bounds and takes the focus, the backend records its caret: one
  // pixel wide, its height derived from the font's Height, at y 2 and to the right of x 2.
  const toolkit::headless::CaretRecord& caret = *backend->Caret();
  EXPECT_EQ(caret.size.cx, 1);
  EXPECT_EQ(caret.size.cy, 2 - box.GetFont().Height());
  EXPECT_GT(caret.pos.x, 2);
  EXPECT_EQ(caret.pos.y, 2);
  EXPECT_EQ(box.Perform(msg::GetDlgCode), 3);
}

}  // namespace

}  // namespace options_dialog_test
