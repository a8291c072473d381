// Painting the text tree into a memory bitmap on the headless backend: a
// full window of a tree scrolled to the middle, for 10,000 and 1,000,000
// nodes and for windows of several heights, so that the cost can be seen
// to follow the rows shown and not the nodes held. Each row prints the best
// of three runs of 20 paints, as milliseconds per paint.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "toolkit/graphics/bitmap.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/worker_thread.h"
#include "treeview/text/lazy_string_tree.h"

using namespace treeview;

namespace {

constexpr int kPaints = 20;

// Three columns of captions, every tenth top-level node with two children.
struct Owner {
  void InitNode(TBaseLazyTree*, TLTNode* parent, TLTNode* node, TLazyNodeInitStates& states) {
    if (!parent && node->Index % 10 == 0) states.Include(ivsHasChildren);
    node->CheckType = ctCheckBox;
  }
  void InitChildren(TBaseLazyTree*, TLTNode*, std::uint32_t& count) { count = 2; }
  void GetText(TBaseLazyTree*, TLTNode* node, int column, TVSTTextType, toolkit::String& text) {
    text = u"Node " + toolkit::IntToString(static_cast<int>(node->Index)) + u" col " + toolkit::IntToString(column);
  }
};

double PaintMs(TLazyStringTree& tree, int width, int height) {
  toolkit::Bitmap target(width, height);
  const int middle = static_cast<int>(tree.RootNode()->TotalHeight / 2);
  const toolkit::Rect window{0, middle, width, middle + height};
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kPaints; ++i)
      tree.RenderTree(target.GetCanvas(), window, {0, 0}, TreePaintFlags::FromBits(63));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, ms / kPaints);
  }
  return best;
}

}  // namespace

int main() {
  auto& backend = toolkit::headless::Install();
  Owner owner;
  std::printf("| nodes | window | rows shown | ms per paint |\n|---|---|---|---|\n");
  for (std::uint32_t count : {10000u, 1000000u}) {
    auto tree = std::make_unique<TLazyStringTree>(nullptr);
    tree->OnInitNode = {&owner, &Owner::InitNode};
    tree->OnInitChildren = {&owner, &Owner::InitChildren};
    tree->OnGetText = {&owner, &Owner::GetText};
    tree->SetBounds(0, 0, 800, 600);
    TLTMiscOptions misc = tree->TreeOptions().MiscOptions();
    misc.Include(toCheckSupport);
    tree->TreeOptions().SetMiscOptions(misc);
    for (int width : {250, 250, 300}) tree->Header().Columns().Add()->SetWidth(width);
    tree->HandleNeeded();
    tree->SetRootNodeCount(count);
    SettleValidation(*tree);
    for (int height : {150, 600, 2400}) {
      const double ms = PaintMs(*tree, 800, height);
      std::printf("| %u | 800 x %d | %d | %.2f |\n", count, height, (height + 17) / 18, ms);
      backend.OffscreenDrawing().clear();
    }
  }
  return 0;
}
