// Node records written by hand: what a record may leave out, what the
// readers refuse, and the module reader the module loader uses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/compile/module_loader.h"
#include "runtime/error.h"
#include "runtime/image/base_streamers.h"
#include "runtime/image/container.h"
#include "node_fixture.h"
#include "support/image_writer.h"
#include "runtime/tree/function.h"
#include "runtime/tree/block.h"
#include "runtime/tree/object_value.h"
#include "runtime/tree/variable.h"
#include "runtime/treeimage/module_image.h"
#include "runtime/treeimage/node_streamer.h"

using namespace runtime;

namespace {

using enum ClassId;

// Turns a class id into the int the writer expects; the same number serves as a record's class and
// as a field group.
int32_t G(ClassId id) { return static_cast<int32_t>(id); }

// A value record whose field 1 in the value group holds the integer.
RecordBody Constant(int32_t value) { return RecordBody().Field(G(kValue), 1).IntValue(value); }
// Field 0 of the node group is the name; Named is also used as a base to which further fields are
// chained.
RecordBody Named(const char* name) { return RecordBody().Field(G(kNode), 0).Text(name); }
// Field 1 of the node group refers to the owning record by its number.
RecordBody OwnedBy(int32_t owner) { return RecordBody().Field(G(kNode), 1).Ref(owner); }

// Record 1 is a module whose block holds the children listed in record 2;
// the records added follow from record 3.
class ModuleRecords {
public:
  // Field 0 of the block group points at record 2, the owned list of children; a caller's module
  // body is extended with that field, so it may carry fields of its own.
  explicit ModuleRecords(const std::vector<int32_t>& children, RecordBody module = RecordBody()) {
    writer_.Add(G(kModule), module.Field(G(kBlock), 0).Ref(2));
    writer_.Add(kListClassId, ListBody(true, children));
  }
  ModuleRecords& Add(ClassId id, const RecordBody& body) { return Add(G(id), body); }
  // Records are numbered in the order added, so the first Add after construction becomes record 3.
  ModuleRecords& Add(int32_t id, const RecordBody& body) {
    writer_.Add(id, body);
    return *this;
  }
  std::string Build() const { return writer_.Build(); }

private:
  ImageWriter writer_;
};

// The image of a tree that runs, or with broken set the same tree less or
// other than it needs.
struct Damage {
  // Names the case in failure messages.
  const char* what;
  // With false it builds a tree that loads and runs; with true it builds the same tree damaged in
  // one place.
  std::function<std::string(bool broken)> image;
};

// Each removes a field the node cannot run without, with the records only
// that field held.
const Damage kMissingParts[] = {
    {"an assignment without its expression",
     [](bool broken) {
       // Record 3 assigns to the empty value at record 4; its field 1, the expression, is the
       // constant 7 at record 5, and the broken image drops both the field and record 5.
       ModuleRecords image({3});
       RecordBody assign = RecordBody().Field(G(kAssignStmt), 0).Ref(4);
       if (!broken) assign.Field(G(kAssignStmt), 1).Ref(5);
       image.Add(kAssignStmt, assign).Add(kValue, RecordBody());
       if (!broken) image.Add(kValue, Constant(7));
       return image.Build();
     }},
    {"an expression statement without its expression",
     [](bool broken) {
       ModuleRecords image({3});
       // The broken statement has no fields at all, so record 4 is never written.
       if (broken) return image.Add(kExprStmt, RecordBody()).Build();
       return image.Add(kExprStmt, RecordBody().Field(G(kExprStmt), 0).Ref(4)).Add(kValue, Constant(7)).Build();
     }},
    {"a case without its selector",
     [](bool broken) {
       // The case's field 0 holds the variable named "@" at record 4; field 1, the selector, is
       // the constant at record 5.
       ModuleRecords image({3});
       RecordBody node = RecordBody().Field(G(kCaseNode), 0).Ref(4);
       if (!broken) node.Field(G(kCaseNode), 1).Ref(5);
       image.Add(kCaseNode, node).Add(kVariable, Named("@"));
       if (!broken) image.Add(kValue, Constant(1));
       return image.Build();
     }},
    {"a for without its counter",
     [](bool broken) {
       ModuleRecords image({3});
       // Loop field 0 and for field 0 hold the constants 1 and 2 at records 4 and 5; for field 2,
       // the counter, is the variable i at record 6.
       RecordBody node = RecordBody().Field(G(kLoopNode), 0).Ref(4).Field(G(kForNode), 0).Ref(5);
       if (!broken) node.Field(G(kForNode), 2).Ref(6);
       image.Add(kForNode, node).Add(kValue, Constant(1)).Add(kValue, Constant(2));
       if (!broken) image.Add(kVariable, Named("i"));
       return image.Build();
     }},
    {"a for each without its value variable",
     [](bool broken) {
       ModuleRecords image({3});
       // The loop's field 0 holds an empty object value at record 4; the for each's field 1 is the
       // value variable at record 5.
       RecordBody node = RecordBody().Field(G(kLoopNode), 0).Ref(4);
       if (!broken) node.Field(G(kForEachNode), 1).Ref(5);
       image.Add(kForEachNode, node).Add(kObjectValue, RecordBody());
       if (!broken) image.Add(kVariable, Named("v"));
       return image.Build();
     }},
    {"a member reference without its object",
     [](bool broken) {
       ModuleRecords image({3});
       // The name-ref group gives the member's name "x" and an integer; member field 2, the
       // object, refers to the constant at record 5.
       RecordBody member = RecordBody().Field(G(kNameRef), 1).Text("x").Field(G(kNameRef), 2).Int(1);
       if (!broken) member.Field(G(kMemberRef), 2).Ref(5);
       image.Add(kExprStmt, RecordBody().Field(G(kExprStmt), 0).Ref(4)).Add(kMemberRef, member);
       if (!broken) image.Add(kValue, Constant(7));
       return image.Build();
     }},
    {"an index reference without its key",
     [](bool broken) {
       ModuleRecords image({3});
       // Member field 2 holds the empty object at record 5 in both images; only the key, index
       // field 0 pointing at record 6, is dropped.
       RecordBody index = RecordBody().Field(G(kMemberRef), 2).Ref(5);
       if (!broken) index.Field(G(kIndexRef), 0).Ref(6);
       image.Add(kExprStmt, RecordBody().Field(G(kExprStmt), 0).Ref(4)).Add(kIndexRef, index);
       image.Add(kObjectValue, RecordBody());
       if (!broken) image.Add(kValue, Constant(0));
       return image.Build();
     }},
    {"a call without its callee",
     [](bool broken) {
       ModuleRecords image({3});
       // Call field 1 is the integer 0; call field 0, the callee, refers to an empty value at
       // record 5.
       RecordBody call = RecordBody().Field(G(kCall), 1).Int(0);
       if (!broken) call.Field(G(kCall), 0).Ref(5);
       image.Add(kExprStmt, RecordBody().Field(G(kExprStmt), 0).Ref(4)).Add(kCall, call);
       if (!broken) image.Add(kValue, RecordBody());
       return image.Build();
     }},
    {"a copy without its operand",
     [](bool broken) {
       ModuleRecords image({3});
       image.Add(kExprStmt, RecordBody().Field(G(kExprStmt), 0).Ref(4));
       if (broken) return image.Add(kCopyExpr, RecordBody()).Build();
       return image.Add(kCopyExpr, RecordBody().Field(G(kCopyExpr), 0).Ref(5)).Add(kValue, Constant(7)).Build();
     }},
    {"a binary operation without its right operand",
     [](bool broken) {
       ModuleRecords image({3});
       // The unary group holds the left operand at record 5 and the operator '+'; the binary group
       // adds the right operand at record 6.
       RecordBody op = RecordBody().Field(G(kUnaryOp), 0).Ref(5).Field(G(kUnaryOp), 1).Int('+');
       if (!broken) op.Field(G(kBinaryOp), 0).Ref(6);
       image.Add(kExprStmt, RecordBody().Field(G(kExprStmt), 0).Ref(4)).Add(kBinaryOp, op).Add(kValue, Constant(1));
       if (!broken) image.Add(kValue, Constant(2));
       return image.Build();
     }},
    {"a variable stack without its levels",
     [](bool broken) {
       ModuleRecords image({3});
       // The variable's field 1 points at the stack, record 4, whose field 1 points at the levels,
       // record 5.
       image.Add(kStackVariable, RecordBody().Field(G(kStackVariable), 1).Ref(4));
       if (broken) return image.Add(kVarStackClassId, RecordBody()).Build();
       return image.Add(kVarStackClassId, RecordBody().Field(kVarStackClassId, 1).Ref(5))
           .Add(kVarLevelsClassId, RecordBody())
           .Build();
     }},
    {"a stack variable with neither stack nor function",
     [](bool broken) {
       RecordBody variable;
       // Field 0 ties the variable to the function at record 4, which is a child of the module in
       // both images.
       if (!broken) variable.Field(G(kStackVariable), 0).Ref(4);
       return ModuleRecords({3, 4}).Add(kStackVariable, variable).Add(kFunction, RecordBody()).Build();
     }},
};

// Each puts a node of the wrong kind, or a wrong shape, where the tree needs
// another; the records stay held either way.
const Damage kWrongParts[] = {
    {"a name table holding a reference",
     [](bool broken) {
       // Module block field 2 is the name table at record 3, a value list over list record 4 that
       // pairs x with 1; broken turns record 5, the list's one entry, from a variable into a name
       // ref.
       return ModuleRecords({}, RecordBody().Field(G(kBlock), 2).Ref(3))
           .Add(kValueList, NamedListBody(4, {{SymbolKey(u"x"), 1}}))
           .Add(kListClassId, ListBody(true, {5}))
           .Add(broken ? kNameRef : kVariable, Named("x"))
           .Build();
     }},
    {"a name table as a trie holding a reference",
     [](bool broken) {
       // The trie maps x straight to record 4.
       return ModuleRecords({}, RecordBody().Field(G(kBlock), 2).Ref(3))
           .Add(kTrieClassId, TrieBody({{SymbolKey(u"x"), 4}}))
           .Add(broken ? kNameRef : kVariable, Named("x"))
           .Build();
     }},
    {"a name table as a named list holding a reference",
     [](bool broken) {
       return ModuleRecords({}, RecordBody().Field(G(kBlock), 2).Ref(3))
           .Add(kNamedListClassId, NamedListBody(4, {{SymbolKey(u"x"), 1}}))
           .Add(kListClassId, ListBody(true, {5}))
           .Add(broken ? kNameRef : kVariable, Named("x"))
           .Build();
     }},
    {"a name table outside the trie family",
     [](bool broken) {
       // Broken puts a plain owned list where the trie stands.
       ModuleRecords image({}, RecordBody().Field(G(kBlock), 2).Ref(3));
       if (broken)
         image.Add(kListClassId, ListBody(true, {4}));
       else
         image.Add(kTrieClassId, TrieBody({{SymbolKey(u"x"), 4}}));
       return image.Add(kVariable, Named("x")).Build();
     }},
    {"parameters holding a value that is no variable",
     [](bool broken) {
       // Function field 3 is the parameter table; broken puts a plain value under the name p.
       return ModuleRecords({3})
           .Add(kFunction, RecordBody().Field(G(kFunction), 3).Ref(4))
           .Add(kValueList, NamedListBody(5, {{SymbolKey(u"p"), 1}}))
           .Add(kListClassId, ListBody(true, {6}))
           .Add(broken ? kValue : kVariable, Named("p"))
           .Build();
     }},
    {"a used module that is not among the children",
     [](bool broken) {
       // Block field 1 is record 3, a list not owning its entries, naming module 4 as used; block
       // 5 owns a list holding 4. With broken the root's children are only 5, so module 4 is used
       // but is no child of the root.
       return ModuleRecords(broken ? std::vector<int32_t>{5} : std::vector<int32_t>{4, 5},
                            RecordBody().Field(G(kBlock), 1).Ref(3))
           .Add(kListClassId, ListBody(false, {4}))
           .Add(kModule, RecordBody())
           .Add(kBlock, RecordBody().Field(G(kBlock), 0).Ref(6))
           .Add(kListClassId, ListBody(true, {4}))
           .Build();
     }},
    {"a used module that is a block",
     [](bool broken) {
       // Broken puts a block where a used module is expected.
       return ModuleRecords({4}, RecordBody().Field(G(kBlock), 1).Ref(3))
           .Add(kListClassId, ListBody(false, {4}))
           .Add(broken ? kBlock : kModule, RecordBody())
           .Build();
     }},
    {"children in a list that does not own them",
     [](bool broken) {
       // The print is also held by a variable's counted value.
       ImageWriter image;
       // The root has children at record 2 and a name table at record 4; the variable at record 6
       // holds a counted object referring to record 3, the print, which the children list owns
       // only when not broken.
       image.Add(G(kModule), RecordBody().Field(G(kBlock), 0).Ref(2).Field(G(kBlock), 2).Ref(4));
       image.Add(kListClassId, ListBody(!broken, {3}));
       image.Add(G(kPrintStmt), RecordBody().Field(G(kExprStmt), 0).Ref(7));
       image.Add(G(kValueList), NamedListBody(5, {{SymbolKey(u"x"), 1}}));
       image.Add(kListClassId, ListBody(true, {6}));
       image.Add(G(kVariable), Named("x").Field(G(kValue), 1).ObjectValue(varCountedObject, 3));
       image.Add(G(kValue), Constant(7));
       return image.Build();
     }},
    {"a hole among the children",
     [](bool broken) {
       // A child reference of 0 points at no record.
       return ModuleRecords(broken ? std::vector<int32_t>{3, 0} : std::vector<int32_t>{3})
           .Add(kNode, RecordBody())
           .Build();
     }},
    {"a branch condition that is a block",
     [](bool broken) {
       // The select's field 0 is an owned list of conditions, record 4, whose one condition is
       // record 5.
       return ModuleRecords({3})
           .Add(kSelectNode, RecordBody().Field(G(kSelectNode), 0).Ref(4))
           .Add(kListClassId, ListBody(true, {5}))
           .Add(broken ? kBlock : kValue, RecordBody())
           .Build();
     }},
    {"branch conditions in a list that does not own them",
     [](bool broken) {
       // The constant at record 5 is both a condition of the select and the expression of the
       // statement at record 6; broken marks the conditions list as not owning.
       return ModuleRecords({3, 6})
           .Add(kSelectNode, RecordBody().Field(G(kSelectNode), 0).Ref(4))
           .Add(kListClassId, ListBody(!broken, {5}))
           .Add(kValue, Constant(0))
           .Add(kExprStmt, RecordBody().Field(G(kExprStmt), 0).Ref(5))
           .Build();
     }},
    {"a name bound to a value that is no variable",
     [](bool broken) {
       // Name ref field 0 binds x to record 5, which is also a child of the module.
       return ModuleRecords({3, 5})
           .Add(kExprStmt, RecordBody().Field(G(kExprStmt), 0).Ref(4))
           .Add(kNameRef, RecordBody().Field(G(kNameRef), 0).Ref(5).Field(G(kNameRef), 1).Text("x"))
           .Add(broken ? kValue : kVariable, Named("x"))
           .Build();
     }},
    {"a member reference keeping a variable as its placeholder",
     [](bool broken) {
       // Field 0 of the member group refers to record 5, which broken makes a variable; records 6
       // and 7 are an empty value and an empty object.
       return ModuleRecords({3})
           .Add(kExprStmt, RecordBody().Field(G(kExprStmt), 0).Ref(4))
           .Add(kMemberRef, RecordBody()
                                .Field(G(kNameRef), 1).Text("x")
                                .Field(G(kMemberRef), 0).Ref(5)
                                .Field(G(kMemberRef), 1).Ref(6)
                                .Field(G(kMemberRef), 2).Ref(7))
           .Add(broken ? kVariable : kValue, RecordBody())
           .Add(kValue, RecordBody())
           .Add(kObjectValue, RecordBody())
           .Build();
     }},
    {"a variable stack with entries",
     [](bool broken) {
       // Stack field 0 is an entry count; broken sets it to 1 while the levels record is empty.
       return ModuleRecords({3})
           .Add(kStackVariable, RecordBody().Field(G(kStackVariable), 1).Ref(4))
           .Add(kVarStackClassId, RecordBody().Field(kVarStackClassId, 0).Int(broken ? 1 : 0)
                                      .Field(kVarStackClassId, 1).Ref(5))
           .Add(kVarLevelsClassId, RecordBody())
           .Build();
     }},
    {"one variable stack for two variables",
     [](bool broken) {
       ModuleRecords image({3, 4});
       // Both stacks would share the levels at record 6; unbroken each variable has its own stack,
       // 5 and 7, while broken points both at 5 and never writes record 7.
       image.Add(kStackVariable, RecordBody().Field(G(kStackVariable), 1).Ref(5))
           .Add(kStackVariable, RecordBody().Field(G(kStackVariable), 1).Ref(broken ? 5 : 7))
           .Add(kVarStackClassId, RecordBody().Field(kVarStackClassId, 1).Ref(6))
           .Add(kVarLevelsClassId, RecordBody());
       if (!broken) image.Add(kVarStackClassId, RecordBody().Field(kVarStackClassId, 1).Ref(6));
       return image.Build();
     }},
    {"a module with an owner",
     [](bool broken) { return ModuleRecords({3}).Add(kModule, broken ? OwnedBy(1) : RecordBody()).Build(); }},
    {"a node that owns itself",
     [](bool broken) { return ModuleRecords({3}).Add(kNode, OwnedBy(broken ? 3 : 1)).Build(); }},
    {"two nodes that own each other",
     [](bool broken) {
       // Record 3 is owned by 4; broken has 4 owned by 3, closing a loop, while unbroken 4 belongs
       // to the module.
       return ModuleRecords({3, 4}).Add(kNode, OwnedBy(4)).Add(kStatement, OwnedBy(broken ? 3 : 1)).Build();
     }},
};

// Nodes owned one by another below the module, the deepest depth owners
// down; closed, the first is owned by the last.
std::string OwnerChain(int32_t depth, bool closed = false) {
  // Records 3 to 2 + depth are all children of the module and each is owned by the one before it;
  // for depth 3, record 4 is owned by 3 and 5 by 4, while 3 is owned by the module, or by 5 when
  // closed.
  std::vector<int32_t> nodes;
  for (int32_t record = 3; record < 3 + depth; ++record) nodes.push_back(record);
  ModuleRecords image(nodes);
  for (int32_t record = 3; record < 3 + depth; ++record) {
    const int32_t top = closed ? 2 + depth : 1;
    image.Add(kNode, OwnedBy(record == 3 ? top : record - 1));
  }
  return image.Build();
}

// Loads without running; success releases the module and gives an empty string, a refusal gives
// the error's message.
std::string LoadError(std::string image) {
  try {
    LoadCompiledImage(std::move(image))->Release();
    return "";
  } catch (const EScriptError& error) {
    return error.what();
  }
}

}  // namespace

using NodeRecords = NodeImageTest;

TEST_F(NodeRecords, RefusesTreesMissingWhatTheyRunOn) {
  // The sound image must run with no "refused" in its output, and the damaged one must give
  // exactly the refusal with kBadFormat, so each damage is caught while loading and by no other
  // message.
  for (const Damage& damage : kMissingParts) {
    EXPECT_EQ(LoadAndRun(damage.image(false)).find("refused"), std::string::npos) << damage.what;
    EXPECT_EQ(LoadAndRun(damage.image(true)), "refused: " + kBadFormat) << damage.what;
  }
}

TEST_F(NodeRecords, RefusesNodesOfTheWrongKindOrShape) {
  for (const Damage& damage : kWrongParts) {
    EXPECT_EQ(LoadAndRun(damage.image(false)).find("refused"), std::string::npos) << damage.what;
    EXPECT_EQ(LoadAndRun(damage.image(true)), "refused: " + kBadFormat) << damage.what;
  }
}

// Owner chains are walked in a loop, so a tree may be as deep as it is big;
// a long loop of owners is found as a short one is.
TEST_F(NodeRecords, OwnerChainsMayBeDeepButNotClosed) {
  // A hundred thousand nested owners load and run with no output, and the same chain closed into a
  // loop is refused.
  EXPECT_EQ(LoadAndRun(OwnerChain(100000)), "");
  EXPECT_EQ(LoadAndRun(OwnerChain(100000, true)), "refused: " + kBadFormat);
}

// Any node record may carry only its name and owner; the node then has the
// values its class starts with and runs as such.
TEST_F(NodeRecords, NameAndOwnerAloneMakeANodeOfItsClass) {
  // Each class here is read from a record holding only a name and, except for the module, the root
  // as owner.
  const ClassId classes[] = {kNode, kStatement, kSimpleStatement, kLineStatement, kJumpStmt, kReturnStmt,
                             kBlock, kModule, kCompound, kFunction, kValue, kVariable, kRef, kNameRef,
                             kObjectValue, kObjectInstance, kRecordInstance, kControlNode, kSelectNode,
                             kBreakNode, kNextNode, kTryNode, kRaiseNode, kRegexValue, kOpNode};
  for (ClassId id : classes) {
    const bool isModule = id == kModule;
    ImageWriter image;
    image.Add(G(kModule), RecordBody().Field(G(kBlock), 0).Ref(2));
    image.Add(kListClassId, ListBody(true, {3}));
    // A module is given no owner, since an owned module is refused.
    image.Add(G(id), isModule ? Named("part") : Named("part").Field(G(kNode), 1).Ref(1));
    CModule* module = LoadModuleImage(image.Build());
    CNode* part = module->Child(0);
    EXPECT_EQ(part->Id(), id);
    EXPECT_EQ(part->Name(), QT("part"));
    EXPECT_EQ(part->Owner(), isModule ? nullptr : module);
    if (CValue* value = part->AsValue()) {
      // Values of these four classes start with their own value referring to the node itself;
      // every other value starts empty.
      const bool refersToItself = id == kObjectValue || id == kObjectInstance || id == kRecordInstance ||
                                  id == kRegexValue;
      EXPECT_EQ(value->OwnValue().AsObject(), refersToItself ? part : nullptr) << static_cast<int>(id);
    }
    // Even a bare function gets a body and a result variable, reachable as "result" and as "@".
    if (CFunction* function = part->AsFunction()) {
      EXPECT_NE(function->Body(), nullptr);
      CValue* result = function->ResultVariable();
      EXPECT_EQ(function->Lookup(QT("result")), result);
      EXPECT_EQ(function->Lookup(QT("@")), result);
    }
    // Only the raise node fails when run; every other class runs with no output.
    EXPECT_EQ(RunModule(module, 10), id == kRaiseNode ? "error: " : "") << static_cast<int>(id);
    module->Release();
  }
}

TEST_F(NodeRecords, EveryClassRefusesFieldsItDoesNotHave) {
  // Each id is a record class; field 9 is written under the class's own group, the node group and
  // group 0 in turn, and every such image must fail with kBadFormat.
  const int32_t ids[] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                         25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
                         43, 44, 45, 46, 87, kVarStackClassId};
  for (int32_t id : ids) {
    for (int32_t group : {id, G(kNode), 0}) {
      ImageWriter image;
      image.Add(kListClassId, ListBody(true, {2}));
      image.Add(id, RecordBody().Field(group, 9).Int(0));
      EXPECT_EQ(LoadError(image.Build()), kBadFormat) << "class " << id << " group " << group;
    }
  }
}

// A module's link into the list of loaded modules and its lookup counter
// are the loader's business; its ran flag is kept.
TEST_F(NodeRecords, ModulesKeepTheirRanFlagAndLeaveLinkAndCounter) {
  // Fields 0 and 2 of the root's module group hold an integer and a reference to record 4; its
  // children are the print at 3 and the module at 4, which has field 3 set and a print of record 5
  // without the suffix.
  ModuleRecords image({3, 4}, RecordBody().Field(G(kModule), 0).Int(2).Field(G(kModule), 2).Ref(4));
  image.Add(kPrintStmt, RecordBody().Field(G(kExprStmt), 0).Ref(5).Field(G(kPrintStmt), 0).Text("|"));
  image.Add(kModule, RecordBody().Field(G(kModule), 3).Int(1).Field(G(kBlock), 0).Ref(6));
  image.Add(kValue, Constant(1));
  image.Add(kListClassId, ListBody(true, {7}));
  image.Add(kPrintStmt, RecordBody().Field(G(kExprStmt), 0).Ref(5));
  CModule* module = LoadModuleImage(image.Build());
  // The image's two modules make the list, whatever the stored link says.
  ASSERT_NE(module->Next(), module);
  EXPECT_EQ(module->Next()->Next(), module);
  // A lookup for an absent name finds nothing.
  EXPECT_EQ(module->Lookup(QT("nothing")), nullptr);
  // Only the root's print appears; the nested module, stored with field 3 set, prints nothing.
  EXPECT_EQ(RunModule(module), "1|");
  module->Release();
}

// Modules that use each other hold each other, as the source's do: such an
// image loads, runs, and is freed by unloading its list of modules; one
// refused after its modules were read frees them too.
TEST_F(NodeRecords, ModulesThatHoldEachOtherLoadAndUnload) {
  // A print statement of the value at the given record, followed by "|".
  const auto print = [](int32_t value) { return RecordBody().Field(G(kExprStmt), 0).Ref(value).Field(G(kPrintStmt), 0).Text("|"); };
  // The module lists record 1, itself, among its children, so it uses and holds itself.
  ModuleRecords itself({3, 1});
  itself.Add(kPrintStmt, print(4)).Add(kValue, Constant(1));
  CModule* module = LoadModuleImage(itself.Build());
  EXPECT_EQ(RunModule(module), "1|");
  // UnloadModules frees the whole list of modules, including the one that holds itself.
  UnloadModules(module);

  // The root uses B, B uses C, and C uses B.
  const auto chain = [&](bool broken) {
    // Records 3 and 5 are B and C: B's list 4 holds C and the print at 6, C's list 7 holds B, and
    // the printed constant is record 8.
    ModuleRecords image({3});
    image.Add(kModule, RecordBody().Field(G(kBlock), 0).Ref(4));
    image.Add(kListClassId, ListBody(true, {5, 6}));
    image.Add(kModule, RecordBody().Field(G(kBlock), 0).Ref(7));
    image.Add(kPrintStmt, print(8));
    image.Add(kListClassId, ListBody(true, {3}));
    // The broken image adds field 9 to the constant, which is refused only after all three modules
    // were read.
    image.Add(kValue, broken ? Constant(2).Field(G(kValue), 9).Int(0) : Constant(2));
    return image.Build();
  };
  module = LoadModuleImage(chain(false));
  EXPECT_EQ(RunModule(module), "2|");
  UnloadModules(module);
  // The refusal frees the modules already read and reports kBadFormat.
  EXPECT_EQ(LoadError(chain(true)), kBadFormat);
}

TEST_F(NodeRecords, TheModuleLoaderReadsImagesOfModulesOnly) {
  ModuleRecords program({3});
  program.Add(kPrintStmt, RecordBody().Field(G(kExprStmt), 0).Ref(4).Field(G(kPrintStmt), 0).Text("!"));
  program.Add(kValue, RecordBody().Field(G(kValue), 1).TextValue("from an image"));
  const std::string image = program.Build();
  // The same bytes load whether named .qob or prefixed with "#!" under a .txt name; the print adds
  // "!" after the text value.
  for (const auto& [bytes, name] : {std::pair{image, QT("prog.qob")}, std::pair{"#!" + image, QT("prog.txt")}}) {
    CModule* module = LoadModuleBytes(bytes, nullptr, nullptr, name);
    EXPECT_EQ(RunModule(module), "from an image!");
    UnloadModules(module);
  }
  // An image whose root is a list, not a module, is refused.
  ImageWriter listRoot;
  listRoot.Add(kListClassId, ListBody(true, {}));
  EXPECT_EQ(LoadAndRun(listRoot.Build()), "refused: " + kBadFormat);
  // Text without an image is not taken for one.
  EXPECT_FALSE(HoldsModuleImage("no image here"));
}

// The deepest nesting an image may hold: an operation chain whose every left
// operand is the next operation, and blocks each holding the next, the
// innermost one printing a name that only the module defines.
TEST_F(NodeRecords, DeepestTreesRunAndFree) {
  // Record r adds the constant at 4 + depth to record r + 1, and the last operation's left operand
  // is that constant itself, so the sum is depth + 1; for depth 2, record 5 gives 1 + 1 = 2 and
  // record 4 gives 2 + 1 = 3.
  const int32_t depth = 4090;
  ModuleRecords operations({3});
  operations.Add(kPrintStmt, RecordBody().Field(G(kExprStmt), 0).Ref(4));
  for (int32_t record = 4; record < 4 + depth; ++record)
    operations.Add(kBinaryOp, RecordBody()
                                  .Field(G(kUnaryOp), 0).Ref(record + 1)
                                  .Field(G(kUnaryOp), 1).Int('+')
                                  .Field(G(kBinaryOp), 0).Ref(4 + depth));
  operations.Add(kValue, Constant(1));
  EXPECT_EQ(LoadAndRun(operations.Build()), std::to_string(depth + 1));

  // Each level is a block and its owned list, records 3 and 4, then 5 and 6, each list holding the
  // next block and each block owned by the one before; the module's name table is record 2 *
  // levels + 5.
  const int32_t levels = depth / 2;
  ModuleRecords blocks({3}, RecordBody().Field(G(kBlock), 2).Ref(2 * levels + 5));
  for (int32_t block = 3; block < 3 + 2 * levels; block += 2)
    blocks.Add(kBlock, OwnedBy(block == 3 ? 1 : block - 2).Field(G(kBlock), 0).Ref(block + 1))
        .Add(kListClassId, ListBody(true, {block + 2}));
  // The innermost list holds the print at 2 * levels + 3, owned by the last block; its name ref x
  // has no binding field, and the module's table gives x the value 5.
  blocks.Add(kPrintStmt, OwnedBy(2 * levels + 1).Field(G(kExprStmt), 0).Ref(2 * levels + 4))
      .Add(kNameRef, OwnedBy(2 * levels + 1).Field(G(kNameRef), 1).Text("x"))
      .Add(kValueList, NamedListBody(2 * levels + 6, {{SymbolKey(u"x"), 1}}))
      .Add(kListClassId, ListBody(true, {2 * levels + 7}))
      .Add(kVariable, Named("x").Field(G(kValue), 1).IntValue(5));
  EXPECT_EQ(LoadAndRun(blocks.Build()), "5");
}
