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

}  // namespace

}  // namespace code_edit_buffer_notice_test
