// One editor painted with what the gutter and the rows can show: a keyword
// highlighter, line numbers, two bookmarks, the caret line's colour, a line
// in special colours, special characters, the right edge, and a search hit
// found through a plain-text engine and selected.
#include "editor/control/code_edit.h"
#include "editor/control/plain_search.h"
#include "keyword_highlighter.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/form.h"

using namespace toolkit;
using namespace editor;

namespace {

struct BreakpointLine {
  void Colors(Object*, int line, bool& special, Color& foreground, Color& background) {
    if (line != 7) return;
    special = true;
    foreground = clWhite;
    background = clMaroon;
  }
};

}  // namespace

int main() {
  Form form(nullptr);
  form.SetCaption(u"Editor painting demo");
  form.SetBounds(40, 40, 720, 420);

  KeywordHighlighter highlighter(nullptr);
  highlighter.space->SetForeground(clGray);
  editor::TCodeEditPlainSearch engine(nullptr);
  BreakpointLine breakpoint;

  auto* edit = new TCustomCodeEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(10, 10, 690, 360);
  edit->Gutter().SetShowLineNumbers(true);
  edit->Gutter().SetDigitCount(2);
  edit->Gutter().SetWidth(edit->Gutter().PaintedWidth(edit->CharWidth()) + 14);
  edit->SetHighlighter(&highlighter);
  edit->SetSearchEngine(&engine);
  edit->SetRightEdge(40);
  edit->SetActiveLineColor(0xE0FFFF);
  edit->OnLineColors = TCodeLineColorsEvent(&breakpoint, &BreakpointLine::Colors);
  edit->SetText(
      u"// greet everyone on the list\r\n"
      u"function greet(names) {\r\n"
      u"  var count = 0\r\n"
      u"  while (count < 10) {\r\n"
      u"\tprint(names[count])\r\n"
      u"    count = count + 1\r\n"
      u"  }\r\n"
      u"  return count\r\n"
      u"}\r\n"
      u"var total = greet(list)  // the search finds \"total\" here\r\n");
  edit->PlaceBookmark(1, 1, 2);
  edit->PlaceBookmark(2, 1, 8);
  edit->SetOptions(edit->Options() | eoShowSpecialChars);

  form.Show();
  edit->SetFocus();
  edit->SetCaretXY({1, 1});
  edit->FindReplace(u"total", u"", 0);
  TheApplication().Run();
  return 0;
}
