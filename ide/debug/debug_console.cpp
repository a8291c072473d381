// The debugger's console and output box: names evaluated against the last
// statement executed, the find box's ">" commands, and the output's cut.
#include "ide/debug/debug_host.h"
#include "ide/debug/debug_runner.h"
#include "ide/debug/debugger.h"
#include "runtime/error.h"
#include "runtime/sys/sys_util.h"
#include "runtime/tree/node.h"
#include "runtime/tree/object_value.h"
#include "runtime/tree/value_node.h"
#include "runtime/value/convert.h"

using namespace runtime;
using toolkit::String;

namespace ide {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Strips spaces, tabs and line breaks from both ends; text that is all blank gives empty text.
String Trimmed(const String& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// A cut text keeps its first limit characters, then this marker, then its last kTailLength
// characters.
const String kTail = u"......";
constexpr size_t kTailLength = 256;

}  // namespace

// An object shows as its JSON text.
String TfDebugger::Evaluate(const String& name) {
  CNode* node = runner_ && runner_->CurrentNode() ? runner_->CurrentNode() : nullptr;
  // The last statement the hook saw takes precedence over the runner's current node, so a pause
  // evaluates against the statement it stopped on.
  if (lastNode_) node = lastNode_;
  if (!node) RaiseError(QT("No statement has run"));
  CValue* found = node->Lookup(TextFromUtf16(name));
  if (!found) RaiseError(TextFromUtf16(name) + QT(" not found"));
  const Value& value = found->ValueRef();
  if (CObjectValue* object = ScriptObjectOf(value)) {
    Value json;
    // An object is converted by calling its "@toJson" method through the runner.
    runner_->Call(object, QT("@toJson"), CallKind::kCall, json, nullptr);
    return Utf16FromText(ToText(json));
  }
  return Utf16FromText(ToText(value));
}

String TfDebugger::ConsoleEval(const String& line) {
  // The leading "?" is dropped before trimming, so "? x " gives "x".
  const String name = Trimmed(line.empty() ? line : line.substr(1));
  try {
    return Evaluate(name);
  } catch (...) {
    return name + u" not found";
  }
}

bool TfDebugger::ConsoleCommand(const String& line) {
  // A lone ">" or a line without a leading ">" is not a command and is left to the caller.
  if (line.size() <= 1 || line[0] != u'>') return false;
  const String command = Trimmed(line.substr(1));
  if (command == u"?")
    ShowOutput(u"Command: ? cls", kFinalOutputLimit);
  else if (!command.empty() && command[0] == u'?')
    ShowOutput(ConsoleEval(command), kFinalOutputLimit);
  else if (command == u"cls")
    ShowOutput(String(), kFinalOutputLimit);
  else
    return false;
  return true;
}

void TfDebugger::ShowOutput(const String& text, size_t limit) {
  if (text.size() <= limit) return host_.ShowOutput(text);
  // With limit 65536, a 70000-character text shows characters 0 to 65535, then "......", then its
  // last 256 characters.
  host_.ShowOutput(text.substr(0, limit) + kTail + text.substr(text.size() - kTailLength));
}

}  // namespace ide
