// A node's images as the owner names them, where they go in a cell, and
// the shared check images of a kind.
#include "treeview/graphics/check_images.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

// Index starts at -1, which callers read as no image, so a handler that leaves it alone gives
// none. Only the extended handler can name a list; with the plain one the result is nullptr and
// the caller chooses a list. Ghosted is passed through unchanged, so each caller clears it first.
ImageList* TBaseLazyTree::ImageIndexOf(TLTNode* node, TLTImageKind kind, int column, bool& ghosted, int& index) {
  index = -1;
  ImageList* list = nullptr;
  if (OnGetImageIndexEx)
    OnGetImageIndexEx(this, node, kind, column, ghosted, index, list);
  else
    OnGetImageIndex(this, node, kind, column, ghosted, index);
  return list;
}

int TBaseLazyTree::GetImageIndex(TLTNode* node, TLTImageKind kind, int column) {
  bool ghosted = false;
  int index;
  ImageIndexOf(node, kind, column, ghosted, index);
  return index;
}

bool TBaseLazyTree::HasImage(TLTNode* node, TLTImageKind kind, int column) {
  // The root is skipped; any other node is initialized first so the handler sees it set up.
  if (node != root_ && !node->Has(nfInitialized)) InitNodeNow(node);
  return GetImageIndex(node, kind, column) >= 0;
}

void TBaseLazyTree::ImageInfoFor(CellPaintInfo& info, TLTImageKind kind, TLTImageInfoIndex slot,
                                 ImageList* defaultList) {
  TLTImageInfo& image = info.ImageInfo[slot];
  image.Index = -1;
  image.Ghosted = false;
  ImageList* named = ImageIndexOf(info.Node, kind, info.Column, image.Ghosted, image.Index);
  // A list named by the handler wins over the caller's default.
  image.Images = named ? named : defaultList;
}

Size TBaseLazyTree::ImageSize(TLTNode*) {
  if (ImageList* images = Images()) return {images->Width(), images->Height()};
  return {0, 0};
}

ImageList* TBaseLazyTree::CheckImagesOfKind(TCheckImageKind kind) const { return treeview::CheckImagesOfKind(kind); }

}  // namespace treeview
