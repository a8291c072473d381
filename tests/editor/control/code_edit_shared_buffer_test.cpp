// Editors showing one buffer: each sees the others' changes, and the
// sharing ends when either editor goes.
#include <gtest/gtest.h>

#include "code_edit_fixture.h"
#include "keyword_highlighter.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/headless/headless_backend.h"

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

  // The colour of the first run of text that starts with text, as the view
  // paints it.
  toolkit::Color ColourOf(TCustomCodeEdit& view, toolkit::StringView text) {
    toolkit::Bitmap bitmap;
    bitmap.SetSize(view.ClientWidth(), view.ClientHeight());
    backend->OffscreenDrawing().clear();
    view.PaintTo(bitmap.GetCanvas());
    for (const toolkit::headless::DrawCall& call : backend->OffscreenDrawing())
      if (call.op == "ExtTextOut" && toolkit::StringView(call.text).starts_with(text)) return call.fontColor;
    ADD_FAILURE() << "not painted: " << toolkit::ToUtf8(toolkit::String(text));
    return toolkit::clNone;
  }
};

// "/*" to "*/" over any number of lines, in green; all else plain.
class CommentHighlighter : public TCodeCustomHighlighter {
 public:
  explicit CommentHighlighter(toolkit::Component* owner) : TCodeCustomHighlighter(owner) {
    comment_ = new TCodeHighlighterAttributes(u"Comment", u"Comment");
    comment_->SetForeground(toolkit::clGreen);
    RegisterAttribute(comment_);
  }
  TCodeHighlighterAttributes* CommonAttribute(int index) const override { return index == 0 ? comment_ : nullptr; }
  bool ScanFinished() const override { return finished_; }
  TCodeHighlighterAttributes* TokenStyle() const override { return inToken_ ? comment_ : nullptr; }
  int TokenClass() const override { return 0; }
  TCodeRangeState LineEndState() const override { return inComment_; }
  void RestoreState(TCodeRangeState state) override { inComment_ = state; }
  void ClearState() override { inComment_ = 0; }

  void Next() override {
    const toolkit::StringView text = ScanText();
    const auto opens = [&](int at) { return text.substr(static_cast<std::size_t>(at)).starts_with(u"/*"); };
    const auto closes = [&](int at) { return text.substr(static_cast<std::size_t>(at)).starts_with(u"*/"); };
    const int length = static_cast<int>(text.size());
    tokenPos_ = run_;
    finished_ = run_ >= length;
    inToken_ = !finished_ && (inComment_ || opens(run_));
    if (inToken_) {
      if (!inComment_) run_ += 2;
      inComment_ = 1;
      while (run_ < length && !closes(run_)) ++run_;
      if (run_ < length) {
        run_ += 2;
        inComment_ = 0;
      }
    } else {
      while (run_ < length && !opens(run_)) ++run_;
    }
    TCodeCustomHighlighter::Next();
  }

 private:
  TCodeHighlighterAttributes* comment_;
  TCodeRangeState inComment_ = 0;
  bool inToken_ = false;
  bool finished_ = false;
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

// Line states are the highlighter's: two views with different highlighters
// must not read each other's.
TEST_F(CodeEditSharedBufferTest, EachViewColoursTheTextWithItsOwnHighlighter) {
  CommentHighlighter comments(nullptr);
  KeywordHighlighter keywords(nullptr);
  edit->SetHighlighter(&comments);
  edit->SetText(u"/*\r\nif x\r\n*/\r\nif y");
  auto view = MakeEditor();
  view->SetHighlighter(&keywords);
  view->ShareBufferOf(edit.get());
  EXPECT_EQ(ColourOf(*edit, u"if x"), toolkit::clGreen);
  EXPECT_EQ(ColourOf(*view, u"if"), keywords.keyword->Foreground());
  // Edits in either view: each rescans with its own highlighter.
  view->MoveCaretCollapse({1, 4});
  view->RunCommand(ecChar, u'/', nullptr);
  view->RunCommand(ecChar, u'*', nullptr);
  EXPECT_EQ(ColourOf(*edit, u"/*if y"), toolkit::clGreen);
  edit->MoveCaretCollapse({1, 3});
  edit->RunCommand(ecDeleteChar);
  EXPECT_EQ(ColourOf(*edit, u"/*if y"), toolkit::clGreen);
  EXPECT_EQ(ColourOf(*edit, u"if x"), toolkit::clGreen);
  EXPECT_EQ(ColourOf(*view, u"if"), keywords.keyword->Foreground());
  view->SetText(u"if a\r\n/*\r\nif b");
  EXPECT_EQ(ColourOf(*edit, u"if b"), toolkit::clGreen);
  EXPECT_NE(ColourOf(*edit, u"if a"), toolkit::clGreen);
  // The other way round: a view's states follow the lines that the owner
  // inserts and deletes.
  edit->SetHighlighter(&keywords);
  view->SetHighlighter(&comments);
  edit->SetText(u"a\r\n/*\r\nif b\r\n*/\r\nif c");
  edit->MoveCaretCollapse({1, 1});
  edit->RunCommand(ecLineBreak);
  edit->RunCommand(ecLineBreak);
  EXPECT_EQ(ColourOf(*view, u"if b"), toolkit::clGreen);
  EXPECT_NE(ColourOf(*view, u"if c"), toolkit::clGreen);
  edit->MoveCaretCollapse({1, 6});
  edit->RunCommand(ecDeleteLine);
  EXPECT_EQ(ColourOf(*view, u"if c"), toolkit::clGreen);
  // A view that stops sharing keeps the states in its own buffer again.
  auto other = MakeEditor();
  other->SetText(u"/*\r\nif z");
  other->ShareBufferOf(edit.get());
  other->SetHighlighter(&comments);
  other->ShareBufferOf(nullptr);
  EXPECT_EQ(ColourOf(*other, u"if z"), toolkit::clGreen);
  EXPECT_EQ(other->Lines().LineRange(0), 1);
}

// Linking a highlighter in one view changes no text: no view loses its
// selection.
TEST_F(CodeEditSharedBufferTest, LinkingAHighlighterKeepsEveryViewsSelection) {
  edit->SetText(u"one two\r\nthree");
  auto view = MakeEditor();
  view->ShareBufferOf(edit.get());
  edit->MoveCaretCollapse({3, 2});
  edit->SetSelection({2, 1}, {3, 2});
  view->MoveCaretCollapse({4, 2});
  view->SetSelection({1, 2}, {4, 2});
  KeywordHighlighter keywords(nullptr);
  edit->SetHighlighter(&keywords);
  view->SetHighlighter(&keywords);
  EXPECT_EQ(edit->SelectionAnchor(), (BufferPos{2, 1}));
  EXPECT_EQ(edit->CaretXY(), (BufferPos{3, 2}));
  EXPECT_EQ(view->SelectionAnchor(), (BufferPos{1, 2}));
  EXPECT_EQ(view->CaretXY(), (BufferPos{4, 2}));
  EXPECT_TRUE(edit->SelAvail());
  EXPECT_TRUE(view->SelAvail());
}

}  // namespace

}  // namespace code_edit_shared_buffer_test
