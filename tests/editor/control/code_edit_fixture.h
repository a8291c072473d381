// An editor control in a form on the headless backend, sized to whole
// character cells, and a notation for text with its caret and selection:
// "|" is the caret, "{" the selection's anchor and "~" a column past the
// line's end that holds no character; the rest is the text, in UTF-8.
#pragma once
#include <memory>
#include <string>

#include "../../toolkit/headless_fixture.h"
#include "editor/control/code_edit.h"
#include "toolkit/controls/form.h"
#include "toolkit/core/text.h"

class CodeEditTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    form = std::make_unique<toolkit::Form>(nullptr);
    form->SetBounds(0, 0, 800, 600);
    edit = std::make_unique<editor::TCustomCodeEdit>(nullptr);
    edit->SetParent(form.get());
    edit->HandleNeeded();
    SizeTo(40, 10);
  }
  void TearDown() override {
    edit.reset();
    form.reset();
  }

  // Whole cells: columns x rows of text beside the gutter.
  void SizeTo(int columns, int rows) {
    const toolkit::Rect client = edit->ClientRect();
    const int extraWidth = edit->Width() - client.Width();
    const int extraHeight = edit->Height() - client.Height();
    edit->SetBounds(0, 0, edit->Gutter().Width() + 2 + columns * edit->CharWidth() + extraWidth,
                    rows * edit->LineHeight() + extraHeight);
  }

  // Loads the marked text and places caret and selection.
  void Load(const std::string& marked) {
    editor::BufferPos caret{1, 1};
    editor::BufferPos anchor{0, 0};
    toolkit::String text;
    editor::BufferPos at{1, 1};
    for (char16_t c : toolkit::FromUtf8(marked)) {
      if (c == u'|') {
        caret = at;
      } else if (c == u'{') {
        anchor = at;
      } else if (c == u'~') {
        ++at.Char;
      } else if (c == u'\n') {
        text += u"\r\n";
        at = {1, at.Line + 1};
      } else {
        text += c;
        ++at.Char;
      }
    }
    edit->SetText(text);
    edit->ClearUndo();
    edit->MoveCaretCollapse(caret);
    if (anchor.Line > 0) edit->SetSelection(anchor, caret);
  }

  // The text with its marks, lines joined by "\n".
  std::string Marked() const {
    toolkit::String out;
    const editor::BufferPos caret = edit->CaretXY();
    const editor::BufferPos anchor = edit->SelectionAnchor();
    const bool selection = edit->SelAvail();
    const int count = std::max(edit->Lines().Count(), 1);
    for (int line = 1; line <= count; ++line) {
      if (line > 1) out += u'\n';
      const toolkit::StringView text = edit->LineText(line);
      const int last = std::max({static_cast<int>(text.size()) + 1, caret.Line == line ? caret.Char : 0,
                                 selection && anchor.Line == line ? anchor.Char : 0});
      for (int column = 1; column <= last; ++column) {
        if (selection && anchor == editor::BufferPos{column, line}) out += u'{';
        if (caret == editor::BufferPos{column, line}) out += u'|';
        if (column <= static_cast<int>(text.size()))
          out += text[static_cast<std::size_t>(column - 1)];
        else if (column < last)
          out += u'~';
      }
    }
    return toolkit::ToUtf8(out);
  }

  // Another editor in the form, its text selected from anchor to end in a mode.
  std::unique_ptr<editor::TCustomCodeEdit> OtherEditor(const char16_t* text, editor::BufferPos anchor,
                                                       editor::BufferPos end, editor::TCodeSelectionMode mode) {
    auto other = std::make_unique<editor::TCustomCodeEdit>(nullptr);
    other->SetParent(form.get());
    other->SetText(text);
    other->SetActiveSelectionMode(mode);
    other->SetSelection(anchor, end);
    return other;
  }

  // A visible mark of the host's own on a line, in the editor's list.
  editor::TCodeEditMark* AddMark(int line) {
    auto* mark = new editor::TCodeEditMark(edit.get());
    mark->SetLine(line);
    mark->SetVisible(true);
    edit->Marks().Add(mark);
    return mark;
  }

  std::unique_ptr<toolkit::Form> form;
  std::unique_ptr<editor::TCustomCodeEdit> edit;
};
