#include "host/native_args.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/native_callback.h"
#include "runtime/builtin/text_storage.h"
#include "runtime/error.h"
#include "runtime/sys/file_text.h"
#include "runtime/tree/value_node.h"
#include "runtime/value/convert.h"
#include "runtime/value/predicates.h"
#include "runtime/value/text_access.h"

using namespace runtime;

namespace host {

namespace {

// An integer's own 32 bits; any other value converted (doubles rounded,
// a value that cannot convert raises). On x86-64 the 32 bits are widened
// with their sign, and a 64-bit integer, the form addresses travel in, is
// passed whole.
NativeWord IntegerWord(const Value& value) {
  const VarType type = value.Type();
  if (sizeof(NativeWord) > sizeof(int32_t) && (type == varInt64 || type == varUInt64))
    return NativeWord(value.AsUInt64Raw());
  const int32_t bits = IsIntegerType(type) ? int32_t(uint32_t(ToInt64(value))) : ToInt32(value);
  return NativeWord(intptr_t(bits));
}

NativeWord AddressOf(const void* data) { return reinterpret_cast<NativeWord>(data); }

// A system string: its byte length in the two units before the characters,
// then the characters and a terminating zero.
std::u16string SystemStringOf(const Value& value) {
  const std::u16string text = ToUtf16(value);
  const uint32_t bytes = uint32_t(text.size() * 2);
  std::u16string systemString(2, u'\0');
  std::memcpy(systemString.data(), &bytes, sizeof bytes);
  return systemString + text;
}

// Values whose payload is plain bits: a write there changes the number and
// nothing else. Texts lend their own characters instead.
bool CanLendPayload(VarType type) {
  if (IsStringType(type)) return true;
  switch (type) {
    case varEmpty:
    case varNull:
    case varSmallint:
    case varInteger:
    case varSingle:
    case varDouble:
    case varCurrency:
    case varDate:
    case varError:
    case varBoolean:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varUInt64: return true;
    default: return false;
  }
}

// Argument positions are 1-based in messages.
[[noreturn]] void RaiseLetterError(TextView letter, int32_t index, TextView needed, const Value& value) {
  Text message = QT("Letter \"");
  message += letter;
  message += QT("\" of argument ");
  message += TextFromAscii(std::to_string(index + 1));
  message += QT(" needs ");
  message += needed;
  message += QT(", not ");
  message += TextFromAscii(TypeName(value.Type()));
  RaiseError(std::move(message));
}

}  // namespace

CNativeArgs::CNativeArgs(TextView signature, CValueList* args) {
  const int32_t count = CValueList::ArgCount(args);
  const size_t letters = signature.size() - 1;
  words_.reserve(std::max(size_t(count), letters));
  for (int32_t i = 0; i < count; ++i) words_.push_back(Convert(ArgKindAt(signature, size_t(i)), i, args->At(i)));
  // A callback left off would be called at address 0.
  for (size_t i = words_.size(); i < letters; ++i)
    if (ArgKindAt(signature, i) == ArgKind::kCallback)
      RaiseLetterError(QT("c"), int32_t(i), QT("a callback"), DefaultValue());
  words_.resize(std::max(words_.size(), letters), 0);
}

NativeWord CNativeArgs::Convert(ArgKind kind, int32_t index, CValue* node) {
  const Value& value = node ? node->ValueRef() : DefaultValue();
  switch (kind) {
    case ArgKind::kZero: return 0;
    case ArgKind::kInteger: return IntegerWord(value);
    case ArgKind::kAnsiCopy: return AddressOf(bytes_.emplace_back(ToAnsi(value)).c_str());
    case ArgKind::kWideCopy: return AddressOf(systemStrings_.emplace_back(SystemStringOf(value)).c_str() + 2);
    case ArgKind::kLowBytes: return AddressOf(bytes_.emplace_back(WideToBytes(ToUtf16(value))).c_str());
    case ArgKind::kOwnStorage:
      if (!node) return 0;
      if (!CanLendPayload(value.Type())) RaiseLetterError(QT("p"), index, QT("a text or a number"), value);
      return OwnStorage(node);
    case ArgKind::kCallback: {
      CNativeCallback* callback = NativeCallbackOf(value);
      if (!callback) RaiseLetterError(QT("c"), index, QT("a callback"), value);
      callbacks_.push_back(Retain(callback));
      return AddressOf(callback->Thunk());
    }
  }
  return 0;
}

// The export may write there. A text gets a buffer of its own first, so no
// other value sharing it changes; a constant is never written, its copy is.
NativeWord CNativeArgs::OwnStorage(CValue* node) {
  Value& value = node->Id() == ClassId::kValue ? values_.emplace_back(node->ValueRef()) : node->WritableRef();
  if (IsStringType(value.Type())) return AddressOf(OwnTextBytes(value).data());
  // The payload sits at offset 8 of the variant layout.
  return AddressOf(reinterpret_cast<unsigned char*>(&value) + 8);
}

}  // namespace host
