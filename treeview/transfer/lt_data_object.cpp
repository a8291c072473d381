/*
 * Implements the tree's data object, which knows its tree only by a live number, so Owner answers
 * nil once the tree is gone and Render then produces nothing. Construction collects the tree's
 * offered formats. GetData answers the tree reference format itself and passes every other format
 * to the base. The reference block is written and read here as two 4-byte values.
 */
#include "treeview/transfer/lt_data_object.h"

#include <algorithm>
#include <cstring>

#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/live_trees.h"

namespace treeview {

using toolkit::ClipboardFormat;

TLTDataObject::TLTDataObject(TBaseLazyTree* owner, bool forClipboard)
    : ownerId_(LiveTreeId(owner)), forClipboard_(forClipboard) {
  // Without an owner, nothing is offered.
  if (!owner) return;
  for (const TLTFormatEtc& format : owner->OfferedFormats()) AddFormatEtc(format);
}

TLTDataObject::~TLTDataObject() {
  // A clipboard copy that is let go withdraws the tree's cut or copy marks,
  // unless the tree is handing the clipboard its rendered data.
  TBaseLazyTree* owner = Owner();
  if (forClipboard_ && owner && !owner->TreeStates().Has(tsClipboardFlushing)) owner->CancelCutCopy();
}

TBaseLazyTree* TLTDataObject::Owner() const { return LiveTree(ownerId_); }

void TLTDataObject::AddFormatEtc(const TLTFormatEtc& format) {
  if (format.Format == 0) return;
  // A format already listed is not listed twice, but Offer is still called for it.
  if (std::find(formatEtcs_.begin(), formatEtcs_.end(), format) == formatEtcs_.end()) formatEtcs_.push_back(format);
  Offer(format.Format);
}

bool TLTDataObject::GetData(ClipboardFormat format, std::vector<std::uint8_t>& data) {
  // Format 0 goes to the base even while the reference format is still 0 (unregistered), so it
  // never reads as a tree reference.
  if (format == 0 || format != TreeReferenceFormat()) return DataObject::GetData(format, data);
  TBaseLazyTree* owner = Owner();
  // While the tree flushes its data to the clipboard, the reference is withheld.
  if (!owner || owner->TreeStates().Has(tsClipboardFlushing)) return false;
  data = WriteTreeReference({CurrentProcessId(), ownerId_});
  return true;
}

bool TLTDataObject::SetData(ClipboardFormat format, std::vector<std::uint8_t> data) {
  if (!DataObject::SetData(format, std::move(data))) return false;
  // Data set from outside is then offered as global memory with the content aspect.
  AddFormatEtc({format, kAspectContent, -1, kTymedHGlobal});
  return true;
}

bool TLTDataObject::Render(ClipboardFormat format, std::vector<std::uint8_t>& data) {
  TBaseLazyTree* owner = Owner();
  return owner && owner->RenderOLEData(format, data, forClipboard_);
}

void* TLTDataObject::PlatformObject() {
#ifdef _WIN32
  return OleDataObjectOf(shared_from_this());
#else
  return nullptr;
#endif
}

std::vector<std::uint8_t> WriteTreeReference(const TLTTreeReference& reference) {
  std::vector<std::uint8_t> block(kTreeReferenceSize);
  // Process id in bytes 0-3 and tree id in bytes 4-7, in host byte order.
  std::memcpy(block.data(), &reference.ProcessId, 4);
  std::memcpy(block.data() + 4, &reference.TreeId, 4);
  return block;
}

bool ReadTreeReference(const std::vector<std::uint8_t>& block, TLTTreeReference& reference) {
  if (block.size() != kTreeReferenceSize) return false;
  std::memcpy(&reference.ProcessId, block.data(), 4);
  std::memcpy(&reference.TreeId, block.data() + 4, 4);
  return true;
}

}  // namespace treeview
