// A list view in report style: columns with a caption and a width, rows
// with a caption, texts under the further columns and a data pointer, one
// row selected (and focused) at a time. Selection changes by the user and
// by the program alike ask OnChanging first and report through OnSelectItem.
#pragma once
#include <memory>
#include <vector>

#include "toolkit/controls/widget.h"

namespace toolkit {

class ListView;

class ListItem {
 public:
  ListView& Owner() const { return owner_; }
  int Index() const;
  const String& Caption() const { return caption_; }
  void SetCaption(const String& caption);
  // The texts under the columns after the first; missing ones read empty.
  int SubItemCount() const { return static_cast<int>(subItems_.size()); }
  String SubItem(int index) const;
  void SetSubItem(int index, const String& text);
  void* Data() const { return data_; }
  void SetData(void* data) { data_ = data; }
  bool Selected() const;
  void SetSelected(bool selected);
  // Frees the row.
  void Delete();

 private:
  friend class ListView;
  explicit ListItem(ListView& owner) : owner_(owner) {}
  void Changed();

  ListView& owner_;
  String caption_;
  std::vector<String> subItems_;
  void* data_ = nullptr;
};

struct ListColumn {
  String caption;
  int width = 50;
};

using ListChangingEvent = Method<void(Object* sender, ListItem* item, bool& allowChange)>;
using ListSelectItemEvent = Method<void(Object* sender, ListItem* item, bool selected)>;

class ListView : public Widget {
 public:
  explicit ListView(Component* owner);
  ~ListView() override;
  String ClassName() const override { return u"ListView"; }

  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  const ListColumn& Column(int index) const;
  void AddColumn(const String& caption, int width);
  void SetColumnWidth(int index, int width);

  int ItemCount() const { return static_cast<int>(items_.size()); }
  ListItem* Items(int index) const;
  ListItem* AddItem() { return InsertItem(ItemCount()); }
  ListItem* InsertItem(int index);
  void DeleteItem(int index);
  void Clear();
  // Many changes shown once: between BeginUpdate and the last EndUpdate.
  void BeginUpdate() { ++updating_; }
  void EndUpdate();

  // The selected row (also the focused one), nullptr for none; selecting
  // nullptr clears the selection.
  ListItem* Selected() const { return selected_; }
  void SetSelected(ListItem* item);
  int ItemIndex() const { return selected_ ? selected_->Index() : -1; }
  void SetItemIndex(int index) { SetSelected(index >= 0 && index < ItemCount() ? Items(index) : nullptr); }
  // The height of the column header and of a row, from the font.
  int HeaderHeight();
  int RowHeight();
  // The row at a client point, nullptr where there is none.
  ListItem* ItemAtPos(Point point);

  // Before a row's selection changes: allowChange false keeps it.
  ListChangingEvent OnChanging;
  // After a row became selected, or stopped being selected.
  ListSelectItemEvent OnSelectItem;

 protected:
  void DefaultHandler(Message& message) override;
  void Notice(WidgetNotice notice, std::intptr_t argument, std::intptr_t& result) override;
  void FontChanged() override;
  virtual bool CanChange(ListItem* item);
  virtual void SelectItem(ListItem* item, bool selected);

 private:
  friend class ListItem;
  void ItemChanged(ListItem& item);
  void StructureChanged();

  std::vector<ListColumn> columns_;
  std::vector<std::unique_ptr<ListItem>> items_;
  ListItem* selected_ = nullptr;
  int updating_ = 0;
  bool updatePending_ = false;
};

}  // namespace toolkit
