// The item record of the standard tree-view item query (TVM_GETITEMW), laid
// out as the system's, for clients that ask a tree as they ask a tree view.
#pragma once
#include <algorithm>
#include <cstdint>

#include "toolkit/core/strings.h"

namespace treeview {

inline constexpr std::uint32_t kTreeViewGetItem = 0x1100 + 62;

struct TreeViewItem {
  std::uint32_t mask;
  void* item;
  std::uint32_t state;
  std::uint32_t stateMask;
  char16_t* text;
  int textMax;
  int image;
  int selectedImage;
  int children;
  std::intptr_t param;
};

// The parts an item query asks for.
enum TreeViewItemMask : std::uint32_t {
  kItemText = 1,
  kItemImage = 2,
  kItemState = 8,
  kItemHandle = 0x10,
  kItemSelectedImage = 0x20,
  kItemChildren = 0x40
};

// Copies as much of text as the item's buffer holds, terminated.
inline void SetItemText(TreeViewItem& item, const toolkit::String& text) {
  if (!(item.mask & kItemText) || !item.text || item.textMax <= 0) return;
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.textMax - 1));
  std::copy_n(text.data(), length, item.text);
  item.text[length] = 0;
}

}  // namespace treeview
