// A form with two editors. The left one is typed into through posted key
// and character messages, as the keyboard would; then a column over lines
// that end in tabs is copied and pasted below them, and the column stays
// selected. The right one wraps its long lines at the window's edge.
#include <string_view>

#include "editor/control/code_edit.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/form.h"
#include "toolkit/win32/windows_api.h"

using namespace toolkit;
using editor::TCustomCodeEdit;

namespace {

void PostTyping(TCustomCodeEdit& edit, std::u16string_view text) {
  const HWND window = reinterpret_cast<HWND>(edit.Handle());
  for (char16_t c : text) {
    // Enter and Backspace come as the key and then the character that the
    // keyboard's translation makes of it, which the editor drops.
    if (c == u'\n') {
      ::PostMessageW(window, WM_KEYDOWN, VK_RETURN, 1);
      ::PostMessageW(window, WM_CHAR, u'\r', 1);
    } else if (c == u'\b') {
      ::PostMessageW(window, WM_KEYDOWN, VK_BACK, 1);
      ::PostMessageW(window, WM_CHAR, u'\b', 1);
    } else {
      ::PostMessageW(window, WM_CHAR, c, 1);
    }
  }
}

}  // namespace

int main() {
  Form form(nullptr);
  form.SetCaption(u"Editor demo");
  form.SetBounds(40, 40, 760, 420);

  auto* typed = new TCustomCodeEdit(&form);
  typed->SetParent(&form);
  typed->SetBounds(10, 10, 360, 360);
  typed->Gutter().SetShowLineNumbers(true);

  auto* wrapped = new TCustomCodeEdit(&form);
  wrapped->SetParent(&form);
  wrapped->SetBounds(380, 10, 360, 360);
  wrapped->SetText(
      u"Word wrap keeps every line inside the window: this sentence is far too long for one row, "
      u"so it continues on the rows below it.\r\n"
      u"short line\r\n"
      u"function wrap(text, width) { return text.split(\" \").reduce((rows, word) => rows, []); }");
  wrapped->SetWordWrap(true);

  form.Show();
  typed->SetFocus();
  PostTyping(*typed,
             u"function greet(name) {\n  print(\"hello \" + name);\n\b}\n\nvar names = [\"ann\", \"bo\"];\n"
             u"for (n in names) greet(n);\n");
  TheApplication().ProcessMessages();
  typed->SetTabWidth(4);
  typed->RunCommand(editor::ecEditorBottom);
  typed->InsertInMode(editor::smNormal, u"\r\nname\tbo\t\r\nid\t\r\nx\t\t\r\ncolumns\r\n", true);
  // Display columns 3 to 8 of lines 8 to 11: short lines and tabs that end
  // lines fill with blanks to the column's width.
  typed->SetSelectionMode(editor::smColumn);
  typed->MoveCaret({8, 11});
  typed->SetSelection({3, 8}, {8, 11});
  typed->RunCommand(editor::ecCopy);
  typed->RunCommand(editor::ecEditorBottom);
  typed->RunCommand(editor::ecLineBreak);
  typed->MoveCaret({3, typed->Lines().Count()});
  typed->RunCommand(editor::ecPaste);
  typed->MoveCaret({8, 11});
  typed->SetSelection({3, 8}, {8, 11});
  TheApplication().Run();
  return 0;
}
