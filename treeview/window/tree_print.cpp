#include "treeview/window/tree_print.h"

#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

bool Skipped(TBaseLazyTree& tree, const Message& message) {
  return (message.lParam & prf::CheckVisible) && !tree.Showing();
}

}  // namespace

void PrintTreeHeader(TBaseLazyTree& tree, const Message& message) {
  if (Skipped(tree, message) || !tree.HandleAllocated() || !tree.Header().Options().Has(hoVisible)) return;
  const Rect frame = tree.HeaderFrameRect();
  if (frame.IsEmpty()) return;
  Canvas canvas;
  canvas.SetDevice(CurrentBackend().ContextDevice(message.wParam));
  // The header's picture is composed with the horizontal offset, as shown.
  if (canvas.HandleAllocated()) tree.Header().PaintHeader(canvas, frame);
}

void PrintTreeClient(TBaseLazyTree& tree, const Message& message) {
  if (Skipped(tree, message)) return;
  Canvas canvas;
  canvas.SetDevice(CurrentBackend().ContextDevice(message.wParam));
  // The tree's paint moves the client rectangle by the scroll offsets.
  tree.PaintTo(canvas);
}

}  // namespace treeview
