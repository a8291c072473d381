// The tree on the clipboard: the formats it offers and renders, copy, cut
// and paste with their marks, and the tree a transfer came from.
#include <algorithm>

#include "toolkit/graphics/backend.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/model/live_trees.h"
#include "treeview/transfer/clipboard_formats.h"
#include "treeview/transfer/lt_data_object.h"
#include "treeview/transfer/lt_drag_manager.h"

namespace treeview {

using namespace toolkit;

namespace {

TLTNode* NextOutsideSubtree(TLTNode* node, TLTNode* root) {
  while (node != root && !node->NextSibling) node = node->Parent;
  return node == root ? nullptr : node->NextSibling;
}

}  // namespace

TClipboardFormats& TBaseLazyTree::ClipboardFormats() {
  if (!transfer_.ClipboardFormats) transfer_.ClipboardFormats = std::make_unique<TClipboardFormats>(*this);
  return *transfer_.ClipboardFormats;
}

std::vector<TLTFormatEtc> TBaseLazyTree::OfferedFormats() {
  const std::vector<String>& allowed = ClipboardFormats().Descriptions();
  std::vector<TLTFormatEtc> formats = TClipboardFormatList::ListFormatsFor(*this, allowed.empty() ? nullptr : &allowed);
  // The registered formats ClipboardFormats left out stay out.
  const std::vector<TLTFormatEtc> registered = TClipboardFormatList::ListFormatsFor(*this);
  std::vector<ClipboardFormat> native;
  NativeClipboardFormats(native);
  for (ClipboardFormat format : native) {
    auto same = [format](const TLTFormatEtc& f) { return f.Format == format; };
    const bool known = std::any_of(formats.begin(), formats.end(), same) ||
                       std::any_of(registered.begin(), registered.end(), same);
    if (format != 0 && !known) formats.push_back({format, kAspectContent, -1, kTymedHGlobal});
  }
  return formats;
}

bool TBaseLazyTree::RenderOLEData(ClipboardFormat format, std::vector<std::uint8_t>& data, bool forClipboard) {
  if (RenderTreeData(format, data, forClipboard)) return true;
  bool rendered = false;
  OnRenderOLEData(this, format, data, forClipboard, rendered);
  return rendered;
}

void TBaseLazyTree::CopySelection() {
  if (SelectedCount() == 0) return;
  auto data = std::make_shared<TLTDataObject>(this, true);
  // Placing it lets the previous object go, which withdraws its marks first.
  if (!CurrentBackend().SetClipboardObject(data)) return;
  MarkCutCopy();
  ChangeStates({tsCopyPending}, {});
  Invalidate();
}

void TBaseLazyTree::CutSelection() {
  if (SelectedCount() == 0 || ReadOnly()) return;
  auto data = std::make_shared<TLTDataObject>(this, true);
  if (!CurrentBackend().SetClipboardObject(data)) return;
  MarkCutCopy();
  ChangeStates({tsCutPending}, {tsCopyPending});
  Invalidate();
}

bool TBaseLazyTree::PasteSelection() {
  if (ReadOnly()) return false;
  std::shared_ptr<DataObject> data = CurrentBackend().ClipboardObject();
  if (!data) throw ELazyTreeError(2007, u"Clipboard operation failed.");
  TBaseLazyTree* source = SourceTreeOf(data.get());
  const bool optimized = source && source->states_.Has(tsCutPending);
  const bool result = InsertTreeData(source, *data, focusedNode_, DefaultPasteMode, optimized);
  // Nothing arrived: the cut stays pending and its nodes stay.
  if (!result) return false;
  // The cut is complete: no mark stays, also none under a moved node.
  if (source == this) {
    if (states_.Has(tsCutPending)) CancelCutCopy();
  } else if (source) {
    source->DeleteCutNodes();
  }
  return result;
}

void TBaseLazyTree::DeleteCutNodes() {
  if (!states_.Has(tsCutPending)) return;
  for (TLTNode* node : CutCopyNodes(true)) DeleteNode(node, true);
  CancelCutCopy();
}

void TBaseLazyTree::CancelCutCopy() {
  if (states_.Has(tsCopyPending) || states_.Has(tsCutPending))
    for (TLTNode* n = root_->FirstChild; n; n = n->FirstChild ? n->FirstChild : NextOutsideSubtree(n, root_))
      n->Clear(nfCutOrCopy);
  ChangeStates({}, {tsCopyPending, tsCutPending});
}

std::vector<TLTNode*> TBaseLazyTree::CutCopyNodes(bool resolve) const {
  std::vector<TLTNode*> nodes;
  for (TLTNode* n = root_->FirstChild; n;) {
    const bool marked = n->Has(nfCutOrCopy);
    if (marked) nodes.push_back(n);
    n = n->FirstChild && !(marked && resolve) ? n->FirstChild : NextOutsideSubtree(n, root_);
  }
  return nodes;
}

TBaseLazyTree* TBaseLazyTree::SourceTreeOf(DataObject* data) {
  if (!data) return nullptr;
  std::vector<std::uint8_t> block;
  if (!data->GetData(TreeReferenceFormat(), block)) return nullptr;
  // Only a tree that is alive here counts; the number is never an address.
  TLTTreeReference reference;
  if (!ReadTreeReference(block, reference) || reference.ProcessId != CurrentProcessId()) return nullptr;
  return LiveTree(reference.TreeId);
}

void TBaseLazyTree::ForgetTransfers() {
  // Data of this tree left on the clipboard renders nothing from here on:
  // a descendant and the owner's handlers may already be gone, so it cannot
  // be rendered now either.
  ForgetLiveTree(this);
  if (transfer_.DropTargetRegistered && HandleAllocated()) CurrentBackend().RevokeDropTarget(Handle());
  transfer_.DropTargetRegistered = false;
  transfer_.DragManager.reset();
}

void TBaseLazyTree::NativeClipboardFormats(std::vector<ClipboardFormat>& formats) {
  for (const TLTFormatEtc& format : TClipboardFormatList::ListFormatsFor(*this)) formats.push_back(format.Format);
  OnGetUserClipboardFormats(this, formats);
}

}  // namespace treeview
