/*
 * Start-up wiring that registers a factory for each library slot, the regex literal maker and the
 * text-match hook, then initialises compiled images.
 */
#include "runtime/startup/runtime_init.h"

#include "runtime/builtin/builtin_library.h"
#include "runtime/callback/event_library.h"
#include "runtime/compile/regex_literal.h"
#include "runtime/lib/library_chain.h"
#include "runtime/objlib/object_library.h"
#include "runtime/ops/op_routines.h"
#include "runtime/rxlib/match_library.h"
#include "runtime/rxlib/regex_library.h"
#include "runtime/treeimage/module_image.h"

namespace runtime {

namespace {

// Plain functions whose addresses RegisterLibrary and the other registrars take; each call makes a
// new library object.
CLibrary* NewBuiltinLibrary() { return new CBuiltinLibrary(); }
CLibrary* NewObjectLibrary() { return new CObjectLibrary(); }
CLibrary* NewRegexLibrary() { return new CRegexLibrary(); }
CLibrary* NewMatchLibrary() { return new CMatchLibrary(); }
CLibrary* NewEventLibrary() { return new CEventLibrary(); }

}  // namespace

void InitRuntimeLibraries() {
  RegisterLibrary(LibrarySlot::kBuiltin, &NewBuiltinLibrary);
  RegisterLibrary(LibrarySlot::kRegex, &NewRegexLibrary);
  RegisterLibrary(LibrarySlot::kMatch, &NewMatchLibrary);
  RegisterRegexLiteralMaker(&NewRegexLiteral);
  RegisterTextMatch(&MatchTextWithRegex);
  RegisterLibrary(LibrarySlot::kObject, &NewObjectLibrary);
  RegisterLibrary(LibrarySlot::kEvent, &NewEventLibrary);
  // Images are initialised only after every library and hook above has been registered.
  InitCompiledImages();
}

}  // namespace runtime
