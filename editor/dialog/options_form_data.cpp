// Filling the options form from a container and back, and the colour and
// font choosers of its display page.
#include "toolkit/graphics/color.h"
#include "editor/dialog/options_form.h"
#include "toolkit/core/strings.h"

namespace editor {

using namespace toolkit;

namespace {

// Formats a number in base ten for the edit boxes and the font captions.
String Decimal(int number) {
  const std::string digits = std::to_string(number);
  return String(digits.begin(), digits.end());
}

}  // namespace

CheckBox* TfmEditorOptionsDialog::OptionBox(TCodeEditorOption option) const {
  for (const OptionBoxEntry& entry : optionBoxes_)
    if (entry.option == option) return entry.box;
  return nullptr;
}

// The label keeps a copy of the font itself, and GetData reads the font back from the label. The
// caption shows the name and size, so a 10-point face reads as its name followed by "10pt".
void TfmEditorOptionsDialog::ShowFont(Label& label, const toolkit::Font& font) {
  label.GetFont().Assign(&font);
  label.SetCaption(font.Name() + u" " + Decimal(font.Size()) + u"pt");
}

void TfmEditorOptionsDialog::SetData(TCodeEditorOptionsContainer& container) {
  const TCodeGutter& gutter = container.Gutter();
  ckGutterVisible->SetChecked(gutter.Visible());
  ckGutterAutosize->SetChecked(gutter.AutoSize());
  ckGutterShowLineNumbers->SetChecked(gutter.ShowLineNumbers());
  ckGutterShowLeaderZeros->SetChecked(gutter.LeadingZeros());
  ckGutterStartAtZero->SetChecked(gutter.ZeroStart());
  cbGutterFont->SetChecked(gutter.UseFontStyle());
  // Called directly so that the gutter font label and button are enabled or disabled to match the
  // box just set.
  cbGutterFontClick(cbGutterFont);
  pGutterColor->SetColor(gutter.Color());
  ShowFont(*lblGutterFont, gutter.Font());
  eRightEdge->SetText(Decimal(container.RightEdge));
  eLineSpacing->SetText(Decimal(container.ExtraLineSpacing));
  eTabWidth->SetText(Decimal(container.TabWidth));
  pRightEdgeColor->SetColor(container.RightEdgeColor);
  ckBookmarkKeys->SetChecked(container.BookMarkOptions().EnableKeys());
  ckBookmarkVisible->SetChecked(container.BookMarkOptions().GlyphsVisible());
  ShowFont(*lblFont, container.Font());
  ckWantTabs->SetChecked(container.WantTabs);
  cInsertCaret->SetItemIndex(static_cast<int>(container.InsertCaret));
  cOverwriteCaret->SetItemIndex(static_cast<int>(container.OverwriteCaret));
  // A box is checked when its option's bit is set in the container's option set.
  for (const OptionBoxEntry& entry : optionBoxes_) entry.box->SetChecked((container.Options & entry.option) != 0);

  // Copies the bindings into the form's own collection, and the rows point at those copies, so no
  // edit reaches the container before GetData.
  keystrokes_.Assign(&container.Keystrokes());
  // Cleared first so that no handler follows a pointer to a row that Clear removes.
  currentRow_ = nullptr;
  KeyList->BeginUpdate();
  KeyList->Clear();
  for (int i = 0; i < keystrokes_.Count(); ++i) {
    ListItem* row = KeyList->AddItem();
    row->SetData(keystrokes_.Items(i));
    ShowRow(*row);
  }
  KeyList->EndUpdate();
  // Selecting the first row fires the selection handler, which loads that row's command and keys
  // into the edit boxes.
  if (KeyList->ItemCount() > 0) KeyList->SetItemIndex(0);
}

void TfmEditorOptionsDialog::GetData(TCodeEditorOptionsContainer& container) {
  TCodeGutter& gutter = container.Gutter();
  gutter.SetVisible(ckGutterVisible->Checked());
  gutter.SetAutoSize(ckGutterAutosize->Checked());
  gutter.SetShowLineNumbers(ckGutterShowLineNumbers->Checked());
  gutter.SetLeadingZeros(ckGutterShowLeaderZeros->Checked());
  gutter.SetZeroStart(ckGutterStartAtZero->Checked());
  gutter.SetUseFontStyle(cbGutterFont->Checked());
  gutter.SetColor(pGutterColor->GetColor());
  gutter.SetFont(lblGutterFont->GetFont());
  // A box that holds no number gets a fixed fallback: 80 for the right edge, 0 for line spacing
  // and 8 for tab width. A right-edge box holding "abc" stores 80.
  container.RightEdge = NumberOr(eRightEdge->Text(), 80);
  container.ExtraLineSpacing = NumberOr(eLineSpacing->Text(), 0);
  container.TabWidth = NumberOr(eTabWidth->Text(), 8);
  container.RightEdgeColor = pRightEdgeColor->GetColor();
  container.BookMarkOptions().SetEnableKeys(ckBookmarkKeys->Checked());
  container.BookMarkOptions().SetGlyphsVisible(ckBookmarkVisible->Checked());
  container.SetFont(lblFont->GetFont());
  container.WantTabs = ckWantTabs->Checked();
  // An index of -1 means no shape is chosen, so the container keeps its current caret.
  if (cInsertCaret->ItemIndex() >= 0) container.InsertCaret = static_cast<TCodeEditCaretType>(cInsertCaret->ItemIndex());
  if (cOverwriteCaret->ItemIndex() >= 0)
    container.OverwriteCaret = static_cast<TCodeEditCaretType>(cOverwriteCaret->ItemIndex());
  // Options without a check box keep their state.
  TCodeEditorOptions options = container.Options;
  // Each box sets or clears only its own bit. With bits A and B set and only A's box unchecked,
  // the result keeps B and drops A.
  for (const OptionBoxEntry& entry : optionBoxes_) {
    if (entry.box->Checked())
      options |= entry.option;
    else
      options &= ~static_cast<TCodeEditorOptions>(entry.option);
  }
  container.Options = options;
  // Only here do the edited bindings replace the container's own.
  container.Keystrokes().Assign(&keystrokes_);
}

void TfmEditorOptionsDialog::DoShow() {
  FormShow();
  Form::DoShow();
}

void TfmEditorOptionsDialog::PopupUnder(Panel& panel) {
  // Remembered so that the menu's click handler knows which panel takes the chosen colour.
  colorTarget_ = &panel;
  const Point corner = panel.ClientToScreen({0, panel.Height()});
  ColorPopup->Popup(corner.x, corner.y);
}

void TfmEditorOptionsDialog::btnGutterColorMouseDown(Object*, MouseButton, ShiftState, int, int) {
  PopupUnder(*pGutterColor);
}

void TfmEditorOptionsDialog::btnRightEdgeMouseDown(Object*, MouseButton, ShiftState, int, int) {
  PopupUnder(*pRightEdgeColor);
}

void TfmEditorOptionsDialog::PopupMenuClick(Object* sender) {
  auto* item = dynamic_cast<MenuItem*>(sender);
  if (!item || !colorTarget_) return;
  // A system colour is kept as the editor keeps one: the flag and its index.
  const long long index = item->Tag;
  // Tags 0 to 24 select that system colour, and any other tag, such as the "None" entry's, gives
  // clNone. Tag 5 gives SystemColor(5); tag -1 gives clNone.
  colorTarget_->SetColor(index >= 0 && index <= 24 ? toolkit::SystemColor(static_cast<int>(index)) : toolkit::clNone);
}

void TfmEditorOptionsDialog::ChooseColor(Panel& panel) {
  ColorDialog->SelectedColor = panel.GetColor();
  // The dialog opens on the panel's current colour, and a cancelled dialog leaves the panel as it
  // was.
  if (ColorDialog->Execute()) panel.SetColor(ColorDialog->SelectedColor);
}

void TfmEditorOptionsDialog::pGutterColorClick(Object*) { ChooseColor(*pGutterColor); }

void TfmEditorOptionsDialog::pRightEdgeColorClick(Object*) { ChooseColor(*pRightEdgeColor); }

void TfmEditorOptionsDialog::ChooseFont(Label& label) {
  FontDialog->GetFont().Assign(&label.GetFont());
  if (FontDialog->Execute()) ShowFont(label, FontDialog->GetFont());
}

void TfmEditorOptionsDialog::btnFontClick(Object*) { ChooseFont(*lblFont); }

void TfmEditorOptionsDialog::btnGutterFontClick(Object*) { ChooseFont(*lblGutterFont); }

void TfmEditorOptionsDialog::cbGutterFontClick(Object*) {
  lblGutterFont->SetEnabled(cbGutterFont->Checked());
  btnGutterFont->SetEnabled(cbGutterFont->Checked());
}

}  // namespace editor
