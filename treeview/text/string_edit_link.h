// The in-place editor of a text tree: TLTEdit, a multi-line edit box over
// the cell, driven by TStringEditLink through the tree's edit link interface.
#pragma once
#include <memory>

#include "toolkit/controls/custom_edit.h"
#include "treeview/model/column_types.h"
#include "treeview/model/edit_link.h"

namespace treeview {

class TCustomLazyStringTree;
class TStringEditLink;

class TLTEdit : public toolkit::CustomEdit {
 public:
  explicit TLTEdit(TStringEditLink* link);
  toolkit::String ClassName() const override { return u"TLTEdit"; }

 protected:
  std::uint32_t LineStyle() const override;
  void CreateParams(toolkit::CreateParams& params) override;
  void Dispatch(toolkit::Message& message) override;
  void DestroyWnd() override;
  void KeyDown(std::uint16_t& key, toolkit::ShiftState shift) override;
  void KeyPress(toolkit::Char& key) override;
  void Change() override;

 private:
  // Widens the box to its text, never past the tree's client area.
  void AutoAdjustSize();
  TStringEditLink* link_;
};

class TStringEditLink : public ILTEditLink, public std::enable_shared_from_this<TStringEditLink> {
 public:
  TStringEditLink();
  ~TStringEditLink() override;

  bool StartEditing() override;
  bool AbortEditing() override;
  bool FinishEditing() override;
  toolkit::Rect EditorBounds() override;
  bool PrepareEditor(TBaseLazyTree* tree, TLTNode* node, int column) override;
  void ForwardMessage(toolkit::Message& message) override;
  void PlaceEditor(const toolkit::Rect& rect) override;

  TLTEdit& Editor() const { return *edit_; }
  TCustomLazyStringTree* Tree() const { return tree_; }
  TLTNode* Node() const { return node_; }
  int Column() const { return column_; }
  TAlignment EditAlignment() const { return alignment_; }
  // Once stopped, every operation but EditorBounds does nothing.
  bool Stopped() const { return stopped_; }
  bool Multiline() const { return multiline_; }
  // The editor's window goes while the edit is open (the tree's window is
  // built again, or goes): the edit ends as on a loss of the focus.
  void EditorGoing();

 private:
  // Hides the editor, handing the focus back to the tree when it had it.
  void HideEditor();

  std::unique_ptr<TLTEdit> edit_;
  TCustomLazyStringTree* tree_ = nullptr;
  TLTNode* node_ = nullptr;
  int column_ = NoColumn;
  // Taken when the edit starts: the node may go before the editor does.
  bool multiline_ = false;
  TAlignment alignment_ = taLeftJustify;
  toolkit::Rect textBounds_;
  bool stopped_ = false;
};

}  // namespace treeview
