#include "runtime/tree/variable.h"

#include "runtime/value/var_stack.h"
#include "runtime/tree/block.h"
#include "runtime/tree/function.h"

namespace runtime {

CVariable* CVariable::Declare(CBlock* scope, TextView name) {
  CVariable* variable;
  if (CFunction* function = EnclosingFunction(scope))
    variable = new CStackVariable(scope, function);
  else
    variable = new CVariable(scope);
  if (!name.empty()) {
    variable->SetName(name);
    scope->DeclareName(variable);
  }
  return variable;
}

CStackVariable::CStackVariable(CNode* owner, CFunction* function)
    : CVariable(owner), stack_(new CVarStack(function->Levels(), &slot_, &value_)) {}

CStackVariable::~CStackVariable() { ReleaseObject(stack_); }

CVariable* DeclareHeld(CBlock* scope, TextView name) {
  CVariable* variable = CVariable::Declare(scope, name);
  if (!name.empty()) variable->AddRef();
  return variable;
}

}  // namespace runtime
