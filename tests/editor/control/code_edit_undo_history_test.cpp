// What one undo step gives back: a whole change also when the history is
// at its limit, the saved point after a reload, overwritten characters and
// the caret after undoing a deletion.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "code_edit_fixture.h"
#include "editor/control/plain_search.h"
#include "editor/text/undo_list.h"

namespace code_edit_undo_history_test {

using namespace editor;

namespace {

class UndoHistory : public CodeEditTest {};

TEST(UndoListLimit, DropsWholeChangesAndKeepsTheNewestWhole) {
  TCodeEditUndoList list;
  list.SetMaxUndo(3);
  list.OpenBlock();
  for (int i = 0; i < 5; ++i) list.RecordChange(0, {1, 1}, {2, 1}, u"x", 0);
  list.CloseBlock();
  EXPECT_EQ(list.ChangeCount(), 5);
  EXPECT_FALSE(list.HistoryTruncated());
  list.RecordChange(0, {1, 1}, {2, 1}, u"y", 0);
  list.RecordChange(0, {1, 1}, {2, 1}, u"z", 0);
  // The block goes whole, not its first four items.
  EXPECT_EQ(list.ChangeCount(), 2);
  EXPECT_TRUE(list.HistoryTruncated());
  list.SetMaxUndo(0);
  EXPECT_FALSE(list.HasChanges());
}

TEST_F(UndoHistory, ReplaceAllOverTheLimitUndoesWhole) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "a\n";
  Load("|" + text);
  TCodeEditPlainSearch engine(nullptr);
  edit->SetSearchEngine(&engine);
  edit->SetMaxUndo(16);
  ASSERT_EQ(edit->FindReplace(u"a", u"bb", ssoReplaceAll | ssoEntireScope), 30);
  edit->Undo();
  EXPECT_EQ(toolkit::ToUtf8(edit->Text()), [&] {
    std::string crlf;
    for (int i = 0; i < 30; ++i) crlf += "a\r\n";
    return crlf;
  }());
  edit->SetSearchEngine(nullptr);
}

// A caret move or a save after a change over the limit adds a group break:
// no change, so the change before it stays.
TEST_F(UndoHistory, AGroupBreakOverTheLimitKeepsTheNewestChange) {
  std::string text;
  for (int i = 0; i < 600; ++i) text += "a";
  const std::function<void()> breaks[] = {[&] { edit->RunCommand(ecRight); }, [&] { edit->SetModified(false); }};
  for (const auto& groupBreak : breaks) {
    Load("|" + text);
    TCodeEditPlainSearch engine(nullptr);
    edit->SetSearchEngine(&engine);
    ASSERT_EQ(edit->FindReplace(u"a", u"b", ssoReplaceAll | ssoEntireScope), 600);
    edit->SetSearchEngine(nullptr);
    ASSERT_GT(edit->UndoList().ChangeCount(), edit->MaxUndo());
    groupBreak();
    const bool saved = !edit->Modified();
    edit->Undo();
    EXPECT_EQ(toolkit::ToUtf8(edit->Text()), text);
    EXPECT_EQ(edit->Modified(), saved);
    edit->Redo();
    EXPECT_EQ(edit->Modified(), !saved);
  }
}

// Every line cut leaves no line; undo, redo and pastes keep it so, so that
// no line break comes with lines pasted back.
TEST_F(UndoHistory, ABufferWithoutLinesComesBackWithoutLines) {
  const auto undo = [&] { edit->Undo(); };
  const auto redo = [&] { edit->Redo(); };
  const auto paste = [&] { edit->RunCommand(ecPaste); };
  const std::function<void()> steps[][4] = {
      {undo, redo, [] {}, [] {}},
      {paste, undo, [] {}, [] {}},
      {paste, undo, undo, redo},
      {undo, redo, undo, redo},
  };
  int round = 0;
  for (const auto& between : steps) {
    SCOPED_TRACE(round++);
    Load("{ab\ncd|");
    edit->RunCommand(ecLineSelect);
    edit->RunCommand(ecCut);
    ASSERT_EQ(edit->Lines().Count(), 0);
    for (const auto& step : between) step();
    EXPECT_EQ(edit->Lines().Count(), 0);
    edit->RunCommand(ecPaste);
    EXPECT_EQ(edit->Text(), u"ab\r\ncd");
    EXPECT_EQ(edit->Lines().Count(), 2);
  }
  edit->RunCommand(ecNormalSelect);
}

// A reload replaces the lines while the flag already says unmodified.
TEST_F(UndoHistory, AfterTheLinesAreSetAgainUndoReachesTheSavedPoint) {
  Load("ab|");
  edit->RunCommand(ecChar, u'x', nullptr);
  edit->SetModified(false);
  edit->SetText(u"reloaded");
  edit->SetModified(false);
  edit->RunCommand(ecChar, u'y', nullptr);
  EXPECT_TRUE(edit->Modified());
  edit->Undo();
  EXPECT_FALSE(edit->Modified());
  // Cleared without a save after it: the cleared text is the saved point.
  edit->SetModified(true);
  edit->SetText(u"other");
  edit->RunCommand(ecChar, u'z', nullptr);
  edit->Undo();
  EXPECT_FALSE(edit->Modified());
}

TEST_F(UndoHistory, OverwrittenCharactersComeBackInOneStep) {
  Load("a|bcd");
  edit->SetInsertMode(false);
  for (const char16_t c : u"xyz") {
    if (c != 0) edit->RunCommand(ecChar, c, nullptr);
  }
  EXPECT_EQ(Marked(), "axyz|");
  edit->Undo();
  EXPECT_EQ(Marked(), "a|bcd");
  EXPECT_FALSE(edit->CanUndo());
  edit->Redo();
  EXPECT_EQ(Marked(), "axyz|");
  // Running on past the line's end.
  Load("ab|c");
  for (const char16_t c : std::u16string_view(u"xyz")) edit->RunCommand(ecChar, c, nullptr);
  EXPECT_EQ(Marked(), "abxyz|");
  edit->Undo();
  EXPECT_EQ(Marked(), "ab|c");
  EXPECT_FALSE(edit->CanUndo());
}

// Undo puts the caret where it stood before the deletion.
TEST_F(UndoHistory, UndoingADeletionPutsTheCaretBack) {
  const struct {
    const char* before;
    TCodeEditorCommand command;
    const char* undone;
  } cases[] = {
      {"ab|cd ef", ecDeleteWord, "ab|cd ef"},
      {"ab|cd", ecDeleteEOL, "ab|cd"},
      {"ab|cd", ecDeleteBOL, "ab|cd"},
      {"ab cd|", ecDeleteLastWord, "ab cd|"},
      {"a|bc{d", ecDeleteChar, "a|bcd"},
      {"a{bc|d", ecDeleteChar, "abc|d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    Load(c.before);
    edit->RunCommand(c.command);
    edit->Undo();
    EXPECT_EQ(Marked(), c.undone);
  }
}

}  // namespace

}  // namespace code_edit_undo_history_test
