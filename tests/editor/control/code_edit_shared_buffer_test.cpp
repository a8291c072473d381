// Editors showing one buffer: each sees the others' changes, and the
// sharing ends when either editor goes.
#include <gtest/gtest.h>

#include "code_edit_fixture.h"

namespace code_edit_shared_buffer_test {

using namespace editor;

namespace {

class CodeEditSharedBufferTest : public CodeEditTest {
 protected:
  std::unique_ptr<TCustomCodeEdit> MakeEditor() {
    auto other = std::make_unique<TCustomCodeEdit>(nullptr);
    other->SetParent(form.get());
    other->HandleNeeded();
    return other;
  }
};

TEST_F(CodeEditSharedBufferTest, EditorsSharingABufferSeeEachOthersChanges) {
  edit->SetText(u"first\r\nsecond");
  auto view = MakeEditor();
  view->SetText(u"own text");
  view->ShareBufferOf(edit.get());
  EXPECT_EQ(view->SharedBufferEditor(), edit.get());
  EXPECT_EQ(&view->Lines(), &edit->Lines());
  EXPECT_EQ(view->Text(), u"first\r\nsecond");
  EXPECT_EQ(view->CaretXY(), (BufferPos{1, 1}));
  // A change in one view reaches the other's line count and scroll range.
  view->MoveCaretCollapse({7, 2});
  view->RunCommand(ecLineBreak);
  view->RunCommand(ecChar, u'x', nullptr);
  EXPECT_EQ(edit->Text(), u"first\r\nsecond\r\nx");
  EXPECT_EQ(edit->VerticalScrollInfo().max, view->VerticalScrollInfo().max);
  // The editor that made the change undoes it; the other forgets its own
  // history, whose positions no longer hold.
  edit->MoveCaretCollapse({1, 1});
  edit->RunCommand(ecChar, u'>', nullptr);
  EXPECT_FALSE(view->CanUndo());
  view->RunCommand(ecChar, u'y', nullptr);
  EXPECT_FALSE(edit->CanUndo());
  view->Undo();
  EXPECT_EQ(edit->Text(), u">first\r\nsecond\r\nx");
  // Ending the sharing shows the own buffer again.
  view->ShareBufferOf(nullptr);
  EXPECT_EQ(view->Text(), u"own text");
  EXPECT_EQ(view->SharedBufferEditor(), nullptr);
}

TEST_F(CodeEditSharedBufferTest, ABufferHasOneOwnerWhateverEditorIsNamed) {
  edit->SetText(u"owner");
  auto first = MakeEditor();
  auto second = MakeEditor();
  first->ShareBufferOf(edit.get());
  second->ShareBufferOf(first.get());
  EXPECT_EQ(second->SharedBufferEditor(), edit.get());
  edit->ShareBufferOf(second.get());
  EXPECT_EQ(edit->SharedBufferEditor(), nullptr) << "sharing its own buffer changes nothing";
  // An editor that others share follows into another buffer with them.
  auto other = MakeEditor();
  other->SetText(u"other");
  edit->ShareBufferOf(other.get());
  EXPECT_EQ(first->Text(), u"other");
  EXPECT_EQ(second->SharedBufferEditor(), other.get());
}

TEST_F(CodeEditSharedBufferTest, TheSharingEndsWhenEitherEditorGoes) {
  edit->SetText(u"shared");
  auto view = MakeEditor();
  view->SetText(u"own");
  view->ShareBufferOf(edit.get());
  edit.reset();
  EXPECT_EQ(view->SharedBufferEditor(), nullptr);
  EXPECT_EQ(view->Text(), u"own");
  view->RunCommand(ecChar, u'x', nullptr);
  EXPECT_EQ(view->Text(), u"xown");
  // An editor sharing a buffer may go first, and the owner edits on.
  edit = MakeEditor();
  auto sharer = MakeEditor();
  sharer->ShareBufferOf(edit.get());
  sharer.reset();
  edit->RunCommand(ecChar, u'y', nullptr);
  EXPECT_EQ(edit->Text(), u"y");
}

}  // namespace

}  // namespace code_edit_shared_buffer_test
