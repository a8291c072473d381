// The dialog widgets on the system's controls and the common dialogs under
// their own modal loops: a thread timer finds the dialog and presses its
// buttons. With QEL_SCREENSHOT set, the form with every widget is written
// to that file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "toolkit/controls/buttons.h"
#include "toolkit/controls/caption_controls.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/common_dialogs.h"
#include "toolkit/controls/custom_edit.h"
#include "toolkit/controls/find_dialogs.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/list_view.h"
#include "toolkit/controls/up_down.h"
#include "toolkit/win32/windows_api.h"

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include "win32_pump.h"
#include "win32_screenshot.h"

using namespace toolkit;

namespace {

// The platform window behind a control, for the raw Win32 calls below.
HWND H(WinControl* control) { return reinterpret_cast<HWND>(control->Handle()); }

// Class names longer than 63 characters would be cut short; the names compared here are shorter.
std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return name;
}

// Holds one of each dialog widget on a single form and counts what their events report. It derives
// from Object so its methods can serve as event handlers. The form owns every control, and the
// check box, radio button, label, edit and up-down sit inside the group box.
struct WidgetForm : Object {
  WidgetForm() : form(new Form(nullptr)) {
    form->SetCaption(u"Dialog widgets");
    form->SetBounds(40, 40, 520, 360);
    group = Add<GroupBox>(form.get(), 8, 8, 200, 120);
    group->SetCaption(u"Options");
    check = Add<CheckBox>(group, 12, 22, 150, 17);
    check->SetCaption(u"Word wrap");
    check->OnClick = NotifyEvent(this, &WidgetForm::Clicked);
    radio = Add<RadioButton>(group, 12, 44, 150, 17);
    radio->SetCaption(u"Block");
    label = Add<Label>(group, 12, 70, 0, 0);
    label->SetCaption(u"Tab width:");
    number = Add<Edit>(group, 90, 66, 50, 21);
    upDown = Add<UpDown>(group, 0, 0, 16, 21);
    // The range 1..16 and the position 8 are set before the edit is associated, and the first test
    // reads 8 back from the edit.
    upDown->SetRange(1, 16);
    upDown->SetPosition(8);
    upDown->SetAssociate(number);
    combo = Add<ComboBox>(form.get(), 220, 8, 150, 21);
    // SetText splits the text at line breaks into two items, so index 1 is ecDown.
    combo->Items().SetText(u"ecUp\necDown");
    // OnKeyPress sees each key before the combo box uses it, and Typed may cancel the key;
    // OnChange counts text changes.
    combo->OnKeyPress = KeyPressEvent(this, &WidgetForm::Typed);
    combo->OnChange = NotifyEvent(this, &WidgetForm::Changed);
    list = Add<ListBox>(form.get(), 220, 40, 150, 60);
    list->Items().SetText(u"one\ntwo\nthree");
    view = Add<ListView>(form.get(), 8, 136, 362, 100);
    view->AddColumn(u"Command", 180);
    view->AddColumn(u"Keystroke", 150);
    for (const Char* caption : {u"ecUp", u"ecDown"}) view->AddItem()->SetCaption(caption);
    // The second row gets Down as its first subitem, under Keystroke.
    view->Items(1)->SetSubItem(0, u"Down");
    view->OnSelectItem = ListSelectItemEvent(this, &WidgetForm::Selected);
    memo = Add<Memo>(form.get(), 380, 8, 120, 92);
    memo->SetText(u"one\r\ntwo");
    edit = Add<Edit>(form.get(), 8, 244, 362, 21);
    edit->OnChange = NotifyEvent(this, &WidgetForm::Changed);
    ok = Add<Button>(form.get(), 8, 280, 75, 25);
    ok->SetCaption(u"OK");
    // This modal result is what ends ShowModal with mrOk in the modal test.
    ok->SetModalResult(mrOk);
  }
  template <class T>
  T* Add(WinControl* parent, int left, int top, int width, int height) {
    auto* control = new T(form.get());
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
  }
  void Clicked(Object*) { ++clicks; }
  void Changed(Object*) { ++changes; }
  // Appends every key to typed, then clears '!' to 0 so the control drops it. Typing e and !
  // therefore logs both keys but leaves the text as e.
  void Typed(Object*, Char& key) {
    typed += key;
    if (key == u'!') key = 0;
  }
  // Only selections are kept; a deselect leaves chosen as it was.
  void Selected(Object*, ListItem* item, bool selected) {
    if (selected) chosen = item;
  }

  std::unique_ptr<Form> form;
  GroupBox* group;
  CheckBox* check;
  RadioButton* radio;
  Label* label;
  Edit* number;
  UpDown* upDown;
  ComboBox* combo;
  ListBox* list;
  ListView* view;
  Memo* memo;
  Edit* edit;
  Button* ok;
  int clicks = 0;
  int changes = 0;
  String typed;
  ListItem* chosen = nullptr;
};

TEST(Win32DialogWidgets, EachWidgetIsTheSystemsControlAndHearsTheUser) {
  WidgetForm w;
  w.form->Show();
  // The children are examined only once the system reports the form visible.
  ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(H(w.form.get())) != 0; }));
  EXPECT_EQ(ClassOf(H(w.check)), L"Button");
  EXPECT_EQ(ClassOf(H(w.number)), L"Edit");
  EXPECT_EQ(ClassOf(H(w.combo)), L"ComboBox");
  EXPECT_EQ(ClassOf(H(w.list)), L"ListBox");
  EXPECT_EQ(ClassOf(H(w.view)), L"SysListView32");
  EXPECT_EQ(ClassOf(H(w.upDown)), L"msctls_updown32");
  wchar_t shown[16] = {};
  ::GetWindowTextW(H(w.number), shown, 16);
  // The associated edit shows the up-down's position, 8, as text.
  EXPECT_STREQ(shown, L"8");

  // The user's typing reaches the model, whole however long.
  ::SendMessageW(H(w.edit), WM_CHAR, L'x', 0);
  EXPECT_EQ(w.edit->Text(), u"x");
  EXPECT_TRUE(w.edit->Modified());
  EXPECT_EQ(w.changes, 1);
  const std::wstring longText(100000, L'q');
  ::SetWindowTextW(H(w.edit), longText.c_str());
  // A text of 100000 characters set through the system comes back at full length.
  EXPECT_EQ(w.edit->Text().size(), 100000u);
  // Select takes a start and a length: EM_GETSEL answers start 2 and end 2 + 3 = 5.
  w.edit->Select(2, 3);
  DWORD start = 0, end = 0;
  ::SendMessageW(H(w.edit), EM_GETSEL, WPARAM(&start), LPARAM(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 5u);
  // The platform lays out a box of many lines within the rectangle given
  // (less its margins, in whole lines).
  const Rect whole = w.memo->FormattingRect();
  w.memo->SetFormattingRect({3, 2, 100, 60}, true);
  const Rect set = w.memo->FormattingRect();
  // The rectangle read back differs from the default and stays within 3,2 to 100,60, because the
  // platform may shrink it.
  EXPECT_NE(set, whole);
  EXPECT_TRUE(set.left >= 3 && set.top >= 2 && set.right <= 100 && set.bottom <= 60)
      << set.left << "," << set.top << "," << set.right << "," << set.bottom;
  EXPECT_EQ(w.memo->Text(), u"one\r\ntwo");
  // The text the user left stays when the window is made again.
  ::SetWindowTextW(H(w.memo), L"changed");
  // Changing the scroll bars is the step that makes the window again.
  w.memo->SetScrollBars(ScrollStyle::Vertical);
  EXPECT_EQ(w.memo->Text(), u"changed");

  // A click on the check box toggles it once.
  ::SendMessageW(H(w.check), BM_CLICK, 0, 0);
  EXPECT_TRUE(w.check->Checked());
  EXPECT_EQ(::SendMessageW(H(w.check), BM_GETCHECK, 0, 0), BST_CHECKED);
  // BM_CLICK toggles the check box and fires OnClick exactly once.
  EXPECT_EQ(w.clicks, 1);
  ::SendMessageW(H(w.radio), BM_CLICK, 0, 0);
  EXPECT_TRUE(w.radio->Checked());

  // The combo box's edit part hands its keys to the combo box first.
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  // GetComboBoxInfo gives the edit window inside the combo box. Keys sent to it reach OnKeyPress,
  // where '!' is logged and then dropped.
  ASSERT_TRUE(::GetComboBoxInfo(H(w.combo), &info));
  ::SendMessageW(info.hwndItem, WM_CHAR, L'e', 0);
  ::SendMessageW(info.hwndItem, WM_CHAR, L'!', 0);
  EXPECT_EQ(w.typed, u"e!");
  EXPECT_EQ(w.combo->Text(), u"e");
  // Choosing item 1 puts its text, ecDown, into the edit part.
  w.combo->SetItemIndex(1);
  EXPECT_EQ(w.combo->Text(), u"ecDown");

  // The list view reports a row the user selects.
  LVITEMW state{};
  // Setting the selected and focused state on row 1 from the system side; the model's Selected and
  // the OnSelectItem handler must both follow.
  state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
  ::SendMessageW(H(w.view), LVM_SETITEMSTATE, 1, LPARAM(&state));
  EXPECT_EQ(w.view->Selected(), w.view->Items(1));
  EXPECT_EQ(w.chosen, w.view->Items(1));
  w.view->SetItemIndex(0);
  // The reverse direction: after SetItemIndex(0), row 0 is the first selected row the system finds
  // when it searches from -1.
  EXPECT_EQ(::SendMessageW(H(w.view), LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), 0);

  // A press on the up-down's upper arrow steps it.
  ::SendMessageW(H(w.upDown), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 2));
  ::SendMessageW(H(w.upDown), WM_LBUTTONUP, 0, MAKELPARAM(4, 2));
  EXPECT_EQ(w.upDown->Position(), 9);
  EXPECT_EQ(w.number->Text(), u"9");

  w.list->SetItemIndex(2);
  // The model's index reaches the system's list box.
  EXPECT_EQ(::SendMessageW(H(w.list), LB_GETCURSEL, 0, 0), 2);

  if (const char* path = std::getenv("QEL_SCREENSHOT")) SaveScreenshot(H(w.form.get()), path);
}

// A top-level dialog of the thread with this caption, or the first one.
std::wstring wantedCaption;
// Result of the latest search; Answer resets it before each search.
HWND found = nullptr;

// EnumThreadWindows callback. It skips windows that are not visible or not of the system dialog
// class #32770, and, when a caption is wanted, any whose caption differs. Returning FALSE stops at
// the first match.
BOOL CALLBACK FindDialog(HWND window, LPARAM) {
  wchar_t caption[128] = {};
  ::GetWindowTextW(window, caption, 128);
  if (ClassOf(window) != L"#32770" || !::IsWindowVisible(window)) return TRUE;
  if (!wantedCaption.empty() && wantedCaption != caption) return TRUE;
  found = window;
  return FALSE;
}

// What the timer does with the dialog once it is there.
std::wstring typedName;
// The command posted to the dialog, such as IDOK, IDCANCEL, IDYES or IDNO.
WPARAM pressed = IDOK;

// Runs on each tick of a thread timer, which any message loop on the thread dispatches, including
// the dialog's own modal loop. Until the dialog is visible it returns and waits for the next tick.
// Once the dialog is found it kills the timer so it answers only once, types the name if there is
// one, and posts the button.
void CALLBACK Answer(HWND, UINT, UINT_PTR timer, DWORD) {
  found = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), &FindDialog, 0);
  if (!found) return;
  ::KillTimer(nullptr, timer);
  // The name goes to both cmb13 and edt1, so the dialog gets it in whichever of the two name boxes
  // it has.
  if (!typedName.empty()) {
    ::SendMessageW(found, CDM_SETCONTROLTEXT, cmb13, LPARAM(typedName.c_str()));
    ::SendMessageW(found, CDM_SETCONTROLTEXT, edt1, LPARAM(typedName.c_str()));
  }
  ::PostMessageW(found, WM_COMMAND, pressed, 0);
}

// Sets what the next dialog is answered with and starts a 100 ms timer. It must be called before
// the blocking Execute or MessageBox, whose loop then delivers the ticks. The state is shared, so
// only one answer can be pending at a time.
void AnswerSoon(const std::wstring& caption, const std::wstring& name, WPARAM button) {
  wantedCaption = caption;
  typedName = name;
  pressed = button;
  ::SetTimer(nullptr, 0, 100, &Answer);
}

// Makes qel_toolkit_dialogs in the temp folder, holding empty a.txt and b.txt. GetTempPathW ends
// its path with a backslash, so the name is appended directly. A failure because the folder exists
// is ignored, and CREATE_ALWAYS empties the files again.
std::wstring TempFolderWithTwoFiles() {
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"qel_toolkit_dialogs";
  ::CreateDirectoryW(folder.c_str(), nullptr);
  for (const wchar_t* name : {L"\\a.txt", L"\\b.txt"}) {
    HANDLE file = ::CreateFileW((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ::CloseHandle(file);
  }
  return folder;
}

// Widens each wchar_t unit to a char16_t; both are UTF-16 units here, so the text is unchanged.
String U16(const std::wstring& text) { return String(text.begin(), text.end()); }

TEST(Win32CommonDialogs, TheOpenDialogAnswersEveryFileChosenAndACancelNothing) {
  const std::wstring folder = TempFolderWithTwoFiles();
  OpenDialog open(nullptr);
  open.Title = u"Toolkit open";
  open.Filter = u"Text files (*.txt)|*.txt|All files|*.*";
  open.InitialDir = U16(folder);
  open.Options = of::AllowMultiSelect | of::FileMustExist | of::HideReadOnly;
  // Two quoted names typed into the name box select both files, because multi-select is on.
  AnswerSoon(L"Toolkit open", L"\"a.txt\" \"b.txt\"", IDOK);
  ASSERT_TRUE(open.Execute());
  ASSERT_EQ(open.Files().Count(), 2);
  EXPECT_EQ(open.Files()[0], U16(folder + L"\\a.txt"));
  EXPECT_EQ(open.Files()[1], U16(folder + L"\\b.txt"));
  // FileName is the first of the chosen files.
  EXPECT_EQ(open.FileName, U16(folder + L"\\a.txt"));
  // Filter indices count from 1, and the first filter was left selected.
  EXPECT_EQ(open.FilterIndex, 1);

  AnswerSoon(L"Toolkit open", L"", IDCANCEL);
  EXPECT_FALSE(open.Execute());
  // A cancel answers false and leaves FileName as the last OK set it.
  EXPECT_EQ(open.FileName, U16(folder + L"\\a.txt"));
}

TEST(Win32CommonDialogs, TheSaveDialogAddsTheDefaultExtension) {
  const std::wstring folder = TempFolderWithTwoFiles();
  SaveDialog save(nullptr);
  save.Title = u"Toolkit save";
  save.Filter = u"Text files (*.txt)|*.txt";
  save.DefaultExt = u"txt";
  save.InitialDir = U16(folder);
  save.Options = of::OverwritePrompt | of::PathMustExist | of::HideReadOnly;
  // The name is typed without an extension, and DefaultExt adds .txt.
  AnswerSoon(L"Toolkit save", L"new", IDOK);
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, U16(folder + L"\\new.txt"));
}

TEST(Win32CommonDialogs, TheColourAndFontDialogsAnswerWhatTheyStartedFrom) {
  ColorDialog colors(nullptr);
  colors.SelectedColor = Rgb(0x12, 0x34, 0x56);
  // An empty caption takes the first visible dialog of the thread, whatever its title.
  AnswerSoon(L"", L"", IDOK);
  ASSERT_TRUE(colors.Execute());
  // An OK with nothing changed gives back the colour the dialog started from.
  EXPECT_EQ(colors.SelectedColor, Rgb(0x12, 0x34, 0x56));
  AnswerSoon(L"", L"", IDCANCEL);
  EXPECT_FALSE(colors.Execute());

  FontDialog fonts(nullptr);
  fonts.GetFont().SetName(u"Tahoma");
  fonts.GetFont().SetSize(10);
  fonts.GetFont().SetStyle(fsBold);
  // Which face the system's dialog offers first depends on the fonts it has.
  AnswerSoon(L"", L"", IDOK);
  ASSERT_TRUE(fonts.Execute());
  EXPECT_FALSE(fonts.GetFont().Name().empty());
  EXPECT_GT(fonts.GetFont().Size(), 0);
  const String chosen = fonts.GetFont().Name();
  AnswerSoon(L"", L"", IDCANCEL);
  // A cancel keeps the font as the previous OK left it.
  EXPECT_FALSE(fonts.Execute());
  EXPECT_EQ(fonts.GetFont().Name(), chosen);
}

TEST(Win32CommonDialogs, AMessageBoxAnswersTheButtonPressed) {
  AnswerSoon(L"Confirmation", L"", IDNO);
  // The caption picks the box, and the posted IDNO comes back as the toolkit's id::No.
  EXPECT_EQ(MessageBox(u"[a.qel] was modified, save changes now?", u"Confirmation", 547), id::No);
  AnswerSoon(L"Confirmation", L"", IDYES);
  EXPECT_EQ(MessageBox(u"[a.qel] has been changed, reload?", u"Confirmation", 36), id::Yes);
}

TEST(Win32CommonDialogs, AModalFormEndsWhenItsOkButtonIsPressed) {
  WidgetForm w;
  struct Press {
    // Finds the form by its caption and its OK button by class and text. It waits until the button
    // is visible, that is, until ShowModal has shown the form. The posted click makes the button
    // apply its modal result, which ends ShowModal with mrOk.
    static void CALLBACK Ok(HWND, UINT, UINT_PTR timer, DWORD) {
      HWND form = ::FindWindowW(nullptr, L"Dialog widgets");
      HWND button = form ? ::FindWindowExW(form, nullptr, L"Button", L"OK") : nullptr;
      if (!button || !::IsWindowVisible(button)) return;
      ::KillTimer(nullptr, timer);
      ::PostMessageW(button, BM_CLICK, 0, 0);
    }
  };
  ::SetTimer(nullptr, 0, 100, &Press::Ok);
  EXPECT_EQ(w.form->ShowModal(), mrOk);
}

}  // namespace

namespace {

// The find or replace dialog of this thread, or none.
HWND FindDialogWindow() {
  // A #32770 dialog that has an edt1 child is taken as the find or replace dialog. The LPARAM
  // carries the Search object so the static callback can store the window it finds.
  struct Search {
    HWND found = nullptr;
    static BOOL CALLBACK Each(HWND window, LPARAM data) {
      auto* search = reinterpret_cast<Search*>(data);
      if (ClassOf(window) == L"#32770" && ::GetDlgItem(window, edt1)) {
        search->found = window;
        return FALSE;
      }
      return TRUE;
    }
  } search;
  ::EnumThreadWindows(::GetCurrentThreadId(), &Search::Each, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Sends what a button click sends: the control id with BN_CLICKED in wParam and the button's
// window in lParam.
void Press(HWND dialog, int button) {
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, button)));
}

}  // namespace

TEST(Win32CommonDialogs, TheReplaceDialogReportsItsButtonsUntilItCloses) {
  // Each event adds a line to log, reading the dialog's fields when the event fires, so the log
  // shows the texts as they were at that moment.
  struct Host {
    std::string log;
    ReplaceDialog* dialog = nullptr;
    void Find(Object*) { log += "find " + ToUtf8(dialog->FindText) + ";"; }
    void Replace(Object*) {
      log += (dialog->Options & fr::ReplaceAll ? "all " : "one ") + ToUtf8(dialog->ReplaceText) + ";";
    }
    void Close(Object*) { log += "close;"; }
  } host;
  ReplaceDialog dialog(nullptr);
  host.dialog = &dialog;
  dialog.OnFind = NotifyEvent(&host, &Host::Find);
  dialog.OnReplace = NotifyEvent(&host, &Host::Replace);
  dialog.OnClose = NotifyEvent(&host, &Host::Close);
  dialog.FindText = u"old";
  dialog.ReplaceText = u"new";
  // Execute returns at once with the dialog left open. A second Execute brings the same window
  // forward instead of making another.
  ASSERT_TRUE(dialog.Execute());
  HWND window = FindDialogWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(FindDialogWindow(), window) << "the open one comes forward";
  wchar_t text[32] = {};
  ::GetDlgItemTextW(window, edt1, text, 32);
  EXPECT_EQ(std::wstring(text), L"old");
  // IDOK is Find Next, logged with the starting text old.
  Press(window, IDOK);
  ::SetDlgItemTextW(window, edt1, L"that");
  ::SetDlgItemTextW(window, edt2, L"this");
  // Replace and Replace All both log this, and the second has ReplaceAll set.
  Press(window, psh1);
  Press(window, psh2);
  EXPECT_TRUE(dialog.Options & fr::ReplaceAll);
  Press(window, IDCANCEL);
  // Cancel closes the dialog; the pump runs until both the model and the system show it gone.
  ASSERT_TRUE(PumpUntil([&] { return !dialog.Showing() && FindDialogWindow() == nullptr; }));
  EXPECT_EQ(host.log, "find old;one this;all this;close;");
  // Closed by the program, and shown again after that.
  ASSERT_TRUE(dialog.Execute());
  ASSERT_NE(FindDialogWindow(), nullptr);
  // CloseDialog removes the window at once and fires OnClose, so close is logged a second time.
  dialog.CloseDialog();
  EXPECT_EQ(FindDialogWindow(), nullptr);
  EXPECT_EQ(host.log, "find old;one this;all this;close;close;");
}
