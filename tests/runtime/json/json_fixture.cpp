/*
 * Builds and describes object trees for the JSON tests. DescribeValue and DescribeMember turn each
 * member into a typed token, and Describe wraps those tokens in brackets for a list or braces for
 * a record. List and Record attach hand-made members through Fill, and the Write helpers run
 * CJsonWriter with the given options. Write with json set and a format of 0 or more also keeps its
 * text in a static list. After checking that the live node count is back to where the fixture
 * began, JsonTest::TearDown passes that list to Python's json.tool and then empties it.
 */
#include "json_fixture.h"

#include <cstdio>
#include <vector>

#include "runtime/error.h"
#include "runtime/json/json_reader.h"
#include "runtime/json/json_writer.h"
#include "runtime/tree/value_node.h"
#include "runtime/value/convert.h"
#include "runtime/value/predicates.h"

using namespace runtime;

namespace {

// Declared ahead because values and members describe each other through nested objects:
// DescribeValue, Describe, DescribeMember, DescribeValue.
std::string DescribeValue(const Value& value);

std::string DescribeMember(CValue* member) {
  // A null slot in the member list shows as hole and is not dereferenced.
  if (!member) return "hole";
  std::string name = !member->HasName() ? "" : Narrow(member->Name()) + "=";
  return name + DescribeValue(member->ValueRef());
}

std::string DescribeValue(const Value& value) {
  // Objects are taken first, so a nested list or record is described recursively and is never
  // turned into text.
  if (CObjectValue* object = ScriptObjectOf(value)) return Describe(object);
  const std::string text = Narrow(ToText(value));
  switch (value.Type()) {
    case varEmpty: return "empty";
    case varNull: return "null";
    case varBoolean: return value.AsBoolRaw() ? "true" : "false";
    case varInteger: return text;
    case varInt64: return text + "L";
    case varLongWord: return text + "u";
    case varDouble: return text + "d";
    case varDate: return std::string("@").append(text);
    default: return IsStringType(value.Type()) ? std::string("'").append(text) + "'" : "unexpected type";
  }
}

CObjectInstance* Fill(CObjectInstance* object, std::initializer_list<CValue*> members) {
  for (CValue* member : members) {
    // The owner is set as each member is added, so every member belongs to the object it is listed
    // in.
    member->SetOwner(object);
    object->Members()->Add(member);
  }
  return object;
}

}  // namespace

std::string Describe(CObjectValue* object) {
  const bool record = dynamic_cast<CRecordInstance*>(object) != nullptr;
  std::string out = record ? "{" : "[";
  for (int32_t i = 0; i < object->MemberCount(); ++i)
    out.append(i ? " " : "").append(DescribeMember(object->Members()->At(i)));
  return out + (record ? "}" : "]");
}

std::string DescribeRead(const Text& text, bool json) {
  try {
    // ObjectPtr releases the read object on return, so a read leaves no node behind for TearDown's
    // count.
    ObjectPtr object(ReadJsonText(text, json));
    return object ? Describe(object.get()) : "none";
  } catch (const EScriptError& e) {
    // A reader error becomes the result, so tests compare error messages just as they compare
    // descriptions.
    return e.what();
  }
}

std::string DescribeRead(const char* utf8, bool json) { return DescribeRead(Widen(utf8), json); }

CValue* Item(const Value& value) { return new CValue(nullptr, value); }

CValue* Named(const char* name, CValue* member) {
  member->SetName(Widen(name));
  return member;
}

CObjectInstance* List(std::initializer_list<CValue*> members) {
  return Fill(new CObjectInstance(nullptr), members);
}

CObjectInstance* Record(std::initializer_list<CValue*> members) {
  return Fill(new CRecordInstance(nullptr), members);
}

Text WriteText(CObjectValue* object, const TJsonOptions& options) {
  Value text;
  CJsonWriter(options).Write(object, text);
  return ToText(text);
}

std::string Write(CObjectValue* object, const TJsonOptions& options) { return Narrow(WriteText(object, options)); }

namespace {

std::vector<std::string>& JsonOutputs() {
  static std::vector<std::string> outputs;
  return outputs;
}

}  // namespace

std::string Write(CObjectValue* object, int32_t format, bool json) {
  TJsonOptions options;
  options.format = format;
  options.json = json;
  std::string written = Write(object, options);
  // Only JSON writes with a format of 0 or more are queued; all other writes go unchecked by
  // Python.
  if (json && format >= 0) JsonOutputs().push_back(written);
  return written;
}

// One text a line for json.tool: a line break of the layout is whitespace
// outside strings, and strings hold none unescaped. The Windows build writes
// the same texts; Python is asked natively only.
void ExpectPythonReadsJson(const std::vector<std::string>& texts) {
#ifndef _WIN32
  std::string lines;
  for (std::string text : texts) {
    // Each CRLF becomes two spaces, so every text stays on one line of the json-lines input; the
    // search goes on from the replaced spot.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.replace(at, 2, "  ");
    lines += text + "\n";
  }
  // The tool's output is discarded; only its exit status, read by pclose, decides.
  FILE* tool = popen("python3 -X utf8 -m json.tool --json-lines >/dev/null", "w");
  ASSERT_NE(tool, nullptr);
  std::fwrite(lines.data(), 1, lines.size(), tool);
  EXPECT_EQ(pclose(tool), 0) << "python3 -m json.tool refuses one of:\n" << lines;
#else
  (void)texts;
#endif
}

void JsonTest::TearDown() {
  // nodesBefore_ is taken when the fixture is built, so any node the test made and did not release
  // shows up here.
  EXPECT_EQ(CNode::LiveCount(), nodesBefore_) << "nodes left alive";
  if (!JsonOutputs().empty()) ExpectPythonReadsJson(JsonOutputs());
  JsonOutputs().clear();
}
