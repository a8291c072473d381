/*
 * Reads image records of blocks, modules, compound statements, choice and try statements and loops
 * into the node each record stands for. Each streamer's ReadFields handles only the fields of its
 * own class group and passes any other group to its base, so one record fills its node through the
 * whole class chain, and an unknown field index raises a format error. Each Finish calls its
 * base's Finish first, then checks what the fields left, such as owning lists and required nodes.
 * It also completes what the image leaves out: a block takes its name table from the names record,
 * a module joins the root module's circle, and a try with an except block but no "@" variable
 * declares one.
 */
#include "runtime/treeimage/block_streamers.h"

#include <unordered_set>

#include "runtime/base/list.h"
#include "runtime/image/image_reader.h"
#include "runtime/image/streamer.h"
#include "runtime/tree/block.h"
#include "runtime/tree/control_nodes.h"
#include "runtime/tree/loops.h"
#include "runtime/tree/variable.h"
#include "runtime/treeimage/node_streamer.h"

namespace runtime {

namespace {

// Field indexes within a block record's own group, as ReadFields switches on them.
enum BlockField : int32_t { kChildren = 0, kUsedModules = 1, kNames = 2, kBreak = 3 };
// Index 1 has no name here, so a module field 1 falls to the default case and raises a format
// error.
enum ModuleField : int32_t { kLookupGuard = 0, kNextModule = 2, kRan = 3 };

// Replaces a list the block made with the record's, when there is one.
template <class T>
void TakeOver(T*& field, T* list) {
  // A null list means the record had none, and the block keeps the list it was made with.
  // Otherwise the made list is released before the field takes the record's counted reference, so
  // the block holds a single list.
  if (!list) return;
  field->Release();
  field = list;
}

// Runs on the list the block finally holds. Every item must be a non-null node in a list that owns
// its items; for example, a null child or a non-node item raises a format error.
void CheckChildren(const CList& children) {
  if (!children.OwnsItems()) RaiseBadFormat();
  for (int32_t i = 0; i < children.Count(); ++i) {
    CBase* child = children.Get(i);
    if (!child || !child->AsNode()) RaiseBadFormat();
  }
}

// The used list must not own its items, because the children hold them. Each entry must be a
// module that is also a child: with children [A, B], a used list of [B] passes, and [C] raises.
// The set of children is built only when there is an entry to check.
void CheckUsedModules(const CList& used, const CList& children) {
  if (used.OwnsItems()) RaiseBadFormat();
  if (used.Count() == 0) return;
  std::unordered_set<const CBase*> held;
  for (int32_t i = 0; i < children.Count(); ++i) held.insert(children.Get(i));
  for (int32_t i = 0; i < used.Count(); ++i) {
    CBase* module = used.Get(i);
    if (!dynamic_cast<CModule*>(module) || !held.contains(module)) RaiseBadFormat();
  }
}

}  // namespace

void CBlockStreamer::ReadFields(int32_t group, int32_t index) {
  if (group != GroupOf(ClassId::kBlock)) return CNodeStreamer::ReadFields(group, index);
  auto* block = NodeAs<CBlock>();
  switch (index) {
    case kChildren:
      TakeOver(block->children_, ReadCountedRef<CList>());
      break;
    case kUsedModules:
      TakeOver(block->usedModules_, ReadCountedRef<CList>());
      break;
    case kNames:
      // Only the record number is kept now; the table is taken over in Finish, once every field
      // has been read.
      ReadRefAndRecord<CTrie>(ReferenceKind::kConsumed, namesRecord_);
      break;
    case kBreak:
      // A jump under way lives in the context now; images at rest have none.
      ReadBool();
      break;
    default:
      RaiseBadFormat();
  }
}

// The names record becomes the block's own table before the checks, which then see the lists the
// block keeps.
void CBlockStreamer::Finish() {
  CNodeStreamer::Finish();
  auto* block = NodeAs<CBlock>();
  if (namesRecord_) TakeOver(block->names_, BlockNamesOf(Reader().StreamerOf(namesRecord_)));
  CheckChildren(*block->children_);
  CheckUsedModules(*block->usedModules_, *block->children_);
}

void CModuleStreamer::ReadFields(int32_t group, int32_t index) {
  if (group != GroupOf(ClassId::kModule)) return CBlockStreamer::ReadFields(group, index);
  switch (index) {
    case kLookupGuard:
      // Read only to move past it; the counter is not kept.
      ReadCompactInt();
      break;
    case kNextModule:
      // The link is read so that the field is consumed, but the node is not linked to it.
      ReadRecordRef<CModule>();
      break;
    case kRan:
      NodeAs<CModule>()->ran_ = ReadBool();
      break;
    default:
      RaiseBadFormat();
  }
}

// A module must have no owner. Record 1 is the root and stops here; any other module needs record
// 1 to be a module and joins its circle. For example, in an image with modules at records 1 and 5,
// record 5's Finish joins record 1's list.
void CModuleStreamer::Finish() {
  CBlockStreamer::Finish();
  auto* module = NodeAs<CModule>();
  if (module->Owner()) RaiseBadFormat();
  if (Record() == 1) return;
  auto* root = dynamic_cast<CModule*>(Reader().StreamerOf(1).Node());
  if (!root) RaiseBadFormat();
  module->JoinCircle(root);
}

// Emptying the module drops what it holds, so modules that hold each other through their children
// can be freed.
void CModuleStreamer::DropHoldings() { NodeAs<CModule>()->Clear(); }

namespace {

enum SelectField : int32_t { kConditions = 0, kElse = 1 };
enum CaseField : int32_t { kSubject = 0, kSelector = 1 };
enum TryField : int32_t { kMessage = 0, kExcept = 1, kFinally = 2 };

// A null list passes. A present list must own its items, and each item must be a value node.
void CheckConditions(const CList* conditions) {
  if (!conditions) return;
  if (!conditions->OwnsItems()) RaiseBadFormat();
  for (int32_t i = 0; i < conditions->Count(); ++i) {
    CBase* condition = conditions->Get(i);
    CNode* node = condition ? condition->AsNode() : nullptr;
    if (!node || !node->AsValue()) RaiseBadFormat();
  }
}

}  // namespace

void CCompoundStreamer::ReadFields(int32_t group, int32_t index) {
  if (group != GroupOf(ClassId::kCompound)) return CLineStatementStreamer::ReadFields(group, index);
  // A compound's group has a single field, the body block at index 0.
  if (index != 0) RaiseBadFormat();
  NodeAs<CCompound>()->body_ = ReadCountedRef<CBlock>();
}

void CSelectNodeStreamer::ReadFields(int32_t group, int32_t index) {
  if (group != GroupOf(ClassId::kSelectNode)) return CCompoundStreamer::ReadFields(group, index);
  auto* select = NodeAs<CSelectNode>();
  switch (index) {
    case kConditions:
      select->conditions_ = ReadCountedRef<CList>();
      break;
    case kElse:
      select->else_ = Adopt(ReadCountedRef<CBlock>());
      break;
    default:
      RaiseBadFormat();
  }
}

void CSelectNodeStreamer::Finish() {
  CCompoundStreamer::Finish();
  CheckConditions(NodeAs<CSelectNode>()->conditions_);
}

void CCaseNodeStreamer::ReadFields(int32_t group, int32_t index) {
  if (group != GroupOf(ClassId::kCaseNode)) return CSelectNodeStreamer::ReadFields(group, index);
  // The subject is the "@" variable and the selector a value. Finish requires both.
  auto* node = NodeAs<CCaseNode>();
  switch (index) {
    case kSubject:
      node->subject_ = Adopt(ReadCountedRef<CVariable>());
      break;
    case kSelector:
      node->selector_ = Adopt(ReadCountedRef<CValue>());
      break;
    default:
      RaiseBadFormat();
  }
}

void CCaseNodeStreamer::Finish() {
  CSelectNodeStreamer::Finish();
  RequireNode(NodeAs<CCaseNode>()->subject_);
  RequireNode(NodeAs<CCaseNode>()->selector_);
}

void CTryNodeStreamer::ReadFields(int32_t group, int32_t index) {
  if (group != GroupOf(ClassId::kTryNode)) return CCompoundStreamer::ReadFields(group, index);
  auto* node = NodeAs<CTryNode>();
  switch (index) {
    case kMessage:
      node->message_ = Adopt(ReadCountedRef<CVariable>());
      break;
    case kExcept:
      // The except block's record number is kept so that Finish can reach its streamer.
      node->except_ = Adopt(ReadRefAndRecord<CBlock>(ReferenceKind::kCounted, exceptRecord_));
      break;
    case kFinally:
      node->finally_ = Adopt(ReadCountedRef<CBlock>());
      break;
    default:
      RaiseBadFormat();
  }
}

// Declaring "@" looks for the enclosing function through the owners of the
// except block, so their chain is checked first.
void CTryNodeStreamer::Finish() {
  CCompoundStreamer::Finish();
  auto* node = NodeAs<CTryNode>();
  // There is nothing to add without an except block, or when the record already carried the "@"
  // variable.
  if (!node->except_ || node->message_) return;
  NodeStreamerOf(exceptRecord_).OwnerDepth();
  // DeclareHeld enters the name in the except block's name table and gives message_ a reference of
  // its own.
  node->message_ = Adopt(DeclareHeld(node->except_, QT("@")));
}

namespace {

enum LoopField : int32_t { kCondition = 0, kStop = 1 };
enum ForField : int32_t { kLimit = 0, kStep = 1, kCounter = 2 };
enum ForEachField : int32_t { kKey = 0, kElement = 1, kIndex = 2 };

}  // namespace

void CLoopNodeStreamer::ReadFields(int32_t group, int32_t index) {
  if (group != GroupOf(ClassId::kLoopNode)) return CCompoundStreamer::ReadFields(group, index);
  auto* loop = NodeAs<CLoopNode>();
  switch (index) {
    case kCondition:
      loop->condition_ = Adopt(ReadCountedRef<CValue>());
      break;
    case kStop:
      // A false flag leaves the loop as it was made.
      if (ReadBool()) loop->StopLoop();
      break;
    default:
      RaiseBadFormat();
  }
}

void CForNodeStreamer::ReadFields(int32_t group, int32_t index) {
  if (group != GroupOf(ClassId::kForNode)) return CLoopNodeStreamer::ReadFields(group, index);
  auto* loop = NodeAs<CForNode>();
  switch (index) {
    case kLimit:
      loop->limit_ = Adopt(ReadCountedRef<CValue>());
      break;
    case kStep:
      loop->step_ = Adopt(ReadCountedRef<CValue>());
      break;
    case kCounter:
      // The counter field fills variable_; the start value travels in the condition slot.
      loop->variable_ = Adopt(ReadCountedRef<CVariable>());
      break;
    default:
      RaiseBadFormat();
  }
}

// Start, limit and counter are required; a missing step passes.
void CForNodeStreamer::Finish() {
  CLoopNodeStreamer::Finish();
  auto* loop = NodeAs<CForNode>();
  RequireNode(loop->condition_);
  RequireNode(loop->limit_);
  RequireNode(loop->variable_);
}

void CForEachNodeStreamer::ReadFields(int32_t group, int32_t index) {
  if (group != GroupOf(ClassId::kForEachNode)) return CLoopNodeStreamer::ReadFields(group, index);
  auto* loop = NodeAs<CForEachNode>();
  switch (index) {
    case kKey:
      loop->key_ = Adopt(ReadCountedRef<CVariable>());
      break;
    case kElement:
      loop->value_ = Adopt(ReadCountedRef<CVariable>());
      break;
    case kIndex:
      loop->index_ = Adopt(ReadCountedRef<CVariable>());
      break;
    default:
      RaiseBadFormat();
  }
}

// The collection in the condition slot and the value variable are required; key and index may be
// absent.
void CForEachNodeStreamer::Finish() {
  CLoopNodeStreamer::Finish();
  auto* loop = NodeAs<CForEachNode>();
  RequireNode(loop->condition_);
  RequireNode(loop->value_);
}

}  // namespace runtime
