// The arguments of a native call as words, with the temporary copies they
// point at and the callbacks handed over; all live as long as this object,
// so until the export has returned. An argument left off before the
// signature's last argument letter passes 0, but a callback ("c") is refused.
#pragma once
#include <list>
#include <string>
#include <vector>

#include "host/native_call.h"
#include "runtime/base/ref.h"

namespace runtime {
class CValue;
class CValueList;
}  // namespace runtime

namespace host {

using namespace runtime;

class CNativeCallback;

class CNativeArgs {
public:
  CNativeArgs(TextView signature, CValueList* args);

  const std::vector<NativeWord>& Words() const { return words_; }

private:
  // index: the argument's position, for messages.
  NativeWord Convert(ArgKind kind, int32_t index, CValue* node);
  NativeWord OwnStorage(CValue* node);

  std::vector<NativeWord> words_;
  // Lists: the addresses handed out must not move as copies are added.
  std::list<std::string> bytes_;
  std::list<std::u16string> systemStrings_;
  std::list<Value> values_;
  // The script may let go of a callback while the call runs (from inside it).
  std::vector<Ref<CNativeCallback>> callbacks_;
};

}  // namespace host
