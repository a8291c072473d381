// What the editor does for its host and for other editors: text changed
// from outside, buffers shared between editors, the window's messages
// while it goes, dragging between editors and the input method's place.
#include <gtest/gtest.h>

#include <vector>

#include "../text/failing_stream.h"
#include "code_edit_fixture.h"
#include "editor/text/text_file_loader.h"
#include "editor/text/utf8_line_cutter.h"
#include "toolkit/controls/standard_actions.h"
#include "toolkit/core/filer.h"
#include "toolkit/headless/headless_backend.h"

namespace code_edit_host_test {

using namespace editor;

namespace {

// Fixture for tests that need a second editor on the same form or need pixel positions inside the
// text area computed from rows and columns.
class CodeEditHostTest : public CodeEditTest {
 protected:
  // Builds a second editor on the fixture's form and forces its window to exist, so it can act as
  // a drag source or take focus. The caller owns it through the returned pointer.
  std::unique_ptr<TCustomCodeEdit> MakeEditor() {
    auto other = std::make_unique<TCustomCodeEdit>(nullptr);
    other->SetParent(form.get());
    other->HandleNeeded();
    return other;
  }
  // Gives the pixel x of a column's left edge: the gutter width, then 2 pixels, then one character
  // width for each column before it. For example, a 30-pixel gutter and 8-pixel characters give 30
  // + 2 + 2 * 8 = 48 for column 3.
  int X(int column) const { return edit->Gutter().Width() + 2 + (column - 1) * edit->CharWidth(); }
  // Gives the pixel y one below the top of a row, so a point there falls inside that row. Row 1
  // gives 1, and row 3 gives 2 * LineHeight + 1.
  int Y(int row) const { return (row - 1) * edit->LineHeight() + 1; }
};

TEST_F(CodeEditHostTest, TheAutoIndentAfterALineBreakRunsAsCommands) {
  // Records each hooked command and its character, but only from the call made before the command
  // runs (after is false). That way each command shows up once.
  struct Probe {
    std::vector<std::pair<TCodeEditorCommand, toolkit::Char>> seen;
    void Hook(toolkit::Object*, bool after, bool&, TCodeEditorCommand& command, toolkit::Char& ch, const void*,
              void*) {
      if (!after) seen.emplace_back(command, ch);
    }
  } probe;
  // The line starts with a tab and two spaces, so the indent copied after the break is made of
  // mixed characters.
  Load("\t  ab|");
  edit->AddCommandHook(TCodeHookedCommandEvent(&probe, &Probe::Hook), nullptr);
  // Smart tabs and tabs-to-spaces are switched off so the copied indent is replayed as it stands:
  // the tab as ecTab with '\t', then each space as ecChar.
  edit->SetOptions(edit->Options() & ~eoSmartTabs & ~eoTabsToSpaces);
  edit->RunCommand(ecLineBreak);
  const std::vector<std::pair<TCodeEditorCommand, toolkit::Char>> expected{
      {ecLineBreak, 0}, {ecTab, u'\t'}, {ecChar, u' '}, {ecChar, u' '}};
  // The break itself comes first with character 0. Each piece of the indent then passes through
  // the hook as its own command.
  EXPECT_EQ(probe.seen, expected);
  EXPECT_EQ(Marked(), "\t  ab\n\t  |");
  // A single Undo has to remove the break and all three indent commands.
  edit->Undo();
  EXPECT_EQ(Marked(), "\t  ab|") << "the break and its indent are one step";
}

TEST_F(CodeEditHostTest, TextChangedFromOutsideLeavesTheSelectionCollapsedAtTheCaret) {
  // In "one two", the caret sits after seven characters, at column 8. Adding a line through
  // Lines() must collapse the selection onto that caret.
  Load("{one two|\nthree");
  edit->SetActiveSelectionMode(smColumn);
  edit->Lines().Add(u"four");
  EXPECT_FALSE(edit->SelAvail());
  EXPECT_EQ(edit->SelectionAnchor(), (BufferPos{8, 1}));
  EXPECT_EQ(edit->ActiveSelectionMode(), smColumn) << "the mode stays";
  // The editor's own commands keep the selection they place.
  Load("{ab\ncd|");
  edit->RunCommand(ecBlockIndent);
  EXPECT_TRUE(edit->SelAvail());
}

// Saving after a load that broke off must not write a cut file over the
// whole one: the editor keeps what it had.
TEST_F(CodeEditHostTest, AFailedLoadLeavesTheEditorAsItWas) {
  Load("one\ntwo|");
  edit->RunCommand(ecChar, u'!', nullptr);
  edit->PlaceBookmark(3, 2, 2);
  edit->MoveCaretCollapse({3, 2});
  edit->SetSelection({2, 1}, {3, 2});
  std::string file;
  while (file.size() < 3 * kUtf8PieceSize) file += "a line of a file that breaks\r\n";
  FailingOnSecondPass stream(file, 2 * kUtf8PieceSize);
  TTextEncoding encoding = TTextEncoding::teUtf8;
  bool hasBom = false;
  // The load is expected to throw ReadError. The assertions after it show that the editor's lines
  // were left as they were instead of being replaced by the part already read.
  EXPECT_THROW(LoadTextFromStream(edit->Lines(), stream, encoding, hasBom), toolkit::ReadError);
  ASSERT_EQ(edit->Lines().Count(), 2);
  EXPECT_EQ(Marked(), "o{ne\ntw|o!");
  // The typed '!' still counts as an unsaved change after the failed load.
  EXPECT_TRUE(edit->Modified());
  ASSERT_NE(edit->Bookmark(3), nullptr);
  EXPECT_EQ(edit->Bookmark(3)->Line(), 2);
  // One Undo still removes the '!' and clears Modified, so the undo history and the saved-state
  // mark both survived the failed load.
  edit->Undo();
  EXPECT_EQ(toolkit::ToUtf8(edit->Text()), "one\r\ntwo");
  EXPECT_FALSE(edit->Modified());
}

TEST_F(CodeEditHostTest, SwitchingWordWrapKeepsAVisibleCaretInView) {
  toolkit::String text;
  // Thirty long lines, so that wrapping doubles the number of display rows and the caret's display
  // row moves.
  for (int i = 0; i < 30; ++i) text += u"a long line that wraps over two rows of forty columns\r\n";
  edit->SetText(text);
  edit->MoveCaretCollapse({50, 20});
  ASSERT_GE(edit->TopLine(), 11);
  edit->SetWordWrap(true);
  // After wrapping, the caret's display row must still lie inside the window, from TopLine up to
  // but not including TopLine + LinesInWindow.
  const int row = edit->BufferToDisplayPos(edit->CaretXY()).Row;
  EXPECT_GE(row, edit->TopLine());
  EXPECT_LT(row, edit->TopLine() + edit->LinesInWindow());
  // One out of view stays out of view.
  edit->SetWordWrap(false);
  edit->SetTopLine(1);
  edit->SetWordWrap(true);
  EXPECT_EQ(edit->TopLine(), 1);
}

TEST_F(CodeEditHostTest, TheTextLengthIsZeroWhileTheEditorGoes) {
  // A child asks its parent for the text while the parent's window goes.
  struct Asker : toolkit::WinControl {
    // Stores where to write the answer. The value is read back after the editor is gone.
    explicit Asker(std::intptr_t* answer) : WinControl(nullptr), answer_(answer) {}
    // Runs while the child's window is destroyed, which happens as part of the parent editor going
    // away. At that moment it asks the parent for its text length.
    void DestroyWnd() override {
      if (Parent()) *answer_ = Parent()->Perform(toolkit::msg::GetTextLength, 0, 0);
      WinControl::DestroyWnd();
    }
    std::intptr_t* answer_;
  };
  // Starts at -1, so a final value of 0 shows that the question was actually asked.
  std::intptr_t answer = -1;
  edit->SetText(u"text");
  // While the editor is alive, the same message reports the 4 characters of "text".
  EXPECT_EQ(edit->Perform(toolkit::msg::GetTextLength, 0, 0), 4);
  auto* asker = new Asker(&answer);
  asker->SetParent(edit.get());
  asker->HandleNeeded();
  // Destroying the editor destroys the child's window with it. This triggers the question in
  // DestroyWnd.
  edit.reset();
  EXPECT_EQ(answer, 0);
}

TEST_F(CodeEditHostTest, TheInputMethodFollowsTheCaretEvenToTheSamePlace) {
  Load("abc\ndef|");
  form->SetVisible(true);
  edit->SetFocus();
  const toolkit::Point at = edit->RowColumnToPixels(edit->BufferToDisplayPos(edit->CaretXY()));
  // Moves the recorded input-method place to the origin first, so the test can tell whether a move
  // to the unchanged caret position still updates it.
  backend->SetImeComposition(0, {0, 0}, toolkit::Font());
  // Moves the caret to the place it already holds.
  edit->MoveCaretEx(true, edit->CaretXY());
  EXPECT_EQ(backend->ImePlace().window, edit->Handle());
  EXPECT_EQ(backend->ImePlace().point, at);
}

TEST_F(CodeEditHostTest, ADragShowsTheCopyCursorWithCtrlAndLeavingPutsTheCaretBack) {
  auto source = MakeEditor();
  source->SetText(u"dragged");
  source->SetSelection({1, 1}, {8, 1});
  Load("one\ntwo|");
  toolkit::Control& target = *edit;
  bool accept = false;
  // The drag enters at column 2 of row 1. The target must accept text dragged from another editor
  // and move its caret under the mouse.
  target.DragOver(source.get(), X(2), Y(1), toolkit::DragState::Enter, accept);
  ASSERT_TRUE(accept);
  EXPECT_EQ(edit->DragCursor(), toolkit::cr::Drag);
  EXPECT_EQ(edit->CaretXY(), (BufferPos{2, 1})) << "the caret follows the mouse";
  // Holding Ctrl during the move switches the drag cursor to the copy form.
  backend->SetShiftState(toolkit::ssCtrl);
  target.DragOver(source.get(), X(3), Y(1), toolkit::DragState::Move, accept);
  EXPECT_EQ(edit->DragCursor(), toolkit::cr::MultiDrag);
  backend->SetShiftState(0);
  target.DragOver(source.get(), X(3), Y(1), toolkit::DragState::Leave, accept);
  EXPECT_EQ(Marked(), "one\ntwo|");
}

TEST_F(CodeEditHostTest, WithoutABorderTheTextAreaForAutoScrollingShrinksByTwoPixels) {
  edit->SetText(u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15");
  const auto topAfterDragAt = [&](toolkit::BorderStyle border, int y) {
    edit->SetBorderStyle(border);
    SizeTo(40, 10);
    edit->SetTopLine(3);
    edit->Perform(toolkit::msg::LButtonDown, toolkit::mkLButton, toolkit::PackPoint(X(1), Y(5)));
    edit->Perform(toolkit::msg::MouseMove, toolkit::mkLButton, toolkit::PackPoint(X(1), y));
    backend->MouseMove(edit->ClientToScreen({X(1), y}), toolkit::mkLButton);
    // Lets clock time pass before the release, so any scrolling that the held mouse drives over
    // time can happen.
    backend->AdvanceClock(100);
    edit->Perform(toolkit::msg::LButtonUp, 0, toolkit::PackPoint(X(1), y));
    return edit->TopLine();
  };
  // With a border, y = 1 is still inside the text area, so nothing scrolls. Without a border, y =
  // 1 falls outside it and the view scrolls up one line, while y = 2 is inside again.
  EXPECT_EQ(topAfterDragAt(toolkit::BorderStyle::Single, 1), 3);
  EXPECT_EQ(topAfterDragAt(toolkit::BorderStyle::None, 1), 2);
  EXPECT_EQ(topAfterDragAt(toolkit::BorderStyle::None, 2), 3);
}

}  // namespace

namespace {

// Editor subclass that can be switched into design state and counts how many times loading has
// finished.
class StoredEditor : public TCustomCodeEdit {
 public:
  using TCustomCodeEdit::TCustomCodeEdit;
  void Design() { SetDesigning(true); }
  int loadedCount = 0;

 protected:
  // Counts only after the base class has run, so the count shows completed loads.
  void Loaded() override {
    TCustomCodeEdit::Loaded();
    ++loadedCount;
  }
};

TEST(CodeEditStoredTest, OnlyBindingsThatDifferFromTheDefaultsAreStoredAndReadBack) {
  toolkit::headless::Install();
  StoredEditor editor(nullptr);
  // An editor with only its default bindings writes no properties at all.
  EXPECT_TRUE(toolkit::WriteDefinedProperties(editor).empty()) << "the defaults store nothing";
  TCodeEditKeyStrokes& keys = editor.Keystrokes();
  // Replaces the default Ctrl+C copy binding with Ctrl+K, and adds command 1005, which has no
  // name, on Ctrl+J.
  const int copy = keys.IndexOfKey(u'C', toolkit::ssCtrl);
  ASSERT_GE(copy, 0);
  keys.Delete(copy);
  keys.AddKey(ecCopy, u'K', toolkit::ssCtrl);
  keys.AddKey(static_cast<TCodeEditorCommand>(1005), u'J', toolkit::ssCtrl);
  const toolkit::StoredProperties stored = toolkit::WriteDefinedProperties(editor);
  // Bindings are written as the command name, or its number if it has no name, then the shortcut
  // value and 0. Several bindings are separated by CRLF.
  const toolkit::StoredProperties expected{
      {u"RemovedKeystrokes", u"ecCopy " + toolkit::IntToString(toolkit::MakeShortCut(u'C', toolkit::ssCtrl)) + u" 0"},
      {u"AddedKeystrokes", u"ecCopy " + toolkit::IntToString(toolkit::MakeShortCut(u'K', toolkit::ssCtrl)) +
                               u" 0\r\n1005 " + toolkit::IntToString(toolkit::MakeShortCut(u'J', toolkit::ssCtrl)) +
                               u" 0"}};
  EXPECT_EQ(stored, expected);

  // Reads the stored properties into a fresh editor. It must finish loading exactly once and leave
  // the loading state.
  StoredEditor loaded(nullptr);
  toolkit::ReadDefinedProperties(loaded, stored);
  EXPECT_EQ(loaded.loadedCount, 1);
  EXPECT_EQ(loaded.ComponentState() & toolkit::csLoading, 0u);
  EXPECT_LT(loaded.Keystrokes().IndexOfKey(u'C', toolkit::ssCtrl), 0);
  const int added = loaded.Keystrokes().IndexOfKey(u'J', toolkit::ssCtrl);
  ASSERT_GE(added, 0);
  EXPECT_EQ(loaded.Keystrokes().Items(added)->Command(), 1005);
  // Writing the loaded editor gives the same properties again, so a stored set of bindings
  // survives a full write and read.
  EXPECT_EQ(toolkit::WriteDefinedProperties(loaded), stored);
}

TEST(CodeEditStoredTest, ABadStoredBindingIsAClearErrorAndEndsTheLoading) {
  toolkit::headless::Install();
  // Each text is malformed in its own way. Each must raise ECodeKeyError whose message quotes the
  // text.
  for (const char16_t* text : {u"ecCopy 1", u"ecNoSuchCommand 67 0", u"ecCopy x 0", u"12 67 0", u"ecCopy 99999999 0"}) {
    StoredEditor editor(nullptr);
    try {
      toolkit::ReadDefinedProperties(editor, {{u"AddedKeystrokes", text}});
      ADD_FAILURE() << "no error for " << toolkit::ToUtf8(text);
    } catch (const ECodeKeyError& error) {
      EXPECT_NE(toolkit::String(error.Message()).find(text), toolkit::String::npos);
    }
    // After the error the loading state is cleared, and Loaded never ran for the rejected input.
    EXPECT_EQ(editor.ComponentState() & toolkit::csLoading, 0u);
    EXPECT_EQ(editor.loadedCount, 0);
  }
  // Keys another binding holds are no error: the raw key fields make such
  // bindings, and what an editor holds it must load again.
  StoredEditor editor(nullptr);
  // Ctrl+C is still bound to ecCopy by default, so this binding shares its key with one the editor
  // already has.
  const toolkit::String taken = u"ecCut " + toolkit::IntToString(toolkit::MakeShortCut(u'C', toolkit::ssCtrl)) + u" 0";
  toolkit::ReadDefinedProperties(editor, {{u"AddedKeystrokes", taken}});
  // The shared-key binding is appended as the last keystroke, not rejected.
  EXPECT_EQ(editor.Keystrokes().Items(editor.Keystrokes().Count() - 1)->Command(), ecCut);
}

TEST(CodeEditStoredTest, WhileDesigningATextShowingTheNameFollowsARename) {
  toolkit::headless::Install();
  StoredEditor editor(nullptr);
  editor.SetName(u"Edit1");
  // Outside design state, naming the editor leaves its text empty.
  EXPECT_EQ(editor.Text(), u"") << "not while running";
  editor.Design();
  // The text is the old name with a leading space and a trailing line break. It is still treated
  // as showing the name, so the rename replaces it with exactly the new name.
  editor.SetText(u" Edit1\r\n");
  editor.SetName(u"Source");
  EXPECT_EQ(editor.Text(), u"Source");
  // Text that is not the name stays unchanged through a rename.
  editor.SetText(u"own words");
  editor.SetName(u"Other");
  EXPECT_EQ(editor.Text(), u"own words");
  editor.SetText(u"Other");
  // Even text equal to the current name is left alone while loading.
  editor.SetLoading(true);
  editor.SetName(u"Loaded");
  EXPECT_EQ(editor.Text(), u"Other") << "not while loading";
}

}  // namespace

namespace {

TEST_F(CodeEditHostTest, TheStandardEditActionsActOnTheFocusedEditor) {
  toolkit::ActionList actions(nullptr);
  toolkit::EditCut cut(nullptr);
  toolkit::EditCopy copy(nullptr);
  toolkit::EditPaste paste(nullptr);
  toolkit::EditSelectAll selectAll(nullptr);
  toolkit::EditUndo undo(nullptr);
  toolkit::EditDelete erase(nullptr);
  // The order here is the order of the digits in the flag strings: cut, copy, paste, select all,
  // undo, delete.
  const std::vector<toolkit::Action*> all{&cut, &copy, &paste, &selectAll, &undo, &erase};
  for (toolkit::Action* action : all) action->SetActionList(&actions);
  // Updates every action and returns '1' or '0' for each one's enabled state, in the order given
  // above.
  const auto enabled = [&] {
    actions.UpdateActions();
    std::string flags;
    for (toolkit::Action* action : all) flags += action->Enabled() ? '1' : '0';
    return flags;
  };
  Load("one {two| three");
  EXPECT_EQ(enabled(), "000000") << "nothing is focused";
  // With no focused editor, executing an action reports that it did nothing.
  EXPECT_FALSE(copy.Execute());
  form->SetVisible(true);
  edit->SetFocus();
  // Emptying the clipboard makes paste start out disabled.
  toolkit::ClipboardStore& clipboard = backend->Clipboard();
  clipboard.Open();
  clipboard.Empty();
  clipboard.Close();
  // The selected "two" enables cut, copy and delete, and select all is always on. Paste is off
  // because the clipboard is empty, and undo is off because nothing has changed yet.
  EXPECT_EQ(enabled(), "110101");
  EXPECT_TRUE(cut.Execute());
  EXPECT_EQ(Marked(), "one | three");
  // After the cut, nothing is selected, so cut, copy and delete turn off. The clipboard now holds
  // "two", and the cut can be undone.
  EXPECT_EQ(enabled(), "001110") << "pasted text and undo are there";
  EXPECT_TRUE(paste.Execute());
  EXPECT_TRUE(paste.Execute());
  EXPECT_EQ(Marked(), "one twotwo| three");
  // One undo removes only the second paste.
  EXPECT_TRUE(undo.Execute());
  EXPECT_EQ(Marked(), "one two| three");
  EXPECT_TRUE(selectAll.Execute());
  EXPECT_TRUE(copy.Execute());
  EXPECT_TRUE(erase.Execute());
  EXPECT_EQ(edit->Text(), u"");
  edit->SetReadOnly(true);
  // A read-only editor leaves only select all enabled.
  EXPECT_EQ(enabled(), "000100");
  // Another focused control takes the actions away from the editor.
  auto other = std::make_unique<TCustomCodeEdit>(nullptr);
  other->SetParent(form.get());
  other->SetText(u"other");
  other->SetFocus();
  // Select all now acts on the newly focused editor. The first editor's text was erased earlier,
  // so it has nothing selected.
  EXPECT_TRUE(selectAll.Execute());
  EXPECT_EQ(other->SelectedText(), u"other");
  EXPECT_FALSE(edit->SelAvail());
}

}  // namespace

namespace {

TEST_F(CodeEditHostTest, TheSearchActionsAttachTheEditorToTheirDialogs) {
  toolkit::headless::ScriptedDialogs& dialogs = backend->ScriptedAnswers();
  toolkit::SearchFind find(nullptr);
  toolkit::SearchFindNext findNext(nullptr);
  findNext.SetSearchFindAction(&find);
  struct Host {
    int finds = 0;
    int closes = 0;
    void Find(toolkit::Object*) { ++finds; }
    void Close(toolkit::Object*) { ++closes; }
  } host;
  // The host's own dialog handlers are set here. While an editor is attached to the dialog, the
  // editor answers in their place.
  find.Dialog().OnFind = toolkit::NotifyEvent(&host, &Host::Find);
  find.Dialog().OnClose = toolkit::NotifyEvent(&host, &Host::Close);
  Load("|one Two one\ntwo one");
  form->SetVisible(true);
  edit->SetFocus();
  // Find next without a text shows the dialog.
  ASSERT_TRUE(findNext.Execute());
  ASSERT_TRUE(dialogs.FindDialogOpen());
  EXPECT_FALSE(dialogs.FindDialogReplaces());
  EXPECT_EQ(edit->AttachedFindDialog(), &find.Dialog());
  const toolkit::FindOptions down = toolkit::fr::Down;
  // The first search runs downward from the caret at the start of the text and selects the first
  // "one".
  dialogs.PressFindButton(toolkit::fr::FindNext, u"one", down);
  EXPECT_EQ(Marked(), "{one| Two one\ntwo one") << "from the caret on";
  ASSERT_TRUE(find.Execute());
  EXPECT_EQ(edit->AttachedFindDialog(), &find.Dialog()) << "showing it again keeps the editor on it";
  dialogs.PressFindButton(toolkit::fr::FindNext, u"one", down);
  dialogs.PressFindButton(toolkit::fr::FindNext, u"one", down);
  EXPECT_EQ(Marked(), "one Two one\ntwo {one|");
  const int beeps = backend->Beeps();
  // A search past the last match beeps once and leaves the selection unchanged.
  dialogs.PressFindButton(toolkit::fr::FindNext, u"one", down);
  EXPECT_EQ(backend->Beeps(), beeps + 1) << "nothing more";
  EXPECT_EQ(Marked(), "one Two one\ntwo {one|");
  // Backwards the caret lands on the match's start.
  dialogs.PressFindButton(toolkit::fr::FindNext, u"TWO", 0);
  EXPECT_EQ(Marked(), "one Two one\n{|two one");
  dialogs.PressFindButton(toolkit::fr::FindNext, u"TWO", 0);
  EXPECT_EQ(Marked(), "one {|Two one\ntwo one") << "in any case";
  dialogs.PressFindButton(toolkit::fr::FindNext, u"one", down | toolkit::fr::WholeWord | toolkit::fr::MatchCase);
  EXPECT_EQ(Marked(), "one Two {one|\ntwo one");
  EXPECT_EQ(host.finds, 0) << "the editor answered in place of the host";
  // A selection the searches left alone is set again (with the caret at
  // its end) when the dialog closes.
  ASSERT_TRUE(find.Execute());
  // Selects the same "one" backwards, with the caret at its start.
  edit->SetSelection({12, 1}, {9, 1});
  edit->MoveCaretEx(false, {9, 1});
  ASSERT_EQ(Marked(), "one Two |one{\ntwo one");
  dialogs.CloseFindDialogByUser();
  EXPECT_EQ(Marked(), "one Two {one|\ntwo one");
  EXPECT_EQ(host.closes, 1) << "its own handlers are back, and heard the close";
  EXPECT_EQ(edit->AttachedFindDialog(), nullptr);
  // After the user closes the dialog, pressing its find button is expected to throw
  // InvalidOperation.
  EXPECT_THROW(dialogs.PressFindButton(toolkit::fr::FindNext, u"x", down), toolkit::InvalidOperation);
}

TEST_F(CodeEditHostTest, FindNextSearchesAgainAndTheReplaceDialogReplaces) {
  toolkit::headless::ScriptedDialogs& dialogs = backend->ScriptedAnswers();
  toolkit::SearchFind find(nullptr);
  toolkit::SearchFindNext findNext(nullptr);
  toolkit::SearchReplace replace(nullptr);
  findNext.SetSearchFindAction(&find);
  Load("|a-b a-b\na-b");
  form->SetVisible(true);
  edit->SetFocus();
  // The dialog already holds a search text, so find next searches directly.
  find.Dialog().FindText = u"a-b";
  ASSERT_TRUE(findNext.Execute());
  EXPECT_FALSE(dialogs.FindDialogOpen()) << "with a text it searches without the dialog";
  EXPECT_EQ(Marked(), "{a-b| a-b\na-b");
  ASSERT_TRUE(replace.Execute());
  ASSERT_TRUE(dialogs.FindDialogReplaces());
  // Replace first swaps the selected match for "X", then selects the next match.
  dialogs.PressFindButton(toolkit::fr::Replace, u"a-b", toolkit::fr::Down, u"X");
  EXPECT_EQ(Marked(), "X {a-b|\na-b") << "the selected match replaced, the next found";
  // Replace All changes both remaining matches. The second Undo check proves they form one step.
  dialogs.PressFindButton(toolkit::fr::ReplaceAll, u"a-b", toolkit::fr::Down, u"YY");
  EXPECT_EQ(edit->Text(), u"X YY\r\nYY");
  edit->Undo();
  EXPECT_EQ(edit->Text(), u"X a-b\r\na-b") << "replace all is one undo step";
  edit->SetReadOnly(true);
  // A read-only editor disables the replace action.
  replace.Update();
  EXPECT_FALSE(replace.Enabled());
  // A dialog that goes leaves the editor without it.
  dialogs.CloseFindDialogByUser();
  ASSERT_TRUE(find.Execute());
  // A second find action, shown while the editor is focused, takes the editor over from the first
  // dialog.
  auto* dialogOwner = new toolkit::SearchFind(nullptr);
  ASSERT_TRUE(dialogOwner->Execute());
  EXPECT_EQ(edit->AttachedFindDialog(), &dialogOwner->Dialog());
  // Deleting the action that owns the dialog leaves the editor with no attached dialog.
  delete dialogOwner;
  EXPECT_EQ(edit->AttachedFindDialog(), nullptr);
}

}  // namespace

}  // namespace code_edit_host_test
