// COM under Wine with real objects: Scripting.Dictionary for calls, reads
// and puts, StdFont for events through a connection point, and the script
// control's VBScript engine calling an unconnected sink by name.
#include <windows.h>
#include <ole2.h>

#include <cstdint>
#include <string>

#include "host/com/ole_error.h"
#include "host_fixture.h"

using namespace runtime;

namespace {

// Each test runs a script through Run and compares the whole printed output, with each line ended
// by CRLF. A failing script instead yields one line that starts with "error: ".
class Com : public HostTest {};

// Script prefix shared by the dictionary tests. It binds d to a new object made from the ProgID
// string, so every case starts from an empty dictionary.
const std::string kDictionary = "var d = \"Scripting.Dictionary\".NewObj();\n";

TEST_F(Com, DictionaryCallsReadsAndIndexedProperties) {
  // "@" reads an indexed property and "@@" puts one, with the value as the last argument; "?."
  // prints. Traced: after two Adds, Count is 2. Putting 10 under "a" and then reading it plus one
  // prints 11. Keys gives a two-element array, whose count prints before the loop prints a and b
  // in insertion order.
  EXPECT_EQ(Run(kDictionary +
                "d.Add(\"a\", 1);\n"
                "d.Add(\"b\", \"two\");\n"
                "?. d.Count & \" \" & d.Exists(\"a\") & \" \" & d.Exists(\"z\");\n"
                "?. d.@Item(\"b\");\n"
                "d.@@Item(\"a\", 10);\n"
                "?. d.@Item(\"a\") + 1;\n"
                "var keys = d.Keys();\n"
                "?. keys.@count() & \":\";\n"
                "for k in keys loop ?. k; end loop;\n"),
            "2 True False\r\ntwo\r\n11\r\n2:\r\na\r\nb\r\n");
}

TEST_F(Com, ForEachWalksACollectionsEnumerator) {
  // A for loop over the object itself walks its enumerator. The keys come back in the order they
  // were added, and each is looked up again through the indexed read.
  EXPECT_EQ(Run(kDictionary + "d.Add(\"x\", 1); d.Add(\"y\", 2);\nfor k in d loop ?. k & \"=\" & d.@Item(k); end loop;\n"),
            "x=1\r\ny=2\r\n");
  // An object without an enumerator fails the loop before its body runs, and the OLE status is
  // kept in the message.
  EXPECT_EQ(Run("var f = \"StdFont\".NewObj();\nfor x in f loop end loop;"),
            "error: for each: the COM object has no enumerator (OLE error 80020003)");
}

// A class string in braces is taken as a class id rather than a ProgID, and it makes the same kind
// of object.
TEST_F(Com, AClassIdInBracesNamesTheClass) {
  // Bold, not Size: a font's size reads back as the realized font's, which
  // depends on the fonts the machine has.
  EXPECT_EQ(Run("var f = \"{0BE35203-8F91-11CE-9DE3-00AA004BB851}\".NewObj();\nf.Bold = true;\n?. f.Bold;\n"),
            "True\r\n");
}

TEST_F(Com, PropertyReadsAndAssignments) {
  // Plain get and put without the "@" forms: the mode reads 0 at first, then reads back the 1 just
  // assigned.
  EXPECT_EQ(Run(kDictionary + "?. d.CompareMode;\nd.CompareMode = 1;\n?. d.CompareMode;\n"), "0\r\n1\r\n");
}

// Builds an argument list of count zeros: ManyArguments(3) gives "0, 0, 0". With 65 it goes one
// past the 64 parameters the bridge accepts.
std::string ManyArguments(int count) {
  std::string list = "0";
  for (int i = 1; i < count; ++i) list += ", 0";
  return list;
}

TEST_F(Com, ServerAndBridgeErrors) {
  struct Case {
    std::string source;
    std::string error;
  };
  // The cases cover statuses the server returns with only a code, the bridge's own checks on
  // names, arguments and the "@@" form, and creation from unknown, empty, cut-off or integer class
  // strings.
  const Case cases[] = {
      // Wine returns the status without a description; Windows adds its text.
      {kDictionary + "d.Add(\"a\", 1); d.Add(\"a\", 2);", "OLE error 800a01c9"},
      {kDictionary + "d.Nope();", "Method 'Nope' not supported by automation object"},
      // Wine's Item answers only as a property.
      {kDictionary + "d.Item(\"a\");", "OLE error 80020003"},
      {kDictionary + "d.@@Item();", "@@Item needs the value to put as its last argument"},
      {kDictionary + "d.Add(\"f\", x -> x);",
       "Only script objects can be passed to a COM object, not functions or other references"},
      // Windows: "Invalid class string".
      {"\"No.Such.Class\".NewObj();", "OLE error 800401f3"},
      {"0.NewObj();", "NewObj: 0 is not an interface pointer"},
      {"\"\".NewObj();", "OLE error 800401f3"},
      {"\"{0BE35203-8F91-11CE\".NewObj();", "OLE error 800401f3"},
      {kDictionary + "d.Add(" + ManyArguments(65) + ");", "Dispatch methods do not support more than 64 parameters"},
      {"(x -> x).@toEvent(1, 2, 3, 4);", "Invalid variant type conversion"},
  };
  // The source is streamed after the check, so a failing case names the script that produced it.
  for (const Case& c : cases) EXPECT_EQ(Run(c.source), "error: " + c.error) << c.source;
}

// "get" asks the running object table, a service of its own process.
TEST_F(Com, GettingAnObjectThatIsNotRunningFails) {
  // Windows: "Operation unavailable".
  EXPECT_EQ(Run("\"Scripting.Dictionary\".NewObj(true);"), "error: OLE error 800401e3");
}

TEST_F(Com, NamesReachTheServerWhole) {
  // A 300-character member name must reach the server uncut, which shows in the error repeating it
  // in full.
  const std::string longName(300, 'n');
  EXPECT_EQ(Run(kDictionary + "d." + longName + "();"),
            "error: Method '" + longName + "' not supported by automation object");
#ifndef QEL_ANSI
  // Builds without QEL_ANSI also carry a non-ASCII member name through unchanged. ANSI builds
  // leave this check out.
  EXPECT_EQ(Run(kDictionary + "d.\u03A9mega();"), "error: Method '\u03A9mega' not supported by automation object");
#endif
}

TEST_F(Com, ScriptValuesCrossAsOleValues) {
  // A script array crosses as an OLE value and comes back as a script array, nested arrays
  // included. back has 3 elements, back[1] is "two" and back[2][1] is 4, so indexing starts at
  // zero. Joined text and another COM object also cross, and the inner dictionary's Count of 1 is
  // read through the outer one.
  EXPECT_EQ(Run(kDictionary +
                "d.Add(\"list\", [1, \"two\", [3, 4]]);\n"
                "d.Add(\"text\", \"abc\" & \"def\");\n"
                "var back = d.@Item(\"list\");\n"
                "?. back.@count() & \" \" & back[1] & \" \" & back[2][1];\n"
                "?. d.@Item(\"text\");\n"
                "var e = \"Scripting.Dictionary\".NewObj();\n"
                "e.Add(1, 2);\n"
                "d.Add(\"e\", e);\n"
                "?. d.@Item(\"e\").Count;\n"),
            "3 two 4\r\nabcdef\r\n1\r\n");
}

// Prefix for the event tests. changed counts its calls and keeps the last name it was given, and f
// is the font whose property changes fire events.
const std::string kFontEvents =
    "var changes = 0; var last = \"\";\n"
    "qel changed(name) changes += 1; last = name; end qel;\n"
    "var f = \"StdFont\".NewObj();\n";

TEST_F(Com, FontChangedFiresForTheListedDispIds) {
  // The sink is bound with named arguments: the source object, the id of the event interface, and
  // the DispIDs to pass on. With "9" listed, both the Size and the Bold change reach changed, so
  // changes is 2 and last is Bold.
  EXPECT_EQ(Run(kFontEvents +
                "var s = changed.@toEvent(Source: f, EventID: \"{4EF6100A-AF88-11D0-9846-00C04FC29993}\", "
                "DispIDs: \"9\");\n"
                "f.Size = 12; f.Bold = true;\n"
                "?. changes & \" \" & last;\n"),
            "2 Bold\r\n");
  // The same binding given by position, with null first. With "1,5" listed, the Size change passes
  // none of them, so changed is never called and changes stays 0.
  EXPECT_EQ(Run(kFontEvents +
                "var s = changed.@toEvent(null, f, \"{4EF6100A-AF88-11D0-9846-00C04FC29993}\", \"1,5\");\n"
                "f.Size = 12;\n"
                "?. changes;\n"),
            "0\r\n");
}

TEST_F(Com, AnEventErrorEndsTheCallThatFiredIt) {
  // The sink's raise fails the property put that fired it. Inside try it is caught with the sink's
  // message. Outside any try, the second put ends the script with that message.
  EXPECT_EQ(Run("var f = \"StdFont\".NewObj();\n"
                "qel changed(name) raise \"no \" & name; end qel;\n"
                "var s = changed.@toEvent(Source: f, EventID: \"{4EF6100A-AF88-11D0-9846-00C04FC29993}\", "
                "DispIDs: \"9\");\n"
                "try f.Italic = true; except ?. \"caught \" & @; end try;\n"
                "f.Size = 20;\n"),
            "caught no Italic\r\nerror: no Size");
}

// Prefix creating a script control with VBScript as its language. The tests then hand it a sink
// under the name host.
const std::string kScriptControl =
    "var sc = \"MSScriptControl.ScriptControl\".NewObj();\n"
    "sc.Language = \"VBScript\";\n";

TEST_F(Com, AScriptEngineCallsAnUnconnectedSinkByName) {
  // "@toEvent" with no arguments gives a sink bound to no source. The engine calls it under any
  // member name (Greet, Anything, Keep), and each call reaches hello with its one argument. The
  // returned "back 1" becomes the value of host.Anything(1), to which the engine appends "!". kept
  // ends up holding "you", 1 and "kept".
  EXPECT_EQ(Run(kScriptControl +
                "var kept = [];\n"
                "qel hello(a) kept.@add(a); ?. \"hello \" & a; return \"back \" & a; end qel;\n"
                "sc.AddObject(\"host\", hello.@toEvent());\n"
                "sc.ExecuteStatement(\"host.Greet \"\"you\"\"\");\n"
                "?. sc.Eval(\"host.Anything(1) & \"\"!\"\"\");\n"
                // A by-reference argument is read when the event comes; later changes do not reach it.
                "sc.ExecuteStatement(\"x = \"\"kept\"\": host.Keep x: x = \"\"changed\"\"\");\n"
                "?. kept[2];\n"),
            "hello you\r\nhello 1\r\nback 1!\r\nhello kept\r\nkept\r\n");
}

TEST_F(Com, AnErrorInASinkReachesTheEngineAndTheScript) {
  // The sink's raise goes back to the engine as the failure of its statement. ExecuteStatement
  // then fails in the script with the same text, which the except branch prints.
  EXPECT_EQ(Run(kScriptControl +
                "qel bad(a) raise \"bad \" & a; end qel;\n"
                "sc.AddObject(\"host\", bad.@toEvent());\n"
                "try sc.ExecuteStatement(\"host.Go 3\"); except ?. \"caught \" & @; end try;\n"),
            "caught bad 3\r\n");
}

TEST_F(Com, SinkResultsCrossAsOleValues) {
  // A script array returned by the sink reaches VBScript as an array: three elements give a UBound
  // of 2.
  EXPECT_EQ(Run(kScriptControl +
                "sc.AddObject(\"host\", (() -> [1, 2, 3]).@toEvent());\n"
                "?. sc.Eval(\"UBound(host.List)\");\n"),
            "2\r\n");
  // A function returned by the sink cannot become an OLE value. That conversion error is what ends
  // the script.
  EXPECT_EQ(Run(kScriptControl +
                "sc.AddObject(\"host\", (() -> (x -> x)).@toEvent());\n"
                "sc.Eval(\"host.Fn\");\n"),
            "error: Only script objects can be passed to a COM object, not functions or other references");
}

// A server of the test's own for what Wine's objects cannot show: "Bump"
// adds one to a typed by-reference argument, "Fail" fails with an empty
// description, "Fire" invokes the object it gets and notes the answer.
class CTestServer : public IDispatch {
public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    // IUnknown and IDispatch are answered with the same pointer. Any other interface is refused
    // and leaves *object untouched.
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IDispatch)) return E_NOINTERFACE;
    *object = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  // Counts without freeing: the object lives on the test's stack, so refs only lets the test check
  // that the script let go.
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    const std::wstring name = names[0];
    // Only the first name is looked at. Bump maps to 1, Fail to 2, and any other name to 3, so
    // Fire lands on the last branch.
    ids[0] = name == L"Bump" ? 1 : name == L"Fail" ? 2 : 3;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                   EXCEPINFO* exception, UINT*) override {
    // rgvarg holds the arguments in reverse order, so index 0 is the last argument, which in these
    // tests is the only one.
    VARIANT& arg = params->rgvarg[0];
    if (id == 1) {
      // The argument's type is recorded so the test can tell a reference from a value. Only a
      // reference to a 32-bit integer is incremented in place.
      seen = arg.vt;
      if (arg.vt == (VT_BYREF | VT_I4)) ++*arg.plVal;
      return S_OK;
    }
    if (id == 2) {
      *exception = EXCEPINFO{};
      // The exception carries only the status, with no description, so the bridge has to find text
      // for E_INVALIDARG by itself.
      exception->scode = E_INVALIDARG;
      return DISP_E_EXCEPTION;
    }
    VARIANT text;
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(L"three");
    // Calls the given object's default member (DISPID 0) as a method, with one string argument and
    // no named arguments.
    DISPPARAMS one{&text, nullptr, 1, 0};
    EXCEPINFO info{};
    fired = arg.pdispVal->Invoke(0, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &one, nullptr, &info, nullptr);
    VariantClear(&text);
    // The description is copied before the strings in info are freed. SysFreeString accepts null
    // for any string the callee left unset.
    if (info.bstrDescription) description.assign(info.bstrDescription);
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    // Returns S_OK whatever the sink answered. The failure the script sees therefore does not come
    // from this call's status.
    return S_OK;
  }
  ULONG refs = 2;  // the test's and the one NewObj takes over
  // Holds the type of the argument Bump got last, and stays VT_EMPTY until Bump runs.
  VARTYPE seen = VT_EMPTY;
  HRESULT fired = S_OK;
  std::wstring description;
};

std::string NewObjOf(CTestServer& server) {
  // Writes the address of the IDispatch base as a decimal integer, which NewObj takes as an
  // interface pointer. The static_cast picks that base's address.
  return "var server = " + std::to_string(reinterpret_cast<uintptr_t>(static_cast<IDispatch*>(&server))) +
         ".NewObj();\n";
}

TEST_F(Com, AnIntegerVariableGoesByReference) {
  CTestServer server;
  // "var n" passes the variable by reference, so Bump turns 41 into 42 in the script. The plain n
  // then goes by value, leaving 42 and setting seen to VT_I4.
  EXPECT_EQ(Run(NewObjOf(server) +
                "var n = 41;\n"
                "server.Bump(var n);\n"
                "?. n;\n"
                "server.Bump(n);\n"
                "?. n;\n"
                "server = null;\n"),
            "42\r\n42\r\n");
  EXPECT_EQ(server.seen, VT_I4) << "a plain value goes by value";
  EXPECT_EQ(server.refs, 1u) << "clearing the value releases the interface";
}

TEST_F(Com, AFailureWithoutDescriptionRaisesTheTextOfItsStatus) {
  CTestServer server;
  // The expected text is whatever OleErrorText gives for E_INVALIDARG. The second check makes sure
  // that text differs from the one for DISP_E_EXCEPTION, so reporting the outer status could not
  // pass.
  EXPECT_EQ(Run(NewObjOf(server) + "server.Fail(1);\n"), "error: " + Narrow(host::OleErrorText(E_INVALIDARG)));
  EXPECT_NE(host::OleErrorText(E_INVALIDARG), host::OleErrorText(DISP_E_EXCEPTION));
}

TEST_F(Com, ASinkTellsItsCallerTheScriptErrorAndTheScriptRaisesItToo) {
  CTestServer server;
  // Fire calls the sink, which raises. The sink answers DISP_E_EXCEPTION with the script's message
  // as its description. After Fire returns, the script raises the same error, so "not reached"
  // never prints.
  EXPECT_EQ(Run(NewObjOf(server) +
                "qel bad(a) raise \"bad \" & a; end qel;\n"
                "server.Fire(bad.@toEvent());\n"
                "?. \"not reached\";\n"),
            "error: bad three");
  EXPECT_EQ(server.fired, DISP_E_EXCEPTION);
  EXPECT_EQ(server.description, L"bad three");
}

}  // namespace
