// What the node stream tests and the fuzzer share: a description of every
// node of a tree, and a load of untrusted bytes with its checks.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "treeview/model/base_lazy_tree.h"

namespace treeview_test {

// One line per node in tree order: path, flags as stored, height, checks,
// child count and the first user data byte when there is room for one.
std::string DescribeNodes(treeview::TBaseLazyTree& tree);

// Loads bytes as a node stream into a text tree that holds a few nodes (on
// the current backend, which the caller installs), then
// saves what it holds and loads that again. Answers the first thing wrong:
// a broken invariant, a failed load that changed the tree, an error that is
// not the tree's, or a saved tree that does not load back the same.
std::string LoadUntrustedNodes(std::span<const std::uint8_t> bytes);

}  // namespace treeview_test
