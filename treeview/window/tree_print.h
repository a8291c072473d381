// The tree printing itself into a device context someone else gives it
// (msg::Print and msg::PrintClient): the header into the window's picture,
// the client area through the tree's own paint.
#pragma once
#include "toolkit/core/messages.h"

namespace treeview {

class TBaseLazyTree;

// The print flags of the platform (lParam of both messages).
namespace prf {
inline constexpr std::intptr_t CheckVisible = 1;
inline constexpr std::intptr_t NonClient = 2;
inline constexpr std::intptr_t Client = 4;
}  // namespace prf

// Paints the visible header, as it is scrolled, into the message's device
// context at its place in the window; nothing for a hidden tree when the
// request asks only for a visible one.
void PrintTreeHeader(TBaseLazyTree& tree, const toolkit::Message& message);
// Paints the client area, as it is scrolled, into the message's device
// context; nothing for a hidden tree when the request asks only for a
// visible one.
void PrintTreeClient(TBaseLazyTree& tree, const toolkit::Message& message);

}  // namespace treeview
