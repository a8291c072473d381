// TLTDragManager: a tree's part in drag and drop, as the drop source of the
// drags it starts and the drop target of its window. It forwards to the
// tree's drop operations and remembers the current drag.
#pragma once
#include <memory>

#include "toolkit/controls/drag_drop.h"

namespace treeview {

class TBaseLazyTree;
class TLTDataObject;

class TLTDragManager : public toolkit::DropSource, public toolkit::DropTarget {
 public:
  explicit TLTDragManager(TBaseLazyTree& owner) : owner_(owner) {}
  TLTDragManager(const TLTDragManager&) = delete;
  TLTDragManager& operator=(const TLTDragManager&) = delete;

  // The data object of the drag under way: the one held, else a new one of
  // the tree (OnCreateDataObject may supply it).
  std::shared_ptr<toolkit::DataObject> CurrentDataObject();
  // The tree the dragged data comes from, nil when it comes from elsewhere.
  TBaseLazyTree* SourceTreeOfDrag() const;
  // The shell's drop images are not used: the tree shows its own.
  bool HasDropImageService() const { return false; }
  bool DragIsOver() const { return isDropTarget_; }
  // The data over the tree while a drag is over it.
  toolkit::DataObject* DraggedData() const { return dragged_; }
  // Forgets the drag: its data object and the data over the tree.
  void ForgetDrag();
  void HoldDataObject(std::shared_ptr<toolkit::DataObject> data) { held_ = std::move(data); }

  // Drop target.
  void DragEnter(toolkit::DataObject& data, std::uint32_t keys, toolkit::Point screen,
                 toolkit::DropEffects& effect) override;
  void DragOver(std::uint32_t keys, toolkit::Point screen, toolkit::DropEffects& effect) override;
  void DragLeave() override;
  void Drop(toolkit::DataObject& data, std::uint32_t keys, toolkit::Point screen,
            toolkit::DropEffects& effect) override;

  // Drop source: escape or both main buttons cancel, releasing them drops.
  toolkit::DragAction QueryContinueDrag(bool escapePressed, std::uint32_t keys) override;

 private:
  TBaseLazyTree& owner_;
  std::uint32_t sourceId_ = 0;
  bool isDropTarget_ = false;
  toolkit::DataObject* dragged_ = nullptr;
  std::shared_ptr<toolkit::DataObject> held_;
};

}  // namespace treeview
