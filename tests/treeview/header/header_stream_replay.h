// What the header stream tests and the fuzzer share: a check that a header
// is consistent, and a read of untrusted bytes with its checks.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "treeview/header/lt_header.h"

namespace treeview_test {

// The first thing wrong with a header: a position array that is not one
// slot per column, a stored column index beyond the columns, widths or
// heights outside their limits, an update or a loading state left open.
std::string FindHeaderProblem(treeview::TLTHeader& header);

// Reads bytes as a header stream into a tree whose header holds columns
// already (on the current backend, which the caller installs). Answers the
// first thing wrong: an error that is not the tree's, a failed read that
// changed the header, an inconsistent header, one that ordinary use breaks,
// or a header whose stream does not read back the same.
std::string ReadUntrustedHeader(std::span<const std::uint8_t> bytes);

}  // namespace treeview_test
