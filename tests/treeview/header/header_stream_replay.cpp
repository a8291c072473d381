/*
 * Reads arbitrary bytes as a header stream into a freshly populated tree and returns the first
 * broken rule as text, or an empty string. ReadUntrustedHeader snapshots the populated header's
 * stream first; on ELazyTreeError the header must match that snapshot and pass FindHeaderProblem,
 * and any other exception is itself reported. A successful read must pass the check, write a
 * stream that two further trees read back alike, and survive UseOrdinarily with one more check.
 */
#include "tests/treeview/header/header_stream_replay.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "toolkit/core/stream.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"

namespace treeview_test {

using namespace treeview;

namespace {

// Joins label and number, e.g. Say("main column", 5) gives "main column 5".
std::string Say(const char* what, long long value) {
  std::ostringstream s;
  s << what << ' ' << value;
  return s.str();
}

// Bytes let two header states be compared exactly.
std::vector<std::uint8_t> StreamOf(const TLTHeader& header) {
  toolkit::MemoryStream stream;
  header.WriteHeaderStream(stream);
  const auto* bytes = static_cast<const std::uint8_t*>(stream.Memory());
  return {bytes, bytes + stream.Size()};
}

void ReadInto(TLTHeader& header, const std::vector<std::uint8_t>& bytes) {
  toolkit::MemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  // Rewinding to 0 is needed because writing left the position at the end.
  stream.SetPosition(0);
  header.ReadHeaderStream(stream);
}

// A header with columns in an order of their own, a main and a sort column.
void Populate(TLTHeader& header) {
  TLazyTreeColumns& columns = header.Columns();
  for (int i = 0; i < 3; ++i) columns.Add()->SetWidth(40 + 10 * i);
  // Widths 40, 50, 60 with column 2 moved first give lefts 0, 60, 100, and main and sort columns
  // that a bad read could disturb.
  columns[2]->SetPosition(0);
  columns[1]->SetText(u"middle");
  header.SetMainColumn(1);
  header.SetSortColumn(2);
}

// What a user does next: add, move, resize and remove columns.
void UseOrdinarily(TLTHeader& header) {
  TLazyTreeColumns& columns = header.Columns();
  columns.Add()->SetWidth(33);
  header.SetMainColumn(columns.Count() - 1);
  columns[columns.Count() - 1]->SetPosition(0);
  columns[0]->SetWidth(77);
  header.SetSortColumn(0);
  // Deleting column 0 shifts indices, so the later check requires main, sort and focused columns
  // back in range.
  delete columns[0];
}

}  // namespace

std::string FindHeaderProblem(TLTHeader& header) {
  TLazyTreeColumns& columns = header.Columns();
  const int count = columns.Count();
  const std::vector<TColumnIndex>& order = columns.PositionToIndex();
  if (order.size() != static_cast<std::size_t>(count)) return Say("position array of length", order.size());
  // The position array must name each index from 0 to count - 1 exactly once, and each column must
  // know its slot.
  std::vector<bool> seen(order.size(), false);
  int left = 0;
  for (std::size_t p = 0; p < order.size(); ++p) {
    const TColumnIndex index = order[p];
    if (index < 0 || index >= count || seen[static_cast<std::size_t>(index)]) return Say("position array names", index);
    seen[static_cast<std::size_t>(index)] = true;
    const TLazyTreeColumn* column = columns[index];
    if (column->Position() != p) return Say("column at a slot it does not know, index", index);
    if (column->Left() != left) return Say("left edge out of step, column", index);
    // Only visible columns advance the running left edge.
    if (column->Visible()) left += column->Width();
    if (column->MinWidth() < 0 || column->MinWidth() > column->MaxWidth()) return Say("width limits of column", index);
    if (column->Width() < column->MinWidth() || column->Width() > column->MaxWidth())
      return Say("width beyond its limits, column", index);
  }
  // Main must be NoColumn with no columns, otherwise in range; sort and focused may range from
  // NoColumn to count - 1.
  if (count == 0 ? header.MainColumn() != NoColumn : header.MainColumn() < 0 || header.MainColumn() >= count)
    return Say("main column", header.MainColumn());
  if (header.SortColumn() < NoColumn || header.SortColumn() >= count) return Say("sort column", header.SortColumn());
  if (header.Tree()->FocusedColumn() < NoColumn || header.Tree()->FocusedColumn() >= count)
    return Say("focused column", header.Tree()->FocusedColumn());
  if (header.MinHeight() < 0 || header.MinHeight() > header.MaxHeight()) return "height limits";
  const TLTFixedAreaConstraints& limits = header.FixedAreaConstraints();
  // A zero maximum percent passes whatever the minimum.
  if ((limits.MaxWidthPercent() && limits.MaxWidthPercent() < limits.MinWidthPercent()) ||
      (limits.MaxHeightPercent() && limits.MaxHeightPercent() < limits.MinHeightPercent()))
    return "fixed area limits";
  if (columns.UpdateCount() != 0) return "column update left open";
  if (header.Loading()) return "loading state left";
  return "";
}

std::string ReadUntrustedHeader(std::span<const std::uint8_t> bytes) {
  TBaseLazyTree tree(nullptr);
  Populate(tree.Header());
  const std::vector<std::uint8_t> before = StreamOf(tree.Header());
  try {
    ReadInto(tree.Header(), {bytes.begin(), bytes.end()});
  } catch (const ELazyTreeError&) {
    if (StreamOf(tree.Header()) != before) return "a failed read changed the header";
    if (std::string problem = FindHeaderProblem(tree.Header()); !problem.empty()) return "after a failed read: " + problem;
    return "";
  } catch (const std::exception& e) {
    return std::string("not the tree's error: ") + e.what();
  }
  if (std::string problem = FindHeaderProblem(tree.Header()); !problem.empty()) return "after reading: " + problem;
  // What was read writes a stream that reads back the same, again and again.
  const std::vector<std::uint8_t> written = StreamOf(tree.Header());
  TBaseLazyTree second(nullptr);
  TBaseLazyTree third(nullptr);
  try {
    ReadInto(second.Header(), written);
    ReadInto(third.Header(), StreamOf(second.Header()));
  } catch (const std::exception& e) {
    return std::string("the written header does not read back: ") + e.what();
  }
  if (StreamOf(third.Header()) != StreamOf(second.Header())) return "the written header reads back differently";
  try {
    UseOrdinarily(tree.Header());
  } catch (const std::exception& e) {
    return std::string("ordinary use fails: ") + e.what();
  }
  if (std::string problem = FindHeaderProblem(tree.Header()); !problem.empty()) return "after ordinary use: " + problem;
  return "";
}

}  // namespace treeview_test
