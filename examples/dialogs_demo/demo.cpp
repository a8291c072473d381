// A form shaped like an options dialog, with every dialog widget: labels,
// edit boxes with up-downs, a memo, check boxes and radio buttons in group
// boxes, both kinds of combo box, a list box and a two-column list view.
// The buttons at the bottom open the open, save, colour and font dialogs
// and a message box; what was chosen shows in the status label.
#include "toolkit/controls/application.h"
#include "toolkit/controls/buttons.h"
#include "toolkit/controls/caption_controls.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/common_dialogs.h"
#include "toolkit/controls/custom_edit.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/list_view.h"
#include "toolkit/controls/up_down.h"

using namespace toolkit;

namespace {

// Creates a T with the form as its constructor argument but places it under parent, which may be a
// group box instead of the form; left and top are taken within that parent, as the group-box
// children at 274 and 285 show.
template <class T>
T* Place(Form& form, WinControl* parent, int left, int top, int width, int height) {
  auto* control = new T(&form);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

Label* AddLabel(Form& form, WinControl* parent, int left, int top, const String& caption) {
  auto* label = Place<Label>(form, parent, left, top, 0, 0);
  label->SetCaption(caption);
  return label;
}

Edit* AddNumber(Form& form, WinControl* parent, int top, const String& caption, int value) {
  // The label sits 3 pixels below the edit's top so its text lines up roughly with the text of the
  // 21-pixel edit beside it.
  AddLabel(form, parent, 12, top + 3, caption);
  auto* edit = Place<Edit>(form, parent, 110, top, 50, 21);
  auto* upDown = Place<UpDown>(form, parent, 0, 0, 16, 21);
  // The range is set before the position, so the callers' values (80, 0 and 8) all fall inside 0
  // to 1000.
  upDown->SetRange(0, 1000);
  upDown->SetPosition(value);
  upDown->SetAssociate(edit);
  // Only the edit is handed back; the callers in main ignore it.
  return edit;
}

// Holds the controls and dialogs the button handlers use; main fills every pointer before the form
// is shown, and each handler dereferences them without a check.
struct Demo : Object {
  Form* form = nullptr;
  Label* status = nullptr;
  OpenDialog* open = nullptr;
  SaveDialog* save = nullptr;
  ColorDialog* colors = nullptr;
  FontDialog* fonts = nullptr;

  // Every handler ends by replacing the status caption, so it always shows the last button's
  // outcome.
  void Show(const String& text) { status->SetCaption(text); }
  void Open(Object*) {
    // Execute answers false when the dialog is cancelled; returning the void Show call ends the
    // handler there.
    if (!open->Execute()) return Show(u"Open: cancelled");
    String text = u"Open:";
    // With AllowMultiSelect set at 335, Files can hold several names, each appended after a space,
    // for example "Open: one.qel two.qel".
    for (int i = 0; i < open->Files().Count(); ++i) {
      text += u' ';
      text += open->Files()[i];
    }
    Show(text);
  }
  // The String wrapper gives both branches of the conditional the same type, since u"Save: " +
  // FileName is already a String and the bare literal is not.
  void Save(Object*) { Show(save->Execute() ? u"Save: " + save->FileName : String(u"Save: cancelled")); }
  void Colour(Object*) {
    if (!colors->Execute()) return Show(u"Colour: cancelled");
    // The chosen colour goes into the status label's font, so the caption set next is drawn in it.
    status->GetFont().SetColor(colors->SelectedColor);
    Show(u"Colour chosen");
  }
  void Font(Object*) {
    if (!fonts->Execute()) return Show(u"Font: cancelled");
    // Assign copies the dialog's font into the label's; the caption then reports it, for example
    // "Courier New 10pt".
    status->GetFont().Assign(&fonts->GetFont());
    Show(fonts->GetFont().Name() + u" " + IntToString(fonts->GetFont().Size()) + u"pt");
  }
  void Close(Object*) { form->Close(); }
  void Ask(Object*) {
    // DefButton3 makes Cancel the default button; any answer other than Yes or No is reported as
    // Cancel at 251.
    const int answer = MessageBox(u"[demo.qel] was modified, save changes now?", u"Confirmation",
                                  mb::YesNoCancel | mb::IconQuestion | mb::DefButton3);
    Show(answer == id::Yes ? u"Answered Yes" : answer == id::No ? u"Answered No" : u"Answered Cancel");
  }
};

// Every button shares top 392 and a size of 84 by 25; the lefts given in main step by 92, leaving
// 8-pixel gaps.
Button* AddButton(Form& form, int left, const String& caption, Demo& demo, void (Demo::*handler)(Object*)) {
  auto* button = Place<Button>(form, &form, left, 392, 84, 25);
  button->SetCaption(caption);
  // The handler is bound to demo, a local of main that stays alive until Run returns.
  button->OnClick = NotifyEvent(&demo, handler);
  return button;
}

}  // namespace

int main() {
  Form form(nullptr);
  form.SetCaption(u"Dialog widgets");
  form.SetBounds(40, 40, 640, 480);
  form.GetFont().SetName(u"Tahoma");

  auto* gutter = Place<GroupBox>(form, &form, 8, 8, 200, 150);
  gutter->SetCaption(u"Gutter");
  // The loop ticks the first three boxes and leaves "Show leading zeros" clear (i != 3).
  const Char* checks[] = {u"Visible", u"Autosize", u"Show line numbers", u"Show leading zeros"};
  for (int i = 0; i < 4; ++i) {
    // The boxes start 22 pixels down inside the group box, clear of its caption, and step 22
    // pixels apart.
    auto* check = Place<CheckBox>(form, gutter, 12, 22 + i * 22, 170, 17);
    check->SetCaption(checks[i]);
    check->SetChecked(i != 3);
  }
  auto* fontLabel = AddLabel(form, gutter, 12, 114, u"Courier New 8pt");
  // Only this label's font face changes; the other controls keep the form's Tahoma.
  fontLabel->GetFont().SetName(u"Courier New");

  auto* caret = Place<GroupBox>(form, &form, 8, 166, 200, 90);
  caret->SetCaption(u"Caret");
  const Char* radios[] = {u"Vertical Line", u"Block", u"Half Block"};
  for (int i = 0; i < 3; ++i) {
    auto* radio = Place<RadioButton>(form, caret, 12, 20 + i * 22, 150, 17);
    radio->SetCaption(radios[i]);
    if (i == 0) radio->SetChecked(true);
  }

  auto* numbers = Place<GroupBox>(form, &form, 8, 264, 200, 120);
  numbers->SetCaption(u"Numbers");
  AddNumber(form, numbers, 20, u"Right edge:", 80);
  AddNumber(form, numbers, 50, u"Line spacing:", 0);
  AddNumber(form, numbers, 80, u"Tab width:", 8);

  AddLabel(form, &form, 220, 12, u"Insert caret:");
  auto* insertCaret = Place<ComboBox>(form, &form, 320, 8, 150, 21);
  // DropDownList restricts the combo to its items, so an item index selects here, while the
  // default-style combo at 302 takes free text through SetText.
  insertCaret->SetStyle(ComboStyle::DropDownList);
  // SetText splits at each newline into four items; index 0 selects "Vertical Line".
  insertCaret->Items().SetText(u"Vertical Line\nHorizontal Line\nHalf Block\nBlock");
  insertCaret->SetItemIndex(0);
  AddLabel(form, &form, 220, 40, u"Command:");
  auto* command = Place<ComboBox>(form, &form, 320, 36, 150, 21);
  command->Items().SetText(u"ecUp\necDown\necLeft\necRight");
  command->SetText(u"ecLeft");

  auto* keys = Place<ListView>(form, &form, 220, 66, 404, 150);
  keys->AddColumn(u"Command", 200);
  keys->AddColumn(u"Keystroke", 180);
  const Char* bindings[][2] = {{u"ecUp", u"Up"}, {u"ecDown", u"Down"}, {u"ecLeft", u"Left"},
                               {u"ecRight", u"Right"}, {u"ecSelectAll", u"Ctrl+A"}};
  // The update bracket covers all five additions so the view is not redrawn after each one.
  keys->BeginUpdate();
  for (const auto& binding : bindings) {
    ListItem* item = keys->AddItem();
    item->SetCaption(binding[0]);
    // The caption fills the Command column and sub-item 0 the Keystroke column.
    item->SetSubItem(0, binding[1]);
  }
  keys->EndUpdate();
  keys->SetItemIndex(0);

  auto* files = Place<ListBox>(form, &form, 220, 224, 150, 100);
  files->Items().SetText(u"one.qel\ntwo.qel\nthree.qel");
  files->SetItemIndex(1);
  auto* memo = Place<Memo>(form, &form, 378, 224, 246, 100);
  memo->SetScrollBars(ScrollStyle::Vertical);
  // Lines are separated by CR LF, as the Windows multi-line edit expects.
  memo->SetText(u"A memo of several lines:\r\nthe second line\r\nand the third.");
  auto* name = Place<Edit>(form, &form, 220, 332, 404, 21);
  name->SetText(u"A single-line edit box");

  Demo demo;
  demo.form = &form;
  demo.status = AddLabel(form, &form, 220, 362, u"Press a button below.");
  demo.open = new OpenDialog(&form);
  demo.open->Title = u"Open";
  demo.open->Filter = u"Qel Source Code (*.qel)|*.qel|All Files (*.*)|*.*";
  // AllowMultiSelect is what lets Open list several files.
  demo.open->Options = of::AllowMultiSelect | of::FileMustExist | of::HideReadOnly;
  demo.save = new SaveDialog(&form);
  demo.save->Title = u"Save As";
  // DefaultExt supplies "qel" when the typed name has no extension.
  demo.save->DefaultExt = u"qel";
  demo.save->Filter = u"Qel Source Code (*.qel)|*.qel";
  demo.save->Options = of::OverwritePrompt | of::PathMustExist | of::HideReadOnly;
  demo.colors = new ColorDialog(&form);
  demo.fonts = new FontDialog(&form);
  AddButton(form, 8, u"Open...", demo, &Demo::Open);
  AddButton(form, 100, u"Save as...", demo, &Demo::Save);
  AddButton(form, 192, u"Colour...", demo, &Demo::Colour);
  AddButton(form, 284, u"Font...", demo, &Demo::Font);
  AddButton(form, 376, u"Ask...", demo, &Demo::Ask);
  // SetDefault lets Enter press Close, which closes the form and ends Run.
  AddButton(form, 540, u"Close", demo, &Demo::Close)->SetDefault(true);

  form.Show();
  TheApplication().Run();
  return 0;
}
