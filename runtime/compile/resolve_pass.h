// The resolve pass: run once over a module's tree after it is compiled or
// read from an image, it fixes what cannot change before the tree runs
// (names found in the scope of their own function, operand kinds, jump
// destinations, the statements of blocks, the places of parameters in the
// frames, and which locals a call must copy from the calling level). What
// can still change stays with the nodes, which learn it on first use.
#pragma once

namespace runtime {

class CModule;

// Safe on any tree an image can hold: a walk that meets shared nodes or
// cycles ends after as many steps as there are nodes.
void ResolveModule(CModule* module);

}  // namespace runtime
