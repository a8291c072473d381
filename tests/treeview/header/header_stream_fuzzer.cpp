// libFuzzer entry: every input is read as a header stream into a tree whose
// header holds columns already (docs/fuzzing.md). A failed read must leave
// the header as it was; anything wrong stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/treeview/header/header_stream_replay.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/model/base_lazy_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One tree for the whole run keeps the trees' shared worker thread alive
  // between inputs.
  static const bool installed = (toolkit::headless::Install(), true);
  static treeview::TBaseLazyTree keeper(nullptr);
  (void)installed;
  const std::string problem = treeview_test::ReadUntrustedHeader({data, size});
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
