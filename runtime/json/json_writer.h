// The JSON writer.
#pragma once
#include <cstdint>
#include <string_view>

#include "runtime/text.h"
#include "runtime/value/value.h"
#include "runtime/json/json_output.h"
#include "runtime/json/json_written_objects.h"

namespace runtime {

// How "@toJson" writes an object.
struct TJsonOptions {
  // Nesting levels laid out one member per line; 0 writes one line, and a
  // negative format writes only the values, run together.
  int32_t format = 0;
  // Strict JSON instead of the language's own literal notation.
  bool json = false;
  // qel only: a byte above 128 leads a two-byte character whose second byte
  // is copied unescaped.
  bool gbk = false;
};

// Objects to text: the language's own literal notation or strict JSON
// ("@toJson").
class CObjectValue;
class CValue;

class CJsonWriter {
public:
  explicit CJsonWriter(const TJsonOptions& options) : options_(options) {}

  // The object's text into text. An object reached a second time, through
  // a cycle or a shared reference, is written as "(Object)". Nesting beyond
  // the depth limit raises.
  void Write(CObjectValue* object, Value& text);

private:
  void WriteObject(CObjectValue* object, int32_t level);
  void WriteMember(TextView name, bool named, const Value& value, int32_t position, int32_t level, bool braces);
  void WriteValue(const Value& value, int32_t level);
  void WriteScalar(const Value& value);
  void WriteInt32(int32_t number);
  void WriteJsonDouble(double number);
  void WriteText(std::string_view ascii) { out_.AppendAscii(ascii); }
  bool LaidOut(int32_t level) const { return level < options_.format; }
  void LineBreak(int32_t level);
  void Indent(int32_t spaces);

  TJsonOptions options_;
  TJsonOutput out_;
  TJsonWrittenObjects written_;
};

}  // namespace runtime
