// A combo box: a list of items (each with an object) shown under an edit
// part the user may type in (DropDown) or not (DropDownList). The item
// chosen and the text shown follow each other: choosing an item shows its
// text, and in an editable box typing a text clears the choice.
#pragma once
#include "toolkit/controls/edit_buffer.h"
#include "toolkit/controls/widget.h"
#include "toolkit/core/string_list.h"

namespace toolkit {

enum class ComboStyle { DropDown, DropDownList };

class ComboBox : public Widget {
 public:
  explicit ComboBox(Component* owner);
  ~ComboBox() override;
  String ClassName() const override { return u"ComboBox"; }

  ComboStyle Style() const { return style_; }
  void SetStyle(ComboStyle style);
  // Changes show at once.
  StringList& Items() { return items_; }
  // -1 when no item is chosen.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  String Text();
  // In a list-only box the text chooses the item that has it (or none).
  void SetText(const String& text);
  // The selection within the edit part.
  int SelStart();
  int SelLength();
  void Select(int start, int length);
  String SelText();

  // The toolkit's copy of the edit part, which the platform control is shown.
  const EditBuffer& EditPart() const { return edit_; }

  // A key message of the platform control's edit part: the combo box's key
  // events run first; false when one of them took the key.
  bool EditPartKey(Message& message);

  // The user chose an item or edited the text.
  NotifyEvent OnChange;
  // The user chose an item from the list.
  NotifyEvent OnSelect;

 protected:
  void CreateParams(toolkit::CreateParams& params) override;
  void DefaultHandler(Message& message) override;
  void Notice(WidgetNotice notice, std::intptr_t argument, std::intptr_t& result) override;
  void KeepNativeState(NativeWidgets& native) override;
  virtual void Change();
  virtual void DoSelect();

 private:
  void ItemsChanged(Object*);
  void Sync();
  // The user chose an item: its text shows and the events fire.
  void Choose(int index);

  StringList items_;
  ComboStyle style_ = ComboStyle::DropDown;
  int itemIndex_ = -1;
  EditBuffer edit_;
};

}  // namespace toolkit
