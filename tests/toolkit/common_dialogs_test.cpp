// The common dialogs and the message box on the headless backend: each
// takes the next scripted answer, and what it showed is written down.
#include <gtest/gtest.h>

#include "headless_fixture.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/common_dialogs.h"
#include "toolkit/controls/find_dialogs.h"
#include "toolkit/controls/form.h"
#include "toolkit/core/exceptions.h"

using namespace toolkit;
using toolkit::headless::DialogKind;

namespace {

// The backend's queue of scripted answers and its record of what was asked.
struct DialogTest : HeadlessTest {
  headless::ScriptedDialogs& Script() { return backend->ScriptedAnswers(); }
};

TEST_F(DialogTest, AMessageBoxAnswersTheScriptedButtonAndRecordsWhatItShowed) {
  // Answers are taken in queue order: Cancel by the first box, No by the second.
  Script().AnswerButton(id::Cancel);
  Script().AnswerButton(id::No);
  EXPECT_EQ(MessageBox(u"[a.qel] was modified, save changes now?", u"Confirmation", 547), id::Cancel);
  EXPECT_EQ(MessageBox(u"[a.qel] has been changed, reload?", u"Confirmation", mb::YesNo | mb::IconQuestion), id::No);
  ASSERT_EQ(Script().Asked().size(), 2u);
  const headless::AskedDialog& first = Script().Asked()[0];
  EXPECT_EQ(first.kind, DialogKind::MessageBox);
  EXPECT_EQ(first.caption, u"Confirmation");
  EXPECT_EQ(first.text, u"[a.qel] was modified, save changes now?");
  // The recorded style shows 547 equals YesNoCancel | IconQuestion | DefButton3; the second box's
  // flags are recorded as 36.
  EXPECT_EQ(first.style, mb::YesNoCancel | mb::IconQuestion | mb::DefButton3);
  EXPECT_EQ(Script().Asked()[1].style, 36u);
}

TEST_F(DialogTest, ButtonsOfferedFollowTheStyle) {
  // The offered buttons follow the button flags, in the order shown; icon and default-button flags
  // add none.
  EXPECT_EQ(MessageBoxButtons(mb::Ok | mb::IconError), (std::vector<int>{id::Ok}));
  EXPECT_EQ(MessageBoxButtons(547), (std::vector<int>{id::Yes, id::No, id::Cancel}));
  EXPECT_EQ(MessageBoxButtons(36), (std::vector<int>{id::Yes, id::No}));
  EXPECT_EQ(MessageBoxButtons(mb::OkCancel), (std::vector<int>{id::Ok, id::Cancel}));
}

TEST_F(DialogTest, AskingWithoutAFittingAnswerFailsClearly) {
  // Nothing queued.
  try {
    MessageBox(u"Sure?", u"Question", mb::YesNo);
    FAIL() << "a message box without an answer returned";
  } catch (const InvalidOperation& error) {
    // The message quotes the caption first, then the text.
    EXPECT_EQ(error.Message(), u"No scripted answer for the message box \"Question\" \"Sure?\"");
  }
  // A button the box does not offer.
  Script().AnswerButton(id::Cancel);
  // Cancel is not a button of a YesNo box, so the answer fails.
  EXPECT_THROW(MessageBox(u"Sure?", u"Question", mb::YesNo), InvalidOperation);
  // An answer for another kind of dialog is used up by the failure.
  Script().AnswerColor(clRed);
  OpenDialog open(nullptr);
  open.Title = u"Open";
  // The colour answer is used up by this failed Execute, so the cancel queued next answers the
  // following one.
  EXPECT_THROW(open.Execute(), InvalidOperation);
  Script().AnswerCancel();
  EXPECT_FALSE(open.Execute());
  // Three failures: the empty queue, the button not offered and the answer of the wrong kind.
  EXPECT_EQ(Script().TakeFailures().size(), 3u);
}

// Asks as it is shown, and swallows the error.
struct QuietForm : Form {
  using Form::Form;
  // Asks from OnShow and catches the exception, so the failure shows only in the script's record.
  void Ask(Object*) {
    try {
      MessageBox(u"Hidden", u"Caught", mb::Ok);
    } catch (const Exception&) {
    }
  }
};

TEST_F(DialogTest, AFailureIsKeptWhenTheCallerSwallowsTheError) {
  QuietForm form(nullptr);
  form.OnShow = NotifyEvent(&form, &QuietForm::Ask);
  form.Show();
  // Failures() reads the record; TakeFailures() returns it.
  ASSERT_EQ(Script().Failures().size(), 1u);
  EXPECT_EQ(Script().TakeFailures()[0], u"No scripted answer for the message box \"Caught\" \"Hidden\"");
}

TEST_F(DialogTest, AnOpenDialogTakesEveryChosenFileInOrder) {
  OpenDialog open(nullptr);
  open.Title = u"Open";
  open.Filter = u"Qel Source Code (*.qel)|*.qel|All Files (*.*)|*.*";
  open.InitialDir = u"C:\\scripts";
  open.Options = of::AllowMultiSelect | of::FileMustExist;
  // The second argument is the chosen filter index, so FilterIndex becomes 2.
  Script().AnswerFiles({u"C:\\scripts\\a.qel", u"C:\\scripts\\b.qel"}, 2);
  ASSERT_TRUE(open.Execute());
  ASSERT_EQ(open.Files().Count(), 2);
  EXPECT_EQ(open.Files()[0], u"C:\\scripts\\a.qel");
  EXPECT_EQ(open.Files()[1], u"C:\\scripts\\b.qel");
  // FileName takes the first of the chosen files.
  EXPECT_EQ(open.FileName, u"C:\\scripts\\a.qel");
  EXPECT_EQ(open.FilterIndex, 2);
  const headless::AskedDialog& asked = Script().Asked().back();
  EXPECT_EQ(asked.kind, DialogKind::Open);
  EXPECT_EQ(asked.file.filter, open.Filter);
  EXPECT_EQ(asked.file.initialDir, u"C:\\scripts");
  EXPECT_EQ(asked.file.options, of::AllowMultiSelect | of::FileMustExist);

  // A cancel keeps the earlier choice.
  Script().AnswerCancel();
  // Cancel leaves FileName and Files as they were.
  EXPECT_FALSE(open.Execute());
  EXPECT_EQ(open.FileName, u"C:\\scripts\\a.qel");
  EXPECT_EQ(open.Files().Count(), 2);
}

// Without AllowMultiSelect two files are an error, recorded as one failure.
TEST_F(DialogTest, SeveralFilesWhereOneIsAllowedFail) {
  OpenDialog open(nullptr);
  open.Title = u"Single";
  Script().AnswerFiles({u"a", u"b"});
  EXPECT_THROW(open.Execute(), InvalidOperation);
  EXPECT_EQ(Script().TakeFailures().size(), 1u);
}

TEST_F(DialogTest, ASaveDialogAddsTheDefaultExtensionToANameWithoutOne) {
  SaveDialog save(nullptr);
  save.DefaultExt = u"qel";
  save.FileName = u"C:\\old.qel";
  save.Options = of::OverwritePrompt | of::PathMustExist;
  const struct {
    const Char* typed;
    const Char* saved;
  } cases[] = {{u"C:\\new", u"C:\\new.qel"}, {u"C:\\new.txt", u"C:\\new.txt"}, {u"C:\\dir.d\\new", u"C:\\dir.d\\new.qel"}};
  // The default extension is added only when the file name has none; the dot in dir.d belongs to a
  // folder name and does not count.
  for (const auto& c : cases) {
    Script().AnswerFiles({c.typed});
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, c.saved);
  }
  EXPECT_EQ(Script().Asked()[0].kind, DialogKind::Save);
  // The dialog was shown with the name it held before Execute.
  EXPECT_EQ(Script().Asked()[0].file.fileName, u"C:\\old.qel");
}

TEST_F(DialogTest, TheColourAndFontDialogsStartFromTheGivenValueAndTakeTheChoice) {
  ColorDialog colors(nullptr);
  colors.SelectedColor = clSilver;
  Script().AnswerColor(static_cast<Color>(0x123456));
  ASSERT_TRUE(colors.Execute());
  EXPECT_EQ(colors.SelectedColor, static_cast<Color>(0x123456));
  // The dialog is shown starting from the SelectedColor given.
  EXPECT_EQ(Script().Asked()[0].color, clSilver);
  Script().AnswerCancel();
  EXPECT_FALSE(colors.Execute());
  // Cancel keeps the earlier choice.
  EXPECT_EQ(colors.SelectedColor, static_cast<Color>(0x123456));

  FontDialog fonts(nullptr);
  fonts.GetFont().SetName(u"Courier New");
  fonts.GetFont().SetSize(8);
  Font chosen;
  chosen.SetName(u"Consolas");
  chosen.SetSize(12);
  chosen.SetStyle(fsBold);
  Script().AnswerFont(chosen);
  ASSERT_TRUE(fonts.Execute());
  EXPECT_EQ(fonts.GetFont().Name(), u"Consolas");
  EXPECT_EQ(fonts.GetFont().Size(), 12);
  EXPECT_EQ(fonts.GetFont().Style(), fsBold);
  // Asked[2] is the font dialog, since both colour dialogs, the cancelled one too, were recorded
  // first.
  EXPECT_EQ(Script().Asked()[2].fontName, u"Courier New");
  EXPECT_EQ(Script().Asked()[2].fontSize, 8);
  Script().AnswerCancel();
  EXPECT_FALSE(fonts.Execute());
  EXPECT_EQ(fonts.GetFont().Name(), u"Consolas");
}

TEST_F(DialogTest, TheFindAndReplaceDialogsReportEachButtonUntilTheyClose) {
  // Logs each event in order, reading the dialog's fields as they stand when the event fires.
  struct Host {
    std::string log;
    ReplaceDialog* dialog = nullptr;
    void Find(Object*) { log += "find " + ToUtf8(dialog->FindText) + ";"; }
    void Replace(Object*) {
      // The ReplaceAll bit in Options tells the two replace buttons apart.
      log += (dialog->Options & fr::ReplaceAll ? "all " : "one ") + ToUtf8(dialog->ReplaceText) + ";";
    }
    void Close(Object*) { log += "close;"; }
  } host;
  ReplaceDialog dialog(nullptr);
  host.dialog = &dialog;
  dialog.OnFind = NotifyEvent(&host, &Host::Find);
  dialog.OnReplace = NotifyEvent(&host, &Host::Replace);
  dialog.OnClose = NotifyEvent(&host, &Host::Close);
  dialog.FindText = u"old";
  dialog.Options = fr::Down | fr::MatchCase | fr::FindNext;
  // Execute returns at once with the dialog still showing, and the shown options leave out
  // FindNext since no button was pressed yet.
  EXPECT_TRUE(dialog.Execute());
  EXPECT_TRUE(dialog.Showing());
  EXPECT_TRUE(Script().FindDialogReplaces());
  EXPECT_EQ(Script().FindDialogShown().findText, u"old");
  EXPECT_EQ(Script().FindDialogShown().options, fr::Down | fr::MatchCase) << "no button pressed yet";
  EXPECT_EQ(Script().Asked().back().kind, DialogKind::Replace);
  // Each press sets FindText, ReplaceText and Options on the dialog and fires OnFind or OnReplace;
  // after the last press Options holds only the ReplaceAll flag given.
  Script().PressFindButton(fr::FindNext, u"a", fr::Down);
  Script().PressFindButton(fr::Replace, u"a", fr::Down, u"b");
  Script().PressFindButton(fr::ReplaceAll, u"a", 0, u"c");
  EXPECT_EQ(dialog.Options, fr::ReplaceAll);
  // A second Execute while open returns true and shows the latest find text.
  EXPECT_TRUE(dialog.Execute()) << "brings the open one forward";
  EXPECT_TRUE(Script().FindDialogOpen());
  EXPECT_EQ(Script().FindDialogShown().findText, u"a");
  // CloseDialog hides the dialog and fires OnClose.
  dialog.CloseDialog();
  EXPECT_FALSE(dialog.Showing());
  EXPECT_EQ(host.log, "find a;one b;all c;close;");
  // A dialog that goes while shown closes first, and is heard of no more.
  auto* shown = new FindDialog(nullptr);
  shown->Execute();
  // Deleting the shown dialog closes it, so FindDialogOpen turns false.
  delete shown;
  EXPECT_FALSE(Script().FindDialogOpen());
}

}  // namespace
