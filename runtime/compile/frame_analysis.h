// Which locals a call must copy from the calling level. The language lets
// a local that a call has not set yet read its value of the level below;
// a local that the function's own statements always set before they read
// it needs no copy, and a new frame starts it empty.
#pragma once
#include <cstddef>
#include <vector>

namespace runtime {

class CFunction;
class CModule;

// A local stays copied when some path may read it first, when a function
// nested in its own reads a name it has (the nested function may run at
// any time), or when the module reads a member of that name (a function's
// locals are its members); every local of a function that calls "eval"
// (which reads names where it is written) stays copied. Run after the
// module's names are resolved;
// nodeCount is how many nodes the module has, the bound of every walk.
void AnalyseFrames(CModule* module, const std::vector<CFunction*>& functions, size_t nodeCount);

}  // namespace runtime
