// A script editor beside the IDE's find box (a regular expression, coloured
// by its highlighter) and output box (the replacement), after Find Next has
// selected the first match: what the main form's search panel shows.
#include "ide/documents/script_edit.h"
#include "ide/find/find_replace.h"
#include "ide/find/memo.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/form.h"

using namespace toolkit;
using namespace ide;

int main() {
  Form form(nullptr);
  form.SetCaption(u"Find and replace demo");
  form.SetBounds(40, 40, 760, 420);

  auto* edit = new TfEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(8, 8, 440, 370);
  edit->SetTabTitle(u"none 0");
  edit->SetText(
      u"// Functions: named ones with \"qel\", recursion.\r\n"
      u"qel factorial(n)\r\n"
      u"  if n <= 1 then return 1; end if;\r\n"
      u"  return n * factorial(n - 1);\r\n"
      u"end qel;\r\n"
      u"\r\n"
      u"var double = x -> x * 2;\r\n"
      u"var add = (a, b) -> a + b;\r\n"
      u"?. \"10! = \" & factorial(10);\r\n");

  auto* findBox = new TMemo(&form);
  findBox->SetParent(&form);
  findBox->SetBounds(456, 8, 288, 100);
  findBox->GetFont().SetSize(10);
  findBox->SetRightEdge(70);
  findBox->SetRegexHighlighting(true);
  findBox->SetText(u"(?<name>\\w+)\\((\\w+|[0-9]{1,3})\\)\\s*;?");

  auto* outputBox = new TMemo(&form);
  outputBox->SetParent(&form);
  outputBox->SetBounds(456, 116, 288, 262);
  outputBox->ShowText(u"${name} of $2");

  form.Show();
  edit->SetFocus();
  DoSearch(kSearchFindNext, TfSearchToggles{}, findBox->Text(), outputBox->Text(), edit);
  TheApplication().Run();
  return 0;
}
