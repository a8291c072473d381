/*
 * Regular-expression values keep a pattern and its flags, build a compiled prototype on first use,
 * and lend out engines for each operation. RegexMatch and RegexReplace each run one operation
 * through an EngineUse. EngineUse keeps the value alive and hands the engine back through EndUse
 * when it ends. Up to two engines sit in a small ring and are reused when only the value still
 * refers to them. The library handlers and the text built-ins route to these two operations. When
 * the pattern argument is not a regex value, the built-ins do a plain text search or replacement
 * instead.
 */
#include "runtime/rxlib/regex_library.h"

#include <optional>
#include <string>
#include <typeinfo>

#include "runtime/regex/regex.h"
#include "runtime/regex/regex_options.h"
#include "runtime/sys/sys_util.h"
#include "runtime/tree/value_node.h"
#include "runtime/value/convert.h"
#include "runtime/value/predicates.h"
#include "runtime/rxlib/match_library.h"
#include "runtime/base/ref.h"

namespace runtime {

namespace {

// An engine without a subject, compiled when the pattern is good.
CRegex* NewPrototype(uint8_t optionByte, const Text& pattern) {
  auto* prototype = new CRegex();
  prototype->SetOptions(optionByte);
  prototype->SetPatternText(pattern);
  prototype->Precompile();
  return prototype;
}

}  // namespace

CRegexValue::CRegexValue(CNode* owner) : CValue(owner) { value_.SetObject(this); }

// Each filled slot and the prototype carry one reference owned by this value; other holders keep
// their own references.
CRegexValue::~CRegexValue() {
  for (CRegex* engine : engines_) ReleaseObject(engine);
  ReleaseObject(prototype_);
}

void CRegexValue::FromLiteral(TextView literal) {
  if (!literal.empty() && literal.front() == '$') literal.remove_prefix(1);
  if (literal.empty()) return Init({}, {});
  // Example: "$/ab/gi" loses its "$", the delimiter is '/', rest is "ab/gi" and close is 2, giving
  // pattern "ab" and flags "gi". Without a closing delimiter, "/ab" gives "ab" as both pattern and
  // flags.
  const TextView rest = literal.substr(1);
  const size_t close = rest.find(literal.front());
  if (close == TextView::npos) return Init(rest, rest);
  Init(rest.substr(0, close), rest.substr(close + 1));
}

void CRegexValue::Init(TextView pattern, TextView flags) {
  pattern_ = pattern;
  flags_ = flags;
  optionByte_ = OptionByteOfFlags(flags);
  global_ = IsGlobalFlags(flags);
  // A new pattern or new flags invalidate every engine and the prototype, so the next NewEngine
  // compiles afresh. Nulling the slots keeps the destructor and NewEngine from touching released
  // engines.
  for (CRegex*& engine : engines_) {
    ReleaseObject(engine);
    engine = nullptr;
  }
  ReleaseObject(prototype_);
  prototype_ = nullptr;
}

CRegex* CRegexValue::NewEngine(TextView subject) const {
  // The mutable fields let a const value build its prototype lazily and keep it.
  if (!prototype_) prototype_ = NewPrototype(optionByte_, pattern_);
  CRegex* engine = nullptr;
  // A count of 1 means only this array refers to the engine, so no match value or running
  // operation can see it reset. If both slots qualify, the later one is used.
  for (CRegex* kept : engines_)
    if (kept && kept->RefCount() == 1) engine = kept;
  if (!engine) {
    // When both slots are busy, the ring index picks the slot to replace, filling slot 0, then 1,
    // then 0 again. Releasing the old engine drops only this array's reference.
    CRegex*& slot = engines_[nextEngine_];
    nextEngine_ = (nextEngine_ + 1) % kKeptEngines;
    ReleaseObject(slot);
    slot = engine = new CRegex();
  }
  // The engine is reset from the prototype before the subject is set. AddRef adds the caller's
  // reference on top of the slot's.
  engine->StartOver(*prototype_);
  engine->SetSubjectText(subject);
  engine->AddRef();
  return engine;
}

// Past the operation, an engine only this value holds keeps its buffers for
// the next one, but not a large subject.
void CRegexValue::EndUse(CRegex& engine) const {
  // A count of 2 means only the slot and the ending EngineUse hold the engine. If a match value or
  // action still holds it, its large subject is kept. Engines no longer in a slot are left
  // untouched.
  for (CRegex* kept : engines_)
    if (kept == &engine && engine.RefCount() == 2) engine.DropLargeSubject();
}

// The class is final, so its type says what a cast would, for less.
CRegexValue* RegexValueOf(const Value& value) {
  CNode* node = NodeOf(value);
  return node && typeid(*node) == typeid(CRegexValue) ? static_cast<CRegexValue*>(node) : nullptr;
}

// A node counts when its value refers to a regex value, not only when the node is one itself.
CRegexValue* RegexValueOf(CNode* node) {
  CValue* value = node ? node->AsValue() : nullptr;
  return value ? RegexValueOf(value->ValueRef()) : nullptr;
}

CValue* NewRegexLiteral(CNode* owner, TextView literal) {
  auto* regex = new CRegexValue(owner);
  regex->FromLiteral(literal);
  return regex;
}

namespace {

uint8_t OptionOfLetter(Char letter) {
  switch (letter) {
    case 'i': return regex_option::kCaseless;
    case 'm': return regex_option::kMultiline;
    case 's': return regex_option::kDotAll;
    case 'x': return regex_option::kExtended;
    case 'u': return regex_option::kUtf8;
    default: return 0;
  }
}

}  // namespace

uint8_t OptionByteOfFlags(TextView flags) {
  uint8_t options = 0;
  // Letters add option bits, so order and repeats do not matter. For example, "gim" gives
  // kCaseless | kMultiline, because 'g' maps to 0.
  for (Char letter : flags) options |= OptionOfLetter(letter);
  return options;
}

// 'g' has no bit in the option byte; it only selects MatchAll or ReplaceAll in the operations
// below.
bool IsGlobalFlags(TextView flags) { return flags.find('g') != TextView::npos; }

namespace {

void SetMatchValue(Value& result, CRegex* engine) {
  result.SetCountedObject(MakeRef<CMatchValue>(engine).Get());
}

// One operation's engine. The regex value is held while it runs, since an
// action may drop the script's last reference to it, and is given the engine
// back at the end.
class EngineUse {
public:
  // Adopt takes over the reference NewEngine added. The destructor body calls EndUse while both
  // Refs are still alive, so the engine's count there is the slot's plus this one. The members are
  // destroyed afterwards, the engine before the regex value.
  EngineUse(const CRegexValue& regex, TextView subject)
      : regex_(Retain(const_cast<CRegexValue*>(&regex))), engine_(Adopt(regex.NewEngine(subject))) {}
  ~EngineUse() { regex_->EndUse(*engine_); }
  EngineUse(const EngineUse&) = delete;
  EngineUse& operator=(const EngineUse&) = delete;

  CRegex* operator->() const { return engine_.Get(); }
  CRegex& operator*() const { return *engine_; }
  CRegex* Get() const { return engine_.Get(); }

private:
  const Ref<CRegexValue> regex_;
  const Ref<CRegex> engine_;
};

}  // namespace

void RegexMatch(CContext& context, const CRegexValue& regex, TextView subject, CValue* action, Value& result) {
  const bool global = regex.IsGlobal();
  const EngineUse engine(regex, subject);
  if (CNode* callable = CallableOf(action)) {
    // The action stays bound only while bound is in scope, so the whole text is produced inside
    // this block.
    CMatchAction bound(context, *engine, callable);
    return SetEngineText(result, global ? engine->MatchAll() : engine->MatchText());
  }
  // A global match without an action returns the list of texts. Otherwise a single search is made
  // and the engine goes to a match value, which outlives this EngineUse.
  if (global) return SetMatchTextList(result, *engine);
  engine->MatchNext();
  SetMatchValue(result, engine.Get());
}

void RegexReplace(CContext& context, const CRegexValue& regex, TextView subject, CValue* replacement,
                  Value& result) {
  const bool global = regex.IsGlobal();
  const EngineUse engine(regex, subject);
  // An optional keeps a callable's binding alive through the whole replacement. A non-callable
  // replacement becomes the template, and a null one sets no template.
  std::optional<CMatchAction> bound;
  if (CNode* callable = CallableOf(replacement)) bound.emplace(context, *engine, callable);
  else if (replacement) engine->SetTemplateText(ToText(replacement->ValueRef()));
  if (global) engine->ReplaceAll();
  else if (engine->MatchNext()) engine->Replace();
  SetEngineBytes(result, engine->Subject());
}

namespace {

Text Subject(CValueList* args) { return CValueList::GetText(args, QT(""), QT(""), 0); }

// Arg 0 the subject, "action" (arg 1) a callable.
void DoMatch(CContext& context, CNode* receiver, CValueList* args, Value& result) {
  // The dereference relies on the receiver having passed Accepts.
  RegexMatch(context, *RegexValueOf(receiver), Subject(args), CValueList::GetArg(args, QT("action"), 1), result);
}

// Arg 0 the subject, arg 1 a template or a callable.
void DoReplace(CContext& context, CNode* receiver, CValueList* args, Value& result) {
  RegexReplace(context, *RegexValueOf(receiver), Subject(args), CValueList::GetArg(args, QT(""), 1), result);
}

}  // namespace

CRegexLibrary::CRegexLibrary() {
  AddHandler(QT("match"), &DoMatch);
  AddHandler(QT("replace"), &DoReplace);
}

bool CRegexLibrary::Accepts(CNode* receiver) { return RegexValueOf(receiver) != nullptr; }

namespace {

// The receiver's text without a copy when it is a text of the build's kind.
TextView ReceiverView(CNode* receiver, Text& buffer) {
  // When the view needs a conversion, buffer backs it, so callers declare buffer in the scope
  // where they use the view.
  CValue* value = receiver ? receiver->AsValue() : nullptr;
  return value ? BuildTextView(value->ValueRef(), buffer) : TextView();
}

CValue* Pattern(CValueList* args) { return CValueList::GetArg(args, QT(""), 0); }

}  // namespace

void DoTextMatch(CContext& context, CNode* receiver, CValueList* args, Value& result) {
  CValue* pattern = Pattern(args);
  // A missing pattern argument leaves result unchanged.
  if (!pattern) return;
  Text buffer;
  const TextView subject = ReceiverView(receiver, buffer);
  if (CRegexValue* regex = RegexValueOf(pattern))
    return RegexMatch(context, *regex, subject, CValueList::GetArg(args, QT("action"), 1), result);
  // A text pattern is a case-sensitive find, so an empty pattern matches any subject.
  result.SetBool(subject.find(ToText(pattern->ValueRef())) != TextView::npos);
}

bool MatchTextWithRegex(CContext& context, const Value& text, const Value& pattern, Value& result) {
  // A non-text operand or non-regex pattern returns false with result untouched.
  if (!IsStringType(text.Type())) return false;
  const CRegexValue* regex = RegexValueOf(pattern);
  if (!regex) return false;
  Text buffer;
  RegexMatch(context, *regex, BuildTextView(text, buffer), nullptr, result);
  return true;
}

void DoTextReplace(CContext& context, CNode* receiver, CValueList* args, Value& result) {
  CValue* pattern = Pattern(args);
  if (!pattern) return;
  CValue* replacement = CValueList::GetArg(args, QT(""), 1);
  Text buffer;
  if (CRegexValue* regex = RegexValueOf(pattern))
    return RegexReplace(context, *regex, ReceiverView(receiver, buffer), replacement, result);
  // A missing replacement makes every case-insensitive occurrence of the pattern disappear.
  const Text with = replacement ? ToText(replacement->ValueRef()) : Text();
  result.SetText(ReplaceText(ReceiverView(receiver, buffer), ToText(pattern->ValueRef()), with,
                             kReplaceAll | kReplaceIgnoreCase));
}

void DoToRegex(CContext&, CNode* receiver, CValueList* args, Value& result) {
  Text buffer;
  const TextView pattern = ReceiverView(receiver, buffer);
  const Text flags = CValueList::GetText(args, QT(""), QT(""), 0);
  // With a null owner, the value is held only by the counted result. Init compiles nothing until
  // the first operation.
  const Ref<CRegexValue> regex = MakeRef<CRegexValue>(nullptr);
  regex->Init(pattern, flags);
  result.SetCountedObject(regex);
}

}  // namespace runtime
