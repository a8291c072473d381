// Which locals a call shares with the calling level. The language lets a
// local that a call has not set yet read its value of the level below; a
// local that the function's own statements always set before they read it
// needs nothing of it, and a new frame starts it unset.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace runtime {

class CFunction;
class CModule;

// A local is shared (it reads the calling level's value until its level
// sets it) when some path may read it first, when a function nested in its
// own reads a name it has or hands the local over (var x: the nested
// function may run at any level), when the module reads a member of that
// name (a function's locals are its members), or when an object literal or
// a deferred call keeps its name;
// the others start unset. Every local of a function that calls "eval"
// (which reads names where it is written) stays shared. Run after the
// module's names are resolved;
// nodeCount is how many nodes the module has, the bound of every walk.
void AnalyseFrames(CModule* module, const std::vector<CFunction*>& functions, size_t nodeCount);
// Steps the analyses have walked in the process so far, for tests of their cost.
uint64_t FrameAnalysisSteps();

}  // namespace runtime
