// Script objects: object literals, the objects made at run time and by "new",
// class instances and their binding as "this".
#pragma once
#include <atomic>
#include <vector>

#include "runtime/value/value.h"
#include "runtime/tree/element_array.h"
#include "runtime/tree/function.h"
#include "runtime/tree/shape.h"
#include "runtime/tree/value_node.h"
#include "runtime/base/ref.h"

namespace runtime {

// Script objects: the object literal and the objects made at run time. An
// object's value is a plain reference to itself. Objects made at run time
// with a shape (their names unique and known when they are made) hold their
// members as an inline array of values in the shape's order; any other
// object, and a shaped one asked for its member nodes, holds named value
// nodes in order. The nodes of a shaped object designate its inline values,
// which stay where they are for the object's life. A list built by
// appending elements without names holds them as values too (its
// elements), until something wants member nodes, which then designate them.
class CClassInstance;
class CValueList;

class CObjectValue : public CValue {
public:
  explicit CObjectValue(CNode* owner);
  ~CObjectValue() override;

  ClassId Id() const override { return ClassId::kObjectValue; }
  CObjectValue* AsObjectValue() override { return this; }
  bool TruthValue() const override { return MemberCount() > 0; }
  virtual CClassInstance* AsClassInstance() { return nullptr; }

  // Negative positions count from the end; out of range and holes give null.
  CNode* Item(int32_t index) override;
  int32_t Count() override { return MemberCount(); }
  // A literal computes its members once: evaluated again it is the same object.
  void Compute(CContext& context) override;
  void VisitParts(CNodeVisitor& visitor) override;
  // A new object with a deep copy of the members, names kept.
  CValue* Deref(CContext& context) override;

  // Takes over the list.
  void SetMembers(CValueList* members);
  // The member nodes; a shaped object makes them and is shaped no more.
  CValueList* Members();
  // Null until the object has had a member, and while it is shaped.
  CValueList* MemberList() const { return members_; }
  int32_t MemberCount() const;
  // The member of that name, or null.
  CValue* FindMember(TextView name);

  // The elements of a list held as values, else null.
  CElementArray* Elements() const { return members_ ? nullptr : elements_; }
  // A new last member without a name, empty: an element while the object
  // holds nothing but elements (or nothing at all), else a member node.
  Value& AppendElement();
  // Room for that many elements in an object that holds nothing yet.
  void ReserveElements(int32_t count);
  // The shape of an object whose members are inline, else null.
  const CShape* Shape() const { return inline_ && !members_ ? shape_.load(std::memory_order_relaxed) : nullptr; }
  // The inline value at a position of the shape.
  Value& InlineAt(int32_t index) { return inline_[index]; }
  // Gives an object without members the members of a shape, all null.
  void SetShape(const CShape* shape);
  // Makes the member nodes inline values where their names allow a shape;
  // bounded as InternShape.
  void TryShape(bool bounded);
  // For a shaped object only its maker has seen: the first count inline
  // values become member nodes and the inline form goes.
  void DropShape(int32_t count);
  // Members by position in either form; holes read as null and no name.
  const Value& MemberValue(int32_t index) const;
  TextView MemberName(int32_t index) const;
  // Whether the member has a name, which may be empty.
  bool MemberHasName(int32_t index) const;
  // A position that a list grown past its end left without a member.
  bool IsHole(int32_t index) const { return members_ && !members_->At(index); }
  // Where a member's value lives while the object does, whatever form it
  // takes later: a position of the shape it was made with, or of its
  // member list when it had none. Inline: every method call binds through it.
  Value& MemberSlot(int32_t index) { return inline_ ? inline_[index] : members_->At(index)->ValueRef(); }

protected:
  bool computed_ = false;

private:
  // The names of a member list that may take a shape, in order; 0 when it
  // may not (inline already, too long, holes, or a name placed by position).
  int32_t ListedNames(TextView* names) const;
  // The shape copies of this object take, checked against its names.
  const CShape* CopyShape();
  CValue* CopyShaped(CContext& context, const CShape* shape);
  // Shaped objects turn into the named list: each node designates its
  // inline value.
  void MakeMemberNodes();
  // A list's elements turn into member nodes that designate them.
  void MakeElementNodes();
  // Nodes that outlive the object keep their value.
  void DetachMemberNodes();
  void DetachElementNodes();
  CValue* CopyElements(CContext& context);

  CValueList* members_ = nullptr;
  // The elements; they outlive the form that holds values only.
  CElementArray* elements_ = nullptr;
  // The inline values; they outlive the shaped form.
  Value* inline_ = nullptr;
  // With inline values, their shape; without, the shape of this object's
  // last copy (copies of one literal may run on two threads).
  std::atomic<const CShape*> shape_{nullptr};
};

// An object made at run time: its members are plain values.
class CObjectInstance : public CObjectValue {
public:
  explicit CObjectInstance(CNode* owner) : CObjectValue(owner) { computed_ = true; }
  ClassId Id() const override { return ClassId::kObjectInstance; }
};

// An object read from a "{" record.
class CRecordInstance : public CObjectInstance {
public:
  using CObjectInstance::CObjectInstance;
  ClassId Id() const override { return ClassId::kRecordInstance; }
};

// new operand: a fresh deep copy of a script object at every evaluation.
class CCopyExpr : public CValue {
public:
  // Takes over the operand.
  CCopyExpr(CNode* owner, CValue* operand);
  ~CCopyExpr() override;

  ClassId Id() const override { return ClassId::kCopyExpr; }
  void VisitParts(CNodeVisitor& visitor) override;
  // A script object is copied and held by a counted reference; any other
  // value is copied as it is.
  void Compute(CContext& context) override;
  // The copy is handed over: only the consumer reads it.
  Value Take(CContext& context) override;

  CValue* Operand() const { return operand_; }

private:
  friend class CCopyExprStreamer;

  Ref<CValue> operand_;
};

// The object a class call makes. Its members are the variables of the class
// and its bases; while a method runs, those variables are bound to the members.
class CClassInstance : public CRecordInstance {
public:
  struct Binding {
    CValue* variable;  // of the class or a base
    int32_t member;    // its position
  };

  // Owned by the class it is an instance of (not counted).
  explicit CClassInstance(CFunction* cls);

  // Not written to compiled images.
  ClassId Id() const override { return ClassId::kNone; }
  CClassInstance* AsClassInstance() override { return this; }

  // One member per variable of the class and then of its bases (a derived
  // variable hides a base's of the same name, and both are bound to the
  // member), starting with the variable's own value (not that of an
  // instance it may be bound to).
  void BuildMembers();

  CFunction* Class() const { return class_; }
  const std::vector<Binding>& Bindings() const { return bindings_; }

private:
  // The members of a class of more variables than a shape takes.
  void BuildMemberNodes();
  // Binds a base's variable that a derived one of its name hides to their
  // one member.
  void BindHidden(CValue* variable, int32_t member);

  CFunction* class_;
  std::vector<Binding> bindings_;
};

// The class instance a value refers to, or null. Inline: every method call asks it.
inline CClassInstance* ClassInstanceOf(const Value& value) {
  CObjectValue* object = ScriptObjectOf(value);
  return object ? object->AsClassInstance() : nullptr;
}

// Makes a class instance "this" for a call: the variables of its class and
// bases read and write its members, "this" refers to it (and keeps it alive),
// and every variable gets its earlier slot back when the binding ends, also
// when the call raised.
class CClassInstance;
class CFunction;

class CInstanceBinding {
public:
  explicit CInstanceBinding(CClassInstance* instance);
  ~CInstanceBinding();
  CInstanceBinding(const CInstanceBinding&) = delete;
  CInstanceBinding& operator=(const CInstanceBinding&) = delete;

private:
  CSlotSaver saver_;
  CFunction* class_;
  Value this_;  // counted
  bool saving_ = false;
};

}  // namespace runtime
