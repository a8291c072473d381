// The dialog widgets' models on the headless backend: keys and presses do
// what the platform's controls would do, and the events follow.
#include <gtest/gtest.h>

#include <memory>

#include "headless_fixture.h"
#include "toolkit/controls/buttons.h"
#include "toolkit/controls/caption_controls.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/custom_edit.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/list_view.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/up_down.h"

using namespace toolkit;

namespace {

// Virtual-key codes sent as the wParam of msg::KeyDown.
constexpr std::uint16_t kVkEnd = 0x23;
constexpr std::uint16_t kVkHome = 0x24;
constexpr std::uint16_t kVkLeft = 0x25;
constexpr std::uint16_t kVkDown = 0x28;
constexpr std::uint16_t kVkDelete = 0x2E;

// Shows an empty form at (0,0); Add gives each control the form as owner and parent and moves it
// while keeping the size the control chose.
struct WidgetTest : HeadlessTest {
  void SetUp() override {
    HeadlessTest::SetUp();
    form = std::make_unique<Form>(nullptr);
    form->SetBounds(0, 0, 400, 300);
    form->Show();
  }
  template <class T>
  T* Add(int left, int top) {
    auto* control = new T(form.get());
    control->SetParent(form.get());
    control->SetBounds(left, top, control->Width(), control->Height());
    return control;
  }
  void Type(WinControl* control, StringView text) {
    // Sends one msg::Character per character straight to the control, without going through the
    // backend queue.
    for (Char c : text) control->Perform(msg::Character, c);
  }
  void Key(WinControl* control, std::uint16_t key, ShiftState shift = 0) {
    // The shift state is set only for this one key, then reset so later input is unmodified.
    backend->SetShiftState(shift);
    control->Perform(msg::KeyDown, key);
    backend->SetShiftState(0);
  }
  void Press(Control* control, int x, int y) {
    // Down and up at the same client point, sent directly, make up a click.
    control->Perform(msg::LButtonDown, mkLButton, PackPoint(x, y));
    control->Perform(msg::LButtonUp, 0, PackPoint(x, y));
  }
  std::unique_ptr<Form> form;
  // Gives event bindings a pointer to this fixture.
  WidgetTest* Self() { return this; }
  int changes = 0;
  int others = 0;
  void Changed(Object*) { ++changes; }
  void Other(Object*) { ++others; }
  // Up/down steps are counted with the other events.
  void Stepped(Object*, UpDownButton) { ++others; }
};

TEST_F(WidgetTest, AnEditBoxTypesOverItsSelectionAndKnowsItWasModified) {
  auto* edit = Add<Edit>(10, 10);
  edit->OnChange = NotifyEvent(Self(), &WidgetTest::Changed);
  edit->SetText(u"Hello world");
  // SetText fires OnChange but does not mark the edit as modified.
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(edit->Modified());
  edit->Select(6, 5);
  EXPECT_EQ(edit->SelText(), u"world");
  Type(edit, u"there");
  EXPECT_EQ(edit->Text(), u"Hello there");
  EXPECT_EQ(edit->SelStart(), 11);
  EXPECT_TRUE(edit->Modified());
  // Each of the five typed characters fires OnChange: 1 + 5 = 6.
  EXPECT_EQ(changes, 6);

  // Backspace, caret keys with and without Shift, Delete.
  edit->Perform(msg::Character, 8);
  Key(edit, kVkHome);
  Key(edit, kVkEnd, ssShift);
  EXPECT_EQ(edit->SelText(), u"Hello ther");
  // Left with a selection leaves the caret at 0, so Delete removes 'H'.
  Key(edit, kVkLeft);
  EXPECT_EQ(edit->SelStart(), 0);
  Key(edit, kVkDelete);
  EXPECT_EQ(edit->Text(), u"ello ther");
  // A single line takes no line break.
  edit->Perform(msg::Character, 13);
  EXPECT_EQ(edit->Text(), u"ello ther");

  edit->SetText(u"fresh");
  EXPECT_FALSE(edit->Modified());
  edit->SelectAll();
  // Unlike SetText, SetSelText counts as an edit and sets Modified.
  edit->SetSelText(u"new");
  EXPECT_EQ(edit->Text(), u"new");
  EXPECT_TRUE(edit->Modified());
  edit->SetModified(false);
  EXPECT_FALSE(edit->Modified());
}

TEST_F(WidgetTest, SelectionsAreKeptWithinTheText) {
  auto* edit = Add<Edit>(10, 10);
  edit->SetText(u"abc");
  const struct {
    int start, length, selStart, selLength;
  } cases[] = {{1, 1, 1, 1}, {-4, 2, 0, 2}, {2, 10, 2, 1}, {9, 1, 3, 0}, {1, -1, 1, 2}};
  for (const auto& c : cases) {
    edit->Select(c.start, c.length);
    EXPECT_EQ(edit->SelStart(), c.selStart) << c.start << "," << c.length;
    EXPECT_EQ(edit->SelLength(), c.selLength) << c.start << "," << c.length;
  }
}

TEST_F(WidgetTest, AMemoTakesLineBreaksAndItsStyleFollowsItsProperties) {
  auto* memo = Add<Memo>(10, 10);
  Type(memo, u"one");
  // Enter inserts CR LF in a memo.
  memo->Perform(msg::Character, 13);
  Type(memo, u"two");
  EXPECT_EQ(memo->Text(), u"one\r\ntwo");
  Key(memo, kVkHome);
  // Home goes to the start of the second line, just after "one\r\n", at 5.
  EXPECT_EQ(memo->SelStart(), 5);
  // Backspace there removes the whole CR LF pair.
  memo->Perform(msg::Character, 8);
  EXPECT_EQ(memo->Text(), u"onetwo");
  Key(memo, kVkEnd);
  EXPECT_EQ(memo->SelStart(), 6);

  const std::uint32_t style = backend->Window(memo->Handle())->params.style;
  // By default the memo wraps words, so there is no horizontal auto-scroll.
  EXPECT_TRUE(style & es::MultiLine);
  EXPECT_FALSE(style & es::AutoHScroll);
  // These setters rebuild the window with new styles but keep the text.
  memo->SetWordWrap(false);
  memo->SetScrollBars(ScrollStyle::Both);
  const std::uint32_t remade = backend->Window(memo->Handle())->params.style;
  EXPECT_TRUE(remade & es::AutoHScroll);
  EXPECT_TRUE(remade & ws::VScroll);
  EXPECT_TRUE(remade & ws::HScroll);
  EXPECT_EQ(memo->Text(), u"onetwo");

  memo->SetBorderStyle(BorderStyle::None);
  EXPECT_FALSE(backend->Window(memo->Handle())->params.exStyle & ws::ExClientEdge);
  // A read-only memo ignores both typing and Delete.
  memo->SetReadOnly(true);
  Type(memo, u"x");
  Key(memo, kVkDelete);
  EXPECT_EQ(memo->Text(), u"onetwo");
}

TEST_F(WidgetTest, TheFormattingRectangleIsTheClientAreaUntilSetAndAgainAfterAResize) {
  auto* edit = Add<Edit>(10, 10);
  EXPECT_EQ(edit->FormattingRect(), edit->ClientRect());
  edit->SetFormattingRect({2, 1, 50, 15}, true);
  EXPECT_EQ(edit->FormattingRect(), (Rect{2, 1, 50, 15}));
  edit->SetBounds(10, 10, 200, 30);
  // After a resize the formatting rectangle falls back to the client area.
  EXPECT_EQ(edit->FormattingRect(), edit->ClientRect());
}

TEST_F(WidgetTest, ButtonsClickChecksToggleAndRadioButtonsClearTheirSiblings) {
  auto* ok = Add<Button>(10, 10);
  ok->SetModalResult(mrOk);
  // Pressing a button with a modal result passes that result to its form.
  Press(ok, 5, 5);
  EXPECT_EQ(form->GetModalResult(), mrOk);

  auto* check = Add<CheckBox>(10, 40);
  check->OnClick = NotifyEvent(Self(), &WidgetTest::Changed);
  Press(check, 5, 5);
  EXPECT_TRUE(check->Checked());
  check->SetChecked(true);
  check->SetChecked(false);
  // The press fired one click; setting true again changed nothing, and setting false fired the
  // second.
  EXPECT_EQ(changes, 2);

  auto* a = Add<RadioButton>(10, 60);
  auto* b = Add<RadioButton>(10, 80);
  auto* group = Add<GroupBox>(200, 10);
  // Owned by the form but parented to the group box, so it is in a different radio group from a
  // and b.
  auto* other = new RadioButton(form.get());
  other->SetParent(group);
  other->SetChecked(true);
  a->SetChecked(true);
  Press(b, 5, 5);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(other->Checked());
}

TEST_F(WidgetTest, AComboBoxChoosesItemsAndAnEditableOneTakesTypedText) {
  auto* combo = Add<ComboBox>(10, 10);
  Object one, two;
  combo->Items().AddObject(u"Vertical Line", &one);
  combo->Items().AddObject(u"Block", &two);
  combo->OnChange = NotifyEvent(Self(), &WidgetTest::Changed);
  combo->OnSelect = NotifyEvent(Self(), &WidgetTest::Other);

  // Choosing an item from code fills in the text but fires no OnChange.
  combo->SetItemIndex(1);
  EXPECT_EQ(combo->Text(), u"Block");
  EXPECT_EQ(combo->Items().GetObject(combo->ItemIndex()), &two);
  EXPECT_EQ(changes, 0);

  // Text that matches an item selects that item.
  combo->SetText(u"Vertical Line");
  EXPECT_EQ(combo->ItemIndex(), 0);
  // Down steps to the next item and fires OnSelect and OnChange once each.
  Key(combo, kVkDown);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(others, 1);
  EXPECT_EQ(changes, 1);

  // Typing over the selection: the choice goes.
  combo->Select(0, -1);
  // Four typed characters fire four more changes, 5 in all; the text no longer matches an item, so
  // the index goes to -1.
  Type(combo, u"Vert");
  EXPECT_EQ(combo->Text(), u"Vert");
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(changes, 5);
  combo->SetText(u"Vertical Line");
  combo->Select(4, -1);
  EXPECT_EQ(combo->SelText(), u"ical Line");

  // A list-only box takes no typing and knows only its items.
  combo->SetStyle(ComboStyle::DropDownList);
  Type(combo, u"x");
  EXPECT_EQ(combo->Text(), u"Vertical Line");
  combo->SetText(u"Half Block");
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Text(), u"");

  combo->SetItemIndex(1);
  // Deleting the chosen item resets the index to -1.
  combo->Items().Delete(1);
  EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(WidgetTest, AListBoxChoosesTheRowPressedOrSteppedTo) {
  auto* list = Add<ListBox>(10, 10);
  // Newlines split the text into three rows.
  list->Items().SetText(u"a\nb\nc");
  list->OnClick = NotifyEvent(Self(), &WidgetTest::Changed);
  const int row = list->ItemHeight();
  EXPECT_EQ(row, 11);
  // y = 2 * 11 + 1 = 23 lies in row 2; y = 55 is below the last row and leaves the choice alone.
  Press(list, 5, row * 2 + 1);
  EXPECT_EQ(list->ItemIndex(), 2);
  Press(list, 5, row * 5);
  EXPECT_EQ(list->ItemIndex(), 2);
  // Down on the last row stays put; 0x26 steps up to row 1.
  Key(list, kVkDown);
  EXPECT_EQ(list->ItemIndex(), 2);
  Key(list, 0x26);
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(changes, 2);
  list->Items().Clear();
  // Clearing the items also clears the choice.
  EXPECT_EQ(list->ItemIndex(), -1);
}

struct ListViewTest : WidgetTest {
  void SetUp() override {
    WidgetTest::SetUp();
    view = Add<ListView>(10, 10);
    view->AddColumn(u"Command", 150);
    view->AddColumn(u"Keystroke", 100);
    // Three rows under two columns; OnChanging can veto a change through allow.
    for (const Char* caption : {u"ecUp", u"ecDown", u"ecLeft"}) view->AddItem()->SetCaption(caption);
    view->Items(0)->SetSubItem(0, u"Up");
    view->OnChanging = ListChangingEvent(this, &ListViewTest::Changing);
    view->OnSelectItem = ListSelectItemEvent(this, &ListViewTest::Selected);
  }
  void Changing(Object*, ListItem* item, bool& allow) {
    log += u"changing " + item->Caption() + u";";
    allow = !refuse;
  }
  void Selected(Object*, ListItem* item, bool selected) {
    log += (selected ? u"select " : u"deselect ") + item->Caption() + u";";
  }
  ListView* view = nullptr;
  String log;
  bool refuse = false;
};

TEST_F(ListViewTest, RowsHoldTextsUnderTheColumnsAndData) {
  EXPECT_EQ(view->ColumnCount(), 2);
  EXPECT_EQ(view->Column(1).caption, u"Keystroke");
  EXPECT_EQ(view->Items(0)->SubItem(0), u"Up");
  EXPECT_EQ(view->Items(1)->SubItem(0), u"");
  // A sub-item past the end reads as empty.
  EXPECT_EQ(view->Items(1)->SubItem(5), u"");
  int binding = 7;
  view->Items(2)->SetData(&binding);
  EXPECT_EQ(view->Items(2)->Data(), &binding);
  EXPECT_EQ(view->Items(2)->Index(), 2);
  // Inserting at 0 shifts the other rows down, and each row's Index follows.
  view->InsertItem(0)->SetCaption(u"first");
  EXPECT_EQ(view->Items(3)->Index(), 3);
  EXPECT_EQ(view->Items(3)->Caption(), u"ecLeft");
}

TEST_F(ListViewTest, ASelectionChangeAsksFirstAndReportsBothRows) {
  view->SetItemIndex(0);
  EXPECT_EQ(log, u"changing ecUp;select ecUp;");
  log.clear();
  view->Items(2)->SetSelected(true);
  // Both rows are asked before anything changes; then the old row is deselected and the new one
  // selected.
  EXPECT_EQ(log, u"changing ecUp;changing ecLeft;deselect ecUp;select ecLeft;");
  EXPECT_EQ(view->Selected(), view->Items(2));

  log.clear();
  refuse = true;
  // A refusal stops at the first question and keeps row 2.
  view->SetItemIndex(1);
  EXPECT_EQ(view->ItemIndex(), 2);
  EXPECT_EQ(log, u"changing ecLeft;");
  refuse = false;

  log.clear();
  // Deleting the selected row reports it deselected and clears Selected.
  view->Items(2)->Delete();
  EXPECT_EQ(log, u"deselect ecLeft;");
  EXPECT_EQ(view->Selected(), nullptr);
  EXPECT_EQ(view->ItemCount(), 2);
}

TEST_F(ListViewTest, APressSelectsTheRowUnderIt) {
  const int row = view->RowHeight();
  // Rows start below the header, so this y lands in row 1; a y below the third row or inside the
  // header leaves the choice alone.
  Press(view, 20, view->HeaderHeight() + row + 1);
  EXPECT_EQ(view->ItemIndex(), 1);
  Press(view, 20, view->HeaderHeight() + row * 3 + 1);
  EXPECT_EQ(view->ItemIndex(), 1);
  Press(view, 20, 2);
  EXPECT_EQ(view->ItemIndex(), 1);
  Key(view, kVkDown);
  EXPECT_EQ(view->ItemIndex(), 2);
}

TEST_F(WidgetTest, AnUpDownStepsWithinItsRangeFromWhatItsBoxShows) {
  auto* edit = Add<Edit>(10, 10);
  auto* upDown = Add<UpDown>(0, 0);
  upDown->SetRange(0, 10);
  upDown->SetPosition(8);
  // Associating writes the position into the edit and places the up-down against the edit's right
  // edge.
  upDown->SetAssociate(edit);
  EXPECT_EQ(edit->Text(), u"8");
  EXPECT_EQ(upDown->Left(), edit->Left() + edit->Width());
  upDown->OnClick = UpDownClickEvent(Self(), &WidgetTest::Stepped);
  // Presses near the top step up: 8, 9, 10, and then 10 again at the limit; OnClick still fires
  // for each press.
  Press(upDown, 2, 1);
  Press(upDown, 2, 1);
  Press(upDown, 2, 1);
  EXPECT_EQ(upDown->Position(), 10);
  EXPECT_EQ(edit->Text(), u"10");
  // The next step starts from the edit's text, so a press at the bottom goes from 3 down to 2.
  edit->SetText(u"3");
  Press(upDown, 2, upDown->Height() - 1);
  EXPECT_EQ(upDown->Position(), 2);
  edit->SetText(u"abc");
  // "abc" is no number, so the step starts from the stored 2; Step fires OnClick too, 5 in all.
  upDown->Step(UpDownButton::Next);
  EXPECT_EQ(upDown->Position(), 3);
  EXPECT_EQ(others, 5);
  // Deleting the edit clears the association.
  delete edit;
  EXPECT_EQ(upDown->Associate(), nullptr);
  upDown->Step(UpDownButton::Prior);
  EXPECT_EQ(upDown->Position(), 2);
}

TEST_F(WidgetTest, ALabelTakesTheSizeOfItsCaptionAndAGroupBoxKeepsItsFrameFree) {
  auto* label = Add<Label>(10, 10);
  label->SetCaption(u"Courier New 8pt");
  // The caption has 15 characters at 5 pixels each with the headless font; height -16 widens them
  // to 8.
  EXPECT_EQ(label->Width(), 15 * 5);
  EXPECT_EQ(label->Height(), 11);
  label->GetFont().SetHeight(-16);
  EXPECT_EQ(label->Width(), 15 * 8);

  auto* group = Add<GroupBox>(10, 40);
  group->SetCaption(u"Keystroke");
  auto* inner = new Panel(form.get());
  inner->SetParent(group);
  inner->SetAlign(Align::Client);
  // A client-aligned child fills the group box inside a 2-pixel frame and an 11-pixel caption band
  // at the top.
  EXPECT_EQ(inner->BoundsRect(), (Rect{2, 11, group->Width() - 2, group->Height() - 2}));
  group->Repaint();
  // The repaint's drawing is recorded only after the messages are pumped.
  backend->PumpAll();
  bool captionDrawn = false;
  for (const auto& call : backend->Drawing(group->Handle()))
    if (call.ToString().find("\"Keystroke\"") != std::string::npos) captionDrawn = true;
  EXPECT_TRUE(captionDrawn);
}

}  // namespace
