// libFuzzer entry: every input is loaded as a node stream into a text tree
// that holds nodes already (docs/fuzzing.md). Anything wrong stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/treeview/model/node_stream_replay.h"
#include "toolkit/headless/headless_backend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One tree for the whole run keeps the trees' shared worker thread alive
  // between inputs.
  static const bool installed = (toolkit::headless::Install(), true);
  static treeview::TBaseLazyTree keeper(nullptr);
  (void)installed;
  const std::string problem = treeview_test::LoadUntrustedNodes({data, size});
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
