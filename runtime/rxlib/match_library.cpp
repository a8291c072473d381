/*
 * Builds script match values over a counted regex engine, and the library handlers that drive
 * them. A CMatchValue keeps a reference to its CRegex, so every handler reached through
 * MatchValueOf reads or advances that engine's one walk: "match" moves it on, and the other
 * handlers read the current match. CMatchAction installs an engine callback for the length of one
 * operation. The callback calls a script callable with a match value and turns the result back
 * into engine bytes. SetEngineText and SetMatchTextList turn engine bytes into script texts.
 */
#include "runtime/rxlib/match_library.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "runtime/regex/engine_text.h"
#include "runtime/regex/regex.h"
#include "runtime/value/text_pool.h"
#include "runtime/tree/call.h"
#include "runtime/tree/function.h"
#include "runtime/tree/object_value.h"
#include "runtime/tree/value_node.h"
#include "runtime/value/convert.h"
#include "runtime/value/predicates.h"
#include "runtime/value/text_rep.h"
#include "platform/codepage.h"
#include "runtime/base/ref.h"

namespace runtime {

// The node's own value refers back to the node, which is how MatchValueOf(CNode*) finds it through
// AsValue and ValueRef.
CMatchValue::CMatchValue(CRegex* engine) : CValue(nullptr), engine_(Retain(engine)) {
  value_.SetObject(this);
}

CMatchValue::~CMatchValue() = default;

// GroupCount is 0 before any search and after a replacement, and negative after a failed search,
// so only a held match counts as true.
bool CMatchValue::TruthValue() const { return engine_->GroupCount() > 0; }

// The class is final, so its type says what a cast would, for less.
CMatchValue* MatchValueOf(const Value& value) {
  CNode* node = NodeOf(value);
  return node && typeid(*node) == typeid(CMatchValue) ? static_cast<CMatchValue*>(node) : nullptr;
}

CMatchValue* MatchValueOf(CNode* node) {
  CValue* value = node ? node->AsValue() : nullptr;
  return value ? MatchValueOf(value->ValueRef()) : nullptr;
}

// A function node is returned as it is; any other node qualifies only as a deferred CCall, and
// everything else gives null.
CNode* CallableOf(CValue* action) {
  CNode* node = action ? NodeOf(action->ValueRef()) : nullptr;
  if (!node || node->AsFunction()) return node;
  auto* call = dynamic_cast<CCall*>(node);
  return call && call->Deferred() ? call : nullptr;
}

CMatchAction::CMatchAction(CContext& context, CRegex& engine, CNode* callable)
    : engine_(engine), keepCallable_(Retain(callable)), match_(MakeRef<CMatchValue>(&engine)) {
  // The lambda captures the match value as a raw pointer, so the callback owns neither it nor the
  // engine. The match_ member keeps it alive for as long as the action exists.
  engine_.SetCallback([&context, callable, match = match_.Get()](CRegex&) {
    Value argument;
    argument.SetCountedObject(match);
    return EngineBytes(ToText(CallWithArgs(callable, context, &argument, 1)));
  });
}

CMatchAction::~CMatchAction() {
  // Removing the callback here means a match value the script kept afterwards never calls back
  // into this context or callable.
  engine_.SetCallback({});
}

namespace {

CRegex& EngineOf(CNode* receiver) { return MatchValueOf(receiver)->Engine(); }

// A number at or past the groups an engine can report names no group. Digit
// texts are read here, as they may be too long for any number type.
int32_t GroupNumber(const Value& key) {
  if (!IsStringType(key.Type())) {
    const double number = ToDouble(key);
    return number >= 0 && number < CRegex::kMaxGroups ? int32_t(number) : -1;
  }
  // The loop stops as soon as the value reaches kMaxGroups, so long digit texts cannot overflow.
  // For example, "150" reaches 15 and then 150, which gives -1, while "0042" gives 42.
  int32_t number = 0;
  for (Char digit : ToText(key)) {
    number = number * 10 + int32_t(digit - '0');
    if (number >= CRegex::kMaxGroups) return -1;
  }
  return number;
}

const Value& FirstArgument(CValueList* args) {
  // A missing argument reads as DefaultValue, which GroupText then treats like any other key.
  CValue* arg = CValueList::GetArg(args, QT(""), 0);
  return arg ? arg->ValueRef() : DefaultValue();
}

std::string GroupText(CRegex& engine, const Value& key) {
  // An integer-like key selects a group by number; any other key is converted to engine bytes and
  // looked up as a group name.
  if (IsIntegerLike(key)) return engine.Group(GroupNumber(key));
  return engine.NamedGroupText(EngineBytes(ToText(key)));
}

}  // namespace

void DoNextMatch(CContext&, CNode* receiver, CValueList*, Value& result) {
  result.SetBool(EngineOf(receiver).MatchNext());
}

void DoMissed(CContext&, CNode* receiver, CValueList*, Value& result) {
  SetEngineText(result, EngineOf(receiver).TextBefore());
}

void DoValue(CContext&, CNode* receiver, CValueList* args, Value& result) {
  CRegex& engine = EngineOf(receiver);
  CValue* replacementTemplate = CValueList::GetArg(args, QT(""), 0);
  // Without a template this is the whole match. A given template stays set on the engine for later
  // replacements.
  if (!replacementTemplate) return SetEngineText(result, engine.Group(0));
  engine.SetTemplateText(ToText(replacementTemplate->ValueRef()));
  SetEngineText(result, engine.ComputeReplacement());
}

void DoRest(CContext&, CNode* receiver, CValueList*, Value& result) {
  SetEngineText(result, EngineOf(receiver).TextAfter());
}

void DoGroupCount(CContext&, CNode* receiver, CValueList*, Value& result) {
  result.SetInt(EngineOf(receiver).GroupCount());
}

void DoGroups(CContext&, CNode* receiver, CValueList* args, Value& result) {
  SetEngineText(result, GroupText(EngineOf(receiver), FirstArgument(args)));
}

CMatchLibrary::CMatchLibrary() {
  AddHandler(QT("match"), &DoNextMatch);
  AddHandler(QT("missed"), &DoMissed);
  AddHandler(QT("value"), &DoValue);
  AddHandler(QT("rest"), &DoRest);
  AddHandler(QT("gcount"), &DoGroupCount);
  AddHandler(QT("groups"), &DoGroups);
  // "@@" and "@" are shorthands that share the handlers of "value" and "groups".
  AddHandler(QT("@@"), &DoValue);
  AddHandler(QT("@"), &DoGroups);
}

bool CMatchLibrary::Accepts(CNode* receiver) { return MatchValueOf(receiver) != nullptr; }

namespace {

#ifndef QEL_ANSI
// ASCII bytes, most matches, go straight into the text's buffer.
bool SetAsciiText(Value& value, std::string_view bytes) {
  // Any byte of 0x80 or above sends the text to the EngineText conversion instead.
  for (char byte : bytes)
    if (static_cast<unsigned char>(byte) >= 0x80) return false;
  TextRep16* rep = TextRep16::Allocate(bytes.size(), 0, bytes.size());
  std::copy(bytes.begin(), bytes.end(), rep->data);
  value.AdoptText(rep);
  return true;
}
#endif

}  // namespace

#ifdef QEL_ANSI
void SetEngineText(Value& value, std::string_view bytes) { value.SetText(EngineText(bytes)); }
#else
void SetEngineText(Value& value, std::string_view bytes) {
  if (!SetAsciiText(value, bytes)) value.SetText(EngineText(bytes));
}
#endif

void SetEngineBytes(Value& value, std::string_view bytes) {
  // The code page is UTF-8 only when engine bytes are UTF-8; otherwise 0 is passed.
  value.SetAnsiString(bytes, kEngineBytesAreUtf8 ? uint16_t(platform::kCodePageUtf8) : 0);
}

// The texts are the list's elements, as "@add" would make them: no node each.
void SetMatchTextList(Value& value, CRegex& engine) {
  const Ref<CObjectInstance> list = MakeRef<CObjectInstance>(nullptr);
  // The subject view stays valid because no action runs during the loop, so nothing replaces the
  // subject.
  const std::string_view subject = engine.Subject();
  CTextPool pool(subject.size());
  while (engine.MatchNext()) {
    // MatchPos is 1-based, hence the -1 to get a substring offset.
    const std::string_view text = subject.substr(std::size_t(engine.MatchPos() - 1), std::size_t(engine.MatchLength()));
    Value& element = list->AppendElement();
    // A text the pool cannot supply is converted as usual.
    if (!pool.TrySetBytes(text, element)) SetEngineText(element, text);
  }
  value.SetCountedObject(list);
}

}  // namespace runtime
