// Two editors showing one buffer, with the standard edit and search
// actions in a menu. Text typed into the lower view shows in the upper
// one; the find action opens the system's find dialog on the focused
// editor, and its first "Find Next" selects the match.
#include <string_view>

#include "editor/control/code_edit.h"
#include "toolkit/controls/action_link.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/standard_actions.h"
#include "toolkit/win32/windows_api.h"

using namespace toolkit;
using editor::TCustomCodeEdit;

namespace {

// Creates a T with the form as its constructor argument, enters it in the action list, then adds a
// new item under menu and links the item to the action; the new action is returned so callers can
// set it up further.
template <class T>
T* AddAction(Form& form, ActionList& actions, MenuItem& menu) {
  auto* action = new T(&form);
  action->SetActionList(&actions);
  auto* item = new MenuItem(&form);
  menu.Add(item);
  LinkAction(*item, *action);
  return action;
}

}  // namespace

int main() {
  Form form(nullptr);
  form.SetCaption(u"Shared buffer and standard actions");
  form.SetBounds(40, 40, 720, 460);
  auto* actions = new ActionList(&form);
  auto* menu = new MainMenu(&form);
  auto* edit = new MenuItem(&form);
  edit->SetCaption(u"&Edit");
  menu->Items().Add(edit);
  auto* search = new MenuItem(&form);
  search->SetCaption(u"&Search");
  menu->Items().Add(search);
  AddAction<EditCut>(form, *actions, *edit);
  AddAction<EditCopy>(form, *actions, *edit);
  AddAction<EditPaste>(form, *actions, *edit);
  AddAction<EditDelete>(form, *actions, *edit);
  AddAction<EditSelectAll>(form, *actions, *edit);
  AddAction<EditUndo>(form, *actions, *edit);
  auto* find = AddAction<SearchFind>(form, *actions, *search);
  // Given the find action, Find Next reuses the search text of the find action's dialog.
  AddAction<SearchFindNext>(form, *actions, *search)->SetSearchFindAction(find);
  AddAction<SearchReplace>(form, *actions, *search);
  menu->SetWindow(&form);

  auto* upper = new TCustomCodeEdit(&form);
  upper->SetParent(&form);
  upper->SetBounds(10, 10, 690, 180);
  upper->Gutter().SetShowLineNumbers(true);
  upper->SetText(
      u"function greet(name) {\r\n  print(\"hello \" + name);\r\n}\r\n\r\nvar names = [\"ann\", \"bo\"];\r\n"
      u"for (n in names) greet(n);");
  auto* lower = new TCustomCodeEdit(&form);
  lower->SetParent(&form);
  lower->SetBounds(10, 200, 690, 180);
  lower->Gutter().SetShowLineNumbers(true);
  // Both editors now show upper's buffer, so the characters typed into lower at 505 appear in
  // upper too.
  lower->ShareBufferOf(upper);

  form.Show();
  lower->SetFocus();
  lower->MoveCaretCollapse({1, 7});
  // Each character goes through ecChar as a keystroke would, at the caret set just above.
  for (char16_t c : std::u16string_view(u"greet(\"cy\"); // typed below, shown above"))
    lower->RunCommand(editor::ecChar, c, nullptr);
  lower->RunCommand(editor::ecLineBreak);
  lower->MoveCaretCollapse({1, 1});
  // The search text is filled in before Execute so the dialog opens with it.
  find->Dialog().FindText = u"greet";
  find->Execute();
  // Processing messages lets the find dialog appear before it is looked up.
  TheApplication().ProcessMessages();
  // "#32770" is the Windows dialog class; the first such window is taken to be the find dialog,
  // moved clear of the editors, and sent a click on IDOK, its Find Next button.
  if (HWND dialog = ::FindWindowW(L"#32770", nullptr)) {
    ::SetWindowPos(dialog, nullptr, 300, 330, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
  }
  TheApplication().Run();
  return 0;
}
