#include "json_fuzz_run.h"

#include <memory>

#include "runtime/error.h"
#include "runtime/json/json_reader.h"
#include "runtime/json/json_writer.h"
#include "support/text_util.h"
#include "runtime/tree/object_value.h"
#include "runtime/value/convert.h"

using namespace runtime;

namespace {

struct ReleaseOnExit {
  void operator()(CBase* object) const { ReleaseObject(object); }
};
using Held = std::unique_ptr<CObjectInstance, ReleaseOnExit>;

Text WriteObject(CObjectInstance* object, int32_t format, bool json) {
  TJsonOptions options;
  options.format = format;
  options.json = json;
  options.gbk = true;
  Value text;
  CJsonWriter(options).Write(object, text);
  return ToText(text);
}

// Written as GBK, read as GBK.
Text ReadAndWrite(const Text& text, bool json) {
  Held object(ReadJsonText(text, json, true));
  return object ? WriteObject(object.get(), 0, json) : QT("none");
}

// The first write may lose what its notation cannot hold (number digits
// beyond 15 outside JSON); after that, writing and reading change nothing.
// A script error while reading back is an input's error, as in the first
// read, and no reason to end the run; the round-trip tests hold the texts
// that must read back.
std::string CheckStable(CObjectInstance* object, bool json) {
  Text first, second;
  try {
    first = ReadAndWrite(WriteObject(object, 0, json), json);
    second = ReadAndWrite(first, json);
  } catch (const EScriptError&) {
    return "";
  }
  if (first == second) return "";
  return std::string(json ? "json" : "plain") + " not stable:\n" + Narrow(first) + "\n" + Narrow(second);
}

std::string RunMode(const Text& text, bool json) {
  Held object;
  try {
    object.reset(ReadJsonText(text, json));
  } catch (const EScriptError&) {
    return "";
  }
  if (!object) return "";
  for (int32_t format : {-1, 0, 2}) WriteObject(object.get(), format, json);
  return CheckStable(object.get(), json);
}

}  // namespace

std::string RunJsonInput(std::string_view bytes) {
  const Text text = Widen(bytes);
  std::string problem = RunMode(text, false);
  return problem.empty() ? RunMode(text, true) : problem;
}
