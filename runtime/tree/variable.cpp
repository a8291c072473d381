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

// A class's variables are bound to an instance's members while its bodies
// and methods run: they are copied. Any other local reads the calling
// level's value until its level sets it.
CStackVariable::CStackVariable(CNode* owner, CFunction* function)
    : CVariable(owner), stack_(new CVarStack(function->Levels(), &slot_, &value_)) {
  stack_->FollowWriteGuard(&writeGuarded_);
  if (!function->IsClass()) stack_->SetOnEntry(OnEntry::kShared);
}

CStackVariable::~CStackVariable() {
  if (stack_) stack_->FollowWriteGuard(nullptr);
  ReleaseObject(stack_);
}

void CStackVariable::FollowStack() {
  if (stack_) stack_->FollowWriteGuard(&writeGuarded_);
}

void CStackVariable::GuardWrite() {
  if (stack_ && stack_->WhatOnEntry() == OnEntry::kShared) stack_->Levels()->OwnBeforeWrite(stack_->Index());
}

CVariable* DeclareHeld(CBlock* scope, TextView name) {
  CVariable* variable = CVariable::Declare(scope, name);
  if (!name.empty()) variable->AddRef();
  return variable;
}

}  // namespace runtime
