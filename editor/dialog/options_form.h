// TfmEditorOptionsDialog: the form of the editor options dialog. Three pages
// (display, options, keystrokes) over a copy of a container's settings: the
// form is filled from a container (SetData) and, once confirmed, fills it
// back (GetData). Key bindings are edited on the form's own copy, so a
// cancelled dialog leaves the container's bindings as they were.
#pragma once
#include <memory>
#include <vector>

#include "editor/dialog/hot_key.h"
#include "editor/dialog/options_container.h"
#include "toolkit/controls/buttons.h"
#include "toolkit/controls/caption_controls.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/common_dialogs.h"
#include "toolkit/controls/custom_edit.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/list_view.h"
#include "toolkit/controls/page_control.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/controls/up_down.h"
#include "toolkit/graphics/image_list.h"

namespace editor {

// A user command offered in the command box: its name and number.
struct TCodeUserCommand {
  toolkit::String name;
  TCodeEditorCommand command = ecNone;
};

using TCodeGetUserCommandEvent =
    toolkit::Method<void(toolkit::Object* sender, TCodeEditorCommand command, toolkit::String& name)>;
// Entries with the command ecNone are not offered.
using TCodeGetAllUserCommandsEvent =
    toolkit::Method<void(toolkit::Object* sender, std::vector<TCodeUserCommand>& commands)>;

// The colour menu's entries: "None" and the system colours 0-24.
struct TCodeColorMenuEntry {
  const toolkit::Char* caption;
  int systemColor;
};
extern const TCodeColorMenuEntry kColorMenuEntries[26];

// The decimal number a box holds (between optional blanks), or the fallback.
int NumberOr(const toolkit::String& text, int fallback);

class TfmEditorOptionsDialog : public toolkit::Form {
 public:
  explicit TfmEditorOptionsDialog(toolkit::Component* owner);
  toolkit::String ClassName() const override { return u"TfmEditorOptionsDialog"; }

  void SetData(TCodeEditorOptionsContainer& container);
  void GetData(TCodeEditorOptionsContainer& container);
  // The bindings the key page shows and edits.
  TCodeEditKeyStrokes& EditedKeystrokes() { return keystrokes_; }

  TCodeGetUserCommandEvent GetUserCommand;
  TCodeGetAllUserCommandsEvent GetAllUserCommands;
  bool UseExtendedStrings = false;

  // The handlers the form's controls are wired to.
  void FormCreate();
  void FormShow();
  void PopupMenuClick(toolkit::Object* sender);
  void pGutterColorClick(toolkit::Object* sender);
  void pRightEdgeColorClick(toolkit::Object* sender);
  void btnFontClick(toolkit::Object* sender);
  void btnGutterFontClick(toolkit::Object* sender);
  void cbGutterFontClick(toolkit::Object* sender);
  void btnRightEdgeMouseDown(toolkit::Object* sender, toolkit::MouseButton button, toolkit::ShiftState shift, int x,
                             int y);
  void btnGutterColorMouseDown(toolkit::Object* sender, toolkit::MouseButton button, toolkit::ShiftState shift, int x,
                               int y);
  void KeyListSelectItem(toolkit::Object* sender, toolkit::ListItem* item, bool selected);
  void KeyListChanging(toolkit::Object* sender, toolkit::ListItem* item, bool& allowChange);
  void btnUpdateKeyClick(toolkit::Object* sender);
  void btnAddKeyClick(toolkit::Object* sender);
  void btnRemKeyClick(toolkit::Object* sender);
  void cKeyCommandExit(toolkit::Object* sender);
  void cKeyCommandKeyPress(toolkit::Object* sender, toolkit::Char& key);
  void cKeyCommandKeyUp(toolkit::Object* sender, std::uint16_t& key, toolkit::ShiftState shift);
  void btnOkClick(toolkit::Object* sender);

  toolkit::PageControl* PageControl1;
  toolkit::TabSheet* Display;
  toolkit::TabSheet* Options;
  toolkit::TabSheet* Keystrokes;
  // Display page.
  toolkit::CheckBox* ckGutterAutosize;
  toolkit::CheckBox* ckGutterShowLineNumbers;
  toolkit::CheckBox* ckGutterShowLeaderZeros;
  toolkit::CheckBox* ckGutterStartAtZero;
  toolkit::CheckBox* ckGutterVisible;
  toolkit::CheckBox* cbGutterFont;
  toolkit::Button* btnGutterFont;
  toolkit::Label* lblGutterFont;
  toolkit::Panel* pGutterColor;
  toolkit::Button* btnGutterColor;
  toolkit::Edit* eRightEdge;
  toolkit::Panel* pRightEdgeColor;
  toolkit::Button* btnRightEdge;
  toolkit::Edit* eLineSpacing;
  toolkit::Edit* eTabWidth;
  toolkit::Label* lblFont;
  toolkit::Button* btnFont;
  toolkit::CheckBox* ckBookmarkKeys;
  toolkit::CheckBox* ckBookmarkVisible;
  // Options page: one check box per option (optionBoxes), the caret shapes.
  toolkit::CheckBox* ckWantTabs;
  toolkit::ComboBox* cInsertCaret;
  toolkit::ComboBox* cOverwriteCaret;
  // Keystrokes page.
  toolkit::ListView* KeyList;
  toolkit::ComboBox* cKeyCommand;
  TCodeHotKey* hkKey1;
  TCodeHotKey* hkKey2;
  toolkit::Button* btnAddKey;
  toolkit::Button* btnUpdateKey;
  toolkit::Button* btnRemKey;
  toolkit::Button* btnOk;
  toolkit::Button* btnCancel;
  toolkit::PopupMenu* ColorPopup;
  toolkit::ImageList* ImageList1;
  toolkit::ColorDialog* ColorDialog;
  toolkit::FontDialog* FontDialog;

  // The check box of an option; nullptr for the options without one.
  toolkit::CheckBox* OptionBox(TCodeEditorOption option) const;

 protected:
  void DoShow() override;

 private:
  struct OptionBoxEntry {
    TCodeEditorOption option;
    toolkit::CheckBox* box;
  };

  void BuildDisplayPage();
  void BuildOptionsPage();
  void BuildKeystrokesPage();
  template <class T>
  T* Place(toolkit::WinControl* parent, int left, int top, int width, int height);
  toolkit::Label* AddLabel(toolkit::WinControl* parent, int left, int top, const toolkit::String& caption);
  toolkit::CheckBox* AddCheck(toolkit::WinControl* parent, int left, int top, const toolkit::String& caption);
  toolkit::Edit* AddNumber(toolkit::WinControl* parent, int left, int top, int min, int max);
  toolkit::Panel* AddColorPanel(toolkit::WinControl* parent, int left, int top, toolkit::Button*& button);
  void ShowFont(toolkit::Label& label, const toolkit::Font& font);
  void PopupUnder(toolkit::Panel& panel);
  void ChooseFont(toolkit::Label& label);
  void ChooseColor(toolkit::Panel& panel);

  // Key page helpers.
  toolkit::String CommandText(TCodeEditorCommand command) const;
  void ShowRow(toolkit::ListItem& row);
  TCodeEditKeyStroke* RowBinding(toolkit::ListItem* row) const;
  bool RowDiffers(toolkit::ListItem* row);
  // The command chosen in the command box, or ecNone when none is.
  bool ChosenCommand(TCodeEditorCommand& command);
  void UpdateKey();

  std::vector<OptionBoxEntry> optionBoxes_;
  std::vector<TCodeEditorCommand> commandNumbers_;
  TCodeEditKeyStrokes keystrokes_;
  toolkit::ListItem* currentRow_ = nullptr;
  bool checkingRow_ = false;
  bool adding_ = false;
  toolkit::Panel* colorTarget_ = nullptr;
  toolkit::GroupBox* keyGroup_ = nullptr;
};

}  // namespace editor
