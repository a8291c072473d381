// Search by typing: each character moves the focus to the next node the
// owner says matches the typed text (OnIncrementalSearch); a pause of
// IncrementalSearchTimeout ends the search.
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

constexpr char16_t kBackspace = 8;

}  // namespace

TLTNode* TBaseLazyTree::SearchFirst() {
  const bool forward = IncrementalSearchDirection == sdForward;
  switch (input_.IncrementalSearch) {
    case isInitializedOnly: return forward ? FirstNodeNoInit() : LastNodeNoInit();
    case isVisibleOnly: return forward ? FirstVisibleNode() : LastVisibleNode();
    default: return forward ? FirstNode() : LastNode();
  }
}

TLTNode* TBaseLazyTree::SearchNext(TLTNode* node) {
  const bool forward = IncrementalSearchDirection == sdForward;
  switch (input_.IncrementalSearch) {
    case isInitializedOnly: return forward ? NextNodeNoInit(node) : PreviousNodeNoInit(node);
    case isVisibleOnly: return forward ? NextVisibleNode(node) : PreviousVisibleNode(node);
    default: return forward ? NextNode(node) : PreviousNode(node);
  }
}

void TBaseLazyTree::IncrementalSearchStep(char16_t c) {
  KillTreeTimer(SearchTimer);
  if (input_.IncrementalSearch == isNone) return;
  if (c != 0 && !(c == kBackspace && input_.SearchBuffer.empty())) {
    ChangeStates({tsIncrementalSearching}, {});
    SearchFor(c);
  }
  SetTreeTimer(SearchTimer, IncrementalSearchTimeout);
}

void TBaseLazyTree::SearchFor(char16_t c) {
  const bool backspace = c == kBackspace;
  TLTNode* start = nullptr;
  if (IncrementalSearchStart == ssLastHit)
    start = input_.LastSearchHit;
  else if (IncrementalSearchStart == ssFocusedNode)
    start = focusedNode_;
  if (start && input_.IncrementalSearch == isInitializedOnly && !start->Has(nfInitialized)) start = nullptr;
  if (start && input_.IncrementalSearch == isVisibleOnly && !(IsFullyVisible(start) && IsEffectivelyVisible(start)))
    start = nullptr;

  // Typing the one letter of the buffer again cycles through the nodes
  // starting with it, unless the start node takes the doubled letter.
  bool cycle = input_.SearchBuffer.size() == 1 && !backspace && c == input_.SearchBuffer[0];
  if (cycle && start && IncrementalSearchCompare(start, input_.SearchBuffer + c) == 0) cycle = false;
  if (input_.SearchBuffer.empty() || !start || cycle || backspace) {
    TLTNode* next = start ? SearchNext(start) : nullptr;
    start = next ? next : SearchFirst();
  }
  String text;
  if (cycle) {
    text = input_.SearchBuffer;
  } else if (backspace) {
    input_.SearchBuffer.pop_back();
    text = input_.SearchBuffer;
  } else {
    text = input_.SearchBuffer + c;
  }
  if (!start) return;

  // Around the walk once; a walk that passes its first node twice without
  // meeting the start (the start left it meanwhile) ends too.
  TLTNode* const first = SearchFirst();
  int wraps = 0;
  TLTNode* node = start;
  TLTNode* found = nullptr;
  do {
    if (IncrementalSearchCompare(node, text) == 0) {
      found = node;
      break;
    }
    node = SearchNext(node);
    if (!node) {
      node = first;
      ++wraps;
    }
  } while (node && node != start && wraps < 2);

  if (!found) {
    CurrentBackend().Beep();
    return;
  }
  ClearSelection();
  input_.SearchBuffer = text;
  input_.LastSearchHit = found;
  SetFocusedNode(found);
  AddNodeToSelection(found);
  ScrollIntoView(found, false);
}

}  // namespace treeview
