// The trees alive in this process, by number. Data that names a tree (the
// clipboard's tree reference, a data object outliving its tree) is honoured
// only through this set, never as an address.
#pragma once
#include <cstdint>

namespace treeview {

class TBaseLazyTree;

// The tree's number, given on first use; never 0 and never reused.
std::uint32_t LiveTreeId(TBaseLazyTree* tree);
// The tree of a number, nil once it is gone (or for a number never given).
TBaseLazyTree* LiveTree(std::uint32_t id);
// Called as a tree goes.
void ForgetLiveTree(TBaseLazyTree* tree);
std::uint32_t CurrentProcessId();

}  // namespace treeview
