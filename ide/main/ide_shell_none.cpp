// Without Windows there is no shell to start runners in and no running IDE
// to hand a file to.
#include "ide/main/ide_shell.h"

namespace ide {

namespace {

class TNoShell : public TfShell {
public:
  bool Execute(const toolkit::String&, const toolkit::String&) override { return false; }
};

}  // namespace

std::unique_ptr<TfShell> NewSystemShell() { return std::make_unique<TNoShell>(); }

bool HandOffToRunningIde(const toolkit::String&) { return false; }

}  // namespace ide
