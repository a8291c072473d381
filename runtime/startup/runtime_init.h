// The runtime's start-up. This folder sits above every other runtime folder:
// it assembles the libraries of the chain, which the chain itself
// (runtime/lib) knows only by slot.
#pragma once

namespace runtime {

// Registers the libraries of the chain that the runtime provides and the
// reader of compiled images. Called once at start-up (by the runners and by
// tests), since a static library's registering objects would be dropped by
// the linker. What it registers is the same for every run of the process.
void InitRuntimeLibraries();

}  // namespace runtime
