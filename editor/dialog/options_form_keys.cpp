// The key page of the options form: rows of bindings, the command box with
// completion as one types, and the two hot-key boxes.
#include "editor/base/scope_exit.h"
#include "editor/dialog/options_form.h"
#include "toolkit/core/strings.h"
#include "toolkit/core/virtual_keys.h"

namespace editor {

using namespace toolkit;

namespace {


// Folds only ASCII a-z to upper case. An empty prefix always matches, and a prefix longer than the
// text never does.
bool StartsWithNoCase(const String& text, const String& prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    Char a = text[i];
    Char b = prefix[i];
    if (a >= u'a' && a <= u'z') a = static_cast<Char>(a - 32);
    if (b >= u'a' && b <= u'z') b = static_cast<Char>(b - 32);
    if (a != b) return false;
  }
  return true;
}

}  // namespace

void TfmEditorOptionsDialog::FormShow() {
  // The box items and commandNumbers_ are rebuilt together so that item i always maps to
  // commandNumbers_[i].
  cKeyCommand->Items().Clear();
  commandNumbers_.clear();
  const auto add = [this](const String& text, TCodeEditorCommand command) {
    cKeyCommand->Items().Add(text);
    commandNumbers_.push_back(command);
  };
  if (UseExtendedStrings)
    ForEachCommandDisplayText([&](const String& text) { add(text, DisplayTextToCommand(text)); });
  else
    ForEachCommandIdent([&](const String& text) { add(text, CodeTextToCommand(text)); });
  if (GetAllUserCommands) {
    std::vector<TCodeUserCommand> commands;
    GetAllUserCommands(this, commands);
    for (const TCodeUserCommand& command : commands)
      if (command.command != ecNone) add(command.name, command.command);
  }
  PageControl1->SetActivePageIndex(0);
  // Reloads the edit boxes for the selected row, because the command list they look up has only
  // just been built.
  if (ListItem* row = KeyList->Selected()) KeyListSelectItem(KeyList, row, true);
}

String TfmEditorOptionsDialog::CommandText(TCodeEditorCommand command) const {
  // User commands take their name from the handler and default to "User Command". The const_cast
  // exists only because the handler expects a non-const sender.
  if (command >= ecUserFirst) {
    String name = u"User Command";
    if (GetUserCommand) GetUserCommand(const_cast<TfmEditorOptionsDialog*>(this), command, name);
    return name;
  }
  const String code = CommandToCodeText(command);
  return UseExtendedStrings ? CodeTextToDisplayText(code) : code;
}

TCodeEditKeyStroke* TfmEditorOptionsDialog::RowBinding(ListItem* row) const {
  return row ? static_cast<TCodeEditKeyStroke*>(row->Data()) : nullptr;
}

void TfmEditorOptionsDialog::ShowRow(ListItem& row) {
  const TCodeEditKeyStroke* binding = RowBinding(&row);
  row.SetCaption(CommandText(binding->Command()));
  // The second key is shown only when a first one exists, separated from it by a space.
  String keys = binding->ShortCut() ? ShortCutToText(binding->ShortCut()) : String();
  if (binding->ShortCut() && binding->ShortCut2()) {
    keys += u' ';
    keys += ShortCutToText(binding->ShortCut2());
  }
  row.SetSubItem(0, keys);
}

bool TfmEditorOptionsDialog::ChosenCommand(TCodeEditorCommand& command) {
  int index = cKeyCommand->ItemIndex();
  // When no item is selected, text typed in the box is looked up instead. An unknown text, or an
  // index with no matching number, yields false.
  if (index < 0) index = cKeyCommand->Items().IndexOf(cKeyCommand->Text());
  if (index < 0 || index >= static_cast<int>(commandNumbers_.size())) return false;
  command = commandNumbers_[static_cast<std::size_t>(index)];
  return true;
}

bool TfmEditorOptionsDialog::RowDiffers(ListItem* row) {
  const TCodeEditKeyStroke* binding = RowBinding(row);
  if (!binding) return false;
  // Compares the box's text with the row's command name, so differing text or either key counts as
  // a pending edit.
  return cKeyCommand->Text() != CommandText(binding->Command()) || hkKey1->HotKey() != binding->ShortCut() ||
         hkKey2->HotKey() != binding->ShortCut2();
}

void TfmEditorOptionsDialog::KeyListSelectItem(Object*, ListItem* item, bool selected) {
  if (!item) return;
  if (!selected) {
    // Forgets the row only if it is the one being edited, so deselecting another row keeps the
    // current one.
    if (item == currentRow_) currentRow_ = nullptr;
    return;
  }
  currentRow_ = item;
  // A row being added takes the box's command and keys, not the other way round.
  if (adding_) return;
  const TCodeEditKeyStroke* binding = RowBinding(item);
  cKeyCommand->SetText(CommandText(binding->Command()));
  const int index = cKeyCommand->Items().IndexOf(cKeyCommand->Text());
  if (index >= 0) cKeyCommand->SetItemIndex(index);
  hkKey1->SetHotKey(binding->ShortCut());
  hkKey2->SetHotKey(binding->ShortCut2());
}

void TfmEditorOptionsDialog::KeyListChanging(Object*, ListItem* item, bool&) {
  // Before the selection leaves the current row, a pending edit is committed. checkingRow_ blocks
  // re-entry while UpdateKey changes the list, and TemporaryValue restores the flag afterwards.
  if (checkingRow_ || adding_ || item != currentRow_ || !RowDiffers(item)) return;
  const auto checking = TemporaryValue(checkingRow_, true);
  UpdateKey();
}

void TfmEditorOptionsDialog::UpdateKey() {
  // With no row to update, the boxes' contents become a new binding.
  if (!currentRow_) return btnAddKeyClick(btnAddKey);
  TCodeEditorCommand command = ecNone;
  if (!ChosenCommand(command)) return;
  TCodeEditKeyStroke* binding = RowBinding(currentRow_);
  // Both keys or neither: a refused pair leaves the binding as it was.
  const toolkit::ShortCut first = hkKey1->HotKey() != 0 ? hkKey1->HotKey() : binding->ShortCut();
  const toolkit::ShortCut second = hkKey2->HotKey() != 0 ? hkKey2->HotKey() : binding->ShortCut2();
  binding->SetShortCuts(first, second);
  // Set after the keys, so a pair that throws leaves the command unchanged too.
  binding->SetCommand(command);
  ShowRow(*currentRow_);
}

void TfmEditorOptionsDialog::btnUpdateKeyClick(Object*) { UpdateKey(); }

void TfmEditorOptionsDialog::btnAddKeyClick(Object*) {
  TCodeEditKeyStroke* binding = keystrokes_.Add();
  ListItem* row = KeyList->AddItem();
  row->SetData(binding);
  {
    const auto adding = TemporaryValue(adding_, true);
    // While adding_ is set, the selection handler records the row but does not load the new, empty
    // binding into the boxes. KeyListChanging also skips committing.
    KeyList->SetSelected(row);
  }
  try {
    UpdateKey();
  } catch (...) {
    // A binding the keys could not be given is not kept.
    currentRow_ = nullptr;
    KeyList->DeleteItem(row->Index());
    delete binding;
    throw;
  }
  if (KeyList->CanFocus()) KeyList->SetFocus();
}

// currentRow_ is cleared before the row and its binding go, so that nothing keeps pointing at
// them.
void TfmEditorOptionsDialog::btnRemKeyClick(Object*) {
  ListItem* row = KeyList->Selected();
  if (!row) return;
  TCodeEditKeyStroke* binding = RowBinding(row);
  currentRow_ = nullptr;
  KeyList->DeleteItem(row->Index());
  delete binding;
}

void TfmEditorOptionsDialog::cKeyCommandExit(Object*) {
  if (cKeyCommand->Items().IndexOf(cKeyCommand->Text()) >= 0) return;
  // Text that matches no item is replaced with ecNone's name.
  cKeyCommand->SetText(CommandText(ecNone));
}

void TfmEditorOptionsDialog::cKeyCommandKeyPress(Object*, Char& key) {
  // Control characters such as backspace pass through untouched.
  if (key < u' ') return;
  // Forms the text before the caret plus the new key. With "ab" typed and the caret at 2, pressing
  // 'c' gives "abc"; an item "ABCDE" then fills the box with "DE" selected, so the next key
  // overwrites it. Setting key to 0 swallows the press.
  const String typed = cKeyCommand->Text().substr(0, static_cast<std::size_t>(cKeyCommand->SelStart())) + key;
  for (int i = 0; i < cKeyCommand->Items().Count(); ++i) {
    const String& text = cKeyCommand->Items()[i];
    if (!StartsWithNoCase(text, typed)) continue;
    cKeyCommand->SetItemIndex(i);
    cKeyCommand->SetText(text);
    cKeyCommand->Select(static_cast<int>(typed.size()), static_cast<int>(text.size() - typed.size()));
    key = 0;
    return;
  }
}

void TfmEditorOptionsDialog::cKeyCommandKeyUp(Object*, std::uint16_t& key, ShiftState) {
  if (key == toolkit::vk::Return) UpdateKey();
}

void TfmEditorOptionsDialog::btnOkClick(Object*) {
  // A pending edit of the selected row is kept; with no row there is none.
  if (currentRow_ && RowDiffers(currentRow_)) UpdateKey();
  SetModalResult(mrOk);
}

}  // namespace editor
