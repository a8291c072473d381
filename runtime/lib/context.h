// Execution context: told which statement runs next, prints the script's
// output and answers calls of named operations on values.
#pragma once
#include "runtime/base/base.h"
#include "runtime/text.h"

namespace runtime {

class CBlock;
class CNode;
class CValueList;
class Value;

// How a member operation reaches the library chain.
enum class CallKind { kCall = 1, kRead = 2, kWrite = 4 };

class CContext : public CBase {
public:
  // Not handled unless a subclass knows the name; result comes in null.
  virtual bool Call(CNode* receiver, TextView name, CallKind kind, Value& result, CValueList* args);
  // Whether Call is the library chain's dispatch and nothing more, so that
  // an operator may run the routine the chain would pick without asking
  // ("=~" on a text and a regex). A context that overrides Call says no.
  virtual bool CallsOnlyTheChain() const { return false; }
  // A new context of the same kind, owned by the caller.
  virtual CContext* NewContext();
  virtual void Print(TextView text);
  // Called before each statement only for contexts that asked for it with
  // WantStatements; the others just have the node recorded.
  virtual void BeforeStatement(CNode* node);
  // For contexts that asked with WantStatements (a debugger): after a block's
  // statement has run (entering false), and when a compound statement is about
  // to run one of its bodies (entering true). A statement that raises gets
  // StatementRaised instead.
  virtual void AfterStatement(CNode* node, bool entering);
  virtual void StatementRaised(CNode* node);

  // Text comparisons of case branches and value comparison ignore case.
  bool IsCaseSensitive() const { return false; }
  // Whether the context follows statements (a debugger): blocks then run
  // their statements with the hooks below.
  bool WantsStatements() const { return wantsStatements_; }
  void SetCurrentNode(CNode* node) { currentNode_ = node; }
  // The statement hook of the blocks and loops: console runs pay one test.
  void EnterStatement(CNode* node) {
    if (wantsStatements_)
      BeforeStatement(node);
    else
      currentNode_ = node;
  }
  void LeaveStatement(CNode* node) {
    if (wantsStatements_) AfterStatement(node, false);
  }
  void EnterBody(CNode* node) {
    if (wantsStatements_) AfterStatement(node, true);
  }
  void LeaveRaising(CNode* node) {
    if (wantsStatements_) StatementRaised(node);
  }
  // A return, exit or next under way: every block it passes stops after the
  // statement that ran, loops it passes end, and the target block ends it.
  void StartJump(CBlock* target) { jumpTarget_ = target; }
  CBlock* JumpTarget() const { return jumpTarget_; }
  void EndJump() { jumpTarget_ = nullptr; }

  void SaveCurrentNode() { savedNode_ = currentNode_; }
  CNode* CurrentNode() const { return currentNode_; }
  CNode* SavedNode() const { return savedNode_; }

protected:
  // For subclasses that override BeforeStatement, from their constructor.
  void WantStatements() { wantsStatements_ = true; }

private:
  CNode* currentNode_ = nullptr;
  CBlock* jumpTarget_ = nullptr;
  bool wantsStatements_ = false;
  CNode* savedNode_ = nullptr;
};

// The active run's context (CRunState::Context); member reads and writes on
// COM objects go through it.
CContext* CurrentContext();
void SetCurrentContext(CContext* context);

}  // namespace runtime
