// Scopes that close what they open however the scope ends: an update
// bracket of a tree, and tree states held for the scope's length. An
// owner's event that throws inside must not leave the tree updating (it
// would never repaint) or in a state it only has while busy.
#pragma once
#include <exception>

#include "treeview/model/base_lazy_tree.h"

namespace treeview {

namespace detail {
// Runs the closing step; while an error unwinds already, an error of the
// closing step is dropped, since a second one would end the program.
template <typename Close>
void CloseScope(int openExceptions, Close close) {
  if (std::uncaught_exceptions() == openExceptions) {
    close();
    return;
  }
  try {
    close();
  } catch (...) {
  }
}
}  // namespace detail

class TLTUpdateBracket {
 public:
  explicit TLTUpdateBracket(TBaseLazyTree& tree) : tree_(tree) { tree_.BeginUpdate(); }
  ~TLTUpdateBracket() noexcept(false) {
    detail::CloseScope(exceptions_, [this] { tree_.EndUpdate(); });
  }
  TLTUpdateBracket(const TLTUpdateBracket&) = delete;
  TLTUpdateBracket& operator=(const TLTUpdateBracket&) = delete;

 private:
  TBaseLazyTree& tree_;
  int exceptions_ = std::uncaught_exceptions();
};

// Enters states now and leaves them at the scope's end.
class TLTStateScope {
 public:
  TLTStateScope(TBaseLazyTree& tree, TLazyTreeStates states) : tree_(tree), states_(states) {
    tree_.ChangeStates(states_, {});
  }
  ~TLTStateScope() noexcept(false) {
    detail::CloseScope(exceptions_, [this] { tree_.ChangeStates({}, states_); });
  }
  TLTStateScope(const TLTStateScope&) = delete;
  TLTStateScope& operator=(const TLTStateScope&) = delete;

 private:
  TBaseLazyTree& tree_;
  TLazyTreeStates states_;
  int exceptions_ = std::uncaught_exceptions();
};

}  // namespace treeview
