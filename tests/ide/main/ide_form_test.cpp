// The main form on the headless backend: start-up, tabs and their titles,
// the close questions answered from a script, the action states of the
// status refresh, files changed on disk, saves that fail, dropped files and
// external runs.
#include <gtest/gtest.h>

#include "editor/highlight/highlighter_list.h"
#include "ide/syntax/qel_syntax.h"
#include "ide/syntax/regex_syntax.h"
#include "ide_form_fixture.h"
#include "support/file_size_limit.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/virtual_keys.h"

namespace ide_form_test {

using namespace ide;
using ide_test::IdeFormTest;
using toolkit::String;

namespace {

using IdeForm = IdeFormTest;

TEST_F(IdeForm, StartsWithTheFileItIsGiven) {
  Write("qelide.exe.ini", "Font-Size=bad\r\nRightEdge=90\r\n");
  const String script = Write("start.qel", "?. \"hi\";\r\n");
  TfIDE& form = Start({script});
  EXPECT_EQ(toolkit::ToUtf8(form.Caption()), "IDE for QEL");
  EXPECT_EQ(toolkit::ToUtf8(form.WindowClassName()), "TfIDE");
  ASSERT_EQ(form.TabCount(), 1);
  EXPECT_EQ(form.ActiveEditor()->FileName(), script);
  EXPECT_EQ(toolkit::ToUtf8(form.ActiveTab()->Caption()), "start.qel \u00D7");
  EXPECT_EQ(form.ActiveEditor()->RightEdge(), 90) << "settings apply to new tabs";
  EXPECT_EQ(form.mmoFind->RightEdge(), 70);
  ASSERT_NE(form.Files().Find(script, false), nullptr);
  EXPECT_EQ(form.Files().Find(script, false)->Edit(), form.ActiveEditor());
  ASSERT_EQ(form.RecentList().Paths().size(), 1u);
  EXPECT_EQ(form.pmOpen->Items().Count(), 1);
  EXPECT_EQ(Read("qelide.exe.log"), toolkit::ToUtf8(script) + "\r\n");
  toolkit::TheApplication().SetHint(u"Run");
  EXPECT_EQ(form.stats->Panels(4).Text(), u"Run") << "the application's hint";
}

TEST_F(IdeForm, AnArgumentThatIsNoFileGivesAnEmptyTab) {
  TfIDE& form = Start({PathOf("missing.qel")});
  EXPECT_EQ(Titles(), std::vector<std::string>{"none 0"});
  EXPECT_EQ(form.ActiveEditor()->Text(), u"");
}

// Titles stay distinct after tabs closed in between; an open file is only
// activated, whatever the case of its path; an empty unnamed tab is reused.
TEST_F(IdeForm, TabsAndTheirTitles) {
  TfIDE& form = Start();
  form.NewTab();
  form.NewTab();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"none 0", "none 1", "none 2"}));
  form.tabs->SetActivePageIndex(0);
  form.aClose->Execute();
  form.NewTab();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"none 1", "none 2", "none 3"}));

  const String a = Write("a.qel", "var a;");
  form.OpenFile(a);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"none 1", "none 2", "a.qel"})) << "the empty tab is reused";
  form.tabs->SetActivePageIndex(0);
  form.ActiveEditor()->SetText(u"text");
  String upper = a;
  for (char16_t& c : upper) c = c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
  form.OpenFile(upper);
  EXPECT_EQ(form.tabs->ActivePageIndex(), 2) << "already open";
  form.tabs->SetActivePageIndex(0);
  form.OpenFile(Write("b.qel", "var b;"));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"none 1", "none 2", "a.qel", "b.qel"})) << "a tab with text stays";
}

// Save would otherwise write the old tab's text over the file it never read.
TEST_F(IdeForm, AFailedOpenLeavesNoTabNamedAfterTheFile) {
  TfIDE& form = Start();
  form.ActiveEditor()->SetText(u"kept");
  const String bad = PathOf("folder.qel");
  std::filesystem::create_directories(folder_ / "folder.qel");
  EXPECT_ANY_THROW(form.OpenFile(bad));
  EXPECT_EQ(Titles(), std::vector<std::string>{"none 0"});
  EXPECT_EQ(form.ActiveEditor()->FileName(), u"");
  form.ActiveEditor()->SetText(u"");
  EXPECT_ANY_THROW(form.OpenFile(bad));
  EXPECT_EQ(Titles(), std::vector<std::string>{"none 0"}) << "the reused tab keeps its name";
  EXPECT_EQ(form.Files().Find(bad, false), nullptr);
}

TEST_F(IdeForm, ClosingTheRightmostTabActivatesItsNeighbour) {
  TfIDE& form = Start();
  form.NewTab();
  form.NewTab();
  form.aClose->Execute();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"none 0", "none 1"}));
  EXPECT_EQ(form.tabs->ActivePageIndex(), 1);
}

// Answers to "was modified, save changes now?": Cancel keeps the tab, No
// closes it, Yes on an unnamed tab asks for a name and saves there.
TEST_F(IdeForm, ClosingAModifiedTabAsks) {
  TfIDE& form = Start();
  form.ActiveEditor()->SetText(u"unsaved");
  form.ActiveEditor()->SetModified(true);
  backend->ScriptedAnswers().AnswerButton(toolkit::id::Cancel);
  form.aClose->Execute();
  ASSERT_EQ(form.TabCount(), 1);
  const auto& asked = backend->ScriptedAnswers().Asked().back();
  EXPECT_EQ(toolkit::ToUtf8(asked.text), "[none 0] was modified, save changes now?");
  EXPECT_EQ(toolkit::ToUtf8(asked.caption), "Confirmation");
  EXPECT_EQ(asked.style, 0x223u);

  const String saved = PathOf("saved.qel");
  backend->ScriptedAnswers().AnswerButton(toolkit::id::Yes);
  backend->ScriptedAnswers().AnswerFiles({saved});
  form.aClose->Execute();
  EXPECT_EQ(form.TabCount(), 0);
  EXPECT_EQ(Read("saved.qel"), "unsaved");

  form.NewTab();
  form.ActiveEditor()->SetModified(true);
  backend->ScriptedAnswers().AnswerButton(toolkit::id::Yes);
  backend->ScriptedAnswers().AnswerCancel();
  form.aClose->Execute();
  EXPECT_EQ(form.TabCount(), 1) << "Save As was cancelled";
  backend->ScriptedAnswers().AnswerButton(toolkit::id::No);
  form.aClose->Execute();
  EXPECT_EQ(form.TabCount(), 0);
}

// Close All goes from the last tab; a cancelled question stops it, and the
// form closes only when no tab is left.
TEST_F(IdeForm, CloseAllStopsAtACancelledQuestion) {
  TfIDE& form = Start();
  form.NewTab();
  form.NewTab();
  form.Tab(1)->Edit().SetModified(true);
  backend->ScriptedAnswers().AnswerButton(toolkit::id::Cancel);
  bool canClose = true;
  form.OnCloseQuery(&form, canClose);
  EXPECT_FALSE(canClose);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"none 0", "none 1"}));
  form.aCloseOthers->Execute();
  EXPECT_EQ(Titles(), std::vector<std::string>{"none 1"}) << "the active tab stays";
  backend->ScriptedAnswers().AnswerButton(toolkit::id::No);
  form.OnCloseQuery(&form, canClose);
  EXPECT_TRUE(canClose);
}

// A tab whose Save As was cancelled stays, and Close All goes on with the
// tabs before it.
TEST_F(IdeForm, CloseAllGoesPastACancelledSaveAs) {
  TfIDE& form = Start();
  form.NewTab();
  form.NewTab();
  form.Tab(1)->Edit().SetModified(true);
  backend->ScriptedAnswers().AnswerButton(toolkit::id::Yes);
  backend->ScriptedAnswers().AnswerCancel();
  form.aCloseAll->Execute();
  EXPECT_EQ(Titles(), std::vector<std::string>{"none 1"});
}

// A save that fails (a folder stands where the file was) ends Close Others
// and is reported; its tab stays modified, and the tab to keep stays in the
// window, so that closing the IDE still asks about its text.
TEST_F(IdeForm, CloseOthersKeepsItsTabWhenASaveFails) {
  const String keep = Write("keep.qel", "keep");
  TfIDE& form = Start({keep});
  form.OpenFile(Write("other.qel", "other"));
  for (int i = 0; i < 2; ++i) {
    form.Tab(i)->Edit().SetText(u"changed");
    form.Tab(i)->Edit().SetModified(true);
  }
  std::filesystem::remove(folder_ / "other.qel");
  std::filesystem::create_directories(folder_ / "other.qel");
  form.tabs->SetActivePageIndex(0);
  backend->ScriptedAnswers().AnswerButton(toolkit::id::Yes);
  PostKey(*form.ActiveEditor(), 'W', toolkit::ssShift | toolkit::ssCtrl);
  toolkit::TheApplication().ProcessMessages();
  ASSERT_EQ(Titles(), (std::vector<std::string>{"keep.qel", "other.qel"}));
  EXPECT_EQ(form.ActiveEditor()->FileName(), keep);
  EXPECT_TRUE(form.Tab(1)->Edit().Modified());
  ASSERT_EQ(backend->ShownMessages().size(), 1u) << "the failed save is reported";
  EXPECT_NE(backend->ShownMessages()[0].text.find(u"other.qel"), String::npos);

  backend->ScriptedAnswers().AnswerButton(toolkit::id::No);
  backend->ScriptedAnswers().AnswerButton(toolkit::id::No);
  bool canClose = false;
  form.OnCloseQuery(&form, canClose);
  EXPECT_TRUE(canClose);
  EXPECT_EQ(backend->ScriptedAnswers().Asked().back().text, u"[" + keep + u"] was modified, save changes now?");
}

// The IDE colours with its own highlighters, which it registers as it starts.
TEST_F(IdeForm, TheHighlightersAreRegisteredAtStart) {
  Start();
  EXPECT_GE(editor::HighlighterClassList().IndexOf(&TQelSyntax::Create), 0);
  EXPECT_GE(editor::HighlighterClassList().IndexOf(&TRegexSyntax::Create), 0);
}

TEST_F(IdeForm, WithNoTabTheEditAndDebugActionsAreOff) {
  TfIDE& form = Start();
  form.aClose->Execute();
  form.UpdateStatus();
  for (toolkit::Action* action : {form.aSave, form.aFind, form.aWordWrap, form.aSpecChar, form.aOptions,
                                  form.aBreakPoint, form.aCopy, form.aCut, form.aPaste, form.aUndo, form.aRedo,
                                  form.aRun, form.aPause, form.aStop, form.aStepOver, form.aStepInto,
                                  form.aStepOut, form.aStepMore})
    EXPECT_FALSE(action->Enabled()) << toolkit::ToUtf8(action->Name());
  EXPECT_FALSE(form.pr->Enabled());
  EXPECT_FALSE(form.aRun->Execute()) << "Run does nothing";
  form.aNew->Execute();
  form.UpdateStatus();
  EXPECT_TRUE(form.aSave->Enabled());
  EXPECT_TRUE(form.aRun->Enabled());
  EXPECT_FALSE(form.aStop->Enabled());
  EXPECT_TRUE(form.pr->Enabled());
}

TEST_F(IdeForm, TheStatusBarShowsTheEditor) {
  TfIDE& form = Start({Write("s.qel", "\xEF\xBB\xBFone\ntwo\nthree")});
  TfEdit& edit = *form.ActiveEditor();
  edit.SetCaretXY({2, 2});
  edit.MoveCaretAndSelection({2, 2}, {4, 2}, true);
  form.UpdateStatus();
  EXPECT_EQ(toolkit::ToUtf8(form.stats->Panels(0).Text()), " 3 Lines - @2,4 - (6,2)");
  EXPECT_EQ(toolkit::ToUtf8(form.stats->Panels(1).Text()), "INS");
  EXPECT_EQ(toolkit::ToUtf8(form.stats->Panels(2).Text()), "UNIX");
  EXPECT_EQ(toolkit::ToUtf8(form.stats->Panels(3).Text()), "UTF-8 BOM");
  EXPECT_EQ(form.ActiveTab()->ImageIndex(), 9);
  EXPECT_TRUE(form.aCopy->Enabled());
  EXPECT_FALSE(form.aUndo->Enabled());
  EXPECT_TRUE(form.aWordWrap->Checked());
  edit.SetInsertMode(false);
  edit.SetCaretXY({1, 1});
  edit.SetModified(true);
  form.UpdateStatus();
  EXPECT_EQ(toolkit::ToUtf8(form.stats->Panels(1).Text()), "OVR");
  EXPECT_EQ(form.ActiveTab()->ImageIndex(), 10);
  EXPECT_FALSE(form.aCopy->Enabled());
}

// An unmodified tab follows its file silently; a modified one asks, and a
// deleted file leaves the text, marked modified, for Save to write back.
TEST_F(IdeForm, FilesChangedOnDisk) {
  const String path = Write("d.qel", "one");
  TfIDE& form = Start({path});
  TfEdit& edit = *form.ActiveEditor();
  Write("d.qel", "two");
  edit.SetFileTime(edit.FileTime() - 1);
  form.UpdateStatus();
  EXPECT_EQ(edit.Text(), u"two");

  edit.SetText(u"mine");
  edit.SetModified(true);
  edit.SetFileTime(edit.FileTime() - 1);
  backend->ScriptedAnswers().AnswerButton(toolkit::id::No);
  form.UpdateStatus();
  EXPECT_EQ(backend->ScriptedAnswers().Asked().back().text, u"[" + path + u"] has been changed, reload?");
  EXPECT_EQ(backend->ScriptedAnswers().Asked().back().style, 36u);
  EXPECT_EQ(edit.Text(), u"mine");
  form.UpdateStatus();
  EXPECT_EQ(backend->ScriptedAnswers().Asked().size(), 1u) << "no second question for the same change";

  edit.SetFileTime(edit.FileTime() - 1);
  backend->ScriptedAnswers().AnswerButton(toolkit::id::Yes);
  form.UpdateStatus();
  EXPECT_EQ(edit.Text(), u"two");

  std::filesystem::remove(folder_ / "d.qel");
  form.UpdateStatus();
  EXPECT_EQ(edit.Text(), u"two");
  EXPECT_TRUE(edit.Modified());
  form.aSave->Execute();
  EXPECT_EQ(Read("d.qel"), "two");
}

#ifndef _WIN32
// A limit on the size of files makes the save fail late, as a full disk
// would: the failure reaches the user, the tab stays modified and the file
// keeps its old text.
TEST_F(IdeForm, ASaveThatFailsLateKeepsTheFileAndTheTabModified) {
  const String path = Write("s.qel", "old text");
  TfIDE& form = Start({path});
  TfEdit& edit = *form.ActiveEditor();
  edit.SetText(String(100000, u'x'));
  edit.SetModified(true);
  {
    const FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.Set());
    EXPECT_THROW(form.aSave->Execute(), toolkit::WriteError);
  }
  EXPECT_TRUE(edit.Modified());
  EXPECT_EQ(Read("s.qel"), "old text");
  form.aSave->Execute();
  EXPECT_FALSE(edit.Modified());
  EXPECT_EQ(Read("s.qel").size(), 100000u);
}
#endif

// What a second IDE hands over arrives as dropped files.
TEST_F(IdeForm, DroppedFilesOpenInOrder) {
  TfIDE& form = Start();
  const String a = Write("a.qel", "a");
  const String b = Write("b.qel", "b");
  ASSERT_NE(backend->DropFiles(form.Handle(), {10, 10}, {a, PathOf("missing.qel"), b}), 0u);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"a.qel", "b.qel"}));
  EXPECT_EQ(backend->OpenDrops(), 0u);
  EXPECT_EQ(backend->ShownMessages().size(), 1u) << "the missing file is reported";
}

// The pages also take 4 pixels of the platform's border on every side.
TEST_F(IdeForm, TheCloseAreaOfTheActiveTabClosesIt) {
  TfIDE& form = Start();
  form.NewTab();
  backend->PumpAll();
  toolkit::PageControl plain(nullptr);
  plain.SetBounds(0, 0, form.tabs->Width(), form.tabs->Height());
  const toolkit::Rect narrow = plain.DisplayRect();
  const toolkit::Rect wide = form.tabs->DisplayRect();
  EXPECT_EQ(wide.Width(), narrow.Width() + 8);
  EXPECT_EQ(wide.top, narrow.top - 4);
  const toolkit::Rect tab = form.tabs->TabRect(1);
  const toolkit::Point inside = form.tabs->ClientToScreen({tab.right - 20, tab.top + 4});
  const toolkit::Point close = form.tabs->ClientToScreen({tab.right - 4, tab.top + 4});
  for (toolkit::Point at : {inside, close}) {
    backend->MouseButton(toolkit::msg::LButtonDown, at, toolkit::mkLButton);
    backend->MouseButton(toolkit::msg::LButtonUp, at, 0);
  }
  EXPECT_EQ(Titles(), std::vector<std::string>{"none 0"});
}

TEST_F(IdeForm, ExternalRunsNeedAFileName) {
  TfIDE& form = Start();
  form.aRunOut->Execute();
  EXPECT_TRUE(shellCalls_.empty());
  const String script = Write("with blank.qel", "");
  form.OpenFile(script);
  form.aRunUniCN->Execute();
  form.aHelp->Execute();
  ASSERT_EQ(shellCalls_.size(), 2u);
  const String folder = ProgramPath().substr(0, ProgramPath().find_last_of(u"\\/") + 1);
  EXPECT_EQ(shellCalls_[0], u"Cmd.exe /K \"\"" + folder + u"Qelu.exe\" \"" + script + u"\" -v -key:key_cn.ini\"");
  EXPECT_EQ(shellCalls_[1].rfind(u"https://", 0), 0u);
}

TEST_F(IdeForm, ShortCutsReachTheirActions) {
  TfIDE& form = Start();
  PostKey(*form.ActiveEditor(), 'N', toolkit::ssCtrl);
  backend->PumpAll();
  EXPECT_EQ(form.TabCount(), 2);
  form.ActiveEditor()->SetText(u"a\r\nb");
  PostKey(*form.ActiveEditor(), toolkit::vk::F4);
  backend->PumpAll();
  EXPECT_TRUE(form.ActiveEditor()->IsBreakpoint(1));
  form.ActiveEditor()->MoveCaretAndSelection({1, 2}, {2, 2}, true);
  PostKey(*form.ActiveEditor(), 'R', toolkit::ssCtrl);
  backend->PumpAll();
  EXPECT_EQ(form.mmoFind->Text(), u"b") << "Find takes the selection";
  form.ActiveEditor()->SetCaretXY({1, 1});
  PostKey(*form.ActiveEditor(), toolkit::vk::F3);
  backend->PumpAll();
  EXPECT_EQ(form.ActiveEditor()->SelectedText(), u"b") << "Find Next searches with the find box's text";
  EXPECT_EQ(form.ActiveEditor()->CaretY(), 2);
  PostKey(*form.ActiveEditor(), 'W', toolkit::ssShift | toolkit::ssCtrl);
  backend->PumpAll();
  EXPECT_EQ(Titles(), std::vector<std::string>{"none 1"}) << "Close Others";
}

// The search actions take the find box's text, the output box's text as the
// replacement, and the toolbar's toggles as the user left them; the search
// starts at the caret, or works in the selection.
TEST_F(IdeForm, TheSearchActionsReadTheBoxesAndTheToggles) {
  using ActionOf = toolkit::Action* TfIDE::*;
  const struct {
    std::vector<ActionOf> toggles;
    ActionOf action;
    const char16_t* find;
    const char16_t* text;
    editor::BufferPos anchor, caret;
    const char16_t* expected;
  } cases[] = {
      {{}, &TfIDE::aReplaceAll, u"a.b", u"a.b axb", {1, 1}, {1, 1}, u"X X"},
      {{&TfIDE::aFindRegex}, &TfIDE::aReplaceAll, u"a.b", u"a.b axb", {1, 1}, {1, 1}, u"X axb"},
      {{&TfIDE::aFindWholeWord}, &TfIDE::aReplaceAll, u"ab", u"ab abc ab", {1, 1}, {1, 1}, u"X abc X"},
      {{&TfIDE::aFindMatchCase}, &TfIDE::aReplaceAll, u"A", u"a A a", {1, 1}, {1, 1}, u"a X a"},
      {{&TfIDE::aFindSelected}, &TfIDE::aReplaceAll, u"a", u"a a\r\na a", {1, 2}, {4, 2}, u"a a\r\nX X"},
      {{}, &TfIDE::aReplace, u"a", u"a a", {1, 1}, {1, 1}, u"X a"},
      {{&TfIDE::aFindPrev}, &TfIDE::aReplace, u"a", u"a a", {4, 1}, {4, 1}, u"a X"},
  };
  for (const auto& c : cases) {
    form_.reset();
    TfIDE& form = Start();
    TfEdit& edit = *form.ActiveEditor();
    edit.SetText(c.text);
    edit.SetCaretXY(c.caret);
    edit.SetSelection(c.anchor, c.caret);
    for (ActionOf toggle : c.toggles) (form.*toggle)->Execute();
    form.mmoFind->SetText(c.find);
    form.mmoReplace->SetText(u"X");
    (form.*c.action)->Execute();
    EXPECT_EQ(toolkit::ToUtf8(edit.Text()), toolkit::ToUtf8(c.expected)) << toolkit::ToUtf8(c.find);
  }
}

}  // namespace

}  // namespace ide_form_test
