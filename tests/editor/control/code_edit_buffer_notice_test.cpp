// What the editor hears of its lines: an exchange is a change of both lines,
// and clearing the lines moves the caret as any caret move does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_edit_fixture.h"

namespace code_edit_buffer_notice_test {

using namespace editor;

namespace {

class BufferNotices : public CodeEditTest {};

TEST_F(BufferNotices, ExchangedLinesAreWrappedAgain) {
  SizeTo(10, 10);
  const std::string wide(35, 'w');
  Load("short\n" + wide + "\nx");
  edit->SetWordWrap(true);
  edit->Lines().Exchange(0, 1);
  // As though the text had been set so.
  TCustomCodeEdit alone(nullptr);
  alone.SetParent(form.get());
  alone.HandleNeeded();
  alone.SetBounds(0, 0, edit->Width(), edit->Height());
  alone.SetText(toolkit::FromUtf8(wide + "\r\nshort\r\nx"));
  alone.SetWordWrap(true);
  ASSERT_EQ(edit->RowCount(), alone.RowCount());
  for (int row = 1; row <= alone.RowCount(); ++row)
    EXPECT_EQ(edit->DisplayToBufferPos({1, row}), alone.DisplayToBufferPos({1, row})) << "row " << row;
}

TEST_F(BufferNotices, ClearingTheLinesMovesTheCaretAndTellsIt) {
  struct Probe {
    TCodeStatusChanges fired = 0;
    void Changed(toolkit::Object*, TCodeStatusChanges changes) { fired |= changes; }
  } probe;
  form->SetVisible(true);
  edit->SetFocus();
  Load("|abc");
  ASSERT_NE(backend->Caret(), nullptr);
  const toolkit::Point home = backend->Caret()->pos;
  Load("abc\nd{ef|");
  ASSERT_NE(backend->Caret()->pos, home);
  edit->OnStateChanged = TCodeStateChangeEvent(&probe, &Probe::Changed);
  edit->Lines().Clear();
  EXPECT_EQ(edit->CaretXY(), (BufferPos{1, 1}));
  EXPECT_FALSE(edit->SelAvail());
  EXPECT_EQ(probe.fired & (sc::Deleted | sc::CaretX | sc::CaretY | sc::Selection),
            sc::Deleted | sc::CaretX | sc::CaretY | sc::Selection);
  // The window's caret stands where typing goes.
  EXPECT_EQ(backend->Caret()->pos, home);
}

// A program that changes the lines itself leaves undo and redo nothing
// whose positions still hold: both forget their items, and the text no
// longer reads as the saved one.
TEST_F(BufferNotices, UndoAndRedoForgetWhatAProgramsChangeMoved) {
  const struct {
    const char* what;
    void (*change)(TCodeEditStringList&);
  } changes[] = {
      {"Insert", [](TCodeEditStringList& l) { l.Insert(0, u"NEWLONGER"); }},
      {"Add", [](TCodeEditStringList& l) { l.Add(u"NEWLONGER"); }},
      {"Delete", [](TCodeEditStringList& l) { l.Delete(0); }},
      {"Put", [](TCodeEditStringList& l) { l.Put(0, u"NEWLONGER"); }},
      {"Exchange", [](TCodeEditStringList& l) { l.Exchange(0, 1); }},
      {"InsertEmptyLines", [](TCodeEditStringList& l) { l.InsertEmptyLines(1, 2); }},
      {"RemoveLines", [](TCodeEditStringList& l) { l.RemoveLines(1, 1); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    for (const bool redo : {false, true}) {
      Load("abc|\ndef");
      edit->SetModified(false);
      edit->RunCommand(ecChar, u'x', nullptr);
      edit->RunCommand(ecChar, u'y', nullptr);
      if (redo) edit->Undo();
      c.change(edit->Lines());
      const toolkit::String changed = edit->Text();
      EXPECT_FALSE(edit->CanUndo());
      EXPECT_FALSE(edit->CanRedo());
      edit->Undo();
      edit->Redo();
      EXPECT_EQ(edit->Text(), changed);
      EXPECT_TRUE(edit->Modified());
      // Typing and undoing it does not make the changed text the saved one.
      edit->RunCommand(ecChar, u'z', nullptr);
      edit->Undo();
      EXPECT_EQ(edit->Text(), changed);
      EXPECT_TRUE(edit->Modified());
    }
  }
  // Lines loaded in place of others leave the loaded text the saved one.
  edit->SetText(u"new\r\ntext");
  edit->SetModified(false);
  edit->RunCommand(ecChar, u'x', nullptr);
  edit->Undo();
  EXPECT_FALSE(edit->Modified());
}

}  // namespace

}  // namespace code_edit_buffer_notice_test
