/*
 * Builds the editor options form in code: three pages on one page control, a shared colour popup
 * whose items carry system colour indexes in their Tag, and OK and Cancel buttons. Every control
 * is created through Place, with the form as owner and a page or group box as parent. The
 * constructor's order matters. The pages must exist before the builders fill them, and the popup
 * items before FormCreate draws their swatches. The keystrokes page must also come before
 * FormCreate puts the hot-key boxes in its group.
 */
#include "editor/dialog/options_form.h"

#include <charconv>
#include <string>

#include "toolkit/graphics/color.h"
#include "toolkit/core/strings.h"

namespace editor {

using namespace toolkit;

// Caption and system colour index of each colour-popup item. The index becomes the item's Tag, and
// the -1 of "None" marks the one item FormCreate gives no swatch.
const TCodeColorMenuEntry kColorMenuEntries[26] = {
    {u"None", -1},
    {u"Scrollbar", 0},
    {u"Background", 1},
    {u"Active Caption", 2},
    {u"Inactive Caption", 3},
    {u"Menu", 4},
    {u"Window", 5},
    {u"Window Frame", 6},
    {u"Menu Text", 7},
    {u"Window Text", 8},
    {u"Caption Text", 9},
    {u"Active Border", 10},
    {u"Inactive Border", 11},
    {u"Application Workspace", 12},
    {u"Highlight", 13},
    {u"Highlight Text", 14},
    {u"Button Face", 15},
    {u"Button Shadow", 16},
    {u"Gray Text", 17},
    {u"Button Text", 18},
    {u"Inactive Caption Text", 19},
    {u"Button Highlight", 20},
    {u"3D Dark Shadow", 21},
    {u"3D Light", 22},
    {u"Info Tip Text", 23},
    {u"Info Tip Background", 24},
};

namespace {

}  // namespace

// Parses a whole decimal int, allowing spaces around it and one leading plus, and returns the
// fallback for anything else. For example " +42 " gives 42 and "-7" gives -7, while "4 2", "",
// "12a" and a number beyond int range all give the fallback.
int NumberOr(const String& text, int fallback) {
  std::string digits;
  for (Char c : text) {
    // Any character above 0x7F ends the parse at once, which also keeps the narrowing to char
    // below exact.
    if (c > 0x7F) return fallback;
    digits += static_cast<char>(c);
  }
  const auto first = digits.find_first_not_of(' ');
  if (first == std::string::npos) return fallback;
  // Trims trailing spaces as well; a first non-space was found, so a last one exists too.
  digits = digits.substr(first, digits.find_last_not_of(' ') - first + 1);
  // from_chars accepts a minus sign but not a plus, so the plus is removed here; a lone "+" leaves
  // an empty string, which is rejected below.
  if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
  int number = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, number);
  // stop == end rejects trailing characters that from_chars left unread.
  return error == std::errc() && stop == end && !digits.empty() ? number : fallback;
}

namespace {

// One caret shape per line, given to both caret combo boxes.
const Char* const kCaretShapes = u"Vertical Line\nHorizontal Line\nHalf Block\nBlock";

}  // namespace

TfmEditorOptionsDialog::TfmEditorOptionsDialog(Component* owner) : Form(owner), keystrokes_(nullptr) {
  SetCaption(u"Editor Options");
  SetBounds(100, 100, 400, 460);
  GetFont().SetName(u"Tahoma");
  PageControl1 = Place<PageControl>(this, 8, 8, 376, 376);
  Display = new TabSheet(this);
  Display->SetCaption(u"Display");
  Display->SetPageControl(PageControl1);
  Options = new TabSheet(this);
  Options->SetCaption(u"Options");
  Options->SetPageControl(PageControl1);
  Keystrokes = new TabSheet(this);
  Keystrokes->SetCaption(u"Keystrokes");
  Keystrokes->SetPageControl(PageControl1);
  ColorDialog = new toolkit::ColorDialog(this);
  FontDialog = new toolkit::FontDialog(this);
  ImageList1 = new ImageList(this, 16, 16);
  ColorPopup = new PopupMenu(this);
  ColorPopup->SetImages(ImageList1);
  // All items share one click handler; the Tag set here is the system colour index the item stands
  // for.
  for (int i = 0; i < 26; ++i) {
    auto* item = new MenuItem(ColorPopup);
    item->SetCaption(kColorMenuEntries[i].caption);
    item->Tag = kColorMenuEntries[i].systemColor;
    item->OnClick = NotifyEvent(this, &TfmEditorOptionsDialog::PopupMenuClick);
    ColorPopup->Items().Add(item);
  }
  BuildDisplayPage();
  BuildOptionsPage();
  BuildKeystrokesPage();
  btnOk = Place<Button>(this, 222, 394, 75, 25);
  btnOk->SetCaption(u"OK");
  btnOk->SetDefault(true);
  btnOk->OnClick = NotifyEvent(this, &TfmEditorOptionsDialog::btnOkClick);
  btnCancel = Place<Button>(this, 309, 394, 75, 25);
  btnCancel->SetCaption(u"Cancel");
  btnCancel->SetModalResult(mrCancel);
  // Runs last because it needs the popup items and keyGroup_, both made above.
  FormCreate();
}

template <class T>
T* TfmEditorOptionsDialog::Place(WinControl* parent, int left, int top, int width, int height) {
  auto* control = new T(this);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

Label* TfmEditorOptionsDialog::AddLabel(WinControl* parent, int left, int top, const String& caption) {
  auto* label = Place<Label>(parent, left, top, 0, 0);
  label->SetCaption(caption);
  return label;
}

CheckBox* TfmEditorOptionsDialog::AddCheck(WinControl* parent, int left, int top, const String& caption) {
  auto* box = Place<CheckBox>(parent, left, top, 165, 17);
  box->SetCaption(caption);
  return box;
}

// Only the edit is returned. The up-down is bound to it with the min to max range, so the caller
// keeps no pointer to the up-down.
Edit* TfmEditorOptionsDialog::AddNumber(WinControl* parent, int left, int top, int min, int max) {
  auto* edit = Place<Edit>(parent, left, top, 46, 21);
  auto* upDown = Place<UpDown>(parent, 0, 0, 16, 21);
  upDown->SetRange(min, max);
  upDown->SetAssociate(edit);
  return edit;
}

// The panel shows the colour, with a narrow button just right of it at left+46. The button is
// handed back through the reference parameter and is skipped by Tab.
Panel* TfmEditorOptionsDialog::AddColorPanel(WinControl* parent, int left, int top, Button*& button) {
  auto* panel = Place<Panel>(parent, left, top, 46, 21);
  panel->SetBevelOuter(PanelBevel::Lowered);
  button = Place<Button>(parent, left + 46, top, 16, 21);
  button->SetCaption(u"v");
  button->TabStop = false;
  return panel;
}

void TfmEditorOptionsDialog::BuildDisplayPage() {
  auto* gutter = Place<GroupBox>(Display, 8, 4, 352, 126);
  gutter->SetCaption(u"Gutter");
  ckGutterAutosize = AddCheck(gutter, 9, 18, u"Autosize");
  ckGutterShowLineNumbers = AddCheck(gutter, 9, 38, u"Show line numbers");
  ckGutterShowLeaderZeros = AddCheck(gutter, 9, 58, u"Show leading zeros");
  ckGutterStartAtZero = AddCheck(gutter, 9, 78, u"Start at zero");
  ckGutterVisible = AddCheck(gutter, 9, 98, u"Visible");
  // Placed directly rather than through AddCheck because it needs a narrower box and its own click
  // handler.
  cbGutterFont = Place<CheckBox>(gutter, 180, 18, 100, 17);
  cbGutterFont->SetCaption(u"Gutter font");
  cbGutterFont->OnClick = NotifyEvent(this, &TfmEditorOptionsDialog::cbGutterFontClick);
  btnGutterFont = Place<Button>(gutter, 284, 15, 58, 23);
  btnGutterFont->SetCaption(u"Font");
  btnGutterFont->OnClick = NotifyEvent(this, &TfmEditorOptionsDialog::btnGutterFontClick);
  lblGutterFont = AddLabel(gutter, 180, 46, u"");
  AddLabel(gutter, 180, 92, u"Gutter color:");
  pGutterColor = AddColorPanel(gutter, 260, 88, btnGutterColor);
  pGutterColor->OnClick = NotifyEvent(this, &TfmEditorOptionsDialog::pGutterColorClick);
  btnGutterColor->OnMouseDown = MouseEvent(this, &TfmEditorOptionsDialog::btnGutterColorMouseDown);

  auto* edge = Place<GroupBox>(Display, 8, 136, 170, 80);
  edge->SetCaption(u"Right Edge");
  AddLabel(edge, 9, 24, u"Edge Column:");
  // Ranges on this page are 0 to 1024 for the edge column, 0 to 100 for extra line spacing and 1
  // to 64 for tab width.
  eRightEdge = AddNumber(edge, 90, 20, 0, 1024);
  AddLabel(edge, 9, 52, u"Edge color:");
  pRightEdgeColor = AddColorPanel(edge, 90, 48, btnRightEdge);
  pRightEdgeColor->OnClick = NotifyEvent(this, &TfmEditorOptionsDialog::pRightEdgeColorClick);
  btnRightEdge->OnMouseDown = MouseEvent(this, &TfmEditorOptionsDialog::btnRightEdgeMouseDown);

  auto* spacing = Place<GroupBox>(Display, 184, 136, 176, 80);
  spacing->SetCaption(u"Line spacing / Tab spacing");
  AddLabel(spacing, 9, 24, u"Extra Lines:");
  eLineSpacing = AddNumber(spacing, 90, 20, 0, 100);
  AddLabel(spacing, 9, 52, u"Tab Width:");
  eTabWidth = AddNumber(spacing, 90, 48, 1, 64);

  auto* font = Place<GroupBox>(Display, 8, 222, 170, 72);
  font->SetCaption(u"Editor Font");
  lblFont = AddLabel(font, 9, 20, u"");
  btnFont = Place<Button>(font, 9, 40, 75, 23);
  btnFont->SetCaption(u"Font");
  btnFont->OnClick = NotifyEvent(this, &TfmEditorOptionsDialog::btnFontClick);

  auto* bookmarks = Place<GroupBox>(Display, 184, 222, 176, 72);
  bookmarks->SetCaption(u"Bookmarks");
  ckBookmarkKeys = AddCheck(bookmarks, 9, 20, u"Bookmark keys");
  ckBookmarkVisible = AddCheck(bookmarks, 9, 42, u"Bookmarks visible");
}

void TfmEditorOptionsDialog::BuildOptionsPage() {
  auto* options = Place<GroupBox>(Options, 8, 4, 352, 262);
  options->SetCaption(u"Options");
  const struct {
    TCodeEditorOption option;
    const Char* caption;
  } boxes[] = {
      {eoAutoIndent, u"Auto indent"},
      {eoDragDropEditing, u"Drag and drop editing"},
      {eoAutoSizeMaxScrollWidth, u"Auto size scroll width"},
      {eoHalfPageScroll, u"Half page scroll"},
      {eoEnhanceEndKey, u"Enhance End key"},
      {eoScrollByOneLess, u"Scroll by one less"},
      {eoScrollPastEof, u"Scroll past end of file"},
      {eoScrollPastEol, u"Scroll past end of line"},
      {eoShowScrollHint, u"Show scroll hint"},
      {eoScrollHintFollows, u"Scroll hint follows mouse"},
      {eoSmartTabs, u"Smart tabs"},
      {eoTabsToSpaces, u"Tabs to spaces"},
      {eoTrimTrailingSpaces, u"Trim trailing spaces"},
      {eoAltSetsColumnMode, u"Alt sets column mode"},
      {eoKeepCaretX, u"Maintain caret column"},
      {eoSmartTabDelete, u"Smart tab delete"},
      {eoRightMouseMovesCursor, u"Right mouse moves cursor"},
      {eoEnhanceHomeKey, u"Enhance Home key"},
      {eoGroupUndo, u"Group undo"},
      {eoDisableScrollArrows, u"Disable scroll arrows"},
      {eoHideShowScrollbars, u"Show scrollbars only when needed"},
      {eoShowSpecialChars, u"Show special characters"},
  };
  int i = 0;
  for (const auto& entry : boxes) {
    // The layout has twelve boxes per column, 172 pixels apart, with 20 pixels per row. Entry 12
    // ("Trim trailing spaces") starts the second column at x 181, y 18, and the last entry, 21,
    // sits in its row 9 at y 198.
    const int column = i / 12;
    const int row = i % 12;
    // Each box is kept with its option bit in optionBoxes_, so the options can be read and set by
    // walking that list.
    optionBoxes_.push_back({entry.option, AddCheck(options, 9 + column * 172, 18 + row * 20, entry.caption)});
    ++i;
  }
  // Want tabs is a separate field, not an option bit, so it is placed by hand in the next free
  // slot: column 1, row 10, y 218.
  ckWantTabs = AddCheck(options, 9 + 172, 18 + 10 * 20, u"Want tabs");

  auto* caret = Place<GroupBox>(Options, 8, 272, 352, 72);
  caret->SetCaption(u"Caret");
  AddLabel(caret, 9, 20, u"Insert caret:");
  cInsertCaret = Place<ComboBox>(caret, 110, 16, 150, 21);
  cInsertCaret->SetStyle(ComboStyle::DropDownList);
  cInsertCaret->Items().SetText(kCaretShapes);
  AddLabel(caret, 9, 46, u"Overwrite caret:");
  cOverwriteCaret = Place<ComboBox>(caret, 110, 42, 150, 21);
  cOverwriteCaret->SetStyle(ComboStyle::DropDownList);
  cOverwriteCaret->Items().SetText(kCaretShapes);
}

void TfmEditorOptionsDialog::BuildKeystrokesPage() {
  KeyList = Place<ListView>(Keystrokes, 8, 4, 352, 180);
  KeyList->AddColumn(u"Command", 180);
  KeyList->AddColumn(u"Keystroke", 150);
  KeyList->OnChanging = ListChangingEvent(this, &TfmEditorOptionsDialog::KeyListChanging);
  // The group is kept because FormCreate places the two hot-key boxes in it.
  auto* group = keyGroup_ = Place<GroupBox>(Keystrokes, 8, 190, 352, 154);
  group->SetCaption(u"Keystroke Options");
  AddLabel(group, 16, 27, u"Command:");
  cKeyCommand = Place<ComboBox>(group, 120, 23, 185, 21);
  cKeyCommand->OnExit = NotifyEvent(this, &TfmEditorOptionsDialog::cKeyCommandExit);
  cKeyCommand->OnKeyPress = KeyPressEvent(this, &TfmEditorOptionsDialog::cKeyCommandKeyPress);
  cKeyCommand->OnKeyUp = KeyEvent(this, &TfmEditorOptionsDialog::cKeyCommandKeyUp);
  AddLabel(group, 16, 59, u"Keystroke:");
  // The two Keystroke labels sit four pixels below the tops of the hot-key boxes FormCreate adds
  // at y 55 and 87.
  AddLabel(group, 16, 91, u"Keystroke:");
  btnAddKey = Place<Button>(group, 120, 120, 58, 23);
  btnAddKey->SetCaption(u"&Add");
  btnAddKey->OnClick = NotifyEvent(this, &TfmEditorOptionsDialog::btnAddKeyClick);
  btnUpdateKey = Place<Button>(group, 183, 120, 58, 23);
  btnUpdateKey->SetCaption(u"&Update");
  btnUpdateKey->OnClick = NotifyEvent(this, &TfmEditorOptionsDialog::btnUpdateKeyClick);
  btnRemKey = Place<Button>(group, 246, 120, 58, 23);
  btnRemKey->SetCaption(u"&Remove");
  btnRemKey->OnClick = NotifyEvent(this, &TfmEditorOptionsDialog::btnRemKeyClick);
}

void TfmEditorOptionsDialog::FormCreate() {
  KeyList->OnSelectItem = ListSelectItemEvent(this, &TfmEditorOptionsDialog::KeyListSelectItem);
  for (int i = 0; i < ColorPopup->Items().Count(); ++i) {
    MenuItem* item = ColorPopup->Items().Items(i);
    // The "None" entry has no colour to draw, so it gets no image.
    if (item->Tag == -1) continue;
    // A 16 by 16 swatch, the size ImageList1 was made with, filled with the system colour and
    // framed in black; it is added without a mask.
    Bitmap swatch(16, 16);
    Canvas& canvas = swatch.GetCanvas();
    canvas.GetBrush().SetColor(toolkit::SystemColor(static_cast<int>(item->Tag)));
    canvas.FillRect({0, 0, 16, 16});
    canvas.GetBrush().SetColor(clBlack);
    canvas.FrameRect({0, 0, 16, 16});
    item->SetImageIndex(ImageList1->Add(swatch, nullptr));
  }
  // Created without a hot key, invalid combinations or forced modifiers.
  int top = 55;
  int order = 1;
  // The invalid set and forced modifiers are cleared before the short-cut is set, so SetHotKey(0)
  // forces no modifier onto the empty short-cut and the box shows "(None)". The boxes get tab
  // orders 1 and 2 and tops 55 and 87.
  for (TCodeHotKey** key : {&hkKey1, &hkKey2}) {
    *key = Place<TCodeHotKey>(keyGroup_, 120, top, 185, 21);
    (*key)->SetInvalidKeys(0);
    (*key)->SetModifiers(0);
    (*key)->SetHotKey(0);
    (*key)->SetTabOrder(order++);
    top += 32;
  }
}

}  // namespace editor
