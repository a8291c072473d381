// What the "ui" library keeps for the process and for one run: the two
// process-wide objects of the chain (the library, and the form object whose
// form is the main form), the forms made in the active run (its part of the
// run state), and their registration in the chain and under the name "ui".
#pragma once
#include "host/kit/form.h"

namespace host::ui {

class CFormLibrary;
class CUiLibrary;

// Registers both libraries in the chain and "ui" for "GetLib". Once at
// start-up; again does no harm.
void InitUiLibraries();

CUiLibrary& UiLibrary();
// Its form is the main form of the run, null before the first "form".
CFormLibrary& GlobalFormObject();

// The active run holds the form until it ends: no form outlives its run.
// When the run ends, its forms end without running their script events (the
// script may be gone), the main form is forgotten and the kit starts afresh.
void KeepRunForm(kit::TKitForm& form);

// Before a run in a process that runs many (the IDE): no main form, and the
// kit's loop may run again after an earlier run closed its main form.
void ResetRunState();

}  // namespace host::ui
