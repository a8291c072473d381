// A list box: a column of items (each with an object), one of them chosen.
#pragma once
#include "toolkit/controls/widget.h"
#include "toolkit/core/string_list.h"

namespace toolkit {

class ListBox : public Widget {
 public:
  explicit ListBox(Component* owner);
  ~ListBox() override;
  String ClassName() const override { return u"ListBox"; }

  // Changes show at once.
  StringList& Items() { return items_; }
  // -1 when none is chosen.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  // The height of a row, from the font.
  int ItemHeight();
  // The item at a client point, -1 below the last.
  int ItemAtPos(Point point);

 protected:
  void DefaultHandler(Message& message) override;
  void Notice(WidgetNotice notice, std::intptr_t argument, std::intptr_t& result) override;
  void FontChanged() override;

 private:
  void ItemsChanged(Object*);
  // The user chose an item: OnClick fires.
  void Choose(int index);

  StringList items_;
  int itemIndex_ = -1;
};

}  // namespace toolkit
