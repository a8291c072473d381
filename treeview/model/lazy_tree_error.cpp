/*
 * Builds the message of a failed assertion, adds the caller's line number and throws it as
 * ELazyTreeAssertion; a true condition does nothing.
 */
#include "treeview/model/lazy_tree_error.h"

#include <string>

namespace treeview {

void TreeAssert(bool condition, const char16_t* message, int line) {
  if (condition) return;
  const std::string number = std::to_string(line);
  toolkit::String text = message;
  text += u" (LazyTrees, line ";
  text.append(number.begin(), number.end());
  text += u")";
  throw ELazyTreeAssertion(text);
}

}  // namespace treeview
