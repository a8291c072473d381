// TLTDragManager: a tree's part in drag and drop, as the drop source of the
// drags it starts and the drop target of its window. It forwards to the
// tree's drop operations and remembers the current drag.
#pragma once
#include <memory>

#include "toolkit/controls/drag_drop.h"
#include "toolkit/controls/drag_image_service.h"

namespace treeview {

class TBaseLazyTree;
class TLTDataObject;

class TLTDragManager : public toolkit::DropSource, public toolkit::DropTarget {
 public:
  // Takes the system's drop images where the backend has them.
  explicit TLTDragManager(TBaseLazyTree& owner);
  TLTDragManager(TBaseLazyTree& owner, std::unique_ptr<toolkit::DropImageTarget> dropImage);
  TLTDragManager(const TLTDragManager&) = delete;
  TLTDragManager& operator=(const TLTDragManager&) = delete;

  // The data object of the drag under way: the one held, else a new one of
  // the tree (OnCreateDataObject may supply it).
  std::shared_ptr<toolkit::DataObject> CurrentDataObject();
  // The tree the dragged data comes from, nil when it comes from elsewhere.
  TBaseLazyTree* SourceTreeOfDrag() const;
  // Whether the system draws the pictures of drags over the tree (the
  // shell's drop-image helper); it is told of a drag's steps only while
  // windows show their contents as they are dragged.
  bool HasDropImageService() const { return dropImage_ != nullptr; }
  // The system's picture of the drag over the tree, nullptr when it shows none.
  toolkit::DropImageTarget* ShownDropImage() const;
  // Tells the system that the drag left.
  void EndDropImage();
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
  toolkit::DropImageTarget* DropImage() const { return fullDragging_ ? dropImage_.get() : nullptr; }

  TBaseLazyTree& owner_;
  std::unique_ptr<toolkit::DropImageTarget> dropImage_;
  bool fullDragging_ = false;
  std::uint32_t sourceId_ = 0;
  bool isDropTarget_ = false;
  toolkit::DataObject* dragged_ = nullptr;
  std::shared_ptr<toolkit::DataObject> held_;
};

}  // namespace treeview
