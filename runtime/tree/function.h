// Script functions and classes: calls, argument binding, slots put back after a
// call, and the host's entry into a script function.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/tree/block.h"
#include "runtime/tree/node.h"

namespace runtime {

// Script functions and classes. A function's variables keep one value per
// active call (its recursion levels). A class is a function with the method
// flag: calling it makes an instance whose members are the class's variables.
class CClassInstance;
class CSlotSaver;
class CNamedList;
class CValueList;
class CVarLevels;
class CVariable;

class CShape;

class CFunction : public CCompound {
public:
  explicit CFunction(CNode* owner);
  ~CFunction() override;

  ClassId Id() const override { return ClassId::kFunction; }
  CFunction* AsFunction() override { return this; }
  bool TruthValue() const override { return true; }

  // Takes over the parameter list (may be null); returns the body. With a
  // name, the owner block gets a variable of that name referring to the function.
  CBlock* Init(TextView name, CValueList* parameters, bool isClass, CFunction* base);
  const Value& Call(CContext& context, CValueList* args) override;
  void CallInto(CContext& context, CValueList* args, Value& out) override;
  // A call of a function that is no class, its arguments bound by name or
  // position. With out, the result is moved there and the result variable
  // keeps nothing.
  const Value& CallPlain(CContext& context, CValueList* args, Value* out = nullptr);
  // A call node's call of a function that is no class, every argument a
  // value given by position. The values of the arguments whose bit is set
  // in movable are the call's own results and are moved, not copied; the
  // result is moved into out.
  void CallPositional(CContext& context, CValue* const* args, int32_t given, uint32_t movable, Value& out);
  // The same calls of a method on an instance that is not bound yet, which
  // is bound once the arguments are read: every argument is the caller's
  // value, even a class variable, "this" or a var argument. A call between
  // the instance's own methods takes the plain calls.
  const Value& CallMethodPlain(CContext& context, CValueList* args, Value* out, CClassInstance* instance);
  void CallMethodPositional(CContext& context, CValue* const* args, int32_t given, uint32_t movable, Value& out,
                            CClassInstance* instance);
  // Functions destroyed in the process so far, for the callers that keep
  // a function's address.
  static uint64_t FunctionsGone() { return functionsGone_; }
  // Links of base chains walked so far to keep a class out of its own chain.
  static uint64_t BaseLinksWalked() { return baseLinksWalked_; }
  CValue* Lookup(TextView name) override;
  // Numbers the parameters' and the result's places in the frames.
  void Resolve() override;
  // The body's names, then "result", "@", "this", "base", then the bases' scopes.
  CValue* FindInScope(TextView name);
  // The same without the bases' scopes.
  CValue* FindOwnLocal(TextView name);
  // Whether "this" already refers to the instance (calls between its methods).
  bool IsBoundTo(const CClassInstance* instance);
  // Counted by CInstanceBinding, for every class of the bound instance's chain.
  int32_t& InstanceBindings() { return instanceBindings_; }

  CVarLevels* Levels() const { return levels_; }
  CValueList* Parameters() const { return parameters_; }
  CVariable* ResultVariable() const { return result_; }
  CVariable* ThisVariable() const { return this_; }
  CVariable* BaseVariable() const { return base_; }
  CFunction* BaseFunction() const { return baseFunction_; }
  bool IsClass() const { return isClass_; }
  // The shape of the class's last instance.
  const CShape* InstanceShape() const { return instanceShape_.load(std::memory_order_acquire); }
  void SetInstanceShape(const CShape* shape) { instanceShape_.store(shape, std::memory_order_release); }

private:
  friend class CFunctionStreamer;
  // The image reader's: levels and local names only, the rest comes with the record.
  CFunction();

  CVariable* NewLocal(TextView name);
  void SetBase(CFunction* base);
  void SaveParameterSlots(CSlotSaver& saver);
  void KnowFrames();
  template <bool kBindsInstance>
  const Value& CallPlainAs(CContext& context, CValueList* args, Value* out, CClassInstance* instance);
  template <bool kBindsInstance>
  void CallPositionalAs(CContext& context, CValue* const* args, int32_t given, uint32_t movable, Value& out,
                        CClassInstance* instance);
  [[gnu::always_inline]] inline void BindPositionalIntoFrame(Value* frame, CValue* const* args, int32_t given, uint32_t movable);
  void BindPositionalAtHome(CValue* const* args, int32_t given, uint32_t movable);
  void BindIntoFrame(Value* frame, CValueList* args, CSlotSaver& saver);
  void ApplyReferences();
  // With out, the new instance is moved there, as CallPlain does.
  const Value& CallClass(CContext& context, CValueList* args, Value* out = nullptr);
  // Reads the arguments of a class call for its parameters, the class's
  // first, then binds them once the new instance is.
  size_t ReadClassArguments(CValueList* args);
  void BindClassArguments(size_t from);
  bool DeclaredBelow(CFunction* base, TextView name);
  void ExecuteBodies(CContext& context);
  // The result, moved into out when there is one: the result variable then
  // keeps nothing that owns memory.
  const Value& HandOver(Value* out);

  CVarLevels* levels_;
  CNamedList* localNames_;  // not owning
  CValueList* parameters_ = nullptr;
  CVariable* result_;
  CVariable* this_ = nullptr;
  CVariable* base_ = nullptr;
  CFunction* baseFunction_ = nullptr;  // counted unless it owns this function
  bool baseCounted_ = false;
  bool isClass_ = false;
  // The parameters and the result start each frame empty.
  bool framesKnown_ = false;
  // Each parameter's number in the frames; -1 for one set through its slot.
  std::vector<int32_t> parameterFrameIndexes_;
  int32_t resultFrameIndex_ = -1;
  // Some class has this one as its base.
  bool isBase_ = false;
  // Active calls that bound a parameter by reference.
  int32_t referenceCalls_ = 0;
  // Active bindings of instances that have this class in their chain.
  int32_t instanceBindings_ = 0;
  std::atomic<const CShape*> instanceShape_{nullptr};
  static inline uint64_t functionsGone_ = 0;
  static inline uint64_t baseLinksWalked_ = 0;
};

// Whether the owner chain of the node reaches the owner.
bool IsOwnedBy(CNode* node, CNode* owner);
// The nearest owner of the node that is a function, or null.
CFunction* EnclosingFunction(CNode* node);

// Binding a call's arguments to a function's parameters.
class CSlotSaver;
class CValueList;

// Each parameter takes the argument of its name, else the one at its
// position unless that carries another name. A variable passed as argument
// is shared (by reference); any other argument is copied; none gives null.
// Extra arguments are ignored. With a saver, each parameter bound by
// reference has its slot saved first.
void BindArguments(CValueList* parameters, CValueList* args, CSlotSaver* saver);

// Puts value slots back after a call. Parameters bound by reference and class
// variables bound to an instance's members point elsewhere during a call;
// leaving the call must give every such variable the slot it had before,
// including a binding of an outer call of the same function.
class CValue;

class CSlotSaver {
public:
  CSlotSaver() : mark_(count_) {}
  ~CSlotSaver() {
    if (count_ > mark_) Restore();
  }
  CSlotSaver(const CSlotSaver&) = delete;
  CSlotSaver& operator=(const CSlotSaver&) = delete;

  void Save(CValue* node);
  // Restores the saved slots, latest first.
  void Restore();
  // The slots this saver holds.
  size_t Count() const { return count_ - mark_; }

private:
  // Entries on the process's one stack of saved slots: savers nest like
  // the calls that own them.
  static inline size_t count_ = 0;
  size_t mark_;
};

// The entry through which host code (COM events, native callbacks, form
// events) calls a script function.

// Calls the callable with one argument per host value, in order.
const Value& CallWithArgs(CNode* callable, CContext& context, const Value* values, int32_t count);

}  // namespace runtime
