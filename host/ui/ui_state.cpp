#include "host/ui/ui_state.h"

#include <vector>

#include "host/kit/kit_control.h"
#include "host/kit/kit_state.h"
#include "host/ui/form_library.h"
#include "host/ui/ui_library.h"
#include "runtime/base/ref.h"
#include "runtime/lib/run_state.h"

using namespace runtime;

namespace host::ui {

namespace {

// The run's forms. The part is made with the run's first form, so a run
// that made none leaves the kit alone at its end.
class TUiRun : public CRunPart {
public:
  ~TUiRun() override;
  std::vector<Ref<kit::TKitForm>> forms;
};

// Ends the run's forms without running their script events (the script may
// be gone), forgets the main form and starts the kit afresh.
TUiRun::~TUiRun() {
  for (const auto& form : forms) {
    form->SetCloseEvent(nullptr, nullptr);
    form->SetMessageEvent(nullptr, nullptr);
  }
  kit::ResetKitState();
  for (const auto& form : forms) kit::DestroyControl(*form);
  forms.clear();
  GlobalFormObject().SetForm(nullptr);
  GlobalFormObject().SetBrowser(nullptr);
  // Destroying the windows may have left a quit message behind.
  kit::ResetKitState();
}

// The chain takes a reference of its own to the process-wide objects.
CLibrary* ChainUiLibrary() {
  CUiLibrary& library = UiLibrary();
  library.AddRef();
  return &library;
}

CLibrary* ChainFormLibrary() {
  CFormLibrary& library = GlobalFormObject();
  library.AddRef();
  return &library;
}

}  // namespace

void InitUiLibraries() {
  RegisterLibrary(LibrarySlot::kUi, &ChainUiLibrary);
  RegisterLibrary(LibrarySlot::kForm, &ChainFormLibrary);
  RegisterNamedLibrary(QT("ui"), &ChainUiLibrary);
}

// Both live for the process: the chain of every run refers to them.
CUiLibrary& UiLibrary() {
  static auto* library = new CUiLibrary();
  return *library;
}

CFormLibrary& GlobalFormObject() {
  static auto* object = new CFormLibrary();
  return *object;
}

void ResetRunState() {
  GlobalFormObject().SetForm(nullptr);
  kit::ResetKitState();
}

void KeepRunForm(kit::TKitForm& form) { ActiveRunPart<TUiRun>().forms.push_back(Retain(&form)); }

}  // namespace host::ui
