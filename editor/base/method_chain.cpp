/*
 * Throws ECodeMethodChain, its message naming the chain's class and operation, when a handler
 * being added or removed is empty.
 */
#include "editor/base/method_chain.h"

namespace editor {

void CheckChainMethod(bool assigned, const toolkit::String& className, const toolkit::Char* operation) {
  if (assigned) return;
  toolkit::String message = className;
  message += u'.';
  message += operation;
  message += u": the parameter `AEvent' must be specified.";
  throw ECodeMethodChain(message);
}

}  // namespace editor
