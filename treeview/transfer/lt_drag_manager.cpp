/*
 * Forwards each drop-target step to the owner tree's drop operations and, while full-window
 * dragging is on, to the system's drop image as well. A refusal from the tree turns the effect
 * into none. The source tree of a drag is remembered by its live number, so it reads as nil once
 * that tree is destroyed. The data object of an outgoing drag is made on first request and held
 * until ForgetDrag.
 */
#include "treeview/transfer/lt_drag_manager.h"

#include "toolkit/core/messages.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/live_trees.h"
#include "treeview/transfer/lt_data_object.h"

namespace treeview {

using namespace toolkit;

TLTDragManager::TLTDragManager(TBaseLazyTree& owner)
    : TLTDragManager(owner, CurrentBackend().CreateDropImageTarget()) {}

TLTDragManager::TLTDragManager(TBaseLazyTree& owner, std::unique_ptr<DropImageTarget> dropImage)
    : owner_(owner), dropImage_(std::move(dropImage)) {}

DropImageTarget* TLTDragManager::ShownDropImage() const { return isDropTarget_ ? DropImage() : nullptr; }

void TLTDragManager::EndDropImage() {
  if (DropImage()) dropImage_->DragLeave();
}

std::shared_ptr<DataObject> TLTDragManager::CurrentDataObject() {
  // The held object is reused, so each request during one drag gets the same object.
  if (held_) return held_;
  std::shared_ptr<DataObject> data;
  owner_.OnCreateDataObject(&owner_, data);
  // Without an object from the handler, a tree data object not meant for the clipboard is made.
  if (!data) data = std::make_shared<TLTDataObject>(&owner_, false);
  held_ = data;
  return data;
}

TBaseLazyTree* TLTDragManager::SourceTreeOfDrag() const { return LiveTree(sourceId_); }

void TLTDragManager::ForgetDrag() {
  held_.reset();
  dragged_ = nullptr;
}

void TLTDragManager::DragEnter(DataObject& data, std::uint32_t keys, Point screen, DropEffects& effect) {
  dragged_ = &data;
  isDropTarget_ = true;
  // Read on each entry; DropImage answers the image only while this is true, so the later steps of
  // this drag follow the setting as it was here.
  fullDragging_ = CurrentBackend().SystemSettingOn(SystemSetting::DragFullWindows);
  // Without full dragging the system may have locked window updates; the
  // tree must draw its drop marks.
  if (!fullDragging_) CurrentBackend().UnlockWindowUpdate();
  if (DropImage()) dropImage_->DragEnter(owner_.HandleAllocated() ? owner_.Handle() : 0, data, screen, effect);
  sourceId_ = LiveTreeId(owner_.SourceTreeOf(&data));
  if (!owner_.DropTargetEnter(data, keys, screen, effect)) effect = de::None;
}

void TLTDragManager::DragOver(std::uint32_t keys, Point screen, DropEffects& effect) {
  if (DropImage()) dropImage_->DragOver(screen, effect);
  if (!owner_.DropTargetOver(keys, screen, effect)) effect = de::None;
}

void TLTDragManager::DragLeave() {
  EndDropImage();
  owner_.DropTargetLeave();
  sourceId_ = 0;
  isDropTarget_ = false;
  dragged_ = nullptr;
}

void TLTDragManager::Drop(DataObject& data, std::uint32_t keys, Point screen, DropEffects& effect) {
  dragged_ = &data;
  if (DropImage()) dropImage_->Drop(data, screen, effect);
  if (!owner_.DropTargetDrop(data, keys, screen, effect)) effect = de::None;
  isDropTarget_ = false;
  dragged_ = nullptr;
  sourceId_ = 0;
}

DragAction TLTDragManager::QueryContinueDrag(bool escapePressed, std::uint32_t keys) {
  const bool left = keys & mkLButton;
  const bool right = keys & mkRButton;
  if (escapePressed || (left && right)) return DragAction::Cancel;
  return left || right ? DragAction::Continue : DragAction::Drop;
}

}  // namespace treeview
