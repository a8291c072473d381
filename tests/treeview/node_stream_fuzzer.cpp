// libFuzzer entry: every input is loaded as a node stream into a text tree
// that holds nodes already (docs/fuzzing.md). Anything wrong stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/treeview/node_stream_replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string problem = treeview_test::LoadUntrustedNodes({data, size});
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
